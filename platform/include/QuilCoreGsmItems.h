#pragma once
// Device command library API of the GSM calibration-data items: the NVRAM record conversions of
// the GSM LIDs (crystal AFC table, AGC and LNA path loss, W coefficients), the RX path-loss
// commands of the L1 interface (V2 and V3) and the V5 RX calibration record.
//
// The conversions work inside the library on the NVRAM database of the connected target: they
// take no connection context and no time-out, and each fills or reads only its own region of a
// record buffer (the crystal AFC table shares its LID with the cap id). The L1 commands take the
// connection context first and a time-out in milliseconds. 0 is success; other results are
// QuilCoreResult codes (QuilCore.h).
//
// The library exports these functions by ordinal; the ordinals are kept beside each function
// and named in the simulated target's journal.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum : int {
    QUIL_GSM_BAND_COUNT = 5,           // GSM400, GSM850, GSM900, DCS1800, PCS1900
    QUIL_GSM_SUBBAND_COUNT = 13,       // sub-band entries of one band's RX path loss
    QUIL_GSM_CRYSTAL_AFC_ENTRIES = 33,
    QUIL_GSM_W_COEFFICIENTS = 19,
    QUIL_GSM_V5_PATH_SETS = 2,         // main RX path, diversity RX path
};

// Ordinals of the library's exports.
enum : int {
    QUIL_ORD_NVRAM_COMPOSE_GSM_AGC_PATHLOSS = 32,
    QUIL_ORD_NVRAM_DECOMPOSE_GSM_AGC_PATHLOSS = 33,
    QUIL_ORD_NVRAM_COMPOSE_GSM_CRYSTAL_AFC = 85,
    QUIL_ORD_NVRAM_DECOMPOSE_GSM_CRYSTAL_AFC = 86,
    QUIL_ORD_NVRAM_COMPOSE_GSM_W_COEFFICIENT = 1295,
    QUIL_ORD_NVRAM_DECOMPOSE_GSM_W_COEFFICIENT = 1296,
    QUIL_ORD_NVRAM_COMPOSE_GSM_LNA_PATHLOSS = 1371,
    QUIL_ORD_NVRAM_DECOMPOSE_GSM_LNA_PATHLOSS = 1372,
    QUIL_ORD_RF_SET_RX_PATHLOSS_V2 = 809,
    QUIL_ORD_RF_GET_RX_PATHLOSS_V2 = 811,
    QUIL_ORD_RF_SET_RX_PATHLOSS_V3 = 813,
    QUIL_ORD_RF_GET_RX_PATHLOSS_V3 = 815,
    QUIL_ORD_RF_SET_RX_CAL_DATA_V5 = 1768,
    QUIL_ORD_RF_GET_RX_CAL_DATA_V5 = 1770,
};

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// Crystal AFC table (part of the record of NVRAM_EF_L1_CRYSTAL_CAPDATA_LID)

struct QUIL_GsmCrystalAfcEntry {
    std::int32_t freqError;      // 0: frequency error
    std::int16_t dac;            // 4: AFC DAC value; -1 ends the used entries
    std::uint8_t reserved6[6];   // 6
};
static_assert(sizeof(QUIL_GsmCrystalAfcEntry) == 12, "QUIL_GsmCrystalAfcEntry layout");
static_assert(offsetof(QUIL_GsmCrystalAfcEntry, dac) == 4, "layout");

struct QUIL_GsmCrystalAfcTable {
    QUIL_GsmCrystalAfcEntry entries[QUIL_GSM_CRYSTAL_AFC_ENTRIES];
};
static_assert(sizeof(QUIL_GsmCrystalAfcTable) == 396, "QUIL_GsmCrystalAfcTable layout");

// ---------------------------------------------------------------------------------------------
// RX path loss kept in NVRAM (NVRAM_EF_L1_AGCPATHLOSS_LID, NVRAM_EF_L1_LNAPATHLOSS_LID)

struct QUIL_GsmAgcPathLossEntry {
    std::int16_t maxArfcn;    // 0: highest ARFCN of the sub-band; -1 ends the list
    std::int8_t loss;         // 2: RX loss in 1/8 dB
    std::uint8_t reserved3;   // 3
};
static_assert(sizeof(QUIL_GsmAgcPathLossEntry) == 4, "QUIL_GsmAgcPathLossEntry layout");
static_assert(offsetof(QUIL_GsmAgcPathLossEntry, loss) == 2, "layout");

// Entry k of band b at 52 x b + 4 x k.
struct QUIL_GsmAgcPathLossTable {
    QUIL_GsmAgcPathLossEntry entries[QUIL_GSM_BAND_COUNT][QUIL_GSM_SUBBAND_COUNT];
};
static_assert(sizeof(QUIL_GsmAgcPathLossTable) == 260, "QUIL_GsmAgcPathLossTable layout");

struct QUIL_GsmLnaPathLossEntry {
    std::int8_t lossMiddle;  // 0: RX loss at middle LNA gain, 1/8 dB
    std::int8_t lossLow;     // 1: RX loss at low LNA gain, 1/8 dB
};
static_assert(sizeof(QUIL_GsmLnaPathLossEntry) == 2, "QUIL_GsmLnaPathLossEntry layout");

// Entry k of band b at 26 x b + 2 x k.
struct QUIL_GsmLnaPathLossTable {
    QUIL_GsmLnaPathLossEntry entries[QUIL_GSM_BAND_COUNT][QUIL_GSM_SUBBAND_COUNT];
};
static_assert(sizeof(QUIL_GsmLnaPathLossTable) == 130, "QUIL_GsmLnaPathLossTable layout");

// ---------------------------------------------------------------------------------------------
// W coefficients kept in NVRAM (part of the record of NVRAM_EF_L1_RFSPECIALCOEF_LID)

struct QUIL_GsmWCoefficientNvram {
    std::int16_t real[QUIL_GSM_W_COEFFICIENTS];   // 0
    std::int16_t image[QUIL_GSM_W_COEFFICIENTS];  // 38
};
static_assert(sizeof(QUIL_GsmWCoefficientNvram) == 76, "QUIL_GsmWCoefficientNvram layout");
static_assert(offsetof(QUIL_GsmWCoefficientNvram, image) == 38, "layout");

// ---------------------------------------------------------------------------------------------
// RX path loss by L1 commands. All losses in 1/8 dB.

struct QUIL_GsmRxPathLossEntryV2 {
    std::int16_t maxArfcn;    // 0: -1 ends the list
    std::int8_t loss;         // 2
    std::int8_t lossMiddle;   // 3
    std::int8_t lossMiddleTlf;  // 4
    std::int8_t lossLow;      // 5
};
static_assert(sizeof(QUIL_GsmRxPathLossEntryV2) == 6, "QUIL_GsmRxPathLossEntryV2 layout");
static_assert(offsetof(QUIL_GsmRxPathLossEntryV2, lossMiddleTlf) == 4, "layout");
static_assert(offsetof(QUIL_GsmRxPathLossEntryV2, lossLow) == 5, "layout");

struct QUIL_GsmRxPathLossBandV2 {
    QUIL_GsmRxPathLossEntryV2 entries[QUIL_GSM_SUBBAND_COUNT];
};
static_assert(sizeof(QUIL_GsmRxPathLossBandV2) == 78, "QUIL_GsmRxPathLossBandV2 layout");

// The V3 entry, also the entry of the V5 RX calibration record. The losses at offsets 6 and 7
// are the external-LNA ultra-high and bypass-low losses, or on targets with the ultra mode the
// ultra-high and ultra-low losses.
struct QUIL_GsmRxPathLossEntryV3 {
    std::int16_t maxArfcn;      // 0
    std::int8_t loss;           // 2
    std::int8_t lossMiddle;     // 3
    std::int8_t lossMiddleTlf;  // 4
    std::int8_t lossLow;        // 5
    std::int8_t lossExtra6;     // 6
    std::int8_t lossExtra7;     // 7
};
static_assert(sizeof(QUIL_GsmRxPathLossEntryV3) == 8, "QUIL_GsmRxPathLossEntryV3 layout");
static_assert(offsetof(QUIL_GsmRxPathLossEntryV3, lossExtra6) == 6, "layout");
static_assert(offsetof(QUIL_GsmRxPathLossEntryV3, lossExtra7) == 7, "layout");

struct QUIL_GsmRxPathLossBandV3 {
    QUIL_GsmRxPathLossEntryV3 entries[QUIL_GSM_SUBBAND_COUNT];
};
static_assert(sizeof(QUIL_GsmRxPathLossBandV3) == 104, "QUIL_GsmRxPathLossBandV3 layout");

// All five bands in band order, as the get commands answer them.
struct QUIL_GsmRxPathLossV2_Cnf {
    QUIL_GsmRxPathLossBandV2 bands[QUIL_GSM_BAND_COUNT];
};
static_assert(sizeof(QUIL_GsmRxPathLossV2_Cnf) == 390, "QUIL_GsmRxPathLossV2_Cnf layout");

struct QUIL_GsmRxPathLossV3_Cnf {
    QUIL_GsmRxPathLossBandV3 bands[QUIL_GSM_BAND_COUNT];
};
static_assert(sizeof(QUIL_GsmRxPathLossV3_Cnf) == 520, "QUIL_GsmRxPathLossV3_Cnf layout");

// The set commands: a flag byte (1), a reserved byte, then the five bands.
struct QUIL_GsmRxPathLossV2_Req {
    std::uint8_t flag;      // 0: 1
    std::uint8_t reserved;  // 1: 0
    QUIL_GsmRxPathLossBandV2 bands[QUIL_GSM_BAND_COUNT];  // 2
};
static_assert(sizeof(QUIL_GsmRxPathLossV2_Req) == 392, "QUIL_GsmRxPathLossV2_Req layout");
static_assert(offsetof(QUIL_GsmRxPathLossV2_Req, bands) == 2, "layout");

struct QUIL_GsmRxPathLossV3_Req {
    std::uint8_t flag;      // 0: 1
    std::uint8_t reserved;  // 1: 0
    QUIL_GsmRxPathLossBandV3 bands[QUIL_GSM_BAND_COUNT];  // 2
};
static_assert(sizeof(QUIL_GsmRxPathLossV3_Req) == 522, "QUIL_GsmRxPathLossV3_Req layout");
static_assert(offsetof(QUIL_GsmRxPathLossV3_Req, bands) == 2, "layout");

// ---------------------------------------------------------------------------------------------
// V5 RX calibration record: RX path loss of both paths and the W coefficients of both paths.

enum : std::uint16_t {
    QUIL_GSM_RX_CAL_V5_CONTENT_PATHLOSS = 0,
    QUIL_GSM_RX_CAL_V5_CONTENT_W_COEFFICIENT = 2,
    // W-coefficient set mask: bit 0 the main path's set, bit 8 the diversity path's.
    QUIL_GSM_RX_CAL_V5_W_SET0 = 0x0001,
    QUIL_GSM_RX_CAL_V5_W_SET1 = 0x0100,
};

// Path-loss band mask: bit 8 x set + (band - 1) for bands 1 (GSM850) to 4 (PCS1900); GSM400
// has no bit.
inline constexpr std::uint16_t QuilGsmRxCalV5BandBit(int set, int band)
{
    return static_cast<std::uint16_t>(1u << (8 * set + (band - 1)));
}

struct QUIL_GsmWCoefficientV5Entry {
    std::int16_t real;   // 0
    std::int16_t image;  // 2
};
static_assert(sizeof(QUIL_GsmWCoefficientV5Entry) == 4, "QUIL_GsmWCoefficientV5Entry layout");

struct QUIL_GsmWCoefficientV5Set {
    QUIL_GsmWCoefficientV5Entry entries[QUIL_GSM_W_COEFFICIENTS];
};
static_assert(sizeof(QUIL_GsmWCoefficientV5Set) == 76, "QUIL_GsmWCoefficientV5Set layout");

struct QUIL_GsmRxCalV5_GetReq {
    std::uint16_t reserved;      // 0: 0
    std::uint16_t content;       // 2: QUIL_GSM_RX_CAL_V5_CONTENT_*
    std::uint16_t pathLossMask;  // 4: 0 when W coefficients are asked
    std::uint16_t wSetMask;      // 6: 0 when path loss is asked
};
static_assert(sizeof(QUIL_GsmRxCalV5_GetReq) == 8, "QUIL_GsmRxCalV5_GetReq layout");
static_assert(offsetof(QUIL_GsmRxCalV5_GetReq, content) == 2, "layout");
static_assert(offsetof(QUIL_GsmRxCalV5_GetReq, pathLossMask) == 4, "layout");
static_assert(offsetof(QUIL_GsmRxCalV5_GetReq, wSetMask) == 6, "layout");

struct QUIL_GsmRxCalV5_Cnf {
    std::uint8_t header[60];                                                       // 0
    QUIL_GsmRxPathLossBandV3 bands[QUIL_GSM_V5_PATH_SETS][QUIL_GSM_BAND_COUNT];  // 60: set 0 bands 0..4, set 1
    QUIL_GsmWCoefficientV5Set wSets[QUIL_GSM_V5_PATH_SETS];                        // 1100
};
static_assert(sizeof(QUIL_GsmRxCalV5_Cnf) == 1252, "QUIL_GsmRxCalV5_Cnf layout");
static_assert(offsetof(QUIL_GsmRxCalV5_Cnf, bands) == 60, "layout");
static_assert(offsetof(QUIL_GsmRxCalV5_Cnf, wSets) == 1100, "layout");

struct QUIL_GsmRxCalV5_SetReq {
    std::uint16_t one;            // 0: 1
    std::uint8_t reserved2[4];    // 2
    std::uint16_t pathLossMask;   // 6: 0 when W coefficients are sent
    std::uint8_t reserved8[6];    // 8
    std::uint16_t wSetMask;       // 14: 0 when path loss is sent
    std::uint8_t reserved16[2];   // 16
    QUIL_GsmRxPathLossBandV3 bands[QUIL_GSM_V5_PATH_SETS][QUIL_GSM_BAND_COUNT];  // 18
    QUIL_GsmWCoefficientV5Set wSets[QUIL_GSM_V5_PATH_SETS];                        // 1058
};
static_assert(sizeof(QUIL_GsmRxCalV5_SetReq) == 1210, "QUIL_GsmRxCalV5_SetReq layout");
static_assert(offsetof(QUIL_GsmRxCalV5_SetReq, pathLossMask) == 6, "layout");
static_assert(offsetof(QUIL_GsmRxCalV5_SetReq, wSetMask) == 14, "layout");
static_assert(offsetof(QUIL_GsmRxCalV5_SetReq, bands) == 18, "layout");
static_assert(offsetof(QUIL_GsmRxCalV5_SetReq, wSets) == 1058, "layout");

#pragma pack(pop)

// ---------------------------------------------------------------------------------------------
// Functions

// NVRAM record conversions (no context, no time-out). bufferSize must be the LID's record size
// (QuilCore_NVRAM_GetRecLen); QUIL_CORE_NOT_FOUND when the database lacks the LID,
// QUIL_CORE_INVALID_ARGUMENT for a null pointer or another size. A compose changes only the
// bytes of its own region of the buffer.
// Crystal AFC table <-> record of NVRAM_EF_L1_CRYSTAL_CAPDATA_LID (ordinals 85, 86).
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeGsmCrystalAfc(const QUIL_GsmCrystalAfcTable* table, std::uint8_t* buffer,
                                                        int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeGsmCrystalAfc(QUIL_GsmCrystalAfcTable* table, const std::uint8_t* buffer,
                                                          int bufferSize);
// AGC path-loss table <-> record of NVRAM_EF_L1_AGCPATHLOSS_LID (ordinals 32, 33).
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeGsmAgcPathLoss(const QUIL_GsmAgcPathLossTable* table, std::uint8_t* buffer,
                                                         int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeGsmAgcPathLoss(QUIL_GsmAgcPathLossTable* table,
                                                           const std::uint8_t* buffer, int bufferSize);
// LNA path-loss table <-> record of NVRAM_EF_L1_LNAPATHLOSS_LID (ordinals 1371, 1372).
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeGsmLnaPathLoss(const QUIL_GsmLnaPathLossTable* table, std::uint8_t* buffer,
                                                         int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeGsmLnaPathLoss(QUIL_GsmLnaPathLossTable* table,
                                                           const std::uint8_t* buffer, int bufferSize);
// W coefficients <-> record of NVRAM_EF_L1_RFSPECIALCOEF_LID (ordinals 1295, 1296).
QUIL_API_EXPORT int QuilCore_NVRAM_ComposeGsmWCoefficient(const QUIL_GsmWCoefficientNvram* coefficients,
                                                          std::uint8_t* buffer, int bufferSize);
QUIL_API_EXPORT int QuilCore_NVRAM_DecomposeGsmWCoefficient(QUIL_GsmWCoefficientNvram* coefficients,
                                                            const std::uint8_t* buffer, int bufferSize);

// RX path loss of all five bands by L1 commands (ordinals 811, 809; 815, 813). A set request
// must carry the flag 1.
QUIL_API_EXPORT int QUIL_Rf_GetRxPathLossV2_r(QuilContext ctx, int timeoutMs, QUIL_GsmRxPathLossV2_Cnf* cnf);
QUIL_API_EXPORT int QUIL_Rf_SetRxPathLossV2_r(QuilContext ctx, int timeoutMs, const QUIL_GsmRxPathLossV2_Req* req);
QUIL_API_EXPORT int QUIL_Rf_GetRxPathLossV3_r(QuilContext ctx, int timeoutMs, QUIL_GsmRxPathLossV3_Cnf* cnf);
QUIL_API_EXPORT int QUIL_Rf_SetRxPathLossV3_r(QuilContext ctx, int timeoutMs, const QUIL_GsmRxPathLossV3_Req* req);

// V5 RX calibration record (ordinals 1770, 1768). The get answers the bands and sets its masks
// name (the rest of the answer stays as the caller left it); the set replaces exactly the bands
// and sets its masks name. A request carries either path loss or W coefficients, never both.
QUIL_API_EXPORT int QUIL_Rf_GetRxCalDataV5_r(QuilContext ctx, int timeoutMs, const QUIL_GsmRxCalV5_GetReq* req,
                                             QUIL_GsmRxCalV5_Cnf* cnf);
QUIL_API_EXPORT int QUIL_Rf_SetRxCalDataV5_r(QuilContext ctx, int timeoutMs, const QUIL_GsmRxCalV5_SetReq* req);

}  // extern "C"
