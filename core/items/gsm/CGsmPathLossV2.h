#pragma once
// GSM RX path loss of targets that take it by L1 commands, second form: all five bands in one
// record (13 entries of maximum ARFCN and four losses per band), read and written with one
// command each. The GSM core runs it as "RX Path Loss" on L1 targets without the V3 and V5 forms.
//
// Data file: the band sections of the NVRAM item; keys "Max ARFCN", "RX loss", with the middle
// capability "RX loss middle" and "RX loss low", with the TLF capability "RX loss middle TLF";
// losses written with five decimals.
//
// A download reads all bands back first and sends the target's own records for the bands the
// item does not hold.
#include "QuilCoreGsmItems.h"
#include "capability/CGsmCapability.h"
#include "items/common/ICalItemByL1Operation.h"

class CGsmPathLossV2 : public ICalItemByL1Operation {
public:
    static constexpr int kBandCount = QUIL_GSM_BAND_COUNT;
    static constexpr int kLossDecimals = 5;

    CGsmPathLossV2();
    ~CGsmPathLossV2() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);

    bool IsBandValid(int band) const { return band >= 0 && band < kBandCount && m_isBandValid[band]; }
    const QUIL_GsmRxPathLossBandV2& GetBand(int band) const { return m_bands[band]; }
    // An RF test page's band (0 to 4) for the next download or save; the valid state stays.
    void SetBand(int band, const QUIL_GsmRxPathLossBandV2& data) { m_bands[band] = data; }

private:
    bool m_isBandValid[kBandCount] = {};
    QUIL_GsmRxPathLossBandV2 m_bands[kBandCount] = {};
    QUIL_GsmRxPathLossV2_Cnf m_targetCopy{};
    CGsmCapability m_gsmCap;
};
