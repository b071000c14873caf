#pragma once
// The frame of the NVRAM commands on the live connection that must carry a usable time-out.
#include "sim/base/SimCallFrame.h"

// A command to the live connection that must carry a usable time-out.
template <typename Body>
int TimedCall(const char* function, QuilContext ctx, int timeoutMs, Body body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("timeout=%1").arg(timeoutMs));
        return body(call, target);
    });
}
