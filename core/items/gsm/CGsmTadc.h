#pragma once
// GSM temperature ADC: eight ADC values of NVRAM_EF_L1_TEMPERATURE_ADC_LID, converted by the
// device library. The GSM core runs it as its "Temperature ADC" item.
//
// Data file: "GGE Temperature Sensor" with "ADC0" to "ADC7" (written unsigned).
//
// A download reads the target's record before composing, so the record's other fields keep
// the target's values also when only a file was loaded.
#include "QuilCoreGsmItems.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmTadc : public ICalItemByNvramOperation {
public:
    CGsmTadc();
    ~CGsmTadc() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTadcSectionExist(TIniFile* file);

    const QUIL_GsmTadcData& GetValues() const { return m_values; }

private:
    CNvramLidBuffer m_record{gsm_item_texts::kTadcLid};
    QUIL_GsmTadcData m_values{};
};
