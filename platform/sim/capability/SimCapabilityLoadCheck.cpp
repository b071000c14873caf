// The capability records built once when a profile is loaded: a value their readers cannot
// take (a number that is none, a RAT or feature no record knows) refuses the profile there,
// with its section and key, as an unknown key is, instead of failing the first query that reads
// it. The rule of each key is its reader's; nothing here repeats it.
#include <memory>

#include "sim/capability/CSimC2kCapability.h"
#include "sim/capability/CSimGsmCapability.h"
#include "sim/capability/CSimLteBandInfo.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/CSimMmrfCapability.h"
#include "sim/capability/CSimNrCapability.h"
#include "sim/capability/CSimTdscdmaCapability.h"
#include "sim/capability/CSimWcdmaCapability.h"

namespace {

// Builds a record into a buffer of its own (some are large) and reports the reader's problem.
template <typename Record, typename Build>
bool Builds(Build build)
{
    auto record = std::make_unique<Record>();
    return build(record.get());
}

bool CheckCapabilityValues(const CSimProfile& profile, QString* problem)
{
    const CSimProfile& p = profile;
    QString* const why = problem;
    std::uint32_t word = 0;
    std::uint32_t other = 0;
    std::uint16_t half = 0;
    std::uint16_t otherHalf = 0;
    int number = 0;
    bool flag = false;
    for (int m = 0; m < p.ModemCount(); ++m) {
        const SSimModem& modem = p.Modem(m);
        if (!Builds<QUIL_GsmMsCapabilityEx3>([&](auto* r) { return CSimGsmCapability::BuildEx3(p, modem, r, why); }) ||
            !Builds<QUIL_GsmMsCapabilityEx2>([&](auto* r) { return CSimGsmCapability::BuildEx2(p, modem, r, why); }) ||
            !Builds<QUIL_GsmTxCapability>([&](auto* r) { return CSimGsmCapability::BuildTx(p, modem, r, why); }) ||
            !Builds<QUIL_MmrfCapability>([&](auto* r) { return CSimMmrfCapability::Build(p, modem, r, why); }))
            return false;
    }
    return CSimGsmCapability::RfId(p, &word, why) && CSimGsmCapability::ApcPacked(p, &flag, why) &&
           CSimGsmCapability::GainRf(p, &flag, &number, why) &&
           Builds<QUIL_WcdmaCapability>([&](auto* r) { return CSimWcdmaCapability::Build(p, r, why); }) &&
           Builds<QUIL_WcdmaCapabilityEx>([&](auto* r) { return CSimWcdmaCapability::BuildEx(p, r, why); }) &&
           CSimWcdmaCapability::RfId(p, &word, why) &&
           Builds<QUIL_LteCapability>([&](auto* r) { return CSimLteCapability::Build(p, r, why); }) &&
           Builds<QUIL_LteCaBandInfo>([&](auto* r) { return CSimLteCapability::BuildCaBandInfo(p, r, why); }) &&
           Builds<QUIL_LteMipiPaCapability>([&](auto* r) { return CSimLteCapability::BuildMipiPa(p, r, why); }) &&
           Builds<QUIL_RxGainInfoV7>([&](auto* r) { return CSimLteCapability::BuildRxGainInfoV7(p, 0, r, why); }) &&
           Builds<QUIL_RxGainInfoV7>([&](auto* r) { return CSimLteCapability::BuildRxGainInfoV7(p, 1, r, why); }) &&
           Builds<QUIL_LteBandInfoV2>([&](auto* r) { return CSimLteBandInfo::BuildV2(p, r, why); }) &&
           Builds<QUIL_LteBandInfoV3>([&](auto* r) { return CSimLteBandInfo::BuildV3(p, r, why); }) &&
           Builds<QUIL_LteBandInfoV4>([&](auto* r) { return CSimLteBandInfo::BuildV4(p, r, why); }) &&
           Builds<QUIL_LteEtRouteCapability>([&](auto* r) { return CSimLteBandInfo::BuildEtRoutes(p, r, why); }) &&
           Builds<QUIL_LteDpdRouteCapability>([&](auto* r) { return CSimLteBandInfo::BuildDpdRoutes(p, r, why); }) &&
           Builds<QUIL_NrCapability>([&](auto* r) { return CSimNrCapability::Build(p, r, why); }) &&
           CSimTdscdmaCapability::Flags(p, &word, &other, why) &&
           Builds<QUIL_TdsRfCapability>([&](auto* r) { return CSimTdscdmaCapability::BuildRf(p, r, why); }) &&
           CSimTdscdmaCapability::ChipIds(p, &half, &otherHalf, why) &&
           CSimC2kCapability::StructVersion(p, &number, why) &&
           Builds<QUIL_C2kCapabilityV1>([&](auto* r) { return CSimC2kCapability::BuildV1(p, r, why); }) &&
           Builds<QUIL_C2kCapability>([&](auto* r) { return CSimC2kCapability::Build(p, r, why); });
}

[[maybe_unused]] const bool kRegistered = CSimProfile::AddLoadCheck(&CheckCapabilityValues);

}  // namespace
