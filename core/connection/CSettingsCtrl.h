#pragma once
#include <QObject>
#include <QString>

class CConnectionDataModel;

// The one writer of the connection data model, and the writer of the two settings dumps
// that open every connect and disconnect in the tool log.
class CSettingsCtrl : public QObject {
    Q_OBJECT
public:
    static CSettingsCtrl* GetInstance();

    ~CSettingsCtrl() override;

    void SetPlatformType(int platformType);
    void SetBaudrate(int baudrate);
    void SetIsUSBConnect(const QString& comPortType);
    void SetComportNum(const QString& comPort);
    void SetIsComPortLogEnabled(bool enabled);
    void SetChannelType(int channelType);
    void SetServiceType(int serviceType);
    void SetActiveMd(int activeMd);
    void SetIsAutoControlPowerSupply(bool enabled);
    void SetIsEnableAdbService(bool enabled);
    void SetIsSwitchToQuilMode(bool enabled);
    void SetIsClearQuilBootModeFlag(bool enabled);
    void SetApDbFilePath(const QString& path);
    void SetIsBackup(bool enabled);
    void SetIsSwitchToNormalMode(bool enabled);
    void SetIsShutDown(bool enabled);
    void SetIsReboot(bool enabled);
    void SetIsMdGetTargetLog(bool enabled);
    void SetIsApGetTargetLog(bool enabled);
    void SetIsApLogEnabled(bool enabled);
    void SetApLogMode(int mode);
    void SetApUserAssignedFilePath(const QString& path);
    void SetIsMdLogEnabled(bool enabled);
    void SetMdLogMode(int mode);
    void SetMdUserAssignedFilePath(const QString& path);
    void SetMdStoredFilePath(const QString& path);
    void SetApStoredFilePath(const QString& path);
    void SetMdFilterBinPath(const QString& path);
    void SetToolLogStoredPath(const QString& path);
    void SetToolLogUserAssignedPath(const QString& path);
    void SetConnectionState(int state);

    void DumpConnectionSettings() const;
    void DumpDisconnectionSettings() const;

private:
    CSettingsCtrl();

    CConnectionDataModel* m_dataModel;  // process singleton, not owned
};
