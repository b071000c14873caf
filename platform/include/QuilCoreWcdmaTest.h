#pragma once
// Device command library API of the WCDMA RF tests: the AFC control test of both AFC
// generations, the crystal cap ID, the temperature ADC measurement of both TADC command
// versions, the PRACH and DPCH transmissions with the fixed PGA gain, the DPCH power step and the
// power-detector read, the RSCP measurement, the test stop and the UBIN mode set-up.
//
// Every command takes the connection context and the time-out first. 0 is success, other
// results are those of QuilCore.h. The library binds these functions by ordinal; the ordinals
// are kept below and the simulated target names them in its journal. Records are packed
// little-endian and keep the layout the library defines, reserved bytes included. A result
// whose first byte is a status answers 1 for success and 0 when the target refused the request.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilWcdmaTestOrdinal : int {
    QUIL_ORDINAL_WCDMA_TADC_START = 1286,
    QUIL_ORDINAL_WCDMA_TADC_READ = 1324,
    QUIL_ORDINAL_WCDMA_PRACH_TX = 8007,
    QUIL_ORDINAL_WCDMA_TEST_STOP = 8009,
    QUIL_ORDINAL_WCDMA_AFC_CONTROL = 8021,
    QUIL_ORDINAL_WCDMA_SET_CAP_ID = 8080,
    QUIL_ORDINAL_WCDMA_MAX_CAP_ID = 8082,
    QUIL_ORDINAL_WCDMA_TADC_V2 = 8104,
    QUIL_ORDINAL_WCDMA_UBIN_SETUP = 8155,
    QUIL_ORDINAL_WCDMA_AFC_CONTROL_V3 = 8193,
    QUIL_ORDINAL_WCDMA_DPCH_TX = 8005,
    QUIL_ORDINAL_WCDMA_FIX_PGA_GAIN = 8063,
    QUIL_ORDINAL_WCDMA_PD_VALUE = 8071,
    QUIL_ORDINAL_WCDMA_FIX_PGA_GAIN_V3 = 8113,
    QUIL_ORDINAL_WCDMA_DPCH_TX_V7 = 8170,
    QUIL_ORDINAL_WCDMA_TX_POWER_STEP = 8172,
    QUIL_ORDINAL_WCDMA_RSCP = 8011,
    QUIL_ORDINAL_WCDMA_RSCP_V3 = 8195,
};

// The AFC control test of the first generation (12 bytes).
struct URfTestCmdAfc {
    std::uint16_t dlUarfcn;   // 0
    std::uint16_t afcDac;     // 2
    std::uint8_t hwAgc;       // 4: 1 on
    std::uint8_t reserved5;   // 5
    std::int16_t gain;        // 6: quarter dB
    std::uint8_t reserved8;   // 8
    std::uint8_t reserved9;   // 9
    std::uint16_t reserved10; // 10
};
static_assert(sizeof(URfTestCmdAfc) == 12, "URfTestCmdAfc layout");
static_assert(offsetof(URfTestCmdAfc, afcDac) == 2, "layout");
static_assert(offsetof(URfTestCmdAfc, hwAgc) == 4, "layout");
static_assert(offsetof(URfTestCmdAfc, gain) == 6, "layout");
static_assert(offsetof(URfTestCmdAfc, reserved10) == 10, "layout");

// The AFC control test of the third generation (4 bytes).
struct URfTestCmdAfcV3 {
    std::uint16_t dlUarfcn;  // 0
    std::uint16_t afcDac;    // 2
};
static_assert(sizeof(URfTestCmdAfcV3) == 4, "URfTestCmdAfcV3 layout");

// The AFC control answers: the status (non-zero success) and the measured frequency error, 16
// bits at byte 10 in the first generation, 32 bits at byte 12 in the third.
struct URfTestResultAfc {
    std::uint8_t status;        // 0
    std::uint8_t reserved[9];   // 1
    std::int16_t freqErrorHz;   // 10
};
static_assert(sizeof(URfTestResultAfc) == 12, "URfTestResultAfc layout");
static_assert(offsetof(URfTestResultAfc, freqErrorHz) == 10, "layout");
struct URfTestResultAfcV3 {
    std::uint8_t status;        // 0
    std::uint8_t reserved[11];  // 1
    std::int32_t freqErrorHz;   // 12
};
static_assert(sizeof(URfTestResultAfcV3) == 16, "URfTestResultAfcV3 layout");
static_assert(offsetof(URfTestResultAfcV3, freqErrorHz) == 12, "layout");

// The PRACH transmission (14 bytes).
struct URfTestCmdPrachTx {
    std::uint16_t ulUarfcn;   // 0
    std::uint16_t dlUarfcn;   // 2
    std::uint16_t psc;        // 4
    std::uint16_t signature;  // 6
    std::uint8_t paMode;      // 8
    std::int8_t initPower;    // 9
    std::uint8_t powerStep;   // 10
    std::uint8_t maxRetrans;  // 11
    std::uint8_t asc;         // 12
    std::uint8_t reserved13;  // 13
};
static_assert(sizeof(URfTestCmdPrachTx) == 14, "URfTestCmdPrachTx layout");
static_assert(offsetof(URfTestCmdPrachTx, paMode) == 8, "layout");
static_assert(offsetof(URfTestCmdPrachTx, asc) == 12, "layout");

// The PRACH transmission's answer: the status (non-zero success); the rest is not read.
struct URfTestResultPrachTx {
    std::uint8_t status;  // 0
    std::uint8_t rest[3447];
};
static_assert(sizeof(URfTestResultPrachTx) == 3448, "URfTestResultPrachTx layout");

// The DPCH transmission of both DPCH TX pages (28 bytes).
struct URfTestCmdDpchTx {
    std::uint16_t ulUarfcn;       // 0
    std::uint8_t reserved2[6];    // 2
    std::uint8_t fixed8;          // 8: always 1
    std::uint8_t reserved9;       // 9
    std::int16_t tpcIdx;          // 10: TPC index, or the target power in dBm on interface 3
    std::uint16_t afcDac;         // 12
    std::uint8_t fixed14;         // 14: always 8
    std::uint8_t fixed15;         // 15: always 15
    std::uint8_t band;            // 16
    std::uint8_t reserved17[7];   // 17
    std::uint8_t closedLoop;      // 24: 1 closed-loop power control
    std::uint8_t reserved25[3];   // 25
};
static_assert(sizeof(URfTestCmdDpchTx) == 28, "URfTestCmdDpchTx layout");
static_assert(offsetof(URfTestCmdDpchTx, fixed8) == 8, "layout");
static_assert(offsetof(URfTestCmdDpchTx, tpcIdx) == 10, "layout");
static_assert(offsetof(URfTestCmdDpchTx, afcDac) == 12, "layout");
static_assert(offsetof(URfTestCmdDpchTx, band) == 16, "layout");
static_assert(offsetof(URfTestCmdDpchTx, closedLoop) == 24, "layout");

// The power-detector read: the TPC index in, the raw PD value (1/32 dB) out.
struct URfTestCmdPdValue {
    std::uint16_t tpcIdx;    // 0
    std::uint16_t reserved;  // 2
};
static_assert(sizeof(URfTestCmdPdValue) == 4, "URfTestCmdPdValue layout");
struct URfTestResultPdValue {
    std::int16_t pdValue;    // 0
    std::uint16_t reserved;  // 2
};
static_assert(sizeof(URfTestResultPdValue) == 4, "URfTestResultPdValue layout");

// The RSCP measurement of the first RSCP page (14 bytes); the third AFC generation's page sends
// the DL UARFCN alone.
struct URfTestCmdRscp {
    std::uint8_t powerScan;    // 0: 1 on
    std::uint8_t reserved1;    // 1
    std::uint16_t dlUarfcn;    // 2
    std::uint8_t sampleNum;    // 4
    std::uint8_t readSfn;      // 5: 1 on
    std::uint8_t hwAgc;        // 6: 1 on
    std::uint8_t reserved7;    // 7
    std::int16_t gain;         // 8: quarter dB
    std::uint8_t reserved10;   // 10
    std::uint8_t reserved11;   // 11
    std::uint16_t reserved12;  // 12
};
static_assert(sizeof(URfTestCmdRscp) == 14, "URfTestCmdRscp layout");
static_assert(offsetof(URfTestCmdRscp, gain) == 8, "layout");

// One cell the RSCP measurement found (16 bytes).
struct URfTestRscpCell {
    std::uint16_t psc;        // 0
    std::uint16_t reserved2;  // 2
    std::int32_t tm;          // 4
    std::int16_t off;         // 8
    std::uint8_t sttd;        // 10
    std::uint8_t sampleNum;   // 11
    std::int16_t rscpNum;     // 12
    std::int16_t freqError;   // 14
};
static_assert(sizeof(URfTestRscpCell) == 16, "URfTestRscpCell layout");
static_assert(offsetof(URfTestRscpCell, rscpNum) == 12, "layout");

// The RSCP answer: the status, the count of cells found and room for 32 cells. A target may
// report a count beyond the room; only the 32 cells are ever filled.
struct URfTestResultRscp {
    std::uint8_t status;         // 0: 1 success
    std::uint8_t cellNum;        // 1
    std::uint16_t reserved2;     // 2
    URfTestRscpCell cells[32];   // 4
};
static_assert(sizeof(URfTestResultRscp) == 516, "URfTestResultRscp layout");
static_assert(offsetof(URfTestResultRscp, cells) == 4, "layout");

// A command answered with a status only.
struct URfTestResultStatus {
    std::uint8_t status;  // 0: 1 success
    std::uint8_t reserved[3];
};
static_assert(sizeof(URfTestResultStatus) == 4, "URfTestResultStatus layout");

// The second step of the first TADC version: the first step's byte and the count.
struct URfTestCmdTadcV1 {
    std::uint8_t handle;    // 0: the first step's answer
    std::uint8_t reserved;  // 1
    std::uint16_t count;    // 2
};
static_assert(sizeof(URfTestCmdTadcV1) == 4, "URfTestCmdTadcV1 layout");

// The temperature ADC answer of the second TADC version: the status and the sum of the readings.
struct URfTestResultTadcV2 {
    std::uint8_t status;       // 0: 1 success
    std::uint8_t reserved[3];  // 1
    std::uint32_t sum;         // 4
};
static_assert(sizeof(URfTestResultTadcV2) == 8, "URfTestResultTadcV2 layout");
static_assert(offsetof(URfTestResultTadcV2, sum) == 4, "layout");

QUIL_API_EXPORT int QuilCore_WCDMA_AfcControl(QuilContext ctx, int timeoutMs, const URfTestCmdAfc* req,
                                              URfTestResultAfc* result);
QUIL_API_EXPORT int QuilCore_WCDMA_AfcControlV3(QuilContext ctx, int timeoutMs, const URfTestCmdAfcV3* req,
                                                URfTestResultAfcV3* result);
// Writes the crystal cap ID; refused with 2 above the target's largest cap ID.
QUIL_API_EXPORT int QuilCore_WCDMA_SetCapId(QuilContext ctx, int timeoutMs, std::int32_t capId);
// The largest crystal cap ID; a target without it answers QUIL_CORE_NOT_SUPPORTED, and
// QuilCore_IsFunctionSupported names it "QUIL_3Grf_GetMaxCapId_r".
QUIL_API_EXPORT int QUIL_3Grf_GetMaxCapId_r(QuilContext ctx, int timeoutMs, std::int32_t* maxCapId);
// The first TADC version: the first step answers a byte, the second takes it with the count and
// answers the sum of the readings.
QUIL_API_EXPORT int QuilCore_WCDMA_TadcStart(QuilContext ctx, int timeoutMs, std::uint8_t* handle);
QUIL_API_EXPORT int QuilCore_WCDMA_TadcRead(QuilContext ctx, int timeoutMs, const URfTestCmdTadcV1* req,
                                            std::uint32_t* sum);
// The second TADC version: one command with a status.
QUIL_API_EXPORT int QuilCore_WCDMA_TadcMeasureV2(QuilContext ctx, int timeoutMs, std::uint32_t count,
                                                 URfTestResultTadcV2* result);
QUIL_API_EXPORT int QuilCore_WCDMA_StartPrachTx(QuilContext ctx, int timeoutMs, const URfTestCmdPrachTx* req,
                                                URfTestResultPrachTx* result);
QUIL_API_EXPORT int QuilCore_WCDMA_TestStop(QuilContext ctx, int timeoutMs, URfTestResultStatus* result);
// The DPCH transmission of interfaces 0 to 2 and of interface 3; each answers a status word.
QUIL_API_EXPORT int QuilCore_WCDMA_StartDpchTx(QuilContext ctx, int timeoutMs, const URfTestCmdDpchTx* req,
                                               URfTestResultStatus* result);
QUIL_API_EXPORT int QuilCore_WCDMA_StartDpchTxV7(QuilContext ctx, int timeoutMs, const URfTestCmdDpchTx* req,
                                                 URfTestResultStatus* result);
// The fixed PGA gain before the DPCH transmission: the list index as one byte, or (interface 1)
// as a 16-bit value.
QUIL_API_EXPORT int QuilCore_WCDMA_SetFixPgaGain(QuilContext ctx, int timeoutMs, const std::uint8_t* gainIndex);
QUIL_API_EXPORT int QuilCore_WCDMA_SetFixPgaGainV3(QuilContext ctx, int timeoutMs, std::uint16_t gainIndex);
QUIL_API_EXPORT int QuilCore_WCDMA_GetPdValue(QuilContext ctx, int timeoutMs, const URfTestCmdPdValue* req,
                                              URfTestResultPdValue* result);
// Steps the running DPCH transmission's power by step dB (signed, +1 or -1) and answers the
// power it transmits now (dBm, signed 16 bits in the low half of *curPower).
QUIL_API_EXPORT int QuilCore_WCDMA_TxPowerStep(QuilContext ctx, int timeoutMs, std::int32_t step,
                                               std::int32_t* curPower);
QUIL_API_EXPORT int QuilCore_WCDMA_GetRscp(QuilContext ctx, int timeoutMs, const URfTestCmdRscp* req,
                                           URfTestResultRscp* result);
QUIL_API_EXPORT int QuilCore_WCDMA_GetRscpV3(QuilContext ctx, int timeoutMs, std::uint16_t dlUarfcn,
                                             URfTestResultRscp* result);
// 1 enters the UBIN mode, 0 leaves it.
QUIL_API_EXPORT int QuilCore_WCDMA_SetUbinMode(QuilContext ctx, int timeoutMs, std::uint8_t enter);

}  // extern "C"
