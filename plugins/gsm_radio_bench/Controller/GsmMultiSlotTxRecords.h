#pragma once
// The multi-slot transmission request (up to four slots) and the rollback records the multi-slot
// TX page sends before it, little-endian and packed.
#include <cstdint>

#pragma pack(push, 1)
struct RfMultiSlotTx_Req {
    std::int16_t arfcn;          // 0
    std::uint8_t tsc;            // 2: training sequence code (list position)
    std::uint8_t timeslotMask;   // 3: bit n, slot n in use
    std::int16_t pcl[4];         // 4
    std::int32_t codeScheme[4];  // 12: 1 CS1 .. 15 MCS9; 11 and above are EPSK schemes
    std::uint8_t ta;             // 28: timing advance
    std::uint8_t reserved29[3];  // 29
    std::int32_t presetValue;    // 32: -99
    std::int16_t afc;            // 36
    std::uint8_t reserved38[2];  // 38
    std::int32_t burstType;      // 40
    std::int16_t pattern;        // 44: only with burst type 5
    std::uint8_t reserved46[2];  // 46
};
static_assert(sizeof(RfMultiSlotTx_Req) == 48, "RfMultiSlotTx_Req layout");

// A band's rollback for 2, 3, 4 and 5 transmitting slots.
struct SGsmBandTxRollback {
    std::int32_t band;         // 0
    std::int8_t rollback[4];   // 4
};
static_assert(sizeof(SGsmBandTxRollback) == 8, "SGsmBandTxRollback layout");
#pragma pack(pop)

struct SGsmMultiSlotTxCmd {
    RfMultiSlotTx_Req multiSlotRequest{};
    bool isEpskRollback = false;
    bool isGmskRollback = false;
    SGsmBandTxRollback epskRollback{};
    SGsmBandTxRollback gmskRollback{};
};
