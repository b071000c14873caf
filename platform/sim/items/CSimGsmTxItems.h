#pragma once
// What the simulated handset does for the GSM transmit items: the NVRAM LIDs of the APC ramp
// tables (part of the built-in NVRAM database) and the L1 APC tables of the L1 commands.
//
// The L1 tables are one store per modem ("items/md<m>/gsm_apc"): the GMSK records of GSM850 to
// PCS1900, then the EPSK records. A modem that was never written answers a pattern derived from
// modulation and band (see FreshBand), so a band copied to the wrong place shows. The same
// pattern fills the never-written NVRAM ramp-table records.
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "QuilCoreGsmTxItems.h"

class CSimProfile;
class CSimTarget;
struct SSimModem;

class CSimGsmTxItems {
public:
    static constexpr const char* kApcBlock = "gsm_apc";
    // The bands of the transmit-side LIDs, GSM850 to PCS1900 (GSM400 has none).
    static constexpr const char* kTxBandNames[QUIL_GSM_APC_L1_BANDS] = {"GSM850", "GSM900", "DCS1800", "PCS1900"};

#pragma pack(push, 1)
    struct SApcData {
        QUIL_GsmApcL1Band gmsk[QUIL_GSM_APC_L1_BANDS];
        QUIL_GsmApcL1Band epsk[QUIL_GSM_APC_L1_BANDS];
    };
#pragma pack(pop)
    static_assert(sizeof(SApcData) == 5568, "SApcData layout");

    // What the profile's GSM capability says of the transmit data.
    struct STxCapability {
        bool l1 = false;      // APC tables and TX IQ by L1 commands (TxByL1)
        bool epsk = false;    // EPSK
        bool packed = false;  // packed APC level word (ApcPacked)
        // The battery compensation the target reports: dB in offset Q3 (0 dB = 0x1000) or a
        // factor in Q14 (1.0 = 0x4000). GMSK by the APC extension, EPSK by APC version 1.
        bool gmskBatteryDb = false;
        bool epskBatteryDb = false;
        // TX PCL version 1: the EPSK PCL DACs in 1/8 dB (0 to 40 dB) and the EPSK sub-band
        // weights in dB (offset Q3), else DAC values and Q14 factors.
        bool epskPclDb = false;
        std::uint32_t bands = 0;  // bit b: band b, 0 GSM400 .. 4 PCS1900
    };

    // The LIDs of the ramp tables in the profile's [NvramLid] format.
    static QByteArray NvramLidText();

    static bool TxCapability(const CSimProfile& profile, const SSimModem& modem, STxCapability* capability,
                             QString* problem);

    // The pattern of a never-written band (band 1 GSM850 .. 4 PCS1900) in the L1 layout, in the
    // forms the capability reports (packed: the level word carries an APC lowest power and a low
    // dc offset), each value within what the APC pages accept.
    static QUIL_GsmApcL1Band FreshBand(bool epsk, int band, const STxCapability& forms);

    // A never-written NVRAM record of the transmit LIDs as the profile's handset holds it: the
    // built-in record (`builtIn`, in the default features' forms) with what the profile's forms
    // keep otherwise. An EPSK ramp table's unused twelfth sub-band holds the weights the EPSK APC
    // item gives it (0 dB in the TX PCL version 1 layout, the whole-number form's 0 on its RF
    // chip, else 0); the TX IQ record holds no coarse DC offset part before the BB TX
    // configuration that splits the offsets (the item writes 0 there). Other records as built in.
    static QByteArray FreshLidRecord(const CSimTarget& target, const QString& lid, const QByteArray& builtIn);

    // The L1 tables of the active modem, never-written bands in the capability's forms; the
    // target's lock must be held.
    static SApcData LoadApcData(CSimTarget& target, const STxCapability& capability);
    static bool StoreApcData(CSimTarget& target, const SApcData& data);
};
