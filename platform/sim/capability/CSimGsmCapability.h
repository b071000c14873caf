#pragma once
// The GSM RF capability the simulated target reports, built from the profile's
// [Capability.GSM] section for the active modem. Every builder returns false with *problem
// naming the section and key when a profile value cannot be read; the records are then left
// zeroed.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

// The V5 receive record of one band, four of which (GSM850 to PCS1900) make the TX capability
// record: the LNA modes of the main and the diversity path with their support flags, eLNA types
// and gain boundaries (1/8 dB). Only the first `modeCount` places (at most 6) hold modes.
#pragma pack(push, 1)
struct SSimGsmRxBandV5 {
    std::uint8_t modeCount;          // 0
    std::uint8_t reserved1[37];      // 1
    std::uint8_t modeIds[2][6];      // 38 main, 44 diversity
    std::uint8_t supported[2][6];    // 50, 56
    std::uint8_t reserved62[50];     // 62
    std::uint8_t elnaTypes[2];       // 112, 113
    std::int16_t upperGains[2][6];   // 114, 126
    std::int16_t lowerGains[2][6];   // 138, 150
};
#pragma pack(pop)
static_assert(sizeof(SSimGsmRxBandV5) == 162, "SSimGsmRxBandV5 layout");
static_assert(4 * sizeof(SSimGsmRxBandV5) == sizeof(QUIL_GsmTxCapability), "the TX capability holds four band records");

class CSimGsmCapability {
public:
    static bool BuildEx3(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmMsCapabilityEx3* record,
                         QString* problem);
    static bool BuildEx2(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmMsCapabilityEx2* record,
                         QString* problem);
    // The four V5 band records: each band of `Bands` receives on HIGH and MID on its main path
    // and, where the Ex3 V5 band word gives it one, on HIGH on its diversity path; a band of
    // the Ex3 eLNA word has an external LNA on each of its paths. `TxBytes` patches the result.
    static bool BuildTx(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmTxCapability* record,
                        QString* problem);
    // The record of band 1 (GSM850) to 4 (PCS1900).
    static SSimGsmRxBandV5 RxBandV5(const QUIL_GsmTxCapability& record, int band);
    // The upper gain boundary of `mode` on a path (0 main, 1 diversity) of a band record; false
    // when the mode is none of the path's supported modes within the record's mode count.
    static bool RxUpperGainV5(const SSimGsmRxBandV5& band, int path, int mode, std::int16_t* gain);
    static bool RfId(const CSimProfile& profile, std::uint32_t* rfId, QString* problem);
    static bool ApcPacked(const CSimProfile& profile, bool* packed, QString* problem);
    // Whether the target keeps TX gain RF values (feature GainRf) and how many per band.
    static bool GainRf(const CSimProfile& profile, bool* offered, int* count, QString* problem);
};
