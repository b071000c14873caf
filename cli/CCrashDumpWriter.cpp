#include "cli/CCrashDumpWriter.h"

#include <QDir>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <backward.hpp>

// The handler runs in a process whose state may be broken (a heap lock held, a stack used up),
// so it does only what is safe there: plain system calls into a file opened by the handler
// itself, on a stack of its own. The raw frames are written first; names and source lines are
// then looked up in a forked copy of the process, where a lock that the crash left held can at
// worst stall the copy, which the handler gives up on after a while.

namespace {

constexpr int kMaxFrames = 128;
// Room for the handler and for the name look-up in the copy of the process (debug information
// readers need far more than a few pages).
constexpr std::size_t kAltStackSize = 8u << 20;
constexpr int kSymboliseTimeoutMs = 10000;

char g_dumpFolder[4096];
std::atomic<bool> g_inHandler{false};
std::once_flag g_installOnce;
bool g_installed = false;

const int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

const char* SignalName(int signo)
{
    switch (signo) {
    case SIGSEGV:
        return "Segmentation fault";
    case SIGABRT:
        return "Aborted";
    case SIGFPE:
        return "Floating point exception";
    case SIGILL:
        return "Illegal instruction";
    case SIGBUS:
        return "Bus error";
    default:
        return "Signal";
    }
}

// A small text buffer that formats without the C library's locale-aware, allocating printf.
class CLine {
public:
    CLine& Text(const char* text)
    {
        while (text && *text && m_length < sizeof m_buffer)
            m_buffer[m_length++] = *text++;
        return *this;
    }
    CLine& Decimal(std::uint64_t value)
    {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0 && m_length < sizeof m_buffer)
            m_buffer[m_length++] = digits[--n];
        return *this;
    }
    CLine& Hex(std::uintptr_t value)
    {
        Text("0x");
        char digits[2 * sizeof value];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        while (n > 0 && m_length < sizeof m_buffer)
            m_buffer[m_length++] = digits[--n];
        return *this;
    }
    void WriteTo(int fd) const
    {
        std::size_t done = 0;
        while (done < m_length) {
            const ssize_t n = ::write(fd, m_buffer + done, m_length - done);
            if (n <= 0)
                return;
            done += static_cast<std::size_t>(n);
        }
    }
    const char* Data() { return m_length < sizeof m_buffer ? (m_buffer[m_length] = '\0', m_buffer) : nullptr; }

private:
    char m_buffer[4400];
    std::size_t m_length = 0;
};

// The module map, so that the raw addresses can be looked up later even when the names are not.
void CopyModuleMap(int fd)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    CLine().Text("\nModules:\n").WriteTo(fd);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(maps, buffer, sizeof buffer);
        if (n <= 0)
            break;
        if (::write(fd, buffer, static_cast<std::size_t>(n)) != n)
            break;
    }
    ::close(maps);
}

// Runs in the forked copy: names, files and lines of the frames.
[[noreturn]] void SymboliseAndExit(int fd, void* const* frames, int count)
{
    backward::TraceResolver resolver;
    resolver.load_addresses(frames, count);
    std::string text = "\nResolved frames:\n";
    for (int i = 0; i < count; ++i) {
        // A return address points behind its call; the call's own line is one byte before it.
        void* address = frames[i];
        if (i > 0)
            address = static_cast<char*>(address) - 1;
        const backward::ResolvedTrace trace = resolver.resolve(backward::ResolvedTrace(backward::Trace(address, i)));
        text += "#" + std::to_string(i) + " ";
        text += trace.object_function.empty() ? std::string("??") : trace.object_function;
        if (!trace.source.filename.empty())
            text += " at " + trace.source.filename + ":" + std::to_string(trace.source.line);
        else if (!trace.object_filename.empty())
            text += " in " + trace.object_filename;
        text += "\n";
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
}

// Symbolises in a copy of the process, so that nothing the look-up needs (allocation, file
// reading, its own locks) runs in the crashed process itself. The copy is made with the raw
// system call: the library's fork would first take locks the crash may hold.
void SymboliseInChild(int fd, void* const* frames, int count)
{
    const long child = ::syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr);
    if (child < 0)
        return;
    if (child == 0)
        SymboliseAndExit(fd, frames, count);
    const pid_t pid = static_cast<pid_t>(child);
    for (int waited = 0; waited < kSymboliseTimeoutMs; waited += 10) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return;
        const timespec tick{0, 10 * 1000 * 1000};
        ::nanosleep(&tick, nullptr);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    CLine().Text("(names not resolved in time)\n").WriteTo(fd);
}

// mkdir -p with plain system calls, on a copy of the path in the handler's own buffer.
void MakeDumpFolder()
{
    char path[sizeof g_dumpFolder];
    std::size_t length = 0;
    while (g_dumpFolder[length] != '\0' && length + 1 < sizeof path) {
        path[length] = g_dumpFolder[length];
        ++length;
    }
    path[length] = '\0';
    for (std::size_t i = 1; i <= length; ++i) {
        if (path[i] == '/' || path[i] == '\0') {
            const char kept = path[i];
            path[i] = '\0';
            ::mkdir(path, 0755);
            path[i] = kept;
        }
    }
}

void WriteDump(int signo, siginfo_t* info, void* context)
{
    if (g_inHandler.exchange(true))
        return;
    MakeDumpFolder();
    CLine path;
    path.Text(g_dumpFolder)
        .Text("/QuilCLI-")
        .Decimal(static_cast<std::uint64_t>(std::time(nullptr)))
        .Text("-")
        .Decimal(static_cast<std::uint64_t>(::getpid()))
        .Text(".dmp");
    const char* file = path.Data();
    if (file == nullptr)
        return;
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return;

    CLine head;
    head.Text("Signal ").Decimal(static_cast<std::uint64_t>(signo)).Text(" (").Text(SignalName(signo)).Text(")");
    if (info)
        head.Text(" at address ").Hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
    head.Text("\n");
    head.WriteTo(fd);

    // The raw frames: the faulting instruction, then its callers. The unwinder walks through
    // this handler and the signal frame first; those frames are dropped.
    void* raw[kMaxFrames];
    int count = ::backtrace(raw, kMaxFrames);
    void* frames[kMaxFrames];
    int frameCount = 0;
    void* pc = nullptr;
    if (auto* uctx = static_cast<ucontext_t*>(context))
        pc = reinterpret_cast<void*>(uctx->uc_mcontext.gregs[REG_RIP]);
    int first = 0;
    for (int i = 0; pc && i < count; ++i) {
        if (raw[i] == pc) {
            first = i;
            break;
        }
    }
    if (pc && (first == 0 || raw[first] != pc))
        frames[frameCount++] = pc;
    for (int i = first; i < count && frameCount < kMaxFrames; ++i)
        frames[frameCount++] = raw[i];
    for (int i = 0; i < frameCount; ++i) {
        CLine line;
        line.Text("#").Decimal(static_cast<std::uint64_t>(i)).Text(" ");
        line.Hex(reinterpret_cast<std::uintptr_t>(frames[i])).Text("\n").WriteTo(fd);
    }

    SymboliseInChild(fd, frames, frameCount);
    CopyModuleMap(fd);
    ::fsync(fd);
    ::close(fd);
    CLine().Text("Crash dump written: ").Text(file).Text("\n").WriteTo(STDERR_FILENO);
}

void Handler(int signo, siginfo_t* info, void* context)
{
    WriteDump(signo, info, context);
    // Let the default action end the process so the exit status still tells the signal.
    std::signal(signo, SIG_DFL);
    raise(signo);
}

}  // namespace

bool CCrashDumpWriter::Install(const QString& dumpFolder)
{
    std::call_once(g_installOnce, [&] {
        const QByteArray folder = QDir(dumpFolder).absolutePath().toLocal8Bit();
        if (folder.size() >= static_cast<int>(sizeof g_dumpFolder))
            return;
        std::memcpy(g_dumpFolder, folder.constData(), static_cast<size_t>(folder.size()) + 1);

        // The unwinder loads its support library on first use; that must not happen in the
        // handler.
        void* warmUp[2];
        ::backtrace(warmUp, 2);

        // A stack of its own for the handler, so that a stack overflow is still dumped. Only
        // the pages the handler touches take memory.
        void* stack = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (stack != MAP_FAILED) {
            stack_t ss{};
            ss.ss_sp = stack;
            ss.ss_size = kAltStackSize;
            sigaltstack(&ss, nullptr);
        }

        struct sigaction action {};
        action.sa_sigaction = Handler;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (int signo : kCrashSignals)
            sigaction(signo, &action, nullptr);
        g_installed = true;
    });
    return g_installed;
}

QString CCrashDumpWriter::DumpFolder()
{
    return g_installed ? QString::fromLocal8Bit(g_dumpFolder) : QString();
}
