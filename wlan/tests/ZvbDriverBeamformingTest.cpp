#include "ZvbDriverSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Beamforming profiles of the back-end against the simulated driver, and the files made from
// them: "Phi.txt", "Psi.txt" and the steering matrix text file.
class ZvbBeamformingTest : public CZvbDriverTest
{
protected:
    std::vector<std::string> Lines(const std::string& name) const
    {
        std::ifstream in(Folder() / name);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }

    static DeviceSystem::PFMU_DATA Entry(unsigned phi11, unsigned psi21, unsigned subcarrier, unsigned phi21 = 0)
    {
        DeviceSystem::PFMU_DATA e {};
        e.word[0] = (phi11 & 0x1FF) | ((psi21 & 0x7F) << 9) | ((phi21 & 0x1FF) << 16);
        e.word[4] = subcarrier;
        return e;
    }

    // Writes the entries as profile 1 and reads them back whole.
    int ReadAll(DeviceSystem& device, const std::vector<DeviceSystem::PFMU_DATA>& entries)
    {
        int length = int(entries.size() * sizeof(DeviceSystem::PFMU_DATA));
        device.TXBFProfileDataWriteAll(0, 1, 0, entries.data(), &length);
        std::uint8_t out[16];
        int outLength = sizeof out;
        return device.TXBFProfileDataReadAll(0, 1, 0, out, &outLength);
    }
};

}  // namespace

TEST_F(ZvbBeamformingTest, AnglesAreWrittenWithThreeDecimalsAndTheirRawFields)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn);
    ASSERT_EQ(ReadAll(device, {Entry(0x100, 0x40, 3, 0x0FF), Entry(0, 0, 0xF0)}), 1);
    const std::vector<std::string> phi = Lines("Phi.txt"), psi = Lines("Psi.txt");
    ASSERT_EQ(phi.size(), 3u);
    EXPECT_EQ(phi[0], ";11\t21\t31\t22\t32\t;Raw Data");
    EXPECT_EQ(phi[1], "-0.500\t0.498\t0.000\t0.000\t0.000\t;Raw Data 100\tFF\t0\t0\t0\t");
    ASSERT_EQ(psi.size(), 3u);
    EXPECT_EQ(psi[1], "0.125\t0.000\t0.000\t0.000\t0.000\t;Raw Data 40\t0\t0\t0\t0\t");
    EXPECT_EQ(device.m_BFProfileCount, 2u);
    EXPECT_EQ(device.m_PhiTable[1][0], -16.0) << "subcarrier word 0xF0";
    EXPECT_EQ(device.m_PsiTable[0][8], 0.125);
}

TEST_F(ZvbBeamformingTest, AFullReadTakesWholeEntriesOnly)
{
    const struct
    {
        const char* profile;
        unsigned entries;
        std::size_t lines;
    } cases[] = {
        {"", 2, 3},
        {"[Beamforming]\nReadAllLength = 39\n", 1, 2},
        {"[Beamforming]\nReadAllLength = 19\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        std::filesystem::remove(Folder() / "Phi.txt");
        DeviceSystem& device = Attach("usb", 1, kSkarn, c.profile);
        ReadAll(device, {Entry(1, 1, 0x7E), Entry(2, 2, 1)});
        EXPECT_EQ(device.m_BFProfileCount, c.entries);
        EXPECT_EQ(Lines("Phi.txt").size(), c.lines);
        m_driver->Stop();
    }
}

TEST_F(ZvbBeamformingTest, ASubcarrierReadOfAnotherSizeWritesNoFile)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn);
    std::uint8_t entry[20] = {1, 2, 3};
    int length = 20;
    EXPECT_EQ(device.TXBFProfileDataWrite(2, 5, entry, &length), 1);
    std::uint8_t out[4];
    int outLength = sizeof out;
    EXPECT_EQ(device.TXBFProfileDataRead(2, 5, out, &outLength), 1);
    EXPECT_EQ(Lines("Phi.txt").size(), 2u) << "one entry";
    std::filesystem::remove(Folder() / "Phi.txt");
    EXPECT_EQ(device.TXBFProfileDataRead(2, 6, out, &outLength), 1) << "the driver's result, with no entry";
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Phi.txt"));
    EXPECT_TRUE(TraceHas("Return size is not the same as PFMU_DATA!!"));
    EXPECT_EQ(device.TXBFProfileDataRead(2, 6, nullptr, &outLength), 0);
    EXPECT_TRUE(TraceHas("input=NULL error!!!!!, return"));
    std::vector<std::uint8_t> big(4089, 0);
    length = int(big.size());
    EXPECT_EQ(device.TXBFProfileDataWrite(2, 5, big.data(), &length), 0) << "beyond the 4088 bytes behind the words";
}

TEST_F(ZvbBeamformingTest, TagsAndTheValidFlagAreKeptPerProfile)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn);
    const std::uint8_t tag[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    int length = sizeof tag;
    EXPECT_EQ(device.TXBFProfileTagWrite(4, tag, &length), 1);
    std::vector<std::uint8_t> out(6096, 0);
    length = 0;
    EXPECT_EQ(device.TXBFProfileTagRead(4, out.data(), &length), 1);
    EXPECT_EQ(length, 64) << "the driver's tag size";
    EXPECT_EQ(ZvbHex(out.data(), 9), "01 02 03 04 05 06 07 08 00");
    EXPECT_EQ(device.TXBFProfileTagValid(1, 5), 1);
    EXPECT_EQ(Notes("bf valid").back(), "bf valid 1 profile 5");
    const std::string lines = Ioctls(zvbdriver::kDriverCommand).back();
    EXPECT_NE(lines.find(" in 81920 3200000001000000050000000000"), std::string::npos) << lines;
}

TEST_F(ZvbBeamformingTest, TheSteeringFileHas1536LinesInSubcarrierOrder)
{
    EXPECT_EQ(DeviceSystem::SteeringCode(-0.5), 192);
    EXPECT_EQ(DeviceSystem::SteeringCode(0.5), 64);
    EXPECT_EQ(DeviceSystem::SteeringCode(1.0), 128);
    EXPECT_EQ(DeviceSystem::SteeringCode(-0.004), 0) << "towards zero";
    DeviceSystem& device = Attach("usb", 1, kSkarn);
    ASSERT_EQ(device.CreateTarnTxt(nullptr, 2, 1), 1);
    std::vector<std::string> lines = Lines("Tarn.txt");
    ASSERT_EQ(lines.size(), 1536u);
    EXPECT_EQ(lines[0], "0\t0\t;0");
    EXPECT_EQ(lines[64 * 12], "0\t0\t;-64");
    EXPECT_EQ(lines.back(), "0\t0\t;-1");
    // Angles 0: V is the identity's first column; two entries of subcarrier 5 give 24 lines.
    ASSERT_EQ(ReadAll(device, {Entry(0, 0, 5), Entry(0, 0, 0xFD)}), 1);
    ASSERT_EQ(device.CreateTarnTxt("steer.txt", 2, 1), 1);
    lines = Lines("steer.txt");
    ASSERT_EQ(lines.size(), 1536u);
    EXPECT_EQ(lines[5 * 12], "128\t0\t;5") << "V[0][0] = 1";
    EXPECT_EQ(lines[5 * 12 + 1], "0\t0\t;5") << "V[1][0] = 0";
    EXPECT_EQ(lines[5 * 12 + 4], "0\t0\t;5") << "no second RX column";
    EXPECT_EQ(lines[(64 + 61) * 12], "128\t0\t;-3");
}
