#pragma once
// The AFC slopes are kept as a whole word w that stands for the slope 4096 / w. The word a typed
// slope becomes by its record's own rounding can stand for a slope just past the box's limits
// (31 becomes 132, which is 31.0303 on a box that ends at 31), and a Read would then bring back a
// value the box cannot hold. The word kept is the nearest one whose slope lies within the limits.
#include <cstdint>

#include <QJsonObject>
#include <QString>

namespace inverse_slope {

// `word` (the record's rounding of a typed slope) moved, one word at a time, until 4096 / word
// lies within `minimum` and `maximum`, never past `lowestWord` or `highestWord` and never onto 0
// (the record's "no slope"); a word of 0 for a typed slope other than 0 becomes the word of the
// same sign nearest it. Where no word a few steps off fits, the word as it came.
std::int64_t WordWithinLimits(std::int64_t word, double typed, double minimum, double maximum,
                              std::int64_t lowestWord, std::int64_t highestWord);

// The limits ("min" and "max" of the trait's value) of the page member at `memberProperty`
// ("cmdIf.response.group1.memberProperty.slope"); false where the page holds none.
bool MemberLimits(const QJsonObject& page, const QString& memberProperty, double* minimum, double* maximum);

}  // namespace inverse_slope
