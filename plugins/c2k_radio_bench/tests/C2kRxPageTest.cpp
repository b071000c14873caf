// The C2K RX page alone on a connected handset, offscreen: the five buttons through single,
// continuous, fetch and RX-gain requests and their failures, one request at a time, and what each
// interface version's model shows (RX levels, LNA modes, paths, the RX gain part).
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "View/Rx/CC2kRxDockWidgetV3.h"
#include "tests/C2kPageTestSupport.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"

namespace {

constexpr const char* kRequest = "cmdIf_request_group1_memberProperty_";

// The buttons: Start Single, Start Continuous, Stop Continuous, Fetch RSSI, RX-gain Fetch.
class C2kRxPageTest : public C2kTestPageFixture<CC2kRxDockWidgetV3> {
protected:
    C2kRxPageTest()
        : C2kTestPageFixture({"m_btnStart", "m_btnStartCont", "m_btnStopCont", "m_btnGetRssi", "m_btnGetRxGainSetting"})
    {
    }
    QComboBox* Combo(const char* member) { return Widget<QComboBox>(QLatin1String(kRequest) + QLatin1String(member)); }
    QStringList Entries(const char* member)
    {
        QStringList entries;
        for (int i = 0; i < Combo(member)->count(); ++i)
            entries << Combo(member)->itemText(i);
        return entries;
    }
    int RxLevel() { return Widget<QSpinBox>(QLatin1String(kRequest) + QString::fromUtf8("rxLevel"))->value(); }
};

// Start Single, Start Continuous, Fetch RSSI, the RX-gain Fetch and Stop Continuous with their
// failures: status, box and the buttons after each answer (Start Single, Start Continuous, Stop
// Continuous, Fetch RSSI, RX-gain Fetch).
TEST_F(C2kRxPageTest, TheButtonsFollowEachAnswer)
{
    ShowOn("c2k");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kRxDockWidgetV3"));
    EXPECT_EQ(Buttons(), QString::fromUtf8("11001"));
    Press({
        {"m_btnStart", "", "Rssi test finished", "", "11001"},
        {"m_btnStart", "QuilCore_C2K_GetRssiV1=1", "Rssi test failed.", "Rssi test failed", "11001"},
        {"m_btnStartCont", "QuilCore_C2K_RxSettingAgcV1=1", "Continuous RX start failed.", "Continuous RX start failed",
         "11001"},
        {"m_btnStartCont", "", "Continuous RX start...", "", "00111"},
        {"m_btnGetRssi", "", "Get RSSI successfully", "", "00111"},
        {"m_btnGetRxGainSetting", "", "Get RX gain setting successfully", "", "00111"},
        {"m_btnGetRssi", "QuilCore_C2K_GetRssiV1=1", "Get RSSI failed.", "Get RSSI failed", "00111"},
        {"m_btnGetRxGainSetting", "QuilCore_C2K_GetRxGain=1", "Get RX gain setting failed.",
         "Get RX gain setting failed", "00111"},
        // A failed stop keeps the reception running: Stop stays on to be pressed again.
        {"m_btnStopCont", "QuilCore_C2K_RxOnOffV1=1", "Continuous RX stop failed.", "Continuous RX stop failed",
         "00111"},
        {"m_btnStopCont", "", "Continuous RX stop.", "", "11001"},
    });
}

TEST_F(C2kRxPageTest, ResultsLandInTheirReadoutsAndAFailureKeepsThem)
{
    ShowOn("c2k");
    Combo("rxPath")->setCurrentText(QString::fromUtf8("Main and Diversity"));
    ClickAndWait("m_btnStart");
    EXPECT_EQ(Readout(1, "mainRssi"), QString::fromUtf8("-62.50000"));
    EXPECT_EQ(Readout(1, "divRssi"), QString::fromUtf8("-65.00000"));
    InjectFaults("QuilCore_C2K_GetRssiV1=1");
    CMessageBoxRecorder boxes;
    ClickAndWait("m_btnStart");
    EXPECT_EQ(Readout(1, "mainRssi"), QString::fromUtf8("-62.50000"));
    InjectFaults("");
    ClickAndWait("m_btnGetRxGainSetting");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Get RX gain setting successfully"));
    EXPECT_FALSE(Readout(2, "rssi").isEmpty());
    EXPECT_FALSE(Readout(2, "rfMode").isEmpty());
}

// Each request keeps the other four buttons off until it answers, the RX-gain Fetch included.
TEST_F(C2kRxPageTest, OneRequestAtATime)
{
    ShowOn("c2k");
    CMessageBoxRecorder boxes;
    for (const char* button : {"m_btnStart", "m_btnStartCont", "m_btnGetRxGainSetting", "m_btnGetRssi"}) {
        SCOPED_TRACE(button);
        Button(button)->click();
        EXPECT_EQ(Buttons(), QString::fromUtf8("00000"));
        EXPECT_TRUE(m_page->IsBusy());
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
    }
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_TRUE(m_page->IsReceiving());
    EXPECT_EQ(Buttons(), QString::fromUtf8("00111"));
    // The window's tab change stops the reception.
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy() && !m_page->IsReceiving(); }, 10000));
    EXPECT_EQ(Buttons(), QString::fromUtf8("11001"));
}

// What each version's model shows.
TEST_F(C2kRxPageTest, EachVersionShowsItsLevelsModesAndPaths)
{
    struct SCase {
        const char* name;
        const char* profile;
        const char* from;
        const char* to;
        const char* powerMode;  // nullptr: hidden
        const char* lnaMode;
        int rxLevel;
        QStringList lnaModes;
        QStringList rxPaths;
        bool secondRssi;
        bool rxGain;
        QStringList ctrlModes;
        bool rfModeOn;
    };
    const QStringList eight{"0", "1", "2", "3", "4", "5", "6", "7"};
    const QStringList fourPaths{"Main", "Diversity", "Main and Diversity", "Second"};
    const QStringList automatic{"Automatic", "Manual"};
    const QStringList fixedGain{"Fixed Gain Mode", "Manual"};
    const SCase cases[] = {
        {"V3, low power, LNA 3", "c2k", nullptr, nullptr, "Low", "3", -70, eight, fourPaths, true, true, fixedGain, false},
        {"V3 without the RX gain setting, high power, LNA 6", "c2k", "CheckWord = 0x0E", "CheckWord = 0x0C", "High", "6",
         0, eight, fourPaths, true, false, automatic, false},
        {"V3 with the RX gain setting", "c2k", nullptr, nullptr, "High", "1", -53, eight, fourPaths, true, true,
         fixedGain, false},
        {"V3, RF chip 27", "c2k", "RfId = 5", "RfId = 27", "Low", "0", -45, eight, fourPaths, true, true, fixedGain, true},
        {"V2, low power, LNA 3", "c2k-older", nullptr, nullptr, "Low", "3", -80, eight, fourPaths, true, false,
         automatic, true},
        {"V0, LNA 2", "c2k-chip3", nullptr, nullptr, nullptr, "2", -43, {"0", "1", "2"}, {"Main", "Main and Diversity"},
         false, false, automatic, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowOn(c.profile, c.from, c.to);
        EXPECT_EQ(Combo("powerMode")->isHidden(), c.powerMode == nullptr);
        if (c.powerMode != nullptr)
            Combo("powerMode")->setCurrentText(QLatin1String(c.powerMode));
        Combo("lnaMode")->setCurrentText(QLatin1String(c.lnaMode));
        EXPECT_EQ(RxLevel(), c.rxLevel);
        EXPECT_EQ(Entries("lnaMode"), c.lnaModes);
        EXPECT_EQ(Entries("rxPath"), c.rxPaths);
        EXPECT_EQ(Entries("ctrlMode"), c.ctrlModes);
        EXPECT_EQ(Combo("ctrlMode")->currentText(), QString::fromUtf8("Manual"));
        EXPECT_EQ(!Widget<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_secondRssi"))->isHidden(),
                  c.secondRssi);
        EXPECT_EQ(!Widget<QGroupBox>(QString::fromUtf8("cmdIf_response_group2_memberProperty_rxGainSetting_caption"))->isHidden(),
                  c.rxGain);
        EXPECT_EQ(!Combo("agcFsm")->isHidden(), c.rxGain);
        EXPECT_EQ(Combo("rfMode")->isEnabled(), c.rfModeOn);
        m_page.reset();
    }
}

}  // namespace
