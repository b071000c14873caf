#pragma once
// The NR RF capability record the simulated target reports, built from the profile's
// [Capability.NR] section; false with *problem as the other builders.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

class CSimNrCapability {
public:
    static bool Build(const CSimProfile& profile, QUIL_NrCapability* record, QString* problem);
};
