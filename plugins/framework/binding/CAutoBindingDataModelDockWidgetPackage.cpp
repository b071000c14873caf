// Request packaging: the user's values go into the memberValue object of each member's group
// and the whole model becomes the request text.
#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "framework/binding/FrameworkLogging.h"

#include "framework/binding/BindingSupport.h"
#include "framework/gui/CUnsignedSpinBox.h"
#include "framework/binding/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// Writes member = value into the group's memberValue object, creating the object on first use.
bool WriteMemberValue(QJsonObject& model, const binding::SMemberPathParts& parts, const QJsonValue& value)
{
    if (IsJsonPathMissing(model, parts.memberValuePath))
        return AddJsonObjectByPath(model, parts.groupPath, QStringLiteral("memberValue"), parts.member, value);
    QJsonObject memberValue = GetJsonValueByPath(model, parts.memberValuePath).toObject();
    memberValue.insert(parts.member, value);
    return ModifyJsonValueByPath(model, parts.memberValuePath, memberValue);
}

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

std::string CAutoBindingDataModelDockWidget::PackageMemberValue()
{
    qCDebug(lcFrameworkBinding).noquote() << "============ [Start] Package MemberValue ============ ";
    for (QWidget* widget : BoundDescendants()) {
        const QString objectName = widget->objectName();
        if (!binding::IsBindingName(objectName) || objectName.contains(QLatin1String("caption")))
            continue;
        const QString path = binding::PathOfObjectName(objectName);
        if (!IsValidJsonValue(GetJsonValueByPath(m_dataModel, path))) {
            qCCritical(lcFrameworkBinding).noquote() << "====== Failed to packge: Cannot get its JSON ojbect ====== " << path;
            continue;
        }
        qCDebug(lcFrameworkBinding).noquote() << "====== Packge MemberValue: objName ======" << widget->metaObject()->className() << path;
        const int groupType = GetGroupType(path);
        qCDebug(lcFrameworkBinding).noquote() << "---> GroupType <---" << groupType;
        if (groupType == 1)
            PackageGroupType1(widget, path);
        else if (groupType == 3)
            PackageGroupType3(widget, path);
        else
            qCCritical(lcFrameworkBinding).noquote() << "====== Failed to packge : Not support this group type yet ======";
    }
    const std::string text = ToCompactModelText(m_dataModel);
    qCDebug(lcFrameworkBinding).noquote() << "============ [Done] Package MemberValue ============ " << QString::fromStdString(text);
    return text;
}

void CAutoBindingDataModelDockWidget::PackageGroupType1(QWidget* widget, QString memberPath)
{
    const binding::SWidgetBinder* binder = binding::FindFormBinderOfClass(widget);
    if (!binder) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type1] : Not support this type yet <--- "
                              << widget->metaObject()->className();
        return;
    }
    const QString value = binding::WidgetRequestText(widget, binder->read(widget));
    const binding::SMemberPathParts parts = binding::SplitMemberPath(memberPath);
    qCDebug(lcFrameworkBinding).noquote() << "---> [Package][type1] Path in memberValue <--- " << parts.memberValuePath << parts.member;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Package][type1] Value <--- " << value;
    if (!parts.valid || !WriteMemberValue(m_dataModel, parts, value))
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type1] : memberValuePath <--- " << parts.memberValuePath;
}

void CAutoBindingDataModelDockWidget::PackageGroupType3(QWidget* table, QString memberPath)
{
    auto* tableWidget =
        binding::AsTableWidget(table, "---> [Fail][Package][type3] Now only support table widget(QTableWidget) <--- ");
    if (!tableWidget)
        return;
    const binding::SMemberPathParts parts = binding::SplitMemberPath(memberPath);
    const QJsonArray memberList = GetJsonValueByPath(m_dataModel, parts.memberListPath).toArray();
    const QJsonObject memberProperty = GetJsonValueByPath(m_dataModel, parts.memberPropertyPath).toObject();
    const QStringList rows = SupportedRows(memberProperty, memberList);
    // The rows go into the group's memberValue together: written one by one, every row would
    // copy the object with all the rows before it.
    QJsonObject rowValues;
    QStringList rowOrder;
    for (int r = 0; r < rows.size(); ++r) {
        const QString& member = rows.at(r);
        const QString dataType =
            GetJsonValueByPathConst(memberProperty, member + QStringLiteral(".trait.dataType")).toString();
        if (!binding::ReadsFromTables(dataType)) {
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type3] Not support this data type yet <---";
            continue;
        }
        QJsonArray values;
        bool complete = true;
        for (int c = 0; c < tableWidget->columnCount() && complete; ++c) {
            QString text;
            complete = CellText(tableWidget, r, c, dataType, &text);
            values.append(text);
        }
        // A row whose cells are not what its kind builds keeps the value the model had.
        if (complete) {
            // Values beyond the table's columns are not shown: they go back as the model has them.
            const QJsonArray held =
                GetJsonValueByPathConst(memberProperty, member + QStringLiteral(".trait.defaultValue")).toArray();
            for (int c = values.size(); c < held.size(); ++c)
                values.append(held.at(c));
        }
        if (!complete) {
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type3] Row " << member
                                  << " does not hold the cells of its data type <---";
            continue;
        }
        qCDebug(lcFrameworkBinding).noquote() << "---> [Package][type3] Path in memberValue <--- " << parts.memberValuePath << member;
        qCDebug(lcFrameworkBinding).noquote() << "---> [Package][type3] Value array<--- " << values;
        rowValues.insert(member, values);
        rowOrder.append(member);
    }
    if (!WriteMemberValues(m_dataModel, parts, rowValues, rowOrder)) {
        for (int i = 0; i < rowOrder.size(); ++i)
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Package][type3] : memberValuePath <--- " << parts.memberValuePath;
    }
}
