#include "ZvbTestSupport.h"

#include <map>

namespace {

// An engine whose register operations reach a register file of the test's own, so the
// attenuator settings can be read back bit by bit.
class CZvbRegisterEngine : public ULMAX
{
public:
    int PLOX_MacRegRead(unsigned int Offset, unsigned int* value) override
    {
        *value = registers[Offset];
        return 1;
    }
    int PLOX_MacRegWrite(unsigned int Offset, unsigned int Data) override
    {
        registers[Offset] = Data;
        writes.emplace_back(Offset, Data);
        return 1;
    }
    int PLOX_GPIORegRead(unsigned int Offset, unsigned int* value) override { return PLOX_MacRegRead(Offset, value); }
    int PLOX_GPIORegWrite(unsigned int Offset, unsigned int Data) override { return PLOX_MacRegWrite(Offset, Data); }

    std::map<unsigned, unsigned> registers;
    std::vector<std::pair<unsigned, unsigned>> writes;
};

class ZvbAttenuatorTest : public CZvbTest
{
protected:
    void SetUp() override
    {
        CZvbTest::SetUp();
        m_engine.Device().SetSleep([this](int ms) { m_slept += ms; });
    }
    CZvbRegisterEngine m_engine;
    int m_slept = 0;
};

TEST_F(ZvbAttenuatorTest, GpioAttenuatorDataAndRangeBits)
{
    struct SCase { unsigned db; unsigned data; unsigned rangeSet; unsigned rangeClear; };
    // data: bits 27-31 of 0x8300B060; range lines of 0x8300B070 after the latch.
    const SCase cases[] = {
        {0, 0xF8000000, 0x04000083, 0x02000010},
        {31, 0x00000000, 0x04000083, 0x02000010},
        {32, 0xF8000000, 0x04000080, 0x02000013},
        {63, 0x78000000, 0x02000011, 0x04000082},
        {94, 0x80000000, 0x00000000, 0x06000093},
    };
    for (const SCase& c : cases) {
        m_engine.registers.clear();
        m_engine.registers[0x8300B060] = 0x07FFFFFF;
        m_engine.registers[0x8300B070] = 0x00000004;
        ASSERT_EQ(m_engine.PLOX_SetDBForattenuator(c.db), 1);
        EXPECT_EQ(m_engine.registers[0x8300B060], 0x07FFFFFFu | c.data) << c.db;
        const unsigned b070 = m_engine.registers[0x8300B070];
        EXPECT_EQ(b070 & c.rangeSet, c.rangeSet) << c.db;
        EXPECT_EQ(b070 & c.rangeClear, 0u) << c.db;
        EXPECT_EQ(b070 & 4u, 0u) << "latch released";
        ASSERT_GE(m_engine.writes.size(), 2u);
        EXPECT_EQ(m_engine.writes[m_engine.writes.size() - 2].second & 4u, 4u) << "latch pulsed";
        EXPECT_EQ(m_engine.registers[0x81023020] & 0xF0u, 0x80u);
        EXPECT_EQ(m_engine.registers[0x8102302C], 0x88888000u);
    }
}

TEST_F(ZvbAttenuatorTest, FourChannelAttenuatorLatchesItsChannel)
{
    struct SCase { int ch; unsigned db; unsigned data; unsigned set; unsigned clear; unsigned latch; };
    // data bits 25, 24, 23, 22, 17 of 0xB0000620; range bits 14, 15, 16.
    const SCase cases[] = {
        {2, 95, 0x00800000, 0x00010000, 0x0000C000, 1u << 27},
        {0, 64, 0x03C00000, 0x00010000, 0x0000C000, 0x3C000000},
        {1, 0, 0x03C20000, 0x0001C000, 0x00000000, 1u << 26},
        {4, 40, 0x02C20000, 0x00004000, 0x00018000, 1u << 29},
    };
    for (const SCase& c : cases) {
        m_engine.registers.clear();
        m_engine.writes.clear();
        m_engine.registers[0xB0000060] = 0x808;
        ASSERT_EQ(m_engine.PLOX_SetDataFor4ChAttenuator(c.ch, c.db), 1);
        const unsigned r = m_engine.registers[0xB0000620];
        EXPECT_EQ(r & 0x03C20000u, c.data) << c.ch << "/" << c.db;
        EXPECT_EQ(r & c.set, c.set) << c.ch << "/" << c.db;
        EXPECT_EQ(r & c.clear, 0u) << c.ch << "/" << c.db;
        EXPECT_EQ(r & 0x3C000000u, 0u) << "latch released";
        ASSERT_EQ(m_engine.writes.size(), 4u);
        EXPECT_EQ(m_engine.writes[2].second & 0x3C000000u, c.latch);
        EXPECT_EQ(m_engine.registers[0xB0000060], 0x404u);
        EXPECT_EQ(m_engine.registers[0xB0000600], 0x3FC3C000u);
    }
    EXPECT_EQ(m_slept, 4);
}

}  // namespace
