#include "items/multirat/MultiRatIndex.h"

#include "items/multirat/MultiRatDpdEtTexts.h"

namespace multirat_index {

namespace {

const char* const kRatNames[6] = {"GSM", "TDSCDMA", "C2K", "WCDMA", "LTE", "LTE"};

}  // namespace

ERatTest Test(unsigned ratIndex)
{
    if (ratIndex > 5)
        return kUnknownIndex;
    return ratIndex >= 4 ? kServed : kOtherRat;
}

std::uint16_t RatMask(unsigned ratIndex)
{
    return ratIndex < 16 ? static_cast<std::uint16_t>(1u << ratIndex) : 0;
}

QString OtherRatMessage(const char* format, unsigned ratIndex)
{
    QString text = QString::fromLatin1(format);
    return text.replace(QLatin1String("%s"), QLatin1String(ratIndex < 6 ? kRatNames[ratIndex] : ""));
}

QString UnknownIndexMessage(unsigned ratIndex)
{
    return QLatin1String(multirat_dpd_et_texts::kNotSupportRatIdx) + QString::number(ratIndex);
}

bool Admit(unsigned ratIndex, const char* otherRatFormat, bool unknownText, QString* message)
{
    switch (Test(ratIndex)) {
    case kServed:
        return true;
    case kOtherRat:
        *message = OtherRatMessage(otherRatFormat, ratIndex);
        return false;
    case kUnknownIndex:
        if (unknownText)
            *message = UnknownIndexMessage(ratIndex);
        return false;
    }
    return false;
}

}  // namespace multirat_index
