// Table groups: the instance table (type 2) and the index table (type 3) built from their
// group once, during the page's first init.
#include "framework/CAutoBindingDataModelDockWidget.h"
#include "framework/FrameworkLogging.h"

#include "framework/BindingSupport.h"
#include "framework/CUnsignedSpinBox.h"
#include "framework/JsonModelPath.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

#include <type_traits>

namespace {

constexpr int kIndexColumnWidth = 58;
constexpr int kUnsignedColumnWidth = 75;
// Beyond this many rows (type 2) or columns (type 3) a table scrolls instead of showing all.
constexpr int kFullSizeLimit = 16;

QFont CellFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    return font;
}

QString RangeTip(double minimum, double maximum)
{
    return QString::number(minimum, 'g', 6) + QStringLiteral("~") + QString::number(maximum, 'g', 6);
}

QString RangeTip(int minimum, int maximum)
{
    return QString::number(minimum) + QStringLiteral("~") + QString::number(maximum);
}

// Every group's table settles one size for good: the type-2 table keeps room for rows that the
// result display appends.
void FixTableSize(QTableWidget* table, QSize size)
{
    table->setMaximumSize(size);
    table->setMinimumSize(size);
}

}  // namespace

void CAutoBindingDataModelDockWidget::RefreshPage()
{
    const bool wasVisible = isVisible();
    const QPoint position = pos();
    hide();
    show();
    setVisible(wasVisible);
    if (wasVisible && position != QPoint(0, 0))
        move(position);
}

QStringList CAutoBindingDataModelDockWidget::SupportedRows(const QJsonObject& memberProperty,
                                                           const QJsonArray& memberList) const
{
    QStringList rows;
    for (const QJsonValue& entry : memberList) {
        const QString member = entry.toString();
        const QJsonValue support = GetJsonValueByPathConst(memberProperty, member + QStringLiteral(".defaultSupport"));
        if (support.isDouble() && support.toInt() == 1)
            rows.append(member);
    }
    return rows;
}

void CAutoBindingDataModelDockWidget::InitGroupType2(QWidget* widget, QString memberPath)
{
    auto* table =
        binding::AsTableWidget(widget, "---> [Fail][Init][type2] Now only support table widget(QTableWidget) <--- ");
    if (!table)
        return;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type2] Initialize <---";
    const binding::SMemberPathParts parts = binding::SplitMemberPath(memberPath);
    const QJsonObject group = GetJsonValueByPath(m_dataModel, parts.groupPath).toObject();
    const QJsonObject memberProperty = group.value(QStringLiteral("memberProperty")).toObject();
    const QJsonArray memberList = group.value(QStringLiteral("memberList")).toArray();
    const QJsonArray instanceList = group.value(QStringLiteral("instanceList")).toArray();

    bool anySupported = false;
    for (const QJsonValue& entry : memberList) {
        const QJsonValue support =
            GetJsonValueByPathConst(memberProperty, entry.toString() + QStringLiteral(".defaultSupport"));
        if (!IsValidJsonValue(support) || (support.isDouble() && support.toInt() == 1))
            anySupported = true;
    }
    if (!anySupported) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type2] Set visible to false, all member value are not support <---";
        table->setVisible(false);
        return;
    }

    const int columnCount = memberList.size();
    const int rowCount = instanceList.size();
    table->setColumnCount(columnCount);
    table->setRowCount(rowCount);
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type2] Column info - from memeber list <---" << columnCount << " " << memberList;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type2] Row info - from instance list <---" << rowCount << " " << instanceList;

    const QFont font = CellFont();
    QStringList columnHeaders;
    for (int c = 0; c < columnCount; ++c) {
        const QString member = memberList.at(c).toString();
        const QJsonObject memberObject = memberProperty.value(member).toObject();
        columnHeaders.append(memberObject.value(QStringLiteral("caption")).toString());
        const QJsonObject trait = memberObject.value(QStringLiteral("trait")).toObject();
        const QString dataType = trait.value(QStringLiteral("dataType")).toString();
        const QJsonObject limits = trait.value(QStringLiteral("value")).toObject();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type2] ==" << member << "== Trait JSON Object <---" << trait;
        for (int r = 0; r < rowCount; ++r) {
            binding::SetTableRowHeight(table, r);
            const QString instance = instanceList.at(r).toString();
            const QJsonValue defaultValue =
                memberObject.value(instance).toObject().value(QStringLiteral("defaultValue"));
            qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type2] ==" << member + QLatin1Char('.') + instance
                               << "== Default Value  <---" << defaultValue;
            QWidget* cell = nullptr;
            if (dataType == QLatin1String("pointRange")) {
                auto* box = new QDoubleSpinBox(table);
                binding::UseCLocale(box);
                const double minimum = limits.value(QStringLiteral("min")).toDouble();
                const double maximum = limits.value(QStringLiteral("max")).toDouble();
                const QJsonValue decimals = limits.value(QStringLiteral("decimals"));
                box->setDecimals(IsValidJsonValue(decimals) ? decimals.toInt() : 5);
                box->setMaximum(maximum);
                box->setMinimum(minimum);
                box->setToolTip(RangeTip(minimum, maximum));
                double value = defaultValue.toString().toDouble();
                if (value > maximum || value < minimum)
                    value = (minimum + maximum) * 0.5;
                box->setValue(value);
                box->setButtonSymbols(QAbstractSpinBox::NoButtons);
                cell = box;
            } else if (dataType == QLatin1String("range")) {
                auto* box = new QSpinBox(table);
                binding::UseCLocale(box);
                const int minimum = limits.value(QStringLiteral("min")).toInt();
                const int maximum = limits.value(QStringLiteral("max")).toInt();
                box->setMaximum(maximum);
                box->setMinimum(minimum);
                box->setToolTip(RangeTip(minimum, maximum));
                int value = defaultValue.toString().toInt();
                if (value > maximum || value < minimum)
                    value = binding::IntMidpoint(minimum, maximum);
                box->setValue(value);
                box->setButtonSymbols(QAbstractSpinBox::NoButtons);
                cell = box;
            } else if (dataType == QLatin1String("label")) {
                auto* label = new QLabel(table);
                label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
                label->setText(IsValidJsonValue(defaultValue) ? defaultValue.toString() : QStringLiteral("0"));
                cell = label;
            } else {
                qCCritical(lcFrameworkBinding).noquote()
                    << "---> [Fail][Init][type2] Cannot get the row info - dataType not support yet <--- " << dataType;
                break;
            }
            cell->setFont(font);
            table->setCellWidget(r, c, cell);
        }
    }

    QStringList rowHeaders;
    for (const QJsonValue& instance : instanceList) {
        rowHeaders.append(GetJsonValueByPathConst(group, QStringLiteral("instanceProperty.") + instance.toString()
                                                             + QStringLiteral(".caption"))
                              .toString());
    }
    table->setHorizontalHeaderLabels(columnHeaders);
    table->setVerticalHeaderLabels(rowHeaders);
    RefreshPage();

    QSize size = rowCount > kFullSizeLimit ? GetTableWidgetScrollSize(table) : GetTableWidgetSize(table);
    if (table->rowCount() <= 1)
        size.setHeight(size.height() * 6);
    FixTableSize(table, size);
    if (rowCount <= kFullSizeLimit)
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CAutoBindingDataModelDockWidget::InitGroupType3(QWidget* widget, QString memberPath)
{
    auto* table =
        binding::AsTableWidget(widget, "---> [[Fail][Init][type3] Now only support table widget(QTableWidget) <--- ");
    if (!table)
        return;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] Initialize <---";
    const binding::SMemberPathParts parts = binding::SplitMemberPath(memberPath);
    const QJsonObject group = GetJsonValueByPath(m_dataModel, parts.groupPath).toObject();
    const QJsonObject memberProperty = group.value(QStringLiteral("memberProperty")).toObject();

    int columnCount = memberProperty.value(QStringLiteral("dimentionCount")).toInt();
    if (columnCount > kMaxTableColumns) {
        qCCritical(lcFrameworkBinding).noquote() << QStringLiteral(
                                     "---> [Fail][Init][type3] dimentionCount %1 exceeds %2; the table keeps "
                                     "%2 columns <---")
                                     .arg(columnCount)
                                     .arg(kMaxTableColumns);
        columnCount = kMaxTableColumns;
    }
    columnCount = qMax(0, columnCount);

    QStringList columnHeaders;
    if (!IsJsonPathMissing(memberProperty, QStringLiteral("colFieldCaptionList"))) {
        const QJsonArray captions = memberProperty.value(QStringLiteral("colFieldCaptionList")).toArray();
        for (int i = 0; i < columnCount; ++i)
            columnHeaders.append(captions.at(i).toString());
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] Column info <---"
                           << " dimention: " << columnCount << " Caption Array:" << captions;
    } else {
        const int startIndex = memberProperty.value(QStringLiteral("startIndex")).toInt();
        const int indexStep = memberProperty.value(QStringLiteral("indexStep")).toInt();
        for (int i = 0; i < columnCount; ++i)
            columnHeaders.append(QString::number(static_cast<qint64>(startIndex) + static_cast<qint64>(i) * indexStep));
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] Column info <---"
                           << " dimention: " << columnCount << " startLabel:" << startIndex << " steps: " << indexStep;
    }

    const QJsonArray memberList = group.value(QStringLiteral("memberList")).toArray();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] Row info - from member list <---" << memberList.size() << " "
                       << memberList;
    const QStringList rows = SupportedRows(memberProperty, memberList);
    if (rows.isEmpty()) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] Set visible to false, all member value are not support <---";
        table->setVisible(false);
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] Row info - after checking memeber support <---" << rows.size() << " "
                       << rows;
    table->setColumnCount(columnCount);
    table->setRowCount(rows.size());
    for (int c = 0; c < columnCount; ++c)
        table->setColumnWidth(c, kIndexColumnWidth);

    const QFont font = CellFont();
    QStringList rowHeaders;
    for (int r = 0; r < rows.size(); ++r) {
        const QString& member = rows.at(r);
        binding::SetTableRowHeight(table, r);
        const QJsonObject memberObject = memberProperty.value(member).toObject();
        const QJsonObject trait = memberObject.value(QStringLiteral("trait")).toObject();
        const QString dataType = trait.value(QStringLiteral("dataType")).toString();
        rowHeaders.append(memberObject.value(QStringLiteral("caption")).toString());
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== Member JSON Object  <---" << memberObject;
        qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== DataType <--- " << dataType;
        const bool isEnabled = memberObject.value(QStringLiteral("defaultEnableStatus")).toInt() != 0;
        QJsonArray defaults = trait.value(QStringLiteral("defaultValue")).toArray();

        const bool isRangeKind = dataType.contains(QLatin1String("Range")) || dataType.contains(QLatin1String("range"));
        if (isRangeKind) {
            const QJsonObject limits = InitSubscribeValue(memberObject, trait).toObject();
            const QJsonValue rangeCheck = limits.value(QStringLiteral("rangeCheck"));
            const QJsonValue checkValue = limits.value(QStringLiteral("value"));
            const bool hasRangeCheck = IsValidJsonValue(rangeCheck);
            if (dataType != QLatin1String("unsignedRange") && hasRangeCheck) {
                qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== Has the rangeCheck <--- ";
                if (IsValidJsonValue(checkValue)) {
                    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== Has the value and rangeCheck <--- ";
                    defaults = QJsonArray{checkValue};
                }
            }
            // Spin-box cells of either kind: limits, default or midpoint, and the range list.
            auto fillSpinRow = [&](auto* kind, auto minimum, auto maximum, auto midpoint, auto parse, int decimals,
                                   void (CAutoBindingDataModelDockWidget::*check)()) {
                using TBox = std::remove_pointer_t<decltype(kind)>;
                for (int c = 0; c < columnCount; ++c) {
                    auto* box = new TBox(table);
                    binding::UseCLocale(box);
                    // Decimals before the limits: the box rounds its limits to the decimals it has.
                    if constexpr (std::is_same_v<TBox, QDoubleSpinBox>)
                        box->setDecimals(decimals);
                    box->setMaximum(maximum);
                    box->setMinimum(minimum);
                    box->setToolTip(RangeTip(minimum, maximum));
                    auto value = parse(binding::DefaultForColumn(defaults, c));
                    if (value > maximum || value < minimum)
                        value = midpoint;
                    box->setValue(value);
                    box->setFont(font);
                    box->setEnabled(isEnabled);
                    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
                    table->setCellWidget(r, c, box);
                    if (hasRangeCheck) {
                        box->setToolTip(rangeCheck.toString());
                        connect(box, &TBox::editingFinished, this, check);
                    }
                }
            };
            if (dataType == QLatin1String("pointRange")) {
                const double minimum = limits.value(QStringLiteral("min")).toDouble();
                const double maximum = limits.value(QStringLiteral("max")).toDouble();
                int decimals = 5;
                if (IsValidJsonValue(limits.value(QStringLiteral("decimals")))) {
                    decimals = limits.value(QStringLiteral("decimals")).toInt();
                    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== Has the decimals setting <--- "
                                       << decimals;
                }
                qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== defaultValueArray <--- " << defaults;
                fillSpinRow(
                    static_cast<QDoubleSpinBox*>(nullptr), minimum, maximum, (minimum + maximum) * 0.5,
                    [](const QString& text) { return text.toDouble(); }, decimals,
                    &CAutoBindingDataModelDockWidget::Slot_PointRangeCheck);
            } else if (dataType == QLatin1String("unsignedRange")) {
                for (int c = 0; c < columnCount; ++c)
                    table->setColumnWidth(c, kUnsignedColumnWidth);
                const std::uint32_t minimum = limits.value(QStringLiteral("min")).toString().toUInt();
                const std::uint32_t maximum = limits.value(QStringLiteral("max")).toString().toUInt();
                qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== defaultValueArray <--- " << defaults;
                int base = 10;
                const QJsonValue displayBase = limits.value(QStringLiteral("displayBase"));
                if (IsValidJsonValue(displayBase)) {
                    base = displayBase.toInt();
                    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== It has displayBase <--- " << base;
                }
                for (int c = 0; c < columnCount; ++c) {
                    auto* box = new CUnsignedSpinBox(table, base);
                    box->SetMaxValue(maximum);
                    box->SetMinValue(minimum);
                    box->setToolTip(QString::number(minimum) + QStringLiteral("~") + QString::number(maximum));
                    std::uint32_t value = binding::DefaultForColumn(defaults, c).toUInt();
                    if (value > maximum || value < minimum)
                        value = binding::UnsignedMidpoint(minimum, maximum);
                    box->setText(CUnsignedSpinBox::FormatValue(value, box->GetDisplayBase()));
                    box->setFont(font);
                    table->setCellWidget(r, c, box);
                }
            } else {
                const int minimum = limits.value(QStringLiteral("min")).toInt();
                const int maximum = limits.value(QStringLiteral("max")).toInt();
                fillSpinRow(
                    static_cast<QSpinBox*>(nullptr), minimum, maximum, binding::IntMidpoint(minimum, maximum),
                    [](const QString& text) { return text.toInt(); }, 0,
                    &CAutoBindingDataModelDockWidget::Slot_RangeCheck);
            }
        } else if (dataType == QLatin1String("label")) {
            qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== defaultValueArray <--- " << defaults;
            for (int c = 0; c < columnCount; ++c) {
                auto* label = new QLabel(table);
                label->setFrameShape(QFrame::StyledPanel);
                label->setFont(font);
                label->setText(QStringLiteral("0"));
                label->setEnabled(isEnabled);
                if (c < defaults.size())
                    label->setText(defaults.at(c).toString());
                table->setCellWidget(r, c, label);
            }
        } else if (dataType == QLatin1String("list")) {
            qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== defaultValueArray <--- " << defaults;
            const QJsonArray items = LimitedList(trait.value(QStringLiteral("value")).toArray(), "item list");
            qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << member << "== listValue <--- " << items;
            for (int c = 0; c < columnCount; ++c) {
                auto* box = new QComboBox(table);
                for (const QJsonValue& item : items)
                    box->addItem(item.toString());
                box->setFont(font);
                if (c < defaults.size())
                    box->setCurrentText(defaults.at(c).toString());
                table->setCellWidget(r, c, box);
            }
        } else {
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Init][type3] Cannot get the row info: dataType not support yet <--- "
                                  << dataType;
        }
    }

    table->setHorizontalHeaderLabels(columnHeaders);
    table->setVerticalHeaderLabels(rowHeaders);
    RefreshPage();

    if (columnCount > kFullSizeLimit) {
        FixTableSize(table, GetTableWidgetScrollSize(table));
    } else {
        FixTableSize(table, GetTableWidgetSize(table));
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
