#pragma once
// What the MM Radio Bench's tests share: the page models of the plug-in's resources, requests made
// from them (member values of request group 1), and reading a result model's cells.
#include <initializer_list>
#include <string>
#include <utility>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "framework/model/JsonModelPath.h"

inline QJsonObject MrParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// A model resource of the plug-in as it stands (":/Cmr.json" and so on).
inline QJsonObject MrResource(const char* name)
{
    QFile file(QString::fromUtf8(":/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The model with request group 1's memberValue set (interface cmdIf or calDataIf's data group 1).
inline QJsonObject MrRequest(QJsonObject model, std::initializer_list<std::pair<const char*, const char*>> values)
{
    const bool cmdIf = model.contains(QString::fromUtf8("cmdIf"));
    const QString path = cmdIf ? QString::fromUtf8("cmdIf.request.group1") : QString::fromUtf8("calDataIf.data.group1");
    QJsonObject group = GetJsonValueByPathConst(model, path).toObject();
    QJsonObject memberValue;
    for (const auto& v : values)
        memberValue.insert(QLatin1String(v.first), QLatin1String(v.second));
    group.insert(QString::fromUtf8("memberValue"), memberValue);
    ModifyJsonValueByPath(model, path, group);
    return model;
}

// The cell of a response table: "<group>.<member>.<instance>".
inline QString MrCell(const std::string& text, const QString& group, const QString& member, const QString& instance)
{
    return GetJsonValueByPathConst(MrParse(text), QString::fromUtf8("cmdIf.response.%1.memberProperty.%2.%3.defaultValue")
                                                     .arg(group, member, instance))
        .toString();
}

inline QJsonArray MrInstances(const std::string& text, const QString& group)
{
    return GetJsonValueByPathConst(MrParse(text), QString::fromUtf8("cmdIf.response.%1.instanceList").arg(group)).toArray();
}
