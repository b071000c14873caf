/*
 * Fills in what a transmit profile page adds to the shared selector page: its transfer warnings
 * and its Reset buttons. The constructor gives the base a core of the page's own, connects the
 * buttons to Reset by object name and applies the button states last. Reset then writes straight
 * into the table widgets.
 */
#include "View/Tx/CC2kTxProfilePage.h"

#include <QTableWidget>

#include "Controller/CC2kRadioBenchCore.h"
#include "View/C2kPageBoxes.h"
#include "framework/binding/WidgetBinderTable.h"

QString C2kProfileTable(int group, const char* member)
{
    return QStringLiteral("calDataIf_data_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member));
}

CC2kTxProfilePage::CC2kTxProfilePage(QWidget* parent, const QString& title, const QString& subject,
                                     CRadioBenchCore::SCalDataFamily family, QWidget* content,
                                     const QList<SReset>& resets)
    : CSelectorCalDataPage(parent, title, title, std::make_unique<CC2kRadioBenchCore>(), content, std::move(family),
                           C2kExchangeButtons()),
      m_resets(resets)
{
    C2kSetTransferWarnings(this, title, subject);
    for (const SReset& reset : m_resets) {
        const QString button = reset.button;
        // The name is captured by value, since the loop's string is gone when a click arrives.
        ConnectButton(button, [this, button] { Reset(button); });
    }
    ApplyOperationButtons();
}

void CC2kTxProfilePage::Reset(const QString& button)
{
    for (const SReset& reset : m_resets) {
        if (reset.button != button)
            continue;
        for (const SRows& rows : reset.rows) {
            auto* table = m_content->findChild<QTableWidget*>(rows.table);
            if (table == nullptr)
                continue;
            // With firstRow 2, rows 0 and 1 stay; a firstRow at or past the row count changes
            // nothing.
            for (int row = rows.firstRow; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    binding::SetTableCellValue(table, row, column, QStringLiteral("0"));
        }
    }
}
