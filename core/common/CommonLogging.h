#pragma once
// The logging categories of the common library. The INI failure texts are debugger output, silent
// unless asked for (QT_LOGGING_RULES="quil.common.ini.debug=true"); the tool log never takes them.
// A broken contract (QUIL_ASSERT) is a warning of its own category.
#include <QLoggingCategory>

inline const QLoggingCategory& lcIni()
{
    static const QLoggingCategory category("quil.common.ini", QtInfoMsg);
    return category;
}

inline const QLoggingCategory& lcQuilAssert()
{
    static const QLoggingCategory category("quil.common.assert");
    return category;
}
