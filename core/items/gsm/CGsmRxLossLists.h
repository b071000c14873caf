#pragma once
// The INI lists of the GSM RX path-loss items (the NVRAM item and the L1 items V2, V3 and V5):
// per band section, "Max ARFCN" and one list per loss, twelve values each (sub-band entries 0 to
// 11; entry 12 is the terminator the target expects). Losses are kept in 1/8 dB in signed 8-bit
// fields: a file's dB value times 8, truncated toward zero, keeps its low 8 bits (20 dB is stored
// as -96); a written value is the field times 0.125.
//
// The readers take at most 13 values of a list and then force entry 12 to the terminator
// (maximum ARFCN -1, loss 0). Entries a shorter list does not reach take the key's default
// (maximum ARFCN -1, loss 0), so a short list never leaves values of an earlier file behind.
//
// The entries are those of the item's record; the helpers address the field by member pointer,
// so one set of readers and writers serves the records of every version.
#include <cstdint>
#include <string>
#include <vector>

#include "QuilCoreGsmItems.h"
#include "common/TIniFile.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmRxLossLists {
public:
    static constexpr int kEntries = 13;      // entries of a band record
    static constexpr int kFileValues = 12;   // values of a list in the file
    static constexpr std::int16_t kArfcnTerminator = -1;

    // A dB value of the file -> the 1/8 dB field (truncated toward zero, low 8 bits kept).
    static std::int8_t DbToLoss(double db);
    // The field -> its text with the given decimals.
    static std::string LossText(std::int8_t loss, int decimals);

    static void ParseArfcns(const std::string& text, std::int16_t out[kEntries]);
    static void ParseLosses(const std::string& text, std::int8_t out[kEntries]);
    static std::string FormatArfcns(const std::int16_t values[kEntries]);
    static std::string FormatLosses(const std::int8_t values[kEntries], int decimals);

    // Whether the file holds the section of a supported band.
    static bool AnySupportedSection(TIniFile* file, const bool supported[QUIL_GSM_BAND_COUNT],
                                    const char* const sections[QUIL_GSM_BAND_COUNT]);

    // One loss key of a band section and the entry field it fills.
    template <typename Entry>
    struct SLossKey {
        const char* key;
        std::int8_t Entry::*field;
    };

    // The loss keys of the L1 records in the order the items read (forWrite false) or write
    // them: "RX loss", with the middle-loss capability "RX loss middle" and "RX loss low", with
    // the TLF capability "RX loss middle TLF". A reader takes low right after middle; a writer
    // puts TLF between them.
    template <typename Entry>
    static std::vector<SLossKey<Entry>> LossKeys(bool middle, bool tlf, bool forWrite)
    {
        std::vector<SLossKey<Entry>> keys = {{gsm_item_texts::kRxLossKey, &Entry::loss}};
        if (middle)
            keys.push_back({gsm_item_texts::kRxLossMiddleKey, &Entry::lossMiddle});
        if (middle && !forWrite)
            keys.push_back({gsm_item_texts::kRxLossLowKey, &Entry::lossLow});
        if (tlf)
            keys.push_back({gsm_item_texts::kRxLossMiddleTlfKey, &Entry::lossMiddleTlf});
        if (middle && forWrite)
            keys.push_back({gsm_item_texts::kRxLossLowKey, &Entry::lossLow});
        return keys;
    }

    // "Max ARFCN" and then every loss key of the list, for one band's entries.
    template <typename Entry>
    static void ReadBand(TIniFile* file, const char* section, Entry* entries, const std::vector<SLossKey<Entry>>& keys)
    {
        ReadArfcns(file, section, entries);
        for (const SLossKey<Entry>& key : keys)
            ReadLosses(file, section, key.key, entries, key.field);
    }
    template <typename Entry>
    static void WriteBand(TIniFile* file, const char* section, const Entry* entries,
                          const std::vector<SLossKey<Entry>>& keys, int decimals)
    {
        WriteArfcns(file, section, entries);
        for (const SLossKey<Entry>& key : keys)
            WriteLosses(file, section, key.key, entries, key.field, decimals);
    }

    // "Max ARFCN" of the section into entries[k].maxArfcn.
    template <typename Entry>
    static void ReadArfcns(TIniFile* file, const char* section, Entry* entries)
    {
        std::int16_t values[kEntries];
        ParseArfcns(file->ReadString(section, gsm_item_texts::kMaxArfcnKey, gsm_item_texts::kMaxArfcnDefault), values);
        for (int k = 0; k < kEntries; ++k)
            entries[k].maxArfcn = values[k];
    }
    // The loss list of key into entries[k].*field.
    template <typename Entry>
    static void ReadLosses(TIniFile* file, const char* section, const char* key, Entry* entries,
                           std::int8_t Entry::*field)
    {
        std::int8_t values[kEntries];
        ParseLosses(file->ReadString(section, key, gsm_item_texts::kRxLossDefault), values);
        for (int k = 0; k < kEntries; ++k)
            entries[k].*field = values[k];
    }
    template <typename Entry>
    static void WriteArfcns(TIniFile* file, const char* section, const Entry* entries)
    {
        std::int16_t values[kEntries];
        for (int k = 0; k < kEntries; ++k)
            values[k] = entries[k].maxArfcn;
        file->WriteString(section, gsm_item_texts::kMaxArfcnKey, FormatArfcns(values).c_str());
    }
    template <typename Entry>
    static void WriteLosses(TIniFile* file, const char* section, const char* key, const Entry* entries,
                            std::int8_t Entry::*field, int decimals)
    {
        std::int8_t values[kEntries];
        for (int k = 0; k < kEntries; ++k)
            values[k] = entries[k].*field;
        file->WriteString(section, key, FormatLosses(values, decimals).c_str());
    }
};
