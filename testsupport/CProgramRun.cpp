#include "testsupport/CProgramRun.h"

#include <QProcessEnvironment>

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
    for (const char* key : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS", "QT_LOGGING_RULES"})
        env.remove(QLatin1String(key));
    for (auto it = m_env.constBegin(); it != m_env.constEnd(); ++it)
        env.insert(it.key(), it.value());
    m_outputBytes.clear();
    m_errorBytes.clear();
    m_output.clear();
    m_errorOutput.clear();
    m_process.Start(QString::fromUtf8(quiltest::BinDir()) + "/" + m_program, args, env.toStringList(),
                    m_folders.Path());
}

void CProgramRun::TakeOutput()
{
    m_outputBytes += m_process.ReadAllStandardOutput();
    m_output = QString::fromLocal8Bit(m_outputBytes);
}

bool CProgramRun::WaitForOutput(const QString& text, int msecs)
{
    TakeOutput();
    while (!m_output.contains(text) && m_process.WaitForReadyRead(msecs))
        TakeOutput();
    // What it wrote before it ended counts too.
    TakeOutput();
    return m_output.contains(text);
}

QString CProgramRun::LoadedLibraries()
{
    m_env[QString::fromUtf8("LD_TRACE_LOADED_OBJECTS")] = QString::fromUtf8("1");
    const bool listed = Run({}) == 0;
    m_env.remove(QString::fromUtf8("LD_TRACE_LOADED_OBJECTS"));
    return listed ? m_output : QString();
}

int CProgramRun::Finish(int msecs)
{
    // A program still running after the wait has not succeeded: it is stopped and fails.
    const bool finished = m_process.WaitForFinished(msecs);
    if (!finished) {
        m_process.Kill();
        m_process.WaitForFinished(30000);
    }
    TakeOutput();
    m_errorBytes += m_process.ReadAllStandardError();
    m_errorOutput = QString::fromLocal8Bit(m_errorBytes);
    if (!finished || m_process.FailedToStart() || m_process.Crashed())
        return -1;
    return m_process.ExitCode();
}
