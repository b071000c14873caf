#pragma once
// The TPC and APT profile page models of the plug-in's resources for the tests, and the page's
// current values put into them as the page packages them.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The model of Resource/<name>.json.
QJsonObject LteResourceModel(const char* name);
// Sets the current value of a member named below calDataIf ("config.group1.band" sets
// calDataIf.config.group1.memberValue.band), creating the objects on the way.
void SetLteMemberValue(QJsonObject& page, const QString& member, const QJsonValue& value);
