/*
 * Pins down how number and word lists become text and how text becomes values again, for TIniFile
 * members and for free functions of the same kind. Formatting runs from a table whose rows pair
 * the two forms with one expected text, followed by tests of limits and cuts. Parsing starts from
 * a table for 16-bit values and goes on to conversions that differ by parser, word tokens and
 * overlong texts. The last tests build on one another: strtod is the reference for single numbers
 * and for IsNumberList, and IsNumberList is then the reference for the parsers run inside a
 * CValueParseScope.
 */
#include "common/CValueParseScope.h"
#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "common/ValueListCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every member formatter and its free twin must give the same text.
struct SFormatCase {
    const char* m_name;
    // Plain function pointers, so the lambdas in the table must not capture anything. That is why
    // the sample arrays stand at namespace scope, where a lambda can name them without a capture.
    std::string (*m_member)(TIniFile&);
    std::string (*m_free)();
    // One text for both forms: comparing each with it also shows that they agree with one another.
    const char* m_expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const SFormatCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// Runs a free formatter on a local buffer and returns its text, after checking that the returned
// count is the text length without the terminator.
template <class Fn>
std::string FreeText(Fn fn)
{
    char buffer[256];
    // Filling with a non-zero byte means that a terminator found later was written by the
    // formatter and was not there by chance.
    std::memset(buffer, 'x', sizeof buffer);
    const int n = fn(buffer, static_cast<int>(sizeof buffer));
    EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
    // Built from the returned count and not from the terminator, so a wrong count also changes the
    // text that is compared.
    return std::string(buffer, static_cast<std::size_t>(n));
}

// The member form takes no buffer from the caller but hands back a pointer to its text. The text
// is copied into a string here, so the result does not depend on what later calls do with that
// memory.
template <class Fn>
std::string MemberText(TIniFile& ini, Fn fn)
{
    char* text = nullptr;
    const int n = fn(ini, &text);
    EXPECT_NE(text, nullptr);
    EXPECT_EQ(n, static_cast<int>(std::strlen(text)));
    return std::string(text, static_cast<std::size_t>(n));
}

const std::int16_t kShorts[] = {1, 2, 3};
// 65535 would come out as -1 if the formatter read the elements as signed.
const std::uint16_t kUShorts[] = {65535, 0};
// Both ends of the signed 8-bit range; elements taken for unsigned would turn -128 into 128.
const std::int8_t kInt8s[] = {-128, 127, 0};
const std::uint8_t kUInt8s[] = {255, 7};
// The largest 32-bit value would print as -1 through a signed conversion.
const std::uint32_t kUInts[] = {4294967295u, 1u};
const double kDoubles[] = {0.5, -1.25};
// 0.1f has no exact binary form, so the expected "0.100" also shows that the text is rounded to
// the requested decimals.
const float kFloats[] = {0.1f, -2.0f};
const char kChars[] = {'G', 'P', 'D'};

// The row without decimals holds a tie: 0.5 lies exactly between 0 and 1 and must give "0", while
// -1.25 gives "-1". No decimal point may be left behind in that case.
const SFormatCase kFormatCases[] = {
    {"short",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatShortList(t, kShorts, 3, ','); }); },
     [] { return FreeText([](char* b, int s) { return FormatShortList(b, s, kShorts, 3, ','); }); }, "1,2,3"},
    {"short single",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatShortList(t, kShorts, 1, ','); }); },
     [] { return FreeText([](char* b, int s) { return FormatShortList(b, s, kShorts, 1, ','); }); }, "1"},
    {"ushort",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatUShortList(t, kUShorts, 2, ';'); }); },
     [] { return FreeText([](char* b, int s) { return FormatUShortList(b, s, kUShorts, 2, ';'); }); }, "65535;0"},
    {"int8",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatInt8List(t, kInt8s, 3, ','); }); },
     [] { return FreeText([](char* b, int s) { return FormatInt8List(b, s, kInt8s, 3, ','); }); }, "-128,127,0"},
    {"uint8",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatUInt8List(t, kUInt8s, 2, ','); }); },
     [] { return FreeText([](char* b, int s) { return FormatUInt8List(b, s, kUInt8s, 2, ','); }); }, "255,7"},
    {"uint",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatUIntList(t, kUInts, 2, ','); }); },
     [] { return FreeText([](char* b, int s) { return FormatUIntList(b, s, kUInts, 2, ','); }); }, "4294967295,1"},
    {"char",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatCharList(t, kChars, 3, ' '); }); },
     [] { return FreeText([](char* b, int s) { return FormatCharList(b, s, kChars, 3, ' '); }); }, "G P D"},
    {"double",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatDoubleList(t, kDoubles, 2, ',', 5); }); },
     [] { return FreeText([](char* b, int s) { return FormatDoubleList(b, s, kDoubles, 2, ',', 5); }); },
     "0.50000,-1.25000"},
    {"double no decimals",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatDoubleList(t, kDoubles, 2, ',', 0); }); },
     [] { return FreeText([](char* b, int s) { return FormatDoubleList(b, s, kDoubles, 2, ',', 0); }); }, "0,-1"},
    {"float",
     [](TIniFile& i) { return MemberText(i, [](TIniFile& f, char** t) { return f.FormatFloatList(t, kFloats, 2, ',', 3); }); },
     [] { return FreeText([](char* b, int s) { return FormatFloatList(b, s, kFloats, 2, ',', 3); }); }, "0.100,-2.000"},
};

}  // namespace

class ValueListFormat : public ::testing::TestWithParam<SFormatCase> {};

TEST_P(ValueListFormat, MemberAndFreeAgree)
{
    // The formatters are exercised on an object made without a file name; only its text joining
    // matters here.
    TIniFile ini(nullptr);
    EXPECT_EQ(GetParam().m_member(ini), GetParam().m_expected);
    EXPECT_EQ(GetParam().m_free(), GetParam().m_expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueListFormat, ::testing::ValuesIn(kFormatCases),
                         [](const ::testing::TestParamInfo<SFormatCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // generated name, and names must be unique. "short single" becomes
                             // "short_single"; a row name with other punctuation would need more
                             // replacing here.
                             std::string name = info.param.m_name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST(ValueListFormatFree, IntListAndGeneralFloats)
{
    // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int,
    // so negating that literal would give an expression of a wider type.
    const std::int32_t ints[] = {-2147483647 - 1, 0, 2147483647};
    char buffer[64];
    // The count is 11 + 1 + 1 + 1 + 10 = 24: the three numbers and two commas, without the
    // terminator.
    EXPECT_EQ(FormatIntList(buffer, sizeof buffer, ints, 3, ','), 24);
    EXPECT_STREQ(buffer, "-2147483648,0,2147483647");
    // These values sit on both sides of the switch to exponent form at six significant digits:
    // 100000 stays plain and 1e6 becomes "1e+06", while 0.0001 is still written plainly.
    const float floats[] = {0.5f, 100000.0f, 1e6f, 0.0001f, -3.25f};
    FormatFloatListG(buffer, sizeof buffer, floats, 5, ',');
    EXPECT_STREQ(buffer, "0.5,100000,1e+06,0.0001,-3.25");
    EXPECT_EQ(FormatDouble(1.5, 5), QString::fromUtf8("1.50000"));
    // The minus sign stays even though the value rounds to zero at five decimals.
    EXPECT_EQ(FormatDouble(-0.000004, 5), QString::fromUtf8("-0.00000"));
    // A negative number of decimals falls back to six, as printf does with a negative precision.
    EXPECT_EQ(FormatDouble(2.0, -1), QString::fromUtf8("2.000000"));
    // 301 digits before the point, the point and two decimals make 304 characters, so a text this
    // long must come through whole.
    EXPECT_EQ(FormatDouble(1e300, 2).size(), 304);
}

TEST(ValueListFormatFree, ListsThatDoNotFitAreCutAfterAWholeValue)
{
    const std::int16_t values[] = {100, 200, 300, 400};
    // Guard bytes after the declared size show any write past it.
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    // "100,200" takes 7 characters and a terminator, 8 of the 10 bytes. A third value would need
    // 12, so it is dropped together with its comma.
    EXPECT_EQ(FormatShortList(buffer, 10, values, 4, ','), 7);
    EXPECT_STREQ(buffer, "100,200");
    EXPECT_EQ(buffer[10], '#');
    // Three digits leave no room for the terminator in 3 bytes, so not even the first value is
    // written. The next size up, 4, fits it exactly.
    EXPECT_EQ(FormatShortList(buffer, 3, values, 4, ','), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(FormatShortList(buffer, 4, values, 4, ','), 3);
    EXPECT_STREQ(buffer, "100");
    // With size 0 there is no room even for a terminator; only the count is checked.
    EXPECT_EQ(FormatShortList(buffer, 0, values, 4, ','), 0);
    EXPECT_EQ(FormatShortList(buffer, 16, values, 0, ','), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(FormatShortList(buffer, 16, nullptr, 4, ','), 0);

    const double big[] = {1e300};
    // A single value too long for the buffer gives an empty list, not a run of its leading digits.
    EXPECT_EQ(FormatDoubleList(buffer, 16, big, 1, ',', 5), 0);
}

TEST(ValueListFormatMember, JoinBufferIsNeverOverrun)
{
    TIniFile ini(nullptr);
    // 2000 values of 12 characters with their commas would take 25999 characters, and the result
    // must stay below the join buffer size.
    std::vector<double> values(2000, -12345.678901);
    char* text = nullptr;
    const int n = ini.FormatDoubleList(&text, values.data(), static_cast<int>(values.size()), ',', 5);
    EXPECT_LT(n, TIniFile::kJoinBufferSize);
    EXPECT_EQ(static_cast<int>(std::strlen(text)), n);
    // k whole values take 12k characters and k - 1 commas, that is 13k - 1, so the remainder by 13
    // is 12 for any k above zero. A value cut in the middle would give another remainder.
    EXPECT_EQ(n % 13, 12);  // whole "-12345.67890" values joined by commas
    EXPECT_EQ(std::string(text + n - 12), "-12345.67890");
}

// Parsers: one table for the numeric edge cases, each run through the member and the free form.
struct SParseCase {
    const char* m_text;
    // The limit passed to the parser, not the size of the test's arrays, which have eight slots; a
    // larger value here would let a parser write past them.
    int m_capacity;
    int m_count;
    // May hold fewer than eight values: the slots after them must keep the filler.
    std::vector<double> m_values;  // the values as the parser under test stores them
};

void PrintTo(const SParseCase& c, std::ostream* os)
{
    *os << '"' << c.m_text << "\" capacity " << c.m_capacity;
}

class ValueListParseShort : public ::testing::TestWithParam<SParseCase> {};

TEST_P(ValueListParseShort, MemberAndFree)
{
    const SParseCase& c = GetParam();
    TIniFile ini(nullptr);
    std::int16_t member[8];
    std::int16_t free[8];
    // 77 is the filler that marks slots a parser has not touched. It appears in no row as a parsed
    // value, so a stray write shows up.
    std::fill(std::begin(member), std::end(member), static_cast<std::int16_t>(77));
    std::fill(std::begin(free), std::end(free), static_cast<std::int16_t>(77));
    EXPECT_EQ(ini.ParseShortList(c.m_text, member, c.m_capacity), c.m_count);
    EXPECT_EQ(ParseShortList(c.m_text, free, c.m_capacity), c.m_count);
    for (int i = 0; i < 8; ++i) {
        // Past the listed values the filler is expected, which checks that nothing is stored
        // beyond the returned count.
        const double expected = i < static_cast<int>(c.m_values.size()) ? c.m_values[i] : 77;
        EXPECT_EQ(member[i], expected) << i;
        EXPECT_EQ(free[i], expected) << i;
    }
}

// The row with 70000 shows the narrowing: 70000 - 65536 = 4464. In "None" the letters N, o and n
// separate and the lone "e" is left as a token, which reads as 0 and still counts as a value.
std::vector<ValueListParseShort::ParamType> CasesOfValueListParseShort()
{
    return {
        SParseCase{"1,2,3", 8, 3, {1, 2, 3}},
        SParseCase{"1, 2;3", 8, 3, {1, 2, 3}},                // any non-token separates
        SParseCase{",,  ;1,,,2  ", 8, 2, {1, 2}},             // runs of separators are one
        SParseCase{"-1,-1,-1", 2, 2, {-1, -1}},               // capacity wins
        SParseCase{"None", 8, 1, {0}},                        // "e" is a numeric token
        SParseCase{"1e3", 8, 1, {1}},                         // atoi stops at "e"
        SParseCase{"70000,+5", 8, 2, {4464, 5}},              // kept in 16 bits
        SParseCase{"", 8, 0, {}},                             // untouched
        SParseCase{"abc xyz", 8, 0, {}},
        SParseCase{"5", 0, 0, {}}
    };
}

// No name function is given, so the cases are numbered by position and a row inserted in the
// middle renames those after it. The text and capacity appear in failure messages through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueListParseShort,
    ::testing::ValuesIn(CasesOfValueListParseShort()));

TEST(ValueListParse, ConversionsPerParser)
{
    TIniFile ini(nullptr);
    std::int8_t i8[2];
    EXPECT_EQ(ini.ParseInt8List("300,-129", i8, 2), 2);
    // Values are kept modulo 256: 300 - 256 = 44, and -129 + 256 = 127.
    EXPECT_EQ(i8[0], 44);
    EXPECT_EQ(i8[1], 127);
    EXPECT_EQ(ParseInt8List("300,-129", i8, 2), 2);
    EXPECT_EQ(i8[0], 44);

    std::uint32_t u32[3];
    EXPECT_EQ(ini.ParseUIntList("1e3,-1,2.9", u32, 3), 3);
    // Unlike the 16-bit parser, this one reads the exponent, so "1e3" is 1000 and not 1. Fractions
    // are dropped: 2.9 gives 2.
    EXPECT_EQ(u32[0], 1000u);
    EXPECT_EQ(u32[1], 0xFFFFFFFFu);
    EXPECT_EQ(u32[2], 2u);
    EXPECT_EQ(ParseIntList("1e3,-1,4294967297", u32, 3), 3);
    EXPECT_EQ(u32[0], 1000u);
    EXPECT_EQ(u32[1], 0xFFFFFFFFu);
    EXPECT_EQ(u32[2], 1u);  // 2^32 + 1 truncated to 64 bits, kept in 32

    std::int32_t i32[3];
    EXPECT_EQ(ParseIntList("1e3,-2.7,1e30", i32, 3), 3);
    EXPECT_EQ(i32[0], 1000);
    EXPECT_EQ(i32[1], -2);
    EXPECT_EQ(i32[2], 0);  // beyond 64 bits: the x86 conversion's 0x8000000000000000
    // This parser stops at the "e", so "1e3" gives 1. The last value is held at the top of the
    // range instead of being reduced to its low 32 bits, which would be 1215752191.
    EXPECT_EQ(ParseIntListAtoi("1e3,-2.7,99999999999", i32, 3), 3);
    EXPECT_EQ(i32[0], 1);
    EXPECT_EQ(i32[1], -2);
    EXPECT_EQ(i32[2], 2147483647);

    double d[3];
    EXPECT_EQ(ini.ParseDoubleList("1e3 9.91e37 -.5", d, 3), 3);
    EXPECT_DOUBLE_EQ(d[0], 1000.0);
    EXPECT_EQ(d[1], 9.91e37);  // the member keeps the instrument's not-a-number value
    EXPECT_DOUBLE_EQ(d[2], -0.5);
    EXPECT_EQ(ParseDoubleList("1e3 9.91e37 9.91e36", d, 3), 3);
    // The free parser replaces 9.91e37 with -987654321, where the member stores it as read. The
    // neighbouring 9.91e36 shows that large values in general are not replaced.
    EXPECT_EQ(d[1], -987654321.0);
    EXPECT_EQ(d[2], 9.91e36);
    // Instruments write the exponent in upper case; "9.91E37" stays one number.
    EXPECT_EQ(ini.ParseDoubleList("1E3,9.91E37,-2.5E-1", d, 3), 3);
    EXPECT_DOUBLE_EQ(d[0], 1000.0);
    EXPECT_EQ(d[1], 9.91e37);
    EXPECT_DOUBLE_EQ(d[2], -0.25);
    // The replacement has to work for the upper-case spelling too. If "E" were a separator,
    // "9.91E37" would fall apart into 9.91 and 37 and the count would be wrong.
    EXPECT_EQ(ParseDoubleList("1E3 9.91E37 9.91E36", d, 3), 3);
    EXPECT_DOUBLE_EQ(d[0], 1000.0);
    EXPECT_EQ(d[1], -987654321.0);
    EXPECT_EQ(d[2], 9.91e36);

    float f[3];
    EXPECT_EQ(ini.ParseFloatList("1e3,0.1,1e300", f, 3), 3);
    EXPECT_FLOAT_EQ(f[0], 1000.0f);
    EXPECT_FLOAT_EQ(f[1], 0.1f);
    // 1e300 is beyond the float range and becomes infinity; the check after it shows that the sign
    // is kept.
    EXPECT_TRUE(std::isinf(f[2]));
    EXPECT_EQ(ParseFloatList("-1e300", f, 1), 1);
    EXPECT_TRUE(std::isinf(f[0]) && f[0] < 0);
    EXPECT_EQ(ini.ParseFloatList("2.5E2 1E-1", f, 3), 2);
    EXPECT_FLOAT_EQ(f[0], 250.0f);
    EXPECT_FLOAT_EQ(f[1], 0.1f);
}

TEST(ValueListParse, WordTokensKeepLetters)
{
    TIniFile ini(nullptr);
    std::string words[3];
    EXPECT_EQ(ini.ParseStringList("GSM850,PCS1900", words, 3), 2);
    EXPECT_EQ(words[0], "GSM850");
    EXPECT_EQ(words[1], "PCS1900");
    // The underscore separates words but the hyphen does not, so "LTE_B1" gives two words and
    // "x-y" one.
    EXPECT_EQ(ParseStringList(" LTE_B1 / x-y ", words, 3), 3);
    EXPECT_EQ(words[0], "LTE");
    EXPECT_EQ(words[1], "B1");
    EXPECT_EQ(words[2], "x-y");
    char chars[4] = {'?', '?', '?', '?'};
    // One character is stored for each word, its first, so the digits and remaining letters do not
    // take up slots.
    EXPECT_EQ(ini.ParseCharList("GSM850,PCS1900", chars, 4), 2);
    EXPECT_EQ(chars[0], 'G');
    EXPECT_EQ(chars[1], 'P');
    EXPECT_EQ(chars[2], '?');
    EXPECT_EQ(ParseCharList("GSM850,PCS1900", chars, 1), 1);
}

TEST(ValueListParse, LongTextsAreCutWhereTheTokenizerStops)
{
    // 20000 values take 40000 characters; only the first 32766 are read.
    std::string text;
    // Each value takes two characters, so the 32766 characters read hold exactly 16383 of them.
    for (int i = 0; i < 20000; ++i)
        text += "7,";
    std::vector<std::int16_t> values(20000, 0);
    TIniFile ini(nullptr);
    EXPECT_EQ(ini.ParseShortList(text.c_str(), values.data(), 20000), 16383);
    EXPECT_EQ(ParseShortList(text.c_str(), values.data(), 20000), 16383);
    std::vector<double> doubles(20000);
    EXPECT_EQ(ParseDoubleList(text.c_str(), doubles.data(), 20000), 16383);
    // A null text counts as an empty list. The cast only supplies a destination, which is not
    // expected to be written.
    EXPECT_EQ(ParseIntList(nullptr, reinterpret_cast<std::int32_t*>(doubles.data()), 4), 0);

    // A single token longer than the limit is cut too.
    const std::string digits(40000, '1');
    // Only the count is checked: the part left after the cut is still one value, and the rest must
    // not turn up as a second one.
    EXPECT_EQ(ParseDoubleList(digits.c_str(), doubles.data(), 2), 1);
    EXPECT_EQ(ini.ParseDoubleList(digits.c_str(), doubles.data(), 2), 1);
}

// Reading a number must give exactly the double strtod gives in the C locale, whichever way
// the text is read: short plain decimals take a quicker path than the rest.
TEST(ValueListParse, NumbersReadExactlyAsStrtod)
{
    // Compares bit patterns, because == would treat 0.0 and -0.0 as equal. NaN is handled apart
    // since its payload may differ, but the sign is compared even then, which matters for "-nan".
    const auto same = [](const std::string& text) {
        const double expected = std::strtod(text.c_str(), nullptr);
        const double got = QuilValueList::CAtof(text.c_str());
        EXPECT_EQ(std::signbit(expected), std::signbit(got)) << text;
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got)) << text;
        else
            EXPECT_EQ(0, std::memcmp(&expected, &got, sizeof got)) << text;
    };
    // The texts surround the limits of a short path: 15 and 16 digits, a missing digit on either
    // side of the point, and trailing text that ends the number. 9007199254740993 is 2^53 + 1,
    // which no double holds, so it needs correct rounding.
    for (const char* text :
         {"0", "-0", "+0", "-0.0", "12", "-45", "3.25", "0.1", "-0.3", ".5", "-.5", "5.", "+7.125", "1.5.2", "2,5",
          "123456789012345", "1234567890123456", "0.000000000000001", "9007199254740993", "99999999999999.9",
          "1e3", "1.5E-2", "1.5e", "0x1A", "-0X10", " 42", "\t-1.5", "inf", "-nan", "", "-", "+", ".", "abc",
          "12abc", "3.14159265358979", "0.30000000000000004", "-273.15"})
        same(text);
    // Many short decimals, the values calibration files hold.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps by definition, so the fixed seed gives the same texts in every
        // run and a failure can be repeated.
        seed = seed * 1103515245u + 12345u;
        // Gives whole numbers from -1000000 to 999999; the point is put into their digits
        // afterwards.
        const long long whole = static_cast<long long>(seed % 2000000u) - 1000000;
        seed = seed * 1103515245u + 12345u;
        const int decimals = static_cast<int>(seed % 10u);
        std::string text = std::to_string(whole);
        // The point goes in from the right, but never before the sign. With -45, one decimal gives
        // "-4.5", and five decimals are limited to the two digits there are, giving "-.45".
        if (decimals > 0)
            text.insert(text.size() - std::min<std::size_t>(decimals, text.size() - (whole < 0 ? 1 : 0)), ".");
        same(text);
    }
}

// Whether a single value or a list holds only numbers must be decided exactly as strtod in the
// C locale decides it: plain decimals are checked without a conversion, the rest by strtod.
TEST(ValueListParse, NumberChecksAgreeWithStrtod)
{
    // A token counts as a number when strtod uses all of it and the result is finite, so "1.5e"
    // and "1e400" are refused. The check for an empty token is needed because there the end
    // pointer equals the start as well.
    const auto strtodAccepts = [](const std::string& token) {
        char* end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        return !token.empty() && end == token.c_str() + token.size() && std::isfinite(value);
    };
    for (const char* token :
         {"0", "-0", "+0", "12", "-45", "3.25", ".5", "-.5", "5.", "+.5", "-.", ".", "+", "-", "1.5.2", "1..5", "--1",
          "+-1", "1-2", "1+", "123456789012345", "1234567890123456", "-1234567890123456.5", "1e3", "1.5E-2", "1.5e",
          "e5", "1e400", "-1e400", "9" /* one digit */}) {
        EXPECT_EQ(QuilValueList::IsOneNumber(token), strtodAccepts(token)) << token;
        // The token stands between two good numbers, so the answer for the list depends on it
        // alone.
        const std::string list = std::string("1, ") + token + ", 2";
        EXPECT_EQ(QuilValueList::IsNumberList(list.c_str(), static_cast<int>(list.size())), strtodAccepts(token))
            << list;
    }
    // A list cut by its limit is checked up to the cut only: "1234.5" cut after "12".
    EXPECT_TRUE(QuilValueList::IsNumberList("7,1234.5e", 4));
    // At its full nine characters the last token is "1234.5e", whose dangling exponent strtod
    // leaves unread.
    EXPECT_FALSE(QuilValueList::IsNumberList("7,1234.5e", 9));
}

// The list parsers check a list inside an open scope on the pass that converts it; what they
// refuse must be exactly what the list check refuses, for every parser, whether the bad text
// lies among the values stored or past the last of them.
TEST(ValueListParse, ParsersInsideAScopeRefuseWhatTheListCheckRefuses)
{
    TIniFile ini(nullptr);
    // The destinations are static so that the lambdas below can use them without a capture and
    // convert to function pointers. Eight elements match the largest capacity tried.
    static std::vector<double> d(8);
    static std::vector<float> f(8);
    static std::vector<std::int32_t> i32(8);
    static std::vector<std::uint32_t> u32(8);
    static std::vector<std::int8_t> i8(8);
    static std::vector<std::int16_t> i16(8);
    struct SParser {
        const char* name;
        int (*parse)(TIniFile&, const char*, int);
    };
    const SParser parsers[] = {
        {"free double", [](TIniFile&, const char* t, int n) { return ParseDoubleList(t, d.data(), n); }},
        {"free float", [](TIniFile&, const char* t, int n) { return ParseFloatList(t, f.data(), n); }},
        {"free int", [](TIniFile&, const char* t, int n) { return ParseIntList(t, i32.data(), n); }},
        {"free uint", [](TIniFile&, const char* t, int n) { return ParseIntList(t, u32.data(), n); }},
        {"free atoi", [](TIniFile&, const char* t, int n) { return ParseIntListAtoi(t, i32.data(), n); }},
        {"free int8", [](TIniFile&, const char* t, int n) { return ParseInt8List(t, i8.data(), n); }},
        {"free short", [](TIniFile&, const char* t, int n) { return ParseShortList(t, i16.data(), n); }},
        {"member double", [](TIniFile& file, const char* t, int n) { return file.ParseDoubleList(t, d.data(), n); }},
        {"member float", [](TIniFile& file, const char* t, int n) { return file.ParseFloatList(t, f.data(), n); }},
        {"member uint", [](TIniFile& file, const char* t, int n) { return file.ParseUIntList(t, u32.data(), n); }},
        {"member int8", [](TIniFile& file, const char* t, int n) { return file.ParseInt8List(t, i8.data(), n); }},
        {"member short", [](TIniFile& file, const char* t, int n) { return file.ParseShortList(t, i16.data(), n); }},
    };
    // A mix of plain decimals, malformed signs and points, exponents, overflow and long digit
    // runs, so that both ways of checking a number are reached.
    const char* const tokens[] = {"12", "-3.25", ".5", "5.", "+7", "1.5.2", "1-2", "--1", "+", ".", "1e3", "1.5e",
                                  "1e400", "-1e400", "123456789012345", "1234567890123456", "12345678901234567.5"};
    std::vector<std::string> lists;
    for (const char* token : tokens) {
        lists.push_back(token);
        lists.push_back(std::string("1, ") + token + ", 2");
        // The token is the fifth value, so capacities 1 and 3 stop before it while capacity 8
        // converts it. It must be judged alike in both cases.
        lists.push_back(std::string("1 2 3 4 ") + token);  // past the values stored below
    }
    for (const char* list : {"1,2;3", "1, x, 2", "1, 2, 3, 4, 5 abc", "1 2 3 4 5 \xc3\xa9", "1\t2\n3", "", "  "})
        lists.push_back(list);
    for (const SParser& parser : parsers) {
        for (const std::string& list : lists) {
            for (const int capacity : {1, 3, 8}) {
                // A new scope for each run, opened before the parser is called, keeps a failure
                // from one list from being counted against the next.
                CValueParseScope scope;
                parser.parse(ini, list.c_str(), capacity);
                // The whole list is judged regardless of capacity, so a parser that stops looking
                // once its output is full would fail here.
                const bool numbers = QuilValueList::IsNumberList(list.c_str(), static_cast<int>(list.size()));
                EXPECT_EQ(scope.HasFailure(), !numbers) << parser.name << " '" << list << "' " << capacity;
                // The message quotes the entire list, not just the bad token, and is the same for
                // all parsers.
                if (!numbers)
                    EXPECT_EQ(scope.Failure(), QString::fromUtf8("'%1' is not a list of numbers").arg(QString::fromUtf8(list.c_str())))
                        << parser.name;
            }
        }
    }
}
