// The LTE Radio Bench's AFC page in the host under a real X server offers the handset's own
// bands, as a new user would find them in the band box: each band the handset has can be chosen,
// with an uplink frequency inside that band, and a band it lacks is not offered.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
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
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString r = QStringLiteral("cmdIf_request_group1_memberProperty_");
    for (const SCase& c : cases) {
        CProgramRun host(QStringLiteral("QuilHost"));
        host.SetEnv(QStringLiteral("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(c.profile));
        hostrun::UseDisplay(host, xvfb);
        QStringList steps = {QStringLiteral("page AFC Control"),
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

// A V7 handset is swapped for another while the plug-in is open: after the host's Reset the
// AFC page offers the new handset's bands with their own uplink ranges, and no longer a band
// only the first one had. Without the reset the page keeps the old list.
TEST(HostLteBandListTest, TheAfcPageFollowsTheHandsetAfterTheHostsReset)
{
    struct SCase {
        bool reset;
        const char* band;         // chosen on the second handset
        const char* ulFrequency;  // the middle of its uplink in kHz, or "" when not offered
    };
    const SCase cases[] = {
        {true, "28", "725500"},
        {true, "7", ""},         // the first handset's band
        {false, "28", ""},       // no reset: still the first handset's list
    };
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString profiles = QString::fromUtf8(quiltest::SourceDir()) + QStringLiteral("/examples/profiles/");
    const QString r = QStringLiteral("cmdIf_request_group1_memberProperty_");
    for (const SCase& c : cases) {
        CProgramRun host(QStringLiteral("QuilHost"));
        host.SetEnv(QStringLiteral("QUIL_SIM_PROFILE"), profiles + QStringLiteral("lte-v7.ini"));
        hostrun::UseDisplay(host, xvfb);
        QStringList steps = {QStringLiteral("page AFC Control"),
                             QStringLiteral("choose ") + r + QStringLiteral("band 7"),
                             QStringLiteral("expect ") + r + QStringLiteral("ulFrequency 2535000"),
                             QStringLiteral("handset ") + profiles + QStringLiteral("lte-v7-tdd.ini")};
        if (c.reset)
            steps << QStringLiteral("reset") << QStringLiteral("page AFC Control");
        steps << QStringLiteral("choose ") + r + QStringLiteral("band ") + QLatin1String(c.band);
        const bool offered = *c.ulFrequency != '\0';
        if (offered)
            steps << QStringLiteral("expect ") + r + QStringLiteral("ulFrequency ") + QLatin1String(c.ulFrequency);
        QStringList args = {QStringLiteral("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                            QStringLiteral("--open"), QStringLiteral("LTE Radio Bench")};
        for (const QString& step : steps)
            args << QStringLiteral("--step") << step;
        args << QStringLiteral("--quit");
        const int code = host.Run(args);
        if (offered) {
            EXPECT_EQ(code, 0) << c.band << host.ErrorOutput().toStdString();
        } else {
            EXPECT_EQ(code, 7) << c.reset << " " << c.band;
            EXPECT_TRUE(host.ErrorOutput().contains(QStringLiteral("offers no item"))) << host.ErrorOutput().toStdString();
        }
        EXPECT_TRUE(host.Output().contains(QStringLiteral("Target connected with ") + profiles +
                                           QStringLiteral("lte-v7-tdd.ini")))
            << host.Output().toStdString();
    }
}

}  // namespace
