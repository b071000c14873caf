// The device command library's WCDMA RF test commands (QuilCoreWcdmaTest.h) as the simulated
// target answers them: each waits the profile's latency, then runs its body of CSimWcdmaRfTest in
// the RAT call frame (live context, time-out, [Functions], a modem with WCDMA).
#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimWcdmaRfTest.h"
#include "QuilCore.h"
#include "QuilCoreWcdmaTest.h"

namespace {

template <typename T>
QByteArray WcdmaExportBytesOf(const T* record)
{
    return QByteArray(reinterpret_cast<const char*>(record), int(sizeof(T)));
}

int WcdmaExportWcdmaCall(const char* function, QuilContext ctx, int timeoutMs, int ordinal, TSimRatBody body)
{
    CSimWcdmaRfTest::Latency();
    return RunRatCall(function, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(ordinal);
        return body(s, d, p);
    });
}

template <typename T, typename R>
int WcdmaExportAfcCall(const char* function, QuilContext ctx, int timeoutMs, int ordinal, bool v3, const T* req, R* result)
{
    return WcdmaExportWcdmaCall(function, ctx, timeoutMs, ordinal, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        R answer{};
        std::int32_t error = 0;
        const int r = CSimWcdmaRfTest::AfcControl(s, function, v3, WcdmaExportBytesOf(req), &answer.status, &error, d, p);
        answer.freqErrorHz = static_cast<decltype(answer.freqErrorHz)>(error);
        if (r == QUIL_CORE_OK)
            *result = answer;
        return r;
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_WCDMA_AfcControl,
                (QuilContext ctx, int timeoutMs, const URfTestCmdAfc* req, URfTestResultAfc* result))
{
    return WcdmaExportAfcCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_AFC_CONTROL, false, req, result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_AfcControlV3,
                (QuilContext ctx, int timeoutMs, const URfTestCmdAfcV3* req, URfTestResultAfcV3* result))
{
    return WcdmaExportAfcCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_AFC_CONTROL_V3, true, req, result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetCapId, (QuilContext ctx, int timeoutMs, std::int32_t capId))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_SET_CAP_ID,
                     [&](SSimCallScope& s, QString* d, QString* p) { return CSimWcdmaRfTest::SetCapId(s, capId, d, p); });
}

QUILSIM_COMMAND(int, QUIL_3Grf_GetMaxCapId_r, (QuilContext ctx, int timeoutMs, std::int32_t* maxCapId))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_MAX_CAP_ID, [&](SSimCallScope& s, QString* d, QString* p) {
        if (maxCapId == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        return CSimWcdmaRfTest::GetMaxCapId(s, maxCapId, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_TadcStart, (QuilContext ctx, int timeoutMs, std::uint8_t* handle))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_TADC_START, [&](SSimCallScope& s, QString* d, QString* p) {
        if (handle == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        return CSimWcdmaRfTest::TadcStart(s, handle, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_TadcRead,
                (QuilContext ctx, int timeoutMs, const URfTestCmdTadcV1* req, std::uint32_t* sum))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_TADC_READ, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || sum == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        return CSimWcdmaRfTest::TadcRead(s, req->handle, req->count, sum, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_TadcMeasureV2,
                (QuilContext ctx, int timeoutMs, std::uint32_t count, URfTestResultTadcV2* result))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_TADC_V2, [&](SSimCallScope& s, QString* d, QString* p) {
        if (result == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        URfTestResultTadcV2 answer{};
        const int r = CSimWcdmaRfTest::TadcMeasureV2(s, "QuilCore_WCDMA_TadcMeasureV2", count, &answer.status,
                                                     &answer.sum, d, p);
        if (r == QUIL_CORE_OK)
            *result = answer;
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_StartPrachTx,
                (QuilContext ctx, int timeoutMs, const URfTestCmdPrachTx* req, URfTestResultPrachTx* result))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_PRACH_TX, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        std::uint8_t status = 0;
        const int r = CSimWcdmaRfTest::PrachTx(s, "QuilCore_WCDMA_StartPrachTx", WcdmaExportBytesOf(req), &status, d, p);
        if (r == QUIL_CORE_OK)
            result->status = status;
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_TestStop, (QuilContext ctx, int timeoutMs, URfTestResultStatus* result))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_TEST_STOP, [&](SSimCallScope& s, QString* d, QString* p) {
        if (result == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        URfTestResultStatus answer{};
        const int r = CSimWcdmaRfTest::Stop(s, "QuilCore_WCDMA_TestStop", &answer.status, d, p);
        if (r == QUIL_CORE_OK)
            *result = answer;
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetUbinMode, (QuilContext ctx, int timeoutMs, std::uint8_t enter))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_UBIN_SETUP,
                     [&](SSimCallScope& s, QString* d, QString* p) { return CSimWcdmaRfTest::SetUbin(s, enter, d, p); });
}

namespace {

template <int Ordinal>
int WcdmaExportDpchTx(const char* function, QuilContext ctx, int timeoutMs, bool v7, const URfTestCmdDpchTx* req,
                      URfTestResultStatus* result)
{
    return WcdmaExportWcdmaCall(function, ctx, timeoutMs, Ordinal, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        URfTestResultStatus answer{};
        const int r = CSimWcdmaRfTest::DpchTx(s, function, v7, WcdmaExportBytesOf(req), &answer.status, d, p);
        if (r == QUIL_CORE_OK)
            *result = answer;
        return r;
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_WCDMA_StartDpchTx,
                (QuilContext ctx, int timeoutMs, const URfTestCmdDpchTx* req, URfTestResultStatus* result))
{
    return WcdmaExportDpchTx<QUIL_ORDINAL_WCDMA_DPCH_TX>("QuilCore_WCDMA_StartDpchTx", ctx, timeoutMs, false, req,
                                                          result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_StartDpchTxV7,
                (QuilContext ctx, int timeoutMs, const URfTestCmdDpchTx* req, URfTestResultStatus* result))
{
    return WcdmaExportDpchTx<QUIL_ORDINAL_WCDMA_DPCH_TX_V7>("QuilCore_WCDMA_StartDpchTxV7", ctx, timeoutMs, true, req,
                                                             result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetFixPgaGain, (QuilContext ctx, int timeoutMs, const std::uint8_t* gainIndex))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_FIX_PGA_GAIN, [&](SSimCallScope& s, QString* d, QString* p) {
        if (gainIndex == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        *d += QStringLiteral(";req=") + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(gainIndex), 1).toHex());
        return CSimWcdmaRfTest::SetFixPgaGain(s, false, *gainIndex, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetFixPgaGainV3, (QuilContext ctx, int timeoutMs, std::uint16_t gainIndex))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_FIX_PGA_GAIN_V3, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimWcdmaRfTest::SetFixPgaGain(s, true, gainIndex, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetPdValue,
                (QuilContext ctx, int timeoutMs, const URfTestCmdPdValue* req, URfTestResultPdValue* result))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_PD_VALUE, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        std::int16_t pd = 0;
        const int r = CSimWcdmaRfTest::GetPdValue(s, WcdmaExportBytesOf(req), &pd, d, p);
        if (r == QUIL_CORE_OK) {
            *result = URfTestResultPdValue{};
            result->pdValue = pd;
        }
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_TxPowerStep, (QuilContext ctx, int timeoutMs, std::int32_t step, std::int32_t* curPower))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_TX_POWER_STEP, [&](SSimCallScope& s, QString* d, QString* p) {
        if (curPower == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        return CSimWcdmaRfTest::TxPowerStep(s, step, curPower, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRscp,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRscp* req, URfTestResultRscp* result))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RSCP, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        URfTestResultRscp answer;
        const int r = CSimWcdmaRfTest::Rscp(s, "QuilCore_WCDMA_GetRscp", false, WcdmaExportBytesOf(req), &answer, d, p);
        if (r == QUIL_CORE_OK)
            *result = answer;
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRscpV3,
                (QuilContext ctx, int timeoutMs, std::uint16_t dlUarfcn, URfTestResultRscp* result))
{
    return WcdmaExportWcdmaCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RSCP_V3, [&](SSimCallScope& s, QString* d, QString* p) {
        if (result == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        URfTestResultRscp answer;
        const int r = CSimWcdmaRfTest::Rscp(s, "QuilCore_WCDMA_GetRscpV3", true, WcdmaExportBytesOf(&dlUarfcn), &answer, d, p);
        if (r == QUIL_CORE_OK)
            *result = answer;
        return r;
    });
}
