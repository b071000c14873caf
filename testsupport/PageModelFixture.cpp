#include "testsupport/PageModelFixture.h"

#include <QJsonArray>

QJsonObject MakePageModel(std::initializer_list<SPageModelMember> members)
{
    QJsonObject request;
    QJsonObject response;
    for (const SPageModelMember& m : members) {
        QJsonObject& side = m.response ? response : request;
        const QString groupKey = QStringLiteral("group%1").arg(m.group);
        QJsonObject group = side.value(groupKey).toObject();
        group.insert(QStringLiteral("groupType"), 1);
        QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
        values.insert(m.name, m.value);
        group.insert(QStringLiteral("memberValue"), values);
        if (!m.offered.isEmpty()) {
            QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
            QJsonObject trait{{QStringLiteral("dataType"), QStringLiteral("list")},
                              {QStringLiteral("value"), QJsonArray::fromStringList(m.offered)}};
            properties.insert(m.name, QJsonObject{{QStringLiteral("trait"), trait}});
            group.insert(QStringLiteral("memberProperty"), properties);
        }
        side.insert(groupKey, group);
    }
    return QJsonObject{{QStringLiteral("cmdIf"), QJsonObject{{QStringLiteral("request"), request},
                                                             {QStringLiteral("response"), response}}}};
}

void SetPageModelColumn(QJsonObject* page, int group, const QString& name, const QStringList& entries)
{
    QJsonObject cmdIf = page->value(QStringLiteral("cmdIf")).toObject();
    QJsonObject request = cmdIf.value(QStringLiteral("request")).toObject();
    const QString groupKey = QStringLiteral("group%1").arg(group);
    QJsonObject g = request.value(groupKey).toObject();
    QJsonObject values = g.value(QStringLiteral("memberValue")).toObject();
    values.insert(name, QJsonArray::fromStringList(entries));
    g.insert(QStringLiteral("memberValue"), values);
    request.insert(groupKey, g);
    cmdIf.insert(QStringLiteral("request"), request);
    page->insert(QStringLiteral("cmdIf"), cmdIf);
}
