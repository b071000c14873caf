#pragma once
// GSM RX path loss of targets with the V5 data formats, for the main receive path (set 0, "RX")
// and the diversity path (set 1, "RXD"), five bands each, in the V3 entry layout. It travels in
// the V5 RX calibration record with a band mask: the target changes exactly the bands of the
// mask, so the item never reads back before writing. GSM400 has no mask bit and is never sent.
// The GSM core runs it as "RX Path Loss" on V5 targets with the L1 path-loss commands.
//
// Data file: "<band> Sub band, RX loss" (set 0) and "<band> Sub band, RXD loss" (set 1); keys as
// the V3 item, the two extra losses named "RX loss utra high" / "RX loss utra low" on targets
// with the ultra mode, else "RX loss elna utra high" / "RX loss elna bypass low".
//
// Supported bands: set 0 from the GSM band word, set 1 from the V5 band word; a target whose V5
// band word is not valid has no supported diversity band.
#include <cstdint>
#include <memory>

#include "QuilCoreGsmItems.h"
#include "capability/CGsmCapability.h"
#include "items/common/ICalItemByL1Operation.h"

class CGsmPathLossV5 : public ICalItemByL1Operation {
public:
    static constexpr int kSetCount = QUIL_GSM_V5_PATH_SETS;
    static constexpr int kBandCount = QUIL_GSM_BAND_COUNT;
    static constexpr int kLossDecimals = 5;

    CGsmPathLossV5();
    ~CGsmPathLossV5() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);
    // One band's keys of one set; always 0.
    int ReadFromFileSingleBand(TIniFile* file, int set, int band);
    int WriteToFileSingleBand(TIniFile* file, int set, int band);

    bool IsBandValid(int set, int band) const;
    const QUIL_GsmRxPathLossBandV3& GetBand(int set, int band) const { return m_bands[set][band]; }
    // An RF test page's band (0 to 4) of one path for the next download or save; the valid state stays.
    void SetBand(int set, int band, const QUIL_GsmRxPathLossBandV3& data) { m_bands[set][band] = data; }

private:
    void SupportedBands(int set, bool out[kBandCount]) const;
    static const char* Section(int set, int band);
    // Mask bits of the bands 1 to 4 of each set marked in bands.
    static std::uint16_t BandMask(const bool bands[kSetCount][kBandCount]);

    bool m_isBandValid[kSetCount][kBandCount] = {};
    QUIL_GsmRxPathLossBandV3 m_bands[kSetCount][kBandCount] = {};
    CGsmCapability m_gsmCap;
};
