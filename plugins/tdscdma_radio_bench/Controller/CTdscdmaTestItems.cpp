#include "Controller/CTdscdmaTestItems.h"
#include "common/CSupportQueryScope.h"

#include "common/QuilErrorCode.h"
#include "connection/CConnectionCtrl.h"
#include "QuilCore.h"
#include "QuilCoreTdscdmaTest.h"

namespace {

QuilContext TdsItemsCtx()
{
    return CConnectionCtrl::GetConnectionContext();
}

int TdsItemsCode(int result)
{
    return result == QUIL_CORE_OK ? EQuilAppStatusCode_Success : EQuilAppStatusCode_General_CommandFailed;
}

}  // namespace

int CTdscdmaTestItems::StopTest()
{
    return TdsItemsCode(JQD_CAL_stop_r(TdsItemsCtx(), kTimeoutMs));
}

int CTdscdmaTestItems::TxOn(std::uint16_t uarfcn)
{
    return TdsItemsCode(JQD_RFTEST_TXOn_r(TdsItemsCtx(), kTimeoutMs, uarfcn, 1));
}

int CTdscdmaTestItems::TxOff(std::uint16_t uarfcn)
{
    return TdsItemsCode(JQD_RFTEST_TXOn_r(TdsItemsCtx(), kTimeoutMs, uarfcn, 0));
}

int CTdscdmaTestItems::RxOn(std::uint16_t uarfcn)
{
    return TdsItemsCode(JQD_RFTEST_RXOn_r(TdsItemsCtx(), kTimeoutMs, uarfcn, 1));
}

int CTdscdmaTestItems::RxOff(std::uint16_t uarfcn)
{
    return TdsItemsCode(JQD_RFTEST_RXOn_r(TdsItemsCtx(), kTimeoutMs, uarfcn, 0));
}

int CTdscdmaTestItems::ResetTl1()
{
    return TdsItemsCode(JQD_CAL_tl1_reset_r(TdsItemsCtx(), kTimeoutMs));
}

int CTdscdmaTestItems::StartDpchTx(const STdscdmaDpchTxCmd& cmd)
{
    if (cmd.useExtended != 0)
        return TdsItemsCode(JQD_CAL_apc_start_ex_r(TdsItemsCtx(), kTimeoutMs, cmd.uarfcn, cmd.afcDac, cmd.paMode,
                                                   cmd.apcData, cmd.ulSlotMask, cmd.qam16SlotMask, cmd.fixPower,
                                                   cmd.wantedPower));
    return TdsItemsCode(JQD_CAL_apc_start_r(TdsItemsCtx(), kTimeoutMs, cmd.uarfcn, cmd.afcDac, cmd.paMode, cmd.apcData,
                                            cmd.ulSlotMask, cmd.qam16SlotMask));
}

int CTdscdmaTestItems::MeasureAgc(const STdscdmaRssiCmd& cmd, STdscdmaRssiResult* result)
{
    return TdsItemsCode(JQD_CAL_agc_r(TdsItemsCtx(), kTimeoutMs, cmd.uarfcn, cmd.afcDac, cmd.lnaMode, cmd.gain,
                                      cmd.agcTracking, &result->rssiWord, &result->dspPower, &result->usedGain));
}

int CTdscdmaTestItems::MeasureAgcEx(const STdscdmaRssiCmd& cmd, STdscdmaRssiResult* result)
{
    std::int16_t rssiQ3 = 0;
    const int code = TdsItemsCode(JQD_CAL_agc_ex_r(TdsItemsCtx(), kTimeoutMs, cmd.uarfcn, cmd.afcDac, cmd.lnaMode,
                                                   cmd.gain, cmd.agcTracking, &rssiQ3, &result->dspPower,
                                                   &result->usedGain));
    // The extended answer is the upper half of the RSSI word.
    if (code == EQuilAppStatusCode_Success)
        result->rssiWord = static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(rssiQ3)) << 16) |
                                                     (static_cast<std::uint32_t>(result->rssiWord) & 0xFFFFu));
    return code;
}

int CTdscdmaTestItems::StartAfcControl(const STdscdmaAfcTestCmd& cmd)
{
    return TdsItemsCode(
        JQD_CAL_afc_start_r(TdsItemsCtx(), kTimeoutMs, cmd.uarfcn, cmd.afcDac, cmd.paMode, cmd.afcData, cmd.capId));
}

int CTdscdmaTestItems::ReadRegister(std::uint16_t address, std::uint32_t* value)
{
    *value = 0;
    return TdsItemsCode(JQD_CAL_read_abb_reg_r(TdsItemsCtx(), kTimeoutMs, address, value));
}

int CTdscdmaTestItems::WriteRegister(const STdscdmaBBRegWriteCmd& cmd)
{
    return TdsItemsCode(JQD_CAL_write_abb_reg_r(TdsItemsCtx(), kTimeoutMs, cmd.address, cmd.value));
}

int CTdscdmaTestItems::MeasureRfTemperature(std::uint16_t count, int* average)
{
    *average = 0;
    std::uint8_t valid = 0;
    std::uint32_t sum = 0;
    if (JQD_GetRfTemperature_r(TdsItemsCtx(), kTimeoutMs, count, &valid, &sum) != QUIL_CORE_OK)
        return EQuilAppStatusCode_General_CommandFailed;
    // A count of 0 gives no mean.
    if (valid == 0 || count == 0)
        return EQuilAppStatusCode_Target_L1StatusFailed;
    *average = static_cast<int>(sum / count);
    return EQuilAppStatusCode_Success;
}

int CTdscdmaTestItems::GetTadcChannelIndex(int* channel)
{
    *channel = 255;
    // A failed probe or query is recorded: the page's caption then rests on a failure.
    if (CSupportQueryScope::CheckSupport("QUIL_MISC_GetTADCChannelIndex_r",
                                  QuilCore_IsFunctionSupported(TdsItemsCtx(), "QUIL_MISC_GetTADCChannelIndex_r",
                                                               kTimeoutMs)) != QUIL_CORE_OK)
        return EQuilAppStatusCode_General_NotExecuted;
    std::uint8_t index = 0;
    const int result = QUIL_MISC_GetTADCChannelIndex_r(TdsItemsCtx(), kTimeoutMs, &index);
    if (CSupportQueryScope::CheckSupport("QUIL_MISC_GetTADCChannelIndex_r", result) != QUIL_CORE_OK)
        return EQuilAppStatusCode_General_CommandFailed;
    *channel = index;
    return EQuilAppStatusCode_Success;
}

int CTdscdmaTestItems::MeasureAdcByChannel(std::uint16_t count, int* average, QString* message)
{
    *average = 0;
    message->clear();
    std::uint8_t channel = 0;
    if (QUIL_MISC_GetTADCChannelIndex_r(TdsItemsCtx(), kTimeoutMs, &channel) != QUIL_CORE_OK) {
        *message = QStringLiteral("Get the TADC channel failed");
        return EQuilAppStatusCode_General_CommandFailed;
    }
    std::uint32_t sum = 0;
    std::uint8_t status = 0;
    if (QUIL_MISC_GetADCMeasureSum_r(TdsItemsCtx(), kTimeoutMs, channel, count, &sum, &status) != QUIL_CORE_OK) {
        *message = QStringLiteral("Get the ADC measure sum failed");
        return EQuilAppStatusCode_General_CommandFailed;
    }
    if (status != 0) {
        *message = QStringLiteral("Success status code is 0 but current status code is ") + QString::number(status);
        return EQuilAppStatusCode_Target_L1StatusFailed;
    }
    // A count of 0 gives no mean.
    if (count == 0)
        return EQuilAppStatusCode_Target_L1StatusFailed;
    *average = static_cast<int>(sum / count);
    return EQuilAppStatusCode_Success;
}

int CTdscdmaTestItems::MeasureAdc(int* value, QString* message)
{
    message->clear();
    std::int32_t reading = 0;
    const int result = QUIL_MISC_GetTADCValue_r(TdsItemsCtx(), kTimeoutMs, &reading);
    if (result != QUIL_CORE_OK) {
        *message = QStringLiteral("QUIL_RESULT = ") + QString::fromUtf8(QuilCore_GetErrorText(result));
        return EQuilAppStatusCode_General_CommandFailed;
    }
    *value = reading;
    return EQuilAppStatusCode_Success;
}
