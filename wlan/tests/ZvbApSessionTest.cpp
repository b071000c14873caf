#include "ZvbTestSupport.h"

#include "CZvbFakeAp.h"
#include "testsupport/QuilTestPaths.h"
#include "wlan/apsession/CZvbApSession.h"
#include "wlan/apsession/CZvbDumpLog.h"
#include "wlan/apsession/CZvbTelnetStream.h"
#include "testsupport/QuilWaitFor.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ApTestBytes(std::initializer_list<int> bytes)
{
    std::string text;
    for (const int b : bytes)
        text += char(b);
    return text;
}

// A listening socket on a free loopback port; -1 on failure.
int ApTestListen(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 2) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(at.sin_port);
    return fd;
}

TEST(ZvbTelnetStreamTest, NegotiationsAreAnsweredAndCommandsTakenOutOfTheText)
{
    const struct
    {
        const char* name;
        std::string received, reply, normal;
    } cases[] = {
        {"echo and go-ahead", ApTestBytes({255, 253, 1, 255, 251, 3}) + "login: ",
         ApTestBytes({255, 251, 1, 255, 253, 3}), "login: "},
        {"terminal type", ApTestBytes({255, 253, 24}), ApTestBytes({255, 252, 24}), ""},
        {"other WILL and the DONT/WONT forms",
         ApTestBytes({255, 251, 31, 255, 252, 1, 255, 254, 3}),
         ApTestBytes({255, 254, 31, 255, 254, 1, 255, 252, 3}), ""},
        {"GA inside text", "ab" + ApTestBytes({255, 249}) + "cd", "", "abcd"},
        {"escaped 255", ApTestBytes({'x', 255, 255, 'y'}), "", ApTestBytes({'x', 255, 'y'})},
        {"subnegotiation of echo", ApTestBytes({255, 250, 1, '1', 255, 240}) + "z",
         ApTestBytes({255, 250, 1, '0', 255, 240}), "z"},
        {"subnegotiation of another option", ApTestBytes({255, 250, 24, '1', 255, 240}), "", ""},
        {"IAC at the end", ApTestBytes({'q', 255}), "", "q"},
        {"negotiation cut short", ApTestBytes({'q', 255, 253}), "", "q"},
    };
    for (const auto& c : cases) {
        CZvbTelnetStream stream;
        stream.SplitReceivedText(c.received.data(), c.received.size());
        const std::string reply = stream.ProcessOptions();
        EXPECT_EQ(reply, c.reply) << c.name;
        EXPECT_EQ(stream.NormalText(), c.normal) << c.name;
    }
}

TEST(ZvbTelnetStreamTest, ALineSplitAcrossChunksReachesTheDumpTextWhole)
{
    CZvbTelnetStream stream;
    stream.SplitReceivedText("abc", 3);
    EXPECT_EQ(stream.DumpText(), "");
    stream.ClearRawText();
    stream.SplitReceivedText("def\r\n", 5);
    EXPECT_EQ(stream.TakeDumpText(), "abcdef\r\n");
    EXPECT_EQ(stream.DumpText(), "");
}

// The session against a peer the test plays itself: the session connects to the test's listener
// and each chunk goes through ProcessMessage, so what the session sends back can be read.
class ZvbApSessionTest : public CZvbTest
{
protected:
    void SetUp() override
    {
        CZvbTest::SetUp();
        m_listen = ApTestListen(m_port);
        ASSERT_GE(m_listen, 0);
    }
    void TearDown() override
    {
        m_engine.reset();
        if (m_peer >= 0)
            ::close(m_peer);
        ::close(m_listen);
        CZvbTest::TearDown();
    }
    void Connect(const std::string& user, const std::string& extra = "")
    {
        WriteSettings("APIP=127.0.0.1\nAPPort=" + std::to_string(m_port) + "\nAPUser=" + user +
                      "\nAPPwd=s3cret-pw\n" + extra);
        m_engine = std::make_unique<ULMAX>();
        ASSERT_EQ(m_engine->ApSession().ConnectDevice(), 1);
        pollfd p {m_listen, POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 5000), 1);
        m_peer = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(m_peer, 0);
    }
    // Hands one chunk to the session and returns what it sent back.
    std::string Chunk(const std::string& text)
    {
        m_engine->ApSession().ProcessMessage(text.data(), int(text.size()));
        std::string sent;
        char buffer[256];
        pollfd p {m_peer, POLLIN, 0};
        while (::poll(&p, 1, 50) == 1) {
            const ssize_t n = ::recv(m_peer, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            sent.append(buffer, std::size_t(n));
        }
        return sent;
    }

    int m_listen = -1, m_peer = -1, m_port = 0;
    std::unique_ptr<ULMAX> m_engine;
};

TEST_F(ZvbApSessionTest, CredentialsGoOutOnlyAfterTheirPrompts)
{
    Connect("admin");
    const struct
    {
        std::string chunk, sent;
        int processCnt;
    } steps[] = {
        // Text without prompts steps the counter but sends nothing.
        {"Welcome to the access point\r\n", "", 1},
        {"more banner\r\n", "", 2},
        {"still more\r\n", "", 3},
        {"and more\r\n", "", 4},
        {ApTestBytes({255, 253, 1, 255, 251, 3}) + "login: ", ApTestBytes({255, 251, 1, 255, 253, 3}) + "admin\r\n",
         2},
        {"\r\n", "", 3},
        {"Password: ", "s3cret-pw\r\n", 3},
        {"\r\n# ", "ated\r\n", 4},
        {"# ", "", 5},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(Chunk(step.chunk), step.sent) << step.chunk;
        EXPECT_EQ(m_engine->ApSession().ProcessCnt(), step.processCnt) << step.chunk;
    }
    EXPECT_EQ(m_engine->Device().bDeviceConnect, 1);
    // The counter stops at 12; without a prompt nothing more is sent.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Chunk("x"), "");
    EXPECT_EQ(m_engine->ApSession().ProcessCnt(), 12);
    EXPECT_FALSE(TraceHas("s3cret-pw"));
}

TEST_F(ZvbApSessionTest, ABlankUserNameSkipsTheLogInAndStartsTheDaemonOnTheFirstText)
{
    Connect("   ");
    EXPECT_EQ(m_engine->ApSession().ProcessCnt(), 3);
    EXPECT_EQ(Chunk("# "), "ated\r\n");
    EXPECT_EQ(m_engine->Device().bDeviceConnect, 1);
    EXPECT_EQ(Chunk("# "), "");
}

TEST_F(ZvbApSessionTest, OperationNotPermittedBecomesRootOnlyWhenTheSettingsAllowIt)
{
    const struct
    {
        const char* settings;
        std::string afterError, afterPrompt;
    } cases[] = {
        {"", "", ""},
        {"APAllowSudo=1\n", "sudo bash\r\n", "s3cret-pw\r\n"},
    };
    for (const auto& c : cases) {
        Connect("", c.settings);
        EXPECT_EQ(Chunk("# "), "ated\r\n");
        EXPECT_EQ(Chunk("dmesg: read kernel buffer failed: Operation not permitted\r\n# "), c.afterError)
            << c.settings;
        // The password waits for the prompt of sudo.
        EXPECT_EQ(Chunk("[sudo] password for root: "), c.afterPrompt) << c.settings;
        EXPECT_FALSE(TraceHas("s3cret-pw"));
        m_engine.reset();
        ::close(m_peer);
        m_peer = -1;
    }
}

TEST_F(ZvbApSessionTest, TheDumpDebugCopiesKeepTheTextOfEachNotification)
{
    Connect("", "DumpDebug=1\n");
    Chunk("line one\r\n# ");
    std::ifstream normal(Folder() / "DumpLog.txt"), dump(Folder() / "DriverLog2.txt");
    std::string normalText((std::istreambuf_iterator<char>(normal)), std::istreambuf_iterator<char>());
    std::string dumpText((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    EXPECT_EQ(normalText, "line one\r\n\n# >g<\r\n");
    EXPECT_EQ(dumpText, "line one\r\n>g<\r\n");
}

std::string ApTestRead(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string ApTestFixture()
{
    return ApTestRead(ZVB_FAKEAP_LOG);
}

// The whole road against the fake access point on loopback: connect, log in, start the daemon,
// ask for the kernel log and find the dump files with their done markers.
class ZvbFakeApTest : public CZvbTest
{
protected:
    std::unique_ptr<CZvbFakeAp> StartAp(bool notPermitted)
    {
        CZvbFakeAp::SConfig config;
        config.port = 0;
        config.user = "tulep";
        config.password = "pw-of-the-ap";
        config.kernelLog = ApTestFixture();
        config.notPermitted = notPermitted;
        auto ap = std::make_unique<CZvbFakeAp>(config);
        std::string error;
        EXPECT_TRUE(ap->Start(&error)) << error;
        return ap;
    }
};

TEST_F(ZvbFakeApTest, ConnectLogInAndDumpLeaveTheResultFilesWithTheirDoneMarkers)
{
    const struct
    {
        bool notPermitted;
        const char* settings;
    } cases[] = {{false, ""}, {true, "APAllowSudo=1\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notPermitted);
        auto ap = StartAp(c.notPermitted);
        WriteFile("rxv.csv", "name,word,lo,hi,signed,scale\nA,0,4,7,1,1\nB,2,0,15,0,0\n");
        WriteSettings("APIP=127.0.0.1\nAPPort=" + std::to_string(ap->Port()) +
                      "\nAPUser=tulep\nAPPwd=pw-of-the-ap\nAPConnectWait=5000\nRxVectorSetting=rxv.csv\n"
                      "RxVectorResult=rxv-result.csv\n" + c.settings);
        {
            ULMAX engine;
            ASSERT_EQ(engine.PLOX_SetDeviceType(2), 1);
            engine.DumpLog().ReadRxVectorSetting();
            ASSERT_EQ(engine.PLOX_DeviceConnectThread(), 1);
            ASSERT_EQ(engine.Device().bDeviceConnect, 1);
            ASSERT_EQ(engine.PLOX_Dump("Err", 1), 1);
            const std::filesystem::path rdd = Folder() / "rdd_pulse_done.txt";
            const std::filesystem::path rxv = Folder() / "dump_RXV_done.txt";
            const std::filesystem::path recal = Folder() / "recal_done.txt";
            if (c.notPermitted) {
                // The first answer is refused; sudo, the password, then the log of a second request.
                ASSERT_TRUE(QuilWaitFor([&] {
                    const std::string t = ap->Transcript();
                    const auto first = t.find("pw-of-the-ap");
                    return first != std::string::npos && t.find("pw-of-the-ap", first + 1) != std::string::npos;
                }));
                EXPECT_NE(ap->Commands().find("sudo bash"), std::string::npos);
                engine.PLOX_Dump("Err", 1);
            }
            ASSERT_TRUE(QuilWaitFor([&] {
                return std::filesystem::exists(rdd) && std::filesystem::exists(rxv) && std::filesystem::exists(recal);
            }));
            EXPECT_EQ(engine.PLOX_CloseAdapter(), 0);
            EXPECT_EQ(engine.Device().bDeviceConnect, 0);
        }
        EXPECT_EQ(ApTestRead(Folder() / "dump_RXV.hex"),
                  "[  100.000002] RXV DUMP START\n000000f0\n00001234\n0000abcd\n");
        EXPECT_EQ(ApTestRead(Folder() / "rxv-result.csv"), "Name,A,B,\n1,-0.50,43981.00,\n");
        EXPECT_EQ(ApTestRead(Folder() / "rdd_pulse.hex"),
                  "[  100.000011] [RDD] pulse 0 width 12 power -40\r\n"
                  "[  100.000012] [RDD] pulse 1 width 13 power -41\r\n");
        EXPECT_EQ(ApTestRead(Folder() / "CalID3"), "CALID3\r\nPHY_00F4\tRF0_3A0 \t\r\n0000001F\t00000A5A\t\r\n");
        EXPECT_EQ(ApTestRead(Folder() / "err.txt"), "[  100.000030] wlan: Err calibration timeout\r\n");
        const std::string transcript = ap->Transcript();
        // The log-in went out after its prompts, the daemon and the kernel-log command after it.
        EXPECT_NE(transcript.find("tulep\r\npw-of-the-ap\r\nated\r\ndmesg -c -s 50000\r\n"), std::string::npos)
            << transcript;
        EXPECT_FALSE(TraceHas("pw-of-the-ap"));
        ap->Stop();
        for (const char* name : {"dump_RXV.hex", "rxv-result.csv", "rdd_pulse.hex", "CalID3", "err.txt",
                                 "rdd_pulse_done.txt", "dump_RXV_done.txt", "recal_done.txt"})
            std::filesystem::remove(Folder() / name);
    }
}

// The four-text connect logs in like the plain one; the password stays out of the trace.
TEST_F(ZvbFakeApTest, TheFourTextConnectLogsInLikeThePlainOne)
{
    auto ap = StartAp(false);
    WriteSettings("APIP=127.0.0.1\nAPPort=" + std::to_string(ap->Port()) +
                  "\nAPUser=tulep\nAPPwd=pw-of-the-ap\nAPConnectWait=5000\n");
    ULMAX engine;
    ASSERT_EQ(engine.PLOX_SetDeviceType(2), 1);
    EXPECT_EQ(engine.PLOX_DeviceConnectExt("127.0.0.1", "tulep", "unused", "pw-of-the-ap"), 1);
    ASSERT_TRUE(QuilWaitFor([&] { return ap->Transcript().find("tulep\r\npw-of-the-ap\r\nated\r\n") != std::string::npos; }))
        << ap->Transcript();
    EXPECT_TRUE(TraceHas("ULMAX::PLOX_DeviceConnectExt"));
    EXPECT_FALSE(TraceHas("pw-of-the-ap"));
    EXPECT_EQ(engine.PLOX_CloseAdapter(), 0);
}

TEST_F(ZvbFakeApTest, WithoutSudoAllowedARefusedLogStaysRefused)
{
    auto ap = StartAp(true);
    WriteSettings("APIP=127.0.0.1\nAPPort=" + std::to_string(ap->Port()) +
                  "\nAPUser=tulep\nAPPwd=pw-of-the-ap\nAPConnectWait=5000\n");
    ULMAX engine;
    ASSERT_EQ(engine.PLOX_DeviceConnectThread(), 1);
    ASSERT_EQ(engine.PLOX_Dump("", 0), 1);
    ASSERT_TRUE(QuilWaitFor([&] { return TraceHas("sudo not allowed"); }));
    EXPECT_EQ(ap->Commands().find("sudo"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "rdd_pulse_done.txt"));
}

TEST_F(ZvbFakeApTest, TheConnectWaitEndsWhenTheAccessPointNeverAnswers)
{
    // A listener that never accepts or answers: the log-in cannot finish.
    int port = 0;
    const int quiet = ApTestListen(port);
    ASSERT_GE(quiet, 0);
    WriteSettings("APIP=127.0.0.1\nAPPort=" + std::to_string(port) +
                  "\nAPUser=tulep\nAPPwd=x\nAPConnectWait=200\n");
    ULMAX engine;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(engine.PLOX_DeviceConnectThread(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(engine.Device().bDeviceConnect, 0);
    ::close(quiet);
}

// A session that sends nothing, or takes none of its answers, is closed at its idle time-out;
// the others go on.
TEST_F(ZvbFakeApTest, ASessionIdlePastItsTimeOutIsClosed)
{
    CZvbFakeAp::SConfig config;
    config.port = 0;
    config.user = "tulep";
    config.password = "pw";
    config.idleTimeoutMs = 300;
    CZvbFakeAp ap(config);
    std::string error;
    ASSERT_TRUE(ap.Start(&error)) << error;
    auto connectTo = [&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at {};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<std::uint16_t>(ap.Port()));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        return fd;
    };
    // Reads until the session is closed (or 10 s pass): true when it was.
    auto closedByTheAp = [](int fd) {
        char buffer[65536];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p {fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return true;
        }
        return false;
    };
    const int silent = connectTo();
    const int deaf = connectTo();
    // The deaf one sends commands until its queues are full and reads none of the echo.
    const std::string lines = "tulep\r\npw\r\n" + std::string(4096, 'x') + "\r\n";
    for (int i = 0; i < 100000 && ::send(deaf, lines.data(), lines.size(), MSG_DONTWAIT | MSG_NOSIGNAL) > 0; ++i) {
    }
    EXPECT_TRUE(closedByTheAp(silent));
    EXPECT_TRUE(closedByTheAp(deaf));
    // A new session is served as the first ones were.
    const int next = connectTo();
    std::string seen;
    EXPECT_TRUE(QuilWaitFor([&] {
        char buffer[512];
        const ssize_t n = ::recv(next, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            seen.append(buffer, std::size_t(n));
        return seen.find("login: ") != std::string::npos;
    }));
    for (const int fd : {silent, deaf, next})
        ::close(fd);
    ap.Stop();
}

std::string ApTestCommandOutput(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

TEST_F(ZvbFakeApTest, TheNamespaceScriptBringsTheAccessPointUpAndDownAgain)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a network namespace needs root";
    if (std::system("ip netns list > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ip (iproute2) is not installed";
    const std::string ns = "zvbt" + std::to_string(::getpid());
    const std::string env = "ZVB_NETNS=" + ns + " ZVB_NETNS_IF=zt" + std::to_string(::getpid() % 100000) +
                            " ZVB_NETNS_NET=224 ZVB_NETNS_STATE=" + (Folder() / "ns").string() +
                            " ZVB_FAKEAP=" + quiltest::BinDir() + "/zvb-fakeap ";
    const std::string script = std::string(quiltest::SourceDir()) + "/scripts/wlan-netns.sh";
    if (std::system((env + "sh " + script + " up > " + (Folder() / "up.out").string() + " 2>&1").c_str()) != 0) {
        const std::string why = ApTestRead(Folder() / "up.out");
        std::system((env + "sh " + script + " down").c_str());
        GTEST_SKIP() << "no network namespace here: " << why;
    }
    EXPECT_NE(ApTestCommandOutput("ip netns list").find(ns), std::string::npos);
    WriteSettings("APIP=169.254.224.2\nAPUser=tulep\nAPPwd=tulep\nAPConnectWait=5000\n");
    {
        ULMAX engine;
        EXPECT_EQ(engine.PLOX_DeviceConnectThread(), 1);
        EXPECT_EQ(engine.Device().bDeviceConnect, 1);
        engine.PLOX_Dump("", 0);
        EXPECT_TRUE(QuilWaitFor([&] { return std::filesystem::exists(Folder() / "rdd_pulse_done.txt"); }));
        engine.PLOX_CloseAdapter();
    }
    EXPECT_EQ(std::system((env + "sh " + script + " down").c_str()), 0);
    EXPECT_EQ(ApTestCommandOutput("ip netns list").find(ns), std::string::npos);
    EXPECT_NE(ApTestRead(Folder() / "ns" / "transcript.txt").find("ated\r\n"), std::string::npos);
}

}  // namespace
