#pragma once
// Device command library API of the WCDMA receive tests: the RSSI measurement of the four
// interface generations (the frequency list of interface 0 in its three layouts, one UARFCN on
// both paths for interfaces 1 to 3), the RX gain calculation of interfaces 1 to 3, the
// continuous reception, the RX path and bandwidth settings, and the per-band RX capability.
//
// As QuilCoreWcdmaTest.h: the connection context and the time-out first, 0 for success, records
// packed little-endian with their reserved bytes, a leading status byte answering 1 for success
// and 0 when the target refused. Quantities in 1/32 dB are marked so.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilWcdmaRxOrdinal : int {
    QUIL_ORDINAL_WCDMA_RSSI = 8001,
    QUIL_ORDINAL_WCDMA_CONT_RX = 8003,
    QUIL_ORDINAL_WCDMA_RX_PATH = 8031,
    QUIL_ORDINAL_WCDMA_RSSI_LPM = 8061,
    QUIL_ORDINAL_WCDMA_CONT_RX_LPM = 8062,
    QUIL_ORDINAL_WCDMA_RX_BANDWIDTH = 8066,
    QUIL_ORDINAL_WCDMA_RSSI_ELNA = 8124,
    QUIL_ORDINAL_WCDMA_CONT_RX_DUAL = 8122,
    QUIL_ORDINAL_WCDMA_RSSI_V3 = 8131,
    QUIL_ORDINAL_WCDMA_RX_GAIN_V3 = 8132,
    QUIL_ORDINAL_WCDMA_RX_CAPABILITY_V1 = 8151,
    QUIL_ORDINAL_WCDMA_RSSI_V5 = 8153,
    QUIL_ORDINAL_WCDMA_RX_GAIN_V5 = 8152,
    QUIL_ORDINAL_WCDMA_RX_CAPABILITY_V2 = 8169,
    QUIL_ORDINAL_WCDMA_RSSI_V7 = 8178,
    QUIL_ORDINAL_WCDMA_RX_GAIN_V7 = 8176,
};

// The frequency-list requests of interface 0 (RSSI and continuous reception). The three layouts
// share their first 84 bytes.
struct URfTestCmdRssi {
    std::uint8_t count;            // 0: frequencies in the table, 1 to 36
    std::uint8_t reserved1;        // 1
    std::uint16_t dlUarfcn[36];    // 2
    std::uint8_t tempIdx;          // 74
    std::uint8_t hwAgc;            // 75: 1 on
    std::uint8_t mode;             // 76
    std::uint8_t reserved77;       // 77
    std::int16_t gain;             // 78: quarter dB
    std::uint8_t lnaMode;          // 80
    std::uint8_t reserved81;       // 81
    std::uint16_t pga;             // 82
};
static_assert(sizeof(URfTestCmdRssi) == 84, "URfTestCmdRssi layout");
static_assert(offsetof(URfTestCmdRssi, tempIdx) == 74, "layout");
static_assert(offsetof(URfTestCmdRssi, gain) == 78, "layout");
static_assert(offsetof(URfTestCmdRssi, pga) == 82, "layout");

struct URfTestCmdRssiLpm {
    URfTestCmdRssi base;           // 0
    std::uint8_t lpm;              // 84: 1 low power mode
    std::uint8_t reserved85;       // 85
};
static_assert(sizeof(URfTestCmdRssiLpm) == 86, "URfTestCmdRssiLpm layout");
static_assert(offsetof(URfTestCmdRssiLpm, lpm) == 84, "layout");

struct URfTestCmdRssiDual {
    std::uint8_t count;            // 0
    std::uint8_t reserved1;        // 1
    std::uint16_t dlUarfcn[36];    // 2
    std::uint8_t tempIdx;          // 74
    std::uint8_t hwAgc;            // 75
    std::uint8_t mode;             // 76
    std::uint8_t lpm;              // 77
    std::int16_t gainMain;         // 78: quarter dB
    std::uint8_t lnaModeMain;      // 80
    std::uint8_t reserved81;       // 81
    std::uint16_t pgaMain;         // 82
    std::int16_t gainDiv;          // 84: quarter dB
    std::uint8_t lnaModeDiv;       // 86
    std::uint8_t reserved87;       // 87
    std::uint16_t pgaDiv;          // 88
    std::uint8_t antenna;          // 90: 1 main, 2 diversity
    std::uint8_t reserved91;       // 91
};
static_assert(sizeof(URfTestCmdRssiDual) == 92, "URfTestCmdRssiDual layout");
static_assert(offsetof(URfTestCmdRssiDual, lpm) == 77, "layout");
static_assert(offsetof(URfTestCmdRssiDual, gainDiv) == 84, "layout");
static_assert(offsetof(URfTestCmdRssiDual, antenna) == 90, "layout");

// The RSSI answer of interface 0 (220 bytes): up to 36 results, RSSI in 1/32 dB.
struct URfTestResultRSSI {
    std::uint8_t status;           // 0: 1 success
    std::uint8_t count;            // 1
    std::int16_t dlUarfcn[36];     // 2
    std::uint16_t reserved74;      // 74
    std::int32_t rssi[36];         // 76
};
static_assert(sizeof(URfTestResultRSSI) == 220, "URfTestResultRSSI layout");
static_assert(offsetof(URfTestResultRSSI, rssi) == 76, "layout");

// The RSSI answer with both paths (436 bytes); it carries no status byte.
struct URfTestResultELNARSSI {
    std::uint8_t count;            // 0
    std::uint8_t reserved1;        // 1
    std::int16_t dlUarfcn[36];     // 2
    std::uint16_t reserved74;      // 74
    std::int32_t rssiMain[36];     // 76
    std::int32_t rssiDiv[36];      // 220
    std::uint8_t reserved364[72];  // 364
};
static_assert(sizeof(URfTestResultELNARSSI) == 436, "URfTestResultELNARSSI layout");
static_assert(offsetof(URfTestResultELNARSSI, rssiDiv) == 220, "layout");
static_assert(offsetof(URfTestResultELNARSSI, reserved364) == 364, "layout");

// The one-UARFCN RSSI request of interface 1 (20 bytes) and 2 (22 bytes: the gain-table variant
// flags of both paths follow).
struct URfTestCmdRssiV3 {
    std::uint8_t hwAgc;            // 0: 1 on
    std::uint8_t eLnaModeMain;     // 1: 0 no bypass, 1 bypass
    std::uint8_t eLnaModeDiv;      // 2
    std::uint8_t contRx;           // 3: 1 keep receiving
    std::uint8_t eLnaTypeMain;     // 4
    std::uint8_t eLnaTypeDiv;      // 5
    std::uint8_t tempIdx;          // 6
    std::uint8_t antenna;          // 7: 1 main, 2 diversity, 3 both
    std::uint8_t lpm;              // 8: 1 low power mode
    std::uint8_t reserved9;        // 9
    std::uint16_t uarfcn;          // 10
    std::int16_t rfGainMain;       // 12: 1/32 dB
    std::int16_t rfGainDiv;        // 14
    std::int16_t digGainMain;      // 16
    std::int16_t digGainDiv;       // 18
};
static_assert(sizeof(URfTestCmdRssiV3) == 20, "URfTestCmdRssiV3 layout");
static_assert(offsetof(URfTestCmdRssiV3, uarfcn) == 10, "layout");
static_assert(offsetof(URfTestCmdRssiV3, digGainDiv) == 18, "layout");

struct URfTestCmdRssiV5 {
    URfTestCmdRssiV3 base;         // 0
    std::uint8_t gainVariantMain;  // 20
    std::uint8_t gainVariantDiv;   // 21
};
static_assert(sizeof(URfTestCmdRssiV5) == 22, "URfTestCmdRssiV5 layout");

// The RSSI request of interface 3 (16 bytes).
struct URfTestCmdRssiV7 {
    std::uint8_t hwAgc;            // 0
    std::uint8_t contRx;           // 1
    std::uint8_t tempIdx;          // 2
    std::uint8_t antenna;          // 3: 1 main, 2 diversity, 3 both
    std::uint8_t powerMode;        // 4: 0 HPM, 1 LPM, 2 TKM
    std::uint8_t reserved5;        // 5
    std::uint16_t uarfcn;          // 6
    std::int16_t rfGainMain;       // 8: 1/32 dB
    std::int16_t rfGainDiv;        // 10
    std::int16_t digGainMain;      // 12
    std::int16_t digGainDiv;       // 14
};
static_assert(sizeof(URfTestCmdRssiV7) == 16, "URfTestCmdRssiV7 layout");
static_assert(offsetof(URfTestCmdRssiV7, uarfcn) == 6, "layout");

// The RSSI answers of interfaces 1 and 2 (16 bytes) and of interface 3 (14 bytes).
struct URfTestResultRssiV3 {
    std::uint8_t status;           // 0: 1 success
    std::uint8_t eLnaStateMain;    // 1: 0 on
    std::uint8_t eLnaStateDiv;     // 2
    std::uint8_t lnaModeMain;      // 3
    std::uint8_t lnaModeDiv;       // 4
    std::uint8_t reserved5;        // 5
    std::uint16_t uarfcn;          // 6
    std::int16_t rssiMain;         // 8: 1/32 dB
    std::int16_t rssiDiv;          // 10
    std::uint16_t usedGainMain;    // 12: 1/32 dB
    std::uint16_t usedGainDiv;     // 14
};
static_assert(sizeof(URfTestResultRssiV3) == 16, "URfTestResultRssiV3 layout");
static_assert(offsetof(URfTestResultRssiV3, rssiMain) == 8, "layout");

struct URfTestResultRssiV7 {
    std::uint8_t status;           // 0
    std::uint8_t lnaModeMain;      // 1
    std::uint8_t lnaModeDiv;       // 2
    std::uint8_t reserved3;        // 3
    std::uint16_t uarfcn;          // 4
    std::int16_t rssiMain;         // 6: 1/32 dB
    std::int16_t rssiDiv;          // 8
    std::uint16_t usedGainMain;    // 10: 1/32 dB
    std::uint16_t usedGainDiv;     // 12
};
static_assert(sizeof(URfTestResultRssiV7) == 14, "URfTestResultRssiV7 layout");
static_assert(offsetof(URfTestResultRssiV7, rssiMain) == 6, "layout");

// The RX gain calculation requests of interfaces 1 (9 bytes), 2 (11 bytes) and 3 (5 bytes).
struct URfTestCmdRxGainCalcV3 {
    std::uint8_t eLnaModeMain;     // 0
    std::uint8_t eLnaModeDiv;      // 1
    std::uint8_t band;             // 2
    std::uint8_t antenna;          // 3: 1 main, 2 diversity, 3 both
    std::uint8_t lpm;              // 4
    std::uint8_t gainModeMain;     // 5
    std::uint8_t gainModeDiv;      // 6
    std::uint8_t eLnaTypeMain;     // 7
    std::uint8_t eLnaTypeDiv;      // 8
};
static_assert(sizeof(URfTestCmdRxGainCalcV3) == 9, "URfTestCmdRxGainCalcV3 layout");

struct URfTestCmdRxGainCalcV5 {
    URfTestCmdRxGainCalcV3 base;   // 0
    std::uint8_t gainVariantMain;  // 9
    std::uint8_t gainVariantDiv;   // 10
};
static_assert(sizeof(URfTestCmdRxGainCalcV5) == 11, "URfTestCmdRxGainCalcV5 layout");

struct URfTestCmdRxGainCalcV7 {
    std::uint8_t band;             // 0
    std::uint8_t antenna;          // 1
    std::uint8_t powerMode;        // 2: 0 HPM, 1 LPM, 2 TKM
    std::uint8_t gainModeMain;     // 3
    std::uint8_t gainModeDiv;      // 4
};
static_assert(sizeof(URfTestCmdRxGainCalcV7) == 5, "URfTestCmdRxGainCalcV7 layout");

// The RX gain calculation's answer (12 bytes, all three interfaces).
struct URfTestResultRxGainCalc {
    std::uint8_t status;           // 0: 1 success
    std::uint8_t reserved1;        // 1
    std::uint16_t digGainMain;     // 2: 1/32 dB
    std::uint16_t digGainDiv;      // 4
    std::uint16_t rfGainMain;      // 6
    std::uint16_t rfGainDiv;       // 8
    std::int16_t dlPower;          // 10: recommended downlink power, 1/32 dB
};
static_assert(sizeof(URfTestResultRxGainCalc) == 12, "URfTestResultRxGainCalc layout");
static_assert(offsetof(URfTestResultRxGainCalc, dlPower) == 10, "layout");

// One band's RX capability (228 bytes) as the system keeps it: 19 of them, filled from the
// records of either device query below, the target's bands first, then records of band 0.
constexpr int QUIL_WCDMA_RX_CAPABILITY_STEPS = 20;
struct QUIL_WcdmaRxBandCapability {
    std::uint8_t band;             // 0
    std::uint8_t eLnaTypeMain;     // 1: 0 to 5
    std::uint8_t eLnaTypeDiv;      // 2
    std::uint8_t hpmLossModes;     // 3
    std::uint8_t lpmLossModesLess3;// 4
    std::uint8_t tableA[QUIL_WCDMA_RX_CAPABILITY_STEPS];   // 5
    std::uint8_t tableB[QUIL_WCDMA_RX_CAPABILITY_STEPS];   // 25
    std::uint8_t tableC[QUIL_WCDMA_RX_CAPABILITY_STEPS];   // 45
    std::uint8_t reserved65;       // 65
    std::uint16_t tableD[QUIL_WCDMA_RX_CAPABILITY_STEPS];  // 66
    std::uint16_t tableE[QUIL_WCDMA_RX_CAPABILITY_STEPS];  // 106
    std::uint16_t tableF[QUIL_WCDMA_RX_CAPABILITY_STEPS];  // 146
    std::uint8_t tableG[QUIL_WCDMA_RX_CAPABILITY_STEPS];   // 186
    std::uint8_t tableH[QUIL_WCDMA_RX_CAPABILITY_STEPS];   // 206
    std::uint8_t gainVariantMain;  // 226: the main path's eLNA option
    std::uint8_t gainVariantDiv;   // 227
};
static_assert(sizeof(QUIL_WcdmaRxBandCapability) == 228, "QUIL_WcdmaRxBandCapability layout");
static_assert(offsetof(QUIL_WcdmaRxBandCapability, tableD) == 66, "layout");
static_assert(offsetof(QUIL_WcdmaRxBandCapability, tableG) == 186, "layout");
static_assert(offsetof(QUIL_WcdmaRxBandCapability, gainVariantMain) == 226, "layout");
constexpr int QUIL_WCDMA_RX_CAPABILITY_RECORDS = 19;

// The RX capability query of interface version 1: at most 5 bands a request, 11 steps a table.
constexpr int QUIL_WCDMA_RX_CAPABILITY_V1_BANDS = 5;
constexpr int QUIL_WCDMA_RX_CAPABILITY_V1_STEPS = 11;
struct QUIL_WcdmaRxCapabilityV1Req {
    std::uint8_t count;            // 0: 1 to 5
    std::uint8_t bands[QUIL_WCDMA_RX_CAPABILITY_V1_BANDS];  // 1: the others 0
};
static_assert(sizeof(QUIL_WcdmaRxCapabilityV1Req) == 6, "QUIL_WcdmaRxCapabilityV1Req layout");
struct QUIL_WcdmaRxCapabilityV1Record {
    std::uint8_t band;             // 0
    std::uint8_t eLnaTypeMain;     // 1
    std::uint8_t eLnaTypeDiv;      // 2
    std::uint8_t hpmLossModes;     // 3
    std::uint8_t lpmLossModesLess3;// 4
    std::uint8_t tableA[QUIL_WCDMA_RX_CAPABILITY_V1_STEPS];   // 5
    std::uint8_t tableB[QUIL_WCDMA_RX_CAPABILITY_V1_STEPS];   // 16
    std::uint8_t tableC[QUIL_WCDMA_RX_CAPABILITY_V1_STEPS];   // 27
    std::uint16_t tableD[QUIL_WCDMA_RX_CAPABILITY_V1_STEPS];  // 38
    std::uint16_t tableE[QUIL_WCDMA_RX_CAPABILITY_V1_STEPS];  // 60
    std::uint16_t tableF[QUIL_WCDMA_RX_CAPABILITY_V1_STEPS];  // 82
};
static_assert(sizeof(QUIL_WcdmaRxCapabilityV1Record) == 104, "QUIL_WcdmaRxCapabilityV1Record layout");
static_assert(offsetof(QUIL_WcdmaRxCapabilityV1Record, tableD) == 38, "layout");
static_assert(offsetof(QUIL_WcdmaRxCapabilityV1Record, tableF) == 82, "layout");
struct QUIL_WcdmaRxCapabilityV1Cnf {
    std::uint16_t count;           // 0
    QUIL_WcdmaRxCapabilityV1Record records[QUIL_WCDMA_RX_CAPABILITY_V1_BANDS];  // 2
};
static_assert(sizeof(QUIL_WcdmaRxCapabilityV1Cnf) == 522, "QUIL_WcdmaRxCapabilityV1Cnf layout");

// The RX capability query of interface version 2: one request of up to 8 bands, 14 steps a table.
constexpr int QUIL_WCDMA_RX_CAPABILITY_V2_BANDS = 8;
constexpr int QUIL_WCDMA_RX_CAPABILITY_V2_STEPS = 14;
struct QUIL_WcdmaRxCapabilityV2Req {
    std::uint8_t count;            // 0
    std::uint8_t bands[QUIL_WCDMA_RX_CAPABILITY_V2_BANDS];  // 1
};
static_assert(sizeof(QUIL_WcdmaRxCapabilityV2Req) == 9, "QUIL_WcdmaRxCapabilityV2Req layout");
struct QUIL_WcdmaRxCapabilityV2Record {
    std::uint8_t band;             // 0
    std::uint8_t eLnaTypeMain;     // 1
    std::uint8_t eLnaTypeDiv;      // 2
    std::uint8_t hpmLossModes;     // 3
    std::uint8_t lpmLossModesLess3;// 4
    std::uint8_t tableA[QUIL_WCDMA_RX_CAPABILITY_V2_STEPS];   // 5
    std::uint8_t tableB[QUIL_WCDMA_RX_CAPABILITY_V2_STEPS];   // 19
    std::uint8_t tableC[QUIL_WCDMA_RX_CAPABILITY_V2_STEPS];   // 33
    std::uint8_t reserved47;       // 47
    std::uint16_t tableD[QUIL_WCDMA_RX_CAPABILITY_V2_STEPS];  // 48
    std::uint16_t tableE[QUIL_WCDMA_RX_CAPABILITY_V2_STEPS];  // 76
    std::uint16_t tableF[QUIL_WCDMA_RX_CAPABILITY_V2_STEPS];  // 104
    std::uint8_t tableG[QUIL_WCDMA_RX_CAPABILITY_V2_STEPS];   // 132
    std::uint8_t tableH[QUIL_WCDMA_RX_CAPABILITY_V2_STEPS];   // 146
    std::uint8_t reserved160[28];  // 160
    std::uint8_t eLnaOptionMain;   // 188
    std::uint8_t eLnaOptionDiv;    // 189
};
static_assert(sizeof(QUIL_WcdmaRxCapabilityV2Record) == 190, "QUIL_WcdmaRxCapabilityV2Record layout");
static_assert(offsetof(QUIL_WcdmaRxCapabilityV2Record, tableD) == 48, "layout");
static_assert(offsetof(QUIL_WcdmaRxCapabilityV2Record, tableG) == 132, "layout");
static_assert(offsetof(QUIL_WcdmaRxCapabilityV2Record, eLnaOptionMain) == 188, "layout");
struct QUIL_WcdmaRxCapabilityV2Cnf {
    std::uint16_t count;           // 0
    QUIL_WcdmaRxCapabilityV2Record records[QUIL_WCDMA_RX_CAPABILITY_V2_BANDS];  // 2
};
static_assert(sizeof(QUIL_WcdmaRxCapabilityV2Cnf) == 1522, "QUIL_WcdmaRxCapabilityV2Cnf layout");

QUIL_API_EXPORT int QuilCore_WCDMA_GetRssi(QuilContext ctx, int timeoutMs, const URfTestCmdRssi* req,
                                           URfTestResultRSSI* result);
QUIL_API_EXPORT int QuilCore_WCDMA_GetRssiLpm(QuilContext ctx, int timeoutMs, const URfTestCmdRssiLpm* req,
                                              URfTestResultRSSI* result);
QUIL_API_EXPORT int QuilCore_WCDMA_GetRssiElna(QuilContext ctx, int timeoutMs, const URfTestCmdRssiDual* req,
                                               URfTestResultELNARSSI* result);
QUIL_API_EXPORT int QuilCore_WCDMA_GetRssiV3(QuilContext ctx, int timeoutMs, const URfTestCmdRssiV3* req,
                                             URfTestResultRssiV3* result);
QUIL_API_EXPORT int QuilCore_WCDMA_GetRssiV5(QuilContext ctx, int timeoutMs, const URfTestCmdRssiV5* req,
                                             URfTestResultRssiV3* result);
QUIL_API_EXPORT int QuilCore_WCDMA_GetRssiV7(QuilContext ctx, int timeoutMs, const URfTestCmdRssiV7* req,
                                             URfTestResultRssiV7* result);
QUIL_API_EXPORT int QuilCore_WCDMA_RxGainCalcV3(QuilContext ctx, int timeoutMs, const URfTestCmdRxGainCalcV3* req,
                                                URfTestResultRxGainCalc* result);
QUIL_API_EXPORT int QuilCore_WCDMA_RxGainCalcV5(QuilContext ctx, int timeoutMs, const URfTestCmdRxGainCalcV5* req,
                                                URfTestResultRxGainCalc* result);
QUIL_API_EXPORT int QuilCore_WCDMA_RxGainCalcV7(QuilContext ctx, int timeoutMs, const URfTestCmdRxGainCalcV7* req,
                                                URfTestResultRxGainCalc* result);
// The continuous reception of interface 0: it receives the table's first UARFCN until the test
// stop.
QUIL_API_EXPORT int QuilCore_WCDMA_StartContRx(QuilContext ctx, int timeoutMs, const URfTestCmdRssi* req);
QUIL_API_EXPORT int QuilCore_WCDMA_StartContRxLpm(QuilContext ctx, int timeoutMs, const URfTestCmdRssiLpm* req);
QUIL_API_EXPORT int QuilCore_WCDMA_StartContRxDual(QuilContext ctx, int timeoutMs, const URfTestCmdRssiDual* req);
// The RX path of the following RX tests: 1 main, 2 diversity.
QUIL_API_EXPORT int QuilCore_WCDMA_SetRxPath(QuilContext ctx, int timeoutMs, std::int32_t path);
// The RX bandwidth of the following RX tests: 1 the 5 MHz channel, 0 the other.
QUIL_API_EXPORT int QuilCore_WCDMA_SetRxBandwidth(QuilContext ctx, int timeoutMs, std::uint8_t fiveMhz);
// The per-band RX capability of the bands a request names, one query per interface version;
// the confirmation holds a record for each band the target knows, in the request's order.
QUIL_API_EXPORT int QUIL_3Grf_QueryRxCapabilityV1_r(QuilContext ctx, int timeoutMs,
                                                    const QUIL_WcdmaRxCapabilityV1Req* req,
                                                    QUIL_WcdmaRxCapabilityV1Cnf* cnf);
QUIL_API_EXPORT int QUIL_3Grf_QueryRxCapabilityV2_r(QuilContext ctx, int timeoutMs,
                                                    const QUIL_WcdmaRxCapabilityV2Req* req,
                                                    QUIL_WcdmaRxCapabilityV2Cnf* cnf);

}  // extern "C"
