#pragma once
// Reading of the simulator's own plain-text settings (fault rules, calibration answers):
// numbers are decimal, locale-independent and must fill the whole text.
#include <cerrno>
#include <cstdlib>
#include <string>

namespace simtext {

inline std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

inline bool ToInt(const std::string& text, long min, long max, int* out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < min || value > max)
        return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace simtext
