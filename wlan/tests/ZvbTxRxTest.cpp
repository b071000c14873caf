// The TX and RX test operations over the callback device and the simulated driver: the route
// each takes, the command and payload it sends, and its result on success and on a device
// failure.
#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"
#include "CZvbSimDriver.h"
#include "ZvbSimCallback.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

// Writes the words as a big-endian payload in the journal's form, eight upper-case digits each
// without separators: {2, 1} gives "0000000200000001". A negative argument appears as its two's
// complement, so -4 is written 0xFFFFFFFC in the tables.
std::string TxRxHexWords(std::initializer_list<std::uint32_t> words)
{
    std::string hex;
    char b[9];
    for (std::uint32_t w : words) {
        std::snprintf(b, sizeof b, "%08X", w);
        hex += b;
    }
    return hex;
}

// Takes the word's bits as a float, as the statistics record stores its error rate: 0x3C23D70A
// becomes 0.01. A cast would convert the number instead of reading the bits.
float TxRxFloat(const std::uint32_t word)
{
    float f;
    std::memcpy(&f, &word, 4);
    return f;
}

// The engine on the callback device in front of the process's simulated device.
class ZvbTxRxCallbackTest : public CZvbTest
{
protected:
    // The simulated device is shared by the whole process, so each test loads its profile again
    // instead of inheriting the state of the test before.
    void SetUp() override
    {
        CZvbTest::SetUp();
        Profile("[Device]\nChipID=0x7961\n");
    }
    void TearDown() override
    {
        std::string error;
        // Faults set by a test would otherwise stay in the shared device and fail the next test's
        // opening.
        Device().SetFaults("", error);
        CZvbTest::TearDown();
    }
    static CZvbSimDevice& Device() { return CZvbSimDevice::Shared(); }
    void Profile(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(Device().LoadProfileText(text, error)) << error;
        ASSERT_TRUE(Device().SetFaults("", error));
    }
    // Opens the adapter, registers the callback and reads the chip ID, in this order. The ID
    // 0x7961 makes the engine take its paths for newer chips. The journal is cleared last, so
    // Sent() starts with the test's own first command.
    std::unique_ptr<ULMAX> Open()
    {
        auto engine = std::make_unique<ULMAX>();
        engine->SetWait([](int) {});
        engine->PLOX_SetDeviceType(6);
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1);
        engine->PLOX_RegisterCallBack(&ZvbSimCallback, 0);
        engine->PLOX_GetChipID();
        Device().ClearJournal();
        return engine;
    }
    // "cmd=0x.... payload=..." of each request since the journal was cleared.
    static std::vector<std::string> Sent()
    {
        std::vector<std::string> lines;
        for (const auto& e : Device().Journal()) {
            char cmd[16];
            // A request appears as four hex digits, a colon and its payload, for example
            // "100B:0002". The tables below compare against exactly this form.
            std::snprintf(cmd, sizeof cmd, "%04X:", e.cmdId);
            lines.push_back(cmd + e.payloadHex);
        }
        return lines;
    }
};

// A row of the send tables of both the callback and the driver tests. The call receives the engine
// as an argument because each row runs twice, each time on a new one.
struct SSendCase
{
    const char* what;
    std::function<int(ULMAX&)> call;
    std::vector<std::string> sent;  // "CMID:payload" of each command, in order
};

TEST_F(ZvbTxRxCallbackTest, EachOperationSendsItsCommandAndReportsTheDeviceFailure)
{
    static const unsigned char kSrc[6] = {1, 2, 3, 4, 5, 6}, kDst[6] = {0xA, 0xB, 0xC, 0xD, 0xE, 0xF},
                               kBssid[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    // The rows fix the argument order, the extra words and the values that are changed on the way.
    // Power 100 is cut to 0 unless the non-legacy flag is 1, and power -5 goes as 0xFFFFFFFB. For
    // channel 36 the DBDC set-up raises the second channel from 0 to 6 and the channel band from 0
    // to 1. Trailing arguments of 9 must leave no trace in the payload.
    const SSendCase cases[] = {
        {"TX path on the callback device: 2 bytes", [](ULMAX& e) { return e.PLOX_SetTxPath(2); }, {"100B:0002"}},
        {"RX path", [](ULMAX& e) { return e.PLOX_SetRxPath(1); }, {"100C:0001"}},
        {"TX path with band", [](ULMAX& e) { return e.PLOX_SetTxPathv2(2, 1); }, {"100B:" + TxRxHexWords({2, 1})}},
        {"RX path with band", [](ULMAX& e) { return e.PLOX_SetRxPathv2(static_cast<unsigned char>(0x102), 0); }, {"100C:" + TxRxHexWords({2, 0})}},
        {"power 100 outside the legacy range becomes 0, WF select 1",
         [](ULMAX& e) { return e.PLOX_SetTxPowerExtV2(100, 0, 36, 1, 40, 1, 3, 0, 0, 0, 0); },
         {"1011:" + TxRxHexWords({0, 0, 36, 1, 1, 40, 1})}},
        {"power 100 kept with non-legacy power",
         [](ULMAX& e) { return e.PLOX_SetTxPowerExtV2(100, 1, 6, 0, 0, 0, 0, 1, 0, 0, 0); },
         {"1011:" + TxRxHexWords({100, 1, 6, 0, 1, 0, 0})}},
        {"channel 0 takes the stored channel",
         [](ULMAX& e) { e.PLOX_SetChannel(11); return e.PLOX_SetTxPowerExt(-5, 0, 0, 0, 2); },
         {"1011:" + TxRxHexWords({0xFFFFFFFBu, 0, 11, 0, 1, 0, 0})}},
        {"TX power 0 of a newer chip goes through the extended power with channel band 1 above 14",
         [](ULMAX& e) { e.PLOX_SetChannel(36); return e.PLOX_SetTxPower0(10); },
         {"1011:" + TxRxHexWords({10, 0, 36, 1, 1, 0, 0})}},
        {"antenna swap", [](ULMAX& e) { return e.PLOX_AntSwapSet(1, 3); }, {"110E:" + TxRxHexWords({1, 3})}},
        {"antenna", [](ULMAX& e) { return e.PLOX_AntennaSel(5); }, {"1013:" + TxRxHexWords({0, 5})}},
        {"antenna ports", [](ULMAX& e) { return e.PLOX_AntennaSelExt(1, 2, 3, 4, 9, 9, 9); },
         {"1015:" + TxRxHexWords({1, 2, 3, 4})}},
        {"absolute power", [](ULMAX& e) { return e.PLOX_SetAbsoluteTxPower(1, 20, 2, 7, 1, 9, 9); },
         {"1016:" + TxRxHexWords({1, 20, 2, 7, 1, 0, 0})}},
        {"manual power", [](ULMAX& e) { return e.PLOX_SetManualTxPower(1, 1, 20, 2, 7, 1, 9, 9); },
         {"1018:" + TxRxHexWords({1, 1, 20, 2, 7, 1, 0})}},
        {"A-factor", [](ULMAX& e) { return e.PLOX_SetAFactor(1, 2, 3, 4, 5); }, {"1595:" + TxRxHexWords({1, 2, 3, 4, 5})}},
        {"FAGC RSSI path", [](ULMAX& e) { return e.PLOX_SetFAGCRssiPath(1, 2, 9, 9, 9); },
         {"120A:" + TxRxHexWords({1, 2})}},
        {"packet extension", [](ULMAX& e) { return e.PLOX_SetMaxPacExt(3, 9, 9, 9); }, {"1590:" + TxRxHexWords({3})}},
        {"TMR", [](ULMAX& e) { return e.PLOX_TMRSettingExt(1, 2, 3, 4, 9, 9, 9); },
         {"150F:" + TxRxHexWords({1, 2, 3, 4})}},
        {"DBDC channel: channel band forced to 1 above 14, channel 1 at least 6",
         [](ULMAX& e) { return e.PLOX_DBDCSetChannel(1, 36, 0, 1, 1, 0, 0, 0, 0); },
         {"100C:" + TxRxHexWords({0, 1}), "100B:" + TxRxHexWords({0, 1}),
          "1600:" + TxRxHexWords({1, 8, 1, 36, 6, 1, 1, 0, 0, 1, 0})}},
        {"DBDC TX start: power check, then the start", [](ULMAX& e) {
             // The power of 100 becomes 0 twice: in the 0x1011 command that comes first and again
             // in the start's own words. The first command also takes the stored channel, which is
             // 1 on a new engine.
             return e.PLOX_DBDCStartTX(1, 100, 2, 7, 100, 1, 1, 0, 0, 3, 20, 1, 2, 1, 9, 9, 9);
         },
         {"1011:" + TxRxHexWords({0, 1, 1, 0, 1, 0, 0}),
          "1600:" + TxRxHexWords({3, 15, 1, 100, 2, 7, 0, 1, 1, 0, 0, 3, 20, 1, 2, 1})}},
        {"DBDC TX stop", [](ULMAX& e) { return e.PLOX_DBDCStopTX(1, 0, 0, 0); },
         {"1600:" + TxRxHexWords({5, 1, 1})}},
        {"DBDC RX stop on the callback device", [](ULMAX& e) { return e.PLOX_DBDCStopRX(1); },
         {"1600:" + TxRxHexWords({6, 1, 1})}},
        {"DBDC tone: band travels eighth",
         [](ULMAX& e) { return e.PLOX_DBDCTXTone(1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9); },
         {"1310:" + TxRxHexWords({1, 1, 2, 3, 4, 5, 6, 0, 7, 8})}},
        {"listen channel", [](ULMAX& e) { return e.PLOX_SetDBDCListenChan(0, 36, 0, 1, 2, 1, 9, 9); },
         {"1600:" + TxRxHexWords({39, 0, 36, 1, 1, 2, 1})}},
        {"TX content: total time, then 54 bytes with the destination first", [&](ULMAX& e) {
             // The source is passed first, but the destination travels first. The payload is nine
             // words and three addresses, 36 + 18 = 54 bytes. The 5 goes ahead in a command of its
             // own.
             return e.PLOX_DBDCSetTXContent(0, 8, 0, 1, 0, 100, 0, const_cast<unsigned char*>(kSrc),
                                            const_cast<unsigned char*>(kDst), const_cast<unsigned char*>(kBssid),
                                            nullptr, 5, 0, 0);
         },
         {"1600:" + TxRxHexWords({38, 0, 5}),
          "1600:" + TxRxHexWords({2, 12, 0, 8, 0, 1, 0, 100, 0}) + "0A0B0C0D0E0F010203040506112233445566"}},
        {"continuous TX without control: channel set-up, then the command", [](ULMAX& e) {
             // 42 and 7 change places on their way into the 0x1311 command. The channel set-up
             // before it is made from the stored settings, so channel 1 is sent although this call
             // names none.
             return e.PLOX_DBDCContinuousTX(0, 0, 1, 2, 1, 0, 42, 7, 0, 9, 9);
         },
         {"100C:" + TxRxHexWords({0, 0}), "100B:" + TxRxHexWords({0, 0}),
          "1600:" + TxRxHexWords({1, 8, 0, 1, 6, 1, 0, 0, 0, 0, 0}),
          "1311:" + TxRxHexWords({0, 0, 1, 2, 1, 0, 7, 42, 0})}},
        {"TX stop of a newer chip is the DBDC stop of band 0", [](ULMAX& e) { return e.PLOX_StopTx(); },
         {"1600:" + TxRxHexWords({5, 1, 0})}},
    };
    for (const SSendCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The first pass has no fault, in the second the device answers each command with status
        // 3.
        for (const bool fail : {false, true}) {
            // A new engine per pass, because a stored channel suppresses an unchanged channel
            // set-up and would make the second pass send less.
            auto engine = Open();
            std::string error;
            ASSERT_TRUE(Device().SetFaults(fail ? "*=status:3" : "", error));
            const int result = c.call(*engine);
            EXPECT_EQ(result, fail ? 0 : 1);
            // The same list is expected in both passes: these operations send the commands that
            // remain even when an earlier one has failed, and report the failure at the end. The
            // high-level sequences further down stop instead.
            EXPECT_EQ(Sent(), c.sent);
            ASSERT_TRUE(Device().SetFaults("", error));
        }
    }
}

TEST_F(ZvbTxRxCallbackTest, ClosedAdaptersSendNothing)
{
    // Built by hand instead of with Open(), so that the adapter stays closed while a working
    // callback is registered. An empty journal then shows that the open check held the commands
    // back.
    auto engine = std::make_unique<ULMAX>();
    engine->PLOX_SetDeviceType(6);
    engine->PLOX_RegisterCallBack(&ZvbSimCallback, 0);
    engine->EtherQA().SetOpenStatus(0);
    Device().ClearJournal();
    EXPECT_EQ(engine->PLOX_SetTxPath(2), 0);
    EXPECT_EQ(engine->PLOX_DBDCSetChannel(0, 1, 6, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(engine->PLOX_StartTx(10, 1024), 0);
    EXPECT_EQ(engine->PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(engine->Test().m_TxPath, 0) << "nothing is stored";
    // Operations without an open check still send.
    EXPECT_EQ(engine->PLOX_SetAbsoluteTxPower(1, 2, 3, 4, 5, 0, 0), 1);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ZvbTxRxCallbackTest, TheDbdcChannelIsSentOnlyWhenItChangedOrAPathWasSet)
{
    auto engine = Open();
    EXPECT_EQ(engine->PLOX_DBDCSetChannel(0, 36, 6, 1, 1, 0, 0, 1, 0), 1);
    // The set-up takes three commands: RX path, TX path and the channel itself.
    EXPECT_EQ(Sent().size(), 3u);
    Device().ClearJournal();
    // The comparison with the last set-up leaves the band out, so moving the same channel from
    // band 0 to band 1 sends nothing.
    EXPECT_EQ(engine->PLOX_DBDCSetChannel(1, 36, 6, 1, 1, 0, 0, 1, 0), 1) << "only the band differs";
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(TraceHas("Parameters are all the same, don't set to driver again"));
    engine->PLOX_SetTxPath(1);
    // Drops the path command itself, so that the count below covers the channel set-up alone.
    Device().ClearJournal();
    EXPECT_EQ(engine->PLOX_DBDCSetChannel(1, 36, 6, 1, 1, 0, 0, 1, 0), 1);
    EXPECT_EQ(Sent().size(), 3u) << "a path set-up forces the next channel set-up";
    EXPECT_EQ(Sent()[1], "100B:" + TxRxHexWords({1, 1}));
}

TEST_F(ZvbTxRxCallbackTest, RxStartPayloadsHaveAShortAndALongForm)
{
    static unsigned char mac[6] = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1};
    // The three payloads are padded with zeros to the same 46 bytes. The short form has 12 + 6 +
    // 12 bytes of content and 16 of padding, the long one 12 + 6 + 20 and 8, and the call without
    // the user argument 12 + 6 + 16 and 12.
    struct
    {
        bool v2;
        int preamble;
        std::string payload;
        int users;
    } cases[] = {
        {true, -1,
         TxRxHexWords({4, 3, 1}) + "DEADBEEF0001" + TxRxHexWords({2, 7, 0x10003}) + std::string(32, '0'), 2},
        {true, 4,
         TxRxHexWords({4, 5, 1}) + "DEADBEEF0001" + TxRxHexWords({2, 7, 4, 1, 0x10003}) + std::string(16, '0'), 2},
        {false, 4, TxRxHexWords({4, 5, 1}) + "DEADBEEF0001" + TxRxHexWords({2, 7, 4, 1}) + std::string(24, '0'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        auto engine = Open();
        // A preamble of -1 chooses the short form, which has 3 as its second word and leaves out
        // the preamble and the value behind it. With preamble 4 that word is 5 and both are sent.
        const int result = c.v2 ? engine->PLOX_DBDCStartRXExtV2(1, 2, mac, 7, c.preamble, 1, 0x10003)
                                : engine->PLOX_DBDCStartRXExt(1, 2, mac, 7, c.preamble, 1);
        EXPECT_EQ(result, 1);
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], "1600:" + c.payload);
        EXPECT_EQ(engine->m_NumOfRxUsr, c.users);
        // The simulated radio now receives on band 1, so the payload was understood by the device
        // and not just matched as text.
        EXPECT_TRUE(Device().RadioRxRunning(1));
    }
}

TEST_F(ZvbTxRxCallbackTest, SettingsAreStoredForTheNextStart)
{
    auto engine = Open();
    EXPECT_EQ(engine->PLOX_SetPreamble(2), 1);
    EXPECT_EQ(engine->PLOX_SetRate(static_cast<unsigned char>(0x107)), 1);
    EXPECT_EQ(engine->PLOX_SetNss(2), 1);
    EXPECT_EQ(engine->PLOX_SetSystemBW(1), 1);
    EXPECT_EQ(engine->PLOX_SetPerPktBW(1), 1);
    EXPECT_EQ(engine->PLOX_SetPrimaryBW(1), 1);
    EXPECT_EQ(engine->PLOX_SetSTBC(1), 1);
    EXPECT_EQ(engine->PLOX_SetShortGI(1), 1);
    EXPECT_EQ(engine->PLOX_SetLDPC(1), 1);
    EXPECT_EQ(engine->PLOX_SetTxPatternRandom(1), 1);
    EXPECT_EQ(engine->PLOX_SetReason(3), 1);
    EXPECT_EQ(engine->PLOX_SetAutoResponder(1), 1);
    EXPECT_EQ(engine->PLOX_SetTxPower1(5), 1);
    EXPECT_EQ(engine->PLOX_SetTxPowerEval(), 1);
    EXPECT_EQ(engine->PLOX_SetSideBandOption(1), 1);
    EXPECT_EQ(engine->PLOX_StartContiTx(1), 1);
    // These three return -1 instead of 1, and they too send nothing, as the journal check below
    // covers them.
    for (auto op : {&ULMAX::PLOX_SetTxPattern, &ULMAX::PLOX_SetTxPatternInc, &ULMAX::PLOX_SetTxPayload})
        EXPECT_EQ(((*engine).*op)(1), -1);
    EXPECT_TRUE(Sent().empty()) << "off the access point these only store";
    const SZvbTestSettings& t = engine->Test();
    EXPECT_EQ(t.m_Preamble, 2);
    EXPECT_EQ(t.m_Rate, 7) << "a byte setting keeps the low 8 bits";
    EXPECT_EQ(t.m_Nss, 2);
    EXPECT_EQ(t.CurrentSystemBW, 1);
    EXPECT_EQ(t.CurrentPerPktBW, 1);
    EXPECT_EQ(t.m_PrimaryBW, 1);
    // Four flags of 1 each, so one flag that was not stored makes the sum too small.
    EXPECT_EQ(t.m_STBC + t.m_ShortGI + t.m_bLDPC + t.m_TxPatternRandom, 4);
    EXPECT_EQ(t.m_Reason, 3);

    // The next DBDC start of a newer chip takes them up.
    EXPECT_EQ(engine->PLOX_StartTx(10, 1024), 1);
    ASSERT_FALSE(Sent().empty());
    // The last command is the channel set-up, with the stored bandwidth values in it: the three 1s
    // behind the 6 are 0 when a start is made with nothing stored. Paths are sent before it, hence
    // back().
    EXPECT_EQ(Sent().back(), "1600:" + TxRxHexWords({1, 8, 0, 1, 6, 1, 1, 1, 0, 0, 0}));
}

TEST_F(ZvbTxRxCallbackTest, FrequencyOffsetsScaleByTheStoredBandwidth)
{
    auto engine = Open();
    // The factor doubles with the bandwidth: 1000 gives 610.35 for 0, 1220.7 for 1 and 2441.41 for
    // 2, while 3 gives 0. The raw value counts as unsigned, so -1 is 4294967295 and times 1.2207
    // about 5.24e9.
    const struct
    {
        unsigned char bw;
        int raw;
        float expected;
    } cases[] = {{1, 1000, 1220.7f}, {0, 1000, 610.35f}, {2, 1000, 2441.41f}, {3, 1000, 0.0f}, {1, -1, 5.2428795e9f}};
    for (const auto& c : cases) {
        engine->PLOX_SetSystemBW(c.bw);
        float value = -1.0f;
        EXPECT_EQ(engine->PLOX_FrequencyOffsetTransfer(c.raw, &value, 0, 0), 1);
        // The tolerance is relative for the large values, where a float has gaps of hundreds, with
        // a small fixed part for the expected 0.
        EXPECT_NEAR(value, c.expected, std::fabs(c.expected) * 1e-5f + 1e-3f) << int(c.bw);
    }
    // Without a place for the result the call still reports 1; the trace line is the sign that
    // nothing was converted.
    EXPECT_EQ(engine->PLOX_FrequencyOffsetTransfer(1000, nullptr, 0, 0), 1);
    EXPECT_TRUE(TraceHas("!!! pfValuee == NULL, error"));
}

TEST_F(ZvbTxRxCallbackTest, DevMacAddressesAreCopiedForTheUserCount)
{
    auto engine = Open();
    unsigned char macs[5][6];
    // The addresses are filled with 0x10, 0x20, 0x30, 0x40 and 0x50, so one byte tells which
    // argument arrived. The first goes to m_BFerMac, the others to m_BFeeMac from index 0 on.
    for (int i = 0; i < 5; ++i)
        std::memset(macs[i], 0x10 * (i + 1), 6);
    // A marker in the last two slots shows whether a call with fewer users leaves them alone.
    std::memset(engine->m_BFeeMac[2], 0xEE, 6);
    std::memset(engine->m_BFeeMac[3], 0xEE, 6);
    EXPECT_EQ(engine->PLOX_SetDevMACAddr(macs[0], macs[1], macs[2], macs[3], macs[4], 2), 1);
    EXPECT_EQ(engine->m_BFerMac[0], 0x10);
    EXPECT_EQ(engine->m_BFeeMac[1][5], 0x30);
    EXPECT_EQ(engine->m_BFeeMac[2][0], 0xEE) << "beyond the user count";
    EXPECT_EQ(engine->PLOX_SetDevMACAddr(macs[0], macs[1], macs[2], macs[3], macs[4], 3), 1);
    EXPECT_EQ(engine->m_BFeeMac[2][0], 0x40);
    EXPECT_EQ(engine->m_BFeeMac[3][0], 0xEE) << "the fourth only with exactly four users";
}

TEST_F(ZvbTxRxCallbackTest, UartChannelSetsAreRefused)
{
    ULMAX engine;
    engine.PLOX_SetDeviceType(7);
    ClearTrace();
    EXPECT_EQ(engine.PLOX_SetChannel(36), 0);
    // A new engine holds channel 1, and it must still do so: the refusal comes before the channel
    // is stored and before the entry line is traced.
    EXPECT_EQ(engine.Test().m_CurrentChannel, 1);
    EXPECT_FALSE(TraceHas("PLOX_SetChannel"));
}

// ---- RX statistics over a scripted callback --------------------------------------------------

std::deque<std::vector<std::uint8_t>> g_txRxReplies;

// Plays back the queued replies in order, whatever request comes in, so a test must queue them in
// the order in which the engine asks. With an empty queue it returns 0, which is no reply.
extern "C" int TxRxScriptedCallback(int, const void*, int, unsigned char* reply, int)
{
    if (g_txRxReplies.empty())
        return 0;
    std::vector<std::uint8_t> r = g_txRxReplies.front();
    g_txRxReplies.pop_front();
    std::memcpy(reply, r.data(), r.size());
    return int(r.size());
}

// A statistics reply in the RX info layout: MAC FCS errors, MAC MDRDY, ..., length mismatches
// of band 0 at word 23.
std::vector<std::uint8_t> TxRxStatisticsReply(std::uint32_t fcs, std::uint32_t mdrdy, std::uint32_t mismatch = 0)
{
    // 64 words of zeros, so the counters that are not set read as 0. Word 23 lies at byte 92, and
    // the length given is 256 data bytes plus 2 for the status.
    std::vector<std::uint8_t> data(64 * 4, 0);
    zvbwire::StoreBe32(data.data(), fcs);
    zvbwire::StoreBe32(data.data() + 4, mdrdy);
    zvbwire::StoreBe32(data.data() + 23 * 4, mismatch);
    return ZvbCallbackReply(0x1506, std::uint16_t(data.size() + 2), 0, data);
}

class ZvbRxStatisticsTest : public CZvbTest
{
protected:
    std::unique_ptr<ULMAX> Open(int fwCumulative)
    {
        // The queue is global, and a reply left over by another test would be taken for the chip
        // ID.
        g_txRxReplies.clear();
        auto engine = std::make_unique<ULMAX>();
        engine->PLOX_SetDeviceType(6);
        engine->PLOX_OpenAdapter();
        engine->PLOX_RegisterCallBack(&TxRxScriptedCallback, 0);
        // Must be queued before the chip ID is asked for. The four data bytes are the big-endian
        // word 0x7961, and the length 6 counts them and the status.
        g_txRxReplies.push_back(ZvbCallbackReply(0x1514, 6, 0, ZvbBytes({0, 0, 0x79, 0x61})));
        engine->PLOX_GetChipID();
        // Decides whether a refresh adds the device's counts to the totals or replaces them.
        engine->Device().m_bFWCumCnt = fwCumulative;
        return engine;
    }
    // Reads one number of the last refresh; the call itself takes no reply from the queue. The
    // preset -7 would show that the action wrote nothing. Rate() does the same for the values that
    // are floats.
    static int Value(ULMAX& e, unsigned action)
    {
        int v = -7;
        EXPECT_EQ(e.PLOX_GetRXStatisticsAllExt(action, 0, &v, nullptr, nullptr), 1);
        return v;
    }
    static float Rate(ULMAX& e, unsigned action)
    {
        float f = -7.0f;
        EXPECT_EQ(e.PLOX_GetRXStatisticsAllExt(action, 0, nullptr, &f, nullptr), 1);
        return f;
    }
};

TEST_F(ZvbRxStatisticsTest, RefreshesAddUpOrTakeTheDevicesCumulativeCounts)
{
    // Two refreshes report 5 errors in 100 receptions each. Added up they give 200, 10 and 190;
    // taken as cumulative counts the second replaces the first and leaves 100, 5 and 95. The gain
    // since the previous refresh is then 95 or 0. The error rate is 0.05 both ways, 10 / 200 or 5
    // / 100.
    const struct
    {
        int cumulative;
        int mdrdy, fcs, ok, gain;
    } cases[] = {{0, 200, 10, 190, 95}, {1, 100, 5, 95, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cumulative);
        auto engine = Open(c.cumulative);
        g_txRxReplies.push_back(TxRxStatisticsReply(5, 100));
        g_txRxReplies.push_back(TxRxStatisticsReply(5, 100));
        // Action 0 is the refresh: each of these two calls uses up one queued reply, and the reads
        // below work on the stored values.
        ASSERT_EQ(engine->PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 1);
        ASSERT_EQ(engine->PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(Value(*engine, 4), c.mdrdy);
        EXPECT_EQ(Value(*engine, 3), c.fcs);
        EXPECT_EQ(Value(*engine, 2), c.ok);
        EXPECT_FLOAT_EQ(Rate(*engine, 1), 0.05f);
        EXPECT_EQ(Value(*engine, 78), c.gain);
    }
}

TEST_F(ZvbRxStatisticsTest, NoReceptionGivesAFullErrorRateAndNoNegativeCount)
{
    auto engine = Open(0);
    g_txRxReplies.push_back(TxRxStatisticsReply(0, 0));
    ASSERT_EQ(engine->PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 1);
    // Without receptions the rate is set to 1 instead of dividing by 0. The driver-level record
    // further down reports 0 in the same situation.
    EXPECT_EQ(Rate(*engine, 1), 1.0f) << "PER0 with no MDRDY";
    EXPECT_EQ(Rate(*engine, 5), 1.0f);
    EXPECT_EQ(Value(*engine, 2), 0);

    // More errors and mismatches than receptions.
    g_txRxReplies.push_back(TxRxStatisticsReply(80, 100, 40));
    ASSERT_EQ(engine->PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(Value(*engine, 2), 0) << "RX OK never negative";
    EXPECT_FLOAT_EQ(Rate(*engine, 1), 1.2f);

    // Actions that read nothing.
    for (const unsigned action : {65u, 152u, 0xFFFFFFFFu}) {
        int v = 7;
        float f = 7.0f;
        int s = 7;
        EXPECT_EQ(engine->PLOX_GetRXStatisticsAllExt(action, 0, &v, &f, &s), 1) << action;
        EXPECT_EQ(v + s, 14);
        EXPECT_EQ(f, 7.0f);
    }

    // A reset clears every field.
    g_txRxReplies.push_back(ZvbCallbackReply(0x1200, 2, 0));
    // Set to 0 so that the reset takes the route whose reply was queued just before.
    engine->Device().m_iUnifiedCmd = 0;
    EXPECT_EQ(engine->PLOX_ResetTxRxCounter(), 1);
    for (const unsigned action : {2u, 3u, 4u, 6u, 7u, 8u})
        EXPECT_EQ(Value(*engine, action), 0) << action;
}

TEST_F(ZvbRxStatisticsTest, AFailedRefreshFailsAndOtherValuesAreFixed)
{
    auto engine = Open(0);
    g_txRxReplies.push_back(ZvbCallbackReply(0x1506, 2, 5));
    EXPECT_EQ(engine->PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 0);
    int v = 9;
    // This count has no source in the device: the call succeeds without a queued reply and puts 0
    // over the 9.
    EXPECT_EQ(engine->PLOX_GetRxOKOther(&v), 1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(engine->PLOX_GetGetRXMPDU(0, 0), -1);
    // While this flag is set the statistics are refused, even action 2, which would need nothing
    // but stored values.
    engine->m_FFTRun = 1;
    EXPECT_EQ(engine->PLOX_GetRXStatisticsAllExt(2, 0, &v, nullptr, nullptr), 0);
    EXPECT_TRUE(TraceHas("g_FFTRun 1 return 0"));
}

TEST_F(ZvbRxStatisticsTest, TheRecordOfTheCallbackDeviceIsTheReplyAsItComes)
{
    auto engine = Open(0);
    std::vector<std::uint8_t> data(200, 0);
    // Word i holds i + 1, so a value in the record names the word it came from.
    for (int i = 0; i < 50; ++i)
        zvbwire::StoreBe32(data.data() + 4 * i, std::uint32_t(i + 1));
    g_txRxReplies.push_back(ZvbCallbackReply(0x1506, std::uint16_t(data.size() + 2), 0, data));
    std::uint32_t record[32];
    // 124 bytes are 31 words, so the marker in the last of the 32 must survive.
    std::fill(std::begin(record), std::end(record), 0xCCCCCCCCu);
    EXPECT_EQ(engine->PLOX_GetRXStatisticsAll(record), 1);
    EXPECT_EQ(record[0], 1u);
    EXPECT_EQ(record[30], 31u);
    EXPECT_EQ(record[31], 0xCCCCCCCCu) << "at most 124 bytes are copied";
    g_txRxReplies.push_back(ZvbCallbackReply(0x1506, 2, 9));
    EXPECT_EQ(engine->PLOX_GetRXStatisticsAll(record), 1) << "the callback and UART path reports 1 anyway";
    int rcpi0 = 0, rcpi1 = 0;
    g_txRxReplies.push_back(ZvbCallbackReply(0x1506, std::uint16_t(data.size() + 2), 0, data));
    EXPECT_EQ(engine->PLOX_GetRCPI(&rcpi0, &rcpi1), 1);
    // The two RCPI values come from words 15 and 16 of the reply, which hold 16 and 17.
    EXPECT_EQ(rcpi0, 16);
    EXPECT_EQ(rcpi1, 17);
}

// ---- the simulated driver --------------------------------------------------------------------

class ZvbTxRxDriverTest : public CZvbTest
{
protected:
    void TearDown() override
    {
        // The driver serves its interface from a folder inside the test's own, so it has to stop
        // before the base class deletes that.
        if (m_driver)
            m_driver->Stop();
        CZvbTest::TearDown();
    }
    // Settings come first, then the profile, then the driver, and the engine last: opening the
    // adapter needs the running driver, and the engine takes its settings when it is made.
    // m_device is the same in repeated calls, so registers written in one case are still there in
    // the next.
    std::unique_ptr<ULMAX> Open(const std::string& settings, const std::string& profile = "")
    {
        WriteSettings(settings);
        std::string error;
        EXPECT_TRUE(m_device.LoadProfileText(profile, error)) << error;
        m_driver = std::make_unique<CZvbSimDriver>(m_device);
        EXPECT_TRUE(m_driver->Start((Folder() / "driver").string(), {{"usb", 0}}, error)) << error;
        auto engine = std::make_unique<ULMAX>();
        engine->Device().SetSleep([](int) {});
        engine->SetWait([](int) {});
        engine->PLOX_SetDeviceType(1);
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
        engine->PLOX_GetChipID();
        m_device.ClearJournal();
        return engine;
    }
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> lines;
        for (const auto& e : m_device.Journal()) {
            char cmd[16];
            std::snprintf(cmd, sizeof cmd, "%04X:", e.cmdId);
            lines.push_back(cmd + e.payloadHex);
        }
        return lines;
    }
    // Counts the journal lines that begin with this control code. rfind with position 0 matches at
    // the start of the line alone, so the same text further inside does not count. Tests often
    // compare with an earlier count, because the opening uses controls too.
    std::size_t Ioctls(std::uint32_t code) const
    {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "ioctl 0x%06X ", code);
        std::size_t n = 0;
        for (const std::string& line : m_driver->Journal())
            n += line.rfind(prefix, 0) == 0;
        return n;
    }

    // Declared before the driver, which refers to it: members are destroyed in reverse order, so
    // the device outlives the driver.
    CZvbSimDevice m_device;
    std::unique_ptr<CZvbSimDriver> m_driver;
};

// The QA command as the driver receives it: header in host order; the extended command's
// payload as sent (network order) on a chip that takes firmware commands, else word by word in
// host order. The simulated driver reads it by the same rule and answers.
TEST_F(ZvbTxRxDriverTest, TheExtendedCommandKeepsNetworkOrderOnAChipThatTakesFirmwareCommands)
{
    // The same 11 words in two byte orders: on 0x7961 channel 36 reads "00000024", on 0x7933 word
    // by word in host order "24000000".
    const struct
    {
        const char* chip;
        std::string payload;  // hex of the driver's input from the payload on
    } cases[] = {
        {"0x7961", TxRxHexWords({1, 8, 0, 36, 6, 1, 1, 0, 0, 1, 0})},
        {"0x7933", "01000000" "08000000" "00000000" "24000000" "06000000" "01000000" "01000000" "00000000"
                   "00000000" "01000000" "00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        auto engine = Open("", std::string("[Device]\nChipID=") + c.chip + "\n");
        EXPECT_EQ(engine->Device().UseFWCmd, std::string(c.chip) == "0x7961" ? 1 : 0);
        EXPECT_EQ(engine->PLOX_DBDCSetChannel(0, 36, 0, 1, 1, 0, 0, 0, 0), 1) << Trace();
        EXPECT_EQ(Sent(), std::vector<std::string>({"100C:" + TxRxHexWords({0, 0}), "100B:" + TxRxHexWords({0, 0}),
                                                    "1600:" + TxRxHexWords({1, 8, 0, 36, 6, 1, 1, 0, 0, 1, 0})}))
            << "the simulated device read the same words";
        // Keeps the last matching line, the channel command, and cuts out its bytes. The length
        // starts at position 18, so the first blank from 19 on ends it and the data follows. 112
        // digits are 56 bytes: a 12-byte header and 44 bytes of payload.
        std::string last;
        for (const std::string& line : m_driver->Journal())
            if (line.rfind("ioctl 0x2236AC ", 0) == 0)
                last = line.substr(line.find(' ', 19) + 1, 112);
        ASSERT_EQ(last.size(), 112u) << ::testing::PrintToString(m_driver->Journal());
        EXPECT_EQ(last.substr(0, 8), "80281418") << "magic in host order";
        // Digits 12 to 19 hold two 16-bit fields, "0016" for 0x1600 and "2C00" for 44, the 11
        // payload words at 4 bytes each.
        EXPECT_EQ(last.substr(12, 8), "00162C00") << "command 0x1600 and length 44 in host order";
        EXPECT_EQ(last.substr(24), c.payload);
        // The engine goes first, then the driver, as the next round serves a new driver from the
        // same folder.
        engine.reset();
        m_driver->Stop();
        m_driver.reset();
    }
}

// The radar tests with indices on the driver route: test mode and the RX switch around the
// detector's start and stop. The production station's run adds the RDD log, whose fetch writes
// the pulses of the detector and input that ran into the RDD dump file.
TEST_F(ZvbTxRxDriverTest, RadarTestsRunTheirDetectorBetweenTestModeAndTheRxSwitch)
{
    // Two pulses for each dump, which is why the file read at the end holds two lines.
    auto engine = Open("", "[Dump]\nRddPulses=2\n");
    EXPECT_EQ(engine->PLOX_RDDTestExt(1, 2, 1), 1);
    // Test mode goes on before the detector starts and, in the stop below, off after the detector
    // has stopped. The RX switch itself appears in neither list.
    EXPECT_EQ(Sent(), std::vector<std::string>({"1509:" + TxRxHexWords({1, 120}), "152E:" + TxRxHexWords({0, 1})}));
    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_RDDTestExt(0, 1, 1), 1);
    EXPECT_EQ(Sent(), std::vector<std::string>({"152F:" + TxRxHexWords({1, 1}), "1509:" + TxRxHexWords({0, 120})}));

    engine->Device().m_iUseCmdDump = 1;
    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_RDDStartExtATE(1, 1), 1);
    EXPECT_EQ(Sent(), std::vector<std::string>({"1509:" + TxRxHexWords({1, 120}), "1533:" + TxRxHexWords({0, 2, 1, 2000}),
                                                "152E:" + TxRxHexWords({1, 1})}));
    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_RDDStopExtATE(1, 1), 1) << "the test mode's result";
    // The log is switched off and fetched between the detector's stop and the end of test mode, so
    // the pulses are read while the device is still in test mode.
    EXPECT_EQ(Sent(), std::vector<std::string>({"152F:" + TxRxHexWords({1, 1}), "1533:" + TxRxHexWords({0, 2, 0, 10}),
                                                "1583:" + TxRxHexWords({0}), "1583:" + TxRxHexWords({0}),
                                                "1509:" + TxRxHexWords({0, 120})}));
    std::ifstream in(Folder() / "rdd_pulse.hex", std::ios::binary);
    const std::string pulses((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pulses, "[RDD]00001000 00000101[RDD0]\r\n[RDD]00001001 00000101[RDD0]\r\n");
    // The second file appears beside the finished dump, so a reader can wait for it.
    EXPECT_TRUE(std::filesystem::exists(Folder() / "rdd_pulse_done.txt"));
}

TEST_F(ZvbTxRxDriverTest, UnifiedCommandsTravelAsQaCommandsThroughTheDriver)
{
    // The TX start sends the count as four bytes and the size as two: 10 packets give 0000000A,
    // and 1023 rounded down to 1020 gives 03FC. Its channel set-up goes out with the values of an
    // engine on which nothing was set.
    const SSendCase cases[] = {
        {"TX start rounds the packet size down to a multiple of 4", [](ULMAX& e) { return e.PLOX_StartTx(10, 1023); },
         {"100C:" + TxRxHexWords({0, 0}), "100B:" + TxRxHexWords({0, 0}),
          "1600:" + TxRxHexWords({1, 8, 0, 1, 6, 0, 0, 0, 0, 0, 0}), "1002:0000000A03FC"}},
        {"RX start", [](ULMAX& e) { return e.PLOX_StartRx(); }, {"1006:"}},
        {"RX stop", [](ULMAX& e) { return e.PLOX_StopRx(); }, {"100A:"}},
        {"carrier start", [](ULMAX& e) { return e.PLOX_StartTxCarrier(); }, {"1005:"}},
        {"carrier stop", [](ULMAX& e) { return e.PLOX_StopTxCarrier(); }, {"1009:"}},
        {"continuous TX stop", [](ULMAX& e) { return e.PLOX_StoptContiTx(); }, {"1008:"}},
        {"continuous TX", [](ULMAX& e) { return e.PLOX_StartContinusTx(1, 2, 3, 4, 5); },
         {"1501:" + TxRxHexWords({1, 2, 3, 4, 5})}},
        {"tone", [](ULMAX& e) { return e.PLOX_StartContiTxTone(3); }, {"1507:" + TxRxHexWords({3})}},
        {"tone stop", [](ULMAX& e) { return e.PLOX_StopContiTxTone(); }, {"1508:"}},
        {"tone power", [](ULMAX& e) { return e.PLOX_SetTXTonePower(3, -4); },
         {"1513:" + TxRxHexWords({3, 0xFFFFFFFCu})}},
        {"packet time", [](ULMAX& e) { return e.PLOX_SetTxPacketTime(9, 16); }, {"1521:" + TxRxHexWords({9, 16})}},
        {"LDPC", [](ULMAX& e) { return e.PLOX_SetLDPC(1); }, {"150B:" + TxRxHexWords({1})}},
        {"TSSI with WF select", [](ULMAX& e) { return e.PLOX_SetTssiOnOffExt(1, 2); },
         {"1505:" + TxRxHexWords({1, 2})}},
        {"TMR", [](ULMAX& e) { return e.PLOX_TMRSetting(2); }, {"150F:" + TxRxHexWords({2})}},
        {"counter reset", [](ULMAX& e) { return e.PLOX_ResetTxRxCounter(); }, {"1200:"}},
        {"tone power read (the antenna is not sent)", [](ULMAX& e) {
             int v = 0;
             return e.PLOX_GetDBDCTXTonePower(1, &v);
         },
         {"131A:"}},
    };
    for (const SSendCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool fail : {false, true}) {
            auto engine = Open("UNIFIEDCMD=1\n");
            std::string error;
            ASSERT_TRUE(m_device.SetFaults(fail ? "*=status:3" : "", error));
            EXPECT_EQ(c.call(*engine), fail ? 0 : 1);
            const std::vector<std::string> sent = Sent();
            // More commands than listed are allowed here, but not fewer, since the loop below
            // indexes by the list.
            ASSERT_GE(sent.size(), c.sent.size());
            // QA commands carry their own bytes; compare the command and its leading payload.
            for (std::size_t i = 0; i < c.sent.size(); ++i)
                EXPECT_EQ(sent[i].substr(0, c.sent[i].size()), c.sent[i]);
            // The next pass replaces the driver and starts one in the same folder, so this one
            // stops first.
            m_driver->Stop();
        }
    }
}

TEST_F(ZvbTxRxDriverTest, TheRegisterScriptIsLookedForBeforeEachStart)
{
    // A unified TX start, and an RX start at driver level (the unified RX start runs none).
    const struct
    {
        const char* settings;
        int (*start)(ULMAX&);
        const char* sent;
    } cases[] = {
        {"UNIFIEDCMD=1\n", [](ULMAX& e) { return e.PLOX_StartTx(1, 64); }, "EtherQAFunction::QA_StartTx"},
        {"", [](ULMAX& e) { return e.PLOX_StartRx(); }, "<== ULMAX::PLOX_StartRx"},
    };
    for (const auto& c : cases) {
        auto engine = Open(c.settings, "[Device]\nChipID=0x7615\n[Registers]\n0x2008=0x7615\n");
        // The named file does not exist. The start still succeeds, and the traced attempt to open
        // it shows that the hook ran.
        std::strcpy(engine->Device().ScriptFileName, "NoSuchRegisters.txt");
        ClearTrace();
        EXPECT_EQ(c.start(*engine), 1);
        const std::string trace = Trace();
        const std::size_t hook = trace.find("ExternalRegisterSetting open ");
        ASSERT_NE(hook, std::string::npos) << trace;
        EXPECT_NE(trace.find("NoSuchRegisters.txt", hook), std::string::npos);
        // Searching from the hook's position on tests the order of the two lines, not just that
        // both are there.
        EXPECT_NE(trace.find(c.sent, hook), std::string::npos) << "the script runs before the start is sent";
    }
}

TEST_F(ZvbTxRxDriverTest, StatisticsFollowThePacketsReceivedSinceTheRxStart)
{
    // Each query brings 400 packets with 25 per mille errors, 10 of them. After two refreshes that
    // makes 800 and 20, so 780 are OK and the rate is 20 / 800 = 0.025.
    auto engine = Open("UNIFIEDCMD=1\n", "[Radio]\nRxPacketsPerQuery=400\nRxFcsErrorPerMille=25\n");
    ASSERT_EQ(engine->PLOX_DBDCStartRXExtV2(0, 0, nullptr, 0, -1, 0, 1), 1);
    int ok = 0;
    float per = 0.0f;
    ASSERT_EQ(engine->PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(engine->PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 1);
    engine->PLOX_GetRXStatisticsAllExt(2, 0, &ok, nullptr, nullptr);
    engine->PLOX_GetRXStatisticsAllExt(1, 0, nullptr, &per, nullptr);
    EXPECT_EQ(ok, 780);
    EXPECT_FLOAT_EQ(per, 0.025f);
    ASSERT_EQ(engine->PLOX_DBDCStopRX(0), 1);
    EXPECT_FALSE(m_device.RadioRxRunning(0));
}

TEST_F(ZvbTxRxDriverTest, TheDriverRouteTogglesReceptionAndStopsOnlyOnce)
{
    auto engine = Open("", "[Device]\nChipID=0x7615\n[Registers]\n0x2008=0x7615\n");
    // A precondition of the rest: the profile gives the chip ID in register 0x2008 as well, and
    // without the register-level group the operations would take another route.
    ASSERT_TRUE(engine->IsChip(EZvbChipGroup::RegisterLevel)) << std::hex << engine->ChipIdForFamily();
    EXPECT_EQ(engine->PLOX_StartRx(), 1);
    EXPECT_EQ(Ioctls(zvbdriver::kStartRx), 1u);
    EXPECT_EQ(engine->PLOX_StopRx(), 1);
    EXPECT_EQ(Ioctls(zvbdriver::kStopRx0), 1u);
    ClearTrace();
    // The stop is guarded by the stored running state: the second call reports success again, but
    // the control's count stays at 1.
    EXPECT_EQ(engine->PLOX_StopRx(), 1);
    EXPECT_TRUE(TraceHas("already stop, return"));
    EXPECT_EQ(Ioctls(zvbdriver::kStopRx0), 1u) << "the second stop sends nothing";

    // The RX start's channel switch travels by bulk-out too, as a firmware packet.
    const std::size_t bulkOuts = Ioctls(zvbdriver::kStartBulkOut);
    EXPECT_EQ(engine->PLOX_StartTx(5, 1023), 1);
    EXPECT_EQ(Ioctls(zvbdriver::kStartBulkOut), bulkOuts + 1) << "one test frame";
    EXPECT_TRUE(engine->Test().m_bTxRunning);
    EXPECT_EQ(engine->PLOX_StopTx(), 1);
    EXPECT_EQ(Ioctls(zvbdriver::kStopTx), 1u);
    EXPECT_FALSE(engine->Test().m_bTxRunning);
}

TEST_F(ZvbTxRxDriverTest, TheCarrierStopsWithoutTouchingTheDriver)
{
    auto engine = Open("", "[Device]\nChipID=0x7615\n[Registers]\n0x2008=0x7615\n");
    EXPECT_EQ(engine->PLOX_StartTxCarrier(), 1);
    EXPECT_TRUE(engine->Test().m_bCarrierRunning);
    EXPECT_EQ(m_device.Register(0x101A0), 0xC104Cu) << "two 5 MHz tones on WF0";
    // The journal's length before the stop; the same length afterwards proves that no request of
    // whatever kind reached the driver.
    const std::size_t sent = m_driver->Journal().size();
    ClearTrace();
    EXPECT_EQ(engine->PLOX_StopTxCarrier(), 1);
    EXPECT_FALSE(engine->Test().m_bCarrierRunning);
    EXPECT_FALSE(TraceHas("not available"));
    // The carrier registers of the stop sit in a BBP window these chips do not have.
    EXPECT_EQ(m_driver->Journal().size(), sent);
}

TEST_F(ZvbTxRxDriverTest, PowersAndWfRegistersTravelAsFirmwarePackets)
{
    // The firmware folder is the test's own folder, so this file is what the chip's firmware load
    // finds there.
    WriteFile("FW_Nauv.bin", std::string(300, '\x11'));
    auto engine = Open("", "[Device]\nChipID=0x7601\n[Registers]\n0x2008=0x7601\n");
    ClearTrace();
    // Setting the power of path 0 sends both paths in one packet, the other one from this table.
    // 0x1A and 0x1C appear in the device's note as 26 and 28.
    engine->Device().TxPowerInfo[3] = 0x1C;  // the stored power of path 1
    EXPECT_EQ(engine->PLOX_SetTxPower0(0x1A), 1);
    ASSERT_FALSE(m_device.Notes().empty());
    EXPECT_NE(m_device.Notes().back().find("power 26 28"), std::string::npos) << m_device.Notes().back();

    // WF registers by firmware packet, kept per path by the driver.
    unsigned value = 0x1234, back = 0;
    // The third argument chooses write (1) or read (0), the fourth the path. The value must show
    // up in path 1 and leave path 0 at 0.
    EXPECT_EQ(engine->PLOX_FWPacketCMD_AccessWF(0x44, &value, 1, 1), 1);
    EXPECT_EQ(m_device.ReadRfRegister(1, 0x44), 0x1234u);
    EXPECT_EQ(m_device.ReadRfRegister(0, 0x44), 0u);
    EXPECT_EQ(engine->PLOX_FWPacketCMD_AccessWF(0x44, &back, 0, 1), 1);
    EXPECT_EQ(back, 0x1234u);
    EXPECT_EQ(engine->PLOX_RfRegWriteV2(0, 0x80, 0x55AA), 1);
    EXPECT_EQ(engine->PLOX_RfRegReadV2(0, 0x80, &back), 1);
    EXPECT_EQ(back, 0x55AAu);
    // 16 bytes are asked for but a single register is read: the second word keeps the 0 it started
    // with.
    unsigned bulk[4] = {};
    EXPECT_EQ(engine->PLOX_RfRegBulkReadV2(1, 0x44, bulk, 16), 1);
    EXPECT_EQ(bulk[0], 0x1234u);
    EXPECT_EQ(bulk[1], 0u) << "one register whatever the length";

    // Tone powers: 1 dB steps in RF register 0x70 of both paths, 0.25 dB steps in the DC words.
    const struct
    {
        int dec0, dec1, result;
        std::uint32_t rf, dc;
    } tones[] = {
        {3, -4, 1, 0x4300000u, 0x43C00000u},
        {15, 31, 1, 0x4F00000u, 0x41F00000u},
        {16, 0, 0, 0x4F00000u, 0x41F00000u},  // out of range: nothing changes
        {0, -33, 0, 0x4F00000u, 0x41F00000u},
    };
    for (const auto& t : tones) {
        SCOPED_TRACE(t.dec0);
        EXPECT_EQ(engine->PLOX_SetTXTonePower(t.dec0, t.dec1), t.result);
        EXPECT_EQ(m_device.ReadRfRegister(0, 0x70), t.rf);
        EXPECT_EQ(m_device.ReadRfRegister(1, 0x70), t.rf);
        EXPECT_EQ(m_device.Register(0x10D24), t.dc);
        EXPECT_EQ(m_device.Register(0x11D24), t.dc);
    }
    EXPECT_FALSE(TraceHas("not available"));

    std::string error;
    // From here on the control that sends the packet fails, and the access must report it instead
    // of returning the last value as if it were new.
    ASSERT_TRUE(m_driver->SetFaults("0x223650=fail", error)) << error;
    EXPECT_EQ(engine->PLOX_FWPacketCMD_AccessWF(0x44, &back, 0, 1), 0) << "a lost packet fails the access";
}

TEST_F(ZvbTxRxDriverTest, SeveralRegistersTravelInOneFirmwarePacket)
{
    auto engine = Open("", "[Device]\nChipID=0x7615\n[Registers]\n0x2008=0x7615\n");
    int types[3] = {}, rf[3] = {}, writes[3] = {1, 1, 1};
    int addresses[3] = {int(0x820F0010), int(0x820F0014), int(0x820F0018)}, values[3] = {5, 6, 7};
    // The operation takes its write flags through a float pointer. The cast hands over the integer
    // 1s bit for bit; a conversion to 1.0 would change them.
    float* writeFlags = reinterpret_cast<float*>(writes);
    // Looks from the newest journal line back for the last loaded buffer and takes the number
    // behind "in" as its length. 0 means that no buffer was loaded.
    const auto packetLength = [this] {
        const std::vector<std::string> lines = m_driver->Journal();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            char prefix[32];
            std::snprintf(prefix, sizeof prefix, "ioctl 0x%06X ", zvbdriver::kLoadTxBuffer);
            if (it->rfind(prefix, 0) == 0)
                return std::stoi(it->substr(it->find(" in ") + 4)) - 4;  // behind the ring mask word
        }
        return 0;
    };
    EXPECT_EQ(engine->PLOX_MultiRWCR(3, types, rf, writeFlags, addresses, values), 1);
    // One packet for the three registers: a 32-byte header and 12 bytes per register, 68 in total.
    // Three packets would show up as 44.
    EXPECT_EQ(packetLength(), 32 + 3 * 12);
    for (int i = 0; i < 3; ++i) {
        unsigned back = 0;
        EXPECT_EQ(engine->PLOX_FWPacketCMD_ReadReg(unsigned(addresses[i]), &back), 1);
        EXPECT_EQ(back, unsigned(values[i]));
    }
    // The journal's length before the refused calls: a count of 0, one too large for a packet and
    // a null list must be turned away before the driver is reached.
    const std::size_t sent = m_driver->Journal().size();
    EXPECT_EQ(engine->PLOX_MultiRWCR(0, types, rf, writeFlags, addresses, values), 0);
    EXPECT_EQ(engine->PLOX_MultiRWCR(2000, types, rf, writeFlags, addresses, values), 0) << "beyond one packet";
    EXPECT_EQ(engine->PLOX_MultiRWCR(3, types, rf, writeFlags, nullptr, values), 0);
    EXPECT_EQ(m_driver->Journal().size(), sent) << "refused counts send nothing";

    // A register script's Multi list goes out as one packet on its Start line.
    const std::string script = WriteFile("Multi.txt", "Multi MAC 1 820F0020 11\nMulti MAC 1 820F0024 22\nMulti Start\n");
    std::string log = (Folder() / "MultiLog.txt").string();
    EXPECT_EQ(engine->PLOX_LoadScript(const_cast<char*>(script.c_str()), log.data(), 0, 0, 0, 0), 1);
    EXPECT_EQ(packetLength(), 32 + 2 * 12);
    unsigned back = 0;
    EXPECT_EQ(engine->PLOX_FWPacketCMD_ReadReg(0x820F0024, &back), 1);
    EXPECT_EQ(back, 0x22u);

    std::string error;
    ASSERT_TRUE(m_driver->SetFaults("0x223650=fail", error)) << error;
    EXPECT_EQ(engine->PLOX_MultiRWCR(3, types, rf, writeFlags, addresses, values), 0);
}

TEST_F(ZvbTxRxDriverTest, ContinuousTxOnNauvWarmsUpTheChosenPaths)
{
    WriteFile("FW_Nauv.bin", std::string(300, '\x11'));
    // 0 and 1 choose that one path; 2 and 7 both stand for the two together.
    const struct
    {
        unsigned wfSelect;
        std::vector<unsigned> paths;
    } cases[] = {{0, {0}}, {1, {1}}, {2, {0, 1}}, {7, {0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wfSelect);
        auto engine = Open("", "[Device]\nChipID=0x7601\n[Registers]\n0x2008=0x7601\n");
        std::vector<int> waits;
        engine->SetWait([&waits](int ms) { waits.push_back(ms); });
        // Each path gets its own 0x410 value, so a result taken from the wrong path would be
        // noticed. The two targets are zeroed, so a path that is not chosen must still read 0.
        for (unsigned wf = 0; wf < 2; ++wf) {
            m_device.WriteRfRegister(wf, 0x410, 0x12345678u + wf);
            m_device.WriteRfRegister(wf, 0xD4, 0);  // the device outlives each case
            m_device.WriteRfRegister(wf, 0xD8, 0);
        }
        const std::size_t stops = Ioctls(zvbdriver::kStopTx);
        EXPECT_EQ(engine->PLOX_StartContinusTx(0, 0, 0, 0, c.wfSelect), 1);
        // The waits are recorded through SetWait, which replaces the empty one of Open(). 400 and
        // then 40 ms also fix the order of the two bursts.
        EXPECT_EQ(waits, (std::vector<int> {400, 40})) << "between the two bursts and their stops";
        EXPECT_EQ(Ioctls(zvbdriver::kStopTx), stops + 2);
        EXPECT_FALSE(engine->Test().m_bTxRunning);
        EXPECT_EQ(m_driver->DriverCommands().back(), 16u) << "then the continuous TX itself";
        for (unsigned wf = 0; wf < 2; ++wf) {
            // For path 0 the low half 0x5678 of 0x12345678 moves to the top, and bits 16 to 18,
            // which are 4, become 0x4000. With bit 15 set as well this gives 0x5678C000. Path 1
            // starts one higher and ends with 0x5679C000.
            const bool chosen = std::find(c.paths.begin(), c.paths.end(), wf) != c.paths.end();
            EXPECT_EQ(m_device.ReadRfRegister(wf, 0xD4), chosen ? 0x80000000u : 0u) << wf;
            // 0x410's low half moves up; its bits 16-18 land in bits 12-14.
            EXPECT_EQ(m_device.ReadRfRegister(wf, 0xD8), chosen ? 0x5678C000u + (wf << 16) : 0u) << wf;
        }
        m_driver->Stop();
    }
}

TEST_F(ZvbTxRxDriverTest, ContinuousTxOnOtherFamiliesStartsAtOnce)
{
    auto engine = Open("", "[Device]\nChipID=0x7615\n[Registers]\n0x2008=0x7615\n");
    std::vector<int> waits;
    engine->SetWait([&waits](int ms) { waits.push_back(ms); });
    // Selecting both paths on this chip gives no warm-up: no waits, no TX stop, and register 0xD4
    // keeps its 0.
    EXPECT_EQ(engine->PLOX_StartContinusTx(0, 0, 0, 0, 2), 1);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(Ioctls(zvbdriver::kStopTx), 0u);
    EXPECT_EQ(m_device.ReadRfRegister(0, 0xD4), 0u);
}

TEST_F(ZvbTxRxDriverTest, DriverCommandsCarryTheSettings)
{
    auto engine = Open("");
    // Each setting travels as one numbered driver command, and the newest number in the driver's
    // list identifies it.
    const struct
    {
        std::function<int(ULMAX&)> call;
        std::uint32_t number;
    } cases[] = {
        {[](ULMAX& e) { return e.PLOX_SetTxIPG(200); }, 22},
        {[](ULMAX& e) { return e.PLOX_SetTssiOnOff(1); }, 30},
        {[](ULMAX& e) { return e.PLOX_TMRSetting(1); }, 42},
        {[](ULMAX& e) { return e.PLOX_ByPassMACCheckEnable(1); }, 65},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(*engine), 1) << c.number;
        EXPECT_EQ(m_driver->DriverCommands().back(), c.number);
    }
    EXPECT_EQ(engine->Test().m_TxIPG, 200);
    std::string error;
    ASSERT_TRUE(m_driver->SetFaults("0x223688=fail", error));
    EXPECT_EQ(engine->PLOX_TMRSetting(1), 0) << "a failed driver command fails the operation";
}

TEST_F(ZvbTxRxDriverTest, DriverLevelStatisticsNeverDivideByZero)
{
    auto engine = Open("", "[Device]\nChipID=0x7615\n[Registers]\n0x2008=0x7615\n[Radio]\nRxPacketsPerQuery=1000\n");
    std::uint32_t record[31] = {};
    EXPECT_EQ(engine->PLOX_GetRXStatisticsAll(record), 1);
    EXPECT_EQ(record[29], 0u);
    // Before reception starts nothing has been counted, and the rate is given as 0 although there
    // is nothing to divide by.
    EXPECT_EQ(TxRxFloat(record[30]), 0.0f) << "no MDRDY: PER 0";
    ASSERT_EQ(engine->PLOX_StartRx(), 1);
    EXPECT_EQ(engine->PLOX_GetRXStatisticsAll(record), 1);
    // One query brings 1000 packets, 10 of them with errors: 990 OK and 10 / 1000 = 0.01.
    EXPECT_EQ(record[28], 1000u);
    EXPECT_EQ(record[29], 990u);
    EXPECT_FLOAT_EQ(TxRxFloat(record[30]), 0.01f);
    int ok = 0;
    EXPECT_EQ(engine->PLOX_GetRxOKData(&ok), 1);
    // Asking for the OK count queries the radio again, so the total is 990 + 990.
    EXPECT_EQ(ok, 1980);
    int snr0 = 0, snr1 = 0;
    EXPECT_EQ(engine->PLOX_GetRxSNR(&snr0, &snr1), 1);
    EXPECT_EQ(snr0, 30);
}

// On a PCIe adapter the statistics come from the driver's RX control; a failed control fails.
TEST_F(ZvbTxRxDriverTest, StatisticsComeFromTheDriversRxControl)
{
    // Set up by hand, because Open() serves a USB interface and this test needs a PCIe one with
    // device type 0.
    WriteSettings("");
    std::string error;
    ASSERT_TRUE(m_device.LoadProfileText("[Device]\nChipID=0x7615\n[Registers]\n0x2008=0x7615\n[Radio]\n"
                                         "RxPacketsPerQuery=1000\n",
                                         error))
        << error;
    m_driver = std::make_unique<CZvbSimDriver>(m_device);
    ASSERT_TRUE(m_driver->Start((Folder() / "driver").string(), {{"pcie", 0}}, error)) << error;
    ULMAX engine;
    engine.Device().SetSleep([](int) {});
    engine.SetWait([](int) {});
    engine.PLOX_SetDeviceType(0);
    ASSERT_EQ(engine.PLOX_OpenAdapter(), 1) << Trace();
    ASSERT_EQ(engine.PLOX_StartRx(), 1);
    const std::vector<std::uint32_t> totals = m_device.RadioStatisticsTotals();
    ASSERT_FALSE(totals.empty());
    // Four words more than the driver has totals for. The size passed leaves them out, so the
    // marker behind the totals must stay.
    std::vector<std::uint32_t> words(totals.size() + 4, 0xEEEEEEEEu);
    EXPECT_EQ(engine.PLOX_GetStatistics(words.data(), int(totals.size() * 4)), 1);
    EXPECT_TRUE(std::equal(totals.begin(), totals.end(), words.begin()));
    EXPECT_EQ(words[totals.size()], 0xEEEEEEEEu) << "nothing beyond the caller's room";
    m_driver->Stop();
    // With the driver stopped the control cannot be carried out, and the call reports 0 instead of
    // leaving the old words as a success.
    EXPECT_EQ(engine.PLOX_GetStatistics(words.data(), int(words.size() * 4)), 0);
}

TEST_F(ZvbTxRxCallbackTest, ThePortSwitchRunsItsToolWithoutAShell)
{
    const std::filesystem::path folder = Folder();
    // The tool's arguments contain "$(" and ")". Split at blanks they are two plain file names,
    // and touch creates both. A shell would carry out the part between as a command and touch "b"
    // without the bracket.
    WriteSettings("PortPowerTool=/usr/bin/touch " + (folder / "a$(touch").string() + " " + (folder / "b)").string() +
                  "\n");
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    // Port.txt is written to the current directory, so the test moves into its folder for the call
    // and goes back before it checks the results.
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    ULMAX engine;
    const int result = engine.PLOX_ParallelOnOff(1, 0x378, 2, 0, 0, 0);
    std::ifstream in(folder / "Port.txt", std::ios::binary);
    const std::string port((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_EQ(result, 1);
    // The port number is written in decimal: 0x378 is 888.
    EXPECT_EQ(port, "888,2\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "a$(touch")) << "the words are arguments";
    EXPECT_FALSE(std::filesystem::exists(folder / "b")) << "no shell expanded the text";

    // A tool that cannot be started makes the operation return 0 and leaves a trace line with the
    // reason.
    WriteSettings("PortPowerTool=" + (folder / "missing-tool").string() + "\n");
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    ClearTrace();
    const int missing = engine.PLOX_ParallelOnOff(0, 1, 1, 0, 0, 0);
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(TraceHas("cannot start"));
}

// The route table: one row per kind of operation, tried in order.
TEST(ZvbRouteTest, RoutesAreTriedInOrder)
{
    using namespace zvbroute;
    // The serial and UART rows come before the open check and the unified switch: type 5 with
    // kSerial is served while closed, and type 7 with kUart does not go unified although that is
    // on. kQaCommand brings an open check of its own, as type 2 is Closed with it while not open.
    // Without a flag the driver route remains, even when closed.
    const struct
    {
        int deviceType;
        int unified;
        int open;
        unsigned flags;
        EZvbRoute route;
    } cases[] = {
        {5, 0, 0, kSerial | kOpenCheck, EZvbRoute::Serial},
        {5, 0, 0, kOpenCheck, EZvbRoute::Closed},
        {7, 1, 1, kUart | kQaCommand, EZvbRoute::Uart},
        {7, 1, 1, kQaCommand, EZvbRoute::Unified},
        {2, 0, 0, kQaCommand, EZvbRoute::Closed},
        {2, 0, 1, kQaCommand, EZvbRoute::Ap},
        {2, 1, 1, kUnified | kOpenCheck, EZvbRoute::Unified},
        {2, 0, 1, kOpenCheck, EZvbRoute::Driver},
        {1, 1, 1, kQaCommand, EZvbRoute::Unified},
        {1, 1, 1, kApSetting, EZvbRoute::Driver},
        {0, 0, 0, 0, EZvbRoute::Driver},
    };
    for (const auto& c : cases) {
        ULMAX engine;
        engine.SetDetectedDeviceType(c.deviceType);
        engine.Device().m_iUnifiedCmd = c.unified;
        engine.EtherQA().SetOpenStatus(c.open);
        EXPECT_EQ(int(engine.Route(c.flags)), int(c.route)) << c.deviceType << " " << c.unified << " " << c.open;
    }
}

}  // namespace

namespace {

// Keeps 13 characters, such as "1600:00000003", enough to tell the operations that share command
// 0x1600 apart.
std::string TxRxSub(const std::string& line)
{
    // "1600:" and the sub-operation word.
    return line.substr(0, 5 + 8);
}

TEST_F(ZvbTxRxCallbackTest, HighLevelSequencesTakeTheDbdcPathOnNewerChips)
{
    static unsigned char src[6] = {1, 2, 3, 4, 5, 6}, dst[6] = {7, 8, 9, 10, 11, 12}, bssid[6] = {};
    int staId = 3, ltfgi = 1, r0 = 9, r1 = 0, r2 = 0;
    struct SCase
    {
        const char* what;
        std::function<int(ULMAX&)> call;
        std::vector<std::string> prefixes;  // leading characters of each command sent
    };
    // Whole payloads stand where this layer changes or reorders values; elsewhere the command's
    // beginning is enough. The number of commands must match exactly in each case.
    const SCase cases[] = {
        {"continuous TX: control 1 (a burst first), FdMode 0", [](ULMAX& e) {
             // The burst comes first: power, paths and channel, then TX path and power again, a
             // start (3) and a stop (5). Only then follows the continuous TX itself, with 42 and 7
             // exchanged as in the direct call.
             return e.ZVBCHLAPI_ContinuousTX(0, 0, 1, 2, 1, 0, 42, 7, 2, 0, 0, 0, 0);
         },
         {"1011:", "100C:", "100B:", "1600:00000001", "100B:0001", "1011:", "1600:00000003", "1600:00000005",
          "1311:" + TxRxHexWords({0, 1, 1, 2, 1, 0, 7, 42, 0})}},
        {"RX: reason 0, short form with the LTFGI given", [&](ULMAX& e) {
             // The destination is passed before the source, and the RX start carries the source,
             // 01 to 06, as its address. The station ID 3 follows, and the user word that is not
             // given goes as 0xFFFFFFFF.
             return e.ZVBCHLAPI_StartRxV2(1, 36, 0, 1, 1, 0, 3, 0, 0, 2, dst, src, &staId, nullptr, &ltfgi, nullptr);
         },
         {"100C:" + TxRxHexWords({2, 1}), "100B:" + TxRxHexWords({2, 1}), "100C:", "100B:",
          "1600:" + TxRxHexWords({1, 8, 1, 36, 6, 1, 1, 0, 0, 1, 0}),
          "1600:" + TxRxHexWords({4, 3, 1}) + "010203040506" + TxRxHexWords({2, 3, 0xFFFFFFFFu})}},
        {"tone at 5 GHz", [](ULMAX& e) { return e.ZVBCHLAPI_StartTXTone(0, 1, 1, 0, 1, 5, 6, 7, 8, 36, 0, 0, 0); },
         {"1310:" + TxRxHexWords({0, 1, 1, 0, 1, 5, 6, 5000000, 7, 8})}},
        {"tone at 2.4 GHz", [](ULMAX& e) { return e.ZVBCHLAPI_StartTXTone(0, 1, 1, 0, 1, 5, 6, 7, 8, 14, 0, 0, 0); },
         {"1310:" + TxRxHexWords({0, 1, 1, 0, 1, 5, 6, 2407000, 7, 8})}},
        {"TX: paths, channel, content, power, start", [&](ULMAX& e) {
             // Sub-operation 0x26 (38) sends the total time before the content (2), and the power
             // command goes out right before the start (3). The start repeats the packet count 50
             // and the power 20.
             return e.ZVBCHLAPI_StartTx(0, 6, 0, 0, 0, 0, 3, 0, 0, 2437, 0, 8, 0, 1, 0, 100, 0, src, dst, bssid, nullptr,
                                        50, 2, 7, 20, 0, 0, 0, 0, 1, 20, 0, 1, 1, 1024, &r0, &r1, &r2);
         },
         {"100B:" + TxRxHexWords({1, 0}), "100C:" + TxRxHexWords({1, 0}), "100C:", "100B:", "1600:00000001",
          "1600:00000026",
          "1600:00000002", "1011:", "1600:" + TxRxHexWords({3, 15, 0, 50, 2, 7, 20})}},
        {"TX stop", [](ULMAX& e) { return e.ZVBCHLAPI_StopTx(1, 0, 0, 0); }, {"1600:" + TxRxHexWords({5, 1, 1})}},
        {"RX stop", [](ULMAX& e) { return e.ZVBCHLAPI_StopRx(1); }, {"1600:" + TxRxHexWords({6, 1, 1})}},
        {"tone stop", [](ULMAX& e) { return e.ZVBCHLAPI_StopTXTone(1); },
         {"1310:" + TxRxHexWords({1, 0, 0, 0, 0, 0, 0, 0, 0, 0})}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = Open();
        EXPECT_EQ(c.call(*engine), 1);
        const std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), c.prefixes.size());
        for (std::size_t i = 0; i < sent.size(); ++i)
            EXPECT_EQ(sent[i].substr(0, c.prefixes[i].size()), c.prefixes[i]) << i;
    }
}

TEST_F(ZvbTxRxCallbackTest, AFailedStepEndsTheSequence)
{
    static unsigned char mac[6] = {};
    int r = 0;
    auto engine = Open();
    std::string error;
    // The fault applies to 0x1600 alone, so the path commands still succeed and the channel set-up
    // is the first step to fail.
    ASSERT_TRUE(Device().SetFaults("0x1600=status:5", error));
    EXPECT_EQ(engine->ZVBCHLAPI_StartTx(0, 6, 0, 0, 0, 0, 0, 0, 0, 2437, 0, 8, 0, 1, 0, 100, 0, mac, mac, mac, nullptr,
                                        50, 2, 7, 20, 0, 0, 0, 0, 1, 20, 0, 1, 1, 1024, &r, &r, &r),
              0);
    for (const std::string& line : Sent())
        EXPECT_NE(TxRxSub(line), "1600:00000003") << "no TX start after the failed channel set-up";
    // The failed set-up is the last command sent: neither the content nor the power command
    // follows it.
    EXPECT_EQ(Sent().back().substr(0, 13), "1600:00000001");
}

}  // namespace

namespace {

TEST_F(ZvbTxRxDriverTest, TheDbdcRxStopWritesTheRxInformationFile)
{
    // Both lines fall under [Settings], because the settings helper puts that header in front.
    auto engine = Open("UNIFIEDCMD=1\nCreateRxInfoFile=1\n");
    ASSERT_EQ(engine->PLOX_DBDCStartRXExtV2(0, 0, nullptr, 0, -1, 0, 1), 1);
    ASSERT_EQ(engine->PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(engine->PLOX_DBDCStopRX(0), 1);
    // The stop's own refresh adds nothing new to the totals of the one before.
    std::ifstream in(Folder() / "RX_Info.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The profile is empty, so the numbers come from the simulated radio's own defaults: 1000
    // packets, 10 with errors, 1.000%.
    EXPECT_EQ(text, "RX PER 1.000%,  RX OK 990,  MAC MDRDY0 1000,  CCK PD 0,  OFDM PD 0,  CCK MDRDY 0,  "
                    "OFDM MDRDY 0 \r\n");
    EXPECT_TRUE(std::filesystem::exists(Folder() / "RX_Info_Done.txt"));
}

}  // namespace

namespace {

TEST_F(ZvbTxRxDriverTest, CollectedRssiSamplesMustFitTheCallersRoom)
{
    auto engine = Open("");
    EXPECT_EQ(engine->PLOX_SetGetCollectRSSINum(3), 1);
    EXPECT_EQ(m_driver->DriverCommands().back(), 69u);
    int values[8] = {};
    // Goes in as the caller's room in bytes and comes back as the reply's first word. The reply
    // needs 16 bytes here, four words, so 32 are enough.
    unsigned size = sizeof values;
    EXPECT_EQ(engine->PLOX_GetCollectRSSIAvg(&size, values), 1);
    EXPECT_EQ(size, 3u) << "the reply's first word";
    EXPECT_EQ(values[1], -40);
    // Two words of room are too few for the four needed. The call fails and sets the size to -1
    // instead of returning part of the samples.
    size = 8;
    EXPECT_EQ(engine->PLOX_GetCollectRSSIAvg(&size, values), 0);
    EXPECT_EQ(size, unsigned(-1));
    EXPECT_TRUE(TraceHas("ipNum size 8, need 16 error!!"));
    EXPECT_EQ(engine->PLOX_MultiRWCR(-1, values, values, nullptr, values, values), 0) << "a negative count";
    EXPECT_EQ(engine->PLOX_GetStatistics(values, 32), 0);
}

TEST_F(ZvbTxRxDriverTest, TheClockSwitchIsAFirmwarePacketOnRegisterLevelChips)
{
    const struct
    {
        const char* chip;
        bool packet;  // else the QA command 0x1014
    } cases[] = {{"0x7615", true}, {"0x7961", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        // The driver of the case before still runs and is about to be replaced.
        if (m_driver)
            m_driver->Stop();
        auto engine = Open("", std::string("[Device]\nChipID=") + c.chip + "\n[Registers]\n0x2008=" + c.chip + "\n");
        for (const unsigned char disable : {1, 0}) {
            m_device.ClearJournal();
            // Taken before each call, so the check below can ask for exactly one more loaded
            // buffer.
            const std::size_t loads = Ioctls(zvbdriver::kLoadTxBuffer);
            ClearTrace();
            EXPECT_EQ(engine->PLOX_FWPacketCMD_ClockSwitchDisable(disable), 1);
            EXPECT_FALSE(TraceHas("not available"));
            if (!c.packet) {
                EXPECT_EQ(Sent(), std::vector<std::string>({disable ? "1014:00000001" : "1014:00000000"}));
                continue;
            }
            EXPECT_TRUE(Sent().empty());
            ASSERT_EQ(Ioctls(zvbdriver::kLoadTxBuffer), loads + 1);
            // The TX buffer: the ring mask word, the 32-byte header, the 32-bit flag.
            std::string load;
            for (const std::string& line : m_driver->Journal())
                if (line.rfind("ioctl 0x22364C ", 0) == 0)
                    load = line;
            std::istringstream words(load);
            std::string word, hex;
            // The fifth word of the journal line holds the bytes; a shorter line leaves an earlier
            // word in hex, which the length check then rejects.
            for (int i = 0; i < 5 && words >> word; ++i)  // "ioctl", code, "in", length, bytes
                hex = word;
            ASSERT_GE(hex.size(), 2u * (4 + 36)) << load;
            // Digit 8 is behind the 4-byte ring mask. "2400" is 36 in host order, the 32-byte
            // header plus the 4-byte flag.
            EXPECT_EQ(hex.substr(8, 12), "24000080EDA0") << "length 36, command 0xED";
            EXPECT_EQ(hex.substr(8 + 2 * 9, 2), "24") << "extended command 36";
            // The flag lies at byte 32 of the packet in host order, so 1 reads "01000000".
            EXPECT_EQ(hex.substr(8 + 2 * 32, 8), disable ? "01000000" : "00000000");
            ASSERT_FALSE(m_device.Notes().empty());
            EXPECT_EQ(m_device.Notes().back(), disable ? "clock switch disable 1" : "clock switch disable 0");
        }
    }
}

TEST_F(ZvbTxRxDriverTest, KeysAreInstalledAndRemovedByFirmwarePacketWithoutTracingTheKey)
{
    auto engine = Open("", "[Device]\nChipID=0x7615\n[Registers]\n0x2008=0x7615\n0x28000=0x80000001\n");
    // The steps build on each other in one engine and device. An install turns 0x80000001 into
    // 0xB4000001, and the removal leaves 0x80000000: it also clears bit 0, which the later install
    // does not bring back. The security bits go with the first removal although another key is
    // still installed.
    const struct
    {
        const char* what;
        unsigned char addRemove, keyId, keyLength;
        const char* note;
        std::uint32_t control;
        int securityFlag;
    } steps[] = {
        {"install", 0, 1, 16, "key wlan 2 id 1 algorithm 4 length 16 installed, 1 keys", 0xB4000001u, 1},
        {"a second key", 0, 2, 32, "key wlan 2 id 2 algorithm 4 length 32 installed, 2 keys", 0xB4000001u, 1},
        {"remove", 1, 1, 16, "key wlan 2 id 1 algorithm 4 length 16 removed, 1 keys", 0x80000000u, 0},
        {"remove again", 1, 1, 16, "key wlan 2 id 1 algorithm 4 length 16 not installed, nothing removed, 1 keys",
         0x80000000u, 0},
        // The firmware's answer is not used: the security bits follow the record all the same.
        {"too long a key", 0, 3, 48, "key wlan 2 id 3 algorithm 4 length 48 refused (key length), 1 keys",
         0xB4000000u, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Byte 0 chooses install (0) or remove (1). Bytes 11 to 14 hold the algorithm 4, the key
        // ID, the key length and the wlan number 2, the numbers that the device's note repeats.
        unsigned char record[64] = {s.addRemove, 1, 0, 0, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0, 4, s.keyId,
                                    s.keyLength, 2, 0};
        std::memset(record + 16, 0x11, 16);
        // The key bytes are a pattern that occurs nowhere else in the record, so a search for it
        // in trace, journal and notes finds any leak.
        std::memset(record + 32, 0xA7, 32);
        ClearTrace();
        EXPECT_EQ(engine->PLOX_SecuritySettingExt(record), 1);
        EXPECT_FALSE(TraceHas("not available"));
        EXPECT_TRUE(Sent().empty()) << "no QA command without UNIFIEDCMD";
        ASSERT_FALSE(m_device.Notes().empty());
        EXPECT_EQ(m_device.Notes().back(), s.note);
        EXPECT_EQ(m_device.Register(0x28000), s.control);
        EXPECT_EQ(engine->Device().SecurityFlag, s.securityFlag);
        EXPECT_TRUE(TraceHas("ucAddRemove = 0x" + std::to_string(s.addRemove)));
        EXPECT_FALSE(TraceHas("a7a7") || TraceHas("A7A7")) << "key material is never traced";
        for (const std::string& line : m_driver->Journal())
            EXPECT_EQ(line.find("A7A7"), std::string::npos) << "the driver's journal holds no key material";
        for (const std::string& line : m_device.Notes())
            EXPECT_EQ(line.find("A7A7"), std::string::npos);
    }

    // A packet lost on its way: the call still reports 1, and the firmware kept nothing new.
    std::string error;
    ASSERT_TRUE(m_driver->SetFaults("0x223650=fail", error)) << error;
    // The number of notes before the lost packet: the device writes one for each key packet it
    // receives, so an unchanged number shows that this one did not arrive.
    const std::size_t notes = m_device.Notes().size();
    unsigned char record[64] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 7, 16, 2, 0};
    EXPECT_EQ(engine->PLOX_SecuritySettingExt(record), 1);
    EXPECT_EQ(m_device.Notes().size(), notes);
    // A null record is the one case in this test that returns 0.
    EXPECT_EQ(engine->PLOX_SecuritySettingExt(nullptr), 0);
}

}  // namespace
