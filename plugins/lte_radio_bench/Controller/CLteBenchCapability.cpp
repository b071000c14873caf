#include "Controller/CLteBenchCapability.h"

#include <vector>

#include "Controller/CLteRouteModelV7.h"

int CLteBenchCapability::GetCaConfigOffset(int band)
{
    // The CA band table of generation V1 is not kept here: the offset is taken as 0.
    (void)band;
    return 0;
}

bool CLteBenchCapability::GetRxRouteTypeV7(std::uint16_t route)
{
    return CLteRouteModelV7::GetRxRouteTypeV7(route) != 0;
}

bool CLteBenchCapability::LoadPathAttributes()
{
    // The route walk records each route's attributes in the capability cache.
    std::vector<SLteCaRouteInfoV5> routes(kLteCaRouteV5Capacity);
    int count = 0;
    return m_capability.GetCaBandCombinationsV5(&count, routes.data());
}

std::uint16_t CLteBenchCapability::GetRxPathTableMask(int band, int route)
{
    (void)band;
    std::uint8_t mask = 0;
    if (!CLteCapability::GetPathAttributeV5(CLteCapability::RxPathMask, static_cast<std::uint16_t>(route), &mask) &&
        (!LoadPathAttributes() ||
         !CLteCapability::GetPathAttributeV5(CLteCapability::RxPathMask, static_cast<std::uint16_t>(route), &mask)))
        return 0;
    return mask;
}

std::uint8_t CLteBenchCapability::GetRxRouteElnaModeV5(std::uint16_t route, bool isDiv)
{
    // The band information keeps one eLNA mode per route; both paths of the route use it.
    std::uint8_t modes = 0;
    if (!CLteCapability::GetPathAttributeV5(CLteCapability::RxElnaMode, route, &modes) &&
        (!LoadPathAttributes() || !CLteCapability::GetPathAttributeV5(CLteCapability::RxElnaMode, route, &modes)))
        return 0;
    (void)isDiv;
    return modes;
}

bool CLteBenchCapability::IsRssiTwoPassBand(int band)
{
    return m_capability.IsRssiTwoPassBand(band);
}
