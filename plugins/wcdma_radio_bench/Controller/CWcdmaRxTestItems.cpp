#include "Controller/CWcdmaRxTestItems.h"

#include <cstring>

#include "Controller/CWcdmaTestItems.h"
#include "common/QuilErrorCode.h"
#include "connection/CConnectionCtrl.h"
#include "QuilCore.h"

namespace {

QuilContext WcdmaRxItemsCtx()
{
    return CConnectionCtrl::GetConnectionContext();
}

// 3 for a library failure, 203 for a status byte of 0 (when the answer has one).
int WcdmaRxItemsFinish(int result, bool testStatus, std::uint8_t status, QString* message)
{
    if (result != QUIL_CORE_OK) {
        *message = QStringLiteral("QUIL_RESULT = ") + CWcdmaTestItems::ResultText(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    if (testStatus && status == 0) {
        *message = QStringLiteral("Status Code = %1.(Success status code = 1)").arg(status);
        return EQuilAppStatusCode_Target_L1StatusFailed;
    }
    return EQuilAppStatusCode_Success;
}

template <typename Result>
void WcdmaRxItemsClear(Result* result, QString* message)
{
    message->clear();
    std::memset(result, 0, sizeof *result);
}

}  // namespace

int CWcdmaRxTestItems::GetRssi(const URfTestCmdRssi& request, URfTestResultRSSI* result, QString* message)
{
    WcdmaRxItemsClear(result, message);
    const int answer = QuilCore_WCDMA_GetRssi(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request, result);
    return WcdmaRxItemsFinish(answer, true, result->status, message);
}

int CWcdmaRxTestItems::GetRssiLpm(const URfTestCmdRssiLpm& request, URfTestResultRSSI* result, QString* message)
{
    WcdmaRxItemsClear(result, message);
    const int answer = QuilCore_WCDMA_GetRssiLpm(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request, result);
    return WcdmaRxItemsFinish(answer, true, result->status, message);
}

int CWcdmaRxTestItems::GetRssiElna(const URfTestCmdRssiDual& request, URfTestResultELNARSSI* result, QString* message)
{
    WcdmaRxItemsClear(result, message);
    const int answer = QuilCore_WCDMA_GetRssiElna(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request, result);
    return WcdmaRxItemsFinish(answer, false, 1, message);
}

int CWcdmaRxTestItems::GetRssiV3(const URfTestCmdRssiV3& request, URfTestResultRssiV3* result, QString* message)
{
    WcdmaRxItemsClear(result, message);
    const int answer = QuilCore_WCDMA_GetRssiV3(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request, result);
    return WcdmaRxItemsFinish(answer, true, result->status, message);
}

int CWcdmaRxTestItems::GetRssiV5(const URfTestCmdRssiV5& request, URfTestResultRssiV3* result, QString* message)
{
    WcdmaRxItemsClear(result, message);
    const int answer = QuilCore_WCDMA_GetRssiV5(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request, result);
    return WcdmaRxItemsFinish(answer, true, result->status, message);
}

int CWcdmaRxTestItems::GetRssiV7(const URfTestCmdRssiV7& request, URfTestResultRssiV7* result, QString* message)
{
    WcdmaRxItemsClear(result, message);
    const int answer = QuilCore_WCDMA_GetRssiV7(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request, result);
    return WcdmaRxItemsFinish(answer, true, result->status, message);
}

int CWcdmaRxTestItems::GetRxGainCalculationV3(const URfTestCmdRxGainCalcV3& request, URfTestResultRxGainCalc* result,
                                              QString* message)
{
    WcdmaRxItemsClear(result, message);
    const int answer = QuilCore_WCDMA_RxGainCalcV3(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request, result);
    return WcdmaRxItemsFinish(answer, true, result->status, message);
}

int CWcdmaRxTestItems::GetRxGainCalculationV5(const URfTestCmdRxGainCalcV5& request, URfTestResultRxGainCalc* result,
                                              QString* message)
{
    WcdmaRxItemsClear(result, message);
    const int answer = QuilCore_WCDMA_RxGainCalcV5(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request, result);
    return WcdmaRxItemsFinish(answer, true, result->status, message);
}

int CWcdmaRxTestItems::GetRxGainCalculationV7(const URfTestCmdRxGainCalcV7& request, URfTestResultRxGainCalc* result,
                                              QString* message)
{
    WcdmaRxItemsClear(result, message);
    const int answer = QuilCore_WCDMA_RxGainCalcV7(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request, result);
    return WcdmaRxItemsFinish(answer, true, result->status, message);
}

int CWcdmaRxTestItems::StartContRx(const URfTestCmdRssi& request, QString* message)
{
    message->clear();
    return WcdmaRxItemsFinish(QuilCore_WCDMA_StartContRx(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request),
                              false, 1, message);
}

int CWcdmaRxTestItems::StartContRxLpm(const URfTestCmdRssiLpm& request, QString* message)
{
    message->clear();
    return WcdmaRxItemsFinish(
        QuilCore_WCDMA_StartContRxLpm(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request), false, 1, message);
}

int CWcdmaRxTestItems::StartContRxDual(const URfTestCmdRssiDual& request, QString* message)
{
    message->clear();
    return WcdmaRxItemsFinish(
        QuilCore_WCDMA_StartContRxDual(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, &request), false, 1, message);
}

int CWcdmaRxTestItems::SetRxPath(int path, QString* message)
{
    message->clear();
    return WcdmaRxItemsFinish(QuilCore_WCDMA_SetRxPath(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, path), false, 1,
                              message);
}

int CWcdmaRxTestItems::SetRxBandwidth(bool fiveMhz, QString* message)
{
    message->clear();
    return WcdmaRxItemsFinish(
        QuilCore_WCDMA_SetRxBandwidth(WcdmaRxItemsCtx(), CWcdmaTestItems::kTimeoutMs, fiveMhz ? 1 : 0), false, 1,
        message);
}
