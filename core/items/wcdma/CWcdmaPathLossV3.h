#pragma once
// WCDMA RX path loss of targets with the versioned L1 path-loss interface, versions 1 and 2:
// seven gain steps in the high and the low power mode (1/32 dB), several bands per device call
// in the grouped records. Version 1 (CWcdmaPathLossV3) sends records of 5 bands, as many as the
// bands need; version 2 (CWcdmaPathLossV5) one record of at most 8 bands. The object serves one
// receive path (1 main, 2 diversity) and fills only its path's region of the records.
//
// Data file: "WCDMA BAND<n> RX loss" or "WCDMA BAND<n> RXD loss".
#include <array>

#include "items/wcdma/CWcdmaPathLossL1Item.h"
#include "items/wcdma/WcdmaBandRecords.h"
#include "QuilCoreWcdma.h"

class CWcdmaPathLossV3 : public CWcdmaPathLossL1Item {
public:
    static constexpr int kGainSteps = 7;

    explicit CWcdmaPathLossV3(int rxPath);
    ~CWcdmaPathLossV3() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex) override;
    int WriteToFileSingleBand(TIniFile* file, int bandIndex) override;

    // One band's record (band 1 .. 19; another band reads as zeros and stores nothing). The
    // store changes the item's memory only, not which bands it holds.
    URfPathlossV3 GetBandData(int band) const { return WcdmaBandEntry(m_bands, band); }
    void SetBandData(int band, const URfPathlossV3& record) { StoreWcdmaBandEntry(m_bands, band, record); }
    const QUIL_WCDMA_PathLossV3Band& Band(int band) const { return m_bands[static_cast<std::size_t>(band - 1)]; }

protected:
    std::array<QUIL_WCDMA_PathLossV3Band, CWcdmaBands::kCount> m_bands{};
};

class CWcdmaPathLossV5 : public CWcdmaPathLossV3 {
public:
    explicit CWcdmaPathLossV5(int rxPath);
    ~CWcdmaPathLossV5() override;

    // At most 8 bands: a ninth is neither requested nor flagged.
    int UploadFromFlash() override;
    // More than 8 flagged bands: 1 and "Compose Rx path loss data failed.", nothing sent.
    int DownloadToFlash() override;
};
