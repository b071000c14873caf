// The device command library's GSM RF test commands (QuilCoreGsmTest.h) as the simulated target
// answers them: each waits the profile's latency, then runs its body of CSimGsmRfTest in the RAT
// call frame (live context, time-out, [Functions], a modem with GSM).
#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimGsmRfTest.h"
#include "QuilCore.h"
#include "QuilCoreGsmTest.h"

namespace {

template <typename T>
QByteArray GsmExportBytesOf(const T* record)
{
    return QByteArray(reinterpret_cast<const char*>(record), int(sizeof(T)));
}

int GsmExportCall(const char* function, QuilContext ctx, int timeoutMs, int ordinal, TSimRatBody body)
{
    CSimGsmRfTest::Latency();
    return RunRatCall(function, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(ordinal);
        return body(s, d, p);
    });
}

template <typename T>
int GsmExportTx(const char* function, QuilContext ctx, int timeoutMs, int ordinal, const char* kind, const T* req)
{
    return GsmExportCall(function, ctx, timeoutMs, ordinal, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        return CSimGsmRfTest::StartTx(s, function, kind, GsmExportBytesOf(req), d, p);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_GSM_SetBandSelection, (QuilContext ctx, int timeoutMs, std::int32_t isPcs1900))
{
    const char* function = __func__;
    return GsmExportCall(function, ctx, timeoutMs, QUIL_ORDINAL_GSM_BAND_SELECTION, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimGsmRfTest::SetBandSelection(s, function, isPcs1900, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_GSM_SetAfcSineWaveDetection, (QuilContext ctx, int timeoutMs, std::uint32_t on))
{
    const char* function = __func__;
    return GsmExportCall(function, ctx, timeoutMs, QUIL_ORDINAL_GSM_AFC_SINE_WAVE,
                         [&](SSimCallScope& s, QString* d, QString* p) { return CSimGsmRfTest::SetSineWave(s, function, on, d, p); });
}

QUILSIM_COMMAND(int, QuilCore_GSM_AfcTest, (QuilContext ctx, int timeoutMs, const RfAfc_Req* req, RfAfc_Cnf* result))
{
    const char* function = __func__;
    return GsmExportCall(function, ctx, timeoutMs, QUIL_ORDINAL_GSM_AFC_TEST, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        RfAfc_Cnf answer{};
        const int r = CSimGsmRfTest::AfcTest(s, function, GsmExportBytesOf(req), &answer.fbDetected, &answer.freqErrorHz,
                                             &answer.variance, d, p);
        if (r == QUIL_CORE_OK)
            *result = answer;
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_GSM_NormalTx, (QuilContext ctx, int timeoutMs, const RfNormalTx_Req* req))
{
    return GsmExportTx(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_NORMAL_TX, "normal", req);
}

template <typename T>
int GsmExportPm(const char* function, QuilContext ctx, int timeoutMs, int ordinal, const char* kind, const T* req,
                RfPm_Cnf* result)
{
    return GsmExportCall(function, ctx, timeoutMs, ordinal, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        CSimGsmRfTest::SPmAnswer answer;
        const int r = CSimGsmRfTest::Pm(s, function, kind, GsmExportBytesOf(req), &answer, d, p);
        if (r == QUIL_CORE_OK) {
            *result = RfPm_Cnf{};
            result->antennaPower = answer.antennaPower;
            result->usedGain = answer.usedGain;
            result->iDc = answer.iDc;
            result->qDc = answer.qDc;
            result->validSamples = answer.validSamples;
        }
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_GSM_Pm, (QuilContext ctx, int timeoutMs, const RfPm_Req* req, RfPm_Cnf* result))
{
    return GsmExportPm(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_PM, "normal", req, result);
}

QUILSIM_COMMAND(int, QuilCore_GSM_IfPm, (QuilContext ctx, int timeoutMs, const RfPmIf_Req* req, RfPm_Cnf* result))
{
    return GsmExportPm(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_IF_PM, "if", req, result);
}

QUILSIM_COMMAND(int, QuilCore_GSM_SawlessPm, (QuilContext ctx, int timeoutMs, const RfPm_Req* req, RfPm_Cnf* result))
{
    return GsmExportPm(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_SAWLESS_PM, "sawless", req, result);
}

QUILSIM_COMMAND(int, QuilCore_GSM_ContRx, (QuilContext ctx, int timeoutMs, const RfContRx_Req* req))
{
    const char* function = __func__;
    return GsmExportCall(function, ctx, timeoutMs, QUIL_ORDINAL_GSM_CONT_RX, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        return CSimGsmRfTest::StartRx(s, function, GsmExportBytesOf(req), d, p);
    });
}

QUILSIM_COMMAND(int, QUIL_Rf_CONTINUE_TX_Ex2, (QuilContext ctx, int timeoutMs, const RfContTx_Req* req))
{
    return GsmExportTx(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_CONT_TX_EX2, "cont", req);
}

QUILSIM_COMMAND(int, QUIL_Rf_CONTINUE_TX_Ex, (QuilContext ctx, int timeoutMs, const RfContTxEx_Req* req))
{
    return GsmExportTx(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_CONT_TX_EX, "contEx", req);
}

QUILSIM_COMMAND(int, QuilCore_GSM_TestHalt, (QuilContext ctx))
{
    return GsmExportCall(__func__, ctx, 0, QUIL_ORDINAL_GSM_TEST_HALT, [&](SSimCallScope&, QString*, QString*) {
        return int(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, QuilCore_GSM_TestStop, (QuilContext ctx, int timeoutMs))
{
    const char* function = __func__;
    return GsmExportCall(function, ctx, timeoutMs, QUIL_ORDINAL_GSM_TEST_STOP,
                         [&](SSimCallScope& s, QString* d, QString* p) { return CSimGsmRfTest::Stop(s, function, d, p); });
}

QUILSIM_COMMAND(int, QUIL_Rf_MultiSlot_TX_Ex_r, (QuilContext ctx, int timeoutMs, const RfMultiSlotTx_Req* req))
{
    return GsmExportTx(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_MULTI_SLOT_TX_EX, "multiSlot", req);
}

QUILSIM_COMMAND(int, QUIL_Rf_MultiSlot_TX_r, (QuilContext ctx, int timeoutMs, const RfMultiSlotTxOld_Req* req))
{
    return GsmExportTx(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_MULTI_SLOT_TX, "multiSlotOld", req);
}

template <bool Epsk>
int GsmExportRollback(const char* function, QuilContext ctx, int timeoutMs, const SGsmBandTxRollback* rollback)
{
    return GsmExportCall(function, ctx, timeoutMs,
                         Epsk ? QUIL_ORDINAL_GSM_SET_EPSK_TX_ROLLBACK : QUIL_ORDINAL_GSM_SET_GMSK_TX_ROLLBACK,
                         [&](SSimCallScope& s, QString* d, QString* p) {
                             if (rollback == nullptr)
                                 return int(QUIL_CORE_INVALID_ARGUMENT);
                             return CSimGsmRfTest::SetRollback(s, function, Epsk, GsmExportBytesOf(rollback), d, p);
                         });
}

QUILSIM_COMMAND(int, QUIL_Rf_SetGmskTxPowerRollback_r,
                (QuilContext ctx, int timeoutMs, const SGsmBandTxRollback* rollback))
{
    return GsmExportRollback<false>(__func__, ctx, timeoutMs, rollback);
}

QUILSIM_COMMAND(int, QUIL_Rf_SetEpskTxPowerRollback_r,
                (QuilContext ctx, int timeoutMs, const SGsmBandTxRollback* rollback))
{
    return GsmExportRollback<true>(__func__, ctx, timeoutMs, rollback);
}

QUILSIM_COMMAND(int, QuilCore_GSM_RxGainCalculateV5,
                (QuilContext ctx, int timeoutMs, const RfRxGainCalculate_Req_V5* req, RfRxGainCalculate_Cnf_V5* result))
{
    const char* function = __func__;
    return GsmExportCall(function, ctx, timeoutMs, QUIL_ORDINAL_GSM_RX_GAIN_CALCULATE_V5, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        CSimGsmRfTest::SRxGainAnswer answer;
        const int r = CSimGsmRfTest::RxGainCalculateV5(s, function, GsmExportBytesOf(req), &answer, d, p);
        if (r == QUIL_CORE_OK) {
            *result = RfRxGainCalculate_Cnf_V5{};
            result->recommendDlPower = answer.recommendDlPower;
            result->mainReqGain = answer.mainReqGain;
            result->divReqGain = answer.divReqGain;
            result->status = answer.status;
        }
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_GSM_ContRxV5, (QuilContext ctx, int timeoutMs, const RfContRx_Req_V5* req))
{
    const char* function = __func__;
    return GsmExportCall(function, ctx, timeoutMs, QUIL_ORDINAL_GSM_CONT_RX_V5, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        return CSimGsmRfTest::StartRxV5(s, function, GsmExportBytesOf(req), d, p);
    });
}

template <typename T>
int GsmExportPmV5(const char* function, QuilContext ctx, int timeoutMs, int ordinal, const char* kind, const T* req,
                  RfPm_Cnf_V5* result)
{
    return GsmExportCall(function, ctx, timeoutMs, ordinal, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        CSimGsmRfTest::SPmAnswerV5 answer;
        const int r = CSimGsmRfTest::PmV5(s, function, kind, GsmExportBytesOf(req), &answer, d, p);
        if (r == QUIL_CORE_OK) {
            *result = RfPm_Cnf_V5{};
            for (int path = 0; path < 2; ++path) {
                result->antennaPower[path] = answer.antennaPower[path];
                result->usedGain[path] = answer.usedGain[path];
                result->iDc[path] = answer.iq[path];
                result->qDc[path] = answer.iq[path];
                result->validSamples[path] = answer.validSamples[path];
                result->gainMode[path] = answer.gainMode[path];
            }
        }
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_GSM_PmV5, (QuilContext ctx, int timeoutMs, const RfPm_Req_V5* req, RfPm_Cnf_V5* result))
{
    return GsmExportPmV5(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_PM_V5, "normal", req, result);
}

QUILSIM_COMMAND(int, QuilCore_GSM_IfPmV5, (QuilContext ctx, int timeoutMs, const RfPmIf_Req_V5* req, RfPm_Cnf_V5* result))
{
    return GsmExportPmV5(__func__, ctx, timeoutMs, QUIL_ORDINAL_GSM_IF_PM_V5, "if", req, result);
}
