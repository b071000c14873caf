#pragma once
// The INI value forms the C2K items share: decimal and real lists joined by "," without blanks,
// read into a pre-filled record so entries a shorter list does not reach keep the default's
// value, and section names that carry the band class.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <QByteArray>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/c2k/CC2kFileValueCheck.h"
#include "items/common/CCalItemConventions.h"
#include "items/common/CFileOverHeld.h"

namespace c2kini {

// "C2K BC<band>" followed by the rest of the name.
inline QByteArray Section(int bandClass, const char* rest)
{
    return QByteArray("C2K BC") + QByteArray::number(bandClass) + ' ' + rest;
}

// A list of whole numbers into count entries of T: every entry starts at fill, then the key's
// text (or def when the key is missing) fills the first ones. Each number is parsed in 64 bits
// and wrapped to T's width, so a value written unsigned reads back into a signed field.
// The values a field of T's width takes from a file: its signed and its unsigned form.
template <typename T>
constexpr std::int64_t LowestOf()
{
    return std::numeric_limits<std::make_signed_t<T>>::min();
}
template <typename T>
constexpr std::int64_t HighestOf()
{
    return std::int64_t(std::numeric_limits<std::make_unsigned_t<T>>::max());
}

template <typename T>
void ReadInts(TIniFile* file, const char* section, const char* key, const char* def, T* values, int count, T fill)
{
    for (int i = 0; i < count; ++i)
        values[i] = fill;
    CC2kFileValueCheck::CheckWholeNumbers(file, section, key, count, LowestOf<T>(), HighestOf<T>());
    const std::string text = file->ReadString(section, key, def);
    std::int32_t parsed[32] = {};
    const int n = ParseIntList(text.c_str(), parsed, count < 32 ? count : 32);
    for (int i = 0; i < n; ++i)
        values[i] = static_cast<T>(parsed[i]);
}

// The same for reals; entries the text does not reach are 0.
// lowest and highest bound what a strict read (CC2kFileValueCheck) takes: a field kept in fixed
// point holds less than a double.
inline void ReadReals(TIniFile* file, const char* section, const char* key, const char* def, double* values, int count,
                      double lowest = std::numeric_limits<double>::lowest(),
                      double highest = std::numeric_limits<double>::max())
{
    for (int i = 0; i < count; ++i)
        values[i] = 0.0;
    CC2kFileValueCheck::CheckReals(file, section, key, count, lowest, highest);
    const std::string text = file->ReadString(section, key, def);
    ParseDoubleList(text.c_str(), values, count);
}

// One whole number as TIniFile::ReadInteger reads it, kept in T.
template <typename T>
T ReadInt(TIniFile* file, const char* section, const char* key, int def)
{
    CC2kFileValueCheck::CheckWholeNumbers(file, section, key, 1, LowestOf<T>(), HighestOf<T>());
    return static_cast<T>(file->ReadInteger(section, key, def));
}

// One real as TIniFile::ReadDouble reads it.
inline double ReadReal(TIniFile* file, const char* section, const char* key, double def,
                       double lowest = std::numeric_limits<double>::lowest(),
                       double highest = std::numeric_limits<double>::max())
{
    CC2kFileValueCheck::CheckReals(file, section, key, 1, lowest, highest);
    return file->ReadDouble(section, key, def);
}

// Single letters joined by ",", as ParseCharList reads them.
inline void ReadLetters(TIniFile* file, const char* section, const char* key, const char* def, char* values, int count)
{
    CC2kFileValueCheck::CheckLetters(file, section, key, count);
    ParseCharList(file->ReadString(section, key, def).c_str(), values, count);
}

// Whole numbers as decimals of their own type (signed or unsigned).
template <typename T>
void WriteInts(TIniFile* file, const char* section, const char* key, const T* values, int count)
{
    file->WriteString(section, key, CCalItemConventions::JoinList(values, count).c_str());
}

// The text WriteReals writes: each real with `decimals`, joined by ",".
inline std::string RealsText(const double* values, int count, int decimals)
{
    return CCalItemConventions::JoinList(values, count, decimals);
}

inline void WriteReals(TIniFile* file, const char* section, const char* key, const double* values, int count,
                       int decimals)
{
    file->WriteString(section, key, RealsText(values, count, decimals).c_str());
}

// ReadReals laid over what the item holds (CFileOverHeld): `held` (null when the item holds
// nothing there; it may be `values` itself) are the entries the item holds, which WriteReals
// writes with `decimals`. An entry whose text in the file is that text of its held entry stays
// the held one.
inline void ReadRealsOverHeld(TIniFile* file, const char* section, const char* key, const char* def, double* values,
                              int count, const double* held, int decimals,
                              double lowest = std::numeric_limits<double>::lowest(),
                              double highest = std::numeric_limits<double>::max())
{
    if (held == nullptr || count <= 0)
        return ReadReals(file, section, key, def, values, count, lowest, highest);
    // The held entries outlive the read, which may fill the same array.
    double small[32];
    std::vector<double> large;
    double* kept = small;
    if (count > 32) {
        large.resize(std::size_t(count));
        kept = large.data();
    }
    std::copy(held, held + count, kept);
    ReadReals(file, section, key, def, values, count, lowest, highest);
    CFileOverHeld::KeepHeldReals(file, section, key, kept, decimals, values, count);
}

// ReadReal laid over the real the item holds (null when it holds none), which WriteReals writes
// with `decimals`.
inline double ReadRealOverHeld(TIniFile* file, const char* section, const char* key, double def, const double* held,
                               int decimals, double lowest = std::numeric_limits<double>::lowest(),
                               double highest = std::numeric_limits<double>::max())
{
    double value = ReadReal(file, section, key, def, lowest, highest);
    CFileOverHeld::KeepHeldReals(file, section, key, held, decimals, &value, 1);
    return value;
}

}  // namespace c2kini
