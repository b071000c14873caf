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
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QString::fromUtf8("state")));
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString shots = hostrun::ScreenshotDir() + QString::fromUtf8("/NrRadioBench-nr-v7-");
    const QString rssi = shots + QString::fromUtf8("rssi.png");
    const QString pathloss = shots + QString::fromUtf8("rxpathloss.png");
    const QString pathloss2 = shots + QString::fromUtf8("rxpathloss-type2.png");
    const QString forced = shots + QString::fromUtf8("rsrpforce-running.png");
    const QString normal = shots + QString::fromUtf8("rsrpnormal-running.png");
    const QString stopped = shots + QString::fromUtf8("rsrpnormal-stopped.png");
    const QStringList all = {rssi, pathloss, pathloss2, forced, normal, stopped};
    for (const QString& f : all)
        QFile::remove(f);

    const QString rq = QString::fromUtf8("cmdIf_request_group1_memberProperty_");
    const QString cal = QString::fromUtf8("calDataIf_config_group1_memberProperty_");
    const QString rows = QString::fromUtf8("cmdIf_response_group1_memberProperty_RSRP0");
    QStringList steps = {
        QString::fromUtf8("page CNrRssiDockWidgetV7"),
        QString::fromUtf8("set ") + rq + QString::fromUtf8("band n78"),
        QString::fromUtf8("click m_btnRssiSeqSrhCalculator"),
        QString::fromUtf8("expect-status Fetch Gain info done"),
        // Five frequencies asked, five answers shown.
        QString::fromUtf8("set ") + rq + QString::fromUtf8("numFreq 5"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Fetch RSSI done"),
        QString::fromUtf8("expect-cell cmdIf_response_group2_memberProperty_dlFrequency 1 0 -60.31250"),
        QString::fromUtf8("expect-cell cmdIf_response_group2_memberProperty_dlFrequency 1 4 -60.31250"),
        QString::fromUtf8("shot ") + rssi,
        QString::fromUtf8("page CNrRxPathlossDockWidgetV7"),
        QString::fromUtf8("set ") + cal + QString::fromUtf8("band n78"),
        QString::fromUtf8("shot ") + pathloss,
        QString::fromUtf8("set ") + cal + QString::fromUtf8("routeType Type2"),
        QString::fromUtf8("shot ") + pathloss2,
    };
    // Both RSRP pages run at the shortest period until their rows are there: three reports a
    // fetch on this handset, so six rows are two fetches of the normal-mode run.
    const struct {
        const char* page;
        const char* rows;
        QString shot;
    } runs[] = {{"CNrRsrpForceDockWidgetV7", "1", forced}, {"CNrRsrpNormalDockWidgetV7", "6", normal}};
    for (const auto& run : runs)
        steps << QString::fromUtf8("page ") + QLatin1String(run.page) << QString::fromUtf8("set ") + rq + QString::fromUtf8("band n78")
              << QString::fromUtf8("set ") + rq + QString::fromUtf8("reportPeriod 300") << QString::fromUtf8("click m_start")
              << QString::fromUtf8("expect-status Rsrp start...")
              << QString::fromUtf8("expect-rows ") + rows + QLatin1Char(' ') + QLatin1String(run.rows)
              << QString::fromUtf8("shot ") + run.shot << QString::fromUtf8("click m_stop")
              << QString::fromUtf8("expect-status Rsrp stop.");
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("NR Radio Bench"), steps, stopped), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    for (const QString& f : all)
        EXPECT_GT(QImage(f).width(), 300) << f.toStdString();
}

}  // namespace
