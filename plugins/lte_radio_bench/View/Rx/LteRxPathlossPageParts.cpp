#include "View/Rx/LteRxPathlossPageParts.h"
#include "framework/binding/WidgetBinderTable.h"

#include <QDoubleSpinBox>
#include <QTableWidget>

#include "Controller/CLteBenchCore.h"
#include "View/Tx/LteDpdPageParts.h"

namespace lte_rx_pathloss_page {

CRadioBenchCore::SCalDataFamily PathlossFamily()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE RX Path Loss");
    family.core = []() -> IRfCoreCalDataOperation* { return CLteBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{QStringLiteral("RX Path Loss")}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CLteBenchCore::GetInstance()->SetRxPathlossCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CLteBenchCore::GetInstance()->GetRxPathlossCalibrationData(page);
    };
    return family;
}

QList<CCalDataPage::SButton> PathlossButtons()
{
    // The same buttons, texts and export filter as the DPD pages.
    return lte_dpd_page::DpdButtons();
}

CRxRoutePathlossPage::SPathlossPage RoutePathlossPage()
{
    return {QStringLiteral("RX PathLoss"), QStringLiteral("Rx Pathloss"),
            [] { return std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()); }, PathlossFamily(),
            PathlossButtons()};
}

}  // namespace lte_rx_pathloss_page
