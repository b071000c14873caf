#pragma once
// GSM GMSK transmit power control (APC): per band GSM850 to PCS1900 the TX power levels, sixteen
// ramp-up and ramp-down profiles, twelve subbands (max ARFCN, mid level, weights), the battery
// compensation table, the APC dc offsets and the TX AFC DAC offset. The GSM core runs it as
// "GMSK Level, Ramp".
//
// Two ways to the target, chosen at every operation: one NVRAM LID per band, converted by the
// device library; or, on targets that take their TX calibration by L1 commands, the L1 APC
// commands (GMSK half), which carry a 5x5 battery table in place of the 3x3 one.
//
// Data file: one section per supported band ("GSM900 level, ramp", ...).
//
// An NVRAM download reads the target's records of the bands it writes first, so the records'
// fields outside the ramp table keep the target's values also after a file-only load.
#include <algorithm>
#include <cstdint>

#include "QuilCoreGsmTxItems.h"
#include "capability/CGsmCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmApcGmsk : public ICalItemByNvramOperation {
public:
    static constexpr int kBandCount = gsm_item_texts::kBandCount;
    static constexpr int kUploadTimeoutMs = 5000;

    struct SBand {
        std::uint16_t apcDcOffset = 0;     // 10 bits reach the target
        std::uint16_t lowApcDcOffset = 0;  // packed level word only
        std::int32_t apcLowestPower = 0;   // packed level word only; low 8 bits reach the target
        QUIL_GsmRampTable table{};         // mid levels are power control levels here
    };

    CGsmApcGmsk();
    ~CGsmApcGmsk() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyApcSectionExist(TIniFile* file);

    const SBand& Band(int band) const { return m_bands[band]; }
    // The RF test pages' values of one band (0 to 4) for the next download or save; whether the
    // item holds data read from the target or a file stays as it was.
    void SetBand(int band, const SBand& data) { m_bands[band] = data; }
    const std::uint16_t* Battery5x5(int band) const { return m_battery5x5[band]; }
    // The RF test pages' 25 values of one band's 5x5 battery compensation; the valid state stays.
    void SetBattery5x5(int band, const std::uint16_t* values)
    {
        std::copy(values, values + QUIL_GSM_APC_BATTERY_5X5, m_battery5x5[band]);
    }
    bool IsBandPresent(int band) const { return m_isBandPresent[band]; }

private:
    void RefreshBands();
    bool IsHandled(int band) const { return band > 0 && m_isBandSupported[band]; }
    // The level word the target takes for the band.
    std::uint32_t LevelWord(int band) const;
    void FixUpBand(int band);
    void ReadBand(TIniFile* file, int band);
    void WriteBand(TIniFile* file, int band);
    int UploadByL1();
    int DownloadByL1();

    CNvramLidBuffer m_records[kBandCount];
    SBand m_bands[kBandCount];
    std::uint16_t m_battery5x5[kBandCount][QUIL_GSM_APC_BATTERY_5X5] = {};
    // The neutral value the band's battery table was filled with at its last read from the
    // target (it held zeros), else 0.
    std::uint16_t m_batteryFilled[kBandCount] = {};
    // The subbands whose max ARFCN the handset held as 0x7FFF (CGsmApcTable::FixUp).
    std::uint16_t m_heldMaxArfcn[kBandCount] = {};
    bool m_isBandSupported[kBandCount] = {};
    bool m_isBandPresent[kBandCount] = {};
    CGsmCapability m_gsmCap;
};
