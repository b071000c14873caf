#pragma once
#include <QObject>
#include <QString>
#include <QVector>

#include "SConsoleArgs.h"

class QCoreApplication;
class CConnectionCtrl;
class CConnectionDataModel;
class CTargetLogCtrl;
class CSettingsCtrl;
class CToolLogCtrl;

// Drives one unattended console job: setting file, connect, modem actions, calibration,
// notify-file wait, disconnect. The exit code names the stage that failed.
class CCLProcess : public QObject {
    Q_OBJECT
public:
    enum EExitCode {
        ExitSuccess = 0,
        ExitSettingFile = 1,
        ExitConnect = 2,
        ExitModemAction = 3,
        ExitDisconnect = 4,
        ExitCalibration = 5,
    };

    explicit CCLProcess(QObject* parent = nullptr);
    ~CCLProcess() override;

    int Run(int& argc, char** argv);

    bool ParseCommandLine(QCoreApplication& app);
    bool ConnectTarget();
    bool DisconnectTarget();
    void CheckLoggingStatus();
    bool RunModemActions();
    void ApplySettingsToDataModel();

    const SConsoleArgs& Args() const { return m_args; }

public slots:
    void Slot_ConnectStageNames(QVector<QString>* pStageNames);
    void Slot_ConnectStageProgress(int index, int progress);

private:
    void WaitForDisconnectNotifyFile(const QString& path);

    SConsoleArgs m_args;
    CConnectionCtrl* m_connectionCtrl = nullptr;
    CConnectionDataModel* m_dataModel = nullptr;
    CTargetLogCtrl* m_targetLogCtrl = nullptr;
    CSettingsCtrl* m_settingsCtrl = nullptr;
    CToolLogCtrl* m_toolLogCtrl = nullptr;
    QVector<QString> m_stageNames;
    bool m_isMultiModem = false;
    bool m_isConnected = false;
};
