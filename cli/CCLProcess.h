#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "capability/CC2kCapability.h"
#include "cli/CModemAction.h"
#include "cli/SConsoleArgs.h"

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
    // "done: <steps>; <calibration state>; " of the steps and calibration that ran to their end,
    // for the line of a signal that came once the work was over.
    QString DoneText() const;
    // The line of a signal that came once the work was over: "Interrupted by SIGINT: " + done + when.
    static QString LateLine(const QString& signalName, const QString& done, const QString& when);
    // True once the run has printed its "Interrupted by" line.
    bool HasToldInterrupt() const { return m_isInterruptTold || m_isLateLinePrinted; }

    bool ParseCommandLine(QCoreApplication& app);
    bool ConnectTarget();
    bool DisconnectTarget();
    void CheckLoggingStatus();
    bool RunModemActions();
    // Makes modem slot n (and, with softWareType t > 0, its image t - 1) the active one: slot 1
    // is the first modem. The connection manager's result, 0 on success.
    int SwitchMD(int slot, int softWareType);
    void ApplySettingsToDataModel();

    const SConsoleArgs& Args() const { return m_args; }

public slots:
    void Slot_ConnectStageNames(QVector<QString>* pStageNames);
    void Slot_ConnectStageProgress(int index, int progress);

private:
    void WaitForDisconnectNotifyFile(const QString& path);
    bool RunModemStep(int slot, const CArgModemActionItem& step);
    // Writes a calibration file to the target, unless a step of this run failed to write it.
    bool RestoreCalibrationFile(const QString& section, const QString& file);
    // Runs one action of a step unless an interrupt came; notes the action an interrupt ended
    // (or came before).
    template <typename Action>
    bool RunAction(const QString& section, const QString& name, Action action);
    // The one line an interrupted run ends with: what was done, what the interrupt cut off and
    // what was not run.
    QString InterruptedLine() const;
    // The line of a signal that came once the work was over: what was done, then when it came.
    QString LateInterruptedLine(const QString& when);


    SConsoleArgs m_args;
    CConnectionCtrl* m_connectionCtrl = nullptr;
    CConnectionDataModel* m_dataModel = nullptr;
    CTargetLogCtrl* m_targetLogCtrl = nullptr;
    CSettingsCtrl* m_settingsCtrl = nullptr;
    CToolLogCtrl* m_toolLogCtrl = nullptr;
    CC2kCapability m_c2kCapObj;  // the C2K RF chip id decides whether a C2K modem needs its database
    QVector<QString> m_stageNames;
    int m_lastReportedStage = -1;
    CModemAction m_modemAction;
    bool m_isMultiModem = false;
    // The modem or image count query that failed after the connect; empty when both answered.
    QString m_modemQueryFailure;
    // The back-up files of this run's steps that failed to write them, with the step's section.
    QHash<QString, QString> m_unwrittenFiles;
    bool m_isStepSaved = false;
    bool m_isConnected = false;
    // What an interrupt found: the steps done before it, the step and action it ended (or
    // came before), what that action wrote, the steps it left out, and the calibration.
    QStringList m_doneSteps;
    QString m_interruptedStep;
    QString m_interruptedAction;
    bool m_isInterruptedInAction = false;
    bool m_isStoppedAfterAction = false;  // the action the stop came in ran to its end
    QStringList m_notRunSteps;
    QString m_calibrationState;
    bool m_isLateLinePrinted = false;
    bool m_isInterruptTold = false;
    QString m_calibrationEnd;  // how the calibration ended, once it ran
};
