#pragma once
// WCDMA automatic frequency control: the initial AFC DAC value and the slope in
// "NVRAM_EF_UL1_AFCDAC_LID", and on crystal targets the cap ID in "NVRAM_EF_UL1_AFCCAP_LID",
// moved by field name through the NVRAM database. The two parts have valid flags of their own.
//
// Data file: "WCDMA AFC control" ("RF Chip ID", "Initial value", "Slope") and, on crystal
// targets, "WCDMA Crystal AFC control" ("RF Chip ID", "cap_id").
#include <cstdint>
#include <string>

#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"

class CWcdmaAfc : public ICalItemByNvramOperation {
public:
    static constexpr const char* kDacLid = "NVRAM_EF_UL1_AFCDAC_LID";
    static constexpr const char* kCapLid = "NVRAM_EF_UL1_AFCCAP_LID";
    static constexpr int kDefaultInitDac = 4100;
    static constexpr int kDefaultCapId = 128;

    CWcdmaAfc();
    ~CWcdmaAfc() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyAfcSectionExist(TIniFile* file);

    // The target's slope of a file's "Slope": 4096 / slope rounded half away from zero in
    // single precision; 0 counts as 0.0000001. Quotients beyond the 32-bit range saturate.
    static std::int32_t SlopeFromFile(double slope);
    // The text an Export writes of a slope word, which reads back as that word on any handset
    // (every word of the field has one); a file's text equal to it keeps the held word.
    static std::string SlopeText(std::int32_t slope);

    std::uint16_t GetInitDac() const { return m_initDac; }
    std::int32_t GetSlope() const { return m_slope; }
    std::int32_t GetCapId() const { return m_capId; }
    bool IsDacValid() const { return m_isDacValid; }
    // The RF test pages' values (initial DAC and slope, then cap ID) for the next download or
    // save; whether the item holds data read from the target or a file stays as it was.
    void SetAfcData(std::uint16_t initDac, std::int32_t slope, std::int32_t capId)
    {
        m_initDac = initDac;
        m_slope = slope;
        m_capId = capId;
    }
    bool IsCapValid() const { return m_isCapValid; }

private:
    bool HasCrystal() const { return m_rfCapSet.m_wcdmaCapObj.IsCrystalSupported(); }

    CNvramLidBuffer m_dacRecord{kDacLid};
    CNvramLidBuffer m_capRecord{kCapLid};
    std::uint16_t m_initDac = 0;
    std::int32_t m_slope = 0;
    std::int32_t m_capId = 0;
    bool m_isCapValid = false;
    bool m_isDacValid = false;
};

// An item shell of the AFC family without operations of its own: the core creates and deletes
// it and never runs it.
class CWcdmaAfcV3 : public IGeneralOperation {
public:
    CWcdmaAfcV3();
    ~CWcdmaAfcV3() override;

private:
    [[maybe_unused]] void* m_reserved = nullptr;
};
