#pragma once
// Device command library API of the older multi-RAT power-amplifier calibration data: the DPD PA,
// DPD and CIM3 records per band, TX mode and part, and the envelope-tracking (ET) records of
// interface versions 1, 2, 3 and 5.
//
// Every command takes the connection context first and the time-out second. 0 is success, other
// results are those of QuilCore.h. The RAT mask the requests carry is 1 << multi-RAT index (32
// for LTE, index 5).
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// DPD PA, DPD and CIM3 by band: every part of a band travels as one record, an 8-byte header
// followed by the part's payload. A read request is the header alone; the answer fills the
// whole record. A write request is the whole record (only the part's payload bytes carry data).

enum : int {
    QUIL_MMRF_DPD_MODES = 3,  // normal, HRM, filter mode
    QUIL_MMRF_PA_SECTIONS = 8,
    QUIL_MMRF_TEMPERATURES = 8,
    QUIL_MMRF_SUBBANDS = 15,
    QUIL_MMRF_PATH_COMP_POINTS = 512,
    QUIL_MMRF_DPD_GAIN_NUMS = 8,
    QUIL_MMRF_DPD_GAIN_POINTS = 32,
    QUIL_MMRF_CIM3_GAIN_NUMS = 60,
    QUIL_MMRF_CIM3_GAIN_POINTS = 4,
    QUIL_MMRF_CIM3_OFFSETS = 6,
    QUIL_MMRF_DPD_PA_RECORD_SIZE = 1694,
    QUIL_MMRF_DPD_RECORD_SIZE = 7688,
    QUIL_MMRF_CIM3_RECORD_SIZE = 7208,
};

struct QUIL_MmrfBandPartHeader {
    std::uint16_t ratBit;  // 0: 1 << multi-RAT index
    std::uint16_t band;    // 2: band number
    std::uint16_t part;    // 4
    std::uint16_t mode;    // 6: TX mode (CIM3: 0)
};
static_assert(sizeof(QUIL_MmrfBandPartHeader) == 8, "QUIL_MmrfBandPartHeader layout");

// DPD PA part 0 (1686 bytes): PA control and TX compensation. Scaled values in 1/32 units, PRF
// in 1/10 units.
struct QUIL_MmrfDpdPaControl {
    std::uint8_t paControlLevel;                                                   // 0
    std::uint8_t temperatureIndex;                                                 // 1: file value - 1
    std::int16_t hysteresis[4];                                                    // 2: start 0, end 0, start 1, end 1
    std::uint8_t paMode[QUIL_MMRF_PA_SECTIONS];                                    // 10: 0 high, 1 middle, 2 low
    std::int16_t prf[QUIL_MMRF_PA_SECTIONS];                                       // 18
    std::uint16_t paGain[QUIL_MMRF_PA_SECTIONS];                                   // 34
    std::uint8_t dcdcLevel[QUIL_MMRF_PA_SECTIONS];                                 // 50: level code
    std::uint16_t vbiasDac[QUIL_MMRF_PA_SECTIONS];                                 // 58
    std::uint8_t vm0[QUIL_MMRF_PA_SECTIONS];                                       // 74
    std::uint8_t vm1[QUIL_MMRF_PA_SECTIONS];                                       // 82
    std::uint16_t txCompFrequency[QUIL_MMRF_SUBBANDS];                             // 90: 100 kHz units
    std::int16_t txGainComp[3][QUIL_MMRF_TEMPERATURES][QUIL_MMRF_SUBBANDS];         // 120: high, middle, low
    std::int16_t couplerLoss[3];                                                   // 840
    std::int16_t powerDetectorComp[3][QUIL_MMRF_TEMPERATURES][QUIL_MMRF_SUBBANDS];  // 846
    std::uint16_t trValue[2][5][6];                                                // 1566: path, subband
};
static_assert(sizeof(QUIL_MmrfDpdPaControl) == 1686, "QUIL_MmrfDpdPaControl layout");
static_assert(offsetof(QUIL_MmrfDpdPaControl, hysteresis) == 2, "layout");
static_assert(offsetof(QUIL_MmrfDpdPaControl, prf) == 18, "layout");
static_assert(offsetof(QUIL_MmrfDpdPaControl, dcdcLevel) == 50, "layout");
static_assert(offsetof(QUIL_MmrfDpdPaControl, txCompFrequency) == 90, "layout");
static_assert(offsetof(QUIL_MmrfDpdPaControl, txGainComp) == 120, "layout");
static_assert(offsetof(QUIL_MmrfDpdPaControl, couplerLoss) == 840, "layout");
static_assert(offsetof(QUIL_MmrfDpdPaControl, powerDetectorComp) == 846, "layout");
static_assert(offsetof(QUIL_MmrfDpdPaControl, trValue) == 1566, "layout");

// The TX path compensation part (1026 bytes): DPD PA part 1, DPD part 3.
struct QUIL_MmrfTxPathComp {
    std::uint16_t calDone;                                  // 0
    std::int16_t compensation[QUIL_MMRF_PATH_COMP_POINTS];  // 2
};
static_assert(sizeof(QUIL_MmrfTxPathComp) == 1026, "QUIL_MmrfTxPathComp layout");

// DPD part 0 is the subband frequencies (uint16 [15]); parts 1 and 2 the AM and PM gains.
struct QUIL_MmrfDpdAmGain {
    std::uint16_t gain[QUIL_MMRF_SUBBANDS][QUIL_MMRF_DPD_GAIN_NUMS][QUIL_MMRF_DPD_GAIN_POINTS];
};
static_assert(sizeof(QUIL_MmrfDpdAmGain) == 7680, "QUIL_MmrfDpdAmGain layout");
struct QUIL_MmrfDpdPmGain {
    std::int16_t gain[QUIL_MMRF_SUBBANDS][QUIL_MMRF_DPD_GAIN_NUMS][QUIL_MMRF_DPD_GAIN_POINTS];
};
static_assert(sizeof(QUIL_MmrfDpdPmGain) == 7680, "QUIL_MmrfDpdPmGain layout");

// CIM3 part 0 (42 bytes) and part 1 (7200 bytes).
struct QUIL_MmrfCim3Frequencies {
    std::uint16_t subbandFrequency[QUIL_MMRF_SUBBANDS];        // 0
    std::uint16_t measurementOffset[QUIL_MMRF_CIM3_OFFSETS];   // 30
};
static_assert(sizeof(QUIL_MmrfCim3Frequencies) == 42, "QUIL_MmrfCim3Frequencies layout");
struct QUIL_MmrfCim3Gain {
    std::int16_t gain[QUIL_MMRF_SUBBANDS][QUIL_MMRF_CIM3_GAIN_NUMS][QUIL_MMRF_CIM3_GAIN_POINTS];
};
static_assert(sizeof(QUIL_MmrfCim3Gain) == 7200, "QUIL_MmrfCim3Gain layout");

// The records of the three commands: the header and room for the item's largest part.
struct QUIL_MmrfDpdPaRecord {
    QUIL_MmrfBandPartHeader header;                                           // 0
    std::uint8_t payload[QUIL_MMRF_DPD_PA_RECORD_SIZE - 8];                   // 8
};
static_assert(sizeof(QUIL_MmrfDpdPaRecord) == 1694, "QUIL_MmrfDpdPaRecord layout");
struct QUIL_MmrfDpdRecord {
    QUIL_MmrfBandPartHeader header;                                           // 0
    std::uint8_t payload[QUIL_MMRF_DPD_RECORD_SIZE - 8];                      // 8
};
static_assert(sizeof(QUIL_MmrfDpdRecord) == 7688, "QUIL_MmrfDpdRecord layout");
struct QUIL_MmrfCim3Record {
    QUIL_MmrfBandPartHeader header;                                           // 0
    std::uint8_t payload[QUIL_MMRF_CIM3_RECORD_SIZE - 8];                     // 8
};
static_assert(sizeof(QUIL_MmrfCim3Record) == 7208, "QUIL_MmrfCim3Record layout");

// Payload bytes of each part (DPD PA parts 0, 1; DPD parts 0 to 3; CIM3 parts 0, 1).
constexpr int QUIL_MMRF_DPD_PA_PART_SIZES[2] = {1686, 1026};
constexpr int QUIL_MMRF_DPD_PART_SIZES[4] = {30, 7680, 7680, 1026};
constexpr int QUIL_MMRF_CIM3_PART_SIZES[2] = {42, 7200};

// ---------------------------------------------------------------------------------------------
// ET, interface version 1: one 4712-byte record per band and ET mode, in two parts. All int16
// unless noted.

enum : int {
    QUIL_ET_ROWS = 8,
    QUIL_ET_LUT_POINTS = 32,
};

// The fields both V1 parts start with (1696 bytes).
struct QUIL_EtV1LutCommon {
    std::int16_t vinVpaLut[QUIL_ET_ROWS][QUIL_ET_LUT_POINTS];  // 0
    std::int16_t vinPmLut[QUIL_ET_ROWS][QUIL_ET_LUT_POINTS];   // 512
    std::int16_t vinAmLut[QUIL_ET_ROWS][QUIL_ET_LUT_POINTS];   // 1024
    std::int16_t pathDelay[QUIL_ET_ROWS][6];                   // 1536
    std::int16_t poutMax[8];                                   // 1632
    std::int16_t poutGainOffset[8];                            // 1648
    std::int16_t gainComp[8];                                  // 1664
    std::int16_t gainCompDelta[8];                             // 1680
};
static_assert(sizeof(QUIL_EtV1LutCommon) == 1696, "QUIL_EtV1LutCommon layout");
static_assert(offsetof(QUIL_EtV1LutCommon, pathDelay) == 1536, "layout");
static_assert(offsetof(QUIL_EtV1LutCommon, poutMax) == 1632, "layout");
static_assert(offsetof(QUIL_EtV1LutCommon, gainCompDelta) == 1680, "layout");

struct QUIL_EtV1Lut0 {
    QUIL_EtV1LutCommon common;                      // 0
    std::int16_t pathDelayOffsetByTemp[8][6][8];    // 1696: subband, temperature point
    std::int16_t groupDelayOffset[8][16];           // 2464
    std::int16_t paGainAdjustStep1;                 // 2720
    std::int16_t paGainFineTuneStep1[8];            // 2722
    std::int16_t twoLutPowerThreshold[8];           // 2738
    std::uint8_t reserved2754[2];                   // 2754: keeps the flag on its 4-byte boundary
    std::int32_t etCalDone;                         // 2756
};
static_assert(sizeof(QUIL_EtV1Lut0) == 2760, "QUIL_EtV1Lut0 layout");
static_assert(offsetof(QUIL_EtV1Lut0, pathDelayOffsetByTemp) == 1696, "layout");
static_assert(offsetof(QUIL_EtV1Lut0, groupDelayOffset) == 2464, "layout");
static_assert(offsetof(QUIL_EtV1Lut0, paGainAdjustStep1) == 2720, "layout");
static_assert(offsetof(QUIL_EtV1Lut0, paGainFineTuneStep1) == 2722, "layout");
static_assert(offsetof(QUIL_EtV1Lut0, twoLutPowerThreshold) == 2738, "layout");
static_assert(offsetof(QUIL_EtV1Lut0, etCalDone) == 2756, "layout");

struct QUIL_EtV1Lut1 {
    QUIL_EtV1LutCommon common;              // 0
    std::int16_t groupDelayOffset[8][16];   // 1696
};
static_assert(sizeof(QUIL_EtV1Lut1) == 1952, "QUIL_EtV1Lut1 layout");

struct QUIL_EtRecordV1 {
    QUIL_EtV1Lut0 lut0;  // 0
    QUIL_EtV1Lut1 lut1;  // 2760
};
static_assert(sizeof(QUIL_EtRecordV1) == 4712, "QUIL_EtRecordV1 layout");
static_assert(offsetof(QUIL_EtRecordV1, lut1) == 2760, "layout");

struct QUIL_EtReadRequestV1 {
    std::uint16_t ratMask;  // 0
    std::uint16_t band;     // 2
    std::uint16_t mode;     // 4: 0 normal, 1 HRM, 2 filter mode
};
static_assert(sizeof(QUIL_EtReadRequestV1) == 6, "QUIL_EtReadRequestV1 layout");

struct QUIL_EtWriteRequestV1 {
    std::uint16_t ratMask;       // 0
    std::uint16_t band;          // 2
    std::uint16_t mode;          // 4
    std::uint8_t zero6[2];       // 6
    QUIL_EtRecordV1 record;      // 8
};
static_assert(sizeof(QUIL_EtWriteRequestV1) == 4720, "QUIL_EtWriteRequestV1 layout");
static_assert(offsetof(QUIL_EtWriteRequestV1, record) == 8, "layout");

// ---------------------------------------------------------------------------------------------
// ET, interface versions 2, 3 and 5: one record per route and variant (V5: route and CCA
// value), each beginning with its band, route and variant.

enum : int {
    QUIL_ET_V2_BATCH = 13,
    QUIL_ET_V3_BATCH = 40,
    QUIL_ET_V5_BATCH = 27,
    QUIL_ET_STATUS_OK = 1,
};

struct QUIL_EtRecordHead {
    std::uint16_t band;     // 0
    std::uint16_t route;    // 2
    std::uint16_t variant;  // 4: 0 plain, 1 FILTER, 2 CCA, 3 CCA FILTER (V5: the CCA value)
};
static_assert(sizeof(QUIL_EtRecordHead) == 6, "QUIL_EtRecordHead layout");

struct QUIL_EtPair {
    std::uint16_t route;    // 0
    std::uint16_t variant;  // 2 (V5: the CCA value)
};
static_assert(sizeof(QUIL_EtPair) == 4, "QUIL_EtPair layout");

// The LUT fields both V2 parts start with (1744 bytes; part LUT0 after its 6-byte head).
struct QUIL_EtV2LutCommon {
    std::int16_t vinVpaLut[8][QUIL_ET_LUT_POINTS];  // 0: subband
    std::int16_t vinPmLut[8][QUIL_ET_LUT_POINTS];   // 512
    std::int16_t vinAmLut[8][QUIL_ET_LUT_POINTS];   // 1024
    std::int16_t pathDelay[8][9];                   // 1536
    std::int16_t poutMax[8];                        // 1680
    std::int16_t poutGainOffset[8];                 // 1696
    std::int16_t gainComp[8];                       // 1712
    std::int16_t gainCompDelta[8];                  // 1728
    std::int16_t groupDelayOffset[8][36];           // 1744
};
static_assert(sizeof(QUIL_EtV2LutCommon) == 2320, "QUIL_EtV2LutCommon layout");
static_assert(offsetof(QUIL_EtV2LutCommon, pathDelay) == 1536, "layout");
static_assert(offsetof(QUIL_EtV2LutCommon, poutMax) == 1680, "layout");
static_assert(offsetof(QUIL_EtV2LutCommon, groupDelayOffset) == 1744, "layout");

struct QUIL_EtRecordV2 {
    QUIL_EtRecordHead head;                  // 0
    QUIL_EtV2LutCommon lut0;                 // 6
    std::int16_t paGainAdjustment[8];        // 2326
    std::int16_t paGainFineTuneStep1[8];     // 2342
    std::int16_t twoLutPowerThreshold[8];    // 2358
    std::uint8_t reserved2374[2];            // 2374: keeps the flag on its 4-byte boundary
    std::int32_t etCalDone;                  // 2376
    QUIL_EtV2LutCommon lut1;                 // 2380
    std::uint8_t reserved4700[14];           // 4700: LUT1 bytes 2320 to 2333, not the item's
    std::uint16_t paSupplyVoltage;           // 4714: LUT1 byte 2334
};
static_assert(sizeof(QUIL_EtRecordV2) == 4716, "QUIL_EtRecordV2 layout");
static_assert(offsetof(QUIL_EtRecordV2, lut0) == 6, "layout");
static_assert(offsetof(QUIL_EtRecordV2, paGainAdjustment) == 2326, "layout");
static_assert(offsetof(QUIL_EtRecordV2, twoLutPowerThreshold) == 2358, "layout");
static_assert(offsetof(QUIL_EtRecordV2, etCalDone) == 2376, "layout");
static_assert(offsetof(QUIL_EtRecordV2, lut1) == 2380, "layout");
static_assert(offsetof(QUIL_EtRecordV2, paSupplyVoltage) == 2380 + 2334, "layout");

struct QUIL_EtRecordV3 {
    QUIL_EtRecordHead head;                    // 0
    std::int16_t vinVpaLut[8][16];             // 6
    std::int8_t vinPmLut[8][16];               // 262
    std::int8_t vinAmLut[8][16];               // 390
    std::int16_t pathDelay[8][9];              // 518
    std::int16_t poutMax[8];                   // 662
    std::int16_t poutGainOffset[8];            // 678
    std::int16_t gainComp[8];                  // 694
    std::int16_t gainComp2[8];                 // 710
    std::int16_t groupDelayOffset[8][36];      // 726
    std::int16_t txGainIndex[8];               // 1302
    std::int16_t paGainFineTuneStep1[8];       // 1318
    std::int16_t paGainFineTuneStep2[8][9];    // 1334
    std::uint8_t reserved1478[2];              // 1478: keeps the flags on their 4-byte boundary
    std::int32_t etCalDone;                    // 1480
    std::int32_t etHpueCalDone;                // 1484
    std::int16_t ccaPoutGain[8];               // 1488
    std::uint16_t etkAlgorithm;                // 1504
    std::uint16_t gainKDuration;               // 1506
    std::uint16_t iterationCount;              // 1508
    std::uint16_t delayKDuration;              // 1510
    std::int16_t step2CalDelay[2][3];          // 1512
    std::uint16_t step2CalCbw[8];              // 1524
};
static_assert(sizeof(QUIL_EtRecordV3) == 1540, "QUIL_EtRecordV3 layout");
static_assert(offsetof(QUIL_EtRecordV3, vinPmLut) == 262, "layout");
static_assert(offsetof(QUIL_EtRecordV3, pathDelay) == 518, "layout");
static_assert(offsetof(QUIL_EtRecordV3, gainComp2) == 710, "layout");
static_assert(offsetof(QUIL_EtRecordV3, groupDelayOffset) == 726, "layout");
static_assert(offsetof(QUIL_EtRecordV3, txGainIndex) == 1302, "layout");
static_assert(offsetof(QUIL_EtRecordV3, paGainFineTuneStep2) == 1334, "layout");
static_assert(offsetof(QUIL_EtRecordV3, etCalDone) == 1480, "layout");
static_assert(offsetof(QUIL_EtRecordV3, ccaPoutGain) == 1488, "layout");
static_assert(offsetof(QUIL_EtRecordV3, etkAlgorithm) == 1504, "layout");
static_assert(offsetof(QUIL_EtRecordV3, step2CalDelay) == 1512, "layout");
static_assert(offsetof(QUIL_EtRecordV3, step2CalCbw) == 1524, "layout");

// A DPD polynomial entry of V5 (20 bytes).
struct QUIL_EtDpdPolyV5 {
    std::int16_t first;         // 0
    std::uint8_t filler2[2];    // 2
    std::int32_t values[4];     // 4
};
static_assert(sizeof(QUIL_EtDpdPolyV5) == 20, "QUIL_EtDpdPolyV5 layout");

struct QUIL_EtRecordV5 {
    QUIL_EtRecordHead head;                    // 0: variant = the CCA value
    std::uint8_t reserved6[2];                 // 6: keeps the flag on its 4-byte boundary
    std::int32_t etCalDone;                    // 8
    std::int8_t pathDelay[8][10];              // 12
    std::uint8_t vinVpaLut[8][3][16];          // 92: subband, LUT
    QUIL_EtDpdPolyV5 dpdPoly[8][5];            // 476: HP 0..2, HP SRB, normal
    std::int16_t poutMax[8][3];                // 1276
    std::int16_t paGainFineTune[8][3];         // 1324
    std::int8_t gainComp[8][3];                // 1372
    std::int16_t groupDelay[8][44];            // 1396
    std::uint8_t txrfGainIndex[8][3];          // 2100
    std::int16_t ccaPoutGain[8];               // 2124
    std::int16_t step2CalDelaySbw[3];          // 2140
    std::int16_t step2CalDelayLbw[3];          // 2146
    std::uint16_t step2CalCbw[8];              // 2152
    std::int32_t etkAlgorithm;                 // 2168
};
static_assert(sizeof(QUIL_EtRecordV5) == 2172, "QUIL_EtRecordV5 layout");
static_assert(offsetof(QUIL_EtRecordV5, etCalDone) == 8, "layout");
static_assert(offsetof(QUIL_EtRecordV5, pathDelay) == 12, "layout");
static_assert(offsetof(QUIL_EtRecordV5, vinVpaLut) == 92, "layout");
static_assert(offsetof(QUIL_EtRecordV5, dpdPoly) == 476, "layout");
static_assert(offsetof(QUIL_EtRecordV5, poutMax) == 1276, "layout");
static_assert(offsetof(QUIL_EtRecordV5, gainComp) == 1372, "layout");
static_assert(offsetof(QUIL_EtRecordV5, groupDelay) == 1396, "layout");
static_assert(offsetof(QUIL_EtRecordV5, txrfGainIndex) == 2100, "layout");
static_assert(offsetof(QUIL_EtRecordV5, ccaPoutGain) == 2124, "layout");
static_assert(offsetof(QUIL_EtRecordV5, step2CalCbw) == 2152, "layout");
static_assert(offsetof(QUIL_EtRecordV5, etkAlgorithm) == 2168, "layout");

// V2: the read request carries no RAT mask.
struct QUIL_EtReadRequestV2 {
    std::uint16_t count;                       // 0
    QUIL_EtPair pairs[QUIL_ET_V2_BATCH];       // 2
};
static_assert(sizeof(QUIL_EtReadRequestV2) == 54, "QUIL_EtReadRequestV2 layout");
struct QUIL_EtReadResponseV2 {
    std::int32_t status;                           // 0: 1 = ET OK
    std::uint16_t count;                           // 4
    std::uint8_t reserved6[2];                     // 6
    QUIL_EtRecordV2 records[QUIL_ET_V2_BATCH];     // 8
};
static_assert(sizeof(QUIL_EtReadResponseV2) == 61316, "QUIL_EtReadResponseV2 layout");
static_assert(offsetof(QUIL_EtReadResponseV2, records) == 8, "layout");
struct QUIL_EtWriteRequestV2 {
    std::uint16_t ratMask;                         // 0
    std::uint16_t count;                           // 2
    QUIL_EtRecordV2 records[QUIL_ET_V2_BATCH];     // 4
};
static_assert(sizeof(QUIL_EtWriteRequestV2) == 61312, "QUIL_EtWriteRequestV2 layout");

struct QUIL_EtReadRequestV3 {
    std::uint16_t ratMask;                     // 0
    std::uint16_t count;                       // 2
    QUIL_EtPair pairs[QUIL_ET_V3_BATCH];       // 4
};
static_assert(sizeof(QUIL_EtReadRequestV3) == 164, "QUIL_EtReadRequestV3 layout");
struct QUIL_EtReadResponseV3 {
    std::uint8_t reserved0[4];                     // 0
    std::int32_t status;                           // 4: 1 = ET OK
    std::uint16_t count;                           // 8
    std::uint8_t reserved10[2];                    // 10
    QUIL_EtRecordV3 records[QUIL_ET_V3_BATCH];     // 12
};
static_assert(sizeof(QUIL_EtReadResponseV3) == 61612, "QUIL_EtReadResponseV3 layout");
static_assert(offsetof(QUIL_EtReadResponseV3, status) == 4, "layout");
static_assert(offsetof(QUIL_EtReadResponseV3, count) == 8, "layout");
static_assert(offsetof(QUIL_EtReadResponseV3, records) == 12, "layout");
struct QUIL_EtWriteRequestV3 {
    std::uint16_t ratMask;                         // 0
    std::uint16_t count;                           // 2
    QUIL_EtRecordV3 records[QUIL_ET_V3_BATCH];     // 4
};
static_assert(sizeof(QUIL_EtWriteRequestV3) == 61604, "QUIL_EtWriteRequestV3 layout");
struct QUIL_EtWriteStatusV3 {
    std::uint8_t reserved0[4];                     // 0
    std::uint16_t statusCount;                     // 4
    std::uint8_t reserved6[2];                     // 6
    std::int32_t status[QUIL_ET_V3_BATCH];         // 8: 1 = ET OK
};
static_assert(sizeof(QUIL_EtWriteStatusV3) == 168, "QUIL_EtWriteStatusV3 layout");
static_assert(offsetof(QUIL_EtWriteStatusV3, statusCount) == 4, "layout");
static_assert(offsetof(QUIL_EtWriteStatusV3, status) == 8, "layout");

struct QUIL_EtReadRequestV5 {
    std::uint8_t one;                          // 0: always 1
    std::uint8_t reserved1;                    // 1
    std::uint16_t ratMask;                     // 2
    std::uint16_t count;                       // 4
    QUIL_EtPair pairs[QUIL_ET_V5_BATCH];       // 6: {route, CCA value}
    std::uint8_t reserved114[64];              // 114
};
static_assert(sizeof(QUIL_EtReadRequestV5) == 178, "QUIL_EtReadRequestV5 layout");
static_assert(offsetof(QUIL_EtReadRequestV5, pairs) == 6, "layout");
struct QUIL_EtReadResponseV5 {
    std::uint8_t reserved0[4];                     // 0
    std::uint16_t count;                           // 4
    std::uint8_t status;                           // 6: 1 = ET OK
    std::uint8_t reserved7;                        // 7
    QUIL_EtRecordV5 records[QUIL_ET_V5_BATCH];     // 8
    std::uint8_t reserved58652[352];               // 58652
};
static_assert(sizeof(QUIL_EtReadResponseV5) == 59004, "QUIL_EtReadResponseV5 layout");
static_assert(offsetof(QUIL_EtReadResponseV5, status) == 6, "layout");
static_assert(offsetof(QUIL_EtReadResponseV5, records) == 8, "layout");
struct QUIL_EtWriteRequestV5 {
    std::uint16_t ratMask;                         // 0
    std::uint16_t count;                           // 2
    QUIL_EtRecordV5 records[QUIL_ET_V5_BATCH];     // 4
};
static_assert(sizeof(QUIL_EtWriteRequestV5) == 58648, "QUIL_EtWriteRequestV5 layout");
struct QUIL_EtWriteStatusV5 {
    std::uint8_t reserved0[2];                     // 0
    std::uint16_t statusCount;                     // 2
    std::uint8_t status[QUIL_ET_V5_BATCH];         // 4: 1 = ET OK
    std::uint8_t reserved31;                       // 31
};
static_assert(sizeof(QUIL_EtWriteStatusV5) == 32, "QUIL_EtWriteStatusV5 layout");
static_assert(offsetof(QUIL_EtWriteStatusV5, status) == 4, "layout");

#pragma pack(pop)

QUIL_API_EXPORT int QuilCore_MMRF_GetDpdPa(QuilContext ctx, int timeoutMs, const QUIL_MmrfBandPartHeader* request,
                                           QUIL_MmrfDpdPaRecord* record);
QUIL_API_EXPORT int QuilCore_MMRF_SetDpdPa(QuilContext ctx, int timeoutMs, const QUIL_MmrfDpdPaRecord* record);
QUIL_API_EXPORT int QuilCore_MMRF_GetDpd(QuilContext ctx, int timeoutMs, const QUIL_MmrfBandPartHeader* request,
                                         QUIL_MmrfDpdRecord* record);
QUIL_API_EXPORT int QuilCore_MMRF_SetDpd(QuilContext ctx, int timeoutMs, const QUIL_MmrfDpdRecord* record);
QUIL_API_EXPORT int QuilCore_MMRF_GetCim3(QuilContext ctx, int timeoutMs, const QUIL_MmrfBandPartHeader* request,
                                          QUIL_MmrfCim3Record* record);
QUIL_API_EXPORT int QuilCore_MMRF_SetCim3(QuilContext ctx, int timeoutMs, const QUIL_MmrfCim3Record* record);

QUIL_API_EXPORT int QuilCore_MMRF_GetEt(QuilContext ctx, int timeoutMs, const QUIL_EtReadRequestV1* request,
                                        QUIL_EtRecordV1* record);
QUIL_API_EXPORT int QuilCore_MMRF_SetEt(QuilContext ctx, int timeoutMs, const QUIL_EtWriteRequestV1* request);
QUIL_API_EXPORT int QuilCore_MMRF_GetEtV2(QuilContext ctx, int timeoutMs, const QUIL_EtReadRequestV2* request,
                                          QUIL_EtReadResponseV2* response);
QUIL_API_EXPORT int QuilCore_MMRF_SetEtV2(QuilContext ctx, int timeoutMs, const QUIL_EtWriteRequestV2* request);
QUIL_API_EXPORT int QuilCore_MMRF_GetEtV3(QuilContext ctx, int timeoutMs, const QUIL_EtReadRequestV3* request,
                                          QUIL_EtReadResponseV3* response);
QUIL_API_EXPORT int QuilCore_MMRF_SetEtV3(QuilContext ctx, int timeoutMs, const QUIL_EtWriteRequestV3* request,
                                          QUIL_EtWriteStatusV3* status);
QUIL_API_EXPORT int QuilCore_MMRF_GetEtV5(QuilContext ctx, int timeoutMs, const QUIL_EtReadRequestV5* request,
                                          QUIL_EtReadResponseV5* response);
QUIL_API_EXPORT int QuilCore_MMRF_SetEtV5(QuilContext ctx, int timeoutMs, const QUIL_EtWriteRequestV5* request,
                                          QUIL_EtWriteStatusV5* status);

}  // extern "C"
