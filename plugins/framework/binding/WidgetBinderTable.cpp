#include "framework/binding/WidgetBinderTable.h"
#include "framework/binding/FrameworkLogging.h"

#include "framework/binding/BindingSupport.h"
#include "framework/gui/CUnsignedSpinBox.h"
#include "framework/binding/JsonModelPath.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMetaObject>
#include <QPalette>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <type_traits>

namespace binding {
namespace {

QString IntRangeTip(int minimum, int maximum)
{
    return QString::number(minimum) + QStringLiteral("~") + QString::number(maximum);
}

QString DoubleRangeTip(double minimum, double maximum)
{
    return QString::number(minimum, 'g', 6) + QStringLiteral("~") + QString::number(maximum, 'g', 6);
}

// --- list: QComboBox ---

// Reports a selection change of the box as the box itself does.
void ReportComboBoxSelection(QComboBox* box, int index, const QString& text)
{
    emit box->currentIndexChanged(index);
#if QT_DEPRECATED_SINCE(5, 13)
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    emit box->currentIndexChanged(text);
    QT_WARNING_POP
#endif
    emit box->currentTextChanged(text);
}

// A subscribed list takes its new entries in one go. Filled one entry at a time, every insert
// would lay the box out again and the first one would set off the whole cascade of its own
// subscribers (and the page's selection exchange) while the list was still half filled. It
// reports what it always reported, once the entries are in: the empty selection of the cleared
// list, then its first entry (pages that count the changes see the same ones).
void RefillComboBox(QComboBox* box, const QJsonArray& items)
{
    QStringList texts;
    texts.reserve(items.size());
    for (const QJsonValue& item : items)
        texts.append(item.toString());
    const bool wasEmpty = box->currentIndex() < 0;
    {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(texts);
        box->setCurrentIndex(texts.isEmpty() ? -1 : 0);
    }
    if (!wasEmpty)
        ReportComboBoxSelection(box, -1, QString());
    if (!texts.isEmpty())
        ReportComboBoxSelection(box, 0, box->currentText());
}

void InitComboBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QComboBox*>(widget);
    if (init.isRelevance) {
        const QJsonValue mapped = init.content();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Combobox List <---";
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final value <---" << mapped;
        const QJsonArray items = LimitedList(mapped.toArray(), "item list", init.maxListEntries);
        RefillComboBox(box, items);
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init Combo Box  <---";
    box->clear();
    const QJsonArray items = LimitedList(init.content().toArray(), "item list", init.maxListEntries);
    for (const QJsonValue& item : items)
        box->addItem(item.toString());
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << init.defaultText;
    box->setCurrentText(init.defaultText);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QString ReadComboBox(const QWidget* widget)
{
    return static_cast<const QComboBox*>(widget)->currentText();
}

void WriteComboBox(QWidget* widget, const SBinderWrite& value)
{
    auto* box = static_cast<QComboBox*>(widget);
    box->setCurrentIndex(box->findText(value.text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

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
        box->setMaximum(maximum);
        box->setMinimum(minimum);
        box->setToolTip(IntRangeTip(minimum, maximum));
        box->setValue(value);
        const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
        if (IsValidJsonValue(rangeCheck)) {
            qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Has the range check <---" << rangeCheck;
            box->setToolTip(rangeCheck.toString());
        }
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
    int value = init.defaultText.toInt();
    if (value > maximum || value < minimum)
        value = IntMidpoint(minimum, maximum);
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
    static_cast<QSpinBox*>(widget)->setValue(value.text.toInt());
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

// --- pointRange: QDoubleSpinBox ---

void InitDoubleSpinBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QDoubleSpinBox*>(widget);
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
    if (IsValidJsonValue(decimals)) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] == Has the decimals setting <--- " << decimals.toInt();
        box->setDecimals(decimals.toInt());
    }
    box->setMaximum(maximum);
    box->setMinimum(minimum);
    box->setToolTip(DoubleRangeTip(minimum, maximum));
    double value = init.defaultText.toDouble();
    if (value > maximum || value < minimum)
        value = (maximum + minimum) * 0.5;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << value;
    box->setValue(value);
}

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

void WriteCheckBox(QWidget* widget, const SBinderWrite& value)
{
    auto* box = static_cast<QCheckBox*>(widget);
    box->setChecked(value.text == QLatin1String("true"));
    box->setText(value.member.value(QStringLiteral("caption")).toString());
}

void RepublishCheckBox(QWidget* widget)
{
    // A disabled check box counts as unticked for its subscribers.
    if (!widget->isEnabled()) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type1] check box publish current check status <---";
        static_cast<QCheckBox*>(widget)->setChecked(false);
    }
}
// --- table cells ---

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

const SWidgetBinder* FindRow(const QString& dataType);
std::optional<double> DoubleRangeListReplacement(const QString& rangeList, double value);
std::optional<int> IntRangeListReplacement(const QString& rangeList, const QString& text);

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
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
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

// A list cell shows one of its choices, or nothing for a text it does not offer.
void SetListText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    const bool offered = index.data(kChoicesRole).toStringList().contains(text);
    model->setData(index, offered ? text : QString(), Qt::DisplayRole);
}

void SetItemValue(QTableWidgetItem* item, const std::function<void(QAbstractItemModel*, const QModelIndex&)>& set)
{
    set(item->tableWidget()->model(), IndexOf(item));
}

// What a result or an accessor writes into a cell of each kind (numbers as a request carries
// them: decimal text).
void SetRangeCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    SetIntegerValue(model, index, text.toDouble());  // "7", "7.0" or "7e0" alike
}

void SetPointRangeCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    SetDecimalValue(model, index, text.toDouble());
}

void SetUnsignedCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (ok)
        SetUnsignedValue(model, index, value);
}

void SetLabelCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    model->setData(index, text, Qt::DisplayRole);
}

void ZeroRangeCell(QAbstractItemModel* model, const QModelIndex& index)
{
    SetIntegerValue(model, index, 0);
}

void ZeroPointRangeCell(QAbstractItemModel* model, const QModelIndex& index)
{
    SetDecimalValue(model, index, 0);
}

void ZeroUnsignedCell(QAbstractItemModel* model, const QModelIndex& index)
{
    SetUnsignedValue(model, index, 0);
}

void SetNumberLimits(QTableWidgetItem* item, const char* kind, const QVariant& minimum, const QVariant& maximum)
{
    item->setData(kKindRole, QString::fromLatin1(kind));
    item->setData(kMinimumRole, minimum);
    item->setData(kMaximumRole, maximum);
}

void SetDecimalLimits(QTableWidgetItem* item, double minimum, double maximum, int decimals)
{
    item->setData(kDecimalsRole, decimals);
    SetNumberLimits(item, kPointRangeKind, RoundToDecimals(minimum, decimals), RoundToDecimals(maximum, decimals));
}

// The flags of a cell a person may edit, enabled or not.
Qt::ItemFlags EditableFlags(bool enabled)
{
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return enabled ? flags | Qt::ItemIsEnabled : flags;
}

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
    // A range list replaces a value it does not allow, as it did for the cell's own box.
    const QString rangeList = index.data(kRangeListRole).toString();
    if (!rangeList.isEmpty()) {
        if (const std::optional<int> replacement = IntRangeListReplacement(rangeList, box->text()))
            value = *replacement;
    }
    SetIntegerValue(model, index, value);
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

void PointRangeCellToEditor(QWidget* editor, const QModelIndex& index)
{
    static_cast<QDoubleSpinBox*>(editor)->setValue(index.data(kValueRole).toDouble());
}

void PointRangeEditorToCell(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)
{
    auto* box = static_cast<QDoubleSpinBox*>(editor);
    box->interpretText();
    double value = box->value();
    const QString rangeList = index.data(kRangeListRole).toString();
    if (!rangeList.isEmpty()) {
        if (const std::optional<double> replacement = DoubleRangeListReplacement(rangeList, value))
            value = *replacement;
    }
    SetDecimalValue(model, index, value);
}

QWidget* NewUnsignedEditor(QWidget* parent, const QModelIndex& index)
{
    auto* field = new CUnsignedSpinBox(parent, index.data(kBaseRole).toInt());
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        field->setFont(font.value<QFont>());
    field->SetMaxValue(static_cast<std::uint32_t>(index.data(kMaximumRole).toULongLong()));
    field->SetMinValue(static_cast<std::uint32_t>(index.data(kMinimumRole).toULongLong()));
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

QWidget* NewListEditor(QWidget* parent, const QModelIndex& index)
{
    auto* box = NewCellEditor<QComboBox>(parent, index);
    box->addItems(index.data(kChoicesRole).toStringList());
    return box;
}

void ListCellToEditor(QWidget* editor, const QModelIndex& index)
{
    static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::DisplayRole).toString());
}

void ListEditorToCell(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)
{
    SetListText(model, index, static_cast<QComboBox*>(editor)->currentText());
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
    }
};

// The table's cells get their editors from the delegate; a click into a cell edits it, as a
// click into the widget a cell held did.
void UseCellDelegate(QTableWidget* table)
{
    if (!dynamic_cast<CTableCellDelegate*>(table->itemDelegate())) {
        table->setItemDelegate(new CTableCellDelegate(table));
        table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    }
}

// Puts a cell item into the table and sets its value through `set` (which needs the item's
// place in the model).
void PlaceCell(QTableWidget* table, int row, int column, QTableWidgetItem* item,
               const std::function<void(QAbstractItemModel*, const QModelIndex&)>& set = {})
{
    UseCellDelegate(table);
    table->setItem(row, column, item);
    if (set)
        SetItemValue(item, set);
}

// Instance-table cells: limits, and the default (or the midpoint) with its tool tip on the first
// init; a row the result display appends keeps its step buttons, and its limits bound its value.
void PlaceInstanceRange(QTableWidget* table, int row, int column, const SInstanceCell& cell)
{
    const int minimum = cell.limits.value(QStringLiteral("min")).toInt();
    const int maximum = cell.limits.value(QStringLiteral("max")).toInt();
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

void PlaceInstancePointRange(QTableWidget* table, int row, int column, const SInstanceCell& cell)
{
    const double minimum = cell.limits.value(QStringLiteral("min")).toDouble();
    const double maximum = cell.limits.value(QStringLiteral("max")).toDouble();
    const QJsonValue decimals = cell.limits.value(QStringLiteral("decimals"));
    auto* item = new QTableWidgetItem;
    SetDecimalLimits(item, minimum, maximum, IsValidJsonValue(decimals) ? decimals.toInt() : 5);
    item->setFlags(EditableFlags(true));
    item->setFont(cell.font);
    double value = cell.defaultValue.toString().toDouble();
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

void PlaceInstanceLabel(QTableWidget* table, int row, int column, const SInstanceCell& cell)
{
    auto* item = new QTableWidgetItem(IsValidJsonValue(cell.defaultValue) ? cell.defaultValue.toString()
                                                                          : QStringLiteral("0"));
    item->setData(kKindRole, QString::fromLatin1(kLabelKind));
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFont(cell.font);
    PlaceCell(table, row, column, item);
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

// The index columns are 58 pixels wide, which cut a value with five decimals ("-53.21875" showed
// as "-53.218"). A number row widens its columns to the longer of its limits' texts, at most
// kMaxDecimalColumnWidth (a range of ±2^31 would otherwise take a page's whole width).
void WidenForDecimals(const SIndexRow& row, double minimum, double maximum, int decimals)
{
    // The editor's frame and text margins take 9 pixels of its cell.
    constexpr int kCellTextMargin = 10;
    constexpr int kMaxDecimalColumnWidth = 78;
    const QFontMetrics metrics(row.font);
    const int text = std::max(metrics.horizontalAdvance(QString::number(minimum, 'f', decimals)),
                              metrics.horizontalAdvance(QString::number(maximum, 'f', decimals)));
    const int width = std::min(text + kCellTextMargin, kMaxDecimalColumnWidth);
    for (int c = 0; c < row.columnCount; ++c) {
        if (row.table->columnWidth(c) < width)
            row.table->setColumnWidth(c, width);
    }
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

void FillDoubleSpinRow(const SIndexRow& row)
{
    const QJsonObject limits = row.content().toObject();
    const QJsonArray defaults = SpinRowDefaults(row, limits);
    const double minimum = limits.value(QStringLiteral("min")).toDouble();
    const double maximum = limits.value(QStringLiteral("max")).toDouble();
    int decimals = 5;
    if (IsValidJsonValue(limits.value(QStringLiteral("decimals")))) {
        decimals = limits.value(QStringLiteral("decimals")).toInt();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== Has the decimals setting <--- "
                           << decimals;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << defaults;
    const double midpoint = (minimum + maximum) * 0.5;
    FillNumberRow(
        row, limits, DoubleRangeTip(minimum, maximum),
        [=](QTableWidgetItem* item) { SetDecimalLimits(item, minimum, maximum, decimals); },
        [&](QAbstractItemModel* model, const QModelIndex& index, int c) {
            double value = DefaultForColumn(defaults, c).toDouble();
            if (value > maximum || value < minimum)
                value = midpoint;
            SetDecimalValue(model, index, value);
        });
    WidenForDecimals(row, minimum, maximum, decimals);
}

void FillIntSpinRow(const SIndexRow& row)
{
    const QJsonObject limits = row.content().toObject();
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
    // Seven-digit frequencies do not fit the 58-pixel index columns either.
    WidenForDecimals(row, minimum, maximum, 0);
}

void FillUnsignedSpinRow(const SIndexRow& row)
{
    constexpr int kUnsignedColumnWidth = 75;
    const QJsonObject limits = row.content().toObject();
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
        item->setToolTip(QString::number(minimum) + QStringLiteral("~") + QString::number(maximum));
        item->setFont(row.font);
        item->setFlags(EditableFlags(true));
        std::uint32_t value = DefaultForColumn(row.defaults, c).toUInt();
        if (value > maximum || value < minimum)
            value = UnsignedMidpoint(minimum, maximum);
        PlaceCell(row.table, row.row, c, item,
                  [value](QAbstractItemModel* model, const QModelIndex& index) { SetUnsignedValue(model, index, value); });
    }
}

void FillLabelRow(const SIndexRow& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << row.defaults;
    for (int c = 0; c < row.columnCount; ++c) {
        auto* item = new QTableWidgetItem(c < row.defaults.size() ? row.defaults.at(c).toString() : QStringLiteral("0"));
        item->setData(kKindRole, QString::fromLatin1(kLabelKind));
        item->setFont(row.font);
        item->setFlags(row.isEnabled ? Qt::ItemIsEnabled : Qt::NoItemFlags);
        PlaceCell(row.table, row.row, c, item);
    }
}

void FillComboBoxRow(const SIndexRow& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << row.defaults;
    const QJsonArray items =
        LimitedList(row.trait.value(QStringLiteral("value")).toArray(), "item list", row.maxListEntries);
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== listValue <--- " << items;
    QStringList choices;
    for (const QJsonValue& item : items)
        choices.append(item.toString());
    for (int c = 0; c < row.columnCount; ++c) {
        auto* item = new QTableWidgetItem;
        item->setData(kKindRole, QString::fromLatin1(kListKind));
        item->setData(kChoicesRole, choices);
        item->setFont(row.font);
        item->setFlags(EditableFlags(true));
        // The first choice unless the default is one of them, as a list shows it.
        QString text = choices.value(0);
        if (c < row.defaults.size() && choices.contains(row.defaults.at(c).toString()))
            text = row.defaults.at(c).toString();
        item->setText(text);
        PlaceCell(row.table, row.row, c, item);
    }
}

// The tool tip of a cell filled with a range list is the list its edits are checked against.
void SetNumberToolTip(QTableWidgetItem* item, const QString& tip)
{
    item->setToolTip(tip);
    if (item->data(kRangeListRole).isValid())
        item->setData(kRangeListRole, tip);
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

void RelevanceIntSpinRow(const SIndexRelevance& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Spin Box <---";
    const int minimum = row.limits.value(QStringLiteral("min")).toInt();
    const int maximum = row.limits.value(QStringLiteral("max")).toInt();
    RelevanceNumberRow<int>(
        row, kRangeKind, minimum, maximum, IntMidpoint(minimum, maximum), IntRangeTip(minimum, maximum),
        [](const QString& text) { return text.toInt(); },
        [=](QTableWidgetItem* item) { SetNumberLimits(item, kRangeKind, minimum, maximum); },
        [](QAbstractItemModel* model, const QModelIndex& index, int value) { SetIntegerValue(model, index, value); });
}

void RelevanceDoubleSpinRow(const SIndexRelevance& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Double Spin Box <---";
    const double minimum = row.limits.value(QStringLiteral("min")).toDouble();
    const double maximum = row.limits.value(QStringLiteral("max")).toDouble();
    RelevanceNumberRow<double>(
        row, kPointRangeKind, minimum, maximum, (minimum + maximum) * 0.5, DoubleRangeTip(minimum, maximum),
        [](const QString& text) { return text.toDouble(); },
        [=](QTableWidgetItem* item) { SetDecimalLimits(item, minimum, maximum, item->data(kDecimalsRole).toInt()); },
        [](QAbstractItemModel* model, const QModelIndex& index, double value) { SetDecimalValue(model, index, value); });
}

// One entry of a range list: "low~high" (inclusive) or a single value.
struct SRangeEntry {
    bool isRange = false;
    QString single;
    QString low;
    QString high;
};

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
            return entry.isRange ? value >= entry.low.toInt() && value <= entry.high.toInt() : text == entry.single;
        },
        [](const SRangeEntry& entry) {
            return entry.isRange ? IntMidpoint(entry.low.toInt(), entry.high.toInt()) : entry.single.toInt();
        });
    if (replacement)
        box->setValue(*replacement);
}

void RangeCheckDoubleSpinBox(QWidget* widget)
{
    auto* box = static_cast<QDoubleSpinBox*>(widget);
    qCDebug(lcFrameworkBinding).noquote() << "---> Slot_PointRangeCheck <--- "
                                          << box->toolTip().split(QLatin1Char(','), Qt::SkipEmptyParts);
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


std::optional<int> IntRangeListReplacement(const QString& rangeList, const QString& text)
{
    // Single entries compare as texts, so they must be written as the box writes numbers.
    return RangeListReplacement<int>(
        ParseRangeList(rangeList),
        [&text](const SRangeEntry& entry) {
            const int value = text.toInt();
            return entry.isRange ? value >= entry.low.toInt() && value <= entry.high.toInt() : text == entry.single;
        },
        [](const SRangeEntry& entry) {
            return entry.isRange ? IntMidpoint(entry.low.toInt(), entry.high.toInt()) : entry.single.toInt();
        });
}

constexpr unsigned kGroup2 = 1u << 2;
constexpr unsigned kGroup3 = 1u << 3;

// A row of the kind named `dataType`, with the limits the model checker knows the kind by.
SWidgetBinder KindRow(const char* dataType)
{
    SWidgetBinder row;
    row.dataType = dataType;
    row.hasLimits = HasLimits(QLatin1String(dataType));
    return row;
}

SWidgetBinder ListRow()
{
    SWidgetBinder row = KindRow("list");
    row.className = "QComboBox";
    row.init = InitComboBox;
    row.read = ReadComboBox;
    row.write = WriteComboBox;
    row.changeSignal = SIGNAL(currentTextChanged(QString));
    row.valueSlot = SLOT(Slot_ValueChange(QString));
    row.statusSlot = SLOT(Slot_EnableStatusChange(QString));
    row.changeText = ReadComboBox;
    row.republish = RepublishComboBox;
    row.readsCells = true;
    row.fillIndexRow = FillComboBoxRow;
    row.setCellText = SetListText;
    row.newCellEditor = NewListEditor;
    row.cellToEditor = ListCellToEditor;
    row.editorToCell = ListEditorToCell;
    return row;
}

SWidgetBinder RangeRow()
{
    SWidgetBinder row = KindRow("range");
    row.className = "QSpinBox";
    row.init = InitSpinBox;
    row.read = ReadSpinBox;
    row.write = WriteSpinBox;
    // A spin box publishes its enabled state only; its text, in the base it shows, is the key.
    row.changeSignal = SIGNAL(valueChanged(QString));
    row.statusSlot = SLOT(Slot_EnableStatusChange(QString));
    row.changeText = SpinBoxText;
    row.republish = RepublishSpinBox;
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

SWidgetBinder LabelRow()
{
    SWidgetBinder row = KindRow("label");
    row.className = "QLabel";
    row.init = InitLabel;
    row.read = ReadLabel;
    row.write = WriteLabel;
    row.readsCells = true;
    row.resultTableGroups = kGroup2 | kGroup3;
    row.placeInstanceCell = PlaceInstanceLabel;
    row.fillIndexRow = FillLabelRow;
    row.setCellText = SetLabelCellText;
    return row;
}

SWidgetBinder BooleanRow()
{
    SWidgetBinder row = KindRow("boolean");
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

// Built on first use: lookups from other files' static initialisers find the rows made.
const std::array<SWidgetBinder, 6>& Rows()
{
    static const std::array<SWidgetBinder, 6> rows{ListRow(),  RangeRow(),   PointRangeRow(),
                                                   LabelRow(), BooleanRow(), UnsignedRangeRow()};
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

}  // namespace

const SWidgetBinder* BinderRows(int* count)
{
    *count = static_cast<int>(Rows().size());
    return Rows().data();
}

const SWidgetBinder* FindFormBinder(const QString& dataType, const QWidget* widget)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && row->init && IsClass(widget, row->className) ? row : nullptr;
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

bool IsOutsideLimits(const QString& source, double minimum, double maximum)
{
    bool isNumber = false;
    const double value = source.toDouble(&isNumber);
    return !isNumber || value < minimum || value > maximum;
}

// Whether the cell could not show the text it was given: a number outside its limits, a text
// none of its choices.
bool IsCellSourceOutside(const QModelIndex& index, const QString& source)
{
    if (IsKind(index, kListKind))
        return !index.data(kChoicesRole).toStringList().contains(source);
    if (IsKind(index, kRangeKind) || IsKind(index, kPointRangeKind) || IsKind(index, kUnsignedKind))
        return IsOutsideLimits(source, index.data(kMinimumRole).toDouble(), index.data(kMaximumRole).toDouble());
    return false;
}

bool IsWidgetSourceOutside(const QWidget* widget, const QString& source)
{
    if (IsClass(widget, "QComboBox"))
        return static_cast<const QComboBox*>(widget)->findText(source, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0;
    if (IsClass(widget, "QSpinBox")) {
        const auto* box = static_cast<const QSpinBox*>(widget);
        return IsOutsideLimits(source, box->minimum(), box->maximum());
    }
    if (IsClass(widget, "QDoubleSpinBox")) {
        const auto* box = static_cast<const QDoubleSpinBox*>(widget);
        return IsOutsideLimits(source, box->minimum(), box->maximum());
    }
    return false;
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
                if (!item)
                    continue;
                const QVariant source = item->data(kSourceRole);
                if (!source.isValid())
                    continue;
                item->setData(kShownRole, item->text());
                const bool isOutside = IsCellSourceOutside(table->model()->index(r, c), source.toString());
                const QVariant tint = isOutside ? QVariant(kKeptBackground) : QVariant();
                if (item->data(Qt::BackgroundRole) != tint) {
                    item->setData(Qt::BackgroundRole, tint);
                    isTintChanged = true;
                }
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
    const QTableWidgetItem* item = CellItem(table, row, column);
    return item && item->data(kSourceRole).isValid() &&
           IsCellSourceOutside(IndexOf(item), item->data(kSourceRole).toString());
}

void KeepWidgetSource(QWidget* widget, const QString& text)
{
    widget->setProperty(kSourceProperty, text);
}

bool SettleWidgetSource(QWidget* widget)
{
    const QVariant source = widget->property(kSourceProperty);
    const SWidgetBinder* binder = FindFormBinderOfClass(widget);
    if (!source.isValid() || !binder)
        return false;
    widget->setProperty(kShownProperty, binder->read(widget));
    const bool isOutside = IsWidgetSourceOutside(widget, source.toString());
    const bool wasOutside = widget->property("keptOutsideLimits").toBool();
    widget->setProperty("keptOutsideLimits", isOutside);
    // Only a kept value tints the field; the mark goes with the next result that fits.
    // A list cannot show a text it lacks: its tool tip tells what it keeps (a spin box's tool tip
    // is its range list, which it keeps).
    const bool isList = IsClass(widget, "QComboBox");
    if (isOutside) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, kKeptBackground);
        palette.setColor(QPalette::Button, kKeptBackground);
        widget->setPalette(palette);
        if (isList)
            widget->setToolTip(QStringLiteral("Kept as read: %1").arg(source.toString()));
    } else if (wasOutside) {
        widget->setPalette(QPalette());
        if (isList)
            widget->setToolTip(QString());
    }
    return isOutside;
}

QString WidgetRequestText(const QWidget* widget, const QString& shown)
{
    const QVariant source = widget->property(kSourceProperty);
    if (!source.isValid() || widget->property(kShownProperty).toString() != shown)
        return shown;
    return source.toString();
}

bool IsWidgetKeptOutsideLimits(const QWidget* widget)
{
    return widget->property("keptOutsideLimits").toBool();
}

}  // namespace binding
