#pragma once
// The calibration runner's main window: a bar with Start, Stop and the stress-test stop box,
// the runtime status line and iteration counters above the list of the input panels, and the
// status bar. It runs the init flow on its first show, checks a run request before it starts
// it, and follows the run through the view controller's signals.
#include "ViewController/CRadioCalRunnerViewCtrl.h"
#include "framework/binding/CMessageBoxMan.h"

#include <QMainWindow>
#include <QMetaObject>

class CConnectionDataModel;
class CRadioCalRunnerFileConfig;
class CRadioCalRunnerItemSelection;
class QListWidgetItem;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QToolButton;

class CRadioCalRunnerForm : public QMainWindow {
    Q_OBJECT
public:
    CRadioCalRunnerForm();
    ~CRadioCalRunnerForm() override;

    QString GetUiLogPath();
    void SetConnectionDataModel(CConnectionDataModel* model);
    // True when the VISA runtime is installed; otherwise *hint gets the rich-text way to it.
    bool CheckInstrumentDriver(QString* hint);
    void ResetForm();
    // The host's enabling and disabling touch only the two run buttons.
    void SetRunButtonsEnabled(bool start, bool stop);

    // Prepares the result folder's copy of the run's configuration and INI files and answers
    // the result folder. Nothing is removed or copied outside "<result folder>/RadioCalRunnerCfgIni",
    // and nothing at all without an absolute result folder that exists.
    static QString PrepareUiLogFolder(const SFileInfoFromUI& info);
    // The first check a run request fails, or the empty text when it may start.
    static QString CheckRunRequest(const SCalTestInfoFromUI& info);

    static const char kCfgIniCopyFolder[];  // "RadioCalRunnerCfgIni"
    // How long a close waits for a running flow to end after its stop.
    static constexpr int kFlowStopTimeoutMs = 30000;

    // Whether a flow started by Start has not answered its end yet, or a stop its answer.
    bool IsFlowUnderway() const { return m_isFlowRunning || m_isStopPending; }

signals:
    void Signal_SwitchConnectionDone();
    void Signal_PluginIsActivated(bool isActivated);
    void Signal_PluginIsBusy(bool isBusy);

public slots:
    void Slot_FrameHiddenChanged();
    void SetCurrentToolLogPath(QString path);
    // Fills the panels from the init answer; the item trees are built a piece at a time and the
    // window is enabled when the last piece is in (Slot_ItemSelectionInitDone).
    void Slot_GetInitInfoDone(SCalTestInfo info);
    void Slot_ItemSelectionInitDone();
    void Slot_CalibrationRuntimeStatusUpdate(QString status, bool isInfo);
    void Slot_FlowStatusUpdate(QString status);
    void Slot_IterationUpdate(SRuntimeIterationInfo info);
    void on_btnStart_clicked();
    void on_btnStop_clicked();
    void Slot_StartDone(SEachItemOperationResult result);
    void Slot_StopDone(SEachItemOperationResult result);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetupUi();
    void InitPanels();
    void SetIterationWidgetsVisible(bool visible);
    SCalTestInfoFromUI BuildRunRequest() const;
    // A close during a run: the flow is stopped as Stop does, and its end waited for.
    void StopFlowForClose();

    QToolButton* m_btnStart = nullptr;
    QToolButton* m_btnStop = nullptr;
    QCheckBox* m_cbStop = nullptr;
    QLabel* m_lblStatus = nullptr;
    QLabel* m_lblTotalCal = nullptr;
    QLabel* m_lblSuccess = nullptr;
    QLabel* m_lblFailed = nullptr;
    QList<QWidget*> m_iterationWidgets;
    QListWidget* m_listWidgetUserConfig = nullptr;
    CRadioCalRunnerFileConfig* m_fileConfig = nullptr;
    QListWidgetItem* m_fileConfigRow = nullptr;
    CRadioCalRunnerItemSelection* m_itemSelection = nullptr;
    QListWidgetItem* m_itemSelectionRow = nullptr;

    CMessageBoxMan m_msgBox;
    QString m_toolLogPath;
    CConnectionDataModel* m_connectionDataModel = nullptr;
    bool m_isInitStarted = false;
    bool m_isDriverFound = false;
    bool m_isInitInfoValid = false;
    bool m_isFlowRunning = false;
    bool m_isStopPending = false;
    QString m_initInfoMessage;
    QMetaObject::Connection m_doneConnection;
    QMetaObject::Connection m_stopConnection;
    CRadioCalRunnerViewCtrl m_viewCtrl;
};
