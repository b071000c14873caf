// Site selection by the ping probe, inside a network namespace of the test's own: only loopback
// is up there, so site 1's host (a documentation address) does not answer while site 2's does.
// The outer test runs this program again under unshare with the inner test chosen.
#include "CKitRenewPeerTest.h"

#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/FyxInstance.h"

#include <QCoreApplication>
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
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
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

} // namespace
