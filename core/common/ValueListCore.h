#pragma once
// Building blocks shared by TIniFile's value-list members and the free list conversions: the
// tokenizer, C-locale number conversions and the bounded joiners. Internal to quil_common.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace QuilValueList {

enum class ETokenKind {
    Numeric,  // digits, "+", "-", ".", "e", "E"
    Word,     // digits, "+", "-", ".", letters A-Z and a-z
};

// The tokenizer reads at most this many characters of a text; token storage holds that many
// characters plus a closing zero (and a spare).
constexpr int kMaxTokenText = 32766;
constexpr int kTokenStorageSize = 32768;

// The bytes that make tokens of the kind: a table of 256 entries.
const bool* TokenChars(ETokenKind kind);

// atoi / atof in the C locale whatever LC_NUMERIC says. An int overflow saturates, as the
// original platform's atoi does.
int CAtoi(const char* text);
double CAtof(const char* text);
// CAtof of a token of `length` characters that also says whether the whole token is one finite
// number (IsWholeNumberToken), from the same reading of its digits.
double CAtofChecked(const char* token, int length, bool* whole);
// Whether text (its first `limit` characters for a list) reads as numbers: every token a whole
// finite number, no letters or other bytes beyond ASCII between them, exactly one number for
// IsOneNumber. A text that does not is reported to the open CValueParseScope of the thread, if
// any (the Check functions do nothing without one).
bool IsNumberList(const char* text, int limit);
bool IsOneNumber(const char* text);
void CheckNumberList(const char* text, int limit);
void CheckOneNumber(const char* text);
// The pieces the list parser checks with as it converts, so a checked list is read once: whether
// a scope is open, whether one token [first, last) is a whole finite number, whether a byte
// between tokens may stand in a number list, and the report of a list that is none.
bool NumberCheckOpen();
bool IsWholeNumberToken(const char* first, const char* last);
inline bool IsForeignListByte(unsigned char c)
{
    return c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
void RejectNumberList(const char* text);
// (int64) of a double as the x86 conversion does it: NaN and out-of-range give INT64_MIN.
std::int64_t TruncateToInt64(double value);
// (float) of a double without undefined behaviour for values beyond the float range.
float NarrowToFloat(double value);

// Fixed-point text of a value with `decimals` decimals (negative means six, as an omitted
// precision does), as "%.*f" prints it in the C locale. Returns the end, or null when the
// text does not fit [first, last).
char* WriteFixed(char* first, char* last, double value, int decimals);

// Writes the values separated by `separator` into buffer (bufferSize bytes: text plus a
// closing zero) and returns the length of the text. A list that does not fit is cut after the
// last value that fits whole; nothing is ever written past the buffer. write(first, last,
// value) returns the end of the value's text or null when it does not fit.
template <class T, class WriteValue>
int Join(char* buffer, int bufferSize, const T* values, int count, char separator, WriteValue write)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    char* const end = buffer + bufferSize - 1;  // room for the closing zero
    char* p = buffer;
    if (values) {
        for (int i = 0; i < count; ++i) {
            char* q = p;
            if (i > 0) {
                if (q == end)
                    break;
                *q++ = separator;
            }
            q = write(q, end, values[i]);
            if (!q)
                break;
            p = q;
        }
    }
    *p = '\0';
    return static_cast<int>(p - buffer);
}

template <class T>
char* WriteInteger(char* first, char* last, T value)
{
    static_assert(std::is_integral<T>::value, "integers only");
    const auto r = std::to_chars(first, last, value);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

template <class T>
int JoinIntegers(char* buffer, int bufferSize, const T* values, int count, char separator)
{
    // Promote as printf's "%d" / "%u" would: chars print as numbers, not characters.
    using Wide = std::conditional_t<std::is_signed<T>::value, long long, unsigned long long>;
    return Join(buffer, bufferSize, values, count, separator,
                [](char* first, char* last, T v) { return WriteInteger(first, last, static_cast<Wide>(v)); });
}

int JoinChars(char* buffer, int bufferSize, const char* values, int count, char separator);
int JoinFixed(char* buffer, int bufferSize, const double* values, int count, char separator, int decimals);
int JoinFixed(char* buffer, int bufferSize, const float* values, int count, char separator, int decimals);
int JoinGeneral(char* buffer, int bufferSize, const float* values, int count, char separator);

// The parsers: read at most min(storageSize - 2, kMaxTokenText) characters of `text`; each token
// (a run of token characters) in turn is copied into tokenText (storageSize characters), closed
// by a zero and converted, until `capacity` values are stored. Return the number of values stored.
template <class T, class Convert>
int ParseTokens(const char* text, ETokenKind kind, char* tokenText, int storageSize, T* values, int capacity,
                Convert convert)
{
    if (!text || !values || capacity <= 0)
        return 0;
    int limit = storageSize - 2;
    if (limit > kMaxTokenText)
        limit = kMaxTokenText;
    // A numeric list read inside an open CValueParseScope is checked on the same pass that
    // converts it (a scan of its own cost as much as the conversion); the part of the text past
    // the last value stored is checked after.
    bool check = kind == ETokenKind::Numeric && NumberCheckOpen();
    bool rejected = false;
    const bool* isTokenChar = TokenChars(kind);
    auto isToken = [&](int i) { return isTokenChar[static_cast<unsigned char>(text[i])]; };
    int n = 0;
    int i = 0;
    while (n < capacity) {
        while (i < limit && text[i] && !isToken(i)) {
            if (check && IsForeignListByte(static_cast<unsigned char>(text[i]))) {
                check = false;
                rejected = true;
            }
            ++i;
        }
        if (i >= limit || !text[i])
            break;
        const int start = i;
        while (i < limit && isToken(i))
            ++i;
        std::memcpy(tokenText, text + start, static_cast<std::size_t>(i - start));
        tokenText[i - start] = '\0';
        // A converter that reads the token as a number says itself whether all of it was one.
        if constexpr (std::is_invocable<Convert, const char*, int, bool*>::value) {
            bool whole = true;
            values[n++] = convert(tokenText, i - start, check ? &whole : nullptr);
            if (!whole) {
                check = false;
                rejected = true;
            }
        } else {
            if (check && !IsWholeNumberToken(text + start, text + i)) {
                check = false;
                rejected = true;
            }
            values[n++] = convert(tokenText);
        }
    }
    if (check && !IsNumberList(text + i, limit - i))
        rejected = true;
    if (rejected)
        RejectNumberList(text);
    return n;
}

}  // namespace QuilValueList
