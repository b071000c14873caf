#pragma once
// Device command library API of the power-amplifier calibration data: the MIPI PA bias records
// per configuration type and route, and the V7 route table the V7 TX/RX calibration data follow.
//
// Every command takes the connection context first and the time-out second. 0 is success, other
// results are those of QuilCore.h.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// MIPI PA bias: one 1840-byte record per route and configuration type (0, 1 or 2). Configuration
// type 1 carries only the first 704 bytes of a record across the interface.

enum : int {
    QUIL_LTE_MIPI_PA_TYPES = 3,
    QUIL_LTE_MIPI_PA_BATCH_ROUTES = 27,
    QUIL_LTE_MIPI_PA_RECORD_SIZE = 1840,
    QUIL_LTE_MIPI_PA_TYPE1_RECORD_SIZE = 704,
};

// The PA bias record of one route; its fields are the RF pages' business, the calibration data
// moves it whole.
struct SPaBiasRouteData {
    std::uint8_t bytes[QUIL_LTE_MIPI_PA_RECORD_SIZE];
};
static_assert(sizeof(SPaBiasRouteData) == 1840, "SPaBiasRouteData layout");

// Request of both MIPI PA commands (49738 bytes). The entries are packed at the stride of the
// configuration type (1840 bytes, 704 for type 1) from byte 58; the room is that of 27 full
// records.
struct QUIL_LteMipiPaRequest {
    std::uint16_t configType;                                                          // 0
    std::uint16_t count;                                                               // 2: at most 27
    std::uint16_t routes[QUIL_LTE_MIPI_PA_BATCH_ROUTES];                               // 4
    std::uint8_t entries[QUIL_LTE_MIPI_PA_BATCH_ROUTES * QUIL_LTE_MIPI_PA_RECORD_SIZE];  // 58
};
static_assert(sizeof(QUIL_LteMipiPaRequest) == 49738, "QUIL_LteMipiPaRequest layout");
static_assert(offsetof(QUIL_LteMipiPaRequest, count) == 2, "layout");
static_assert(offsetof(QUIL_LteMipiPaRequest, routes) == 4, "layout");
static_assert(offsetof(QUIL_LteMipiPaRequest, entries) == 58, "layout");

// Confirm of the MIPI PA read: entry k answers route k of the request, at the request's stride.
struct QUIL_LteMipiPaConfirm {
    std::uint8_t entries[QUIL_LTE_MIPI_PA_BATCH_ROUTES * QUIL_LTE_MIPI_PA_RECORD_SIZE];  // 0
};
static_assert(sizeof(QUIL_LteMipiPaConfirm) == 49680, "QUIL_LteMipiPaConfirm layout");

// ---------------------------------------------------------------------------------------------
// V7 route table (3808 bytes): the gain-table area of the receive-gain information
// (QUIL_RxGainInfoV7::gainTable) as the V7 calibration data read it. Counts come from the target
// and are checked against the capacities before an entry is used.

enum : int {
    QUIL_V7_APT_ROUTES = 100,
    QUIL_V7_APT_BANDWIDTHS = 4,
    QUIL_V7_TYPE1_ROUTES = 100,
    QUIL_V7_TYPE2_ROUTES = 100,
};

struct QUIL_V7AptRouteEntry {
    std::uint16_t band;                                  // 0
    std::uint16_t route;                                 // 2
    std::uint16_t bandwidthCount;                        // 4: at most 4
    std::uint8_t reserved6[2];                           // 6
    std::uint32_t bandwidths[QUIL_V7_APT_BANDWIDTHS];    // 8: index k is bandwidth index k
};
static_assert(sizeof(QUIL_V7AptRouteEntry) == 24, "QUIL_V7AptRouteEntry layout");
static_assert(offsetof(QUIL_V7AptRouteEntry, bandwidthCount) == 4, "layout");
static_assert(offsetof(QUIL_V7AptRouteEntry, bandwidths) == 8, "layout");

struct QUIL_V7Type1RouteEntry {
    std::uint16_t band;   // 0
    std::uint16_t route;  // 2
};
static_assert(sizeof(QUIL_V7Type1RouteEntry) == 4, "QUIL_V7Type1RouteEntry layout");

struct QUIL_V7Type2RouteEntry {
    std::uint16_t band;           // 0
    std::uint16_t route;          // 2
    std::uint8_t reserved4[6];    // 4
};
static_assert(sizeof(QUIL_V7Type2RouteEntry) == 10, "QUIL_V7Type2RouteEntry layout");

struct SRxRouteInfoV7 {
    std::uint16_t aptCount;                              // 0
    std::uint16_t type1Count;                            // 2
    std::uint16_t type2Count;                            // 4
    std::uint8_t reserved6[2];                           // 6
    QUIL_V7AptRouteEntry apt[QUIL_V7_APT_ROUTES];        // 8
    QUIL_V7Type1RouteEntry type1[QUIL_V7_TYPE1_ROUTES];  // 2408
    QUIL_V7Type2RouteEntry type2[QUIL_V7_TYPE2_ROUTES];  // 2808
};
static_assert(sizeof(SRxRouteInfoV7) == 3808, "SRxRouteInfoV7 layout");
static_assert(offsetof(SRxRouteInfoV7, type1Count) == 2, "layout");
static_assert(offsetof(SRxRouteInfoV7, type2Count) == 4, "layout");
static_assert(offsetof(SRxRouteInfoV7, apt) == 8, "layout");
static_assert(offsetof(SRxRouteInfoV7, type1) == 2408, "layout");
static_assert(offsetof(SRxRouteInfoV7, type2) == 2808, "layout");

#pragma pack(pop)

// Bytes of one entry at the configuration type's stride.
inline int QuilLteMipiPaStride(std::uint16_t configType)
{
    return configType == 1 ? QUIL_LTE_MIPI_PA_TYPE1_RECORD_SIZE : QUIL_LTE_MIPI_PA_RECORD_SIZE;
}

QUIL_API_EXPORT int QuilCore_LTE_GetMipiPaBias(QuilContext ctx, int timeoutMs, const QUIL_LteMipiPaRequest* request,
                                               QUIL_LteMipiPaConfirm* confirm);
QUIL_API_EXPORT int QuilCore_LTE_SetMipiPaBias(QuilContext ctx, int timeoutMs, const QUIL_LteMipiPaRequest* request);

}  // extern "C"
