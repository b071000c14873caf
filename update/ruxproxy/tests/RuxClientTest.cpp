// The client library as a tool loads it, against the proxy program it starts and the
// update-service stand-in: start-up, version list, signed and refused installers, uploads,
// argument checks, a proxy that dies between calls, a refused start; and the small C host.
#include "CKitRenewPeerTest.h"
#include "RuxTestSupport.h"

#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilTextMatch.h"
#include "testsupport/QuilWaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <cstring>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The library's exports, from a copy of its own, so each test has a fresh library state.
struct SRuxClientApi {
    // The compiler cannot check these types: Resolve() casts the bare address from dlsym() to the
    // field's type, so a field that differs from the library's export still builds and goes wrong
    // only when it is called. Change a field together with its export.
    int (*InitRUXClient)(const char*, const char*);
    int (*GetLatestInstaller)(char*, int);
    int (*DownloadFile)(const char*);
    int (*GetDownloadProgress)(int*, int*);
    int (*CancelDownload)();
    int (*RunInstaller)(const char*);
    int (*UploadFile)(const char*, const char*);
    int (*GetUploadProgress)(int*, int*);
    int (*CancelUpload)();
    int (*InstantLog)(const char*);
    int (*CloseServer)();
    int (*SetPrintDbgMsg)(int);
};

// The marker appears whole (written aside, then renamed): the test reads it as soon as it exists.
const char* const kInstallerStub =
    "#!/bin/sh\n"
    "for a in \"$@\"; do case \"$a\" in /D=*) printf '%s\\n' \"$@\" > \"${a#/D=}/installed.part\" &&\n"
    "  mv \"${a#/D=}/installed.part\" \"${a#/D=}/installed\";; esac; done\n";

class RuxClientTest : public CKitRenewPeerTest
{
protected:
    void SetUp() override
    {
        CKitRenewPeerTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(ProxyDir()));
        ASSERT_TRUE(QDir().mkpath(Path("pipes")));
        // The proxy runs from a copy because its folder is written to: a refused installer is left
        // there as Tool_update.exe.rejected, and the self-update installs into it.
        ASSERT_TRUE(QFile::copy(QString(quiltest::BinDir()) + "/RuxProxy", ProxyPath()));
        // The proxy finds its library as in a build tree or an install: in ../lib from its folder.
        ASSERT_TRUE(QDir().mkpath(Path("lib")));
        ASSERT_TRUE(QFile::copy(QString(quiltest::BinDir()) + "/../lib/libfyx_online.so", Path("lib/libfyx_online.so")));
        ASSERT_TRUE(m_key.WritePublicKey(ProxyDir() + "/update-key.pem"));
        // PublicKey has no folder, so the key written just above has to lie beside the settings
        // file.
        ASSERT_TRUE(WriteFileWithMode(ProxyDir() + "/ruxproxy.ini",
                                      "[Authentication]\nValue1 = 7\nValue2 = 11\nText = proxy-secret\n"
                                      "[Installer]\nPublicKey = update-key.pem\n",
                                      0600));
        // PipePath() builds the socket's name from this same folder, so the two must change
        // together.
        setenv("RUXPIPE_DIR", Path("pipes").toUtf8().constData(), 1);
        const QString library = Path("libRuxProxyConsoleClient.so");
        ASSERT_TRUE(QFile::copy(QString(quiltest::BinDir()) + "/../lib/libRuxProxyConsoleClient.so", library));
        // RTLD_NOW makes an unresolved symbol fail here, where dlerror() can be reported, and not
        // at some later call. RTLD_LOCAL keeps this copy's symbols from serving libraries that are
        // loaded afterwards.
        m_library = dlopen(library.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
        // A failed assertion inside Resolve() leaves only Resolve(), so the remaining names are
        // still looked up and reported. googletest then skips the test body, because SetUp() has
        // failed, and no null pointer gets called.
        Resolve(m_api.InitRUXClient, "InitRUXClient");
        Resolve(m_api.GetLatestInstaller, "GetLatestInstaller");
        Resolve(m_api.DownloadFile, "DownloadFile");
        Resolve(m_api.GetDownloadProgress, "GetDownloadProgress");
        Resolve(m_api.CancelDownload, "CancelDownload");
        Resolve(m_api.RunInstaller, "RunInstaller");
        Resolve(m_api.UploadFile, "UploadFile");
        Resolve(m_api.GetUploadProgress, "GetUploadProgress");
        Resolve(m_api.CancelUpload, "CancelUpload");
        Resolve(m_api.InstantLog, "InstantLog");
        Resolve(m_api.CloseServer, "CloseServer");
        Resolve(m_api.SetPrintDbgMsg, "SetPrintDbgMsg");
    }

    void TearDown() override
    {
        // The proxies the library started end with the test.
        for (const pid_t proxy : m_proxies) {
            ::kill(proxy, SIGKILL);
            ::waitpid(proxy, nullptr, 0);
        }
        // TearDown() also runs after a SetUp() that failed before the library was loaded, and then
        // there is no handle to close.
        if (m_library)
            dlclose(m_library);
        unsetenv("RUXPIPE_DIR");
        CKitRenewPeerTest::TearDown();
    }

    // F is deduced from the field, so the cast follows the field's type. The pointer goes out
    // through a reference because googletest's ASSERT macros need a function that returns void.
    template <typename F>
    void Resolve(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(m_library, name));
        ASSERT_NE(function, nullptr) << name;
    }

    // The stand-in answers the proxy's own update request with "nothing newer".
    static QJsonObject Scenario(QJsonObject scenario = {})
    {
        scenario.insert("exchange", "ok");
        if (!scenario.contains("versions"))
            scenario.insert("versions", "tool 1.2.3");
        // A test that passes its own replies loses this default as a whole. Key "0" answers just
        // the first DownloadRequest, which is the proxy's own, so a later DownloadFile() still
        // gets its file; key "*" would refuse them all.
        if (!scenario.contains("replies"))
            scenario.insert("replies",
                            QJsonObject{{"DownloadRequest", QJsonObject{{"0", QJsonObject{{"returnCode", 7004}}}}}});
        return scenario;
    }

    QString ProxyDir() const { return Path("proxy"); }
    QString ProxyPath() const { return ProxyDir() + "/RuxProxy"; }
    std::string PipePath() const
    {
        // The number is the id of the process that loaded the library, here the test itself, not
        // the id of the proxy.
        return Path("pipes").toStdString() + "/ruxpipe_ruxtool_" + std::to_string(::getpid());
    }

    // Starts the library and notes its proxy, which the test then ends.
    int Init()
    {
        const int result = m_api.InitRUXClient("ruxtool", ProxyPath().toUtf8().constData());
        // Only a positive id may enter the list, since TearDown() hands it to kill(): there -1
        // means every process the user may signal, and 0 the test's own process group. The id is
        // noted even when the start was refused but the proxy still answers.
        if (const pid_t proxy = ProxyPid(); proxy > 0)
            m_proxies.push_back(proxy);
        return result;
    }

    pid_t ProxyPid() const
    {
        // Asks the proxy over a connection of its own, past the library, so it also works when the
        // library refuses calls. Without a connection the result is -1; a reply that is not a
        // number, such as "<closed>", becomes 0 through atoi().
        const int fd = RuxRawConnect(PipePath());
        if (fd < 0)
            return -1;
        const std::string reply = RuxRawRequest(fd, "get_pid");
        ::close(fd);
        return static_cast<pid_t>(std::atoi(reply.c_str()));
    }

    // Polls a progress export until the transfer has ended; its last status and percent.
    static std::pair<int, int> WaitTransfer(int (*progress)(int*, int*))
    {
        // Status 0 with a percent below 100 means still running, so 0,42 keeps the loop going
        // while 0,100 or any other status ends it, as does an export that fails. When the wait
        // runs out the last values are returned, so callers compare with (0, 100) to prove
        // success.
        int status = 0, percent = 0;
        QuilWaitFor([&] { return progress(&status, &percent) != 0 || status != 0 || percent >= 100; });
        return {status, percent};
    }

    // The signature covers signedBytes, not the bytes that are served. Equal arguments give a
    // valid pair; different ones give a genuine signature that belongs to another file.
    void PutSignedFile(const QString& name, const QByteArray& bytes, const QByteArray& signedBytes)
    {
        WriteBytes(FilesDir() + "/" + name, bytes);
        WriteBytes(FilesDir() + "/" + name + ".sig", m_key.Sign(signedBytes));
    }

    QStringList InstantLogTexts()
    {
        QStringList texts;
        for (const QJsonObject& entry : TransactionsOf("InstantLog"))
            texts << entry.value("fields").toObject().value("clientLogInfo").toString();
        return texts;
    }

    CRuxTestKey m_key;
    void* m_library = nullptr;
    SRuxClientApi m_api {};
    // The library starts the proxies from this process, which makes them its children, so
    // TearDown() can reap them with waitpid().
    std::vector<pid_t> m_proxies;
};

TEST_F(RuxClientTest, StartsItsProxyAndCutsTheVersionListToTheBuffer)
{
    StartPeer(Scenario({{"versions", "tool 1.2.3"}}));
    // -2 means that an argument was refused: an empty tool name, an empty path, or a name with a
    // slash, which could not be part of the socket's file name.
    EXPECT_EQ(m_api.InitRUXClient("", ProxyPath().toUtf8().constData()), -2);
    EXPECT_EQ(m_api.InitRUXClient("ruxtool", ""), -2);
    EXPECT_EQ(m_api.InitRUXClient("rux/tool", ProxyPath().toUtf8().constData()), -2);
    // A proxy that cannot be started.
    EXPECT_EQ(m_api.InitRUXClient("ruxtool", Path("none/RuxProxy").toUtf8().constData()), -3);
    // The failed attempts above must not have spoilt the library's state, and the single log line
    // below shows that none of them reached the service.
    ASSERT_EQ(Init(), 0);
    const QStringList logs = InstantLogTexts();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(" starts ruxtool at ")) << logs[0].toStdString();
    // The proxy asks for its own update with its version in a 128-byte name.
    const QJsonObject selfUpdate = TransactionsOf("DownloadRequest").value(0).value("fields").toObject();
    EXPECT_EQ(selfUpdate.value("clientDownloadInfoSize").toInt(), 128);
    EXPECT_TRUE(selfUpdate.value("clientDownloadInfo").toString().startsWith(QString("RuxProxyConsole_v1.0.0.0") + QChar(0)));
    // The record that identifies the proxy comes from its settings file.
    EXPECT_EQ(TransactionsOf("Authenticate").value(0).value("fields").toObject().value("authInfoSize").toInt(), 520);

    char text[260];
    // With no NUL in the buffer beforehand, the string comparison below holds only if the call
    // writes the terminator itself.
    std::memset(text, 'x', sizeof text);
    // The size counts the NUL: 5 leaves room for four characters, so "tool 1.2.3" is cut to
    // "tool", and the cut is still reported as success.
    EXPECT_EQ(m_api.GetLatestInstaller(text, 5), 0);
    EXPECT_STREQ(text, "tool");
    EXPECT_EQ(m_api.GetLatestInstaller(text, sizeof text), 0);
    EXPECT_STREQ(text, "tool 1.2.3");
    // Starting at 9 shows that the call writes both values even when no download has run.
    int status = 9, percent = 9;
    EXPECT_EQ(m_api.GetDownloadProgress(&status, &percent), 0);
    EXPECT_EQ(std::make_pair(status, percent), std::make_pair(0, 0));
    EXPECT_EQ(m_api.CancelDownload(), 0);
    EXPECT_EQ(m_api.CancelUpload(), 0);
    EXPECT_EQ(m_api.SetPrintDbgMsg(0), 0);
    EXPECT_EQ(m_api.CloseServer(), 0);
}

TEST_F(RuxClientTest, RunsOnlyInstallersWhoseSignatureChecksOut)
{
    StartPeer(Scenario());
    ASSERT_EQ(Init(), 0);
    const QString installDir = Path("install dir");
    ASSERT_TRUE(QDir().mkpath(installDir));
    struct SCase {
        const char* what;
        QByteArray signedBytes; // empty: no signature file
        int result;
    };
    const QByteArray stub(kInstallerStub);
    // The tampered case has a signature by the right key over other bytes, so it tests the match
    // with the content and not just that a signature is there. The signed case must stay last: its
    // marker remains in installDir, where the refused cases check that there is none.
    const std::vector<SCase> cases = {
        {"unsigned", {}, -3},
        {"tampered", stub + "# another build\n", -3},
        {"signed", stub + "# signed\n", 0},
    };
    for (const SCase& c : cases) {
        const QByteArray installer = stub + (c.result == 0 ? "# signed\n" : "# " + QByteArray(c.what) + "\n");
        // Both files may be left from the case before: an old signature would accompany the
        // unsigned installer, and an old rejected file would satisfy the check below without a new
        // refusal.
        QFile::remove(FilesDir() + "/setup.run.sig");
        QFile::remove(ProxyDir() + "/Tool_update.exe.rejected");
        if (c.signedBytes.isEmpty())
            WriteBytes(FilesDir() + "/setup.run", installer);
        else
            PutSignedFile("setup.run", installer, c.signedBytes);
        ASSERT_EQ(m_api.DownloadFile("setup.run"), 0) << c.what;
        // The download succeeds for the refused installers too; the refusal comes from
        // RunInstaller().
        EXPECT_EQ(WaitTransfer(m_api.GetDownloadProgress), std::make_pair(0, 100)) << c.what;
        EXPECT_EQ(m_api.RunInstaller(installDir.toUtf8().constData()), c.result) << c.what;
        if (c.result != 0) {
            EXPECT_TRUE(QFileInfo::exists(ProxyDir() + "/Tool_update.exe.rejected")) << c.what;
            EXPECT_FALSE(QFileInfo::exists(installDir + "/installed")) << c.what;
        }
    }
    // RunInstaller() does not wait for the installer's work, so its result of 0 does not mean that
    // the marker is already there.
    ASSERT_TRUE(WaitForFile(installDir + "/installed"));
    QFile marker(installDir + "/installed");
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    // The stub prints one line per argument, so this proves that a folder with a space arrives as
    // a single argument and that no /S is passed.
    EXPECT_EQ(QString(marker.readAll()), "/D=" + installDir + "\n");
}

TEST_F(RuxClientTest, SelfUpdateRunsSilentlyIntoTheProxysFolder)
{
    const QByteArray installer = QByteArray(kInstallerStub) + "# proxy update\n";
    // Filed under the name the proxy asks for, its own name with its version, and in place before
    // Init() because the request is made during the start.
    PutSignedFile("RuxProxyConsole_v1.0.0.0", installer, installer);
    // An empty replies object still counts as given, so Scenario() does not add its refusal and
    // the self-update goes through.
    StartPeer(Scenario({{"replies", QJsonObject{}}}));
    ASSERT_EQ(Init(), 0);
    ASSERT_TRUE(WaitForFile(ProxyDir() + "/installed"));
    QFile marker(ProxyDir() + "/installed");
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString(marker.readAll()), "/S\n/D=" + ProxyDir() + "\n");
}

TEST_F(RuxClientTest, UploadsWithAndWithoutDestinationAndRefusesUnsafeTexts)
{
    StartPeer(Scenario());
    ASSERT_EQ(Init(), 0);
    const QString file = Path("trace file.txt");
    WriteBytes(file, QByteArray(9000, 't'));
    // No destination gives a dated name, one without a dot becomes the folder above a dated name,
    // and one with a file name is kept. The backslashes are ordinary characters in a Linux file
    // name, so each upload is a single file directly in UploadsDir().
    const std::vector<std::pair<const char*, std::string>> uploads = {
        {nullptr, R"(\d{8}\\LOG_\d{9}\.txt)"},
        {"logs", R"(logs\\\d{8}\\LOG_\d{9}\.txt)"},
        {"logs\\a.txt", R"(logs\\a\.txt)"},
    };
    for (const auto& [destination, pattern] : uploads) {
        QDir(UploadsDir()).removeRecursively();
        QDir().mkpath(UploadsDir());
        EXPECT_EQ(m_api.UploadFile(file.toUtf8().constData(), destination), 0);
        EXPECT_EQ(WaitTransfer(m_api.GetUploadProgress), std::make_pair(0, 100));
        const QStringList stored = QDir(UploadsDir()).entryList(QDir::Files);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_TRUE(quiltest::MatchesWhole(stored[0].toStdString(), pattern)) << stored[0].toStdString();
    }
    // The count is taken before the refused calls, which run while the list below is built; an
    // equal count at the end proves that they were turned down without asking the service.
    const int requests = Transactions().size();
    const std::string longText(300, 'a');
    // Arguments travel to the proxy inside double quotes on one request line, so a quote in a text
    // would end its word and turn the rest into further options. A null destination means none,
    // whereas an empty one is refused.
    const std::vector<std::pair<const char*, int>> refused = {
        {"empty destination", m_api.UploadFile(file.toUtf8().constData(), "")},
        {"parent step", m_api.UploadFile(file.toUtf8().constData(), "logs/../x")},
        {"backslash parent step", m_api.UploadFile(file.toUtf8().constData(), "..\\x")},
        {"trailing parent step", m_api.UploadFile(file.toUtf8().constData(), "logs/..")},
        {"absolute destination", m_api.UploadFile(file.toUtf8().constData(), "/etc/x")},
        {"quote in destination", m_api.UploadFile(file.toUtf8().constData(), "a\"b")},
        {"empty file", m_api.UploadFile("", nullptr)},
        {"quote in file", m_api.UploadFile("a\" -x \"b", nullptr)},
        {"empty message", m_api.InstantLog("")},
        {"quote in message", m_api.InstantLog("say \"hi\"")},
        {"empty installer", m_api.DownloadFile("")},
        {"quote in installer", m_api.DownloadFile("a\" -t \"")},
        {"installer too long", m_api.DownloadFile(longText.c_str())},
        {"empty directory", m_api.RunInstaller("")},
        {"quote in directory", m_api.RunInstaller("a\"b")},
        {"directory too long", m_api.RunInstaller(longText.c_str())},
    };
    for (const auto& [what, result] : refused)
        EXPECT_EQ(result, -2) << what;
    EXPECT_EQ(Transactions().size(), requests);
}

TEST_F(RuxClientTest, ProxyKilledBetweenCallsIsStartedAgain)
{
    StartPeer(Scenario());
    ASSERT_EQ(Init(), 0);
    const pid_t first = ProxyPid();
    ASSERT_GT(first, 0);
    ::kill(first, SIGKILL);
    // Until the kill has taken effect the process is still the library's running proxy.
    siginfo_t info {};
    // WNOWAIT waits for the exit but leaves the child unreaped, so the library can still collect
    // it and notice that its proxy is gone.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(first), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(m_api.InstantLog("after the restart"), 0);
    const pid_t second = ProxyPid();
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
    // This proxy was started by InstantLog() and not through Init(), so it has to be noted here
    // for TearDown() to end it.
    m_proxies.push_back(second);
    EXPECT_EQ(InstantLogTexts().last(), "after the restart");
}

TEST_F(RuxClientTest, RefusedStartDisablesTheLibrary)
{
    StartPeer(Scenario({{"replies", QJsonObject{{"Authenticate", QJsonObject{{"*", QJsonObject{{"returnCode", 7002}}}}}}}}));
    EXPECT_EQ(Init(), -3);
    char text[16] = {};
    // After the refused start these calls answer -3, CloseServer() among them, though the tool's
    // arguments are in order. SetPrintDbgMsg() does not follow that rule.
    EXPECT_EQ(m_api.GetLatestInstaller(text, sizeof text), -3);
    EXPECT_EQ(m_api.InstantLog("x"), -3);
    EXPECT_EQ(m_api.CloseServer(), -3);
    EXPECT_EQ(m_api.SetPrintDbgMsg(1), 1);
    EXPECT_TRUE(InstantLogTexts().isEmpty());
}

// A version list the service did not give (a fault, or a reply that stalled past its time-out) is
// a refusal, never an empty list that reads as "nothing newer".
TEST_F(RuxClientTest, AFailedVersionListIsRefused)
{
    // Giving replies replaces the default of Scenario(), so the refusal of the self-update is
    // repeated here.
    StartPeer(Scenario({{"replies", QJsonObject{{"DownloadRequest", QJsonObject{{"0", QJsonObject{{"returnCode", 7004}}}}},
                                                 {"GetVersionInfoList", QJsonObject{{"*", QJsonObject{{"returnCode", 1001}}}}}}}}));
    ASSERT_EQ(Init(), 0);
    char text[64];
    std::memset(text, 'x', sizeof text);
    text[sizeof text - 1] = '\0';
    EXPECT_EQ(m_api.GetLatestInstaller(text, sizeof text), -3);
    // The fill is untouched: a refused call does not clear the buffer, so a caller must look at
    // the result before the text.
    EXPECT_EQ(text[0], 'x');
}

TEST_F(RuxClientTest, HostProgramPrintsEachResult)
{
    StartPeer(Scenario());
    const QString report = Path("report.txt");
    WriteBytes(report, "report");
    QProcess host;
    // The steps run in the order given. The upload is waited for before the close, which ends the
    // proxy; that proxy is named after the host's process id, so Init() and m_proxies play no part
    // here.
    host.start(QString(quiltest::BinDir()) + "/rux-host",
               {Path("libRuxProxyConsoleClient.so"), ProxyPath(), "ruxtool", "latest", "upload=" + report + ",r.txt",
                "wait-upload", "log=hello", "close"});
    ASSERT_TRUE(host.waitForFinished(60000));
    const QStringList lines = QString(host.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(host.exitCode(), 0) << lines.join('\n').toStdString();
    // Whole lines are compared: "GetUploadProgress 0 0,100" is the call's result, then the status
    // and the percent.
    for (const char* line : {"InitRUXClient 0", "GetLatestInstaller 0 \"tool 1.2.3\"", "UploadFile 0",
                             "GetUploadProgress 0 0,100", "InstantLog 0", "CloseServer 0"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << lines.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(UploadsDir() + "/r.txt"));
}

} // namespace
