#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "common/TZeroedArray.h"

namespace {

struct SZeroedTestRecord {
    std::int16_t values[9];
    double gain;
    std::uint8_t flag;
};

}  // namespace

// A store starts as value-initialised records: every field of every record reads zero, also
// after a move and in a block made for one record.
TEST(TZeroedArrayTest, RecordsStartAsZeroAndKeepWhatIsWritten)
{
    TZeroedArray<SZeroedTestRecord> records(4096);
    ASSERT_EQ(records.size(), 4096u);
    for (const SZeroedTestRecord& r : records) {
        EXPECT_EQ(r.gain, 0.0);
        EXPECT_EQ(r.flag, 0);
        for (std::int16_t v : r.values)
            ASSERT_EQ(v, 0);
    }
    records[4095].values[8] = -7;
    records.at(3).gain = 1.5;

    TZeroedArray<SZeroedTestRecord> moved(std::move(records));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(moved[4095].values[8], -7);
    EXPECT_EQ(moved[3].gain, 1.5);
    EXPECT_EQ(moved.end() - moved.begin(), 4096);

    TZeroedArray<SZeroedTestRecord> assigned;
    EXPECT_TRUE(assigned.empty());
    assigned = std::move(moved);
    EXPECT_EQ(assigned[4095].values[8], -7);

    const TZeroedPtr<SZeroedTestRecord> one = MakeZeroed<SZeroedTestRecord>();
    EXPECT_EQ(one->values[0], 0);
    EXPECT_EQ(one->gain, 0.0);
}

TEST(TZeroedArrayTest, AtRefusesIndexesBeyondTheRecords)
{
    TZeroedArray<std::uint8_t> bytes(3);
    EXPECT_NO_THROW(bytes.at(2));
    EXPECT_THROW(bytes.at(3), std::out_of_range);
    const TZeroedArray<std::uint8_t> none;
    EXPECT_THROW(none.at(0), std::out_of_range);
}

// A mapped block reads zero, keeps what is written, and takes memory only for the pages written:
// a store for every route of the largest target costs nothing for the routes left empty.
TEST(TZeroedArrayTest, MappedBlocksTakeMemoryOnlyWhereWritten)
{
    const long page = sysconf(_SC_PAGESIZE);
    ASSERT_GT(page, 0);
    constexpr std::size_t kBytes = 4u << 20;
    auto* block = static_cast<std::uint8_t*>(QuilAllocZeroedBlock(kBytes, true));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kZeroedAlignment, 0u);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[kBytes - 1], 0);
    block[kBytes / 2] = 7;
    block[kBytes - 1] = 9;

    // Pages resident over the whole block: the header's page and the two written ones.
    auto* first = reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(block) & ~(page - 1));
    const std::size_t pages = (block + kBytes - first + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(mincore(first, pages * page, resident.data()), 0);
    std::size_t count = 0;
    for (unsigned char r : resident)
        count += r & 1;
    EXPECT_LE(count, 3u);
    EXPECT_EQ(block[kBytes / 2], 7);
    QuilFreeZeroed(block);

    // Blocks from calloc and empty ones go back the same way.
    auto* small = static_cast<std::uint8_t*>(QuilAllocZeroedBlock(100, false));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small[99], 0);
    QuilFreeZeroed(small);
    QuilFreeZeroed(nullptr);
    EXPECT_EQ(QuilAllocZeroedBlock(static_cast<std::size_t>(-1), true), nullptr);
}
