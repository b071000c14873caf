#pragma once
// Device command library API of the LTE mixed RX measurement (RSRP and RSRQ, optionally with
// the target transmitting): the start requests of generations V0 to V5, the report reads, the
// report counter reset and the calibration-mode commands of the V1 pages. Conventions as in
// QuilCoreLteTest.h (ordinals there). Report values are in 1/128 dB.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilCoreLteTest.h"
#include "QuilPlatformExport.h"

extern "C" {

enum : int {
    QUIL_LTE_MIX_RX_REPORTS = 10,     // reports one read returns (V0, V1, V5)
    QUIL_LTE_MIX_RX_REPORTS_V2 = 40,  // reports one read returns (V2, V3)
};

#pragma pack(push, 1)

// Mixed RX request, V0 and V1 without CA (24 bytes).
struct ERfTestCmdMixRx {
    std::uint8_t txRxMode;      // 0: "DL RX", "TX/RX", "Pseudo TX/RX"
    std::uint8_t measureCount;  // 1
    std::uint8_t dlBandwidth;   // 2
    std::uint8_t reserved3;     // 3
    std::int16_t afcDac;        // 4
    std::int16_t dlFrequency;   // 6
    std::uint8_t band;          // 8
    std::uint8_t duplexMode;    // 9
    std::uint8_t tddConfig;     // 10
    std::uint8_t tddSfConfig;   // 11
    std::uint8_t ulBandwidth;   // 12
    std::uint8_t rxMain;        // 13
    std::uint8_t rxDiv;         // 14
    std::uint8_t reserved15;    // 15
    std::int16_t ulFrequency;   // 16
    std::int16_t txPower;       // 18
    std::uint8_t vrbStart;      // 20
    std::uint8_t vrbLength;     // 21
    std::uint8_t mcs;           // 22
    std::uint8_t reserved23;    // 23
};
static_assert(sizeof(ERfTestCmdMixRx) == 24, "ERfTestCmdMixRx layout");
static_assert(offsetof(ERfTestCmdMixRx, ulFrequency) == 16, "layout");

// Mixed RX request with CA, V1 (30 bytes).
struct ERfTestCmdMixRx_CaMode {
    std::uint8_t txRxMode;         // 0
    std::uint8_t pccMeasureCount;  // 1
    std::uint8_t sccMeasureCount;  // 2
    std::uint8_t pccDlBandwidth;   // 3
    std::uint8_t sccDlBandwidth;   // 4
    std::uint8_t reserved5;        // 5
    std::int16_t afcDac;           // 6
    std::int16_t pccDlFrequency;   // 8
    std::int16_t sccDlFrequency;   // 10
    std::uint8_t pccBand;          // 12
    std::uint8_t sccBand;          // 13
    std::uint8_t duplexMode;       // 14
    std::uint8_t pccTddConfig;     // 15
    std::uint8_t sccTddConfig;     // 16
    std::uint8_t pccTddSfConfig;   // 17
    std::uint8_t sccTddSfConfig;   // 18
    std::uint8_t ulBandwidth;      // 19
    std::uint8_t rxMain;           // 20
    std::uint8_t rxDiv;            // 21
    std::int16_t ulFrequency;      // 22
    std::int16_t txPower;          // 24
    std::uint8_t vrbStart;         // 26
    std::uint8_t vrbLength;        // 27
    std::uint8_t mcs;              // 28
    std::uint8_t reserved29;       // 29
};
static_assert(sizeof(ERfTestCmdMixRx_CaMode) == 30, "ERfTestCmdMixRx_CaMode layout");
static_assert(offsetof(ERfTestCmdMixRx_CaMode, ulFrequency) == 22, "layout");

// Mixed RX request, V2 (114 bytes); V3 sends the first 112 bytes with byte 1 cleared.
struct ERfTestCmdMixRx_CaMode_V2 {
    std::uint8_t ccCount;           // 0: always 1
    std::uint8_t reserved1;         // 1
    std::uint8_t txOn;              // 2
    std::uint8_t measureCount;      // 3
    std::uint8_t measureBandwidth;  // 4
    std::uint8_t reserved5;         // 5
    std::int16_t frequency;         // 6
    std::uint8_t band;              // 8
    std::uint8_t fdd;               // 9
    std::uint8_t tddConfig;         // 10
    std::uint8_t tddSfConfig;       // 11
    std::uint8_t ulBandwidth;       // 12
    std::uint8_t rxMain;            // 13
    std::uint8_t rxDiv;             // 14
    std::uint8_t route;             // 15
    std::uint8_t reserved16[98];    // 16
};
static_assert(sizeof(ERfTestCmdMixRx_CaMode_V2) == 114, "ERfTestCmdMixRx_CaMode_V2 layout");

struct ERfTestCmdMixRx_CaMode_V3 {
    std::uint8_t bytes[112];
};
static_assert(sizeof(ERfTestCmdMixRx_CaMode_V3) == 112, "ERfTestCmdMixRx_CaMode_V3 layout");

// Mixed RX request, V5 (26 bytes): byte 0 (0 "Normal", 1 "Force") selects the layout of the rest;
// the fields are kept as bytes and filled by offset.
struct ERFTestCmd_StartMixRxCaV5_ReqParam {
    std::uint8_t cmdMode;  // 0
    std::uint8_t reserved1;
    std::uint8_t txRxMode;  // 2
    std::uint8_t body[23];  // 3
};
static_assert(sizeof(ERFTestCmd_StartMixRxCaV5_ReqParam) == 26, "ERFTestCmd_StartMixRxCaV5_ReqParam layout");

// Reports. V0 and V1 without CA (132 bytes).
struct ERfTestCmdGetMixRxRpt {
    std::uint8_t reportNum;  // 0
    std::uint8_t reserved1;
    std::int16_t mainRssi[QUIL_LTE_MIX_RX_REPORTS];  // 2
    std::int16_t divRssi[QUIL_LTE_MIX_RX_REPORTS];   // 22
    std::int16_t mainRsrp[QUIL_LTE_MIX_RX_REPORTS];  // 42
    std::int16_t divRsrp[QUIL_LTE_MIX_RX_REPORTS];   // 62
    std::int16_t mainRsrq[QUIL_LTE_MIX_RX_REPORTS];  // 82
    std::int16_t divRsrq[QUIL_LTE_MIX_RX_REPORTS];   // 102
    std::uint8_t reserved122[2];
    std::uint32_t goodBlk;  // 124
    std::uint32_t badBlk;   // 128
};
static_assert(sizeof(ERfTestCmdGetMixRxRpt) == 132, "ERfTestCmdGetMixRxRpt layout");
static_assert(offsetof(ERfTestCmdGetMixRxRpt, goodBlk) == 124, "layout");

// V1 with CA (260 bytes): per list the primary carrier's reports, then the secondary's.
struct ERfTestCmdGetMixRxRpt_CaMode {
    std::uint8_t reportNum[2];  // 0: PCC, SCC
    std::int16_t mainRssi[2][QUIL_LTE_MIX_RX_REPORTS];  // 2
    std::int16_t divRssi[2][QUIL_LTE_MIX_RX_REPORTS];   // 42
    std::int16_t mainRsrp[2][QUIL_LTE_MIX_RX_REPORTS];  // 82
    std::int16_t divRsrp[2][QUIL_LTE_MIX_RX_REPORTS];   // 122
    std::int16_t mainRsrq[2][QUIL_LTE_MIX_RX_REPORTS];  // 162
    std::int16_t divRsrq[2][QUIL_LTE_MIX_RX_REPORTS];   // 202
    std::uint8_t reserved242[2];
    std::uint32_t goodBlk[2];  // 244
    std::uint32_t badBlk[2];   // 252
};
static_assert(sizeof(ERfTestCmdGetMixRxRpt_CaMode) == 260, "ERfTestCmdGetMixRxRpt_CaMode layout");
static_assert(offsetof(ERfTestCmdGetMixRxRpt_CaMode, goodBlk) == 244, "layout");

// V2 and V3 (516 bytes): antenna 0 (main) and 1 (diversity).
struct ERfTestCmdGetMixRxRpt_CaMode_V2 {
    std::uint8_t reportNum;  // 0
    std::uint8_t reserved1[3];
    std::int16_t rssi0[QUIL_LTE_MIX_RX_REPORTS_V2];  // 4
    std::int16_t rssi1[QUIL_LTE_MIX_RX_REPORTS_V2];  // 84
    std::int16_t rsrp0[QUIL_LTE_MIX_RX_REPORTS_V2];  // 164
    std::int16_t rsrp1[QUIL_LTE_MIX_RX_REPORTS_V2];  // 244
    std::int16_t rsrq0[QUIL_LTE_MIX_RX_REPORTS_V2];  // 324
    std::int16_t rsrq1[QUIL_LTE_MIX_RX_REPORTS_V2];  // 404
    std::uint32_t goodBlk[4];  // 484
    std::uint32_t badBlk[4];   // 500
};
static_assert(sizeof(ERfTestCmdGetMixRxRpt_CaMode_V2) == 516, "ERfTestCmdGetMixRxRpt_CaMode_V2 layout");
static_assert(offsetof(ERfTestCmdGetMixRxRpt_CaMode_V2, goodBlk) == 484, "layout");

// V5 and V7 (252 bytes): four lists per value (antennas 0 to 3; 0 main, 1 diversity).
struct ERfTestResultGetMixRxRpt_CaMode_V5 {
    std::uint8_t reportNum;  // 0
    std::uint8_t reserved1;
    std::int16_t rssi[4][QUIL_LTE_MIX_RX_REPORTS];  // 2
    std::int16_t rsrp[4][QUIL_LTE_MIX_RX_REPORTS];  // 82
    std::int16_t rsrq[4][QUIL_LTE_MIX_RX_REPORTS];  // 162
    std::uint8_t reserved242[2];
    std::uint32_t goodBlk;  // 244
    std::uint32_t badBlk;   // 248
};
static_assert(sizeof(ERfTestResultGetMixRxRpt_CaMode_V5) == 252, "ERfTestResultGetMixRxRpt_CaMode_V5 layout");
static_assert(offsetof(ERfTestResultGetMixRxRpt_CaMode_V5, goodBlk) == 244, "layout");

#pragma pack(pop)

// 11017: starts the measurement; it runs until a stop.
QUIL_API_EXPORT int QuilCore_LTE_StartMixRx(QuilContext ctx, const ERfTestCmdMixRx* req, int timeoutMs);
// 11019: the reports gathered since the last read (every 100 ms, at most the record's room); the
// read consumes them.
QUIL_API_EXPORT int QuilCore_LTE_FetchMixRxReport(QuilContext ctx, int timeoutMs, ERfTestCmdGetMixRxRpt* report);
// 11021: restarts the report gathering and the block counters.
QUIL_API_EXPORT int QuilCore_LTE_ResetMixRxCounter(QuilContext ctx, int timeoutMs);
// 11086
QUIL_API_EXPORT int QuilCore_LTE_StartMixRxCaMode(QuilContext ctx, const ERfTestCmdMixRx_CaMode* req, int timeoutMs);
// 11088
QUIL_API_EXPORT int QuilCore_LTE_FetchMixRxReportCaMode(QuilContext ctx, int timeoutMs,
                                                        ERfTestCmdGetMixRxRpt_CaMode* report);
// 11066: filter calibration mode (also the TX second path).
QUIL_API_EXPORT int QuilCore_LTE_SetFilterMode(QuilContext ctx, int timeoutMs);
// 11104: HRM calibration mode.
QUIL_API_EXPORT int QuilCore_LTE_SetHrmMode(QuilContext ctx, int timeoutMs);
// 11151
QUIL_API_EXPORT int QuilCore_LTE_StartMixRxV2(QuilContext ctx, int timeoutMs, const ERfTestCmdMixRx_CaMode_V2* req);
// 11153
QUIL_API_EXPORT int QuilCore_LTE_FetchMixRxReportV2(QuilContext ctx, int timeoutMs,
                                                    ERfTestCmdGetMixRxRpt_CaMode_V2* report);
// 11175
QUIL_API_EXPORT int QuilCore_LTE_StartMixRxV3(QuilContext ctx, int timeoutMs, const ERfTestCmdMixRx_CaMode_V3* req);
// 11177
QUIL_API_EXPORT int QuilCore_LTE_FetchMixRxReportV3(QuilContext ctx, int timeoutMs,
                                                    ERfTestCmdGetMixRxRpt_CaMode_V2* report);
// 11187
QUIL_API_EXPORT int QuilCore_LTE_StartMixRxV5(QuilContext ctx, int timeoutMs, const ERFTestCmd_StartMixRxCaV5_ReqParam* req);
// 11189: also the report of the V7 measurements.
QUIL_API_EXPORT int QuilCore_LTE_FetchMixRxReportV5(QuilContext ctx, int timeoutMs,
                                                    ERfTestResultGetMixRxRpt_CaMode_V5* report);

}  // extern "C"
