#pragma once
// Texts of the older multi-RAT DPD PA, DPD, CIM3 and ET items, kept verbatim (typos included):
// users' logs and scripts look for them.
namespace multirat_dpd_et_texts {

// "Execution Failure: MMRF DPD is not support [%s] yet" and the ET form, with the RAT's name.
constexpr const char kDpdRatNotSupportedFormat[] = "Execution Failure: MMRF DPD is not support [%s] yet";
constexpr const char kEtRatNotSupportedFormat[] = "Execution Failure: MMRF ET is not support [%s] yet";
// Followed by the index in decimal.
constexpr const char kNotSupportRatIdx[] = "Not support RAT idx";

// Section name suffixes of the modes: normal, HRM, filter mode.
constexpr const char* const kModeSectionSuffixes[3] = {"", " HRM", " FILTER MODE"};

constexpr const char kDpdBandsFailed[] = "Failed to get LTE DPD band support.";
constexpr const char kDpdBandsVerifyFailed[] = "Failed to get LTE DPD band support to verify.";
constexpr const char kHrmBandsFailed[] = "Failed to get LTE HRM band support.";
constexpr const char kHrmModeBandsFailed[] = "Failed to get LTE HRM mode band support.";
constexpr const char kFilerModeBandsFailed[] = "Failed to get LTE filer mode band support.";
constexpr const char kFilterModeBandsFailed[] = "Failed to get LTE filter mode band support.";
constexpr const char kCim3BandsFailed[] = "Failed to get cim3 band support.";

constexpr const char kLteBandsFailed[] = "Failed to get LTE band support.";
constexpr const char kLteBandsVerifyFailed[] = "Fail to get the band support Info to verify.";
constexpr const char kTxRoutesFailed[] = "Failed to get LTE TX route info.";
constexpr const char kTxRoutesVerifyFailed[] = "Fail to get the TX route Info to verify.";
constexpr const char kEtStatusNotOk[] = "Status != ET OK  (ET OK = 1).";

// Refusals of route ids and counts that have no room in an item.
constexpr const char kOverMaxRouteHead[] = "The route number(";
constexpr const char kOverMaxVariantHead[] = "The route variant(";
constexpr const char kOverMaxRecordCountHead[] = "The record count(";

// Debug lines of the version-1 ET save.
constexpr const char kEtLut0Log[] = "Lut0==  ";
constexpr const char kEtLut1Log[] = "Lut1==  ";

}  // namespace multirat_dpd_et_texts
