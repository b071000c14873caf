#include "HostTrace.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace hosttrace {
namespace {

constexpr int kFlushBytes = 64 * 1024;

// Both live to the very end of the process: lines written at exit still find them.
std::mutex& Mutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

QByteArray& Pending()
{
    static auto* pending = new QByteArray;
    return *pending;
}

void WriteLocked()
{
    QByteArray& pending = Pending();
    if (pending.isEmpty())
        return;
    std::fwrite(pending.constData(), 1, static_cast<std::size_t>(pending.size()), stderr);
    std::fflush(stderr);
    pending.clear();
}

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // As Qt's own handler: the message pattern applies, and one that yields nothing prints nothing.
    const QString formatted = qFormatLogMessage(type, context, message);
    if (formatted.isNull())
        return;
    std::lock_guard<std::mutex> lock(Mutex());
    QByteArray& pending = Pending();
    pending += formatted.toLocal8Bit();
    pending += '\n';
    if ((type != QtDebugMsg && type != QtInfoMsg) || pending.size() >= kFlushBytes)
        WriteLocked();
}

}  // namespace

void Install()
{
    qInstallMessageHandler(&Collect);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { Flush(); });
    std::atexit([] { Flush(); });
}

void Flush()
{
    std::lock_guard<std::mutex> lock(Mutex());
    WriteLocked();
}

void TryFlush()
{
    std::unique_lock<std::mutex> lock(Mutex(), std::try_to_lock);
    if (lock.owns_lock())
        WriteLocked();
}

}  // namespace hosttrace
