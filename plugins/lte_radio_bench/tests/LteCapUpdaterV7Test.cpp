// The V7 page models fitted to the handset's route model: bands with their kHz ranges from the
// 3GPP table or from the routes, TX and RX route lookups, and the band/frequency step.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteDataModelCapUpdaterV7.h"
#include "Controller/CLteDataModelTables.h"
#include "framework/model/JsonModelPath.h"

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
    bool detailsFail = false;
    std::vector<std::vector<std::uint8_t>> gain;  // entries of HPM, LPM; missing ones are absent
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
        s.txRouteDetails = [this](std::vector<Updater::STxRoute>* out) {
            *out = tx;
            return !detailsFail;
        };
        s.rxRouteDetails = [this](std::vector<Updater::SRxRoute>* out) {
            *out = rx;
            return !detailsFail;
        };
        s.rxGainInfo = [this](int mode, std::vector<std::uint8_t>* out) {
            if (std::size_t(mode) >= gain.size())
                return false;
            *out = gain[std::size_t(mode)];
            return true;
        };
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
            request.insert(QString::fromUtf8("group%1").arg(g), QJsonObject{{"memberProperty", members}});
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

TEST(LteCapUpdaterV7, PuschCarrierSetRangesOverRepeatedAndUnknownBands)
{
    // Bands listed twice, out of order, of one and two digits, and one the band table lacks.
    SFixture f;
    f.txBands = {{1, 0, 0}};
    f.rxBands = {{3, 0, 0}, {29, 0, 0}, {3, 0, 0}, {1, 0, 0}, {41, 0, 0}, {12, 0, 0}, {1, 0, 0}};
    Updater updater(f.Source());
    updater.Set3gppDataModel(BandTable());
    QJsonObject model{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group5", QJsonObject{{"memberProperty",
        QJsonObject{{"dlFrequency", QJsonObject{{"trait", QJsonObject{{"valuePair", QJsonObject()}}}}}}}}}}}}}};
    ASSERT_TRUE(updater.UpdatePuschTxDlFreqV7(model));
    const QJsonObject dl =
        GetJsonValueByPathConst(model, "cmdIf.request.group5.memberProperty.dlFrequency.trait.valuePair").toObject();
    // Every carrier of every ordered set of three of the five bands.
    EXPECT_EQ(dl.size(), 3 * 5 * 5 * 5);
    const QJsonObject unknown =
        Updater::Get3gppFrequencyJsonObject(BandTable().value("operatingBand").toObject(), "12", false, false);
    const struct {
        const char* key;
        QJsonObject range;
    } cases[] = {
        {"1,29,3,3", Range(717000, 728000)},  {"2,3,29,1", Range(717000, 728000)},
        {"3,12,1,41", Range(2496000, 2690000)}, {"1,1,12,1", Range(2110000, 2170000)},
        {"2,1,12,1", unknown},                  {"3,41,41,3", Range(1805000, 1880000)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dl.value(c.key).toObject(), c.range) << c.key;
    for (const QString& key : dl.keys()) {
        const QStringList parts = key.split(',');
        ASSERT_EQ(parts.size(), 4) << key.toStdString();
        const QString carrier = parts.at(parts.at(0).toInt());
        EXPECT_EQ(dl.value(key).toObject(), Updater::Get3gppFrequencyJsonObject(
                                                BandTable().value("operatingBand").toObject(), carrier, false, false))
            << key.toStdString();
    }
}

namespace {

// A model holding every path given, each with an empty text.
QJsonObject PageModel(const QStringList& paths)
{
    QJsonObject model{{"modelName", "Fixture"}};
    std::function<void(QJsonObject&, QStringList)> put = [&put](QJsonObject& at, QStringList keys) {
        const QString key = keys.takeFirst();
        if (keys.isEmpty()) {
            at.insert(key, QString());
            return;
        }
        QJsonObject child = at.value(key).toObject();
        put(child, keys);
        at.insert(key, child);
    };
    for (const QString& path : paths)
        put(model, path.split('.'));
    return model;
}

QJsonValue PathValue(const QJsonObject& model, const QString& path)
{
    return GetJsonValueByPathConst(model, path);
}

std::vector<std::uint8_t> TxDetailBytes(std::uint32_t mask, int fe, const char* port, int stx,
                                        std::vector<int> mimo, int count = -1)
{
    std::vector<std::uint8_t> d(Updater::kTxDetailSize, 0);
    Put32(d, 0, std::int32_t(mask));
    Put16(d, 4, fe);
    std::memcpy(d.data() + 6, port, std::min<std::size_t>(16, std::strlen(port)));
    d[22] = std::uint8_t(stx);
    d[23] = std::uint8_t(count < 0 ? int(mimo.size()) : count);
    for (std::size_t i = 0; i < mimo.size() && 24 + 2 * i < d.size(); ++i)
        Put16(d, 24 + 2 * int(i), mimo[i]);
    return d;
}

std::vector<std::uint8_t> RxDetailBytes(int type, std::uint32_t mask, int fe, const char* port1, const char* port2,
                                        int srx0, int srx1, std::vector<int> mimo, int count = -1)
{
    std::vector<std::uint8_t> d(Updater::kRxDetailSize, 0);
    Put32(d, 0, std::int32_t(mask));
    Put16(d, 4, fe);
    std::memcpy(d.data() + 6, port1, std::min<std::size_t>(16, std::strlen(port1)));
    std::memcpy(d.data() + 22, port2, std::min<std::size_t>(16, std::strlen(port2)));
    d[38] = std::uint8_t(srx0);
    const int countAt = type == 2 ? 40 : 39;
    if (type == 2)
        d[39] = std::uint8_t(srx1);
    d[std::size_t(countAt)] = std::uint8_t(count < 0 ? int(mimo.size()) : count);
    const std::size_t pairsAt = type == 2 ? 42 : 40;
    for (std::size_t i = 0; i < mimo.size() && pairsAt + 2 * i + 1 < d.size(); ++i)
        Put16(d, int(pairsAt + 2 * i), mimo[i]);
    return d;
}

const char* const kHwMembers[] = {"fe", "port", "stx", "ant", "mimo"};

Updater::SHwSettingV7 HwPaths(const QJsonArray& bands, bool path1 = false)
{
    Updater::SHwSettingV7 p;
    p.m_bandList = bands;
    QStringList* vp[] = {&p.m_feRouteNumValuePairPaths, &p.m_portValuePairPaths, &p.m_stxValuePairPaths,
                         &p.m_antMaskValuePairPaths, &p.m_mimoPairValuePairPaths};
    QStringList* def[] = {&p.m_feRouteNumDefaultPaths, &p.m_portDefaultPaths, &p.m_stxDefaultPaths,
                          &p.m_antMaskDefaultPaths, &p.m_mimoPairDefaultPaths};
    QStringList* vp1[] = {&p.m_path1FeRouteNumValuePairPaths, &p.m_path1PortValuePairPaths,
                          &p.m_path1StxValuePairPaths, &p.m_path1AntMaskValuePairPaths,
                          &p.m_path1MimoPairValuePairPaths};
    for (int i = 0; i < 5; ++i) {
        *vp[i] = QStringList{QString::fromUtf8("%1.valuePair").arg(kHwMembers[i])};
        *def[i] = QStringList{QString::fromUtf8("%1.defaultValue").arg(kHwMembers[i])};
        if (path1)
            *vp1[i] = QStringList{QString::fromUtf8("%1P1.valuePair").arg(kHwMembers[i])};
    }
    return p;
}

QJsonObject HwModel()
{
    QStringList paths;
    for (const char* m : kHwMembers)
        paths << QString::fromUtf8("%1.valuePair").arg(m) << QString::fromUtf8("%1.defaultValue").arg(m)
              << QString::fromUtf8("%1P1.valuePair").arg(m);
    return PageModel(paths);
}

QStringList Texts(const QJsonObject& model, const QString& key, const char* suffix = "")
{
    QStringList texts;
    for (const char* m : kHwMembers)
        texts << PathValue(model, QString::fromUtf8("%1%2.valuePair").arg(m).arg(suffix)).toObject().value(key).toString();
    return texts;
}

QStringList Defaults(const QJsonObject& model)
{
    QStringList texts;
    for (const char* m : kHwMembers)
        texts << PathValue(model, QString::fromUtf8("%1.defaultValue").arg(m)).toString();
    return texts;
}

}  // namespace

TEST(LteCapUpdaterV7, TxHardwareSettingPerRegionOrPerRoute)
{
    SFixture f;
    f.tx = {Tx(1, 1, {20000, 40000}), Tx(3, 5, {}), Tx(3, 7, {10000})};
    f.tx[0].hw[0] = Updater::ParseTxDetail(TxDetailBytes(60, 3, "TX_IO_TX_M", 4, {1, 2}).data());
    f.tx[0].hw[1] = Updater::ParseTxDetail(TxDetailBytes(1, 9, "TX_IO_TX_D", 2, {}).data());
    // Nine pairs claimed, the record has room for six.
    f.tx[2].hw[0] = Updater::ParseTxDetail(TxDetailBytes(255, 11, "PORT_FULL_16CHAR", 1, {1, 2, 3, 4, 5, 6}, 9).data());
    struct SCase {
        bool perRouteOnly;
        QStringList keys;
    };
    const SCase cases[] = {
        {false, {"1,BW0", "1,BW1", "7,BW0"}},  // route 5 has no region, so no key
        {true, {"1", "5", "7"}},
    };
    for (const SCase& c : cases) {
        Updater updater(f.Source());
        QJsonObject model = HwModel();
        ASSERT_TRUE(updater.UpdateTxHwSettingByBwRegion(model, HwPaths({"1", "3"}), c.perRouteOnly));
        EXPECT_EQ(PathValue(model, "fe.valuePair").toObject().keys(), c.keys);
        const QString first = c.keys.first();
        EXPECT_EQ(Texts(model, first), QStringList({"3", "TX_IO_TX_M", "4", "0x3c", "1 2 "}));
        EXPECT_EQ(Defaults(model), Texts(model, first));
        EXPECT_EQ(Texts(model, c.keys.last()), QStringList({"11", "PORT_FULL_16CHAR", "1", "0xff", "1 2 3 4 5 6 "}));
    }
    Updater updater(f.Source());
    QJsonObject model = HwModel();
    ASSERT_TRUE(updater.UpdateTxHwSettingByBwRegion(model, HwPaths({"1"}), false));
    EXPECT_EQ(Texts(model, "1,BW1"), QStringList({"9", "TX_IO_TX_D", "2", "0x1", ""}));

    // No key at all keeps the model's defaults; empty path lists write nothing.
    QJsonObject none = HwModel();
    Updater::SHwSettingV7 onlyFe = HwPaths({"41"});
    onlyFe.m_antMaskValuePairPaths.clear();
    onlyFe.m_antMaskDefaultPaths.clear();
    ASSERT_TRUE(updater.UpdateTxHwSettingByBwRegion(none, onlyFe, false));
    EXPECT_EQ(PathValue(none, "fe.valuePair").toObject(), QJsonObject());
    EXPECT_EQ(PathValue(none, "fe.defaultValue").toString(), "");
    EXPECT_EQ(PathValue(none, "ant.valuePair").toString(), "");
}

TEST(LteCapUpdaterV7, HardwareSettingFailuresKeepEarlierWrites)
{
    SFixture f;
    f.tx = {Tx(1, 1, {20000})};
    f.rx = {{1, 0, 1, {}}};
    f.detailsFail = true;
    {
        Updater updater(f.Source());
        QJsonObject model = HwModel();
        EXPECT_FALSE(updater.UpdateTxHwSettingByBwRegion(model, HwPaths({"1"}), false));
        EXPECT_FALSE(updater.UpdateRxHwSettingV7(model, HwPaths({"1"})));
        EXPECT_EQ(model.value("modelIntegrity").toObject().value("messageList").toArray(),
                  QJsonArray({"Get HW setting from L1 capbiliy failed ", "Get HW setting from L1 capbiliy failed "}))
            << QJsonDocument(model).toJson().constData();
        EXPECT_EQ(PathValue(model, "fe.valuePair").toString(), "");
    }
    f.detailsFail = false;
    struct SCase {
        const char* missing;
        const char* record;
        const char* kept;  // written before the failure
    };
    const SCase cases[] = {
        {"stx.defaultValue", "Update HW Setting stx default value failedd", "stx.valuePair"},
        {"mimo.valuePair", "Update HW Setting mimoPair failed", "ant.defaultValue"},
    };
    for (bool tx : {true, false})
        for (const SCase& c : cases) {
            Updater updater(f.Source());
            QJsonObject model = HwModel();
            QStringList keys = QString(c.missing).split('.');
            QJsonObject member = model.value(keys[0]).toObject();
            member.remove(keys[1]);
            model.insert(keys[0], member);
            EXPECT_FALSE(tx ? updater.UpdateTxHwSettingByBwRegion(model, HwPaths({"1"}), false)
                            : updater.UpdateRxHwSettingV7(model, HwPaths({"1"})));
            EXPECT_TRUE(model.value("modelIntegrity").toObject().value("messageList").toArray().contains(c.record))
                << c.missing;
            EXPECT_FALSE(PathValue(model, c.kept).toVariant().toString().isEmpty() &&
                         PathValue(model, c.kept).toObject().isEmpty())
                << c.kept;
        }
}

TEST(LteCapUpdaterV7, RxHardwareSettingOfBothRouteTypes)
{
    SFixture f;
    f.rx = {{1, 0, 1, {}}, {1, 2, 1, {}}, {1, 512, 2, {}}, {3, 2, 1, {}}, {3, 1, 1, {}}};
    f.rx[0].hw = Updater::ParseRxDetail(RxDetailBytes(1, 0, 3, "RX_A", "RX_B", 5, 0, {3, 5}).data(), 1);
    f.rx[1].hw = Updater::ParseRxDetail(RxDetailBytes(1, 255, 4, "RX_C", "", 6, 0, {}).data(), 1);
    // Type 2: SRX of both paths; eight pairs claimed, room for five.
    f.rx[2].hw = Updater::ParseRxDetail(RxDetailBytes(2, 0x3c, 7, "RX_P0", "RX_P1", 8, 9, {1, 2, 3, 4, 5}, 8).data(), 2);
    f.rx[3].hw = Updater::ParseRxDetail(RxDetailBytes(1, 2, 99, "OTHER", "OTHER", 99, 0, {}).data(), 1);

    Updater updater(f.Source());
    QJsonObject model = HwModel();
    Updater::SHwSettingV7 p = HwPaths({"1", "3"}, true);
    p.m_withRouteType = true;
    ASSERT_TRUE(updater.UpdateRxHwSettingV7(model, p));
    EXPECT_EQ(PathValue(model, "fe.valuePair").toObject().keys(), QStringList({"0,Type1", "1,Type1", "2,Type1", "512,Type2"}));
    EXPECT_EQ(Texts(model, "0,Type1"), QStringList({"3", "RX_A, RX_B", "5", "0x0", "3 5 "}));
    EXPECT_EQ(Texts(model, "0,Type1", "P1"), QStringList({"", "", "", "", ""}));
    // Route 2 stands under bands 1 and 3: the texts of its first entry.
    EXPECT_EQ(Texts(model, "2,Type1"), QStringList({"4", "RX_C, ", "6", "0xff", ""}));
    EXPECT_EQ(Texts(model, "512,Type2"), QStringList({"7", "RX_P0, RX_P1", "8", "0x3c", "1 2 3 4 5 "}));
    EXPECT_EQ(Texts(model, "512,Type2", "P1"), QStringList({"7", "RX_P0, RX_P1", "9", "0x3c", "1 2 3 4 5 "}));
    EXPECT_EQ(Defaults(model), Texts(model, "0,Type1"));

    // Without route types: type-1 routes only, bare keys, no path-1 writes.
    QJsonObject bare = HwModel();
    ASSERT_TRUE(updater.UpdateRxHwSettingV7(bare, HwPaths({"1"}, true)));
    EXPECT_EQ(PathValue(bare, "fe.valuePair").toObject().keys(), QStringList({"0", "2"}));
    EXPECT_EQ(PathValue(bare, "feP1.valuePair").toString(), "");
}

TEST(LteCapUpdaterV7, RxRoutesByBandAndType)
{
    SFixture f;
    f.rx = {{1, 0, 1, {}}, {1, 512, 2, {}}, {3, 2, 1, {}}, {41, 514, 2, {}}};
    struct SCase {
        QJsonArray bands;
        bool withType;
        QJsonObject routes;
        QString defaultRoute;
        QJsonObject types;
    };
    const SCase cases[] = {
        {{"1", "3", "41"},
         true,
         {{"1,Type1", QJsonArray{"0"}}, {"1,Type2", QJsonArray{"512"}}, {"3,Type1", QJsonArray{"2"}},
          {"41,Type1", QJsonArray()}, {"41,Type2", QJsonArray{"514"}}},
         "0",
         {{"1", QJsonArray{"Type1", "Type2"}}, {"3", QJsonArray{"Type1"}}, {"41", QJsonArray{"Type1", "Type2"}}}},
        {{"41", "1"}, true, {{"41,Type1", QJsonArray()}, {"41,Type2", QJsonArray{"514"}}, {"1,Type1", QJsonArray{"0"}},
                             {"1,Type2", QJsonArray{"512"}}}, "", {{"41", QJsonArray{"Type1", "Type2"}}, {"1", QJsonArray{"Type1", "Type2"}}}},
        {{"3", "1"}, false, {{"3", QJsonArray{"2"}}, {"1", QJsonArray{"0"}}}, "2", {}},
        {{}, true, {}, "", {}},
    };
    for (const SCase& c : cases) {
        Updater updater(f.Source());
        QJsonObject model = PageModel({"route.valuePair", "route.defaultValue", "type.valuePair"});
        Updater::SRxCommonPathV7 p;
        p.m_bandList = c.bands;
        p.m_routeValuePairPaths = QStringList{"route.valuePair"};
        p.m_routeDefaultPaths = QStringList{"route.defaultValue"};
        p.m_withRouteType = c.withType;
        p.m_routeTypeValuePairPaths = QStringList{"type.valuePair"};
        ASSERT_TRUE(updater.UpdateRxCommonV7(model, p));
        EXPECT_EQ(PathValue(model, "route.valuePair").toObject(), c.routes);
        EXPECT_EQ(PathValue(model, "route.defaultValue").toString(), c.defaultRoute);
        if (c.withType)
            EXPECT_EQ(PathValue(model, "type.valuePair").toObject(), c.types);
        else
            EXPECT_EQ(PathValue(model, "type.valuePair").toString(), "");  // not written
    }
}

TEST(LteCapUpdaterV7, RssiSearchListsOfBothPowerModes)
{
    SFixture f;
    std::vector<std::uint8_t> hpm(610, 0);
    std::vector<std::uint8_t> lpm(610, 0);
    hpm[3 * 2 + 0] = 1;  // partial-on row G2: 1, 0, 1
    hpm[3 * 2 + 2] = 1;
    hpm[3 * 4 + 1] = 2;  // not a mark
    hpm[21 + 9 * 0 + 3 * 1 + 2] = 1;  // simultaneous G0, g0 = 1, g1 = 2
    lpm[3 * 0 + 1] = 1;
    f.gain = {hpm, lpm};
    Updater updater(f.Source());
    QJsonObject model = PageModel({"p0.valuePair", "p0.defaultValue", "p1.valuePair", "p1.defaultValue"});
    Updater::SRxGainInfoPathV7 p{{"p0.valuePair"}, {"p1.valuePair"}, {"p0.defaultValue"}, {"p1.defaultValue"}};
    ASSERT_TRUE(updater.UpdateRSSIGainInfoV7(model, p));
    const QJsonObject p0 = PathValue(model, "p0.valuePair").toObject();
    const QJsonObject p1 = PathValue(model, "p1.valuePair").toObject();
    EXPECT_EQ(p0.size(), 28);
    EXPECT_EQ(p1.size(), 112);
    struct SCase {
        const QJsonObject* object;
        const char* key;
        QJsonValue expected;
    };
    const SCase cases[] = {
        {&p0, "HPM,Partial-On Path0,G2", QJsonArray{"g0", "g2"}},
        {&p1, "HPM,Partial-On Path1,G2,", QJsonArray{"g0", "g2"}},
        {&p1, "HPM,Partial-On Path1,G2,g1", QJsonArray{"g0", "g2"}},
        {&p0, "HPM,Partial-On Path0,G4", QJsonArray()},
        {&p0, "LPM,Partial-On Path0,G0", QJsonArray{"g1"}},
        {&p0, "HPM,Partial-On Path0,G0", QJsonArray()},
        {&p0, "HPM,Simultaneously,G0", QJsonArray{"g1"}},
        {&p1, "HPM,Simultaneously,G0,g1", QJsonArray{"g2"}},
        {&p1, "HPM,Simultaneously,G0,g0", QJsonArray()},
        {&p1, "HPM,Simultaneously,G0,", QString()},
        {&p0, "LPM,Simultaneously,G0", QJsonArray()},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.object->value(c.key), c.expected) << c.key;
    EXPECT_EQ(PathValue(model, "p0.defaultValue").toString(), "g0");

    // An LPM entry missing fails although the HPM one is there.
    f.gain = {hpm};
    Updater lacking(f.Source());
    QJsonObject m = PageModel({"p0.valuePair"});
    EXPECT_FALSE(lacking.UpdateRSSIGainInfoV7(m, p));
    EXPECT_EQ(m.value("modelIntegrity").toObject().value("messageList").toArray(), QJsonArray({"Get RX gain Hpm info failed"}));
    EXPECT_EQ(PathValue(m, "p0.valuePair").toString(), "");
}

namespace {

QJsonObject PathLossModel()
{
    QStringList paths{"calDataIf.config.group1.memberProperty.band.trait.value",
                      "calDataIf.config.group1.memberProperty.band.trait.defaultValue",
                      "calDataIf.data.group4.memberProperty.freq.trait.valuePair",
                      "calDataIf.config.group1.memberProperty.route.trait.valuePair",
                      "calDataIf.config.group1.memberProperty.route.trait.defaultValue",
                      "calDataIf.config.group1.memberProperty.routeType.trait.valuePair",
                      "calDataIf.data.group5.memberProperty.colFieldCaptionList",
                      "calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.HPM",
                      "calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.LPM"};
    for (int k = 0; k < 8; ++k)
        for (int g : {2, 3})
            paths << QString::fromUtf8("calDataIf.data.group%1.memberProperty.lna%2.caption").arg(g).arg(k);
    QJsonObject model = PageModel(paths);
    for (int k = 0; k < 8; ++k)
        for (int g : {2, 3})
            ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.lna%2.caption").arg(g).arg(k),
                                  QString::fromUtf8("LNA Mode %1").arg(k + 1));
    return model;
}

std::vector<std::uint8_t> GainEntry(std::vector<std::pair<int, int>> marks)
{
    std::vector<std::uint8_t> entry(610, 0);
    for (const auto& m : marks)
        entry[std::size_t(3 * m.first + m.second)] = 1;
    return entry;
}

}  // namespace

TEST(LteCapUpdaterV7, PathLossCaptionsAndGainChoicesOfBothPowerModes)
{
    struct SCase {
        std::vector<std::pair<int, int>> hpm;
        std::vector<std::pair<int, int>> lpm;
        QStringList hpmList;
        int lpmSize;
        QStringList mainCaptions;  // lna0..lna7 of the type-1 main table
        int overMessages;
    };
    std::vector<std::pair<int, int>> nine;
    for (int n = 0; n < 9; ++n)
        nine.push_back({n / 3, n % 3});
    const SCase cases[] = {
        {{{0, 0}, {0, 1}, {2, 0}}, {{1, 2}}, {"G0,g0", "G0,g1", "G2,g0"}, 1,
         {"G0,g0", "G0,g1", "G2,g0", "LNA Mode 4", "LNA Mode 5", "LNA Mode 6", "LNA Mode 7", "LNA Mode 8"}, 0},
        // The ninth HPM pair is listed but gets no column, and ends the scan before its LPM twin.
        {nine, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
         {"G0,g0", "G0,g1", "G0,g2", "G1,g0", "G1,g1", "G1,g2", "G2,g0", "G2,g1", "G2,g2"}, 8,
         {"G0,g0", "G0,g1", "G0,g2", "G1,g0", "G1,g1", "G1,g2", "G2,g0", "G2,g1"}, 1},
        // LPM pairs beyond eight add the message once per later pair that starts a gain mode.
        {{{0, 0}}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {4, 1}}, {"G0,g0"}, 11,
         {"G0,g0", "LNA Mode 2", "LNA Mode 3", "LNA Mode 4", "LNA Mode 5", "LNA Mode 6", "LNA Mode 7", "LNA Mode 8"}, 3},
    };
    for (const SCase& c : cases) {
        SFixture f;
        f.rxBands = {{1, 0, 2}};
        f.rx = {{1, 0, 1, {}}};
        f.gain = {GainEntry(c.hpm), GainEntry(c.lpm)};
        Updater updater(f.Source());
        updater.Set3gppDataModel(BandTable());
        QJsonObject model = PathLossModel();
        EXPECT_TRUE(updater.UpdatePathLossV7(model));
        const auto list = [&](const char* path) {
            QStringList out;
            for (const QJsonValue& v : PathValue(model, path).toArray())
                out << v.toString();
            return out;
        };
        EXPECT_EQ(list("calDataIf.data.group5.memberProperty.colFieldCaptionList"), c.hpmList);
        EXPECT_EQ(list("calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.HPM"), c.hpmList);
        EXPECT_EQ(list("calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.LPM").size(), c.lpmSize);
        for (int k = 0; k < 8; ++k)
            for (int g : {2, 3})
                EXPECT_EQ(PathValue(model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.lna%2.caption").arg(g).arg(k))
                              .toString(),
                          c.mainCaptions[k])
                    << k;
        const QJsonArray messages = model.value("modelIntegrity").toObject().value("messageList").toArray();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), QJsonValue("LNA mode number is over the current limitation 8")),
                  c.overMessages);
        EXPECT_EQ(PathValue(model, "calDataIf.config.group1.memberProperty.routeType.trait.valuePair").toObject(),
                  QJsonObject({{"1", QJsonArray{"Type1"}}}));
        EXPECT_EQ(PathValue(model, "calDataIf.data.group4.memberProperty.freq.trait.valuePair").toObject().value("0"),
                  QJsonObject({{"min", 0}, {"max", 2170000}, {"rangeCheck", "0,2110000~2170000"}}));
    }

    // Without the LPM entry the page fails although the HPM one is there.
    SFixture f;
    f.rxBands = {{1, 0, 2}};
    f.rx = {{1, 0, 1, {}}};
    f.gain = {GainEntry({{0, 0}})};
    Updater updater(f.Source());
    updater.Set3gppDataModel(BandTable());
    QJsonObject model = PathLossModel();
    EXPECT_FALSE(updater.UpdatePathLossV7(model));
    EXPECT_TRUE(model.value("modelIntegrity").toObject().value("messageList").toArray().contains("Get RX gain Hpm info failed"));
    EXPECT_EQ(PathValue(model, "calDataIf.data.group2.memberProperty.lna0.caption").toString(), "LNA Mode 1");
}

namespace {

// "g1:band.value,band.defaultValue" under cmdIf.request (or the interface given) into full paths.
QStringList Members(const QString& iface, int group, const QStringList& members)
{
    QStringList paths;
    for (const QString& m : members) {
        const QStringList parts = m.split('.');
        paths << QString::fromUtf8("%1.group%2.memberProperty.%3.trait.%4").arg(iface).arg(group).arg(parts[0], parts[1]);
    }
    return paths;
}

const QStringList kHwMembersTx{"feRouteNum.valuePair", "feRouteNum.defaultValue", "port.valuePair",
                               "port.defaultValue",    "stx.valuePair",           "stx.defaultValue"};

}  // namespace

TEST(LteCapUpdaterV7, PagesOfTheTableFitTheirMembers)
{
    const QString req = "cmdIf.request";
    const QString cfg = "calDataIf.config";
    const QStringList band{"band.value", "band.defaultValue"};
    QStringList rssiHw;
    for (const char* m : {"feRouteNum", "port", "srx", "antMask", "mimoPairNum"})
        rssiHw << QString::fromUtf8("%1P0.valuePair").arg(m) << QString::fromUtf8("%1P0.defaultValue").arg(m);
    QStringList rssiHw1;
    for (const char* m : {"feRouteNum", "port", "srx", "antMask", "mimoPairNum"})
        rssiHw1 << QString::fromUtf8("%1P1.valuePair").arg(m);
    struct SCase {
        int pageId;
        QStringList paths;
        QString path;       // a member the page's fitting fills
        QJsonValue expected;
    };
    const SCase cases[] = {
        {6,
         Members(req, 1, band + QStringList{"ulFrequency.valuePair", "txRoute.valuePair", "txRoute.defaultValue",
                                            "aggBwRegion.valuePair", "aggBwRegion.defaultValue", "aggBwKhzRange.valuePair",
                                            "aggBwKhzRange.defaultValue"}) +
             Members(req, 2, kHwMembersTx),
         "cmdIf.request.group2.memberProperty.stx.trait.valuePair", QJsonObject{{"1,BW0", "4"}, {"1,BW1", "4"}}},
        {13,
         Members(cfg, 1, band + QStringList{"txRoute.valuePair", "txRoute.defaultValue", "aggBwRegion.valuePair",
                                            "aggBwRegion.defaultValue"}) +
             Members("calDataIf.data", 12, {"ulFreq.valuePair"}) + Members(cfg, 2, kHwMembersTx),
         "calDataIf.config.group2.memberProperty.feRouteNum.trait.defaultValue", "3"},
        {8,
         Members(req, 3, band + QStringList{"ulFrequency.valuePair", "txRoute.valuePair", "txRoute.defaultValue",
                                            "vrbStart.valuePair", "vrbLength.valuePair", "mcsMode.value"}) +
             Members(req, 2, {"dlFrequency.valuePair"}) + Members(req, 4, kHwMembersTx),
         "cmdIf.request.group4.memberProperty.port.trait.valuePair", QJsonObject{{"1", "TX_IO_TX_M"}}},
        {2,
         Members(req, 1, band + QStringList{"dlFrequency.valuePair", "rxRoute.valuePair", "rxRoute.defaultValue",
                                            "routeType.valuePair"}),
         "cmdIf.request.group1.memberProperty.rxRoute.trait.valuePair",
         QJsonObject{{"1,Type1", QJsonArray{"0"}}, {"1,Type2", QJsonArray{"512"}}}},
        {1,
         Members(req, 1, band + QStringList{"rxRoute.valuePair", "rxRoute.defaultValue", "routeType.valuePair",
                                            "path0MainSearch.valuePair", "path0DivSearch.valuePair",
                                            "path1MainSearch.valuePair", "path1DivSearch.valuePair"}) +
             Members(req, 2, {"dlFrequency.valuePair"}) + Members(req, 3, rssiHw) + Members(req, 4, rssiHw1),
         "cmdIf.request.group4.memberProperty.srxP1.trait.valuePair", QJsonObject{{"0,Type1", ""}, {"512,Type2", "9"}}},
    };
    for (const SCase& c : cases) {
        SFixture f;
        f.txBands = {{1, 0, 0}};
        f.rxBands = {{1, 0, 2}};
        f.tx = {Tx(1, 1, {20000, 40000})};
        f.tx[0].hw[0] = f.tx[0].hw[1] = Updater::ParseTxDetail(TxDetailBytes(60, 3, "TX_IO_TX_M", 4, {1, 2}).data());
        f.rx = {{1, 0, 1, {}}, {1, 512, 2, {}}};
        f.rx[1].hw = Updater::ParseRxDetail(RxDetailBytes(2, 1, 2, "A", "B", 8, 9, {}).data(), 2);
        f.gain = {GainEntry({{0, 0}}), GainEntry({})};
        Updater updater(f.Source());
        updater.Set3gppDataModel(BandTable());
        QJsonObject model = PageModel(c.paths);
        ASSERT_TRUE(CLteDataModelTables::HasPageV7(c.pageId));
        EXPECT_TRUE(CLteDataModelTables::FitV7(c.pageId, updater, model))
            << c.pageId << QJsonDocument(model.value("modelIntegrity").toObject()).toJson().constData();
        EXPECT_EQ(PathValue(model, c.path), c.expected) << c.pageId;
    }
}

namespace {

struct SRsrpFixture : SFixture {
    SRsrpFixture()
    {
        rxBands = {{1, 0, 4}, {3, 0, 2}, {41, 0, 1}};
        tx = {Tx(1, 1, {20000}), Tx(3, 3, {20000})};
        tx[1].hw[0] = Updater::ParseTxDetail(TxDetailBytes(2, 30, "TX_3", 1, {}).data());
        rx = {{1, 5, 1, {}}, {1, 7, 1, {}}, {3, 12, 1, {}}};
        rx[0].pairedTx = QStringList{"1"};
        rx[2].pairedTx = QStringList{"3", "4"};
    }
};

QJsonObject RsrpBandTable()
{
    QJsonObject table = BandTable();
    QJsonObject bands = table.value("operatingBand").toObject();
    for (const auto& [band, diff] : {std::pair<const char*, int>{"1", 1900}, {"3", 950}}) {
        QJsonObject entry = bands.value(band).toObject();
        entry.insert("diffFreqInTxRx", diff);
        bands.insert(band, entry);
    }
    table.insert("operatingBand", bands);
    return table;
}

}  // namespace

TEST(LteCapUpdaterV7, RsrpForcedPageRoutesPairedTxAndHardware)
{
    SRsrpFixture f;
    Updater updater(f.Source());
    updater.Set3gppDataModel(RsrpBandTable());
    const QStringList paths = Members(
        "cmdIf.request", 1,
        {"band.valuePair", "band.defaultValue", "duplex.valuePair", "freq.valuePair", "route.valuePair",
         "route.defaultValue", "txRoute.valuePair", "txRoute.defaultValue", "vrbStart.valuePair", "vrbLength.valuePair",
         "rxRouteNum.valuePair", "rxRouteNum.defaultValue", "rxPort.valuePair", "rxPort.defaultValue", "srx.valuePair",
         "srx.defaultValue", "antMask.valuePair", "antMask.defaultValue", "mimoPair.valuePair", "mimoPair.defaultValue",
         "txRouteNum.valuePair", "txRouteNum.defaultValue", "txPort.valuePair", "txPort.defaultValue", "stx.valuePair",
         "stx.defaultValue", "txBand.valuePair", "txBand.defaultValue", "ulFrequency.valuePair",
         "ulFrequency.defaultValue", "mcs.value"});
    QJsonObject model = PageModel(paths);
    ASSERT_TRUE(updater.UpdateRsrpForceModeV7(model));
    const auto member = [&](const char* m, const char* trait) {
        return PathValue(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.%1.trait.%2").arg(m, trait));
    };
    struct SCase {
        const char* member;
        const char* trait;
        QJsonValue expected;
    };
    const SCase cases[] = {
        {"band", "valuePair", QJsonObject{{"DL RX", QJsonArray{"1", "3", "41"}}, {"Pseudo TX/RX", QJsonArray{"1", "3"}}}},
        {"band", "defaultValue", "1"},
        {"duplex", "valuePair", QJsonObject{{"1", QJsonArray{"FDD"}}, {"3", QJsonArray{"FDD"}}, {"41", QJsonArray{"TDD", "FDD"}}}},
        {"route", "valuePair",
         QJsonObject{{"DL RX,1", QJsonArray{"5", "7"}}, {"Pseudo TX/RX,1", QJsonArray{"5"}}, {"DL RX,3", QJsonArray{"12"}},
                     {"Pseudo TX/RX,3", QJsonArray{"12"}}, {"DL RX,41", QJsonArray()}, {"Pseudo TX/RX,41", QJsonArray()}}},
        {"route", "defaultValue", "5"},
        {"txRoute", "valuePair", QJsonObject{{"5", QJsonArray{"1"}}, {"12", QJsonArray{"3", "4"}}}},
        {"txRoute", "defaultValue", "3"},  // key "12" sorts before "5"
        {"srx", "valuePair", QJsonObject{{"5", "0"}, {"7", "0"}, {"12", "0"}}},
        {"txRouteNum", "valuePair", QJsonObject{{"1", "0"}, {"3", "30"}}},
        {"txBand", "valuePair", QJsonObject{{"1", "1"}, {"3", "3"}}},
        {"txBand", "defaultValue", "1"},
        {"ulFrequency", "valuePair", QJsonObject{{"1", 1900}, {"3", 950}}},
        {"ulFrequency", "defaultValue", "1920000"},
        {"mcs", "value", QJsonArray{"QPSK", "16QAM", "64QAM"}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(member(c.member, c.trait), c.expected) << c.member << "." << c.trait;

    // No band for pseudo TX/RX: the TX members keep their model values, the MCS list is still fitted.
    SRsrpFixture tdd;
    tdd.rxBands = {{41, 0, 1}};
    Updater other(tdd.Source());
    other.Set3gppDataModel(RsrpBandTable());
    QJsonObject m = PageModel(paths);
    ASSERT_TRUE(other.UpdateRsrpForceModeV7(m));
    EXPECT_EQ(PathValue(m, "cmdIf.request.group1.memberProperty.txBand.trait.valuePair").toString(), "");
    EXPECT_EQ(PathValue(m, "cmdIf.request.group1.memberProperty.mcs.trait.value").toArray().size(), 3);
}

TEST(LteCapUpdaterV7, RsrpNormalPageDuplexMimoAndGroupOrder)
{
    const auto page = [](bool withGroup4) {
        QStringList paths;
        for (int g = 2; g <= 6; ++g)
            if (g != 4 || withGroup4)
                paths += Members("cmdIf.request", g,
                                 {"band.valuePair", "band.defaultValue", "duplex.valuePair", "freq.valuePair", "mimo.valuePair"});
        for (int g = 7; g <= 8; ++g)
            paths += Members("cmdIf.request", g,
                             {"mcs.value", "vrbStart.valuePair", "vrbLength.valuePair", "ulFreq.valuePair", "ulFreq.defaultValue"});
        return PageModel(paths);
    };
    SRsrpFixture f;
    Updater updater(f.Source());
    updater.Set3gppDataModel(RsrpBandTable());
    QJsonObject model = page(true);
    ASSERT_TRUE(updater.UpdateRsrpNormalModeV7(model));
    EXPECT_EQ(PathValue(model, "cmdIf.request.group6.memberProperty.mimo.trait.valuePair").toObject(),
              QJsonObject({{"1", QJsonArray{"2x2", "4x4"}}, {"3", QJsonArray{"2x2"}}}));
    EXPECT_EQ(PathValue(model, "cmdIf.request.group2.memberProperty.freq.trait.valuePair").toObject().value("3"),
              Range(1805000, 1880000));
    EXPECT_EQ(PathValue(model, "cmdIf.request.group8.memberProperty.ulFreq.trait.valuePair").toObject(),
              QJsonObject({{"1", 1900}, {"3", 950}}));
    EXPECT_EQ(PathValue(model, "cmdIf.request.group5.memberProperty.duplex.trait.valuePair").toObject().value("41"),
              QJsonArray({"TDD", "FDD"}));

    QJsonObject broken = page(false);
    EXPECT_FALSE(updater.UpdateRsrpNormalModeV7(broken));
    EXPECT_TRUE(broken.value("modelIntegrity").toObject().value("messageList").toArray().contains("Update band failed"));
    EXPECT_EQ(PathValue(broken, "cmdIf.request.group3.memberProperty.band.trait.valuePair").toObject().size(), 2);
    EXPECT_EQ(PathValue(broken, "cmdIf.request.group5.memberProperty.band.trait.valuePair").toString(), "");
}
