#pragma once
// A page's data model resource ":/<resource>.json", or the file of that name in a folder that
// stands in for the built-in models (the console tools' --models) when it holds one.
#include <QJsonObject>
#include <QString>

class IJsonModel;

// The model's root object; empty when it cannot be read (the reader logs why).
QJsonObject ReadPageModelResource(IJsonModel& reader, const QString& folder, const QString& resource);
