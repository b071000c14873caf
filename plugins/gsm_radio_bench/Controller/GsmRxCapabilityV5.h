#pragma once
// The V5 receive capability of a GSM target and what the RX pages take from it: per band record
// (GSM850 to PCS1900) the LNA modes of the main and the diversity path with their support flags
// and gain boundaries (1/8 dB), and each path's external-LNA type. The maps are indexed
// path x 30 + band x 6 + slot (path 0 main, 1 diversity; band 1 to 4; slot 0 to 5), the eLNA
// types main at band b, diversity at 5 + b.
#include <cstdint>

#pragma pack(push, 1)
struct SGsmRxCapabilityV5Band {
    std::uint8_t modeCount;          // 0: LNA modes in the record, at most 6 places
    std::uint8_t reserved1[37];      // 1
    std::uint8_t mainModeIds[6];     // 38
    std::uint8_t divModeIds[6];      // 44
    std::uint8_t mainSupported[6];   // 50
    std::uint8_t divSupported[6];    // 56
    std::uint8_t reserved62[50];     // 62
    std::uint8_t mainElnaType;       // 112
    std::uint8_t divElnaType;        // 113
    std::int16_t mainUpperGain[6];   // 114
    std::int16_t divUpperGain[6];    // 126
    std::int16_t mainLowerGain[6];   // 138
    std::int16_t divLowerGain[6];    // 150
};
static_assert(sizeof(SGsmRxCapabilityV5Band) == 162, "SGsmRxCapabilityV5Band layout");

struct SGsmRxCapabilityV5 {
    SGsmRxCapabilityV5Band bands[4];  // GSM850, GSM900, DCS1800, PCS1900
};
static_assert(sizeof(SGsmRxCapabilityV5) == 648, "SGsmRxCapabilityV5 layout");
#pragma pack(pop)

struct SGsmRxCapabilityMapsV5 {
    std::uint8_t modeIds[60] = {};
    std::uint8_t supported[60] = {};
    float minGain[60] = {};  // dB
    float maxGain[60] = {};
    std::uint8_t elnaTypes[10] = {};
};

// The maps of a block. A record's mode count above 6 counts as 6: its modes never reach the
// places of the next band (nor past the maps).
SGsmRxCapabilityMapsV5 GsmRxCapabilityMapsV5(const SGsmRxCapabilityV5& block);

// The maps of the connected target: its V5 TX capability record holds the four band records; all
// zero where the target has none (no V5, or the query failed).
SGsmRxCapabilityMapsV5 GsmRxCapabilityMapsV5OfTarget();
