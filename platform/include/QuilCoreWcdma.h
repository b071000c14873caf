#pragma once
// Device command library API of the WCDMA calibration-data items: the NVRAM record converters of
// the WCDMA LIDs (temperature ADC, RX path loss of both paths, PA drift, PRACH temperature
// compensation), the L1 RX path-loss commands of the older per-band forms, the grouped records
// that carry RX path loss (main and diversity) and TPC band records together, and the MIPI
// table commands.
//
// The converters work inside the library on a record buffer the caller read or will write
// (no context, no time-out): compose is structure -> record, decompose record -> structure;
// a buffer smaller than the structure's part of the record is refused with 2.
//
// Target commands take the connection context first and a time-out in milliseconds; 0 is
// success. The library's ordinal of every function is kept beside it (QUIL_WCDMA_ORD_*).
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

// Every record below is laid out naturally (no packing): the asserts pin sizes and offsets, and
// the items may keep the records in arrays and take the address of any field.

enum : int {
    QUIL_WCDMA_MAX_BAND = 19,
    QUIL_WCDMA_TEMPERATURES = 8,    // temperature points of the compensation tables
    QUIL_WCDMA_UARFCN_POINTS = 15,  // channel points of a path-loss table
};

// ---------------------------------------------------------------------------------------------
// NVRAM structures (the decomposed forms of the WCDMA LIDs)

// "NVRAM_EF_UL1_TEMP_DAC_LID": eight ADC readings and one word the database keeps.
struct QUIL_WCDMA_TempDacData {
    std::int16_t adc[8];     // 0
    std::int16_t reserved;   // 16
};
static_assert(sizeof(QUIL_WCDMA_TempDacData) == 18, "QUIL_WCDMA_TempDacData layout");

// "NVRAM_EF_UL1_TXPADRIFTCOMP_BAND<n>_LID": W and H compensation per PA mode change, dB x 32.
// Mode changes in order: low->middle, low->high, middle->low, middle->high, high->low,
// high->middle.
struct QUIL_WCDMA_PaDriftBandData {
    std::int16_t w[6][2];  // 0
    std::int16_t h[6][4];  // 24
};
static_assert(sizeof(QUIL_WCDMA_PaDriftBandData) == 72, "QUIL_WCDMA_PaDriftBandData layout");
static_assert(offsetof(QUIL_WCDMA_PaDriftBandData, h) == 24, "layout");

// "NVRAM_EF_UL1_TXPRACHTMCOMP_BAND<n>_LID": eight entries per PA mode (high, middle, low); the
// items use the first word of an entry (dB x 32), the other two bytes are the database's.
struct QUIL_WCDMA_PrachTempCompEntry {
    std::int16_t value;       // 0
    std::uint8_t other[2];    // 2
};
struct QUIL_WCDMA_PrachTempCompBandData {
    QUIL_WCDMA_PrachTempCompEntry mode[3][8];  // 0, 32, 64
};
static_assert(sizeof(QUIL_WCDMA_PrachTempCompEntry) == 4, "layout");
static_assert(sizeof(QUIL_WCDMA_PrachTempCompBandData) == 96, "QUIL_WCDMA_PrachTempCompBandData layout");

// One channel point of the quarter-dB path-loss tables.
struct QUIL_WCDMA_PathLossPoint {
    std::uint16_t maxUarfcn;  // 0
    std::int8_t loss[4];      // 2: high, mid, low mode; the fourth is the low power mode where
                              // the record has one, else unused
};
static_assert(sizeof(QUIL_WCDMA_PathLossPoint) == 6, "layout");

// "NVRAM_EF_UL1_PATHLOSS_BAND<n>_LID": 8 temperature tables of 15 points.
struct QUIL_WCDMA_PathLossBand {
    QUIL_WCDMA_PathLossPoint table[8][15];  // 0; table t at 90 t
};
static_assert(sizeof(QUIL_WCDMA_PathLossBand) == 720, "QUIL_WCDMA_PathLossBand layout");

// "NVRAM_EF_UL1_PATHLOSS2_BAND<n>_LID" (diversity path), and the band record of the first L1
// path-loss form (whose fourth loss is the low power mode).
struct QUIL_WCDMA_PathLossOffsetBand {
    std::int8_t temperatureOffset[8];       // 0
    QUIL_WCDMA_PathLossPoint point[15];     // 8
};
static_assert(sizeof(QUIL_WCDMA_PathLossOffsetBand) == 98, "QUIL_WCDMA_PathLossOffsetBand layout");

// ---------------------------------------------------------------------------------------------
// L1 path-loss band records

// Second L1 form: six gain steps in the high and the low power mode, quarter dB.
struct QUIL_WCDMA_PathLossV2Point {
    std::uint16_t maxUarfcn;  // 0
    std::int8_t hpm[6];       // 2
    std::int8_t lpm[6];       // 8
};
struct QUIL_WCDMA_PathLossV2Band {
    std::uint8_t head[2];                     // 0: filled by the read, never sent back
    std::int8_t temperatureOffset[8];         // 2
    QUIL_WCDMA_PathLossV2Point point[15];     // 10
};
static_assert(sizeof(QUIL_WCDMA_PathLossV2Point) == 14, "layout");
static_assert(sizeof(QUIL_WCDMA_PathLossV2Band) == 220, "QUIL_WCDMA_PathLossV2Band layout");
static_assert(offsetof(QUIL_WCDMA_PathLossV2Band, point) == 10, "layout");

// Versioned interface 1 and 2: seven gain steps per power mode, 1/32 dB.
struct QUIL_WCDMA_PathLossV3Point {
    std::uint16_t maxUarfcn;  // 0
    std::int16_t hpm[7];      // 2
    std::int16_t lpm[7];      // 16
};
struct QUIL_WCDMA_PathLossV3Band {
    std::uint8_t band;                        // 0: 1 .. 19
    std::uint8_t readFlag;                    // 1: set by the read command only
    std::int8_t temperatureOffset[8];         // 2
    QUIL_WCDMA_PathLossV3Point point[15];     // 10
};
static_assert(sizeof(QUIL_WCDMA_PathLossV3Point) == 30, "layout");
static_assert(sizeof(QUIL_WCDMA_PathLossV3Band) == 460, "QUIL_WCDMA_PathLossV3Band layout");
static_assert(offsetof(QUIL_WCDMA_PathLossV3Band, point) == 10, "layout");

// Versioned interface 3: eight gain steps in three modes, 16-bit temperature offsets.
struct QUIL_WCDMA_PathLossV7Point {
    std::uint16_t maxUarfcn;  // 0
    std::int16_t hpm[8];      // 2
    std::int16_t lpm[8];      // 18
    std::int16_t tkm[8];      // 34
};
struct QUIL_WCDMA_PathLossV7Band {
    std::uint8_t band;                        // 0
    std::uint8_t readFlag;                    // 1
    std::int16_t temperatureOffset[8];        // 2
    QUIL_WCDMA_PathLossV7Point point[15];     // 18
};
static_assert(sizeof(QUIL_WCDMA_PathLossV7Point) == 50, "layout");
static_assert(sizeof(QUIL_WCDMA_PathLossV7Band) == 768, "QUIL_WCDMA_PathLossV7Band layout");
static_assert(offsetof(QUIL_WCDMA_PathLossV7Band, point) == 18, "layout");

// Per-band requests of the older L1 forms (zero-filled before they are built).
struct QUIL_WCDMA_PathLossV1SetReq {
    std::uint8_t band;                        // 0
    std::uint8_t path;                        // 1: 1 main, 2 diversity
    QUIL_WCDMA_PathLossOffsetBand record;     // 2
};
static_assert(sizeof(QUIL_WCDMA_PathLossV1SetReq) == 100, "layout");
struct QUIL_WCDMA_PathLossV1GetReq {
    std::uint8_t band;  // 0
    std::uint8_t path;  // 1
};
static_assert(sizeof(QUIL_WCDMA_PathLossV1GetReq) == 2, "layout");
struct QUIL_WCDMA_PathLossV2SetReq {
    std::uint8_t one[2];                          // 0: 1, 1
    std::uint8_t band;                            // 2
    std::uint8_t path;                            // 3
    std::int8_t temperatureOffset[8];             // 4: the band record from its offset 2
    QUIL_WCDMA_PathLossV2Point point[15];         // 12
};
static_assert(sizeof(QUIL_WCDMA_PathLossV2SetReq) == 222, "layout");
struct QUIL_WCDMA_PathLossV2GetReq {
    std::uint8_t one;   // 0: 1
    std::uint8_t band;  // 1
    std::uint8_t path;  // 2
};
static_assert(sizeof(QUIL_WCDMA_PathLossV2GetReq) == 3, "layout");

// ---------------------------------------------------------------------------------------------
// Grouped records: RX path loss of both paths and TPC band records in one record.
//
// Write record: byte 0 = 1; bytes 1, 2, 3 the number of main-path, diversity-path and TPC band
// records; then the three regions. The target updates a region only when its count is not 0.
// Read request: bytes 0, 1, 2 the three counts, byte lists of the band numbers after them.
// Read response: bytes 0, 1, 2 the counts of records returned, the regions as in the write
// record, each record beginning with its band number.

enum : int {
    QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE = 812,
    QUIL_WCDMA_GROUP_V3_BANDS = 5,
    QUIL_WCDMA_GROUP_V5_BANDS = 8,
    QUIL_WCDMA_GROUP_V7_BANDS = 8,
};

struct QUIL_WCDMA_GroupV3Record {
    std::uint8_t head[4];                                       // 0
    QUIL_WCDMA_PathLossV3Band main[5];                          // 4
    QUIL_WCDMA_PathLossV3Band diversity[5];                     // 2304
    std::uint8_t tpc[5][QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE];    // 4604
};
static_assert(sizeof(QUIL_WCDMA_GroupV3Record) == 8664, "QUIL_WCDMA_GroupV3Record layout");
static_assert(offsetof(QUIL_WCDMA_GroupV3Record, diversity) == 2304, "layout");
static_assert(offsetof(QUIL_WCDMA_GroupV3Record, tpc) == 4604, "layout");

struct QUIL_WCDMA_GroupV5Record {
    std::uint8_t head[4];                                       // 0
    QUIL_WCDMA_PathLossV3Band main[8];                          // 4
    QUIL_WCDMA_PathLossV3Band diversity[8];                     // 3684
    std::uint8_t tpc[8][QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE];    // 7364
};
static_assert(sizeof(QUIL_WCDMA_GroupV5Record) == 13860, "QUIL_WCDMA_GroupV5Record layout");
static_assert(offsetof(QUIL_WCDMA_GroupV5Record, diversity) == 3684, "layout");
static_assert(offsetof(QUIL_WCDMA_GroupV5Record, tpc) == 7364, "layout");

struct QUIL_WCDMA_GroupV7Record {
    std::uint8_t head[4];                                       // 0
    QUIL_WCDMA_PathLossV7Band main[8];                          // 4
    QUIL_WCDMA_PathLossV7Band diversity[8];                     // 6148
    std::uint8_t tpc[8][QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE];    // 12292
};
static_assert(sizeof(QUIL_WCDMA_GroupV7Record) == 18788, "QUIL_WCDMA_GroupV7Record layout");
static_assert(offsetof(QUIL_WCDMA_GroupV7Record, diversity) == 6148, "layout");
static_assert(offsetof(QUIL_WCDMA_GroupV7Record, tpc) == 12292, "layout");

struct QUIL_WCDMA_GroupV3ReadReq {
    std::uint8_t count[3];       // 0: main, diversity, TPC
    std::uint8_t mainBands[5];   // 3
    std::uint8_t divBands[5];    // 8
    std::uint8_t tpcBands[5];    // 13
};
static_assert(sizeof(QUIL_WCDMA_GroupV3ReadReq) == 18, "layout");
static_assert(offsetof(QUIL_WCDMA_GroupV3ReadReq, tpcBands) == 13, "layout");

// Read request of the eight-band records (V5 and V7).
struct QUIL_WCDMA_GroupV5ReadReq {
    std::uint8_t count[3];       // 0
    std::uint8_t mainBands[8];   // 3
    std::uint8_t divBands[8];    // 11
    std::uint8_t tpcBands[8];    // 19
};
static_assert(sizeof(QUIL_WCDMA_GroupV5ReadReq) == 27, "layout");
static_assert(offsetof(QUIL_WCDMA_GroupV5ReadReq, tpcBands) == 19, "layout");

// ---------------------------------------------------------------------------------------------
// TPC (transmit power control)

// One sub-band point and one temperature point of the TX DAC tables.
struct QUIL_WCDMA_SubBandEntry {
    std::uint16_t maxUarfcn;  // 0
    std::int16_t offsetDb;    // 2: dB x 32
    std::int16_t offsetDac;   // 4
};
struct QUIL_WCDMA_TempCompEntry {
    std::int16_t offsetDb;    // 0: dB x 32
    std::int16_t offsetDac;   // 2
};
static_assert(sizeof(QUIL_WCDMA_SubBandEntry) == 6 && sizeof(QUIL_WCDMA_TempCompEntry) == 4, "layout");

// One PA mode of the TX DAC record (modes: high, middle, low).
struct QUIL_WCDMA_TxDacPaMode {
    std::uint16_t dcdcLevel;                  // 0
    std::uint16_t vbiasDac;                   // 2
    std::uint8_t vm1;                         // 4
    std::uint8_t vm2;                         // 5
    std::uint16_t vgaDac[96];                 // 6
    QUIL_WCDMA_SubBandEntry subBand[15];      // 198
    QUIL_WCDMA_TempCompEntry tempComp[8];     // 288
};
static_assert(sizeof(QUIL_WCDMA_TxDacPaMode) == 320, "QUIL_WCDMA_TxDacPaMode layout");
static_assert(offsetof(QUIL_WCDMA_TxDacPaMode, subBand) == 198, "layout");
static_assert(offsetof(QUIL_WCDMA_TxDacPaMode, tempComp) == 288, "layout");

// "NVRAM_EF_UL1_TXDAC_BAND<n>_LID" as the database decomposes it.
struct QUIL_WCDMA_TxDacBand {
    std::uint16_t dcdcLevel[2];               // 0: indexes into the DC-DC voltage table
    QUIL_WCDMA_TxDacPaMode mode[3];           // 4
    std::uint16_t paSwitch[4];                // 964: Start1, End1, Start2, End2
    std::uint8_t pdThreshold;                 // 972
    std::uint8_t pdSection;                   // 973
    std::uint16_t pdDac[32];                  // 974
    std::int16_t pdValue[32];                 // 1038: dB x 32
    QUIL_WCDMA_SubBandEntry pdSubBand[15];    // 1102
    QUIL_WCDMA_TempCompEntry pdTempComp[8];   // 1192
};
static_assert(sizeof(QUIL_WCDMA_TxDacBand) == 1224, "QUIL_WCDMA_TxDacBand layout");
static_assert(offsetof(QUIL_WCDMA_TxDacBand, paSwitch) == 964, "layout");
static_assert(offsetof(QUIL_WCDMA_TxDacBand, pdThreshold) == 972, "layout");
static_assert(offsetof(QUIL_WCDMA_TxDacBand, pdDac) == 974, "layout");
static_assert(offsetof(QUIL_WCDMA_TxDacBand, pdValue) == 1038, "layout");
static_assert(offsetof(QUIL_WCDMA_TxDacBand, pdSubBand) == 1102, "layout");
static_assert(offsetof(QUIL_WCDMA_TxDacBand, pdTempComp) == 1192, "layout");

// One PMU level of the PA octave-level table.
struct QUIL_WCDMA_PmuLevel {
    std::uint8_t paMode;    // 0: 0 high, 1 middle, 2 low, 3 any other
    std::int8_t prf;        // 1
    std::uint8_t dcdc;      // 2: register value of a VPA voltage
    std::uint8_t vm1;       // 3
    std::uint8_t vm2;       // 4
    std::uint8_t unused;    // 5
    std::uint16_t vbias;    // 6
    std::uint16_t paGain;   // 8: value x 32
};
static_assert(sizeof(QUIL_WCDMA_PmuLevel) == 10, "layout");

// "NVRAM_EF_UL1_TXPAOCTLEV_BAND<n>_LID" as the database decomposes it.
struct QUIL_WCDMA_PaOctLevel {
    std::uint8_t sections;             // 0
    std::uint8_t unused[3];            // 1
    std::int32_t phase[3];             // 4: one phase word per PA mode
    QUIL_WCDMA_PmuLevel level[8];      // 16
};
static_assert(sizeof(QUIL_WCDMA_PaOctLevel) == 96, "QUIL_WCDMA_PaOctLevel layout");
static_assert(offsetof(QUIL_WCDMA_PaOctLevel, level) == 16, "layout");

// Byte offsets of the 812-byte L1 TPC band record.
enum : int {
    QUIL_WCDMA_TPC_L1_DCDC = 2,          // TX DAC bytes 0 .. 3
    QUIL_WCDMA_TPC_L1_MODE = 6,          // + 148 m: DC-DC level, VBias, Vm1, Vm2, VGA DAC 0 .. 9,
    QUIL_WCDMA_TPC_L1_MODE_SIZE = 148,   //   sub-band table, temperature compensation
    QUIL_WCDMA_TPC_L1_PA_SWITCH = 450,
    QUIL_WCDMA_TPC_L1_PD = 458,          // TX DAC bytes 972 .. 1223
    QUIL_WCDMA_TPC_L1_OCT_LEVEL = 712,
    QUIL_WCDMA_TPC_L1_PGA_A = 808,
    QUIL_WCDMA_TPC_L1_PGA_B = 810,
};

struct QUIL_WCDMA_TpcL1SetReq {
    std::uint8_t head[4];                                       // 0: 1, 1, 0, 0
    std::uint8_t record[QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE];    // 4: the band record, byte 4 its band
};
static_assert(sizeof(QUIL_WCDMA_TpcL1SetReq) == 816, "layout");
struct QUIL_WCDMA_TpcL1GetReq {
    std::uint8_t one;   // 0: 1
    std::uint8_t band;  // 1
};
struct QUIL_WCDMA_TpcL1Record {
    std::uint8_t bytes[QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE];
};

// The VPA voltages the target's PMU offers.
struct QUIL_WCDMA_VpaVoltageList {
    std::uint32_t count;              // 0
    std::uint32_t microvolts[255];    // 4
    std::uint32_t registers[255];     // 1024
};
static_assert(sizeof(QUIL_WCDMA_VpaVoltageList) == 2044, "QUIL_WCDMA_VpaVoltageList layout");

// ---------------------------------------------------------------------------------------------
// MIPI tables

struct QUIL_WCDMA_MipiRecord {
    std::uint16_t header0;      // 0
    std::uint16_t header1;      // 2
    std::uint8_t table[1024];   // 4
};
static_assert(sizeof(QUIL_WCDMA_MipiRecord) == 1028, "QUIL_WCDMA_MipiRecord layout");

struct QUIL_WCDMA_MipiSetReq {
    std::uint16_t band;         // 0
    std::uint16_t header0;      // 2
    std::uint16_t header1;      // 4
    std::uint8_t zero[2];       // 6
    std::uint8_t table[1024];   // 8
};
static_assert(sizeof(QUIL_WCDMA_MipiSetReq) == 1032, "QUIL_WCDMA_MipiSetReq layout");
static_assert(offsetof(QUIL_WCDMA_MipiSetReq, table) == 8, "layout");

// Ordinals of the functions below in the maker's library.
enum : int {
    QUIL_WCDMA_ORD_COMPOSE_TEMP_DAC = 8000,
    QUIL_WCDMA_ORD_DECOMPOSE_TEMP_DAC = 8001,
    QUIL_WCDMA_ORD_COMPOSE_PATHLOSS = 8002,
    QUIL_WCDMA_ORD_DECOMPOSE_PATHLOSS = 8003,
    QUIL_WCDMA_ORD_COMPOSE_PATHLOSS_RXD = 8089,
    QUIL_WCDMA_ORD_DECOMPOSE_PATHLOSS_RXD = 8090,
    QUIL_WCDMA_ORD_COMPOSE_TXDAC = 8038,
    QUIL_WCDMA_ORD_DECOMPOSE_TXDAC = 8039,
    QUIL_WCDMA_ORD_COMPOSE_PA_OCT_LEVEL = 8065,
    QUIL_WCDMA_ORD_DECOMPOSE_PA_OCT_LEVEL = 8066,
    QUIL_WCDMA_ORD_COMPOSE_PA_DRIFT = 8091,
    QUIL_WCDMA_ORD_DECOMPOSE_PA_DRIFT = 8092,
    QUIL_WCDMA_ORD_COMPOSE_PRACH = 8101,
    QUIL_WCDMA_ORD_DECOMPOSE_PRACH = 8102,
    QUIL_WCDMA_ORD_MIPI_SET = 8110,
    QUIL_WCDMA_ORD_MIPI_GET = 8112,
    QUIL_WCDMA_ORD_PATHLOSS_V1_SET = 8121,
    QUIL_WCDMA_ORD_PATHLOSS_V1_GET = 8123,
    QUIL_WCDMA_ORD_TPC_L1_SET = 8145,
    QUIL_WCDMA_ORD_TPC_L1_GET = 8147,
    QUIL_WCDMA_ORD_QUERY_VPA_VOLTAGES = 1378,
    QUIL_WCDMA_ORD_PATHLOSS_V2_SET = 8141,
    QUIL_WCDMA_ORD_PATHLOSS_V2_GET = 8143,
    QUIL_WCDMA_ORD_GROUP_V3_GET = 8163,
    QUIL_WCDMA_ORD_GROUP_V3_SET = 8165,
    QUIL_WCDMA_ORD_GROUP_V5_SET = 8175,
    QUIL_WCDMA_ORD_GROUP_V5_GET = 8177,
    QUIL_WCDMA_ORD_GROUP_V7_GET = 8200,
    QUIL_WCDMA_ORD_GROUP_V7_SET = 8201,
};

// --- NVRAM converters
QUIL_API_EXPORT int QuilCore_WCDMA_ComposeTempDac(const QUIL_WCDMA_TempDacData* data, std::uint8_t* buffer, int size);
QUIL_API_EXPORT int QuilCore_WCDMA_DecomposeTempDac(QUIL_WCDMA_TempDacData* data, const std::uint8_t* buffer, int size);
QUIL_API_EXPORT int QuilCore_WCDMA_ComposePathLoss(const QUIL_WCDMA_PathLossBand* data, std::uint8_t* buffer, int size);
QUIL_API_EXPORT int QuilCore_WCDMA_DecomposePathLoss(QUIL_WCDMA_PathLossBand* data, const std::uint8_t* buffer,
                                                     int size);
QUIL_API_EXPORT int QuilCore_WCDMA_ComposePathLossRxD(const QUIL_WCDMA_PathLossOffsetBand* data, std::uint8_t* buffer,
                                                      int size);
QUIL_API_EXPORT int QuilCore_WCDMA_DecomposePathLossRxD(QUIL_WCDMA_PathLossOffsetBand* data,
                                                        const std::uint8_t* buffer, int size);
QUIL_API_EXPORT int QuilCore_WCDMA_ComposePaDrift(const QUIL_WCDMA_PaDriftBandData* data, std::uint8_t* buffer,
                                                  int size);
QUIL_API_EXPORT int QuilCore_WCDMA_DecomposePaDrift(QUIL_WCDMA_PaDriftBandData* data, const std::uint8_t* buffer,
                                                    int size);
QUIL_API_EXPORT int QuilCore_WCDMA_ComposePrachTempComp(const QUIL_WCDMA_PrachTempCompBandData* data,
                                                        std::uint8_t* buffer, int size);
QUIL_API_EXPORT int QuilCore_WCDMA_DecomposePrachTempComp(QUIL_WCDMA_PrachTempCompBandData* data,
                                                          const std::uint8_t* buffer, int size);

QUIL_API_EXPORT int QuilCore_WCDMA_ComposeTxDac(const QUIL_WCDMA_TxDacBand* data, std::uint8_t* buffer, int size);
QUIL_API_EXPORT int QuilCore_WCDMA_DecomposeTxDac(QUIL_WCDMA_TxDacBand* data, const std::uint8_t* buffer, int size);
QUIL_API_EXPORT int QuilCore_WCDMA_ComposePaOctLevel(const QUIL_WCDMA_PaOctLevel* data, std::uint8_t* buffer, int size);
QUIL_API_EXPORT int QuilCore_WCDMA_DecomposePaOctLevel(QUIL_WCDMA_PaOctLevel* data, const std::uint8_t* buffer,
                                                       int size);

// --- TPC by L1 commands, one band per call
QUIL_API_EXPORT int QuilCore_WCDMA_SetTpcL1(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_TpcL1SetReq* req);
QUIL_API_EXPORT int QuilCore_WCDMA_GetTpcL1(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_TpcL1GetReq* req,
                                            QUIL_WCDMA_TpcL1Record* cnf);
// The PMU's VPA voltages; the support probe knows it as "QUIL_Util_QueryVpaVoltageList_r".
QUIL_API_EXPORT int QUIL_Util_QueryVpaVoltageList_r(QuilContext ctx, int timeoutMs, QUIL_WCDMA_VpaVoltageList* list);

// --- L1 RX path loss, one band per call
QUIL_API_EXPORT int QuilCore_WCDMA_SetRxPathLossV1(QuilContext ctx, int timeoutMs,
                                                   const QUIL_WCDMA_PathLossV1SetReq* req);
QUIL_API_EXPORT int QuilCore_WCDMA_GetRxPathLossV1(QuilContext ctx, int timeoutMs,
                                                   const QUIL_WCDMA_PathLossV1GetReq* req,
                                                   QUIL_WCDMA_PathLossOffsetBand* cnf);
QUIL_API_EXPORT int QuilCore_WCDMA_SetRxPathLossV2(QuilContext ctx, int timeoutMs,
                                                   const QUIL_WCDMA_PathLossV2SetReq* req);
QUIL_API_EXPORT int QuilCore_WCDMA_GetRxPathLossV2(QuilContext ctx, int timeoutMs,
                                                   const QUIL_WCDMA_PathLossV2GetReq* req,
                                                   QUIL_WCDMA_PathLossV2Band* cnf);

// --- Grouped path-loss and TPC records
QUIL_API_EXPORT int QuilCore_WCDMA_SetGroupV3(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV3Record* req);
QUIL_API_EXPORT int QuilCore_WCDMA_GetGroupV3(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV3ReadReq* req,
                                              QUIL_WCDMA_GroupV3Record* cnf);
QUIL_API_EXPORT int QuilCore_WCDMA_SetGroupV5(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV5Record* req);
QUIL_API_EXPORT int QuilCore_WCDMA_GetGroupV5(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV5ReadReq* req,
                                              QUIL_WCDMA_GroupV5Record* cnf);
QUIL_API_EXPORT int QuilCore_WCDMA_SetGroupV7(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV7Record* req);
QUIL_API_EXPORT int QuilCore_WCDMA_GetGroupV7(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_GroupV5ReadReq* req,
                                              QUIL_WCDMA_GroupV7Record* cnf);

// --- MIPI tables
QUIL_API_EXPORT int QuilCore_WCDMA_SetMipi(QuilContext ctx, int timeoutMs, const QUIL_WCDMA_MipiSetReq* req);
QUIL_API_EXPORT int QuilCore_WCDMA_GetMipi(QuilContext ctx, int timeoutMs, int band, QUIL_WCDMA_MipiRecord* cnf);

}  // extern "C"
