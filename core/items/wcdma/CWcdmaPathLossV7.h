#pragma once
// WCDMA RX path loss of targets with version 3 of the versioned L1 path-loss interface: eight
// gain steps in three modes (HPM, LPM, TKM), 16-bit temperature offsets, records of 8 bands
// per device call, as many calls as the bands need. The object serves one receive path.
//
// Data file: "WCDMA BAND<n> RX loss" or "WCDMA BAND<n> RXD loss".
#include <array>

#include "items/wcdma/CWcdmaPathLossL1Item.h"
#include "items/wcdma/WcdmaBandRecords.h"
#include "QuilCoreWcdma.h"

class CWcdmaPathLossV7 : public CWcdmaPathLossL1Item {
public:
    static constexpr int kGainSteps = 8;

    explicit CWcdmaPathLossV7(int rxPath);
    ~CWcdmaPathLossV7() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex) override;
    int WriteToFileSingleBand(TIniFile* file, int bandIndex) override;

    // One band's record (band 1 .. 19; another band reads as zeros and stores nothing). The
    // store changes the item's memory only, not which bands it holds.
    URfPathlossV7 GetBandData(int band) const { return WcdmaBandEntry(m_bands, band); }
    void SetBandData(int band, const URfPathlossV7& record) { StoreWcdmaBandEntry(m_bands, band, record); }
    const QUIL_WCDMA_PathLossV7Band& Band(int band) const { return m_bands[static_cast<std::size_t>(band - 1)]; }

private:
    std::array<QUIL_WCDMA_PathLossV7Band, CWcdmaBands::kCount> m_bands{};
};
