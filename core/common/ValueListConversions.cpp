/*
 * Turns number arrays into separator-joined text and back, in C-locale form whatever locale the
 * process runs in. The Format functions hand a writer for one value to Join, which keeps the text
 * inside the buffer. The Parse functions go through ParseFree, which sizes the token storage and
 * runs ParseTokens with a converter for one token. Short plain decimals take a quick path and
 * other numbers go to strtod_l. While a CValueParseScope is open, a numeric parse also reports a
 * list that is not all numbers, yet still stores and returns the converted values.
 */
#include "common/ValueListConversions.h"

#include "common/ValueListCore.h"

#include "common/CValueParseScope.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <memory>
#include <string>
#include <vector>

namespace QuilValueList {

namespace {

// Which bytes make tokens, one table a kind: the tokenizer looks every byte of every list up.
struct STokenChars {
    bool numeric[256] = {};
    bool word[256] = {};
    constexpr STokenChars()
    {
        for (int c = 0; c < 256; ++c) {
            const bool common = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
            // With "12V" the numeric table gives the token "12" and leaves V as a separator, while
            // the word table keeps "12V" whole. Bytes from 0x80 up and the closing zero stay false
            // in both tables, so a run of token characters ends at the end of the text.
            numeric[c] = common || c == 'e' || c == 'E';
            word[c] = common || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        }
    }
};
constexpr STokenChars kTokenChars;

// Made on the first call and kept for the life of the process. The _l functions take it as an
// argument, so a decimal comma set through setlocale does not change what "3.25" means.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

const bool* TokenChars(ETokenKind kind)
{
    return kind == ETokenKind::Numeric ? kTokenChars.numeric : kTokenChars.word;
}

// Reads the leading integer only: "3.7" gives 3, "1e3" gives 1 and text without digits gives 0.
// strtoll_l itself saturates at the 64-bit limits, so the two tests below cover longer numbers
// too: "3000000000" gives 2147483647.
int CAtoi(const char* text)
{
    const long long v = strtoll_l(text, nullptr, 10, CLocale());
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

namespace {

// Plain decimal text ("-12", "3.25") with at most 15 digits: the digits make an exact integer
// below 2^53 and the power of ten is exact too, so one division gives the correctly rounded
// value, the very double strtod returns. Calibration files hold little else, and strtod's
// general algorithm costs several times more. False for anything else (blanks, exponents,
// hexadecimal, inf/nan, longer numbers), which strtod then reads.
bool ParsePlainDecimal(const char* text, double* value, const char** stop = nullptr)
{
    // Indexed by the number of decimals, which the 15-digit limit keeps within 0 to 15; raising
    // that limit needs more entries here.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text;
    // The sign is kept apart from the integer mantissa, which has no negative zero, so "-0" still
    // gives -0.0.
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    std::int64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Leading zeros count as digits too, so sixteen zeros already leave the quick path.
        if (++digits > 15)
            return false;
        mantissa = mantissa * 10 + (*p - '0');
    }
    if (*p == '.') {
        // "-3.25" collects mantissa 325 with 2 decimals, and 325 / 100 negated is -3.25.
        for (++p; *p >= '0' && *p <= '9'; ++p, ++decimals) {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + (*p - '0');
        }
    }
    // No digits covers "", "-", "." and "inf". The letters catch "1e3" and "0x1F", where the loops
    // stopped after a valid first part that strtod would read further.
    if (digits == 0 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')
        return false;
    const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[decimals];
    *value = negative ? -magnitude : magnitude;
    // Set on success only; after a false return the caller has to get its end pointer from strtod.
    if (stop)
        *stop = p;
    return true;
}

}  // namespace

namespace {

// Whether [first, last) is plain decimal text as ParsePlainDecimal reads it: a sign, digits with
// at most one point, 1 to 15 digits in all. Such a token is a whole finite number (strtod reads
// it to its end), so the check needs no conversion.
bool IsPlainDecimalToken(const char* first, const char* last)
{
    const char* p = first;
    if (p != last && (*p == '-' || *p == '+'))
        ++p;
    int digits = 0;
    bool point = false;
    for (; p != last; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++digits > 15)
                return false;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // "5." and ".5" pass, while a lone sign or point has no digits and fails.
    return digits > 0;
}

// One token of a numeric list, [first, last), as a whole finite number.
bool IsWholeNumber(const char* first, const char* last)
{
    // Needed because strtod on an empty string returns 0 and leaves end at the start, which is
    // also the end, so the last test would accept it.
    if (first == last)
        return false;
    if (IsPlainDecimalToken(first, last))
        return true;
    // The copy puts a closing zero at the token's end, so strtod cannot read on into the text that
    // follows.
    const std::string token(first, last);
    char* end = nullptr;
    const double value = strtod_l(token.c_str(), &end, CLocale());
    // "1-2" fails because strtod stops at the second sign, and "1e999" fails because it overflows
    // to infinity.
    return end == token.c_str() + token.size() && std::isfinite(value);
}

// Counts the numbers of text and checks each; false at the first byte that belongs to none.
bool ScanNumbers(const char* text, int limit, int* count)
{
    *count = 0;
    const bool* isToken = kTokenChars.numeric;
    int i = 0;
    // A limit of zero or less reads nothing and passes.
    while (i < limit && text[i]) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (isToken[c]) {
            const int start = i;
            while (i < limit && isToken[static_cast<unsigned char>(text[i])])
                ++i;
            if (!IsWholeNumber(text + start, text + i))
                return false;
            ++*count;
            continue;
        }
        // Letters and bytes beyond ASCII fail the list, other separators do not: "1;;2" passes and
        // "1, 2V" fails at the V.
        if (IsForeignListByte(c))
            return false;
        ++i;
    }
    return true;
}

}  // namespace

// Null, empty and separator-only texts pass, since they hold no token that could be wrong.
bool IsNumberList(const char* text, int limit)
{
    int count = 0;
    return text == nullptr || ScanNumbers(text, limit, &count);
}

// Unlike a list, a null or blank text fails here, because one number has to be present. Only
// blanks and tabs are trimmed, so "5" followed by a line break fails.
bool IsOneNumber(const char* text)
{
    if (text == nullptr)
        return false;
    const char* first = text;
    while (*first == ' ' || *first == '\t')
        ++first;
    const char* last = first + std::strlen(first);
    while (last > first && (last[-1] == ' ' || last[-1] == '\t'))
        --last;
    return IsWholeNumber(first, last);
}

void CheckNumberList(const char* text, int limit)
{
    // The scope is asked first, so the text is not scanned when nobody would receive the report.
    if (CValueParseScope::IsOpen() && !IsNumberList(text, limit))
        CValueParseScope::Reject(text, true);
}

bool NumberCheckOpen()
{
    return CValueParseScope::IsOpen();
}

bool IsWholeNumberToken(const char* first, const char* last)
{
    return IsWholeNumber(first, last);
}

void RejectNumberList(const char* text)
{
    CValueParseScope::Reject(text, true);
}

void CheckOneNumber(const char* text)
{
    if (CValueParseScope::IsOpen() && !IsOneNumber(text))
        CValueParseScope::Reject(text, false);
}

// The text must not be null: the quick path reads its first character at once. Trailing text is
// ignored, so "12abc" gives 12.
double CAtof(const char* text)
{
    double value = 0;
    if (ParsePlainDecimal(text, &value))
        return value;
    return strtod_l(text, nullptr, CLocale());
}

// The token must be closed by a zero at token[length], as ParseTokens leaves it. Pass null for
// whole when no check is wanted. Otherwise set it to true before the call, because the quick path
// writes it only when the number ends before the token does. For "1.2.3" the value is 1.2 and
// whole becomes false.
double CAtofChecked(const char* token, int length, bool* whole)
{
    double value = 0;
    const char* end = nullptr;
    if (ParsePlainDecimal(token, &value, &end)) {
        // Plain decimal text to the token's end is a whole finite number (IsPlainDecimalToken).
        if (whole && end != token + length)
            *whole = IsWholeNumber(token, token + length);
        return value;
    }
    // strtod_l wants a char** although end is only compared here, hence the cast. The length test
    // below keeps an empty token from counting as a number.
    value = strtod_l(token, const_cast<char**>(&end), CLocale());
    if (whole)
        *whole = length > 0 && end == token + length && std::isfinite(value);
    return value;
}

std::int64_t TruncateToInt64(double value)
{
    // -2^63 and 2^63 are exact doubles; values outside [-2^63, 2^63) and NaN have no int64.
    constexpr double kLimit = 9223372036854775808.0;
    // The comparison is uneven because -2^63 fits an int64 and 2^63 does not; converting a value
    // outside the range would be undefined behaviour.
    if (std::isnan(value) || value >= kLimit || value < -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

float NarrowToFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN fails both comparisons and passes through the cast as NaN. Whatever exceeds the largest
    // float, even slightly, becomes infinity.
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

char* WriteFixed(char* first, char* last, double value, int decimals)
{
    if (decimals < 0)
        decimals = 6;
    // std::to_chars with a precision prints exactly what printf("%.*f") prints in the C locale.
    const auto r = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    // On failure to_chars leaves the range in an unspecified state, so callers must drop it; Join
    // does so by putting the closing zero after the last whole value.
    return r.ec == std::errc() ? r.ptr : nullptr;
}

int JoinChars(char* buffer, int bufferSize, const char* values, int count, char separator)
{
    return Join(buffer, bufferSize, values, count, separator, [](char* first, char* last, char v) -> char* {
        if (first == last)
            return nullptr;
        *first = v;
        return first + 1;
    });
}

int JoinFixed(char* buffer, int bufferSize, const double* values, int count, char separator, int decimals)
{
    return Join(buffer, bufferSize, values, count, separator,
                [decimals](char* first, char* last, double v) { return WriteFixed(first, last, v, decimals); });
}

int JoinFixed(char* buffer, int bufferSize, const float* values, int count, char separator, int decimals)
{
    // Widening a float to double is exact, so its binary error shows with enough decimals: 0.1f
    // with 10 decimals prints 0.1000000015.
    return Join(buffer, bufferSize, values, count, separator, [decimals](char* first, char* last, float v) {
        return WriteFixed(first, last, static_cast<double>(v), decimals);
    });
}

int JoinGeneral(char* buffer, int bufferSize, const float* values, int count, char separator)
{
    // 0.1f prints as "0.1" and 1234567 as "1.23457e+06".
    return Join(buffer, bufferSize, values, count, separator, [](char* first, char* last, float v) -> char* {
        // "%g": six significant digits, trailing zeros dropped.
        const auto r = std::to_chars(first, last, static_cast<double>(v), std::chars_format::general, 6);
        return r.ec == std::errc() ? r.ptr : nullptr;
    });
}

namespace {

// Local token storage sized to the part of the text the tokenizer reads, so long texts are cut
// at the same point as the members cut them and short ones cost little: the lists of a
// calibration file fit on the stack, and a back-up parses thousands of them.
struct STokenStorage {
    static constexpr int kInlineSize = 2048;
    explicit STokenStorage(const char* text)
    {
        const std::size_t len = text ? strnlen(text, kMaxTokenText) : 0;
        // ParseTokens reads at most the storage size less 2 characters, so these two extra make
        // its limit exactly len. One token filling the whole text then still has room for its
        // closing zero.
        m_size = static_cast<int>(len) + 2;
        // Texts of up to 2046 characters stay in the object; longer ones go to the heap.
        if (m_size <= kInlineSize) {
            m_textPtr = m_inlineText;
            return;
        }
        m_text.reset(new char[m_size]);
        m_textPtr = m_text.get();
    }
    int m_size = 0;
    // May point into this very object, so the storage must stay where it was built; ParseFree
    // keeps it as a local.
    char* m_textPtr = nullptr;
    // Left uninitialised, which spares clearing it for each list; ParseTokens writes a token and
    // its zero before the converter reads them.
    char m_inlineText[kInlineSize];
    std::unique_ptr<char[]> m_text;
};

// The shape of convert decides who checks a token while a scope is open. One taking (text, length,
// whole) judges the token as it converts; one taking only the text has it checked by ParseTokens
// beforehand.
template <class T, class Convert>
int ParseFree(const char* text, ETokenKind kind, T* values, int capacity, Convert convert)
{
    if (!text || !values || capacity <= 0)
        return 0;
    STokenStorage storage(text);
    return ParseTokens(text, kind, storage.m_textPtr, storage.m_size, values, capacity, convert);
}

}  // namespace

}  // namespace QuilValueList

int FormatCharList(char* buffer, int bufferSize, const char* values, int count, char separator)
{
    using namespace QuilValueList;
    return JoinChars(buffer, bufferSize, values, count, separator);
}

int FormatInt8List(char* buffer, int bufferSize, const std::int8_t* values, int count, char separator)
{
    using namespace QuilValueList;
    // Small types print as numbers: {65, -1} gives "65,-1", not characters.
    return JoinIntegers(buffer, bufferSize, values, count, separator);
}

int FormatUInt8List(char* buffer, int bufferSize, const std::uint8_t* values, int count, char separator)
{
    using namespace QuilValueList;
    return JoinIntegers(buffer, bufferSize, values, count, separator);
}

int FormatShortList(char* buffer, int bufferSize, const std::int16_t* values, int count, char separator)
{
    using namespace QuilValueList;
    return JoinIntegers(buffer, bufferSize, values, count, separator);
}

int FormatUShortList(char* buffer, int bufferSize, const std::uint16_t* values, int count, char separator)
{
    using namespace QuilValueList;
    return JoinIntegers(buffer, bufferSize, values, count, separator);
}

int FormatIntList(char* buffer, int bufferSize, const std::int32_t* values, int count, char separator)
{
    using namespace QuilValueList;
    // With {10, 20, 30} and a buffer of 6 bytes the text is "10,20" and the result 5. With 5 bytes
    // 20 no longer fits, the closing zero overwrites the separator, and the text is "10".
    return JoinIntegers(buffer, bufferSize, values, count, separator);
}

int FormatUIntList(char* buffer, int bufferSize, const std::uint32_t* values, int count, char separator)
{
    using namespace QuilValueList;
    return JoinIntegers(buffer, bufferSize, values, count, separator);
}

int FormatDoubleList(char* buffer, int bufferSize, const double* values, int count, char separator, int decimals)
{
    using namespace QuilValueList;
    return JoinFixed(buffer, bufferSize, values, count, separator, decimals);
}

int FormatFloatList(char* buffer, int bufferSize, const float* values, int count, char separator, int decimals)
{
    using namespace QuilValueList;
    return JoinFixed(buffer, bufferSize, values, count, separator, decimals);
}

int FormatFloatListG(char* buffer, int bufferSize, const float* values, int count, char separator)
{
    using namespace QuilValueList;
    return JoinGeneral(buffer, bufferSize, values, count, separator);
}

QString FormatDouble(double value, int decimals)
{
    using namespace QuilValueList;
    // WriteFixed makes the same replacement, but the buffer size below is computed from decimals
    // and needs the real count first.
    if (decimals < 0)
        decimals = 6;
    // Room for the 309 integer digits of the largest double, sign, point and the decimals.
    std::vector<char> text(static_cast<std::size_t>(decimals) + 320);
    char* end = WriteFixed(text.data(), text.data() + text.size(), value, decimals);
    // WriteFixed adds no closing zero, so the length must be passed along.
    return QString::fromLatin1(text.data(), end ? static_cast<int>(end - text.data()) : 0);
}

int ParseCharList(const char* text, char* values, int capacity)
{
    using namespace QuilValueList;
    // "abc, -5" gives 'a' and '-'.
    return ParseFree(text, ETokenKind::Word, values, capacity, [](const char* t) { return t[0]; });
}

int ParseStringList(const char* text, std::string* values, int capacity)
{
    using namespace QuilValueList;
    // The underscore is no token character, so "CH_1" gives two strings, "CH" and "1".
    return ParseFree(text, ETokenKind::Word, values, capacity, [](const char* t) { return std::string(t); });
}

int ParseInt8List(const char* text, std::int8_t* values, int capacity)
{
    using namespace QuilValueList;
    // Saturation happens at int width only, then the low 8 bits stay: "300" is stored as 44.
    return ParseFree(text, ETokenKind::Numeric, values, capacity,
                     [](const char* t) { return static_cast<std::int8_t>(CAtoi(t)); });
}

int ParseShortList(const char* text, std::int16_t* values, int capacity)
{
    using namespace QuilValueList;
    // Keeps the low 16 bits, so "70000" is stored as 4464.
    return ParseFree(text, ETokenKind::Numeric, values, capacity,
                     [](const char* t) { return static_cast<std::int16_t>(CAtoi(t)); });
}

int ParseIntListAtoi(const char* text, std::int32_t* values, int capacity)
{
    using namespace QuilValueList;
    // Differs from ParseIntList on the same text: "1e3" gives 1 here and 1000 there, and
    // "3000000000" gives 2147483647 here and -1294967296 there.
    return ParseFree(text, ETokenKind::Numeric, values, capacity, [](const char* t) { return CAtoi(t); });
}

int ParseIntList(const char* text, std::int32_t* values, int capacity)
{
    using namespace QuilValueList;
    // A fraction passes the check and is truncated, "2.7" to 2. The step through uint32_t keeps
    // the low 32 bits; a value beyond int64 becomes INT64_MIN, whose low 32 bits are 0.
    return ParseFree(text, ETokenKind::Numeric, values, capacity, [](const char* t, int length, bool* whole) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(TruncateToInt64(CAtofChecked(t, length, whole))));
    });
}

int ParseIntList(const char* text, std::uint32_t* values, int capacity)
{
    using namespace QuilValueList;
    // Values past 32 bits wrap: "4294967297" gives 1.
    return ParseFree(text, ETokenKind::Numeric, values, capacity, [](const char* t, int length, bool* whole) {
        return static_cast<std::uint32_t>(TruncateToInt64(CAtofChecked(t, length, whole)));
    });
}

int ParseDoubleList(const char* text, double* values, int capacity)
{
    using namespace QuilValueList;
    return ParseFree(text, ETokenKind::Numeric, values, capacity, [](const char* t, int length, bool* whole) {
        const double v = CAtofChecked(t, length, whole);
        // The exact comparison works because equal decimal values are read as the same double, so
        // "9.91E+37" matches too. The token has been checked by then, so the replacement does not
        // reject the list.
        return v == 9.91e37 ? -987654321.0 : v;
    });
}

int ParseFloatList(const char* text, float* values, int capacity)
{
    using namespace QuilValueList;
    // 9.91e37 fits a float and is kept, without the replacement ParseDoubleList makes. "1e39"
    // becomes infinity but passes the check, which looks at the double.
    return ParseFree(text, ETokenKind::Numeric, values, capacity, [](const char* t, int length, bool* whole) {
        return NarrowToFloat(CAtofChecked(t, length, whole));
    });
}
