// main() of every test program. One application object lives for the whole run, so queued
// signals from worker threads reach the test thread and QSignalSpy works in every suite; widget
// tests get a QApplication on the offscreen platform.
#include <QStringList>
#include <QThreadPool>
#include <QtGlobal>

#ifdef QUIL_TEST_WIDGETS
#include <QApplication>
#include <QList>
#include <QScreen>
using CTestApplication = QApplication;
#else
#include <QCoreApplication>
using CTestApplication = QCoreApplication;
#endif

#include <gtest/gtest.h>

#include "QuilRuntimeFolder.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

QtMessageHandler g_qtHandler = nullptr;
bool g_verbose = false;
CTestApplication* g_application = nullptr;

// The tool's chatter would bury the test output; warnings always show, the rest only with
// QUIL_TEST_VERBOSE set. Tests read messages through CLogCapture.
void TestMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!g_verbose && (type == QtDebugMsg || type == QtInfoMsg))
        return;
    g_qtHandler(type, context, text);
}

// Every test gets a time limit: a test that hangs (a wait that is never met, a nested event
// loop nobody ends) fails the program quickly and names itself, rather than holding the run
// until ctest's limit for the whole program. QUIL_TEST_TIME_LIMIT sets the seconds (0: none).
// An alarm rather than a watching thread: death tests fork, and a child of a threaded process
// may hang; a child does not inherit the alarm.
char g_runningTest[512];

extern "C" void OnTestTimeLimit(int)
{
    static const char head[] = "[  TIMEOUT ] ";
    static const char tail[] = " did not finish within its time limit (QUIL_TEST_TIME_LIMIT)\n";
    (void)!write(STDERR_FILENO, head, sizeof head - 1);
    (void)!write(STDERR_FILENO, g_runningTest, std::strlen(g_runningTest));
    (void)!write(STDERR_FILENO, tail, sizeof tail - 1);
    _exit(1);
}

class CTestTimeLimit : public ::testing::EmptyTestEventListener {
public:
    explicit CTestTimeLimit(unsigned seconds) : m_seconds(seconds)
    {
        struct sigaction action {};
        action.sa_handler = &OnTestTimeLimit;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, nullptr);
    }

    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::snprintf(g_runningTest, sizeof g_runningTest, "%s.%s", info.test_suite_name(), info.name());
        alarm(m_seconds);
    }

    void OnTestEnd(const ::testing::TestInfo&) override { alarm(0); }

private:
    const unsigned m_seconds;
};

constexpr int kDefaultTestTimeLimitSeconds = 120;

// The suite's own settings in the caller's environment (a log root, a configuration folder, a
// simulated handset, its faults or journal, an instrument library) are not the tests': each test
// sets what it needs, and the programs it starts inherit none of the caller's. The tests' own
// controls (QUIL_TEST_* and the few below) stay. A test program that a test starts (a probe)
// runs in the world that test made for it: the settings are dropped once, by the outermost.
void DropCallersSuiteSettings()
{
    static const char kDropped[] = "QUIL_TEST_CALLERS_SETTINGS_DROPPED";
    if (qEnvironmentVariableIsSet(kDropped))
        return;
    qputenv(kDropped, "1");
    QStringList names;
    for (char** entry = environ; *entry; ++entry) {
        const QString name = QString::fromLocal8Bit(*entry).section(QLatin1Char('='), 0, 0);
        static const QStringList kTestControls = {QStringLiteral("QUIL_UPDATE_EXAMPLES"),
                                                  QStringLiteral("QUIL_JUDGE_STALLS_UNDER_LOAD"),
                                                  QStringLiteral("QUIL_ROUNDTRIP_FULL"),
                                                  QStringLiteral("QUIL_BOXEDIT_FULL"),
                                                  QStringLiteral("QUIL_IMPORTCOVER_FULL"),
                                                  QStringLiteral("QUIL_CLOSEFLOW_FULL"),
                                                  QStringLiteral("QUIL_TEXTCHECK_FULL"),
                                                  QStringLiteral("QUIL_TOOLTWIN_FULL"),
                                                  QStringLiteral("QUIL_VALUE_SWEEP_FULL"),
                                                  QStringLiteral("QUIL_BARE_SWEEP_FULL"),
                                                  QStringLiteral("QUIL_FAULT_SWEEP_FULL"),
                                                  QStringLiteral("QUIL_SEND_SWEEP_FULL")};
        if (name.startsWith(QLatin1String("QUIL_")) && !name.startsWith(QLatin1String("QUIL_TEST_"))
            && !kTestControls.contains(name))
            names << name;
    }
    for (const QString& name : names)
        qunsetenv(name.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    DropCallersSuiteSettings();
    // Before anything reads them: no test shares lock files or sockets with another program, and
    // the tests' folders are in memory where the machine has it.
    QuilUseMemoryTempFolder();
    QuilUseOwnRuntimeFolder();
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QUIL_TEST_WIDGETS
    // Also when the program is started by hand rather than through ctest.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    g_verbose = qEnvironmentVariableIsSet("QUIL_TEST_VERBOSE");
    g_qtHandler = qInstallMessageHandler(&TestMessageHandler);
    g_application = new CTestApplication(argc, argv);
#ifdef QUIL_TEST_WIDGETS
    // The platform's screens stay reachable to the end: the application's own list of them is a
    // static that goes before the leak check at exit, which then took them (and what they hold)
    // for leaks and started a symbolizer in every widget test program to match its suppressions.
    static const QList<QScreen*>* const screens = new QList<QScreen*>(QGuiApplication::screens());
    (void)screens;
#endif
    bool isNumber = false;
    const int limit = qEnvironmentVariableIntValue("QUIL_TEST_TIME_LIMIT", &isNumber);
    const int seconds = isNumber ? limit : kDefaultTestTimeLimitSeconds;
    // The listeners list owns what it is given; the limit is taken back before main returns.
    CTestTimeLimit* timeLimit = seconds > 0 ? new CTestTimeLimit(static_cast<unsigned>(seconds)) : nullptr;
    if (timeLimit)
        ::testing::UnitTest::GetInstance()->listeners().Append(timeLimit);
    const int result = RUN_ALL_TESTS();
    if (timeLimit)
        delete ::testing::UnitTest::GetInstance()->listeners().Release(timeLimit);
    // Work still queued in the pool must not outlive the application object.
    QThreadPool::globalInstance()->waitForDone();
#ifndef QUIL_TEST_WIDGETS
    // A widget application lives until the process ends: the offscreen platform leaves objects
    // behind when one is destroyed, which the leak checker would report after every run.
    delete g_application;
    g_application = nullptr;
#endif
    return result;
}
