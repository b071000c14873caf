#include "ZvbTestSupport.h"

#include "wlan/platform/CZvbNamedMutex.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

namespace {

class ZvbQaPacketTest : public CZvbTest
{
protected:
    // The request in the frame: QA header (12 bytes) and payload.
    std::string Request(ULMAX& engine)
    {
        const std::uint8_t* qa = engine.EtherQA().RaSendPacket + EtherQAFunction::kEtherHeader;
        return ZvbHex(qa, 12 + zvbwire::LoadBe16(qa + 8));
    }
    std::string Payload(ULMAX& engine)
    {
        const std::uint8_t* qa = engine.EtherQA().RaSendPacket + EtherQAFunction::kEtherHeader;
        return ZvbHex(qa + 12, zvbwire::LoadBe16(qa + 8));
    }
};

TEST_F(ZvbQaPacketTest, TheCommandTypeFollowsTheCommandAndTheMode)
{
    ULMAX engine;
    auto typeOf = [&](std::uint16_t cmdId) {
        engine.BuildQAPacket(cmdId, 0, nullptr);
        return zvbwire::LoadBe16(engine.EtherQA().RaSendPacket + 14 + 4);
    };
    EXPECT_EQ(typeOf(0x1100), 8);
    EXPECT_EQ(typeOf(0x2102), 5);
    EXPECT_EQ(typeOf(0x1601), 9);
    engine.PLOX_SetINicMode();
    EXPECT_EQ(typeOf(0x1100), 5);
    EXPECT_EQ(typeOf(0x1601), 9);
    engine.PLOX_SetStandaloneMode();
    EXPECT_EQ(typeOf(0x1100), 8);
}

TEST_F(ZvbQaPacketTest, FramesCarryTheHeaderBigEndianBehindTheEthernetHeader)
{
    ULMAX engine;
    engine.EtherQA().m_Seq = 0x1234;
    const std::uint8_t payload[3] = {1, 2, 3};
    ASSERT_EQ(engine.BuildQAPacket(0x100B, 3, payload), 1);
    const std::uint8_t* f = engine.EtherQA().RaSendPacket;
    EXPECT_EQ(ZvbHex(f, 14), "FF FF FF FF FF FF 00 00 00 00 00 00 28 80");
    EXPECT_EQ(Request(engine), "18 14 28 80 00 08 10 0B 00 03 12 34 01 02 03");

    const std::uint8_t params[10] = {0, 0, 0, 1, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    ASSERT_EQ(engine.BuildQAExtPacket(0x1600, 4, 2, 10, params), 1);
    EXPECT_EQ(Payload(engine), "00 00 00 04 00 00 00 02 00 00 00 01 AA BB CC DD EE FF") << "Length 18";

    const unsigned char dest[6] = {1, 2, 3, 4, 5, 6};
    engine.EtherQA().SetCmdDestMacAddr(dest);
    ASSERT_EQ(engine.BuildQAUIPacket(0x7003, 0, nullptr), 1);
    EXPECT_EQ(ZvbHex(f, 14), "00 00 00 00 00 00 00 00 00 00 00 00 28 81");
    engine.BuildQAPacket(0x1100, 0, nullptr);
    EXPECT_EQ(ZvbHex(f, 6), "01 02 03 04 05 06");

    int capacity = 25;
    std::uint8_t copy[64] = {};
    engine.EtherQA().GetContendBuffer(copy, &capacity);
    EXPECT_EQ(capacity, 25) << "a request without payload takes 26 bytes";
    EXPECT_EQ(copy[0], 0);
    capacity = 26;
    engine.EtherQA().GetContendBuffer(copy, &capacity);
    EXPECT_EQ(capacity, 26);
    EXPECT_EQ(ZvbHex(copy + 12, 14), "80 28 80 28 14 18 08 00 00 11 00 00 34 12") << "header in host order";
}

TEST_F(ZvbQaPacketTest, PayloadsBeyondTheFrameOrTheDriverPacketAreRefused)
{
    ULMAX engine;
    std::vector<std::uint8_t> big(6145, 0x5A);
    EXPECT_EQ(engine.BuildQAPacket(0x1100, 6144, big.data()), 1);
    EXPECT_EQ(engine.BuildQAPacket(0x1100, 6145, big.data()), 0);
    EXPECT_EQ(engine.BuildQAExtPacket(0x1600, 1, 1, 6137, big.data()), 0);
    EXPECT_EQ(engine.EtherQA().SendAPSOCCmdToDevice(0x1100, big.data(), 4097), 0);
    int n = 4100;
    EXPECT_EQ(engine.EtherQA().SendCmdAll4Byte(0x1524, big.data(), &n, 0), 0);
    // A frame payload the driver packet cannot hold is not converted.
    engine.BuildQAPacket(0x1100, 5000, big.data());
    EXPECT_FALSE(engine.EtherQA().ConvertToDriverPacket());
}

TEST_F(ZvbQaPacketTest, TheDriverPacketIsInHostOrder)
{
    ULMAX engine;
    const std::uint8_t six[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    engine.BuildQAPacket(0x1502, 6, six);
    ASSERT_TRUE(engine.EtherQA().ConvertToDriverPacket());
    const std::uint8_t* qa = engine.EtherQA().RaSendPacket + 14;
    EXPECT_EQ(ZvbHex(qa, 22), "80 28 14 18 08 00 02 15 06 00 00 00 44 33 22 11 66 55 00 00 00 00")
        << "the last two bytes widen to a word";
    const std::uint8_t eeprom[4] = {0x00, 0x20, 0x00, 0x10};
    engine.BuildQAPacket(0x1307, 4, eeprom);
    ASSERT_TRUE(engine.EtherQA().ConvertToDriverPacket());
    EXPECT_EQ(ZvbHex(qa + 12, 4), "20 00 10 00") << "EEPROM payloads convert as 16-bit words";
}

TEST_F(ZvbQaPacketTest, RepliesAreCheckedByReceiveResultAndStatus)
{
    const std::uint8_t ok[2] = {0, 0}, failed[2] = {0, 7};
    EXPECT_EQ(ULMAX::CheckReply(0, ok), 1);
    EXPECT_EQ(ULMAX::CheckReply(-1, ok), 0);
    EXPECT_EQ(ULMAX::CheckReply(0, failed), 0);
    const std::uint8_t two[2] = {0, 2}, three[2] = {0, 3};
    EXPECT_EQ(ULMAX::GetStatusWord(two), 2);
    EXPECT_EQ(ULMAX::GetStatusWord(three), 0);
}

TEST_F(ZvbQaPacketTest, AFailedDriverCallAsksAndGoesOnInsteadOfEndingTheHost)
{
    ULMAX engine;
    engine.EtherQA().SetDeviceHandle(1);
    ClearTrace();
    EXPECT_EQ(engine.EtherQA().SendAPSOCCmdToDevice(0x1100, nullptr, 0), 0);
    EXPECT_TRUE(TraceHas("DeviceIoControl read failed!.\nDo you want to continue?\n"));
    EXPECT_TRUE(TraceHas("-> continue"));
    engine.EtherQA().SetATEMode(1);
    ClearTrace();
    EXPECT_EQ(engine.EtherQA().SendAPSOCCmdToDevice(0x1100, nullptr, 0), 0);
    EXPECT_FALSE(TraceHas("Do you want to continue?")) << "no question in ATE mode";
}

// SendUICmdOut: which commands and lengths it takes, and what it sends.
struct SUiCase
{
    const char* what;
    int cmdId;
    std::vector<std::uint32_t> words;
    std::vector<std::uint8_t> tail;
    int result;         // on the raw path the exchange fails (0); -1: refused before sending
    const char* payload;  // the request's payload when sent
};

TEST_F(ZvbQaPacketTest, TheApSocSenderTakesItsCommandsAtTheirLengths)
{
    const std::vector<std::uint32_t> eleven(11, 1), ten(10, 1);
    const SUiCase cases[] = {
        {"loopback start, 44 bytes", 0x1524, eleven, {}, 0, nullptr},
        {"loopback start, 40 bytes", 0x1524, ten, {}, -1, nullptr},
        {"station address: words converted, MAC as it is", 0x1552, {1, 2}, ZvbBytes({0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}),
         0, "00 00 00 01 00 00 00 02 A1 A2 A3 A4 A5 A6"},
        {"TX data: the length word, then raw bytes", 0x1527, {3}, ZvbBytes({9, 8, 7, 6}), 0, "00 00 00 03 09 08 07 06"},
        {"TX data shorter than its length word", 0x1527, {}, ZvbBytes({9, 8}), -1, nullptr},
        {"MU table, MU flag set, 240 bytes", 0x1567, std::vector<std::uint32_t>(60, 1), {}, 0, nullptr},
        {"MU table, MU flag clear, 240 bytes", 0x1567, [] { auto w = std::vector<std::uint32_t>(60, 1); w[0] = 0; return w; }(),
         {}, -1, nullptr},
        {"MU table, MU flag clear, 640 bytes", 0x1567, std::vector<std::uint32_t>(160, 0), {}, 0, nullptr},
        {"DBDC start RX: three words and the responder", 0x1600, {4, 2, 1}, ZvbBytes({1, 2, 3, 4, 5, 6}), 0,
         "00 00 00 04 00 00 00 02 00 00 00 01 01 02 03 04 05 06"},
        {"unknown extension with a payload", 0x1600, {7}, {}, -1, nullptr},
        {"TX content shorter than its words", 0x1600, {2, 9, 1}, {}, -1, nullptr},
        {"TX content whose frame length reaches past the payload", 0x1600, {2, 9, 0, 0, 0, 0, 0, 0, 100}, {}, -1, nullptr},
        {"0x1530 has no row", 0x1530, {}, {}, -1, nullptr},
        {"0x1700 has no row", 0x1700, {}, {}, -1, nullptr},
    };
    for (const SUiCase& c : cases) {
        SCOPED_TRACE(c.what);
        ULMAX engine;
        std::vector<std::uint8_t> payload(c.words.size() * 4);
        if (!payload.empty())
            std::memcpy(payload.data(), c.words.data(), payload.size());
        payload.insert(payload.end(), c.tail.begin(), c.tail.end());
        engine.EtherQA().RaSendPacket[14] = 0;  // nothing built yet
        const int result = engine.EtherQA().SendUICmdOut(c.cmdId, payload.data(), int(payload.size()), nullptr, nullptr);
        if (c.result < 0) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(engine.EtherQA().RaSendPacket[14], 0) << "nothing was built";
            continue;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(zvbwire::LoadBe16(engine.EtherQA().RaSendPacket + 14 + 6), c.cmdId);
        if (c.payload) {
            EXPECT_EQ(Payload(engine), c.payload);
        }
    }
}

TEST_F(ZvbQaPacketTest, WordsAndARawTailGoOutAsGiven)
{
    ULMAX engine;
    const std::uint32_t words[2] = {0x01020304, 0x05060708};
    std::uint8_t payload[14];
    std::memcpy(payload, words, 8);
    const std::uint8_t tail[6] = {0xA, 0xB, 0xC, 0xD, 0xE, 0xF};
    std::memcpy(payload + 8, tail, 6);
    int n = 14;
    engine.EtherQA().SendCmdAll4Byte(0x1552, payload, &n, 6);
    EXPECT_EQ(Payload(engine), "01 02 03 04 05 06 07 08 0A 0B 0C 0D 0E 0F");
    EXPECT_EQ(engine.EtherQA().m_Seq, 0xFFFF);

    const std::uint32_t tag[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    int length = 32;
    engine.EtherQA().QA_KorvTxBfProfileTagWrite(5, tag, &length);
    EXPECT_EQ(zvbwire::LoadBe16(engine.EtherQA().RaSendPacket + 14 + 6), 0x1545);
    length = 28;
    engine.EtherQA().RaSendPacket[14] = 0;
    EXPECT_EQ(engine.EtherQA().QA_KorvTxBfProfileTagWrite(5, tag, &length), 0);
    EXPECT_EQ(engine.EtherQA().RaSendPacket[14], 0);
}

TEST_F(ZvbQaPacketTest, RawExchangesWaitForTheHardwareMutexOfAnyHolder)
{
    ULMAX engine;
    CZvbNamedMutex hardware("HW_CR");
    std::atomic<bool> holding {false};
    std::promise<void> release;
    std::thread holder([&] {
        hardware.Lock();
        holding = true;
        release.get_future().wait();
        hardware.Unlock();
    });
    while (!holding)
        std::this_thread::yield();
    auto exchange = std::async(std::launch::async, [&] {
        int capacity = 4;
        std::uint32_t out = 0;
        return engine.EtherQA().SendAPSOCCmdToLib(0x150A, nullptr, 0, &out, &capacity);
    });
    EXPECT_EQ(exchange.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "the exchange ran while another thread held HW_CR";
    release.set_value();
    holder.join();
    ASSERT_EQ(exchange.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(exchange.get(), 0) << "the raw receiver reports nothing received";
}

}  // namespace
