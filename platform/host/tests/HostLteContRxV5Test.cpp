// The LTE continuous RX page V5 in the host under a real X server, on the V5 example handset, as
// a new user would try it: raise the page, make RX carrier 1 a 4x4 carrier, calculate the routes
// and see them, bring the second 2x2 half into view with the carrier's selector, start, turn to
// another page (which stops the reception), come back, start and stop again. A handset that
// refuses the start by its status shows the status name in the status bar.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

const QString kContRxV5Dock = QStringLiteral("CLteContRxDockWidgetV5");

QString ContRxV5Shot(const char* what)
{
    return hostrun::ScreenshotDir() + QStringLiteral("/LteRadioBench-lte-ca-v5-") + QLatin1String(what) +
           QStringLiteral(".png");
}

QString ContRxV5Field(int group, const char* member, bool response = false)
{
    return QStringLiteral("cmdIf_%1_group%2_memberProperty_")
               .arg(response ? QStringLiteral("response") : QStringLiteral("request"))
               .arg(group) +
           QLatin1String(member);
}

TEST(HostLteContRxV5Test, ThePageShowsBothRouteHalvesReceivesUntilStoppedOrLeft)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    CProgramRun host(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(host, "lte-ca-v5", xvfb, state.path());
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString routes = ContRxV5Shot("contrx-routes");
    const QString running = ContRxV5Shot("contrx-running");
    const QString done = ContRxV5Shot("contrx-stopped");
    for (const QString& f : {routes, running, done})
        QFile::remove(f);

    const QString port = QStringLiteral("expect ") + ContRxV5Field(2, "rxmPortC1", true);
    const QStringList steps = {
        QStringLiteral("page ") + kContRxV5Dock,
        QStringLiteral("choose ") + ContRxV5Field(4, "mimoTypeC1") + QStringLiteral(" 4 X 4"),
        QStringLiteral("click calculatePushButton"),
        QStringLiteral("expect-status Cont RX calculate route done"),
        port + QStringLiteral(" RX_IO_PRX10"),
        QStringLiteral("expect ") + ContRxV5Field(2, "srxC1", true) + QStringLiteral(" SRX0"),
        QStringLiteral("choose ") + ContRxV5Field(6, "mimoSelC1") + QStringLiteral(" 2X2 (2nd)"),
        port + QStringLiteral(" RX_IO_PRX11"),
        QStringLiteral("expect ") + ContRxV5Field(2, "srxC1", true) + QStringLiteral(" SRX1"),
        QStringLiteral("shot ") + routes,
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Cont RX test started..."),
        QStringLiteral("shot ") + running,
        QStringLiteral("page AFC Control"),
        QStringLiteral("expect-status Cont RX test stopped."),
        QStringLiteral("page ") + kContRxV5Dock,
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Cont RX test started..."),
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Cont RX test stopped."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("LTE Radio Bench"), steps, done), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QStringLiteral("Steps done")));
    for (const QString& f : {routes, running, done})
        EXPECT_FALSE(QImage(f).isNull()) << f.toStdString();
}

TEST(HostLteContRxV5Test, AStartTheHandsetRefusesShowsItsStatusName)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const QString profile = state.filePath(QStringLiteral("lte-ca-v5-refusing.ini"));
    QFile in(hostrun::ExampleProfile("lte-ca-v5"));
    QFile out(profile);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    out.write(in.readAll() + "\n[LteRfTest]\nContRxV5Status = 14\n");
    out.close();

    CProgramRun host(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(host, "lte-ca-v5", xvfb, state.path());
    hostrun::DropTheTrace(host);
    host.SetEnv(QStringLiteral("QUIL_SIM_PROFILE"), profile);
    const QString refused = ContRxV5Shot("contrx-refused");
    QFile::remove(refused);
    const QStringList steps = {
        QStringLiteral("page ") + kContRxV5Dock,
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status ContRx V5 command failed!"),
        QStringLiteral("expect-status Error code: NO_PCC_TX_BAND"),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("LTE Radio Bench"), steps, refused), 0) << host.Output().toStdString()
                                                             << host.ErrorOutput().toStdString();
    EXPECT_FALSE(QImage(refused).isNull());
}

}  // namespace
