// The runner's window against the connected simulated target and the calibration library
// stand-in, as a person uses it: the init flow fills both panels, Start runs the chosen items
// and shows status, iterations and the next result name, Stop ends a run in the middle of an
// item, and so does closing the window.
#include "testsupport/CalFlowFixture.h"
#include "View/CRadioCalRunnerForm.h"
#include "testsupport/QuilWaitFor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class RunnerWindowRunTest : public CCalFlowTestBase {
protected:
    void TearDown() override
    {
        m_form.reset();
        CCalFlowTestBase::TearDown();
    }
    // Shows the window and waits for the end of its init flow.
    void Open(const std::string& profile = std::string())
    {
        ConnectWith(profile);
        m_form = std::make_unique<CRadioCalRunnerForm>();
        m_form->show();
        ASSERT_TRUE(QuilWaitFor([&] { return m_form->isEnabled(); }, 60000));
        quilsim::ClearJournal();
    }
    template <typename T> T* Child(const char* name) const { return m_form->findChild<T*>(name); }
    QString Status() const { return Child<QLabel>("lblStatus")->text(); }
    QString Bar() const { return m_form->statusBar()->currentMessage(); }
    // The run's files, and of the items only LTE path loss calibrated and LTE TX tested.
    void ChooseLteRun(int iterations)
    {
        const SFileInfoFromUI files = ExistingFiles();
        WriteFile("cal/flow.cfg", "[tweaks]\niterative_calibration = " + QByteArray::number(iterations) + "\n");
        Child<QLineEdit>("edtCfgFile")->setText(files.m_cfgFilePath);
        Child<QLineEdit>("edtIniFile")->setText(files.m_iniFilePath);
        Child<QLineEdit>("edtResultPath")->setText(files.m_resultFolderPath);
        Child<QLineEdit>("edtResultNaming")->setText("SN0001");
        for (const char* name : {"treeCalItem", "treeTestItem"}) {
            auto* tree = Child<QTreeWidget>(name);
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* root = tree->topLevelItem(i);
                root->setCheckState(0, Qt::Unchecked);
                for (int j = 0; j < root->childCount() && root->text(0) == "LTE"; ++j) {
                    const QString item = root->child(j)->text(0);
                    if (item == (tree->objectName() == "treeCalItem" ? "Path Loss" : "TX"))
                        root->child(j)->setCheckState(0, Qt::Checked);
                }
            }
        }
    }

    std::unique_ptr<CRadioCalRunnerForm> m_form;
};

TEST_F(RunnerWindowRunTest, TheInitFlowFillsBothPanelsFromTheStandIns)
{
    Open();
    EXPECT_EQ(Bar(), "Init Done.");
    auto* cal = Child<QTreeWidget>("treeCalItem");
    QStringList roots;
    for (int i = 0; i < cal->topLevelItemCount(); ++i)
        roots << cal->topLevelItem(i)->text(0);
    EXPECT_TRUE(roots.contains("LTE")) << roots.join(", ").toStdString();
    EXPECT_TRUE(roots.contains("X-tal item")) << roots.join(", ").toStdString();
    // The instrument library stand-in's testers; the defaults' tester is not among them.
    auto* tester = Child<QComboBox>("cbTester");
    ASSERT_GT(tester->count(), 0);
    EXPECT_TRUE(tester->itemText(0).startsWith("QSIM Radio Tester 1")) << tester->itemText(0).toStdString();
    EXPECT_EQ(tester->currentIndex(), 0);
    auto* modem = Child<QComboBox>("cbMd1");
    EXPECT_TRUE(modem->isVisibleTo(m_form.get()));
    EXPECT_TRUE(modem->itemText(0).startsWith("MD DB file(MD1)-")) << modem->itemText(0).toStdString();
}

TEST_F(RunnerWindowRunTest, AResetEmptiesTheTreesAndTheNextShowFillsThemAgain)
{
    Open();
    auto* cal = Child<QTreeWidget>("treeCalItem");
    const int roots = cal->topLevelItemCount();
    ASSERT_GT(roots, 0);
    m_form->hide();
    m_form->ResetForm();
    EXPECT_EQ(cal->topLevelItemCount(), 0);
    EXPECT_EQ(Child<QTreeWidget>("treeTestItem")->topLevelItemCount(), 0);
    EXPECT_EQ(Child<QComboBox>("cbTester")->count(), 0);
    EXPECT_EQ(Status(), "");
    m_form->show();
    EXPECT_FALSE(m_form->isEnabled());  // the init flow runs again
    ASSERT_TRUE(QuilWaitFor([&] { return m_form->isEnabled(); }, 60000));
    EXPECT_EQ(cal->topLevelItemCount(), roots);
}

TEST_F(RunnerWindowRunTest, ARunShowsStatusIterationsAndTheNextResultName)
{
    Open();
    ChooseLteRun(2);
    QSignalSpy busy(m_form.get(), &CRadioCalRunnerForm::Signal_PluginIsBusy);
    auto* start = Child<QToolButton>("btnStart");
    start->click();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(Child<QToolButton>("btnStop")->isEnabled());
    EXPECT_FALSE(Child<QTreeWidget>("treeCalItem")->topLevelItem(0)->flags() & Qt::ItemIsEnabled);
    ASSERT_TRUE(QuilWaitFor([&] { return start->isEnabled(); }, 120000)) << Status().toStdString();

    EXPECT_EQ(Status(), "Calibration done");
    EXPECT_EQ(Bar(), "Calibration done");
    EXPECT_TRUE(Child<QLabel>("lblTotalCal")->isVisible());
    EXPECT_EQ(Child<QLabel>("lblTotalCal")->text(), "2");
    EXPECT_EQ(Child<QLabel>("lblSuccess")->text(), "2");
    EXPECT_EQ(Child<QLabel>("lblFailed")->text(), "0");
    EXPECT_EQ(Child<QLineEdit>("edtResultNaming")->text(), "SN3");  // the flow drops the leading zeros
    EXPECT_TRUE(Child<QTreeWidget>("treeCalItem")->topLevelItem(0)->flags() & Qt::ItemIsEnabled);
    ASSERT_EQ(busy.size(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Item:LTE/Path Loss"), 2);
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Item:LTE/TX"), 2);
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Item:LTE/RX"), 0);
}

TEST_F(RunnerWindowRunTest, StopEndsARunInTheMiddleOfAnItem)
{
    // Every item runs until the library sees the stop word.
    Open("[Calibration]\nItemTime = 600000\n");
    ChooseLteRun(3);
    auto* start = Child<QToolButton>("btnStart");
    auto* stop = Child<QToolButton>("btnStop");
    start->click();
    ASSERT_TRUE(QuilWaitFor([&] { return Status().startsWith("[1/"); }, 60000)) << Status().toStdString();
    QSignalSpy busy(m_form.get(), &CRadioCalRunnerForm::Signal_PluginIsBusy);
    stop->click();
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(start->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return start->isEnabled(); }, 60000)) << Status().toStdString();
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(Bar(), "Calibration failed.");
    EXPECT_TRUE(WasCalledWith("QUILCalibrationLibrary_Start", "stopped=1;passed=0"));
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Start"), 1);
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_DeInit"), 1);
    // Busy from the stop request, idle at its answer and at the end of the run.
    ASSERT_GE(busy.size(), 3);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy.last()[0].toBool());
}

// A close during an item ends the flow as Stop does: the window goes only after the flow has
// answered its end, so the library saw the stop word and was de-initialised before the close
// returned (the host disconnects right after it).
TEST_F(RunnerWindowRunTest, ClosingTheWindowStopsTheRunAsStopDoesAndWaitsForItsEnd)
{
    Open("[Calibration]\nItemTime = 600000\n");
    ChooseLteRun(3);
    auto* start = Child<QToolButton>("btnStart");
    start->click();
    ASSERT_TRUE(QuilWaitFor([&] { return Status().startsWith("[1/"); }, 60000)) << Status().toStdString();
    ASSERT_TRUE(m_form->IsFlowUnderway());
    m_form->close();
    EXPECT_TRUE(m_form->isHidden());
    EXPECT_FALSE(m_form->IsFlowUnderway());
    EXPECT_TRUE(WasCalledWith("QUILCalibrationLibrary_Start", "stopped=1;passed=0"));
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_DeInit"), 1);
}

// A close that lands while the start job still initialises the library stops the run before
// its first round: no round reaches the library, and the window goes once the run has ended.
TEST_F(RunnerWindowRunTest, ClosingTheWindowWhileTheLibraryInitialisesStopsTheRun)
{
    Open();
    ChooseLteRun(3);
    // The start job waits inside the library's initialisation until the close's stop is asked.
    std::atomic<bool> initialising{false};
    std::atomic<bool> stopSeen{false};
    ASSERT_TRUE(quilsim::AtCall("QUILCalibrationLibrary_Init", 1, quilsim::ECallMoment::After, [&] {
        initialising = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_ctrl->IsStopByUser() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        stopSeen = m_ctrl->IsStopByUser();
    }));
    Child<QToolButton>("btnStart")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return initialising.load(); }, 60000));
    ASSERT_TRUE(m_form->IsFlowUnderway());
    m_form->close();
    EXPECT_TRUE(stopSeen);
    EXPECT_TRUE(m_form->isHidden());
    EXPECT_FALSE(m_form->IsFlowUnderway());
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Start"), 0);
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_DeInit"), 1);
    EXPECT_NE(m_form->statusBar()->currentMessage(), "Calibration done");
}

}  // namespace
