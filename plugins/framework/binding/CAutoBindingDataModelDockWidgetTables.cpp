// Table groups: the instance table (type 2) and the index table (type 3) built from their
// group once, during the page's first init.
#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "framework/model/FrameworkLogging.h"

#include "framework/binding/BindingSupport.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"

#include <QDebug>
#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace {

constexpr int kIndexColumnWidth = 58;
// Beyond this many rows an instance table (type 2) scrolls instead of showing all.
constexpr int kFullSizeLimit = 16;

QFont CellFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    return font;
}

// Every group's table settles the size that shows its cells: the type-2 table keeps room for rows
// that the result display appends. The scroll bars stay on call: a header that grows later (a
// caption in a wider font, a column widened to its text) makes the table scroll rather than hide
// its last cells.
void FixTableSize(QTableWidget* table, QSize size)
{
    table->setMaximumSize(size);
    table->setMinimumSize(size);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// An index table takes the width its page gives it, up to the width that shows all its columns:
// its size hint asks for them all, so the window widens for them as far as the screen lets it, and
// where its page gives less it scrolls sideways. At its least it keeps the room of its first 12
// columns, each in at most 78 pixels, so columns widened for their texts (a Read's values) never
// make its page wider than a screen of 1280 pixels shows, beside the widest row headers the pages
// give it.
constexpr int kColumnRoom = 78;
constexpr int kLeastColumns = 12;

// The table is as tall as its rows, and its horizontal scroll bar below them while it has one.
void FitIndexTableHeight(QTableWidget* table)
{
    const QScrollBar* bar = table->horizontalScrollBar();
    const int height =
        binding::TableSizeShowingAll(table).height() + (bar->maximum() > bar->minimum() ? bar->sizeHint().height() : 0);
    table->setMinimumHeight(height);
    table->setMaximumHeight(height);
}

void FitIndexTable(QTableWidget* table, int columnCount)
{
    const int all = binding::TableSizeShowingAll(table).width();
    const int least = binding::TableSizeScrolling(table, kColumnRoom, qMin(columnCount, kLeastColumns)).width();
    table->setMinimumWidth(qMin(least, all));
    table->setMaximumWidth(all);
    FitIndexTableHeight(table);
}

// An instance table keeps the width that shows its columns: one widened after it was sized widens
// the table as far.
void WidenInstanceTable(QTableWidget* table)
{
    const int all = binding::TableSizeShowingAll(table).width();
    if (table->maximumWidth() < all)
        table->setMaximumWidth(all);
    if (table->minimumWidth() < all)
        table->setMinimumWidth(all);
}

}  // namespace

// A table's size is read from its headers, so they are polished and laid out for the cells
// just made. Hiding and showing the whole page did that too, at the price of a window shown and
// painted for every table of a page that nobody sees yet.
void CAutoBindingDataModelDockWidget::RefreshPage(QTableWidget* table)
{
    table->ensurePolished();
    QMetaObject::invokeMethod(table, "updateGeometries", Qt::DirectConnection);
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
            const binding::SWidgetBinder* binder = binding::FindTableBinder(dataType, 2);
            if (!binder) {
                qCCritical(lcFrameworkBinding).noquote()
                    << "---> [Fail][Init][type2] Cannot get the row info - dataType not support yet <--- " << dataType;
                break;
            }
            binding::SInstanceCell init;
            init.limits = limits;
            init.defaultValue = defaultValue;
            init.font = font;
            binder->placeInstanceCell(table, r, c, init);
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
    RefreshPage(table);

    binding::SizeColumnsToTheirTexts(table, font);
    QSize size = rowCount > kFullSizeLimit ? GetTableWidgetScrollSize(table) : GetTableWidgetSize(table);
    if (table->rowCount() <= 1)
        size.setHeight(size.height() * 6);
    FixTableSize(table, size);
    // Columns widened later (for a caption, for a result's text) widen the table with them.
    binding::SetTableFit(table, [table] { WidenInstanceTable(table); });
    QHeaderView* header = table->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, header, [header] {
        if (auto* shown = qobject_cast<QTableWidget*>(header->parentWidget()))
            binding::FitTable(shown);
    });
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
        const binding::SWidgetBinder* binder = binding::FindTableBinder(dataType, 3);
        if (!binder) {
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Init][type3] Cannot get the row info: dataType not support yet <--- "
                                  << dataType;
            continue;
        }
        binding::SIndexRow row;
        row.table = table;
        row.row = r;
        row.columnCount = columnCount;
        row.member = member;
        row.trait = trait;
        row.defaults = trait.value(QStringLiteral("defaultValue")).toArray();
        row.isEnabled = memberObject.value(QStringLiteral("defaultEnableStatus")).toInt() != 0;
        row.font = font;
        row.content = [this, &memberObject] { return InitSubscribeValue(memberObject); };
        row.page = this;
        row.maxListEntries = kMaxListEntries;
        binder->fillIndexRow(row);
    }

    table->setHorizontalHeaderLabels(columnHeaders);
    table->setVerticalHeaderLabels(rowHeaders);
    binding::SizeColumnsToTheirTexts(table, font);
    RefreshPage(table);

    // Its size hint is the size of all its cells; its scroll bars are never switched off. Set once:
    // setting a scroll bar's policy lays the table's parts out anew, and a Read that widens its
    // columns refits it once for each.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Refitted whenever a header's geometry changes after this (captions that come later, columns
    // a page widens), so the size keeps showing every cell. The table is looked up from the
    // header each time: a header may still report while the table is being destroyed, and then
    // it no longer is a table.
    FitIndexTable(table, columnCount);
    binding::SetTableFit(table, [table, columnCount] { FitIndexTable(table, columnCount); });
    for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
        const auto fit = [header] {
            if (auto* shown = qobject_cast<QTableWidget*>(header->parentWidget()))
                binding::FitTable(shown);
        };
        connect(header, &QHeaderView::geometriesChanged, header, fit);
        connect(header, &QHeaderView::sectionResized, header, fit);
    }
    // The width the page gives it decides whether it scrolls, and so whether it needs room for the bar.
    connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, table, [table] { FitIndexTableHeight(table); });
}
