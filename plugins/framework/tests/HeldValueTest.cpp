// What a page is given of a number the handset holds, and the word an inverse-slope record keeps
// of a typed slope.
#include <cmath>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <QJsonObject>

#include "framework/model/InverseSlope.h"
#include "framework/model/ValueKinds.h"

namespace {

TEST(HeldDecimalTextTest, AHeldNumberReadsBackAsItselfAndShowsAtTheBoxsDecimals)
{
    struct SCase {
        double held;
        int decimals;
        const char* text;
    };
    const SCase cases[] = {
        {-48.28125, 5, "-48.28125"},   {23.15625, 5, "23.15625"},   {-1000.03125, 5, "-1000.03125"},
        {2.0, 5, "2.00000"},           {-60.5, 0, "-60.5"},         {-1000.03125, 0, "-1000.03125"},
        {20.8, 0, "20.8"},             {0.0, 0, "0"},               {1.0 / 3.0, 2, "0.3333333333333333"},
        {-127.99609375, 2, "-127.99609375"}, {31.0303030303030303, 4, "31.03030303030303"},
        {-0.0, 5, "-0.00000"},         {-0.0, 0, "-0"},
    };
    for (const SCase& c : cases) {
        const QString text = value_kinds::HeldDecimalText(c.held, c.decimals);
        EXPECT_EQ(text, QLatin1String(c.text)) << c.held << " at " << c.decimals;
        EXPECT_EQ(text.toDouble(), c.held) << text.toStdString();
        EXPECT_EQ(std::signbit(text.toDouble()), std::signbit(c.held)) << text.toStdString();
    }
}

// A decimal box offers only values its record carries at the box's decimals: each limit moves
// inward to the nearest value the box shows, and what a box holds for a default or a choice lies
// within those.
TEST(ShownDecimalLimitsTest, ABoxsLimitsAreValuesItsRecordCarriesAtItsDecimals)
{
    struct SCase {
        double minimum;
        double maximum;
        int decimals;
        double shownMinimum;
        double shownMaximum;
    };
    const SCase cases[] = {
        {-128, 127.996094, 1, -128, 127.9},    {-128, 127.996094, 2, -128, 127.99},
        {-127.996094, 128, 1, -127.9, 128},    {-1024, 1024, 1, -1024, 1024},
        {2.3, 4.7, 2, 2.3, 4.7},               {-32.99, 31.96875, 0, -32, 31},
        {-0.05, 0.05, 1, 0, 0},                {0.01, 0.04, 1, 0.01, 0.04},  // no value between: as given
        {-128, 127.996094, -1, -128, 127.996094},
    };
    for (const SCase& c : cases) {
        const auto [low, high] = value_kinds::ShownDecimalLimits(c.minimum, c.maximum, c.decimals);
        EXPECT_EQ(low, c.shownMinimum) << c.minimum << ".." << c.maximum << " at " << c.decimals;
        EXPECT_EQ(high, c.shownMaximum) << c.minimum << ".." << c.maximum << " at " << c.decimals;
    }
    const value_kinds::SValueKind& point = *value_kinds::Find(QString::fromUtf8("pointRange"));
    const QJsonObject limits{{"min", -128}, {"max", 127.996094}};
    EXPECT_EQ(value_kinds::ShownLimits(limits, 1), QJsonObject({{"min", -128}, {"max", 127.9}}));
    // A default at the record's limit, or one the box would round past it, is held at the shown one.
    EXPECT_EQ(value_kinds::HeldNumber(point, QString::fromUtf8("127.996094"), limits, 1), QString::fromUtf8("127.9"));
    EXPECT_EQ(value_kinds::HeldNumber(point, QString::fromUtf8("127.96"), limits, 1), QString::fromUtf8("127.9"));
    EXPECT_EQ(value_kinds::HeldNumber(point, QString::fromUtf8("23"), limits, 1), QString::fromUtf8("23.0"));
    EXPECT_EQ(value_kinds::ChosenNumber(point, QJsonObject({{"min", 127.9}, {"max", 127.996094}}), 1),
              QString::fromUtf8("127.9"));
}

TEST(HeldDecimalTextTest, ASlopeHeldAsAFloatReadsBackAsThatFloat)
{
    struct SCase {
        float held;
        int decimals;
        const char* text;
    };
    const SCase cases[] = {{4096.0f / 3.0f, 0, "1365.3334"}, {4096.0f / 3000.0f, 0, "1.3653333"}, {2.0f, 0, "2"},
                           {0.5f, 4, "0.5000"},            {-1.6f, 3, "-1.600"},  {-0.0f, 4, "-0.0000"},
                           // A float whose text needs all nine significant digits.
                           {4096.0f / 277.0f, 0, "14.7870035"}};
    for (const SCase& c : cases) {
        const QString text = value_kinds::HeldSingleText(c.held, c.decimals);
        EXPECT_EQ(text, QLatin1String(c.text)) << c.held;
        EXPECT_EQ(text.toFloat(), c.held) << text.toStdString();
    }
}

TEST(InverseSlopeTest, ATypedSlopeIsKeptAsTheNearestWordWithinTheLimits)
{
    constexpr std::int64_t kLow32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh32 = std::numeric_limits<std::int32_t>::max();
    struct SCase {
        std::int64_t word;  // the record's own rounding of the typed slope
        double typed;
        double minimum;
        double maximum;
        std::int64_t lowest;
        std::int64_t highest;
        std::int64_t kept;
    };
    const SCase cases[] = {
        {132, 31.0, -32, 31, kLow32, kHigh32, 133},     // 31.0303 is past 31: 30.797 is kept
        {132, 30.95, -32, 31, kLow32, kHigh32, 133},
        {133, 30.797, -32, 31, kLow32, kHigh32, 133},   // within: as it came
        {-128, -32.0, -32, 31, kLow32, kHigh32, -128},  // exactly the minimum
        {-127, -32.2, -32, 31, kLow32, kHigh32, -128},  // -32.25 is past -32
        {127, 32.2, -32, 32, kLow32, kHigh32, 128},     // 32.25 is past 32; 32 itself is inside
        {0, -2147483648.0, -2147483648.0, 2147483647.0, -32768, 32767, -1},
        {0, 2147483647.0, -2147483648.0, 2147483647.0, -32768, 32767, 1},
        {0, 0.0, -32, 31, kLow32, kHigh32, 0},          // no slope stays no slope
        {1, 4096.0, 0.062501, 2147483647.0, 1, 65535, 1},
        {65535, 0.062501, 0.062501, 2147483647.0, 1, 65535, 65534},  // 0.0625009 is below it
        {kHigh32, 31.0, 40, 50, kLow32, kHigh32, kHigh32},  // the word range ends first
    };
    for (const SCase& c : cases)
        EXPECT_EQ(inverse_slope::WordWithinLimits(c.word, c.typed, c.minimum, c.maximum, c.lowest, c.highest), c.kept)
            << c.word << " for " << c.typed;
}

}  // namespace
