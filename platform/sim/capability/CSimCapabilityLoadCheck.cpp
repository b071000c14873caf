// The capability records of every RAT built once from a profile as it is loaded: a value that a
// capability query could not read (DpdVersion = 4x) refuses the profile with its section and key,
// where the query would only fail with a result code.
#include <memory>

#include "sim/base/CSimProfile.h"
#include "sim/capability/CSimC2kCapability.h"
#include "sim/capability/CSimGsmCapability.h"
#include "sim/capability/CSimLteBandInfo.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/CSimMmrfCapability.h"
#include "sim/capability/CSimNrCapability.h"
#include "sim/capability/CSimTdscdmaCapability.h"
#include "sim/capability/CSimWcdmaCapability.h"

namespace {

template <typename Record, typename Build>
bool Built(Build build, QString* problem)
{
    auto record = std::make_unique<Record>();
    return build(record.get(), problem);
}

bool CheckCapabilityValues(const CSimProfile& p, QString* problem)
{
    std::uint32_t word = 0;
    std::uint32_t other = 0;
    std::uint16_t id = 0;
    std::uint16_t rfId = 0;
    int number = 0;
    bool flag = false;
    const bool fixed =
        Built<QUIL_LteCapability>([&](auto* r, QString* e) { return CSimLteCapability::Build(p, r, e); }, problem) &&
        Built<QUIL_LteCaBandInfo>([&](auto* r, QString* e) { return CSimLteCapability::BuildCaBandInfo(p, r, e); }, problem) &&
        Built<QUIL_LteMipiPaCapability>([&](auto* r, QString* e) { return CSimLteCapability::BuildMipiPa(p, r, e); }, problem) &&
        Built<QUIL_LteBandInfoV4>([&](auto* r, QString* e) { return CSimLteBandInfo::BuildV4(p, r, e); }, problem) &&
        Built<QUIL_LteEtRouteCapability>([&](auto* r, QString* e) { return CSimLteBandInfo::BuildEtRoutes(p, r, e); }, problem) &&
        Built<QUIL_LteDpdRouteCapability>([&](auto* r, QString* e) { return CSimLteBandInfo::BuildDpdRoutes(p, r, e); }, problem) &&
        Built<QUIL_NrCapability>([&](auto* r, QString* e) { return CSimNrCapability::Build(p, r, e); }, problem) &&
        Built<QUIL_WcdmaCapability>([&](auto* r, QString* e) { return CSimWcdmaCapability::Build(p, r, e); }, problem) &&
        Built<QUIL_WcdmaCapabilityEx>([&](auto* r, QString* e) { return CSimWcdmaCapability::BuildEx(p, r, e); }, problem) &&
        CSimWcdmaCapability::RfId(p, &word, problem) &&
        CSimTdscdmaCapability::Flags(p, &word, &other, problem) &&
        Built<QUIL_TdsRfCapability>([&](auto* r, QString* e) { return CSimTdscdmaCapability::BuildRf(p, r, e); }, problem) &&
        CSimTdscdmaCapability::ChipIds(p, &id, &rfId, problem) &&
        CSimC2kCapability::StructVersion(p, &number, problem) &&
        Built<QUIL_C2kCapabilityV1>([&](auto* r, QString* e) { return CSimC2kCapability::BuildV1(p, r, e); }, problem) &&
        Built<QUIL_C2kCapability>([&](auto* r, QString* e) { return CSimC2kCapability::Build(p, r, e); }, problem) &&
        CSimGsmCapability::RfId(p, &word, problem) && CSimGsmCapability::ApcPacked(p, &flag, problem) &&
        CSimGsmCapability::GainRf(p, &flag, &number, problem);
    if (!fixed)
        return false;
    // The records that follow a modem's RATs, for each modem (a profile without one: the default).
    QVector<SSimModem> modems;
    for (int m = 0; m < p.ModemCount(); ++m)
        modems << p.Modem(m);
    if (modems.isEmpty())
        modems << SSimModem();
    for (const SSimModem& modem : modems) {
        if (!Built<QUIL_GsmMsCapabilityEx3>([&](auto* r, QString* e) { return CSimGsmCapability::BuildEx3(p, modem, r, e); }, problem) ||
            !Built<QUIL_GsmMsCapabilityEx2>([&](auto* r, QString* e) { return CSimGsmCapability::BuildEx2(p, modem, r, e); }, problem) ||
            !Built<QUIL_GsmTxCapability>([&](auto* r, QString* e) { return CSimGsmCapability::BuildTx(p, modem, r, e); }, problem) ||
            !Built<QUIL_MmrfCapability>([&](auto* r, QString* e) { return CSimMmrfCapability::Build(p, modem, r, e); }, problem))
            return false;
    }
    return true;
}

[[maybe_unused]] const bool kCapabilityLoadCheck = CSimProfile::AddLoadCheck(&CheckCapabilityValues);

}  // namespace
