#pragma once
// The INI value forms the C2K items share: decimal and real lists joined by "," without blanks,
// read into a pre-filled record so entries a shorter list does not reach keep the default's
// value, and section names that carry the band class.
#include <cstdint>
#include <string>

#include <QByteArray>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"

namespace c2kini {

// "C2K BC<band>" followed by the rest of the name.
inline QByteArray Section(int bandClass, const char* rest)
{
    return QByteArray("C2K BC") + QByteArray::number(bandClass) + ' ' + rest;
}

// A list of whole numbers into count entries of T: every entry starts at fill, then the key's
// text (or def when the key is missing) fills the first ones. Each number is parsed in 64 bits
// and wrapped to T's width, so a value written unsigned reads back into a signed field.
template <typename T>
void ReadInts(TIniFile* file, const char* section, const char* key, const char* def, T* values, int count, T fill)
{
    for (int i = 0; i < count; ++i)
        values[i] = fill;
    const std::string text = file->ReadString(section, key, def);
    std::int32_t parsed[32] = {};
    const int n = ParseIntList(text.c_str(), parsed, count < 32 ? count : 32);
    for (int i = 0; i < n; ++i)
        values[i] = static_cast<T>(parsed[i]);
}

// The same for reals; entries the text does not reach are 0.
inline void ReadReals(TIniFile* file, const char* section, const char* key, const char* def, double* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = 0.0;
    const std::string text = file->ReadString(section, key, def);
    ParseDoubleList(text.c_str(), values, count);
}

// Whole numbers as decimals of their own type (signed or unsigned).
template <typename T>
void WriteInts(TIniFile* file, const char* section, const char* key, const T* values, int count)
{
    file->WriteString(section, key, CCalItemConventions::JoinList(values, count).c_str());
}

inline void WriteReals(TIniFile* file, const char* section, const char* key, const double* values, int count,
                       int decimals)
{
    file->WriteString(section, key, CCalItemConventions::JoinList(values, count, decimals).c_str());
}

}  // namespace c2kini
