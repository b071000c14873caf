// The label kind: a QLabel in forms, cells of both table kinds that are not edited.
#include "framework/binding/WidgetBinderCells.h"

#include <QLabel>
#include <QTableWidget>

namespace binding::cells {
namespace {

// The relevance path shows the mapped content and the binding path the default text, both
// unchecked. Mapped content that is no JSON string, such as the number 5, shows as an empty label.
void InitLabel(QWidget* widget, const SBinderInit& init)
{
    auto* label = static_cast<QLabel*>(widget);
    if (init.isRelevance) {
        const QJsonValue mapped = init.content();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Label <---";
        label->setText(mapped.toString());
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final Value <---" << mapped;
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init label  <---";
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << init.defaultText;
    label->setText(init.defaultText);
}

QString ReadLabel(const QWidget* widget)
{
    return static_cast<const QLabel*>(widget)->text();
}

void WriteLabel(QWidget* widget, const SBinderWrite& value)
{
    static_cast<QLabel*>(widget)->setText(value.text);
}

// Takes any text as it stands: a label cell has no limits or choices to hold it to, unlike list
// and pointRange cells.
void SetLabelCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    model->setData(index, text, Qt::DisplayRole);
}

// The text is complete before the item enters the table, so PlaceCell gets no setter. A cell
// without a valid default shows "0".
void PlaceInstanceLabel(QTableWidget* table, int row, int column, const SInstanceCell& cell)
{
    auto* item = new QTableWidgetItem(IsValidJsonValue(cell.defaultValue) ? cell.defaultValue.toString()
                                                                          : QStringLiteral("0"));
    item->setData(kKindRole, QString::fromLatin1(kLabelKind));
    // Enabled alone, without the selectable and editable flags: the cell paints normally but can
    // be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFont(cell.font);
    PlaceCell(table, row, column, item);
}

void FillLabelRow(const SIndexRow& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << row.defaults;
    for (int c = 0; c < row.columnCount; ++c) {
        // Columns past the end of the defaults show "0": with two defaults and four columns,
        // columns 2 and 3 do.
        auto* item = new QTableWidgetItem(c < row.defaults.size() ? row.defaults.at(c).toString() : QStringLiteral("0"));
        item->setData(kKindRole, QString::fromLatin1(kLabelKind));
        item->setFont(row.font);
        // Without any flag the cell is painted as disabled; in neither case does it become
        // editable.
        item->setFlags(row.isEnabled ? Qt::ItemIsEnabled : Qt::NoItemFlags);
        PlaceCell(row.table, row.row, c, item);
    }
}

}  // namespace

// Sets no editor functions, as its cells are never edited, and no zeroCell or relevanceIndexRow as
// the pointRange row does.
SWidgetBinder LabelRow()
{
    SWidgetBinder row = KindRow("label");
    row.className = "QLabel";
    row.init = InitLabel;
    row.read = ReadLabel;
    row.write = WriteLabel;
    row.readsCells = true;
    // A bit mask with one bit per group: 1 << 2 and 1 << 3 together give 12.
    row.resultTableGroups = kGroup2 | kGroup3;
    row.placeInstanceCell = PlaceInstanceLabel;
    row.fillIndexRow = FillLabelRow;
    row.setCellText = SetLabelCellText;
    return row;
}

}  // namespace binding::cells
