#pragma once
// An example C2K profile's text with one line changed, as the page tests vary a handset.
#include <cstring>
#include <string>

#include <QFile>
#include <gtest/gtest.h>

#include "testsupport/QuilTestPaths.h"

// The profile examples/profiles/<profile>.ini with `from` replaced by `to` (none: as it is).
inline std::string C2kProfileText(const char* profile, const char* from = nullptr, const char* to = nullptr)
{
    QFile file(quiltest::SourceDir() + QStringLiteral("/examples/profiles/") + QLatin1String(profile) + QStringLiteral(".ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << profile;
    std::string text = file.readAll().toStdString();
    if (from == nullptr)
        return text;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, std::strlen(from), to);
    return text;
}
