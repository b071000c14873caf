// The NR TX pages offscreen on the example NR handset: the single-tone page's tone and its
// power-detector reading, the PUSCH pages' sync-type rules and DL-frequency calculator, and the
// APT profile page's selection round trip, Resets and transfer failures.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

#include "Controller/CNrBenchCore.h"
#include "QuilSimControl.h"
#include "View/Tx/CNrAptProfileDockWidgetV7.h"
#include "View/Tx/CNrPuschTxForcedDockWidgetV7.h"
#include "View/Tx/CNrPuschTxNormalDockWidgetV7.h"
#include "View/Tx/CNrSingleToneTxDockWidgetV7.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"
#include "testsupport/QuilWaitFor.h"

namespace nr_tx_pages_test {

using EState = CStartStopTestPage::EState;

// Builds the object name of a widget in request group 1: G1("band") gives
// "cmdIf_request_group1_memberProperty_band". The member must be spelled exactly as in the page's
// form, since findChild matches the whole name.
QString G1(const char* member)
{
    return QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member);
}

// Same scheme for request group 2, which the normal PUSCH page uses for its second uplink carrier:
// the band and frequency set here are the ones CC2 is calculated from.
QString G2(const char* member)
{
    return QString::fromUtf8("cmdIf_request_group2_memberProperty_") + QLatin1String(member);
}

// The label both PUSCH pages write the calculator's result to. It holds a frequency, "NA" after
// Cell Search is chosen, or "ERROR" after a failed fetch.
const QString kDlFrequency = QString::fromUtf8("cmdIf_response_group1_memberProperty_dlFrequency");

// Shared by the single-tone and PUSCH pages. The base depends on TPage, so unqualified names are
// not looked up in it: m_page is brought in by the using-declaration and the other inherited
// members are reached through this->.
template <typename TPage>
class NrTxPageTest : public PageFixture<TPage> {
protected:
    using PageFixture<TPage>::m_page;
    // The capability caches and the bench core outlive a page, so both are reset before the new
    // page is built. Tests call this again inside their loops to give a case a fresh page; extra
    // goes to ProfileText along with the profile name, for a case that needs its own settings.
    void Open(const char* extra = "")
    {
        this->ResetCapabilityCaches();
        CNrBenchCore::GetInstance()->TriggerResetAction();
        this->OpenWith(this->ProfileText("nr-v7", extra), [] { return new TPage; });
    }
    // ASSERT_NE needs a function returning void, so a missing widget is recorded as a failure with
    // its name and null goes back to the caller.
    template <typename TWidget>
    TWidget* Find(const QString& name)
    {
        auto* widget = m_page->template findChild<TWidget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // The states come back in the order the names were given, so one comparison checks a whole
    // button row: {true, false, true} for Start, Stop and Fetch means idle with Fetch on offer.
    std::vector<bool> Enabled(std::initializer_list<const char*> buttons)
    {
        std::vector<bool> states;
        for (const char* b : buttons)
            states.push_back(this->Button(b)->isEnabled());
        return states;
    }
    // For stops that are triggered without ClickAndWait. Both conditions are needed: the state
    // alone does not say that the page's outstanding work is over. Do not use it while a
    // transmission is meant to go on, because the state then stays Running and the wait runs out.
    void WaitIdle()
    {
        ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == EState::Idle && !m_page->IsBusy(); }, 10000));
    }
};

// ---- single tone

// A reading shows as the handset holds it, in 1/256 dB: every digit it needs, none more.
TEST(NrPdValueTextTest, RawReadingsShowInDbAsHeld)
{
    // The number is the raw value divided by 256: 3200 / 256 = 12.5 and 5913 / 256 = 23.09765625.
    // One step, 1/256, is exactly 0.00390625, so eight decimals hold any reading without rounding.
    // The two ends of the 16-bit range and both signs are covered.
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, "0"}, {3200, "12.5"}, {-32768, "-128"}, {32767, "127.99609375"}, {-2560, "-10"}, {1, "0.00390625"},
        {5913, "23.09765625"}, {-1, "-0.00390625"}};
    for (const auto& c : cases)
        EXPECT_EQ(CNrBenchCore::PdValueText(c.first), QLatin1String(c.second)) << c.first;
}

using NrSingleTonePageTest = NrTxPageTest<CNrSingleToneTxDockWidgetV7>;

// Goes through one tone in order: start, read while it runs, stop, read again without it. The
// second read depends on the stop having been done, and the box count at the end depends on
// nothing before it having raised a box.
TEST_F(NrSingleTonePageTest, TheToneRunsAndItsPowerDetectorIsReadWhileItDoes)
{
    Open();
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CNrSingleToneTxDockWidgetV7"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("Single Tone TX"));
    EXPECT_EQ(Find<QLabel>(G1("txPowerValue_caption"))->text(), QString::fromUtf8("TX Power (dBm)"));
    EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnFetchPd"}), (std::vector<bool>{true, false, true}));
    Find<QComboBox>(G1("band"))->setCurrentText(QString::fromUtf8("n78"));
    // The same 12.5 is expected back below as the power-detector text.
    Find<QDoubleSpinBox>(G1("txPowerValue"))->setValue(12.5);

    CMessageBoxRecorder boxes;
    // Emptied before the start, so that a stop found in the journal later belongs to this
    // sequence.
    quilsim::ClearJournal();
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Single Tone Tx start..."));
    ClickAndWait("m_btnFetchPd");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Finish fetch PD value."));
    EXPECT_EQ(Find<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_pdValue"))->text(), QString::fromUtf8("12.5"));
    // The tone goes on: Stop stays.
    EXPECT_EQ(m_page->State(), EState::Running);
    EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnFetchPd"}), (std::vector<bool>{false, true, true}));
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Single Tone Tx stop."));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    // This page stops through the MMRF call and passes the radio type in its detail text, whereas
    // the RSRP pages stop through QuilCore_NR_TestStop. One matching entry among the journal's
    // others is enough.
    bool sawRat1Stop = false;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        sawRat1Stop = sawRat1Stop || (e.function == "QuilCore_MMRF_TestStopV7" && e.detail.find("rat=1") != std::string::npos);
    EXPECT_TRUE(sawRat1Stop);

    // Without a tone the target has nothing to read: "Error" and the integrity message.
    ClickAndWait("m_btnFetchPd");
    // The status text is the same as after a good reading. Only the label and the message box tell
    // the two apart.
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Finish fetch PD value."));
    EXPECT_EQ(Find<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_pdValue"))->text(), QString::fromUtf8("Error"));
    // The recorder has been in place since before the start and was empty after the stop, so this
    // one box comes from the read without a tone.
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_TRUE(boxes.Boxes().at(0).m_mainMsg.contains(QString::fromUtf8("Get PD value from target failed")) ||
                boxes.Boxes().at(0).m_informativeText.contains(QString::fromUtf8("Get PD value from target failed")));

    // Switching the controls back on must follow the page's state and not simply enable
    // everything: no tone runs, so Stop stays off.
    m_page->DisableControls();
    EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnFetchPd"}), (std::vector<bool>{false, false, false}));
    m_page->EnableControls();
    EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnFetchPd"}), (std::vector<bool>{true, false, true}));
}

// One case fails the start, the other the stop. After a failure the button that can be tried again
// must be the one on offer.
TEST_F(NrSingleTonePageTest, FailuresShowTheirTextAndDialogAndLeaveTheRightButton)
{
    struct SCase {
        const char* fault;
        // A stop can only fail on a running tone, so that case first makes a good start, before
        // its fault is set.
        bool startFirst;
        const char* text;
        const char* title;
        // Start and Stop, in that order: a failed start leaves the page idle, {true, false}; a
        // failed stop leaves the tone counted as running, {false, true}.
        std::vector<bool> buttons;
    };
    const SCase cases[] = {
        {"QuilCore_MMRF_StartSingleToneTxV7=1", false, "Single Tone Tx start failed...", "Single Tone Tx start failed", {true, false}},
        {"QuilCore_MMRF_TestStopV7=1", true, "Single Tone Tx stop failed.", "Single Tone Tx stop failed", {false, true}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Open();
        Find<QComboBox>(G1("band"))->setCurrentText(QString::fromUtf8("n78"));
        if (c.startFirst)
            ClickAndWait("m_start");
        InjectFaults(c.fault);
        // Created after the preparing start, so the count below covers the failing click alone.
        CMessageBoxRecorder boxes;
        ClickAndWait(c.startFirst ? "m_stop" : "m_start");
        EXPECT_EQ(LastStatus(), QLatin1String(c.text));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.title));
        EXPECT_EQ(Enabled({"m_start", "m_stop"}), c.buttons);
        // The fault is lifted first, so the tone that survived the failed stop can be ended before
        // the next case opens a new page.
        InjectFaults("");
        if (c.startFirst)
            ClickAndWait("m_stop");
    }
}

// ---- PUSCH

using NrPuschForcedPageTest = NrTxPageTest<CNrPuschTxForcedDockWidgetV7>;
using NrPuschNormalPageTest = NrTxPageTest<CNrPuschTxNormalDockWidgetV7>;

// Changes the sync type step by step on one page. Each row differs from the one before it, because
// a combo box signals no change when it is set to the text it already shows.
TEST_F(NrPuschForcedPageTest, TheSyncTypeDecidesCalculateTheCellIdAndTheDlLabel)
{
    Open();
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("Forced PUSCH TX "));
    auto* sync = Find<QComboBox>(G1("syncType"));
    auto* cellId = Find<QSpinBox>(G1("cellId"));
    auto* dl = Find<QLabel>(kDlFrequency);
    // The model's default "Sync Free" is none of the list's texts: the first one stands.
    EXPECT_EQ(sync->currentText(), QString::fromUtf8("No Sync"));
    EXPECT_FALSE(Button("m_btnCalculate")->isEnabled());
    EXPECT_FALSE(dl->isEnabled());
    EXPECT_TRUE(cellId->isEnabled());

    struct SCase {
        const char* sync;
        bool calculate;
        bool cellIdOn;
        bool labelOn;
        const char* label;  // nullptr: as it was
    };
    const SCase cases[] = {
        {"Cell Search", true, false, true, "NA"},
        {"No Sync", false, true, false, nullptr},
        {"Force FOE", true, true, true, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.sync);
        if (sync->findText(QLatin1String(c.sync)) < 0)
            continue;  // the handset does not offer it
        // A marker to show whether the sync type writes to the label: Cell Search replaces it with
        // "NA", while the other two types must leave "12345" standing.
        dl->setText(QString::fromUtf8("12345"));
        sync->setCurrentText(QLatin1String(c.sync));
        EXPECT_EQ(Button("m_btnCalculate")->isEnabled(), c.calculate);
        EXPECT_EQ(cellId->isEnabled(), c.cellIdOn);
        EXPECT_EQ(dl->isEnabled(), c.labelOn);
        EXPECT_EQ(dl->text(), c.label ? QLatin1String(c.label) : QString::fromUtf8("12345"));
    }
    // A text that merely holds "No Sync" counts as no sync.
    EXPECT_FALSE(CNrPuschTxPage::IsSyncing(QString::fromUtf8("Force No Sync")));
}

// Three calculations on idle pages come first, then one during a transmission, where the buttons
// must return to the running state and not to the idle one.
TEST_F(NrPuschForcedPageTest, CalculateShowsTheDlFrequencyOrErrorAndKeepsARunningTransmissionStoppable)
{
    struct SCase {
        const char* extra;
        const char* band;
        int ulFrequency;
        const char* label;
        int boxes;
    };
    // Band n1 is paired with 190 MHz between uplink and downlink, so 1950000 kHz gives 1950000 +
    // 190000 = 2140000. Band n78 uses one frequency for both directions, so 3500000 stays as it
    // is. The third case makes the fetch fail through the profile.
    const SCase cases[] = {
        {"", "n1", 1950000, "2140000", 0},
        {"", "n78", 3500000, "3500000", 0},
        {"\n[NrRfTest]\nConfirmStatus = DlFrequency:1\n", "n1", 1950000, "ERROR", 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.label);
        Open(c.extra);
        Find<QComboBox>(G1("band"))->setCurrentText(QLatin1String(c.band));
        Find<QSpinBox>(G1("ulFrequency"))->setValue(c.ulFrequency);
        // A new page shows "No Sync" with Calculate off, so a syncing type has to be chosen before
        // the button can be clicked.
        Find<QComboBox>(G1("syncType"))->setCurrentText(QString::fromUtf8("Cell Search"));
        CMessageBoxRecorder boxes;
        // The busy signal must come exactly twice in each calculation, also in the one that fails.
        // A missing second signal would be caught here even when the label is right.
        QSignalSpy busy(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        ClickAndWait("m_btnCalculate");
        EXPECT_EQ(LastStatus(), QString::fromUtf8("Finish fetch DL frequence."));
        EXPECT_EQ(Find<QLabel>(kDlFrequency)->text(), QLatin1String(c.label));
        EXPECT_EQ(boxes.Boxes().size(), c.boxes);
        EXPECT_EQ(busy.count(), 2);
        EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnCalculate"}), (std::vector<bool>{true, false, true}));
    }

    // While the carrier transmits the calculator runs, and Stop comes back after it.
    Open();
    Find<QComboBox>(G1("band"))->setCurrentText(QString::fromUtf8("n78"));
    Find<QSpinBox>(G1("ulFrequency"))->setValue(3500000);
    Find<QComboBox>(G1("syncType"))->setCurrentText(QString::fromUtf8("Cell Search"));
    ClickAndWait("m_start");
    ASSERT_EQ(LastStatus(), QString::fromUtf8("Pusch TX start..."));
    EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnCalculate"}), (std::vector<bool>{false, true, true}));
    // A plain click and not ClickAndWait, so that the next line sees the page in the middle of the
    // calculation, with all three buttons off.
    Button("m_btnCalculate")->click();
    EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnCalculate"}), (std::vector<bool>{false, false, false}));
    // Waits for the busy flag only. The carrier is still transmitting, so WaitIdle, which also
    // wants the Idle state, would time out.
    ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
    EXPECT_EQ(Find<QLabel>(kDlFrequency)->text(), QString::fromUtf8("3500000"));
    EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnCalculate"}), (std::vector<bool>{false, true, true}));
    m_page->Slot_TriggerStopTest();
    WaitIdle();
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Pusch TX stop."));
}

// Each carrier gets a band with a different duplex rule, so the result shows which carrier was
// used: 2140000 can only come from CC1 on n1, and 3500000 from CC2 on n78.
TEST_F(NrPuschNormalPageTest, TheCsCarrierChoosesTheCarrierWhoseDlFrequencyIsCalculated)
{
    Open();
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("Normal PUSCH TX "));
    // At first sight the sync type shows "No Sync" (its default is none of its texts): the CS
    // carrier offers that sync type's carrier, disabled.
    ASSERT_EQ(Find<QComboBox>(G1("syncType"))->currentText(), QString::fromUtf8("No Sync"));
    auto* csCarrier = Find<QComboBox>(G1("csCCNum"));
    EXPECT_EQ(csCarrier->count(), 1);
    EXPECT_EQ(csCarrier->currentText(), QString::fromUtf8("CC1"));
    EXPECT_FALSE(csCarrier->isEnabled());
    // With a single uplink carrier the selector holds CC1 only. Two carriers and a syncing type
    // are set up before CC2 is looked for below.
    Find<QComboBox>(G1("ulCCNum"))->setCurrentText(QString::fromUtf8("2"));
    Find<QComboBox>(G1("band"))->setCurrentText(QString::fromUtf8("n1"));
    Find<QSpinBox>(G1("ulFrequency"))->setValue(1950000);
    Find<QComboBox>(G2("band"))->setCurrentText(QString::fromUtf8("n78"));
    Find<QSpinBox>(G2("ulFrequency"))->setValue(3500000);
    Find<QComboBox>(G1("syncType"))->setCurrentText(QString::fromUtf8("Cell Search"));
    const std::pair<const char*, const char*> cases[] = {{"CC1", "2140000"}, {"CC2", "3500000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto* carrier = Find<QComboBox>(G1("csCCNum"));
        ASSERT_GE(carrier->findText(QLatin1String(c.first)), 0);
        carrier->setCurrentText(QLatin1String(c.first));
        ClickAndWait("m_btnCalculate");
        EXPECT_EQ(Find<QLabel>(kDlFrequency)->text(), QLatin1String(c.second));
    }
    // No calculation while this page transmits.
    Find<QComboBox>(G1("ulCCNum"))->setCurrentText(QString::fromUtf8("1"));
    ClickAndWait("m_start");
    ASSERT_EQ(LastStatus(), QString::fromUtf8("Pusch TX start..."));
    // Unlike the forced page, which keeps Calculate on while its carrier transmits.
    EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnCalculate"}), (std::vector<bool>{false, true, false}));
    ClickAndWait("m_stop");
    EXPECT_EQ(Enabled({"m_start", "m_stop", "m_btnCalculate"}), (std::vector<bool>{true, false, true}));
    Find<QComboBox>(G1("syncType"))->setCurrentText(QString::fromUtf8("No Sync"));
    EXPECT_FALSE(Button("m_btnCalculate")->isEnabled());
}

// Under "No Sync" only a sync-type change turns Calculate off: EnableControls and a finished
// calculation offer it on both pages, and on the normal page (which calculates only while idle)
// a failed start and a stop offer it again; on the forced page those leave it as it was.
template <typename TPage>
using NrPuschPageTest = NrTxPageTest<TPage>;
using PuschPages = ::testing::Types<CNrPuschTxForcedDockWidgetV7, CNrPuschTxNormalDockWidgetV7>;
TYPED_TEST_SUITE(NrPuschPageTest, PuschPages);

// Runs once for each page type, with one list of steps for both. The fixture's base depends on the
// type parameter, so its members need this-> and its member templates the template keyword.
TYPED_TEST(NrPuschPageTest, NoSyncTurnsCalculateOffOnlyWhenChosen)
{
    // The only thing the expected values differ by: the two steps marked with it offer Calculate
    // on the normal page and leave it off on the forced one.
    const bool normal = std::is_same<TypeParam, CNrPuschTxNormalDockWidgetV7>::value;
    this->Open();
    auto* sync = this->template Find<QComboBox>(G1("syncType"));
    this->template Find<QComboBox>(G1("band"))->setCurrentText(QString::fromUtf8("n78"));
    this->template Find<QSpinBox>(G1("ulFrequency"))->setValue(3500000);
    ASSERT_EQ(sync->currentText(), QString::fromUtf8("No Sync"));
    auto calculate = [this] { return this->Button("m_btnCalculate")->isEnabled(); };
    EXPECT_FALSE(calculate());
    CMessageBoxRecorder boxes;
    // The step text selects the action: "EnableControls" calls the page, a name beginning with
    // "m_" is a button to click, and anything else is a sync type to choose. The order matters, as
    // every row starts from the state the last one left. EnableControls has to precede
    // m_btnCalculate, for example, because the button is off until then.
    const struct {
        const char* step;
        const char* fault;  // for a start
        bool on;            // Calculate afterwards
    } steps[] = {
        {"EnableControls", "", true},
        {"m_btnCalculate", "", true},
        {"Cell Search", "", true},
        {"No Sync", "", false},
        {"m_start", "", false},
        {"m_stop", "", normal},
        {"No Sync", "", false},
        {"m_start", "QuilCore_NR_StartPuschTx=1", normal},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        const QString step = QLatin1String(s.step);
        if (step == QLatin1String("EnableControls")) {
            this->m_page->DisableControls();
            EXPECT_FALSE(calculate());
            this->m_page->EnableControls();
        } else if (step.startsWith(QLatin1String("m_"))) {
            this->InjectFaults(s.fault);
            this->ClickAndWait(s.step);
            this->InjectFaults("");
        } else {
            // The second "No Sync" row finds that text already shown, and setting it again would
            // signal nothing. Going through Cell Search first makes it a real change. Without this
            // the normal page would keep the Calculate its stop had just offered, and the row
            // would fail.
            if (sync->currentText() == step)
                sync->setCurrentIndex(sync->findText(QString::fromUtf8("Cell Search")));
            sync->setCurrentText(step);
        }
        EXPECT_EQ(calculate(), s.on);
    }
}

// ---- APT profile

class NrAptPageTest : public PageFixture<CNrAptProfileDockWidgetV7> {
protected:
    // The page is built on a freshly reset core, as for the other TX pages. A test that opens a
    // second page drops the first one beforehand.
    void Open()
    {
        ResetCapabilityCaches();
        CNrBenchCore::GetInstance()->TriggerResetAction();
        OpenWith(ProfileText("nr-v7"), [] { return new CNrAptProfileDockWidgetV7; });
    }
    // Takes the name from the group on: "group9_memberProperty_paHighPd" becomes
    // "calDataIf_data_group9_memberProperty_paHighPd". Returns null for an unknown name without
    // recording a failure, so the callers check it where it matters.
    QTableWidget* Table(const char* name)
    {
        return m_page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_") + QLatin1String(name));
    }
    // Empty when the table is missing or the cell holds no decimal value; the null check comes
    // first because the second check needs a table. Callers test the result once before they use
    // it directly.
    std::optional<binding::CTableCell> Cell(const char* table, int row, int column)
    {
        QTableWidget* t = Table(table);
        if (!t || !binding::IsDecimalTableCell(t, row, column))
            return std::nullopt;
        return binding::CTableCell(t, row, column);
    }
    // Selects an entry the way a user does. The text is checked first, since setting an unknown
    // text on a list that cannot be edited would change nothing and the test would go on with the
    // old selection.
    void Choose(const char* member, const QString& text)
    {
        auto* selector = m_page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_") +
                                                       QLatin1String(member));
        ASSERT_NE(selector, nullptr);
        ASSERT_GE(selector->findText(text), 0) << text.toStdString();
        QFocusEvent focus(QEvent::FocusIn);
        // sendEvent delivers the event before it returns, so whatever the selector does on gaining
        // focus is finished before its text changes.
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentText(text);
    }
    // Leaves the bandwidth region alone: tests that call nothing else work on the region the page
    // shows by itself.
    void ChooseRoute0()
    {
        Choose("band", QString::fromUtf8("n78"));
        Choose("txRoute", QString::fromUtf8("0"));
    }
};

// Route 0's first bandwidth region holds four blocks: every one of its 64 points is offered, and
// the last reaches the handset (its record changes there alone) and comes back with a new Read.
TEST_F(NrAptPageTest, AFourBlockRecordOffersEveryPoint)
{
    Open();
    ChooseRoute0();
    // The button names take the tool's side: Upload reads the data from the handset into the page,
    // and Download writes the page's data to the handset.
    ClickAndWait("m_btnUpload");
    ASSERT_EQ(LastStatus(), QString::fromUtf8("Read data from target successfully."));
    // Lets updates that are still queued after the read reach the table before its cells are
    // looked at.
    QApplication::processEvents();
    QTableWidget* gains = Table("group7_memberProperty_paHighPaGain");
    // Four blocks of 16 points each make the 64 columns, numbered 0 to 63.
    ASSERT_EQ(gains->columnCount(), 64);
    for (int column = 0; column < 64; ++column)
        EXPECT_TRUE(binding::IsTableCellEnabled(gains, 0, column)) << column;
    // Writes the data back unedited before the snapshot. Whatever a write changes by itself is
    // then already in the baseline, and the comparison below shows the edit alone.
    ClickAndWait("m_btnDownload");
    const quilsim::HeldState before = quilsim::ReadHeldState(StateDir().toStdString());
    ASSERT_TRUE(heldedit::TypeIntoCell(gains, 0, 63, QString::fromUtf8("3.25")));
    ClickAndWait("m_btnDownload");
    ASSERT_EQ(LastStatus(), QString::fromUtf8("Write data to target successfully."));
    // An empty string is the good result; any other text says what differed and appears in the
    // failure message.
    EXPECT_EQ(heldedit::OneFieldChanged(heldedit::Changes(before, quilsim::ReadHeldState(StateDir().toStdString())), 2),
              std::string());
    // The old page goes before the new one is opened, so the 3.25 read back below comes from the
    // handset's stored state and not from a table that still held it.
    m_page.reset();
    Open();
    ChooseRoute0();
    ClickAndWait("m_btnUpload");
    EXPECT_EQ(binding::TableCellText(Table("group7_memberProperty_paHighPaGain"), 0, 63), QString::fromUtf8("3.25000"));
}

// Nothing is written to the handset after the first read: the edits must survive in the page
// itself while the regions take turns in the same table.
TEST_F(NrAptPageTest, BandwidthRegionsKeepTheirEditsAcrossARoundTrip)
{
    Open();
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CNrAptProfileDockWidgetV7"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("APT Profile"));
    ChooseRoute0();
    Choose("aggBwRegion", QString::fromUtf8("BW0"));
    ClickAndWait("m_btnUpload");
    ASSERT_EQ(LastStatus(), QString::fromUtf8("Read data from target successfully."));
    for (const char* table : {"group7_memberProperty_paHighPaGain", "group9_memberProperty_paHighPd"}) {
        SCOPED_TRACE(table);
        std::optional<binding::CTableCell> cell = Cell(table, 0, 2);
        ASSERT_TRUE(cell.has_value());
        cell->setValue(12.5);
        Choose("aggBwRegion", QString::fromUtf8("BW1"));
        // Shows that BW1 has a value of its own. If the regions shared one store, 12.5 would still
        // stand here, and the -3.25 entered next would overwrite it.
        EXPECT_NE(Cell(table, 0, 2)->value(), 12.5);
        Cell(table, 0, 2)->setValue(-3.25);
        Choose("aggBwRegion", QString::fromUtf8("BW0"));
        EXPECT_DOUBLE_EQ(Cell(table, 0, 2)->value(), 12.5);
        Choose("aggBwRegion", QString::fromUtf8("BW1"));
        EXPECT_DOUBLE_EQ(Cell(table, 0, 2)->value(), -3.25);
        // Back to BW0, so the next table's pass starts from the region its first edit is meant
        // for.
        Choose("aggBwRegion", QString::fromUtf8("BW0"));
    }
}

TEST_F(NrAptPageTest, EachResetZeroesItsOwnTableOnly)
{
    Open();
    ChooseRoute0();
    ClickAndWait("m_btnUpload");
    const std::pair<const char*, const char*> cases[] = {
        // the button, the table it zeroes; the other tables keep their values
        {"m_btnResetPaGain_3", "group8_memberProperty_paHighPaGain"},
        {"m_btnResetPd_3", "group9_memberProperty_paHighPd"},
    };
    // Two gain tables and two power-detector tables. Each button may touch one of its pair, so the
    // neighbour of the same kind is where a wrong target would show.
    const char* tables[] = {"group7_memberProperty_paHighPaGain", "group8_memberProperty_paHighPaGain",
                            "group9_memberProperty_paHighPd", "group10_memberProperty_paHighPd"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Every decimal cell is refilled for each button. This brings back the table the previous
        // button zeroed and makes sure a 0 found later comes from this reset and not from the data
        // read.
        for (const char* table : tables) {
            QTableWidget* t = Table(table);
            ASSERT_NE(t, nullptr) << table;
            for (int row = 0; row < t->rowCount(); ++row)
                for (int column = 0; column < t->columnCount(); ++column)
                    if (binding::IsDecimalTableCell(t, row, column))
                        binding::CTableCell(t, row, column).setValue(1.5);
        }
        m_page->findChild<QPushButton*>(QLatin1String(c.first))->click();
        // Checked straight after the click, without waiting: a reset works on the page's tables
        // and must not start a transfer.
        EXPECT_FALSE(m_page->IsBusy());
        for (const char* table : tables) {
            const bool zeroed = QLatin1String(table) == QLatin1String(c.second);
            QTableWidget* t = Table(table);
            // Counts the cells compared, as a table without decimal cells would otherwise pass
            // with nothing checked.
            int cells = 0;
            for (int row = 0; row < t->rowCount(); ++row)
                for (int column = 0; column < t->columnCount(); ++column)
                    if (binding::IsDecimalTableCell(t, row, column)) {
                        ++cells;
                        EXPECT_EQ(binding::CTableCell(t, row, column).value(), zeroed ? 0.0 : 1.5)
                            << table << " " << row << "," << column;
                    }
            EXPECT_GT(cells, 0) << table;
        }
    }
}

TEST_F(NrAptPageTest, AFailedWriteShowsItsTextAndBox)
{
    Open();
    ChooseRoute0();
    ClickAndWait("m_btnUpload");
    // The target refusing the write: the status and a box titled without the full stop; the
    // buttons come back for another try.
    CMessageBoxRecorder boxes;
    // Set after the read, so the page holds valid data and only the write is refused.
    InjectFaults("QUIL_MMRf_SetTxRxCalDataV7_r=5");
    ClickAndWait("m_btnDownload");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Write data to target failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Write data to target failed"));
    EXPECT_TRUE(Button("m_btnDownload")->isEnabled());
    // The same button on the same page must succeed once the fault is lifted, which shows that a
    // refused write leaves nothing behind that blocks the next one.
    InjectFaults("");
    ClickAndWait("m_btnDownload");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Write data to target successfully."));
}

}  // namespace nr_tx_pages_test
