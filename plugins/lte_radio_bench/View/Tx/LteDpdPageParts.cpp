#include "View/Tx/LteDpdPageParts.h"
#include "framework/pages/CSelectorCalDataPage.h"
#include "framework/binding/WidgetBinderTable.h"

#include <QDoubleSpinBox>
#include <QTableWidget>

#include "Controller/CLteBenchCore.h"
#include "Controller/CLteTpcController.h"
#include "Controller/LteCalDataFamilies.h"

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
    return CCalDataPage::TargetAndFileButtons();
}

CBandRouteTablePage::SOptions TpcOptions(bool secondPath)
{
    CBandRouteTablePage::SOptions options;
    options.controller = [] { return std::make_unique<CLteTpcController>(); };
    options.family = lte_families::Tpc();
    if (secondPath)
        options.secondPath = [](CRadioBenchCore* controller, QObject* context, const CPageOperation::Done& done) {
            auto* tpc = static_cast<CLteTpcController*>(controller);
            ConnectOnce(tpc, &CLteTpcController::Signal_TxSecondPathDone, context,
                        [done](SEachItemOperationResult result) { done(result, std::string()); });
            tpc->TxSecondPathStart();
        };
    return options;
}

}  // namespace lte_dpd_page
