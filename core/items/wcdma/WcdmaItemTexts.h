#pragma once
// The texts of the WCDMA calibration-data items: section and key names of their calibration-data
// files and the messages they leave. Users' files and scripts depend on them, letter by letter.

namespace wcdma_texts {

// Per-band sections of the RX path loss (every form) and their keys.
inline constexpr const char kRxLossSection[] = "WCDMA BAND%1 RX loss";
inline constexpr const char kRxdLossSection[] = "WCDMA BAND%1 RXD loss";
inline constexpr const char kMaxUarfcn[] = "Max UARFCN";
inline constexpr const char kTemperatureOffset[] = "Temperature Offset";
inline constexpr const char kUarfcnDefault[] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
inline constexpr const char kOffsetDefault[] = "0,0,0,0,0,0,0,0";
inline constexpr const char kHpmGainKey[] = "RX loss HPM G%1";
inline constexpr const char kLpmGainKey[] = "RX loss LPM G%1";
inline constexpr const char kTkmGainKey[] = "RX loss TKM G%1";
inline constexpr const char kHighModeKey[] = "RX loss high mode";
inline constexpr const char kMidModeKey[] = "RX loss mid mode";
inline constexpr const char kLowModeKey[] = "RX loss low mode";
inline constexpr const char kLowPowerModeKey[] = "RX loss low power mode";
inline constexpr const char kTemperatureUarfcnKey[] = "Temperature %1 Max UARFCN";
inline constexpr const char kTemperatureHighKey[] = "Temperature %1 RX loss high mode";
inline constexpr const char kTemperatureMidKey[] = "Temperature %1 RX loss mid mode";
inline constexpr const char kTemperatureLowKey[] = "Temperature %1 RX loss low mode";

// PA modes as the keys name them, in record order.
inline constexpr const char* const kPaModes[3] = {"PA high mode", "PA middle mode", "PA low mode"};

inline constexpr const char kPaDriftSection[] = "WCDMA BAND%1 PA Drift Compensation";
inline constexpr const char kPrachSection[] = "WCDMA BAND%1 PRACH TX Temperature Compensation";
inline constexpr const char kPrachKey[] = "Temperature compensation dB, %1";
inline constexpr const char kPrachDefault[] = "0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0";
inline constexpr const char kPaDriftWDefault[] = "0.0, 0.0";
inline constexpr const char kPaDriftHDefault[] = "0.0, 0.0, 0.0, 0.0";
// The six PA mode changes of the drift record, in record order.
inline constexpr const char* const kPaDriftChanges[6] = {
    "PA low mode to middle mode", "PA low mode to high mode",  "PA middle mode to low mode",
    "PA middle mode to high mode", "PA high mode to low mode", "PA high mode to middle mode"};

inline constexpr const char kTadcSection[] = "WCDMA Temperature Sensor";

inline constexpr const char kAfcSection[] = "WCDMA AFC control";
inline constexpr const char kCrystalAfcSection[] = "WCDMA Crystal AFC control";

// Messages.
inline constexpr const char kComposeRxPathLossFailed[] = "Compose Rx path loss data failed.";
inline constexpr const char kBandOutOfRange[] =
    "The target returned a record of band %1, outside bands 1 to 19; the record was ignored.";

}  // namespace wcdma_texts

namespace wcdma_texts {

// TPC sections: the dummy bands 15, 16 and 18 have their own name.
inline constexpr const char kTpcSection[] = "WCDMA BAND%1 TPC";
inline constexpr const char kTpcDummySection[] = "WCDMA DUMMY BAND%1 TPC";
inline constexpr const char kTxIndexOverMax[] = "Tx index is over the max support index in the tool";
// A baseband chip of an older generation whose PMU offers no VPA voltage below 1.5 V; looked
// for in the target's version text.
inline constexpr const char kLegacyBasebandChip[] = "QSIM6280";
inline constexpr const char kVpaQueryFunction[] = "QUIL_Util_QueryVpaVoltageList_r";

}  // namespace wcdma_texts

namespace wcdma_texts {

// DPD sections and their keys; the TPC section whose sub-band UARFCNs the later DPD versions read.
inline constexpr const char kDpdSection[] = "WCDMA BAND%1 DPD";
inline constexpr const char kDpdTpcSection[] = "WCDMA BAND%1 TPC";
inline constexpr const char kDpdTpcUarfcnKey[] = "Subband max uarfcn, PA high mode";
inline constexpr const char kDpdTpcUarfcnDefault[] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
inline constexpr const char kDpdNoBand[] = "No any supported band.";
inline constexpr const char kDpdVpaSupportFailed[] = "QUIL_QueryIfFunctionSupportedByTarget_r() was failed";
inline constexpr const char kDpdVpaQueryFailed[] =
    "QUIL_Util_QueryVpaVoltageList_r() was failed (%1).\n,                Please check PELO PMU driver, the return value is suspicious.\n";
inline constexpr const char kDpdVpaStringFailed[] = "Get vpa voltage pair string failed.";
inline constexpr const char kDpdVpaByStringFailed[] = "Get vpa voltage pair by string value failed.";
inline constexpr const char kDpdVpaListFailed[] = "Get vpa voltage pair string list failed.";
inline constexpr const char kDpdVpaByRegisterFailed[] = "Get vpa voltage pair by register value failed.";
// More DPD bands than one read request names (QString::arg form).
inline constexpr const char kDpdTooManyBands[] =
    "The target reports %1 DPD bands; one DPD read names at most %2. Nothing was read.";
// A phase word that is no angle cannot be written (QString::arg form).
inline constexpr const char kDpdPhaseNotAnAngle[] =
    "The PA phase compensation word %1 of band %2 is no angle; the band was not written.";
// The same for the TPC item's octave levels when it is saved to a file (QString::arg form).
inline constexpr const char kTpcPhaseNotAnAngle[] =
    "The PA phase compensation word %1 of band %2 is no angle; the band's TPC was not saved.";

}  // namespace wcdma_texts
