// The pairing every benchmark program takes its figures from: the two sides of a pair run one
// right after the other, in turns, and a figure holds on the median of the pairs' ratios.
#include "support/BenchFigures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BenchFiguresTest, PairsRunBothSidesBackToBackInTurns)
{
    std::string order;
    // A slow moment lands on the third and fourth runs: the runs of one pair.
    int run = 0;
    const auto timed = [&](char side, double seconds) {
        order += side;
        ++run;
        return run == 3 || run == 4 ? seconds * 10 : seconds;
    };
    const std::vector<double> ratios =
        bench::PairedRuns([&] { return timed('o', 2.0); }, [&] { return timed('r', 1.0); }, 5);
    EXPECT_EQ(order, "orroorroor");
    EXPECT_EQ(ratios, std::vector<double>(5, 2.0));
}

TEST(BenchFiguresTest, AFailedRunLeavesItsPairOut)
{
    int run = 0;
    const std::vector<double> ratios = bench::PairedRuns([&] { return ++run == 3 ? 0.0 : 3.0; }, [] { return 1.0; }, 5);
    EXPECT_EQ(ratios, std::vector<double>(4, 3.0));
}

TEST(BenchFiguresTest, AFigureHoldsOnItsMedianOverEnoughPairs)
{
    struct SCase {
        std::vector<double> ratios;
        double limit;
        bool holds;
    };
    const SCase cases[] = {
        {{1.0, 1.1, 1.2, 5.0, 9.0}, 1.3, true},    // two slow pairs do not sink it
        {{1.0, 1.4, 1.5, 1.6, 0.5}, 1.3, false},   // the median is over the limit
        {{1.0, 1.0, 1.0, 1.0}, 1.3, false},        // fewer than five pairs
        {{}, 1.3, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(bench::PrintFigure("ratio", c.ratios, c.limit), c.holds) << c.ratios.size();
    const bench::SSpread s = bench::SpreadOf({3.0, 1.0, 2.0, 4.0});
    EXPECT_EQ(s.min, 1.0);
    EXPECT_EQ(s.median, 2.5);
    EXPECT_EQ(s.max, 4.0);
    EXPECT_EQ(s.runs, 4);
}

}  // namespace
