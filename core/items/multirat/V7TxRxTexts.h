/*
 * Supplies the wording for messages, log lines, calibration-file sections and keys. Some constants
 * are complete texts, some are fragments joined around a number, and others are patterns whose
 * markers %1 to %5 follow the numbering of QString::arg. Spacing, case and punctuation are part of
 * each text, because a changed section or key name no longer matches the one in existing files.
 */
#pragma once
// Texts of the V7 APT profile and RX path-loss items, kept verbatim: users' logs and scripts
// look for them.
namespace v7_txrx_texts {

// Shared by both items.
constexpr const char kNoRouteInfo[] = "Fail to get the route info";
// Ends without a space, so a number appended directly would touch the word Route.
constexpr const char kNoBlockInfoForRoute[] = "Failed to get Blk info in L1 data: Route";
constexpr const char kL1StatusApt[] = "L1 status code = %1 (SUCCESS = 1)\n%2";
// Takes three values where the APT form takes two, so the two patterns cannot be swapped without
// changing the arguments.
constexpr const char kL1StatusPathLoss[] = "L1 status code = %1 (SUCCESS = 1)\n Type1: %2\n Type2: %3";
// LogSwitchRoute puts the route number between this and the next text; route 7 logs "switch route7
// to next round".
constexpr const char kOverLimitSwitch[] = "        over limitation:  switch route";
constexpr const char kOverLimitNextRound[] = " to next round";
constexpr const char kReceiveFailed[] = "-----> receive from target failed";
constexpr const char kReceiveOk[] = "-----> receive from target...";
// Route ids, indexes and counts from the target that the item's slots have no room for.
constexpr const char kOverMaxRouteTail[] = ")is over the max support route num(";

// APT profile.
constexpr const char kIniNull[] = "INI file is NULL";
constexpr const char kAptNoBlockInfo[] = "Failed to get Blk info before reading APT from target: ";
constexpr const char kAptNoBandwidthIndex[] = "Can not get the bwIdx for route";
// In the four section patterns the CA number takes %2 when present and moves the bandwidth from %2
// to %3, so the argument order depends on the pattern chosen.
constexpr const char kAptSectionLte[] = "LTE BAND%1 BW%2 TPC";
constexpr const char kAptSectionLteCa[] = "LTE BAND%1 CA%2 BW%3 TPC";
constexpr const char kAptSectionNr[] = "NR n%1 BW%2 TPC";
constexpr const char kAptSectionNrCa[] = "NR n%1 CA%2 BW%3 TPC";
// The open parenthesis is closed by kOverMaxRouteTail: route 100 against 100 slots reads "APT
// route(100)is over the max support route num(100)".
constexpr const char kAptOverMaxRouteHead[] = "APT route(";
constexpr const char kAptOverMaxBandwidthHead[] = "APT bandwidth count(";
constexpr const char kAptOverMaxBlocksHead[] = "APT block count(";

// APT profile keys.
constexpr const char kCompRouteKey[] = "Comp Route";
constexpr const char kTemperatureIndexKey[] = "Temperature Index";
constexpr const char kPaSectionNumberKey[] = "Pa section number";
constexpr const char kPaModeNumberKey[] = "Pa mode number";
constexpr const char kPaModePrfIdxKey[] = "Pa mode prf_idx";
constexpr const char kTxCompFrequencyKey[] = "Tx compensation pa gain frequency(1KHz)";
constexpr const char kPaModeMapKey[] = "Pa mode map";
constexpr const char kDcDcLevelKey[] = "Pa control dc2dc level";
constexpr const char kPaControlPrfKey[] = "Pa control prf";
constexpr const char kPaControlPaGainKey[] = "Pa control pa gain";
constexpr const char kQam256UsageKey[] = "256QAM usage";
// From here to the end of the APT keys the names are patterns, which need their number filled in
// before they can serve as a key.
constexpr const char kCouplerLossKey[] = "Tx compensation power detector coupler loss %1";
constexpr const char kTempOffsetPaGainKey[] = "Temperature Offset pa gain pa %1";
constexpr const char kTempOffsetPowerDetectorKey[] = "Temperature Offset Power detector pa %1";
constexpr const char kTxCompPaGainKey[] = "Tx compensation pa gain pa %1";
constexpr const char kTxCompPowerDetectorKey[] = "Tx compensation power detector pa %1";

// RX path loss.
constexpr const char kPlNoBlockInfo[] = "Failed to get Blk info before reading RX path loss from target: ";
// Even rows are RX and odd rows RXD; rows 0 and 1 take the band alone, rows 2 and 3 also a CA
// number. A row has 64 characters including the terminator, and a longer literal does not compile.
constexpr const char kPlSectionsLte[4][64] = {"LTE BAND%1 RX loss", "LTE BAND%1 RXD loss",
                                              "LTE BAND%1 Route CA%2 RX loss", "LTE BAND%1 Route CA%2 RXD loss"};
constexpr const char kPlSectionsNr[4][64] = {"NR n%1 RX loss", "NR n%1 RXD loss", "NR n%1 Route CA%2 RX loss",
                                             "NR n%1 Route CA%2 RXD loss"};
// Both rows take two numbers, and row 0 is RX and row 1 RXD, as in the tables above.
constexpr const char kPlNccaSectionsLte[2][64] = {"LTE BAND%1 Route NCCA%2 RX loss", "LTE BAND%1 Route NCCA%2 RXD loss"};
constexpr const char kPlNccaSectionsNr[2][64] = {"NR n%1 Route NCCA%2 RX loss", "NR n%1 Route NCCA%2 RXD loss"};
constexpr const char kPlDlFrequencyKey[] = "DL Frequency(1KHz)";
constexpr const char kPlTemperatureOffsetKey[] = "Temperature Offset";
constexpr const char kPlType1LossKey[] = "RX loss %1 G%2,g%3";
constexpr const char kPlPartialOnKey[] = "RX srx path%1 partial on loss for %2 G%3,g%4";
// Extends the partial-on pattern with a fifth marker, so it needs one more argument after the same
// first four.
constexpr const char kPlGbgKey[] = "RX srx path%1 gbg loss for %2 G%3,g%4,g%5";
constexpr const char* const kPlPowerModes[2] = {"hpm", "lpm"};
// The brackets of head and tail enclose whatever name is put between the two.
constexpr const char kPlMissingKeyHead[] = "Target supports [";
constexpr const char kPlMissingKeyTail[] = "], But it does not exist in the file. Please check you file.";
constexpr const char kPlType1OverReading[] = "Type1 max LAN(gain mode) count from L1 capability is over 8";
constexpr const char kPlType1OverWriting[] = "Type1 LAN(gain mode) count from L1 capability is over 8";
constexpr const char kPlType2Over[] = "Type2 partial-on max LAN(gain mode) count from L1 capability is over 8";

}  // namespace v7_txrx_texts
