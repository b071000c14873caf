#include "wlan/beamforming/CZvbNumberText.h"

#include <charconv>
#include <cstdio>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t SkipSpace(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

bool CZvbNumberText::ScanInt(std::string_view& cursor, std::int32_t& value)
{
    std::size_t i = SkipSpace(cursor);
    bool negative = false;
    if (i < cursor.size() && (cursor[i] == '-' || cursor[i] == '+'))
        negative = cursor[i++] == '-';
    const std::size_t first = i;
    std::uint32_t v = 0;
    while (i < cursor.size() && cursor[i] >= '0' && cursor[i] <= '9')
        v = v * 10u + std::uint32_t(cursor[i++] - '0');
    if (i == first)
        return false;
    value = std::int32_t(negative ? 0u - v : v);
    cursor.remove_prefix(i);
    return true;
}

bool CZvbNumberText::ScanHex(std::string_view& cursor, std::uint32_t& value, std::size_t maxDigits)
{
    std::size_t i = SkipSpace(cursor);
    std::size_t budget = maxDigits ? maxDigits : cursor.size();
    bool negative = false;
    if (i < cursor.size() && budget > 0 && (cursor[i] == '-' || cursor[i] == '+')) {
        negative = cursor[i++] == '-';
        --budget;
    }
    if (budget >= 3 && i + 2 < cursor.size() && cursor[i] == '0' && (cursor[i + 1] == 'x' || cursor[i + 1] == 'X')
        && HexDigit(cursor[i + 2]) >= 0) {
        i += 2;
        budget -= 2;
    }
    const std::size_t first = i;
    std::uint32_t v = 0;
    while (i < cursor.size() && budget > 0 && HexDigit(cursor[i]) >= 0) {
        v = v * 16u + std::uint32_t(HexDigit(cursor[i++]));
        --budget;
    }
    if (i == first)
        return false;
    value = negative ? 0u - v : v;
    cursor.remove_prefix(i);
    return true;
}

bool CZvbNumberText::ScanFloat(std::string_view& cursor, float& value)
{
    std::size_t i = SkipSpace(cursor);
    bool negative = false;
    if (i < cursor.size() && (cursor[i] == '-' || cursor[i] == '+'))
        negative = cursor[i++] == '-';
    float v = 0.0f;
    const char* begin = cursor.data() + i;
    const auto [end, ec] = std::from_chars(begin, cursor.data() + cursor.size(), v, std::chars_format::general);
    if (end == begin || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return false;
    value = negative ? -v : v;
    cursor.remove_prefix(std::size_t(end - cursor.data()));
    return true;
}

std::int32_t CZvbNumberText::ToInt(std::string_view text)
{
    std::int32_t v = 0;
    return ScanInt(text, v) ? v : 0;
}

std::uint32_t CZvbNumberText::ToHex(std::string_view text)
{
    std::uint32_t v = 0;
    return ScanHex(text, v) ? v : 0;
}

std::string CZvbNumberText::Hex(std::uint32_t value, int width)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", width, value);
    return buffer;
}

