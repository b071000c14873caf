#pragma once
// The search needs none of the program's log: with the categories turned off the log lines are
// not even formatted, and nothing reaches standard error.
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

inline void FuzzQuietLog()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
