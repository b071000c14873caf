#include "connection/CConnectionCtrl.h"
#include "common/CStopSignals.h"
#include "connection/ConnectionLogging.h"

#include "common/CSupportQueryScope.h"
#include "common/ConsoleWarning.h"
#include "common/ModemServiceType.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QMetaMethod>
#include <QThread>
#include <QThreadPool>

#include "connection/CConnectionDataModel.h"
#include "connection/CSlaCtrl.h"
#include "connection/CTargetLogCtrl.h"
#include "LinkAuthChallenge.h"
#include "connection/QuilPaths.h"
#include "common/TIniFile.h"

namespace {

QuilContext g_connectionContext = nullptr;

// Capability caches add themselves here; the disconnect clears them through
// ResetCapabilityCaches.
std::mutex& CapabilityResetMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<CConnectionCtrl::CapabilityCacheReset>& CapabilityResets()
{
    static std::vector<CConnectionCtrl::CapabilityCacheReset> resets;
    return resets;
}

// Kept in the program's own storage: the connection manager only borrows them.
const char kModeChanCommand[] = "AT+MODECHAN=0,0\r";
const char kModeChanReply[] = "+MODECHAN:0,OK";

constexpr int kPlatformSmartPhone = 0;
constexpr int kPlatformModemOnly = 1;
constexpr int kPlatformDummyAp = 2;
constexpr int kPlatformSimulator = 3;
constexpr int kPlatformTouchWiz = 4;
constexpr int kPlatformGed = 5;
constexpr int kPlatformDutInQuilMode = 6;
constexpr int kPlatformAndroidTestMode = 7;
constexpr int kPlatformThinModem = 8;

constexpr std::uint32_t kBaudListEnd = 255;

bool IsFeaturePhonePlatform(int type)
{
    return type == kPlatformModemOnly || type == kPlatformSimulator || type == kPlatformThinModem;
}

bool IsSmartPhonePlatform(int type)
{
    return type == kPlatformSmartPhone || type == kPlatformDummyAp || type == kPlatformTouchWiz ||
           type == kPlatformGed || type == kPlatformDutInQuilMode || type == kPlatformAndroidTestMode;
}

// Modem logger mode of the connection manager for a configured mdLogMode (0 log tool, 1 dump
// file, 2 SD card); anything else asks for no logging.
std::int32_t MdLoggerModeForSetting(int mdLogMode)
{
    return (mdLogMode >= 0 && mdLogMode <= 2) ? mdLogMode + 1 : 0;
}

// AP logger mode for a configured apLogMode (0 log tool, 1 dump file).
int ApLoggerModeForSetting(int apLogMode)
{
    return (apLogMode == 0 || apLogMode == 1) ? apLogMode + 1 : 0;
}

QByteArray To8Bit(const QString& text)
{
    return text.toUtf8();
}

// Copies text into a fixed wide buffer of capacity characters (terminator included). A text
// that does not fit is refused: a cut path would name another place.
bool CopyToWideBuffer(wchar_t* buffer, int capacity, const QString& text)
{
    const std::wstring wide = text.toStdWString();
    if (static_cast<int>(wide.size()) >= capacity)
        return false;
    std::fill(buffer, buffer + capacity, L'\0');
    std::copy(wide.begin(), wide.end(), buffer);
    return true;
}

// A display copy for the message-box signal: at most capacity-1 bytes and the terminator,
// cut back to the start of a UTF-8 sequence when the text is too long.
char* CopyForMsgBox(const char* text)
{
    char* copy = new char[CConnectionCtrl::kMsgBoxTextCapacity];
    std::size_t length = text ? strnlen(text, CConnectionCtrl::kMsgBoxTextCapacity) : 0;
    if (length >= static_cast<std::size_t>(CConnectionCtrl::kMsgBoxTextCapacity)) {
        length = CConnectionCtrl::kMsgBoxTextCapacity - 1;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u)
            --length;
    }
    if (length > 0)
        std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// Writes one value of the connection settings file and saves at once, as the connection
// manager may read the file at any time.
// A file that cannot be saved leaves the connection manager reading other settings than the
// tool's: said once, on the console.
void SaveSettings(TIniFile& ini)
{
    if (!ini.SaveFile())
        QuilWarnOnConsoleOnce(QStringLiteral("connection settings save"),
                              QStringLiteral("the connection settings file %1 cannot be saved")
                                  .arg(QString::fromStdWString(ini.FileName())));
}

void WriteSetting(TIniFile& ini, const char* section, const char* key, const char* value)
{
    ini.WriteString(section, key, value);
    SaveSettings(ini);
}

void WriteSetting(TIniFile& ini, const char* section, const char* key, int value)
{
    ini.WriteInteger(section, key, value);
    SaveSettings(ini);
}

std::wstring ConnectionSettingsFileW()
{
    return QuilConnectionSettingsFile().toStdWString();
}

void EnsureConfigDir()
{
    QDir().mkpath(QuilConfigDir());
}

}  // namespace

CConnectionCtrl* CConnectionCtrl::GetInstance()
{
    static CConnectionCtrl instance(nullptr);
    return &instance;
}

CConnectionCtrl::CConnectionCtrl(QObject* parent)
    : QObject(parent),
      m_slaCtrl(CSlaCtrl::GetInstance()),
      m_dataModel(CConnectionDataModel::GetInstance())
{
    std::memset(&m_exRequest, 0, sizeof(m_exRequest));
    std::memset(&m_report, 0, sizeof(m_report));
    std::memset(&m_spBootArg, 0, sizeof(m_spBootArg));
    std::memset(&m_spBootArgPtrs, 0, sizeof(m_spBootArgPtrs));
    std::memset(&m_spRequest, 0, sizeof(m_spRequest));
    std::memset(&m_fpRequest, 0, sizeof(m_fpRequest));
    std::memset(&m_disconnectRequest, 0, sizeof(m_disconnectRequest));
    // The stage and message signals cross from the connection manager's threads.
    qRegisterMetaType<QVector<QString>*>("QVector<QString>*");
    qRegisterMetaType<const char*>("const char*");
}

CConnectionCtrl::~CConnectionCtrl() = default;

QuilContext CConnectionCtrl::GetConnectionContext()
{
    return g_connectionContext;
}

bool CConnectionCtrl::InstallInterruptStop()
{
    return CStopSignals::Install([] {
        if (QuilConn_CancelAllBlockingCall(GetConnectionContext()) != 0)
            QuilConn_ForceCancelAllBlockingCall();
    });
}

void CConnectionCtrl::UninstallInterruptStop()
{
    CStopSignals::Uninstall();
}

QuilContext* CConnectionCtrl::GetConnectionContextRef()
{
    return &g_connectionContext;
}

QVector<QString> CConnectionCtrl::GetStageNames() const
{
    std::lock_guard<std::mutex> lock(m_stageMutex);
    return m_stageNames;
}

void CConnectionCtrl::BuildExRequest(const ConnectionSettings& options)
{
    const GeneralOption& general = options.generalOption;
    std::memset(&m_exRequest, 0, sizeof(m_exRequest));

    m_exRequest.com_port = general.comportNum;
    std::vector<std::uint32_t> codes;
    if (general.baudrate >= 1 && general.baudrate <= 6)
        codes.push_back(static_cast<std::uint32_t>(general.baudrate + 4));
    else
        codes = {5, 6, 7, 8, 9, 10};
    codes.push_back(kBaudListEnd);
    for (std::size_t i = 0; i < codes.size(); ++i)
        m_exRequest.baudrate[i] = codes[i];
    m_exRequest.flowctrl = 1;

    TIniFile settingsFile(ConnectionSettingsFileW().c_str());
    m_exRequest.ms_connect_timeout = settingsFile.ReadInteger("SP Connect time", "Comport Generate Timeout", 120000);

    std::uint32_t flags = QUIL_EXREQ_CLOSE_COM_PORT;
    if (general.isUSBConnect)
        flags |= QUIL_EXREQ_USB_ENABLE;
    m_exRequest.flags = flags;

    const TargetLogOption& targetLog = options.targetLogOption;
    m_exRequest.trace_mode = targetLog.isMdLogEnabled ? MdLoggerModeForSetting(targetLog.mdLogMode) : 0;
    m_exRequest.trace_modem_index = 0;
    m_mdDumpFilePath = To8Bit(targetLog.mdStoredFilePath);
    m_exRequest.trace_dump_file_path_slot = 0;
    m_exRequest.protocol_channel = (static_cast<std::uint32_t>(general.serviceType) & 0x0Fu) |
                                   ((static_cast<std::uint32_t>(general.channelType) & 0x0Fu) << 4);
    m_exRequest.comm_trace_enable = options.toolLogOption.isComPortLogEnabled ? 1 : 0;
    m_commTraceFilePath = To8Bit(options.toolLogOption.toolLogStoredPath);
    m_exRequest.comm_trace_dump_file_path_slot = 0;

    qCDebug(lcConnection).noquote() << QStringLiteral("COM port %1").arg(general.comportNum);
    qCDebug(lcConnection).noquote() << QStringLiteral("COM Port Log Enable: %1 COM port log path: %2")
                              .arg(m_exRequest.comm_trace_enable)
                              .arg(options.toolLogOption.toolLogStoredPath);
}

void CConnectionCtrl::FillCommonPtrs(QUIL_Connect_Ptrs& ptrs)
{
    std::memset(&ptrs, 0, sizeof(ptrs));
    ptrs.md_dump_file_path = m_mdDumpFilePath.constData();
    ptrs.target_log_cb = &CTargetLogCtrl::SystemTraceCallback;
    ptrs.target_log_ctx = CTargetLogCtrl::GetInstance();
    ptrs.comport_log_path = m_commTraceFilePath.constData();
    ptrs.stage_names_cb = &CConnectionCtrl::StageNamesCallback;
    ptrs.stage_progress_cb = &CConnectionCtrl::StageProgressCallback;
    ptrs.stop_flag = &m_stopFlag;
}

int CConnectionCtrl::Connect(ConnectionSettings options)
{
    const int platformType = options.generalOption.platformType;
    const bool featurePhone = IsFeaturePhonePlatform(platformType);
    if (!featurePhone && !IsSmartPhonePlatform(platformType)) {
        qCWarning(lcConnection, "Connect: platform type %d is not supported; nothing was called", platformType);
        return QUIL_CONN_INVALID_ARGUMENT;
    }

    m_stopFlag = 0;
    QuilConn_SetMsgBoxFunc(&CConnectionCtrl::MsgBoxCallback);
    EnsureConfigDir();
    BuildExRequest(options);

    if (featurePhone) {
        if (platformType == kPlatformSimulator)
            options.generalOption.isCShareConnect = true;
        return ConnectFp(options);
    }
    return ConnectSp(options);
}

int CConnectionCtrl::ConnectSp(const ConnectionSettings& options)
{
    const GeneralOption& general = options.generalOption;
    const TargetLogOption& targetLog = options.targetLogOption;
    const int platformType = general.platformType;

    // Boot argument.
    std::memset(&m_spBootArg, 0, sizeof(m_spBootArg));
    m_spBootArg.m_bbchip_type = 254;
    m_spBootArg.m_ext_clock = 254;
    m_spBootArg.m_ms_boot_timeout = 0x0FFFFFFFu;
    m_spBootArg.m_max_start_cmd_retry_count = 1;
    m_spBootArg.m_uTimeout = 120000;
    m_spBootArg.m_uRetryTime = 2000;
    m_spBootArg.m_uInterval = 3;
    m_spBootArg.m_uBaudrate = 115200;
    m_spBootArg.m_pStopFlag_slot = 0;
    m_spBootArg.m_bIsUSBEnable = general.isUSBConnect ? 1 : 0;
    m_spBootArg.m_bIsSymbolicEnable = 0;
    m_spBootArg.m_bIsCompositeDeviceEnable =
        (options.connectOption.isEnableAdbService || (targetLog.isApLogEnabled && targetLog.apLogMode != 1)) ? 1 : 0;
    m_spBootArg.m_bDisableMobileLogService = 0;
    m_spBootArg.m_bMDlogging =
        ((targetLog.isApLogEnabled && targetLog.apLogMode == 1) || targetLog.isMdLogEnabled) ? 1 : 0;
    m_spBootArg.m_euBootMode = 1;
    m_spBootArg.m_u16Field48 = 0xC000;
    m_spBootArg.m_uPortNumber = static_cast<std::uint32_t>(general.comportNum);
    m_spBootArg.m_iSlaParam1 = m_slaCtrl->GetSlaParam1();
    m_spBootArg.m_iSlaParam2 = m_slaCtrl->GetSlaParam2();
    m_spBootArg.m_bUartLogDisable = 0;
    m_spBootArgPtrs.stop_flag = nullptr;
    m_spBootArgPtrs.challenge_cb1 = &LinkAuth_AnswerChallenge;
    m_spBootArgPtrs.challenge_ctx1 = nullptr;
    m_spBootArgPtrs.challenge_cb2 = &LinkAuth_ReleaseAnswer;
    m_spBootArgPtrs.challenge_ctx2 = nullptr;

    // Connect input.
    m_isSecurityFileEnabled = options.securityOption.isEnableAuthFile || options.securityOption.isEnableCertFile;
    std::memset(&m_spRequest, 0, sizeof(m_spRequest));
    QUIL_SP_Connect_Input& input = m_spRequest.input;
    input.com_port = m_exRequest.com_port;
    for (int i = 0; i < 12; ++i)
        input.baudrate[i] = m_exRequest.baudrate[i];
    input.ms_connect_timeout = m_exRequest.ms_connect_timeout;
    input.usb_enable = (m_exRequest.flags & QUIL_EXREQ_USB_ENABLE) ? 1 : 0;
    input.byte57 = 1;
    input.trace_mode = m_exRequest.trace_mode;
    input.trace_modem_index = m_exRequest.trace_modem_index;
    input.is_used_open_db = general.isUsedOpenDB ? 1 : 0;
    input.comport_log_enable = m_exRequest.comm_trace_enable;
    if (platformType == kPlatformAndroidTestMode) {
        input.atm_enable = 1;
        input.atm_comport = general.comportNum;
        input.atm_flag124 = 1;
        input.atm_flag125 = 1;
    }
    if (platformType == kPlatformTouchWiz || platformType == kPlatformGed || platformType == kPlatformDutInQuilMode ||
        platformType == kPlatformAndroidTestMode)
        input.brand_flag128 = 1;
    input.byte129 = 0;
    input.is_security_file_enabled = m_isSecurityFileEnabled ? 1 : 0;
    if (platformType == kPlatformTouchWiz || platformType == kPlatformGed)
        input.brand_flag131 = 1;
    FillCommonPtrs(m_spRequest.ptrs);
    m_spRequest.ptrs.boot_arg = &m_spBootArg;
    m_spRequest.ptrs.boot_arg_ptrs = &m_spBootArgPtrs;

    // Connection settings file.
    {
        TIniFile settingsFile(ConnectionSettingsFileW().c_str());
        if (platformType == kPlatformDummyAp) {
            WriteSetting(settingsFile, "Connected Configuration", "BypassAP mode", "1");
            WriteSetting(settingsFile, "Special Target Option Table", "Number of Modem", 1);
            WriteSetting(settingsFile, "Special Target Option Table", "Active Modem", general.activeMd + 1);
            WriteSetting(settingsFile, "Special Target Option Table", "Modem Service Type", general.serviceType + 1);
            WriteSetting(settingsFile, "Special Target Option Table", "Modem Channel Type", general.channelType + 1);
        } else {
            WriteSetting(settingsFile, "Connected Configuration", "BypassAP mode", "0");
        }
        SaveSettings(settingsFile);
    }

    if (platformType == kPlatformTouchWiz || platformType == kPlatformGed) {
        m_spRequest.ptrs.at_command = kModeChanCommand;
        m_spRequest.ptrs.at_reply = kModeChanReply;
    }

    LogExRequest();
    LogSpBootArg();
    qCDebug(lcConnection, "QuilConn_Connect(\"SP Connection Module\" , &sp_conn_input, &rlt)");

    QUIL_Connect_Result result{&m_report, GetConnectionContextRef()};
    m_stopFlag = 0x0FFFFFFF;
    const int ret = QuilConn_Connect("SP Connection Module", &m_spRequest, &result);
    if (ret == 0) {
        const int apMode = targetLog.isApLogEnabled ? ApLoggerModeForSetting(targetLog.apLogMode) : 0;
        QuilConn_EnableAPLog(GetConnectionContext(), apMode);
    }

    LogReport();
    qCDebug(lcConnection, "Connect_Sp Done. Result(%d)", ret);
    return ret;
}

int CConnectionCtrl::ConnectFp(const ConnectionSettings& options)
{
    const GeneralOption& general = options.generalOption;

    m_exRequest.flags |= QUIL_EXREQ_IN_QUIL_MODE;

    {
        TIniFile settingsFile(ConnectionSettingsFileW().c_str());
        WriteSetting(settingsFile, "Connected Configuration", "BypassAP mode", "1");
        WriteSetting(settingsFile, "Special Target Option Table", "Modem Only Channel Type", general.channelType + 1);
        WriteSetting(settingsFile, "Special Target Option Table", "Modem Only Service Type", general.serviceType + 1);
        WriteSetting(settingsFile, "Special Target Option Table", "Modem Only Connect Type",
                     general.isUSBConnect ? 1 : 0);
        WriteSetting(settingsFile, "Special Target Option Table", "Modem Only Switch Mode",
                     options.connectOption.isSwitchToQuilMode ? 1 : 0);
        SaveSettings(settingsFile);
    }

    std::memset(&m_fpRequest, 0, sizeof(m_fpRequest));
    QUIL_FP_Boot_Req& req = m_fpRequest.input;
    req.com_port = m_exRequest.com_port;
    for (int i = 0; i < 12; ++i)
        req.baudrate[i] = m_exRequest.baudrate[i];
    req.ms_connect_timeout = m_exRequest.ms_connect_timeout;
    req.usb_enable = (m_exRequest.flags & QUIL_EXREQ_USB_ENABLE) ? 1 : 0;
    req.in_quil_mode = 1;
    req.is_switch_to_quil_mode = options.connectOption.isSwitchToQuilMode ? 1 : 0;
    req.trace_mode = m_exRequest.trace_mode;
    req.trace_modem_index = m_exRequest.trace_modem_index;
    req.protocol = general.serviceType;
    req.channel_type = general.channelType;
    req.comport_log_enable = m_exRequest.comm_trace_enable;
    req.is_cshare_connect = general.isCShareConnect ? 1 : 0;
    m_filterBinPath = To8Bit(options.targetLogOption.mdFilterBinPath);
    FillCommonPtrs(m_fpRequest.ptrs);
    m_fpRequest.ptrs.filter_path = m_filterBinPath.constData();

    qCDebug(lcConnection, "Filter bin path length: %d", static_cast<int>(m_filterBinPath.size()));
    qCDebug(lcConnection, "COM port number: %d", req.com_port);
    qCDebug(lcConnection, "COM port type: %d(0:uart, 1:usb)", req.usb_enable);
    qCDebug(lcConnection, "QuilConn_Connect(\"FP Connection Module\" , &m_QUIL_BootFP_req, &rlt)");

    QUIL_Connect_Result result{&m_report, GetConnectionContextRef()};
    m_stopFlag = 0x0FFFFFFF;
    const int ret = QuilConn_Connect("FP Connection Module", &m_fpRequest, &result);
    qCDebug(lcConnection, "Connect_Fp Done. Result(%d)", ret);
    return ret;
}

void CConnectionCtrl::LogExRequest() const
{
    const QUIL_Connect_Ex_Req& r = m_exRequest;
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - com_port" << r.com_port;
    for (int i = 0; i < 12; ++i)
        qCDebug(lcConnection, "QUIL_Connect_Ex_Req - baudrate[%d] = %d", i, static_cast<int>(r.baudrate[i]));
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - flowctrl" << r.flowctrl;
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - ms_connect_timeout" << r.ms_connect_timeout;
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - usb_enable" << ((r.flags & QUIL_EXREQ_USB_ENABLE) ? 1 : 0);
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - InQuilMode" << ((r.flags & QUIL_EXREQ_IN_QUIL_MODE) ? 1 : 0);
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - escape" << ((r.flags & QUIL_EXREQ_ESCAPE) ? 1 : 0);
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - close_com_port" << ((r.flags & QUIL_EXREQ_CLOSE_COM_PORT) ? 1 : 0);
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - protocol" << (r.protocol_channel & 0x0Fu);
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - channel_type" << ((r.protocol_channel >> 4) & 0x0Fu);
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - trace_para.mode" << r.trace_mode;
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - trace_para.modem_index" << r.trace_modem_index;
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - trace_para.dump_file_path" << m_mdDumpFilePath.constData();
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - trace_para.commTrace.enable" << r.comm_trace_enable;
    qCDebug(lcConnection) << "QUIL_Connect_Ex_Req - trace_para.commTrace.dump_file_path" << m_commTraceFilePath.constData();
}

void CConnectionCtrl::LogSpBootArg() const
{
    const SP_BOOT_ARG_S& a = m_spBootArg;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_bbchip_type" << a.m_bbchip_type;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_ext_clock" << a.m_ext_clock;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_ms_boot_timeout" << a.m_ms_boot_timeout;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_max_start_cmd_retry_count" << a.m_max_start_cmd_retry_count;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_uTimeout" << a.m_uTimeout;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_uRetryTime" << a.m_uRetryTime;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_uInterval" << a.m_uInterval;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_uBaudrate" << a.m_uBaudrate;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_pStopFlag" << static_cast<const void*>(m_spBootArgPtrs.stop_flag);
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_bIsUSBEnable" << int(a.m_bIsUSBEnable);
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_bIsSymbolicEnable" << int(a.m_bIsSymbolicEnable);
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_bIsCompositeDeviceEnable" << int(a.m_bIsCompositeDeviceEnable);
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_bDisableMobileLogService" << int(a.m_bDisableMobileLogService);
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_bMDlogging" << int(a.m_bMDlogging);
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_euBootMode" << a.m_euBootMode;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_uPortNumber" << a.m_uPortNumber;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_iSlaParam1" << a.m_iSlaParam1;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_iSlaParam2" << a.m_iSlaParam2;
    qCDebug(lcConnection) << "SP_BOOT_ARG_S - m_bUartLogDisable" << int(a.m_bUartLogDisable);
}

void CConnectionCtrl::LogReport() const
{
    const QUIL_Connect_Report& r = m_report;
    qCDebug(lcConnection) << "QUIL_Connect_Report - final_baudrate" << r.final_baudrate;
    qCDebug(lcConnection) << "QUIL_Connect_Report - quil_ver_required_by_target" << r.quil_ver_required_by_target;
    qCDebug(lcConnection) << "QUIL_Connect_Report - boot_quil_ret" << r.boot_quil_ret;
    qCDebug(lcConnection) << "QUIL_Connect_Report - m_rTargetVer.m_u4TargetMainVersion" << r.m_u4TargetMainVersion;
    qCDebug(lcConnection) << "QUIL_Connect_Report - m_rTargetVer.m_u4TargetMinorVersion" << r.m_u4TargetMinorVersion;
    qCDebug(lcConnection) << "QUIL_Connect_Report - m_rTargetVer.m_u4TargetBuildNum" << r.m_u4TargetBuildNum;
}

bool CConnectionCtrl::BuildDisconnectRequest(const ConnectionSettings& options)
{
    const DisconnectOption& d = options.disconnectOption;
    const TargetLogOption& targetLog = options.targetLogOption;
    const int platformType = options.generalOption.platformType;

    std::memset(&m_disconnectRequest, 0, sizeof(m_disconnectRequest));
    QUIL_Disconnect_Req& r = m_disconnectRequest;
    r.b_shutdown = d.isShutDown ? 1 : 0;
    r.b_backup = d.isBackup ? 1 : 0;
    r.b_switchFlag =
        ((platformType == kPlatformModemOnly || platformType == kPlatformThinModem) && d.isSwitchToNormalMode) ? 1 : 0;
    r.b_bootFlag = d.isClearQuilBootModeFlag ? 1 : 0;
    r.reserved = 0;
    m_apDbPath = To8Bit(d.apDbFilePath);
    r.apdb_pathname = m_apDbPath.constData();
    r.apdb_MDloggingType = d.isMdGetTargetLog ? MdLoggerModeForSetting(targetLog.mdLogMode) : 0;
    r.apdb_PloggingType = d.isApGetTargetLog ? 1 : 0;

    QString mdLogPath;
    QString apLogPath;
    if (r.apdb_MDloggingType != 0)
        mdLogPath = QuilJoinPath(targetLog.mdStoredFilePath, QString());
    if (r.apdb_PloggingType == 1)
        apLogPath = QuilJoinPath(targetLog.apStoredFilePath, QString());

    bool fits = true;
    if (!CopyToWideBuffer(r.apdb_MDlogFilePath, kPathCapacity, mdLogPath)) {
        qCWarning(lcConnection).noquote() << QStringLiteral("DisconnectInternal - MD log path is longer than %1 characters: %2")
                                    .arg(kPathCapacity - 1)
                                    .arg(mdLogPath);
        fits = false;
    }
    if (!CopyToWideBuffer(r.apdb_APlogFilePath, kPathCapacity, apLogPath)) {
        qCWarning(lcConnection).noquote() << QStringLiteral("DisconnectInternal - AP log path is longer than %1 characters: %2")
                                    .arg(kPathCapacity - 1)
                                    .arg(apLogPath);
        fits = false;
    }

    qCDebug(lcConnection) << "DisconnectInternal - b_backup" << int(r.b_backup);
    qCDebug(lcConnection) << "DisconnectInternal - b_shutdown" << int(r.b_shutdown);
    qCDebug(lcConnection) << "DisconnectInternal - b_bootFlag" << int(r.b_bootFlag);
    qCDebug(lcConnection) << "DisconnectInternal - b_switchFlag" << int(r.b_switchFlag);
    qCDebug(lcConnection) << "DisconnectInternal - apdb_pathname" << r.apdb_pathname;
    qCDebug(lcConnection) << "DisconnectInternal - apdb_PloggingType" << r.apdb_PloggingType;
    qCDebug(lcConnection) << "DisconnectInternal - apdb_MDloggingType" << r.apdb_MDloggingType;
    qCDebug(lcConnection) << "DisconnectInternal - apdb_APlogFilePath" << apLogPath;
    qCDebug(lcConnection) << "DisconnectInternal - apdb_MDlogFilePath" << mdLogPath;
    return fits;
}

void CConnectionCtrl::CancelAllBlockingCall()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    qCDebug(lcConnection, "CancelAllBlockingCall Start");
    qCDebug(lcConnection, "activeThreadCount: %d, maxThreadCount: %d", pool->activeThreadCount(), pool->maxThreadCount());
    if (QuilConn_CancelAllBlockingCall(GetConnectionContext()) != 0)
        QuilConn_ForceCancelAllBlockingCall();
    qCDebug(lcConnection, "QuilConn_CancelAllBlockingCall done");

    // Pool work that was blocked in the connection manager now returns; wait for it, but
    // not forever: a job stuck elsewhere must not hang the disconnect.
    qCDebug(lcConnection, "CancelAllBlockingCall:: waiting for all active threads return...");
    QDeadlineTimer deadline(m_poolWaitTimeoutMs);
    while (pool->activeThreadCount() > 1) {
        if (deadline.hasExpired()) {
            qCWarning(lcConnection, "CancelAllBlockingCall:: gave up waiting after %d ms; activeThreadCount: %d",
                     m_poolWaitTimeoutMs, pool->activeThreadCount());
            break;
        }
        QThread::msleep(1);
    }
    qCDebug(lcConnection, "activeThreadCount: %d, maxThreadCount: %d", pool->activeThreadCount(), pool->maxThreadCount());
    qCDebug(lcConnection, "CancelAllBlockingCall Done");
}

int CConnectionCtrl::Disconnect(ConnectionSettings options)
{
    qCDebug(lcConnection, "Disconnect Start");
    if (!BuildDisconnectRequest(options)) {
        qCWarning(lcConnection, "Disconnect refused: a target-log path does not fit the disconnect request");
        return QUIL_CONN_BUFFER_TOO_SMALL;
    }
    qCDebug(lcConnection, "Disconnect - activeThreadCount: %d", QThreadPool::globalInstance()->activeThreadCount());

    CancelAllBlockingCall();

    int ret;
    if (options.disconnectOption.isReboot) {
        std::uint8_t flag = 0;
        ret = QuilConn_RebootTargetToNormalMode(GetConnectionContext(), &m_disconnectRequest, &flag);
    } else {
        ret = QuilConn_Disconnect(GetConnectionContext(), &m_disconnectRequest);
    }

    // The connection manager has let go of the connect's paths.
    m_mdDumpFilePath.clear();
    m_commTraceFilePath.clear();
    m_filterBinPath.clear();
    m_apDbPath.clear();
    m_disconnectRequest.apdb_pathname = nullptr;
    return ret;
}

int CConnectionCtrl::SwitchMdInternal(int mdIndex)
{
    qCDebug(lcConnection, "CConnectionCtrl::SwitchMdInternal");
    return QuilConn_SwitchModem(GetConnectionContext(), mdIndex);
}

int CConnectionCtrl::SwitchMdTypeInternal(int mdIndex, int mdTypeIndex)
{
    qCDebug(lcConnection, "CConnectionCtrl::SwitchMdTypeInternal");
    return QuilConn_SwitchModemType(GetConnectionContext(), mdIndex, mdTypeIndex);
}

int CConnectionCtrl::GetMdActiveIdx() const
{
    int index = 0;
    return QuilConn_GetMdActiveIdx(GetConnectionContext(), &index) == 0 ? index : 0;
}

int CConnectionCtrl::GetMdActiveMdTypeIdx() const
{
    int mdIndex = 0;
    if (QuilConn_GetMdActiveIdx(GetConnectionContext(), &mdIndex) != 0)
        return 0;
    int typeIndex = 0;
    return QuilConn_GetMdActiveMdTypeIdxByMdIdx(GetConnectionContext(), mdIndex, &typeIndex) == 0 ? typeIndex : 0;
}

int CConnectionCtrl::GetMdChIdx(int mdIndex) const
{
    int channel = 0;
    return QuilConn_GetMdChIdx(GetConnectionContext(), mdIndex, &channel) == 0 ? channel : 0;
}

int CConnectionCtrl::GetMdNum() const
{
    int count = 0;
    QueryMdNum(&count);
    return count;
}

int CConnectionCtrl::GetMdNumMdType(int mdIndex) const
{
    int count = 0;
    QueryMdNumMdType(mdIndex, &count);
    return count;
}

int CConnectionCtrl::QueryMdNum(int* count) const
{
    *count = 0;
    const int result = QuilConn_GetMdNum(GetConnectionContext(), count);
    if (result != 0)
        *count = 0;
    return result;
}

int CConnectionCtrl::QueryMdNumMdType(int mdIndex, int* count) const
{
    *count = 0;
    const int result = QuilConn_GetMdNumMdType(GetConnectionContext(), mdIndex, count);
    if (result != 0)
        *count = 0;
    return result;
}

bool CConnectionCtrl::IsMdMultiSupported() const
{
    bool supported = false;
    return QuilConn_GetMdMultiSup(GetConnectionContext(), &supported) == 0 && supported;
}

bool CConnectionCtrl::IsMdMultiMdTypeSupported() const
{
    bool supported = false;
    return QuilConn_GetMdMultiMdTypeSup(GetConnectionContext(), &supported) == 0 && supported;
}

bool CConnectionCtrl::IsC2kModemActive()
{
    int mdIndex = 0;
    if (QuilConn_GetMdActiveIdx(GetConnectionContext(), &mdIndex) != 0)
        return false;
    int serviceType = 0;
    return QuilConn_GetMdSrv(GetConnectionContext(), mdIndex, &serviceType) == 0 && serviceType == EModemServiceType_C2k;
}

void CConnectionCtrl::ResetCapabilityCaches()
{
    std::vector<CapabilityCacheReset> resets;
    {
        std::lock_guard<std::mutex> lock(CapabilityResetMutex());
        resets = CapabilityResets();
    }
    for (CapabilityCacheReset reset : resets)
        reset();
    // What the emptied caches made of failed queries is gone with them.
    CSupportQueryScope::Forget();
}

void CConnectionCtrl::RegisterCapabilityCacheReset(CapabilityCacheReset reset)
{
    if (!reset)
        return;
    std::lock_guard<std::mutex> lock(CapabilityResetMutex());
    auto& resets = CapabilityResets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end())
        resets.push_back(reset);
}

void CConnectionCtrl::UnregisterCapabilityCacheReset(CapabilityCacheReset reset)
{
    std::lock_guard<std::mutex> lock(CapabilityResetMutex());
    auto& resets = CapabilityResets();
    resets.erase(std::remove(resets.begin(), resets.end(), reset), resets.end());
}

void CConnectionCtrl::MsgBoxCallback(const char* msg, const char* title, int code)
{
    CConnectionCtrl* self = GetInstance();
    // With nobody to take the copies (the console connects no receiver) they would leak.
    if (!self->isSignalConnected(QMetaMethod::fromSignal(&CConnectionCtrl::Signal_MsgBox)))
        return;
    emit self->Signal_MsgBox(CopyForMsgBox(msg), CopyForMsgBox(title), code);
}

void CConnectionCtrl::StageNamesCallback(const char* const* names, std::uint32_t mask)
{
    CConnectionCtrl* self = GetInstance();
    {
        std::lock_guard<std::mutex> lock(self->m_stageMutex);
        self->m_stageNames.clear();
        self->m_stageIndex.clear();
        for (int i = 0; i < 32; ++i) {
            if (!(mask & (1u << i)))
                continue;
            self->m_stageIndex.insert(i, self->m_stageNames.size());
            self->m_stageNames.append(names && names[i] ? QString::fromUtf8(names[i]) : QString());
        }
    }
    emit self->Signal_ConnectStageName(&self->m_stageNames);
}

void CConnectionCtrl::StageProgressCallback(int stage, int progress)
{
    CConnectionCtrl* self = GetInstance();
    int denseIndex = -1;
    QString name;
    {
        std::lock_guard<std::mutex> lock(self->m_stageMutex);
        // A stage the names callback did not list has no position; -1 tells the receiver so.
        if (stage != -1) {
            const auto it = self->m_stageIndex.constFind(stage);
            if (it != self->m_stageIndex.constEnd()) {
                denseIndex = it.value();
                name = self->m_stageNames.value(denseIndex);
            }
        }
    }
    if (denseIndex >= 0)
        qCDebug(lcConnection).noquote() << QStringLiteral("Run") + name;
    emit self->Signal_ConnectStageProgress(denseIndex, progress);
}
