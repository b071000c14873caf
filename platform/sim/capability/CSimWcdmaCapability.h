#pragma once
// The WCDMA RF capability the simulated target reports, built from the profile's
// [Capability.WCDMA] section (base and extension records, RF chip id); false with *problem as
// the other RATs' builders.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

class CSimWcdmaCapability {
public:
    static bool Build(const CSimProfile& profile, QUIL_WcdmaCapability* record, QString* problem);
    static bool BuildEx(const CSimProfile& profile, QUIL_WcdmaCapabilityEx* record, QString* problem);
    static bool RfId(const CSimProfile& profile, std::uint32_t* rfId, QString* problem);
};
