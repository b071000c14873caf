#pragma once
// The value lists of the WCDMA calibration-data files: channel lists (integers kept in 16 bits,
// written unsigned) and fixed-point dB lists (dB x scale truncated toward zero, the low bits
// kept in the record's width, written as value / scale with the scale's decimals).
#include <cstdint>

class TIniFile;

class CWcdmaIniValues {
public:
    static constexpr int kMaxValues = 32;

    // Entries the text does not reach are set to 0, so a short list never keeps stale values.
    static void ReadUarfcns(TIniFile* file, const char* section, const char* key, const char* def,
                            std::uint16_t* values, int count);
    static void WriteUarfcns(TIniFile* file, const char* section, const char* key, const std::uint16_t* values,
                             int count);

    // Answer how many values the text lists (at most count).
    static int ReadDb(TIniFile* file, const char* section, const char* key, const char* def, int scale,
                      std::int8_t* values, int count);
    static int ReadDb(TIniFile* file, const char* section, const char* key, const char* def, int scale,
                      std::int16_t* values, int count);
    static void WriteDb(TIniFile* file, const char* section, const char* key, const std::int8_t* values, int count,
                        int scale);
    static void WriteDb(TIniFile* file, const char* section, const char* key, const std::int16_t* values, int count,
                        int scale);

    // One value: dB x scale truncated toward zero, wrapped into the low 16 bits.
    static std::int16_t DbToWord(double db, int scale);
};
