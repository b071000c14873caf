#pragma once
// The in-memory INI document behind TIniFile: SimpleIni over wchar_t with ASCII
// case-insensitive names and UTF-8 storage. SimpleIni's own generic converter needs the
// Unicode reference sources, which the distribution does not ship, so the document carries a
// small UTF-8 converter of its own. Benchmarks build their raw baseline from the same type.
#ifndef SI_NO_CONVERSION
#define SI_NO_CONVERSION  // keeps SimpleIni.h from pulling in ConvertUTF.h
#endif
#ifndef SI_IMPLEMENTATION
#define SI_IMPLEMENTATION  // the packaged header keeps the template bodies behind this switch
#endif
#include <SimpleIni.h>

#include <cstddef>
#include <cwchar>

static_assert(sizeof(wchar_t) == 4, "the INI document expects UTF-32 wide characters");

// UTF-8 bytes to wide text. Malformed sequences become U+FFFD, as the 8-bit code page
// conversion of the original platform does, so a damaged file still loads. Writes at most
// outSize characters; returns the number written, or size_t(-1) for input beyond 2 GiB.
std::size_t QuilUtf8ToWide(const char* in, std::size_t inLen, wchar_t* out, std::size_t outSize);
// Wide text (zero-terminated) to UTF-8 including the terminating zero. Code points that UTF-8
// cannot carry (surrogates, values above U+10FFFF) become U+FFFD. Returns false when outSize is
// too small.
bool QuilWideToUtf8(const wchar_t* in, char* out, std::size_t outSize);
// Bytes QuilWideToUtf8 needs at most for `in`, terminating zero included.
std::size_t QuilUtf8SizeOf(const wchar_t* in);

template <class SI_CHAR>
class CIniUtf8Converter {
protected:
    CIniUtf8Converter() = default;

public:
    explicit CIniUtf8Converter(bool /*storeIsUtf8: always UTF-8 here*/) {}

    // Every byte decodes to at most one character.
    std::size_t SizeFromStore(const char* /*data*/, std::size_t len) { return len; }
    bool ConvertFromStore(const char* in, std::size_t inLen, SI_CHAR* out, std::size_t outSize)
    {
        return QuilUtf8ToWide(in, inLen, out, outSize) != static_cast<std::size_t>(-1);
    }
    std::size_t SizeToStore(const SI_CHAR* in) { return QuilUtf8SizeOf(in); }
    bool ConvertToStore(const SI_CHAR* in, char* out, std::size_t outSize) { return QuilWideToUtf8(in, out, outSize); }
};

// Names compare ASCII case-insensitively and without their leading and trailing blanks. A file
// keeps a name as written, blanks included ("AFC DAC0 " of the GSM crystal table), but reading
// the file trims every name: without this a key written with a blank would never be found again
// and its item would silently fall back to defaults.
struct CIniNameLess {
    static bool IsBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }
    static wchar_t LowerAscii(wchar_t ch) { return (ch < L'A' || ch > L'Z') ? ch : static_cast<wchar_t>(ch - L'A' + L'a'); }
    bool operator()(const wchar_t* left, const wchar_t* right) const
    {
        while (IsBlank(*left))
            ++left;
        while (IsBlank(*right))
            ++right;
        const wchar_t* leftEnd = left + std::wcslen(left);
        const wchar_t* rightEnd = right + std::wcslen(right);
        while (leftEnd > left && IsBlank(leftEnd[-1]))
            --leftEnd;
        while (rightEnd > right && IsBlank(rightEnd[-1]))
            --rightEnd;
        for (; left < leftEnd && right < rightEnd; ++left, ++right) {
            const long cmp = static_cast<long>(LowerAscii(*left)) - static_cast<long>(LowerAscii(*right));
            if (cmp != 0)
                return cmp < 0;
        }
        return right < rightEnd && left == leftEnd;
    }
};

using CIniDocument = CSimpleIniTempl<wchar_t, CIniNameLess, CIniUtf8Converter<wchar_t>>;

// UTF-8 file storage, several values per key, single-line values, " = " on writing.
inline void ConfigureIniDocument(CIniDocument& document)
{
    document.SetUnicode(true);
    document.SetMultiKey(true);
    document.SetMultiLine(false);
    document.SetSpaces(true);
}
