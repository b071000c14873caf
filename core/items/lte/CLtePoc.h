#pragma once
// LTE power-on calibration data: one NVRAM record of "NVRAM_EF_EL1_PWRONCAL_LID", moved whole
// and never converted field by field.
//
// Data file: section "LTE POC NVRAM DATA", key "NVRAM_EF_EL1_PWRONCAL_LID" with the record as
// spaced upper-case hexadecimal text.
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"

class CLtePoc : public ICalItemByNvramOperation {
public:
    CLtePoc();
    ~CLtePoc() override;

    // The record is kept as bytes: nothing to convert.
    int DecomposeData() override { return EQuilAppStatusCode_Success; }
    int ComposeData() override { return EQuilAppStatusCode_Success; }
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPocSectionExist(TIniFile* file);

    const CNvramLidBuffer& GetRecord() const { return m_record; }

private:
    CNvramLidBuffer m_record;
};
