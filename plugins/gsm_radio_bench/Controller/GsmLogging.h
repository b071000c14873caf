#pragma once
// The logging categories of the GSM Radio Bench, one per part ("quil.gsm.<part>"), so
// QT_LOGGING_RULES can switch a part's messages on or off (e.g. "quil.gsm.*.debug=false").
#include <QLoggingCategory>

inline const QLoggingCategory& lcGsmModels()
{
    static const QLoggingCategory category("quil.gsm.models");
    return category;
}

inline const QLoggingCategory& lcGsmPages()
{
    static const QLoggingCategory category("quil.gsm.pages");
    return category;
}
