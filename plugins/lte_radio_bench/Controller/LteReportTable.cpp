#include "Controller/LteReportTable.h"
#include "Controller/LteLogging.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonValue>

#include <functional>

namespace LteReportTable {

namespace {

const QString kInstanceList = QStringLiteral("instanceList");
const QString kMemberProperty = QStringLiteral("memberProperty");
const QString kDefaultValue = QStringLiteral("defaultValue");

// Runs `change` on the object at the dotted path, taken out of its parents so that changing it
// copies nothing but itself, and puts it back. False (nothing changed) when a key on the path is
// missing or not an object.
bool WithObjectAt(QJsonObject& root, const QStringList& keys, int level, const std::function<void(QJsonObject&)>& change)
{
    if (level == keys.size()) {
        change(root);
        return true;
    }
    const QString& key = keys.at(level);
    if (!root.value(key).isObject())
        return false;
    QJsonObject child = root.take(key).toObject();
    const bool done = WithObjectAt(child, keys, level + 1, change);
    root.insert(key, child);
    return done;
}

bool WithGroup(QJsonObject& model, const QString& groupPath, const std::function<void(QJsonObject&)>& change)
{
    if (WithObjectAt(model, groupPath.split(QLatin1Char('.')), 0, change))
        return true;
    qCDebug(lcLteBenchCore).noquote() << "modify non-existing property" << groupPath;
    return false;
}

}  // namespace

QString SignalText(std::int16_t value)
{
    return QString::number(double(value) / 128.0, 'f', 2);
}

QStringList BlockCells(std::uint32_t good, std::uint32_t bad, EBlerForm form)
{
    const std::uint32_t total = good + bad;  // wraps like the target's 32-bit counters
    QString bler = QStringLiteral("NAN");
    if (total != 0) {
        const float ratio = float(bad) / float(total);
        switch (form) {
        case EBlerForm::Fixed2:
            bler = QString::number(double(ratio), 'f', 2);
            break;
        case EBlerForm::General6:
            bler = QString::number(double(ratio), 'g', 6);
            break;
        case EBlerForm::Percent:
            bler = QString::number(double(ratio * 100.0f), 'f', 0);
            break;
        }
    }
    return {QString::number(bad), QString::number(good), QString::number(total), bler};
}

void AppendRows(QJsonObject& model, const QString& groupPath, const QStringList& members,
                const QVector<QStringList>& rows)
{
    WithGroup(model, groupPath, [&](QJsonObject& group) {
        // Anything but an array counts as an empty list; only a missing or null list stays unwritten.
        const bool hasList = group.contains(kInstanceList) && !group.value(kInstanceList).isNull();
        QJsonArray list = group.take(kInstanceList).toArray();
        const int first = list.size() + 1;
        for (int r = 0; r < rows.size(); ++r)
            list.append(QString::number(first + r));
        if (group.value(kMemberProperty).isObject()) {
            QJsonObject properties = group.take(kMemberProperty).toObject();
            for (int m = 0; m < members.size(); ++m) {
                const QString& member = members.at(m);
                if (!properties.contains(member) || properties.value(member).isNull()) {
                    qCDebug(lcLteBenchCore).noquote() << "modify non-existing property" << groupPath << member;
                    continue;
                }
                QJsonObject cells = properties.take(member).toObject();
                for (int r = 0; r < rows.size(); ++r)
                    cells.insert(QString::number(first + r), QJsonObject{{kDefaultValue, rows.at(r).value(m)}});
                properties.insert(member, cells);
            }
            group.insert(kMemberProperty, properties);
        } else {
            qCDebug(lcLteBenchCore).noquote() << "modify non-existing property" << groupPath << kMemberProperty;
        }
        // A list the group never had is not created (the cells above are kept).
        if (hasList)
            group.insert(kInstanceList, list);
    });
}

void Clean(QJsonObject& model, const QString& groupPath, const QStringList& members)
{
    WithGroup(model, groupPath, [&](QJsonObject& group) {
        if (!group.contains(kInstanceList) || group.value(kInstanceList).isNull())
            return;
        const QJsonArray list = group.value(kInstanceList).toArray();
        if (!members.isEmpty() && group.value(kMemberProperty).isObject()) {
            QJsonObject properties = group.take(kMemberProperty).toObject();
            for (const QString& member : members) {
                if (!properties.value(member).isObject()) {
                    qCDebug(lcLteBenchCore).noquote() << "Error: modify non-existing property" << groupPath << member;
                    continue;
                }
                QJsonObject cells = properties.take(member).toObject();
                for (const QJsonValue& row : list)
                    cells.remove(row.toString());
                properties.insert(member, cells);
            }
            group.insert(kMemberProperty, properties);
        }
        group.insert(kInstanceList, QJsonArray());
    });
}

int RowCount(const QJsonObject& model, const QString& groupPath)
{
    QJsonObject object = model;
    const QStringList keys = groupPath.split(QLatin1Char('.'));
    for (const QString& key : keys)
        object = object.value(key).toObject();
    return object.value(kInstanceList).toArray().size();
}

}  // namespace LteReportTable
