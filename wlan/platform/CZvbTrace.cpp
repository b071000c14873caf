#include "wlan/platform/CZvbTrace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <climits>
#include <pthread.h>

#include "QuilOwnFile.h"
#include "QuilWriteWhole.h"
#include <sys/stat.h>
#include <unistd.h>

std::string CZvbTrace::Format(const char* prefix, const char* format, std::va_list args)
{
    char line[kMaxLine + 1];
    const std::size_t prefixLength = std::min(std::strlen(prefix), kMaxLine);
    std::memcpy(line, prefix, prefixLength);
    std::va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(line + prefixLength, sizeof line - prefixLength, format, copy);
    va_end(copy);
    std::size_t length = prefixLength;
    if (n > 0)
        length = std::min(prefixLength + std::size_t(n), kMaxLine);
    return std::string(line, length);
}

std::string CZvbTrace::FormatText(const char* prefix, const char* text)
{
    const std::size_t prefixLength = std::min(std::strlen(prefix), kMaxLine);
    const std::size_t textLength = std::min(std::strlen(text), kMaxLine - prefixLength);
    std::string line;
    line.reserve(prefixLength + textLength);
    line.append(prefix, prefixLength);
    line.append(text, textLength);
    return line;
}

void CZvbTrace::Write(const char* prefix, const char* format, std::va_list args)
{
    WriteText(Format(prefix, format, args));
}

namespace {

// The trace file stays open from one line to the next: captures trace every sample, and an open
// and a close per line cost more than the line. Each line is still one appending write of its
// own, so it is in the file (for a reader following it, and after a crash) as soon as it is
// written, and lines of other processes appending to the same file stay whole. The name is
// looked at for every line: when ZVB_TRACE_FILE names another file, or the file was removed,
// renamed or replaced since the last line, the line goes to what the name names now, as a
// fresh open would.
// Plain data only, so that it stays usable while static objects are destroyed and leaves nothing
// behind when the library is unloaded; the closer below lets the file go at that point.
struct STraceFile
{
    pthread_mutex_t mutex;
    int fd;
    dev_t device;
    ino_t inode;
    char path[PATH_MAX];
    // The last name whose failed write was told: a failing file is told once, not per line.
    char toldPath[PATH_MAX];
};
STraceFile g_traceFile = {PTHREAD_MUTEX_INITIALIZER, -1, 0, 0, {}, {}};

class CTraceFileLock
{
public:
    CTraceFileLock() { pthread_mutex_lock(&g_traceFile.mutex); }
    ~CTraceFileLock() { pthread_mutex_unlock(&g_traceFile.mutex); }
    CTraceFileLock(const CTraceFileLock&) = delete;
    CTraceFileLock& operator=(const CTraceFileLock&) = delete;
};

void CloseTraceFileLocked()
{
    if (g_traceFile.fd >= 0)
        ::close(g_traceFile.fd);
    g_traceFile.fd = -1;
}

struct STraceFileCloser
{
    ~STraceFileCloser()
    {
        CTraceFileLock lock;
        CloseTraceFileLocked();
    }
} g_traceFileCloser;

// Writes the whole text to fd: empty, or the system's word for why it could not.
std::string WriteAll(int fd, const std::string& text)
{
    return quilfiles::WriteWhole(fd, text.data(), text.size());
}

// One line through a file opened for it alone.
std::string AppendOnce(const char* path, const std::string& text)
{
    std::string reason;
    const int fd = quilfiles::OpenOwnFile(path, O_WRONLY | O_CREAT | O_APPEND, 0600, &reason);
    if (fd < 0)
        return reason;
    reason = WriteAll(fd, text);
    ::close(fd);
    return reason;
}

// Empty when the line is in the file, else why it is not.
std::string AppendToFile(const char* path, const std::string& text)
{
    const std::size_t length = std::strlen(path);
    if (length >= sizeof g_traceFile.path)
        return AppendOnce(path, text);
    CTraceFileLock lock;
    struct stat now {};
    if (g_traceFile.fd >= 0
        && (std::strcmp(g_traceFile.path, path) != 0 || ::stat(path, &now) != 0 || now.st_dev != g_traceFile.device
            || now.st_ino != g_traceFile.inode))
        CloseTraceFileLocked();
    if (g_traceFile.fd < 0) {
        // A named pipe no one reads makes the open fail rather than wait; the trace holds the
        // handset's traffic, so never through a link nor into a file another user may write.
        std::string refusal;
        const int fd = quilfiles::OpenOwnFile(path, O_WRONLY | O_CREAT | O_APPEND, 0600, &refusal);
        if (fd < 0)
            return refusal;
        if (::fstat(fd, &now) != 0) {
            // Nothing to know the file by later: this line only.
            const std::string reason = WriteAll(fd, text);
            ::close(fd);
            return reason;
        }
        g_traceFile.fd = fd;
        std::memcpy(g_traceFile.path, path, length + 1);
        g_traceFile.device = now.st_dev;
        g_traceFile.inode = now.st_ino;
    }
    return WriteAll(g_traceFile.fd, text);
}

// A trace file that does not take its lines (a full disk, a folder in its place) is told once,
// and the lines go to stderr instead of nowhere.
bool FirstFailureOf(const char* path)
{
    CTraceFileLock lock;
    if (std::strcmp(g_traceFile.toldPath, path) == 0)
        return false;
    std::snprintf(g_traceFile.toldPath, sizeof g_traceFile.toldPath, "%s", path);
    return true;
}

} // namespace

void CZvbTrace::WriteText(const std::string& text)
{
    const char* file = std::getenv("ZVB_TRACE_FILE");
    if (file && *file) {
        const std::string reason = AppendToFile(file, text);
        if (reason.empty())
            return;
        if (FirstFailureOf(file)) {
            const std::string told = "libZVBDLL: the trace file " + std::string(file) + " cannot be written: " + reason +
                                     "; the trace goes to stderr\n";
            WriteAll(STDERR_FILENO, told);
        }
    }
    WriteAll(STDERR_FILENO, text);
}

const char* CZvbTrace::Prefix(int deviceType, bool golden)
{
    switch (deviceType) {
    case 0:
        return golden ? "PCIe_G:" : "PCIe_D:";
    case 1:
        return golden ? "USB_G:" : "USB_D:";
    case 2:
        return golden ? "APSOC_G:" : "APSOC_D:";
    case 3:
        return golden ? "SDIO_G:" : "SDIO_D:";
    default:
        return "UNKNOW:";
    }
}
