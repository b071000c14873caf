#pragma once
// TD-SCDMA view of the target's RF capability over one process-wide cache (see
// CGsmCapability). Used only when the target's option word offers TD-SCDMA.
#include <cstdint>

#include <QObject>

#include "capability/SCapabilityQueryStatus.h"

class CTdscdmaCapability : public QObject {
    Q_OBJECT
public:
    static constexpr int kBandCount = 5;  // calibration band indexes 0 .. 4

    explicit CTdscdmaCapability(QObject* parent = nullptr);

    bool QueryCapability() const;
    bool QueryChipId() const;
    SCapabilityQueryStatus GetCapabilityStatus() const;
    SCapabilityQueryStatus GetChipIdStatus() const;

    bool IsBandSupported(int index) const;  // index 0: any band
    bool IsListModeSupported() const;
    bool IsOptionBit8Set() const;
    bool IsRxPathLossV3Supported() const;
    bool IsExtModeSupported() const;  // the fourth RX gain mode ("ext mode")
    int GetTpcFormat() const;  // 0, 1 or 2; reads the cache without querying
    bool IsUbinModeNeeded() const;
    bool IsRxPathLossV2Supported() const;
    int GetTpcVersion() const;  // 0 when not valid
    // The NVRAM version (RF-capability word 10); kNvramVersionTwo selects the TPC V3 data.
    static constexpr int kNvramVersionTwo = 2;
    int GetNvramVerNum() const;
    // Sub-bands 0 to 7 of the test pages ("1900-1920MHz(a)" .. "2300-2400MHz(e)").
    bool IsSubBandSupported(int subBand) const;
    bool IsOptionBit3Set() const;  // the temperature ADC measures through the ADC commands
    bool IsOptionBit6Set() const;  // the RSSI test's DSP power is a signed 1/8 dB value
    bool IsUbinModeSupported() const;  // RF-capability word 9 valid
    bool IsAgcExSupported() const;       // reads the cache without querying
    bool IsApcStartExSupported() const;  // reads the cache without querying
    int GetChipId() const;  // 0 when unavailable
    int GetRfId() const;    // 0 when unavailable

    // Empties the whole cache, the option and band flags and the probe answers included, so
    // a later target without TD-SCDMA never sees the previous target's flags.
    static void Reset();
};
