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

const QString kContRxV5Dock = QString::fromUtf8("CLteContRxDockWidgetV5");

QString ContRxV5Shot(const char* what)
{
    return hostrun::ScreenshotDir() + QString::fromUtf8("/LteRadioBench-lte-ca-v5-") + QLatin1String(what) +
           QString::fromUtf8(".png");
}

QString ContRxV5Field(int group, const char* member, bool response = false)
{
    return QString::fromUtf8("cmdIf_%1_group%2_memberProperty_")
               .arg(response ? QString::fromUtf8("response") : QString::fromUtf8("request"))
               .arg(group) +
           QLatin1String(member);
}

TEST(HostLteContRxV5Test, ThePageShowsBothRouteHalvesReceivesUntilStoppedOrLeft)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "lte-ca-v5", xvfb, state.path());
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString routes = ContRxV5Shot("contrx-routes");
    const QString running = ContRxV5Shot("contrx-running");
    const QString done = ContRxV5Shot("contrx-stopped");
    for (const QString& f : {routes, running, done})
        QFile::remove(f);

    const QString port = QString::fromUtf8("expect ") + ContRxV5Field(2, "rxmPortC1", true);
    const QStringList steps = {
        QString::fromUtf8("page ") + kContRxV5Dock,
        QString::fromUtf8("choose ") + ContRxV5Field(4, "mimoTypeC1") + QString::fromUtf8(" 4 X 4"),
        QString::fromUtf8("click calculatePushButton"),
        QString::fromUtf8("expect-status Cont RX calculate route done"),
        port + QString::fromUtf8(" RX_IO_PRX10"),
        QString::fromUtf8("expect ") + ContRxV5Field(2, "srxC1", true) + QString::fromUtf8(" SRX0"),
        QString::fromUtf8("choose ") + ContRxV5Field(6, "mimoSelC1") + QString::fromUtf8(" 2X2 (2nd)"),
        port + QString::fromUtf8(" RX_IO_PRX11"),
        QString::fromUtf8("expect ") + ContRxV5Field(2, "srxC1", true) + QString::fromUtf8(" SRX1"),
        QString::fromUtf8("shot ") + routes,
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Cont RX test started..."),
        QString::fromUtf8("shot ") + running,
        QString::fromUtf8("page AFC Control"),
        QString::fromUtf8("expect-status Cont RX test stopped."),
        QString::fromUtf8("page ") + kContRxV5Dock,
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Cont RX test started..."),
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Cont RX test stopped."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"), steps, done), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    for (const QString& f : {routes, running, done})
        EXPECT_FALSE(QImage(f).isNull()) << f.toStdString();
}

TEST(HostLteContRxV5Test, AStartTheHandsetRefusesShowsItsStatusName)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const QString profile = state.filePath(QString::fromUtf8("lte-ca-v5-refusing.ini"));
    QFile in(hostrun::ExampleProfile("lte-ca-v5"));
    QFile out(profile);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    out.write(in.readAll() + "\n[LteRfTest]\nContRxV5Status = 14\n");
    out.close();

    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "lte-ca-v5", xvfb, state.path());
    hostrun::DropTheTrace(host);
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), profile);
    const QString refused = ContRxV5Shot("contrx-refused");
    QFile::remove(refused);
    const QStringList steps = {
        QString::fromUtf8("page ") + kContRxV5Dock,
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status ContRx V5 command failed!"),
        QString::fromUtf8("expect-status Error code: NO_PCC_TX_BAND"),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"), steps, refused), 0) << host.Output().toStdString()
                                                             << host.ErrorOutput().toStdString();
    EXPECT_FALSE(QImage(refused).isNull());
}

}  // namespace
