// Whether the CA band scenario a V1 RX path-loss page chose for a band is a route of path
// category 3, so the page takes its tables of that layout.
#include "Controller/CLteBenchCore.h"

#include <vector>

#include <QLoggingCategory>

#include "capability/LteCapabilityTypes.h"

bool CLteBenchCore::IsNccaRouteV1(const QString& band, const QString& caCategory)
{
    qCDebug(lcLteTempCoeff).noquote() << "CLteCore::IsNccaRouteV1: Band " + band + " ca catrgory: " + caCategory;
    const int bandNumber = band.toInt();
    // The scenario name follows the first colon; a text without one is the name itself.
    const int colon = caCategory.indexOf(QLatin1Char(':'));
    const QString scenario = colon < 0 ? caCategory : caCategory.mid(colon + 1);
    std::vector<SLteCaRouteInfo> routes(static_cast<std::size_t>(kLteCaRouteCapacity));
    int count = 0;
    // Without the target's CA routes no scenario can be found: not such a route.
    if (!m_lteCapObj.GetCaBandCombinations(&count, routes.data()))
        return false;
    for (int i = 0; i < std::min(count, kLteCaRouteCapacity); ++i) {
        const SLteCaRouteInfo& route = routes[std::size_t(i)];
        const QString name = QString::fromLatin1(route.usage, int(qstrnlen(route.usage, sizeof route.usage)));
        if (route.band == bandNumber && name == scenario)
            return route.sectionKind == 3;
    }
    return false;
}
