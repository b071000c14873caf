// ParamUpdater as the host loads it (description, one instance, relayed signals, launch
// requirement per modem), and the window over the real cores: a back-up made with Read and
// Export equals the console's back-up of the same handset byte for byte.
#include "View/CParamUpdaterForm.h"
#include "cli/CParamUpdaterAction.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWidgetChecks.h"
#include "testsupport/QuilWaitFor.h"

#include "interface/QuilPluginInterface.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class ParamUpdaterPluginTest : public CConnectedTest {
protected:
    void TearDown() override
    {
        delete m_loader.instance();
        CConnectedTest::TearDown();
    }
    QPluginLoader m_loader{QString::fromUtf8(quiltest::PluginDir()) + "/ParamUpdater.so"};
};

TEST_F(ParamUpdaterPluginTest, DescribesItselfRelaysItsWindowAndNeedsADatabaseUnlessC2kIsActive)
{
    Connect();
    const QJsonObject meta = m_loader.metaData();
    EXPECT_EQ(meta.value("IID").toString(), QUIL_PLUGIN_IID);
    EXPECT_EQ(meta.value("className").toString(), "ParamUpdaterPluginInterface");
    const QJsonObject own = meta.value("MetaData").toObject();
    EXPECT_EQ(own.value("type").toString(), "RF");
    EXPECT_EQ(own.value("name").toString(), "ParamUpdater Tool");
    EXPECT_EQ(own.value("version").toString(), "0.1");
    EXPECT_TRUE(own.value("dependencies").toArray().isEmpty());

    QObject* object = m_loader.instance();
    ASSERT_NE(object, nullptr) << m_loader.errorString().toStdString();
    EXPECT_EQ(m_loader.instance(), object);
    auto* plugin = qobject_cast<QuilPluginInterface*>(object);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->GetPluginName(), "ParamUpdater Tool");
    EXPECT_TRUE(plugin->GetUiLogPath().isEmpty());

    QSignalSpy activated(object, SIGNAL(Signal_PluginIsActivated(QString, bool)));
    QSignalSpy busy(object, SIGNAL(Signal_PluginIsBusy(QString, bool)));
    plugin->ShowPlugin();
    ASSERT_TRUE(QuilWaitFor([&] { return busy.size() >= 2; }));
    plugin->HidePlugin();
    ASSERT_GE(activated.size(), 2);
    EXPECT_EQ(activated.first()[0].toString(), "ParamUpdater Tool");
    EXPECT_TRUE(activated.first()[1].toBool());
    EXPECT_FALSE(activated.last()[1].toBool());
    EXPECT_EQ(busy.last()[0].toString(), "ParamUpdater Tool");
    EXPECT_FALSE(busy.last()[1].toBool());

    struct SModemCase {
        const char* profile;
        bool needDb;
    };
    const SModemCase cases[] = {
        {"[Target]\nModems = 1\n[Modem0]\nServiceType = 1\n", true},
        {"[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n", false},
    };
    for (const SModemCase& c : cases) {
        SCOPED_TRACE(c.profile);
        ConnectWith(c.profile);
        const SPluginToolLaunchRequirement requirement = plugin->QueryLaunchRequirement();
        EXPECT_TRUE(requirement.isSupport);
        EXPECT_TRUE(requirement.supportMessage.isEmpty());
        EXPECT_EQ(requirement.isNeedDb, c.needDb);
        EXPECT_TRUE(requirement.isNeedDriver);
    }
    Disconnect();
    EXPECT_TRUE(plugin->QueryLaunchRequirement().isNeedDb);  // no answer: a database is needed
}

class ParamUpdaterBackupTest : public CConnectedTest {};

TEST_F(ParamUpdaterBackupTest, ReadAndExportOfEveryItemEqualTheConsolesBackupByteForByte)
{
    Connect();
    const QString consoleFile = TempPath("console-backup.ini");
    {
        CParamUpdaterAction action;
        ASSERT_TRUE(action.StartUploadAndSaveCalData(consoleFile));
    }

    CMessageBoxRecorder boxes;
    CParamUpdaterForm form;
    auto* read = form.findChild<QToolButton*>("m_btnUploadFromFlash");
    auto* tree = form.findChild<QTreeWidget*>("m_twCalDataItem");
    form.show();
    ASSERT_TRUE(QuilWaitFor([&] { return form.statusBar()->currentMessage() == "Finish initializing UI display."; }, 60000));
    ASSERT_GT(tree->topLevelItemCount(), 0);
    read->click();
    ASSERT_TRUE(QuilWaitFor([&] { return read->isEnabled(); }, 60000));
    ASSERT_EQ(form.statusBar()->currentMessage(), "DONE: Read data from target");

    const QString windowFile = TempPath("window-backup.ini");
    const auto previous = CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest& request) {
        EXPECT_EQ(request.m_filter, "Ini file (*.ini)|*.ini");
        return windowFile;
    });
    form.findChild<QToolButton*>("m_btnSaveToFile")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return read->isEnabled(); }, 60000));
    CFileDialogMan::SetDialogHook(previous);
    EXPECT_EQ(form.statusBar()->currentMessage(), "DONE: Export data to file");
    EXPECT_TRUE(boxes.Boxes().isEmpty());

    const QByteArray console = ReadFile(consoleFile);
    ASSERT_FALSE(console.isEmpty());
    EXPECT_EQ(ReadFile(windowFile), console);
}

// The window's tool buttons show the icons the plug-in carries. Its own suite: only this plug-in
// is loaded in the process, so no other plug-in's icons stand in for missing ones.
TEST(ParamUpdaterIconTest, EveryToolButtonOfTheWindowShowsItsIcon)
{
    EXPECT_EQ(quiltest::PluginToolButtonsWithoutIcon("ParamUpdater.so"), QStringList());
}

}  // namespace
