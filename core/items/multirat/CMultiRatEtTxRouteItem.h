#pragma once
// The route table of the ET items of interface versions 2 and 3: the target's TX CA routes
// whose band is supported, each with the four variants plain, FILTER, CCA and CCA FILTER (taken
// where the route's variant mask has the variant), one section per route and variant.
#include "items/multirat/CMultiRatEtRouteItem.h"

class CMultiRatEtTxRouteItem : public CMultiRatEtRouteItem {
protected:
    CMultiRatEtTxRouteItem(unsigned ratIndex, int routeSlots, int batch);

    bool QueryPairs(EPhase phase, std::vector<SPair>* pairs) override;
    QByteArray SectionName(const SPair& pair) const override;

private:
    bool IsBandFlagged(const bool bands[CLteCapability::kBandSlots], int band) const;
};
