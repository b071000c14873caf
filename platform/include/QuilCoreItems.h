#pragma once
// Device command library API of the general calibration-data items and of the C2K MEID record:
// IMEI record count, IMEI record composition and check digit, GPS co-clock, multi-RAT AFC,
// multi-RAT temperature ADC, multi-RAT self-calibration and the C2K data blocks.
//
// Target commands take the connection context first and a time-out in milliseconds; 0 is
// success and any other result is one of QuilCoreResult (QuilCore.h). The IMEI record
// conversions and the check digit work inside the library and take neither.
//
// Functions that older targets lack are named to the support probe
// (QuilCore_IsFunctionSupported) by the text given beside them; callers probe first.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// IMEI

// The IMEI structure of the library (18 bytes): the IMEI text (15 digits and a terminating zero)
// and the software version number that shares the record with it.
struct QUIL_IMEI_Record {
    char imei[16];             // 0
    std::uint8_t svn;          // 16: IMEISV software version number
    std::uint8_t reserved17;   // 17
};
static_assert(sizeof(QUIL_IMEI_Record) == 18, "QUIL_IMEI_Record layout");
static_assert(offsetof(QUIL_IMEI_Record, svn) == 16, "layout");

// Bytes of one IMEI NVRAM record that the composition fills: the 15 digits as packed BCD
// (low nibble first, 0xF after the last digit), then the software version number and a spare
// byte. A record buffer may be larger; the bytes after these stay as they were.
enum : int { QUIL_IMEI_NVRAM_RECORD_MIN_SIZE = 10 };

// ---------------------------------------------------------------------------------------------
// GPS co-clock

// Multi-RAT command, two-coefficient generation: the read answers the fixed-point words.
struct QUIL_MMRF_GpsCoClock_Cnf {
    std::int32_t c0Q28;  // 0: C0 x 2^28
    std::int32_t c1Q30;  // 4: C1 x 2^30
};
static_assert(sizeof(QUIL_MMRF_GpsCoClock_Cnf) == 8, "QUIL_MMRF_GpsCoClock_Cnf layout");

struct QUIL_MMRF_GpsCoClock_Req {
    float c0;            // 0
    float c1;            // 4
    std::int32_t c0Q28;  // 8
    std::int32_t c1Q30;  // 12
};
static_assert(sizeof(QUIL_MMRF_GpsCoClock_Req) == 16, "QUIL_MMRF_GpsCoClock_Req layout");
static_assert(offsetof(QUIL_MMRF_GpsCoClock_Req, c0Q28) == 8, "layout");

// Multi-RAT command, generation 3 (four coefficients).
struct QUIL_MMRF_GpsCoClockV3_Cnf {
    std::int32_t c0Q28;  // 0
    std::int32_t c1Q30;  // 4
    std::int32_t c2Q31;  // 8
    std::int32_t c3Q31;  // 12
};
static_assert(sizeof(QUIL_MMRF_GpsCoClockV3_Cnf) == 16, "QUIL_MMRF_GpsCoClockV3_Cnf layout");

struct QUIL_MMRF_GpsCoClockV3_Req {
    float c0;            // 0
    float c1;            // 4
    float c2;            // 8
    float c3;            // 12
    std::int32_t c0Q28;  // 16
    std::int32_t c1Q30;  // 20
    std::int32_t c2Q31;  // 24
    std::int32_t c3Q31;  // 28
};
static_assert(sizeof(QUIL_MMRF_GpsCoClockV3_Req) == 32, "QUIL_MMRF_GpsCoClockV3_Req layout");
static_assert(offsetof(QUIL_MMRF_GpsCoClockV3_Req, c0Q28) == 16, "layout");
static_assert(offsetof(QUIL_MMRF_GpsCoClockV3_Req, c3Q31) == 28, "layout");

// LTE command: the two coefficients as floats, both ways.
struct QUIL_LTE_GpsCoClock {
    float c0;  // 0
    float c1;  // 4
};
static_assert(sizeof(QUIL_LTE_GpsCoClock) == 8, "QUIL_LTE_GpsCoClock layout");

// ---------------------------------------------------------------------------------------------
// Multi-RAT AFC, one record per generation

struct QUIL_MMRF_AfcData_V1 {
    std::uint16_t initValue;   // 0: initial AFC DAC value
    std::uint16_t reserved2;   // 2
    std::int32_t slopeInv;     // 4: 4096 / slope
    std::int32_t capId;        // 8
};
static_assert(sizeof(QUIL_MMRF_AfcData_V1) == 12, "QUIL_MMRF_AfcData_V1 layout");
static_assert(offsetof(QUIL_MMRF_AfcData_V1, slopeInv) == 4, "layout");

struct QUIL_MMRF_AfcData_V2 {
    std::uint16_t initValue;   // 0
    std::uint16_t reserved2;   // 2
    std::int32_t slopeInv;     // 4
    std::int32_t capId;        // 8
    std::int32_t cload;        // 12: DCXO low-power-mode load
};
static_assert(sizeof(QUIL_MMRF_AfcData_V2) == 16, "QUIL_MMRF_AfcData_V2 layout");
static_assert(offsetof(QUIL_MMRF_AfcData_V2, cload) == 12, "layout");

struct QUIL_MMRF_AfcData_V3 {
    std::uint16_t initValue;   // 0
    std::uint16_t aac;         // 2
    std::int32_t slopeInv;     // 4
    std::int32_t capId;        // 8
    std::int32_t cload;        // 12
};
static_assert(sizeof(QUIL_MMRF_AfcData_V3) == 16, "QUIL_MMRF_AfcData_V3 layout");
static_assert(offsetof(QUIL_MMRF_AfcData_V3, aac) == 2, "layout");
static_assert(offsetof(QUIL_MMRF_AfcData_V3, cload) == 12, "layout");

// ---------------------------------------------------------------------------------------------
// Multi-RAT temperature ADC: 8 tables of 8 values, one table per RFIC

enum : int { QUIL_MMRF_TADC_RFIC_MAX = 8, QUIL_MMRF_TADC_POINTS = 8 };

// The read: the target's eight temperature points (the tables' columns), then the tables.
struct QUIL_MMRF_TadcData_Cnf {
    std::int16_t temperatures[QUIL_MMRF_TADC_POINTS];  // 0
    std::int16_t tables[QUIL_MMRF_TADC_RFIC_MAX][QUIL_MMRF_TADC_POINTS];  // 16
};
static_assert(sizeof(QUIL_MMRF_TadcData_Cnf) == 144, "QUIL_MMRF_TadcData_Cnf layout");
static_assert(offsetof(QUIL_MMRF_TadcData_Cnf, tables) == 16, "layout");

struct QUIL_MMRF_TadcData_Req {
    std::int16_t tables[QUIL_MMRF_TADC_RFIC_MAX][QUIL_MMRF_TADC_POINTS];  // 0
};
static_assert(sizeof(QUIL_MMRF_TadcData_Req) == 128, "QUIL_MMRF_TadcData_Req layout");

// ---------------------------------------------------------------------------------------------
// Multi-RAT self-calibration: the target lists its data blocks, each read and written by id

enum : int {
    QUIL_MMRF_SELFCAL_NAME_SIZE = 64,
    QUIL_MMRF_SELFCAL_MAX_ITEMS = 960,
    QUIL_MMRF_SELFCAL_MAX_DATA = 61440,
};

struct QUIL_MMRF_SelfCalItemInfo {
    std::uint16_t id;                            // 0
    std::uint16_t length;                        // 2: data bytes of the block
    char name[QUIL_MMRF_SELFCAL_NAME_SIZE];      // 4: key name, zero-terminated within
};
static_assert(sizeof(QUIL_MMRF_SelfCalItemInfo) == 68, "QUIL_MMRF_SelfCalItemInfo layout");

struct QUIL_MMRF_SelfCalItemList_Cnf {
    std::uint16_t count;                                           // 0
    QUIL_MMRF_SelfCalItemInfo items[QUIL_MMRF_SELFCAL_MAX_ITEMS];  // 2
};
static_assert(sizeof(QUIL_MMRF_SelfCalItemList_Cnf) == 65282, "QUIL_MMRF_SelfCalItemList_Cnf layout");
static_assert(offsetof(QUIL_MMRF_SelfCalItemList_Cnf, items) == 2, "layout");

struct QUIL_MMRF_SelfCalData_Cnf {
    std::uint16_t status;                           // 0
    std::uint16_t length;                           // 2: data bytes that follow
    std::uint8_t data[QUIL_MMRF_SELFCAL_MAX_DATA];  // 4
};
static_assert(sizeof(QUIL_MMRF_SelfCalData_Cnf) == 61444, "QUIL_MMRF_SelfCalData_Cnf layout");
static_assert(offsetof(QUIL_MMRF_SelfCalData_Cnf, length) == 2, "layout");

struct QUIL_MMRF_SelfCalData_Req {
    std::uint16_t id;                               // 0
    std::uint16_t length;                           // 2
    std::uint8_t data[QUIL_MMRF_SELFCAL_MAX_DATA];  // 4
};
static_assert(sizeof(QUIL_MMRF_SelfCalData_Req) == 61444, "QUIL_MMRF_SelfCalData_Req layout");
static_assert(offsetof(QUIL_MMRF_SelfCalData_Req, data) == 4, "layout");

// ---------------------------------------------------------------------------------------------
// C2K data blocks (C2K modem only)

enum : int { QUIL_C2K_DATA_ID_MEID = 12 };

// Data id 12: the MEID and the ESN of the C2K modem (32 bytes).
struct QUIL_C2K_MeidRecord {
    std::uint32_t head;          // 0: 0 on every write
    char meid[15];               // 4: 14 hex digits and a terminating zero
    std::uint8_t reserved19[2];  // 19
    char esn[9];                 // 21: at most 8 characters, zero-terminated within
    std::uint8_t reserved30[2];  // 30
};
static_assert(sizeof(QUIL_C2K_MeidRecord) == 32, "QUIL_C2K_MeidRecord layout");
static_assert(offsetof(QUIL_C2K_MeidRecord, meid) == 4, "layout");
static_assert(offsetof(QUIL_C2K_MeidRecord, esn) == 21, "layout");
static_assert(offsetof(QUIL_C2K_MeidRecord, reserved30) == 30, "layout");

#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Functions

// Number of IMEI records of the target. Probed by its own name.
QUIL_API_EXPORT int QUIL_MISC_GetIMEIRecNum_r(QuilContext ctx, int timeoutMs, std::uint16_t* recordCount);
// Check digit (Luhn) of the first 14 digits of imei (14 or 15 decimal digits).
QUIL_API_EXPORT int QuilCore_IMEI_GetCheckDigit(const char* imei, std::uint16_t* checkDigit);
// IMEI record <-> NVRAM record bytes of NVRAM_EF_IMEI_IMEISV_LID. With checksumFlag non-zero the
// composition puts the check digit of the first 14 digits in place of the 15th (a 14-digit text
// is completed); with 0 the text must carry all 15 digits and is stored as it is.
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeIMEI(const QUIL_IMEI_Record* record, std::uint8_t* buffer, int bufferSize,
                                               std::uint8_t checksumFlag);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeIMEI(QUIL_IMEI_Record* record, const std::uint8_t* buffer, int bufferSize);

// GPS co-clock through the multi-RAT commands.
QUIL_API_EXPORT int QuilCore_MMRF_GetGpsCoClock(QuilContext ctx, int timeoutMs, QUIL_MMRF_GpsCoClock_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_SetGpsCoClock(QuilContext ctx, int timeoutMs, const QUIL_MMRF_GpsCoClock_Req* req);
QUIL_API_EXPORT int QuilCore_MMRF_GetGpsCoClockV3(QuilContext ctx, int timeoutMs, QUIL_MMRF_GpsCoClockV3_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_SetGpsCoClockV3(QuilContext ctx, int timeoutMs, const QUIL_MMRF_GpsCoClockV3_Req* req);
// GPS co-clock through the LTE commands; the write takes the request before the time-out.
QUIL_API_EXPORT int QuilCore_LTE_GetGpsCoClock(QuilContext ctx, int timeoutMs, QUIL_LTE_GpsCoClock* cnf);
QUIL_API_EXPORT int QuilCore_LTE_SetGpsCoClock(QuilContext ctx, const QUIL_LTE_GpsCoClock* req, int timeoutMs);

// Multi-RAT AFC, by generation.
QUIL_API_EXPORT int QuilCore_MMRF_GetAfcData(QuilContext ctx, int timeoutMs, QUIL_MMRF_AfcData_V1* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_SetAfcData(QuilContext ctx, int timeoutMs, const QUIL_MMRF_AfcData_V1* req);
QUIL_API_EXPORT int QuilCore_MMRF_GetAfcDataV2(QuilContext ctx, int timeoutMs, QUIL_MMRF_AfcData_V2* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_SetAfcDataV2(QuilContext ctx, int timeoutMs, const QUIL_MMRF_AfcData_V2* req);
QUIL_API_EXPORT int QuilCore_MMRF_GetAfcDataV3(QuilContext ctx, int timeoutMs, QUIL_MMRF_AfcData_V3* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_SetAfcDataV3(QuilContext ctx, int timeoutMs, const QUIL_MMRF_AfcData_V3* req);

// Multi-RAT temperature ADC tables.
QUIL_API_EXPORT int QuilCore_MMRF_GetTadcData(QuilContext ctx, int timeoutMs, QUIL_MMRF_TadcData_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_SetTadcData(QuilContext ctx, int timeoutMs, const QUIL_MMRF_TadcData_Req* req);

// Multi-RAT self-calibration: the list of data blocks, then one block at a time.
QUIL_API_EXPORT int QuilCore_MMRF_GetSelfCalItemList(QuilContext ctx, int timeoutMs, QUIL_MMRF_SelfCalItemList_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_GetSelfCalData(QuilContext ctx, int timeoutMs, std::uint16_t itemId,
                                                 QUIL_MMRF_SelfCalData_Cnf* cnf);
QUIL_API_EXPORT int QuilCore_MMRF_SetSelfCalData(QuilContext ctx, int timeoutMs, const QUIL_MMRF_SelfCalData_Req* req);

// C2K data blocks of a band class: read and write size bytes of data id dataId. The MEID is
// band class 0, data id QUIL_C2K_DATA_ID_MEID, 32 bytes.
QUIL_API_EXPORT int QuilCore_C2K_GetCalData(QuilContext ctx, int timeoutMs, int bandClass, int dataId, void* data,
                                            int size);
QUIL_API_EXPORT int QuilCore_C2K_SetCalData(QuilContext ctx, int timeoutMs, int bandClass, int dataId,
                                            const void* data, int size);

}  // extern "C"
