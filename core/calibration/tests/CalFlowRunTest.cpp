// The run of a selection against the simulated target and libraries: iterations from the CFG
// file, the special rounds and the rounds per connection with their switches, the iteration
// record and the per-iteration folder with its result log, the result file names, the logs
// moved into the iteration folder, stop, back-up, and the refusals.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>

#include "connection/CConnectionCtrl.h"
#include "calibration/CShareLibInitSentry.h"
#include "connection/CToolLogCtrl.h"
#include "testsupport/CalFlowFixture.h"
#include "testsupport/CLogCapture.h"

namespace {

// The record lies in the result folder itself, beside the iteration folders, and gathers one line
// per iteration of a run.
const QString kRecordName = QString::fromUtf8("StressTestRecord.log");

// Counts calls in the simulator's journal. Besides library functions the journal holds an entry
// for each item run, named "QUILCalibrationLibrary_Item:" with category and item, which lets a
// test tell which items a round really reached.
int Calls(const QString& function)
{
    return quilsim::CallCount(function.toStdString());
}

// The recording can be started through either of two entry points; adding them keeps the tests
// independent of which one the flow picks.
int IntegrityStarts()
{
    return Calls("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r") + Calls("QUIL_MISC_CalDataIntegrity_StartRec_r");
}

QVector<SRuntimeIterationInfo> Iterations(const QSignalSpy& spy)
{
    QVector<SRuntimeIterationInfo> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).value<SRuntimeIterationInfo>();
    return out;
}

// Fixture that holds the library initialised for the length of a test. Tests look at three things
// after a run: the journal of simulated calls, the signals of the controller, and the files below
// the result folder.
class CalFlowRunTest : public CCalFlowTestBase {
protected:
    // Connects, initialises the library and collects the offer, as the console does.
    void Prepare(const std::string& profile = std::string())
    {
        // The connection comes first because the sentry passes its context to the library. The
        // journal is cleared last, so later counts exclude what connecting and collecting did. A
        // failed assertion here leaves only Prepare, not the calling test.
        ConnectWith(profile);
        m_sentry = std::make_unique<CShareLibInitSentry>();
        ASSERT_EQ(m_sentry->GetResult().m_resultCode, 0);
        ASSERT_TRUE(m_ctrl->GetInfo().m_isValid);
        quilsim::ClearJournal();
    }
    void TearDown() override
    {
        // The sentry's destructor still calls the library with the connection context, so it has
        // to run before the base class takes the connection fixture down.
        m_sentry.reset();
        CCalFlowTestBase::TearDown();
    }

    // ExistingFiles writes this same file, so a test that wants another content calls this after
    // it has built its selection; the other way round its text could be overwritten.
    void WriteCfg(const QByteArray& content) { WriteFile(QString::fromUtf8("cal/flow.cfg"), content); }

    QString Results() const { return TempPath(QString::fromUtf8("results")); }
    QString Record() const { return QString::fromLocal8Bit(ReadFile(Results() + "/" + kRecordName)); }

    // The iteration folders below the result folder, by name.
    QStringList IterationFolders() const
    {
        // The order is that of text, not of numbers. It equals the order of the iterations for the
        // names used here, such as SN0001, SN2, SN3, but SN10 would sort before SN9.
        return QDir(Results()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    std::unique_ptr<CShareLibInitSentry> m_sentry;
};

}  // namespace

// One selection on a single connection must split into three library rounds: temperature ADC
// alone, AFC alone, then the remaining items of the connection. All three share one iteration, one
// folder and one result log.
TEST_F(CalFlowRunTest, OneIterationWritesTheRecordAndTheIterationFolder)
{
    Prepare();
    SCalTestInfoFromUI info = LteSelection();
    // Two prepends leave the order common, crystal, LTE, which is the order the summary at the
    // head of the result log is compared with.
    info.m_calRoots.prepend(CalRoot("X-tal item", "None", {"AFC"}, {CalOption("AFC", "LTE", "Crystal")}));
    info.m_calRoots.prepend(CalRoot("Multi-RAT Common item", "None", {"Temperature ADC"}));
    QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    QSignalSpy iterations(m_ctrl, &CShareLibCtrl::Signal_IterationUpdate);
    CLogCapture log;

    const SEachItemOperationResult result = m_ctrl->StartFlow(info);
    EXPECT_EQ(result.m_itemName, "QUILCalibrationLibrary_Start");
    EXPECT_EQ(result.m_resultCode, 0);
    EXPECT_EQ(result.m_message, "");

    EXPECT_EQ(Record(), "[File Name]\nSN0001    ===>    Success\n");
    const QStringList folders = IterationFolders();
    ASSERT_EQ(folders.size(), 1);
    // The folder is named after the result file plus the time of the run, so only the form of the
    // time part can be checked.
    EXPECT_TRUE(QRegularExpression("^SN0001_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d$").match(folders.at(0)).hasMatch())
        << folders.at(0).toStdString();
    const QString folder = Results() + "/" + folders.at(0);
    // With the tool log and the modem log off the folder holds the iteration's results only.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"SN0001.cal", "SN0001.log"}));
    EXPECT_FALSE(QFileInfo::exists(Results() + "/SN0001.log"));

    const QString resultLog = QString::fromLocal8Bit(ReadFile(folder + "/SN0001.log"));
    // The head is compared character by character: the flags as 0 or 1, the method after each
    // category, and an option's setting in brackets. It must open the log, before the text of any
    // round.
    const QString head = "\n" + QString(56, '=') +
                         "\n<<< Start >>>  iteration(1)/total(1), file name(SN0001)\n"
                         "[Common]Stop when failed(0), Intrument(QSIM Radio Tester 1), tester reset(0), 2-Port "
                         "Selection(0)\n"
                         "[Calibratin]\n"
                         "  Multi-RAT Common item, None\n    - Item: Temperature ADC\n"
                         "  X-tal item, None\n    - Item: AFC\n    - option: LTE(Crystal)\n"
                         "  LTE, FHC\n    - Item: Path Loss\n"
                         "[Test]\n"
                         "  LTE, List Mode\n    - Item: TX\n" +
                         QString(56, '=') + "\n";
    EXPECT_TRUE(resultLog.startsWith(head)) << resultLog.toStdString();
    const int tadc = resultLog.indexOf("\n<<< Round split >>> This round for TADC only. \n");
    const int afc = resultLog.indexOf("\n<<< Round split >>> This round for AFC only. \n");
    const int md1 = resultLog.indexOf("\n<<< Round split >>> This round for the items that is belong to the same "
                                      "connection: 0 (0:MD1, 1: MD1SW1, 2:MD1SW2, 3: MD3).\n \n\n" +
                                      QString(92, '*') + "\n");
    // A missing text gives -1, and the head precedes every round, so the first comparison proves
    // presence and the next two prove presence and order together.
    EXPECT_GT(tadc, 0);
    EXPECT_GT(afc, tadc);
    EXPECT_GT(md1, afc);
    EXPECT_TRUE(resultLog.contains(QRegularExpression(
        "\\n\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} ID \\(Result file name\\) = SN0001\\n")));
    EXPECT_TRUE(resultLog.endsWith("<<< End >>> Finish all the Items from user selection.\n"));
    // Each round ran its own items.
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Start"), 3);
    // The AFC item is counted under LTE, not under the crystal category, because LTE is the option
    // chosen for it.
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Item:Multi-RAT Common item/Temperature ADC"), 1);
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Item:LTE/AFC"), 1);
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Item:LTE/TX"), 1);
    EXPECT_EQ(IntegrityStarts(), 3);

    EXPECT_EQ(StatusLines(status).count("Start calibration..."), 3);
    const QVector<SRuntimeIterationInfo> updates = Iterations(iterations);
    // A single iteration reports twice: first with the name it runs under and no result yet, then
    // with its result counted and the name already advanced for what would follow.
    ASSERT_EQ(updates.size(), 2);
    EXPECT_EQ(updates[0].m_iterationCount, 1);
    EXPECT_EQ(updates[0].m_successCount, 0);
    EXPECT_EQ(updates[0].m_resultFileName, "SN0001");
    EXPECT_EQ(updates[1].m_successCount, 1);
    EXPECT_EQ(updates[1].m_failedCount, 0);
    // The number that ends the name goes up by the success step; its leading zeros are not kept.
    EXPECT_EQ(updates[1].m_resultFileName, "SN2");
    // The library was told to log into the iteration folder, never into a folder of no name.
    EXPECT_TRUE(log.Has("New iteration log path: " + folder));
    // The path given to the library joins folder and file with a backslash, whereas the folder
    // part keeps its forward slashes.
    EXPECT_TRUE(log.Has("      log_path: " + folder + "\\SN0001.log"));
    EXPECT_TRUE(log.Has("Run tadc independence =  true"));
    EXPECT_TRUE(log.Has("====================== StartFlow Done ============================== "));
}

// Covers how the iteration count is read: a valid number is used, and anything below one, a
// missing key or a missing file falls back to one iteration.
TEST_F(CalFlowRunTest, IterationCountComesFromTheCfgFile)
{
    const struct {
        const char* what;
        const char* cfg;  // null: no CFG file at all
        int iterations;
        // The correction is logged only when the key is present with a value below one; falling
        // back to the default because the key or file is missing is silent.
        bool changedLine;
    } cases[] = {
        {"three", "[tweaks]\niterative_calibration = 3\n", 3, false},
        {"zero", "[tweaks]\niterative_calibration = 0\n", 1, true},
        {"negative", "[tweaks]\niterative_calibration = -2\n", 1, true},
        {"without the key", "[general]\nx = 1\n", 1, false},
        {"missing file", nullptr, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old sentry must go before Prepare assigns a new one. Otherwise the new one would
        // initialise the library first and the old one, destroyed by the assignment, would
        // de-initialise it again.
        m_sentry.reset();
        quilsim::Reset();
        // Folders and record lines left by the preceding case would be counted as results of this
        // one.
        QDir(Results()).removeRecursively();
        Prepare();
        SCalTestInfoFromUI info = LteSelection();
        if (c.cfg != nullptr)
            WriteCfg(c.cfg);
        else
            info.m_fileInfo.m_cfgFilePath = TempPath("cal/missing.cfg");
        QSignalSpy iterations(m_ctrl, &CShareLibCtrl::Signal_IterationUpdate);
        CLogCapture log;
        const SEachItemOperationResult result = m_ctrl->StartFlow(info);

        // Every count below one still runs (and reports) one iteration.
        EXPECT_EQ(Calls("QUILCalibrationLibrary_Start"), c.iterations);
        ASSERT_FALSE(iterations.isEmpty());
        EXPECT_EQ(Iterations(iterations).first().m_iterationCount, c.iterations);
        // One report precedes the first result and one follows each iteration, so three iterations
        // give four reports.
        EXPECT_EQ(iterations.size(), c.iterations + 1);
        // The logged text names 0 even when the file said -2, so the same line is expected for
        // both values.
        EXPECT_EQ(log.Has("Iteration count == 0 in file, change to 1"), c.changedLine);
        EXPECT_EQ(IterationFolders().size(), c.iterations);
        if (c.cfg == nullptr) {
            // The library needs its CFG file: the one iteration fails.
            EXPECT_EQ(result.m_resultCode, 206);
            EXPECT_TRUE(Record().startsWith("[File Name]\nSN0001    ===>    Fail: Start calibration failed - Can't open "
                                            "CFG file: "))
                << Record().toStdString();
        } else if (c.iterations == 3) {
            EXPECT_EQ(result.m_resultCode, 0);
            // The closing summary line belongs to runs of several iterations; the record of a
            // single iteration, checked in the last branch, ends after its own line.
            EXPECT_EQ(Record(), "[File Name]\nSN0001    ===>    Success\nSN2    ===>    Success\n"
                                "SN3    ===>    Success\n"
                                "-----> Iterative Calibration Info: 3 success, 0 failed out of 3 iterations. <-----\n");
            EXPECT_TRUE(IterationFolders().at(2).startsWith("SN3_"));
        } else {
            EXPECT_EQ(result.m_resultCode, 0);
            EXPECT_EQ(Record(), "[File Name]\nSN0001    ===>    Success\n");
        }
    }
}

// The same failing run is made twice, once going on after a failure and once stopping at it. Both
// show that a failed iteration moves the result file name on by its own step, separate from the
// step for success.
TEST_F(CalFlowRunTest, FailedIterationsAdvanceTheResultFileNameAndMayStopTheRun)
{
    for (const bool stopWhenFailed : {false, true}) {
        SCOPED_TRACE(stopWhenFailed ? "stop when failed" : "go on");
        m_sentry.reset();
        quilsim::Reset();
        QDir(Results()).removeRecursively();
        Prepare();
        // LTE TX passes once, then fails.
        qputenv("QUIL_SIM_FAULTS", "QUILCalibrationLibrary_Item:LTE/TX=8@2");
        SCalTestInfoFromUI info = LteSelection();
        WriteCfg("[tweaks]\niterative_calibration = 3\n");
        // The names follow from the two steps: 0009 plus 1 after the success gives SN10, which
        // fails and adds 5 for SN15, which fails again and leaves SN20.
        info.m_fileInfo.m_resultFileName = "SN0009";
        info.m_fileInfo.m_increaseBarcodeOnFailure = 5;
        info.m_isStopWhenFailed = stopWhenFailed;
        QSignalSpy iterations(m_ctrl, &CShareLibCtrl::Signal_IterationUpdate);

        const SEachItemOperationResult result = m_ctrl->StartFlow(info);
        EXPECT_EQ(result.m_resultCode, 206);
        EXPECT_EQ(result.m_message, "Start calibration failed - Calibration flow failed at LTE TX");
        const QString failure = "    ===>    Fail: Start calibration failed - Calibration flow failed at LTE TX\n";
        if (stopWhenFailed) {
            // Two iterations ran, one passing and one failing; the third is never started. The
            // record then closes with the reason for stopping instead of the summary of successes
            // and failures.
            EXPECT_EQ(Record(), "[File Name]\nSN0009    ===>    Success\nSN10" + failure +
                                    "It will stop the following flow because the stopping flag is selected.\n");
            EXPECT_EQ(Calls("QUILCalibrationLibrary_Start"), 2);
            // The list is compared with its own first two entries, which holds exactly when there
            // are two folders: with fewer, value() supplies empty texts, and with more, the
            // lengths differ.
            EXPECT_EQ(IterationFolders(), QStringList({IterationFolders().value(0), IterationFolders().value(1)}));
        } else {
            // Every iteration starts from the whole selection again.
            EXPECT_EQ(Record(), "[File Name]\nSN0009    ===>    Success\nSN10" + failure + "SN15" + failure +
                                    "-----> Iterative Calibration Info: 1 success, 2 failed out of 3 iterations. "
                                    "<-----\n");
            EXPECT_EQ(Calls("QUILCalibrationLibrary_Item:LTE/Path Loss"), 3);
            const SRuntimeIterationInfo last = Iterations(iterations).last();
            EXPECT_EQ(last.m_successCount, 1);
            EXPECT_EQ(last.m_failedCount, 2);
            // The name advances after the last iteration too, so the front end is left with the
            // name for a next run and not with one already used.
            EXPECT_EQ(last.m_resultFileName, "SN20");
            ASSERT_EQ(IterationFolders().size(), 3);
            const QString third = Results() + "/" + IterationFolders().at(2);
            EXPECT_TRUE(IterationFolders().at(2).startsWith("SN15_"));
            const QString log = QString::fromLocal8Bit(ReadFile(third + "/SN15.log"));
            EXPECT_TRUE(log.contains("<<< Start >>>  iteration(3)/total(3), file name(SN15)\n"));
            // The failure and the summary of the whole run both end the last iteration's log, in
            // this order.
            EXPECT_TRUE(log.endsWith("<<< Failed End >>> Start calibration failed - Calibration flow failed at LTE TX\n"
                                     "-----> Iterative Calibration Info: 1 success, 2 failed out of 3 iterations. "
                                     "<-----\n"))
                << log.toStdString();
        }
        // The environment belongs to the process, so a fault left in it could reach the tests that
        // run afterwards.
        qunsetenv("QUIL_SIM_FAULTS");
    }
}

// With tool log and modem log switched on, both must move into the iteration folder for the
// iteration and return to their configured places afterwards.
TEST_F(CalFlowRunTest, LogsFollowTheIterationAndComeBack)
{
    Prepare();
    ConnectionSettings& settings = CConnectionDataModel::GetInstance()->GetConnectionSettings();
    const QString stored = TempPath("toollog");
    QDir().mkpath(stored);
    // Both logs are needed here: the tool log for the file that changes folder, the modem log for
    // the TargetLog folder. With both off, as in the first test, the iteration folder holds result
    // files only.
    settings.toolLogOption.isToolLogEnabled = true;
    settings.toolLogOption.toolLogStoredPath = stored;
    settings.targetLogOption.isMdLogEnabled = true;
    settings.targetLogOption.mdLogMode = 1;

    const SEachItemOperationResult result = m_ctrl->StartFlow(LteSelection());
    // The tool log stays in the test's folder from here on; let it go.
    CToolLogCtrl::GetInstance()->DisableDebugLog();
    // The default message handler is restored before the result is asserted, because a failing
    // assertion leaves the test at once and would skip this clean-up.
    qInstallMessageHandler(nullptr);
    ASSERT_EQ(result.m_resultCode, 0) << result.m_message.toStdString();

    ASSERT_EQ(IterationFolders().size(), 1);
    const QString folder = Results() + "/" + IterationFolders().at(0);
    EXPECT_TRUE(QFileInfo(folder + "/TargetLog").isDir());
    const QString iterationLog = QString::fromUtf8(ReadFile(folder + "/QUIL_TOOL.log"));
    // The tool log is split by time: command lines of the calibration land in the iteration's
    // copy, while the stored file gets the note of the return but none of those commands.
    EXPECT_TRUE(iterationLog.contains("------ [ iteration:1, total: 1 ] ------")) << iterationLog.toStdString();
    EXPECT_TRUE(iterationLog.contains("<<< Build Command >>>"));
    const QString storedLog = QString::fromUtf8(ReadFile(stored + "/QUIL_TOOL.log"));
    EXPECT_TRUE(storedLog.contains("<<< Logs are redirected to original path"));
    EXPECT_FALSE(storedLog.contains("<<< Build Command >>>"));
    EXPECT_TRUE(ReadFile(folder + "/SN0001.log").contains("<<< End >>>"));
    // Both redirected paths must be empty again, or logging after the run would still point at the
    // folder of a finished iteration.
    EXPECT_EQ(settings.toolLogOption.toolLogRedirectedPath, "");
    EXPECT_EQ(settings.targetLogOption.mdRedirectedFilePath, "");
}

// Categories on different images of one modem cannot share a round, so the flow has to switch,
// calibrate, switch again and calibrate the rest.
TEST_F(CalFlowRunTest, RoundsSwitchBetweenModemImages)
{
    Prepare(kTwoImageProfile);
    // The target starts on the second image; LTE runs on the first, WCDMA on the second.
    ASSERT_EQ(m_ctrl->SwitchFlow(0, 1), 0);
    quilsim::ClearJournal();
    ASSERT_EQ(m_ctrl->GetCurrentRootConnectionType(), ERootConnectionType_MD1SW2);
    // The connections are written into the shared category table after Prepare, because collecting
    // the offer writes the same rows and would replace them.
    SetConnection(ECalLibCategory_Lte, ERootConnectionType_MD1SW1);
    SetConnection(ECalLibCategory_Wcdma, ERootConnectionType_MD1SW2);
    SCalTestInfoFromUI info = LteSelection();
    info.m_calRoots << CalRoot("WCDMA", "FHC", {"TPC"});
    info.m_fileInfo.m_mdDbFiles.clear();
    // A database entry is tied to its connection by the text in its label, so each image gets an
    // entry of its own.
    for (const char* label : {"MD DB file(MD1, SW1)-Auto loading", "MD DB file(MD1, SW2)-Auto loading"}) {
        SMdDbFileInfoFromUI md;
        md.m_label = label;
        info.m_fileInfo.m_mdDbFiles << md;
    }
    QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);

    const SEachItemOperationResult result = m_ctrl->StartFlow(info);
    ASSERT_EQ(result.m_resultCode, 0) << result.m_message.toStdString() << StatusLines(status).join('\n').toStdString();
    const QStringList lines = StatusLines(status);
    const int toSw1 = lines.indexOf("Auto Flow: Switch to MD1,SW1 for calibration...");
    // The two items of the first round are the LTE path loss calibration and the LTE TX test; the
    // second round has only the WCDMA item. The image number at the end shows that each round
    // really ran after its switch.
    const int firstRound = lines.indexOf(QRegularExpression("^Start calibration flow: 2 item\\(s\\), .* image 0$"));
    const int toSw2 = lines.indexOf("Auto Flow: Switch to MD1,SW2 for calibration...");
    const int secondRound = lines.indexOf(QRegularExpression("^Start calibration flow: 1 item\\(s\\), .* image 1$"));
    EXPECT_GE(toSw1, 0) << lines.join('\n').toStdString();
    EXPECT_GT(firstRound, toSw1);
    EXPECT_GT(toSw2, firstRound);
    EXPECT_GT(secondRound, toSw2);
    // One switch leads from the second image to the first and one back again; the preparing switch
    // is not counted, since the journal was cleared after it.
    EXPECT_EQ(Calls("QuilConn_SwitchModemType"), 2);
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Item:WCDMA/TPC"), 1);
    // WCDMA needs the database of the image it runs on.
    EXPECT_TRUE(lines.contains("Auto Flow: Load Modem DB..."));

    const QString log = QString::fromLocal8Bit(ReadFile(Results() + "/" + IterationFolders().at(0) + "/SN0001.log"));
    EXPECT_TRUE(log.contains("same connection: 0 (0:MD1, 1: MD1SW1, 2:MD1SW2, 3: MD3).\n"));
    EXPECT_TRUE(log.contains("same connection: 2 (0:MD1, 1: MD1SW1, 2:MD1SW2, 3: MD3).\n"));
}

// Covers a category on another modem instead of another image. The connection is not set by hand
// here: collecting the offer from this profile must itself have placed C2K on the third modem.
TEST_F(CalFlowRunTest, C2kRoundSwitchesModemAndRecordsNoIntegrity)
{
    Prepare(kC2kThirdModemProfile);
    ASSERT_EQ(GetRow(ECalLibCategory_C2k).m_rootConnectionType, ERootConnectionType_MD3);
    ASSERT_EQ(m_ctrl->SwitchFlow(0, 0), 0);  // back from the modem the collection ended on
    quilsim::ClearJournal();
    SCalTestInfoFromUI info = LteSelection();
    info.m_calRoots << CalRoot("C2K", "FHC", {"Main Path Loss"});
    QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);

    const SEachItemOperationResult result = m_ctrl->StartFlow(info);
    ASSERT_EQ(result.m_resultCode, 0) << result.m_message.toStdString() << StatusLines(status).join('\n').toStdString();
    EXPECT_TRUE(StatusLines(status).contains("Auto Flow: Switch to MD3 for calibration..."));
    // The LTE round finds the target already on the first modem, so only the C2K round switches.
    // Changing modems goes through a different call from changing images.
    EXPECT_EQ(Calls("QuilConn_SwitchModem"), 1);
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Item:C2K/Main Path Loss"), 1);
    // Only the MD1 round recorded its calibration-data writes.
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Start"), 2);
    EXPECT_EQ(IntegrityStarts(), 1);
}

// A switch that fails must end the iteration before the library is started, since the items would
// otherwise run on the wrong image.
TEST_F(CalFlowRunTest, FailedSwitchFailsTheIteration)
{
    Prepare(kTwoImageProfile);
    SetConnection(ECalLibCategory_Lte, ERootConnectionType_MD1SW1);
    ASSERT_EQ(m_ctrl->SwitchFlow(0, 1), 0);  // the round must switch back to the first image
    std::string error;
    // The fault is set only now because the preparing switch above uses the same call and has to
    // succeed.
    ASSERT_TRUE(quilsim::SetFaults("QuilConn_SwitchModemType=5", &error)) << error;
    QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    const SEachItemOperationResult result = m_ctrl->StartFlow(LteSelection());
    // The operation name normally comes from the library start, which was not reached, so it stays
    // empty although a code and a message are given.
    EXPECT_EQ(result.m_itemName, "");
    EXPECT_EQ(result.m_resultCode, 206);
    EXPECT_EQ(result.m_message, "Switch connection failed");
    EXPECT_TRUE(StatusLines(status).contains("E:Auto Flow: Switch to MD1,SW1 failed"));
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Start"), 0);
    EXPECT_EQ(Record(), "[File Name]\nSN0001    ===>    Fail: Switch connection failed\n");
}

// A stop during the first round must end that round, skip the remaining rounds of the iteration
// and keep the second and third iteration from starting.
TEST_F(CalFlowRunTest, StopEndsTheRoundAndEveryLaterIteration)
{
    Prepare();
    SCalTestInfoFromUI info = LteSelection();
    WriteCfg("[tweaks]\niterative_calibration = 3\n");
    // The crystal category goes to the front so that an AFC round precedes the LTE round, leaving
    // something that the stop has to prevent.
    info.m_calRoots.prepend(CalRoot("X-tal item", "", {"AFC"}, {CalOption("AFC", "LTE")}));
    // A front end's stop arrives while the AFC round's only item runs.
    QObject::connect(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate, m_ctrl,
                     [this](const QString& text, bool) {
                         // The progress text of the first item triggers the stop while StartFlow
                         // is still running, so the request reaches the library through the stop
                         // word and not before the flow begins.
                         if (text.startsWith("[1/"))
                             m_ctrl->RequestStop();
                     });
    QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    QSignalSpy iterations(m_ctrl, &CShareLibCtrl::Signal_IterationUpdate);

    const SEachItemOperationResult result = m_ctrl->StartFlow(info);
    // A lambda cannot be named when disconnecting, so the null slot removes the signal's
    // connections to this receiver. The spy is a receiver of its own and keeps its lines for the
    // checks below.
    QObject::disconnect(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate, m_ctrl, nullptr);
    // A stop has its own code, 4, distinct from the 206 of a failed calibration.
    EXPECT_EQ(result.m_resultCode, 4);
    // The stopped iteration counts as failed, and the total remains the three requested: 0 plus 1
    // out of 3, the other two never having run.
    EXPECT_EQ(Record(), "[File Name]\nSN0001    ===>    Terminated: Stop by user \n"
                        "-----> Iterative Calibration Info: 0 success, 1 failed out of 3 iterations. <-----\n");
    // The AFC round ended; neither the connection round nor a back-up ran.
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Start"), 1);
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Item:LTE/AFC"), 1);
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Item:LTE/Path Loss"), 0);
    EXPECT_EQ(Calls("QuilConn_Backup"), 0);
    EXPECT_EQ(StatusLines(status).last(), "E:General: Calibration is terminated by user");
    EXPECT_EQ(Iterations(iterations).last().m_failedCount, 1);
    EXPECT_EQ(IterationFolders().size(), 1);
    const QString log = QString::fromLocal8Bit(ReadFile(Results() + "/" + IterationFolders().at(0) + "/SN0001.log"));
    EXPECT_TRUE(log.contains("<<< Failed End >>> Calibration is terminated by user.\n"));
}

// A back-up follows only when it is asked for and calibration items were run. Whether its failure
// counts depends on the reason: a target that cannot back up is passed over, while any other error
// fails the iteration.
TEST_F(CalFlowRunTest, BackUpAfterASuccessfulRoundWithCalibrationItems)
{
    const struct {
        const char* what;
        const char* profile;
        const char* faults;
        bool backup;
        bool testsOnly;
        int code;
        // The target without back-up also expects one call: the flow learns of the missing support
        // from the answer to that call, and still ends with code 0.
        int backupCalls;
        const char* status;  // expected among the status lines; null: none about the back-up
    } cases[] = {
        {"backed up", "", "", true, false, 0, 1, "Auto Flow: Back up calibration data..."},
        {"target without back-up", "[Target]\nBackup = false\n", "", true, false, 0, 1,
         "Auto Flow: By pass back-up flow, due to not support in target."},
        {"back-up fails", "", "QuilConn_Backup=5", true, false, 1, 1, "E:Auto Flow: Back up calibration data failed"},
        {"switched off", "", "", false, false, 0, 0, nullptr},
        {"tests only", "", "", true, true, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_sentry.reset();
        quilsim::Reset();
        QDir(Results()).removeRecursively();
        Prepare(c.profile);
        std::string error;
        // Faults are set after Prepare, so the connection and the collection run undisturbed and
        // the fault meets the back-up of the flow.
        ASSERT_TRUE(quilsim::SetFaults(c.faults, &error)) << error;
        SCalTestInfoFromUI info = LteSelection();
        info.m_fileInfo.m_isBackupCalData = c.backup;
        if (c.testsOnly)
            info.m_calRoots.clear();
        QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);

        const SEachItemOperationResult result = m_ctrl->StartFlow(info);
        EXPECT_EQ(result.m_resultCode, c.code);
        EXPECT_EQ(Calls("QuilConn_Backup"), c.backupCalls);
        const QStringList lines = StatusLines(status);
        if (c.status != nullptr)
            EXPECT_TRUE(lines.contains(c.status)) << lines.join('\n').toStdString();
        else
            EXPECT_FALSE(lines.join('\n').contains("Back up")) << lines.join('\n').toStdString();
        // The calibration itself succeeded, yet the iteration is recorded as failed, with code 1
        // where a failed library run would give 206.
        if (c.code != 0) {
            EXPECT_EQ(result.m_message, "Back up calibration data failed");
            EXPECT_EQ(Record(), "[File Name]\nSN0001    ===>    Fail: Back up calibration data failed\n");
        }
        // A selection of tests alone never loads a modem database.
        if (c.testsOnly) {
            EXPECT_EQ(Calls("QuilConn_GetTargetNvDatabaseFile"), 0);
        }
    }
}

// A path too long for the library must be refused with a reason before the library is called, not
// shortened to some other file name.
TEST_F(CalFlowRunTest, PathsLongerThanTheLibraryTakesAreRefused)
{
    Prepare();
    SCalTestInfoFromUI info = LteSelection();
    // The length is exceeded wherever the test folder lies: the iteration folder takes 200
    // characters plus 20 for the underscore and time, and the separator with the log file another
    // 205, making 425. Each single name stays short enough for common file systems, so the flow
    // can still write its own log.
    info.m_fileInfo.m_resultFileName = QString(200, 'N');
    QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);

    const SEachItemOperationResult result = m_ctrl->StartFlow(info);
    EXPECT_EQ(result.m_resultCode, 206);
    EXPECT_TRUE(result.m_message.startsWith("Start calibration failed - log_path is longer than the 259 characters "
                                            "the calibration library accepts: "))
        << result.m_message.toStdString();
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Start"), 0);
    // 27 is the length of "Start calibration failed - ", so the status line must carry the same
    // reason as the result, without that prefix.
    EXPECT_TRUE(StatusLines(status).contains("E:Auto Flow: " + result.m_message.mid(27)));
    // Nothing was written under a cut name: the folder holds the summary the flow wrote itself.
    ASSERT_EQ(IterationFolders().size(), 1);
    const QString folder = Results() + "/" + IterationFolders().at(0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QString(200, 'N') + ".log"});
}

// Two refusals are checked in one test, a tester that lacks the selected RAT and a missing
// connection data model. Neither may create the result folder or start the library.
TEST_F(CalFlowRunTest, RefusalsBeforeAnythingIsWritten)
{
    Prepare("[Testers]\nTester0 = Bench Box\nTester0Rats = GSM\n");
    SCalTestInfoFromUI info = LteSelection();
    info.m_tester = "Bench Box";
    QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
    SEachItemOperationResult result = m_ctrl->StartFlow(info);
    EXPECT_EQ(result.m_resultCode, 1);
    EXPECT_EQ(result.m_message, "Input has the problem");
    // The whole list is compared, so the refusal must be the only status line and no step of the
    // flow may have reported before it.
    EXPECT_EQ(StatusLines(status), QStringList{"E:Check: current instrument does not support LTE"});

    // The spy serves both halves of the test, so the line of the first refusal is dropped before
    // the second run.
    status.clear();
    m_ctrl->SetConnDataModel(nullptr);
    CLogCapture log;
    // The selection changes to GSM, which this tester does support, so the second refusal can only
    // come from the missing data model.
    info.m_calRoots = {CalRoot("GSM", "FHC", {"Path Loss"})};
    info.m_testRoots.clear();
    result = m_ctrl->StartFlow(info);
    EXPECT_EQ(result.m_resultCode, 1);
    EXPECT_EQ(result.m_message, "m_connDataModel is NULL");
    EXPECT_EQ(StatusLines(status), QStringList{"E:Check: input parameter incorrect"});
    EXPECT_TRUE(log.Has("ERROR: m_connDataModel is NULL"));
    EXPECT_FALSE(QFileInfo::exists(Results()));
    EXPECT_EQ(Calls("QUILCalibrationLibrary_Start"), 0);
}

// Checks the text of the selection summary by calling the printing method directly, without a
// connection or a flow.
TEST_F(CalFlowRunTest, SelectionSummaryOfAnIteration)
{
    SCalTestInfoFromUI info;
    // An empty method leaves the category name alone on its line, while "Traditional" below is
    // added after a comma. Of the two options only the one with a setting gets brackets.
    info.m_calRoots << CalRoot("X-tal item", "", {}, {CalOption("AFC", "GSM", "TCVCXO"), CalOption("AFC", "LTE")});
    info.m_calRoots[0].m_checkedItems << CalItem("AFC", "FHC") << CalItem("Co-VLM", "LTE");
    info.m_calRoots << CalRoot("GSM", "Traditional", {});
    // The percent sign in the tester's name shows that the name is written as data and not
    // interpreted as a format.
    info.m_tester = "Bench 100%s";
    info.m_isStopWhenFailed = true;
    info.m_isTwoPort = true;
    QDir().mkpath(TempPath("summary"));
    // The path is given with a backslash and read back with a forward slash, so the text must land
    // in the folder and not in a file whose name contains the backslash.
    const QString path = TempPath("summary\\run.log");
    // The total of 4 comes from the record and the current iteration 3 from the argument; the
    // success and failure counts do not appear. A category without items still gets its empty item
    // line, and without test roots there is no "[Test]" part.
    m_ctrl->PrintAllCalItemToLog(info, SRuntimeIterationInfo{4, 1, 1, "BC17"}, 3, path);
    EXPECT_EQ(QString::fromLocal8Bit(ReadFile(TempPath("summary/run.log"))),
              "\n" + QString(56, '=') +
                  "\n<<< Start >>>  iteration(3)/total(4), file name(BC17)\n"
                  "[Common]Stop when failed(1), Intrument(Bench 100%s), tester reset(0), 2-Port Selection(1)\n"
                  "[Calibratin]\n"
                  "  X-tal item\n    - Item: AFC(FHC),Co-VLM(LTE)\n    - option: GSM(TCVCXO),LTE\n"
                  "  GSM, Traditional\n    - Item: \n" +
                  QString(56, '=') + "\n");

    CLogCapture log;
    // A folder cannot be opened for writing as a file; the call must return normally and leave
    // only a line in the log.
    m_ctrl->PrintAllCalItemToLog(info, SRuntimeIterationInfo{}, 1, TempPath());  // a folder is no log
    EXPECT_TRUE(log.Has("PrintAllCalItemToLog failed: cannot open the file. " + TempPath()));
}
