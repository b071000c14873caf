#pragma once
// WCDMA transmit power control of bands 1 to 19: per band the TX DAC data (DC-DC levels, per PA
// mode the bias, VM and VGA DAC settings, sub-band and temperature compensation, PA switching
// points, power detector tables) and, where the target has it, the PA octave-level table and two
// extra PA gains. Kept in two NVRAM LIDs per band, or moved by the L1 TPC commands one band per
// call on targets that say so; the later versions (CWcdmaTpcV3, V5, V7) move several bands per
// call in the grouped records.
//
// Data file: "WCDMA BAND<n> TPC" ("WCDMA DUMMY BAND<n> TPC" for bands 15, 16 and 18).
#include <array>
#include <string>
#include <vector>

#include "items/common/ICalItemByNvramOperation.h"
#include "items/wcdma/CWcdmaBandLids.h"
#include "items/wcdma/CWcdmaBands.h"
#include "items/wcdma/WcdmaBandRecords.h"
#include "QuilCoreWcdma.h"

struct SVpaVoltagePair {
    std::string text;  // "3.4V"
    std::int32_t value = 0;
};

class CWcdmaTpc : public ICalItemByNvramOperation {
public:
    static constexpr int kTimeoutMs = 5000;

    CWcdmaTpc();
    ~CWcdmaTpc() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;
    // ReadFromFile over what the item holds, as a page's Import after its Read: a band whose flag
    // is set (read from the target or an earlier file) takes only what the file carries and keeps
    // the rest (a key the section lacks, the list entries past the last one it lists, the
    // fifteenth sub-band entry, the VGA DAC entries a plain read extrapolates); the format's
    // defaults fill in only a band that holds nothing.
    int ReadFromFileOverHeld(TIniFile* file);

    bool IsAnyTpcSectionExist(TIniFile* file);
    int ReadBandFromFile(TIniFile* file, int bandIndex);
    int WriteBandToFile(TIniFile* file, int bandIndex);

    // The target's VPA voltages (or the built-in table when the query is missing or fails).
    void GetVpaVoltageList(std::vector<SVpaVoltagePair>* out);
    // "1.600V" -> 7: a table text by its position, other texts by their number.
    static int VoltageTextToLevelIndex(const std::string& text);
    static std::string LevelIndexToVoltageText(int index);

    // One band as the L1 TPC commands carry it (offsets 2 .. 811; the caller sets offset 0).
    void BandToL1Record(int bandIndex, std::uint8_t* record) const;
    void L1RecordToBand(int bandIndex, const std::uint8_t* record);

    // One band's data as the TPC page shows it: its TX DAC record, PA octave-level block and
    // PGA 12A/12B gains (band 1 .. 19; another band reads as zeros and stores nothing). The
    // store changes the item's memory only, not which bands it holds.
    SWcdmaTpcDataForUIByBand GetBandData(int band) const;
    void SetBandData(int band, const SWcdmaTpcDataForUIByBand& data);
    // The band's 15 power-detector sub-band UARFCNs; answers 15.
    int GetPdSubbandMaxUarfcn(int band, std::uint16_t out[15]) const;
    // Lookups in the VPA voltage list (built on first use): the first entry whose register value
    // is above 0 (out unchanged when none); the first entry with the register value, or the
    // text, else the list's first entry (out unchanged for an empty list).
    void GetDefaultVpaVoltage(SVpaVoltagePair* out);
    // Whether the lookups answer from the list without asking the target.
    bool IsVpaVoltageListLoaded() const { return m_isVpaListValid; }
    void GetVpaVoltageByValue(SVpaVoltagePair* out, std::int32_t value);
    void GetVpaVoltageByText(SVpaVoltagePair* out, const std::string& text);

    const QUIL_WCDMA_TxDacBand& TxDac(int band) const { return m_txDac[static_cast<std::size_t>(band - 1)]; }
    const QUIL_WCDMA_PaOctLevel& OctLevel(int band) const { return m_octLevel[static_cast<std::size_t>(band - 1)]; }
    bool IsBandValid(int band) const { return m_bandValid[static_cast<std::size_t>(band - 1)]; }
    const char* Section(int band) const { return m_sections[static_cast<std::size_t>(band - 1)].constData(); }

protected:
    bool IsBand(int band) const { return m_rfCapSet.m_wcdmaCapObj.IsBandSupported(band); }
    std::vector<int> Bands() const;
    void SetBandValid(int band) { m_bandValid[static_cast<std::size_t>(band - 1)] = true; }
    void ClearFlags();

    // The grouped transfers of the later versions: the TPC region of Form's records.
    template <typename Form>
    int UploadGroups(const std::vector<std::vector<int>>& groups);
    template <typename Form>
    int DownloadGroups(const std::vector<std::vector<int>>& groups);

private:
    struct SSectionRead;
    using Bands19 = std::array<bool, CWcdmaBands::kCount>;
    // The file's bands; a band whose `held` entry is set keeps what its section does not carry.
    int ReadFile(TIniFile* file, const Bands19& held);
    int ReadBand(TIniFile* file, int bandIndex, const Bands19& held);
    void ReadBandPaSettings(const SSectionRead& section, int band);
    // Fails (with m_message) when a PA phase word of the band names no angle.
    int WriteBandPaSettingsToFile(TIniFile* file, int band);
    void QueryTxDacFields();
    // Every band's but the held ones.
    void ExtrapolateVgaDac(const Bands19& held);
    int PhaseForm() const;
    std::int32_t VpaValueOfText(const std::string& text);
    std::string VpaTextOfValue(std::int32_t value);

    CWcdmaBands::Names m_sections;
    CWcdmaBandLids m_txDacLids;
    CWcdmaBandLids m_octLevelLids;
    std::array<bool, CWcdmaBands::kCount> m_bandValid{};
    std::array<QUIL_WCDMA_TxDacBand, CWcdmaBands::kCount> m_txDac{};
    std::array<QUIL_WCDMA_PaOctLevel, CWcdmaBands::kCount> m_octLevel{};
    std::array<std::uint16_t, CWcdmaBands::kCount> m_pgaG12a{};
    std::array<std::uint16_t, CWcdmaBands::kCount> m_pgaG12b{};
    bool m_isVpaListValid = false;
    std::vector<SVpaVoltagePair> m_vpaList;
    bool m_hasDcdcField = false;
    bool m_hasVgaDac10Field = false;
};

// Versioned L1 interface 1: records of 5 bands, as many as the bands need.
class CWcdmaTpcV3 : public CWcdmaTpc {
public:
    int UploadFromFlash() override;
    int DownloadToFlash() override;
};

// Interface 2: one record of at most 8 bands; more supported bands refuse the upload with 1,
// bands beyond the eighth are not written.
class CWcdmaTpcV5 : public CWcdmaTpcV3 {
public:
    int UploadFromFlash() override;
    int DownloadToFlash() override;

protected:
    template <typename Form>
    int UploadOneRecord();
    template <typename Form>
    int DownloadOneRecord();
};

// Interface 3: as interface 2 in the larger records.
class CWcdmaTpcV7 : public CWcdmaTpcV5 {
public:
    int UploadFromFlash() override;
    int DownloadToFlash() override;
};
