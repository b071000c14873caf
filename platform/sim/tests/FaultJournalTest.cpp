// Injected faults, blocking until cancelled, and the journal of calls.
#include <atomic>
#include <csignal>
#include <future>
#include <map>
#include <QRegularExpression>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SimFixture.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimFaults.h"
#include "testsupport/OtherUser.h"
#include "testsupport/QuilTestPaths.h"

#include <sys/stat.h>
#include <unistd.h>

using SimFaults = CSimFixture;

TEST_F(SimFaults, ConnectFailsWithTheInjectedResult)
{
    qputenv("QUIL_SIM_FAULTS", "QuilConn_Connect=5");
    quilsim::Reset();
    auto request = SpRequest();
    EXPECT_EQ(ConnectSp(*request), 5);
    EXPECT_EQ(request->context, nullptr);
    std::lock_guard<std::mutex> lock(Record().mutex);
    EXPECT_TRUE(Record().progress.empty());
}

TEST_F(SimFaults, DisconnectFailsAndTheConnectionStays)
{
    qputenv("QUIL_SIM_FAULTS", " QuilConn_Disconnect = 5 ");
    quilsim::Reset();
    const QuilContext ctx = Connect();
    QUIL_Disconnect_Req request{};
    EXPECT_EQ(QuilConn_Disconnect(ctx, &request), 5);
    int count = 0;
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), 0);
}

TEST_F(SimFaults, FaultStartsAtTheKthCall)
{
    ASSERT_TRUE(quilsim::SetFaults("QuilConn_GetMdNum=4@3,QuilCore_GetTargetVersion=-7@1"));
    const QuilContext ctx = Connect();
    int count = 0;
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), 0);
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), 0);
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), 4);
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), 4);
    char version[64];
    EXPECT_EQ(QuilCore_GetTargetVersion(ctx, 100, version, sizeof(version)), -7);
    quilsim::ClearFaults();
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), 0);
}

TEST_F(SimFaults, BadFaultListsAreRefused)
{
    for (const char* faultList : {"Nobody_Knows=1", "QuilConn_Connect", "QuilConn_Connect=x", "QuilConn_Connect=1@0",
                             "QuilConn_Connect=1@", "QuilCore_GetErrorText=1", "=3"}) {
        std::string error;
        EXPECT_FALSE(quilsim::SetFaults(faultList, &error)) << faultList;
        EXPECT_NE(error.find("ignored"), std::string::npos) << error;
    }
}

TEST_F(SimFaults, BadEntriesOfTheEnvironmentAreSkippedWithAWarning)
{
    qputenv("QUIL_SIM_FAULTS", "QuilConn_Connect=oops,,QuilConn_GetMdNum=9");
    testing::internal::CaptureStderr();
    quilsim::Reset();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("QuilConn_Connect=oops"), std::string::npos) << warnings;
    const QuilContext ctx = Connect();
    int count = 0;
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), 9);
}

// A journal file that cannot be written is told once with its path and why, and every call
// fails as with a profile the target cannot use: a run whose journal goes nowhere must not pass
// for the one asked for. One in folders not there yet is made at the start, its folders too.
TEST_F(SimFaults, AJournalFileThatCannotBeWrittenFailsEveryCall)
{
    const QByteArray file = TempPath(QStringLiteral("a-file")).toUtf8();
    ASSERT_TRUE(QFile(QString::fromUtf8(file)).open(QIODevice::WriteOnly));
    const QByteArray folder = TempPath(QStringLiteral("folder")).toUtf8();
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(folder)));
    const struct
    {
        QByteArray path;
        std::string why;
    } cases[] = {
        {"/proc/quil-no-such.j", "No such file or directory"},
        {folder, "it is a folder, not a file"},
        {file + "/calls.log", "the folder " + file.toStdString() + " cannot be made (Not a directory)"},
    };
    for (const auto& c : cases) {
        qputenv("QUIL_SIM_JOURNAL", c.path);
        testing::internal::CaptureStderr();
        quilsim::Reset();
        auto request = SpRequest();
        const int first = ConnectSp(*request);
        const int second = ConnectSp(*request);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first, QUIL_CONN_ERROR) << c.path.constData();
        EXPECT_EQ(second, QUIL_CONN_ERROR) << c.path.constData();
        EXPECT_EQ(told, "quilsim: QUIL_SIM_JOURNAL " + c.path.toStdString() + " cannot be written: " + c.why +
                            "; every call to the target fails\n");
    }
    const QString deep = TempPath(QStringLiteral("new/sub/calls.log"));
    qputenv("QUIL_SIM_JOURNAL", deep.toUtf8());
    quilsim::Reset();
    EXPECT_TRUE(QFileInfo(deep).isFile());
    EXPECT_NE(Connect(), nullptr);
    // A handset's calls are the user's alone.
    struct stat info {};
    ASSERT_EQ(::stat(deep.toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    qunsetenv("QUIL_SIM_JOURNAL");
    quilsim::Reset();
}

// A journal another user put in its place, a link to a file of the user's or a file of that
// user's own, is refused and never written: that user would read the calls, or have them appended
// to a file of their choosing.
TEST_F(SimFaults, AJournalOfAnotherUserOrALinkIsNeverWritten)
{
    const QByteArray target = TempPath(QStringLiteral("root-file")).toUtf8();
    ASSERT_TRUE(QFile(QString::fromUtf8(target)).open(QIODevice::WriteOnly));
    const QByteArray link = TempPath(QStringLiteral("calls-link.log")).toUtf8();
    ASSERT_EQ(::symlink(target.constData(), link.constData()), 0);
    const QByteArray open = TempPath(QStringLiteral("calls-666.log")).toUtf8();
    ASSERT_TRUE(QFile(QString::fromUtf8(open)).open(QIODevice::WriteOnly));
    ASSERT_EQ(::chmod(open.constData(), 0666), 0);
    struct {
        QByteArray path;
        std::string why;
    } cases[] = {{link, "it is a link"}, {open, "others may write into it"}, {}};
    if (quiltest::OtherUserUnavailable().empty()) {
        cases[2].path = TempPath(QStringLiteral("calls-other.log")).toUtf8();
        ASSERT_TRUE(QFile(QString::fromUtf8(cases[2].path)).open(QIODevice::WriteOnly));
        ::chmod(cases[2].path.constData(), 0644);
        ASSERT_TRUE(quiltest::GiveToOtherUser(cases[2].path.toStdString()));
        cases[2].why = "it belongs to another user (uid 65534)";
    }
    for (const auto& c : cases) {
        if (c.path.isEmpty())
            continue;
        qputenv("QUIL_SIM_JOURNAL", c.path);
        testing::internal::CaptureStderr();
        quilsim::Reset();
        auto request = SpRequest();
        EXPECT_EQ(ConnectSp(*request), QUIL_CONN_ERROR) << c.path.constData();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told, "quilsim: QUIL_SIM_JOURNAL " + c.path.toStdString() + " cannot be written: " + c.why +
                            "; every call to the target fails\n");
        EXPECT_EQ(QFileInfo(QString::fromUtf8(c.path)).size(), 0) << c.path.constData();
    }
    EXPECT_EQ(QFileInfo(QString::fromUtf8(target)).size(), 0);
    qunsetenv("QUIL_SIM_JOURNAL");
    quilsim::Reset();
}

namespace {

// The functions the API headers declare, with the header of each. Every header of
// platform/include is read, so a new header is covered as it comes; the simulator's own control
// interface (QuilSimControl.h) is not an API of the target and is served to the tests by linking.
std::map<std::string, std::string> DeclaredFunctions()
{
    std::map<std::string, std::string> declared;
    const QRegularExpression exported(QStringLiteral(R"(QUIL_API_EXPORT\s+[\w:\s\*]*?\b(\w+)\s*\()"));
    const QDir folder(QString(quiltest::SourceDir()) + "/platform/include");
    for (const QString& header : folder.entryList({QString::fromUtf8("*.h")}, QDir::Files, QDir::Name)) {
        if (header == QLatin1String("QuilSimControl.h"))
            continue;
        QFile file(folder.filePath(header));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << header.toStdString();
        std::string text;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.trimmed().startsWith('#'))
                text += line.toStdString() + '\n';
        }
        QRegularExpressionMatchIterator it = exported.globalMatch(QString::fromStdString(text));
        while (it.hasNext())
            declared[it.next().captured(1).toStdString()] = header.toStdString();
    }
    return declared;
}

}  // namespace

TEST_F(SimFaults, EveryDeclaredFunctionIsServed)
{
    const auto declared = DeclaredFunctions();
    std::set<std::string> headers;
    for (const auto& [name, header] : declared) {
        EXPECT_NE(CSimCommands::Find(name), nullptr) << header << " declares " << name << ", which is not served";
        headers.insert(header);
    }
    for (const char* header : {"QuilApp.h", "QuilCore.h", "QuilCoreCapability.h", "QuilCoreItems.h", "QuilCoreMisc.h",
                               "QuilCoreNvram.h", "QuilCoreRat.h", "QuilCoreMultiRatDpdEt.h", "QuilCoreV7DpdEt.h",
                               "QuilCoreV7TxRx.h", "QUILCalibrationLibrary.h", "QUILInstrumentLibrary.h",
                               "LinkAuthChallenge.h"})
        EXPECT_EQ(headers.count(header), 1u) << header;
    // Nothing is served that no header declares.
    for (const CSimCommands::SCommand& command : CSimCommands::All())
        EXPECT_EQ(declared.count(command.name), 1u) << command.name;
}

TEST_F(SimFaults, EveryExportedFunctionCanBeNamed)
{
    const auto declared = DeclaredFunctions();
    ASSERT_GE(declared.size(), 150u);
    for (const auto& entry : declared) {
        const std::string& name = entry.first;
        const CSimCommands::SCommand* command = CSimCommands::Find(name);
        ASSERT_NE(command, nullptr) << name;
        const bool canFail = command->kind == ESimCommandKind::Command;
        std::string error;
        EXPECT_EQ(quilsim::SetFaults(name + "=1", &error), canFail) << name << ": " << error;
        if (!canFail) {
            EXPECT_NE(error.find("cannot fail"), std::string::npos) << error;
        }
        EXPECT_EQ(quilsim::SetFaults(name + "=block@2", &error), canFail) << name << ": " << error;
    }
    EXPECT_FALSE(CSimFaults::CanFail("QuilCore_GetErrorText"));
}

// A command is named once: the fault list knows it by that name, and the call fails with the
// injected result and is journaled under the same name.
TEST_F(SimFaults, AFaultOnEveryCommandFailsItAndTheJournalNamesIt)
{
    int commands = 0;
    for (const CSimCommands::SCommand& command : CSimCommands::All()) {
        if (command.kind != ESimCommandKind::Command)
            continue;
        ++commands;
        ASSERT_TRUE(quilsim::SetFaults(command.name + "=77")) << command.name;
        quilsim::ClearJournal();
        int result = 0;
        if (command.callWithNulls(&result)) {
            EXPECT_EQ(result, 77) << command.name;
        }
        const auto journal = quilsim::Journal();
        ASSERT_EQ(journal.size(), 1u) << command.name;
        EXPECT_EQ(journal[0].function, command.name);
        EXPECT_EQ(journal[0].result, 77) << command.name;
        EXPECT_EQ(journal[0].detail, "fault=injected") << command.name;
        EXPECT_EQ(quilsim::CallCount(command.name), 1) << command.name;
    }
    EXPECT_GE(commands, 130);
}

TEST_F(SimFaults, BlockedCallIsReleasedByCancel)
{
    const QuilContext ctx = Connect();
    quilsim::BlockUntilCancelled("QuilCore_GetTargetVersion");
    auto blocked = std::async(std::launch::async, [ctx] {
        char version[64];
        return QuilCore_GetTargetVersion(ctx, 10000, version, sizeof(version));
    });
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 10000));
    EXPECT_EQ(quilsim::BlockedCallCount(), 1);
    EXPECT_EQ(blocked.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    EXPECT_EQ(QuilConn_CancelAllBlockingCall(ctx), 0);
    ASSERT_EQ(blocked.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(blocked.get(), QUIL_CORE_CANCELLED);
    EXPECT_EQ(quilsim::BlockedCallCount(), 0);

    // The cancelled target no longer hangs.
    char version[64];
    EXPECT_EQ(QuilCore_GetTargetVersion(ctx, 10000, version, sizeof(version)), 0);
    const auto entries = EntriesOf("QuilCore_GetTargetVersion");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].result, QUIL_CORE_CANCELLED);
    EXPECT_EQ(entries[0].timeoutMs, 10000);
}

TEST_F(SimFaults, CancelWithAStaleContextFailsAndForceCancelReleases)
{
    qputenv("QUIL_SIM_FAULTS", "QuilConn_GetMdNum=block@2");
    quilsim::Reset();
    const QuilContext ctx = Connect();
    int count = 0;
    ASSERT_EQ(QuilConn_GetMdNum(ctx, &count), 0);
    auto blocked = std::async(std::launch::async, [ctx] {
        int n = 0;
        return QuilConn_GetMdNum(ctx, &n);
    });
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 10000));
    EXPECT_EQ(QuilConn_CancelAllBlockingCall(nullptr), QUIL_CONN_NOT_CONNECTED);
    EXPECT_EQ(quilsim::BlockedCallCount(), 1);
    EXPECT_EQ(QuilConn_ForceCancelAllBlockingCall(), 0);
    ASSERT_EQ(blocked.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(blocked.get(), QUIL_CONN_CANCELLED);
}

TEST_F(SimFaults, SeveralBlockedThreadsAreReleasedTogether)
{
    const QuilContext ctx = Connect();
    quilsim::BlockUntilCancelled("QuilCore_IsFunctionSupported");
    std::vector<std::future<int>> calls;
    for (int i = 0; i < 4; ++i)
        calls.push_back(std::async(std::launch::async,
                                   [ctx] { return QuilCore_IsFunctionSupported(ctx, "QUIL_X_r", 3000); }));
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(4, 10000));
    EXPECT_EQ(QuilConn_ForceCancelAllBlockingCall(), 0);
    for (auto& call : calls) {
        ASSERT_EQ(call.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(call.get(), QUIL_CORE_CANCELLED);
    }
}

TEST_F(SimFaults, WaitingForBlockedCallsTimesOut)
{
    EXPECT_FALSE(quilsim::WaitForBlockedCalls(1, 10));
}

using SimJournal = CSimFixture;

TEST_F(SimJournal, RecordsFunctionTimeoutResultAndDetail)
{
    const QuilContext ctx = Connect();
    quilsim::ClearJournal();
    int count = 0;
    char version[8];
    QuilConn_GetMdNum(ctx, &count);
    QuilCore_GetTargetVersion(ctx, 5000, version, 2);
    QuilCore_IsFunctionSupported(ctx, "QUIL_MISC_GetIMEIRecNum_r", 3000);

    const auto journal = quilsim::Journal();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].function, "QuilConn_GetMdNum");
    EXPECT_EQ(journal[0].timeoutMs, -1);
    EXPECT_EQ(journal[0].result, 0);
    EXPECT_EQ(journal[0].detail, "count=1");
    EXPECT_EQ(journal[1].function, "QuilCore_GetTargetVersion");
    EXPECT_EQ(journal[1].timeoutMs, 5000);
    EXPECT_EQ(journal[1].result, QUIL_CORE_BUFFER_TOO_SMALL);
    EXPECT_EQ(journal[2].timeoutMs, 3000);
    EXPECT_EQ(journal[2].detail, "name=QUIL_MISC_GetIMEIRecNum_r");
    EXPECT_EQ(quilsim::CallCount("QuilConn_GetMdNum"), 1);
    quilsim::ClearJournal();
    EXPECT_TRUE(quilsim::Journal().empty());
    EXPECT_EQ(quilsim::CallCount("QuilConn_GetMdNum"), 0);
}

TEST_F(SimJournal, CallsFromManyThreadsAreAllRecorded)
{
    const QuilContext ctx = Connect();
    quilsim::ClearJournal();
    constexpr int kThreads = 8;
    constexpr int kCalls = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([ctx] {
            for (int i = 0; i < kCalls; ++i) {
                int value = 0;
                QuilConn_GetMdActiveIdx(ctx, &value);
                QuilCore_IsFunctionSupported(ctx, "QUIL_Y_r", 500);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(quilsim::CallCount("QuilConn_GetMdActiveIdx"), kThreads * kCalls);
    EXPECT_EQ(quilsim::CallCount("QuilCore_IsFunctionSupported"), kThreads * kCalls);
    EXPECT_EQ(quilsim::Journal().size(), static_cast<std::size_t>(2 * kThreads * kCalls));
}

// A moment runs once, just before the k-th call of its function reaches the target or just after
// its journal entry; it decides nothing, and the fault list raises a signal there.
TEST_F(SimFaults, AMomentRunsOnceBeforeOrAfterTheKthCall)
{
    const QuilContext ctx = Connect();
    std::vector<std::string> seen;
    auto note = [&](const char* what) {
        return [&seen, what] { seen.push_back(std::string(what) + ":" + std::to_string(quilsim::CallCount("QuilConn_GetMdNum"))); };
    };
    ASSERT_TRUE(quilsim::AtCall("QuilConn_GetMdNum", 2, quilsim::ECallMoment::Before, note("before")));
    ASSERT_TRUE(quilsim::AtCall("QuilConn_GetMdNum", 2, quilsim::ECallMoment::After, note("after")));
    EXPECT_FALSE(quilsim::AtCall("QuilCore_NoSuchCall", 1, quilsim::ECallMoment::Before, [] {}));
    const int before = quilsim::CallCount("QuilConn_GetMdNum");
    int count = 0;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"before:" + std::to_string(before + 1), "after:" + std::to_string(before + 2)}));

    // Raised signals, read from the fault list: SIGINT just before the first call, SIGTERM just
    // after the second; the calls still run.
    static std::atomic<int> raised{0};
    auto previousInt = std::signal(SIGINT, [](int) { raised = raised * 10 + 1; });
    auto previousTerm = std::signal(SIGTERM, [](int) { raised = raised * 10 + 2; });
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_GetTargetVersion=raise:SIGINT@1,QuilCore_GetTargetVersion=raise-after:TERM@2"));
    char version[64];
    EXPECT_EQ(QuilCore_GetTargetVersion(ctx, 10000, version, sizeof(version)), 0);
    EXPECT_EQ(raised.load(), 1);
    EXPECT_EQ(QuilCore_GetTargetVersion(ctx, 10000, version, sizeof(version)), 0);
    EXPECT_EQ(QuilCore_GetTargetVersion(ctx, 10000, version, sizeof(version)), 0);
    EXPECT_EQ(raised.load(), 12);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);

    std::string error;
    EXPECT_FALSE(quilsim::SetFaults("QuilCore_GetTargetVersion=raise:SIGKILL", &error));
    EXPECT_NE(error.find("raise takes SIGINT or SIGTERM"), std::string::npos) << error;
}
