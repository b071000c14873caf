#include "ZvbTestSupport.h"

#include "wlan/link/ControlInterfaceRoot.h"
#include "ZvbSimCallback.h"
#include "CZvbSimDevice.h"

#include <cstring>
#include <deque>

namespace {

// The host's side of the callback: records each call and answers with the scripted reply.
struct SCallbackScript
{
    struct SSeen
    {
        int cmdId;
        std::vector<std::uint8_t> request;
        int user;
        bool replyZeroed;
    };
    std::deque<std::vector<std::uint8_t>> replies;
    std::vector<SSeen> seen;
};
SCallbackScript g_callbackScript;

extern "C" int ZvbScriptedCallback(int cmdId, const void* request, int length, unsigned char* reply, int user)
{
    bool zeroed = true;
    for (int i = 0; i < 1024; ++i)
        zeroed = zeroed && reply[i] == 0;
    const auto* bytes = static_cast<const std::uint8_t*>(request);
    g_callbackScript.seen.push_back({cmdId, std::vector<std::uint8_t>(bytes, bytes + length), user, zeroed});
    if (g_callbackScript.replies.empty())
        return 0;
    std::vector<std::uint8_t> r = g_callbackScript.replies.front();
    g_callbackScript.replies.pop_front();
    r.resize(std::min<std::size_t>(r.size(), 1024));
    std::memcpy(reply, r.data(), r.size());
    return int(r.size());
}

class ZvbCallbackTest : public CZvbTest
{
protected:
    void SetUp() override
    {
        CZvbTest::SetUp();
        g_callbackScript = SCallbackScript();
    }
};

struct SCallbackCase
{
    const char* what;
    std::vector<std::uint8_t> reply;
    int capacity;  // -1: no output buffer
    int result;
    int cmdFail;
    int outLength;  // after the call
    const char* out;  // the bytes copied, or nullptr
};

TEST_F(ZvbCallbackTest, RepliesAreCheckedAndTheirDataHandedBack)
{
    const SCallbackCase cases[] = {
        {"Length 2: success without data", ZvbCallbackReply(0x1300, 2, 0), 16, 1, 0, 16, nullptr},
        {"Length 0 without an output buffer", ZvbCallbackReply(0x1300, 0, 0), -1, 1, 0, -1, nullptr},
        {"Length 0 with an output buffer", ZvbCallbackReply(0x1300, 0, 0), 16, 0, 1, 16, nullptr},
        {"Length 1 with an output buffer", ZvbCallbackReply(0x1300, 1, 0), 16, 0, 1, 16, nullptr},
        {"Status 7", ZvbCallbackReply(0x1300, 6, 7, ZvbBytes({0, 0, 0, 1})), 16, 0, 0, 4, nullptr},
        {"6 data bytes: one word converted, two bytes as they are",
         ZvbCallbackReply(0x1300, 8, 0, ZvbBytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66})), 16, 1, 0, 6,
         "44 33 22 11 55 66"},
        {"capacity 8, 16 data bytes", ZvbCallbackReply(0x1300, 18, 0, std::vector<std::uint8_t>(16, 0xAB)), 8, 1, 0, 8,
         "AB AB AB AB AB AB AB AB"},
        {"Length 4096: past the 1024-byte reply buffer", ZvbCallbackReply(0x1300, 4096, 0), 16, 0, 1, 16, nullptr},
    };
    for (const SCallbackCase& c : cases) {
        SCOPED_TRACE(c.what);
        ULMAX engine;
        engine.PLOX_RegisterCallBack(&ZvbScriptedCallback, 5);
        g_callbackScript.replies.push_back(c.reply);
        std::uint8_t out[32] = {};
        int outLength = c.capacity;
        const int result = engine.SendControlCommand(0x1300, nullptr, 0, c.capacity < 0 ? nullptr : out,
                                                     c.capacity < 0 ? nullptr : &outLength);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(engine.CmdFail, c.cmdFail);
        EXPECT_EQ(outLength, c.outLength);
        if (c.out) {
            EXPECT_EQ(ZvbHex(out, std::size_t(outLength)), c.out);
        }
    }
}

TEST_F(ZvbCallbackTest, TheDataRoomOfTheReplyBufferIs1014Bytes)
{
    for (const int length : {1016, 1017}) {
        ULMAX engine;
        engine.PLOX_RegisterCallBack(&ZvbScriptedCallback, 0);
        g_callbackScript.replies.push_back(ZvbCallbackReply(0x1300, std::uint16_t(length), 0));
        EXPECT_EQ(engine.SendControlCommand(0x1300, nullptr, 0, nullptr, nullptr), length == 1016 ? 1 : 0) << length;
    }
}

TEST_F(ZvbCallbackTest, TheCallbackGetsTheBarePayloadAndAZeroedBuffer)
{
    ULMAX engine;
    engine.PLOX_RegisterCallBack(&ZvbScriptedCallback, 42);
    g_callbackScript.replies.push_back(std::vector<std::uint8_t>(1024, 0xEE));
    g_callbackScript.replies.push_back(ZvbCallbackReply(0x110B, 2, 0));
    engine.SendControlCommand(0x1000, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(engine.PLOX_SetLowPower(0x01020304, 0, 0, 0), 1);
    ASSERT_EQ(g_callbackScript.seen.size(), 2u);
    const auto& call = g_callbackScript.seen[1];
    EXPECT_EQ(call.cmdId, 0x110B);
    EXPECT_EQ(ZvbHex(call.request), "01 02 03 04");
    EXPECT_EQ(call.user, 42);
    EXPECT_TRUE(call.replyZeroed) << "the previous reply's bytes were left in the buffer";
}

TEST_F(ZvbCallbackTest, WithoutACallbackEverySendFails)
{
    ULMAX engine;
    ClearTrace();
    engine.PLOX_RegisterCallBack(nullptr, 9);
    EXPECT_TRUE(TraceHas("Error QuilControlInterface::QuilControlInterface: cb pointer is NULL\n"));
    EXPECT_EQ(engine.PLOX_GetSelectDeviceType(), 6);
    EXPECT_EQ(engine.SendControlCommand(0x1000, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(engine.CmdFail, 1);
    EXPECT_TRUE(TraceHas("Error QuilControlInterface::Send: m_quilCb is not registered\n"));
}

TEST_F(ZvbCallbackTest, OpeningInstallsTheStandbyCallbackUntilTheHostRegistersItsOwn)
{
    ULMAX engine;
    engine.PLOX_RegisterCallBack(&ZvbScriptedCallback, 0);
    EXPECT_EQ(engine.PLOX_OpenAdapter(), 1) << "the stand-by callback answers the open";
    EXPECT_TRUE(g_callbackScript.seen.empty()) << "the callback registered before the open is replaced";
    std::uint32_t word = 1;
    int length = 4;
    EXPECT_EQ(engine.SendControlCommand(0x1514, nullptr, 0, &word, &length), 1);
    EXPECT_EQ(length, 4) << "no data: the capacity stays";
    EXPECT_EQ(word, 1u);

    g_callbackScript.replies.push_back(ZvbCallbackReply(0x1514, 6, 0, ZvbBytes({0, 0, 0x79, 0x61})));
    engine.PLOX_RegisterCallBack(&ZvbScriptedCallback, 0);
    EXPECT_EQ(engine.PLOX_GetChipID(), 0x7961);
    ASSERT_EQ(g_callbackScript.seen.size(), 1u);
    EXPECT_EQ(g_callbackScript.seen[0].cmdId, 0x1514);
    EXPECT_EQ(engine.PLOX_GetChipID(), 0x7961) << "asked once";
    EXPECT_EQ(g_callbackScript.seen.size(), 1u);
    EXPECT_EQ(engine.PLOX_CloseAdapter(), 1);
    EXPECT_EQ(g_callbackScript.seen.back().cmdId, 0x1001);
}

TEST_F(ZvbCallbackTest, TheSimulatedDeviceAnswersBehindTheCallback)
{
    CZvbSimDevice& device = CZvbSimDevice::Shared();
    std::string error;
    ASSERT_TRUE(device.LoadProfileText("[Device]\nChipID=0x7663\nSubChipID=0x8A10\n", error)) << error;
    ASSERT_TRUE(device.SetFaults("", error));
    device.ClearJournal();
    ULMAX engine;
    engine.PLOX_SetDeviceType(6);
    ASSERT_EQ(engine.PLOX_OpenAdapter(), 1);
    engine.PLOX_RegisterCallBack(&ZvbSimCallback, 0);
    EXPECT_EQ(engine.PLOX_GetChipID(), 0x7663);
    EXPECT_EQ(engine.PLOX_GetSubChipID(), 0x8A10);
    ASSERT_TRUE(device.SetFaults("0x1001=status:3", error));
    EXPECT_EQ(engine.PLOX_CloseAdapter(), 1) << "the close answers 1 whatever the device says";
    const auto journal = device.Journal();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(CZvbSimDevice::JournalLine(journal[2]), "cmd=0x1001 seq=0x0000 payload=");
    device.SetFaults("", error);
}

TEST_F(ZvbCallbackTest, PayloadsBeyondTheRequestRoomAreRefused)
{
    ULMAX engine;
    engine.PLOX_RegisterCallBack(&ZvbScriptedCallback, 0);
    std::vector<std::uint8_t> big(6145, 1);
    EXPECT_EQ(engine.SendControlCommand(0x1300, big.data(), 6145, nullptr, nullptr), 0);
    EXPECT_TRUE(g_callbackScript.seen.empty());
}

}  // namespace
