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
#include "HostMachineLoad.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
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

}  // namespace
