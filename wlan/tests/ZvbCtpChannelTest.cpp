// The UART frame transport and the OID channel against the simulated serial module.
#include "ZvbCtpSupport.h"

#include "wlan/ctp/CSerial.h"
#include "wlan/ctp/CSerialOID.h"

#include <cstdio>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

std::vector<std::uint8_t> CtpAtRecord(std::uint8_t index, std::uint32_t value)
{
    return {index, 0, 0, 0, std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
            std::uint8_t(value >> 24)};
}

std::vector<std::uint8_t> CtpEvent(std::uint8_t eid, std::uint8_t seq, std::vector<std::uint8_t> payload = {})
{
    std::vector<std::uint8_t> event(12, 0);
    event[4] = eid;
    event[5] = seq;
    event.insert(event.end(), payload.begin(), payload.end());
    event[0] = std::uint8_t(event.size());
    event[1] = std::uint8_t(event.size() >> 8);
    return event;
}

// A command frame as the library writes it: 32-byte header, then the payload.
std::vector<std::uint8_t> CtpCommandFrame(std::uint8_t cmdId, std::uint8_t seq, const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> frame(32, 0);
    frame[0] = std::uint8_t(32 + payload.size());
    frame[2] = frame[3] = 0xFF;
    frame[4] = cmdId;
    frame[7] = seq;
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

}  // namespace

class ZvbCtpChannelTest : public CZvbCtpTest
{
};

TEST_F(ZvbCtpChannelTest, FramesAcknowledgementsAndRepliesKeepTheirBytes)
{
    CZvbRawTerminal terminal;
    ::setenv("QUIL_COM101", terminal.Path().c_str(), 1);
    auto* channel = new CSerialOID(nullptr, 101, 115200, 0);
    channel->OpenRef();
    std::uint8_t buffer[8] = {0x10, 0x20, 0, 0, 0, 0, 0, 0};
    auto query = std::async(std::launch::async, [&] {
        std::uint32_t written = 0;
        return channel->QueryOID(nullptr, 0xFFA0C801, buffer, sizeof buffer, &written) * 100 + int(written);
    });
    // The command frame: 32-byte header, then the payload.
    const std::vector<std::uint8_t> frame = terminal.Read(40);
    ASSERT_EQ(frame.size(), 40u);
    const std::vector<std::uint8_t> header = {40, 0, 0xFF, 0xFF, 0xC0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(frame.begin(), frame.begin() + 10), header);
    EXPECT_EQ(std::vector<std::uint8_t>(frame.begin() + 10, frame.begin() + 32), std::vector<std::uint8_t>(22, 0));
    EXPECT_EQ(frame[32], 0x10);
    EXPECT_EQ(frame[33], 0x20);
    // ACK the command, then reply: the reply (not the ACK) is acknowledged with 0x51.
    terminal.Write(CtpEvent(0x40, 0));
    terminal.Write(CtpEvent(0x02, 0, {0x10, 0x20, 0, 0, 0x78, 0x56, 0x34, 0x12}));
    const std::vector<std::uint8_t> ack = terminal.Read(32);
    std::vector<std::uint8_t> expected(32, 0);
    expected[0] = 32;
    expected[2] = expected[3] = 0xFF;
    expected[4] = 0x51;
    expected[6] = 1;
    expected[7] = 0;
    EXPECT_EQ(ack, expected);
    EXPECT_EQ(query.get(), 108);
    EXPECT_EQ(buffer[4], 0x78);
    EXPECT_EQ(buffer[7], 0x12);
    channel->DerefOpen();
    ::unsetenv("QUIL_COM101");
}

TEST_F(ZvbCtpChannelTest, TheModuleSendsEachAnswerAsOneRun)
{
    // The library ends a read 10 ms after the last byte, so an answer the module wrote in pieces
    // could be cut whenever the machine is busy: the whole answer is there as soon as any of it
    // is. The RX statistics query is answered with its ACK (12 bytes) and a 320-byte reply.
    const int port = ::open(m_peer->Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(port, 0);
    const std::size_t answer = 12 + 12 + 8 + 288;
    for (int seq = 0; seq < 20; ++seq) {
        const std::vector<std::uint8_t> frame = CtpCommandFrame(0xC8, std::uint8_t(seq), std::vector<std::uint8_t>(8, 0));
        ASSERT_EQ(::write(port, frame.data(), frame.size()), ssize_t(frame.size()));
        pollfd ready {port, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 10000), 1) << seq;
        int waiting = 0;
        ASSERT_EQ(::ioctl(port, FIONREAD, &waiting), 0);
        EXPECT_EQ(waiting, int(answer)) << seq;
        std::vector<std::uint8_t> bytes(answer);
        std::size_t got = 0;
        while (got < answer) {
            pollfd more {port, POLLIN, 0};
            if (::poll(&more, 1, 10000) != 1)
                break;
            const ssize_t n = ::read(port, bytes.data() + got, answer - got);
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        ASSERT_EQ(got, answer) << seq;
        EXPECT_EQ(bytes[4], 0x40) << seq;
        EXPECT_EQ(bytes[12 + 4], CZvbOidModule::kReplyEid) << seq;
        EXPECT_EQ(bytes[12 + 5], seq) << seq;
    }
    ::close(port);
}

TEST_F(ZvbCtpChannelTest, UnacknowledgedCommandsGoOutAtMostThreeTimes)
{
    const struct
    {
        const char* faults;
        int frames;
        int result;
    } cases[] = {
        {"0x01=nak@1x1", 2, 1},  // a NAK sends the frame again at once
        {"0x01=nak", 3, 0},
        {"0x01=silent", 3, 0},
    };
    CSerialOID* channel = Channel();
    for (const auto& c : cases) {
        Faults(c.faults);
        m_module.ClearJournal();
        ClearTrace();
        const int before = m_module.FrameCount(0x01);
        const std::vector<std::uint8_t> record = CtpAtRecord(2, 5);
        EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, record.data(), 8), c.result) << c.faults;
        EXPECT_EQ(m_module.FrameCount(0x01) - before, c.frames) << c.faults;
        EXPECT_EQ(TraceHas("WARNING: Send Set CMD failed. CMD ID 0x1\n"), c.result == 0) << c.faults;
    }
    // Every transmission of one command carries its sequence number.
    EXPECT_EQ(JournalCount("cmd 0x01 set seq 0x02 payload 010000000200000005000000"), 3) << JournalText();
}

TEST_F(ZvbCtpChannelTest, RepeatedStaleAndMalformedEventsAreDropped)
{
    const struct
    {
        const char* faults;
        const char* trace;
    } cases[] = {
        {"0xC0=repeat", "Discard dulicated Event pkt: Event ID: 0x2, Seq. No: 0x2\n"},
        {"0xC0=stale", "WARN: Age the Event w. EID: 0x2, Seq. No. 0x1"},
        {"0xC0=tiny", "WARNING: Event Len (8) is invalid, event dropped\n"},
        {"0xC0=long", "WARNING: Event Len (40000) is invalid, event dropped\n"},
    };
    CSerialOID* channel = Channel();
    m_device.WriteRegister(0x80000000, 0xCAFE);
    for (const auto& c : cases) {
        Faults("");
        std::uint8_t warmUp[8] = {0, 0, 0, 0x80};
        std::uint32_t written = 0;
        ASSERT_EQ(channel->QueryOID(nullptr, 0xFFA0C801, warmUp, 8, &written), 1);
        Faults(c.faults);
        ClearTrace();
        channel->SetCommandSeq(2);
        std::uint8_t buffer[8] = {0, 0, 0, 0x80};
        EXPECT_EQ(channel->QueryOID(nullptr, 0xFFA0C801, buffer, 8, &written), 1) << c.faults;
        EXPECT_EQ(buffer[4] | (buffer[5] << 8), 0xCAFE) << c.faults;
        if (std::string(c.faults) == "0xC0=stale") {
            // The stale event (sequence 1) was queued and aged out by the lookup of 2.
            EXPECT_TRUE(TraceHas(c.trace)) << Trace();
        } else if (std::string(c.faults) == "0xC0=repeat") {
            // Both copies are acknowledged; the second is dropped.
            EXPECT_TRUE(WaitUntil([&] { return JournalCount("host ack seq 0x02") >= 2; })) << JournalText();
            EXPECT_TRUE(WaitUntil([&] { return TraceHas(c.trace); }));
        } else {
            EXPECT_TRUE(TraceHas(c.trace)) << c.faults;
        }
        m_module.ClearJournal();
    }
}

TEST_F(ZvbCtpChannelTest, AReplyLongerThanTheBufferIsCut)
{
    CSerialOID* channel = Channel();
    m_device.WriteRegister(0x80000010, 0x11223344);
    // The RX statistics reply holds 8 + 288 bytes.
    std::uint8_t shortBuffer[12] = {0, 0, 0, 0, 72, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA};
    std::uint32_t written = 0;
    ASSERT_EQ(channel->QueryOID(nullptr, 0xFFA0C903, shortBuffer, 8, &written), 1);
    EXPECT_EQ(written, 8u);
    EXPECT_EQ(shortBuffer[4], 72);
    EXPECT_EQ(shortBuffer[8], 0xAA);
    EXPECT_TRUE(TraceHas("ERROR: Received size: 296, Buf size: 8"));
    ClearTrace();
    std::uint8_t exact[8] = {0x10, 0, 0, 0x80};
    ASSERT_EQ(channel->QueryOID(nullptr, 0xFFA0C801, exact, 8, &written), 1);
    EXPECT_EQ(written, 8u);
    EXPECT_EQ(exact[4], 0x44);
    EXPECT_FALSE(TraceHas("Received size"));
}

TEST_F(ZvbCtpChannelTest, TheSequenceWrapsAndAnOlderHigherCompletionIsReported)
{
    CSerialOID* channel = Channel();
    channel->SetCommandSeq(254);
    const std::vector<std::uint8_t> record = CtpAtRecord(9, 1);
    EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, record.data(), 8), 1);
    // 255 is queued by hand and its completion left in the queue, as a caller that gave up.
    const std::uint8_t payload[12] = {1, 0, 0, 0, 9};
    channel->TxDoneEvent().Reset();
    ASSERT_EQ(channel->processSendDataReq({0x01, 255, 1, 12, payload}), 0);
    ASSERT_TRUE(channel->TxDoneEvent().Wait(5000));
    channel->TxDoneEvent().Set();
    channel->SetCommandSeq(0);
    EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, record.data(), 8), 0);
    EXPECT_TRUE(TraceHas("ERROR: TX Done Status Seq. no is great than request CMD Seq. no\n"));
    EXPECT_EQ(JournalCount("cmd 0x01 set seq 0x00"), 1);
}

// The sequence numbers of the two commands: from 0, and from one where no byte of the frame but
// the sequence byte holds the number (a set command's flag byte holds 1).
class ZvbCtpLateCompletionTest : public ZvbCtpChannelTest, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(ZvbCtpLateCompletionTest, AnEarlierCommandCompletingLateIsNotTakenForTheNext)
{
    CSerialOID* channel = Channel();
    const std::uint8_t stale = GetParam();
    // The stale command is queued by hand, as by a caller that gave up on it; its first
    // transmission goes unanswered, so it completes only after three silent waits and a second
    // transmission, while the next command waits behind it. Its completion is not the next one's.
    Faults("0x01=silent@1x1");
    const std::uint8_t payload[12] = {1, 0, 0, 0, 9, 0, 0, 0, 1};
    ASSERT_EQ(channel->processSendDataReq({0x01, stale, 1, 12, payload}), 0);
    channel->SetCommandSeq(stale + 1);
    const std::vector<std::uint8_t> record = CtpAtRecord(2, 5);
    EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, record.data(), 8), 1);
    EXPECT_FALSE(TraceHas("is not found in TxDoneQ")) << Trace();
    char discarded[64];
    std::snprintf(discarded, sizeof discarded, "ERROR: Discard TX Done Status with CMD seq.: 0x%x\n", stale);
    EXPECT_TRUE(TraceHas(discarded));
    EXPECT_EQ(m_module.Function(9), 1u);
    EXPECT_EQ(m_module.Function(2), 5u);
    char sent[32];
    std::snprintf(sent, sizeof sent, "cmd 0x01 set seq 0x%02x", stale);
    EXPECT_EQ(JournalCount(sent), 2) << JournalText();
    // The next command finds nothing left over.
    EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, CtpAtRecord(2, 6).data(), 8), 1);
    EXPECT_EQ(m_module.Function(2), 6u);
}
// The sequence came round: the stale command holds the very number the next one is given. Its
// completion lands while the next command still waits behind it and is not the next one's; the
// next one's own first transmission goes unanswered, so it completes well after.
TEST_P(ZvbCtpLateCompletionTest, AnEarlierCompletionOfTheSameNumberIsNotTakenForTheNext)
{
    CSerialOID* channel = Channel();
    const std::uint8_t stale = GetParam();
    Faults("0x01=silent@2x1");
    const std::uint8_t payload[12] = {1, 0, 0, 0, 9, 0, 0, 0, 1};
    ASSERT_EQ(channel->processSendDataReq({0x01, stale, 1, 12, payload}), 0);
    channel->SetCommandSeq(stale);
    EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, CtpAtRecord(2, 5).data(), 8), 1);
    // Told done only once the module took it: its own completion, not the stale one's.
    EXPECT_EQ(m_module.Function(2), 5u) << Trace();
    char sent[32];
    std::snprintf(sent, sizeof sent, "cmd 0x01 set seq 0x%02x", stale);
    EXPECT_EQ(JournalCount(sent), 3) << JournalText();
    // Nothing of it is taken for the next command, which is told done by its own completion. A
    // completion of the stale command's that lands late, on a loaded machine, is discarded as
    // stale: that is the channel's rule, so only a discard of the next command's own is a fault.
    ClearTrace();
    EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, CtpAtRecord(2, 6).data(), 8), 1);
    char own[64];
    std::snprintf(own, sizeof own, "Discard TX Done Status with CMD seq.: 0x%x\n", unsigned(std::uint8_t(stale + 1)));
    EXPECT_FALSE(TraceHas(own)) << Trace();
    EXPECT_EQ(m_module.Function(2), 6u);
}
INSTANTIATE_TEST_SUITE_P(Sequences, ZvbCtpLateCompletionTest, ::testing::Values(std::uint8_t(0), std::uint8_t(0x41)));

TEST_F(ZvbCtpChannelTest, ThePoolAllocatesRunsOfBlocksAndReportsMisuse)
{
    CSerialOID* channel = Channel();
    const struct
    {
        std::uint32_t length;
        const char* trace;
    } failures[] = {{0, "Allocate zero length buf"}, {32769, "Buf Size not enough"}};
    for (const auto& f : failures) {
        EXPECT_EQ(channel->cnmMemAlloc(f.length), nullptr);
        EXPECT_TRUE(TraceHas(f.trace)) << f.trace;
    }
    std::uint8_t* whole = channel->cnmMemAlloc(32768);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(channel->FreeMap(), 0u);
    channel->cnmMemFree(whole);
    channel->cnmMemFree(whole);
    EXPECT_TRUE(TraceHas("Buf * and Allocated block no. out of sync."));
    EXPECT_EQ(channel->FreeMap(), 0xFFFFFFFFu);
    channel->cnmMemFree(nullptr);
    EXPECT_TRUE(TraceHas("Return Null memory"));
    // A run of three blocks takes the lowest free place.
    std::uint8_t* one = channel->cnmMemAlloc(10);
    std::uint8_t* three = channel->cnmMemAlloc(2049);
    EXPECT_EQ(three - one, 1024);
    EXPECT_EQ(channel->FreeMap(), 0xFFFFFFF0u);
    channel->cnmMemFree(one);
    channel->cnmMemFree(three);
}

TEST_F(ZvbCtpChannelTest, AFullPoolFailsEverySendUntilBuffersComeBack)
{
    CSerialOID* channel = Channel();
    std::vector<std::uint8_t*> taken;
    for (int i = 0; i < 32; ++i)
        taken.push_back(channel->cnmMemAlloc(1024));
    const std::uint32_t failedBefore = channel->FailCount();
    const std::vector<std::uint8_t> record = CtpAtRecord(2, 7);
    EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, record.data(), 8), 0);
    EXPECT_TRUE(TraceHas("WARNING: Out of mem resouce for CMD Test CTRL in RF test\n"));
    EXPECT_EQ(channel->processSendDataReq({0xC0, 0, 1, 0, nullptr}), -1);
    EXPECT_TRUE(TraceHas("WARNING: UART Buf out of resource\n"));
    EXPECT_GT(channel->FailCount(), failedBefore);
    EXPECT_EQ(m_module.FrameCount(0x01), 0);
    for (std::uint8_t* buffer : taken)
        channel->cnmMemFree(buffer);
    EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, record.data(), 8), 1);
    EXPECT_EQ(m_module.Function(2), 7u);
}

TEST_F(ZvbCtpChannelTest, TheCommandTableMapsOidsAndBuildsPayloads)
{
    CSerialOID* channel = Channel();
    const std::vector<std::uint8_t> none;
    std::vector<std::uint8_t> capture(4100);
    for (std::size_t i = 0; i < capture.size(); ++i)
        capture[i] = std::uint8_t(i + 1);
    // The module shows the first 64 of the 88 bytes: the action byte 1, three zero bytes and
    // the record's first bytes.
    std::vector<std::uint8_t> wire {1, 0, 0, 0};
    wire.insert(wire.end(), capture.begin(), capture.begin() + 60);
    std::string captureLine = "cmd 0xed set seq 0x03 payload ";
    for (std::uint8_t b : wire) {
        static const char kCtpDigits[] = "0123456789abcdef";
        captureLine += kCtpDigits[b >> 4];
        captureLine += kCtpDigits[b & 15];
    }
    captureLine += "...";
    const struct
    {
        std::uint32_t oid;
        const std::vector<std::uint8_t>* payload;
        int result;
        const char* journal;  // the frame the module sees, or nullptr for none
    } cases[] = {
        {0xFFA0C901, &none, 1, "cmd 0x01 set seq 0x00 payload 000000000100000000000000"},
        {0xFFA0C906, &none, 1, "cmd 0x01 set seq 0x01 payload 000000000000000000000000"},
        {0xFFA0C913, &none, 1, "cmd 0x01 set seq 0x02 payload 000000000200000000000000"},
        {0xFFA0C915, &capture, 1, captureLine.c_str()},
        {0xFFA0C901, &capture, 0, nullptr},  // a mode switch takes no payload
        {0xFD010101, &none, 0, nullptr},     // not in the table
    };
    for (const auto& c : cases) {
        m_module.ClearJournal();
        ClearTrace();
        EXPECT_EQ(channel->SetOID(nullptr, c.oid, c.payload->data(), std::uint32_t(c.payload->size())), c.result)
            << std::hex << c.oid;
        if (c.journal) {
            EXPECT_EQ(m_module.Journal().front(), c.journal);
        } else {
            EXPECT_TRUE(m_module.Journal().empty()) << JournalText();
        }
    }
    EXPECT_TRUE(TraceHas("WARNING: Not Supported Set OID\n"));
    const CSerialOID::SOidEntry unordered[2] = {{0xFFA0C911, "B", 1, nullptr, nullptr, nullptr},
                                                {0xFFA0C801, "A", 1, nullptr, nullptr, nullptr}};
    EXPECT_EQ(CSerialOID::CheckTableOrder(unordered, 2), 0);
    EXPECT_TRUE(TraceHas("ERROR: Incorrect order in arOidCMDMapTable: "));
    EXPECT_EQ(CSerialOID::CheckTableOrder(CSerialOID::arOidCMDMapTable, 10), 1);
}

TEST_F(ZvbCtpChannelTest, ChipIdAndMacAddressComeFromTheirReplies)
{
    CSerialOID* channel = Channel();
    std::uint32_t chip = 0xFFFF;
    EXPECT_EQ(channel->GetChipID(&chip, L"COM100_INF"), 1);
    EXPECT_EQ(chip, m_device.ChipId());
    EXPECT_TRUE(TraceHas("Chip ID:0x7961"));
    std::uint8_t mac[6] = {};
    std::uint32_t written = 0;
    EXPECT_EQ(channel->QueryOID(nullptr, 0x01010102, mac, 6, &written), 1);
    EXPECT_EQ(written, 6u);
    EXPECT_EQ(mac[1], 0x0C);
    EXPECT_EQ(mac[5], 0x56);
}

TEST_F(ZvbCtpChannelTest, WithoutItsPortTheChannelEnumeratesButSendsNothing)
{
    ::setenv("QUIL_COM102", (Folder() / "no-such-port").c_str(), 1);
    auto* channel = new CSerialOID(nullptr, 102, 115200, 0);
    channel->OpenRef();
    EXPECT_TRUE(TraceHas("Error: Create Serial Port 102 Fail"));
    std::vector<AdapterName> names;
    EXPECT_EQ(channel->EnumAdapter(names), 1);
    EXPECT_EQ(names.front().name, L"COM102_INF");
    EXPECT_EQ(names.front().description, L"WiFi Adapter on COM102");
    EXPECT_FALSE(channel->ThreadsRunning());
    const std::vector<std::uint8_t> record = CtpAtRecord(2, 7);
    EXPECT_EQ(channel->SetOID(nullptr, 0xFFA0C911, record.data(), 8), 0);
    EXPECT_TRUE(TraceHas("ERROR: Buf not ready\n"));
    channel->DerefOpen();
    ::unsetenv("QUIL_COM102");
}

TEST_F(ZvbCtpChannelTest, TheSerialPortReadsWithItsTimeOutsAndWritesEveryByte)
{
    CZvbRawTerminal terminal;
    ::setenv("QUIL_COM103", terminal.Path().c_str(), 1);
    CSerial port;
    std::uint8_t buffer[4] = {};
    EXPECT_EQ(port.Read(buffer, 2), 0);
    EXPECT_EQ(port.BytesInQueue(), 0);
    ASSERT_EQ(port.Open(103, 115200, 2), 1);
    EXPECT_EQ(port.Open(103, 9600, 0), 1);  // already open: nothing changes
    const std::uint8_t bytes[3] = {0x51, 0x00, 0xFF};
    EXPECT_EQ(port.Write(bytes, 3), 3);
    EXPECT_EQ(terminal.Read(3), std::vector<std::uint8_t>(bytes, bytes + 3));
    // One of two bytes arrives: the read ends 10 ms after it with one byte.
    terminal.Write({0x40});
    ASSERT_TRUE(WaitUntil([&] { return port.BytesInQueue() == 1; }));
    EXPECT_EQ(port.Read(buffer, 2), 1);
    EXPECT_EQ(buffer[0], 0x40);
    // Nothing arrives: the total time-out (1000 ms + 1 ms per byte) ends the read.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.Read(buffer, 2), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(port.Close(), 1);
    EXPECT_EQ(port.Write(bytes, 3), 0);
    ::setenv("QUIL_COM103", (Folder() / "missing").c_str(), 1);
    EXPECT_EQ(port.Open(103, 115200, 0), 0);
    EXPECT_TRUE(TraceHas("Create UART Port Fail. Error code: 0x2"));
    ::unsetenv("QUIL_COM103");
}
