#pragma once
// Every text of the LTE calibration-data items: section and key names of the calibration files
// and the messages the items leave. Users' files and scripts depend on them letter by letter,
// typos included ("Faid", "filer"), so they live here once and nowhere else.
//
// Names with "%d" or "%s" are formats of the items' own numbers; nothing read from a file or the
// target is ever used as a format.
namespace lte_texts {

// --- AFC
constexpr const char* kAfcSection = "LTE AFC CONTROL";
constexpr const char* kCrystalSection = "LTE Crystal AFC Calibration";
constexpr const char* kInitAfcKey = "Init afc";
constexpr const char* kSlopeKey = "Slope";
constexpr const char* kCapIdKey = "cap_id";

// --- Temperature ADC
constexpr const char* kTadcSection = "LTE Temperature Sensor";
constexpr const char* kTadcKeyPrefix = "ADC";

// --- Power-on calibration
constexpr const char* kPocSection = "LTE POC NVRAM DATA";
constexpr const char* kPocLid = "NVRAM_EF_EL1_PWRONCAL_LID";
constexpr const char* kPocFileProblem = "The data of the Lte POC in the file has the problem.";
constexpr const char* kPocTextToBinaryFailed = "Transform the text to binary data failed.";
constexpr const char* kPocBufferProblem = "Data buffer and buffer size has the problem.";
constexpr const char* kPocBinaryToTextFailed = "Transform the binary data to text failed.";

// --- RX path loss by band
constexpr const char* kBandRxSection = "LTE BAND%d RX loss";
constexpr const char* kBandRxdSection = "LTE BAND%d RXD loss";
constexpr const char* kDlFrequencyKey = "DL Frequency";
constexpr const char* kBandLossKey = "Temperature %d RX loss mode%d";
constexpr const char* kNoSupportBand = "Faid to get lte support band.";
constexpr const char* kNoSupportBandToVerify = "Faid to get lte support band to verify it.";

// --- RX path loss by route (all CA generations)
constexpr const char* kRouteKey = "Route";
constexpr const char* kUsageKey = "Usage";
constexpr const char* kTemperatureOffsetKey = "Temperature Offset";
constexpr const char* kUnexpectedError = "Unexpected error happened.";
constexpr const char* kOverMaxRouteTail = ")is over the max support route num(";

// First CA generation: sections by section kind 0 to 3 (RX, then RXD).
constexpr const char* kCaRxSections[4] = {"LTE BAND%d RX loss", "LTE BAND%d Route CA0 RX loss",
                                          "LTE BAND%d Route CA1 RX loss", "LTE BAND%d Route NCCA RX loss"};
constexpr const char* kCaRxdSections[4] = {"LTE BAND%d RXD loss", "LTE BAND%d Route CA0 RXD loss",
                                           "LTE BAND%d Route CA1 RXD loss", "LTE BAND%d Route NCCA RXD loss"};
constexpr const char* kCaLossModeKey = "RX loss mode%d";
constexpr const char* kCaLnaModeBOffsetKey = "LNA Mode B Offset";
constexpr const char* kCaPccLossKey = "RX pcc loss for mode%d,%d";
constexpr const char* kCaSccLossKey = "RX scc loss for mode%d,%d";
constexpr const char* kNoCaRouteInfo = "Fail to get the CA Route Info";
constexpr const char* kNoCaRouteInfoToVerify = "Fail to get the CA Route Info to verify.";
constexpr const char* kCaOverMaxRouteHead = "The routeIndex(";

// Later CA generations: sections by route type and CA index.
constexpr const char* kRouteCaRxSection = "LTE BAND%d Route CA%d RX loss";
constexpr const char* kRouteCaRxdSection = "LTE BAND%d Route CA%d RXD loss";
constexpr const char* kRouteNccaRxSection = "LTE BAND%d Route NCCA%d RX loss";
constexpr const char* kRouteNccaRxdSection = "LTE BAND%d Route NCCA%d RXD loss";
constexpr const char* kRouteLossKey = "RX loss %s mode%d";                          // hpm / lpm
constexpr const char* kRoutePartialOnKey = "RX srx path%d partial on loss for %s mode%d";
constexpr const char* kRouteGbgKey = "RX srx path%d gbg loss for %s mode%d,%d";
constexpr const char* kPowerModeNames[2] = {"hpm", "lpm"};
constexpr const char* kNoRxRouteInfo = "Fail to get the RX route Info";
constexpr const char* kNoTxRouteInfoOnRead = "Fail to get the Tx route Info";
constexpr const char* kV2OverMaxRouteHead = "The number(";
constexpr const char* kV3OverMaxRouteHead = "The route number(";
// A batch reply that claims more entries than its region holds (QString::arg form).
constexpr const char* kBatchCountOverCapacity =
    "The target returned %1 entries of %2 in one batch; the batch holds at most %3.";

// --- TPC
constexpr const char* kTpcBandSection = "LTE BAND%d %sTPC";
constexpr const char* kTpcKindTexts[3] = {"", "HRM ", "FILTER MODE "};
constexpr const char* kNoTpcBand = "Failed to get LTE band support.";
constexpr const char* kNoTpcBandToVerify = "Failed to get LTE band support to verify.";
constexpr const char* kNoTpcHrmBand = "Failed to get LTE HRM band support.";
// The target transfers say "filer", the file operations "filter".
constexpr const char* kNoTpcFilterBandOnTransfer = "Failed to get LTE filer mode band support.";
constexpr const char* kNoTpcFilterBandOnFile = "Failed to get LTE filter mode band support.";

constexpr const char* kPaControlLevelKey = "Pa control level";
constexpr const char* kTemperatureIndexKey = "Temperature Index";
constexpr const char* kHysteresisStartKey = "Hysteresis start";
constexpr const char* kHysteresisEndKey = "Hysteresis end";
constexpr const char* kPaModeKey = "Pa control pa mode";
constexpr const char* kPrfKey = "Pa control prf";
constexpr const char* kPaGainKey = "Pa control pa gain";
constexpr const char* kDc2dcLevelKey = "Pa control dc2dc level";
constexpr const char* kVbiasDacKey = "Pa control vbias dac";
constexpr const char* kVm0Key = "Pa control vm0";
constexpr const char* kVm1Key = "Pa control vm1";
constexpr const char* kPaGainCompKeys[3] = {"Tx compensation pa gain pa high temperature %d",
                                            "Tx compensation pa gain pa middle temperature %d",
                                            "Tx compensation pa gain pa low temperature %d"};
constexpr const char* kCompFrequencyKey = "Tx compensation pa gain frequency(100KHz)";
constexpr const char* kCompEarfcnKey = "Tx compensation pa gain earfcn";
constexpr const char* kPdCompKeys[3] = {"Tx compensation power detector pa high temperature %d",
                                        "Tx compensation power detector pa middle temperature %d",
                                        "Tx compensation power detector pa low temperature %d"};
// Plain keys of the normal-temperature row that older files carry.
constexpr const char* kPdPlainKeys[3] = {"Tx compensation power detector pa high",
                                         "Tx compensation power detector pa middle",
                                         "Tx compensation power detector pa low"};
constexpr const char* kCouplerLossKeys[3] = {"Tx compensation power detector coupler loss high",
                                             "Tx compensation power detector coupler loss middle",
                                             "Tx compensation power detector coupler loss low"};

// --- TPC by TX route
constexpr const char* kTpcRouteSections[4] = {"LTE BAND%d TPC", "LTE BAND%d FILTER TPC", "LTE BAND%d CCA TPC",
                                              "LTE BAND%d CCA FILTER TPC"};
constexpr const char* kTpcRouteCaSections[4] = {"LTE BAND%d Route CA%d TPC", "LTE BAND%d Route CA%d FILTER TPC",
                                                "LTE BAND%d Route CA%d CCA TPC",
                                                "LTE BAND%d Route CA%d CCA FILTER TPC"};
constexpr const char* kPga12aPaGainKey = "Pa control pga-g12a pa gain";
constexpr const char* kPga12bPaGainKey = "Pa control pga-g12b pa gain";
constexpr const char* kNoTxRouteInfo = "Failed to get TX route info.";
constexpr const char* kNoTxRouteInfoOnFile = "Fail to get the TX route Info";

}  // namespace lte_texts
