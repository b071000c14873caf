#pragma once
// WCDMA view of the target's RF capability over one process-wide cache (see CGsmCapability).
#include <cstdint>

#include "capability/SCapabilityQueryStatus.h"
#include "QuilCoreWcdmaRx.h"

// One band's RX capability record (eLNA types, loss modes, gain-table variants).
using SWcdmaRxBandCapability = QUIL_WcdmaRxBandCapability;

class CWcdmaCapability {
public:
    static constexpr int kMaxBand = 19;  // band accessors take 1 .. kMaxBand

    CWcdmaCapability();

    bool QueryCapability() const;
    bool QueryRfId() const;  // a target without the RF-id call is asked again every time
    SCapabilityQueryStatus GetCapabilityStatus() const;
    SCapabilityQueryStatus GetRfIdStatus() const;
    std::uint32_t GetRfId() const;  // 0 when unavailable

    // Base record, flags word.
    bool IsCapWord5Bit0() const;
    bool IsCapWord5Bit1() const;
    bool IsCapWord5Bit2() const;
    bool IsHsdpaNsftSupported() const;
    bool IsHsupaNsftSupported() const;
    bool IsCrystalSupported() const;
    bool IsRxDiversitySupported() const;
    bool IsPaDriftSupported() const;
    bool IsPrachTempCompSupported() const;
    bool IsRxLowPowerModeSupported() const;  // RX path loss of the low power mode
    // TPC data forms: PA octave-level records and keys (flags bit 0); transfers by the L1 TPC
    // commands (bit 1); two VGA DAC entries for every PA mode (bit 2); PA phase in sine/cosine
    // form (bit 8).
    bool IsPaOctLevelSupported() const;
    bool IsTpcL1Supported() const;
    bool IsTwoVgaDacForAllPaModes() const;
    bool IsPaPhaseSinCosSupported() const;
    // Base record, band words.
    bool IsBandSupported(int band) const;
    bool IsRxDBandSupported(int band) const;
    bool IsPaDriftBandSupported(int band) const;
    std::uint32_t GetPaDriftBandMask() const;
    bool IsBandIndexSupported(int band) const;

    // Extension record.
    bool IsAfcSupported() const;
    bool IsExtBandSupported(int band) const;  // band 1 .. 32
    bool IsDpdBandSupported(int band) const;  // band 1 .. kMaxBand
    bool IsListModeSupported() const;
    bool IsRxPathLossL1Supported() const;
    bool IsRxPathLossCapBit3() const;
    bool IsRxPathLossCapBit4() const;
    bool IsRxPathLossCapBits4And8() const;
    bool IsExtCapByte52Set() const;
    bool IsRxPathLossV5Supported() const;
    bool IsRxPathLossVersion1() const;
    bool IsRxPathLossVersion2() const;
    bool IsRxPathLossVersion3() const;
    bool IsDpdVersion1() const;
    bool IsDpdVersion2() const;
    bool IsDpdVersion3() const;
    bool IsExtCapByte92Set() const;  // extension byte 92, bit 0 (the low byte of the DPD band word)
    // The RF test plug-in's choices. The interface version (word 84: 0 when not valid, else the
    // word >> 2, low 8 bits) picks the generation of pages, models and commands: 1 V3, 2 V5, 3 V7.
    int GetCapVersion() const;
    // The temperature ADC command version (word 16: 0 when not valid, else the word >> 2).
    int GetTadcVersion() const;
    // Word 32 >> 2, without a validity test; bit 0 captions the TADC page with temperatures.
    unsigned GetExtCapWord32Value() const;
    // Bit 0 of the extension byte: 44 the UBIN mode set-up, 68 and 76 the dual-path RX
    // commands, 72 the second TPC generation, 96 the third AFC and RSCP generation.
    bool IsExtCapByte44Set() const;
    bool IsExtCapByte68Set() const;
    bool IsExtCapByte72Set() const;
    bool IsExtCapByte76Set() const;
    bool IsExtCapByte96Set() const;
    // Extension byte 28 bit 0 with a non-zero MIPI PA band word (byte 8): the MIPI page is offered.
    bool IsAnyExtBandSupported() const;
    // The MIPI table of extension word 28: code words per row (the word >> 17) and rows (bits 2
    // to 7).
    int GetMipiCodeWordNum() const;
    int GetMipiDimensionCount() const;
    // Base flags bit 7 (the RX bandwidth setting before the RX tests).
    bool IsCapWord5Bit7() const { return IsRxLowPowerModeSupported(); }

    // Loads the per-band RX capability table once until the next reset, by the query of the RX
    // interface version (1 or 2; any other version has none); a failed load is tried again by
    // the next call. True when the table is loaded.
    bool QueryRxCapability() const;
    // The band's record of the table; the table's first slot when no slot holds the band or the
    // table cannot be loaded.
    SWcdmaRxBandCapability GetRxCapabilityByBand(int band) const;

    static void Reset();
};
