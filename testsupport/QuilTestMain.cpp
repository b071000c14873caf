// main() of every test program. One application object lives for the whole run, so queued
// signals from worker threads reach the test thread and QSignalSpy works in every suite; widget
// tests get a QApplication on the offscreen platform.
#include <QThreadPool>
#include <QtGlobal>

#ifdef QUIL_TEST_WIDGETS
#include <QApplication>
using CTestApplication = QApplication;
#else
#include <QCoreApplication>
using CTestApplication = QCoreApplication;
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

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
class CTestTimeLimit : public ::testing::EmptyTestEventListener {
public:
    explicit CTestTimeLimit(int seconds) : m_seconds(seconds), m_watchdog([this] { Watch(); }) {}
    ~CTestTimeLimit() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_isEnding = true;
        }
        m_changed.notify_all();
        m_watchdog.join();
    }

    void OnTestStart(const ::testing::TestInfo& info) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_test = std::string(info.test_suite_name()) + "." + info.name();
            ++m_number;
        }
        m_changed.notify_all();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_test.clear();
            ++m_number;
        }
        m_changed.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_isEnding) {
            if (m_test.empty()) {
                m_changed.wait(lock);
                continue;
            }
            const long number = m_number;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_seconds);
            if (m_changed.wait_until(lock, deadline, [&] { return m_isEnding || m_number != number; }))
                continue;
            std::fprintf(stderr, "[  TIMEOUT ] %s did not finish within %d s (QUIL_TEST_TIME_LIMIT)\n", m_test.c_str(),
                         m_seconds);
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    const int m_seconds;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_test;  // the running test, empty between tests
    long m_number = 0;
    bool m_isEnding = false;
    std::thread m_watchdog;
};

constexpr int kDefaultTestTimeLimitSeconds = 120;

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QUIL_TEST_WIDGETS
    // Also when the program is started by hand rather than through ctest.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    g_verbose = qEnvironmentVariableIsSet("QUIL_TEST_VERBOSE");
    g_qtHandler = qInstallMessageHandler(&TestMessageHandler);
    g_application = new CTestApplication(argc, argv);
    bool isNumber = false;
    const int limit = qEnvironmentVariableIntValue("QUIL_TEST_TIME_LIMIT", &isNumber);
    const int seconds = isNumber ? limit : kDefaultTestTimeLimitSeconds;
    // The listeners list owns what it is given; the limit is taken back before main returns so
    // its thread ends in order.
    CTestTimeLimit* timeLimit = seconds > 0 ? new CTestTimeLimit(seconds) : nullptr;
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
