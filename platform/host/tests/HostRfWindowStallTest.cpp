// Each RF Radio Bench window opens under a real X server, as a person opens it, without holding
// the GUI thread longer than 50 ms (`--stall-limit 50`): the GSM, WCDMA, NR, C2K, TD-SCDMA and MM
// windows, each on its example handset and photographed by the host (`--screenshot`).
//
// Under X the first native window of a program loads the windowing system's OpenGL integration
// (some 50 ms). A person's run has shown the host's window by then; the scripted run makes a
// native window of its own first, so the plug-in window's figure is its own work.
//
// As in the LTE stall test, what is judged is the GUI thread's work in its longest stall, in an
// optimised build only (the test build runs under AddressSanitizer without optimisation, where it
// checks that each window opens and is measured and prints the figures); the wall-clock limit only
// on a machine that is not overloaded.
//
// A long loop on a page (the AFC sweeps of thousands of points) leaves the window answering too:
// while the sweep runs on its example handset, the window does no more than 40 ms of GUI work at
// a stretch (judged as above), and the close then stops the sweep before the UBIN leave and the
// disconnect.
#include "HostMachineLoad.h"
#include "testsupport/CloseFlowCalls.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWindowStallLimitMs = 50;

struct SRfWindow {
    const char* test;
    const char* plugin;
    const char* profile;
    const char* box;  // the box the window shows while it starts, if any
};

void PrintTo(const SRfWindow& w, std::ostream* os)
{
    *os << w.test;
}

class HostRfWindowStallTest : public ::testing::TestWithParam<SRfWindow> {};

TEST_P(HostRfWindowStallTest, TheWindowOpensWithin50MsOfGuiWork)
{
    const SRfWindow& w = GetParam();
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    hostrun::PrepareHost(host, w.profile, xvfb, state);
    // The window's work as a person's display has it: each native window through the OpenGL
    // integration of the X platform.
    hostrun::UseDisplay(host, xvfb, true);
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"),       QString::fromLatin1(w.plugin),
                        QString::fromUtf8("--wait-init"),  QString::fromUtf8("--stall-limit"),
                        QString::number(kWindowStallLimitMs)};
    if (w.box != nullptr)
        args << QString::fromUtf8("--step") << QString::fromUtf8("expect-box ") + QLatin1String(w.box);
    // The host's picture of the window is its own work, not the window's: it is left out.
    args << QString::fromUtf8("--screenshot") << host.Path(QString::fromUtf8("window.png"));
    const int code = host.Run(args << QString::fromUtf8("--quit"));
    const QString output = host.Output();
    EXPECT_TRUE(hostload::TheStallRunPassed(code))
        << code << "\n" << output.toStdString() << host.ErrorOutput().toStdString();
    const QRegularExpressionMatch work =
        QRegularExpression(QString::fromUtf8("Most GUI work without a break: (\\d+) ms")).match(output);
    ASSERT_TRUE(work.hasMatch()) << output.toStdString();
    std::printf("%s window open: %d ms of GUI work\n", w.test, work.captured(1).toInt());
    if (hostload::kJudgesTheStallLimit)
        EXPECT_LE(work.captured(1).toInt(), kWindowStallLimitMs) << w.test;
}

std::vector<HostRfWindowStallTest::ParamType> WindowsOfHostRfWindowStallTest()
{
    return {
        SRfWindow{"Gsm", "GSM Radio Bench", "gsm-rf", nullptr},
        SRfWindow{"Wcdma", "WCDMA Radio Bench", "wcdma-rf", nullptr},
        SRfWindow{"Nr", "NR Radio Bench", "nr-v7", nullptr},
        SRfWindow{"C2k", "C2K Radio Bench", "c2k", nullptr},
        SRfWindow{"MultiRat", "MM Radio Bench", "mmrf", nullptr},
        SRfWindow{"Tdscdma", "TDSCDMA Radio Bench", "tdscdma-rf", nullptr}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HostRfWindowStallTest,
    ::testing::ValuesIn(WindowsOfHostRfWindowStallTest()),
    [](const ::testing::TestParamInfo<SRfWindow>& info) { return std::string(info.param.test); });

constexpr int kLongLoopWorkLimitMs = 40;

struct SLongLoop {
    const char* test;
    const char* plugin;
    const char* profile;
    const char* page;
    const char* table;  // the result table the loop fills
    const char* calls;  // what the plug-in's device calls begin with
    const char* setup;  // a step before the start that makes the loop long, or nullptr
};

void PrintTo(const SLongLoop& l, std::ostream* os)
{
    *os << l.test;
}

class HostLongLoopStallTest : public ::testing::TestWithParam<SLongLoop> {};

TEST_P(HostLongLoopStallTest, TheWindowAnswersWhileThePagesLoopRunsAndTheCloseStopsIt)
{
    const SLongLoop& l = GetParam();
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    hostrun::PrepareHost(host, l.profile, xvfb, state);
    const QString journal = host.Path(QString::fromUtf8("calls.log"));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
    const QString table = QString::fromLatin1(l.table);
    // The window is measured from the moment the loop has filled its first rows until the close
    // has stopped it: a few hundred points answered while the host photographs the window.
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                              QString::fromUtf8("--open"), QString::fromLatin1(l.plugin),
                              QString::fromUtf8("--max-stall"),
                              QString::fromUtf8("--step"), QString::fromUtf8("page ") + QLatin1String(l.page)};
    if (l.setup != nullptr)
        args << QString::fromUtf8("--step") << QString::fromLatin1(l.setup);
    args << QStringList{QString::fromUtf8("--step"), QString::fromUtf8("press m_start"),
                              QString::fromUtf8("--step"), QString::fromUtf8("expect-rows ") + table + QString::fromUtf8(" 2"),
                              QString::fromUtf8("--step"), QString::fromUtf8("stall-from-here"),
                              QString::fromUtf8("--step"), QString::fromUtf8("shot ") + host.Path(QString::fromUtf8("sweep.png")),
                              QString::fromUtf8("--step"), QString::fromUtf8("expect-rows ") + table + QString::fromUtf8(" 300"),
                              QString::fromUtf8("--step"), QString::fromUtf8("close")};
    const int code = host.Run(args);
    const QString output = host.Output();
    ASSERT_EQ(code, 0) << output.toStdString() << host.ErrorOutput().toStdString();
    const QRegularExpressionMatch work =
        QRegularExpression(QString::fromUtf8("Most GUI work without a break: (\\d+) ms")).match(output);
    ASSERT_TRUE(work.hasMatch()) << output.toStdString();
    std::printf("%s while it runs: %d ms of GUI work at most\n", l.test, work.captured(1).toInt());
    if (hostload::kJudgesTheStallLimit)
        EXPECT_LE(work.captured(1).toInt(), kLongLoopWorkLimitMs) << l.test;
    // The journal: the loop's last point (or the page's stop), then the UBIN leave, then the
    // disconnect, and nothing of the page's after the leave.
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << journal.toStdString();
    const QStringList calls = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int lastPoint = -1;
    int lastUbin = -1;
    for (int i = 0; i < calls.size(); ++i) {
        const QString function = calls.at(i).section(QLatin1Char(' '), 0, 0);
        if (function.startsWith(QLatin1String(l.calls)) && !closeflow::IsUbinCall(function))
            lastPoint = i;
        if (closeflow::IsUbinCall(function))
            lastUbin = i;
    }
    ASSERT_GE(lastPoint, 0);
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.last().section(QLatin1Char(' '), 0, 0), QString::fromUtf8("QuilConn_Disconnect"));
    if (lastUbin >= 0)
        EXPECT_GT(lastUbin, lastPoint) << "a point after the UBIN leave";
    for (int i = lastPoint + 1; i < calls.size(); ++i)
        EXPECT_TRUE(closeflow::IsClosingCall(calls.at(i).section(QLatin1Char(' '), 0, 0))) << calls.at(i).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Loops, HostLongLoopStallTest,
    ::testing::Values(SLongLoop{"WcdmaAfcSweep", "WCDMA Radio Bench", "wcdma-rf", "CWcdmaAfcSweepDockWidget",
                                "cmdIf_response_group1_memberProperty_capID", "QuilCore_WCDMA_", nullptr},
                      SLongLoop{"GsmAfcDacSweep", "GSM Radio Bench", "gsm-rf", "CGsmAfcDacSweepDockWidget",
                                "cmdIf_response_group1_memberProperty_afcDac", "QuilCore_GSM_",
                                "set cmdIf_request_group1_memberProperty_stepAfc 1"}),
    [](const ::testing::TestParamInfo<SLongLoop>& info) { return std::string(info.param.test); });

}  // namespace
