#include "View/Rx/LteRxPathlossPageParts.h"
#include "framework/WidgetBinderTable.h"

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

void ZeroTableCells(QWidget* content, const QString& table)
{
    auto* widget = content != nullptr ? content->findChild<QTableWidget*>(table) : nullptr;
    if (widget == nullptr)
        return;
    for (int row = 0; row < widget->rowCount(); ++row)
        for (int column = 0; column < widget->columnCount(); ++column)
            if (binding::IsDecimalTableCell(widget, row, column))
                binding::SetTableCellValue(widget, row, column, QStringLiteral("0"));
}

}  // namespace lte_rx_pathloss_page
