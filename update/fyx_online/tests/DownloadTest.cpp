// Downloads: the local copy's digest, the skip when it is current, 100 parts with progress,
// failures and cancel.
#include "CKitRenewPeerTest.h"

#include "fyx_online/FyxInstance.h"
#include "fyx_online/FyxResultCodes.h"
#include "testsupport/OtherUser.h"
#include "testsupport/QuilFileSizeLimit.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <chrono>
#include <map>
#include <thread>
#include <vector>

namespace {

// What the target held before a download; no installer part has these bytes.
const QByteArray kEarlierCopy("the earlier copy of the tool, kept whole\n");

class DownloadTest : public CKitRenewPeerTest
{
public:
    // The parts the service has been asked for so far.
    QList<int> RequestedParts();

protected:
    // An installer of 100 parts of `partSize` bytes; part i is filled with the byte i.
    QByteArray MakeInstaller(const QString& name, int partSize)
    {
        QByteArray data;
        for (int i = 0; i < 100; ++i)
            data += QByteArray(partSize, static_cast<char>(i));
        WriteBytes(FilesDir() + "/" + name, data);
        return data;
    }
    int Download(const QString& name, const QString& target, FyxProgressCallback progress = RecordProgress)
    {
        const QByteArray info = name.toUtf8();
        return DownloadFile(&m_handle, info.constData(), static_cast<unsigned int>(info.size()),
                            target.toUtf8().constData(), progress, false);
    }
};

TEST_F(DownloadTest, AFileArrivesInOneHundredPartsWithProgressAndTheDigestOfNoBytes)
{
    const QByteArray installer = MakeInstaller("tool.bin", 37);
    StartPeer();
    ASSERT_TRUE(Connect());
    ASSERT_EQ(Download("tool.bin", Path("tool.bin")), 0);
    EXPECT_EQ(ReadBytes(Path("tool.bin")), installer);
    EXPECT_FALSE(QFileInfo::exists(Path("tool.bin.part")));
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < 100; ++i)
        expected.emplace_back(0, i);
    expected.emplace_back(0, 100);
    EXPECT_EQ(Progress(), expected);
    const QJsonObject request = TransactionsOf("DownloadRequest").value(0).value("fields").toObject();
    EXPECT_EQ(request.value("hashInfo").toString(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(request.value("hashInfoSize").toInt(), 32);
    EXPECT_EQ(request.value("clientDownloadInfo").toString(), "tool.bin");
    EXPECT_EQ(TransactionsOf("StartDownload").size(), 100);
    EXPECT_EQ(TransactionsOf("StartDownload").value(99).value("fields").toObject().value("part").toInt(), 99);
    EXPECT_EQ(TransactionsOf("DownloadComplete").size(), 1);
    EXPECT_TRUE(HasLine("Close download\"S_DONE\"(0) at 100%\n"));
}

TEST_F(DownloadTest, ALinkPlantedAtTheTargetIsReplacedAndWhatItPointsAtStays)
{
    const QByteArray installer = MakeInstaller("tool.bin", 3);
    StartPeer();
    ASSERT_TRUE(Connect());
    const QString elsewhere = Path("elsewhere.txt");
    WriteBytes(elsewhere, "not yours");
    ASSERT_TRUE(QFile::link(elsewhere, Path("tool.bin")));
    // The link's target has other bytes than the download: the local copy is not current.
    ASSERT_EQ(Download("tool.bin", Path("tool.bin")), 0);
    EXPECT_FALSE(QFileInfo(Path("tool.bin")).isSymLink());
    EXPECT_EQ(ReadBytes(Path("tool.bin")), installer);
    EXPECT_EQ(ReadBytes(elsewhere), "not yours");
}

// The parts file is the download's own: in a folder others may write into, another user's
// file made first in its place (which root would fill and that user then read or rewrite) or
// their link there is never written; the download fails with the folder's refusal. In the
// user's own folder a link left at the parts' place is replaced, never followed.
TEST_F(DownloadTest, ThePartsFileIsNeverAnotherUsersNorALinkFollowed)
{
    const QByteArray installer = MakeInstaller("tool.bin", 3);
    StartPeer();
    ASSERT_TRUE(Connect());
    const QString elsewhere = Path("elsewhere.txt");
    WriteBytes(elsewhere, "not yours");
    ASSERT_TRUE(QFile::link(elsewhere, Path("tool.bin.part")));
    ASSERT_EQ(Download("tool.bin", Path("tool.bin")), 0);
    EXPECT_EQ(Progress().back(), std::make_pair(0, 100));
    EXPECT_EQ(ReadBytes(Path("tool.bin")), installer);
    EXPECT_EQ(ReadBytes(elsewhere), "not yours");

    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const QString shared = Path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const struct {
        const char* what;
        bool link;
    } cases[] = {{"another user's file", false}, {"another user's link", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString part = shared + "/tool.bin.part";
        QFile::remove(part);
        if (c.link) {
            ASSERT_TRUE(QFile::link(elsewhere, part));
        } else {
            WriteBytes(part, "theirs");
            ASSERT_EQ(::chmod(QFile::encodeName(part).constData(), 0666), 0);
        }
        ASSERT_TRUE(quiltest::GiveToOtherUser(QFile::encodeName(part).toStdString()));
        ASSERT_EQ(Download("tool.bin", shared + "/tool.bin"), 0);
        ASSERT_FALSE(Progress().empty());
        EXPECT_EQ(Progress().back().first, int(S_FILE_OPEN_ERROR));
        EXPECT_TRUE(HasLine("The download cannot be written to " + (part + ": the folder " + shared +
                            " is refused: others may write into it\n").toStdString()));
        EXPECT_FALSE(QFileInfo::exists(shared + "/tool.bin"));
        EXPECT_EQ(ReadBytes(elsewhere), "not yours");
        if (!c.link)
            EXPECT_EQ(ReadBytes(part), "theirs");
    }
}

TEST_F(DownloadTest, ACurrentLocalCopyIsSkippedWithOneProgressCallAndNoWorker)
{
    const QByteArray installer = MakeInstaller("tool.bin", 3);
    StartPeer();
    ASSERT_TRUE(Connect());
    WriteBytes(Path("local.bin"), installer);
    ASSERT_EQ(Download("tool.bin", Path("local.bin")), 0);
    EXPECT_EQ(Progress(), (std::vector<std::pair<int, int>>{{0, 100}}));
    EXPECT_FALSE(m_handle->hDownloadThread.joinable());
    EXPECT_EQ(TransactionsOf("StartDownload").size(), 0);
    EXPECT_EQ(TransactionsOf("DownloadRequest").value(0).value("fields").toObject().value("hashInfo").toString(),
              QString(QCryptographicHash::hash(installer, QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(ReadBytes(Path("local.bin")), installer);
    EXPECT_TRUE(HasLine("DownloadFile::DownloadRequest Skipped, desired file was already downloaded!\n"));
}

// The parts the service was asked for, in the order the requests arrived.
QList<int> RequestedPartsOf(const QVector<QJsonObject>& requests)
{
    QList<int> parts;
    for (const QJsonObject& request : requests)
        parts << request.value("fields").toObject().value("part").toInt();
    return parts;
}

QList<int> PartsFromTo(int first, int last)
{
    QList<int> parts;
    for (int part = first; part <= last; ++part)
        parts << part;
    return parts;
}

QList<int> DownloadTest::RequestedParts()
{
    return RequestedPartsOf(TransactionsOf("StartDownload"));
}

DownloadTest* g_aheadTest = nullptr;
std::map<int, bool> g_requestedBeforeItsTurn;

// Holds the worker at the start of a few parts until the service has the part's request: it
// arrives only if it went out while the part before was read.
int WaitForTheRequestAhead(int status, int percent)
{
    CKitRenewPeerTest::RecordProgress(status, percent);
    if (status == 0 && (percent == 1 || percent == 50 || percent == 99)) {
        g_requestedBeforeItsTurn[percent] = QuilWaitFor(
            [percent] { return g_aheadTest->RequestedParts().contains(percent); }, 10000);
    }
    return 0;
}

TEST_F(DownloadTest, TheNextPartIsAskedForWhileAPartIsReadOnTheOneConnectionWithTheSameRequest)
{
    const QByteArray installer = MakeInstaller("tool.bin", 4096);
    StartPeer();
    ASSERT_TRUE(Connect());
    g_aheadTest = this;
    g_requestedBeforeItsTurn.clear();
    ASSERT_EQ(Download("tool.bin", Path("tool.bin"), WaitForTheRequestAhead), 0);
    EXPECT_EQ(ReadBytes(Path("tool.bin")), installer);
    EXPECT_EQ(g_requestedBeforeItsTurn, (std::map<int, bool>{{1, true}, {50, true}, {99, true}}));
    EXPECT_EQ(Progress().back(), std::make_pair(0, 100));

    // Sent ahead or not, every request is the one the connection makes, in the parts' order,
    // on the one kept connection.
    const QVector<QJsonObject> requests = TransactionsOf("StartDownload");
    EXPECT_EQ(RequestedPartsOf(requests), PartsFromTo(0, 99));
    const QJsonObject first = requests.value(0);
    for (const QJsonObject& request : requests) {
        const int part = request.value("fields").toObject().value("part").toInt();
        SCOPED_TRACE(part);
        EXPECT_EQ(request.value("conn").toInt(), first.value("conn").toInt());
        EXPECT_EQ(request.value("headers"), first.value("headers"));
        EXPECT_EQ(request.value("body").toString(),
                  first.value("body").toString().replace("<ns1:part>0</ns1:part>",
                                                         QString("<ns1:part>%1</ns1:part>").arg(part)));
    }
    EXPECT_EQ(TransactionsOf("DownloadComplete").value(0).value("conn"), first.value("conn"));
}

struct SRetriedPart {
    const char* name;
    const char* reply; // the override of StartDownload call 37
    // The reply arrived whole, so part 38's request went out behind it; whether the service
    // still read that request from the connection the client dropped is a race.
    bool arrivedWhole;
};

class DownloadRetriedPartTest : public DownloadTest, public ::testing::WithParamInterface<SRetriedPart> {};

// A reply that fails after it arrived whole has had the next part's request sent behind it:
// that reply is dropped with the connection and never taken for the retried part's. One that
// fails on the way is tried again before anything else is asked for.
TEST_P(DownloadRetriedPartTest, IsTriedAgainAndTheFileIsWhole)
{
    const QByteArray installer = MakeInstaller("tool.bin", 4096);
    StartPeer(QJsonObject{
        {"replies", QJsonObject{{"StartDownload", QJsonObject{{"37", QJsonDocument::fromJson(GetParam().reply).object()}}}}}});
    ASSERT_TRUE(Connect());
    ASSERT_EQ(Download("tool.bin", Path("tool.bin")), 0);
    EXPECT_EQ(Progress().back(), std::make_pair(0, 100));
    EXPECT_EQ(ReadBytes(Path("tool.bin")), installer);
    EXPECT_EQ(CountContaining("Execute 1 times err("), 1);
    EXPECT_EQ(CountContaining("Execute 2 times err("), 0);
    const QList<int> expected = PartsFromTo(0, 37) + PartsFromTo(37, 99);
    QList<int> parts = RequestedPartsOf(TransactionsOf("StartDownload"));
    // The dropped connection's request may be logged before or after the retry's.
    for (int i = 38; GetParam().arrivedWhole && parts != expected && i < parts.size(); ++i) {
        QList<int> without = parts;
        without.removeAt(i);
        if (parts[i] == 38 && without == expected)
            parts = without;
    }
    EXPECT_EQ(parts, expected);
    EXPECT_EQ(TransactionsOf("DownloadComplete").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, DownloadRetriedPartTest,
    ::testing::Values(SRetriedPart{"BadBase64", R"({"set": {"chunk": "AAAA$AAA"}})", true},
                      SRetriedPart{"Fault", R"({"fault": {"code": "SOAP-ENV:Receiver", "reason": "busy"}})", false},
                      SRetriedPart{"Dropped", R"({"drop": true})", false}),
    [](const ::testing::TestParamInfo<SRetriedPart>& info) { return std::string(info.param.name); });

struct SPartFailure {
    const char* name;
    const char* reply; // the override of StartDownload call 37
    int result;
};

class DownloadPartFailureTest : public DownloadTest, public ::testing::WithParamInterface<SPartFailure> {};

TEST_P(DownloadPartFailureTest, EndsAtThatPartWithTheEarlierCopyKeptAndThePartsBesideIt)
{
    const QByteArray installer = MakeInstaller("tool.bin", 5);
    StartPeer(QJsonObject{
        {"replies", QJsonObject{{"StartDownload", QJsonObject{{"37", QJsonDocument::fromJson(GetParam().reply).object()}}}}}});
    ASSERT_TRUE(Connect());
    m_handle->bRetryEnable = 0;
    WriteBytes(Path("tool.bin"), kEarlierCopy);
    ASSERT_EQ(Download("tool.bin", Path("tool.bin")), 0);
    EXPECT_EQ(Progress().back(), std::make_pair(GetParam().result, 37));
    EXPECT_EQ(ReadBytes(Path("tool.bin")), kEarlierCopy);
    EXPECT_EQ(ReadBytes(Path("tool.bin.part")), installer.left(37 * 5));
    EXPECT_EQ(TransactionsOf("DownloadComplete").size(), 0);
}

std::vector<DownloadPartFailureTest::ParamType> PartsOfDownloadPartFailureTest()
{
    return {
        SPartFailure{"EmptyPart", R"({"set": {"chunkSize": 0}})", S_GET_FILE_SIZE_IS_ZERO},
        SPartFailure{"ServiceCode", R"({"returnCode": 7004})", S_SERVER_DOWNLOAD_DENIED},
        SPartFailure{"SizeBeyondTheBytes", R"({"set": {"chunkSize": 5000}})", S_INVOKE_SERVICE_ERROR},
        SPartFailure{"SizeWithoutBytes", R"({"omit": ["chunk"]})", S_INVOKE_SERVICE_ERROR},
        SPartFailure{"BadBase64", R"({"set": {"chunk": "AAAA$AAA"}})", S_INVOKE_SERVICE_ERROR}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Parts, DownloadPartFailureTest,
    ::testing::ValuesIn(PartsOfDownloadPartFailureTest()),
    [](const ::testing::TestParamInfo<SPartFailure>& info) { return std::string(info.param.name); });

RUXINSTANCE* g_cancelHandle = nullptr;
std::thread g_canceller;

// At part 10 another thread cancels; the worker goes on only once the stop is asked for.
int CancelAtPartTen(int status, int percent)
{
    CKitRenewPeerTest::RecordProgress(status, percent);
    if (status == 0 && percent == 10)
        CKitRenewPeerTest::CancelFromAnotherThread(g_canceller, [] { CancelDownload(&g_cancelHandle); },
                                                   g_cancelHandle->bStopDownload);
    return 0;
}

TEST_F(DownloadTest, CancelWhilePartTenIsFetchedStillWritesItBesideTheEarlierCopyAndSendsNoCompletion)
{
    const QByteArray installer = MakeInstaller("tool.bin", 4);
    StartPeer();
    ASSERT_TRUE(Connect());
    g_cancelHandle = m_handle;
    WriteBytes(Path("tool.bin"), kEarlierCopy);
    const QByteArray info("tool.bin");
    ASSERT_EQ(DownloadFile(&m_handle, info.constData(), 8, Path("tool.bin").toUtf8().constData(), CancelAtPartTen, true),
              0);
    // The worker's last progress call comes after the canceller was started.
    WaitForFinalProgress();
    ASSERT_TRUE(g_canceller.joinable());
    g_canceller.join();
    EXPECT_EQ(Progress().back(), std::make_pair(1, 11));
    EXPECT_EQ(ReadBytes(Path("tool.bin")), kEarlierCopy);
    EXPECT_EQ(ReadBytes(Path("tool.bin.part")), installer.left(11 * 4));
    EXPECT_EQ(TransactionsOf("StartDownload").size(), 11);
    EXPECT_EQ(TransactionsOf("DownloadComplete").size(), 0);
    EXPECT_TRUE(HasLine("Terminate download thread! \n"));
}

TEST_F(DownloadTest, ALocalCopyWhoseSizeDisagreesWithItsBytesStopsBeforeAnyRequest)
{
    StartPeer();
    ASSERT_TRUE(Connect());
    // The kernel's status files report no size but read as text.
    EXPECT_EQ(Download("tool.bin", "/proc/self/status"), S_FILE_READ_ERROR);
    EXPECT_EQ(CountContaining("the total size of file may be not correct file_size(0)"), 1);
    EXPECT_EQ(TransactionsOf("DownloadRequest").size(), 0);
}

TEST_F(DownloadTest, InfoAndPathBeyondTheirFieldsAreRefusedBeforeAnything)
{
    StartPeer();
    ASSERT_TRUE(Connect());
    const QByteArray info(2049, 'i');
    EXPECT_EQ(DownloadFile(&m_handle, info.constData(), 2049, Path("x").toUtf8().constData(), nullptr, false),
              S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR);
    EXPECT_EQ(m_handle->nDownloadInfoSize, 0);
    const QByteArray longPath = (Path("") + QString(260, 'p')).toUtf8();
    EXPECT_EQ(DownloadFile(&m_handle, "tool.bin", 8, longPath.constData(), nullptr, false),
              S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR);
    EXPECT_EQ(TransactionsOf("DownloadRequest").size(), 0);
    // 2048 bytes are accepted (the service knows no such installer).
    EXPECT_EQ(DownloadFile(&m_handle, QByteArray(2048, 'i').constData(), 2048, Path("x").toUtf8().constData(), nullptr,
                           false),
              S_SERVER_FILE_INFO_NOT_EXIST);
}

TEST_F(DownloadTest, AWaitedDownloadWithoutCallbackReturnsSuccessEvenWhenTheWorkerFailed)
{
    MakeInstaller("tool.bin", 2);
    StartPeer(QJsonObject{{"replies", QJsonObject{{"StartDownload", QJsonObject{{"3", QJsonObject{{"returnCode", 7004}}}}}}}});
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Download("tool.bin", Path("tool.bin"), nullptr), 0);
    EXPECT_FALSE(m_handle->downloadRunning);
    EXPECT_TRUE(HasLine("Download failed \"S_SERVER_DOWNLOAD_DENIED\"(7004)\n"));
}

// Every part arrived, but the service refuses the completion: the target is not replaced, and
// the whole download waits beside it.
TEST_F(DownloadTest, ARefusedCompletionKeepsTheEarlierCopyAndTheWholeDownloadBesideIt)
{
    const QByteArray installer = MakeInstaller("tool.bin", 6);
    StartPeer(QJsonObject{{"replies", QJsonObject{{"DownloadComplete", QJsonObject{{"*", QJsonObject{{"returnCode", 7004}}}}}}}});
    ASSERT_TRUE(Connect());
    m_handle->bRetryEnable = 0;
    WriteBytes(Path("tool.bin"), kEarlierCopy);
    ASSERT_EQ(Download("tool.bin", Path("tool.bin")), 0);
    EXPECT_EQ(Progress().back(), std::make_pair(int(S_SERVER_DOWNLOAD_DENIED), 100));
    EXPECT_EQ(TransactionsOf("DownloadComplete").size(), 1);
    EXPECT_EQ(ReadBytes(Path("tool.bin")), kEarlierCopy);
    EXPECT_EQ(ReadBytes(Path("tool.bin.part")), installer);
}

TEST_F(DownloadTest, AWholeDownloadReplacesTheEarlierCopyAndTheLeftPartsOfAnEarlierTry)
{
    const QByteArray installer = MakeInstaller("tool.bin", 6);
    StartPeer();
    ASSERT_TRUE(Connect());
    WriteBytes(Path("tool.bin"), kEarlierCopy);
    WriteBytes(Path("tool.bin.part"), QByteArray(1000, 'p'));
    ASSERT_EQ(Download("tool.bin", Path("tool.bin")), 0);
    EXPECT_EQ(Progress().back(), std::make_pair(0, 100));
    EXPECT_EQ(ReadBytes(Path("tool.bin")), installer);
    EXPECT_FALSE(QFileInfo::exists(Path("tool.bin.part")));
    // The earlier copy's digest went out: the service could have answered that it is current.
    EXPECT_EQ(TransactionsOf("DownloadRequest").value(0).value("fields").toObject().value("hashInfo").toString(),
              QString(QCryptographicHash::hash(kEarlierCopy, QCryptographicHash::Md5).toHex()));
}

TEST_F(DownloadTest, ADiskThatFillsUpFailsTheDownloadAndKeepsTheEarlierCopy)
{
    MakeInstaller("tool.bin", 4096);
    StartPeer();
    ASSERT_TRUE(Connect());
    WriteBytes(Path("tool.bin"), kEarlierCopy);
    {
        const quiltest::CFileSizeLimit limit(40 * 4096);
        ASSERT_TRUE(limit.IsSet());
        ASSERT_EQ(Download("tool.bin", Path("tool.bin")), 0);
    }
    EXPECT_EQ(Progress().back().first, S_FILE_WRITE_ERROR);
    EXPECT_LT(Progress().back().second, 100);
    EXPECT_EQ(ReadBytes(Path("tool.bin")), kEarlierCopy);
    EXPECT_EQ(TransactionsOf("DownloadComplete").size(), 0);
    // The trace names the file the disk did not take and why.
    EXPECT_EQ(CountContaining("The download cannot be written to " + Path("tool.bin.part").toStdString() +
                              ": File too large"),
              1);
}

// The console client's answer is its last line: one the standard output does not take (a full
// disk: /dev/full, which needs no privilege) fails the run with the reason, though the file came.
TEST_F(DownloadTest, AConsoleDownloadWhoseAnswerTheStandardOutputDoesNotTakeFails)
{
    const QByteArray installer = MakeInstaller("tool.bin", 6);
    StartPeer();
    QProcess cli;
    cli.setProgram(QString(quiltest::BinDir()) + "/fyx-cli");
    cli.setArguments({"--ini", Path("fyx_online.ini"), "download", "tool.bin", Path("tool.bin")});
    cli.setStandardOutputFile("/dev/full");
    cli.start();
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1);
    const QByteArray told = cli.readAllStandardError();
    EXPECT_TRUE(told.contains("fyx-cli: the standard output cannot be written: No space left on device\n"))
        << told.toStdString();
    EXPECT_EQ(ReadBytes(Path("tool.bin")), installer);
}

TEST_F(DownloadTest, AConsoleDownloadKilledOnTheWayKeepsTheEarlierCopy)
{
    MakeInstaller("tool.bin", 4096);
    // The 38th piece (index 37) never comes: the client is killed while it waits for it.
    StartPeer(QJsonObject{{"replies", QJsonObject{{"StartDownload", QJsonObject{{"37", QJsonObject{{"stall", true}}}}}}}});
    WriteBytes(Path("tool.bin"), kEarlierCopy);
    QProcess cli;
    cli.setProgram(QString(quiltest::BinDir()) + "/fyx-cli");
    cli.setArguments({"--ini", Path("fyx_online.ini"), "download", "tool.bin", Path("tool.bin")});
    cli.start();
    ASSERT_TRUE(cli.waitForStarted(10000));
    const bool partsWritten = QuilWaitFor([&] { return QFileInfo(Path("tool.bin.part")).size() >= 30 * 4096; }, 30000);
    cli.kill();
    ASSERT_TRUE(cli.waitForFinished(10000));
    ASSERT_TRUE(partsWritten);
    EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(ReadBytes(Path("tool.bin")), kEarlierCopy);
}

} // namespace
