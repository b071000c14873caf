#pragma once
// The multi-RAT RF capability record the simulated target reports, built from the profile's
// [Capability.MMRF] section and the active modem's RATs; false with *problem as the other
// builders.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

class CSimMmrfCapability {
public:
    static bool Build(const CSimProfile& profile, const SSimModem& modem, QUIL_MmrfCapability* record,
                      QString* problem);
};
