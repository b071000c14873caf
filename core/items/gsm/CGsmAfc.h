#pragma once
// GSM frequency control of the crystal oscillator: the initial AFC DAC value and the inverse
// slope (fields "dacValue" and "slopeInv" of NVRAM_EF_L1_AFCDATA_LID), the crystal cap id
// (field "cap_id" of NVRAM_EF_L1_CRYSTAL_CAPDATA_LID) and, on targets that keep it, the crystal
// AFC table in the same record as the cap id. The GSM core runs it as its "AFC" item.
//
// Data file: "AFC control" ("Initial value", "Slope") and "Crystal AFC control" ("cap_id" and
// the table keys "AFC DAC<n> " and "Freq ERR<n> ", n = 0..32, each ending in a blank).
//
// Three valid flags: AFC data (the frame's data-valid flag), cap id and table. The table reaches the target only after a file
// read that found both sections; an upload leaves the table flag as it was.
//
// A download reads the target's records before composing, so the fields of the two LIDs that
// the item does not hold keep the target's values even when no upload came first; the cap id is
// composed into both buffers of the shared LID, so writing the table record after the cap record
// keeps the cap id the item holds.
#include <cstdint>
#include <string>
#include <vector>

#include "QuilCoreGsmItems.h"
#include "items/common/AfcSlopeText.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmAfc : public ICalItemByNvramOperation {
public:
    static constexpr int kDefaultInitialValue = 4100;
    static constexpr double kDefaultSlope = 1.0;
    static constexpr int kDefaultCapId = 31;
    // A slope of 0 in a file stands for this one (its inverse then saturates).
    static constexpr float kZeroSlopeReplacement = 1e-7f;

    CGsmAfc();
    ~CGsmAfc() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyAfcSectionExist(TIniFile* file);

    bool IsTableDataValid() const { return m_isTableDataValid; }
    bool IsCapDataValid() const { return m_isCapDataValid; }
    std::uint16_t GetInitialValue() const { return m_initialValue; }
    std::int32_t GetSlopeInv() const { return m_slopeInv; }
    std::int32_t GetCapId() const { return m_capId; }
    const QUIL_GsmCrystalAfcTable& GetCrystalAfcTable() const { return m_crystalAfcTable; }
    // The RF test pages' values for the next download or save; whether the item holds data read
    // from the target or a file stays as it was.
    void SetAfcData(std::uint16_t initialValue, std::int32_t slopeInv)
    {
        m_initialValue = initialValue;
        m_slopeInv = slopeInv;
    }
    void SetCapId(std::int32_t capId) { m_capId = capId; }

    // The Export's text of a slope word, which reads back as that word on any handset (every
    // word of the field has one); a file's text equal to it keeps the held word.
    static std::string SlopeText(std::int32_t slopeInv);
    // The word a file's slope is stored as.
    static std::int32_t SlopeWordOf(double slope);

private:
    static const afc_slope_text::SRule kSlopeRule;
    bool IsTableSupported() const { return m_gsmCap.IsCrystalCapDataSupported(); }
    // The records of the item's LIDs: AFC, cap id and, where the target keeps it, the table.
    std::vector<CNvramLidBuffer*> Records();
    // Two consecutive used entries with the same frequency error: the target cannot interpolate.
    bool HasRepeatedFrequencyError() const;

    CNvramLidBuffer m_afcRecord{gsm_item_texts::kAfcDataLid};
    CNvramLidBuffer m_tableRecord{gsm_item_texts::kCrystalCapDataLid};
    CNvramLidBuffer m_capRecord{gsm_item_texts::kCrystalCapDataLid};
    bool m_isTableDataValid = false;
    bool m_isCapDataValid = false;
    std::uint16_t m_initialValue = 0;
    std::int32_t m_slopeInv = 0;
    std::int32_t m_capId = 0;
    QUIL_GsmCrystalAfcTable m_crystalAfcTable{};
    CGsmCapability m_gsmCap;
};
