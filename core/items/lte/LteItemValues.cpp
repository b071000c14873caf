#include "items/lte/LteItemValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"
#include "items/lte/LteItemTexts.h"

namespace lte_values {

namespace {

constexpr int kQ5Scale = 32;

std::int16_t SaturateToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (value <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

}  // namespace

QString OverMaxRouteMessage(const char* head, int index, int limit)
{
    return QString::fromLatin1(head) + QString::number(index) + QLatin1String(lte_texts::kOverMaxRouteTail) +
           QString::number(limit) + QLatin1String(")");
}

std::string ZeroList(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i == 0 ? "0" : ",0";
    return text;
}

void ReadQ5ListRounded(TIniFile* file, const char* section, const char* key, std::int16_t* out, int count,
                       const std::string& defaultText)
{
    std::vector<float> db(static_cast<std::size_t>(count), 0.0f);
    const std::string text = file->ReadString(section, key, defaultText.c_str());
    ParseFloatList(text.c_str(), db.data(), count);
    for (int i = 0; i < count; ++i) {
        const float scaled = db[static_cast<std::size_t>(i)] * static_cast<float>(kQ5Scale);
        // std::round rounds halves away from zero, as the targets' converters do.
        out[i] = SaturateToInt16(std::isnan(scaled) ? 0.0 : std::round(static_cast<double>(scaled)));
    }
}

std::string Q5ListText(const std::int16_t* values, int count)
{
    std::vector<double> db(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        db[static_cast<std::size_t>(i)] = static_cast<double>(values[i]) / kQ5Scale;
    return CCalItemConventions::JoinList(db.data(), count, CCalItemConventions::DecimalsForScale(kQ5Scale));
}

void ReadUShortList(TIniFile* file, const char* section, const char* key, std::uint16_t* out, int count,
                    const std::string& defaultText)
{
    std::vector<std::int16_t> words(static_cast<std::size_t>(count), 0);
    const std::string text = file->ReadString(section, key, defaultText.c_str());
    ParseShortList(text.c_str(), words.data(), count);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::uint16_t>(words[static_cast<std::size_t>(i)]);
}

std::string UShortListText(const std::uint16_t* values, int count)
{
    return CCalItemConventions::JoinList(values, count);
}

std::int16_t DbToQ5Truncated(double db)
{
    return SaturateToInt16(std::trunc(db * kQ5Scale));
}

float SaturateToFloat(double value)
{
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::max();
    if (value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

std::string UQ5TextG(std::uint16_t word)
{
    const double db = static_cast<double>(word) / kQ5Scale;
    char text[64];
    for (int precision = 6; precision <= 10; ++precision) {
        const auto end = std::to_chars(text, text + sizeof text, db, std::chars_format::general, precision);
        const std::string candidate(text, end.ptr);
        double back = 0.0;
        std::from_chars(candidate.data(), candidate.data() + candidate.size(), back);
        if (DbToQ5TruncatedWrapping(back) == static_cast<std::int16_t>(word) || precision == 10)
            return candidate;
    }
    return std::string();
}

std::int16_t DbToQ5TruncatedWrapping(double db)
{
    const double word = std::trunc(db * kQ5Scale);
    if (word >= 0.0 && word <= std::numeric_limits<std::uint16_t>::max())
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(word));
    return SaturateToInt16(word);
}

}  // namespace lte_values
