#include "items/lte/CLtePathLossCaV5.h"

#include <algorithm>

CLtePathLossCaV5::CLtePathLossCaV5() : CLtePathLossCaV3(kMaxRoutes) {}

CLtePathLossCaV5::~CLtePathLossCaV5() = default;

bool CLtePathLossCaV5::QueryRoutes()
{
    std::vector<SLteCaRouteInfoV5> entries(kLteCaRouteV5Capacity);
    int count = 0;
    if (!m_lteCapObj.GetCaBandCombinationsV5(&count, entries.data()))
        return false;
    m_routes.clear();
    for (int i = 0; i < std::min(std::max(count, 0), kLteCaRouteV5Capacity); ++i) {
        const SLteCaRouteInfoV5& e = entries[static_cast<std::size_t>(i)];
        m_routes.push_back(SRoute{e.band, e.routeIndex, e.caIndex, e.routeType});
    }
    return true;
}
