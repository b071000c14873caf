#pragma once
// A program a test starts, its output and error output read through pipes of their own and its
// input a pipe that stays open (a program that reads it waits, as under QProcess).
//
// It is started without copying the test program's address space (posix_spawn, which glibc runs
// as a vfork). A test program of the sanitizer build has hundreds of megabytes mapped: QProcess
// forks, which copied their page tables and then took a copy-on-write fault for each page either
// side wrote until the child's exec, several milliseconds of kernel time per run, more than the
// run of a short console program itself.
//
// What QProcess gave the child stays: the environment and working folder it is given, SIGPIPE
// at its default, the other signal dispositions and the signal mask inherited. Output is read
// while a wait runs and, once the object lives in a thread with an event loop, whenever that
// loop runs, so a program that writes much does not stall on a full pipe.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <sys/types.h>

class QSocketNotifier;

class CChildProcess {
public:
    CChildProcess();
    // A program still running is killed and collected.
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Starts `program` (a path) with `args`, `environment` ("KEY=value" entries, the whole
    // environment) and `workingDir` (empty: this process's). False when it did not start (it does
    // not exist, is no program, the folder is missing...): ErrorString() says why. A program of
    // an earlier start is collected first; one still running makes the start fail.
    bool Start(const QString& program, const QStringList& args, const QStringList& environment,
               const QString& workingDir);

    bool IsRunning();
    bool FailedToStart() const { return m_failedToStart; }
    const QString& ErrorString() const { return m_error; }

    // Waits until output is there to read: false when the program ended first or msecs passed
    // (msecs < 0: no time limit).
    bool WaitForReadyRead(int msecs);
    // Waits until the program ended: false when it still runs after msecs (< 0: no time limit).
    // True at once when nothing runs.
    bool WaitForFinished(int msecs);
    // SIGKILL; WaitForFinished collects it.
    void Kill();
    // Sends a signal to the running program (nothing when none runs).
    void Signal(int signal);

    QByteArray ReadAllStandardOutput();
    QByteArray ReadAllStandardError();

    // Of an ended program: whether a signal ended it, and its exit code otherwise.
    bool Crashed() const { return m_crashed; }
    int ExitCode() const { return m_exitCode; }
    // The signal that ended it; 0 when none did, or when its end could not be collected.
    int EndSignal() const { return m_endSignal; }

private:
    enum class EWait { Finished, Output };
    bool Wait(EWait what, int msecs);
    // Reads what a channel holds now; at its end the channel is closed.
    static void ReadChannel(int& fd, QByteArray& into, QSocketNotifier* notifier);
    void ReadChannels();
    bool CollectIfEnded();
    void Collect(int status);
    void CloseChannels();
    void WatchChannels();

    pid_t m_pid = -1;
    int m_pidFd = -1;
    int m_input = -1;
    int m_output = -1;
    int m_errorOutput = -1;
    QByteArray m_outputBuffer;
    QByteArray m_errorBuffer;
    std::unique_ptr<QSocketNotifier> m_outputNotifier;
    std::unique_ptr<QSocketNotifier> m_errorNotifier;
    bool m_failedToStart = false;
    bool m_crashed = false;
    int m_exitCode = -1;
    int m_endSignal = 0;
    QString m_error;
};
