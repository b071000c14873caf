/*
 * Sets up the path-loss page on the selector base, with the path-loss data family and the four
 * target and file buttons, and adds a Reset for the sub-band losses. Reset edits the table's cells
 * and sends nothing itself, so the target keeps its losses until a Write.
 */
#include "View/Rx/CTdscdmaPathlossDockWidget.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "Controller/TdscdmaCalDataFamilies.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "framework/binding/WidgetBinderTable.h"
#include "ui_TdscdmaPathlossDockWidget.h"

#include <QPushButton>
#include <QTableWidget>

CTdscdmaPathlossDockWidget::CTdscdmaPathlossDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("PathLoss"), QStringLiteral("Rx Pathloss"),
                           std::make_unique<CTdscdmaRadioBenchCore>(), PageForm<Ui::TdscdmaPathlossForm>(),
                           tdscdma_families::Pathloss(), TargetAndFileButtons())
{
    // The temperature table's Reset button (pushButton_2) is left unconnected: it changes nothing.
    if (QPushButton* reset = FindButton(QStringLiteral("pushButton")))
        connect(reset, &QPushButton::clicked, this, &CTdscdmaPathlossDockWidget::ResetLosses);
}

void CTdscdmaPathlossDockWidget::ResetLosses()
{
    auto* table = m_content->findChild<QTableWidget*>(QStringLiteral("calDataIf_data_group1_memberProperty_uarfcn"));
    // Without the table nothing is reset. With five rows, rows 1 to 4 are zeroed, and a cell the
    // binder does not count as decimal keeps its content.
    if (table == nullptr)
        return;
    // Row 0 holds the sub-bands' UARFCNs, which a reset of the losses keeps.
    for (int row = 1; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (binding::IsDecimalTableCell(table, row, column))
                binding::SetTableCellValue(table, row, column, QStringLiteral("0"));
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaPathlossDockWidget)
