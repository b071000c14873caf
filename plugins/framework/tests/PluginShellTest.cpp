// The plug-in object: what the host gets through the interface, its signals with the plug-in's
// name, and two plug-in builds in one process that keep their shared code to themselves.
#include "View/CTestRadioBenchForm.h"
#include "ShellFixtures.h"

#include "cores/CGeneralCore.h"
#include "framework/shell/CRadioBenchPlugin.h"
#include "interface/QuilPluginInterface.h"
#include "testsupport/QuilTestPaths.h"

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QPixmap>
#include <QPluginLoader>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

// Fixture for the tests that drive one plug-in object. A test builds the plug-in, calls it the way
// a host would, and then looks at the window, the signals or the core to see what the call did.
class PluginShellTest : public CShellTest {
protected:
    // The window goes in by unique_ptr, so a test reaches it only through Window() and must not
    // keep that pointer longer than the plug-in.
    std::unique_ptr<CRadioBenchPlugin> MakePlugin()
    {
        return std::make_unique<CRadioBenchPlugin>(QString::fromUtf8("Test Radio Bench"),
                                                   std::make_unique<CTestRadioBenchForm>());
    }

    // Loading ends in the event loop, so both signs are awaited: the window is enabled and its
    // status has exactly this text. Callers wrap the result in ASSERT_TRUE, because the lines
    // after it use pages that a failed load would not have built.
    bool WaitReady(CRadioBenchPlugin& plugin)
    {
        return QuilWaitFor([&] {
            return plugin.Window()->isEnabled() && plugin.Window()->StatusText() == QLatin1String("Init done.");
        });
    }
};

// One row of the launch table: profile and windowNeedsDb are what goes in, while isSupport,
// message and isNeedDb are what must come out.
struct SLaunchCase {
    const char* name;
    const char* profile;  // empty: the default target
    bool isSupport;
    const char* message;
    bool windowNeedsDb;  // the window's own answer
    // The plug-in's answer. It follows windowNeedsDb on a supported target and is false on an
    // unsupported one, whatever the window says.
    bool isNeedDb;
};

class LaunchRequirementTest : public PluginShellTest, public ::testing::WithParamInterface<SLaunchCase> {};

TEST_P(LaunchRequirementTest, AnswersForTheConnectedTarget)
{
    // Reads the first character, so a row may leave the profile empty but must not set it to null.
    if (*GetParam().profile)
        ConnectWith(GetParam().profile);
    auto plugin = MakePlugin();
    // The cast holds because MakePlugin() builds the window as a CTestRadioBenchForm. The answer
    // has to be set before the query that takes it into account.
    static_cast<CTestRadioBenchForm*>(plugin->Window())->SetNeedDb(GetParam().windowNeedsDb);
    QuilPluginInterface* host = plugin.get();
    const SPluginToolLaunchRequirement requirement = host->QueryLaunchRequirement();
    EXPECT_EQ(requirement.isSupport, GetParam().isSupport);
    EXPECT_EQ(requirement.supportMessage, QString::fromLatin1(GetParam().message));
    EXPECT_EQ(requirement.isNeedDb, GetParam().isNeedDb);
    // The driver is required in every row, the unsupported target included, and without a message.
    EXPECT_TRUE(requirement.isNeedDriver);
    EXPECT_TRUE(requirement.driverMessage.isEmpty());
}

// The first two rows differ only in the window's answer, which comes through unchanged. The third
// has the window ask for a database on an unsupported target, where the answer must still be
// false.
std::vector<LaunchRequirementTest::ParamType> TargetsOfLaunchRequirementTest()
{
    return {
        SLaunchCase{"Supported", "", true, "", false, false},
        SLaunchCase{"SupportedNeedingDb", "", true, "", true, true},
        SLaunchCase{"C2kModem", "[Target]\nModems = 1\n[Modem0]\nServiceType = 3\n", false,
                    "It is C2K modem now.", true, false}
    };
}

// The row's name becomes the end of the test's name, as in
// Targets/LaunchRequirementTest.AnswersForTheConnectedTarget/C2kModem. GoogleTest wants these
// names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Targets, LaunchRequirementTest,
    ::testing::ValuesIn(TargetsOfLaunchRequirementTest()),
    [](const ::testing::TestParamInfo<SLaunchCase>& info) { return std::string(info.param.name); });

// No connection and an unsupported modem both give isSupport false; only the message tells the
// host which it was.
TEST_F(PluginShellTest, WithoutAConnectionTheSupportIsUndetermined)
{
    Disconnect();
    auto plugin = MakePlugin();
    const SPluginToolLaunchRequirement requirement = plugin->QueryLaunchRequirement();
    EXPECT_FALSE(requirement.isSupport);
    EXPECT_EQ(requirement.supportMessage, "We cannot get its support status: Failed to get the active modem.");
}

TEST_F(PluginShellTest, HostSignalsCarryThePluginsName)
{
    Core().SetPages({"CTestRxPage"});
    auto plugin = MakePlugin();
    // A spy records only what is emitted after it is made, so both come before ShowPlugin().
    QSignalSpy activated(plugin.get(), &CRadioBenchPlugin::Signal_PluginIsActivated);
    QSignalSpy busy(plugin.get(), &CRadioBenchPlugin::Signal_PluginIsBusy);
    QuilPluginInterface* host = plugin.get();

    host->ShowPlugin();
    ASSERT_TRUE(WaitReady(*plugin));
    plugin->Window()->Pages().first()->findChild<QPushButton*>("btnStart")->click();
    // A run reports busy twice, true at its start and false at its end. Waiting for the second
    // keeps HidePlugin() from coming in the middle of the run.
    ASSERT_TRUE(QuilWaitFor([&] { return busy.count() == 2; }));
    host->HidePlugin();

    // Exactly one signal for the show and one for the hide. This is an ASSERT since at(0) and
    // at(1) below need both entries.
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(0), QList<QVariant>({"Test Radio Bench", true}));
    EXPECT_EQ(activated.at(1), QList<QVariant>({"Test Radio Bench", false}));
    EXPECT_EQ(busy.at(0), QList<QVariant>({"Test Radio Bench", true}));
    EXPECT_EQ(busy.at(1), QList<QVariant>({"Test Radio Bench", false}));
    EXPECT_EQ(host->GetPluginName(), "Test Radio Bench");
}

TEST_F(PluginShellTest, TheQuietCallsChangeNothing)
{
    auto plugin = MakePlugin();
    QuilPluginInterface* host = plugin.get();
    // The reserved query answers true, and the two calls after it must accept a null pointer.
    EXPECT_TRUE(host->ReservedQuery(1, 2));
    host->SendParam(nullptr);
    host->SetConnectionDataModel(nullptr);
    // Before the first show there is no page to touch.
    host->DisablePlugin();
    host->EnablePlugin();
    EXPECT_TRUE(host->GetUiLogPath().isEmpty());
    // None of the calls above may build the pages or bring up the window; that is left to
    // ShowPlugin().
    EXPECT_TRUE(plugin->Window()->Pages().isEmpty());
    EXPECT_FALSE(plugin->Window()->isVisible());
}

TEST_F(PluginShellTest, DisableEnableReachEveryPageAndResetRebuildsOnTheNextShow)
{
    Core().SetPages({"CTestRxPage", "CTestCalPage"});
    auto plugin = MakePlugin();
    QuilPluginInterface* host = plugin.get();
    host->ShowPlugin();
    ASSERT_TRUE(WaitReady(*plugin));
    ASSERT_EQ(plugin->Window()->Pages().size(), 2);

    host->DisablePlugin();
    // isEnabledTo(page) leaves out the state of the dock and of everything above it, so this
    // proves that the page's content itself was switched off, not just the window around it.
    for (CAutoBindingDataModelDockWidget* page : plugin->Window()->Pages())
        EXPECT_FALSE(page->widget()->isEnabledTo(page));
    host->EnablePlugin();
    for (CAutoBindingDataModelDockWidget* page : plugin->Window()->Pages())
        EXPECT_TRUE(page->widget()->isEnabledTo(page));

    // The pages are gone when the call returns, with no wait, and the core is reset exactly once.
    host->ResetPlugin();
    EXPECT_TRUE(plugin->Window()->Pages().isEmpty());
    EXPECT_EQ(Core().ResetCount(), 1);
    host->HidePlugin();
    // A different list from the first show, so a plug-in that brought back its old pages would
    // fail the count and the title below.
    Core().SetPages({"CTestCalPage"});
    host->ShowPlugin();
    ASSERT_TRUE(WaitReady(*plugin));
    ASSERT_EQ(plugin->Window()->Pages().size(), 1);
    EXPECT_EQ(plugin->Window()->Pages().first()->windowTitle(), "Test Cal Data");
}

// What the window shows of a page: the pixels of the page's place in the window's backing store,
// that is what its last paints left there, and what the page draws of itself now.
QImage ShownAt(QWidget* window, const QRect& place)
{
    // The place is in the window's own coordinates. Both sides of the later comparison are
    // converted to RGB32, so a difference in pixel format or alpha cannot pass for a difference in
    // the picture.
    return window->screen()
        ->grabWindow(window->winId(), place.x(), place.y(), place.width(), place.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(PluginShellTest, TheWindowShowsEachPageItRaisesAndPaintsIt)
{
    const QStringList classes = {"CTestRxPage", "CTestCalPage", "CTestGainPage", "CTestTxPage"};
    Core().SetPages(classes);
    auto plugin = MakePlugin();
    QuilPluginInterface* host = plugin.get();
    host->ShowPlugin();
    ASSERT_TRUE(WaitReady(*plugin));
    EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join('\n').toStdString();
    CRadioBenchForm* window = plugin->Window();
    ASSERT_EQ(window->Pages().size(), classes.size());
    // The pages in the order of the list; every one was built and bound to its model.
    QList<CAutoBindingDataModelDockWidget*> pages;
    for (const QString& name : classes) {
        // Pages are looked up by object name, which is the class name, so this list follows
        // `classes` whatever the order of Pages().
        pages << window->findChild<CAutoBindingDataModelDockWidget*>(name);
        ASSERT_NE(pages.last(), nullptr) << name.toStdString();
        EXPECT_FALSE(pages.last()->DataModel().isEmpty()) << name.toStdString();
    }

    // What is wrong with the window's showing of `shown`; empty when it shows that page on top,
    // filling the pages' place, with the others out of the window, and as it draws itself now.
    const auto whatIsWrong = [&](CAutoBindingDataModelDockWidget* shown) -> QString {
        const QRect place(shown->mapTo(window, QPoint(0, 0)), shown->size());
        if (!shown->isVisible())
            return QString::fromUtf8("it is hidden");
        // The page must lie wholly inside the window and take at least half its width: in a window
        // 1000 wide, 499 is reported and 500 passes.
        if (!window->rect().contains(place) || place.width() < window->width() / 2)
            return QString::fromUtf8("it is not in its place in the window: %1,%2 %3x%4 in %5x%6")
                .arg(place.x())
                .arg(place.y())
                .arg(place.width())
                .arg(place.height())
                .arg(window->width())
                .arg(window->height());
        for (CAutoBindingDataModelDockWidget* other : pages) {
            // The other pages are judged by where they lie, not by isVisible(): one counts as out
            // of the way when its rectangle misses the window's entirely.
            if (other != shown && window->rect().intersects(QRect(other->mapTo(window, QPoint(0, 0)), other->size())))
                return other->windowTitle() + QString::fromUtf8(" is shown too");
        }
        // grab() has the page draw itself afresh, while ShownAt() reads what is already there, so
        // a page that was raised but not repainted is caught here. It comes last because the
        // pixels mean nothing until the geometry is right.
        if (ShownAt(window, place) != shown->grab().toImage().convertToFormat(QImage::Format_RGB32))
            return QString::fromUtf8("the window shows other pixels than the page draws");
        return QString();
    };
    // Layout and painting follow a raise through the event loop, so the check is repeated for up
    // to 5000 ms. `wrong` lives outside the inner lambda to keep the reason of the last try for
    // the failure message.
    const auto expectShown = [&](CAutoBindingDataModelDockWidget* page) {
        QString wrong;
        EXPECT_TRUE(QuilWaitFor([&] {
            wrong = whatIsWrong(page);
            return wrong.isEmpty();
        }, 5000)) << page->windowTitle().toStdString() << ": " << wrong.toStdString();
    };
    // The first page is the one the window opens on; each raise shows its page, painted.
    expectShown(pages.first());
    // The first page is already on top, so it is raised last, from behind the others: Cal, Gain,
    // Tx, then Rx.
    const QList<CAutoBindingDataModelDockWidget*> raised = pages.mid(1) << pages.first();
    for (CAutoBindingDataModelDockWidget* page : raised) {
        page->raise();
        expectShown(page);
        EXPECT_EQ(page->size(), pages.first()->size()) << page->windowTitle().toStdString();
    }
}

// The two plug-in builds of the test radio bench, loaded as a host loads them.
class TwoPluginsTest : public PluginShellTest {
protected:
    // The plug-in objects go before the base fixture is torn down. A library that failed to load
    // gives a null instance, which delete accepts.
    void TearDown() override
    {
        for (QPluginLoader* loader : {&m_first, &m_second})
            delete loader->instance();
        PluginShellTest::TearDown();
    }

    // A property that is missing or holds no number reads as 0.
    static quintptr Address(QObject* object, const char* name) { return object->property(name).value<quintptr>(); }

    QPluginLoader m_first{QString::fromUtf8(quiltest::PluginDir()) + "/TestRadioBench.so"};
    QPluginLoader m_second{QString::fromUtf8(quiltest::PluginDir()) + "/SecondTestRadioBench.so"};
};

TEST_F(TwoPluginsTest, EachKeepsItsOwnCoresAndBuildsItsOwnPages)
{
    // The metadata can be read before instance() loads the library, which is how a host can
    // identify a plug-in without running its code.
    EXPECT_EQ(m_first.metaData().value("IID").toString(), QUIL_PLUGIN_IID);
    EXPECT_EQ(m_first.metaData().value("MetaData").toObject().value("name").toString(), "Test Radio Bench");
    QObject* first = m_first.instance();
    QObject* second = m_second.instance();
    ASSERT_NE(first, nullptr) << m_first.errorString().toStdString();
    ASSERT_NE(second, nullptr) << m_second.errorString().toStdString();
    // One instance per library.
    EXPECT_EQ(m_first.instance(), first);
    // For an interface, qobject_cast compares the identifier string, so it works across libraries
    // that each compiled their own copy of the code.
    auto* firstPlugin = qobject_cast<QuilPluginInterface*>(first);
    auto* secondPlugin = qobject_cast<QuilPluginInterface*>(second);
    ASSERT_NE(firstPlugin, nullptr);
    ASSERT_NE(secondPlugin, nullptr);
    EXPECT_EQ(firstPlugin->GetPluginName(), "Test Radio Bench");
    EXPECT_EQ(secondPlugin->GetPluginName(), "Second Test Radio Bench");

    for (const char* singleton : {"testCore", "generalCore", "connectionContext"}) {
        SCOPED_TRACE(singleton);
        // Without this, a missing property on the first plug-in would read as 0 and still differ
        // from the second one's address.
        EXPECT_NE(Address(first, singleton), 0u);
        EXPECT_NE(Address(first, singleton), Address(second, singleton));
    }
    // The test program holds a third copy of the same singletons, and the plug-in must not have
    // been bound to that one either.
    EXPECT_NE(Address(first, "testCore"), reinterpret_cast<quintptr>(CTestRadioBenchCore::GetInstance()));
    EXPECT_NE(Address(first, "generalCore"), reinterpret_cast<quintptr>(CGeneralCore::GetInstance()));

    // Both take the host's connection and build their pages from their own classes, though the
    // classes have the same names.
    for (QuilPluginInterface* plugin : {firstPlugin, secondPlugin}) {
        ASSERT_TRUE(plugin->QueryLaunchRequirement().isSupport);
        plugin->ShowPlugin();
    }
    // The title is read from the plug-in object when the lambda is called, so both properties must
    // be set before the first lookup.
    const auto window = [](QObject* plugin) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowTitle() == plugin->property("windowTitle").toString())
                return top;
        }
        // The cast gives both returns the same type, which the lambda's deduced return type needs.
        return static_cast<QWidget*>(nullptr);
    };
    first->setProperty("windowTitle", "Test Radio Bench");
    second->setProperty("windowTitle", "Second Test Radio Bench");
    QWidget* firstWindow = window(first);
    QWidget* secondWindow = window(second);
    ASSERT_NE(firstWindow, nullptr);
    ASSERT_NE(secondWindow, nullptr);
    // Each plug-in's page classes are its own, the page base included: the host sees docks.
    const auto pagesOf = [](QWidget* top) {
        return top->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
    };
    ASSERT_TRUE(QuilWaitFor([&] {
        return firstWindow->isEnabled() && secondWindow->isEnabled() && pagesOf(firstWindow).size() == 2 &&
               pagesOf(secondWindow).size() == 2;
    }));
    const auto rxPageOf = [&](QWidget* top) {
        for (QDockWidget* page : pagesOf(top)) {
            // Compared by name, since a cast to the test program's own CTestRxPage would not match
            // a class that lives in a plug-in.
            if (QLatin1String(page->metaObject()->className()) == QLatin1String("CTestRxPage"))
                return page;
        }
        return static_cast<QDockWidget*>(nullptr);
    };
    ASSERT_NE(rxPageOf(firstWindow), nullptr);
    ASSERT_NE(rxPageOf(secondWindow), nullptr);
    // Same class name, different meta-objects: each library built the page from its own class.
    // Shared symbols would give one address for both.
    EXPECT_NE(rxPageOf(firstWindow)->metaObject(), rxPageOf(secondWindow)->metaObject());
}

}  // namespace
