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

// ---------------------------------------------------------------------------------------------
// APT profile V7: a route's record for one bandwidth travels in 1 to 4 blocks of 452 bytes; block
// b carries frequencies and compensation values 16 b .. 16 b + 15 and repeats the scalar fields.
// At most 135 blocks per request.

enum : int {
    QUIL_V7_APT_PA_MODES = 10,
    QUIL_V7_APT_PAS = 3,
    QUIL_V7_APT_TEMPERATURES = 8,
    QUIL_V7_APT_BLOCK_POINTS = 16,
    QUIL_V7_APT_MAX_BLOCKS_PER_RECORD = 4,
    QUIL_V7_APT_BLOCKS_PER_REQUEST = 135,
    QUIL_V7_APT_INFO_ENTRIES = 14600,
};

struct QUIL_V7AptPaModeEntry {
    std::uint8_t modeMap;      // 0
    std::uint8_t dcdcLevel;    // 1: 0.1 V units
    std::uint8_t qam256Usage;  // 2: 0 or 1
    std::uint8_t reserved3;    // 3
    std::int16_t prf;          // 4: 1/32 units
    std::int16_t paGain;       // 6: 1/32 dB
};
static_assert(sizeof(QUIL_V7AptPaModeEntry) == 8, "QUIL_V7AptPaModeEntry layout");
static_assert(offsetof(QUIL_V7AptPaModeEntry, prf) == 4, "layout");
static_assert(offsetof(QUIL_V7AptPaModeEntry, paGain) == 6, "layout");

struct QUIL_V7AptBlockPaPart {
    std::uint8_t prfIndex;                                           // 0
    std::uint8_t reserved1;                                          // 1
    std::int16_t txCompPaGain[QUIL_V7_APT_BLOCK_POINTS];             // 2
    std::int16_t temperatureOffsetPaGain[QUIL_V7_APT_TEMPERATURES];  // 34
    std::int16_t txCompPowerDetector[QUIL_V7_APT_BLOCK_POINTS];      // 50
    std::int16_t temperatureOffsetPowerDetector[QUIL_V7_APT_TEMPERATURES];  // 82
};
static_assert(sizeof(QUIL_V7AptBlockPaPart) == 98, "QUIL_V7AptBlockPaPart layout");
static_assert(offsetof(QUIL_V7AptBlockPaPart, txCompPaGain) == 2, "layout");
static_assert(offsetof(QUIL_V7AptBlockPaPart, temperatureOffsetPaGain) == 34, "layout");
static_assert(offsetof(QUIL_V7AptBlockPaPart, txCompPowerDetector) == 50, "layout");
static_assert(offsetof(QUIL_V7AptBlockPaPart, temperatureOffsetPowerDetector) == 82, "layout");

struct QUIL_V7AptBlock {
    std::uint16_t band;                                   // 0
    std::uint8_t temperatureIndex;                        // 2
    std::uint8_t paSectionNumber;                         // 3
    std::uint8_t paModeNumber;                            // 4
    std::uint8_t reserved5;                               // 5
    QUIL_V7AptPaModeEntry paModes[QUIL_V7_APT_PA_MODES];  // 6
    std::int16_t couplerLoss[QUIL_V7_APT_PAS];            // 86: 1/32 units
    std::uint32_t frequencies[QUIL_V7_APT_BLOCK_POINTS];  // 92: kHz
    QUIL_V7AptBlockPaPart pa[QUIL_V7_APT_PAS];            // 156
    std::uint8_t reserved450[2];                          // 450
};
static_assert(sizeof(QUIL_V7AptBlock) == 452, "QUIL_V7AptBlock layout");
static_assert(offsetof(QUIL_V7AptBlock, paModes) == 6, "layout");
static_assert(offsetof(QUIL_V7AptBlock, couplerLoss) == 86, "layout");
static_assert(offsetof(QUIL_V7AptBlock, frequencies) == 92, "layout");
static_assert(offsetof(QUIL_V7AptBlock, pa) == 156, "layout");

// Data-info entry of the APT write request.
struct QUIL_V7AptWriteInfo {
    std::uint32_t bandwidth;   // 0
    std::uint16_t blockCount;  // 4
    std::uint16_t route;       // 6
};
static_assert(sizeof(QUIL_V7AptWriteInfo) == 8, "QUIL_V7AptWriteInfo layout");

// Data-info entry of the APT read request and confirm.
struct QUIL_V7AptReadInfo {
    std::uint16_t blockCount;  // 0
    std::uint16_t route;       // 2
    std::uint32_t bandwidth;   // 4
};
static_assert(sizeof(QUIL_V7AptReadInfo) == 8, "QUIL_V7AptReadInfo layout");

struct QUIL_V7AptWriteRequest {
    std::int32_t ratType;                                           // 0: 0 LTE, 1 NR
    std::uint8_t one;                                               // 4: always 1
    std::uint8_t reserved5[5];                                      // 5
    std::uint16_t infoCount;                                        // 10
    std::uint8_t reserved12[264];                                   // 12
    QUIL_V7AptWriteInfo info[QUIL_V7_APT_INFO_ENTRIES];             // 276
    QUIL_V7AptBlock blocks[QUIL_V7_APT_BLOCKS_PER_REQUEST];         // 117076
};
static_assert(sizeof(QUIL_V7AptWriteRequest) == 178096, "QUIL_V7AptWriteRequest layout");
static_assert(offsetof(QUIL_V7AptWriteRequest, one) == 4, "layout");
static_assert(offsetof(QUIL_V7AptWriteRequest, infoCount) == 10, "layout");
static_assert(offsetof(QUIL_V7AptWriteRequest, info) == 276, "layout");
static_assert(offsetof(QUIL_V7AptWriteRequest, blocks) == 117076, "layout");

struct QUIL_V7AptReadRequest {
    std::int32_t ratType;                                        // 0
    std::uint8_t reserved4[2];                                   // 4
    std::uint8_t infoCount;                                      // 6
    std::uint8_t reserved7[257];                                 // 7
    QUIL_V7AptReadInfo info[QUIL_V7_APT_BLOCKS_PER_REQUEST];     // 264
};
static_assert(sizeof(QUIL_V7AptReadRequest) == 1344, "QUIL_V7AptReadRequest layout");
static_assert(offsetof(QUIL_V7AptReadRequest, infoCount) == 6, "layout");
static_assert(offsetof(QUIL_V7AptReadRequest, info) == 264, "layout");

// L1 status (1 success) and its text, the head of both APT confirms.
struct QUIL_V7AptStatus {
    std::uint8_t l1Status;         // 0
    std::uint8_t reserved1[128];   // 1
    char statusText[69];           // 129: zero-terminated
};
static_assert(sizeof(QUIL_V7AptStatus) == 198, "QUIL_V7AptStatus layout");
static_assert(offsetof(QUIL_V7AptStatus, statusText) == 129, "layout");

struct QUIL_V7AptReadConfirm {
    QUIL_V7AptStatus status;                                  // 0
    std::uint16_t infoCount;                                  // 198
    std::uint8_t reserved200[256];                            // 200
    QUIL_V7AptReadInfo info[QUIL_V7_APT_INFO_ENTRIES];        // 456
    QUIL_V7AptBlock blocks[QUIL_V7_APT_BLOCKS_PER_REQUEST];   // 117256: in info order
};
static_assert(sizeof(QUIL_V7AptReadConfirm) == 178276, "QUIL_V7AptReadConfirm layout");
static_assert(offsetof(QUIL_V7AptReadConfirm, infoCount) == 198, "layout");
static_assert(offsetof(QUIL_V7AptReadConfirm, info) == 456, "layout");
static_assert(offsetof(QUIL_V7AptReadConfirm, blocks) == 117256, "layout");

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
