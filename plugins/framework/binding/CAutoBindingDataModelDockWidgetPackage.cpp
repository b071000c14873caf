// Request packaging: the user's values go into the memberValue object of each member's group
// and the whole model becomes the request text.
#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "framework/model/FrameworkLogging.h"

#include "framework/binding/BindingSupport.h"
#include "framework/binding/CUnsignedSpinBox.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// Writes each member of `values` into the group's memberValue object in one go, creating the
// object with the first of them (in `order`) on first use.
bool WriteMemberValues(QJsonObject& model, const binding::SMemberPathParts& parts, const QJsonObject& values,
                       const QStringList& order)
{
    if (order.isEmpty())
        return true;
    int next = 0;
    if (IsJsonPathMissing(model, parts.memberValuePath)) {
        if (!AddJsonObjectByPath(model, parts.groupPath, QStringLiteral("memberValue"), order.first(),
                                 values.value(order.first())))
            return false;
        next = 1;
        if (order.size() == 1)
            return true;
    }
    QJsonObject memberValue = GetJsonValueByPath(model, parts.memberValuePath).toObject();
    for (int i = next; i < order.size(); ++i)
        memberValue.insert(order.at(i), values.value(order.at(i)));
    return ModifyJsonValueByPath(model, parts.memberValuePath, memberValue);
}

// The text a table cell of `dataType` shows; false when the cell is missing or of another kind.
bool CellText(QTableWidget* table, int row, int column, const QString& dataType, QString* text)
{
    return binding::ReadCellRequestText(table, row, column, dataType, text);
}

}  // namespace

// The type-1 values of one group on their way into its memberValue object: a page's form holds
// dozens of members per group, and writing them one at a time would copy the group's object and
// every object above it for each of them.
struct CAutoBindingDataModelDockWidget::SPendingMemberValues {
    binding::SMemberPathParts parts;
    QJsonObject values;
    QStringList order;
};

// The place each read writes to: its group's memberValue object and, for a form widget, the
// member in it. Two reads of one place, or a table and anything else in its group, make a
// packaging write everything again: what a later read wrote over an earlier one depends on both.
bool CAutoBindingDataModelDockWidget::WritesToPlacesOfTheirOwn(const QList<SPackagedWidget>& values)
{
    QSet<QString> places;
    QSet<QString> tableGroups;
    QSet<QString> formGroups;
    for (const auto& read : values) {
        if (read.state != SPackagedWidget::Type1 && read.state != SPackagedWidget::Type3)
            continue;
        const binding::SMemberPathParts parts = binding::SplitMemberPath(read.path);
        if (read.state == SPackagedWidget::Type3) {
            if (tableGroups.contains(parts.memberValuePath) || formGroups.contains(parts.memberValuePath))
                return false;
            tableGroups.insert(parts.memberValuePath);
            continue;
        }
        const QString place = parts.memberValuePath + QLatin1Char('\n') + parts.member;
        if (places.contains(place) || tableGroups.contains(parts.memberValuePath))
            return false;
        places.insert(place);
        formGroups.insert(parts.memberValuePath);
    }
    return true;
}

std::string CAutoBindingDataModelDockWidget::PackageMemberValue()
{
    // A selection change asks for the request several times (the focus, before and after the
    // exchange, each list refill); most of them find the page as the last packaging left it.
    // Writing the very values read then into the model that packaging left changes nothing, so
    // that packaging's text is the request. Anything else a widget, a cell or the model holds
    // now (an edit, a result shown, a list refilled, a value kept as read, a new model) is
    // packaged anew.
    const bool onPackagedModel = m_hasPackaged && m_dataModel == m_packagedModel;
    QList<SPackagedWidget> values = ReadPackagedValues(onPackagedModel ? &m_packagedValues : nullptr);
    if (onPackagedModel && values == m_packagedValues) {
        KeepModelTextObject(m_packagedText, m_packagedModel);
        return m_packagedText;
    }
    // On the model the last packaging left, a read that finds what it found then (and wrote)
    // would write what the model holds already: only the others are written.
    const bool ownPlaces = WritesToPlacesOfTheirOwn(values);
    const bool writesChangesOnly = onPackagedModel && m_packagedOwnPlaces && ownPlaces &&
                                   m_packagedWrites.size() == m_packagedValues.size();
    const auto asBefore = [&](int i) {
        return writesChangesOnly && i < m_packagedValues.size() && m_packagedWrites.at(i) &&
               values.at(i) == m_packagedValues.at(i);
    };
    QVector<bool> writes(values.size(), false);
    SPendingMemberValues pending;
    qCDebug(lcFrameworkBinding).noquote() << "============ [Start] Package MemberValue ============ ";
    for (int i = 0; i < values.size(); ++i) {
        const SPackagedWidget& read = values.at(i);
        if (read.state == SPackagedWidget::NoJsonObject) {
            qCCritical(lcFrameworkBinding).noquote() << "====== Failed to packge: Cannot get its JSON ojbect ====== " << read.path;
            continue;
        }
        qCDebug(lcFrameworkBinding).noquote() << "====== Packge MemberValue: objName ======" << read.className << read.path;
        qCDebug(lcFrameworkBinding).noquote() << "---> GroupType <---" << read.groupType;
        if (read.groupType == 1) {
            writes[i] = PackageGroupType1(read, !asBefore(i), &pending);
        } else if (read.groupType == 3) {
            FlushMemberValues(&pending);
            writes[i] = PackageGroupType3(read, !asBefore(i));
        } else {
            qCCritical(lcFrameworkBinding).noquote() << "====== Failed to packge : Not support this group type yet ======";
        }
    }
    FlushMemberValues(&pending);
    // The text of the parts of the model packaging did not touch is the one written last time.
    std::string text = m_packagedModelText.Text(m_dataModel);
    qCDebug(lcFrameworkBinding).noquote() << "============ [Done] Package MemberValue ============ " << QString::fromStdString(text);
    m_packagedValues = std::move(values);
    m_packagedWrites = std::move(writes);
    m_packagedOwnPlaces = ownPlaces;
    m_packagedModel = m_dataModel;
    m_packagedText = text;
    m_hasPackaged = true;
    // The core reads the request it is handed back as this very model.
    KeepModelTextObject(text, m_packagedModel);
    return text;
}

void CAutoBindingDataModelDockWidget::FlushMemberValues(SPendingMemberValues* pending)
{
    if (pending->order.isEmpty())
        return;
    // Whether the group's object can be written was told when its first value came.
    if (!WriteMemberValues(m_dataModel, pending->parts, pending->values, pending->order)) {
        for (int i = 0; i < pending->order.size(); ++i)
            qCCritical(lcFrameworkBinding).noquote()
                << "---> [Fail][Package][type1] : memberValuePath <--- " << pending->parts.memberValuePath;
    }
    *pending = SPendingMemberValues();
}

QList<CAutoBindingDataModelDockWidget::SPackagedWidget> CAutoBindingDataModelDockWidget::ReadPackagedValues(
    const QList<SPackagedWidget>* last)
{
    QList<SPackagedWidget> values;
    const QVector<SBoundWidget> widgets = BoundWidgets();
    for (const SBoundWidget& bound : widgets) {
        QWidget* widget = bound.widget;
        if (!bound.isPackaged)
            continue;
        const QString& path = bound.path;
        SPackagedWidget read;
        // The model packaging left differs from the one it read only in memberValue objects: a
        // path that passes through none finds there what it found then.
        const int at = int(values.size());
        const SPackagedWidget* before =
            last != nullptr && !bound.passesMemberValue && at < last->size() && last->at(at).path == path
                ? &last->at(at)
                : nullptr;
        const bool isFound = before != nullptr ? before->state != SPackagedWidget::NoJsonObject
                                               : IsValidJsonValue(GetJsonValueByPath(m_dataModel, path));
        if (isFound) {
            const int groupType = before != nullptr ? before->groupType : GetGroupType(path);
            if (groupType == 1)
                read = ReadGroupType1(widget);
            else if (groupType == 3)
                read = ReadGroupType3(widget, path);
            else
                read.state = SPackagedWidget::UnsupportedGroup;
            read.groupType = groupType;
        }
        read.path = path;
        read.className = widget->metaObject()->className();
        values.append(std::move(read));
    }
    return values;
}

CAutoBindingDataModelDockWidget::SPackagedWidget CAutoBindingDataModelDockWidget::ReadGroupType1(QWidget* widget)
{
    SPackagedWidget read;
    const binding::SWidgetBinder* binder = binding::FindFormBinderOfClass(widget);
    if (!binder) {
        read.state = SPackagedWidget::NoBinder;
        return read;
    }
    read.state = SPackagedWidget::Type1;
    read.value = binding::WidgetRequestText(widget, binder->read(widget));
    return read;
}

bool CAutoBindingDataModelDockWidget::PackageGroupType1(const SPackagedWidget& read, bool write,
                                                        SPendingMemberValues* pending)
{
    if (read.state == SPackagedWidget::NoBinder) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type1] : Not support this type yet <--- "
                              << read.className;
        return false;
    }
    const QString& value = read.value;
    const binding::SMemberPathParts parts = binding::SplitMemberPath(read.path);
    qCDebug(lcFrameworkBinding).noquote() << "---> [Package][type1] Path in memberValue <--- " << parts.memberValuePath << parts.member;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Package][type1] Value <--- " << value;
    if (!write)
        return true;
    if (parts.valid && pending->parts.memberValuePath != parts.memberValuePath) {
        FlushMemberValues(pending);
        // A group whose memberValue object is missing gets one, unless the group itself is.
        if (IsJsonPathMissing(m_dataModel, parts.memberValuePath) && IsJsonPathMissing(m_dataModel, parts.groupPath)) {
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type1] : memberValuePath <--- " << parts.memberValuePath;
            return false;
        }
        pending->parts = parts;
    }
    if (!parts.valid) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type1] : memberValuePath <--- " << parts.memberValuePath;
        return false;
    }
    if (!pending->values.contains(parts.member))
        pending->order.append(parts.member);
    pending->values.insert(parts.member, value);
    return true;
}

CAutoBindingDataModelDockWidget::SPackagedWidget CAutoBindingDataModelDockWidget::ReadGroupType3(
    QWidget* table, const QString& memberPath)
{
    SPackagedWidget read;
    if (!binding::IsClass(table, "QTableWidget")) {
        read.state = SPackagedWidget::NotATable;
        return read;
    }
    read.state = SPackagedWidget::Type3;
    auto* tableWidget = static_cast<QTableWidget*>(table);
    const binding::SMemberPathParts parts = binding::SplitMemberPath(memberPath);
    const QJsonArray memberList = GetJsonValueByPath(m_dataModel, parts.memberListPath).toArray();
    const QJsonObject memberProperty = GetJsonValueByPath(m_dataModel, parts.memberPropertyPath).toObject();
    // Reading every cell is most of a request's work on a page of big tables, and most requests
    // find the cells as they were.
    const quint64 stamp = binding::TableCellsStamp(tableWidget);
    const auto held = m_tableReads.constFind(tableWidget);
    if (held != m_tableReads.constEnd() && held->stamp == stamp && held->memberList == memberList &&
        held->memberProperty == memberProperty) {
        read.rows = held->rows;
        return read;
    }
    const QStringList rows = SupportedRows(memberProperty, memberList);
    for (int r = 0; r < rows.size(); ++r) {
        SPackagedRow row;
        row.member = rows.at(r);
        const QString dataType =
            GetJsonValueByPathConst(memberProperty, row.member + QStringLiteral(".trait.dataType")).toString();
        if (!binding::ReadsFromTables(dataType)) {
            read.rows.append(row);
            continue;
        }
        bool complete = true;
        for (int c = 0; c < tableWidget->columnCount() && complete; ++c) {
            QString text;
            complete = CellText(tableWidget, r, c, dataType, &text);
            row.values.append(text);
        }
        // A row whose cells are not what its kind builds keeps the value the model had.
        if (!complete) {
            row.state = SPackagedRow::Incomplete;
            row.values = QJsonArray();
            read.rows.append(row);
            continue;
        }
        // Values beyond the table's columns are not shown: they go back as the model has them.
        const QJsonArray modelValues =
            GetJsonValueByPathConst(memberProperty, row.member + QStringLiteral(".trait.defaultValue")).toArray();
        for (int c = row.values.size(); c < modelValues.size(); ++c)
            row.values.append(modelValues.at(c));
        row.state = SPackagedRow::Complete;
        read.rows.append(row);
    }
    m_tableReads.insert(tableWidget, STableRead{stamp, memberList, memberProperty, read.rows});
    return read;
}

bool CAutoBindingDataModelDockWidget::PackageGroupType3(const SPackagedWidget& read, bool write)
{
    if (read.state == SPackagedWidget::NotATable) {
        qCCritical(lcFrameworkBinding).noquote()
            << "---> [Fail][Package][type3] Now only support table widget(QTableWidget) <--- " << read.className;
        return false;
    }
    const binding::SMemberPathParts parts = binding::SplitMemberPath(read.path);
    // The rows go into the group's memberValue together: written one by one, every row would
    // copy the object with all the rows before it.
    QJsonObject rowValues;
    QStringList rowOrder;
    for (const SPackagedRow& row : read.rows) {
        if (row.state == SPackagedRow::Unsupported) {
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type3] Not support this data type yet <---";
            continue;
        }
        if (row.state == SPackagedRow::Incomplete) {
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type3] Row " << row.member
                                  << " does not hold the cells of its data type <---";
            continue;
        }
        qCDebug(lcFrameworkBinding).noquote() << "---> [Package][type3] Path in memberValue <--- " << parts.memberValuePath << row.member;
        qCDebug(lcFrameworkBinding).noquote() << "---> [Package][type3] Value array<--- " << row.values;
        rowValues.insert(row.member, row.values);
        rowOrder.append(row.member);
    }
    if (!write)
        return true;
    if (!WriteMemberValues(m_dataModel, parts, rowValues, rowOrder)) {
        for (int i = 0; i < rowOrder.size(); ++i)
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type3] : memberValuePath <--- " << parts.memberValuePath;
        return false;
    }
    return true;
}
