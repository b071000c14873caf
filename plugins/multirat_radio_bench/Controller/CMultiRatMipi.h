#pragma once
// "MultiRat Mipi": one RF MIPI register of the target, read and written by port, read/write type,
// USID and address. The record keeps the last values a page set or the target returned; the
// item has no file form (load and save do nothing and succeed).
#include "Controller/CMmrfBenchCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreMmrfTest.h"

class CMultiRatMipi : public ICalItemByL1Operation {
public:
    CMultiRatMipi();
    ~CMultiRatMipi() override;

    // Reads the register the record names; on success the target's record replaces it.
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    MMRfTestCmdMipiCtrlData GetMipiRecord() const { return m_mipiRecord; }
    void SetMipiRecord(const MMRfTestCmdMipiCtrlData& record) { m_mipiRecord = record; }

private:
    CMmrfBenchCapability m_mmrfCap;
    MMRfTestCmdMipiCtrlData m_mipiRecord{};
};
