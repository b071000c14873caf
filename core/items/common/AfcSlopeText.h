#pragma once
// An AFC record keeps an inverse slope word w that stands for the slope 4096 / w; a file carries
// the slope. Each item reads a file's slope back to a word by its own rounding (single or double
// precision, its own saturation), so the text an Export writes of a word is the one the item's
// own reading gives the word back from, on any handset: the text the item has always written
// where it does (every older file keeps its meaning), else the slope with as many more decimals
// as it takes. The word 0 (no slope: any slope above 8192) is written as a slope far above that,
// as 4096.0000 would be the word 1.
//
// Single precision tells the words apart only up to some 2^24: beyond it neighbouring words
// share every single precision slope, so no text the item's own rounding reads gives back, say,
// 2147483646. Such a word (and only such a word) is written as its slope in double precision,
// with the digits that tell it from its neighbours, and a file's slope that is that very number
// is read as that word: a back-up of any handset is whole, and no text an older file or a person
// could give the item's own rounding for changes its meaning.
#include <climits>
#include <cstdint>
#include <string>

#include "items/common/CFileOverHeld.h"

class QString;
class TIniFile;

namespace afc_slope_text {

// The text the word 0 is written as: the largest slope a 32-bit box takes.
inline constexpr const char* kNoSlope = "2147483647.0000";

// An item's slope texts: the word it stores of a file's slope, and the text its Export wrote of
// a word before every word had a text of its own.
// The words its record holds lie within lowestWord and highestWord.
struct SRule {
    std::int64_t (*wordOf)(double slope);
    std::string (*olderText)(std::int64_t word);
    std::int64_t lowestWord = INT32_MIN;
    std::int64_t highestWord = INT32_MAX;
};

// The word the item stores of a file's slope (as the file's reader parsed it): the item's own
// rounding of it, or the word whose double precision text is that very number, where its own
// rounding gives no text that word.
std::int64_t WordOfSlope(double slope, const SRule& rule);
// The same of a file's slope text (parsed as the file's reader parses it).
std::int64_t WordOfText(const std::string& text, const SRule& rule);

// The text an Export writes of `word`: the older text where it gives the word back, else the
// first text of 4096 / word, in single precision or one of its nearest neighbours, with as many
// decimals as give the word back, else 4096 / word in double precision with the decimals that
// tell it from its neighbours. Empty only for a word the record cannot hold.
std::string Text(std::int64_t word, const SRule& rule);

// An Export of a word its record cannot hold (Text is empty) writes nothing: the code it ends
// with, and in `message` the reason, naming the section, the key and the word.
int RefuseWord(QString* message, const char* section, const char* key, std::int64_t word);

// After the item read the key into `value`: where it holds `held` (null when it holds nothing),
// a file's text that is today's text of the held word keeps it (CFileOverHeld), and so does the
// older text of the held word, unless that text is today's text of the word it reads as: that
// word's file reads back as that word on this handset too.
template <typename T>
void KeepHeld(TIniFile* file, const char* section, const char* key, const T* held, const SRule& rule, T* value)
{
    if (held == nullptr)
        return;
    const std::string today = Text(*held, rule);
    if (!today.empty())
        CFileOverHeld::KeepHeld(file, section, key, held, today, value);
    const std::string older = rule.olderText(*held);
    if (older != today && Text(WordOfText(older, rule), rule) != older)
        CFileOverHeld::KeepHeld(file, section, key, held, older, value);
}

}  // namespace afc_slope_text
