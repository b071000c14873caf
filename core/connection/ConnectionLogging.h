#pragma once
// The logging categories of this library; every message of its code goes through one of them, so
// QT_LOGGING_RULES can switch a library's messages on or off (e.g. "quil.items.*.debug=false").
#include <QLoggingCategory>

inline const QLoggingCategory& lcConnection()
{
    static const QLoggingCategory category("quil.connection.control");
    return category;
}
