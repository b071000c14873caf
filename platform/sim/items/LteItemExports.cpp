// The device command library's LTE calibration-data items (the LTE GPS co-clock) as the simulated
// target answers them.
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/items/CSimGeneralItems.h"
#include "sim/items/SimItemCallFrame.h"
#include "QuilCore.h"
#include "QuilCoreItems.h"

namespace {

bool ActiveModemHasRat(CSimTarget& target, const char* rat)
{
    return target.Profile().Modem(target.ActiveModem()).rats.contains(QString::fromLatin1(rat), Qt::CaseInsensitive);
}

// The LTE record commands check the context, the output and a modem with LTE.
template <typename Body>
int LteCall(const char* function, QuilContext ctx, int timeoutMs, const void* record, Body body)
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
