// The RX path-loss relays of V7 targets: the page's route type (type 2 when its text holds a
// "2") and route (unsigned 16-bit) name a record of the multi-RAT path-loss item; the builders
// fill the page from it or merge the page's values over it. A route outside the item's tables
// reads as zeros and is never written.
#include "Controller/CLteBenchCore.h"

#include <memory>

#include <QLoggingCategory>

#include "Controller/CLteDataModelResponseBuilderV7.h"
#include "Controller/LteCoreItemAccess.h"
#include "Controller/LteRxPathlossFields.h"
#include "items/multirat/CMultiRatPathLossV7.h"
#include "Controller/LteLogging.h"


namespace {

struct SRxRouteV7 {
    bool type2 = false;
    std::uint16_t route = 0;
};

SRxRouteV7 RxRouteV7Of(const QJsonObject& page)
{
    const lte_rx_pathloss::SSelection s = lte_rx_pathloss::ReadSelection(page);
    SRxRouteV7 r;
    r.type2 = lte_rx_pathloss::RouteTypeV7(s.routeTypeText) == 2;
    r.route = std::uint16_t(s.route);
    qCDebug(lcLteBenchCore).noquote() << "SetPathLossCalibrationData: routeType " << s.routeTypeText << " rxRoute-"
                                      << r.route;
    return r;
}

}  // namespace

std::string CLteBenchCore::GetRxPathlossCalibrationDataV7(const QJsonObject& page)
{
    const SRxRouteV7 r = RxRouteV7Of(page);
    auto* item = lte_core_items::ItemOf<CMultiRatPathLossV7>(this, "CMultiRatPathLossV7");
    if (item == nullptr)
        return std::string();
    const CLteDataModelResponseBuilderV7 builder;
    if (r.type2)
        return builder.GetType2PathLossDataModelV7(page, item->GetType2Record(r.route));
    return builder.GetType1PathLossDataModelV7(page, item->GetType1Record(r.route));
}

void CLteBenchCore::SetRxPathlossCalibrationDataV7(const QJsonObject& page)
{
    const SRxRouteV7 r = RxRouteV7Of(page);
    auto* item = lte_core_items::ItemOf<CMultiRatPathLossV7>(this, "CMultiRatPathLossV7");
    if (item == nullptr)
        return;
    // The records are large (a type-2 record is 72 KB): they live on the heap, not on a pool
    // thread's stack.
    bool stored = false;
    if (r.type2) {
        auto record = std::make_unique<SPathLossType2Record>(item->GetType2Record(r.route));
        *record = m_cmdBuilderV7.GetType2PathLossCmdV7(page, *record);
        stored = item->SetType2Record(r.route, *record);
    } else {
        stored = item->SetType1Record(r.route, m_cmdBuilderV7.GetType1PathLossCmdV7(page, item->GetType1Record(r.route)));
    }
    if (!stored)
        qCWarning(lcLteBenchCore).noquote() << "SetRxPathlossCalibrationData: route" << r.route
                                            << "is not held by the item; nothing stored";
}
