#pragma once
// GSM RX path loss by L1 commands, third form: as the second form (CGsmPathLossV2) with two
// more losses per entry, the external-LNA ultra-high and bypass-low losses ("RX loss elna utra
// high", "RX loss elna bypass low", always in the file). The GSM core runs it as "RX Path Loss"
// on L1 targets with the V3 path-loss flags and without the V5 formats.
//
// A download reads the target back only when a band of GSM850 to PCS1900 lacks data, and then
// sends the target's records for those bands; GSM400 always goes as the item holds it. A failed
// upload keeps the item's valid flag, so a later download takes all four bands from the target.
#include "QuilCoreGsmItems.h"
#include "capability/CGsmCapability.h"
#include "items/common/ICalItemByL1Operation.h"

class CGsmPathLossV3 : public ICalItemByL1Operation {
public:
    static constexpr int kBandCount = QUIL_GSM_BAND_COUNT;
    static constexpr int kLossDecimals = 5;

    CGsmPathLossV3();
    ~CGsmPathLossV3() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);
    // One band's keys; always 0.
    int ReadFromFileSingleBand(TIniFile* file, int band);
    int WriteToFileSingleBand(TIniFile* file, int band);

    bool IsBandValid(int band) const { return band >= 0 && band < kBandCount && m_isBandValid[band]; }
    const QUIL_GsmRxPathLossBandV3& GetBand(int band) const { return m_bands[band]; }
    // An RF test page's band (0 to 4) for the next download or save; the valid state stays.
    void SetBand(int band, const QUIL_GsmRxPathLossBandV3& data) { m_bands[band] = data; }

private:
    bool m_isBandValid[kBandCount] = {};
    QUIL_GsmRxPathLossBandV3 m_bands[kBandCount] = {};
    QUIL_GsmRxPathLossV3_Cnf m_targetCopy{};
    CGsmCapability m_gsmCap;
};
