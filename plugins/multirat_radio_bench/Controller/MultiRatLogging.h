#pragma once
// The MM Radio Bench's log category ("quil.multirat"), so QT_LOGGING_RULES can switch its
// messages on or off.
#include <QLoggingCategory>

inline const QLoggingCategory& lcMultiRat()
{
    static const QLoggingCategory category("quil.multirat");
    return category;
}
