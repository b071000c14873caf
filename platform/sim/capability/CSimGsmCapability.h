#pragma once
// The GSM RF capability the simulated target reports, built from the profile's
// [Capability.GSM] section for the active modem. Every builder returns false with *problem
// naming the section and key when a profile value cannot be read; the records are then left
// zeroed.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

class CSimGsmCapability {
public:
    static bool BuildEx3(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmMsCapabilityEx3* record,
                         QString* problem);
    static bool BuildEx2(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmMsCapabilityEx2* record,
                         QString* problem);
    static bool BuildTx(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmTxCapability* record,
                        QString* problem);
    static bool RfId(const CSimProfile& profile, std::uint32_t* rfId, QString* problem);
    static bool ApcPacked(const CSimProfile& profile, bool* packed, QString* problem);
    // Whether the target keeps TX gain RF values (feature GainRf) and how many per band.
    static bool GainRf(const CSimProfile& profile, bool* offered, int* count, QString* problem);
};
