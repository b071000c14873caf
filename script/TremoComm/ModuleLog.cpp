#include "TremoComm/ModuleLog.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "QuilOwnFile.h"
#include "QuilOwnWriter.h"

namespace tremo {

namespace {

constexpr int kLineBufferSize = 10240;

struct LogState {
    LogState()
    {
        if (const char* mask = std::getenv("TREMO_LOG_MASK"))
            outputMask = static_cast<unsigned>(std::strtoul(mask, nullptr, 0));
    }
    unsigned outputMask = 0;
    ModuleLog::Callback callback = nullptr;
    std::string fileName = "syslog.txt";
    std::string previousName = "syslog.0.txt";
    std::uint64_t rotationSize = 104857600;
    // A line the file does not take (a full disk) is told once with the file and why, and the
    // lines after it are dropped until the log is opened anew.
    quilfiles::COwnWriter file{"TremoComm: the module log", "; its lines are dropped"};
    std::mutex fileLock;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* LevelText(int level)
{
    switch (level) {
    case 1: return "Warn";
    case 2: return "Err ";
    default: return "Info";
    }
}

// Tells once per file and reason why the log is not written (a run whose log stays empty must
// not look like one that logged nothing).
void TellRefusedLog(const std::string& name, const std::string& why)
{
    static std::string told;
    if (told == name + '\n' + why)
        return;
    told = name + '\n' + why;
    std::fprintf(stderr, "TremoComm: the module log %s is refused: %s; its lines are dropped\n", name.c_str(),
                 why.c_str());
}

// A fresh, empty file that other processes may not write while this one holds it: a file
// another process's log holds is left alone and the line is dropped. The log is the user's alone
// (0600), and a link in its place (the current folder may be one others write into) is not
// followed, so no file it leads to is emptied. A file another user made there first is never
// written (that user may read it); one of the user's own that others may write (an earlier run's,
// open to others) gives way to a new file, since whoever opened it then may hold it open still.
bool OpenFresh(quilfiles::COwnWriter& file, const std::string& name)
{
    std::string why;
    int fd = quilfiles::OpenOwnFile(name, O_RDWR | O_CREAT | O_APPEND, 0600, &why);
    if (fd < 0 && why == quilfiles::kOthersMayWrite && ::unlink(name.c_str()) == 0)
        fd = quilfiles::OpenOwnFile(name, O_RDWR | O_CREAT | O_EXCL | O_APPEND, 0600, &why);
    if (fd < 0) {
        TellRefusedLog(name, why);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    file.Adopt(fd, name);
    return true;
}

void WriteFile(const char* text, int level, bool timeHeader)
{
    LogState& state = State();
    std::lock_guard<std::mutex> guard(state.fileLock);
    if (!state.file.IsOpen() && !OpenFresh(state.file, state.fileName))
        return;
    if (state.rotationSize != 0) {
        const off_t position = ::lseek(state.file.Descriptor(), 0, SEEK_END);
        if (position > 0 && static_cast<std::uint64_t>(position) > state.rotationSize) {
            state.file.Close();
            std::remove(state.previousName.c_str());
            std::rename(state.fileName.c_str(), state.previousName.c_str());
            if (!OpenFresh(state.file, state.fileName))
                return;
        }
    }
    // Straight into the file: a text as long as the line buffer keeps its header and line end.
    if (timeHeader) {
        timeval now{};
        gettimeofday(&now, nullptr);
        std::tm local{};
        localtime_r(&now.tv_sec, &local);
        state.file.Printf("[%04d/%02d/%02d %02d:%02d:%02d:%03d %s %02x] %s\r\n", local.tm_year + 1900,
                     local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<int>(now.tv_usec / 1000), LevelText(level), 1, text);
    } else {
        state.file.Printf("%s\r\n", text);
    }
    state.file.Flush();
}

void Route(const char* text, bool timeHeader, int level)
{
    const unsigned mask = State().outputMask;
    if (mask & 1u)
        std::fputs(text, stderr);
    if (mask & 2u)
        WriteFile(text, level, timeHeader);
    if (mask & 4u) {
        if (timeHeader) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            std::printf("[%02d:%02d:%02d] %s", local.tm_hour, local.tm_min, local.tm_sec, text);
        } else {
            std::printf("%s", text);
        }
        std::fflush(stdout);
    }
}

void Emit(int callbackLevel, bool timeHeader, int level, const char* format, va_list args)
{
    char text[kLineBufferSize];
    std::vsnprintf(text, sizeof text, format, args);
    if (ModuleLog::Callback callback = State().callback)
        callback(text, callbackLevel, 1, 0);
    else
        Route(text, timeHeader, level);
}

}  // namespace

void ModuleLog::Log(int headerFlag, const char* format, ...)
{
    const int savedErrno = errno;
    va_list args;
    va_start(args, format);
    Emit(0, headerFlag != 0, 0, format, args);
    va_end(args);
    errno = savedErrno;
}

void ModuleLog::LogAt(int level, const char* format, ...)
{
    const int savedErrno = errno;
    va_list args;
    va_start(args, format);
    Emit(level, true, level, format, args);
    va_end(args);
    errno = savedErrno;
}

void ModuleLog::LogSystemError(unsigned extraCode, unsigned errorCode, bool useLastError)
{
    const int savedErrno = errno;
    const unsigned code = useLastError ? static_cast<unsigned>(savedErrno) : errorCode;
    char message[256];
    const char* text = strerror_r(static_cast<int>(code), message, sizeof message);
    Log(1, "[%s] ExtraCode:%u LastErrorCode:%u Msg:%s\r\n", "COM CHANNEL", extraCode, code, text);
    errno = savedErrno;
}

void ModuleLog::SetOutputMask(unsigned mask) { State().outputMask = mask; }
unsigned ModuleLog::OutputMask() { return State().outputMask; }
void ModuleLog::SetCallback(Callback callback) { State().callback = callback; }
void ModuleLog::SetRotationSize(std::uint64_t bytes) { State().rotationSize = bytes; }

void ModuleLog::SetFileNames(const std::string& current, const std::string& previous)
{
    CloseFile();
    std::lock_guard<std::mutex> guard(State().fileLock);
    State().fileName = current;
    State().previousName = previous;
}

void ModuleLog::CloseFile()
{
    LogState& state = State();
    std::lock_guard<std::mutex> guard(state.fileLock);
    state.file.Close();
}

}  // namespace tremo
