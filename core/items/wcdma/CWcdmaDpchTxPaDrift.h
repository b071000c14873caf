#pragma once
// DPCH PA drift compensation of the WCDMA bands the PA-drift band word names: the W and H gain
// corrections applied when the PA switches mode, one LID per band
// ("NVRAM_EF_UL1_TXPADRIFTCOMP_BAND<n>_LID").
//
// Data file: "WCDMA BAND<n> PA Drift Compensation", keys "RF Chip ID", six W keys (two dB
// values) and six H keys (four dB values).
#include <array>

#include "items/wcdma/CWcdmaBandNvramItem.h"
#include "QuilCoreWcdma.h"

class CWcdmaDpchTxPaDrift : public CWcdmaBandNvramItem {
public:
    CWcdmaDpchTxPaDrift();
    ~CWcdmaDpchTxPaDrift() override;

    bool IsAnyPaDriftSectionExist(TIniFile* file);

    const QUIL_WCDMA_PaDriftBandData& Band(int band) const { return m_bands[static_cast<std::size_t>(band - 1)]; }

protected:
    bool IsHandled(int band) const override;
    int DecomposeBand(int band, const std::uint8_t* buffer, int size) override;
    int ComposeBand(int band, std::uint8_t* buffer, int size) override;
    void ReadBand(TIniFile* file, int band) override;
    void WriteBand(TIniFile* file, int band) override;

private:
    std::array<QUIL_WCDMA_PaDriftBandData, CWcdmaBands::kCount> m_bands{};
};
