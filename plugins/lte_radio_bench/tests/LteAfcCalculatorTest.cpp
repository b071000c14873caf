// The AFC page's calculator: the worked example and the rounding and factor edges.
#include <gtest/gtest.h>

#include "Controller/CLteAfcCalculator.h"

namespace {

TEST(LteAfcCalculatorTest, GivesTheInitialDacAndTheSlope)
{
    struct SCase {
        std::int16_t d0, d1;
        double f0, f1;
        std::uint16_t ul;
        bool valid;
        std::int16_t init;
        float slope;
    };
    const SCase cases[] = {
        {3800, 4500, 1200, -200, 18000, true, 4400, -1.0f},      // the worked example
        {3800, 4500, 1200, -200, 0, true, 4400, -18000.0f},      // UL 0 is taken as 1: factor 9000
        {0, 2, 1, -1, 9000, true, 1, -1.0f},                     // x = 1 exactly
        {4399, 4400, 1, -1, 9000, true, 4400, -2.0f},            // x = 4399.5 rounds away from zero
        {-1, 0, 1, -1, 9000, true, -1, -2.0f},                   // x = -0.5 rounds to -1
        {100, 100, 1, 2, 9000, false, 0, 0.0f},                  // equal DACs: no line
        {100, 200, 5, 5, 9000, false, 0, 0.0f},                  // equal errors as numbers
    };
    for (const SCase& c : cases) {
        const auto r = CLteAfcCalculator::Evaluate(c.d0, c.d1, c.f0, c.f1, c.ul);
        EXPECT_EQ(r.valid, c.valid) << c.d0 << " " << c.d1;
        if (!c.valid)
            continue;
        EXPECT_EQ(r.initAfcDac, c.init) << c.d0 << " " << c.d1;
        EXPECT_FLOAT_EQ(r.slope, c.slope) << c.d0 << " " << c.d1;
    }
}

}  // namespace
