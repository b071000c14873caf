#pragma once
// Waiting on the GUI thread for an answer without blocking it: a local event loop runs until the
// sender emits the signal or the time-out passes, the window's events served meanwhile (a modal
// box a slot of the answer opens is answered inside the wait).
#include <QEventLoop>
#include <QObject>
#include <QTimer>

// True when the signal came, false when the time-out passed first.
template <typename Sender, typename Signal>
bool WaitForSignal(const Sender* sender, Signal signal, int timeoutMs)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QMetaObject::Connection quit = QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    loop.exec();
    QObject::disconnect(quit);
    return timeout.isActive();
}
