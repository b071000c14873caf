#pragma once
// WCDMA DPD data of DPD interface version 3 (and, in CWcdmaDpdV5, version 5): 4596-byte band
// records with 240 path compensation values and 8-bit AM/PM gain tables, and per band the 15
// sub-band maximum UARFCNs of its TPC data: read from the target's TPC records after an upload,
// from the band's TPC section on a load (never written).
#include <array>

#include "items/wcdma/CWcdmaDpdV2.h"

class CWcdmaDpdV3 : public CWcdmaDpdV2 {
public:
    using UarfcnTable = std::array<std::uint16_t, QUIL_WCDMA_DPD_SUBBANDS>;

    CWcdmaDpdV3();
    ~CWcdmaDpdV3() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // The DPD band test for band index + 1.
    bool IsDpdBand(int bandIndex) const { return CWcdmaDpdV2::IsDpdBand(bandIndex + 1); }
    QByteArray GetRecordBytes(int band) const override;
    const UarfcnTable& SubbandUarfcns(int band) const { return m_uarfcns[static_cast<std::size_t>(band - 1)]; }

protected:
    // What differs between versions 3 and 5: the transfers and their confirmations.
    virtual int ReadDpd(const std::vector<int>& bands);
    virtual int WriteDpd(const std::vector<int>& bands);
    virtual int ReadTpcUarfcns(const std::vector<int>& bands);
    virtual int WriteRoom() const { return QUIL_WCDMA_DPD_V3_WRITE_RECORDS; }

    // The confirmation failure: "QUIL_RESULT = " with the text of result 1.
    int FailConfirmation();
    // The sub-band UARFCNs of TPC band records (band in the first byte).
    int TakeTpcUarfcns(const std::uint8_t* records, int count);

    std::vector<QUIL_WCDMA_DpdBandV3> m_v3Records;  // 19 bands, on the heap
    std::array<UarfcnTable, CWcdmaBands::kCount> m_uarfcns{};
};
