#pragma once
// LTE transmit power control data per band, in up to three kinds (normal, HRM, filter mode),
// one 2154-byte record per kind and band through the LTE TPC commands. The first interface
// version of the LTE TPC item; CLteTpcCaV2 and CLteTpcCaV3 derive from it and use its file
// readers and writers for their route records.
//
// Data file: "LTE BAND<n> TPC", "LTE BAND<n> HRM TPC", "LTE BAND<n> FILTER MODE TPC".
#include <cstdint>
#include <string>
#include <vector>

#include "common/TZeroedArray.h"
#include "capability/CLteCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreLte.h"

class CLteTpc : public ICalItemByL1Operation {
public:
    static constexpr int kKinds = 3;  // 0 normal, 1 HRM, 2 filter mode
    static constexpr int kBandSlots = CLteCapability::kBandSlots;
    static constexpr int kDc2dcLevels = 50;

    CLteTpc();
    ~CLteTpc() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTpcSectionExist(TIniFile* file);

    bool IsBandValid(int kind, int bandIndex) const;
    const SLteTpcBandRecord& GetRecord(int kind, int bandIndex) const;
    // Replaces the record of a kind and band index (a page's edits); false outside the table.
    // The data-valid state does not change: a download still needs an upload or load first.
    bool SetRecord(int kind, int bandIndex, const SLteTpcBandRecord& record);

    // The DC-DC level table: level n (1 to 50) is "0.1V" ... "5.0V"; "0.2V" outside.
    static std::string Dc2dcLevelText(int level);
    // The level of a text: an exact entry, 1 for a text without "V", else the first entry not
    // below the text's number (50 above 5.0 V).
    static int Dc2dcLevelOf(const std::string& text);

protected:
    // The file's keys of one band record. The PA control keys ("Pa control level" to
    // "Pa control vm1"), then the compensation keys (PA gain tables, frequencies, power
    // detector tables and coupler losses). EARFCN lists are converted with the 3GPP row of
    // earfcnBandIndex (band number - 1). Readers fill a zero-filled work record.
    static void ReadPaControlKeys(TIniFile* file, const char* section, SLteTpcBandRecord& record);
    static void ReadCompensationKeys(TIniFile* file, const char* section, SLteTpcBandRecord& record,
                                     int earfcnBandIndex);
    static void WritePaControlKeys(TIniFile* file, const char* section, const SLteTpcBandRecord& record, bool withVm);
    static void WriteCompensationKeys(TIniFile* file, const char* section, const SLteTpcBandRecord& record);

    CLteCapability m_lteCapObj;

private:
    // Fills the band list of a kind from the capability; false with the kind's message.
    bool FillBandList(int kind, bool onTransfer);
    bool IsKindUsed(int kind) const;
    bool IsInList(int kind, int bandIndex) const;
    SLteTpcBandRecord& Record(int kind, int bandIndex);
    QByteArray SectionOf(int kind, int bandIndex) const;
    int ReadBand(int kind, int bandIndex);
    int WriteBand(int kind, int bandIndex);
    void ReadKind(TIniFile* file, int kind);
    void WriteKind(TIniFile* file, int kind);

    // 414 KB of records: kept on the heap, by kind then band index.
    TZeroedArray<SLteTpcBandRecord> m_tpcData;
    std::uint8_t m_isBandValid[kKinds][kBandSlots] = {};
    std::uint8_t m_hrmBands[kBandSlots] = {};
    std::uint8_t m_filterModeBands[kBandSlots] = {};
    bool m_supportBands[kBandSlots] = {};
};
