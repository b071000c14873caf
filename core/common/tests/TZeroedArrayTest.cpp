#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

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
