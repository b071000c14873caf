// The value forms of the V7 items: blocks of a frequency list and the DC-DC level texts.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/multirat/V7Values.h"

namespace {

TEST(V7ValuesTest, BlocksOfAFrequencyList)
{
    struct SCase {
        const char* what;
        int nonZero;  // leading non-zero frequencies, then zeros
        int firstScanIndex;
        int blocks;
    };
    const SCase cases[] = {
        {"16 then zeros", 16, 0, 2},     {"15 then zeros", 15, 0, 1},       {"all 64", 64, 0, 4},
        {"first is zero", 0, 0, 1},      {"47 then zeros", 47, 0, 3},       {"63 then zero", 63, 0, 4},
        {"path loss: first is zero", 0, 1, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> frequencies(64, 0);
        for (int i = 0; i < c.nonZero; ++i)
            frequencies[static_cast<std::size_t>(i)] = 1920000u + static_cast<std::uint32_t>(i);
        EXPECT_EQ(v7_values::BlockCountOfFrequencies(frequencies.data(), c.firstScanIndex), c.blocks);
    }
    // The path loss counts index 0 whatever it holds: a zero there, then 20 values.
    std::vector<std::uint32_t> frequencies(64, 0);
    for (int i = 1; i <= 20; ++i)
        frequencies[static_cast<std::size_t>(i)] = 100u;
    EXPECT_EQ(v7_values::BlockCountOfFrequencies(frequencies.data(), 1), 2);
    EXPECT_EQ(v7_values::BlockCountOfFrequencies(frequencies.data(), 0), 1);
}

TEST(V7ValuesTest, DcDcLevelTexts)
{
    EXPECT_EQ(v7_values::DcDcLevelText(12), "1.2V");
    EXPECT_EQ(v7_values::DcDcLevelText(1), "0.1V");
    EXPECT_EQ(v7_values::DcDcLevelText(0), "0.0V");
    EXPECT_EQ(v7_values::DcDcLevelText(255), "25.5V");

    struct SCase {
        const char* text;
        bool ok;
        int level;  // the level after reading into 77
    };
    const SCase cases[] = {
        {"1.2V", true, 12}, {"2.3V", true, 23}, {"3.35V", true, 33}, {"4", true, 77},  {"V", true, 77},
        {"", true, 77},     {"12", true, 10},   {"abV", false, 77},  {"1,2V", false, 77}, {"-0.1V", true, 255},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint8_t level = 77;
        EXPECT_EQ(v7_values::ParseDcDcLevelText(c.text, &level), c.ok);
        EXPECT_EQ(level, c.level);
    }
    // Every level survives its text.
    for (int level = 0; level <= 255; ++level) {
        std::uint8_t back = 0;
        ASSERT_TRUE(v7_values::ParseDcDcLevelText(v7_values::DcDcLevelText(static_cast<std::uint8_t>(level)), &back));
        EXPECT_EQ(back, level) << level;
    }
}

}  // namespace
