#pragma once
// Multi-RAT AFC data: initial DAC value, 4096 / slope, cap id, and by generation the DCXO
// low-power-mode load (cload) and the aac value. The generation is the AFC version the
// multi-RAT capability reports (3, 2, anything else 1), read at every operation.
//
// Data file: "MMRF AFC control" ("Initial value", "Slope", "cap_id", "aac"), cload in "DCXO low
// power mode data". Older files keep the main keys in "AFC control" and the cap id in "Crystal
// AFC control"; they are read, but always written in the newer layout.
#include <cstdint>

#include "capability/CMmrfCapability.h"
#include "items/common/ICalItemByL1Operation.h"

class CMmrfAfc : public ICalItemByL1Operation {
public:
    static constexpr const char* kSection = "MMRF AFC control";
    static constexpr const char* kOldAfcSection = "AFC control";
    static constexpr const char* kOldCrystalSection = "Crystal AFC control";
    static constexpr const char* kDcxoSection = "DCXO low power mode data";
    static constexpr int kDefaultInitialValue = 4100;
    static constexpr double kDefaultSlope = 1.0;
    static constexpr int kDefaultCapId = 31;
    static constexpr int kDefaultCload = 90000;

    CMmrfAfc();
    ~CMmrfAfc() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyMmrfAfcSectionExist(TIniFile* file);
    bool IsAnyAfcSectionExist(TIniFile* file);
    bool IsAnyDcxoLpmSectionExist(TIniFile* file);

    // 3, 2 or 1.
    int Generation() const;
    // The cload belongs to this item: generation above 1 and the capability's DCXO flag.
    bool IsDcxoConditionMet() const;

    std::uint16_t GetInitialValue() const { return m_initialValue; }
    std::int32_t GetSlopeInv() const { return m_slopeInv; }
    std::int32_t GetCapId() const { return m_capId; }
    std::int32_t GetCload() const { return m_cload; }
    std::uint16_t GetAac() const { return m_aac; }
    // Replaces the values a page edits; cload and aac stay, and so does the data-valid state:
    // data never read or loaded is still refused by a download.
    void SetAfcData(std::uint16_t initialValue, std::int32_t slopeInv, std::int32_t capId)
    {
        m_initialValue = initialValue;
        m_slopeInv = slopeInv;
        m_capId = capId;
    }

private:
    CMmrfCapability m_mmrfCap;
    std::uint16_t m_initialValue = 0;
    std::int32_t m_slopeInv = 0;
    std::int32_t m_capId = 0;
    std::int32_t m_cload = 0;
    std::uint16_t m_aac = 0;
};
