#pragma once
// What the simulated handset does for the general calibration-data items and the C2K data
// blocks: the IMEI record count and record conversions, the IMEI check digit, and the data the
// multi-RAT commands and the C2K data-block commands keep. The exported functions
// (QuilCoreItemsExports.cpp) check their arguments and call in here with the target locked.
//
// The data belong to the active modem and persist through the target state as binary records
// "items/md<m>/..." and "c2k/md<m>/...": what a command was given is what a later read answers,
// also in a later run with the same state folder. Data never written read as zeros (the MEID
// record of a C2K modem starts from the profile).
//
// Profile section [GeneralItems] (see the README).
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QVector>

#include "QuilCoreItems.h"

class CSimProfile;
class CSimTarget;

class CSimGeneralItems {
public:
    // ImeiRecords left out: the target reports as many IMEI records as its NVRAM database
    // gives the IMEI LID.
    static constexpr int kImeiRecordsFromDatabase = -1;
    static constexpr const char* kImeiLid = "NVRAM_EF_IMEI_IMEISV_LID";
    static constexpr int kDefaultTadcRfics = 2;
    static constexpr int kMaxC2kBlockSize = 65535;

    struct SSelfCalItem {
        std::uint16_t id = 0;
        std::uint16_t length = 0;          // length the item list reports
        QByteArray name;                   // at most 63 bytes
        int reportedLength = 0;            // length a data read reports (normally = length)
    };

    struct SSettings {
        int imeiRecords = kImeiRecordsFromDatabase;
        int tadcRfics = kDefaultTadcRfics;
        QVector<SSelfCalItem> selfCalItems;
        QByteArray meid;  // initial MEID of a C2K modem (at most 14 characters)
        QByteArray esn;   // initial ESN (at most 8 characters)
    };

    // The section's settings; defaults for keys left out. False with error (naming the key) for
    // a malformed or out-of-range value.
    static bool ReadSettings(const CSimProfile& profile, SSettings* settings, QString* error);
    static SSettings DefaultSettings();

    // --- IMEI (no target state involved)
    // Luhn check digit of the first 14 digits; false unless imei is 14 or 15 decimal digits.
    static bool ImeiCheckDigit(const QByteArray& imei, int* digit);
    // QuilCoreResult of the conversion; detail names what was refused.
    static int ComposeImei(const QUIL_IMEI_Record& record, std::uint8_t* buffer, int bufferSize, bool checksum,
                           QString* detail);
    static int DecomposeImei(QUIL_IMEI_Record* record, const std::uint8_t* buffer, int bufferSize, QString* detail);

    // --- Stored blocks of the active modem; the target's lock must be held.
    // name is relative to the modem ("mmrf_afc", "selfcal_0101"); never-written blocks (or
    // blocks stored with another size) read as size zero bytes.
    static QByteArray LoadModemBlock(CSimTarget& target, const QString& name, int size);
    // The same with the bytes a never-written block reads as.
    static QByteArray LoadModemBlock(CSimTarget& target, const QString& name, const QByteArray& fresh);
    static bool StoreModemBlock(CSimTarget& target, const QString& name, const QByteArray& data);
    // C2K data block of the active (C2K) modem. A block never written reads as zeros, except the
    // MEID record, which starts from the profile.
    static QByteArray LoadC2kBlock(CSimTarget& target, const SSettings& settings, int bandClass, int dataId, int size);
    static bool StoreC2kBlock(CSimTarget& target, int bandClass, int dataId, const QByteArray& data);

    // IMEI records the target reports; the target's lock must be held.
    static int ImeiRecordCount(CSimTarget& target, const SSettings& settings);

    // The MEID record a C2K modem starts with.
    static QUIL_C2K_MeidRecord InitialMeidRecord(const SSettings& settings);

private:
    static QString ModemRecordName(CSimTarget& target, const QString& folder, const QString& name);
};
