#pragma once
// The optimiser's tables. Every table has a fixed size; input outside it is skipped with a
// warning. Records hold one slot per csv file of the run.
#include <cstdint>
#include <vector>

namespace et {

constexpr int kMaxCsvFiles = 256;
constexpr int kMaxTargets = 100;
constexpr int kLuts = 3;
constexpr int kSubbands = 8;
constexpr int kResourceBlocks = 44;
constexpr int kMaxGcValues = 50;
constexpr std::size_t kMaxLineLength = 511;

// The path of a target as the setting file names its kind: 0 plain, 1 FILTER, 2 CCA,
// 3 CCA FILTER.
struct EtTarget {
    std::int32_t band = 0;
    std::int32_t route = 0;
    std::int32_t path = 0;
};

struct EtGcCell {
    explicit EtGcCell(int files)
        : fileGc(static_cast<std::size_t>(files)), fileGcIndex(static_cast<std::size_t>(files)),
          fileValid(static_cast<std::size_t>(files)),
          rfGainIndex(static_cast<std::size_t>(files) * kMaxGcValues)
    {
    }
    std::int16_t& RfGainIndex(int file, int gcIndex)
    {
        return rfGainIndex[static_cast<std::size_t>(file) * kMaxGcValues + static_cast<std::size_t>(gcIndex)];
    }

    std::int16_t count = 0;  // distinct GC values, in order of first appearance
    double gc[kMaxGcValues] = {};
    std::vector<double> fileGc;  // each file's summary GC
    std::vector<std::int16_t> fileGcIndex;
    std::vector<std::int16_t> fileValid;
    std::vector<std::int16_t> rfGainIndex;  // per file and GC index
    double chosenGc = 0;
    std::int16_t chosenGcIndex = 0;
    std::int16_t chosen = 0;
    std::int16_t chosenRfGainIndex = 0;
};

struct EtGcRecord {
    explicit EtGcRecord(int files) : cells(kSubbands * kLuts, EtGcCell(files)) {}
    EtGcCell& Cell(int subband, int lut) { return cells[static_cast<std::size_t>(subband * kLuts + lut)]; }

    std::vector<EtGcCell> cells;  // subband-major
    std::int16_t first[kLuts] = {-1, -1, -1};  // first and last subband with a chosen GC (-1 none)
    std::int16_t last[kLuts] = {-1, -1, -1};
    std::int16_t hasData = 0;  // subband + 1 of the last summary line stored
};

struct EtDelayRecord {
    explicit EtDelayRecord(int files)
        : delay(static_cast<std::size_t>(files) * kSubbands * kResourceBlocks),
          valid(static_cast<std::size_t>(files) * kSubbands * kResourceBlocks)
    {
        for (int r = 0; r < kResourceBlocks; ++r)
            first[r] = last[r] = -1;
    }
    static std::size_t At(int file, int subband, int rb)
    {
        return (static_cast<std::size_t>(file) * kSubbands + static_cast<std::size_t>(subband)) * kResourceBlocks
               + static_cast<std::size_t>(rb);
    }

    std::vector<std::int16_t> delay;  // per file, subband and RB
    std::vector<std::int16_t> valid;
    std::int16_t average[kSubbands][kResourceBlocks] = {};
    std::int16_t averageValid[kSubbands][kResourceBlocks] = {};
    std::int16_t first[kResourceBlocks];  // first and last subband with an average, per RB (-1 none)
    std::int16_t last[kResourceBlocks];
    std::int16_t hasData = 0;  // subband + 1 of the last delay line stored
};

// A target with both of its records, empty when the target is first seen.
struct EtTargetEntry {
    EtTargetEntry(const EtTarget& key, int files) : target(key), gc(files), delay(files) {}

    EtTarget target;
    EtGcRecord gc;
    EtDelayRecord delay;
};

}  // namespace et
