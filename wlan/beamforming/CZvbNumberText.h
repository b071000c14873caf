#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number reading and writing of the beamforming and MU-MIMO text files, as the C scanners
// they were written for read them, but never through the process locale (a host may have
// set one with a decimal comma). Each Scan* skips leading white space, takes the longest
// valid prefix from the cursor and advances it; false when no number starts there (the
// cursor is then left where it was).
class CZvbNumberText
{
public:
    // Decimal with optional sign; wraps to 32 bits like the platform's conversion.
    static bool ScanInt(std::string_view& cursor, std::int32_t& value);
    // Hexadecimal with optional sign and "0x"; at most maxDigits digits (0: no limit).
    static bool ScanHex(std::string_view& cursor, std::uint32_t& value, std::size_t maxDigits = 0);
    // A decimal real (sign, digits, point, exponent) in single precision.
    static bool ScanFloat(std::string_view& cursor, float& value);

    // Whole-text forms: 0 when the text holds no number.
    static std::int32_t ToInt(std::string_view text);
    static std::uint32_t ToHex(std::string_view text);

    // Upper-case hexadecimal of at least width digits.
    static std::string Hex(std::uint32_t value, int width);
};
