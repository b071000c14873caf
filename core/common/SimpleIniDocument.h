#pragma once
// SimpleIni configured as the suite's INI files are read and written: UTF-8 text, ASCII
// case-insensitive names without their outer blanks, several values per key, single-line values,
// " = " on writing. The suite's own document (common/IniDocument.h) reads and writes files
// exactly as this does; benchmarks take this as their raw baseline and the tests and fuzz
// targets hold the two against each other.
#ifndef SI_NO_CONVERSION
#define SI_NO_CONVERSION  // keeps SimpleIni.h from pulling in ConvertUTF.h
#endif
#ifndef SI_IMPLEMENTATION
#define SI_IMPLEMENTATION  // the packaged header keeps the template bodies behind this switch
#endif
#include <SimpleIni.h>

#include "common/IniDocument.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

// Files and written texts come in as UTF-8 and are kept so, cleaned of malformed sequences when
// they hold anything but ASCII; saving writes the text unchanged.
class CIniUtf8Store {
protected:
    CIniUtf8Store() = default;

public:
    explicit CIniUtf8Store(bool /*storeIsUtf8: always UTF-8 here*/) {}

    std::size_t SizeFromStore(const char* data, std::size_t len)
    {
        m_cleaned = !QuilIsAscii(data, len);
        if (!m_cleaned)
            return len;
        if (len > static_cast<std::size_t>(INT_MAX))
            return static_cast<std::size_t>(-1);  // beyond what the decoder takes
        m_clean = QuilCleanUtf8(data, len);
        return m_clean.size();
    }
    bool ConvertFromStore(const char* in, std::size_t inLen, char* out, std::size_t outSize)
    {
        if (m_cleaned) {
            in = m_clean.data();
            inLen = m_clean.size();
        }
        if (inLen > outSize)
            return false;
        std::memcpy(out, in, inLen);
        return true;
    }
    std::size_t SizeToStore(const char* in) { return std::strlen(in) + 1; }
    bool ConvertToStore(const char* in, char* out, std::size_t outSize)
    {
        const std::size_t size = std::strlen(in) + 1;
        if (size > outSize)
            return false;
        std::memcpy(out, in, size);
        return true;
    }

private:
    std::string m_clean;
    bool m_cleaned = false;
};

// Names compare ASCII case-insensitively and without their leading and trailing blanks. A file
// keeps a name as written, blanks included ("AFC DAC0 " of the GSM crystal table), but reading
// the file trims every name: without this a key written with a blank would never be found again
// and its item would silently fall back to defaults. Bytes compare unsigned, which orders UTF-8
// text by code point.
struct CIniNameLess {
    static bool IsBlank(unsigned char ch) { return ch == ' ' || ch == '\t'; }
    static unsigned char LowerAscii(unsigned char ch) { return (ch < 'A' || ch > 'Z') ? ch : static_cast<unsigned char>(ch - 'A' + 'a'); }
    // True when nothing but blanks follows.
    static bool OnlyBlanks(const unsigned char* p)
    {
        while (IsBlank(*p))
            ++p;
        return *p == 0;
    }
    bool operator()(const char* leftText, const char* rightText) const
    {
        auto left = reinterpret_cast<const unsigned char*>(leftText);
        auto right = reinterpret_cast<const unsigned char*>(rightText);
        while (IsBlank(*left))
            ++left;
        while (IsBlank(*right))
            ++right;
        // Walk the common part; where the names part, a side with only blanks left has ended.
        while (*left && LowerAscii(*left) == LowerAscii(*right)) {
            ++left;
            ++right;
        }
        const bool leftEnded = OnlyBlanks(left);
        const bool rightEnded = OnlyBlanks(right);
        if (leftEnded || rightEnded)
            return leftEnded && !rightEnded;
        return LowerAscii(*left) < LowerAscii(*right);
    }
};

using CSimpleIniDocument = CSimpleIniTempl<char, CIniNameLess, CIniUtf8Store>;

// UTF-8 file storage, several values per key, single-line values, " = " on writing.
inline void ConfigureSimpleIniDocument(CSimpleIniDocument& document)
{
    document.SetUnicode(true);
    document.SetMultiKey(true);
    document.SetMultiLine(false);
    document.SetSpaces(true);
}
