#pragma once
// The target's barcode: the one record of "NVRAM_EF_BARCODE_NUM_LID", 64 one-byte fields
// "nvram_ef_barcode_num[0]" ... "[63]". Data file: section "Barcode", key "Barcode".
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"

class CBarcode : public ICalItemByNvramOperation {
public:
    static constexpr int kBarcodeSize = 64;  // at most 63 characters and a terminator
    static constexpr const char* kLid = "NVRAM_EF_BARCODE_NUM_LID";
    static constexpr const char* kSection = "Barcode";
    static constexpr const char* kKey = "Barcode";

    CBarcode();
    ~CBarcode() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyBarcodeSectionExist(TIniFile* file);

    const char* GetBarcode() const { return m_barcode; }

private:
    CNvramLidBuffer m_record{kLid};
    char m_barcode[kBarcodeSize] = {};
};
