#include "testsupport/CChildProcess.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
// glibc 2.36 declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

void CloseChildFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Both ends close on exec: the child's ends reach it only through the dup2 of the start, so a
// program another thread starts meanwhile holds none of them open.
bool MakeChildPipe(int ends[2])
{
    return ::pipe2(ends, O_CLOEXEC) == 0;
}

void SetChildEndNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

QString SpawnFailure(const char* what, int error)
{
    return QString::fromLatin1(what) + QString::fromUtf8(": ") + QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

CChildProcess::CChildProcess() = default;

CChildProcess::~CChildProcess()
{
    if (IsRunning()) {
        Kill();
        WaitForFinished(-1);
    }
    CloseChannels();
}

bool CChildProcess::Start(const QString& program, const QStringList& args, const QStringList& environment,
                          const QString& workingDir)
{
    if (IsRunning()) {
        m_error = QString::fromUtf8("the program of the last start still runs");
        return false;
    }
    CloseChannels();
    m_outputBuffer.clear();
    m_errorBuffer.clear();
    m_failedToStart = true;
    m_crashed = false;
    m_exitCode = -1;
    m_endSignal = 0;
    m_error.clear();

    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    int errorOutput[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int* ends : {input, output, errorOutput}) {
            CloseChildFd(ends[0]);
            CloseChildFd(ends[1]);
        }
    };
    if (!MakeChildPipe(input) || !MakeChildPipe(output) || !MakeChildPipe(errorOutput)) {
        m_error = SpawnFailure("pipe", errno);
        closeAll();
        return false;
    }

    std::vector<QByteArray> texts;
    texts.reserve(std::size_t(1 + args.size() + environment.size()));
    texts.push_back(QFile::encodeName(program));
    for (const QString& arg : args)
        texts.push_back(arg.toLocal8Bit());
    const std::size_t firstEntry = texts.size();
    for (const QString& entry : environment)
        texts.push_back(entry.toLocal8Bit());
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (std::size_t i = 0; i < texts.size(); ++i)
        (i < firstEntry ? argv : envp).push_back(texts[i].data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, errorOutput[1], STDERR_FILENO);
    const QByteArray folder = QFile::encodeName(workingDir);
    if (!workingDir.isEmpty())
        ::posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    // Test programs may ignore SIGPIPE; the program starts with it at its default, as QProcess
    // started it. SIGINT and SIGTERM too: a test run in the background of a shell has them
    // ignored, and a program keeps an ignored interrupt ignored.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    CloseChildFd(input[0]);
    CloseChildFd(output[1]);
    CloseChildFd(errorOutput[1]);
    if (error != 0) {
        m_error = SpawnFailure(argv[0], error);
        closeAll();
        return false;
    }
    m_pid = pid;
    m_failedToStart = false;
    // Its end is watched through a descriptor, so a wait needs no signal handler and no sleep.
    m_pidFd = ::pidfd_open(pid, 0);
    if (m_pidFd < 0) {
        m_error = SpawnFailure("pidfd_open", errno);
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        m_failedToStart = true;
        closeAll();
        return false;
    }
    m_input = input[1];
    m_output = output[0];
    m_errorOutput = errorOutput[0];
    SetChildEndNonBlocking(m_output);
    SetChildEndNonBlocking(m_errorOutput);
    WatchChannels();
    return true;
}

void CChildProcess::WatchChannels()
{
    if (QAbstractEventDispatcher::instance() == nullptr)
        return;
    m_outputNotifier = std::make_unique<QSocketNotifier>(m_output, QSocketNotifier::Read);
    QObject::connect(m_outputNotifier.get(), &QSocketNotifier::activated, m_outputNotifier.get(),
                     [this] { ReadChannel(m_output, m_outputBuffer, m_outputNotifier.get()); });
    m_errorNotifier = std::make_unique<QSocketNotifier>(m_errorOutput, QSocketNotifier::Read);
    QObject::connect(m_errorNotifier.get(), &QSocketNotifier::activated, m_errorNotifier.get(),
                     [this] { ReadChannel(m_errorOutput, m_errorBuffer, m_errorNotifier.get()); });
}

bool CChildProcess::IsRunning()
{
    return m_pid > 0 && !CollectIfEnded();
}

void CChildProcess::ReadChannel(int& fd, QByteArray& into, QSocketNotifier* notifier)
{
    char chunk[16384];
    while (fd >= 0) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, int(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // Its end, or a channel that failed: nothing more comes through it. Closed here, as a
        // descriptor at its end would wake every later wait at once; its notifier goes first,
        // disabled only, since this may run inside that notifier's own signal.
        if (notifier != nullptr)
            notifier->setEnabled(false);
        CloseChildFd(fd);
    }
}

void CChildProcess::ReadChannels()
{
    ReadChannel(m_output, m_outputBuffer, m_outputNotifier.get());
    ReadChannel(m_errorOutput, m_errorBuffer, m_errorNotifier.get());
}

bool CChildProcess::CollectIfEnded()
{
    if (m_pid <= 0)
        return true;
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(m_pid, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    Collect(got == m_pid ? status : -1);
    return true;
}

void CChildProcess::Collect(int status)
{
    // What it wrote before it ended is in the pipes now; a program it started and left running
    // may hold them open, so they are read as far as they hold, not to their end.
    ReadChannels();
    if (status == -1) {
        m_crashed = true;
    } else if (WIFSIGNALED(status)) {
        m_crashed = true;
        m_endSignal = WTERMSIG(status);
    } else {
        m_crashed = false;
        m_exitCode = WEXITSTATUS(status);
    }
    m_pid = -1;
    CloseChannels();
}

void CChildProcess::CloseChannels()
{
    m_outputNotifier.reset();
    m_errorNotifier.reset();
    CloseChildFd(m_pidFd);
    CloseChildFd(m_input);
    CloseChildFd(m_output);
    CloseChildFd(m_errorOutput);
}

bool CChildProcess::Wait(EWait what, int msecs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(msecs < 0 ? 0 : msecs);
    for (;;) {
        ReadChannels();
        if (what == EWait::Output && !m_outputBuffer.isEmpty())
            return true;
        if (!IsRunning())
            return what == EWait::Finished;
        pollfd watched[3] = {{m_pidFd, POLLIN, 0}, {m_output, POLLIN, 0}, {m_errorOutput, POLLIN, 0}};
        int timeout = -1;
        if (msecs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            // Rounded up, so the last poll does not end a millisecond early and spin.
            timeout = int(left) + 1;
        }
        // A channel at its end (fd -1) is left out by poll.
        const int ready = ::poll(watched, 3, timeout);
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool CChildProcess::WaitForReadyRead(int msecs)
{
    return Wait(EWait::Output, msecs);
}

bool CChildProcess::WaitForFinished(int msecs)
{
    return Wait(EWait::Finished, msecs);
}

void CChildProcess::Kill()
{
    Signal(SIGKILL);
}

void CChildProcess::Signal(int signal)
{
    if (IsRunning())
        ::pidfd_send_signal(m_pidFd, signal, nullptr, 0);
}

QByteArray CChildProcess::ReadAllStandardOutput()
{
    ReadChannel(m_output, m_outputBuffer, m_outputNotifier.get());
    QByteArray all;
    all.swap(m_outputBuffer);
    return all;
}

QByteArray CChildProcess::ReadAllStandardError()
{
    ReadChannel(m_errorOutput, m_errorBuffer, m_errorNotifier.get());
    QByteArray all;
    all.swap(m_errorBuffer);
    return all;
}
