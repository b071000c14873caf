#pragma once
// The logging categories of the WCDMA Radio Bench, one per part ("quil.wcdma.<part>"), so
// QT_LOGGING_RULES can switch a part's messages on or off (e.g. "quil.wcdma.*.debug=false").
#include <QLoggingCategory>

inline const QLoggingCategory& lcWcdmaBenchCore()
{
    static const QLoggingCategory category("quil.wcdma.core");
    return category;
}

inline const QLoggingCategory& lcWcdmaItems()
{
    static const QLoggingCategory category("quil.wcdma.items");
    return category;
}

inline const QLoggingCategory& lcWcdmaModels()
{
    static const QLoggingCategory category("quil.wcdma.models");
    return category;
}

inline const QLoggingCategory& lcWcdmaPages()
{
    static const QLoggingCategory category("quil.wcdma.pages");
    return category;
}
