#pragma once
// Device command library API of the TD-SCDMA calibration-data items: the NVRAM record
// conversions of the TD-SCDMA LIDs (AFC, temperature ADC, RX path loss, TXDAC, TXCLPC) and the
// TD-SCDMA NVRAM transfer commands, which move the path-loss, TXDAC and TXCLPC records of one
// band group without the NVRAM database.
//
// The conversions take no connection context and no time-out and work on the NVRAM database of
// the connected target; the library exports them by ordinal (kept beside each function and
// named in the simulated target's journal). The transfer commands are bound by name and take
// the connection context first and a time-out in milliseconds. 0 is success; other results are
// QuilCoreResult codes (QuilCore.h). Records are little-endian.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum : int {
    QUIL_TDS_BAND_GROUPS = 5,
    QUIL_TDS_SUBBANDS = 15,
    QUIL_TDS_TEMPERATURE_POINTS = 8,
    QUIL_TDS_GAIN_MODES = 4,      // path-loss record of the first two forms
    QUIL_TDS_GAIN_MODES_V3 = 8,   // path-loss record of the 8-level form
    QUIL_TDS_PA_MODES = 3,
    QUIL_TDS_TADC_VALUES = 8,
    QUIL_TDS_PD_POINTS = 3,
};

// Ordinals of the library's exports.
enum : int {
    QUIL_ORD_NVRAM_COMPOSE_TDS_TADC = 10001,
    QUIL_ORD_NVRAM_DECOMPOSE_TDS_TADC = 10002,
    QUIL_ORD_NVRAM_COMPOSE_TDS_AFC = 10004,
    QUIL_ORD_NVRAM_DECOMPOSE_TDS_AFC = 10005,
    QUIL_ORD_NVRAM_COMPOSE_TDS_PATHLOSS = 10007,
    QUIL_ORD_NVRAM_DECOMPOSE_TDS_PATHLOSS = 10008,
    QUIL_ORD_NVRAM_COMPOSE_TDS_TXDAC = 10010,
    QUIL_ORD_NVRAM_DECOMPOSE_TDS_TXDAC = 10011,
    QUIL_ORD_NVRAM_COMPOSE_TDS_TXCLPC = 10013,
    QUIL_ORD_NVRAM_DECOMPOSE_TDS_TXCLPC = 10014,
};

// Status of the transfer answers.
enum : std::uint16_t { QUIL_TDS_NVRAM_OPER_SUCCESS = 30 };

// Record identifiers of the TX transfers.
enum : std::uint32_t {
    QUIL_TDS_TX_ID_TXCLPC_READ = 0xABC6,
    QUIL_TDS_TX_ID_TXCLPC_WRITE = 0xABC7,
    QUIL_TDS_TX_ID_TXDAC_READ = 0xABC8,
    QUIL_TDS_TX_ID_TXDAC_WRITE = 0xABC9,
};

// Version words of the transfer requests.
enum : std::uint16_t {
    QUIL_TDS_TRANSFER_PATHLOSS = 1,     // path-loss record of the first form
    QUIL_TDS_TRANSFER_8LEVEL = 2,       // 8-level path loss and the TX records
};

#pragma pack(push, 1)

// Data of the AFC conversion (4 bytes).
struct QUIL_TdsAfcData {
    std::uint16_t initValue;  // 0: initial AFC DAC value
    std::uint16_t slopeInv;   // 2: 4096 / slope
};
static_assert(sizeof(QUIL_TdsAfcData) == 4, "QUIL_TdsAfcData layout");
static_assert(offsetof(QUIL_TdsAfcData, slopeInv) == 2, "layout");

// Data of the temperature ADC conversion (16 bytes).
struct QUIL_TdsTadcData {
    std::uint16_t adc[QUIL_TDS_TADC_VALUES];
};
static_assert(sizeof(QUIL_TdsTadcData) == 16, "QUIL_TdsTadcData layout");

// Path-loss record of one band group, first and second form (214 bytes).
struct QUIL_TdsPathLossRecord {
    std::uint16_t subbandMaxUarfcn[QUIL_TDS_SUBBANDS];                                 // 0
    std::int16_t subbandRxLoss[QUIL_TDS_GAIN_MODES][QUIL_TDS_SUBBANDS];                // 30
    std::int16_t temperatureRxLoss[QUIL_TDS_GAIN_MODES][QUIL_TDS_TEMPERATURE_POINTS];  // 150
};
static_assert(sizeof(QUIL_TdsPathLossRecord) == 214, "QUIL_TdsPathLossRecord layout");
static_assert(offsetof(QUIL_TdsPathLossRecord, subbandRxLoss) == 30, "layout");
static_assert(offsetof(QUIL_TdsPathLossRecord, temperatureRxLoss) == 150, "layout");

// Path-loss record of one band group, 8-level form (398 bytes).
struct QUIL_TdsPathLossRecordV3 {
    std::uint16_t subbandMaxUarfcn[QUIL_TDS_SUBBANDS];                                    // 0
    std::int16_t subbandRxLoss[QUIL_TDS_GAIN_MODES_V3][QUIL_TDS_SUBBANDS];                // 30
    std::int16_t temperatureRxLoss[QUIL_TDS_GAIN_MODES_V3][QUIL_TDS_TEMPERATURE_POINTS];  // 270
};
static_assert(sizeof(QUIL_TdsPathLossRecordV3) == 398, "QUIL_TdsPathLossRecordV3 layout");
static_assert(offsetof(QUIL_TdsPathLossRecordV3, subbandRxLoss) == 30, "layout");
static_assert(offsetof(QUIL_TdsPathLossRecordV3, temperatureRxLoss) == 270, "layout");

// TXDAC record of one band group (228 bytes); powers in 1/32 dB.
struct QUIL_TdsTxDacRecord {
    std::uint16_t vgaDac[QUIL_TDS_PA_MODES][4];                                   // 0
    std::int16_t power[QUIL_TDS_PA_MODES][4];                                     // 24
    std::uint16_t subbandMaxUarfcn[QUIL_TDS_SUBBANDS];                            // 48
    std::int16_t subbandPowerComp[QUIL_TDS_PA_MODES][QUIL_TDS_SUBBANDS];          // 78
    std::int16_t temperatureComp[QUIL_TDS_PA_MODES][QUIL_TDS_TEMPERATURE_POINTS];  // 168
    std::uint16_t start1;                                                         // 216
    std::uint16_t end1;                                                           // 218
    std::uint16_t start2;                                                         // 220
    std::uint16_t end2;                                                           // 222
    std::int16_t maxPower;       // 224: max power, or the max power offset (APC start ex)
    std::uint16_t maxVgaDac;     // 226: max VGA DAC, or the UPA max power offset (APC start ex)
};
static_assert(sizeof(QUIL_TdsTxDacRecord) == 228, "QUIL_TdsTxDacRecord layout");
static_assert(offsetof(QUIL_TdsTxDacRecord, power) == 24, "layout");
static_assert(offsetof(QUIL_TdsTxDacRecord, subbandMaxUarfcn) == 48, "layout");
static_assert(offsetof(QUIL_TdsTxDacRecord, subbandPowerComp) == 78, "layout");
static_assert(offsetof(QUIL_TdsTxDacRecord, temperatureComp) == 168, "layout");
static_assert(offsetof(QUIL_TdsTxDacRecord, start1) == 216, "layout");
static_assert(offsetof(QUIL_TdsTxDacRecord, maxPower) == 224, "layout");
static_assert(offsetof(QUIL_TdsTxDacRecord, maxVgaDac) == 226, "layout");

// TXCLPC record of one band group (36 bytes); powers in 1/32 dB.
struct QUIL_TdsTxClpcRecord {
    std::int16_t pdPowerComp[QUIL_TDS_PD_POINTS];        // 0
    std::int16_t pdSubbandPowerComp[QUIL_TDS_SUBBANDS];  // 6
};
static_assert(sizeof(QUIL_TdsTxClpcRecord) == 36, "QUIL_TdsTxClpcRecord layout");
static_assert(offsetof(QUIL_TdsTxClpcRecord, pdSubbandPowerComp) == 6, "layout");

// --- Transfers. Every answer starts with this 8-byte header.
struct QUIL_TdsNvramCnfHeader {
    std::uint16_t bandIndex;  // 0: the band group asked for
    std::uint16_t version;    // 2: the request's version word
    std::uint16_t status;     // 4: QUIL_TDS_NVRAM_OPER_SUCCESS when the target took the request
    std::uint16_t reserved;   // 6
};
static_assert(sizeof(QUIL_TdsNvramCnfHeader) == 8, "QUIL_TdsNvramCnfHeader layout");
static_assert(offsetof(QUIL_TdsNvramCnfHeader, status) == 4, "layout");

// Path-loss read request of both forms (4 bytes).
struct QUIL_TdsPathLossRead_Req {
    std::uint16_t bandIndex;  // 0
    std::uint16_t version;    // 2: QUIL_TDS_TRANSFER_PATHLOSS or QUIL_TDS_TRANSFER_8LEVEL
};
static_assert(sizeof(QUIL_TdsPathLossRead_Req) == 4, "QUIL_TdsPathLossRead_Req layout");

struct QUIL_TdsPathLossRead_Cnf {
    QUIL_TdsNvramCnfHeader header;  // 0
    QUIL_TdsPathLossRecord record;  // 8
};
static_assert(sizeof(QUIL_TdsPathLossRead_Cnf) == 222, "QUIL_TdsPathLossRead_Cnf layout");

struct QUIL_TdsPathLossWrite_Req {
    std::uint16_t bandIndex;        // 0
    std::uint16_t version;          // 2: QUIL_TDS_TRANSFER_PATHLOSS
    std::uint8_t reserved4[4];      // 4
    QUIL_TdsPathLossRecord record;  // 8
};
static_assert(sizeof(QUIL_TdsPathLossWrite_Req) == 222, "QUIL_TdsPathLossWrite_Req layout");
static_assert(offsetof(QUIL_TdsPathLossWrite_Req, record) == 8, "layout");

struct QUIL_TdsPathLoss8LevelRead_Cnf {
    QUIL_TdsNvramCnfHeader header;    // 0
    QUIL_TdsPathLossRecordV3 record;  // 8
};
static_assert(sizeof(QUIL_TdsPathLoss8LevelRead_Cnf) == 406, "QUIL_TdsPathLoss8LevelRead_Cnf layout");

struct QUIL_TdsPathLoss8LevelWrite_Req {
    std::uint16_t bandIndex;          // 0
    std::uint16_t version;            // 2: QUIL_TDS_TRANSFER_8LEVEL
    std::uint8_t reserved4[4];        // 4: 0
    QUIL_TdsPathLossRecordV3 record;  // 8
};
static_assert(sizeof(QUIL_TdsPathLoss8LevelWrite_Req) == 406, "QUIL_TdsPathLoss8LevelWrite_Req layout");
static_assert(offsetof(QUIL_TdsPathLoss8LevelWrite_Req, record) == 8, "layout");

// Header of the TX transfer requests.
struct QUIL_TdsTxReqHeader {
    std::uint16_t bandIndex;  // 0
    std::uint16_t version;    // 2: QUIL_TDS_TRANSFER_8LEVEL
    std::uint32_t recordId;   // 4: QUIL_TDS_TX_ID_*
};
static_assert(sizeof(QUIL_TdsTxReqHeader) == 8, "QUIL_TdsTxReqHeader layout");
static_assert(offsetof(QUIL_TdsTxReqHeader, recordId) == 4, "layout");

// The TXDAC record with the two power offsets of the V3 TPC data (232 bytes).
struct QUIL_TdsTxDacBody {
    QUIL_TdsTxDacRecord record;        // 0
    std::int16_t wantedPowerOffset;    // 228: 1/32 dB
    std::int16_t paMiddlePowerOffset;  // 230: 1/32 dB
};
static_assert(sizeof(QUIL_TdsTxDacBody) == 232, "QUIL_TdsTxDacBody layout");
static_assert(offsetof(QUIL_TdsTxDacBody, wantedPowerOffset) == 228, "layout");

struct QUIL_TdsTxDacRead_Cnf {
    QUIL_TdsNvramCnfHeader header;  // 0
    QUIL_TdsTxDacBody body;         // 8
};
static_assert(sizeof(QUIL_TdsTxDacRead_Cnf) == 240, "QUIL_TdsTxDacRead_Cnf layout");

struct QUIL_TdsTxDacWrite_Req {
    QUIL_TdsTxReqHeader header;  // 0
    QUIL_TdsTxDacBody body;      // 8
};
static_assert(sizeof(QUIL_TdsTxDacWrite_Req) == 240, "QUIL_TdsTxDacWrite_Req layout");

struct QUIL_TdsTxClpcRead_Cnf {
    QUIL_TdsNvramCnfHeader header;  // 0
    QUIL_TdsTxClpcRecord record;    // 8
};
static_assert(sizeof(QUIL_TdsTxClpcRead_Cnf) == 44, "QUIL_TdsTxClpcRead_Cnf layout");

struct QUIL_TdsTxClpcWrite_Req {
    QUIL_TdsTxReqHeader header;   // 0
    QUIL_TdsTxClpcRecord record;  // 8
};
static_assert(sizeof(QUIL_TdsTxClpcWrite_Req) == 44, "QUIL_TdsTxClpcWrite_Req layout");

#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Functions

// NVRAM record conversions (no context, no time-out). bufferSize must be the LID's record size;
// QUIL_CORE_NOT_FOUND when the database has no LID of the record's kind, QUIL_CORE_INVALID_ARGUMENT
// for a null pointer or another size. The path-loss, TXDAC and TXCLPC records of the five band
// groups share one layout each, so any of their LIDs' record size fits.
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeTdsTadc(const QUIL_TdsTadcData* data, std::uint8_t* buffer, int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeTdsTadc(QUIL_TdsTadcData* data, const std::uint8_t* buffer,
                                                    int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeTdsAfc(const QUIL_TdsAfcData* data, std::uint8_t* buffer, int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeTdsAfc(QUIL_TdsAfcData* data, const std::uint8_t* buffer, int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeTdsPathLoss(const QUIL_TdsPathLossRecord* record, std::uint8_t* buffer,
                                                      int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeTdsPathLoss(QUIL_TdsPathLossRecord* record, const std::uint8_t* buffer,
                                                        int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeTdsTxDac(const QUIL_TdsTxDacRecord* record, std::uint8_t* buffer,
                                                   int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeTdsTxDac(QUIL_TdsTxDacRecord* record, const std::uint8_t* buffer,
                                                     int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeTdsTxClpc(const QUIL_TdsTxClpcRecord* record, std::uint8_t* buffer,
                                                    int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeTdsTxClpc(QUIL_TdsTxClpcRecord* record, const std::uint8_t* buffer,
                                                      int bufferSize);

// Path-loss transfers of one band group (band index 0 to 4). The first form's write carries no
// answer; a failed result means nothing was written.
QUIL_API_EXPORT int JQD_Quil_NVRAM_Pathloss_Read_r(QuilContext ctx, int timeoutMs, const QUIL_TdsPathLossRead_Req* req,
                                                   QUIL_TdsPathLossRead_Cnf* cnf);
QUIL_API_EXPORT int JQD_Quil_NVRAM_Pathloss_Write_r(QuilContext ctx, int timeoutMs,
                                                    const QUIL_TdsPathLossWrite_Req* req);
QUIL_API_EXPORT int JQD_Quil_NVRAM_Pathloss_8level_Read_r(QuilContext ctx, int timeoutMs,
                                                          const QUIL_TdsPathLossRead_Req* req,
                                                          QUIL_TdsPathLoss8LevelRead_Cnf* cnf);
QUIL_API_EXPORT int JQD_Quil_NVRAM_Pathloss_8level_Write_r(QuilContext ctx, int timeoutMs,
                                                           const QUIL_TdsPathLoss8LevelWrite_Req* req);

// TX transfers: the request's record identifier names the record and the direction, and fixes
// both lengths (TXDAC read 8 -> 240, TXDAC write 240 -> 8, TXCLPC read 8 -> 44, TXCLPC write
// 44 -> 8 bytes). The answer's status tells whether the target took the request; an identifier
// it does not know is answered with another status, not a failed result.
QUIL_API_EXPORT int JQD_Quil_NVRAM_TX_Read_r(QuilContext ctx, int timeoutMs, const void* req, int reqLen, void* cnf,
                                             int cnfLen);
QUIL_API_EXPORT int JQD_Quil_NVRAM_TX_Write_r(QuilContext ctx, int timeoutMs, const void* req, int reqLen, void* cnf,
                                              int cnfLen);

}  // extern "C"
