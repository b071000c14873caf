// The calibration library binding against the simulated libraries: initialise and de-initialise,
// a flow with its status reports as signals, failures, the stop word, paths the library cannot
// take, the modem database, connection switching, testers and the result log.
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "calibration/CCalibrationCtrl.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "calibration/CShareLibInitSentry.h"
#include "testsupport/CalFlowFixture.h"
#include "testsupport/CLogCapture.h"
#include "QuilSimControl.h"

namespace {

// One modem with two images: connected to it, the controller starts on MD1SW1 and can change image
// without changing modem.
const char kOneModemTwoImagesProfile[] = R"INI(
[Target]
Modems = 1
[Modem0]
Images = 2
)INI";

// Modem indexes run from 0 to 2. Index 2 is MD3, while index 1, the one given a service type here,
// maps to no root connection type.
const char kThreeModemProfile[] = R"INI(
[Target]
Modems = 3
[Modem1]
ServiceType = 3
)INI";

// One status signal unpacked: its text, and a flag that is false when the line reports an error.
struct SStatus {
    QString text;
    bool isInfo;
};

QVector<SStatus> Statuses(const QSignalSpy& spy)
{
    QVector<SStatus> out;
    for (const QList<QVariant>& args : spy)
        out << SStatus{args.at(0).toString(), args.at(1).toBool()};
    return out;
}

// Matches the whole text together with the flag, at any position, so it proves that a line came
// but not when.
bool HasStatus(const QSignalSpy& spy, const QString& text, bool isInfo)
{
    for (const SStatus& status : Statuses(spy))
        if (status.text == text && status.isInfo == isInfo)
            return true;
    return false;
}

int ItemRuns(const QString& key)
{
    // The simulator journals each item under this prefix plus "RAT/item", for example
    // "QUILCalibrationLibrary_Item:GSM/TX PCL". Fault settings use the same name to make one item
    // fail.
    return quilsim::CallCount("QUILCalibrationLibrary_Item:" + key.toStdString());
}

class ShareLibCtrlTest : public CCalibrationTestBase {
protected:
    void SetUp() override
    {
        CCalibrationTestBase::SetUp();
        m_ctrl = CCalibrationCtrl::GetInstance();
        // The controller is a singleton, so a stop request or port flag left by one test would
        // reach the next. The stop request is cleared again in TearDown for tests that end early.
        m_ctrl->ClearStopRequest();
        m_ctrl->SetTwoPortFlag(false);
    }
    void TearDown() override
    {
        m_ctrl->ClearStopRequest();
        CCalibrationTestBase::TearDown();
    }

    // GSM "Path Loss" and "TX PCL" (GMSK) calibrated, LTE "TX" tested: three items.
    SCalLibConfig ThreeItemConfig()
    {
        // The option hangs below "TX PCL" through its parent list, so it refines that item and
        // adds none: two calibration items and one test item make three.
        SOptionNodeInfoFromUI gmsk;
        gmsk.m_parents = QStringList{"TX PCL"};
        gmsk.m_name = "GMSK";
        SCalTestInfoFromUI info;
        info.m_calRoots << CalRoot("GSM", "FHC", {"Path Loss", "TX PCL"}, {gmsk});
        info.m_testRoots << CalRoot("LTE", "List Mode", {"TX"});
        info.m_tester = "QSIM Radio Tester 1";
        info.m_fileInfo = ExistingFiles();
        return m_ctrl->BuildCmd(info);
    }

    SEachItemOperationResult StartFlow(const SCalLibConfig& config)
    {
        // Runs the whole flow before returning. The library reports through the static callback,
        // which the tests see as signals of the controller, so a spy must exist before this call.
        return m_ctrl->Start(config, &CShareLibCtrl::RuntimeStatusCallback);
    }

    QString WriteDatabase(const QString& name, const QString& version)
    {
        // Writes a small text database whose version the loader compares with the software version
        // of the connected target.
        return WriteFile("db/" + name, ("[Database]\nVersion=" + version + "\n").toUtf8());
    }

    CCalibrationCtrl* m_ctrl = nullptr;
};

}  // namespace

TEST_F(ShareLibCtrlTest, SentryInitialisesAndDeinitialisesTheLibrary)
{
    ConnectWith();
    // Held by pointer so that the test decides when the destructor runs and can look at the
    // journal afterwards; a local object would de-initialise only after the last check.
    auto* sentry = new CShareLibInitSentry;
    EXPECT_EQ(sentry->GetResult().m_itemName, "QUILCalibrationLibrary_Init");
    EXPECT_EQ(sentry->GetResult().m_resultCode, 0);
    EXPECT_EQ(sentry->GetResult().m_message, "");
    EXPECT_EQ(quilsim::CallCount("QUILCalibrationLibrary_Init"), 1);
    EXPECT_EQ(quilsim::CallCount("QUILCalibrationLibrary_DeInit"), 0);
    delete sentry;
    // Fatal on purpose: reading the last journal entry below needs the call to be there.
    ASSERT_EQ(quilsim::CallCount("QUILCalibrationLibrary_DeInit"), 1);
    EXPECT_EQ(quilsim::Journal().back().result, 0);
}

TEST_F(ShareLibCtrlTest, InitAndDeinitFailuresAreReported)
{
    // Both causes must look the same to the caller: code 206 and "Init failed". The injected 5
    // does not come through.
    const struct {
        const char* what;
        const char* faults;
        bool connect;
    } cases[] = {{"injected", "QUILCalibrationLibrary_Init=5", true}, {"no connection", "", false}};
    for (const auto& c : cases) {
        // Each round starts from a reset simulator, so that neither calls nor state of one case
        // carry over into the next.
        quilsim::Reset();
        qputenv("QUIL_SIM_FAULTS", c.faults);
        if (c.connect)
            ConnectWith();
        CShareLibInitSentry sentry;
        EXPECT_EQ(sentry.GetResult().m_itemName, "QUILCalibrationLibrary_Init") << c.what;
        EXPECT_EQ(sentry.GetResult().m_resultCode, 206) << c.what;
        EXPECT_EQ(sentry.GetResult().m_message, "Init failed") << c.what;
    }

    quilsim::Reset();
    qputenv("QUIL_SIM_FAULTS", "QUILCalibrationLibrary_DeInit=3");
    ConnectWith();
    CShareLibInitSentry sentry;
    ASSERT_EQ(sentry.GetResult().m_resultCode, 0);
    // Called directly because a destructor has no way to hand back the result that is checked
    // here.
    const SEachItemOperationResult deinit = sentry.DeInit();
    EXPECT_EQ(deinit.m_itemName, "QUILCalibrationLibrary_DeInit");
    EXPECT_EQ(deinit.m_resultCode, 206);
    EXPECT_EQ(deinit.m_message, "Deinit failed");
}

TEST_F(ShareLibCtrlTest, FlowStatusArrivesAsSignals)
{
    ConnectWith();
    CShareLibInitSentry sentry;
    CLogCapture log;
    // A spy records only from its construction on, and the reports are emitted while the flow is
    // running, so it has to come before the start.
    QSignalSpy spy(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);

    const SEachItemOperationResult result = StartFlow(ThreeItemConfig());
    EXPECT_EQ(result.m_itemName, "QUILCalibrationLibrary_Start");
    EXPECT_EQ(result.m_resultCode, 0);
    EXPECT_EQ(result.m_message, "");

    QStringList texts;
    for (const SStatus& status : Statuses(spy)) {
        EXPECT_TRUE(status.isInfo) << status.text.toStdString();
        texts << status.text;
    }
    // One opening line, two lines for each of the three items and one closing line: 1 + 3 * 2 + 1
    // = 8. The first is matched by its beginning only; mid(1) compares the other seven in order.
    ASSERT_EQ(texts.size(), 8) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.first().startsWith("Start calibration flow: 3 item(s), tester QSIM Radio Tester 1"));
    EXPECT_EQ(texts.mid(1), QStringList({"[1/3] GSM Path Loss", "GSM Path Loss: PASS", "[2/3] GSM TX PCL",
                                         "GSM TX PCL: PASS", "[3/3] LTE TX", "LTE TX: PASS",
                                         "Calibration flow done: 3 item(s) passed"}));
    EXPECT_TRUE(log.Has("Run-time status from shareLib [2/3] GSM TX PCL"));

    // The library took "results\SN0001.log" as a path inside the result folder.
    const QByteArray resultLog = ReadFile(TempPath("results/SN0001.log"));
    // The status lines go to the .log file and the list of items to the .cal file, both named
    // after the result file name "SN0001".
    EXPECT_TRUE(resultLog.contains("[3/3] LTE TX")) << resultLog.toStdString();
    EXPECT_TRUE(ReadFile(TempPath("results/SN0001.cal")).contains("Items=GSM/Path Loss, GSM/TX PCL, LTE/TX"));
}

TEST_F(ShareLibCtrlTest, FailingItemEndsTheFlowWithItsError)
{
    // Two ways to break the same item. The profile's FailItems gives code 8 and the injected fault
    // gives 12; the code shows only in the status line, while result code and message are alike in
    // both cases.
    const struct {
        const char* what;
        const char* profile;
        const char* faults;
        const char* failText;
    } cases[] = {
        {"profile", "[Calibration]\nFailItems = GSM/TX PCL\n", "", "GSM TX PCL: FAIL (8)"},
        {"fault", "[Target]\nName = Phone\n", "QUILCalibrationLibrary_Item:GSM/TX PCL=12", "GSM TX PCL: FAIL (12)"},
    };
    for (const auto& c : cases) {
        quilsim::Reset();
        qputenv("QUIL_SIM_FAULTS", c.faults);
        ConnectWith(c.profile);
        CShareLibInitSentry sentry;
        QSignalSpy spy(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
        const SEachItemOperationResult result = StartFlow(ThreeItemConfig());
        EXPECT_EQ(result.m_resultCode, 206) << c.what;
        EXPECT_EQ(result.m_message, "Start calibration failed - Calibration flow failed at GSM TX PCL") << c.what;
        EXPECT_TRUE(HasStatus(spy, c.failText, false)) << c.what;
        // The item before the failure and the failing one have each run once; the one after it
        // must not have been started.
        EXPECT_EQ(ItemRuns("GSM/Path Loss"), 1) << c.what;
        EXPECT_EQ(ItemRuns("GSM/TX PCL"), 1) << c.what;
        EXPECT_EQ(ItemRuns("LTE/TX"), 0) << c.what;
        // The stored error is the bare library text. The result message above is the same text
        // behind "Start calibration failed - ".
        EXPECT_EQ(m_ctrl->GetLastLibError(), "Calibration flow failed at GSM TX PCL") << c.what;
    }
}

TEST_F(ShareLibCtrlTest, StartFailureCarriesTheLastErrorSeenBefore)
{
    // Zeroed so that the short texts copied in below stay terminated.
    S_QUILCalibrationLibrary_STATUS_T status{};
    status.is_error = 1;
    std::strcpy(status.text, "Earlier error");
    QSignalSpy spy(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    // Calling the static callback directly stands for a library report, with no connection or flow
    // needed: the signal still comes from the controller singleton.
    CShareLibCtrl::RuntimeStatusCallback(status);
    status.is_error = 0;
    std::strcpy(status.text, "Only information");
    CShareLibCtrl::RuntimeStatusCallback(status);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_TRUE(HasStatus(spy, "Earlier error", false));
    EXPECT_TRUE(HasStatus(spy, "Only information", true));
    // Only error reports are remembered, so the information line that came later has not replaced
    // the earlier error.
    EXPECT_EQ(m_ctrl->GetLastLibError(), "Earlier error");

    // The start call itself fails and brings no error text of its own, so the message falls back
    // on the error remembered above. It has therefore survived connecting and initialising too.
    qputenv("QUIL_SIM_FAULTS", "QUILCalibrationLibrary_Start=7");
    ConnectWith();
    CShareLibInitSentry sentry;
    const SEachItemOperationResult result = StartFlow(ThreeItemConfig());
    EXPECT_EQ(result.m_resultCode, 206);
    EXPECT_EQ(result.m_message, "Start calibration failed - Earlier error");
}

TEST_F(ShareLibCtrlTest, StatusTextWithoutTerminatorIsReadToTheFieldsEnd)
{
    S_QUILCalibrationLibrary_STATUS_T status{};
    status.is_error = 1;
    // Fills the field to its last byte, leaving no terminating zero. The reader has to stop at the
    // field size; the 256 characters expected below are exactly that size.
    std::memset(status.text, 'x', sizeof(status.text));
    QSignalSpy spy(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    m_ctrl->UpdateCalibrationRuntimeStatusUpdate(status);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QString(256, 'x'));
}

TEST_F(ShareLibCtrlTest, StopRequestedDuringTheFlowEndsItBeforeTheNextItem)
{
    ConnectWith();
    CShareLibInitSentry sentry;
    QSignalSpy spy(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    // The flow runs on the test's own thread, so this slot is called inside the report of the
    // first item. The stop is then set before that item is finished, and the check ahead of the
    // second item finds it.
    const QMetaObject::Connection stopper =
        QObject::connect(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate, m_ctrl,
                         [this](const QString& text, bool) {
                             if (text.startsWith("[1/"))
                                 m_ctrl->RequestStop();
                         });
    const SEachItemOperationResult result = StartFlow(ThreeItemConfig());
    // The controller outlives the test while the lambda holds the fixture's pointer, so the
    // connection must not remain.
    QObject::disconnect(stopper);

    EXPECT_EQ(result.m_resultCode, 206);
    EXPECT_EQ(ItemRuns("GSM/Path Loss"), 1);
    EXPECT_EQ(ItemRuns("GSM/TX PCL"), 0);
    // A stop is reported as information, not as an error, although the flow's result code is 206
    // as for a failure.
    EXPECT_TRUE(HasStatus(spy, "Calibration flow stopped by user before GSM TX PCL", true));
    // Created after the flow, so the line looked for below can only come from the IsStopByUser
    // call that follows.
    CLogCapture log;
    EXPECT_TRUE(m_ctrl->IsStopByUser());
    EXPECT_TRUE(log.Has("Stop flag trigger"));
    m_ctrl->ClearStopRequest();
    EXPECT_FALSE(m_ctrl->IsStopByUser());
}

TEST_F(ShareLibCtrlTest, StopWrittenByAnotherThreadReachesTheRunningFlow)
{
    ConnectWith();
    CShareLibInitSentry sentry;
    // The two promises form a handshake: firstItem tells the test thread that the flow has reached
    // its first item, and stopWritten lets the flow continue once the stop is in place. Without
    // them the flow could finish before the request was made.
    std::promise<void> firstItem;
    std::promise<void> stopWritten;
    std::shared_future<void> stopWrittenFuture = stopWritten.get_future().share();
    // The connection must be direct so that the slot blocks the flow's thread. An automatic one
    // would be queued to the controller's thread, where no event loop is running, and the flow
    // would not wait.
    const QMetaObject::Connection gate = QObject::connect(
        m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate, m_ctrl,
        [&](const QString& text, bool) {
            if (!text.startsWith("[1/"))
                return;
            // A promise can be set only once and throws on a second try; the filter above lets
            // just the first item's report through.
            firstItem.set_value();
            // The flow goes on only once the other thread has written the word.
            stopWrittenFuture.wait_for(std::chrono::seconds(30));
        },
        Qt::DirectConnection);

    const SCalLibConfig config = ThreeItemConfig();
    SEachItemOperationResult result;
    // The config is built beforehand on the test thread, and result is read only after join(),
    // which makes the write from the flow's thread visible here.
    std::thread flow([&] { result = StartFlow(config); });
    // The wait is limited so that a flow which never starts cannot hang the test. The outcome is
    // only noted here and asserted after join(), because leaving the function with a joinable
    // thread would terminate the process.
    const bool started = firstItem.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    m_ctrl->RequestStop();
    stopWritten.set_value();
    flow.join();
    QObject::disconnect(gate);

    ASSERT_TRUE(started);
    EXPECT_EQ(result.m_resultCode, 206);
    EXPECT_EQ(ItemRuns("GSM/Path Loss"), 1);
    EXPECT_EQ(ItemRuns("GSM/TX PCL"), 0);
    // The library call is the last one journalled and shows its own stop code, while the
    // controller turns that into 206.
    EXPECT_EQ(quilsim::Journal().back().function, "QUILCalibrationLibrary_Start");
    EXPECT_EQ(quilsim::Journal().back().result, QUIL_CALLIB_STOPPED);
}

TEST_F(ShareLibCtrlTest, PathsLongerThanTheLibraryTakesAreRefusedWhole)
{
    ConnectWith();
    CShareLibInitSentry sentry;
    // A folder name of 300 characters is over the limit by itself, whatever file name follows.
    const QString longFolder = TempPath() + "/" + QString(300, 'f');
    // The limit is 259 characters. "/" plus 259 letters makes 260 and is refused, as are 260
    // letters alone; "/" plus 258 letters makes exactly 259 and passes.
    const struct {
        SCalLibConfig::EPath path;
        QString text;
        bool refused;
    } cases[] = {
        {SCalLibConfig::ePathLog, longFolder + "\\SN0001.log", true},
        {SCalLibConfig::ePathCfg, QString(260, 'c'), true},
        {SCalLibConfig::ePathMdDb, "/" + QString(259, 'm'), true},
        // At the limit the library gets the path (and finds no such database).
        {SCalLibConfig::ePathMdDb, "/" + QString(258, 'm'), false},
    };
    for (const auto& c : cases) {
        quilsim::ClearJournal();
        // Built anew in each round, so the overlong path of the round before is gone and only one
        // path is out of range at a time.
        SCalLibConfig config = ThreeItemConfig();
        config.SetPath(c.path, c.text);
        QSignalSpy spy(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
        const SEachItemOperationResult result = StartFlow(config);
        const QString name = SCalLibConfig::PathName(c.path);
        EXPECT_EQ(result.m_resultCode, 206) << name.toStdString();
        if (!c.refused) {
            // The journal entry shows that the path got as far as the library and that the refusal
            // came from there, as a file error, not from the length check.
            EXPECT_EQ(quilsim::CallCount("QUILCalibrationLibrary_Start"), 1);
            EXPECT_EQ(quilsim::Journal().back().result, QUIL_CALLIB_FILE_ERROR);
            continue;
        }
        // One reason text serves twice: behind the failure prefix in the result, and behind "Auto
        // Flow: " as an error status. It quotes the path in full instead of a shortened one.
        const QString reason = name + " is longer than the 259 characters the calibration library accepts: " + c.text;
        EXPECT_EQ(result.m_message, "Start calibration failed - " + reason);
        EXPECT_TRUE(HasStatus(spy, "Auto Flow: " + reason, false)) << name.toStdString();
        // The check happens before the library is called, so the journal must hold no start at
        // all.
        EXPECT_EQ(quilsim::CallCount("QUILCalibrationLibrary_Start"), 0) << name.toStdString();
    }
    EXPECT_FALSE(QDir(longFolder).exists());
}

TEST_F(ShareLibCtrlTest, ModemDatabaseLoading)
{
    // Sets the version that a database has to carry: "TEST.SW.1" loads, "TEST.SW.0" is turned down
    // as inconsistent.
    ConnectWith("[Modem0]\nSoftwareVersion0 = TEST.SW.1\n");
    SFileInfoFromUI files = ExistingFiles();
    auto fromFile = [](const QString& path) {
        SMdDbFileInfoFromUI entry;
        entry.m_label = "MD DB file(MD1)-From file...";
        entry.m_source = 1;
        entry.m_path = path;
        return QVector<SMdDbFileInfoFromUI>{entry};
    };
    const QString matching = WriteDatabase("md.db", "TEST.SW.1");
    const QString older = WriteDatabase("old.db", "TEST.SW.0");
    // The file itself is the matching one, but the label names MD1,SW2 while the target is
    // connected as MD1, so the entry must be passed over.
    SMdDbFileInfoFromUI otherConnection;
    otherConnection.m_label = "MD DB file(MD1, SW2)-From file...";
    otherConnection.m_path = matching;

    // Result 0 is success, 39 a version that does not fit, and 1 the other failures. The last
    // status line tells these apart, as several causes share code 1.
    const struct {
        const char* what;
        QVector<SMdDbFileInfoFromUI> entries;
        int result;
        const char* status;  // the last status line, an error when the result is not 0
    } cases[] = {
        {"matching file", fromFile(matching), 0, "Auto Flow: Load Modem DB..."},
        {"older file", fromFile(older), 39, "MD DB file(MD1)-From file... Modem DB version is inconsistent with SW version"},
        {"no entry of this connection", {otherConnection, otherConnection}, 1, "Auto Flow: Load DB failed."},
        {"no entry at all", {}, 1, "Auto Flow: Load DB failed."},
        {"empty path", fromFile(""), 1, "Auto Flow: Please configure the MD DB path to run calibration."},
        {"missing file", fromFile(TempPath("db/none.db")), 1, "Auto Flow: Load DB failed."},
        {"path too long", fromFile("/" + QString(259, 'p')), 1, ""},
        {"from target", files.m_mdDbFiles, 0, "Auto Flow: Load Modem DB..."},
    };
    for (const auto& c : cases) {
        // A database loaded in an earlier round would otherwise count as already loaded, and the
        // case would pass without trying its own entry.
        CModemDbCtrl::ResetDbStatus();
        quilsim::ClearJournal();
        files.m_mdDbFiles = c.entries;
        QSignalSpy spy(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
        QSignalSpy flow(m_ctrl, &CShareLibCtrl::Signal_FlowStatusUpdate);
        EXPECT_EQ(m_ctrl->LoadDbFlow(files), c.result) << c.what;
        // Fatal because taking the last element of an empty list is not allowed.
        ASSERT_FALSE(spy.isEmpty()) << c.what;
        const SStatus last = Statuses(spy).last();
        // The row without a status text is the overlong path. Its message is put together from the
        // path, and the loader must not have been called.
        if (QString(c.status).isEmpty()) {
            EXPECT_EQ(last.text, "Auto Flow: MD DB path is longer than 259 characters: /" + QString(259, 'p'));
            EXPECT_EQ(quilsim::CallCount("QuilCore_LoadModemDatabase"), 0);
        } else {
            EXPECT_EQ(last.text.toStdString(), c.status) << c.what;
        }
        EXPECT_EQ(last.isInfo, c.result == 0) << c.what;
        // The flow status is sent once per call, however many entries there are and whatever the
        // outcome.
        EXPECT_EQ(flow.size(), 1) << c.what;
        // Every entry looked at says so.
        int lookedAt = 0;
        for (const SStatus& status : Statuses(spy))
            lookedAt += status.text == "Auto Flow: Load Modem DB..." ? 1 : 0;
        // With two entries both are tried, so an entry that does not fit does not end the search;
        // without entries there is nothing to announce.
        EXPECT_EQ(lookedAt, c.entries.size() == 2 ? 2 : (c.entries.isEmpty() ? 0 : 1)) << c.what;
    }

    // Loaded once, the next round finds it loaded.
    CLogCapture log;
    // The files still hold the entries of the last case, which loaded from the target, and the
    // status is not reset this time, so the call succeeds from the remembered state.
    EXPECT_EQ(m_ctrl->LoadDbFlow(files), 0);
    EXPECT_TRUE(log.Has("    Load DB: has loaded."));
    EXPECT_EQ(CConnectionDataModel::GetInstance()->GetConnectionSettings().toolLogOption.toolLogStoredPath,
              files.m_logFolderPath);
}

// A fresh machine has no log root yet: the database is fetched into the folder all the same,
// and when the fetch fails the status names the folder.
TEST_F(ShareLibCtrlTest, AutoLoadingFetchesIntoALogFolderThatDidNotExist)
{
    ConnectWith();
    // The log folder has two sources: the one given with the files in the first round and, when
    // that is left empty, the tool-log path of the connection settings in the second.
    for (const bool fromFrontEnd : {true, false}) {
        CModemDbCtrl::ResetDbStatus();
        SFileInfoFromUI files = ExistingFiles();
        // Each round has its own folder name, since the first round creates its folder and the
        // check below needs one that does not exist.
        const QString folder = TempPath(fromFrontEnd ? "fresh/front" : "fresh/root") + "/";
        ASSERT_FALSE(QDir(folder).exists());
        files.m_logFolderPath = fromFrontEnd ? folder : QString();
        CConnectionDataModel::GetInstance()->GetConnectionSettings().toolLogOption.toolLogStoredPath = folder;
        EXPECT_EQ(m_ctrl->LoadDbFlow(files), 0) << fromFrontEnd;
        EXPECT_TRUE(QDir(folder).exists()) << fromFrontEnd;
        // The fetched database must really be in the folder; its mere creation would not be
        // enough.
        EXPECT_FALSE(QDir(folder).isEmpty()) << fromFrontEnd;
    }

    CModemDbCtrl::ResetDbStatus();
    SFileInfoFromUI files = ExistingFiles();
    files.m_logFolderPath = TempPath("fresh/failing") + "/";
    // Makes only the fetch from the target fail, so that the error line naming the folder can be
    // checked.
    InjectFaults("QuilConn_GetTargetNvDatabaseFile=5");
    QSignalSpy spy(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    EXPECT_NE(m_ctrl->LoadDbFlow(files), 0);
    QStringList texts;
    for (const SStatus& status : Statuses(spy))
        texts << status.text;
    // Whole lines are compared, and the two blanks after "Auto Flow:" belong to the text.
    EXPECT_TRUE(texts.contains("Auto Flow:  Get DB from target failed. Folder: " + files.m_logFolderPath))
        << texts.join("\n").toStdString();
    EXPECT_EQ(texts.last(), "Auto Flow: Load DB failed.");
}

TEST_F(ShareLibCtrlTest, SingleModemTargetNeverSwitches)
{
    ConnectWith();
    CLogCapture log;
    EXPECT_EQ(m_ctrl->GetCurrentRootConnectionType(), ERootConnectionType_MD1);
    // Starting at -1 shows that the call writes 0 to both outputs even though its answer is no.
    int md = -1;
    int image = -1;
    EXPECT_FALSE(m_ctrl->IsNeedToSwitchConnection(true, true, ERootConnectionType_MD3, md, image));
    EXPECT_EQ(md, 0);
    EXPECT_EQ(image, 0);
    // The decision falls before any "Connection check" line is logged; with one modem and one
    // image there is nothing to compare.
    for (const QString& line : log.Lines())
        EXPECT_FALSE(line.startsWith("Connection check")) << line.toStdString();
}

TEST_F(ShareLibCtrlTest, ImageSwitchDecisionsAndSwitch)
{
    ConnectWith(kOneModemTwoImagesProfile);
    EXPECT_EQ(m_ctrl->GetCurrentRootConnectionType(), ERootConnectionType_MD1SW1);
    // The flags say which images are needed, type is the connection asked for, and md and image
    // are zero-based. In the first row both images are needed while on SW1, so the answer is modem
    // 0, image 1. MD3 gives modem 2, image 0. Where no switch is needed, -1 means that the outputs
    // are left untouched.
    const struct {
        bool sw1;
        bool sw2;
        ERootConnectionType type;
        bool needed;
        int md;
        int image;
    } cases[] = {
        {true, true, ERootConnectionType_MD1, true, 0, 1},  // on SW1 with both needed: go to SW2
        {true, false, ERootConnectionType_MD1, false, -1, -1},
        {false, false, ERootConnectionType_MD1, false, -1, -1},
        {false, false, ERootConnectionType_MD1SW1, false, -1, -1},
        {false, false, ERootConnectionType_MD1SW2, true, 0, 1},
        {false, false, ERootConnectionType_MD3, true, 2, 0},
        {false, false, ERootConnectionType_None, false, -1, -1},
    };
    for (const auto& c : cases) {
        // Set again for each row, or the values of an earlier switch would hide whether this call
        // wrote anything.
        int md = -1;
        int image = -1;
        EXPECT_EQ(m_ctrl->IsNeedToSwitchConnection(c.sw1, c.sw2, c.type, md, image), c.needed) << c.type;
        EXPECT_EQ(md, c.md) << c.type;
        EXPECT_EQ(image, c.image) << c.type;
    }

    QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    QSignalSpy flow(m_ctrl, &CShareLibCtrl::Signal_FlowStatusUpdate);
    QSignalSpy done(m_ctrl, &CShareLibCtrl::Signal_SwitchConnectionDone);
    // The arguments count from 0 and the texts from 1, so (0, 1) reads "MD1,SW2". The runtime
    // status has the "Auto Flow: " prefix and the flow status has not.
    EXPECT_EQ(m_ctrl->SwitchFlow(0, 1), 0);
    EXPECT_TRUE(HasStatus(status, "Auto Flow: Switch to MD1,SW2 for calibration...", true));
    ASSERT_EQ(flow.size(), 1);
    EXPECT_EQ(flow.at(0).at(0).toString(), "Switch to MD1,SW2 for calibration...");
    EXPECT_EQ(done.size(), 1);
    // A change of image within one modem goes through this call; changing the modem uses
    // QuilConn_SwitchModem instead.
    EXPECT_EQ(quilsim::CallCount("QuilConn_SwitchModemType"), 1);
    EXPECT_EQ(m_ctrl->GetCurrentRootConnectionType(), ERootConnectionType_MD1SW2);

    int md = -1;
    int image = -1;
    // The same question was answered with no in the table above. Now that the target is on SW2,
    // needing only SW1 means going back to image 0.
    EXPECT_TRUE(m_ctrl->IsNeedToSwitchConnection(true, false, ERootConnectionType_MD1, md, image));
    EXPECT_EQ(md, 0);
    EXPECT_EQ(image, 0);
}

TEST_F(ShareLibCtrlTest, ModemSwitchAndItsFailure)
{
    ConnectWith(kThreeModemProfile);
    EXPECT_EQ(m_ctrl->GetCurrentRootConnectionType(), ERootConnectionType_MD1);
    int md = -1;
    int image = -1;
    // On a target with several modems, MD1SW1 is already satisfied by being on MD1, so it asks for
    // no switch.
    EXPECT_FALSE(m_ctrl->IsNeedToSwitchConnection(false, false, ERootConnectionType_MD1SW1, md, image));
    EXPECT_TRUE(m_ctrl->IsNeedToSwitchConnection(false, false, ERootConnectionType_MD3, md, image));
    EXPECT_EQ(md, 2);
    EXPECT_EQ(image, 0);

    QSignalSpy done(m_ctrl, &CShareLibCtrl::Signal_SwitchConnectionDone);
    EXPECT_EQ(m_ctrl->SwitchFlow(2, 0), 0);
    EXPECT_EQ(quilsim::CallCount("QuilConn_SwitchModem"), 1);
    EXPECT_EQ(m_ctrl->GetCurrentRootConnectionType(), ERootConnectionType_MD3);
    EXPECT_TRUE(m_ctrl->IsNeedToSwitchConnection(false, false, ERootConnectionType_MD1, md, image));
    EXPECT_EQ(md, 0);

    // Modem 1 can be switched to but has no root connection type, hence None. It also takes the
    // target off MD3, so that the failing switch below has a real change to make.
    ASSERT_EQ(m_ctrl->SwitchFlow(1, 0), 0);
    EXPECT_EQ(m_ctrl->GetCurrentRootConnectionType(), ERootConnectionType_None);

    std::string error;
    // Put into the running simulator, so the connection and the present modem stay as they are.
    ASSERT_TRUE(quilsim::SetFaults("QuilConn_SwitchModem=5", &error)) << error;
    QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    // The switch hands back the connection's own error code unchanged, unlike the library calls,
    // which turn theirs into 206.
    EXPECT_EQ(m_ctrl->SwitchFlow(2, 0), 5);
    EXPECT_TRUE(HasStatus(status, "Auto Flow: Switch to MD3 for calibration...", true));
    EXPECT_TRUE(HasStatus(status, "Auto Flow: Switch to MD3 failed", false));
    // Two successful switches and the failed one: a listener waiting for the end of a switch is
    // released either way.
    EXPECT_EQ(done.size(), 3);  // also after a failed switch
}

TEST_F(ShareLibCtrlTest, DefaultTestersServeEveryRat)
{
    // Without the flag the bare names are returned; with it each name is followed by its RATs,
    // except for the custom tester, which names none.
    EXPECT_EQ(m_ctrl->GetSupportInstrument(false),
              QStringList({"QSIM Radio Tester 1", "QSIM Radio Tester 2", "QSIM Custom Tester"}));
    const QStringList offered = m_ctrl->GetSupportInstrument(true);
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(offered.at(0), "QSIM Radio Tester 1  ( Support: GSM |WCDMA |TDSCDMA |LTE |C2K |NR | )");
    EXPECT_EQ(offered.at(2), "QSIM Custom Tester");
    // The full offered text, RAT list included, leads back to the tester, so a selected entry can
    // be passed in as it stands.
    EXPECT_EQ(m_ctrl->GetTesterFromString(offered.at(1)), 1);
    // The number is the tester's index, not its place in the list: the custom tester is third in
    // the list but has index 16.
    EXPECT_EQ(m_ctrl->GetTesterFromString("QSIM Custom Tester"), 16);
    // Index 2 has no tester; its empty name is only matched by an empty text.
    EXPECT_EQ(m_ctrl->GetTesterFromString("Some Other Tester"), -1);
    EXPECT_EQ(m_ctrl->GetTesterFromString(""), 2);
}

TEST_F(ShareLibCtrlTest, TesterTableFromTheProfile)
{
    // Keys carry the tester index, and gaps are allowed: 0, 3, 5 and 16 are filled here.
    UseProfile(R"INI(
[Testers]
Tester0 = Alpha
Tester0Rats = GSM, LTE:test
Tester3 = Beta
Tester3Rats = none
Tester5 = Gamma Box
Tester5Rats = WCDMA:cal, NR
Tester16 = Manual
)INI");
    // Beta serves no RAT and is left out of the offer, yet its name still resolves to index 3
    // below. The ":test" and ":cal" endings do not show in the offered text.
    EXPECT_EQ(m_ctrl->GetSupportInstrument(true),
              QStringList({"Alpha  ( Support: GSM |LTE | )", "Gamma Box  ( Support: WCDMA |NR | )", "Manual"}));
    EXPECT_EQ(m_ctrl->GetTesterFromString("Gamma Box  ( Support: WCDMA |NR | )"), 5);
    EXPECT_EQ(m_ctrl->GetTesterFromString("Beta"), 3);

    // Tester 16 has no RAT line and yet supports C2K, while -1, the answer for an unknown name,
    // supports no GSM. Tester 3 shows the difference between a RAT it lacks and a category that is
    // not checked.
    const struct {
        int tester;
        const char* category;
        bool supported;
    } cases[] = {
        {0, "GSM", true},     {0, "LTE", true},           {0, "WCDMA", false}, {5, "WCDMA", true},
        {5, "C2K", false},    {3, "GSM", false},          {-1, "GSM", false},  {16, "C2K", true},
        {3, "NR", true},  // categories without a RAT index are always served
        {3, "X-tal item", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_ctrl->IsRatSupportedByTester(c.tester, c.category), c.supported) << c.tester << " " << c.category;
}

TEST_F(ShareLibCtrlTest, ResultLogIsAppendedAsData)
{
    CLogCapture log;
    // The backslash has to be taken as a folder separator: the file is read back below with a
    // forward slash.
    const QString path = TempPath("results") + "\\run.log";
    // The log writer does not create folders, as the last case shows, so the folder must be there
    // first.
    QDir().mkpath(TempPath("results"));
    // The percent signs must arrive unchanged, which they would not if the text were used as a
    // format string. The second call then proves that writing appends.
    m_ctrl->UpdateShareLibResultLog(path, "first %s %d 100%\n");
    m_ctrl->UpdateShareLibResultLog(path, "second\n");
    EXPECT_EQ(ReadFile(TempPath("results/run.log")), QByteArray("first %s %d 100%\nsecond\n"));

    // A folder and a file below a missing folder both fail to open. The caller gets no error, only
    // a log line that names the path.
    m_ctrl->UpdateShareLibResultLog(TempPath("results"), "into a folder\n");
    EXPECT_TRUE(log.Has("UpdateShareLibResultLog failed: cannot open the file. " + TempPath("results")));
    m_ctrl->UpdateShareLibResultLog(TempPath("missing/run.log"), "nowhere\n");
    EXPECT_TRUE(log.Has("UpdateShareLibResultLog failed: cannot open the file. " + TempPath("missing/run.log")));
}

TEST_F(ShareLibCtrlTest, FlowStatusTextIsRelayed)
{
    QSignalSpy flow(m_ctrl, &CShareLibCtrl::Signal_FlowStatusUpdate);
    // The text is passed on as given, without the prefix that runtime status lines carry.
    m_ctrl->UpdateFlowStatus("Start calibration...");
    ASSERT_EQ(flow.size(), 1);
    EXPECT_EQ(flow.at(0).at(0).toString(), "Start calibration...");
}
