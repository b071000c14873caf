/*
 * Parses page models from JSON and keeps the last good one. The file overload checks, opens and
 * reads the file, then hands its bytes to the text overload, which alone sets the results.
 */
#include "framework/model/IJsonModel.h"
#include "framework/model/FrameworkLogging.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

bool IJsonModel::ReadDataModel(QFile& file, QJsonObject& model)
{
    // A device or pipe named as a model would never end; models are regular files (resources
    // count as such).
    if (!QFileInfo(file.fileName()).isFile()) {
        qCCritical(lcFrameworkBinding).noquote() << file.fileName() << "is not a regular file";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcFrameworkBinding).noquote() << file.fileName() << file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    return ReadDataModelText(bytes, file.fileName(), model);
}

bool IJsonModel::ReadDataModelText(const QByteArray& bytes, const QString& name, QJsonObject& model)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Empty bytes, also what a failed readAll returns, are a parse error and leave both models
    // untouched.
    if (parseError.error != QJsonParseError::NoError) {
        qCCritical(lcFrameworkBinding).noquote() << name << "is invalid data model" << int(parseError.error)
                              << parseError.errorString();
        return false;
    }
    qCDebug(lcFrameworkBinding).noquote() << "Get Data Model from Resource" << name << "Status" << parseError.errorString()
                       << parseError.offset;
    // Text such as [1,2] parses without error, so object() yields an empty object that replaces
    // both models and the call still succeeds.
    model = document.object();
    m_dataModel = model;
    return true;
}
