// The WCDMA Radio Bench's window offscreen: the UBIN mode on every show before the pages are
// built, a failed set-up that builds none, and the leave on close.
#include <memory>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStatusBar>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "View/Afc/CWcdmaAfcDockWidget.h"
#include "View/Afc/CWcdmaAfcSweepDockWidget.h"
#include "View/CWcdmaRadioBenchForm.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilWaitFor.h"

namespace {

int UbinCalls(const char* detail)
{
    int count = 0;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        count += e.function == "QuilCore_WCDMA_SetUbinMode" && e.detail.find(detail) != std::string::npos;
    return count;
}

class WcdmaWindowTest : public CConnectedTest {};

TEST_F(WcdmaWindowTest, PagesComeAfterTheFirstUbinSetUpThatSucceeds)
{
    ResetCapabilityCaches();
    ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = GSM, WCDMA\n[Capability.WCDMA]\n"
                "Features = Crystal, Extension, AFC, Ubin\n");
    InjectFaults("QuilCore_WCDMA_SetUbinMode=1");
    CWcdmaRadioBenchForm window;
    {
        CMessageBoxRecorder boxes;
        window.show();
        ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init Ubin failed."); }, 10000))
            << window.StatusText().toStdString();
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("WCDMA Radio bench"));
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(window.findChild<CWcdmaAfcDockWidget*>(), nullptr);
    }
    // The next show tries again and builds the pages; a later show sets the mode up again
    // without building them twice.
    InjectFaults("");
    window.hide();
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.findChild<CWcdmaAfcDockWidget*>() != nullptr; }, 10000));
    window.hide();
    window.show();
    // Three set-ups: the failed one (refused before the target saw it) and one per later show.
    ASSERT_TRUE(QuilWaitFor([&] { return UbinCalls("") == 3; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.findChildren<CWcdmaAfcDockWidget*>().size(), 1);

    // Closing leaves the mode and waits for the answer.
    window.close();
    EXPECT_EQ(UbinCalls("enter=0"), 1);
    EXPECT_EQ(window.StatusText(), QString::fromUtf8("Deinit Ubin flow successfuly."));
}

TEST_F(WcdmaWindowTest, TheAfcSweepPagesResultTableTakesTheWindowsRoom)
{
    ResetCapabilityCaches();
    ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = GSM, WCDMA\n[Capability.WCDMA]\n"
                "Features = Crystal, Extension, AFC\n");
    CWcdmaRadioBenchForm window;
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init done."); }, 20000))
        << window.StatusText().toStdString();
    window.resize(972, 861);  // the designer's size, taller than the page asks for
    auto* sweep = window.findChild<CWcdmaAfcSweepDockWidget*>();
    ASSERT_NE(sweep, nullptr);
    sweep->raise();
    QCoreApplication::processEvents();
    auto* table = sweep->findChild<QTableWidget*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_capID"));
    ASSERT_NE(table, nullptr);
    // The page reaches down to the status bar, and the table takes most of what the page has
    // below the settings.
    const int pageBottom = sweep->mapTo(&window, QPoint(0, sweep->height())).y();
    const int statusTop = window.statusBar()->mapTo(&window, QPoint(0, 0)).y();
    EXPECT_GE(pageBottom, statusTop - 10) << pageBottom << " " << statusTop;
    EXPECT_GT(table->height(), sweep->height() / 2) << table->height() << " of " << sweep->height();
}

}  // namespace
