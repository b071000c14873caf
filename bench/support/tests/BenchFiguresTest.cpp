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

TEST(BenchFiguresTest, RoundsOfAPairTakeTurnsAndAWarmUpIsNotCounted)
{
    std::string order;
    int run = 0;
    // The warm-up (the first two runs) is slow; later a busy moment lands on one raw run and the
    // our run right after it, in the middle of the second pair.
    const auto timed = [&](char side, double seconds) {
        order += side;
        ++run;
        return run <= 2 ? seconds * 50 : run == 9 || run == 10 ? seconds * 4 : seconds;
    };
    bench::SPairing pairing;
    pairing.pairs = 5;
    pairing.rounds = 3;
    pairing.warmUp = true;
    const std::vector<double> ratios =
        bench::PairedRuns([&] { return timed('o', 2.0); }, [&] { return timed('r', 1.0); }, pairing);
    EXPECT_EQ(order, "or" "orroor" "roorro" "orroor" "roorro" "orroor");
    ASSERT_EQ(ratios.size(), 5u);
    // Each pair's ratio is its sums' ratio: the busy pair's (8+2+2)/(4+1+1) is still 2.
    for (const double ratio : ratios)
        EXPECT_DOUBLE_EQ(ratio, 2.0);
}

TEST(BenchFiguresTest, AFailedRoundLeavesItsPairOut)
{
    int run = 0;
    bench::SPairing pairing;
    pairing.rounds = 2;
    // The fifth call of ours is the first round of the third pair.
    const std::vector<double> ratios =
        bench::PairedRuns([&] { return ++run == 5 ? 0.0 : 3.0; }, [] { return 1.0; }, pairing);
    EXPECT_EQ(ratios, std::vector<double>(4, 3.0));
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
