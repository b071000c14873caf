#pragma once
// Device command library API of the V7 DPD and ET calibration data of LTE and NR. The target
// describes its data per band and CA combination as BW capability entries of up to four
// bandwidth slots, each slot with a number of data blocks; the data commands move the blocks of
// several slots per call.
//
// Every command takes the connection context first and the time-out second. 0 is success, other
// results are those of QuilCore.h. The RAT code is 16 for LTE and 32 for NR.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

enum : int {
    QUIL_V7_RAT_LTE = 16,
    QUIL_V7_RAT_NR = 32,
    QUIL_V7_BW_CAP_ENTRIES = 100,
    QUIL_V7_BW_SLOTS = 4,
    QUIL_V7_DPD_BATCH_BLOCKS = 17,
    QUIL_V7_DPD_PA_SECTIONS = 6,
    QUIL_V7_DPD_NUMS = 6,
    QUIL_V7_BLOCK_VALUES = 8,  // values per key a block carries (8 b .. 8 b + 7)
    QUIL_V7_BLOCK_TX_COMP = 16,
    QUIL_V7_TEMPERATURES = 8,
    QUIL_V7_DEPTHS = 3,
    QUIL_V7_LUT_K = 3,
    QUIL_V7_EDGES = 2,
    QUIL_V7_EDGE_REGIONS = 3,  // edge values per key a block carries (3 b .. 3 b + 2)
    QUIL_V7_ET_READ_ENTRIES = 40,
    QUIL_V7_ET_BATCH_BLOCKS = 22,
    QUIL_V7_ET_LUTS = 2,
    QUIL_V7_ET_GROUP_DELAY_CASES = 34,
    QUIL_V7_ET_CBWS = 6,
    QUIL_V7_ET_VINVPA_ENTRIES = 16,
    QUIL_V7_ET_VOLTAGES = 10,
};

// ---------------------------------------------------------------------------------------------
// DPD: BW capability (4804 bytes).

// One BW capability entry (48 bytes). Only the field order and the total size are the target's;
// the two bytes after the block counts, which put the 32-bit BW values on a 4-byte boundary,
// are inferred.
struct QUIL_V7DpdBwCapEntry {
    std::uint16_t band;                                 // 0
    std::uint16_t compRoute;                            // 2
    std::uint16_t slotCount;                            // 4: at most 4
    std::uint16_t blockCount[QUIL_V7_BW_SLOTS];         // 6
    std::uint8_t padding14[2];                          // 14
    std::uint32_t bwValue[QUIL_V7_BW_SLOTS];            // 16
    std::uint32_t slotValid[QUIL_V7_BW_SLOTS];          // 32: non-zero when the slot exists
};
static_assert(sizeof(QUIL_V7DpdBwCapEntry) == 48, "QUIL_V7DpdBwCapEntry layout");
static_assert(offsetof(QUIL_V7DpdBwCapEntry, slotCount) == 4, "layout");
static_assert(offsetof(QUIL_V7DpdBwCapEntry, blockCount) == 6, "layout");
static_assert(offsetof(QUIL_V7DpdBwCapEntry, bwValue) == 16, "layout");
static_assert(offsetof(QUIL_V7DpdBwCapEntry, slotValid) == 32, "layout");

struct QUIL_V7DpdBwCapability {
    std::uint16_t entryCount;                           // 0: at most 100
    std::uint16_t reserved2;                            // 2
    QUIL_V7DpdBwCapEntry entries[QUIL_V7_BW_CAP_ENTRIES];  // 4
};
static_assert(sizeof(QUIL_V7DpdBwCapability) == 4804, "QUIL_V7DpdBwCapability layout");
static_assert(offsetof(QUIL_V7DpdBwCapability, entries) == 4, "layout");

// One PA section of a DPD block: DC-DC level code, PRF and PA gain in 1/32 units.
struct QUIL_V7DpdPaSection {
    std::uint8_t dcdcLevel;  // 0: level code (1 = 0.1 V ... 52 = 5.2 V)
    std::uint8_t filler1;    // 1
    std::uint16_t prf;       // 2
    std::uint16_t paGain;    // 4
};
static_assert(sizeof(QUIL_V7DpdPaSection) == 6, "QUIL_V7DpdPaSection layout");

// One edge region of a DPD block (460 bytes).
struct QUIL_V7DpdEdgeRegion {
    std::int16_t normEdge[QUIL_V7_EDGES][QUIL_V7_DPD_NUMS];                                    // 0
    std::int32_t lutGainEdge[QUIL_V7_EDGES][QUIL_V7_DPD_NUMS][QUIL_V7_DEPTHS][QUIL_V7_LUT_K];  // 24
    std::int16_t trValueEdge[QUIL_V7_EDGES];                                                   // 456
};
static_assert(sizeof(QUIL_V7DpdEdgeRegion) == 460, "QUIL_V7DpdEdgeRegion layout");
static_assert(offsetof(QUIL_V7DpdEdgeRegion, lutGainEdge) == 24, "layout");
static_assert(offsetof(QUIL_V7DpdEdgeRegion, trValueEdge) == 456, "layout");

// One DPD data block (3304 bytes). Values in 1/32 units where noted.
struct QUIL_V7DpdBlock {
    QUIL_V7DpdPaSection paSections[QUIL_V7_DPD_PA_SECTIONS];                                       // 0
    std::int16_t txGainComp[QUIL_V7_BLOCK_TX_COMP];                                                // 36: 1/32
    std::int16_t txGainCompTemperature[QUIL_V7_TEMPERATURES];                                      // 68: 1/32
    std::int16_t dpdNorm[QUIL_V7_BLOCK_VALUES][QUIL_V7_DPD_NUMS];                                  // 84
    std::int32_t lutGain[QUIL_V7_BLOCK_VALUES][QUIL_V7_DPD_NUMS][QUIL_V7_DEPTHS][QUIL_V7_LUT_K];  // 180
    std::int16_t trValue[QUIL_V7_BLOCK_VALUES];                                                    // 1908
    QUIL_V7DpdEdgeRegion edges[QUIL_V7_EDGE_REGIONS];                                              // 1924
};
static_assert(sizeof(QUIL_V7DpdBlock) == 3304, "QUIL_V7DpdBlock layout");
static_assert(offsetof(QUIL_V7DpdBlock, txGainComp) == 36, "layout");
static_assert(offsetof(QUIL_V7DpdBlock, txGainCompTemperature) == 68, "layout");
static_assert(offsetof(QUIL_V7DpdBlock, dpdNorm) == 84, "layout");
static_assert(offsetof(QUIL_V7DpdBlock, lutGain) == 180, "layout");
static_assert(offsetof(QUIL_V7DpdBlock, trValue) == 1908, "layout");
static_assert(offsetof(QUIL_V7DpdBlock, edges) == 1924, "layout");

// The slot a read asks for.
struct QUIL_V7BwKey {
    std::uint16_t band;       // 0
    std::uint16_t compRoute;  // 2
    std::uint32_t bwValue;    // 4
};
static_assert(sizeof(QUIL_V7BwKey) == 8, "QUIL_V7BwKey layout");

// A slot's entry of the DPD write header and of the read response (16 bytes).
struct QUIL_V7DpdEntry {
    std::uint8_t paSectionNumber;      // 0
    std::uint8_t zero1;                // 1
    std::uint16_t dpdModeThreshold;    // 2
    std::uint16_t band;                // 4
    std::uint16_t compRoute;           // 6
    std::uint16_t blockCount;          // 8
    std::uint16_t calDone;             // 10
    std::uint32_t bwValue;             // 12
};
static_assert(sizeof(QUIL_V7DpdEntry) == 16, "QUIL_V7DpdEntry layout");
static_assert(offsetof(QUIL_V7DpdEntry, band) == 4, "layout");
static_assert(offsetof(QUIL_V7DpdEntry, blockCount) == 8, "layout");
static_assert(offsetof(QUIL_V7DpdEntry, bwValue) == 12, "layout");

struct QUIL_V7DpdReadRequest {
    std::uint16_t ratCode;                               // 0
    std::uint16_t reserved2;                             // 2
    std::uint16_t entryCount;                            // 4: at most 17
    std::uint16_t reserved6;                             // 6
    QUIL_V7BwKey entries[QUIL_V7_DPD_BATCH_BLOCKS];      // 8
};
static_assert(sizeof(QUIL_V7DpdReadRequest) == 144, "QUIL_V7DpdReadRequest layout");
static_assert(offsetof(QUIL_V7DpdReadRequest, entryCount) == 4, "layout");
static_assert(offsetof(QUIL_V7DpdReadRequest, entries) == 8, "layout");

struct QUIL_V7DpdReadResponse {
    std::uint8_t reserved0[4];                             // 0
    char statusText[32];                                   // 4: "OK" when the target took the request
    std::uint16_t entryCount;                              // 36
    std::uint16_t reserved38;                              // 38
    QUIL_V7DpdEntry entries[QUIL_V7_DPD_BATCH_BLOCKS];     // 40: in request order
    QUIL_V7DpdBlock blocks[QUIL_V7_DPD_BATCH_BLOCKS];      // 312: the entries' blocks, consecutive
};
static_assert(sizeof(QUIL_V7DpdReadResponse) == 56480, "QUIL_V7DpdReadResponse layout");
static_assert(offsetof(QUIL_V7DpdReadResponse, statusText) == 4, "layout");
static_assert(offsetof(QUIL_V7DpdReadResponse, entryCount) == 36, "layout");
static_assert(offsetof(QUIL_V7DpdReadResponse, entries) == 40, "layout");
static_assert(offsetof(QUIL_V7DpdReadResponse, blocks) == 312, "layout");

struct QUIL_V7DpdWriteHeader {
    std::uint16_t ratCode;                               // 0
    std::uint16_t reserved2;                             // 2
    std::uint16_t entryCount;                            // 4: at most 17
    std::uint16_t reserved6;                             // 6
    QUIL_V7DpdEntry entries[QUIL_V7_DPD_BATCH_BLOCKS];   // 8
};
static_assert(sizeof(QUIL_V7DpdWriteHeader) == 280, "QUIL_V7DpdWriteHeader layout");
static_assert(offsetof(QUIL_V7DpdWriteHeader, entries) == 8, "layout");

struct QUIL_V7DpdWriteData {
    QUIL_V7DpdBlock blocks[QUIL_V7_DPD_BATCH_BLOCKS];    // 0: the entries' blocks, consecutive
};
static_assert(sizeof(QUIL_V7DpdWriteData) == 56168, "QUIL_V7DpdWriteData layout");

struct QUIL_V7DpdWriteStatus {
    std::uint8_t reserved0[4];  // 0
    char statusText[28];        // 4
};
static_assert(sizeof(QUIL_V7DpdWriteStatus) == 32, "QUIL_V7DpdWriteStatus layout");

// ---------------------------------------------------------------------------------------------
// ET: BW capability (5204 bytes).

struct QUIL_V7EtBwCapEntry {
    std::uint16_t band;                          // 0
    std::uint16_t compRoute;                     // 2
    std::uint8_t reserved4[4];                   // 4
    std::uint16_t slotCount;                     // 8: at most 4
    std::uint16_t blockCount[QUIL_V7_BW_SLOTS];  // 10
    std::uint8_t reserved18[2];                  // 18
    std::uint32_t bwValue[QUIL_V7_BW_SLOTS];     // 20
    std::uint32_t slotValid[QUIL_V7_BW_SLOTS];   // 36
};
static_assert(sizeof(QUIL_V7EtBwCapEntry) == 52, "QUIL_V7EtBwCapEntry layout");
static_assert(offsetof(QUIL_V7EtBwCapEntry, slotCount) == 8, "layout");
static_assert(offsetof(QUIL_V7EtBwCapEntry, blockCount) == 10, "layout");
static_assert(offsetof(QUIL_V7EtBwCapEntry, bwValue) == 20, "layout");
static_assert(offsetof(QUIL_V7EtBwCapEntry, slotValid) == 36, "layout");

struct QUIL_V7EtBwCapability {
    std::uint16_t entryCount;                              // 0: at most 100
    std::uint16_t reserved2;                               // 2
    QUIL_V7EtBwCapEntry entries[QUIL_V7_BW_CAP_ENTRIES];   // 4
};
static_assert(sizeof(QUIL_V7EtBwCapability) == 5204, "QUIL_V7EtBwCapability layout");

// A slot's entry record of the ET commands (36 bytes); voltages in tenths of a volt.
struct QUIL_V7EtEntry {
    std::uint8_t paTempCompOptimized;   // 0
    std::uint8_t paSectionNumber;       // 1
    std::uint16_t etModeThreshold;      // 2
    std::uint16_t band;                 // 4
    std::uint16_t compRoute;            // 6
    std::uint16_t blockCount;           // 8
    std::uint16_t etCalDone;            // 10
    std::uint32_t bwValue;              // 12
    std::uint16_t delayKTrial;          // 16
    std::uint16_t delayKStep;           // 18
    std::uint16_t delayKCbwBitmap;      // 20
    std::uint16_t algorithmControl;     // 22
    // etm_ldo_pavcc1 [2], vpa_max [2], vpa_min [2], vset_max, vset_min, vab_max, vab_min
    std::uint8_t voltages[QUIL_V7_ET_VOLTAGES];  // 24
    std::uint8_t reserved34[2];                  // 34
};
static_assert(sizeof(QUIL_V7EtEntry) == 36, "QUIL_V7EtEntry layout");
static_assert(offsetof(QUIL_V7EtEntry, band) == 4, "layout");
static_assert(offsetof(QUIL_V7EtEntry, bwValue) == 12, "layout");
static_assert(offsetof(QUIL_V7EtEntry, delayKTrial) == 16, "layout");
static_assert(offsetof(QUIL_V7EtEntry, delayKCbwBitmap) == 20, "layout");
static_assert(offsetof(QUIL_V7EtEntry, voltages) == 24, "layout");

struct QUIL_V7EtEdgeRegion {
    std::int32_t lutEdge[QUIL_V7_EDGES][QUIL_V7_ET_LUTS][QUIL_V7_DEPTHS][QUIL_V7_LUT_K];  // 0
    std::int16_t trValueEdge[QUIL_V7_EDGES];                                             // 144
};
static_assert(sizeof(QUIL_V7EtEdgeRegion) == 148, "QUIL_V7EtEdgeRegion layout");

// One ET data block (2668 bytes).
struct QUIL_V7EtBlock {
    std::int8_t zeroBw[QUIL_V7_BLOCK_VALUES];                                                      // 0
    std::int8_t gainComp[QUIL_V7_BLOCK_VALUES][QUIL_V7_ET_LUTS];                                   // 8: 1/16 dB
    std::int16_t groupDelay[QUIL_V7_BLOCK_VALUES][QUIL_V7_ET_LUTS][QUIL_V7_ET_GROUP_DELAY_CASES];  // 24
    std::int8_t txrfGainIndex[QUIL_V7_BLOCK_VALUES][QUIL_V7_ET_LUTS];                              // 1112
    std::int32_t algorithmParameter0[QUIL_V7_BLOCK_VALUES];                                        // 1128
    std::int32_t algorithmParameter1[QUIL_V7_BLOCK_VALUES];                                        // 1160
    std::int8_t pathDelay[QUIL_V7_BLOCK_VALUES][QUIL_V7_ET_LUTS][QUIL_V7_ET_CBWS];                 // 1192
    std::int8_t vinVpaLut[QUIL_V7_BLOCK_VALUES][QUIL_V7_ET_LUTS][QUIL_V7_ET_VINVPA_ENTRIES];       // 1288
    std::int16_t poutMax[QUIL_V7_BLOCK_VALUES][QUIL_V7_ET_LUTS];                                   // 1544
    std::int32_t dpdLut[QUIL_V7_BLOCK_VALUES][QUIL_V7_ET_LUTS][QUIL_V7_DEPTHS][QUIL_V7_LUT_K];    // 1576
    std::int16_t trValue[QUIL_V7_BLOCK_VALUES];                                                    // 2152
    QUIL_V7EtEdgeRegion edges[QUIL_V7_EDGE_REGIONS];                                               // 2168
    std::int16_t paControl[4];  // 2612: PRF 0, PA gain 0, PRF 1, PA gain 1 (1/32)
    std::int16_t txGainComp[QUIL_V7_BLOCK_TX_COMP];                                                // 2620: 1/32
    std::int16_t txGainCompTemperature[QUIL_V7_TEMPERATURES];                                      // 2652: 1/32
};
static_assert(sizeof(QUIL_V7EtBlock) == 2668, "QUIL_V7EtBlock layout");
static_assert(offsetof(QUIL_V7EtBlock, gainComp) == 8, "layout");
static_assert(offsetof(QUIL_V7EtBlock, groupDelay) == 24, "layout");
static_assert(offsetof(QUIL_V7EtBlock, txrfGainIndex) == 1112, "layout");
static_assert(offsetof(QUIL_V7EtBlock, algorithmParameter0) == 1128, "layout");
static_assert(offsetof(QUIL_V7EtBlock, algorithmParameter1) == 1160, "layout");
static_assert(offsetof(QUIL_V7EtBlock, pathDelay) == 1192, "layout");
static_assert(offsetof(QUIL_V7EtBlock, vinVpaLut) == 1288, "layout");
static_assert(offsetof(QUIL_V7EtBlock, poutMax) == 1544, "layout");
static_assert(offsetof(QUIL_V7EtBlock, dpdLut) == 1576, "layout");
static_assert(offsetof(QUIL_V7EtBlock, trValue) == 2152, "layout");
static_assert(offsetof(QUIL_V7EtBlock, edges) == 2168, "layout");
static_assert(offsetof(QUIL_V7EtBlock, paControl) == 2612, "layout");
static_assert(offsetof(QUIL_V7EtBlock, txGainComp) == 2620, "layout");
static_assert(offsetof(QUIL_V7EtBlock, txGainCompTemperature) == 2652, "layout");

struct QUIL_V7EtReadRequest {
    std::uint8_t one;                                 // 0: always 1
    std::uint8_t reserved1;                           // 1
    std::uint16_t ratCode;                            // 2
    std::uint16_t entryCount;                         // 4: at most 40
    std::uint16_t reserved6;                          // 6
    QUIL_V7BwKey entries[QUIL_V7_ET_READ_ENTRIES];    // 8
};
static_assert(sizeof(QUIL_V7EtReadRequest) == 328, "QUIL_V7EtReadRequest layout");
static_assert(offsetof(QUIL_V7EtReadRequest, ratCode) == 2, "layout");
static_assert(offsetof(QUIL_V7EtReadRequest, entryCount) == 4, "layout");

struct QUIL_V7EtReadResponse {
    std::uint8_t reserved0;                              // 0
    std::uint8_t okFlag;                                 // 1: non-zero OK
    char statusText[18];                                 // 2
    QUIL_V7EtEntry entries[QUIL_V7_ET_READ_ENTRIES];     // 20: one per requested entry
};
static_assert(sizeof(QUIL_V7EtReadResponse) == 1460, "QUIL_V7EtReadResponse layout");
static_assert(offsetof(QUIL_V7EtReadResponse, entries) == 20, "layout");

// The blocks a read answers, consecutive in request order (room for 22 blocks and some).
struct QUIL_V7EtReadBlocks {
    std::uint8_t bytes[59040];
};

struct QUIL_V7EtWriteHeader {
    std::uint16_t ratCode;                              // 0
    std::uint16_t reserved2;                            // 2
    std::uint16_t entryCount;                           // 4: at most 22
    std::uint16_t reserved6;                            // 6
    QUIL_V7EtEntry entries[QUIL_V7_ET_BATCH_BLOCKS];    // 8
};
static_assert(sizeof(QUIL_V7EtWriteHeader) == 800, "QUIL_V7EtWriteHeader layout");

struct QUIL_V7EtWriteData {
    QUIL_V7EtBlock blocks[QUIL_V7_ET_BATCH_BLOCKS];
};
static_assert(sizeof(QUIL_V7EtWriteData) == 58696, "QUIL_V7EtWriteData layout");

struct QUIL_V7EtWriteStatus {
    std::uint8_t reserved0[2];  // 0
    std::uint8_t okFlag;        // 2: non-zero OK
    std::uint8_t reserved3;     // 3
    char statusText[18];        // 4
};
static_assert(sizeof(QUIL_V7EtWriteStatus) == 22, "QUIL_V7EtWriteStatus layout");

#pragma pack(pop)

// The BW capabilities of the RAT code's DPD and ET data.
QUIL_API_EXPORT int QuilCore_MMRf_GetDpdBwInfo_V7(QuilContext ctx, int timeoutMs, std::int16_t ratCode,
                                                  QUIL_V7DpdBwCapability* capability);
QUIL_API_EXPORT int QuilCore_MMRf_GetEtBwInfo_V7(QuilContext ctx, int timeoutMs, std::int16_t ratCode,
                                                 QUIL_V7EtBwCapability* capability);

// DPD data of up to 17 slots (17 blocks) per call.
QUIL_API_EXPORT int QUIL_MMRf_GetDpdPaAndDpdFacCalAll_V7_r(QuilContext ctx, int timeoutMs,
                                                           const QUIL_V7DpdReadRequest* request,
                                                           QUIL_V7DpdReadResponse* response);
QUIL_API_EXPORT int QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r(QuilContext ctx, int timeoutMs,
                                                           const QUIL_V7DpdWriteHeader* header,
                                                           const QUIL_V7DpdWriteData* data,
                                                           QUIL_V7DpdWriteStatus* status);

// ET data of up to 40 slots per read and 22 per write, at most 22 blocks per call.
QUIL_API_EXPORT int QUIL_MMRf_GetEtCalibrationResult_V7_r(QuilContext ctx, int timeoutMs,
                                                          const QUIL_V7EtReadRequest* request,
                                                          QUIL_V7EtReadResponse* response,
                                                          QUIL_V7EtReadBlocks* blocks);
QUIL_API_EXPORT int QUIL_MMRf_SetEtCalibrationResult_V7_r(QuilContext ctx, int timeoutMs,
                                                          const QUIL_V7EtWriteHeader* header,
                                                          const QUIL_V7EtWriteData* data,
                                                          QUIL_V7EtWriteStatus* status);

}  // extern "C"
