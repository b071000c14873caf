// What a page is given of a number the handset holds, and the word an inverse-slope record keeps
// of a typed slope.
#include <cmath>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <QJsonArray>
#include <QJsonObject>

#include "framework/model/ImportJudge.h"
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

// A decimal box's ends are the record's extreme values, shown at decimals that carry them: a box
// of fewer decimals (none included) shows more, never an end moved inward to a value the record
// does not hold at its end, nor one rounded past it.
TEST(BoxEndsTest, ABoxsEndsAreItsRecordsExtremesAtDecimalsThatCarryThem)
{
    struct SCase {
        double minimum;
        double maximum;
        int decimals;
        int shownDecimals;
    };
    const SCase cases[] = {
        {-128, 127.996094, 1, 6},   {-128, 127.996094, 2, 6},  {-127.996094, 128, 1, 6},
        {-1024, 1023.96875, 2, 5},  {-1024, 1024, 1, 1},       {2.3, 4.7, 2, 2},
        {-32.99, 31.96875, 0, 5},   {0, 1023, 0, 0},           {0.10004, 1.89996, 5, 5},
        {-128, 127.996094, -1, -1},
    };
    for (const SCase& c : cases) {
        const value_kinds::SBoxEnds ends = value_kinds::BoxEnds(c.minimum, c.maximum, c.decimals);
        EXPECT_EQ(ends.minimum, c.minimum) << c.minimum << ".." << c.maximum << " at " << c.decimals;
        EXPECT_EQ(ends.maximum, c.maximum) << c.minimum << ".." << c.maximum << " at " << c.decimals;
        EXPECT_EQ(ends.decimals, c.shownDecimals) << c.minimum << ".." << c.maximum << " at " << c.decimals;
        // Each end's text at those decimals is the end.
        if (ends.decimals >= 0) {
            EXPECT_EQ(QString::number(ends.maximum, 'f', ends.decimals).toDouble(), c.maximum);
            EXPECT_EQ(QString::number(ends.minimum, 'f', ends.decimals).toDouble(), c.minimum);
        }
    }
    const value_kinds::SValueKind& point = *value_kinds::Find(QString::fromUtf8("pointRange"));
    const QJsonObject limits{{"min", -128}, {"max", 127.996094}};
    EXPECT_EQ(value_kinds::ShownLimits(limits, 1), limits);
    // A default at the record's end is held at it, and one finer than the box at its decimals.
    EXPECT_EQ(value_kinds::HeldNumber(point, QString::fromUtf8("127.996094"), limits, 1), QString::fromUtf8("127.996094"));
    EXPECT_EQ(value_kinds::HeldNumber(point, QString::fromUtf8("127.9960938"), limits, 1), QString::fromUtf8("127.996094"));
    EXPECT_EQ(value_kinds::HeldNumber(point, QString::fromUtf8("1023.96875"), QJsonObject({{"min", -1024}, {"max", 1023.96875}}), 2),
              QString::fromUtf8("1023.96875"));
    EXPECT_EQ(value_kinds::HeldNumber(point, QString::fromUtf8("23"), QJsonObject({{"min", -1024}, {"max", 1024}}), 0),
              QString::fromUtf8("23"));
    EXPECT_EQ(value_kinds::ChosenNumber(point, QJsonObject({{"min", 0}, {"max", 1.2}}), 0), QString::fromUtf8("0.6"));
    // A trait's decimals carry the ends of each limits its publishers may choose.
    const QJsonObject trait{{"dataType", "pointRange"},
                            {"value", QJsonObject{{"min", 0}, {"max", 10}}},
                            {"valuePair", QJsonObject{{"1", QJsonObject{{"min", -1024}, {"max", 1023.96875}}},
                                                      {"2", QJsonObject{{"min", 0}, {"max", 7.5}}}}}};
    EXPECT_EQ(value_kinds::TraitDecimals(trait, 0), 5);
    EXPECT_EQ(value_kinds::TraitDecimals(QJsonObject{{"value", QJsonObject{{"min", 0}, {"max", 10}}}}, 0), 0);
    EXPECT_EQ(value_kinds::TraitDecimals(trait, -1), -1);
    // Asked again, a trait changed since (its limits moved, an entry added, the same object
    // throughout) gives the decimals of what it holds now, and a copy of it those of its own.
    QJsonObject changed{{"dataType", "pointRange"}, {"value", QJsonObject{{"min", 0}, {"max", 10}}}};
    EXPECT_EQ(value_kinds::TraitDecimals(changed, 1), 1);
    changed.insert(QString::fromUtf8("value"), QJsonObject{{"min", 0}, {"max", 10.125}});
    EXPECT_EQ(value_kinds::TraitDecimals(changed, 1), 3);
    const QJsonObject before = changed;
    changed.insert(QString::fromUtf8("valuePair"), QJsonObject{{"1", QJsonObject{{"min", -0.03125}, {"max", 1}}}});
    EXPECT_EQ(value_kinds::TraitDecimals(changed, 1), 5);
    EXPECT_EQ(value_kinds::TraitDecimals(before, 1), 3);
    EXPECT_EQ(value_kinds::TraitDecimals(changed, 4), 5);
    EXPECT_EQ(value_kinds::TraitDecimals(changed, 6), 6);
}

// A box's, a column's and a check's ends are what the record field its limits declare keeps
// between them: a word that would wrap or change sign is no end, whatever wider limits the trait
// names; a quotient ends at its extreme words' values as the box shows them, a word 0 that stands
// for the maximum keeps it; without a field, or with one of no word the rule takes, the limits
// stay as they are.
TEST(BoxEndsTest, ABoxsEndsAreWhatItsDeclaredRecordFieldKeeps)
{
    struct SCase {
        const char* what;
        QJsonObject field;
        double minimum;
        double maximum;
        int decimals;
        double heldMinimum;
        double heldMaximum;
    };
    const double big = 2147483647.0;
    const SCase cases[] = {
        {"a signed 16-bit word of 1/32 dB", {{"word", "int16"}, {"per", 32}}, -1024, 1024, 5, -1024, 1023.96875},
        {"limits inside the field stay", {{"word", "int16"}, {"per", 32}}, -50, 25, 5, -50, 25},
        {"an end between two words moves in to a word", {{"word", "int16"}, {"per", 32}}, -50.01, 25.01, 5, -50, 25},
        {"an unsigned 16-bit word", {{"word", "uint16"}}, -5, 70000, 0, 0, 65535},
        {"a whole-number box of 1/32 dB words", {{"word", "int16"}, {"per", 32}}, -1024, 1024, 0, -1024, 1023},
        {"a whole-number box of limits between words", {{"word", "int16"}, {"per", 32}}, -50.5, 25.5, 0, -50, 25},
        {"a list of levels", {{"levels", "2~19"}}, 0, 65535, 0, 2, 19},
        {"a list of levels within narrower limits", {{"levels", "0~3,5~15"}}, 4, 10, 0, 5, 10},
        {"a list of single levels", {{"levels", "3,7,12"}}, 0, 65535, 0, 3, 12},
        {"levels beside a word", {{"levels", "2~19"}, {"word", "uint16"}}, 0, 65535, 0, 0, 65535},
        {"levels of no range list", {{"levels", ""}}, 0, 65535, 0, 0, 65535},
        {"an unsigned byte of halves", {{"word", "uint8"}, {"per", 2}}, 0, 200, 1, 0, 127.5},
        {"a signed 32-bit word", {{"word", "int32"}}, -1e12, 1e12, 0, -2147483648.0, big},
        {"an unsigned 32-bit word", {{"word", "uint32"}}, -1, 1e12, 0, 0, 4294967295.0},
        {"an inverse 32-bit slope word", {{"word", "int32"}, {"inverse", 4096}}, -2147483648.0, big, 5, -4096, 4096},
        {"an inverse slope word within -32 and 31 at four decimals", {{"word", "int32"}, {"inverse", 4096}}, -32, 31, 4,
         -32, 30.797},
        {"an inverse 16-bit word", {{"word", "int16"}, {"inverse", 4096}}, -big - 1, big, 8, -4096, 4096},
        {"an unsigned inverse word whose word 0 stands for the maximum",
         {{"word", "uint16"}, {"inverse", 4096}, {"zero", "max"}}, 0.0625, big, 6, 0.062501, big},
        {"the same limits given again", {{"word", "uint16"}, {"inverse", 4096}, {"zero", "max"}}, 0.062501, big, 6,
         0.062501, big},
        {"an angle kept once a turn", {{"turn", 360}}, -180, 180, 0, -180, 179},
        {"an angle kept once a turn at one decimal", {{"turn", 360}}, -180, 180, 1, -180, 179.9},
        {"an angle within a turn", {{"turn", 360}}, -90, 90, 0, -90, 90},
        {"a Q14 word taken as its nearest, at five decimals", {{"word", "uint16"}, {"per", 16384}, {"round", "nearest"}}, 0,
         3.9, 5, 0, 3.89996},
        {"a Q14 weighting between 0.1 and 1.9", {{"word", "uint16"}, {"per", 16384}, {"round", "nearest"}}, 0.1, 1.9, 5,
         0.10004, 1.89996},
        {"a nearest word at decimals that do not tell the words apart",
         {{"word", "uint16"}, {"per", 16384}, {"round", "nearest"}}, 0, 3.9, 4, 0, 63897 / 16384.0},
        {"a word toward 0 at its very value", {{"word", "int16"}, {"per", 256}}, -128, 128, 1, -128, 127.99609375},
        {"an offset 1/8 dB word", {{"word", "uint16"}, {"per", 8}, {"offset", -512}, {"round", "nearest"}}, -3.99, 3.99, 3,
         -3.875, 3.875},
        {"an offset word's word 0", {{"word", "uint16"}, {"per", 8}, {"offset", -512}, {"round", "nearest"}}, -600, 3.99, 3,
         -512, 3.875},
        {"an index counted from 1, kept from 0 in a byte", {{"word", "uint8"}, {"offset", 1}}, 0, 300, 0, 1, 256},
        {"an offset beside a quotient", {{"word", "int32"}, {"inverse", 4096}, {"offset", 1}}, -1024, 1024, 5, -1024, 1024},
        {"a rounding no field takes", {{"word", "int16"}, {"round", "up"}}, -1e6, 1e6, 0, -1e6, 1e6},
        {"no field", {}, -1024, 1024, 5, -1024, 1024},
        {"a field of no word the rule takes", {{"word", "int24"}}, -1024, 1024, 5, -1024, 1024},
        {"a field with both a scale and a quotient", {{"word", "int16"}, {"per", 32}, {"inverse", 4096}}, -1024, 1024, 5,
         -1024, 1024},
    };
    for (const SCase& c : cases) {
        QJsonObject limits{{"min", c.minimum}, {"max", c.maximum}, {"rangeCheck", "x"}};
        if (!c.field.isEmpty())
            limits.insert(QString::fromUtf8("field"), c.field);
        const QJsonObject held = value_kinds::HeldLimits(limits, c.decimals);
        EXPECT_EQ(held.value(QString::fromUtf8("min")).toDouble(), c.heldMinimum) << c.what;
        EXPECT_EQ(held.value(QString::fromUtf8("max")).toDouble(), c.heldMaximum) << c.what;
        // Other keys stay, and the ends given again come back the same.
        EXPECT_EQ(held.value(QString::fromUtf8("rangeCheck")).toString(), QString::fromUtf8("x")) << c.what;
        EXPECT_EQ(value_kinds::HeldLimits(held, c.decimals), held) << c.what;
        const bool isTaken = c.field.isEmpty() || value_kinds::RecordField(limits).has_value();
        EXPECT_EQ(value_kinds::RecordFieldFault(limits).isEmpty(), isTaken) << c.what;
    }
    // The rule holds every reader of the limits: the box's shown limits, its default, the midpoint
    // a choice gives, the decimals a trait carries.
    const QJsonObject limits{{"min", -1024}, {"max", 1024}, {"field", QJsonObject{{"word", "int16"}, {"per", 32}}}};
    const value_kinds::SValueKind& point = *value_kinds::Find(QString::fromUtf8("pointRange"));
    const value_kinds::SValueKind& whole = *value_kinds::Find(QString::fromUtf8("range"));
    EXPECT_EQ(value_kinds::ShownLimits(limits, 2).value(QString::fromUtf8("max")).toDouble(), 1023.96875);
    EXPECT_EQ(value_kinds::HeldNumber(point, QString::fromUtf8("1023.96875"), limits, 5), QString::fromUtf8("1023.96875"));
    EXPECT_LE(value_kinds::HeldNumber(point, QString::fromUtf8("1024"), limits, 5).toDouble(), 1023.96875);
    EXPECT_EQ(value_kinds::TraitDecimals(QJsonObject{{"value", limits}}, 2), 5);
    const QJsonObject word{{"min", 0}, {"max", 300}, {"field", QJsonObject{{"word", "uint8"}}}};
    EXPECT_EQ(value_kinds::HeldNumber(whole, QString::fromUtf8("280"), word, 0), QString::fromUtf8("127"));
    EXPECT_EQ(value_kinds::ChosenNumber(whole, word, 0), QString::fromUtf8("127"));
    // A whole-number box's check in the console holds its limits to the field as its binder does.
    const QJsonObject wholeGain{{"min", -1024}, {"max", 1024}, {"field", QJsonObject{{"word", "int16"}, {"per", 32}}}};
    EXPECT_TRUE(value_kinds::TextFault(whole, QString::fromUtf8("1023"), wholeGain, true).isEmpty());
    EXPECT_FALSE(value_kinds::TextFault(whole, QString::fromUtf8("1024"), wholeGain, true).isEmpty());
    // An unsigned cell's ends are texts: held to its field, they stay texts, and its check in the
    // console takes them, in the base the cell shows.
    const value_kinds::SValueKind& unsignedCell = *value_kinds::Find(QString::fromUtf8("unsignedRange"));
    const QJsonObject codeword{{"min", "0"}, {"max", "429496729"}, {"displayBase", 16}, {"field", QJsonObject{{"word", "uint16"}}}};
    EXPECT_EQ(value_kinds::HeldLimits(codeword, 0).value(QString::fromUtf8("max")), QJsonValue(QString::fromUtf8("65535")));
    EXPECT_EQ(value_kinds::HeldLimits(codeword, 0).value(QString::fromUtf8("min")), QJsonValue(QString::fromUtf8("0")));
    EXPECT_TRUE(value_kinds::TextFault(unsignedCell, QString::fromUtf8("FFFF"), codeword, true).isEmpty());
    EXPECT_FALSE(value_kinds::TextFault(unsignedCell, QString::fromUtf8("10000"), codeword, true).isEmpty());
    EXPECT_TRUE(value_kinds::TextFault(unsignedCell, QString::fromUtf8("10000"), codeword, false).isEmpty());
    QJsonObject decimalCodeword = codeword;
    decimalCodeword.insert(QString::fromUtf8("displayBase"), 10);
    EXPECT_TRUE(value_kinds::TextFault(unsignedCell, QString::fromUtf8("65535"), decimalCodeword, true).isEmpty());
    EXPECT_FALSE(value_kinds::TextFault(unsignedCell, QString::fromUtf8("65536"), decimalCodeword, true).isEmpty());
    const QJsonObject levels{{"min", 0}, {"max", 65535}, {"field", QJsonObject{{"levels", "2~19"}}}};
    EXPECT_FALSE(value_kinds::TextFault(whole, QString::fromUtf8("20"), levels, true).isEmpty());
    EXPECT_EQ(value_kinds::ChosenNumber(whole, levels, 0), QString::fromUtf8("10"));
    // A 32-bit unsigned word's box shows, chooses and checks words past 7FFFFFFF as themselves: its
    // default, the pair value a choice gives, its midpoint, and the console's check of a request.
    const QJsonObject unsignedWord{{"min", 0}, {"max", 4294967295.0}, {"field", QJsonObject{{"word", "uint32"}}}};
    QJsonObject chosen = unsignedWord;
    chosen.insert(QString::fromUtf8("value"), QString::fromUtf8("3000000000"));
    const struct {
        const char* what;
        QString number;
        const char* expected;
    } words[] = {
        {"its highest word as a default", value_kinds::HeldNumber(whole, QString::fromUtf8("4294967295"), unsignedWord, 0),
         "4294967295"},
        {"the lowest word past a signed int", value_kinds::HeldNumber(whole, QString::fromUtf8("2147483648"), unsignedWord, 0),
         "2147483648"},
        {"a default past its words: the midpoint", value_kinds::HeldNumber(whole, QString::fromUtf8("4294967296"), unsignedWord, 0),
         "2147483647"},
        {"a pair's value past 7FFFFFFF", value_kinds::ChosenNumber(whole, chosen, 0), "3000000000"},
        {"a shown value kept past 7FFFFFFF",
         [&] {
             const QString kept = QString::fromUtf8("4000000000");
             return value_kinds::ChosenNumber(whole, unsignedWord, 0, &kept);
         }(),
         "4000000000"},
    };
    for (const auto& c : words)
        EXPECT_EQ(c.number, QLatin1String(c.expected)) << c.what;
    EXPECT_TRUE(value_kinds::TextFault(whole, QString::fromUtf8("4294967295"), unsignedWord, true).isEmpty());
    EXPECT_FALSE(value_kinds::TextFault(whole, QString::fromUtf8("4294967296"), unsignedWord, true).isEmpty());
    EXPECT_FALSE(value_kinds::TextFault(whole, QString::fromUtf8("-1"), unsignedWord, true).isEmpty());
}

// A held word is judged as its box shows it: a Q14 weighting's ends 0.10004 and 1.89996 hold the
// words 1639 and 31129 they show, not 1638 and 31130.
TEST(BoxEndsTest, AWordThatShowsAsItsEndLiesWithinTheEnds)
{
    struct SCase {
        int word;
        bool beyond;
    };
    for (const SCase& c : {SCase{1638, true}, SCase{1639, false}, SCase{16384, false}, SCase{31129, false}, SCase{31130, true}})
        EXPECT_EQ(value_kinds::IsBeyondEnds(c.word / 16384.0, 0.10004, 1.89996, 5), c.beyond) << c.word;
    EXPECT_TRUE(value_kinds::IsBeyondEnds(127.99609375, -128, 127.9, 1));
    EXPECT_FALSE(value_kinds::IsBeyondEnds(1023.96875, -1024, 1023.96875, 5));
    EXPECT_TRUE(value_kinds::IsBeyondEnds(std::nan(""), -1024, 1023.96875, 5));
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

// An imported text is judged by the ends its box shows, which its declared record field keeps:
// a slope box of a 32-bit inverse word ends at 4096 however wide the model's own limits are.
TEST(BoxEndsTest, AnImportedTextIsJudgedByTheEndsItsDeclaredRecordFieldKeeps)
{
    // An inverse slope word, a Q14 weight taken as its nearest word, shown at five decimals, and
    // an unsigned codeword cell of 16 bits whose ends the model gives as texts.
    const QJsonObject slope{{"min", -2147483648.0}, {"max", 2147483647.0}, {"field", QJsonObject{{"word", "int32"}, {"inverse", 4096}}}};
    const QJsonObject weight{{"min", 0}, {"max", 3.9}, {"field", QJsonObject{{"word", "uint16"}, {"per", 16384}, {"round", "nearest"}}}};
    const QJsonObject codeword{{"min", "0"}, {"max", "429496729"}, {"displayBase", 16}, {"field", QJsonObject{{"word", "uint16"}}}};
    struct SCase {
        const char* dataType;
        const QJsonObject* limits;
        const char* text;
        bool isBeyond;
        double minimum;
        double maximum;
    };
    const SCase cases[] = {
        {"pointRange", &slope, "4096", false, -4096, 4096},       {"pointRange", &slope, "-4096", false, -4096, 4096},
        {"pointRange", &slope, "4097", true, -4096, 4096},        {"pointRange", &slope, "5000", true, -4096, 4096},
        {"pointRange", &slope, "-4097", true, -4096, 4096},       {"pointRange", &weight, "3.89996", false, 0, 3.89996},
        {"pointRange", &weight, "3.89996337890625", false, 0, 3.89996}, {"pointRange", &weight, "3.9", true, 0, 3.89996},
        {"unsignedRange", &codeword, "65535", false, 0, 65535},   {"unsignedRange", &codeword, "65536", true, 0, 65535},
        {"unsignedRange", &codeword, "0x10000", true, 0, 65535},
    };
    for (const SCase& c : cases) {
        const QJsonObject trait{{"dataType", c.dataType}, {"decimals", 5}, {"defaultValue", c.text}, {"value", *c.limits}};
        const QJsonObject member{{"caption", "Member"}, {"defaultEnableStatus", 1}, {"defaultSupport", 1}, {"trait", trait}};
        const QJsonObject group{{"groupName", "Data"},
                                {"groupType", 1},
                                {"memberList", QJsonArray{"member"}},
                                {"memberProperty", QJsonObject{{"member", member}}},
                                {"memberValue", QJsonObject{{"member", c.text}}}};
        const QJsonObject answer{{"calDataIf", QJsonObject{{"data", QJsonObject{{"group1", group}}}}}};
        const QVector<import_judge::SBeyondPlace> places = import_judge::BeyondPlaces(answer);
        ASSERT_EQ(places.size(), c.isBeyond ? 1 : 0) << c.text;
        if (c.isBeyond) {
            EXPECT_EQ(places.at(0).member, QString::fromUtf8("member"));
            EXPECT_EQ(places.at(0).maximum, c.maximum) << c.text;
            EXPECT_EQ(places.at(0).minimum, c.minimum) << c.text;
        }
    }
}

}  // namespace
