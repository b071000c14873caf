#pragma once
// The frame of the capability queries and of the commands the RAT cores send: besides the
// connection and the time-out, the profile's function list and the active modem's RAT.
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimCapability.h"
#include "QuilCore.h"

// What the body of a RAT call gets: the locked target, its profile and the active modem.
struct SSimCallScope {
    CSimTarget& target;
    const CSimProfile& profile;
    const SSimModem& modem;
    int modemIndex;
};

// The frame of the capability queries and of the commands the RAT cores send: the context, the
// time-out, the profile's function list and the active modem's RAT (not checked when rat is
// null). body(scope, &detail, &problem) returns the call's result; a problem text means the
// profile could not be read, which fails the call with 1.
template <typename Body>
int RunRatCallRecorded(CSimCall& call, const char* function, QuilContext ctx, int timeoutMs, const char* rat, Body body)
{
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    if (!target.IsLive(ctx))
        return call.Finish(QUIL_CORE_NOT_CONNECTED);
    const int md = target.ActiveModem();
    const CSimProfile& profile = target.Profile();
    const SSimModem& modem = profile.Modem(md);
    QString detail = QStringLiteral("md=%1").arg(md);
    if (timeoutMs < 0)
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";timeout=%1").arg(timeoutMs));
    if (!profile.IsFunctionSupported(QString::fromLatin1(function)))
        return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";function=unsupported"));
    if (rat != nullptr && !CSimCapability::HasRat(modem, rat))
        return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";rat=") + QLatin1String(rat) +
                                                        QStringLiteral(":absent"));
    SSimCallScope scope{target, profile, modem, md};
    QString problem;
    const int result = body(scope, &detail, &problem);
    if (!problem.isEmpty())
        return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";profile=") + problem);
    return call.Finish(result, detail);
}

// RunRatCallRecorded for a call recorded with the time-out it checks.
template <typename Body>
int RunRatCall(const char* function, QuilContext ctx, int timeoutMs, const char* rat, Body body)
{
    CSimCall call(function, timeoutMs);
    if (call.Intercepted())
        return call.Result();
    return RunRatCallRecorded(call, function, ctx, timeoutMs, rat, body);
}
