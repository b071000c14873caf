#include "sim/items/CSimMultiRatLteBands.h"

#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/SimCapabilityWords.h"
#include "QuilCoreCapability.h"

namespace sim_lte_bands {

bool SBandSets::TakesMode(int mode, int band) const
{
    switch (mode) {
    case 0:
        return true;
    case 1:
        return hrmMode && hrm.contains(band);
    case 2:
        return filterMode && filter.contains(band);
    default:
        return false;
    }
}

bool Read(const CSimProfile& profile, SBandSets* sets, QString* problem)
{
    QUIL_LteCapability record;
    if (!CSimLteCapability::Build(profile, &record, problem))
        return false;
    sets->bands = simcapability::BandsOf(record.bands);
    sets->dpd = simcapability::BandsOf(record.dpdBands);
    sets->cim3 = simcapability::BandsOf(record.cim3Bands);
    sets->hrm = simcapability::BandsOf(record.txBandsEx);
    sets->filter = simcapability::BandsOf(record.txBands);
    sets->hrmMode = (record.offset136 & 1u) != 0;
    sets->filterMode = (record.offset132 & 1u) != 0;
    sets->dpdVersion = simcapability::VersionOf(record.dpdVersion);
    sets->etVersion = simcapability::VersionOf(record.etVersion);
    sets->bandInfoVersion = simcapability::VersionOf(record.bandInfoVersion);
    return true;
}

}  // namespace sim_lte_bands
