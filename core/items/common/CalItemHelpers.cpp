#include "items/common/CalItemHelpers.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace {

constexpr double kPi = 3.14159265;  // the value the target's encoder uses, not M_PI

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Converting an out-of-range floating value to int is undefined; the targets saturate.
template <typename F>
int SaturateToInt(F value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<F>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<F>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

short SaturateToShort(long value)
{
    if (value > std::numeric_limits<short>::max())
        return std::numeric_limits<short>::max();
    if (value < std::numeric_limits<short>::min())
        return std::numeric_limits<short>::min();
    return static_cast<short>(value);
}

long RoundHalfAway(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<long>::max()))
        return std::numeric_limits<long>::max();
    if (value <= static_cast<double>(std::numeric_limits<long>::min()))
        return std::numeric_limits<long>::min();
    return std::lround(value);
}

// Level -> dBm, rows: none, GSM850, GSM900, DCS1800, PCS1900 (3GPP TS 45.005 nominal powers).
int LevelToPower(int band, int level)
{
    switch (band) {
    case 1:
    case 2:
        if (level <= 2)
            return 39;
        return level <= 19 ? 43 - 2 * level : 5;
    case 3:
        if (level <= 15)
            return 30 - 2 * level;
        if (level <= 28)
            return 0;
        return level == 29 ? 36 : (level == 30 ? 34 : 32);
    case 4:
        if (level <= 15)
            return 30 - 2 * level;
        if (level <= 21)
            return 0;
        return level <= 30 ? 33 : 32;
    default:
        return 0;
    }
}

// Halved power -> level, same rows.
int HalfPowerToLevel(int band, int c)
{
    switch (band) {
    case 1:
    case 2:
        if (c <= 17)
            return 19 - c;
        return c == 18 ? 2 : 0;
    case 3:
    case 4:
        if (c <= 15)
            return 15 - c;
        if (c <= 18)
            return 31 - (c - 16);
        return 0;
    default:
        return 0;
    }
}

struct SLteChannelRow {
    double dlLow;
    int dlOffset;
    double ulLow;
    int ulOffset;
};

// Bands 1..44: downlink F_low (MHz) / N_offs, uplink F_low / N_offs. These are the targets'
// values, which differ from the 3GPP table in a few rows; keep them as they are.
const SLteChannelRow kLteChannelTable[kLteChannelTableRows] = {
    {2110, 0, 1920, 18000},         {1930, 600, 1850, 18600},       {1805, 1200, 1710, 19200},
    {2110, 1950, 1710, 19950},      {869, 2400, 824, 20400},        {875, 2650, 830, 20650},
    {2620, 2750, 2500, 20750},      {925, 3450, 880, 21450},        {1849.9, 3800, 1749.9, 21800},
    {2110, 4150, 1710, 22150},      {1475.9, 4750, 1427.9, 22750},  {729, 5010, 699, 23010},
    {746, 5180, 777, 23180},        {758, 5280, 788, 23280},        {0, 0, 0, 0},
    {0, 0, 0, 0},                   {734, 5730, 704, 23730},        {860, 5850, 815, 23850},
    {875, 6000, 830, 24000},        {791, 6150, 832, 24150},        {1495.9, 6450, 1447.9, 24450},
    {3510, 6600, 3410, 24600},      {2180, 7500, 2000, 25500},      {1525, 7700, 1626.5, 25700},
    {1930, 8040, 1850, 26040},      {859, 8690, 814, 26690},        {851, 9040, 806, 27040},
    {758, 9210, 703, 27210},        {716, 9660, 1710, 0},           {2350, 0, 2305, 0},
    {462.5, 0, 452.5, 0},           {1452, 0, 0, 0},                {1900, 36000, 1900, 36000},
    {2010, 36200, 2010, 36200},     {1850, 36350, 1850, 36350},     {1930, 36950, 1930, 36950},
    {1910, 37550, 1910, 37550},     {2570, 37750, 2570, 37750},     {1880, 38250, 1880, 38250},
    {2300, 38650, 2300, 38650},     {2496, 39650, 2496, 39650},     {3400, 41590, 3400, 41590},
    {3600, 43590, 3600, 43590},     {703, 45590, 703, 45590},
};

}  // namespace

int HexDigitValue(char c)
{
    return HexDigit(c);
}

bool BytesToSpacedHex(const unsigned char* data, unsigned length, char* text, unsigned textSize)
{
    static const char kDigits[] = "0123456789ABCDEF";
    if (data == nullptr || text == nullptr || length == 0 || textSize / 3 < length)
        return false;
    for (unsigned i = 0; i < length; ++i) {
        text[3 * i] = kDigits[data[i] >> 4];
        text[3 * i + 1] = kDigits[data[i] & 0x0F];
        text[3 * i + 2] = ' ';
    }
    text[3 * length - 1] = '\0';
    return true;
}

bool SpacedHexToBytes(const char* text, unsigned textLength, unsigned char* data, unsigned dataSize)
{
    if (textLength == 0)
        return true;
    if (text == nullptr || data == nullptr)
        return false;
    // A text of n bytes has 3n - 1 characters (the last byte needs no blank); counting with the
    // rounded-down length / 3 let such a text write one byte past the buffer.
    if ((static_cast<unsigned long long>(textLength) + 1) / 3 > dataSize)
        return false;
    // Characters at or beyond textLength count as the terminator, never read.
    const auto at = [&](unsigned long long pos) { return pos < textLength ? text[pos] : '\0'; };
    for (unsigned long long i = 0; 3 * i < textLength; ++i) {
        if (i >= dataSize)
            return false;
        const int high = HexDigit(at(3 * i));
        const int low = HexDigit(at(3 * i + 1));
        const char separator = at(3 * i + 2);
        if (high < 0 || low < 0 || (separator != ' ' && separator != '\0'))
            return false;
        data[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

int ApcLevelToTargetValue(int band, short level)
{
    const int clamped = level < 0 ? 0 : (level > 31 ? 31 : level);
    return LevelToPower(band, clamped);
}

int ApcTargetValueToLevel(int band, int power)
{
    long long value = power;
    if (band == 1 || band == 2)
        value -= 5;
    long long c = value / 2;
    c = c < 0 ? 0 : (c > 31 ? 31 : c);
    return HalfPowerToLevel(band, static_cast<int>(c));
}

int FloatToInvQ12(float x)
{
    if (x == 0.0f || std::isnan(x))
        return std::numeric_limits<int>::min();
    const float q = 4096.0f / x;
    return SaturateToInt(q < 0.0f ? q - 0.5f : q + 0.5f);
}

int DoubleToInvQ12(double x)
{
    if (x == 0.0 || std::isnan(x))
        return std::numeric_limits<int>::min();
    const double q = 4096.0 / x;
    return SaturateToInt(q < 0.0 ? q - 0.5 : q + 0.5);
}

float InvQ12ToFloat(int v)
{
    return static_cast<float>(4096.0 / (v == 0 ? 1 : v));
}

int FloatToQ5(float x)
{
    return SaturateToInt(std::trunc(x * 32.0f));
}

float Q5ToFloat(short v)
{
    return static_cast<float>(v * 0.03125);
}

int DoubleToTenths(double x)
{
    return SaturateToInt(std::trunc(x * 10.0));
}

double TenthsToDouble(short v)
{
    return v / 10.0;
}

int DoubleToQ5(double x)
{
    return SaturateToInt(std::trunc(x * 32.0));
}

double UQ5ToDouble(unsigned short v)
{
    return v * 0.03125;
}

double LteEarfcnToFrequency(int bandIndex, unsigned short earfcn, bool isDownlink)
{
    if (bandIndex < 0 || bandIndex >= kLteChannelTableRows)
        return 0.0;
    const SLteChannelRow& row = kLteChannelTable[bandIndex];
    const double low = isDownlink ? row.dlLow : row.ulLow;
    const int offset = isDownlink ? row.dlOffset : row.ulOffset;
    return 10.0 * (low + 0.1 * (static_cast<int>(earfcn) - offset));
}

void EncodePhase(double angleDeg, int* out, int mode)
{
    if (out == nullptr)
        return;
    if (mode == 1) {
        const double r = angleDeg * kPi / 180.0;
        const long s = RoundHalfAway(std::sin(r) * 512.0);
        const long c = RoundHalfAway(std::cos(r) * 512.0);
        *out = static_cast<int>((static_cast<std::uint32_t>(s) & 0x7FFu) << 16 | (static_cast<std::uint32_t>(c) & 0x7FFu));
        return;
    }
    *out = SaturateToInt(static_cast<double>(RoundHalfAway(angleDeg / 180.0 * 256.0)));
}

bool DecodePhase(int value, short* out, int mode)
{
    if (out == nullptr)
        return false;
    if (mode != 1) {
        *out = SaturateToShort(RoundHalfAway(value / 256.0 * 180.0));
        return true;
    }
    *out = 0;
    const double s = SignExtendBits(11, value >> 16 & 0x7FF) / 512.0;
    const double c = SignExtendBits(11, value) / 512.0;
    if (s < -1.0 || s > 1.0 || c < -1.0 || c > 1.0)
        return false;
    // The angle both parts name: of a sine and cosine of a whole 1/512 each, the one they point
    // at together (asin alone loses a degree near 90, acos near 0 and 180, where the agreement of
    // the two fails: 89 would read 0). A pair no angle rounds to (each part half a unit off at
    // most, so its length three quarters of a unit at most) is no angle (0). Half a turn reads
    // -180, as the angles run from -180 up.
    if (std::fabs(std::hypot(s, c) - 1.0) * 512.0 > 0.75)
        return true;
    const long degrees = RoundHalfAway(std::atan2(s, c) * 180.0 / kPi);
    *out = static_cast<short>(degrees == 180 ? -180 : degrees);
    return true;
}

int SignExtendBits(unsigned char n, int value)
{
    if (n == 0 || n >= 32)
        return value;
    const std::uint32_t mask = (1u << n) - 1u;
    const std::uint32_t low = static_cast<std::uint32_t>(value) & mask;
    if (low & (1u << (n - 1)))
        return static_cast<int>(static_cast<std::int64_t>(low) - (std::int64_t{1} << n));
    return static_cast<int>(low);
}
