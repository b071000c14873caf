#include "Controller/CLteTestOperations.h"

#include "QuilCore.h"
#include "QuilCoreLteRx.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteTx.h"
#include "QuilCoreLteV7.h"


namespace {

using Op = CLteTestOperations;

constexpr Op::SOperation kOperations[] = {
    {Op::kAfcControl, "CLteAfc::AfcControlTest", QUIL_ORDINAL_LTE_AFC_CONTROL, Op::kPrefixedText},
    {Op::kContRx, "CLteContRx::StartContRx", QUIL_ORDINAL_LTE_CONT_RX, Op::kPrefixedText},
    {Op::kContRxCaV1, "CLteContRxV1::StartContRxCaMode", QUIL_ORDINAL_LTE_CONT_RX_CA, Op::kPrefixedText},
    {Op::kRxCommonCfgV1, "CLteRxV1::SetRxCommonCfg", QUIL_ORDINAL_LTE_SET_RX_COMMON_CFG, Op::kPrefixedText},
    {Op::kContRxV2, "CLteContRxV2::StartContRx", QUIL_ORDINAL_LTE_CONT_RX_V2, Op::kPrefixedText},
    {Op::kRouteV2, "CLteContRxV2::CalculateRoute", QUIL_ORDINAL_LTE_ROUTE_CALC_V2, Op::kPrefixedText},
    {Op::kContRxV3, "CLteContRxV3::StartContRx", QUIL_ORDINAL_LTE_CONT_RX_V3, Op::kPrefixedText},
    {Op::kContRxV5, "CLteContRxV5::StartContRx", QUIL_ORDINAL_LTE_CONT_RX_V5, Op::kPrefixedText},
    {Op::kRouteV5, "CLteContRxV5::CalculateRoute", QUIL_ORDINAL_LTE_ROUTE_CALC_V5, Op::kPrefixedText},
    {Op::kTadcMeasure, "CLteTadc::MeasureAdc", QUIL_ORDINAL_LTE_MEASURE_TADC, Op::kPrefixedText},
    {Op::kFetchPd, "CLteSingleToneTxV2::FetchPdValue", QUIL_ORDINAL_LTE_FETCH_PD, Op::kCodeOnly},
    {Op::kTestStop, "CLteTestStop::StopTest", QUIL_ORDINAL_LTE_TEST_STOP, Op::kPrefixedText},
    {Op::kRssi, "CLteRssi::StartRssi", QUIL_ORDINAL_LTE_RSSI, Op::kCodeOnly},
    {Op::kRssiV1, "CLteRssiV1::StartRssi", QUIL_ORDINAL_LTE_RSSI, Op::kPrefixedText},
    {Op::kRssiCaV1, "CLteRssiV1::StartRssiCaMode", QUIL_ORDINAL_LTE_RSSI_CA, Op::kPrefixedText},
    {Op::kRssiAntennaPassV1, "CLteRxV1::SetRssiAntennaPass", QUIL_ORDINAL_LTE_RSSI_ANTENNA_PASS, Op::kPrefixedText},
    {Op::kRssiV2, "CLteRssiV2::StartRssi", QUIL_ORDINAL_LTE_RSSI_V2, Op::kPrefixedText},
    {Op::kRssiV3, "CLteRssiV3::StartRssi", QUIL_ORDINAL_LTE_RSSI_V3, Op::kPrefixedText},
    {Op::kGainSearchV3, "CLteRssiV3::StartGainSearch", QUIL_ORDINAL_LTE_GAIN_SEARCH_V3, Op::kPrefixedText},
    {Op::kGainSearchV5, "CLteRssiV5::StartGainSearch", QUIL_ORDINAL_LTE_GAIN_SEARCH_V5, Op::kPrefixedText},
    {Op::kMixRx, "CLteRsrpRsrqRx::StartMixRx", QUIL_ORDINAL_LTE_MIX_RX, Op::kPrefixedText},
    {Op::kMixRxV1, "CLteRsrpRsrqRxV1::StartMixRx", QUIL_ORDINAL_LTE_MIX_RX, Op::kPrefixedText},
    {Op::kMixRxCaV1, "CLteRsrpRsrqRxV1::StartMixRxCaMode", QUIL_ORDINAL_LTE_MIX_RX_CA, Op::kPrefixedText},
    {Op::kMixRxReport, "CLteRsrpRsrqRx::FetchMixRxReport", QUIL_ORDINAL_LTE_MIX_RX_REPORT, Op::kPrefixedText},
    {Op::kMixRxReportV1, "CLteRsrpRsrqRxV1::FetchMixRxReport", QUIL_ORDINAL_LTE_MIX_RX_REPORT, Op::kPrefixedText},
    {Op::kMixRxReportCaV1, "CLteRsrpRsrqRxV1::FetchMixRxReportCaMode", QUIL_ORDINAL_LTE_MIX_RX_REPORT_CA,
     Op::kPrefixedText},
    {Op::kMixRxResetCounterV1, "CLteRsrpRsrqRxV1::ResetMixRxCounter", QUIL_ORDINAL_LTE_MIX_RX_RESET_COUNTER,
     Op::kPrefixedText},
    {Op::kFilterModeV1, "CLteRsrpRsrqRxV1::SetFilterMode", QUIL_ORDINAL_LTE_FILTER_MODE, Op::kPrefixedText},
    {Op::kHrmModeV1, "CLteRsrpRsrqRxV1::SetHrmMode", QUIL_ORDINAL_LTE_HRM_MODE, Op::kPrefixedText},
    {Op::kTpcFilterMode, "CLteTpc::SetFilterMode", QUIL_ORDINAL_LTE_FILTER_MODE, Op::kPrefixedText},
    {Op::kTpcHrmMode, "CLteTpc::SetHrmMode", QUIL_ORDINAL_LTE_HRM_MODE, Op::kPrefixedText},
    {Op::kMixRxV2, "CLteRsrpRsrqRxV2::StartMixRx", QUIL_ORDINAL_LTE_MIX_RX_V2, Op::kPrefixedText},
    {Op::kMixRxReportV2, "CLteRsrpRsrqRxV2::FetchMixRxReport", QUIL_ORDINAL_LTE_MIX_RX_REPORT_V2, Op::kPrefixedText},
    {Op::kMixRxV3, "CLteRsrpRsrqRxV3::StartMixRx", QUIL_ORDINAL_LTE_MIX_RX_V3, Op::kPrefixedText},
    {Op::kMixRxReportV3, "CLteRsrpRsrqRxV3::FetchMixRxReport", QUIL_ORDINAL_LTE_MIX_RX_REPORT_V3, Op::kPrefixedText},
    {Op::kMixRxV5, "CLteRsrpRsrqRxV5::StartMixRx", QUIL_ORDINAL_LTE_MIX_RX_V5, Op::kPrefixedText},
    {Op::kMixRxReportV5, "CLteRsrpRsrqRxV5::FetchMixRxReport", QUIL_ORDINAL_LTE_MIX_RX_REPORT_V5, Op::kPrefixedText},
    {Op::kTxSecondPath, "CLteSingleToneTx::SwitchSecondPath", QUIL_ORDINAL_LTE_FILTER_MODE, Op::kCodeOnly},
    {Op::kPrachTx, "CLtePrachTx::StartTx", QUIL_ORDINAL_LTE_PRACH_TX, Op::kCodeOnly},
    {Op::kPrachTxV2, "CLtePrachTxV2::StartTx", QUIL_ORDINAL_LTE_PRACH_TX_V2, Op::kCodeOnly},
    {Op::kPucchTx, "CLtePucchTx::StartTx", QUIL_ORDINAL_LTE_PUCCH_TX, Op::kCodeOnly},
    {Op::kPucchTxV2, "CLtePucchTxV2::StartTx", QUIL_ORDINAL_LTE_PUCCH_TX_V2, Op::kCodeOnly},
    {Op::kSingleToneTx, "CLteSingleToneTx::StartTx", QUIL_ORDINAL_LTE_SINGLE_TONE_TX, Op::kCodeOnly},
    {Op::kSingleToneTxV2, "CLteSingleToneTxV2::StartTx", QUIL_ORDINAL_LTE_SINGLE_TONE_TX_V2, Op::kCodeOnly},
    {Op::kPuschTx, "CLtePuschTx::StartTx", QUIL_ORDINAL_LTE_PUSCH_TX, Op::kCodeOnly},
    {Op::kPuschTxV2, "CLtePuschTxV2::StartTx", QUIL_ORDINAL_LTE_PUSCH_TX_V2, Op::kCodeOnly},
    {Op::kPuschTxV5, "CLtePuschTxV5::StartTx", QUIL_ORDINAL_LTE_PUSCH_TX_V5, Op::kCodeOnly},
    {Op::kSrsTx, "CLteSrsTx::StartTx", QUIL_ORDINAL_LTE_SRS_TX, Op::kCodeOnly},
    {Op::kSrsTxV2, "CLteSrsTxV2::StartTx", QUIL_ORDINAL_LTE_SRS_TX_V2, Op::kCodeOnly},
    {Op::kSrsTxV5, "CLteSrsTxV5::StartTx", QUIL_ORDINAL_LTE_SRS_TX_V5, Op::kCodeOnly},
    {Op::kMixRxV7, "CLteRsrpRsrqRxV7::StartMixRx", QUIL_ORDINAL_LTE_MIX_RX_V7, Op::kPrefixedText},
    {Op::kDpdEnable, "CMultiRatDpd::EnableDpd", QUIL_ORDINAL_MMRF_DPD_ENABLE, Op::kPrefixedText},
    {Op::kCim3Enable, "CMultiRatCim3::EnableCim3", QUIL_ORDINAL_MMRF_CIM3_ENABLE, Op::kPrefixedText},
    {Op::kEtSetting, "CMultiRatEt::SetEt", QUIL_ORDINAL_MMRF_ET_SETTING, Op::kPrefixedText},
};
static_assert(sizeof kOperations / sizeof kOperations[0] == Op::kOperationCount, "one row per operation");

constexpr bool RowsInOrder()
{
    for (int i = 0; i < Op::kOperationCount; ++i)
        if (kOperations[i].operation != i)
            return false;
    return true;
}
static_assert(RowsInOrder(), "rows in the order of EOperation");

}  // namespace

const CLteTestOperations::SOperation& CLteTestOperations::Describe(EOperation operation)
{
    return kOperations[operation];
}

int CLteTestOperations::Run(EOperation operation, const std::function<int()>& call, QString* message)
{
    const SOperation& op = Describe(operation);
    return RunRfTestOperation({op.name, op.ordinal, op.failureText}, call, message);
}
