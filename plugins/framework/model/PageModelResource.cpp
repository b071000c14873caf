#include "framework/model/PageModelResource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/model/IJsonModel.h"

QString PageModelResourcePath(const QString& folder, const QString& resource)
{
    if (!folder.isEmpty()) {
        const QFileInfo local(QDir(folder).filePath(resource + QStringLiteral(".json")));
        if (local.isFile())
            return local.filePath();
    }
    return QStringLiteral(":/") + resource + QStringLiteral(".json");
}

QJsonObject ReadPageModelResource(IJsonModel& reader, const QString& folder, const QString& resource)
{
    const QString path = PageModelResourcePath(folder, resource);
    QFile file(path);
    QJsonObject model;
    if (!QFileInfo::exists(path) || !reader.ReadDataModel(file, model))
        return QJsonObject();
    return model;
}
