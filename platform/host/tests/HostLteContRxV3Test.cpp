// The continuous RX page of generation V3 in the host under a real X server, on its example
// handset, tried as a new user would: raise the page, calculate the routes of two TX and two RX
// carriers and see them, start, photograph it receiving, turn to another page (its stop text
// shows; the handset takes one reception at a time, so the next start succeeding shows the
// target was stopped), come back, start again, try the forced route and stop.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

TEST(HostLteContRxV3Test, ThePageCalculatesRoutesReceivesUntilStoppedOrLeftAndTakesTheForcedRoute)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "lte-ca-v3", xvfb, host.Folders().StateDir());
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const auto shot = [&](const char* what) {
        return kept + QString::fromUtf8("/LteRadioBench-lte-ca-v3-contrx-") + QLatin1String(what) + QString::fromUtf8(".png");
    };
    const QString routes = shot("routes");
    const QString running = shot("running");
    const QString forced = shot("forced");
    const QString done = shot("stopped");
    for (const QString& f : {routes, running, forced, done})
        QFile::remove(f);

    const QString page = QString::fromUtf8("page CLteContRxDockWidgetV3");
    const QString started = QString::fromUtf8("expect-status Cont RX test start...");
    const QString stopped = QString::fromUtf8("expect-status Cont RX test stopped.");
    // Every page of generation V3 is built: the window opens without a box.
    const QStringList steps = {
        page,
        QString::fromUtf8("set cmdIf_request_group2_memberProperty_txCcNum 2"),
        QString::fromUtf8("set cmdIf_request_group2_memberProperty_rxCcNum 2"),
        QString::fromUtf8("click calculatePushButton"),
        QString::fromUtf8("expect-status Cont RX calculate route done."),
        QString::fromUtf8("expect cmdIf_response_group2_memberProperty_rxmPortC2 RX_IO_"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_stxC2 STX"),
        QString::fromUtf8("shot ") + routes,
        QString::fromUtf8("click m_start"),
        started,
        QString::fromUtf8("shot ") + running,
        QString::fromUtf8("page AFC Control"),
        stopped,
        page,
        QString::fromUtf8("click m_start"),
        started,
        QString::fromUtf8("click m_stop"),
        stopped,
        // The forced route: band 3's two-path route (route 33 lies below those whose request
        // carries the CAL type and path 1's gains, so their boxes stay off).
        QString::fromUtf8("click cmdIf_request_group1_memberProperty_forcedMode"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_band 3"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_routeType (Band 3) Type 2"),
        QString::fromUtf8("expect cmdIf_request_group1_memberProperty_elnaType ( BYPASS , BYPASS )"),
        QString::fromUtf8("click m_start"),
        started,
        QString::fromUtf8("shot ") + forced,
        QString::fromUtf8("click m_stop"),
        stopped,
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"), steps, done), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    for (const QString& f : {routes, running, forced, done})
        EXPECT_FALSE(QImage(f).isNull()) << f.toStdString();
}

}  // namespace
