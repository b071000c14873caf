#pragma once
// The start/stop test page kind: a page holding one start/stop operation (CStartStopOperation)
// for a test that goes on until Stop ends it (a transmission, a continuous reception), and
// optionally a power-detector fetch. The operation's state decides its buttons:
//
//   state     Start  Stop  busy   entered by
//   Idle      on     off   no     construction, a successful stop, a failed start
//   Starting  off    off   yes    Start
//   Running   off    on    no     a successful start, a failed stop
//   Stopping  off    off   yes    Stop, or a trigger-stop while running
//
// Each answer sets the buttons, the busy state and the status text before its failure dialog
// (the page's own fixed box or the result-code dialog). The window's trigger-stop (every tab
// change) stops a running test; one that arrives while the start is still in flight stops the
// test as soon as the start succeeds, so a page left early never transmits unseen.
//
// Optional parts: the power-detector fetch (its own button, busy and status, not tied to the
// state) and an enable-state keeper over the action buttons across DisableControls /
// EnableControls. Buttons are found in the form by object name (any QAbstractButton).
#include "framework/operations/CPageOperation.h"
#include "framework/pages/CRadioBenchPage.h"
#include "framework/operations/CStartStopOperation.h"
#include "framework/binding/CWidgetEnableStateKeeper.h"
#include "connection/EMessageBoxType.h"

#include <QString>

#include <functional>
#include <string>

class QAbstractButton;

class CStartStopTestPage : public CRadioBenchPage {
    Q_OBJECT
public:
    using EState = CStartStopOperation::EState;
    // The page's own box shows fixed texts; the result-code dialog the code's row and message.
    // None: the status text alone reports the failure.
    using EDialog = CPageOperation::EDialog;

    // A failure dialog: with OwnBox the box of `type` with these texts; with ResultCode the
    // result-code dialog under `title`.
    struct SFailure {
        QString title;
        QString mainText;
        QString informativeText;
        EMessageBoxType type = EMessageBoxType_Error;
    };

    struct SDeclaration {
        QString title;     // window title
        QString pageName;  // the test's name toward the controller
        QString startButton = QStringLiteral("m_start");
        QString stopButton = QStringLiteral("m_stop");
        QString startedText, startFailedText, stoppedText, stopFailedText;
        EDialog dialog = EDialog::ResultCode;
        SFailure startFailure;
        SFailure stopFailure;
        // Debug records of the start, test-done and stop-done slots; empty: none.
        QString startRecord, testDoneRecord, stopDoneRecord;
        // Whether DisableControls / EnableControls keep the buttons' states in an enable-state
        // keeper (restored on enabling) rather than forcing them.
        bool keepEnableStates = false;
        // A failed start's status is the answer's message when it has one (startFailedText
        // otherwise): the target's own reason, such as a status it reports.
        bool startFailureTellsMessage = false;
    };

    struct SPdFetch {
        QString button = QStringLiteral("m_btnFetchPd");
        QString pendingText, doneText, failedText;
        EDialog dialog = EDialog::ResultCode;
        SFailure failure;
        QString doneRecord;
        // The fetch sends the widgets' current values (true) or the stored model as it stands.
        bool sendsCurrentValues = false;
        // DisableControls / EnableControls also switch the fetch button.
        bool followsControls = false;
    };

    CStartStopTestPage(QWidget* parent, const SDeclaration& declaration, std::unique_ptr<CRadioBenchCore> controller,
                       QWidget* content);
    ~CStartStopTestPage() override;

    bool IsKeepCurrentValue() override { return false; }
    void DisableControls() override;
    void EnableControls() override;

    EState State() const { return m_test->State(); }
    bool IsPdFetchPending() const { return m_fetch != nullptr && m_fetch->IsRunning(); }
    // The page's test: its Start and Stop buttons, state and texts.
    CStartStopOperation* TestOperation() const { return m_test; }

    // A declared failure as the dialog of an operation.
    static CPageOperation::SBox Box(const SFailure& failure, EDialog dialog);
    // The declaration of a test named by its subject: "<subject> start...", "<subject> start
    // failed" and startFailedEnd ("." or "..."), "<subject> stop.", "<subject> stop failed.", each
    // failure with the result-code dialog titled "<subject> start failed" or stopBoxTitle; with a
    // slot word, the debug records "on_m_start_clicked", "Slot_<slot>TestDone" and
    // "Slot_<slot>TestStopDone". name: the window title and the test's name toward the controller.
    static SDeclaration SubjectDeclaration(const QString& name, const QString& subject, const QString& startFailedEnd,
                                           const QString& stopBoxTitle, const QString& slot = QString());

protected:
    // Adds the power-detector fetch; its answer comes back through PdFetchDone.
    void EnablePdFetch(const SPdFetch& fetch);
    // Hands a successful or failed fetch answer to the page (result model: the page's model with
    // the reading).
    void PdFetchDone(const SEachItemOperationResult& result, const std::string& resultModel);

    // The requests; their answers arrive as the controller's Signal_TestDone / Signal_TestStopDone.
    virtual void RequestStart(const std::string& request);
    virtual void RequestStop();
    // A page with the fetch sends it to its controller and answers through PdFetchDone.
    virtual void RequestPdFetch(const std::string& request);

    QAbstractButton* Button(const QString& objectName) const;

    SDeclaration m_declaration;

private:
    CStartStopOperation* m_test = nullptr;
    CPageOperation* m_fetch = nullptr;
    SPdFetch m_pdFetch;
    CPageOperation::Done m_fetchDone;
    CWidgetEnableStateKeeper m_keeper;
};
