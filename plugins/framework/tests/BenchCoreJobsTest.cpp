// The pool jobs of an RF test core: a stop reaches the handset after the test it follows, however
// the pool orders its jobs, and waits for no test queued after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include <QString>

#include "framework/model/TBenchCoreJobs.h"

namespace {

// What the jobs need of a calibration-data core.
class CNoCalDataCore {
protected:
    QString m_lastMessage;
};

// A core whose test "Held" stays at the handset until released; the handset's calls are kept
// in the order they reached it.
class CHeldTestCore : public TBenchCoreJobs<CHeldTestCore, CNoCalDataCore> {
public:
    ~CHeldTestCore()
    {
        Release();
        WaitForJobs();
    }

    SResult RunTest(const QString& pageName, const std::string&)
    {
        Call(pageName.toStdString() + " start");
        if (pageName == QLatin1String("Held")) {
            m_heldStarted.set_value();
            m_released.wait();
        }
        Call(pageName.toStdString() + " end");
        return SResult();
    }
    SResult RunStop()
    {
        Call("stop");
        m_stopped.set_value();
        return SResult();
    }
    void Signal_TestDone(const SEachItemOperationResult&, const std::string&) {}
    void Signal_TestStopDone(const SEachItemOperationResult&) {}

    using TBenchCoreJobs::QueueStop;
    using TBenchCoreJobs::QueueTest;

    void Release()
    {
        std::lock_guard<std::mutex> lock(m_callsMutex);
        if (!m_isReleased)
            m_release.set_value();
        m_isReleased = true;
    }
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> lock(m_callsMutex);
        return m_calls;
    }

    std::promise<void> m_heldStarted;
    std::promise<void> m_stopped;

private:
    void Call(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_callsMutex);
        m_calls.push_back(call);
    }

    std::mutex m_callsMutex;
    std::vector<std::string> m_calls;
    std::promise<void> m_release;
    std::shared_future<void> m_released = m_release.get_future().share();
    bool m_isReleased = false;
};

TEST(BenchCoreJobsTest, AStopRunsAfterTheTestItFollowsAndBeforeALaterOne)
{
    CHeldTestCore core;
    std::future<void> heldStarted = core.m_heldStarted.get_future();
    std::future<void> stopped = core.m_stopped.get_future();
    core.QueueTest(QStringLiteral("Held"), "{}", IRfTest::TestDone());
    ASSERT_EQ(heldStarted.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    core.QueueStop(IRfTest::StopDone());
    // While the start is at the handset, the stop stays with the suite: a free pool thread is
    // there for it, and it does not run.
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "the stop reached the handset before the start it follows had answered";
    core.Release();
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    core.WaitForJobs();
    EXPECT_EQ(core.Calls(), (std::vector<std::string>{"Held start", "Held end", "stop"}));
}

TEST(BenchCoreJobsTest, AStopWaitsForNoTestQueuedAfterIt)
{
    CHeldTestCore core;
    std::future<void> stopped = core.m_stopped.get_future();
    core.QueueTest(QStringLiteral("Quick"), "{}", IRfTest::TestDone());
    core.QueueStop(IRfTest::StopDone());
    core.QueueTest(QStringLiteral("Held"), "{}", IRfTest::TestDone());
    // The later test stays held: the stop answers all the same.
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const std::vector<std::string> calls = core.Calls();
    const auto at = [&calls](const char* call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    EXPECT_LT(at("Quick end"), at("stop"));
    EXPECT_EQ(at("Held end"), std::ptrdiff_t(calls.size())) << "the later test was not held";
}

}  // namespace
