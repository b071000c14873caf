#pragma once
// The logging categories of the C2K Radio Bench, one per part ("quil.c2k.<part>"), so
// QT_LOGGING_RULES can switch a part's messages on or off (e.g. "quil.c2k.*.debug=false").
#include <QLoggingCategory>

inline const QLoggingCategory& lcC2kBenchCore()
{
    static const QLoggingCategory category("quil.c2k.core");
    return category;
}

inline const QLoggingCategory& lcC2kItems()
{
    static const QLoggingCategory category("quil.c2k.items");
    return category;
}

inline const QLoggingCategory& lcC2kModels()
{
    static const QLoggingCategory category("quil.c2k.models");
    return category;
}

inline const QLoggingCategory& lcC2kPages()
{
    static const QLoggingCategory category("quil.c2k.pages");
    return category;
}
