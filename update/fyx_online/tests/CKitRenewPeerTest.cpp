/*
 * Runs the tests against a separate python3 process that plays the update service and is driven
 * over its standard input and output. StartPeer launches or reuses that process, hands it a
 * scenario as one JSON line and writes an ini pointing at its port; Connect then opens the library
 * instance. What the library does comes back by two routes: the process's transaction log, reread
 * from disk at each call, and the debug lines and progress calls gathered in the globals below.
 * StartPeer has to come before StartSecondPeer and Endpoint, which use the port it stores.
 */
#include "CKitRenewPeerTest.h"

#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace {
// Library callbacks can run on a worker thread while the test reads, so each list has its own lock
// and readers get a copy.
std::mutex g_linesMutex;
std::vector<std::string> g_lines;
std::mutex g_progressMutex;
std::vector<std::pair<int, int>> g_progress;

void CollectLine(const char* text, int)
{
    std::lock_guard<std::mutex> lock(g_linesMutex);
    g_lines.emplace_back(text);
}
} // namespace

void CKitRenewPeerTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    QDir(m_dir.path()).mkpath("files");
    QDir(m_dir.path()).mkpath("uploads");
    f_setDebugPrint(CollectLine);
    ClearDebugLines();
    std::lock_guard<std::mutex> lock(g_progressMutex);
    g_progress.clear();
}

QProcess* CKitRenewPeerTest::s_peer = nullptr;
int CKitRenewPeerTest::s_peerPort = 0;

void CKitRenewPeerTest::TearDown()
{
    DestroyConnectionInstance(&m_handle);
    // The ini lies in this test's temporary folder, so the variable must not outlive it.
    unsetenv("FYX_ONLINE_INI");
}

void CKitRenewPeerTest::TearDownTestSuite()
{
    StopPeer();
}

// Port and pointer are cleared together, so a later StartPeer sees that nothing runs. A process
// that ignores terminate for 10 seconds is killed, then waited for again before its object is
// deleted.
void CKitRenewPeerTest::StopPeer()
{
    if (!s_peer)
        return;
    if (s_peer->state() != QProcess::NotRunning) {
        s_peer->terminate();
        if (!s_peer->waitForFinished(10000))
            s_peer->kill();
        s_peer->waitForFinished(10000);
    }
    delete s_peer;
    s_peer = nullptr;
    s_peerPort = 0;
}

int CKitRenewPeerTest::LaunchPeer(QProcess& peer, const QString& host, int port)
{
    // Only standard error is forwarded; standard output stays readable here because the PORT and
    // READY lines arrive on it.
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start("python3", {QString(quiltest::SourceDir()) + "/platform/update/kitrenew_peer.py", "--host", host,
                           "--port", QString::number(port), "--watch-stdin"});
    if (!peer.waitForStarted(10000))
        return 0;
    // Output may come in pieces, so this loops until a whole line is there. The 10 seconds apply
    // to each wait, not to their sum.
    while (!peer.canReadLine()) {
        if (!peer.waitForReadyRead(10000))
            return 0;
    }
    const QByteArray line = peer.readLine();
    // "PORT 40123\n" gives 40123; text that is no number gives 0, the same as a failed start.
    return line.startsWith("PORT ") ? line.mid(5).trimmed().toInt() : 0;
}

bool CKitRenewPeerTest::ResetPeer(QProcess& peer, const QJsonObject& scenario, const QString& logName)
{
    const QJsonObject command{{"scenario", scenario}, {"files", FilesDir()}, {"uploads", UploadsDir()},
                              {"log", Path(logName)}};
    // Compact JSON holds no line breaks, so the added one marks the end of the command.
    const QByteArray line = QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n';
    if (peer.write(line) != line.size())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!peer.canReadLine()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A spent deadline must end here: waitForReadyRead takes -1 as no time limit.
        if (left.count() <= 0 || !peer.waitForReadyRead(static_cast<int>(left.count())))
            return false;
    }
    const QByteArray answer = peer.readLine().trimmed();
    EXPECT_EQ(answer, "READY");
    return answer == "READY";
}

void CKitRenewPeerTest::StartPeer(const QJsonObject& scenario)
{
    // A stand-in a test made go away is replaced.
    if (s_peer && (s_peer->state() != QProcess::Running || s_peer->waitForFinished(0)))
        StopPeer();
    if (!s_peer) {
        s_peer = new QProcess;
        s_peerPort = LaunchPeer(*s_peer, "127.0.0.1", 0);
        // A failed launch leaves no half-started process behind, so the next test tries again.
        if (s_peerPort == 0)
            StopPeer();
        ASSERT_NE(s_peerPort, 0) << "the update-service stand-in did not start";
    }
    m_port = s_peerPort;
    ASSERT_TRUE(ResetPeer(*s_peer, scenario, "transactions.jsonl")) << "the update-service stand-in did not answer";
    WriteSettings("127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.1");
}

void CKitRenewPeerTest::StartSecondPeer(QProcess& peer, const QJsonObject& scenario, const QString& host,
                                        const QString& logName)
{
    // The port is fixed by the first process, so a different one, or 0 for no start, fails the
    // test.
    ASSERT_EQ(LaunchPeer(peer, host, m_port), m_port) << "the second stand-in did not start";
    ASSERT_TRUE(ResetPeer(peer, scenario, logName + ".jsonl")) << "the second stand-in did not answer";
}

void CKitRenewPeerTest::WriteSettings(const QString& site1Host, const QString& site1Address, const QString& site2Host,
                                      const QString& site2Address)
{
    const QString ini = Path("fyx_online.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The four-argument call fills %1 to %4 in one pass, which leaves %5 for the port.
    file.write(QString("[ServerSite]\nSite1Host = %1\nSite1Address = %2\nSite2Host = %3\nSite2Address = %4\n"
                       "Port = %5\n")
                   .arg(site1Host, site1Address, site2Host, site2Address)
                   .arg(m_port)
                   .toUtf8());
    file.close();
    // Set after the close, so the file is complete on disk once the variable names it.
    setenv("FYX_ONLINE_INI", ini.toUtf8().constData(), 1);
}

void CKitRenewPeerTest::AppendSettings(const QByteArray& lines)
{
    QFile file(Path("fyx_online.ini"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(lines);
}

RUXINSTANCE* CKitRenewPeerTest::Connect()
{
    m_handle = CreateConnectionInstance("fyx-tests");
    if (!m_handle)
        return nullptr;
    char exchange[256] = {};
    char* buffer = exchange;
    int size = sizeof exchange;
    const int result = Authentication(&m_handle, "tester", 6, &buffer, &size);
    // A refused authentication is recorded as a failure but the handle is still returned; a null
    // result means only that no instance was created.
    EXPECT_EQ(result, 0);
    return m_handle;
}

void CKitRenewPeerTest::WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads the same as an empty one.
QByteArray CKitRenewPeerTest::ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string CKitRenewPeerTest::Endpoint(const QString& host) const
{
    return QString("http://%1:%2/KitRenewV1626.asmx").arg(host).arg(m_port).toStdString();
}

// A missing log gives an empty list, so a count of 0 alone does not prove that the service ran.
QVector<QJsonObject> CKitRenewPeerTest::Transactions(const QString& logName)
{
    QVector<QJsonObject> entries;
    QFile file(Path(logName));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            entries.append(QJsonDocument::fromJson(line).object());
    return entries;
}

QVector<QJsonObject> CKitRenewPeerTest::TransactionsOf(const QString& operation)
{
    QVector<QJsonObject> entries;
    for (const QJsonObject& entry : Transactions())
        if (entry.value("op").toString() == operation)
            entries.append(entry);
    return entries;
}

QString CKitRenewPeerTest::Header(const QJsonObject& transaction, const QString& name)
{
    // Each header is a [name, value] pair; with repeated names the first one wins.
    for (const QJsonValue& header : transaction.value("headers").toArray())
        if (header.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return header.toArray().at(1).toString();
    return QString();
}

std::vector<std::string> CKitRenewPeerTest::DebugLines()
{
    std::lock_guard<std::mutex> lock(g_linesMutex);
    return g_lines;
}

// Matches the whole line, including its trailing line break.
bool CKitRenewPeerTest::HasLine(const std::string& line)
{
    for (const std::string& l : DebugLines())
        if (l == line)
            return true;
    return false;
}

int CKitRenewPeerTest::CountContaining(const std::string& text)
{
    int count = 0;
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    for (const std::string& l : DebugLines())
        count += l.find(text) != std::string::npos ? 1 : 0;
    return count;
}

void CKitRenewPeerTest::ClearDebugLines()
{
    std::lock_guard<std::mutex> lock(g_linesMutex);
    g_lines.clear();
}

std::vector<std::pair<int, int>> CKitRenewPeerTest::Progress()
{
    std::lock_guard<std::mutex> lock(g_progressMutex);
    return g_progress;
}

int CKitRenewPeerTest::RecordProgress(int status, int percent)
{
    std::lock_guard<std::mutex> lock(g_progressMutex);
    g_progress.emplace_back(status, percent);
    return 0;
}

void CKitRenewPeerTest::WaitForFinalProgress()
{
    // Only a nonzero status ends the wait, so this suits failed or cancelled transfers; a
    // successful one ends with (0, 100) and would run into the time-out. The outcome is not
    // reported to the caller.
    QuilWaitFor([] { return !Progress().empty() && Progress().back().first != 0; });
}

void CKitRenewPeerTest::CancelFromAnotherThread(std::thread& canceller, void (*cancel)(),
                                                const std::atomic<std::uint8_t>& stop)
{
    // The caller must join this thread before reusing the variable, since assigning to a joinable
    // std::thread terminates the program.
    canceller = std::thread(cancel);
    QuilWaitFor([&stop] { return stop != 0; });
}
