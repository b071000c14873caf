// The device command library's LTE calibration-data items as the simulated target answers them:
// the LTE GPS co-clock, and the commands of QuilCoreLte.h and QuilCoreLteRoutes.h, each running
// its body of CSimLteItems in the RAT call frame (live context, time-out, [Functions], a modem
// with LTE).
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimGeneralItems.h"
#include "sim/items/CSimLteItems.h"
#include "sim/items/SimItemCallFrame.h"
#include "QuilCore.h"
#include "QuilCoreItems.h"
#include "QuilCoreLte.h"
#include "QuilCoreLteRoutes.h"

namespace {

bool ActiveModemHasRat(CSimTarget& target, const char* rat)
{
    return target.Profile().Modem(target.ActiveModem()).rats.contains(QString::fromLatin1(rat), Qt::CaseInsensitive);
}

// The LTE record commands check the context, the output and a modem with LTE.
int LteCall(const char* function, QuilContext ctx, int timeoutMs, const void* record, TSimLockedBody body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (record == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("record=null"));
        if (!ActiveModemHasRat(target, "LTE"))
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, QStringLiteral("md=%1;rat=LTE").arg(target.ActiveModem()));
        return body(call, target);
    });
}

const QString kLteGpsBlock = QStringLiteral("lte_gps_coclock");

}  // namespace

QUILSIM_COMMAND(int, QuilCore_LTE_GetGpsCoClock, (QuilContext ctx, int timeoutMs, QUIL_LTE_GpsCoClock* cnf))
{
    return LteCall(__func__, ctx, timeoutMs, cnf, [&](CSimCall& call, CSimTarget& target) {
        *cnf = LoadStruct<QUIL_LTE_GpsCoClock>(target, kLteGpsBlock);
        return call.Finish(QUIL_CORE_OK, QStringLiteral("c0=%1;c1=%2")
                                             .arg(double(cnf->c0), 0, 'g', 9)
                                             .arg(double(cnf->c1), 0, 'g', 9));
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetGpsCoClock, (QuilContext ctx, const QUIL_LTE_GpsCoClock* req, int timeoutMs))
{
    return LteCall(__func__, ctx, timeoutMs, req, [&](CSimCall& call, CSimTarget& target) {
        const QString detail =
            QStringLiteral("c0=%1;c1=%2").arg(double(req->c0), 0, 'g', 9).arg(double(req->c1), 0, 'g', 9);
        return FinishStore(call, target, StoreStruct(target, kLteGpsBlock, *req), detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetAfcData, (QuilContext ctx, int timeoutMs, SLteAfcRecord* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetAfc(s, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetAfcData, (QuilContext ctx, const SLteAfcRecord* record, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetAfc(s, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetTadcData, (QuilContext ctx, int timeoutMs, SLteTadcRecord* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetTadc(s, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetTadcData, (QuilContext ctx, int timeoutMs, const SLteTadcRecord* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetTadc(s, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetRxPathLoss,
                (QuilContext ctx, std::uint8_t band, int timeoutMs, SLteRxPathLossBandRecord* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetRxPathLoss(s, band, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetRxPathLoss,
                (QuilContext ctx, std::uint8_t band, const SLteRxPathLossBandRecord* record, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetRxPathLoss(s, band, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetCaRxPathLoss,
                (QuilContext ctx, std::uint8_t routeIndex, int timeoutMs, SLteCaPathLossRecord* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetCaRxPathLoss(s, routeIndex, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetCaRxPathLoss,
                (QuilContext ctx, std::uint8_t routeType, const SLteCaPathLossRecord* record, int timeoutMs,
                 std::int32_t* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetCaRxPathLoss(s, routeType, record, status, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetTpc,
                (QuilContext ctx, std::uint16_t band, int timeoutMs, SLteTpcBandRecord* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetTpc(s, CSimLteItems::kTpcNormal, band, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetTpc,
                (QuilContext ctx, std::uint16_t band, const SLteTpcBandRecord* record, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetTpc(s, CSimLteItems::kTpcNormal, band, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetTpcHrm,
                (QuilContext ctx, std::uint16_t band, int timeoutMs, SLteTpcBandRecord* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetTpc(s, CSimLteItems::kTpcHrm, band, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetTpcHrm,
                (QuilContext ctx, std::uint16_t band, const SLteTpcBandRecord* record, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetTpc(s, CSimLteItems::kTpcHrm, band, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetTpcFilterMode,
                (QuilContext ctx, std::uint16_t band, int timeoutMs, SLteTpcBandRecord* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetTpc(s, CSimLteItems::kTpcFilterMode, band, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetTpcFilterMode,
                (QuilContext ctx, std::uint16_t band, const SLteTpcBandRecord* record, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetTpc(s, CSimLteItems::kTpcFilterMode, band, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetCaRouteBatchV2,
                (QuilContext ctx, const SLteCaPathLossV2Selection* selection, int timeoutMs,
                 SLteCaPathLossV2Batch* batch))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetRouteBatchV2(s, selection, batch, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetCaRouteBatchV2,
                (QuilContext ctx, std::int32_t mode, const SLteCaPathLossV2Batch* batch, int timeoutMs,
                 SLteCaBatchWriteReplyV2* reply))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetRouteBatchV2(s, mode, batch, reply, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetCaRouteBatchV3,
                (QuilContext ctx, const SLteCaPathLossV3Selection* selection, int timeoutMs,
                 SLteCaPathLossV3Batch* batch))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetRouteBatchV3(s, selection, batch, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetCaRouteBatchV3,
                (QuilContext ctx, std::int32_t mode, const SLteCaPathLossV3Batch* batch, int timeoutMs,
                 SLteCaBatchWriteReplyV3* reply))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetRouteBatchV3(s, mode, batch, reply, d, p);
    });
}
