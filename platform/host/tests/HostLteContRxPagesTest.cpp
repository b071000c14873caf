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

    CProgramRun host(QStringLiteral("QuilHost"));
    host.SetEnv(QStringLiteral("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(profile));
    hostrun::UseDisplay(host, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const auto shot = [&](const QString& what) {
        return kept + QStringLiteral("/LteRadioBench-") + profile + QStringLiteral("-") + what + QStringLiteral(".png");
    };
    const QString dock = QLatin1String(h.dock);
    const QString running = shot(QStringLiteral("contrx-running"));
    const QString routes = shot(QStringLiteral("contrx-routes"));
    const QString done = shot(QStringLiteral("contrx-stopped"));
    for (const QString& f : {running, routes, done})
        QFile::remove(f);

    QStringList steps = {QStringLiteral("page ") + dock};
    if (h.calculates)
        steps << QStringLiteral("click calculatePushButton")
              << QStringLiteral("expect-status Cont RX calculate route done") << QStringLiteral("shot ") + routes;
    steps << QStringLiteral("click m_start") << QStringLiteral("expect-status ") + QLatin1String(h.started)
          << QStringLiteral("shot ") + running << QStringLiteral("page AFC Control")
          << QStringLiteral("expect-status ") + QLatin1String(h.stopped) << QStringLiteral("page ") + dock
          << QStringLiteral("click m_start") << QStringLiteral("expect-status ") + QLatin1String(h.started)
          << QStringLiteral("click m_stop") << QStringLiteral("expect-status ") + QLatin1String(h.stopped);

    QStringList args = {QStringLiteral("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QStringLiteral("--open"), QStringLiteral("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QStringLiteral("--step") << step;
    args << QStringLiteral("--screenshot") << done << QStringLiteral("--quit");
    ASSERT_EQ(host.Run(args), 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QStringLiteral("Steps done")));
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
