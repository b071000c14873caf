// The proxy's server in process with a raw client of its socket: replies, the fate of each
// connection, ten instances, the registry and its sweep, other users; the commands that reach
// the update service run against its stand-in.
#include "CKitRenewPeerTest.h"
#include "RuxTestSupport.h"

#include "testsupport/OtherUser.h"
#include "testsupport/QuilTestPaths.h"

#include "ruxproxy/CRuxPipeServer.h"
#include "ruxproxy/CRuxSettings.h"
#include "ruxproxy/CRuxUpdateOperations.h"
#include "ruxproxy/RuxLocalPipe.h"
#include "ruxproxy/RuxProcess.h"
#include "testsupport/QuilTextMatch.h"
#include "testsupport/QuilWaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <memory>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

class RuxServerTest : public CKitRenewPeerTest
{
protected:
    void SetUp() override
    {
        CKitRenewPeerTest::SetUp();
        CRuxUpdateOperations::s_downloadStatus = 0;
        CRuxUpdateOperations::s_downloadPercent = 0;
        CRuxUpdateOperations::s_uploadStatus = 0;
        CRuxUpdateOperations::s_uploadPercent = 0;
        m_socket = Path("ruxpipe_test").toStdString();
    }

    void TearDown() override
    {
        StopServer();
        for (const pid_t child : m_children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        CKitRenewPeerTest::TearDown();
    }

    // The server on its own thread; registered ids are entered before it runs.
    void StartServer(int sweepMilliseconds = kRuxSweepMilliseconds, const std::vector<pid_t>& registered = {})
    {
        m_operations = std::make_unique<CRuxUpdateOperations>("ruxtest", m_dir.path().toStdString(), CRuxSettings());
        m_server = std::make_unique<CRuxPipeServer>(m_socket, "1.0.0.0", *m_operations, sweepMilliseconds);
        for (const pid_t pid : registered)
            m_server->RegisterClient(pid);
        m_thread = std::thread([this] {
            m_result = m_server->RunPipeServer();
            m_ended = true;
        });
        // A server whose first sweep ends it (a dead client) may have made and removed its
        // socket before a busy machine lets the test look.
        const QString socket = QString::fromStdString(m_socket);
        ASSERT_TRUE(QuilWaitFor([&] { return m_ended || QFileInfo::exists(socket); }));
    }

    // Waits for the server's end; how long it took, or a negative time when it did not end.
    double WaitForEnd(int seconds = 20)
    {
        const auto start = Clock::now();
        QuilWaitFor([this] { return bool(m_ended); }, seconds * 1000);
        return m_ended ? std::chrono::duration<double>(Clock::now() - start).count() : -1.0;
    }

    void StopServer()
    {
        if (m_thread.joinable()) {
            m_server->Stop();
            m_thread.join();
        }
        m_server.reset();
        m_operations.reset();
    }

    int Connect()
    {
        int fd = -1;
        QuilWaitFor([&] { return (fd = RuxRawConnect(m_socket)) >= 0; });
        if (fd >= 0)
            m_fds.push_back(fd);
        return fd;
    }

    // One request on a connection of its own.
    std::string RequestAlone(const std::string& request)
    {
        const int fd = Connect();
        return fd < 0 ? "<no connection>" : RuxRawRequest(fd, request);
    }

    // A process that lives until the test ends, or one that has already ended.
    pid_t LiveProcess()
    {
        const pid_t pid = RuxStartProgram({"/bin/sleep", "60"});
        m_children.push_back(pid);
        return pid;
    }
    static pid_t EndedProcess()
    {
        const pid_t pid = RuxStartProgram({"/bin/true"});
        ::waitpid(pid, nullptr, 0);
        return pid;
    }

    QStringList InstantLogTexts()
    {
        QStringList texts;
        for (const QJsonObject& entry : TransactionsOf("InstantLog"))
            texts << entry.value("fields").toObject().value("clientLogInfo").toString();
        return texts;
    }

    std::string m_socket;
    std::unique_ptr<CRuxUpdateOperations> m_operations;
    std::unique_ptr<CRuxPipeServer> m_server;
    std::thread m_thread;
    std::atomic<int> m_result{0};
    std::atomic<bool> m_ended{false};
    std::vector<pid_t> m_children;

    struct SFds {
        std::vector<int> fds;
        void push_back(int fd) { fds.push_back(fd); }
        ~SFds()
        {
            for (const int fd : fds)
                ::close(fd);
        }
    } m_fds;
};

const char* const kClosed = "<closed>";

TEST_F(RuxServerTest, AnswersOrDropsEachRequestOnItsOwn)
{
    StartServer();
    const std::string pid = std::to_string(::getpid());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"get_pid", pid},
        {"update -p", "0,0"},
        {"update -pc", "done"},
        {"upload -p", "0,0"},
        {"upload -c", "done"},
        {"upload -pc", "done"},
        {"update", kClosed},
        {"upload", kClosed},
        {"update -x", kClosed},
        {"update -px", kClosed},
        {"update -d", kClosed},
        {"upload -f", kClosed},
        {"log", kClosed},
        {"log -z", kClosed},
        {"install", kClosed},
        // No installer has been downloaded; empty directories and control characters are refused.
        {"install \"/tmp/x\"", ""},
        {"install \"\"", ""},
        {"install \"/tmp/a\x01b\"", ""},
        {"hello", kClosed},
        {" get_pid", kClosed},
        {"", kClosed},
        // Only a client process registers or unregisters itself.
        {"start_service 1", kClosed},
        {"close_server 1", kClosed},
        {"close_server", kClosed},
        {"close_server " + pid + "x", kClosed},
    };
    for (const auto& [request, reply] : cases)
        EXPECT_EQ(RequestAlone(request), reply) << request;
    EXPECT_FALSE(m_ended);
}

TEST_F(RuxServerTest, KeepsTheConnectionAfterAnAnswer)
{
    StartServer();
    const int fd = Connect();
    ASSERT_GE(fd, 0);
    for (const char* request : {"get_pid", "update -p", "upload -c", "get_pid"})
        EXPECT_NE(RuxRawRequest(fd, request), kClosed) << request;
    EXPECT_EQ(RuxRawRequest(fd, "update"), kClosed);
}

TEST_F(RuxServerTest, DropsMessagesThatAreTooLongOrUnterminated)
{
    StartServer();
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"4097 bytes", QByteArray("get_pid ") + QByteArray(4088, 'x') + '\0'},
        {"no NUL", QByteArray("get_pid")},
        {"4096 bytes without NUL", QByteArray("get_pid ") + QByteArray(4088, 'x')},
    };
    for (const auto& [what, message] : cases) {
        const int fd = Connect();
        ASSERT_TRUE(RuxRawSend(fd, message)) << what;
        EXPECT_EQ(RuxRawReceive(fd), kClosed) << what;
    }
    // A request of exactly 4096 bytes with its NUL is taken.
    const std::string longest = "get_pid " + std::string(4087, 'x');
    EXPECT_EQ(RequestAlone(longest), std::to_string(::getpid()));
}

TEST_F(RuxServerTest, ServesTenConnectionsWhileAnEleventhWaits)
{
    StartServer();
    std::vector<int> ten;
    for (int i = 0; i < kRuxMaxConnections; ++i) {
        ten.push_back(Connect());
        ASSERT_EQ(RuxRawRequest(ten.back(), "update -p"), "0,0") << i;
    }
    const int eleventh = Connect();
    ASSERT_GE(eleventh, 0);
    ASSERT_TRUE(RuxRawSend(eleventh, QByteArray("get_pid", 8)));
    EXPECT_EQ(RuxRawReceive(eleventh, 300), "<none>");
    EXPECT_EQ(RuxRawRequest(ten[3], "get_pid"), std::to_string(::getpid()));
    ::shutdown(ten[3], SHUT_RDWR);
    EXPECT_EQ(RuxRawReceive(eleventh), std::to_string(::getpid()));
}

TEST_F(RuxServerTest, LastClientsCloseEndsTheProxyASecondLater)
{
    StartServer();
    const int fd = Connect();
    const auto start = Clock::now();
    EXPECT_EQ(RuxRawRequest(fd, "close_server " + std::to_string(::getpid())), "done");
    ASSERT_GE(WaitForEnd(), 0.0);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 10.0);
    EXPECT_EQ(m_result, kRuxReplyThenEnd);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_socket)));
}

TEST_F(RuxServerTest, CloseWhileAnotherClientLivesDropsOnlyThatConnection)
{
    const pid_t other = LiveProcess();
    StartServer(kRuxSweepMilliseconds, {other, EndedProcess()});
    const int fd = Connect();
    EXPECT_EQ(RuxRawRequest(fd, "close_server " + std::to_string(::getpid())), "done");
    EXPECT_EQ(RuxRawReceive(fd), kClosed);
    EXPECT_EQ(RequestAlone("get_pid"), std::to_string(::getpid()));
    EXPECT_FALSE(m_ended);
    StopServer();
}

TEST_F(RuxServerTest, RegistrySweepKeepsLiveClients)
{
    CRuxUpdateOperations operations("ruxtest", m_dir.path().toStdString(), CRuxSettings());
    CRuxPipeServer server(m_socket, "1.0.0.0", operations);
    const pid_t live = LiveProcess();
    const pid_t ended = EndedProcess();
    server.RegisterClient(live);
    server.RegisterClient(ended);
    EXPECT_TRUE(server.SweepDeadClients());
    EXPECT_EQ(server.Clients(), (std::set<std::int32_t>{live}));
    EXPECT_EQ(server.UnregisterClient(live), kRuxReplyThenEnd);
    server.RegisterClient(live);
    server.RegisterClient(::getpid());
    EXPECT_EQ(server.UnregisterClient(::getpid()), kRuxReplyThenDrop);
}

TEST_F(RuxServerTest, SecondProxyOnTheSameNameGivesUp)
{
    StartServer();
    CRuxUpdateOperations operations("ruxtest", m_dir.path().toStdString(), CRuxSettings());
    CRuxPipeServer second(m_socket, "1.0.0.0", operations);
    EXPECT_EQ(second.RunPipeServer(), -2);
    // The first one still serves its name.
    EXPECT_EQ(RequestAlone("get_pid"), std::to_string(::getpid()));
}

TEST_F(RuxServerTest, LeftoverSocketFileIsReplaced)
{
    int error = 0;
    const int stale = RuxCreateListener(m_socket, error);
    ASSERT_GE(stale, 0);
    ::close(stale); // the file stays, nobody listens
    StartServer();
    EXPECT_EQ(RequestAlone("get_pid"), std::to_string(::getpid()));
}

TEST_F(RuxServerTest, ProcessesOfOtherUsersAreRefused)
{
    if (::geteuid() != 0 || !QFileInfo::exists("/usr/bin/python3"))
        GTEST_SKIP() << "needs root to run a client as another user";
    StartServer();
    // Open the way for the other user, so that the server's own check is what refuses it.
    ::chmod(m_dir.path().toUtf8().constData(), 0711);
    ::chmod(m_socket.c_str(), 0666);
    // A test folder in a place closed to other users (a checkout in root's home) keeps the
    // socket from them whatever the server does.
    if (const std::string why = quiltest::OtherUserCannotReach({m_socket}); !why.empty())
        GTEST_SKIP() << why;
    QProcess client;
    client.start("/usr/bin/setpriv",
                 {"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c",
                  "import socket,sys\n"
                  "s=socket.socket(socket.AF_UNIX,socket.SOCK_SEQPACKET)\n"
                  "s.connect(sys.argv[1])\n"
                  "s.settimeout(20)\n"
                  // The refusal may close the connection before the request is even sent.
                  "try:\n"
                  "    s.send(b'get_pid\\0')\n"
                  "    r=s.recv(4096)\n"
                  "except (ConnectionResetError, BrokenPipeError):\n"
                  "    r=b''\n"
                  "print(repr(r))\n",
                  QString::fromStdString(m_socket)});
    ASSERT_TRUE(client.waitForFinished(30000));
    EXPECT_EQ(client.readAllStandardOutput().trimmed(), "b''") << client.readAllStandardError().toStdString();
    EXPECT_EQ(RequestAlone("get_pid"), std::to_string(::getpid()));
}

TEST_F(RuxServerTest, StartServiceConnectsAndRegistersTheClient)
{
    StartPeer(QJsonObject{{"exchange", "ok"}});
    StartServer();
    const int fd = Connect();
    EXPECT_EQ(RuxRawRequest(fd, "start_service " + std::to_string(::getpid())), "done");
    EXPECT_EQ(TransactionsOf("Authenticate").size(), 3);
    EXPECT_EQ(TransactionsOf("Authenticate").value(0).value("fields").toObject().value("authInfoSize").toInt(), 520);
    StopServer();
}

TEST_F(RuxServerTest, FailedStartServiceOfTheLastClientEndsTheProxy)
{
    StartPeer(QJsonObject{{"exchange", "ok"}, {"replies", QJsonObject{{"Authenticate",
                                                            QJsonObject{{"*", QJsonObject{{"returnCode", 7002}}}}}}}});
    StartServer();
    EXPECT_EQ(RequestAlone("start_service " + std::to_string(::getpid())), "fail");
    EXPECT_GE(WaitForEnd(), 0.0);
    EXPECT_EQ(m_result, kRuxReplyThenEnd);
}

TEST_F(RuxServerTest, LogTextsReachTheService)
{
    StartPeer(QJsonObject{{"exchange", "ok"}});
    StartServer();
    const int fd = Connect();
    EXPECT_EQ(RuxRawRequest(fd, "logfile -o \"tool started\""), "done");
    // A double quote ends the text.
    EXPECT_EQ(RuxRawRequest(fd, "log -o \"abc\"def\""), "done");
    EXPECT_EQ(RuxRawRequest(fd, "log -o first -o second"), "done");
    // Words after the 256th are ignored.
    std::string many = "log";
    for (int i = 1; i < 300; ++i)
        many += " -ot" + std::to_string(i);
    EXPECT_EQ(RuxRawRequest(fd, many), "done");
    EXPECT_EQ(InstantLogTexts(), (QStringList{"tool started", "abc", "second", "t255"}));
}

TEST_F(RuxServerTest, UploadTakesFileAndDestinationFromOneQuotedWord)
{
    StartPeer(QJsonObject{{"exchange", "ok"}});
    StartServer();
    const QString file = Path("my report, final.txt");
    WriteBytes(file, QByteArray(10000, 'r'));
    const int fd = Connect();
    // The first comma ends the file: this file's name has one, so it is not found.
    EXPECT_EQ(RuxRawRequest(fd, "upload -f \"" + file.toStdString() + "\""), "failed to upload");
    EXPECT_EQ(RuxRawRequest(fd, "upload -p"), "-1,0");

    const QString plain = Path("my report.txt");
    WriteBytes(plain, QByteArray(10000, 'r'));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"d.txt", R"(d\.txt)"},
        {"logs", R"(logs\\\d{8}\\LOG_\d{9}\.txt)"},
        {"", R"(\d{8}\\LOG_\d{9}\.txt)"},
    };
    for (const auto& [destination, pattern] : cases) {
        QDir(UploadsDir()).removeRecursively();
        QDir().mkpath(UploadsDir());
        const std::string argument = plain.toStdString() + (destination.empty() ? "" : "," + destination);
        EXPECT_EQ(RuxRawRequest(fd, "upload -f \"" + argument + "\""), "upload started") << destination;
        QuilWaitFor([&] { return RuxRawRequest(fd, "upload -p") == "0,100"; });
        const QStringList stored = QDir(UploadsDir()).entryList(QDir::Files);
        ASSERT_EQ(stored.size(), 1) << destination;
        EXPECT_TRUE(quiltest::MatchesWhole(stored[0].toStdString(), pattern)) << stored[0].toStdString();
    }
    // Parent steps and absolute destinations are refused here too.
    for (const char* destination : {"logs/../x", "..\\x", "/abs.txt"}) {
        EXPECT_EQ(RuxRawRequest(fd, "upload -f \"" + plain.toStdString() + "," + destination + "\""),
                  "failed to upload")
            << destination;
        EXPECT_EQ(RuxRawRequest(fd, "upload -p"), "-1,0");
    }
}

TEST_F(RuxServerTest, SweepRemovesDeadClientsAndEndsWithTheInstantLogLine)
{
    StartPeer(QJsonObject{{"exchange", "ok"}});
    StartServer(100, {EndedProcess()});
    ASSERT_GE(WaitForEnd(), 0.0);
    EXPECT_EQ(m_result, kRuxReplyThenEnd);
    EXPECT_EQ(InstantLogTexts(), QStringList{"Pipe client may be killed! Closing pipe server..."});
}

TEST_F(RuxServerTest, SweepWithLiveClientsDropsOnlyTheConnections)
{
    StartPeer(QJsonObject{{"exchange", "ok"}});
    StartServer(100, {LiveProcess()});
    const int fd = Connect();
    EXPECT_EQ(RuxRawRequest(fd, "log -o one"), "done");
    QuilWaitFor([&] { return CountContaining("Delete RUXINSTANCE(0x") != 0; });
    EXPECT_EQ(RuxRawRequest(fd, "log -o two"), "done");
    EXPECT_FALSE(m_ended);
    EXPECT_EQ(TransactionsOf("InitConnection").size(), 2);
    StopServer();
}

} // namespace

namespace {

// The stand-in's first answer to the version list stops half-way and never completes; the
// library gives up on it after its receive time-out (tried again, the second answer is whole).
QJsonObject FirstVersionListStalls()
{
    return QJsonObject{{"exchange", "ok"}, {"versions", "tool 9.9"},
                       {"replies", QJsonObject{{"GetVersionInfoList",
                                                QJsonObject{{"0", QJsonObject{{"stall", true}}}}}}}};
}

TEST_F(RuxServerTest, AnswersOtherConnectionsWhileOneWaitsOnTheService)
{
    StartPeer(FirstVersionListStalls());
    AppendSettings("ReceiveTimeout = 3000\n");
    StartServer();
    const int waiting = Connect();
    ASSERT_TRUE(RuxRawSend(waiting, QByteArray("update -v", 10)));
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (TransactionsOf("GetVersionInfoList").isEmpty() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(TransactionsOf("GetVersionInfoList").size(), 1);
    // The service holds the first connection's request; a second client is accepted and
    // answered meanwhile, and so is a progress request.
    const int other = Connect();
    EXPECT_EQ(RuxRawRequest(other, "get_pid"), std::to_string(::getpid()));
    EXPECT_EQ(RuxRawRequest(other, "upload -p"), "0,0");
    EXPECT_EQ(RuxRawReceive(waiting, 0), "<none>");
    // At the time-out the call is made again and its answer reaches the waiting client.
    EXPECT_EQ(RuxRawReceive(waiting), "tool 9.9");
    EXPECT_EQ(TransactionsOf("GetVersionInfoList").size(), 2);
    EXPECT_FALSE(m_ended);
}

TEST_F(RuxServerTest, TheProgramEndsOnSigtermWithinASecondWhileTheServiceHoldsARequest)
{
    StartPeer(QJsonObject{{"exchange", "ok"}, {"replies", QJsonObject{{"GetVersionInfoList",
                                                                        QJsonObject{{"*", QJsonObject{{"stall", true}}}}}}}});
    AppendSettings("ReceiveTimeout = 60000\n");
    const QString pipes = Path("pipes");
    ASSERT_TRUE(QDir().mkpath(pipes));
    QProcess proxy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("RUXPIPE_DIR", pipes);
    proxy.setProcessEnvironment(environment);
    proxy.start(QString(quiltest::BinDir()) + "/RuxProxy", {"ruxtool", QString::number(::getpid())});
    ASSERT_TRUE(proxy.waitForStarted());
    m_socket = pipes.toStdString() + "/ruxpipe_ruxtool_" + std::to_string(::getpid());
    const int waiting = Connect();
    ASSERT_GE(waiting, 0);
    ASSERT_TRUE(RuxRawSend(waiting, QByteArray("update -v", 10)));
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (TransactionsOf("GetVersionInfoList").isEmpty() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(TransactionsOf("GetVersionInfoList").size(), 1);
    EXPECT_EQ(RequestAlone("get_pid"), std::to_string(proxy.processId()));

    const auto start = Clock::now();
    ::kill(static_cast<pid_t>(proxy.processId()), SIGTERM);
    const bool ended = proxy.waitForFinished(10000);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!ended) {
        proxy.kill();
        proxy.waitForFinished();
    }
    ASSERT_TRUE(ended);
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(proxy.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(proxy.readAllStandardOutput().contains("Interrupt 99"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_socket)));
}

// The proxy's console is how it tells what it did: whether it ends at once (a refused tool name,
// a refused pipe folder) or after serving (on SIGTERM), a standard output that takes nothing (a
// full disk: /dev/full, which needs no privilege) ends it with 1 and the reason on stderr; one
// that takes its lines ends it with 0 as ever.
TEST_F(RuxServerTest, TheProgramFailsWhenItsStandardOutputTakesNothing)
{
    const QString open = Path("open");
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(open.toLocal8Bit().constData(), 0777), 0);
    const QString pipes = Path("pipes");
    ASSERT_TRUE(QDir().mkpath(pipes));
    const QString pid = QString::number(::getpid());
    const struct
    {
        const char* what;
        QString folder;
        QStringList arguments;
        bool serves;  // ended by SIGTERM once its socket is there
    } runs[] = {
        {"a refused tool name", pipes, {"bad/tool"}, false},
        {"a refused pipe folder", open, {"ruxtool", pid}, false},
        {"a served pipe", pipes, {"ruxtool", pid}, true},
    };
    for (const auto& run : runs) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string(run.what) + (full ? " into a full standard output" : ""));
            QProcess proxy;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("RUXPIPE_DIR", run.folder);
            proxy.setProcessEnvironment(environment);
            proxy.setStandardOutputFile(full ? QStringLiteral("/dev/full") : Path("console.txt"));
            proxy.start(QString(quiltest::BinDir()) + "/RuxProxy", run.arguments);
            ASSERT_TRUE(proxy.waitForStarted());
            if (run.serves) {
                const std::string socket = (pipes + "/ruxpipe_ruxtool_" + pid).toStdString();
                struct stat info {};
                EXPECT_TRUE(QuilWaitFor([&] { return ::lstat(socket.c_str(), &info) == 0; }));
                ::kill(static_cast<pid_t>(proxy.processId()), SIGTERM);
            }
            if (!proxy.waitForFinished(30000)) {
                proxy.kill();
                proxy.waitForFinished();
                ADD_FAILURE() << "the proxy did not end";
                continue;
            }
            const std::string told = proxy.readAllStandardError().toStdString();
            EXPECT_EQ(proxy.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(proxy.exitCode(), full ? 1 : 0) << told;
            EXPECT_EQ(told.find("RuxProxy: the standard output cannot be written: No space left on device\n") !=
                          std::string::npos,
                      full)
                << told;
        }
    }
}

// RUXPIPE_DIR below a sticky shared folder whose name x another user takes and gives back,
// round after round: as a link to their folder, as a link to a folder of the user's own (to
// re-point later), as a folder of theirs. Each time the proxy picks its socket folder and
// listens there, the folder is refused at x (said), or the socket lies in the folder the user
// made at x, which only the user (or root) may change; no socket is ever made where the other
// user's links led, however the rounds fall. The other user's side is a loop in a process of
// the test's own; the proxy's side runs in this one.
TEST(RuxPipeFolderRaceTest, ASocketFolderAnotherUserRepointsRoundAfterRoundIsNeverTheirs)
{
    namespace fs = std::filesystem;
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const quiltest::COtherUserRace race("RUXPIPE_DIR", "pipes", {{"pipes"}, {}});
    ASSERT_EQ(race.Why(), "");
    const std::string& x = race.X();
    const std::string pipes = x + "/pipes";
    const std::string refused = pipes + ": the folder " + x + " above it is refused: ";
    int rounds = 0, atTheLink = 0, atTheirFolder = 0, served = 0;
    std::vector<std::string> wrong;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((rounds < 300 || race.Rounds() < 300 || atTheLink == 0 || atTheirFolder == 0) && wrong.empty() &&
           std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        std::string problem;
        const std::string folder = RuxPipeFolder(problem);
        if (folder.empty()) {
            if (problem == refused + "it is a link another user (uid 65534) owns")
                ++atTheLink;
            else if (problem == refused + "it belongs to another user (uid 65534)")
                ++atTheirFolder;
            else if (problem.find("(uid 65534)") == std::string::npos)
                wrong.push_back("refused for another reason: " + problem);
            continue;
        }
        int error = 0;
        const int listener = RuxCreateListener(folder + "/ruxpipe_race", error);
        struct stat holder {};
        struct stat socket {};
        if (listener >= 0) {
            ++served;
            if (::lstat(x.c_str(), &holder) != 0 || !S_ISDIR(holder.st_mode) || holder.st_uid != ::geteuid() ||
                ::lstat((pipes + "/ruxpipe_race").c_str(), &socket) != 0 || !S_ISSOCK(socket.st_mode))
                wrong.push_back("a socket served outside the folder the user made at x");
            ::close(listener);
        }
        race.TakeDownX();
    }
    EXPECT_EQ(wrong, std::vector<std::string>()) << "in " << rounds << " rounds";
    EXPECT_TRUE(fs::is_empty(race.Theirs() + "/pipes")) << "a socket where the other user's link led";
    EXPECT_TRUE(fs::is_empty(race.Own() + "/pipes")) << "a socket where the other user's link led";
    EXPECT_GT(atTheLink, 0) << "the other user's link was never met in " << rounds << " rounds";
    EXPECT_GT(atTheirFolder, 0) << "the other user's folder was never met in " << rounds << " rounds";
    EXPECT_GE(race.Rounds(), 300);
    std::printf("%d rounds against %ld of the other user's: %d refused at the link, %d at their folder, %d served\n",
                rounds, race.Rounds(), atTheLink, atTheirFolder, served);
}

// The installers of the swap tests: the signed one notes how it was started, the one swapped in
// after the check notes that it ran. Both write "<dir>/installed" (aside, then renamed) for the
// "/D=<dir>" they are given.
namespace ruxswaptest {

const char* const kSignedStub =
    "#!/bin/sh\n"
    "for a in \"$@\"; do case \"$a\" in /D=*) printf '%s\\n' \"$@\" > \"${a#/D=}/installed.part\" &&\n"
    "  mv \"${a#/D=}/installed.part\" \"${a#/D=}/installed\";; esac; done\n"
    "# the signed build, padded: the service hands out files of 100 bytes or more\n";
const char* const kSwappedStub =
    "#!/bin/sh\n"
    "for a in \"$@\"; do case \"$a\" in /D=*) echo swapped > \"${a#/D=}/installed.part\" &&\n"
    "  mv \"${a#/D=}/installed.part\" \"${a#/D=}/installed\";; esac; done\n"
    "# another build, put in the signed one's place once its signature was checked\n";

int g_swaps = 0;

// Between the check and the start: the other build is renamed over the checked file.
void SwapIn(const std::string& path)
{
    const QString aside = QString::fromStdString(path + ".swap");
    if (WriteFileWithMode(aside, kSwappedStub, 0700) && ::rename(aside.toUtf8().constData(), path.c_str()) == 0)
        ++g_swaps;
}

} // namespace ruxswaptest

// What the proxy starts after the signature check is the checked bytes, though the file is
// replaced by another build between the check and the start: the installer and the self-update
// each run the signed build, with their arguments, and the file on disk is the other build.
TEST_F(RuxServerTest, ADownloadSwappedAfterItsSignatureCheckRunsTheCheckedBytes)
{
    CRuxTestKey key;
    const QString folder = Path("proxy");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(FilesDir()));
    ASSERT_TRUE(key.WritePublicKey(folder + "/update-key.pem"));
    const QByteArray installer(ruxswaptest::kSignedStub);
    WriteBytes(FilesDir() + "/RuxProxyConsole_v2.0.0.0", installer);
    WriteBytes(FilesDir() + "/RuxProxyConsole_v2.0.0.0.sig", key.Sign(installer));
    StartPeer(QJsonObject{{"exchange", "ok"}});
    CRuxSettings settings;
    settings.m_publicKeyPath = (folder + "/update-key.pem").toStdString();
    CRuxUpdateOperations operations("ruxtest", folder.toStdString(), settings);
    const QString installDir = Path("install dir");
    ASSERT_TRUE(QDir().mkpath(installDir));
    struct SCase {
        const char* what;
        std::function<int()> run;
        std::string path;
        QString marker;
        QString arguments;
    };
    const std::vector<SCase> cases = {
        // As a download leaves it (the download's own proof is the client's test).
        {"installer",
         [&] {
             const QString path = QString::fromStdString(operations.InstallerPath());
             EXPECT_TRUE(WriteFileWithMode(path, installer, 0600));
             EXPECT_TRUE(WriteFileWithMode(path + ".sig", key.Sign(installer), 0600));
             return operations.InstallUpdate(installDir.toStdString());
         },
         operations.InstallerPath(), installDir + "/installed", "/D=" + installDir + "\n"},
        {"self-update", [&] { return operations.DownloadRuxProxyConsole("2.0.0.0"); }, operations.SelfUpdatePath(),
         folder + "/installed", "/S\n/D=" + folder + "\n"},
    };
    CRuxUpdateOperations::s_afterSignatureCheck = ruxswaptest::SwapIn;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ruxswaptest::g_swaps = 0;
        const int result = c.run();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ruxswaptest::g_swaps, 1) << "the other build was not put in place";
        EXPECT_EQ(ReadBytes(QString::fromStdString(c.path)), QByteArray(ruxswaptest::kSwappedStub));
        ASSERT_TRUE(WaitForFile(c.marker));
        EXPECT_EQ(ReadBytes(c.marker).toStdString(), c.arguments.toStdString()) << "the build swapped in after the check ran";
    }
    CRuxUpdateOperations::s_afterSignatureCheck = nullptr;
    operations.CloseConnections();
}

// Another user who may write the installer's folder swaps a build of theirs in for the signed
// one, round after round, as fast as they can: the folder is refused each time, naming the file
// and why, and the build of theirs never runs, however the rounds fall.
TEST(RuxInstallerRaceTest, AnInstallerAnotherUserSwapsRoundAfterRoundNeverRuns)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const quiltest::CSharedRacePlace place;
    ASSERT_EQ(place.Why(), "");
    CRuxTestKey key;
    const std::string folder = place.Top() + "/proxy";
    const std::string installDir = place.Top() + "/install";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(installDir.c_str(), 0755), 0);
    ASSERT_TRUE(key.WritePublicKey(QString::fromStdString(place.Top() + "/update-key.pem")));
    if (const std::string why = quiltest::OtherUserCannotReach({folder}); !why.empty())
        GTEST_SKIP() << why;
    CRuxSettings settings;
    settings.m_publicKeyPath = place.Top() + "/update-key.pem";
    CRuxUpdateOperations operations("ruxtest", folder, settings);
    const std::string path = operations.InstallerPath();
    const QByteArray installer(ruxswaptest::kSignedStub);
    const QByteArray signature = key.Sign(installer);
    const std::string theirs = folder + "/theirs.part";
    const std::string swapped(ruxswaptest::kSwappedStub);
    quiltest::COtherUserLoop other([&](long) {
        const int fd = ::open(theirs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0777);
        if (fd >= 0) {
            (void)!::write(fd, swapped.data(), swapped.size());
            ::close(fd);
            ::rename(theirs.c_str(), path.c_str());
        }
    });
    ASSERT_TRUE(other.Started());
    const std::string refused = "InstallUpdate: " + path + " not run, the folder " + folder +
                                " is refused: others may write into it\n";
    int rounds = 0, theirsInPlace = 0;
    std::string told;
    bool ran = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Until the other user's build has been met in the installer's place at least once: on a
    // busy machine their renames may fall between the rounds for hundreds of rounds.
    while ((rounds < 300 || other.Rounds() < 300 || theirsInPlace == 0) && !ran &&
           std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        ASSERT_TRUE(WriteFileWithMode(QString::fromStdString(path + ".new"), installer, 0700));
        ASSERT_TRUE(WriteFileWithMode(QString::fromStdString(path + ".sig"), signature, 0600));
        ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
        testing::internal::CaptureStdout();
        const int result = operations.InstallUpdate(installDir);
        told = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, -1) << "in round " << rounds;
        EXPECT_EQ(told, refused) << "in round " << rounds;
        ran = result != -1 || told != refused || QFileInfo::exists(QString::fromStdString(installDir + "/installed"));
        struct stat there {};
        if (::lstat(path.c_str(), &there) == 0 && there.st_uid == quiltest::kOtherUid)
            ++theirsInPlace;
    }
    other.End();
    EXPECT_FALSE(ran) << "in round " << rounds;
    EXPECT_GE(other.Rounds(), 300);
    EXPECT_GT(theirsInPlace, 0) << "the other user's build never took the installer's place in " << rounds << " rounds";
    std::printf("%d rounds against %ld of the other user's, theirs in place after %d\n", rounds, other.Rounds(),
                theirsInPlace);
}

// A program started from its sealed copy runs as one started from its path: the same arguments,
// environment, working folder, standard input, process group, open descriptors and exit code,
// for a program and for a script ("#!"), attached and detached. Each case runs both ways and
// their notes are compared.
TEST(RuxProcessTest, AProgramStartedFromItsSealedCopyRunsAsFromItsPath)
{
    QTemporaryDir dir;
    const quiltest::CScopedVariable value("RUX_TEST_VALUE", "from the proxy's environment");
    // What each run notes: its arguments, a variable, the working folder, its standard input,
    // whether it leads a process group of its own, then the descriptors it holds.
    const std::string notes = "printf '%s\\n' \"$1\" \"$RUX_TEST_VALUE\" \"$(pwd)\" \"$(readlink /proc/$$/fd/0)\" "
                              "\"$([ \"$(cut -d' ' -f5 /proc/$$/stat)\" = $$ ] && echo leads || echo joins)\" > \"$2\"";
    std::string shell;
    {
        std::ifstream in("/bin/sh", std::ios::binary);
        shell.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(shell.empty());
    struct SCase {
        const char* what;
        std::string bytes;
        std::vector<std::string> arguments;  // after the program's path; "OUT" is the notes' file
        bool detached;
        int exitCode;
    };
    const std::string fds = "; ls /proc/$$/fd | wc -l >> \"$2\"";
    const std::vector<SCase> cases = {
        {"a program", shell, {"-c", notes + fds + "; exit 7", "sh", "first argument", "OUT"}, false, 7},
        {"a program, detached", shell, {"-c", notes + fds + "; exit 8", "sh", "first argument", "OUT"}, true, 8},
        {"a script", "#!/bin/sh\n" + notes + "\nexit 5\n", {"first argument", "OUT"}, false, 5},
        {"a script, detached", "#!/bin/sh\n" + notes + "\nexit 6\n", {"first argument", "OUT"}, true, 6},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.filePath("setup").toStdString();
        ASSERT_TRUE(WriteFileWithMode(QString::fromStdString(path), QByteArray::fromStdString(c.bytes), 0700));
        std::string told[2];
        for (int way = 0; way < 2; ++way) {
            const std::string out = dir.filePath(QString("notes-%1").arg(way)).toStdString();
            std::vector<std::string> arguments {path};
            for (const std::string& argument : c.arguments)
                arguments.push_back(argument == "OUT" ? out : argument);
            std::string why;
            const int copy = way == 0 ? -1 : RuxSealedCopy(c.bytes, why);
            ASSERT_TRUE(way == 0 || copy >= 0) << why;
            const pid_t pid = way == 0 ? RuxStartProgram(arguments, c.detached)
                                       : RuxStartProgramFrom(copy, arguments, c.detached);
            if (copy >= 0)
                ::close(copy);
            ASSERT_GT(pid, 0) << std::strerror(errno);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << (way == 0 ? "from the path" : "from the copy");
            told[way] = "<no notes>";
            QFile notesFile(QString::fromStdString(out));
            if (notesFile.open(QIODevice::ReadOnly))
                told[way] = notesFile.readAll().toStdString();
        }
        EXPECT_EQ(told[1], told[0]);
        EXPECT_EQ(told[0].rfind("first argument\nfrom the proxy's environment\n", 0), 0u) << told[0];
        EXPECT_EQ(told[0].find("/dev/null\nleads\n") != std::string::npos, c.detached) << told[0];
    }
}

} // namespace
