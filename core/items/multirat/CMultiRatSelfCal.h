#pragma once
// Multi-RAT RF self-calibration data of one RAT, first generation: the target reports how many
// LIDs it keeps, their names and sizes; each LID is then read and written on its own. The list
// is collected once and kept until ResetData (the cores' reset action).
//
// What the target reports is checked before it sizes or indexes anything: more than 64 LIDs, a
// LID above 16384 bytes (the data area of one command) or a failed size query fail the
// collection; a read that reports more bytes than its LID holds fails the upload with 1.
//
// Data file: the RAT's section ("GSM RF SELF CAIBRATION" ...), one key per LID (its name) with
// its bytes as spaced hexadecimal text.
#include "items/common/ICalItemByL1Operation.h"
#include "items/multirat/CSelfCalLidTable.h"

class CMultiRatSelfCal : public ICalItemByL1Operation {
public:
    explicit CMultiRatSelfCal(unsigned ratIndex);
    ~CMultiRatSelfCal() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnySelfCalSectionExist(TIniFile* file);
    void ResetData();
    bool CollectLidInfo();

    const CSelfCalLidTable& Lids() const { return m_lids; }

private:
    // CollectLidInfo, or 1 with the reason it failed.
    int Collect();

    unsigned m_ratIndex;
    CSelfCalLidTable m_lids;
    bool m_isLidInfoCollected = false;
    QString m_collectProblem;  // why the last collection failed, beyond the target's result
};
