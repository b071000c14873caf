#pragma once
// The supported gain modes of the V7 receive-gain information, per power mode (0 "hpm", 1
// "lpm"): the gain-mode flags (LNA gain index G 0-6, sub-index g 0-2; byte 3 G + g of a power
// mode's entry) and the gain-by-gain flags (second sub-index j 0-2; byte 21 + 9 G + 3 g + j),
// 1 for supported, 0 otherwise. The rest of a power mode's entry keeps its pattern.
//
// Keys of the RAT's capability section (all optional): V7HpmGainModes, V7LpmGainModes =
// "G.g" entries; V7HpmGbgModes, V7LpmGbgModes = "G.g.j" entries; "none" lists nothing.
#include <cstdint>

class CSimCapabilityReader;

class CSimV7GainFlags {
public:
    static constexpr int kPowerModes = 2;
    static constexpr int kGains = 7;
    static constexpr int kSubs = 3;
    static constexpr int kGainFlagBytes = 21;
    static constexpr int kGbgFlagBytes = 63;

    struct SFlags {
        bool gain[kPowerModes][kGains][kSubs] = {};
        bool gbg[kPowerModes][kGains][kSubs][kSubs] = {};
    };

    // A key that cannot be read fails the reader and gives the defaults.
    static SFlags Read(CSimCapabilityReader& reader);
    // Writes the flag bytes of both power-mode entries (610 bytes each).
    static void Fill(const SFlags& flags, std::uint8_t (*powerModes)[610]);
};
