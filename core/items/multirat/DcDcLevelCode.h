#pragma once
// The DC-DC level codes of the DPD records and their texts in calibration files: code 1 is
// "0.1V", code 52 "5.2V", in steps of 0.1 V.
#include <cstdint>

#include <QString>

namespace dcdc_level {

constexpr int kLevelCount = 52;

// A table text gives its own code; a text without "V" the code of "0.1V"; any other text the
// code of the first level not below its number ("1.25V" -> "1.3V"), "5.2V" above the table.
std::uint8_t CodeOfText(const QString& text);
// The text of a code; a code outside the table (0 among them) reads as "0.1V".
QString TextOfCode(std::uint8_t code);

}  // namespace dcdc_level
