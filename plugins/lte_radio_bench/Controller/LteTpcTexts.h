#pragma once
// The texts of the TPC and APT profile pages' data: the selections a relay refuses (the messages
// of the APT model's failed groups are the framework's, framework/v7/AptProfileV7.cpp).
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


}  // namespace lte_tpc_texts
