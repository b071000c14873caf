#pragma once
// Value forms the V7 APT profile and RX path-loss items share: the number of 16-frequency blocks
// a frequency list fills, and the DC-DC level texts of the APT profile ("1.2V" for 12).
#include <cstdint>
#include <string>

#include "QuilCorePaItems.h"

class TIniFile;

namespace v7_values {

constexpr int kFrequencies = 64;
constexpr int kBlockPoints = 16;
// Blocks of one record at most, whichever of the two items it belongs to.
constexpr int kMaxRecordBlocks = QUIL_V7_APT_MAX_BLOCKS_PER_RECORD;

// Blocks that 64 frequencies fill: the list ends at its first zero from firstScanIndex on (that
// zero still counted; the APT profile scans from 0, the RX path loss from 1, index 0 always
// counting), 64 entries when none of indexes firstScanIndex .. 62 is zero; 1 to 4.
int BlockCountOfFrequencies(const std::uint32_t* frequencies, int firstScanIndex);

// A level in 0.1 V as its text: the level / 10 with one decimal and "V".
std::string DcDcLevelText(std::uint8_t level);
// A text back into *level: everything before the last character, as a decimal number, x 10,
// truncated to 8 bits. A text of one character or less leaves *level as it is (true); a text
// that holds no number there is refused (false, *level unchanged).
bool ParseDcDcLevelText(const std::string& text, std::uint8_t* level);

// A value in the file's units as the records' 1/32 units: x 32 in single precision, truncated
// toward zero; values beyond the 16-bit field saturate, not a number reads as 0.
std::int16_t ToQ5(float value);
// "0,0,...,0" of count values.
std::string ZeroList(int count);
// count values of a float-list key as 1/32 units; the work buffer is zeroed first, so a short
// list leaves zeros.
void ReadQ5List(TIniFile* file, const char* section, const std::string& key, const std::string& defaultText,
                std::int16_t* out, int count);
// The values / 32 with 5 decimals.
void WriteQ5List(TIniFile* file, const char* section, const std::string& key, const std::int16_t* values, int count);
// The same for a field whose bits the page takes as unsigned (the APT profile's PA gains, 0 to
// 2047.96875), so the file and the page read one word one way: written as the unsigned word / 32;
// read x 32 in single precision, truncated toward zero and kept in the 16 bits, so a negative
// value as older files wrote the word signed (-1024 to -0.03125) still gives its word. A value
// no word stands for either way (2048 and above, below -1024) is refused: false, with its
// entry's text in *outside and *out unchanged.
bool ReadUnsignedQ5List(TIniFile* file, const char* section, const std::string& key, const std::string& defaultText,
                        std::int16_t* out, int count, std::string* outside);
// The values ReadUnsignedQ5List takes, for a refusal's reason.
constexpr const char* kUnsignedQ5Range = "0 to 2047.96875 (-1024 to -0.03125 in older files)";
void WriteUnsignedQ5List(TIniFile* file, const char* section, const std::string& key, const std::int16_t* values,
                         int count);

}  // namespace v7_values
