#include "Controller/CLteTestOperations.h"

#include <QLoggingCategory>

#include "QuilCore.h"
#include "QuilCoreLteTest.h"

Q_LOGGING_CATEGORY(lcLteOperations, "quil.lte.operations")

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
    {Op::kContRxV7, "CMultiRatContRxV7::Start", QUIL_ORDINAL_MMRF_CONT_RX_V7, Op::kPlainText},
    {Op::kTadcMeasure, "CLteTadc::MeasureAdc", QUIL_ORDINAL_LTE_MEASURE_TADC, Op::kPrefixedText},
    {Op::kFetchPd, "CLteSingleToneTxV2::FetchPdValue", QUIL_ORDINAL_LTE_FETCH_PD, Op::kCodeOnly},
    {Op::kFetchPdV7, "CMultiRatSingleToneTxV7::FetchPdValue", QUIL_ORDINAL_MMRF_FETCH_PD_V7, Op::kPlainText},
    {Op::kTestStop, "CLteTestStop::StopTest", QUIL_ORDINAL_LTE_TEST_STOP, Op::kPrefixedText},
    {Op::kTestStopV7, "CMultiRatTestStopV7::StopTest", QUIL_ORDINAL_MMRF_TEST_STOP_V7, Op::kPlainText},
    {Op::kRssi, "CLteRssi::StartRssi", QUIL_ORDINAL_LTE_RSSI, Op::kCodeOnly},
    {Op::kRssiV1, "CLteRssiV1::StartRssi", QUIL_ORDINAL_LTE_RSSI, Op::kPrefixedText},
    {Op::kRssiCaV1, "CLteRssiV1::StartRssiCaMode", QUIL_ORDINAL_LTE_RSSI_CA, Op::kPrefixedText},
    {Op::kRssiAntennaPassV1, "CLteRxV1::SetRssiAntennaPass", QUIL_ORDINAL_LTE_RSSI_ANTENNA_PASS, Op::kPrefixedText},
    {Op::kRssiV2, "CLteRssiV2::StartRssi", QUIL_ORDINAL_LTE_RSSI_V2, Op::kPrefixedText},
    {Op::kRssiV3, "CLteRssiV3::StartRssi", QUIL_ORDINAL_LTE_RSSI_V3, Op::kPrefixedText},
    {Op::kGainSearchV3, "CLteRssiV3::StartGainSearch", QUIL_ORDINAL_LTE_GAIN_SEARCH_V3, Op::kPrefixedText},
    {Op::kGainSearchV5, "CLteRssiV5::StartGainSearch", QUIL_ORDINAL_LTE_GAIN_SEARCH_V5, Op::kPrefixedText},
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
    const int result = call();
    if (result == QUIL_CORE_OK)
        return 0;
    qCDebug(lcLteOperations).noquote() << op.name << "ordinal" << op.ordinal << "result" << result;
    const char* text = QuilCore_GetErrorText(result);
    const QString libraryText = text != nullptr ? QString::fromUtf8(text) : QString();
    if (op.failureText == kPrefixedText)
        *message = QStringLiteral("QUIL_RESULT = ") + libraryText;
    else if (op.failureText == kPlainText)
        *message = libraryText;
    return 3;
}
