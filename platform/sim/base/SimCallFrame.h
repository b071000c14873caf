#pragma once
// The frame most exported calls share, written once: the call record (which may decide the call
// before the target sees it), the target lock and, for calls on a connection, the context
// check. The body gets the call to finish and the locked target, and returns the call's result.
#include "sim/base/CSimCall.h"
#include "sim/capability/CSimCapability.h"
#include "sim/base/CSimTarget.h"
#include "QuilCore.h"

template <typename Body>
int RunLockedCall(const char* function, int timeoutMs, Body body)
{
    CSimCall call(function, timeoutMs);
    if (call.Intercepted())
        return call.Result();
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    return body(call, target);
}

// notConnected is the calling library's own "not connected" result, recorded without detail.
template <typename Body>
int RunLiveCall(const char* function, int timeoutMs, QuilContext ctx, int notConnected, Body body)
{
    return RunLockedCall(function, timeoutMs, [&](CSimCall& call, CSimTarget& target) -> int {
        if (!target.IsLive(ctx))
            return call.Finish(notConnected);
        return body(call, target);
    });
}

// A device library command on the live connection.
template <typename Body>
int RunCoreCall(const char* function, QuilContext ctx, int timeoutMs, Body body)
{
    return RunLiveCall(function, timeoutMs, ctx, QUIL_CORE_NOT_CONNECTED, body);
}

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
int RunRatCallRecorded(CSimCall& call, const char* function, QuilContext ctx, int timeoutMs, const char* rat,
                       Body body)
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
