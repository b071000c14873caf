#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"
#include "testsupport/QuilTestPaths.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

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

// A section or key of a profile that no reader takes is told, as the simulated target tells
// its own: a misspelt key would otherwise leave the device its default unsaid.
TEST_F(ZvbSimDeviceTest, AProfilesUnknownSectionsAndKeysAreToldAndIgnored)
{
    const struct
    {
        const char* text;
        std::vector<std::string> told;
    } cases[] = {
        {"[Device]\nChipIDD = 1234\n", {"[Device] ChipIDD is not a known key; ignored"}},
        {"[Bogus]\nA = 1\n", {"[Bogus] is not a known section; ignored"}},
        {"[Device]\nChipID = 0x7961\n[Radio]\nRssii = -40\n[Rx]\nMdrdy = 1\nRssi9 = 2\n",
         {"[Radio] Rssii is not a known key; ignored", "[Rx] Rssi9 is not a known key; ignored"}},
        {"[device]\nchipid = 0x7961\n[RF1]\n0x834 = 1\n[OidModule]\nAnswer = ack\n", {}},
    };
    for (const auto& c : cases) {
        CZvbSimDevice device;
        std::string error;
        ASSERT_TRUE(device.LoadProfileText(c.text, error)) << c.text << error;
        EXPECT_EQ(device.ProfileWarnings(), c.told) << c.text;
    }
}

// A profile the device cannot take as written is refused whole with what and where, as the
// simulated target refuses its own: a NUL byte would cut its line, a number past 32 bits would
// be cut to the chip's word.
TEST_F(ZvbSimDeviceTest, AProfileWithANulByteOrANumberPast32BitsIsRefused)
{
    const struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {"[Device]\nChip\0ID = 0x7961\n"s, "line 2: a NUL byte inside the name"},
        {"[Device]\nChipID = 0x79\0" "61\n"s, "line 2: a NUL byte inside the value"},
        {"[Dev\0ice]\nChipID = 1\n"s, "line 1: a NUL byte inside the name"},
        {"[Device]\nChipID = 4294967296\n", "Device/ChipID is not a 32-bit number: 4294967296"},
        {"[Device]\nFWVersion = 0x100000000\n", "Device/FWVersion is not a 32-bit number: 0x100000000"},
        // A minus sign would wrap the number around to a word nobody wrote (here 0x1234).
        {"[Device]\nChipID = -18446744073709546956\n", "Device/ChipID is not a 32-bit number: -18446744073709546956"},
        {"[Device]\nSubChipID = -1\n", "Device/SubChipID is not a 32-bit number: -1"},
        {"[Device]\nFirmwareStatus = -0x1\n", "Device/FirmwareStatus is not a 32-bit number: -0x1"},
        {"[Device]\nChipID =\n", "Device/ChipID is not a 32-bit number: (empty)"},
        {"[Registers]\n0x80000000 = 0x100000000\n", "Registers/0x80000000 is not address = value"},
        {"[RF0]\n0x100000000 = 1\n", "RF0/0x100000000 is not address = value"},
        // Of a name given twice the reader would keep the last unsaid.
        {"[Device]\nChipID = 1\n; ChipID = 3\nchipid = 2\n", "line 4: [Device] chipid is given more than once (first on line 2)"},
        {"[Device]\nChipID = 1\n[Radio]\nRssi = -40\n[ device ]\nFWVersion = 2\n",
         "line 5: [device] is given more than once (first on line 1)"},
        {"[Registers]\n0x80000000 = 1\n 0x80000000=2\n",
         "line 3: [Registers] 0x80000000 is given more than once (first on line 2)"},
        // A long value is quoted by its start.
        {"[Device]\nChipID = " + std::string(1 << 20, '7') + "x\n",
         "Device/ChipID is not a 32-bit number: " + std::string(40, '7') + "... (1048577 bytes)"},
    };
    for (const auto& c : cases) {
        CZvbSimDevice device;
        std::string error;
        EXPECT_FALSE(device.LoadProfileText(c.text, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // What the reader takes as written: a comment line holds anything, a NUL byte too, and one
    // name may stand in two sections.
    const struct
    {
        std::string text;
        std::uint32_t chipId;
    } taken[] = {
        {"[Device]\nChipID = 4294967295\n", 4294967295u},
        {"[Device]\n; a note with a \0 inside\nChipID = 0x7961\n  # and \0 here\n"s, 0x7961u},
        {"\xEF\xBB\xBF[Device]\nChipID = 0x7961\n[Tx]\n[Radio]\nRssi = -40\n[Capture]\nSamples = 64\n[Rx]\nRssi = 2\n", 0x7961u},
    };
    for (const auto& c : taken) {
        CZvbSimDevice device;
        std::string error;
        EXPECT_TRUE(device.LoadProfileText(c.text, error)) << c.text << ": " << error;
        EXPECT_EQ(device.ChipId(), c.chipId) << c.text;
    }
}

// A profile file's refusals name the file before what and where, as the simulated target's do.
TEST_F(ZvbSimDeviceTest, AProfileFilesRefusalNamesTheFile)
{
    const struct
    {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"nul.ini", "[Device]\nChip\0ID = 0x7961\n"s, "line 2: a NUL byte inside the name"},
        {"twice.ini", "[Device]\nChipID = 1\nChipID = 2\n", "line 3: [Device] ChipID is given more than once (first on line 2)"},
        {"wide.ini", "[Device]\nChipID = 4294967296\n", "Device/ChipID is not a 32-bit number: 4294967296"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteFile(c.name, c.text);
        CZvbSimDevice device;
        std::string error;
        EXPECT_FALSE(device.LoadProfile(path, error)) << c.name;
        EXPECT_EQ(error, path + ": " + c.error);
    }
    WriteFile("regs.txt", "0x80000000 = 0x100000000\n");
    const std::string profile = WriteFile("registers.ini", "[Device]\nRegisterFile = regs.txt\n");
    CZvbSimDevice device;
    std::string error;
    EXPECT_FALSE(device.LoadProfile(profile, error));
    EXPECT_EQ(error, (Folder() / "regs.txt").string() + ": Registers/0x80000000 is not address = value");
}

// A profile saved with a UTF-8 byte-order mark reads as the same profile without it, as the
// simulated target reads its own.
TEST_F(ZvbSimDeviceTest, AByteOrderMarkIsRead)
{
    const std::string path = (Folder() / "marked.ini").string();
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF[Device]\nChipID = 0x7961\n";
    CZvbSimDevice device;
    std::string error;
    testing::internal::CaptureStderr();
    const bool loaded = device.LoadProfile(path, error);
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(told, "");
    EXPECT_EQ(device.ProfileWarnings(), std::vector<std::string>{});
    EXPECT_EQ(device.ChipId(), 0x7961u);
}

// The profile named by ZVB_SIM_PROFILE tells each section and key no reader takes on stderr,
// with the file, and is read all the same.
TEST_F(ZvbSimDeviceTest, UnknownNamesOfTheEnvironmentsProfileAreToldOnStderr)
{
    const std::string path = (Folder() / "profile.ini").string();
    std::ofstream(path, std::ios::binary) << "[Device]\nChipIDD = 1\nChipID = 0x7961\n[Bogus]\nA = 1\n";
    ::setenv("ZVB_SIM_PROFILE", path.c_str(), 1);
    CZvbSimDevice device;
    std::string error;
    testing::internal::CaptureStderr();
    const bool loaded = device.LoadFromEnvironment(error);
    const std::string told = testing::internal::GetCapturedStderr();
    ::unsetenv("ZVB_SIM_PROFILE");
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(told, "zvb-sim: " + path + ": [Device] ChipIDD is not a known key; ignored\n"
                    "zvb-sim: " + path + ": [Bogus] is not a known section; ignored\n");
    EXPECT_EQ(device.ChipId(), 0x7961u);
}

// Every key the README's profile examples give is one a reader takes.
TEST_F(ZvbSimDeviceTest, EveryKeyOfTheReadmesProfilesIsKnown)
{
    std::ifstream in(std::string(quiltest::SourceDir()) + "/platform/wlan/README.md");
    ASSERT_TRUE(in.good());
    std::string line;
    // Each example is a profile of its own.
    std::vector<std::string> blocks;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (line == "```ini") {
            inBlock = true;
            blocks.emplace_back();
        } else if (line == "```") {
            inBlock = false;
        } else if (inBlock) {
            // The examples' notes stand after the values.
            const std::size_t note = line.find(" ;");
            blocks.back() += line.substr(0, note) + "\n";
        }
    }
    ASSERT_FALSE(blocks.empty());
    for (const std::string& text : blocks) {
        CZvbSimDevice device;
        std::string error;
        ASSERT_TRUE(device.LoadProfileText(text, error)) << error << "\n" << text;
        EXPECT_EQ(device.ProfileWarnings(), std::vector<std::string>{}) << text;
    }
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
