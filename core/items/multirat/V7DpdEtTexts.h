#pragma once
// Texts of the V7 DPD and ET items, kept verbatim (users' logs and scripts look for them). Forms
// with %d / %s are formats of the items' own numbers and key names; nothing read from a file or
// the target is ever used as a format.
namespace v7_dpd_et_texts {

// --- DPD
constexpr const char kDpdKind[] = "DPD";
constexpr const char kDpdBwInfoFailed[] = "Failed to get LTE DPD BW info.";
constexpr const char kDpdReadStatus[] = "QUIL_MMRf_GetDpdPaAndDpdFacCalAll_V7_r with error.status_msg: ";
constexpr const char kDpdWriteStatus[] = "QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r with error.status_msg: ";
constexpr const char kDpdBwIndexOver[] = "CMultiRatDpdV7::ProcessGetDPDCommand() bwIdx >= m_bwInfos.size()";
constexpr const char kDpdWriteSizeExceeds[] = "CMultiRatDpdV7::WriteToFile() size exceeds m_blkDataList.";
constexpr const char kDpdNormNotEnough[] = "The number of DPD Norm Num0 is not >= 8";
constexpr const char kDpdPaCountFormat[] = "Number of %s is not equal to 6 @ [%s]";
constexpr const char kDpdTemperatureCount[] =
    "Number of Tx compensation pa gain pa 0 temperature is not equal to 8 @ [%s]";
constexpr const char kDpdTxCompAligned[] = "Pa gain compensation number not aligned. Please fill with %d(16*blk) items @ [%s]";
constexpr const char kDpdListCount[] = "Number of %s is not equal to %d @ [%s]";
constexpr const char kDpdTrCount[] = "Number of Tr Value is not equal to %d @ [%s]";

// --- ET
constexpr const char kEtKind[] = "ET";
constexpr const char kEtBwInfoFailed[] = "Failed to get ET BW info.";
constexpr const char kEtReadStatus[] = "QUIL_MMRf_GetEtCalibrationResult_V7_r with error.status_msg: ";
constexpr const char kEtWriteStatus[] =
    "QUIL_MMRf_SetEtCalibrationResult_V7_r with error. status_msg: MMRF_TEST_SET_ET_ROUTE_";
constexpr const char kEtBwIndexOver[] = "CMultiRatEtV7::ProcessGetDPDCommand() bwIdx >= m_bwInfos.size()";
constexpr const char kEtWriteSizeExceeds[] = "CMultiRatEtV7::WriteToFile() size exceeds m_blkDataList.";
constexpr const char kEtTxCompNotEnough[] = "The number of Tx compensation pa gain is not >= 16";
constexpr const char kEtTxCompAligned[] = "Pa gain compensation number not aligned. Please fill with %d items @ [%s]";
constexpr const char kEtListAligned[] = "%s number not aligned. Please fill with %d items @ [%s]";
constexpr const char kEtTrAligned[] = "Tr Value number not aligned. Please fill with %d items @ [%s]";

// The head of the refusal of a reply that names more entries than its request.
constexpr const char kReplyCountHead[] = "The number(";

}  // namespace v7_dpd_et_texts
