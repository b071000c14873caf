#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include <cctype>
#include <cerrno>
#include <ostream>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "common/TZeroedArray.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUIL_TEST_CHECKED_ACCESSES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIL_TEST_CHECKED_ACCESSES 1
#endif
#endif
#ifdef QUIL_TEST_CHECKED_ACCESSES
#include <sanitizer/asan_interface.h>
#endif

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

namespace {

std::size_t PageBytes()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Whether any page of [begin, begin + bytes) is still mapped.
bool AnyPageMapped(const void* begin, std::size_t bytes)
{
    const std::size_t page = PageBytes();
    const auto first = reinterpret_cast<std::uintptr_t>(begin) & ~(page - 1);
    const std::size_t pages = (reinterpret_cast<std::uintptr_t>(begin) + bytes - first + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    for (std::size_t i = 0; i < pages; ++i) {
        errno = 0;
        if (mincore(reinterpret_cast<void*>(first + i * page), page, &resident[i]) == 0)
            return true;
        if (errno != ENOMEM)
            return true;
    }
    return false;
}

}  // namespace

// Large stores are given back to the system when freed, in every build: a core that drops its
// items leaves no tens of MiB of zeros in the heap or in a quarantine, and any use of a freed
// store faults instead of reading stale records.
TEST(TZeroedArrayTest, LargeBlocksGoBackToTheSystemWhenFreed)
{
    constexpr std::size_t kBytes = 3u << 20;
    auto* block = static_cast<std::uint8_t*>(QuilAllocZeroed(kBytes));
    ASSERT_NE(block, nullptr);
    block[0] = 1;
    block[kBytes - 1] = 2;
    ASSERT_TRUE(AnyPageMapped(block, kBytes));
    QuilFreeZeroed(block);
    EXPECT_FALSE(AnyPageMapped(block, kBytes));
}

// Every byte of a large block reads zero, also when the block takes the place of one just freed
// that was written all over.
TEST(TZeroedArrayTest, AReusedMappingReadsZeroAgain)
{
    constexpr std::size_t kBytes = 64u * 1024 + 5;
    for (int round = 0; round < 2; ++round) {
        auto* block = static_cast<std::uint8_t*>(QuilAllocZeroed(kBytes));
        ASSERT_NE(block, nullptr);
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < kBytes; ++i)
            nonZero += block[i] != 0;
        EXPECT_EQ(nonZero, 0u) << "round " << round;
        for (std::size_t i = 0; i < kBytes; ++i)
            block[i] = 0xA5;
        QuilFreeZeroed(block);
    }
}

#ifdef QUIL_TEST_CHECKED_ACCESSES

namespace {

struct SStrayAccess {
    const char* name;
    std::size_t bytes;
    bool mapped;
    std::ptrdiff_t offset;  // from the first record
};

void PrintTo(const SStrayAccess& access, std::ostream* out)
{
    *out << access.name;
}

// Mapped blocks whose end falls inside a shadow granule and on a page (the guard is then the
// extra page alone), and the header in front.
const SStrayAccess kStrayAccesses[] = {
    {"one byte past an odd end", 20001, true, 20001},
    {"one byte past a page end", 4 * 4096 - 16, true, 4 * 4096 - 16},
    {"one byte before the start", 20001, true, -1},
};

}  // namespace

class TZeroedArrayStrayAccessDeathTest : public ::testing::TestWithParam<SStrayAccess> {};

// A write just outside a block is reported by the checker, mapped blocks included.
TEST_P(TZeroedArrayStrayAccessDeathTest, IsReported)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const SStrayAccess& access = GetParam();
    auto* block = static_cast<volatile std::uint8_t*>(QuilAllocZeroedBlock(access.bytes, access.mapped));
    ASSERT_NE(block, nullptr);
    EXPECT_DEATH(block[access.offset] = 1, "AddressSanitizer: use-after-poison");
    // The block itself stays open to every byte.
    block[0] = 1;
    block[access.bytes - 1] = 1;
    QuilFreeZeroed(const_cast<std::uint8_t*>(block));
}

INSTANTIATE_TEST_SUITE_P(Blocks, TZeroedArrayStrayAccessDeathTest, ::testing::ValuesIn(kStrayAccesses),
                         [](const ::testing::TestParamInfo<SStrayAccess>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// A large block under the checker is mapped with its guards, and its shadow is clean again once
// it is freed: a later mapping at the same addresses must not report its own records as stray.
TEST(TZeroedArrayTest, AFreedMappingLeavesNoPoisonedShadow)
{
    const std::size_t page = PageBytes();
    for (const std::size_t bytes : {std::size_t{16 * 1024}, std::size_t{20001}, std::size_t{5u << 20}}) {
        auto* block = static_cast<char*>(QuilAllocZeroed(bytes));
        ASSERT_NE(block, nullptr);
        char* const before = block - kZeroedAlignment;
        const std::size_t span = kZeroedAlignment + bytes + page;
        EXPECT_EQ(__asan_region_is_poisoned(block, bytes), nullptr) << bytes;
        EXPECT_EQ(__asan_region_is_poisoned(before, kZeroedAlignment), before) << bytes;
        EXPECT_EQ(__asan_region_is_poisoned(block + bytes, page), block + bytes) << bytes;
        QuilFreeZeroed(block);
        EXPECT_EQ(__asan_region_is_poisoned(before, span), nullptr) << bytes;
    }
}

#endif
