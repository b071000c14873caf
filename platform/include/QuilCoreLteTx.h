#pragma once
// Device command library API of the LTE transmit tests of generations V0 to V5: PRACH, PUCCH,
// single tone, SRS and PUSCH. A started transmission runs until a stop. Conventions as in
// QuilCoreLteTest.h (ordinals there): frequencies in 100 kHz units, TX power in 1/256 dB.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilCoreLteTest.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

// PRACH, V0 (16 bytes).
struct ERfTestCmdPrachTx {
    std::uint8_t band;              // 0
    std::uint8_t reserved1;         // 1
    std::uint16_t ulFrequency;      // 2
    std::uint16_t cellId;           // 4
    std::int16_t afcdac;            // 6
    std::uint8_t configIndex;       // 8
    std::uint8_t reserved9;         // 9
    std::int16_t txPowerValue;      // 10
    std::uint8_t networkSelection;  // 12
    std::uint8_t disableCloseLoop;  // 13
    std::uint8_t enableAmpr;        // 14
    std::uint8_t reserved15;        // 15
};
static_assert(sizeof(ERfTestCmdPrachTx) == 16, "ERfTestCmdPrachTx layout");
static_assert(offsetof(ERfTestCmdPrachTx, txPowerValue) == 10, "layout");

// PRACH, V2 to V5 (20 bytes).
struct ERfTestCmdPrachTxV2 {
    ERfTestCmdPrachTx head;           // 0
    std::uint16_t txRoute;            // 16
    std::uint16_t tx_path_sel_bitmap;  // 18
};
static_assert(sizeof(ERfTestCmdPrachTxV2) == 20, "ERfTestCmdPrachTxV2 layout");

// PUCCH, V0 (18 bytes).
struct ERfTestCmdPucchTx {
    std::uint8_t band;              // 0
    std::uint8_t duplexMode;        // 1
    std::uint8_t tddConfig;         // 2
    std::uint8_t tddSfConfig;       // 3
    std::uint16_t ulFrequency;      // 4
    std::uint16_t cellId;           // 6
    std::int16_t afcdac;            // 8
    std::uint8_t bandwidth;         // 10
    std::uint8_t format;            // 11
    std::int16_t txPowerValue;      // 12
    std::uint8_t networkSelection;  // 14
    std::uint8_t disableCloseLoop;  // 15
    std::uint8_t enableAmpr;        // 16
    std::uint8_t reserved17;        // 17
};
static_assert(sizeof(ERfTestCmdPucchTx) == 18, "ERfTestCmdPucchTx layout");
static_assert(offsetof(ERfTestCmdPucchTx, txPowerValue) == 12, "layout");

// PUCCH, V2 to V5 (22 bytes).
struct ERfTestCmdPucchTxV2 {
    ERfTestCmdPucchTx head;            // 0
    std::uint16_t txRoute;             // 18
    std::uint16_t tx_path_sel_bitmap;  // 20
};
static_assert(sizeof(ERfTestCmdPucchTxV2) == 22, "ERfTestCmdPucchTxV2 layout");

// Single tone, V0 (16 bytes).
struct ERfTestCmdTpcSingleToneTx {
    std::uint8_t duplexMode;         // 0
    std::uint8_t band;               // 1
    std::uint16_t ulFrequency;       // 2
    std::uint8_t bandwidth;          // 4
    std::uint8_t reserved5;          // 5
    std::int16_t ulFrequencyOffset;  // 6: 15 kHz steps
    std::int16_t afcdac;             // 8
    std::uint8_t afcDataType;        // 10
    std::uint8_t reserved11;         // 11
    std::int16_t txPowerValue;       // 12
    std::uint8_t reserved14;         // 14
    std::uint8_t pga_mode;           // 15
};
static_assert(sizeof(ERfTestCmdTpcSingleToneTx) == 16, "ERfTestCmdTpcSingleToneTx layout");
static_assert(offsetof(ERfTestCmdTpcSingleToneTx, txPowerValue) == 12, "layout");

// Single tone, V2 to V5 (40 bytes).
struct ERfTestCmdTpcSingleToneTxV2 {
    std::uint16_t band;                // 0
    std::uint16_t txRoute;             // 2
    std::uint16_t tx_path_sel_bitmap;  // 4
    std::uint8_t cc_num;               // 6
    std::uint8_t reserved7;            // 7
    std::uint16_t ulFrequency[2];      // 8
    std::uint32_t toneOffset;          // 12: subcarriers as a 16-bit pattern
    std::int16_t afcdac;               // 16
    std::uint8_t reserved18[2];        // 18
    std::int32_t tx_bw[2];             // 20
    std::int32_t pga_mode;             // 28
    std::int16_t txPowerValue;         // 32
    std::uint8_t reserved34[2];        // 34
    std::uint32_t afcDataType;         // 36
};
static_assert(sizeof(ERfTestCmdTpcSingleToneTxV2) == 40, "ERfTestCmdTpcSingleToneTxV2 layout");
static_assert(offsetof(ERfTestCmdTpcSingleToneTxV2, txPowerValue) == 32, "layout");

// SRS, V0 (16 bytes).
struct ERfTestCmdSrsTx {
    std::uint8_t band;               // 0
    std::uint8_t duplexMode;         // 1
    std::uint16_t ulFrequency;       // 2
    std::uint16_t cellId;            // 4
    std::int16_t afcdac;             // 6
    std::uint8_t csBandwidthConfig;  // 8
    std::uint8_t reserved9;          // 9
    std::int16_t txPowerValue;       // 10
    std::uint8_t networkSelection;   // 12
    std::uint8_t disableCloseLoop;   // 13
    std::uint8_t enableAmpr;         // 14
    std::uint8_t reserved15;         // 15
};
static_assert(sizeof(ERfTestCmdSrsTx) == 16, "ERfTestCmdSrsTx layout");

// An SRS carrier of V5 (16 bytes); V2 adds the route path type (18 bytes).
struct ERfTestSrsCarrierV5 {
    std::uint8_t band;               // 0
    std::uint8_t duplexMode;         // 1
    std::uint16_t ulFrequency;       // 2
    std::uint16_t cellId;            // 4
    std::uint8_t csBandwidthConfig;  // 6
    std::uint8_t reserved7;          // 7
    std::int16_t txPowerValue;       // 8
    std::uint8_t networkSelection;   // 10
    std::uint8_t disableCloseLoop;   // 11
    std::uint8_t enableAmpr;         // 12
    std::uint8_t reserved13;         // 13
    std::uint16_t txRoute;           // 14
};
static_assert(sizeof(ERfTestSrsCarrierV5) == 16, "ERfTestSrsCarrierV5 layout");

struct ERfTestSrsCarrierV2 {
    ERfTestSrsCarrierV5 carrier;       // 0
    std::uint16_t tx_path_sel_bitmap;  // 16
};
static_assert(sizeof(ERfTestSrsCarrierV2) == 18, "ERfTestSrsCarrierV2 layout");

// SRS, V2 and V3 (40 bytes).
struct ERfTestCmdSrsTxV2 {
    std::uint8_t txCcNum;            // 0
    std::uint8_t reserved1;          // 1
    std::int16_t afcdac;             // 2
    ERfTestSrsCarrierV2 carrier[2];  // 4
};
static_assert(sizeof(ERfTestCmdSrsTxV2) == 40, "ERfTestCmdSrsTxV2 layout");

// SRS, V5 (52 bytes).
struct ERfTestCmd_StartSrsTxCaV5_ReqParam {
    std::uint8_t txCcNum;            // 0
    std::uint8_t reserved1;          // 1
    std::int16_t afcdac;             // 2
    ERfTestSrsCarrierV5 carrier[3];  // 4
};
static_assert(sizeof(ERfTestCmd_StartSrsTxCaV5_ReqParam) == 52, "ERfTestCmd_StartSrsTxCaV5_ReqParam layout");

// PUSCH, V0 and V1 (30 bytes). Power mode 0 takes the TX power; another mode the forced PA
// settings.
struct ERfTestCmdPuschTx {
    std::uint8_t band;                 // 0
    std::uint8_t duplexMode;           // 1
    std::uint8_t tddConfig;            // 2
    std::uint8_t tddSfConfig;          // 3
    std::uint16_t ulFrequency;         // 4
    std::uint16_t cellId;              // 6
    std::int16_t afcdac;               // 8
    std::uint8_t bandwidth;            // 10
    std::uint8_t vrbStart;             // 11
    std::uint8_t vrbLength;            // 12
    std::uint8_t mcsMode;              // 13
    std::int16_t txPowerValue;         // 14
    std::uint8_t networkSelection;     // 16
    std::uint8_t txPowerMode;          // 17
    std::uint8_t disableCloseLoop;     // 18
    std::uint8_t enableAmpr;           // 19
    std::int16_t bbBackoff;            // 20
    std::uint8_t rfGain;               // 22
    std::uint8_t paMode;               // 23
    std::uint8_t paVcc;                // 24
    std::uint8_t vm0;                  // 25
    std::uint8_t vm1;                  // 26
    std::uint8_t enableCarrierSearch;  // 27
    std::uint16_t dlFrequency;         // 28
};
static_assert(sizeof(ERfTestCmdPuschTx) == 30, "ERfTestCmdPuschTx layout");
static_assert(offsetof(ERfTestCmdPuschTx, bbBackoff) == 20, "layout");

// A PUSCH carrier of V2 (38 bytes).
struct ERfTestPuschCarrierV2 {
    std::uint8_t band;                 // 0
    std::uint8_t duplexMode;           // 1
    std::uint8_t tddConfig;            // 2
    std::uint8_t tddSfConfig;          // 3
    std::uint16_t ulFrequency;         // 4
    std::uint16_t cellId;              // 6
    std::uint8_t bandwidth;            // 8
    std::uint8_t vrbStart;             // 9
    std::uint8_t vrbLength;            // 10
    std::uint8_t mcsMode;              // 11
    std::uint8_t txPowerMode;          // 12
    std::uint8_t reserved13;           // 13
    std::int16_t txPowerValue;         // 14
    std::uint8_t networkSelection;     // 16
    std::uint8_t disableCloseLoop;     // 17
    std::uint8_t enableAmpr;           // 18
    std::uint8_t reserved19;           // 19
    std::int16_t bbBackoff;            // 20
    std::uint8_t rfGain;               // 22
    std::uint8_t paMode;               // 23
    std::uint8_t paVcc;                // 24
    std::uint8_t vm0;                  // 25
    std::uint8_t vm1;                  // 26
    std::uint8_t reserved27;           // 27
    std::uint16_t txRoute;             // 28
    std::uint8_t enableMultiCluster;   // 30
    std::uint8_t mcVrbStart;           // 31
    std::uint8_t mcVrbLength;          // 32
    std::uint8_t enableCarrierSearch;  // 33
    std::uint16_t dlFrequency;         // 34
    std::uint16_t tx_path_sel_bitmap;  // 36
};
static_assert(sizeof(ERfTestPuschCarrierV2) == 38, "ERfTestPuschCarrierV2 layout");
static_assert(offsetof(ERfTestPuschCarrierV2, txRoute) == 28, "layout");

// PUSCH, V2 and V3 (80 bytes).
struct ERfTestCmdPuschTxV2 {
    std::uint8_t txCcNum;              // 0
    std::uint8_t reserved1;            // 1
    std::int16_t afcdac;               // 2
    ERfTestPuschCarrierV2 carrier[2];  // 4
};
static_assert(sizeof(ERfTestCmdPuschTxV2) == 80, "ERfTestCmdPuschTxV2 layout");

// A PUSCH carrier of V5 and V7 (26 bytes).
struct ERfTestPuschCarrierV5 {
    std::uint8_t band;                 // 0
    std::uint8_t duplexMode;           // 1
    std::uint8_t tddConfig;            // 2
    std::uint8_t tddSfConfig;          // 3
    std::uint16_t ulFrequency;         // 4
    std::uint16_t cellId;              // 6
    std::uint8_t bandwidth;            // 8
    std::uint8_t vrbStart;             // 9
    std::uint8_t vrbLength;            // 10
    std::uint8_t mcsMode;              // 11
    std::int16_t txPowerValue;         // 12
    std::uint8_t networkSelection;     // 14
    std::uint8_t disableCloseLoop;     // 15
    std::uint8_t enableAmpr;           // 16
    std::uint8_t reserved17;           // 17
    std::uint16_t txRoute;             // 18
    std::uint8_t enableMultiCluster;   // 20
    std::uint8_t mcVrbStart;           // 21
    std::uint8_t mcVrbLength;          // 22
    std::uint8_t enableCarrierSearch;  // 23
    std::uint16_t dlFrequency;         // 24
};
static_assert(sizeof(ERfTestPuschCarrierV5) == 26, "ERfTestPuschCarrierV5 layout");

// PUSCH, V5 and V7 (84 bytes).
struct ERfTestCmd_StartPuschTxCaV5_ReqParam {
    std::uint8_t txCcNum;              // 0
    std::uint8_t reserved1;            // 1
    std::int16_t afcdac;               // 2
    std::uint8_t forcedMode;           // 4
    std::uint8_t reserved5;            // 5
    ERfTestPuschCarrierV5 carrier[3];  // 6
};
static_assert(sizeof(ERfTestCmd_StartPuschTxCaV5_ReqParam) == 84, "ERfTestCmd_StartPuschTxCaV5_ReqParam layout");
static_assert(offsetof(ERfTestCmd_StartPuschTxCaV5_ReqParam, carrier) == 6, "layout");

// The V1 TX set-up's multi-RAT requests: DPD switch (4 bytes), CIM3 enable (4 bytes) and the
// envelope-tracking settings (12 bytes); each starts with the constant 48.
struct ERfTestCmdDpdEnable {
    std::uint16_t type;       // 0: 48
    std::uint16_t enableDpd;  // 2
};
static_assert(sizeof(ERfTestCmdDpdEnable) == 4, "ERfTestCmdDpdEnable layout");

struct ERfTestCmdCim3Enable {
    std::uint16_t type;    // 0: 48
    std::uint16_t enable;  // 2
};
static_assert(sizeof(ERfTestCmdCim3Enable) == 4, "ERfTestCmdCim3Enable layout");

struct ERfTestCmdEtSetting {
    std::uint16_t type;    // 0: 48
    std::uint16_t etMode;  // 2: 0 normal TX, 1 off, 2 forced
    std::uint16_t laGain;  // 4: list position
    std::uint16_t laDac;   // 6: mV
    std::uint16_t lfpDac;  // 8: mV
    std::uint16_t hfpDac;  // 10: mV
};
static_assert(sizeof(ERfTestCmdEtSetting) == 12, "ERfTestCmdEtSetting layout");

#pragma pack(pop)

// 13010: the DPD switch of the next LTE transmission.
QUIL_API_EXPORT int QuilCore_MMRF_SetDpdEnable(QuilContext ctx, int timeoutMs, const ERfTestCmdDpdEnable* req);
// 13018
QUIL_API_EXPORT int QuilCore_MMRF_SetCim3Enable(QuilContext ctx, int timeoutMs, const ERfTestCmdCim3Enable* req);
// 13052
QUIL_API_EXPORT int QuilCore_MMRF_SetEtSetting(QuilContext ctx, int timeoutMs, const ERfTestCmdEtSetting* req);

// 11001
QUIL_API_EXPORT int QuilCore_LTE_StartPuschTx(QuilContext ctx, const ERfTestCmdPuschTx* req, int timeoutMs);
// 11003
QUIL_API_EXPORT int QuilCore_LTE_StartPucchTx(QuilContext ctx, const ERfTestCmdPucchTx* req, int timeoutMs);
// 11005
QUIL_API_EXPORT int QuilCore_LTE_StartPrachTx(QuilContext ctx, const ERfTestCmdPrachTx* req, int timeoutMs);
// 11007
QUIL_API_EXPORT int QuilCore_LTE_StartSrsTx(QuilContext ctx, const ERfTestCmdSrsTx* req, int timeoutMs);
// 11029
QUIL_API_EXPORT int QuilCore_LTE_StartSingleToneTx(QuilContext ctx, const ERfTestCmdTpcSingleToneTx* req,
                                                   int timeoutMs);
// 11132
QUIL_API_EXPORT int QuilCore_LTE_StartSingleToneTxV2(QuilContext ctx, int timeoutMs,
                                                     const ERfTestCmdTpcSingleToneTxV2* req);
// 11143: *status is the target's start status (0 started).
QUIL_API_EXPORT int QuilCore_LTE_StartPuschTxV2(QuilContext ctx, int timeoutMs, const ERfTestCmdPuschTxV2* req,
                                                std::int32_t* status);
// 11145
QUIL_API_EXPORT int QuilCore_LTE_StartPucchTxV2(QuilContext ctx, int timeoutMs, const ERfTestCmdPucchTxV2* req);
// 11147
QUIL_API_EXPORT int QuilCore_LTE_StartSrsTxV2(QuilContext ctx, int timeoutMs, const ERfTestCmdSrsTxV2* req);
// 11149
QUIL_API_EXPORT int QuilCore_LTE_StartPrachTxV2(QuilContext ctx, int timeoutMs, const ERfTestCmdPrachTxV2* req);
// 11191: V5 and V7; *status as for 11143.
QUIL_API_EXPORT int QuilCore_LTE_StartPuschTxV5(QuilContext ctx, int timeoutMs,
                                                const ERfTestCmd_StartPuschTxCaV5_ReqParam* req, std::int32_t* status);
// 11193
QUIL_API_EXPORT int QuilCore_LTE_StartSrsTxV5(QuilContext ctx, int timeoutMs,
                                              const ERfTestCmd_StartSrsTxCaV5_ReqParam* req);

}  // extern "C"
