#pragma once
// Entries that the LTE capability hands to the LTE and multi-RAT items: carrier-aggregation
// receive routes, path lists of the versioned band information, TX CA routes, DPD/ET route
// tables and MIPI PA entries. The fixed-size ones keep the byte layout the items copy.
#include <cstdint>

#include <QMap>
#include <QVector>

#pragma pack(push, 1)

// A CA receive route with its usage text (268 bytes).
struct SLteCaRouteInfo {
    std::int16_t band;
    std::int16_t routeIndex;
    std::int32_t routeType;    // 1, or 2 for section kind 3
    std::int32_t sectionKind;  // class group 0 .. 3
    char usage[256];           // zero-terminated, at most 255 characters
};
static_assert(sizeof(SLteCaRouteInfo) == 268, "SLteCaRouteInfo layout");

// A receive path of band information version 2 (310 bytes), 3 (90) and 4 (54).
struct SLteCaRouteInfoV2 {
    std::uint16_t band;
    std::uint16_t routeIndex;  // path id
    std::uint8_t caIndex;      // position within the group's primary or secondary part
    std::uint8_t routeType;    // 1 primary, 2 secondary
    std::uint8_t detail[304];
};
static_assert(sizeof(SLteCaRouteInfoV2) == 310, "SLteCaRouteInfoV2 layout");

struct SLteCaRouteInfoV3 {
    std::uint16_t band;
    std::uint16_t routeIndex;
    std::uint8_t caIndex;
    std::uint8_t routeType;
    std::uint8_t detail[84];
};
static_assert(sizeof(SLteCaRouteInfoV3) == 90, "SLteCaRouteInfoV3 layout");

struct SLteCaRouteInfoV5 {
    std::uint16_t band;
    std::uint16_t routeIndex;
    std::uint8_t caIndex;      // position among the band's paths of the same kind
    std::uint8_t routeType;
    std::uint8_t detail[48];
};
static_assert(sizeof(SLteCaRouteInfoV5) == 54, "SLteCaRouteInfoV5 layout");

// A TX carrier-aggregation route (52 bytes).
struct SLteTxCaRouteInfo {
    std::uint8_t kindMask;      // bit k: TPC kind k exists
    std::uint8_t caIndexPlus1;  // 0: none
    std::uint16_t routeIndex;
    std::uint16_t band;
    std::uint8_t detail[46];
};
static_assert(sizeof(SLteTxCaRouteInfo) == 52, "SLteTxCaRouteInfo layout");

// An enabled DPD or ET route (8 bytes).
struct SLteRouteTableEntry {
    std::uint16_t band;
    std::uint16_t routeId;
    std::uint8_t kind;        // 0 primary, 2 secondary
    std::uint8_t position;    // within its primary group; 255 when the route has none
    std::uint8_t inBandList;  // DPD only: the band is in the record's band list
    std::uint8_t reserved;
};
static_assert(sizeof(SLteRouteTableEntry) == 8, "SLteRouteTableEntry layout");

#pragma pack(pop)

// One MIPI PA sub-entry that serves the asked PA type.
struct SLteMipiPaEntry {
    std::uint16_t band = 0;
    std::uint16_t route = 0;
    std::uint16_t valueCount = 0;
    std::uint16_t values[5] = {0, 0, 0, 0, 0};
    bool flag = false;
};
using LteMipiPaMap = QMap<int, QVector<SLteMipiPaEntry>>;  // band -> entries

constexpr int kLteCaRouteCapacity = 128;
constexpr int kLteCaRouteV2Capacity = 576;
constexpr int kLteCaRouteV3Capacity = 110;
constexpr int kLteCaRouteV5Capacity = 862;
constexpr int kLteTxCaV2Capacity = 256;
constexpr int kLteTxCaV3Capacity = 50;
constexpr int kLteTxCaV4Capacity = 150;
constexpr int kLteRouteTableCapacity = 300;
