#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"

namespace {

class ZvbSimDeviceTest : public CZvbTest
{
protected:
    std::vector<std::uint8_t> Ask(CZvbSimDevice& device, std::uint16_t cmdId, const std::vector<std::uint8_t>& payload)
    {
        const std::uint8_t seq[2] = {0, 0};
        return device.Handle(5, cmdId, seq, payload.data(), payload.size(), true);
    }
};

TEST_F(ZvbSimDeviceTest, FaultsAreReadOrRefusedWhole)
{
    CZvbSimDevice device;
    std::string error;
    const struct
    {
        const char* faults;
        bool ok;
    } cases[] = {
        {"", true},
        {"0x1000=status:7", true},
        {"0x1514=badmagic@3,*=noreply", true},
        {"4096=short,0x1300=badlength", true},
        {"0x1000", false},
        {"0x1000=melt", false},
        {"0x1000=status:x", false},
        {"0x1000=short@0", false},
        {"0x10000=short", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(device.SetFaults(c.faults, error), c.ok) << c.faults;
}

TEST_F(ZvbSimDeviceTest, RepliesFollowTheProfileWritesAndFaults)
{
    CZvbSimDevice device;
    std::string error;
    ASSERT_TRUE(device.LoadProfileText("[Device]\nChipID=0x7961\nEepromSize=64\n[Registers]\n0x80000000=0x12345678\n",
                                       error))
        << error;
    EXPECT_EQ(ZvbHex(Ask(device, 0x1514, {})), "18 14 28 80 80 05 15 14 00 06 00 00 00 00 00 00 79 61");
    EXPECT_EQ(ZvbHex(Ask(device, 0x1300, ZvbBytes({0x80, 0, 0, 0}))).substr(42), "12 34 56 78");
    Ask(device, 0x1301, ZvbBytes({0, 0, 0, 4, 0, 0, 0, 9}));
    EXPECT_EQ(device.Register(4), 9u);
    Ask(device, 0x1306, ZvbBytes({0, 2, 0xAB, 0xCD}));
    EXPECT_EQ(device.EepromWord(2), 0xABCD);
    EXPECT_EQ(ZvbHex(Ask(device, 0x1307, ZvbBytes({0, 2, 0, 2}))).substr(42), "AB CD");
    EXPECT_EQ(zvbwire::LoadBe16(Ask(device, 0x1307, ZvbBytes({0, 60, 0, 8})).data() + 12), 1) << "past the EEPROM";
    EXPECT_EQ(zvbwire::LoadBe16(Ask(device, 0x7777, {}).data() + 12), 2) << "an unknown command";

    ASSERT_TRUE(device.SetFaults("0x1514=status:4@2,0x1000=noreply,0x1001=badlength,0x1500=short", error));
    EXPECT_EQ(zvbwire::LoadBe16(Ask(device, 0x1514, {}).data() + 12), 0);
    EXPECT_EQ(zvbwire::LoadBe16(Ask(device, 0x1514, {}).data() + 12), 4);
    EXPECT_TRUE(Ask(device, 0x1000, {}).empty());
    EXPECT_EQ(zvbwire::LoadBe16(Ask(device, 0x1001, {}).data() + 8), 0xFFF0);
    EXPECT_EQ(Ask(device, 0x1500, {}).size(), 14u + 27u);
    EXPECT_EQ(device.Journal().size(), 12u);
}

}  // namespace

namespace {

TEST_F(ZvbSimDeviceTest, AProfileFileBringsItsRegisterFileAndImages)
{
    WriteFile("regs.txt", "; initial values\n0x80000000 = 0x11\n0x80000004=0x22\n");
    WriteFile("eeprom.bin", std::string("\x34\x12\x78\x56", 4));
    const std::string profile = WriteFile("profile.ini", "[Device]\nRegisterFile = regs.txt\nEepromImage = eeprom.bin\n");
    CZvbSimDevice device;
    std::string error;
    ASSERT_TRUE(device.LoadProfile(profile, error)) << error;
    EXPECT_EQ(device.Register(0x80000000), 0x11u);
    EXPECT_EQ(device.Register(0x80000004), 0x22u);
    EXPECT_EQ(device.EepromWord(0), 0x1234);
    EXPECT_EQ(device.EepromWord(2), 0x5678);
    EXPECT_EQ(device.EepromWord(4), 0) << "the rest of the EEPROM is zero";
    WriteFile("bad.ini", "[Device]\nRegisterFile = missing.txt\n");
    EXPECT_FALSE(device.LoadProfile((Folder() / "bad.ini").string(), error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

}  // namespace
