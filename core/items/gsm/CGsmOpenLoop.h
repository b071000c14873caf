#pragma once
// GSM open-loop TX power control of one modulation: the record of its TXPC LID, converted by
// the device library. The file holds only the reference temperature and the calibrated flag;
// the rest of the record is the target's.
//
// Data file: "GMSK Open-Loop TXPC" / "EPSK Open-Loop TXPC" with "Reference Temperature"
// (-10 to 65, else 25) and "calibrated".
//
// A download after a file load without an upload first takes the record from the target and
// puts only the two file fields into it, so the target's open-loop table is not replaced by
// zeros; the LID's fields beyond the record keep their values too.
#include "QuilCoreGsmItems.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"

class CGsmOpenLoop : public ICalItemByNvramOperation {
public:
    ~CGsmOpenLoop() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyOpenLoopSectionExist(TIniFile* file);

    const QUIL_GsmOpenLoopTxpc& GetRecord() const { return m_txpc; }

protected:
    CGsmOpenLoop(const char* lid, const char* section);

private:
    const char* m_section;
    CNvramLidBuffer m_record;
    QUIL_GsmOpenLoopTxpc m_txpc{};
    // The record's fields outside the file came from a target (an upload or a download's
    // read-back); until then a download takes them from the target it writes to.
    bool m_hasTargetFields = false;
};

class CGsmOpenLoopGmsk : public CGsmOpenLoop {
public:
    CGsmOpenLoopGmsk();
};

class CGsmOpenLoopEpsk : public CGsmOpenLoop {
public:
    CGsmOpenLoopEpsk();
};
