/*
 * Works out folder and file paths from environment variables, the running program's location and
 * the user's home. Lookups of the configuration, run-log and dump folders take the place beside
 * the program if QuilCanWriteFolder accepts it, else a folder below the XDG base folders, and the
 * first such switch is announced on stderr. QUIL_CONFIG_DIR and QUIL_LOG_ROOT override their
 * defaults without a write test. Nothing is created or cached here, so a lookup repeated after a
 * permission change can give another folder.
 */
#include "connection/QuilPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString UserBaseDir(const char* variable, const char* fallbackBelowHome)
{
    // An XDG base folder must be absolute: a relative one is ignored.
    const QString fromEnv = qEnvironmentVariable(variable);
    if (!fromEnv.isEmpty() && QDir::isAbsolutePath(fromEnv))
        return QDir::cleanPath(fromEnv);
    return QuilJoinPath(QDir::homePath(), QString::fromLatin1(fallbackBelowHome));
}

// The one line that tells the user where a file beside the program goes instead. Once per
// process, also where several copies of this code run in it (each plug-in carries its own): the
// application object, which they share, remembers it.
void AnnounceUserFolder(const QString& besideProgram, const QString& reason)
{
    static bool announced = false;
    constexpr char kProperty[] = "quilUserFolderAnnounced";
    QCoreApplication* app = QCoreApplication::instance();
    // The static flag covers runs without an application object, and the property covers a second
    // copy of this code that has its own flag.
    if (announced || (app && app->property(kProperty).toBool()))
        return;
    announced = true;
    if (app)
        app->setProperty(kProperty, true);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The five values go through one arg() call, which fills the places in a single pass, so a
    // "%1" inside a path stays as it is.
    const QString line = QStringLiteral("%1: %2 cannot be written (%3); settings go to %4, logs and dumps to %5\n")
                             .arg(program.isEmpty() ? QStringLiteral("quil") : program, QDir::cleanPath(besideProgram),
                                  reason, QuilUserConfigDir(), QuilUserStateDir());
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// A folder beside the program while it can be written, else the one of the user's folders.
QString BesideProgramOrUser(const QString& besideProgram, const QString& userFolder)
{
    QString reason;
    if (QuilCanWriteFolder(besideProgram, &reason))
        return besideProgram;
    AnnounceUserFolder(besideProgram, reason);
    return userFolder;
}

}  // namespace

QString QuilProgramDir()
{
    return QCoreApplication::applicationDirPath();
}

QString QuilLibraryDir()
{
    // The installed layout is tried first. The build-tree folder is returned without a test, so a
    // caller may get a path that does not exist.
    const QString installed = QDir::cleanPath(QuilProgramDir() + QStringLiteral("/../lib/quil"));
    if (QFileInfo(installed).isDir())
        return installed;
    return QDir::cleanPath(QuilProgramDir() + QStringLiteral("/../lib"));
}

QString QuilPluginDir()
{
    return QuilJoinPath(QuilLibraryDir(), QStringLiteral("plugins"));
}

QString QuilUserConfigDir()
{
    return QuilJoinPath(UserBaseDir("XDG_CONFIG_HOME", ".config"), QStringLiteral("quil"));
}

QString QuilUserStateDir()
{
    return QuilJoinPath(UserBaseDir("XDG_STATE_HOME", ".local/state"), QStringLiteral("quil"));
}

QString QuilConfigDir()
{
    // Returned exactly as set, relative or with a trailing slash, and without a test whether it
    // can be written.
    const QString fromEnv = qEnvironmentVariable("QUIL_CONFIG_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // Kept as the program's folder + "/../configs", unresolved, while it is the folder used.
    const QString besideProgram = QuilProgramDir() + QStringLiteral("/../configs");
    return BesideProgramOrUser(besideProgram, QuilJoinPath(QuilUserConfigDir(), QStringLiteral("configs")));
}

QString QuilRunLogDir()
{
    // With QUIL_CONFIG_DIR=/work/cfg the join gives /work/cfg/../QuilLogs, which cleans to
    // /work/QuilLogs.
    if (!qEnvironmentVariable("QUIL_CONFIG_DIR").isEmpty())
        return QDir::cleanPath(QuilJoinPath(QuilConfigDir(), QStringLiteral("../QuilLogs")));
    return BesideProgramOrUser(QDir::cleanPath(QuilProgramDir() + QStringLiteral("/../QuilLogs")),
                               QuilJoinPath(QuilUserStateDir(), QStringLiteral("QuilLogs")));
}

QString QuilDumpDir()
{
    return BesideProgramOrUser(QuilJoinPath(QuilProgramDir(), QStringLiteral("QuilDumps")),
                               QuilJoinPath(QuilUserStateDir(), QStringLiteral("QuilDumps")));
}

bool QuilCanWriteFolder(const QString& folder, QString* reason)
{
    // Made absolute first, so that the climb below ends at "/" and not at a relative name.
    QString probe = QDir::cleanPath(QDir(folder).absolutePath());
    // Climbs until something exists: for /a/b/c with only /a present, /a is the folder tested. A
    // plain file in the middle gives ENOTDIR for the names below it, so the climb reaches the file
    // itself and reports it as not a folder.
    for (;;) {
        const QByteArray path = QFile::encodeName(probe);
        struct stat info {};
        if (::stat(path.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                if (reason)
                    *reason = QStringLiteral("%1 is not a folder").arg(probe);
                return false;
            }
            // Creating an entry in a folder takes both write and search permission on it.
            if (::access(path.constData(), W_OK | X_OK) != 0) {
                if (reason)
                    *reason = QString::fromLocal8Bit(std::strerror(errno));
                return false;
            }
            return true;
        }
        // Other errors, such as EACCES, say nothing about whether the name exists, so climbing on
        // could answer for the wrong folder.
        if (errno != ENOENT && errno != ENOTDIR) {
            if (reason)
                *reason = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        const QString parent = QFileInfo(probe).path();
        // The parent of "/" is "/" itself; without this test the loop would not end.
        if (parent == probe) {
            if (reason)
                *reason = QString::fromLocal8Bit(std::strerror(ENOENT));
            return false;
        }
        probe = parent;
    }
}

QString QuilDefaultLogRoot()
{
    const QString fromEnv = qEnvironmentVariable("QUIL_LOG_ROOT");
    // Joining with an empty piece leaves exactly one final slash: "/x/logs" and "/x/logs//" both
    // give "/x/logs/".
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
    // An empty first piece must not turn a relative second piece into an absolute path, so no
    // slash is added.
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
    // Only a first piece made of slashes alone still ends in one here: "/" and "x" give "/x",
    // while "a//" and "//b" give "a/b".
    if (!joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    joined += b.mid(start);
    return joined;
}
