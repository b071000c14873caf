#pragma once
// The plug-in's debug traces: each line begins with the operation's name.
#include <QLoggingCategory>

inline const QLoggingCategory& lcGpRadioBench()
{
    static const QLoggingCategory category("quil.gpradiobench.core");
    return category;
}
