#pragma once
// The frame most exported calls share, written once: the call record (which may decide the call
// before the target sees it), the target lock and, for calls on a connection, the context
// check. The body gets the call to finish and the locked target, and returns the call's result.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/TSimCallBody.h"
#include "QuilCore.h"

using TSimLockedBody = TSimCallBody<int(CSimCall&, CSimTarget&)>;

int RunLockedCall(const char* function, int timeoutMs, TSimLockedBody body);

// notConnected is the calling library's own "not connected" result, recorded without detail.
int RunLiveCall(const char* function, int timeoutMs, QuilContext ctx, int notConnected, TSimLockedBody body);

// A device library command on the live connection.
int RunCoreCall(const char* function, QuilContext ctx, int timeoutMs, TSimLockedBody body);
