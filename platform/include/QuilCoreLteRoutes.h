#pragma once
// Device command library API of the LTE calibration data kept per route and moved in batches:
// the RX path-loss records of the CA generations 2 and 3 (the later also serves generation 4)
// and the TPC records of the TX routes.
//
// One batch record carries both kinds, each in a region of its own: the path-loss region (type-1
// and type-2 receive routes) and the TPC region (TX route records). A region whose count is 0
// is not touched by the target: a path-loss write leaves the target's TPC records as they are
// and the other way round. The generation-2 commands use the 151342-byte batch and the 274-byte
// selection, the generation-3 commands the 141310-byte batch and the 254-byte selection.
//
// Every command takes the connection context first and returns 0 for success, other results
// being those of QuilCore.h. The ordinals are kept below; the simulated target names them in
// its journal.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilLteRouteOrdinal : int {
    QUIL_ORDINAL_LTE_GET_CA_ROUTE_BATCH_V2 = 11126,
    QUIL_ORDINAL_LTE_SET_CA_ROUTE_BATCH_V2 = 11128,
    QUIL_ORDINAL_LTE_GET_CA_ROUTE_BATCH_V3 = 11161,
    QUIL_ORDINAL_LTE_SET_CA_ROUTE_BATCH_V3 = 11163,
};

enum : int {
    QUIL_LTE_ROUTE_FREQ_POINTS = 15,
    QUIL_LTE_ROUTE_TEMPERATURES = 8,
    QUIL_LTE_ROUTE_POWER_MODES = 2,   // generation 2: 0 hpm, 1 lpm
    QUIL_LTE_ROUTE_SRX_PATHS = 2,     // secondary RX path 1 and 2
    QUIL_LTE_CA_V2_LNA_MODES = 6,
    QUIL_LTE_CA_V3_LNA_MODES = 7,
    QUIL_LTE_CA_V3_TYPE2_PAIRS = 112,  // 14 partial-on pairs, then 98 gain-by-gain pairs

    QUIL_LTE_CA_V2_TYPE1_ENTRY_SIZE = 770,
    QUIL_LTE_CA_V2_TYPE2_ENTRY_SIZE = 10130,
    QUIL_LTE_CA_V3_TYPE1_ENTRY_SIZE = 890,
    QUIL_LTE_CA_V3_TYPE2_ENTRY_SIZE = 13490,

    QUIL_LTE_CA_V2_BATCH_TYPE1 = 65,
    QUIL_LTE_CA_V2_BATCH_TYPE2 = 5,
    QUIL_LTE_CA_V3_BATCH_TYPE1 = 57,
    QUIL_LTE_CA_V3_BATCH_TYPE2 = 3,
    QUIL_LTE_TPC_BATCH_ENTRIES = 32,
    QUIL_LTE_TPC_ROUTE_FREQ_POINTS = 15,
    QUIL_LTE_TPC_ROUTE_PA_LEVELS = 8,
    QUIL_LTE_TPC_ROUTE_TEMPERATURES = 8,

    QUIL_LTE_CA_V2_WRITE_REPLY_SIZE = 424,
    QUIL_LTE_CA_V3_WRITE_REPLY_SIZE = 384,
};

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// RX path loss of a route, generation 2 (10130 bytes; a type-1 route uses the first 770).
// Losses and offsets in Q5 (dB x 32).

struct SLteCaPathLossV2Type1 {
    std::int16_t mainLoss[QUIL_LTE_ROUTE_FREQ_POINTS][QUIL_LTE_ROUTE_POWER_MODES][QUIL_LTE_CA_V2_LNA_MODES];  // 34
    std::int16_t divLoss[QUIL_LTE_ROUTE_FREQ_POINTS][QUIL_LTE_ROUTE_POWER_MODES][QUIL_LTE_CA_V2_LNA_MODES];   // 394
    std::int16_t temperatureOffset[QUIL_LTE_ROUTE_TEMPERATURES];  // 754
    std::uint8_t unused[9360];                                   // 770
};

struct SLteCaPathLossV2Type2 {
    // point, power mode, secondary RX path, mode
    std::int16_t mainPartialOn[QUIL_LTE_ROUTE_FREQ_POINTS][QUIL_LTE_ROUTE_POWER_MODES][QUIL_LTE_ROUTE_SRX_PATHS]
                              [QUIL_LTE_CA_V2_LNA_MODES];  // 34
    std::int16_t divPartialOn[QUIL_LTE_ROUTE_FREQ_POINTS][QUIL_LTE_ROUTE_POWER_MODES][QUIL_LTE_ROUTE_SRX_PATHS]
                             [QUIL_LTE_CA_V2_LNA_MODES];   // 754
    // point, power mode, secondary RX path, first mode, second mode
    std::int16_t mainGbg[QUIL_LTE_ROUTE_FREQ_POINTS][QUIL_LTE_ROUTE_POWER_MODES][QUIL_LTE_ROUTE_SRX_PATHS]
                        [QUIL_LTE_CA_V2_LNA_MODES][QUIL_LTE_CA_V2_LNA_MODES];  // 1474
    std::int16_t divGbg[QUIL_LTE_ROUTE_FREQ_POINTS][QUIL_LTE_ROUTE_POWER_MODES][QUIL_LTE_ROUTE_SRX_PATHS]
                       [QUIL_LTE_CA_V2_LNA_MODES][QUIL_LTE_CA_V2_LNA_MODES];   // 5794
    std::int16_t temperatureOffset[QUIL_LTE_ROUTE_TEMPERATURES];  // 10114
};

struct SLteCaPathLossV2Record {
    std::uint16_t band;                                     // 0
    std::uint16_t routeIndex;                               // 2
    std::uint16_t dlFrequency[QUIL_LTE_ROUTE_FREQ_POINTS];  // 4
    union {
        SLteCaPathLossV2Type1 type1;
        SLteCaPathLossV2Type2 type2;
    };  // 34
};
static_assert(sizeof(SLteCaPathLossV2Type1) == 10096, "SLteCaPathLossV2Type1 layout");
static_assert(sizeof(SLteCaPathLossV2Type2) == 10096, "SLteCaPathLossV2Type2 layout");
static_assert(sizeof(SLteCaPathLossV2Record) == QUIL_LTE_CA_V2_TYPE2_ENTRY_SIZE, "SLteCaPathLossV2Record layout");
static_assert(offsetof(SLteCaPathLossV2Record, routeIndex) == 2, "layout");
static_assert(offsetof(SLteCaPathLossV2Record, dlFrequency) == 4, "layout");
static_assert(offsetof(SLteCaPathLossV2Record, type1) == 34, "layout");
static_assert(34 + offsetof(SLteCaPathLossV2Type1, divLoss) == 394, "layout");
static_assert(34 + offsetof(SLteCaPathLossV2Type1, temperatureOffset) == 754, "layout");
static_assert(34 + offsetof(SLteCaPathLossV2Type1, unused) == QUIL_LTE_CA_V2_TYPE1_ENTRY_SIZE, "layout");
static_assert(34 + offsetof(SLteCaPathLossV2Type2, divPartialOn) == 754, "layout");
static_assert(34 + offsetof(SLteCaPathLossV2Type2, mainGbg) == 1474, "layout");
static_assert(34 + offsetof(SLteCaPathLossV2Type2, divGbg) == 5794, "layout");
static_assert(34 + offsetof(SLteCaPathLossV2Type2, temperatureOffset) == 10114, "layout");

// ---------------------------------------------------------------------------------------------
// RX path loss of a route, generation 3 (13490 bytes; a type-1 route uses the first 890). Every
// loss is an (lpm, hpm) pair.

struct SLteLossPair {
    std::int16_t lpm;  // 0
    std::int16_t hpm;  // 2
};
static_assert(sizeof(SLteLossPair) == 4, "SLteLossPair layout");

struct SLteCaPathLossV3Type1Point {
    SLteLossPair main[QUIL_LTE_CA_V3_LNA_MODES];  // 0
    SLteLossPair div[QUIL_LTE_CA_V3_LNA_MODES];   // 28
};
static_assert(sizeof(SLteCaPathLossV3Type1Point) == 56, "SLteCaPathLossV3Type1Point layout");

// Pair 7 x (srx path - 1) + mode: partial-on loss; pair 14 + 49 x (srx path - 1) + 7 x first
// mode + second mode: gain-by-gain loss.
struct SLteCaPathLossV3Type2Point {
    SLteLossPair main[QUIL_LTE_CA_V3_TYPE2_PAIRS];  // 0
    SLteLossPair div[QUIL_LTE_CA_V3_TYPE2_PAIRS];   // 448
};
static_assert(sizeof(SLteCaPathLossV3Type2Point) == 896, "SLteCaPathLossV3Type2Point layout");

struct SLteCaPathLossV3Type1 {
    SLteCaPathLossV3Type1Point points[QUIL_LTE_ROUTE_FREQ_POINTS];  // 34
    std::int16_t temperatureOffset[QUIL_LTE_ROUTE_TEMPERATURES];    // 874
    std::uint8_t unused[12600];                                     // 890
};

struct SLteCaPathLossV3Type2 {
    SLteCaPathLossV3Type2Point points[QUIL_LTE_ROUTE_FREQ_POINTS];  // 34
    std::int16_t temperatureOffset[QUIL_LTE_ROUTE_TEMPERATURES];    // 13474
};

struct SLteCaPathLossV3Record {
    std::uint16_t band;                                     // 0
    std::uint16_t routeIndex;                               // 2
    std::uint16_t dlFrequency[QUIL_LTE_ROUTE_FREQ_POINTS];  // 4
    union {
        SLteCaPathLossV3Type1 type1;
        SLteCaPathLossV3Type2 type2;
    };  // 34
};
static_assert(sizeof(SLteCaPathLossV3Type1) == 13456, "SLteCaPathLossV3Type1 layout");
static_assert(sizeof(SLteCaPathLossV3Type2) == 13456, "SLteCaPathLossV3Type2 layout");
static_assert(sizeof(SLteCaPathLossV3Record) == QUIL_LTE_CA_V3_TYPE2_ENTRY_SIZE, "SLteCaPathLossV3Record layout");
static_assert(offsetof(SLteCaPathLossV3Record, dlFrequency) == 4, "layout");
static_assert(offsetof(SLteCaPathLossV3Record, type1) == 34, "layout");
static_assert(34 + offsetof(SLteCaPathLossV3Type1, temperatureOffset) == 874, "layout");
static_assert(34 + offsetof(SLteCaPathLossV3Type1, unused) == QUIL_LTE_CA_V3_TYPE1_ENTRY_SIZE, "layout");
static_assert(34 + offsetof(SLteCaPathLossV3Type2, temperatureOffset) == 13474, "layout");

// ---------------------------------------------------------------------------------------------
// TPC of a TX route and kind: generation 2 (1576 bytes) and generation 3 (1560 bytes, without
// VM0 and VM1). Kind flags: bit 0 filter, bit 1 CCA. Q5 values are dB x 32; PRF is dBm x 10.

struct SLteTpcRouteRecordV2 {
    std::uint16_t band;                                     // 0
    std::uint16_t txRoute;                                  // 2
    std::uint16_t kindFlags;                                // 4
    std::uint8_t paControlLevel;                            // 6
    std::uint8_t normalTempIndex;                           // 7: 0-based
    std::int16_t hysteresisStart0;                          // 8
    std::int16_t hysteresisEnd0;                            // 10
    std::int16_t hysteresisStart1;                          // 12
    std::int16_t hysteresisEnd1;                            // 14
    std::uint8_t paMode[QUIL_LTE_TPC_ROUTE_PA_LEVELS];      // 16
    std::int16_t pRf[QUIL_LTE_TPC_ROUTE_PA_LEVELS];         // 24
    std::int16_t paGain[QUIL_LTE_TPC_ROUTE_PA_LEVELS];      // 40
    std::uint8_t dc2dcLevel[QUIL_LTE_TPC_ROUTE_PA_LEVELS];  // 56
    std::int16_t vBiasDac[QUIL_LTE_TPC_ROUTE_PA_LEVELS];    // 64
    std::int8_t vm0[QUIL_LTE_TPC_ROUTE_PA_LEVELS];          // 80
    std::int8_t vm1[QUIL_LTE_TPC_ROUTE_PA_LEVELS];          // 88
    std::int16_t pga12aPaGain;                              // 96
    std::int16_t pga12bPaGain;                              // 98
    std::uint16_t ulFreq[QUIL_LTE_TPC_ROUTE_FREQ_POINTS];   // 100
    std::int16_t paHighPaGain[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];    // 130
    std::int16_t paMiddlePaGain[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];  // 370
    std::int16_t paLowPaGain[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];     // 610
    std::int16_t couplerLossHigh;                           // 850
    std::int16_t couplerLossMiddle;                         // 852
    std::int16_t couplerLossLow;                            // 854
    std::int16_t paHighPd[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];    // 856
    std::int16_t paMiddlePd[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];  // 1096
    std::int16_t paLowPd[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];     // 1336
};
static_assert(sizeof(SLteTpcRouteRecordV2) == 1576, "SLteTpcRouteRecordV2 layout");
static_assert(offsetof(SLteTpcRouteRecordV2, txRoute) == 2, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, kindFlags) == 4, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, paControlLevel) == 6, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, normalTempIndex) == 7, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, hysteresisStart0) == 8, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, hysteresisEnd1) == 14, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, paMode) == 16, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, pRf) == 24, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, paGain) == 40, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, dc2dcLevel) == 56, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, vBiasDac) == 64, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, vm0) == 80, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, vm1) == 88, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, pga12aPaGain) == 96, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, pga12bPaGain) == 98, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, ulFreq) == 100, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, paHighPaGain) == 130, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, paMiddlePaGain) == 370, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, paLowPaGain) == 610, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, couplerLossHigh) == 850, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, couplerLossMiddle) == 852, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, couplerLossLow) == 854, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, paHighPd) == 856, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, paMiddlePd) == 1096, "layout");
static_assert(offsetof(SLteTpcRouteRecordV2, paLowPd) == 1336, "layout");

struct SLteTpcRouteRecordV3 {
    std::uint16_t band;                                     // 0
    std::uint16_t txRoute;                                  // 2
    std::uint16_t kindFlags;                                // 4
    std::uint8_t paControlLevel;                            // 6
    std::uint8_t normalTempIndex;                           // 7
    std::int16_t hysteresisStart0;                          // 8
    std::int16_t hysteresisEnd0;                            // 10
    std::int16_t hysteresisStart1;                          // 12
    std::int16_t hysteresisEnd1;                            // 14
    std::uint8_t paMode[QUIL_LTE_TPC_ROUTE_PA_LEVELS];      // 16
    std::int16_t pRf[QUIL_LTE_TPC_ROUTE_PA_LEVELS];         // 24
    std::int16_t paGain[QUIL_LTE_TPC_ROUTE_PA_LEVELS];      // 40
    std::uint8_t dc2dcLevel[QUIL_LTE_TPC_ROUTE_PA_LEVELS];  // 56
    std::int16_t vBiasDac[QUIL_LTE_TPC_ROUTE_PA_LEVELS];    // 64
    std::int16_t pga12aPaGain;                              // 80
    std::int16_t pga12bPaGain;                              // 82
    std::uint16_t ulFreq[QUIL_LTE_TPC_ROUTE_FREQ_POINTS];   // 84
    std::int16_t paHighPaGain[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];    // 114
    std::int16_t paMiddlePaGain[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];  // 354
    std::int16_t paLowPaGain[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];     // 594
    std::int16_t couplerLossHigh;                           // 834
    std::int16_t couplerLossMiddle;                         // 836
    std::int16_t couplerLossLow;                            // 838
    std::int16_t paHighPd[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];    // 840
    std::int16_t paMiddlePd[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];  // 1080
    std::int16_t paLowPd[QUIL_LTE_TPC_ROUTE_TEMPERATURES][QUIL_LTE_TPC_ROUTE_FREQ_POINTS];     // 1320
};
static_assert(sizeof(SLteTpcRouteRecordV3) == 1560, "SLteTpcRouteRecordV3 layout");
static_assert(offsetof(SLteTpcRouteRecordV3, kindFlags) == 4, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, paMode) == 16, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, dc2dcLevel) == 56, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, vBiasDac) == 64, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, pga12aPaGain) == 80, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, pga12bPaGain) == 82, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, ulFreq) == 84, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, paHighPaGain) == 114, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, paMiddlePaGain) == 354, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, paLowPaGain) == 594, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, couplerLossHigh) == 834, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, couplerLossMiddle) == 836, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, couplerLossLow) == 838, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, paHighPd) == 840, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, paMiddlePd) == 1080, "layout");
static_assert(offsetof(SLteTpcRouteRecordV3, paLowPd) == 1320, "layout");

// A TPC entry of a read request: which route and kind the target is to return.
struct SLteTpcSelectionEntry {
    std::uint16_t txRoute;    // 0
    std::uint16_t kindFlags;  // 2
};
static_assert(sizeof(SLteTpcSelectionEntry) == 4, "SLteTpcSelectionEntry layout");

// ---------------------------------------------------------------------------------------------
// Batch records and read selections. Entries of a type-1 route carry the first bytes of the
// route's record (770 or 890), entries of a type-2 route the whole record. Every byte not
// listed is zero.

struct SLteCaPathLossV2Batch {
    std::uint16_t type1Count;                                      // 0: path-loss region
    std::uint16_t type2Count;                                      // 2
    std::uint16_t tpcCount;                                        // 4: TPC region
    std::uint16_t type1Routes[QUIL_LTE_CA_V2_BATCH_TYPE1];         // 6
    std::uint16_t type2Routes[QUIL_LTE_CA_V2_BATCH_TYPE2];         // 136
    std::uint16_t tpcRoutes[QUIL_LTE_TPC_BATCH_ENTRIES];           // 146
    std::uint8_t type1Entries[QUIL_LTE_CA_V2_BATCH_TYPE1][QUIL_LTE_CA_V2_TYPE1_ENTRY_SIZE];  // 210
    std::uint8_t type2Entries[QUIL_LTE_CA_V2_BATCH_TYPE2][QUIL_LTE_CA_V2_TYPE2_ENTRY_SIZE];  // 50260
    SLteTpcRouteRecordV2 tpcEntries[QUIL_LTE_TPC_BATCH_ENTRIES];   // 100910
};
static_assert(sizeof(SLteCaPathLossV2Batch) == 151342, "SLteCaPathLossV2Batch layout");
static_assert(offsetof(SLteCaPathLossV2Batch, type2Count) == 2, "layout");
static_assert(offsetof(SLteCaPathLossV2Batch, tpcCount) == 4, "layout");
static_assert(offsetof(SLteCaPathLossV2Batch, type1Routes) == 6, "layout");
static_assert(offsetof(SLteCaPathLossV2Batch, type2Routes) == 136, "layout");
static_assert(offsetof(SLteCaPathLossV2Batch, tpcRoutes) == 146, "layout");
static_assert(offsetof(SLteCaPathLossV2Batch, type1Entries) == 210, "layout");
static_assert(offsetof(SLteCaPathLossV2Batch, type2Entries) == 50260, "layout");
static_assert(offsetof(SLteCaPathLossV2Batch, tpcEntries) == 100910, "layout");

struct SLteCaPathLossV2Selection {
    std::uint16_t type1Count;                                   // 0
    std::uint16_t type2Count;                                   // 2
    std::uint16_t tpcCount;                                     // 4
    std::uint16_t type1Routes[QUIL_LTE_CA_V2_BATCH_TYPE1];      // 6
    std::uint16_t type2Routes[QUIL_LTE_CA_V2_BATCH_TYPE2];      // 136
    SLteTpcSelectionEntry tpcEntries[QUIL_LTE_TPC_BATCH_ENTRIES];  // 146
};
static_assert(sizeof(SLteCaPathLossV2Selection) == 274, "SLteCaPathLossV2Selection layout");
static_assert(offsetof(SLteCaPathLossV2Selection, tpcCount) == 4, "layout");
static_assert(offsetof(SLteCaPathLossV2Selection, type1Routes) == 6, "layout");
static_assert(offsetof(SLteCaPathLossV2Selection, type2Routes) == 136, "layout");
static_assert(offsetof(SLteCaPathLossV2Selection, tpcEntries) == 146, "layout");

struct SLteCaPathLossV3Batch {
    std::uint16_t type1Count;                                      // 0
    std::uint16_t type2Count;                                      // 2
    std::uint16_t tpcCount;                                        // 4
    std::uint16_t type1Routes[QUIL_LTE_CA_V3_BATCH_TYPE1];         // 6
    std::uint16_t type2Routes[QUIL_LTE_CA_V3_BATCH_TYPE2];         // 120
    std::uint16_t tpcRoutes[QUIL_LTE_TPC_BATCH_ENTRIES];           // 126
    std::uint8_t type1Entries[QUIL_LTE_CA_V3_BATCH_TYPE1][QUIL_LTE_CA_V3_TYPE1_ENTRY_SIZE];  // 190
    std::uint8_t type2Entries[QUIL_LTE_CA_V3_BATCH_TYPE2][QUIL_LTE_CA_V3_TYPE2_ENTRY_SIZE];  // 50920
    SLteTpcRouteRecordV3 tpcEntries[QUIL_LTE_TPC_BATCH_ENTRIES];   // 91390
};
static_assert(sizeof(SLteCaPathLossV3Batch) == 141310, "SLteCaPathLossV3Batch layout");
static_assert(offsetof(SLteCaPathLossV3Batch, tpcCount) == 4, "layout");
static_assert(offsetof(SLteCaPathLossV3Batch, type1Routes) == 6, "layout");
static_assert(offsetof(SLteCaPathLossV3Batch, type2Routes) == 120, "layout");
static_assert(offsetof(SLteCaPathLossV3Batch, tpcRoutes) == 126, "layout");
static_assert(offsetof(SLteCaPathLossV3Batch, type1Entries) == 190, "layout");
static_assert(offsetof(SLteCaPathLossV3Batch, type2Entries) == 50920, "layout");
static_assert(offsetof(SLteCaPathLossV3Batch, tpcEntries) == 91390, "layout");

struct SLteCaPathLossV3Selection {
    std::uint16_t type1Count;                                   // 0
    std::uint16_t type2Count;                                   // 2
    std::uint16_t tpcCount;                                     // 4
    std::uint16_t type1Routes[QUIL_LTE_CA_V3_BATCH_TYPE1];      // 6
    std::uint16_t type2Routes[QUIL_LTE_CA_V3_BATCH_TYPE2];      // 120
    SLteTpcSelectionEntry tpcEntries[QUIL_LTE_TPC_BATCH_ENTRIES];  // 126
};
static_assert(sizeof(SLteCaPathLossV3Selection) == 254, "SLteCaPathLossV3Selection layout");
static_assert(offsetof(SLteCaPathLossV3Selection, type1Routes) == 6, "layout");
static_assert(offsetof(SLteCaPathLossV3Selection, type2Routes) == 120, "layout");
static_assert(offsetof(SLteCaPathLossV3Selection, tpcEntries) == 126, "layout");

// What a batch write leaves: the target's status and the entries it took per region. The rest
// is the library's.
struct SLteCaBatchWriteReplyV2 {
    std::int32_t status;       // 0: 1 when every entry was taken
    std::uint16_t type1Taken;  // 4
    std::uint16_t type2Taken;  // 6
    std::uint16_t tpcTaken;    // 8
    std::uint8_t reserved10[QUIL_LTE_CA_V2_WRITE_REPLY_SIZE - 10];  // 10
};
static_assert(sizeof(SLteCaBatchWriteReplyV2) == QUIL_LTE_CA_V2_WRITE_REPLY_SIZE, "SLteCaBatchWriteReplyV2 layout");
static_assert(offsetof(SLteCaBatchWriteReplyV2, tpcTaken) == 8, "layout");

struct SLteCaBatchWriteReplyV3 {
    std::int32_t status;       // 0
    std::uint16_t type1Taken;  // 4
    std::uint16_t type2Taken;  // 6
    std::uint16_t tpcTaken;    // 8
    std::uint8_t reserved10[QUIL_LTE_CA_V3_WRITE_REPLY_SIZE - 10];  // 10
};
static_assert(sizeof(SLteCaBatchWriteReplyV3) == QUIL_LTE_CA_V3_WRITE_REPLY_SIZE, "SLteCaBatchWriteReplyV3 layout");
static_assert(offsetof(SLteCaBatchWriteReplyV3, tpcTaken) == 8, "layout");

#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Functions (ordinal beside each)

// Generation 2: 11126 fills a zeroed batch with the records the selection names (each region by
// its own count; returned TPC records carry route and kind flags); 11128 writes a batch (mode is
// the constant 1) and leaves the reply.
QUIL_API_EXPORT int QuilCore_LTE_GetCaRouteBatchV2(QuilContext ctx, const SLteCaPathLossV2Selection* selection,
                                                   int timeoutMs, SLteCaPathLossV2Batch* batch);
QUIL_API_EXPORT int QuilCore_LTE_SetCaRouteBatchV2(QuilContext ctx, std::int32_t mode,
                                                   const SLteCaPathLossV2Batch* batch, int timeoutMs,
                                                   SLteCaBatchWriteReplyV2* reply);

// Generation 3 (also serving the fourth band-information version): 11161 and 11163, as above.
QUIL_API_EXPORT int QuilCore_LTE_GetCaRouteBatchV3(QuilContext ctx, const SLteCaPathLossV3Selection* selection,
                                                   int timeoutMs, SLteCaPathLossV3Batch* batch);
QUIL_API_EXPORT int QuilCore_LTE_SetCaRouteBatchV3(QuilContext ctx, std::int32_t mode,
                                                   const SLteCaPathLossV3Batch* batch, int timeoutMs,
                                                   SLteCaBatchWriteReplyV3* reply);

}  // extern "C"
