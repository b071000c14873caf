#pragma once
// A report page's model with rows in its first carrier's report table, as the benchmarks of
// report polling fill it.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace bench {

// `model` with `rows` report rows in the first group's table, numbered from 1 as the core
// numbers the rows of an answer.
inline QJsonObject WithReportRows(QJsonObject model, int rows)
{
    QJsonObject cmdIf = model.value("cmdIf").toObject();
    QJsonObject response = cmdIf.value("response").toObject();
    QJsonObject group = response.value("group1").toObject();
    QJsonObject properties = group.value("memberProperty").toObject();
    QJsonArray list;
    for (int r = 1; r <= rows; ++r)
        list.append(QString::number(r));
    for (const QJsonValue& member : group.value("memberList").toArray()) {
        QJsonObject cells = properties.value(member.toString()).toObject();
        for (int r = 1; r <= rows; ++r)
            cells.insert(QString::number(r), QJsonObject{{"defaultValue", QString::number(-90.0 - r % 7, 'f', 2)}});
        properties.insert(member.toString(), cells);
    }
    group.insert("memberProperty", properties);
    group.insert("instanceList", list);
    response.insert("group1", group);
    cmdIf.insert("response", response);
    model.insert("cmdIf", cmdIf);
    return model;
}

}  // namespace bench
