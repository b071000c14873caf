// The LTE request builders: page JSON in, record bytes out, with the values the pages' worked
// examples give.
#include <functional>

#include <gtest/gtest.h>

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteCoreCmdBuilderV7.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "framework/v7/CMultiRatTestOperationsV7.h"
#include "testsupport/PageModelFixture.h"

namespace {

const QStringList kDuplex{QStringLiteral("TDD"), QStringLiteral("FDD")};
const QStringList kBandwidth{QStringLiteral("1.4M"), QStringLiteral("3M"),  QStringLiteral("5M"),
                             QStringLiteral("10M"),  QStringLiteral("15M"), QStringLiteral("20M")};
const QStringList kPowerMode{QStringLiteral("HPM"), QStringLiteral("LPM")};
const QStringList kMimo{QStringLiteral("2 X 2"), QStringLiteral("4 X 4")};

class CFixedCapability : public ILteCmdCapability {
public:
    CFixedCapability(int caOffset, int type2Route) : m_caOffset(caOffset), m_type2Route(type2Route) {}
    int GetCaConfigOffset(int) override { return m_caOffset; }
    bool GetRxRouteTypeV7(std::uint16_t route) override { return route == m_type2Route; }

private:
    int m_caOffset;
    int m_type2Route;
};

struct SRecordCase {
    const char* name;
    std::function<QString()> build;  // lowercase hex of the built record
    const char* hex;
};

class LteCmdBuilderRecordTest : public ::testing::TestWithParam<SRecordCase> {};

TEST_P(LteCmdBuilderRecordTest, GivesTheRecordBytes)
{
    EXPECT_EQ(GetParam().build().toStdString(), GetParam().hex) << GetParam().name;
}

const CLteCoreCmdBuilder kBuilder;
const CLteCoreCmdBuilderV7 kBuilderV7;
const CMultiRatCmdBuilderV7 kMultiRatV7;
constexpr int kLte = CMultiRatTestOperationsV7::kRatLte;

QJsonObject ContRxV0Page(const QString& mainGain, const QString& duplex)
{
    return MakePageModel({{1, QStringLiteral("band"), QStringLiteral("1"), {}},
                        {1, QStringLiteral("duplexMode"), duplex, kDuplex},
                        {1, QStringLiteral("bandwidth"), QStringLiteral("10M"), kBandwidth},
                        {1, QStringLiteral("maingain"), mainGain, {}},
                        {1, QStringLiteral("divgain"), QStringLiteral("-1"), {}},
                        {1, QStringLiteral("dlFrequency"), QStringLiteral("21400"), {}}});
}

QJsonObject ForcedV3Page(const QString& route, const QString& calType)
{
    return MakePageModel({{1, QStringLiteral("forcedMode"), QStringLiteral("true"), {}},
                        {1, QStringLiteral("route"), route, {}},
                        {1, QStringLiteral("powerMode"), QStringLiteral("LPM"), kPowerMode},
                        {1, QStringLiteral("calType"), calType, {}},
                        {1, QStringLiteral("dlBandwidth"), QStringLiteral("5M"), kBandwidth},
                        {1, QStringLiteral("band"), QStringLiteral("3"), {}},
                        {1, QStringLiteral("freq"), QStringLiteral("18425"), {}},
                        {1, QStringLiteral("elnaModeMain"), QStringLiteral("(Route 1) Bypass"), {}},
                        {1, QStringLiteral("elnaModeDiv"), QStringLiteral("(Route 1) No Bypass"), {}},
                        {5, QStringLiteral("rfGainP0M"), QStringLiteral("1"), {}},
                        {5, QStringLiteral("rfGainP0D"), QStringLiteral("2"), {}},
                        {5, QStringLiteral("rfGainP1M"), QStringLiteral("10.5"), {}},
                        {5, QStringLiteral("rfGainP1D"), QStringLiteral("-2.25"), {}}});
}

QJsonObject AfcPage(const QString& select, const QString& txPower)
{
    return MakePageModel({{1, QStringLiteral("band"), QStringLiteral("1"), {}},
                        {1, QStringLiteral("ulFrequency"), QStringLiteral("19500"), {}},
                        {1, QStringLiteral("afcSelect"), select, {}},
                        {1, QStringLiteral("afcdac1"), QStringLiteral("100"), {}},
                        {1, QStringLiteral("afcdac2"), QStringLiteral("4000"), {}},
                        {1, QStringLiteral("afcDataType"), QStringLiteral("true"), {}},
                        {1, QStringLiteral("duplexMode"), QStringLiteral("FDD"), kDuplex},
                        {1, QStringLiteral("txPowerValue"), txPower, {}},
                        {1, QStringLiteral("capId"), QStringLiteral("17"), {}, true}});
}

const SRecordCase kRecordCases[] = {
    {"continuous RX V0: gains times 32, positions, frequency",
     [] { return RecordHex(kBuilder.GetContRxTestCmd(ContRxV0Page(QStringLiteral("40"), QStringLiteral("FDD")))); },
     "0101985303000005e0ff"},
    {"continuous RX V0: a decimal gain text reads 0, a duplex text not offered 255",
     [] { return RecordHex(kBuilder.GetContRxTestCmd(ContRxV0Page(QStringLiteral("40.5"), QStringLiteral("FDD ")))); },
     "ff01985303000000e0ff"},
    {"continuous RX V1 without CA reads group 2",
     [] {
         return RecordHex(kBuilder.GetContRxTestCmdV1(MakePageModel({{2, QStringLiteral("band"), QStringLiteral("3"), {}},
                                                                   {2, QStringLiteral("dlFreq"), QStringLiteral("18425"), {}},
                                                                   {2, QStringLiteral("mainGain"), QStringLiteral("-50"), {}}})));
     },
     "ff03f947ff00c0f90000"},
    {"continuous RX V1 with CA: a band without CA configuration (255) and position 0 give 255",
     [] {
         CFixedCapability capability(255, -1);
         return RecordHex(kBuilder.GetContRxCaModeTestCmdV1(
             MakePageModel({{1, QStringLiteral("caConfig"), QStringLiteral("CA_1A_1A"), {QStringLiteral("CA_1A_1A")}},
                          {2, QStringLiteral("band"), QStringLiteral("1"), {}},
                          {2, QStringLiteral("dlFreq"), QStringLiteral("21400"), {}},
                          {3, QStringLiteral("dlFreq"), QStringLiteral("21500"), {}},
                          {3, QStringLiteral("mainGain"), QStringLiteral("2"), {}}}),
             &capability));
     },
     "ffff9853fc53ffff0000400000000000"},
    {"RX common configuration V1",
     [] {
         return RecordHex(kBuilder.GetContRxSetRxCommonCfgCmdV1(MakePageModel(
             {{2, QStringLiteral("band"), QStringLiteral("7"), {}},
              {2, QStringLiteral("vcoLnaPortCfgIndex"), QStringLiteral("B"), {QStringLiteral("A"), QStringLiteral("B")}}})));
     },
     "070100"},
    {"continuous RX V2 forced: a type-2 route with a single-path CAL type",
     [] {
         return RecordHex(kBuilder.GetContRxTestCmdV2(
             MakePageModel({{1, QStringLiteral("forcedMode"), QStringLiteral("true"), {}},
                          {1, QStringLiteral("routeType"), QStringLiteral("(Band 1) Type 2"), {}},
                          {1, QStringLiteral("calType"), QStringLiteral("Partial-On Path 1"), {}},
                          {1, QStringLiteral("band"), QStringLiteral("1"), {}},
                          {1, QStringLiteral("freq"), QStringLiteral("21400"), {}},
                          {1, QStringLiteral("route"), QStringLiteral("12"), {}},
                          {1, QStringLiteral("dlBandwidth"), QStringLiteral("20M"), kBandwidth}})));
     },
     "010000000c0001019853010005000000000000000000000000000000000000000000000000000000"},
    {"continuous RX V2 forced: a type-1 route is never single-path",
     [] {
         return RecordHex(kBuilder.GetContRxTestCmdV2(
             MakePageModel({{1, QStringLiteral("forcedMode"), QStringLiteral("true"), {}},
                          {1, QStringLiteral("routeType"), QStringLiteral("(Band 1) Type 1"), {}},
                          {1, QStringLiteral("calType"), QStringLiteral("Partial-On Path 1"), {}},
                          {1, QStringLiteral("route"), QStringLiteral("12"), {}}})));
     },
     "010000000c00000000000000ffffffff000000000000000000000000000000000000000000000000"},
    {"continuous RX V3 forced: route 95 takes the first gain layout",
     [] { return RecordHex(kBuilder.GetContRxTestCmdV3(ForcedV3Page(QStringLiteral("95"), QStringLiteral("Partial-On Path 1")))); },
     "01000000010000005f000000010020004000000000000000f947030002000000"},
    {"continuous RX V3 forced: route 96 with path 1 sends the path-1 gains at 14 and 16",
     [] { return RecordHex(kBuilder.GetContRxTestCmdV3(ForcedV3Page(QStringLiteral("96"), QStringLiteral("Partial-On Path 1")))); },
     "01000000010000006000010101015001b8ff000000000000f947030002000000"},
    {"continuous RX V3 forced: route 96 with both paths takes the four gains from 16",
     [] { return RecordHex(kBuilder.GetContRxTestCmdV3(ForcedV3Page(QStringLiteral("96"), QStringLiteral("Simultaneously")))); },
     "01000000010000006000000001010101200040005001b8fff947030002000000"},
    {"AFC control V0 to V5: the selected DAC, the TX power in 1/256 dB",
     [] { return RecordHex(kBuilder.GetAfcTestCmd(AfcPage(QStringLiteral("AFC2"), QStringLiteral("23.5")))); },
     "01012c4c1100a00f01008017"},
    {"AFC control V0 to V5: a negative power truncates toward zero",
     [] { return RecordHex(kBuilder.GetAfcTestCmd(AfcPage(QStringLiteral("AFC1"), QStringLiteral("-0.1")))); },
     "01012c4c110064000100e7ff"},
    {"AFC control V7: \"Cal Result\" sends no DAC",
     [] { return RecordHex(kBuilderV7.GetAfcTestCmdV7(AfcPage(QStringLiteral("Cal Result"), QStringLiteral("0")))); },
     "01012c4c1100000000000000"},
    {"AFC control V7: AFC1 selects the first DAC",
     [] { return RecordHex(kBuilderV7.GetAfcTestCmdV7(AfcPage(QStringLiteral("AFC1"), QStringLiteral("1")))); },
     "01012c4c1100640001000001"},
};

std::string CaseName(const ::testing::TestParamInfo<SRecordCase>& info)
{
    return "Case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Builders, LteCmdBuilderRecordTest, ::testing::ValuesIn(kRecordCases), CaseName);

TEST(LteCmdBuilderTest, ContRxV5ForcedBelowItsThresholdKeepsTheFirstGainLayout)
{
    // Route 200 is two-path for the single-path decision (96 and up) but below V5's 512.
    const auto r = kBuilder.GetContRxTestCmdV5(ForcedV3Page(QStringLiteral("200"), QStringLiteral("Partial-On Path 1")));
    const QByteArray b = RecordBytes(r);
    EXPECT_EQ(r.forcedMode, 1);
    EXPECT_EQ(r.forced.head.route, 200);
    EXPECT_EQ(r.forced.head.singlePath, 1);
    EXPECT_EQ(r.forced.head.pathIndex, 1);
    EXPECT_EQ(b.mid(12, 6).toHex().toStdString(), "010020004000");  // eM, eD, P0M, P0D
    EXPECT_EQ(b.mid(32).count('\0'), 56);
}

TEST(LteCmdBuilderTest, ContRxV5NormalModeReadsCarriersAndMimoTypes)
{
    const auto r = kBuilder.GetContRxTestCmdV5(MakePageModel({
        {1, QStringLiteral("powerMode"), QStringLiteral("HPM"), kPowerMode},
        {2, QStringLiteral("rxCcNum"), QStringLiteral("2"), {}},
        {2, QStringLiteral("txCcNum"), QStringLiteral("1"), {}},
        {4, QStringLiteral("bandC1"), QStringLiteral("1"), {}},
        {4, QStringLiteral("freqC1"), QStringLiteral("21400"), {}},
        {4, QStringLiteral("bandwidthC1"), QStringLiteral("20M"), kBandwidth},
        {4, QStringLiteral("mimoTypeC1"), QStringLiteral("2 X 2"), kMimo},
        {4, QStringLiteral("bandC2"), QStringLiteral("3"), {}},
        {4, QStringLiteral("freqC2"), QStringLiteral("18425"), {}},
        {4, QStringLiteral("bandwidthC2"), QStringLiteral("10M"), kBandwidth},
        {4, QStringLiteral("mimoTypeC2"), QStringLiteral("4 X 4"), kMimo},
        {4, QStringLiteral("bandC3"), QStringLiteral("7"), {}},
        {3, QStringLiteral("bandC1"), QStringLiteral("1"), {}},
        {3, QStringLiteral("freqC1"), QStringLiteral("19500"), {}},
        {3, QStringLiteral("bandwidthC1"), QStringLiteral("20M"), kBandwidth},
    }));
    EXPECT_EQ(r.forcedMode, 0);
    EXPECT_EQ(r.powerMode, 0);
    EXPECT_EQ(r.normal.rxCcNum, 2);
    EXPECT_EQ(r.normal.rxBand[0], 1);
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
    const QJsonObject page = MakePageModel({
        {2, QStringLiteral("rxCcNum"), QStringLiteral("9"), {}},
        {2, QStringLiteral("txCcNum"), QStringLiteral("300"), {}},
        {4, QStringLiteral("bandC4"), QStringLiteral("41"), {}},
        {4, QStringLiteral("bandC5"), QStringLiteral("42"), {}},
        {4, QStringLiteral("bandC3"), QStringLiteral("40"), {}},
        {3, QStringLiteral("bandC3"), QStringLiteral("38"), {}},
    });
    const auto v5 = kBuilder.GetContRxTestCmdV5(page);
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
    const auto negative = kBuilder.GetContRxTestCmdV2(MakePageModel({{2, QStringLiteral("rxCcNum"), QStringLiteral("-3"), {}}}));
    EXPECT_EQ(negative.normal.rxCcNum, 0);
}

TEST(LteCmdBuilderTest, RouteCalculatorV5ReadsTxThenRxCarriers)
{
    const auto r = kBuilder.GetContRxCalculateRouteCmdV5(MakePageModel({
        {2, QStringLiteral("rxCcNum"), QStringLiteral("1"), {}},
        {2, QStringLiteral("txCcNum"), QStringLiteral("1"), {}},
        {4, QStringLiteral("bandC1"), QStringLiteral("3"), {}},
        {4, QStringLiteral("freqC1"), QStringLiteral("18425"), {}},
        {4, QStringLiteral("bandwidthC1"), QStringLiteral("1.4M"), kBandwidth},
        {4, QStringLiteral("mimoTypeC1"), QStringLiteral("4 X 4"), kMimo},
        {3, QStringLiteral("bandC1"), QStringLiteral("3"), {}},
        {3, QStringLiteral("freqC1"), QStringLiteral("17475"), {}},
    }));
    EXPECT_EQ(RecordHex(r).toStdString(),
              "0100f94700000000000003000000000000000000000000000000000000000000000000000300000000000000000000000000000001004344000000000300000000000000ffffffff0000000000000000");
}

TEST(LteCmdBuilderTest, ContRxV7)
{
    CFixedCapability capability(0, 9);
    const auto both = kMultiRatV7.GetContRxTestCmdV7(
        MakePageModel({{1, QStringLiteral("powerMode"), QStringLiteral("LPM"), {}},
                     {1, QStringLiteral("dlBw"), QStringLiteral("20M"), {}},
                     {1, QStringLiteral("band"), QStringLiteral("3"), {}},
                     {1, QStringLiteral("rxRoute"), QStringLiteral("9"), {}},
                     {1, QStringLiteral("calType"), QStringLiteral("Simultaneously"), {}},
                     {1, QStringLiteral("dlFrequency"), QStringLiteral("1842500"), {}},
                     {1, QStringLiteral("path0MainRfGain"), QStringLiteral("10"), {}},
                     {1, QStringLiteral("path0DivRfGain"), QStringLiteral("-1.5"), {}},
                     {1, QStringLiteral("path1MainRfGain"), QStringLiteral("0.5"), {}},
                     {1, QStringLiteral("path1DivRfGain"), QStringLiteral("1"), {}},
                     {1, QStringLiteral("path0MainGainIdx"), QStringLiteral("1"), {}},
                     {1, QStringLiteral("path0DivGainIdx"), QStringLiteral("2"), {}},
                     {1, QStringLiteral("path1MainGainIdx"), QStringLiteral("3"), {}},
                     {1, QStringLiteral("path1DivGainIdx"), QStringLiteral("4"), {}}}),
        kLte, &capability);
    EXPECT_EQ(RecordHex(both).toStdString(),
              "02000000" "01000000" "204e0000" "0300" "0900" "00" "000000" "03000000" "01020304" "4001d0ff1000"
              "2000" "441d1c00");
    const auto path1 = kMultiRatV7.GetContRxTestCmdV7(
        MakePageModel({{1, QStringLiteral("powerMode"), QStringLiteral("HPM"), {}},
                     {1, QStringLiteral("dlBw"), QStringLiteral("1.4M"), {}},
                     {1, QStringLiteral("rxRoute"), QStringLiteral("8"), {}},
                     {1, QStringLiteral("calType"), QStringLiteral("Partial-On Path1"), {}},
                     {1, QStringLiteral("path1MainRfGain"), QStringLiteral("0.5"), {}},
                     {1, QStringLiteral("path1DivRfGain"), QStringLiteral("1"), {}}}),
        kLte, &capability);
    EXPECT_EQ(path1.routeKind, 0u);
    EXPECT_EQ(path1.powerMode, 0u);
    EXPECT_EQ(path1.dlBandwidthKhz, 1400u);
    EXPECT_EQ(path1.singlePath, 1);
    EXPECT_EQ(path1.path, 1u);
    EXPECT_EQ(RecordBytes(path1).mid(24, 12).toHex().toStdString(), "100020000000000000000000");
}

TEST(LteCmdBuilderTest, AfcCalibrationDataAndTadc)
{
    const auto afc = kBuilder.GetAfcCalDataCmd(MakePageModel({{1, QStringLiteral("initAfcdac"), QStringLiteral("4000"), {}, true},
                                                             {1, QStringLiteral("capId"), QStringLiteral("17"), {}, true},
                                                             {1, QStringLiteral("slope"), QStringLiteral("2.5"), {}, true}}));
    EXPECT_EQ(afc.initAfcDac, 4000);
    EXPECT_EQ(afc.capId, 17);
    EXPECT_EQ(afc.slopeInvQ12, 1638);
    const auto flat = kBuilder.GetAfcCalDataCmd(MakePageModel({{1, QStringLiteral("slope"), QStringLiteral("0"), {}, true}}));
    EXPECT_EQ(static_cast<std::uint32_t>(flat.slopeInvQ12), 0x80000000u);

    EXPECT_EQ(kBuilder.GetTadcMeasureCount(MakePageModel({{1, QStringLiteral("count"), QStringLiteral("70000"), {}}})), 4464);
    const auto adc = kBuilder.GetTadcCalDataCmd(MakePageModel({{2, QStringLiteral("adc0"), QStringLiteral("100"), {}, true},
                                                             {2, QStringLiteral("adc7"), QStringLiteral("65537"), {}, true}}));
    EXPECT_EQ(adc[0], 100);
    EXPECT_EQ(adc[3], 0);
    EXPECT_EQ(adc[7], 1);
}

TEST(LteCmdBuilderTest, HugeDecimalGainsSaturateInsteadOfOverflowing)
{
    QJsonObject page = ForcedV3Page(QStringLiteral("10"), QStringLiteral("Simultaneously"));
    page = MakePageModel({{1, QStringLiteral("forcedMode"), QStringLiteral("true"), {}},
                        {5, QStringLiteral("rfGainP0M"), QStringLiteral("1e300"), {}},
                        {5, QStringLiteral("rfGainP0D"), QStringLiteral("nan"), {}}});
    const auto r = kBuilder.GetContRxTestCmdV3(page);
    EXPECT_EQ(RecordBytes(r).mid(14, 4).toHex().toStdString(), "00000000");  // 2^62 keeps low bits 0; NaN gives 0
}

TEST(LteCmdBuilderTest, TpcCalibrationModeCode)
{
    const std::pair<const char*, int> cases[] = {
        {"Filter mode", 2}, {"filter", 2}, {"Hrm mode", 1}, {"HRM", 1}, {"hrm", 1}, {"HRM + Filter", 2}, {"Normal", 0}, {"", 0},
        {"FILTER", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLteCoreCmdBuilder::GetTpcCalModeCode(QString::fromLatin1(c.first)), c.second) << c.first;
}

}  // namespace
