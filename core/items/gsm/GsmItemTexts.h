#pragma once
// The texts of the GSM calibration-data items: NVRAM LID names, INI section and key names,
// defaults and messages. Users' files and scripts depend on them as they are, misspellings
// included ("utra", "patial", "paritla"); never correct them.
namespace gsm_item_texts {

// Bands in table order (index 0 to 4), the order of CGsmCapability::GetSupportBands.
inline constexpr int kBandCount = 5;
inline constexpr const char* kBandNames[kBandCount] = {"GSM400", "GSM850", "GSM900", "DCS1800", "PCS1900"};

// --- NVRAM LIDs
inline constexpr const char* kAfcDataLid = "NVRAM_EF_L1_AFCDATA_LID";
inline constexpr const char* kCrystalCapDataLid = "NVRAM_EF_L1_CRYSTAL_CAPDATA_LID";
inline constexpr const char* kAgcPathLossLid = "NVRAM_EF_L1_AGCPATHLOSS_LID";
inline constexpr const char* kLnaPathLossLid = "NVRAM_EF_L1_LNAPATHLOSS_LID";
inline constexpr const char* kRfSpecialCoefLid = "NVRAM_EF_L1_RFSPECIALCOEF_LID";

// NVRAM fields of the AFC LIDs.
inline constexpr const char* kDacValueField = "dacValue";
inline constexpr const char* kSlopeInvField = "slopeInv";
inline constexpr const char* kCapIdField = "cap_id";

// --- AFC
inline constexpr const char* kAfcSection = "AFC control";
inline constexpr const char* kCrystalAfcSection = "Crystal AFC control";
inline constexpr const char* kInitialValueKey = "Initial value";
inline constexpr const char* kSlopeKey = "Slope";
inline constexpr const char* kCapIdKey = "cap_id";
// The table keys are the prefix, the entry number and one blank ("AFC DAC0 ").
inline constexpr const char* kAfcDacKeyPrefix = "AFC DAC";
inline constexpr const char* kFreqErrKeyPrefix = "Freq ERR";

// --- RX path loss
inline constexpr const char* kRxLossSections[kBandCount] = {
    "GSM400 Sub band, RX loss", "GSM850 Sub band, RX loss", "GSM900 Sub band, RX loss",
    "DCS1800 Sub band, RX loss", "PCS1900 Sub band, RX loss"};
inline constexpr const char* kRxdLossSections[kBandCount] = {
    "GSM400 Sub band, RXD loss", "GSM850 Sub band, RXD loss", "GSM900 Sub band, RXD loss",
    "DCS1800 Sub band, RXD loss", "PCS1900 Sub band, RXD loss"};
inline constexpr const char* kMaxArfcnKey = "Max ARFCN";
inline constexpr const char* kRxLossKey = "RX loss";
inline constexpr const char* kRxLossMiddleKey = "RX loss middle";
inline constexpr const char* kRxLossLowKey = "RX loss low";
inline constexpr const char* kRxLossMiddleTlfKey = "RX loss middle TLF";
inline constexpr const char* kRxLossElnaUltraHighKey = "RX loss elna utra high";
inline constexpr const char* kRxLossElnaBypassLowKey = "RX loss elna bypass low";
inline constexpr const char* kRxLossUltraHighKey = "RX loss utra high";
inline constexpr const char* kRxLossUltraLowKey = "RX loss utra low";
inline constexpr const char* kMaxArfcnDefault = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
inline constexpr const char* kRxLossDefault = "0,0,0,0,0,0,0,0,0,0,0,0";

// The read-back of a download that keeps the target's values of the bands a file lacks.
inline constexpr const char* kPartialUpdateV2Message = "It's used for patial updated flow. Upload from flashed failed: ";
inline constexpr const char* kPartialUpdateMessage = "It is used for paritla update flow. Upload from flash failed: ";

// --- W coefficients
inline constexpr const char* kWCoeffSection = "W Coefficients";
inline constexpr const char* kWCoeffRxdSection = "W Coefficients RXD";
inline constexpr const char* kWImageKey = "W image";
inline constexpr const char* kWRealKey = "W real";
// Twenty zeros, of which the readers take 19.
inline constexpr const char* kWCoeffDefault = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

}  // namespace gsm_item_texts
