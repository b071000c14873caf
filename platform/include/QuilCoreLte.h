#pragma once
// Device command library API of the LTE calibration data kept per band or per record: the AFC
// record, the temperature ADC record, the RX path loss of one band, the TPC records of one band
// (normal, HRM and filter-mode kinds) and the first CA generation's RX path loss of one route.
// The route-batched commands of the later generations are in QuilCoreLteRoutes.h.
//
// Every command takes the connection context first; the position of the time-out differs from
// command to command and is given in each declaration. 0 is success, other results are those of
// QuilCore.h. The library binds these functions by ordinal; the ordinals are kept below and the
// simulated target names them in its journal.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilLteOrdinal : int {
    QUIL_ORDINAL_LTE_GET_TPC = 11011,
    QUIL_ORDINAL_LTE_SET_TPC = 11013,
    QUIL_ORDINAL_LTE_GET_AFC = 11025,
    QUIL_ORDINAL_LTE_SET_AFC = 11027,
    QUIL_ORDINAL_LTE_SET_RX_PATH_LOSS = 11037,
    QUIL_ORDINAL_LTE_GET_RX_PATH_LOSS = 11039,
    QUIL_ORDINAL_LTE_GET_TADC = 11045,
    QUIL_ORDINAL_LTE_SET_TADC = 11047,
    QUIL_ORDINAL_LTE_SET_CA_RX_PATH_LOSS = 11092,
    QUIL_ORDINAL_LTE_GET_CA_RX_PATH_LOSS = 11094,
    QUIL_ORDINAL_LTE_GET_TPC_FILTER_MODE = 11108,
    QUIL_ORDINAL_LTE_SET_TPC_FILTER_MODE = 11110,
    QUIL_ORDINAL_LTE_GET_TPC_HRM = 11112,
    QUIL_ORDINAL_LTE_SET_TPC_HRM = 11114,
};

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// AFC (8 bytes)

struct SLteAfcRecord {
    std::uint8_t capId;        // 0: crystal capacitor setting
    std::uint8_t reserved1;    // 1
    std::uint16_t initAfcDac;  // 2: initial AFC DAC value
    std::int32_t slopeInvQ12;  // 4: round(4096 / slope)
};
static_assert(sizeof(SLteAfcRecord) == 8, "SLteAfcRecord layout");
static_assert(offsetof(SLteAfcRecord, capId) == 0, "layout");
static_assert(offsetof(SLteAfcRecord, initAfcDac) == 2, "layout");
static_assert(offsetof(SLteAfcRecord, slopeInvQ12) == 4, "layout");

// ---------------------------------------------------------------------------------------------
// Temperature ADC (24 bytes: eight readings, then bytes the tool leaves alone)

enum : int { QUIL_LTE_TADC_POINTS = 8 };

struct SLteTadcRecord {
    std::uint16_t adc[QUIL_LTE_TADC_POINTS];  // 0
    std::uint8_t reserved16[8];               // 16
};
static_assert(sizeof(SLteTadcRecord) == 24, "SLteTadcRecord layout");
static_assert(offsetof(SLteTadcRecord, reserved16) == 16, "layout");

// ---------------------------------------------------------------------------------------------
// RX path loss of one band, targets without carrier aggregation (2940 bytes). Losses in Q5
// (dB x 32).

enum : int {
    QUIL_LTE_RX_FREQ_POINTS = 15,
    QUIL_LTE_RX_TEMPERATURES = 8,
    QUIL_LTE_RX_LNA_MODES = 6,
    QUIL_LTE_RX_PATH_LOSS_BANDS = 44,
};

struct SLteRxPathLossBandRecord {
    std::uint16_t mainDlFrequency[QUIL_LTE_RX_FREQ_POINTS];  // 0
    std::uint16_t divDlFrequency[QUIL_LTE_RX_FREQ_POINTS];   // 30
    std::int16_t mainLoss[QUIL_LTE_RX_TEMPERATURES][QUIL_LTE_RX_FREQ_POINTS][QUIL_LTE_RX_LNA_MODES];  // 60
    std::int16_t divLoss[QUIL_LTE_RX_TEMPERATURES][QUIL_LTE_RX_FREQ_POINTS][QUIL_LTE_RX_LNA_MODES];   // 1500
};
static_assert(sizeof(SLteRxPathLossBandRecord) == 2940, "SLteRxPathLossBandRecord layout");
static_assert(offsetof(SLteRxPathLossBandRecord, divDlFrequency) == 30, "layout");
static_assert(offsetof(SLteRxPathLossBandRecord, mainLoss) == 60, "layout");
static_assert(offsetof(SLteRxPathLossBandRecord, divLoss) == 1500, "layout");

// ---------------------------------------------------------------------------------------------
// RX path loss of one CA route, first CA generation (4368 bytes). Route type 1 keeps seven LNA
// columns per point (modes 0 to 5 and the LNA mode B offset); route type 2 a PCC and an SCC loss
// per pair of LNA modes. Losses and offsets in Q5.

enum : int {
    QUIL_LTE_CA_RX_TYPE1_COLUMNS = 7,
    QUIL_LTE_CA_RX_TYPE2_MODES = 6,
    QUIL_LTE_CA_RX_CARRIERS = 2,  // 0 PCC, 1 SCC
    QUIL_LTE_CA_RX_TEMPERATURES = 8,
};

struct SLteCaPathLossType1 {
    std::int16_t mainLoss[QUIL_LTE_RX_FREQ_POINTS][QUIL_LTE_CA_RX_TYPE1_COLUMNS];  // 32
    std::int16_t divLoss[QUIL_LTE_RX_FREQ_POINTS][QUIL_LTE_CA_RX_TYPE1_COLUMNS];   // 242
    std::int16_t temperatureOffset[QUIL_LTE_CA_RX_TEMPERATURES];                   // 452
    std::uint8_t unused[3900];                                                      // 468
};

struct SLteCaPathLossType2 {
    std::int16_t mainLoss[QUIL_LTE_RX_FREQ_POINTS][QUIL_LTE_CA_RX_CARRIERS][QUIL_LTE_CA_RX_TYPE2_MODES]
                         [QUIL_LTE_CA_RX_TYPE2_MODES];  // 32
    std::int16_t divLoss[QUIL_LTE_RX_FREQ_POINTS][QUIL_LTE_CA_RX_CARRIERS][QUIL_LTE_CA_RX_TYPE2_MODES]
                        [QUIL_LTE_CA_RX_TYPE2_MODES];    // 2192
    std::int16_t temperatureOffset[QUIL_LTE_CA_RX_TEMPERATURES];  // 4352
};

struct SLteCaPathLossRecord {
    std::uint8_t band;                                    // 0
    std::uint8_t routeIndex;                              // 1
    std::uint16_t dlFrequency[QUIL_LTE_RX_FREQ_POINTS];  // 2
    union {
        SLteCaPathLossType1 type1;
        SLteCaPathLossType2 type2;
    };  // 32
};
static_assert(sizeof(SLteCaPathLossType1) == 4336, "SLteCaPathLossType1 layout");
static_assert(sizeof(SLteCaPathLossType2) == 4336, "SLteCaPathLossType2 layout");
static_assert(sizeof(SLteCaPathLossRecord) == 4368, "SLteCaPathLossRecord layout");
static_assert(offsetof(SLteCaPathLossRecord, dlFrequency) == 2, "layout");
static_assert(offsetof(SLteCaPathLossRecord, type1) + offsetof(SLteCaPathLossType1, mainLoss) == 32, "layout");
static_assert(offsetof(SLteCaPathLossRecord, type1) + offsetof(SLteCaPathLossType1, divLoss) == 242, "layout");
static_assert(offsetof(SLteCaPathLossRecord, type1) + offsetof(SLteCaPathLossType1, temperatureOffset) == 452,
              "layout");
static_assert(offsetof(SLteCaPathLossRecord, type1) + offsetof(SLteCaPathLossType1, unused) == 468, "layout");
static_assert(offsetof(SLteCaPathLossRecord, type2) + offsetof(SLteCaPathLossType2, divLoss) == 2192, "layout");
static_assert(offsetof(SLteCaPathLossRecord, type2) + offsetof(SLteCaPathLossType2, temperatureOffset) == 4352,
              "layout");

// ---------------------------------------------------------------------------------------------
// TPC of one band and kind (2154 bytes). Q5 values are dB x 32; PRF is dBm x 10.

enum : int {
    QUIL_LTE_TPC_PA_LEVELS = 8,
    QUIL_LTE_TPC_TEMPERATURES = 8,
    QUIL_LTE_TPC_FREQ_POINTS = 21,
};

struct SLteTpcBandRecord {
    std::uint8_t paControlLevel;                                // 0
    std::uint8_t normalTempIndex;                               // 1: 0-based
    std::int16_t hysteresisStart0;                              // 2
    std::int16_t hysteresisEnd0;                                // 4
    std::int16_t hysteresisStart1;                              // 6
    std::int16_t hysteresisEnd1;                                // 8
    std::uint8_t paMode[QUIL_LTE_TPC_PA_LEVELS];                // 10: 0 high, 1 middle, 2 low
    std::int16_t pRf[QUIL_LTE_TPC_PA_LEVELS];                   // 18
    std::int16_t paGain[QUIL_LTE_TPC_PA_LEVELS];                // 34
    std::uint8_t dc2dcLevel[QUIL_LTE_TPC_PA_LEVELS];            // 50: 1 .. 50 (0.1 V steps)
    std::int16_t vBiasDac[QUIL_LTE_TPC_PA_LEVELS];              // 58
    std::int8_t vm0[QUIL_LTE_TPC_PA_LEVELS];                    // 74
    std::int8_t vm1[QUIL_LTE_TPC_PA_LEVELS];                    // 82
    std::uint16_t ulFreq[QUIL_LTE_TPC_FREQ_POINTS];             // 90: 100 kHz
    std::int16_t paHighPaGain[QUIL_LTE_TPC_TEMPERATURES][QUIL_LTE_TPC_FREQ_POINTS];    // 132
    std::int16_t paMiddlePaGain[QUIL_LTE_TPC_TEMPERATURES][QUIL_LTE_TPC_FREQ_POINTS];  // 468
    std::int16_t paLowPaGain[QUIL_LTE_TPC_TEMPERATURES][QUIL_LTE_TPC_FREQ_POINTS];     // 804
    std::int16_t couplerLossHigh;                               // 1140
    std::int16_t couplerLossMiddle;                             // 1142
    std::int16_t couplerLossLow;                                // 1144
    std::int16_t paHighPd[QUIL_LTE_TPC_TEMPERATURES][QUIL_LTE_TPC_FREQ_POINTS];        // 1146
    std::int16_t paMiddlePd[QUIL_LTE_TPC_TEMPERATURES][QUIL_LTE_TPC_FREQ_POINTS];      // 1482
    std::int16_t paLowPd[QUIL_LTE_TPC_TEMPERATURES][QUIL_LTE_TPC_FREQ_POINTS];         // 1818
};
static_assert(sizeof(SLteTpcBandRecord) == 2154, "SLteTpcBandRecord layout");
static_assert(offsetof(SLteTpcBandRecord, normalTempIndex) == 1, "layout");
static_assert(offsetof(SLteTpcBandRecord, hysteresisStart0) == 2, "layout");
static_assert(offsetof(SLteTpcBandRecord, hysteresisEnd0) == 4, "layout");
static_assert(offsetof(SLteTpcBandRecord, hysteresisStart1) == 6, "layout");
static_assert(offsetof(SLteTpcBandRecord, hysteresisEnd1) == 8, "layout");
static_assert(offsetof(SLteTpcBandRecord, paMode) == 10, "layout");
static_assert(offsetof(SLteTpcBandRecord, pRf) == 18, "layout");
static_assert(offsetof(SLteTpcBandRecord, paGain) == 34, "layout");
static_assert(offsetof(SLteTpcBandRecord, dc2dcLevel) == 50, "layout");
static_assert(offsetof(SLteTpcBandRecord, vBiasDac) == 58, "layout");
static_assert(offsetof(SLteTpcBandRecord, vm0) == 74, "layout");
static_assert(offsetof(SLteTpcBandRecord, vm1) == 82, "layout");
static_assert(offsetof(SLteTpcBandRecord, ulFreq) == 90, "layout");
static_assert(offsetof(SLteTpcBandRecord, paHighPaGain) == 132, "layout");
static_assert(offsetof(SLteTpcBandRecord, paMiddlePaGain) == 468, "layout");
static_assert(offsetof(SLteTpcBandRecord, paLowPaGain) == 804, "layout");
static_assert(offsetof(SLteTpcBandRecord, couplerLossHigh) == 1140, "layout");
static_assert(offsetof(SLteTpcBandRecord, couplerLossMiddle) == 1142, "layout");
static_assert(offsetof(SLteTpcBandRecord, couplerLossLow) == 1144, "layout");
static_assert(offsetof(SLteTpcBandRecord, paHighPd) == 1146, "layout");
static_assert(offsetof(SLteTpcBandRecord, paMiddlePd) == 1482, "layout");
static_assert(offsetof(SLteTpcBandRecord, paLowPd) == 1818, "layout");

#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Functions (ordinal beside each)

// AFC record: 11025 reads, 11027 writes (the write takes the time-out after the record).
QUIL_API_EXPORT int QuilCore_LTE_GetAfcData(QuilContext ctx, int timeoutMs, SLteAfcRecord* record);
QUIL_API_EXPORT int QuilCore_LTE_SetAfcData(QuilContext ctx, const SLteAfcRecord* record, int timeoutMs);

// Temperature ADC record: 11045 reads, 11047 writes.
QUIL_API_EXPORT int QuilCore_LTE_GetTadcData(QuilContext ctx, int timeoutMs, SLteTadcRecord* record);
QUIL_API_EXPORT int QuilCore_LTE_SetTadcData(QuilContext ctx, int timeoutMs, const SLteTadcRecord* record);

// RX path loss of band number 1 to 44: 11039 reads, 11037 writes.
QUIL_API_EXPORT int QuilCore_LTE_GetRxPathLoss(QuilContext ctx, std::uint8_t band, int timeoutMs,
                                               SLteRxPathLossBandRecord* record);
QUIL_API_EXPORT int QuilCore_LTE_SetRxPathLoss(QuilContext ctx, std::uint8_t band,
                                               const SLteRxPathLossBandRecord* record, int timeoutMs);

// RX path loss of one route of the first CA generation: 11094 reads the record of a route index;
// 11092 writes a record whose first two bytes name band and route, laid out for routeType (1 or
// 2), and leaves a status word.
QUIL_API_EXPORT int QuilCore_LTE_GetCaRxPathLoss(QuilContext ctx, std::uint8_t routeIndex, int timeoutMs,
                                                 SLteCaPathLossRecord* record);
QUIL_API_EXPORT int QuilCore_LTE_SetCaRxPathLoss(QuilContext ctx, std::uint8_t routeType,
                                                 const SLteCaPathLossRecord* record, int timeoutMs,
                                                 std::int32_t* status);

// TPC of one band number and kind: normal 11011 / 11013, HRM 11112 / 11114, filter mode
// 11108 / 11110 (read / write).
QUIL_API_EXPORT int QuilCore_LTE_GetTpc(QuilContext ctx, std::uint16_t band, int timeoutMs, SLteTpcBandRecord* record);
QUIL_API_EXPORT int QuilCore_LTE_SetTpc(QuilContext ctx, std::uint16_t band, const SLteTpcBandRecord* record,
                                        int timeoutMs);
QUIL_API_EXPORT int QuilCore_LTE_GetTpcHrm(QuilContext ctx, std::uint16_t band, int timeoutMs,
                                           SLteTpcBandRecord* record);
QUIL_API_EXPORT int QuilCore_LTE_SetTpcHrm(QuilContext ctx, std::uint16_t band, const SLteTpcBandRecord* record,
                                           int timeoutMs);
QUIL_API_EXPORT int QuilCore_LTE_GetTpcFilterMode(QuilContext ctx, std::uint16_t band, int timeoutMs,
                                                  SLteTpcBandRecord* record);
QUIL_API_EXPORT int QuilCore_LTE_SetTpcFilterMode(QuilContext ctx, std::uint16_t band,
                                                  const SLteTpcBandRecord* record, int timeoutMs);

}  // extern "C"
