#include "items/common/CCalItemConventions.h"

#include <cmath>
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
        text += std::to_string(static_cast<long long>(values[i]));
    }
    return text;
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
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += QString::number(values[i], 'f', decimals).toStdString();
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
    return QString::number(real, 'f', DecimalsForScale(scale)).toStdString();
}
