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

QSet<QString> RowNames(const QJsonArray& list, int first, int end)
{
    QSet<QString> names;
    for (int i = first; i < end; ++i)
        names.insert(list.at(i).toString());
    return names;
}

}  // namespace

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

int Count(const QJsonObject& model)
{
    int rows = 0;
    for (const QString& path : TablePaths(model))
        rows = std::max(rows, int(GetJsonValueByPathConst(model, path + QLatin1Char('.') + kInstanceList).toArray().size()));
    return rows;
}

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

QJsonObject Joined(const QJsonObject& earlier, QJsonObject later)
{
    for (const QString& path : TablePaths(later)) {
        const QJsonObject before = GetJsonValueByPathConst(earlier, path).toObject();
        const QJsonArray beforeList = before.value(kInstanceList).toArray();
        if (beforeList.isEmpty())
            continue;
        const QJsonObject beforeProperties = before.value(kMemberProperty).toObject();
        WithGroupAt(later, path.split(QLatin1Char('.')), 0, [&](QJsonObject& group) {
            const QJsonArray ownList = group.value(kInstanceList).toArray();
            const QSet<QString> own = RowNames(ownList, 0, ownList.size());
            QJsonObject properties = group.take(kMemberProperty).toObject();
            for (const QJsonValue& member : group.value(kMemberList).toArray()) {
                const QString name = member.toString();
                if (!properties.value(name).isObject())
                    continue;
                const QJsonObject ownCells = properties.value(name).toObject();
                const QJsonObject beforeCells = beforeProperties.value(name).toObject();
                QJsonObject cells = WithoutRows(ownCells, own);
                int row = 0;
                for (const QJsonValue& instance : beforeList)
                    cells.insert(QString::number(++row), beforeCells.value(instance.toString()));
                for (const QJsonValue& instance : ownList)
                    cells.insert(QString::number(++row), ownCells.value(instance.toString()));
                properties.insert(name, cells);
            }
            group.insert(kMemberProperty, properties);
            QJsonArray names;
            for (int row = 1; row <= beforeList.size() + ownList.size(); ++row)
                names.append(QString::number(row));
            group.insert(kInstanceList, names);
        });
    }
    return later;
}

}  // namespace instance_rows
