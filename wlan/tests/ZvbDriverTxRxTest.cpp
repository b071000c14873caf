#include "ZvbDriverSupport.h"

#include <cstring>

namespace {

// Driver-level TX and RX of the back-end against the simulated driver, on an adapter whose
// driver channel is open without the firmware steps of an adapter open.
class ZvbTxRxTest : public CZvbDriverTest
{
protected:
    static STxFrames Frames(unsigned count, unsigned size, unsigned kind = 1)
    {
        STxFrames frames {};
        frames.PacketCount = count;
        frames.PacketSize = std::uint16_t(size);
        frames.FrameControl[0] = 0x08;
        frames.SequenceControl[0] = 0x40;
        frames.SequenceControl[1] = 0xA1;
        frames.PayloadKind = kind;
        frames.Pattern[0] = 0x5C;
        return frames;
    }

};

}  // namespace

TEST_F(ZvbTxRxTest, TxStartsThenTheSecondCallStopsAndWaits)
{
    const struct
    {
        const char* bus;
        int type;
        unsigned chip;
        std::uint32_t startCode, stopCode;
    } cases[] = {
        {"pcie", 0, kNauv, zvbdriver::kRingKick, zvbdriver::kRingKick},
        {"usb", 1, kSkarn, zvbdriver::kStartBulkOut, zvbdriver::kStopTx},
        {"pcie", 0, kSkarn, zvbdriver::kStartBulkOut, zvbdriver::kStopTx},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bus) + " " + std::to_string(c.chip));
        DeviceSystem& device = Attach(c.bus, c.type, c.chip);
        device.OnBtnTrStartTx(Frames(5, 100));
        EXPECT_EQ(device.m_bTxRunning, 1);
        ASSERT_EQ(Ioctls(c.startCode).size(), 1u) << Trace();
        unsigned sent = 0;
        EXPECT_EQ(device.GetTxTransmittedCount(&sent), 1);
        EXPECT_EQ(sent, 5u) << "the simulated driver counts the frames it was asked to send";
        m_sleeps.clear();
        device.OnBtnTrStartTx(Frames(5, 100));
        EXPECT_EQ(device.m_bTxRunning, 0);
        EXPECT_EQ(Ioctls(c.stopCode).size(), c.startCode == c.stopCode ? 2u : 1u);
        EXPECT_EQ(m_sleeps, std::vector<int>{200});
        m_driver->Stop();
    }
}

TEST_F(ZvbTxRxTest, PcieNauvLoadsOneRingSlotPerFrameAndEightForACountOfZero)
{
    for (const auto& c : {std::pair<unsigned, std::size_t>{3, 3}, {0, 8}, {20, 8}}) {
        SCOPED_TRACE(c.first);
        DeviceSystem& device = Attach("pcie", 0, kNauv);
        device.OnBtnTrStartTx(Frames(c.first, 64));
        EXPECT_EQ(Ioctls(zvbdriver::kRingDescriptor).size(), c.second);
        EXPECT_EQ(Ioctls(zvbdriver::kRingBuffer).size(), c.second);
        // The kick: action 1, frame type 20, the count as repeat, the frame length, ring mask 1 + 1.
        char kick[64];
        std::snprintf(kick, sizeof kick, "0100000014000000%02X000000600000000000000002000000", c.first);
        EXPECT_EQ(LastInput(zvbdriver::kRingKick), kick);
        m_driver->Stop();
    }
}

TEST_F(ZvbTxRxTest, TheFrameCarriesItsDescriptorHeaderAndPatternUpTo4000PayloadBytes)
{
    const struct
    {
        unsigned size;
        const char* payloadStart;  // bytes 60-63 of the buffer: the first payload bytes
        bool filled;
    } cases[] = {
        {4024, "5C5C5C5C", true},
        {4025, "00000000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        DeviceSystem& device = Attach("usb", 1, kSkarn);
        ClearTrace();
        device.OnBtnTrStartTx(Frames(1, c.size));
        const std::string input = LastInput(zvbdriver::kLoadTxBuffer);
        ASSERT_EQ(input.size(), 128u);
        char w0[16];
        const unsigned bytes = c.size + 32;
        std::snprintf(w0, sizeof w0, "%02X%02X0000", bytes & 0xFF, bytes >> 8);
        EXPECT_EQ(input.substr(0, 8), "01000000") << "the ring mask of ring 0";
        EXPECT_EQ(input.substr(8, 8), w0) << "the TX byte count, queue 0, no loopback";
        EXPECT_EQ(input.substr(16, 8), "00CC0000") << "12 in bits 8-12, 2 in 13-14, long format";
        EXPECT_EQ(input.substr(72, 8), "08000000") << "frame control and duration";
        EXPECT_EQ(input.substr(80, 12), "FFFFFFFFFFFF") << "Addr1 is the back-end's first address";
        EXPECT_EQ(input.substr(120, 8), c.payloadStart);
        EXPECT_EQ(TraceHas("RemainLength> 4000 error don't fill pattern"), !c.filled);
        m_driver->Stop();
    }
}

TEST_F(ZvbTxRxTest, UnknownRxPathsAndToneTypesWriteNoRegister)
{
    const struct
    {
        const char* what;
        void (*call)(DeviceSystem&);
        std::size_t writes;
    } cases[] = {
        {"all RX paths", [](DeviceSystem& d) { d.SetRxPath(0); }, 2},
        {"RX path 3", [](DeviceSystem& d) { d.SetRxPath(3); }, 0},
        {"WF1 tone", [](DeviceSystem& d) { d.StartTone(7); }, 13},
        {"tone 8", [](DeviceSystem& d) { d.StartTone(8); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceSystem& device = Attach("pcie", 0, kSkarn);
        c.call(device);
        EXPECT_EQ(Ioctls(zvbdriver::kWritePcie).size(), c.writes);
        m_driver->Stop();
    }
}

TEST_F(ZvbTxRxTest, RxCountersAccumulateIntoOkAndPerWithoutDividingByZero)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn, "[Rx]\nMdrdy = 100\nFcsErrors = 10, 0\n");
    int ok = -1;
    float per = -1;
    ASSERT_EQ(device.GetRXOK_PER(&ok, &per), 1);
    EXPECT_EQ(ok, 0) << "no frames while RX is off";
    EXPECT_EQ(per, 0.0f);
    device.OnBtnTrStartRx(0);
    EXPECT_EQ(Ioctls(zvbdriver::kStartRx).size(), 1u);
    device.GetRXOK_PER(&ok, &per);
    device.GetRXOK_PER(&ok, &per);
    EXPECT_EQ(ok, 190);
    EXPECT_FLOAT_EQ(per, 0.05f);
    unsigned mdrdy = 0;
    device.GetRXMdrdy(&mdrdy);
    EXPECT_EQ(mdrdy, 200u);
    device.OnBtnTrStartRx(0);
    EXPECT_EQ(Ioctls(zvbdriver::kStopRx0).size(), 1u);
    device.OnBtnTrResetCounter();
    device.GetRXOK_PER(&ok, &per);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(per, 0.0f);
}

TEST_F(ZvbTxRxTest, MoreFcsErrorsThanFramesGiveNoNegativeRxOk)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn, "[Rx]\nMdrdy = 5\nFcsErrors = 9\n");
    device.OnBtnTrStartRx(0);
    int ok = -1;
    float per = 0;
    device.GetRXOK_PER(&ok, &per);
    EXPECT_EQ(ok, 0);
    EXPECT_FLOAT_EQ(per, 1.8f);
}

TEST_F(ZvbTxRxTest, StatisticsGettersReadTheirWordsAndRefuseMissingOutputs)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn,
                                  "[Rx]\nOfdmMdrdy = 7\nCckMdrdy = 3\nWbRssi0 = -40\nIbRssi0 = -41\nWbRssi1 = -42\n"
                                  "IbRssi1 = -43\n");
    device.OnBtnTrStartRx(0);
    int cck = 0, ofdm = 0;
    device.GetPhyMdrdy(&cck, &ofdm);
    device.GetPhyMdrdy(&cck, &ofdm);
    EXPECT_EQ(cck, 6);
    EXPECT_EQ(ofdm, 14) << "totals grow while RX runs";
    int r[4] = {};
    device.GetRSSI0(&r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ(std::vector<int>(r, r + 4), (std::vector<int> {-40, -41, -42, -43}));
    const std::size_t before = Ioctls(zvbdriver::kDriverCommand).size();
    EXPECT_EQ(device.GetFCSErr(&cck, nullptr), 0);
    EXPECT_EQ(Ioctls(zvbdriver::kDriverCommand).size(), before);
    EXPECT_TRUE(TraceHas("GetFCSErr input=NULL error!!!!!, return"));
    device.SetCollectRSSINum(3);
    int values[4] = {};
    int room = 8;
    EXPECT_EQ(device.GetCollectRSSIAvg(&room, values), 0);
    EXPECT_EQ(room, -1) << "a buffer smaller than the reply of 16 bytes";
    room = sizeof values;
    EXPECT_EQ(device.GetCollectRSSIAvg(&room, values), 1);
    EXPECT_EQ(room, 3);
}

TEST_F(ZvbTxRxTest, AChannelSwitchEqualToTheLastIsNotSentAgain)
{
    DeviceSystem& device = Attach("usb", 1, kNauv);
    device.CurrentChannel = 6;
    device.CurrentSystemBW = 1;
    device.CurrentPrimaryBW = 0;
    device.SetChannelByBW();
    const std::size_t packets = Ioctls(zvbdriver::kStartBulkOut).size();
    ClearTrace();
    EXPECT_EQ(device.SetChannelByBW(), 1);
    EXPECT_EQ(Ioctls(zvbdriver::kStartBulkOut).size(), packets);
    EXPECT_TRUE(TraceHas("return TRUE, don't set again"));
    int primary = 0;
    EXPECT_EQ(device.CalCtrlChannel(1, 0, &primary), 1);
    EXPECT_EQ(primary, 1);
    device.CalCtrlChannel(6, 0, &primary);
    EXPECT_EQ(primary, 4);
}

TEST_F(ZvbTxRxTest, TonePowerOutsideItsRangeIsRefused)
{
    DeviceSystem& device = Attach("usb", 1, kNauv);
    EXPECT_EQ(device.SetTXTonePower(16, 0), 0);
    EXPECT_EQ(device.SetTXTonePower(0, 32), 0);
    EXPECT_EQ(device.SetTXTonePower(15, -32), 1);
    unsigned rf = 0;
    device.HwReadRF(1, 0x70, &rf);
    EXPECT_EQ(rf, 0x4F00000u) << "the RF register keeps what was written";
}

TEST_F(ZvbTxRxTest, TheChannelHandOverSendsOnlyWhatChangedInAteMode)
{
    // The QA commands of the hand-over, counted by their entry traces.
    auto sent = [this](const char* command) {
        const std::string trace = Trace(), what = std::string("==> EtherQA::EtherQAFunction::") + command + "\n";
        std::size_t n = 0;
        for (std::size_t at = trace.find(what); at != std::string::npos; at = trace.find(what, at + 1))
            ++n;
        return n;
    };
    DeviceSystem& device = Attach("usb", 1, kSkarn);
    const struct
    {
        int ate;
        std::size_t first, second;
    } cases[] = {{1, 1, 0}, {0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ate);
        device.m_iATE = c.ate;
        device.LastPrimaryBW = device.LastSystemBW = device.LastChannel = 255;
        ClearTrace();
        EXPECT_EQ(device.CheckChannelBWAndSend(), 1);
        EXPECT_EQ(sent("QA_SetPrimaryBW"), c.first);
        EXPECT_EQ(sent("QA_SetChannel"), c.first);
        ClearTrace();
        device.CheckChannelBWAndSend();
        EXPECT_EQ(sent("QA_SetSystemBW"), c.second);
        EXPECT_EQ(sent("QA_SetChannel"), c.second);
    }
    device.CurrentChannel = 36;
    device.m_iATE = 1;
    ClearTrace();
    device.CheckChannelBWAndSend();
    EXPECT_EQ(sent("QA_SetChannel"), 1u) << "the channel alone";
    EXPECT_EQ(sent("QA_SetSystemBW"), 0u);
}

TEST_F(ZvbTxRxTest, TheReceiveTableUsesEntryZeroForAWcidBeyondIt)
{
    DeviceSystem& device = Attach("pcie", 0, kNauv);
    const unsigned char mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    device.AsicUpdateRxWCIDTable(3, mac);
    EXPECT_TRUE(TraceHas("PSE not init yet!"));
    device.WTBLInit();
    device.AsicUpdateRxWCIDTable(200, mac);
    EXPECT_TRUE(TraceHas("AsicUpdateRxWCIDTable(0):Write WTBL 1 Addr:0x28000, Value:0x800e5544"));
    EXPECT_TRUE(TraceHas("Addr:0x28004, Value:0x33221100"));
}
