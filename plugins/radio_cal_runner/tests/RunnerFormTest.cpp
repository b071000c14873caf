// The runner's window and controller in the process: the checks of a run request, the counters,
// the status line, the stop request and the copy folder of the UI log.
#include <vector>

#include "testsupport/MessageBoxRecorder.h"
#include "View/CRadioCalRunnerForm.h"
#include "View/CRadioCalRunnerItemSelection.h"
#include "ViewController/CRadioCalRunnerViewCtrl.h"
#include "calibration/CCalibrationCtrl.h"
#include "RunnerTestSupport.h"
#include "testsupport/QuilWaitFor.h"

#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// Tests the window mostly by calling its slots directly with hand-made answers, which avoids a
// target, and by clicking Start and reading the status label. The static helpers for the run check
// and the UI log folder are called without a window. Tests that show the window start the real
// init flow and must wait until the form is enabled again before it is destroyed. The stop test
// works on the controller and the calibration control's single instance, whose stop word it has to
// clear afterwards.
class RunnerFormTest : public CQuilTest {};

// The inputs stand in the order in which the check asks for them; the refusal is the whole text
// expected.
struct SCheckCase {
    const char* name;
    const char* cfg;
    const char* ini;
    const char* folder;
    const char* naming;
    bool withItem;
    const char* refusal;  // "" when the request may start
};

// Needs no window or test folders, because CheckRunRequest is static and works on the record
// alone.
class RunnerRunCheckTest : public ::testing::TestWithParam<SCheckCase> {};

TEST_P(RunnerRunCheckTest, TheFirstMissingInputIsNamed)
{
    const SCheckCase& c = GetParam();
    SCalTestInfoFromUI info;
    info.m_fileInfo.m_cfgFilePath = c.cfg;
    info.m_fileInfo.m_iniFilePath = c.ini;
    info.m_fileInfo.m_resultFolderPath = c.folder;
    info.m_fileInfo.m_resultFileName = c.naming;
    // A single empty root among the testing roots counts as a selection; the calibration roots
    // stay empty in each case, so testing alone is enough to start.
    if (c.withItem)
        info.m_testRoots.append(SEachRootInfoFromUI{});
    EXPECT_EQ(CRadioCalRunnerForm::CheckRunRequest(info), QString::fromLatin1(c.refusal));
}

std::vector<RunnerRunCheckTest::ParamType> InputsOfRunnerRunCheckTest()
{
    // The rows show the order of the checks: with nothing set only the CFG file is named, then
    // INI, folder, naming and item. The paths are plain names, since the check asks whether an
    // entry is set, not whether a file exists.
    return {
        SCheckCase{"NothingAtAll", "", "", "", "", false, "Check: Please select the CFG file."},
        SCheckCase{"NoIni", "a.cfg", "", "", "", false, "Check: Please select the INI file."},
        SCheckCase{"NoFolder", "a.cfg", "a.ini", "", "0", true, "Check: Please select the CAL Result folder."},
        SCheckCase{"NoNaming", "a.cfg", "a.ini", "/r", "", true, "Check: Please set the CAL Result file naming."},
        SCheckCase{"NoItem", "a.cfg", "a.ini", "/r", "0", false,
                   "Check: Please select the calibration or testing item."},
        SCheckCase{"Complete", "a.cfg", "a.ini", "/r", "0", true, ""}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RunnerRunCheckTest,
    ::testing::ValuesIn(InputsOfRunnerRunCheckTest()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerFormTest, StartWithoutInputShowsTheCheckInRedAndStartsNothing)
{
    CRadioCalRunnerForm form;
    // An empty spy at the end shows that the refused click never announced a run.
    QSignalSpy busy(&form, &CRadioCalRunnerForm::Signal_PluginIsBusy);
    auto* start = form.findChild<QToolButton*>("btnStart");
    auto* status = form.findChild<QLabel*>("lblStatus");
    ASSERT_TRUE(start && status);
    EXPECT_EQ(status->text(), "Not start...");
    start->click();
    EXPECT_EQ(status->text(), "Check: Please select the CFG file.");
    EXPECT_TRUE(status->styleSheet().contains("color : red"));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(busy.isEmpty());
}

// The item trees are built a piece at a time after the init answer.
bool InitDone(CRadioCalRunnerForm& form)
{
    // Returns false at once when the form has no selection widget; otherwise waits until the last
    // piece of the trees is built.
    auto* items = form.findChild<CRadioCalRunnerItemSelection*>();
    return items && QuilWaitFor([items] { return !items->IsInitPending(); });
}

// An init answer with one LTE calibration item and the given modem images.
SCalTestInfo RunnerFormOffer(const QStringList& modems)
{
    SCalTestInfo info;
    info.m_isValid = true;
    info.m_isTargetDbSupported = true;
    info.m_connectionNames = modems;
    info.m_calRoots << RunnerOfferRoot("LTE", {"FHC"}, {"Path Loss"});
    return info;
}

TEST_F(RunnerFormTest, StartNamesTheMissingInputsOneAfterAnother)
{
    CRadioCalRunnerForm form;
    // Calling the slot stands in for the init flow, and the form is not shown, so no real flow
    // runs beside it.
    form.Slot_GetInitInfoDone(RunnerFormOffer({"MD1"}));
    ASSERT_TRUE(InitDone(form));
    // The offered item starts checked and the naming starts as "0"; both are taken away so that
    // all five inputs are missing.
    form.findChild<QTreeWidget*>("treeCalItem")->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    form.findChild<QLineEdit*>("edtResultNaming")->clear();
    // Each pass clicks first and fills afterwards. The null entry gives the fifth click, made when
    // all four fields are filled and only the item is missing.
    const char* fills[] = {"edtCfgFile", "edtIniFile", "edtResultPath", "edtResultNaming", nullptr};
    QStringList shown;
    for (const char* field : fills) {
        form.findChild<QToolButton*>("btnStart")->click();
        shown << form.findChild<QLabel*>("lblStatus")->text();
        if (field)
            form.findChild<QLineEdit*>(field)->setText("x");
    }
    EXPECT_EQ(shown, (QStringList{"Check: Please select the CFG file.", "Check: Please select the INI file.",
                                  "Check: Please select the CAL Result folder.",
                                  "Check: Please set the CAL Result file naming.",
                                  "Check: Please select the calibration or testing item."}));
    EXPECT_TRUE(form.findChild<QToolButton*>("btnStart")->isEnabled());
}

// The two flags are the expected state of the warning labels, first modem and second modem.
struct SDbWarningCase {
    const char* name;
    int modems;
    const char* status;
    bool first;
    bool second;
};

class RunnerDbWarningTest : public CQuilTest, public ::testing::WithParamInterface<SDbWarningCase> {};

TEST_P(RunnerDbWarningTest, AnInconsistentDatabaseMarksItsModemUntilTheNextStart)
{
    const SDbWarningCase& c = GetParam();
    CRadioCalRunnerForm form;
    form.Slot_GetInitInfoDone(RunnerFormOffer(c.modems == 2 ? QStringList{"MD1, SW1", "MD1, SW2"} : QStringList{"MD1"}));
    ASSERT_TRUE(InitDone(form));
    auto* first = form.findChild<QLabel*>("lblDbWarning");
    auto* second = form.findChild<QLabel*>("lblDbWarning2");
    ASSERT_TRUE(first && second);
    form.Slot_CalibrationRuntimeStatusUpdate(QString::fromLatin1(c.status), false);
    // The form is never shown, so isVisible would be false for both labels in any case; isHidden
    // tells the label's own state.
    EXPECT_EQ(!first->isHidden(), c.first);
    EXPECT_EQ(!second->isHidden(), c.second);
    EXPECT_EQ(form.findChild<QLabel*>("lblStatus")->text(), QString::fromLatin1(c.status));
    // The marks go although the run is refused, so they are cleared on the click itself and not
    // only when a run really starts.
    form.findChild<QToolButton*>("btnStart")->click();  // refused for its missing files
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(second->isHidden());
}

std::vector<RunnerDbWarningTest::ParamType> StatusesOfRunnerDbWarningTest()
{
    // The word "inconsistent" in lower case raises a mark, and "SW2" in the text moves it to the
    // second modem. With a single modem a text naming SW2 marks neither label, and "Inconsistent"
    // with a capital does not count.
    return {
        SDbWarningCase{"FirstModem", 2, " Modem DB version is inconsistent with SW version", true, false},
        SDbWarningCase{"SecondModem", 2, "MD1, SW2 Modem DB version is inconsistent with SW version", false,
                       true},
        SDbWarningCase{"SecondOfOneModem", 1, "SW2: inconsistent", false, false},
        SDbWarningCase{"OtherText", 2, "Inconsistent SW2", false, false}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, RunnerDbWarningTest,
    ::testing::ValuesIn(StatusesOfRunnerDbWarningTest()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerFormTest, TheIconsTheWindowNamesAreCarried)
{
    // A pixmap is null both when the resource is absent and when the image cannot be decoded, so
    // one check covers both.
    for (const char* path : {":/Icon/start.png", ":/Icon/stop.png", ":/ViewIcon/View/Icon/chevron-down.png",
                             ":/ViewIcon/View/Icon/chevron-up.png"})
        EXPECT_FALSE(QPixmap(QString::fromLatin1(path)).isNull()) << path;
}

TEST_F(RunnerFormTest, CountersShowFromTheSecondIterationOn)
{
    CRadioCalRunnerForm form;
    // The labels can only be visible inside a shown window, so the form has to be shown although
    // this starts the init flow.
    form.show();
    auto* total = form.findChild<QLabel*>("lblTotalCal");
    auto* failed = form.findChild<QLabel*>("lblFailed");
    ASSERT_TRUE(total && failed);
    form.Slot_IterationUpdate(SRuntimeIterationInfo{1, 1, 0, "A1"});
    EXPECT_FALSE(total->isVisible());
    form.Slot_IterationUpdate(SRuntimeIterationInfo{2, 1, 1, "A2"});
    EXPECT_TRUE(total->isVisible());
    EXPECT_EQ(total->text(), "2");
    EXPECT_EQ(failed->text(), "1");
    // The first show started the init flow; its answer must not outlive the window.
    CMessageBoxRecorder boxes;
    // The form stays disabled while the init flow runs, so being enabled again is the sign that
    // its answer has arrived.
    EXPECT_TRUE(QuilWaitFor([&] { return form.isEnabled(); }, 30000));
}

TEST_F(RunnerFormTest, TheInitFlowRunsOnceUntilTheWindowIsReset)
{
    CMessageBoxRecorder boxes;  // the target is not connected: the init flow may fail
    CRadioCalRunnerForm form;
    QSignalSpy activated(&form, &CRadioCalRunnerForm::Signal_PluginIsActivated);
    const auto showAndWait = [&] {
        form.show();
        // Read straight after show, before the wait below lets queued signals in: a disabled form
        // here means that this show started the init flow.
        const bool startedInit = !form.isEnabled();
        EXPECT_TRUE(QuilWaitFor([&] { return form.isEnabled(); }, 30000));
        return startedInit;
    };
    EXPECT_TRUE(showAndWait());
    form.hide();
    // Hiding alone keeps the set-up, so the second show leaves the form enabled; only ResetForm
    // makes the next show start the flow again.
    EXPECT_FALSE(showAndWait());
    form.hide();
    form.ResetForm();
    EXPECT_EQ(form.findChild<QLabel*>("lblStatus")->text(), "");
    EXPECT_TRUE(showAndWait());
    // Three shows and two hides give five signals, alternating from true; ResetForm adds none.
    ASSERT_EQ(activated.size(), 5);
    EXPECT_TRUE(activated[0][0].toBool());
    EXPECT_FALSE(activated[1][0].toBool());
}

TEST_F(RunnerFormTest, AStopRequestSaysSoAnswersAtOnceAndSetsTheStopWord)
{
    CRadioCalRunnerViewCtrl control;
    QSignalSpy status(&control, &CRadioCalRunnerViewCtrl::Signal_CalibrationRuntimeStatusUpdate);
    QSignalSpy done(&control, &CRadioCalRunnerViewCtrl::Signal_StopDone);
    // The second request comes while the stop word is already set and must still give its own
    // status and answer. Both counts are waited for, as the signals arrive queued from a job on
    // another thread.
    for (int request = 1; request <= 2; ++request) {
        control.StopFlow();
        ASSERT_TRUE(QuilWaitFor([&] { return done.size() == request && status.size() == request; }, 10000));
    }
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status[0][0].toString(), "Try to stop calibration...(It may take few minutes.)");
    EXPECT_TRUE(status[0][1].toBool());
    EXPECT_EQ(done[1][0].value<SEachItemOperationResult>().m_resultCode, 0);
    EXPECT_TRUE(CCalibrationCtrl::GetInstance()->IsStopByUser());
    // The stop word lives in the single instance and outlasts this controller; left set, it would
    // be seen by later tests in the same process.
    CCalibrationCtrl::GetInstance()->ClearStopRequest();
}

class RunnerUiLogFolderTest : public CRunnerOwnCurrentFolderTest {
protected:
    void SetUp() override
    {
        // The base has to set up the test's own current folder before files are put into it.
        CRunnerOwnCurrentFolderTest::SetUp();
        // A folder of the same name beside the process must never be touched.
        WriteFile("cwd/RadioCalRunnerCfgIni/keep.txt", "mine");
        WriteFile("cwd/keep.cfg", "mine");
    }
    bool CurrentFolderUntouched() const
    {
        // The size of 2 stands for the one folder and the one file written in SetUp, so a new
        // entry beside them fails as surely as a lost one.
        return ReadText(TempPath("cwd/RadioCalRunnerCfgIni/keep.txt")) == "mine"
               && QDir(TempPath("cwd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size() == 2;
    }
};

TEST_F(RunnerUiLogFolderTest, WithoutAResultFolderNothingIsRemovedOrCopied)
{
    // An empty result folder is the risky case, because a name built on it would be relative and
    // lead to the folder of the same name in the current one.
    for (const QString& folder : {QString(), TempPath("missing")}) {
        SFileInfoFromUI info;
        info.m_resultFolderPath = folder;
        // This name exists in the current folder, so a copy made from a relative path would have a
        // source and would show up.
        info.m_cfgFilePath = "keep.cfg";
        EXPECT_EQ(CRadioCalRunnerForm::PrepareUiLogFolder(info), folder);
        EXPECT_TRUE(CurrentFolderUntouched());
        EXPECT_FALSE(QFileInfo::exists(TempPath("missing")));
    }
}

TEST_F(RunnerUiLogFolderTest, TheCopyFolderIsMadeAfreshWithTheRunsFiles)
{
    const QString cfg = WriteFile("in/run.cfg", "cfg");
    const QString ini = WriteFile("in/run.ini", "ini");
    // Has the file name of the CFG file but other content, so the text of the copy tells which of
    // the two was kept.
    const QString twin = WriteFile("other/run.cfg", "second");
    // Left over from an earlier run; it is in none of the expected lists, so it must be gone after
    // the first case.
    WriteFile("out/RadioCalRunnerCfgIni/stale.txt", "old");
    struct SCase {
        QString cfg, ini;
        QStringList expected;
        const char* cfgText;
    };
    // The cases share one output folder. The first leaves run.cfg and run.ini there, and the
    // second expects run.ini alone, so this also shows that the folder is emptied each time. In
    // the last row a source that does not exist is passed over and the other file is still copied.
    const SCase cases[] = {{cfg, ini, {"run.cfg", "run.ini"}, "cfg"},
                           {"", ini, {"run.ini"}, nullptr},
                           {cfg, twin, {"run.cfg"}, "cfg"},  // a second file of the same name keeps the first
                           {TempPath("in/gone.cfg"), ini, {"run.ini"}, nullptr}};
    for (const SCase& c : cases) {
        SFileInfoFromUI info;
        info.m_resultFolderPath = TempPath("out");
        info.m_cfgFilePath = c.cfg;
        info.m_iniFilePath = c.ini;
        EXPECT_EQ(CRadioCalRunnerForm::PrepareUiLogFolder(info), TempPath("out"));
        const QDir copies(TempPath("out/RadioCalRunnerCfgIni"));
        EXPECT_EQ(copies.entryList(QDir::Files, QDir::Name), c.expected);
        if (c.cfgText) {
            EXPECT_EQ(ReadText(copies.filePath("run.cfg")), c.cfgText);
        }
        EXPECT_TRUE(CurrentFolderUntouched());
    }
}

// A link in place of the copy folder is removed as a link: the folder it points to keeps its files.
TEST_F(RunnerUiLogFolderTest, ALinkInPlaceOfTheCopyFolderGoesAsALink)
{
    const QString cfg = WriteFile("in/run.cfg", "cfg");
    const QString victim = WriteFile("victim/precious.txt", "mine");
    ASSERT_TRUE(QDir().mkpath(TempPath("out")));
    // A removal that followed this link would empty the folder behind it, and a copy through it
    // would put the run's files there.
    ASSERT_TRUE(QFile::link(TempPath("victim"), TempPath("out/RadioCalRunnerCfgIni")));
    SFileInfoFromUI info;
    info.m_resultFolderPath = TempPath("out");
    info.m_cfgFilePath = cfg;
    EXPECT_EQ(CRadioCalRunnerForm::PrepareUiLogFolder(info), TempPath("out"));
    EXPECT_EQ(ReadText(victim), "mine");
    const QFileInfo copies(TempPath("out/RadioCalRunnerCfgIni"));
    // The link must have given way to a real folder that holds the copy, with nothing written into
    // the folder it pointed to.
    EXPECT_FALSE(copies.isSymLink());
    EXPECT_TRUE(QFileInfo(TempPath("out/RadioCalRunnerCfgIni/run.cfg")).isFile());
    EXPECT_FALSE(QFileInfo::exists(TempPath("victim/run.cfg")));
}

}  // namespace
