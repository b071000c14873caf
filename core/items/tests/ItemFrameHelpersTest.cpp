// The frame's shared conversions, case by case: hexadecimal text of byte blocks (bounded by
// the buffer), GSM power levels, fixed point, LTE channels and the phase encodings.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "items/common/CCalItemConventions.h"
#include "items/common/CalItemHelpers.h"

namespace {

struct SHexCase {
    const char* name;
    const char* text;
    unsigned textLength;
    unsigned dataSize;
    bool ok;
    std::vector<unsigned char> bytes;  // expected start of the buffer
};

void PrintTo(const SHexCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpacedHexToBytesTest : public ::testing::TestWithParam<SHexCase> {};

// The buffer sits between guard bytes: nothing may be written past dataSize.
TEST_P(SpacedHexToBytesTest, ConvertsWithinTheBuffer)
{
    const SHexCase& c = GetParam();
    std::vector<unsigned char> memory(c.dataSize + 8, 0xCC);
    unsigned char* data = memory.data() + 4;
    EXPECT_EQ(SpacedHexToBytes(c.text, c.textLength, data, c.dataSize), c.ok);
    for (std::size_t i = 0; i < c.bytes.size(); ++i)
        EXPECT_EQ(data[i], c.bytes[i]) << "byte " << i;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(memory[i], 0xCC) << "guard before";
        EXPECT_EQ(memory[4 + c.dataSize + i], 0xCC) << "guard after";
    }
}

std::vector<SpacedHexToBytesTest::ParamType> CasesOfSpacedHexToBytesTest()
{
    return {
        SHexCase{"UpperCase", "0A FF", 5, 2, true, {0x0A, 0xFF}},
        SHexCase{"LowerCase", "0a ff", 5, 2, true, {0x0A, 0xFF}},
        SHexCase{"TrailingBlank", "01 02 ", 6, 2, true, {0x01, 0x02}},
        SHexCase{"TerminatorCounted", "01 02", 6, 2, true, {0x01, 0x02}},
        SHexCase{"MinusInsteadOfBlank", "0A-FF", 5, 2, false, {0xCC, 0xCC}},
        SHexCase{"BadDigitKeepsEarlierBytes", "01 0G", 5, 2, false, {0x01, 0xCC}},
        // Two bytes of text into one byte of room: refused before anything is
        // written (counting length / 3 would have let the second byte through).
        SHexCase{"OneBytePastTheBuffer", "01 02", 5, 1, false, {0xCC}},
        SHexCase{"ExactFit", "01 02 03", 8, 3, true, {1, 2, 3}},
        SHexCase{"EmptyText", "", 0, 0, true, {}},
        SHexCase{"LoneDigitAtTheEnd", "01 0", 4, 2, false, {0x01, 0xCC}}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpacedHexToBytesTest,
    ::testing::ValuesIn(CasesOfSpacedHexToBytesTest()),
    [](const ::testing::TestParamInfo<SHexCase>& info) { return info.param.name; });

TEST(BytesToSpacedHexTest, FormatsAndRefusesShortText)
{
    const unsigned char data[] = {0x0A, 0xFF};
    char text[8];
    std::memset(text, 'x', sizeof(text));
    ASSERT_TRUE(BytesToSpacedHex(data, 2, text, 6));
    EXPECT_STREQ(text, "0A FF");
    EXPECT_EQ(text[6], 'x');  // 3 * length - 1 characters and the terminator, no more

    char small[5];
    std::memset(small, 'x', sizeof(small));
    EXPECT_FALSE(BytesToSpacedHex(data, 2, small, sizeof(small)));
    EXPECT_EQ(small[0], 'x');
    EXPECT_FALSE(BytesToSpacedHex(data, 0, text, sizeof(text)));

    // Round trip of every byte value.
    std::vector<unsigned char> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<unsigned char>(i);
    std::vector<char> hex(3 * 256);
    ASSERT_TRUE(BytesToSpacedHex(all.data(), 256, hex.data(), static_cast<unsigned>(hex.size())));
    std::vector<unsigned char> back(256);
    ASSERT_TRUE(SpacedHexToBytes(hex.data(), static_cast<unsigned>(std::strlen(hex.data())), back.data(), 256));
    EXPECT_EQ(back, all);
}

struct SApcCase {
    int band;
    int input;
    int level;  // ApcLevelToTargetValue(band, input) when toPower, else the level
    bool toPower;
};

void PrintTo(const SApcCase& c, std::ostream* os)
{
    *os << (c.toPower ? "level->power" : "power->level") << " band " << c.band << " in " << c.input;
}

class ApcTableTest : public ::testing::TestWithParam<SApcCase> {};

TEST_P(ApcTableTest, FollowsTheNominalPowers)
{
    const SApcCase& c = GetParam();
    if (c.toPower) {
        EXPECT_EQ(ApcLevelToTargetValue(c.band, static_cast<short>(c.input)), c.level);
    } else {
        EXPECT_EQ(ApcTargetValueToLevel(c.band, c.input), c.level);
    }
}

std::vector<ApcTableTest::ParamType> CasesOfApcTableTest()
{
    return {
        SApcCase{1, 40, 5, true},    // level clamped to 31
        SApcCase{1, -3, 39, true},   // negative level counts as 0
        SApcCase{2, 5, 33, true}, SApcCase{2, 19, 5, true}, SApcCase{3, 0, 30, true},
        SApcCase{3, 16, 0, true}, SApcCase{3, 29, 36, true}, SApcCase{3, 31, 32, true},
        SApcCase{4, 21, 0, true}, SApcCase{4, 22, 33, true}, SApcCase{0, 7, 0, true},
        SApcCase{7, 7, 0, true},  // no such band
        SApcCase{1, 39, 2, false}, SApcCase{1, 33, 5, false}, SApcCase{2, 41, 2, false},
        SApcCase{3, 0, 15, false}, SApcCase{3, 32, 31, false}, SApcCase{4, 36, 29, false},
        SApcCase{4, 100, 0, false}, SApcCase{3, -10, 15, false}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApcTableTest,
    ::testing::ValuesIn(CasesOfApcTableTest()));

TEST(FixedPointTest, ConvertsAsTheTargetsDo)
{
    EXPECT_EQ(FloatToInvQ12(0.0f), std::numeric_limits<int>::min());
    EXPECT_EQ(FloatToInvQ12(std::numeric_limits<float>::quiet_NaN()), std::numeric_limits<int>::min());
    EXPECT_EQ(FloatToInvQ12(1.0f), 4096);
    EXPECT_EQ(FloatToInvQ12(0.5f), 8192);
    EXPECT_EQ(FloatToInvQ12(-3.0f), -1365);       // -1365.33 - 0.5 truncated
    EXPECT_EQ(FloatToInvQ12(1e-30f), std::numeric_limits<int>::max());  // saturates, no overflow
    EXPECT_FLOAT_EQ(InvQ12ToFloat(0), 4096.0f);
    EXPECT_FLOAT_EQ(InvQ12ToFloat(8192), 0.5f);
    EXPECT_EQ(FloatToQ5(1.5f), 48);
    EXPECT_EQ(FloatToQ5(-1.99f), -63);  // truncated toward zero
    EXPECT_FLOAT_EQ(Q5ToFloat(-48), -1.5f);
    EXPECT_EQ(DoubleToTenths(-2.37), -23);
    EXPECT_DOUBLE_EQ(TenthsToDouble(-23), -2.3);
    EXPECT_EQ(DoubleToQ5(2.999), 95);
    EXPECT_EQ(DoubleToQ5(1e300), std::numeric_limits<int>::max());
    EXPECT_DOUBLE_EQ(UQ5ToDouble(65535), 2047.96875);
}

struct SLteCase {
    int bandIndex;
    unsigned short earfcn;
    bool downlink;
    double expected;
};

void PrintTo(const SLteCase& c, std::ostream* os)
{
    *os << "band index " << c.bandIndex << " earfcn " << c.earfcn << (c.downlink ? " DL" : " UL");
}

class LteChannelTest : public ::testing::TestWithParam<SLteCase> {};

TEST_P(LteChannelTest, GivesHundredsOfKilohertz)
{
    const SLteCase& c = GetParam();
    EXPECT_NEAR(LteEarfcnToFrequency(c.bandIndex, c.earfcn, c.downlink), c.expected, 1e-6);
}

std::vector<LteChannelTest::ParamType> CasesOfLteChannelTest()
{
    return {
        SLteCase{0, 300, true, 21400.0}, SLteCase{0, 18300, false, 19500.0},
        SLteCase{8, 3800, true, 18499.0},    // band 9: 1849.9 MHz
        SLteCase{23, 25700, false, 16265.0},  // band 24 uplink
        SLteCase{40, 40000, true, 25310.0},   // band 41
        SLteCase{43, 45590, true, 7030.0},    // band 44, last row
        SLteCase{44, 100, true, 0.0},         // beyond the table
        SLteCase{-1, 100, true, 0.0}
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, LteChannelTest,
                         ::testing::ValuesIn(CasesOfLteChannelTest()));

struct SPhaseCase {
    double angle;
    int mode;
    int word;
    short decoded;
};

void PrintTo(const SPhaseCase& c, std::ostream* os)
{
    *os << c.angle << " deg mode " << c.mode;
}

class PhaseTest : public ::testing::TestWithParam<SPhaseCase> {};

TEST_P(PhaseTest, EncodesAndDecodesBack)
{
    const SPhaseCase& c = GetParam();
    int word = 0;
    EncodePhase(c.angle, &word, c.mode);
    EXPECT_EQ(word, c.word);
    short decoded = 12345;
    EXPECT_TRUE(DecodePhase(word, &decoded, c.mode));
    EXPECT_EQ(decoded, c.decoded);
}

std::vector<PhaseTest::ParamType> CasesOfPhaseTest()
{
    return {
        SPhaseCase{90.0, 1, 0x200 << 16, 90},
        SPhaseCase{0.0, 1, 0x200, 0},
        SPhaseCase{180.0, 1, 0x600, -180},       // cos -512 as 11 bits; both signs fit, the negative agrees first
        SPhaseCase{-90.0, 1, 0x600 << 16, -90},  // sin -512 as 11 bits
        SPhaseCase{45.0, 1, (362 << 16) | 362, 45},
        // Near a quarter and a half turn a part alone loses the degree: both together keep it.
        SPhaseCase{89.0, 1, (0x200 << 16) | 9, 89}, SPhaseCase{91.0, 1, (0x200 << 16) | 0x7F7, 91},
        SPhaseCase{179.0, 1, (9 << 16) | 0x600, 179}, SPhaseCase{-179.0, 1, (0x7F7 << 16) | 0x600, -179},
        SPhaseCase{1.0, 1, (9 << 16) | 0x200, 1}, SPhaseCase{-1.0, 1, (0x7F7 << 16) | 0x200, -1},
        SPhaseCase{90.0, 0, 128, 90}, SPhaseCase{-45.0, 2, -64, -45},
        SPhaseCase{1.0, 0, 1, 1}
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, PhaseTest,
                         ::testing::ValuesIn(CasesOfPhaseTest()));

TEST(PhaseTest, RejectsPartsOutsideTheUnitRange)
{
    short out = 77;
    // sine part 0x3FF = 1023 / 512, about 2.
    EXPECT_FALSE(DecodePhase(0x3FF << 16, &out, 1));
    EXPECT_EQ(out, 0);
    // No agreeing pair: success with 0 (sin 1 and cos 1 cannot both hold).
    out = 77;
    EXPECT_TRUE(DecodePhase((0x200 << 16) | 0x200, &out, 1));
    EXPECT_EQ(out, 0);
}

TEST(SignExtendBitsTest, TakesTheLowBits)
{
    EXPECT_EQ(SignExtendBits(11, 0x7FF), -1);
    EXPECT_EQ(SignExtendBits(11, 0x3FF), 1023);
    EXPECT_EQ(SignExtendBits(11, 0x400), -1024);
    EXPECT_EQ(SignExtendBits(11, 0x12345800), 0);  // bits above n are ignored
    EXPECT_EQ(SignExtendBits(1, 1), -1);
    EXPECT_EQ(SignExtendBits(32, -5), -5);
}

struct SFixedTextCase {
    double db;
    int scale;
    bool round;
    long long stored;
    const char* text;
};

void PrintTo(const SFixedTextCase& c, std::ostream* os)
{
    *os << c.db << " dB x" << c.scale << (c.round ? " rounded" : " truncated");
}

class FixedPointTextTest : public ::testing::TestWithParam<SFixedTextCase> {};

TEST_P(FixedPointTextTest, ScalesAndWritesBack)
{
    const SFixedTextCase& c = GetParam();
    const long long stored = CCalItemConventions::DbToFixed(c.db, c.scale, c.round, -32768, 32767);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(CCalItemConventions::FixedToText(stored, c.scale), c.text);
}

std::vector<FixedPointTextTest::ParamType> CasesOfFixedPointTextTest()
{
    return {
        SFixedTextCase{1.5, 32, false, 48, "1.50000"},
        SFixedTextCase{-0.99, 8, false, -7, "-0.875"},
        SFixedTextCase{-0.99, 8, true, -8, "-1.000"},
        SFixedTextCase{2.125, 4, true, 9, "2.25"},  // half away from zero
        SFixedTextCase{5000.0, 8, false, 32767, "4095.875"},  // saturates
        SFixedTextCase{0.1, 10, false, 1, "0.100000"}
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedPointTextTest,
                         ::testing::ValuesIn(CasesOfFixedPointTextTest()));

// Saved files hold numbers as QString::number(value, 'f', decimals) writes them, and files saved
// before must come out byte for byte the same: halfway values round away from zero, -0 loses its
// sign, tiny negatives keep theirs, big and non-finite values keep Qt's form.
TEST(ConventionsTest, RealListsWriteWhatQtWritesAndKeepTheSignOfMinusZero)
{
    std::vector<double> values = {0.0,      -0.0,    0.125,  -0.125, 2.5,     -2.5,    0.5,     -0.5,
                                  1.005,    0.045,   -0.001, -0.005, -0.0049, 1e-320,  -1e-320, 4095.875,
                                  -4096.0,  1e15,    -1e15,  1e22,   1e300,   -9.75e17, 0.1,    2.0 / 3.0,
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // Grids the items' values lie on (halves, quarters, 1/32 steps, decimals) and raw bit patterns.
    std::mt19937_64 random(17);
    for (int i = 0; i < 1000; ++i) {
        const auto k = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000);
        values.push_back(k / static_cast<double>(1 << (i % 12)));
        values.push_back(k / std::pow(10.0, i % 7));
        const std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
    }
    for (int decimals = 0; decimals <= 7; ++decimals) {
        std::string expected;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Qt drops the sign of -0, which a file keeps (a handset's -0 comes back as -0).
            const bool isMinusZero = values[i] == 0 && std::signbit(values[i]);
            const std::string one =
                (isMinusZero ? "-" : "") + QString::number(values[i], 'f', decimals).toStdString();
            ASSERT_EQ(CCalItemConventions::JoinList(&values[i], 1, decimals), one)
                << values[i] << " with " << decimals << " decimals";
            expected += (i > 0 ? "," : "") + one;
        }
        EXPECT_EQ(CCalItemConventions::JoinList(values.data(), static_cast<int>(values.size()), decimals), expected);
    }
    EXPECT_EQ(CCalItemConventions::FixedToText(-5, 8), QString::number(-0.625, 'f', 3).toStdString());
    EXPECT_EQ(CCalItemConventions::FixedToText(0, 32), "0.00000");
    const double minusZero[] = {-0.0, 0.0};
    EXPECT_EQ(CCalItemConventions::JoinList(minusZero, 2, 5), "-0.00000,0.00000");
}

TEST(ConventionsTest, ListsAndTextCopies)
{
    const int ints[] = {1, -2, 30};
    EXPECT_EQ(CCalItemConventions::JoinList(ints, 3), "1,-2,30");
    const unsigned char bytes[] = {255, 0};
    EXPECT_EQ(CCalItemConventions::JoinList(bytes, 2), "255,0");
    const double reals[] = {0.5, -1.25};
    EXPECT_EQ(CCalItemConventions::JoinList(reals, 2, 3), "0.500,-1.250");
    EXPECT_EQ(CCalItemConventions::JoinList(ints, 0), "");

    // A value longer than its record is refused and leaves the record as it was.
    char imei[16];
    std::memset(imei, 'x', sizeof(imei));
    EXPECT_FALSE(CCalItemConventions::CopyText(imei, sizeof(imei), "1234567890123456"));
    EXPECT_EQ(imei[0], 'x');
    EXPECT_TRUE(CCalItemConventions::CopyText(imei, sizeof(imei), "123456789012345"));
    EXPECT_STREQ(imei, "123456789012345");
    char cut[4];
    CCalItemConventions::CopyTextTruncated(cut, sizeof(cut), "abcdef");
    EXPECT_STREQ(cut, "abc");

    QString message;
    EXPECT_EQ(CCalItemConventions::RefuseTooLong(&message, QString::fromUtf8("IMEI"), 16, 15), 1);
    EXPECT_EQ(message, QString::fromUtf8("IMEI is 16 characters long; its record holds at most 15."));
    EXPECT_EQ(CCalItemConventions::RefuseInvalidData(&message), 2);
    EXPECT_EQ(message, QString::fromUtf8("Data is not valid now.\nYou should load it from file or upload it from flash."));
}

}  // namespace
