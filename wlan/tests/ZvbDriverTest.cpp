#include "ZvbDriverSupport.h"

#include "CZvbSimDriver.h"
#include "wlan/platform/CZvbDriverChannel.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using ZvbDriverTest = CZvbDriverTest;

}  // namespace

TEST_F(ZvbDriverTest, DetectionTriesUsbThenPcieThenSdioElseTheAccessPoint)
{
    const struct
    {
        std::vector<CZvbSimDriver::SMember> members;
        int type;
    } cases[] = {
        {{{"sdio", 0}, {"pcie", 0}, {"usb", 0}}, 1},
        {{{"sdio", 0}, {"pcie", 0}}, 0},
        {{{"sdio", 0}}, 3},
        {{{"usb", 1}}, 2},  // the driver index picks member 0: member 1 alone is no adapter
        {{}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Serve(c.members);
        auto engine = Engine(-1);
        const int opened = engine->PLOX_OpenAdapter();
        EXPECT_EQ(engine->PLOX_GetSelectDeviceType(), c.type);
        EXPECT_EQ(opened, c.type == 2 ? 0 : 1) << Trace();  // the access point's raw path answers nothing
        if (c.type != 2) {
            EXPECT_EQ(engine->PLOX_GetChipID(), 0x7961) << "the chip ID register of the profile";
            EXPECT_EQ(engine->PLOX_CloseAdapter(), 1);
        } else {
            EXPECT_TRUE(TraceHas("g_iDeviceType = 2 DEVICE_APSOC return TRUE"));
        }
        m_driver->Stop();
    }
}

TEST_F(ZvbDriverTest, EachDeviceTypeOpensItsOwnInterface)
{
    const struct
    {
        int type;
        std::vector<CZvbSimDriver::SMember> members;
        int result;
        const char* trace;
    } cases[] = {
        {0, {{"pcie", 0}}, 1, "LoadDriver result=1"},
        {1, {{"usb", 0}}, 1, "LoadDriver result=1"},
        {4, {{"usb", 0}}, 1, "LoadDriver result=1"},
        {3, {{"sdio", 0}}, 1, "LoadDriver result=1"},
        {0, {{"usb", 0}}, 0, "Device not found!  Error = 2"},
        {3, {{"pcie", 0}}, 0, "Open adapter Fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Serve(c.members);
        auto engine = Engine(c.type);
        ClearTrace();
        EXPECT_EQ(engine->PLOX_OpenAdapter(), c.result) << Trace();
        EXPECT_TRUE(TraceHas(c.trace)) << Trace();
        EXPECT_EQ(engine->PLOX_CloseAdapter(), c.result);
        if (c.result) {
            EXPECT_EQ(Ioctls(zvbdriver::kStopTx).size(), 1u) << "the close stops TX and both RX pipes";
            EXPECT_EQ(Ioctls(zvbdriver::kStopRx1).size(), 1u);
        }
        m_driver->Stop();
    }
}

TEST_F(ZvbDriverTest, TheOpenWithoutDownloadCreatesNoTransport)
{
    Serve({{"pcie", 0}});
    auto engine = Engine(0);
    EXPECT_EQ(engine->PLOX_OpenAdapterWithoutDownload(), 1) << Trace();
    EXPECT_EQ(engine->ControlInterface(), nullptr);
    EXPECT_TRUE(TraceHas("<== ULMAX::PLOX_OpenAdapterWithoutDownload\n\n"));
    m_device.WriteRegister(0x820, 0x1234);
    unsigned value = 0;
    EXPECT_EQ(engine->EtherQA().QA_MacBbpRegRead(0x820, &value), 1) << "QA commands go to the driver";
    EXPECT_EQ(value, 0x1234u);
}

TEST_F(ZvbDriverTest, AUsbAdapterWithoutItsInterfaceOpensAsANetworkAdapter)
{
    Serve({{"ndis", 0}});
    const std::filesystem::path device = Folder() / "sys" / "class" / "net" / "wlan0" / "device";
    std::filesystem::create_directories(device);
    std::ofstream(device / "vendor") << "0x5a56\n";
    std::ofstream(device / "device") << "0x7601\n";
    auto engine = Engine(1);
    EXPECT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
    EXPECT_EQ(engine->Device().m_nNDIS, 1);
    EXPECT_EQ(engine->Device().m_iUnifiedCmd, 1);
    EXPECT_TRUE(TraceHas("GetAvailableAdapters FriendlyName = wlan0"));
    // QA commands travel on the network adapter's interface.
    m_device.WriteRegister(0x820, 0xCAFE);
    unsigned value = 0;
    EXPECT_EQ(engine->EtherQA().QA_MacBbpRegRead(0x820, &value), 1);
    EXPECT_EQ(value, 0xCAFEu);
    EXPECT_EQ(Ioctls(zvbdriver::kQaCommand).size(), 1u);
}

TEST_F(ZvbDriverTest, ANetworkAdapterOfAnotherIdOrWithoutInterfaceIsPassedOver)
{
    Serve({});
    for (const char* name : {"eth0", "wlan1"}) {
        const std::filesystem::path device = Folder() / "sys" / "class" / "net" / name / "device";
        std::filesystem::create_directories(device);
        std::ofstream(device / "vendor") << (std::string(name) == "eth0" ? "0x8086\n" : "0x5a56\n");
        std::ofstream(device / "device") << "0x7601\n";
    }
    auto engine = Engine(1);
    EXPECT_EQ(engine->Device().LoadDevice(), 0) << "wlan1 matches, but there is no ndis interface";
}

TEST_F(ZvbDriverTest, DriverCommandsSendTheirNumberAndCutLongRepliesToTheCallersLength)
{
    Serve({{"usb", 0}});
    auto engine = Engine(1);
    ASSERT_EQ(engine->Device().OpenDevice(), 1);
    DeviceSystem& device = engine->Device();
    EXPECT_EQ(device.SendCMDToDriver(0x223688, 74, nullptr, nullptr), 1);
    EXPECT_EQ(m_driver->DriverCommands(), std::vector<std::uint32_t>{74});
    EXPECT_NE(Ioctls(zvbdriver::kDriverCommand).back().find("in 81920 4A000000"), std::string::npos);
    std::uint8_t reply[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    unsigned length = 2;  // the driver returns a 4-byte word
    EXPECT_EQ(device.SendCMDToDriver(0x223688, 76, reply, &length), 1);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(reply[2], 0xEE) << "nothing beyond the caller's length";
    EXPECT_EQ(device.SendCMDToDriver(0x223688, 999, nullptr, nullptr), 0) << "a number the driver does not know";
}

TEST_F(ZvbDriverTest, AFailedDriverCommandAsksToGoOnExceptInAteOrSltModeOrForTheFirmwareStart)
{
    Serve({{"usb", 0}}, "", "0x223688=fail@2,0x2236A0=fail");
    auto engine = Engine(1);
    DeviceSystem& device = engine->Device();
    ASSERT_EQ(device.OpenDevice(), 1);
    EXPECT_EQ(device.SendCMDToDriver(0x223688, 1, nullptr, nullptr), 1);
    const struct
    {
        int ate, slt;
        int code;
        bool asks;
    } cases[] = {
        {0, 0, 0x223688, true}, {1, 0, 0x223688, false}, {0, 1, 0x223688, false}, {0, 0, 0x2236A0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + c.ate * 10 + c.slt * 100);
        device.SetATEMode(c.ate);
        device.SetSLTMode(c.slt);
        ClearTrace();
        EXPECT_EQ(device.SendCMDToDriver(c.code, 2, nullptr, nullptr), 0);
        EXPECT_EQ(TraceHas("Do you want to continue?"), c.asks);
    }
}

TEST_F(ZvbDriverTest, LengthsBeyondTheirBuffersAreRefusedBeforeAnythingIsSent)
{
    Serve({{"usb", 0}});
    auto engine = Engine(1);
    DeviceSystem& device = engine->Device();
    ASSERT_EQ(device.OpenDevice(), 1);
    std::vector<std::uint8_t> big(DeviceSystem::kDriverBufferSize + 1, 0);
    unsigned length = DeviceSystem::kDriverBufferSize - 3;  // the command number takes 4 bytes
    std::uint8_t descriptor[16] = {};
    zvbdriver::StoreLe32(descriptor + 4, (8193u << 16) | (1u << 30));
    const std::size_t before = m_driver->Journal().size();
    EXPECT_EQ(device.SetFWDataToDriver(big.data(), 0, DeviceSystem::kFwDataMax + 1), 0);
    EXPECT_EQ(device.SendCMDToDriver(0x223688, 1, big.data(), &length), 0);
    EXPECT_EQ(device.SendFWCMDPacket(1, descriptor, big.data()), 0);
    unsigned value = 0;
    EXPECT_EQ(device.HwMemoryReadDword(0x80000008, &value, 513), 0);
    EXPECT_EQ(m_driver->Journal().size(), before);
    EXPECT_EQ(device.SetFWDataToDriver(big.data(), 0, DeviceSystem::kFwDataMax), 1) << "a full chunk is fine";
}

TEST_F(ZvbDriverTest, TheChannelCutsAnOverlongReplyAndRefusesUntrustedFolders)
{
    const std::filesystem::path usb = Folder() / "driver" / "usb";
    std::filesystem::create_directories(usb);
    ::chmod((Folder() / "driver").c_str(), 0700);
    const std::string path = (usb / "0.sock").string();
    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    // A driver that answers with 100 bytes whatever room it was given.
    std::thread peer([listener] {
        const int fd = ::accept(listener, nullptr, nullptr);
        std::uint8_t request[256];
        if (::recv(fd, request, sizeof request, 0) > 0) {
            std::uint8_t reply[8 + 100];
            std::memset(reply, 0x5A, sizeof reply);
            zvbdriver::StoreLe32(reply, 1);
            zvbdriver::StoreLe32(reply + 4, 100);
            ::send(fd, reply, sizeof reply, 0);
        }
        ::close(fd);
    });
    int error = 0;
    auto channel = CZvbDriverChannel::Open("usb", 0, error);
    ASSERT_TRUE(channel) << error;
    std::vector<std::uint8_t> output;
    EXPECT_TRUE(channel->Control(zvbdriver::kPacketCmdSeq, nullptr, 0, 8, output));
    EXPECT_EQ(output.size(), 8u);
    peer.join();
    channel.reset();
    ::chmod(usb.c_str(), 0777);
    EXPECT_FALSE(CZvbDriverChannel::Open("usb", 0, error));
    EXPECT_EQ(error, EACCES) << "others may write into the class folder";
    ::chmod(usb.c_str(), 0700);
    ::close(listener);
    EXPECT_FALSE(CZvbDriverChannel::Open("../usb", 0, error));
    EXPECT_EQ(CZvbDriverChannel::MemberPath("../usb", 0), "");
}

TEST_F(ZvbDriverTest, RegisterAccessFollowsTheBus)
{
    WriteSettings("[Settings]\nDebugMode=5\n");
    Serve({{"usb", 0}, {"pcie", 0}});
    {
        auto engine = Engine(1);
        DeviceSystem& device = engine->Device();
        ASSERT_EQ(device.OpenDevice(), 1);
        unsigned value = 0x12345678;
        EXPECT_EQ(device.HwMemoryReadDword(0x00400010, &value, 4), 1);
        EXPECT_EQ(value, 0x12345678u) << "a read of the test window hands nothing back";
        EXPECT_EQ(Ioctls(zvbdriver::kReadWindow).size(), 1u);
        device.HwMemoryWriteDwordAuto(0x4594, 0xABCD, 4);
        EXPECT_NE(Ioctls(zvbdriver::kWriteBus).back().find("in 20 00500000940500"), std::string::npos)
            << "the bus address 0x50000594 in two halves";
        EXPECT_EQ(m_device.ReadRegister(0x4594), 0xABCDu);
        ClearTrace();
        const std::size_t before = m_driver->Journal().size();
        EXPECT_EQ(device.HwMemoryReadDwordAuto(0x4594, nullptr, 4), 0);
        EXPECT_TRUE(TraceHas("-->,data==NULL, error return !!!!"));
        EXPECT_EQ(m_driver->Journal().size(), before);
        EXPECT_EQ(device.HwMemoryReadDword(0x4594, &value, 513), 0) << "more than the reply holds";
        device.UnloadDriver();
    }
    auto engine = Engine(0);
    DeviceSystem& device = engine->Device();
    ASSERT_EQ(device.OpenDevice(), 1);
    m_device.WriteRegister(0x4000, 0x11112222);
    device.HwMemoryWriteDword(0x4002, 0xBEEF, 2);
    EXPECT_NE(Ioctls(zvbdriver::kWritePcie).back().find("in 20 0120000002000000EFBE0000"), std::string::npos)
        << "a 16-bit write sends the index offset / 2";
    unsigned value = 0;
    EXPECT_EQ(device.HwMemoryReadDwordAuto(0x4000, &value, 4), 1);
    EXPECT_EQ(value, 0xBEEF2222u);
}

TEST_F(ZvbDriverTest, SequenceNumbersWrap)
{
    auto engine = Engine(1);
    DeviceSystem& device = engine->Device();
    const struct
    {
        int type;
        bool packet;
        int from, to;
    } cases[] = {
        {1, false, 0, 1}, {1, false, 99, 100}, {1, false, 100, 0}, {1, true, 0, 101}, {1, true, 254, 255},
        {1, true, 255, 101}, {3, true, 136, 137}, {3, true, 137, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        engine->SetDetectedDeviceType(c.type);
        if (c.packet) {
            device.m_chPacketCMDSeq = std::uint8_t(c.from);
            device.NextPacketCMDSeq();
            EXPECT_EQ(device.m_chPacketCMDSeq, c.to);
        } else {
            device.m_chFWDSeq = std::uint8_t(c.from);
            device.NextFWDSeq();
            EXPECT_EQ(device.m_chFWDSeq, c.to);
        }
    }
}

TEST_F(ZvbDriverTest, APacketDownloadSendsTheImageIn1024BytePackets)
{
    const struct
    {
        std::size_t fileSize;
        std::vector<int> dataPackets;  // packet lengths, header included
        int result;
    } cases[] = {
        {156, {12 + 102}, 1},
        {2048 + 54, {12 + 1024, 12 + 1024}, 1},
        {2049 + 54, {12 + 1024, 12 + 1024, 12 + 1}, 1},
        {152, {}, 0},
        {10, {}, 0},
    };
    Serve({{"usb", 0}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileSize);
        auto engine = Engine(1);
        DeviceSystem& device = engine->Device();
        ASSERT_EQ(device.OpenDevice(), 1);
        const std::size_t before = TxPackets().size();
        ClearTrace();
        EXPECT_EQ(device.FWDScatters(WriteBytes("fw.bin", c.fileSize).c_str()), c.result);
        const auto packets = TxPackets();
        ASSERT_GE(packets.size(), before + 1);
        EXPECT_EQ(packets[before].first, 0x01) << "the download request first";
        std::vector<int> data;
        for (std::size_t i = before + 1; i < packets.size(); ++i) {
            EXPECT_EQ(packets[i].first, 0xEE);
            data.push_back(packets[i].second);
        }
        EXPECT_EQ(data, c.dataPackets);
        if (c.fileSize == 152) {
            EXPECT_TRUE(TraceHas("Load FW file size smaller thar 100, maybe error"));
        }
        device.UnloadDriver();
    }
}

TEST_F(ZvbDriverTest, AFirmwareDownloadRunsTheImageAndFailsOnADeadOrSilentChip)
{
    const std::string file = WriteBytes("FW_Nauv.bin", 3000 + 54, 3);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::uint8_t> trailer(image.begin() + 3000, image.end());
    image.resize(3000);
    {
        Serve({{"usb", 0}});
        auto engine = Engine(1);
        ASSERT_EQ(engine->Device().OpenDevice(), 1);
        EXPECT_EQ(engine->Device().FWDownload(nullptr), 1) << Trace();
        EXPECT_EQ(m_driver->PacketImage(), image);
        EXPECT_EQ(std::vector<std::uint8_t>(engine->Device().FWInformation, engine->Device().FWInformation + 54), trailer);
        // The RAM code runs now: a second download restarts it first.
        const std::size_t before = TxPackets().size();
        EXPECT_EQ(engine->Device().FWDownload(nullptr), 1);
        EXPECT_EQ(TxPackets()[before].first, 0xEF);
        EXPECT_EQ(TxPackets()[before + 1].first, 0x01);
        m_driver->Stop();
    }
    const struct
    {
        const char* status;
        const char* trace;
        std::size_t maxStatusReads;
    } cases[] = {
        {"0xFFFFFFFF", "ROM code is not ready, status 0xFFFFFFFF", 3},
        {"0x0", "ROM code is not ready, status 0x00000000", 52},
        {"0x1", "Polling fail, 0x80021134=0x00000001!!!!", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Serve({{"usb", 0}}, std::string("[Device]\nFirmwareStatus=") + c.status + "\n");
        auto engine = Engine(1);
        ASSERT_EQ(engine->Device().OpenDevice(), 1);
        ClearTrace();
        EXPECT_EQ(engine->Device().FWDownload(nullptr), 0);
        EXPECT_TRUE(TraceHas(c.trace)) << Trace();
        std::size_t statusReads = 0;
        for (const std::string& line : Ioctls(zvbdriver::kReadBus))
            statusReads += line.find("in 20 02800000341100") != std::string::npos;
        EXPECT_LE(statusReads, c.maxStatusReads) << "the polling ends";
        m_driver->Stop();
    }
}

TEST_F(ZvbDriverTest, FirmwarePacketCommandsReadAndWriteRegistersThroughTheFirmware)
{
    Serve({{"usb", 0}}, "[Device]\nChipID=0x7663\n");
    auto engine = Engine(1);
    DeviceSystem& device = engine->Device();
    ASSERT_EQ(device.OpenDevice(), 1);
    device.GetChipName();
    unsigned value = 0x600DF00D;
    EXPECT_EQ(device.FWPacketCMD_AccessReg(0x820, &value, 1), 1);
    EXPECT_EQ(device.m_chPacketCMDSeq, 101) << "the first command after the start";
    EXPECT_EQ(m_device.ReadRegister(0x820), 0x600DF00Du);
    value = 0;
    EXPECT_EQ(device.FWPacketCMD_AccessReg(0x820, &value, 0), 1);
    EXPECT_EQ(value, 0x600DF00Du);
    EXPECT_NE(Ioctls(zvbdriver::kStartBulkOut).back().find("in 20 0100000002000000"), std::string::npos)
        << "repeat 1 on ring 1";
    // A family that takes its commands elsewhere is answered at once, with nothing.
    device.m_ChipId = 0x7961;
    value = 0;
    ClearTrace();
    EXPECT_EQ(device.FWPacketCMD_AccessReg(0x820, &value, 0), 1);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(TraceHas("New Chip use APSOC return  !!!"));
}

TEST_F(ZvbDriverTest, InitPreparesTheAdapterByChipFamily)
{
    const struct
    {
        const char* family;
        const char* profile;
        const char* settings;
        std::vector<std::uint32_t> commands;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> starts;  // kind, length
        bool wroteA5000024;
    } cases[] = {
        {"Skarn", "ChipID=0x7961", "", {}, {{2, 0}, {1, 0}}, true},
        {"Halm", "ChipID=0x7636", "", {}, {{2, 0}, {1, 0}}, false},
        {"Lisk", "ChipID=0x7615", "LoadFWFromUI=1\n", {3, 4, 74}, {{2, 700}, {1, 1500}}, true},
        {"Nauv", "ChipID=0x7601", "", {1, 2, 3, 4}, {}, true},
    };
    WriteBytes("FW_Lisk_ROM.bin", 700);
    WriteBytes("WIFI_RAM_CODE_Lisk.bin", 1500);
    WriteBytes("FW_Nauv.bin", 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        WriteSettings(c.settings);
        Serve({{"usb", 0}}, std::string("[Device]\n") + c.profile + "\n");
        auto engine = Engine(1);
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
        EXPECT_EQ(m_driver->DriverCommands(), c.commands);
        const auto started = m_driver->StartedImages();
        ASSERT_EQ(started.size(), c.starts.size());
        for (std::size_t i = 0; i < started.size(); ++i) {
            EXPECT_EQ(started[i].kind, c.starts[i].first);
            EXPECT_EQ(started[i].length, c.starts[i].second);
        }
        bool wrote = false;
        for (const std::string& line : Ioctls(zvbdriver::kWriteBus))
            wrote = wrote || line.find("in 20 00A5000024000000") != std::string::npos;
        EXPECT_EQ(wrote, c.wroteA5000024) << ::testing::PrintToString(Ioctls(zvbdriver::kWriteBus));
        EXPECT_EQ(Ioctls(zvbdriver::kUsbInit).size(), 1u);
        EXPECT_EQ(engine->Device().eFuseModeType, 3) << "strap bit 31: the chip keeps its calibration data";
        EXPECT_EQ(engine->Device().EEPROMReady, 1);
        // A second initialisation downloads nothing.
        EXPECT_EQ(engine->Device().Init(), 1);
        EXPECT_EQ(m_driver->StartedImages().size(), c.starts.size());
        EXPECT_EQ(m_driver->DriverCommands(), c.commands);
        m_driver->Stop();
    }
}

// The Nauv family's initialisation after its firmware: the MAC table, then the MAC set-up in
// its order, then the family's registers; each write as the simulated chip sees it.
TEST_F(ZvbDriverTest, NauvInitialisationSetsUpItsMacInOrder)
{
    WriteBytes("FW_Nauv.bin", 300);
    Serve({{"usb", 0}}, "[Device]\nChipID=0x7601\n");
    std::vector<std::uint32_t> written;
    std::mutex lock;
    const std::uint32_t watched[] = {0x21800, 0x21824, 0x21804, 0x212EC, 0x21600, 0x21880,
                                     0x28000, 0x21480, 0x21410, 0x21418, 0x14260, 0x14800};
    std::vector<std::pair<std::uint32_t, int>> hooks;
    for (std::uint32_t address : watched)
        hooks.emplace_back(address, m_device.SetRegisterHook(address, [&, address](std::uint32_t) {
            std::lock_guard<std::mutex> guard(lock);
            written.push_back(address);
        }));
    auto engine = Engine(1);
    EXPECT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
    for (const auto& hook : hooks)
        m_device.RemoveRegisterHook(hook.first, hook.second);
    // From the family's first MAC write on, the first write of each register (the address and
    // BSSID take two registers each, the read-modify-writes one): the receive table's broadcast
    // entry lands in the table WTBLInit laid out (at 0x28000).
    std::vector<std::uint32_t> order;
    for (auto it = std::find(written.begin(), written.end(), 0x21800u); it != written.end(); ++it)
        if (std::find(order.begin(), order.end(), *it) == order.end())
            order.push_back(*it);
    EXPECT_EQ(order, std::vector<std::uint32_t>(std::begin(watched), std::end(watched)));
    EXPECT_EQ(m_device.Register(0x21824), 0x33221100u) << "device address 00:11:22:33:44:55";
    EXPECT_EQ(m_device.Register(0x21808), 0x15544u) << "BSSID, its last two bytes and the valid bit";
    EXPECT_EQ(m_device.Register(0x28004), 0xFFFFFFFFu) << "the broadcast address";
    EXPECT_EQ(m_device.Register(0x21880) >> 22 & 7, 3u) << "two RX streams";
    EXPECT_EQ(m_device.Register(0x21480) & 0x300, 0x300u) << "MAC TX and RX off";
    EXPECT_FALSE(TraceHas("PSE not init yet"));
    EXPECT_EQ(m_driver->DriverCommands(), std::vector<std::uint32_t>({1, 2, 3, 4}));
}

// In SLT mode a Nauv or Lisk unit (not a golden one) enters calibration test mode 1 and then
// turns the calibration dump on.
TEST_F(ZvbDriverTest, SltInitialisationEntersTestModeOneThenTurnsTheCalibrationDumpOn)
{
    WriteBytes("FW_Nauv.bin", 300);
    const struct
    {
        const char* profile;
        int golden;
        bool steps;
    } cases[] = {{"ChipID=0x7601", 0, true}, {"ChipID=0x7615", 0, true}, {"ChipID=0x7601", 1, false},
                 {"ChipID=0x7961", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " golden " + std::to_string(c.golden));
        Serve({{"usb", 0}}, std::string("[Device]\n") + c.profile + "\n");
        auto engine = Engine(1);
        engine->Device().SetSLTMode(1);
        engine->Device().g_bIsGolden = c.golden;
        const std::size_t notes = m_device.Notes().size();
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
        std::vector<std::string> steps;
        const std::vector<std::string> all = m_device.Notes();
        for (std::size_t i = notes; i < all.size(); ++i)
            if (all[i].rfind("calibration mode", 0) == 0 || all[i].rfind("calibration dump", 0) == 0)
                steps.push_back(all[i]);
        EXPECT_EQ(steps, c.steps ? std::vector<std::string>({"calibration mode 1", "calibration dump 1"})
                                 : std::vector<std::string>());
        m_driver->Stop();
    }
}

TEST_F(ZvbDriverTest, WithoutTheStrapBitTheBufferFileFillsTheImage)
{
    Serve({{"usb", 0}}, "[Device]\nChipID=0x7961\n[Registers]\n0x81070008=0\n");
    WriteBytes("eeprom.bin", 1024, 9);
    auto engine = Engine(1);
    EXPECT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
    EXPECT_EQ(engine->Device().g_EEPROMFileLoad, 1);
    EXPECT_EQ(engine->Device().eFuseModeType, 4);
    EXPECT_EQ(engine->Device().EEPROMBuffer[1], (7 + 9) & 0xFF);
    EXPECT_STREQ(engine->Device().eFuseBufferName, "eeprom.bin");
}

TEST_F(ZvbDriverTest, ChipSettingsWinAndMinusOneCountsAsMissing)
{
    WriteSettings("[Settings]\nDebugMode=3\nCommandTimeout=2000\nEthCmdRetry=4\nAssignIC=7615\nTarnTXPower0=20\n"
                  "BufferBinFile=mine.bin\n[Settings_VQZ7615]\nCommandTimeout=3000\nEthCmdRetry=-1\nEFuseSize=2048\n"
                  "TarnTXPower1=7\n[FFT]\nShow=1f\n");
    ULMAX engine;
    DeviceSystem& device = engine.Device();
    EXPECT_EQ(device.m_ChipId, 0x7615u) << "AssignIC before any register read";
    device.GetIniSetting();
    EXPECT_EQ(device.m_iCommandTimeout, 3000);
    EXPECT_EQ(device.m_iEthCmdRetry, 4);
    EXPECT_EQ(device.m_iEFuseSize, 2048);
    EXPECT_EQ(device.m_iBFTarnTXPower0, 0x20);
    EXPECT_EQ(device.m_iBFTarnTXPower1, 0x7);
    EXPECT_EQ(device.m_iBFTarnTXPower2, 0x12);
    EXPECT_EQ(device.m_iFFTShow, 0x1F);
    EXPECT_EQ(device.m_iShowCompareQDFailLog, 1);
    EXPECT_STREQ(device.eFuseBufferName, "") << "BufferBinFile counts only with SupportBinFile";
    EXPECT_EQ(device.m_striCapFile, "C:iCapFile.adc");
    EXPECT_EQ(device.GetChipName(), 0x7615u);
}

TEST_F(ZvbDriverTest, SuspendUartAndPowerOperationsReachTheDriver)
{
    Serve({{"usb", 0}});
    auto engine = Engine(1);
    EXPECT_EQ(engine->PLOX_SetUartConfig(), 1) << "before the open only stored";
    int uart[2] = {3, 921600};
    ASSERT_EQ(engine->PLOX_InitUartConfigPara(uart), 1);
    ASSERT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
    EXPECT_EQ(engine->PLOX_SetUartConfig(), 1);
    EXPECT_EQ(m_driver->UartConfig(), (std::vector<std::uint32_t>{3, 921600, 0}));
    EXPECT_EQ(engine->PLOX_CloseUartDevice(), 0) << "not open yet";
    EXPECT_EQ(engine->PLOX_OpenUartDevice(), 1);
    EXPECT_TRUE(m_driver->UartOpen());
    EXPECT_EQ(engine->PLOX_CloseUartDevice(), 1);
    EXPECT_EQ(engine->PLOX_SUSPEND(), 1);
    EXPECT_TRUE(m_driver->Suspended());
    EXPECT_EQ(engine->PLOX_SUSPEND(), 0);
    EXPECT_EQ(engine->PLOX_RESUME(), 1);
    EXPECT_EQ(engine->PLOX_WIFIPowerOff(0), 0);
    EXPECT_EQ(engine->PLOX_WIFIPowerOff(1), 1);
    EXPECT_EQ(m_driver->DriverCommands().back(), 76u);
    EXPECT_EQ(engine->PLOX_SetPowerOnOff(1, 2, 3), 1);
    EXPECT_EQ(m_device.ReadRegister(0x1585), 1u) << "the command reached the device through the driver";
    EXPECT_EQ(engine->PLOX_CloseAdapter(), 1);
    EXPECT_EQ(engine->PLOX_SUSPEND(), 0) << "the driver is closed";
}

TEST_F(ZvbDriverTest, TheJournalShowsEachIoControl)
{
    const std::uint8_t input[3] = {0x01, 0xAB, 0xFF};
    EXPECT_EQ(CZvbSimDriver::JournalLine(0x223688, input, 3, 16), "ioctl 0x223688 in 3 01ABFF out 16");
    EXPECT_EQ(CZvbSimDriver::JournalLine(0x22369C, nullptr, 0, 0), "ioctl 0x22369C in 0 - out 0");
    std::vector<std::uint8_t> big(100, 0x11);
    EXPECT_EQ(CZvbSimDriver::JournalLine(0x2236AC, big.data(), 100, 4108),
              "ioctl 0x2236AC in 100 " + std::string(128, '1') + " out 4108");
}

namespace {

// Register scripts against the simulated driver: MAC lines go out as firmware packet commands,
// ACCESS lines as bus register access.
TEST_F(ZvbDriverTest, RegisterScriptsReachTheDeviceThroughTheDriver)
{
    Serve({{"usb", 0}}, "[Device]\nChipID=0x7663\n[Registers]\n0x1004 = 0xFF\n");
    WriteSettings("LoadScriptLog=1\n");
    auto engine = Engine(1);
    ASSERT_EQ(engine->Device().OpenDevice(), 1);
    engine->Device().GetChipName();
    const std::string script = WriteFile("regs.txt", "mac 1 1000 5\nMAC_BW 1 1004 4 7 3\nMAC 0 1004\nACCESS 0 1000\n");
    const std::string log = (Folder() / "regs.log").string();
    EXPECT_EQ(engine->PLOX_LoadScript(const_cast<char*>(script.c_str()), const_cast<char*>(log.c_str()), 0, 0, 0, 0), 1);
    EXPECT_EQ(m_device.ReadRegister(0x1000), 5u);
    EXPECT_EQ(m_device.ReadRegister(0x1004), 0x3Fu);
    std::ifstream file(log, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "W: MAC 0x1000 = 0x00000005\r\nW: MAC 0x1004 To Bits 7-4 = 0x3\r\nR: MAC 0x1004 = 0x0000003F\r\n"
                    "R: ACCESS 0x1000 = 0x00000005\r\n");
}

}  // namespace

namespace {

// Whether a driver answers at the socket: a connection is taken.
bool Answers(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

// A socket at path that nothing serves any more, as a killed driver leaves it.
void LeaveDeadSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);
}

}  // namespace

// A second driver on a folder a running one serves refuses its sockets with the reason and leaves
// the first serving; a dead driver's socket is taken over; at its end a driver removes only the
// sockets it made, not one that took their place, nor a file that is no socket.
TEST_F(ZvbDriverTest, ALiveDriversSocketIsRefusedAndADeadOnesTakenOver)
{
    const std::string folder = (Folder() / "shared").string();
    const std::string path = folder + "/usb/0.sock";
    CZvbSimDriver first(m_device);
    std::string error;
    ASSERT_TRUE(first.Start(folder, {{"usb", 0}}, error)) << error;
    CZvbSimDriver second(m_device);
    EXPECT_FALSE(second.Start(folder, {{"usb", 0}}, error));
    EXPECT_EQ(error, "cannot serve " + path + ": another running driver serves it");
    second.Stop();
    EXPECT_TRUE(Answers(path)) << "the first driver still serves its socket";
    // Its socket removed and another in its place: the first leaves that one at its end.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    LeaveDeadSocket(path);
    first.Stop();
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << "a socket the driver did not make stays";
    // That dead socket is taken over by the next driver, which removes it at its end.
    CZvbSimDriver third(m_device);
    ASSERT_TRUE(third.Start(folder, {{"usb", 0}}, error)) << error;
    EXPECT_TRUE(Answers(path));
    third.Stop();
    EXPECT_NE(::lstat(path.c_str(), &status), 0);
    // What is no socket is no driver's to remove.
    std::ofstream(path) << "a user's file\n";
    CZvbSimDriver fourth(m_device);
    EXPECT_FALSE(fourth.Start(folder, {{"usb", 0}}, error));
    EXPECT_EQ(error, "cannot serve " + path + ": something that is not a socket is there");
    fourth.Stop();
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
}
