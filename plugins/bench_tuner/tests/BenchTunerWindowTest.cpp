// The lab tuning's window against the connected simulated target and the calibration library
// stand-in, as a person uses it: the init flow builds the tree, Start refuses an incomplete
// choice with the first check's text, runs a flow to its end and stops one during an item; an
// init that never answers ends in a box; the UI log snapshot stays inside the result folder.
// And the plug-in as the host loads it.
#include "BenchTunerTestSupport.h"
#include "QuilApp.h"
#include "View/CBenchTunerForm.h"
#include "interface/QuilPluginInterface.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const char kEtDpdProfile[] = "[Capability.LTE]\nEtVersion = 3\nDpdVersion = 3\n";

class BenchTunerWindowTest : public CConnectedTest {
protected:
    void TearDown() override
    {
        m_form.reset();
        CConnectedTest::TearDown();
    }
    // Shows the window; its first show returns once the init flow has ended.
    void Open(const std::string& profile = kEtDpdProfile)
    {
        ConnectWith(profile);
        m_form = std::make_unique<CBenchTunerForm>();
        m_form->show();
        quilsim::ClearJournal();
    }
    template <typename T> T* Child(const char* name) const { return m_form->findChild<T*>(name); }
    QString Status() const { return Child<QLabel>("lblStatus")->text(); }
    QString Bar() const { return m_form->statusBar()->currentMessage(); }
    QTreeWidget* Tree() const { return Child<QTreeWidget>("treeItem"); }
    // The run's files and, of the items, the ET GC search.
    void ChooseEtRun()
    {
        Child<QLineEdit>("edtCfgFile")->setText(WriteFile("in/flow.cfg", "[tweaks]\n"));
        Child<QLineEdit>("edtIniFile")->setText(WriteFile("in/flow.ini", "[General]\n"));
        QDir().mkpath(TempPath("res"));
        Child<QLineEdit>("edtResultPath")->setText(TempPath("res"));
        Tree()->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    }

    std::unique_ptr<CBenchTunerForm> m_form;
};

TEST_F(BenchTunerWindowTest, TheFirstShowBuildsTheTreeOfTheSupportedItems)
{
    Open();
    EXPECT_TRUE(m_form->isEnabled());
    EXPECT_EQ(Bar(), "Init Done.");
    QStringList roots;
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
        roots << Tree()->topLevelItem(i)->text(0);
    EXPECT_EQ(roots, QStringList({"ET", "DPD", "GSM Tuning", "LTE Tuning"}));
    EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 3);
    QString reason;
    EXPECT_TRUE(m_form->IsSupport(reason));
    // The support question answers from the info the show fetched.
    EXPECT_EQ(quilsim::CallCount("QUIL_ERf_GetRfCapability_r"), 0);
}

TEST_F(BenchTunerWindowTest, StartChecksTheChoicesInOrder)
{
    STuningInfoFromUI info;
    info.m_fileInfo.m_cfgFilePath = "a.cfg";
    info.m_fileInfo.m_iniFilePath = "a.ini";
    info.m_fileInfo.m_resultFolderPath = "/res";
    info.m_fileInfo.m_resultFileName = "0";
    info.m_roots << TuningRoot("ET", {"LTE GC Search"});
    struct SCase {
        const char* what;
        void (*change)(STuningInfoFromUI&);
        const char* text;
    };
    const SCase cases[] = {
        {"complete", [](STuningInfoFromUI&) {}, ""},
        {"no CFG and no item",
         [](STuningInfoFromUI& i) {
             i.m_fileInfo.m_cfgFilePath.clear();
             i.m_roots.clear();
         },
         "Check: Please select the CFG file."},
        {"no INI for an ET item", [](STuningInfoFromUI& i) { i.m_fileInfo.m_iniFilePath.clear(); },
         "Check: Please select the INI file."},
        {"no INI for the sweeps only",
         [](STuningInfoFromUI& i) {
             i.m_fileInfo.m_iniFilePath.clear();
             i.m_roots = {TuningRoot("GSM Tuning", {"GSM Crystal AFC Sweep"})};
         },
         ""},
        {"no result folder", [](STuningInfoFromUI& i) { i.m_fileInfo.m_resultFolderPath.clear(); },
         "Check: Please select the CAL Result folder."},
        {"no result name", [](STuningInfoFromUI& i) { i.m_fileInfo.m_resultFileName.clear(); },
         "Check: Please set the CAL Result file naming."},
        {"no item", [](STuningInfoFromUI& i) { i.m_roots.clear(); }, "Check: Please select the tuning item."},
    };
    for (const SCase& c : cases) {
        STuningInfoFromUI changed = info;
        c.change(changed);
        EXPECT_EQ(CBenchTunerForm::CheckStartRequest(changed), c.text) << c.what;
    }

    // In the window: the text in red, nothing started.
    Open();
    Child<QToolButton>("btnStart")->click();
    EXPECT_EQ(Status(), "Check: Please select the CFG file.");
    EXPECT_TRUE(Child<QLabel>("lblStatus")->styleSheet().contains("color : red"));
    EXPECT_TRUE(Child<QToolButton>("btnStart")->isEnabled());
    EXPECT_EQ(quilsim::CallCount("QUILCalibrationLibrary_Init"), 0);
}

TEST_F(BenchTunerWindowTest, StartRunsTheFlowAndStopEndsTheNextOneDuringAnItem)
{
    Open(std::string(kEtDpdProfile) + "[Calibration]\nItemTime = 300\n");
    ChooseEtRun();
    QSignalSpy busy(m_form.get(), &CBenchTunerForm::Signal_PluginIsBusy);
    Child<QToolButton>("btnStart")->click();
    EXPECT_FALSE(Child<QToolButton>("btnStart")->isEnabled());
    EXPECT_TRUE(Child<QToolButton>("btnStop")->isEnabled());
    EXPECT_FALSE(Tree()->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("btnCfgFile")->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return Status() == "Tuning flow done"; }, 20000)) << Status().toStdString();
    EXPECT_EQ(Bar(), "Tuning flow done");
    EXPECT_TRUE(Child<QToolButton>("btnStart")->isEnabled());
    EXPECT_TRUE(Tree()->isEnabled());
    ASSERT_EQ(busy.size(), 2);
    EXPECT_FALSE(busy.last().at(0).toBool());
    EXPECT_TRUE(ReadText(TempPath("res/0.log")).contains("Tuning flow done: 1 item(s) passed"));
    // The library is initialised for the flow alone.
    EXPECT_EQ(quilsim::CallCount("QUILCalibrationLibrary_DeInit"), 1);

    Child<QToolButton>("btnStart")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return Status().startsWith("[1/1]"); }, 20000)) << Status().toStdString();
    Child<QToolButton>("btnStop")->click();
    EXPECT_FALSE(Child<QToolButton>("btnStart")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>("btnStop")->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return Bar() == "Tuning flow failed."; }, 20000)) << Bar().toStdString();
    EXPECT_EQ(Status(), "General: Calibration is terminated by user");
    EXPECT_TRUE(Child<QToolButton>("btnStart")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>("btnStop")->isEnabled());
}

TEST_F(BenchTunerWindowTest, AnInitThatNeverAnswersEndsInABoxInsteadOfHangingTheHost)
{
    ConnectWith(kEtDpdProfile);
    quilsim::BlockUntilCancelled("QUIL_ERf_GetRfCapability_r");
    CMessageBoxRecorder boxes;
    m_form = std::make_unique<CBenchTunerForm>();
    m_form->SetInitWaitTimeout(200);
    m_form->show();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].m_title, "Init Failed");
    EXPECT_EQ(boxes.Boxes()[0].m_informativeText, "The tuning items did not arrive within 0.2 s.");
    EXPECT_TRUE(m_form->isEnabled());
    QString reason;
    EXPECT_FALSE(m_form->IsSupport(reason));
    EXPECT_EQ(reason, "The tuning items did not arrive within 0.2 s.");
    QuilConn_ForceCancelAllBlockingCall();
}

TEST_F(BenchTunerWindowTest, TheUiLogSnapshotStaysInsideAnAbsoluteResultFolder)
{
    Open();
    const QString cfg = WriteFile("in/run.cfg", "cfg");
    const QString ini = WriteFile("in/run.ini", "ini");
    Child<QLineEdit>("edtCfgFile")->setText(cfg);
    Child<QLineEdit>("edtIniFile")->setText(ini);
    WriteFile("out/BenchTunerCfgIni/stale.txt", "old");
    Child<QLineEdit>("edtResultPath")->setText(TempPath("out"));
    EXPECT_EQ(m_form->GetUiLogPath(), TempPath("out"));
    EXPECT_EQ(QDir(TempPath("out/BenchTunerCfgIni")).entryList(QDir::Files, QDir::Name),
              QStringList({"run.cfg", "run.ini"}));

    // Relative or empty: nothing is removed or copied, the text comes back as given.
    const QString previous = QDir::currentPath();
    WriteFile("cwd/BenchTunerCfgIni/keep.txt", "mine");
    QDir::setCurrent(TempPath("cwd"));
    for (const QString& folder : {QString("."), QString()}) {
        Child<QLineEdit>("edtResultPath")->setText(folder);
        EXPECT_EQ(m_form->GetUiLogPath(), folder);
    }
    QDir::setCurrent(previous);
    EXPECT_EQ(QDir(TempPath("cwd/BenchTunerCfgIni")).entryList(QDir::Files), QStringList({"keep.txt"}));
}

class BenchTunerPluginTest : public CConnectedTest {
protected:
    void TearDown() override
    {
        qunsetenv("QUIL_VISA_LIBRARY");
        delete m_loader.instance();
        CConnectedTest::TearDown();
    }
    QPluginLoader m_loader{QString::fromUtf8(quiltest::PluginDir()) + "/BenchTuner.so"};
};

TEST_F(BenchTunerPluginTest, DescribesItselfAndAnswersTheLaunchRequirement)
{
    const QJsonObject own = m_loader.metaData().value("MetaData").toObject();
    EXPECT_EQ(m_loader.metaData().value("className").toString(), "BenchTunerPluginInterface");
    EXPECT_EQ(own.value("name").toString(), "Bench Tuner");
    EXPECT_EQ(own.value("type").toString(), "RF");
    EXPECT_EQ(own.value("version").toString(), "0.1");

    ConnectWith("[Target]\nModems = 1\n[Modem0]\nServiceType = 3\n");
    auto* plugin = qobject_cast<QuilPluginInterface*>(m_loader.instance());
    ASSERT_NE(plugin, nullptr) << m_loader.errorString().toStdString();
    EXPECT_EQ(plugin->GetPluginName(), "Bench Tuner");
    QSignalSpy busy(m_loader.instance(), SIGNAL(Signal_PluginIsBusy(QString, bool)));
    plugin->Slot_PluginIsBusy(true);
    ASSERT_EQ(busy.size(), 1);
    EXPECT_EQ(busy[0][0].toString(), "Bench Tuner");
    plugin->ResetPlugin();  // held: changes nothing
    plugin->SendParam(nullptr);
    plugin->SetConnectionDataModel(nullptr);

    qputenv("QUIL_VISA_LIBRARY", QByteArray(quiltest::VisaDir()) + "/libvisa_incomplete.so");
    SPluginToolLaunchRequirement requirement = plugin->QueryLaunchRequirement();
    EXPECT_FALSE(requirement.isSupport);
    EXPECT_EQ(requirement.supportMessage, "Is is not supported in C2K modem.");
    EXPECT_FALSE(requirement.isNeedDb);
    EXPECT_FALSE(requirement.isNeedDriver);
    EXPECT_TRUE(requirement.driverMessage.startsWith("Please get NI hardware drivers from <a href=\""));
    EXPECT_TRUE(requirement.driverMessage.endsWith("\">Here</a>."));

    ConnectWith(kEtDpdProfile);
    qputenv("QUIL_VISA_LIBRARY", QByteArray(quiltest::VisaDir()) + "/libvisa.so");
    requirement = plugin->QueryLaunchRequirement();
    EXPECT_TRUE(requirement.isSupport);
    EXPECT_TRUE(requirement.supportMessage.isEmpty());
    EXPECT_TRUE(requirement.isNeedDriver);
}

}  // namespace
