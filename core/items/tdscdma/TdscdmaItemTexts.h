/*
 * Holds only compile-time string constants and the counts that size their arrays; there are no
 * functions and no state. The arrays sized by kBandGroupCount run in parallel, so one index picks
 * the NVRAM records and the INI sections of the same band group. A name ending in KeyPrefix is
 * half a key: a mode name or a number has to be appended. The strings are matched with data
 * outside the program, so a changed character or a reordered array still compiles but points at
 * another record or key.
 */
#pragma once
// The texts of the TD-SCDMA calibration-data items: NVRAM LID names and fields, INI section and
// key names, defaults and messages, exactly as users' files and scripts know them.
namespace tdscdma_item_texts {

// Index 0 covers bands 33, 35, 37 and 39 together, then 1 is band 34, 2 is 36, 3 is 38 and 4 is
// 40. Raising the count without adding entries still compiles and leaves null pointers at the end
// of the arrays; too many entries do not compile.
inline constexpr int kBandGroupCount = 5;

// --- AFC and temperature ADC
inline constexpr const char* kAfcLid = "NVRAM_EF_JQD_TL1_AFC_DATA_LID";
inline constexpr const char* kCapLid = "NVRAM_EF_JQD_TL1_CAP_DATA_LID";
inline constexpr const char* kCapIdField = "capId";
inline constexpr const char* kTadcLid = "NVRAM_EF_JQD_TL1_TEMP_DAC_LID";
inline constexpr const char* kAfcSection = "TDSCDMA AFC control";
inline constexpr const char* kInitialValueKey = "Initial value";
inline constexpr const char* kSlopeKey = "Slope";
inline constexpr const char* kCapIdKey = "CAP ID";
inline constexpr const char* kTadcSection = "TDSCDMA Temperature Sensor";
inline constexpr const char* kAdcKeyPrefix = "ADC";  // "ADC0" .. "ADC7"

// --- RX path loss, per band group
inline constexpr const char* kPathLossLids[kBandGroupCount] = {
    "NVRAM_EF_JQD_TL1_PATHLOSS_BAND33_35_37_39_LID", "NVRAM_EF_JQD_TL1_PATHLOSS_BAND34_LID",
    "NVRAM_EF_JQD_TL1_PATHLOSS_BAND36_LID", "NVRAM_EF_JQD_TL1_PATHLOSS_BAND38_LID",
    "NVRAM_EF_JQD_TL1_PATHLOSS_BAND40_LID"};
// Ordered like kPathLossLids, not by frequency: 2010-2025 stands before 1930-1990, and 2570-2620
// before 2300-2400. Sorting this list would pair sections with the wrong records.
inline constexpr const char* kPathLossSections[kBandGroupCount] = {
    "TDSCDMA 1850-1930MHz RX loss", "TDSCDMA 2010-2025MHz RX loss", "TDSCDMA 1930-1990MHz RX loss",
    "TDSCDMA 2570-2620MHz RX loss", "TDSCDMA 2300-2400MHz RX loss"};
inline constexpr int kGainModeCount = 8;
// Appended to a prefix that already ends in a space: index 4 gives "Subband RX loss ext0 mode".
// "ext mode" and "ext0 mode" are two different entries.
inline constexpr const char* kGainModeNames[kGainModeCount] = {"high mode", "middle mode", "low mode", "ext mode",
                                                               "ext0 mode", "ext1 mode", "ext2 mode", "ext3 mode"};
inline constexpr const char* kSubbandMaxUarfcnKey = "Subband Max UARFCN";
inline constexpr const char* kSubbandRxLossKeyPrefix = "Subband RX loss ";          // + mode name
inline constexpr const char* kTemperatureRxLossKeyPrefix = "Temperature RX loss ";  // + mode name
// The comma after the fifteenth value belongs to the text, as it does in the other zero lists
// here.
inline constexpr const char* kFifteenZeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
inline constexpr const char* kEightZeros = "0,0,0,0,0,0,0,0,";

// --- TX power control, per band group
inline constexpr const char* kTxDacLids[kBandGroupCount] = {
    "NVRAM_EF_JQD_TL1_TXDAC_BAND33_35_37_39_LID", "NVRAM_EF_JQD_TL1_TXDAC_BAND34_LID",
    "NVRAM_EF_JQD_TL1_TXDAC_BAND36_LID", "NVRAM_EF_JQD_TL1_TXDAC_BAND38_LID", "NVRAM_EF_JQD_TL1_TXDAC_BAND40_LID"};
inline constexpr const char* kTxClpcLids[kBandGroupCount] = {
    "NVRAM_EF_JQD_TL1_TXCLPC_BAND33_35_37_39_LID", "NVRAM_EF_JQD_TL1_TXCLPC_BAND34_LID",
    "NVRAM_EF_JQD_TL1_TXCLPC_BAND36_LID", "NVRAM_EF_JQD_TL1_TXCLPC_BAND38_LID", "NVRAM_EF_JQD_TL1_TXCLPC_BAND40_LID"};
inline constexpr const char* kMaxPaPowerField = "maxPaPower";
inline constexpr const char* kTpcSections[kBandGroupCount] = {
    "TDSCDMA 1850-1930MHz TPC", "TDSCDMA 2010-2025MHz TPC", "TDSCDMA 1930-1990MHz TPC", "TDSCDMA 2570-2620MHz TPC",
    "TDSCDMA 2300-2400MHz TPC"};
inline constexpr int kPaModeCount = 3;
inline constexpr const char* kPaModeNames[kPaModeCount] = {"PA high mode", "PA middle mode", "PA low mode"};
// The comma and space are part of the key, so PA mode 0 gives "VGA DAC, PA high mode".
inline constexpr const char* kVgaDacKeyPrefix = "VGA DAC, ";                                          // + PA mode
inline constexpr const char* kPowerKeyPrefix = "Power, ";                                              // + PA mode
inline constexpr const char* kSubbandPowerCompKeyPrefix = "Subband power compensation, ";              // + PA mode
inline constexpr const char* kTemperatureCompKeyPrefix = "Temperature compensation, ";                 // + PA mode
// Numbered from 1, while the ADC keys and the PD points count from 0.
inline constexpr const char* kStartKeyPrefix = "START";  // "START1", "START2"
inline constexpr const char* kEndKeyPrefix = "END";      // "END1", "END2"
inline constexpr const char* kMaxPowerOffsetKey = "Max Power Offset (dB)";
inline constexpr const char* kUpaMaxPowerOffsetKey = "UPA Max Power Offset (dB)";
inline constexpr const char* kMaxPowerKey = "Max Power";
inline constexpr const char* kMaxVgaDacKey = "Max VGA DAC";
inline constexpr int kPdPointCount = 3;
// The point number is already in these keys, so nothing is appended. They spell the unit "db",
// where the offset keys above have "dB".
inline constexpr const char* kPdPowerCompKeys[kPdPointCount] = {"PD power compensation (db), Point 0",
                                                                "PD power compensation (db), Point 1",
                                                                "PD power compensation (db), Point 2"};
inline constexpr const char* kPdSubbandPowerCompKey = "PD Subband power compensation (db)";
inline constexpr const char* kWantedPowerOffsetKey = "Wanted Power Offset";
inline constexpr const char* kPaMiddlePowerOffsetKey = "PA Middle Power Offset";
inline constexpr const char* kFourZeros = "0,0,0,0,";
inline constexpr const char* kFourPowerZeros = "0.00000,0.00000,0.00000,0.00000,";
inline constexpr const char* kFifteenPowerZeros =
    "0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,"
    "0.00000,0.00000,";
inline constexpr const char* kEightPowerZeros = "0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,";

// The V3 transfers' refusal: the status, then the expected one.
inline constexpr const char* kStatusMessagePrefix = "result code != NVRAM_OPER_SUCCESS\nresult_code:";
// Brings its own line break, so the status goes directly between the two parts: a status of 5
// gives "result_code:5", and the expected value follows on the next line.
inline constexpr const char* kStatusMessageMiddle = "\nNVRAM_OPER_SUCCESS:";

}  // namespace tdscdma_item_texts
