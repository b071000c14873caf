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

// A band chosen in the AFC page's band box: offered, with the uplink frequency the page then
// shows, or not offered ("").
struct SBandChoice {
    const char* band;
    const char* ulFrequency;
};

const QString kRequest = QString::fromUtf8("cmdIf_request_group1_memberProperty_");

// The steps that choose each band in turn and expect its uplink frequency. A band the box does
// not offer fails its step, which ends the run: it can only be the last of one run.
QStringList ChoiceSteps(const QList<SBandChoice>& choices)
{
    QStringList steps;
    for (const SBandChoice& c : choices) {
        steps << QString::fromUtf8("choose ") + kRequest + QString::fromUtf8("band ") + QLatin1String(c.band);
        if (*c.ulFrequency != '\0')
            steps << QString::fromUtf8("expect ") + kRequest + QString::fromUtf8("ulFrequency ") + QLatin1String(c.ulFrequency);
    }
    return steps;
}

// The host's exit code and output say that every offered band of the run was chosen with its
// frequency and that a last band not offered failed its own step (the steps go in order and the
// first failure ends them).
void ExpectTheChoices(const QList<SBandChoice>& choices, int code, const CProgramRun& host, const char* what)
{
    const SBandChoice& last = choices.last();
    if (*last.ulFrequency != '\0') {
        EXPECT_EQ(code, 0) << what << " " << last.band << host.ErrorOutput().toStdString();
        return;
    }
    EXPECT_EQ(code, 7) << what << " " << last.band;  // the step fails
    const QString failed = QString::fromUtf8("step \"choose ") + kRequest + QString::fromUtf8("band ") +
                           QLatin1String(last.band) + QString::fromUtf8("\": it offers no item");
    EXPECT_TRUE(host.ErrorOutput().contains(failed)) << failed.toStdString() << "\n" << host.ErrorOutput().toStdString();
}

// The run of `steps` in the LTE Radio Bench on the profile; its exit code.
int RunAfcSteps(CProgramRun& host, const QString& profile, const QStringList& steps)
{
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), profile);
    hostrun::UseDisplay(host, CXvfb::Shared());
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    args << QString::fromUtf8("--quit");
    return host.Run(args);
}

TEST(HostLteBandListTest, TheAfcPageOffersTheHandsetsBands)
{
    // One run a handset: its bands chosen in turn on the page opened on it.
    struct SCase {
        const char* profile;
        QList<SBandChoice> choices;
    };
    const SCase cases[] = {
        // 2: in the page's own list, not in the handset's. A frequency: the middle of the
        // band's uplink, which the page starts on.
        {"lte-band", {{"20", "8470"}, {"2", ""}}},
        {"lte-ca-v5", {{"41", "25930"}}},
    };
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    for (const SCase& c : cases) {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        const int code = RunAfcSteps(host, hostrun::ExampleProfile(c.profile),
                                     QStringList{QString::fromUtf8("page AFC Control")} + ChoiceSteps(c.choices));
        ExpectTheChoices(c.choices, code, host, c.profile);
    }
}

// A V7 handset is swapped for another while the plug-in is open: after the host's Reset the
// AFC page offers the new handset's bands with their own uplink ranges, and no longer a band
// only the first one had. Without the reset the page keeps the old list.
TEST(HostLteBandListTest, TheAfcPageFollowsTheHandsetAfterTheHostsReset)
{
    // The bands chosen on the second handset, in kHz: one run with the host's Reset, one without.
    struct SCase {
        bool reset;
        QList<SBandChoice> choices;
    };
    const SCase cases[] = {
        {true, {{"28", "725500"}, {"7", ""}}},  // 7: the first handset's band
        {false, {{"28", ""}}},                  // no reset: still the first handset's list
    };
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString profiles = QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/");
    for (const SCase& c : cases) {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        QStringList steps = {QString::fromUtf8("page AFC Control"),
                             QString::fromUtf8("choose ") + kRequest + QString::fromUtf8("band 7"),
                             QString::fromUtf8("expect ") + kRequest + QString::fromUtf8("ulFrequency 2535000"),
                             QString::fromUtf8("handset ") + profiles + QString::fromUtf8("lte-v7-tdd.ini")};
        if (c.reset)
            steps << QString::fromUtf8("reset") << QString::fromUtf8("page AFC Control");
        const int code = RunAfcSteps(host, profiles + QString::fromUtf8("lte-v7.ini"), steps + ChoiceSteps(c.choices));
        ExpectTheChoices(c.choices, code, host, c.reset ? "after the reset" : "without a reset");
        EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Target connected with ") + profiles +
                                           QString::fromUtf8("lte-v7-tdd.ini")))
            << host.Output().toStdString();
    }
}

}  // namespace
