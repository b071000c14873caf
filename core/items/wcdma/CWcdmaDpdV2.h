#pragma once
// WCDMA digital pre-distortion data of DPD interface version 2: per DPD band (a band of the
// main path that the capability also lists as DPD band) one 8468-byte record with calibration
// state, PA profile, TX path compensation and the AM/PM gain tables of 15 sub-bands. All bands
// travel in one read; writes carry 5 records each. The item also keeps the VPA voltage pairs of
// the target's PMU, by which the file names the DC-DC registers.
//
// CWcdmaDpdV3 and CWcdmaDpdV5 derive from it with shorter records.
//
// Data file: "WCDMA BAND<n> DPD".
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "items/common/ICalItemByL1Operation.h"
#include "items/wcdma/CWcdmaBands.h"
#include "items/wcdma/CWcdmaTpc.h"
#include "QuilCoreDpd.h"
#include "common/TZeroedArray.h"

class CWcdmaDpdV2 : public ICalItemByL1Operation {
public:
    static constexpr int kTimeoutMs = 30000;
    static constexpr int kVpaSupportTimeoutMs = 500;
    static constexpr int kVpaQueryTimeoutMs = 2000;

    CWcdmaDpdV2();
    ~CWcdmaDpdV2() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyDpdSectionExist(TIniFile* file);
    // isHeld: the item holds the band's record from the target (CFileOverHeld).
    int ReadBandFromFile(TIniFile* file, int bandIndex, bool isHeld);
    int WriteBandToFile(TIniFile* file, int bandIndex);

    // The VPA voltage pairs of the target (no built-in table): false with the message when the
    // query is missing or fails. Copied to *out when that is another list.
    bool GetVpaVoltagePairStringList(std::vector<SVpaVoltagePair>* out);
    void GetFirstValidVpaVoltagePair(SVpaVoltagePair* out) const;
    // The first pair with the value (text), else the first pair; false only for an empty list.
    bool GetVpaVoltagePairByRegisterValue(SVpaVoltagePair* out, std::int32_t value) const;
    bool GetVpaVoltagePairByStringValue(SVpaVoltagePair* out, const std::string& text) const;
    // Form 1: sine/cosine words; other forms: plain.
    static void EncodePaPhase(double angle, std::int32_t* word, int form);
    static bool DecodePaPhase(std::int32_t word, std::int16_t* angle, int form);

    bool IsBandValid(int band) const { return band >= 1 && band <= CWcdmaBands::kCount && m_bandValid[band - 1]; }
    // The band's record as the target takes it.
    virtual QByteArray GetRecordBytes(int band) const;

protected:
    bool IsDpdBand(int band) const;
    std::vector<int> DpdBands() const;
    bool AnyBandValid() const;
    void ClearBandFlags();
    int PhaseForm() const;
    // The angles the file shows for the phase words: false with the mode of a word that is no
    // angle.
    bool PhaseAngles(const std::int32_t* phase, std::int16_t* angles, int* badMode) const;
    static QByteArray SectionOf(int band);

    // One band's keys into or from a record of either layout (the band's section; the record
    // names its band). isHeld: *record is the band's record from the target.
    template <typename Record>
    int ReadRecordKeys(TIniFile* file, int band, Record* record, bool isHeld);
    template <typename Record>
    int WriteRecordKeys(TIniFile* file, const Record& record);
    // Files the records of a reply by the band each names; a band outside 1 .. 19 is skipped with
    // a log line and makes the result 1.
    template <typename Record>
    int TakeRecords(const Record* records, int count, TZeroedArray<Record>& store);
    // The flagged DPD bands in band order, room per write command.
    std::vector<std::vector<int>> WriteBatches(int room) const;
    // Count at byte 2 and status at byte 4 (16 bits each): 0, or 203 with the status message.
    int CheckV2Confirmation(const std::uint8_t* confirm, int count);
    template <typename Matches>
    bool FindVpaPair(SVpaVoltagePair* out, Matches matches) const;
    // The refusal of a read naming more bands than its request holds.
    int RefuseTooManyBands(int bands, int room);
    // The checks of both file operations' starts.
    int BeginFileRead(TIniFile* file);

    std::array<bool, CWcdmaBands::kCount> m_bandValid{};
    bool m_isVpaListValid = false;
    std::vector<SVpaVoltagePair> m_vpaList;

private:
    TZeroedArray<QUIL_WCDMA_DpdBandV2> m_records;  // 19 bands
};
