#pragma once
// The main window of an RF test plug-in whose target is switched into UBIN mode while the window
// is open: every show (or, with SUbinFlow::oncePerOpening, the first show after each close)
// starts the switch and the pages are built after the first switch that succeeds; every close
// leaves the UBIN mode before the window closes, waiting at most kUbinLeaveTimeoutMs with the
// window's events served. The plug-in's window names its texts, starts the switch on its own
// controller (StartUbinSwitch) and routes the controller's answer into Slot_UbinSwitchDone.
#include "framework/shell/CRadioBenchForm.h"

#include "framework/model/FrameworkMetaTypes.h"

class QCloseEvent;

class CUbinRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    static constexpr int kUbinLeaveTimeoutMs = 15000;

    // The window's own texts for the status bar and the error box.
    struct SUbinFlow {
        QString boxTitle;
        QString enterWait;               // status while the switch into UBIN mode runs
        QString enterFailed;             // status after it failed
        QString enterFailedInformative;  // the error box's informative text after it failed
        QString entered;                 // status after it succeeded
        QString pagesWait;               // status while the pages are built
        QString leaveWait;               // status while the leave runs
        QString left;                    // status after the leave succeeded
        bool oncePerOpening = false;     // a second show before the close starts no switch
        LogCategory log = nullptr;
    };

    CUbinRadioBenchForm(std::unique_ptr<CRadioBenchCore> controller, const SFormLook& look, SUbinFlow flow,
                        QWidget* parent = nullptr);

    void Reset() override;
    // How long a close waits for the leave (kUbinLeaveTimeoutMs unless set).
    void SetUbinLeaveTimeout(int ms) { m_leaveTimeoutMs = ms; }

signals:
    // Each answer of a switch the window waits for, after the window handled it.
    void Signal_UbinSwitchAnswered();

public slots:
    // The controller's answer to StartUbinSwitch.
    void Slot_UbinSwitchDone(SEachItemOperationResult result);

protected:
    // Starts the switch into (true) or out of (false) UBIN mode; answered by Slot_UbinSwitchDone.
    virtual void StartUbinSwitch(bool enter) = 0;
    // The error box after a failed switch into UBIN mode: by default "Please check the SW
    // stability and connection status." with the flow's informative text.
    virtual void ShowUbinEnterError(const SEachItemOperationResult& result);
    void ShowUbinError(const QString& informative) const;
    const SUbinFlow& UbinFlow() const { return m_flow; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool InitsPagesOnShow() const override { return false; }

private:
    enum class EUbinPhase { None, Entering, Leaving };
    void EnterDone(const SEachItemOperationResult& result);
    void LeaveDone(const SEachItemOperationResult& result);

    SUbinFlow m_flow;
    EUbinPhase m_phase = EUbinPhase::None;
    int m_leaveTimeoutMs = kUbinLeaveTimeoutMs;
    bool m_isUbinStarted = false;
    bool m_isPageInitStarted = false;
};
