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

// ---------------------------------------------------------------------------------------------
// LTE DPD of interface versions 2, 3 and 5: one record per route and variant. Values in 1/32
// units unless noted; PRF in 1/10 units.

enum : int {
    QUIL_LTE_DPD_RAT_CODE = 16,
    QUIL_LTE_DPD_PA_SECTIONS = 8,
    QUIL_LTE_DPD_LEVELS = 3,  // high, middle, low
    QUIL_LTE_DPD_TEMPERATURES = 8,
    QUIL_LTE_DPD_SUBBANDS = 15,
    QUIL_LTE_DPD_TR_VALUES = 6,
    QUIL_LTE_DPD_GAIN_NUMS = 8,
    QUIL_LTE_DPD_GAIN_POINTS = 16,
    QUIL_LTE_DPD_V2_BATCH = 6,
    QUIL_LTE_DPD_V3_BATCH = 11,
    QUIL_LTE_DPD_V5_BATCH = 11,
};

// The head every V2 and V3 record starts with (64 bytes).
struct QUIL_LteDpdRecordHead {
    std::uint16_t band;                                     // 0
    std::uint16_t route;                                    // 2
    std::uint16_t variant;                                  // 4
    std::uint8_t paControlLevel;                            // 6
    std::uint8_t temperatureIndex;                          // 7: file value - 1
    std::int16_t hysteresis[4];                             // 8: start 0, end 0, start 1, end 1
    std::uint8_t paMode[QUIL_LTE_DPD_PA_SECTIONS];          // 16: 0 high, 1 middle, 2 low
    std::int16_t prf[QUIL_LTE_DPD_PA_SECTIONS];             // 24: 1/10 units
    std::uint16_t paGain[QUIL_LTE_DPD_PA_SECTIONS];         // 40
    std::uint8_t dcdcLevel[QUIL_LTE_DPD_PA_SECTIONS];       // 56: level code
};
static_assert(sizeof(QUIL_LteDpdRecordHead) == 64, "QUIL_LteDpdRecordHead layout");
static_assert(offsetof(QUIL_LteDpdRecordHead, hysteresis) == 8, "layout");
static_assert(offsetof(QUIL_LteDpdRecordHead, paMode) == 16, "layout");
static_assert(offsetof(QUIL_LteDpdRecordHead, prf) == 24, "layout");
static_assert(offsetof(QUIL_LteDpdRecordHead, paGain) == 40, "layout");
static_assert(offsetof(QUIL_LteDpdRecordHead, dcdcLevel) == 56, "layout");

// The part of a V2 or V3 record between the head and the path compensation (934 bytes).
struct QUIL_LteDpdRecordMiddle {
    std::uint16_t vbiasDac[QUIL_LTE_DPD_PA_SECTIONS];       // 0
    std::uint8_t vm0[QUIL_LTE_DPD_PA_SECTIONS];             // 16
    std::uint8_t vm1[QUIL_LTE_DPD_PA_SECTIONS];             // 24
    std::int16_t txGainComp[QUIL_LTE_DPD_LEVELS][QUIL_LTE_DPD_TEMPERATURES][QUIL_LTE_DPD_SUBBANDS];  // 32
    std::uint16_t calDone;                                  // 752
    std::int16_t trValue[QUIL_LTE_DPD_SUBBANDS][QUIL_LTE_DPD_TR_VALUES];  // 754
};
static_assert(sizeof(QUIL_LteDpdRecordMiddle) == 934, "QUIL_LteDpdRecordMiddle layout");
static_assert(offsetof(QUIL_LteDpdRecordMiddle, txGainComp) == 32, "layout");
static_assert(offsetof(QUIL_LteDpdRecordMiddle, calDone) == 752, "layout");
static_assert(offsetof(QUIL_LteDpdRecordMiddle, trValue) == 754, "layout");

struct QUIL_LteDpdRecordV2 {
    QUIL_LteDpdRecordHead head;                             // 0
    QUIL_LteDpdRecordMiddle middle;                         // 64
    std::int16_t txPathComp[256];                           // 998
    std::uint16_t amGain[QUIL_LTE_DPD_SUBBANDS][QUIL_LTE_DPD_GAIN_NUMS][QUIL_LTE_DPD_GAIN_POINTS];  // 1510
    std::int16_t pmGain[QUIL_LTE_DPD_SUBBANDS][QUIL_LTE_DPD_GAIN_NUMS][QUIL_LTE_DPD_GAIN_POINTS];   // 5350
};
static_assert(sizeof(QUIL_LteDpdRecordV2) == 9190, "QUIL_LteDpdRecordV2 layout");
static_assert(offsetof(QUIL_LteDpdRecordV2, txPathComp) == 998, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV2, amGain) == 1510, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV2, pmGain) == 5350, "layout");

struct QUIL_LteDpdRecordV3 {
    QUIL_LteDpdRecordHead head;                             // 0
    QUIL_LteDpdRecordMiddle middle;                         // 64
    std::int16_t txPathComp[240];                           // 998
    std::uint8_t amGain[QUIL_LTE_DPD_SUBBANDS][QUIL_LTE_DPD_GAIN_NUMS][QUIL_LTE_DPD_GAIN_POINTS];   // 1478
    std::int8_t pmGain[QUIL_LTE_DPD_SUBBANDS][QUIL_LTE_DPD_GAIN_NUMS][QUIL_LTE_DPD_GAIN_POINTS];    // 3398
};
static_assert(sizeof(QUIL_LteDpdRecordV3) == 5318, "QUIL_LteDpdRecordV3 layout");
static_assert(offsetof(QUIL_LteDpdRecordV3, txPathComp) == 998, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV3, amGain) == 1478, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV3, pmGain) == 3398, "layout");

// One of the three triples of a V5 LUT gain entry (12 bytes; the two filler bytes keep the
// 32-bit values aligned).
struct QUIL_LteDpdLutTriple {
    std::uint16_t first;       // 0
    std::uint8_t filler2[2];   // 2
    std::int32_t second;       // 4
    std::int32_t third;        // 8
};
static_assert(sizeof(QUIL_LteDpdLutTriple) == 12, "QUIL_LteDpdLutTriple layout");

// The V5 record (5060 bytes). Only field order and total size are the target's; the one byte of
// padding after calDone (which keeps the 16-bit TR values aligned, and with them the LUT gains
// on a 4-byte boundary) is inferred.
struct QUIL_LteDpdRecordV5 {
    std::uint16_t band;                                     // 0
    std::uint16_t route;                                    // 2
    std::uint16_t variant;                                  // 4: route type, 0 plain, 2 CCA
    std::uint8_t paControlLevel;                            // 6
    std::uint8_t temperatureIndex;                          // 7: file value - 1
    std::int16_t prf[QUIL_LTE_DPD_PA_SECTIONS];             // 8: 1/10 units
    std::uint16_t paGain[QUIL_LTE_DPD_PA_SECTIONS];         // 24
    std::uint8_t dcdcLevel[QUIL_LTE_DPD_PA_SECTIONS];       // 40: level code
    std::int16_t txGainComp[QUIL_LTE_DPD_TEMPERATURES][QUIL_LTE_DPD_SUBBANDS];  // 48: high level only
    std::uint16_t txCompFrequency[QUIL_LTE_DPD_SUBBANDS];   // 288: 100 kHz units
    std::uint8_t calDone;                                   // 318
    std::uint8_t padding319;                                // 319
    std::int16_t trValue[QUIL_LTE_DPD_SUBBANDS][QUIL_LTE_DPD_TR_VALUES];  // 320
    std::int16_t dpdNorm[QUIL_LTE_DPD_SUBBANDS][QUIL_LTE_DPD_GAIN_NUMS];  // 500
    QUIL_LteDpdLutTriple lutGain[QUIL_LTE_DPD_SUBBANDS][QUIL_LTE_DPD_GAIN_NUMS][3];  // 740
};
static_assert(sizeof(QUIL_LteDpdRecordV5) == 5060, "QUIL_LteDpdRecordV5 layout");
static_assert(offsetof(QUIL_LteDpdRecordV5, prf) == 8, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV5, txGainComp) == 48, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV5, txCompFrequency) == 288, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV5, calDone) == 318, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV5, trValue) == 320, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV5, dpdNorm) == 500, "layout");
static_assert(offsetof(QUIL_LteDpdRecordV5, lutGain) == 740, "layout");

// Read request of the three versions: the LTE RAT code (16), the pair count and the pairs
// (V5 sends the route type as the variant).
struct QUIL_LteDpdPair {
    std::uint16_t route;    // 0
    std::uint16_t variant;  // 2
};
struct QUIL_LteDpdReadRequestV2 {
    std::uint16_t ratCode;                             // 0: 16
    std::uint16_t count;                               // 2
    QUIL_LteDpdPair pairs[QUIL_LTE_DPD_V2_BATCH];      // 4
};
static_assert(sizeof(QUIL_LteDpdReadRequestV2) == 28, "QUIL_LteDpdReadRequestV2 layout");

// V3 and V5.
struct QUIL_LteDpdReadRequestV3 {
    std::uint16_t ratCode;                             // 0: 16
    std::uint16_t count;                               // 2
    QUIL_LteDpdPair pairs[QUIL_LTE_DPD_V3_BATCH];      // 4
};
static_assert(sizeof(QUIL_LteDpdReadRequestV3) == 48, "QUIL_LteDpdReadRequestV3 layout");

// Read responses: a 16-bit word at offset 4 (V2, V3: status, 1 = DPD OK; V5: records returned),
// then one record per pair from offset 8.
struct QUIL_LteDpdReadResponseV2 {
    std::uint16_t reserved0[2];                          // 0
    std::uint16_t status;                                // 4
    std::uint16_t reserved6;                             // 6
    QUIL_LteDpdRecordV2 records[QUIL_LTE_DPD_V2_BATCH];  // 8
};
static_assert(offsetof(QUIL_LteDpdReadResponseV2, status) == 4, "layout");
static_assert(offsetof(QUIL_LteDpdReadResponseV2, records) == 8, "layout");

struct QUIL_LteDpdReadResponseV3 {
    std::uint16_t reserved0[2];                          // 0
    std::uint16_t status;                                // 4
    std::uint16_t reserved6;                             // 6
    QUIL_LteDpdRecordV3 records[QUIL_LTE_DPD_V3_BATCH];  // 8
};
static_assert(offsetof(QUIL_LteDpdReadResponseV3, status) == 4, "layout");
static_assert(offsetof(QUIL_LteDpdReadResponseV3, records) == 8, "layout");

struct QUIL_LteDpdReadResponseV5 {
    std::uint16_t reserved0[2];                          // 0
    std::uint16_t count;                                 // 4: records returned
    std::uint16_t reserved6;                             // 6
    QUIL_LteDpdRecordV5 records[QUIL_LTE_DPD_V5_BATCH];  // 8
};
static_assert(offsetof(QUIL_LteDpdReadResponseV5, count) == 4, "layout");
static_assert(offsetof(QUIL_LteDpdReadResponseV5, records) == 8, "layout");

// Write requests: V2 and V5 put the records right after the count; V3 after 24 zero bytes, in a
// block of 150596 bytes.
struct QUIL_LteDpdWriteRequestV2 {
    std::uint16_t ratCode;                               // 0: 16
    std::uint16_t count;                                 // 2
    QUIL_LteDpdRecordV2 records[QUIL_LTE_DPD_V2_BATCH];  // 4
};
static_assert(sizeof(QUIL_LteDpdWriteRequestV2) == 55144, "QUIL_LteDpdWriteRequestV2 layout");

struct QUIL_LteDpdWriteRequestV3 {
    std::uint16_t ratCode;                               // 0: 16
    std::uint16_t count;                                 // 2
    std::uint8_t zero4[24];                              // 4
    QUIL_LteDpdRecordV3 records[QUIL_LTE_DPD_V3_BATCH];  // 28
    std::uint8_t room[150596 - 28 - QUIL_LTE_DPD_V3_BATCH * 5318];
};
static_assert(sizeof(QUIL_LteDpdWriteRequestV3) == 150596, "QUIL_LteDpdWriteRequestV3 layout");
static_assert(offsetof(QUIL_LteDpdWriteRequestV3, records) == 28, "layout");

struct QUIL_LteDpdWriteRequestV5 {
    std::uint16_t ratCode;                               // 0: 16
    std::uint16_t count;                                 // 2
    QUIL_LteDpdRecordV5 records[QUIL_LTE_DPD_V5_BATCH];  // 4
};
static_assert(sizeof(QUIL_LteDpdWriteRequestV5) == 55664, "QUIL_LteDpdWriteRequestV5 layout");

// Write status blocks: overall status 1 = DPD OK, each record's status non-zero.
struct QUIL_LteDpdWriteStatusV2 {
    std::uint16_t reserved0[2];                          // 0
    std::uint16_t overall;                               // 4
    std::uint16_t perRecord[QUIL_LTE_DPD_V2_BATCH];      // 6
};
static_assert(sizeof(QUIL_LteDpdWriteStatusV2) == 18, "QUIL_LteDpdWriteStatusV2 layout");

struct QUIL_LteDpdWriteStatusV3 {
    std::uint16_t reserved0[2];                          // 0
    std::uint8_t overall;                                // 4
    std::uint8_t perRecord[QUIL_LTE_DPD_V3_BATCH];       // 5
};
static_assert(sizeof(QUIL_LteDpdWriteStatusV3) == 16, "QUIL_LteDpdWriteStatusV3 layout");

struct QUIL_LteDpdWriteStatusV5 {
    std::uint8_t bytes[16];  // not looked at
};
static_assert(sizeof(QUIL_LteDpdWriteStatusV5) == 16, "QUIL_LteDpdWriteStatusV5 layout");

#pragma pack(pop)

// Bytes of one entry at the configuration type's stride.
inline int QuilLteMipiPaStride(std::uint16_t configType)
{
    return configType == 1 ? QUIL_LTE_MIPI_PA_TYPE1_RECORD_SIZE : QUIL_LTE_MIPI_PA_RECORD_SIZE;
}

// LTE DPD of interface version 2: up to 6 (route, variant) pairs per read, 6 records per write.
QUIL_API_EXPORT int QuilCore_LTE_GetDpdV2(QuilContext ctx, int timeoutMs, const QUIL_LteDpdReadRequestV2* request,
                                          QUIL_LteDpdReadResponseV2* response);
QUIL_API_EXPORT int QuilCore_LTE_SetDpdV2(QuilContext ctx, int timeoutMs, const QUIL_LteDpdWriteRequestV2* request,
                                          QUIL_LteDpdWriteStatusV2* status);

QUIL_API_EXPORT int QuilCore_LTE_GetMipiPaBias(QuilContext ctx, int timeoutMs, const QUIL_LteMipiPaRequest* request,
                                               QUIL_LteMipiPaConfirm* confirm);
QUIL_API_EXPORT int QuilCore_LTE_SetMipiPaBias(QuilContext ctx, int timeoutMs, const QUIL_LteMipiPaRequest* request);

}  // extern "C"
