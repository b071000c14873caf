/*
 * Builds both path-loss pages on one base that sets up the data family, the transfers and the main
 * path's Reset. Each derived page passes in its form and finishes the setup in its own
 * constructor, the V5 page adding a Reset for the diversity table.
 */
#include "View/Rx/CGsmPathlossDockWidget.h"

#include <QTableWidget>

#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmCalDataFamilies.h"
#include "View/Apc/GsmApcPageParts.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "framework/binding/WidgetBinderTable.h"
#include "ui_GsmPathlossDockWidget.h"
#include "ui_GsmPathlossDockWidgetV5.h"

namespace {

const QString kMainTable = QStringLiteral("calDataIf_data_group1_memberProperty_arfcn");
const QString kDiversityTable = QStringLiteral("calDataIf_data_group2_memberProperty_arfcn");

}  // namespace

CGsmPathlossPage::CGsmPathlossPage(QWidget* parent, QWidget* content)
    : CSelectorCalDataPage(parent, QStringLiteral("PathLoss"), QStringLiteral("Rx Pathloss"),
                           std::make_unique<CGsmRadioBenchCore>(), content, gsm_families::RxPathloss(),
                           gsm_pages::ApcTransferButtons())
{
    // Both forms use this button name for the main path, so the connection is made once for the
    // two pages.
    ConnectButton(QStringLiteral("pushButton"), [this] { ResetTable(kMainTable); });
}

void CGsmPathlossPage::ResetTable(const QString& tableName)
{
    auto* table = m_content->findChild<QTableWidget*>(tableName);
    if (table == nullptr)
        return;
    // Starts at row 1 because row 0 holds the ARFCNs; a table with just that row stays as it is.
    for (int row = 1; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            binding::SetTableCellValue(table, row, column, QStringLiteral("0"));
}

CGsmPathlossDockWidget::CGsmPathlossDockWidget(QWidget* parent)
    : CGsmPathlossPage(parent, PageForm<Ui::GsmPathlossForm>())
{
    ApplyOperationButtons();
    resize(990, 703);
}

CGsmPathlossDockWidgetV5::CGsmPathlossDockWidgetV5(QWidget* parent)
    : CGsmPathlossPage(parent, PageForm<Ui::GsmPathlossFormV5>())
{
    // Connected before ApplyOperationButtons, so that call finds both Reset buttons already set
    // up.
    ConnectButton(QStringLiteral("pushButton_rxd"), [this] { ResetTable(kDiversityTable); });
    ApplyOperationButtons();
    resize(990, 868);
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmPathlossDockWidget)
QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmPathlossDockWidgetV5)
