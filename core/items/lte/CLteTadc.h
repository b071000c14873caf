#pragma once
// LTE temperature-sensor ADC table: eight ADC readings in one device record.
//
// Data file: section "LTE Temperature Sensor", keys "ADC0" ... "ADC7".
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreLte.h"

class CLteTadc : public ICalItemByL1Operation {
public:
    static constexpr int kPoints = QUIL_LTE_TADC_POINTS;

    CLteTadc();
    ~CLteTadc() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTadcSectionExist(TIniFile* file);

    const SLteTadcRecord& GetRecord() const { return m_tadcRecord; }
    // The page's values; the data-valid state stays as an upload or a load left it.
    void SetRecord(const SLteTadcRecord& record) { m_tadcRecord = record; }

private:
    SLteTadcRecord m_tadcRecord{};
};
