#pragma once
// The calibration records the GSM pages exchange with the GSM items, byte for byte (little-endian,
// packed): the RX path-loss table of one band in each of its four layouts and the TX rollback of
// one band. Losses are signed 1/8 dB; the order of the loss bytes in an entry differs by layout
// and is not the numeric order of the page's loss columns (GsmPathLossLayout).
#include <cstdint>

#include "QuilCoreGsmItems.h"

#pragma pack(push, 1)

// Older layouts: six bytes per entry.
struct SGsmPathLossEntry6 {
    std::int16_t arfcn;     // 0
    std::int8_t losses[4];  // 2
};
static_assert(sizeof(SGsmPathLossEntry6) == 6, "SGsmPathLossEntry6 layout");

// Third layout and the V5 paths: eight bytes per entry.
struct SGsmPathLossEntry8 {
    std::int16_t arfcn;     // 0
    std::int8_t losses[6];  // 2
};
static_assert(sizeof(SGsmPathLossEntry8) == 8, "SGsmPathLossEntry8 layout");

// Byte 5 of an entry is reserved (carried over).
struct agcPathLoss_T {
    SGsmPathLossEntry6 entries[QUIL_GSM_SUBBAND_COUNT];
};
static_assert(sizeof(agcPathLoss_T) == 78, "agcPathLoss_T layout");

struct agcPathLossV2_T {
    SGsmPathLossEntry6 entries[QUIL_GSM_SUBBAND_COUNT];
};
static_assert(sizeof(agcPathLossV2_T) == 78, "agcPathLossV2_T layout");
static_assert(sizeof(agcPathLossV2_T) == sizeof(QUIL_GsmRxPathLossBandV2), "the item's band record");

struct agcPathLossV3_T {
    SGsmPathLossEntry8 entries[QUIL_GSM_SUBBAND_COUNT];
};
static_assert(sizeof(agcPathLossV3_T) == 104, "agcPathLossV3_T layout");
static_assert(sizeof(agcPathLossV3_T) == sizeof(QUIL_GsmRxPathLossBandV3), "the item's band record");

// The main path's 13 entries, then the diversity path's.
struct agcPathLossOneBandV5_T {
    SGsmPathLossEntry8 main[QUIL_GSM_SUBBAND_COUNT];       // 0
    SGsmPathLossEntry8 diversity[QUIL_GSM_SUBBAND_COUNT];  // 104
};
static_assert(sizeof(agcPathLossOneBandV5_T) == 208, "agcPathLossOneBandV5_T layout");

// The power rollback of one band for 2, 3, 4 and 5 transmitting slots, GMSK then EPSK.
struct SGsmTxRollbackData {
    std::int8_t gmsk[4];  // 0
    std::int8_t epsk[4];  // 4
};
static_assert(sizeof(SGsmTxRollbackData) == 8, "SGsmTxRollbackData layout");

#pragma pack(pop)

namespace gsm_path_loss_layout {
// Where the page's loss column n (0 to 5) lies among an entry's loss bytes; -1: not in the layout.
constexpr int kV1[6] = {0, 1, 2, -1, -1, -1};
constexpr int kV2[6] = {0, 1, 3, 2, -1, -1};
constexpr int kV3[6] = {0, 1, 3, 2, 4, 5};
constexpr int kV5[6] = {4, 0, 1, 2, 3, 5};
}  // namespace gsm_path_loss_layout
