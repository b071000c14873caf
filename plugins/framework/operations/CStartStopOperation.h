#pragma once
// The start/stop operation: Start makes the target run a test that goes on until Stop ends it.
// Its state decides its two buttons:
//
//   state     Start  Stop  busy   entered by
//   Idle      on     off   no     construction, a successful stop, a failed start
//   Starting  off    off   yes    Start
//   Running   off    on    no     a successful start, a failed stop
//   Stopping  off    off   yes    Stop, or the page left while running
//
// Each answer sets the state and the busy state, then the status text and, on failure, the
// dialog. A failed stop leaves the test running, so Stop can be pressed again. A locking
// operation holds the page while its test is not idle: the page's other buttons are off.
#include "framework/operations/CPageOperation.h"

class CStartStopOperation : public CPageOperation {
    Q_OBJECT
public:
    enum class EState { Idle, Starting, Running, Stopping };

    struct SDeclaration {
        QString name = QStringLiteral("Test");
        QString startButton = QStringLiteral("m_start");
        QString stopButton = QStringLiteral("m_stop");
        QString startedText, startFailedText, stoppedText, stopFailedText;
        SBox startFailure;
        SBox stopFailure;
        EBusy busy = EBusy::Page;
        // Holds the page while not idle.
        bool locks = false;
        // A page left while the start is in flight stops the test once the start succeeds (a
        // closing window's page always does).
        bool stopsWhenLeftStarting = false;
        // A failed start's status is the answer's message when it has one.
        bool startFailureTellsMessage = false;
        // Debug records of the start click and of the two answers; empty: none.
        QString startRecord, testDoneRecord, stopDoneRecord;
    };

    // The four status texts; each failure's result-code dialog is titled with its failed text
    // without the full stop.
    static SDeclaration Texts(const QString& started, const QString& startFailed, const QString& stopped,
                              const QString& stopFailed);

    CStartStopOperation(CRadioBenchPage* page, const SDeclaration& declaration);
    ~CStartStopOperation() override;

    EState State() const { return m_state; }
    const SDeclaration& Declaration() const { return m_declaration; }
    void Stop();
    void Leave() override;
    void ApplyButtons(bool controlsOn, bool locked) override;
    bool IsLocking() const override { return m_declaration.locks && m_state != EState::Idle; }
    bool CanLock() const override { return m_declaration.locks; }
    // From the start on until a stop has answered: a running test is on the handset too. A stop
    // the handset refused is an answer: the test runs on (Stop can be pressed again), but a
    // closing window does not wait for it.
    bool IsUnderway() const override
    {
        return m_state == EState::Starting || m_state == EState::Stopping ||
               (m_state == EState::Running && !m_isStopRefused);
    }
    // Whether the test holds the page while not idle (the page's other buttons off).
    CStartStopOperation& SetLocks(bool locks)
    {
        m_declaration.locks = locks;
        return *this;
    }

    // The stop request; by default the controller's test stop, answered by its stop completion.
    CStartStopOperation& SetStopRequest(std::function<void(const std::function<void(SEachItemOperationResult)>& done)> request);

protected:
    bool Prepare() override { return m_state == EState::Idle; }
    void Launch(const Done& done) override;

private:
    void StartDone(const SEachItemOperationResult& result);
    void StopDone(const SEachItemOperationResult& result);
    void Enter(EState state);

    SDeclaration m_declaration;
    EState m_state = EState::Idle;
    bool m_isStopWanted = false;
    bool m_isStopRefused = false;  // the last stop of this run failed
    int m_closeStopAsked = -1;     // the page's close count whose stop this sent
    QAbstractButton* m_stop = nullptr;
    std::function<void(const std::function<void(SEachItemOperationResult)>& done)> m_stopRequest;
    QMetaObject::Connection m_stopAnswer;
};
