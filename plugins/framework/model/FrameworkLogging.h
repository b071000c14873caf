#pragma once
// The logging categories of the framework's libraries; every message of their code goes through one of them, so
// QT_LOGGING_RULES can switch a library's messages on or off (e.g. "quil.items.*.debug=false").
#include <QLoggingCategory>

inline const QLoggingCategory& lcFrameworkBinding()
{
    static const QLoggingCategory category("quil.framework.binding");
    return category;
}

inline const QLoggingCategory& lcFrameworkGui()
{
    static const QLoggingCategory category("quil.framework.gui");
    return category;
}

inline const QLoggingCategory& lcFrameworkShell()
{
    static const QLoggingCategory category("quil.framework.shell");
    return category;
}

inline const QLoggingCategory& lcRfOperations()
{
    static const QLoggingCategory category("quil.framework.operations");
    return category;
}

// The V7 RX path-loss records of the multi-RAT item, as the LTE and NR pages move them.
inline const QLoggingCategory& lcRxPathlossV7()
{
    static const QLoggingCategory category("quil.framework.rxpathlossv7");
    return category;
}
