#include "cli/CCrashDumpWriter.h"

#include <QDir>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unistd.h>

#include <backward.hpp>

namespace {

char g_dumpFolder[4096];
std::atomic<bool> g_inHandler{false};
std::once_flag g_installOnce;
bool g_installed = false;

const int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

void WriteDump(int signo, siginfo_t* info, void* context)
{
    if (g_inHandler.exchange(true))
        return;
    char path[4200];
    std::snprintf(path, sizeof path, "%s/QuilCLI-%ld-%d.dmp", g_dumpFolder, static_cast<long>(std::time(nullptr)),
                  static_cast<int>(getpid()));
    FILE* out = std::fopen(path, "w");
    if (out) {
        std::fprintf(out, "Signal %d (%s)", signo, strsignal(signo));
        if (info)
            std::fprintf(out, " at address %p", info->si_addr);
        std::fprintf(out, "\n");
        backward::StackTrace trace;
        auto* uctx = static_cast<ucontext_t*>(context);
        if (uctx)
            trace.load_from(reinterpret_cast<void*>(uctx->uc_mcontext.gregs[REG_RIP]), 64,
                            reinterpret_cast<void*>(uctx), info ? info->si_addr : nullptr);
        else
            trace.load_here(64);
        backward::Printer printer;
        printer.address = true;
        printer.print(trace, out);
        std::fclose(out);
        std::fprintf(stderr, "Crash dump written: %s\n", path);
    }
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
        if (!QDir().mkpath(dumpFolder))
            return;
        const QByteArray folder = QDir(dumpFolder).absolutePath().toLocal8Bit();
        if (folder.size() >= static_cast<int>(sizeof g_dumpFolder))
            return;
        std::memcpy(g_dumpFolder, folder.constData(), static_cast<size_t>(folder.size()) + 1);

        // Own stack for the handler, so a stack overflow is still dumped.
        static char altStack[1 << 16];
        stack_t ss{};
        ss.ss_sp = altStack;
        ss.ss_size = sizeof altStack;
        sigaltstack(&ss, nullptr);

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
