#pragma once
// A fixture with the update-service stand-in running on loopback with a scenario, its files and
// uploads in the test's own folder, and fyx_online.ini naming it. The library's debug lines are
// collected. One stand-in serves the whole suite: the first test that asks for it starts it, and
// every test starts its service afresh (scenario, call counts, uploads, connection numbers, log).
#include "fyx_online/FyxOnline.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CKitRenewPeerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Ends the suite's stand-in.
    static void TearDownTestSuite();

    // Gives the suite's stand-in on 127.0.0.1 (started when none runs) a fresh service with the
    // scenario and this test's folders and log; writes the settings with both sites on it.
    void StartPeer(const QJsonObject& scenario = {});
    // Another stand-in on another loopback address and the same port, with a log of its own.
    void StartSecondPeer(QProcess& peer, const QJsonObject& scenario, const QString& host, const QString& logName);
    // The suite's stand-in, once StartPeer has run.
    static QProcess& Peer() { return *s_peer; }
    // Ends the suite's stand-in (after a test made it go away); the next StartPeer starts another.
    static void StopPeer();
    void WriteSettings(const QString& site1Host, const QString& site1Address, const QString& site2Host,
                       const QString& site2Address);
    // Adds lines to the [ServerSite] section WriteSettings wrote (it is the file's last).
    void AppendSettings(const QByteArray& lines);
    // CreateConnectionInstance + Authentication.
    RUXINSTANCE* Connect();

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString FilesDir() const { return Path("files"); }
    QString UploadsDir() const { return Path("uploads"); }
    void WriteBytes(const QString& path, const QByteArray& bytes);
    QByteArray ReadBytes(const QString& path);
    std::string Endpoint(const QString& host) const;

    // The stand-in's transaction log.
    QVector<QJsonObject> Transactions(const QString& logName = "transactions.jsonl");
    QVector<QJsonObject> TransactionsOf(const QString& operation);
    static QString Header(const QJsonObject& transaction, const QString& name);

    static std::vector<std::string> DebugLines();
    static bool HasLine(const std::string& line);
    static int CountContaining(const std::string& text);
    static void ClearDebugLines();

    // Progress calls of the transfer that runs (one at a time).
    static std::vector<std::pair<int, int>> Progress();

    // Waits (with a time-out) until the running transfer's last progress call has come.
    static void WaitForFinalProgress();

public:
    // A progress callback that records its calls.
    static int RecordProgress(int status, int percent);
    // From a progress callback: cancels on another thread and returns once the stop is asked
    // for, so the worker sees it before its next part or block.
    static void CancelFromAnotherThread(std::thread& canceller, void (*cancel)(),
                                        const std::atomic<std::uint8_t>& stop);

protected:

    // Starts a stand-in; the port it listens on, 0 when it did not start.
    static int LaunchPeer(QProcess& peer, const QString& host, int port);
    // Starts the stand-in's service afresh with the scenario, this test's folders and the log
    // file logName; false when it did not answer READY.
    bool ResetPeer(QProcess& peer, const QJsonObject& scenario, const QString& logName);

    QTemporaryDir m_dir;
    int m_port = 0;
    RUXINSTANCE* m_handle = nullptr;

private:
    static QProcess* s_peer;
    static int s_peerPort;
};
