// The MM Radio Bench as the host sees it, offscreen: the pages of the connected target's
// capability built once per reset; a target whose capability offers none is declined.
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <gtest/gtest.h>

#include "framework/shell/CRadioBenchPlugin.h"
#include "View/CMultiRatRadioBenchForm.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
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

TEST_F(MultiRatWindowTest, ATargetWithPagesIsSupportedAndGetsTheCapabilitysPages)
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

TEST_F(MultiRatWindowTest, ATargetWithoutMultiRatPagesIsDeclinedWithItsReason)
{
    ResetCapabilityCaches();
    ConnectWith("[Capability.MMRF]\nTadc = none\nFeatures = none\n");
    CRadioBenchPlugin plugin(QString::fromUtf8("Multi-Rat Radio Bench"), std::make_unique<CMultiRatRadioBenchForm>());
    const SPluginToolLaunchRequirement requirement = plugin.QueryLaunchRequirement();
    EXPECT_FALSE(requirement.isSupport);
    EXPECT_EQ(requirement.supportMessage, "Not Support due to without any multi-RAT RF page info from SW.");
    EXPECT_FALSE(requirement.isNeedDb);

    // A capability record the target offers but does not give leaves the support open.
    ConnectWith("");
    ASSERT_TRUE(quilsim::SetFaults("QUIL_MMRf_GetRfCapability_r=5"));
    ResetCapabilityCaches();
    const SPluginToolLaunchRequirement unread = plugin.QueryLaunchRequirement();
    EXPECT_FALSE(unread.isSupport);
    EXPECT_EQ(unread.supportMessage,
              "We cannot get its support status: Failed to get multi-RAT RF capability info.");
}

// Every handset of the examples: the plug-in either declines it with a reason, or its window
// builds pages; never a window that opens to "Init failed.".
TEST_F(MultiRatWindowTest, EveryExampleHandsetIsDeclinedOrGetsPages)
{
    const QDir folder(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"));
    const QStringList profiles = folder.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(profiles.isEmpty());
    QStringList declined;
    for (const QString& name : profiles) {
        SCOPED_TRACE(name.toStdString());
        ResetCapabilityCaches();
        quilsim::Reset();
        UseStateFolder();
        UseProfileFile(folder.filePath(name));
        Connect();
        CRadioBenchPlugin plugin(QString::fromUtf8("Multi-Rat Radio Bench"), std::make_unique<CMultiRatRadioBenchForm>());
        CMessageBoxRecorder boxes;
        const SPluginToolLaunchRequirement requirement = plugin.QueryLaunchRequirement();
        if (!requirement.isSupport) {
            EXPECT_FALSE(requirement.supportMessage.isEmpty());
            declined << name;
            continue;
        }
        plugin.ShowPlugin();
        auto* window = static_cast<CMultiRatRadioBenchForm*>(plugin.Window());
        ASSERT_TRUE(QuilWaitFor([&] { return window->isEnabled() && !window->StatusText().startsWith("Please"); }, 20000))
            << window->StatusText().toStdString();
        EXPECT_FALSE(PageNames(*window).isEmpty());
        EXPECT_NE(window->StatusText(), "Init failed.");
        EXPECT_TRUE(boxes.Boxes().isEmpty());
        plugin.HidePlugin();
        Disconnect();
    }
    // The handsets of the examples that have no multi-RAT page at all.
    for (const char* name : {"c2k.ini", "c2k-older.ini", "c2k-chip3.ini", "old-generation.ini"})
        EXPECT_TRUE(declined.contains(QString::fromUtf8(name))) << name;
}

}  // namespace
