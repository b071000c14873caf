#pragma once
// The INI lists of the GSM W-coefficient items: 19 signed 16-bit values joined by ",". A reader
// takes at most 19 values of the list (a missing key reads as twenty zeros) and leaves 0 in the
// parts a shorter list does not reach.
#include <cstdint>
#include <string>

#include "QuilCoreGsmItems.h"

class TIniFile;

class CGsmWCoeffLists {
public:
    static constexpr int kCount = QUIL_GSM_W_COEFFICIENTS;

    static void Read(TIniFile* file, const char* section, const char* key, std::int16_t out[kCount]);
    static void Write(TIniFile* file, const char* section, const char* key, const std::int16_t values[kCount]);
};
