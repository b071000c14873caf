/*
 * Supplies the transfer buttons and row shifts that several pages share. ConnectShiftButtons binds
 * each button to one row and direction, and a click then runs ShiftTableRow, which rewrites that
 * row cell by cell.
 */
#include "View/Apc/GsmApcPageParts.h"

#include <QAbstractButton>
#include <QTableWidget>

#include "framework/binding/WidgetBinderTable.h"

namespace gsm_pages {

QList<CCalDataPage::SButton> ApcTransferButtons()
{
    using E = CCalDataPage::EOperation;
    QList<CCalDataPage::SButton> buttons = {
        {E::Read, CRadioBenchPage::Operation(QStringLiteral("m_btnUpload"), QStringLiteral("Read"),
                                             QStringLiteral("Read data from target"))},
        {E::Write, CRadioBenchPage::Operation(QStringLiteral("m_btnDownload"), QStringLiteral("Write"),
                                              QStringLiteral("Write data to target"))},
        {E::Import, CRadioBenchPage::Operation(QStringLiteral("m_btnLoad"), QStringLiteral("Import"),
                                               QStringLiteral("Import data from file"))},
        {E::Export, CRadioBenchPage::Operation(QStringLiteral("m_btnSave"), QStringLiteral("Export"),
                                               QStringLiteral("Export data to file"))}};
    // Index 3 is the Export entry of the list above; a reordered list would give the file filter
    // to another transfer.
    buttons[3].texts.fileFilter = QStringLiteral("Ini file (*.ini)|*.ini");
    for (CCalDataPage::SButton& button : buttons)
        button.texts.failureTitle = button.texts.failedText;
    return buttons;
}

// Each cell takes its neighbour's text, starting at the end the row moves towards, so no cell is
// overwritten before it has been read. A row 1 2 3 4 becomes 2 3 4 4 to the left and 1 1 2 3 to
// the right; the opposite loop order would spread one value over the whole row.
void ShiftTableRow(QTableWidget* table, int row, bool left)
{
    if (table == nullptr || row >= table->rowCount())
        return;
    const int last = table->columnCount() - 1;
    if (left) {
        for (int k = 0; k < last; ++k)
            binding::SetTableCellValue(table, row, k, binding::TableCellText(table, row, k + 1));
    } else {
        for (int k = last; k > 0; --k)
            binding::SetTableCellValue(table, row, k, binding::TableCellText(table, row, k - 1));
    }
}

void ConnectShiftButtons(QWidget* content, QTableWidget* table, std::initializer_list<SShiftButton> buttons)
{
    for (const SShiftButton& shift : buttons) {
        auto* button = content->findChild<QAbstractButton*>(QLatin1String(shift.name));
        if (button == nullptr)
            continue;
        // Copied by value for the lambda, because the initializer list is gone by the time of a
        // click.
        const int row = shift.row;
        const bool left = shift.left;
        // The table is the connection's context object, so the connection ends with the table and
        // the lambda can't reach a deleted one.
        QObject::connect(button, &QAbstractButton::clicked, table, [table, row, left] { ShiftTableRow(table, row, left); });
    }
}

}  // namespace gsm_pages
