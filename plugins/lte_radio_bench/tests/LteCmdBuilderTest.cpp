// The LTE request builders: page JSON in, record bytes out, with the values the pages' worked
// examples give.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteCoreCmdBuilderV7.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "framework/v7/CMultiRatTestOperationsV7.h"
#include "testsupport/DistinctPageModel.h"
#include "testsupport/PageModelFixture.h"

namespace {

// A choice is sent as its position in the offered list, so the order of these texts is part of the
// expected bytes: TDD is 0, FDD is 1, 10M is 3 and 20M is 5. Reordering a list changes the
// records.
const QStringList kDuplex{QString::fromUtf8("TDD"), QString::fromUtf8("FDD")};
const QStringList kBandwidth{QString::fromUtf8("1.4M"), QString::fromUtf8("3M"),  QString::fromUtf8("5M"),
                             QString::fromUtf8("10M"),  QString::fromUtf8("15M"), QString::fromUtf8("20M")};
const QStringList kPowerMode{QString::fromUtf8("HPM"), QString::fromUtf8("LPM")};
// The MIMO type is the position plus 2: "2 X 2" gives 2 and "4 X 4" gives 3.
const QStringList kMimo{QString::fromUtf8("2 X 2"), QString::fromUtf8("4 X 4")};

// Stands in for the target's capability, so that the builders run without one. The CA offset is
// the same for every argument, and a single route counts as type 2. A route of -1 matches none,
// since the 16-bit argument widens to a value of 0 or more.
class CFixedCapability : public ILteCmdCapability {
public:
    CFixedCapability(int caOffset, int type2Route) : m_caOffset(caOffset), m_type2Route(type2Route) {}
    int GetCaConfigOffset(int) override { return m_caOffset; }
    bool GetRxRouteTypeV7(std::uint16_t route) override { return route == m_type2Route; }

private:
    int m_caOffset;
    int m_type2Route;
};

// The record is built through a function, so the builder runs inside the test and not while the
// table is being initialised.
struct SRecordCase {
    const char* name;
    std::function<QString()> build;  // lowercase hex of the built record
    const char* hex;
};

class LteCmdBuilderRecordTest : public ::testing::TestWithParam<SRecordCase> {};

// Comparing hex text covers every byte of the record, padding included, and prints both sides when
// they differ.
TEST_P(LteCmdBuilderRecordTest, GivesTheRecordBytes)
{
    EXPECT_EQ(GetParam().build().toStdString(), GetParam().hex) << GetParam().name;
}

// The builders are const and shared by all tests below; what varies between cases comes in with
// the page or the capability.
const CLteCoreCmdBuilder kBuilder;
const CLteCoreCmdBuilderV7 kBuilderV7;
const CMultiRatCmdBuilderV7 kMultiRatV7;
constexpr int kLte = CMultiRatTestOperationsV7::kRatLte;

// In each entry the first number is the group, then come the name, the text and the offered list.
// The two parameters are the texts whose reading the V0 cases vary; the rest stays fixed, such as
// a diversity gain of -1, which becomes -32 or e0ff.
QJsonObject ContRxV0Page(const QString& mainGain, const QString& duplex)
{
    return MakePageModel({{1, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                        {1, QString::fromUtf8("duplexMode"), duplex, kDuplex},
                        {1, QString::fromUtf8("bandwidth"), QString::fromUtf8("10M"), kBandwidth},
                        {1, QString::fromUtf8("maingain"), mainGain, {}},
                        {1, QString::fromUtf8("divgain"), QString::fromUtf8("-1"), {}},
                        {1, QString::fromUtf8("dlFrequency"), QString::fromUtf8("21400"), {}}});
}

// The four gains differ so that each can be recognised in the bytes after the multiplication by
// 32: 1 gives 2000, 2 gives 4000, 10.5 gives 336 or 5001, and -2.25 gives -72 or b8ff. The route
// and the CAL type decide which of them are sent and where.
QJsonObject ForcedV3Page(const QString& route, const QString& calType)
{
    return MakePageModel({{1, QString::fromUtf8("forcedMode"), QString::fromUtf8("true"), {}},
                        {1, QString::fromUtf8("route"), route, {}},
                        {1, QString::fromUtf8("powerMode"), QString::fromUtf8("LPM"), kPowerMode},
                        {1, QString::fromUtf8("calType"), calType, {}},
                        {1, QString::fromUtf8("dlBandwidth"), QString::fromUtf8("5M"), kBandwidth},
                        {1, QString::fromUtf8("band"), QString::fromUtf8("3"), {}},
                        {1, QString::fromUtf8("freq"), QString::fromUtf8("18425"), {}},
                        {1, QString::fromUtf8("elnaModeMain"), QString::fromUtf8("(Route 1) Bypass"), {}},
                        {1, QString::fromUtf8("elnaModeDiv"), QString::fromUtf8("(Route 1) No Bypass"), {}},
                        {5, QString::fromUtf8("rfGainP0M"), QString::fromUtf8("1"), {}},
                        {5, QString::fromUtf8("rfGainP0D"), QString::fromUtf8("2"), {}},
                        {5, QString::fromUtf8("rfGainP1M"), QString::fromUtf8("10.5"), {}},
                        {5, QString::fromUtf8("rfGainP1D"), QString::fromUtf8("-2.25"), {}}});
}

// The V0 to V5 page holds the UL frequency in 100 kHz, the V7 page in kHz.
QJsonObject AfcPage(const QString& select, const QString& txPower, const QString& ulFrequency = QString::fromUtf8("19500"))
{
    // The two DAC values differ, so the record shows which was chosen: 100 is 6400 and 4000 is
    // a00f. The last argument of capId puts it in the response part of the page, which is where
    // the builder takes it from.
    return MakePageModel({{1, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                        {1, QString::fromUtf8("ulFrequency"), ulFrequency, {}},
                        {1, QString::fromUtf8("afcSelect"), select, {}},
                        {1, QString::fromUtf8("afcdac1"), QString::fromUtf8("100"), {}},
                        {1, QString::fromUtf8("afcdac2"), QString::fromUtf8("4000"), {}},
                        {1, QString::fromUtf8("afcDataType"), QString::fromUtf8("true"), {}},
                        {1, QString::fromUtf8("duplexMode"), QString::fromUtf8("FDD"), kDuplex},
                        {1, QString::fromUtf8("txPowerValue"), txPower, {}},
                        {1, QString::fromUtf8("capId"), QString::fromUtf8("17"), {}, true}});
}

// The expected bytes are little-endian in record order. The first row reads duplex 01, band 01,
// frequency 21400 as 9853, bandwidth 03, a reserved 00, main gain 40 * 32 = 1280 as 0005 and
// diversity gain e0ff. In the AFC rows the power takes the last two bytes: 23.5 * 256 = 6016 is
// 8017, and -0.1 * 256 = -25.6 is cut to -25, e7ff, where rounding would give e6ff.
const SRecordCase kRecordCases[] = {
    {"continuous RX V0: gains times 32, positions, frequency",
     [] { return RecordHex(kBuilder.GetContRxTestCmd(ContRxV0Page(QString::fromUtf8("40"), QString::fromUtf8("FDD")))); },
     "0101985303000005e0ff"},
    {"continuous RX V0: a decimal gain text reads 0, a duplex text not offered 255",
     [] { return RecordHex(kBuilder.GetContRxTestCmd(ContRxV0Page(QString::fromUtf8("40.5"), QString::fromUtf8("FDD ")))); },
     "ff01985303000000e0ff"},
    {"continuous RX V1 without CA reads group 2",
     [] {
         // A missing choice is sent as ff and a missing number as 0, so duplex and bandwidth read
         // ff here and the diversity gain 0000. The main gain is -50 * 32 = -1600, c0f9.
         return RecordHex(kBuilder.GetContRxTestCmdV1(MakePageModel({{2, QString::fromUtf8("band"), QString::fromUtf8("3"), {}},
                                                                   {2, QString::fromUtf8("dlFreq"), QString::fromUtf8("18425"), {}},
                                                                   {2, QString::fromUtf8("mainGain"), QString::fromUtf8("-50"), {}}})));
     },
     "ff03f947ff00c0f90000"},
    {"continuous RX V1 with CA: a band without CA configuration (255) and position 0 give 255",
     [] {
         // The second byte is the choice's position plus the band's offset, 0 + 255. The two
         // frequencies follow as 21400 and 21500, then both bandwidths as ff, then the gains with
         // main before diversity: the secondary carrier's 2 * 32 = 64 is the 4000 in the second
         // gain place.
         CFixedCapability capability(255, -1);
         return RecordHex(kBuilder.GetContRxCaModeTestCmdV1(
             MakePageModel({{1, QString::fromUtf8("caConfig"), QString::fromUtf8("CA_1A_1A"), {QString::fromUtf8("CA_1A_1A")}},
                          {2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                          {2, QString::fromUtf8("dlFreq"), QString::fromUtf8("21400"), {}},
                          {3, QString::fromUtf8("dlFreq"), QString::fromUtf8("21500"), {}},
                          {3, QString::fromUtf8("mainGain"), QString::fromUtf8("2"), {}}}),
             &capability));
     },
     "ffff9853fc53ffff0000400000000000"},
    {"RX common configuration V1",
     [] {
         // Band 7 comes first, then the position of "B" in its list, 1. The last byte stays 0.
         return RecordHex(kBuilder.GetContRxSetRxCommonCfgCmdV1(MakePageModel(
             {{2, QString::fromUtf8("band"), QString::fromUtf8("7"), {}},
              {2, QString::fromUtf8("vcoLnaPortCfgIndex"), QString::fromUtf8("B"), {QString::fromUtf8("A"), QString::fromUtf8("B")}}})));
     },
     "070100"},
    {"continuous RX V2 forced: a type-2 route with a single-path CAL type",
     [] {
         // After the four-byte mode come route 12 as 0c00, single path 01, path index 01,
         // frequency 9853, band 0100 and the bandwidth position 5 in four bytes. Both the type-2
         // route and the CAL type are needed to get the two 01 bytes; the next case changes the
         // route type alone among those two.
         return RecordHex(kBuilder.GetContRxTestCmdV2(
             MakePageModel({{1, QString::fromUtf8("forcedMode"), QString::fromUtf8("true"), {}},
                          {1, QString::fromUtf8("routeType"), QString::fromUtf8("(Band 1) Type 2"), {}},
                          {1, QString::fromUtf8("calType"), QString::fromUtf8("Partial-On Path 1"), {}},
                          {1, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                          {1, QString::fromUtf8("freq"), QString::fromUtf8("21400"), {}},
                          {1, QString::fromUtf8("route"), QString::fromUtf8("12"), {}},
                          {1, QString::fromUtf8("dlBandwidth"), QString::fromUtf8("20M"), kBandwidth}})));
     },
     "010000000c0001019853010005000000000000000000000000000000000000000000000000000000"},
    {"continuous RX V2 forced: a type-1 route is never single-path",
     [] {
         // The same CAL type leaves single path and path index at 0 because the route is type 1.
         // The page has no bandwidth, and as that field is four bytes wide here, the missing
         // choice fills it with ffffffff.
         return RecordHex(kBuilder.GetContRxTestCmdV2(
             MakePageModel({{1, QString::fromUtf8("forcedMode"), QString::fromUtf8("true"), {}},
                          {1, QString::fromUtf8("routeType"), QString::fromUtf8("(Band 1) Type 1"), {}},
                          {1, QString::fromUtf8("calType"), QString::fromUtf8("Partial-On Path 1"), {}},
                          {1, QString::fromUtf8("route"), QString::fromUtf8("12"), {}}})));
     },
     "010000000c00000000000000ffffffff000000000000000000000000000000000000000000000000"},
    {"continuous RX V3 forced: route 95 takes the first gain layout",
     [] { return RecordHex(kBuilder.GetContRxTestCmdV3(ForcedV3Page(QString::fromUtf8("95"), QString::fromUtf8("Partial-On Path 1")))); },
     "01000000010000005f000000010020004000000000000000f947030002000000"},
    {"continuous RX V3 forced: route 96 with path 1 sends the path-1 gains at 14 and 16",
     [] { return RecordHex(kBuilder.GetContRxTestCmdV3(ForcedV3Page(QString::fromUtf8("96"), QString::fromUtf8("Partial-On Path 1")))); },
     "01000000010000006000010101015001b8ff000000000000f947030002000000"},
    {"continuous RX V3 forced: route 96 with both paths takes the four gains from 16",
     [] { return RecordHex(kBuilder.GetContRxTestCmdV3(ForcedV3Page(QString::fromUtf8("96"), QString::fromUtf8("Simultaneously")))); },
     "01000000010000006000000001010101200040005001b8fff947030002000000"},
    {"AFC control V0 to V5: the selected DAC, the TX power in 1/256 dB",
     [] { return RecordHex(kBuilder.GetAfcTestCmd(AfcPage(QString::fromUtf8("AFC2"), QString::fromUtf8("23.5")))); },
     "01012c4c1100a00f01008017"},
    {"AFC control V0 to V5: a negative power truncates toward zero",
     [] { return RecordHex(kBuilder.GetAfcTestCmd(AfcPage(QString::fromUtf8("AFC1"), QString::fromUtf8("-0.1")))); },
     "01012c4c110064000100e7ff"},
    {"AFC control V7: \"Cal Result\" sends no DAC; the kHz frequency in 100 kHz",
     [] { return RecordHex(kBuilderV7.GetAfcTestCmdV7(AfcPage(QString::fromUtf8("Cal Result"), QString::fromUtf8("0"), QString::fromUtf8("1950000")))); },
     "01012c4c1100000000000000"},
    {"AFC control V7: AFC1 selects the first DAC",
     [] { return RecordHex(kBuilderV7.GetAfcTestCmdV7(AfcPage(QString::fromUtf8("AFC1"), QString::fromUtf8("1"), QString::fromUtf8("1950000")))); },
     "01012c4c1100640001000001"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and the descriptive ones
// hold spaces and colons. The index is used in their place, and a failure message carries the full
// text.
std::string CaseName(const ::testing::TestParamInfo<SRecordCase>& info)
{
    return "Case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Builders, LteCmdBuilderRecordTest, ::testing::ValuesIn(kRecordCases), CaseName);

// Two thresholds meet in this route: 200 is high enough for the path to be set from the CAL type,
// yet too low for the other gain layout.
TEST(LteCmdBuilderTest, ContRxV5ForcedBelowItsThresholdKeepsTheFirstGainLayout)
{
    // Route 200 is two-path for the single-path decision (96 and up) but below V5's 512.
    const auto r = kBuilder.GetContRxTestCmdV5(ForcedV3Page(QString::fromUtf8("200"), QString::fromUtf8("Partial-On Path 1")));
    const QByteArray b = RecordBytes(r);
    EXPECT_EQ(r.forcedMode, 1);
    EXPECT_EQ(r.forced.head.route, 200);
    EXPECT_EQ(r.forced.head.singlePath, 1);
    EXPECT_EQ(r.forced.head.pathIndex, 1);
    // The path index is 1, yet these are the path 0 gains, 1 * 32 and 2 * 32: the first layout
    // doesn't follow the path index.
    EXPECT_EQ(b.mid(12, 6).toHex().toStdString(), "010020004000");  // eM, eD, P0M, P0D
    // The tail has to hold 56 zero bytes, so a stray value written past the first gain layout's
    // fields would lower the count.
    EXPECT_EQ(b.mid(32).count('\0'), 56);
}

TEST(LteCmdBuilderTest, ContRxV5NormalModeReadsCarriersAndMimoTypes)
{
    // The groups keep equal names apart: 2 holds the carrier counts, 4 the receive carriers and 3
    // the transmit carriers, so bandC1 occurs twice with different meanings. A third receive band
    // is given although the count is 2, to show that the count ends the reading.
    const auto r = kBuilder.GetContRxTestCmdV5(MakePageModel({
        {1, QString::fromUtf8("powerMode"), QString::fromUtf8("HPM"), kPowerMode},
        {2, QString::fromUtf8("rxCcNum"), QString::fromUtf8("2"), {}},
        {2, QString::fromUtf8("txCcNum"), QString::fromUtf8("1"), {}},
        {4, QString::fromUtf8("bandC1"), QString::fromUtf8("1"), {}},
        {4, QString::fromUtf8("freqC1"), QString::fromUtf8("21400"), {}},
        {4, QString::fromUtf8("bandwidthC1"), QString::fromUtf8("20M"), kBandwidth},
        {4, QString::fromUtf8("mimoTypeC1"), QString::fromUtf8("2 X 2"), kMimo},
        {4, QString::fromUtf8("bandC2"), QString::fromUtf8("3"), {}},
        {4, QString::fromUtf8("freqC2"), QString::fromUtf8("18425"), {}},
        {4, QString::fromUtf8("bandwidthC2"), QString::fromUtf8("10M"), kBandwidth},
        {4, QString::fromUtf8("mimoTypeC2"), QString::fromUtf8("4 X 4"), kMimo},
        {4, QString::fromUtf8("bandC3"), QString::fromUtf8("7"), {}},
        {3, QString::fromUtf8("bandC1"), QString::fromUtf8("1"), {}},
        {3, QString::fromUtf8("freqC1"), QString::fromUtf8("19500"), {}},
        {3, QString::fromUtf8("bandwidthC1"), QString::fromUtf8("20M"), kBandwidth},
    }));
    // The page has no forcedMode at all, and that gives the normal mode.
    EXPECT_EQ(r.forcedMode, 0);
    EXPECT_EQ(r.powerMode, 0);
    EXPECT_EQ(r.normal.rxCcNum, 2);
    EXPECT_EQ(r.normal.rxBand[0], 1);
    // Carrier names count from 1 and the arrays from 0, so index 1 is freqC2.
    EXPECT_EQ(r.normal.rxFrequency[1], 18425);
    EXPECT_EQ(r.normal.rxBandwidth[0], 5);
    EXPECT_EQ(r.normal.rxBandwidth[1], 3);
    EXPECT_EQ(r.normal.rxMimoType[0], 2);
    EXPECT_EQ(r.normal.rxMimoType[1], 3);
    EXPECT_EQ(r.normal.rxBand[2], 0);  // carriers 3 and 4 stay 0
    EXPECT_EQ(r.normal.rxMimoType[3], 0);
    EXPECT_EQ(r.normal.txCcNum, 1);
    EXPECT_EQ(r.normal.txFrequency[0], 19500);
    EXPECT_EQ(r.normal.txBandwidth[0], 5);
}

TEST(LteCmdBuilderTest, CarrierCountsAreClampedToTheirRecord)
{
    // Both counts exceed what any of these records holds, and bands are given up to bandC5.
    // Without the clamp the builder would write past its carrier arrays.
    const QJsonObject page = MakePageModel({
        {2, QString::fromUtf8("rxCcNum"), QString::fromUtf8("9"), {}},
        {2, QString::fromUtf8("txCcNum"), QString::fromUtf8("300"), {}},
        {4, QString::fromUtf8("bandC4"), QString::fromUtf8("41"), {}},
        {4, QString::fromUtf8("bandC5"), QString::fromUtf8("42"), {}},
        {4, QString::fromUtf8("bandC3"), QString::fromUtf8("40"), {}},
        {3, QString::fromUtf8("bandC3"), QString::fromUtf8("38"), {}},
    });
    const auto v5 = kBuilder.GetContRxTestCmdV5(page);
    // The limits differ by record: V5 takes 4 receive and 3 transmit carriers, V3 takes 2 receive
    // carriers, and the V2 route calculation takes 4 and 2. Index 3 holding 41 shows that bandC4
    // is the last one read.
    EXPECT_EQ(v5.normal.rxCcNum, 4);
    EXPECT_EQ(v5.normal.rxBand[3], 41);
    EXPECT_EQ(v5.normal.txCcNum, 3);
    EXPECT_EQ(v5.normal.txBand[2], 38);
    const auto v3 = kBuilder.GetContRxTestCmdV3(page);
    EXPECT_EQ(v3.normal.rxCcNum, 2);
    EXPECT_EQ(RecordBytes(v3).mid(28).toHex().toStdString(), "00000000");  // nothing past the two carriers
    const auto route = kBuilder.GetContRxCalculateRouteCmdV2(page);
    EXPECT_EQ(route.rxCcNum, 4);
    EXPECT_EQ(route.txCcNum, 2);
    // A negative count becomes 0. If it were turned into an unsigned number first, it would pass
    // as a large count and be clamped to the maximum.
    const auto negative = kBuilder.GetContRxTestCmdV2(MakePageModel({{2, QString::fromUtf8("rxCcNum"), QString::fromUtf8("-3"), {}}}));
    EXPECT_EQ(negative.normal.rxCcNum, 0);
}

TEST(LteCmdBuilderTest, RouteCalculatorV5ReadsTxThenRxCarriers)
{
    // The receive part comes first in the bytes: count 0100, frequency 18425 as f947, band 0300,
    // then the bandwidth position 0 for 1.4M and the MIMO type 3. The transmit part starts with
    // its own 0100 and 17475 as 4344. Its carrier has no bandwidth on the page and therefore gets
    // ffffffff, while carriers beyond the count stay all zero.
    const auto r = kBuilder.GetContRxCalculateRouteCmdV5(MakePageModel({
        {2, QString::fromUtf8("rxCcNum"), QString::fromUtf8("1"), {}},
        {2, QString::fromUtf8("txCcNum"), QString::fromUtf8("1"), {}},
        {4, QString::fromUtf8("bandC1"), QString::fromUtf8("3"), {}},
        {4, QString::fromUtf8("freqC1"), QString::fromUtf8("18425"), {}},
        {4, QString::fromUtf8("bandwidthC1"), QString::fromUtf8("1.4M"), kBandwidth},
        {4, QString::fromUtf8("mimoTypeC1"), QString::fromUtf8("4 X 4"), kMimo},
        {3, QString::fromUtf8("bandC1"), QString::fromUtf8("3"), {}},
        {3, QString::fromUtf8("freqC1"), QString::fromUtf8("17475"), {}},
    }));
    EXPECT_EQ(RecordHex(r).toStdString(),
              "0100f94700000000000003000000000000000000000000000000000000000000000000000300000000000000000000000000000001004344000000000300000000000000ffffffff0000000000000000");
}

TEST(LteCmdBuilderTest, ContRxV7)
{
    // Route 9 is the one this capability reports as type 2; the second request uses route 8 and
    // gets route kind 0.
    CFixedCapability capability(0, 9);
    const auto both = kMultiRatV7.GetContRxTestCmdV7(
        MakePageModel({{1, QString::fromUtf8("powerMode"), QString::fromUtf8("LPM"), {}},
                     {1, QString::fromUtf8("dlBw"), QString::fromUtf8("20M"), {}},
                     {1, QString::fromUtf8("band"), QString::fromUtf8("3"), {}},
                     {1, QString::fromUtf8("rxRoute"), QString::fromUtf8("9"), {}},
                     {1, QString::fromUtf8("calType"), QString::fromUtf8("Simultaneously"), {}},
                     {1, QString::fromUtf8("dlFrequency"), QString::fromUtf8("1842500"), {}},
                     {1, QString::fromUtf8("path0MainRfGain"), QString::fromUtf8("10"), {}},
                     {1, QString::fromUtf8("path0DivRfGain"), QString::fromUtf8("-1.5"), {}},
                     {1, QString::fromUtf8("path1MainRfGain"), QString::fromUtf8("0.5"), {}},
                     {1, QString::fromUtf8("path1DivRfGain"), QString::fromUtf8("1"), {}},
                     {1, QString::fromUtf8("path0MainGainIdx"), QString::fromUtf8("1"), {}},
                     {1, QString::fromUtf8("path0DivGainIdx"), QString::fromUtf8("2"), {}},
                     {1, QString::fromUtf8("path1MainGainIdx"), QString::fromUtf8("3"), {}},
                     {1, QString::fromUtf8("path1DivGainIdx"), QString::fromUtf8("4"), {}}}),
        kLte, &capability);
    // The bandwidth goes out in kHz, 20000 as 204e0000, and not as a list position. A path value
    // of 3 stands for both paths. The four gain indexes 01020304 come before the gains 10 * 32 =
    // 320, -1.5 * 32 = -48, 16 and 32, and the frequency stays in kHz: 1842500 is 441d1c00.
    EXPECT_EQ(RecordHex(both).toStdString(),
              "02000000" "01000000" "204e0000" "0300" "0900" "00" "000000" "03000000" "01020304" "4001d0ff1000"
              "2000" "441d1c00");
    // The V7 CAL type text has no space before the 1, unlike the "Partial-On Path 1" of the
    // earlier pages.
    const auto path1 = kMultiRatV7.GetContRxTestCmdV7(
        MakePageModel({{1, QString::fromUtf8("powerMode"), QString::fromUtf8("HPM"), {}},
                     {1, QString::fromUtf8("dlBw"), QString::fromUtf8("1.4M"), {}},
                     {1, QString::fromUtf8("rxRoute"), QString::fromUtf8("8"), {}},
                     {1, QString::fromUtf8("calType"), QString::fromUtf8("Partial-On Path1"), {}},
                     {1, QString::fromUtf8("path1MainRfGain"), QString::fromUtf8("0.5"), {}},
                     {1, QString::fromUtf8("path1DivRfGain"), QString::fromUtf8("1"), {}}}),
        kLte, &capability);
    EXPECT_EQ(path1.routeKind, 0u);
    EXPECT_EQ(path1.powerMode, 0u);
    EXPECT_EQ(path1.dlBandwidthKhz, 1400u);
    EXPECT_EQ(path1.singlePath, 1);
    EXPECT_EQ(path1.path, 1u);
    // With a single path the layout from byte 24 changes: the two gains of that path, 0.5 * 32 =
    // 16 and 1 * 32 = 32, stand where the request for both paths has its four gain indexes. The
    // rest of the twelve bytes is 0.
    EXPECT_EQ(RecordBytes(path1).mid(24, 12).toHex().toStdString(), "100020000000000000000000");
}

TEST(LteCmdBuilderTest, AfcCalibrationDataAndTadc)
{
    const auto afc = kBuilder.GetAfcCalDataCmd(MakePageModel({{1, QString::fromUtf8("initAfcdac"), QString::fromUtf8("4000"), {}, true},
                                                             {1, QString::fromUtf8("capId"), QString::fromUtf8("17"), {}, true},
                                                             {1, QString::fromUtf8("slope"), QString::fromUtf8("2.5"), {}, true}}));
    EXPECT_EQ(afc.initAfcDac, 4000);
    EXPECT_EQ(afc.capId, 17);
    // The record holds the inverse of the slope times 4096: 4096 / 2.5 = 1638.4, sent as 1638.
    EXPECT_EQ(afc.slopeInvQ12, 1638);
    const auto flat = kBuilder.GetAfcCalDataCmd(MakePageModel({{1, QString::fromUtf8("slope"), QString::fromUtf8("0"), {}, true}}));
    // A slope of 0 has no inverse, and the expected result is the lowest 32-bit integer. It is
    // compared as unsigned so that the bit pattern can be written out.
    EXPECT_EQ(static_cast<std::uint32_t>(flat.slopeInvQ12), 0x80000000u);

    // The count keeps its low 16 bits and is not clamped: 70000 - 65536 = 4464.
    EXPECT_EQ(kBuilder.GetTadcMeasureCount(MakePageModel({{1, QString::fromUtf8("count"), QString::fromUtf8("70000"), {}}})), 4464);
    const auto adc = kBuilder.GetTadcCalDataCmd(MakePageModel({{2, QString::fromUtf8("adc0"), QString::fromUtf8("100"), {}, true},
                                                             {2, QString::fromUtf8("adc7"), QString::fromUtf8("65537"), {}, true}}));
    EXPECT_EQ(adc[0], 100);
    // adc3 is not on the page and reads 0, so a missing reading can't be told from a measured 0.
    // For adc7, 65537 wraps to 1 in the same way as the count above.
    EXPECT_EQ(adc[3], 0);
    EXPECT_EQ(adc[7], 1);
}

TEST(LteCmdBuilderTest, HugeDecimalGainsSaturateInsteadOfOverflowing)
{
    QJsonObject page = ForcedV3Page(QString::fromUtf8("10"), QString::fromUtf8("Simultaneously"));
    // This page names no route, so the first gain layout applies and bytes 14 to 17 are the two
    // path 0 gains. Converting 1e300 or NaN straight to an integer is undefined in C++, so the
    // builder has to limit the value first.
    page = MakePageModel({{1, QString::fromUtf8("forcedMode"), QString::fromUtf8("true"), {}},
                        {5, QString::fromUtf8("rfGainP0M"), QString::fromUtf8("1e300"), {}},
                        {5, QString::fromUtf8("rfGainP0D"), QString::fromUtf8("nan"), {}}});
    const auto r = kBuilder.GetContRxTestCmdV3(page);
    EXPECT_EQ(RecordBytes(r).mid(14, 4).toHex().toStdString(), "00000000");  // 2^62 keeps low bits 0; NaN gives 0
}

TEST(LteCmdBuilderTest, TpcCalibrationModeCode)
{
    // When a text names both modes, filter wins, as "HRM + Filter" gives 2. The spelling matters
    // for one of them: "FILTER" gives 0, while "HRM", "Hrm" and "hrm" all give 1. A text that
    // names neither gives 0.
    const std::pair<const char*, int> cases[] = {
        {"Filter mode", 2}, {"filter", 2}, {"Hrm mode", 1}, {"HRM", 1}, {"hrm", 1}, {"HRM + Filter", 2}, {"Normal", 0}, {"", 0},
        {"FILTER", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLteCoreCmdBuilder::GetTpcCalModeCode(QString::fromLatin1(c.first)), c.second) << c.first;
}

// The AFC control record of V0 to V5 and of V7, each member a value no other member has, every
// field through the record's own fields: the selected DAC of the two, the cap ID from the
// response group; V7 has no duplex choice (always FDD, 1) and sends no DAC for "Cal Result".
TEST(LteCmdBuilderTest, EveryAfcControlFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    struct SCase {
        bool v7;
        const char* select;
    };
    // The builder version and the selected DAC together make the cases. "Cal Result" is run for V7
    // alone.
    const SCase cases[] = {{false, "AFC1"}, {false, "AFC2"}, {true, "AFC1"}, {true, "AFC2"}, {true, "Cal Result"}};
    for (const SCase& c : cases) {
        quiltest::CDistinctPage page;
        // Add puts a member on the page and returns the number the record is expected to hold. The
        // range given keeps that number within its field, 0 to 255 for a byte, so no value is lost
        // to narrowing.
        const std::int64_t band = page.Add(1, "band", EPageValue::Whole, 0, 255);
        // V7 holds kHz and sends 100 kHz.
        const std::int64_t ul = page.Add(1, "ulFrequency", EPageValue::Whole, 0, c.v7 ? 3276799 : 32767);
        const std::int64_t dac1 = page.Add(1, "afcdac1", EPageValue::Whole, 0, 32767);
        const std::int64_t dac2 = page.Add(1, "afcdac2", EPageValue::Whole, 0, 32767);
        // The range here is that of the sent value, already multiplied by 256, so the result is
        // compared with the record as it is.
        const std::int64_t power = page.Add(1, "txPowerValue", EPageValue::Times256, -32768, 32767);
        const std::int64_t cap = page.Add(1, "capId", EPageValue::Whole, 0, 255, true);
        page.Add(1, "capId", EPageValue::Whole, 0, 255);  // the request's cap ID is not the one sent
        page.Set(1, "afcSelect", c.select);
        // TDD is position 0, while V7 is expected to send 1. A V7 builder that read this member
        // would therefore fail the comparison.
        page.Set(1, "duplexMode", "TDD", kDuplex);
        page.Set(1, "afcDataType", "true");
        const ERfTestCmdAfcControl r = c.v7 ? kBuilderV7.GetAfcTestCmdV7(page.Page()) : kBuilder.GetAfcTestCmd(page.Page());
        const bool calResult = QLatin1String(c.select) == QLatin1String("Cal Result");
        // The value of the DAC that was not selected is never expected, so a mix-up of the two
        // can't pass.
        const std::int64_t dac = calResult ? 0 : QLatin1String(c.select) == QLatin1String("AFC1") ? dac1 : dac2;
        // Each row pairs a field read from the record with the page member it should come from;
        // both names go into the failure message. With "Cal Result" the data type is expected to
        // be 0 even though the page says "true".
        const std::pair<const char*, std::int64_t> fields[][2] = {
            {{"duplexMode", r.duplexMode}, {"duplexMode", c.v7 ? 1 : 0}},
            {{"band", r.band}, {"band", band}},
            {{"ulFrequency", r.ulFrequency}, {"ulFrequency", c.v7 ? ul / 100 : ul}},
            {{"capId", r.capId}, {"response capId", cap}},
            {{"afcDac", r.afcDac}, {c.select, dac}},
            {{"afcDataType", r.afcDataType}, {"afcDataType", calResult ? 0 : 1}},
            {{"txPower", r.txPower}, {"txPowerValue", power}},
        };
        for (const auto& f : fields)
            EXPECT_EQ(f[0].second, f[1].second) << (c.v7 ? "V7 " : "V0 ") << c.select << ": " << f[0].first << " from "
                                                << f[1].first;
    }
}

using SBack = quiltest::SFieldRead;
using Backs = quiltest::FieldReads;

// The carriers of a carrier list, `count` of them on the page in group `group` (bandC1,
// freqC1, bandwidthC1, mimoTypeC1, ...), each member a value of its own.
struct SCarriers {
    // Index 0 belongs to carrier 1. mimo stays empty unless it was asked for, so it can be
    // compared only for records that have MIMO types.
    std::vector<std::int64_t> band, frequency, bandwidth, mimo;
};

// Fills the page and collects the expected values in one pass, so the two can't drift apart. The
// caller sets the carrier count in group 2 itself; without it the builder would read none of these
// members.
SCarriers AddCarriers(quiltest::CDistinctPage& page, int group, int count, bool mimo)
{
    using quiltest::EPageValue;
    SCarriers c;
    for (int i = 1; i <= count; ++i) {
        // The byte array is returned by value, and the pointer taken from it lasts until the end
        // of the full expression. That is long enough for the Add call it is passed to, but it
        // must not be kept in a variable.
        const auto name = [i](const char* stem) { return (QLatin1String(stem) + QString::number(i)).toLatin1(); };
        c.band.push_back(page.Add(group, name("bandC").constData(), EPageValue::Whole, -32768, 32767));
        c.frequency.push_back(page.Add(group, name("freqC").constData(), EPageValue::Whole, -32768, 32767));
        c.bandwidth.push_back(page.Add(group, name("bandwidthC").constData(), EPageValue::Position, 0, 63));
        // The offset of 2 belongs to the record and not to the page, so it is added to the
        // returned position and not to the range.
        if (mimo)
            c.mimo.push_back(page.Add(group, name("mimoTypeC").constData(), EPageValue::Position, 0, 63) + 2);
    }
    return c;
}

// The continuous RX request of V0 and V1 without CA: one record, members of other names and
// groups.
Backs PlainContRxBack(quiltest::CDistinctPage& page, int group, const char* bandwidth, const char* main,
                      const char* div, const char* freq, bool v1)
{
    using quiltest::EPageValue;
    // All members have to be added before Page() is called below, since the request is built from
    // the page as it stands then.
    const std::int64_t band = page.Add(group, "band", EPageValue::Whole, 0, 255);
    const std::int64_t duplex = page.Add(group, "duplexMode", EPageValue::Position, 0, 63);
    const std::int64_t bw = page.Add(group, bandwidth, EPageValue::Position, 0, 63);
    // The limits are those of a signed 16-bit field divided by 32: -1024 * 32 = -32768 and 1023 *
    // 32 = 32736 both fit. A wider range would wrap in the record and fail without a mistake in
    // the member's name.
    const std::int64_t mainGain = page.Add(group, main, EPageValue::Whole, -1024, 1023) * 32;
    const std::int64_t divGain = page.Add(group, div, EPageValue::Whole, -1024, 1023) * 32;
    const std::int64_t dl = page.Add(group, freq, EPageValue::Whole, -32768, 32767);
    // Both versions fill the same record type, so one list of fields serves them; the names and
    // the group of the members are what differs.
    const ERfTestCmdContRx r = v1 ? kBuilder.GetContRxTestCmdV1(page.Page()) : kBuilder.GetContRxTestCmd(page.Page());
    // Each entry gives the field's name, the expected value and the value read back. The reserved
    // byte is listed too, so that it is held at 0.
    return Backs{{"duplexMode", duplex, r.duplexMode}, {"band", band, r.band},   {"dlFrequency", dl, r.dlFrequency},
                 {"bandwidth", bw, r.bandwidth},       {"reserved5", 0, r.reserved5},
                 {"mainGain", mainGain, r.mainGain},   {"divGain", divGain, r.divGain}};
}

// The continuous RX requests of V0 to V5, in each mode, each member a value no other member
// has, every field checked back through the record's own fields (the forced V3 gains by
// their documented bytes).
TEST(LteCmdBuilderTest, EveryContinuousRxFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    using P = quiltest::CDistinctPage;
    // The lambdas below capture nothing and so convert to a plain function pointer. Each gets an
    // unused page, fills it, builds its request and returns the fields to compare.
    struct SCase {
        const char* label;
        Backs (*run)(P&);
    };
    const SCase cases[] = {
        {"V0", [](P& page) { return PlainContRxBack(page, 1, "bandwidth", "maingain", "divgain", "dlFrequency", false); }},
        {"V1", [](P& page) { return PlainContRxBack(page, 2, "dlBandwidth", "mainGain", "divGain", "dlFreq", true); }},
        {"V1 CA",
         [](P& page) {
             // The returned value is dropped because the CA record has no band field to compare it
             // with.
             page.Add(2, "band", EPageValue::Whole, 0, 255);
             const std::int64_t ca = page.Add(1, "caConfig", EPageValue::Position, 0, 63);
             const std::int64_t duplex = page.Add(2, "duplexMode", EPageValue::Position, 0, 63);
             // The primary carrier is in group 2 and the secondary in group 3 under the same
             // member names, so the group number alone keeps the two apart.
             const std::int64_t pccFreq = page.Add(2, "dlFreq", EPageValue::Whole, -32768, 32767);
             const std::int64_t sccFreq = page.Add(3, "dlFreq", EPageValue::Whole, -32768, 32767);
             const std::int64_t pccBw = page.Add(2, "dlBandwidth", EPageValue::Position, 0, 63);
             const std::int64_t sccBw = page.Add(3, "dlBandwidth", EPageValue::Position, 0, 63);
             const std::int64_t pccMain = page.Add(2, "mainGain", EPageValue::Whole, -1024, 1023) * 32;
             const std::int64_t sccMain = page.Add(3, "mainGain", EPageValue::Whole, -1024, 1023) * 32;
             const std::int64_t pccDiv = page.Add(2, "divGain", EPageValue::Whole, -1024, 1023) * 32;
             const std::int64_t sccDiv = page.Add(3, "divGain", EPageValue::Whole, -1024, 1023) * 32;
             // An offset other than 0 shows that it is added to the position. With positions up to
             // 63 the sum is at most 133, which fits its byte.
             CFixedCapability capability(70, 0);
             const ERfTestCmdContRx_CaMode r = kBuilder.GetContRxCaModeTestCmdV1(page.Page(), &capability);
             return Backs{{"duplexMode", duplex, r.duplexMode},      {"caConfig", ca + 70, r.caConfig},
                          {"pccDlFrequency", pccFreq, r.pccDlFrequency}, {"sccDlFrequency", sccFreq, r.sccDlFrequency},
                          {"pccBandwidth", pccBw, r.pccBandwidth},   {"sccBandwidth", sccBw, r.sccBandwidth},
                          {"pccMainGain", pccMain, r.pccMainGain},   {"sccMainGain", sccMain, r.sccMainGain},
                          {"pccDivGain", pccDiv, r.pccDivGain},      {"sccDivGain", sccDiv, r.sccDivGain}};
         }},
        {"V2 forced",
         [](P& page) {
             // These three are fixed texts and not distinct values, because they pick the branch:
             // forced mode, a type-2 route and a single-path CAL type. Together they make single
             // path and path index 1, which is what the list below expects.
             page.Set(1, "forcedMode", "true");
             page.Set(1, "routeType", "(Band 1) Type 2");
             page.Set(1, "calType", "Partial-On Path 1");
             const std::int64_t route = page.Add(1, "route", EPageValue::Whole, -32768, 32767);
             const std::int64_t freq = page.Add(1, "freq", EPageValue::Whole, -32768, 32767);
             const std::int64_t band = page.Add(1, "band", EPageValue::Whole, -32768, 32767);
             const std::int64_t bw = page.Add(1, "dlBandwidth", EPageValue::Position, 0, 63);
             AddCarriers(page, 4, QUIL_LTE_RX_CC_MAX, false);  // the normal mode's, not read
             const ERfTestCmdContRxV2 r = kBuilder.GetContRxTestCmdV2(page.Page());
             return Backs{{"forcedMode", 1, r.forcedMode},          {"forced.route", route, r.forced.route},
                          {"forced.singlePath", 1, r.forced.singlePath}, {"forced.pathIndex", 1, r.forced.pathIndex},
                          {"forced.frequency", freq, r.forced.frequency}, {"forced.band", band, r.forced.band},
                          {"forced.bandwidth", bw, r.forced.bandwidth}};
         }},
        {"V2 normal",
         [](P& page) {
             page.Set(1, "forcedMode", "false");
             // The count equals the number of carriers added, so every array element gets a value
             // of its own. With a lower count the later elements would stay 0 and fail the
             // comparison.
             page.Set(2, "rxCcNum", "4");
             // A forced-mode member, present on the page while the normal mode is built. Its value
             // belongs to no field checked below.
             page.Add(1, "route", EPageValue::Whole, -32768, 32767);
             const SCarriers rx = AddCarriers(page, 4, QUIL_LTE_RX_CC_MAX, false);
             const ERfTestCmdContRxV2 r = kBuilder.GetContRxTestCmdV2(page.Page());
             Backs b{{"forcedMode", 0, r.forcedMode}, {"normal.rxCcNum", 4, r.normal.rxCcNum}};
             quiltest::AppendArrayReads(&b, "normal.ccFrequency", r.normal.ccFrequency, rx.frequency);
             quiltest::AppendArrayReads(&b, "normal.ccBand", r.normal.ccBand, rx.band);
             quiltest::AppendArrayReads(&b, "normal.ccBandwidth", r.normal.ccBandwidth, rx.bandwidth);
             return b;
         }},
        {"V3 normal",
         [](P& page) {
             page.Set(1, "forcedMode", "false");
             // Two carriers are the most V3 takes, so its arrays are filled completely.
             page.Set(2, "rxCcNum", "2");
             const std::int64_t power = page.Add(1, "powerMode", EPageValue::Position, 0, 63);
             const SCarriers rx = AddCarriers(page, 4, QUIL_LTE_RX_CC_MAX_V3, false);
             const auto r = kBuilder.GetContRxTestCmdV3(page.Page());
             Backs b{{"forcedMode", 0, r.forcedMode}, {"powerMode", power, r.powerMode}, {"normal.rxCcNum", 2, r.normal.rxCcNum}};
             quiltest::AppendArrayReads(&b, "normal.ccFrequency", r.normal.ccFrequency, rx.frequency);
             quiltest::AppendArrayReads(&b, "normal.ccBand", r.normal.ccBand, rx.band);
             quiltest::AppendArrayReads(&b, "normal.ccBandwidth", r.normal.ccBandwidth, rx.bandwidth);
             return b;
         }},
        {"V5 normal",
         [](P& page) {
             page.Set(1, "forcedMode", "false");
             page.Set(2, "rxCcNum", "4");
             // Three transmit carriers and four receive carriers are V5's limits. Both lists use
             // the names bandC1, freqC1 and bandwidthC1, so groups 3 and 4 must not be swapped:
             // the distinct values would show it at once.
             page.Set(2, "txCcNum", "3");
             const std::int64_t power = page.Add(1, "powerMode", EPageValue::Position, 0, 63);
             // Only the receive list asks for MIMO types; the transmit arrays compared below have
             // none.
             const SCarriers rx = AddCarriers(page, 4, QUIL_LTE_RX_CC_MAX, true);
             const SCarriers tx = AddCarriers(page, 3, QUIL_LTE_TX_CC_MAX_V5, false);
             const auto r = kBuilder.GetContRxTestCmdV5(page.Page());
             Backs b{{"forcedMode", 0, r.forcedMode}, {"powerMode", power, r.powerMode},
                     {"normal.rxCcNum", 4, r.normal.rxCcNum}, {"normal.txCcNum", 3, r.normal.txCcNum}};
             quiltest::AppendArrayReads(&b, "normal.rxFrequency", r.normal.rxFrequency, rx.frequency);
             quiltest::AppendArrayReads(&b, "normal.rxBand", r.normal.rxBand, rx.band);
             quiltest::AppendArrayReads(&b, "normal.rxBandwidth", r.normal.rxBandwidth, rx.bandwidth);
             quiltest::AppendArrayReads(&b, "normal.rxMimoType", r.normal.rxMimoType, rx.mimo);
             quiltest::AppendArrayReads(&b, "normal.txFrequency", r.normal.txFrequency, tx.frequency);
             quiltest::AppendArrayReads(&b, "normal.txBand", r.normal.txBand, tx.band);
             quiltest::AppendArrayReads(&b, "normal.txBandwidth", r.normal.txBandwidth, tx.bandwidth);
             return b;
         }},
        // Below V3's two-path threshold: the eLNA bytes, then the first path's main and
        // diversity gains (bytes 12 to 17).
        {"V3 forced",
         [](P& page) {
             page.Set(1, "forcedMode", "true");
             page.Set(1, "calType", "Simultaneously");
             // The upper limit of 95 keeps whatever route is chosen in the first gain layout,
             // which the byte positions below depend on.
             const std::int64_t route = page.Add(1, "route", EPageValue::Whole, 0, 95);
             // The text in brackets is the route; the part after it sets the byte: "Bypass" gives
             // 1 and "No Bypass" gives 0.
             page.Set(1, "elnaModeMain", "(Route 1) Bypass");
             page.Set(1, "elnaModeDiv", "(Route 1) No Bypass");
             const std::int64_t power = page.Add(1, "powerMode", EPageValue::Position, 0, 63);
             const std::int64_t freq = page.Add(1, "freq", EPageValue::Whole, -32768, 32767);
             const std::int64_t band = page.Add(1, "band", EPageValue::Whole, -32768, 32767);
             const std::int64_t bw = page.Add(1, "dlBandwidth", EPageValue::Position, 0, 63);
             // The returned number is already the gain times 32, so it is not multiplied again as
             // the whole-number gains of V0 and V1 are.
             const std::int64_t p0m = page.Add(5, "rfGainP0M", EPageValue::Times32, -32768, 32767);
             const std::int64_t p0d = page.Add(5, "rfGainP0D", EPageValue::Times32, -32768, 32767);
             // The path 1 gains are on the page but must not be sent in this layout, which is why
             // bytes 6 to 11 are checked to be 0.
             page.Add(5, "rfGainP1M", EPageValue::Times32, -32768, 32767);
             page.Add(5, "rfGainP1D", EPageValue::Times32, -32768, 32767);
             const auto r = kBuilder.GetContRxTestCmdV3(page.Page());
             // Raw bytes, so each gain is put together from its low and high byte. The cast back
             // to 16 bits restores the sign: b8 and ff make 65464, which is -72.
             const auto& g = r.forced.elnaAndGain;
             return Backs{{"forcedMode", 1, r.forcedMode},
                          {"powerMode", power, r.powerMode},
                          {"forced.route", route, r.forced.route},
                          {"forced.singlePath", 0, r.forced.singlePath},
                          {"forced.pathIndex", 0, r.forced.pathIndex},
                          {"forced.elnaAndGain[0] (main eLNA)", 1, g[0]},
                          {"forced.elnaAndGain[1] (diversity eLNA)", 0, g[1]},
                          {"forced.elnaAndGain[2..3] (path 0 main gain)", p0m, std::int16_t(g[2] | g[3] << 8)},
                          {"forced.elnaAndGain[4..5] (path 0 diversity gain)", p0d, std::int16_t(g[4] | g[5] << 8)},
                          {"forced.elnaAndGain[6..11]", 0, g[6] | g[7] | g[8] | g[9] | g[10] | g[11]},
                          {"forced.frequency", freq, r.forced.frequency},
                          {"forced.band", band, r.forced.band},
                          {"forced.bandwidth", bw, r.forced.bandwidth}};
         }},
    };
    // The page is made anew for each case, so members and fixed texts of one mode can't reach the
    // next. The label says in a failure which mode was running.
    for (const SCase& c : cases) {
        P page;
        quiltest::ExpectFieldReads(c.run(page), c.label);
    }
}

// The TADC readings (adc0 to adc7, names that differ only in their last digit) and the AFC
// calibration record, each member a value no other member has, every field checked back.
TEST(LteCmdBuilderTest, EveryTadcReadingAndAfcFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    {
        quiltest::CDistinctPage page;
        std::int64_t adc[QUIL_LTE_TADC_POINTS];
        // The names differ in their last digit alone, so a reading taken from the wrong member
        // shows up by its value. The last argument places them in the response part, while the
        // measurement count further down is a request member.
        for (int i = 0; i < QUIL_LTE_TADC_POINTS; ++i)
            adc[i] = page.Add(2, QStringLiteral("adc%1").arg(i).toLatin1().constData(), EPageValue::Whole, 0, 65535, true);
        const std::int64_t count = page.Add(1, "count", EPageValue::Whole, 0, 65535);
        // Taken after the readings and the count are all on the page, as both builder calls use
        // this one model.
        const QJsonObject model = page.Page();
        const auto readings = kBuilder.GetTadcCalDataCmd(model);
        for (int i = 0; i < QUIL_LTE_TADC_POINTS; ++i)
            EXPECT_EQ(readings[std::size_t(i)], adc[i]) << "adc" << i;
        EXPECT_EQ(kBuilder.GetTadcMeasureCount(model), count);
    }
    {
        quiltest::CDistinctPage page;
        // The ranges reach the top of the unsigned fields, 65535 for the DAC and 255 for the cap
        // ID, so a value read back as signed would come out negative and fail.
        const std::int64_t initDac = page.Add(1, "initAfcdac", EPageValue::Whole, 0, 65535, true);
        const std::int64_t capId = page.Add(1, "capId", EPageValue::Whole, 0, 255, true);
        // The slope's inverse in Q12 is the value of its own: a slope of 4096 / k gives k.
        const std::int64_t inverse = page.Add(1, "slope", EPageValue::Whole, 2, 30000, true);
        // Replaces the text that Add chose for the slope. With k = 2048 the slope is 2 and the
        // builder's 4096 / 2 gives 2048 back. Seventeen digits carry a double through text without
        // loss, so the inverse isn't thrown off by a shortened slope.
        page.Set(1, "slope", QString::number(4096.0 / double(inverse), 'g', 17).toLatin1().constData(), {}, true);
        page.Add(1, "initAfcdac", EPageValue::Whole, 0, 65535);  // the request's, not sent
        const SLteAfcRecord r = kBuilder.GetAfcCalDataCmd(page.Page());
        EXPECT_EQ(r.capId, capId);
        // The byte between the cap ID and the DAC value has no member on the page and must stay 0.
        EXPECT_EQ(r.reserved1, 0);
        EXPECT_EQ(r.initAfcDac, initDac);
        EXPECT_EQ(r.slopeInvQ12, inverse);
    }
}

}  // namespace
