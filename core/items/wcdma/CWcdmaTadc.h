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
    // The RF test page's eight values for the next download or save (the reserved word kept).
    void SetAdcValues(const std::uint16_t (&adc)[8])
    {
        for (int i = 0; i < 8; ++i)
            m_data.adc[i] = static_cast<std::int16_t>(adc[i]);
    }

private:
    CNvramLidBuffer m_record{kLid};
    QUIL_WCDMA_TempDacData m_data{};
};
