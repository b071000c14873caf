// The page container window: pages created by class name from the core's page list, docked as
// tabs and initialised one after another; failures collected into one box; the tab change,
// "View" menu, reset and close behaviour.
#include "View/CTestPages.h"
#include "View/CTestRadioBenchForm.h"
#include "ShellFixtures.h"
#include "framework/model/FrameworkLogging.h"
#include "testsupport/CLogCapture.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

class PageContainerTest : public CShellTest {
protected:
    // Shows the window and waits until its init flow has ended.
    bool ShowAndWaitReady(CTestRadioBenchForm& window)
    {
        // The init flow starts with this show event and goes on in the event loop, so nothing is
        // ready when show() returns. A window that is already visible gets no new show event,
        // which is why the tests that rebuild call hide() first.
        window.show();
        return QuilWaitFor([&] {
            // Both endings count as ready, so a true result does not mean that init succeeded: a
            // test checks StatusText() itself. The texts are compared whole, so an ending that
            // adds its reason, "Init failed: ...", matches neither and lets the wait time out.
            return !window.IsInitRunning() && window.isEnabled() &&
                   (window.StatusText() == QLatin1String("Init done.") ||
                    window.StatusText() == QLatin1String("Init failed."));
        });
    }

    // The page titles in the order the pages were created (raising a page moves it among the
    // window's children; the "View" menu keeps the creation order).
    static QStringList Titles(const CTestRadioBenchForm& window)
    {
        QStringList titles;
        if (window.ViewMenu()) {
            for (QAction* action : window.ViewMenu()->actions())
                titles << action->text();
        }
        QStringList pages;
        for (CAutoBindingDataModelDockWidget* page : window.Pages())
            pages << page->windowTitle();
        // Sorting makes the two lists comparable whatever order Pages() gives. Pages {Test Cal
        // Data, Test RX} and a menu {Test RX, Test Cal Data} sort alike, so the menu's order is
        // returned. Where the two disagree, the caller gets the titles of the pages themselves, in
        // sorted and no longer in creation order.
        std::sort(pages.begin(), pages.end());
        QStringList sorted = titles;
        std::sort(sorted.begin(), sorted.end());
        return pages == sorted ? titles : pages;
    }

    // The title on the current tab of the window's dock tabs.
    static QString CurrentTab(const CTestRadioBenchForm& window)
    {
        // QMainWindow makes the tab bar for tabbed docks itself and has no accessor for it, so it
        // is looked up among the children; the first one found is taken as the bar of the pages.
        // Without a bar the result is an empty string.
        const QList<QTabBar*> bars = window.findChildren<QTabBar*>();
        return bars.isEmpty() ? QString() : bars.first()->tabText(bars.first()->currentIndex());
    }

    // Returns the first page with this title or null, so of two pages with the same title the
    // second is never found here.
    static CAutoBindingDataModelDockWidget* Page(const CTestRadioBenchForm& window, const QString& title)
    {
        for (CAutoBindingDataModelDockWidget* page : window.Pages()) {
            if (page->windowTitle() == title)
                return page;
        }
        return nullptr;
    }
};

TEST_F(PageContainerTest, PagesComeFromTheCoreListTabbedInOrderFirstRaised)
{
    // The core is one shared instance and the flow started by show() reads the list from it, so
    // the list has to be set before that.
    Core().SetPages({"CTestRxPage", "CTestCalPage"});
    CTestRadioBenchForm window;
    QSignalSpy busy(&window, &CAutoBindingDataModelForm::Signal_PluginIsBusy);
    ASSERT_TRUE(ShowAndWaitReady(window));

    EXPECT_EQ(window.StatusText(), "Init done.");
    ASSERT_EQ(Titles(window), QStringList({"Test RX", "Test Cal Data"}));
    CAutoBindingDataModelDockWidget* first = Page(window, "Test RX");
    CAutoBindingDataModelDockWidget* second = Page(window, "Test Cal Data");
    EXPECT_EQ(window.tabifiedDockWidgets(first), QList<QDockWidget*>{second});
    EXPECT_EQ(CurrentTab(window), "Test RX");
    // Both pages bound their models: each initialised in turn.
    EXPECT_EQ(first->findChild<QWidget*>("cmdIf_request_group1_memberProperty_channel")->property("value").toInt(),
              1575);
    EXPECT_TRUE(BoxTexts().isEmpty());
    // The designer's menu bar is gone; the "View" menu lists the pages.
    EXPECT_EQ(window.menuWidget(), nullptr);
    ASSERT_NE(window.ViewMenu(), nullptr);
    QStringList actions;
    for (QAction* action : window.ViewMenu()->actions())
        actions << action->text();
    EXPECT_EQ(actions, QStringList({"Test RX", "Test Cal Data"}));
    // A page's busy state goes out as the window's.
    first->findChild<QPushButton*>("btnStart")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return busy.count() == 2; }));
    EXPECT_EQ(busy.at(0).at(0).toBool(), true);
    EXPECT_EQ(busy.at(1).at(0).toBool(), false);
}

// A page declared beside its class (its designer form, its model a file of the bench's
// Resource/, one row in the core): the window creates it from the core's list, names it after
// its class, binds its model and runs its test.
TEST_F(PageContainerTest, ADeclaredPageIsCreatedNamedAfterItsClassBoundAndRun)
{
    Core().SetPages({"CTestRxPage", "CTestTxPage"});
    CTestRadioBenchForm window;
    ASSERT_TRUE(ShowAndWaitReady(window));

    EXPECT_EQ(window.StatusText(), "Init done.");
    ASSERT_EQ(Titles(window), QStringList({"Test RX", "Test TX"}));
    CAutoBindingDataModelDockWidget* tx = Page(window, "Test TX");
    EXPECT_EQ(tx->objectName(), "CTestTxPage");
    EXPECT_EQ(Page(window, "Test RX")->objectName(), "CTestRxPage");
    // The object name of a bound widget is its path in the page's model with underscores for the
    // dots, here cmdIf.request.group1.memberProperty.band. If the form and the model do not agree
    // on it, findChild() returns null, hence the ASSERT before the widget is used.
    auto* band = tx->findChild<QComboBox*>("cmdIf_request_group1_memberProperty_band");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->currentText(), "7");
    EXPECT_EQ(tx->findChild<QSpinBox*>("cmdIf_request_group1_memberProperty_power")->value(), 10);
    EXPECT_EQ(tx->findChild<QLabel*>("cmdIf_request_group1_memberProperty_power_caption")->text(), "TX power (dBm)");
    EXPECT_TRUE(BoxTexts().isEmpty());

    // A tab change leaves only the visible and the floating pages enabled, and click() does
    // nothing on a disabled button, so the second page is brought to the front before its Start
    // button is clicked.
    tx->raise();
    tx->findChild<QPushButton*>("btnStart")->click();
    EXPECT_TRUE(QuilWaitFor([&] { return window.StatusText() == QLatin1String("Test TX successfully."); }))
        << window.StatusText().toStdString();
}

// A page declared in its source alone (no header) is found, named after its class, bound from its
// model file and run.
TEST_F(PageContainerTest, APageDeclaredInItsSourceAloneIsCreatedBoundAndRun)
{
    Core().SetPages({"CTestGainPage"});
    CTestRadioBenchForm window;
    ASSERT_TRUE(ShowAndWaitReady(window));

    ASSERT_EQ(Titles(window), QStringList({"Test Gain"}));
    CAutoBindingDataModelDockWidget* page = Page(window, "Test Gain");
    EXPECT_EQ(page->objectName(), "CTestGainPage");
    auto* gain = page->findChild<QDoubleSpinBox*>("cmdIf_request_group1_memberProperty_gain");
    ASSERT_NE(gain, nullptr);
    // 12.5 has an exact binary form, so the doubles can be compared for equality. A QDoubleSpinBox
    // starts with 2 decimals, so the 1 below was set for this page.
    EXPECT_EQ(gain->value(), 12.5);
    EXPECT_EQ(gain->decimals(), 1);
    EXPECT_EQ(page->findChild<QLabel*>("cmdIf_request_group1_memberProperty_gain_caption")->text(), "RX gain (dB)");
    EXPECT_TRUE(BoxTexts().isEmpty());

    page->findChild<QPushButton*>("btnStart")->click();
    EXPECT_TRUE(QuilWaitFor([&] { return window.StatusText() == QLatin1String("Test Gain successfully."); }))
        << window.StatusText().toStdString();
}

struct SBadPageCase {
    const char* className;
    const char* failure;
};

class PageFailureTest : public PageContainerTest, public ::testing::WithParamInterface<SBadPageCase> {};

TEST_P(PageFailureTest, ABadNameBetweenGoodOnesIsNamedInTheErrorBoxAndTheOthersWork)
{
    // A pointer type with no Qt object behind it.
    qRegisterMetaType<int*>("CPlainType*");
    // The unusable name stands between two good ones, so the flow has to get past it: the page
    // before it must survive and the page after it must still be made.
    Core().SetPages({"CTestRxPage", GetParam().className, "CTestCalPage"});
    CTestRadioBenchForm window;
    ASSERT_TRUE(ShowAndWaitReady(window));

    EXPECT_EQ(window.StatusText(), "Init done.");
    EXPECT_EQ(Titles(window), QStringList({"Test RX", "Test Cal Data"}));
    EXPECT_EQ(CurrentTab(window), "Test RX");
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    const SMessageBoxRecord& box = m_boxes.Boxes().first();
    EXPECT_EQ(box.m_type, EMessageBoxType_Error);
    EXPECT_EQ(box.m_title, window.windowTitle());
    EXPECT_EQ(box.m_mainMsg, "There are some page failed in init flow");
    EXPECT_EQ(box.m_informativeText, QString::fromLatin1(GetParam().failure));
}

// The cases fail at successive steps of making a page: the name is not registered at all; it is
// registered, but as an int* without a QMetaObject; the type information is there, but no page
// instance comes from it. The list gives the bare class name, while the registration in the test
// body carries the star of the pointer type.
INSTANTIATE_TEST_SUITE_P(
    Names, PageFailureTest,
    ::testing::Values(SBadPageCase{"CNoSuchPage", "CNoSuchPage: unknown type"},
                      SBadPageCase{"CPlainType", "CPlainType: its Qt type information is not available"},
                      SBadPageCase{"CTestNotAPage", "CTestNotAPage: cannot new Instance"}));

TEST_F(PageContainerTest, AnEmptyListEndsInInitFailedWithItsWarning)
{
    Core().SetPages({});
    CTestRadioBenchForm window;
    ASSERT_TRUE(ShowAndWaitReady(window));

    EXPECT_EQ(window.StatusText(), "Init failed.");
    EXPECT_TRUE(window.Pages().isEmpty());
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes().first().m_type, EMessageBoxType_Warning);
    EXPECT_EQ(m_boxes.Boxes().first().m_mainMsg, "Without any RF page init flow.");
    EXPECT_TRUE(window.ViewMenu()->actions().isEmpty());
}

// A page list that rests on a failed support query is that of a guessed generation: the window
// offers no page and says which query failed. "Not supported" (4) is an answer.
TEST_F(PageContainerTest, APageListRestingOnAFailedQueryIsNoPageList)
{
    Core().SetPages({"CTestRxPage"});
    Core().SetFailedQuery(5);
    CTestRadioBenchForm window;
    window.show();
    // ShowAndWaitReady() does not fit here: this ending carries its reason after a colon and
    // equals neither of the two texts it waits for.
    ASSERT_TRUE(QuilWaitFor([&] { return window.isEnabled() && window.StatusText().startsWith("Init failed: "); }));
    EXPECT_EQ(window.StatusText(), "Init failed: A query failed: QUIL_Test_QueryCapability_r failed: 5");
    EXPECT_TRUE(window.Pages().isEmpty());
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes().first().m_type, EMessageBoxType_Error);
    EXPECT_EQ(m_boxes.Boxes().first().m_mainMsg, "The pages of this handset cannot be told.");
    EXPECT_EQ(m_boxes.Boxes().first().m_informativeText, "A query failed: QUIL_Test_QueryCapability_r failed: 5");

    // Both windows use the same core, so the settings of the first half are cleared before the
    // second half sets its own. The only difference that matters is the code, 5 against 4.
    Core().Clear();
    Core().SetPages({"CTestRxPage"});
    Core().SetFailedQuery(4);
    CTestRadioBenchForm answered;
    ASSERT_TRUE(ShowAndWaitReady(answered));
    EXPECT_EQ(answered.StatusText(), "Init done.");
    EXPECT_EQ(Titles(answered), QStringList({"Test RX"}));
}

// A window that carries only some of its core's pages leaves the others out.
class CPartialRadioBenchForm : public CTestRadioBenchForm {
public:
    // Called in the constructor so that it is in force before show() starts the flow. Names
    // without a page class are then logged to the given category instead of being collected as
    // failures for the error box.
    CPartialRadioBenchForm() { LeaveOutPagesNotInBuild(&lcFrameworkShell); }
};

TEST_F(PageContainerTest, AWindowLeavingOutPagesNotInItsBuildLogsThemAndBuildsTheRest)
{
    Core().SetPages({"CNoSuchPage", "CTestRxPage", "CTestFuturePage"});
    CLogCapture log("quil.framework.shell.info=true");
    CPartialRadioBenchForm window;
    ASSERT_TRUE(ShowAndWaitReady(window));

    EXPECT_EQ(window.StatusText(), "Init done.");
    EXPECT_EQ(Titles(window), QStringList({"Test RX"}));
    EXPECT_TRUE(m_boxes.Boxes().isEmpty());
    EXPECT_TRUE(log.Has("The page CNoSuchPage is not in this build."));
    EXPECT_TRUE(log.Has("The page CTestFuturePage is not in this build."));
    EXPECT_FALSE(log.HasContaining("CTestRxPage is not"));
}

TEST_F(PageContainerTest, AWindowLeavingOutEveryListedPageSaysItHasNoPage)
{
    Core().SetPages({"CNoSuchPage"});
    CPartialRadioBenchForm window;
    ASSERT_TRUE(ShowAndWaitReady(window));

    EXPECT_EQ(window.StatusText(), "Init failed.");
    EXPECT_TRUE(window.Pages().isEmpty());
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes().first().m_mainMsg, "Without any RF page init flow.");
}

TEST_F(PageContainerTest, APageThatNeverReportsInitDoneTimesOutAndTheNextPageStillComes)
{
    Core().SetPages({"CTestSilentPage", "CTestRxPage"});
    CTestRadioBenchForm window;
    // The timeout is in milliseconds: 3000 is the "3 s" of the failure text. The page that timed
    // out is reported, yet it stays among the window's pages.
    window.SetPageInitTimeout(3000);
    ASSERT_TRUE(ShowAndWaitReady(window));

    EXPECT_EQ(window.StatusText(), "Init done.");
    EXPECT_EQ(Titles(window), QStringList({"Test Silent", "Test RX"}));
    EXPECT_EQ(BoxSubTexts(), QStringList({"Test Silent: no init done within 3 s"}));
}

TEST_F(PageContainerTest, AResetDuringInitWaitsForTheFlowThenTheNextShowRebuilds)
{
    Core().SetPages({"CTestSilentPage", "CTestRxPage"});
    CTestRadioBenchForm window;
    // The host's reset arrives through the event loop while the window waits for the page.
    QPointer<CAutoBindingDataModelDockWidget> waitedFor;
    // Declared after the window and the pointer that its slot captures by reference, so it is
    // destroyed, and with that stopped, before either of them.
    QTimer host;
    QObject::connect(&host, &QTimer::timeout, &window, [&] {
        // One page while the flow runs means that the silent page has been made and is being
        // waited for. The timer keeps firing, so waitedFor blocks a second Reset() while the first
        // is pending; once the page is deleted the pointer is null again, but then the page list
        // is empty and the size check blocks instead.
        if (!waitedFor && window.IsInitRunning() && window.Pages().size() == 1) {
            waitedFor = window.Pages().first();
            window.Reset();
        }
    });
    host.start(5);
    window.show();
    // The flow is left before the reset deletes the page it waited for.
    ASSERT_TRUE(QuilWaitFor([&] { return Core().ResetCount() == 1 && !window.IsInitRunning(); }));
    // The timer has to stop before the rebuild: waitedFor is null again and the next list has one
    // page, so all three conditions could hold during the second flow and reset that one too.
    host.stop();
    EXPECT_TRUE(window.Pages().isEmpty());
    EXPECT_TRUE(waitedFor.isNull());
    EXPECT_TRUE(window.isEnabled());

    Core().SetPages({"CTestRxPage"});
    window.hide();
    ASSERT_TRUE(ShowAndWaitReady(window));
    EXPECT_EQ(Titles(window), QStringList({"Test RX"}));
}

TEST_F(PageContainerTest, AResetWhileAPageTestRunsLeavesNoJobOnADeletedPage)
{
    Core().SetPages({"CTestRxPage"});
    CTestRadioBenchForm window;
    ASSERT_TRUE(ShowAndWaitReady(window));
    QSignalSpy statusBefore(window.Pages().first(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);

    window.Pages().first()->findChild<QPushButton*>("btnStart")->click();
    window.Reset();
    // The test may still be running on the pool. It is waited for first, then the event loop
    // delivers what was queued, so an answer still tied to the deleted page would arrive here and
    // not in a later test.
    Core().WaitForTests();
    QCoreApplication::processEvents();

    EXPECT_TRUE(window.Pages().isEmpty());
    EXPECT_EQ(Core().TestStartCount(), 1);
}

TEST_F(PageContainerTest, ATabChangeStopsEveryPageAndLeavesOnlyTheVisibleAndFloatingOnesEnabled)
{
    // CTestRxPage is listed twice and gives two pages with one title. Page() can therefore pick
    // out only the calibration page; the RX pages are collected by comparing pointers.
    Core().SetPages({"CTestRxPage", "CTestCalPage", "CTestRxPage"});
    CTestRadioBenchForm window;
    ASSERT_TRUE(ShowAndWaitReady(window));
    ASSERT_EQ(window.Pages().size(), 3);
    auto* cal = static_cast<CTestPageBase*>(Page(window, "Test Cal Data"));
    QList<CTestPageBase*> rxPages;
    for (CAutoBindingDataModelDockWidget* page : window.Pages()) {
        if (page != cal)
            rxPages << static_cast<CTestPageBase*>(page);
    }
    auto* rx = rxPages.at(0);
    auto* floating = rxPages.at(1);
    floating->setFloating(true);
    // Init and the floating above may already have caused stop requests, so this page is measured
    // against a baseline. For the other two any request since their creation counts.
    const int stopsBefore = rx->StopRequestCount();

    cal->raise();
    ASSERT_TRUE(QuilWaitFor([&] { return cal->isEnabled() && !rx->isEnabled(); }));
    EXPECT_TRUE(floating->isEnabled());
    EXPECT_GT(rx->StopRequestCount(), stopsBefore);
    EXPECT_GT(cal->StopRequestCount(), 0);
    EXPECT_GT(floating->StopRequestCount(), 0);
}

TEST_F(PageContainerTest, TheViewMenuRaisesThePageOfItsTitleAndClosingDocksFloatingPages)
{
    Core().SetPages({"CTestRxPage", "CTestCalPage"});
    CTestRadioBenchForm window;
    ASSERT_TRUE(ShowAndWaitReady(window));
    CAutoBindingDataModelDockWidget* rx = Page(window, "Test RX");

    window.ViewMenu()->actions().at(1)->trigger();
    ASSERT_TRUE(QuilWaitFor([&] { return CurrentTab(window) == QLatin1String("Test Cal Data"); }));

    rx->setFloating(true);
    window.close();
    EXPECT_FALSE(rx->isFloating());
}

TEST_F(PageContainerTest, LaterShowsOnlyReportActivationAndTheViewMenuGoesWithItsWindow)
{
    Core().SetPages({"CTestRxPage"});
    auto window = std::make_unique<CTestRadioBenchForm>();
    QSignalSpy activated(window.get(), &CRadioBenchForm::Signal_PluginIsActivated);
    ASSERT_TRUE(ShowAndWaitReady(*window));
    QPointer<QMenu> firstMenu = window->ViewMenu();
    CAutoBindingDataModelDockWidget* page = window->Pages().first();

    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Pages(), QList<CAutoBindingDataModelDockWidget*>{page});
    EXPECT_EQ(window->StatusText(), "Init done.");
    // The spy has listened since before the first show, so entry 0 belongs to that show, entry 1
    // (false) to hide() and entry 2 (true) to the second show.
    ASSERT_EQ(activated.count(), 3);
    EXPECT_EQ(activated.at(1).at(0).toBool(), false);
    EXPECT_EQ(activated.at(2).at(0).toBool(), true);

    // A second init flow replaces the menu of the first.
    window->Reset();
    window->hide();
    ASSERT_TRUE(ShowAndWaitReady(*window));
    EXPECT_TRUE(firstMenu.isNull());
    QPointer<QMenu> secondMenu = window->ViewMenu();
    // No event loop turn follows before the check, so the menu has to be deleted together with the
    // window; a deleteLater() would leave the pointer set here.
    window.reset();
    EXPECT_TRUE(secondMenu.isNull());
}

}  // namespace
