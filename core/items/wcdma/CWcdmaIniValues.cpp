#include "items/wcdma/CWcdmaIniValues.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"

namespace {

// Far beyond any field; keeps the conversion defined for absurd texts before the wrap.
constexpr long long kLimit = 1LL << 40;

long long ScaledDb(double db, int scale)
{
    return CCalItemConventions::DbToFixed(db, scale, false, -kLimit, kLimit);
}

template <typename T>
int ReadDbList(TIniFile* file, const char* section, const char* key, const char* def, int scale, T* values, int count)
{
    count = std::min(count, CWcdmaIniValues::kMaxValues);
    double parsed[CWcdmaIniValues::kMaxValues] = {};
    const std::string text = file->ReadString(section, key, def);
    const int listed = ParseDoubleList(text.c_str(), parsed, count);
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<T>(ScaledDb(parsed[i], scale));  // the low bits, as the record keeps them
    return listed;
}

template <typename T>
void WriteDbList(TIniFile* file, const char* section, const char* key, const T* values, int count, int scale)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += CCalItemConventions::FixedToText(values[i], scale);
    }
    file->WriteString(section, key, text.c_str());
}

}  // namespace

void CWcdmaIniValues::ReadUarfcns(TIniFile* file, const char* section, const char* key, const char* def,
                                  std::uint16_t* values, int count)
{
    count = std::min(count, kMaxValues);
    std::int32_t parsed[kMaxValues] = {};
    const std::string text = file->ReadString(section, key, def);
    ParseIntList(text.c_str(), parsed, count);
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<std::uint16_t>(parsed[i]);
}

void CWcdmaIniValues::WriteUarfcns(TIniFile* file, const char* section, const char* key, const std::uint16_t* values,
                                   int count)
{
    file->WriteString(section, key, CCalItemConventions::JoinList(values, count).c_str());
}

int CWcdmaIniValues::ReadDb(TIniFile* file, const char* section, const char* key, const char* def, int scale,
                            std::int8_t* values, int count)
{
    return ReadDbList(file, section, key, def, scale, values, count);
}

int CWcdmaIniValues::ReadDb(TIniFile* file, const char* section, const char* key, const char* def, int scale,
                            std::int16_t* values, int count)
{
    return ReadDbList(file, section, key, def, scale, values, count);
}

void CWcdmaIniValues::WriteDb(TIniFile* file, const char* section, const char* key, const std::int8_t* values,
                              int count, int scale)
{
    WriteDbList(file, section, key, values, count, scale);
}

void CWcdmaIniValues::WriteDb(TIniFile* file, const char* section, const char* key, const std::int16_t* values,
                              int count, int scale)
{
    WriteDbList(file, section, key, values, count, scale);
}

std::int16_t CWcdmaIniValues::DbToWord(double db, int scale)
{
    return static_cast<std::int16_t>(ScaledDb(db, scale));
}
