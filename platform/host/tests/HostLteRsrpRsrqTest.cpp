// The LTE Radio Bench's RSRP/RSRQ page in the host under a real X server, on the example handset
// of each generation, as a new user would try it: a short report period, Start, wait for report
// rows, photograph them, reset the counters, stop, and reset them once more while idle.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "HostMachineLoad.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct SRsrpCase {
    const char* profile;
    const char* page;  // the page dock's object name
    const char* periodMember;  // the request member of the report period
    const char* period;
    const char* table;
    const char* resetButton;
    bool resetWhileRunning = true;  // the V2/V3 page resets only while no test runs
};

class HostLteRsrpRsrqTest : public ::testing::TestWithParam<SRsrpCase> {};

TEST_P(HostLteRsrpRsrqTest, AMeasurementShowsRowsResetsAndStops)
{
    const SRsrpCase& c = GetParam();
    const QString profileName = QString::fromLatin1(c.profile);
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();

    CProgramRun host(QString::fromUtf8("QuilHost"));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(profileName));
    hostrun::UseDisplay(host, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const QString rows = kept + QString::fromUtf8("/LteRadioBench-") + profileName + QString::fromUtf8("-rsrp-rows.png");
    const QString done = kept + QString::fromUtf8("/LteRadioBench-") + profileName + QString::fromUtf8("-rsrp.png");
    QFile::remove(rows);
    QFile::remove(done);
    QStringList steps = {
        QString::fromUtf8("page ") + QLatin1String(c.page),
        QString::fromUtf8("set %1 %2").arg(QLatin1String(c.periodMember), QLatin1String(c.period)),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status RsrpRsrq RX test started..."),
        QString::fromUtf8("expect-rows %1 3").arg(QLatin1String(c.table)),
        QString::fromUtf8("expect-status RsrpRsrq RX get report done."),
        QString::fromUtf8("shot ") + rows,
    };
    // Reset while polling (the click waits for its answer; the next poll's text follows it).
    if (c.resetWhileRunning)
        steps << QString::fromUtf8("click %1").arg(QLatin1String(c.resetButton));
    steps << QStringList{
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status RsrpRsrq RX test stopped."),
        QString::fromUtf8("click %1").arg(QLatin1String(c.resetButton)),
        QString::fromUtf8("expect-status RsrpRsrq RX reset counter done."),
    };
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    args << QString::fromUtf8("--screenshot") << done << QString::fromUtf8("--quit");
    ASSERT_EQ(host.Run(args), 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    const QImage image(rows);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    EXPECT_FALSE(QImage(done).isNull());
}

const SRsrpCase kRsrpCases[] = {
    {"lte-band", "CLteRsrpRsrqRxDockWidget", "cmdIf_request_group1_memberProperty_reportPeriod", "1000", "cmdIf_response_group1_memberProperty_mainRsrp",
     "m_btnRsrpRsrqRxResetCounter"},
    {"lte-ca", "CLteRsrpRsrqRxDockWidgetV1", "cmdIf_request_group4_memberProperty_reportPeriod", "300", "cmdIf_response_group1_memberProperty_mainRsrp",
     "resetPushButton"},
    {"lte-ca-v2", "CLteRsrpRsrqRxDockWidgetV2", "cmdIf_request_group1_memberProperty_reportPeriod", "300", "cmdIf_response_group1_memberProperty_RSRP0",
     "resetPushButton", false},
    {"lte-ca-v5", "CLteRsrpRsrqRxDockWidgetV5", "cmdIf_request_group1_memberProperty_reportPeriod", "300", "cmdIf_response_group1_memberProperty_RSRP0",
     "resetPushButton"},
    {"lte-v7", "CLteRsrpRsrqRxDockWidgetV7", "cmdIf_request_group1_memberProperty_reportPeriod", "300", "cmdIf_response_group1_memberProperty_RSRP0",
     "resetPushButton"},
};

INSTANTIATE_TEST_SUITE_P(Profiles, HostLteRsrpRsrqTest, ::testing::ValuesIn(kRsrpCases),
                         [](const ::testing::TestParamInfo<SRsrpCase>& info) {
                             std::string name = info.param.profile;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// One long run of the V2 page on a handset that gathers a report every millisecond: each poll
// brings the 40 rows its record holds and the table passes 3,000 rows in about half a minute.
// Returns the longest stall from the Start on (the window's opening is not part of it), or -1
// when the run did not get there.
int LongestStallPollingTo3000Rows(const QString& profile, const CXvfb& xvfb, std::string* output)
{
    CProgramRun host(QString::fromUtf8("QuilHost"));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), profile);
    hostrun::UseDisplay(host, xvfb);
    const QString table = QString::fromUtf8("cmdIf_response_group1_memberProperty_RSRP0");
    const QStringList steps = {
        QString::fromUtf8("page CLteRsrpRsrqRxDockWidgetV2"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_reportPeriod 300"),
        QString::fromUtf8("stall-from-here"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status RsrpRsrq RX test started..."),
        QString::fromUtf8("expect-rows %1 3000").arg(table),
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status RsrpRsrq RX test stopped."),
    };
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8("LTE Radio Bench"),
                        QString::fromUtf8("--timeout"), QString::fromUtf8("120000"),
                        QString::fromUtf8("--max-stall")};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    const int code = host.Run(args << QString::fromUtf8("--quit"));
    *output = (host.Output() + host.ErrorOutput()).toStdString();
    const QRegularExpressionMatch stall =
        QRegularExpression(QString::fromUtf8("\nLongest GUI stall: (\\d+) ms\n$")).match(host.Output());
    const bool done = code == 0 && host.Output().contains(QString::fromUtf8("Steps done"));
    return done && stall.hasMatch() ? stall.captured(1).toInt() : -1;
}

// No poll may hold the window up for more than 50 ms, however many rows it already shows
// (`hostload::StallRuns` decides from one run or the middle of three). A figure over the limit on
// a machine that was overloaded skips the test, unless QUIL_JUDGE_STALLS_UNDER_LOAD is set; one
// within it passes however busy the machine was.
TEST(HostLteRsrpRsrqLongRunTest, PollingTo3000RowsNeverStallsTheWindowOver50Ms)
{
    CXvfb xvfb;
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile example(hostrun::ExampleProfile("lte-ca-v2"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    QFile profile(dir.filePath(QString::fromUtf8("fast-reports.ini")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write(example.readAll() + "\n[LteRfTest]\nReportMs = 1\n");
    profile.close();

    constexpr int kLimitMs = 50;
    std::string output;
    const std::vector<int> stalls = hostload::StallRuns(kLimitMs, [&] {
        const int stall = LongestStallPollingTo3000Rows(profile.fileName(), xvfb, &output);
        std::printf("longest GUI stall while polling to 3,000 rows: %d ms\n", stall);
        return stall;
    });
    ASSERT_FALSE(stalls.empty()) << output;
    std::string why;
    if (stalls[stalls.size() / 2] > kLimitMs && hostload::TheMachineWasOverloaded(&why) &&
        qEnvironmentVariableIsEmpty("QUIL_JUDGE_STALLS_UNDER_LOAD"))
        GTEST_SKIP() << "a stall cannot be judged on an overloaded machine: " << why;
    EXPECT_LE(stalls[stalls.size() / 2], kLimitMs);
}

}  // namespace
