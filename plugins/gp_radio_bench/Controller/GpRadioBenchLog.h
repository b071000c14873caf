#pragma once
// The plug-in's debug traces: each line begins with the operation's name.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcGpRadioBench)
