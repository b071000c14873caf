#include "framework/model/InverseSlope.h"

#include <cmath>

#include <QJsonValue>

#include "framework/model/JsonModelPath.h"

namespace inverse_slope {

std::int64_t WordWithinLimits(std::int64_t word, double typed, double minimum, double maximum,
                              std::int64_t lowestWord, std::int64_t highestWord)
{
    if (word == 0 && std::isfinite(typed) && typed != 0.0)
        word = typed > 0.0 ? 1 : -1;
    if (word == 0 || word < lowestWord || word > highestWord)
        return word;
    // On either side of 0 the slope falls as the word grows: a slope above the limits takes the
    // next word up, one below them the next word down. A typed slope within the limits rounds to
    // a word at most a step or two from one within them; a word farther off (a typed slope past
    // the limits) is left as the record's rounding made it.
    constexpr int kSteps = 8;
    std::int64_t tried = word;
    for (int step = 0; step <= kSteps; ++step) {
        const double slope = 4096.0 / double(tried);
        if (!(slope > maximum) && !(slope < minimum))
            return tried;
        const std::int64_t next = slope > maximum ? tried + 1 : tried - 1;
        if (next == 0 || next < lowestWord || next > highestWord)
            break;
        tried = next;
    }
    return word;
}

bool MemberLimits(const QJsonObject& page, const QString& memberProperty, double* minimum, double* maximum)
{
    const QJsonObject limits = GetJsonValueByPathConst(page, memberProperty + QStringLiteral(".trait.value")).toObject();
    const QJsonValue low = limits.value(QStringLiteral("min"));
    const QJsonValue high = limits.value(QStringLiteral("max"));
    if (!low.isDouble() || !high.isDouble())
        return false;
    *minimum = low.toDouble();
    *maximum = high.toDouble();
    return true;
}

}  // namespace inverse_slope
