/*
 * Starts a child program with a prepared environment, gathers what it prints and turns the way it
 * ended into an exit code and a readable sentence. Start clears what the run before left,
 * WaitForOutput can then follow the output while the program runs, and Finish comes last, because
 * it collects the rest and settles the ending. Folders and environment stay with the object, so
 * runs made in turn share them.
 */
#include "testsupport/CProgramRun.h"

#include <QDir>
#include <QProcessEnvironment>

#include <cstring>

#include "testsupport/QuilTestPaths.h"

CProgramRun::CProgramRun(const QString& program) : m_program(program)
{
    m_env[QString::fromUtf8("QUIL_CONFIG_DIR")] = m_folders.ConfigDir();
    m_env[QString::fromUtf8("QUIL_SIM_STATE")] = m_folders.StateDir();
    // A setting file without a log folder logs below the run's own log root.
    m_env[QString::fromUtf8("QUIL_LOG_ROOT")] = m_folders.LogDir();
}

QString CProgramRun::WriteFile(const QString& relative, const QString& text) const
{
    return m_folders.WriteFile(relative, text.toUtf8());
}

void CProgramRun::Start(const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The inherited values go before m_env is laid over the rest. A name set through SetEnv
    // therefore survives, and QUIL_SIM_STATE is absent from the child once KeepStateInMemory() has
    // taken it out of m_env.
    for (const char* key : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS", "QT_LOGGING_RULES"})
        env.remove(QLatin1String(key));
    for (auto it = m_env.constBegin(); it != m_env.constEnd(); ++it)
        env.insert(it.key(), it.value());
    // A fresh decoder keeps half a character left at the end of one run from joining the first
    // byte of the next.
    m_outputDecoder.reset(QTextCodec::codecForLocale()->makeDecoder());
    m_errorBytes.clear();
    m_output.clear();
    m_errorOutput.clear();
    m_ending.clear();
    m_clock.start();
    // A program named by its path (another build's) runs from there; a name, from this build.
    const QString path = QDir::isAbsolutePath(m_program) ? m_program : QString::fromUtf8(quiltest::BinDir()) + "/" + m_program;
    // The caller is not told here; Finish returns -1 for a failed start and keeps this text, which
    // holds the reason.
    if (!m_process.Start(path, args, env.toStringList(),
                         m_folders.Path()))
        m_ending = m_program + QString::fromUtf8(" did not start: ") + m_process.ErrorString();
}

void CProgramRun::TakeOutput()
{
    const QByteArray bytes = m_process.ReadAllStandardOutput();
    if (bytes.isEmpty())
        return;
    if (!m_outputDecoder)
        m_outputDecoder.reset(QTextCodec::codecForLocale()->makeDecoder());
    m_output += m_outputDecoder->toUnicode(bytes);
}

bool CProgramRun::WaitForOutput(const QString& text, int msecs, int from)
{
    // Each search begins where the text could still end in what came since the last one.
    const auto found = [&] {
        const bool isThere = m_output.indexOf(text, qMin(from, int(m_output.size()))) >= 0;
        // With "ready" (5 characters) and 12 characters of output, the next search begins at 12 -
        // 5 + 1 = 8: the last four characters may be the start of a match that the next read
        // completes.
        from = qMax(from, int(m_output.size()) - int(text.size()) + 1);
        return isThere;
    };
    TakeOutput();
    if (found())
        return true;
    // Each wait gets the full msecs again, so the total can be longer while output keeps coming.
    while (m_process.WaitForReadyRead(msecs)) {
        TakeOutput();
        if (found())
            return true;
    }
    // What it wrote before it ended counts too.
    TakeOutput();
    return found();
}

QString CProgramRun::LoadedLibraries()
{
    m_env[QString::fromUtf8("LD_TRACE_LOADED_OBJECTS")] = QString::fromUtf8("1");
    const bool listed = Run({}) == 0;
    // Left in place, the variable would make later runs of this object list libraries too.
    m_env.remove(QString::fromUtf8("LD_TRACE_LOADED_OBJECTS"));
    return listed ? m_output : QString();
}

int CProgramRun::Finish(int msecs)
{
    // A program still running after the wait has not succeeded: it is stopped and fails.
    const bool finished = m_process.WaitForFinished(msecs);
    // Taken before the kill and the second wait, so the reported time does not include them.
    const qint64 ranMs = m_clock.elapsed();
    if (!finished) {
        m_process.Kill();
        m_process.WaitForFinished(30000);
    }
    // Both channels are read before the outcome is judged, so the output is there for a failure
    // message on the -1 paths as well.
    TakeOutput();
    m_errorBytes += m_process.ReadAllStandardError();
    m_errorOutput = QString::fromLocal8Bit(m_errorBytes);
    // Two decimals below ten seconds, none from there on: 70 ms gives "0.07", 181000 ms gives
    // "181".
    const QString after = QString::number(double(ranMs) / 1000.0, 'f', ranMs < 10000 ? 2 : 0);
    if (m_process.FailedToStart()) {
        if (m_ending.isEmpty())
            m_ending = m_program + QString::fromUtf8(" did not start");
        return -1;
    }
    // A program killed above was also ended by a signal, so the time limit is checked before the
    // crash; otherwise the ending would blame the signal.
    if (!finished) {
        m_ending = QString::fromUtf8("%1 still ran when its time limit of %2 s was up, %3 s after its start: it was stopped")
                       .arg(m_program, QString::number(double(msecs) / 1000.0, 'g', 6), after);
        return -1;
    }
    if (m_process.Crashed()) {
        const int signal = m_process.EndSignal();
        // sigabbrev_np returns null for a number it does not know, which is then shown as "SIG?".
        const char* abbreviation = signal > 0 ? ::sigabbrev_np(signal) : nullptr;
        m_ending = signal > 0 ? QString::fromUtf8("%1 was ended by signal %2 (SIG%3) %4 s after its start")
                                    .arg(m_program)
                                    .arg(signal)
                                    .arg(QString::fromLatin1(abbreviation != nullptr ? abbreviation : "?"), after)
                              : QString::fromUtf8("%1 ended %2 s after its start in a way that could not be collected")
                                    .arg(m_program, after);
        return -1;
    }
    m_ending = QString::fromUtf8("exit %1").arg(m_process.ExitCode());
    return m_process.ExitCode();
}
