#include "items/lte/CLtePathLossCaV5.h"

CLtePathLossCaV5::CLtePathLossCaV5() : CLtePathLossCaV3(kMaxRoutes) {}

CLtePathLossCaV5::~CLtePathLossCaV5() = default;

bool CLtePathLossCaV5::QueryRoutes()
{
    return QueryRoutesWith<SLteCaRouteInfoV5>(
        [this](int* count, SLteCaRouteInfoV5* out) { return m_lteCapObj.GetCaBandCombinationsV5(count, out); },
        kLteCaRouteV5Capacity);
}
