// The C2K NSFT page alone on the simulated C2K phone, offscreen: the four steps through their
// successes and failures (status, box, the buttons the next step may use, the host's busy state),
// the values Fetch FER sends, the frame counts shown and the tab change that leaves NSFT mode.
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "QuilSimControl.h"
#include "View/Other/CC2kNsftDockWidget.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"

namespace {

constexpr const char* kNsftButtons[] = {"m_btnEnter", "m_btnExit", "m_btnStart", "m_btnFetch"};

class C2kNsftPageTest : public PageFixture<CC2kNsftDockWidget> {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        ResetCapabilityCaches();
        OpenWith(ProfileText("c2k"), [] { return new CC2kNsftDockWidget; });
        m_busy = std::make_unique<QSignalSpy>(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    }
    // "1" for each of Enter, Exit, Start TX and Fetch FER that is on.
    QString Buttons()
    {
        QString states;
        for (const char* name : kNsftButtons)
            states += Button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
    QString Result(const char* member)
    {
        return m_page->findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_") + QLatin1String(member))
            ->text();
    }
    bool HostBusy() const { return !m_busy->isEmpty() && m_busy->last().at(0).toBool(); }

    std::unique_ptr<QSignalSpy> m_busy;
};

TEST_F(C2kNsftPageTest, OnlyTheNextStepsButtonsAreOn)
{
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kNsftDockWidget"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("NSFT"));
    EXPECT_EQ(Buttons(), QString::fromUtf8("1000"));
    EXPECT_EQ(Button("m_btnStart")->toolTip(), QString::fromUtf8(" Start NSFT TX "));
    EXPECT_EQ(Button("m_btnFetch")->toolTip(), QString::fromUtf8("Start NSFT FER"));
    struct SStep {
        const char* button;
        const char* fault;
        const char* status;
        bool box;
        const char* buttonsAfter;
        bool hostBusyAfter;
    };
    const SStep steps[] = {
        {"m_btnEnter", "QUIL_MMC2K_NsftEnter_r=1", "Enter NSFT mode failed", true, "1000", false},
        {"m_btnEnter", "", "Enter NSFT mode successfully", false, "0111", true},
        // No NSFT transmission yet: the frame count is refused, the mode kept.
        {"m_btnFetch", "", "NSFT fetch FER failed", true, "0111", false},
        {"m_btnStart", "QUIL_MMC2K_NsftPowerUp_r=1", "NSFT start failed", true, "0111", false},
        {"m_btnStart", "", "NSFT start successfully", false, "0111", false},
        {"m_btnFetch", "", "NSFT fetch FER successfully", false, "0111", false},
        {"m_btnExit", "QUIL_MMC2K_NsftExit_r=1", "Exit NSFT mode failed", true, "1000", false},
        {"m_btnEnter", "", "Enter NSFT mode successfully", false, "0111", true},
        {"m_btnExit", "", "Exit NSFT mode successfully", false, "1000", false},
    };
    for (const SStep& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " " + s.fault);
        InjectFaults(s.fault);
        CMessageBoxRecorder boxes;
        Button(s.button)->click();
        EXPECT_EQ(Buttons(), QString::fromUtf8("0000"));
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
        EXPECT_EQ(LastStatus(), QLatin1String(s.status));
        ASSERT_EQ(boxes.Boxes().size(), s.box ? 1 : 0);
        if (s.box) {
            const SMessageBoxRecord& box = boxes.Boxes().at(0);
            EXPECT_EQ(box.m_type, EMessageBoxType_Error);
            EXPECT_EQ(box.m_title, QString::fromUtf8("NSFT failed"));
            EXPECT_EQ(box.m_mainMsg, QString::fromUtf8("Please check the NSFT setting or SW stability."));
            EXPECT_EQ(box.m_informativeText, QLatin1String(s.status));
            EXPECT_FALSE(box.m_detailedText.isEmpty());
        }
        EXPECT_EQ(Buttons(), QLatin1String(s.buttonsAfter));
        EXPECT_EQ(HostBusy(), s.hostBusyAfter);
    }
}

// Fetch FER sends the values Start TX took: a frame count typed afterwards waits for the next
// Start TX. The counts and the rate land in their labels.
TEST_F(C2kNsftPageTest, FetchSendsWhatStartTookAndShowsTheCounts)
{
    EXPECT_EQ(Result("fer"), QString::fromUtf8("0"));
    auto* frames = m_page->findChild<QSpinBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_testFrames"));
    frames->setValue(200);
    ClickAndWait("m_btnEnter");
    ClickAndWait("m_btnStart");
    frames->setValue(500);
    quilsim::ClearJournal();
    ClickAndWait("m_btnFetch");
    ASSERT_EQ(LastStatus(), QString::fromUtf8("NSFT fetch FER successfully"));
    ASSERT_FALSE(quilsim::Journal().empty());
    EXPECT_EQ(quilsim::Journal().back().timeoutMs, 10000 + 20 * 200);
    EXPECT_EQ(Result("totalFrames"), QString::fromUtf8("1000"));
    EXPECT_EQ(Result("badFrames"), QString::fromUtf8("13"));
    EXPECT_EQ(Result("fer"), QString::fromUtf8("1.30000"));
    // A failed fetch keeps what the last one showed.
    InjectFaults("QUIL_MMC2K_NsftGetFer_r=1");
    CMessageBoxRecorder boxes;
    ClickAndWait("m_btnFetch");
    EXPECT_EQ(Result("fer"), QString::fromUtf8("1.30000"));
}

// A tab change takes a target idling in NSFT mode out of it; out of NSFT mode it sends nothing.
// The host's enable returns the buttons to "out of NSFT mode".
TEST_F(C2kNsftPageTest, ATabChangeLeavesNsftModeAndEnableControlsStartsAfresh)
{
    quilsim::ClearJournal();
    m_page->Slot_TriggerStopTest();
    EXPECT_EQ(quilsim::CallCount("QUIL_MMC2K_NsftExit_r"), 0);
    ClickAndWait("m_btnEnter");
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy() && !m_page->IsInNsftMode(); }, 10000));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Exit NSFT mode successfully"));
    EXPECT_EQ(quilsim::CallCount("QUIL_MMC2K_NsftExit_r"), 1);
    EXPECT_EQ(Buttons(), QString::fromUtf8("1000"));
    ClickAndWait("m_btnEnter");
    m_page->DisableControls();
    EXPECT_EQ(Buttons(), QString::fromUtf8("0000"));
    m_page->EnableControls();
    EXPECT_EQ(Buttons(), QString::fromUtf8("1000"));
}

}  // namespace
