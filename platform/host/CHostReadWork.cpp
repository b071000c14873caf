#include "CHostReadWork.h"

#include "CHostApplication.h"
#include "CHostStallProbe.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <valgrind/callgrind.h>

#include <algorithm>

// Hears the GUI thread's event loop about to wait: the window is idle when nothing is there to do.
class CHostReadWork::CIdleWatch : public QObject {
public:
    explicit CIdleWatch(CHostReadWork* work) : m_work(work)
    {
        // The glib loop tells it before every wait it allows, also with events still queued: it
        // is idle only when none is there and no timer is due.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, dispatcher] {
                if (!dispatcher->hasPendingEvents())
                    m_work->Idle();
            });
    }
    CHostReadWork* m_work;
    QEventLoop* loop = nullptr;  // the wait of Settle, quit once the work is done
};

bool CHostReadWork::CountsInstructions()
{
    return RUNNING_ON_VALGRIND != 0;
}

CHostReadWork::CHostReadWork(std::function<bool()> isBusy) : m_isBusy(std::move(isBusy))
{
    m_idleWatch = new CIdleWatch(this);
    if (CHostApplication* app = CHostApplication::Instance())
        app->SetObserver([this](QObject* receiver, QEvent* event, bool isDone) { Observe(receiver, event, isDone); });
}

CHostReadWork::~CHostReadWork()
{
    if (CHostApplication* app = CHostApplication::Instance())
        app->SetObserver({});
    StopCounting();
    delete m_idleWatch;
}

void CHostReadWork::Arm(const QString& label)
{
    StopCounting();
    m_label = QStringLiteral("read %1 %2").arg(++m_reads).arg(label);
    m_work = SHostReadWork();
    m_work.label = m_label;
    m_state = EState::Awaiting;
}

namespace {

// A timer of the plug-in's window (one a widget holds), not one of the host's own (its polls).
bool IsWindowTimer(QObject* receiver)
{
    if (!qobject_cast<QTimer*>(receiver))
        return false;
    for (QObject* holder = receiver->parent(); holder; holder = holder->parent())
        if (holder->isWidgetType())
            return true;
    return false;
}

}  // namespace

void CHostReadWork::Observe(QObject* receiver, QEvent* event, bool isDone)
{
    if (!isDone) {
        // An answer comes as a queued call from the plug-in's worker; while the plug-in is busy
        // each such call may be it.
        if (m_state == EState::Awaiting && event->type() == QEvent::MetaCall && m_isBusy()) {
            m_state = EState::Candidate;
            StartCounting();
        } else if (m_state == EState::Answered && event->type() == QEvent::Timer && qobject_cast<QTimer*>(receiver)) {
            m_turn = IsWindowTimer(receiver) ? ETurn::Window : ETurn::Host;
            if (m_turn == ETurn::Window)
                EndPiece("shown", &m_work.shownUs);
            else
                PauseCounting(true);
        }
        return;
    }
    if (m_state == EState::Candidate) {
        if (m_isBusy()) {
            StopCounting();
            m_state = EState::Awaiting;
        } else {
            m_state = EState::Answered;
        }
    } else if (m_turn == ETurn::Window) {
        qint64 turnUs = 0;
        EndPiece("turn", &turnUs);
        m_work.longestTurnUs = std::max(m_work.longestTurnUs, turnUs);
    } else if (m_turn == ETurn::Host) {
        PauseCounting(false);
    }
    m_turn = ETurn::None;
}

void CHostReadWork::PauseCounting(bool isPaused)
{
    // The host's own polls are no work of the window's: left out of the piece they fall in.
    if (CountsInstructions()) {
        CALLGRIND_TOGGLE_COLLECT;
    } else if (isPaused) {
        m_work.shownUs += CHostStallProbe::ThreadWorkUs() - m_pieceStartUs;
    }
    if (!isPaused)
        m_pieceStartUs = CHostStallProbe::ThreadWorkUs();
}

void CHostReadWork::Idle()
{
    CHostApplication* app = CHostApplication::Instance();
    // Only the event loop's own wait is the window's idleness, not that of a loop some event's
    // handling runs.
    if (m_state != EState::Answered || (app && !app->IsBetweenEvents()))
        return;
    EndPiece("shown", &m_work.shownUs);
    StopCounting();
    m_work.isAnswered = true;
    m_state = EState::Done;
    if (m_idleWatch->loop)
        m_idleWatch->loop->quit();
}

void CHostReadWork::StartCounting()
{
    if (CountsInstructions()) {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        if (!m_isCounting)
            CALLGRIND_TOGGLE_COLLECT;
    }
    m_isCounting = true;
    m_pieceStartUs = CHostStallProbe::ThreadWorkUs();
}

void CHostReadWork::StopCounting()
{
    if (!m_isCounting)
        return;
    m_isCounting = false;
    if (CountsInstructions()) {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_STOP_INSTRUMENTATION;
    }
}

void CHostReadWork::EndPiece(const char* kind, qint64* us)
{
    if (CountsInstructions()) {
        // The dump zeroes the figures: the next piece starts from nothing.
        CALLGRIND_DUMP_STATS_AT((m_label + QLatin1Char(' ') + QLatin1String(kind)).toUtf8().constData());
    } else {
        const qint64 now = CHostStallProbe::ThreadWorkUs();
        *us += now - m_pieceStartUs;
    }
    m_pieceStartUs = CHostStallProbe::ThreadWorkUs();
}

SHostReadWork CHostReadWork::Settle(int timeoutMs)
{
    // An answer still to come is waited for while the plug-in is busy.
    const bool isAwaited = (m_state == EState::Awaiting || m_state == EState::Candidate) && m_isBusy();
    if (isAwaited || m_state == EState::Answered) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(timeoutMs);
        m_idleWatch->loop = &loop;
        loop.exec();
        m_idleWatch->loop = nullptr;
    }
    StopCounting();
    m_state = EState::Off;
    return m_work;
}
