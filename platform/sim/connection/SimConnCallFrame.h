#pragma once
// The frame of the connection manager's calls (QuilConn_*): they carry no time-out, and a call
// on a context that is not the live connection gets the manager's own "not connected".
#include <cstddef>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "QuilApp.h"

// Capacity of the manager's path buffers, in wide characters.
constexpr std::size_t kPathCapacity = 260;

// A call that asks the live connection something (the manager's calls carry no time-out).
template <typename Body>
int ConnCall(const char* function, QuilContext ctx, Body body)
{
    return RunLiveCall(function, -1, ctx, QUIL_CONN_NOT_CONNECTED, body);
}

// The queries that hand one value of the connection back; a null output is refused.
template <typename T, typename Read>
int ReadConnValue(const char* function, QuilContext ctx, T* out, const char* key, Read read)
{
    return ConnCall(function, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (out == nullptr)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("output=null"));
        *out = read(target);
        return call.Finish(QUIL_CONN_OK, QString::fromLatin1(key) + QLatin1Char('=') +
                                             QString::number(static_cast<int>(*out)));
    });
}
