// The NR continuous RX page offscreen on the example NR handset, alone and in its window: bound
// to the fitted model, started and stopped through the multi-RAT commands with the RAT 1, stopped
// when the window changes tabs or the page is left while its start is in flight, and its
// failures with their dialogs.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <gtest/gtest.h>

#include "Controller/CNrBenchCore.h"
#include "QuilSimControl.h"
#include "View/CNrRadioBenchForm.h"
#include "View/Rx/CNrContRxDockWidgetV7.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"
#include "testsupport/QuilWaitFor.h"

namespace nr_cont_rx_page_test {

// Gives the profile as std::string, the type the window tests need to edit it with find and
// replace and hand it to ConnectWith.
std::string NrProfileText()
{
    return CTestFolders::ReadFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/nr-v7.ini")).toStdString();
}

using EState = CStartStopTestPage::EState;

// A widget's object name is its member's path with underscores for dots, so "band" gives
// cmdIf_request_group1_memberProperty_band. A "_caption" suffix on the member finds its label
// instead.
QString Widget(const char* member)
{
    return QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member);
}

// Keeps the journal's order and its repeats, so comparing the result checks both the sequence and
// the number of calls. A listed function that was not called adds nothing, which lets a test name
// a call it expects to be absent.
std::vector<std::string> Calls(const std::vector<std::string>& among)
{
    std::vector<std::string> calls;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        for (const std::string& f : among)
            if (e.function == f)
                calls.push_back(e.function);
    return calls;
}

class NrContRxPageTest : public PageFixture<CNrContRxDockWidgetV7> {
protected:
    // The core is a singleton that outlives a test, so it and the capability caches are reset
    // before the page is opened. The extra text brings further profile sections, such as a
    // latency.
    void Open(const char* extra = "")
    {
        ResetCapabilityCaches();
        CNrBenchCore::GetInstance()->TriggerResetAction();
        OpenWith(ProfileText("nr-v7", extra), [] { return new CNrContRxDockWidgetV7; });
        // n1 has no receive route on this handset; n78 has route 0.
        m_page->findChild<QComboBox*>(Widget("band"))->setCurrentText(QString::fromUtf8("n78"));
    }
    // Start comes first, Stop second: {true, false} is idle, {false, true} running, and {false,
    // false} a start still in flight.
    std::vector<bool> Buttons() { return {Button("m_start")->isEnabled(), Button("m_stop")->isEnabled()}; }
    // Waits for the idle state and for the page's work to end, as either alone would not show that
    // the stop has finished. A failed ASSERT leaves just this helper, and the calling test goes on
    // to its next line.
    void WaitIdle()
    {
        ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == EState::Idle && !m_page->IsBusy(); }, 10000));
    }
};

TEST_F(NrContRxPageTest, TheBoundPageStartsAndStopsTheReception)
{
    Open();
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CNrContRxDockWidgetV7"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("Continuous RX"));
    EXPECT_EQ(m_page->findChild<QLabel*>(Widget("rxRoute_caption"))->text(), QString::fromUtf8("Comp. Route"));
    EXPECT_EQ(m_page->findChild<QLabel*>(Widget("dlFrequency_caption"))->text(), QString::fromUtf8("DL Freq.(1kHz)"));
    EXPECT_EQ(m_page->findChild<QComboBox*>(Widget("band"))->count(), 3);
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false}));
    // The route is there because Open chose n78; on n1 the list would have none to show.
    EXPECT_EQ(m_page->findChild<QComboBox*>(Widget("rxRoute"))->currentText(), QString::fromUtf8("0"));

    CMessageBoxRecorder boxes;
    // Cleared once the page is open, so the journal holds what the two clicks send and nothing
    // from the fitting.
    quilsim::ClearJournal();
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx start..."));
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true}));
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx stop."));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false}));
    // The NR stop is among the names looked for but not in the expected list, so this also fails
    // if the page sends that stop.
    EXPECT_EQ(Calls({"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7", "QuilCore_NR_TestStop"}),
              (std::vector<std::string>{"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7"}));
    // The check above has already shown that one such stop is in the journal, so this loop cannot
    // pass by finding no entry.
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function == "QuilCore_MMRF_TestStopV7")
            EXPECT_NE(e.detail.find("rat=1"), std::string::npos) << e.detail;
}

TEST_F(NrContRxPageTest, APageLeftWhileItsStartIsInFlightStopsTheReceptionOnceItRuns)
{
    // With 300 ms of latency the start is still under way when click() returns, which the Starting
    // state below depends on.
    Open("\n[LteRfTest]\nLatencyMs = 300\n");
    CMessageBoxRecorder boxes;
    quilsim::ClearJournal();
    // A plain click, because ClickAndWait would wait the start out and leave nothing in flight.
    Button("m_start")->click();
    ASSERT_EQ(m_page->State(), EState::Starting);
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false}));
    // The stop is asked for while the page is Starting. It has to be kept until the start is
    // through, and the journal check below proves that order: start first, then stop.
    m_page->Slot_TriggerStopTest();
    WaitIdle();
    EXPECT_EQ(Calls({"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7"}),
              (std::vector<std::string>{"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx stop."));
}

TEST_F(NrContRxPageTest, FailuresShowTheirTextAndDialogAndLeaveTheRightButton)
{
    // One failing command: the fault to inject, whether a reception must run first, and the status
    // text, dialog title and button states expected afterwards.
    struct SCase {
        const char* fault;
        bool startFirst;
        const char* text;
        const char* title;
        std::vector<bool> buttons;
    };
    // A failed start leaves nothing running, so Start is on again; after a failed stop the
    // reception still counts as running, so Stop stays on for another try.
    const SCase cases[] = {
        {"QuilCore_MMRF_StartContRxV7=1", false, "Cont Rx start failed...", "Cont Rx start failed", {true, false}},
        {"QuilCore_MMRF_TestStopV7=1", true, "Cont Rx stop failed.", "Cont Rx stop failed", {false, true}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Open();
        if (c.startFirst)
            ClickAndWait("m_start");
        // Injected after the page is open and after any first start, so that the fault meets the
        // click under test.
        InjectFaults(c.fault);
        CMessageBoxRecorder boxes;
        ClickAndWait(c.startFirst ? "m_stop" : "m_start");
        EXPECT_EQ(LastStatus(), QLatin1String(c.text));
        // An ASSERT, since the next line reads the first box and needs it to exist.
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.title));
        EXPECT_EQ(Buttons(), c.buttons);
        InjectFaults("");
        // The reception of the stop case is still running after its failed stop, and this second
        // click ends it.
        if (c.startFirst)
            ClickAndWait("m_stop");
    }
}

class NrWindowTest : public CConnectedTest {};

TEST_F(NrWindowTest, TheWindowBuildsItsPageAndATabChangeStopsTheReception)
{
    ResetCapabilityCaches();
    CNrBenchCore::GetInstance()->TriggerResetAction();
    ConnectWith(NrProfileText());
    CNrRadioBenchForm window;
    window.show();
    // The page is created during the window's initialisation, which runs on after show(), so
    // looking for it has to wait for this text.
    ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init done."); }, 10000))
        << window.StatusText().toStdString();
    auto* page = window.findChild<CNrContRxDockWidgetV7*>();
    ASSERT_NE(page, nullptr);
    page->findChild<QComboBox*>(Widget("band"))->setCurrentText(QString::fromUtf8("n78"));
    CMessageBoxRecorder boxes;
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("NR Radio Bench"));
    quilsim::ClearJournal();
    page->findChild<QAbstractButton*>(QString::fromUtf8("m_start"))->click();
    // Waits for Running, so the stop meets a reception under way and not a start in flight as in
    // the page test above.
    ASSERT_TRUE(QuilWaitFor([&] { return page->State() == EState::Running; }, 10000));
    // The window's stop on a tab change.
    page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return page->State() == EState::Idle && !page->IsBusy(); }, 10000));
    EXPECT_EQ(window.StatusText(), QString::fromUtf8("Cont Rx stop."));
    EXPECT_EQ(Calls({"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7"}),
              (std::vector<std::string>{"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7"}));
}

TEST_F(NrWindowTest, AnotherGenerationGetsNoPage)
{
    ResetCapabilityCaches();
    CNrBenchCore::GetInstance()->TriggerResetAction();
    std::string profile = NrProfileText();
    // The 19 is the length of "ModemGeneration = 1". The profile must hold exactly that spelling:
    // otherwise find gives npos and replace throws std::out_of_range.
    profile.replace(profile.find("ModemGeneration = 1"), 19, "ModemGeneration = 0");
    ConnectWith(profile);
    // Set up before the window, because here the box comes up during the initialisation itself.
    CMessageBoxRecorder boxes;
    CNrRadioBenchForm window;
    window.show();
    // The window's own answer to an empty page list.
    ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init failed."); }, 10000))
        << window.StatusText().toStdString();
    EXPECT_EQ(window.findChild<CNrContRxDockWidgetV7*>(), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Without any RF page init flow."));
}

}  // namespace nr_cont_rx_page_test
