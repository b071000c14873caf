// The connection manager's connect and disconnect as the simulated target answers them, with
// the program's own settings the manager only remembers and the cancel of blocking calls.
#include <cstring>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimFiles.h"
#include "sim/base/CSimTarget.h"
#include "sim/connection/CSimConnector.h"
#include "sim/connection/SimConnCallFrame.h"
#include "QuilApp.h"

namespace {

constexpr int kBaudListLength = 12;
constexpr std::uint32_t kBaudListEnd = 255;

// Baud codes up to the end marker; false when the marker is missing or comes first.
bool ReadBaudList(const std::uint32_t* codes, std::uint32_t* fastest)
{
    for (int i = 0; i < kBaudListLength; ++i) {
        if (codes[i] == kBaudListEnd)
            return i > 0;
        *fastest = i == 0 ? codes[i] : qMax(*fastest, codes[i]);
    }
    return false;
}

// The program's own file names, which the manager only remembers.
void SetProgramPath(const char* function, const wchar_t* widePath, void (CSimTarget::*set)(const QString&))
{
    CSimCall call(function);
    if (call.Intercepted())
        return;
    QString path;
    if (!CSimFiles::ReadWide(widePath, &path)) {
        call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("path=null"));
        return;
    }
    CSimTarget& target = CSimTarget::Instance();
    {
        auto lock = target.Lock();
        (target.*set)(path);
    }
    call.Finish(QUIL_CONN_OK, QStringLiteral("path=") + path);
}

// Disconnect and reboot share the request and its checks.
int EndConnection(CSimCall& call, QuilContext context, const QUIL_Disconnect_Req* request, bool reboot,
                  std::uint8_t* rebootFlag)
{
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    if (!target.IsLive(context))
        return call.Finish(QUIL_CONN_NOT_CONNECTED);
    if (request == nullptr || (reboot && rebootFlag == nullptr))
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("request=null"));

    QString mdFolder;
    QString apFolder;
    if (!CSimFiles::ReadWide(request->apdb_MDlogFilePath, kPathCapacity, &mdFolder) ||
        !CSimFiles::ReadWide(request->apdb_APlogFilePath, kPathCapacity, &apFolder))
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("logPath=unterminated"));
    if (request->apdb_MDloggingType < 0 || request->apdb_MDloggingType > 3 || request->apdb_PloggingType < 0 ||
        request->apdb_PloggingType > 1)
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("loggingType=%1/%2")
                                                           .arg(request->apdb_MDloggingType)
                                                           .arg(request->apdb_PloggingType));
    const QString apDb = request->apdb_pathname ? QString::fromUtf8(request->apdb_pathname) : QString();
    if (request->b_bootFlag) {
        // Clearing the boot-mode flag needs the AP database to find the flag.
        if (apDb.isEmpty())
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("bootFlag=1;apdb=<empty>"));
        if (!CSimFiles::IsRegularFile(apDb))
            return call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("bootFlag=1;apdb=") + apDb);
    }

    QString detail = QStringLiteral("shutdown=%1;backup=%2;switch=%3;bootFlag=%4")
                         .arg(request->b_shutdown)
                         .arg(request->b_backup)
                         .arg(request->b_switchFlag)
                         .arg(request->b_bootFlag);
    if (request->apdb_MDloggingType != 0 && !mdFolder.isEmpty()) {
        const QString log = target.WriteModemLog(mdFolder);
        if (log.isEmpty())
            return call.Finish(QUIL_CONN_FILE_ERROR, detail + QStringLiteral(";mdLogFolder=") + mdFolder);
        detail += QStringLiteral(";mdLog=") + log;
    }
    if (request->apdb_PloggingType == 1 && !apFolder.isEmpty()) {
        const QString log = target.WriteApLog(apFolder);
        if (log.isEmpty())
            return call.Finish(QUIL_CONN_FILE_ERROR, detail + QStringLiteral(";apLogFolder=") + apFolder);
        detail += QStringLiteral(";apLog=") + log;
    }

    CSimState& state = target.State();
    if (request->b_backup) {
        if (target.Profile().BackupSupported())
            state.AddToIntValue(QStringLiteral("Target"), QStringLiteral("BackupCount"), 1);
        else
            detail += QStringLiteral(";backup=unsupported");
    }
    if (request->b_bootFlag)
        state.SetIntValue(QStringLiteral("Target"), QStringLiteral("QuilBootModeFlag"), 0);
    const QString ending = reboot ? QStringLiteral("reboot")
                                  : (request->b_shutdown ? QStringLiteral("shutdown")
                                                         : (request->b_switchFlag ? QStringLiteral("normal-mode")
                                                                                  : QStringLiteral("disconnect")));
    state.SetValue(QStringLiteral("Target"), QStringLiteral("LastEnding"), ending);
    target.CloseSession();
    if (reboot)
        *rebootFlag = 1;
    return call.Finish(QUIL_CONN_OK, detail + QStringLiteral(";ending=") + ending);
}

}  // namespace

QUILSIM_COMMAND(void, QuilConn_SetAppExeName, (const wchar_t* exePath))
{
    SetProgramPath(__func__, exePath, &CSimTarget::SetAppExeName);
}

QUILSIM_COMMAND(void, QuilConn_SetCfgFileName, (const wchar_t* cfgPath))
{
    SetProgramPath(__func__, cfgPath, &CSimTarget::SetCfgFileName);
}

QUILSIM_COMMAND(void, QuilConn_SetMsgBoxFunc, (QUIL_MsgBoxCallback cb))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return;
    CSimTarget& target = CSimTarget::Instance();
    {
        auto lock = target.Lock();
        target.SetMsgBoxCallback(cb);
    }
    call.Finish(QUIL_CONN_OK, cb ? QStringLiteral("callback=set") : QStringLiteral("callback=none"));
}

QUILSIM_COMMAND(int, QuilConn_Connect, (const char* moduleName, void* request, QUIL_Connect_Result* result))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    CSimTarget& target = CSimTarget::Instance();
    std::lock_guard<std::mutex> connecting(target.ConnectMutex());

    if (moduleName == nullptr || request == nullptr || result == nullptr || result->context == nullptr ||
        result->report == nullptr)
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("argument=null"));
    const QString module = QString::fromUtf8(moduleName);
    QString detail = QStringLiteral("module=") + module;

    const bool smartPhone = module == QLatin1String(CSimProfile::kSpModule);
    const QUIL_Connect_Ptrs* ptrs = nullptr;
    const std::uint32_t* baudCodes = nullptr;
    int timeoutMs = 0;
    if (smartPhone) {
        const auto* sp = static_cast<const QUIL_SP_Connect_Request*>(request);
        ptrs = &sp->ptrs;
        baudCodes = sp->input.baudrate;
        timeoutMs = sp->input.ms_connect_timeout;
        if (ptrs->boot_arg == nullptr || ptrs->boot_arg_ptrs == nullptr) {
            call.SetTimeout(timeoutMs);
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail + QStringLiteral(";bootArg=null"));
        }
    } else if (module == QLatin1String(CSimProfile::kFpModule)) {
        const auto* fp = static_cast<const QUIL_FP_Connect_Request*>(request);
        ptrs = &fp->ptrs;
        baudCodes = fp->input.baudrate;
        timeoutMs = fp->input.ms_connect_timeout;
        if (fp->input.protocol < 0 || fp->input.protocol > 15 || fp->input.channel_type < 0 ||
            fp->input.channel_type > 15) {
            call.SetTimeout(timeoutMs);
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail + QStringLiteral(";protocol=%1;channel=%2")
                                                                        .arg(fp->input.protocol)
                                                                        .arg(fp->input.channel_type));
        }
    } else {
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail);
    }
    call.SetTimeout(timeoutMs);

    std::uint32_t fastestBaud = 0;
    if (timeoutMs <= 0)
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail + QStringLiteral(";timeout=%1").arg(timeoutMs));
    if (!ReadBaudList(baudCodes, &fastestBaud))
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail + QStringLiteral(";baudList=unterminated"));
    if (ptrs->stop_flag == nullptr)
        return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail + QStringLiteral(";stopFlag=null"));

    SSimConnectPlan plan;
    {
        auto lock = target.Lock();
        // Connecting opens the port anew: an earlier connection is gone, whatever happens.
        target.CloseSession();
        const CSimProfile& profile = target.Profile();
        if (!profile.AcceptsConnectModule(module))
            return call.Finish(QUIL_CONN_TARGET_NO_RESPONSE, detail + QStringLiteral(";target=silent"));
        plan.stages = profile.Stages();
        plan.linkAuthRequired = smartPhone && profile.LinkAuthRequired();
        plan.linkKey = target.LinkKey();
        plan.msgBox = target.MsgBoxCallback();
    }
    plan.stageNames = ptrs->stage_names_cb;
    plan.stageProgress = ptrs->stage_progress_cb;
    if (smartPhone) {
        plan.answer = ptrs->boot_arg_ptrs->challenge_cb1;
        plan.answerContext = ptrs->boot_arg_ptrs->challenge_ctx1;
        plan.release = ptrs->boot_arg_ptrs->challenge_cb2;
        plan.releaseContext = ptrs->boot_arg_ptrs->challenge_ctx2;
    }

    CSimConnector connector(plan);
    const int connected = connector.Run(&detail);
    if (connected != QUIL_CONN_OK)
        return call.Finish(connected, detail);

    auto lock = target.Lock();
    SSimSession session;
    session.module = module;
    session.traceCallback = ptrs->target_log_cb;
    session.traceContext = ptrs->target_log_ctx;
    session.mdDumpFolder = ptrs->md_dump_file_path ? QString::fromUtf8(ptrs->md_dump_file_path) : QString();
    const QuilContext context = target.OpenSession(session);

    const CSimProfile& profile = target.Profile();
    QUIL_Connect_Report* report = result->report;
    std::memset(report, 0, sizeof(*report));
    report->final_baudrate = static_cast<std::int32_t>(fastestBaud);
    report->quil_ver_required_by_target = profile.RequiredToolVersion();
    report->boot_quil_ret = 0;
    report->m_u4TargetMainVersion = profile.TargetMainVersion();
    report->m_u4TargetMinorVersion = profile.TargetMinorVersion();
    report->m_u4TargetBuildNum = profile.TargetBuildNumber();
    *result->context = context;
    return call.Finish(QUIL_CONN_OK, detail);
}

QUILSIM_COMMAND(int, QuilConn_Disconnect, (QuilContext ctx, const QUIL_Disconnect_Req* request))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    return EndConnection(call, ctx, request, false, nullptr);
}

QUILSIM_COMMAND(int, QuilConn_RebootTargetToNormalMode,
                (QuilContext ctx, const QUIL_Disconnect_Req* request, std::uint8_t* flag))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    return EndConnection(call, ctx, request, true, flag);
}

QUILSIM_COMMAND(int, QuilConn_CancelAllBlockingCall, (QuilContext ctx))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    CSimTarget& target = CSimTarget::Instance();
    {
        auto lock = target.Lock();
        if (!target.IsLive(ctx))
            return call.Finish(QUIL_CONN_NOT_CONNECTED);
    }
    const int released = target.Faults().BlockedCount();
    target.Faults().Cancel();
    return call.Finish(QUIL_CONN_OK, QStringLiteral("released=%1").arg(released));
}

QUILSIM_COMMAND(int, QuilConn_ForceCancelAllBlockingCall, (void))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    CSimTarget& target = CSimTarget::Instance();
    const int released = target.Faults().BlockedCount();
    target.Faults().Cancel();
    return call.Finish(QUIL_CONN_OK, QStringLiteral("released=%1").arg(released));
}

QUILSIM_COMMAND(int, QuilConn_GetActiveContext, (QuilContext* context))
{
    return RunLockedCall(__func__, -1, [&](CSimCall& call, CSimTarget& target) -> int {
        if (context == nullptr)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("context=null"));
        const QuilContext live = target.Session().context;
        *context = target.IsLive(live) ? live : nullptr;
        return call.Finish(*context ? QUIL_CONN_OK : QUIL_CONN_NOT_CONNECTED);
    });
}
