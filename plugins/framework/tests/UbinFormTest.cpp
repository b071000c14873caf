// The window whose target is switched into UBIN mode while it is open: the switch on show (every
// show, or once per opening), the pages built after the first switch that succeeds, the error
// box of a failed switch, and the close waiting for the leave but not for ever.
#include "ShellFixtures.h"
#include "View/CTestPages.h"
#include "framework/shell/CUbinRadioBenchForm.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QTimer>

#include <deque>
#include <vector>

namespace {

// A window over the test core whose switch answers from a script: each entry is the result code
// of one switch, a missing entry a switch that never answers.
class CScriptedUbinForm : public CUbinRadioBenchForm {
public:
    explicit CScriptedUbinForm(bool oncePerOpening)
        : CUbinRadioBenchForm(std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()),
                              SFormLook{QString::fromUtf8("CScriptedUbinForm"), QString::fromUtf8("Ubin bench"),
                                        QString::fromUtf8("Ubin bench"), QSize(600, 400)},
                              SUbinFlow{QString::fromUtf8("Ubin bench"), QString::fromUtf8("enter wait"),
                                        QString::fromUtf8("enter failed"), QString::fromUtf8("cannot init pages"),
                                        QString::fromUtf8("entered"), QString::fromUtf8("pages wait"),
                                        QString::fromUtf8("leave wait"), QString::fromUtf8("left"), oncePerOpening})
    {
        RegisterPageTypes<CTestRxPage>();
        SetUbinLeaveTimeout(200);
    }

    std::deque<int> m_answers;
    std::vector<bool> m_switches;
    // Whether a page still had a test on the handset when each leave was sent.
    std::vector<bool> m_underwayAtLeave;

protected:
    void StartUbinSwitch(bool enter) override
    {
        m_switches.push_back(enter);
        if (!enter)
            m_underwayAtLeave.push_back(IsAnyPageTestUnderway());
        if (m_answers.empty())
            return;
        SEachItemOperationResult result;
        result.m_resultCode = m_answers.front();
        m_answers.pop_front();
        QTimer::singleShot(0, this, [this, result] { Slot_UbinSwitchDone(result); });
    }
};

class UbinFormTest : public CShellTest {
protected:
    static bool WaitStatus(const CScriptedUbinForm& window, const QString& text)
    {
        return QuilWaitFor([&] { return window.StatusText() == text; });
    }
    static bool WaitPages(const CScriptedUbinForm& window)
    {
        return QuilWaitFor([&] { return window.Pages().size() == 1 && !window.IsInitRunning() && window.isEnabled(); });
    }
};

struct SShowCase {
    const char* name;
    bool oncePerOpening;
    std::vector<bool> switchesAfterTwoShows;
};

class UbinShowTest : public UbinFormTest, public ::testing::WithParamInterface<SShowCase> {};

TEST_P(UbinShowTest, EachShowOrEachOpeningSwitchesAndThePagesAreBuiltOnce)
{
    Core().SetPages({"CTestRxPage"});
    CScriptedUbinForm window(GetParam().oncePerOpening);
    window.m_answers = {0, 0, 0};
    window.show();
    ASSERT_TRUE(WaitPages(window));
    window.hide();
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.isEnabled(); }));
    EXPECT_EQ(window.m_switches, GetParam().switchesAfterTwoShows);
    EXPECT_EQ(window.Pages().size(), 1);
    EXPECT_TRUE(m_boxes.Boxes().empty());

    // A close leaves the mode; the next show enters it again in both kinds.
    window.m_answers = {0, 0};
    window.close();
    EXPECT_EQ(window.StatusText(), "left");
    EXPECT_FALSE(window.m_switches.back());
    const size_t before = window.m_switches.size();
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.isEnabled(); }));
    EXPECT_EQ(window.StatusText(), "entered");
    EXPECT_EQ(window.m_switches.size(), before + 1);
    EXPECT_EQ(window.Pages().size(), 1);
}

std::vector<UbinShowTest::ParamType> KindsOfUbinShowTest()
{
    return {
        SShowCase{"EveryShow", false, {true, true}},
        SShowCase{"OncePerOpening", true, {true}}
    };
}

INSTANTIATE_TEST_SUITE_P(Kinds, UbinShowTest,
                         ::testing::ValuesIn(KindsOfUbinShowTest()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UbinFormTest, AFailedSwitchShowsTheBoxAndBuildsNoPage)
{
    Core().SetPages({"CTestRxPage"});
    CScriptedUbinForm window(false);
    window.m_answers = {3};
    window.show();
    ASSERT_TRUE(WaitStatus(window, "enter failed"));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.Pages().isEmpty());
    EXPECT_EQ(BoxTexts(), QStringList{"Please check the SW stability and connection status."});
    EXPECT_EQ(BoxSubTexts(), QStringList{"cannot init pages"});
    EXPECT_EQ(m_boxes.Boxes().front().m_title, "Ubin bench");
}

TEST_F(UbinFormTest, TheCloseReportsAFailedLeaveAndDoesNotWaitForEver)
{
    CScriptedUbinForm window(false);
    Core().SetPages({"CTestRxPage"});
    window.m_answers = {0, 5};
    window.show();
    ASSERT_TRUE(WaitPages(window));
    window.close();
    EXPECT_EQ(window.StatusText(), "Deinit Ubin failed.");
    EXPECT_EQ(BoxSubTexts(), QStringList{"Deinit Ubin flow failed"});

    // A leave that never answers: the close ends after the time-out, enabled, and a late
    // answer changes nothing.
    window.show();
    EXPECT_EQ(window.m_switches.size(), 3u);
    window.close();
    EXPECT_TRUE(window.isHidden());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(window.StatusText(), "Deinit Ubin failed.");
    window.Slot_UbinSwitchDone(SEachItemOperationResult{});
    EXPECT_EQ(window.StatusText(), "Deinit Ubin failed.");
}

// A close while a page's test is on its way: the page's stop goes out, and the leave waits until
// the test and its stop have both answered, whatever order the core's workers run them in.
TEST_F(UbinFormTest, TheCloseLeavesTheModeOnlyAfterThePagesTestsAndStopsAnswered)
{
    Core().SetPages({"CTestRxPage"});
    CScriptedUbinForm window(false);
    window.m_answers = {0, 0};
    window.show();
    ASSERT_TRUE(WaitPages(window));
    auto* page = window.findChild<CTestRxPage*>();
    ASSERT_NE(page, nullptr);
    Core().HoldTests(true);
    page->findChild<QAbstractButton*>(QString::fromUtf8("btnStart"))->click();
    ASSERT_TRUE(page->IsTestRunning());
    ASSERT_TRUE(page->IsTestUnderway());
    // The held test answers only once the close is waiting.
    QTimer::singleShot(0, &window, [] { Core().HoldTests(false); });
    window.close();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(window.m_switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(window.m_underwayAtLeave, std::vector<bool>{false});
    EXPECT_FALSE(page->IsTestRunning());
    EXPECT_EQ(page->Controller()->TestRequestsInFlight(), 0);
    EXPECT_EQ(window.StatusText(), "left");
}

// A single test request of a page's controller in flight is something underway, whatever the
// page's operations say: the leave waits for its answer.
TEST_F(UbinFormTest, ASingleRequestInFlightHoldsTheLeaveUntilItAnswers)
{
    Core().SetPages({"CTestRxPage"});
    CScriptedUbinForm window(false);
    window.m_answers = {0, 0};
    window.show();
    ASSERT_TRUE(WaitPages(window));
    auto* page = window.findChild<CTestRxPage*>();
    ASSERT_NE(page, nullptr);
    Core().HoldTests(true);
    page->Controller()->TestStart(QString::fromLatin1(CTestRadioBenchCore::kRxPageName), std::string("{}"));
    ASSERT_EQ(page->Controller()->TestRequestsInFlight(), 1);
    EXPECT_TRUE(page->IsTestUnderway());
    QTimer::singleShot(0, &window, [] { Core().HoldTests(false); });
    window.close();
    EXPECT_EQ(window.m_underwayAtLeave, std::vector<bool>{false});
    EXPECT_EQ(page->Controller()->TestRequestsInFlight(), 0);
}

// A stop that never answers holds the close no longer than its time-out.
TEST_F(UbinFormTest, ATestThatNeverAnswersHoldsTheCloseOnlyUntilTheTimeOut)
{
    Core().SetPages({"CTestRxPage"});
    CScriptedUbinForm window(false);
    window.SetPageStopTimeout(100);
    window.m_answers = {0, 0};
    window.show();
    ASSERT_TRUE(WaitPages(window));
    auto* page = window.findChild<CTestRxPage*>();
    Core().HoldTests(true);
    page->findChild<QAbstractButton*>(QString::fromUtf8("btnStart"))->click();
    window.close();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(window.m_underwayAtLeave, std::vector<bool>{true});
    Core().HoldTests(false);
    ASSERT_TRUE(QuilWaitFor([&] { return !page->IsTestUnderway(); }));
}

}  // namespace
