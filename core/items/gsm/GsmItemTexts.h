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

// --- Inter-slot ramps (bands 1 to 4; GSM400 has none)
inline constexpr const char* kInterslotRampLids[kBandCount] = {
    nullptr, "NVRAM_EF_L1_INTERSLOT_RAMP_GSM850_LID", "NVRAM_EF_L1_INTERSLOT_RAMP_GSM900_LID",
    "NVRAM_EF_L1_INTERSLOT_RAMP_DCS1800_LID", "NVRAM_EF_L1_INTERSLOT_RAMP_PCS1900_LID"};
inline constexpr const char* kInterslotRampSections[kBandCount] = {
    nullptr, "GSM850 inter slot ramp", "GSM900 inter slot ramp", "DCS1800 inter slot ramp",
    "PCS1900 inter slot ramp"};
inline constexpr const char* kEpskInterslotRampLids[kBandCount] = {
    nullptr, "NVRAM_EF_L1_EPSK_INTERSLOT_RAMP_GSM850_LID", "NVRAM_EF_L1_EPSK_INTERSLOT_RAMP_GSM900_LID",
    "NVRAM_EF_L1_EPSK_INTERSLOT_RAMP_DCS1800_LID", "NVRAM_EF_L1_EPSK_INTERSLOT_RAMP_PCS1900_LID"};
inline constexpr const char* kEpskInterslotRampSections[kBandCount] = {
    nullptr, "GSM850 EPSK inter slot ramp", "GSM900 EPSK inter slot ramp", "DCS1800 EPSK inter slot ramp",
    "PCS1900 EPSK inter slot ramp"};
inline constexpr const char* kInterslotRampKey = "inter slot ramp profile";
inline constexpr const char* kInterslotRampDefault = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
// The EPSK item's four profiles: modulation of the slot before, then of the slot after.
inline constexpr int kEpskInterslotProfiles = 4;
inline constexpr const char* kEpskInterslotRampKeys[kEpskInterslotProfiles] = {
    "GMSK GMSK inter slot ramp", "GMSK EPSK inter slot ramp", "EPSK GMSK inter slot ramp",
    "EPSK EPSK inter slot ramp"};
inline constexpr const char* kEpskInterslotRampDefaults[kEpskInterslotProfiles] = {
    "255,228,180,100,50,25,10,0,0,10,25,50,100,180,228,255", "255,232,160,50,25,0,0,0,0,0,0,0,255,255,255,255",
    "255,255,255,255,0,0,0,0,0,10,25,50,100,180,228,255",
    "255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,255"};

// --- Open-loop TX power control
inline constexpr const char* kGmskOpenLoopLid = "NVRAM_EF_L1_GMSK_TXPC_LID";
inline constexpr const char* kEpskOpenLoopLid = "NVRAM_EF_L1_EPSK_TXPC_LID";
inline constexpr const char* kGmskOpenLoopSection = "GMSK Open-Loop TXPC";
inline constexpr const char* kEpskOpenLoopSection = "EPSK Open-Loop TXPC";
inline constexpr const char* kReferenceTemperatureKey = "Reference Temperature";
inline constexpr const char* kCalibratedKey = "calibrated";
inline constexpr int kDefaultReferenceTemperature = 25;
inline constexpr int kLowestReferenceTemperature = -10;
inline constexpr int kHighestReferenceTemperature = 65;

// --- Temperature ADC
inline constexpr const char* kTadcLid = "NVRAM_EF_L1_TEMPERATURE_ADC_LID";
inline constexpr const char* kTadcSection = "GGE Temperature Sensor";
inline constexpr const char* kAdcKeyPrefix = "ADC";

// --- Gain RF (bands 1 to 4; GSM400 has no key)
inline constexpr const char* kGainRfLid = "NVRAM_EF_L1_GAINRF_LID";
inline constexpr const char* kGainRfSection = "TX Gain RF";
inline constexpr const char* kGainRfKeys[kBandCount] = {nullptr, "GSM850 band Gain RF(dB)", "GSM900 band Gain RF(dB)",
                                                        "DCS1800 band Gain RF(dB)", "PCS1900 band Gain RF(dB)"};
inline constexpr const char* kGainRfDefault =
    "0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0";

// --- GMSK and EPSK APC (bands 1 to 4; GSM400 has none)
inline constexpr const char* kApcGmskLids[kBandCount] = {
    nullptr, "NVRAM_EF_L1_RAMPTABLE_GSM850_LID", "NVRAM_EF_L1_RAMPTABLE_GSM900_LID",
    "NVRAM_EF_L1_RAMPTABLE_DCS1800_LID", "NVRAM_EF_L1_RAMPTABLE_PCS1900_LID"};
inline constexpr const char* kApcGmskSections[kBandCount] = {
    nullptr, "GSM850 level, ramp", "GSM900 level, ramp", "DCS1800 level, ramp", "PCS1900 level, ramp"};
inline constexpr const char* kApcEpskLids[kBandCount] = {
    nullptr, "NVRAM_EF_L1_EPSK_RAMPTABLE_GSM850_LID", "NVRAM_EF_L1_EPSK_RAMPTABLE_GSM900_LID",
    "NVRAM_EF_L1_EPSK_RAMPTABLE_DCS1800_LID", "NVRAM_EF_L1_EPSK_RAMPTABLE_PCS1900_LID"};
inline constexpr const char* kApcEpskSections[kBandCount] = {
    nullptr, "EPSK GSM850 level, ramp", "EPSK GSM900 level, ramp", "EPSK DCS1800 level, ramp",
    "EPSK PCS1900 level, ramp"};
inline constexpr const char* kApcDcOffsetKey = "APC dc offset";
inline constexpr const char* kLowApcDcOffsetKey = "Low APC dc offset";
inline constexpr const char* kApcLowestPowerKey = "APC lowest power";
inline constexpr const char* kTxPowerLevelKey = "TX power level";
inline constexpr const char* kEightLevelTxPowerKey = "8-level PA TX power level(dB)";
inline constexpr const char* kRampUpKeyFormat = "profile %d ramp up";
inline constexpr const char* kRampDownKeyFormat = "profile %d ramp down";
inline constexpr const char* kSubbandMaxArfcnKey = "Subband max arfcn";
inline constexpr const char* kSubbandMidLevelKey = "Subband mid level";
inline constexpr const char* kSubbandHighWeightKey = "Subband high weight";
inline constexpr const char* kSubbandLowWeightKey = "Subband low weight";
inline constexpr const char* kEightLevelHighWeightKey = "8-level pa control subband high weight(dB)";
inline constexpr const char* kEightLevelLowWeightKey = "8-level pa control subband low weight(dB)";
inline constexpr const char* kTxAfcDacOffsetKey = "TX AFC DAC offset";
inline constexpr const char* kInterslotLowestDacKey = "Interslot lowest DAC";
// "Battery compensate, <voltage> voltage, <temperature> temperature", " (dBm)" appended for the
// dB forms.
inline constexpr const char* kBatteryKeyFormat = "Battery compensate, %s voltage, %s temperature";
inline constexpr const char* kBatteryDbSuffix = " (dBm)";
inline constexpr const char* kBatteryLevels3[3] = {"low", "mid", "high"};
inline constexpr const char* kBatteryLevels5[5] = {"ultra low", "low", "mid", "high", "ultra high"};
inline constexpr const char* kZeros16 = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
inline constexpr const char* kZeros11 = "0,0,0,0,0,0,0,0,0,0,0";
inline constexpr const char* kMinusOnes11 = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
inline constexpr const char* kOnes11 = "1,1,1,1,1,1,1,1,1,1,1";
inline constexpr const char* kBatteryDbDefault = "0.0";
inline constexpr const char* kBatteryFactorDefault = "1.0";

// PA Vbias of the EPSK item, bands 1 to 4, in one shared section.
inline constexpr const char* kPaVbiasSection = "PA Vbias";
inline constexpr const char* kVbiasPclKeys[kBandCount] = {nullptr, "GSM850 band Vbias PCL", "GSM900 band Vbias PCL",
                                                          "DCS1800 band Vbias PCL", "PCS1900 band Vbias PCL"};
inline constexpr const char* kVbiasKeys[kBandCount] = {nullptr, "GSM850 band Vbias", "GSM900 band Vbias",
                                                       "DCS1800 band Vbias", "PCS1900 band Vbias"};
inline constexpr const char* kVbiasGainKeys[kBandCount] = {nullptr, "GSM850 band Gain(dB)", "GSM900 band Gain(dB)",
                                                           "DCS1800 band Gain(dB)", "PCS1900 band Gain(dB)"};
inline constexpr const char* kVbiasPclDefaultV1 = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,";
inline constexpr const char* kVbiasPclDefault = "-1,-1,-1,-1,-1,-1,-1,-1,";
inline constexpr const char* kVbiasDefaultV1 = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
inline constexpr const char* kVbiasDefault = "0,0,0,0,0,0,0,0,";
inline constexpr const char* kEpskCheckNextActionLog = "CGsmApcEpsk::CheckNextActionAfterUploadDone isDownloadAction:";

// --- TX IQ
inline constexpr const char* kTxIqLid = "NVRAM_EF_L1_TXIQ_LID";
inline constexpr const char* kTxIqSection = "BB TX Parameters";

}  // namespace gsm_item_texts
