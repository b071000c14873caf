#pragma once
// The "cload" value of the DCXO low-power mode: the 4-byte field "cload_freq_offset" of the one
// record of "NVRAM_EF_L1_CLOAD_FREQ_OFFSET_LID". The GSM core runs it as its "DCXO LPM" item.
//
// Data file: section "DCXO low power mode data", keys "RF Chip ID" and "cload".
#include <cstdint>

#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"

class CGsmDcxoLpm : public ICalItemByNvramOperation {
public:
    static constexpr const char* kLid = "NVRAM_EF_L1_CLOAD_FREQ_OFFSET_LID";
    static constexpr const char* kSection = "DCXO low power mode data";
    static constexpr int kDefaultCload = 90000;

    CGsmDcxoLpm();
    ~CGsmDcxoLpm() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    // A file without the section gives 0 with the data left invalid (so a download refuses).
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyDcxoLpmSectionExist(TIniFile* file);

    std::int32_t GetCload() const { return m_cload; }

private:
    CNvramLidBuffer m_record{kLid};
    std::int32_t m_cload = 0;
};
