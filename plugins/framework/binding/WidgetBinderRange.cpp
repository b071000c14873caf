// The range kind: a QSpinBox in forms (a CWordSpinBox where the record keeps a 32-bit unsigned
// word), whole-number cells of both table kinds edited in a QSpinBox.
#include "framework/binding/WidgetBinderCells.h"

#include <algorithm>
#include <cmath>

#include <QSpinBox>
#include <QTableWidget>

#include "framework/binding/CWordSpinBox.h"
#include "framework/binding/RecordValueBox.h"
#include "framework/model/ValueKinds.h"

namespace binding::cells {
namespace {

void InitSpinBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QSpinBox*>(widget);
    if (init.isRelevance) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Spin Box <---";
        const QJsonObject limits = value_kinds::HeldLimits(init.content().toObject(), 0);
        const int minimum = limits.value(QStringLiteral("min")).toInt();
        const int maximum = limits.value(QStringLiteral("max")).toInt();
        box->setMaximum(maximum);
        box->setMinimum(minimum);
        box->setToolTip(IntRangeTip(minimum, maximum));
        const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
        if (IsValidJsonValue(rangeCheck)) {
            qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Has the range check <---" << rangeCheck;
            box->setToolTip(rangeCheck.toString());
        }
        // What the box shows after a choice is the kind's rule, the one a console tool's request
        // takes too.
        box->setValue(value_kinds::ChosenNumber(*value_kinds::Find(QStringLiteral("range")), limits, 0,
                                                init.isKeepCurrentValue ? &init.defaultText : nullptr)
                          .toInt());
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final Value <---" << box->value();
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init Spin Box  <---";
    UseCLocale(box);
    const QJsonObject limits = value_kinds::HeldLimits(init.content().toObject(), 0);
    const QJsonValue displayBase = limits.value(QStringLiteral("displayBase"));
    if (IsValidJsonValue(displayBase)) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] It has displayBase <---" << displayBase.toInt();
        box->setDisplayIntegerBase(displayBase.toInt());
    }
    const int minimum = limits.value(QStringLiteral("min")).toInt();
    const int maximum = limits.value(QStringLiteral("max")).toInt();
    box->setMaximum(maximum);
    box->setMinimum(minimum);
    box->setToolTip(IntRangeTip(minimum, maximum));
    const int value = value_kinds::HeldNumber(*value_kinds::Find(QStringLiteral("range")), init.defaultText, limits, 0).toInt();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << value;
    box->setValue(value);
    const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
    if (IsValidJsonValue(rangeCheck)) {
        box->setToolTip(rangeCheck.toString());
        if (init.page)
            QObject::connect(box, SIGNAL(editingFinished()), init.page, SLOT(Slot_RangeCheck()));
    }
}

QString ReadSpinBox(const QWidget* widget)
{
    // The request carries the number in decimal whatever base the box shows.
    const auto* box = static_cast<const QSpinBox*>(widget);
    bool ok = false;
    const int shown = box->text().toInt(&ok, box->displayIntegerBase());
    return QString::number(ok ? shown : box->value());
}

void WriteSpinBox(QWidget* widget, const SBinderWrite& value)
{
    // A number of finer steps than the box's (a fixed-point word's exact value) shows as its
    // nearest whole number within the limits, as a whole-number cell shows it; the request hands
    // back the text itself until the box is edited.
    auto* box = static_cast<QSpinBox*>(widget);
    // What the handset holds is shown as it is, whatever values the box's record keeps.
    const CRecordValueFill fill(widget);
    bool ok = false;
    const int whole = value.text.toInt(&ok);
    if (ok) {
        box->setValue(whole);
        return;
    }
    const double number = value.text.toDouble(&ok);
    box->setValue(ok && std::isfinite(number)
                      ? int(std::lround(qBound(double(box->minimum()), number, double(box->maximum()))))
                      : 0);
}

QString SpinBoxText(const QWidget* widget)
{
    return static_cast<const QSpinBox*>(widget)->text();
}

void RepublishSpinBox(QWidget* widget)
{
    auto* box = static_cast<QSpinBox*>(widget);
    const QString text = box->text();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type1] spin box publish current text change <---" << text;
    QMetaObject::invokeMethod(box, "valueChanged", Qt::DirectConnection, Q_ARG(QString, text));
}

void SetRangeCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    SetIntegerValue(model, index, text.toDouble());  // "7", "7.0" or "7e0" alike
}

void ZeroRangeCell(QAbstractItemModel* model, const QModelIndex& index)
{
    SetIntegerValue(model, index, 0);
}

QWidget* NewRangeEditor(QWidget* parent, const QModelIndex& index)
{
    auto* box = NewCellEditor<QSpinBox>(parent, index);
    SetUpSpinEditor(box, index);
    box->setMaximum(index.data(kMaximumRole).toInt());
    box->setMinimum(index.data(kMinimumRole).toInt());
    return box;
}

void RangeCellToEditor(QWidget* editor, const QModelIndex& index)
{
    static_cast<QSpinBox*>(editor)->setValue(index.data(kValueRole).toInt());
}

void RangeEditorToCell(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)
{
    auto* box = static_cast<QSpinBox*>(editor);
    box->interpretText();
    int value = box->value();
    // A range list replaces a value it does not allow, as it did for the cell's own box, unless
    // the cell holds a value outside the list (see IntRangeListReplacement).
    const QString rangeList = index.data(kRangeListRole).toString();
    const QString held = HeldCellText(index);
    if (!rangeList.isEmpty() && (held.isEmpty() || !IntRangeListReplacement(rangeList, held))) {
        if (const std::optional<int> replacement = IntRangeListReplacement(rangeList, box->text()))
            value = *replacement;
    }
    SetIntegerValue(model, index, value);
}

// Instance-table cells: limits, and the default (or the midpoint) with its tool tip on the first
// init; a row the result display appends keeps its step buttons, and its limits bound its value.
void PlaceInstanceRange(QTableWidget* table, int row, int column, const SInstanceCell& cell)
{
    const QJsonObject limits = value_kinds::HeldLimits(cell.limits, 0);
    const int minimum = limits.value(QStringLiteral("min")).toInt();
    const int maximum = limits.value(QStringLiteral("max")).toInt();
    auto* item = new QTableWidgetItem;
    SetNumberLimits(item, kRangeKind, minimum, maximum);
    item->setFlags(EditableFlags(true));
    item->setFont(cell.font);
    int value = cell.defaultValue.toString().toInt();
    if (cell.isAppended) {
        item->setData(kButtonsRole, true);
    } else {
        item->setToolTip(IntRangeTip(minimum, maximum));
        if (value > maximum || value < minimum)
            value = IntMidpoint(minimum, maximum);
    }
    PlaceCell(table, row, column, item,
              [value](QAbstractItemModel* model, const QModelIndex& index) { SetIntegerValue(model, index, value); });
}

void FillIntSpinRow(const SIndexRow& row)
{
    const QJsonObject limits = value_kinds::HeldLimits(row.content().toObject(), 0);
    const QJsonArray defaults = SpinRowDefaults(row, limits);
    const int minimum = limits.value(QStringLiteral("min")).toInt();
    const int maximum = limits.value(QStringLiteral("max")).toInt();
    FillNumberRow(
        row, limits, IntRangeTip(minimum, maximum),
        [=](QTableWidgetItem* item) { SetNumberLimits(item, kRangeKind, minimum, maximum); },
        [&](QAbstractItemModel* model, const QModelIndex& index, int c) {
            int value = DefaultForColumn(defaults, c).toInt();
            if (value > maximum || value < minimum)
                value = IntMidpoint(minimum, maximum);
            SetIntegerValue(model, index, value);
        });
}

void RelevanceIntSpinRow(const SIndexRelevance& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Spin Box <---";
    const QJsonObject limits = value_kinds::HeldLimits(row.limits, 0);
    const int minimum = limits.value(QStringLiteral("min")).toInt();
    const int maximum = limits.value(QStringLiteral("max")).toInt();
    RelevanceNumberRow<int>(
        row, kRangeKind, minimum, maximum, IntMidpoint(minimum, maximum), IntRangeTip(minimum, maximum),
        [](const QString& text) { return text.toInt(); },
        [=](QTableWidgetItem* item) { SetNumberLimits(item, kRangeKind, minimum, maximum); },
        [](QAbstractItemModel* model, const QModelIndex& index, int value) { SetIntegerValue(model, index, value); });
}

void RangeCheckSpinBox(QWidget* widget)
{
    auto* box = static_cast<QSpinBox*>(widget);
    qCDebug(lcFrameworkBinding).noquote() << "---> Slot_RangeCheck <--- " << RangeListOf(box).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (const std::optional<int> replacement = IntRangeListReplacement(RangeListOf(box), box->text()))
        box->setValue(*replacement);
}

// A word box's limits: the record's words within the trait's (HeldLimits), as words.
std::uint32_t WordLimit(const QJsonObject& limits, const char* end, double otherwise)
{
    const QJsonValue value = limits.value(QLatin1String(end));
    const double limit = value.isDouble() ? value.toDouble() : otherwise;
    return std::uint32_t(qBound(0.0, std::isfinite(limit) ? limit : otherwise, double(UINT32_MAX)));
}

void InitWordBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<CWordSpinBox*>(widget);
    if (!init.isRelevance)
        UseCLocale(box);
    const QJsonObject limits = value_kinds::HeldLimits(init.content().toObject(), 0);
    const QJsonValue displayBase = limits.value(QStringLiteral("displayBase"));
    if (!init.isRelevance && IsValidJsonValue(displayBase))
        box->setDisplayIntegerBase(displayBase.toInt());
    const std::uint32_t minimum = WordLimit(limits, "min", 0);
    const std::uint32_t maximum = std::max(minimum, WordLimit(limits, "max", UINT32_MAX));
    box->SetWordRange(minimum, maximum);
    box->setToolTip(QString::number(minimum) + QStringLiteral("~") + QString::number(maximum));
    // The kind's rules for what the box shows, the ones a console tool's request takes too.
    const value_kinds::SValueKind& kind = *value_kinds::Find(QStringLiteral("range"));
    const QString shown = init.isRelevance
                              ? value_kinds::ChosenNumber(kind, limits, 0, init.isKeepCurrentValue ? &init.defaultText : nullptr)
                              : value_kinds::HeldNumber(kind, init.defaultText, limits, 0);
    box->SetWord(box->HeldWord(shown.toLongLong()));
}

QString ReadWordBox(const QWidget* widget)
{
    // The request carries the word in decimal whatever base the box shows.
    const auto* box = static_cast<const CWordSpinBox*>(widget);
    std::uint32_t shown = 0;
    return QString::number(box->ReadWord(box->text(), &shown) ? shown : box->Word());
}

void WriteWordBox(QWidget* widget, const SBinderWrite& value)
{
    // A result gives the word in decimal; a number beyond the box's words shows as its nearest end.
    auto* box = static_cast<CWordSpinBox*>(widget);
    const CRecordValueFill fill(widget);
    bool ok = false;
    const qlonglong whole = value.text.toLongLong(&ok);
    if (ok) {
        box->SetWord(box->HeldWord(whole));
        return;
    }
    const double number = value.text.toDouble(&ok);
    box->SetWord(box->HeldWord(ok && std::isfinite(number) ? std::llround(qBound(-1.0, number, 4294967296.0)) : 0));
}

// A form box of the kind, of either class: a spin box publishes its enabled state only; its text,
// in the base it shows, is the key.
SWidgetBinder SpinFormRow(const char* className)
{
    SWidgetBinder row = KindRow("range");
    row.className = className;
    row.changeSignal = SIGNAL(valueChanged(QString));
    row.statusSlot = SLOT(Slot_EnableStatusChange(QString));
    row.changeText = SpinBoxText;
    row.republish = RepublishSpinBox;
    return row;
}

}  // namespace

SWidgetBinder WordRangeRow()
{
    SWidgetBinder row = SpinFormRow("CWordSpinBox");
    row.init = InitWordBox;
    row.read = ReadWordBox;
    row.write = WriteWordBox;
    return row;
}

SWidgetBinder RangeRow()
{
    SWidgetBinder row = SpinFormRow("QSpinBox");
    row.init = InitSpinBox;
    row.read = ReadSpinBox;
    row.write = WriteSpinBox;
    row.readsCells = true;
    row.resultTableGroups = kGroup2 | kGroup3;
    row.placeInstanceCell = PlaceInstanceRange;
    row.fillIndexRow = FillIntSpinRow;
    row.relevanceIndexRow = RelevanceIntSpinRow;
    row.setCellText = SetRangeCellText;
    row.zeroCell = ZeroRangeCell;
    row.newCellEditor = NewRangeEditor;
    row.cellToEditor = RangeCellToEditor;
    row.editorToCell = RangeEditorToCell;
    row.rangeCheck = RangeCheckSpinBox;
    return row;
}

}  // namespace binding::cells
