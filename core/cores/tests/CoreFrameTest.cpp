// The worker flow every core shares: progress and done signals, per-item results, the stop
// request, items that throw, and names a core cannot run.
#include <atomic>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QSemaphore>
#include <QVector>

#include <gtest/gtest.h>

#include "CCoreSignalRecorder.h"
#include "testsupport/CLogCapture.h"
#include "cores/IRfCoreCalDataOperation.h"

namespace {

// A stand-in item: what it returns, the message it leaves, what it does on the way.
struct STestItem {
    int code = 0;
    QString message;
    std::function<void()> action;
};

// A small core over test items, driven through the frame exactly as the real cores are.
class CTestCore : public IRfCoreCalDataOperation {
public:
    CTestCore()
    {
        InitAllItems();
    }

    void InitAllItems() override
    {
        // "Five" is in the list but has no item object, as an item this tool does not carry.
        const char* names[] = {"Zero", "One", "Two", "Three", "Four", "Five"};
        for (int i = 0; i < 6; ++i)
            m_itemIndexMap.insert(QString::fromLatin1(names[i]), i);
        m_items.resize(5);
    }

    void UploadFromFlashInternal() override { Run(EOperation::Upload, "upload"); }
    void SaveToFileInternal() override { Run(EOperation::Save, "save"); }
    void LoadFromFileInternal() override { Run(EOperation::Load, "load"); }
    void DownloadToFlashInternal() override { Run(EOperation::Download, "download"); }
    QStringList GetAllSupportItem() override { return m_itemIndexMap.keys(); }
    QStringList GetSupportItemFromFile(TIniFile*) override { return {}; }
    void UploadFromFlashStart(QStringList items) override { StartWorker(EOperation::Upload, items, nullptr); }
    void DownloadToFlashStart(QStringList items) override { StartWorker(EOperation::Download, items, nullptr); }
    void LoadFromFileStart(TIniFile* file, QStringList items) override { StartWorker(EOperation::Load, items, file); }
    void SaveToFileStart(TIniFile* file, QStringList items) override { StartWorker(EOperation::Save, items, file); }
    void TriggerResetAction() override { SetStop(false); }
    SRatSupportStatus GetRatSupportStatus() override { return m_ratSupportStatus; }

    QVector<STestItem> m_items;
    QMap<QString, int> m_itemIndexMap;
    QStringList m_ran;  // names of the items whose operation ran, in order
    std::function<void()> m_tail;
    int m_tailRuns = 0;
    QString m_lastOperation;

private:
    void Run(EOperation operation, const char* name)
    {
        m_lastOperation = QString::fromLatin1(name);
        const SWorkerTexts texts{QString::fromUtf8("[CTestCore] start"), QString::fromUtf8("[CTestCore] item"),
                                 QString::fromUtf8("[CTestCore] end"), QString::fromUtf8("[CTestCore] action stop()")};
        RunWorker(operation, texts,
                  [this](const QString& item) {
                      const int index = m_itemIndexMap.value(item, -1);
                      if (index < 0)
                          return RecordUnknownItem(item);
                      if (index >= m_items.size())
                          return RecordItemWithoutObject(item);
                      m_ran.append(item);
                      const STestItem& test = m_items.at(index);
                      if (test.action)
                          test.action();
                      m_lastMessage = test.message;
                      return test.code;
                  },
                  [this] {
                      ++m_tailRuns;
                      if (m_tail)
                          m_tail();
                  });
    }
};

class CoreFrameTest : public ::testing::Test {
protected:
    CTestCore m_core;
    CCoreSignalRecorder m_recorder{&m_core};
};

QVector<int> Codes(const QVector<SEachItemOperationResult>& results)
{
    QVector<int> codes;
    for (const SEachItemOperationResult& result : results)
        codes.append(result.m_resultCode);
    return codes;
}

TEST_F(CoreFrameTest, ProgressCountsRunFromZeroToNWithTheResultOfItemKMinusOne)
{
    m_core.m_items[1].code = 3;
    m_core.m_items[1].message = QString::fromUtf8("device said no");
    m_core.m_items[2].message = QString::fromUtf8("fine");
    CLogCapture log;
    m_core.UploadFromFlashStart({"Zero", "One", "Two"});
    ASSERT_TRUE(m_recorder.WaitForDone());

    ASSERT_EQ(m_recorder.progress.size(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(m_recorder.progress[k].count, k);
    EXPECT_TRUE(m_recorder.progress[0].result.m_itemName.isEmpty());
    EXPECT_EQ(m_recorder.progress[0].result.m_resultCode, 0);
    EXPECT_EQ(m_recorder.progress[2].result.m_itemName, "One");
    EXPECT_EQ(m_recorder.progress[2].result.m_resultCode, 3);
    EXPECT_EQ(m_recorder.progress[2].result.m_message, "device said no");
    EXPECT_EQ(m_recorder.progress[3].result.m_message, "fine");

    EXPECT_EQ(m_recorder.doneSignals, QStringList{"upload"});
    EXPECT_FALSE(m_recorder.isAllSuccess);  // one failed item clears the flag, the rest still ran
    EXPECT_EQ(Codes(m_recorder.results), (QVector<int>{0, 3, 0}));
    EXPECT_EQ(m_core.m_ran, (QStringList{"Zero", "One", "Two"}));
    EXPECT_EQ(m_core.GetItemResultCount(), 3);
    EXPECT_EQ(m_core.GetItemResult(1).m_message, "device said no");
    EXPECT_EQ(m_core.GetLastMessage(), "fine");
    EXPECT_EQ(m_core.m_tailRuns, 1);
    m_core.WaitForWorker();
    EXPECT_TRUE(log.Has("[CTestCore] start 3"));
    EXPECT_TRUE(log.Has("[CTestCore] item One"));
    EXPECT_TRUE(log.Has("[CTestCore] end"));
}

TEST_F(CoreFrameTest, EachStartRunsItsOwnWorkerAndDoneSignal)
{
    struct SCase {
        std::function<void(CTestCore&)> start;
        const char* operation;
    };
    const SCase cases[] = {
        {[](CTestCore& c) { c.UploadFromFlashStart({"Zero"}); }, "upload"},
        {[](CTestCore& c) { c.DownloadToFlashStart({"Zero"}); }, "download"},
        {[](CTestCore& c) { c.SaveToFileStart(nullptr, {"Zero"}); }, "save"},
        {[](CTestCore& c) { c.LoadFromFileStart(nullptr, {"Zero"}); }, "load"},
    };
    for (const SCase& c : cases) {
        m_recorder.Clear();
        c.start(m_core);
        ASSERT_TRUE(m_recorder.WaitForDone()) << c.operation;
        EXPECT_EQ(m_recorder.doneSignals, QStringList{c.operation});
        EXPECT_EQ(m_core.m_lastOperation, c.operation);
        EXPECT_TRUE(m_recorder.isAllSuccess);
        m_core.WaitForWorker();
    }
}

TEST_F(CoreFrameTest, EmptyListSendsNoProgressAndReportsSuccess)
{
    m_core.DownloadToFlashStart({});
    ASSERT_TRUE(m_recorder.WaitForDone());
    EXPECT_TRUE(m_recorder.progress.isEmpty());
    EXPECT_TRUE(m_recorder.isAllSuccess);
    EXPECT_TRUE(m_recorder.results.isEmpty());
}

TEST_F(CoreFrameTest, SecondOperationStartsFromEmptyResultsAndMessage)
{
    m_core.m_items[0].code = 3;
    m_core.m_items[0].message = QString::fromUtf8("first");
    m_core.UploadFromFlashStart({"Zero", "One"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core.WaitForWorker();
    m_recorder.Clear();
    m_core.UploadFromFlashStart({"One"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    EXPECT_TRUE(m_recorder.isAllSuccess);
    ASSERT_EQ(m_recorder.results.size(), 1);
    EXPECT_EQ(m_core.GetLastMessage(), "");
}

TEST_F(CoreFrameTest, StopBeforeStartRunsNothingAndReportsSuccess)
{
    m_core.SetStop(true);
    CLogCapture log;
    m_core.DownloadToFlashStart({"Zero", "One", "Two"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    EXPECT_TRUE(m_recorder.progress.isEmpty());
    EXPECT_TRUE(m_recorder.isAllSuccess);
    EXPECT_TRUE(m_core.m_ran.isEmpty());
    ASSERT_EQ(m_recorder.results.size(), 3);
    for (const SEachItemOperationResult& result : m_recorder.results) {
        EXPECT_EQ(result.m_resultCode, EQuilAppStatusCode_General_StoppedByUser);
        EXPECT_EQ(result.m_message, "You stoped the operation.");
    }
    EXPECT_EQ(m_recorder.results[2].m_itemName, "Two");
    EXPECT_EQ(m_core.m_tailRuns, 0);
    m_core.WaitForWorker();
    EXPECT_TRUE(log.Has("[CTestCore] action stop() Zero"));
    EXPECT_FALSE(log.Has("[CTestCore] end"));

    // The request stands until someone clears it.
    m_recorder.Clear();
    m_core.DownloadToFlashStart({"Zero"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    EXPECT_TRUE(m_core.m_ran.isEmpty());
    m_core.WaitForWorker();
    m_core.TriggerResetAction();
    m_recorder.Clear();
    m_core.DownloadToFlashStart({"Zero"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    EXPECT_EQ(m_core.m_ran, QStringList{"Zero"});
}

TEST_F(CoreFrameTest, StopWhileItemTwoRunsKeepsTheFirstThreeResults)
{
    for (int failing : {-1, 1}) {
        SCOPED_TRACE(failing);
        m_recorder.Clear();
        m_core.m_ran.clear();
        m_core.TriggerResetAction();
        for (STestItem& item : m_core.m_items)
            item = STestItem();
        if (failing >= 0)
            m_core.m_items[failing].code = 3;
        QSemaphore entered;
        QSemaphore release;
        m_core.m_items[2].action = [&] {
            entered.release();
            release.acquire();
        };
        m_core.UploadFromFlashStart({"Zero", "One", "Two", "Three", "Four"});
        ASSERT_TRUE(entered.tryAcquire(1, 10000));
        m_core.SetStop(true);
        release.release();
        ASSERT_TRUE(m_recorder.WaitForDone());
        m_core.WaitForWorker();

        EXPECT_EQ(m_core.m_ran, (QStringList{"Zero", "One", "Two"}));
        EXPECT_EQ(Codes(m_recorder.results), (QVector<int>{0, failing == 1 ? 3 : 0, 0, 4, 4}));
        EXPECT_EQ(m_recorder.isAllSuccess, failing < 0);
        ASSERT_EQ(m_recorder.progress.size(), 4);  // 0 and the three items that ran
        EXPECT_EQ(m_recorder.progress.last().count, 3);
        EXPECT_EQ(m_core.m_tailRuns, 0);
        m_core.m_tailRuns = 0;
    }
}

TEST_F(CoreFrameTest, ExceptionInAnItemFailsItAndSkipsTheRest)
{
    m_core.m_items[1].action = [] { throw std::runtime_error("record buffer gone"); };
    CLogCapture log;
    m_core.DownloadToFlashStart({"Zero", "One", "Two", "Three"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core.WaitForWorker();

    EXPECT_FALSE(m_recorder.isAllSuccess);
    EXPECT_EQ(m_core.m_ran, (QStringList{"Zero", "One"}));
    ASSERT_EQ(m_recorder.results.size(), 4);
    EXPECT_EQ(Codes(m_recorder.results), (QVector<int>{0, 1, 2, 2}));
    EXPECT_EQ(m_recorder.results[1].m_message, "Item \"One\" failed unexpectedly: record buffer gone.");
    EXPECT_EQ(m_recorder.results[3].m_itemName, "Three");
    EXPECT_EQ(m_recorder.results[3].m_message, "Not executed: item \"One\" failed unexpectedly before it.");
    ASSERT_EQ(m_recorder.progress.size(), 3);  // 0, "Zero", and the item that threw
    EXPECT_EQ(m_recorder.progress[2].result.m_resultCode, 1);
    EXPECT_EQ(m_core.m_tailRuns, 0);
    EXPECT_FALSE(log.Has("[CTestCore] end"));
}

TEST_F(CoreFrameTest, ExceptionOfAnyTypeAndInTheTailFailsTheOperation)
{
    m_core.m_items[0].action = [] { throw 42; };
    m_core.UploadFromFlashStart({"Zero"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core.WaitForWorker();
    EXPECT_FALSE(m_recorder.isAllSuccess);
    EXPECT_EQ(Codes(m_recorder.results), QVector<int>{1});
    EXPECT_EQ(m_recorder.results[0].m_message, "Item \"Zero\" failed unexpectedly.");

    m_recorder.Clear();
    m_core.m_items[0] = STestItem();
    m_core.m_tail = [] { throw std::runtime_error("flag"); };
    m_core.UploadFromFlashStart({"Zero"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core.WaitForWorker();
    EXPECT_FALSE(m_recorder.isAllSuccess);
    EXPECT_EQ(Codes(m_recorder.results), QVector<int>{0});
    EXPECT_EQ(m_core.GetLastMessage(), "The final step of the operation failed unexpectedly: flag");
}

TEST_F(CoreFrameTest, NamesWithoutAnItemNeverBorrowAnotherItemsResult)
{
    m_core.m_items[0].code = 3;
    m_core.m_items[0].message = QString::fromUtf8("zero failed");
    m_core.DownloadToFlashStart({"Zero", "Five", "Bogus", "One"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core.WaitForWorker();

    EXPECT_EQ(m_core.m_ran, (QStringList{"Zero", "One"}));
    EXPECT_EQ(Codes(m_recorder.results), (QVector<int>{3, 2, 5, 0}));
    EXPECT_EQ(m_recorder.results[1].m_message,
              "Item \"Five\" is not available in this tool version; nothing was done.");
    EXPECT_EQ(m_recorder.results[2].m_message, "\"Bogus\" is not an item of this category.");
    EXPECT_FALSE(m_recorder.isAllSuccess);
}

TEST_F(CoreFrameTest, ItemResultOutsideTheListIsAnEmptyRecord)
{
    m_core.UploadFromFlashStart({"Zero"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core.WaitForWorker();
    EXPECT_EQ(m_core.GetItemResult(0).m_itemName, "Zero");
    for (int index : {-1, 1}) {
        const SEachItemOperationResult none = m_core.GetItemResult(index);
        EXPECT_TRUE(none.m_itemName.isEmpty());
        EXPECT_EQ(none.m_resultCode, EQuilAppStatusCode_General_InvalidParameter);
    }
}

// Lets a blocked item go as soon as a broken contract is logged, and keeps the logged lines.
class CReleaseOnBrokenContract {
public:
    explicit CReleaseOnBrokenContract(QSemaphore* release)
    {
        s_release = release;
        Lines().clear();
        m_previous = qInstallMessageHandler(&CReleaseOnBrokenContract::Handler);
    }
    ~CReleaseOnBrokenContract()
    {
        qInstallMessageHandler(m_previous);
        s_release = nullptr;
    }
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }

private:
    static void Handler(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        if (context.category == nullptr || std::strcmp(context.category, "quil.common.assert") != 0)
            return;
        Lines() << text;  // only the owner's thread starts operations, so only it logs here
        s_release->release();
    }

    static QSemaphore* s_release;
    QtMessageHandler m_previous;
};
QSemaphore* CReleaseOnBrokenContract::s_release = nullptr;

TEST_F(CoreFrameTest, AStartBeforeTheDoneSignalIsLoggedAndWaitsForTheRunningWorker)
{
    QSemaphore entered;
    QSemaphore release;
    std::atomic<bool> zeroFinished{false};
    m_core.m_items[0].action = [&] {
        entered.release();
        release.tryAcquire(1, 10000);
        zeroFinished.store(true);
    };
    m_core.UploadFromFlashStart({"Zero"});
    ASSERT_TRUE(entered.tryAcquire(1, 10000));
    {
        CReleaseOnBrokenContract guard(&release);
        m_core.DownloadToFlashStart({"One"});
        // The upload's worker had ended before the download's began.
        EXPECT_TRUE(zeroFinished.load());
    }
    ASSERT_EQ(CReleaseOnBrokenContract::Lines().size(), 1);
    EXPECT_TRUE(CReleaseOnBrokenContract::Lines().first().startsWith("SOFT ASSERT: \"!IsWorkerBusy()\""));

    QDeadlineTimer deadline(10000);
    while (m_recorder.doneSignals.size() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    m_core.WaitForWorker();
    EXPECT_EQ(m_recorder.doneSignals, (QStringList{"upload", "download"}));
    EXPECT_EQ(m_core.m_ran, (QStringList{"Zero", "One"}));
    EXPECT_EQ(Codes(m_recorder.results), (QVector<int>{0}));
}

TEST_F(CoreFrameTest, AStartAfterTheDoneSignalKeepsTheContract)
{
    QSemaphore unused;
    CReleaseOnBrokenContract guard(&unused);
    m_core.UploadFromFlashStart({"Zero"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    // The worker may still be on its way out; the done signal is what the owner waits for.
    m_core.DownloadToFlashStart({"One"});
    m_recorder.Clear();
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core.WaitForWorker();
    EXPECT_TRUE(CReleaseOnBrokenContract::Lines().isEmpty());
}

}  // namespace
