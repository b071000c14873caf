#pragma once
// The frame of the capability queries and of the commands the RAT cores send: besides the
// connection and the time-out, the profile's function list and the active modem's RAT.
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/TSimCallBody.h"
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
using TSimRatBody = TSimCallBody<int(SSimCallScope&, QString*, QString*)>;

int RunRatCallRecorded(CSimCall& call, const char* function, QuilContext ctx, int timeoutMs, const char* rat,
                       TSimRatBody body);

// RunRatCallRecorded for a call recorded with the time-out it checks.
int RunRatCall(const char* function, QuilContext ctx, int timeoutMs, const char* rat, TSimRatBody body);
