#pragma once
// The logging categories of this library (one per item family); every message of its code goes through one of them, so
// QT_LOGGING_RULES can switch a library's messages on or off (e.g. "quil.items.*.debug=false").
#include <QLoggingCategory>

inline const QLoggingCategory& lcItemsGeneral()
{
    static const QLoggingCategory category("quil.items.general");
    return category;
}

inline const QLoggingCategory& lcItemsGsm()
{
    static const QLoggingCategory category("quil.items.gsm");
    return category;
}

inline const QLoggingCategory& lcItemsLte()
{
    static const QLoggingCategory category("quil.items.lte");
    return category;
}

inline const QLoggingCategory& lcItemsMultiRat()
{
    static const QLoggingCategory category("quil.items.multirat");
    return category;
}

inline const QLoggingCategory& lcItemsTdscdma()
{
    static const QLoggingCategory category("quil.items.tdscdma");
    return category;
}

inline const QLoggingCategory& lcItemsWcdma()
{
    static const QLoggingCategory category("quil.items.wcdma");
    return category;
}
