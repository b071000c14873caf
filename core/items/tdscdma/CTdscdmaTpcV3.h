#pragma once
// TD-SCDMA TX power control, V3 interface: the records of CTdscdmaTpc plus a wanted power offset
// and a PA middle power offset per band group (1/32 dB), moved with the TD-SCDMA TX transfer
// commands; each answer carries a status, 30 for success. The file adds "Wanted Power Offset"
// and "PA Middle Power Offset" to each band group's section, and always holds the maximum power
// keys.
#include <cstdint>

#include "items/tdscdma/CTdscdmaTpc.h"

class CTdscdmaTpcV3 : public CTdscdmaTpc {
public:
    CTdscdmaTpcV3();
    ~CTdscdmaTpcV3() override;

    // Band by band: a failure at a later band group leaves the earlier ones valid.
    int UploadFromFlash() override;
    // Without integrity recording, as the transfer commands are taken.
    int DownloadToFlash() override;
    int ReadFromFileSingleBand(TIniFile* file, int bandIndex) override;
    int WriteToFileSingleBand(TIniFile* file, int bandIndex) override;
    bool HasMaxPaPowerField(int bandIndex) override;

    std::int16_t GetWantedPowerOffset(int band) const { return m_wantedPowerOffset[band]; }
    std::int16_t GetPaMiddlePowerOffset(int band) const { return m_paMiddlePowerOffset[band]; }
    void SetPowerOffsets(int band, std::int16_t wanted, std::int16_t paMiddle)
    {
        m_wantedPowerOffset[band] = wanted;
        m_paMiddlePowerOffset[band] = paMiddle;
    }

private:
    // 0 for status 30; otherwise the status message and 1.
    int CheckStatus(std::uint16_t status);

    std::int16_t m_wantedPowerOffset[kBandGroupCount] = {};
    std::int16_t m_paMiddlePowerOffset[kBandGroupCount] = {};
};
