// The LTE continuous RX pages on the example handsets of their generations: each page binds its
// model, packages the request its target expects and runs start/stop cycles, by its buttons and
// by the window's stop on a tab change; a failed start is told by the status text alone.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "View/Rx/CLteContRxDockWidget.h"
#include "View/Rx/CLteContRxDockWidgetV1.h"
#include "View/Rx/CLteContRxDockWidgetV2.h"
#include <QLabel>
#include "QuilSimControl.h"
#include "testsupport/PageFixture.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace lte_cont_rx_pages_test {

using PageFactory = std::function<CLteContRxTestPage*()>;

// The lambda's Page pointer converts to the CLteContRxTestPage pointer that PageFactory returns,
// so one fixture can open page classes of different generations. No widget is built until the
// factory is called, which lets the case list below hold factories instead of pages.
template <typename Page>
PageFactory Make()
{
    return [] { return new Page; };
}

class LteContRxPagesTest : public PageFixture<CLteContRxTestPage> {
protected:
    static std::string Profile(const char* name, const char* extra = "") { return ProfileText(name, extra); }
    void Open(const char* profile, const PageFactory& make) { OpenWith(Profile(profile), make); }
};

// One row of the cycle test: the page to open, the profile it runs on and the calls and values
// expected of it. The record must point to a text, never be null, because the test looks at its
// first character to see whether there is anything to compare.
struct SPageCase {
    const char* name;
    const char* profile;
    PageFactory make;
    // The object name the page must carry. It can differ from the class name: the V1 row expects
    // CContRxDockWidget.
    const char* dockName;
    const char* startCall;
    const char* stopCall;
    // Request values (group, member, text) the defaults give on the profile's handset.
    std::vector<std::vector<const char*>> request;
    // The start's request record as the target journals it; empty: not checked.
    const char* record;
};

// Joins the page fixture with the row interface, so the body opens whichever page GetParam names
// and the same cycle runs once for each row.
class LteContRxPageCycleTest : public LteContRxPagesTest, public ::testing::WithParamInterface<SPageCase> {};

// The journal is cleared once, before the idle stop, and the call counts then add up to the end of
// the test. A step added in between that starts or stops the reception changes the numbers
// expected further down.
TEST_P(LteContRxPageCycleTest, SendsItsDefaultsStartsStopsAndStopsWhenLeft)
{
    const SPageCase& c = GetParam();
    Open(c.profile, c.make);
    EXPECT_EQ(m_page->objectName(), QLatin1String(c.dockName));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("Continuous RX"));
    // Each row is group, member, text, and the values are compared as strings. A member packaged
    // as a JSON boolean would read as an empty string here, so enableCA has to travel as the text
    // "false".
    for (const auto& r : c.request)
        EXPECT_EQ(RequestValues(QLatin1String(r[0])).value(QLatin1String(r[1])).toString(), QLatin1String(r[2]))
            << r[0] << "." << r[1];
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());

    // Idle: the window's stop does nothing.
    quilsim::ClearJournal();
    m_page->Slot_TriggerStopTest();
    EXPECT_FALSE(m_page->IsBusy());
    // A zero count straight after the clear shows that the idle stop sent no command, rather than
    // one whose answer was ignored. It is also the base for the counts of 1 and 2 below.
    EXPECT_EQ(CountOf(c.stopCall), 0);

    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test start..."));
    EXPECT_FALSE(Button("m_start")->isEnabled());
    EXPECT_TRUE(Button("m_stop")->isEnabled());
    const auto starts = EntriesOf(c.startCall);
    // An assertion that ends the test, because the lines after it index the first entry and would
    // read past an empty list if the start had not been journaled.
    ASSERT_EQ(starts.size(), 1u) << c.startCall;
    EXPECT_EQ(starts[0].result, 0);
    // Tests the first character: an empty record skips the comparison, and such a row checks only
    // that the start was called once with result 0.
    if (*c.record)
        EXPECT_NE(starts[0].detail.find(std::string("req=") + c.record), std::string::npos) << starts[0].detail;

    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stop."));
    // Exactly one, since the idle stop before the start added nothing.
    EXPECT_EQ(CountOf(c.stopCall), 1) << c.stopCall;
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());

    // Started again and left (the window's stop on a tab change).
    ClickAndWait("m_start");
    // This call does not wait for the target, so the state and the busy flag are polled until both
    // have settled. Reading the journal or the status text earlier could still find the running
    // reception.
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CStartStopTestPage::EState::Idle && !m_page->IsBusy(); },
                            10000));
    // The button's stop and the window's stop together. Both go through the same command, so the
    // count rises from 1 to 2.
    EXPECT_EQ(CountOf(c.stopCall), 2) << c.stopCall;
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stop."));
}

// In the V0 record, bytes 98 53 are the frequency 21400 (0x5398) with the low byte first. The
// closing 00 05 00 05 are the two gains: 40 times 32 is 1280, or 0x0500. V1 leaves its record
// empty, so its request is checked through the page's values alone.
std::vector<LteContRxPageCycleTest::ParamType> PagesOfLteContRxPageCycleTest()
{
    return {
        // Band 1's middle frequency (the stored "1" lies outside every range), FDD, 25 RB, gains 40
        // (in 1/32 dB on the wire).
        SPageCase{"V0", "lte-band", Make<CLteContRxDockWidget>(), "CLteContRxDockWidget", "QuilCore_LTE_StartContRx",
                  "QuilCore_LTE_TestStop",
                  {{"group1", "band", "1"},
                   {"group1", "dlFrequency", "21400"},
                   {"group1", "duplexMode", "FDD"},
                   {"group1", "bandwidth", "25 RB"},
                   {"group1", "maingain", "40"},
                   {"group1", "divgain", "40"}},
                  "01019853020000050005"},
        // Without CA the single-carrier start, after the RX common configuration.
        SPageCase{"V1", "lte-ca", Make<CLteContRxDockWidgetV1>(), "CContRxDockWidget", "QuilCore_LTE_StartContRx",
                  "QuilCore_LTE_TestStop",
                  {{"group1", "enableCA", "false"},
                   {"group2", "band", "1"},
                   {"group2", "dlBandwidth", "25 RB"},
                   {"group2", "dlFreq", "21400"},
                   {"group2", "duplexMode", "FDD"},
                   {"group2", "mainGain", "40"}},
                  ""}
    };
}

// The row's name becomes the end of the test's name, as in
// SendsItsDefaultsStartsStopsAndStopsWhenLeft/V0. GoogleTest needs these names to be unique and
// made of letters, digits or underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Pages, LteContRxPageCycleTest,
    ::testing::ValuesIn(PagesOfLteContRxPageCycleTest()),
    [](const ::testing::TestParamInfo<SPageCase>& info) { return std::string(info.param.name); });

// Runs both failures on one page, with a good start between them, because Stop can only be pressed
// while the reception runs.
TEST_F(LteContRxPagesTest, AFailedStartOrStopIsToldByTheStatusTextAlone)
{
    Open("lte-band", Make<CLteContRxDockWidget>());
    // Lives until the end of the test, so the closing check for no boxes covers the failed start,
    // the good start and the failed stop.
    CMessageBoxRecorder boxes;
    InjectFaults("QuilCore_LTE_StartContRx=5");
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test failed..."));
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());

    // With the start fault still in place the next start would fail too, Stop would stay disabled
    // and the stop failure could not be reached.
    quilsim::ClearFaults();
    ClickAndWait("m_start");
    InjectFaults("QuilCore_LTE_TestStop=5");
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stop failed..."));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST_F(LteContRxPagesTest, APageLeftWhileItsStartIsInFlightStopsTheReceptionOnceItRuns)
{
    // The added latency holds the start in flight long enough for the test to act in the middle of
    // it.
    OpenWith(Profile("lte-band", "\n[LteRfTest]\nLatencyMs = 300\n"), Make<CLteContRxDockWidget>());
    quilsim::ClearJournal();
    // A plain click, not ClickAndWait, since the test has to go on before the start has finished.
    // The check of the Starting state proves that the stop below really arrives in that window.
    Button("m_start")->click();
    ASSERT_EQ(m_page->State(), CStartStopTestPage::EState::Starting);
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CStartStopTestPage::EState::Idle && !m_page->IsBusy(); },
                            10000));
    // The list is compared in order: one start, then one stop. The early stop request is neither
    // lost nor sent ahead of the start, and it is not sent twice.
    EXPECT_EQ(CallsAmong({"QuilCore_LTE_StartContRx", "QuilCore_LTE_TestStop"}),
              (std::vector<std::string>{"QuilCore_LTE_StartContRx", "QuilCore_LTE_TestStop"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stop."));
}

TEST_F(LteContRxPagesTest, V1WarnsWhenCaIsTickedOnABandWithoutCombinations)
{
    Open("lte-ca", Make<CLteContRxDockWidgetV1>());
    auto* enableCa = m_page->findChild<QCheckBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_enableCA"));
    auto* caConfig = m_page->findChild<QComboBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_caConfig"));
    auto* band = m_page->findChild<QComboBox*>(QString::fromUtf8("cmdIf_request_group2_memberProperty_band"));
    // The three widgets are found by name and used as plain pointers from here on, so a renamed
    // member ends the test here instead of crashing it.
    ASSERT_TRUE(enableCa && caConfig && band);
    // Filling the lists while binding never warned; the box starts unticked.
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(enableCa->isChecked());
    ASSERT_TRUE(enableCa->isEnabled());
    // Visits each band and notes the text caConfig shows for it. The bands needed are then found
    // from the profile's own lists, not fixed by number. The index already selected changes
    // nothing when set again, but its list was filled when the page was bound.
    std::vector<std::pair<QString, QString>> combos;
    for (int i = 0; i < band->count(); ++i) {
        band->setCurrentIndex(i);
        combos.emplace_back(band->currentText(), caConfig->currentText());
    }
    const auto null = std::find_if(combos.begin(), combos.end(), [](const auto& c) { return c.second == "Null"; });
    const auto some = std::find_if(combos.begin(), combos.end(), [](const auto& c) { return c.second != "Null"; });
    // Both iterators are dereferenced below, so the profile must offer at least one band with
    // combinations and one without.
    ASSERT_TRUE(null != combos.end() && some != combos.end());
    EXPECT_TRUE(boxes.Boxes().isEmpty());  // unticked: no warning

    // The band with combinations is chosen before the box is ticked, so ticking raises no warning
    // and the single box counted later can only come from the change of band.
    band->setCurrentText(some->first);
    enableCa->click();
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    band->setCurrentText(null->first);  // the new list holds "Null" alone
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Enable CA"));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Get CA mode RX path setting value failed"));
    EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QString::fromUtf8("Please check the SW load configuration."));
    enableCa->click();  // unticking says nothing
    enableCa->click();
    // One box from the band change and one from ticking again on the band without combinations;
    // unticking added none. The recorder keeps its entries, so this is the total, not the latest
    // step's number.
    EXPECT_EQ(boxes.Boxes().size(), 2);
    EXPECT_TRUE(enableCa->isChecked());
    // The start is not blocked and carries "Null".
    EXPECT_EQ(RequestValues(QString::fromUtf8("group1")).value(QString::fromUtf8("caConfig")).toString(), QString::fromUtf8("Null"));
}

// The same injected fault as on the lte-band page, which opens no box. Here the status text is the
// same but one dialog comes with it, so the two pages must not be given a common failure path
// without keeping this difference.
TEST_F(LteContRxPagesTest, V1FailedStartShowsTheResultCodeDialog)
{
    Open("lte-ca", Make<CLteContRxDockWidgetV1>());
    CMessageBoxRecorder boxes;
    InjectFaults("QuilCore_LTE_StartContRx=5");
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test failed..."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Cont RX test failed"));
}

TEST_F(LteContRxPagesTest, V2CalculatesRoutesShowsThemAndStartsAndStops)
{
    Open("lte-ca-v2", Make<CLteContRxDockWidgetV2>());
    auto* calculate = m_page->findChild<QAbstractButton*>(QString::fromUtf8("calculatePushButton"));
    ASSERT_TRUE(calculate && calculate->isEnabled());
    quilsim::ClearJournal();
    ClickAndWait("calculatePushButton");
    EXPECT_EQ(CountOf("QuilCore_LTE_CalculateRouteV2"), 1);
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX calculate route done"));
    auto* port = m_page->findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group2_memberProperty_rxmPortC1"));
    auto* srx = m_page->findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group2_memberProperty_srxC1"));
    auto* second = m_page->findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group2_memberProperty_rxmPortC2"));
    ASSERT_TRUE(port && srx && second);
    // Only the beginning of the port is compared, so the check holds for whichever first-path port
    // the handset gives.
    EXPECT_TRUE(port->text().startsWith(QString::fromUtf8("RX_IO_PRX"))) << port->text().toStdString();
    EXPECT_EQ(srx->text(), QString::fromUtf8("SRX0"));
    EXPECT_EQ(second->text(), QString());  // one RX carrier counted
    EXPECT_TRUE(calculate->isEnabled());

    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test started..."));
    EXPECT_FALSE(calculate->isEnabled());  // not while the target receives
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CStartStopTestPage::EState::Idle && !m_page->IsBusy(); },
                            10000));
    // This page's texts read "started..." and "stopped.", unlike "start..." and "stop." on the
    // other two, so the texts cannot be shared between the pages.
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stopped."));
    EXPECT_TRUE(calculate->isEnabled());
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop"), 1);
    EXPECT_TRUE(calculate->isEnabled());
}

// Covers two different failures in turn. First the call itself fails through the fault and a
// dialog is shown; then the call succeeds but its answer carries the status 2 set in the profile,
// which is told by the core's message.
TEST_F(LteContRxPagesTest, V2RouteFailureShowsTheDialogAndKeepsTheLabels)
{
    OpenWith(Profile("lte-ca-v2", "\n[LteRfTest]\nRouteStatusV2 = 2\n"), Make<CLteContRxDockWidgetV2>());
    CMessageBoxRecorder boxes;
    InjectFaults("QuilCore_LTE_CalculateRouteV2=5");
    ClickAndWait("calculatePushButton");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX calculate route failed..."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Cont RX calculate route failed"));
    // The fault has to go before the second calculation, otherwise the call would fail again and
    // the status in the answer would never be looked at.
    quilsim::ClearFaults();
    // A failed status: the core's message, every label empty.
    ClickAndWait("calculatePushButton");
    EXPECT_EQ(LastStatus(), QString::fromUtf8(
        "Getting Tx & Rx Route Information Status is failed!\n Error code: RF_TEST_GET_TXRX_ROUTE_INFO_STATUS_ERR1"));
    EXPECT_EQ(m_page->findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group2_memberProperty_srxC1"))->text(), QString());
}

}  // namespace lte_cont_rx_pages_test
