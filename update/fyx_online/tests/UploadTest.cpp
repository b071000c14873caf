// Uploads: blocks of 4096 bytes with progress, the digest, empty files, cancel, and the table
// of running uploads shared by the instances.
#include "CKitRenewPeerTest.h"

#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/CUploadFileTable.h"
#include "fyx_online/FyxInstance.h"
#include "fyx_online/FyxResultCodes.h"

#include <QCryptographicHash>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

class UploadTest : public CKitRenewPeerTest
{
protected:
    QByteArray MakeSource(int size)
    {
        QByteArray data;
        for (int i = 0; i < size; ++i)
            data += static_cast<char>((i * 7) & 0xFF);
        WriteBytes(Path("source.bin"), data);
        return data;
    }
    int Upload(const QString& name, const QString& source, FyxProgressCallback progress = RecordProgress,
               bool background = false)
    {
        const QByteArray info = name.toUtf8();
        return UploadFile(&m_handle, info.constData(), info.size(), source.toUtf8().constData(), progress, background);
    }
    QList<int> SentBlockSizes()
    {
        QList<int> sizes;
        for (const QJsonObject& call : TransactionsOf("SendBuffer"))
            sizes << call.value("fields").toObject().value("chunk").toString().toLatin1().size();
        return sizes;
    }
};

struct SUploadCase {
    const char* name;
    int size;
    std::vector<std::pair<int, int>> progress;
    QList<int> blocks;
};

class UploadSizeTest : public UploadTest, public ::testing::WithParamInterface<SUploadCase> {};

TEST_P(UploadSizeTest, SendsBlocksOf4096WithProgressAndTheDigest)
{
    const SUploadCase& c = GetParam();
    const QByteArray source = MakeSource(c.size);
    StartPeer();
    ASSERT_TRUE(Connect());
    ASSERT_EQ(Upload("stored.bin", Path("source.bin")), 0);
    EXPECT_EQ(Progress(), c.progress);
    EXPECT_EQ(SentBlockSizes(), c.blocks);
    if (c.size > 0) {
        EXPECT_EQ(ReadBytes(UploadsDir() + "/stored.bin"), source);
        const QJsonObject complete = TransactionsOf("UploadComplete").value(0).value("fields").toObject();
        EXPECT_EQ(complete.value("hashInfo").toString(),
                  QString(QCryptographicHash::hash(source, QCryptographicHash::Md5).toHex()));
        EXPECT_EQ(complete.value("clientUploadInfo").toString(), "stored.bin");
    } else {
        EXPECT_EQ(TransactionsOf("UploadRequest").size(), 1);
        EXPECT_EQ(TransactionsOf("UploadComplete").size(), 0);
    }
    EXPECT_EQ(CUploadFileTable::Instance().Count(), 0);
}

std::vector<UploadSizeTest::ParamType> SizesOfUploadSizeTest()
{
    return {
        SUploadCase{"TenThousand", 10000, {{0, 0}, {0, 40}, {0, 81}, {0, 99}, {0, 100}}, {4096, 4096, 1808}},
        SUploadCase{"ExactlyTwoBlocks", 8192, {{0, 0}, {0, 49}, {0, 99}, {0, 99}, {0, 100}}, {4096, 4096}},
        SUploadCase{"OneByte", 1, {{0, 0}, {0, 99}, {0, 100}}, {1}},
        SUploadCase{"Empty", 0, {{S_FILE_READ_ERROR, -1}}, {}}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, UploadSizeTest,
    ::testing::ValuesIn(SizesOfUploadSizeTest()),
    [](const ::testing::TestParamInfo<SUploadCase>& info) { return std::string(info.param.name); });

RUXINSTANCE* g_uploadHandle = nullptr;
std::thread g_uploadCanceller;

// Before the second block another thread cancels; the worker goes on once the stop is asked for.
int CancelBeforeSecondBlock(int status, int percent)
{
    CKitRenewPeerTest::RecordProgress(status, percent);
    if (status == 0 && percent == 40)
        CKitRenewPeerTest::CancelFromAnotherThread(g_uploadCanceller, [] { CancelUploadFile(&g_uploadHandle); },
                                                   g_uploadHandle->bStopUpload);
    return 0;
}

TEST_F(UploadTest, CancelDuringTheSecondBlockStillSendsItAndNoCompletion)
{
    MakeSource(10000);
    StartPeer();
    ASSERT_TRUE(Connect());
    g_uploadHandle = m_handle;
    ASSERT_EQ(Upload("stored.bin", Path("source.bin"), CancelBeforeSecondBlock, true), 0);
    WaitForFinalProgress();
    ASSERT_TRUE(g_uploadCanceller.joinable());
    g_uploadCanceller.join();
    EXPECT_EQ(Progress().back(), std::make_pair(1, 82));
    EXPECT_EQ(SentBlockSizes(), (QList<int>{4096, 4096}));
    EXPECT_EQ(TransactionsOf("UploadComplete").size(), 0);
    EXPECT_TRUE(HasLine("Terminate uploadfile thread! \n"));
}

TEST_F(UploadTest, AMissingSourceFailsAfterTheGrantWithoutAWorker)
{
    StartPeer();
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Upload("stored.bin", Path("absent.bin")), S_FILE_OPEN_ERROR);
    EXPECT_TRUE(HasLine("Fail to open file err(2) \"S_FILE_OPEN_ERROR\"(1005)\n"));
    EXPECT_EQ(TransactionsOf("UploadRequest").size(), 1);
    EXPECT_EQ(TransactionsOf("SendBuffer").size(), 0);
    EXPECT_FALSE(m_handle->hUploadThread.joinable());
    EXPECT_EQ(CUploadFileTable::Instance().Count(), 0);
}

TEST_F(UploadTest, AFifoOrAFolderAsTheSourceIsRefusedAtOnce)
{
    StartPeer();
    ASSERT_TRUE(Connect());
    const QString fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    // Opened for reading, a FIFO without a writer would wait for ever.
    for (const QString& source : {fifo, m_dir.path()}) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_EQ(Upload("stored.bin", source), S_FILE_OPEN_ERROR);
        EXPECT_EQ(TransactionsOf("SendBuffer").size(), 0);
        EXPECT_FALSE(m_handle->hUploadThread.joinable());
        EXPECT_EQ(CUploadFileTable::Instance().Count(), 0);
    }
}

TEST_F(UploadTest, InfoBeyond2048BytesIsRefusedWithoutACallAndARefusedGrantTouchesNoFile)
{
    StartPeer();
    ASSERT_TRUE(Connect());
    const QByteArray info(2049, 'i');
    EXPECT_EQ(UploadFile(&m_handle, info.constData(), 2049, "x", nullptr, false), S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR);
    EXPECT_EQ(TransactionsOf("UploadRequest").size(), 0);
    // The stand-in refuses names with a folder in them.
    EXPECT_EQ(Upload("../escape.bin", Path("absent.bin")), S_SERVER_INVALID_UPLOAD_LOCATION);
    EXPECT_EQ(CountContaining("Fail to open file"), 0);
}

QProcess* g_vanishingPeer = nullptr;
int g_vanishingPort = 0;
const char* const kVanishingAddress = "127.0.0.2";

// Before the second block the host-name site goes away: its stand-in ends, and the loop waits
// until its port refuses connections.
int HostGoesAwayBeforeSecondBlock(int status, int percent)
{
    CKitRenewPeerTest::RecordProgress(status, percent);
    if (status == 0 && percent == 40) {
        ::kill(static_cast<pid_t>(g_vanishingPeer->processId()), SIGKILL);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (bool refused = false; !refused && std::chrono::steady_clock::now() < deadline;) {
            const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(g_vanishingPort));
            ::inet_pton(AF_INET, kVanishingAddress, &address.sin_addr);
            refused = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
            ::close(probe);
        }
    }
    return 0;
}

TEST_F(UploadTest, TheBlockServiceFollowsTheInstanceToTheFixedAddressMidway)
{
    MakeSource(10000);
    // The suite's stand-in is the fixed address 127.0.0.1; it knows nothing of the file id, so it
    // is told to take the blocks anyway. The host name's stand-in on 127.0.0.2 is the one that
    // goes away.
    StartPeer(QJsonObject{{"replies", QJsonObject{{"SendBuffer", QJsonObject{{"*", QJsonObject{{"returnCode", 0}}}}}}}});
    QProcess hostSite;
    StartSecondPeer(hostSite, QJsonObject{}, kVanishingAddress, "hostname");
    WriteSettings(kVanishingAddress, "127.0.0.1", kVanishingAddress, "127.0.0.1");
    ASSERT_TRUE(Connect());
    g_vanishingPeer = &hostSite;
    g_vanishingPort = m_port;
    ASSERT_EQ(Upload("stored.bin", Path("source.bin"), HostGoesAwayBeforeSecondBlock), 0);
    EXPECT_TRUE(HasLine("Connect to " + Endpoint("127.0.0.1") + " and try again\n"));
    EXPECT_EQ(m_handle->service->Endpoint(), Endpoint("127.0.0.1"));
    EXPECT_EQ(SentBlockSizes(), (QList<int>{4096, 1808})) << "the second and third blocks went to the fixed address";
    // The fixed address's stand-in has no upload of that id to complete.
    EXPECT_EQ(Progress().back(), std::make_pair(static_cast<int>(S_SERVER_INVALID_PARAMETER), 100));
    hostSite.waitForFinished(10000);
}

TEST(UploadFileTableTest, EntriesBelongToTheirInstance)
{
    CUploadFileTable& table = CUploadFileTable::Instance();
    const auto* first = reinterpret_cast<const RUXINSTANCE*>(0x1000);
    const auto* second = reinterpret_cast<const RUXINSTANCE*>(0x2000);
    EXPECT_EQ(table.AddUploadFile(first, "/proc/self/status", 7, nullptr), 0);
    EXPECT_EQ(table.AddUploadFile(second, "/proc/self/status", 7, nullptr), 0) << "same id, other instance";
    EXPECT_EQ(table.AddUploadFile(first, "/proc/self/status", 7, nullptr), -2);
    EXPECT_EQ(table.AddUploadFile(first, nullptr, 8, nullptr), -1);
    EXPECT_EQ(table.SetUploadInfo(first, 7, "abc", 3), 0);
    EXPECT_EQ(table.SetUploadInfo(first, 7, "abc", 2049), -2);
    EXPECT_EQ(table.SetUploadInfo(first, 9, "abc", 3), -1);
    EXPECT_EQ(table.GetUploadInfoSize(first, 7), 3);
    EXPECT_EQ(table.GetUploadInfoSize(second, 7), 0);
    table.ClearUploadFiles(first);
    EXPECT_EQ(table.GetUploadFilePointer(first, 7), nullptr);
    EXPECT_NE(table.GetUploadFilePointer(second, 7), nullptr) << "clearing one instance keeps another's uploads";
    EXPECT_EQ(table.AddUploadFile(first, "/nonexistent/x", 5, nullptr), ENOENT);
    table.RemoveUploadFile(first, 5);
    table.RemoveUploadFile(second, 7);
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(UploadTest, DestroyingOneInstanceLeavesAnotherInstancesUploadRunning)
{
    MakeSource(10000);
    StartPeer();
    ASSERT_TRUE(Connect());
    RUXINSTANCE* other = CreateConnectionInstance("other");
    ASSERT_TRUE(other);
    g_uploadHandle = m_handle;
    // The first instance's upload waits in its progress call at 40% until the other instance is
    // gone; then it goes on from its own table entry.
    static std::atomic<bool> otherGone{false};
    otherGone = false;
    const FyxProgressCallback waitForOther = [](int status, int percent) {
        CKitRenewPeerTest::RecordProgress(status, percent);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (status == 0 && percent == 40 && !otherGone && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return 0;
    };
    ASSERT_EQ(Upload("stored.bin", Path("source.bin"), waitForOther, true), 0);
    DestroyConnectionInstance(&other);
    otherGone = true;
    m_handle->hUploadThread.join();
    EXPECT_EQ(Progress().back(), std::make_pair(0, 100));
    EXPECT_EQ(ReadBytes(UploadsDir() + "/stored.bin").size(), 10000);
}

} // namespace
