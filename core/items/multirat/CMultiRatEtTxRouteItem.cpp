#include "items/multirat/CMultiRatEtTxRouteItem.h"

#include <algorithm>

#include "items/lte/LteItemValues.h"
#include "items/multirat/MultiRatDpdEtTexts.h"

namespace {

constexpr int kEtTxRouteVariants = 4;
const char* const kEtTxRouteVariantSuffixes[kEtTxRouteVariants] = {" ET", " FILTER ET", " CCA ET", " CCA FILTER ET"};

}  // namespace

CMultiRatEtTxRouteItem::CMultiRatEtTxRouteItem(unsigned ratIndex, int routeSlots, int batch)
    : CMultiRatEtRouteItem(ratIndex, routeSlots, kEtTxRouteVariants, batch,
                           multirat_dpd_et_texts::kDpdRatNotSupportedFormat)
{
}

bool CMultiRatEtTxRouteItem::QueryPairs(EPhase phase, std::vector<SPair>* pairs)
{
    using namespace multirat_dpd_et_texts;
    pairs->clear();
    const bool verify = phase == kProbe || phase == kCheck;
    bool bands[CLteCapability::kBandSlots] = {};
    if (!m_lteCapObj.GetSupportBands(bands)) {
        m_message = QLatin1String(verify ? kLteBandsVerifyFailed : kLteBandsFailed);
        return false;
    }
    std::vector<SLteTxCaRouteInfo> routes(kLteTxCaV2Capacity);
    int count = 0;
    if (!m_lteCapObj.GetTxCaCombinations(&count, routes.data(), 0)) {
        m_message = QLatin1String(verify ? kTxRoutesVerifyFailed : kTxRoutesFailed);
        return false;
    }
    count = std::min(std::max(count, 0), static_cast<int>(routes.size()));
    for (int i = 0; i < count; ++i) {
        const SLteTxCaRouteInfo& route = routes[static_cast<std::size_t>(i)];
        if (!IsBandFlagged(bands, route.band))
            continue;
        for (int v = 0; v < kEtTxRouteVariants; ++v)
            pairs->push_back(SPair{route.band, route.routeIndex, v, v, route.caIndexPlus1, (route.kindMask >> v & 1) != 0});
    }
    return true;
}

// The supported-band flags are by band-table position wherever the band information has a band
// table (versions 2 to 5), as GetBandByIndex reads them, and by band number (index = band - 1)
// on version 0; a route's band is looked up the way its flags were filled, so that no supported
// band's routes are skipped.
bool CMultiRatEtTxRouteItem::IsBandFlagged(const bool bands[CLteCapability::kBandSlots], int band) const
{
    const int version = m_lteCapObj.GetCapabilityVersion();
    const int index = version >= 2 && version <= 5 ? m_lteCapObj.GetBandIndex(static_cast<std::uint16_t>(band)) : band - 1;
    return index >= 0 && index < CLteCapability::kBandSlots && bands[index];
}

QByteArray CMultiRatEtTxRouteItem::SectionName(const SPair& pair) const
{
    if (pair.caIndexPlus1 == 0)
        return lte_values::Name("LTE BAND%d%s", pair.band, kEtTxRouteVariantSuffixes[pair.variant]);
    return lte_values::Name("LTE BAND%d Route CA%d%s", pair.band, pair.caIndexPlus1 - 1,
                            kEtTxRouteVariantSuffixes[pair.variant]);
}
