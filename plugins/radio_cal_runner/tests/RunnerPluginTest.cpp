// The calibration runner as the host loads it: its description, its one instance, the relays
// of its window's signals and its launch requirement with the VISA runtime present or not.
#include "testsupport/QuilTestPaths.h"
#include "interface/QuilPluginInterface.h"
#include "testsupport/CQuilTest.h"

#include "testsupport/QuilWaitFor.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolButton>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSignalSpy>

namespace {

class RunnerPluginTest : public CQuilTest {
protected:
    void TearDown() override
    {
        qunsetenv("QUIL_VISA_LIBRARY");
        // The next instance starts as the host's first would.
        delete m_loader.instance();
        CQuilTest::TearDown();
    }
    QPluginLoader m_loader{QString::fromUtf8(quiltest::PluginDir()) + "/RadioCalRunner.so"};
};

TEST_F(RunnerPluginTest, DescribesItselfAndAnswersWithOneInstance)
{
    const QJsonObject meta = m_loader.metaData();
    EXPECT_EQ(meta.value("IID").toString(), QUIL_PLUGIN_IID);
    EXPECT_EQ(meta.value("className").toString(), "RadioCalRunnerPluginInterface");
    const QJsonObject own = meta.value("MetaData").toObject();
    EXPECT_EQ(own.value("type").toString(), "RF");
    EXPECT_EQ(own.value("name").toString(), "Radio Cal Runner");
    EXPECT_EQ(own.value("version").toString(), "0.1");
    EXPECT_TRUE(own.value("dependencies").isArray());
    EXPECT_TRUE(own.value("dependencies").toArray().isEmpty());

    QObject* object = m_loader.instance();
    ASSERT_NE(object, nullptr) << m_loader.errorString().toStdString();
    EXPECT_EQ(m_loader.instance(), object);
    auto* plugin = qobject_cast<QuilPluginInterface*>(object);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->GetPluginName(), "Radio Cal Runner");

    QSignalSpy busy(object, SIGNAL(Signal_PluginIsBusy(QString, bool)));
    QSignalSpy activated(object, SIGNAL(Signal_PluginIsActivated(QString, bool)));
    plugin->Slot_PluginIsBusy(true);
    plugin->Slot_PluginIsActivated(false);
    ASSERT_EQ(busy.size(), 1);
    EXPECT_EQ(busy[0][0].toString(), "Radio Cal Runner");
    EXPECT_TRUE(busy[0][1].toBool());
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0][0].toString(), "Radio Cal Runner");
    EXPECT_FALSE(activated[0][1].toBool());
}

TEST_F(RunnerPluginTest, TheLaunchRequirementFollowsTheVisaRuntimeUntilItWasFoundOnce)
{
    auto* plugin = qobject_cast<QuilPluginInterface*>(m_loader.instance());
    ASSERT_NE(plugin, nullptr) << m_loader.errorString().toStdString();
    struct SStep {
        const char* library;
        bool found;
    };
    // Once found, the runtime is not loaded again: the last step names a missing one.
    const SStep steps[] = {{"libnothing.so", false},
                           {"libvisa_incomplete.so", false},
                           {"libvisa.so", true},
                           {"libnothing.so", true}};
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.library);
        qputenv("QUIL_VISA_LIBRARY", QByteArray(quiltest::VisaDir()) + "/" + step.library);
        const SPluginToolLaunchRequirement requirement = plugin->QueryLaunchRequirement();
        EXPECT_TRUE(requirement.isSupport);
        EXPECT_TRUE(requirement.supportMessage.isEmpty());
        EXPECT_FALSE(requirement.isNeedDb);
        EXPECT_EQ(requirement.isNeedDriver, step.found);
        if (step.found) {
            EXPECT_TRUE(requirement.driverMessage.isEmpty());
        } else {
            EXPECT_TRUE(requirement.driverMessage.startsWith("Please get NI hardware drivers from <a href="));
            EXPECT_TRUE(requirement.driverMessage.endsWith(">Here</a>."));
        }
    }
}

// The host's side of the interface: the reset lock it clears before it asks for a reset.
struct SRunnerHostSide : QuilPluginInterface {
    static std::int32_t& ResetLock(QuilPluginInterface* plugin) { return plugin->*(&SRunnerHostSide::m_pluginState); }
};

// The plug-in itself leaves the reset lock set, so only a host that cleared it resets the window.
TEST_F(RunnerPluginTest, ResetPluginResetsTheWindowOnlyWhenTheHostClearedTheLock)
{
    QObject* object = m_loader.instance();
    auto* plugin = qobject_cast<QuilPluginInterface*>(object);
    ASSERT_NE(plugin, nullptr) << m_loader.errorString().toStdString();
    EXPECT_EQ(SRunnerHostSide::ResetLock(plugin), 1);
    // No target is connected: the init flow's failure box is answered as a person would.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    answer.start(20);
    QMainWindow* window = nullptr;
    const auto showAndWait = [&] {
        plugin->ShowPlugin();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "CRadioCalRunnerForm")
                window = qobject_cast<QMainWindow*>(widget);
        const bool startedInit = window && !window->isEnabled();
        EXPECT_TRUE(QuilWaitFor([&] { return window && window->isEnabled(); }, 60000));
        return startedInit;
    };
    EXPECT_TRUE(showAndWait());
    ASSERT_NE(window, nullptr);
    auto* status = window->findChild<QLabel*>("lblStatus");
    auto* stop = window->findChild<QToolButton*>("btnStop");
    status->setText("kept");
    plugin->DisablePlugin();
    plugin->ResetPlugin();
    EXPECT_EQ(status->text(), "kept");
    EXPECT_FALSE(window->findChild<QToolButton*>("btnStart")->isEnabled());
    plugin->HidePlugin();
    EXPECT_FALSE(showAndWait());

    SRunnerHostSide::ResetLock(plugin) = 0;
    plugin->ResetPlugin();
    EXPECT_EQ(status->text(), "");
    EXPECT_TRUE(window->findChild<QToolButton*>("btnStart")->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    plugin->HidePlugin();
    EXPECT_TRUE(showAndWait());
    plugin->HidePlugin();
}

}  // namespace
