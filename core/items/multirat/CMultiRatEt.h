#pragma once
// LTE envelope-tracking data of the first ET interface: one 4712-byte record per LTE band and ET
// mode (0 normal over the supported bands, 1 HRM over those among the HRM bands while the target
// has the HRM flag, 2 filter mode likewise with the filter-mode flag), one command per band and
// mode, two sections per band and mode ("LTE BAND%d ETM%s LUT0" and "... LUT1"). It keeps no
// data-valid flag: a download writes the records present, none right after construction.
#include <vector>

#include "common/TZeroedArray.h"
#include "QuilCoreMultiRatDpdEt.h"
#include "capability/CLteCapability.h"
#include "items/common/ICalItemByL1Operation.h"

class CMultiRatEt : public ICalItemByL1Operation {
public:
    static constexpr int kModes = 3;
    static constexpr int kBands = CLteCapability::kBandSlots;

    explicit CMultiRatEt(unsigned ratIndex);
    ~CMultiRatEt() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;
    bool IsAnyEtSectionExist(TIniFile* file);

    bool IsPresent(int mode, int bandIndex) const { return m_present[mode][bandIndex]; }
    const QUIL_EtRecordV1& Record(int mode, int bandIndex) const { return m_records[Slot(mode, bandIndex)]; }

private:
    struct SModeBands {
        bool bands[kModes][kBands] = {};
    };
    // The supported bands (mode 0) and, where the target has the mode, the HRM (1) and filter
    // mode (2) bands among them; allQueries asks for the HRM and filter sets whatever the flags
    // say (as the transfers do). False with the failed set's text.
    bool QueryModeBands(SModeBands* sets, bool allQueries);
    QByteArray SectionName(int mode, int bandIndex, int lut) const;
    static std::size_t Slot(int mode, int bandIndex)
    {
        return static_cast<std::size_t>(mode) * kBands + static_cast<std::size_t>(bandIndex);
    }

    unsigned m_ratIndex;
    bool m_present[kModes][kBands] = {};
    TZeroedArray<QUIL_EtRecordV1> m_records;
    CLteCapability m_lteCapObj;
};
