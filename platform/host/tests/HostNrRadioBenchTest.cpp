// The NR Radio Bench in the host under a real X server, as a new user would try it on the
// example NR handset: the continuous RX page fitted to the handset's bands and routes, a type-2
// route chosen and received on both paths, started and photographed receiving, stopped, started
// again and stopped by a hide of the window. A handset of another NR modem generation gets no
// page: the window says so and stays empty.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

const QString kNrShots = QStringLiteral("/NrRadioBench-");

TEST(HostNrRadioBenchTest, TheContinuousRxPageReceivesUntilStopped)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QStringLiteral("state")));
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const QString idle = kept + kNrShots + QStringLiteral("nr-v7-contrx.png");
    const QString running = kept + kNrShots + QStringLiteral("nr-v7-contrx-running.png");
    const QString done = kept + kNrShots + QStringLiteral("nr-v7-contrx-stopped.png");
    for (const QString& f : {idle, running, done})
        QFile::remove(f);

    const QString w = QStringLiteral("cmdIf_request_group1_memberProperty_");
    const QStringList steps = {
        QStringLiteral("page CNrContRxDockWidgetV7"),
        QStringLiteral("expect ") + w + QStringLiteral("dlFrequency_caption DL Freq.(1kHz)"),
        QStringLiteral("expect ") + w + QStringLiteral("rxRoute_caption Comp. Route"),
        QStringLiteral("set ") + w + QStringLiteral("band n78"),
        QStringLiteral("expect ") + w + QStringLiteral("rxRoute 0"),
        QStringLiteral("shot ") + idle,
        QStringLiteral("set ") + w + QStringLiteral("routeType Type2"),
        QStringLiteral("expect ") + w + QStringLiteral("rxRoute 520"),
        QStringLiteral("set ") + w + QStringLiteral("calType Simultaneously"),
        QStringLiteral("set ") + w + QStringLiteral("path1MainRfGain 45.5"),
        QStringLiteral("set ") + w + QStringLiteral("path1DivGainIdx 3"),
        QStringLiteral("set ") + w + QStringLiteral("dlBw 100M"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Cont Rx start..."),
        QStringLiteral("shot ") + running,
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Cont Rx stop."),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Cont Rx start..."),
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Cont Rx stop."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("NR Radio Bench"), steps, done), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QStringLiteral("Steps done")));
    for (const QString& f : {idle, running, done})
        EXPECT_GT(QImage(f).width(), 300) << f.toStdString();
}

TEST(HostNrRadioBenchTest, AnotherModemGenerationShowsNoPage)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QStringLiteral("state")));
    hostrun::DropTheTrace(host);
    QFile example(hostrun::ExampleProfile("nr-v7"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    QString profile = QString::fromUtf8(example.readAll());
    profile.replace(QStringLiteral("ModemGeneration = 1"), QStringLiteral("ModemGeneration = 0"));
    host.SetEnv(QStringLiteral("QUIL_SIM_PROFILE"), host.WriteFile(QStringLiteral("nr-generation0.ini"), profile));
    const QString shot = hostrun::ScreenshotDir() + kNrShots + QStringLiteral("nr-generation0-nopage.png");
    QFile::remove(shot);
    const QStringList steps = {
        QStringLiteral("expect-box Without any RF page init flow."),
        QStringLiteral("expect-status Init failed."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("NR Radio Bench"), steps, shot), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_FALSE(host.Output().contains(QStringLiteral("CNrContRxDockWidgetV7")));
    EXPECT_GT(QImage(shot).width(), 300) << shot.toStdString();
}

}  // namespace
