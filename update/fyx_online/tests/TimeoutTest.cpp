// A service that stops answering half-way through a reply: every exchange ends at its time-out,
// is tried again and then on the fixed address, as a lost connection is; the console client
// fails instead of waiting for ever. The time-out settings and their defaults.
#include "CKitRenewPeerTest.h"

#include "fyx_online/CFyxSettings.h"
#include "fyx_online/FyxResultCodes.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

#include <QProcess>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

class TimeoutTest : public CKitRenewPeerTest
{
protected:
    // The stand-in answers every call of the operation with a reply that never completes.
    void StartStallingPeer(const QString& operation)
    {
        StartPeer(QJsonObject{{"replies", QJsonObject{{operation, QJsonObject{{"*", QJsonObject{{"stall", true}}}}}}}});
        AppendSettings("ReceiveTimeout = 300\n");
    }

    static double SecondsSince(Clock::time_point start)
    {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // The calls of the operation the stand-in logged, once it logged `expected` of them or ten
    // seconds passed: it logs a request as it reads it, and on a loaded machine it may read the
    // last one after the client gave up on it and ended.
    int LoggedCalls(const QString& operation, int expected)
    {
        QuilWaitFor([&] { return TransactionsOf(operation).size() >= expected; }, 10000);
        return TransactionsOf(operation).size();
    }
};

TEST_F(TimeoutTest, AStalledReplyIsALostConnectionRetriedAndThenSwitchedToTheFixedAddress)
{
    StartStallingPeer("GetVersionInfoList");
    ASSERT_TRUE(Connect());
    char list[64] = {};
    char* buffer = list;
    int size = sizeof list;
    const auto start = Clock::now();
    EXPECT_EQ(GetVersionInfoList(&m_handle, &buffer, &size), S_INVOKE_SERVICE_ERROR);
    // Four tries on the host name, the switch, four on the fixed address: eight time-outs of
    // 0.3 s, with room for a slow machine, and nowhere near a wait for ever.
    EXPECT_LT(SecondsSince(start), 30.0);
    EXPECT_EQ(LoggedCalls("GetVersionInfoList", 8), 8);
    EXPECT_EQ(CountContaining("Execute "), 6);
    EXPECT_TRUE(HasLine("Connect to " + Endpoint("127.0.0.1") + " and try again\n"));
    EXPECT_GE(CountContaining("Receive time-out"), 1);
    EXPECT_EQ(CountContaining("Exactly SOAP_TCP_ERROR"), 0);
}

TEST_F(TimeoutTest, TheConsoleClientFailsWithinItsTimeOuts)
{
    StartStallingPeer("InitConnection");
    QProcess cli;
    cli.setProgram(QString(quiltest::BinDir()) + "/fyx-cli");
    cli.setArguments({"--ini", Path("fyx_online.ini"), "versions"});
    const auto start = Clock::now();
    cli.start();
    ASSERT_TRUE(cli.waitForFinished(60000)) << "fyx-cli still waits for the service";
    EXPECT_LT(SecondsSince(start), 30.0);
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_EQ(cli.readAllStandardOutput().trimmed(), "S_INVOKE_SERVICE_ERROR");
    EXPECT_EQ(LoggedCalls("InitConnection", 8), 8);
}

// A service that sends a byte of its reply now and then, each pause shorter than the receive
// time-out: the time-out bounds the whole reply, so the exchange still ends at it (and fyx-cli
// fails as for a silent service instead of reading for minutes).
TEST_F(TimeoutTest, AReplyThatDripsEndsAtTheReceiveTimeOutAsAWhole)
{
    StartPeer(QJsonObject{
        {"replies", QJsonObject{{"GetVersionInfoList", QJsonObject{{"*", QJsonObject{{"drip", 0.05}}}}}}}});
    AppendSettings("ReceiveTimeout = 300\n");
    QProcess cli;
    cli.setProgram(QString(quiltest::BinDir()) + "/fyx-cli");
    cli.setArguments({"--ini", Path("fyx_online.ini"), "versions"});
    const auto start = Clock::now();
    cli.start();
    const bool finished = cli.waitForFinished(40000);
    if (!finished)
        cli.kill();
    ASSERT_TRUE(finished) << "fyx-cli still reads the dripping reply";
    EXPECT_LT(SecondsSince(start), 30.0);
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_EQ(cli.readAllStandardOutput().trimmed(), "S_INVOKE_SERVICE_ERROR");
    EXPECT_EQ(LoggedCalls("GetVersionInfoList", 8), 8);
}

TEST_F(TimeoutTest, TimeOutSettingsKeepTheirDefaultsUnlessSensible)
{
    struct SCase {
        const char* lines;
        int connect, send, receive;
    };
    const SCase cases[] = {
        {"", 10000, 30000, 30000},
        {"ConnectTimeout = 1500\nSendTimeout = 2000\nReceiveTimeout = 250\n", 1500, 2000, 250},
        // Zero would wait for ever; negative, huge and text values are no time-outs either.
        {"ConnectTimeout = 0\nSendTimeout = -5\nReceiveTimeout = 600001\n", 10000, 30000, 30000},
        {"ReceiveTimeout = soon\n", 10000, 30000, 30000},
    };
    for (const SCase& c : cases) {
        WriteSettings("127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.1");
        AppendSettings(c.lines);
        const SFyxTimeouts timeouts = CFyxSettings::Load().m_timeouts;
        EXPECT_EQ(timeouts.connectMs, c.connect) << c.lines;
        EXPECT_EQ(timeouts.sendMs, c.send) << c.lines;
        EXPECT_EQ(timeouts.receiveMs, c.receive) << c.lines;
    }
}

} // namespace
