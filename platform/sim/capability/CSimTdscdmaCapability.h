#pragma once
// The TD-SCDMA capability the simulated target reports (option and band flags, the RF record,
// the chip ids), built from the profile's [Capability.TDSCDMA] section; false with *problem as
// the other builders.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

class CSimTdscdmaCapability {
public:
    static bool Flags(const CSimProfile& profile, std::uint32_t* optionFlags, std::uint32_t* bandFlags,
                      QString* problem);
    static bool BuildRf(const CSimProfile& profile, QUIL_TdsRfCapability* record, QString* problem);
    static bool ChipIds(const CSimProfile& profile, std::uint16_t* chipId, std::uint16_t* rfChipId, QString* problem);
};
