#pragma once
// The window's work of one Read: the GUI thread's work from the Read's answer until the page is
// shown and the window idle. The answer is the event of the event loop that ends the plug-in's
// busy state the Read's click began; the window is idle when its event loop has nothing left to
// do, no event and no timer due, and would wait. A timer's turn of the window (a QTimer a widget
// holds: a page's package of the fill, put behind the fill's paint) is a turn of the loop of its
// own, between which the window answers a person: each is counted apart, and the rest, the answer
// and every layout and paint that follows it, is the work until shown. The host's own timers (its
// polls) are left out.
//
// Counted two ways. Under valgrind's callgrind (run with --instr-atstart=no --collect-atstart=no)
// in instructions of the GUI thread alone: the counting is switched on for the answer, and each
// piece ends in a dump of callgrind's figures named after it ("<label> shown" for the pieces of
// the work until shown, "<label> turn" for each timer's turn), which a reader of the dumps adds
// up; a machine's load does not change them. Otherwise in the GUI thread's processor time.
#include <QString>

#include <functional>

class QEvent;
class QObject;

struct SHostReadWork {
    bool isAnswered = false;  // the answer came and the window went idle after it
    QString label;            // under callgrind, what the dumps' names begin with
    // The processor time until shown and of the longest timer's turn, in microseconds (0 under
    // callgrind).
    qint64 shownUs = 0;
    qint64 longestTurnUs = 0;
};

class CHostReadWork {
public:
    // Whether the program runs under callgrind, which then counts the instructions.
    static bool CountsInstructions();

    // isBusy tells whether the plug-in reports itself busy.
    explicit CHostReadWork(std::function<bool()> isBusy);
    ~CHostReadWork();

    // Just before a Read's click: the next answer is this Read's, its dumps named after
    // "read <n> <label>", n counting the Reads from 1.
    void Arm(const QString& label);
    // Once the click is done: runs the event loop until the window is idle after the answer (at
    // most timeoutMs; an answer not come yet is waited for while the plug-in is busy), and gives
    // the Read's figures.
    SHostReadWork Settle(int timeoutMs);

private:
    enum class EState { Off, Awaiting, Candidate, Answered, Done };
    void Observe(QObject* receiver, QEvent* event, bool isDone);
    void Idle();
    void StartCounting();
    void StopCounting();
    void PauseCounting(bool isPaused);
    // Ends a piece of the work: its dump under callgrind, its processor time added otherwise.
    void EndPiece(const char* kind, qint64* us);

    std::function<bool()> m_isBusy;
    EState m_state = EState::Off;
    QString m_label;
    int m_reads = 0;
    bool m_isCounting = false;
    // The timer's turn under way: one of the window's, or one of the host's own polls.
    enum class ETurn { None, Window, Host };
    ETurn m_turn = ETurn::None;
    qint64 m_pieceStartUs = 0;
    SHostReadWork m_work;
    class CIdleWatch;
    CIdleWatch* m_idleWatch = nullptr;
};
