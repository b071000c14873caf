#pragma once
// The report-polling test page: Start packages the page's values, empties the report tables
// and starts the test; once the target has accepted it a repeating timer polls the target's
// report and the rows of each answer are appended to the page's tables. The tables hold the rows;
// the page's model holds none, so a poll sends and reads back a text of the same size however
// many rows are shown, and the new rows go into the view in one batch. Reset Counter resets the
// target's report counters (idle or running), Stop stops the test and the polling, and a page
// the window leaves stops its running test.
//
// The buttons are found in the form by object name (any QAbstractButton): Start, Stop and Reset
// Counter (and an optional Clear, on while no test runs, and Clear buttons that work in every
// state); their enabled states are kept by a CWidgetEnableStateKeeper while an operation runs,
// or, with explicitButtons, set per event (Stop on from the Start click).
// The controller must implement IReportPolling (CReportPollingController does).
//
// Beyond a plain timer loop the page keeps the polling sound on a slow or failing target:
// - one poll in flight at a time: a tick while a report request is outstanding sends nothing;
// - a poll is not sent while the clean of the last Start is outstanding, and a poll answer of an
//   earlier run is dropped, so old rows never come back into a cleaned table;
// - a failing poll shows one error box per failure streak (the status text on every failure),
//   or, where a page asks so, its status text alone;
// - a page left while its start (or a counter reset of a running test) is in flight stops the
//   test when that answer arrives;
// - a page whose window no longer shows it sends no poll.
#include "framework/pages/CTestPage.h"
#include "framework/binding/CWidgetEnableStateKeeper.h"

#include <QPointer>
#include <QTimer>

class IReportPolling;
class QAbstractButton;

class CReportPollingPage : public CTestPage {
    Q_OBJECT
public:
    struct SPolling {
        // Status and box texts: "<subject> test failed...", "<subject> get report done." ...
        QString subject;
        // The request value of the report period in ms.
        QString periodPath;
        QString startButton = QStringLiteral("m_start");
        QString stopButton = QStringLiteral("m_stop");
        QString resetButton = QStringLiteral("resetPushButton");
        // Empties the tables while no test runs; empty: the page has none.
        QString clearButton;
        // Clear buttons that work in every state, also while the test runs.
        QStringList anytimeClearButtons;
        // Set the buttons per event instead of keeping and restoring them: Stop on from the
        // Start and Reset Counter clicks, only Stop on while the test runs, Stop alone off while
        // a stop is in flight; EnableControls always gives the idle states.
        bool explicitButtons = false;
        // Stop the timer at the Stop click rather than at a successful stop answer.
        bool stopTimerAtClick = false;
        // A failed poll shows an error box, one per failure streak; false: its status text alone.
        bool reportFailureBox = true;
        // From the first successful start on, Clear stays off: the clear every Start makes is
        // then the only one.
        bool clearOffOnceStarted = false;
        // A failed poll's answer is shown like a good one (the rows its builder adds for the
        // failure); otherwise the page's model and tables stay as they were.
        bool showFailedAnswer = false;
        // Logged when a clean's answer has been shown (the page's own slot name); empty: nothing.
        QString cleanDoneLog;
        // A page's own status and box texts; a null text is the "<subject> ..." one, an empty
        // status text shows none. A failed poll's status is `reportFailed` and the message.
        struct STexts {
            QString started, startFailed, startFailedTitle;
            QString stopped, stopFailed, stopFailedTitle;
            QString reportDone, reportFailed;
            QString resetDone, resetFailed, resetFailedTitle;
        } texts;
    };
    enum class EState { Idle, Starting, Running, Stopping, Resetting };

    CReportPollingPage(QWidget* parent, const QString& title, const QString& pageName,
                       std::unique_ptr<CRadioBenchCore> controller, QWidget* content, const SPolling& polling);
    ~CReportPollingPage() override;

    void DisableControls() override;
    void EnableControls() override;

    EState State() const { return m_state; }
    bool IsPolling() const { return m_reportTimer.isActive(); }
    bool IsPollInFlight() const { return m_pollInFlight; }
    int ReportPeriod() const { return m_reportTimer.interval(); }
    // One timer tick, as the timer gives it (tests drive the polling by hand).
    void Poll() { Slot_ReportTimerTimeout(); }
    // Also while a start, stop, reset or clean is in flight, or a poll.
    bool IsTestUnderway() const override;

protected:
    void StopTest() override;
    // A page its window no longer shows polls no more (a stop that failed leaves the test
    // running); shown again, a running test is polled again.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void HandleTestDone(const SEachItemOperationResult& result, const std::string& model) override;
    // After new rows were shown: what a page adds (scrolling, the table page shown).
    virtual void ReportShown() {}
    // Sends the stop of the test, answered as the controller's Signal_TestStopDone: the
    // controller's test stop unless the plug-in stops its tests another way.
    virtual void RequestStop();

    QAbstractButton* m_startButton = nullptr;
    QAbstractButton* m_stopButton = nullptr;
    QAbstractButton* m_resetButton = nullptr;
    QAbstractButton* m_clearButton = nullptr;

private slots:
    void Slot_ReportTimerTimeout();

private:
    QAbstractButton* Button(const QString& name) const;
    void SetButtons(bool start, bool stop, bool reset);
    void Busy(bool busy);
    void Status(const QString& text);
    QString OwnText(const QString& own, const char* subjectText) const;
    void StartClicked();
    void StopClicked();
    void SendStop();
    void OperationButtons();
    void RestoreButtons();
    void ResetClicked();
    void ClearClicked(const QString& button);
    void CleanReport();
    void AdoptModel(const std::string& model);
    void ShowAnswer(QJsonObject answer);
    void ReportDone(int run, const SEachItemOperationResult& result, const std::string& model);
    void StopDone(const SEachItemOperationResult& result);

    SPolling m_polling;
    IReportPolling* m_reports = nullptr;
    CWidgetEnableStateKeeper m_enableStateKeeper;
    QTimer m_reportTimer;
    EState m_state = EState::Idle;
    EState m_beforeReset = EState::Idle;
    int m_period = 0;
    int m_run = 0;  // counts Starts; answers of an earlier run are dropped
    bool m_pollInFlight = false;
    bool m_cleanPending = false;
    bool m_pollFailing = false;
    bool m_hasStarted = false;  // a start has succeeded
    bool m_leftWhileStarting = false;
    bool m_stopAfterStart = false;
    bool m_stopAfterReset = false;  // left while a reset ran on a running test
};
