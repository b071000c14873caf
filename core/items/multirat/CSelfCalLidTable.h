#pragma once
// The LID table both multi-RAT self-calibration items keep: one entry per LID the target
// lists (its id or index, its name, which is also its INI key, and its bytes), the INI section
// of each RAT index, the hexadecimal file form of the entries, and the split of the LIDs into
// the batches one target command carries.
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

struct SRfCapabilitySet;
class TIniFile;

class CSelfCalLidTable {
public:
    static constexpr int kNameSize = 64;  // including the terminator

    struct SEntry {
        std::uint32_t lid = 0;             // the LID's id (second generation) or index (first)
        char name[kNameSize] = {};
        std::vector<std::uint8_t> data;    // length bytes once it has a buffer
        bool hasBuffer = false;
        std::uint32_t length = 0;
    };

    // The texts of the two generations differ in a few words; the rules are the same.
    enum class EGeneration { V1, V2 };

    // What one command of a generation carries: LIDs and bytes.
    struct SLimits {
        int maxLids;
        int maxBytes;
    };
    // A batch: count LIDs from position first of the table.
    struct SBatch {
        int first;
        int count;
    };

    explicit CSelfCalLidTable(EGeneration generation);

    // "GSM RF SELF CAIBRATION" ... by RAT index (0 GSM, 1 TD-SCDMA, 2 C2K, 3 WCDMA, 4 and 5
    // LTE); empty for other indexes.
    static const char* SectionOf(unsigned ratIndex);
    // The mask a request carries: 1 shifted left by the RAT index.
    static std::uint16_t RatMaskOf(unsigned ratIndex);
    // "RF Chip ID" of the section by the RAT's writer; none for C2K.
    static void WriteRfChipId(SRfCapabilitySet& capabilities, TIniFile* file, unsigned ratIndex);

    void Clear();
    int Count() const { return static_cast<int>(m_entries.size()); }
    SEntry& At(int position) { return m_entries[static_cast<std::size_t>(position)]; }
    const SEntry& At(int position) const { return m_entries[static_cast<std::size_t>(position)]; }
    // A new entry with a zeroed buffer of length bytes (a name cut to 63 characters).
    void Add(std::uint32_t lid, const char* name, int nameCapacity, std::uint32_t length);
    QString NameOf(int position) const;

    // Starting at position 0, a batch takes a LID and then the following ones while the running
    // total of their lengths stays below maxBytes and it holds at most maxLids. A LID longer
    // than maxBytes still forms a batch of its own (callers refuse it before).
    std::vector<SBatch> Batches(const SLimits& limits) const;

    // The entries' values from the section, in table order, with the generation's texts;
    // 0, 1 or 52 with *message set.
    int ReadFromFile(TIniFile* file, const char* section, QString* message);
    // The entries' values into the section, in table order; 0 or 1 with *message set.
    int WriteToFile(TIniFile* file, const char* section, QString* message) const;

private:
    EGeneration m_generation;
    std::vector<SEntry> m_entries;
};
