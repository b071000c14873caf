#pragma once
// The V7 route model the simulated handset reports (QuilCoreLteV7.h), from the same
// [Capability.LTE] description as its receive-gain information: the band value record lists the
// receive-gain bands (MIMO order 2 each), the paired TX route record pairs every type-1 RX route
// with the APT routes of its band, and the route details answer exactly the routes of the V7
// route table. The paired record's long form is served only when bit 0 of capability offset 272
// is set, the short one only when it is clear.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreLteV7.h"

class CSimLteRouteModelV7 {
public:
    static int BandValues(const CSimProfile& profile, SLteBandValueV7* record, QString* detail, QString* problem);
    // ratSelector 1: the NR route detail table (short form) from [Capability.NR].
    static int PairedTxRoutes(const CSimProfile& profile, bool longForm, std::uint8_t* record, QString* detail,
                              QString* problem, int ratSelector = 0);
    // ratSelector 1: the NR routes and details of [Capability.NR].
    static int RouteDetails(const CSimProfile& profile, const SLteRouteInfoV7Request& request, std::uint8_t* record,
                            QString* detail, QString* problem, int ratSelector = 0);
};
