// The device command library's power-amplifier calibration commands (QuilCorePaItems.h) as the
// simulated target answers them, each running its body of CSimLtePaItems in the RAT call frame
// (live context, time-out, [Functions], a modem with LTE).
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimLtePaItems.h"
#include "QuilCorePaItems.h"

QUILSIM_COMMAND(int, QuilCore_LTE_GetMipiPaBias,
                (QuilContext ctx, int timeoutMs, const QUIL_LteMipiPaRequest* request, QUIL_LteMipiPaConfirm* confirm))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLtePaItems::GetMipiPaBias(s, request, confirm, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetMipiPaBias, (QuilContext ctx, int timeoutMs, const QUIL_LteMipiPaRequest* request))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLtePaItems::SetMipiPaBias(s, request, d, p);
    });
}
