// The continuous RX page of V7 in the host under a real X server, on the example V7 handset, as
// a new user would try it: raise the page, choose a type-2 route received on both paths (the
// path-1 gains and the gain indices can then be edited), start, photograph it receiving, turn to
// another page (the multi-RAT stop ends the reception: its stop text shows), come back, start and
// stop again. The general stop is made to fail, so only the multi-RAT stop gives the stop texts,
// and the handset takes one reception at a time, so each new start shows the stop reached it.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

TEST(HostLteContRxV7Test, ThePageReceivesThroughTheMultiRatPathUntilStoppedOrLeft)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "lte-v7", xvfb, host.Path(QString::fromUtf8("state")));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), QString::fromUtf8("QuilCore_LTE_TestStop=5"));
    const QString kept = hostrun::ScreenshotDir();
    const QString idle = kept + QString::fromUtf8("/LteRadioBench-lte-v7-contrx-idle.png");
    const QString running = kept + QString::fromUtf8("/LteRadioBench-lte-v7-contrx-running.png");
    const QString done = kept + QString::fromUtf8("/LteRadioBench-lte-v7-contrx-stopped.png");
    for (const QString& f : {idle, running, done})
        QFile::remove(f);

    const QString dock = QString::fromUtf8("CLteContRxDockWidgetV7");
    const QString w = QString::fromUtf8("cmdIf_request_group1_memberProperty_");
    const QStringList steps = {
        QString::fromUtf8("page ") + dock,
        QString::fromUtf8("expect ") + w + QString::fromUtf8("dlFrequency_caption DL Freq.(1kHz)"),
        QString::fromUtf8("shot ") + idle,
        QString::fromUtf8("set ") + w + QString::fromUtf8("band 3"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("routeType Type2"),
        QString::fromUtf8("expect ") + w + QString::fromUtf8("rxRoute 512"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("calType Simultaneously"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("path1MainRfGain 45.5"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("path1DivGainIdx 3"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("dlBw 20M"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Cont Rx start..."),
        QString::fromUtf8("shot ") + running,
        QString::fromUtf8("page AFC Control"),
        QString::fromUtf8("expect-status Cont Rx stop."),
        QString::fromUtf8("page ") + dock,
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Cont Rx start..."),
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Cont Rx stop."),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Cont Rx start..."),
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Cont Rx stop."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"), steps, done), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    // The page's stop answers: the tab change and the two clicks.
    EXPECT_EQ((host.Output() + host.ErrorOutput()).count(QString::fromUtf8("Slot_ContRxTestStopDone")), 3);
    for (const QString& f : {idle, running, done})
        EXPECT_GT(QImage(f).width(), 300) << f.toStdString();
}

}  // namespace
