#pragma once
// LTE frequency control of the reference oscillator: the initial AFC DAC value, the AFC slope
// (kept as its inverse in Q12) and, on targets with crystal capacitor data, the crystal
// capacitor setting. One 8-byte record both ways.
//
// Data file: section "LTE AFC CONTROL" ("Init afc", "Slope") and, on crystal targets,
// "LTE Crystal AFC Calibration" ("cap_id").
#include "capability/CLteCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreLte.h"

class CLteAfc : public ICalItemByL1Operation {
public:
    static constexpr int kDefaultInitAfc = 4100;

    CLteAfc();
    ~CLteAfc() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyAfcSectionExist(TIniFile* file);

    const SLteAfcRecord& GetRecord() const { return m_afcRecord; }
    // Takes a page's values as the item's data (both parts loaded), ready to be written.
    void SetRecord(const SLteAfcRecord& record);
    // The data-valid flag of the item frame is the AFC-control part's.
    bool IsAfcControlValid() const { return m_isDataValid; }
    bool IsCrystalValid() const { return m_isCrystalValid; }

private:
    SLteAfcRecord m_afcRecord{};
    bool m_isCrystalValid = false;
    CLteCapability m_lteCapObj;
};
