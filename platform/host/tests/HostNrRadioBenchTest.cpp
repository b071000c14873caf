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

const QString kNrShots = QString::fromUtf8("/NrRadioBench-");

TEST(HostNrRadioBenchTest, TheContinuousRxPageReceivesUntilStopped)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QString::fromUtf8("state")));
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const QString idle = kept + kNrShots + QString::fromUtf8("nr-v7-contrx.png");
    const QString running = kept + kNrShots + QString::fromUtf8("nr-v7-contrx-running.png");
    const QString done = kept + kNrShots + QString::fromUtf8("nr-v7-contrx-stopped.png");
    for (const QString& f : {idle, running, done})
        QFile::remove(f);

    const QString w = QString::fromUtf8("cmdIf_request_group1_memberProperty_");
    const QStringList steps = {
        QString::fromUtf8("page CNrContRxDockWidgetV7"),
        QString::fromUtf8("expect ") + w + QString::fromUtf8("dlFrequency_caption DL Freq.(1kHz)"),
        QString::fromUtf8("expect ") + w + QString::fromUtf8("rxRoute_caption Comp. Route"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("band n78"),
        QString::fromUtf8("expect ") + w + QString::fromUtf8("rxRoute 0"),
        QString::fromUtf8("shot ") + idle,
        QString::fromUtf8("set ") + w + QString::fromUtf8("routeType Type2"),
        QString::fromUtf8("expect ") + w + QString::fromUtf8("rxRoute 520"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("calType Simultaneously"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("path1MainRfGain 45.5"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("path1DivGainIdx 3"),
        QString::fromUtf8("set ") + w + QString::fromUtf8("dlBw 100M"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Cont Rx start..."),
        QString::fromUtf8("shot ") + running,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Cont Rx stop."),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Cont Rx start..."),
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Cont Rx stop."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("NR Radio Bench"), steps, done), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    for (const QString& f : {idle, running, done})
        EXPECT_GT(QImage(f).width(), 300) << f.toStdString();
}

TEST(HostNrRadioBenchTest, AnotherModemGenerationShowsNoPage)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QString::fromUtf8("state")));
    hostrun::DropTheTrace(host);
    QFile example(hostrun::ExampleProfile("nr-v7"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    QString profile = QString::fromUtf8(example.readAll());
    profile.replace(QString::fromUtf8("ModemGeneration = 1"), QString::fromUtf8("ModemGeneration = 0"));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), host.WriteFile(QString::fromUtf8("nr-generation0.ini"), profile));
    const QString shot = hostrun::ScreenshotDir() + kNrShots + QString::fromUtf8("nr-generation0-nopage.png");
    QFile::remove(shot);
    const QStringList steps = {
        QString::fromUtf8("expect-box Without any RF page init flow."),
        QString::fromUtf8("expect-status Init failed."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("NR Radio Bench"), steps, shot), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_FALSE(host.Output().contains(QString::fromUtf8("CNrContRxDockWidgetV7")));
    EXPECT_GT(QImage(shot).width(), 300) << shot.toStdString();
}

}  // namespace
