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
};
