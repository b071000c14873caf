#include "testsupport/CProgramRun.h"

#include <QProcessEnvironment>

#include "testsupport/QuilTestPaths.h"

CProgramRun::CProgramRun(const QString& program) : m_program(program)
{
    m_env[QStringLiteral("QUIL_CONFIG_DIR")] = m_folders.ConfigDir();
    m_env[QStringLiteral("QUIL_SIM_STATE")] = m_folders.StateDir();
}

QString CProgramRun::WriteFile(const QString& relative, const QString& text) const
{
    return m_folders.WriteFile(relative, text.toUtf8());
}

void CProgramRun::Start(const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* key : {"QUIL_SIM_PROFILE", "QUIL_SIM_FAULTS", "QT_LOGGING_RULES"})
        env.remove(QLatin1String(key));
    // The GUI host runs without the leak check: under load its tracer at times crashed at exit
    // ("LeakSanitizer has encountered a fatal error", no leak reported), failing a run whose
    // steps had all passed. The pages it opens keep their leak checks in the widget tests.
    if (m_program == QLatin1String("QuilHost") && !env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    for (auto it = m_env.constBegin(); it != m_env.constEnd(); ++it)
        env.insert(it.key(), it.value());
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setWorkingDirectory(m_folders.Path());
    m_output.clear();
    m_errorOutput.clear();
    m_process.start(QString::fromUtf8(quiltest::BinDir()) + "/" + m_program, args);
    m_process.waitForStarted();
}

bool CProgramRun::WaitForOutput(const QString& text, int msecs)
{
    while (!m_output.contains(text)) {
        if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(msecs))
            break;
        m_output += QString::fromLocal8Bit(m_process.readAllStandardOutput());
    }
    return m_output.contains(text);
}

int CProgramRun::Finish(int msecs)
{
    // A program still running after the wait has not succeeded: it is stopped and fails.
    const bool finished = m_process.waitForFinished(msecs) || m_process.state() == QProcess::NotRunning;
    if (!finished) {
        m_process.kill();
        m_process.waitForFinished();
    }
    m_output += QString::fromLocal8Bit(m_process.readAllStandardOutput());
    m_errorOutput += QString::fromLocal8Bit(m_process.readAllStandardError());
    if (!finished || m_process.error() == QProcess::FailedToStart || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}
