#pragma once
// What the simulated handset does for the TD-SCDMA calibration-data items: the NVRAM LIDs they
// use (part of the built-in NVRAM database, with patterned never-written records), the record
// conversions of those LIDs, and the TD-SCDMA transfer commands.
//
// The path-loss transfer of the second form and the TX transfers work on the band group's NVRAM
// records: the path-loss record is the first 214 bytes of its LID's record, the TXDAC record
// with its two power offsets the first 232 bytes, the TXCLPC record the first 36. The 8-level
// path-loss records have no LID; they are kept per modem and band group
// ("items/md<m>/tds_pathloss8_<band>") and start from a pattern derived from the band group.
//
// What the transfers accept follows the TD-SCDMA capability the profile describes: the path-loss
// transfers need the second path-loss form (the 8-level ones the third as well), the TX
// transfers TPC version 2. Profile section [TdscdmaItems] (see the README): the status the TX
// transfers answer.
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "QuilCoreTdsItems.h"

class CSimProfile;
class CSimTarget;

class CSimTdscdmaItems {
public:
    static constexpr const char* kSection = "TdscdmaItems";
    static constexpr std::uint16_t kUnknownRecordStatus = 31;

    struct SSettings {
        std::uint16_t txStatus = QUIL_TDS_NVRAM_OPER_SUCCESS;
    };

    struct STransferCapability {
        bool pathLoss = false;       // second path-loss form
        bool pathLoss8Level = false; // third path-loss form
        bool tx = false;             // TPC version 2
    };

    static QByteArray NvramLidText();
    // A fresh record of a LID as this handset holds it: the built-in default, whose TX DAC records
    // keep the max VGA DAC word as the UPA maximum power offset (1/32 dB) of the extended APC;
    // a handset without it holds a whole VGA DAC of the DAC's 0 to 2047 there.
    static QByteArray FreshLidRecord(const CSimProfile& profile, const QString& lid, const QByteArray& builtIn);

    // False with error for a value that cannot be read.
    static bool ReadSettings(const CSimProfile& profile, SSettings* settings, QString* error);
    static bool TransferCapability(const CSimProfile& profile, STransferCapability* capability, QString* problem);

    // The 8-level record of a band group of the active modem; the target's lock must be held.
    static QUIL_TdsPathLossRecordV3 LoadPathLoss8Level(CSimTarget& target, int band);
    static bool StorePathLoss8Level(CSimTarget& target, int band, const QUIL_TdsPathLossRecordV3& record);
    static QUIL_TdsPathLossRecordV3 FreshPathLoss8Level(int band);
};
