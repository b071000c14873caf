#pragma once

#include "wlan/beamforming/ZvbBfRecords.h"

#include <cstdint>

// The beamforming work area of the engine's command object: requests and records that the
// flag calls fill one field at a time, and what the last reads brought. Shared by every caller
// of the engine, so two flag sequences must not interleave.
struct SZvbBfWorkArea
{
    std::uint32_t dataReadRequest[4] = {};  // profile index, fgBFer, first and last subcarrier
    SZvbProfileEntry entries[kZvbProfileEntries] = {};
    std::uint32_t dataWrite[18] = {};
    std::uint32_t tagReadRequest[2] = {};  // profile index, fgBFer
    SZvbProfileTag tag = {};

    // Link records of a beamforming test.
    SZvbBssInfoRecord bssInfo = {};
    SZvbDevInfoRecord devInfo = {};
    SZvbStaRecCommon staRecCommon = {};
    SZvbStaRecBf staRecBf = {};
    SZvbManualAssociation association = {};
    std::uint32_t associationFlag11 = 0, associationFlag12 = 0;  // kept, not sent
    SZvbSoundingRecord sounding = {};
    std::uint32_t ibfValues[7] = {};  // iBF value list, numbered 1 to 7
    int ibfStores = 0;                // stores since the last send

    // MU-MIMO staging records and the results of the last fetches.
    SZvbMuGroupTable group = {};
    std::uint32_t gid = 0;
    std::uint32_t userPosition = 0;
    std::uint32_t enable = 0, snrOffset = 0, zeroNss = 0, speedUpLq = 0;
    SZvbMuTriggerTx trigger = {};
    SZvbMuCalLQ calLq = {};
    SZvbMuCalInitMcs calInitMcs = {};
    std::uint32_t lqRequest = 0, lqUnsent = 0;
    SZvbMuLq lq = {};
    std::uint32_t initMcsRequest = 0;
    std::int32_t initMcs[4] = {};
    std::int32_t qdSubcarrier = 0;
    SZvbQdTables qd = {};
    std::uint8_t suTable[kZvbSuTableBytes] = {};
    std::uint8_t muTable[kZvbMuTableBytes] = {};
    // Set around the beamforming AP's QD export: the fetch then uses the beamforming command.
    int bfQd = 0;
};
