// The pointRange kind: a QDoubleSpinBox in forms, decimal cells of both table kinds edited in a
// QDoubleSpinBox.
#include "framework/binding/WidgetBinderCells.h"

#include <QDoubleSpinBox>
#include <QTableWidget>

#include "framework/binding/RecordValueBox.h"
#include "framework/model/ValueKinds.h"

namespace binding::cells {
namespace {

// Runs once to bind the box and again, with isRelevance set, when another value changes its
// limits. In both paths the order is decimals, limits, value, because each step rounds or clamps
// by the ones before it.
void InitDoubleSpinBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QDoubleSpinBox*>(widget);
    if (init.isRelevance) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Double Spin Box <---";
        // The new ends are first held to the decimals the box has now; BoxEnds may then ask for
        // more.
        const QJsonObject limits = value_kinds::HeldLimits(init.content().toObject(), box->decimals());
        // The decimals were raised on binding to carry every end the trait gives.
        const auto [minimum, maximum, shownDecimals] = value_kinds::BoxEnds(
            limits.value(QStringLiteral("min")).toDouble(), limits.value(QStringLiteral("max")).toDouble(), box->decimals());
        // Only ever raises the decimals, and does so before the limits are set: at 3 decimals a
        // maximum of 0.1234 would be stored as 0.123.
        if (shownDecimals > box->decimals())
            box->setDecimals(shownDecimals);
        // Setting the limits can already move the old value and emit valueChanged: a box at 5 in 0
        // to 10 that gets 20 to 30 goes to 20 here, before the chosen value is set. Whichever way
        // the range moves, maximum then minimum ends at the new pair, as Qt drags the other end
        // along when they cross.
        box->setMaximum(maximum);
        box->setMinimum(minimum);
        box->setToolTip(DoubleRangeTip(minimum, maximum));
        // The current text takes part in the choice only when it is to be kept; a null pointer
        // leaves the choice to the limits. Find's result is dereferenced unchecked, so the kind
        // must stay known to value_kinds under this name.
        box->setValue(value_kinds::ChosenNumber(*value_kinds::Find(QStringLiteral("pointRange")), limits, box->decimals(),
                                                init.isKeepCurrentValue ? &init.defaultText : nullptr)
                          .toDouble());
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final Value <---" << QString::number(box->value(), 'g', 6);
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init Double Spin Box  <---";
    UseCLocale(box);
    // Decimals before the limits, as many as carry the record's ends: a spin box rounds its
    // limits to the decimals it has.
    const QJsonValue decimals = init.trait.value(QStringLiteral("decimals"));
    if (IsValidJsonValue(decimals)) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] == Has the decimals setting <--- " << decimals.toInt();
        box->setDecimals(decimals.toInt());
    }
    // Starts from the decimals just set, or from those the box came with when the trait names
    // none. The limits below are held to the result.
    box->setDecimals(value_kinds::TraitDecimals(init.trait, box->decimals()));
    const QJsonObject limits = value_kinds::HeldLimits(init.content().toObject(), box->decimals());
    const auto [minimum, maximum, shownDecimals] = value_kinds::BoxEnds(
        limits.value(QStringLiteral("min")).toDouble(), limits.value(QStringLiteral("max")).toDouble(), box->decimals());
    box->setDecimals(shownDecimals);
    box->setMaximum(maximum);
    box->setMinimum(minimum);
    box->setToolTip(DoubleRangeTip(minimum, maximum));
    const double value =
        value_kinds::HeldNumber(*value_kinds::Find(QStringLiteral("pointRange")), init.defaultText, limits, box->decimals()).toDouble();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << value;
    box->setValue(value);
}

// Returns the shown text, so the value comes with all of the box's decimals: 1.5 in a box of five
// reads as "1.50000".
QString ReadDoubleSpinBox(const QWidget* widget)
{
    return static_cast<const QDoubleSpinBox*>(widget)->text();
}

// The fill guard has to outlive setValue(): its destructor restores the mark, and the slot
// connected by TakeRecordValues skips a change only while that mark is set.
void WriteDoubleSpinBox(QWidget* widget, const SBinderWrite& value)
{
    // What the handset holds is shown as it is, whatever values the box's record keeps.
    const CRecordValueFill fill(widget);
    // Text that is no number becomes 0, which the box then clamps to its limits: with a minimum of
    // 1 it shows 1.
    static_cast<QDoubleSpinBox*>(widget)->setValue(value.text.toDouble());
}

void SetPointRangeCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    SetDecimalValue(model, index, text.toDouble());
}

// Zero still passes through the cell's limits, so a cell of 1 to 5 ends at 1.
void ZeroPointRangeCell(QAbstractItemModel* model, const QModelIndex& index)
{
    SetDecimalValue(model, index, 0);
}

QWidget* NewPointRangeEditor(QWidget* parent, const QModelIndex& index)
{
    auto* box = NewCellEditor<QDoubleSpinBox>(parent, index);
    SetUpSpinEditor(box, index);
    // Decimals before the limits: the box rounds its limits to the decimals it has.
    box->setDecimals(index.data(kDecimalsRole).toInt());
    box->setMaximum(index.data(kMaximumRole).toDouble());
    box->setMinimum(index.data(kMinimumRole).toDouble());
    return box;
}

// Loads the number stored under kValueRole, not the displayed text, so nothing has to be parsed
// back.
void PointRangeCellToEditor(QWidget* editor, const QModelIndex& index)
{
    static_cast<QDoubleSpinBox*>(editor)->setValue(index.data(kValueRole).toDouble());
}

void PointRangeEditorToCell(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)
{
    auto* box = static_cast<QDoubleSpinBox*>(editor);
    // Text still being typed may not have reached value() yet; this makes the box interpret it
    // first.
    box->interpretText();
    double value = box->value();
    const QString rangeList = index.data(kRangeListRole).toString();
    const QString held = HeldCellText(index);
    // The list is applied to cells no result filled, and to filled ones whose held value it
    // allows. If a Read gave 5 and the list allows only 1 to 2, checking 5 yields a replacement,
    // so an entry of 4.9 skips the list and meets only the cell's limits.
    if (!rangeList.isEmpty() && (held.isEmpty() || !DoubleRangeListReplacement(rangeList, held.toDouble()))) {
        if (const std::optional<double> replacement = DoubleRangeListReplacement(rangeList, value))
            value = *replacement;
    }
    // Comes last so that a replacement from the list is held to the cell's limits and decimals
    // too.
    SetDecimalValue(model, index, value);
}

// Without a decimals setting both the limits and the cell use 5.
void PlaceInstancePointRange(QTableWidget* table, int row, int column, const SInstanceCell& cell)
{
    const QJsonValue decimals = cell.limits.value(QStringLiteral("decimals"));
    const QJsonObject limits = value_kinds::HeldLimits(cell.limits, IsValidJsonValue(decimals) ? decimals.toInt() : 5);
    const double minimum = limits.value(QStringLiteral("min")).toDouble();
    const double maximum = limits.value(QStringLiteral("max")).toDouble();
    auto* item = new QTableWidgetItem;
    SetDecimalLimits(item, minimum, maximum, IsValidJsonValue(decimals) ? decimals.toInt() : 5);
    item->setFlags(EditableFlags(true));
    item->setFont(cell.font);
    double value = cell.defaultValue.toString().toDouble();
    // An appended cell gets step buttons and no range tip, and an outside default goes to the
    // nearest limit instead of the midpoint: for 0 to 10, a default of 12 becomes 10 when appended
    // and 5 otherwise.
    if (cell.isAppended) {
        item->setData(kButtonsRole, true);
    } else {
        item->setToolTip(DoubleRangeTip(minimum, maximum));
        if (value > maximum || value < minimum)
            value = (minimum + maximum) * 0.5;
    }
    PlaceCell(table, row, column, item,
              [value](QAbstractItemModel* model, const QModelIndex& index) { SetDecimalValue(model, index, value); });
}

void FillDoubleSpinRow(const SIndexRow& row)
{
    int decimals = 5;
    if (IsValidJsonValue(row.content().toObject().value(QStringLiteral("decimals")))) {
        decimals = row.content().toObject().value(QStringLiteral("decimals")).toInt();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== Has the decimals setting <--- "
                           << decimals;
    }
    const QJsonObject limits = value_kinds::HeldLimits(row.content().toObject(), decimals);
    // Taken after the limits, because a range list with a value replaces the row's defaults by
    // that value.
    const QJsonArray defaults = SpinRowDefaults(row, limits);
    const double minimum = limits.value(QStringLiteral("min")).toDouble();
    const double maximum = limits.value(QStringLiteral("max")).toDouble();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << defaults;
    const double midpoint = (minimum + maximum) * 0.5;
    FillNumberRow(
        row, limits, DoubleRangeTip(minimum, maximum),
        [=](QTableWidgetItem* item) { SetDecimalLimits(item, minimum, maximum, decimals); },
        [&](QAbstractItemModel* model, const QModelIndex& index, int c) {
            // A default that is no number parses as 0 and then meets the range test: in a row of 1
            // to 3 it becomes the midpoint, 2.
            double value = DefaultForColumn(defaults, c).toDouble();
            if (value > maximum || value < minimum)
                value = midpoint;
            SetDecimalValue(model, index, value);
        });
}

void RelevanceDoubleSpinRow(const SIndexRelevance& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Double Spin Box <---";
    const QJsonValue decimals = row.limits.value(QStringLiteral("decimals"));
    const QJsonObject limits = value_kinds::HeldLimits(row.limits, IsValidJsonValue(decimals) ? decimals.toInt() : 5);
    const double minimum = limits.value(QStringLiteral("min")).toDouble();
    const double maximum = limits.value(QStringLiteral("max")).toDouble();
    // The row's decimals serve only to hold the new limits; each cell keeps the decimals it was
    // filled with, read back from kDecimalsRole. With new limits of 0 to 4, a kept 3 stays and a
    // kept 6 becomes 2.
    RelevanceNumberRow<double>(
        row, kPointRangeKind, minimum, maximum, (minimum + maximum) * 0.5, DoubleRangeTip(minimum, maximum),
        [](const QString& text) { return text.toDouble(); },
        [=](QTableWidgetItem* item) { SetDecimalLimits(item, minimum, maximum, item->data(kDecimalsRole).toInt()); },
        [](QAbstractItemModel* model, const QModelIndex& index, double value) { SetDecimalValue(model, index, value); });
}

void RangeCheckDoubleSpinBox(QWidget* widget)
{
    auto* box = static_cast<QDoubleSpinBox*>(widget);
    qCDebug(lcFrameworkBinding).noquote() << "---> Slot_PointRangeCheck <--- "
                                          << RangeListOf(box).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Checks the number as shown, rounded to the box's decimals. The replacement is set without a
    // fill guard, so a box given to TakeRecordValues still moves it to a value its record keeps.
    if (const std::optional<double> replacement = DoubleRangeListReplacement(RangeListOf(box), box->text().toDouble()))
        box->setValue(*replacement);
}

}  // namespace

SWidgetBinder PointRangeRow()
{
    SWidgetBinder row = KindRow("pointRange");
    row.className = "QDoubleSpinBox";
    row.init = InitDoubleSpinBox;
    row.read = ReadDoubleSpinBox;
    row.write = WriteDoubleSpinBox;
    row.readsCells = true;
    row.resultTableGroups = kGroup2 | kGroup3;
    row.placeInstanceCell = PlaceInstancePointRange;
    row.fillIndexRow = FillDoubleSpinRow;
    row.relevanceIndexRow = RelevanceDoubleSpinRow;
    row.setCellText = SetPointRangeCellText;
    row.zeroCell = ZeroPointRangeCell;
    row.newCellEditor = NewPointRangeEditor;
    row.cellToEditor = PointRangeCellToEditor;
    row.editorToCell = PointRangeEditorToCell;
    row.rangeCheck = RangeCheckDoubleSpinBox;
    return row;
}

}  // namespace binding::cells
