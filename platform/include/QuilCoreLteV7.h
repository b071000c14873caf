#pragma once
// Device command library API of the LTE tests of generation V7 (the multi-RAT single tone,
// RSSI and RX gain search commands with RAT 0, the V7 normal mixed RX start) and of the V7 route
// model queries: the band value record, the paired TX route record (short or long form, as bit 0
// of capability offset 272 says) and the route details. Conventions as in QuilCoreLteTest.h.
// Frequencies in kHz, TX power in 1/256 dB, gains and RSSI in 1/32 dB.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilLteV7Ordinal : int {
    QUIL_ORDINAL_LTE_MIX_RX_V7 = 11218,
    QUIL_ORDINAL_LTE_PAIRED_TX_ROUTES_V7 = 11219,
    QUIL_ORDINAL_LTE_BAND_VALUES_V7 = 11220,
    QUIL_ORDINAL_LTE_PAIRED_TX_ROUTES_LONG_V7 = 11222,
    QUIL_ORDINAL_MMRF_SINGLE_TONE_TX_V7 = 13195,
    QUIL_ORDINAL_MMRF_GAIN_SEARCH_V7 = 13196,
    QUIL_ORDINAL_MMRF_RSSI_V7 = 13197,
    QUIL_ORDINAL_MMRF_ROUTE_DETAILS_V7 = 13201,
};

enum : int {
    QUIL_LTE_V7_RSSI_FREQS = 5,
    QUIL_LTE_V7_MIX_RX_SLOTS = 5,
    QUIL_LTE_V7_BAND_VALUES = 50,          // bands of the band value record
    QUIL_LTE_V7_PAIRED_SHORT = 100,        // entries of the short paired TX route record
    QUIL_LTE_V7_PAIRED_LONG = 350,         // entries of the long one
    QUIL_LTE_V7_PAIRED_TX = 100,           // TX routes of one entry
    QUIL_LTE_V7_PAIRED_ENTRY = 204,        // bytes of one entry
    QUIL_LTE_V7_PAIRED_SHORT_BYTES = 20402,
    QUIL_LTE_V7_PAIRED_LONG_BYTES = 71402,
    QUIL_LTE_V7_DETAIL_REQUEST_BYTES = 18380,
    QUIL_LTE_V7_DETAIL_BYTES = 183716,
    QUIL_LTE_V7_DETAIL_ROUTES = 1181,      // room per list of the detail request and record
    QUIL_LTE_V7_DETAIL_TX_PAIRS = 1706,
    QUIL_LTE_V7_RX_DETAIL = 52,
    QUIL_LTE_V7_TX_DETAIL = 36,
    QUIL_LTE_V7_TYPE1_DETAILS_AT = 18376,
    QUIL_LTE_V7_TYPE2_DETAILS_AT = 79788,
    QUIL_LTE_V7_TX_DETAILS_AT = 141200,
};

#pragma pack(push, 1)

// Single tone, V7 (28 bytes).
struct ERfTestCmd_StartSingleToneTxV7_ReqParam {
    std::uint32_t ratType;      // 0: 0 LTE
    std::uint16_t band;         // 4
    std::uint16_t txRoute;      // 6
    std::uint16_t afcdac;       // 8
    std::int16_t txPowerValue;  // 10
    std::uint32_t ulFrequency;  // 12: kHz
    std::uint32_t aggBwKhz;     // 16
    std::int32_t toneOffset;    // 20: kHz
    std::uint32_t afcDataType;  // 24
};
static_assert(sizeof(ERfTestCmd_StartSingleToneTxV7_ReqParam) == 28, "ERfTestCmd_StartSingleToneTxV7_ReqParam layout");
static_assert(offsetof(ERfTestCmd_StartSingleToneTxV7_ReqParam, toneOffset) == 20, "layout");

// RSRP/RSRQ normal mode, V7 (114 bytes): up to five carrier slots of 22 bytes from 4.
struct ERfTestMixRxSlotV7 {
    std::uint8_t mimo;              // 0
    std::uint8_t reserved1;         // 1
    std::uint16_t dlFrequency;      // 2: 100 kHz units
    std::uint8_t band;              // 4
    std::uint8_t duplexMode;        // 5
    std::uint8_t tddConfig;         // 6
    std::uint8_t tddSfConfig;       // 7
    std::uint8_t measureBandwidth;  // 8
    std::uint8_t reserved9;         // 9
    std::uint16_t cellId;           // 10
    std::uint8_t txActive;          // 12
    std::uint8_t reserved13;        // 13
    std::uint16_t ulFrequency;      // 14
    std::int16_t txPowerValue;      // 16
    std::uint8_t vrbStart;          // 18
    std::uint8_t vrbLength;         // 19
    std::uint8_t mcs;               // 20
    std::uint8_t reserved21;        // 21
};
static_assert(sizeof(ERfTestMixRxSlotV7) == 22, "ERfTestMixRxSlotV7 layout");

struct ERfTestCmd_StartMixRxNormalCaV7_ReqParam {
    std::uint8_t txRxMode;      // 0
    std::uint8_t ccNum;         // 1
    std::uint8_t measureCount;  // 2
    std::uint8_t reserved3;     // 3
    ERfTestMixRxSlotV7 slot[QUIL_LTE_V7_MIX_RX_SLOTS];  // 4
};
static_assert(sizeof(ERfTestCmd_StartMixRxNormalCaV7_ReqParam) == 114, "ERfTestCmd_StartMixRxNormalCaV7_ReqParam layout");

// RSSI, V7 (60 bytes): fifteen 32-bit words as the command takes them.
struct ERfTestCmd_StartRssiV7_ReqParam {
    std::uint32_t routeKind;                            // 0: 2 for a type-2 route
    std::uint32_t powerMode;                            // 4: 0 HPM
    std::uint32_t dlFrequency[QUIL_LTE_V7_RSSI_FREQS];  // 8
    std::uint16_t band;                                 // 28
    std::uint16_t rxRoute;                              // 30
    std::uint8_t singlePath;                            // 32
    std::uint8_t numFreq;                               // 33
    std::uint8_t reserved34[2];                         // 34
    std::uint32_t pathIndex;                            // 36: 0, 1, or 3 for both
    std::uint8_t gains[20];                             // 40
};
static_assert(sizeof(ERfTestCmd_StartRssiV7_ReqParam) == 60, "ERfTestCmd_StartRssiV7_ReqParam layout");
static_assert(offsetof(ERfTestCmd_StartRssiV7_ReqParam, pathIndex) == 36, "layout");

// RX gain search, V7 (20 bytes): five 32-bit words as the command takes them.
struct ERfTestCmd_GetRxGainInfoV7_ReqParam {
    std::uint32_t ratType;       // 0
    std::uint32_t powerMode;     // 4
    std::uint32_t simultaneous;  // 8
    std::uint8_t elnaModeMain;   // 12
    std::uint8_t elnaModeDiv;    // 13
    std::uint8_t search[4];      // 14: main, div (first path); main, div (second)
    std::uint8_t reserved18[2];  // 18
};
static_assert(sizeof(ERfTestCmd_GetRxGainInfoV7_ReqParam) == 20, "ERfTestCmd_GetRxGainInfoV7_ReqParam layout");

// RSSI result, V7 (76 bytes).
struct MMRfTestResultRssiV7 {
    std::uint8_t reserved0[8];
    std::uint32_t dlFrequency[4];  // 8: kHz
    std::uint8_t reserved24[4];
    union {
        struct {
            std::int16_t rssi[4][2];  // 28: main, div
            std::uint8_t reserved44[4];
            std::uint8_t rxmGainMode;  // 48
            std::uint8_t rxdGainMode;  // 49
            std::uint8_t rxmSubMode;   // 50
            std::uint8_t rxdSubMode;   // 51
            std::uint8_t reserved52[24];
        } one;
        struct {
            std::int16_t rssi[4][4];  // 28: P0 main, P0 div, P1 main, P1 div
            std::uint8_t reserved60[8];
            std::uint8_t rxmGainMode;      // 68
            std::uint8_t rxdGainMode;      // 69
            std::uint8_t path0RxmSubMode;  // 70
            std::uint8_t path0RxdSubMode;  // 71
            std::uint8_t path1RxmSubMode;  // 72
            std::uint8_t path1RxdSubMode;  // 73
            std::uint8_t reserved74[2];
        } both;
    };
};
static_assert(sizeof(MMRfTestResultRssiV7) == 76, "MMRfTestResultRssiV7 layout");

// RX gain search result, V7 (28 bytes).
struct MMRfTestResultRxGainInfoV7 {
    std::int16_t advisedDlPower;  // 0
    std::uint8_t reserved2[2];
    std::uint32_t isBothPath;  // 4
    union {
        std::int16_t onePath[4];  // 8: rf main, rf div, dig main, dig div
        struct {
            std::uint8_t gainIdx[4];  // 8
            std::int16_t gains[8];    // 12: rf P0M P0D P1M P1D, dig P0M P0D P1M P1D
        } both;
    };
};
static_assert(sizeof(MMRfTestResultRxGainInfoV7) == 28, "MMRfTestResultRxGainInfoV7 layout");

// Band value record of the V7 route model (152 bytes).
struct SLteBandValueV7 {
    std::uint8_t count;                                  // 0
    std::uint8_t reserved1;                              // 1
    std::uint16_t band[QUIL_LTE_V7_BAND_VALUES];         // 2
    std::uint8_t value[QUIL_LTE_V7_BAND_VALUES];         // 102: for an RX band its MIMO order
};
static_assert(sizeof(SLteBandValueV7) == 152, "SLteBandValueV7 layout");

// One entry of the paired TX route record (204 bytes): the TX routes that run with an RX route.
struct SLtePairedTxRouteV7 {
    std::uint16_t rxRoute;                         // 0
    std::uint16_t count;                           // 2
    std::uint16_t txRoute[QUIL_LTE_V7_PAIRED_TX];  // 4
};
static_assert(sizeof(SLtePairedTxRouteV7) == QUIL_LTE_V7_PAIRED_ENTRY, "SLtePairedTxRouteV7 layout");

// The route detail request (18380 bytes): the routes whose details are wanted, in order.
struct SLteRouteInfoV7Request {
    std::uint32_t zero;                                    // 0
    std::uint8_t type1Count;                               // 4
    std::uint8_t type2Count;                               // 5
    std::uint8_t txPairCount;                              // 6
    std::uint8_t reserved7;                                // 7
    std::uint16_t type1Route[QUIL_LTE_V7_DETAIL_ROUTES];   // 8
    std::uint16_t type2Route[QUIL_LTE_V7_DETAIL_ROUTES];   // 2370
    struct {
        std::uint16_t route;
        std::uint16_t unused;
        std::uint32_t value;
    } txPair[QUIL_LTE_V7_DETAIL_TX_PAIRS];                 // 4732
};
static_assert(sizeof(SLteRouteInfoV7Request) == QUIL_LTE_V7_DETAIL_REQUEST_BYTES, "SLteRouteInfoV7Request layout");
static_assert(offsetof(SLteRouteInfoV7Request, type2Route) == 2370, "layout");
static_assert(offsetof(SLteRouteInfoV7Request, txPair) == 4732, "layout");

#pragma pack(pop)

// 11218: starts the V7 normal mixed RX measurement; its reports are read with 11189.
QUIL_API_EXPORT int QuilCore_LTE_StartMixRxV7(QuilContext ctx, int timeoutMs,
                                              const ERfTestCmd_StartMixRxNormalCaV7_ReqParam* req);
// 13195
QUIL_API_EXPORT int QuilCore_MMRF_StartSingleToneTxV7(QuilContext ctx, int timeoutMs,
                                                      const ERfTestCmd_StartSingleToneTxV7_ReqParam* req);
// 13196: the request is the caller's copy; *result is the search's answer.
QUIL_API_EXPORT int QuilCore_MMRF_GetRxGainInfoV7(QuilContext ctx, int timeoutMs,
                                                  const ERfTestCmd_GetRxGainInfoV7_ReqParam* req,
                                                  MMRfTestResultRxGainInfoV7* result);
// 13197
QUIL_API_EXPORT int QuilCore_MMRF_StartRssiV7(QuilContext ctx, int timeoutMs, const ERfTestCmd_StartRssiV7_ReqParam* req,
                                              MMRfTestResultRssiV7* result);
// 11220
QUIL_API_EXPORT int QuilCore_LTE_GetBandValuesV7(QuilContext ctx, int timeoutMs, SLteBandValueV7* record);
// 11219: record holds QUIL_LTE_V7_PAIRED_SHORT_BYTES: the entry count (uint16), then the entries.
QUIL_API_EXPORT int QuilCore_LTE_GetPairedTxRoutesV7(QuilContext ctx, int timeoutMs, std::uint8_t* record);
// 11222: the long form, QUIL_LTE_V7_PAIRED_LONG_BYTES.
QUIL_API_EXPORT int QuilCore_LTE_GetPairedTxRoutesLongV7(QuilContext ctx, int timeoutMs, std::uint8_t* record);
// 13201: record holds QUIL_LTE_V7_DETAIL_BYTES: the details of the requested routes, each list
// from its offset in the order of the request.
QUIL_API_EXPORT int QuilCore_MMRF_GetRouteDetailsV7(QuilContext ctx, int timeoutMs, const SLteRouteInfoV7Request* req,
                                                    std::uint8_t* record);

}  // extern "C"
