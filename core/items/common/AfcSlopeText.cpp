#include "items/common/AfcSlopeText.h"

#include <cmath>

#include <QString>

#include "common/QuilErrorCode.h"
#include "common/ValueListCore.h"

namespace afc_slope_text {

std::int64_t WordOfText(const std::string& text, const SRule& rule)
{
    return rule.wordOf(QuilValueList::CAtof(text.c_str()));
}

std::string Text(std::int64_t word, const SRule& rule)
{
    const auto givesWord = [&](const std::string& text) { return !text.empty() && WordOfText(text, rule) == word; };
    if (word == 0 && givesWord(kNoSlope))
        return kNoSlope;
    const std::string older = rule.olderText(word);
    if (givesWord(older))
        return older;
    // Four decimals as every older file has them, then more; a word the item's single precision
    // rounding does not give back from its own slope may come back from a neighbouring one.
    const float slope = static_cast<float>(4096.0 / static_cast<double>(word == 0 ? 1 : word));
    float below = slope;
    float above = slope;
    constexpr int kNeighbours = 4;
    for (int n = 0; n <= 2 * kNeighbours; ++n) {
        float tried = slope;
        if (n > 0)
            tried = n % 2 == 1 ? (above = std::nextafter(above, INFINITY)) : (below = std::nextafter(below, -INFINITY));
        for (int decimals = 4; decimals <= 20; ++decimals) {
            const std::string text = QString::number(static_cast<double>(tried), 'f', decimals).toStdString();
            if (givesWord(text))
                return text;
        }
    }
    return std::string();
}

int RefuseWord(QString* message, const char* section, const char* key, std::int64_t word)
{
    *message = QStringLiteral(
                   "[%1] %2: the slope word %3 has no text that reads back as that word, so no file is "
                   "written. Type another slope.")
                   .arg(QLatin1String(section), QLatin1String(key))
                   .arg(word);
    return EQuilAppStatusCode_File_OperationProblem;
}

}  // namespace afc_slope_text
