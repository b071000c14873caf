// The NR Radio Bench's receive pages in the host under a real X server, as a new user would try
// them on the example NR handset in one run: the RSSI page measuring after its gain calculator,
// the RX path-loss page on both route types, the RSRP forced-mode page, and an RSRP normal-mode
// run collecting report rows until it is stopped. Each page is photographed.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

TEST(HostNrRxPagesTest, TheReceivePagesMeasureAndTheRsrpRunCollectsReports)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QStringLiteral("state")));
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString shots = hostrun::ScreenshotDir() + QStringLiteral("/NrRadioBench-nr-v7-");
    const QString rssi = shots + QStringLiteral("rssi.png");
    const QString pathloss = shots + QStringLiteral("rxpathloss.png");
    const QString pathloss2 = shots + QStringLiteral("rxpathloss-type2.png");
    const QString forced = shots + QStringLiteral("rsrpforce-running.png");
    const QString normal = shots + QStringLiteral("rsrpnormal-running.png");
    const QString stopped = shots + QStringLiteral("rsrpnormal-stopped.png");
    const QStringList all = {rssi, pathloss, pathloss2, forced, normal, stopped};
    for (const QString& f : all)
        QFile::remove(f);

    const QString rq = QStringLiteral("cmdIf_request_group1_memberProperty_");
    const QString cal = QStringLiteral("calDataIf_config_group1_memberProperty_");
    const QString rows = QStringLiteral("cmdIf_response_group1_memberProperty_RSRP0");
    QStringList steps = {
        QStringLiteral("page CNrRssiDockWidgetV7"),
        QStringLiteral("set ") + rq + QStringLiteral("band n78"),
        QStringLiteral("click m_btnRssiSeqSrhCalculator"),
        QStringLiteral("expect-status Fetch Gain info done"),
        // Five frequencies asked, five answers shown.
        QStringLiteral("set ") + rq + QStringLiteral("numFreq 5"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Fetch RSSI done"),
        QStringLiteral("expect-cell cmdIf_response_group2_memberProperty_dlFrequency 1 0 -60.31250"),
        QStringLiteral("expect-cell cmdIf_response_group2_memberProperty_dlFrequency 1 4 -60.31250"),
        QStringLiteral("shot ") + rssi,
        QStringLiteral("page CNrRxPathlossDockWidgetV7"),
        QStringLiteral("set ") + cal + QStringLiteral("band n78"),
        QStringLiteral("shot ") + pathloss,
        QStringLiteral("set ") + cal + QStringLiteral("routeType Type2"),
        QStringLiteral("shot ") + pathloss2,
    };
    // Both RSRP pages run at the shortest period until their rows are there: three reports a
    // fetch on this handset, so six rows are two fetches of the normal-mode run.
    const struct {
        const char* page;
        const char* rows;
        QString shot;
    } runs[] = {{"CNrRsrpForceDockWidgetV7", "1", forced}, {"CNrRsrpNormalDockWidgetV7", "6", normal}};
    for (const auto& run : runs)
        steps << QStringLiteral("page ") + QLatin1String(run.page) << QStringLiteral("set ") + rq + QStringLiteral("band n78")
              << QStringLiteral("set ") + rq + QStringLiteral("reportPeriod 300") << QStringLiteral("click m_start")
              << QStringLiteral("expect-status Rsrp start...")
              << QStringLiteral("expect-rows ") + rows + QLatin1Char(' ') + QLatin1String(run.rows)
              << QStringLiteral("shot ") + run.shot << QStringLiteral("click m_stop")
              << QStringLiteral("expect-status Rsrp stop.");
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("NR Radio Bench"), steps, stopped), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QStringLiteral("Steps done")));
    for (const QString& f : all)
        EXPECT_GT(QImage(f).width(), 300) << f.toStdString();
}

}  // namespace
