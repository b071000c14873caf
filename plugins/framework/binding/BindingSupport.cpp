#include "framework/binding/BindingSupport.h"
#include "framework/model/ValueKinds.h"
#include "framework/model/FrameworkLogging.h"

#include <QAbstractSpinBox>
#include <QDebug>
#include <QHeaderView>
#include <QLocale>
#include <QMetaObject>
#include <QObject>
#include <QTableWidget>

#include <algorithm>
#include <cstring>

namespace binding {

SMemberPathParts SplitMemberPath(const QString& memberPath)
{
    SMemberPathParts parts;
    const int at = memberPath.indexOf(QLatin1String("memberProperty"));
    if (at < 0)
        return parts;
    parts.valid = true;
    const QString front = memberPath.left(at);  // "<group path>."
    parts.groupPath = front.endsWith(QLatin1Char('.')) ? front.left(front.size() - 1) : front;
    parts.memberValuePath = front + QStringLiteral("memberValue");
    parts.memberListPath = front + QStringLiteral("memberList");
    parts.memberPropertyPath = front + QStringLiteral("memberProperty");
    parts.member = memberPath.mid(memberPath.lastIndexOf(QLatin1Char('.')) + 1);
    return parts;
}

bool IsClass(const QObject* object, const char* className)
{
    return object && std::strcmp(object->metaObject()->className(), className) == 0;
}

int IntMidpoint(int a, int b)
{
    return value_kinds::IntMidpoint(a, b);
}

std::uint32_t UnsignedMidpoint(std::uint32_t a, std::uint32_t b)
{
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(a) + b) / 2);
}

QString DefaultForColumn(const QJsonArray& defaults, int column)
{
    if (defaults.isEmpty())
        return QString();
    return defaults.at(column < defaults.size() ? column : defaults.size() - 1).toString();
}

QTableWidget* AsTableWidget(QWidget* widget, const char* refusal)
{
    if (IsClass(widget, "QTableWidget"))
        return static_cast<QTableWidget*>(widget);
    qCCritical(lcFrameworkBinding).noquote() << refusal << widget->metaObject()->className();
    return nullptr;
}

void SetTableRowHeight(QTableWidget* table, int row)
{
    QHeaderView* header = table->verticalHeader();
    if (header->minimumSectionSize() > kTableRowHeight)
        header->setMinimumSectionSize(kTableRowHeight);
    table->setRowHeight(row, kTableRowHeight);
}

QSize TableSizeShowingAll(const QTableWidget* table)
{
    int width = table->verticalHeader()->width() + 2;
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->columnWidth(c);
    int height = table->horizontalHeader()->height() + 2;
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    return QSize(width, height);
}

QSize TableSizeScrolling(const QTableWidget* table, int columnRoom, int columns)
{
    // Room for the columns and, below them, the horizontal scroll bar.
    int width = table->verticalHeader()->width() + 2;
    for (int c = 0; c < columns; ++c)
        width += std::min(table->columnWidth(c), columnRoom);
    int height = 2 * table->horizontalHeader()->height() + 2;
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    return QSize(width, height);
}

QJsonArray LimitedList(const QJsonArray& list, const char* what, int maxEntries)
{
    if (list.size() <= maxEntries)
        return list;
    qCCritical(lcFrameworkBinding).noquote() << QStringLiteral("---> [Fail] %1 holds %2 entries; only the first %3 are used <---")
                                 .arg(QLatin1String(what), QString::number(list.size()), QString::number(maxEntries));
    QJsonArray limited;
    for (int i = 0; i < maxEntries; ++i)
        limited.append(list.at(i));
    return limited;
}

void UseCLocale(QAbstractSpinBox* box)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    box->setLocale(locale);
}

}  // namespace binding
