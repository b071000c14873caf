#include "CTestReceiver.h"
#include "CTremoLogCapture.h"

#include "TremoComm/IoChannel.h"
#include "TremoComm/LoopbackChannel.h"
#include "TremoComm/MuxLink.h"
#include "TremoComm/TstLink.h"
#include "testsupport/QuilWaitFor.h"

#include <gtest/gtest.h>

#include <future>

using tremo::ConnectParams;

namespace {

int IgnoreFrame(int, const std::uint8_t*, int, const tremo::FrameInfo*, void*) { return 0; }

ConnectParams ParamsWithCallbacks(int mode)
{
    ConnectParams params;
    params.openKind = 1;
    params.mode = mode;
    for (auto& slot : params.zhqCallbacks)
        slot.callback = &IgnoreFrame;
    params.tstCallback.callback = &IgnoreFrame;
    return params;
}

// A channel whose receive thread ignores Stop until the test lets it end.
class CStuckChannel : public tremo::IoChannel {
public:
    ~CStuckChannel() override
    {
        Release();
        JoinThread();
        destroyed = true;
    }
    int Run() override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_released.wait(lock, [this] { return m_free; });
        return 0;
    }
    bool Open() override { return StartThread(); }
    void Close() override { JoinThread(); }
    bool Send(const std::uint8_t*, int*) override { return true; }
    void Release()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_free = true;
        }
        m_released.notify_all();
    }
    static std::atomic<bool> destroyed;
    static CStuckChannel* current;

private:
    std::mutex m_lock;
    std::condition_variable m_released;
    bool m_free = false;
};

std::atomic<bool> CStuckChannel::destroyed{false};
CStuckChannel* CStuckChannel::current = nullptr;

class CStuckLink : public tremo::TstLink {
protected:
    std::unique_ptr<tremo::IoChannel> NewChannel(const ConnectParams&) override
    {
        auto channel = std::make_unique<CStuckChannel>();
        CStuckChannel::current = channel.get();
        return channel;
    }
};

}  // namespace

TEST(LinkTest, ModeWithoutAChannelFailsTheOpen)
{
    for (int mode : {2, 3, 4, 5, 10, -1}) {
        tremo::MuxLink link;
        EXPECT_EQ(-1, link.Open(ParamsWithCallbacks(mode))) << mode;
        EXPECT_EQ(-2, link.IoControl(0x1006, nullptr, nullptr)) << mode;
        EXPECT_EQ(-1, link.Send(reinterpret_cast<const std::uint8_t*>("x"), 1));
    }
}

TEST(LinkTest, MuxLinkWithoutEveryCallbackFailsBeforeMakingAChannel)
{
    tremo::MuxLink link;
    ConnectParams params = ParamsWithCallbacks(7);
    params.zhqCallbacks[3].callback = nullptr;
    EXPECT_EQ(-1, link.Open(params));
    EXPECT_EQ(-2, link.IoControl(0x1006, nullptr, nullptr));
    EXPECT_EQ(-1, link.Start());
}

TEST(LinkTest, ReopeningAClosedMuxLinkBuildsANewChannel)
{
    tremo::MuxLink link;
    ASSERT_EQ(0, link.Open(ParamsWithCallbacks(7)));
    ASSERT_EQ(0, link.Start());
    std::int32_t length = 3;
    EXPECT_EQ(0, link.IoControl(tremo::kInjectRxData, const_cast<char*>("abc"), &length));
    EXPECT_EQ(3u, link.GetRxByteCount());
    EXPECT_EQ(0, link.Close());
    EXPECT_EQ(-2, link.IoControl(tremo::kInjectRxData, const_cast<char*>("abc"), &length));
    ASSERT_EQ(0, link.Open(ParamsWithCallbacks(7)));
    ASSERT_EQ(0, link.Start());
    EXPECT_EQ(0u, link.GetRxByteCount());
}

TEST(LinkTest, InjectionNeedsASinkAndCountsWhatItDelivers)
{
    tremo::LoopbackChannel channel;
    std::int32_t length = 4;
    EXPECT_EQ(-1, channel.Control(tremo::kInjectRxData, const_cast<char*>("data"), &length));
    CTestReceiver sink;
    channel.SetSink(&sink);
    EXPECT_EQ(0, channel.Control(tremo::kInjectRxData, const_cast<char*>("data"), &length));
    EXPECT_EQ(4u, channel.GetRxByteCount());
    EXPECT_EQ(-1, channel.Control(tremo::kSetRxHook, nullptr, nullptr));
    // A closed loopback channel takes nothing.
    int sendLength = 2;
    EXPECT_FALSE(channel.Send(reinterpret_cast<const std::uint8_t*>("zz"), &sendLength));
    ASSERT_TRUE(channel.Open());
    EXPECT_TRUE(channel.Send(reinterpret_cast<const std::uint8_t*>("zz"), &sendLength));
    EXPECT_EQ(6u, sink.Bytes().size());
}

TEST(LinkTest, CloseGivesUpWaitingAfterAHundredTriesAndDestroysTheChannelOnlyAfterItsThread)
{
    tremo::Link::SetCloseWaitStepForTests(1);
    CStuckChannel::destroyed = false;
    CTremoLogCapture log;
    {
        CStuckLink link;
        ConnectParams params = ParamsWithCallbacks(7);
        ASSERT_EQ(0, link.Open(params));
        ASSERT_EQ(0, link.Start());
        auto closing = std::async(std::launch::async, [&] { return link.Close(); });
        QuilWaitFor([&] { return log.HasContaining("Force close"); });
        EXPECT_EQ(100, log.CountContaining("Channel busy and wait to close connection(wait time:"));
        EXPECT_TRUE(log.HasContaining("(wait time:9900)"));
        EXPECT_TRUE(log.HasContaining("(wait time:0)"));
        EXPECT_TRUE(log.HasContaining("Channel thread is locked. Force close and likely to have the deadlock issue."));
        // Close still waits for the thread: the channel is alive until it ends.
        EXPECT_EQ(std::future_status::timeout, closing.wait_for(std::chrono::milliseconds(20)));
        EXPECT_FALSE(CStuckChannel::destroyed);
        CStuckChannel::current->Release();
        ASSERT_EQ(std::future_status::ready, closing.wait_for(std::chrono::seconds(10)));
        EXPECT_EQ(0, closing.get());
        EXPECT_TRUE(CStuckChannel::destroyed);
    }
    tremo::Link::SetCloseWaitStepForTests(100);
}
