#include "common/CStopSignals.h"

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

// Only async-signal-safe work: an atomic, write and _exit.
void OnSignal(int signal)
{
    int none = 0;
    if (!g_signal.compare_exchange_strong(none, signal))
        ::_exit(128 + signal);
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
    if (g_watcher == nullptr)
        return;
    SetHandler(SIG_DFL);
    const unsigned char end = 0;
    while (::write(g_pipe[1], &end, 1) < 0 && errno == EINTR) {
    }
    g_watcher->join();
    delete g_watcher;
    g_watcher = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cancel = nullptr;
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
}
