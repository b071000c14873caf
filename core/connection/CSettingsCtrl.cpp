#include "connection/CSettingsCtrl.h"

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

    qDebug() << "[user] Dump connection settings start";
    qDebug() << "[user] generalOption - platformType: " << platformName;
    qDebug() << "[user] generalOption - comportNum: " << g.comportNum;
    qDebug() << "[user] generalOption - isUSBConnect: " << g.isUSBConnect;
    qDebug() << "[user] generalOption - isCShareConnect: " << g.isCShareConnect;
    qDebug() << "[user] generalOption - baudrate: " << NameOf(BaudRateNames, kBaudRateNameCount, g.baudrate);
    qDebug() << "[user] generalOption - activeMd: " << g.activeMd;
    qDebug() << "[user] generalOption - channelType: " << g.channelType;
    qDebug() << "[user] generalOption - isAutoControlPowerSupply: " << g.isAutoControlPowerSupply;
    qDebug() << "[user] generalOption - isUsedOpenDB: " << g.isUsedOpenDB;
    qDebug() << "[user] connectOption - isEnableAdbService: " << c.isEnableAdbService;
    qDebug() << "[user] connectOption - isSwitchToQuilMode: " << c.isSwitchToQuilMode;
    qDebug() << "[user] toolLogOption - isToolLogEnabled: " << t.isToolLogEnabled;
    qDebug() << "[user] toolLogOption - isComPortLogEnabled: " << t.isComPortLogEnabled;
    qDebug() << "[user] toolLogOption - toolLogStoredPath: " << t.toolLogStoredPath;
    qDebug() << "[user] toolLogOption - toolLogUserAssignedPath: " << t.toolLogUserAssignedPath;
    qDebug() << "[user] targetLogOption - isMdLogEnabled: " << l.isMdLogEnabled;
    qDebug() << "[user] targetLogOption - isApLogEnabled: " << l.isApLogEnabled;
    qDebug() << "[user] targetLogOption - mdLogMode: " << NameOf(MdLogModeNames, kMdLogModeNameCount, l.mdLogMode);
    qDebug() << "[user] targetLogOption - apLogMode: " << NameOf(ApLogModeNames, kApLogModeNameCount, l.apLogMode);
    qDebug() << "[user] targetLogOption - mdUserAssignedFilePath: " << l.mdUserAssignedFilePath;
    qDebug() << "[user] targetLogOption - apUserAssignedFilePath: " << l.apUserAssignedFilePath;
    qDebug() << "[user] targetLogOption - mdStoredFilePath: " << l.mdStoredFilePath;
    qDebug() << "[user] targetLogOption - apStoredFilePath: " << l.apStoredFilePath;
    qDebug() << "[user] targetLogOption - mdFilterBinPath: " << l.mdFilterBinPath;
    qDebug() << "[user] securityOption - isEnableAuthFile: " << sec.isEnableAuthFile;
    qDebug() << "[user] securityOption - isEnableCertFile: " << sec.isEnableCertFile;
    qDebug() << "[user] securityOption - authFilePath: " << sec.authFilePath;
    qDebug() << "[user] securityOption - certFilePath: " << sec.certFilePath;
    qDebug() << "[user] Dump connection settings end";
}

void CSettingsCtrl::DumpDisconnectionSettings() const
{
    const DisconnectOption& d = m_dataModel->GetConnectionSettings().disconnectOption;
    qDebug() << "[user] Dump disconnection settings start";
    qDebug() << "[user] disconnectOption - isBackup: " << d.isBackup;
    qDebug() << "[user] disconnectOption - isShutDown: " << d.isShutDown;
    qDebug() << "[user] disconnectOption - isReboot: " << d.isReboot;
    qDebug() << "[user] disconnectOption - isClearQuilBootModeFlag: " << d.isClearQuilBootModeFlag;
    qDebug() << "[user] disconnectOption - isMdGetTargetLog: " << d.isMdGetTargetLog;
    qDebug() << "[user] disconnectOption - isApGetTargetLog: " << d.isApGetTargetLog;
    qDebug() << "[user] disconnectOption - apDbFilePath: " << d.apDbFilePath;
    qDebug() << "[user] Dump disconnection settings end";
}
