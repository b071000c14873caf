#pragma once
// Device command library API of the DPD calibration data of the later interface versions: the
// LTE DPD commands of versions 3 and 5 (their records are in QuilCorePaItems.h, next to version
// 2) and the WCDMA DPD commands of versions 2, 3 and 5 with their records.
//
// Every command takes the connection context first and the time-out second. 0 is success, other
// results are those of QuilCore.h.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilCorePaItems.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

// V3 and V5 read responses are declared with the records; their sizes are pinned here.
static_assert(sizeof(QUIL_LteDpdReadResponseV3) == 8 + QUIL_LTE_DPD_V3_BATCH * 5318, "QUIL_LteDpdReadResponseV3 layout");
static_assert(sizeof(QUIL_LteDpdReadResponseV5) == 55668, "QUIL_LteDpdReadResponseV5 layout");

// ---------------------------------------------------------------------------------------------
// WCDMA DPD: one record per band, all bands of a read in one command. Requests start with the
// WCDMA RAT code 8.

enum : int {
    QUIL_WCDMA_DPD_RAT_CODE = 8,
    QUIL_WCDMA_DPD_SUBBANDS = 15,
    QUIL_WCDMA_DPD_PA_MODES = 3,
    QUIL_WCDMA_DPD_TEMPERATURES = 8,
    QUIL_WCDMA_DPD_PMU_LEVELS = 8,
    QUIL_WCDMA_DPD_GAIN_TABLES = 8,
    QUIL_WCDMA_DPD_GAIN_POINTS = 16,
    QUIL_WCDMA_DPD_V2_READ_BANDS = 10,   // room of the V2 read request
    QUIL_WCDMA_DPD_V3_READ_BANDS = 22,   // room of the V3/V5 read request
    QUIL_WCDMA_DPD_V2_WRITE_RECORDS = 5,
    QUIL_WCDMA_DPD_V3_WRITE_RECORDS = 5,
    QUIL_WCDMA_DPD_V5_WRITE_RECORDS = 8,
    QUIL_WCDMA_DPD_V2_RESPONSE_RECORDS = 6,    // (55148 - 8) / 8468
    QUIL_WCDMA_DPD_V3_RESPONSE_RECORDS = 32,   // (150576 - 8) / 4596
    QUIL_WCDMA_DPD_V5_RESPONSE_RECORDS = 12,   // (55668 - 8) / 4596
};

// One PMU level of the PA profile (10 bytes).
struct QUIL_WCDMA_DpdPmuLevel {
    std::uint8_t paMode;    // 0: 0 high, 1 middle, 2 low
    std::int8_t prf;        // 1
    std::uint8_t dcdc;      // 2: register value of a VPA voltage pair
    std::uint8_t vm1;       // 3
    std::uint8_t vm2;       // 4
    std::uint8_t unused;    // 5
    std::uint16_t vbias;    // 6
    std::uint16_t paGain;   // 8: value x 32
};
static_assert(sizeof(QUIL_WCDMA_DpdPmuLevel) == 10, "QUIL_WCDMA_DpdPmuLevel layout");

// The part every WCDMA DPD record starts with (276 bytes): band to PMU levels.
struct QUIL_WCDMA_DpdBandHead {
    std::uint16_t band;                                                         // 0: 1 .. 19
    std::uint16_t calDone;                                                      // 2
    std::int16_t trValue[QUIL_WCDMA_DPD_SUBBANDS];                              // 4
    std::int16_t subbandOffset[QUIL_WCDMA_DPD_PA_MODES][QUIL_WCDMA_DPD_SUBBANDS];  // 34: dB x 32
    std::int16_t tempOffset[QUIL_WCDMA_DPD_PA_MODES][QUIL_WCDMA_DPD_TEMPERATURES]; // 124: dB x 32
    std::uint16_t paSwitch[4];                                                  // 172: Start1, End1, Start2, End2
    std::uint8_t octLevelSections;                                              // 180
    std::uint8_t unused181[3];                                                  // 181
    std::int32_t phase[QUIL_WCDMA_DPD_PA_MODES];                                // 184: phase words
    QUIL_WCDMA_DpdPmuLevel pmu[QUIL_WCDMA_DPD_PMU_LEVELS];                      // 196
};
static_assert(sizeof(QUIL_WCDMA_DpdBandHead) == 276, "QUIL_WCDMA_DpdBandHead layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandHead, subbandOffset) == 34, "layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandHead, tempOffset) == 124, "layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandHead, paSwitch) == 172, "layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandHead, octLevelSections) == 180, "layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandHead, phase) == 184, "layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandHead, pmu) == 196, "layout");

struct QUIL_WCDMA_DpdBandV2 {
    QUIL_WCDMA_DpdBandHead head;                                                // 0
    std::int16_t txPathComp[256];                                               // 276
    std::uint16_t amGain[QUIL_WCDMA_DPD_SUBBANDS][QUIL_WCDMA_DPD_GAIN_TABLES][QUIL_WCDMA_DPD_GAIN_POINTS];  // 788
    std::int16_t pmGain[QUIL_WCDMA_DPD_SUBBANDS][QUIL_WCDMA_DPD_GAIN_TABLES][QUIL_WCDMA_DPD_GAIN_POINTS];   // 4628
};
static_assert(sizeof(QUIL_WCDMA_DpdBandV2) == 8468, "QUIL_WCDMA_DpdBandV2 layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandV2, txPathComp) == 276, "layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandV2, amGain) == 788, "layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandV2, pmGain) == 4628, "layout");

// Versions 3 and 5.
struct QUIL_WCDMA_DpdBandV3 {
    QUIL_WCDMA_DpdBandHead head;                                                // 0
    std::int16_t txPathComp[240];                                               // 276
    std::int8_t amGain[QUIL_WCDMA_DPD_SUBBANDS][QUIL_WCDMA_DPD_GAIN_TABLES][QUIL_WCDMA_DPD_GAIN_POINTS];    // 756
    std::int8_t pmGain[QUIL_WCDMA_DPD_SUBBANDS][QUIL_WCDMA_DPD_GAIN_TABLES][QUIL_WCDMA_DPD_GAIN_POINTS];    // 2676
};
static_assert(sizeof(QUIL_WCDMA_DpdBandV3) == 4596, "QUIL_WCDMA_DpdBandV3 layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandV3, txPathComp) == 276, "layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandV3, amGain) == 756, "layout");
static_assert(offsetof(QUIL_WCDMA_DpdBandV3, pmGain) == 2676, "layout");

// Read requests: the RAT code, the band count, the band numbers.
struct QUIL_WCDMA_DpdReadReqV2 {
    std::uint16_t ratCode;                                  // 0: 8
    std::uint16_t count;                                    // 2
    std::uint16_t bands[QUIL_WCDMA_DPD_V2_READ_BANDS];      // 4
};
static_assert(sizeof(QUIL_WCDMA_DpdReadReqV2) == 24, "QUIL_WCDMA_DpdReadReqV2 layout");

struct QUIL_WCDMA_DpdReadReqV3 {
    std::uint16_t ratCode;                                  // 0: 8
    std::uint16_t count;                                    // 2
    std::uint16_t bands[QUIL_WCDMA_DPD_V3_READ_BANDS];      // 4
};
static_assert(sizeof(QUIL_WCDMA_DpdReadReqV3) == 48, "QUIL_WCDMA_DpdReadReqV3 layout");

// Read responses: a confirmation in bytes 0 .. 7, then the records of the bands read, each naming
// its band in its first bytes. V2 and V3: band count (uint16) at 2, status at 4 (V2 uint16, V3
// uint8); V5: status (uint8) at 2, band count (uint16) at 4.
struct QUIL_WCDMA_DpdReadCnfV2 {
    std::uint8_t confirm[8];                                             // 0
    QUIL_WCDMA_DpdBandV2 records[QUIL_WCDMA_DPD_V2_RESPONSE_RECORDS];    // 8
    std::uint8_t room[55148 - 8 - QUIL_WCDMA_DPD_V2_RESPONSE_RECORDS * 8468];
};
static_assert(sizeof(QUIL_WCDMA_DpdReadCnfV2) == 55148, "QUIL_WCDMA_DpdReadCnfV2 layout");

struct QUIL_WCDMA_DpdReadCnfV3 {
    std::uint8_t confirm[8];                                             // 0
    QUIL_WCDMA_DpdBandV3 records[QUIL_WCDMA_DPD_V3_RESPONSE_RECORDS];    // 8
    std::uint8_t room[150576 - 8 - QUIL_WCDMA_DPD_V3_RESPONSE_RECORDS * 4596];
};
static_assert(sizeof(QUIL_WCDMA_DpdReadCnfV3) == 150576, "QUIL_WCDMA_DpdReadCnfV3 layout");

struct QUIL_WCDMA_DpdReadCnfV5 {
    std::uint8_t confirm[8];                                             // 0
    QUIL_WCDMA_DpdBandV3 records[QUIL_WCDMA_DPD_V5_RESPONSE_RECORDS];    // 8
    std::uint8_t room[55668 - 8 - QUIL_WCDMA_DPD_V5_RESPONSE_RECORDS * 4596];
};
static_assert(sizeof(QUIL_WCDMA_DpdReadCnfV5) == 55668, "QUIL_WCDMA_DpdReadCnfV5 layout");

// Write requests: the RAT code, the record count, the records (V3 from offset 28).
struct QUIL_WCDMA_DpdWriteReqV2 {
    std::uint16_t ratCode;                                               // 0: 8
    std::uint16_t count;                                                 // 2
    QUIL_WCDMA_DpdBandV2 records[QUIL_WCDMA_DPD_V2_WRITE_RECORDS];       // 4
    std::uint8_t room[55144 - 4 - QUIL_WCDMA_DPD_V2_WRITE_RECORDS * 8468];
};
static_assert(sizeof(QUIL_WCDMA_DpdWriteReqV2) == 55144, "QUIL_WCDMA_DpdWriteReqV2 layout");

struct QUIL_WCDMA_DpdWriteReqV3 {
    std::uint16_t ratCode;                                               // 0: 8
    std::uint16_t count;                                                 // 2
    std::uint8_t zero4[24];                                              // 4
    QUIL_WCDMA_DpdBandV3 records[QUIL_WCDMA_DPD_V3_RESPONSE_RECORDS];    // 28
    std::uint8_t room[150596 - 28 - QUIL_WCDMA_DPD_V3_RESPONSE_RECORDS * 4596];
};
static_assert(sizeof(QUIL_WCDMA_DpdWriteReqV3) == 150596, "QUIL_WCDMA_DpdWriteReqV3 layout");
static_assert(offsetof(QUIL_WCDMA_DpdWriteReqV3, records) == 28, "layout");

struct QUIL_WCDMA_DpdWriteReqV5 {
    std::uint16_t ratCode;                                               // 0: 8
    std::uint16_t count;                                                 // 2
    QUIL_WCDMA_DpdBandV3 records[QUIL_WCDMA_DPD_V5_RESPONSE_RECORDS];    // 4
    std::uint8_t room[55664 - 4 - QUIL_WCDMA_DPD_V5_RESPONSE_RECORDS * 4596];
};
static_assert(sizeof(QUIL_WCDMA_DpdWriteReqV5) == 55664, "QUIL_WCDMA_DpdWriteReqV5 layout");

// Write confirmation (16 bytes): record count (uint16) at 2, status at 4 (V2 uint16, V3 and V5
// uint8).
struct QUIL_WCDMA_DpdWriteCnf {
    std::uint8_t bytes[16];
};
static_assert(sizeof(QUIL_WCDMA_DpdWriteCnf) == 16, "QUIL_WCDMA_DpdWriteCnf layout");

#pragma pack(pop)

// Ordinals of the WCDMA DPD commands in the maker's library (shown in the journal).
enum : int {
    QUIL_WCDMA_ORD_DPD_V2_GET = 13076,
    QUIL_WCDMA_ORD_DPD_V2_SET = 13078,
    QUIL_WCDMA_ORD_DPD_V3_GET = 13110,
    QUIL_WCDMA_ORD_DPD_V3_SET = 13112,
    QUIL_WCDMA_ORD_DPD_V5_GET = 13186,
    QUIL_WCDMA_ORD_DPD_V5_SET = 13182,
};

// LTE DPD of interface versions 3 and 5: up to 11 (route, variant) pairs per read, 11 records per
// write; version 5 names the route type (0 plain, 2 CCA) as the variant.
QUIL_API_EXPORT int QuilCore_LTE_GetDpdV3(QuilContext ctx, int timeoutMs, const QUIL_LteDpdReadRequestV3* request,
                                          QUIL_LteDpdReadResponseV3* response);
QUIL_API_EXPORT int QuilCore_LTE_SetDpdV3(QuilContext ctx, int timeoutMs, const QUIL_LteDpdWriteRequestV3* request,
                                          QUIL_LteDpdWriteStatusV3* status);
QUIL_API_EXPORT int QuilCore_LTE_GetDpdV5(QuilContext ctx, int timeoutMs, const QUIL_LteDpdReadRequestV3* request,
                                          QUIL_LteDpdReadResponseV5* response);
QUIL_API_EXPORT int QuilCore_LTE_SetDpdV5(QuilContext ctx, int timeoutMs, const QUIL_LteDpdWriteRequestV5* request,
                                          QUIL_LteDpdWriteStatusV5* status);

// WCDMA DPD: the whole read in one command, records of the bands asked for.
QUIL_API_EXPORT int QuilCore_WCDMA_GetDpdV2(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdReadReqV2* request,
                                            QUIL_WCDMA_DpdReadCnfV2* response);
QUIL_API_EXPORT int QuilCore_WCDMA_SetDpdV2(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdWriteReqV2* request,
                                            QUIL_WCDMA_DpdWriteCnf* confirm);
QUIL_API_EXPORT int QuilCore_WCDMA_GetDpdV3(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdReadReqV3* request,
                                            QUIL_WCDMA_DpdReadCnfV3* response);
QUIL_API_EXPORT int QuilCore_WCDMA_SetDpdV3(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdWriteReqV3* request,
                                            QUIL_WCDMA_DpdWriteCnf* confirm);
QUIL_API_EXPORT int QuilCore_WCDMA_GetDpdV5(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdReadReqV3* request,
                                            QUIL_WCDMA_DpdReadCnfV5* response);
QUIL_API_EXPORT int QuilCore_WCDMA_SetDpdV5(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_DpdWriteReqV5* request,
                                            QUIL_WCDMA_DpdWriteCnf* confirm);

}  // extern "C"
