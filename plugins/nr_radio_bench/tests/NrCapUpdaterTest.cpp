// The capability updater's building blocks, each on a small model and a target of its own: the
// band list and its filters, band and route ranges with and without range checking, the
// frequency relations, the band and frequency step and the RX common step with their failures.
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrDataModelCapUpdater.h"
#include "framework/JsonModelPath.h"
#include "QuilByteOrder.h"

namespace nr_cap_updater_test {

using Band = CNrBenchCapability::SBandEntry;
using RxRoute = CNrBenchCapability::SRxRoute;
using TxRoute = CNrBenchCapability::STxRoute;

QJsonObject Json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QString Compact(const QJsonValue& v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString(QStringLiteral("<absent>"));
}

// A band table of five bands, typed for these tests.
QJsonObject SmallTable()
{
    return Json(R"({"operatingBand": {
        "n1": {"duplex": "FDD", "uplink": {"low": 1920000, "high": 1980000}, "downlink": {"low": 2110000, "high": 2170000}},
        "n41": {"duplex": "TDD", "uplink": {"low": 2496000, "high": 2690000}, "downlink": {"low": 2496000, "high": 2690000}},
        "n75": {"duplex": "SDL", "uplink": {"low": 0, "high": 0}, "downlink": {"low": 1432000, "high": 1517000}},
        "n78": {"duplex": "TDD", "uplink": {"low": 3300000, "high": 3800000}, "downlink": {"low": 3300000, "high": 3800000}},
        "n80": {"duplex": "SUL", "uplink": {"low": 1710000, "high": 1785000}, "downlink": {"low": 0, "high": 0}}},
      "SCSkHzByBand": {"n1": ["15kHz", "30kHz"], "n41": ["30kHz"]},
      "BandWidthByBand": {"n1": ["5M", "10M"], "n41": ["10M", "100M"]},
      "RBNumByBandSCS": {"n1,15kHz": ["25 RB", "52 RB"], "n1,30kHz": ["24 RB"], "n41,30kHz": ["24 RB", "273 RB"]}})");
}

// The route limits block: TX half first, each {count, bands, routes, lows, highs}.
std::vector<std::uint8_t> Block(std::initializer_list<std::array<int, 4>> tx, std::initializer_list<std::array<int, 4>> rx,
                                int rxCount = -1)
{
    std::vector<std::uint8_t> block(344, 0);
    auto fill = [&](std::size_t half, std::initializer_list<std::array<int, 4>> entries, int count) {
        std::uint8_t* h = block.data() + half;
        h[0] = static_cast<std::uint8_t>(count >= 0 ? count : int(entries.size()));
        int i = 0;
        for (const auto& e : entries) {
            quilbytes::StoreLe16(h + 2 + 2 * i, std::uint16_t(e[0]));
            quilbytes::StoreLe16(h + 30 + 2 * i, std::uint16_t(e[1]));
            quilbytes::StoreLe32(h + 60 + 4 * i, std::uint32_t(e[2]));
            quilbytes::StoreLe32(h + 116 + 4 * i, std::uint32_t(e[3]));
            ++i;
        }
    };
    fill(0, tx, -1);
    fill(172, rx, rxCount);
    return block;
}

struct STarget {
    std::vector<Band> bands{{1, 0, 1}, {41, 0, 0}, {75, 1, 0}, {78, 0, 1}, {80, 1, 0}, {99, 0, 0}};
    std::vector<RxRoute> rx{{1, 1, 1}, {41, 7, 1}, {41, 8, 2}, {78, 7, 1}};
    std::vector<TxRoute> tx{{1, 3, 1, {20000}}, {78, 4, 2, {40000, 100000}}};
    std::vector<std::uint8_t> block = Block({}, {});
    std::vector<std::uint8_t> hpm = std::vector<std::uint8_t>(84, 0), lpm = std::vector<std::uint8_t>(84, 0);
    bool bandsFail = false, blockFails = false, routesFail = false, gainFails = false;
    int bandQueries = 0;

    CNrDataModelCapUpdater Updater()
    {
        CNrDataModelCapUpdater::SSource s;
        s.bands = [this](int, std::vector<Band>* out) {
            ++bandQueries;
            *out = bands;
            return !bandsFail;
        };
        s.freqBlock = [this](std::vector<std::uint8_t>* out) {
            *out = block;
            return !blockFails;
        };
        s.rxRoutes = [this](std::vector<RxRoute>* out) {
            *out = rx;
            return !routesFail;
        };
        s.txRoutes = [this](std::vector<TxRoute>* out) {
            *out = tx;
            return !routesFail;
        };
        s.gainEntry = [this](int mode, std::vector<std::uint8_t>* out) {
            *out = mode == 0 ? hpm : lpm;
            return !gainFails;
        };
        CNrDataModelCapUpdater u(s);
        u.Set3gppDataModel(SmallTable());
        return u;
    }
};

TEST(NrCapUpdaterTest, TheBandListKeepsWhatItsFilterAsksFor)
{
    struct SCase {
        SBandFilterV7 filter;
        const char* bands;
    };
    const SCase cases[] = {
        {{false, false, false}, R"(["n1","n41","n75","n78","n80","n99"])"},
        // FDD only: restricted bands, TDD bands and a band the table lacks are dropped.
        {{true, true, false}, R"(["n1"])"},
        {{false, false, true}, R"(["n1","n78"])"},
    };
    for (const SCase& c : cases) {
        STarget t;
        CNrDataModelCapUpdater u = t.Updater();
        QJsonArray bands;
        EXPECT_TRUE(u.GetBandList(bands, c.filter));
        EXPECT_EQ(Compact(bands), QLatin1String(c.bands));
    }
    STarget failing;
    failing.bandsFail = true;
    CNrDataModelCapUpdater u = failing.Updater();
    QJsonArray bands{QStringLiteral("kept")};
    EXPECT_FALSE(u.GetBandList(bands, {}));
    EXPECT_EQ(Compact(bands), QStringLiteral(R"(["kept"])"));
}

TEST(NrCapUpdaterTest, BandRangesWithAndWithoutRangeChecking)
{
    const QJsonObject bands = SmallTable().value(QStringLiteral("operatingBand")).toObject();
    struct SCase {
        bool tx;
        const char* band;
        bool rangeCheck;
        const char* range;
    };
    const SCase cases[] = {
        {true, "n1", true, R"({"max":1980000,"min":0,"rangeCheck":"0,1920000~1980000"})"},
        {true, "n1", false, R"({"max":1980000,"min":1920000})"},
        {false, "n1", false, R"({"max":2170000,"min":2110000})"},
        {false, "n75", true, R"({"max":1517000,"min":0,"rangeCheck":"0,1432000~1517000"})"},
        {true, "n99", false, R"({"max":2147483647,"min":0})"},
    };
    for (const SCase& c : cases) {
        const QString band = QLatin1String(c.band);
        const QJsonObject r = c.tx ? CNrDataModelCapUpdater::GetTxBandFreqRange(bands, band, c.rangeCheck)
                                   : CNrDataModelCapUpdater::GetRxBandFreqRange(bands, band, c.rangeCheck);
        EXPECT_EQ(Compact(r), QLatin1String(c.range)) << c.band << c.rangeCheck;
    }
}

TEST(NrCapUpdaterTest, RouteRelationsTakeTheTargetsLimitsWhereItListsTheBand)
{
    STarget t;
    // RX: band 41 listed with its route 7; route 8 of band 41 is not listed itself.
    t.block = Block({{78, 4, 3400000, 3500000}}, {{41, 7, 2500000, 2600000}});
    CNrDataModelCapUpdater u = t.Updater();
    const QJsonArray bands{QStringLiteral("n1"), QStringLiteral("n41"), QStringLiteral("n78")};
    EXPECT_EQ(Compact(u.GetRxFrequencyJsonObjectPair(bands, true, false)),
              QStringLiteral(R"({"1":{"max":2170000,"min":2110000},"7":{"max":3800000,"min":3300000},)"
                             R"("8":{"max":2690000,"min":2496000}})"))
        << "route 7 of n78 (not listed) comes last and keeps the band's range";
    EXPECT_EQ(Compact(u.GetTxFrequencyJsonObjectPair(bands, true, true)),
              QStringLiteral(R"({"3":{"max":1980000,"min":0,"rangeCheck":"0,1920000~1980000"},)"
                             R"("4":{"max":3500000,"min":0,"rangeCheck":"0,3400000~3500000"}})"));
    EXPECT_EQ(Compact(u.GetFrequencyJsonObjectPair(0, QJsonArray{QStringLiteral("n41")}, false, false)),
              QStringLiteral(R"({"n41":{"max":2690000,"min":2496000}})"));

    // A count beyond the half's 14 entries is held to them.
    STarget big;
    big.block = Block({}, {{41, 7, 2500000, 2600000}}, 200);
    CNrDataModelCapUpdater b = big.Updater();
    EXPECT_EQ(Compact(CNrDataModelCapUpdater::GetRxRouteFreqRange(big.block, 7, false)),
              QStringLiteral(R"({"max":2600000,"min":2500000})"));
    EXPECT_TRUE(CNrDataModelCapUpdater::GetRxRouteFreqRange(big.block, 9, false).isEmpty());

    STarget failing;
    failing.blockFails = true;
    EXPECT_TRUE(failing.Updater().GetRxFrequencyJsonObjectPair(bands, true, false).isEmpty());
}

QJsonObject BandModel()
{
    return Json(R"({"modelName": "Cont RX", "cmdIf": {"request": {"group1": {"memberProperty": {
        "band": {"trait": {"value": ["n1"], "defaultValue": "n1"}},
        "dlFrequency": {"trait": {"valuePair": {}}}}}}}})");
}

SBandFreqPathV7 BandPaths()
{
    SBandFreqPathV7 p;
    const QString g = QStringLiteral("cmdIf.request.group1.memberProperty.");
    p.m_bandValuePaths = QStringList{g + QStringLiteral("band.trait.value")};
    p.m_bandDefaultPaths = QStringList{g + QStringLiteral("band.trait.defaultValue")};
    p.m_freqValuePairPaths = QStringList{g + QStringLiteral("dlFrequency.trait.valuePair")};
    return p;
}

QString Integrity(const QJsonObject& model)
{
    return Compact(model.value(QStringLiteral("modelIntegrity")).toObject().value(QStringLiteral("messageList")));
}

TEST(NrCapUpdaterTest, BandAndFrequencyWriteTheBandsTheirDefaultAndTheRelation)
{
    STarget t;
    t.bands = {{78, 0, 0}, {41, 0, 0}};
    CNrDataModelCapUpdater u = t.Updater();
    QJsonObject model = BandModel();
    ASSERT_TRUE(u.UpdateBandAndFrequency(model, BandPaths(), false));
    const QString g = QStringLiteral("cmdIf.request.group1.memberProperty.");
    EXPECT_EQ(Compact(GetJsonValueByPath(model, g + QStringLiteral("band.trait.value"))), QStringLiteral(R"(["n78","n41"])"));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, g + QStringLiteral("band.trait.defaultValue"))), QStringLiteral("n78"));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, g + QStringLiteral("dlFrequency.trait.valuePair.n41"))),
              QStringLiteral(R"({"max":2690000,"min":2496000})"));
    EXPECT_FALSE(model.contains(QStringLiteral("modelIntegrity")));
}

TEST(NrCapUpdaterTest, BandAndFrequencyFailuresAreRecorded)
{
    struct SCase {
        const char* name;
        std::function<void(STarget&, SBandFreqPathV7&)> setUp;
        const char* integrity;
        const char* band;  // the band list the model is left with
    };
    const SCase cases[] = {
        {"query fails", [](STarget& t, SBandFreqPathV7&) { t.bandsFail = true; }, R"(["Get band info failed"])",
         R"(["n1"])"},
        {"no bands", [](STarget& t, SBandFreqPathV7&) { t.bands.clear(); },
         R"(["Get frequency value relation failed"])", R"(["n1"])"},
        {"default path missing",
         [](STarget&, SBandFreqPathV7& p) { p.m_bandDefaultPaths = QStringList{QStringLiteral("cmdIf.nowhere.x")}; },
         R"(["Update band default value failed"])", R"(["n1","n41","n75","n78","n80","n99"])"},
        {"relation path missing: logged only",
         [](STarget&, SBandFreqPathV7& p) { p.m_freqValuePairPaths = QStringList{QStringLiteral("cmdIf.nowhere.x")}; },
         "<absent>", R"(["n1","n41","n75","n78","n80","n99"])"},
    };
    for (const SCase& c : cases) {
        STarget t;
        SBandFreqPathV7 paths = BandPaths();
        c.setUp(t, paths);
        CNrDataModelCapUpdater u = t.Updater();
        QJsonObject model = BandModel();
        EXPECT_FALSE(u.UpdateBandAndFrequency(model, paths, false)) << c.name;
        EXPECT_EQ(Integrity(model), QLatin1String(c.integrity)) << c.name;
        EXPECT_EQ(Compact(GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.value"))),
                  QLatin1String(c.band))
            << c.name;
    }
}

QJsonObject RxModel()
{
    return Json(R"({"modelName": "RX", "cmdIf": {"request": {"group1": {"memberProperty": {
        "tdd": {"trait": {"enableStatusPair": {}, "defaultEnableStatus": 1}},
        "route": {"trait": {"valuePair": {}, "defaultValue": "0"}}, "routeType": {"trait": {"valuePair": {}}},
        "scs": {"trait": {"valuePair": {}, "defaultValue": ""}}, "rb": {"trait": {"valuePair": {}, "defaultValue": ""}},
        "bw": {"trait": {"valuePair": {}, "defaultValue": ""}}, "vrbStart": {"trait": {"valuePair": {}}},
        "vrbLength": {"trait": {"valuePair": {}}}}}}}})");
}

QString P(const char* member, const char* key)
{
    return QStringLiteral("cmdIf.request.group1.memberProperty.") + QLatin1String(member) + QStringLiteral(".trait.") +
           QLatin1String(key);
}

SRxCommonPathV7 RxPaths(const QJsonArray& bands, bool withRouteType)
{
    SRxCommonPathV7 p;
    p.m_bandList = bands;
    p.m_withRouteType = withRouteType;
    p.m_slotFormatEnableStatusPairPaths = QStringList{P("tdd", "enableStatusPair")};
    p.m_slotFormatDefaultEnableStatusPaths = QStringList{P("tdd", "defaultEnableStatus")};
    p.m_routeValuePairPaths = QStringList{P("route", "valuePair")};
    p.m_routeDefaultPaths = QStringList{P("route", "defaultValue")};
    p.m_routeTypeValuePairPaths = QStringList{P("routeType", "valuePair")};
    p.m_scsValuePairPaths = QStringList{P("scs", "valuePair")};
    p.m_scsDefaultValuePaths = QStringList{P("scs", "defaultValue")};
    p.m_rbBandwidthValuePairPaths = QStringList{P("rb", "valuePair")};
    p.m_rbBandwidthDefaultValuePaths = QStringList{P("rb", "defaultValue")};
    p.m_channelBandwidthValuePairPaths = QStringList{P("bw", "valuePair")};
    p.m_channelBandwidthDefaultValuePaths = QStringList{P("bw", "defaultValue")};
    p.m_vrbStartValuePairPaths = QStringList{P("vrbStart", "valuePair")};
    p.m_vrbLengthValuePairPaths = QStringList{P("vrbLength", "valuePair")};
    return p;
}

TEST(NrCapUpdaterTest, RxCommonFillsRoutesTypesSpacingsAndBandwidths)
{
    STarget t;
    t.rx = {{1, 1, 1}, {41, 7, 1}, {41, 8, 2}};
    CNrDataModelCapUpdater u = t.Updater();
    QJsonObject model = RxModel();
    ASSERT_TRUE(u.UpdateRxCommonV7(model, RxPaths(QJsonArray{QStringLiteral("n1"), QStringLiteral("n41")}, true)));
    const auto at = [&](const char* member, const char* key) { return Compact(GetJsonValueByPath(model, P(member, key))); };
    EXPECT_EQ(at("tdd", "enableStatusPair"), QStringLiteral(R"({"n1":0,"n41":1})"));
    EXPECT_EQ(at("tdd", "defaultEnableStatus"), QStringLiteral("0"));
    EXPECT_EQ(at("route", "valuePair"), QStringLiteral(R"({"n1,Type1":["1"],"n41,Type1":["7"],"n41,Type2":["8"]})"));
    EXPECT_EQ(at("routeType", "valuePair"), QStringLiteral(R"({"n1":["Type1"],"n41":["Type1","Type2"]})"));
    EXPECT_EQ(at("route", "defaultValue"), QStringLiteral("1"));
    EXPECT_EQ(at("scs", "valuePair"), QStringLiteral(R"({"n1":["15kHz","30kHz"],"n41":["30kHz"]})"));
    EXPECT_EQ(at("scs", "defaultValue"), QStringLiteral("15kHz"));
    EXPECT_EQ(at("rb", "valuePair.false,n41,30kHz"), QStringLiteral(R"(["24 RB","273 RB"])"));
    EXPECT_EQ(GetJsonValueByPath(model, P("rb", "valuePair.true,n1,15kHz")).toArray().size(), 20);
    EXPECT_EQ(at("rb", "defaultValue"), QStringLiteral("25 RB"));
    EXPECT_EQ(at("bw", "valuePair"), QStringLiteral(R"({"n1":["5M","10M"],"n41":["10M","100M"]})"));
    EXPECT_EQ(at("bw", "defaultValue"), QStringLiteral("5M"));
    EXPECT_EQ(GetJsonValueByPath(model, P("vrbStart", "valuePair")).toObject().size(), 21);
    EXPECT_EQ(at("vrbStart", "valuePair.273 RB"), QStringLiteral(R"({"max":272,"min":0,"value":0})"));
    EXPECT_EQ(at("vrbLength", "valuePair.11 RB"), QStringLiteral(R"({"max":11,"min":1,"value":1})"));
}

TEST(NrCapUpdaterTest, RxCommonWithoutBandsOrRouteTypesAndItsFailures)
{
    STarget t;
    CNrDataModelCapUpdater u = t.Updater();
    QJsonObject empty = RxModel();
    ASSERT_TRUE(u.UpdateRxCommonV7(empty, RxPaths(QJsonArray(), true)));
    EXPECT_EQ(Compact(GetJsonValueByPath(empty, P("route", "valuePair"))), QStringLiteral("{}"));
    EXPECT_EQ(Compact(GetJsonValueByPath(empty, P("tdd", "defaultEnableStatus"))), QStringLiteral("0"));
    EXPECT_EQ(Compact(GetJsonValueByPath(empty, P("route", "defaultValue"))), QString());
    EXPECT_EQ(GetJsonValueByPath(empty, P("vrbLength", "valuePair")).toObject().size(), 21);

    // Without route types: bare band keys, no type-2 routes, the route-type paths untouched.
    QJsonObject bare = RxModel();
    ASSERT_TRUE(u.UpdateRxCommonV7(bare, RxPaths(QJsonArray{QStringLiteral("n41")}, false)));
    EXPECT_EQ(Compact(GetJsonValueByPath(bare, P("route", "valuePair"))), QStringLiteral(R"({"n41":["7"]})"));
    EXPECT_EQ(Compact(GetJsonValueByPath(bare, P("routeType", "valuePair"))), QStringLiteral("{}"));

    // A path the model lacks fails before anything is written.
    QJsonObject lacking = RxModel();
    SRxCommonPathV7 p = RxPaths(QJsonArray{QStringLiteral("n1")}, true);
    p.m_slotFormatEnableStatusPairPaths = QStringList{QStringLiteral("cmdIf.nowhere.x")};
    EXPECT_FALSE(u.UpdateRxCommonV7(lacking, p));
    EXPECT_EQ(Integrity(lacking), QStringLiteral(R"(["Update slot format failed"])"));
    EXPECT_EQ(Compact(GetJsonValueByPath(lacking, P("route", "valuePair"))), QStringLiteral("{}"));

    // A failed route query leaves the band without routes and the default empty.
    STarget failing;
    failing.routesFail = true;
    CNrDataModelCapUpdater f = failing.Updater();
    QJsonObject noRoutes = RxModel();
    ASSERT_TRUE(f.UpdateRxCommonV7(noRoutes, RxPaths(QJsonArray{QStringLiteral("n1")}, true)));
    EXPECT_EQ(Compact(GetJsonValueByPath(noRoutes, P("routeType", "valuePair"))), QStringLiteral(R"({"n1":[]})"));
    EXPECT_EQ(Compact(GetJsonValueByPath(noRoutes, P("route", "defaultValue"))), QString());
}

TEST(NrCapUpdaterTest, RouteListsAndIndexesAreBuiltOnceAndDroppedWithTheBandTable)
{
    STarget t;
    CNrDataModelCapUpdater u = t.Updater();
    QStringList routes;
    ASSERT_TRUE(u.GetRxRouteListByBand(routes, 2, 41));
    EXPECT_EQ(routes, QStringList{QStringLiteral("8")});
    ASSERT_TRUE(u.GetRxRouteListByBand(routes, 3, 41));
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_EQ(u.GetRxRouteIndex(7), 1);
    EXPECT_EQ(u.GetTxRouteIndex(4), 1);
    EXPECT_EQ(u.GetTxRouteIndex(5), -1);
    // A new target: the maps come from it once the table is reloaded.
    t.rx = {{41, 9, 2}};
    ASSERT_TRUE(u.GetRxRouteListByBand(routes, 2, 41));
    EXPECT_EQ(routes, QStringList{QStringLiteral("8")});
    u.Set3gppDataModel(SmallTable());
    ASSERT_TRUE(u.GetRxRouteListByBand(routes, 2, 41));
    EXPECT_EQ(routes, QStringList{QStringLiteral("9")});
}

TEST(NrCapUpdaterTest, RegionTextsAndTheTxRoutesOfEachBand)
{
    const TxRoute one{1, 3, 1, {20000}};
    const TxRoute two{78, 4, 3, {40000, 100000, 100500}};
    EXPECT_EQ(CNrDataModelCapUpdater::RegionText(one, 0), QStringLiteral("0 < BW0 <= 20MHz"));
    EXPECT_EQ(CNrDataModelCapUpdater::RegionText(two, 1), QStringLiteral("40 < BW1 <= 100MHz"));
    EXPECT_EQ(CNrDataModelCapUpdater::RegionText(two, 2), QStringLiteral("100 < BW2 <= 100MHz"));

    STarget t;
    t.tx = {one, two, TxRoute{78, 3, 1, {5000}}};
    CNrDataModelCapUpdater u = t.Updater();
    QJsonObject model = Json(R"({"modelName": "TX", "cmdIf": {"request": {"group1": {"memberProperty": {
        "txRoute": {"trait": {"valuePair": {}, "defaultValue": "0"}},
        "aggBwRegion": {"trait": {"valuePair": {}, "defaultValue": ""}},
        "aggBwKhzRange": {"trait": {"valuePair": {}, "defaultValue": "NA"}}}}}}})");
    SCWTxCommonPathV7 cw;
    cw.m_bandList = QJsonArray{QStringLiteral("n78"), QStringLiteral("n1"), QStringLiteral("n41")};
    const QString g = QStringLiteral("cmdIf.request.group1.memberProperty.");
    cw.m_routeValuePairPath = g + QStringLiteral("txRoute.trait.valuePair");
    cw.m_routeDefaultPath = g + QStringLiteral("txRoute.trait.defaultValue");
    cw.m_bwRegionValuePairPath = g + QStringLiteral("aggBwRegion.trait.valuePair");
    cw.m_bwRegionDefaultPath = g + QStringLiteral("aggBwRegion.trait.defaultValue");
    cw.m_bwRangeValuePairPath = g + QStringLiteral("aggBwKhzRange.trait.valuePair");
    cw.m_bwRangeDefaultPath = g + QStringLiteral("aggBwKhzRange.trait.defaultValue");
    ASSERT_TRUE(u.UpdateCwTxCommonV7(model, cw));
    const auto at = [&](const char* path) { return Compact(GetJsonValueByPath(model, g + QLatin1String(path))); };
    EXPECT_EQ(at("txRoute.trait.valuePair"), QStringLiteral(R"({"n1":["3"],"n41":[],"n78":["4","3"]})"));
    EXPECT_EQ(at("txRoute.trait.defaultValue"), QStringLiteral("4"));
    // Route 3 takes its regions from its first entry (band 1), whatever the band.
    EXPECT_EQ(at("aggBwRegion.trait.valuePair"), QStringLiteral(R"({"3":["BW0"],"4":["BW0","BW1","BW2"]})"));
    EXPECT_EQ(at("aggBwRegion.trait.defaultValue"), QStringLiteral("BW0"));
    EXPECT_EQ(at("aggBwKhzRange.trait.valuePair.4,BW1"), QStringLiteral("40 < BW1 <= 100MHz"));
    EXPECT_EQ(at("aggBwKhzRange.trait.valuePair.3,BW0"), QStringLiteral("0 < BW0 <= 20MHz"));
    EXPECT_EQ(at("aggBwKhzRange.trait.defaultValue"), QStringLiteral("0 < BW0 <= 40MHz"));

    // A model without the region member: the routes are written, the regions are not.
    QJsonObject lacking = Json(R"({"modelName": "TX", "cmdIf": {"request": {"group1": {"memberProperty": {
        "txRoute": {"trait": {"valuePair": {}, "defaultValue": "0"}}}}}}})");
    EXPECT_FALSE(u.UpdateCwTxCommonV7(lacking, cw));
    EXPECT_EQ(Integrity(lacking), QStringLiteral(R"(["Update BW region failed"])"));
    STarget failing;
    failing.routesFail = true;
    QJsonObject none = model;
    EXPECT_FALSE(failing.Updater().UpdateCwTxCommonV7(none, cw));
    EXPECT_EQ(Integrity(none), QStringLiteral(R"(["Get route info from L1 capbiliy failed "])"));
}

TEST(NrCapUpdaterTest, SearchGainsOfBothPowerModes)
{
    STarget t;
    // HPM type-1 row 0 (1, 1, 0); simultaneous state 0 only (0, 0, 1); a 2 counts as not supported.
    t.hpm[0] = 1;
    t.hpm[1] = 1;
    t.hpm[21 + 1] = 1;
    t.hpm[21 + 9 + 4] = 2;
    t.lpm[3 * 6 + 2] = 1;
    CNrDataModelCapUpdater u = t.Updater();
    QJsonObject model = Json(R"({"modelName": "RSSI", "cmdIf": {"request": {"group1": {"memberProperty": {
        "p0": {"trait": {"valuePair": {}, "defaultValue": "x"}}, "p1": {"trait": {"valuePair": {}, "defaultValue": "x"}}}}}}})");
    SRxGainInfoPathV7 p;
    p.m_path0ValuePairPaths = QStringList{P("p0", "valuePair")};
    p.m_path0DefaultPaths = QStringList{P("p0", "defaultValue")};
    p.m_path1ValuePairPaths = QStringList{P("p1", "valuePair")};
    p.m_path1DefaultPaths = QStringList{P("p1", "defaultValue")};
    ASSERT_TRUE(u.UpdateRSSIGainInfoV7(model, p));
    const QJsonObject p0 = GetJsonValueByPath(model, P("p0", "valuePair")).toObject();
    const QJsonObject p1 = GetJsonValueByPath(model, P("p1", "valuePair")).toObject();
    EXPECT_EQ(p0.size(), 28);
    EXPECT_EQ(p1.size(), 112);
    EXPECT_EQ(Compact(p0.value(QStringLiteral("HPM,Partial-On Path0,G0"))), QStringLiteral(R"(["g0","g1"])"));
    EXPECT_EQ(Compact(p1.value(QStringLiteral("HPM,Partial-On Path1,G0,g2"))), QStringLiteral(R"(["g0","g1"])"));
    EXPECT_EQ(Compact(p1.value(QStringLiteral("HPM,Simultaneously,G0,g0"))), QStringLiteral(R"(["g1"])"));
    EXPECT_EQ(Compact(p1.value(QStringLiteral("HPM,Simultaneously,G0,g1"))), QStringLiteral("[]"));
    EXPECT_EQ(Compact(p1.value(QStringLiteral("HPM,Simultaneously,G1,g1"))), QStringLiteral("[]"));
    EXPECT_EQ(Compact(p0.value(QStringLiteral("HPM,Simultaneously,G0"))), QStringLiteral(R"(["g0"])"));
    EXPECT_EQ(p1.value(QStringLiteral("LPM,Simultaneously,G3,")).toString(QStringLiteral("<not text>")), QString());
    EXPECT_EQ(Compact(p0.value(QStringLiteral("LPM,Partial-On Path0,G6"))), QStringLiteral(R"(["g2"])"));
    EXPECT_EQ(Compact(p0.value(QStringLiteral("LPM,Partial-On Path0,G5"))), QStringLiteral("[]"));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, P("p0", "defaultValue"))), QStringLiteral("g0"));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, P("p1", "defaultValue"))), QString());

    // No receive-gain record: nothing written.
    STarget none;
    none.gainFails = true;
    QJsonObject kept = model;
    EXPECT_FALSE(none.Updater().UpdateRSSIGainInfoV7(kept, p));
    EXPECT_EQ(Integrity(kept), QStringLiteral(R"(["Get RX gain Hpm info failed"])"));
}

}  // namespace nr_cap_updater_test
