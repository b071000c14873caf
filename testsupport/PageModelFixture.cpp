#include "testsupport/PageModelFixture.h"

#include <QJsonArray>

QJsonObject MakePageModel(std::initializer_list<SPageModelMember> members)
{
    return MakePageModel(std::vector<SPageModelMember>(members));
}

QJsonObject MakePageModel(const std::vector<SPageModelMember>& members)
{
    QJsonObject request;
    QJsonObject response;
    for (const SPageModelMember& m : members) {
        QJsonObject& side = m.response ? response : request;
        const QString groupKey = QString::fromUtf8("group%1").arg(m.group);
        QJsonObject group = side.value(groupKey).toObject();
        group.insert(QString::fromUtf8("groupType"), 1);
        QJsonObject values = group.value(QString::fromUtf8("memberValue")).toObject();
        values.insert(m.name, m.value);
        group.insert(QString::fromUtf8("memberValue"), values);
        if (!m.offered.isEmpty()) {
            QJsonObject properties = group.value(QString::fromUtf8("memberProperty")).toObject();
            QJsonObject trait{{QString::fromUtf8("dataType"), QString::fromUtf8("list")},
                              {QString::fromUtf8("value"), QJsonArray::fromStringList(m.offered)}};
            properties.insert(m.name, QJsonObject{{QString::fromUtf8("trait"), trait}});
            group.insert(QString::fromUtf8("memberProperty"), properties);
        }
        side.insert(groupKey, group);
    }
    return QJsonObject{{QString::fromUtf8("cmdIf"), QJsonObject{{QString::fromUtf8("request"), request},
                                                             {QString::fromUtf8("response"), response}}}};
}

void SetPageModelColumn(QJsonObject* page, int group, const QString& name, const QStringList& entries)
{
    QJsonObject cmdIf = page->value(QString::fromUtf8("cmdIf")).toObject();
    QJsonObject request = cmdIf.value(QString::fromUtf8("request")).toObject();
    const QString groupKey = QString::fromUtf8("group%1").arg(group);
    QJsonObject g = request.value(groupKey).toObject();
    QJsonObject values = g.value(QString::fromUtf8("memberValue")).toObject();
    values.insert(name, QJsonArray::fromStringList(entries));
    g.insert(QString::fromUtf8("memberValue"), values);
    request.insert(groupKey, g);
    cmdIf.insert(QString::fromUtf8("request"), request);
    page->insert(QString::fromUtf8("cmdIf"), cmdIf);
}
