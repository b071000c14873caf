#include "ZvbBfSupport.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

// Beamforming ATE set-ups against the simulated device behind the host callback.
class ZvbBfAteTest : public CZvbBfSimTest
{
protected:
    void SetUp() override
    {
        CZvbBfSimTest::SetUp();
        m_engine.Device().SetSleep([this](int ms) { m_sleeps.push_back(ms); });
        unsigned char former[6] = {0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
        unsigned char fee[4][6] = {{0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x01}, {0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x02},
                                   {0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x03}, {0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x04}};
        m_engine.PLOX_SetDevMACAddr(former, fee[0], fee[1], fee[2], fee[3], 4);
    }

    // The command IDs the device received, in order.
    std::string Commands() const
    {
        std::ostringstream out;
        for (const auto& e : m_device.Journal())
            out << std::hex << e.cmdId << ' ';
        return out.str();
    }

    std::vector<int> m_sleeps;
};

using KorvSetUp = int (ULMAX::*)(unsigned short, unsigned short, unsigned short, unsigned short, unsigned short,
                                 unsigned short, unsigned short, unsigned short, int, int, int, int);

TEST_F(ZvbBfAteTest, KorvSetUpsMapBandwidthAndPhyModeIntoTheirRecords)
{
    struct SCase {
        const char* name; KorvSetUp op; unsigned short bw, phyMode, mcs;
        const char* bwCode; const char* assocPhy; const char* assocMcs; const char* staBfPhy;  // hex words
        const char* peer;  // the association's peer
    };
    const SCase cases[] = {
        {"eBF beamformee", &ULMAX::PLOX_eBFATEInitBeamFormee_Korv, 7, 3, 5, "00000003", "00000003", "00000005",
         nullptr, "000A0B0C0D0E"},
        {"eBF beamformer", &ULMAX::PLOX_eBFATEInitBeamFormer_Korv, 2, 3, 5, "00000002", "00000003", "00000005",
         "00000002", "000A0B0C0D01"},
        {"iBF beamformer", &ULMAX::PLOX_iBFATEInitBeamFormer_Korv, 1, 4, 5, "00000001", "00000004", "00000007",
         "00000004", "000A0B0C0D01"},
    };
    for (const SCase& c : cases) {
        m_device.ClearJournal();
        (m_engine.*c.op)(1, 36, c.phyMode, c.mcs, c.bw, 2, 2, 10, 0, 0, 0, 0);
        const auto assoc = Sent(0x155A);
        ASSERT_EQ(assoc.size(), 1u) << c.name;
        const std::string& a = assoc[0].payloadHex;
        ASSERT_EQ(a.size(), 100u) << "50 bytes";
        EXPECT_EQ(a.substr(32, 8), c.bwCode) << c.name;
        EXPECT_EQ(a.substr(48, 8), c.assocPhy) << c.name;
        EXPECT_EQ(a.substr(56, 8), c.assocMcs) << c.name;
        EXPECT_EQ(a.substr(80, 12), c.peer) << c.name;
        EXPECT_EQ(a.substr(92), "00000000") << c.name;
        const auto bf = Sent(0x1553);
        if (!c.staBfPhy) {
            EXPECT_TRUE(bf.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(bf.size(), 1u) << c.name;
        EXPECT_EQ(bf[0].payloadHex.substr(8 * 8, 8), c.staBfPhy) << c.name;
        EXPECT_EQ(bf[0].payloadHex.substr(8 * 9, 16), "0000000100000001") << c.name << ": nR - 1, nT - 1";
        EXPECT_EQ(bf[0].payloadHex.substr(8 * 11, 8), c.bwCode) << c.name;
        // Four stations, each with its own number and beamformee address.
        const auto stations = Sent(0x1552);
        ASSERT_EQ(stations.size(), 4u) << c.name;
        EXPECT_EQ(stations[3].payloadHex, "000000040000000000000004000A0B0C0D04") << c.name;
    }
}

TEST_F(ZvbBfAteTest, ExplicitBeamformerRecordAndApply)
{
    struct SCase { unsigned short phyMode, nT; const char* words5to7; };
    const SCase cases[] = {
        {2, 3, "00000000000000100000000B"},  // HT: word 7 by nT
        {3, 4, "00000000000000180000000B"},
        {4, 2, "0000000B000000000000000B"},  // otherwise 11, 0, 11
    };
    for (const SCase& c : cases) {
        m_device.ClearJournal();
        EXPECT_EQ(m_engine.PLOX_eBFATEInitBeamFormer_Korv(1, 36, c.phyMode, 7, 0, c.nT, 2, 1, 0, 0, 0, 0), 1);
        const auto bf = Sent(0x1553);
        ASSERT_EQ(bf.size(), 1u);
        EXPECT_EQ(bf[0].payloadHex.substr(8 * 5, 24), c.words5to7) << c.phyMode << "/" << c.nT;
        EXPECT_EQ(Sent(0x1559).at(0).payloadHex, "00000001000000000000000100000000");
    }
    EXPECT_EQ(m_engine.m_ieBFATEnR, 2);
}

TEST_F(ZvbBfAteTest, SoundingRepeatsAfterAnExplicitKorvSetUp)
{
    ASSERT_EQ(m_engine.PLOX_TXBFSoundingStart(0, 0, 0, 0, 0), 1);
    EXPECT_EQ(Sent(0x1556).size(), 1u) << "before a set-up, once";
    EXPECT_TRUE(m_sleeps.empty());
    m_engine.PLOX_eBFATEInitBeamFormee_Korv(0, 36, 4, 7, 2, 2, 2, 1, 0, 0, 0, 0);
    m_device.ClearJournal();
    ASSERT_EQ(m_engine.PLOX_TXBFSoundingStart(0, 0, 0, 0, 0), 1);
    EXPECT_EQ(Sent(0x1556).size(), 3u);
    EXPECT_EQ(m_sleeps, (std::vector<int> {1000, 1000}));
    m_device.ClearJournal();
    m_engine.PLOX_TXBFSoundingStart(7, 3, 0, 0, 0);
    EXPECT_EQ(Sent(0x1556).size(), 3u) << "the fourth WLAN id starts it at once";
}

TEST_F(ZvbBfAteTest, ImplicitKorvSetUpsSendTheirTxContent)
{
    struct SCase { KorvSetUp op; const char* dest; const char* source; const char* apply; };
    const SCase cases[] = {
        {&ULMAX::PLOX_iBFATEInitBeamFormee_Korv, "000A0B0C0D0E", "000A0B0C0D01", nullptr},
        {&ULMAX::PLOX_iBFATEInitBeamFormer_Korv, "000A0B0C0D01", "000A0B0C0D0E", "00000000000000010000000100000000"},
    };
    for (const SCase& c : cases) {
        m_device.ClearJournal();
        EXPECT_EQ((m_engine.*c.op)(1, 36, 4, 7, 2, 2, 2, 1, 0, 0, 0, 0), 1);
        std::string content;
        for (const auto& e : Sent(0x1600))
            if (e.payloadHex.rfind("000000020000000C", 0) == 0)
                content = e.payloadHex;
        ASSERT_FALSE(content.empty());
        EXPECT_EQ(content.substr(8 * 3, 8), "00000088") << "frame control";
        EXPECT_EQ(content.substr(72, 12), c.dest);
        EXPECT_EQ(content.substr(84, 12), c.source);
        EXPECT_EQ(content.substr(96, 12), "000A0B0C0D0E") << "BSSID";
        EXPECT_EQ(content.substr(108), "0A");
        const auto apply = Sent(0x1559);
        if (c.apply)
            EXPECT_EQ(apply.at(0).payloadHex, c.apply);
        else
            EXPECT_TRUE(apply.empty());
    }
}

TEST_F(ZvbBfAteTest, PlainSetUpsUseTheFixedAddresses)
{
    using Plain = int (ULMAX::*)(unsigned short, unsigned short, unsigned short, unsigned short, unsigned short,
                                 unsigned short, unsigned short);
    // Paths first (RX for the eBF beamformee, TX for the eBF beamformer, both for iBF), then the
    // eBF set-ups start one TX packet.
    struct SCase { const char* name; Plain op; unsigned char dest; const char* commands; };
    const SCase cases[] = {
        {"eBF beamformee", &ULMAX::PLOX_eBFATEInitBeamFormee, 0x22, "100c 100c 100b 1600 "},
        {"eBF beamformer", &ULMAX::PLOX_eBFATEInitBeamFormer, 0x11, "100b 100c 100b 1600 "},
        {"iBF beamformee", &ULMAX::PLOX_iBFATEInitBeamFormee, 0x22, "100b 100c "},
        {"iBF beamformer", &ULMAX::PLOX_iBFATEInitBeamFormer, 0x11, "100b 100c "},
    };
    for (const SCase& c : cases) {
        m_device.ClearJournal();
        (m_engine.*c.op)(36, 4, 7, 2, 2, 2, 1);
        EXPECT_EQ(Commands(), c.commands) << c.name;
        const unsigned char* dest = m_engine.Device().MacAddress[0];
        EXPECT_EQ(dest[0], 0x22);
        EXPECT_EQ(dest[5], c.dest) << c.name;
    }
    m_device.ClearJournal();
    (m_engine.*cases[2].op)(36, 4, 7, 2, 2, 1, 1);
    EXPECT_EQ(Commands(), "") << "iBF beamformee with one RX chain sets no paths";
    m_engine.EtherQA().SetOpenStatus(0);
    for (const SCase& c : cases)
        EXPECT_EQ((m_engine.*c.op)(36, 4, 7, 2, 2, 2, 1), 0) << c.name << ": not open";
    EXPECT_TRUE(m_device.Journal().empty());
}

}  // namespace

namespace {

// The receive check against the golden device: the device under test's profile 0 changes when
// its tag reports an SNR for stream 0.
class ZvbBfAteTestRx : public ZvbBfAteTest
{
protected:
    void SetProfileSnr(unsigned snr)
    {
        m_engine.PLOX_TXBFProfileTagWriteExt(10, snr, 0, 0, 0, 0, 0, 0, 0);
        m_engine.PLOX_TXBFProfileTagWriteExt(0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_device.ClearJournal();
        m_sleeps.clear();
    }
};

TEST_F(ZvbBfAteTestRx, ChecksTheProfileUpToTwelveTimes)
{
    struct SCase { unsigned snr; std::size_t checks; bool failed; };
    for (const SCase& c : {SCase {0, 12, true}, SCase {5, 1, false}}) {
        SetProfileSnr(c.snr);
        ClearTrace();
        const int result = m_engine.PLOX_eBFATETestRX(36, 4, 7, 0, 2, 2, 10);
        EXPECT_EQ(Sent(0x1551).size(), c.checks) << c.snr;
        EXPECT_EQ(TraceHas("profile does't change and return Fail!!!"), c.failed) << c.snr;
        // Each check waits 500 ms, with 500 ms between checks.
        EXPECT_EQ(m_sleeps.size(), 2 * c.checks - 1) << c.snr;
        EXPECT_TRUE(TraceHas("TxCount change to 1 1"));
        EXPECT_TRUE(TraceHas("TxCount 1, TxPower0 21, TxPower1 21, TxPower2 18")) << "the powers' defaults";
        if (c.failed) {
            EXPECT_EQ(result, 0);
            EXPECT_FALSE(std::filesystem::exists(Folder() / "Tarn.txt"));
        } else {
            EXPECT_TRUE(std::filesystem::exists(Folder() / "Tarn.txt")) << "the steering file of the new profile";
            EXPECT_TRUE(TraceHas("ULMAX::PLOX_TXBFProfileTagValid  validFlg 1, profileIdx 0"));
        }
    }
}

TEST_F(ZvbBfAteTestRx, OnlyTwoOrThreeTransmitChains)
{
    ClearTrace();
    EXPECT_EQ(m_engine.PLOX_eBFATETestRX(36, 4, 7, 0, 4, 2, 1), 0);
    EXPECT_TRUE(TraceHas("TxAnt 4 error"));
    EXPECT_FALSE(TraceHas("PLOX_Tarn_")) << "the golden device is not touched";
    m_engine.EtherQA().SetOpenStatus(0);
    m_device.ClearJournal();
    EXPECT_EQ(m_engine.PLOX_eBFATETestRX(36, 4, 7, 0, 2, 2, 1), 0);
    EXPECT_TRUE(m_device.Journal().empty());
}

}  // namespace
