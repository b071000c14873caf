#pragma once
// Multi-RAT temperature-sensor (TADC) tables: 8 values per RFIC, for at most 8 RFICs. The number
// of RFICs in use is the multi-RAT capability's TADC count; the target always transfers all 8
// tables.
//
// Data file: section "Multi-RAT Temperature Sensor", keys "RFIC0" ... "RFIC<n-1>".
#include <cstdint>

#include "capability/CMmrfCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreItems.h"

class CMultiRatTadc : public ICalItemByL1Operation {
public:
    static constexpr const char* kSection = "Multi-RAT Temperature Sensor";
    static constexpr int kMaxRfics = QUIL_MMRF_TADC_RFIC_MAX;
    static constexpr int kPoints = QUIL_MMRF_TADC_POINTS;

    CMultiRatTadc();
    ~CMultiRatTadc() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    // A capability that reports more RFICs than the tool's 8 tables is refused with 1.
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTadcSectionExist(TIniFile* file);

    std::int16_t GetValue(int rfic, int point) const;
    // The whole table as the target takes it; a new table leaves the data-valid flag as it was.
    QUIL_MMRF_TadcData_Req GetTadcData() const;
    void SetTadcData(const QUIL_MMRF_TadcData_Req& table);

private:
    // The RFICs in use, or -1 (with the message set) when the capability reports more than 8.
    int RficCount();

    CMmrfCapability m_mmrfCap;
    std::int16_t m_tadcTables[kMaxRfics][kPoints] = {};
};
