// The parameter-update core chaining test cores (one per category, each recording what it ran
// into one journal), and chaining the real cores on a simulated target.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QThread>
#include <QThreadPool>

#include "cores/CC2kCore.h"
#include "cores/CParamUpdaterCore.h"
#include "CCoreTargetTest.h"
#include "testsupport/CLogCapture.h"
#include "common/TIniFile.h"

namespace {

const QStringList kCategoryNames = {"General Item", "GSM Item", "TDSCDMA Item", "WCDMA Item",
                                    "LTE Item",     "C2K Item", "NR Item"};

// What every test core ran, in the order it happened, across all cores.
class CJournal {
public:
    void Add(const QString& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.append(entry);
    }
    QStringList Entries() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_entries;
};

// Holds a worker inside one item until the test lets it go.
class CGate {
public:
    void Arrive()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_arrived = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
    }
    // Keeps the owner's events flowing meanwhile: the categories before the gate need them.
    bool WaitForArrival()
    {
        QDeadlineTimer deadline(10000);
        while (!Arrived() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return Arrived();
    }
    bool Arrived()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrived;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_arrived = false;
    bool m_released = false;
};

// A core whose items only record that they ran and answer the code the test gave them.
class CTestParamCore : public IRfCoreCalDataOperation {
public:
    CTestParamCore(const QString& tag, CJournal* journal) : m_tag(tag), m_journal(journal) {}
    ~CTestParamCore() override { WaitForWorker(); }

    QStringList supportItems;      // offered by the target
    QString fileSection;           // the file offers supportItems when it holds this section
    QMap<QString, int> codes;      // item results; 0 for items not named
    QString gateItem;              // the item that waits at the gate
    CGate* gate = nullptr;
    // While this item saves, a folder stands at the file's path (an earlier file there moved
    // aside), so the document cannot take its write; the file is back when the item ends.
    QString folderAtPathItem;

    void UploadFromFlashInternal() override { Run(EOperation::Upload, "upload"); }
    void SaveToFileInternal() override { Run(EOperation::Save, "save"); }
    void LoadFromFileInternal() override { Run(EOperation::Load, "load"); }
    void DownloadToFlashInternal() override { Run(EOperation::Download, "download"); }
    QStringList GetAllSupportItem() override { return supportItems; }
    QStringList GetSupportItemFromFile(TIniFile* file) override
    {
        return file && !fileSection.isEmpty() && file->SectionExists(fileSection.toUtf8().constData()) ? supportItems
                                                                                                         : QStringList();
    }
    void UploadFromFlashStart(QStringList items) override { StartWorker(EOperation::Upload, items, nullptr); }
    void DownloadToFlashStart(QStringList items) override { StartWorker(EOperation::Download, items, nullptr); }
    void LoadFromFileStart(TIniFile* file, QStringList items) override { StartWorker(EOperation::Load, items, file); }
    void SaveToFileStart(TIniFile* file, QStringList items) override { StartWorker(EOperation::Save, items, file); }
    void TriggerResetAction() override { SetStop(false); }
    SRatSupportStatus GetRatSupportStatus() override { return SRatSupportStatus(); }
    void InitAllItems() override {}

private:
    void Run(EOperation operation, const QString& word)
    {
        RunWorker(operation, {m_tag + " start", m_tag + " item", m_tag + " end", m_tag + " stop"},
                  [this, operation, word](const QString& name) {
                      m_journal->Add(m_tag + ":" + word + ":" + name);
                      if (gate && name == gateItem)
                          gate->Arrive();
                      if (operation == EOperation::Save && m_file) {
                          const QString path = QString::fromStdWString(m_file->FileName());
                          const bool inTheWay = name == folderAtPathItem;
                          if (inTheWay) {
                              QFile::rename(path, path + ".aside");
                              QDir().mkdir(path);
                          }
                          m_file->WriteString(m_tag.toUtf8().constData(), name.toUtf8().constData(), "saved");
                          if (inTheWay) {
                              QDir().rmdir(path);
                              QFile::rename(path + ".aside", path);
                          }
                      }
                      m_lastMessage = "message of " + name;
                      return codes.value(name, 0);
                  });
    }

    QString m_tag;
    CJournal* m_journal;
};

struct SProgress {
    int percentage;
    QString status;
    QString category;
    SEachItemOperationResult item;
    bool onOwnerThread;
};

class ParamUpdaterCoreTest : public CQuilTest {
protected:
    ParamUpdaterCoreTest()
    {
        CParamUpdaterCore::SCoreSet set;
        for (int i = 0; i < kCalItemCategoryCount; ++i) {
            m_cores.emplace_back(std::make_unique<CTestParamCore>(kCategoryNames[i], &m_journal));
            set.cores[i] = m_cores.back().get();
        }
        set.postDownload = [this] { m_journal.Add("post-download"); };
        m_updater = std::make_unique<CParamUpdaterCore>(set);
        QObject* context = &m_receiver;
        auto done = [this](const QString& name) {
            return [this, name](SAllItemOpResult result) {
                m_done.append(name);
                m_result = result;
                m_journal.Add("done:" + name);
            };
        };
        QObject::connect(m_updater.get(), &CParamUpdaterCore::Signal_UploadFromFlashDone, context, done("upload"));
        QObject::connect(m_updater.get(), &CParamUpdaterCore::Signal_DownloadToFlashDone, context, done("download"));
        QObject::connect(m_updater.get(), &CParamUpdaterCore::Signal_LoadFromFileDone, context, done("load"));
        QObject::connect(m_updater.get(), &CParamUpdaterCore::Signal_SaveToFileDone, context, done("save"));
        auto collected = [this](SUpdateParameteOperationItem item) {
            m_collected.append(item);
            m_done.append("collect");
        };
        QObject::connect(m_updater.get(), &CParamUpdaterCore::Signal_GetAllSupportItemDone, context, collected);
        QObject::connect(m_updater.get(), &CParamUpdaterCore::Signal_GetAllSupportItemFromFileDone, context, collected);
        QObject::connect(m_updater.get(), &CParamUpdaterCore::Signal_StopAllOperationDone, context,
                         [this] { m_journal.Add("stop-done"); });
        // Direct, to see the thread the progress is emitted from.
        QObject::connect(
            m_updater.get(), &CParamUpdaterCore::Signal_UpdateFormProgressAndStatus, context,
            [this](int percentage, QString status, QString category, SEachItemOperationResult item) {
                m_progress.append({percentage, status, category, item, QThread::currentThread() == m_receiver.thread()});
            },
            Qt::DirectConnection);
    }

    ~ParamUpdaterCoreTest() override
    {
        m_updater.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    CTestParamCore& Core(int category) { return *m_cores[static_cast<std::size_t>(category)]; }

    bool WaitForDone(int count = 1)
    {
        QDeadlineTimer deadline(10000);
        while (m_done.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return m_done.size() >= count;
    }

    static SUpdateParameteOperationItem Entries(const QVector<QPair<QString, QStringList>>& entries)
    {
        SUpdateParameteOperationItem item;
        item.m_itemCount = entries.size();
        for (int k = 0; k < entries.size(); ++k)
            item.m_item[k] = {entries[k].first, entries[k].second};
        return item;
    }

    static QStringList Codes(const SCategoryOpResult& category)
    {
        QStringList codes;
        for (const SEachItemOperationResult& r : category.m_itemResult)
            codes << r.m_itemName + "=" + QString::number(r.m_resultCode);
        return codes;
    }

    CJournal m_journal;
    std::vector<std::unique_ptr<CTestParamCore>> m_cores;
    QObject m_receiver;
    std::unique_ptr<CParamUpdaterCore> m_updater;
    QStringList m_done;
    SAllItemOpResult m_result;
    QVector<SUpdateParameteOperationItem> m_collected;
    QVector<SProgress> m_progress;
};

TEST_F(ParamUpdaterCoreTest, TargetCollectionPacksTheOfferingCategoriesInCategoryOrder)
{
    Core(ECalItemCategory_Nr).supportItems = QStringList{"NR TX"};
    Core(ECalItemCategory_General).supportItems = QStringList{"IMEI", "Barcode"};
    Core(ECalItemCategory_Lte).supportItems = QStringList{"LTE AFC"};
    m_updater->GetAllSupportItemStart();
    ASSERT_TRUE(WaitForDone());
    ASSERT_EQ(m_collected.size(), 1);
    const SUpdateParameteOperationItem& item = m_collected[0];
    ASSERT_EQ(item.m_itemCount, 3);
    EXPECT_EQ(item.m_item[0].m_calItemRootName, "General Item");
    EXPECT_EQ(item.m_item[0].m_calItemLeafName, QStringList({"IMEI", "Barcode"}));
    EXPECT_EQ(item.m_item[1].m_calItemRootName, "LTE Item");
    EXPECT_EQ(item.m_item[2].m_calItemRootName, "NR Item");
    EXPECT_EQ(item.m_item[2].m_calItemLeafName, QStringList{"NR TX"});
}

TEST_F(ParamUpdaterCoreTest, FileCollectionAsksEveryCoreAndAMissingFileEndsAtOnce)
{
    const QString path = WriteFile(QString::fromUtf8("cal.ini"), "[wcdma]\nA = 1\n[gsm]\nB = 2\n");
    Core(ECalItemCategory_Gsm).supportItems = QStringList{"GSM AFC"};
    Core(ECalItemCategory_Gsm).fileSection = "gsm";
    Core(ECalItemCategory_Wcdma).supportItems = QStringList{"WCDMA TX", "WCDMA RX"};
    Core(ECalItemCategory_Wcdma).fileSection = "wcdma";
    Core(ECalItemCategory_Lte).supportItems = QStringList{"LTE AFC"};
    Core(ECalItemCategory_Lte).fileSection = "lte";  // not in the file
    m_updater->GetAllSupportItemFromFileStart(path);
    ASSERT_TRUE(WaitForDone());
    ASSERT_EQ(m_collected[0].m_itemCount, 2);
    EXPECT_EQ(m_collected[0].m_item[0].m_calItemRootName, "GSM Item");
    EXPECT_EQ(m_collected[0].m_item[1].m_calItemRootName, "WCDMA Item");
    EXPECT_EQ(m_collected[0].m_item[1].m_calItemLeafName, QStringList({"WCDMA TX", "WCDMA RX"}));

    // No file: the answer comes before the start returns, with no worker.
    m_collected.clear();
    m_done.clear();
    SUpdateParameteOperationItem missing;
    QObject::connect(m_updater.get(), &CParamUpdaterCore::Signal_GetAllSupportItemFromFileDone, &m_receiver,
                     [&missing](SUpdateParameteOperationItem item) { missing = item; }, Qt::DirectConnection);
    missing.m_itemCount = 99;
    m_updater->GetAllSupportItemFromFileStart(TempPath("none.ini"));
    EXPECT_EQ(missing.m_itemCount, -1);
}

TEST_F(ParamUpdaterCoreTest, CategoriesRunOneAfterTheOtherInEntryOrderWithQueuedProgress)
{
    // Entries as a collection packs them: every category, in category order.
    QVector<QPair<QString, QStringList>> entries;
    for (int i = 0; i < kCalItemCategoryCount; ++i)
        entries.append({kCategoryNames[i], {"a" + QString::number(i), "b" + QString::number(i)}});
    entries[ECalItemCategory_Lte].second << "c4";
    m_updater->DownloadToFlashStart(Entries(entries));
    ASSERT_TRUE(WaitForDone());

    QStringList expected;
    for (int i = 0; i < kCalItemCategoryNameCount - 1; ++i)
        for (const QString& name : entries[i].second)
            expected << kCategoryNames[i] + ":download:" + name;
    expected << "post-download"
             << "done:download";
    EXPECT_EQ(m_journal.Entries(), expected);

    ASSERT_EQ(m_result.m_itemCount, kCalItemCategoryCount);
    EXPECT_TRUE(m_result.m_isAllSuccess);
    EXPECT_FALSE(m_result.m_isStopped);
    for (int k = 0; k < kCalItemCategoryCount; ++k) {
        EXPECT_EQ(m_result.m_item[k].m_rootName, kCategoryNames[k]);
        ASSERT_EQ(m_result.m_item[k].m_itemResult.size(), entries[k].second.size());
        EXPECT_EQ(m_result.m_item[k].m_itemResult[0].m_message, "message of a" + QString::number(k));
    }

    // size + 1 progress signals per category, all in the owner's thread; 3 items give 0, 33,
    // 66, 100.
    ASSERT_EQ(m_progress.size(), 7 * 3 + 1);
    for (const SProgress& p : m_progress)
        EXPECT_TRUE(p.onOwnerThread);
    EXPECT_EQ(m_progress[0].percentage, 0);
    EXPECT_EQ(m_progress[0].status, "General Item: a0 start");
    EXPECT_TRUE(m_progress[0].item.m_itemName.isEmpty());
    EXPECT_EQ(m_progress[1].percentage, 50);
    EXPECT_EQ(m_progress[1].status, "General Item: b0 start");
    EXPECT_EQ(m_progress[1].item.m_itemName, "a0");
    EXPECT_EQ(m_progress[2].percentage, 100);
    EXPECT_EQ(m_progress[2].status, "All Item Finish");
    EXPECT_EQ(m_progress[2].category, "General Item");
    QVector<int> lte;
    for (const SProgress& p : m_progress)
        if (p.category == "LTE Item")
            lte << p.percentage;
    EXPECT_EQ(lte, QVector<int>({0, 33, 66, 100}));
}

TEST_F(ParamUpdaterCoreTest, AFailingCategoryDoesNotStopTheLaterOnes)
{
    Core(ECalItemCategory_Gsm).codes = {{"g2", EQuilAppStatusCode_General_CommandFailed}};
    m_updater->UploadFromFlashStart(
        Entries({{"GSM Item", {"g1", "g2", "g3"}}, {"LTE Item", {"l1"}}, {"NR Item", {"n1"}}}));
    ASSERT_TRUE(WaitForDone());
    EXPECT_FALSE(m_result.m_isAllSuccess);
    ASSERT_EQ(m_result.m_itemCount, 3);
    EXPECT_EQ(Codes(m_result.m_item[0]), QStringList({"g1=0", "g2=3", "g3=0"}));
    EXPECT_EQ(Codes(m_result.m_item[1]), QStringList({"l1=0"}));
    EXPECT_EQ(Codes(m_result.m_item[2]), QStringList({"n1=0"}));
    // No post-download step after an upload.
    EXPECT_FALSE(m_journal.Entries().contains("post-download"));
    // The failed item's progress carries its code.
    const auto failed = std::find_if(m_progress.begin(), m_progress.end(),
                                     [](const SProgress& p) { return p.item.m_itemName == "g2"; });
    ASSERT_NE(failed, m_progress.end());
    EXPECT_EQ(failed->item.m_resultCode, 3);
}

TEST_F(ParamUpdaterCoreTest, StopEndsTheRunningCategoryAndReportsTheRestAsStopped)
{
    CGate gate;
    Core(ECalItemCategory_Gsm).gate = &gate;
    Core(ECalItemCategory_Gsm).gateItem = "g2";
    m_updater->UploadFromFlashStart(
        Entries({{"General Item", {"i1"}}, {"GSM Item", {"g1", "g2", "g3"}}, {"LTE Item", {"l1", "l2"}}}));
    ASSERT_TRUE(gate.WaitForArrival());
    m_updater->RequestStop();
    gate.Release();
    ASSERT_TRUE(WaitForDone());

    EXPECT_TRUE(m_result.m_isStopped);
    // Items stopped are not failures.
    EXPECT_TRUE(m_result.m_isAllSuccess);
    ASSERT_EQ(m_result.m_itemCount, 3);
    EXPECT_EQ(Codes(m_result.m_item[0]), QStringList({"i1=0"}));
    EXPECT_EQ(Codes(m_result.m_item[1]), QStringList({"g1=0", "g2=0", "g3=4"}));
    EXPECT_EQ(Codes(m_result.m_item[2]), QStringList({"l1=4", "l2=4"}));
    EXPECT_EQ(m_result.m_item[2].m_itemResult[0].m_message, "You stoped the operation.");
    // The LTE core ran nothing and sent no progress; the stop was announced once, before the
    // done signal, and every stop flag is down again.
    const QStringList journal = m_journal.Entries();
    EXPECT_FALSE(journal.filter("LTE Item:").size());
    EXPECT_EQ(journal.filter("stop-done").size(), 1);
    EXPECT_LT(journal.indexOf("stop-done"), journal.indexOf("done:upload"));
    for (const SProgress& p : m_progress)
        EXPECT_NE(p.category, "LTE Item");
    EXPECT_FALSE(m_updater->IsStopRequested());
    for (int i = 0; i < kCalItemCategoryCount; ++i)
        EXPECT_FALSE(Core(i).IsStop()) << i;

    // The next operation runs normally.
    m_done.clear();
    m_updater->UploadFromFlashStart(Entries({{"LTE Item", {"l1"}}}));
    ASSERT_TRUE(WaitForDone());
    EXPECT_FALSE(m_result.m_isStopped);
    EXPECT_EQ(Codes(m_result.m_item[0]), QStringList({"l1=0"}));
}

TEST_F(ParamUpdaterCoreTest, EmptyOperationEndsAtOnceAndADownloadStillRunsItsPostStep)
{
    m_updater->DownloadToFlashStart(SUpdateParameteOperationItem());
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(m_result.m_itemCount, 0);
    EXPECT_TRUE(m_result.m_isAllSuccess);
    EXPECT_FALSE(m_result.m_isStopped);
    EXPECT_EQ(m_journal.Entries(), QStringList({"post-download", "done:download"}));
    EXPECT_TRUE(m_progress.isEmpty());
}

TEST_F(ParamUpdaterCoreTest, EntryOutsideTheCategoryTableGoesToTheGeneralCore)
{
    m_updater->UploadFromFlashStart(Entries({{"Mystery Item", {"x"}}}));
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(m_journal.Entries(), QStringList({"General Item:upload:x", "done:upload"}));
    EXPECT_EQ(m_result.m_item[0].m_rootName, "Mystery Item");
}

TEST_F(ParamUpdaterCoreTest, SaveWritesTheFileOnceAndKeepsWhatNoItemWrites)
{
    const QString path = WriteFile(QString::fromUtf8("out.ini"), "[Kept]\nKey = 7\n");
    m_updater->SaveToFileStart(Entries({{"GSM Item", {"g1"}}, {"NR Item", {"n1", "n2"}}}), path);
    ASSERT_TRUE(WaitForDone());
    EXPECT_TRUE(m_result.m_isAllSuccess);
    EXPECT_TRUE(m_result.m_message.isEmpty());
    TIniFile saved(path.toStdWString().c_str());
    EXPECT_EQ(saved.ReadInteger("Kept", "Key", 0), 7);
    EXPECT_EQ(saved.ReadString("GSM Item", "g1", ""), "saved");
    EXPECT_EQ(saved.ReadString("NR Item", "n2", ""), "saved");
}

// A stop that lands while the save goes through the items (between two of one category's items,
// or between two categories) leaves items out of the document: the earlier file stays byte for
// byte, and the save says it was stopped, not saved.
TEST_F(ParamUpdaterCoreTest, AStopDuringTheSaveLeavesTheEarlierFile)
{
    const QByteArray earlier = "[Kept]\nKey = 7\n";
    const struct {
        int category;
        const char* item;
    } moments[] = {{ECalItemCategory_Gsm, "g2"}, {ECalItemCategory_Lte, "l1"}};
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.item);
        CGate gate;
        Core(moment.category).gate = &gate;
        Core(moment.category).gateItem = QString::fromUtf8(moment.item);
        const QString path = WriteFile(QString::fromUtf8("stopped-%1.ini").arg(QString::fromUtf8(moment.item)), earlier);
        m_done.clear();
        m_updater->SaveToFileStart(
            Entries({{"General Item", {"i1"}}, {"GSM Item", {"g1", "g2", "g3"}}, {"LTE Item", {"l1", "l2"}}}), path);
        ASSERT_TRUE(gate.WaitForArrival());
        m_updater->RequestStop();
        gate.Release();
        ASSERT_TRUE(WaitForDone());
        Core(moment.category).gate = nullptr;
        EXPECT_TRUE(m_result.m_isStopped);
        EXPECT_FALSE(m_result.IsWhole());
        EXPECT_EQ(CTestFolders::ReadFile(path), earlier);
    }
}

TEST_F(ParamUpdaterCoreTest, SaveThatCannotWriteTheFileFails)
{
    // The path is a folder: the item's write is not taken, and nothing reaches a file.
    m_updater->SaveToFileStart(Entries({{"General Item", {"i1"}}}), TempPath());
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(Codes(m_result.m_item[0]), QStringList({"i1=50"}));
    EXPECT_FALSE(m_result.m_isAllSuccess);
    EXPECT_TRUE(m_result.m_message.contains(TempPath())) << m_result.m_message.toStdString();
}

// A write the document does not take fails its item, whichever category's core makes it, even
// where the file can be written again by the time the save comes: the earlier file stays byte for
// byte and no closing mark claims the item. A save of the same entries that every item takes
// counts them all in its mark.
TEST_F(ParamUpdaterCoreTest, AnItemWhoseWriteTheDocumentDoesNotTakeFailsAndTheEarlierFileStays)
{
    const QByteArray earlier = "[Kept]\nKey = 7\n";
    for (int failing = 0; failing < kCalItemCategoryCount; ++failing) {
        const QString category = CalItemCategoryNames[failing].first;
        SCOPED_TRACE(category.toStdString());
        CTestParamCore& core = Core(CalItemCategoryNames[failing].second);
        // Its category first: the item's write is the document's first, the one that loads it.
        QVector<QPair<QString, QStringList>> entries = {{category, {"a", "b"}}};
        for (int other = 0; other < kCalItemCategoryCount; ++other) {
            if (other != failing)
                entries.append({CalItemCategoryNames[other].first, {"a"}});
        }
        const QString path = WriteFile(QString::fromUtf8("out-%1.ini").arg(failing), earlier);
        const QString why = QString::fromUtf8("writing it into the calibration data file \"%1\" failed: %1 is not a "
                                              "regular file.")
                                .arg(path);
        core.folderAtPathItem = "a";
        m_done.clear();
        m_progress.clear();
        m_updater->SaveToFileStart(Entries(entries), path);
        ASSERT_TRUE(WaitForDone());
        core.folderAtPathItem.clear();

        EXPECT_FALSE(m_result.m_isAllSuccess);
        EXPECT_FALSE(m_result.IsWhole());
        EXPECT_EQ(m_result.m_message,
                  QString::fromUtf8("Writing the calibration data file \"%1\" failed: %1 is not a regular file.").arg(path));
        ASSERT_EQ(m_result.m_itemCount, kCalItemCategoryCount);
        EXPECT_EQ(Codes(m_result.m_item[0]), QStringList({"a=50", "b=0"}));
        EXPECT_EQ(m_result.m_item[0].m_itemResult.value(0).m_message, "Not saved: " + why);
        for (int k = 1; k < kCalItemCategoryCount; ++k)
            EXPECT_EQ(Codes(m_result.m_item[k]), QStringList({"a=0"})) << k;
        // The progress tells the failure as the item ends: the console and the window show it.
        int told = 0;
        for (const SProgress& progress : m_progress)
            told += progress.category == category && progress.item.m_itemName == "a" &&
                    progress.item.m_resultCode == EQuilAppStatusCode_File_OperateFailed;
        EXPECT_EQ(told, 1);
        EXPECT_EQ(CTestFolders::ReadFile(path), earlier);

        m_done.clear();
        m_updater->SaveToFileStart(Entries(entries), path);
        ASSERT_TRUE(WaitForDone());
        EXPECT_TRUE(m_result.IsWhole());
        TIniFile saved(path.toStdWString().c_str());
        EXPECT_EQ(saved.ReadInteger("CalibrationBackupEnd", "Items", -1), kCalItemCategoryCount + 1);
        EXPECT_EQ(saved.ReadString(category.toUtf8().constData(), "a", ""), "saved");
        EXPECT_EQ(saved.ReadInteger("Kept", "Key", 0), 7);
    }
}

TEST_F(ParamUpdaterCoreTest, LoadHandsTheSameFileToEveryCategory)
{
    const QString path = WriteFile(QString::fromUtf8("cal.ini"), "[x]\nk = 1\n");
    Core(ECalItemCategory_C2k).codes = {{"c1", EQuilAppStatusCode_File_SectionNonExist}};
    m_updater->LoadFromFileStart(Entries({{"WCDMA Item", {"w1"}}, {"C2K Item", {"c1"}}}), path);
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(m_journal.Entries(), QStringList({"WCDMA Item:load:w1", "C2K Item:load:c1", "done:load"}));
    EXPECT_FALSE(m_result.m_isAllSuccess);
    EXPECT_EQ(Codes(m_result.m_item[1]), QStringList({"c1=51"}));
}

TEST_F(ParamUpdaterCoreTest, AStartBeforeTheRunningOperationsDoneSignalIsLogged)
{
    CGate gate;
    Core(ECalItemCategory_General).gate = &gate;
    Core(ECalItemCategory_General).gateItem = "i1";
    m_updater->UploadFromFlashStart(Entries({{"General Item", {"i1"}}}));
    ASSERT_TRUE(gate.WaitForArrival());
    CLogCapture log;
    // A file that cannot be loaded ends this collection at once, in this thread.
    m_updater->GetAllSupportItemFromFileStart(QString::fromUtf8("/nonexistent/cal.ini"));
    EXPECT_EQ(log.Lines().filter(QString::fromUtf8("SOFT ASSERT")).size(), 1);
    gate.Release();
    ASSERT_TRUE(WaitForDone(2));
    EXPECT_EQ(m_done, QStringList({"collect", "upload"}));

    // After the done signal the next start keeps the contract.
    m_updater->GetAllSupportItemStart();
    ASSERT_TRUE(WaitForDone(3));
    EXPECT_EQ(log.Lines().filter(QString::fromUtf8("SOFT ASSERT")).size(), 1);
}

// The real cores behind the parameter-update core: names a core cannot run keep their own
// codes through the chaining.
class ParamUpdaterRealCoresTest : public CCoreTargetTest {};

TEST_F(ParamUpdaterRealCoresTest, NamesWithoutAnItemOrUnknownKeepTheirOwnCodes)
{
    ConnectWithProfile("[Modem0]\nServiceType = 3\n[Capability.C2K]\nRfId = 5\n");
    CC2kCore::GetInstance()->TriggerResetAction();
    ASSERT_EQ(CC2kCore::GetInstance()->SetMeidValue(QString::fromUtf8("A1000049ABCDEF")), 0);
    CParamUpdaterCore updater;
    bool done = false;
    SAllItemOpResult result;
    QObject receiver;
    QObject::connect(&updater, &CParamUpdaterCore::Signal_DownloadToFlashDone, &receiver,
                     [&](SAllItemOpResult r) {
                         result = r;
                         done = true;
                     });
    SUpdateParameteOperationItem items;
    items.m_itemCount = 2;
    items.m_item[0] = {"General Item", {"Bogus"}};
    items.m_item[1] = {"C2K Item", {"MEID", "MIPI", "Bogus"}};
    updater.DownloadToFlashStart(items);
    QDeadlineTimer deadline(10000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(done);
    ASSERT_EQ(result.m_itemCount, 2);
    ASSERT_EQ(result.m_item[0].m_itemResult.size(), 1);
    EXPECT_EQ(result.m_item[0].m_itemResult[0].m_resultCode, EQuilAppStatusCode_General_InvalidParameter);
    ASSERT_EQ(result.m_item[1].m_itemResult.size(), 3);
    EXPECT_EQ(result.m_item[1].m_itemResult[0].m_resultCode, EQuilAppStatusCode_Success)
        << result.m_item[1].m_itemResult[0].m_message.toStdString();
    EXPECT_EQ(result.m_item[1].m_itemResult[1].m_resultCode, EQuilAppStatusCode_General_NotExecuted);
    EXPECT_EQ(result.m_item[1].m_itemResult[2].m_resultCode, EQuilAppStatusCode_General_InvalidParameter);
    EXPECT_FALSE(result.m_isAllSuccess);
}

}  // namespace
