#include "CPtyPair.h"
#include "CTestReceiver.h"
#include "CTremoLogCapture.h"

#include "TremoComm/Rs232Channel.h"
#include "TremoComm/Rs232Escaping.h"
#include "testsupport/QuilWaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using tremo::Rs232Channel;
using tremo::Rs232Escaping;
using ByteList = std::vector<std::uint8_t>;

namespace {

const ByteList kSync = {0xAC, 0xDB, 0xCF, 0xE5};

struct EventCounter {
    std::atomic<int> up{0};
    std::atomic<int> closed{0};
    static void OnEvent(int event, void* user)
    {
        auto* counter = static_cast<EventCounter*>(user);
        (event == 1 ? counter->up : counter->closed)++;
    }
};

// A port that stays silent: every read holds the port lock for a while and returns nothing,
// as a read of an idle handset's port does until its time-out. It counts the reads that begin
// while a writer already waits for the port; a writer left waiting through many reads stops
// the receive loop, so that a starved send still returns and the test can tell.
class CIdlePortChannel : public Rs232Channel {
public:
    static constexpr int kStarved = 20;

    explicit CIdlePortChannel(int rxReadTimeout) : Rs232Channel(77, 115200, 0, rxReadTimeout) {}
    ~CIdlePortChannel() override { Close(); }

    std::atomic<int> readsPastAWaitingWriter{0};
    std::atomic<int> reads{0};

protected:
    QzvHandle OpenComPort(int) override { return 7; }
    void CloseComPort(QzvHandle& handle) override { handle = -1; }
    bool WritePort(QzvHandle, const void*, std::uint32_t size, std::uint32_t* written) override
    {
        *written = size;
        return true;
    }
    bool ReadPort(QzvHandle, void*, std::uint32_t, std::uint32_t* read) override
    {
        if (WritersWaiting() > 0 && ++readsPastAWaitingWriter >= kStarved)
            Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++reads;
        *read = 0;
        return true;
    }
    bool SetCommState(QzvHandle, const QzvDcb&) override { return true; }
    bool SetCommTimeouts(QzvHandle, const QzvCommTimeouts&) override { return true; }
    bool GetCommState(QzvHandle, QzvDcb&) override { return true; }
    bool GetCommTimeouts(QzvHandle, QzvCommTimeouts&) override { return true; }
    bool PurgeComm(QzvHandle, std::uint32_t) override { return true; }
    bool ClearCommError(QzvHandle, std::uint32_t*, QzvComStat*) override { return true; }
    bool SetupComm(QzvHandle, std::uint32_t, std::uint32_t) override { return true; }
    bool GetCommModemStatus(QzvHandle, std::uint32_t*) override { return true; }
};

}  // namespace

TEST(Rs232EscapingTest, EscapesEachMode)
{
    struct Case {
        int mode;
        ByteList data;
        ByteList wire;
    };
    const std::vector<Case> cases = {
        {2, {0x11, 0x13, 0x77}, {0x77, 0xEE, 0x77, 0xEC, 0x77, 0x88}},
        {1, {0x11, 0x13, 0x77}, {0x77, 0x01, 0x77, 0x02, 0x77, 0x03}},
        {3, {0x55, 0x5A, 0x01, 0x11, 0x13, 0x77, 0x00, 0x11}, {0x55, 0x5A, 0x01, 0x11, 0x13, 0x77, 0x03, 0x00, 0x77, 0x01}},
        {3, {0x11, 0x13}, {0x11, 0x13}},
        {1, {0x41, 0x42}, {0x41, 0x42}},
    };
    for (const Case& c : cases) {
        ByteList out(c.data.size() * 2);
        out.resize(static_cast<std::size_t>(Rs232Escaping::Escape(c.mode, c.data.data(), int(c.data.size()), out.data())));
        EXPECT_EQ(c.wire, out) << "mode " << c.mode;
        // What was escaped comes back unescaped, header included.
        Rs232Escaping back(c.mode);
        ByteList round;
        back.Unescape(out.data(), int(out.size()), round);
        EXPECT_EQ(c.data, round) << "mode " << c.mode;
    }
    EXPECT_EQ(5, Rs232Escaping::HeaderLength(cases[2].data.data(), 8));
}

// The header of mode 3 grows by one for each escape pair that starts at positions 1 to 6.
TEST(Rs232EscapingTest, OnlyPairsStartingAtPositionsOneToSixWidenTheHeader)
{
    const struct {
        const char* what;
        ByteList data;
        int header;
    } cases[] = {
        {"a pair at position 6", {0x55, 0, 0, 0, 0, 0, 0x5A, 0x01, 0x11}, 5},
        {"a pair at position 7", {0x55, 0, 0, 0, 0, 0, 0, 0x5A, 0x01}, 4},
        {"a pair at position 0", {0x5A, 0x5A, 0, 0, 0, 0, 0, 0}, 4},
        {"pairs at positions 1 and 3", {0x55, 0x5A, 0x5A, 0x5A, 0x01, 0, 0, 0}, 6},
        {"the byte after a pair starts no pair", {0x55, 0, 0, 0, 0, 0x5A, 0x5A, 0x5A, 0x01}, 5},
        {"a pair cut by the message's end", {0x55, 0, 0, 0, 0, 0, 0x5A}, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.header, Rs232Escaping::HeaderLength(c.data.data(), int(c.data.size()))) << c.what;
    // Inside the widened header a flow-control byte goes out as it is.
    const ByteList data = {0x55, 0, 0, 0, 0x11, 0, 0x5A, 0x01, 0x11};
    ByteList out(data.size() * 2);
    out.resize(static_cast<std::size_t>(Rs232Escaping::Escape(3, data.data(), int(data.size()), out.data())));
    EXPECT_EQ(ByteList({0x55, 0, 0, 0, 0x11, 0, 0x5A, 0x01, 0x77, 0x01}), out);
}

TEST(Rs232EscapingTest, AnEscapeSplitAcrossReadsIsCompletedByTheNext)
{
    Rs232Escaping unescaper(2);
    ByteList out;
    const std::uint8_t first[] = {0x41, 0x77};
    const std::uint8_t second[] = {0x88, 0x42};
    unescaper.Unescape(first, 2, out);
    EXPECT_EQ(ByteList({0x41}), out);
    unescaper.Unescape(second, 2, out);
    EXPECT_EQ(ByteList({0x41, 0x77, 0x42}), out);
}

TEST(Rs232EscapingTest, AMeaninglessEscapeKeepsTheByteAndReportsIt)
{
    Rs232Escaping unescaper(1);
    ByteList out;
    std::vector<int> bad;
    const std::uint8_t data[] = {0x77, 0x41};
    unescaper.Unescape(data, 2, out, [&](std::uint8_t b) { bad.push_back(b); });
    EXPECT_EQ(ByteList({0x41}), out);
    EXPECT_EQ(std::vector<int>({0x41}), bad);
}

TEST(Rs232ChannelTest, HandshakeSendsTheSyncWordTwiceAndReportsUpOnce)
{
    CPtyPair pty(71);
    CTestReceiver sink;
    EventCounter events;
    Rs232Channel channel(71, 115200, 0, 20);
    channel.SetSink(&sink);
    tremo::EventCallback callback{&EventCounter::OnEvent, &events};
    ASSERT_EQ(0, channel.Control(tremo::kSetStatusCallback, &callback, nullptr));
    ASSERT_TRUE(channel.Open());
    ByteList twice = kSync;
    twice.insert(twice.end(), kSync.begin(), kSync.end());
    EXPECT_TRUE(CPtyPair::Contains(pty.ReadUntil(twice), twice));
    EXPECT_EQ(1, events.up.load());
    pty.Write({0x01, 0x02, 0x03});
    EXPECT_TRUE(sink.WaitForBytes(3));
    EXPECT_EQ(ByteList({0x01, 0x02, 0x03}), sink.Bytes());
    channel.Close();
    EXPECT_EQ(1, events.closed.load());
    EXPECT_EQ(3u, channel.GetRxByteCount());
}

TEST(Rs232ChannelTest, WithoutHandshakeNoSyncWordAndNoUpEvent)
{
    CPtyPair pty(72);
    CTestReceiver sink;
    EventCounter events;
    Rs232Channel channel(72, 115200, 0, 20);
    channel.SetSink(&sink);
    tremo::EventCallback callback{&EventCounter::OnEvent, &events};
    channel.Control(tremo::kSetStatusCallback, &callback, nullptr);
    ASSERT_EQ(0, channel.IoControl(tremo::SET_CHANNEL_DISABLE_INIT_SYNC, nullptr, nullptr));
    ASSERT_TRUE(channel.Open());
    const ByteList payload = {0x55, 0x00, 0x01};
    int length = 3;
    ASSERT_TRUE(channel.Send(payload.data(), &length));
    const ByteList wire = pty.ReadUntil(payload);
    EXPECT_EQ(payload, wire);
    EXPECT_EQ(0, events.up.load());
    channel.Close();
}

TEST(Rs232ChannelTest, FlowControlEscapesOnTheWireAndUnescapesWhatArrives)
{
    struct Case {
        int mode;
        ByteList wire;
    };
    const std::vector<Case> cases = {{1, {0x77, 0x01, 0x77, 0x02, 0x77, 0x03}}, {2, {0x77, 0xEE, 0x77, 0xEC, 0x77, 0x88}}};
    for (const Case& c : cases) {
        CPtyPair pty(73);
        CTestReceiver sink;
        CTremoLogCapture log;
        Rs232Channel channel(73, 115200, c.mode, 20);
        channel.SetSink(&sink);
        channel.IoControl(tremo::SET_CHANNEL_DISABLE_INIT_SYNC, nullptr, nullptr);
        ASSERT_TRUE(channel.Open());
        const ByteList data = {0x11, 0x13, 0x77};
        int length = 3;
        ASSERT_TRUE(channel.Send(data.data(), &length));
        EXPECT_TRUE(CPtyPair::Contains(pty.ReadUntil(c.wire), c.wire)) << "mode " << c.mode;
        ByteList incoming = c.wire;
        incoming.insert(incoming.end(), {0x77, 0x41});
        pty.Write(incoming);
        ASSERT_TRUE(sink.WaitForBytes(4)) << "mode " << c.mode;
        EXPECT_EQ(ByteList({0x11, 0x13, 0x77, 0x41}), sink.Bytes());
        EXPECT_TRUE(log.HasContaining("RS232 escaping error(character:0x41)!"));
        ByteList big(65536, 0x00);
        int bigLength = 65536;
        EXPECT_FALSE(channel.Send(big.data(), &bigLength));
        channel.Close();
    }
}

TEST(Rs232ChannelTest, ControlCodesStoreAndLog)
{
    CTremoLogCapture log;
    Rs232Channel channel(74, 115200, 0, 0);
    EXPECT_TRUE(log.HasContaining("Tx thread is not using conditional variables. Rx read timeout=50ms"));
    int seven = 7;
    EXPECT_EQ(0, channel.IoControl(tremo::SET_FLOWCONTROL, &seven, nullptr));
    EXPECT_TRUE(log.HasContaining("[RS232 Channel][IO_CHANNEL_CONTROL_CODE] SET_FLOWCONTROL: 7"));
    EXPECT_EQ(0, channel.IoControl(tremo::SET_CHANNEL_TX_RX_DEBUG, nullptr, nullptr));
    EXPECT_EQ(0, channel.IoControl(tremo::SET_CHANNEL_TX_RX_DEBUG, nullptr, nullptr));
    EXPECT_TRUE(log.HasContaining("SET_CHANNEL_TX_RX_DEBUG: 1"));
    EXPECT_TRUE(log.HasContaining("SET_CHANNEL_TX_RX_DEBUG: 0"));
    EXPECT_EQ(-1, channel.IoControl(0x1008, nullptr, nullptr));
    EXPECT_EQ(-1, channel.IoControl(tremo::SET_AUTO_RECONN_TO_SAME_COM_NUM, nullptr, nullptr));
    // Flow control 0 now: a large message goes raw, but the port is closed.
    ByteList big(65536, 0x00);
    int length = 65536;
    EXPECT_FALSE(channel.Send(big.data(), &length));
}

TEST(Rs232ChannelTest, OpenWithoutAPortFailsWithStatus4)
{
    CTremoLogCapture log;
    ::setenv("QUIL_COM75", "/nonexistent/tremo-port", 1);
    CTestReceiver sink;
    Rs232Channel channel(75, 115200, 0, 20);
    channel.SetSink(&sink);
    EXPECT_FALSE(channel.Open());
    EXPECT_EQ(4, channel.GetStatus());
    EXPECT_TRUE(log.HasContaining("[COM CHANNEL] ExtraCode:283 LastErrorCode:2 Msg:"));
    ::unsetenv("QUIL_COM75");
}

TEST(Rs232ChannelTest, TheTimingTraceRunsOnlyWhileDebugging)
{
    CPtyPair pty(76);
    CTestReceiver sink;
    CTremoLogCapture log;
    Rs232Channel channel(76, 115200, 0, 20);
    channel.SetSink(&sink);
    channel.IoControl(tremo::SET_CHANNEL_DISABLE_INIT_SYNC, nullptr, nullptr);
    ASSERT_TRUE(channel.Open());
    pty.Write({0x01});
    ASSERT_TRUE(sink.WaitForBytes(1));
    EXPECT_FALSE(log.HasContaining("ReadFile Size"));
    channel.IoControl(tremo::SET_CHANNEL_TX_RX_DEBUG, nullptr, nullptr);
    pty.Write({0x02, 0x03});
    ASSERT_TRUE(sink.WaitForBytes(3));
    const ByteList out = {0x41, 0x42};
    int length = 2;
    ASSERT_TRUE(channel.Send(out.data(), &length));
    channel.Close();
    EXPECT_TRUE(log.HasContaining("[RS232 Channel] ReadFile Size:"));
    EXPECT_TRUE(log.HasContaining("[RS232 Channel] Lock satrt time: "));
    EXPECT_TRUE(log.HasContaining("[RS232 Channel] Read commport satrt time: "));
    EXPECT_TRUE(log.HasContaining("[RS232 Channel] CheckIn DONE"));
    EXPECT_TRUE(log.HasContaining("[RS232 Channel] WriteFile Written Size:2 Ret:1"));
    EXPECT_TRUE(log.HasContaining("[RS232 Channel] write size :2(1)."));
}

TEST(Rs232ChannelTest, ASendOnAnIdlePortWaitsForTheRunningReadOnly)
{
    // Read time-out 0 is the device object's: the receive thread has no condition variable
    // to step aside on. With 20 ms it has one.
    for (int rxReadTimeout : {0, 20}) {
        CTestReceiver sink;
        CIdlePortChannel channel(rxReadTimeout);
        channel.SetSink(&sink);
        channel.IoControl(tremo::SET_CHANNEL_DISABLE_INIT_SYNC, nullptr, nullptr);
        ASSERT_TRUE(channel.Open());
        ASSERT_TRUE(QuilWaitFor([&] { return channel.reads >= 2; }));
        constexpr int kSends = 10;
        for (int i = 0; i < kSends; ++i) {
            const ByteList command = {0x55, 0x00, 0x02, 0x66, 0x01};
            int length = static_cast<int>(command.size());
            EXPECT_TRUE(channel.Send(command.data(), &length)) << "read time-out " << rxReadTimeout;
        }
        // Each send waits for at most the read that runs or begins as it comes.
        EXPECT_LE(channel.readsPastAWaitingWriter.load(), kSends) << "read time-out " << rxReadTimeout;
        EXPECT_FALSE(channel.IsStopped()) << "a send was starved; read time-out " << rxReadTimeout;
        channel.Close();
    }
}
