/*
 * Cuts, hands out step by step and joins the rows of a page model's instance tables. The row
 * functions find the tables with TablePaths, and those that change a table do so through
 * WithGroupAt, which lifts the group out of its parents and puts it back. A row lives in two
 * places, its name in instanceList and a cell under that name in the members' properties, so an
 * edit has to change both together. CRowsTold carries state between calls: the start model without
 * rows and, per table, how many rows were already given. What Next returns can be passed to
 * Append, which names the rows anew.
 */
#include "framework/model/InstanceRows.h"

#include "framework/model/JsonModelPath.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <functional>

namespace instance_rows {

namespace {

const QString kInstanceList = QStringLiteral("instanceList");
const QString kMemberList = QStringLiteral("memberList");
const QString kMemberProperty = QStringLiteral("memberProperty");

// Runs `change` on the group at the dotted path, taken out of its parents so that changing it
// copies nothing but itself.
void WithGroupAt(QJsonObject& root, const QStringList& keys, int level, const std::function<void(QJsonObject&)>& change)
{
    if (level == keys.size()) {
        change(root);
        return;
    }
    const QString& key = keys.at(level);
    // Tested before take, which would remove the key: a path that leads to no object leaves the
    // model's content as it was, and `change` is not run.
    if (!root.value(key).isObject())
        return;
    QJsonObject child = root.take(key).toObject();
    WithGroupAt(child, keys, level + 1, change);
    root.insert(key, child);
}

// A member's cells without those of `rows`: its other keys (trait, caption, ...) stay.
QJsonObject WithoutRows(const QJsonObject& cells, const QSet<QString>& rows)
{
    QJsonObject kept;
    for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
        if (!rows.contains(cell.key()))
            kept.insert(cell.key(), cell.value());
    }
    return kept;
}

// The names at positions `first` up to but not including `end`, as a set for quick lookup; callers
// keep `end` within the list.
QSet<QString> RowNames(const QJsonArray& list, int first, int end)
{
    QSet<QString> names;
    for (int i = first; i < end; ++i)
        names.insert(list.at(i).toString());
    return names;
}

}  // namespace

// A group counts as a table only when its groupType is the JSON number 2; a text "2" reads as 0
// through toInt and is passed over.
QStringList TablePaths(const QJsonObject& model)
{
    QStringList paths;
    for (const char* interfaceName : {"cmdIf", "calDataIf"}) {
        const QJsonObject anInterface = model.value(QLatin1String(interfaceName)).toObject();
        for (auto part = anInterface.begin(); part != anInterface.end(); ++part) {
            const QJsonObject groups = part.value().toObject();
            for (auto group = groups.begin(); group != groups.end(); ++group) {
                if (group.value().toObject().value(QStringLiteral("groupType")).toInt() == 2)
                    paths.append(QLatin1String(interfaceName) + QLatin1Char('.') + part.key() + QLatin1Char('.')
                                 + group.key());
            }
        }
    }
    return paths;
}

// Taking the longest table lets From(model, Count(model)) empty them all: tables of 3 and 5 rows
// give 5, and From cuts the shorter one at its own 3.
int Count(const QJsonObject& model)
{
    int rows = 0;
    for (const QString& path : TablePaths(model))
        rows = std::max(rows, int(GetJsonValueByPathConst(model, path + QLatin1Char('.') + kInstanceList).toArray().size()));
    return rows;
}

// With `first` = 2 and rows "1", "2", "3", the cells "1" and "2" leave the listed members and the
// list keeps "3", under its old name. A table of `first` rows or fewer ends up empty.
QJsonObject From(const QJsonObject& model, int first)
{
    QJsonObject from = model;
    if (first <= 0)
        return from;
    for (const QString& path : TablePaths(model)) {
        WithGroupAt(from, path.split(QLatin1Char('.')), 0, [first](QJsonObject& group) {
            const QJsonArray list = group.value(kInstanceList).toArray();
            const int dropped = std::min(first, int(list.size()));
            if (dropped == 0)
                return;
            const QSet<QString> rows = RowNames(list, 0, dropped);
            QJsonObject properties = group.take(kMemberProperty).toObject();
            for (const QJsonValue& member : group.value(kMemberList).toArray()) {
                const QString name = member.toString();
                if (properties.value(name).isObject())
                    properties.insert(name, WithoutRows(properties.value(name).toObject(), rows));
            }
            group.insert(kMemberProperty, properties);
            QJsonArray kept;
            for (int i = dropped; i < list.size(); ++i)
                kept.append(list.at(i));
            group.insert(kInstanceList, kept);
        });
    }
    return from;
}

CRowsTold::CRowsTold(const QJsonObject& start) : m_bare(From(start, Count(start))) {}

// Rows are new by position: with 3 told and 5 in the list, those at indexes 3 and 4 are given and
// the count becomes 5. The loop must therefore add its rows at the end of the list.
QJsonObject CRowsTold::Next(const QJsonObject& model)
{
    QJsonObject next = model;
    for (const QString& path : TablePaths(model)) {
        const QJsonObject bare = GetJsonValueByPathConst(m_bare, path + QLatin1Char('.') + kMemberProperty).toObject();
        int& told = m_told[path];
        WithGroupAt(next, path.split(QLatin1Char('.')), 0, [&bare, &told](QJsonObject& group) {
            const QJsonArray list = group.value(kInstanceList).toArray();
            // A list now shorter than the count gives no rows; the count then drops to its length,
            // and later rows are told from there.
            const int first = std::min(told, int(list.size()));
            QJsonArray names;
            for (int i = first; i < list.size(); ++i)
                names.append(list.at(i));
            // Each member as it stood at the start, with the new rows' cells.
            QJsonObject properties = group.take(kMemberProperty).toObject();
            for (const QJsonValue& member : group.value(kMemberList).toArray()) {
                const QString name = member.toString();
                if (!properties.value(name).isObject())
                    continue;
                const QJsonObject all = properties.value(name).toObject();
                // Building on the bare member avoids a walk over the cells told before. It also
                // means that a trait or caption changed since the start does not show here.
                QJsonObject cells = bare.value(name).toObject();
                for (const QJsonValue& row : names) {
                    const auto cell = all.constFind(row.toString());
                    if (cell != all.constEnd())
                        cells.insert(cell.key(), cell.value());
                }
                properties.insert(name, cells);
            }
            group.insert(kMemberProperty, properties);
            group.insert(kInstanceList, names);
            told = int(list.size());
        });
    }
    return next;
}

// Cells are matched by position, not by name, since both models may call a row "1". A table that
// only `later` has is passed over, not created.
void Append(QJsonObject& model, const QJsonObject& later)
{
    for (const QString& path : TablePaths(later)) {
        const QJsonObject after = GetJsonValueByPathConst(later, path).toObject();
        const QJsonArray afterList = after.value(kInstanceList).toArray();
        if (afterList.isEmpty())
            continue;
        const QJsonObject afterProperties = after.value(kMemberProperty).toObject();
        WithGroupAt(model, path.split(QLatin1Char('.')), 0, [&](QJsonObject& group) {
            QJsonArray names = group.take(kInstanceList).toArray();
            const int first = names.size();
            // The rows keep their order; a name the table holds already is not given again.
            QSet<QString> taken = RowNames(names, 0, first);
            // Rows "1", "2", "4" with two to add: 4 is tried first and is taken, so the new names
            // are "5" and "6". `taken` needs no update because `next` only grows.
            for (int next = first + 1; names.size() < first + afterList.size(); ++next) {
                const QString name = QString::number(next);
                if (!taken.contains(name))
                    names.append(name);
            }
            QJsonObject properties = group.take(kMemberProperty).toObject();
            for (const QJsonValue& member : group.value(kMemberList).toArray()) {
                const QString name = member.toString();
                if (!properties.value(name).isObject())
                    continue;
                const QJsonObject afterCells = afterProperties.value(name).toObject();
                // Taken out rather than read, as a second holder of the cells would make the first
                // insert copy them all.
                QJsonObject cells = properties.take(name).toObject();
                for (int row = 0; row < afterList.size(); ++row) {
                    const auto cell = afterCells.constFind(afterList.at(row).toString());
                    if (cell != afterCells.constEnd())
                        cells.insert(names.at(first + row).toString(), cell.value());
                }
                properties.insert(name, cells);
            }
            group.insert(kMemberProperty, properties);
            group.insert(kInstanceList, names);
        });
    }
}

}  // namespace instance_rows
