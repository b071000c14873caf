#pragma once
// The multi-RAT RF capability as the MM Radio Bench reads it: the accessors of the shared cache
// (CMmrfCapability) and the words only this plug-in asks: the older TAS interface (word 40) and its
// state count (word 132), the V7 TAS interface's RATs and state count (word 148), the MIPI port
// count (word 116), the car-kit mapping report version (word 120), and the temperature points of
// the multi-RAT TADC record. Every accessor answers false or 0 when the capability query failed.
//
// RAT numbers: 0 GSM, 1 TDSCDMA, 2 C2K, 3 WCDMA, 4 LTE_TDD, 5 LTE_FDD, 6 NR.
#include <cstdint>

#include "capability/CMmrfCapability.h"

class CMmrfBenchCapability : public CMmrfCapability {
public:
    bool IsLegacyTasSupported() const;
    bool IsRatInWord40(const int* rat) const;
    // Sets *count to 0, then to the port count (low 8 bits) when word 116 is valid.
    bool GetMipiPortCount(unsigned char* count) const;
    bool IsCmrSupported() const;
    bool IsCmrVersion2() const;
    bool IsUtasSupported() const;
    // Bits 17 to 24 of the word, whatever its valid bit.
    unsigned char GetUtasStateCount() const;
    bool IsRatInWord148(const int* rat) const;
    unsigned char GetTasV7StateCount() const;
    // The eight temperature points the TADC read reports; all 0 when the read fails. Asks the
    // target every time (no cache).
    void GetTadcTemperaturePoints(std::int16_t points[8]) const;

    // The TADC rows in use: the TADC count, at most 8.
    int TadcRows() const;
};
