// The device command library's debug logs, and the modem logging of targets whose logger the
// connection manager cannot control, as the simulated target answers them.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimFiles.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "QuilCore.h"

namespace {

void OpenCoreLog(const char* function, const wchar_t* filePath, bool append, bool c2k)
{
    CSimCall call(function);
    if (call.Intercepted())
        return;
    QString path;
    if (!CSimFiles::ReadWide(filePath, &path) || path.isEmpty()) {
        call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("file=null"));
        return;
    }
    CSimTarget& target = CSimTarget::Instance();
    CSimDebugLog& log = c2k ? target.C2kLog() : target.CoreLog();
    if (!log.Open(path, append)) {
        call.Finish(QUIL_CORE_FILE_ERROR, QStringLiteral("file=") + path);
        return;
    }
    call.Finish(QUIL_CORE_OK, QStringLiteral("file=") + path);
}

}  // namespace

QUILSIM_COMMAND(void, QuilCore_DebugOff, (void))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return;
    CSimTarget& target = CSimTarget::Instance();
    target.CoreLog().Close();
    target.C2kLog().Close();
    call.Finish(QUIL_CORE_OK);
}

QUILSIM_COMMAND(void, QuilCore_DebugOnWithFile, (const wchar_t* filePath))
{
    OpenCoreLog(__func__, filePath, false, false);
}

QUILSIM_COMMAND(void, QuilCore_DebugOnCumulative, (const wchar_t* filePath))
{
    OpenCoreLog(__func__, filePath, true, false);
}

QUILSIM_COMMAND(void, QuilCore_C2K_SetDebugFile, (const wchar_t* filePath))
{
    OpenCoreLog(__func__, filePath, false, true);
}

QUILSIM_COMMAND(int, QuilCore_GetMdLoggingMode, (QuilContext ctx, int timeoutMs, std::uint8_t* mode))
{
    return RunCoreCall(__func__, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        // Targets whose logger the connection manager controls answer only through it.
        if (target.Profile().MdLoggerControllable())
            return call.Finish(QUIL_CORE_NOT_SUPPORTED);
        if (mode == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("output=null"));
        *mode = static_cast<std::uint8_t>(target.MdLoggingMode());
        return call.Finish(QUIL_CORE_OK, QStringLiteral("mode=%1").arg(*mode));
    });
}

QUILSIM_COMMAND(int, QuilCore_SetMdLoggingMode, (QuilContext ctx, int timeoutMs, int mode))
{
    return RunCoreCall(__func__, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        const QString detail = QStringLiteral("mode=%1").arg(mode);
        if (target.Profile().MdLoggerControllable())
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail);
        // These older targets log to the tool or to a dump file, never to an SD card.
        if (mode == 3)
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail);
        if (mode < 0 || mode > 3 || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        target.SetMdLoggingMode(mode);
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_SetModemLogFilter, (QuilContext ctx, int timeoutMs, const char* filterPath))
{
    return RunCoreCall(__func__, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (target.Profile().MdLoggerControllable())
            return call.Finish(QUIL_CORE_NOT_SUPPORTED);
        const QString path = filterPath ? QString::fromUtf8(filterPath) : QString();
        if (path.isEmpty() || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("path=<empty>"));
        if (!CSimFiles::IsRegularFile(path))
            return call.Finish(QUIL_CORE_FILE_ERROR, QStringLiteral("path=") + path);
        target.State().SetValue(QStringLiteral("Logging"), QStringLiteral("MdFilterPath"), path);
        return call.Finish(QUIL_CORE_OK, QStringLiteral("path=") + path);
    });
}

QUILSIM_COMMAND(int, QuilCore_GetMemoryDumpProgress,
                (QuilContext ctx, int timeoutMs, std::uint32_t* done, std::uint32_t* total))
{
    return RunCoreCall(__func__, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (target.Profile().MdLoggerControllable())
            return call.Finish(QUIL_CORE_NOT_SUPPORTED);
        if (done == nullptr || total == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("output=null"));
        SSimSession& session = target.Session();
        if (session.memoryDumpPolls < 0xffffffffu)
            ++session.memoryDumpPolls;
        const std::uint64_t size = target.Profile().MemoryDumpSize();
        const int steps = target.Profile().MemoryDumpPolls();
        std::uint64_t transferred = 0;
        if (steps == 0)
            transferred = session.memoryDumpPolls;  // a dump that never settles
        else
            transferred = qMin<std::uint64_t>(size, size * session.memoryDumpPolls / static_cast<std::uint64_t>(steps));
        *done = static_cast<std::uint32_t>(transferred);
        *total = static_cast<std::uint32_t>(size);
        return call.Finish(QUIL_CORE_OK, QStringLiteral("done=%1;total=%2").arg(*done).arg(*total));
    });
}
