#pragma once
// WCDMA RX path loss kept in NVRAM (targets without the L1 path-loss commands): one LID per band
// for the main path ("NVRAM_EF_UL1_PATHLOSS_BAND<n>_LID", eight temperature tables) and for the
// diversity path ("NVRAM_EF_UL1_PATHLOSS2_BAND<n>_LID", temperature offsets and one table).
// Losses are quarter dB in signed bytes.
//
// Data file: "WCDMA BAND<n> RX loss" and "WCDMA BAND<n> RXD loss".
#include <array>

#include "items/wcdma/CWcdmaBandNvramItem.h"
#include "items/wcdma/WcdmaBandRecords.h"
#include "QuilCoreWcdma.h"

class CWcdmaPathLoss : public CWcdmaBandNvramItem {
public:
    CWcdmaPathLoss();
    ~CWcdmaPathLoss() override;

    bool IsAnyPathLossSectionExist(TIniFile* file);
    // One band's section into its record (band index 0..18); always 0.
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex);

    // One band's record (band 1 .. 19; another band reads as zeros and stores nothing). The
    // store changes the item's memory only, not which bands it holds.
    ul1cal_pathlossData_T GetBandData(int band) const { return WcdmaBandEntry(m_bands, band); }
    void SetBandData(int band, const ul1cal_pathlossData_T& record) { StoreWcdmaBandEntry(m_bands, band, record); }
    const QUIL_WCDMA_PathLossBand& Band(int band) const { return m_bands[static_cast<std::size_t>(band - 1)]; }

protected:
    bool IsHandled(int band) const override;
    int DecomposeBand(int band, const std::uint8_t* buffer, int size) override;
    int ComposeBand(int band, std::uint8_t* buffer, int size) override;
    void ReadBand(TIniFile* file, int band) override;
    void WriteBand(TIniFile* file, int band) override;

private:
    std::array<QUIL_WCDMA_PathLossBand, CWcdmaBands::kCount> m_bands{};
};

class CWcdmaPathLossRxD : public CWcdmaBandNvramItem {
public:
    CWcdmaPathLossRxD();
    ~CWcdmaPathLossRxD() override;

    // Every band's buffer takes the record size of the first band LID the database knows.
    int InitLidBuffer() override;

    bool IsAnyPathLossSectionExist(TIniFile* file);
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex);

    // One band's record (band 1 .. 19; another band reads as zeros and stores nothing). The
    // store changes the item's memory only, not which bands it holds.
    ul1cal_pathlossRxdData_T GetBandData(int band) const { return WcdmaBandEntry(m_bands, band); }
    void SetBandData(int band, const ul1cal_pathlossRxdData_T& record) { StoreWcdmaBandEntry(m_bands, band, record); }
    const QUIL_WCDMA_PathLossOffsetBand& Band(int band) const { return m_bands[static_cast<std::size_t>(band - 1)]; }

protected:
    bool IsHandled(int band) const override;
    int DecomposeBand(int band, const std::uint8_t* buffer, int size) override;
    int ComposeBand(int band, std::uint8_t* buffer, int size) override;
    void ReadBand(TIniFile* file, int band) override;
    void WriteBand(TIniFile* file, int band) override;

private:
    std::array<QUIL_WCDMA_PathLossOffsetBand, CWcdmaBands::kCount> m_bands{};
};
