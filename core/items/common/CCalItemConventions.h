#pragma once
// What every calibration-data item shares beyond its base class: the common messages, the
// refusals of the result contract, the INI value forms (lists, fixed point) and bounded copies
// of texts into fixed-width records.
#include <cstddef>
#include <string>

#include <QString>

class CCalItemConventions {
public:
    static constexpr const char* kDataNotValidMessage =
        "Data is not valid now.\nYou should load it from file or upload it from flash.";
    static constexpr const char* kDataNotValidUploadFirstMessage =
        "Data is not valid now.\nYou should upload it from flash first.";

    // Sets the data-valid refusal message and returns 2.
    static int RefuseInvalidData(QString* message);
    // A value that does not fit its record: sets a message naming what, the value's length and
    // the room, and returns 1.
    static int RefuseTooLong(QString* message, const QString& what, std::size_t length, std::size_t capacity);

    // Copies a NUL-terminated text with its terminator into dest of destSize bytes. False (dest
    // untouched) when src is null or does not fit with its terminator.
    static bool CopyText(char* dest, std::size_t destSize, const char* src);
    // Copies at most destSize - 1 characters and terminates (the cut some items ask for).
    static void CopyTextTruncated(char* dest, std::size_t destSize, const char* src);

    // Lists: values joined by "," without blanks and without a trailing separator.
    static std::string JoinList(const int* values, int count);
    static std::string JoinList(const short* values, int count);
    static std::string JoinList(const unsigned short* values, int count);
    static std::string JoinList(const unsigned* values, int count);
    static std::string JoinList(const signed char* values, int count);
    static std::string JoinList(const unsigned char* values, int count);
    static std::string JoinList(const double* values, int count, int decimals);

    // Fixed point: a value in dB times the item's scale (32, 8 or 4), truncated toward zero or
    // rounded half away from zero, saturated into [minValue, maxValue] (the record's width).
    static long long DbToFixed(double db, int scale, bool roundHalfAway, long long minValue, long long maxValue);
    // The stored value divided by the scale, with the scale's decimals (5 for 32, 3 for 8,
    // 2 for 4, 6 otherwise), locale-independent.
    static std::string FixedToText(long long value, int scale);
    static int DecimalsForScale(int scale);
};
