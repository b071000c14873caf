#pragma once
// Device command library API of the V7 TX/RX calibration data: one combined record carries the
// RX path loss of type-1 and type-2 routes and the APT profiles, each region with its own count;
// the target processes only the regions whose count is non-zero. Three commands serve it: the
// block information of every route, a read and a write.
//
// RAT type: 0 LTE, 1 NR. Every command takes the connection context first and the time-out
// second; 0 is success, other results are those of QuilCore.h.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilCorePaItems.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

enum : int {
    QUIL_V7_TXRX_RAT_LTE = 0,
    QUIL_V7_TXRX_RAT_NR = 1,
    QUIL_V7_TYPE1_BLOCKS_PER_REQUEST = 55,
    QUIL_V7_TYPE2_BLOCKS_PER_REQUEST = 3,
    // The block information has room for 99 type-2 routes: its APT entries start where the
    // hundredth would lie.
    QUIL_V7_BLOCK_INFO_TYPE2_ROOM = 99,
    QUIL_V7_PL_POINTS = 16,
    QUIL_V7_PL_TYPE1_VALUES = 32,   // per frequency: 16 main-path and 16 diversity-path values
    QUIL_V7_PL_TYPE2_VALUES = 568,  // per frequency: 284 pairs {low, high power mode}
    QUIL_V7_PL_TEMPERATURES = 8,
    QUIL_V7_STATUS_TEXT = 64,
};

// ---------------------------------------------------------------------------------------------
// Block information (2804 bytes). An APT entry holds the block count of each bandwidth index k
// as a 32-bit value at entry byte 4 + 4k, so an entry takes 20 bytes: four counts after the band
// and the route. The type-2 area (from 406, 4 bytes an entry) ends at 802 for 99 entries; the
// two bytes up to 804 are not used. A count above an area's room is reported as it is, with the
// entries that fit.

struct QUIL_V7RouteBlocks {
    std::uint16_t route;       // 0
    std::uint16_t blockCount;  // 2
};
static_assert(sizeof(QUIL_V7RouteBlocks) == 4, "QUIL_V7RouteBlocks layout");

struct QUIL_V7AptBlockInfo {
    std::uint16_t band;                                        // 0
    std::uint16_t route;                                       // 2
    std::uint32_t blockCounts[QUIL_V7_APT_BANDWIDTHS];         // 4: bandwidth index k at 4 + 4k
};
static_assert(sizeof(QUIL_V7AptBlockInfo) == 20, "QUIL_V7AptBlockInfo layout");
static_assert(offsetof(QUIL_V7AptBlockInfo, route) == 2, "layout");
static_assert(offsetof(QUIL_V7AptBlockInfo, blockCounts) == 4, "layout");

struct QUIL_V7BlockInfoConfirm {
    std::uint16_t type1Count;                                      // 0
    std::uint16_t type2Count;                                      // 2
    std::uint16_t aptCount;                                        // 4
    QUIL_V7RouteBlocks type1[QUIL_V7_TYPE1_ROUTES];                // 6
    QUIL_V7RouteBlocks type2[QUIL_V7_BLOCK_INFO_TYPE2_ROOM];       // 406
    std::uint8_t reserved802[2];                                   // 802
    QUIL_V7AptBlockInfo apt[QUIL_V7_APT_ROUTES];                   // 804
};
static_assert(sizeof(QUIL_V7BlockInfoConfirm) == 2804, "QUIL_V7BlockInfoConfirm layout");
static_assert(offsetof(QUIL_V7BlockInfoConfirm, aptCount) == 4, "layout");
static_assert(offsetof(QUIL_V7BlockInfoConfirm, type1) == 6, "layout");
static_assert(offsetof(QUIL_V7BlockInfoConfirm, type2) == 406, "layout");
static_assert(offsetof(QUIL_V7BlockInfoConfirm, apt) == 804, "layout");

// ---------------------------------------------------------------------------------------------
// RX path-loss blocks: 16 frequencies each; block b of a record carries frequencies 16 b to
// 16 b + 15 and repeats the band and the temperature offsets.

struct QUIL_V7PathLossType1Block {
    std::uint16_t band;                                                          // 0
    std::uint8_t reserved2[2];                                                   // 2
    std::uint32_t frequencies[QUIL_V7_PL_POINTS];                                // 4: kHz
    std::int16_t losses[QUIL_V7_PL_POINTS][QUIL_V7_PL_TYPE1_VALUES];             // 68: 1/32 dB
    std::int16_t temperatureOffset[QUIL_V7_PL_TEMPERATURES];                     // 1092
};
static_assert(sizeof(QUIL_V7PathLossType1Block) == 1108, "QUIL_V7PathLossType1Block layout");
static_assert(offsetof(QUIL_V7PathLossType1Block, frequencies) == 4, "layout");
static_assert(offsetof(QUIL_V7PathLossType1Block, losses) == 68, "layout");
static_assert(offsetof(QUIL_V7PathLossType1Block, temperatureOffset) == 1092, "layout");

struct QUIL_V7PathLossType2Block {
    std::uint16_t band;                                                          // 0
    std::uint8_t reserved2[2];                                                   // 2
    std::uint32_t frequencies[QUIL_V7_PL_POINTS];                                // 4: kHz
    std::int16_t losses[QUIL_V7_PL_POINTS][QUIL_V7_PL_TYPE2_VALUES];             // 68: 1/32 dB
    std::int16_t temperatureOffset[QUIL_V7_PL_TEMPERATURES];                     // 18244
};
static_assert(sizeof(QUIL_V7PathLossType2Block) == 18260, "QUIL_V7PathLossType2Block layout");
static_assert(offsetof(QUIL_V7PathLossType2Block, losses) == 68, "layout");
static_assert(offsetof(QUIL_V7PathLossType2Block, temperatureOffset) == 18244, "layout");

// ---------------------------------------------------------------------------------------------
// Write request (178096 bytes).

struct QUIL_V7Type1WriteInfo {
    std::uint16_t blockCount;  // 0
    std::uint16_t route;       // 2
};
static_assert(sizeof(QUIL_V7Type1WriteInfo) == 4, "QUIL_V7Type1WriteInfo layout");

// A type-2 record may travel in parts: the record's block count, and which of its blocks this
// request carries (in the request's type-2 block area, in index order).
struct QUIL_V7Type2WriteInfo {
    std::uint16_t blockCount;                           // 0: of the whole record
    std::uint16_t indexCount;                           // 2
    std::uint16_t indexes[QUIL_V7_APT_MAX_BLOCKS_PER_RECORD];  // 4
    std::uint16_t route;                                // 12
};
static_assert(sizeof(QUIL_V7Type2WriteInfo) == 14, "QUIL_V7Type2WriteInfo layout");

struct QUIL_V7TxRxWriteRequest {
    std::int32_t ratType;                                                        // 0
    std::uint8_t one;                                                            // 4: always 1
    std::uint8_t reserved5;                                                      // 5
    std::uint16_t type1Count;                                                    // 6
    std::uint16_t type2Count;                                                    // 8
    std::uint16_t aptCount;                                                      // 10
    QUIL_V7Type1WriteInfo type1[QUIL_V7_TYPE1_BLOCKS_PER_REQUEST];               // 12
    QUIL_V7Type2WriteInfo type2[QUIL_V7_TYPE2_BLOCKS_PER_REQUEST];               // 232
    std::uint8_t reserved274[2];                                                 // 274
    QUIL_V7AptWriteInfo apt[QUIL_V7_APT_BLOCKS_PER_REQUEST];                     // 276
    QUIL_V7PathLossType1Block type1Blocks[QUIL_V7_TYPE1_BLOCKS_PER_REQUEST];     // 1356
    QUIL_V7PathLossType2Block type2Blocks[QUIL_V7_TYPE2_BLOCKS_PER_REQUEST];     // 62296
    QUIL_V7AptBlock aptBlocks[QUIL_V7_APT_BLOCKS_PER_REQUEST];                   // 117076
};
static_assert(sizeof(QUIL_V7TxRxWriteRequest) == 178096, "QUIL_V7TxRxWriteRequest layout");
static_assert(offsetof(QUIL_V7TxRxWriteRequest, type1Count) == 6, "layout");
static_assert(offsetof(QUIL_V7TxRxWriteRequest, type2Count) == 8, "layout");
static_assert(offsetof(QUIL_V7TxRxWriteRequest, type1) == 12, "layout");
static_assert(offsetof(QUIL_V7TxRxWriteRequest, type2) == 232, "layout");
static_assert(offsetof(QUIL_V7TxRxWriteRequest, type1Blocks) == 1356, "layout");
static_assert(offsetof(QUIL_V7TxRxWriteRequest, type2Blocks) == 62296, "layout");
// The APT fields lie where the APT-only view of the request has them.
static_assert(offsetof(QUIL_V7TxRxWriteRequest, aptCount) == offsetof(QUIL_V7AptWriteRequest, infoCount), "layout");
static_assert(offsetof(QUIL_V7TxRxWriteRequest, apt) == offsetof(QUIL_V7AptWriteRequest, info), "layout");
static_assert(offsetof(QUIL_V7TxRxWriteRequest, aptBlocks) == offsetof(QUIL_V7AptWriteRequest, blocks), "layout");

// L1 status (1 success) and the status texts of the three regions, the head of both confirms.
struct QUIL_V7TxRxStatus {
    std::uint8_t l1Status;                          // 0
    char type1Text[QUIL_V7_STATUS_TEXT];            // 1: zero-terminated
    char type2Text[QUIL_V7_STATUS_TEXT];            // 65
    char aptText[QUIL_V7_STATUS_TEXT];              // 129
    std::uint8_t reserved193;                       // 193
};
static_assert(sizeof(QUIL_V7TxRxStatus) == 194, "QUIL_V7TxRxStatus layout");
static_assert(offsetof(QUIL_V7TxRxStatus, aptText) == 129, "layout");

struct QUIL_V7TxRxWriteConfirm {
    QUIL_V7TxRxStatus status;  // 0
};
static_assert(sizeof(QUIL_V7TxRxWriteConfirm) == 194, "QUIL_V7TxRxWriteConfirm layout");

// ---------------------------------------------------------------------------------------------
// Read request (1344 bytes) and confirm (178276 bytes).

struct QUIL_V7Type1ReadInfo {
    std::uint16_t blockCount;  // 0
    std::uint16_t route;       // 2
};
static_assert(sizeof(QUIL_V7Type1ReadInfo) == 4, "QUIL_V7Type1ReadInfo layout");

struct QUIL_V7Type2ReadRequestInfo {
    std::uint16_t indexCount;                                  // 0
    std::uint16_t route;                                       // 2
    std::uint16_t indexes[QUIL_V7_APT_MAX_BLOCKS_PER_RECORD];  // 4
};
static_assert(sizeof(QUIL_V7Type2ReadRequestInfo) == 12, "QUIL_V7Type2ReadRequestInfo layout");

struct QUIL_V7TxRxReadRequest {
    std::int32_t ratType;                                                        // 0
    std::uint8_t type1Count;                                                     // 4
    std::uint8_t type2Count;                                                     // 5
    std::uint8_t aptCount;                                                       // 6
    std::uint8_t reserved7;                                                      // 7
    QUIL_V7Type1ReadInfo type1[QUIL_V7_TYPE1_BLOCKS_PER_REQUEST];                // 8
    QUIL_V7Type2ReadRequestInfo type2[QUIL_V7_TYPE2_BLOCKS_PER_REQUEST];         // 228
    QUIL_V7AptReadInfo apt[QUIL_V7_APT_BLOCKS_PER_REQUEST];                      // 264
};
static_assert(sizeof(QUIL_V7TxRxReadRequest) == 1344, "QUIL_V7TxRxReadRequest layout");
static_assert(offsetof(QUIL_V7TxRxReadRequest, type2) == 228, "layout");
static_assert(offsetof(QUIL_V7TxRxReadRequest, aptCount) == offsetof(QUIL_V7AptReadRequest, infoCount), "layout");
static_assert(offsetof(QUIL_V7TxRxReadRequest, apt) == offsetof(QUIL_V7AptReadRequest, info), "layout");

struct QUIL_V7Type2ReadConfirmInfo {
    std::uint16_t route;                                       // 0
    std::uint16_t indexCount;                                  // 2
    std::uint16_t indexes[QUIL_V7_APT_MAX_BLOCKS_PER_RECORD];  // 4
};
static_assert(sizeof(QUIL_V7Type2ReadConfirmInfo) == 12, "QUIL_V7Type2ReadConfirmInfo layout");

struct QUIL_V7TxRxReadConfirm {
    QUIL_V7TxRxStatus status;                                                    // 0
    std::uint16_t type1Count;                                                    // 194
    std::uint16_t type2Count;                                                    // 196
    std::uint16_t aptCount;                                                      // 198
    QUIL_V7Type1ReadInfo type1[QUIL_V7_TYPE1_BLOCKS_PER_REQUEST];                // 200
    QUIL_V7Type2ReadConfirmInfo type2[QUIL_V7_TYPE2_BLOCKS_PER_REQUEST];         // 420
    QUIL_V7AptReadInfo apt[QUIL_V7_APT_BLOCKS_PER_REQUEST];                      // 456
    QUIL_V7PathLossType1Block type1Blocks[QUIL_V7_TYPE1_BLOCKS_PER_REQUEST];     // 1536
    QUIL_V7PathLossType2Block type2Blocks[QUIL_V7_TYPE2_BLOCKS_PER_REQUEST];     // 62476
    QUIL_V7AptBlock aptBlocks[QUIL_V7_APT_BLOCKS_PER_REQUEST];                   // 117256
};
static_assert(sizeof(QUIL_V7TxRxReadConfirm) == 178276, "QUIL_V7TxRxReadConfirm layout");
static_assert(offsetof(QUIL_V7TxRxReadConfirm, type1Count) == 194, "layout");
static_assert(offsetof(QUIL_V7TxRxReadConfirm, type1) == 200, "layout");
static_assert(offsetof(QUIL_V7TxRxReadConfirm, type2) == 420, "layout");
static_assert(offsetof(QUIL_V7TxRxReadConfirm, type1Blocks) == 1536, "layout");
static_assert(offsetof(QUIL_V7TxRxReadConfirm, type2Blocks) == 62476, "layout");
static_assert(offsetof(QUIL_V7TxRxReadConfirm, aptCount) == offsetof(QUIL_V7AptReadConfirm, infoCount), "layout");
static_assert(offsetof(QUIL_V7TxRxReadConfirm, apt) == offsetof(QUIL_V7AptReadConfirm, info), "layout");
static_assert(offsetof(QUIL_V7TxRxReadConfirm, aptBlocks) == offsetof(QUIL_V7AptReadConfirm, blocks), "layout");

#pragma pack(pop)

QUIL_API_EXPORT int QUIL_MMRf_GetTxRxBlkInfoV7_r(QuilContext ctx, int timeoutMs, std::int32_t ratType,
                                                 QUIL_V7BlockInfoConfirm* confirm);
QUIL_API_EXPORT int QUIL_MMRf_GetTxRxCalDataV7_r(QuilContext ctx, int timeoutMs, const QUIL_V7TxRxReadRequest* request,
                                                 QUIL_V7TxRxReadConfirm* confirm);
QUIL_API_EXPORT int QUIL_MMRf_SetTxRxCalDataV7_r(QuilContext ctx, int timeoutMs, const QUIL_V7TxRxWriteRequest* request,
                                                 QUIL_V7TxRxWriteConfirm* confirm);

}  // extern "C"
