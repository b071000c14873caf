#pragma once
// The INI lists of the TD-SCDMA path-loss and TPC items: fixed-length lists joined by "," (no
// separator after the last value), read with at most the list's length taken. Entries a shorter
// list does not reach are 0. Fixed-point lists keep a dB value times the scale (8 for RX losses,
// 32 for powers), truncated toward zero and saturated to the 16-bit field, and are written as
// the field divided by the scale.
#include <cstdint>
#include <string>

class TIniFile;

class CTdscdmaLists {
public:
    static void ReadShorts(TIniFile* file, const char* section, const std::string& key, const char* defaultText,
                           std::int16_t* out, int count);
    static void ReadUShorts(TIniFile* file, const char* section, const std::string& key, const char* defaultText,
                            std::uint16_t* out, int count);
    static void ReadFixed(TIniFile* file, const char* section, const std::string& key, const char* defaultText,
                          int scale, std::int16_t* out, int count);
    static void WriteShorts(TIniFile* file, const char* section, const std::string& key, const std::int16_t* values,
                            int count);
    static void WriteUShorts(TIniFile* file, const char* section, const std::string& key,
                             const std::uint16_t* values, int count);
    static void WriteFixed(TIniFile* file, const char* section, const std::string& key, int scale, int decimals,
                           const std::int16_t* values, int count);
    // One dB value times scale, truncated toward zero and saturated to 16 bits.
    static std::int16_t DbToFixed16(double db, int scale);
};
