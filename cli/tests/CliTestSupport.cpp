#include "CliTestSupport.h"
#include "QuilTestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>

CliRun::CliRun()
{
    QDir(m_dir.path()).mkpath("configs");
    QDir(m_dir.path()).mkpath("state");
    QDir(m_dir.path()).mkpath("logs");
    m_env["QUIL_CONFIG_DIR"] = Path("configs");
    m_env["QUIL_SIM_STATE"] = Path("state");
}

QString CliRun::WriteFile(const QString& name, const QString& text) const
{
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    return path;
}

void CliRun::Start(const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* key : {"QUIL_SIM_PROFILE", "QUIL_SIM_FAULTS", "QT_LOGGING_RULES"})
        env.remove(key);
    for (auto it = m_env.constBegin(); it != m_env.constEnd(); ++it)
        env.insert(it.key(), it.value());
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setWorkingDirectory(m_dir.path());
    m_output.clear();
    m_errorOutput.clear();
    m_process.start(QString(quiltest::BinDir()) + "/QuilCLI", args);
    m_process.waitForStarted();
}

bool CliRun::WaitForOutput(const QString& text, int msecs)
{
    while (!m_output.contains(text)) {
        if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(msecs))
            break;
        m_output += QString::fromLocal8Bit(m_process.readAllStandardOutput());
    }
    return m_output.contains(text);
}

int CliRun::Finish(int msecs)
{
    m_process.waitForFinished(msecs);
    m_output += QString::fromLocal8Bit(m_process.readAllStandardOutput());
    m_errorOutput += QString::fromLocal8Bit(m_process.readAllStandardError());
    if (m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

QString CliRun::ToolLogFolder() const
{
    QDirIterator it(Path("logs"), {"QUIL_TOOL.log"}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QFileInfo(it.next()).absolutePath() : QString();
}

QString CliRun::ToolLog() const
{
    const QString folder = ToolLogFolder();
    if (folder.isEmpty())
        return QString();
    QFile f(folder + "/QUIL_TOOL.log");
    f.open(QIODevice::ReadOnly);
    return QString::fromLocal8Bit(f.readAll());
}
