// The fixture values that tell fields apart: of the whole name, within the range, never twice.
#include <gtest/gtest.h>

#include "testsupport/DistinctValues.h"
#include "testsupport/QtPrinters.h"

namespace {

// The range -3..4 holds eight values for six names, so each name can get its own and Crowded() has
// to stay empty. The names differ in one digit or one word, where a value drawn from the name
// alone would most easily meet another's.
TEST(DistinctValuesTest, NamesThatDifferInOneCharacterGetTheirOwnValues)
{
    quiltest::CDistinctValues values;
    const QStringList names = {QString::fromUtf8("hysteresisEnd0"),   QString::fromUtf8("hysteresisEnd1"),
                               QString::fromUtf8("hysteresisStart0"), QString::fromUtf8("hysteresisStart1"),
                               QString::fromUtf8("group10.paGain"),   QString::fromUtf8("group11.paGain")};
    for (const QString& name : names) {
        const long long v = values.Int(name, -3, 4);
        EXPECT_GE(v, -3) << name.toStdString();
        EXPECT_LE(v, 4) << name.toStdString();
    }
    EXPECT_EQ(values.Given().size(), names.size());
    EXPECT_EQ(values.Crowded(), QStringList());
    // Steps of 1/8 within -8..7.96875: no value of another field, none off the step.
    for (const QString& name : names) {
        // The upper bound is off the step itself: the largest eighth below it is 7.875, which
        // leaves 128 values from -8.
        const double v = values.Number(name + QString::fromUtf8(".db"), -8, 7.96875, 0.125);
        // Eighths are exact in binary, so the comparison needs no tolerance: 0.375 * 8 is 3 and
        // survives the cast, while 0.4 * 8 is 3.2, is cut to 3 and fails.
        EXPECT_EQ(v * 8, double(static_cast<long long>(v * 8))) << name.toStdString();
        EXPECT_GE(v, -8);
        EXPECT_LT(v, 8);
    }
    // Given() now holds the integers and the eighths together, as text, so a value shared between
    // the two kinds would show here as well.
    EXPECT_EQ(quiltest::SharedValues(values.Given()), QStringList());
    // The same names give the same values in another fixture: a failure repeats.
    quiltest::CDistinctValues again;
    for (const QString& name : names)
        EXPECT_EQ(QString::number(again.Int(name, -3, 4)), values.Given().value(name)) << name.toStdString();
}

TEST(DistinctValuesTest, AFullRangeRepeatsAndTheRepeatIsNamed)
{
    quiltest::CDistinctValues values;
    values.Int(QString::fromUtf8("a"), 0, 1);
    values.Int(QString::fromUtf8("b"), 0, 1);
    // a and b have used up 0 and 1, so c must repeat one of them. Crowded() then names c alone,
    // not the field it collides with.
    values.Int(QString::fromUtf8("c"), 0, 1);
    EXPECT_EQ(values.Crowded(), QStringList({QString::fromUtf8("c")}));
    const QStringList shared = quiltest::SharedValues(values.Given());
    ASSERT_EQ(shared.size(), 1);
    EXPECT_TRUE(shared.front().contains(QString::fromUtf8("c"))) << shared.front().toStdString();
    EXPECT_EQ(quiltest::SharedValues(
                  {{QString::fromUtf8("x"), QString::fromUtf8("1")}, {QString::fromUtf8("y"), QString::fromUtf8("1")}}),
              QStringList({QString::fromUtf8("x and y both 1")}));
}

}  // namespace
