#include "connection/QuilPaths.h"

#include <QCoreApplication>
#include <QtGlobal>

QString QuilConfigDir()
{
    const QString fromEnv = qEnvironmentVariable("QUIL_CONFIG_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../configs");
}

QString QuilDefaultLogRoot()
{
    const QString fromEnv = qEnvironmentVariable("QUIL_LOG_ROOT");
    if (!fromEnv.isEmpty())
        return QuilJoinPath(fromEnv, QString());
    return QString::fromLatin1(kDefaultLogRoot);
}

QString QuilConnectionSettingsFile()
{
    return QuilJoinPath(QuilConfigDir(), QStringLiteral("KX_setup.txt"));
}

QString QuilUserLatestSettingsFile()
{
    return QuilJoinPath(QuilConfigDir(), QStringLiteral("User_Latest_Settings.txt"));
}

QString QuilJoinPath(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    int end = a.size();
    // Keep a lone "/" (the root) intact.
    while (end > 1 && a.at(end - 1) == QLatin1Char('/'))
        --end;
    int start = 0;
    while (start < b.size() && b.at(start) == QLatin1Char('/'))
        ++start;
    QString joined = a.left(end);
    if (!joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    joined += b.mid(start);
    return joined;
}
