// The connection manager's own log, the modem and AP loggers and the memory dumps, as the
// simulated target answers them.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimFiles.h"
#include "sim/base/CSimTarget.h"
#include "sim/connection/SimConnCallFrame.h"
#include "QuilApp.h"

namespace {

const char kConnLogName[] = "QUIL_APP.log";

QString Quote(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("<empty>") : text;
}

// Copies the newest log of the modem's or the AP's logger into a folder; the logger must be
// one the program may control.
int LoadLatestLog(const char* function, QuilContext ctx, const wchar_t* folder, bool modemLog)
{
    return ConnCall(function, ctx, [&](CSimCall& call, CSimTarget& target) {
        const CSimProfile& profile = target.Profile();
        if (!(modemLog ? profile.MdLoggerControllable() : profile.ApLoggerControllable()))
            return call.Finish(QUIL_CONN_NOT_SUPPORTED);
        QString path;
        if (!CSimFiles::ReadWide(folder, &path) || path.isEmpty())
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("folder=null"));
        const QString log = modemLog ? target.WriteModemLog(path) : target.WriteApLog(path);
        if (log.isEmpty())
            return call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("folder=") + path);
        return call.Finish(QUIL_CONN_OK, QStringLiteral("file=") + log);
    });
}

void OpenConnLog(const char* function, const wchar_t* folder, bool append)
{
    CSimCall call(function);
    if (call.Intercepted())
        return;
    QString path;
    if (!CSimFiles::ReadWide(folder, &path) || path.isEmpty()) {
        call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("folder=null"));
        return;
    }
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    if (!CSimFiles::IsFolder(path)) {
        target.ConnLog().Close();
        target.SetConnLogFolder(QString());
        call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("folder=") + path);
        return;
    }
    if (!target.ConnLog().Open(CSimFiles::Join(path, QString::fromLatin1(kConnLogName)), append)) {
        target.SetConnLogFolder(QString());
        call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("folder=") + path);
        return;
    }
    target.SetConnLogFolder(path);
    call.Finish(QUIL_CONN_OK, QStringLiteral("folder=") + path);
}

}  // namespace

QUILSIM_COMMAND(int, QuilConn_EnableAPLog, (QuilContext ctx, int mode))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (mode < 0 || mode > 2)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("mode=%1").arg(mode));
        target.SetApLoggingMode(mode);
        return call.Finish(QUIL_CONN_OK, QStringLiteral("mode=%1").arg(mode));
    });
}

QUILSIM_COMMAND(void, QuilConn_DebugOff, (void))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return;
    CSimTarget& target = CSimTarget::Instance();
    {
        auto lock = target.Lock();
        target.ConnLog().Close();
        target.SetConnLogFolder(QString());
    }
    call.Finish(QUIL_CONN_OK);
}

QUILSIM_COMMAND(void, QuilConn_SetLogPath, (const wchar_t* folder))
{
    OpenConnLog(__func__, folder, false);
}

QUILSIM_COMMAND(void, QuilConn_SetLogPath_Cumulative, (const wchar_t* folder))
{
    OpenConnLog(__func__, folder, true);
}

QUILSIM_COMMAND(int, QuilConn_isSupportedControlMDLogger, (QuilContext ctx, int* supported))
{
    return ReadConnValue(__func__, ctx, supported, "supported",
                         [](CSimTarget& target) { return target.Profile().MdLoggerControllable(); });
}

QUILSIM_COMMAND(int, QuilConn_isSupportedControlAPLogger, (QuilContext ctx, int* supported))
{
    return ReadConnValue(__func__, ctx, supported, "supported",
                         [](CSimTarget& target) { return target.Profile().ApLoggerControllable(); });
}

QUILSIM_COMMAND(int, QuilConn_ControlMDLogger,
                (QuilContext ctx, int mdMode, bool mdEnable, int apMode, bool apEnable, const wchar_t* folder))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        QString detail = QStringLiteral("mdMode=%1;mdEnable=%2;apMode=%3;apEnable=%4")
                             .arg(mdMode)
                             .arg(mdEnable ? 1 : 0)
                             .arg(apMode)
                             .arg(apEnable ? 1 : 0);
        if (!target.Profile().MdLoggerControllable())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED, detail);
        if (mdMode < 0 || mdMode > 3 || apMode < 0 || apMode > 2)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail);
        QString logFolder;
        if (folder != nullptr) {
            if (!CSimFiles::ReadWide(folder, &logFolder))
                return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail);
            if (!logFolder.isEmpty() && !CSimFiles::EnsureFolder(logFolder))
                return call.Finish(QUIL_CONN_FILE_ERROR, detail + QStringLiteral(";folder=") + logFolder);
        }
        target.SetMdLoggingMode(mdEnable ? mdMode : 0);
        if (target.Profile().ApLoggerControllable())
            target.SetApLoggingMode(apEnable ? apMode : 0);
        else
            detail += QStringLiteral(";ap=uncontrollable");
        if (!logFolder.isEmpty()) {
            target.State().SetValue(QStringLiteral("Logging"), QStringLiteral("MdLogFolder"), logFolder);
            detail += QStringLiteral(";folder=") + logFolder;
        }
        return call.Finish(QUIL_CONN_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilConn_ControlAPLogger, (QuilContext ctx, int mode, int reserved))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        const QString detail = QStringLiteral("mode=%1;reserved=%2").arg(mode).arg(reserved);
        if (!target.Profile().ApLoggerControllable())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED, detail);
        if (mode < 0 || mode > 2)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail);
        target.SetApLoggingMode(mode);
        return call.Finish(QUIL_CONN_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilConn_GetMDLoggingMode, (QuilContext ctx, int* mode))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (!target.Profile().MdLoggerControllable())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED);
        if (mode == nullptr)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("output=null"));
        *mode = target.MdLoggingMode();
        return call.Finish(QUIL_CONN_OK, QStringLiteral("mode=%1").arg(*mode));
    });
}

QUILSIM_COMMAND(int, QuilConn_SetFilterToTarget, (QuilContext ctx, const char* filterPath))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (!target.Profile().MdLoggerControllable())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED);
        const QString path = filterPath ? QString::fromUtf8(filterPath) : QString();
        if (path.isEmpty())
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("path=<empty>"));
        if (!CSimFiles::IsRegularFile(path))
            return call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("path=") + path);
        target.State().SetValue(QStringLiteral("Logging"), QStringLiteral("MdFilterPath"), path);
        return call.Finish(QUIL_CONN_OK, QStringLiteral("path=") + path);
    });
}

QUILSIM_COMMAND(int, QuilConn_LoadLatestMDlog, (QuilContext ctx, const wchar_t* folder))
{
    return LoadLatestLog(__func__, ctx, folder, true);
}

QUILSIM_COMMAND(int, QuilConn_LoadLatestAPlog, (QuilContext ctx, const wchar_t* folder))
{
    return LoadLatestLog(__func__, ctx, folder, false);
}

QUILSIM_COMMAND(int, QuilConn_GetModemMemorydumpFile,
                (QuilContext ctx, const wchar_t* folder, const wchar_t* filePath, bool* done))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        QString folderPath;
        QString dumpPath;
        if (done == nullptr || !CSimFiles::ReadWide(folder, kPathCapacity, &folderPath) ||
            !CSimFiles::ReadWide(filePath, &dumpPath) || dumpPath.isEmpty())
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("argument=null-or-unterminated"));
        *done = false;
        if (!target.WriteMemoryDump(dumpPath))
            return call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("file=") + dumpPath);
        *done = true;
        return call.Finish(QUIL_CONN_OK,
                           QStringLiteral("folder=") + Quote(folderPath) + QStringLiteral(";file=") + dumpPath);
    });
}

QUILSIM_COMMAND(int, QuilConn_LoadMemDumpViaTrivcomLogger, (QuilContext ctx))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        // The logger writes the dump where it writes its log; with the logger off there is none.
        if (target.MdLoggingMode() == 0)
            return call.Finish(QUIL_CONN_ERROR, QStringLiteral("mdLogging=off"));
        QString folder = target.State().Value(QStringLiteral("Logging"), QStringLiteral("MdLogFolder"));
        if (folder.isEmpty())
            folder = target.Session().mdDumpFolder;
        if (folder.isEmpty())
            return call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("folder=<none>"));
        const QString path = CSimFiles::FreeFileName(folder, QStringLiteral("QUIL_MemoryDump"), QStringLiteral(".bin"));
        if (!target.WriteMemoryDump(path))
            return call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("file=") + path);
        return call.Finish(QUIL_CONN_OK, QStringLiteral("file=") + path);
    });
}

QUILSIM_COMMAND(int, QuilConn_SetMdExceptionStopFlag, (QuilContext ctx, int flag))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        target.Session().exceptionStopFlag = flag;
        return call.Finish(QUIL_CONN_OK, QStringLiteral("flag=0x%1").arg(static_cast<unsigned>(flag), 0, 16));
    });
}
