#include "items/multirat/PaIniLists.h"

#include <cmath>
#include <limits>
#include <vector>

#include <QString>
#include <QStringList>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/DcDcLevelCode.h"

namespace pa_ini_lists {

template <typename T>
T Wrapped(double value, int scale)
{
    const double product = std::trunc(value * scale);
    if (!std::isfinite(product) || std::fabs(product) > 9.0e18)
        return product < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return static_cast<T>(static_cast<std::uint64_t>(static_cast<std::int64_t>(product)));
}

template <typename T>
void Read(TIniFile* file, const char* section, const char* key, T* out, int count, int scale, const char* defaultText)
{
    const std::string zeros = lte_values::ZeroList(count);
    const std::string text = file->ReadString(section, key, defaultText != nullptr ? defaultText : zeros.c_str());
    std::vector<double> values(static_cast<std::size_t>(count), 0.0);
    ParseDoubleList(text.c_str(), values.data(), count);
    for (int i = 0; i < count; ++i)
        out[i] = Wrapped<T>(values[static_cast<std::size_t>(i)], scale);
}

template <typename T>
std::string Join(const T* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(static_cast<long long>(values[i]));
    }
    return text;
}

template <typename T>
std::string JoinScaled(const T* values, int count, int scale, int decimals)
{
    std::vector<double> real(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        real[static_cast<std::size_t>(i)] = static_cast<double>(values[i]) / scale;
    return CCalItemConventions::JoinList(real.data(), count, decimals);
}

template <typename T>
T ReadInteger(TIniFile* file, const char* section, const char* key)
{
    return Wrapped<T>(file->ReadInteger(section, key, 0));
}

void ReadPaModes(TIniFile* file, const char* section, const char* key, std::uint8_t* out, int count)
{
    std::vector<std::string> modes(static_cast<std::size_t>(count));
    const std::string text = file->ReadString(section, key, "H,H,H,H,H,H,H,H");
    ParseStringList(text.c_str(), modes.data(), count);
    for (int i = 0; i < count; ++i) {
        const std::string& mode = modes[static_cast<std::size_t>(i)];
        const char c = mode.empty() ? 'H' : mode[0];
        out[i] = c == 'H' ? 0 : (c == 'L' ? 2 : 1);
    }
}

std::string PaModesText(const std::uint8_t* modes, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += modes[i] == 1 ? 'M' : (modes[i] == 2 ? 'L' : 'H');
    }
    return text;
}

void ReadDcDcLevels(TIniFile* file, const char* section, const char* key, std::uint8_t* out, int count,
                    const char* defaultText)
{
    std::vector<std::string> levels(static_cast<std::size_t>(count));
    const std::string text = file->ReadString(section, key, defaultText);
    ParseStringList(text.c_str(), levels.data(), count);
    for (int i = 0; i < count; ++i)
        out[i] = dcdc_level::CodeOfText(QString::fromStdString(levels[static_cast<std::size_t>(i)]));
}

std::string DcDcLevelsText(const std::uint8_t* codes, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << dcdc_level::TextOfCode(codes[i]);
    return texts.join(QLatin1Char(',')).toStdString();
}

#define PA_INI_LISTS_TYPE(T)                                                                              \
    template T Wrapped<T>(double, int);                                                                   \
    template void Read<T>(TIniFile*, const char*, const char*, T*, int, int, const char*);                 \
    template std::string Join<T>(const T*, int);                                                          \
    template std::string JoinScaled<T>(const T*, int, int, int);                                          \
    template T ReadInteger<T>(TIniFile*, const char*, const char*);
PA_INI_LISTS_TYPE(std::int8_t)
PA_INI_LISTS_TYPE(std::uint8_t)
PA_INI_LISTS_TYPE(std::int16_t)
PA_INI_LISTS_TYPE(std::uint16_t)
PA_INI_LISTS_TYPE(std::int32_t)
PA_INI_LISTS_TYPE(std::uint32_t)
template std::string Join<long long>(const long long*, int);
#undef PA_INI_LISTS_TYPE

}  // namespace pa_ini_lists
