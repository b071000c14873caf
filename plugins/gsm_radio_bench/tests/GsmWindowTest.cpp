// The GSM Radio Bench's window offscreen: the pages it builds for a target,
// its launch requirement, and a reset that builds them again for the target connected then.
#include <QCoreApplication>
#include <QDockWidget>
#include <gtest/gtest.h>

#include "View/Afc/CGsmAfcDacSweepDockWidget.h"
#include "View/Afc/CGsmAfcDockWidget.h"
#include "View/Afc/CGsmCrystalAfcDockWidget.h"
#include "View/CGsmRadioBenchForm.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

class GsmWindowTest : public CConnectedTest {};

TEST_F(GsmWindowTest, TheWindowBuildsTheAfcPagesAndAsksForTheDatabaseOfAServedTarget)
{
    ResetCapabilityCaches();
    ConnectWith(ReadText(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/gsm-rf.ini")).toStdString());
    CGsmRadioBenchForm window;
    EXPECT_EQ(window.objectName(), QString::fromUtf8("CGsmRadioBenchForm"));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("GSM Radio bench"));
    QString reason;
    EXPECT_TRUE(window.IsSupport(reason));
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_TRUE(window.IsNeedDb());
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QString::fromUtf8("Init done."); }, 20000))
        << window.StatusText().toStdString();
    EXPECT_EQ(window.findChildren<CGsmAfcDockWidget*>().size(), 1);
    EXPECT_EQ(window.findChildren<CGsmAfcDacSweepDockWidget*>().size(), 1);
    EXPECT_EQ(window.findChildren<CGsmCrystalAfcDockWidget*>().size(), 1);
    window.hide();

    // A target without GSM is not served; a reset builds the pages again on the next show.
    ResetCapabilityCaches();
    ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = WCDMA\n");
    EXPECT_FALSE(window.IsSupport(reason));
    EXPECT_FALSE(reason.isEmpty());
    ResetCapabilityCaches();
    ConnectWith(ReadText(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/gsm-rf-older.ini")).toStdString());
    window.Reset();
    EXPECT_TRUE(window.findChildren<CGsmAfcDockWidget*>().isEmpty());
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.findChildren<CGsmAfcDockWidget*>().size() == 1; }, 20000));
}

}  // namespace
