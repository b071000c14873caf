#include "connection/CToolLogCtrl.h"
#include "connection/ConnectionLogging.h"
#include "QuilOwnFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "connection/CConnectionDataModel.h"
#include "connection/CSettingsCtrl.h"
#include "QuilApp.h"
#include "QuilCore.h"
#include "connection/QuilPaths.h"
#include "common/AtomicFileWrite.h"
#include "common/ConsoleWarning.h"
#include "common/TIniFile.h"

namespace {

// A log root this user alone can write: a folder the user owns that nobody else may write into,
// reached name by name through folders and links nobody else may change (QuilOwnFile.h), so its
// path names it for the whole run. Created 0700 when missing. Empty reason when usable.
QString CheckLogRoot(const QString& root)
{
    const QByteArray path = QFile::encodeName(root);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        QString above;
        if (!QuilMakeFolderOf(root, &above))
            return above;
    }
    quilfiles::SWalk walk;
    walk.trust = quilfiles::ETrust::Output;
    walk.make = true;
    std::string why;
    std::string above;
    const int fd = quilfiles::WalkToFolder(path.toStdString(), walk, &why, &above);
    if (fd >= 0) {
        ::close(fd);
        return QString();
    }
    return QString::fromLocal8Bit(quilfiles::RefusalText(why, above).c_str());
}

// Guards the tool-log file. Not recursive: nothing that runs while it is held may log.
std::mutex g_fileMutex;
FILE* g_handlerFile = nullptr;  // the copy the message handler writes to
QString g_handlerPath;          // its path, for the warning of a failed write

const char* LevelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "[Debug]";
    case QtInfoMsg:
        return "[Info]";
    case QtWarningMsg:
        return "[Warning]";
    case QtCriticalMsg:
        return "[Critical]";
    case QtFatalMsg:
        return "[Fatal]";
    }
    return "[Debug]";
}

// The file's own name, without its folders.
const char* SourceFileName(const char* file)
{
    if (!file)
        return "";
    const char* name = file;
    for (const char* p = file; *p; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return name;
}

// The process and thread ids every line carries, asked of the kernel once per process and
// thread rather than twice per line (a back-up logs tens of thousands of lines). A forked
// child asks again.
pid_t g_logPid = 0;
thread_local pid_t t_logTid = 0;

void ForgetLogIds()
{
    g_logPid = 0;
    t_logTid = 0;
}

pid_t LogPid()
{
    static const bool forgetsAfterFork = [] { return ::pthread_atfork(nullptr, nullptr, &ForgetLogIds) == 0; }();
    if (g_logPid == 0 || !forgetsAfterFork)
        g_logPid = ::getpid();
    return g_logPid;
}

pid_t LogTid()
{
    if (t_logTid == 0)
        t_logTid = ::gettid();
    return t_logTid;
}

}  // namespace

namespace {

// "[MM/dd/yy hh:mm:ss.zzz]" in local time. localtime_r keeps the time zone it read first, where
// the local-time conversions of the date classes look the zone file up again for every line: a
// back-up of a whole handset logs tens of thousands of lines.
QByteArray LogTimeStamp()
{
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local {};
    localtime_r(&now.tv_sec, &local);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "[%02d/%02d/%02d %02d:%02d:%02d.%03d]", local.tm_mon + 1,
                                     local.tm_mday, local.tm_year % 100, local.tm_hour, local.tm_min, local.tm_sec,
                                     static_cast<int>(now.tv_nsec / 1000000));
    return QByteArray(text, length > 0 ? std::min<int>(length, sizeof text - 1) : 0);
}

}  // namespace

CToolLogCtrl* CToolLogCtrl::GetInstance()
{
    static CToolLogCtrl instance;
    return &instance;
}

CToolLogCtrl::CToolLogCtrl()
    : QObject(nullptr), m_dataModel(CConnectionDataModel::GetInstance()), m_settingsCtrl(CSettingsCtrl::GetInstance())
{
}

CToolLogCtrl::~CToolLogCtrl() = default;

QByteArray CToolLogCtrl::FormatLine(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Built as bytes, every piece appended as it is: the pieces are data and may hold "%", and a
    // back-up of a whole handset logs tens of thousands of lines.
    char numbers[64];
    const int length = std::snprintf(numbers, sizeof numbers, "[%lld][%lld][", static_cast<long long>(LogPid()),
                                     static_cast<long long>(LogTid()));
    const char* file = SourceFileName(context.file);
    char lineNumber[16];
    const int lineLength = std::snprintf(lineNumber, sizeof lineNumber, ":%d] ", context.line);
    QByteArray line = LogTimeStamp();
    line.reserve(line.size() + 96 + text.size() * 3);
    line += LevelWord(type);
    line.append(numbers, std::clamp(length, 0, static_cast<int>(sizeof numbers) - 1));
    line += file;
    line.append(lineNumber, std::clamp(lineLength, 0, static_cast<int>(sizeof lineNumber) - 1));
    line += text.toUtf8();
    line += '\n';
    return line;
}

void CToolLogCtrl::MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Debugger output is not the tool's own report: it goes where Qt's default output goes,
    // and only when the logging rules switched its category on.
    if (context.category && std::strcmp(context.category, kIniLogCategoryName) == 0) {
        const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
        return;
    }
    const QByteArray line = FormatLine(type, context, text);
    {
        std::lock_guard<std::mutex> lock(g_fileMutex);
        if (g_handlerFile) {
            const std::size_t written =
                std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), g_handlerFile);
            // A full log folder loses the lines: said once, on the console.
            if (std::fflush(g_handlerFile) != 0 || written != static_cast<std::size_t>(line.size())) {
                const int error = errno;
                QuilWarnOnConsoleOnce(QStringLiteral("tool log write ") + g_handlerPath,
                                      QStringLiteral("the tool log %1 is not written: %2")
                                          .arg(g_handlerPath, QString::fromLocal8Bit(std::strerror(error))));
                std::clearerr(g_handlerFile);
            }
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}

void CToolLogCtrl::CloseLogs()
{
    QuilCore_DebugOff();
    QuilConn_DebugOff();
    std::lock_guard<std::mutex> lock(g_fileMutex);
    if (g_handlerFile) {
        std::fclose(g_handlerFile);
        g_handlerFile = nullptr;
    }
}

void CToolLogCtrl::OpenToolLogFile(const QString& path)
{
    {
        std::lock_guard<std::mutex> lock(g_fileMutex);
        if (g_handlerFile) {
            std::fclose(g_handlerFile);
            g_handlerFile = nullptr;
        }
    }
    const std::wstring widePath = path.toStdWString();
    {
        std::lock_guard<std::mutex> lock(g_fileMutex);
        // Never through a link: one planted in the log folder would take the log elsewhere.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                              0600);
        const int error = errno;
        g_handlerFile = fd >= 0 ? ::fdopen(fd, "a+") : nullptr;
        if (fd >= 0 && !g_handlerFile)
            ::close(fd);
        g_handlerPath = path;
        // A link planted in its place, or a folder that takes no file: the run has no tool log,
        // and the person at the console is told.
        if (fd < 0)
            QuilWarnOnConsoleOnce(QStringLiteral("tool log open ") + path,
                                  QStringLiteral("the tool log %1 is not written: %2")
                                      .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    qInstallMessageHandler(&CToolLogCtrl::MessageHandler);
}

void CToolLogCtrl::OpenAllLogs(const QString& folder)
{
    OpenToolLogFile(QuilJoinPath(folder, QStringLiteral("QUIL_TOOL.log")));
    QuilCore_DebugOnWithFile(QuilJoinPath(folder, QStringLiteral("QUIL_DLL.log")).toStdWString().c_str());
    QuilCore_C2K_SetDebugFile(QuilJoinPath(folder, QStringLiteral("QUIL_C2K_LOG.dat")).toStdWString().c_str());
    QuilConn_SetLogPath(folder.toStdWString().c_str());
}

QString CToolLogCtrl::CreateLogFolderName() const
{
    const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    qCDebug(lcConnection).noquote() << QStringLiteral("CToolLogCtrl::CreateLogFolderName: ") + name;
    return name;
}

bool CToolLogCtrl::EnableDebugLog(QString rootPath, QString* why)
{
    const auto refuse = [this, why](const QString& reason) {
        m_folderName.clear();  // still off: no file, no run folder
        if (why)
            *why = reason;
        return false;
    };
    qCDebug(lcConnection).noquote() << QStringLiteral("CToolLogCtrl::EnableDebugLog. path: ") + rootPath;
    m_folderName.clear();
    CloseLogs();

    if (!rootPath.endsWith(QLatin1Char('/')))
        rootPath += QLatin1Char('/');
    // The default root is a shared, predictable name: a folder someone else made or planted
    // (a link) there would take this run's logs, or point them at another file.
    const QString reason = CheckLogRoot(QDir::cleanPath(rootPath));
    const QFileInfo rootInfo(QDir::cleanPath(rootPath));
    // A file in the way, or no folder can be made: still off.
    if (!reason.isEmpty() && !rootInfo.isSymLink() && !rootInfo.isDir())
        return refuse(QStringLiteral("the tool log folder %1 is not used: %2").arg(QDir::cleanPath(rootPath), reason));
    if (!reason.isEmpty()) {
        // The user's own fallback has a name anyone can guess: one another user made first is
        // passed over for a fresh one of this user's.
        const QString own = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/PeloQUIL_LOG-%1").arg(::geteuid());
        std::string used;
        std::string passed;
        std::string ownWhy;
        const int ownFd = quilfiles::OpenPrivateFolder(QFile::encodeName(own).toStdString(), &used, &passed, &ownWhy);
        if (ownFd < 0)
            return refuse(QStringLiteral("the tool log folder %1 is not used (%2), nor %3: %4")
                              .arg(QDir::cleanPath(rootPath), reason, own, QString::fromLocal8Bit(ownWhy.c_str())));
        ::close(ownFd);
        const QString taken = QFile::decodeName(QByteArray::fromStdString(used)) + QLatin1Char('/');
        qCWarning(lcConnection).noquote()
            << QStringLiteral("The log folder %1 is not used (%2); logs go to %3").arg(rootPath, reason, taken) +
                   (passed.empty() ? QString()
                                   : QStringLiteral(" (passed over: %1)").arg(QString::fromLocal8Bit(passed.c_str())));
        rootPath = taken;
    }
    m_folderName = CreateLogFolderName();
    const QString folder = rootPath + m_folderName;

    // A second start within the same second finds its folder already there and appends; a link
    // in its place is never followed.
    const QFileInfo existing(folder);
    if (existing.isSymLink() || (existing.exists() && !existing.isDir()))
        return refuse(QStringLiteral("the tool log folder %1 is not used: it is not a folder").arg(folder));
    if (!existing.exists() && ::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST)
        return refuse(QStringLiteral("the tool log folder %1 cannot be made (%2)")
                          .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    // Recorded on every start: another program started in the same second may have made the
    // folder, and this run still keeps its files there.
    m_settingsCtrl->SetToolLogStoredPath(folder);
    m_folderPath = folder;
    OpenAllLogs(folder);
    return true;
}

bool CToolLogCtrl::DisableDebugLog()
{
    m_folderName.clear();
    CloseLogs();
    return true;
}

bool CToolLogCtrl::SetLoggingDirection(const QString& folder)
{
    qCDebug(lcConnection).noquote() << QStringLiteral("Redirect logs to new path: ") + folder;
    CloseLogs();
    QuilCore_DebugOnWithFile(QuilJoinPath(folder, QStringLiteral("QUIL_DLL.log")).toStdWString().c_str());
    QuilConn_SetLogPath(folder.toStdWString().c_str());
    OpenToolLogFile(QuilJoinPath(folder, QStringLiteral("QUIL_TOOL.log")));
    return true;
}

bool CToolLogCtrl::ResetLoggingDirection(const QString& folder)
{
    qCDebug(lcConnection, "CToolLogCtrl::ResetLoggingDirection");
    CloseLogs();
    QuilCore_DebugOnCumulative(QuilJoinPath(folder, QStringLiteral("QUIL_DLL.log")).toStdWString().c_str());
    QuilConn_SetLogPath_Cumulative(folder.toStdWString().c_str());
    OpenToolLogFile(QuilJoinPath(folder, QStringLiteral("QUIL_TOOL.log")));
    return true;
}
