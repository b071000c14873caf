#include "connection/CSettingsCtrl.h"
#include "connection/ConnectionLogging.h"

#include <QDebug>
#include <QRegularExpression>

#include "connection/CConnectionDataModel.h"
#include "common/CalItemNames.h"

namespace {

// Enumeration texts are looked up by values that come from the setting file; an index
// outside the table prints the number instead of reading past it.
QString NameOf(const QString* table, int count, int index)
{
    if (index >= 0 && index < count)
        return table[index];
    return QString::number(index);
}

constexpr int kPlatformTypeNameCount = 10;
constexpr int kUnsupportedPlatformType = 9;
constexpr int kBaudRateNameCount = 7;
constexpr int kMdLogModeNameCount = 3;
constexpr int kApLogModeNameCount = 2;

}  // namespace

CSettingsCtrl* CSettingsCtrl::GetInstance()
{
    static CSettingsCtrl instance;
    return &instance;
}

CSettingsCtrl::CSettingsCtrl() : QObject(nullptr), m_dataModel(CConnectionDataModel::GetInstance()) {}

CSettingsCtrl::~CSettingsCtrl() = default;

void CSettingsCtrl::SetPlatformType(int platformType)
{
    m_dataModel->GetConnectionSettings().generalOption.platformType = platformType;
}

void CSettingsCtrl::SetBaudrate(int baudrate)
{
    m_dataModel->GetConnectionSettings().generalOption.baudrate = baudrate;
}

void CSettingsCtrl::SetIsUSBConnect(const QString& comPortType)
{
    m_dataModel->GetConnectionSettings().generalOption.isUSBConnect = (comPortType == QLatin1String("USB"));
}

void CSettingsCtrl::SetComportNum(const QString& comPort)
{
    int port = -1;
    if (comPort != QLatin1String("USB COM") && comPort != QLatin1String("Auto Connection")) {
        static const QRegularExpression re(QStringLiteral("COM(\\d+)"));
        const QRegularExpressionMatch match = re.match(comPort);
        if (match.hasMatch()) {
            bool ok = false;
            const int value = match.captured(1).toInt(&ok, 10);
            // Digits too many for an int name no port we could open.
            if (ok)
                port = value;
        }
    }
    m_dataModel->GetConnectionSettings().generalOption.comportNum = port;
}

void CSettingsCtrl::SetIsComPortLogEnabled(bool enabled)
{
    m_dataModel->GetConnectionSettings().toolLogOption.isComPortLogEnabled = enabled;
}

void CSettingsCtrl::SetChannelType(int channelType)
{
    m_dataModel->GetConnectionSettings().generalOption.channelType = channelType;
}

void CSettingsCtrl::SetServiceType(int serviceType)
{
    m_dataModel->GetConnectionSettings().generalOption.serviceType = serviceType;
}

void CSettingsCtrl::SetActiveMd(int activeMd)
{
    m_dataModel->GetConnectionSettings().generalOption.activeMd = activeMd;
}

void CSettingsCtrl::SetIsAutoControlPowerSupply(bool enabled)
{
    m_dataModel->GetConnectionSettings().generalOption.isAutoControlPowerSupply = enabled;
}

void CSettingsCtrl::SetIsEnableAdbService(bool enabled)
{
    m_dataModel->GetConnectionSettings().connectOption.isEnableAdbService = enabled;
}

void CSettingsCtrl::SetIsSwitchToQuilMode(bool enabled)
{
    m_dataModel->GetConnectionSettings().connectOption.isSwitchToQuilMode = enabled;
}

void CSettingsCtrl::SetIsClearQuilBootModeFlag(bool enabled)
{
    m_dataModel->GetConnectionSettings().disconnectOption.isClearQuilBootModeFlag = enabled;
}

void CSettingsCtrl::SetApDbFilePath(const QString& path)
{
    m_dataModel->GetConnectionSettings().disconnectOption.apDbFilePath = path;
}

void CSettingsCtrl::SetIsBackup(bool enabled)
{
    m_dataModel->GetConnectionSettings().disconnectOption.isBackup = enabled;
}

void CSettingsCtrl::SetIsSwitchToNormalMode(bool enabled)
{
    m_dataModel->GetConnectionSettings().disconnectOption.isSwitchToNormalMode = enabled;
}

void CSettingsCtrl::SetIsShutDown(bool enabled)
{
    m_dataModel->GetConnectionSettings().disconnectOption.isShutDown = enabled;
}

void CSettingsCtrl::SetIsReboot(bool enabled)
{
    m_dataModel->GetConnectionSettings().disconnectOption.isReboot = enabled;
}

void CSettingsCtrl::SetIsMdGetTargetLog(bool enabled)
{
    m_dataModel->GetConnectionSettings().disconnectOption.isMdGetTargetLog = enabled;
}

void CSettingsCtrl::SetIsApGetTargetLog(bool enabled)
{
    m_dataModel->GetConnectionSettings().disconnectOption.isApGetTargetLog = enabled;
}

void CSettingsCtrl::SetIsApLogEnabled(bool enabled)
{
    m_dataModel->GetConnectionSettings().targetLogOption.isApLogEnabled = enabled;
}

void CSettingsCtrl::SetApLogMode(int mode)
{
    m_dataModel->GetConnectionSettings().targetLogOption.apLogMode = mode;
}

void CSettingsCtrl::SetApUserAssignedFilePath(const QString& path)
{
    m_dataModel->GetConnectionSettings().targetLogOption.apUserAssignedFilePath = path;
}

void CSettingsCtrl::SetIsMdLogEnabled(bool enabled)
{
    m_dataModel->GetConnectionSettings().targetLogOption.isMdLogEnabled = enabled;
}

void CSettingsCtrl::SetMdLogMode(int mode)
{
    m_dataModel->GetConnectionSettings().targetLogOption.mdLogMode = mode;
}

void CSettingsCtrl::SetMdUserAssignedFilePath(const QString& path)
{
    m_dataModel->GetConnectionSettings().targetLogOption.mdUserAssignedFilePath = path;
}

void CSettingsCtrl::SetMdStoredFilePath(const QString& path)
{
    m_dataModel->GetConnectionSettings().targetLogOption.mdStoredFilePath = path;
}

void CSettingsCtrl::SetApStoredFilePath(const QString& path)
{
    m_dataModel->GetConnectionSettings().targetLogOption.apStoredFilePath = path;
}

void CSettingsCtrl::SetMdFilterBinPath(const QString& path)
{
    m_dataModel->GetConnectionSettings().targetLogOption.mdFilterBinPath = path;
}

void CSettingsCtrl::SetToolLogStoredPath(const QString& path)
{
    m_dataModel->GetConnectionSettings().toolLogOption.toolLogStoredPath = path;
}

void CSettingsCtrl::SetToolLogUserAssignedPath(const QString& path)
{
    m_dataModel->GetConnectionSettings().toolLogOption.toolLogUserAssignedPath = path;
}

void CSettingsCtrl::SetConnectionState(int state)
{
    m_dataModel->SetConnectionState(state);
}

void CSettingsCtrl::DumpConnectionSettings() const
{
    const ConnectionSettings& s = m_dataModel->GetConnectionSettings();
    const GeneralOption& g = s.generalOption;
    const ConnectOption& c = s.connectOption;
    const ToolLogOption& t = s.toolLogOption;
    const TargetLogOption& l = s.targetLogOption;
    const SecurityOption& sec = s.securityOption;

    const QString platformName = (g.platformType >= 0 && g.platformType < kPlatformTypeNameCount)
                                     ? PlatformTypeNames[g.platformType]
                                     : PlatformTypeNames[kUnsupportedPlatformType];

    qCDebug(lcConnection) << "[user] Dump connection settings start";
    qCDebug(lcConnection) << "[user] generalOption - platformType: " << platformName;
    qCDebug(lcConnection) << "[user] generalOption - comportNum: " << g.comportNum;
    qCDebug(lcConnection) << "[user] generalOption - isUSBConnect: " << g.isUSBConnect;
    qCDebug(lcConnection) << "[user] generalOption - isCShareConnect: " << g.isCShareConnect;
    qCDebug(lcConnection) << "[user] generalOption - baudrate: " << NameOf(BaudRateNames, kBaudRateNameCount, g.baudrate);
    qCDebug(lcConnection) << "[user] generalOption - activeMd: " << g.activeMd;
    qCDebug(lcConnection) << "[user] generalOption - channelType: " << g.channelType;
    qCDebug(lcConnection) << "[user] generalOption - isAutoControlPowerSupply: " << g.isAutoControlPowerSupply;
    qCDebug(lcConnection) << "[user] generalOption - isUsedOpenDB: " << g.isUsedOpenDB;
    qCDebug(lcConnection) << "[user] connectOption - isEnableAdbService: " << c.isEnableAdbService;
    qCDebug(lcConnection) << "[user] connectOption - isSwitchToQuilMode: " << c.isSwitchToQuilMode;
    qCDebug(lcConnection) << "[user] toolLogOption - isToolLogEnabled: " << t.isToolLogEnabled;
    qCDebug(lcConnection) << "[user] toolLogOption - isComPortLogEnabled: " << t.isComPortLogEnabled;
    qCDebug(lcConnection) << "[user] toolLogOption - toolLogStoredPath: " << t.toolLogStoredPath;
    qCDebug(lcConnection) << "[user] toolLogOption - toolLogUserAssignedPath: " << t.toolLogUserAssignedPath;
    qCDebug(lcConnection) << "[user] targetLogOption - isMdLogEnabled: " << l.isMdLogEnabled;
    qCDebug(lcConnection) << "[user] targetLogOption - isApLogEnabled: " << l.isApLogEnabled;
    qCDebug(lcConnection) << "[user] targetLogOption - mdLogMode: " << NameOf(MdLogModeNames, kMdLogModeNameCount, l.mdLogMode);
    qCDebug(lcConnection) << "[user] targetLogOption - apLogMode: " << NameOf(ApLogModeNames, kApLogModeNameCount, l.apLogMode);
    qCDebug(lcConnection) << "[user] targetLogOption - mdUserAssignedFilePath: " << l.mdUserAssignedFilePath;
    qCDebug(lcConnection) << "[user] targetLogOption - apUserAssignedFilePath: " << l.apUserAssignedFilePath;
    qCDebug(lcConnection) << "[user] targetLogOption - mdStoredFilePath: " << l.mdStoredFilePath;
    qCDebug(lcConnection) << "[user] targetLogOption - apStoredFilePath: " << l.apStoredFilePath;
    qCDebug(lcConnection) << "[user] targetLogOption - mdFilterBinPath: " << l.mdFilterBinPath;
    qCDebug(lcConnection) << "[user] securityOption - isEnableAuthFile: " << sec.isEnableAuthFile;
    qCDebug(lcConnection) << "[user] securityOption - isEnableCertFile: " << sec.isEnableCertFile;
    qCDebug(lcConnection) << "[user] securityOption - authFilePath: " << sec.authFilePath;
    qCDebug(lcConnection) << "[user] securityOption - certFilePath: " << sec.certFilePath;
    qCDebug(lcConnection) << "[user] Dump connection settings end";
}

void CSettingsCtrl::DumpDisconnectionSettings() const
{
    const DisconnectOption& d = m_dataModel->GetConnectionSettings().disconnectOption;
    qCDebug(lcConnection) << "[user] Dump disconnection settings start";
    qCDebug(lcConnection) << "[user] disconnectOption - isBackup: " << d.isBackup;
    qCDebug(lcConnection) << "[user] disconnectOption - isShutDown: " << d.isShutDown;
    qCDebug(lcConnection) << "[user] disconnectOption - isReboot: " << d.isReboot;
    qCDebug(lcConnection) << "[user] disconnectOption - isClearQuilBootModeFlag: " << d.isClearQuilBootModeFlag;
    qCDebug(lcConnection) << "[user] disconnectOption - isMdGetTargetLog: " << d.isMdGetTargetLog;
    qCDebug(lcConnection) << "[user] disconnectOption - isApGetTargetLog: " << d.isApGetTargetLog;
    qCDebug(lcConnection) << "[user] disconnectOption - apDbFilePath: " << d.apDbFilePath;
    qCDebug(lcConnection) << "[user] Dump disconnection settings end";
}
