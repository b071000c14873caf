// Scripts and the plug-ins' boxes and file dialogs under a real X server: nothing waits for a
// person who is not there. Boxes no step expects fail the step, expected ones are printed and
// closed, `file` answers a dialog so Import and Export can be scripted, and no step outlives the
// time-out. Also the README's scripted runner run, on the example settings as shipped, and the
// longest time the runner and ParamUpdater hold the window while they open, read, write and run.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "HostMachineLoad.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct SDialogCase {
    const char* name;
    const char* plugin;
    QStringList steps;  // "<dir>" is the run's folder
    int timeoutMs;
    int code;
    const char* output;  // in stdout + stderr
    const char* file;    // written by the run, when not empty
};

class HostScriptedDialogTest : public ::testing::TestWithParam<SDialogCase> {};

TEST_P(HostScriptedDialogTest, BoxesAndDialogsNeverHoldTheScript)
{
    const SDialogCase& c = GetParam();
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun run(QString::fromUtf8("QuilHost"));
    hostrun::UseDisplay(run, xvfb);
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()), QString::fromUtf8("--open"),
                        QString::fromUtf8(c.plugin), QString::fromUtf8("--timeout"), QString::number(c.timeoutMs)};
    for (QString step : c.steps)
        args << QString::fromUtf8("--step") << step.replace(QString::fromUtf8("<dir>"), run.Path(QString()));
    QElapsedTimer clock;
    clock.start();
    const int code = run.Run(args << QString::fromUtf8("--quit"));
    const QString output = run.Output() + run.ErrorOutput();
    EXPECT_EQ(code, c.code) << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromUtf8(c.output))) << output.toStdString();
    // Ended by the script, not by the test's own limit on the run.
    EXPECT_LT(clock.elapsed(), 120000);
    if (*c.file) {
        EXPECT_TRUE(QFile::exists(run.Path(QString::fromUtf8(c.file)))) << c.file;
    }
}

std::vector<HostScriptedDialogTest::ParamType> StepsOfHostScriptedDialogTest()
{
    return {
        SDialogCase{"UnexpectedBoxFailsTheStep", "NVRAM Workbench", {"click pushButtonWrite", "wait-idle"}, 60000, 7,
                    "step \"click pushButtonWrite\": the plug-in opened a box no step expects: NVRAM Workbench: "
                    "No record has been modified.",
                    ""},
        SDialogCase{"ExpectedBoxIsPrintedAndClosed",
                    "NVRAM Workbench",
                    {"click pushButtonWrite", "expect-box No record has been modified", "click pushButtonWrite",
                     "expect-box modified"},
                    60000,
                    0,
                    "QuilHost: box closed: NVRAM Workbench: No record has been modified.",
                    ""},
        SDialogCase{"ExpectedBoxThatNeverComes", "NVRAM Workbench", {"expect-box No record"}, 1500, 7,
                    "step \"expect-box No record\": no box holding \"No record\" appeared within 1500 ms", ""},
        SDialogCase{"ExportThroughAFileStep",
                    "IMEI Writer",
                    {"file <dir>/imei.ini", "click m_btnExport",
                     "expect m_statusLabel Export successfully"},
                    60000,
                    0,
                    "file dialog \"Please choose the file to save\" answered: ",
                    "imei.ini"},
        SDialogCase{"UnansweredFileDialogFailsTheStep", "IMEI Writer", {"click m_btnImport"}, 60000, 7,
                    "step \"click m_btnImport\": the plug-in opened a file dialog (Please choose the file to open) "
                    "that no file step answers",
                    ""},
        SDialogCase{"FileStepNamesNothing", "IMEI Writer", {"file"}, 60000, 7, "step \"file\": it names nothing", ""}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HostScriptedDialogTest,
    ::testing::ValuesIn(StepsOfHostScriptedDialogTest()),
    [](const ::testing::TestParamInfo<SDialogCase>& info) { return std::string(info.param.name); });

// The README's scripted runner run in `run`'s folder: the example settings as shipped, copied as
// the README copies them, no log root yet, the stand-in VISA runtime of the build.
void PrepareTheReadmeRunnerRun(CProgramRun& run)
{
    const QString source = QString::fromUtf8(quiltest::SourceDir());
    for (const char* file : {"examples/runner/User_Latest_Settings.txt", "examples/calibration/lte-flow.cfg",
                             "examples/calibration/radio-tester.ini"}) {
        QDir().mkpath(QFileInfo(run.Path(file)).path());
        ASSERT_TRUE(QFile::copy(source + "/" + file, run.Path(file))) << file;
    }
    // mkdir -p build/runner-configs && cp examples/runner/User_Latest_Settings.txt build/runner-configs/
    QDir().mkpath(run.Path("build/runner-configs"));
    ASSERT_TRUE(QFile::copy(run.Path("examples/runner/User_Latest_Settings.txt"),
                            run.Path("build/runner-configs/User_Latest_Settings.txt")));
    run.SetEnv(QString::fromUtf8("QUIL_CONFIG_DIR"), QString::fromUtf8("build/runner-configs"));
    run.SetEnv(QString::fromUtf8("QUIL_LOG_ROOT"), run.Path("no/log/root/yet"));
    run.SetEnv(QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so");
}

// The README's scripted runner run, on a fresh clone.
TEST(HostReadmeRunTest, TheScriptedRunnerRunWorksOnTheShippedExamples)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun run(QString::fromUtf8("QuilHost"));
    PrepareTheReadmeRunnerRun(run);
    hostrun::UseDisplay(run, xvfb);
    const int code = run.Run({"--plugin-dir", QString::fromUtf8(quiltest::PluginDir()), "--open", "Radio Cal Runner",
                              "--wait-init", "--step", "click btnStart", "--step", "expect lblStatus Calibration done", "--screenshot", "done.png", "--quit"});
    EXPECT_EQ(code, 0) << run.Output().toStdString() << run.ErrorOutput().toStdString();
    EXPECT_TRUE(QFile::exists(run.Path("done.png")));
    EXPECT_TRUE(QFile::exists(run.Path("build/CalResults/StressTestRecord.log")));
}

// No plug-in may hold the window longer than this while it opens, reads, writes or runs.
constexpr int kStallLimitMs = 50;

struct SStallCase {
    const char* name;
    const char* plugin;
    bool readmeRunnerSettings;  // the example settings of the README's scripted runner run
    QStringList steps;
};

void PrintTo(const SStallCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostStallLimitTest : public ::testing::TestWithParam<SStallCase> {};

// Runs the plug-in under QuilHost with --max-stall on the world-mode handset (every RAT, both
// modems: the largest item trees and back-up) and returns the longest stall it printed, or -1.
int LongestStallOfOneRun(const SStallCase& c, std::string* output)
{
    CProgramRun run(QString::fromUtf8("QuilHost"));
    if (c.readmeRunnerSettings)
        PrepareTheReadmeRunnerRun(run);
    run.SetEnv(QString::fromUtf8("QT_QPA_PLATFORM"), QString::fromUtf8("offscreen"));
    run.SetEnv(QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so");
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8(c.plugin),
                        QString::fromUtf8("--profile"),
                        QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/world-mode.ini",
                        QString::fromUtf8("--wait-init"), QString::fromUtf8("--max-stall")};
    for (const QString& step : c.steps)
        args << QString::fromUtf8("--step") << step;
    const int code = run.Run(args << QString::fromUtf8("--quit"));
    *output = (run.Output() + run.ErrorOutput()).toStdString();
    const QRegularExpressionMatch stall =
        QRegularExpression(QString::fromUtf8("\\nLongest GUI stall: (\\d+) ms\\n$")).match(run.Output());
    return code == 0 && stall.hasMatch() ? stall.captured(1).toInt() : -1;
}

// Decided by `hostload::StallRuns` (one run, or the middle of three): one run held up by the
// rest of the machine does not decide. A figure over the limit on a machine that was overloaded
// skips the test, unless QUIL_JUDGE_STALLS_UNDER_LOAD is set; one within it passes however busy
// the machine was.
TEST_P(HostStallLimitTest, TheWindowNeverStallsOver50Ms)
{
    const SStallCase& c = GetParam();
    std::string output;
    const std::vector<int> stalls = hostload::StallRuns(kStallLimitMs, [&] {
        const int stall = LongestStallOfOneRun(c, &output);
        std::printf("%s: longest GUI stall %d ms\n", c.name, stall);
        return stall;
    });
    ASSERT_FALSE(stalls.empty()) << output;
    std::string why;
    if (stalls[stalls.size() / 2] > kStallLimitMs && hostload::TheMachineWasOverloaded(&why) &&
        qEnvironmentVariableIsEmpty("QUIL_JUDGE_STALLS_UNDER_LOAD"))
        GTEST_SKIP() << "a stall cannot be judged on an overloaded machine: " << why;
    EXPECT_LE(stalls[stalls.size() / 2], kStallLimitMs) << c.name << ": the window stalled for " << stalls.front()
                                                       << " to " << stalls.back() << " ms";
}

std::vector<HostStallLimitTest::ParamType> WorldModeOfHostStallLimitTest()
{
    return {
        SStallCase{"RunnerOpensAndRuns", "Radio Cal Runner", true,
                   {"click btnStart", "expect lblStatus Calibration done"}},
        SStallCase{"ParamUpdaterReadsAndWrites", "ParamUpdater Tool", false,
                   {"click m_btnUploadFromFlash", "expect-status DONE: Read data from target",
                    "click m_btnDownloadToFlash", "expect-status DONE: Write data to target"}}
    };
}

INSTANTIATE_TEST_SUITE_P(
    WorldMode, HostStallLimitTest,
    ::testing::ValuesIn(WorldModeOfHostStallLimitTest()),
    [](const ::testing::TestParamInfo<SStallCase>& info) { return std::string(info.param.name); });

}  // namespace
