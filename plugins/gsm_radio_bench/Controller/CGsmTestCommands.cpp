#include "Controller/CGsmTestCommands.h"

#include "common/CSupportQueryScope.h"
#include "common/QuilErrorCode.h"
#include "connection/CConnectionCtrl.h"
#include "Controller/CGsmCoreCmdBuilder.h"
#include "QuilCore.h"

#include <mutex>

namespace gsm_test_commands {
namespace {

QuilContext Ctx()
{
    return CConnectionCtrl::GetConnectionContext();
}

int Finish(int result, QString* message)
{
    message->clear();
    if (result == QUIL_CORE_OK)
        return EQuilAppStatusCode_Success;
    const char* text = QuilCore_GetErrorText(result);
    *message = QStringLiteral("QUIL_RESULT = ") + (text != nullptr ? QString::fromUtf8(text) : QString());
    return EQuilAppStatusCode_General_CommandFailed;
}

}  // namespace

int SetBandSelection(bool isPcs1900, QString* message)
{
    return Finish(QuilCore_GSM_SetBandSelection(Ctx(), kTimeoutMs, isPcs1900 ? 1 : 0), message);
}

int SetAfcSineWaveDetection(bool on, QString* message)
{
    return Finish(QuilCore_GSM_SetAfcSineWaveDetection(Ctx(), kTimeoutMs, on ? 1u : 0u), message);
}

int StartAfcTest(const RfAfc_Req& request, RfAfc_Cnf* result, QString* message)
{
    return Finish(QuilCore_GSM_AfcTest(Ctx(), kTimeoutMs, &request, result), message);
}

int StartNormalTx(const RfNormalTx_Req& request, QString* message)
{
    return Finish(QuilCore_GSM_NormalTx(Ctx(), kTimeoutMs, &request), message);
}

int StartContRx(const RfContRx_Req& request, QString* message)
{
    return Finish(QuilCore_GSM_ContRx(Ctx(), kTimeoutMs, &request), message);
}

int ReadTadcValue(unsigned count, std::uint16_t* value, QString* message)
{
    message->clear();
    std::uint8_t channel = 0;
    if (QUIL_MISC_GetTADCChannelIndex_r(Ctx(), kTimeoutMs, &channel) != QUIL_CORE_OK) {
        *message = QStringLiteral("Get the TADC channel failed");
        return EQuilAppStatusCode_General_CommandFailed;
    }
    std::uint32_t sum = 0;
    std::uint8_t status = 0;
    if (count == 0 ||
        QUIL_MISC_GetADCMeasureSum_r(Ctx(), kTimeoutMs, channel, std::uint16_t(count), &sum, &status) != QUIL_CORE_OK) {
        *message = QStringLiteral("Get the ADC measure sum failed");
        return EQuilAppStatusCode_General_CommandFailed;
    }
    if (status != 0) {
        *message = QStringLiteral("Success status code is 0 but current status code is ") + QString::number(status);
        return EQuilAppStatusCode_Target_L1StatusFailed;
    }
    *value = std::uint16_t(sum / count);
    return EQuilAppStatusCode_Success;
}

int ReadTadcValueEx(std::uint16_t* value, QString* message)
{
    // The sensor's reading, kept as 16 bits.
    std::int32_t reading = 0;
    const int result = Finish(QUIL_MISC_GetTADCValue_r(Ctx(), kTimeoutMs, &reading), message);
    if (result == EQuilAppStatusCode_Success)
        *value = std::uint16_t(reading);
    return result;
}

int StartPm(EPm kind, const RfPmIf_Req& request, RfPm_Cnf* result, QString* message)
{
    *result = RfPm_Cnf{};
    switch (kind) {
        case EPm::Sawless:
            return Finish(QuilCore_GSM_SawlessPm(Ctx(), kPmTimeoutMs, &request.pm, result), message);
        case EPm::If:
            return Finish(QuilCore_GSM_IfPm(Ctx(), kPmTimeoutMs, &request, result), message);
        case EPm::Normal:
            break;
    }
    return Finish(QuilCore_GSM_Pm(Ctx(), kPmTimeoutMs, &request.pm, result), message);
}

int StartContRxV5(const RfContRx_Req_V5& request, QString* message)
{
    return Finish(QuilCore_GSM_ContRxV5(Ctx(), kTimeoutMs, &request), message);
}

int StartPmV5(const RfPmIf_Req_V5& request, RfPm_Cnf_V5* result, QString* message)
{
    *result = RfPm_Cnf_V5{};
    if (request.ifFlag != 0)
        return Finish(QuilCore_GSM_IfPmV5(Ctx(), kPmTimeoutMs, &request, result), message);
    return Finish(QuilCore_GSM_PmV5(Ctx(), kPmTimeoutMs, &request.pm, result), message);
}

int CalculateRxGainV5(const RfRxGainCalculate_Req_V5& request, RfRxGainCalculate_Cnf_V5* result, QString* message)
{
    *result = RfRxGainCalculate_Cnf_V5{};
    return Finish(QuilCore_GSM_RxGainCalculateV5(Ctx(), kTimeoutMs, &request, result), message);
}

namespace {

// The continuous-TX command of the connected handset, -1 while not known.
struct SContTxVersion {
    std::mutex mutex;
    int version = -1;
};

SContTxVersion& KnownContTxVersion()
{
    static SContTxVersion known;
    return known;
}

void ForgetContTxVersion()
{
    SContTxVersion& known = KnownContTxVersion();
    std::lock_guard<std::mutex> lock(known.mutex);
    known.version = -1;
}

int AskContTxVersion()
{
    // A probe that failed is no "not supported": the generation is unknown (-1), and no older
    // command is sent on a guess.
    const int ex2 = CSupportQueryScope::CheckSupport("QUIL_Rf_CONTINUE_TX_Ex2",
                                              QuilCore_IsFunctionSupported(Ctx(), "QUIL_Rf_CONTINUE_TX_Ex2", kTimeoutMs));
    if (ex2 == QUIL_CORE_OK)
        return 2;
    if (ex2 != QUIL_CORE_NOT_SUPPORTED)
        return -1;
    const int ex = CSupportQueryScope::CheckSupport("QUIL_Rf_CONTINUE_TX_Ex",
                                             QuilCore_IsFunctionSupported(Ctx(), "QUIL_Rf_CONTINUE_TX_Ex", kTimeoutMs));
    if (ex == QUIL_CORE_OK)
        return 1;
    if (ex != QUIL_CORE_NOT_SUPPORTED)
        return -1;
    return 0;
}

}  // namespace

int ContTxVersion()
{
    // The handset's answer is kept with its capability answers, until those are read afresh;
    // an unknown one is asked again next time, as the failure may have passed.
    static std::once_flag registered;
    std::call_once(registered, [] { CConnectionCtrl::RegisterCapabilityCacheReset(&ForgetContTxVersion); });
    SContTxVersion& known = KnownContTxVersion();
    std::lock_guard<std::mutex> lock(known.mutex);
    if (known.version < 0)
        known.version = AskContTxVersion();
    return known.version;
}

int StartContTx(int version, const RfContTx_Req& request, QString* message)
{
    message->clear();
    if (version < 0) {
        *message = QStringLiteral("The target's continuous TX command cannot be told: its support query failed.");
        return EQuilAppStatusCode_General_CommandFailed;
    }
    if (version == 2)
        return Finish(QUIL_Rf_CONTINUE_TX_Ex2(Ctx(), kTimeoutMs, &request), message);
    if (version == 1) {
        const RfContTxEx_Req older = CGsmCoreCmdBuilder::ToOlderContTx(request);
        return Finish(QUIL_Rf_CONTINUE_TX_Ex(Ctx(), kTimeoutMs, &older), message);
    }
    return EQuilAppStatusCode_General_NotExecuted;
}

int StopTest(QString* message)
{
    // The stop is sent after a failed halt too, so the handset is still told to end what it
    // runs; but a failed halt is the answer: the test may be running on.
    QString haltMessage;
    const int halt = Finish(QuilCore_GSM_TestHalt(Ctx()), &haltMessage);
    const int stop = Finish(QuilCore_GSM_TestStop(Ctx(), kTimeoutMs), message);
    if (halt == EQuilAppStatusCode_Success)
        return stop;
    *message = QStringLiteral("Halt the test failed: ") + haltMessage +
               (message->isEmpty() ? QString() : QStringLiteral("\nStop the test failed: ") + *message);
    return halt;
}

RfMultiSlotTxOld_Req ToOlderMultiSlotTx(const RfMultiSlotTx_Req& request)
{
    RfMultiSlotTxOld_Req older{};
    older.arfcn = request.arfcn;
    older.tsc = request.tsc;
    older.timeslotMask = request.timeslotMask;
    for (int n = 0; n < 4; ++n) {
        older.pcl[n] = request.pcl[n];
        older.codeScheme[n] = request.codeScheme[n];
    }
    older.ta = request.ta;
    older.presetValue = request.presetValue;
    older.afc = request.afc;
    return older;
}

int StartMultiSlotTx(const RfMultiSlotTx_Req& request, QString* message)
{
    // Asked on every call: the answer belongs to the connected target. A failed probe is no
    // "not supported": nothing is sent on a guess.
    const int supported = CSupportQueryScope::CheckSupport(
        "QUIL_Rf_MultiSlot_TX_Ex_r", QuilCore_IsFunctionSupported(Ctx(), "QUIL_Rf_MultiSlot_TX_Ex_r", kTimeoutMs));
    if (supported == QUIL_CORE_OK)
        return Finish(QUIL_Rf_MultiSlot_TX_Ex_r(Ctx(), kTimeoutMs, &request), message);
    if (supported != QUIL_CORE_NOT_SUPPORTED) {
        Finish(supported, message);
        *message = QStringLiteral("The target's multi-slot TX command cannot be told: its support query failed. ") + *message;
        return EQuilAppStatusCode_General_CommandFailed;
    }
    const RfMultiSlotTxOld_Req older = ToOlderMultiSlotTx(request);
    return Finish(QUIL_Rf_MultiSlot_TX_r(Ctx(), kTimeoutMs, &older), message);
}

int SetTxRollback(bool epsk, const SGsmBandTxRollback& rollback, QString* message)
{
    return Finish(epsk ? QUIL_Rf_SetEpskTxPowerRollback_r(Ctx(), kTimeoutMs, &rollback)
                       : QUIL_Rf_SetGmskTxPowerRollback_r(Ctx(), kTimeoutMs, &rollback),
                  message);
}

}  // namespace gsm_test_commands
