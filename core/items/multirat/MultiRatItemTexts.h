#pragma once
// Texts of the power-amplifier calibration items (DPD, ET, APT, MIPI PA, V7 path loss), kept
// verbatim: users' logs and scripts look for them.
namespace multirat_texts {

// MIPI PA
constexpr const char kMipiSetPaBias[] = "CLteMipiPa::SetPaBiasData mipiConfig";
constexpr const char kMipiUploadBegin[] = "CLteMipiPa::UploadFromFlash begin mipi config:";
constexpr const char kMipiUploadBandCounter[] = "CLteMipiPa::UploadFromFlash bandCounter ";
constexpr const char kMipiDownloadBegin[] = "CLteMipiPa::DownloadToFlash begin";

// LTE DPD V2, V3 and V5: sections per route and variant, and the messages ("Faid" as the users
// know it).
constexpr const char* kLteDpdSections[4] = {"LTE BAND%d DPD", "LTE BAND%d FILTER DPD", "LTE BAND%d CCA DPD",
                                            "LTE BAND%d CCA FILTER DPD"};
constexpr const char* kLteDpdCaSections[4] = {"LTE BAND%d Route CA%d DPD", "LTE BAND%d Route CA%d FILTER DPD",
                                              "LTE BAND%d Route CA%d CCA DPD",
                                              "LTE BAND%d Route CA%d CCA FILTER DPD"};
constexpr const char kDpdNoBandSupport[] = "Faid to get dpd support band.";
constexpr const char kDpdNoRouteCapability[] = "Faid to get route capability.";
constexpr const char kDpdNoTxRouteCapability[] = "Faid to get Tx route capability.";
constexpr const char kDpdNoBandSupportToVerifyInfo[] = "Fail to get the DPD band support Info to verify.";
constexpr const char kDpdNoTxRouteToVerifyInfo[] = "Fail to get the TX route Info to verify.";
constexpr const char kDpdNoBandSupportToVerify[] = "Fail to get the DPD band support to verify.";
constexpr const char kDpdNoTxRouteToVerify[] = "Fail to get the TX route support to verify.";
constexpr const char kDpdNoLteDpdRouteInfo[] = "Failed to get LTE DPD route info.";
constexpr const char kDpdNoLteTxRouteInfo[] = "Failed to get LTE TX route info.";
constexpr const char kDpdStatusNotOk[] = "Status != DPD OK.(DPD OK = 1)";
constexpr const char kDpdV3UploadBandLog[] = "CLteDpdV3::UploadFromFlash() ";
// A V5 read reply that claims more records than it holds (QString::arg form).
constexpr const char kDpdReplyCountOverCapacity[] =
    "The target returned %1 DPD records in one reply; the reply holds at most %2.";

}  // namespace multirat_texts
