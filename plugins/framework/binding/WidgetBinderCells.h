#pragma once

// What the widget kinds of the binder table share: the roles a table cell carries, the cell values
// and limits, the editors' set-up, the cell placement and the number rows of index tables.
// Each kind has a file of its own beside the table (WidgetBinder<Kind>.cpp) and gives its row.

#include "framework/binding/BindingSupport.h"
#include "framework/model/FrameworkLogging.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"
#include "framework/binding/CUnsignedSpinBox.h"

#include <QAbstractSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QModelIndex>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

namespace binding::cells {

// Every cell of an index or instance table is an item: a table of them lays out and paints
// without a widget per cell. Each item carries the binder row that made it (its data type), its
// limits and, for lists, its choices; the table's delegate asks that row for the editor when a
// cell is edited, and the item shows the text that editor would show.
constexpr int kKindRole = Qt::UserRole + 0x50;  // the data type of the row that made the cell
constexpr int kDecimalsRole = Qt::UserRole + 0x51;
constexpr int kMinimumRole = Qt::UserRole + 0x52;
constexpr int kMaximumRole = Qt::UserRole + 0x53;
constexpr int kValueRole = Qt::UserRole + 0x54;
constexpr int kRangeListRole = Qt::UserRole + 0x55;
constexpr int kBaseRole = Qt::UserRole + 0x56;     // the base an unsigned cell shows
constexpr int kChoicesRole = Qt::UserRole + 0x57;  // the items of a list cell
constexpr int kButtonsRole = Qt::UserRole + 0x58;  // the editor keeps its step buttons
constexpr int kSourceRole = Qt::UserRole + 0x59;   // the text a result or a file gave the cell
constexpr int kShownRole = Qt::UserRole + 0x5a;    // what the cell showed once that result was shown

constexpr char kRangeKind[] = "range";
constexpr char kPointRangeKind[] = "pointRange";
constexpr char kUnsignedKind[] = "unsignedRange";
constexpr char kLabelKind[] = "label";
constexpr char kListKind[] = "list";

constexpr unsigned kGroup2 = 1u << 2;
constexpr unsigned kGroup3 = 1u << 3;

QString IntRangeTip(int minimum, int maximum);
QString DoubleRangeTip(double minimum, double maximum);
const SWidgetBinder* FindRow(const QString& dataType);
bool IsKind(const QModelIndex& index, const char* kind);

// The item of a cell some binder row made; null for an empty cell or a page's own item.
QTableWidgetItem* CellItem(const QTableWidget* table, int row, int column);
const SWidgetBinder* CellBinder(const QModelIndex& index);
QModelIndex IndexOf(const QTableWidgetItem* item);
double RoundToDecimals(double value, int decimals);
QString DecimalText(double value, int decimals);

// The value as a spin box with the cell's limits and decimals would take it.
void SetDecimalValue(QAbstractItemModel* model, const QModelIndex& index, double value);

// A whole number as a spin box with the cell's limits takes and shows it.
void SetIntegerValue(QAbstractItemModel* model, const QModelIndex& index, double value);

// An unsigned value within the cell's limits, shown in its base; a value outside them leaves the
// cell as it was, as the cell's entry field put its last accepted text back.
bool SetUnsignedValue(QAbstractItemModel* model, const QModelIndex& index, std::uint64_t value);

void SetItemValue(QTableWidgetItem* item, const std::function<void(QAbstractItemModel*, const QModelIndex&)>& set);
void SetNumberLimits(QTableWidgetItem* item, const char* kind, const QVariant& minimum, const QVariant& maximum);
void SetDecimalLimits(QTableWidgetItem* item, double minimum, double maximum, int decimals);

// The flags of a cell a person may edit, enabled or not.
Qt::ItemFlags EditableFlags(bool enabled);

// Puts a cell item into the table and sets its value through `set` (which needs the item's
// place in the model).
void PlaceCell(QTableWidget* table, int row, int column, QTableWidgetItem* item,
               const std::function<void(QAbstractItemModel*, const QModelIndex&)>& set = {});

// The defaults of a spin-box row: a range list with a value replaces them by that value.
QJsonArray SpinRowDefaults(const SIndexRow& row, const QJsonObject& limits);

// The one rule of a cell column's width: it grows to show a text that wide whole, never shrinks.
void WidenColumnForText(QTableWidget* table, int column, int textWidth);

// The tool tip of a cell filled with a range list is the list its edits are checked against.
void SetNumberToolTip(QTableWidgetItem* item, const QString& tip);

// The text a request carries for a cell a result (a Read, an Import) filled: what the result gave
// it while it still shows that, else what it shows; empty for a cell no result filled.
QString HeldCellText(const QModelIndex& index);

// Nothing when an entry of the range list allows the value; otherwise the replacement that its
// first entry offers. A cell a result filled that holds a value its list does not allow (what the
// handset holds) takes what its limits allow instead: its list would put its first entry in the
// place of the values around the one the cell shows, which the record holds as well.
std::optional<double> DoubleRangeListReplacement(const QString& rangeList, double value);
std::optional<int> IntRangeListReplacement(const QString& rangeList, const QString& text);

// A row of the kind named `dataType`, with the limits the model checker knows the kind by.
SWidgetBinder KindRow(const char* dataType);

// The rows of the kinds, one file each.
SWidgetBinder ListRow();
SWidgetBinder RangeRow();
// The range kind's box of a 32-bit unsigned word (CWordSpinBox): a form box only, its table cells
// being the range row's.
SWidgetBinder WordRangeRow();
SWidgetBinder PointRangeRow();
SWidgetBinder LabelRow();
SWidgetBinder BooleanRow();
SWidgetBinder UnsignedRangeRow();

// The editors the binder rows make for their cells. Each has no frame (the cell is its frame)
// and the cell's font.
template <typename TEditor>
TEditor* NewCellEditor(QWidget* parent, const QModelIndex& index)
{
    auto* editor = new TEditor(parent);
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        editor->setFont(font.value<QFont>());
    return editor;
}

template <typename TBox>
void SetUpSpinEditor(TBox* box, const QModelIndex& index)
{
    UseCLocale(box);
    box->setButtonSymbols(index.data(kButtonsRole).toBool() ? QAbstractSpinBox::UpDownArrows
                                                            : QAbstractSpinBox::NoButtons);
    box->setFrame(false);
}

// Number cells of an index-table row: limits, the default or the midpoint, and the range list
// that edits are checked against (also their tool tip).
template <typename FLimits, typename FSet>
void FillNumberRow(const SIndexRow& row, const QJsonObject& limits, const QString& rangeTip, FLimits setLimits,
                   FSet setDefault)
{
    const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
    const bool hasRangeCheck = IsValidJsonValue(rangeCheck);
    for (int c = 0; c < row.columnCount; ++c) {
        auto* item = new QTableWidgetItem;
        setLimits(item);
        item->setToolTip(hasRangeCheck ? rangeCheck.toString() : rangeTip);
        if (hasRangeCheck)
            item->setData(kRangeListRole, rangeCheck.toString());
        item->setFont(row.font);
        item->setFlags(EditableFlags(row.isEnabled));
        PlaceCell(row.table, row.row, c, item,
                  [&setDefault, c](QAbstractItemModel* model, const QModelIndex& index) { setDefault(model, index, c); });
    }
}

// Value relevance of a number row: new limits, the kept value or the midpoint, and a range
// list's value and tool tip.
template <typename TValue, typename FLimits, typename FSet>
void RelevanceNumberRow(const SIndexRelevance& row, const char* kind, TValue minimum, TValue maximum, TValue midpoint,
                        const QString& tip, TValue (*parse)(const QString&), FLimits setLimits, FSet setValue)
{
    const QJsonValue rangeCheck = row.limits.value(QStringLiteral("rangeCheck"));
    const QJsonValue checkValue = row.limits.value(QStringLiteral("value"));
    if (IsValidJsonValue(rangeCheck))
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Has the range check <---" << rangeCheck;
    if (IsValidJsonValue(checkValue))
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Has the value in valuePair <---" << checkValue;
    // A cell takes the pair's value only together with a range list.
    const bool takesCheckValue = IsValidJsonValue(rangeCheck) && IsValidJsonValue(checkValue) && !row.isKeepCurrentValue;
    for (int c = 0; c < row.columnCount; ++c) {
        QTableWidgetItem* item = CellItem(row.table, row.row, c);
        if (!item || !IsKind(IndexOf(item), kind))
            continue;
        const TValue kept = parse(DefaultForColumn(row.defaults, c));
        const TValue value = (row.isKeepCurrentValue && !(kept > maximum) && !(kept < minimum)) ? kept : midpoint;
        setLimits(item);
        SetNumberToolTip(item, tip);
        SetItemValue(item, [&](QAbstractItemModel* model, const QModelIndex& index) { setValue(model, index, value); });
        if (std::is_same_v<TValue, int>)
            qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Final value <--- index[" << c << "] " << value;
        if (IsValidJsonValue(rangeCheck)) {
            if (takesCheckValue) {
                const TValue check = parse(checkValue.toString());
                SetItemValue(item, [&](QAbstractItemModel* model, const QModelIndex& index) { setValue(model, index, check); });
            }
            SetNumberToolTip(item, rangeCheck.toString());
        }
    }
}

}  // namespace binding::cells
