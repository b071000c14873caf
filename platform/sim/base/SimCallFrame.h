#pragma once
// The frame most exported calls share, written once: the call record (which may decide the call
// before the target sees it), the target lock and, for calls on a connection, the context
// check. The body gets the call to finish and the locked target, and returns the call's result.
#include "sim/base/CSimCall.h"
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
