// The C2K Radio Bench's window and its AFC and TADC pages on a connected handset, offscreen: the
// UBIN mode around the pages, what each button starts, the status texts, the boxes, the buttons'
// states and what the pages show.
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "View/Afc/CC2kAfcDockWidget.h"
#include "View/CC2kRadioBenchForm.h"
#include "View/Tadc/CC2kTadcDockWidget.h"
#include "View/Tx/CC2kTxDockWidgetV3.h"
#include "framework/gui/CFileDialogMan.h"
#include "items/c2k/CC2kAfc.h"
#include "framework/pages/CRadioBenchPage.h"
#include "QuilSimControl.h"
#include "testsupport/CloseFlowCalls.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/PageFixture.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilWaitFor.h"

namespace {

const char kC2kPagesTarget[] = "[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n";

int C2kUbinCalls(const char* detail)
{
    int count = 0;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        count += e.function == "QuilCore_C2K_SetUbinMode" && e.detail.find(detail) != std::string::npos;
    return count;
}

class C2kPagesTest : public PageFixture<CCalDataPage> {
protected:
    template <typename TPage>
    void Open(const std::string& sections)
    {
        ResetCapabilityCaches();
        OpenWith(kC2kPagesTarget + sections, [] { return new TPage(); });
    }
    template <typename T>
    T* Widget(const QString& name)
    {
        T* widget = m_page->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QSpinBox* Spin(const char* name) { return Widget<QSpinBox>(QLatin1String(name)); }
    // Clicks, waits until the page is idle again and answers its last status text.
    QString Click(const char* name)
    {
        ClickAndWait(name);
        return LastStatus();
    }
    void SetErrors(const QString& first, const QString& second)
    {
        Widget<QLineEdit>(QString::fromUtf8("m_edtFreqError1"))->setText(first);
        Widget<QLineEdit>(QString::fromUtf8("m_edtFreqError2"))->setText(second);
    }
    // A handset of the first structure version, connected with every capability cache empty.
    void ConnectFirstVersion()
    {
        ResetCapabilityCaches();
        ConnectWith(std::string(kC2kPagesTarget) + "[Capability.C2K]\nStructVersion = 1\n");
    }
    // Shows the window and waits until it says "Init done.".
    ::testing::AssertionResult ShowInitDone(CC2kRadioBenchForm& window)
    {
        window.show();
        if (QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init done."); }, 10000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << window.StatusText().toStdString();
    }
};

TEST_F(C2kPagesTest, TheWindowBuildsItsPagesAfterTheUbinSwitchAndLeavesItOnClose)
{
    ConnectFirstVersion();
    InjectFaults("QuilCore_C2K_SetUbinMode=1");
    CC2kRadioBenchForm window;
    {
        CMessageBoxRecorder boxes;
        window.show();
        ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init Ubin failed."); }, 10000))
            << window.StatusText().toStdString();
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("C2K Radio bench"));
        EXPECT_EQ(boxes.Boxes().at(0).m_informativeText,
                  QString::fromUtf8("Due to Init Ubin flow failed, it cannot init C2K pages."));
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(window.findChild<CC2kAfcDockWidget*>(), nullptr);
        // A second show without a close starts nothing.
        window.hide();
        window.show();
        EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_SetUbinMode"), 1);
    }
    InjectFaults("");
    window.close();
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.findChild<CC2kTadcDockWidget*>() != nullptr; }, 10000));
    ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init done."); }, 10000))
        << window.StatusText().toStdString();
    EXPECT_EQ(window.findChild<CC2kAfcDockWidget*>()->objectName(), QString::fromUtf8("CC2kAfcDockWidget"));
    // Close and show again: the mode is left and entered again, the pages stay as they were.
    window.close();
    EXPECT_EQ(window.StatusText(), QString::fromUtf8("Deinit Ubin successfully."));
    EXPECT_EQ(C2kUbinCalls("enter=0"), 2);
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init Ubin successfully."); }, 10000));
    EXPECT_EQ(window.findChildren<CC2kAfcDockWidget*>().size(), 1);
    // A leave the handset refuses: the error box, and the window closes all the same.
    InjectFaults("QuilCore_C2K_SetUbinMode=1");
    {
        CMessageBoxRecorder boxes;
        window.close();
        EXPECT_EQ(window.StatusText(), QString::fromUtf8("Deinit Ubin failed."));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_type, EMessageBoxType_Error);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("C2K Radio bench"));
        EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please check the SW stability and connection status."));
        EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QString::fromUtf8("Deinit Ubin flow failed"));
        EXPECT_FALSE(window.isVisible());
    }
    InjectFaults("");
}

// A close while the TX page sweeps ends the sweep first: the mode is left after its last step and
// its transmission's end, and the close waits for that.
TEST_F(C2kPagesTest, ClosingTheWindowEndsARunningSweepBeforeTheUbinModeIsLeft)
{
    ConnectFirstVersion();
    CC2kRadioBenchForm window;
    ASSERT_TRUE(ShowInitDone(window));
    auto* tx = window.findChild<CC2kTxDockWidgetV3*>();
    ASSERT_NE(tx, nullptr);
    const auto value = [tx](const char* member) {
        return tx->findChild<QAbstractSpinBox*>(QString::fromUtf8("cmdIf_request_group2_memberProperty_") + QLatin1String(member));
    };
    // 85 steps held 100 ms each.
    static_cast<QDoubleSpinBox*>(value("startAntennaPower"))->setValue(0);
    static_cast<QDoubleSpinBox*>(value("stopAntennaPower"))->setValue(-84);
    static_cast<QDoubleSpinBox*>(value("step"))->setValue(1);
    static_cast<QSpinBox*>(value("stepHoldTime"))->setValue(100);
    quilsim::ClearJournal();
    CMessageBoxRecorder boxes;
    tx->findChild<QAbstractButton*>(QString::fromUtf8("m_btnSweep"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return quilsim::CallCount("QuilCore_C2K_TxSettingV1") >= 1; }, 10000));
    window.close();
    // The leave was answered (within the close), after the sweep had ended.
    EXPECT_EQ(C2kUbinCalls("enter=0"), 1);
    EXPECT_NE(window.StatusText(), QString::fromUtf8("Deinit Ubin failed."));
    EXPECT_LT(quilsim::CallCount("QuilCore_C2K_TxSettingV1"), 10);
    int lastSetting = -1;
    int lastOff = -1;
    int leave = -1;
    const std::vector<quilsim::JournalEntry> journal = quilsim::Journal();
    for (int i = 0; i < int(journal.size()); ++i) {
        const quilsim::JournalEntry& e = journal[std::size_t(i)];
        if (e.function == "QuilCore_C2K_TxSettingV1")
            lastSetting = i;
        else if (e.function == "QuilCore_C2K_TxOnOffV1" && e.detail.find("tx=on") == std::string::npos)
            lastOff = i;
        else if (e.function == "QuilCore_C2K_SetUbinMode" && e.detail.find("enter=0") != std::string::npos)
            leave = i;
    }
    EXPECT_GT(lastOff, lastSetting);
    EXPECT_GT(leave, lastOff);
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// A close right after a person starts a transmission, a sweep or a continuous reception (before
// the target has answered the start): the window waits for the start and for its stop, so the
// UBIN mode is left after every TX and RX switch, in each of 20 rounds, whatever order the
// core's workers run the jobs in. The rounds come one after another without a pause, the start,
// its stop and the leave all queued at once on the pool.
TEST_F(C2kPagesTest, AClosedWindowLeavesTheUbinModeAfterEveryTxAndRxSwitch)
{
    ConnectFirstVersion();
    CC2kRadioBenchForm window;
    ASSERT_TRUE(ShowInitDone(window));
    struct SCase {
        const char* page;  // object name
        const char* button;
    };
    const SCase cases[] = {{"CC2kTxDockWidgetV3", "m_start"},
                           {"CC2kTxDockWidgetV3", "m_btnSweep"},
                           {"CC2kRxDockWidgetV3", "m_btnStartCont"}};
    CMessageBoxRecorder boxes;
    for (const SCase& c : cases) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::string(c.button) + " round " + std::to_string(round));
            if (!window.isVisible()) {
                window.show();
                ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init Ubin successfully."); },
                                        10000))
                    << window.StatusText().toStdString();
            }
            auto* page = window.findChild<CRadioBenchPage*>(QLatin1String(c.page));
            ASSERT_NE(page, nullptr);
            page->raise();
            auto* button = page->findChild<QAbstractButton*>(QLatin1String(c.button));
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(QuilWaitFor([&] { return button->isEnabled() && !page->IsTestUnderway(); }, 10000));
            quilsim::ClearJournal();
            button->click();
            window.close();
            EXPECT_FALSE(page->IsTestUnderway());
            int lastSwitch = -1;
            int leave = -1;
            int switchesAfterLeave = 0;
            const std::vector<quilsim::JournalEntry> journal = quilsim::Journal();
            for (int i = 0; i < int(journal.size()); ++i) {
                const quilsim::JournalEntry& e = journal[std::size_t(i)];
                const bool isSwitch = e.function.rfind("QuilCore_C2K_Tx", 0) == 0 || e.function.rfind("QuilCore_C2K_Rx", 0) == 0;
                if (isSwitch && leave < 0)
                    lastSwitch = i;
                else if (isSwitch)
                    ++switchesAfterLeave;
                if (e.function == "QuilCore_C2K_SetUbinMode" && e.detail.find("enter=0") != std::string::npos)
                    leave = i;
            }
            EXPECT_GE(lastSwitch, 0);
            EXPECT_GT(leave, lastSwitch);
            EXPECT_EQ(switchesAfterLeave, 0);
            // What the start switched on was switched off again before the leave.
            const std::string off = std::string(c.page) == "CC2kRxDockWidgetV3" ? "QuilCore_C2K_RxOnOffV1" : "QuilCore_C2K_TxOnOffV1";
            EXPECT_EQ(journal.at(std::size_t(lastSwitch)).function, off);
            EXPECT_EQ(journal.at(std::size_t(lastSwitch)).detail.find("=on"), std::string::npos)
                << journal.at(std::size_t(lastSwitch)).detail;
        }
    }
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// One rule for every page that runs something until it is stopped (the pages the window lists
// with their Start and Stop, as the host's list-pages does): a close at once after its Start (the
// start on its way) or once it runs (its Stop on) sends the page's stop, waits for its answer, and
// only then leaves the UBIN mode; nothing reaches the handset after the leave.
TEST_F(C2kPagesTest, AClosedWindowStopsWhatEveryPageRunsBeforeTheUbinLeave)
{
    ConnectFirstVersion();
    CC2kRadioBenchForm window;
    ASSERT_TRUE(ShowInitDone(window));
    struct SCase {
        QString page;
        QString start;
        QString stop;
    };
    std::vector<SCase> cases;
    for (CRadioBenchPage* page : window.findChildren<CRadioBenchPage*>()) {
        const QStringList buttons = page->property("testButtons").toStringList();
        for (int i = 0; i + 1 < buttons.size(); i += 2)
            cases.push_back({page->objectName(), buttons.at(i).section(QLatin1Char('='), 1),
                             buttons.at(i + 1).section(QLatin1Char('='), 1)});
    }
    QStringList pagesSeen;
    for (const SCase& c : cases)
        pagesSeen << c.page;
    // The kinds the rule is about are among them: a calibration-data page's test, the NSFT mode.
    EXPECT_TRUE(pagesSeen.contains(QString::fromUtf8("CC2kAfcDockWidget"))) << pagesSeen.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(pagesSeen.contains(QString::fromUtf8("CC2kNsftDockWidget"))) << pagesSeen.join(QLatin1Char(' ')).toStdString();
    CMessageBoxRecorder boxes;
    for (const SCase& c : cases) {
        for (const bool running : {false, true}) {
            SCOPED_TRACE((c.page + QLatin1Char(' ') + c.start + (running ? QString::fromUtf8(" running") : QString::fromUtf8(" at once")))
                             .toStdString());
            if (!window.isVisible()) {
                window.show();
                ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init Ubin successfully."); },
                                        10000))
                    << window.StatusText().toStdString();
            }
            auto* page = window.findChild<CRadioBenchPage*>(c.page);
            ASSERT_NE(page, nullptr);
            page->raise();
            auto* start = page->findChild<QAbstractButton*>(c.start);
            auto* stop = page->findChild<QAbstractButton*>(c.stop);
            ASSERT_NE(start, nullptr);
            ASSERT_NE(stop, nullptr);
            ASSERT_TRUE(QuilWaitFor([&] { return start->isEnabled() && !page->IsTestUnderway(); }, 10000));
            quilsim::ClearJournal();
            start->click();
            if (running)
                ASSERT_TRUE(QuilWaitFor([&] { return stop->isEnabled(); }, 10000));
            window.close();
            EXPECT_FALSE(page->IsTestUnderway());
            const std::vector<quilsim::JournalEntry> journal = quilsim::Journal();
            int leave = -1;
            for (int i = 0; i < int(journal.size()); ++i)
                if (journal[std::size_t(i)].function == "QuilCore_C2K_SetUbinMode" &&
                    journal[std::size_t(i)].detail.find("enter=0") != std::string::npos)
                    leave = i;
            ASSERT_GT(leave, 0);
            std::string calls;
            for (const quilsim::JournalEntry& e : journal)
                calls += e.function + " " + e.detail + "\n";
            EXPECT_EQ(leave, int(journal.size()) - 1) << calls;
            int last = leave - 1;
            while (last >= 0 && closeflow::IsClosingCall(QString::fromStdString(journal[std::size_t(last)].function)))
                --last;
            ASSERT_GE(last, 0) << calls;
            EXPECT_TRUE(closeflow::IsStopCall(QString::fromStdString(journal[std::size_t(last)].function),
                                              QString::fromStdString(journal[std::size_t(last)].detail)))
                << calls;
        }
    }
}

// A stop the handset refuses is its answer: the close shows the failure, does not wait out its
// time-out for a test that goes on running, and leaves the UBIN mode after the refused stop.
TEST_F(C2kPagesTest, ARefusedStopEndsTheCloseWaitAtItsAnswer)
{
    ConnectFirstVersion();
    CC2kRadioBenchForm window;
    window.SetPageStopTimeout(60000);
    ASSERT_TRUE(ShowInitDone(window));
    auto* page = window.findChild<CRadioBenchPage*>(QString::fromUtf8("CC2kAfcDockWidget"));
    ASSERT_NE(page, nullptr);
    page->raise();
    // The start switches the transmitter on; every switch after it fails.
    quilsim::ClearJournal();
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_C2K_TxOnOffV1=5@2"));
    CMessageBoxRecorder boxes;
    page->findChild<QAbstractButton*>(QString::fromUtf8("m_start"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return page->findChild<QAbstractButton*>(QString::fromUtf8("m_stop"))->isEnabled(); }, 10000));
    QElapsedTimer clock;
    clock.start();
    window.close();
    EXPECT_LT(clock.elapsed(), 30000);
    quilsim::ClearFaults();
    EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_TxOnOffV1"), 2);
    EXPECT_EQ(boxes.Boxes().size(), 1);
    const std::vector<quilsim::JournalEntry> journal = quilsim::Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().function, "QuilCore_C2K_SetUbinMode");
}

TEST_F(C2kPagesTest, AnOlderRadioHasNoUbinModeAndGetsItsPagesAtOnce)
{
    ResetCapabilityCaches();
    ConnectWith(std::string(kC2kPagesTarget) + "[Capability.C2K]\nStructVersion = 0\nRfId = 4\n");
    CC2kRadioBenchForm window;
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.findChild<CC2kTadcDockWidget*>() != nullptr; }, 10000));
    window.close();
    EXPECT_EQ(window.StatusText(), QString::fromUtf8("Deinit Ubin successfully."));
    EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_SetUbinMode"), 0);
}

TEST_F(C2kPagesTest, TheAfcCalculatorFindsTheInitialDacAndTheSlope)
{
    Open<CC2kAfcDockWidget>("[Capability.C2K]\nStructVersion = 1\n");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kAfcDockWidget"));
    auto* init = Spin("cmdIf_response_group1_memberProperty_initAfcdac");
    auto* slope = Widget<QDoubleSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
    struct SCase {
        int d0, d1;
        const char* f0;
        const char* f1;
        int initAfcDac;  // -1: a box, the values unchanged
        const char* slope;
        const char* box;
    };
    const SCase cases[] = {
        {3800, 4500, "-500", "300", 4238, "1.22958379", nullptr},
        {0, 10, "25", "125", -3, "10.75885813", nullptr},
        {4000, 4100, "200", "-100", 4067, "-3.22765744", nullptr},
        {0, 100, "-40000", "-39900", -25536, "1.07588581", nullptr},
        {0, 100, "100", "", -1, nullptr,
         "Please both fill the value into the field \"Frequency Error 1\" and \"Frequency Error 2\" "},
        {0, 100, "100", "100", -1, nullptr, "\"Frequency Error 1\" and \"Frequency Error 2\" must be different!"},
        {0, 100, "100", "100.0", -1, nullptr, "\"Frequency Error 1\" and \"Frequency Error 2\" must be different!"},
        {100, 100, "1", "2", -1, nullptr, "\"DAC1\" and \"DAC2\" must be different!"},
        // Not 0 Hz, no line, no slope beyond its field: refused.
        {0, 100, "abc", "100", -1, nullptr,
         "\"Frequency Error 1\" and \"Frequency Error 2\" must be numbers from -2147483648 to 2147483647 Hz."},
        {0, 100, "100", "nan", -1, nullptr,
         "\"Frequency Error 1\" and \"Frequency Error 2\" must be numbers from -2147483648 to 2147483647 Hz."},
        {0, 100, "1e300", "100", -1, nullptr,
         "\"Frequency Error 1\" and \"Frequency Error 2\" must be numbers from -2147483648 to 2147483647 Hz."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.f0) + "/" + c.f1);
        init->setValue(1);
        slope->setValue(0.5);
        Spin("cmdIf_request_group1_memberProperty_afcdac1")->setValue(c.d0);
        Spin("cmdIf_request_group1_memberProperty_afcdac2")->setValue(c.d1);
        SetErrors(QLatin1String(c.f0), QLatin1String(c.f1));
        CMessageBoxRecorder boxes;
        QSignalSpy busy(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        Button("m_btnCalculate")->click();
        if (c.box != nullptr) {
            ASSERT_EQ(boxes.Boxes().size(), 1);
            EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("AFC Control"));
            EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QLatin1String(c.box));
            EXPECT_EQ(init->value(), 1);
            EXPECT_EQ(busy.count(), 0);
            continue;
        }
        EXPECT_TRUE(boxes.Boxes().isEmpty());
        EXPECT_EQ(init->value(), c.initAfcDac);
        EXPECT_EQ(slope->text(), QLatin1String(c.slope));
        EXPECT_EQ(busy.count(), 2);
    }
}

// The record keeps a 16-bit inverse slope: the slope box shows the slope of the word a Write makes
// of what was typed, which is what the handset keeps and a new Read shows, never a neighbour.
TEST_F(C2kPagesTest, TheAfcSlopeBoxShowsTheSlopeOfTheWordItWrites)
{
    ResetCapabilityCaches();
    UseProfileFile(ProfilePath("c2k-chip3"));
    ShowPage([] { return new CC2kAfcDockWidget(); });
    const auto exchange = [this](bool isWrite) {
        ASSERT_EQ(Click(isWrite ? "m_btnDownloadToFlash" : "m_btnUploadFromFlash"),
                  isWrite ? QString::fromUtf8("Write data to target successfully.")
                          : QString::fromUtf8("Read data from target successfully."));
    };
    const auto slope = [this] { return Widget<QDoubleSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope")); };
    exchange(false);
    ASSERT_EQ(slope()->text(), QString::fromUtf8("0.15123878"));
    // Eight decimals, finer than the word's steps (about 0.0000056 there), and slopes between words.
    heldedit::ExpectWhatTheBoxShowsArrives(slope, {{"0.15123879", false}, {"0.15123877", false}, {"1.15123878", true},
                                                    {"-0.84876122", true}, {"0.3", true}},
                                            exchange, StateDir());
}

// A slope of 0 has no word (the word 0 reads back as "inf", at the box's maximum and marked): a
// Write or an Export of it is refused in an error box with the reason before anything is stored
// or sent, on every layout of the AFC record, and the handset keeps what it held.
TEST_F(C2kPagesTest, ASlopeOfZeroIsRefusedBeforeAnythingIsWritten)
{
    for (const char* profile : {"c2k-chip3", "c2k-older", "c2k"}) {
        SCOPED_TRACE(profile);
        ResetCapabilityCaches();
        UseProfileFile(ProfilePath(profile));
        ShowPage([] { return new CC2kAfcDockWidget(); });
        auto* slope = Widget<QDoubleSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
        ASSERT_EQ(Click("m_btnUploadFromFlash"), QString::fromUtf8("Read data from target successfully."));
        const QString held = slope->text();
        const quilsim::HeldState before = quilsim::ReadHeldState(StateDir().toStdString());
        for (const char* typed : {"0", "-0"}) {
            heldedit::TypeIntoBox(slope, QString::fromLatin1(typed));
            ASSERT_EQ(slope->value(), 0.0);
            CMessageBoxRecorder boxes;
            Click("m_btnDownloadToFlash");
            ASSERT_EQ(boxes.Boxes().size(), 1) << typed;
            EXPECT_TRUE(boxes.Boxes().at(0).m_informativeText.contains(
                QString::fromUtf8("The slope must be a number other than 0.")))
                << boxes.Boxes().at(0).m_informativeText.toStdString();
            // A refusal, not a notice: the error box.
            EXPECT_EQ(boxes.Boxes().at(0).m_icon, QMessageBox::Critical) << typed;
        }
        EXPECT_TRUE(heldedit::Changes(before, quilsim::ReadHeldState(StateDir().toStdString())).empty());
        ASSERT_EQ(Click("m_btnUploadFromFlash"), QString::fromUtf8("Read data from target successfully."));
        EXPECT_EQ(slope->text(), held);
        EXPECT_FALSE(slope->property("keptOutsideLimits").toBool());
    }
}

// A -0 the handset holds in the AFC temperature coefficients goes back as -0 by a Read and a
// Write that nobody edits.
TEST_F(C2kPagesTest, HeldNegativeZeroCoefficientsGoBackAsHeld)
{
    ResetCapabilityCaches();
    UseProfileFile(ProfilePath("c2k-older"));
    ShowPage([] { return new CC2kAfcDockWidget(); });
    {
        CC2kAfc item;
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        QUIL_C2K_AfcCoefBlock coefficients = item.GetAfcCoefficient();
        for (double& c : coefficients.c)
            c = -0.0;
        item.SetAfcCoefficient(coefficients);
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    }
    const quilsim::HeldState before = quilsim::ReadHeldState(StateDir().toStdString());
    ASSERT_EQ(Click("m_btnUploadFromFlash"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_EQ(Click("m_btnDownloadToFlash"), QString::fromUtf8("Write data to target successfully."));
    const auto changes = heldedit::Changes(before, quilsim::ReadHeldState(StateDir().toStdString()));
    EXPECT_TRUE(changes.empty()) << heldedit::ChangesText(changes);
}

TEST_F(C2kPagesTest, TheAfcPageStartsAndStopsTheTestAndMovesItsData)
{
    Open<CC2kAfcDockWidget>("[Capability.C2K]\nStructVersion = 0\nRfId = 4\n");
    // V1: the crystal coefficients are shown.
    EXPECT_TRUE(Widget<QDoubleSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_c0"))->isVisibleTo(m_page.get()));
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    EXPECT_EQ(Click("m_start"), QString::fromUtf8("AFC start..."));
    EXPECT_TRUE(Button("m_stop")->isEnabled());
    EXPECT_FALSE(Button("m_btnUploadFromFlash")->isEnabled());
    EXPECT_FALSE(Button("m_btnCalculate")->isEnabled());
    EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_AfcControl"), 1);
    {
        CMessageBoxRecorder boxes;
        InjectFaults("QuilCore_C2K_FreqOffset=1");
        EXPECT_EQ(Click("m_stop"), QString::fromUtf8("AFC stop failed."));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("AFC stop failed."));
        EXPECT_TRUE(Button("m_stop")->isEnabled());
    }
    InjectFaults("");
    EXPECT_EQ(Click("m_stop"), QString::fromUtf8("AFC stop."));
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    EXPECT_TRUE(Button("m_btnCalculate")->isEnabled());

    const QString file = TempPath(QString::fromUtf8("afc.ini"));
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return file; });
    auto* init = Spin("cmdIf_response_group1_memberProperty_initAfcdac");
    EXPECT_EQ(Click("m_btnUploadFromFlash"), QString::fromUtf8("Read data from target successfully."));
    init->setValue(4321);
    Widget<QDoubleSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_c3"))->setValue(1.25);
    EXPECT_EQ(Click("m_btnDownloadToFlash"), QString::fromUtf8("Write data to target successfully."));
    EXPECT_EQ(Click("m_btnSaveToFile"), QString::fromUtf8("Export data to file successfully."));
    EXPECT_TRUE(ReadText(file).contains(QString::fromUtf8("InitDacValue = 4321"))) << ReadText(file).toStdString();
    init->setValue(1);
    EXPECT_EQ(Click("m_btnUploadFromFlash"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_EQ(init->value(), 4321);
    init->setValue(2);
    EXPECT_EQ(Click("m_btnLoadFromFile"), QString::fromUtf8("Import data from file successfully."));
    EXPECT_EQ(init->value(), 4321);
    CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
    {
        CMessageBoxRecorder boxes;
        QSignalSpy busy(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        Button("m_btnLoadFromFile")->click();
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Open file"));
        EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please choose the Cal/Ini file..."));
        EXPECT_EQ(busy.count(), 0);
    }
    CFileDialogMan::SetDialogHook(previous);
}

TEST_F(C2kPagesTest, TheTadcPageMeasuresAndMovesItsTables)
{
    struct SCase {
        const char* sections;
        bool rfic2;
        const char* adc;
        const char* adc2;
    };
    const SCase cases[] = {
        {"[Capability.C2K]\nStructVersion = 0\nRfId = 5\n[C2kRfTest]\nTadcReading = 1800\nTadcReading2 = 1700\n", true,
         "1800", "1700"},
        {"[Capability.C2K]\nStructVersion = 0\nRfId = 4\n[C2kRfTest]\nTadcReading = 900\n", false, "900", "N/A"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.sections);
        Open<CC2kTadcDockWidget>(c.sections);
        auto* rfic2 = Widget<QGroupBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_rfic2_caption"));
        EXPECT_EQ(rfic2->isVisibleTo(m_page.get()), c.rfic2);
        EXPECT_EQ(Click("m_btnFetch"), QString::fromUtf8("TADC measure successfully."));
        EXPECT_EQ(Widget<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_adc"))->text(), QLatin1String(c.adc));
        EXPECT_EQ(Widget<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_adc2"))->text(), QLatin1String(c.adc2));

        EXPECT_EQ(Click("m_btnUploadFromFlash"), QString::fromUtf8("Read data from target successfully."));
        Spin("cmdIf_response_group2_memberProperty_adc3")->setValue(40000);
        if (c.rfic2)
            Spin("cmdIf_response_group3_memberProperty_adc5")->setValue(321);
        EXPECT_EQ(Click("m_btnDownloadToFlash"), QString::fromUtf8("Write data to target successfully."));
        Spin("cmdIf_response_group2_memberProperty_adc3")->setValue(1);
        EXPECT_EQ(Click("m_btnUploadFromFlash"), QString::fromUtf8("Read data from target successfully."));
        EXPECT_EQ(Spin("cmdIf_response_group2_memberProperty_adc3")->value(), 40000);
        if (c.rfic2)
            EXPECT_EQ(Spin("cmdIf_response_group3_memberProperty_adc5")->value(), 321);
    }
    CMessageBoxRecorder boxes;
    InjectFaults("QuilCore_C2K_GetCalData=1");
    EXPECT_EQ(Click("m_btnUploadFromFlash"), QString::fromUtf8("Read data from target failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Tadc Control"));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please check the SW stability or connection status"));
    EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QString::fromUtf8("Upload Tadc from flash failed."));
    EXPECT_TRUE(Button("m_btnFetch")->isEnabled());
}

}  // namespace
