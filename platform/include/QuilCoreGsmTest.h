#pragma once
// Device command library API of the GSM RF tests: the band selection of the shared DCS1800 and
// PCS1900 channels, the AFC measurement and its sine-wave detection switch, the normal-burst and
// continuous transmissions (the newer continuous command and the older one), and the test stop.
//
// Every command takes the connection context and the time-out first. 0 is success, other
// results are those of QuilCore.h. The library binds these functions by ordinal; the ordinals
// are kept below and the simulated target names them in its journal. Records are packed
// little-endian and keep the layout the library defines, reserved bytes included. The
// temperature ADC commands are those every RAT shares (QuilCoreTadc.h).
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilCoreTadc.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilGsmTestOrdinal : int {
    QUIL_ORDINAL_GSM_MULTI_SLOT_TX_EX = 263,
    QUIL_ORDINAL_GSM_MULTI_SLOT_TX = 1435,
    QUIL_ORDINAL_GSM_SET_GMSK_TX_ROLLBACK = 1205,
    QUIL_ORDINAL_GSM_SET_EPSK_TX_ROLLBACK = 1207,
    QUIL_ORDINAL_GSM_TEST_HALT = 292,
    QUIL_ORDINAL_GSM_CONT_TX_EX = 294,
    QUIL_ORDINAL_GSM_AFC_SINE_WAVE = 302,
    QUIL_ORDINAL_GSM_CONT_TX_EX2 = 464,
    QUIL_ORDINAL_GSM_SAWLESS_PM = 807,
    QUIL_ORDINAL_GSM_AFC_TEST = 1421,
    QUIL_ORDINAL_GSM_NORMAL_TX = 1423,
    QUIL_ORDINAL_GSM_CONT_RX = 1425,
    QUIL_ORDINAL_GSM_PM = 1319,
    QUIL_ORDINAL_GSM_IF_PM = 1321,
    QUIL_ORDINAL_GSM_BAND_SELECTION = 1431,
    QUIL_ORDINAL_GSM_TEST_STOP = 1433,
    QUIL_ORDINAL_GSM_RX_GAIN_CALCULATE_V5 = 1794,
    QUIL_ORDINAL_GSM_PM_V5 = 1788,
    QUIL_ORDINAL_GSM_IF_PM_V5 = 1790,
    QUIL_ORDINAL_GSM_CONT_RX_V5 = 1792,
};

// The AFC measurement (8 bytes).
struct RfAfc_Req {
    std::int16_t arfcn;      // 0
    std::int16_t afcDac;     // 2
    std::int16_t gain;       // 4: 1/8 dB
    std::int16_t testCount;  // 6: frames measured
};
static_assert(sizeof(RfAfc_Req) == 8, "RfAfc_Req layout");
static_assert(offsetof(RfAfc_Req, afcDac) == 2, "layout");
static_assert(offsetof(RfAfc_Req, testCount) == 6, "layout");

// The AFC measurement's answer (16 bytes).
struct RfAfc_Cnf {
    std::int16_t fbDetected;     // 0: frequency bursts detected
    std::uint16_t reserved2;     // 2
    std::int32_t freqErrorHz;    // 4
    std::int32_t variance;       // 8: of the frequency error, (1/8 Hz)^2
    std::uint32_t reserved12;    // 12
};
static_assert(sizeof(RfAfc_Cnf) == 16, "RfAfc_Cnf layout");
static_assert(offsetof(RfAfc_Cnf, freqErrorHz) == 4, "layout");
static_assert(offsetof(RfAfc_Cnf, variance) == 8, "layout");

// The normal-burst transmission (16 bytes).
struct RfNormalTx_Req {
    std::int16_t arfcn;        // 0
    std::uint8_t tsc;          // 2: training sequence 0 to 7
    std::uint8_t reserved3;    // 3
    std::int16_t pcl;          // 4
    std::int16_t presetValue;  // 6: -99
    std::int16_t afcDac;       // 8
    std::uint16_t reserved10;  // 10
    std::int32_t burstType;    // 12
};
static_assert(sizeof(RfNormalTx_Req) == 16, "RfNormalTx_Req layout");
static_assert(offsetof(RfNormalTx_Req, pcl) == 4, "layout");
static_assert(offsetof(RfNormalTx_Req, afcDac) == 8, "layout");
static_assert(offsetof(RfNormalTx_Req, burstType) == 12, "layout");

// The continuous transmission of the newer command (16 bytes).
struct RfContTx_Req {
    std::int16_t arfcn;        // 0
    std::uint16_t reserved2;   // 2
    std::int32_t burstType;    // 4: 0 all 0, 1 all 1, 2 alternate bits, 3 pseudo random, 4 pattern
    std::int16_t pattern;      // 8
    std::uint8_t on;           // 10: 1
    std::uint8_t reserved11;   // 11
    std::int16_t modulation;   // 12: 0 GMSK, 1 EPSK
    std::int16_t pcl;          // 14
};
static_assert(sizeof(RfContTx_Req) == 16, "RfContTx_Req layout");
static_assert(offsetof(RfContTx_Req, burstType) == 4, "layout");
static_assert(offsetof(RfContTx_Req, modulation) == 12, "layout");
static_assert(offsetof(RfContTx_Req, pcl) == 14, "layout");

// The multi-slot transmission (up to four slots).
struct RfMultiSlotTx_Req {
    std::int16_t arfcn;          // 0
    std::uint8_t tsc;            // 2: training sequence code (list position)
    std::uint8_t timeslotMask;   // 3: bit n, slot n in use
    std::int16_t pcl[4];         // 4
    std::int32_t codeScheme[4];  // 12: 1 CS1 .. 15 MCS9; 11 and above are EPSK schemes
    std::uint8_t ta;             // 28: timing advance
    std::uint8_t reserved29[3];  // 29
    std::int32_t presetValue;    // 32: -99
    std::int16_t afc;            // 36
    std::uint8_t reserved38[2];  // 38
    std::int32_t burstType;      // 40
    std::int16_t pattern;        // 44: only with burst type 5
    std::uint8_t reserved46[2];  // 46
};
static_assert(sizeof(RfMultiSlotTx_Req) == 48, "RfMultiSlotTx_Req layout");

// A band's rollback for 2, 3, 4 and 5 transmitting slots.
struct SGsmBandTxRollback {
    std::int32_t band;         // 0
    std::int8_t rollback[4];   // 4
};
static_assert(sizeof(SGsmBandTxRollback) == 8, "SGsmBandTxRollback layout");

// The older multi-slot command's record: the newer one's first 38 bytes (no burst type, no
// pattern).
struct RfMultiSlotTxOld_Req {
    std::int16_t arfcn;          // 0
    std::uint8_t tsc;            // 2
    std::uint8_t timeslotMask;   // 3
    std::int16_t pcl[4];         // 4
    std::int32_t codeScheme[4];  // 12
    std::uint8_t ta;             // 28
    std::uint8_t reserved29[3];  // 29
    std::int32_t presetValue;    // 32
    std::int16_t afc;            // 36
    std::uint8_t reserved38[2];  // 38
};
static_assert(sizeof(RfMultiSlotTxOld_Req) == 40, "RfMultiSlotTxOld_Req layout");

// The older continuous command's record: the same offsets without the power level.
struct RfContTxEx_Req {
    std::int16_t arfcn;        // 0
    std::uint16_t reserved2;   // 2
    std::int32_t burstType;    // 4
    std::int16_t pattern;      // 8
    std::uint8_t on;           // 10
    std::uint8_t reserved11;   // 11
    std::int16_t modulation;   // 12
    std::uint16_t reserved14;  // 14
};
static_assert(sizeof(RfContTxEx_Req) == 16, "RfContTxEx_Req layout");
static_assert(offsetof(RfContTxEx_Req, modulation) == 12, "layout");

// The continuous reception (6 bytes).
struct RfContRx_Req {
    std::int16_t arfcn;       // 0
    std::int16_t gain;        // 2: 1/8 dB
    std::uint8_t on;          // 4: 1
    std::uint8_t reserved5;   // 5
};
static_assert(sizeof(RfContRx_Req) == 6, "RfContRx_Req layout");
static_assert(offsetof(RfContRx_Req, gain) == 2, "layout");
static_assert(offsetof(RfContRx_Req, on) == 4, "layout");

// The power measurement of the older targets (8 bytes); the IF measurement adds the IF flag.
struct RfPm_Req {
    std::int16_t arfcn;             // 0
    std::int8_t samplesPerFrame;    // 2
    std::uint8_t reserved3;         // 3
    std::int16_t gain;              // 4: 1/8 dB
    std::int16_t frames;            // 6
};
static_assert(sizeof(RfPm_Req) == 8, "RfPm_Req layout");
static_assert(offsetof(RfPm_Req, gain) == 4, "layout");
static_assert(offsetof(RfPm_Req, frames) == 6, "layout");

struct RfPmIf_Req {
    RfPm_Req pm;                    // 0
    std::uint8_t ifFlag;            // 8
    std::uint8_t reserved9;         // 9
};
static_assert(sizeof(RfPmIf_Req) == 10, "RfPmIf_Req layout");
static_assert(offsetof(RfPmIf_Req, ifFlag) == 8, "layout");

// Its answer (28 bytes): powers and gains in 1/8 dB, the variance in (1/8 dB) squared.
struct RfPm_Cnf {
    std::int32_t antennaPower;      // 0
    std::int32_t variance;          // 4
    std::int16_t usedGain;          // 8
    std::uint8_t reserved10[6];     // 10
    std::int32_t iDc;               // 16
    std::int32_t qDc;               // 20
    std::int32_t validSamples;      // 24
};
static_assert(sizeof(RfPm_Cnf) == 28, "RfPm_Cnf layout");
static_assert(offsetof(RfPm_Cnf, usedGain) == 8, "layout");
static_assert(offsetof(RfPm_Cnf, iDc) == 16, "layout");
static_assert(offsetof(RfPm_Cnf, validSamples) == 24, "layout");

// The V5 receive records: band 1 GSM850 to 4 PCS1900; antenna 1 main, 2 diversity, 3 both; the
// gains (1/8 dB) and LNA modes (1 UTRA_HIGH to 6 BYPASS_LOW) of the first and the second path.
// The continuous reception (28 bytes).
struct RfContRx_Req_V5 {
    std::int32_t band;          // 0
    std::int16_t arfcn;         // 4
    std::uint16_t gainA;        // 6
    std::uint16_t gainB;        // 8
    std::uint16_t reserved10;   // 10
    std::int32_t antenna;       // 12
    std::int32_t lnaModeA;      // 16
    std::int32_t lnaModeB;      // 20
    std::uint8_t on;            // 24: 1
    std::uint8_t reserved25[3]; // 25
};
static_assert(sizeof(RfContRx_Req_V5) == 28, "RfContRx_Req_V5 layout");
static_assert(offsetof(RfContRx_Req_V5, antenna) == 12, "layout");
static_assert(offsetof(RfContRx_Req_V5, on) == 24, "layout");

// The power measurement (28 bytes), also the burst-mode reception; the IF one adds its flag.
struct RfPm_Req_V5 {
    std::int32_t band;             // 0
    std::int16_t arfcn;            // 4
    std::int8_t samplesPerFrame;   // 6
    std::uint8_t reserved7;        // 7
    std::uint16_t gainA;           // 8
    std::uint16_t gainB;           // 10
    std::int16_t frames;           // 12
    std::uint16_t reserved14;      // 14
    std::int32_t antenna;          // 16
    std::int32_t lnaModeA;         // 20
    std::int32_t lnaModeB;         // 24
};
static_assert(sizeof(RfPm_Req_V5) == 28, "RfPm_Req_V5 layout");
static_assert(offsetof(RfPm_Req_V5, frames) == 12, "layout");
static_assert(offsetof(RfPm_Req_V5, lnaModeB) == 24, "layout");

struct RfPmIf_Req_V5 {
    RfPm_Req_V5 pm;                // 0
    std::uint8_t ifFlag;           // 28
    std::uint8_t reserved29[3];    // 29
};
static_assert(sizeof(RfPmIf_Req_V5) == 32, "RfPmIf_Req_V5 layout");

// Its answer (60 bytes), main path first in each pair; powers and gains in 1/8 dB, the gain
// mode numbered as the LNA modes.
struct RfPm_Cnf_V5 {
    std::int32_t antennaPower[2];  // 0
    std::int32_t variance[2];      // 8
    std::int16_t usedGain[2];      // 16
    std::uint8_t reserved20[4];    // 20
    std::int32_t iDc[2];           // 24
    std::int32_t qDc[2];           // 32
    std::int32_t validSamples[2];  // 40
    std::int32_t gainMode[2];      // 48
    std::uint8_t reserved56[4];    // 56
};
static_assert(sizeof(RfPm_Cnf_V5) == 60, "RfPm_Cnf_V5 layout");
static_assert(offsetof(RfPm_Cnf_V5, usedGain) == 16, "layout");
static_assert(offsetof(RfPm_Cnf_V5, iDc) == 24, "layout");
static_assert(offsetof(RfPm_Cnf_V5, gainMode) == 48, "layout");

// The V5 RX gain calculator (16 bytes): band 1 GSM850 to 4 PCS1900, antenna 1 main, 2 diversity,
// 3 both, and the LNA mode (1 UTRA_HIGH to 6 BYPASS_LOW) of the first and the second path.
struct RfRxGainCalculate_Req_V5 {
    std::int32_t band;       // 0
    std::int32_t antenna;    // 4
    std::int32_t lnaModeA;   // 8
    std::int32_t lnaModeB;   // 12
};
static_assert(sizeof(RfRxGainCalculate_Req_V5) == 16, "RfRxGainCalculate_Req_V5 layout");
static_assert(offsetof(RfRxGainCalculate_Req_V5, lnaModeB) == 12, "layout");

// Its answer (12 bytes), in 1/8 dB; status 1 is a successful calculation.
struct RfRxGainCalculate_Cnf_V5 {
    std::int16_t recommendDlPower;  // 0
    std::uint16_t mainReqGain;      // 2
    std::uint16_t divReqGain;       // 4
    std::uint16_t reserved6;        // 6
    std::int32_t status;            // 8
};
static_assert(sizeof(RfRxGainCalculate_Cnf_V5) == 12, "RfRxGainCalculate_Cnf_V5 layout");
static_assert(offsetof(RfRxGainCalculate_Cnf_V5, status) == 8, "layout");
constexpr std::int32_t GSM_CALCULATE_SUCCESS = 1;

// 1 tells the target that channels 512 to 810 are PCS1900, 0 that they are DCS1800.
QUIL_API_EXPORT int QuilCore_GSM_SetBandSelection(QuilContext ctx, int timeoutMs, std::int32_t isPcs1900);
// 1 switches the AFC measurement's sine-wave detection on, 0 off.
QUIL_API_EXPORT int QuilCore_GSM_SetAfcSineWaveDetection(QuilContext ctx, int timeoutMs, std::uint32_t on);
QUIL_API_EXPORT int QuilCore_GSM_AfcTest(QuilContext ctx, int timeoutMs, const RfAfc_Req* req, RfAfc_Cnf* result);
QUIL_API_EXPORT int QuilCore_GSM_NormalTx(QuilContext ctx, int timeoutMs, const RfNormalTx_Req* req);
// The continuous transmissions; QuilCore_IsFunctionSupported names them by these names.
QUIL_API_EXPORT int QUIL_Rf_CONTINUE_TX_Ex2(QuilContext ctx, int timeoutMs, const RfContTx_Req* req);
QUIL_API_EXPORT int QUIL_Rf_CONTINUE_TX_Ex(QuilContext ctx, int timeoutMs, const RfContTxEx_Req* req);
// The halt before the stop takes the context only; its answer tells nothing.
// The power measurements: normal, IF and with the forced TLF (sawless) path.
QUIL_API_EXPORT int QuilCore_GSM_Pm(QuilContext ctx, int timeoutMs, const RfPm_Req* req, RfPm_Cnf* result);
QUIL_API_EXPORT int QuilCore_GSM_IfPm(QuilContext ctx, int timeoutMs, const RfPmIf_Req* req, RfPm_Cnf* result);
QUIL_API_EXPORT int QuilCore_GSM_SawlessPm(QuilContext ctx, int timeoutMs, const RfPm_Req* req, RfPm_Cnf* result);
// The V5 receptions and power measurements.
QUIL_API_EXPORT int QuilCore_GSM_ContRxV5(QuilContext ctx, int timeoutMs, const RfContRx_Req_V5* req);
QUIL_API_EXPORT int QuilCore_GSM_PmV5(QuilContext ctx, int timeoutMs, const RfPm_Req_V5* req, RfPm_Cnf_V5* result);
QUIL_API_EXPORT int QuilCore_GSM_IfPmV5(QuilContext ctx, int timeoutMs, const RfPmIf_Req_V5* req, RfPm_Cnf_V5* result);
// The V5 RX gain calculator: the gains the paths need in the request's LNA modes, and the downlink
// power it recommends.
QUIL_API_EXPORT int QuilCore_GSM_RxGainCalculateV5(QuilContext ctx, int timeoutMs, const RfRxGainCalculate_Req_V5* req,
                                                   RfRxGainCalculate_Cnf_V5* result);
// Receives continuously on the request's channel until the test stop.
QUIL_API_EXPORT int QuilCore_GSM_ContRx(QuilContext ctx, int timeoutMs, const RfContRx_Req* req);
// Multi-slot transmission: the newer command (ordinal 263) and the older one's record (1435); the
// band's TX power rollback of GMSK (1205) or EPSK (1207) schemes, kept per band by the target.
QUIL_API_EXPORT int QUIL_Rf_MultiSlot_TX_Ex_r(QuilContext ctx, int timeoutMs, const RfMultiSlotTx_Req* req);
QUIL_API_EXPORT int QUIL_Rf_MultiSlot_TX_r(QuilContext ctx, int timeoutMs, const RfMultiSlotTxOld_Req* req);
QUIL_API_EXPORT int QUIL_Rf_SetGmskTxPowerRollback_r(QuilContext ctx, int timeoutMs, const SGsmBandTxRollback* rollback);
QUIL_API_EXPORT int QUIL_Rf_SetEpskTxPowerRollback_r(QuilContext ctx, int timeoutMs, const SGsmBandTxRollback* rollback);
QUIL_API_EXPORT int QuilCore_GSM_TestHalt(QuilContext ctx);
QUIL_API_EXPORT int QuilCore_GSM_TestStop(QuilContext ctx, int timeoutMs);

}  // extern "C"
