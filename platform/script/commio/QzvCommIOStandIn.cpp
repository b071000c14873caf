// The COM-IO library stood in for. Every entry point does what the serial API does on the
// port (termios), writes one journal line to the file in QZV_COMMIO_JOURNAL and fails on
// request: QZV_COMMIO_FAULTS holds "Name=result[@k]" items, comma-separated, and the k-th call
// of that name and every later one answers result without touching the port.
#include "QzvCommIO.h"

#include "QuilOwnFile.h"
#include "QuilWriteWhole.h"
#include "winapi/SerialApi.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#define QZV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::mutex g_standInLock;
std::map<std::string, int> g_calls;
std::uint32_t g_lastError = 0;

// Appends the line to the journal file: empty, or why it could not. Only a plain file is a
// journal: a named pipe no one reads would hold the call, so the open never waits.
std::string AppendJournalLine(const char* path, const std::string& line)
{
    // What the port carried: the user's alone, never through a link, never a pipe that would wait.
    std::string reason;
    const int fd = quilfiles::OpenOwnFile(path, O_WRONLY | O_CREAT | O_APPEND, 0600, &reason);
    if (fd < 0)
        return reason;
    reason = quilfiles::WriteWhole(fd, line.data(), line.size());
    if (::close(fd) != 0 && reason.empty())
        reason = std::strerror(errno);
    return reason;
}

std::mutex g_journalLock;  // apart from the stand-in's: a fault's line is journalled under that one
std::string g_journalToldPath;

// Writes one journal line; false when the journal named cannot take it, which is told once per
// file on stderr with the reason (a run whose journal goes nowhere must not look complete).
bool Journal(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool Journal(const char* format, ...)
{
    const char* path = std::getenv("QZV_COMMIO_JOURNAL");
    if (!path || !*path)
        return true;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    const std::string reason = AppendJournalLine(path, std::string(line) + "\n");
    if (reason.empty())
        return true;
    std::lock_guard<std::mutex> guard(g_journalLock);
    if (g_journalToldPath != path) {
        g_journalToldPath = path;
        std::fprintf(stderr, "libQzvCommIO: QZV_COMMIO_JOURNAL %s cannot be written: %s\n", path, reason.c_str());
    }
    return false;
}

// The fault result of this call, when one is asked for.
bool Fault(const char* name, long& result)
{
    std::lock_guard<std::mutex> guard(g_standInLock);
    const int call = ++g_calls[name];
    const char* faults = std::getenv("QZV_COMMIO_FAULTS");
    if (!faults)
        return false;
    const std::string all = faults;
    const std::string key = std::string(name) + "=";
    std::size_t at = 0;
    while ((at = all.find(key, at)) != std::string::npos) {
        if (at == 0 || all[at - 1] == ',') {
            const char* value = all.c_str() + at + key.size();
            char* end = nullptr;
            result = std::strtol(value, &end, 0);
            const int from = *end == '@' ? std::atoi(end + 1) : 1;
            if (call >= from) {
                Journal("%s fault %ld", name, result);
                g_lastError = EIO;
                return true;
            }
            return false;
        }
        at += key.size();
    }
    return false;
}

int Answer(const char* name, bool ok)
{
    if (!ok)
        g_lastError = static_cast<std::uint32_t>(errno);
    Journal("%s %d", name, ok ? 1 : 0);
    return ok ? 1 : 0;
}

}  // namespace

QZV_EXPORT int QzvCommIOInit()
{
    long fault = 0;
    if (Fault("QzvCommIOInit", fault))
        return static_cast<int>(fault);
    // A journal asked for that cannot be written fails the start, before anything is sent.
    if (!Journal("QzvCommIOInit 1")) {
        g_lastError = EIO;
        return 0;
    }
    return 1;
}

QZV_EXPORT void QzvCommIODeInit()
{
    Journal("QzvCommIODeInit");
}

QZV_EXPORT QzvHandle QzvCommIOCreate(int comNumber, int)
{
    long fault = 0;
    if (Fault("QzvCommIOCreate", fault))
        return fault;
    const QzvHandle handle = tremo::SerialApi::Open(comNumber);
    if (handle < 0)
        g_lastError = static_cast<std::uint32_t>(errno);
    Journal("QzvCommIOCreate COM%d %s", comNumber, handle >= 0 ? "open" : "failed");
    return handle;
}

QZV_EXPORT int QzvCommIOCloseHandle(QzvHandle handle)
{
    long fault = 0;
    if (Fault("QzvCommIOCloseHandle", fault))
        return static_cast<int>(fault);
    tremo::SerialApi::Close(handle);
    return Answer("QzvCommIOCloseHandle", true);
}

QZV_EXPORT int QzvCommIOWrite(QzvHandle handle, const void* buffer, std::uint32_t size, std::uint32_t* written, void*)
{
    long fault = 0;
    if (Fault("QzvCommIOWrite", fault)) {
        *written = 0;
        return static_cast<int>(fault);
    }
    const bool ok = tremo::SerialApi::Write(handle, buffer, size, written);
    Journal("QzvCommIOWrite %u %u", size, *written);
    if (!ok)
        g_lastError = static_cast<std::uint32_t>(errno);
    return ok ? 1 : 0;
}

QZV_EXPORT int QzvCommIORead(QzvHandle handle, void* buffer, std::uint32_t size, std::uint32_t* read, void*)
{
    long fault = 0;
    if (Fault("QzvCommIORead", fault)) {
        *read = 0;
        return static_cast<int>(fault);
    }
    const bool ok = tremo::SerialApi::Read(handle, buffer, size, read);
    if (*read > 0 || !ok)
        Journal("QzvCommIORead %u %d", *read, ok ? 1 : 0);
    if (!ok)
        g_lastError = static_cast<std::uint32_t>(errno);
    return ok ? 1 : 0;
}

#define QZV_PRIMITIVE(name, call)                      \
    long fault = 0;                                    \
    if (Fault(#name, fault))                           \
        return static_cast<int>(fault);                \
    return Answer(#name, call);

QZV_EXPORT int QzvCommIOClearCommError(QzvHandle h, std::uint32_t* errors, QzvComStat* status)
{
    QZV_PRIMITIVE(QzvCommIOClearCommError, tremo::SerialApi::ClearError(h, errors, status))
}

QZV_EXPORT int QzvCommIOSetupComm(QzvHandle h, std::uint32_t rx, std::uint32_t tx)
{
    QZV_PRIMITIVE(QzvCommIOSetupComm, tremo::SerialApi::SetupQueues(h, rx, tx))
}

QZV_EXPORT int QzvCommIOPurgeComm(QzvHandle h, std::uint32_t flags)
{
    QZV_PRIMITIVE(QzvCommIOPurgeComm, tremo::SerialApi::Purge(h, flags))
}

QZV_EXPORT int QzvCommIOGetCommTimeouts(QzvHandle h, QzvCommTimeouts* t)
{
    QZV_PRIMITIVE(QzvCommIOGetCommTimeouts, t && tremo::SerialApi::GetTimeouts(h, *t))
}

QZV_EXPORT int QzvCommIOSetCommTimeouts(QzvHandle h, const QzvCommTimeouts* t)
{
    QZV_PRIMITIVE(QzvCommIOSetCommTimeouts, t && tremo::SerialApi::SetTimeouts(h, *t))
}

QZV_EXPORT int QzvCommIOGetCommState(QzvHandle h, QzvDcb* dcb)
{
    QZV_PRIMITIVE(QzvCommIOGetCommState, dcb && tremo::SerialApi::GetState(h, *dcb))
}

QZV_EXPORT int QzvCommIOSetCommState(QzvHandle h, const QzvDcb* dcb)
{
    QZV_PRIMITIVE(QzvCommIOSetCommState, dcb && tremo::SerialApi::SetState(h, *dcb))
}

QZV_EXPORT int QzvCommIOGetCommModemStatus(QzvHandle h, std::uint32_t* status)
{
    QZV_PRIMITIVE(QzvCommIOGetCommModemStatus, status && tremo::SerialApi::GetModemStatus(h, status))
}

QZV_EXPORT int QzvCommIOCancelIo(QzvHandle)
{
    Journal("QzvCommIOCancelIo");
    return 1;
}

QZV_EXPORT std::uint32_t QzvCommIOGetLastError()
{
    return g_lastError;
}

QZV_EXPORT int QzvCommIGetCommProperties(QzvHandle h, void*)
{
    QZV_PRIMITIVE(QzvCommIGetCommProperties, h >= 0)
}

#undef QZV_PRIMITIVE
