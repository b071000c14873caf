#pragma once
// LTE receive path loss of targets without carrier aggregation: per LTE band 1 to 44 the
// downlink frequencies of the calibration points and the main (RX) and diversity (RXD) path
// loss over 8 temperatures, 15 points and 6 LNA modes. One record per band both ways.
//
// Data file: sections "LTE BAND<n> RX loss" and "LTE BAND<n> RXD loss" per supported band.
#include <vector>

#include "capability/CLteCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreLte.h"
#include "common/TZeroedArray.h"

class CLtePathLoss : public ICalItemByL1Operation {
public:
    static constexpr int kBands = QUIL_LTE_RX_PATH_LOSS_BANDS;

    CLtePathLoss();
    ~CLtePathLoss() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);

    bool IsBandValid(int bandIndex) const;
    // The record of band index 0 to 43 (band number index + 1).
    const SLteRxPathLossBandRecord& GetRecord(int bandIndex) const { return m_bandRecords.at(static_cast<std::size_t>(bandIndex)); }
    // Replaces the record of a band index 0 to 43 (a page's edits); false outside the bands.
    bool SetRecord(int bandIndex, const SLteRxPathLossBandRecord& record);

private:
    bool RefreshSupportBands();
    // One path's section: the main path (RX) or the diversity path (RXD) of a record.
    static void ReadSection(TIniFile* file, const char* section, SLteRxPathLossBandRecord& record, bool diversity);
    void WriteSection(TIniFile* file, const char* section, const SLteRxPathLossBandRecord& record, bool diversity);

    // 126 KB: kept on the heap.
    TZeroedArray<SLteRxPathLossBandRecord> m_bandRecords;
    bool m_isBandValid[kBands] = {};
    bool m_supportBands[CLteCapability::kBandSlots] = {};
    CLteCapability m_lteCapObj;
};
