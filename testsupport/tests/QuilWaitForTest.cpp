// The wait every test uses instead of sleeping: it asks its condition until the condition holds
// or the time is up, and asks a condition that held no more (a condition may act: connect, send).
#include "testsupport/QuilWaitFor.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <atomic>
#include <thread>

namespace {

TEST(QuilWaitForTest, AsksUntilTheConditionHoldsAndNoMore)
{
    int asked = 0;
    EXPECT_TRUE(QuilWaitFor([&] { return ++asked == 3; }));
    EXPECT_EQ(asked, 3);
    asked = 0;
    EXPECT_TRUE(QuilWaitFor([&] { return ++asked >= 1; }));
    EXPECT_EQ(asked, 1) << "a condition that holds at once is asked once";
}

TEST(QuilWaitForTest, SeesAChangeOfAnotherThreadAndGivesUpAtItsTime)
{
    std::atomic<bool> set{false};
    std::thread other([&] { set = true; });
    EXPECT_TRUE(QuilWaitFor([&] { return set.load(); }, 10000));
    other.join();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(QuilWaitFor([] { return false; }, 100));
    EXPECT_GE(timer.elapsed(), 90);  // a coarse timer may fire up to 5 % early
}

}  // namespace
