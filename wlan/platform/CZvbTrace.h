#pragma once

#include <cstdarg>
#include <string>

// The trace channel of the library (the debug output of the original platform): the file that
// ZVB_TRACE_FILE names (appended to), else stderr. Each line is written whole with one write,
// to the file the name names at that moment.
class CZvbTrace
{
public:
    // A line holds at most this many characters, prefix included; longer texts are cut.
    static constexpr std::size_t kMaxLine = 511;

    // Formats prefix + text (printf-style) and writes it as it is: the formats carry their own
    // line ends.
    static void Write(const char* prefix, const char* format, std::va_list args);
    static void WriteText(const std::string& text);
    // The prefix of a device type and the golden-unit flag.
    static const char* Prefix(int deviceType, bool golden);
    // The line as Write forms it.
    static std::string Format(const char* prefix, const char* format, std::va_list args);
    // The line Write forms from the format "%s" and text, without going through printf (the
    // FFT readers trace every sample this way).
    static std::string FormatText(const char* prefix, const char* text);
};
