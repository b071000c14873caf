// The C2K TX page alone on a connected handset, offscreen: Start, Stop, Re-Config, Sweep (and its
// stop) and the
// two Fetch buttons through their answers and failures, the power-detector and TX gain read-outs,
// and what each interface version's model shows.
#include <algorithm>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "QuilSimControl.h"
#include "View/Tx/CC2kTxDockWidgetV3.h"
#include "tests/C2kPageTestSupport.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"

namespace {

// The buttons: Start, Stop, Sweep, Re-Config, power-detector Fetch, TX-gain Fetch.
class C2kTxPageTest : public C2kTestPageFixture<CC2kTxDockWidgetV3> {
protected:
    C2kTxPageTest()
        : C2kTestPageFixture({"m_start", "m_stop", "m_btnSweep", "m_btnConfig", "m_btnFetch", "m_btnGetTxGainSetting"})
    {
    }
    template <typename T>
    T* Request(int group, const char* member)
    {
        return Widget<T>(QString::fromUtf8("cmdIf_request_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member)));
    }
    // A sweep of three steps with no hold.
    void ShortSweep()
    {
        Request<QDoubleSpinBox>(2, "startAntennaPower")->setValue(0);
        Request<QDoubleSpinBox>(2, "stopAntennaPower")->setValue(-2);
        Request<QDoubleSpinBox>(2, "step")->setValue(1);
        Request<QSpinBox>(2, "stepHoldTime")->setValue(1);
    }
};

// Every button through its answers: status, box and the buttons after each (Start, Stop, Sweep,
// Re-Config, power-detector Fetch, TX-gain Fetch).
TEST_F(C2kTxPageTest, TheButtonsFollowEachAnswer)
{
    ShowOn("c2k");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kTxDockWidgetV3"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("TX"));
    EXPECT_EQ(Buttons(), QString::fromUtf8("101011"));
    ShortSweep();
    Press({
        {"m_btnFetch", "", "Power detector fetch failed.", "Power detector fetch failed", "101011"},  // not transmitting
        {"m_start", "QuilCore_C2K_TxSettingV1=1", "TX start failed.", "TX start failed", "101011"},
        {"m_start", "", "TX start...", "", "011111"},
        {"m_btnConfig", "", "TX re-config successfully", "", "011111"},
        {"m_btnConfig", "QuilCore_C2K_TxSettingV1=1", "TX re-config failed.", "TX re-config failed", "011111"},
        {"m_btnFetch", "", "Power detector fetch successfully.", "", "011111"},
        {"m_btnFetch", "QuilCore_C2K_GetPdValueV1=1", "Power detector fetch failed.", "Power detector fetch failed",
         "011111"},
        {"m_btnGetTxGainSetting", "", "Get TX gain setting successfully", "", "011111"},
        {"m_btnGetTxGainSetting", "QuilCore_C2K_GetTxGain=1", "Get TX gain setting failed.",
         "Get TX gain setting failed", "011111"},
        {"m_stop", "QuilCore_C2K_TxOnOffV1=1", "TX stop failed.", "TX stop failed", "011111"},
        {"m_stop", "", "TX stop.", "", "101011"},
        {"m_btnSweep", "", "TX sweep finished.", "", "101011"},
        {"m_btnSweep", "QuilCore_C2K_TxOnOffV1=1", "TX sweep failed.", "TX sweep failed", "101011"},
    });
}

// What each press turns off until its answer: the start, the sweep and the TX gain read share
// one answer, so none of them overlaps another; Re-Config holds Stop; the power-detector fetch
// holds only itself.
TEST_F(C2kTxPageTest, WhatEachPressHoldsUntilItsAnswer)
{
    ShowOn("c2k");
    ShortSweep();
    struct SPress {
        const char* button;
        const char* whilePending;
        const char* after;
    };
    const SPress presses[] = {
        {"m_btnSweep", "010010", "101011"},  // Stop ends the sweep
        {"m_btnGetTxGainSetting", "000010", "101011"},  // not transmitting: the read fails
        {"m_start", "000010", "011111"},
        {"m_btnConfig", "001011", "011111"},
        {"m_btnFetch", "011101", "011111"},
        {"m_btnSweep", "010110", "011111"},  // Re-Config has an answer of its own
        {"m_stop", "001011", "101011"},
    };
    CMessageBoxRecorder boxes;
    for (const SPress& p : presses) {
        SCOPED_TRACE(p.button);
        Button(p.button)->click();
        EXPECT_EQ(Buttons(), QLatin1String(p.whilePending));
        EXPECT_TRUE(m_page->IsBusy());
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
        EXPECT_EQ(Buttons(), QLatin1String(p.after));
    }
    // Two sweeps of three steps (one setting each), the start and the re-configuration.
    EXPECT_EQ(CountOf("QuilCore_C2K_TxSettingV1"), 3 + 1 + 1 + 3);
}

// A sweep of many steps ends before its next step when Stop is pressed or the page is left (a tab
// change, a closed window): the transmission is turned off and nothing more is sent.
TEST_F(C2kTxPageTest, ASweepEndsOnStopOrWhenThePageIsLeft)
{
    ShowOn("c2k");
    // 85 steps held 100 ms each: 8.5 s to run to its end.
    Request<QDoubleSpinBox>(2, "startAntennaPower")->setValue(0);
    Request<QDoubleSpinBox>(2, "stopAntennaPower")->setValue(-84);
    Request<QDoubleSpinBox>(2, "step")->setValue(1);
    Request<QSpinBox>(2, "stepHoldTime")->setValue(100);
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "Stop");
        CMessageBoxRecorder boxes;
        quilsim::ClearJournal();
        Button("m_btnSweep")->click();
        ASSERT_TRUE(QuilWaitFor([&] { return CountOf("QuilCore_C2K_TxSettingV1") >= 1; }, 10000));
        EXPECT_TRUE(Button("m_stop")->isEnabled());
        if (left)
            m_page->hide();
        else
            Button("m_stop")->click();
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 4000));
        EXPECT_LT(CountOf("QuilCore_C2K_TxSettingV1"), 10);
        // On once; the last call turns it off, and no setting follows it. (The stop asked of the
        // run before may still be answered first: what comes before this sweep's start is not
        // its own.)
        std::vector<std::string> onOff;
        bool settingAfterOff = false;
        for (const quilsim::JournalEntry& e : quilsim::Journal()) {
            const bool on = e.detail.find("tx=on") != std::string::npos;
            if (e.function == "QuilCore_C2K_TxOnOffV1" && (on || !onOff.empty()))
                onOff.push_back(on ? "on" : "off");
            else if (e.function == "QuilCore_C2K_TxSettingV1" && !onOff.empty() && onOff.back() == "off")
                settingAfterOff = true;
        }
        ASSERT_GE(onOff.size(), 2u);
        EXPECT_EQ(onOff.front(), "on");
        EXPECT_EQ(std::count(onOff.begin(), onOff.end(), std::string("on")), 1);
        EXPECT_EQ(onOff.back(), "off");
        EXPECT_FALSE(settingAfterOff);
        // Ended as asked: no failure box.
        EXPECT_EQ(LastStatus(), QString::fromUtf8("Flow is terminated by user."));
        EXPECT_TRUE(boxes.Boxes().isEmpty());
        if (left)
            m_page->show();
        EXPECT_FALSE(Button("m_stop")->isEnabled());
    }
}

// The read-outs: the power detector with five decimals, the TX gain report as raw and dB values,
// which then travel with the page's later requests; a failed read keeps what is shown.
TEST_F(C2kTxPageTest, ReadoutsAndTheKeptGainReport)
{
    ShowOn("c2k");
    Request<QDoubleSpinBox>(2, "antennaPower")->setValue(7);
    ClickAndWait("m_start");
    ClickAndWait("m_btnFetch");
    EXPECT_EQ(Readout(1, "pdValue"), QString::fromUtf8("20.00000"));
    ClickAndWait("m_btnGetTxGainSetting");
    EXPECT_EQ(Readout(2, "rfMode"), QString::fromUtf8("1: EVDO"));
    EXPECT_EQ(Readout(2, "targetGain"), QString::fromUtf8("224 (7.000000)"));
    const QJsonObject kept = m_page->DataModel();
    EXPECT_EQ(kept.value("cmdIf")["response"]["group2"]["memberProperty"]["targetGain"]["trait"]["defaultValue"].toString(),
              QString::fromUtf8("224 (7.000000)"));
    InjectFaults("QuilCore_C2K_GetTxGain=1,QuilCore_C2K_GetPdValueV1=1");
    CMessageBoxRecorder boxes;
    ClickAndWait("m_btnGetTxGainSetting");
    ClickAndWait("m_btnFetch");
    EXPECT_EQ(Readout(2, "targetGain"), QString::fromUtf8("224 (7.000000)"));
    EXPECT_EQ(Readout(1, "pdValue"), QString::fromUtf8("20.00000"));
    EXPECT_EQ(boxes.Boxes().size(), 2);
    InjectFaults("");
    ClickAndWait("m_stop");
}

// What each version's model shows, and the links between the members.
// A V1 handset's CW tone sends no channel settings: with either tone the channel boxes of both
// RF modes are off and their tool tip says why; a modulated signal turns its mode's boxes on.
TEST_F(C2kTxPageTest, ACwToneOffersNoChannelSettings)
{
    ShowOn("c2k", nullptr, nullptr);
    const QString reason = QString::fromUtf8("A CW tone is sent without channel settings");
    auto* sigType = Request<QComboBox>(1, "sigType");
    auto* rfMode = Request<QComboBox>(1, "rfMode");
    for (const char* mode : {"EVDO", "1xRTT"}) {
        rfMode->setCurrentText(QLatin1String(mode));
        for (const char* tone : {"RF CW TONE", "BB CW TONE"}) {
            SCOPED_TRACE(std::string(mode) + " " + tone);
            sigType->setCurrentText(QLatin1String(tone));
            for (const char* member : {"channelType", "radioConfig", "1xChannelType", "rate", "txPreamble"}) {
                EXPECT_FALSE(Request<QWidget>(1, member)->isEnabled()) << member;
                EXPECT_EQ(Request<QWidget>(1, member)->toolTip(), reason) << member;
            }
        }
    }
    sigType->setCurrentText(QString::fromUtf8("Modulation"));
    for (const char* member : {"radioConfig", "1xChannelType", "rate", "txPreamble"})
        EXPECT_TRUE(Request<QWidget>(1, member)->isEnabled()) << member;
    EXPECT_FALSE(Request<QWidget>(1, "channelType")->isEnabled());
    EXPECT_TRUE(Request<QWidget>(1, "rate")->toolTip().isEmpty());
}

TEST_F(C2kTxPageTest, EachVersionShowsItsMembers)
{
    struct SCase {
        const char* name;
        const char* profile;
        const char* from;
        const char* to;
        bool sweep;
        bool sigType;
        bool rfModeOn;
        bool channelType;
        bool paType;
        bool paLevelIndex;
        bool txGain;
        QStringList ctrlModes;
    };
    const QStringList v3Ctrl{"Fix Power", "Manual"};
    const QStringList olderCtrl{"Automatic", "Disable", "Manual"};
    const SCase cases[] = {
        {"V3 without the TX gain report", "c2k", "CheckWord = 0x0E", "CheckWord = 0x0C", true, true, true, true, true,
         true, false, v3Ctrl},
        {"V3 with the TX gain report", "c2k", nullptr, nullptr, true, true, true, true, true, true, true, v3Ctrl},
        {"V2", "c2k-older", nullptr, nullptr, false, false, true, true, false, true, false, olderCtrl},
        {"V0", "c2k-chip3", nullptr, nullptr, false, false, false, false, false, false, false, olderCtrl},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowOn(c.profile, c.from, c.to);
        EXPECT_EQ(!Button("m_btnSweep")->isHidden(), c.sweep);
        EXPECT_EQ(!Request<QDoubleSpinBox>(2, "startAntennaPower")->isHidden(), c.sweep);
        EXPECT_EQ(!Request<QComboBox>(1, "sigType")->isHidden(), c.sigType);
        EXPECT_EQ(!Request<QSpinBox>(1, "freqOffsetHz")->isHidden(), c.sigType);
        EXPECT_EQ(Request<QComboBox>(1, "rfMode")->isEnabled(), c.rfModeOn);
        EXPECT_EQ(Request<QComboBox>(1, "rfMode")->currentText(), QString::fromUtf8("EVDO"));
        EXPECT_EQ(!Request<QComboBox>(1, "channelType")->isHidden(), c.channelType);
        EXPECT_TRUE(Request<QComboBox>(1, "radioConfig")->isHidden() != c.sigType);
        EXPECT_EQ(!Request<QComboBox>(2, "paType")->isHidden(), c.paType);
        EXPECT_EQ(!Request<QComboBox>(2, "paLevelIndex")->isHidden(), c.paLevelIndex);
        EXPECT_EQ(!Widget<QGroupBox>(QString::fromUtf8("cmdIf_response_group2_memberProperty_txGainSetting_caption"))->isHidden(),
                  c.txGain);
        QStringList ctrl;
        for (int i = 0; i < Request<QComboBox>(2, "ctrlMode")->count(); ++i)
            ctrl << Request<QComboBox>(2, "ctrlMode")->itemText(i);
        EXPECT_EQ(ctrl, c.ctrlModes);
        EXPECT_EQ(Request<QDoubleSpinBox>(2, "antennaPower")->decimals(), 5);
        EXPECT_FALSE(Widget<QCheckBox>(QString::fromUtf8("cmdIf_request_group2_memberProperty_pdLoopEnable"))->isChecked());
        m_page.reset();
    }
    // V3: the signal type switches the CW offset, the RF mode the channel members.
    ShowOn("c2k");
    auto* sig = Request<QComboBox>(1, "sigType");
    auto* offset = Request<QSpinBox>(1, "freqOffsetHz");
    EXPECT_FALSE(offset->isEnabled());
    sig->setCurrentText(QString::fromUtf8("RF CW TONE"));
    EXPECT_TRUE(offset->isEnabled());
    sig->setCurrentText(QString::fromUtf8("BB CW TONE"));
    EXPECT_TRUE(offset->isEnabled());
    sig->setCurrentText(QString::fromUtf8("Modulation"));
    EXPECT_FALSE(offset->isEnabled());
    auto* rfMode = Request<QComboBox>(1, "rfMode");
    EXPECT_TRUE(Request<QComboBox>(1, "channelType")->isEnabled());
    EXPECT_FALSE(Request<QComboBox>(1, "rate")->isEnabled());
    rfMode->setCurrentText(QString::fromUtf8("1xRTT"));
    EXPECT_FALSE(Request<QComboBox>(1, "channelType")->isEnabled());
    for (const char* member : {"radioConfig", "1xChannelType", "rate", "txPreamble"})
        EXPECT_TRUE(Request<QComboBox>(1, member)->isEnabled()) << member;
    EXPECT_EQ(Request<QComboBox>(1, "radioConfig")->currentText(), QString::fromUtf8("RC3"));
    // A band change takes the new band's default channel.
    Request<QComboBox>(1, "band")->setCurrentText(QString::fromUtf8("1"));
    EXPECT_EQ(Request<QSpinBox>(1, "ulFrequency")->value(), 600);
}

}  // namespace
