// The TDSCDMA Radio Bench's window and pages offscreen: the UBIN set-up and L1 reset on every
// show before the pages are built, the failed set-ups' boxes, the leave on close, and the
// continuous TX page's start and stop at one UARFCN.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

#include "View/CTdscdmaRadioBenchForm.h"
#include "View/Tadc/CTdscdmaTadcDockWidget.h"
#include "View/Tx/CTdscdmaContTxDockWidget.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilWaitFor.h"

namespace {

int WindowCalls(const char* function, const char* detail = "")
{
    int count = 0;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        count += e.function == function && e.detail.find(detail) != std::string::npos;
    return count;
}

class TdscdmaWindowTest : public CConnectedTest {
protected:
    void ConnectTds()
    {
        ResetCapabilityCaches();
        ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = GSM, TDSCDMA\n[Capability.TDSCDMA]\nUbinMode = true\n"
                    "[Capability.MMRF]\nTadc = none\n");
    }
};

TEST_F(TdscdmaWindowTest, FailedSetUpsTellTheirCodeAndThePagesComeAfterOneThatSucceeds)
{
    ConnectTds();
    CTdscdmaRadioBenchForm window;
    struct SCase {
        const char* faults;
        const char* mainText;
        const char* informativeText;
    };
    const SCase cases[] = {
        {"JQD_UBIN_MODE_SETUP_r=1", "Ubin init failed.", "Please recheck SW load stability or connection status."},
        {"JQD_CAL_tl1_reset_r=1", "Quil command execute failed.", "TDSCDMA reset command failed."},
    };
    for (const SCase& c : cases) {
        InjectFaults(c.faults);
        CMessageBoxRecorder boxes;
        window.show();
        ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QStringLiteral("Init failed."); }, 10000))
            << window.StatusText().toStdString();
        ASSERT_EQ(boxes.Boxes().size(), 1) << c.faults;
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QStringLiteral("TDSCDMA Radio bench"));
        EXPECT_TRUE(boxes.Boxes().at(0).m_mainMsg == QLatin1String(c.mainText)) << c.faults;
        EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QLatin1String(c.informativeText)) << c.faults;
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(window.findChild<CTdscdmaTadcDockWidget*>(), nullptr);
        window.hide();
    }
    InjectFaults("");
    quilsim::ClearJournal();
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.findChild<CTdscdmaContTxDockWidget*>() != nullptr; }, 10000));
    EXPECT_EQ(WindowCalls("JQD_UBIN_MODE_SETUP_r", "mode=1"), 1);
    EXPECT_EQ(WindowCalls("JQD_CAL_tl1_reset_r"), 1);
    window.hide();
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return WindowCalls("JQD_CAL_tl1_reset_r") == 2; }, 10000));
    ASSERT_TRUE(QuilWaitFor(
        [&] { return window.StatusText() == QStringLiteral("Init Ubin and reset status successfully."); }, 10000));
    EXPECT_EQ(window.findChildren<CTdscdmaContTxDockWidget*>().size(), 1);

    window.close();
    EXPECT_EQ(WindowCalls("JQD_UBIN_MODE_SETUP_r", "mode=0"), 1);
    EXPECT_EQ(window.StatusText(), QStringLiteral("Deinit Ubin flow successfuly."));
}

TEST_F(TdscdmaWindowTest, ContinuousTxStartsAndStopsAtOneUarfcn)
{
    ConnectTds();
    CTdscdmaContTxDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* start = page.findChild<QToolButton*>(QStringLiteral("m_start"));
    auto* stop = page.findChild<QToolButton*>(QStringLiteral("m_stop"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);
    quilsim::ClearJournal();
    start->click();
    ASSERT_TRUE(QuilWaitFor([&] { return stop->isEnabled(); }, 10000));
    stop->click();
    ASSERT_TRUE(QuilWaitFor([&] { return start->isEnabled(); }, 10000));
    EXPECT_EQ(WindowCalls("JQD_RFTEST_TXOn_r", "on="), 1);
    EXPECT_EQ(WindowCalls("JQD_RFTEST_TXOn_r", "off="), 1);
    EXPECT_EQ(WindowCalls("JQD_CAL_stop_r"), 0);
}

}  // namespace
