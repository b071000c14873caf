// The connection manager's functions (QuilConn_*) as the simulated target answers them.
#include <cstring>

#include <QDir>
#include <QFileInfo>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/connection/CSimConnector.h"
#include "sim/base/CSimFiles.h"
#include "sim/base/CSimTarget.h"
#include "QuilApp.h"
#include "sim/base/SimCallFrame.h"

namespace {

const char kSpModule[] = "SP Connection Module";
const char kFpModule[] = "FP Connection Module";
const char kConnLogName[] = "QUIL_APP.log";
constexpr std::size_t kPathCapacity = 260;
constexpr int kBaudListLength = 12;
constexpr std::uint32_t kBaudListEnd = 255;
// QuilConn_Backup's answer for a target that cannot back its calibration data up.
constexpr int kBackupNotSupported = 31;

QString Quote(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("<empty>") : text;
}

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

bool ModemInRange(const CSimTarget& target, int modem)
{
    return modem >= 0 && modem < target.Profile().ModemCount();
}

// A call that asks the live connection something (the manager's calls carry no time-out).
template <typename Body>
int ConnCall(const char* function, QuilContext ctx, Body body)
{
    return RunLiveCall(function, -1, ctx, QUIL_CONN_NOT_CONNECTED, body);
}

// The queries that hand one value of the connection back; a null output is refused.
template <typename T, typename Read>
int ReadConnValue(const char* function, QuilContext ctx, T* out, const char* key, Read read)
{
    return ConnCall(function, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (out == nullptr)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("output=null"));
        *out = read(target);
        return call.Finish(QUIL_CONN_OK, QString::fromLatin1(key) + QLatin1Char('=') +
                                             QString::number(static_cast<int>(*out)));
    });
}

// The queries that hand one value of a modem back; a null output or an unknown modem is refused.
template <typename Read>
int ReadModemValue(const char* function, QuilContext ctx, int mdIndex, int* out, const char* key, Read read)
{
    return ConnCall(function, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (out == nullptr || !ModemInRange(target, mdIndex))
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("md=%1").arg(mdIndex));
        *out = read(target, mdIndex);
        return call.Finish(QUIL_CONN_OK, QStringLiteral("md=%1;").arg(mdIndex) + QString::fromLatin1(key) +
                                             QLatin1Char('=') + QString::number(*out));
    });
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
            state.SetIntValue(QStringLiteral("Target"), QStringLiteral("BackupCount"),
                              state.IntValue(QStringLiteral("Target"), QStringLiteral("BackupCount"), 0) + 1);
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

    const bool smartPhone = module == QLatin1String(kSpModule);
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
    } else if (module == QLatin1String(kFpModule)) {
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

QUILSIM_COMMAND(int, QuilConn_EnableAPLog, (QuilContext ctx, int mode))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (mode < 0 || mode > 2)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("mode=%1").arg(mode));
        target.SetApLoggingMode(mode);
        return call.Finish(QUIL_CONN_OK, QStringLiteral("mode=%1").arg(mode));
    });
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

QUILSIM_COMMAND(int, QuilConn_GetMdActiveIdx, (QuilContext ctx, int* mdIndex))
{
    return ReadConnValue(__func__, ctx, mdIndex, "md",
                         [](CSimTarget& target) { return target.ActiveModem(); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdActiveMdTypeIdxByMdIdx, (QuilContext ctx, int mdIndex, int* mdTypeIndex))
{
    return ReadModemValue(__func__, ctx, mdIndex, mdTypeIndex, "image",
                          [](CSimTarget& target, int md) { return target.ActiveImage(md); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdChIdx, (QuilContext ctx, int mdIndex, int* channelIndex))
{
    return ReadModemValue(__func__, ctx, mdIndex, channelIndex, "channel",
                          [](CSimTarget& target, int md) { return target.Profile().Modem(md).channelIndex; });
}

QUILSIM_COMMAND(int, QuilConn_GetMdNum, (QuilContext ctx, int* count))
{
    return ReadConnValue(__func__, ctx, count, "count",
                         [](CSimTarget& target) { return target.Profile().ModemCount(); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdNumMdType, (QuilContext ctx, int mdIndex, int* count))
{
    return ReadModemValue(__func__, ctx, mdIndex, count, "count",
                          [](CSimTarget& target, int md) { return target.Profile().ImageCount(md); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdMultiSup, (QuilContext ctx, bool* supported))
{
    return ReadConnValue(__func__, ctx, supported, "supported",
                         [](CSimTarget& target) { return target.Profile().MultiModem(); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdMultiMdTypeSup, (QuilContext ctx, bool* supported))
{
    return ReadConnValue(__func__, ctx, supported, "supported",
                         [](CSimTarget& target) { return target.Profile().MultiImage(); });
}

QUILSIM_COMMAND(int, QuilConn_GetMdSrv, (QuilContext ctx, int mdIndex, int* serviceType))
{
    return ReadModemValue(__func__, ctx, mdIndex, serviceType, "service",
                          [](CSimTarget& target, int md) { return target.Profile().Modem(md).serviceType; });
}

QUILSIM_COMMAND(int, QuilConn_SwitchModem, (QuilContext ctx, int mdIndex))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        const QString detail = QStringLiteral("md=%1").arg(mdIndex);
        if (!ModemInRange(target, mdIndex))
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail);
        if (mdIndex != target.ActiveModem() && !target.Profile().MultiModem())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED, detail);
        target.SetActive(mdIndex, target.ActiveImage(mdIndex));
        return call.Finish(QUIL_CONN_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilConn_SwitchModemType, (QuilContext ctx, int mdIndex, int mdTypeIndex))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        const QString detail = QStringLiteral("md=%1;image=%2").arg(mdIndex).arg(mdTypeIndex);
        if (!ModemInRange(target, mdIndex) || mdTypeIndex < 0 || mdTypeIndex >= target.Profile().ImageCount(mdIndex))
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, detail);
        if (mdIndex != target.ActiveModem() && !target.Profile().MultiModem())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED, detail);
        if (mdTypeIndex != target.ActiveImage(mdIndex) && !target.Profile().MultiImage())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED, detail);
        target.SetActive(mdIndex, mdTypeIndex);
        return call.Finish(QUIL_CONN_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilConn_isSupportedGetTargetNvDatabaseFile, (QuilContext ctx, bool* supported))
{
    return ReadConnValue(__func__, ctx, supported, "supported",
                         [](CSimTarget& target) { return target.Profile().DatabaseHandOver(); });
}

QUILSIM_COMMAND(int, QuilConn_GetTargetNvDatabaseFile, (QuilContext ctx, wchar_t* pathInOut, int* flag))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        const CSimProfile& profile = target.Profile();
        if (!profile.DatabaseHandOver())
            return call.Finish(QUIL_CONN_NOT_SUPPORTED);
        if (pathInOut == nullptr || flag == nullptr)
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("argument=null"));
        QString folder;
        if (!CSimFiles::ReadWide(pathInOut, kPathCapacity, &folder) || folder.isEmpty())
            return call.Finish(QUIL_CONN_INVALID_ARGUMENT, QStringLiteral("folder=unterminated-or-empty"));
        if (!CSimFiles::IsFolder(folder))
            return call.Finish(QUIL_CONN_FILE_ERROR, QStringLiteral("folder=") + folder);

        const int modem = target.ActiveModem();
        const int image = target.ActiveImage(modem);
        const QString path = CSimFiles::Join(QDir::cleanPath(folder),
                                             QStringLiteral("NVRAM_DB_MD%1_IMG%2.ini").arg(modem).arg(image));
        if (static_cast<std::size_t>(path.toStdWString().size()) + 1 > kPathCapacity)
            return call.Finish(QUIL_CONN_BUFFER_TOO_SMALL, QStringLiteral("path=") + path);

        const SSimModem& md = profile.Modem(modem);
        const QString text = QStringLiteral("; NVRAM database handed over by the simulated target\n"
                                            "[Database]\n"
                                            "Target=%1\n"
                                            "Modem=%2\n"
                                            "Image=%3\n"
                                            "ServiceType=%4\n"
                                            "Version=%5\n")
                                 .arg(profile.Name())
                                 .arg(modem)
                                 .arg(image)
                                 .arg(md.serviceType)
                                 .arg(md.databaseVersions.at(image));
        QString error;
        if (!CSimFiles::WriteAtomically(path, text.toUtf8(), &error))
            return call.Finish(QUIL_CONN_FILE_ERROR,
                               QStringLiteral("path=") + path + QStringLiteral(";error=") + error);
        CSimFiles::WriteWide(path, pathInOut, kPathCapacity);
        *flag = 1;
        return call.Finish(QUIL_CONN_OK, QStringLiteral("md=%1;image=%2;path=").arg(modem).arg(image) + path);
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

QUILSIM_COMMAND(int, QuilConn_Backup, (QuilContext ctx))
{
    return ConnCall(__func__, ctx, [&](CSimCall& call, CSimTarget& target) {
        if (!target.Profile().BackupSupported())
            return call.Finish(kBackupNotSupported);
        CSimState& state = target.State();
        const int count = state.IntValue(QStringLiteral("Target"), QStringLiteral("BackupCount"), 0) + 1;
        state.SetIntValue(QStringLiteral("Target"), QStringLiteral("BackupCount"), count);
        return call.Finish(QUIL_CONN_OK, QStringLiteral("count=%1").arg(count));
    });
}
