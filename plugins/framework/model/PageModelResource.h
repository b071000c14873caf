#pragma once
// A page's data model resource ":/<resource>.json", or the file of that name in a folder that
// stands in for the built-in models (the console tools' --models) when it holds one.
#include <QJsonObject>
#include <QString>

class IJsonModel;

// The file of the model: the folder's <resource>.json where it has one, else the resource.
QString PageModelResourcePath(const QString& folder, const QString& resource);
// The model's root object; empty when it cannot be read (the reader logs why).
QJsonObject ReadPageModelResource(IJsonModel& reader, const QString& folder, const QString& resource);
