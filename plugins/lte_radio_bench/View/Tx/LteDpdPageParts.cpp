#include "View/Tx/LteDpdPageParts.h"
#include "framework/CSelectorCalDataPage.h"
#include "framework/WidgetBinderTable.h"

#include <QDoubleSpinBox>
#include <QTableWidget>

#include "Controller/CLteBenchCore.h"

namespace lte_dpd_page {

CRadioBenchCore::SCalDataFamily DpdFamily()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE DPD");
    family.core = []() -> IRfCoreCalDataOperation* { return CLteBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{QStringLiteral("DPD")}; };
    family.uploadItems = [](IRfCoreCalDataOperation*) {
        return QStringList{QStringLiteral("DPD"), QStringLiteral("TPC")};
    };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CLteBenchCore::GetInstance()->SetDpdCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CLteBenchCore::GetInstance()->GetDpdCalibrationData(page);
    };
    return family;
}

QList<CCalDataPage::SButton> DpdButtons()
{
    return CSelectorCalDataPage::TransferButtons();
}

}  // namespace lte_dpd_page
