// The LTE window's own look: its title, which its message boxes bear, and its one menu.
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "View/CLteRadioBenchForm.h"
#include "testsupport/CConnectedTest.h"

namespace {

class LteWindowTest : public CConnectedTest {};

TEST_F(LteWindowTest, TheWindowIsTitledApartFromItsMenu)
{
    ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = LTE\n");
    CLteRadioBenchForm window;
    EXPECT_EQ(window.objectName(), QString::fromUtf8("CLteRadioBenchForm"));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("LTE Radio bench"));
    const QList<QMenu*> menus = window.menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.first()->title(), QString::fromUtf8("LTE Radio Bench"));
}

}  // namespace
