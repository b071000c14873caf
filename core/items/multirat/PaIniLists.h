#pragma once
// The list forms of the power-amplifier items' calibration files: numbers read into a zero-filled
// work list (so a short list leaves zeros), each truncated toward zero and wrapped through 64 bits
// into its field (a value written as an unsigned decimal comes back as the signed one it was, and
// no out-of-range float-to-integer conversion happens); values in 1/scale units written with a
// fixed count of decimals; the PA mode characters and DC-DC level texts of the DPD records.
#include <cstdint>
#include <string>

class TIniFile;

namespace pa_ini_lists {

// A number x scale truncated toward zero into T: wrapped through 64 bits, anything beyond
// +-9e18 (or not a number) saturated.
template <typename T>
T Wrapped(double value, int scale = 1);

// At most count numbers of the key (defaultText when absent), the rest 0, each Wrapped.
template <typename T>
void Read(TIniFile* file, const char* section, const char* key, T* out, int count, int scale = 1,
          const char* defaultText = nullptr);
// The values joined by ",", as signed or unsigned decimals of their type.
template <typename T>
std::string Join(const T* values, int count);
// The values / scale with the given decimals, joined by ",".
template <typename T>
std::string JoinScaled(const T* values, int count, int scale, int decimals);

// "H", "M", "L" <-> 0, 1, 2 ('H' 0, 'L' 2, anything else 1; writing anything above 2 as "H").
void ReadPaModes(TIniFile* file, const char* section, const char* key, std::uint8_t* out, int count);
std::string PaModesText(const std::uint8_t* modes, int count);
// DC-DC level texts ("0.9V") <-> level codes.
void ReadDcDcLevels(TIniFile* file, const char* section, const char* key, std::uint8_t* out, int count,
                    const char* defaultText);
std::string DcDcLevelsText(const std::uint8_t* codes, int count);

// A single integer (TIniFile::ReadInteger) kept in T's width.
template <typename T>
T ReadInteger(TIniFile* file, const char* section, const char* key);

}  // namespace pa_ini_lists
