#include "items/multirat/DcDcLevelCode.h"

#include <QLocale>

namespace dcdc_level {

namespace {

// "0.1V" .. "5.2V"; built once, in the C locale whatever the user's.
const QString& LevelText(int position)
{
    static const QString* const kTexts = [] {
        static QString texts[kLevelCount];
        for (int i = 0; i < kLevelCount; ++i)
            texts[i] = QStringLiteral("%1.%2V").arg((i + 1) / 10).arg((i + 1) % 10);
        return texts;
    }();
    return kTexts[position];
}

float LevelValue(int position)
{
    const QString& text = LevelText(position);
    return QLocale::c().toFloat(text.left(text.size() - 1));
}

int PositionOfText(const QString& text)
{
    for (int i = 0; i < kLevelCount; ++i) {
        if (text == LevelText(i))
            return i;
    }
    const int v = text.indexOf(QLatin1Char('V'));
    if (v < 0)
        return 0;
    // The number before the "V"; a text that holds none reads as 0 and takes the lowest level.
    const float value = QLocale::c().toFloat(text.left(v).trimmed());
    for (int i = 0; i < kLevelCount; ++i) {
        if (!(LevelValue(i) < value))
            return i;
    }
    return kLevelCount - 1;
}

}  // namespace

std::uint8_t CodeOfText(const QString& text)
{
    return static_cast<std::uint8_t>(PositionOfText(text) + 1);
}

QString TextOfCode(std::uint8_t code)
{
    return code >= 1 && code <= kLevelCount ? LevelText(code - 1) : LevelText(0);
}

}  // namespace dcdc_level
