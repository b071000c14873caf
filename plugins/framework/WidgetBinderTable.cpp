/*
 * Turns a data type name from a page model, such as "range", into the functions that fill, read,
 * write and check its widget. Rows() holds one SWidgetBinder for each kind; the Find functions
 * pick a row by name, widget class or table group, and callers go through its function pointers.
 * Filling comes first and sets limits, tool tips and values; value relevance, writes, zeroing and
 * range checks work on what it made. Decimal cells of index tables are items with their own data
 * roles, so the functions that set a cell's value ask DecimalItem before they look for a widget.
 */
#include "framework/WidgetBinderTable.h"
#include "framework/FrameworkLogging.h"

#include "framework/BindingSupport.h"
#include "framework/CUnsignedSpinBox.h"
#include "framework/JsonModelPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMetaObject>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <type_traits>

namespace binding {
namespace {

// ParseRangeList reads the same "low~high" form, so this tool tip also works as a range list of
// one entry: limits -5 and 5 give "-5~5", with low "-5" and high "5".
QString IntRangeTip(int minimum, int maximum)
{
    return QString::number(minimum) + QStringLiteral("~") + QString::number(maximum);
}

// Six significant digits, so a limit of 1234567 shows as 1.23457e+06. Only the tip is rounded this
// way, not the limit in the box.
QString DoubleRangeTip(double minimum, double maximum)
{
    return QString::number(minimum, 'g', 6) + QStringLiteral("~") + QString::number(maximum, 'g', 6);
}

// --- list: QComboBox ---

void InitComboBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QComboBox*>(widget);
    // One function serves two calls: value relevance, which replaces the items and selects the
    // first, and the first init, which selects the default and sets how the box sizes itself.
    if (init.isRelevance) {
        const QJsonValue mapped = init.content();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Combobox List <---";
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final value <---" << mapped;
        box->clear();
        // Each addItem may cascade: the first one makes the box report its new current text.
        const QJsonArray items = LimitedList(mapped.toArray(), "item list", init.maxListEntries);
        for (const QJsonValue& item : items)
            box->addItem(item.toString());
        // With an empty list there is nothing to select, and the box ends without a current item.
        box->setCurrentIndex(0);
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init Combo Box  <---";
    box->clear();
    const QJsonArray items = LimitedList(init.content().toArray(), "item list", init.maxListEntries);
    for (const QJsonValue& item : items)
        box->addItem(item.toString());
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << init.defaultText;
    // A box that is not editable ignores a text it has no item for. An unknown default therefore
    // leaves the first item current, which addItem selected when it went into the empty box.
    box->setCurrentText(init.defaultText);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QString ReadComboBox(const QWidget* widget)
{
    return static_cast<const QComboBox*>(widget)->currentText();
}

// findText returns -1 for a text that is not in the list, and setCurrentIndex(-1) then leaves the
// box without a selection, so ReadComboBox gives an empty text afterwards.
void WriteComboBox(QWidget* widget, const SBinderWrite& value)
{
    auto* box = static_cast<QComboBox*>(widget);
    box->setCurrentIndex(box->findText(value.text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Sends the signal by hand because Qt emits it only on a change. Connected slots thus see the
// current text again although nothing new was selected.
void RepublishComboBox(QWidget* widget)
{
    auto* box = static_cast<QComboBox*>(widget);
    const QString text = box->currentText();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type1] combox box publish current text change <---" << text;
    emit box->currentTextChanged(text);
}

// --- range: QSpinBox ---

void InitSpinBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QSpinBox*>(widget);
    // On value relevance the number starts at the midpoint. A kept value replaces it when
    // isKeepCurrentValue is set and the value lies within the new limits, ends included; otherwise
    // the pair's "value" may replace it further down.
    if (init.isRelevance) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Spin Box <---";
        const QJsonObject limits = init.content().toObject();
        const int minimum = limits.value(QStringLiteral("min")).toInt();
        const int maximum = limits.value(QStringLiteral("max")).toInt();
        int value = IntMidpoint(minimum, maximum);
        if (init.isKeepCurrentValue) {
            const int kept = init.defaultText.toInt();
            if (kept >= minimum && kept <= maximum)
                value = kept;
        }
        // The limits go in before the value because setValue clamps to the limits in force: with
        // an old range of 0~10 still set, a new value of 50 would be stored as 10.
        box->setMaximum(maximum);
        box->setMinimum(minimum);
        box->setToolTip(IntRangeTip(minimum, maximum));
        box->setValue(value);
        const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
        if (IsValidJsonValue(rangeCheck)) {
            qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Has the range check <---" << rangeCheck;
            // The tool tip is more than a hint. RangeCheckSpinBox parses it as the list of allowed
            // values, so the list has to replace the plain limits here.
            box->setToolTip(rangeCheck.toString());
        }
        // This "value" counts even without a range list, unlike in a table row. It must be a JSON
        // string, while min and max are JSON numbers: for a number toString() gives an empty text,
        // which toInt() turns into 0.
        const QJsonValue checkValue = limits.value(QStringLiteral("value"));
        if (IsValidJsonValue(checkValue) && !init.isKeepCurrentValue) {
            qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Has the value in valuePair <---" << checkValue;
            box->setValue(checkValue.toString().toInt());
        }
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final Value <---" << box->value();
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init Spin Box  <---";
    UseCLocale(box);
    const QJsonObject limits = init.content().toObject();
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
    // A default that is no number parses as 0 and is then judged like any other. With limits 5~10
    // it is out of range and gives way to the midpoint.
    int value = init.defaultText.toInt();
    if (value > maximum || value < minimum)
        value = IntMidpoint(minimum, maximum);
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << value;
    box->setValue(value);
    const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
    if (IsValidJsonValue(rangeCheck)) {
        box->setToolTip(rangeCheck.toString());
        // Connected by name, so the page class must declare this slot; a wrong name compiles and
        // fails only at run time. Value relevance makes no connection and just swaps the tool tip
        // that RangeCheckSpinBox reads.
        if (init.page)
            QObject::connect(box, SIGNAL(editingFinished()), init.page, SLOT(Slot_RangeCheck()));
    }
}

QString ReadSpinBox(const QWidget* widget)
{
    // The request carries the number in decimal whatever base the box shows.
    const auto* box = static_cast<const QSpinBox*>(widget);
    // A box with base 16 that shows "1f" gives "31". A text that does not parse, such as an empty
    // or half-typed one, falls back to the box's last value.
    bool ok = false;
    const int shown = box->text().toInt(&ok, box->displayIntegerBase());
    return QString::number(ok ? shown : box->value());
}

// The text is decimal here, in the form ReadSpinBox returns, and setValue clamps the number to the
// box's limits. A text that is no number counts as 0.
void WriteSpinBox(QWidget* widget, const SBinderWrite& value)
{
    static_cast<QSpinBox*>(widget)->setValue(value.text.toInt());
}

// The text as shown, in the display base. RangeRow uses it for changes and table cells, so a table
// read is not converted to decimal as a form read is.
QString SpinBoxText(const QWidget* widget)
{
    return static_cast<const QSpinBox*>(widget)->text();
}

void RepublishSpinBox(QWidget* widget)
{
    auto* box = static_cast<QSpinBox*>(widget);
    const QString text = box->text();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type1] spin box publish current text change <---" << text;
    // invokeMethod finds the valueChanged overload that takes a QString by name and argument type
    // at run time. It has to stay the signal that RangeRow names in changeSignal, or its
    // subscribers hear nothing. The direct connection emits it before this call returns.
    QMetaObject::invokeMethod(box, "valueChanged", Qt::DirectConnection, Q_ARG(QString, text));
}

// --- pointRange: QDoubleSpinBox ---

void InitDoubleSpinBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QDoubleSpinBox*>(widget);
    // Value relevance keeps the decimals the box has and looks at neither "rangeCheck" nor
    // "value", unlike InitSpinBox. Limits -10 and 5 give the midpoint -2.5 unless a kept value
    // within the limits takes its place.
    if (init.isRelevance) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Double Spin Box <---";
        const QJsonObject limits = init.content().toObject();
        const double minimum = limits.value(QStringLiteral("min")).toDouble();
        const double maximum = limits.value(QStringLiteral("max")).toDouble();
        double value = (minimum + maximum) * 0.5;
        if (init.isKeepCurrentValue) {
            const double kept = init.defaultText.toDouble();
            if (!(kept > maximum) && !(kept < minimum))
                value = kept;
        }
        box->setMaximum(maximum);
        box->setMinimum(minimum);
        box->setToolTip(DoubleRangeTip(minimum, maximum));
        box->setValue(value);
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final Value <---" << QString::number(box->value(), 'g', 6);
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init Double Spin Box  <---";
    UseCLocale(box);
    const QJsonObject limits = init.content().toObject();
    const double minimum = limits.value(QStringLiteral("min")).toDouble();
    const double maximum = limits.value(QStringLiteral("max")).toDouble();
    // Decimals before the limits: the box rounds its limits to the decimals it has.
    const QJsonValue decimals = init.trait.value(QStringLiteral("decimals"));
    // The decimals come from the trait, while the limits come from content(). Without the setting
    // the box keeps the number it has, and limits and default are rounded to that.
    if (IsValidJsonValue(decimals)) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] == Has the decimals setting <--- " << decimals.toInt();
        box->setDecimals(decimals.toInt());
    }
    box->setMaximum(maximum);
    box->setMinimum(minimum);
    box->setToolTip(DoubleRangeTip(minimum, maximum));
    double value = init.defaultText.toDouble();
    // The test comes before setValue, which would clamp to the nearer limit: with limits 0~10 a
    // default of 12 becomes 5, not 10.
    if (value > maximum || value < minimum)
        value = (maximum + minimum) * 0.5;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << value;
    box->setValue(value);
}

// The text carries the box's decimals, so a box with three decimals that was set to 2.5 reads as
// "2.500".
QString ReadDoubleSpinBox(const QWidget* widget)
{
    return static_cast<const QDoubleSpinBox*>(widget)->text();
}

void WriteDoubleSpinBox(QWidget* widget, const SBinderWrite& value)
{
    static_cast<QDoubleSpinBox*>(widget)->setValue(value.text.toDouble());
}

// --- label: QLabel ---

void InitLabel(QWidget* widget, const SBinderInit& init)
{
    auto* label = static_cast<QLabel*>(widget);
    if (init.isRelevance) {
        const QJsonValue mapped = init.content();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Label <---";
        // Mapped label values have to be JSON strings, since toString() gives an empty text for a
        // JSON number.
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

// --- boolean: QCheckBox ---

void InitCheckBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QCheckBox*>(widget);
    if (init.isRelevance) {
        const QJsonValue mapped = init.content();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Check Box <---";
        // Only the JSON string "true" ticks the box. A JSON boolean gives an empty text from
        // toString() and so clears the tick.
        box->setChecked(mapped.toString() == QLatin1String("true"));
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final Value <---" << mapped;
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init Check Box  <---";
    box->setText(init.member.value(QStringLiteral("caption")).toString());
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << init.defaultText;
    box->setChecked(init.defaultText == QLatin1String("true"));
}

QString ReadCheckBox(const QWidget* widget)
{
    return static_cast<const QCheckBox*>(widget)->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
}

// A write sets the caption as well as the tick, so a member without "caption" clears the text
// beside the box.
void WriteCheckBox(QWidget* widget, const SBinderWrite& value)
{
    auto* box = static_cast<QCheckBox*>(widget);
    box->setChecked(value.text == QLatin1String("true"));
    box->setText(value.member.value(QStringLiteral("caption")).toString());
}

// Unlike the other republish functions this one forces no signal. setChecked(false) emits
// stateChanged only if the box was ticked, and nothing here brings the tick back when the box is
// enabled again.
void RepublishCheckBox(QWidget* widget)
{
    // A disabled check box counts as unticked for its subscribers.
    if (!widget->isEnabled()) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type1] check box publish current check status <---";
        static_cast<QCheckBox*>(widget)->setChecked(false);
    }
}

// --- unsignedRange: CUnsignedSpinBox (index-table cells only) ---

QString ReadUnsignedSpinBox(const QWidget* widget)
{
    return static_cast<const CUnsignedSpinBox*>(widget)->text();
}

// The incoming text is decimal and is formatted in the base that the write carries, not in the one
// the box holds. ReadUnsignedSpinBox returns the text as shown, without converting it back.
void WriteUnsignedSpinBox(QWidget* widget, const SBinderWrite& value)
{
    static_cast<CUnsignedSpinBox*>(widget)->setText(CUnsignedSpinBox::FormatValue(value.text.toUInt(), value.displayBase));
}

// --- table cells ---

// Instance-table spin boxes: limits, and the default (or the midpoint) with its tool tip on the
// first init.
template <typename TBox, typename TValue>
QWidget* NewInstanceSpinBox(QTableWidget* table, const SInstanceCell& cell, TValue minimum, TValue maximum,
                            TValue midpoint, TValue value, QString tip)
{
    // The table becomes the box's parent, but putting the box into a cell is left to the caller.
    auto* box = new TBox(table);
    UseCLocale(box);
    if constexpr (std::is_same_v<TBox, QDoubleSpinBox>) {
        const QJsonValue decimals = cell.limits.value(QStringLiteral("decimals"));
        // Five decimals unless the limits name another number. They are set before the limits
        // because with Qt's default of two a limit of -53.21875 would be stored as -53.22.
        box->setDecimals(IsValidJsonValue(decimals) ? decimals.toInt() : 5);
    }
    box->setMaximum(maximum);
    box->setMinimum(minimum);
    // A box for an appended row gets no tool tip, keeps its step buttons and leaves an
    // out-of-range default to setValue, which clamps it. For a double box with limits 0~10 and a
    // default of 12 that gives 10, while the first init takes the midpoint 5.
    if (cell.isAppended) {
        box->setValue(value);
        return box;
    }
    box->setToolTip(tip);
    if (value > maximum || value < minimum)
        value = midpoint;
    box->setValue(value);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

QWidget* NewInstanceDoubleSpinBox(QTableWidget* table, const SInstanceCell& cell)
{
    const double minimum = cell.limits.value(QStringLiteral("min")).toDouble();
    const double maximum = cell.limits.value(QStringLiteral("max")).toDouble();
    return NewInstanceSpinBox<QDoubleSpinBox>(table, cell, minimum, maximum, (minimum + maximum) * 0.5,
                                              cell.defaultValue.toString().toDouble(),
                                              DoubleRangeTip(minimum, maximum));
}

QWidget* NewInstanceIntSpinBox(QTableWidget* table, const SInstanceCell& cell)
{
    const int minimum = cell.limits.value(QStringLiteral("min")).toInt();
    const int maximum = cell.limits.value(QStringLiteral("max")).toInt();
    return NewInstanceSpinBox<QSpinBox>(table, cell, minimum, maximum, IntMidpoint(minimum, maximum),
                                        cell.defaultValue.toString().toInt(), IntRangeTip(minimum, maximum));
}

// NewInstanceLabel and the instanceCellText field of LabelRow share this, so the label and the
// plain text of a cell agree on "0" for a missing default.
QString InstanceLabelText(const SInstanceCell& cell)
{
    return IsValidJsonValue(cell.defaultValue) ? cell.defaultValue.toString() : QStringLiteral("0");
}

QWidget* NewInstanceLabel(QTableWidget* table, const SInstanceCell& cell)
{
    auto* label = new QLabel(table);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setText(InstanceLabelText(cell));
    return label;
}

// The defaults of a spin-box row: a range list with a value replaces them by that value.
QJsonArray SpinRowDefaults(const SIndexRow& row, const QJsonObject& limits)
{
    // The value counts only beside a range list; alone it is ignored. The result then has a single
    // entry whatever the column count, and DefaultForColumn is still asked for each column.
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

// Spin-box cells of either kind: limits, default or midpoint, and the range list.
template <typename TBox, typename TValue, typename FParse>
void FillSpinRow(const SIndexRow& row, const QJsonObject& limits, const QJsonArray& defaults, TValue minimum,
                 TValue maximum, TValue midpoint, FParse parse, int decimals, const char* rangeCheckSlot)
{
    const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
    const bool hasRangeCheck = IsValidJsonValue(rangeCheck);
    for (int c = 0; c < row.columnCount; ++c) {
        auto* box = new TBox(row.table);
        UseCLocale(box);
        // Decimals before the limits: the box rounds its limits to the decimals it has.
        if constexpr (std::is_same_v<TBox, QDoubleSpinBox>)
            box->setDecimals(decimals);
        box->setMaximum(maximum);
        box->setMinimum(minimum);
        box->setToolTip(std::is_same_v<TBox, QDoubleSpinBox> ? DoubleRangeTip(minimum, maximum)
                                                             : IntRangeTip(int(minimum), int(maximum)));
        // parse turns the column's default text into a number. One outside the limits becomes the
        // midpoint here, before setValue could clamp it to the nearer limit.
        TValue value = parse(DefaultForColumn(defaults, c));
        if (value > maximum || value < minimum)
            value = midpoint;
        box->setValue(value);
        box->setFont(row.font);
        box->setEnabled(row.isEnabled);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // setCellWidget hands the box to the table, which also drops a widget the cell held
        // before.
        row.table->setCellWidget(row.row, c, box);
        if (hasRangeCheck) {
            // The list takes the place of the limits in the tool tip because the range check reads
            // its allowed values from there. Changing this text for display would change the
            // check.
            box->setToolTip(rangeCheck.toString());
            QObject::connect(box, SIGNAL(editingFinished()), row.page, rangeCheckSlot);
        }
    }
}

// The index columns are 58 pixels wide, which cut a value with five decimals ("-53.21875" showed
// as "-53.218"). A decimal row widens its columns to the longer of its limits' texts, at most
// kMaxDecimalColumnWidth (a range of ±2^31 would otherwise take a page's whole width).
void WidenForDecimals(const SIndexRow& row, double minimum, double maximum, int decimals)
{
    // The spin box's frame and text margins take 9 pixels of its cell.
    constexpr int kCellTextMargin = 10;
    constexpr int kMaxDecimalColumnWidth = 78;
    const QFontMetrics metrics(row.font);
    const int text = std::max(metrics.horizontalAdvance(QString::number(minimum, 'f', decimals)),
                              metrics.horizontalAdvance(QString::number(maximum, 'f', decimals)));
    // A text of 60 pixels asks for a width of 70; one of 90 would ask for 100 and gets 78. Columns
    // only grow here, so when several rows call this the widest one wins.
    const int width = std::min(text + kCellTextMargin, kMaxDecimalColumnWidth);
    for (int c = 0; c < row.columnCount; ++c) {
        if (row.table->columnWidth(c) < width)
            row.table->setColumnWidth(c, width);
    }
}

// Decimal cells of index tables are items: a table of them lays out and paints without a widget
// per cell. Each item carries its limits and decimals; the table's delegate makes the spin box
// that edits it when a cell is edited, and the item shows the text that box would show.
constexpr int kDecimalsRole = Qt::UserRole + 0x51;  // present only on decimal cells
// Both limits are stored already rounded to the cell's decimals, see SetDecimalLimits.
constexpr int kMinimumRole = Qt::UserRole + 0x52;
constexpr int kMaximumRole = Qt::UserRole + 0x53;
// The number behind the shown text. SetDecimalValue writes both; setting the text alone would
// leave the editor and TableCellLimits with the old number.
constexpr int kValueRole = Qt::UserRole + 0x54;
// Set only on cells that were filled with a range list, which is how SetDecimalToolTip tells them
// from the others.
constexpr int kRangeListRole = Qt::UserRole + 0x55;

// Goes through the text so that the stored number is the one the cell shows: 2.3456 with two
// decimals becomes "2.35" and then 2.35.
double RoundToDecimals(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toDouble();
}

QString DecimalText(double value, int decimals)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

bool IsDecimalCell(const QModelIndex& index)
{
    return index.isValid() && index.data(kDecimalsRole).isValid();
}

// Null for a null table, an empty cell and an item that is not decimal, so callers can use the
// result as their test for the item path.
QTableWidgetItem* DecimalItem(const QTableWidget* table, int row, int column)
{
    QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    return item && item->data(kDecimalsRole).isValid() ? item : nullptr;
}

// The value as a spin box with the item's limits and decimals would take it.
void SetDecimalValue(QAbstractItemModel* model, const QModelIndex& index, double value)
{
    // Clamps first, then rounds. The limits are rounded to the same decimals, so rounding cannot
    // carry the value past them: with limits 0~10 and two decimals, 12.345 is stored as 10 and
    // shown as "10.00". The limits must therefore be on the item before any value.
    const int decimals = index.data(kDecimalsRole).toInt();
    value = RoundToDecimals(
        qBound(index.data(kMinimumRole).toDouble(), value, index.data(kMaximumRole).toDouble()), decimals);
    // The number goes in before the text, so code that reacts to the new text finds the new number
    // already there.
    model->setData(index, value, kValueRole);
    model->setData(index, DecimalText(value, decimals), Qt::DisplayRole);
}

// The item must already sit in a table, since its model and index come from there.
void SetDecimalItemValue(QTableWidgetItem* item, double value)
{
    QTableWidget* table = item->tableWidget();
    SetDecimalValue(table->model(), table->model()->index(item->row(), item->column()), value);
}

// Writing kDecimalsRole is what makes an item a decimal cell. The stored value is left alone, so
// callers follow with SetDecimalItemValue to bring it within the new limits.
void SetDecimalLimits(QTableWidgetItem* item, double minimum, double maximum, int decimals)
{
    item->setData(kDecimalsRole, decimals);
    item->setData(kMinimumRole, RoundToDecimals(minimum, decimals));
    item->setData(kMaximumRole, RoundToDecimals(maximum, decimals));
}

// Declared ahead for the delegate; the definition comes after the range list functions it is built
// on.
std::optional<double> DoubleRangeListReplacement(const QString& rangeList, double value);

// Edits the decimal cells of a table and passes the others to QStyledItemDelegate. The view calls
// createEditor, then setEditorData to load the number, and setModelData when the edit is
// committed. The spin box exists only during the edit, so limits, decimals and font are taken from
// the item each time.
class CIndexCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!IsDecimalCell(index))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QDoubleSpinBox(parent);
        UseCLocale(box);
        // Decimals before the limits: the box rounds its limits to the decimals it has.
        box->setDecimals(index.data(kDecimalsRole).toInt());
        box->setMaximum(index.data(kMaximumRole).toDouble());
        box->setMinimum(index.data(kMinimumRole).toDouble());
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setFrame(false);
        const QVariant font = index.data(Qt::FontRole);
        if (font.isValid())
            box->setFont(font.value<QFont>());
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = qobject_cast<QDoubleSpinBox*>(editor);
        if (!box || !IsDecimalCell(index)) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        // Loads the stored number rather than parsing the shown text.
        box->setValue(index.data(kValueRole).toDouble());
    }

    // The base class knows nothing of kValueRole and would store the new text beside the old
    // number, so decimal cells are written through SetDecimalValue.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* box = qobject_cast<QDoubleSpinBox*>(editor);
        if (!box || !IsDecimalCell(index)) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // Takes in text that was typed but not yet turned into a number, so that value() is
        // current.
        box->interpretText();
        double value = box->value();
        // A range list replaces a value it does not allow, as it did for the cell's own box.
        const QString rangeList = index.data(kRangeListRole).toString();
        if (!rangeList.isEmpty()) {
            if (const std::optional<double> replacement = DoubleRangeListReplacement(rangeList, value))
                value = *replacement;
        }
        // A replacement is clamped like a typed value, so a list entry outside the limits cannot
        // put the cell outside them.
        SetDecimalValue(model, index, value);
    }
};

void UseIndexCellDelegate(QTableWidget* table)
{
    // Each decimal row calls this, and the test keeps the table from getting a new delegate every
    // time. The class has no Q_OBJECT macro, so qobject_cast could not tell it from its base.
    if (!dynamic_cast<CIndexCellDelegate*>(table->itemDelegate())) {
        // A view does not own its delegate; the table deletes this one because it is the parent.
        table->setItemDelegate(new CIndexCellDelegate(table));
        // A click into a cell edits it, as a click into the spin box a cell held did.
        table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    }
}

// The order within a cell is fixed: limits, then setItem, then the value. SetDecimalItemValue
// reads the limits from the item and finds the item through its table, so it would fail earlier.
void FillDecimalRow(const SIndexRow& row, const QJsonObject& limits, const QJsonArray& defaults, double minimum,
                    double maximum, int decimals)
{
    const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
    const bool hasRangeCheck = IsValidJsonValue(rangeCheck);
    UseIndexCellDelegate(row.table);
    const double midpoint = (minimum + maximum) * 0.5;
    for (int c = 0; c < row.columnCount; ++c) {
        auto* item = new QTableWidgetItem;
        SetDecimalLimits(item, minimum, maximum, decimals);
        item->setToolTip(hasRangeCheck ? rangeCheck.toString() : DoubleRangeTip(minimum, maximum));
        // The delegate reads the list from this role after an edit. It stands in for the
        // editingFinished connection that FillSpinRow gives a cell widget.
        if (hasRangeCheck)
            item->setData(kRangeListRole, rangeCheck.toString());
        item->setFont(row.font);
        const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEditable;
        // A cell without ItemIsEnabled cannot be edited although it stays flagged as editable.
        // SetTableCellEnabled later switches only this one flag.
        item->setFlags(row.isEnabled ? flags | Qt::ItemIsEnabled : flags);
        double value = DefaultForColumn(defaults, c).toDouble();
        if (value > maximum || value < minimum)
            value = midpoint;
        // The table takes ownership of the item and deletes the one it replaces.
        row.table->setItem(row.row, c, item);
        SetDecimalItemValue(item, value);
    }
}

void FillDoubleSpinRow(const SIndexRow& row)
{
    const QJsonObject limits = row.content().toObject();
    const QJsonArray defaults = SpinRowDefaults(row, limits);
    const double minimum = limits.value(QStringLiteral("min")).toDouble();
    const double maximum = limits.value(QStringLiteral("max")).toDouble();
    // Index cells have five decimals by default, whereas a form box without the setting keeps its
    // own number. The setting is also looked up beside the limits here, not in the trait.
    int decimals = 5;
    if (IsValidJsonValue(limits.value(QStringLiteral("decimals")))) {
        decimals = limits.value(QStringLiteral("decimals")).toInt();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== Has the decimals setting <--- "
                           << decimals;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << defaults;
    FillDecimalRow(row, limits, defaults, minimum, maximum, decimals);
    WidenForDecimals(row, minimum, maximum, decimals);
}

void FillIntSpinRow(const SIndexRow& row)
{
    const QJsonObject limits = row.content().toObject();
    const QJsonArray defaults = SpinRowDefaults(row, limits);
    const int minimum = limits.value(QStringLiteral("min")).toInt();
    const int maximum = limits.value(QStringLiteral("max")).toInt();
    // The 0 for decimals has no effect, because FillSpinRow sets decimals only on a
    // QDoubleSpinBox. The slot travels as a name and must exist on row.page.
    FillSpinRow<QSpinBox>(
        row, limits, defaults, minimum, maximum, IntMidpoint(minimum, maximum),
        [](const QString& text) { return text.toInt(); }, 0, SLOT(Slot_RangeCheck()));
    // Seven-digit frequencies do not fit the 58-pixel index columns either.
    WidenForDecimals(row, minimum, maximum, 0);
}

void FillUnsignedSpinRow(const SIndexRow& row)
{
    constexpr int kUnsignedColumnWidth = 75;
    const QJsonObject limits = row.content().toObject();
    // The width is set outright, not only widened as in WidenForDecimals.
    for (int c = 0; c < row.columnCount; ++c)
        row.table->setColumnWidth(c, kUnsignedColumnWidth);
    // These limits are JSON strings, unlike those of the other ranges. QJsonValue::toInt cannot
    // give a number above 2147483647, while toUInt on a text reads up to 4294967295.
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
        auto* box = new CUnsignedSpinBox(row.table, base);
        box->SetMaxValue(maximum);
        box->SetMinValue(minimum);
        box->setToolTip(QString::number(minimum) + QStringLiteral("~") + QString::number(maximum));
        std::uint32_t value = DefaultForColumn(row.defaults, c).toUInt();
        if (value > maximum || value < minimum)
            value = UnsignedMidpoint(minimum, maximum);
        // Defaults arrive as decimal text and are shown in the box's base. One that does not parse
        // counts as 0, and then as the midpoint if 0 lies below the minimum.
        box->setText(CUnsignedSpinBox::FormatValue(value, box->GetDisplayBase()));
        box->setFont(row.font);
        row.table->setCellWidget(row.row, c, box);
    }
}

void FillLabelRow(const SIndexRow& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << row.defaults;
    for (int c = 0; c < row.columnCount; ++c) {
        auto* label = new QLabel(row.table);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFont(row.font);
        label->setText(QStringLiteral("0"));
        label->setEnabled(row.isEnabled);
        // Columns past the end of the defaults keep the "0" set above.
        if (c < row.defaults.size())
            label->setText(row.defaults.at(c).toString());
        row.table->setCellWidget(row.row, c, label);
    }
}

void FillComboBoxRow(const SIndexRow& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << row.defaults;
    // The items come from the trait's "value", not from content() as in InitComboBox, and each
    // column gets its own box with the same items.
    const QJsonArray items =
        LimitedList(row.trait.value(QStringLiteral("value")).toArray(), "item list", row.maxListEntries);
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== listValue <--- " << items;
    for (int c = 0; c < row.columnCount; ++c) {
        auto* box = new QComboBox(row.table);
        for (const QJsonValue& item : items)
            box->addItem(item.toString());
        box->setFont(row.font);
        // A column without a default, or with one that is not among the items, stays on the first
        // item.
        if (c < row.defaults.size())
            box->setCurrentText(row.defaults.at(c).toString());
        row.table->setCellWidget(row.row, c, box);
    }
}

// Value relevance of a spin-box row: new limits, the kept value or the midpoint, and a range
// list's value and tool tip.
template <typename TBox, typename TValue, typename FParse>
void RelevanceSpinRow(const SIndexRelevance& row, TValue minimum, TValue maximum, TValue midpoint, FParse parse,
                      const QString& tip)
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
        auto* box = qobject_cast<TBox*>(row.table->cellWidget(row.row, c));
        // Relevance changes boxes that a fill made earlier and creates none, so an empty cell or
        // one with a widget of another class is passed over.
        if (!box)
            continue;
        const TValue kept = parse(DefaultForColumn(row.defaults, c));
        // The kept value comes from row.defaults, not from the box, and has to lie within the new
        // limits, ends included.
        const TValue value =
            (row.isKeepCurrentValue && !(kept > maximum) && !(kept < minimum)) ? kept : midpoint;
        box->setMaximum(maximum);
        box->setMinimum(minimum);
        // Written even when a range list follows. Without a new list this clears an old one, and
        // the plain limits then serve the range check as a list of one entry.
        box->setToolTip(tip);
        box->setValue(value);
        if constexpr (std::is_same_v<TBox, QSpinBox>)
            qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Final value <--- index[" << c << "] " << value;
        if (IsValidJsonValue(rangeCheck)) {
            // This replaces the value set just above, so a box can report two changes in one pass.
            if (takesCheckValue)
                box->setValue(parse(checkValue.toString()));
            box->setToolTip(rangeCheck.toString());
        }
    }
}

void RelevanceIntSpinRow(const SIndexRelevance& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Spin Box <---";
    const int minimum = row.limits.value(QStringLiteral("min")).toInt();
    const int maximum = row.limits.value(QStringLiteral("max")).toInt();
    RelevanceSpinRow<QSpinBox>(
        row, minimum, maximum, IntMidpoint(minimum, maximum), [](const QString& text) { return text.toInt(); },
        QString::number(minimum) + QStringLiteral("~") + QString::number(maximum));
}

// The tool tip of a cell filled with a range list is the list its edits are checked against.
void SetDecimalToolTip(QTableWidgetItem* item, const QString& tip)
{
    // When the new limits bring no range list, the role receives the plain "low~high" tip, so the
    // delegate stops applying the old list. A cell filled without a list does not get the role
    // here, and its edits stay unchecked.
    item->setToolTip(tip);
    if (item->data(kRangeListRole).isValid())
        item->setData(kRangeListRole, tip);
}

void RelevanceDoubleSpinRow(const SIndexRelevance& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Double Spin Box <---";
    const double minimum = row.limits.value(QStringLiteral("min")).toDouble();
    const double maximum = row.limits.value(QStringLiteral("max")).toDouble();
    const double midpoint = (minimum + maximum) * 0.5;
    const QJsonValue rangeCheck = row.limits.value(QStringLiteral("rangeCheck"));
    const QJsonValue checkValue = row.limits.value(QStringLiteral("value"));
    if (IsValidJsonValue(rangeCheck))
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Has the range check <---" << rangeCheck;
    if (IsValidJsonValue(checkValue))
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Has the value in valuePair <---" << checkValue;
    // A cell takes the pair's value only together with a range list.
    const bool takesCheckValue = IsValidJsonValue(rangeCheck) && IsValidJsonValue(checkValue) && !row.isKeepCurrentValue;
    for (int c = 0; c < row.columnCount; ++c) {
        QTableWidgetItem* item = DecimalItem(row.table, row.row, c);
        if (!item)
            continue;
        const double kept = DefaultForColumn(row.defaults, c).toDouble();
        const double value = (row.isKeepCurrentValue && !(kept > maximum) && !(kept < minimum)) ? kept : midpoint;
        // The decimals stay those of the fill, and the columns are not measured again for the new
        // limits. The value follows below, since it is clamped to what is stored here.
        SetDecimalLimits(item, minimum, maximum, item->data(kDecimalsRole).toInt());
        SetDecimalToolTip(item, DoubleRangeTip(minimum, maximum));
        SetDecimalItemValue(item, value);
        if (IsValidJsonValue(rangeCheck)) {
            // The pair's value is clamped too: with limits 0~10 a "value" of "12" ends as 10.
            if (takesCheckValue)
                SetDecimalItemValue(item, checkValue.toString().toDouble());
            SetDecimalToolTip(item, rangeCheck.toString());
        }
    }
}

// One entry of a range list: "low~high" (inclusive) or a single value.
struct SRangeEntry {
    // Tells which texts are filled: low and high when true, single when false. They stay texts
    // because RangeCheckSpinBox compares single entries by text, while other uses convert them to
    // numbers.
    bool isRange = false;
    QString single;
    QString low;
    QString high;
};

// "1~3,7" gives two entries, a range with low "1" and high "3" and the single "7". A part is split
// at its first tilde, so minus signs stay with their numbers, and empty parts between commas are
// dropped.
QList<SRangeEntry> ParseRangeList(const QString& rangeList)
{
    QList<SRangeEntry> entries;
    const QStringList parts = rangeList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        SRangeEntry entry;
        const int tilde = part.indexOf(QLatin1Char('~'));
        if (tilde >= 0) {
            entry.isRange = true;
            entry.low = part.left(tilde);
            entry.high = part.mid(tilde + 1);
        } else {
            entry.single = part;
        }
        entries.append(entry);
    }
    return entries;
}

// Nothing when an entry of the list allows the value; otherwise the replacement that the first
// entry offers. A list without entries allows nothing and offers nothing: the value stays.
template <typename TValue, typename FAccepts, typename FReplacement>
std::optional<TValue> RangeListReplacement(const QList<SRangeEntry>& entries, FAccepts accepts,
                                           FReplacement replacement)
{
    // The whole list has to be searched before the replacement counts, since a later entry can
    // still allow the value. With "1~3,7" the second entry allows 7, whereas 5 fits neither and
    // gets what the first entry offers. The order of the entries thus decides the replacement.
    std::optional<TValue> first;
    for (const SRangeEntry& entry : entries) {
        if (accepts(entry)) {
            qCDebug(lcFrameworkBinding).noquote() << "find return";
            return std::nullopt;
        }
        if (!first)
            first = replacement(entry);
    }
    return first;
}

void RangeCheckSpinBox(QWidget* widget)
{
    auto* box = static_cast<QSpinBox*>(widget);
    qCDebug(lcFrameworkBinding).noquote() << "---> Slot_RangeCheck <--- " << box->toolTip().split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Single entries compare as texts, so they must be written as the box writes numbers.
    const QString text = box->text();
    const std::optional<int> replacement = RangeListReplacement<int>(
        ParseRangeList(box->toolTip()),
        [&text](const SRangeEntry& entry) {
            const int value = text.toInt();
            // Ranges compare as numbers with both ends included. A single entry "07" does not
            // match a box that shows "7".
            return entry.isRange ? value >= entry.low.toInt() && value <= entry.high.toInt() : text == entry.single;
        },
        [](const SRangeEntry& entry) {
            return entry.isRange ? IntMidpoint(entry.low.toInt(), entry.high.toInt()) : entry.single.toInt();
        });
    // setValue does not emit editingFinished, so a correction does not start the check again.
    if (replacement)
        box->setValue(*replacement);
}

void RangeCheckDoubleSpinBox(QWidget* widget)
{
    auto* box = static_cast<QDoubleSpinBox*>(widget);
    qCDebug(lcFrameworkBinding).noquote() << "---> Slot_PointRangeCheck <--- "
                                          << box->toolTip().split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Single entries compare as numbers here, unlike in RangeCheckSpinBox, so the entry "7" allows
    // a box that shows "7.000".
    const double value = box->text().toDouble();
    const std::optional<double> replacement = RangeListReplacement<double>(
        ParseRangeList(box->toolTip()),
        [value](const SRangeEntry& entry) {
            return entry.isRange ? value >= entry.low.toDouble() && value <= entry.high.toDouble()
                                 : value == entry.single.toDouble();
        },
        [](const SRangeEntry& entry) {
            return entry.isRange ? (entry.low.toDouble() + entry.high.toDouble()) * 0.5 : entry.single.toDouble();
        });
    if (replacement)
        box->setValue(*replacement);
}

// The same rules as in RangeCheckDoubleSpinBox, for cells that have no box outside an edit; a
// change to one belongs in the other too. For "1~3,7" a value of 5 gives (1 + 3) * 0.5 = 2, and a
// value of 7 gives nothing.
std::optional<double> DoubleRangeListReplacement(const QString& rangeList, double value)
{
    return RangeListReplacement<double>(
        ParseRangeList(rangeList),
        [value](const SRangeEntry& entry) {
            return entry.isRange ? value >= entry.low.toDouble() && value <= entry.high.toDouble()
                                 : value == entry.single.toDouble();
        },
        [](const SRangeEntry& entry) {
            return entry.isRange ? (entry.low.toDouble() + entry.high.toDouble()) * 0.5 : entry.single.toDouble();
        });
}

// setValue clamps, so a box with limits 5~10 goes to 5, not to 0.
void ZeroSpinBox(QWidget* widget)
{
    static_cast<QSpinBox*>(widget)->setValue(0);
}

void ZeroDoubleSpinBox(QWidget* widget)
{
    static_cast<QDoubleSpinBox*>(widget)->setValue(0);
}

// The base comes from the box itself, since no SBinderWrite brings one here.
void ZeroUnsignedSpinBox(QWidget* widget)
{
    auto* box = static_cast<CUnsignedSpinBox*>(widget);
    box->setText(CUnsignedSpinBox::FormatValue(0, box->GetDisplayBase()));
}

// Bit n stands for table group type n, the form that ShowsResultsInTables tests: kGroup2 is 4,
// kGroup3 is 8, and a row with both holds 12.
constexpr unsigned kGroup2 = 1u << 2;
constexpr unsigned kGroup3 = 1u << 3;

// Signal and slot texts are resolved when a connection is made, not by the compiler, so they must
// match the declarations to the letter. changeText gives the same text that currentTextChanged
// carries, which lets a caller ask for it without waiting for a change.
SWidgetBinder ListRow()
{
    SWidgetBinder row;
    row.dataType = "list";
    row.className = "QComboBox";
    row.init = InitComboBox;
    row.read = ReadComboBox;
    row.write = WriteComboBox;
    row.changeSignal = SIGNAL(currentTextChanged(QString));
    row.valueSlot = SLOT(Slot_ValueChange(QString));
    row.statusSlot = SLOT(Slot_EnableStatusChange(QString));
    row.changeText = ReadComboBox;
    row.republish = RepublishComboBox;
    row.readCell = ReadComboBox;
    row.fillIndexRow = FillComboBoxRow;
    return row;
}

// read and readCell differ for a box that is not shown in decimal: a form read converts to
// decimal, a cell read returns the text as shown.
SWidgetBinder RangeRow()
{
    SWidgetBinder row;
    row.dataType = "range";
    row.className = "QSpinBox";
    row.init = InitSpinBox;
    row.read = ReadSpinBox;
    row.write = WriteSpinBox;
    // A spin box publishes its enabled state only; its text, in the base it shows, is the key.
    row.changeSignal = SIGNAL(valueChanged(QString));
    row.statusSlot = SLOT(Slot_EnableStatusChange(QString));
    row.changeText = SpinBoxText;
    row.republish = RepublishSpinBox;
    row.readCell = SpinBoxText;
    row.resultTableGroups = kGroup2 | kGroup3;
    row.newInstanceCell = NewInstanceIntSpinBox;
    row.fillIndexRow = FillIntSpinRow;
    row.relevanceIndexRow = RelevanceIntSpinRow;
    row.hasLimits = true;
    row.zero = ZeroSpinBox;
    row.rangeCheck = RangeCheckSpinBox;
    return row;
}

// Sets neither a change signal nor a republish function, so a double spin box has no entry for
// reporting its changes.
SWidgetBinder PointRangeRow()
{
    SWidgetBinder row;
    row.dataType = "pointRange";
    row.className = "QDoubleSpinBox";
    row.init = InitDoubleSpinBox;
    row.read = ReadDoubleSpinBox;
    row.write = WriteDoubleSpinBox;
    row.readCell = ReadDoubleSpinBox;
    row.resultTableGroups = kGroup2 | kGroup3;
    row.newInstanceCell = NewInstanceDoubleSpinBox;
    // This pointer is also the mark of the decimal kind. ReadTableCell and WriteTableCell compare
    // it with FillDoubleSpinRow before they touch a decimal item, so another fill function here
    // would cut them off.
    row.fillIndexRow = FillDoubleSpinRow;
    row.relevanceIndexRow = RelevanceDoubleSpinRow;
    row.hasLimits = true;
    row.zero = ZeroDoubleSpinBox;
    row.rangeCheck = RangeCheckDoubleSpinBox;
    return row;
}

SWidgetBinder LabelRow()
{
    SWidgetBinder row;
    row.dataType = "label";
    row.className = "QLabel";
    row.init = InitLabel;
    row.read = ReadLabel;
    row.write = WriteLabel;
    row.readCell = ReadLabel;
    row.resultTableGroups = kGroup2 | kGroup3;
    row.newInstanceCell = NewInstanceLabel;
    row.instanceCellText = InstanceLabelText;
    row.fillIndexRow = FillLabelRow;
    return row;
}

// No cell functions are set, so a "boolean" member gets no table binder and cannot be read from a
// table.
SWidgetBinder BooleanRow()
{
    SWidgetBinder row;
    row.dataType = "boolean";
    row.className = "QCheckBox";
    row.init = InitCheckBox;
    row.read = ReadCheckBox;
    row.write = WriteCheckBox;
    row.changeSignal = SIGNAL(stateChanged(int));
    row.valueSlot = SLOT(Slot_CheckBoxValueChange(int));
    row.statusSlot = SLOT(Slot_CheckBoxEnableStatusChange(int));
    row.changeText = ReadCheckBox;
    row.republish = RepublishCheckBox;
    return row;
}

// Without an init function the form lookups pass this row over; it is found through the cell and
// table lookups.
SWidgetBinder UnsignedRangeRow()
{
    SWidgetBinder row;
    row.dataType = "unsignedRange";
    row.className = "CUnsignedSpinBox";
    row.read = ReadUnsignedSpinBox;
    row.write = WriteUnsignedSpinBox;
    row.readCell = ReadUnsignedSpinBox;
    row.resultTableGroups = kGroup3;
    row.fillIndexRow = FillUnsignedSpinRow;
    row.showsInDisplayBase = true;
    row.hasLimits = true;
    row.zero = ZeroUnsignedSpinBox;
    return row;
}

// Built on first use: lookups from other files' static initialisers find the rows made.
const std::array<SWidgetBinder, 6>& Rows()
{
    // The rows live until the program ends, so pointers returned by the lookups stay valid. A new
    // kind needs the array size raised here and in the return type.
    static const std::array<SWidgetBinder, 6> rows{ListRow(),  RangeRow(),   PointRangeRow(),
                                                   LabelRow(), BooleanRow(), UnsignedRangeRow()};
    return rows;
}

// The match is exact and case-sensitive, so "Range" does not find "range". Callers must expect
// null for an unknown type.
const SWidgetBinder* FindRow(const QString& dataType)
{
    for (const SWidgetBinder& row : Rows()) {
        if (dataType == QLatin1String(row.dataType))
            return &row;
    }
    return nullptr;
}

}  // namespace

// count is written without a test and must not be null. The array belongs to Rows(), so the caller
// must not free it.
const SWidgetBinder* BinderRows(int* count)
{
    *count = static_cast<int>(Rows().size());
    return Rows().data();
}

// Type and widget class must both fit the row: "range" on a QLabel finds nothing. The row
// functions rely on this, because they static_cast the widget without a test of their own.
const SWidgetBinder* FindFormBinder(const QString& dataType, const QWidget* widget)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && row->init && IsClass(widget, row->className) ? row : nullptr;
}

// Serves callers that have a widget but no data type; the first row with an init function and a
// fitting class wins.
const SWidgetBinder* FindFormBinderOfClass(const QWidget* widget)
{
    for (const SWidgetBinder& row : Rows()) {
        if (row.init && IsClass(widget, row.className))
            return &row;
    }
    return nullptr;
}

// Does not ask for an init function as FindFormBinder does, so unsigned cells are found too.
const SWidgetBinder* FindCellBinder(const QString& dataType, const QWidget* cell)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && IsClass(cell, row->className) ? row : nullptr;
}

const SWidgetBinder* FindTableBinder(const QString& dataType, int groupType)
{
    const SWidgetBinder* row = FindRow(dataType);
    // Group 2 needs a row that can build instance cells, group 3 one that can fill an index row.
    // Other groups have no table binder.
    if (groupType == 2)
        return row && row->newInstanceCell ? row : nullptr;
    if (groupType != 3)
        return nullptr;
    // A known type without a fill function, such as "boolean", ends here with null and does not
    // reach the fallback by name.
    if (row)
        return row->fillIndexRow ? row : nullptr;
    // An unknown type whose name contains "Range" or "range", say "someRange", is filled as int
    // spin boxes. Other unknown types get null.
    const bool isRangeKind = dataType.contains(QLatin1String("Range")) || dataType.contains(QLatin1String("range"));
    return isRangeKind ? FindRow(QStringLiteral("range")) : nullptr;
}

bool ShowsResultsInTables(const QString& dataType, int groupType)
{
    const SWidgetBinder* row = FindRow(dataType);
    // The bounds keep the shift defined, as a 32-bit value must not be shifted by a negative count
    // or by 32 or more. "unsignedRange" has the mask 8: group 3 tests 8 & 8 and gives true, group
    // 2 tests 8 & 4 and gives false.
    return row && groupType >= 0 && groupType < 32 && (row->resultTableGroups & (1u << groupType)) != 0;
}

bool ReadsFromTables(const QString& dataType)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && row->readCell;
}

bool IsKnownDataType(const QString& dataType)
{
    return FindRow(dataType) != nullptr;
}

bool HasLimits(const QString& dataType)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && row->hasLimits;
}

// True says that a check ran, not that the value was changed. The check is picked by widget class
// alone, and a null widget or a class without a check, such as a label, gives false.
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
    // A cell widget takes precedence over an item in the same cell. Decimal cells have no widget
    // and are answered by their item's text at the end.
    if (QWidget* cell = table->cellWidget(row, column)) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(cell))
            return spin->text();
        if (auto* label = qobject_cast<QLabel*>(cell))
            return label->text();
        if (auto* combo = qobject_cast<QComboBox*>(cell))
            return combo->currentText();
        if (auto* field = qobject_cast<QLineEdit*>(cell))
            return field->text();
        // A widget of another class gives an empty text and does not fall back to the item.
        return QString();
    }
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// True means that a cell of a supported kind was found, not that the text was taken as given: spin
// boxes and decimal items clamp to their limits, and a combo box that is not editable keeps its
// selection when it has no such item.
bool SetTableCellValue(QTableWidget* table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = DecimalItem(table, row, column)) {
        SetDecimalItemValue(item, text.toDouble());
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
    // A widget also counts as disabled while the table around it is disabled, whereas an item
    // answers from its own flag alone.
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
    // Only the enabled flag changes, so a cell that is disabled and enabled again is as selectable
    // and editable as before.
    item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    return true;
}

bool IsDecimalTableCell(const QTableWidget* table, int row, int column)
{
    return DecimalItem(table, row, column) != nullptr;
}

STableCellLimits TableCellLimits(const QTableWidget* table, int row, int column)
{
    // Fields that no branch sets keep the defaults of STableCellLimits: all of them for a null
    // table, an empty cell or another widget, and decimals for an int spin box.
    STableCellLimits limits;
    if (const QTableWidgetItem* item = DecimalItem(table, row, column)) {
        limits.minimum = item->data(kMinimumRole).toDouble();
        limits.maximum = item->data(kMaximumRole).toDouble();
        limits.decimals = item->data(kDecimalsRole).toInt();
        limits.value = item->data(kValueRole).toDouble();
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

// For a spin box or decimal cell with a range list this is the list its edits are checked against,
// not a description of it.
QString TableCellToolTip(const QTableWidget* table, int row, int column)
{
    if (!table)
        return QString();
    if (QWidget* cell = table->cellWidget(row, column))
        return cell->toolTip();
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->toolTip() : QString();
}

// text is left untouched when the result is false. Unlike in TableCellText the table must not be
// null, because the widget path uses it without a test.
bool ReadTableCell(const QTableWidget* table, int row, int column, const QString& dataType, QString* text)
{
    if (DecimalItem(table, row, column)) {
        const SWidgetBinder* binder = FindRow(dataType);
        // A decimal item answers only to the type whose row fills decimal cells, so asking for a
        // "label" there gives false rather than the number.
        if (!binder || binder->fillIndexRow != FillDoubleSpinRow)
            return false;
        *text = table->item(row, column)->text();
        return true;
    }
    QWidget* cell = table->cellWidget(row, column);
    const SWidgetBinder* binder = FindCellBinder(dataType, cell);
    if (!binder || !binder->readCell)
        return false;
    *text = binder->readCell(cell);
    return true;
}

void WriteTableCell(QTableWidget* table, int row, int column, const QString& dataType, const SBinderWrite& value)
{
    if (QTableWidgetItem* item = DecimalItem(table, row, column)) {
        const SWidgetBinder* binder = FindRow(dataType);
        if (binder && binder->fillIndexRow == FillDoubleSpinRow)
            SetDecimalItemValue(item, value.text.toDouble());
        // A decimal item ends here even when the type did not fit; the write is then dropped and
        // the caller is not told.
        return;
    }
    QWidget* cell = table->cellWidget(row, column);
    // write is called without a null test because all six rows set it; a new row has to do the
    // same.
    if (const SWidgetBinder* binder = FindCellBinder(dataType, cell))
        binder->write(cell, value);
}

// Zero means the nearest value a cell allows: a decimal cell with limits 5~10 goes to 5. Labels
// and combo boxes have no zero function and keep their content.
void ZeroTable(QTableWidget* table)
{
    if (!table)
        return;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (QTableWidgetItem* item = DecimalItem(table, r, c)) {
                SetDecimalItemValue(item, 0);
                continue;
            }
            QWidget* cell = table->cellWidget(r, c);
            if (!cell)
                continue;
            for (const SWidgetBinder& row : Rows()) {
                if (row.zero && IsClass(cell, row.className)) {
                    row.zero(cell);
                    break;
                }
            }
        }
    }
}

}  // namespace binding
