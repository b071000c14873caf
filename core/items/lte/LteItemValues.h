#pragma once
// Value forms the LTE items share in their calibration files: section and key names built from
// the items' own formats, and the lists of losses (dB <-> Q5 words) and frequencies. Every
// reader parses into a zero-filled work list first, so a short list in a file leaves zeros and
// never the previous content behind.
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include <QByteArray>
#include <QString>

class TIniFile;

namespace lte_values {

// A section or key name from one of the items' formats (never from outside text).
template <typename... Args>
QByteArray Name(const char* format, Args... args)
{
    static_assert(((std::is_integral<Args>::value || std::is_same<Args, const char*>::value) && ...),
                  "names are built from numbers and the items' own words");
    char text[160];
    const int length = std::snprintf(text, sizeof text, format, args...);
    return QByteArray(text, length < 0 ? 0 : (length < static_cast<int>(sizeof text) ? length : static_cast<int>(sizeof text) - 1));
}

// head + index + ")is over the max support route num(" + limit + ")": the refusal of a route
// index that has no slot in an item.
QString OverMaxRouteMessage(const char* head, int index, int limit);

// "0,0,...": the default text of a list of count zeros.
std::string ZeroList(int count);

// Reals in dB, each x 32 rounded half away from zero (single precision) into a Q5 word,
// saturated; at most count values, the rest 0.
void ReadQ5ListRounded(TIniFile* file, const char* section, const char* key, std::int16_t* out, int count,
                       const std::string& defaultText);
// Q5 words as dB with five decimals, joined by ",".
std::string Q5ListText(const std::int16_t* values, int count);

// 16-bit integers (negative numbers wrap), at most count values, the rest 0.
void ReadUShortList(TIniFile* file, const char* section, const char* key, std::uint16_t* out, int count,
                    const std::string& defaultText);
std::string UShortListText(const std::uint16_t* values, int count);

// A real x 32 (in double) truncated toward zero, kept in 16 bits: values that a writer put
// out as unsigned words (0 to 65535) wrap back to their signed word, anything further out
// saturates.
std::int16_t DbToQ5Truncated(double db);
// A double as float; values beyond the float range saturate to its largest finite values.
float SaturateToFloat(double value);
// An unsigned Q5 word as "%g" (dB), with more significant digits only where six would not
// read back to the same word (so a saved file loads back unchanged).
std::string UQ5TextG(std::uint16_t word);
std::int16_t DbToQ5TruncatedWrapping(double db);

}  // namespace lte_values
