#pragma once
// Device command library API of the LTE RF tests: the continuous RX requests of every LTE test
// interface generation, the RX route calculators, the RX common configuration, the AFC control
// test, the RSSI measurements and RX gain searches, the temperature ADC measurement, the
// power-detector read and the test stops (the LTE stop of generations V0 to V5 and the
// multi-RAT stop of V7).
//
// Every command takes the connection context first; the position of the time-out differs from
// command to command and is given in each declaration, as the library takes it. 0 is success,
// other results are those of QuilCore.h. The library binds these functions by ordinal; the
// ordinals are kept below and the simulated target names them in its journal. Records are
// packed little-endian and keep the layout the library defines, reserved bytes included.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilLteTestOrdinal : int {
    QUIL_ORDINAL_LTE_TEST_STOP = 11009,
    QUIL_ORDINAL_LTE_AFC_CONTROL = 11023,
    QUIL_ORDINAL_LTE_FETCH_PD = 11033,
    QUIL_ORDINAL_LTE_MEASURE_TADC = 11043,
    QUIL_ORDINAL_LTE_CONT_RX = 11051,
    QUIL_ORDINAL_LTE_SET_RX_COMMON_CFG = 11098,
    QUIL_ORDINAL_LTE_CONT_RX_CA = 11100,
    QUIL_ORDINAL_LTE_CONT_RX_V2 = 11136,
    QUIL_ORDINAL_LTE_ROUTE_CALC_V2 = 11138,
    QUIL_ORDINAL_LTE_CONT_RX_V3 = 11173,
    QUIL_ORDINAL_LTE_CONT_RX_V5 = 11183,
    QUIL_ORDINAL_LTE_ROUTE_CALC_V5 = 11185,
    QUIL_ORDINAL_MMRF_TEST_STOP_V7 = 13192,
    QUIL_ORDINAL_MMRF_FETCH_PD_V7 = 13194,
    QUIL_ORDINAL_MMRF_CONT_RX_V7 = 13198,
    QUIL_ORDINAL_LTE_RSSI = 11035,
    QUIL_ORDINAL_LTE_RSSI_CA = 11090,
    QUIL_ORDINAL_LTE_RSSI_ANTENNA_PASS = 11141,
    QUIL_ORDINAL_LTE_RSSI_V2 = 11134,
    QUIL_ORDINAL_LTE_RSSI_V3 = 11169,
    QUIL_ORDINAL_LTE_GAIN_SEARCH_V3 = 11171,
    QUIL_ORDINAL_LTE_GAIN_SEARCH_V5 = 11181,
    QUIL_ORDINAL_LTE_MIX_RX = 11017,
    QUIL_ORDINAL_LTE_MIX_RX_REPORT = 11019,
    QUIL_ORDINAL_LTE_MIX_RX_RESET_COUNTER = 11021,
    QUIL_ORDINAL_LTE_MIX_RX_CA = 11086,
    QUIL_ORDINAL_LTE_MIX_RX_REPORT_CA = 11088,
    QUIL_ORDINAL_LTE_FILTER_MODE = 11066,
    QUIL_ORDINAL_LTE_HRM_MODE = 11104,
    QUIL_ORDINAL_LTE_MIX_RX_V2 = 11151,
    QUIL_ORDINAL_LTE_MIX_RX_REPORT_V2 = 11153,
    QUIL_ORDINAL_LTE_MIX_RX_V3 = 11175,
    QUIL_ORDINAL_LTE_MIX_RX_REPORT_V3 = 11177,
    QUIL_ORDINAL_LTE_MIX_RX_V5 = 11187,
    QUIL_ORDINAL_LTE_MIX_RX_REPORT_V5 = 11189,
    QUIL_ORDINAL_LTE_PUSCH_TX = 11001,
    QUIL_ORDINAL_LTE_PUCCH_TX = 11003,
    QUIL_ORDINAL_LTE_PRACH_TX = 11005,
    QUIL_ORDINAL_LTE_SRS_TX = 11007,
    QUIL_ORDINAL_LTE_SINGLE_TONE_TX = 11029,
    QUIL_ORDINAL_LTE_SINGLE_TONE_TX_V2 = 11132,
    QUIL_ORDINAL_LTE_PUSCH_TX_V2 = 11143,
    QUIL_ORDINAL_LTE_PUCCH_TX_V2 = 11145,
    QUIL_ORDINAL_LTE_SRS_TX_V2 = 11147,
    QUIL_ORDINAL_LTE_PRACH_TX_V2 = 11149,
    QUIL_ORDINAL_LTE_PUSCH_TX_V5 = 11191,
    QUIL_ORDINAL_LTE_SRS_TX_V5 = 11193,
    QUIL_ORDINAL_MMRF_DPD_ENABLE = 13010,
    QUIL_ORDINAL_MMRF_CIM3_ENABLE = 13018,
    QUIL_ORDINAL_MMRF_ET_SETTING = 13052,
};

enum : int {
    QUIL_LTE_RX_CC_MAX = 4,          // RX carriers of the V2 and V5 requests and route calculators
    QUIL_LTE_RX_CC_MAX_V3 = 2,       // RX carriers of the V3 normal mode
    QUIL_LTE_TX_CC_MAX_V2 = 2,       // TX carriers of the V2 route calculator
    QUIL_LTE_TX_CC_MAX_V5 = 3,       // TX carriers of the V5 request and route calculator
    QUIL_LTE_ROUTE_RESULT_V2 = 130,  // result buffer of the V2 route calculator
    QUIL_LTE_ROUTE_RESULT_V5 = 388,  // result buffer of the V5 route calculator
    QUIL_LTE_RSSI_CH_MAX = 36,       // channels of the V0 RSSI request
    QUIL_LTE_RSSI_CH_MAX_V1 = 15,    // channels of the V1 (also CA) and V2 RSSI requests
    QUIL_LTE_RSSI_CH_MAX_V3 = 5,     // channels of the V3 and V5 RSSI requests
};

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// Continuous RX, generations V0 and V1 without carrier aggregation (10 bytes). Frequencies in
// 100 kHz units, gains in 1/32 dB, duplex mode and bandwidth as list positions.

struct ERfTestCmdContRx {
    std::uint8_t duplexMode;   // 0
    std::uint8_t band;         // 1
    std::int16_t dlFrequency;  // 2
    std::uint8_t bandwidth;    // 4
    std::uint8_t reserved5;    // 5
    std::int16_t mainGain;     // 6
    std::int16_t divGain;      // 8
};
static_assert(sizeof(ERfTestCmdContRx) == 10, "ERfTestCmdContRx layout");
static_assert(offsetof(ERfTestCmdContRx, dlFrequency) == 2, "layout");
static_assert(offsetof(ERfTestCmdContRx, bandwidth) == 4, "layout");
static_assert(offsetof(ERfTestCmdContRx, mainGain) == 6, "layout");
static_assert(offsetof(ERfTestCmdContRx, divGain) == 8, "layout");

// Continuous RX with carrier aggregation, generation V1 (16 bytes).
struct ERfTestCmdContRx_CaMode {
    std::uint8_t duplexMode;      // 0
    std::uint8_t caConfig;        // 1: the band's CA configuration offset plus the position
    std::int16_t pccDlFrequency;  // 2
    std::int16_t sccDlFrequency;  // 4
    std::uint8_t pccBandwidth;    // 6
    std::uint8_t sccBandwidth;    // 7
    std::int16_t pccMainGain;     // 8
    std::int16_t sccMainGain;     // 10
    std::int16_t pccDivGain;      // 12
    std::int16_t sccDivGain;      // 14
};
static_assert(sizeof(ERfTestCmdContRx_CaMode) == 16, "ERfTestCmdContRx_CaMode layout");
static_assert(offsetof(ERfTestCmdContRx_CaMode, pccDlFrequency) == 2, "layout");
static_assert(offsetof(ERfTestCmdContRx_CaMode, pccBandwidth) == 6, "layout");
static_assert(offsetof(ERfTestCmdContRx_CaMode, pccMainGain) == 8, "layout");
static_assert(offsetof(ERfTestCmdContRx_CaMode, sccDivGain) == 14, "layout");

// RX common configuration, generation V1 (3 bytes).
struct ERfTestCmdSetRxCommonCfg {
    std::uint8_t band;           // 0
    std::uint8_t vcoLnaPortCfg;  // 1
    std::uint8_t lnaMode;        // 2
};
static_assert(sizeof(ERfTestCmdSetRxCommonCfg) == 3, "ERfTestCmdSetRxCommonCfg layout");

// Continuous RX, generation V2 (40 bytes). Byte 0 selects the layout of the rest: forced mode
// (one route) or normal mode (up to four carriers).
struct ERfTestCmdContRxV2 {
    std::uint8_t forcedMode;  // 0
    std::uint8_t reserved1[3];
    union {
        struct {
            std::int16_t route;        // 4
            std::uint8_t singlePath;   // 6
            std::uint8_t pathIndex;    // 7
            std::int16_t frequency;    // 8
            std::int16_t band;         // 10
            std::int32_t bandwidth;    // 12
            std::uint8_t reserved16[24];
        } forced;
        struct {
            std::uint8_t rxCcNum;                          // 4
            std::uint8_t reserved5;                        // 5
            std::int16_t ccFrequency[QUIL_LTE_RX_CC_MAX];  // 6
            std::int16_t ccBand[QUIL_LTE_RX_CC_MAX];       // 14
            std::uint8_t reserved22[2];                    // 22
            std::int32_t ccBandwidth[QUIL_LTE_RX_CC_MAX];  // 24
        } normal;
    };
};
static_assert(sizeof(ERfTestCmdContRxV2) == 40, "ERfTestCmdContRxV2 layout");
static_assert(offsetof(ERfTestCmdContRxV2, forced) + offsetof(decltype(ERfTestCmdContRxV2::forced), bandwidth) == 12,
              "layout");
static_assert(offsetof(ERfTestCmdContRxV2, normal) + offsetof(decltype(ERfTestCmdContRxV2::normal), ccBandwidth) == 24,
              "layout");

// The forced-mode layout of the V3 and V5 continuous RX requests (from offset 8). The twelve
// bytes at 12 hold the eLNA settings and the RX gains, laid out by route and CAL type.
struct ERfTestCmdContRxForcedV3 {
    std::uint16_t route;          // 8
    std::uint8_t singlePath;      // 10
    std::uint8_t pathIndex;       // 11
    std::uint8_t elnaAndGain[12];  // 12
    std::int16_t frequency;       // 24
    std::int16_t band;            // 26
    std::int32_t bandwidth;       // 28
};
static_assert(sizeof(ERfTestCmdContRxForcedV3) == 24, "ERfTestCmdContRxForcedV3 layout");

// Continuous RX, generation V3 (32 bytes).
struct ERfTestCmd_StartContRxV3_ReqParam_T {
    std::uint8_t forcedMode;  // 0
    std::uint8_t reserved1[3];
    std::int32_t powerMode;  // 4
    union {
        ERfTestCmdContRxForcedV3 forced;
        struct {
            std::uint8_t rxCcNum;                             // 8
            std::uint8_t reserved9;                           // 9
            std::int16_t ccFrequency[QUIL_LTE_RX_CC_MAX_V3];  // 10
            std::int16_t ccBand[QUIL_LTE_RX_CC_MAX_V3];       // 14
            std::uint8_t reserved18[2];                       // 18
            std::int32_t ccBandwidth[QUIL_LTE_RX_CC_MAX_V3];  // 20
            std::uint8_t reserved28[4];                       // 28
        } normal;
    };
};
static_assert(sizeof(ERfTestCmd_StartContRxV3_ReqParam_T) == 32, "ERfTestCmd_StartContRxV3_ReqParam_T layout");
static_assert(offsetof(ERfTestCmd_StartContRxV3_ReqParam_T, forced) == 8, "layout");

// Continuous RX, generation V5 (88 bytes).
struct ERfTestCmd_StartContRxV5_ReqParam {
    std::uint8_t forcedMode;  // 0
    std::uint8_t reserved1[3];
    std::int32_t powerMode;  // 4
    union {
        struct {
            ERfTestCmdContRxForcedV3 head;  // 8
            std::uint8_t reserved32[56];
        } forced;
        struct {
            std::uint8_t rxCcNum;                             // 8
            std::uint8_t reserved9;                           // 9
            std::int16_t rxFrequency[QUIL_LTE_RX_CC_MAX];     // 10
            std::int16_t rxBand[QUIL_LTE_RX_CC_MAX];          // 18
            std::uint8_t reserved26[2];                       // 26
            std::int32_t rxBandwidth[QUIL_LTE_RX_CC_MAX];     // 28
            std::int32_t rxMimoType[QUIL_LTE_RX_CC_MAX];      // 44
            std::uint8_t txCcNum;                             // 60
            std::uint8_t reserved61;                          // 61
            std::int16_t txFrequency[QUIL_LTE_TX_CC_MAX_V5];  // 62
            std::int16_t txBand[QUIL_LTE_TX_CC_MAX_V5];       // 68
            std::uint8_t reserved74[2];                       // 74
            std::int32_t txBandwidth[QUIL_LTE_TX_CC_MAX_V5];  // 76
        } normal;
    };
};
static_assert(sizeof(ERfTestCmd_StartContRxV5_ReqParam) == 88, "ERfTestCmd_StartContRxV5_ReqParam layout");
static_assert(offsetof(ERfTestCmd_StartContRxV5_ReqParam, normal) +
                      offsetof(decltype(ERfTestCmd_StartContRxV5_ReqParam::normal), txBandwidth) == 76,
              "layout");

// RX route calculator, generation V2 (56 bytes).
struct ERfTestCmdGetTxRxRouteInfo {
    std::uint8_t rxCcNum;                             // 0
    std::uint8_t reserved1;                           // 1
    std::int16_t rxFrequency[QUIL_LTE_RX_CC_MAX];     // 2
    std::int16_t rxBand[QUIL_LTE_RX_CC_MAX];          // 10
    std::uint8_t reserved18[2];                       // 18
    std::int32_t rxBandwidth[QUIL_LTE_RX_CC_MAX];     // 20
    std::uint8_t txCcNum;                             // 36
    std::uint8_t reserved37;                          // 37
    std::int16_t txFrequency[QUIL_LTE_TX_CC_MAX_V2];  // 38
    std::int16_t txBand[QUIL_LTE_TX_CC_MAX_V2];       // 42
    std::uint8_t reserved46[2];                       // 46
    std::int32_t txBandwidth[QUIL_LTE_TX_CC_MAX_V2];  // 48
};
static_assert(sizeof(ERfTestCmdGetTxRxRouteInfo) == 56, "ERfTestCmdGetTxRxRouteInfo layout");
static_assert(offsetof(ERfTestCmdGetTxRxRouteInfo, txCcNum) == 36, "layout");
static_assert(offsetof(ERfTestCmdGetTxRxRouteInfo, txBandwidth) == 48, "layout");

// RX route calculator, generation V5 (80 bytes).
struct ERfTestCmd_GetTxRxRouteInfoV5_ReqParam {
    std::uint8_t rxCcNum;                             // 0
    std::uint8_t reserved1;                           // 1
    std::int16_t rxFrequency[QUIL_LTE_RX_CC_MAX];     // 2
    std::int16_t rxBand[QUIL_LTE_RX_CC_MAX];          // 10
    std::uint8_t reserved18[2];                       // 18
    std::int32_t rxBandwidth[QUIL_LTE_RX_CC_MAX];     // 20
    std::int32_t rxMimoType[QUIL_LTE_RX_CC_MAX];      // 36
    std::uint8_t txCcNum;                             // 52
    std::uint8_t reserved53;                          // 53
    std::int16_t txFrequency[QUIL_LTE_TX_CC_MAX_V5];  // 54
    std::int16_t txBand[QUIL_LTE_TX_CC_MAX_V5];       // 60
    std::uint8_t reserved66[2];                       // 66
    std::int32_t txBandwidth[QUIL_LTE_TX_CC_MAX_V5];  // 68
};
static_assert(sizeof(ERfTestCmd_GetTxRxRouteInfoV5_ReqParam) == 80, "ERfTestCmd_GetTxRxRouteInfoV5_ReqParam layout");
static_assert(offsetof(ERfTestCmd_GetTxRxRouteInfoV5_ReqParam, txCcNum) == 52, "layout");
static_assert(offsetof(ERfTestCmd_GetTxRxRouteInfoV5_ReqParam, txBandwidth) == 68, "layout");

// Continuous RX of the V7 pages (40 bytes), sent by the multi-RAT command. Frequencies in kHz.
struct ERfTestCmd_StartContRxV7_ReqParam {
    std::uint32_t routeKind;       // 0: 2 for a type-2 route, else 0
    std::uint32_t powerMode;       // 4: 0 HPM, 1 LPM
    std::uint32_t dlBandwidthKhz;  // 8
    std::uint16_t band;            // 12
    std::uint16_t rxRoute;         // 14
    std::uint8_t singlePath;       // 16
    std::uint8_t reserved17[3];    // 17
    std::uint32_t path;            // 20: 0 or 1, 3 for both
    std::uint8_t gains[12];        // 24: gain indexes and RX gains, laid out by CAL type
    std::uint32_t dlFrequency;     // 36
};
static_assert(sizeof(ERfTestCmd_StartContRxV7_ReqParam) == 40, "ERfTestCmd_StartContRxV7_ReqParam layout");
static_assert(offsetof(ERfTestCmd_StartContRxV7_ReqParam, path) == 20, "layout");
static_assert(offsetof(ERfTestCmd_StartContRxV7_ReqParam, gains) == 24, "layout");
static_assert(offsetof(ERfTestCmd_StartContRxV7_ReqParam, dlFrequency) == 36, "layout");

// AFC control test (12 bytes).
struct ERfTestCmdAfcControl {
    std::uint8_t duplexMode;   // 0
    std::uint8_t band;         // 1
    std::int16_t ulFrequency;  // 2: 100 kHz units
    std::uint8_t capId;        // 4
    std::uint8_t reserved5;    // 5
    std::int16_t afcDac;       // 6
    std::uint8_t afcDataType;  // 8
    std::uint8_t reserved9;    // 9
    std::int16_t txPower;      // 10: 1/256 dB
};
static_assert(sizeof(ERfTestCmdAfcControl) == 12, "ERfTestCmdAfcControl layout");
static_assert(offsetof(ERfTestCmdAfcControl, capId) == 4, "layout");
static_assert(offsetof(ERfTestCmdAfcControl, afcDac) == 6, "layout");
static_assert(offsetof(ERfTestCmdAfcControl, afcDataType) == 8, "layout");
static_assert(offsetof(ERfTestCmdAfcControl, txPower) == 10, "layout");

// Result of a temperature ADC measurement (8 bytes).
struct SLteTadcMeasureResult {
    std::int32_t valid;   // 0: 1 when the readings are valid
    std::uint32_t adcSum;  // 4: sum of the count readings
};
static_assert(sizeof(SLteTadcMeasureResult) == 8, "SLteTadcMeasureResult layout");
static_assert(offsetof(SLteTadcMeasureResult, adcSum) == 4, "layout");

// ---------------------------------------------------------------------------------------------
// RSSI. Frequencies in 100 kHz units, gains and RSSI values in 1/32 dB.

// RSSI request, generations V0 and V1 without carrier aggregation (82 bytes).
struct ERfTestCmdRSSI {
    std::uint8_t duplexMode;                        // 0
    std::uint8_t band;                              // 1
    std::uint8_t channelCount;                      // 2
    std::uint8_t reserved3;                         // 3
    std::int16_t dlFrequency[QUIL_LTE_RSSI_CH_MAX];  // 4
    std::uint8_t temperatureIndex;                  // 76
    std::uint8_t reserved77;                        // 77
    std::int16_t mainGain;                          // 78
    std::int16_t divGain;                           // 80
};
static_assert(sizeof(ERfTestCmdRSSI) == 82, "ERfTestCmdRSSI layout");
static_assert(offsetof(ERfTestCmdRSSI, temperatureIndex) == 76, "layout");
static_assert(offsetof(ERfTestCmdRSSI, divGain) == 80, "layout");

// RSSI request with carrier aggregation, generation V1 (74 bytes).
struct ERfTestCmdRSSI_CaMode {
    std::uint8_t duplexMode;                            // 0
    std::uint8_t caConfig;                              // 1
    std::uint8_t channelCount;                          // 2
    std::uint8_t reserved3;                             // 3
    std::int16_t pccFrequency[QUIL_LTE_RSSI_CH_MAX_V1];  // 4
    std::int16_t sccFrequency[QUIL_LTE_RSSI_CH_MAX_V1];  // 34
    std::uint8_t temperatureIndex;                      // 64
    std::uint8_t reserved65;                            // 65
    std::int16_t pccMainGain;                           // 66
    std::int16_t sccMainGain;                           // 68
    std::int16_t pccDivGain;                            // 70
    std::int16_t sccDivGain;                            // 72
};
static_assert(sizeof(ERfTestCmdRSSI_CaMode) == 74, "ERfTestCmdRSSI_CaMode layout");
static_assert(offsetof(ERfTestCmdRSSI_CaMode, sccFrequency) == 34, "layout");
static_assert(offsetof(ERfTestCmdRSSI_CaMode, pccMainGain) == 66, "layout");

// RSSI request, generation V2 (48 bytes).
struct ERfTestCmdRSSIV2 {
    std::uint8_t singlePath;                           // 0
    std::uint8_t channelCount;                         // 1
    std::uint8_t temperatureIndex;                     // 2
    std::uint8_t powerMode;                            // 3
    std::uint8_t pathIndex;                            // 4
    std::uint8_t antenna;                              // 5: 1 main, 2 diversity, 3 both
    std::int16_t band;                                 // 6
    std::int16_t dlFrequency[QUIL_LTE_RSSI_CH_MAX_V1];  // 8
    std::int16_t route;                                // 38
    std::int16_t rfGain[4];                            // 40: P0 main, P0 div, P1 main, P1 div
};
static_assert(sizeof(ERfTestCmdRSSIV2) == 48, "ERfTestCmdRSSIV2 layout");
static_assert(offsetof(ERfTestCmdRSSIV2, route) == 38, "layout");
static_assert(offsetof(ERfTestCmdRSSIV2, rfGain) == 40, "layout");

// RSSI request, generations V3 and V5 (44 bytes). The twenty bytes at 24 hold the eLNA settings
// and the gains, laid out by route and CAL type.
struct ERfTestCmd_StartRssiV3_ReqParam_T {
    std::int32_t powerMode;                            // 0
    std::int16_t dlFrequency[QUIL_LTE_RSSI_CH_MAX_V3];  // 4
    std::uint8_t singlePath;                           // 14
    std::uint8_t channelCount;                         // 15
    std::uint8_t temperatureIndex;                     // 16
    std::uint8_t pathIndex;                            // 17
    std::uint8_t antenna;                              // 18: V3 antenna code, V5 RX path mask
    std::uint8_t reserved19;                           // 19
    std::int16_t band;                                 // 20
    std::uint16_t route;                               // 22
    std::uint8_t gains[20];                            // 24
};
static_assert(sizeof(ERfTestCmd_StartRssiV3_ReqParam_T) == 44, "ERfTestCmd_StartRssiV3_ReqParam_T layout");
static_assert(offsetof(ERfTestCmd_StartRssiV3_ReqParam_T, singlePath) == 14, "layout");
static_assert(offsetof(ERfTestCmd_StartRssiV3_ReqParam_T, band) == 20, "layout");
static_assert(offsetof(ERfTestCmd_StartRssiV3_ReqParam_T, gains) == 24, "layout");

// RX gain search request, generation V3 (16 bytes).
struct ERfTestCmd_GetRxGainInfoV3_ReqParam_T {
    std::int32_t powerMode;    // 0
    std::uint8_t antenna;      // 4
    std::uint8_t reserved5;    // 5
    std::uint16_t route;       // 6
    std::uint8_t singlePath;   // 8
    std::uint8_t elna[2];      // 9
    std::uint8_t elnaGain[2];  // 11
    std::uint8_t reserved13[3];
};
static_assert(sizeof(ERfTestCmd_GetRxGainInfoV3_ReqParam_T) == 16, "ERfTestCmd_GetRxGainInfoV3_ReqParam_T layout");
static_assert(offsetof(ERfTestCmd_GetRxGainInfoV3_ReqParam_T, route) == 6, "layout");
static_assert(offsetof(ERfTestCmd_GetRxGainInfoV3_ReqParam_T, elnaGain) == 11, "layout");

// RX gain search request, generation V5 (16 bytes).
struct ERfTestCmd_GetRxGainInfoV5_ReqParam {
    std::int32_t powerMode;    // 0
    std::uint8_t singlePath;   // 4
    std::uint8_t elnaMode[2];  // 5
    std::uint8_t reserved7;    // 7
    std::uint16_t route;       // 8
    std::uint8_t elna[2];      // 10
    std::uint8_t elnaGain[2];  // 12
    std::uint8_t reserved14[2];
};
static_assert(sizeof(ERfTestCmd_GetRxGainInfoV5_ReqParam) == 16, "ERfTestCmd_GetRxGainInfoV5_ReqParam layout");
static_assert(offsetof(ERfTestCmd_GetRxGainInfoV5_ReqParam, route) == 8, "layout");
static_assert(offsetof(ERfTestCmd_GetRxGainInfoV5_ReqParam, elnaGain) == 12, "layout");

// RSSI result, generations V0 and V1 without CA (290 bytes).
struct ERfTestResultRSSI {
    std::uint8_t count;                             // 0
    std::uint8_t reserved1;                         // 1
    std::int16_t dlFrequency[QUIL_LTE_RSSI_CH_MAX];  // 2
    std::int16_t mainRssi[QUIL_LTE_RSSI_CH_MAX];     // 74
    std::uint8_t reserved146[36];                   // 146
    std::int16_t divRssi[QUIL_LTE_RSSI_CH_MAX];      // 182
    std::uint8_t reserved254[36];                   // 254
};
static_assert(sizeof(ERfTestResultRSSI) == 290, "ERfTestResultRSSI layout");
static_assert(offsetof(ERfTestResultRSSI, mainRssi) == 74, "layout");
static_assert(offsetof(ERfTestResultRSSI, divRssi) == 182, "layout");

// RSSI result with CA, generation V1 (242 bytes).
struct ERfTestResultRSSI_CaMode {
    std::uint8_t count;                                 // 0
    std::uint8_t reserved1;                             // 1
    std::int16_t pccDlFreq[QUIL_LTE_RSSI_CH_MAX_V1];     // 2
    std::int16_t sccDlFreq[QUIL_LTE_RSSI_CH_MAX_V1];     // 32
    std::int16_t pccMainRssi[QUIL_LTE_RSSI_CH_MAX_V1];   // 62
    std::int16_t sccMainRssi[QUIL_LTE_RSSI_CH_MAX_V1];   // 92
    std::uint8_t reserved122[30];                       // 122
    std::int16_t pccDivRssi[QUIL_LTE_RSSI_CH_MAX_V1];    // 152
    std::int16_t sccDivRssi[QUIL_LTE_RSSI_CH_MAX_V1];    // 182
    std::uint8_t reserved212[30];                       // 212
};
static_assert(sizeof(ERfTestResultRSSI_CaMode) == 242, "ERfTestResultRSSI_CaMode layout");
static_assert(offsetof(ERfTestResultRSSI_CaMode, pccDivRssi) == 152, "layout");

// RSSI result, generation V2 (156 bytes).
struct ERfTestResultRSSIV2 {
    std::uint8_t count;                                  // 0
    std::uint8_t reserved1;                              // 1
    std::uint16_t dlFreq[QUIL_LTE_RSSI_CH_MAX_V1];        // 2
    std::int16_t path0RssiMain[QUIL_LTE_RSSI_CH_MAX_V1];  // 32
    std::int16_t path0RssiDiv[QUIL_LTE_RSSI_CH_MAX_V1];   // 62
    std::uint8_t path0GainModeMain;                      // 92
    std::uint8_t path0GainModeDiv;                       // 93
    std::int16_t path1RssiMain[QUIL_LTE_RSSI_CH_MAX_V1];  // 94
    std::int16_t path1RssiDiv[QUIL_LTE_RSSI_CH_MAX_V1];   // 124
    std::uint8_t path1GainModeMain;                      // 154
    std::uint8_t path1GainModeDiv;                       // 155
};
static_assert(sizeof(ERfTestResultRSSIV2) == 156, "ERfTestResultRSSIV2 layout");
static_assert(offsetof(ERfTestResultRSSIV2, path1RssiMain) == 94, "layout");

// RSSI result, generations V3 and V5 (56 bytes): a both-path or a one-path layout from byte 12.
struct ERfTestCmd_StartRssiV3_CnfParam_T {
    std::uint8_t count;                             // 0
    std::uint8_t reserved1;                         // 1
    std::uint16_t dlFreq[QUIL_LTE_RSSI_CH_MAX_V3];   // 2
    union {
        struct {
            std::int16_t rssi[QUIL_LTE_RSSI_CH_MAX_V3][4];  // 12: P0 main, P0 div, P1 main, P1 div
            std::uint8_t gainMode[4];                      // 52: P0 main, P0 div, P1 main, P1 div
        } both;
        struct {
            std::int16_t rssi[QUIL_LTE_RSSI_CH_MAX_V3][2];  // 12: main, div
            std::uint8_t gainModeMain;                     // 32
            std::uint8_t gainModeDiv;                      // 33
            std::uint8_t reserved34[22];
        } one;
    };
};
static_assert(sizeof(ERfTestCmd_StartRssiV3_CnfParam_T) == 56, "ERfTestCmd_StartRssiV3_CnfParam_T layout");

// RX gain search results (signed 1/32 dB values). V3 (18 bytes): the advised DL power, then the
// eight both-path gains, or the four one-path gains in the same place.
struct ERfTestCmd_GetRxGainInfoV3_CnfParam_T {
    std::int16_t advisedDlPower;  // 0
    std::int16_t gains[8];        // 2: rf P0M P0D P1M P1D, dig P0M P0D P1M P1D; or rf M D, dig M D
};
static_assert(sizeof(ERfTestCmd_GetRxGainInfoV3_CnfParam_T) == 18, "ERfTestCmd_GetRxGainInfoV3_CnfParam_T layout");

// V5 (26 bytes): the one-path gains first, the eight both-path gains behind them.
struct ERfTestCmd_GetRxGainInfoV5_CnfParam {
    std::int16_t advisedDlPower;  // 0
    std::int16_t onePath[4];      // 2: rf main, rf div, dig main, dig div
    std::int16_t bothPath[8];     // 10
};
static_assert(sizeof(ERfTestCmd_GetRxGainInfoV5_CnfParam) == 26, "ERfTestCmd_GetRxGainInfoV5_CnfParam layout");

#pragma pack(pop)

// 11009: stops the running LTE test (V0 to V5).
QUIL_API_EXPORT int QuilCore_LTE_TestStop(QuilContext ctx, int timeoutMs);
// 11023
QUIL_API_EXPORT int QuilCore_LTE_AfcControlTest(QuilContext ctx, const ERfTestCmdAfcControl* req, int timeoutMs);
// 11033: the power detector's reading of the transmitted power, 1/32 dB.
QUIL_API_EXPORT int QuilCore_LTE_FetchPdValue(QuilContext ctx, int timeoutMs, std::int16_t* pd);
// 11043: count readings of the temperature ADC, summed.
QUIL_API_EXPORT int QuilCore_LTE_MeasureTadc(QuilContext ctx, int timeoutMs, std::uint16_t count,
                                             SLteTadcMeasureResult* result);
// 11051
QUIL_API_EXPORT int QuilCore_LTE_StartContRx(QuilContext ctx, const ERfTestCmdContRx* req, int timeoutMs);
// 11098
QUIL_API_EXPORT int QuilCore_LTE_SetRxCommonCfg(QuilContext ctx, const ERfTestCmdSetRxCommonCfg* req, int timeoutMs);
// 11100
QUIL_API_EXPORT int QuilCore_LTE_StartContRxCaMode(QuilContext ctx, const ERfTestCmdContRx_CaMode* req,
                                                   int timeoutMs);
// 11136
QUIL_API_EXPORT int QuilCore_LTE_StartContRxV2(QuilContext ctx, int timeoutMs, const ERfTestCmdContRxV2* req);
// 11138: result holds QUIL_LTE_ROUTE_RESULT_V2 bytes, an ERfTestResultGetTxRxRouteInfo
// (QuilCoreLteRouteResult.h).
QUIL_API_EXPORT int QuilCore_LTE_CalculateRouteV2(QuilContext ctx, int timeoutMs, const ERfTestCmdGetTxRxRouteInfo* req,
                                                  std::uint8_t* result);
// 11173
QUIL_API_EXPORT int QuilCore_LTE_StartContRxV3(QuilContext ctx, int timeoutMs,
                                               const ERfTestCmd_StartContRxV3_ReqParam_T* req);
// 11183: *routeStatus is the target's route status, 0 when valid.
QUIL_API_EXPORT int QuilCore_LTE_StartContRxV5(QuilContext ctx, int timeoutMs,
                                               const ERfTestCmd_StartContRxV5_ReqParam* req,
                                               std::uint8_t* routeStatus);
// 11185: result holds QUIL_LTE_ROUTE_RESULT_V5 bytes, an ERfTestCmd_GetTxRxRouteInfoV5_CnfParam
// (QuilCoreLteRouteResult.h).
QUIL_API_EXPORT int QuilCore_LTE_CalculateRouteV5(QuilContext ctx, int timeoutMs,
                                                  const ERfTestCmd_GetTxRxRouteInfoV5_ReqParam* req,
                                                  std::uint8_t* result);
// 13192: stops the running test of the RAT (0 LTE).
QUIL_API_EXPORT int QuilCore_MMRF_TestStopV7(QuilContext ctx, int timeoutMs, int rat);
// 13194: the power detector's reading, 1/256 dB.
QUIL_API_EXPORT int QuilCore_MMRF_FetchPdValueV7(QuilContext ctx, int timeoutMs, int rat, std::int16_t* pd);
// 13198
QUIL_API_EXPORT int QuilCore_MMRF_StartContRxV7(QuilContext ctx, int timeoutMs,
                                                const ERfTestCmd_StartContRxV7_ReqParam* req);

// 11035: measures the RSSI of the request's channels into *result.
QUIL_API_EXPORT int QuilCore_LTE_StartRssi(QuilContext ctx, const ERfTestCmdRSSI* req, int timeoutMs,
                                           ERfTestResultRSSI* result);
// 11090
QUIL_API_EXPORT int QuilCore_LTE_StartRssiCaMode(QuilContext ctx, const ERfTestCmdRSSI_CaMode* req, int timeoutMs,
                                                 ERfTestResultRSSI_CaMode* result);
// 11141: *pass is 0 (main antenna) or 1 (diversity antenna) for the next RSSI measurement.
QUIL_API_EXPORT int QuilCore_LTE_SetRssiAntennaPass(QuilContext ctx, int timeoutMs, const std::uint8_t* pass);
// 11134
QUIL_API_EXPORT int QuilCore_LTE_StartRssiV2(QuilContext ctx, int timeoutMs, const ERfTestCmdRSSIV2* req,
                                             ERfTestResultRSSIV2* result);
// 11169: V3 and V5.
QUIL_API_EXPORT int QuilCore_LTE_StartRssiV3(QuilContext ctx, int timeoutMs, const ERfTestCmd_StartRssiV3_ReqParam_T* req,
                                             ERfTestCmd_StartRssiV3_CnfParam_T* result);
// 11171
QUIL_API_EXPORT int QuilCore_LTE_GetRxGainInfoV3(QuilContext ctx, int timeoutMs,
                                                 const ERfTestCmd_GetRxGainInfoV3_ReqParam_T* req,
                                                 ERfTestCmd_GetRxGainInfoV3_CnfParam_T* result);
// 11181
QUIL_API_EXPORT int QuilCore_LTE_GetRxGainInfoV5(QuilContext ctx, int timeoutMs,
                                                 const ERfTestCmd_GetRxGainInfoV5_ReqParam* req,
                                                 ERfTestCmd_GetRxGainInfoV5_CnfParam* result);

}  // extern "C"
