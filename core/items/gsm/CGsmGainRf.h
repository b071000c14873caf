#pragma once
// GSM TX gain RF: per band a list of gains kept in NVRAM_EF_L1_GAINRF_LID, converted by the
// device library. How many gains a band holds is the target's answer to one count query per
// item. The GSM core runs it as "Gain RF".
//
// Data file: "TX Gain RF" with "<band> band Gain RF(dB)" for GSM850 to PCS1900, the gains in dB
// with five decimals (stored in 1/32 dB, truncated).
//
// A download reads the target's record first: the bands the file lacks, and the gains past the
// count, keep the target's values. A count the record has no room for (above 64) fails every
// operation with 205 instead of reaching past the bands' arrays.
#include <cstdint>

#include "QuilCoreGsmItems.h"
#include "capability/CGsmCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmGainRf : public ICalItemByNvramOperation {
public:
    static constexpr int kBandCount = gsm_item_texts::kBandCount;

    CGsmGainRf();
    ~CGsmGainRf() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyGainRfSectionExist(TIniFile* file);

    int GetGainRfCount() const { return m_gainRfCount; }
    bool IsBandPresent(int band) const { return m_isBandPresent[band]; }
    const QUIL_GsmGainRfRecord& GetRecord() const { return m_gainRf; }

private:
    // Asks the target once; a failed query leaves 0. Non-zero (205, with the message) when the
    // count does not fit the record.
    int QueryCount();
    int ReadFromTarget();
    int CheckNextActionAfterUploadDone();
    int WriteToTarget();
    void RefreshBands();

    CNvramLidBuffer m_record{gsm_item_texts::kGainRfLid};
    QUIL_GsmGainRfRecord m_gainRf{};
    QUIL_GsmGainRfRecord m_targetGainRf{};
    bool m_isCountQueried = false;
    std::uint8_t m_gainRfCount = 0;
    bool m_isDownload = false;
    bool m_isBandPresent[kBandCount] = {};
    bool m_isBandSupported[kBandCount] = {};
    CGsmCapability m_gsmCap;
};
