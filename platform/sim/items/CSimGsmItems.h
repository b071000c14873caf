#pragma once
// What the simulated handset does for the GSM calibration-data items: the NVRAM LIDs they use
// (part of the built-in NVRAM database), the record conversions of those LIDs, and the RX
// calibration data of the L1 commands (path loss V2 and V3, the V5 RX record with its W
// coefficients).
//
// The L1 data are one store per modem ("items/md<m>/gsm_rx_cal"): both path sets' band records
// in the V3 entry layout and both W-coefficient sets. V2 commands see the first six bytes of
// each entry, V3 and V5 the whole entry. A modem that was never written answers a pattern
// derived from set, band and entry (see FreshRxData), so a band copied to the wrong place shows.
//
// What the commands accept follows the GSM capability the profile describes (the same records
// the capability queries answer): see RxCapability.
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "QuilCoreGsmItems.h"

class CSimProfile;
class CSimTarget;
struct SSimModem;

class CSimGsmItems {
public:
    static constexpr const char* kRxCalBlock = "gsm_rx_cal";

#pragma pack(push, 1)
    struct SRxData {
        QUIL_GsmRxPathLossBandV3 bands[QUIL_GSM_V5_PATH_SETS][QUIL_GSM_BAND_COUNT];
        QUIL_GsmWCoefficientV5Set wSets[QUIL_GSM_V5_PATH_SETS];
    };
#pragma pack(pop)
    static_assert(sizeof(SRxData) == 1192, "SRxData layout");

    // The RX path-loss forms the GSM capability offers, and the bands each path set supports
    // (bit b: band b, 0 GSM400 .. 4 PCS1900).
    struct SRxCapability {
        bool l1 = false;   // path loss by L1 commands
        bool v3 = false;   // the V3 form (either of its two flags)
        bool v5 = false;   // the V5 data formats
        std::uint32_t mainBands = 0;
        std::uint32_t diversityBands = 0;  // the V5 band word: never GSM400
    };

    // The NVRAM LIDs of the GSM items, in the profile's [NvramLid] format; their never-written
    // records carry a pattern of plausible values.
    static QByteArray NvramLidText();
    // A record of the GSM LIDs never written: the built-in one, with the gain RF count the handset
    // answers (`GainRfCount`) in place of the built-in one.
    static QByteArray FreshLidRecord(const CSimProfile& profile, const QString& lid, const QByteArray& builtIn);

    // False with problem when the profile's [Capability.GSM] cannot be read.
    static bool RxCapability(const CSimProfile& profile, const SSimModem& modem, SRxCapability* capability,
                             QString* problem);
    // The path-loss band mask bits (QuilGsmRxCalV5BandBit) of the bands the capability supports.
    static std::uint16_t SupportedV5BandMask(const SRxCapability& capability);

    // The L1 data of the active modem; the target's lock must be held.
    static SRxData LoadRxData(CSimTarget& target);
    static bool StoreRxData(CSimTarget& target, const SRxData& data);
    static SRxData FreshRxData();
};
