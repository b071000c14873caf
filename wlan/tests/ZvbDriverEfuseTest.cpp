#include "ZvbDriverSupport.h"

#include <cstring>

namespace {

// eFuse access of the back-end against the simulated chip's eFuse controller (register path:
// the Nauv family) and the firmware's eFuse packet (the other families).
class ZvbEfuseTest : public CZvbDriverTest
{
protected:
    using SBytes = std::vector<std::pair<unsigned, std::uint8_t>>;

    // Burns the bytes into the simulated chip's eFuse.
    void Burn(const SBytes& bytes)
    {
        for (const auto& b : bytes)
            ASSERT_TRUE(m_device.WriteImage(true, b.first, &b.second, 1));
    }

    DeviceSystem& Nauv(const SBytes& burnt = {})
    {
        DeviceSystem& device = Attach("usb", 1, kNauv);
        device.eFuseBlockCount = 30;
        Burn(burnt);
        return device;
    }

    std::uint8_t Fuse(unsigned address) const
    {
        std::uint8_t b = 0;
        m_device.ReadImage(true, address, &b, 1);
        return b;
    }

    std::size_t ControlWrites() const
    {
        std::size_t n = 0;
        for (const std::string& line : Ioctls(zvbdriver::kWriteBus))
            n += line.find(" in 20 07810000080000") != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(ZvbEfuseTest, ANeverWrittenLogicalBlockReadsAsMissingAndAsFFBytes)
{
    DeviceSystem& device = Nauv();
    unsigned w[4] = {};
    EXPECT_EQ(device.eFuseLogicalRead(&w[0], &w[1], &w[2], &w[3], 0x40), -1);
    std::uint8_t bytes[4] = {};
    EXPECT_EQ(device.eFuseReadBytes(0x40, 4, bytes), -1);
    EXPECT_EQ(ZvbHex(bytes, 4), "FF FF FF FF");
    const std::uint16_t request[2] = {0x40, 4};
    std::uint16_t words[2] = {};
    device.eFuseRead(request, words, 1);
    EXPECT_EQ(words[0], 0) << "the zero-fill flag";
    device.g_EFuseMode = 1;
    std::uint8_t block[16] = {};
    device.HwEeRead(0x40, block, 16);
    EXPECT_EQ(block[0], 0xFF) << "a Nauv image shows a missing block as 0xFF";
    EXPECT_EQ(device.eFuseReadBytes(0x40, 5, bytes), 0) << "at most four bytes";
}

TEST_F(ZvbEfuseTest, TheByteAt0x53ComesFromTheBlockTableOrTheFirmwarePacket)
{
    // Logical block 5 (0x50) lies in physical block 29, whose table entry carries it.
    const std::uint8_t entry = DeviceSystem::eFuseTableEntry(5);
    EXPECT_EQ(entry, 0x45) << "5 = 0101: bits 0-3 even (bit 6), bits 2-5 odd";
    const SBytes burnt = {{29 * 16 + 2, 0x52}, {29 * 16 + 3, 0x53}, {0x1E0 + 29, entry}, {0x52, 0xA2}, {0x53, 0xA3}};
    unsigned value = 0;
    DeviceSystem& nauv = Nauv(burnt);
    EXPECT_EQ(nauv.eFuseLogicalRead1(&value, 0x53), 1);
    EXPECT_EQ(value & 0xFF, 0x53u) << "read data word 0 shifted by 24";
    m_driver->Stop();
    DeviceSystem& lisk = Attach("usb", 1, kLisk);
    EXPECT_EQ(lisk.eFuseLogicalRead1(&value, 0x53), 1);
    EXPECT_EQ(value & 0xFFFF, 0xA3A2u) << "the upper half of the block's first word";
}

TEST_F(ZvbEfuseTest, APhysicalWriteIsCheckedBeforeTheControllerStarts)
{
    const struct
    {
        const char* what;
        unsigned d0;
        int result;
        std::size_t controllerWrites;  // the reads' and the burn's control words
        std::uint8_t byte0;
    } cases[] = {
        {"equal to the burnt content", 0x0F, 1, 1, 0x0F},
        {"a 0 where the eFuse holds 1", 0x0E, 0, 1, 0x0F},
        {"new bits", 0x3F, 1, 2, 0x3F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceSystem& device = Nauv({{0x100, 0x0F}});
        EXPECT_EQ(device.eFusePhysicalWrite(c.d0, 0, 0, 0, 0x100), c.result);
        EXPECT_EQ(ControlWrites(), c.controllerWrites) << ::testing::PrintToString(Ioctls(zvbdriver::kWriteBus));
        EXPECT_EQ(Fuse(0x100), c.byte0);
        m_driver->Stop();
    }
}

TEST_F(ZvbEfuseTest, NewLogicalBlocksTakeTableEntriesFromTheEnd)
{
    DeviceSystem& device = Nauv();
    const std::uint16_t data[8] = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777, 0x0888};
    ASSERT_EQ(device.eFuseWriteRegisters(0x40, 16, data), 1) << Trace();
    EXPECT_TRUE(TraceHas("find BlkNum =29 in table"));
    EXPECT_EQ(Fuse(480 + 29), DeviceSystem::eFuseTableEntry(4)) << "the entry byte at 480 + 29";
    EXPECT_EQ(Fuse(29 * 16), 0x11);
    ASSERT_EQ(device.eFuseWriteRegisters(0x80, 16, data), 1);
    EXPECT_EQ(Fuse(480 + 28), DeviceSystem::eFuseTableEntry(8)) << "the entry just below";
    unsigned w[4] = {};
    EXPECT_EQ(device.eFuseLogicalRead(&w[0], &w[1], &w[2], &w[3], 0x80), 1);
    EXPECT_EQ(w[3], 0x08887777u);
}

TEST_F(ZvbEfuseTest, AFullTableAndOverlongCopiesFail)
{
    SBytes full;
    for (unsigned i = 0; i < 30; ++i)
        full.push_back({0x1E0 + i, DeviceSystem::eFuseTableEntry(32 + i)});
    DeviceSystem& device = Nauv(full);
    const std::uint16_t data[8] = {1};
    EXPECT_EQ(device.eFuseWriteRegisters(0x40, 16, data), 0);
    EXPECT_TRUE(TraceHas("eFuseWriteRegisters: out of free E-fuse space!!!"));
    const std::uint8_t two[2] = {1, 2};
    EXPECT_EQ(device.eFusePhysicalWriteRegisters(0x1E0 + 15, 2, two), 0);
    EXPECT_TRUE(TraceHas("copy Length error !!!!!"));
    EXPECT_EQ(device.eFusePhysicalWriteRegisters(0x100, 17, two), 0);
}

TEST_F(ZvbEfuseTest, AByteWiseWriteSkipsZeroHighBytes)
{
    DeviceSystem& device = Nauv();
    const std::uint16_t request[] = {0x40, 4, 0x1234, 0x0056};
    EXPECT_EQ(device.eFuseWrite(request, 4), 1);
    std::uint8_t bytes[4] = {};
    device.eFuseReadBytes(0x40, 4, bytes);
    EXPECT_EQ(ZvbHex(bytes, 4), "34 12 56 00");
    std::size_t byteWrites = 0;
    const std::string trace = Trace();
    for (std::size_t at = trace.find("Offset=4"); at != std::string::npos; at = trace.find("Offset=4", at + 1))
        ++byteWrites;
    EXPECT_EQ(byteWrites, 3u) << "0x34 at 0x40, 0x12 at 0x41, 0x56 at 0x42, nothing at 0x43";
    const std::uint16_t tooShort[] = {0x40, 16, 1};
    EXPECT_EQ(device.eFuseWrite(tooShort, 3), 0) << "data words beyond the request";
}

TEST_F(ZvbEfuseTest, TheFreeBlockCountScansTheTable)
{
    SBytes used;
    for (unsigned i = 26; i < 30; ++i)
        used.push_back({0x1E0 + i, DeviceSystem::eFuseTableEntry(i)});
    DeviceSystem& device = Nauv(used);
    device.eFuseBlockFirst = 480;
    device.eFuseBlockLast = 509;
    EXPECT_EQ(device.eFuseGetFreeBlockCount(), 26);
}
