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
    CProgramRun host(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(host, "lte-v7", xvfb, host.Path(QStringLiteral("state")));
    host.SetEnv(QStringLiteral("QUIL_SIM_FAULTS"), QStringLiteral("QuilCore_LTE_TestStop=5"));
    const QString kept = hostrun::ScreenshotDir();
    const QString idle = kept + QStringLiteral("/LteRadioBench-lte-v7-contrx-idle.png");
    const QString running = kept + QStringLiteral("/LteRadioBench-lte-v7-contrx-running.png");
    const QString done = kept + QStringLiteral("/LteRadioBench-lte-v7-contrx-stopped.png");
    for (const QString& f : {idle, running, done})
        QFile::remove(f);

    const QString dock = QStringLiteral("CLteContRxDockWidgetV7");
    const QString w = QStringLiteral("cmdIf_request_group1_memberProperty_");
    const QStringList steps = {
        QStringLiteral("page ") + dock,
        QStringLiteral("expect ") + w + QStringLiteral("dlFrequency_caption DL Freq.(1kHz)"),
        QStringLiteral("shot ") + idle,
        QStringLiteral("set ") + w + QStringLiteral("band 3"),
        QStringLiteral("set ") + w + QStringLiteral("routeType Type2"),
        QStringLiteral("expect ") + w + QStringLiteral("rxRoute 512"),
        QStringLiteral("set ") + w + QStringLiteral("calType Simultaneously"),
        QStringLiteral("set ") + w + QStringLiteral("path1MainRfGain 45.5"),
        QStringLiteral("set ") + w + QStringLiteral("path1DivGainIdx 3"),
        QStringLiteral("set ") + w + QStringLiteral("dlBw 20M"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Cont Rx start..."),
        QStringLiteral("shot ") + running,
        QStringLiteral("page AFC Control"),
        QStringLiteral("expect-status Cont Rx stop."),
        QStringLiteral("page ") + dock,
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Cont Rx start..."),
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Cont Rx stop."),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Cont Rx start..."),
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Cont Rx stop."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("LTE Radio Bench"), steps, done), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QStringLiteral("Steps done")));
    // The page's stop answers: the tab change and the two clicks.
    EXPECT_EQ((host.Output() + host.ErrorOutput()).count(QStringLiteral("Slot_ContRxTestStopDone")), 3);
    for (const QString& f : {idle, running, done})
        EXPECT_GT(QImage(f).width(), 300) << f.toStdString();
}

}  // namespace
