#include "sim/items/CSimMultiRatLteBands.h"

#include "sim/capability/CSimLteCapability.h"
#include "QuilCoreCapability.h"

namespace sim_lte_bands {

namespace {

int VersionOf(std::uint32_t word)
{
    return (word & 1u) ? static_cast<int>(word >> 2) : -1;
}

QVector<int> BandsOf(const std::uint32_t (&words)[2])
{
    QVector<int> bands;
    for (int b = 0; b < 64; ++b)
        if (words[b / 32] & (1u << (b % 32)))
            bands << b + 1;
    return bands;
}

}  // namespace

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
    sets->bands = BandsOf(record.bands);
    sets->dpd = BandsOf(record.dpdBands);
    sets->cim3 = BandsOf(record.cim3Bands);
    sets->hrm = BandsOf(record.txBandsEx);
    sets->filter = BandsOf(record.txBands);
    sets->hrmMode = (record.offset136 & 1u) != 0;
    sets->filterMode = (record.offset132 & 1u) != 0;
    sets->dpdVersion = VersionOf(record.dpdVersion);
    sets->etVersion = VersionOf(record.etVersion);
    sets->bandInfoVersion = VersionOf(record.bandInfoVersion);
    return true;
}

}  // namespace sim_lte_bands
