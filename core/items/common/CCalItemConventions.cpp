#include "items/common/CCalItemConventions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/QuilErrorCode.h"

namespace {

template <typename T>
std::string JoinIntegers(const T* values, int count)
{
    std::string text;
    if (values == nullptr)
        return text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<long long>(values[i])).ptr);
    }
    return text;
}

// True when |value| * 10^decimals lies exactly halfway between two integers. With value =
// odd * 2^e, the product is odd * 5^decimals * 2^(e + decimals), which ends in one half
// exactly when e + decimals is -1.
bool IsHalfway(double value, int decimals)
{
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::fabs(fraction), 53));
    int lowest = exponent - 53;
    while ((mantissa & 1u) == 0) {
        mantissa >>= 1;
        ++lowest;
    }
    return lowest + decimals == -1;
}

// Appends value with `decimals` decimals as QString::number(value, 'f', decimals) writes it, the
// form every saved file has, but for -0, which keeps its sign ("-0.00000", read back as -0): a
// handset holding -0 gets -0 back from its file on any handset. std::to_chars rounds the same
// way except for a value exactly halfway, which it rounds to even where the files round away
// from zero. Those and the values beyond the plain range (not finite, huge, unusual precisions)
// take QString::number itself.
void AppendFixed(std::string& text, double value, int decimals)
{
    static constexpr std::uint64_t kPowersOfTen[] = {
        1ull,           10ull,           100ull,           1000ull,           10000ull,           100000ull,
        1000000ull,     10000000ull,     100000000ull,     1000000000ull,     10000000000ull,     100000000000ull,
        1000000000000ull, 10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
        100000000000000000ull};
    if (decimals >= 0 && decimals <= 17 && std::fabs(value) < 1e15) {
        // Most values are whole numbers of their last decimal (integers, multiples of 1/32,
        // 1/8, 1/4). When the one rounding of value * 10^decimals gives a whole number below
        // 2^52, the exact product lies within a quarter of it: that number is the correctly
        // rounded result, no halfway case, and its digits are the text.
        const std::uint64_t unit = kPowersOfTen[decimals];
        const double scaled = value * static_cast<double>(unit);
        if (std::fabs(scaled) < 4503599627370496.0 && scaled == std::trunc(scaled)) {
            const auto whole = static_cast<std::int64_t>(scaled);
            const std::uint64_t magnitude = whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : whole;
            char buffer[40];
            char* p = buffer;
            if (whole < 0 || std::signbit(value))
                *p++ = '-';
            p = std::to_chars(p, buffer + sizeof buffer, magnitude / unit).ptr;
            if (decimals > 0) {
                *p++ = '.';
                std::uint64_t fraction = magnitude % unit;
                for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
                    p[i] = static_cast<char>('0' + fraction % 10);
                p += decimals;
            }
            text.append(buffer, p);
            return;
        }
    }
    if (decimals >= 0 && decimals <= 17 && std::fabs(value) < 1e15 && (value == 0 || !IsHalfway(value, decimals))) {
        char buffer[40];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        if (r.ec == std::errc()) {
            text.append(buffer, r.ptr);
            return;
        }
    }
    text += QString::number(value, 'f', decimals).toStdString();
}

}  // namespace

int CCalItemConventions::RefuseInvalidData(QString* message)
{
    if (message)
        *message = QString::fromLatin1(kDataNotValidMessage);
    return EQuilAppStatusCode_General_NotExecuted;
}

int CCalItemConventions::RefuseTooLong(QString* message, const QString& what, std::size_t length,
                                       std::size_t capacity)
{
    if (message) {
        *message = QStringLiteral("%1 is %2 characters long; its record holds at most %3.")
                       .arg(what)
                       .arg(static_cast<qulonglong>(length))
                       .arg(static_cast<qulonglong>(capacity));
    }
    return EQuilAppStatusCode_General_Error;
}

bool CCalItemConventions::CopyText(char* dest, std::size_t destSize, const char* src)
{
    if (dest == nullptr || src == nullptr || destSize == 0)
        return false;
    const std::size_t length = strnlen(src, destSize);
    if (length >= destSize)
        return false;
    std::memcpy(dest, src, length + 1);
    return true;
}

void CCalItemConventions::CopyTextTruncated(char* dest, std::size_t destSize, const char* src)
{
    if (dest == nullptr || destSize == 0)
        return;
    const std::size_t length = src ? strnlen(src, destSize - 1) : 0;
    if (length > 0)
        std::memcpy(dest, src, length);
    dest[length] = '\0';
}

std::string CCalItemConventions::JoinList(const int* values, int count) { return JoinIntegers(values, count); }
std::string CCalItemConventions::JoinList(const short* values, int count) { return JoinIntegers(values, count); }
std::string CCalItemConventions::JoinList(const unsigned short* values, int count)
{
    return JoinIntegers(values, count);
}
std::string CCalItemConventions::JoinList(const unsigned* values, int count) { return JoinIntegers(values, count); }
std::string CCalItemConventions::JoinList(const signed char* values, int count)
{
    return JoinIntegers(values, count);
}
std::string CCalItemConventions::JoinList(const unsigned char* values, int count)
{
    return JoinIntegers(values, count);
}

std::string CCalItemConventions::JoinList(const double* values, int count, int decimals)
{
    std::string text;
    if (values == nullptr)
        return text;
    if (count > 0 && decimals >= 0 && decimals <= 17)
        text.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(decimals + 6));
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        AppendFixed(text, values[i], decimals);
    }
    return text;
}

long long CCalItemConventions::DbToFixed(double db, int scale, bool roundHalfAway, long long minValue,
                                         long long maxValue)
{
    const double scaled = db * scale;
    if (std::isnan(scaled))
        return 0;
    const double value = roundHalfAway ? std::round(scaled) : std::trunc(scaled);
    if (value <= static_cast<double>(minValue))
        return minValue;
    if (value >= static_cast<double>(maxValue))
        return maxValue;
    return static_cast<long long>(value);
}

int CCalItemConventions::DecimalsForScale(int scale)
{
    switch (scale) {
    case 32:
        return 5;
    case 8:
        return 3;
    case 4:
        return 2;
    default:
        return 6;
    }
}

std::string CCalItemConventions::FixedToText(long long value, int scale)
{
    const double real = scale == 0 ? static_cast<double>(value) : static_cast<double>(value) / scale;
    std::string text;
    AppendFixed(text, real, DecimalsForScale(scale));
    return text;
}
