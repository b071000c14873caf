#pragma once
// The LTE band information records of versions 2, 3 and 4 and the ET and DPD route records,
// laid out from the bands and receive routes of the profile's [Capability.LTE] section; false
// with *problem as the other builders.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

class CSimLteBandInfo {
public:
    static bool BuildV2(const CSimProfile& profile, QUIL_LteBandInfoV2* record, QString* problem);
    static bool BuildV3(const CSimProfile& profile, QUIL_LteBandInfoV3* record, QString* problem);
    static bool BuildV4(const CSimProfile& profile, QUIL_LteBandInfoV4* record, QString* problem);
    static bool BuildEtRoutes(const CSimProfile& profile, QUIL_LteEtRouteCapability* record, QString* problem);
    static bool BuildDpdRoutes(const CSimProfile& profile, QUIL_LteDpdRouteCapability* record, QString* problem);
};
