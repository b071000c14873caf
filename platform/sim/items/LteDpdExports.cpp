// The LTE DPD commands of interface versions 2, 3 and 5 as the simulated target answers them,
// each running its body of CSimLteDpd in the RAT call frame (live context, time-out,
// [Functions], a modem with LTE).
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimLteDpd.h"
#include "QuilCoreDpd.h"

QUILSIM_COMMAND(int, QuilCore_LTE_GetDpdV2,
                (QuilContext ctx, int timeoutMs, const QUIL_LteDpdReadRequestV2* request,
                 QUIL_LteDpdReadResponseV2* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteDpd::GetV2(s, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetDpdV2,
                (QuilContext ctx, int timeoutMs, const QUIL_LteDpdWriteRequestV2* request,
                 QUIL_LteDpdWriteStatusV2* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteDpd::SetV2(s, request, status, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetDpdV3,
                (QuilContext ctx, int timeoutMs, const QUIL_LteDpdReadRequestV3* request,
                 QUIL_LteDpdReadResponseV3* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteDpd::GetV3(s, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetDpdV3,
                (QuilContext ctx, int timeoutMs, const QUIL_LteDpdWriteRequestV3* request,
                 QUIL_LteDpdWriteStatusV3* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteDpd::SetV3(s, request, status, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetDpdV5,
                (QuilContext ctx, int timeoutMs, const QUIL_LteDpdReadRequestV3* request,
                 QUIL_LteDpdReadResponseV5* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteDpd::GetV5(s, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetDpdV5,
                (QuilContext ctx, int timeoutMs, const QUIL_LteDpdWriteRequestV5* request,
                 QUIL_LteDpdWriteStatusV5* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteDpd::SetV5(s, request, status, d, p);
    });
}
