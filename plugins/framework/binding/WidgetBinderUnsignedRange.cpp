// The unsignedRange kind: index-table cells in any base, edited in a CUnsignedSpinBox.
#include "framework/binding/WidgetBinderCells.h"
#include "framework/model/ValueKinds.h"

#include <QTableWidget>

namespace binding::cells {
namespace {

void SetUnsignedCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (ok)
        SetUnsignedValue(model, index, value);
}

void ZeroUnsignedCell(QAbstractItemModel* model, const QModelIndex& index)
{
    SetUnsignedValue(model, index, 0);
}

QWidget* NewUnsignedEditor(QWidget* parent, const QModelIndex& index)
{
    auto* field = new CUnsignedSpinBox(parent, index.data(kBaseRole).toInt());
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        field->setFont(font.value<QFont>());
    field->SetMaxValue(static_cast<std::uint32_t>(index.data(kMaximumRole).toULongLong()));
    field->SetMinValue(static_cast<std::uint32_t>(index.data(kMinimumRole).toULongLong()));
    // What the field takes, for a script that types its ends in its own digits (a line field has
    // no limits of its own to ask).
    field->setProperty("quilMinimum", index.data(kMinimumRole).toULongLong());
    field->setProperty("quilMaximum", index.data(kMaximumRole).toULongLong());
    field->setProperty("quilBase", field->GetDisplayBase());
    field->setFrame(false);
    return field;
}

void UnsignedCellToEditor(QWidget* editor, const QModelIndex& index)
{
    static_cast<CUnsignedSpinBox*>(editor)->setText(index.data(Qt::DisplayRole).toString());
}

void UnsignedEditorToCell(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)
{
    // The field accepts only texts within the limits in its base.
    auto* field = static_cast<CUnsignedSpinBox*>(editor);
    bool ok = false;
    const uint value = field->text().toUInt(&ok, field->GetDisplayBase());
    if (ok)
        SetUnsignedValue(model, index, value);
}

void FillUnsignedSpinRow(const SIndexRow& row)
{
    constexpr int kUnsignedColumnWidth = 75;
    // Held to what the record's field keeps, as every number's ends are.
    const QJsonObject limits = value_kinds::HeldLimits(row.content().toObject(), 0);
    for (int c = 0; c < row.columnCount; ++c)
        row.table->setColumnWidth(c, kUnsignedColumnWidth);
    const std::uint32_t minimum = limits.value(QStringLiteral("min")).toString().toUInt();
    const std::uint32_t maximum = limits.value(QStringLiteral("max")).toString().toUInt();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << row.defaults;
    int base = 10;
    const QJsonValue displayBase = limits.value(QStringLiteral("displayBase"));
    if (IsValidJsonValue(displayBase)) {
        base = displayBase.toInt();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== It has displayBase <--- " << base;
    }
    for (int c = 0; c < row.columnCount; ++c) {
        auto* item = new QTableWidgetItem;
        SetNumberLimits(item, kUnsignedKind, static_cast<qulonglong>(minimum), static_cast<qulonglong>(maximum));
        item->setData(kBaseRole, CUnsignedSpinBox::SanitizeBase(base));
        // The range in the digits the cell shows and takes: a person typing the tip's end gets it.
        item->setToolTip(CUnsignedSpinBox::FormatValue(minimum, base) + QStringLiteral("~") +
                         CUnsignedSpinBox::FormatValue(maximum, base));
        item->setFont(row.font);
        item->setFlags(EditableFlags(true));
        std::uint32_t value = DefaultForColumn(row.defaults, c).toUInt();
        if (value > maximum || value < minimum)
            value = UnsignedMidpoint(minimum, maximum);
        PlaceCell(row.table, row.row, c, item,
                  [value](QAbstractItemModel* model, const QModelIndex& index) { SetUnsignedValue(model, index, value); });
    }
}

}  // namespace

SWidgetBinder UnsignedRangeRow()
{
    SWidgetBinder row = KindRow("unsignedRange");
    row.className = "CUnsignedSpinBox";
    row.readsCells = true;
    row.resultTableGroups = kGroup3;
    row.fillIndexRow = FillUnsignedSpinRow;
    row.showsInDisplayBase = true;
    row.setCellText = SetUnsignedCellText;
    row.zeroCell = ZeroUnsignedCell;
    row.newCellEditor = NewUnsignedEditor;
    row.cellToEditor = UnsignedCellToEditor;
    row.editorToCell = UnsignedEditorToCell;
    return row;
}

}  // namespace binding::cells
