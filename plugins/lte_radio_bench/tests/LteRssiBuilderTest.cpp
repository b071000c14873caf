// The RSSI requests and RX gain searches: page JSON in, record bytes out.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controller/CLteCoreCmdBuilder.h"
#include "testsupport/DistinctPageModel.h"
#include "testsupport/PageModelFixture.h"

namespace lte_rssi_builder_test {

const QStringList kPowerMode{QString::fromUtf8("HPM"), QString::fromUtf8("LPM")};
const QStringList kAntennas{QString::fromUtf8("Both"), QString::fromUtf8("Ant0"), QString::fromUtf8("Ant1")};
const QStringList kDuplex{QString::fromUtf8("TDD"), QString::fromUtf8("FDD")};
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
                     const QString& routeType = QString::fromUtf8("(Band 1) Type 2"))
{
    QJsonObject page = MakePageModel({{1, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                                    {1, QString::fromUtf8("route"), route, {}},
                                    {1, QString::fromUtf8("routeType"), routeType, {}},
                                    {1, QString::fromUtf8("channelNumber"), QString::fromUtf8("2"), {}},
                                    {1, QString::fromUtf8("type2Ant"), antenna, kAntennas},
                                    {1, QString::fromUtf8("temperatureIndex"), QString::fromUtf8("3"), {}},
                                    {1, QString::fromUtf8("powerMode"), QString::fromUtf8("LPM"), kPowerMode},
                                    {1, QString::fromUtf8("calType"), calType, {}},
                                    {1, QString::fromUtf8("elnaModeMain"), QString::fromUtf8("(Route 1) Bypass"), {}},
                                    {1, QString::fromUtf8("elnaModeDiv"), QString::fromUtf8("(Route 1) No Bypass"), {}},
                                    {1, QString::fromUtf8("elnaRxmP0"), QString::fromUtf8("G1"), {}},
                                    {1, QString::fromUtf8("elnaRxdP0"), QString::fromUtf8("G0"), {}},
                                    {1, QString::fromUtf8("elnaRxmP1"), QString::fromUtf8("G2"), {}},
                                    {1, QString::fromUtf8("elnaRxdP1"), QString::fromUtf8("G3"), {}},
                                    // The request's gains differ from the response's below, so a
                                    // builder sending the one for the other shows.
                                    {3, QString::fromUtf8("rfGainP0M"), QString::fromUtf8("7.5"), {}},
                                    {3, QString::fromUtf8("rfGainP0D"), QString::fromUtf8("-3.125"), {}},
                                    {3, QString::fromUtf8("rfGainP1M"), QString::fromUtf8("1.5"), {}},
                                    {3, QString::fromUtf8("rfGainP1D"), QString::fromUtf8("0.04"), {}},
                                    {4, QString::fromUtf8("rfGainP0M"), QString::fromUtf8("1"), {}, true},
                                    {4, QString::fromUtf8("rfGainP0D"), QString::fromUtf8("2"), {}, true},
                                    {4, QString::fromUtf8("rfGainP1M"), QString::fromUtf8("10.5"), {}, true},
                                    {4, QString::fromUtf8("rfGainP1D"), QString::fromUtf8("-2.25"), {}, true},
                                    {5, QString::fromUtf8("digGainP0M"), QString::fromUtf8("0.5"), {}, true},
                                    {5, QString::fromUtf8("digGainP0D"), QString::fromUtf8("0.25"), {}, true},
                                    {5, QString::fromUtf8("digGainP1M"), QString::fromUtf8("3"), {}, true},
                                    {5, QString::fromUtf8("digGainP1D"), QString::fromUtf8("4"), {}, true}});
    SetPageModelColumn(&page, 2, QString::fromUtf8("dlFreq"), {QString::fromUtf8("21400"), QString::fromUtf8("21500")});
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
    {"V2, type-2 route, Ant1, path 1: antenna 2, single path, the request's gains truncated from the double",
     [] {
         return RecordHex(kBuilder.GetRssiTestCmdV2(
             RssiPage(QString::fromUtf8("600"), QString::fromUtf8("Partial-On Path 1"), QString::fromUtf8("Ant1"))));
     },
     "01020201010201009853fc5300000000000000000000000000000000000000000000000000005802f0009cff30000100"},
    {"V2, type-1 route: antenna 3 and both paths whatever the page says",
     [] {
         return RecordHex(kBuilder.GetRssiTestCmdV2(RssiPage(QString::fromUtf8("600"), QString::fromUtf8("Partial-On Path 1"),
                                                             QString::fromUtf8("Ant1"), QString::fromUtf8("(Band 1) Type 1"))));
     },
     "00020201000301009853fc5300000000000000000000000000000000000000000000000000005802f0009cff30000100"},
    {"V3, route 100, Ant0, path 1: path-1 main gains only, both eLNA bytes from the main antenna",
     [] {
         return RecordHex(kBuilder.GetRssiTestCmdV3(
             RssiPage(QString::fromUtf8("100"), QString::fromUtf8("Partial-On Path 1"), QString::fromUtf8("Ant0"))));
     },
     "010000009853fc53000000000000010202010100010064000101500100006000000000000000000000000000"},
    {"V3, route 100, both paths and antennas: four eLNA bytes and all eight gains",
     [] {
         return RecordHex(kBuilder.GetRssiTestCmdV3(
             RssiPage(QString::fromUtf8("100"), QString::fromUtf8("Simultaneously"), QString::fromUtf8("Both"))));
     },
     "010000009853fc530000000000000002020003000100640001000100200040005001b8ff1000080060008000"},
    {"V5, route 300 is type 1: antenna 3 turned into the route's path mask, first gain layout",
     [] {
         CRouteCapability capability;
         return RecordHex(kBuilder.GetRssiTestCmdV5(
             RssiPage(QString::fromUtf8("300"), QString::fromUtf8("Simultaneously"), QString::fromUtf8("Ant1")), &capability));
     },
     "010000009853fc5300000000000000020200060001002c010100200040001000080000000000000000000000"},
    {"gain search V3 below route 96: antenna 3, the path-0 eLNA gain indexes",
     [] {
         return RecordHex(kBuilder.GetRssiSeqSrhCmdV3(
             RssiPage(QString::fromUtf8("50"), QString::fromUtf8("Partial-On Path 1"), QString::fromUtf8("Ant1"))));
     },
     "01000000030032000001000100000000"},
    {"gain search V3, route 100, Ant1, path 1: the diversity antenna's path-1 index twice",
     [] {
         return RecordHex(kBuilder.GetRssiSeqSrhCmdV3(
             RssiPage(QString::fromUtf8("100"), QString::fromUtf8("Partial-On Path 1"), QString::fromUtf8("Ant1"))));
     },
     "01000000020064000100000303000000"},
    {"gain search V5, route 600, Ant1 alone: both eLNA modes of the diversity path",
     [] {
         CRouteCapability capability;
         return RecordHex(kBuilder.GetRssiSeqSrhCmdV5(
             RssiPage(QString::fromUtf8("600"), QString::fromUtf8("Partial-On Path 0"), QString::fromUtf8("Ant1")), &capability));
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
    QJsonObject page = MakePageModel({{1, QString::fromUtf8("band"), QString::fromUtf8("7"), {}},
                                    {1, QString::fromUtf8("duplexMode"), QString::fromUtf8("FDD"), kDuplex},
                                    {1, QString::fromUtf8("temperatureIndex"), QString::fromUtf8("2"), {}},
                                    {1, QString::fromUtf8("channelNumber"), QString::fromUtf8("3"), {}},
                                    {1, QString::fromUtf8("maingain"), QString::fromUtf8("40"), {}},
                                    {1, QString::fromUtf8("divgain"), QString::fromUtf8("-1"), {}}});
    SetPageModelColumn(&page, 2, QString::fromUtf8("dlFrequency"), {QString::fromUtf8("21400"), QString::fromUtf8("21500")});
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
    QJsonObject page = MakePageModel({{1, QString::fromUtf8("caConfig"), QString::fromUtf8("CA_1C"),
                                     {QString::fromUtf8("CA_1A_1A"), QString::fromUtf8("CA_1C")}},
                                    {1, QString::fromUtf8("lnaMode"), QString::fromUtf8("LNA Mode B"),
                                     {QString::fromUtf8("LNA Mode A"), QString::fromUtf8("LNA Mode B")}},
                                    {2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                                    {2, QString::fromUtf8("channelNum"), QString::fromUtf8("1"), {}},
                                    {2, QString::fromUtf8("tempIdx"), QString::fromUtf8("8"), {}},
                                    {2, QString::fromUtf8("mainGain"), QString::fromUtf8("2"), {}},
                                    {3, QString::fromUtf8("divGain"), QString::fromUtf8("-3"), {}}});
    SetPageModelColumn(&page, 4, QString::fromUtf8("dlFreq"), {QString::fromUtf8("21400")});
    SetPageModelColumn(&page, 5, QString::fromUtf8("dlFreq"), {QString::fromUtf8("21600")});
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
        const QJsonObject page = MakePageModel({{1, QString::fromUtf8("channelNumber"), QLatin1String(c.count), {}},
                                              {2, QString::fromUtf8("channelNum"), QLatin1String(c.count), {}}});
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

// The V3 RSSI record, each member a value no other member has (the request's own gain members
// too, which are not the gains sent): the route, band, channels and temperature, and the eight
// gains of the response at their slots for a one-path route, one path of a two-path route and
// both paths of it.
// V3 and V5 share the record and its gain layouts; V5 takes routes from 512 as two-path.
TEST(LteRssiBuilderTest, EveryRssiV3AndV5FieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    struct SCase {
        const char* what;
        int route;  // V3's; V5's two-path route is 600
        const char* calType;
        int singlePath, pathIndex;
        // The gains' slots from byte 26 (2 bytes each): the index of the gain sent, -1 none.
        int at[9];
    };
    enum { rfP0M, rfP0D, rfP1M, rfP1D, digP0M, digP0D, digP1M, digP1D };
    const SCase cases[] = {
        {"one-path route", 50, "Simultaneously", 0, 0, {rfP0M, rfP0D, digP0M, digP0D, -1, -1, -1, -1, -1}},
        {"path 1 of a two-path route", 200, "Partial-On Path 1", 1, 1, {rfP1M, rfP1D, digP1M, digP1D, -1, -1, -1, -1, -1}},
        // both paths: two more eLNA bytes at 26 and 27, then the eight gains from 28
        {"both paths", 200, "Simultaneously", 0, 0, {-2, rfP0M, rfP0D, rfP1M, rfP1D, digP0M, digP0D, digP1M, digP1D}},
    };
    const char* const gainNames[8] = {"rfGainP0M", "rfGainP0D", "rfGainP1M", "rfGainP1D",
                                      "digGainP0M", "digGainP0D", "digGainP1M", "digGainP1D"};
    for (const bool v5 : {false, true})
    for (const SCase& c : cases) {
        const int route = v5 && c.route >= 96 ? 600 : c.route;
        const std::string what = std::string(v5 ? "V5 " : "V3 ") + c.what;
        quiltest::CDistinctPage page;
        std::int64_t gain[8];
        for (int i = 0; i < 8; ++i) {
            gain[i] = page.Add(i < 4 ? 4 : 5, gainNames[i], EPageValue::Times32, -32768, 32767, true);
            page.Add(3, gainNames[i], EPageValue::Times32, -32768, 32767);  // the request's, not sent
        }
        const std::int64_t band = page.Add(1, "band", EPageValue::Whole, 0, 32767);
        const std::int64_t temperature = page.Add(1, "temperatureIndex", EPageValue::Whole, 2, 255);
        page.Set(1, "route", QString::number(route).toLatin1().constData());
        page.Set(1, "calType", c.calType);
        page.Set(1, "channelNumber", "5");
        page.Set(1, "type2Ant", "Both", kAntennas);
        page.Set(1, "powerMode", "LPM", kPowerMode);
        const std::vector<std::int64_t> dl = page.AddColumn(2, "dlFreq", 5, 2, 32767);
        const ERfTestCmd_StartRssiV3_ReqParam_T r =
            v5 ? kBuilder.GetRssiTestCmdV5(page.Page(), nullptr) : kBuilder.GetRssiTestCmdV3(page.Page());
        EXPECT_EQ(r.band, band) << what;
        EXPECT_EQ(r.route, route) << what;
        EXPECT_EQ(r.singlePath, c.singlePath) << what;
        EXPECT_EQ(r.pathIndex, c.pathIndex) << what;
        EXPECT_EQ(r.antenna, 3) << what;  // both antennas
        EXPECT_EQ(r.reserved19, 0) << what;
        EXPECT_EQ(r.temperatureIndex, temperature - 1) << what;
        EXPECT_EQ(r.channelCount, 5) << what;
        EXPECT_EQ(r.powerMode, 1) << what;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(r.dlFrequency[k], dl.at(k)) << what << ": dlFreq[" << k << "]";
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
        const int first = c.at[0] == -2 ? 28 : 26;
        for (int slot = 0; slot < 8; ++slot) {
            const int index = c.at[0] == -2 ? c.at[slot + 1] : c.at[slot];
            const int offset = first + 2 * slot;
            if (offset + 2 > int(sizeof r))
                break;
            std::int16_t stored = 0;
            std::memcpy(&stored, bytes + offset, sizeof stored);
            EXPECT_EQ(stored, index < 0 ? 0 : gain[index])
                << what << ": byte " << offset << (index < 0 ? " (none)" : " ") << (index < 0 ? "" : gainNames[index]);
        }
    }
}

using SBack = quiltest::SFieldRead;
using Backs = quiltest::FieldReads;

// The RSSI requests of V0 to V2, each member a value no other member has, every field checked
// back through the record's own fields; every channel slot filled.
TEST(LteRssiBuilderTest, EveryV0ToV2RssiFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    using P = quiltest::CDistinctPage;
    struct SCase {
        const char* label;
        Backs (*run)(P&);
    };
    const SCase cases[] = {
        {"V0",
         [](P& page) {
             const std::int64_t band = page.Add(1, "band", EPageValue::Whole, 0, 255);
             const std::int64_t duplex = page.Add(1, "duplexMode", EPageValue::Position, 0, 63);
             const std::int64_t temperature = page.Add(1, "temperatureIndex", EPageValue::Whole, 0, 255);
             const std::int64_t mainGain = page.Add(1, "maingain", EPageValue::Whole, -1024, 1023) * 32;
             const std::int64_t divGain = page.Add(1, "divgain", EPageValue::Whole, -1024, 1023) * 32;
             page.Set(1, "channelNumber", "36");
             const auto dl = page.AddColumn(2, "dlFrequency", QUIL_LTE_RSSI_CH_MAX, 2, 32767);
             const ERfTestCmdRSSI r = kBuilder.GetRssiTestCmd(page.Page());
             Backs b{{"duplexMode", duplex, r.duplexMode},   {"band", band, r.band},
                     {"channelCount", 36, r.channelCount},   {"temperatureIndex", temperature, r.temperatureIndex},
                     {"mainGain", mainGain, r.mainGain},     {"divGain", divGain, r.divGain},
                     {"reserved", 0, r.reserved3 | r.reserved77}};
             quiltest::AppendArrayReads(&b, "dlFrequency", r.dlFrequency, dl);
             return b;
         }},
        {"V1",
         [](P& page) {
             const std::int64_t band = page.Add(2, "band", EPageValue::Whole, 0, 255);
             const std::int64_t duplex = page.Add(2, "duplexMode", EPageValue::Position, 0, 63);
             const std::int64_t temperature = page.Add(2, "tempIdx", EPageValue::Whole, 0, 255);
             const std::int64_t mainGain = page.Add(2, "mainGain", EPageValue::Whole, -1024, 1023) * 32;
             const std::int64_t divGain = page.Add(2, "divGain", EPageValue::Whole, -1024, 1023) * 32;
             page.Set(2, "channelNum", "15");
             const auto dl = page.AddColumn(4, "dlFreq", QUIL_LTE_RSSI_CH_MAX_V1, 2, 32767);
             const ERfTestCmdRSSI r = kBuilder.GetRssiTestCmdV1(page.Page());
             Backs b{{"duplexMode", duplex, r.duplexMode},   {"band", band, r.band},
                     {"channelCount", 15, r.channelCount},   {"temperatureIndex", temperature, r.temperatureIndex},
                     {"mainGain", mainGain, r.mainGain},     {"divGain", divGain, r.divGain}};
             quiltest::AppendArrayReads(&b, "dlFrequency", r.dlFrequency, dl);  // past the 15 channels: 0
             return b;
         }},
        {"V1 CA",
         [](P& page) {
             page.Add(2, "band", EPageValue::Whole, 0, 255);
             const std::int64_t ca = page.Add(1, "caConfig", EPageValue::Position, 0, 63);
             const std::int64_t duplex = page.Add(2, "duplexMode", EPageValue::Position, 0, 63);
             const std::int64_t temperature = page.Add(2, "tempIdx", EPageValue::Whole, 0, 255);
             const std::int64_t pccMain = page.Add(2, "mainGain", EPageValue::Whole, -1024, 1023) * 32;
             const std::int64_t pccDiv = page.Add(2, "divGain", EPageValue::Whole, -1024, 1023) * 32;
             const std::int64_t sccMain = page.Add(3, "mainGain", EPageValue::Whole, -1024, 1023) * 32;
             const std::int64_t sccDiv = page.Add(3, "divGain", EPageValue::Whole, -1024, 1023) * 32;
             page.Set(2, "channelNum", "15");
             const auto pcc = page.AddColumn(4, "dlFreq", QUIL_LTE_RSSI_CH_MAX_V1, 2, 32767);
             const auto scc = page.AddColumn(5, "dlFreq", QUIL_LTE_RSSI_CH_MAX_V1, 2, 32767);
             class CCaOffset : public ILteCmdCapability {
             public:
                 int GetCaConfigOffset(int) override { return 70; }
                 bool GetRxRouteTypeV7(std::uint16_t) override { return false; }
             } capability;
             const ERfTestCmdRSSI_CaMode r = kBuilder.GetRssiCaModetTestCmdV1(page.Page(), &capability);
             Backs b{{"duplexMode", duplex, r.duplexMode},     {"caConfig", ca + 70, r.caConfig},
                     {"channelCount", 15, r.channelCount},     {"temperatureIndex", temperature, r.temperatureIndex},
                     {"pccMainGain", pccMain, r.pccMainGain},  {"sccMainGain", sccMain, r.sccMainGain},
                     {"pccDivGain", pccDiv, r.pccDivGain},     {"sccDivGain", sccDiv, r.sccDivGain}};
             quiltest::AppendArrayReads(&b, "pccFrequency", r.pccFrequency, pcc);
             quiltest::AppendArrayReads(&b, "sccFrequency", r.sccFrequency, scc);
             return b;
         }},
        // A type-2 route, the diversity antenna's path 1: the request's gains, not the response's.
        {"V2",
         [](P& page) {
             const char* const gainNames[4] = {"rfGainP0M", "rfGainP0D", "rfGainP1M", "rfGainP1D"};
             std::int64_t gain[4];
             for (int i = 0; i < 4; ++i) {
                 gain[i] = page.Add(3, gainNames[i], EPageValue::Times32, -32768, 32767);
                 page.Add(4, gainNames[i], EPageValue::Times32, -32768, 32767, true);
             }
             const std::int64_t band = page.Add(1, "band", EPageValue::Whole, -32768, 32767);
             const std::int64_t route = page.Add(1, "route", EPageValue::Whole, -32768, 32767);
             const std::int64_t temperature = page.Add(1, "temperatureIndex", EPageValue::Whole, 2, 256);
             const std::int64_t power = page.Add(1, "powerMode", EPageValue::Position, 0, 63);
             page.Set(1, "channelNumber", "15");
             page.Set(1, "routeType", "(Band 1) Type 2");
             page.Set(1, "type2Ant", "Ant1", kAntennas);
             page.Set(1, "calType", "Partial-On Path 1");
             const auto dl = page.AddColumn(2, "dlFreq", QUIL_LTE_RSSI_CH_MAX_V1, 2, 32767);
             const ERfTestCmdRSSIV2 r = kBuilder.GetRssiTestCmdV2(page.Page());
             Backs b{{"singlePath", 1, r.singlePath},  {"channelCount", 15, r.channelCount},
                     {"temperatureIndex", temperature - 1, r.temperatureIndex},
                     {"powerMode", power, r.powerMode}, {"pathIndex", 1, r.pathIndex},
                     {"antenna", 2, r.antenna},         {"band", band, r.band},
                     {"route", route, r.route}};
             quiltest::AppendArrayReads(&b, "dlFrequency", r.dlFrequency, dl);
             quiltest::AppendArrayReads(&b, "rfGain", r.rfGain, {gain[0], gain[1], gain[2], gain[3]});
             return b;
         }},
    };
    for (const SCase& c : cases) {
        P page;
        quiltest::ExpectFieldReads(c.run(page), c.label);
    }
}

// The RX gain searches of V3 and V5 for each route kind and antenna choice: every field checked
// back through the record's own fields. The eLNA gain texts G2, G5, G7 and G8 tell the path-0
// and path-1 indexes of each antenna apart; the main eLNA is bypassed, the diversity one not.
TEST(LteRssiBuilderTest, EveryGainSearchFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    struct SCase {
        const char* what;
        bool twoPath;
        const char* calType;
        const char* antenna;
        int singlePath;
        int v3Antenna;
        int elna[2];
        int elnaGain[2];
        int elnaMode[2];  // V5's, from the route's eLNA modes (main 4, diversity 5)
    };
    const SCase cases[] = {
        {"one-path route", false, "Partial-On Path 1", "Ant1", 0, 3, {1, 0}, {2, 5}, {4, 5}},
        {"path 1 of the diversity antenna", true, "Partial-On Path 1", "Ant1", 1, 2, {0, 0}, {8, 8}, {5, 5}},
        {"path 0 of the main antenna", true, "Partial-On Path 0", "Ant0", 1, 1, {1, 1}, {2, 2}, {4, 4}},
        {"both paths and antennas", true, "Simultaneously", "Both", 0, 3, {1, 0}, {2, 7}, {4, 5}},
    };
    for (const bool v5 : {false, true}) {
        for (const SCase& c : cases) {
            const std::string what = std::string(v5 ? "V5 " : "V3 ") + c.what;
            const int threshold = v5 ? 512 : 96;
            quiltest::CDistinctPage page;
            const std::int64_t route = c.twoPath ? page.Add(1, "route", EPageValue::Whole, threshold, 65535)
                                                 : page.Add(1, "route", EPageValue::Whole, 2, threshold - 1);
            const std::int64_t power = page.Add(1, "powerMode", EPageValue::Position, 0, 63);
            page.Set(1, "calType", c.calType);
            page.Set(1, "type2Ant", c.antenna, kAntennas);
            page.Set(1, "elnaModeMain", "(Route 1) Bypass");
            page.Set(1, "elnaModeDiv", "(Route 1) No Bypass");
            page.Set(1, "elnaRxmP0", "G2");
            page.Set(1, "elnaRxdP0", "G5");
            page.Set(1, "elnaRxmP1", "G7");
            page.Set(1, "elnaRxdP1", "G8");
            std::vector<SBack> fields;
            if (!v5) {
                const ERfTestCmd_GetRxGainInfoV3_ReqParam_T r = kBuilder.GetRssiSeqSrhCmdV3(page.Page());
                fields = {{"powerMode", power, r.powerMode},     {"antenna", c.v3Antenna, r.antenna},
                          {"route", route, r.route},             {"singlePath", c.singlePath, r.singlePath},
                          {"elna[0]", c.elna[0], r.elna[0]},     {"elna[1]", c.elna[1], r.elna[1]},
                          {"elnaGain[0]", c.elnaGain[0], r.elnaGain[0]}, {"elnaGain[1]", c.elnaGain[1], r.elnaGain[1]},
                          {"reserved", 0, r.reserved5 | r.reserved13[0] | r.reserved13[1] | r.reserved13[2]}};
            } else {
                CRouteCapability capability;
                const ERfTestCmd_GetRxGainInfoV5_ReqParam r = kBuilder.GetRssiSeqSrhCmdV5(page.Page(), &capability);
                fields = {{"powerMode", power, r.powerMode},     {"singlePath", c.singlePath, r.singlePath},
                          {"elnaMode[0]", c.elnaMode[0], r.elnaMode[0]}, {"elnaMode[1]", c.elnaMode[1], r.elnaMode[1]},
                          {"route", route, r.route},             {"elna[0]", c.elna[0], r.elna[0]},
                          {"elna[1]", c.elna[1], r.elna[1]},     {"elnaGain[0]", c.elnaGain[0], r.elnaGain[0]},
                          {"elnaGain[1]", c.elnaGain[1], r.elnaGain[1]},
                          {"reserved", 0, r.reserved7 | r.reserved14[0] | r.reserved14[1]}};
            }
            quiltest::ExpectFieldReads(fields, what);
        }
    }
}

}  // namespace lte_rssi_builder_test
