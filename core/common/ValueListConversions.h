#pragma once
// Free conversions between number arrays and the one-value texts calibration files keep them
// in (numbers joined by a separator, "," almost everywhere). TIniFile has member twins that
// work in the object's own buffers.
//
// Formatters write into the caller's buffer of bufferSize bytes (the text and a closing zero)
// and return the length of the text. A list that does not fit is cut after the last value that
// fits whole; nothing is written past the buffer. Numbers are always in C-locale form.
//
// Parsers split the text into tokens (numeric tokens: digits, "+", "-", ".", "e", "E"; word
// tokens: digits, "+", "-", "." and ASCII letters; every other character separates, runs of
// separators count as one), read at most the first 32766 characters, convert the first
// min(tokens, capacity) tokens in order and return how many values they stored. Values past
// that are left untouched.
#include <QString>

#include <cstdint>
#include <string>

int FormatCharList(char* buffer, int bufferSize, const char* values, int count, char separator);
int FormatInt8List(char* buffer, int bufferSize, const std::int8_t* values, int count, char separator);
int FormatUInt8List(char* buffer, int bufferSize, const std::uint8_t* values, int count, char separator);
int FormatShortList(char* buffer, int bufferSize, const std::int16_t* values, int count, char separator);
int FormatUShortList(char* buffer, int bufferSize, const std::uint16_t* values, int count, char separator);
int FormatIntList(char* buffer, int bufferSize, const std::int32_t* values, int count, char separator);
int FormatUIntList(char* buffer, int bufferSize, const std::uint32_t* values, int count, char separator);
// Every value as "%.<decimals>f"; a negative count of decimals means six.
int FormatDoubleList(char* buffer, int bufferSize, const double* values, int count, char separator, int decimals);
int FormatFloatList(char* buffer, int bufferSize, const float* values, int count, char separator, int decimals);
// Every value as "%g".
int FormatFloatListG(char* buffer, int bufferSize, const float* values, int count, char separator);
// "%.<decimals>f" of one value: FormatDouble(1.5, 5) is "1.50000".
QString FormatDouble(double value, int decimals);

// Each word token's first character.
int ParseCharList(const char* text, char* values, int capacity);
// Each word token whole.
int ParseStringList(const char* text, std::string* values, int capacity);
// atoi of each numeric token, kept in 8 / 16 / 32 bits.
int ParseInt8List(const char* text, std::int8_t* values, int capacity);
int ParseShortList(const char* text, std::int16_t* values, int capacity);
int ParseIntListAtoi(const char* text, std::int32_t* values, int capacity);
// atof of each numeric token truncated to 64 bits and kept in 32 ("1e3" gives 1000, "-1" the
// bit pattern of -1 in the unsigned form).
int ParseIntList(const char* text, std::int32_t* values, int capacity);
int ParseIntList(const char* text, std::uint32_t* values, int capacity);
// atof of each numeric token; exactly 9.91e37 (the not-a-number value instruments report)
// becomes -987654321.0.
int ParseDoubleList(const char* text, double* values, int capacity);
int ParseFloatList(const char* text, float* values, int capacity);
