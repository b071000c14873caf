// The LTE continuous RX pages in the host under a real X server, on the example handsets of V0,
// V1 and V2, as a new user would try them: raise the page, (V2) calculate the routes and see
// them, start it, photograph it receiving, turn to another page (which stops the reception: its
// stop text shows), come back, start and stop again.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

struct SContRxHandset {
    const char* profile;
    const char* dock;
    const char* started;
    const char* stopped;
    bool calculates;  // the page has the route calculator
};

class HostLteContRxPagesTest : public ::testing::TestWithParam<SContRxHandset> {};

TEST_P(HostLteContRxPagesTest, ThePageReceivesUntilStoppedOrLeft)
{
    const SContRxHandset& h = GetParam();
    const QString profile = QString::fromLatin1(h.profile);
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();

    CProgramRun host(QString::fromUtf8("QuilHost"));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(profile));
    hostrun::UseDisplay(host, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const auto shot = [&](const QString& what) {
        return kept + QString::fromUtf8("/LteRadioBench-") + profile + QString::fromUtf8("-") + what + QString::fromUtf8(".png");
    };
    const QString dock = QLatin1String(h.dock);
    const QString running = shot(QString::fromUtf8("contrx-running"));
    const QString routes = shot(QString::fromUtf8("contrx-routes"));
    const QString done = shot(QString::fromUtf8("contrx-stopped"));
    for (const QString& f : {running, routes, done})
        QFile::remove(f);

    QStringList steps = {QString::fromUtf8("page ") + dock};
    if (h.calculates)
        steps << QString::fromUtf8("click calculatePushButton")
              << QString::fromUtf8("expect-status Cont RX calculate route done") << QString::fromUtf8("shot ") + routes;
    steps << QString::fromUtf8("click m_start") << QString::fromUtf8("expect-status ") + QLatin1String(h.started)
          << QString::fromUtf8("shot ") + running << QString::fromUtf8("page AFC Control")
          << QString::fromUtf8("expect-status ") + QLatin1String(h.stopped) << QString::fromUtf8("page ") + dock
          << QString::fromUtf8("click m_start") << QString::fromUtf8("expect-status ") + QLatin1String(h.started)
          << QString::fromUtf8("click m_stop") << QString::fromUtf8("expect-status ") + QLatin1String(h.stopped);

    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    args << QString::fromUtf8("--screenshot") << done << QString::fromUtf8("--quit");
    ASSERT_EQ(host.Run(args), 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    EXPECT_FALSE(QImage(running).isNull());
    EXPECT_FALSE(QImage(done).isNull());
    if (h.calculates)
        EXPECT_FALSE(QImage(routes).isNull());
}

const SContRxHandset kContRxHandsets[] = {
    {"lte-band", "CLteContRxDockWidget", "Cont RX test start...", "Cont RX test stop.", false},
    {"lte-ca", "CContRxDockWidget", "Cont RX test start...", "Cont RX test stop.", false},
    {"lte-ca-v2", "CLteContRxDockWidgetV2", "Cont RX test started...", "Cont RX test stopped.", true},
};

INSTANTIATE_TEST_SUITE_P(Handsets, HostLteContRxPagesTest, ::testing::ValuesIn(kContRxHandsets),
                         [](const ::testing::TestParamInfo<SContRxHandset>& info) {
                             return QString::fromLatin1(info.param.profile).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace
