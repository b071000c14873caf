/*
 * Writes beamforming profiles through the back-end into the simulated driver, reads them back and
 * checks three things: the values the back-end keeps, the text files it makes from a read, and the
 * commands the driver received. Entries are built by hand as packed words, so the expected angles
 * can be worked out from the raw fields. A read only finds what was written before it on the same
 * attached device, so the order of calls inside a test matters. The last test goes through the
 * engine's accessors instead and repeats them with the device marked as not open.
 */
#include "ZvbDriverSupport.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Beamforming profiles of the back-end against the simulated driver, and the files made from
// them: "Phi.txt", "Psi.txt" and the steering matrix text file.
class ZvbBeamformingTest : public CZvbDriverTest
{
protected:
    std::vector<std::string> Lines(const std::string& name) const
    {
        // A missing file gives an empty list just as an empty one does, so a count of 0 also
        // stands for "not written".
        std::ifstream in(Folder() / name);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }

    // Packs the angles into word 0: phi11 in bits 0-8, psi21 in bits 9-15 and phi21 in bits 16-24;
    // word 4 takes the subcarrier. Entry(0x100, 0x40, 3, 0x0FF) gives word 0 = 0x00FF8100.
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
        // Smaller than one entry on purpose of the checks only: the tests look at the back-end's
        // tables and files, not at this buffer.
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
    // One header line and one line for each of the two entries.
    ASSERT_EQ(phi.size(), 3u);
    EXPECT_EQ(phi[0], ";11\t21\t31\t22\t32\t;Raw Data");
    // Phi is a signed 9-bit field in units of 1/512: 0x100 is -256, so -0.500, and 0xFF is 255, so
    // 0.498. The raw fields follow in hexadecimal.
    EXPECT_EQ(phi[1], "-0.500\t0.498\t0.000\t0.000\t0.000\t;Raw Data 100\tFF\t0\t0\t0\t");
    ASSERT_EQ(psi.size(), 3u);
    // Psi uses the same unit: 0x40 is 64, and 64/512 = 0.125.
    EXPECT_EQ(psi[1], "0.125\t0.000\t0.000\t0.000\t0.000\t;Raw Data 40\t0\t0\t0\t0\t");
    EXPECT_EQ(device.m_BFProfileCount, 2u);
    // Column 0 of the phi table holds the subcarrier as a signed byte: 0xF0 is 240 - 256 = -16.
    EXPECT_EQ(device.m_PhiTable[1][0], -16.0) << "subcarrier word 0xF0";
    EXPECT_EQ(device.m_PsiTable[0][8], 0.125);
}

TEST_F(ZvbBeamformingTest, AFullReadTakesWholeEntriesOnly)
{
    // Two entries take 40 bytes. A reply of 39 bytes holds one whole entry of 20 and a rest that
    // is dropped; 19 bytes hold none, and then not even the header line appears.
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
        // Without this the file of the case before could satisfy the line count, above all in the
        // case that expects no lines.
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
    // Removed so that its absence after the next read proves that read wrote nothing.
    std::filesystem::remove(Folder() / "Phi.txt");
    EXPECT_EQ(device.TXBFProfileDataRead(2, 6, out, &outLength), 1) << "the driver's result, with no entry";
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Phi.txt"));
    EXPECT_TRUE(TraceHas("Return size is not the same as PFMU_DATA!!"));
    EXPECT_EQ(device.TXBFProfileDataRead(2, 6, nullptr, &outLength), 0);
    EXPECT_TRUE(TraceHas("input=NULL error!!!!!, return"));
    // One byte more than fits.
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
    // The length going in is 0 and comes back as 64, so the caller learns the size from the call
    // and must bring a buffer large enough for it.
    length = 0;
    EXPECT_EQ(device.TXBFProfileTagRead(4, out.data(), &length), 1);
    EXPECT_EQ(length, 64) << "the driver's tag size";
    EXPECT_EQ(ZvbHex(out.data(), 9), "01 02 03 04 05 06 07 08 00");
    EXPECT_EQ(device.TXBFProfileTagValid(1, 5), 1);
    EXPECT_EQ(Notes("bf valid").back(), "bf valid 1 profile 5");
    const std::string lines = Ioctls(zvbdriver::kDriverCommand).back();
    // The input is 81920 bytes long and starts with little-endian words: command 0x32, valid 1,
    // profile 5.
    EXPECT_NE(lines.find(" in 81920 3200000001000000050000000000"), std::string::npos) << lines;
}

TEST(ZvbBeamformingFields, SubcarrierWordsAreSignedBytesAndWrapBeyond)
{
    // Words up to 127 stay as they are; from 128 on 256 is subtracted in 32-bit arithmetic. So 255
    // gives -1, 256 gives 0, and 0xFFFFFFFF gives 0xFFFFFEFF, which is -257.
    const std::pair<unsigned, int> cases[] = {
        {0u, 0}, {127u, 127}, {128u, -128}, {255u, -1}, {256u, 0}, {0x80000000u, 0x7FFFFF00}, {0xFFFFFFFFu, -257},
    };
    for (const auto& [word, index] : cases)
        EXPECT_EQ(DeviceSystem::SubcarrierFieldToIndex(word), index) << word;
}

TEST_F(ZvbBeamformingTest, TheSteeringFileHas1536LinesInSubcarrierOrder)
{
    // The code is the value times 128, cut towards zero and kept as an unsigned byte: -0.5 gives
    // -64, stored as 192, and -0.004 gives -0.512, stored as 0.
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
    // 0xFD is -3, which lies 61 places after -64 and so in block 64 + 61.
    EXPECT_EQ(lines[(64 + 61) * 12], "128\t0\t;-3");
}

TEST_F(ZvbBeamformingTest, EngineAccessorsAndSwitchesReachTheDriverAfterTheOpenCheck)
{
    Attach("usb", 1, kSkarn);
    ULMAX& e = *m_engine;
    e.Device().m_iBFEnable = 1;  // the setting that lets the beamforming enables reach the driver
    std::vector<std::uint8_t> tag(64, 0), entry(20, 0), out(6096, 0);
    tag[0] = 0x5A;
    entry[0] = 0x33;
    entry[16] = 5;
    int length = 0;
    // Sets the shared length anew for each call, because a read may have left its own size in it.
    auto size = [&](std::size_t n) { length = int(n); return &length; };
    struct SCase { const char* name; std::function<int()> call; const char* command; };
    // The order counts: each write comes before the read of the same profile. The lambdas run
    // twice, first with the device open and later with it closed.
    const std::vector<SCase> cases = {
        {"tag write", [&] { return e.PLOX_TXBFProfileTagWrite(4, tag.data(), size(tag.size())); }, "2F000000"},
        {"tag read", [&] { return e.PLOX_TXBFProfileTagRead(4, out.data(), size(0)); }, "2E000000"},
        {"entry write", [&] { return e.PLOX_TXBFProfileDataWrite(2, 5, entry.data(), size(20)); }, "31000000"},
        {"entry read", [&] { return e.PLOX_TXBFProfileDataRead(2, 5, out.data(), size(out.size())); }, "30000000"},
        {"all write", [&] { return e.PLOX_TXBFProfileDataWriteAll(0, 2, 0, entry.data(), size(20)); }, "33000000"},
        {"all read", [&] { return e.PLOX_TXBFProfileDataReadAll(0, 2, 0, out.data(), size(out.size())); }, "34000000"},
        {"tag valid", [&] { return e.PLOX_TXBFProfileTagValid(1, 5); }, "32000000"},
        {"power normalize", [&] { return e.PLOX_BFTXPowerNormalizeEnable(1); }, "42000000"},
        {"eBF proc", [&] { return e.PLOX_SetTXeBFProc(1); }, "43000000"},
        {"iBF proc", [&] { return e.PLOX_SetTXiBFProc(1); }, "43000000"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(c.call(), 1) << c.name;
        // The first four bytes of the input are the command as a little-endian word, so 0x2F shows
        // as 2F000000.
        EXPECT_EQ(LastInput(zvbdriver::kDriverCommand).substr(0, 8), c.command) << c.name;
    }
    // The entry reads that followed were given the same buffer and left this byte alone.
    EXPECT_EQ(out[0], 0x5A) << "the tag written as profile 4 reads back";
    EXPECT_EQ(e.Device().m_BFProfileCount, 1u) << "profile 2 holds the one entry written";
    EXPECT_EQ(Notes("bf enable").back(), "bf enable flag 3 bandwidth 0");
    const std::vector<std::string> commands = Ioctls(zvbdriver::kDriverCommand);
    ASSERT_GE(commands.size(), 5u);
    // The full read is preceded by the profile access switch.
    std::size_t allRead = 0;
    // Keeps the last match. If there is none, allRead stays 0 and the assertion below stops the
    // test before allRead - 1 could wrap around.
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commands[i].find(" 34000000") != std::string::npos)
            allRead = i;
    ASSERT_GT(allRead, 0u);
    // Command 0x47 with argument 1 has to be the command directly before the read.
    EXPECT_NE(commands[allRead - 1].find(" 4700000001000000"), std::string::npos) << commands[allRead - 1];

    EXPECT_EQ(e.PLOX_TXBFerValid(), 1);
    EXPECT_EQ(Notes("bf valid").back(), "bf valid 1 profile 0");
    EXPECT_EQ(e.Device().m_CurrentETXBFEnable, 1);
    EXPECT_EQ(e.PLOX_TXBFerUnValid(), 1);
    EXPECT_EQ(Notes("bf valid").back(), "bf valid 0 profile 0");
    EXPECT_EQ(e.Device().m_CurrentETXBFEnable, 0);
    EXPECT_EQ(e.PLOX_EnableITXBF(1), 1);
    EXPECT_EQ(e.Device().m_CurrentITXBFEnable, 1);
    EXPECT_EQ(e.PLOX_TXBFProfileTagRead(4, nullptr, size(8)), 0) << "no buffer";

    e.EtherQA().SetOpenStatus(0);
    // Counted after the last call on the open device, so an equal count at the end shows that no
    // refused call reached the driver.
    const std::size_t before = Ioctls(zvbdriver::kDriverCommand).size();
    for (const SCase& c : cases)
        EXPECT_EQ(c.call(), 0) << c.name << ": not open";
    EXPECT_EQ(e.PLOX_TXBFerValid(), 0);
    EXPECT_EQ(e.PLOX_EnableETXBF(1), 0);
    EXPECT_EQ(Ioctls(zvbdriver::kDriverCommand).size(), before);
}
