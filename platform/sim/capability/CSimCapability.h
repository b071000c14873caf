#pragma once
// The RATs of a modem as the capability records name them. The records themselves are built per
// RAT (CSimGsmCapability, CSimWcdmaCapability, CSimMmrfCapability, CSimLteCapability,
// CSimLteBandInfo, CSimNrCapability, CSimTdscdmaCapability, CSimC2kCapability) from the
// profile's [Capability.<RAT>] sections (platform/sim/README.md).
#include <cstdint>

#include "sim/base/CSimProfile.h"

class CSimCapability {
public:
    // RAT names as the profile's Rats key spells them.
    static bool HasRat(const SSimModem& modem, const char* rat);
    // The RAT mask of a modem (bit 0 GSM, 1 TD-SCDMA, 2 C2K, 3 WCDMA, 4 and 5 LTE, 6 NR).
    static std::uint32_t RatMask(const SSimModem& modem);
};
