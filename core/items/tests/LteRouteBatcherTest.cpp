// The route batcher: how records of type-1 and type-2 routes are grouped into the batches the
// target takes, under count, byte and block limits, with and without splitting records.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/lte/CRouteBatcher.h"

namespace {

using Records = std::vector<CRouteBatcher::SRecord>;

Records Routes(int count, int routeType, int bytes, int blocks = 1)
{
    return Records(static_cast<std::size_t>(count), CRouteBatcher::SRecord{routeType, bytes, blocks});
}

Records operator+(Records a, const Records& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The number of entries of each batch.
std::vector<int> Sizes(const std::vector<CRouteBatcher::Batch>& batches)
{
    std::vector<int> sizes;
    for (const CRouteBatcher::Batch& batch : batches)
        sizes.push_back(static_cast<int>(batch.size()));
    return sizes;
}

TEST(LteRouteBatcher, BatchSplitsOfTheLteCommands)
{
    const CRouteBatcher::SLimits v2 = CRouteBatcher::LteCaPathLossV2Limits();
    const CRouteBatcher::SLimits v3 = CRouteBatcher::LteCaPathLossV3Limits();
    const CRouteBatcher::SLimits tpc = CRouteBatcher::LteTpcRouteLimits();
    struct SCase {
        const char* what;
        Records records;
        CRouteBatcher::SLimits limits;
        std::vector<int> sizes;
    };
    const SCase cases[] = {
        {"V2: 70 type-1 routes", Routes(70, 1, 770), v2, {65, 5}},
        {"V2: 65 type-1 routes fit one batch", Routes(65, 1, 770), v2, {65}},
        {"V2: 6 type-2 routes", Routes(6, 2, 10130), v2, {5, 1}},
        // 60 x 770 + 10130 is over 51200 bytes.
        {"V2: 60 type-1 and one type-2 route", Routes(60, 1, 770) + Routes(1, 2, 10130), v2, {60, 1}},
        {"V3: 60 type-1 routes", Routes(60, 1, 890), v3, {57, 3}},
        {"V3: 4 type-2 routes", Routes(4, 2, 13490), v3, {3, 1}},
        // 13490 + 20 x 890 = 31290 bytes.
        {"V3: one type-2 and 20 type-1 routes", Routes(1, 2, 13490) + Routes(20, 1, 890), v3, {21}},
        // Three type-2 entries close the batch although a type-1 entry would still fit.
        {"V3: 3 type-2 routes then a type-1 route", Routes(3, 2, 13490) + Routes(1, 1, 890), v3, {3, 1}},
        {"TPC: 33 records", Routes(33, 1, 1576), tpc, {32, 1}},
        {"TPC: 32 records", Routes(32, 1, 1576), tpc, {32}},
        {"nothing to send", Records{}, v2, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<CRouteBatcher::Batch> batches = CRouteBatcher::Plan(c.records, c.limits);
        EXPECT_EQ(Sizes(batches), c.sizes);
        // Every record goes exactly once, in order, whole.
        int next = 0;
        for (const CRouteBatcher::Batch& batch : batches) {
            for (const CRouteBatcher::SEntry& entry : batch) {
                EXPECT_EQ(entry, (CRouteBatcher::SEntry{next, 0, 1}));
                ++next;
            }
        }
        EXPECT_EQ(next, static_cast<int>(c.records.size()));
    }
}

TEST(LteRouteBatcher, BlockLimitsAndSplitRecords)
{
    // Whole records up to 135 blocks per batch: exactly 135 go in one, one block more opens the next.
    CRouteBatcher::SLimits whole;
    whole.maxBlocks = 135;
    EXPECT_EQ(Sizes(CRouteBatcher::Plan(Routes(33, 1, 0, 4) + Routes(3, 1, 0, 1), whole)), (std::vector<int>{36}));
    EXPECT_EQ(Sizes(CRouteBatcher::Plan(Routes(33, 1, 0, 4) + Routes(4, 1, 0, 1), whole)), (std::vector<int>{36, 1}));

    // Type-2 records split block by block at three blocks per batch; type-1 records stay whole.
    CRouteBatcher::SLimits split;
    split.maxBlocks = 3;
    split.splitType2 = true;
    const std::vector<CRouteBatcher::Batch> batches = CRouteBatcher::Plan(Routes(2, 2, 0, 2), split);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0], (CRouteBatcher::Batch{{0, 0, 2}, {1, 0, 1}}));
    EXPECT_EQ(batches[1], (CRouteBatcher::Batch{{1, 1, 1}}));

    // A record alone over the limit still goes, in a batch of its own.
    EXPECT_EQ(Sizes(CRouteBatcher::Plan(Routes(1, 1, 60000) + Routes(1, 1, 100), CRouteBatcher::LteCaPathLossV2Limits())),
              (std::vector<int>{1, 1}));
}

}  // namespace
