#pragma once
// WCDMA RX path loss by L1 commands, first form: one band per call, 98-byte band records of
// temperature offsets and 15 points with high, mid, low and low-power-mode losses in quarter
// dB. The object serves one receive path (1 main, 2 diversity).
//
// Data file: "WCDMA BAND<n> RX loss" (main) or "WCDMA BAND<n> RXD loss" (diversity).
#include <array>

#include "items/wcdma/CWcdmaPathLossL1Item.h"
#include "items/wcdma/WcdmaBandRecords.h"
#include "QuilCoreWcdma.h"

class CWcdmaPathLossV1 : public CWcdmaPathLossL1Item {
public:
    explicit CWcdmaPathLossV1(int rxPath);
    ~CWcdmaPathLossV1() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex) override;
    int WriteToFileSingleBand(TIniFile* file, int bandIndex) override;

    // One band's record (band 1 .. 19; another band reads as zeros and stores nothing). The
    // store changes the item's memory only, not which bands it holds.
    URfTestResultGetRxPathLoss GetBandData(int band) const { return WcdmaBandEntry(m_bands, band); }
    void SetBandData(int band, const URfTestResultGetRxPathLoss& record) { StoreWcdmaBandEntry(m_bands, band, record); }
    const QUIL_WCDMA_PathLossOffsetBand& Band(int band) const { return m_bands[static_cast<std::size_t>(band - 1)]; }

private:
    std::array<QUIL_WCDMA_PathLossOffsetBand, CWcdmaBands::kCount> m_bands{};
};

// Second form: six gain steps in the high and the low power mode, 220-byte band records.
class CWcdmaPathLossV2 : public CWcdmaPathLossL1Item {
public:
    explicit CWcdmaPathLossV2(int rxPath);
    ~CWcdmaPathLossV2() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex) override;
    int WriteToFileSingleBand(TIniFile* file, int bandIndex) override;

    // One band's record (band 1 .. 19; another band reads as zeros and stores nothing). The
    // store changes the item's memory only, not which bands it holds.
    URfTestResultGetRxCalData GetBandData(int band) const { return WcdmaBandEntry(m_bands, band); }
    void SetBandData(int band, const URfTestResultGetRxCalData& record) { StoreWcdmaBandEntry(m_bands, band, record); }
    const QUIL_WCDMA_PathLossV2Band& Band(int band) const { return m_bands[static_cast<std::size_t>(band - 1)]; }

private:
    std::array<QUIL_WCDMA_PathLossV2Band, CWcdmaBands::kCount> m_bands{};
};
