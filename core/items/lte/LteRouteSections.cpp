#include "items/lte/LteRouteSections.h"

#include "items/lte/LteItemTexts.h"
#include "items/lte/LteItemValues.h"

namespace lte_route_sections {

namespace {

QByteArray LossSection(int band, int routeType, int caIndex, bool diversity)
{
    using namespace lte_texts;
    if (routeType == 2)
        return lte_values::Name(diversity ? kRouteNccaRxdSection : kRouteNccaRxSection, band, caIndex);
    if (caIndex == 0)
        return lte_values::Name(diversity ? kBandRxdSection : kBandRxSection, band);
    return lte_values::Name(diversity ? kRouteCaRxdSection : kRouteCaRxSection, band, caIndex - 1);
}

}  // namespace

QByteArray RxLossSection(int band, int routeType, int caIndex)
{
    return LossSection(band, routeType, caIndex, false);
}

QByteArray RxdLossSection(int band, int routeType, int caIndex)
{
    return LossSection(band, routeType, caIndex, true);
}

QByteArray TpcRouteSection(int band, int kind, int caIndexPlus1)
{
    using namespace lte_texts;
    if (kind < 0 || kind > 3)
        return QByteArray();
    if (caIndexPlus1 == 0)
        return lte_values::Name(kTpcRouteSections[kind], band);
    return lte_values::Name(kTpcRouteCaSections[kind], band, caIndexPlus1 - 1);
}

}  // namespace lte_route_sections
