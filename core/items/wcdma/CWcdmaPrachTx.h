#pragma once
// PRACH transmit temperature compensation of the supported WCDMA bands: eight values per PA
// mode, one LID per band ("NVRAM_EF_UL1_TXPRACHTMCOMP_BAND<n>_LID").
//
// Data file: "WCDMA BAND<n> PRACH TX Temperature Compensation", keys "RF Chip ID" and
// "Temperature compensation dB, PA high mode" (middle, low): eight dB values each.
#include <array>

#include "items/wcdma/CWcdmaBandNvramItem.h"
#include "QuilCoreWcdma.h"

class CWcdmaPrachTx : public CWcdmaBandNvramItem {
public:
    CWcdmaPrachTx();
    ~CWcdmaPrachTx() override;

    bool IsAnyPrachTxSectionExist(TIniFile* file);

    const QUIL_WCDMA_PrachTempCompBandData& Band(int band) const { return m_bands[static_cast<std::size_t>(band - 1)]; }

protected:
    bool IsHandled(int band) const override;
    int DecomposeBand(int band, const std::uint8_t* buffer, int size) override;
    int ComposeBand(int band, std::uint8_t* buffer, int size) override;
    void ReadBand(TIniFile* file, int band) override;
    void WriteBand(TIniFile* file, int band) override;

private:
    std::array<QUIL_WCDMA_PrachTempCompBandData, CWcdmaBands::kCount> m_bands{};
};
