#pragma once
// Device command library API of the C2K calibration-data items beyond the generic data blocks
// of QuilCoreItems.h: the version-1 AFC, RX path-loss, TPC and DC-DC temperature records, the
// POC size query, the DPD profile records and the DPD calibration flag; and the record layouts
// the C2K data blocks carry (data ids below).
//
// Target commands take the connection context first and a time-out in milliseconds; 0 is
// success and any other result is one of QuilCoreResult (QuilCore.h). The version-1 writes take
// a leading constant 1 after the time-out. The library binds these commands by ordinal; each
// ordinal is kept beside its function (QUIL_C2K_ORD_*).
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

enum : int {
    QUIL_C2K_BAND_CLASSES = 16,
    QUIL_C2K_SUBBANDS = 16,
    QUIL_C2K_TEMPERATURES = 8,
    QUIL_C2K_RX_MODES = 8,
    QUIL_C2K_PA_LEVELS = 8,
    QUIL_C2K_PA_MODES = 3,
    QUIL_C2K_AIR_INTERFACES = 2,  // 0 1xRTT, 1 EVDO
};

// Data ids of the C2K data-block commands (QuilCore_C2K_GetCalData / QuilCore_C2K_SetCalData).
enum : int {
    QUIL_C2K_ID_CHIP3_AFC = 0,            // QUIL_C2K_AfcBlock, band class 0
    QUIL_C2K_ID_CHIP3_TADC = 1,           // QUIL_C2K_TadcBlock, band class 0
    QUIL_C2K_ID_CHIP3_PA_SETTINGS = 2,    // QUIL_C2K_TpcPaSettings
    QUIL_C2K_ID_CHIP3_TX_SUBBAND = 3,     // QUIL_C2K_TpcSubbandTable
    QUIL_C2K_ID_CHIP3_TX_TEMP = 4,        // QUIL_C2K_TpcTempTable
    QUIL_C2K_ID_CHIP3_COUPLER = 5,        // QUIL_C2K_TpcCouplerLoss
    QUIL_C2K_ID_CHIP3_PD_SUBBAND = 6,     // QUIL_C2K_TpcPdSubbandTable
    QUIL_C2K_ID_CHIP3_RX_SUBBAND = 7,     // QUIL_C2K_RxSubbandTable, main path
    QUIL_C2K_ID_CHIP3_RX_TEMP = 8,        // QUIL_C2K_RxTempTable, main path
    QUIL_C2K_ID_CHIP3_DIV_SUBBAND = 9,    // diversity path
    QUIL_C2K_ID_CHIP3_DIV_TEMP = 10,
    QUIL_C2K_ID_POC = 15,                 // opaque block of the POC size
    QUIL_C2K_ID_AFC = 16,                 // QUIL_C2K_AfcBlock, band class 0
    QUIL_C2K_ID_TADC = 17,                // QUIL_C2K_TadcBlock, band class 0
    QUIL_C2K_ID_RX_HPM = 18,              // QUIL_C2K_PathLossOld, High Power, paths 0..2 = 18..20
    QUIL_C2K_ID_RX_LPM = 21,              // Low Power, paths 0..2 = 21..23
    QUIL_C2K_ID_PA_SETTINGS = 24,         // QUIL_C2K_TpcPaSettings
    QUIL_C2K_ID_COUPLER = 25,             // QUIL_C2K_TpcCouplerLoss
    QUIL_C2K_ID_EVDO_PA_GAIN_COMP = 26,   // QUIL_C2K_TpcCompRecord
    QUIL_C2K_ID_EVDO_PD_COMP = 27,
    QUIL_C2K_ID_1X_PA_GAIN_COMP = 28,
    QUIL_C2K_ID_1X_PD_COMP = 29,
    QUIL_C2K_ID_AFC_COEF = 30,            // QUIL_C2K_AfcCoefBlock, band class 0
    QUIL_C2K_ID_TADC2 = 33,               // second sensor, QUIL_C2K_TadcBlock, band class 0
};

// Ordinals by which the library binds the commands below and the data-block commands.
enum : int {
    QUIL_C2K_ORD_GET_CAL_DATA = 19032,
    QUIL_C2K_ORD_SET_CAL_DATA = 19034,
    QUIL_C2K_ORD_GET_POC_SIZE = 19111,
    QUIL_C2K_ORD_SET_AFC_V1 = 19216,
    QUIL_C2K_ORD_GET_AFC_V1 = 19217,
    QUIL_C2K_ORD_SET_TPC_V1 = 19218,
    QUIL_C2K_ORD_GET_TPC_V1 = 19219,
    QUIL_C2K_ORD_SET_PATH_LOSS_V1 = 19220,
    QUIL_C2K_ORD_GET_PATH_LOSS_V1 = 19221,
    QUIL_C2K_ORD_SET_DPD_CAL_FLAG = 19245,
    QUIL_C2K_ORD_GET_DPD_CAL_FLAG = 19246,
    QUIL_C2K_ORD_SET_TPC_DCDC_V1 = 19251,
    QUIL_C2K_ORD_GET_TPC_DCDC_V1 = 19252,
    QUIL_C2K_ORD_GET_DPD_PROFILE = 13110,
    QUIL_C2K_ORD_SET_DPD_PROFILE = 13112,
};

// ---------------------------------------------------------------------------------------------
// AFC

// Version-1 AFC record (8 bytes).
struct QUIL_C2K_AfcV1 {
    std::uint16_t initDacValue;  // 0
    std::int16_t afcSlopeInv;    // 2
    std::uint16_t capId;         // 4
    std::uint8_t reserved6[2];   // 6
};
static_assert(sizeof(QUIL_C2K_AfcV1) == 8, "QUIL_C2K_AfcV1 layout");
static_assert(offsetof(QUIL_C2K_AfcV1, capId) == 4, "layout");

// AFC block of data ids 0 and 16 (8 bytes).
struct QUIL_C2K_AfcBlock {
    std::uint16_t initDacValue;  // 0
    std::int16_t afcSlopeInv;    // 2
    std::uint32_t capId;         // 4
};
static_assert(sizeof(QUIL_C2K_AfcBlock) == 8, "QUIL_C2K_AfcBlock layout");
static_assert(offsetof(QUIL_C2K_AfcBlock, afcSlopeInv) == 2, "layout");
static_assert(offsetof(QUIL_C2K_AfcBlock, capId) == 4, "layout");

// Crystal temperature coefficients, data id 30 (32 bytes).
struct QUIL_C2K_AfcCoefBlock {
    double c[4];  // 0, 8, 16, 24: C0..C3
};
static_assert(sizeof(QUIL_C2K_AfcCoefBlock) == 32, "QUIL_C2K_AfcCoefBlock layout");

// ---------------------------------------------------------------------------------------------
// Temperature ADC

struct QUIL_C2K_TadcEntry {
    std::int8_t tempCelsius;     // 0
    std::uint8_t reserved1;      // 1
    std::uint16_t tempAdcValue;  // 2
};
static_assert(sizeof(QUIL_C2K_TadcEntry) == 4, "QUIL_C2K_TadcEntry layout");
static_assert(offsetof(QUIL_C2K_TadcEntry, tempAdcValue) == 2, "layout");

// Sensor block of data ids 1, 17 and 33 (32 bytes).
struct QUIL_C2K_TadcBlock {
    QUIL_C2K_TadcEntry entries[8];
};
static_assert(sizeof(QUIL_C2K_TadcBlock) == 32, "QUIL_C2K_TadcBlock layout");

// ---------------------------------------------------------------------------------------------
// RX path loss

// Version-1 record of one band class and device path (16424 bytes); loss[mode][temp][subband].
struct QUIL_C2K_PathLossV1 {
    std::int8_t tempCelsius[QUIL_C2K_TEMPERATURES];                                   // 0
    std::uint16_t subbandMaxUarfcn[QUIL_C2K_SUBBANDS];                                 // 8
    double highPowerLoss[QUIL_C2K_RX_MODES][QUIL_C2K_TEMPERATURES][QUIL_C2K_SUBBANDS];  // 40
    double lowPowerLoss[QUIL_C2K_RX_MODES][QUIL_C2K_TEMPERATURES][QUIL_C2K_SUBBANDS];   // 8232
};
static_assert(sizeof(QUIL_C2K_PathLossV1) == 16424, "QUIL_C2K_PathLossV1 layout");
static_assert(offsetof(QUIL_C2K_PathLossV1, subbandMaxUarfcn) == 8, "layout");
static_assert(offsetof(QUIL_C2K_PathLossV1, highPowerLoss) == 40, "layout");
static_assert(offsetof(QUIL_C2K_PathLossV1, lowPowerLoss) == 8232, "layout");

// Older record of one band class, device path and power mode (8232 bytes); loss[temp][mode][subband].
struct QUIL_C2K_PathLossOld {
    std::uint16_t subbandMaxUarfcn[QUIL_C2K_SUBBANDS];                         // 0
    std::int8_t tempCelsius[QUIL_C2K_TEMPERATURES];                            // 32
    double loss[QUIL_C2K_TEMPERATURES][QUIL_C2K_RX_MODES][QUIL_C2K_SUBBANDS];  // 40
};
static_assert(sizeof(QUIL_C2K_PathLossOld) == 8232, "QUIL_C2K_PathLossOld layout");
static_assert(offsetof(QUIL_C2K_PathLossOld, tempCelsius) == 32, "layout");
static_assert(offsetof(QUIL_C2K_PathLossOld, loss) == 40, "layout");

// Chip-type-3 subband table (1152 bytes).
struct QUIL_C2K_RxSubbandEntry {
    std::uint16_t maxUarfcn;                  // 0
    std::uint8_t reserved2[6];                // 2
    double powerOffset[QUIL_C2K_RX_MODES];    // 8: dB per LNA mode
};
static_assert(sizeof(QUIL_C2K_RxSubbandEntry) == 72, "QUIL_C2K_RxSubbandEntry layout");
static_assert(offsetof(QUIL_C2K_RxSubbandEntry, powerOffset) == 8, "layout");
struct QUIL_C2K_RxSubbandTable {
    QUIL_C2K_RxSubbandEntry entries[QUIL_C2K_SUBBANDS];
};
static_assert(sizeof(QUIL_C2K_RxSubbandTable) == 1152, "QUIL_C2K_RxSubbandTable layout");

// Chip-type-3 temperature compensation table (128 bytes).
struct QUIL_C2K_RxTempEntry {
    std::int8_t slope;          // 0
    std::uint8_t reserved1[7];  // 1
    double offset;              // 8: dB
};
static_assert(sizeof(QUIL_C2K_RxTempEntry) == 16, "QUIL_C2K_RxTempEntry layout");
static_assert(offsetof(QUIL_C2K_RxTempEntry, offset) == 8, "layout");
struct QUIL_C2K_RxTempTable {
    QUIL_C2K_RxTempEntry entries[QUIL_C2K_TEMPERATURES];
};
static_assert(sizeof(QUIL_C2K_RxTempTable) == 128, "QUIL_C2K_RxTempTable layout");

// ---------------------------------------------------------------------------------------------
// TPC

struct QUIL_C2K_TpcPaLevel {
    double paGain;         // 0
    double prf;            // 8
    std::int16_t paMode;   // 16: 0 high, 1 middle, 2 low
    std::int16_t vm0;      // 18
    std::int16_t vm1;      // 20
    std::uint16_t dc2dc;   // 22
};
static_assert(sizeof(QUIL_C2K_TpcPaLevel) == 24, "QUIL_C2K_TpcPaLevel layout");
static_assert(offsetof(QUIL_C2K_TpcPaLevel, paMode) == 16, "layout");
static_assert(offsetof(QUIL_C2K_TpcPaLevel, dc2dc) == 22, "layout");

// PA settings block, data ids 2 and 24 (240 bytes).
struct QUIL_C2K_TpcPaSettings {
    std::uint8_t levelCount;                        // 0
    std::uint8_t reserved1[7];                      // 1
    QUIL_C2K_TpcPaLevel levels[QUIL_C2K_PA_LEVELS];  // 8
    double start0;                                  // 200
    double end0;                                    // 208
    double start1;                                  // 216
    double end1;                                    // 224
    std::int16_t phaseCompensation[3];              // 232
    std::uint8_t reserved238[2];                    // 238
};
static_assert(sizeof(QUIL_C2K_TpcPaSettings) == 240, "QUIL_C2K_TpcPaSettings layout");
static_assert(offsetof(QUIL_C2K_TpcPaSettings, levels) == 8, "layout");
static_assert(offsetof(QUIL_C2K_TpcPaSettings, start0) == 200, "layout");
static_assert(offsetof(QUIL_C2K_TpcPaSettings, end1) == 224, "layout");
static_assert(offsetof(QUIL_C2K_TpcPaSettings, phaseCompensation) == 232, "layout");

// Coupler loss, data ids 5 and 25 (24 bytes).
struct QUIL_C2K_TpcCouplerLoss {
    double loss[QUIL_C2K_PA_MODES];
};
static_assert(sizeof(QUIL_C2K_TpcCouplerLoss) == 24, "QUIL_C2K_TpcCouplerLoss layout");

// Chip-type-3 subband power offset table, data id 3 (512 bytes).
struct QUIL_C2K_TpcSubbandEntry {
    std::uint16_t maxUarfcn;                  // 0
    std::uint8_t reserved2[6];                // 2
    double powerOffset[QUIL_C2K_PA_MODES];    // 8: high, middle, low
};
static_assert(sizeof(QUIL_C2K_TpcSubbandEntry) == 32, "QUIL_C2K_TpcSubbandEntry layout");
struct QUIL_C2K_TpcSubbandTable {
    QUIL_C2K_TpcSubbandEntry entries[QUIL_C2K_SUBBANDS];
};
static_assert(sizeof(QUIL_C2K_TpcSubbandTable) == 512, "QUIL_C2K_TpcSubbandTable layout");

// Chip-type-3 temperature compensation table, data id 4 (256 bytes).
struct QUIL_C2K_TpcTempEntry {
    std::int8_t slope;                   // 0
    std::uint8_t reserved1[7];           // 1
    double offset[QUIL_C2K_PA_MODES];    // 8
};
static_assert(sizeof(QUIL_C2K_TpcTempEntry) == 32, "QUIL_C2K_TpcTempEntry layout");
struct QUIL_C2K_TpcTempTable {
    QUIL_C2K_TpcTempEntry entries[QUIL_C2K_TEMPERATURES];
};
static_assert(sizeof(QUIL_C2K_TpcTempTable) == 256, "QUIL_C2K_TpcTempTable layout");

// Chip-type-3 power-detector subband table, data id 6 (256 bytes).
struct QUIL_C2K_TpcPdSubbandEntry {
    std::uint16_t maxUarfcn;     // 0
    std::uint8_t reserved2[6];   // 2
    double powerOffset;          // 8
};
static_assert(sizeof(QUIL_C2K_TpcPdSubbandEntry) == 16, "QUIL_C2K_TpcPdSubbandEntry layout");
struct QUIL_C2K_TpcPdSubbandTable {
    QUIL_C2K_TpcPdSubbandEntry entries[QUIL_C2K_SUBBANDS];
};
static_assert(sizeof(QUIL_C2K_TpcPdSubbandTable) == 256, "QUIL_C2K_TpcPdSubbandTable layout");

// Older compensation record, data ids 26 to 29 (3112 bytes); comp[pa mode][temp][subband].
struct QUIL_C2K_TpcCompRecord {
    std::uint16_t subbandMaxUarfcn[QUIL_C2K_SUBBANDS];                              // 0
    std::int8_t tempCelsius[QUIL_C2K_TEMPERATURES];                                 // 32
    double comp[QUIL_C2K_PA_MODES][QUIL_C2K_TEMPERATURES][QUIL_C2K_SUBBANDS];        // 40
};
static_assert(sizeof(QUIL_C2K_TpcCompRecord) == 3112, "QUIL_C2K_TpcCompRecord layout");
static_assert(offsetof(QUIL_C2K_TpcCompRecord, comp) == 40, "layout");

struct QUIL_C2K_TpcV1PaLevel {
    std::uint8_t paMode;        // 0
    std::uint8_t reserved1;     // 1
    std::int16_t prf;           // 2
    std::uint8_t reserved4[4];  // 4
    double paGain;              // 8
    std::uint8_t vm0;           // 16
    std::uint8_t vm1;           // 17
    std::uint16_t dc2dc;        // 18
    std::uint8_t reserved20[4]; // 20
};
static_assert(sizeof(QUIL_C2K_TpcV1PaLevel) == 24, "QUIL_C2K_TpcV1PaLevel layout");
static_assert(offsetof(QUIL_C2K_TpcV1PaLevel, prf) == 2, "layout");
static_assert(offsetof(QUIL_C2K_TpcV1PaLevel, paGain) == 8, "layout");
static_assert(offsetof(QUIL_C2K_TpcV1PaLevel, dc2dc) == 18, "layout");

// Version-1 TPC record of one band class and air interface (11536 bytes).
struct QUIL_C2K_TpcV1 {
    std::int8_t start0;                                                                     // 0
    std::int8_t end0;                                                                       // 1
    std::int8_t start1;                                                                     // 2
    std::int8_t end1;                                                                       // 3
    std::uint8_t levelCount;                                                                // 4
    std::uint8_t reserved5[3];                                                              // 5
    QUIL_C2K_TpcV1PaLevel levels[QUIL_C2K_PA_LEVELS];                                       // 8
    double couplerLoss[QUIL_C2K_PA_MODES];                                                  // 200
    std::int8_t tempCelsius[QUIL_C2K_TEMPERATURES];                                         // 224
    std::uint16_t subbandMaxUarfcn[QUIL_C2K_SUBBANDS];                                      // 232
    double paGainComp[QUIL_C2K_PA_LEVELS][QUIL_C2K_TEMPERATURES][QUIL_C2K_SUBBANDS];        // 264
    double pdComp[QUIL_C2K_PA_MODES][QUIL_C2K_TEMPERATURES][QUIL_C2K_SUBBANDS];             // 8456
    std::int16_t phaseCompensation[3];                                                      // 11528
    std::uint8_t reserved11534[2];                                                          // 11534
};
static_assert(sizeof(QUIL_C2K_TpcV1) == 11536, "QUIL_C2K_TpcV1 layout");
static_assert(offsetof(QUIL_C2K_TpcV1, levels) == 8, "layout");
static_assert(offsetof(QUIL_C2K_TpcV1, couplerLoss) == 200, "layout");
static_assert(offsetof(QUIL_C2K_TpcV1, tempCelsius) == 224, "layout");
static_assert(offsetof(QUIL_C2K_TpcV1, subbandMaxUarfcn) == 232, "layout");
static_assert(offsetof(QUIL_C2K_TpcV1, paGainComp) == 264, "layout");
static_assert(offsetof(QUIL_C2K_TpcV1, pdComp) == 8456, "layout");
static_assert(offsetof(QUIL_C2K_TpcV1, phaseCompensation) == 11528, "layout");

// Version-1 DC-DC temperature record of one band class and air interface (34 bytes).
struct QUIL_C2K_TpcDcDcV1 {
    std::uint16_t head;       // 0: passed through as the last read gave it
    std::uint16_t ht[8];      // 2
    std::uint16_t lt[8];      // 18
};
static_assert(sizeof(QUIL_C2K_TpcDcDcV1) == 34, "QUIL_C2K_TpcDcDcV1 layout");
static_assert(offsetof(QUIL_C2K_TpcDcDcV1, lt) == 18, "layout");

// ---------------------------------------------------------------------------------------------
// DPD profile

struct QUIL_C2K_DpdPaLevel {
    std::int16_t prf;      // 0: Q5
    std::int16_t paGain;   // 2: Q5
    std::int16_t paMode;   // 4
    std::int16_t vm0;      // 6
    std::int16_t vm1;      // 8
    std::uint16_t dc2dc;   // 10
};
static_assert(sizeof(QUIL_C2K_DpdPaLevel) == 12, "QUIL_C2K_DpdPaLevel layout");

struct QUIL_C2K_DpdSubbandEntry {
    std::int16_t fdb[QUIL_C2K_PA_LEVELS];        // 0
    std::int16_t ptarThTmp[QUIL_C2K_PA_LEVELS];  // 16
};
static_assert(sizeof(QUIL_C2K_DpdSubbandEntry) == 32, "QUIL_C2K_DpdSubbandEntry layout");

// DPD record of one band class and air interface (6844 bytes).
struct QUIL_C2K_DpdRecord {
    std::uint8_t levelCount;                                                          // 0
    std::uint8_t reserved1;                                                           // 1
    QUIL_C2K_DpdPaLevel levels[QUIL_C2K_PA_LEVELS];                                   // 2
    std::int16_t start0;                                                              // 98: Q5
    std::int16_t end0;                                                                // 100
    std::int16_t start1;                                                              // 102
    std::int16_t end1;                                                                // 104
    std::int16_t phaseCompensation[3];                                                // 106
    std::int16_t aptToDpd;                                                            // 112: Q5
    std::int16_t dpdToApt;                                                            // 114: Q5
    std::int8_t tempCelsius[QUIL_C2K_TEMPERATURES];                                   // 116
    std::uint16_t subbandMaxUarfcn[QUIL_C2K_SUBBANDS];                                // 124
    std::int16_t txGainComp[QUIL_C2K_PA_LEVELS][QUIL_C2K_TEMPERATURES][QUIL_C2K_SUBBANDS];  // 156: Q5
    QUIL_C2K_DpdSubbandEntry subbands[QUIL_C2K_SUBBANDS];                             // 2204
    std::int16_t trVal[QUIL_C2K_SUBBANDS];                                            // 2716
    std::int8_t amGain[QUIL_C2K_SUBBANDS][8][16];                                     // 2748
    std::int8_t pmGain[QUIL_C2K_SUBBANDS][8][16];                                     // 4796
};
static_assert(sizeof(QUIL_C2K_DpdRecord) == 6844, "QUIL_C2K_DpdRecord layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, levels) == 2, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, start0) == 98, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, phaseCompensation) == 106, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, aptToDpd) == 112, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, tempCelsius) == 116, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, subbandMaxUarfcn) == 124, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, txGainComp) == 156, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, subbands) == 2204, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, trVal) == 2716, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, amGain) == 2748, "layout");
static_assert(offsetof(QUIL_C2K_DpdRecord, pmGain) == 4796, "layout");

enum : int {
    QUIL_C2K_DPD_RAT_CODE = 4,       // first word of every DPD request
    QUIL_C2K_DPD_MAX_RECORDS = 22,   // records one request or reply carries
    QUIL_C2K_DPD_STATUS_OK = 1,
};

struct QUIL_C2K_DpdRead_Req {
    std::uint16_t ratCode;                          // 0: QUIL_C2K_DPD_RAT_CODE
    std::uint8_t airInterface;                      // 2
    std::uint8_t bandCount;                         // 3
    std::uint8_t bandClasses[44];                   // 4
};
static_assert(sizeof(QUIL_C2K_DpdRead_Req) == 48, "QUIL_C2K_DpdRead_Req layout");

struct QUIL_C2K_DpdRead_Cnf {
    std::uint8_t reserved0[2];                                   // 0
    std::uint8_t bandCount;                                      // 2: confirmed number of band classes
    std::uint8_t status;                                         // 3: 1 success
    std::uint8_t reserved4[4];                                   // 4
    QUIL_C2K_DpdRecord records[QUIL_C2K_DPD_MAX_RECORDS];        // 8: in request order
};
static_assert(sizeof(QUIL_C2K_DpdRead_Cnf) == 150576, "QUIL_C2K_DpdRead_Cnf layout");
static_assert(offsetof(QUIL_C2K_DpdRead_Cnf, records) == 8, "layout");

struct QUIL_C2K_DpdWrite_Req {
    std::uint16_t ratCode;                                       // 0: QUIL_C2K_DPD_RAT_CODE
    std::uint8_t one;                                            // 2: 1
    std::uint8_t airInterface;                                   // 3
    std::uint8_t bandCount;                                      // 4
    std::uint8_t bandClasses[23];                                // 5
    QUIL_C2K_DpdRecord records[QUIL_C2K_DPD_MAX_RECORDS];        // 28: in band order
};
static_assert(sizeof(QUIL_C2K_DpdWrite_Req) == 150596, "QUIL_C2K_DpdWrite_Req layout");
static_assert(offsetof(QUIL_C2K_DpdWrite_Req, bandCount) == 4, "layout");
static_assert(offsetof(QUIL_C2K_DpdWrite_Req, records) == 28, "layout");

struct QUIL_C2K_DpdWrite_Cnf {
    std::uint8_t reserved0[3];   // 0
    std::uint8_t status;         // 3: 1 success
    std::uint8_t reserved4[12];  // 4
};
static_assert(sizeof(QUIL_C2K_DpdWrite_Cnf) == 16, "QUIL_C2K_DpdWrite_Cnf layout");

struct QUIL_C2K_DpdCalFlag_Req {
    std::int32_t one;   // 0: 1
    std::int32_t flag;  // 4
};
static_assert(sizeof(QUIL_C2K_DpdCalFlag_Req) == 8, "QUIL_C2K_DpdCalFlag_Req layout");

#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Functions

// Version-1 AFC record.
QUIL_API_EXPORT int QuilCore_C2K_GetAfcV1(QuilContext ctx, int timeoutMs, QUIL_C2K_AfcV1* record);
QUIL_API_EXPORT int QuilCore_C2K_SetAfcV1(QuilContext ctx, int timeoutMs, int one, const QUIL_C2K_AfcV1* record);
// Version-1 RX path loss of one band class and device path (0 main, 1 and 2 diversity).
QUIL_API_EXPORT int QuilCore_C2K_GetPathLossV1(QuilContext ctx, int timeoutMs, int bandClass, int path,
                                               QUIL_C2K_PathLossV1* record);
QUIL_API_EXPORT int QuilCore_C2K_SetPathLossV1(QuilContext ctx, int timeoutMs, int one, int bandClass, int path,
                                               const QUIL_C2K_PathLossV1* record);
// Version-1 TPC and DC-DC temperature records of one band class and air interface.
QUIL_API_EXPORT int QuilCore_C2K_GetTpcV1(QuilContext ctx, int timeoutMs, int bandClass, int airInterface,
                                          QUIL_C2K_TpcV1* record);
QUIL_API_EXPORT int QuilCore_C2K_SetTpcV1(QuilContext ctx, int timeoutMs, int one, int bandClass, int airInterface,
                                          const QUIL_C2K_TpcV1* record);
QUIL_API_EXPORT int QuilCore_C2K_GetTpcDcDcV1(QuilContext ctx, int timeoutMs, int bandClass, int airInterface,
                                              QUIL_C2K_TpcDcDcV1* record);
QUIL_API_EXPORT int QuilCore_C2K_SetTpcDcDcV1(QuilContext ctx, int timeoutMs, int one, int bandClass,
                                              int airInterface, const QUIL_C2K_TpcDcDcV1* record);
// Bytes of one band class's POC block (data id 15); zero is the only value of the argument.
QUIL_API_EXPORT int QuilCore_C2K_GetPocSize(QuilContext ctx, int timeoutMs, int zero, std::int32_t* size);
// DPD records of the requested band classes of one air interface.
QUIL_API_EXPORT int QuilCore_C2K_GetDpdProfile(QuilContext ctx, int timeoutMs, const QUIL_C2K_DpdRead_Req* req,
                                               QUIL_C2K_DpdRead_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_C2K_SetDpdProfile(QuilContext ctx, int timeoutMs, const QUIL_C2K_DpdWrite_Req* req,
                                               QUIL_C2K_DpdWrite_Cnf* cnf);
// The DPD calibration flag; the read takes the request word 0.
QUIL_API_EXPORT int QuilCore_C2K_GetDpdCalFlag(QuilContext ctx, int timeoutMs, const std::int32_t* req,
                                               std::int32_t* flag);
QUIL_API_EXPORT int QuilCore_C2K_SetDpdCalFlag(QuilContext ctx, int timeoutMs, const QUIL_C2K_DpdCalFlag_Req* req);

}  // extern "C"
