// Result display: a result model's values into the page's result widgets and tables, rows
// appended to report tables, and failed results shown to the user.
#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "framework/model/FrameworkLogging.h"

#include "framework/binding/BindingSupport.h"
#include "framework/model/InstanceRows.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/RecordValueBox.h"
#include "framework/binding/WidgetBinderTable.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QJsonArray>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <optional>

namespace {

bool TakesResults(const QString& objectName)
{
    return (objectName.contains(QLatin1String("cmdIf_response_"))
            || objectName.contains(QLatin1String("calDataIf_data_")))
           && !objectName.contains(QLatin1String("caption"));
}

// Writes `text` into the cell that a result of `dataType` goes to; a missing cell or one of
// another kind is left alone. False for a data type the tables of `groupType` do not show.
bool WriteCell(QTableWidget* table, int row, int column, const QString& dataType, const QString& text, int displayBase,
               int groupType)
{
    if (!binding::ShowsResultsInTables(dataType, groupType))
        return false;
    binding::SBinderWrite value;
    value.text = text;
    value.displayBase = displayBase;
    binding::WriteTableCell(table, row, column, dataType, value);
    return true;
}

}  // namespace

void CAutoBindingDataModelDockWidget::TakeReportRows(QJsonObject& model)
{
    model = instance_rows::From(model, instance_rows::Count(model));
}

void CAutoBindingDataModelDockWidget::AppendReportRows(QJsonObject& answer)
{
    const auto widgets = ResultWidgets(answer, "====== Failed to append: Cannot get its JSON ojbect ======",
                                       "====== Append Widget: objName ======");
    for (const auto& [widget, path] : widgets) {
        const binding::SMemberPathParts parts = binding::SplitMemberPath(path);
        const QJsonObject group = GetJsonValueByPathConst(answer, parts.groupPath).toObject();
        if (group.value(QStringLiteral("groupType")).toInt() != 2) {
            qCCritical(lcFrameworkBinding).noquote() << "====== Failed to append : Not support this group type yet ======";
            continue;
        }
        auto* table = binding::AsTableWidget(
            widget, "---> [Fail][Append][type2] Now only support table widget(QTableWidget) <--- ");
        if (!table)
            continue;
        const QJsonArray instanceList = group.value(QStringLiteral("instanceList")).toArray();
        const QJsonObject memberProperty = group.value(QStringLiteral("memberProperty")).toObject();
        const QJsonArray memberList = group.value(QStringLiteral("memberList")).toArray();
        const int first = table->rowCount();
        const int added = instanceList.size();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Append][type2] Rows shown <---" << first << "new" << added;
        if (added == 0)
            continue;
        // The new rows' headers get the common height without a resize per row (each would lay
        // out the header again).
        QHeaderView* rowHeader = table->verticalHeader();
        if (rowHeader->defaultSectionSize() != binding::kTableRowHeight) {
            if (rowHeader->minimumSectionSize() > binding::kTableRowHeight)
                rowHeader->setMinimumSectionSize(binding::kTableRowHeight);
            rowHeader->setDefaultSectionSize(binding::kTableRowHeight);
        }
        if (table->columnCount() < memberList.size())
            table->setColumnCount(memberList.size());
        table->setRowCount(first + added);
        QFont font;
        font.setFamily(QStringLiteral("Arial"));
        for (int c = 0; c < memberList.size(); ++c) {
            const QJsonObject memberObject = memberProperty.value(memberList.at(c).toString()).toObject();
            const QJsonObject trait = memberObject.value(QStringLiteral("trait")).toObject();
            const QString dataType = trait.value(QStringLiteral("dataType")).toString();
            const binding::SWidgetBinder* binder = binding::FindTableBinder(dataType, 2);
            if (!binder) {
                qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Append][type2] Not support this data type yet <---";
                continue;
            }
            binding::SInstanceCell cell;
            cell.limits = trait.value(QStringLiteral("value")).toObject();
            cell.isAppended = true;
            cell.font = font;
            for (int r = 0; r < added; ++r) {
                cell.defaultValue =
                    memberObject.value(instanceList.at(r).toString()).toObject().value(QStringLiteral("defaultValue"));
                binder->placeInstanceCell(table, first + r, c, cell);
            }
        }
        // The width only: the height of the rows so far is the scroll bar's business.
        int width = table->verticalHeader()->width() + 2;
        for (int c = 0; c < table->columnCount(); ++c)
            width += table->columnWidth(c);
        table->setMinimumWidth(width + 20);
        table->scrollToBottom();
    }
    TakeReportRows(answer);
}

QList<QPair<QWidget*, QString>> CAutoBindingDataModelDockWidget::ResultWidgets(QJsonObject resultModel,
                                                                               const char* missingText,
                                                                               const char* foundText) const
{
    QList<QPair<QWidget*, QString>> found;
    // The widget tree's list holds each widget's name and path already.
    const QVector<SBoundWidget> widgets = BoundWidgets();
    for (const SBoundWidget& bound : widgets) {
        if (!TakesResults(bound.objectName))
            continue;
        QWidget* widget = bound.widget;
        const QString& path = bound.path;
        if (!IsValidJsonValue(GetJsonValueByPath(resultModel, path))) {
            qCCritical(lcFrameworkBinding).noquote() << missingText << path;
            continue;
        }
        qCDebug(lcFrameworkBinding).noquote() << foundText << path;
        found.append({widget, path});
    }
    return found;
}

void CAutoBindingDataModelDockWidget::UpdateWidget(QJsonObject resultModel)
{
    qCDebug(lcFrameworkBinding).noquote() << "============ [Start] Update Widget  ============ ";
    m_isDataModelReady = false;
    const auto widgets = ResultWidgets(resultModel, "====== Failed to update: Cannot get its JSON ojbect ======",
                                       "====== Update Widget: objName ======");
    for (const auto& [widget, path] : widgets) {
        const int groupType = GetGroupType(path);
        qCDebug(lcFrameworkBinding).noquote() << "---> GroupType <---" << groupType;
        switch (groupType) {
            case 1:
                UpdateGroupType1(resultModel, widget, path);
                break;
            case 2:
                UpdateGroupType2(resultModel, widget, path);
                break;
            case 3:
                UpdateGroupType3(resultModel, widget, path);
                break;
            default:
                qCCritical(lcFrameworkBinding).noquote() << "====== Failed to update : Not support this group type yet ======";
                break;
        }
    }
    // What each widget shows of the result now, relevance done: the mark of what the request
    // hands back as it came. The page names its marked widgets (a table with its count of marked
    // cells) in "keptOutsideLimits", so a script can tell a handset whose values its limits do
    // not take.
    QStringList kept;
    for (const auto& [widget, path] : widgets) {
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            if (const int cells = binding::SettleCellSources(table))
                kept << QStringLiteral("%1 (%2 cells)").arg(table->objectName()).arg(cells);
        } else if (binding::SettleWidgetSource(widget)) {
            kept << widget->objectName();
        }
    }
    setProperty("keptOutsideLimits", kept);
    qCDebug(lcFrameworkBinding).noquote() << "============ [Done] Update Widget ============ ";
    CheckDateModelIntegrity(resultModel);
    m_isDataModelReady = true;
}

void CAutoBindingDataModelDockWidget::UpdateUnreadWidget(QJsonObject model)
{
    m_isUnreadFill = true;
    UpdateWidget(std::move(model));
    m_isUnreadFill = false;
}

void CAutoBindingDataModelDockWidget::UpdateGroupType1(QJsonObject resultModel, QWidget* widget, QString memberPath)
{
    const QJsonObject member = GetJsonValueByPath(resultModel, memberPath).toObject();
    const QJsonValue traitValue = member.value(QStringLiteral("trait"));
    qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type1] Trait JSON object <---" << TraitText(memberPath, traitValue);
    if (!IsValidJsonValue(traitValue)) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Update][type1] Cannot get the trait info <---";
        return;
    }
    const QJsonObject trait = traitValue.toObject();
    const QJsonValue dataTypeValue = trait.value(QStringLiteral("dataType"));
    const QString dataType = dataTypeValue.toString();
    const QString value = trait.value(QStringLiteral("defaultValue")).toString();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type1] DataType <---" << dataType;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type1] Value to update <---" << value;
    if (!IsValidJsonValue(dataTypeValue))
        return;

    const binding::SWidgetBinder* binder = binding::FindFormBinder(dataType, widget);
    if (!binder) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Update][type1] Not support this data type yet <---";
        return;
    }
    binding::SBinderWrite write;
    write.text = value;
    write.member = member;
    binder->write(widget, write);
    // What the widget shows now is what it hands back, unless a result gave it: a text kept from
    // an earlier fill would otherwise go out in the request of a page that shows another value.
    if (trait.value(QStringLiteral("defaultValue")).isString() && !m_isUnreadFill)
        binding::KeepWidgetSource(widget, value);
    else
        binding::ForgetWidgetSource(widget);
}

QString CAutoBindingDataModelDockWidget::TraitText(const QString& memberPath, const QJsonValue& trait)
{
    // A result shows every member's trait in the trace, and most traits are the ones the result
    // before showed: their text is written once.
    auto held = m_traitTexts.find(memberPath);
    if (held != m_traitTexts.end() && held->first == trait)
        return held->second;
    QString text;
    QDebug(&text).noquote() << trait;
    // The trace's own line ends without the space the stream leaves after the value.
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    m_traitTexts.insert(memberPath, qMakePair(trait, text));
    return text;
}

void CAutoBindingDataModelDockWidget::UpdateGroupType3(QJsonObject resultModel, QWidget* widget, QString memberPath)
{
    auto* table =
        binding::AsTableWidget(widget, "---> [Fail][Update][type3] Now only support table widget(QTableWidget) <--- ");
    if (!table)
        return;
    const binding::SMemberPathParts parts = binding::SplitMemberPath(memberPath);
    const QJsonObject group = GetJsonValueByPath(resultModel, parts.groupPath).toObject();
    const QJsonObject memberProperty = group.value(QStringLiteral("memberProperty")).toObject();
    const int columnCount =
        qBound(0, memberProperty.value(QStringLiteral("dimentionCount")).toInt(), int(kMaxTableColumns));
    const QStringList rows = SupportedRows(memberProperty, group.value(QStringLiteral("memberList")).toArray());
    qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type3] Column info <--- dimention" << columnCount;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type3] Row info - after checking the support status in memeber list <---"
                       << rows.size() << rows;

    QStringList captions;
    // The header's captions are told of after the fill, which holds the model's signals.
    std::optional<binding::CTableFill> fill;
    fill.emplace(table);
    for (int r = 0; r < rows.size(); ++r) {
        const QString& member = rows.at(r);
        qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type3] Update Row <--- " << member;
        const QJsonObject memberObject = memberProperty.value(member).toObject();
        const QJsonObject trait = memberObject.value(QStringLiteral("trait")).toObject();
        const QString dataType = trait.value(QStringLiteral("dataType")).toString();
        const QJsonArray values = trait.value(QStringLiteral("defaultValue")).toArray();
        captions.append(memberObject.value(QStringLiteral("caption")).toString());
        qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type3] == " << member << " == DataType <---" << dataType;
        qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type3] == " << member << " == DefaultValueArray " << values << " == <--- ";
        int displayBase = 10;
        const binding::SWidgetBinder* binder = binding::FindTableBinder(dataType, 3);
        if (binder && binder->showsInDisplayBase) {
            const QJsonValue base = GetJsonValueByPathConst(trait, QStringLiteral("value.displayBase"));
            if (IsValidJsonValue(base)) {
                displayBase = base.toInt();
                qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type3]UnsignedRange: It has displayBase <--- " << displayBase;
            }
        }
        for (int c = 0; c < columnCount; ++c) {
            const QString text = binding::DefaultForColumn(values, c);
            if (!WriteCell(table, r, c, dataType, text, displayBase, 3)) {
                qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Update][type3] Not support this data type yet <---";
                break;
            }
            // A row shorter than the table repeats its last value on screen; only a value the
            // result gave is kept.
            if (c < values.size() && values.at(c).isString() && !m_isUnreadFill)
                binding::KeepCellSource(table, r, c, text);
            else
                binding::ForgetCellSource(table, r, c);
        }
    }
    fill.reset();
    QStringList shownCaptions;
    for (int r = 0; r < table->rowCount() && r < captions.size(); ++r)
        shownCaptions.append(table->model()->headerData(r, Qt::Vertical).toString());
    table->setVerticalHeaderLabels(captions);
    // New captions give the row header another width: the table lays its parts out for it now, so
    // its fit and the page's layout follow before the window paints the fill, not on the view's
    // deferred layout after that paint (which laid the page out and painted it again).
    if (captions != shownCaptions)
        table->doItemsLayout();
}

void CAutoBindingDataModelDockWidget::UpdateGroupType2(QJsonObject resultModel, QWidget* widget, QString memberPath)
{
    Q_UNUSED(resultModel)
    auto* table =
        binding::AsTableWidget(widget, "---> [Fail][Update][type2] Now only support table widget(QTableWidget) <--- ");
    if (!table)
        return;
    const binding::SMemberPathParts parts = binding::SplitMemberPath(memberPath);
    const QJsonObject group = GetJsonValueByPath(m_dataModel, parts.groupPath).toObject();
    const QJsonObject memberProperty = group.value(QStringLiteral("memberProperty")).toObject();
    const QJsonArray memberList = group.value(QStringLiteral("memberList")).toArray();
    const QJsonArray instanceList = group.value(QStringLiteral("instanceList")).toArray();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type2] Column info(from memeber list) <---" << memberList.size() << memberList;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type2] Row info(from instance list) <---" << instanceList.size()
                       << instanceList;
    for (int c = 0; c < memberList.size(); ++c) {
        const QJsonObject memberObject = memberProperty.value(memberList.at(c).toString()).toObject();
        const QString dataType = GetJsonValueByPathConst(memberObject, QStringLiteral("trait.dataType")).toString();
        for (int r = 0; r < instanceList.size(); ++r) {
            const QString value = memberObject.value(instanceList.at(r).toString())
                                      .toObject()
                                      .value(QStringLiteral("defaultValue"))
                                      .toString();
            qCDebug(lcFrameworkBinding).noquote() << "---> [Update][type2] == " << memberList.at(c).toString() << " == Data type <---"
                               << dataType << " == defaultValue <---" << value;
            if (!WriteCell(table, r, c, dataType, value, 10, 2)) {
                qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Update][type2] Not support this data type yet<---";
                break;
            }
        }
    }
}

void CAutoBindingDataModelDockWidget::AppendWidget(QJsonObject resultModel)
{
    qCDebug(lcFrameworkBinding).noquote() << "============ [Start] Append Widget ============ ";
    const auto widgets = ResultWidgets(resultModel, "====== Failed to append: Cannot get its JSON ojbect ======",
                                       "====== Append Widget: objName ======");
    for (const auto& [widget, path] : widgets) {
        const int groupType = GetGroupType(path);
        qCDebug(lcFrameworkBinding).noquote() << "---> GroupType <---" << groupType;
        if (groupType == 2)
            AppendGroupType2(resultModel, widget, path);
        else
            qCCritical(lcFrameworkBinding).noquote() << "====== Failed to append : Not support this group type yet ======";
    }
    qCDebug(lcFrameworkBinding).noquote() << "============ [Done] Append Widget ============ ";
}

void CAutoBindingDataModelDockWidget::AppendGroupType2(QJsonObject resultModel, QWidget* widget, QString memberPath)
{
    Q_UNUSED(resultModel)
    auto* table =
        binding::AsTableWidget(widget, "---> [Fail][Append][type2] Now only support table widget(QTableWidget) <--- ");
    if (!table)
        return;
    const binding::SMemberPathParts parts = binding::SplitMemberPath(memberPath);
    const QJsonObject group = GetJsonValueByPath(m_dataModel, parts.groupPath).toObject();
    const QJsonArray instanceList = group.value(QStringLiteral("instanceList")).toArray();
    const QJsonObject memberProperty = group.value(QStringLiteral("memberProperty")).toObject();
    const QJsonArray memberList = group.value(QStringLiteral("memberList")).toArray();
    const int currentRows = table->rowCount();
    const int newRows = instanceList.size();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Append][type2] Current Column size - from table <---" << table->columnCount();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Append][type2] Current Row size - from table <---" << currentRows;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Append][type2] New Column info - from memeber list <---" << memberList.size()
                       << memberList;
    qCDebug(lcFrameworkBinding).noquote() << "---> [Append][type2] New Row info - from instance list <---" << newRows << instanceList;
    if (newRows == currentRows) {
        qCDebug(lcFrameworkBinding).noquote() << "---> [Append][type2] No new row to update";
        return;
    }
    if (newRows == 0) {
        table->clear();
        table->setColumnCount(memberList.size());
        table->setRowCount(0);
        QStringList headers;
        for (const QJsonValue& member : memberList)
            headers.append(
                GetJsonValueByPathConst(memberProperty, member.toString() + QStringLiteral(".caption")).toString());
        table->setHorizontalHeaderLabels(headers);
        QSize size = GetTableWidgetSize(table);
        size.setHeight(size.height() * 6);
        table->setMaximumSize(size);
        table->setMinimumSize(size);
        qCDebug(lcFrameworkBinding).noquote() << "---> [Append][type2] Clear table.";
        return;
    }

    qCDebug(lcFrameworkBinding).noquote() << "---> [Append][type2] Need appending count (New row size - Current row size)"
                       << newRows - currentRows;
    for (int r = currentRows; r < newRows; ++r)
        table->insertRow(r);
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    for (int c = 0; c < memberList.size(); ++c) {
        const QJsonObject memberObject = memberProperty.value(memberList.at(c).toString()).toObject();
        const QJsonObject trait = memberObject.value(QStringLiteral("trait")).toObject();
        const QString dataType = trait.value(QStringLiteral("dataType")).toString();
        const QJsonObject limits = trait.value(QStringLiteral("value")).toObject();
        for (int r = currentRows; r < newRows; ++r) {
            binding::SetTableRowHeight(table, r);
            const QJsonValue value =
                memberObject.value(instanceList.at(r).toString()).toObject().value(QStringLiteral("defaultValue"));
            const binding::SWidgetBinder* binder = binding::FindTableBinder(dataType, 2);
            if (!binder) {
                qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Append][type2] Not support this data type yet <---";
                continue;
            }
            binding::SInstanceCell append;
            append.limits = limits;
            append.defaultValue = value;
            append.isAppended = true;
            append.font = font;
            binder->placeInstanceCell(table, r, c, append);
        }
    }
    table->setMinimumWidth(GetTableWidgetSize(table).width() + 20);
    table->scrollToBottom();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Append][type2] Done ";
}

void CAutoBindingDataModelDockWidget::ShowErrorMessageBox(const SEachItemOperationResult& result, QString title)
{
    const SErrorCodeInfo& row = GetErrorCodeInfo(result.m_resultCode);
    m_msgBox.ShowMsgBox(row.m_level == 2 ? EMessageBoxType_Error : EMessageBoxType_Warning, title, row.m_message,
                        result.m_message.isEmpty() ? row.m_hint : result.m_message, QString(), -1);
}

// --- a person's edits ---

namespace {

constexpr char kTouchedProperty[] = "quilTouchedByPerson";

// Marks a box a person works in: a key, a press or the wheel on it or on its entry field; leaving
// it ends the mark.
class CPersonsTouch : public QObject {
public:
    explicit CPersonsTouch(QAbstractSpinBox* box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
        if (QLineEdit* field = box->findChild<QLineEdit*>())
            field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::Wheel:
                m_box->setProperty(kTouchedProperty, true);
                break;
            case QEvent::FocusOut:
                m_box->setProperty(kTouchedProperty, false);
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractSpinBox* m_box;
};

}  // namespace

void CAutoBindingDataModelDockWidget::FollowEdits(QWidget* widget, const QString& memberPath, int groupType)
{
    // Once per widget, whatever binds it again.
    if (!TakesResults(widget->objectName()) || widget->property("quilFollowsEdits").toBool())
        return;
    bool keeps = KeepsRecordValues();
    if (groupType == 3) {
        auto* table = qobject_cast<QTableWidget*>(widget);
        if (!table || !keeps)
            return;
        widget->setProperty("quilFollowsEdits", true);
        table->setProperty(binding::kKeepsRecordValues, true);
        binding::OnCellCommitted(table, [this, table, memberPath](int row, int column) {
            ShowKeptCell(table, memberPath, row, column);
        });
        return;
    }
    if (groupType != 1)
        return;
    // A box whose page gives its record's rule itself (TakeRecordValues) keeps it: an edit that
    // went through the item and back could leave a word there that shows as the held one does.
    if (widget->property(binding::kKeepsRecordValues).toBool())
        keeps = false;
    const auto follow = [this, widget, memberPath, keeps] {
        // What the page fills in itself, and what a publisher's choice sets, is no person's edit.
        if (binding::IsRecordValueFill(widget) || !m_activePublishers.isEmpty())
            return;
        const bool released = binding::ReleaseKeptWidget(widget);
        // A person's edit comes with a key, a click or the wheel on the box; a page's own code
        // setting a value (a display mode, a computed default) sends nothing to the item.
        if (keeps && widget->property(kTouchedProperty).toBool()) {
            widget->setProperty(kTouchedProperty, false);
            ShowKeptValue(widget, memberPath);
        }
        if (released)
            RefreshKeptMarks();
    };
    if (auto* box = qobject_cast<QDoubleSpinBox*>(widget); box && binding::IsClass(widget, "QDoubleSpinBox")) {
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, follow);
    } else if (auto* box = qobject_cast<QSpinBox*>(widget);
               box && (binding::IsClass(widget, "QSpinBox") || binding::IsClass(widget, "CWordSpinBox"))) {
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, follow);
    } else {
        return;
    }
    widget->setProperty("quilFollowsEdits", true);
    if (keeps) {
        new CPersonsTouch(static_cast<QAbstractSpinBox*>(widget));
        // Committed values only: each keystroke of "1.41" on the way to "1.41042" would be moved
        // under the person's cursor.
        static_cast<QAbstractSpinBox*>(widget)->setKeyboardTracking(false);
        widget->setProperty(binding::kKeepsRecordValues, true);
    }
}

void CAutoBindingDataModelDockWidget::ShowKeptValue(QWidget* box, const QString& memberPath)
{
    if (!m_isDataModelReady)
        return;
    const QJsonObject kept = KeptValues();
    const QJsonObject member = GetJsonValueByPathConst(kept, memberPath).toObject();
    const QJsonValue text = GetJsonValueByPathConst(member, QStringLiteral("trait.defaultValue"));
    const QString dataType = GetJsonValueByPathConst(m_dataModel, memberPath + QStringLiteral(".trait.dataType")).toString();
    const binding::SWidgetBinder* binder = binding::FindFormBinder(dataType, box);
    if (!text.isString() || !binder)
        return;
    // What the Write stores of the edit is shown. The request carries what the person entered,
    // which the Write makes the same record of; where the box then shows what it showed for the
    // value the page holds, it is that value, bit for bit, and the request carries it as it came.
    const QString entered = binder->read(box);
    binding::SBinderWrite write;
    write.text = text.toString();
    write.member = member;
    binder->write(box, write);
    if (binding::ShowsKeptText(box, binder->read(box)))
        return;
    binding::KeepWidgetSource(box, entered);
    if (binding::SettleWidgetSource(box) || box->property("keptOutsideLimits").toBool())
        RefreshKeptMarks();
}

void CAutoBindingDataModelDockWidget::ShowKeptCell(QTableWidget* table, const QString& memberPath, int row, int column)
{
    // Decimal cells: a whole-number cell shows the very number its request carries, and an
    // unsigned one carries it in the base it shows.
    if (!m_isDataModelReady || !binding::IsDecimalTableCell(table, row, column))
        return;
    // The person's entry is no kept text: a mark the cell had goes with it.
    const bool wasMarked = binding::JudgeKeptMarks(table, row, column);
    const QJsonObject kept = KeptValues();
    const binding::SMemberPathParts parts = binding::SplitMemberPath(memberPath);
    const QJsonObject memberProperty =
        GetJsonValueByPathConst(kept, parts.groupPath + QStringLiteral(".memberProperty")).toObject();
    const QJsonArray memberList = GetJsonValueByPathConst(kept, parts.groupPath + QStringLiteral(".memberList")).toArray();
    const QStringList rows = SupportedRows(memberProperty, memberList);
    if (kept.isEmpty() || row < 0 || row >= rows.size()) {
        if (wasMarked)
            RefreshKeptMarks();
        return;
    }
    const QJsonObject trait = memberProperty.value(rows.at(row)).toObject().value(QStringLiteral("trait")).toObject();
    const QJsonArray values = trait.value(QStringLiteral("defaultValue")).toArray();
    if (column >= values.size() || !values.at(column).isString()) {
        if (wasMarked)
            RefreshKeptMarks();
        return;
    }
    // As for a box: the cell shows what the Write stores, and its request carries the entry, or
    // the value the page holds where the cell shows what it showed for it.
    const QString entered = binding::TableCellText(table, row, column);
    binding::SBinderWrite write;
    write.text = values.at(column).toString();
    binding::WriteTableCell(table, row, column, trait.value(QStringLiteral("dataType")).toString(), write);
    if (!binding::CellShowsKeptText(table, row, column)) {
        binding::KeepCellSource(table, row, column, entered);
        binding::SettleCellSource(table, row, column);
    }
    if (wasMarked || binding::IsCellKeptOutsideLimits(table, row, column))
        RefreshKeptMarks();
}

void CAutoBindingDataModelDockWidget::RefreshKeptMarks()
{
    QStringList kept;
    for (const SBoundWidget& bound : BoundWidgets()) {
        if (!TakesResults(bound.objectName))
            continue;
        if (auto* table = qobject_cast<QTableWidget*>(bound.widget)) {
            if (const int cells = binding::KeptCellCount(table))
                kept << QStringLiteral("%1 (%2 cells)").arg(table->objectName()).arg(cells);
        } else if (binding::IsWidgetKeptOutsideLimits(bound.widget)) {
            kept << bound.objectName;
        }
    }
    setProperty("keptOutsideLimits", kept);
}
