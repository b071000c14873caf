#pragma once

#include <string>
#include <string_view>

// Reads INI text as the Windows private-profile functions do, which the settings file was
// written for: section and key names without regard to case, the first section and the first
// key of a name win, values trimmed and stripped of one pair of enclosing quotes, texts cut to
// their buffer, integers from their leading digits. A missing file reads as an empty one.
class CZvbIniReader
{
public:
    // Default buffer of a text value: 260 bytes, so at most 259 characters.
    static constexpr std::size_t kTextBufferSize = 260;

    // The value of section/key in the INI text; false when there is none.
    static bool Lookup(std::string_view text, std::string_view section, std::string_view key,
                       std::string& value);

    // The text of section/key, or the default, cut to bufferSize - 1 characters.
    static std::string GetString(std::string_view text, std::string_view section, std::string_view key,
                                 std::string_view defaultText, std::size_t bufferSize = kTextBufferSize);
    // The integer of section/key: optional blanks and sign, then decimal digits (or hex after
    // "0x"); reading stops at the first other character, no digits give 0. A missing key or an
    // empty value gives the default.
    static int GetInt(std::string_view text, std::string_view section, std::string_view key, int defaultValue);

    // The same, from a file read anew for the lookup (a profile or list file: any regular file).
    static std::string ReadFile(const std::string& path);
    // The settings file's text, read anew: only a regular file of the user's own that nobody else
    // may write, never through a link; else empty, told once on stderr with the path and why.
    // GetFileString and GetFileInt read it so.
    static std::string ReadSettingsFile(const std::string& path);
    static std::string GetFileString(const std::string& path, std::string_view section, std::string_view key,
                                     std::string_view defaultText, std::size_t bufferSize = kTextBufferSize);
    static int GetFileInt(const std::string& path, std::string_view section, std::string_view key, int defaultValue);

    // Leading-digit conversion of a text, as GetInt uses it.
    static int ParseLeadingInt(std::string_view text);
};
