/*
 * Drives the library's UART adapter over pseudo-terminals, checking the bytes it sends and how it
 * takes good, faulty and absent replies. In the first tests the test thread itself plays the
 * device: it starts a library call on another thread, reads the request, writes a reply and then
 * collects the call's result. The later tests use a missing port, a simulated device serving its
 * own terminal, and a peer whose first writes are turned away. The adapter finds its port through
 * the environment variable QUIL_COM1, so that must be set before the adapter is opened.
 */
#include "ZvbTestSupport.h"

#include "CZvbPtyPeer.h"
#include "CZvbSimDevice.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The device end of a pseudo-terminal, driven by the test itself: it reads each request the
// library writes and answers with the bytes the test gives.
class CUartTestPeer : public CZvbRawTerminal
{
public:
    // One request: header and payload; empty when none came within the time-out.
    std::vector<std::uint8_t> ReadRequest()
    {
        std::vector<std::uint8_t> header = Read(12);
        // A short header goes back as it came, since the length at offsets 8 and 9 may be missing
        // from it.
        if (header.size() < 12)
            return header;
        // The length is big-endian, unlike the sequence after it: 00 04 at offset 8 means four
        // payload bytes follow the header.
        std::vector<std::uint8_t> payload = Read(zvbwire::LoadBe16(header.data() + 8));
        header.insert(header.end(), payload.begin(), payload.end());
        return header;
    }
};

// A peer that answers the first byte it reads with one event, its terminal answering EAGAIN to
// the first two writes after POLLOUT (as one whose room another writer took in between).
class CBusyTerminalPeer : public CZvbPtyPeer
{
public:
    using CZvbPtyPeer::CZvbPtyPeer;
    // Stops serving while the overrides and the members below still exist; by the time the base
    // destructor runs they are gone.
    ~CBusyTerminalPeer() override { Stop(); }

    // Serve() reads this without a lock, so it must be filled before Start().
    std::vector<std::uint8_t> event;
    std::atomic<int> busyAnswers{0};
    std::promise<bool> written;

protected:
    void Serve() override
    {
        std::uint8_t byte = 0;
        // When no byte can be read the promise stays unset, so whoever waits on its future needs a
        // time limit.
        if (ReadExact(&byte, 1))
            written.set_value(WriteAll(event.data(), event.size()));
    }
    ssize_t WriteToTerminal(int fd, const std::uint8_t* data, std::size_t length) override
    {
        // The count goes 0, 1, 2: two calls are refused, and from the third on the data reaches
        // the real terminal.
        if (busyAnswers < 2) {
            ++busyAnswers;
            errno = EAGAIN;
            return -1;
        }
        return CZvbPtyPeer::WriteToTerminal(fd, data, length);
    }
};

class ZvbUartTest : public CZvbTest
{
protected:
    void SetUp() override
    {
        CZvbTest::SetUp();
        // Short waits: a missing reply fails in about a second.
        WriteSettings("[Settings_UART]\nWaitReadCommTimeout=20\nWaitReadCommTimeoutCount=40\n"
                      "ReadCommTimeout=100\nReadCommTimeoutCount=3\n");
        ::setenv("QUIL_COM1", m_peer.Path().c_str(), 1);
    }

    // Opens a UART adapter, the peer answering the open command.
    void Open(ULMAX& engine)
    {
        engine.PLOX_SetDeviceType(7);
        // The call blocks until its reply arrives, so it runs on another thread while this one
        // plays the device.
        auto open = std::async(std::launch::async, [&] { return engine.PLOX_OpenAdapter(); });
        EXPECT_EQ(ZvbHex(m_peer.ReadRequest()), "18 14 28 80 00 05 10 00 00 00 00 00");
        // The second argument is the reply's Length, which counts two status bytes plus the data:
        // 2 for no data here, 6 for the four bytes of a chip ID.
        m_peer.Write(ZvbUartReply(0x1000, 2, 0));
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the
        // failure recorded.
        ASSERT_EQ(open.get(), 1);
    }

    CUartTestPeer m_peer;
};

TEST_F(ZvbUartTest, RequestsAreFramedWithALittleEndianSequence)
{
    ULMAX engine;
    Open(engine);
    auto chip = std::async(std::launch::async, [&] { return engine.PLOX_GetChipID(); });
    // Command 0x1514 and length 0 are big-endian, while sequence 1 follows as 01 00. The open
    // command took sequence 0.
    EXPECT_EQ(ZvbHex(m_peer.ReadRequest()), "18 14 28 80 00 05 15 14 00 00 01 00");
    m_peer.Write(ZvbUartReply(0x1514, 6, 0, ZvbBytes({0, 0, 0x79, 0x61})));
    EXPECT_EQ(chip.get(), 0x7961);

    auto low = std::async(std::launch::async, [&] { return engine.PLOX_SetLowPower(1, 0, 0, 0); });
    EXPECT_EQ(ZvbHex(m_peer.ReadRequest()), "18 14 28 80 00 05 11 0B 00 04 02 00 00 00 00 01");
    m_peer.Write(ZvbUartReply(0x110B, 2, 0));
    EXPECT_EQ(low.get(), 1);
}

// One faulty reply and what must come of it. A bad status fails the call but leaves CmdFail at 0,
// whereas a reply that cannot be read whole also sets it to 1.
struct SUartReplyCase
{
    const char* what;
    std::vector<std::uint8_t> reply;
    int result;
    int cmdFail;
    const char* trace;
};

TEST_F(ZvbUartTest, FaultyRepliesFailTheExchange)
{
    // Length 12 promises ten data bytes after the status, but four are sent.
    std::vector<std::uint8_t> shortData = ZvbUartReply(0x110B, 12, 0, ZvbBytes({1, 2, 3, 4}));
    const SUartReplyCase cases[] = {
        {"Status not 0", ZvbUartReply(0x110B, 2, 5), 0, 0, "Error ControlInterfaceRoot::ValidateResponse: status 5\n"},
        {"Length beyond the reply buffer", ZvbUartReply(0x110B, 2000, 0), 0, 1,
         "Error SerialControlInterface::RecvData: validate header data failed\n"},
        {"no reply", {}, 0, 1, "Error SerialControlInterface::RecvData: waiting read data timeout\n"},
        {"one byte only", ZvbBytes({0x18}), 0, 1, "Error SerialControlInterface::RecvData: waiting read data timeout\n"},
        {"data cut short", shortData, 0, 1, "Error SerialControlInterface::RecvData: read content data failed\n"},
        {"Length 1 reads a bare header", ZvbUartReply(0x110B, 1, 0), 1, 0, nullptr},
    };
    for (const SUartReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine restarts the sequence at 0, which the exact bytes expected in Open() rely
        // on.
        ULMAX engine;
        Open(engine);
        // Drops what opening traced, so a match below comes from the exchange under test.
        ClearTrace();
        auto low = std::async(std::launch::async, [&] { return engine.PLOX_SetLowPower(1, 0, 0, 0); });
        m_peer.ReadRequest();
        if (!c.reply.empty())
            m_peer.Write(c.reply);
        ASSERT_EQ(low.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_EQ(low.get(), c.result);
        EXPECT_EQ(engine.CmdFail, c.cmdFail);
        if (c.trace) {
            EXPECT_TRUE(TraceHas(c.trace)) << Trace();
        }
        // Whatever the peer sent beyond what the exchange read is dropped before the next case.
        m_peer.Flush();
    }
}

TEST_F(ZvbUartTest, APortThatCannotBeOpenedFailsEverySend)
{
    ::setenv("QUIL_COM1", (Folder() / "no-such-port").c_str(), 1);
    ULMAX engine;
    engine.PLOX_SetDeviceType(7);
    EXPECT_EQ(engine.PLOX_OpenAdapter(), 0);
    EXPECT_TRUE(TraceHas("Error SerialControlInterface::Connect: create UART port failed: error_code 0x2\n"));
    // Opening still tries to send its 12-byte header after the connect fails, so both errors are
    // traced.
    EXPECT_TRUE(TraceHas("Error SerialControlInterface::Send: mismatch sent byte size: expected 12 sent 0\n"));
    EXPECT_EQ(engine.CmdFail, 1);
}

TEST_F(ZvbUartTest, TheSimulatedDeviceAnswersOnItsTerminal)
{
    // Declared before the peer built on it, so it is destroyed after that peer.
    CZvbSimDevice device;
    std::string error;
    ASSERT_TRUE(device.LoadProfileText("[Device]\nChipID=0x7915\n", error)) << error;
    CZvbPtyPeer peer(device);
    ASSERT_TRUE(peer.Start(error)) << error;
    ::setenv("QUIL_COM1", peer.Path().c_str(), 1);
    ULMAX engine;
    engine.PLOX_SetDeviceType(7);
    EXPECT_EQ(engine.PLOX_OpenAdapter(), 1);
    EXPECT_EQ(engine.PLOX_GetChipID(), 0x7915);
    EXPECT_EQ(engine.PLOX_GetSubChipID(), 0) << "not asked on a UART adapter";
    // Status 9 applies from the second 0x110B request: the first SetLowPower succeeds, the next
    // fails, and closing, a different command, still works.
    ASSERT_TRUE(device.SetFaults("0x110B=status:9@2", error)) << error;
    EXPECT_EQ(engine.PLOX_SetLowPower(1, 0, 0, 0), 1);
    EXPECT_EQ(engine.PLOX_SetLowPower(0, 0, 0, 0), 0) << "failing from the second request on";
    EXPECT_EQ(engine.PLOX_CloseAdapter(), 1);
    std::vector<std::string> lines;
    for (const auto& entry : device.Journal())
        lines.push_back(CZvbSimDevice::JournalLine(entry));
    // The sequence runs from 1 straight to 2 across PLOX_GetSubChipID, which shows that it sent
    // nothing. The request answered with a fault is journalled too.
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "cmd=0x1000 seq=0x0000 payload=", "cmd=0x1514 seq=0x0001 payload=",
                         "cmd=0x110B seq=0x0002 payload=00000001", "cmd=0x110B seq=0x0003 payload=00000000",
                         "cmd=0x1001 seq=0x0004 payload="}));
}

}  // namespace

// A terminal that has no room after all when the event is written (EAGAIN after POLLOUT) takes
// the event once it has: the whole event arrives, and the peer goes on.
TEST(ZvbPtyPeer, AnEventTheTerminalHadNoRoomForIsWrittenWholeOnceItHas)
{
    CZvbSimDevice device;
    CBusyTerminalPeer peer(device);
    // The values wrap at 256 (i = 37 gives 259, stored as 3), so neighbouring bytes differ and a
    // lost or repeated piece shows in the comparison.
    for (int i = 0; i < 600; ++i)
        peer.event.push_back(std::uint8_t(i * 7));
    std::future<bool> written = peer.written.get_future();
    std::string error;
    ASSERT_TRUE(peer.Start(error)) << error;
    const int host = ::open(peer.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(host, 0);
    const std::uint8_t ask = 1;
    ASSERT_EQ(::write(host, &ask, 1), 1);
    // Nothing is read from the host end until the peer reports, so the event must be small enough
    // for the terminal to hold it unread.
    ASSERT_EQ(written.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const bool whole = written.get();
    EXPECT_EQ(peer.busyAnswers, 2);
    ASSERT_TRUE(whole) << "the peer gave the event up";
    std::vector<std::uint8_t> received;
    // The terminal may hand the event over in pieces. A time-out or failed read ends the loop
    // early, and the short result then fails the comparison instead of hanging the test.
    while (received.size() < peer.event.size()) {
        pollfd fd{host, POLLIN, 0};
        if (::poll(&fd, 1, 10000) <= 0)
            break;
        std::uint8_t buffer[1024];
        const ssize_t n = ::read(host, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.insert(received.end(), buffer, buffer + n);
    }
    ::close(host);
    EXPECT_EQ(received, peer.event);
}
