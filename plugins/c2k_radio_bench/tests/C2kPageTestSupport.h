#pragma once
// What the C2K page tests share: a handset profile's text with one line changed.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

// `text` with the first `from` replaced by `to` (none: unchanged); a `from` the text lacks fails
// the test.
inline std::string C2kProfileWith(std::string text, const char* from, const char* to)
{
    if (from == nullptr)
        return text;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, std::strlen(from), to);
    return text;
}
