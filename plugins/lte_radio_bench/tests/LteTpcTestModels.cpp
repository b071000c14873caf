#include "LteTpcTestModels.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "testsupport/QuilTestPaths.h"

namespace {

void SetAt(QJsonObject& object, const QString& path, const QJsonValue& value)
{
    const int dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        object.insert(path, value);
        return;
    }
    QJsonObject child = object.value(path.left(dot)).toObject();
    SetAt(child, path.mid(dot + 1), value);
    object.insert(path.left(dot), child);
}

}  // namespace

QJsonObject LteResourceModel(const char* name)
{
    QFile file(quiltest::SourceDir() + QString::fromUtf8("/plugins/lte_radio_bench/Resource/") + QLatin1String(name) +
               QString::fromUtf8(".json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll()).object();
}

void SetLteMemberValue(QJsonObject& page, const QString& member, const QJsonValue& value)
{
    const int last = member.lastIndexOf(QLatin1Char('.'));
    SetAt(page, QString::fromUtf8("calDataIf.") + member.left(last) + QString::fromUtf8(".memberValue") + member.mid(last),
          value);
}
