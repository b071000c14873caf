// The byte-order header every record and packet goes through: each width and order lands its
// bytes where the layout says, and the bounded forms never reach past a record.
#include "QuilByteOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

TEST(ByteOrderTest, EachWidthAndOrderPutsItsBytesInPlace)
{
    struct SCase {
        const char* name;
        void (*store)(std::uint8_t*);
        std::array<std::uint8_t, 4> bytes;
    };
    const SCase cases[] = {
        {"Le16", [](std::uint8_t* p) { quilbytes::StoreLe16(p, 0x1234); }, {0x34, 0x12, 0, 0}},
        {"Be16", [](std::uint8_t* p) { quilbytes::StoreBe16(p, 0x1234); }, {0x12, 0x34, 0, 0}},
        {"Le32", [](std::uint8_t* p) { quilbytes::StoreLe32(p, 0x12345678u); }, {0x78, 0x56, 0x34, 0x12}},
        {"Be32", [](std::uint8_t* p) { quilbytes::StoreBe32(p, 0x12345678u); }, {0x12, 0x34, 0x56, 0x78}},
        {"LeS16", [](std::uint8_t* p) { quilbytes::StoreLe<std::int16_t>(p, -2); }, {0xFE, 0xFF, 0, 0}},
    };
    for (const SCase& c : cases) {
        // At an odd address, as fields of packed records are.
        std::uint8_t buffer[6] = {};
        c.store(buffer + 1);
        EXPECT_EQ(buffer[0], 0) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(buffer[1 + i], c.bytes[std::size_t(i)]) << c.name << " byte " << i;
    }
    const std::uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(quilbytes::LoadLe16(bytes), 0x5678);
    EXPECT_EQ(quilbytes::LoadBe16(bytes), 0x7856);
    EXPECT_EQ(quilbytes::LoadLe32(bytes), 0x12345678u);
    EXPECT_EQ(quilbytes::LoadBe32(bytes), 0x78563412u);
    EXPECT_EQ(quilbytes::LoadLe<std::int32_t>(std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}.data()), -1);

    std::vector<std::uint8_t> packet;
    quilbytes::AppendBe<std::uint32_t>(packet, 1);
    quilbytes::AppendLe<std::uint16_t>(packet, 0x0A0B);
    EXPECT_EQ(packet, (std::vector<std::uint8_t>{0, 0, 0, 1, 0x0B, 0x0A}));
}

TEST(ByteOrderTest, BoundedFieldsStayInsideTheirRecord)
{
    const std::uint8_t record[] = {0x01, 0x80, 0xFF, 0x7F, 0x10};
    struct SCase {
        std::size_t offset;
        int width;
        bool isSigned;
        std::int64_t value;
    };
    const SCase cases[] = {
        {0, 1, false, 0x01},      {1, 1, true, -128},  {1, 2, false, 0xFF80}, {1, 2, true, -128},
        {2, 2, true, 0x7FFF},     {0, 4, false, 0x7FFF8001}, {1, 4, true, 0x107FFF80},
        {4, 2, false, 0},         // past the end
        {6, 1, false, 0},         // outside
        {0, 0, false, 0},         // no width
        {0, 9, false, 0},         // wider than a value
        {SIZE_MAX, 2, false, 0},  // an offset that wraps
    };
    for (const SCase& c : cases)
        EXPECT_EQ(quilbytes::LoadLeField(record, sizeof record, c.offset, c.width, c.isSigned), c.value)
            << c.offset << " " << c.width;

    EXPECT_EQ(quilbytes::LoadLeAt<std::uint32_t>(record, sizeof record, 1), 0x107FFF80u);
    EXPECT_EQ(quilbytes::LoadLeAt<std::uint32_t>(record, sizeof record, 2, 7u), 7u);
    EXPECT_EQ(quilbytes::LoadLeAt<std::uint16_t>(record, sizeof record, -1, 9), 9);
    EXPECT_EQ(quilbytes::LoadLeAt<std::uint16_t>(nullptr, 4, 0, 3), 3);

    std::uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    quilbytes::StoreLeField(out, 3, 1, 2, -2);
    EXPECT_EQ(out[1], 0xFE);
    EXPECT_EQ(out[2], 0xFF);
    quilbytes::StoreLeField(out, 3, 2, 2, 0);  // would reach byte 3, outside a 3-byte record
    EXPECT_EQ(out[2], 0xFF);
    EXPECT_EQ(out[3], 0xAA);
    quilbytes::StoreLeField(out, 3, SIZE_MAX, 2, 0);
    EXPECT_EQ(out[0], 0xAA);
}

}  // namespace
