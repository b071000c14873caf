// The serial adapter, its site, the tool API and the global-adapter functions against the
// simulated serial module.
#include "ZvbCtpSupport.h"

#include "wlan/ctp/CSerialOID.h"
#include "wlan/ctp/CSite.h"
#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/ctp/CtpToolApi.h"

#include <dirent.h>
#include <future>

namespace {

int CtpThreadCount()
{
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (dirent* entry = ::readdir(dir))
            count += entry->d_name[0] != '.' ? 1 : 0;
        ::closedir(dir);
    }
    return count;
}

int g_ctpRxVectorLines = 0;

void CtpCountRxVector(void*, const std::uint32_t* words)
{
    ++g_ctpRxVectorLines;
    EXPECT_EQ(words[0] >> 24, 40u);
}

}  // namespace

class ZvbCtpAdapterTest : public CZvbCtpTest
{
protected:
    void TearDown() override
    {
        delete m_site;
        m_site = nullptr;
        GA_STPCloseAdapter();
        CZvbCtpTest::TearDown();
    }
    // An adapter of a "Serial" site on COM 100, opened once by the test.
    CAdapter* Adapter()
    {
        if (!m_site) {
            m_site = new CSite("Serial", 100, 115200, 0);
            m_site->EnumAdapter();
            m_adapter = m_site->OpenDevice(m_site->GetAdapterName(0));
            if (m_adapter)
                m_adapter->CloseDevice();  // the site's own reference keeps it
        }
        return m_adapter;
    }

    CSite* m_site = nullptr;
    CAdapter* m_adapter = nullptr;
};

TEST_F(ZvbCtpAdapterTest, TheSiteListsOneAdapterForAModuleThatAnswers)
{
    CSite site("Serial", 100, 115200, 0);
    site.EnumAdapter();
    ASSERT_EQ(site.GetAdapterCnt(), 1);
    EXPECT_EQ(site.GetAdapterName(0), "WiFi Adapter on COM100@Serial");
    CAdapter* first = site.OpenDevice("WiFi Adapter on COM100@Serial");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDeviceName(), L"COM100_INF");
    EXPECT_EQ(first->RefCount(), 2);
    // The adapter and the site each hold the channel.
    EXPECT_EQ(site.Channel()->RefCount(), 2);
    // A second enumeration keeps the adapter without asking the module again.
    site.EnumAdapter();
    EXPECT_EQ(site.GetAdapterCnt(), 1);
    EXPECT_EQ(m_module.FrameCount(0x53), 1);
    EXPECT_EQ(site.OpenDevice(site.GetAdapterName(0)), first);
    EXPECT_EQ(site.OpenDevice("WiFi Adapter on COM1@Serial"), nullptr);
    EXPECT_EQ(site.GetAdapterName(1), "");
    EXPECT_EQ(site.GetAdapterName(-1), "");
    EXPECT_TRUE(TraceHas("Error!:Error Index:-1"));
    CSite other("Local", 100, 115200, 0);
    other.CloseDevice(first);
    EXPECT_EQ(first->RefCount(), 3);
    site.CloseDevice(first);
    site.CloseDevice(first);
    EXPECT_EQ(first->RefCount(), 1);
    other.EnumAdapter();
    EXPECT_EQ(other.GetAdapterCnt(), 0);
    EXPECT_TRUE(TraceHas("Error: No Adapter Found"));
}

TEST_F(ZvbCtpAdapterTest, ASilentModuleGivesNoAdapter)
{
    Faults("*=silent");
    CSite site("Serial", 100, 115200, 0);
    site.EnumAdapter();
    EXPECT_EQ(site.GetAdapterCnt(), 0);
    EXPECT_EQ(m_module.FrameCount(0x53), 3);
    EXPECT_TRUE(TraceHas("WARNING: Send Get ChipID CMD failed\n"));
    CAdapter* none = reinterpret_cast<CAdapter*>(1);
    EXPECT_EQ(ctp::Initialize(&none, 4), -6);
    EXPECT_EQ(ctp::Initialize(&none, 1), -4);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ZvbCtpAdapterTest, GlobalAdapterFunctionsNeedAnOpenAdapter)
{
    std::uint32_t count = 0;
    EXPECT_EQ(GA_STPGetChipID(), -3);
    EXPECT_EQ(GA_STPGetTxTransmitted(&count), -3);
    EXPECT_EQ(GA_STPCloseAdapter(), -3);
    EXPECT_TRUE(TraceHas("Wi-Fi Tool DLL: Error! NULL pointer"));
    const int threads = CtpThreadCount();
    ASSERT_EQ(GA_STPOpenAdapter(), 0);
    CAdapter* adapter = GA_CurrentAdapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(m_module.Mode(), 1u);
    EXPECT_EQ(m_module.Function(1), 3u);
    // A second open keeps the open adapter and its port.
    EXPECT_EQ(GA_STPOpenAdapter(), 0);
    EXPECT_EQ(GA_CurrentAdapter(), adapter);
    EXPECT_EQ(m_module.FrameCount(0x53), 1);
    // Answered without traffic.
    const int frames = int(m_module.Journal().size());
    EXPECT_EQ(GA_STPGetChipID(), 0x7961);
    std::uint16_t eeprom[4] = {1, 2, 3, 4};
    EXPECT_EQ(GA_STPReadEEPROM(0, 8, eeprom), 0);
    EXPECT_EQ(eeprom[3], 4);
    std::uint8_t fuse[10] = {};
    EXPECT_EQ(GA_STPGeteFuseSettings(fuse), 0);
    EXPECT_EQ(fuse[0] | (fuse[1] << 8), 0x7961);
    EXPECT_EQ(fuse[2], 0x20);
    EXPECT_EQ(fuse[9], 0x20);
    EXPECT_EQ(int(m_module.Journal().size()), frames);
    EXPECT_EQ(GA_STPGetRxStatisticsAll(nullptr), -3);
    std::vector<std::uint8_t> statistics(1100, 0xEE);
    EXPECT_EQ(GA_STPGetRxStatisticsAll(statistics.data()), 0);
    EXPECT_EQ(statistics[8], 0x02);  // word 2 of the module's statistics: 0x102
    EXPECT_EQ(statistics[288], 0);
    EXPECT_EQ(statistics[1083], 0);
    EXPECT_EQ(statistics[1084], 0xEE);
    EXPECT_EQ(GA_STPCloseAdapter(), 0);
    EXPECT_EQ(m_module.Mode(), 0u);
    EXPECT_EQ(GA_STPCloseAdapter(), -3);
    // The send and receive threads ended with the adapter. A joined thread can stay listed
    // under /proc for a moment after its join returns (and so can one of the test before in
    // the count taken at the start): the count is waited for, not taken once.
    EXPECT_TRUE(WaitUntil([&] { return CtpThreadCount() <= threads; }))
        << CtpThreadCount() << " threads, " << threads << " before the open";
}

TEST_F(ZvbCtpAdapterTest, CloseWaitsForACommandInFlight)
{
    ASSERT_EQ(GA_STPOpenAdapter(), 0);
    // The open sent two frames of command 0x01; the read's three transmissions go unanswered.
    Faults("0x01=silent@3x3");
    auto read = std::async(std::launch::async, [] {
        std::uint32_t count = 7;
        return GA_STPGetTxTransmitted(&count);
    });
    ASSERT_TRUE(WaitUntil([&] { return m_module.FrameCount(0x01) >= 3; }));
    EXPECT_EQ(GA_STPCloseAdapter(), 0);
    EXPECT_EQ(read.get(), -1);
    EXPECT_EQ(GA_CurrentAdapter(), nullptr);
    EXPECT_EQ(m_module.Mode(), 0u);
}

TEST_F(ZvbCtpAdapterTest, WrappersSendTheirCodes)
{
    CAdapter* adapter = Adapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->STPSetSystemBW(3), 0);
    EXPECT_EQ(m_module.Function(71), 6u);
    const int frames = m_module.FrameCount(0x01);
    EXPECT_EQ(adapter->STPSetSystemBW(7), -4);
    EXPECT_EQ(adapter->STPSetPreamble(5), -4);
    EXPECT_EQ(adapter->STPSetTxIPG(18), -4);
    EXPECT_EQ(m_module.FrameCount(0x01), frames);
    const struct
    {
        std::uint32_t power;
        std::uint32_t sent;
    } powers[] = {{70, 198}, {63, 63}};
    for (const auto& p : powers) {
        EXPECT_EQ(adapter->STPSetTxPowerExt(p.power), 0);
        EXPECT_EQ(m_module.Function(2), p.sent) << p.power;
    }
    const struct
    {
        int preamble;
        int rate;
        std::uint32_t sentPreamble;
        std::uint32_t sentRate;
    } rates[] = {{1, 5, 0, 9}, {0, 10, 1, 2}, {2, 7, 2, 0x80000007u}};
    for (const auto& r : rates) {
        EXPECT_EQ(adapter->STPDBDCStartTX(0, 100, r.preamble, r.rate, 20, 0, 0, 0, 0, 0, 0, 0, 0, 1), 0);
        EXPECT_EQ(m_module.Function(4), r.sentPreamble) << r.preamble << "/" << r.rate;
        EXPECT_EQ(m_module.Function(3), r.sentRate) << r.preamble << "/" << r.rate;
        EXPECT_EQ(m_module.Function(1), 1u);
    }
    const struct
    {
        int channelBand;
        int channel;
        std::uint32_t frequency;
    } channels[] = {{1, 8, 5040000}, {0, 36, 5180000}, {1, 6, 5032000}};
    for (const auto& c : channels) {
        EXPECT_EQ(adapter->STPDBDCSetChannel(1, c.channel, 0, 0, 0, 0, 0, c.channelBand, 0), 0);
        EXPECT_EQ(m_module.Function(18), c.frequency) << c.channel;
        EXPECT_EQ(m_module.Function(104), 1u);
    }
    // Band mode: 3 in dual-band mode or for band 0, else 0.
    int band = 1;
    adapter->STPSetBandMode(2);
    EXPECT_EQ(adapter->STPGetBandMode(&band), 3);
    adapter->STPSetBandMode(1);
    band = 1;
    EXPECT_EQ(adapter->STPGetBandMode(&band), 0);
    band = 0;
    EXPECT_EQ(adapter->STPGetBandMode(&band), 3);
}

TEST_F(ZvbCtpAdapterTest, ChannelNumbersBecomeFrequencies)
{
    const struct
    {
        std::uint32_t channel;
        std::uint32_t frequency;
    } cases[] = {{1, 2412000}, {13, 2472000}, {14, 2484000}, {15, 0},       {182, 0},      {36, 5180000},
                 {184, 4920000}, {133, 3665000}, {137, 3685000}, {196, 4980000}, {197, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CAdapter::nicChannelNum2Freq(c.channel), c.frequency) << c.channel;
        if (c.frequency) {
            EXPECT_EQ(CAdapter::nicFreq2ChannelNum(c.frequency), c.channel) << c.channel;
        }
    }
    EXPECT_EQ(CAdapter::nicFreq2ChannelNum(5185000), 0u);
}

TEST_F(ZvbCtpAdapterTest, TestsCountersAndTablesReadTheModule)
{
    CAdapter* adapter = Adapter();
    ASSERT_NE(adapter, nullptr);
    ASSERT_EQ(adapter->STPStartTx(100, 1024), 0);
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    ASSERT_EQ(adapter->STPGetTxTransmitted(&first), 0);
    ASSERT_EQ(adapter->STPGetTxTransmitted(&second), 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(adapter->STPStopTx(), 0);
    ASSERT_EQ(adapter->StartRxTest(), 0);
    std::uint32_t ok = 0;
    std::uint32_t crc = 0;
    EXPECT_EQ(adapter->GetRxTestStatus(&ok, &crc), 0);
    EXPECT_EQ(ok, 25u);
    EXPECT_EQ(crc, 1u);
    EXPECT_EQ(adapter->GetRxTestStatus(nullptr, &crc), -3);
    // A 10-byte result table: three words into a 64-byte buffer, two into 8 bytes.
    std::uint32_t words[16] = {};
    std::uint32_t written = 0;
    EXPECT_EQ(adapter->GetTrxIQCalStatus(words, 64, &written, nullptr), 0);
    EXPECT_EQ(written, 12u);
    EXPECT_EQ(words[2], (37u << 24) | 2u);
    EXPECT_EQ(adapter->GetTrxIQCalStatus(words, 8, &written, nullptr), 0);
    EXPECT_EQ(written, 8u);
    // The EEPROM record carries the offset's low byte.
    m_module.ClearJournal();
    std::uint16_t value = 0;
    EXPECT_EQ(adapter->ReadEEPRom16(0x1234, &value), 0);
    std::string eepromLine;
    for (const std::string& line : m_module.Journal())
        if (line.rfind("cmd 0xc5 query", 0) == 0)
            eepromLine = line;
    EXPECT_EQ(eepromLine.substr(eepromLine.size() - 20), "payload 013400000000") << JournalText();
    EXPECT_EQ(adapter->WriteEEPRom16(0x10, 0xBEEF), 0);
    EXPECT_EQ(adapter->ReadEEPRom16(0x10, &value), 0);
    EXPECT_EQ(value, 0xBEEF);
    EXPECT_EQ(adapter->WriteRegister(0x80001000, 0x5A5A), 0);
    std::uint32_t reg = 0;
    EXPECT_EQ(adapter->ReadRegister(0x80001000, &reg), 0);
    EXPECT_EQ(reg, 0x5A5Au);
    EXPECT_EQ(adapter->ReadRegister(0x80001000, nullptr), -3);
    std::uint8_t mac[6] = {};
    EXPECT_EQ(adapter->GetMACAddr(mac), 0);
    EXPECT_EQ(mac[2], 0x43);
    EXPECT_EQ(adapter->GetMACAddr(nullptr), -3);
    EXPECT_EQ(adapter->SetPnpPower(1), -1);
    EXPECT_TRUE(TraceHas("WARNING: Not Supported Set OID\n"));
}

TEST_F(ZvbCtpAdapterTest, CaptureAndRxVectorDumpFollowTheModule)
{
    CAdapter* adapter = Adapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->STPSetWiFiSpectrum(1, 1, 0, 0, 0, 0, 0, 2, 0, 0), 0);
    // The module reports the capture done at its second status poll.
    EXPECT_EQ(adapter->GetATParamiCapStatus(12), -7);
    EXPECT_EQ(adapter->STPSetWiFiSpectrum(2, 1, 0, 0, 0, 0, 0, 2, 0, 0), 0);
    std::uint32_t samples = 0;
    std::uint32_t data[128] = {};
    EXPECT_EQ(adapter->GetWiFiSpectrumData(0, 0, &samples, data), 0);
    EXPECT_EQ(samples, 8u);
    EXPECT_EQ(int(data[1]), -17);
    // Two RX vectors of nine words each: two result lines.
    g_ctpRxVectorLines = 0;
    EXPECT_EQ(adapter->STPSetLogOnOff(0, 1, 1, 0, nullptr, 0, CtpCountRxVector), 0);
    EXPECT_EQ(g_RXVCount, 18u);
    EXPECT_EQ(g_ctpRxVectorLines, 2);
}

TEST_F(ZvbCtpAdapterTest, TheEngineOpensTheSerialAdapterForDeviceTypeFive)
{
    ULMAX engine;
    engine.PLOX_SetDeviceType(5);
    EXPECT_EQ(engine.PLOX_OpenAdapter(), 1);
    EXPECT_NE(GA_CurrentAdapter(), nullptr);
    EXPECT_EQ(engine.PLOX_GetChipID(), 0x7961);
    EXPECT_EQ(engine.PLOX_CloseAdapter(), 1);
    EXPECT_EQ(GA_CurrentAdapter(), nullptr);
    EXPECT_EQ(m_module.Mode(), 0u);
}
