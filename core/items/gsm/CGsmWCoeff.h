#pragma once
// GSM receiver W coefficients of the main path kept in NVRAM: 19 complex coefficients (real and
// image parts) in the record of NVRAM_EF_L1_RFSPECIALCOEF_LID, converted by the device library.
// The GSM core runs it as "W Coefficient" on targets without the V5 formats.
//
// Data file: section "W Coefficients", keys "W image" and "W real" (19 values each).
//
// A download reads the target's record first, so the record's other fields keep their values.
#include "QuilCoreGsmItems.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmWCoeff : public ICalItemByNvramOperation {
public:
    CGsmWCoeff();
    ~CGsmWCoeff() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyWCoeffSectionExist(TIniFile* file);

    const QUIL_GsmWCoefficientNvram& GetCoefficients() const { return m_coefficients; }

private:
    CNvramLidBuffer m_record{gsm_item_texts::kRfSpecialCoefLid};
    QUIL_GsmWCoefficientNvram m_coefficients{};
};
