#include "common/CStopSignals.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free atomic");
int g_pipe[2] = {-1, -1};

std::mutex g_mutex;  // the hooks and the watcher's state
std::map<int, CStopSignals::Hook> g_hooks;
int g_nextHook = 0;
CStopSignals::Hook g_cancel;
// Never destroyed: a program that ends by exit() (its --help) leaves the watcher blocked in its
// read, and a joinable thread's destructor would abort the exit.
std::thread* g_watcher = nullptr;

// Once the run is over (EndWatch): what a first signal writes, for SIGINT and SIGTERM, and who
// tells a signal, the handler or EndWatch's caller (whoever takes g_told first).
std::atomic<bool> g_ending{false};
std::atomic<bool> g_told{false};
// Plain storage, not std::string: a signal may come while the process's statics are being
// destroyed after main, and the handler must still find its words.
constexpr std::size_t kLastWordRoom = 8192;
char g_lastWords[2][kLastWordRoom];
std::size_t g_lastWordSizes[2] = {0, 0};
int g_lastWordFd = -1;

void KeepLastWord(int which, const std::string& text)
{
    const std::size_t size = std::min(text.size(), kLastWordRoom);
    std::memcpy(g_lastWords[which], text.data(), size);
    g_lastWordSizes[which] = size;
}

void WriteAll(int fd, const char* text, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, text + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

// Only async-signal-safe work: atomics, write and _exit.
void OnSignal(int signal)
{
    int none = 0;
    if (!g_signal.compare_exchange_strong(none, signal))
        ::_exit(128 + signal);
    if (g_ending.load()) {
        if (!g_told.exchange(true)) {
            const int which = signal == SIGINT ? 0 : 1;
            WriteAll(g_lastWordFd, g_lastWords[which], g_lastWordSizes[which]);
            ::_exit(128 + signal);
        }
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(signal);
    const int saved = errno;
    const ssize_t written = ::write(g_pipe[1], &byte, 1);
    (void)written;
    errno = saved;
}

void Watch()
{
    for (;;) {
        unsigned char byte = 0;
        const ssize_t got = ::read(g_pipe[0], &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == 0)
            return;  // Uninstall
        std::lock_guard<std::mutex> lock(g_mutex);
        for (const auto& hook : g_hooks)
            hook.second();
        if (g_cancel)
            g_cancel();
    }
}

bool g_taken[2] = {false, false};  // SIGINT, SIGTERM: set to OnSignal by Install

// A signal the program was started with ignored (a background job of a shell) stays ignored.
void SetHandler(void (*handler)(int))
{
    const int handled[2] = {SIGINT, SIGTERM};
    for (int i = 0; i < 2; ++i) {
        struct sigaction before {};
        ::sigaction(handled[i], nullptr, &before);
        if (handler != SIG_DFL && before.sa_handler == SIG_IGN)
            continue;
        if (handler == SIG_DFL && !g_taken[i])
            continue;
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        // A read or wait the signal breaks into is taken up again: the stop goes through the hooks.
        action.sa_flags = SA_RESTART;
        ::sigaction(handled[i], &action, nullptr);
        g_taken[i] = handler != SIG_DFL;
    }
}

}  // namespace

bool CStopSignals::Install(Hook cancel)
{
    if (g_watcher != nullptr)
        return true;
    if (::pipe2(g_pipe, O_CLOEXEC) != 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_cancel = std::move(cancel);
    }
    try {
        g_watcher = new std::thread(Watch);
    } catch (...) {
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    SetHandler(OnSignal);
    return true;
}

void CStopSignals::Uninstall()
{
    if (g_watcher == nullptr && g_pipe[0] < 0)
        return;
    SetHandler(SIG_DFL);
    if (g_watcher != nullptr) {
        const unsigned char end = 0;
        while (::write(g_pipe[1], &end, 1) < 0 && errno == EINTR) {
        }
        g_watcher->join();
        delete g_watcher;
        g_watcher = nullptr;
    }
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cancel = nullptr;
}

int CStopSignals::EndWatch(const LastWord& lastWord, int fd)
{
    if (g_watcher == nullptr)
        return Received();
    // Made before the handler may need them: it only writes them.
    KeepLastWord(0, lastWord ? lastWord("SIGINT") : std::string());
    KeepLastWord(1, lastWord ? lastWord("SIGTERM") : std::string());
    g_lastWordFd = fd;
    g_ending.store(true);
    // The watcher ends after a stop that came before; the pipe stays open, as a handler that
    // looked before the line above may still write to it.
    const unsigned char end = 0;
    while (::write(g_pipe[1], &end, 1) < 0 && errno == EINTR) {
    }
    g_watcher->join();
    delete g_watcher;
    g_watcher = nullptr;
    const int signal = Received();
    if (signal != 0 && g_told.exchange(true)) {
        // The handler took it and is ending the process.
        for (;;)
            ::pause();
    }
    return signal;
}

int CStopSignals::Received()
{
    return g_signal.load();
}

int CStopSignals::ExitCode()
{
    const int signal = Received();
    return signal == 0 ? 0 : 128 + signal;
}

std::string CStopSignals::SignalName()
{
    switch (Received()) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return std::string();
    }
}

CStopSignals::CScopedHook::CScopedHook(Hook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    m_id = g_nextHook++;
    g_hooks.emplace(m_id, std::move(hook));
}

CStopSignals::CScopedHook::~CScopedHook()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hooks.erase(m_id);
}

void CStopSignals::ResetForTest()
{
    g_signal.store(0);
    g_ending.store(false);
    g_told.store(false);
}
