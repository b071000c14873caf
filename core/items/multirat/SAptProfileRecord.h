#pragma once
// The APT profile of one route and bandwidth as the V7 APT item keeps it (1224 bytes), and its
// exchange with the target's 452-byte blocks: block b carries frequencies and compensation values
// 16 b .. 16 b + 15 of the record and repeats its scalar fields.
#include <cstddef>
#include <cstdint>

#include "QuilCorePaItems.h"

#pragma pack(push, 1)
struct SAptProfileRecord {
    std::uint16_t band;                                                                // 0
    std::uint16_t route;                                                               // 2
    std::uint8_t temperatureIndex;                                                     // 4
    std::uint8_t paSectionNumber;                                                      // 5
    std::uint8_t paModeNumber;                                                         // 6
    std::uint8_t reserved7;                                                            // 7
    QUIL_V7AptPaModeEntry paModes[QUIL_V7_APT_PA_MODES];                               // 8
    std::int16_t temperatureOffsetPaGain[QUIL_V7_APT_PAS][QUIL_V7_APT_TEMPERATURES];   // 88: 1/32 units
    std::int16_t temperatureOffsetPowerDetector[QUIL_V7_APT_PAS][QUIL_V7_APT_TEMPERATURES];  // 136
    std::uint8_t prfIndex[QUIL_V7_APT_PAS];                                            // 184
    std::uint8_t reserved187;                                                          // 187
    std::int16_t couplerLoss[QUIL_V7_APT_PAS];                                         // 188: 1/32 units
    std::uint8_t reserved194[2];                                                       // 194
    std::int32_t blockCount;                                                           // 196: 1 to 4
    std::uint32_t frequencies[64];                                                     // 200: kHz
    std::int16_t txCompPaGain[QUIL_V7_APT_PAS][64];                                    // 456: 1/32 units
    std::int16_t txCompPowerDetector[QUIL_V7_APT_PAS][64];                             // 840: 1/32 units
};
#pragma pack(pop)
static_assert(sizeof(SAptProfileRecord) == 1224, "SAptProfileRecord layout");
static_assert(offsetof(SAptProfileRecord, paModes) == 8, "layout");
static_assert(offsetof(SAptProfileRecord, temperatureOffsetPaGain) == 88, "layout");
static_assert(offsetof(SAptProfileRecord, temperatureOffsetPowerDetector) == 136, "layout");
static_assert(offsetof(SAptProfileRecord, prfIndex) == 184, "layout");
static_assert(offsetof(SAptProfileRecord, couplerLoss) == 188, "layout");
static_assert(offsetof(SAptProfileRecord, blockCount) == 196, "layout");
static_assert(offsetof(SAptProfileRecord, frequencies) == 200, "layout");
static_assert(offsetof(SAptProfileRecord, txCompPaGain) == 456, "layout");
static_assert(offsetof(SAptProfileRecord, txCompPowerDetector) == 840, "layout");

namespace apt_blocks {

// Block b (0 to 3) of a record.
QUIL_V7AptBlock BlockOf(const SAptProfileRecord& record, int b);
// The record a route's blocks describe: scalar fields from the first block, chunk b from block
// b, chunks from blockCount on zero. blockCount must be 1 to 4 (the caller checks what the
// target reported).
void RecordFromBlocks(const QUIL_V7AptBlock* blocks, int blockCount, std::uint16_t route, SAptProfileRecord* record);

}  // namespace apt_blocks
