#include "items/tdscdma/CTdscdmaLists.h"

#include <limits>
#include <vector>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"

std::int16_t CTdscdmaLists::DbToFixed16(double db, int scale)
{
    return static_cast<std::int16_t>(CCalItemConventions::DbToFixed(db, scale, false, std::numeric_limits<std::int16_t>::min(),
                                                                     std::numeric_limits<std::int16_t>::max()));
}

void CTdscdmaLists::ReadShorts(TIniFile* file, const char* section, const std::string& key, const char* defaultText,
                               std::int16_t* out, int count)
{
    std::vector<std::int16_t> values(static_cast<std::size_t>(count), 0);
    ParseShortList(file->ReadString(section, key.c_str(), defaultText).c_str(), values.data(), count);
    for (int i = 0; i < count; ++i)
        out[i] = values[static_cast<std::size_t>(i)];
}

void CTdscdmaLists::ReadUShorts(TIniFile* file, const char* section, const std::string& key, const char* defaultText,
                                std::uint16_t* out, int count)
{
    std::vector<std::int16_t> values(static_cast<std::size_t>(count), 0);
    ReadShorts(file, section, key, defaultText, values.data(), count);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::uint16_t>(values[static_cast<std::size_t>(i)]);
}

void CTdscdmaLists::ReadFixed(TIniFile* file, const char* section, const std::string& key, const char* defaultText,
                              int scale, std::int16_t* out, int count)
{
    std::vector<double> values(static_cast<std::size_t>(count), 0.0);
    ParseDoubleList(file->ReadString(section, key.c_str(), defaultText).c_str(), values.data(), count);
    for (int i = 0; i < count; ++i)
        out[i] = DbToFixed16(values[static_cast<std::size_t>(i)], scale);
}

void CTdscdmaLists::WriteShorts(TIniFile* file, const char* section, const std::string& key,
                                const std::int16_t* values, int count)
{
    file->WriteString(section, key.c_str(), CCalItemConventions::JoinList(values, count).c_str());
}

void CTdscdmaLists::WriteUShorts(TIniFile* file, const char* section, const std::string& key,
                                 const std::uint16_t* values, int count)
{
    file->WriteString(section, key.c_str(), CCalItemConventions::JoinList(values, count).c_str());
}

void CTdscdmaLists::WriteFixed(TIniFile* file, const char* section, const std::string& key, int scale, int decimals,
                               const std::int16_t* values, int count)
{
    std::vector<double> real(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        real[static_cast<std::size_t>(i)] = values[i] / static_cast<double>(scale);
    file->WriteString(section, key.c_str(), CCalItemConventions::JoinList(real.data(), count, decimals).c_str());
}
