// The IMEI and MEID writers as the host loads them: their descriptions, their names at run time,
// the relays of their windows' signals and their launch requirements on the connected target.
#include "connection/CConnectionCtrl.h"
#include "interface/QuilPluginInterface.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWidgetChecks.h"
#include "QuilApp.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QWidget>

#include <map>
#include <memory>

namespace {

struct SPluginCase {
    const char* file;
    const char* className;
    const char* describedName;
    const char* runtimeName;
};

const SPluginCase kProductSupportPlugins[] = {
    {"ImeiWriter.so", "ImeiWriterPluginInterface", "IMEI Writer", "IMEI Writer"},
    {"MeidWriter.so", "MeidWriterPluginInterface", "Get Version", "MEID Writer"},
};

class ProductSupportPluginTest : public CConnectedTest {
protected:
    void TearDown() override
    {
        // One instance per library, whatever number of loaders asked for it.
        for (auto& entry : m_loaders)
            delete entry.second->instance();
        CConnectedTest::TearDown();
    }
    QuilPluginInterface* Load(const char* file, QObject** object = nullptr)
    {
        std::unique_ptr<QPluginLoader>& loader = m_loaders[file];
        if (!loader)
            loader = std::make_unique<QPluginLoader>(QString::fromUtf8(quiltest::PluginDir()) + "/" + file);
        QObject* instance = loader->instance();
        EXPECT_NE(instance, nullptr) << loader->errorString().toStdString();
        if (object)
            *object = instance;
        return qobject_cast<QuilPluginInterface*>(instance);
    }
    std::map<std::string, std::unique_ptr<QPluginLoader>> m_loaders;
};

TEST_F(ProductSupportPluginTest, DescriptionsAndNamesAreTheProductSupportOnes)
{
    for (const SPluginCase& c : kProductSupportPlugins) {
        SCOPED_TRACE(c.file);
        QPluginLoader loader(QString::fromUtf8(quiltest::PluginDir()) + "/" + c.file);
        const QJsonObject meta = loader.metaData();
        EXPECT_EQ(meta.value("IID").toString(), QUIL_PLUGIN_IID);
        EXPECT_EQ(meta.value("className").toString(), c.className);
        const QJsonObject own = meta.value("MetaData").toObject();
        EXPECT_EQ(own.value("type").toString(), "Product Support");
        EXPECT_EQ(own.value("name").toString(), c.describedName);
        EXPECT_EQ(own.value("version").toString(), "0.1");
        EXPECT_TRUE(own.value("dependencies").toArray().isEmpty());

        QObject* object = nullptr;
        QuilPluginInterface* plugin = Load(c.file, &object);
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->GetPluginName(), c.runtimeName);
        EXPECT_TRUE(plugin->GetUiLogPath().isEmpty());
        EXPECT_TRUE(plugin->ReservedQuery(0, 0));
        QSignalSpy busy(object, SIGNAL(Signal_PluginIsBusy(QString, bool)));
        QSignalSpy activated(object, SIGNAL(Signal_PluginIsActivated(QString, bool)));
        plugin->Slot_PluginIsBusy(true);
        plugin->Slot_PluginIsActivated(false);
        ASSERT_EQ(busy.size(), 1);
        EXPECT_EQ(busy[0][0].toString(), c.runtimeName);
        EXPECT_TRUE(busy[0][1].toBool());
        ASSERT_EQ(activated.size(), 1);
        EXPECT_EQ(activated[0][0].toString(), c.runtimeName);
    }
}

TEST_F(ProductSupportPluginTest, LaunchRequirementsFollowTheActiveModem)
{
    const std::string twoModems =
        "[Target]\nModems = 2\nMultiModem = true\n[Modem0]\nServiceType = 1\nRats = LTE\n"
        "[Modem1]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\nStructVersion = 1\nRfId = 5\nBands = 0\n";
    struct SCase {
        const char* what;
        int activeModem;
        const char* file;
        bool isSupport;
        const char* message;
        bool isNeedDb;
    };
    const SCase cases[] = {
        {"IMEI on the LTE modem", 0, "ImeiWriter.so", true, "", true},
        {"IMEI on the C2K modem", 1, "ImeiWriter.so", false, "Modem 2 doesn't support IMEI Writer", true},
        {"MEID on the LTE modem", 0, "MeidWriter.so", false, "It is not C2K modem now.", false},
        {"MEID on the C2K modem", 1, "MeidWriter.so", true, "", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectWith(twoModems);
        ResetCapabilityCaches();
        ASSERT_EQ(QuilConn_SwitchModem(CConnectionCtrl::GetConnectionContext(), c.activeModem), 0);
        QuilPluginInterface* plugin = Load(c.file);
        ASSERT_NE(plugin, nullptr);
        // Each plug-in asks its own cores afresh.
        plugin->ResetPlugin();
        const SPluginToolLaunchRequirement requirement = plugin->QueryLaunchRequirement();
        EXPECT_EQ(requirement.isSupport, c.isSupport);
        EXPECT_EQ(requirement.supportMessage, c.message);
        EXPECT_EQ(requirement.isNeedDb, c.isNeedDb);
        EXPECT_TRUE(requirement.isNeedDriver);
        EXPECT_TRUE(requirement.driverMessage.isEmpty());
        Disconnect();
    }
}

// The MEID writer's tool buttons show the icons it carries. Its own suite: only this plug-in is
// loaded in the process, so the IMEI writer's icons cannot stand in for missing ones.
TEST(MeidWriterIconTest, EveryToolButtonOfTheWindowShowsItsIcon)
{
    EXPECT_EQ(quiltest::PluginToolButtonsWithoutIcon("MeidWriter.so"), QStringList());
}

}  // namespace
