// The WCDMA receive pages alone on a connected handset, offscreen: the RSSI page of interface 1
// with its single and continuous measurements and the RX gain calculation, both RSCP pages and
// the continuous RX page.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QJsonDocument>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>

#include "View/Rx/CWcdmaContRxDockWidget.h"
#include "View/Rx/CWcdmaRscpDockWidget.h"
#include "View/Rx/CWcdmaRssiDockWidget.h"
#include "View/Rx/CWcdmaRssiGainPage.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"

namespace {

// Drives the receive pages through their widgets, as an operator would, and judges them by status
// texts, message boxes, enabled buttons, result widgets and the commands in the simulated
// handset's journal. A test opens a page with a profile text that fixes what the handset answers,
// and the helpers then work on that page through m_page. The journal and the injected faults
// outlast a single action, so the journal is cleared just before the commands to be counted, and a
// fault stays active until another list replaces it. Tests that go through several profiles
// release the page and disconnect before the next round and reset the capability caches at its
// start.
class WcdmaRxPagesTest : public PageFixture<CRadioBenchPage> {
protected:
    // The lookup matches the widget's type as well as its object name, so the caller must ask for
    // the class the page really uses or a base of it. A null result is recorded with EXPECT_NE
    // because an ASSERT macro cannot be used in a function that returns a value. The callers use
    // the pointer at once, so the name must exist on the open page.
    template <typename W>
    W* Widget(const QString& name)
    {
        W* widget = m_page->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString Label(const char* name) { return Widget<QLabel>(QLatin1String(name))->text(); }
    bool On(const char* button) { return Button(button)->isEnabled(); }
};

// A widget's object name is its member's place in the model joined by underscores, so a member
// name appended to these prefixes finds its widget. For example kR1 plus "rfGainM" is the main RF
// gain in response group 1.
const char kG1[] = "cmdIf_request_group1_memberProperty_";
const char kR1[] = "cmdIf_response_group1_memberProperty_";

// The blocks share one page and build on each other. The gains calculated in the second block are
// still shown when the calculation fails, and the "Cont Rx" tick set later stays until the last
// block removes it, so moving a block changes what the following ones start from.
TEST_F(WcdmaRxPagesTest, RssiV3MeasuresOnceOrUntilStoppedAndCalculatesTheGains)
{
    // The profile's RssiDbm of -70 is the source of the measured "-70.00" and also of the
    // calculated downlink power further down.
    OpenWith(ProfileText("wcdma-interface1", "[WcdmaRfTest]\nRssiDbm = -70\n"), [] { return new CWcdmaRssiDockWidgetV3; });
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaRssiDockWidgetV3"));
    EXPECT_TRUE(On("m_start") && On("m_calcStart"));
    EXPECT_FALSE(On("m_stop"));

    // One measurement on both paths.
    EXPECT_TRUE(BoxTitlesOf("m_start").isEmpty());
    EXPECT_EQ(LastStatus(), QString::fromUtf8("RSSI test finished."));
    EXPECT_EQ(Label("cmdIf_response_group1_memberProperty_rssiM"), QString::fromUtf8("-70.00"));
    EXPECT_TRUE(On("m_start") && On("m_calcStart"));
    EXPECT_FALSE(On("m_stop"));

    // The calculation fills its outputs and the Gain Setting the next measurement sends.
    Widget<QComboBox>(QString::fromUtf8("cmdIf_request_group2_memberProperty_lpm"))->setCurrentText(QString::fromUtf8("LPM"));
    Widget<QComboBox>(QString::fromUtf8("cmdIf_request_group2_memberProperty_gainModeM"))->setCurrentText(QString::fromUtf8("LPM G4"));
    EXPECT_TRUE(BoxTitlesOf("m_calcStart").isEmpty());
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Get Rx Gain Calculation result."));
    // The simulated front end starts at 60 dB; gain mode G4 takes 24 dB off and LPM another 3 dB,
    // which leaves 33.00.
    EXPECT_EQ(Label("cmdIf_response_group2_memberProperty_rfGainM"), QString::fromUtf8("33.00"));
    EXPECT_EQ(Label("cmdIf_response_group2_memberProperty_downlinkPower"), QString::fromUtf8("-70.00"));
    // The calculated gain must also land in the response group 1 spin box, because the next
    // measurement's request takes its gains from there and not from the group 2 label.
    EXPECT_DOUBLE_EQ(Widget<QDoubleSpinBox>(QLatin1String(kR1) + QString::fromUtf8("rfGainM"))->value(), 33.0);
    EXPECT_EQ(RequestValues(QString::fromUtf8("group1")).value(QString::fromUtf8("contRx")).toString(), QString::fromUtf8("false"));

    // A failed calculation keeps what it showed.
    InjectFaults("QuilCore_WCDMA_RxGainCalcV3=3");
    EXPECT_EQ(BoxTitlesOf("m_calcStart"), QStringList({"Get Rx Gain Calculation result failed."}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Get Rx Gain Calculation resultp failed."));
    // The label still reads the 33.00 of the successful run, which proves that the failed answer
    // did not overwrite the model.
    EXPECT_EQ(Label("cmdIf_response_group2_memberProperty_rfGainM"), QString::fromUtf8("33.00"));
    InjectFaults("");

    // Continuous: Stop is on from the click; Start and Calculate wait for the stop.
    Widget<QCheckBox>(QLatin1String(kG1) + QString::fromUtf8("contRx"))->setChecked(true);
    Button("m_start")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return LastStatus() == QString::fromUtf8("Cont RX start..."); }, 10000)) << LastStatus().toStdString();
    EXPECT_FALSE(On("m_start") || On("m_calcStart"));
    ASSERT_TRUE(QuilWaitFor([&] { return LastStatus() == QString::fromUtf8("Cont RX start..."); }, 10000));
    // Check box values travel as the texts "true" and "false", so they are compared as strings and
    // not as JSON booleans.
    EXPECT_EQ(RequestValues(QString::fromUtf8("group1")).value(QString::fromUtf8("contRx")).toString(), QString::fromUtf8("true"));
    EXPECT_FALSE(On("m_start") || On("m_calcStart"));
    quilsim::ClearJournal();
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX stop."));
    EXPECT_EQ(CountOf("QuilCore_WCDMA_TestStop"), 1);
    EXPECT_TRUE(On("m_start") && On("m_calcStart"));
    EXPECT_FALSE(On("m_stop"));

    // A failed continuous start keeps Stop; its stop gives the buttons back.
    InjectFaults("QuilCore_WCDMA_GetRssiV3=3");
    EXPECT_EQ(BoxTitlesOf("m_start"), QStringList({"Cont RX start failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX start failed."));
    // A failed continuous start does not return to the idle state by itself: Start stays off and
    // Stop stays on, so the stop is the way out. The next lines let that stop fail too and still
    // expect Start and Calculate back, so the buttons are given back whatever the stop's result
    // is.
    EXPECT_TRUE(On("m_stop"));
    EXPECT_FALSE(On("m_start"));
    InjectFaults("QuilCore_WCDMA_TestStop=3");
    EXPECT_EQ(BoxTitlesOf("m_stop"), QStringList({"Cont RX stop failed"}));
    EXPECT_TRUE(On("m_start") && On("m_calcStart"));

    // The window leaving the page stops a running reception; while none runs it sends nothing.
    InjectFaults("");
    // The faults must be gone first, since the failing TestStop of the block above would turn the
    // expected "Cont RX stop." into the failure text. The journal is cleared once for both halves:
    // the idle trigger leaves the count at 0, and the trigger during a reception raises it to 1.
    quilsim::ClearJournal();
    m_page->Slot_TriggerStopTest();
    EXPECT_EQ(CountOf("QuilCore_WCDMA_TestStop"), 0);
    ClickAndWait("m_start");
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return LastStatus() == QString::fromUtf8("Cont RX stop."); }, 10000));
    EXPECT_EQ(CountOf("QuilCore_WCDMA_TestStop"), 1);

    // A single measurement that fails: its own texts.
    Widget<QCheckBox>(QLatin1String(kG1) + QString::fromUtf8("contRx"))->setChecked(false);
    // The single and the continuous measurement use the same handset command, so the same fault
    // hits both. What differs is the page's texts, chosen by the "Cont Rx" tick, and that a single
    // measurement leaves Stop off.
    InjectFaults("QuilCore_WCDMA_GetRssiV3=3");
    EXPECT_EQ(BoxTitlesOf("m_start"), QStringList({"RSSI test failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("RSSI test failed."));
    EXPECT_FALSE(On("m_stop"));
}

TEST_F(WcdmaRxPagesTest, RssiV3AntennaChoiceEnablesThePathsWidgets)
{
    OpenWith(ProfileText("wcdma-interface1"), [] { return new CWcdmaRssiDockWidgetV3; });
    auto* antenna = Widget<QComboBox>(QLatin1String(kG1) + QString::fromUtf8("antenna"));
    // Looking the members up as plain QWidget lets one helper serve spin boxes and labels alike,
    // because being enabled is a property of the base class.
    const auto enabled = [this](const char* member) {
        return Widget<QWidget>(QLatin1String(kR1) + QLatin1String(member))->isEnabled();
    };
    // The choices are taken by index here because this interface's antenna texts can carry
    // trailing blanks, such as "Div ", which a search for "Div" would not match.
    antenna->setCurrentIndex(1);  // the diversity path
    EXPECT_FALSE(enabled("rfGainM") || enabled("rssiM"));
    EXPECT_TRUE(enabled("rfGainD") && enabled("rssiD"));
    antenna->setCurrentIndex(0);
    EXPECT_TRUE(enabled("rfGainM") && enabled("rssiM"));
    EXPECT_FALSE(enabled("rfGainD"));
}

TEST_F(WcdmaRxPagesTest, RssiV5AntennaChoiceEnablesThePathsWidgetsAndTheTextsAreTheModels)
{
    for (const char* profile : {"wcdma-interface2", "wcdma-interface3"}) {
        SCOPED_TRACE(profile);
        // The next profile describes another interface, and capability values cached from the
        // former one would fit the page to the wrong handset.
        ResetCapabilityCaches();
        OpenWith(ProfileText(profile), [] { return new CWcdmaRssiDockWidgetV5; });
        auto* antenna = Widget<QComboBox>(QLatin1String(kG1) + QString::fromUtf8("antenna"));
        EXPECT_EQ(antenna->currentText(), QString::fromUtf8("Both"));
        EXPECT_EQ(Widget<QSpinBox>(QLatin1String(kG1) + QString::fromUtf8("temperatureIndex"))->value(), 3);
        const auto enabled = [this](const char* member) {
            return Widget<QWidget>(QLatin1String(kR1) + QLatin1String(member))->isEnabled();
        };
        EXPECT_TRUE(enabled("rfGainM") && enabled("rfGainD"));
        // findText wants the exact text and answers -1 when it is missing, which would clear the
        // selection. The result gains, the RSSI and the used gain of the path not chosen go off
        // together, while "Both" keeps the two paths on.
        antenna->setCurrentIndex(antenna->findText(QString::fromUtf8("Div")));
        EXPECT_FALSE(enabled("rfGainM") || enabled("digGainM") || enabled("rssiM") || enabled("usedGainM"));
        EXPECT_TRUE(enabled("rfGainD") && enabled("rssiD"));
        antenna->setCurrentIndex(antenna->findText(QString::fromUtf8("Main")));
        EXPECT_TRUE(enabled("rfGainM") && enabled("rssiM"));
        EXPECT_FALSE(enabled("rfGainD") || enabled("digGainD") || enabled("rssiD"));
        // A caption is a label of its own, named after its member with "_caption" added, and its
        // text is compared character for character with the model's.
        const std::pair<const char*, const char*> captions[] = {
            {"cmdIf_request_group2_memberProperty_gainModeM_caption", "LNA Mode"},
            {"cmdIf_response_group1_memberProperty_rfGainM_caption", "RF Gain"},
            {"cmdIf_response_group1_memberProperty_usedGainM_caption", "Used Gain"},
            {"cmdIf_response_group2_memberProperty_downlinkPower_caption", "Recommand DL Power"},
            {"cmdIf_response_group2_memberProperty_calcStatus_caption", "Calculate Status"},
            {"cmdIf_request_group1_memberProperty_temperatureIndex_caption", "Temperature index"},
        };
        for (const auto& [name, text] : captions)
            EXPECT_EQ(Label(name), QLatin1String(text)) << name;
        m_page.reset();
        Disconnect();
    }
}

TEST_F(WcdmaRxPagesTest, RscpShowsTheCellsAndKeepsThePageOnFailure)
{
    OpenWith(ProfileText("wcdma-interface1", "[WcdmaRfTest]\nRssiDbm = -70\nCells = 3\n"), [] { return new CWcdmaRscpDockWidget; });
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaRscpDockWidget"));
    auto* table = Widget<QTableWidget>(QString::fromUtf8("cmdIf_response_group2_memberProperty_psc"));
    ASSERT_EQ(table->columnCount(), 7);
    // The table keeps 32 rows however many cells were found, so the cell count label, not the row
    // count, tells how many rows hold a result.
    EXPECT_EQ(table->rowCount(), 32);
    EXPECT_EQ(table->horizontalHeaderItem(6)->text(), QString::fromUtf8("Freq Error"));
    EXPECT_EQ(RequestValues(QString::fromUtf8("group1")).value(QString::fromUtf8("powerScan")).toString(), QString::fromUtf8("false"));
    EXPECT_TRUE(BoxTitlesOf("m_start").isEmpty());
    EXPECT_EQ(LastStatus(), QString::fromUtf8("RSCP test finished."));
    EXPECT_EQ(Label("cmdIf_response_group1_memberProperty_cellNum"), QString::fromUtf8("3"));
    EXPECT_EQ(table->item(1, 0)->text(), QString::fromUtf8("8"));  // the second cell's PSC
    // With three cells the rows 0 to 2 are filled. Row 3 is the first one past them and shows "0"
    // instead of a value left over or an empty item.
    EXPECT_EQ(table->item(3, 0)->text(), QString::fromUtf8("0"));

    // A failed search: its texts and box; the cells shown and the page's values stay, so the next
    // request still carries them.
    Widget<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_sampleNum"))->setValue(16);
    InjectFaults("QuilCore_WCDMA_GetRscp=3");
    EXPECT_EQ(BoxTitlesOf("m_start"), QStringList({"RSCP test failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("RSCP test failed."));
    EXPECT_EQ(Label("cmdIf_response_group1_memberProperty_cellNum"), QString::fromUtf8("3"));
    // The 16 was typed in before the failing run. Reading it back from a newly built request shows
    // that the failure did not put the page's settings back to the model's defaults.
    EXPECT_EQ(RequestValues(QString::fromUtf8("group1")).value(QString::fromUtf8("sampleNum")).toString(), QString::fromUtf8("16"));
    EXPECT_TRUE(On("m_start"));
    // A search cannot be stopped.
    quilsim::ClearJournal();
    m_page->Slot_TriggerStopTest();
    EXPECT_EQ(CountOf("QuilCore_WCDMA_TestStop"), 0);
}

TEST_F(WcdmaRxPagesTest, RscpV3SendsBandAndUarfcnAlone)
{
    OpenWith(ProfileText("wcdma-rf-mmrf", "Cells = 0\n"), [] { return new CWcdmaRscpDockWidgetV3; });
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaRscpDockWidgetV3"));
    // QJsonObject returns its keys in sorted order, so the expected list must be sorted too. A
    // further key would mean that the page sends a setting this interface does not take.
    EXPECT_EQ(RequestValues(QString::fromUtf8("group1")).keys(), (QStringList{QString::fromUtf8("band"), QString::fromUtf8("dlFreq")}));
    quilsim::ClearJournal();
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("RSCP test finished."));
    EXPECT_EQ(CountOf("QuilCore_WCDMA_GetRscpV3"), 1);
    // A search that finds no cell is a success: it has the finished status and shows a count of
    // "0".
    EXPECT_EQ(Label("cmdIf_response_group1_memberProperty_cellNum"), QString::fromUtf8("0"));
}

TEST_F(WcdmaRxPagesTest, ContRxReceivesUntilStoppedWithEveryShownSetting)
{
    OpenWith(ProfileText("wcdma-nvram"), [] { return new CWcdmaContRxDockWidget; });
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaContRxDockWidget"));
    // The shown controls reach the request.
    Widget<QCheckBox>(QLatin1String(kG1) + QString::fromUtf8("lpm"))->setChecked(true);
    Widget<QSpinBox>(QLatin1String(kG1) + QString::fromUtf8("tempIdx"))->setValue(5);
    const QJsonObject values = RequestValues(QString::fromUtf8("group1"));
    // The first two values were set above and the others are the page's defaults. This page sends
    // a ticked LPM box as "true", whereas the RSSI page of interface 0 sends the name "LPM".
    for (const auto& [member, value] : {std::pair<const char*, const char*>{"lpm", "true"}, {"tempIdx", "5"}, {"hwAgc", "ON"},
                                        {"gain", "40"}, {"antenna", "Main"}})
        EXPECT_EQ(values.value(QLatin1String(member)).toString(), QLatin1String(value)) << member;
    EXPECT_TRUE(BoxTitlesOf("m_start").isEmpty());
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX start..."));
    EXPECT_FALSE(On("m_start"));
    EXPECT_TRUE(On("m_stop"));
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX stop."));
    EXPECT_TRUE(On("m_start"));
    // Which of the three start commands is sent depends on the handset's capabilities. Failing
    // them all keeps the test independent of that choice.
    InjectFaults("QuilCore_WCDMA_StartContRx=3,QuilCore_WCDMA_StartContRxLpm=3,QuilCore_WCDMA_StartContRxDual=3");
    EXPECT_EQ(BoxTitlesOf("m_start"), QStringList({"Cont RX start failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX start failed."));
    // Unlike the RSSI page, this page gives Start back directly after a failed start, without a
    // stop in between.
    EXPECT_TRUE(On("m_start"));
}

TEST_F(WcdmaRxPagesTest, RssiOfInterfaceZeroMeasuresTheChannelRowAndSendsThePowerModeByName)
{
    OpenWith(ProfileText("wcdma-l1-first", "[WcdmaRfTest]\nRssiDbm = -70\n"), [] { return new CWcdmaRssiDockWidget; });
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaRssiDockWidget"));
    // The whole channel table is found under the name of its dlFrequency member. Its 36 columns
    // match the 36 channel entries of the command record.
    auto* channels = Widget<QTableWidget>(QString::fromUtf8("cmdIf_request_group2_memberProperty_dlFrequency"));
    EXPECT_EQ(channels->columnCount(), 36);
    EXPECT_EQ(Widget<QTableWidget>(QString::fromUtf8("cmdIf_response_group1_memberProperty_dlFrequency"))->rowCount(), 2);
    // The LPM check box reaches the measurement as the power mode's name.
    auto* lpm = Widget<QCheckBox>(QLatin1String(kG1) + QString::fromUtf8("lpm"));
    // The unticked state comes last on purpose of the sequence: the measurement below then runs
    // with "HPM" in its request.
    for (const bool ticked : {true, false}) {
        lpm->setChecked(ticked);
        const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(static_cast<CWcdmaRssiDockWidget*>(m_page.get())->BuildRequest())).object();
        EXPECT_EQ(request.value(QString::fromUtf8("cmdIf")).toObject().value(QString::fromUtf8("request")).toObject()
                      .value(QString::fromUtf8("group1")).toObject().value(QString::fromUtf8("memberValue")).toObject()
                      .value(QString::fromUtf8("lpm")).toString(),
                  ticked ? QString::fromUtf8("LPM") : QString::fromUtf8("HPM"));
    }
    EXPECT_TRUE(BoxTitlesOf("m_start").isEmpty());
    EXPECT_EQ(LastStatus(), QString::fromUtf8("RSSI test finished."));
    auto* out = Widget<QTableWidget>(QString::fromUtf8("cmdIf_response_group1_memberProperty_dlFrequency"));
    // Row 1 holds the RSSI and row 0 the frequency it belongs to. A missing item reads as an empty
    // text, so the test fails with a message instead of using a null pointer.
    EXPECT_EQ(out->item(1, 0) != nullptr ? out->item(1, 0)->text() : QString(), QString::fromUtf8("-70.00"));
    InjectFaults("QuilCore_WCDMA_GetRssi=3,QuilCore_WCDMA_GetRssiLpm=3,QuilCore_WCDMA_GetRssiElna=3");
    EXPECT_EQ(BoxTitlesOf("m_start"), QStringList({"RSSI test failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("RSSI test failed."));
    EXPECT_EQ(out->item(1, 0) != nullptr ? out->item(1, 0)->text() : QString(), QString::fromUtf8("-70.00"));
}

// The pages of interfaces 2 and 3: the eLNA type of each path from the band's RX capability
// (interface 3 hides the eLNA members), the calculation and a measurement.
TEST_F(WcdmaRxPagesTest, RssiV5ShowsTheEachPathsElnaTypeAndMeasures)
{
    struct SCase {
        const char* profile;
        bool elna;
        const char* call;
    };
    const SCase cases[] = {{"wcdma-interface2", true, "QuilCore_WCDMA_GetRssiV5"}, {"wcdma-interface3", false, "QuilCore_WCDMA_GetRssiV7"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        ResetCapabilityCaches();
        // The first two numbers after the band are the eLNA types of the main and the diversity
        // path. Main type 1 is what the page shows as "Bypass LowTxIso".
        OpenWith(ProfileText(c.profile, "RxBandCapability = 1: 1 0 4 1 1 0\n[WcdmaRfTest]\nRssiDbm = -66\n"),
                 [] { return new CWcdmaRssiDockWidgetV5; });
        EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaRssiDockWidgetV5"));
        auto* type = Widget<QLabel>(QLatin1String(kG1) + QString::fromUtf8("eLnaTypeM"));
        EXPECT_EQ(type->isVisible(), c.elna);
        if (c.elna)
            EXPECT_EQ(type->text(), QString::fromUtf8("Bypass LowTxIso"));
        EXPECT_TRUE(BoxTitlesOf("m_calcStart").isEmpty());
        EXPECT_EQ(LastStatus(), QString::fromUtf8("Get Rx Gain Calculation result."));
        quilsim::ClearJournal();
        EXPECT_TRUE(BoxTitlesOf("m_start").isEmpty());
        EXPECT_EQ(LastStatus(), QString::fromUtf8("RSSI test finished."));
        // The page class is the same for both profiles, so the journal is what shows that the
        // command follows the handset's interface, V5 for interface 2 and V7 for interface 3.
        EXPECT_EQ(CountOf(c.call), 1);
        EXPECT_EQ(Label("cmdIf_response_group1_memberProperty_rssiM"), QString::fromUtf8("-66.00"));
        m_page.reset();
        Disconnect();
    }
}

// With "Cont Rx" ticked, Stop is on from the click, before the handset answers the start; pressed
// then it is taken at once, the start's answer still shows, and the stop's answer gives the page
// back. The start is held at the handset until the stop was pressed. The stop reaches the handset
// beside the waiting start (the suite does not hold it back); the handset, asked on one link,
// answers it after the start it was asked first.
TEST_F(WcdmaRxPagesTest, RssiContRxStopIsOnFromTheClickAndTakenBeforeTheStartAnswers)
{
    struct SCase {
        const char* profile;
        const char* call;
        std::function<CRadioBenchPage*()> make;
    };
    const SCase cases[] = {
        {"wcdma-interface1", "QuilCore_WCDMA_GetRssiV3", [] { return new CWcdmaRssiDockWidgetV3; }},
        {"wcdma-interface2", "QuilCore_WCDMA_GetRssiV5", [] { return new CWcdmaRssiDockWidgetV5; }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        ResetCapabilityCaches();
        OpenWith(ProfileText(c.profile), c.make);
        Widget<QCheckBox>(QLatin1String(kG1) + QString::fromUtf8("contRx"))->setChecked(true);
        // The first gate. The start's hook reports through held that the command has reached the
        // handset, then blocks until release is fulfilled. held is atomic because the hook runs
        // outside the GUI thread, which meanwhile polls the flag. The hook's wait has no time
        // limit, so release must be fulfilled on every way out of the block below.
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> held{false};
        ASSERT_TRUE(quilsim::AtCall(c.call, 1, quilsim::ECallMoment::Before, [released, &held] {
            held = true;
            released.wait();
        }));
        // The second gate keeps the stop at the handset until the page has shown the start's
        // answer, so the order of the two statuses does not depend on thread timing. This wait
        // ends after ten seconds, so a page that never shows the text fails the test instead of
        // hanging it.
        std::promise<void> startShown;
        std::shared_future<void> shown = startShown.get_future().share();
        bool isShown = false;
        const QMetaObject::Connection showing = QObject::connect(
            m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus, m_page.get(),
            [&startShown, &isShown](const QString& text) {
                // A promise can be fulfilled once; a second set_value would throw, so isShown lets
                // a repeated status text pass.
                if (!isShown && text == QString::fromUtf8("Cont RX start...")) {
                    isShown = true;
                    startShown.set_value();
                }
            });
        ASSERT_TRUE(quilsim::AtCall("QuilCore_WCDMA_TestStop", 1, quilsim::ECallMoment::Before,
                                    [shown] { shown.wait_for(std::chrono::seconds(10)); }));
        // A failing ASSERT returns from the test at once. The destructor still releases the
        // waiting start in that case, and on the normal path it does so at the closing brace,
        // after the stop was clicked.
        struct SRelease {
            std::promise<void>& promise;
            ~SRelease() { promise.set_value(); }
        };
        {
            SRelease releaseAtEnd{release};
            quilsim::ClearJournal();
            Button("m_start")->click();
            ASSERT_TRUE(QuilWaitFor([&] { return held.load(); }, 10000));
            EXPECT_TRUE(On("m_stop"));
            EXPECT_FALSE(On("m_start") || On("m_calcStart"));
            Button("m_stop")->click();
            EXPECT_FALSE(On("m_stop")) << "the stop was not taken";
            EXPECT_FALSE(On("m_start") || On("m_calcStart"));
        }
        ASSERT_TRUE(QuilWaitFor([&] { return LastStatus() == QString::fromUtf8("Cont RX stop."); }, 10000))
            << LastStatus().toStdString();
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
        // The last status is already the stop's, so the start's text has to be looked up in the
        // recorded history of status signals.
        QStringList statuses;
        for (const QList<QVariant>& status : *m_status)
            statuses << status.at(0).toString();
        QObject::disconnect(showing);
        EXPECT_TRUE(statuses.contains(QString::fromUtf8("Cont RX start..."))) << statuses.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(CountOf(c.call), 1);
        EXPECT_EQ(CountOf("QuilCore_WCDMA_TestStop"), 1);
        EXPECT_TRUE(On("m_start") && On("m_calcStart"));
        EXPECT_FALSE(On("m_stop"));
        m_page.reset();
        Disconnect();
    }
}

}  // namespace
