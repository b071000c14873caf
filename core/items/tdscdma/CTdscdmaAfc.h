#pragma once
// TD-SCDMA frequency control: the initial AFC DAC value and the inverse slope (the AFC record of
// NVRAM_EF_JQD_TL1_AFC_DATA_LID, converted by the device library) and, when the NVRAM database
// has NVRAM_EF_JQD_TL1_CAP_DATA_LID, the crystal capacitor id (its field "capId"). The
// TD-SCDMA core runs it as its "AFC" item.
//
// Data file: "TDSCDMA AFC control" with "Initial value", "Slope" and, unless the TD-SCDMA chip id
// is 1 or 2, "CAP ID".
//
// Two valid flags, always set and cleared together: the cap id's and the AFC data's (the
// frame's data-valid flag).
//
// A download reads the target's records before composing, so the fields the item does not hold
// keep the target's values also when no upload came first.
#include <cstdint>
#include <string>
#include <vector>

#include "QuilCoreTdsItems.h"
#include "capability/CTdscdmaCapability.h"
#include "items/common/AfcSlopeText.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/tdscdma/TdscdmaItemTexts.h"

class CTdscdmaAfc : public ICalItemByNvramOperation {
public:
    static constexpr int kDefaultInitialValue = 2550;
    static constexpr double kDefaultSlope = 1.0;
    static constexpr int kDefaultCapId = 160;
    // A slope of 0 in a file stands for this one (1e-7 in single precision).
    static constexpr double kZeroSlopeReplacement = 1.0000000116860974e-7;

    CTdscdmaAfc();
    ~CTdscdmaAfc() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyAfcSectionExist(TIniFile* file);

    bool IsCapValid() const { return m_isCapValid; }
    const QUIL_TdsAfcData& GetAfcData() const { return m_afcData; }
    std::int32_t GetCapId() const { return m_capId; }
    // The pages' view of the data: one word (initial AFC DAC in the low, slope word in the high
    // half) and the cap ID. Setting them leaves the valid flags as they are.
    std::uint32_t GetAfcWord() const
    {
        return std::uint32_t(m_afcData.initValue) | (std::uint32_t(m_afcData.slopeInv) << 16);
    }
    void SetAfcData(std::uint32_t afcWord, std::uint32_t capId)
    {
        m_afcData.initValue = static_cast<std::uint16_t>(afcWord & 0xFFFFu);
        m_afcData.slopeInv = static_cast<std::uint16_t>(afcWord >> 16);
        m_capId = static_cast<std::int32_t>(capId);
    }

    // The Export's text of a slope word, which reads back as that word on any handset; a file's
    // text equal to it keeps the held word.
    static std::string SlopeText(std::uint16_t slopeInv);
    // The word a file's slope is stored as.
    static std::uint16_t SlopeWordOf(double slope);

private:
    // What the Export wrote before every word had a text of its own.
    static std::string OlderSlopeText(std::int64_t slopeInv);
    static const afc_slope_text::SRule kSlopeRule;
    static bool IsCapLidPresent();
    // The AFC record and, where the database has it, the CAP record.
    std::vector<CNvramLidBuffer*> Records();
    // Chips 1 and 2 keep no cap id in the file.
    bool HasCapIdKey() const;

    CNvramLidBuffer m_afcRecord{tdscdma_item_texts::kAfcLid};
    CNvramLidBuffer m_capRecord{tdscdma_item_texts::kCapLid};
    QUIL_TdsAfcData m_afcData{};
    std::int32_t m_capId = 0;
    bool m_isCapValid = false;
    CTdscdmaCapability m_tdsCap;
};
