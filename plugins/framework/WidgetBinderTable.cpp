#include "framework/WidgetBinderTable.h"
#include "framework/FrameworkLogging.h"

#include "framework/BindingSupport.h"
#include "framework/CUnsignedSpinBox.h"
#include "framework/JsonModelPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLabel>
#include <QMetaObject>
#include <QSpinBox>

#include <cstring>
#include <iterator>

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

void InitComboBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QComboBox*>(widget);
    if (init.isRelevance) {
        const QJsonValue mapped = init.content();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Combobox List <---";
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final value <---" << mapped;
        box->clear();
        // Each addItem may cascade: the first one makes the box report its new current text.
        const QJsonArray items = LimitedList(mapped.toArray(), "item list", init.maxListEntries);
        for (const QJsonValue& item : items)
            box->addItem(item.toString());
        box->setCurrentIndex(0);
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

// --- unsignedRange: CUnsignedSpinBox (index-table cells only) ---

QString ReadUnsignedSpinBox(const QWidget* widget)
{
    return static_cast<const CUnsignedSpinBox*>(widget)->text();
}

void WriteUnsignedSpinBox(QWidget* widget, const SBinderWrite& value)
{
    static_cast<CUnsignedSpinBox*>(widget)->setText(CUnsignedSpinBox::FormatValue(value.text.toUInt(), value.displayBase));
}

constexpr unsigned kGroup2 = 1u << 2;
constexpr unsigned kGroup3 = 1u << 3;

const SWidgetBinder kRows[] = {
    {"list", "QComboBox", InitComboBox, ReadComboBox, WriteComboBox, SIGNAL(currentTextChanged(QString)),
     SLOT(Slot_ValueChange(QString)), SLOT(Slot_EnableStatusChange(QString)), ReadComboBox, RepublishComboBox, ReadComboBox,
     0},
    // A spin box publishes its enabled state only; its text, in the base it shows, is the key.
    {"range", "QSpinBox", InitSpinBox, ReadSpinBox, WriteSpinBox, SIGNAL(valueChanged(QString)), nullptr,
     SLOT(Slot_EnableStatusChange(QString)), SpinBoxText, RepublishSpinBox, SpinBoxText, kGroup2 | kGroup3},
    {"pointRange", "QDoubleSpinBox", InitDoubleSpinBox, ReadDoubleSpinBox, WriteDoubleSpinBox, nullptr, nullptr,
     nullptr, nullptr, nullptr, ReadDoubleSpinBox, kGroup2 | kGroup3},
    {"label", "QLabel", InitLabel, ReadLabel, WriteLabel, nullptr, nullptr, nullptr, nullptr, nullptr, ReadLabel,
     kGroup2 | kGroup3},
    {"boolean", "QCheckBox", InitCheckBox, ReadCheckBox, WriteCheckBox, SIGNAL(stateChanged(int)),
     SLOT(Slot_CheckBoxValueChange(int)), SLOT(Slot_CheckBoxEnableStatusChange(int)), ReadCheckBox,
     RepublishCheckBox, nullptr, 0},
    {"unsignedRange", "CUnsignedSpinBox", nullptr, ReadUnsignedSpinBox, WriteUnsignedSpinBox, nullptr, nullptr,
     nullptr, nullptr, nullptr, ReadUnsignedSpinBox, kGroup3},
};

const SWidgetBinder* FindRow(const QString& dataType)
{
    for (const SWidgetBinder& row : kRows) {
        if (dataType == QLatin1String(row.dataType))
            return &row;
    }
    return nullptr;
}

}  // namespace

const SWidgetBinder* BinderRows(int* count)
{
    *count = static_cast<int>(std::size(kRows));
    return kRows;
}

const SWidgetBinder* FindFormBinder(const QString& dataType, const QWidget* widget)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && row->init && IsClass(widget, row->className) ? row : nullptr;
}

const SWidgetBinder* FindFormBinderOfClass(const QWidget* widget)
{
    for (const SWidgetBinder& row : kRows) {
        if (row.init && IsClass(widget, row.className))
            return &row;
    }
    return nullptr;
}

const SWidgetBinder* FindCellBinder(const QString& dataType, const QWidget* cell)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && IsClass(cell, row->className) ? row : nullptr;
}

bool ShowsResultsInTables(const QString& dataType, int groupType)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && groupType >= 0 && groupType < 32 && (row->resultTableGroups & (1u << groupType)) != 0;
}

bool ReadsFromTables(const QString& dataType)
{
    const SWidgetBinder* row = FindRow(dataType);
    return row && row->readCell;
}

}  // namespace binding
