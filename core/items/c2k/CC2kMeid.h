#pragma once
// The C2K modem's MEID (14 hex digits) and ESN: the 32-byte record of data id 12 of the C2K
// data-block commands. The C2K core lists it as "MEID" and hands it the console's MEID through
// SetMeidValue. Like every C2K item's, its write runs outside the calibration-data integrity
// recording.
//
// Data file: section "C2K MEID", keys "MEID" and "ESN".
#include "capability/CC2kCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreItems.h"

class CC2kMeid : public ICalItemByL1Operation {
public:
    static constexpr const char* kSection = "C2K MEID";
    static constexpr int kMeidLength = 14;
    static constexpr int kEsnLength = 8;
    static constexpr int kBandClass = 0;

    CC2kMeid();
    ~CC2kMeid() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // Keeps the first 14 characters of meid (no hex test; a 15th, the check digit, is taken
    // without a test and not kept) and marks the data valid. 1 with "nullptr == meid" for a null
    // text, and with "MEID <text> has <n> characters; the target's MEID record takes 14." for
    // one of more than 15, which leaves the item as it was.
    int SetMeidValue(const char* meid);
    bool IsAnyMeidSectionExist(TIniFile* file);
    // Copies at most 14 characters of the MEID and 8 of the ESN, each with a terminating zero,
    // into meid (15 bytes or more) and esn (9 bytes or more). 0, or 1 with "nullptr == meid"
    // when either is null. What the item holds, valid or not: empty texts before any read or set.
    int GetMeidValue(char* meid, char* esn);

    QByteArray GetMeid() const;
    QByteArray GetEsn() const;

private:
    QUIL_C2K_MeidRecord m_record{};
    // The ESN shares the record with the MEID. A MEID set by the program alone carries no
    // ESN, so the download keeps the one the target already holds.
    bool m_isEsnKnown = false;
    CC2kCapability m_c2kCap;
};
