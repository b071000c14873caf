// The TDSCDMA Radio Bench's window and pages offscreen: the UBIN set-up and L1 reset on every
// show before the pages are built, the failed set-ups' boxes, the leave on close, and the
// continuous TX page's start and stop at one UARFCN.
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "View/Afc/CTdscdmaAfcDockWidget.h"
#include "View/BBReg/CTdscdmaBBRegDockWidget.h"
#include "View/CTdscdmaRadioBenchForm.h"
#include "View/Dpch/CTdscdmaDpchTxDockWidget.h"
#include "View/Rssi/CTdscdmaRssiDockWidget.h"
#include "View/Rx/CTdscdmaPathlossDockWidget.h"
#include "View/Tadc/CTdscdmaTadcDockWidget.h"
#include "View/Tx/CTdscdmaContTxDockWidget.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/binding/WidgetBinderTable.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Counts the journal entries whose function name equals the given one exactly and whose detail
// contains the given fragment anywhere. The journal covers everything since it was last cleared,
// so a test that counts from a certain moment clears it at that moment.
int WindowCalls(const char* function, const char* detail = "")
{
    int count = 0;
    // Each comparison is a bool added to the int, so a matching entry adds 1 and any other adds 0.
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        count += e.function == function && e.detail.find(detail) != std::string::npos;
    return count;
}

// Target set-up shared by the window and page tests below: one modem with GSM and TD-SCDMA, UBIN
// mode available and no TADC capability under MMRF.
class TdscdmaWindowTest : public CConnectedTest {
protected:
    // more: further lines of [Capability.MMRF].
    void ConnectTds(const char* more = "")
    {
        // Cached capabilities are dropped before connecting, since one test may connect twice with
        // different capability lines, as the AFC data test does, and must not see the first
        // target's answers.
        ResetCapabilityCaches();
        // The MMRF section comes last in the text so that whatever is appended still belongs to
        // it. Each appended line needs its own line end, as in "AfcVersion = none\n".
        ConnectWith(std::string("[Target]\nModems = 1\n[Modem0]\nRats = GSM, TDSCDMA\n[Capability.TDSCDMA]\nUbinMode = true\n"
                                "[Capability.MMRF]\nTadc = none\n") +
                    more);
    }
};

// One window object goes through two failed shows, two good ones and a close, which proves that a
// failed set-up leaves the window able to start over on its next show.
TEST_F(TdscdmaWindowTest, FailedSetUpsTellTheirCodeAndThePagesComeAfterOneThatSucceeds)
{
    ConnectTds();
    CTdscdmaRadioBenchForm window;
    struct SCase {
        const char* faults;
        const char* mainText;
        const char* informativeText;
    };
    // The rows follow the order of the set-up: the first stops it at the UBIN mode, the second
    // lets that pass and stops it at the L1 reset.
    const SCase cases[] = {
        {"JQD_UBIN_MODE_SETUP_r=1", "Ubin init failed.", "Please recheck SW load stability or connection status."},
        {"JQD_CAL_tl1_reset_r=1", "Quil command execute failed.", "TDSCDMA reset command failed."},
    };
    for (const SCase& c : cases) {
        // The faults given here have to take the place of the previous row's. If the UBIN fault
        // stayed active, the second row would still get "Ubin init failed.".
        InjectFaults(c.faults);
        // The recorder is made anew for each row and before the show, so the box raised during
        // set-up is caught and the count of one covers this row alone.
        CMessageBoxRecorder boxes;
        window.show();
        ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init failed."); }, 10000))
            << window.StatusText().toStdString();
        ASSERT_EQ(boxes.Boxes().size(), 1) << c.faults;
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("TDSCDMA Radio bench"));
        EXPECT_TRUE(boxes.Boxes().at(0).m_mainMsg == QLatin1String(c.mainText)) << c.faults;
        EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QLatin1String(c.informativeText)) << c.faults;
        // After the failure the window must accept input again, yet hold no page; the TADC page
        // stands for the pages in that check.
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(window.findChild<CTdscdmaTadcDockWidget*>(), nullptr);
        // Showing a visible widget does nothing in Qt, so the window is hidden to make the next
        // show start the set-up again.
        window.hide();
    }
    InjectFaults("");
    // Clearing here drops the calls of the failed shows, so the counts below start with the first
    // show that succeeds.
    quilsim::ClearJournal();
    window.show();
    // The pages are built only after both set-up calls succeed, so once the continuous TX page
    // exists both calls must already be in the journal, once each.
    ASSERT_TRUE(QuilWaitFor([&] { return window.findChild<CTdscdmaContTxDockWidget*>() != nullptr; }, 10000));
    EXPECT_EQ(WindowCalls("JQD_UBIN_MODE_SETUP_r", "mode=1"), 1);
    EXPECT_EQ(WindowCalls("JQD_CAL_tl1_reset_r"), 1);
    window.hide();
    window.show();
    // The journal was not cleared since the first good show, so a total of 2 means that the second
    // show made exactly one more reset.
    ASSERT_TRUE(QuilWaitFor([&] { return WindowCalls("JQD_CAL_tl1_reset_r") == 2; }, 10000));
    // The reset's journal entry does not yet mean that the window is done with it, so the status
    // text is awaited too before the pages are counted.
    ASSERT_TRUE(QuilWaitFor(
        [&] { return window.StatusText() == QString::fromUtf8("Init Ubin and reset status successfully."); }, 10000));
    // The second show repeats the set-up but keeps the pages it has; a second copy would make this
    // 2.
    EXPECT_EQ(window.findChildren<CTdscdmaContTxDockWidget*>().size(), 1);

    window.close();
    // The journal still includes the hide between the two good shows, so a count of 1 also shows
    // that hiding does not leave UBIN mode and closing does. There is no wait, so the leave has to
    // be finished when close() returns.
    EXPECT_EQ(WindowCalls("JQD_UBIN_MODE_SETUP_r", "mode=0"), 1);
    EXPECT_EQ(window.StatusText(), QString::fromUtf8("Deinit Ubin flow successfuly."));
}

TEST_F(TdscdmaWindowTest, ContinuousTxStartsAndStopsAtOneUarfcn)
{
    ConnectTds();
    CTdscdmaContTxDockWidget page;
    // The spy is connected before the show because showing the page starts its initialisation, and
    // a signal sent earlier than the connection would be lost.
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* start = page.findChild<QToolButton*>(QString::fromUtf8("m_start"));
    auto* stop = page.findChild<QToolButton*>(QString::fromUtf8("m_stop"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);
    // Calls made while the page initialised are dropped, leaving only those caused by the two
    // clicks.
    quilsim::ClearJournal();
    start->click();
    // click() on a disabled button does nothing in Qt, so the test must wait for Stop to become
    // enabled before it clicks it. Start becoming enabled again marks the end of the stop.
    ASSERT_TRUE(QuilWaitFor([&] { return stop->isEnabled(); }, 10000));
    stop->click();
    ASSERT_TRUE(QuilWaitFor([&] { return start->isEnabled(); }, 10000));
    // Start and stop go through the same function and differ only in the detail text, so the
    // fragment tells them apart. The general stop call must not be used in their place.
    EXPECT_EQ(WindowCalls("JQD_RFTEST_TXOn_r", "on="), 1);
    EXPECT_EQ(WindowCalls("JQD_RFTEST_TXOn_r", "off="), 1);
    EXPECT_EQ(WindowCalls("JQD_CAL_stop_r"), 0);
}

TEST_F(TdscdmaWindowTest, AfcCalculatorShowsTheWorkedExampleAndRefusalsChangeNoField)
{
    ConnectTds();
    CTdscdmaAfcDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto spin = [&](const char* name) { return page.findChild<QSpinBox*>(QLatin1String(name)); };
    auto* error1 = page.findChild<QLineEdit*>(QString::fromUtf8("m_edtFreqError1"));
    auto* error2 = page.findChild<QLineEdit*>(QString::fromUtf8("m_edtFreqError2"));
    auto* slope = page.findChild<QDoubleSpinBox*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
    auto* calculate = page.findChild<QPushButton*>(QString::fromUtf8("m_btnCalculate"));
    QSpinBox* initDac = spin("cmdIf_response_group1_memberProperty_initAfcdac");
    ASSERT_TRUE(error1 && error2 && slope && calculate && initDac);
    // The example's numbers: DAC 4096 gives an error of -1000 and DAC 5000 one of 2000. The zero
    // crossing lies a third of the way along, at 4096 + 904 * 1000 / 3000 = 4397.33, which is
    // shown as 4397.
    spin("cmdIf_request_group1_memberProperty_afcdac1")->setValue(4096);
    spin("cmdIf_request_group1_memberProperty_afcdac2")->setValue(5000);
    spin("cmdIf_request_group1_memberProperty_uarfcn")->setValue(9550);
    error1->setText(QString::fromUtf8("-1000"));
    error2->setText(QString::fromUtf8("2000"));
    {
        // This recorder has its own scope so that it is gone before the refusal loop creates
        // others. The results are read straight after the click, so the calculation has to run
        // inside it.
        CMessageBoxRecorder boxes;
        calculate->click();
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
    EXPECT_EQ(initDac->value(), 4397);
    // The slope shown is one that a whole inverse word can express: 4096 / 2619 = 1.563956.
    EXPECT_EQ(slope->text(), QString::fromUtf8("1.563956"));

    struct SRefusal {
        const char* error1;
        const char* error2;
        EMessageBoxType type;
    };
    // Two equal errors such as 7 and 7 leave no frequency difference to divide by and give an
    // error box. 100 and 100.0 are equal as numbers too, yet are refused with a warning, so the
    // kind of box tells the two refusals apart.
    const SRefusal refusals[] = {{"", "2000", EMessageBoxType_Warning},
                                 {"7", "7", EMessageBoxType_Error},
                                 {"100", "100.0", EMessageBoxType_Warning}};
    for (const SRefusal& r : refusals) {
        error1->setText(QLatin1String(r.error1));
        error2->setText(QLatin1String(r.error2));
        CMessageBoxRecorder boxes;
        calculate->click();
        ASSERT_EQ(boxes.Boxes().size(), 1) << r.error1 << " " << r.error2;
        EXPECT_EQ(boxes.Boxes().at(0).m_type, r.type);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("AFC Control"));
        // Both fields still hold the results of the good calculation above, so a refusal that
        // cleared or half filled them would show here.
        EXPECT_EQ(initDac->value(), 4397);
        EXPECT_EQ(slope->text(), QString::fromUtf8("1.563956"));
    }
}

TEST_F(TdscdmaWindowTest, RegisterPageWritesAndReadsBack)
{
    // This test connects with a profile of its own because it needs a register with a known
    // content: register 16 holding 255. The test enters no address, so the first read relies on
    // the one the page starts with.
    ResetCapabilityCaches();
    ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = GSM, TDSCDMA\n[TdscdmaRfTest]\nAbbRegisters = 16:255\n");
    CTdscdmaBBRegDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* read = page.findChild<QToolButton*>(QString::fromUtf8("m_btnRegRead"));
    auto* write = page.findChild<QToolButton*>(QString::fromUtf8("m_btnRegWrite"));
    auto* value = page.findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_regValue"));
    ASSERT_TRUE(read && write && value);
    // Gives the text of the newest status signal, or an empty string while there is none, so that
    // a wait can poll it before the first status has arrived.
    auto lastStatus = [&] { return status.isEmpty() ? QString() : status.last().at(0).toString(); };
    read->click();
    ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QString::fromUtf8("Register read successfully."); }, 10000));
    EXPECT_EQ(value->text(), QString::fromUtf8("255"));
    // The value to write has its own spin box in request group 2, apart from the label in response
    // group 1 that a read fills.
    page.findChild<QSpinBox*>(QString::fromUtf8("cmdIf_request_group2_memberProperty_regValue"))->setValue(4660);
    write->click();
    ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QString::fromUtf8("Register write successfully."); }, 10000));
    // The write shows nothing of its own: the value read stays until the next read.
    EXPECT_EQ(value->text(), QString::fromUtf8("255"));
    read->click();
    // Here the wait is on the label itself: it still says 255, so only a read that fetches the
    // written 4660 can end the wait.
    ASSERT_TRUE(QuilWaitFor([&] { return value->text() == QString::fromUtf8("4660"); }, 10000));
    EXPECT_EQ(WindowCalls("JQD_CAL_write_abb_reg_r"), 1);

    // The fault is set only after the good reads, so the label already holds 4660 and the last
    // check can show that a failed read leaves the former value in place.
    InjectFaults("JQD_CAL_read_abb_reg_r=1");
    CMessageBoxRecorder boxes;
    read->click();
    ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QString::fromUtf8("Register read failed."); }, 10000));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Register read failed"));
    EXPECT_EQ(value->text(), QString::fromUtf8("4660"));
}

TEST_F(TdscdmaWindowTest, TadcCountInHexAndWriteRefusedBeforeRead)
{
    ConnectTds();
    CTdscdmaTadcDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* count = page.findChild<QSpinBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_count"));
    ASSERT_NE(count, nullptr);
    // The count is shown in base 16, so setting 255 must appear as "ff"; the comparison lowers the
    // case first because the case of the digits does not matter here.
    EXPECT_EQ(count->displayIntegerBase(), 16);
    // The caption names the sensor's ADC channel as the target tells it.
    auto* caption = page.findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_adc_caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QString::fromUtf8("ADC Channel( 3 )"));
    count->setValue(255);
    EXPECT_EQ(count->text().toLower(), QString::fromUtf8("ff"));
    auto lastStatus = [&] { return status.isEmpty() ? QString() : status.last().at(0).toString(); };
    CMessageBoxRecorder boxes;
    // Neither a read nor a fetch has come before this click, so the page has no valid data and the
    // write must be refused with a box.
    page.findChild<QToolButton*>(QString::fromUtf8("m_btnDownloadToFlash"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QString::fromUtf8("Write data to target failed."); }, 10000));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Write data to target failed"));
    // Nothing valid to write yet: code 2, the item's reason.
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Operation does not execute yet."));
    // Only the beginning of the informative text is compared, so text that follows the reason does
    // not matter.
    EXPECT_TRUE(boxes.Boxes().at(0).m_informativeText.startsWith(QString::fromUtf8("Data is not valid now.")));
}

// The AFC data lives in the general core's multi-RAT item where the target has one, else in the
// TD-SCDMA core's own item: either way a value written is read back by a new page.
TEST_F(TdscdmaWindowTest, AfcDataIsWrittenToTheItemTheTargetKeepsItIn)
{
    // The same write and read back runs against both kinds of target; the journal count at the end
    // of each pass tells which item took the data.
    for (const bool multiRat : {true, false}) {
        SCOPED_TRACE(multiRat ? "multi-RAT AFC item" : "own AFC item");
        ConnectTds(multiRat ? "" : "AfcVersion = none\n");
        // Cleared once for each target and not for each page, so the count below covers both the
        // writing page and the reading one.
        quilsim::ClearJournal();
        // The value 4321 is written by the first page; -1 is no DAC value but marks the second
        // pass, which only reads. Each pass creates a new page, so the number cannot survive in a
        // widget and has to come from the target.
        for (const int written : {4321, -1}) {
            CTdscdmaAfcDockWidget page;
            QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
            QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
            page.show();
            ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
            auto lastStatus = [&] { return status.isEmpty() ? QString() : status.last().at(0).toString(); };
            auto* initDac = page.findChild<QSpinBox*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_initAfcdac"));
            ASSERT_NE(initDac, nullptr);
            page.findChild<QToolButton*>(QString::fromUtf8("m_btnRead"))->click();
            ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QString::fromUtf8("Read data from target successfully."); },
                                    10000));
            if (written < 0) {
                // The second page reads what the first wrote.
                EXPECT_EQ(initDac->value(), 4321);
                break;
            }
            initDac->setValue(written);
            page.findChild<QToolButton*>(QString::fromUtf8("m_btnWrite"))->click();
            ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QString::fromUtf8("Write data to target successfully."); },
                                    10000));
        }
        int generalWrites = 0;
        // rfind with position 0 tests for a prefix, so longer function names that begin this way
        // count as well, unlike the exact match in WindowCalls. One write is expected with the
        // multi-RAT item and none without it.
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            generalWrites += e.function.rfind("QuilCore_MMRF_SetAfcData", 0) == 0;
        EXPECT_EQ(generalWrites, multiRat ? 1 : 0);
    }
}

// A stored slope word of 0 is no slope: the page shows the slope box's maximum, and writing
// that back stores 0 again rather than turning it into the slope 4096 (word 1).
TEST_F(TdscdmaWindowTest, AfcSlopeWordZeroIsWrittenBackAsZero)
{
    ConnectTds("AfcVersion = none\n");
    QString shown;
    // Run 0 stores the word 0, run 1 reads it and writes it back untouched, and run 2 reads what
    // run 1 wrote. Two runs would not do: a page that turned 0 into 1 on writing back would be
    // noticed only by the third, which would show 4096.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        CTdscdmaAfcDockWidget page;
        QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
        QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        page.show();
        ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
        auto lastStatus = [&] { return status.isEmpty() ? QString() : status.last().at(0).toString(); };
        auto* slope = page.findChild<QDoubleSpinBox*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
        ASSERT_NE(slope, nullptr);
        page.findChild<QToolButton*>(QString::fromUtf8("m_btnRead"))->click();
        ASSERT_TRUE(
            QuilWaitFor([&] { return lastStatus() == QString::fromUtf8("Read data from target successfully."); }, 10000));
        if (run == 0)
            slope->setValue(slope->maximum());  // 4096 over it rounds to the word 0
        else
            EXPECT_EQ(slope->value(), slope->maximum()) << slope->text().toStdString();
        // The Read's status is removed, so the wait below can be ended only by what follows the
        // click on Write.
        status.clear();
        page.findChild<QToolButton*>(QString::fromUtf8("m_btnWrite"))->click();
        ASSERT_TRUE(
            QuilWaitFor([&] { return lastStatus() == QString::fromUtf8("Write data to target successfully."); }, 10000));
    }
}

// Reset of the RX Main table zeroes every loss and keeps the sub-bands' UARFCNs; the
// temperature table's Reset changes nothing.
class TdscdmaAfcPageTest : public PageFixture<CTdscdmaAfcDockWidget>
{
protected:
    // The page on the 8-level handset, and its Read or Write as a person clicks it.
    void OpenPage()
    {
        // The caches are reset before the profile is chosen, and the page is created only inside
        // the callback, after both, so it is built for the 8-level handset.
        ResetCapabilityCaches();
        UseProfileFile(ProfilePath("tdscdma-8level"));
        ShowPage([] { return new CTdscdmaAfcDockWidget; });
    }
    void Exchange(bool isWrite)
    {
        // Clicks the button and waits, then requires the success text of that direction. A failed
        // ASSERT leaves only this helper and not the test that called it, although the test is
        // still marked as failed.
        ClickAndWait(isWrite ? "m_btnWrite" : "m_btnRead");
        ASSERT_EQ(LastStatus(), isWrite ? QString::fromUtf8("Write data to target successfully.")
                                        : QString::fromUtf8("Read data from target successfully."));
    }
    QDoubleSpinBox* SlopeBox() const
    {
        // The box is looked up in the current page on every call, so callers pass the lookup
        // around and need not keep a pointer to the box.
        return m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
    }
};

// The record keeps a 16-bit inverse slope: the slope box shows the slope of the word a Write makes
// of what was typed, which is what the handset keeps and a new Read shows, never a neighbour.
TEST_F(TdscdmaAfcPageTest, TheSlopeBoxShowsTheSlopeOfTheWordItWrites)
{
    OpenPage();
    // The fixture's protected members are wrapped in lambdas so that the helper outside the class
    // can call them.
    const auto exchange = [this](bool isWrite) { Exchange(isWrite); };
    const auto slope = [this] { return SlopeBox(); };
    exchange(false);
    // The handset's word is 5000, as 4096 / 5000 = 0.8192. Typing 0.819201 gives 4999.99, which
    // rounds to 5000 again, so nothing changes and its flag is false. Typing 1.8192 gives 2251.54,
    // hence the word 2252 and a shown slope of about 1.818828; 0.3 gives the word 13653 and about
    // 0.300007.
    ASSERT_EQ(slope()->text(), QString::fromUtf8("0.819200"));
    // Finer than the word's steps there (about 0.00016), and slopes between words.
    heldedit::ExpectWhatTheBoxShowsArrives(slope, {{"0.819201", false}, {"0.819199", false}, {"1.8192", true},
                                                    {"0.3", true}},
                                            exchange, StateDir());
}

// A slope whose word is 0 (any above 8192, up to the box's maximum) shows the box's maximum after
// its edit, and the Write stores the word 0, which a new Read shows as that maximum, within the
// box's limits and so unmarked.
TEST_F(TdscdmaAfcPageTest, ASlopeWhoseWordIsZeroShowsTheBoxsMaximumAfterItsEditAndItsRead)
{
    OpenPage();
    const auto exchange = [this](bool isWrite) { Exchange(isWrite); };
    const auto slope = [this] { return SlopeBox(); };
    // The values run from the top of the range down to just above the limit: 4096 / 8193 = 0.49994
    // still rounds to 0, as does 4096 / 10000 = 0.41.
    for (const char* typed : {"2147483647", "2147483646.999999", "1000000000", "10000", "8193"}) {
        SCOPED_TRACE(typed);
        exchange(false);
        // Away from the word 0 first, so that each edit has a word to change.
        heldedit::TypeIntoBox(slope(), QString::fromUtf8("5"));
        // This stores the word 819, from 4096 / 5 = 819.2. Without it the second and later values
        // would meet the word 0 left by the pass before, and their edit would change nothing.
        exchange(true);
        heldedit::TypeIntoBox(slope(), QString::fromLatin1(typed));
        // The text is taken after the edit is finished, when the box has already replaced the
        // typed slope by its maximum; the later read has to give the same text.
        const QString shown = slope()->text();
        EXPECT_EQ(slope()->value(), slope()->maximum()) << shown.toStdString();
        exchange(true);
        // The box is moved to 3 without a write, so the maximum seen after the next read must come
        // from the handset and not from the earlier edit.
        slope()->setValue(3);
        exchange(false);
        EXPECT_EQ(slope()->text(), shown);
        // The property marks a value kept although it lies outside the box's limits. The maximum
        // lies within them, so the mark must be absent; the tool tip is printed if it is not.
        EXPECT_FALSE(slope()->property("keptOutsideLimits").toBool()) << slope()->toolTip().toStdString();
    }
}

TEST_F(TdscdmaWindowTest, PathlossResetZeroesTheLossesAndKeepsTheUarfcnRow)
{
    ConnectTds();
    CTdscdmaPathlossDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* main = page.findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_group1_memberProperty_uarfcn"));
    auto* temperature = page.findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_group2_memberProperty_loss0"));
    ASSERT_TRUE(main && temperature);
    // There must be loss rows below the UARFCN row and more than one column, or the checks on the
    // last column and on the rows from 1 down would prove little.
    ASSERT_GE(main->rowCount(), 4);
    ASSERT_GT(main->columnCount(), 1);
    // Every loss gets 1.25 so that both a reset to 0 and an untouched cell can be recognised. The
    // main table is filled from row 1 because its row 0 holds the UARFCNs, while the temperature
    // table is filled from row 0.
    for (QTableWidget* table : {main, temperature})
        for (int row = table == main ? 1 : 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                binding::SetTableCellValue(table, row, column, QString::fromUtf8("1.25"));
    const QString uarfcn0 = binding::TableCellText(main, 0, 0);
    const QString uarfcnLast = binding::TableCellText(main, 0, main->columnCount() - 1);
    // An empty cell would equal itself after the reset as well, so the comparison below means
    // something only if a UARFCN is really there.
    ASSERT_FALSE(uarfcn0.isEmpty());

    // Both Reset buttons are clicked before anything is checked, so the checks also show that
    // neither one touches the other's table.
    page.findChild<QPushButton*>(QString::fromUtf8("pushButton_2"))->click();
    page.findChild<QPushButton*>(QString::fromUtf8("pushButton"))->click();
    EXPECT_EQ(binding::TableCellText(main, 0, 0), uarfcn0);
    EXPECT_EQ(binding::TableCellText(main, 0, main->columnCount() - 1), uarfcnLast);
    for (int row = 1; row < main->rowCount(); ++row)
        for (int column = 0; column < main->columnCount(); ++column)
            EXPECT_EQ(binding::TableCellText(main, row, column).toDouble(), 0.0) << row << "," << column;
    // 1.25 is exact in binary, so the text converted to a double can be compared for equality.
    for (int row = 0; row < temperature->rowCount(); ++row)
        EXPECT_EQ(binding::TableCellText(temperature, row, 0).toDouble(), 1.25) << row;
}

// The texts and names users' scripts look for, as each page shows them once bound.
TEST_F(TdscdmaWindowTest, PagesShowTheirOwnTextsAndNames)
{
    ConnectTds();
    using Factory = std::function<std::unique_ptr<CAutoBindingDataModelDockWidget>()>;
    // Turns a page type into a factory. The argument is a null pointer that is never followed;
    // only its type matters, from which decltype and remove_pointer_t get the class to create.
    // Each call of the factory makes a new page owned by the returned unique_ptr.
    const auto make = [](auto* tag) -> Factory {
        return [] { return std::unique_ptr<CAutoBindingDataModelDockWidget>(new std::remove_pointer_t<decltype(tag)>()); };
    };
    // Selects what is compared. Text and Title are only labels for the reader of the table, since
    // the code below picks between them by the widget's class; ToolTip and Parent are tested for.
    enum EWhat { Text, Title, ToolTip, Parent };
    struct SCase {
        Factory page;
        const char* object;
        EWhat what;
        const char* expected;
    };
    const Factory pathloss = make(static_cast<CTdscdmaPathlossDockWidget*>(nullptr));
    const Factory afc = make(static_cast<CTdscdmaAfcDockWidget*>(nullptr));
    const Factory tadc = make(static_cast<CTdscdmaTadcDockWidget*>(nullptr));
    const Factory dpch = make(static_cast<CTdscdmaDpchTxDockWidget*>(nullptr));
    const Factory rssi = make(static_cast<CTdscdmaRssiDockWidget*>(nullptr));
    const Factory contTx = make(static_cast<CTdscdmaContTxDockWidget*>(nullptr));
    // The texts are compared character by character, so the trailing spaces and the "&" that marks
    // the shortcut key are part of what is expected.
    const SCase cases[] = {
        {pathloss, "groupBox", Title, "Config"},
        {pathloss, "calDataIf_config_group1_memberProperty_band", Parent, "groupBox"},
        {pathloss, "groupBox_2", Title, "Pathloss"},
        {pathloss, "groupBox_3", Title, "Temperature"},
        {pathloss, "pushButton", Text, "Reset"},
        {pathloss, "pushButton_2", Text, "Reset"},
        {afc, "m_btnImport", ToolTip, "Import calibration data from file"},
        {afc, "m_btnExport", ToolTip, "Export calibration data to file"},
        {afc, "m_btnRead", ToolTip, "Read calbration data from target"},
        {afc, "m_btnWrite", ToolTip, "Write calibration data to target"},
        {afc, "m_btnRead", Parent, "groupBox_4"},
        {afc, "groupBox_4", Title, "Calibration data"},
        {afc, "label_2", Text, "APC data"},
        {afc, "m_btnCalculate", Text, "&Calculate   "},
        {tadc, "m_btnFetch", Text, "&Fetch ADC"},
        {tadc, "m_btnFetch", ToolTip, "Fetch ADC"},
        {tadc, "m_btnLoadFromFile", ToolTip, "Import ADC setting from file"},
        {tadc, "m_btnSaveToFile", ToolTip, "Export ADC setting to file"},
        {tadc, "m_btnUploadFromFlash", ToolTip, "Read ADC setting from target"},
        {tadc, "m_btnDownloadToFlash", ToolTip, "Write ADC setting to target"},
        {tadc, "label", Text, "Measure Count(HEX)"},
        {tadc, "groupBox", Title, "Temperature ADC Read"},
        {tadc, "groupBox_2", Title, "Temperature ADC Settings"},
        {dpch, "groupBox", Title, "Config"},
        {dpch, "label_4", Text, "TS Setting"},
        {dpch, "cmdIf_request_group2_memberProperty_direction", Parent, "groupBox"},
        {dpch, "label_3", Text, "APC data"},
        {rssi, "cmdIf_request_group1_memberProperty_agcTracking", Text, "AGC checking"},
        {contTx, "label", Text, "Band"},
        {contTx, "label_2", Text, "UARFCN    "},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.object);
        // Each row gets a page of its own, shown and initialised, because the texts count as they
        // stand after binding and not as the constructor left them.
        const std::unique_ptr<CAutoBindingDataModelDockWidget> page = c.page();
        QSignalSpy init(page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        page->show();
        ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
        auto* widget = page->findChild<QWidget*>(QLatin1String(c.object));
        ASSERT_NE(widget, nullptr);
        QString actual;
        // Tool tip and parent go by the row's kind, everything else by the widget's class: a group
        // box gives its title, any button, check boxes included, its text, and a label its text.
        // Any other class leaves the result empty and so fails the row.
        if (c.what == ToolTip)
            actual = widget->toolTip();
        else if (c.what == Parent) {
            // Climbs through the ancestors to the nearest group box that has a name, passing over
            // plain container widgets, so the expected name need not be that of the direct parent.
            for (QWidget* up = widget->parentWidget(); up && actual.isEmpty(); up = up->parentWidget())
                if (qobject_cast<QGroupBox*>(up))
                    actual = up->objectName();
        } else if (auto* box = qobject_cast<QGroupBox*>(widget))
            actual = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            actual = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            actual = label->text();
        EXPECT_EQ(actual, QLatin1String(c.expected));
    }
    // A measurement's answer leaves the AGC check box its text too.
    CTdscdmaRssiDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    page.findChild<QToolButton*>(QString::fromUtf8("m_start"))->click();
    // The check for an empty spy comes first because last() must not be called on an empty list.
    // Once the finished status is there, the answer has been handled and the check box can be
    // read.
    ASSERT_TRUE(QuilWaitFor(
        [&] { return !status.isEmpty() && status.last().at(0).toString() == QString::fromUtf8("Rssi test finished"); }, 10000));
    EXPECT_EQ(page.findChild<QCheckBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_agcTracking"))->text(),
              QString::fromUtf8("AGC checking"));
}

// The TADC page's failure boxes carry the titles of the other calibration-data pages.
TEST_F(TdscdmaWindowTest, TadcFailureBoxTitles)
{
    ConnectTds();
    CTdscdmaTadcDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto lastStatus = [&] { return status.isEmpty() ? QString() : status.last().at(0).toString(); };
    struct SCase {
        CCalDataPage::EOperation operation;  // Read for none: the measurement
        const char* faults;
        const char* failedText;
        const char* title;
    };
    using E = CCalDataPage::EOperation;
    // The status line ends with a full stop and the box title does not, so the two texts are kept
    // apart. Only the measurement fails through an injected fault; import and export fail through
    // the path chosen below.
    const SCase cases[] = {
        {E::Read, "JQD_GetRfTemperature_r=1", "TADC measure failed.", "TADC measure failed"},
        {E::Import, "", "Import data from file failed.", "Import data from file failed"},
        {E::Export, "", "Export data to file failed.", "Export data to file failed"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.title);
        InjectFaults(c.faults);
        // The status list and the recorder start empty in each pass, so the text and the single
        // box belong to this row's operation.
        status.clear();
        CMessageBoxRecorder boxes;
        // A file that cannot be read, or a folder that cannot be written.
        const QString path = c.operation == E::Import ? TempPath(QString::fromUtf8("missing.ini"))
                                                      : QString::fromUtf8("/proc/no-such-folder/tadc.ini");
        // The hook answers the page's file dialog with the prepared path, so the test does not
        // stop at a real dialog. The former hook is kept and put back after the status has
        // arrived.
        const CFileDialogMan::DialogHook previous =
            CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return path; });
        const char* button = c.operation == E::Read     ? "m_btnFetch"
                             : c.operation == E::Import ? "m_btnLoadFromFile"
                                                        : "m_btnSaveToFile";
        page.findChild<QToolButton*>(QLatin1String(button))->click();
        ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QLatin1String(c.failedText); }, 10000)) << lastStatus().toStdString();
        CFileDialogMan::SetDialogHook(previous);
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.title));
    }
    InjectFaults("");
}

}  // namespace
