#include "framework/binding/WidgetBinderTable.h"
#include "framework/binding/WidgetBinderCells.h"
#include "framework/model/FrameworkLogging.h"

#include "framework/binding/BindingSupport.h"
#include "framework/binding/CUnsignedSpinBox.h"
#include "framework/binding/RecordValueBox.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"

#include <QColor>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHash>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPointF>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <array>
#include <limits>
#include <optional>

namespace binding {
namespace cells {

QString IntRangeTip(int minimum, int maximum)
{
    return QString::number(minimum) + QStringLiteral("~") + QString::number(maximum);
}

QString DoubleRangeTip(double minimum, double maximum)
{
    // The ends as the box holds them: six digits would show 1023.96875 as 1023.97.
    return QString::number(minimum, 'g', QLocale::FloatingPointShortest) + QStringLiteral("~") +
           QString::number(maximum, 'g', QLocale::FloatingPointShortest);
}

bool IsKind(const QModelIndex& index, const char* kind)
{
    return index.isValid() && index.data(kKindRole).toString() == QLatin1String(kind);
}

// The item of a cell some binder row made; null for an empty cell or a page's own item.
QTableWidgetItem* CellItem(const QTableWidget* table, int row, int column)
{
    QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    return item && item->data(kKindRole).isValid() ? item : nullptr;
}

const SWidgetBinder* CellBinder(const QModelIndex& index)
{
    return index.isValid() ? FindRow(index.data(kKindRole).toString()) : nullptr;
}

QModelIndex IndexOf(const QTableWidgetItem* item)
{
    const QTableWidget* table = item->tableWidget();
    return table->model()->index(item->row(), item->column());
}

double RoundToDecimals(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toDouble();
}

QString DecimalText(double value, int decimals)
{
    // One locale for every cell a Read fills (GUI thread only).
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator);
        return c;
    }();
    return locale.toString(value, 'f', decimals);
}

// The value as a spin box with the cell's limits and decimals would take it.
void SetDecimalValue(QAbstractItemModel* model, const QModelIndex& index, double value)
{
    const int decimals = index.data(kDecimalsRole).toInt();
    value = RoundToDecimals(
        qBound(index.data(kMinimumRole).toDouble(), value, index.data(kMaximumRole).toDouble()), decimals);
    model->setData(index, value, kValueRole);
    model->setData(index, DecimalText(value, decimals), Qt::DisplayRole);
}

// A whole number as a spin box with the cell's limits takes and shows it.
void SetIntegerValue(QAbstractItemModel* model, const QModelIndex& index, double value)
{
    const double bounded = qBound(index.data(kMinimumRole).toDouble(), value, index.data(kMaximumRole).toDouble());
    const int whole = static_cast<int>(std::lround(bounded));
    model->setData(index, whole, kValueRole);
    model->setData(index, QString::number(whole), Qt::DisplayRole);
}

// An unsigned value within the cell's limits, shown in its base; a value outside them leaves the
// cell as it was, as the cell's entry field put its last accepted text back.
bool SetUnsignedValue(QAbstractItemModel* model, const QModelIndex& index, std::uint64_t value)
{
    if (value < index.data(kMinimumRole).toULongLong() || value > index.data(kMaximumRole).toULongLong())
        return false;
    model->setData(index, static_cast<qulonglong>(value), kValueRole);
    model->setData(index, CUnsignedSpinBox::FormatValue(static_cast<std::uint32_t>(value), index.data(kBaseRole).toInt()),
                   Qt::DisplayRole);
    return true;
}


void SetItemValue(QTableWidgetItem* item, const std::function<void(QAbstractItemModel*, const QModelIndex&)>& set)
{
    set(item->tableWidget()->model(), IndexOf(item));
}

void SetNumberLimits(QTableWidgetItem* item, const char* kind, const QVariant& minimum, const QVariant& maximum)
{
    item->setData(kKindRole, QString::fromLatin1(kind));
    item->setData(kMinimumRole, minimum);
    item->setData(kMaximumRole, maximum);
}

void SetDecimalLimits(QTableWidgetItem* item, double minimum, double maximum, int decimals)
{
    // The record's ends, at decimals that carry them: the cell shows and edits at those.
    const auto [low, high, shown] = value_kinds::BoxEnds(minimum, maximum, decimals);
    item->setData(kDecimalsRole, shown);
    SetNumberLimits(item, kPointRangeKind, RoundToDecimals(low, shown), RoundToDecimals(high, shown));
}

// The flags of a cell a person may edit, enabled or not.
Qt::ItemFlags EditableFlags(bool enabled)
{
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return enabled ? flags | Qt::ItemIsEnabled : flags;
}

// Edits every cell a binder row made with the editor that row makes for it.
class CTableCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const SWidgetBinder* row = CellBinder(index);
        if (!row || !row->newCellEditor)
            return QStyledItemDelegate::createEditor(parent, option, index);
        QWidget* editor = row->newCellEditor(parent, index);
        // A choice picked from a list's drop-down is the cell's value at once, as it was for the
        // list the cell held; the editor closes when the cell loses it, never from inside the
        // list's own signal.
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            auto* self = const_cast<CTableCellDelegate*>(this);
            connect(box, QOverload<int>::of(&QComboBox::activated), self, [self, box] { emit self->commitData(box); });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const SWidgetBinder* row = CellBinder(index);
        if (!row || !row->cellToEditor)
            return QStyledItemDelegate::setEditorData(editor, index);
        row->cellToEditor(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const SWidgetBinder* row = CellBinder(index);
        if (!row || !row->editorToCell)
            return QStyledItemDelegate::setModelData(editor, model, index);
        row->editorToCell(editor, model, index);
        NotifyCellCommitted(qobject_cast<QTableWidget*>(parent()), index);
    }

private:
    static void NotifyCellCommitted(QTableWidget* table, const QModelIndex& index);
};

// The listeners of the tables whose committed edits a page follows (GUI thread only).
QHash<const QTableWidget*, std::function<void(int, int)>>& CellCommitListeners()
{
    static QHash<const QTableWidget*, std::function<void(int, int)>> listeners;
    return listeners;
}

void CTableCellDelegate::NotifyCellCommitted(QTableWidget* table, const QModelIndex& index)
{
    const auto listener = CellCommitListeners().constFind(table);
    if (listener != CellCommitListeners().constEnd() && *listener)
        (*listener)(index.row(), index.column());
}

// The table's cells get their editors from the delegate; a click into a cell edits it, as a
// click into the widget a cell held did.
void UseCellDelegate(QTableWidget* table)
{
    if (!dynamic_cast<CTableCellDelegate*>(table->itemDelegate())) {
        table->setItemDelegate(new CTableCellDelegate(table));
        table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    }
}

void PlaceCell(QTableWidget* table, int row, int column, QTableWidgetItem* item,
               const std::function<void(QAbstractItemModel*, const QModelIndex&)>& set)
{
    UseCellDelegate(table);
    table->setItem(row, column, item);
    if (set)
        SetItemValue(item, set);
}

// The defaults of a spin-box row: a range list with a value replaces them by that value.
QJsonArray SpinRowDefaults(const SIndexRow& row, const QJsonObject& limits)
{
    const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
    const QJsonValue checkValue = limits.value(QStringLiteral("value"));
    if (!IsValidJsonValue(rangeCheck))
        return row.defaults;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== Has the rangeCheck <--- ";
    if (!IsValidJsonValue(checkValue))
        return row.defaults;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== Has the value and rangeCheck <--- ";
    return QJsonArray{checkValue};
}

// The one rule of a cell column's width: it grows to show a text `textWidth` pixels wide whole
// (with what the editor's frame and text margins take of its cell), and never shrinks, so that the
// widest text its cells have held decides.
void WidenColumnForText(QTableWidget* table, int column, int textWidth)
{
    constexpr int kCellTextMargin = 9;
    if (table->columnWidth(column) < textWidth + kCellTextMargin)
        table->setColumnWidth(column, textWidth + kCellTextMargin);
}

// The tool tip of a cell filled with a range list is the list its edits are checked against.
void SetNumberToolTip(QTableWidgetItem* item, const QString& tip)
{
    item->setToolTip(tip);
    if (item->data(kRangeListRole).isValid())
        item->setData(kRangeListRole, tip);
}

// The range lists are the value kinds' own: a console tool's request check applies the same.
std::optional<double> DoubleRangeListReplacement(const QString& rangeList, double value)
{
    return value_kinds::DoubleRangeListReplacement(rangeList, value);
}

std::optional<int> IntRangeListReplacement(const QString& rangeList, const QString& text)
{
    return value_kinds::IntRangeListReplacement(rangeList, text);
}

// A row of the kind named `dataType`, with the limits the model checker knows the kind by.
SWidgetBinder KindRow(const char* dataType)
{
    SWidgetBinder row;
    row.dataType = dataType;
    row.hasLimits = HasLimits(QLatin1String(dataType));
    return row;
}

// Built on first use: lookups from other files' static initialisers find the rows made.
// A data type's first row makes its table cells; a later row of the same type is another class of
// form box.
const std::array<SWidgetBinder, 7>& Rows()
{
    static const std::array<SWidgetBinder, 7> rows{ListRow(),  RangeRow(),   PointRangeRow(),    LabelRow(),
                                                   BooleanRow(), UnsignedRangeRow(), WordRangeRow()};
    return rows;
}

const SWidgetBinder* FindRow(const QString& dataType)
{
    for (const SWidgetBinder& row : Rows()) {
        if (dataType == QLatin1String(row.dataType))
            return &row;
    }
    return nullptr;
}

}  // namespace cells

using namespace cells;


const SWidgetBinder* BinderRows(int* count)
{
    *count = static_cast<int>(Rows().size());
    return Rows().data();
}

const SWidgetBinder* FindFormBinder(const QString& dataType, const QWidget* widget)
{
    for (const SWidgetBinder& row : Rows()) {
        if (dataType == QLatin1String(row.dataType) && row.init && IsClass(widget, row.className))
            return &row;
    }
    return nullptr;
}

const SWidgetBinder* FindFormBinderOfClass(const QWidget* widget)
{
    for (const SWidgetBinder& row : Rows()) {
        if (row.init && IsClass(widget, row.className))
            return &row;
    }
    return nullptr;
}

const SWidgetBinder* FindTableBinder(const QString& dataType, int groupType)
{
    const SWidgetBinder* row = FindRow(dataType);
    if (groupType == 2)
        return row && row->placeInstanceCell ? row : nullptr;
    if (groupType != 3)
        return nullptr;
    if (row)
        return row->fillIndexRow ? row : nullptr;
    const bool isRangeKind = dataType.contains(QLatin1String("Range")) || dataType.contains(QLatin1String("range"));
    return isRangeKind ? FindRow(QStringLiteral("range")) : nullptr;
}

bool ShowsResultsInTables(const QString& dataType, int groupType)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && groupType >= 0 && groupType < 32 && (row->resultTableGroups & (1u << groupType)) != 0;
}

bool ReadsFromTables(const QString& dataType)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && row->readsCells;
}

bool RunRangeCheck(QWidget* widget)
{
    if (!widget)
        return false;
    for (const SWidgetBinder& row : Rows()) {
        if (row.rangeCheck && IsClass(widget, row.className)) {
            row.rangeCheck(widget);
            return true;
        }
    }
    return false;
}

QString TableCellText(const QTableWidget* table, int row, int column)
{
    if (!table)
        return QString();
    if (QWidget* cell = table->cellWidget(row, column)) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(cell))
            return spin->text();
        if (auto* label = qobject_cast<QLabel*>(cell))
            return label->text();
        if (auto* combo = qobject_cast<QComboBox*>(cell))
            return combo->currentText();
        if (auto* field = qobject_cast<QLineEdit*>(cell))
            return field->text();
        return QString();
    }
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

bool SetTableCellValue(QTableWidget* table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = CellItem(table, row, column)) {
        const QModelIndex index = IndexOf(item);
        const SWidgetBinder* binder = CellBinder(index);
        // A list takes only a text it offers, as picking from it would.
        if (!binder || !binder->setCellText ||
            (IsKind(index, kListKind) && !index.data(kChoicesRole).toStringList().contains(text)))
            return false;
        binder->setCellText(table->model(), index, text);
        return true;
    }
    QWidget* cell = table ? table->cellWidget(row, column) : nullptr;
    if (auto* box = qobject_cast<QDoubleSpinBox*>(cell))
        box->setValue(text.toDouble());
    else if (auto* box = qobject_cast<QSpinBox*>(cell))
        box->setValue(qRound(text.toDouble()));  // "7", "7.0" or "7e0" alike
    else if (auto* label = qobject_cast<QLabel*>(cell))
        label->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(cell))
        combo->setCurrentText(text);
    else
        return false;
    return true;
}

bool IsTableCellEnabled(const QTableWidget* table, int row, int column)
{
    if (!table)
        return false;
    if (QWidget* cell = table->cellWidget(row, column))
        return cell->isEnabled();
    const QTableWidgetItem* item = table->item(row, column);
    return item && (item->flags() & Qt::ItemIsEnabled);
}

bool SetTableCellEnabled(QTableWidget* table, int row, int column, bool enabled)
{
    if (!table)
        return false;
    if (QWidget* cell = table->cellWidget(row, column)) {
        cell->setEnabled(enabled);
        return true;
    }
    QTableWidgetItem* item = table->item(row, column);
    if (!item)
        return false;
    item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    return true;
}

bool IsDecimalTableCell(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = CellItem(table, row, column);
    return item && IsKind(IndexOf(item), kPointRangeKind);
}

STableCellLimits TableCellLimits(const QTableWidget* table, int row, int column)
{
    STableCellLimits limits;
    if (const QTableWidgetItem* item = CellItem(table, row, column)) {
        if (item->data(kValueRole).isValid()) {
            limits.minimum = item->data(kMinimumRole).toDouble();
            limits.maximum = item->data(kMaximumRole).toDouble();
            limits.decimals = item->data(kDecimalsRole).toInt();
            limits.value = item->data(kValueRole).toDouble();
        }
    } else if (auto* box = qobject_cast<const QDoubleSpinBox*>(table ? table->cellWidget(row, column) : nullptr)) {
        limits.minimum = box->minimum();
        limits.maximum = box->maximum();
        limits.decimals = box->decimals();
        limits.value = box->value();
    } else if (auto* box = qobject_cast<const QSpinBox*>(table ? table->cellWidget(row, column) : nullptr)) {
        limits.minimum = box->minimum();
        limits.maximum = box->maximum();
        limits.value = box->value();
    }
    return limits;
}

QString TableCellToolTip(const QTableWidget* table, int row, int column)
{
    if (!table)
        return QString();
    if (QWidget* cell = table->cellWidget(row, column))
        return cell->toolTip();
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->toolTip() : QString();
}

QStringList TableCellChoices(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = CellItem(table, row, column);
    return item ? item->data(kChoicesRole).toStringList() : QStringList();
}

// The row that made the cell, when it is the row of `dataType`.
static const SWidgetBinder* CellBinderOf(const QTableWidget* table, int row, int column, const QString& dataType)
{
    // Every cell of a result and of a request passes here: the item's kind is read once.
    const QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    const QVariant kind = item ? item->data(kKindRole) : QVariant();
    if (!kind.isValid())
        return nullptr;
    const SWidgetBinder* binder = FindRow(dataType);
    return binder && kind.toString() == QLatin1String(binder->dataType) ? binder : nullptr;
}

bool ReadTableCell(const QTableWidget* table, int row, int column, const QString& dataType, QString* text)
{
    const SWidgetBinder* binder = CellBinderOf(table, row, column, dataType);
    if (!binder || !binder->readsCells)
        return false;
    *text = table->item(row, column)->text();
    return true;
}

void WriteTableCell(QTableWidget* table, int row, int column, const QString& dataType, const SBinderWrite& value)
{
    const SWidgetBinder* binder = CellBinderOf(table, row, column, dataType);
    if (!binder || !binder->setCellText)
        return;
    // A result carries numbers in decimal; an unsigned cell shows them in its own base.
    binder->setCellText(table->model(), table->model()->index(row, column), value.text);
}

namespace {

constexpr char kFollowsTextsProperty[] = "quilColumnsFollowTheirTexts";

// The widths of the texts the tables' cells showed, in the font their cells share (GUI thread
// only): a band change shows the same few texts in hundreds of cells, and measuring each anew
// held the window. A Read's numbers are mostly texts never shown before, each laid out anew by
// the font's shaper. A number's layout is its characters' advances with each neighbouring pair's
// kerning, which the font tells once for every character a number holds and every pair of them:
// its width is their sum, rounded as the font rounds a text's width. The sum stands in for the
// measure only where it gave the measure's own width for every text tried when the font was
// first used; otherwise every text is measured.
class CCellTextWidths {
public:
    explicit CCellTextWidths(const QFont& font) : m_metrics(font) { LearnNumbers(font); }

    int Width(const QString& text)
    {
        if (const int number = NumberWidth(text); number >= 0)
            return number;
        auto known = m_widths.constFind(text);
        if (known == m_widths.constEnd()) {
            // Texts of every kind are kept: a table of names would grow it without end.
            if (m_widths.size() >= kMostKept)
                m_widths.clear();
            known = m_widths.insert(text, m_metrics.horizontalAdvance(text));
        }
        return *known;
    }

    bool IsSummed() const { return m_isSummed; }

private:
    static constexpr int kMostKept = 8192;
    static constexpr int kLongestNumber = 32;
    // The characters of a number text, each at its index in the tables below.
    static int NumberIndex(QChar c)
    {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        return u == '+' ? 10 : u == '-' ? 11 : u == '.' ? 12 : -1;
    }
    static constexpr int kNumberCharacters = 13;
    static QChar NumberCharacter(int index) { return QLatin1Char("0123456789+-."[index]); }

    // The width in the font's 1/64 pixels, as its shaper keeps it.
    static int Sixtyfourths(const QFontMetricsF& metrics, const QString& text)
    {
        return qRound(metrics.horizontalAdvance(text) * 64);
    }

    // The sum of the advances and kernings of a number text, rounded as a text's width is; -1 for
    // a text that is no number or where the font's numbers are measured.
    int NumberWidth(const QString& text) const
    {
        if (!m_isSummed || text.isEmpty() || text.size() > kLongestNumber)
            return -1;
        int sum = 0;
        int before = -1;
        for (const QChar c : text) {
            const int index = NumberIndex(c);
            if (index < 0)
                return -1;
            sum += m_advance[index] + (before < 0 ? 0 : m_kerning[before][index]);
            before = index;
        }
        return (sum + 32) >> 6;
    }

    void LearnNumbers(const QFont& font)
    {
        const QFontMetricsF metrics(font);
        for (int a = 0; a < kNumberCharacters; ++a)
            m_advance[a] = Sixtyfourths(metrics, QString(NumberCharacter(a)));
        for (int a = 0; a < kNumberCharacters; ++a)
            for (int b = 0; b < kNumberCharacters; ++b)
                m_kerning[a][b] = Sixtyfourths(metrics, QString(NumberCharacter(a)) + NumberCharacter(b)) -
                                  m_advance[a] - m_advance[b];
        // Numbers of every character and pair the tables show, each against the font's measure.
        static const char* const kTried[] = {"0", "1", "11", "111.11", "-1", "+1", "-0.5", "10.01", "-12.375",
                                             "-40.125", "1011011", "-1.00000", "65535", "2147483647",
                                             "-2147483648", "0.0000001", "+99.99", "7.777", "-.1", "1.-1+",
                                             "123456789.0123456789", "-98765.43210", "4.1-4", "1+1.1-1"};
        m_isSummed = true;
        for (const char* tried : kTried)
            if (NumberWidth(QLatin1String(tried)) != m_metrics.horizontalAdvance(QLatin1String(tried)))
                m_isSummed = false;
    }

    QFontMetrics m_metrics;
    QHash<QString, int> m_widths;
    bool m_isSummed = false;
    int m_advance[kNumberCharacters] = {};
    int m_kerning[kNumberCharacters][kNumberCharacters] = {};
};

// The one measure of each font the tables' cells use.
std::shared_ptr<CCellTextWidths> CellTextWidthsOf(const QFont& font)
{
    static QHash<QString, std::shared_ptr<CCellTextWidths>> widths;
    std::shared_ptr<CCellTextWidths>& of = widths[font.key()];
    if (!of)
        of = std::make_shared<CCellTextWidths>(font);
    return of;
}

// The tables a CTableFill stands for (GUI thread only): how many stand, and the widest text of
// each column so far.
struct STableFill {
    int depth = 0;
    QHash<int, int> widths;
    bool wasQuiet = false;  // the model's own blocked state before the fill
};
QHash<const QTableWidget*, STableFill>& TableFills()
{
    static QHash<const QTableWidget*, STableFill> fills;
    return fills;
}
constexpr char kFitHeldProperty[] = "quilTableFitHeld";
const QString kTableFitName = QStringLiteral("quilTableFit");

// A table's fit, a child of the table so that it goes with it.
class CTableFit : public QObject {
public:
    CTableFit(QTableWidget* table, std::function<void()> fit) : QObject(table), m_fit(std::move(fit))
    {
        setObjectName(kTableFitName);
    }
    void Fit() const { m_fit(); }

private:
    std::function<void()> m_fit;
};

CTableFit* TableFitOf(const QTableWidget* table)
{
    // Only a CTableFit takes the name.
    return static_cast<CTableFit*>(table->findChild<QObject*>(kTableFitName, Qt::FindDirectChildrenOnly));
}

void WidenColumnsForCells(QTableWidget* table, CCellTextWidths* widths, const QModelIndex& topLeft,
                          const QModelIndex& bottomRight)
{
    auto fill = TableFills().find(table);
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            if (item == nullptr)
                continue;
            const int width = widths->Width(item->text());
            if (fill == TableFills().end()) {
                WidenColumnForText(table, c, width);
                continue;
            }
            int& widest = fill->widths[c];
            widest = std::max(widest, width);
        }
    }
}

}  // namespace

int CellTextWidth(const QFont& cellFont, const QString& text)
{
    return CellTextWidthsOf(cellFont)->Width(text);
}

bool IsCellNumberWidthSummed(const QFont& cellFont)
{
    return CellTextWidthsOf(cellFont)->IsSummed();
}

void SizeColumnsToTheirTexts(QTableWidget* table, const QFont& cellFont)
{
    if (table->property(kFollowsTextsProperty).toBool())
        return;
    table->setProperty(kFollowsTextsProperty, true);
    std::shared_ptr<CCellTextWidths> widths = CellTextWidthsOf(cellFont);
    if (table->columnCount() > 0 && table->rowCount() > 0)
        WidenColumnsForCells(table, widths.get(), table->model()->index(0, 0),
                             table->model()->index(table->rowCount() - 1, table->columnCount() - 1));
    QObject::connect(
        table->model(), &QAbstractItemModel::dataChanged, table,
        [table, widths](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                WidenColumnsForCells(table, widths.get(), topLeft, bottomRight);
        });
}

CTableFill::CTableFill(QTableWidget* table) : m_table(table)
{
    STableFill& fill = TableFills()[m_table];
    if (fill.depth++ == 0)
        fill.wasQuiet = m_table->model()->blockSignals(true);
}

CTableFill::~CTableFill()
{
    auto fill = TableFills().find(m_table);
    if (--fill->depth > 0)
        return;
    // Every cell of the fill is told of once, while the fill still stands: the views and the
    // table's listeners hear of one change of every cell, and its texts widen each column once.
    QAbstractItemModel* model = m_table->model();
    model->blockSignals(fill->wasQuiet);
    if (!fill->wasQuiet && m_table->rowCount() > 0 && m_table->columnCount() > 0)
        emit model->dataChanged(model->index(0, 0), model->index(m_table->rowCount() - 1, m_table->columnCount() - 1));
    fill = TableFills().find(m_table);
    const QHash<int, int> widths = fill->widths;
    TableFills().erase(fill);
    bool isWidened = false;
    m_table->setProperty(kFitHeldProperty, true);
    {
        // The view hears of the widened columns once, below, not column by column: each resize
        // it hears of it would lay its parts out on a deferred turn of its own, after the window's
        // paint of the fill, and the table's fit and the page's layout would follow only then.
        const QSignalBlocker quiet(m_table->horizontalHeader());
        for (auto width = widths.begin(); width != widths.end(); ++width) {
            const int before = m_table->columnWidth(width.key());
            WidenColumnForText(m_table, width.key(), width.value());
            isWidened = isWidened || m_table->columnWidth(width.key()) != before;
        }
    }
    m_table->setProperty(kFitHeldProperty, QVariant());
    // Once for all the columns widened: the view's parts laid out for them, its cells painted
    // again, and the table fitted to its headers as they are now.
    if (isWidened) {
        QMetaObject::invokeMethod(m_table, "updateGeometries", Qt::DirectConnection);
        m_table->viewport()->update();
        if (const CTableFit* fit = TableFitOf(m_table))
            fit->Fit();
    }
}

void SetTableFit(QTableWidget* table, std::function<void()> fit)
{
    delete TableFitOf(table);
    new CTableFit(table, std::move(fit));
}

void FitTable(QTableWidget* table)
{
    if (table->property(kFitHeldProperty).toBool())
        return;
    if (const CTableFit* fit = TableFitOf(table))
        fit->Fit();
}

void ZeroTable(QTableWidget* table)
{
    if (!table)
        return;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (QTableWidgetItem* item = CellItem(table, r, c)) {
                const QModelIndex index = IndexOf(item);
                if (const SWidgetBinder* binder = CellBinder(index); binder && binder->zeroCell)
                    binder->zeroCell(table->model(), index);
            }
        }
    }
}

bool SetTableCellDisplayBase(QTableWidget* table, int row, int column, int base)
{
    QTableWidgetItem* item = CellItem(table, row, column);
    if (!item || !IsKind(IndexOf(item), kUnsignedKind))
        return false;
    const QModelIndex index = IndexOf(item);
    table->model()->setData(index, CUnsignedSpinBox::SanitizeBase(base), kBaseRole);
    SetUnsignedValue(table->model(), index, index.data(kValueRole).toULongLong());
    return true;
}

// --- values kept as read ---

namespace {

constexpr char kSourceProperty[] = "quilSourceText";
constexpr char kShownProperty[] = "quilShownText";
const QColor kKeptBackground(255, 214, 214);

// Judged as the place shows the value, at its decimals (-1: as it stands).
bool IsOutsideLimits(const QString& source, double minimum, double maximum, int decimals)
{
    bool isNumber = false;
    const double value = source.toDouble(&isNumber);
    return !isNumber || value_kinds::IsBeyondEnds(value, minimum, maximum, decimals);
}

// Whether the cell could not show the text it was given: a number outside its limits, a text
// none of its choices.
bool IsCellSourceOutside(const QModelIndex& index, const QString& source)
{
    // Every cell of a Read is judged: its kind is read once.
    const QString kind = index.isValid() ? index.data(kKindRole).toString() : QString();
    if (kind == QLatin1String(kListKind))
        return !index.data(kChoicesRole).toStringList().contains(source);
    if (kind == QLatin1String(kRangeKind) || kind == QLatin1String(kPointRangeKind) ||
        kind == QLatin1String(kUnsignedKind))
        return IsOutsideLimits(source, index.data(kMinimumRole).toDouble(), index.data(kMaximumRole).toDouble(),
                               kind == QLatin1String(kPointRangeKind) ? index.data(kDecimalsRole).toInt() : -1);
    return false;
}

// A spin box keeping a value beyond its limits shows it: while it does, its range reaches the
// value, and its own limits and range list wait in these properties for the person's next change.
constexpr char kLimitsProperty[] = "quilKeptLimits";     // QPointF(minimum, maximum)
constexpr char kWidenedProperty[] = "quilWidenedRange";  // QPointF(minimum, maximum) while shown
constexpr char kRangeTipProperty[] = "quilRangeTip";

bool IsNumberBox(const QWidget* widget)
{
    return IsClass(widget, "QSpinBox") || IsClass(widget, "QDoubleSpinBox");
}

// The box's own limits: those it had before it reached out to a kept value.
QPointF OwnLimits(const QWidget* widget)
{
    const QVariant kept = widget->property(kLimitsProperty);
    if (kept.isValid())
        return kept.toPointF();
    if (IsClass(widget, "QSpinBox")) {
        const auto* box = static_cast<const QSpinBox*>(widget);
        return QPointF(box->minimum(), box->maximum());
    }
    const auto* box = static_cast<const QDoubleSpinBox*>(widget);
    return QPointF(box->minimum(), box->maximum());
}

QPointF RangeOf(const QWidget* widget)
{
    if (IsClass(widget, "QSpinBox")) {
        const auto* box = static_cast<const QSpinBox*>(widget);
        return QPointF(box->minimum(), box->maximum());
    }
    const auto* box = static_cast<const QDoubleSpinBox*>(widget);
    return QPointF(box->minimum(), box->maximum());
}

void SetRange(QWidget* widget, double minimum, double maximum)
{
    if (IsClass(widget, "QSpinBox"))
        static_cast<QSpinBox*>(widget)->setRange(int(minimum), int(maximum));
    else
        static_cast<QDoubleSpinBox*>(widget)->setRange(minimum, maximum);
}

bool IsWidgetSourceOutside(const QWidget* widget, const QString& source)
{
    if (IsClass(widget, "QComboBox"))
        return static_cast<const QComboBox*>(widget)->findText(source, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0;
    if (IsNumberBox(widget)) {
        const QPointF limits = OwnLimits(widget);
        return IsOutsideLimits(source, limits.x(), limits.y(),
                               IsClass(widget, "QDoubleSpinBox") ? static_cast<const QDoubleSpinBox*>(widget)->decimals() : -1);
    }
    return false;
}

// Whether the box can show `source` as its value: a finite number, whole for a whole-number box
// and within what it can count to.
bool CanShow(const QWidget* widget, const QString& source, double* value)
{
    bool isNumber = false;
    *value = source.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(*value))
        return false;
    if (IsClass(widget, "QSpinBox")) {
            bool isWhole = false;
        // A result gives decimal text whatever base the box shows.
        const int whole = source.toInt(&isWhole);
        return isWhole && whole == *value && whole >= std::numeric_limits<int>::min() + 1;
    }
    return std::abs(*value) < 1e15;
}

// Shows a kept value beyond the box's limits as the value itself: the range reaches it, so the
// box shows the very number the page keeps, never the limit it would be held to.
void ReachOut(QWidget* widget, const QString& source)
{
    double value = 0;
    if (!CanShow(widget, source, &value))
        return;
    const QPointF limits = OwnLimits(widget);
    if (!widget->property(kLimitsProperty).isValid()) {
        widget->setProperty(kLimitsProperty, limits);
        widget->setProperty(kRangeTipProperty, widget->toolTip());
    }
    const CRecordValueFill shown(widget);
    const double minimum = std::min(limits.x(), value);
    const double maximum = std::max(limits.y(), value);
    SetRange(widget, minimum, maximum);
    widget->setProperty(kWidenedProperty, RangeOf(widget));
    if (IsClass(widget, "QSpinBox"))
        static_cast<QSpinBox*>(widget)->setValue(int(value));
    else
        static_cast<QDoubleSpinBox*>(widget)->setValue(value);
}

// The box takes its own limits and range list back (a value it keeps no more, or the person's
// change); a range its publishers set anew meanwhile is left as they set it.
void DrawIn(QWidget* widget)
{
    const QVariant limits = widget->property(kLimitsProperty);
    if (!limits.isValid())
        return;
    const QVariant widened = widget->property(kWidenedProperty);
    if (widened.isValid() && widened.toPointF() == RangeOf(widget)) {
        const CRecordValueFill drawn(widget);
        SetRange(widget, limits.toPointF().x(), limits.toPointF().y());
        widget->setToolTip(widget->property(kRangeTipProperty).toString());
    }
    widget->setProperty(kLimitsProperty, QVariant());
    widget->setProperty(kWidenedProperty, QVariant());
    widget->setProperty(kRangeTipProperty, QVariant());
}

}  // namespace

namespace {

// The cells' stamps of the tables asked for one (GUI thread only).
QHash<const QTableWidget*, quint64>& CellsStamps()
{
    static QHash<const QTableWidget*, quint64> stamps;
    return stamps;
}

quint64 NextCellsStamp()
{
    static quint64 next = 0;
    return ++next;
}

void MoveCellsStamp(const QTableWidget* table)
{
    auto it = CellsStamps().find(table);
    if (it != CellsStamps().end())
        *it = NextCellsStamp();
}

}  // namespace

quint64 TableCellsStamp(QTableWidget* table)
{
    auto it = CellsStamps().find(table);
    if (it != CellsStamps().end())
        return *it;
    // From the first ask on, whatever the table's model reports moves the stamp on; the kept
    // texts, which are written without a word to the views, move it themselves.
    const QAbstractItemModel* model = table->model();
    const auto move = [table] { MoveCellsStamp(table); };
    QObject::connect(model, &QAbstractItemModel::dataChanged, table, move);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, table, move);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, table, move);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, table, move);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, table, move);
    QObject::connect(model, &QAbstractItemModel::columnsRemoved, table, move);
    QObject::connect(model, &QAbstractItemModel::columnsMoved, table, move);
    QObject::connect(model, &QAbstractItemModel::modelReset, table, move);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, table, move);
    QObject::connect(table, &QObject::destroyed, [table] { CellsStamps().remove(table); });
    const quint64 stamp = NextCellsStamp();
    CellsStamps().insert(table, stamp);
    return stamp;
}

void KeepCellSource(QTableWidget* table, int row, int column, const QString& text)
{
    // The kept text is the cell's own note, nothing a view shows or a page follows: a signal per
    // cell of every result would only lay the views out again.
    if (QTableWidgetItem* item = CellItem(table, row, column)) {
        const QSignalBlocker quiet(table->model());
        item->setData(kSourceRole, text);
        MoveCellsStamp(table);
    }
}

void ForgetCellSource(QTableWidget* table, int row, int column)
{
    QTableWidgetItem* item = CellItem(table, row, column);
    if (item == nullptr || !item->data(kSourceRole).isValid())
        return;
    const QSignalBlocker quiet(table->model());
    item->setData(kSourceRole, QVariant());
    MoveCellsStamp(table);
}

namespace {

// What one cell of kept text shows now, and its tint; whether the tint changed. The views are
// not told.
bool SettleCell(QTableWidget* table, QTableWidgetItem* item, bool* isOutside)
{
    *isOutside = false;
    const QVariant source = item->data(kSourceRole);
    if (!source.isValid())
        return false;
    item->setData(kShownRole, item->text());
    *isOutside = IsCellSourceOutside(table->model()->index(item->row(), item->column()), source.toString());
    const QVariant tint = *isOutside ? QVariant(kKeptBackground) : QVariant();
    if (item->data(Qt::BackgroundRole) == tint)
        return false;
    item->setData(Qt::BackgroundRole, tint);
    return true;
}

}  // namespace

int SettleCellSources(QTableWidget* table)
{
    if (!table)
        return 0;
    int marked = 0;
    bool isTintChanged = false;
    MoveCellsStamp(table);
    {
        // As with the kept text, the views hear of the tints once, for the whole table.
        const QSignalBlocker quiet(table->model());
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QTableWidgetItem* item = CellItem(table, r, c);
                bool isOutside = false;
                if (item && SettleCell(table, item, &isOutside))
                    isTintChanged = true;
                marked += isOutside ? 1 : 0;
            }
        }
    }
    if (isTintChanged && table->rowCount() > 0 && table->columnCount() > 0)
        emit table->model()->dataChanged(table->model()->index(0, 0),
                                         table->model()->index(table->rowCount() - 1, table->columnCount() - 1),
                                         {Qt::BackgroundRole});
    return marked;
}

bool SettleCellSource(QTableWidget* table, int row, int column)
{
    QTableWidgetItem* item = CellItem(table, row, column);
    if (!item)
        return false;
    MoveCellsStamp(table);
    bool isOutside = false;
    bool isTintChanged = false;
    {
        const QSignalBlocker quiet(table->model());
        isTintChanged = SettleCell(table, item, &isOutside);
    }
    if (isTintChanged) {
        const QModelIndex index = table->model()->index(row, column);
        emit table->model()->dataChanged(index, index, {Qt::BackgroundRole});
    }
    return isOutside;
}

bool JudgeKeptMarks(QTableWidget* table, int row, int column)
{
    if (!table || row < 0 || row >= table->rowCount())
        return false;
    const int first = column < 0 ? 0 : column;
    const int last = column < 0 ? table->columnCount() - 1 : qMin(column, table->columnCount() - 1);
    bool isTintChanged = false;
    {
        const QSignalBlocker quiet(table->model());
        for (int c = first; c <= last; ++c) {
            QTableWidgetItem* item = CellItem(table, row, c);
            if (!item || !item->data(kSourceRole).isValid())
                continue;
            const QVariant tint = IsCellKeptOutsideLimits(table, row, c) ? QVariant(kKeptBackground) : QVariant();
            if (item->data(Qt::BackgroundRole) == tint)
                continue;
            item->setData(Qt::BackgroundRole, tint);
            isTintChanged = true;
        }
    }
    if (isTintChanged && first <= last)
        emit table->model()->dataChanged(table->model()->index(row, first), table->model()->index(row, last),
                                         {Qt::BackgroundRole});
    return isTintChanged;
}

int KeptCellCount(const QTableWidget* table)
{
    int marked = 0;
    for (int r = 0; table && r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            marked += IsCellKeptOutsideLimits(table, r, c) ? 1 : 0;
    return marked;
}

namespace {

QString RequestTextOf(const QTableWidgetItem* item, const QString& kind, const QString& shown)
{
    const QVariant source = item->data(kSourceRole);
    if (!source.isValid() || item->data(kShownRole).toString() != shown)
        return shown;
    const QString text = source.toString();
    // An unsigned cell's request is in the base the cell shows; a result gives decimal.
    if (kind == QLatin1String(kUnsignedKind) && item->data(kBaseRole).toInt() == 16) {
        bool ok = false;
        const qulonglong value = text.toULongLong(&ok);
        return ok && value <= 0xFFFFFFFFull ? CUnsignedSpinBox::FormatValue(static_cast<std::uint32_t>(value), 16)
                                            : shown;
    }
    return text;
}

}  // namespace

QString cells::HeldCellText(const QModelIndex& index)
{
    const auto* table = index.isValid() ? qobject_cast<const QTableWidget*>(index.model()->parent()) : nullptr;
    const QTableWidgetItem* item = CellItem(table, index.row(), index.column());
    if (item == nullptr || !item->data(kSourceRole).isValid())
        return QString();
    return RequestTextOf(item, item->data(kKindRole).toString(), item->text());
}

QString CellRequestText(const QTableWidget* table, int row, int column, const QString& shown)
{
    const QTableWidgetItem* item = CellItem(table, row, column);
    return item ? RequestTextOf(item, item->data(kKindRole).toString(), shown) : shown;
}

bool ReadCellRequestText(const QTableWidget* table, int row, int column, const QString& dataType, QString* text)
{
    // A request reads every cell of a page: the cell's item and kind are looked up once.
    const QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    const QVariant kindValue = item ? item->data(kKindRole) : QVariant();
    if (!kindValue.isValid())
        return false;
    const SWidgetBinder* binder = FindRow(dataType);
    const QString kind = kindValue.toString();
    if (!binder || kind != QLatin1String(binder->dataType) || !binder->readsCells)
        return false;
    *text = RequestTextOf(item, kind, item->text());
    return true;
}

bool IsCellKeptOutsideLimits(const QTableWidget* table, int row, int column)
{
    // A cell that no longer shows what it showed for the kept text (a publisher's choice put
    // another value in) hands back what it shows: it keeps nothing.
    const QTableWidgetItem* item = CellItem(table, row, column);
    return item && item->data(kSourceRole).isValid() && item->data(kShownRole).toString() == item->text() &&
           IsCellSourceOutside(IndexOf(item), item->data(kSourceRole).toString());
}

void KeepWidgetSource(QWidget* widget, const QString& text)
{
    widget->setProperty(kSourceProperty, text);
}

void ForgetWidgetSource(QWidget* widget)
{
    widget->setProperty(kSourceProperty, QVariant());
}

bool SettleWidgetSource(QWidget* widget)
{
    const QVariant source = widget->property(kSourceProperty);
    const SWidgetBinder* binder = FindFormBinderOfClass(widget);
    if (!source.isValid() || !binder)
        return false;
    const bool isOutside = IsWidgetSourceOutside(widget, source.toString());
    const bool wasOutside = widget->property("keptOutsideLimits").toBool();
    const bool isNumberBox = IsNumberBox(widget);
    // A spin box shows the number it keeps, reaching beyond its limits for it; a list cannot
    // show a text it lacks. Both tell what they keep in their tool tip, a spin box keeping its
    // range list for the person's next change.
    if (isNumberBox && isOutside)
        ReachOut(widget, source.toString());
    else if (isNumberBox)
        DrawIn(widget);
    widget->setProperty(kShownProperty, binder->read(widget));
    widget->setProperty("keptOutsideLimits", isOutside);
    // Only a kept value tints the field; the mark goes with the next result that fits, or with
    // the person's change.
    if (isOutside) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, kKeptBackground);
        palette.setColor(QPalette::Button, kKeptBackground);
        widget->setPalette(palette);
        widget->setToolTip(QStringLiteral("Kept as read: %1").arg(source.toString()));
    } else if (wasOutside) {
        widget->setPalette(QPalette());
        if (!isNumberBox)
            widget->setToolTip(QString());
    }
    return isOutside;
}

bool ReleaseKeptWidget(QWidget* widget)
{
    if (!widget || IsRecordValueFill(widget) || !widget->property("keptOutsideLimits").toBool())
        return false;
    if (IsNumberBox(widget)) {
        DrawIn(widget);
        // The limits the box took back hold the person's value as they hold any entry.
    } else {
        widget->setToolTip(QString());
    }
    widget->setPalette(QPalette());
    widget->setProperty("keptOutsideLimits", false);
    return true;
}

void OnCellCommitted(QTableWidget* table, std::function<void(int row, int column)> committed)
{
    if (!table)
        return;
    if (!cells::CellCommitListeners().contains(table))
        QObject::connect(table, &QObject::destroyed, [table] { cells::CellCommitListeners().remove(table); });
    cells::CellCommitListeners().insert(table, std::move(committed));
}

QString RangeListOf(const QWidget* widget)
{
    const QVariant kept = widget->property(kRangeTipProperty);
    return kept.isValid() ? kept.toString() : widget->toolTip();
}

QString WidgetRequestText(const QWidget* widget, const QString& shown)
{
    const QVariant source = widget->property(kSourceProperty);
    if (!source.isValid() || widget->property(kShownProperty).toString() != shown)
        return shown;
    return source.toString();
}

bool ShowsKeptText(const QWidget* widget, const QString& shown)
{
    return widget->property(kSourceProperty).isValid() && widget->property(kShownProperty).toString() == shown;
}

bool CellShowsKeptText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = CellItem(table, row, column);
    return item && item->data(kSourceRole).isValid() && item->data(kShownRole).toString() == item->text();
}

bool IsWidgetKeptOutsideLimits(const QWidget* widget)
{
    return widget->property("keptOutsideLimits").toBool();
}

}  // namespace binding
