#pragma once
// The lab tuning's main window: Start and Stop above the runtime status line, the file panel and
// the item panel in a scrolling list, and the status bar. Its first show fetches the init info
// and builds the item panel from it; Start checks the person's choices before the flow starts;
// the flow's progress and end arrive through the view controller's signals.
#include "ViewController/CBenchTunerViewCtrl.h"
#include "framework/binding/CMessageBoxMan.h"

#include <QMainWindow>
#include <QMetaObject>

class CBenchTunerFileConfig;
class CBenchTunerItemSelection;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

class CBenchTunerForm : public QMainWindow {
    Q_OBJECT
public:
    explicit CBenchTunerForm(QWidget* parent = nullptr);
    ~CBenchTunerForm() override;

    // Whether the connected target offers any tuning item; otherwise *reason says why.
    bool IsSupport(QString& reason);
    // Whether the VISA runtime is installed; otherwise *hint is the way to it.
    bool CheckVisaDriver(QString& hint);
    QString GetUiLogPath();
    void Reset();
    void DisableControls();
    void EnableControls();

    // The first check a selection fails, or the empty text when it may start.
    static QString CheckStartRequest(const STuningInfoFromUI& info);
    // How long the window waits for the init info before it gives up (60 s by default).
    void SetInitWaitTimeout(int ms) { m_initWaitMs = ms; }

    static const char kCfgIniCopyFolder[];  // "BenchTunerCfgIni"

signals:
    void Signal_SwitchConnectionDone();
    void Signal_SetGuiInfoDone();
    void Signal_PluginIsActivated(bool isActivated);
    void Signal_PluginIsBusy(bool isBusy);

public slots:
    void Slot_FrameHiddenChanged();
    void Slot_GetInitInfoDone(STuningInfo info);
    void Slot_CalibrationRuntimeStatusUpdate(QString status, bool isInfo);
    void Slot_FlowStatusUpdate(QString status);
    void on_btnStart_clicked();
    void on_btnStop_clicked();
    void Slot_StartDone(SEachItemOperationResult result);
    void Slot_StopDone(SEachItemOperationResult result);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetupUi();
    void InitPanels();
    void FitPanels();
    // Asks for the init info and waits for it (or for the time-out, which leaves an invalid info
    // with the reason as its message).
    void WaitForInitInfo();

    QToolButton* m_btnStart = nullptr;
    QToolButton* m_btnStop = nullptr;
    QLabel* m_lblStatus = nullptr;
    QListWidget* m_listWidgetUserConfig = nullptr;
    CBenchTunerFileConfig* m_fileConfig = nullptr;
    CBenchTunerItemSelection* m_itemSelection = nullptr;
    QListWidgetItem* m_fileConfigRow = nullptr;
    QListWidgetItem* m_itemSelectionRow = nullptr;
    CMessageBoxMan m_msgBox;
    STuningInfo m_initInfo;
    bool m_isInitDone = false;
    bool m_isGotInitInfo = false;
    bool m_isVisaReady = false;
    int m_initWaitMs = 60000;
    QMetaObject::Connection m_startConnection;
    QMetaObject::Connection m_stopConnection;
    CBenchTunerViewCtrl m_viewCtrl;
};
