#pragma once
// The texts of the TPC and APT profile pages' data: the selections a relay refuses and the
// messages of the APT model's failed groups.
namespace lte_tpc_texts {

// A page selection that names no record of the item; the relay fails with it and changes
// nothing (%1: the value as the page gave it).
constexpr const char* kTempIndexOutOfRange = "TPC temperature index %1 is outside 1 to 8.";
constexpr const char* kBandNotInTable = "LTE band %1 is not in the target's band table.";
constexpr const char* kCalModeOutOfRange = "TPC calibration mode index %1 is outside 0 to 2.";
constexpr const char* kRouteOutOfRange = "TX route %1 has no TPC record.";
constexpr const char* kPathTypeOutOfRange = "Route path type index %1 is outside 0 to 3.";
constexpr const char* kAptRouteOutOfRange = "APT route %1 is outside 0 to 99.";
constexpr const char* kBwRegionOutOfRange = "BW region %1 is outside 0 to 3.";
constexpr const char* kNoTpcItem = "The TPC item of this target is not available.";

// The APT profile model's groups, by the group that could not be written.
constexpr const char* kAptPaControlLevel = "Update PA control level failed";
constexpr const char* kAptPaMode = "Update pa mode failed";
constexpr const char* kAptPrf = "Update prf failed";
constexpr const char* kAptPaGain = "Update paGain failed";
constexpr const char* kAptDc2dcLevel = "Update dc2dcLevel failed";
constexpr const char* kApt256Qam = "Update 256QAMusage failed";
constexpr const char* kAptSubbandPaGain = "Update subband pa gain failed";
constexpr const char* kAptPaGainTempOffset = "Update pa gain temp offset failed";
constexpr const char* kAptSubbandPd = "Update subband pd value failed";
constexpr const char* kAptPdOffset = "Update pd value offset failed";
constexpr const char* kAptNormalTempIndex = "Update normalTempIndex failed";
constexpr const char* kAptCouplerLossHigh = "Update couplerLossHigh failed";
constexpr const char* kAptCouplerLossMiddle = "Update couplerLossMiddle failed";
constexpr const char* kAptCouplerLossLow = "Update couplerLossLow failed";
constexpr const char* kAptUlFreq = "Update ul freq failed";

}  // namespace lte_tpc_texts
