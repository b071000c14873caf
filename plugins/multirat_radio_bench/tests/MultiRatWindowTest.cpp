// The MM Radio Bench as the host sees it, offscreen: supported on every target, the pages of the
// connected target's capability built once per reset, none (and the window's notice) where the
// capability offers none.
#include <memory>

#include <QCoreApplication>
#include <QDockWidget>
#include <gtest/gtest.h>

#include "framework/shell/CRadioBenchPlugin.h"
#include "View/CMultiRatRadioBenchForm.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilWaitFor.h"

namespace {

class MultiRatWindowTest : public CConnectedTest {
protected:
    QStringList PageNames(const QWidget& window)
    {
        QStringList names;
        for (const QDockWidget* dock : window.findChildren<QDockWidget*>())
            names << dock->objectName();
        names.sort();
        return names;
    }
    int CapabilityReads()
    {
        int n = 0;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            n += e.function == "QUIL_MMRf_GetRfCapability_r";
        return n;
    }
};

TEST_F(MultiRatWindowTest, EveryTargetIsSupportedAndGetsTheCapabilitysPages)
{
    ResetCapabilityCaches();
    ConnectWith("[Capability.MMRF]\nMipiPorts = 1\nCmr = 1\n");
    // The plug-in object as its library makes it (the host test opens the library itself).
    CRadioBenchPlugin plugin(QString::fromUtf8("Multi-Rat Radio Bench"), std::make_unique<CMultiRatRadioBenchForm>());
    const SPluginToolLaunchRequirement requirement = plugin.QueryLaunchRequirement();
    EXPECT_TRUE(requirement.isSupport);
    EXPECT_TRUE(requirement.supportMessage.isEmpty());
    QWidget* window = plugin.Window();
    EXPECT_EQ(window->windowTitle(), "Multi-Rat Radio Bench");
    plugin.ShowPlugin();
    const QStringList expected = {"CMultiRatCmrDockWidget", "CMultiRatMipiDockWidget", "CMultiRatTadcDockWidget",
                                  "CMultiRatTasDockWidgetV7"};
    ASSERT_TRUE(QuilWaitFor([&] { return PageNames(*window) == expected && window->isEnabled(); }, 20000))
        << PageNames(*window).join(' ').toStdString();

    // Another show only reports the window active; a reset builds the list anew from the target.
    quilsim::ClearJournal();
    plugin.HidePlugin();
    plugin.ShowPlugin();
    QCoreApplication::processEvents();
    EXPECT_EQ(CapabilityReads(), 0);
    EXPECT_EQ(PageNames(*window), expected);
    plugin.HidePlugin();
    plugin.ResetPlugin();
    UseProfile("[Capability.MMRF]\nTadc = none\n");
    Connect();
    plugin.ShowPlugin();
    ASSERT_TRUE(QuilWaitFor([&] { return PageNames(*window) == QStringList({"CMultiRatTasDockWidgetV7"}); }, 20000))
        << PageNames(*window).join(' ').toStdString();
    EXPECT_GE(CapabilityReads(), 1);
    plugin.HidePlugin();
}

TEST_F(MultiRatWindowTest, ATargetWithoutMultiRatPagesGetsAnEmptyWindow)
{
    ResetCapabilityCaches();
    ConnectWith("[Capability.MMRF]\nTadc = none\nFeatures = none\n");
    CMultiRatRadioBenchForm window;
    CMessageBoxRecorder boxes;
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return !boxes.Boxes().isEmpty(); }, 20000));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, "Without any RF page init flow.");
    EXPECT_TRUE(window.findChildren<QDockWidget*>().isEmpty());
    EXPECT_TRUE(window.isEnabled());
}

}  // namespace
