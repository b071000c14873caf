#pragma once
// The WCDMA temperature-sensor ADC table: eight ADC readings in "NVRAM_EF_UL1_TEMP_DAC_LID",
// converted by the NVRAM database. The WCDMA core offers it on targets without the multi-RAT
// temperature ADC item.
//
// Data file: section "WCDMA Temperature Sensor", keys "RF Chip ID" and "ADC0" .. "ADC7".
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "QuilCoreWcdma.h"

class CWcdmaTadc : public ICalItemByNvramOperation {
public:
    static constexpr const char* kLid = "NVRAM_EF_UL1_TEMP_DAC_LID";

    CWcdmaTadc();
    ~CWcdmaTadc() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTadcSectionExist(TIniFile* file);

    const QUIL_WCDMA_TempDacData& Data() const { return m_data; }

private:
    CNvramLidBuffer m_record{kLid};
    QUIL_WCDMA_TempDacData m_data{};
};
