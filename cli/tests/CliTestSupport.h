#pragma once
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the console program in its own temporary world: config folder, simulator state folder
// and log root, so tests may run in parallel.
class CliRun {
public:
    CliRun();
    QString Path(const QString& name) const { return m_dir.path() + "/" + name; }
    // Writes a file below the temporary folder and returns its path.
    QString WriteFile(const QString& name, const QString& text) const;
    void SetEnv(const QString& key, const QString& value) { m_env[key] = value; }
    // Starts the program; Finish() waits for it.
    void Start(const QStringList& args);
    bool WaitForOutput(const QString& text, int msecs = 30000);
    int Finish(int msecs = 180000);
    // Runs to the end and returns the exit code.
    int Run(const QStringList& args)
    {
        Start(args);
        return Finish();
    }
    const QString& Output() const { return m_output; }
    // What the program wrote to stderr.
    const QString& ErrorOutput() const { return m_errorOutput; }
    // The one QUIL_TOOL.log under the log root, or empty.
    QString ToolLog() const;
    QString ToolLogFolder() const;

private:
    QTemporaryDir m_dir;
    QMap<QString, QString> m_env;
    QProcess m_process;
    QString m_output;
    QString m_errorOutput;
};
