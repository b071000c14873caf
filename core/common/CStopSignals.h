#pragma once
// SIGINT and SIGTERM as the console programs take them: the first is a request to stop, a
// second ends the process at once (exit status 128 plus its number). The POSIX side lives here
// alone: the handler only records the signal in an atomic and writes one byte to a pipe; a
// watcher thread reads the pipe and runs the stop hooks there, never in the handler, so a hook
// may lock, log and call the connection manager (to end the device call under way).
//
// A program installs the handlers once, near the start of main, with the hook that ends the
// blocking device calls; the parts of a run that can stop early (a flow on a worker, a
// calibration run) add a scoped hook of their own while they run.
#include <functional>
#include <string>

class CStopSignals {
public:
    using Hook = std::function<void()>;

    // Installs the SIGINT and SIGTERM handlers and the watcher; `cancel` runs on the watcher
    // after every scoped hook, once, when the first signal comes. False when the pipe or the
    // thread cannot be made (the signals then keep their default action).
    static bool Install(Hook cancel);
    // Restores the default actions and ends the watcher (a stop under way finishes first).
    static void Uninstall();

    // What a first signal says once the program's run is over, by the signal's name ("SIGINT").
    using LastWord = std::function<std::string(const std::string& signalName)>;
    // The end of a program's run, once it has said and written all it will: ends the watcher (a
    // stop under way finishes first) and keeps the handlers to the process's end, so no signal
    // from here on goes unlooked-at. A first signal after this call writes its lastWord to fd at
    // once and ends the process with 128 plus the signal. Returns the signal that came before
    // (0 when none) for the caller to tell and end with.
    static int EndWatch(const LastWord& lastWord, int fd);

    // The first signal that came, 0 when none did.
    static int Received();
    static bool IsStopRequested() { return Received() != 0; }
    // 128 plus the signal (130 for SIGINT, 143 for SIGTERM); 0 when none came.
    static int ExitCode();
    // "SIGINT", "SIGTERM"; empty when none came.
    static std::string SignalName();

    // A hook that runs on the watcher while the object lives; destroying it waits for a hook
    // that is running.
    class CScopedHook {
    public:
        explicit CScopedHook(Hook hook);
        ~CScopedHook();
        CScopedHook(const CScopedHook&) = delete;
        CScopedHook& operator=(const CScopedHook&) = delete;

    private:
        int m_id;
    };

    // Tests: forgets a signal that came, so one process can be interrupted again.
    static void ResetForTest();
};
