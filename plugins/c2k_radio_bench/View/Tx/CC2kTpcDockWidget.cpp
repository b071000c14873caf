#include "View/Tx/CC2kTpcDockWidget.h"

#include <QTableWidget>

#include "Controller/C2kCalDataFamilies.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "View/C2kPageBoxes.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "framework/WidgetBinderTable.h"
#include "ui_C2kTpcDockWidgetV0.h"
#include "ui_C2kTpcDockWidgetV3.h"

namespace {

const QString kC2kTpcTitle = QStringLiteral("TPC Profile");

QString C2kTpcTable(int group, const char* member)
{
    return QStringLiteral("calDataIf_data_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member));
}

}  // namespace

CC2kTpcPage::CC2kTpcPage(QWidget* parent, QWidget* content, const QList<SRows>& paGainRows, const QList<SRows>& pdRows)
    : CSelectorCalDataPage(parent, kC2kTpcTitle, kC2kTpcTitle, std::make_unique<CC2kRadioBenchCore>(), content,
                           c2k_families::Tpc(), C2kExchangeButtons()),
      m_paGainRows(paGainRows),
      m_pdRows(pdRows)
{
    C2kSetTransferWarnings(this, kC2kTpcTitle, QStringLiteral("Tpc"));
    ConnectButton(QStringLiteral("m_btnResetPaGain"), [this] { ResetPaGain(); });
    ConnectButton(QStringLiteral("m_btnResetPd"), [this] { ResetPd(); });
    ApplyOperationButtons();
}

void CC2kTpcPage::ResetPaGain()
{
    ZeroRows(m_paGainRows);
}

void CC2kTpcPage::ResetPd()
{
    ZeroRows(m_pdRows);
}

void CC2kTpcPage::ZeroRows(const QList<SRows>& rows)
{
    for (const SRows& rowsOf : rows) {
        auto* table = m_content->findChild<QTableWidget*>(rowsOf.table);
        if (table == nullptr)
            continue;
        for (int row = rowsOf.firstRow; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                binding::SetTableCellValue(table, row, column, QStringLiteral("0"));
    }
}

CC2kTpcDockWidgetV3::CC2kTpcDockWidgetV3(QWidget* parent)
    : CC2kTpcPage(parent, PageForm<Ui::C2kTpcFormV3>(), {{C2kTpcTable(8, "paGainLevel0"), 1}},
                  {{C2kTpcTable(9, "paHighPd"), 0}})
{
    resize(1173, 824);
}

CC2kTpcDockWidgetV0::CC2kTpcDockWidgetV0(QWidget* parent)
    : CC2kTpcPage(parent, PageForm<Ui::C2kTpcFormV0>(),
                  {{C2kTpcTable(8, "paGainLevel0"), 1}, {C2kTpcTable(11, "couplerLossComp"), 1}},
                  {{C2kTpcTable(9, "paHighPd"), 1}})
{
    resize(1173, 824);
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kTpcDockWidgetV3)
QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kTpcDockWidgetV0)
