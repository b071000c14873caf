#pragma once
// Device command library API of the multi-RAT RF tests: the temperature ADC measurement of the
// multi-RAT sensors, one RF MIPI register read and write, the transmit antenna switching (TAS)
// set and state query of the older and the V7 interface, and the car-kit mapping report query of
// both interfaces.
//
// Every command takes the connection context and the time-out first; 0 is success, other
// results are those of QuilCore.h. Records are packed little-endian and keep the layout the
// library defines, reserved bytes included; the multi-byte fields of the report records sit at
// even offsets, so natural alignment gives the library's layout (the asserts pin it).
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum : int {
    MMRF_TADC_SENSOR_MAX = 8,
    MMRF_TADC_POINT_MAX = 8,
    MMRF_MIPI_READ_REQUEST_SIZE = 384,
    MMRF_MIPI_BUFFER_SIZE = 1280,
    MMRF_TAS_BAND_MAX = 32,
    MMRF_TAS_STATE_MAX = 64,
    MMRF_CARKIT_NAME_MAX = 32,
    MMRF_CARKIT_NAME_SIZE = 16,
    MMRF_CMR_GSM_MAX = 5,
    MMRF_CMR_TDSCDMA_MAX = 6,
    MMRF_CMR_C2K_MAX = 22,
    MMRF_CMR_WCDMA_MAX = 19,
    MMRF_CMR_TX_MAX = 100,
    MMRF_CMR_RX_MAX = 150,
};

// ---------------------------------------------------------------------------------------------
// Temperature ADC

// The measurement: each sensor's readings summed over the measure count.
struct MMRfTestCmdGetRfTemp {
    std::int16_t measureCount;  // 0
};
static_assert(sizeof(MMRfTestCmdGetRfTemp) == 2, "MMRfTestCmdGetRfTemp layout");

struct MMRfTestResultGetRfTemp {
    std::uint32_t adcSum[MMRF_TADC_SENSOR_MAX];  // 0
};
static_assert(sizeof(MMRfTestResultGetRfTemp) == 32, "MMRfTestResultGetRfTemp layout");

// The calibration table: per sensor (RF IC) one ADC value per temperature point.
struct MMRfTestCmdSetTadcSetting {
    std::uint16_t adc[MMRF_TADC_SENSOR_MAX][MMRF_TADC_POINT_MAX];  // 0
};
static_assert(sizeof(MMRfTestCmdSetTadcSetting) == 128, "MMRfTestCmdSetTadcSetting layout");

QUIL_API_EXPORT int QuilCore_MMRF_TadcMeasure(QuilContext ctx, int timeoutMs, const MMRfTestCmdGetRfTemp* req,
                                              MMRfTestResultGetRfTemp* result);

// ---------------------------------------------------------------------------------------------
// RF MIPI register

// One register access. The read request (384 bytes) carries the port, type, USID and address at
// the record's offsets; the read result and the write buffer (1280 bytes each) begin with the
// record.
struct MMRfTestCmdMipiCtrlData {
    std::uint8_t mipiPort;     // 0: "MIPI 0" is port 3
    std::uint8_t rwType;       // 1: 0 MIPI_RW, 1 to 4 extended 1 to 4 bytes
    std::uint8_t usid;         // 2
    std::uint8_t reserved3;    // 3
    std::uint16_t address;     // 4
    std::uint16_t reserved6;   // 6
    std::uint32_t data;        // 8
    std::uint32_t data2;       // 12
    std::uint32_t targetWord;  // 16: filled by the target only
};
static_assert(sizeof(MMRfTestCmdMipiCtrlData) == 20, "MMRfTestCmdMipiCtrlData layout");
static_assert(offsetof(MMRfTestCmdMipiCtrlData, usid) == 2, "layout");
static_assert(offsetof(MMRfTestCmdMipiCtrlData, address) == 4, "layout");
static_assert(offsetof(MMRfTestCmdMipiCtrlData, data) == 8, "layout");
static_assert(offsetof(MMRfTestCmdMipiCtrlData, data2) == 12, "layout");
static_assert(offsetof(MMRfTestCmdMipiCtrlData, targetWord) == 16, "layout");

QUIL_API_EXPORT int QuilCore_MMRF_MipiRead(QuilContext ctx, int timeoutMs, const std::uint8_t* request,
                                           int requestLen, std::uint8_t* result, int resultLen);
QUIL_API_EXPORT int QuilCore_MMRF_MipiWrite(QuilContext ctx, int timeoutMs, const std::uint8_t* buffer, int bufferLen);

// ---------------------------------------------------------------------------------------------
// Transmit antenna switching

// Older interface: the RATs of the mask take the state (state 1 is "TAS-0").
struct MMRfTestCmdSetTas {
    std::uint16_t ratMask;  // 0
    std::uint8_t tasState;  // 2
    std::uint8_t zero;      // 3
};
static_assert(sizeof(MMRfTestCmdSetTas) == 4, "MMRfTestCmdSetTas layout");

// V7: default (force index 0) or forced TX and RX states.
struct MMRfTestCmdSetTasV7 {
    std::uint16_t ratMask;   // 0
    std::uint8_t forceTas;   // 2
    std::uint8_t txState;    // 3
    std::uint8_t rxState;    // 4
    std::uint8_t zero;       // 5
};
static_assert(sizeof(MMRfTestCmdSetTasV7) == 6, "MMRfTestCmdSetTasV7 layout");

struct MMRfTestTasBandEntryV5 {
    std::uint16_t band;                                // 0
    std::uint16_t defaultState;                        // 2
    std::uint8_t validStateCount;                      // 4
    std::uint8_t toggleStateCount;                     // 5
    std::uint16_t validStates[MMRF_TAS_STATE_MAX];     // 6
    std::uint16_t toggleList[MMRF_TAS_STATE_MAX];      // 134
};
static_assert(sizeof(MMRfTestTasBandEntryV5) == 262, "MMRfTestTasBandEntryV5 layout");
static_assert(offsetof(MMRfTestTasBandEntryV5, validStates) == 6, "layout");
static_assert(offsetof(MMRfTestTasBandEntryV5, toggleList) == 134, "layout");

struct MMRfTestCmdGetTasStateCfgV5Cnf {
    std::uint16_t bandCount;                          // 0
    MMRfTestTasBandEntryV5 bands[MMRF_TAS_BAND_MAX];  // 2
};
static_assert(sizeof(MMRfTestCmdGetTasStateCfgV5Cnf) == 8386, "MMRfTestCmdGetTasStateCfgV5Cnf layout");
static_assert(offsetof(MMRfTestCmdGetTasStateCfgV5Cnf, bands) == 2, "layout");

struct MMRfTestTasBandEntryV7 {
    std::uint16_t band;                                 // 0
    std::uint8_t defaultPair[2];                        // 2
    std::uint8_t validPairCount;                        // 4
    std::uint8_t validPairs[MMRF_TAS_STATE_MAX][2];     // 5
    std::uint8_t reserved;                              // 133
};
static_assert(sizeof(MMRfTestTasBandEntryV7) == 134, "MMRfTestTasBandEntryV7 layout");
static_assert(offsetof(MMRfTestTasBandEntryV7, validPairs) == 5, "layout");

struct MMRfTestResultGetTasStateCfgV7 {
    std::uint16_t reserved0;                          // 0
    std::uint16_t bandCount;                          // 2
    std::uint8_t currentForced;                       // 4: 0 not forced
    std::uint8_t currentTxState;                      // 5
    std::uint8_t currentRxState;                      // 6
    std::uint8_t reserved7;                           // 7
    MMRfTestTasBandEntryV7 bands[MMRF_TAS_BAND_MAX];  // 8
};
static_assert(sizeof(MMRfTestResultGetTasStateCfgV7) == 4296, "MMRfTestResultGetTasStateCfgV7 layout");
static_assert(offsetof(MMRfTestResultGetTasStateCfgV7, currentForced) == 4, "layout");
static_assert(offsetof(MMRfTestResultGetTasStateCfgV7, bands) == 8, "layout");

QUIL_API_EXPORT int QuilCore_MMRF_SetTas(QuilContext ctx, int timeoutMs, const MMRfTestCmdSetTas* req,
                                         std::uint16_t* status);
QUIL_API_EXPORT int QuilCore_MMRF_SetTasV7(QuilContext ctx, int timeoutMs, const MMRfTestCmdSetTasV7* req,
                                           std::uint16_t* status);
// The state of the one RAT whose bit the mask carries.
QUIL_API_EXPORT int QuilCore_MMRF_GetTasState(QuilContext ctx, int timeoutMs, std::uint16_t ratMask,
                                              MMRfTestCmdGetTasStateCfgV5Cnf* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_GetTasStateV7(QuilContext ctx, int timeoutMs, std::uint16_t ratMask,
                                                MMRfTestResultGetTasStateCfgV7* cnf);

// ---------------------------------------------------------------------------------------------
// Car-kit mapping report

struct MMRfTestCmdQueryCarKitMapping {
    std::uint8_t useDefault;  // 0: 1 leaves the TAS state to the target's default
    std::uint8_t ratMask;     // 1
    std::uint8_t tasState;    // 2
};
static_assert(sizeof(MMRfTestCmdQueryCarKitMapping) == 3, "MMRfTestCmdQueryCarKitMapping layout");

struct MMRfTestCarKitName {
    std::uint8_t value;                     // 0
    char name[MMRF_CARKIT_NAME_SIZE];       // 1: up to the first NUL, at most 16 bytes
};
static_assert(sizeof(MMRfTestCarKitName) == 17, "MMRfTestCarKitName layout");

// GSM, TD-SCDMA (band as a name index), C2K and WCDMA (band number).
struct MMRfTestCarKitShortEntry {
    std::uint8_t band;  // 0
    std::uint8_t prx;   // 1
    std::uint8_t drx;   // 2
    std::uint8_t tx;    // 3
};
static_assert(sizeof(MMRfTestCarKitShortEntry) == 4, "MMRfTestCarKitShortEntry layout");

struct MMRfTestCarKitTxEntry {
    std::uint16_t route;     // 0
    std::uint16_t band;      // 2
    std::uint8_t tx;         // 4
    std::uint8_t reserved;   // 5
};
static_assert(sizeof(MMRfTestCarKitTxEntry) == 6, "MMRfTestCarKitTxEntry layout");

struct MMRfTestCarKitRxEntry {
    std::uint16_t route;  // 0
    std::uint16_t band;   // 2
    std::uint8_t prx;     // 4
    std::uint8_t drx;     // 5
};
static_assert(sizeof(MMRfTestCarKitRxEntry) == 6, "MMRfTestCarKitRxEntry layout");

struct MMRfTestCmdQueryCarKitMappingInfoCnf {
    std::uint8_t header[8];                                   // 0
    std::uint32_t carKitNameCount;                            // 8
    MMRfTestCarKitName carKitNames[MMRF_CARKIT_NAME_MAX];     // 12
    std::uint8_t gsmCount;                                    // 556
    MMRfTestCarKitShortEntry gsm[MMRF_CMR_GSM_MAX];           // 557
    std::uint8_t tdscdmaCount;                                // 577
    MMRfTestCarKitShortEntry tdscdma[MMRF_CMR_TDSCDMA_MAX];   // 578
    std::uint8_t c2kCount;                                    // 602
    MMRfTestCarKitShortEntry c2k[MMRF_CMR_C2K_MAX];           // 603
    std::uint8_t wcdmaCount;                                  // 691
    MMRfTestCarKitShortEntry wcdma[MMRF_CMR_WCDMA_MAX];       // 692
    std::uint8_t lteTxCount;                                  // 768
    std::uint8_t reserved769;                                 // 769
    MMRfTestCarKitTxEntry lteTx[MMRF_CMR_TX_MAX];             // 770
    std::uint8_t lteRxCount;                                  // 1370
    std::uint8_t reserved1371;                                // 1371
    MMRfTestCarKitRxEntry lteRx[MMRF_CMR_RX_MAX];             // 1372
};
static_assert(sizeof(MMRfTestCmdQueryCarKitMappingInfoCnf) == 2272, "MMRfTestCmdQueryCarKitMappingInfoCnf layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnf, carKitNames) == 12, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnf, gsmCount) == 556, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnf, tdscdmaCount) == 577, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnf, c2kCount) == 602, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnf, wcdmaCount) == 691, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnf, lteTxCount) == 768, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnf, lteTx) == 770, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnf, lteRxCount) == 1370, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnf, lteRx) == 1372, "layout");

// The V7 report: the older report's layout, then the NR routes.
struct MMRfTestCmdQueryCarKitMappingInfoCnfV7 {
    MMRfTestCmdQueryCarKitMappingInfoCnf base;                // 0
    std::uint8_t nrTxCount;                                   // 2272
    std::uint8_t reserved2273;                                // 2273
    MMRfTestCarKitTxEntry nrTx[MMRF_CMR_TX_MAX];              // 2274
    std::uint8_t nrRxCount;                                   // 2874
    std::uint8_t reserved2875;                                // 2875
    MMRfTestCarKitRxEntry nrRx[MMRF_CMR_RX_MAX];              // 2876
};
static_assert(sizeof(MMRfTestCmdQueryCarKitMappingInfoCnfV7) == 3776, "MMRfTestCmdQueryCarKitMappingInfoCnfV7 layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnfV7, nrTxCount) == 2272, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnfV7, nrTx) == 2274, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnfV7, nrRxCount) == 2874, "layout");
static_assert(offsetof(MMRfTestCmdQueryCarKitMappingInfoCnfV7, nrRx) == 2876, "layout");

QUIL_API_EXPORT int QuilCore_MMRF_QueryCarKitMapping(QuilContext ctx, int timeoutMs,
                                                     const MMRfTestCmdQueryCarKitMapping* req,
                                                     MMRfTestCmdQueryCarKitMappingInfoCnf* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_QueryCarKitMappingV7(QuilContext ctx, int timeoutMs,
                                                       const MMRfTestCmdQueryCarKitMapping* req,
                                                       MMRfTestCmdQueryCarKitMappingInfoCnfV7* cnf);

}  // extern "C"
