#pragma once
// A signal spy for signals that worker threads emit. QSignalSpy records in the emitting thread,
// without a lock: a test that reads it while a worker emits can see the count grow before the
// recorded arguments are written (and read freed or unwritten memory). CThreadSpy records on the
// thread it lives on, the test's: a signal emitted there is recorded at once, as by QSignalSpy;
// one emitted by another thread arrives through the event loop (QuilWaitFor runs it). It reads
// like a QSignalSpy: a list of calls, each the list of the signal's arguments.
#include <QList>
#include <QObject>
#include <QVariant>

#include <type_traits>

class CThreadSpy : public QObject, public QList<QList<QVariant>> {
public:
    template <typename Sender, typename Owner, typename... Args>
    CThreadSpy(const Sender* sender, void (Owner::*signal)(Args...))
    {
        // The default connection: direct from this thread, queued from any other.
        QObject::connect(sender, signal, this, [this](Args... args) {
            append(QList<QVariant>{QVariant::fromValue(static_cast<std::decay_t<Args>>(args))...});
        });
    }
};
