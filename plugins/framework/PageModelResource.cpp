/*
 * Picks the path of a page's JSON model, a folder file before the built-in resource, and lets the
 * reader parse it.
 */
#include "framework/PageModelResource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/IJsonModel.h"

QJsonObject ReadPageModelResource(IJsonModel& reader, const QString& folder, const QString& resource)
{
    QString path = QStringLiteral(":/") + resource + QStringLiteral(".json");
    if (!folder.isEmpty()) {
        const QFileInfo local(QDir(folder).filePath(resource + QStringLiteral(".json")));
        if (local.isFile())
            path = local.filePath();
    }
    QFile file(path);
    QJsonObject model;
    // A missing file never reaches the reader, and a failed read drops whatever model holds.
    if (!QFileInfo::exists(path) || !reader.ReadDataModel(file, model))
        return QJsonObject();
    return model;
}
