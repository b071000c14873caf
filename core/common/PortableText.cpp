// The 8-bit ("ANSI") code page of the suite is UTF-8 on this platform.
#include "common/IniDocument.h"
#include "common/TIniFile.h"

#include <QString>

#include <cstring>

std::wstring AnsiToWideString(const char* text)
{
    if (!text)
        return std::wstring();
    const std::size_t len = std::strlen(text);
    std::wstring wide(len, L'\0');
    const std::size_t n = QuilUtf8ToWide(text, len, &wide[0], len);
    wide.resize(n == static_cast<std::size_t>(-1) ? 0 : n);
    return wide;
}

std::string WideToAnsiString(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    // Text with embedded zeros ends at the first one, as a C string would.
    std::string narrow(QuilUtf8SizeOf(text.c_str()), '\0');
    QuilWideToUtf8(text.c_str(), &narrow[0], narrow.size());
    narrow.resize(std::strlen(narrow.c_str()));
    return narrow;
}
