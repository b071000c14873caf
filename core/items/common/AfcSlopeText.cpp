#include "items/common/AfcSlopeText.h"

#include <cmath>

#include <QString>

#include "common/QuilErrorCode.h"
#include "common/ValueListCore.h"

namespace afc_slope_text {

namespace {

bool GivesWord(const std::string& text, const SRule& rule, std::int64_t word)
{
    return !text.empty() && rule.wordOf(QuilValueList::CAtof(text.c_str())) == word;
}

// The text of `word` the item's own rounding reads back as it; empty where none does.
std::string SingleText(std::int64_t word, const SRule& rule)
{
    if (word == 0 && GivesWord(kNoSlope, rule, word))
        return kNoSlope;
    const std::string older = rule.olderText(word);
    if (GivesWord(older, rule, word))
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
            if (GivesWord(text, rule, word))
                return text;
        }
    }
    return std::string();
}

// The word 4096 / slope rounds to in double precision, half away from zero; 0 where that is no
// word of the record (or 0 itself, which has a text of its own).
std::int64_t DoubleWord(double slope, const SRule& rule)
{
    if (!std::isfinite(slope) || slope == 0.0)
        return 0;
    const double word = std::round(4096.0 / slope);
    if (!(word >= double(rule.lowestWord) && word <= double(rule.highestWord)))
        return 0;
    return std::int64_t(word);
}

// The texts of 4096 / word in double precision, fewest decimals first, that round back to the
// word; `accept` picks one and ends the walk.
template <typename Accept>
std::string DoubleCandidates(std::int64_t word, const SRule& rule, Accept accept)
{
    const double slope = 4096.0 / static_cast<double>(word);
    for (int decimals = 4; decimals <= 40; ++decimals) {
        const std::string text = QString::number(slope, 'f', decimals).toStdString();
        const double value = QuilValueList::CAtof(text.c_str());
        if (DoubleWord(value, rule) == word && accept(text, value))
            return text;
    }
    return std::string();
}

// The double precision text of a word no single precision text gives back: the first that is
// not the text of the word the item's own rounding makes of it.
std::string DoubleText(std::int64_t word, const SRule& rule)
{
    if (word == 0 || word < rule.lowestWord || word > rule.highestWord)
        return std::string();
    return DoubleCandidates(word, rule, [&](const std::string&, double value) {
        const std::string own = SingleText(rule.wordOf(value), rule);
        return own.empty() || QuilValueList::CAtof(own.c_str()) != value;
    });
}

}  // namespace

std::int64_t WordOfSlope(double slope, const SRule& rule)
{
    const std::int64_t own = rule.wordOf(slope);
    const std::int64_t exact = DoubleWord(slope, rule);
    if (exact == 0 || exact == own)
        return own;
    // Most slopes are no double precision text of a word at all: those cost a few formats.
    const std::string candidate =
        DoubleCandidates(exact, rule, [slope](const std::string&, double value) { return value == slope; });
    if (candidate.empty() || !SingleText(exact, rule).empty() || DoubleText(exact, rule) != candidate)
        return own;
    return exact;
}

std::int64_t WordOfText(const std::string& text, const SRule& rule)
{
    return WordOfSlope(QuilValueList::CAtof(text.c_str()), rule);
}

std::string Text(std::int64_t word, const SRule& rule)
{
    if (word < rule.lowestWord || word > rule.highestWord)
        return std::string();
    const std::string single = SingleText(word, rule);
    return single.empty() ? DoubleText(word, rule) : single;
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
