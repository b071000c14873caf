#pragma once
// What the host's runs under a real X server share.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// An X server of the test's own, on the first free display; stopped with the object.
class CXvfb {
public:
    CXvfb()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            m_error = QStringLiteral("Xvfb is not installed (scripts/setup.sh installs it)");
            return;
        }
        // -displayfd: the server picks a free display and writes its number once it accepts
        // connections.
        m_process.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                  QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp")});
        if (!m_process.waitForStarted(10000)) {
            m_error = QStringLiteral("Xvfb did not start: ") + m_process.errorString();
            return;
        }
        QByteArray output;
        while (!output.contains('\n') && m_process.waitForReadyRead(30000))
            output += m_process.readAllStandardOutput();
        bool isNumber = false;
        const int display = output.trimmed().toInt(&isNumber);
        if (!isNumber) {
            m_error = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
            return;
        }
        m_display = QStringLiteral(":%1").arg(display);
    }

    ~CXvfb()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    const QString& Display() const { return m_display; }
    const QString& Error() const { return m_error; }

private:
    QProcess m_process;
    QString m_display;
    QString m_error;
};
