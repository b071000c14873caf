#pragma once
// The C2K capability the simulated target reports (structure version, the version-1 record and
// the older one), built from the profile's [Capability.C2K] section; false with *problem as
// the other builders.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

class CSimC2kCapability {
public:
    static bool StructVersion(const CSimProfile& profile, int* version, QString* problem);
    static bool BuildV1(const CSimProfile& profile, QUIL_C2kCapabilityV1* record, QString* problem);
    static bool Build(const CSimProfile& profile, QUIL_C2kCapability* record, QString* problem);
};
