// The RSSI requests and RX gain searches: page JSON in, record bytes out.
#include <functional>

#include <gtest/gtest.h>

#include "Controller/CLteCoreCmdBuilder.h"
#include "testsupport/PageModelFixture.h"

namespace lte_rssi_builder_test {

const QStringList kPowerMode{QStringLiteral("HPM"), QStringLiteral("LPM")};
const QStringList kAntennas{QStringLiteral("Both"), QStringLiteral("Ant0"), QStringLiteral("Ant1")};
const QStringList kDuplex{QStringLiteral("TDD"), QStringLiteral("FDD")};
const CLteCoreCmdBuilder kBuilder;

// A route table with one entry: the route's paths are bits 1 and 2; every route's eLNA modes
// are 4 (main) and 5 (diversity).
class CRouteCapability : public ILteCmdCapability {
public:
    int GetCaConfigOffset(int) override { return 0; }
    bool GetRxRouteTypeV7(std::uint16_t) override { return false; }
    std::uint16_t GetRxPathTableMask(int, int route) override { return route == 300 ? 6 : 0; }
    std::uint8_t GetRxRouteElnaModeV5(std::uint16_t, bool isDiv) override { return isDiv ? 5 : 4; }
};

QJsonObject RssiPage(const QString& route, const QString& calType, const QString& antenna,
                     const QString& routeType = QStringLiteral("(Band 1) Type 2"))
{
    QJsonObject page = MakePageModel({{1, QStringLiteral("band"), QStringLiteral("1"), {}},
                                    {1, QStringLiteral("route"), route, {}},
                                    {1, QStringLiteral("routeType"), routeType, {}},
                                    {1, QStringLiteral("channelNumber"), QStringLiteral("2"), {}},
                                    {1, QStringLiteral("type2Ant"), antenna, kAntennas},
                                    {1, QStringLiteral("temperatureIndex"), QStringLiteral("3"), {}},
                                    {1, QStringLiteral("powerMode"), QStringLiteral("LPM"), kPowerMode},
                                    {1, QStringLiteral("calType"), calType, {}},
                                    {1, QStringLiteral("elnaModeMain"), QStringLiteral("(Route 1) Bypass"), {}},
                                    {1, QStringLiteral("elnaModeDiv"), QStringLiteral("(Route 1) No Bypass"), {}},
                                    {1, QStringLiteral("elnaRxmP0"), QStringLiteral("G1"), {}},
                                    {1, QStringLiteral("elnaRxdP0"), QStringLiteral("G0"), {}},
                                    {1, QStringLiteral("elnaRxmP1"), QStringLiteral("G2"), {}},
                                    {1, QStringLiteral("elnaRxdP1"), QStringLiteral("G3"), {}},
                                    {3, QStringLiteral("rfGainP0M"), QStringLiteral("10.5"), {}},
                                    {3, QStringLiteral("rfGainP0D"), QStringLiteral("-2.25"), {}},
                                    {3, QStringLiteral("rfGainP1M"), QStringLiteral("1"), {}},
                                    {3, QStringLiteral("rfGainP1D"), QStringLiteral("0.04"), {}},
                                    {4, QStringLiteral("rfGainP0M"), QStringLiteral("1"), {}, true},
                                    {4, QStringLiteral("rfGainP0D"), QStringLiteral("2"), {}, true},
                                    {4, QStringLiteral("rfGainP1M"), QStringLiteral("10.5"), {}, true},
                                    {4, QStringLiteral("rfGainP1D"), QStringLiteral("-2.25"), {}, true},
                                    {5, QStringLiteral("digGainP0M"), QStringLiteral("0.5"), {}, true},
                                    {5, QStringLiteral("digGainP0D"), QStringLiteral("0.25"), {}, true},
                                    {5, QStringLiteral("digGainP1M"), QStringLiteral("3"), {}, true},
                                    {5, QStringLiteral("digGainP1D"), QStringLiteral("4"), {}, true}});
    SetPageModelColumn(&page, 2, QStringLiteral("dlFreq"), {QStringLiteral("21400"), QStringLiteral("21500")});
    return page;
}

struct SRecordCase {
    const char* name;
    std::function<QString()> build;
    const char* hex;
};

class LteRssiBuilderRecordTest : public ::testing::TestWithParam<SRecordCase> {};

TEST_P(LteRssiBuilderRecordTest, GivesTheRecordBytes)
{
    EXPECT_EQ(GetParam().build().toStdString(), GetParam().hex) << GetParam().name;
}

const SRecordCase kCases[] = {
    {"V2, type-2 route, Ant1, path 1: antenna 2, single path, gains truncated from the double",
     [] {
         return RecordHex(kBuilder.GetRssiTestCmdV2(
             RssiPage(QStringLiteral("600"), QStringLiteral("Partial-On Path 1"), QStringLiteral("Ant1"))));
     },
     "01020201010201009853fc53000000000000000000000000000000000000000000000000000058025001b8ff20000100"},
    {"V2, type-1 route: antenna 3 and both paths whatever the page says",
     [] {
         return RecordHex(kBuilder.GetRssiTestCmdV2(RssiPage(QStringLiteral("600"), QStringLiteral("Partial-On Path 1"),
                                                             QStringLiteral("Ant1"), QStringLiteral("(Band 1) Type 1"))));
     },
     "00020201000301009853fc53000000000000000000000000000000000000000000000000000058025001b8ff20000100"},
    {"V3, route 100, Ant0, path 1: path-1 main gains only, both eLNA bytes from the main antenna",
     [] {
         return RecordHex(kBuilder.GetRssiTestCmdV3(
             RssiPage(QStringLiteral("100"), QStringLiteral("Partial-On Path 1"), QStringLiteral("Ant0"))));
     },
     "010000009853fc53000000000000010202010100010064000101500100006000000000000000000000000000"},
    {"V3, route 100, both paths and antennas: four eLNA bytes and all eight gains",
     [] {
         return RecordHex(kBuilder.GetRssiTestCmdV3(
             RssiPage(QStringLiteral("100"), QStringLiteral("Simultaneously"), QStringLiteral("Both"))));
     },
     "010000009853fc530000000000000002020003000100640001000100200040005001b8ff1000080060008000"},
    {"V5, route 300 is type 1: antenna 3 turned into the route's path mask, first gain layout",
     [] {
         CRouteCapability capability;
         return RecordHex(kBuilder.GetRssiTestCmdV5(
             RssiPage(QStringLiteral("300"), QStringLiteral("Simultaneously"), QStringLiteral("Ant1")), &capability));
     },
     "010000009853fc5300000000000000020200060001002c010100200040001000080000000000000000000000"},
    {"gain search V3 below route 96: antenna 3, the path-0 eLNA gain indexes",
     [] {
         return RecordHex(kBuilder.GetRssiSeqSrhCmdV3(
             RssiPage(QStringLiteral("50"), QStringLiteral("Partial-On Path 1"), QStringLiteral("Ant1"))));
     },
     "01000000030032000001000100000000"},
    {"gain search V3, route 100, Ant1, path 1: the diversity antenna's path-1 index twice",
     [] {
         return RecordHex(kBuilder.GetRssiSeqSrhCmdV3(
             RssiPage(QStringLiteral("100"), QStringLiteral("Partial-On Path 1"), QStringLiteral("Ant1"))));
     },
     "01000000020064000100000303000000"},
    {"gain search V5, route 600, Ant1 alone: both eLNA modes of the diversity path",
     [] {
         CRouteCapability capability;
         return RecordHex(kBuilder.GetRssiSeqSrhCmdV5(
             RssiPage(QStringLiteral("600"), QStringLiteral("Partial-On Path 0"), QStringLiteral("Ant1")), &capability));
     },
     "01000000010505005802000000000000"},
};

std::string CaseName(const ::testing::TestParamInfo<SRecordCase>& info)
{
    return "Case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Rssi, LteRssiBuilderRecordTest, ::testing::ValuesIn(kCases), CaseName);

TEST(LteRssiBuilderTest, V0ReadsChannelsFromTheColumnAndMissingEntriesAreZero)
{
    QJsonObject page = MakePageModel({{1, QStringLiteral("band"), QStringLiteral("7"), {}},
                                    {1, QStringLiteral("duplexMode"), QStringLiteral("FDD"), kDuplex},
                                    {1, QStringLiteral("temperatureIndex"), QStringLiteral("2"), {}},
                                    {1, QStringLiteral("channelNumber"), QStringLiteral("3"), {}},
                                    {1, QStringLiteral("maingain"), QStringLiteral("40"), {}},
                                    {1, QStringLiteral("divgain"), QStringLiteral("-1"), {}}});
    SetPageModelColumn(&page, 2, QStringLiteral("dlFrequency"), {QStringLiteral("21400"), QStringLiteral("21500")});
    const ERfTestCmdRSSI r = kBuilder.GetRssiTestCmd(page);
    EXPECT_EQ(r.duplexMode, 1);
    EXPECT_EQ(r.band, 7);
    EXPECT_EQ(r.channelCount, 3);
    EXPECT_EQ(r.dlFrequency[0], 21400);
    EXPECT_EQ(r.dlFrequency[1], 21500);
    for (int k = 2; k < QUIL_LTE_RSSI_CH_MAX; ++k)
        EXPECT_EQ(r.dlFrequency[k], 0) << k;
    EXPECT_EQ(r.temperatureIndex, 2);
    EXPECT_EQ(r.mainGain, 40 * 32);
    EXPECT_EQ(r.divGain, -32);
}

TEST(LteRssiBuilderTest, V1SendsTheTemperatureIndexAsShownAndCaReadsBothCarriers)
{
    QJsonObject page = MakePageModel({{1, QStringLiteral("caConfig"), QStringLiteral("CA_1C"),
                                     {QStringLiteral("CA_1A_1A"), QStringLiteral("CA_1C")}},
                                    {1, QStringLiteral("lnaMode"), QStringLiteral("LNA Mode B"),
                                     {QStringLiteral("LNA Mode A"), QStringLiteral("LNA Mode B")}},
                                    {2, QStringLiteral("band"), QStringLiteral("1"), {}},
                                    {2, QStringLiteral("channelNum"), QStringLiteral("1"), {}},
                                    {2, QStringLiteral("tempIdx"), QStringLiteral("8"), {}},
                                    {2, QStringLiteral("mainGain"), QStringLiteral("2"), {}},
                                    {3, QStringLiteral("divGain"), QStringLiteral("-3"), {}}});
    SetPageModelColumn(&page, 4, QStringLiteral("dlFreq"), {QStringLiteral("21400")});
    SetPageModelColumn(&page, 5, QStringLiteral("dlFreq"), {QStringLiteral("21600")});
    EXPECT_EQ(kBuilder.GetRssiTestCmdV1(page).temperatureIndex, 8);
    EXPECT_EQ(kBuilder.GetRssiTestCmdV1(page).dlFrequency[0], 21400);

    CRouteCapability capability;
    const ERfTestCmdRSSI_CaMode ca = kBuilder.GetRssiCaModetTestCmdV1(page, &capability);
    EXPECT_EQ(ca.caConfig, 1);
    EXPECT_EQ(ca.channelCount, 1);
    EXPECT_EQ(ca.pccFrequency[0], 21400);
    EXPECT_EQ(ca.sccFrequency[0], 21600);
    EXPECT_EQ(ca.temperatureIndex, 8);
    EXPECT_EQ(ca.pccMainGain, 64);
    EXPECT_EQ(ca.sccDivGain, -96);
    EXPECT_EQ(RecordHex(kBuilder.GetRssiSetRxCommonCfgCmdV1(page)).toStdString(), "01ff01");
}

TEST(LteRssiBuilderTest, ChannelCountsBeyondTheRecordAreClamped)
{
    struct SCase {
        const char* count;
        int v0, v1, v2, v3;
    };
    const SCase cases[] = {{"99", 36, 15, 15, 5}, {"-4", 0, 0, 0, 0}, {"5", 5, 5, 5, 5}};
    for (const SCase& c : cases) {
        const QJsonObject page = MakePageModel({{1, QStringLiteral("channelNumber"), QLatin1String(c.count), {}},
                                              {2, QStringLiteral("channelNum"), QLatin1String(c.count), {}}});
        EXPECT_EQ(kBuilder.GetRssiTestCmd(page).channelCount, c.v0) << c.count;
        EXPECT_EQ(kBuilder.GetRssiTestCmdV1(page).channelCount, c.v1) << c.count;
        EXPECT_EQ(kBuilder.GetRssiCaModetTestCmdV1(page, nullptr).channelCount, c.v1) << c.count;
        EXPECT_EQ(kBuilder.GetRssiTestCmdV2(page).channelCount, c.v2) << c.count;
        EXPECT_EQ(kBuilder.GetRssiTestCmdV3(page).channelCount, c.v3) << c.count;
    }
}

TEST(LteRssiBuilderTest, RxPathMaskFollowsTheRouteTable)
{
    struct SCase {
        int route;
        std::uint16_t request;
        std::uint16_t mask;
    };
    // Route 300's paths are bits 1 and 2; other routes have no entry.
    const SCase cases[] = {{300, 3, 6}, {300, 2, 4}, {300, 1, 2}, {12, 1, 1}, {12, 3, 1}};
    CRouteCapability capability;
    for (const SCase& c : cases)
        EXPECT_EQ(capability.GetRxPathMask(1, c.route, c.request), c.mask) << c.route << " " << c.request;
}

}  // namespace lte_rssi_builder_test
