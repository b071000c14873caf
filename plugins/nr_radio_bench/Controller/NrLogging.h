#pragma once
// The logging categories of the NR Radio Bench.
#include <QLoggingCategory>

inline const QLoggingCategory& lcNrBenchCore()
{
    static const QLoggingCategory category("quil.nr.core");
    return category;
}

inline const QLoggingCategory& lcNrCapUpdater()
{
    static const QLoggingCategory category("quil.nr.capupdater");
    return category;
}

inline const QLoggingCategory& lcNrCapability()
{
    static const QLoggingCategory category("quil.nr.capability");
    return category;
}

inline const QLoggingCategory& lcNrCmdBuilder()
{
    static const QLoggingCategory category("quil.nr.cmdbuilder");
    return category;
}
