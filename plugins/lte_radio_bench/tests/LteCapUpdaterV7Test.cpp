// The V7 page models fitted to the handset's route model: bands with their kHz ranges from the
// 3GPP table or from the routes, TX and RX route lookups, and the band/frequency step.
#include <atomic>
#include <cstring>
#include <thread>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteDataModelCapUpdaterV7.h"
#include "framework/JsonModelPath.h"

namespace {

using Updater = CLteDataModelCapUpdaterV7;

void Put16(std::vector<std::uint8_t>& b, int at, int v)
{
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

void Put32(std::vector<std::uint8_t>& b, int at, std::int32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = std::uint8_t(std::uint32_t(v) >> (8 * k));
}

struct SFreq {
    int band;
    int route;
    int low;
    int high;
};

// A route frequency range block with the entries in the uplink (or downlink) half.
void AddHalf(std::vector<std::uint8_t>& block, bool uplink, const std::vector<SFreq>& entries, int count = -1)
{
    const int half = uplink ? 0 : Updater::kFreqHalfSize;
    block[half] = std::uint8_t(count < 0 ? int(entries.size()) : count);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Put16(block, half + 2 + 2 * int(i), entries[i].band);
        Put16(block, half + 30 + 2 * int(i), entries[i].route);
        Put32(block, half + 60 + 4 * int(i), entries[i].low);
        Put32(block, half + 116 + 4 * int(i), entries[i].high);
    }
}

struct SFixture {
    std::vector<Updater::SBandEntry> txBands;
    std::vector<Updater::SBandEntry> rxBands;
    std::vector<Updater::STxRoute> tx;
    std::vector<Updater::SRxRoute> rx;
    std::vector<std::uint8_t> block = std::vector<std::uint8_t>(Updater::kFreqBlockSize, 0);
    bool bandsFail = false;
    bool ul256 = false;
    std::atomic<int> txReads{0};

    Updater::SSource Source()
    {
        Updater::SSource s;
        s.bands = [this](bool isTx, std::vector<Updater::SBandEntry>* out) {
            *out = isTx ? txBands : rxBands;
            return !bandsFail;
        };
        s.txRoutes = [this](std::vector<Updater::STxRoute>* out) {
            ++txReads;
            *out = tx;
            return true;
        };
        s.rxRoutes = [this](std::vector<Updater::SRxRoute>* out) {
            *out = rx;
            return true;
        };
        s.freqBlock = [this](std::vector<std::uint8_t>* out) {
            *out = block;
            return true;
        };
        s.ul256Qam = [this] { return ul256; };
        return s;
    }
};

QJsonObject BandTable()
{
    return QJsonDocument::fromJson(R"({"operatingBand":{
        "1":{"duplex":"FDD","uplink":{"low":19200,"high":19800},"downlink":{"low":21100,"high":21700}},
        "3":{"duplex":"FDD","uplink":{"low":17100,"high":17850},"downlink":{"low":18050,"high":18800}},
        "29":{"duplex":"FDD","uplink":{"low":-1,"high":-1},"downlink":{"low":7170,"high":7280}},
        "41":{"duplex":"TDD","uplink":{"low":24960,"high":26900},"downlink":{"low":24960,"high":26900}}}})")
        .object();
}

QJsonObject Range(int low, int high)
{
    return QJsonObject{{"min", low}, {"max", high}};
}

QJsonObject Model()
{
    return QJsonDocument::fromJson(R"({"modelName":"Fixture","band":{"trait":{"value":[],"defaultValue":"x"}},
        "freq":{"trait":{"valuePair":{}}}})")
        .object();
}

Updater::SBandFreqPathV7 Paths(bool tx, bool byRoute)
{
    Updater::SBandFreqPathV7 p;
    p.m_bandFilter.m_isTx = tx;
    p.m_isUplinkFreq = tx;
    p.m_bandValuePaths = QStringList{"band.trait.value"};
    p.m_bandDefaultPaths = QStringList{"band.trait.defaultValue"};
    p.m_isFreqByRoute = byRoute;
    p.m_freqValuePairPaths = QStringList{"freq.trait.valuePair"};
    return p;
}

}  // namespace

TEST(LteCapUpdaterV7, RangesFromTheBandTable)
{
    struct SCase {
        const char* band;
        bool uplink;
        bool check;
        QJsonObject expected;
    };
    const QJsonObject band1Checked{{"min", 0}, {"max", 1980000}, {"rangeCheck", "0,1920000~1980000"}};
    const SCase cases[] = {
        {"1", true, false, Range(1920000, 1980000)},
        {"1", false, false, Range(2110000, 2170000)},
        {"1", true, true, band1Checked},
        {"29", true, false, Range(-100, -100)},         // no uplink
        {"99", true, false, Range(0, 2147483647)},      // not in the table
    };
    const QJsonObject operatingBand = BandTable().value("operatingBand").toObject();
    for (const SCase& c : cases)
        EXPECT_EQ(Updater::Get3gppFrequencyJsonObject(operatingBand, c.band, c.check, c.uplink), c.expected)
            << c.band << " uplink " << c.uplink;
}

TEST(LteCapUpdaterV7, TheBuiltInBandTableHoldsBandOne)
{
    SFixture f;
    f.txBands = {{1, 0, 0}};
    Updater updater(f.Source());
    ASSERT_TRUE(updater.New3gppDataModel());
    QJsonObject model = Model();
    ASSERT_TRUE(updater.UpdateBandAndFrequency(model, Paths(true, false), false));
    EXPECT_EQ(GetJsonValueByPathConst(model, "freq.trait.valuePair").toObject().value("1").toObject(),
              Range(1920000, 1980000));
}

TEST(LteCapUpdaterV7, FddOnlyListLeavesOutTddAndOneWayBands)
{
    SFixture f;
    f.rxBands = {{1, 0, 2}, {41, 0, 2}, {3, 1, 4}, {99, 0, 2}, {3, 0, 4}};
    Updater updater(f.Source());
    updater.Set3gppDataModel(BandTable());
    QJsonArray all;
    ASSERT_TRUE(updater.GetBandJsonArray(all, {false, false}));
    EXPECT_EQ(all, QJsonArray({"1", "41", "3", "99", "3"}));
    QJsonArray fdd;
    ASSERT_TRUE(updater.GetBandJsonArray(fdd, {false, true}));
    EXPECT_EQ(fdd, QJsonArray({"1", "3"}));
}

TEST(LteCapUpdaterV7, BandListOfTheRecordIsHeldToItsRoom)
{
    std::vector<std::uint8_t> record(6080, 0);
    Put32(record, 0, 200);  // beyond the 25 entries the record has room for
    for (int i = 0; i < 25; ++i)
        Put16(record, 4 + 4 * i, i + 1);
    record[4 + 4 * 1 + 2] = 1;  // band 2: receive only
    record[4 + 4 * 2 + 3] = 1;  // band 3: second marker
    std::vector<std::uint8_t> values(152, 0);
    values[0] = 3;
    Put16(values, 2, 2);
    values[102] = 2;
    Put16(values, 4, 3);
    values[103] = 2;
    Put16(values, 6, 3);
    values[104] = 4;  // the last entry of a band wins

    const auto tx = Updater::BandListFromRecord(record.data(), true, values.data());
    ASSERT_EQ(tx.size(), 24u);
    EXPECT_EQ(tx[1].band, 3);
    EXPECT_EQ(tx[1].marker, 1);
    EXPECT_EQ(tx[1].value, 0);
    const auto rx = Updater::BandListFromRecord(record.data(), false, values.data());
    ASSERT_EQ(rx.size(), 24u);
    EXPECT_EQ(rx[1].band, 2);
    EXPECT_EQ(rx[1].marker, 1);
    EXPECT_EQ(rx[1].value, 2);
    EXPECT_EQ(rx[2].band, 4);
}

TEST(LteCapUpdaterV7, RouteRangesByBandOfTheRouteBlock)
{
    SFixture f;
    f.txBands = {{1, 0, 0}, {3, 0, 0}, {41, 0, 0}};
    f.tx = {{1, 0}, {1, 5}, {3, 7}, {3, 5}, {41, 9}, {1, 0}};
    AddHalf(f.block, true, {{1, 0, 1925000, 1975000}, {3, 5, 1711000, 1780000}});
    Updater updater(f.Source());
    updater.Set3gppDataModel(BandTable());
    QJsonObject model = Model();
    ASSERT_TRUE(updater.UpdateBandAndFrequency(model, Paths(true, true), false));
    const QJsonObject pair = GetJsonValueByPathConst(model, "freq.trait.valuePair").toObject();
    // Route 0 from the block; route 7 is not in it and takes band 3's table range; route 5
    // stands under bands 1 and 3 and keeps band 3's value; band 41 is not in the block.
    EXPECT_EQ(pair.value("0").toObject(), Range(1925000, 1975000));
    EXPECT_EQ(pair.value("7").toObject(), Range(1710000, 1785000));
    EXPECT_EQ(pair.value("5").toObject(), Range(1711000, 1780000));
    EXPECT_EQ(pair.value("9").toObject(), Range(2496000, 2690000));
    EXPECT_EQ(GetJsonValueByPathConst(model, "band.trait.value").toArray(), QJsonArray({"1", "3", "41"}));
    EXPECT_EQ(GetJsonValueByPathConst(model, "band.trait.defaultValue").toString(), "1");

    QStringList routes;
    ASSERT_TRUE(updater.GetTxRouteListByBand(routes, 1));
    EXPECT_EQ(routes, QStringList({"0", "5", "0"}));
    EXPECT_EQ(updater.GetTxRouteIndex(5), 1);
    EXPECT_EQ(updater.GetTxRouteIndex(0), 0);
    EXPECT_EQ(updater.GetTxRouteIndex(8), -1);
}

TEST(LteCapUpdaterV7, RxRoutesOfBothTypesAndRangeCheck)
{
    SFixture f;
    f.rxBands = {{1, 0, 2}, {3, 0, 4}};
    f.rx = {{1, 0, 1}, {3, 2, 1}, {1, 512, 2}, {3, 513, 2}, {3, 600, 7}};
    AddHalf(f.block, false, {{1, 512, 2115000, 2165000}});
    Updater updater(f.Source());
    updater.Set3gppDataModel(BandTable());
    QJsonObject model = Model();
    ASSERT_TRUE(updater.UpdateBandAndFrequency(model, Paths(false, true), true));
    const QJsonObject pair = GetJsonValueByPathConst(model, "freq.trait.valuePair").toObject();
    EXPECT_EQ(pair.keys(), QStringList({"0", "2", "512", "513"}));
    EXPECT_EQ(pair.value("512").toObject().value("rangeCheck").toString(), "0,2115000~2165000");
    EXPECT_EQ(pair.value("0").toObject().value("rangeCheck").toString(), "0,2110000~2170000");
    EXPECT_EQ(pair.value("513").toObject().value("rangeCheck").toString(), "0,1805000~1880000");

    QStringList type2;
    ASSERT_TRUE(updater.GetRxRouteListByBand(type2, 2, 3));
    EXPECT_EQ(type2, QStringList({"513"}));
    QStringList other;
    ASSERT_TRUE(updater.GetRxRouteListByBand(other, 7, 3));
    EXPECT_TRUE(other.isEmpty());
    EXPECT_EQ(updater.GetRxRouteIndex(513), 3);
    EXPECT_EQ(updater.GetRxRouteIndex(1), -1);
}

TEST(LteCapUpdaterV7, RouteBlockCountBeyondItsRoomIsIgnored)
{
    std::vector<std::uint8_t> block(Updater::kFreqBlockSize, 0);
    std::vector<SFreq> entries;
    for (int i = 0; i < Updater::kFreqEntries; ++i)
        entries.push_back({1, i, 1000 + i, 2000 + i});
    AddHalf(block, true, entries, 255);
    EXPECT_EQ(Updater::GetRouteFrequencyJsonObject(block, 13, false, true), Range(1013, 2013));
    // Entry 14 would read the low limits as routes.
    Put16(block, 60, 99);
    EXPECT_TRUE(Updater::GetRouteFrequencyJsonObject(block, 99, false, true).isEmpty());
    EXPECT_TRUE(Updater::GetRouteFrequencyJsonObject(std::vector<std::uint8_t>(), 0, false, true).isEmpty());
}

TEST(LteCapUpdaterV7, FailuresReachTheModel)
{
    struct SCase {
        bool bandsFail;
        bool noBands;
        const char* bandPath;
        const char* text;
    };
    const SCase cases[] = {
        {true, false, "band.trait.value", "Get band info failed"},
        {false, true, "band.trait.value", "Get frequency value relation failed"},
        {false, false, "missing.trait.value", "Update band failed"},
    };
    for (const SCase& c : cases) {
        SFixture f;
        f.bandsFail = c.bandsFail;
        if (!c.noBands)
            f.txBands = {{1, 0, 0}};
        Updater updater(f.Source());
        updater.Set3gppDataModel(BandTable());
        QJsonObject model = Model();
        Updater::SBandFreqPathV7 p = Paths(true, false);
        p.m_bandValuePaths = QStringList{c.bandPath};
        EXPECT_FALSE(updater.UpdateBandAndFrequency(model, p, false)) << c.text;
        EXPECT_TRUE(QJsonDocument(model).toJson().contains(c.text)) << c.text;
        if (c.noBands)
            EXPECT_EQ(GetJsonValueByPathConst(model, "band.trait.defaultValue").toString(), "");
    }
}

TEST(LteCapUpdaterV7, ReloadDropsTheRouteMapsAndConcurrentFillsReadOnce)
{
    SFixture f;
    f.tx = {{1, 0}};
    Updater updater(f.Source());
    updater.Set3gppDataModel(BandTable());
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&updater] {
            QStringList routes;
            updater.GetTxRouteListByBand(routes, 1);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(f.txReads.load(), 1);

    f.tx = {{1, 4}};
    QStringList routes;
    updater.GetTxRouteListByBand(routes, 1);
    EXPECT_EQ(routes, QStringList({"0"}));  // cached until the table is reloaded
    updater.New3gppDataModel();
    updater.GetTxRouteListByBand(routes, 1);
    EXPECT_EQ(routes, QStringList({"4"}));
}

namespace {

Updater::STxRoute Tx(int band, int route, std::vector<std::uint32_t> bounds, int regions = -1)
{
    Updater::STxRoute r;
    r.band = std::uint16_t(band);
    r.route = std::uint16_t(route);
    r.regions = std::uint16_t(regions < 0 ? int(bounds.size()) : regions);
    for (std::size_t k = 0; k < bounds.size() && k < 4; ++k)
        r.bounds[k] = bounds[k];
    return r;
}

QJsonObject CwModel()
{
    QJsonObject model{{"modelName", "Fixture"}};
    for (const char* m : {"route", "region", "range"})
        model.insert(m, QJsonObject{{"valuePair", QJsonObject()}, {"defaultValue", "x"}});
    return model;
}

Updater::SCWTxCommonPathV7 CwPaths(const QJsonArray& bands)
{
    Updater::SCWTxCommonPathV7 p;
    p.m_bandList = bands;
    p.m_routeValuePairPath = "route.valuePair";
    p.m_routeDefaultPath = "route.defaultValue";
    p.m_bwRegionValuePairPath = "region.valuePair";
    p.m_bwRegionDefaultPath = "region.defaultValue";
    p.m_bwRangeValuePairPath = "range.valuePair";
    p.m_bwRangeDefaultPath = "range.defaultValue";
    return p;
}

}  // namespace

TEST(LteCapUpdaterV7, BandwidthRegionsOfEachRoute)
{
    SFixture f;
    // Route 2 claims nine regions; only four bounds exist.
    f.tx = {Tx(1, 1, {20000, 40000}), Tx(3, 2, {1400, 5000, 10000, 20000}, 9), Tx(3, 4, {}), Tx(7, 6, {5000})};
    Updater updater(f.Source());
    updater.Set3gppDataModel(BandTable());
    QJsonObject model = CwModel();
    ASSERT_TRUE(updater.UpdateCwTxCommonV7(model, CwPaths({"1", "3", "41"})));
    EXPECT_EQ(GetJsonValueByPathConst(model, "route.valuePair").toObject(),
              QJsonObject({{"1", QJsonArray{"1"}}, {"3", QJsonArray{"2", "4"}}, {"41", QJsonArray()}}));
    EXPECT_EQ(GetJsonValueByPathConst(model, "route.defaultValue").toString(), "1");
    const QJsonObject regions = GetJsonValueByPathConst(model, "region.valuePair").toObject();
    EXPECT_EQ(regions.value("1").toArray(), QJsonArray({"BW0", "BW1"}));
    EXPECT_EQ(regions.value("2").toArray(), QJsonArray({"BW0", "BW1", "BW2", "BW3"}));
    EXPECT_EQ(regions.value("4").toArray(), QJsonArray());
    EXPECT_FALSE(regions.contains("6"));
    EXPECT_EQ(GetJsonValueByPathConst(model, "region.defaultValue").toString(), "BW0");
    const QJsonObject ranges = GetJsonValueByPathConst(model, "range.valuePair").toObject();
    EXPECT_EQ(ranges.value("1,BW0").toString(), "0 < BW0 <= 20MHz");
    EXPECT_EQ(ranges.value("1,BW1").toString(), "20 < BW1 <= 40MHz");
    EXPECT_EQ(ranges.value("2,BW0").toString(), "0 < BW0 <= 1MHz");
    EXPECT_EQ(ranges.value("2,BW3").toString(), "10 < BW3 <= 20MHz");
    EXPECT_EQ(ranges.size(), 6);
    EXPECT_EQ(GetJsonValueByPathConst(model, "range.defaultValue").toString(), "0 < BW0 <= 20MHz");

    // A first route without regions, and no band at all, leave the range default empty.
    for (const QJsonArray& bands : {QJsonArray{"3"}, QJsonArray{}}) {
        SFixture g;
        g.tx = {Tx(3, 4, {})};
        Updater other(g.Source());
        QJsonObject m = CwModel();
        ASSERT_TRUE(other.UpdateCwTxCommonV7(m, CwPaths(bands)));
        EXPECT_EQ(GetJsonValueByPathConst(m, "range.defaultValue").toString(), "");
        EXPECT_EQ(GetJsonValueByPathConst(m, "region.defaultValue").toString(), "BW0");
    }
}

TEST(LteCapUpdaterV7, PuschPageRangesPerCarrierSetVrbAndModulation)
{
    const auto pusch = [] {
        QJsonObject request;
        for (int g = 2; g <= 6; ++g) {
            QJsonObject members;
            for (const char* m : {"band", "ulFrequency", "dlFrequency", "vrbStart", "vrbLength", "mcsMode"})
                members.insert(m, QJsonObject{{"trait", QJsonObject{{"value", QJsonArray{"QPSK", "16QAM", "64QAM", "256QAM"}},
                                                                    {"defaultValue", ""},
                                                                    {"valuePair", QJsonObject()}}}});
            request.insert(QStringLiteral("group%1").arg(g), QJsonObject{{"memberProperty", members}});
        }
        return QJsonObject{{"modelName", "Fixture"}, {"cmdIf", QJsonObject{{"request", request}}}};
    };
    for (bool ul256 : {false, true}) {
        SFixture f;
        f.txBands = {{1, 0, 0}, {3, 0, 0}};
        f.rxBands = {{1, 0, 2}, {3, 0, 4}};
        f.ul256 = ul256;
        Updater updater(f.Source());
        updater.Set3gppDataModel(BandTable());
        QJsonObject model = pusch();
        ASSERT_TRUE(updater.UpdatePuschTxV7(model));
        const QJsonObject dl =
            GetJsonValueByPathConst(model, "cmdIf.request.group5.memberProperty.dlFrequency.trait.valuePair").toObject();
        EXPECT_EQ(dl.size(), 24);
        EXPECT_EQ(dl.value("1,3,1,1").toObject(), Range(1805000, 1880000));
        EXPECT_EQ(dl.value("2,3,1,1").toObject(), Range(2110000, 2170000));
        EXPECT_EQ(dl.value("3,1,1,3").toObject(), Range(1805000, 1880000));
        const QJsonObject start =
            GetJsonValueByPathConst(model, "cmdIf.request.group6.memberProperty.vrbStart.trait.valuePair").toObject();
        EXPECT_EQ(start.keys(), QStringList({"100 RB", "15 RB", "25 RB", "50 RB", "6 RB", "75 RB"}));
        EXPECT_EQ(start.value("25 RB").toObject(), QJsonObject({{"min", 0}, {"max", 24}, {"value", 0}}));
        EXPECT_EQ(GetJsonValueByPathConst(model, "cmdIf.request.group4.memberProperty.vrbLength.trait.valuePair")
                      .toObject()
                      .value("25 RB")
                      .toObject(),
                  QJsonObject({{"min", 1}, {"max", 25}, {"value", 1}}));
        EXPECT_EQ(GetJsonValueByPathConst(model, "cmdIf.request.group3.memberProperty.mcsMode.trait.value").toArray().size(),
                  ul256 ? 4 : 3);
        EXPECT_EQ(GetJsonValueByPathConst(model, "cmdIf.request.group4.memberProperty.ulFrequency.trait.valuePair")
                      .toObject()
                      .value("3")
                      .toObject(),
                  Range(1710000, 1785000));
    }
}
