// The PUSCH TX pages on the example handsets of their generations: each binds its model, sends the
// request the target expects and runs a start/stop cycle; the widgets follow the model's links;
// a page left while its start is in flight stops once the start succeeds.
#include <ostream>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVariant>
#include <QSpinBox>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "testsupport/StartStopPageFixture.h"
#include "View/Tx/CLtePuschTxDockWidget.h"
#include "View/Tx/CLtePuschTxDockWidgetV2.h"
#include "View/Tx/CLtePuschTxDockWidgetV5.h"
#include "View/Tx/CLtePuschTxDockWidgetV7.h"
#include "View/Tx/CLtePuschTxForceDockWidgetV7.h"
#include "QuilSimControl.h"
#include "testsupport/MessageBoxRecorder.h"

namespace {

using LteTxPagesTest = StartStopPagesTest;


QString Member(const char* group, const char* member)
{
    return QString::fromUtf8("cmdIf_request_%1_memberProperty_%2").arg(QLatin1String(group), QLatin1String(member));
}

struct SPuschCase {
    const char* name;
    const char* profile;
    PageFactory make;
    const char* dockName;
    const char* startCall;
    const char* stopCall;
    const char* started;
    const char* stopped;
    // The start's request record with the page's defaults (and `edit` applied), as journalled.
    const char* request;
    // Values set before the start: widget object name and the text to choose or the number to type.
    std::vector<std::pair<QString, QString>> edits = {};
    // A line of the profile changed for the case ("" for none).
    QByteArray from = {};
    QByteArray to = {};
};

// The V5 handset with 256QAM on the uplink and two uplink carriers.
const QByteArray kUlCaFrom = "BandInfoVersion = 4\n";
const QByteArray kUlCaTo =
    "BandInfoVersion = 4\nFeatures = Offset68, Offset80, Offset104, GpsCoClock, Ul256Qam\nTxCcNum = 2\n";

// Sets a widget as the user would: a combo box's item by text, a spin box's number, a check box's
// "true" / "false".
void Edit(QWidget* page, const QString& name, const QString& text)
{
    if (auto* combo = page->findChild<QComboBox*>(name)) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    } else if (auto* spin = page->findChild<QSpinBox*>(name)) {
        spin->setValue(text.toInt());
    } else if (auto* dspin = page->findChild<QDoubleSpinBox*>(name)) {
        dspin->setValue(text.toDouble());
    } else if (auto* box = page->findChild<QCheckBox*>(name)) {
        box->setChecked(text == QLatin1String("true"));
    } else {
        FAIL() << "no widget " << name.toStdString();
    }
}

void PrintTo(const SPuschCase& c, std::ostream* os)
{
    *os << c.name;
}

class LtePuschTxCycleTest : public LteTxPagesTest, public ::testing::WithParamInterface<SPuschCase> {};

TEST_P(LtePuschTxCycleTest, SendsTheRequestBytesAndStartsAndStops)
{
    const SPuschCase& c = GetParam();
    OpenChanged(c.profile, c.from, c.to, c.make);
    EXPECT_EQ(m_page->objectName(), QLatin1String(c.dockName));
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    for (const auto& edit : c.edits)
        Edit(m_page.get(), edit.first, edit.second);

    StartThenStop(c.startCall, c.request, c.started, c.stopCall, c.stopped);
}

TEST_P(LtePuschTxCycleTest, APageLeftWhileItsStartIsInFlightStopsOnceTheStartSucceeds)
{
    const SPuschCase& c = GetParam();
    Open(c.profile, c.make);
    quilsim::ClearJournal();
    Button("m_start")->click();
    // The start's answer is queued on this thread, so the page is still starting here.
    ASSERT_EQ(m_page->State(), CStartStopTestPage::EState::Starting);
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CStartStopTestPage::EState::Idle && !m_page->IsBusy(); },
                            10000));
    EXPECT_EQ(CountOf(c.startCall), 1);
    EXPECT_EQ(CountOf(c.stopCall), 1);
    EXPECT_EQ(LastStatus(), QLatin1String(c.stopped));
}

std::vector<LtePuschTxCycleTest::ParamType> PagesOfLtePuschTxCycleTest()
{
    return {
        // Band 1, FDD, UL 19500, cell 0, AFC DAC 4096, 25 RB from RB 0, QPSK, 23 dBm, "NS 1", power
        // mode 0, closed loop on, MPR/A-MPR applied, no carrier search (DL frequency not sent).
        SPuschCase{"V0", "lte-band", Make<CLtePuschTxDockWidget>(), "CLtePuschTxDockWidget",
                   "QuilCore_LTE_StartPuschTx", "QuilCore_LTE_TestStop", "PUSCH TX start...", "PUSCH TX stop.",
                   "010100002c4c000000100200190000170000000100000000000000000000"},
        // "Mode 1": the raw RF settings are sent, a back-off of -1.5 dB as -384 (fe80), PA "Low" as 2;
        // the target-power settings of "Mode 0" go as zeros.
        SPuschCase{"V1RfSettings", "lte-ca", Make<CLtePuschTxDockWidget>(), "CLtePuschTxDockWidget",
                   "QuilCore_LTE_StartPuschTx", "QuilCore_LTE_TestStop", "PUSCH TX start...", "PUSCH TX stop.",
                   "010100002c4c000000100200190000000001000080fe0702000000000000",
                   {{Member("group1", "txPowerMode"), "Mode 1"},
                    {Member("group1", "bbBackoff"), "-1.5"},
                    {Member("group1", "rfGain"), "7"},
                    {Member("group1", "paMode"), "Low"}}},
        // One carrier in "Mode1" with a back-off of -1.5 dB (fe80), route 1 of band 1, no second
        // cluster, no carrier search; the power value of "Mode0" goes as zero.
        SPuschCase{"V2", "lte-ca-v2", Make<CLtePuschTxDockWidgetV2>(), "CLtePuschTxDockWidgetV2",
                   "QuilCore_LTE_StartPuschTxV2", "QuilCore_LTE_TestStop", "PUSCH TX start...", "PUSCH TX stopped.",
                   "01000010010100002c4c000002001900010000000000000080fe0000000000000100000000000000",
                   {{Member("group3", "txPowerMode"), "Mode1"}, {Member("group3", "bbBackoff"), "-1.5"}}},
        // One carrier, "256QAM" as 3, 23 dBm as 5888 (1700), MPR/A-MPR applied, route 1 of band 1.
        SPuschCase{"V5", "lte-ca-v5", Make<CLtePuschTxDockWidgetV5>(), "CLtePuschTxDockWidgetV5",
                   "QuilCore_LTE_StartPuschTxV5", "QuilCore_LTE_TestStop", "Pusch TX start...", "Pusch TX stop.",
                   "010000100000010100002c4c0000020019030017000001000100000000000000",
                   {{Member("group2", "mcsMode"), "256QAM"}}, kUlCaFrom, kUlCaTo},
        // Band 1 at 1950000 kHz sent as 19500 (4c2c); the carrier search on the first carrier at
        // the middle of band 1's downlink, 2140000 kHz sent as 21400 (5398).
        SPuschCase{"V7", "lte-v7", Make<CLtePuschTxDockWidgetV7>(), "CLtePuschTxDockWidgetV7",
                   "QuilCore_LTE_StartPuschTxV5", "QuilCore_LTE_TestStop", "Pusch TX start...", "Pusch TX stop.",
                   "010000000000010100002c4c0000020019000017000001000000000000019853",
                   {{Member("group5", "enableCsr"), "true"}}},
        // Forced (byte 4) onto route 0 of band 1 with the carrier search at 2140000 kHz, sent as 21400.
        SPuschCase{"ForcedV7", "lte-v7", Make<CLtePuschTxForceDockWidgetV7>(), "CLtePuschTxForceDockWidgetV7",
                   "QuilCore_LTE_StartPuschTxV5", "QuilCore_LTE_TestStop", "Pusch TX start...", "Pusch TX stop.",
                   "010000000100010100002c4c0000020019000017000001000000000000019853",
                   {{Member("group2", "enableCsr"), "true"}}}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LtePuschTxCycleTest,
    ::testing::ValuesIn(PagesOfLtePuschTxCycleTest()),
    [](const ::testing::TestParamInfo<SPuschCase>& info) { return std::string(info.param.name); });

// The V7 page keeps Start and Stop across the host's disabling. Enabling without an earlier
// disabling leaves an idle page startable (the keeper's never-saved states would switch both
// buttons off for good); around a transmission it gives back what was there.
TEST_F(LteTxPagesTest, TheV7PuschPageKeepsItsButtonsAcrossTheHostsDisabling)
{
    Open("lte-v7", Make<CLtePuschTxDockWidgetV7>());
    m_page->EnableControls();
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());

    m_page.reset();
    Open("lte-v7", Make<CLtePuschTxDockWidgetV7>());
    ClickAndWait("m_start");
    m_page->DisableControls();
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    m_page->EnableControls();
    EXPECT_FALSE(Button("m_start")->isEnabled());
    EXPECT_TRUE(Button("m_stop")->isEnabled());
    ClickAndWait("m_stop");
}

struct SRelevanceCase {
    const char* name;
    const char* profile;
    // A line of the profile changed for the case ("" for none).
    QByteArray from;
    QByteArray to;
    PageFactory make;
    std::vector<std::pair<QString, QString>> edits;
    // What follows: a widget's Qt property and its value before and after the edits.
    QString widget;
    const char* property;
    QVariant before;
    QVariant after;
};

void PrintTo(const SRelevanceCase& c, std::ostream* os)
{
    *os << c.name;
}

// The V0 handset with carrier search.
const QByteArray kCarrierSearchFrom = "Features = Offset68, Offset80, Offset104, Offset132, Offset136";
const QByteArray kCarrierSearchTo = "Features = Offset68, Offset80, Offset104, Offset132, Offset136, CarrierSearch";

class LtePuschTxRelevanceTest : public LteTxPagesTest, public ::testing::WithParamInterface<SRelevanceCase> {};

TEST_P(LtePuschTxRelevanceTest, TheWidgetsFollowTheModelsLinks)
{
    const SRelevanceCase& c = GetParam();
    OpenChanged(c.profile, c.from, c.to, c.make);
    QObject* target = m_page->findChild<QWidget*>(c.widget);
    ASSERT_TRUE(target) << c.widget.toStdString();
    EXPECT_EQ(target->property(c.property), c.before) << c.property;
    for (const auto& edit : c.edits)
        Edit(m_page.get(), edit.first, edit.second);
    EXPECT_EQ(target->property(c.property), c.after) << c.property;
}

std::vector<LtePuschTxRelevanceTest::ParamType> PagesOfLtePuschTxRelevanceTest()
{
    return {
        SRelevanceCase{"V0CarrierSearchEnablesDlFrequency", "lte-band", kCarrierSearchFrom, kCarrierSearchTo, Make<CLtePuschTxDockWidget>(),
                       {{Member("group1", "enableCarrierSearch"), "true"}}, Member("group1", "dlFrequency"),
                       "enabled", false, true},
        SRelevanceCase{"V0Mode1ShowsTheRfSettings", "lte-band", kCarrierSearchFrom, kCarrierSearchTo, Make<CLtePuschTxDockWidget>(),
                       {{Member("group1", "txPowerMode"), "Mode 1"}}, QString::fromUtf8("stackedWidget_5"),
                       "currentIndex", 0, 1},
        // Band 3 downlink: 1805 to 1880 MHz.
        SRelevanceCase{"V0BandSetsTheDlFrequencyToItsMiddle", "lte-band", kCarrierSearchFrom, kCarrierSearchTo, Make<CLtePuschTxDockWidget>(),
                       {{Member("group1", "band"), "3"}}, Member("group1", "dlFrequency"), "value", 21400, 18425},
        // Two carriers: the second is enabled and the multi-cluster box (and with it its VRB
        // fields) disabled; one carrier again: the box and both fields enabled, the box clear.
        SRelevanceCase{"V2TwoCarriersEnableTheSecond", "lte-ca-v2", "", "", Make<CLtePuschTxDockWidgetV2>(),
                       {{Member("group1", "txCCNum"), "2"}}, Member("group6", "band"), "enabled", false, true},
        SRelevanceCase{"V2TwoCarriersDisableMultiCluster", "lte-ca-v2", "", "", Make<CLtePuschTxDockWidgetV2>(),
                       {{Member("group4", "enableMultiCluster"), "true"}, {Member("group1", "txCCNum"), "2"}},
                       Member("group4", "vrbStart"), "enabled", false, false},
        SRelevanceCase{"V2OneCarrierAgainEnablesTheClusterFields", "lte-ca-v2", "", "",
                       Make<CLtePuschTxDockWidgetV2>(),
                       {{Member("group1", "txCCNum"), "2"}, {Member("group1", "txCCNum"), "1"}},
                       Member("group4", "vrbLength"), "enabled", false, true},
        SRelevanceCase{"V2MultiClusterEnablesItsFields", "lte-ca-v2", "", "", Make<CLtePuschTxDockWidgetV2>(),
                       {{Member("group4", "enableMultiCluster"), "true"}}, Member("group4", "vrbStart"), "enabled",
                       false, true},
        // Two carriers enable the second DL frequency whatever its carrier-search box shows;
        // the box then switches it.
        SRelevanceCase{"V2TwoCarriersEnableTheSecondDlFrequency", "lte-ca-v2", "", "",
                       Make<CLtePuschTxDockWidgetV2>(), {{Member("group1", "txCCNum"), "2"}},
                       Member("group7", "dlFrequency"), "enabled", false, true},
        SRelevanceCase{"V2SecondCarrierSearchSwitchesItsDlFrequency", "lte-ca-v2", "", "",
                       Make<CLtePuschTxDockWidgetV2>(),
                       {{Member("group1", "txCCNum"), "2"},
                        {Member("group7", "enableCsr"), "true"},
                        {Member("group7", "enableCsr"), "false"}},
                       Member("group7", "dlFrequency"), "enabled", false, false},
        SRelevanceCase{"V2PowerModesSwitchIndependently", "lte-ca-v2", "", "", Make<CLtePuschTxDockWidgetV2>(),
                       {{Member("group1", "txCCNum"), "2"}, {Member("group7", "txPowerMode"), "Mode1"}},
                       QString::fromUtf8("stackedWidget_6"), "currentIndex", 0, 1},
        SRelevanceCase{"V2FirstStackStaysOnItsPage", "lte-ca-v2", "", "", Make<CLtePuschTxDockWidgetV2>(),
                       {{Member("group1", "txCCNum"), "2"}, {Member("group7", "txPowerMode"), "Mode1"}},
                       QString::fromUtf8("stackedWidget_5"), "currentIndex", 0, 0},
        // Band 3 offers its routes; the route's outputs follow.
        SRelevanceCase{"V2BandOffersItsRoutes", "lte-ca-v2", "", "", Make<CLtePuschTxDockWidgetV2>(),
                       {{Member("group2", "band"), "3"}}, Member("group2", "txRoute"), "currentText",
                       QString::fromUtf8("1"), QString::fromUtf8("3")},
        // Carrier count 1 -> 3 -> 2 -> 1: the third carrier follows "3" only, the route "1".
        SRelevanceCase{"V5ThreeCarriersEnableTheThird", "lte-ca-v5", "", "", Make<CLtePuschTxDockWidgetV5>(),
                       {{Member("group1", "txCCNum"), "3"}}, Member("group6", "band"), "enabled", false, true},
        SRelevanceCase{"V5ThreeThenTwoDisablesTheThird", "lte-ca-v5", "", "", Make<CLtePuschTxDockWidgetV5>(),
                       {{Member("group1", "txCCNum"), "3"}, {Member("group1", "txCCNum"), "2"}},
                       Member("group6", "band"), "enabled", false, false},
        SRelevanceCase{"V5TwoKeepsTheSecond", "lte-ca-v5", "", "", Make<CLtePuschTxDockWidgetV5>(),
                       {{Member("group1", "txCCNum"), "3"}, {Member("group1", "txCCNum"), "2"}},
                       Member("group5", "band"), "enabled", false, true},
        SRelevanceCase{"V5BackToOneEnablesTheRoute", "lte-ca-v5", "", "", Make<CLtePuschTxDockWidgetV5>(),
                       {{Member("group1", "txCCNum"), "3"},
                        {Member("group1", "txCCNum"), "2"},
                        {Member("group1", "txCCNum"), "1"}},
                       Member("group2", "txRoute"), "enabled", true, true},
        SRelevanceCase{"V5BackToOneDisablesTheSecond", "lte-ca-v5", "", "", Make<CLtePuschTxDockWidgetV5>(),
                       {{Member("group1", "txCCNum"), "3"},
                        {Member("group1", "txCCNum"), "2"},
                        {Member("group1", "txCCNum"), "1"}},
                       Member("group5", "band"), "enabled", false, false},
        SRelevanceCase{"V5TwoCarriersDisableTheRoute", "lte-ca-v5", "", "", Make<CLtePuschTxDockWidgetV5>(),
                       {{Member("group1", "txCCNum"), "2"}}, Member("group2", "txRoute"), "enabled", true, false},
        SRelevanceCase{"V5TwoCarriersClearMultiCluster", "lte-ca-v5", "", "", Make<CLtePuschTxDockWidgetV5>(),
                       {{Member("group3", "enableMultiCluster"), "true"}, {Member("group1", "txCCNum"), "2"}},
                       Member("group3", "enableMultiCluster"), "checked", false, false},
        // The handset reports two uplink carriers and 256QAM: the page offers what it can send.
        SRelevanceCase{"V5FittedCarrierCount", "lte-ca-v5", kUlCaFrom, kUlCaTo, Make<CLtePuschTxDockWidgetV5>(), {},
                       Member("group1", "txCCNum"), "count", 2, 2},
        SRelevanceCase{"V5FittedModulations", "lte-ca-v5", kUlCaFrom, kUlCaTo, Make<CLtePuschTxDockWidgetV5>(), {},
                       Member("group6", "mcsMode"), "count", 4, 4},
        SRelevanceCase{"V5ModulationsWithout256Qam", "lte-ca-v5", "", "", Make<CLtePuschTxDockWidgetV5>(), {},
                       Member("group2", "mcsMode"), "count", 3, 3},
        // V7: the TDD settings follow the duplex mode; the carrier search takes the cell IDs.
        SRelevanceCase{"V7TddEnablesTheTddSettings", "lte-v7", "", "", Make<CLtePuschTxDockWidgetV7>(),
                       {{Member("group2", "duplexMode"), "TDD"}}, Member("group2", "tddConfig"), "enabled", false,
                       true},
        SRelevanceCase{"V7SecondCarrierTddOnlyWhileInUse", "lte-v7", "", "", Make<CLtePuschTxDockWidgetV7>(),
                       {{Member("group1", "txCCNum"), "2"}, {Member("group3", "duplexMode"), "TDD"}},
                       Member("group3", "tddSfConfig"), "enabled", false, true},
        SRelevanceCase{"V7CarrierSearchTakesTheCellId", "lte-v7", "", "", Make<CLtePuschTxDockWidgetV7>(),
                       {{Member("group5", "enableCsr"), "true"}}, Member("group2", "cellId"), "enabled", true, false},
        SRelevanceCase{"V7CarrierSearchCarriersFollowTheCount", "lte-v7", "", "", Make<CLtePuschTxDockWidgetV7>(),
                       {{Member("group1", "txCCNum"), "3"}}, Member("group5", "csCcNum"), "count", 1, 3},
        SRelevanceCase{"V7ThreeThenOneDisablesTheThird", "lte-v7", "", "", Make<CLtePuschTxDockWidgetV7>(),
                       {{Member("group1", "txCCNum"), "3"}, {Member("group1", "txCCNum"), "1"}},
                       Member("group4", "band"), "enabled", false, false},
        // Forced V7: the route follows the band; the carrier search takes the cell ID.
        SRelevanceCase{"ForcedV7CarrierSearchEnablesDlFrequency", "lte-v7", "", "",
                       Make<CLtePuschTxForceDockWidgetV7>(), {{Member("group2", "enableCsr"), "true"}},
                       Member("group2", "dlFrequency"), "enabled", false, true},
        SRelevanceCase{"ForcedV7CarrierSearchTakesTheCellId", "lte-v7", "", "", Make<CLtePuschTxForceDockWidgetV7>(),
                       {{Member("group2", "enableCsr"), "true"}}, Member("group3", "cellId"), "enabled", true, false},
        SRelevanceCase{"ForcedV7TddEnablesTheTddSettings", "lte-v7", "", "", Make<CLtePuschTxForceDockWidgetV7>(),
                       {{Member("group3", "duplexMode"), "TDD"}}, Member("group3", "tddSfConfig"), "enabled", false,
                       true},
        SRelevanceCase{"ForcedV7MultiClusterEnablesItsFields", "lte-v7", "", "", Make<CLtePuschTxForceDockWidgetV7>(),
                       {{Member("group1", "enableMultiCluster"), "true"}}, Member("group1", "vrbLength"), "enabled",
                       false, true},
        // The model's caption replaces the form's two blanks.
        SRelevanceCase{"V0CaptionFromTheModel", "lte-band", "", "", Make<CLtePuschTxDockWidget>(), {},
                       Member("group1", "bypassMprAmpr"), "text", QString::fromUtf8("Bypass MPR/AMPR"),
                       QString::fromUtf8("Bypass MPR/AMPR")}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LtePuschTxRelevanceTest,
    ::testing::ValuesIn(PagesOfLtePuschTxRelevanceTest()),
    [](const ::testing::TestParamInfo<SRelevanceCase>& info) { return std::string(info.param.name); });

}  // namespace
