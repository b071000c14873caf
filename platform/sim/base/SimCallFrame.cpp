/*
 * Runs a command's body in nested frames: the core frame hands its own not-connected result to the
 * live frame, which checks the context inside the locked one.
 */
#include "sim/base/SimCallFrame.h"

int RunLockedCall(const char* function, int timeoutMs, TSimLockedBody body)
{
    CSimCall call(function, timeoutMs);
    if (call.Intercepted())
        return call.Result();
    CSimTarget& target = CSimTarget::Instance();
    // Held until the body returns, so the context check and the command see the same target.
    auto lock = target.Lock();
    return body(call, target);
}

int RunLiveCall(const char* function, int timeoutMs, QuilContext ctx, int notConnected, TSimLockedBody body)
{
    return RunLockedCall(function, timeoutMs, [&](CSimCall& call, CSimTarget& target) -> int {
        if (!target.IsLive(ctx))
            return call.Finish(notConnected);
        return body(call, target);
    });
}

int RunCoreCall(const char* function, QuilContext ctx, int timeoutMs, TSimLockedBody body)
{
    return RunLiveCall(function, timeoutMs, ctx, QUIL_CORE_NOT_CONNECTED, body);
}
