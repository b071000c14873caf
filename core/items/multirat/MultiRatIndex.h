#pragma once
// The multi-RAT index the older DPD and ET items are built with (0 GSM, 1 TDSCDMA, 2 C2K,
// 3 WCDMA, 4 and 5 LTE) and what they say of an index they do not serve.
#include <cstdint>

#include <QString>

namespace multirat_index {

enum ERatTest { kServed, kOtherRat, kUnknownIndex };

// 4 and 5 are served, 0 to 3 are other RATs, anything above 5 is no index at all.
ERatTest Test(unsigned ratIndex);
// The request's RAT mask: 1 << index (32 for index 5).
std::uint16_t RatMask(unsigned ratIndex);
// The RAT's text filled into format (one %s): "GSM", "TDSCDMA", "C2K", "WCDMA", "LTE".
QString OtherRatMessage(const char* format, unsigned ratIndex);
// "Not support RAT idx" followed by the index.
QString UnknownIndexMessage(unsigned ratIndex);
// The RAT test of the items' operations: true for the LTE indexes; otherwise false, with the
// other RAT's text (otherRatFormat) or, where unknownText, the unknown index's text in *message.
bool Admit(unsigned ratIndex, const char* otherRatFormat, bool unknownText, QString* message);

}  // namespace multirat_index
