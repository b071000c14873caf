#pragma once
// The V7 RX path-loss records as the item keeps them, one per route: type-1 routes (0-99) with
// losses per LNA gain-mode slot, type-2 routes (512-611) with partial-on and gain-by-gain losses
// per secondary RX path. Losses are signed 1/32 dB; per frequency the values of the main path
// come first, then those of the diversity path, each as pairs {low power mode, high power mode}.
#include <cstddef>
#include <cstdint>

#include "QuilCoreV7TxRx.h"

#pragma pack(push, 1)
struct SPathLossType1Record {
    std::uint16_t band;                                                     // 0
    std::uint16_t route;                                                    // 2
    std::int32_t blockCount;                                                // 4: 1 to 4
    std::uint32_t frequencies[64];                                          // 8: kHz
    std::int16_t losses[64][QUIL_V7_PL_TYPE1_VALUES];                       // 264
    std::int16_t temperatureOffset[QUIL_V7_PL_TEMPERATURES];                // 4360
};
#pragma pack(pop)
static_assert(sizeof(SPathLossType1Record) == 4376, "SPathLossType1Record layout");
static_assert(offsetof(SPathLossType1Record, frequencies) == 8, "layout");
static_assert(offsetof(SPathLossType1Record, losses) == 264, "layout");
static_assert(offsetof(SPathLossType1Record, temperatureOffset) == 4360, "layout");

#pragma pack(push, 1)
struct SPathLossType2Record {
    std::uint16_t band;                                                     // 0
    std::uint16_t route;                                                    // 2
    std::int32_t blockCount;                                                // 4: 1 to 4
    std::uint32_t frequencies[64];                                          // 8: kHz
    std::int16_t losses[64][QUIL_V7_PL_TYPE2_VALUES];                       // 264
    std::int16_t temperatureOffset[QUIL_V7_PL_TEMPERATURES];                // 72968
};
#pragma pack(pop)
static_assert(sizeof(SPathLossType2Record) == 72984, "SPathLossType2Record layout");
static_assert(offsetof(SPathLossType2Record, losses) == 264, "layout");
static_assert(offsetof(SPathLossType2Record, temperatureOffset) == 72968, "layout");
