#pragma once
// Device command library API of the NR tests and NR route model queries: the NR band table
// (band numbers with their 4x4 flags), the NR route detail table (the layout of the LTE paired TX
// route record, QuilCoreLteV7.h) and the NR test stop. The multi-RAT V7 commands (continuous RX,
// single tone, RSSI, the V7 stop and power detector) take the RAT 1 for NR (QuilCoreLteTest.h,
// QuilCoreLteV7.h). Conventions as in QuilCoreLteTest.h; frequencies in kHz.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilNrOrdinal : int {
    QUIL_ORDINAL_NR_PUSCH_TX = 15001,
    QUIL_ORDINAL_NR_RSRP = 15002,
    QUIL_ORDINAL_NR_TEST_STOP = 15003,
    QUIL_ORDINAL_NR_ROUTE_DETAIL_TABLE = 15005,
    QUIL_ORDINAL_NR_BAND_TABLE = 15006,
    QUIL_ORDINAL_NR_DL_FREQUENCY = 15007,
    QUIL_ORDINAL_NR_RSRP_RESET_COUNTER = 15008,
    QUIL_ORDINAL_NR_RSRP_REPORT = 15009,
};

enum : int { QUIL_NR_MIX_RX_REPORTS = 10, QUIL_NR_RX_PATHS = 4 };

// The NR confirm status of the start commands and the DL-frequency query: 0 success, 1 the
// frequency maps to no NR-ARFCN, 2 no cell SSB, 3 no PBCH, 4 no SCell SSB.
enum : std::uint32_t { QUIL_NR_CNF_SUCCESS = 0, QUIL_NR_CNF_FREQ_MISMATCH = 1 };

// One uplink carrier of the PUSCH request (44 bytes, natural alignment).
struct QUIL_NrPuschTxCarrier {
    std::uint16_t band;              // 0
    std::uint8_t tddSlotFormat;      // 2
    std::uint32_t ulFrequency;       // 4: kHz
    std::uint8_t sulShift;           // 8: 7.5 kHz SUL shift
    std::uint16_t cellId;            // 10
    std::int32_t ulBandwidthKhz;     // 12
    std::uint16_t vrbStart;          // 16
    std::uint16_t vrbLength;         // 18
    std::uint32_t scs;               // 20: 0 15 kHz, 1 30 kHz, 2 60 kHz
    std::uint32_t mcs;               // 24
    std::int16_t txPower;            // 28: 1/256 dB
    std::uint32_t networkSelection;  // 32
    std::uint8_t closeLoopDisabled;  // 36
    std::uint8_t mprBypass;          // 37
    std::uint16_t txRoute;           // 38: forced mode only
    std::uint8_t syncType;           // 40: 0 no sync, 1 cell search, 2 forced FOE
    std::uint8_t ulMimo;             // 41: normal mode only
};
static_assert(sizeof(QUIL_NrPuschTxCarrier) == 44, "QUIL_NrPuschTxCarrier layout");
static_assert(offsetof(QUIL_NrPuschTxCarrier, ulFrequency) == 4, "layout");
static_assert(offsetof(QUIL_NrPuschTxCarrier, scs) == 20, "layout");
static_assert(offsetof(QUIL_NrPuschTxCarrier, networkSelection) == 32, "layout");
static_assert(offsetof(QUIL_NrPuschTxCarrier, syncType) == 40, "layout");

// The PUSCH request (96 bytes): mode 1 forced (one carrier from offset 4), 0 normal (the carrier
// count at 4, then two carriers).
struct QUIL_NrPuschTxReq {
    std::uint8_t mode;  // 0
    union {
        QUIL_NrPuschTxCarrier forced;
        struct {
            std::uint8_t count;
            QUIL_NrPuschTxCarrier carrier[2];
        } normal;
    } body;  // 4
};
static_assert(sizeof(QUIL_NrPuschTxReq) == 96, "QUIL_NrPuschTxReq layout");
static_assert(offsetof(QUIL_NrPuschTxReq, body) == 4, "layout");

// The DL-frequency query of a PUSCH set-up (12 bytes) and its confirm (8 bytes).
struct QUIL_NrDlFreqReq {
    std::uint16_t band;         // 0
    std::uint32_t ulFrequency;  // 4: kHz
    std::uint8_t forced;        // 8
    std::uint16_t txRoute;      // 10: forced mode only
};
static_assert(sizeof(QUIL_NrDlFreqReq) == 12, "QUIL_NrDlFreqReq layout");
struct QUIL_NrDlFreqCnf {
    std::uint32_t status;       // 0
    std::uint32_t dlFrequency;  // 4: kHz
};
static_assert(sizeof(QUIL_NrDlFreqCnf) == 8, "QUIL_NrDlFreqCnf layout");

// One measured carrier of the RSRP request (36 bytes, natural alignment).
struct QUIL_NrRsrpCarrier {
    std::uint8_t measureCount;   // 0
    std::uint32_t dlFrequency;   // 4: kHz
    std::uint32_t scs;           // 8: 0 in sync-free mode
    std::uint16_t band;          // 12
    std::uint8_t tddSlotFormat;  // 14
    std::int32_t dlBandwidthKhz; // 16
    std::uint8_t pseudoTxRx;     // 20: 1 "Pseudo TX/RX"
    std::int16_t txPower;        // 22: 1/256 dB
    std::uint16_t vrbStart;      // 24
    std::uint16_t vrbLength;     // 26
    std::uint32_t mcs;           // 28
    std::uint8_t mimo4x4;        // 32
};
static_assert(sizeof(QUIL_NrRsrpCarrier) == 36, "QUIL_NrRsrpCarrier layout");
static_assert(offsetof(QUIL_NrRsrpCarrier, dlBandwidthKhz) == 16, "layout");
static_assert(offsetof(QUIL_NrRsrpCarrier, mimo4x4) == 32, "layout");

// The forced-mode carrier: the carrier's fields up to the MCS, then the routes (40 bytes).
struct QUIL_NrRsrpForced {
    std::uint8_t measureCount;   // 0
    std::uint32_t dlFrequency;   // 4
    std::uint32_t scs;           // 8
    std::uint16_t band;          // 12
    std::uint8_t tddSlotFormat;  // 14
    std::int32_t dlBandwidthKhz; // 16
    std::uint8_t pseudoTxRx;     // 20
    std::int16_t txPower;        // 22
    std::uint16_t vrbStart;      // 24
    std::uint16_t vrbLength;     // 26
    std::uint32_t mcs;           // 28
    std::uint16_t rxRoute;       // 32
    std::uint16_t txRoute;       // 34: pseudo TX/RX only
    std::uint8_t lpmHpm;         // 36: 1 LPM, 2 HPM, 3 AUTO
};
static_assert(sizeof(QUIL_NrRsrpForced) == 40, "QUIL_NrRsrpForced layout");
static_assert(offsetof(QUIL_NrRsrpForced, rxRoute) == 32, "layout");

// The RSRP request (80 bytes): mode 0 normal, 1 forced, 2 normal sync-free, 3 forced sync-free.
struct QUIL_NrRsrpReq {
    std::uint8_t mode;  // 0
    union {
        QUIL_NrRsrpForced forced;
        struct {
            std::uint8_t count;
            QUIL_NrRsrpCarrier carrier[2];
        } normal;
    } body;  // 4
};
static_assert(sizeof(QUIL_NrRsrpReq) == 80, "QUIL_NrRsrpReq layout");

#pragma pack(push, 1)
// The mixed-RX (RSRP) report (172 bytes): up to 10 reports per path, 1/128 dBm.
struct QUIL_NrMixRxReport {
    std::uint8_t count;                                                 // 0
    std::uint8_t reserved1;                                             // 1
    std::int16_t rssi[QUIL_NR_RX_PATHS][QUIL_NR_MIX_RX_REPORTS];        // 2
    std::int16_t rsrp[QUIL_NR_RX_PATHS][QUIL_NR_MIX_RX_REPORTS];        // 82
    std::uint8_t reserved162[2];                                        // 162
    std::uint32_t goodBlocks;                                           // 164
    std::uint32_t badBlocks;                                            // 168
};
#pragma pack(pop)
static_assert(sizeof(QUIL_NrMixRxReport) == 172, "QUIL_NrMixRxReport layout");
static_assert(offsetof(QUIL_NrMixRxReport, rsrp) == 82, "layout");
static_assert(offsetof(QUIL_NrMixRxReport, goodBlocks) == 164, "layout");

enum : int { QUIL_NR_RSSI_FREQS = 5 };

// The answer of the V7 RSSI measurement (13197, QuilCore_MMRF_StartRssiV7) to an NR request
// (76 bytes, little-endian): five measured slots, as many as the request's frequencies, where
// the LTE answer (MMRfTestResultRssiV7) has four; the two records are the same size.
struct QUIL_NrRssiResult {
    std::uint8_t reserved0[8];
    std::uint32_t dlFrequency[QUIL_NR_RSSI_FREQS];  // 8: kHz
    union {
        struct {
            std::int16_t rssi[QUIL_NR_RSSI_FREQS][2];  // 28: main, div; 1/32 dBm
            std::uint8_t rxmGainMode;                 // 48: eLNA gain modes
            std::uint8_t rxdGainMode;                 // 49
            std::uint8_t rxmSubMode;                  // 50: search gains
            std::uint8_t rxdSubMode;                  // 51
            std::uint8_t reserved52[24];
        } one;
        struct {
            std::int16_t rssi[QUIL_NR_RSSI_FREQS][4];  // 28: P0 main, P0 div, P1 main, P1 div
            std::uint8_t rxmGainMode;                 // 68
            std::uint8_t rxdGainMode;                 // 69
            std::uint8_t path0RxmSubMode;             // 70
            std::uint8_t path0RxdSubMode;             // 71
            std::uint8_t path1RxmSubMode;             // 72
            std::uint8_t path1RxdSubMode;             // 73
            std::uint8_t reserved74[2];
        } both;
    };
};
static_assert(sizeof(QUIL_NrRssiResult) == 76, "QUIL_NrRssiResult layout");
static_assert(offsetof(QUIL_NrRssiResult, one.rxmGainMode) == 48, "layout");
static_assert(offsetof(QUIL_NrRssiResult, both.rxmGainMode) == 68, "layout");

enum : int {
    QUIL_NR_BANDS = 25,
    QUIL_NR_ROUTE_DETAIL_BYTES = 20402,
};

#pragma pack(push, 1)

// The NR band table (102 bytes).
struct QUIL_NrBandTable {
    std::uint8_t count;                 // 0: at most QUIL_NR_BANDS
    std::uint8_t reserved1;             // 1
    std::uint16_t band[QUIL_NR_BANDS];  // 2
    std::uint8_t tx4x4[QUIL_NR_BANDS];  // 52: 1 = 4x4
    std::uint8_t rx4x4[QUIL_NR_BANDS];  // 77
};
static_assert(sizeof(QUIL_NrBandTable) == 102, "QUIL_NrBandTable layout");
static_assert(offsetof(QUIL_NrBandTable, tx4x4) == 52, "layout");
static_assert(offsetof(QUIL_NrBandTable, rx4x4) == 77, "layout");

#pragma pack(pop)

// 15006: the NR bands of the target.
QUIL_API_EXPORT int QuilCore_NR_GetBandTable(QuilContext ctx, int timeoutMs, QUIL_NrBandTable* table);
// 15005: record holds QUIL_NR_ROUTE_DETAIL_BYTES: the entry count (uint16), then the entries of
// SLtePairedTxRouteV7 (every type-1 RX route with the TX routes that can run with it).
QUIL_API_EXPORT int QuilCore_NR_GetRouteDetailTable(QuilContext ctx, int timeoutMs, std::uint8_t* record);
// 15001: starts the PUSCH transmission; *status is the NR confirm status.
QUIL_API_EXPORT int QuilCore_NR_StartPuschTx(QuilContext ctx, int timeoutMs, const QUIL_NrPuschTxReq* req,
                                             std::uint32_t* status);
// 15002: starts the RSRP measurement; *status is the NR confirm status.
QUIL_API_EXPORT int QuilCore_NR_StartRsrp(QuilContext ctx, int timeoutMs, const QUIL_NrRsrpReq* req,
                                          std::uint32_t* status);
// 15009: the reports gathered since the last read; 15008: resets the block counters.
QUIL_API_EXPORT int QuilCore_NR_GetRsrpReport(QuilContext ctx, int timeoutMs, QUIL_NrMixRxReport* report);
QUIL_API_EXPORT int QuilCore_NR_ResetRsrpCounter(QuilContext ctx, int timeoutMs);
// 15007: the DL frequency that belongs to a PUSCH set-up.
QUIL_API_EXPORT int QuilCore_NR_GetDlFrequency(QuilContext ctx, int timeoutMs, const QUIL_NrDlFreqReq* req,
                                               QUIL_NrDlFreqCnf* cnf);
// 15003: stops the running NR test.
QUIL_API_EXPORT int QuilCore_NR_TestStop(QuilContext ctx, int timeoutMs);

}  // extern "C"
