#pragma once
// The WCDMA MIPI tables of the RF front end, per band of the extended capability, moved between
// the target and the item's memory only: the item has no file form, and its file operations
// only check that a file is given.
#include <array>

#include "items/common/ICalItemByL1Operation.h"
#include "items/wcdma/CWcdmaBands.h"
#include "items/wcdma/WcdmaBandRecords.h"
#include "QuilCoreWcdma.h"

class CWcdmaMipi : public ICalItemByL1Operation {
public:
    CWcdmaMipi();
    ~CWcdmaMipi() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    // 50 without a file, else 0; the message is kept and nothing is read or written.
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // One band's table (band 1 .. 19; another band reads as zeros and stores nothing). The
    // store changes the item's memory only.
    URfTestResultGetMIPICodeWord GetBandData(int band) const { return WcdmaBandEntry(m_records, band); }
    void SetBandData(int band, const URfTestResultGetMIPICodeWord& record) { StoreWcdmaBandEntry(m_records, band, record); }
    const QUIL_WCDMA_MipiRecord& Record(int band) const { return m_records[static_cast<std::size_t>(band - 1)]; }
    bool IsBandValid(int band) const { return m_bandValid[static_cast<std::size_t>(band - 1)]; }

private:
    int CheckFileOnly(TIniFile* file) const;

    std::array<QUIL_WCDMA_MipiRecord, CWcdmaBands::kCount> m_records{};
    std::array<bool, CWcdmaBands::kCount> m_bandValid{};
};
