// The LTE Radio Bench's AFC page in the host under a real X server offers the handset's own
// bands, as a new user would find them in the band box: each band the handset has can be chosen,
// with an uplink frequency inside that band, and a band it lacks is not offered.
#include "CXvfb.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(HostLteBandListTest, TheAfcPageOffersTheHandsetsBands)
{
    struct SCase {
        const char* profile;
        const char* band;
        const char* ulFrequency;  // the middle of the band's uplink, which the page starts on
        bool offered;
    };
    const SCase cases[] = {
        {"lte-band", "20", "8470", true},
        {"lte-band", "2", "", false},  // in the page's own list, not in the handset's
        {"lte-ca-v5", "41", "25930", true},
    };
    CXvfb xvfb;
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString r = QStringLiteral("cmdIf_request_group1_memberProperty_");
    for (const SCase& c : cases) {
        CProgramRun host(QStringLiteral("QuilHost"));
        host.SetEnv(QStringLiteral("QUIL_SIM_PROFILE"), QString::fromUtf8(quiltest::SourceDir()) +
                                                            QStringLiteral("/examples/profiles/") +
                                                            QLatin1String(c.profile) + QStringLiteral(".ini"));
        host.SetEnv(QStringLiteral("DISPLAY"), xvfb.Display());
        host.SetEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QStringList steps = {QStringLiteral("expect-box unknown type"), QStringLiteral("page AFC Control"),
                             QStringLiteral("choose ") + r + QStringLiteral("band ") + QLatin1String(c.band)};
        if (c.offered)
            steps << QStringLiteral("expect ") + r + QStringLiteral("ulFrequency ") + QLatin1String(c.ulFrequency);
        QStringList args = {QStringLiteral("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                            QStringLiteral("--open"), QStringLiteral("LTE Radio Bench")};
        for (const QString& step : steps)
            args << QStringLiteral("--step") << step;
        args << QStringLiteral("--quit");
        const int code = host.Run(args);
        if (c.offered) {
            EXPECT_EQ(code, 0) << c.profile << " " << c.band << host.ErrorOutput().toStdString();
        } else {
            EXPECT_EQ(code, 7) << c.profile << " " << c.band;  // the step fails
            EXPECT_TRUE(host.ErrorOutput().contains(QStringLiteral("offers no item"))) << host.ErrorOutput().toStdString();
        }
    }
}

}  // namespace
