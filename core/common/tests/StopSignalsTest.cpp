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

// Once the run is over, a first signal is never left unlooked-at: one that came before the end
// is handed to the program to tell, one that comes after writes the program's last word and ends
// the process with its status at once.
TEST(StopSignalsTest, ASignalBeforeTheEndOfTheWatchIsHandedToTheProgram)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;
    ASSERT_TRUE(CStopSignals::Install([&] {
        std::lock_guard<std::mutex> lock(mutex);
        cancelled = true;
        changed.notify_all();
    }));
    ASSERT_EQ(::raise(SIGINT), 0);
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return cancelled; }));
    }
    bool asked = false;
    EXPECT_EQ(CStopSignals::EndWatch([&](const std::string&) { asked = true; return std::string("late\n"); },
                                     STDERR_FILENO),
              SIGINT);
    EXPECT_EQ(CStopSignals::ExitCode(), 130);
    CStopSignals::Uninstall();
    CStopSignals::ResetForTest();
    struct sigaction now {};
    ::sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    EXPECT_TRUE(asked);  // made before any signal could need it
}

void SignalAfterTheEndOfTheWatch(int signal)
{
    CStopSignals::Install([] {});
    const int before = CStopSignals::EndWatch(
        [](const std::string& name) { return "Interrupted by " + name + ": came after the end\n"; }, STDERR_FILENO);
    if (before != 0)
        std::_Exit(3);
    ::raise(signal);
    // Only a signal that was recorded and left unlooked-at gets here.
    std::_Exit(0);
}

TEST(StopSignalsDeathTest, ASignalAfterTheEndOfTheWatchSaysTheLastWordAndEndsWithItsStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SignalAfterTheEndOfTheWatch(SIGINT), ::testing::ExitedWithCode(130),
                "^Interrupted by SIGINT: came after the end\n$");
    EXPECT_EXIT(SignalAfterTheEndOfTheWatch(SIGTERM), ::testing::ExitedWithCode(143),
                "^Interrupted by SIGTERM: came after the end\n$");
}

}  // namespace
