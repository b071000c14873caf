#pragma once
// GSM RX path loss of targets that keep it in NVRAM: per band, 13 sub-band entries (maximum
// ARFCN and loss) of NVRAM_EF_L1_AGCPATHLOSS_LID and, where the NVRAM database knows
// NVRAM_EF_L1_LNAPATHLOSS_LID, the middle and low LNA losses of each entry. Both records are
// converted whole by the device library. The GSM core runs it as "RX Path Loss" on targets
// without the L1 path-loss commands.
//
// Data file: one section per band ("<band> Sub band, RX loss"), keys "Max ARFCN", "RX loss" and,
// with the middle-loss capability, "RX loss middle" and "RX loss low" (see CGsmRxLossLists).
//
// A download reads the target's records first and keeps the target's values for every band the
// item does not hold (a file with only some band sections changes only those bands).
#include <cstdint>

#include "QuilCoreGsmItems.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmPathLoss : public ICalItemByNvramOperation {
public:
    static constexpr int kBandCount = QUIL_GSM_BAND_COUNT;
    static constexpr int kLossDecimals = 3;

    CGsmPathLoss();
    ~CGsmPathLoss() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);

    bool IsBandValid(int band) const { return band >= 0 && band < kBandCount && m_isBandValid[band]; }
    const QUIL_GsmAgcPathLossTable& GetAgcTable() const { return m_agcTable; }
    const QUIL_GsmLnaPathLossTable& GetLnaTable() const { return m_lnaTable; }
    // The RF test pages' tables for the next download or save; whether the item holds data read
    // from the target or a file stays as it was.
    void SetAgcTable(const QUIL_GsmAgcPathLossTable& table) { m_agcTable = table; }
    void SetLnaTable(const QUIL_GsmLnaPathLossTable& table) { m_lnaTable = table; }

private:
    // Asked each time: the NVRAM database of the connected target may or may not know the LID.
    static bool IsLnaLidKnown();
    void RefreshSupportedBands();
    std::vector<CNvramLidBuffer*> Records();
    void ReadBand(TIniFile* file, int band);

    CNvramLidBuffer m_agcRecord{gsm_item_texts::kAgcPathLossLid};
    CNvramLidBuffer m_lnaRecord{gsm_item_texts::kLnaPathLossLid};
    QUIL_GsmAgcPathLossTable m_agcTable{};
    QUIL_GsmAgcPathLossTable m_agcTargetCopy{};
    QUIL_GsmLnaPathLossTable m_lnaTable{};
    QUIL_GsmLnaPathLossTable m_lnaTargetCopy{};
    bool m_isBandValid[kBandCount] = {};
    bool m_isBandSupported[kBandCount] = {};
    CGsmCapability m_gsmCap;
};
