#pragma once
// Capability queries of the device command library: what the connected target reports about
// its radio per RAT (bands, data-structure versions, optional calibration steps, RF chip ids).
//
// Every call takes the connection context first and a time-out in milliseconds and returns 0
// for success; other results are those of QuilCore.h. Whether a target offers a call is asked
// with QuilCore_IsFunctionSupported and the call's own name. Records keep the byte layout the
// library defines; each record call also takes the record's length, and a length that is not
// the record's size is refused.
//
// Versioned fields ("valid words") carry bit 0 = valid, bit 1 = supported where named, and a
// value or version in the bits from bit 2 up (value >> 2), unless a field says otherwise.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilCore.h"
#include "QuilPlatformExport.h"

extern "C" {

#pragma pack(push, 1)

// The request of the versioned record queries: the layout version the caller knows and the
// length of the record body it expects.
struct QUIL_CapabilityRequest {
    std::uint32_t version;
    std::uint32_t bodyLength;
};
static_assert(sizeof(QUIL_CapabilityRequest) == 8, "QUIL_CapabilityRequest layout");

// RAT bits of the world-mode and RAT masks.
enum : std::uint32_t {
    QUIL_RAT_GSM = 0,
    QUIL_RAT_TDSCDMA = 1,
    QUIL_RAT_C2K = 2,
    QUIL_RAT_WCDMA = 3,
    QUIL_RAT_LTE_FDD = 4,
    QUIL_RAT_LTE_TDD = 5,
    QUIL_RAT_NR = 6,
};

// ---------------------------------------------------------------------------------------------
// GSM

// Extended MS capability, third generation (124 bytes; request {2, 112}). Per-feature fields:
// bit 0 valid, bit 1 supported, bits 9 to 15 the feature's version.
struct QUIL_GsmMsCapabilityEx3 {
    std::uint32_t ex3Marker;          // 0: 1 when this layout is filled
    std::uint8_t reserved4[4];        // 4
    std::uint8_t testFlags;           // 8: bit 5 FHC, bit 6 non-signalling tests
    std::uint8_t reserved9;           // 9
    std::uint16_t crystal;            // 10: valid and supported: crystal reference clock
    std::uint8_t afcCal;              // 12: bit 0 AFC calibration
    std::uint8_t reserved13;          // 13
    std::uint16_t pathLossCal;        // 14: bit 0; then bit 5 TLF keys, bit 7 V3 extension, bit 8 V3
    std::uint32_t txPclCal;           // 16
    std::uint8_t trxOffsetCal;        // 20
    std::uint8_t reserved21;          // 21
    std::uint8_t txIqCal;             // 22
    std::uint8_t reserved23;          // 23
    std::uint8_t txFbDacCal;          // 24
    std::uint8_t reserved25;          // 25
    std::uint8_t txSlopeSkewCal;      // 26
    std::uint8_t reserved27;          // 27
    std::uint32_t wCoefficient;       // 28
    std::uint8_t offset32;            // 32
    std::uint8_t reserved33;          // 33
    std::uint8_t dcxoLpm;             // 34: bit 1 DCXO low-power-mode item
    std::uint8_t reserved35[9];       // 35
    std::uint32_t apc;                // 44: bits 0 and 2 extension; bit 0 with version 1
    std::uint8_t reserved48[6];       // 48
    std::uint16_t gainRf;             // 54
    std::uint8_t reserved56[14];      // 56
    std::uint8_t listMode;            // 70
    std::uint8_t reserved71;          // 71
    std::uint16_t worldModeId;        // 72: bit 0 valid, value >> 2 the RAT mask
    std::uint8_t reserved74[8];       // 74
    std::uint16_t rxPathLossL1;       // 82: valid and supported, then bit 2; bit 3 RX loss ultra mode
    std::uint8_t reserved84[28];      // 84
    std::uint8_t v5;                  // 112: bit 0 V5 data formats
    std::uint8_t reserved113;         // 113
    std::uint16_t bandsV5;            // 114: bit 0 valid; bits 2..5 GSM850, GSM900, DCS1800, PCS1900
    std::uint8_t offset116;           // 116
    std::uint8_t reserved117[3];      // 117
    std::uint8_t offset120;           // 120: bit 0 TX IQ and APC by L1 commands
    std::uint8_t reserved121[3];      // 121
};
static_assert(sizeof(QUIL_GsmMsCapabilityEx3) == 124, "QUIL_GsmMsCapabilityEx3 layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, testFlags) == 8, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, crystal) == 10, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, afcCal) == 12, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, pathLossCal) == 14, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, txPclCal) == 16, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, trxOffsetCal) == 20, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, txIqCal) == 22, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, txFbDacCal) == 24, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, txSlopeSkewCal) == 26, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, wCoefficient) == 28, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, offset32) == 32, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, dcxoLpm) == 34, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, apc) == 44, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, gainRf) == 54, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, listMode) == 70, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, worldModeId) == 72, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, rxPathLossL1) == 82, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, v5) == 112, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, bandsV5) == 114, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, offset116) == 116, "layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx3, offset120) == 120, "layout");

// Extended MS capability, second generation (8 bytes).
struct QUIL_GsmMsCapabilityEx2 {
    // bit 1 interslot ramp, 3 EPSK, 5 FHC, 6 crystal cap data, 7 non-signalling tests,
    // 10 open-loop TXPC, 13 RX loss middle, 14 TADC, 15 TADC extension
    std::uint32_t flags;
    std::uint32_t bands;  // bits 0..4: GSM400, GSM850, GSM900, DCS1800, PCS1900
};
static_assert(sizeof(QUIL_GsmMsCapabilityEx2) == 8, "QUIL_GsmMsCapabilityEx2 layout");
static_assert(offsetof(QUIL_GsmMsCapabilityEx2, bands) == 4, "layout");

// GSM TX capability of V5 targets (648 bytes); its body is read by the V5 TX items.
struct QUIL_GsmTxCapability {
    std::uint32_t valid;       // 0: bit 0 valid
    std::uint32_t bandMask;    // 4: bits 0..4 as the Ex2 band word
    std::uint8_t body[640];    // 8
};
static_assert(sizeof(QUIL_GsmTxCapability) == 648, "QUIL_GsmTxCapability layout");

QUIL_API_EXPORT int QUIL_Rf_QueryMSCapabilityEx3_r(QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request,
                                                   int requestLen, QUIL_GsmMsCapabilityEx3* record, int recordLen);
QUIL_API_EXPORT int QUIL_Rf_QueryMSCapabilityEx2_r(QuilContext ctx, int timeoutMs, QUIL_GsmMsCapabilityEx2* record,
                                                   int recordLen);
QUIL_API_EXPORT int QUIL_Rf_QueryTxCapability_r(QuilContext ctx, int timeoutMs, QUIL_GsmTxCapability* record,
                                                int recordLen);
QUIL_API_EXPORT int QUIL_Rf_GetRFID_r(QuilContext ctx, int timeoutMs, std::uint32_t* rfId);
// 0 when the target packs two 10-bit values into an APC level word.
QUIL_API_EXPORT int QUIL_Rf_QueryApcPackedFormat_r(QuilContext ctx, int timeoutMs);

// ---------------------------------------------------------------------------------------------
// WCDMA

// Base capability (20 bytes).
struct QUIL_WcdmaCapability {
    // bits 0..2 TPC forms (0 PA octave level, 1 TPC by L1 commands, 2 two VGA DACs per mode),
    // 3 HSDPA NSFT, 4 HSUPA NSFT, 5 crystal, 6 RX diversity, 7 RX low power mode path loss,
    // 8 PA phase in sine/cosine form, 9 PA drift, 16 PRACH temperature compensation,
    // 17 extension record present
    std::uint32_t flags;
    std::uint32_t bandMask;         // 4: band n is bit n-1
    std::uint32_t rxDiversityMask;  // 8
    std::uint32_t paDriftMask;      // 12
    std::uint32_t bandIndexMask;    // 16
};
static_assert(sizeof(QUIL_WcdmaCapability) == 20, "QUIL_WcdmaCapability layout");
static_assert(offsetof(QUIL_WcdmaCapability, bandIndexMask) == 16, "layout");

// Extended capability (104 bytes; request {8, 88}).
struct QUIL_WcdmaCapabilityEx {
    std::uint8_t reserved0[8];       // 0
    std::uint32_t extBandMask;       // 8: band n is bit n-1, valid with byte 28 bit 0
    std::uint8_t reserved12[12];     // 12
    std::uint32_t afc;               // 24: bit 0 AFC item
    std::uint32_t extBandValid;      // 28: bit 0
    std::uint8_t reserved32[4];      // 32
    std::uint32_t listMode;          // 36: bit 0
    std::uint8_t reserved40[8];      // 40
    std::uint32_t rxPathLoss;        // 48: bit 0 valid, 2 L1, 3, 4, 8
    std::uint32_t rxPathLossForm;    // 52: bit 0 V1/V2; bits 3, 4, 7, 8 together V5
    std::uint8_t reserved56[28];     // 56
    std::uint32_t rxPathLossVersion; // 84: valid word
    std::uint32_t dpdVersion;        // 88: valid word
    std::uint32_t dpdBandMask;       // 92: DPD bands, band n is bit n-1
    std::uint8_t reserved96[8];      // 96
};
static_assert(sizeof(QUIL_WcdmaCapabilityEx) == 104, "QUIL_WcdmaCapabilityEx layout");
static_assert(offsetof(QUIL_WcdmaCapabilityEx, extBandMask) == 8, "layout");
static_assert(offsetof(QUIL_WcdmaCapabilityEx, afc) == 24, "layout");
static_assert(offsetof(QUIL_WcdmaCapabilityEx, extBandValid) == 28, "layout");
static_assert(offsetof(QUIL_WcdmaCapabilityEx, listMode) == 36, "layout");
static_assert(offsetof(QUIL_WcdmaCapabilityEx, rxPathLoss) == 48, "layout");
static_assert(offsetof(QUIL_WcdmaCapabilityEx, rxPathLossForm) == 52, "layout");
static_assert(offsetof(QUIL_WcdmaCapabilityEx, rxPathLossVersion) == 84, "layout");
static_assert(offsetof(QUIL_WcdmaCapabilityEx, dpdVersion) == 88, "layout");
static_assert(offsetof(QUIL_WcdmaCapabilityEx, dpdBandMask) == 92, "layout");

QUIL_API_EXPORT int QUIL_3Grf_QueryCapability_r(QuilContext ctx, int timeoutMs, QUIL_WcdmaCapability* record,
                                                int recordLen);
QUIL_API_EXPORT int QUIL_3Grf_QueryCapabilityEx_r(QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request,
                                                  int requestLen, QUIL_WcdmaCapabilityEx* record, int recordLen);
QUIL_API_EXPORT int QUIL_3Grf_GetRFID_r(QuilContext ctx, int timeoutMs, std::uint32_t* rfId);

// ---------------------------------------------------------------------------------------------
// Multi-RAT

// Multi-RAT RF capability (196 bytes; request {4, 184}). Every named word is a valid word.
struct QUIL_MmrfCapability {
    std::uint8_t reserved0[20];      // 0
    std::uint32_t selfCalRats;       // 20: RAT mask
    std::uint32_t selfCalV2Rats;     // 24: RAT mask; bit 0 also self-calibration V2
    std::uint32_t ratMask28;         // 28
    std::uint32_t ratMask32;         // 32
    std::uint32_t ratMask36;         // 36
    std::uint32_t ratMask40;         // 40
    std::uint32_t worldModeRats;     // 44
    std::uint8_t reserved48[4];      // 48
    std::uint32_t tadc;              // 52: multi-RAT TADC item; value = RFIC count
    std::uint8_t reserved56[12];     // 56
    std::uint32_t afc;               // 68: multi-RAT AFC item; value = version
    std::uint8_t reserved72[24];     // 72
    std::uint32_t ratMask96;         // 96
    std::uint32_t afcDcxoLpm;        // 100
    std::uint32_t initAfcDac;        // 104: the initial AFC DAC in bits 6 to 21 (valid with 160)
    std::uint32_t offset108;         // 108
    std::uint32_t gpsCoClock;        // 112: value = GPS co-clock version
    std::uint32_t mipiPorts;         // 116: value = RF MIPI port count
    std::uint32_t cmr;               // 120: value = car-kit mapping report version (2: V7)
    std::uint32_t offset124;         // 124: multi-RAT self-calibration item
    std::uint32_t offset128;         // 128: post-download command wanted
    std::uint32_t utas;              // 132: older TAS states; bits 17 to 24 the state count
    std::uint8_t reserved136[12];    // 136
    std::uint32_t tas;               // 148: V7 TAS; RAT mask, bits 17 to 24 the state count
    std::uint32_t offset152;         // 152
    std::uint8_t reserved156[4];     // 156
    std::uint32_t initAfcDacValid;   // 160: bit 0: the word at 104 holds the initial AFC DAC
    std::uint32_t afcDacMax;         // 164: valid word, the AFC DAC maximum
    std::uint8_t reserved168[28];    // 168
};
static_assert(sizeof(QUIL_MmrfCapability) == 196, "QUIL_MmrfCapability layout");
static_assert(offsetof(QUIL_MmrfCapability, selfCalRats) == 20, "layout");
static_assert(offsetof(QUIL_MmrfCapability, selfCalV2Rats) == 24, "layout");
static_assert(offsetof(QUIL_MmrfCapability, ratMask28) == 28, "layout");
static_assert(offsetof(QUIL_MmrfCapability, ratMask40) == 40, "layout");
static_assert(offsetof(QUIL_MmrfCapability, ratMask96) == 96, "layout");
static_assert(offsetof(QUIL_MmrfCapability, worldModeRats) == 44, "layout");
static_assert(offsetof(QUIL_MmrfCapability, tadc) == 52, "layout");
static_assert(offsetof(QUIL_MmrfCapability, afc) == 68, "layout");
static_assert(offsetof(QUIL_MmrfCapability, afcDcxoLpm) == 100, "layout");
static_assert(offsetof(QUIL_MmrfCapability, offset108) == 108, "layout");
static_assert(offsetof(QUIL_MmrfCapability, gpsCoClock) == 112, "layout");
static_assert(offsetof(QUIL_MmrfCapability, offset124) == 124, "layout");
static_assert(offsetof(QUIL_MmrfCapability, offset128) == 128, "layout");
static_assert(offsetof(QUIL_MmrfCapability, mipiPorts) == 116, "layout");
static_assert(offsetof(QUIL_MmrfCapability, cmr) == 120, "layout");
static_assert(offsetof(QUIL_MmrfCapability, utas) == 132, "layout");
static_assert(offsetof(QUIL_MmrfCapability, tas) == 148, "layout");
static_assert(offsetof(QUIL_MmrfCapability, offset152) == 152, "layout");
static_assert(offsetof(QUIL_MmrfCapability, initAfcDac) == 104, "layout");
static_assert(offsetof(QUIL_MmrfCapability, afcDacMax) == 164, "layout");

QUIL_API_EXPORT int QUIL_MMRf_GetRfCapability_r(QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request,
                                                int requestLen, QUIL_MmrfCapability* record, int recordLen);

// ---------------------------------------------------------------------------------------------
// LTE

// LTE RF capability (276 bytes; request {56, 208}).
struct QUIL_LteCapability {
    std::uint8_t reserved0[8];       // 0
    std::uint32_t rfId;              // 8
    std::uint32_t bands[2];          // 12: bands 1..32, 33..64 (band b is bit b-1 of the pair)
    std::uint32_t mipiBands[2];      // 20: band-table index i is bit i - 1 of the pair (valid with 84)
    std::uint32_t txBands[2];        // 28
    std::uint32_t dpdBands[2];       // 36
    std::uint32_t cim3Bands[2];      // 44
    std::uint32_t txBandsEx[2];      // 52
    std::uint32_t rssiTwoPassBands[2]; // 60: band b is bit b-1 of the pair (RSSI measured per antenna)
    std::uint32_t offset68;          // 68
    std::uint8_t reserved72[8];      // 72
    std::uint32_t offset80;          // 80
    std::uint32_t mipiValid;         // 84: bit 0
    std::uint8_t reserved88[4];      // 88
    std::uint32_t etVersion;         // 92: valid word
    std::uint8_t reserved96[8];      // 96
    std::uint32_t offset104;         // 104
    std::uint32_t carrierSearch;     // 108: bit 0
    std::uint32_t gpsCoClock;        // 112
    std::uint32_t caVersion;         // 116: valid word
    std::uint32_t caFourGroups;      // 120: bit 0
    std::uint32_t dpdVersion;        // 124: valid word
    std::uint8_t reserved128[4];     // 128
    std::uint32_t offset132;         // 132
    std::uint32_t offset136;         // 136
    std::uint8_t reserved140[16];    // 140
    std::uint32_t bandInfoVersion;   // 156: valid word, version 0, 2, 3, 4 or 5
    std::uint8_t reserved160[12];    // 160
    std::uint32_t caBandTable;       // 172: bit 0 the CA band information lists the bands
    std::uint8_t reserved176[16];    // 176
    std::uint32_t ul256Qam;          // 192: bit 0 uplink 256QAM
    std::uint32_t txCcNum;           // 196: valid word, the uplink component carriers
    std::uint8_t reserved200[16];    // 200
    std::uint32_t paBias;            // 216: bit 0 valid, bit 2 type 1, bit 3 type 2
    std::uint8_t reserved220[12];    // 220
    std::uint32_t offset232;         // 232: bits 0 and 4 set, the ET version above bit 10 (PA bias tuning)
    std::uint8_t reserved236[40];    // 236
};
static_assert(sizeof(QUIL_LteCapability) == 276, "QUIL_LteCapability layout");
static_assert(offsetof(QUIL_LteCapability, rfId) == 8, "layout");
static_assert(offsetof(QUIL_LteCapability, bands) == 12, "layout");
static_assert(offsetof(QUIL_LteCapability, txBands) == 28, "layout");
static_assert(offsetof(QUIL_LteCapability, dpdBands) == 36, "layout");
static_assert(offsetof(QUIL_LteCapability, cim3Bands) == 44, "layout");
static_assert(offsetof(QUIL_LteCapability, txBandsEx) == 52, "layout");
static_assert(offsetof(QUIL_LteCapability, offset68) == 68, "layout");
static_assert(offsetof(QUIL_LteCapability, offset80) == 80, "layout");
static_assert(offsetof(QUIL_LteCapability, etVersion) == 92, "layout");
static_assert(offsetof(QUIL_LteCapability, offset104) == 104, "layout");
static_assert(offsetof(QUIL_LteCapability, gpsCoClock) == 112, "layout");
static_assert(offsetof(QUIL_LteCapability, caVersion) == 116, "layout");
static_assert(offsetof(QUIL_LteCapability, caFourGroups) == 120, "layout");
static_assert(offsetof(QUIL_LteCapability, dpdVersion) == 124, "layout");
static_assert(offsetof(QUIL_LteCapability, offset132) == 132, "layout");
static_assert(offsetof(QUIL_LteCapability, offset136) == 136, "layout");
static_assert(offsetof(QUIL_LteCapability, bandInfoVersion) == 156, "layout");
static_assert(offsetof(QUIL_LteCapability, caBandTable) == 172, "layout");
static_assert(offsetof(QUIL_LteCapability, paBias) == 216, "layout");
static_assert(offsetof(QUIL_LteCapability, mipiBands) == 20, "layout");
static_assert(offsetof(QUIL_LteCapability, rssiTwoPassBands) == 60, "layout");
static_assert(offsetof(QUIL_LteCapability, mipiValid) == 84, "layout");
static_assert(offsetof(QUIL_LteCapability, carrierSearch) == 108, "layout");
static_assert(offsetof(QUIL_LteCapability, ul256Qam) == 192, "layout");
static_assert(offsetof(QUIL_LteCapability, txCcNum) == 196, "layout");
static_assert(offsetof(QUIL_LteCapability, offset232) == 232, "layout");

// One class group of a CA band entry.
struct QUIL_LteCaClassGroup {
    std::uint8_t band;
    std::uint8_t routeIndex;
    std::uint8_t firstElement;  // index into elements[]
    std::uint8_t lastElement;   // inclusive
};
static_assert(sizeof(QUIL_LteCaClassGroup) == 4, "QUIL_LteCaClassGroup layout");

// One combination element: kind 1 a single band, kind 2 a band pair with bandwidth classes
// (class 0 is class "A").
struct QUIL_LteCaElement {
    std::uint8_t kind;
    std::uint8_t band1;
    std::uint8_t class1;
    std::uint8_t band2;
    std::uint8_t class2;
    std::uint8_t reserved;
};
static_assert(sizeof(QUIL_LteCaElement) == 6, "QUIL_LteCaElement layout");

constexpr int QUIL_LTE_CA_ENTRIES = 21;
constexpr int QUIL_LTE_CA_GROUPS = 4;
constexpr int QUIL_LTE_CA_ELEMENTS = 343;

// A band's RX settings: up to three of {VCO, SRX, LNA port, LNA gain index}; a setting is
// complete when all four are nonzero (16 bytes).
struct QUIL_LteCaRxSettingRow {
    std::uint8_t band;
    std::uint8_t reserved1[3];
    std::uint8_t settings[3][4];
};
static_assert(sizeof(QUIL_LteCaRxSettingRow) == 16, "QUIL_LteCaRxSettingRow layout");

// A CA combination: primary band, class, LNA port, LNA gain, VCO, SRX, two spare bytes, then
// the same six for the secondary carrier and two spare bytes (16 bytes).
struct QUIL_LteCaCombo {
    std::uint8_t primary[6];
    std::uint8_t reserved6[2];
    std::uint8_t secondary[6];
    std::uint8_t reserved14[2];
};
static_assert(sizeof(QUIL_LteCaCombo) == 16, "QUIL_LteCaCombo layout");

// A band's combinations: the band and 15 combination indexes (255: empty) (16 bytes).
struct QUIL_LteCaComboRow {
    std::uint8_t band;
    std::uint8_t combos[15];
};
static_assert(sizeof(QUIL_LteCaComboRow) == 16, "QUIL_LteCaComboRow layout");

constexpr int QUIL_LTE_CA_SETTING_ROWS = 21;
constexpr int QUIL_LTE_CA_COMBOS = 107;

// CA band information (5064 bytes).
struct QUIL_LteCaBandInfo {
    std::uint8_t reserved0[16];                                       // 0
    std::uint32_t rxSettingType;                                      // 16: 1 VCO, 2 SRX
    QUIL_LteCaRxSettingRow rxSettings[QUIL_LTE_CA_SETTING_ROWS];      // 20
    std::int32_t comboCount;                                          // 356
    QUIL_LteCaCombo combos[QUIL_LTE_CA_COMBOS];                       // 360
    QUIL_LteCaComboRow comboRows[QUIL_LTE_CA_SETTING_ROWS];           // 2072
    QUIL_LteCaClassGroup entries[QUIL_LTE_CA_ENTRIES][QUIL_LTE_CA_GROUPS];  // 2408
    std::uint8_t reserved2744;                                        // 2744
    QUIL_LteCaElement elements[QUIL_LTE_CA_ELEMENTS];                 // 2745
    std::uint8_t reserved4803[5];                                     // 4803
    std::uint32_t bands[64];                                          // 4808: band table of version 0
};
static_assert(sizeof(QUIL_LteCaBandInfo) == 5064, "QUIL_LteCaBandInfo layout");
static_assert(offsetof(QUIL_LteCaBandInfo, rxSettingType) == 16, "layout");
static_assert(offsetof(QUIL_LteCaBandInfo, rxSettings) == 20, "layout");
static_assert(offsetof(QUIL_LteCaBandInfo, comboCount) == 356, "layout");
static_assert(offsetof(QUIL_LteCaBandInfo, combos) == 360, "layout");
static_assert(offsetof(QUIL_LteCaBandInfo, comboRows) == 2072, "layout");
static_assert(offsetof(QUIL_LteCaBandInfo, entries) == 2408, "layout");
static_assert(offsetof(QUIL_LteCaBandInfo, elements) == 2745, "layout");
static_assert(offsetof(QUIL_LteCaBandInfo, bands) == 4808, "layout");

// A TX carrier-aggregation route as the band-information records keep it (24 bytes); a zero
// band ends a list.
struct QUIL_LteTxCaRoute {
    std::uint8_t kindMask;      // bit k: TPC kind k exists
    std::uint8_t caIndexPlus1;  // 0: none
    std::uint16_t routeIndex;
    std::uint16_t band;
    // 0 total-route count, 1 front-end route index, 2 port name (8 characters, zero-filled),
    // 10 STX number, 11 spare, 12 up to three total routes (16 bits each)
    std::uint8_t detail[18];
};
static_assert(sizeof(QUIL_LteTxCaRoute) == 24, "QUIL_LteTxCaRoute layout");

// Band information version 2 (40744 bytes, 35 path groups).
struct QUIL_LteBandInfoV2PrimaryHeader {
    std::uint8_t pathCount;       // 0
    std::uint8_t reserved1;       // 1
    std::uint16_t band;           // 2
    std::uint8_t reserved4[32];   // 4
    std::uint16_t pathIds[16];    // 36
    std::uint8_t detail[112];     // 68
};
static_assert(sizeof(QUIL_LteBandInfoV2PrimaryHeader) == 180, "QUIL_LteBandInfoV2PrimaryHeader layout");
static_assert(offsetof(QUIL_LteBandInfoV2PrimaryHeader, pathIds) == 36, "layout");

struct QUIL_LteBandInfoV2SecondaryHeader {
    std::uint8_t pathCount;       // 0
    std::uint8_t reserved1;       // 1
    std::uint16_t band;           // 2
    std::uint8_t reserved4[16];   // 4
    std::uint16_t pathIds[8];     // 20
    std::uint8_t detail[64];      // 36
};
static_assert(sizeof(QUIL_LteBandInfoV2SecondaryHeader) == 100, "QUIL_LteBandInfoV2SecondaryHeader layout");
static_assert(offsetof(QUIL_LteBandInfoV2SecondaryHeader, pathIds) == 20, "layout");

constexpr int QUIL_LTE_BANDINFO_V2_GROUPS = 35;
constexpr int QUIL_LTE_TXCA_V2_ROUTES = 256;

struct QUIL_LteBandInfoV2 {
    std::uint8_t reserved0[576];                                                 // 0
    std::uint16_t bands[64];                                                     // 576
    std::uint8_t reserved704[4620];                                              // 704
    QUIL_LteBandInfoV2PrimaryHeader primaryHeaders[QUIL_LTE_BANDINFO_V2_GROUPS];     // 5324
    QUIL_LteBandInfoV2SecondaryHeader secondaryHeaders[QUIL_LTE_BANDINFO_V2_GROUPS]; // 11624
    QUIL_LteTxCaRoute txRoutes[QUIL_LTE_TXCA_V2_ROUTES];                         // 15124
    std::uint8_t reserved21268[2396];                                            // 21268
    std::uint8_t primaryData[QUIL_LTE_BANDINFO_V2_GROUPS][324];                  // 23664
    std::uint8_t secondaryData[QUIL_LTE_BANDINFO_V2_GROUPS][164];                // 35004
};
static_assert(sizeof(QUIL_LteBandInfoV2) == 40744, "QUIL_LteBandInfoV2 layout");
static_assert(offsetof(QUIL_LteBandInfoV2, bands) == 576, "layout");
static_assert(offsetof(QUIL_LteBandInfoV2, primaryHeaders) == 5324, "layout");
static_assert(offsetof(QUIL_LteBandInfoV2, secondaryHeaders) == 11624, "layout");
static_assert(offsetof(QUIL_LteBandInfoV2, txRoutes) == 15124, "layout");
static_assert(offsetof(QUIL_LteBandInfoV2, primaryData) == 23664, "layout");
static_assert(offsetof(QUIL_LteBandInfoV2, secondaryData) == 35004, "layout");

// Band information version 3 (13312 bytes, 25 path groups).
struct QUIL_LteBandInfoV3PrimaryHeader {
    std::uint8_t pathCount;       // 0
    std::uint8_t reserved1;       // 1
    std::uint16_t band;           // 2
    std::uint8_t reserved4[8];    // 4
    std::uint16_t pathIds[4];     // 12
    std::uint8_t detail[84];      // 20
};
static_assert(sizeof(QUIL_LteBandInfoV3PrimaryHeader) == 104, "QUIL_LteBandInfoV3PrimaryHeader layout");
static_assert(offsetof(QUIL_LteBandInfoV3PrimaryHeader, pathIds) == 12, "layout");

struct QUIL_LteBandInfoV3SecondaryItem {
    std::uint8_t pathCount;       // 0
    std::uint8_t reserved1[3];    // 1
    std::uint16_t band;           // 4
    std::uint8_t reserved6[4];    // 6
    std::uint16_t pathIds[2];     // 10
    std::uint8_t detail[42];      // 14
};
static_assert(sizeof(QUIL_LteBandInfoV3SecondaryItem) == 56, "QUIL_LteBandInfoV3SecondaryItem layout");
static_assert(offsetof(QUIL_LteBandInfoV3SecondaryItem, band) == 4, "layout");
static_assert(offsetof(QUIL_LteBandInfoV3SecondaryItem, pathIds) == 10, "layout");

constexpr int QUIL_LTE_BANDINFO_V3_GROUPS = 25;
constexpr int QUIL_LTE_TXCA_V3_ROUTES = 50;

struct QUIL_LteBandInfoV3 {
    std::uint16_t bands[64];                                                    // 0
    std::uint8_t reserved128[1700];                                             // 128
    QUIL_LteBandInfoV3PrimaryHeader primaryHeaders[QUIL_LTE_BANDINFO_V3_GROUPS];   // 1828
    QUIL_LteBandInfoV3SecondaryItem secondaryItems[QUIL_LTE_BANDINFO_V3_GROUPS];   // 4428
    QUIL_LteTxCaRoute txRoutes[QUIL_LTE_TXCA_V3_ROUTES];                        // 5828
    std::uint8_t reserved7028[6284];                                            // 7028
};
static_assert(sizeof(QUIL_LteBandInfoV3) == 13312, "QUIL_LteBandInfoV3 layout");
static_assert(offsetof(QUIL_LteBandInfoV3, primaryHeaders) == 1828, "layout");
static_assert(offsetof(QUIL_LteBandInfoV3, secondaryItems) == 4428, "layout");
static_assert(offsetof(QUIL_LteBandInfoV3, txRoutes) == 5828, "layout");

// Band information version 4 (60984 bytes): a band table, TX CA routes, and flat path lists.
struct QUIL_LteBandInfoV4Band {
    std::uint16_t band;  // 0 = empty
    std::uint16_t reserved;
};
static_assert(sizeof(QUIL_LteBandInfoV4Band) == 4, "QUIL_LteBandInfoV4Band layout");

struct QUIL_LteBandInfoV4Primary {
    std::uint16_t band;          // 0: 0 ends the list
    std::uint16_t pathId;        // 2
    std::uint8_t attributes[4];  // 4: per-path values (RX path mask, gain table type, gain variant, eLNA mode)
    std::uint8_t detail[50];     // 8
};
static_assert(sizeof(QUIL_LteBandInfoV4Primary) == 58, "QUIL_LteBandInfoV4Primary layout");

struct QUIL_LteBandInfoV4Secondary {
    std::uint16_t band;
    std::uint16_t pathId;
    std::uint8_t attributes[4];
    std::uint8_t detail[52];
};
static_assert(sizeof(QUIL_LteBandInfoV4Secondary) == 60, "QUIL_LteBandInfoV4Secondary layout");

constexpr int QUIL_LTE_BANDINFO_V4_BANDS = 25;
constexpr int QUIL_LTE_TXCA_V4_ROUTES = 150;
constexpr int QUIL_LTE_BANDINFO_V4_PRIMARY = 450;
constexpr int QUIL_LTE_BANDINFO_V4_SECONDARY = 350;

struct QUIL_LteBandInfoV4 {
    QUIL_LteBandInfoV4Band bands[QUIL_LTE_BANDINFO_V4_BANDS];             // 0
    QUIL_LteTxCaRoute txRoutes[QUIL_LTE_TXCA_V4_ROUTES];                  // 100
    QUIL_LteBandInfoV4Primary primary[QUIL_LTE_BANDINFO_V4_PRIMARY];      // 3700
    QUIL_LteBandInfoV4Secondary secondary[QUIL_LTE_BANDINFO_V4_SECONDARY]; // 29800
    std::uint8_t reserved50800[10184];                                    // 50800
};
static_assert(sizeof(QUIL_LteBandInfoV4) == 60984, "QUIL_LteBandInfoV4 layout");
static_assert(offsetof(QUIL_LteBandInfoV4, txRoutes) == 100, "layout");
static_assert(offsetof(QUIL_LteBandInfoV4, primary) == 3700, "layout");
static_assert(offsetof(QUIL_LteBandInfoV4, secondary) == 29800, "layout");

// Receive-gain information V7 (6080 bytes), LTE and NR alike.
struct QUIL_RxGainBand {
    std::uint16_t band;
    std::uint16_t reserved;
};
static_assert(sizeof(QUIL_RxGainBand) == 4, "QUIL_RxGainBand layout");

constexpr int QUIL_RXGAIN_V7_BANDS = 111;
constexpr int QUIL_RXGAIN_V7_PWR_MODES = 2;

struct QUIL_RxGainInfoV7 {
    std::uint32_t bandCount;                             // 0
    QUIL_RxGainBand bands[QUIL_RXGAIN_V7_BANDS];         // 4
    std::uint8_t gainTable[3808];                        // 448
    std::uint8_t pwrModes[QUIL_RXGAIN_V7_PWR_MODES][610]; // 4256
    std::uint8_t reserved5476[604];                      // 5476
};
static_assert(sizeof(QUIL_RxGainInfoV7) == 6080, "QUIL_RxGainInfoV7 layout");
static_assert(offsetof(QUIL_RxGainInfoV7, gainTable) == 448, "layout");
static_assert(offsetof(QUIL_RxGainInfoV7, pwrModes) == 4256, "layout");

// A route group of the ET and DPD route records (28 bytes).
struct QUIL_LteRouteGroup {
    std::uint16_t band;
    std::uint16_t count;
    std::uint16_t routeIds[6];
    std::uint16_t enabled[6];
};
static_assert(sizeof(QUIL_LteRouteGroup) == 28, "QUIL_LteRouteGroup layout");

constexpr int QUIL_LTE_ROUTE_GROUPS = 25;

struct QUIL_LteEtRouteCapability {
    std::uint16_t primaryCount;                              // 0
    std::uint16_t secondaryCount;                            // 2
    QUIL_LteRouteGroup primary[QUIL_LTE_ROUTE_GROUPS];       // 4
    QUIL_LteRouteGroup secondary[QUIL_LTE_ROUTE_GROUPS];     // 704
};
static_assert(sizeof(QUIL_LteEtRouteCapability) == 1404, "QUIL_LteEtRouteCapability layout");
static_assert(offsetof(QUIL_LteEtRouteCapability, secondary) == 704, "layout");

struct QUIL_LteDpdRouteCapability {
    std::uint16_t value;                                     // 0: handed back to the caller
    std::uint16_t primaryCount;                              // 2
    std::uint16_t secondaryCount;                            // 4
    std::uint16_t bandListCount;                             // 6
    QUIL_LteRouteGroup primary[QUIL_LTE_ROUTE_GROUPS];       // 8
    QUIL_LteRouteGroup secondary[QUIL_LTE_ROUTE_GROUPS];     // 708
    std::uint16_t bandList[25];                              // 1408
};
static_assert(sizeof(QUIL_LteDpdRouteCapability) == 1458, "QUIL_LteDpdRouteCapability layout");
static_assert(offsetof(QUIL_LteDpdRouteCapability, primary) == 8, "layout");
static_assert(offsetof(QUIL_LteDpdRouteCapability, secondary) == 708, "layout");
static_assert(offsetof(QUIL_LteDpdRouteCapability, bandList) == 1408, "layout");

// MIPI PA capability (2802 bytes): band groups of sub-entries.
struct QUIL_LteMipiPaSubEntry {
    std::uint16_t route;
    std::uint16_t typeMask;   // bit t: the sub-entry serves PA type t
    std::uint16_t flagMask;   // bit t: the flag of PA type t
    std::uint16_t valueCount; // at most 5
    std::uint16_t values[5];
};
static_assert(sizeof(QUIL_LteMipiPaSubEntry) == 18, "QUIL_LteMipiPaSubEntry layout");

struct QUIL_LteMipiPaBandGroup {
    std::uint16_t band;       // 0 = unused group
    std::uint16_t count;      // at most 6
    QUIL_LteMipiPaSubEntry entries[6];
};
static_assert(sizeof(QUIL_LteMipiPaBandGroup) == 112, "QUIL_LteMipiPaBandGroup layout");

struct QUIL_LteMipiPaCapability {
    std::uint16_t groupCount;                 // 0: at most 25
    QUIL_LteMipiPaBandGroup groups[25];       // 2
};
static_assert(sizeof(QUIL_LteMipiPaCapability) == 2802, "QUIL_LteMipiPaCapability layout");
static_assert(offsetof(QUIL_LteMipiPaCapability, groups) == 2, "layout");

QUIL_API_EXPORT int QUIL_ERf_GetRfCapability_r(QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request,
                                               int requestLen, QUIL_LteCapability* record, int recordLen);
QUIL_API_EXPORT int QUIL_ERf_GetCaBandInfo_r(QuilContext ctx, int timeoutMs, QUIL_LteCaBandInfo* record, int recordLen);
QUIL_API_EXPORT int QUIL_ERf_GetBandInfoV2_r(QuilContext ctx, int timeoutMs, QUIL_LteBandInfoV2* record, int recordLen);
QUIL_API_EXPORT int QUIL_ERf_GetBandInfoV3_r(QuilContext ctx, int timeoutMs, QUIL_LteBandInfoV3* record, int recordLen);
QUIL_API_EXPORT int QUIL_ERf_GetBandInfoV4_r(QuilContext ctx, int timeoutMs, QUIL_LteBandInfoV4* record, int recordLen);
// ratSelector 0 LTE, 1 NR.
QUIL_API_EXPORT int QUIL_MMRf_GetRxGainInfoV7_r(QuilContext ctx, int timeoutMs, int ratSelector,
                                                QUIL_RxGainInfoV7* record, int recordLen);
QUIL_API_EXPORT int QUIL_ERf_GetEtRouteCapability_r(QuilContext ctx, int timeoutMs, QUIL_LteEtRouteCapability* record,
                                                    int recordLen);
QUIL_API_EXPORT int QUIL_ERf_GetDpdRouteCapability_r(QuilContext ctx, int timeoutMs, QUIL_LteDpdRouteCapability* record,
                                                     int recordLen);
QUIL_API_EXPORT int QUIL_ERf_GetMipiPaCapability_r(QuilContext ctx, int timeoutMs, QUIL_LteMipiPaCapability* record,
                                                   int recordLen);

// ---------------------------------------------------------------------------------------------
// NR

// NR RF capability (60 bytes; request {any, 48}: the first word is not looked at).
struct QUIL_NrCapability {
    std::uint8_t reserved0[8];     // 0
    std::uint32_t rfId;            // 8
    std::uint32_t rxGainInfoV7;    // 12: valid word, version 1: the receive-gain record exists
    std::uint8_t reserved16[16];   // 16
    std::uint32_t dpdVersion;      // 32: valid word
    std::uint32_t etVersion;       // 36: valid word
    std::uint8_t reserved40[20];   // 40
};
static_assert(sizeof(QUIL_NrCapability) == 60, "QUIL_NrCapability layout");
static_assert(offsetof(QUIL_NrCapability, rfId) == 8, "layout");
static_assert(offsetof(QUIL_NrCapability, rxGainInfoV7) == 12, "layout");
static_assert(offsetof(QUIL_NrCapability, dpdVersion) == 32, "layout");
static_assert(offsetof(QUIL_NrCapability, etVersion) == 36, "layout");

QUIL_API_EXPORT int QUIL_NRf_GetRfCapability_r(QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request,
                                               int requestLen, QUIL_NrCapability* record, int recordLen);

// ---------------------------------------------------------------------------------------------
// TD-SCDMA

// Option value of the target option word that says the target has TD-SCDMA.
enum : std::uint32_t { QUIL_TARGET_OPTION_TDSCDMA = 4 };

// TD-SCDMA RF capability (48 bytes). Named words are valid words.
struct QUIL_TdsRfCapability {
    std::uint8_t reserved0[24];    // 0
    std::uint32_t tpcFormat;       // 24: version 1 selects TPC format 1
    std::uint8_t reserved28[8];    // 28
    std::uint32_t ubinMode;        // 36: bit 0 the self-calibration download runs in UBIN mode
    std::uint32_t pathLossTpc;     // 40: bit 0 path loss V2/V3; value = TPC version
    std::uint8_t reserved44[4];    // 44
};
static_assert(sizeof(QUIL_TdsRfCapability) == 48, "QUIL_TdsRfCapability layout");
static_assert(offsetof(QUIL_TdsRfCapability, tpcFormat) == 24, "layout");
static_assert(offsetof(QUIL_TdsRfCapability, ubinMode) == 36, "layout");
static_assert(offsetof(QUIL_TdsRfCapability, pathLossTpc) == 40, "layout");

QUIL_API_EXPORT int QUIL_Util_QueryTargetOptionInfo(QuilContext ctx, int timeoutMs, std::uint32_t* option);
// 0 when the target's TD-SCDMA layer offers the named JQD_* function.
QUIL_API_EXPORT int JQD_CAL_QueryAPISupported_r(QuilContext ctx, int timeoutMs, const char* functionName);
// optionFlags: bit 4 RF capability record present, 5 list mode, 8, 9 path loss V3, 10 the fourth
// RX gain mode ("ext mode").
// bandFlags: bits 0, 1, 2, 3, 4, 5 as the calibration bands.
QUIL_API_EXPORT int JQD_CAL_get_capability_r(QuilContext ctx, int timeoutMs, std::uint32_t* optionFlags,
                                             std::uint32_t* bandFlags);
QUIL_API_EXPORT int JQD_GetRfCapability_r(QuilContext ctx, int timeoutMs, QUIL_TdsRfCapability* record, int recordLen);
QUIL_API_EXPORT int JQD_CAL_get_chipid_r(QuilContext ctx, int timeoutMs, std::uint16_t* chipId, std::uint16_t* rfChipId);

// ---------------------------------------------------------------------------------------------
// C2K

// C2K capability, structure version 1 (32 bytes).
struct QUIL_C2kCapabilityV1 {
    std::uint16_t rfId;             // 0
    std::uint16_t reserved2;        // 2
    std::uint32_t bandMask;         // 4: band class n is bit n
    std::uint32_t rxDiversityMask;  // 8
    std::uint32_t reserved12;       // 12
    std::uint32_t dpdProfileMask;   // 16
    std::uint32_t pathLossWord;     // 20
    std::uint32_t reserved24;       // 24
    std::uint32_t checkWord;        // 28: bit 2; bit 3 TPC DC-DC temperature records
};
static_assert(sizeof(QUIL_C2kCapabilityV1) == 32, "QUIL_C2kCapabilityV1 layout");
static_assert(offsetof(QUIL_C2kCapabilityV1, bandMask) == 4, "layout");
static_assert(offsetof(QUIL_C2kCapabilityV1, rxDiversityMask) == 8, "layout");
static_assert(offsetof(QUIL_C2kCapabilityV1, dpdProfileMask) == 16, "layout");
static_assert(offsetof(QUIL_C2kCapabilityV1, pathLossWord) == 20, "layout");
static_assert(offsetof(QUIL_C2kCapabilityV1, checkWord) == 28, "layout");

// C2K capability of the older structure (24 bytes).
struct QUIL_C2kCapability {
    std::uint32_t bandMask;         // 0
    std::uint32_t rxDiversityMask;  // 4
    std::uint32_t rxDiversity;      // 8: non-zero when the target has a diversity path
    std::uint32_t reserved12;       // 12
    std::uint32_t rfId;             // 16
    std::uint32_t reserved20;       // 20
};
static_assert(sizeof(QUIL_C2kCapability) == 24, "QUIL_C2kCapability layout");
static_assert(offsetof(QUIL_C2kCapability, rxDiversity) == 8, "layout");
static_assert(offsetof(QUIL_C2kCapability, rfId) == 16, "layout");

// The receive handler of asynchronous C2K reports; data is valid during the call only.
typedef void (*QUIL_MMC2K_RxHandler)(const std::uint8_t* data, int length, void* user);

// The structure version of the C2K capability that the library uses for the active modem.
QUIL_API_EXPORT int QUIL_C2K_GetCapabilityStructVersion(QuilContext ctx, int* version);
QUIL_API_EXPORT int QUIL_MMC2K_GetCapabilityV1_r(QuilContext ctx, int timeoutMs, QUIL_C2kCapabilityV1* record,
                                                 int recordLen);
QUIL_API_EXPORT int QUIL_C2K_GetCapability_r(QuilContext ctx, int timeoutMs, QUIL_C2kCapability* record, int recordLen);
// Writes the C2K calibration flag value; the call without a value marks the calibration
// data of the current chip as complete.
QUIL_API_EXPORT int QUIL_C2K_SetCalibrationFlag_r(QuilContext ctx, int timeoutMs, std::uint32_t value);
QUIL_API_EXPORT int QUIL_C2K_UpdateCalibrationFlag_r(QuilContext ctx, int timeoutMs);
QUIL_API_EXPORT int QUIL_MMC2K_RegisterHandler_r(QuilContext ctx, int timeoutMs, QUIL_MMC2K_RxHandler handler,
                                                 void* user);
// mode 0: reports are dropped; 1: reports go to the registered handler.
QUIL_API_EXPORT int QUIL_MMC2K_SetHandlerMode_r(QuilContext ctx, int timeoutMs, int mode);

#pragma pack(pop)

}  // extern "C"
