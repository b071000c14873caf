/*
 * Redraws a page's bound widgets from its JSON model. SetPageModel parses and stores a model text;
 * RedrawWidget then walks the page's child widgets, turns object names into model paths and
 * chooses by the group's type: type 1 writes one widget through its form binder, type 2 rebuilds a
 * whole table. The presence check and the type 1 values come from the model passed in, while group
 * types and table contents come from DataModel(). The two agree when a caller stores the model
 * first and then passes DataModel().
 */
#include "View/CMultiRatPage.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTableWidget>

#include "Controller/MultiRatLogging.h"
#include "framework/binding/BindingSupport.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"

namespace {

// Largest row count that still gets a table showing all its rows: 16 rows are shown in full, 17
// already take the scrolling size.
constexpr int kFullSizeLimit = 16;

// A member without a valid defaultSupport counts as supported. Otherwise it has to be the number
// 1: 0, 2, true and the text "1" all mean unsupported.
bool IsSupported(const QJsonObject& member)
{
    const QJsonValue support = member.value(QStringLiteral("defaultSupport"));
    return !IsValidJsonValue(support) || (support.isDouble() && support.toInt() == 1);
}

}  // namespace

void CMultiRatPage::SetPageModel(const std::string& text)
{
    // A text whose top level is an array also ends as an empty object, because object() has no
    // object to return then.
    SetDataModel(QJsonDocument::fromJson(QByteArray::fromStdString(text)).object());
}

// Looks the type up in the stored model, not in the one being redrawn. A path that does not split,
// a group without groupType and a groupType that is no number all give 0, which the caller logs as
// unsupported.
int CMultiRatPage::GroupTypeOf(const QString& path) const
{
    const binding::SMemberPathParts parts = binding::SplitMemberPath(path);
    if (!parts.valid)
        return 0;
    return GetJsonValueByPathConst(DataModel(), parts.groupPath + QStringLiteral(".groupType")).toInt();
}

void CMultiRatPage::RedrawWidget(QJsonObject model)
{
    qCDebug(lcMultiRat).noquote() << "============ [Start] Redraw Widget ============ ";
    const QList<QWidget*> widgets = GetBindingWidget()->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // Request widgets fail this test, so a redraw leaves the user's choices as they are.
        const QString name = widget->objectName();
        if (!name.contains(QLatin1String("cmdIf_response_")) && !name.contains(QLatin1String("calDataIf_data_")))
            continue;
        // Caption widgets carry the same prefixes as value widgets and would otherwise be looked
        // up as if they were members.
        if (name.contains(QLatin1String("caption")))
            continue;
        const QString path = binding::PathOfObjectName(name);
        // One member that the model lacks costs just its own widget; the loop goes on with the
        // others.
        if (!IsValidJsonValue(GetJsonValueByPathConst(model, path))) {
            qCCritical(lcMultiRat).noquote() << "====== Failed to Redraw: Cannot get its JSON ojbect ======" << path;
            continue;
        }
        qCDebug(lcMultiRat).noquote() << "====== Redraw Widget: objName ======" << path;
        const int type = GroupTypeOf(path);
        qCDebug(lcMultiRat).noquote() << "---> GroupType <---" << type;
        if (type == 1) {
            const QJsonObject member = GetJsonValueByPathConst(model, path).toObject();
            const QJsonObject trait = member.value(QStringLiteral("trait")).toObject();
            // The binder depends on the data type and on the widget. One without a write function
            // is treated as if none had been found.
            const binding::SWidgetBinder* binder =
                binding::FindFormBinder(trait.value(QStringLiteral("dataType")).toString(), widget);
            if (!binder || !binder->write) {
                qCCritical(lcMultiRat).noquote() << "---> [Fail][Redraw][type1] Not support this data type yet <---";
                continue;
            }
            binding::SBinderWrite write;
            // toString() gives an empty text for a default value that is not a string, so a number
            // 5 arrives here as empty text. The whole member is handed over beside it.
            write.text = trait.value(QStringLiteral("defaultValue")).toString();
            write.member = member;
            binder->write(widget, write);
        } else if (type == 2) {
            RedrawGroupType2(model, widget, path);
        } else {
            qCCritical(lcMultiRat).noquote() << "====== Failed to Redraw : Not support this group type yet ======";
        }
    }
    qCDebug(lcMultiRat).noquote() << "============ [Done] Redraw Widget ============ ";
}

// The path serves to find the group. The columns come from the group's memberList, so one widget
// named after a single member shows all members of its group.
void CMultiRatPage::RedrawGroupType2(const QJsonObject& model, QWidget* widget, const QString& path)
{
    Q_UNUSED(model);
    auto* table = binding::AsTableWidget(widget, "---> [Fail][Redraw][type2] Now only support table widget(QTableWidget) <--- ");
    if (!table)
        return;
    qCDebug(lcMultiRat).noquote() << "---> [Redraw][type2] Redraw <---";
    const binding::SMemberPathParts parts = binding::SplitMemberPath(path);
    const QJsonObject group = GetJsonValueByPathConst(DataModel(), parts.groupPath).toObject();
    const QJsonObject memberProperty = group.value(QStringLiteral("memberProperty")).toObject();
    const QJsonArray memberList = group.value(QStringLiteral("memberList")).toArray();
    const QJsonArray instanceList = group.value(QStringLiteral("instanceList")).toArray();

    // The headers size their sections once the table is filled, not at every cell: a header that
    // fits its contents would measure every row again for each new cell.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Painting is held back while the cells change. Both ways out below switch it on again; a new
    // early return has to do so too, or the table stays frozen.
    table->setUpdatesEnabled(false);
    // clear() drops cells and headers but keeps the table's dimensions, so the counts are set
    // right after it.
    table->clear();
    const int columnCount = memberList.size();
    const int rowCount = instanceList.size();
    table->setColumnCount(columnCount);
    table->setRowCount(rowCount);
    qCDebug(lcMultiRat).noquote() << "---> [Redraw][type2] Column info - from memeber list <---" << columnCount << memberList;
    qCDebug(lcMultiRat).noquote() << "---> [Redraw][type2] Row info - from instance list <---" << rowCount << instanceList;

    // One supported member is enough to show the table, and an unsupported one beside it still
    // gets its column. An empty memberList leaves this false and hides the table.
    bool anySupported = false;
    for (const QJsonValue& entry : memberList)
        anySupported = anySupported || IsSupported(memberProperty.value(entry.toString()).toObject());
    if (!anySupported) {
        qCDebug(lcMultiRat).noquote() << "---> [Redraw][type2] Set visible to false, all member value are not support <---";
        table->setUpdatesEnabled(true);
        table->setVisible(false);
        return;
    }
    // Undoes the hiding of an earlier redraw, for example when the RAT before this one had no
    // supported member.
    table->setVisible(true);

    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    QStringList columnHeaders;
    for (int c = 0; c < columnCount; ++c) {
        const QString member = memberList.at(c).toString();
        const QJsonObject memberObject = memberProperty.value(member).toObject();
        columnHeaders << memberObject.value(QStringLiteral("caption")).toString();
        const QJsonObject trait = memberObject.value(QStringLiteral("trait")).toObject();
        const QString dataType = trait.value(QStringLiteral("dataType")).toString();
        qCDebug(lcMultiRat).noquote() << "---> [Redraw][type2] ==" << member << "== Trait JSON Object <---" << trait;
        // All cells of a column share the member's data type, so one lookup per column is enough.
        const binding::SWidgetBinder* binder = binding::FindTableBinder(dataType, 2);
        for (int r = 0; r < rowCount; ++r) {
            binding::SetTableRowHeight(table, r);
            // The value lies under the instance's name inside the member: for member "band" and
            // instance "0" that is memberProperty.band.0.defaultValue.
            const QJsonValue value =
                memberObject.value(instanceList.at(r).toString()).toObject().value(QStringLiteral("defaultValue"));
            qCDebug(lcMultiRat).noquote() << "---> [Redraw][type2] ==" << member << "== Default Value  <---" << value;
            if (!binder) {
                qCCritical(lcMultiRat).noquote()
                    << "---> [Fail][Redraw][type2] Cannot get the row info - dataType not support yet <--- " << dataType;
                // Leaves the row loop only: the failure is logged once for the column, which stays
                // empty under its caption, and the next column is still filled.
                break;
            }
            binding::SInstanceCell cell;
            cell.limits = trait.value(QStringLiteral("value")).toObject();
            cell.defaultValue = value;
            cell.font = font;
            binder->placeInstanceCell(table, r, c, cell);
        }
    }
    QStringList rowHeaders;
    for (const QJsonValue& instance : instanceList) {
        // An instance without a caption gives an empty header text, which keeps the later headers
        // beside their own rows.
        rowHeaders << GetJsonValueByPathConst(group, QStringLiteral("instanceProperty.") + instance.toString() +
                                                         QStringLiteral(".caption"))
                          .toString();
    }
    table->setHorizontalHeaderLabels(columnHeaders);
    table->setVerticalHeaderLabels(rowHeaders);
    table->resizeRowsToContents();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setUpdatesEnabled(true);
    // The headers settle their sizes before the table's size is read from them.
    table->horizontalHeader()->ensurePolished();
    table->verticalHeader()->ensurePolished();
    table->resizeColumnsToContents();
    QSize size = rowCount > kFullSizeLimit ? binding::TableSizeScrolling(table) : binding::TableSizeShowingAll(table);
    // The factor applies to the whole height computed above, so a table of 50 pixels becomes 300.
    if (rowCount <= 1)
        size.setHeight(size.height() * 6);
    // Equal limits fix the table's size, so a layout can't stretch or shrink it. The next redraw
    // sets both anew.
    table->setMaximumSize(size);
    table->setMinimumSize(size);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
