// Site selection by the ping probe, inside a network namespace of the test's own: only loopback
// is up there, so site 1's host (a documentation address) does not answer while site 2's does.
// The outer test runs this program again under unshare with the inner test chosen.
#include "CKitRenewPeerTest.h"

#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/FyxInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <unistd.h>

namespace {

class SiteSelectionTest : public CKitRenewPeerTest {};

TEST_F(SiteSelectionTest, AnUnreachableFirstSiteGivesTheSecondOnesEndpoints)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a network namespace of the test's own needs root";
    if (QStandardPaths::findExecutable("unshare").isEmpty() || QStandardPaths::findExecutable("ip").isEmpty())
        GTEST_SKIP() << "unshare or ip is not installed";
    QProcess probe;
    probe.start("unshare", {"-n", "true"});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
        GTEST_SKIP() << "network namespaces are not available here";

    QProcess inner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FYX_TEST_IN_NAMESPACE", "1");
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start("unshare", {"-n", "--", QCoreApplication::applicationFilePath(),
                            "--gtest_filter=SiteSelectionInNamespaceTest.*"});
    ASSERT_TRUE(inner.waitForFinished(60000));
    const QByteArray output = inner.readAll();
    EXPECT_EQ(inner.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.constData();
}

class SiteSelectionInNamespaceTest : public CKitRenewPeerTest {};

TEST_F(SiteSelectionInNamespaceTest, PicksTheFirstSiteThatAnswersAndNoneWhenNoneDoes)
{
    if (qEnvironmentVariableIsEmpty("FYX_TEST_IN_NAMESPACE"))
        GTEST_SKIP() << "runs only inside the namespace SiteSelectionTest makes";
    ASSERT_EQ(QProcess::execute("ip", {"link", "set", "lo", "up"}), 0);
    StartPeer();
    WriteSettings("192.0.2.1", "192.0.2.1", "127.0.0.1", "127.0.0.1");
    m_handle = CreateConnectionInstance("fyx-tests");
    ASSERT_TRUE(m_handle);
    EXPECT_EQ(m_handle->service->Endpoint(), Endpoint("127.0.0.1"));
    EXPECT_EQ(CountContaining("Internal server is available."), 1);
    WriteSettings("192.0.2.1", "192.0.2.1", "192.0.2.2", "192.0.2.2");
    EXPECT_EQ(CreateConnectionInstance("fyx-tests"), nullptr);
}

// A site the settings do not name, or one weaker than the site before it, is never used: the
// stand-in on loopback (where any local user may listen) is reached only when a site names it
// with a scheme as strong as site 1's, and a fall back to site 2 is said in the trace.
TEST_F(SiteSelectionInNamespaceTest, ASiteTheSettingsDoNotNameOrAWeakerOneIsNeverUsed)
{
    if (qEnvironmentVariableIsEmpty("FYX_TEST_IN_NAMESPACE"))
        GTEST_SKIP() << "runs only inside the namespace SiteSelectionTest makes";
    ASSERT_EQ(QProcess::execute("ip", {"link", "set", "lo", "up"}), 0);
    StartPeer();
    const struct {
        const char* what;
        const char* sites;  // the [ServerSite] lines besides Port
        bool connects;
        const char* trace;
    } cases[] = {
        {"site 1 named alone, https", "Site1Host = 192.0.2.1\nSite1Address = 192.0.2.1\nSite1Scheme = https\n", false,
         "Site 2 is not named in the settings: it is not used."},
        {"site 1 named alone, http", "Site1Host = 192.0.2.1\n", false,
         "Site 2 is not named in the settings: it is not used."},
        {"site 2 plain http after an https site 1",
         "Site1Host = 192.0.2.1\nSite1Address = 192.0.2.1\nSite1Scheme = https\nSite2Host = 127.0.0.1\n"
         "Site2Address = 127.0.0.1\n",
         false, "Site 2 (127.0.0.1) is not used: it is plain http, site 1 (192.0.2.1) https."},
        {"site 2 as strong as site 1", "Site1Host = 192.0.2.1\nSite2Host = 127.0.0.1\n", true,
         "Site 1 (192.0.2.1) does not answer: site 2 (127.0.0.1) is used."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings("192.0.2.1", "192.0.2.1", "127.0.0.1", "127.0.0.1");
        QFile file(Path("fyx_online.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[ServerSite]\n") + c.sites + "Port = " + QByteArray::number(m_port) + "\n");
        file.close();
        ClearDebugLines();
        RUXINSTANCE* handle = CreateConnectionInstance("fyx-tests");
        EXPECT_EQ(handle != nullptr, c.connects);
        if (handle) {
            EXPECT_EQ(handle->service->Endpoint(), Endpoint("127.0.0.1"));
            EXPECT_EQ(handle->service_fixIP->Endpoint(), Endpoint("127.0.0.1"));
            DestroyConnectionInstance(&handle);
        }
        EXPECT_EQ(CountContaining(c.trace), 1);
        EXPECT_EQ(TransactionsOf("InitConnection").size(), c.connects ? 1 : 0) << "the stand-in was reached";
        StartPeer();
    }
}

} // namespace
