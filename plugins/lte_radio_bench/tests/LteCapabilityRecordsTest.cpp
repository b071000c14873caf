// The capability and CA band information records decoded from bytes, without a target: the
// lookups by band, the combination count against the record's room, the element list's end and
// a record cut short.
#include "Controller/LteCapabilityRecords.h"

#include "QuilCoreCapability.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

using namespace lte_cap_record;

// The tests write bytes into this zeroed buffer at offsets taken with offsetof, so they check the
// byte layout itself. All zero means a combination count of 0 and rows that carry band 0.
std::vector<std::uint8_t> EmptyCaRecord()
{
    return std::vector<std::uint8_t>(sizeof(QUIL_LteCaBandInfo), 0);
}

// Puts the low byte first whatever the host's byte order. The caller keeps at + 4 within the
// record, since operator[] checks no bounds.
void PutLe32(std::vector<std::uint8_t>& record, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

TEST(LteCapabilityRecordsTest, WordsGiveTheirFlagsAndTheCarrierCount)
{
    // With bit 0 clear the expected count is 3, even with a 2 in the field above it. With bit 0
    // set the count is read from bit 2 up: (2 << 2) | 1 is 9 and gives 2, while a field of 7 gives
    // 3.
    struct SCase {
        std::uint32_t word;
        std::uint8_t txCc;
    } const cases[] = {{0u, 3}, {(1u << 2) | 1u, 1}, {(2u << 2) | 1u, 2}, {(7u << 2) | 1u, 3}, {0u << 2 | 1u, 0},
                       {(2u << 2), 3}};
    for (const SCase& c : cases)
        EXPECT_EQ(TxCcNum(c.word), c.txCc) << c.word;
    EXPECT_TRUE(WordBit(0x80000000u, 31));
    // Shifting a 32-bit word by 32 or by -1 is undefined in C++, so a bit number outside 0 to 31
    // has to give false without a shift.
    EXPECT_FALSE(WordBit(0xffffffffu, 32));
    EXPECT_FALSE(WordBit(0xffffffffu, -1));
}

TEST(LteCapabilityRecordsTest, RowsAreFoundByBandAndBandZeroIsNoBand)
{
    std::vector<std::uint8_t> record = EmptyCaRecord();
    // Row 3 of the 16-byte rows: the band is byte 0 and the twelve bytes handed back start at byte
    // 4, so the last of them is 0x10 + 11 = 0x1b.
    const std::size_t settings = offsetof(QUIL_LteCaBandInfo, rxSettings) + 16 * 3;
    record[settings] = 7;
    for (int i = 0; i < 12; ++i)
        record[settings + 4 + std::size_t(i)] = std::uint8_t(0x10 + i);
    const std::size_t rows = offsetof(QUIL_LteCaBandInfo, comboRows) + 16 * 5;
    record[rows] = 7;
    record[rows + 1] = 42;

    std::uint8_t entry[12] = {};
    ASSERT_TRUE(CaBandEntry(record.data(), record.size(), 7, entry));
    EXPECT_EQ(entry[0], 0x10);
    EXPECT_EQ(entry[11], 0x1b);
    // Row 3 is filled, but with band 7: the argument is matched against the band bytes and is no
    // row number.
    EXPECT_FALSE(CaBandEntry(record.data(), record.size(), 3, entry));

    std::uint8_t indexes[15] = {};
    ASSERT_TRUE(CaComboIndexesByBand(record.data(), record.size(), 7, indexes));
    EXPECT_EQ(indexes[0], 42);
    // Empty rows carry band 0: asking for band 0 finds none of them.
    EXPECT_FALSE(CaComboIndexesByBand(record.data(), record.size(), 0, indexes));

    // A record cut short answers nothing.
    EXPECT_FALSE(CaBandEntry(record.data(), settings, 7, entry));
    EXPECT_FALSE(CaComboIndexesByBand(record.data(), rows, 7, indexes));
    // The size has to be checked before the pointer is used.
    EXPECT_FALSE(CaBandEntry(nullptr, 0, 7, entry));
}

TEST(LteCapabilityRecordsTest, ACombinationIsWithinTheCountAndTheRecordsRoom)
{
    std::vector<std::uint8_t> record = EmptyCaRecord();
    const std::size_t combos = offsetof(QUIL_LteCaBandInfo, combos);
    record[combos + 16 * 2] = 41;
    record[combos + 16 * 106 + 15] = 9;
    struct SCase {
        std::int32_t count;
        int index;
        bool found;
    } const cases[] = {{3, 2, true},  {2, 2, false},  {0, 0, false},    {3, -1, false},
                       {107, 106, true}, {1000, 107, false}, {-5, 0, false}};
    for (const SCase& c : cases) {
        // A count of -5 is stored as 0xfffffffb and must be read back as signed, or index 0 would
        // pass as below a huge count. A count of 1000 does not open index 107 either, because row
        // 106 is the last.
        PutLe32(record, offsetof(QUIL_LteCaBandInfo, comboCount), std::uint32_t(c.count));
        std::uint8_t combo[16] = {};
        EXPECT_EQ(CaComboEntry(record.data(), record.size(), c.index, combo), c.found) << c.count << " " << c.index;
    }
    // The loop leaves the count at -5, which refuses every index, so it is set again before row 2
    // is read.
    PutLe32(record, offsetof(QUIL_LteCaBandInfo, comboCount), 3);
    std::uint8_t combo[16] = {};
    ASSERT_TRUE(CaComboEntry(record.data(), record.size(), 2, combo));
    EXPECT_EQ(combo[0], 41);
    EXPECT_FALSE(CaComboEntry(record.data(), combos + 16 * 2, 2, combo));
}

TEST(LteCapabilityRecordsTest, AClassGroupListsItsElementsUpToTheListsEnd)
{
    std::vector<std::uint8_t> record = EmptyCaRecord();
    // The groups form a grid stored row by row, with QUIL_LTE_CA_GROUPS categories to a row.
    const auto group = [](int row, int category) {
        return offsetof(QUIL_LteCaBandInfo, entries) +
               sizeof(QUIL_LteCaClassGroup) * std::size_t(row * QUIL_LTE_CA_GROUPS + category);
    };
    // first and last are element indexes and both belong to the group, so its count is last -
    // first + 1: 4 to 5 gives 2, and 5 to 4 gives 0.
    const auto setGroup = [&](int row, int category, std::uint8_t band, std::uint8_t route, std::uint8_t first,
                              std::uint8_t last) {
        const std::size_t at = group(row, category);
        record[at] = band;
        record[at + 1] = route;
        record[at + 2] = first;
        record[at + 3] = last;
    };
    const std::size_t elements = offsetof(QUIL_LteCaBandInfo, elements);
    const std::uint8_t element[6] = {2, 3, 1, 7, 0, 0};
    std::memcpy(&record[elements + 6 * 4], element, 6);
    setGroup(2, 1, 3, 9, 4, 5);
    // A group whose last elements lie beyond a record cut short.
    setGroup(4, 2, 20, 1, 250, 255);
    setGroup(5, 3, 28, 1, 5, 4);

    // Starting at -1 shows that the call wrote both values.
    int value = -1;
    int count = -1;
    std::uint8_t entries[15][6] = {};
    ASSERT_TRUE(CaBandCombinationList(record.data(), record.size(), 3, 1, &value, &count, entries));
    EXPECT_EQ(value, 9);
    EXPECT_EQ(count, 2);
    // The entry is no plain copy of the stored element: a 3 stands at index 2, the 1, 7, 0 after
    // it move up by one, and the last stored byte drops out.
    const std::uint8_t expected[6] = {2, 3, 3, 1, 7, 0};
    EXPECT_EQ(std::memcmp(entries[0], expected, 6), 0);

    EXPECT_FALSE(CaBandCombinationList(record.data(), record.size(), 3, 0, &value, &count, entries));
    EXPECT_FALSE(CaBandCombinationList(record.data(), record.size(), 3, 4, &value, &count, entries));
    EXPECT_FALSE(CaBandCombinationList(record.data(), record.size(), 3, -1, &value, &count, entries));
    EXPECT_FALSE(CaBandCombinationList(record.data(), record.size(), 3, 1, nullptr, &count, entries));
    // An empty group (last before first) gives its count and no list.
    EXPECT_FALSE(CaBandCombinationList(record.data(), record.size(), 28, 3, &value, &count, entries));
    // The count is written even though the call returns false, so a caller can't take false to
    // mean untouched outputs.
    EXPECT_EQ(count, 0);
    // 255 - 250 + 1 = 6. An end of 255 is the largest byte value, so a loop that counts in a byte
    // up to and including it would never stop.
    ASSERT_TRUE(CaBandCombinationList(record.data(), record.size(), 20, 2, &value, &count, entries));
    EXPECT_EQ(count, 6);
    // Elements beyond the bytes given are refused, not read.
    EXPECT_FALSE(CaBandCombinationList(record.data(), elements + 6 * 253, 20, 2, &value, &count, entries));
    EXPECT_FALSE(CaBandCombinationList(record.data(), elements, 3, 1, &value, &count, entries));
}

}  // namespace
