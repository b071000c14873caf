#pragma once
// The X server of the host's runs under a real display platform: one per test program, shared by
// its tests. Starting one (and its keymap compiler) took about as long as a short host run, and
// each host run is a client of its own that leaves nothing behind on the server when it exits.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <memory>

// An X server of the test's own, on the first free display; stopped with the object.
class CXvfb {
public:
    // `screen`: width x height x depth of its one screen.
    explicit CXvfb(const QString& screen = QString::fromUtf8("1280x1024x24"))
    {
        const QString program = QStandardPaths::findExecutable(QString::fromUtf8("Xvfb"));
        if (program.isEmpty()) {
            m_error = QString::fromUtf8("Xvfb is not installed (scripts/setup.sh installs it)");
            return;
        }
        // -displayfd: the server picks a free display and writes its number once it accepts
        // connections. -noreset: a server resets when its last client leaves, which is after every
        // host run, and compiled its keymap again each time (a keymap compiler started per run,
        // some 40 ms of processor time); what a run leaves on the server goes with its connection.
        m_process.start(program, {QString::fromUtf8("-displayfd"), QString::fromUtf8("1"), QString::fromUtf8("-screen"),
                                  QString::fromUtf8("0"), screen, QString::fromUtf8("-nolisten"),
                                  QString::fromUtf8("tcp"), QString::fromUtf8("-noreset")});
        if (!m_process.waitForStarted(10000)) {
            m_error = QString::fromUtf8("Xvfb did not start: ") + m_process.errorString();
            return;
        }
        QByteArray output;
        while (!output.contains('\n') && m_process.waitForReadyRead(30000))
            output += m_process.readAllStandardOutput();
        bool isNumber = false;
        const int display = output.trimmed().toInt(&isNumber);
        if (!isNumber) {
            m_error = QString::fromUtf8("Xvfb named no display: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
            return;
        }
        m_display = QString::fromUtf8(":%1").arg(display);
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
    // Running and still taking connections. A server that died (killed from outside, say) is
    // only seen as finished once its end is collected, which no event loop of a test may do:
    // collect it here, and check the display's socket too.
    bool IsRunning() const
    {
        if (m_process.state() != QProcess::Running || m_display.isEmpty())
            return false;
        if (const_cast<QProcess&>(m_process).waitForFinished(0))
            return false;
        return QFileInfo::exists(QString::fromUtf8("/tmp/.X11-unix/X") + m_display.mid(1));
    }

    // The program's X server, started on first use and again when it has gone; stopped with the
    // application object.
    static const CXvfb& Shared()
    {
        static std::unique_ptr<CXvfb> server;
        static bool isRegistered = false;
        if (!server || !server->IsRunning())
            server = std::make_unique<CXvfb>();
        if (!isRegistered) {
            isRegistered = true;
            qAddPostRoutine([] { server.reset(); });
        }
        return *server;
    }
    // The same with a laptop's screen of 1366 x 768, where a window must fit to be used.
    static const CXvfb& SharedLaptopScreen()
    {
        static std::unique_ptr<CXvfb> server;
        static bool isRegistered = false;
        if (!server || !server->IsRunning())
            server = std::make_unique<CXvfb>(QString::fromUtf8("1366x768x24"));
        if (!isRegistered) {
            isRegistered = true;
            qAddPostRoutine([] { server.reset(); });
        }
        return *server;
    }

    // The same with the smaller laptop screen of 1280 x 720, the least the windows must be whole on.
    static const CXvfb& SharedSmallLaptopScreen()
    {
        static std::unique_ptr<CXvfb> server;
        static bool isRegistered = false;
        if (!server || !server->IsRunning())
            server = std::make_unique<CXvfb>(QString::fromUtf8("1280x720x24"));
        if (!isRegistered) {
            isRegistered = true;
            qAddPostRoutine([] { server.reset(); });
        }
        return *server;
    }

private:
    QProcess m_process;
    QString m_display;
    QString m_error;
};
