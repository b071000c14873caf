#include "cli/CEarlyMessages.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "common/TIniFile.h"

namespace {

struct SHeldMessage {
    QtMsgType type;
    // The texts of a message's context are the literals of its call site: they outlive it.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// Enough for the start of a run; a run that logs more before its tool log opens keeps the first.
constexpr int kMaxHeld = 2000;

std::mutex g_mutex;
QVector<SHeldMessage> g_held;

void HoldingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Debugger output is never the tool log's: it goes where Qt's default output goes, as the
    // tool log's handler sends it (and only when the logging rules switched its category on).
    const bool debuggerOutput = context.category && std::strcmp(context.category, kIniLogCategoryName) == 0;
    if (debuggerOutput || (type != QtDebugMsg && type != QtInfoMsg)) {
        const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    }
    if (debuggerOutput)
        return;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_held.size() < kMaxHeld)
            g_held.push_back({type, context.file, context.line, context.function, context.category, text});
    }
    if (type == QtFatalMsg)
        std::abort();
}

}  // namespace

void CEarlyMessages::Hold()
{
    qInstallMessageHandler(HoldingHandler);
}

void CEarlyMessages::HandOver()
{
    // Qt hands out the installed handler only in exchange for another one.
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    if (current == HoldingHandler || current == nullptr)
        return;
    QVector<SHeldMessage> held;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        held.swap(g_held);
    }
    for (const SHeldMessage& message : held) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        current(message.type == QtFatalMsg ? QtCriticalMsg : message.type, context, message.text);
    }
}
