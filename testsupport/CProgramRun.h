#pragma once
// Runs a program of the suite (the console program by default) in its own temporary world:
// QUIL_CONFIG_DIR, QUIL_SIM_STATE and QUIL_LOG_ROOT name its folders, the caller's QUIL_SIM_PROFILE,
// QUIL_SIM_STATE, QUIL_SIM_FAULTS and QT_LOGGING_RULES are dropped unless set here, and the
// working folder is the temporary folder, so runs may go in parallel and one run can read back
// what another wrote.
#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextCodec>

#include <memory>

#include "testsupport/CChildProcess.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/QtPrinters.h"

// Whether the programs of this build carry AddressSanitizer (the tests' own code may be compiled
// without it: QUIL_SANITIZED_PROGRAMS says so).
constexpr bool kQuilAddressSanitizerBuild =
#if defined(QUIL_SANITIZED_PROGRAMS)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#elif defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

class CProgramRun {
public:
    explicit CProgramRun(const QString& program = QString::fromUtf8("QuilCLI"));

    const CTestFolders& Folders() const { return m_folders; }
    QString Path(const QString& relative) const { return m_folders.Path(relative); }
    // Writes a file (UTF-8) below the temporary folder and returns its path.
    QString WriteFile(const QString& relative, const QString& text) const;
    void SetEnv(const QString& key, const QString& value) { m_env[key] = value; }
    // The simulated target keeps its state in memory only, as when a user names no state
    // folder: for a run that reads back nothing of another run's and leaves nothing to one. It
    // then neither reads nor saves a state folder at each connection and disconnection.
    void KeepStateInMemory() { m_env.remove(QString::fromUtf8("QUIL_SIM_STATE")); }

    // Starts the program; Finish() waits for it and returns its exit code (-1 when it did not
    // start, crashed, or still runs after msecs: it is then stopped; Ending() tells which). The
    // waits are generous: sanitizer builds on a busy machine run the programs slowly.
    void Start(const QStringList& args);
    // `from`: where in Output() the text may begin (what came before it is not searched again).
    bool WaitForOutput(const QString& text, int msecs = 60000, int from = 0);
    // Sends a signal to the running program.
    void Signal(int signal) { m_process.Signal(signal); }
    // Whether the started program still runs.
    bool IsRunning() { return m_process.IsRunning(); }
    int Finish(int msecs = 180000);
    // Runs to the end and returns the exit code.
    int Run(const QStringList& args)
    {
        Start(args);
        return Finish();
    }
    // The shared libraries a start would load, as the dynamic loader lists them; it runs nothing
    // of the program. Empty when the listing failed.
    QString LoadedLibraries();
    // How the last run ended, for a failure message: "exit 7", "QuilHost did not start: ...",
    // "QuilHost was ended by signal 6 (SIGABRT) 0.07 s after its start", "QuilHost still ran
    // when its time limit of 180 s was up, 181 s after its start: it was stopped".
    const QString& Ending() const { return m_ending; }
    const QString& Output() const { return m_output; }
    // What the program wrote to stderr.
    const QString& ErrorOutput() const { return m_errorOutput; }
    // The one QUIL_TOOL.log below the log root ("logs") or below another folder of the run,
    // or empty.
    QString ToolLog(const QString& root = QString()) const { return m_folders.ToolLog(root); }
    QString ToolLogFolder(const QString& root = QString()) const { return m_folders.ToolLogFolder(root); }

private:
    void TakeOutput();

    QString m_program;
    CTestFolders m_folders;
    QMap<QString, QString> m_env;
    CChildProcess m_process;
    QElapsedTimer m_clock;  // from the last start
    QString m_ending;
    // The bytes of each channel so far. Standard output is decoded as it comes, by a decoder
    // that keeps a character split between two reads for the next one (a long run's output is
    // not decoded again at every read); the errors are decoded as a whole at the end.
    std::unique_ptr<QTextDecoder> m_outputDecoder;
    QByteArray m_errorBytes;
    QString m_output;
    QString m_errorOutput;
};
