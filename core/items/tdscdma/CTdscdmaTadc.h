#pragma once
// TD-SCDMA temperature ADC: eight ADC values of NVRAM_EF_JQD_TL1_TEMP_DAC_LID, converted by the
// device library. The TD-SCDMA core runs it as its "Temperature ADC" item.
//
// Data file: "TDSCDMA Temperature Sensor" with "ADC0" to "ADC7" (written unsigned).
//
// A download reads the target's record before composing, so the record's other fields keep
// the target's values.
#include "QuilCoreTdsItems.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/tdscdma/TdscdmaItemTexts.h"

class CTdscdmaTadc : public ICalItemByNvramOperation {
public:
    CTdscdmaTadc();
    ~CTdscdmaTadc() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTadcSectionExist(TIniFile* file);

    const QUIL_TdsTadcData& GetValues() const { return m_values; }
    // Replaces the eight values; the valid flag stays as it is (a download still needs data).
    void SetValues(const QUIL_TdsTadcData& values) { m_values = values; }

private:
    CNvramLidBuffer m_record{tdscdma_item_texts::kTadcLid};
    QUIL_TdsTadcData m_values{};
};
