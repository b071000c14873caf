// SIGINT and SIGTERM as the console programs take them: the first runs the stop hooks and then
// the cancel, once, on the watcher thread; a second ends the process at once with 128 plus its
// number; an interrupt the program was started with ignored stays ignored.
#include "common/CStopSignals.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct SRecord {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> calls;
    std::thread::id thread;
};

TEST(StopSignalsTest, TheFirstSignalRunsTheHooksThenTheCancelOnceOnTheWatcher)
{
    SRecord record;
    ASSERT_TRUE(CStopSignals::Install([&] {
        std::lock_guard<std::mutex> lock(record.mutex);
        record.calls.push_back("cancel");
        record.changed.notify_all();
    }));
    {
        const CStopSignals::CScopedHook hook([&] {
            std::lock_guard<std::mutex> lock(record.mutex);
            record.calls.push_back("hook");
            record.thread = std::this_thread::get_id();
        });
        EXPECT_FALSE(CStopSignals::IsStopRequested());
        EXPECT_EQ(CStopSignals::ExitCode(), 0);
        ASSERT_EQ(::raise(SIGTERM), 0);
        std::unique_lock<std::mutex> lock(record.mutex);
        ASSERT_TRUE(record.changed.wait_for(lock, std::chrono::seconds(20), [&] { return record.calls.size() == 2; }));
        EXPECT_EQ(record.calls, (std::vector<std::string>{"hook", "cancel"}));
        EXPECT_NE(record.thread, std::this_thread::get_id());
    }
    EXPECT_TRUE(CStopSignals::IsStopRequested());
    EXPECT_EQ(CStopSignals::Received(), SIGTERM);
    EXPECT_EQ(CStopSignals::ExitCode(), 143);
    EXPECT_EQ(CStopSignals::SignalName(), "SIGTERM");
    CStopSignals::Uninstall();
    CStopSignals::ResetForTest();
    // The defaults are back.
    struct sigaction now {};
    ::sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// The first signal's stop never ends here (a device call that does not come back): the second
// ends the process, whichever it is.
void InterruptTwice(int first, int second)
{
    CStopSignals::Install([] {
        for (;;)
            ::pause();
    });
    ::raise(first);
    ::raise(second);
    // Only a handler that does nothing on the second signal gets here.
    std::_Exit(0);
}

TEST(StopSignalsDeathTest, ASecondSignalEndsTheProcessAtOnceWithItsStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(InterruptTwice(SIGINT, SIGINT), ::testing::ExitedWithCode(130), "");
    EXPECT_EXIT(InterruptTwice(SIGINT, SIGTERM), ::testing::ExitedWithCode(143), "");
}

void InterruptIgnored()
{
    std::signal(SIGINT, SIG_IGN);
    CStopSignals::Install([] {});
    ::raise(SIGINT);
    ::raise(SIGINT);
    std::_Exit(CStopSignals::IsStopRequested() ? 1 : 7);
}

TEST(StopSignalsDeathTest, AnInterruptTheProgramWasStartedWithIgnoredStaysIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(InterruptIgnored(), ::testing::ExitedWithCode(7), "");
}

}  // namespace
