// The device command library's envelope-tracking commands of interface versions 1, 2, 3 and 5
// (QuilCoreMultiRatDpdEt.h) as the simulated target answers them, each running its body of
// CSimEtItems in the RAT call frame (live context, time-out, [Functions], a modem with LTE).
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimEtItems.h"
#include "QuilCoreMultiRatDpdEt.h"

QUILSIM_COMMAND(int, QuilCore_MMRF_GetEt,
                (QuilContext ctx, int timeoutMs, const QUIL_EtReadRequestV1* request, QUIL_EtRecordV1* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimEtItems::GetV1(s, request, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetEt, (QuilContext ctx, int timeoutMs, const QUIL_EtWriteRequestV1* request))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimEtItems::SetV1(s, request, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetEtV2,
                (QuilContext ctx, int timeoutMs, const QUIL_EtReadRequestV2* request, QUIL_EtReadResponseV2* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimEtItems::GetV2(s, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetEtV2, (QuilContext ctx, int timeoutMs, const QUIL_EtWriteRequestV2* request))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimEtItems::SetV2(s, request, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetEtV3,
                (QuilContext ctx, int timeoutMs, const QUIL_EtReadRequestV3* request, QUIL_EtReadResponseV3* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimEtItems::GetV3(s, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetEtV3,
                (QuilContext ctx, int timeoutMs, const QUIL_EtWriteRequestV3* request, QUIL_EtWriteStatusV3* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimEtItems::SetV3(s, request, status, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetEtV5,
                (QuilContext ctx, int timeoutMs, const QUIL_EtReadRequestV5* request, QUIL_EtReadResponseV5* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimEtItems::GetV5(s, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetEtV5,
                (QuilContext ctx, int timeoutMs, const QUIL_EtWriteRequestV5* request, QUIL_EtWriteStatusV5* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimEtItems::SetV5(s, request, status, d, p);
    });
}
