#pragma once
// Device command library API of the GSM transmit calibration items: the APC ramp tables (one
// NVRAM LID per band and modulation, or the L1 APC commands that carry the GMSK and EPSK tables
// of all bands at once), the PA Vbias part of the RF special coefficients and the BB TX (TX IQ)
// record.
//
// The record conversions take no connection context and no time-out (the extended BB TX
// converter excepted), and each fills or reads only its own region of a record buffer. The L1
// commands take the connection context first and a time-out in milliseconds. 0 is success;
// other results are QuilCoreResult codes (QuilCore.h). The ordinals are kept beside each
// function and named in the simulated target's journal.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum : int {
    QUIL_GSM_APC_TX_POWER_LEVELS = 16,
    QUIL_GSM_APC_RAMP_PROFILES = 16,
    QUIL_GSM_APC_RAMP_POINTS = 16,
    QUIL_GSM_APC_SUBBANDS = 12,
    QUIL_GSM_APC_BATTERY_3X3 = 9,
    QUIL_GSM_APC_BATTERY_5X5 = 25,
    QUIL_GSM_APC_L1_BANDS = 4,          // GSM850, GSM900, DCS1800, PCS1900
    QUIL_GSM_PA_VBIAS_BANDS = 4,        // GSM850, GSM900, DCS1800, PCS1900
    QUIL_GSM_PA_VBIAS_ENTRIES = 8,      // older layout
    QUIL_GSM_PA_VBIAS_ENTRIES_V1 = 16,  // version-1 layout
};

// Ordinals of the library's exports.
enum : int {
    QUIL_ORD_NVRAM_COMPOSE_GSM_RAMP_TABLE = 35,
    QUIL_ORD_NVRAM_DECOMPOSE_GSM_RAMP_TABLE = 36,
    QUIL_ORD_NVRAM_COMPOSE_GSM_PA_VBIAS = 608,
    QUIL_ORD_NVRAM_DECOMPOSE_GSM_PA_VBIAS = 609,
    QUIL_ORD_NVRAM_COMPOSE_GSM_PA_VBIAS_V1 = 1649,
    QUIL_ORD_NVRAM_DECOMPOSE_GSM_PA_VBIAS_V1 = 1650,
    QUIL_ORD_NVRAM_COMPOSE_GSM_BB_TX = 685,
    QUIL_ORD_NVRAM_DECOMPOSE_GSM_BB_TX = 686,
    QUIL_ORD_NVRAM_DECOMPOSE_GSM_BB_TX_EX = 9103,
    QUIL_ORD_NVRAM_COMPOSE_GSM_BB_TX_EX = 9104,
    QUIL_ORD_RF_SET_APC_DATA = 1803,
    QUIL_ORD_RF_GET_APC_DATA = 1805,
};

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// APC ramp tables

struct QUIL_GsmRampProfile {
    std::uint8_t rampUp[QUIL_GSM_APC_RAMP_POINTS];    // 0
    std::uint8_t rampDown[QUIL_GSM_APC_RAMP_POINTS];  // 16
};
static_assert(sizeof(QUIL_GsmRampProfile) == 32, "QUIL_GsmRampProfile layout");

struct QUIL_GsmApcSubband {
    std::int16_t maxArfcn;     // 0: 0x7FFF (or -1) ends the used subbands
    std::uint16_t midLevel;    // 2: output power in dBm on the target
    std::uint16_t highWeight;  // 4
    std::uint16_t lowWeight;   // 6
};
static_assert(sizeof(QUIL_GsmApcSubband) == 8, "QUIL_GsmApcSubband layout");

// One band's ramp table as the NVRAM database converts it (NVRAM_EF_L1_RAMPTABLE_<band>_LID,
// NVRAM_EF_L1_EPSK_RAMPTABLE_<band>_LID). The level word packs the first power control level
// (or the APC lowest power), the APC dc offset and a third value (low dc offset or inter-slot
// lowest DAC); the twelfth subband's mid level carries the TX AFC DAC offset.
struct QUIL_GsmRampTable {
    std::uint32_t levelWord;                                   // 0
    std::int16_t txPowerLevel[QUIL_GSM_APC_TX_POWER_LEVELS];   // 4
    QUIL_GsmRampProfile profiles[QUIL_GSM_APC_RAMP_PROFILES];  // 36
    QUIL_GsmApcSubband subbands[QUIL_GSM_APC_SUBBANDS];        // 548
    std::uint16_t battery[QUIL_GSM_APC_BATTERY_3X3];           // 644: voltage-major, low/mid/high
    std::int16_t txAfcDacOffset;                               // 662
};
static_assert(sizeof(QUIL_GsmRampTable) == 664, "QUIL_GsmRampTable layout");
static_assert(offsetof(QUIL_GsmRampTable, txPowerLevel) == 4, "layout");
static_assert(offsetof(QUIL_GsmRampTable, profiles) == 36, "layout");
static_assert(offsetof(QUIL_GsmRampTable, subbands) == 548, "layout");
static_assert(offsetof(QUIL_GsmRampTable, battery) == 644, "layout");
static_assert(offsetof(QUIL_GsmRampTable, txAfcDacOffset) == 662, "layout");

// One band of the L1 APC commands: the ramp table's first 644 bytes, then the 5x5 battery table
// (voltage-major; ultra low, low, mid, high, ultra high on both axes).
struct QUIL_GsmApcL1Band {
    std::uint32_t levelWord;                                   // 0
    std::int16_t txPowerLevel[QUIL_GSM_APC_TX_POWER_LEVELS];   // 4
    QUIL_GsmRampProfile profiles[QUIL_GSM_APC_RAMP_PROFILES];  // 36
    QUIL_GsmApcSubband subbands[QUIL_GSM_APC_SUBBANDS];        // 548
    std::uint16_t battery[QUIL_GSM_APC_BATTERY_5X5];           // 644
    std::uint16_t reserved694;                                 // 694: 0
};
static_assert(sizeof(QUIL_GsmApcL1Band) == 696, "QUIL_GsmApcL1Band layout");
static_assert(offsetof(QUIL_GsmApcL1Band, subbands) == 548, "layout");
static_assert(offsetof(QUIL_GsmApcL1Band, battery) == 644, "layout");

// Band flags: 1 = that band (GSM850, GSM900, DCS1800, PCS1900), 0 = not.
struct QUIL_GsmApcL1_ReadReq {
    std::uint8_t gmskFlags[QUIL_GSM_APC_L1_BANDS];  // 0
    std::uint8_t epskFlags[QUIL_GSM_APC_L1_BANDS];  // 4
    std::uint8_t reserved8[7];                      // 8: 0
};
static_assert(sizeof(QUIL_GsmApcL1_ReadReq) == 15, "QUIL_GsmApcL1_ReadReq layout");

struct QUIL_GsmApcL1_ReadCnf {
    std::uint8_t header[8];                         // 0
    QUIL_GsmApcL1Band gmsk[QUIL_GSM_APC_L1_BANDS];  // 8
    QUIL_GsmApcL1Band epsk[QUIL_GSM_APC_L1_BANDS];  // 2792
    std::uint8_t reserved5576[656];                 // 5576
};
static_assert(sizeof(QUIL_GsmApcL1_ReadCnf) == 6232, "QUIL_GsmApcL1_ReadCnf layout");
static_assert(offsetof(QUIL_GsmApcL1_ReadCnf, gmsk) == 8, "layout");
static_assert(offsetof(QUIL_GsmApcL1_ReadCnf, epsk) == 2792, "layout");

struct QUIL_GsmApcL1_WriteReq {
    std::uint32_t one;                              // 0: 1
    std::uint8_t gmskFlags[QUIL_GSM_APC_L1_BANDS];  // 4
    std::uint8_t epskFlags[QUIL_GSM_APC_L1_BANDS];  // 8
    QUIL_GsmApcL1Band gmsk[QUIL_GSM_APC_L1_BANDS];  // 12
    QUIL_GsmApcL1Band epsk[QUIL_GSM_APC_L1_BANDS];  // 2796
    std::uint8_t reserved5580[656];                 // 5580: 0
};
static_assert(sizeof(QUIL_GsmApcL1_WriteReq) == 6236, "QUIL_GsmApcL1_WriteReq layout");
static_assert(offsetof(QUIL_GsmApcL1_WriteReq, gmskFlags) == 4, "layout");
static_assert(offsetof(QUIL_GsmApcL1_WriteReq, epskFlags) == 8, "layout");
static_assert(offsetof(QUIL_GsmApcL1_WriteReq, gmsk) == 12, "layout");
static_assert(offsetof(QUIL_GsmApcL1_WriteReq, epsk) == 2796, "layout");

// ---------------------------------------------------------------------------------------------
// PA Vbias (part of the record of NVRAM_EF_L1_RFSPECIALCOEF_LID), bands GSM850 to PCS1900

struct QUIL_GsmPaVbiasEntry {
    std::int16_t pcl;       // 0
    std::uint8_t vbias;     // 2
    std::uint8_t reserved;  // 3
};
static_assert(sizeof(QUIL_GsmPaVbiasEntry) == 4, "QUIL_GsmPaVbiasEntry layout");

struct QUIL_GsmPaVbias {
    QUIL_GsmPaVbiasEntry entries[QUIL_GSM_PA_VBIAS_BANDS][QUIL_GSM_PA_VBIAS_ENTRIES];
};
static_assert(sizeof(QUIL_GsmPaVbias) == 128, "QUIL_GsmPaVbias layout");

struct QUIL_GsmPaVbiasEntryV1 {
    std::int16_t pcl;       // 0
    std::uint8_t vbias;     // 2
    std::uint8_t reserved;  // 3
    std::int16_t gain;      // 4: 1/32 dB
};
static_assert(sizeof(QUIL_GsmPaVbiasEntryV1) == 6, "QUIL_GsmPaVbiasEntryV1 layout");
static_assert(offsetof(QUIL_GsmPaVbiasEntryV1, gain) == 4, "layout");

struct QUIL_GsmPaVbiasV1 {
    QUIL_GsmPaVbiasEntryV1 entries[QUIL_GSM_PA_VBIAS_BANDS][QUIL_GSM_PA_VBIAS_ENTRIES_V1];
};
static_assert(sizeof(QUIL_GsmPaVbiasV1) == 384, "QUIL_GsmPaVbiasV1 layout");

// ---------------------------------------------------------------------------------------------
// BB TX parameters (NVRAM_EF_L1_TXIQ_LID)

// The nine high-band fields share one shape.
struct QUIL_GsmBbTxHighBand {
    std::uint8_t commonModeVoltage;  // 0: 3-bit value
    std::uint8_t gain;               // 1: 3-bit value
    std::uint8_t calRcSel;           // 2: 3-bit value
    std::int8_t trimI;               // 3
    std::int8_t trimQ;               // 4
    std::int8_t dcCoarseI;           // 5: 1, 0 or -1
    std::int8_t dcCoarseQ;           // 6
    std::int8_t offsetI;             // 7: fine part
    std::int8_t offsetQ;             // 8
};
static_assert(sizeof(QUIL_GsmBbTxHighBand) == 9, "QUIL_GsmBbTxHighBand layout");

struct QUIL_GsmBbTxRecord {
    QUIL_GsmBbTxHighBand low;        // 0: the same fields of the low band
    std::uint8_t isCalibrated;       // 9
    std::uint8_t reserved10[2];      // 10
    std::int32_t batLowVoltage;      // 12: volt x 1 000 000
    std::int32_t batHighVoltage;     // 16
    std::int32_t batLowTemperature;  // 20: degree x 1000
    std::int32_t batHighTemperature; // 24
    QUIL_GsmBbTxHighBand high;       // 28
    std::int8_t phaseSel;            // 37
    std::int8_t phaseSelHigh;        // 38
    std::uint8_t reserved39;         // 39
};
static_assert(sizeof(QUIL_GsmBbTxRecord) == 40, "QUIL_GsmBbTxRecord layout");
static_assert(offsetof(QUIL_GsmBbTxRecord, isCalibrated) == 9, "layout");
static_assert(offsetof(QUIL_GsmBbTxRecord, batLowVoltage) == 12, "layout");
static_assert(offsetof(QUIL_GsmBbTxRecord, high) == 28, "layout");
static_assert(offsetof(QUIL_GsmBbTxRecord, phaseSel) == 37, "layout");

// Battery values of the extended record: ultra low, low, high, ultra high.
enum : int { QUIL_GSM_BB_TX_BATTERY_LEVELS = 4 };

struct QUIL_GsmBbTxRecordEx {
    QUIL_GsmBbTxHighBand low;                                  // 0
    std::uint8_t isCalibrated;                                 // 9
    std::uint8_t reserved10[2];                                // 10
    std::int32_t batVoltage[QUIL_GSM_BB_TX_BATTERY_LEVELS];    // 12: volt x 1 000 000
    std::int32_t batTemperature[QUIL_GSM_BB_TX_BATTERY_LEVELS];  // 28: degree x 1000
    QUIL_GsmBbTxHighBand high;                                 // 44
    std::int8_t phaseSel;                                      // 53
    std::int8_t phaseSelHigh;                                  // 54
    std::uint8_t reserved55;                                   // 55
};
static_assert(sizeof(QUIL_GsmBbTxRecordEx) == 56, "QUIL_GsmBbTxRecordEx layout");
static_assert(offsetof(QUIL_GsmBbTxRecordEx, batVoltage) == 12, "layout");
static_assert(offsetof(QUIL_GsmBbTxRecordEx, batTemperature) == 28, "layout");
static_assert(offsetof(QUIL_GsmBbTxRecordEx, high) == 44, "layout");
static_assert(offsetof(QUIL_GsmBbTxRecordEx, phaseSel) == 53, "layout");

#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Functions

// Ramp table of one band <-> record of its GMSK or EPSK ramp-table LID (ordinals 35, 36).
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeGsmRampTable(const QUIL_GsmRampTable* table, std::uint8_t* buffer,
                                                       int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeGsmRampTable(QUIL_GsmRampTable* table, const std::uint8_t* buffer,
                                                         int bufferSize);
// PA Vbias <-> record of NVRAM_EF_L1_RFSPECIALCOEF_LID: older layout (ordinals 608, 609),
// version-1 layout (1649, 1650).
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeGsmPaVbias(const QUIL_GsmPaVbias* block, std::uint8_t* buffer,
                                                     int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeGsmPaVbias(QUIL_GsmPaVbias* block, const std::uint8_t* buffer,
                                                       int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeGsmPaVbiasV1(const QUIL_GsmPaVbiasV1* block, std::uint8_t* buffer,
                                                       int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeGsmPaVbiasV1(QUIL_GsmPaVbiasV1* block, const std::uint8_t* buffer,
                                                         int bufferSize);
// BB TX record <-> record of NVRAM_EF_L1_TXIQ_LID (ordinals 685, 686).
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeGsmBbTx(const QUIL_GsmBbTxRecord* record, std::uint8_t* buffer,
                                                  int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeGsmBbTx(QUIL_GsmBbTxRecord* record, const std::uint8_t* buffer,
                                                    int bufferSize);
// The extended BB TX record of targets that take their TX calibration by L1 commands (ordinals
// 9104, 9103); the connection context names the target whose record layout applies.
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeGsmBbTxEx(QuilContext ctx, const QUIL_GsmBbTxRecordEx* record,
                                                    std::uint8_t* buffer, int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeGsmBbTxEx(QuilContext ctx, QUIL_GsmBbTxRecordEx* record,
                                                      const std::uint8_t* buffer, int bufferSize);

// L1 APC tables of the flagged bands of each modulation (ordinals 1805, 1803). The read fills
// the records of the flagged bands and leaves the rest of the confirm as the caller gave it; the
// write replaces exactly the flagged bands and must carry the value 1 first.
QUIL_API_EXPORT int QUIL_Rf_GetApcData_r(QuilContext ctx, int timeoutMs, const QUIL_GsmApcL1_ReadReq* req,
                                         QUIL_GsmApcL1_ReadCnf* cnf);
QUIL_API_EXPORT int QUIL_Rf_SetApcData_r(QuilContext ctx, int timeoutMs, const QUIL_GsmApcL1_WriteReq* req);

}  // extern "C"
