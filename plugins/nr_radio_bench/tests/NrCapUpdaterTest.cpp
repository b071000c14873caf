// The capability updater's building blocks, each on a small model and a target of its own: the
// band list and its filters, band and route ranges with and without range checking, the
// frequency relations, the band and frequency step and the RX common step with their failures.
#include <cstring>
#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrDataModelCapUpdater.h"
#include "framework/model/JsonModelPath.h"
#include "QuilByteOrder.h"

namespace nr_cap_updater_test {

using Band = CNrBenchCapability::SBandEntry;
using RxRoute = CNrBenchCapability::SRxRoute;
using TxRoute = CNrBenchCapability::STxRoute;

// Text that does not parse gives a null document, and its object() is an empty object. A slip in
// one of the raw string literals therefore shows up as an empty model further on, not as a parse
// error here.
QJsonObject Json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Brings any JSON value to one comparable text. QJsonObject keeps its keys sorted, so expected
// objects have to be typed in key order, for instance "1,n1" before "1,n78", whatever order the
// updater inserted them in.
QString Compact(const QJsonValue& v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    // A text comes back without quotes, so an existing empty text gives an empty string while a
    // missing value gives "<absent>". The tests rely on that difference. A bare number is
    // formatted with at most six significant digits, which is enough for the 0 and 1 status values
    // compared this way.
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString(QString::fromUtf8("<absent>"));
}

// A band table of five bands, typed for these tests.
QJsonObject SmallTable()
{
    // The tables chain through composed keys: band n41 gives "30kHz", "n41,30kHz" gives "273 RB",
    // and "30kHz,273 RB" gives 100000 kHz. Only n1 and n41 have spacings, bandwidths and RB
    // counts. n75 has a zero uplink and n80 a zero downlink, and n99 is left out so that a target
    // can report a band the table lacks.
    return Json(R"({"operatingBand": {
        "n1": {"duplex": "FDD", "uplink": {"low": 1920000, "high": 1980000}, "downlink": {"low": 2110000, "high": 2170000}},
        "n41": {"duplex": "TDD", "uplink": {"low": 2496000, "high": 2690000}, "downlink": {"low": 2496000, "high": 2690000}},
        "n75": {"duplex": "SDL", "uplink": {"low": 0, "high": 0}, "downlink": {"low": 1432000, "high": 1517000}},
        "n78": {"duplex": "TDD", "uplink": {"low": 3300000, "high": 3800000}, "downlink": {"low": 3300000, "high": 3800000}},
        "n80": {"duplex": "SUL", "uplink": {"low": 1710000, "high": 1785000}, "downlink": {"low": 0, "high": 0}}},
      "SCSkHzByBand": {"n1": ["15kHz", "30kHz"], "n41": ["30kHz"]},
      "BandWidthByBand": {"n1": ["5M", "10M"], "n41": ["10M", "100M"]},
      "RBNumByBandSCS": {"n1,15kHz": ["25 RB", "52 RB"], "n1,30kHz": ["24 RB"], "n41,30kHz": ["24 RB", "273 RB"]},
      "BandwidthBySscRb": {"15kHz,25 RB": 5000, "15kHz,52 RB": 10000, "30kHz,24 RB": 10000, "30kHz,273 RB": 100000}})");
}

// The route limits block: TX half first, each {count, bands, routes, lows, highs}.
std::vector<std::uint8_t> Block(std::initializer_list<std::array<int, 4>> tx, std::initializer_list<std::array<int, 4>> rx,
                                int rxCount = -1)
{
    // 344 bytes are two halves of 172. Within a half the count is at byte 0, the 16-bit bands
    // start at 2, the 16-bit routes at 30, the 32-bit lows at 60 and the 32-bit highs at 116. With
    // 14 slots the highs end at 116 + 14 * 4 = 172, exactly where the next half begins.
    std::vector<std::uint8_t> block(344, 0);
    // Takes the byte offset of a half and writes its entries column by column. An initializer list
    // may hold at most 14 entries, because a fifteenth band would land on the first route at byte
    // 30.
    auto fill = [&](std::size_t half, std::initializer_list<std::array<int, 4>> entries, int count) {
        std::uint8_t* h = block.data() + half;
        // A negative count means "as many as there are entries". Any other value is stored as
        // given, cut to one byte, so a test can claim more entries than it wrote.
        h[0] = static_cast<std::uint8_t>(count >= 0 ? count : int(entries.size()));
        int i = 0;
        for (const auto& e : entries) {
            // Entry i is spread over four columns: entry 1 has its band at byte 4, its route at
            // 32, its low at 64 and its high at 120 of the half. The values are stored
            // little-endian whatever the host's byte order.
            quilbytes::StoreLe16(h + 2 + 2 * i, std::uint16_t(e[0]));
            quilbytes::StoreLe16(h + 30 + 2 * i, std::uint16_t(e[1]));
            quilbytes::StoreLe32(h + 60 + 4 * i, std::uint32_t(e[2]));
            quilbytes::StoreLe32(h + 116 + 4 * i, std::uint32_t(e[3]));
            ++i;
        }
    };
    // The TX count follows from its entries; only the RX half can be given a count that differs
    // from what it holds.
    fill(0, tx, -1);
    fill(172, rx, rxCount);
    return block;
}

// A stand-alone target whose answers are plain fields. A test changes the fields and then asks the
// updater, which reads them through callbacks at the moment of each query, so a change made after
// Updater() still reaches later queries.
struct STarget {
    // Each entry is the band number followed by two flags. The first flag marks a restricted band
    // (75 and 80 here), the second TX 4x4 support (1 and 78). Band 99 is missing from the small
    // table on purpose.
    std::vector<Band> bands{{1, 0, 1}, {41, 0, 0}, {75, 1, 0}, {78, 0, 1}, {80, 1, 0}, {99, 0, 0}};
    // Entries read band, route, route type. Route 7 belongs to both band 41 and band 78, which
    // exercises results that are keyed by the route number alone.
    std::vector<RxRoute> rx{{1, 1, 1}, {41, 7, 1}, {41, 8, 2}, {78, 7, 1}};
    // Entries read band, route, number of bandwidth regions, then the upper limit of each region
    // in kHz. Route 4 of band 78 has two regions, up to 40000 and up to 100000.
    std::vector<TxRoute> tx{{1, 3, 1, {20000}}, {78, 4, 2, {40000, 100000}}};
    std::vector<std::uint8_t> block = Block({}, {});
    // A gain record has 84 bytes: 7 rows of 3 flags for one path alone (bytes 0 to 20), then 7
    // blocks of 3 x 3 flags for both paths together (bytes 21 to 83). All zero means no gain state
    // is supported.
    std::vector<std::uint8_t> hpm = std::vector<std::uint8_t>(84, 0), lpm = std::vector<std::uint8_t>(84, 0);
    // Each flag turns the return value of its callbacks to false, but the callbacks still fill the
    // output. An updater that ignored the return value would carry on with plausible data, and the
    // failure tests would notice.
    bool bandsFail = false, blockFails = false, routesFail = false, gainFails = false, detailsFail = false;
    bool syncFree = false;
    int bandQueries = 0;

    // The callbacks hold a pointer to this STarget, so the target must outlive the updater and
    // stay where it is. Calling Updater() on a named target inside one expression is fine, since
    // only the updater is temporary there.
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
        // Mode 0 is answered with the HPM record and every other mode with the LPM record. One
        // flag makes both fail.
        s.gainEntry = [this](int mode, std::vector<std::uint8_t>* out) {
            *out = mode == 0 ? hpm : lpm;
            return !gainFails;
        };
        s.rxRouteDetails = [this](std::vector<RxRoute>* out) {
            *out = rx;
            return !detailsFail;
        };
        s.txRouteDetails = [this](std::vector<TxRoute>* out) {
            *out = tx;
            return !detailsFail;
        };
        s.syncFree = [this] { return syncFree; };
        CNrDataModelCapUpdater u(s);
        // The table is loaded before the updater is handed out, so a test can query at once. A
        // test that needs another table calls Set3gppDataModel again, which also drops the route
        // maps built so far.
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
    // With no filter set the target's bands come out in the target's order with an "n" in front,
    // including n99, which the table does not know. The last case asks for the TX 4x4 flag and
    // keeps 1 and 78, the two entries whose third field is 1.
    const SCase cases[] = {
        {{false, false, false}, R"(["n1","n41","n75","n78","n80","n99"])"},
        // FDD only: restricted bands, TDD bands and a band the table lacks are dropped.
        {{true, true, false}, R"(["n1"])"},
        {{false, false, true}, R"(["n1","n78"])"},
    };
    // A fresh target and updater for each case keep anything the updater has remembered from one
    // filter from answering for the next.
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
    // The array starts with a marker entry. The fake has filled its own output with six bands by
    // the time it reports failure, so the surviving marker proves that the caller's list is
    // written only after the query succeeded.
    QJsonArray bands{QString::fromUtf8("kept")};
    EXPECT_FALSE(u.GetBandList(bands, {}));
    EXPECT_EQ(Compact(bands), QStringLiteral(R"(["kept"])"));
}

TEST(NrCapUpdaterTest, BandRangesWithAndWithoutRangeChecking)
{
    // The range functions are static and take the inner "operatingBand" object, not the whole
    // table, so this test needs neither a target nor an updater.
    const QJsonObject bands = SmallTable().value(QString::fromUtf8("operatingBand")).toObject();
    struct SCase {
        bool tx;
        const char* band;
        bool rangeCheck;
        const char* range;
    };
    // With range checking the minimum drops to 0 and the real range moves into the text as
    // "0,low~high", so both 0 and 1920000 to 1980000 are accepted for n1. Without it the table's
    // limits are the minimum and maximum. A band the table lacks, n99, gets the widest range, 0 to
    // 2147483647, instead of an empty object.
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
    const QJsonArray bands{QString::fromUtf8("n1"), QString::fromUtf8("n41"), QString::fromUtf8("n78")};
    // Results are keyed by the route number alone, so bands that share a route share one entry and
    // the later band wins. Route 7 is first given 2500000 to 2600000 from the block for n41 and is
    // then overwritten with 3300000 to 3800000 for n78. Route 8 has no block entry and falls back
    // to the range of n41.
    EXPECT_EQ(Compact(u.GetRxFrequencyJsonObjectPair(bands, true, false)),
              QStringLiteral(R"({"1":{"max":2170000,"min":2110000},"7":{"max":3800000,"min":3300000},)"
                             R"("8":{"max":2690000,"min":2496000}})"))
        << "route 7 of n78 (not listed) comes last and keeps the band's range";
    // Route 4 of n78 is in the TX half, so its limits 3400000 to 3500000 replace the band's
    // 3300000 to 3800000 inside the range check text. Route 3 of n1 is not listed and keeps the
    // band's range. n41 has no TX route and adds no key.
    EXPECT_EQ(Compact(u.GetTxFrequencyJsonObjectPair(bands, true, true)),
              QStringLiteral(R"({"3":{"max":1980000,"min":0,"rangeCheck":"0,1920000~1980000"},)"
                             R"("4":{"max":3500000,"min":0,"rangeCheck":"0,3400000~3500000"}})"));
    // With the route flag off the key is the band name instead of a route number.
    EXPECT_EQ(Compact(u.GetFrequencyJsonObjectPair(0, QJsonArray{QString::fromUtf8("n41")}, false, false)),
              QStringLiteral(R"({"n41":{"max":2690000,"min":2496000}})"));

    // A count beyond the half's 14 entries is held to them.
    STarget big;
    // The block claims 200 entries while only slot 0 is filled. Without the limit of 14, entry 199
    // would have its high read at byte 172 + 116 + 796 = 1084 of a 344-byte block.
    big.block = Block({}, {{41, 7, 2500000, 2600000}}, 200);
    CNrDataModelCapUpdater b = big.Updater();
    EXPECT_EQ(Compact(CNrDataModelCapUpdater::GetRxRouteFreqRange(big.block, 7, false)),
              QStringLiteral(R"({"max":2600000,"min":2500000})"));
    // A route that no entry names gives an empty object, which differs from a valid range and lets
    // a caller fall back to the band's own limits.
    EXPECT_TRUE(CNrDataModelCapUpdater::GetRxRouteFreqRange(big.block, 9, false).isEmpty());

    STarget failing;
    failing.blockFails = true;
    // When the block cannot be read the whole relation is empty. It does not fall back to the band
    // ranges, although the routes and the table are both available.
    EXPECT_TRUE(failing.Updater().GetRxFrequencyJsonObjectPair(bands, true, false).isEmpty());
}

// The model starts with band n1 in its list and as its default, so a test can tell a value that
// was rewritten from one that was left alone.
QJsonObject BandModel()
{
    return Json(R"({"modelName": "Cont RX", "cmdIf": {"request": {"group1": {"memberProperty": {
        "band": {"trait": {"value": ["n1"], "defaultValue": "n1"}},
        "dlFrequency": {"trait": {"valuePair": {}}}}}}}})");
}

// Paths are dot-separated keys from the model's root. Every member is a list because one value may
// have to be written to several places; here each list holds a single path.
SBandFreqPathV7 BandPaths()
{
    SBandFreqPathV7 p;
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    p.m_bandValuePaths = QStringList{g + QString::fromUtf8("band.trait.value")};
    p.m_bandDefaultPaths = QStringList{g + QString::fromUtf8("band.trait.defaultValue")};
    p.m_freqValuePairPaths = QStringList{g + QString::fromUtf8("dlFrequency.trait.valuePair")};
    return p;
}

// Reads the messages the updater records inside the model itself. The result is "<absent>" when
// nothing was recorded, since a missing "modelIntegrity" turns into an empty object on the way.
QString Integrity(const QJsonObject& model)
{
    return Compact(model.value(QString::fromUtf8("modelIntegrity")).toObject().value(QString::fromUtf8("messageList")));
}

TEST(NrCapUpdaterTest, BandAndFrequencyWriteTheBandsTheirDefaultAndTheRelation)
{
    STarget t;
    // Band 78 is placed before 41 so that the expected order and the default n78 can only come
    // from the target's order, not from sorting or from the table.
    t.bands = {{78, 0, 0}, {41, 0, 0}};
    CNrDataModelCapUpdater u = t.Updater();
    QJsonObject model = BandModel();
    ASSERT_TRUE(u.UpdateBandAndFrequency(model, BandPaths(), false));
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    EXPECT_EQ(Compact(GetJsonValueByPath(model, g + QString::fromUtf8("band.trait.value"))), QStringLiteral(R"(["n78","n41"])"));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, g + QString::fromUtf8("band.trait.defaultValue"))), QString::fromUtf8("n78"));
    // The relation is keyed by band name here, so the name can simply be added to the path to
    // reach one range.
    EXPECT_EQ(Compact(GetJsonValueByPath(model, g + QString::fromUtf8("dlFrequency.trait.valuePair.n41"))),
              QStringLiteral(R"({"max":2690000,"min":2496000})"));
    EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity")));
}

TEST(NrCapUpdaterTest, BandAndFrequencyFailuresAreRecorded)
{
    struct SCase {
        const char* name;
        std::function<void(STarget&, SBandFreqPathV7&)> setUp;
        const char* integrity;
        const char* band;  // the band list the model is left with
    };
    // The cases show that completed steps are not rolled back. A failed query or an empty band
    // list leaves the model's own ["n1"], whereas a missing default path is met after the band
    // list has been written, so all six bands stay. A missing relation path makes the call return
    // false without recording a message.
    const SCase cases[] = {
        {"query fails", [](STarget& t, SBandFreqPathV7&) { t.bandsFail = true; }, R"(["Get band info failed"])",
         R"(["n1"])"},
        {"no bands", [](STarget& t, SBandFreqPathV7&) { t.bands.clear(); },
         R"(["Get frequency value relation failed"])", R"(["n1"])"},
        {"default path missing",
         [](STarget&, SBandFreqPathV7& p) { p.m_bandDefaultPaths = QStringList{QString::fromUtf8("cmdIf.nowhere.x")}; },
         R"(["Update band default value failed"])", R"(["n1","n41","n75","n78","n80","n99"])"},
        {"relation path missing: logged only",
         [](STarget&, SBandFreqPathV7& p) { p.m_freqValuePairPaths = QStringList{QString::fromUtf8("cmdIf.nowhere.x")}; },
         "<absent>", R"(["n1","n41","n75","n78","n80","n99"])"},
    };
    for (const SCase& c : cases) {
        STarget t;
        SBandFreqPathV7 paths = BandPaths();
        // The set-up may change both the target and the paths, so it runs before the update call
        // that reads them.
        c.setUp(t, paths);
        CNrDataModelCapUpdater u = t.Updater();
        QJsonObject model = BandModel();
        EXPECT_FALSE(u.UpdateBandAndFrequency(model, paths, false)) << c.name;
        EXPECT_EQ(Integrity(model), QLatin1String(c.integrity)) << c.name;
        EXPECT_EQ(Compact(GetJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.band.trait.value"))),
                  QLatin1String(c.band))
            << c.name;
    }
}

// The starting values differ from the expected ones, for example status 1 and route "0", so a step
// that wrote nothing would fail the comparison.
QJsonObject RxModel()
{
    return Json(R"({"modelName": "RX", "cmdIf": {"request": {"group1": {"memberProperty": {
        "tdd": {"trait": {"enableStatusPair": {}, "defaultEnableStatus": 1}},
        "route": {"trait": {"valuePair": {}, "defaultValue": "0"}}, "routeType": {"trait": {"valuePair": {}}},
        "scs": {"trait": {"valuePair": {}, "defaultValue": ""}}, "rb": {"trait": {"valuePair": {}, "defaultValue": ""}},
        "bw": {"trait": {"valuePair": {}, "defaultValue": ""}}, "vrbStart": {"trait": {"valuePair": {}}},
        "vrbLength": {"trait": {"valuePair": {}}}}}}}})");
}

// Builds the path of a member's trait entry. The key may go deeper, as in
// "valuePair.false,n41,30kHz": only dots separate levels, so commas and spaces remain part of a
// key.
QString P(const char* member, const char* key)
{
    return QString::fromUtf8("cmdIf.request.group1.memberProperty.") + QLatin1String(member) + QString::fromUtf8(".trait.") +
           QLatin1String(key);
}

// The route type paths are filled in whatever withRouteType says, so a test without route types
// shows that the flag, not a missing path, keeps them from being written.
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
    ASSERT_TRUE(u.UpdateRxCommonV7(model, RxPaths(QJsonArray{QString::fromUtf8("n1"), QString::fromUtf8("n41")}, true)));
    const auto at = [&](const char* member, const char* key) { return Compact(GetJsonValueByPath(model, P(member, key))); };
    // The status is 1 for a TDD band and 0 for an FDD band. The default belongs to the first band
    // in the list, n1, and so changes from 1 to 0.
    EXPECT_EQ(at("tdd", "enableStatusPair"), QStringLiteral(R"({"n1":0,"n41":1})"));
    EXPECT_EQ(at("tdd", "defaultEnableStatus"), QString::fromUtf8("0"));
    // Routes are grouped under "band,TypeN" while the next relation lists the types of each band.
    // A maintainer changing one key format must change the other, because together they lead from
    // a band through its type to its routes.
    EXPECT_EQ(at("route", "valuePair"), QStringLiteral(R"({"n1,Type1":["1"],"n41,Type1":["7"],"n41,Type2":["8"]})"));
    EXPECT_EQ(at("routeType", "valuePair"), QStringLiteral(R"({"n1":["Type1"],"n41":["Type1","Type2"]})"));
    // The defaults follow the first choice at every level: band n1, its first route 1, its first
    // spacing 15kHz and, for that pair, the first RB count 25 RB.
    EXPECT_EQ(at("route", "defaultValue"), QString::fromUtf8("1"));
    EXPECT_EQ(at("scs", "valuePair"), QStringLiteral(R"({"n1":["15kHz","30kHz"],"n41":["30kHz"]})"));
    EXPECT_EQ(at("scs", "defaultValue"), QString::fromUtf8("15kHz"));
    // Keys starting with "false" take the RB counts from the band table. Those starting with
    // "true" have a list of 20 instead, although the table has only two counts for n1 at 15kHz.
    EXPECT_EQ(at("rb", "valuePair.false,n41,30kHz"), QStringLiteral(R"(["24 RB","273 RB"])"));
    EXPECT_EQ(GetJsonValueByPath(model, P("rb", "valuePair.true,n1,15kHz")).toArray().size(), 20);
    EXPECT_EQ(at("rb", "defaultValue"), QString::fromUtf8("25 RB"));
    EXPECT_EQ(at("bw", "valuePair"), QStringLiteral(R"({"n1":["5M","10M"],"n41":["10M","100M"]})"));
    EXPECT_EQ(at("bw", "defaultValue"), QString::fromUtf8("5M"));
    // The list of 21 RB counts does not depend on the bands: it contains "11 RB", which the small
    // table lacks, and has the same size with no bands at all.
    EXPECT_EQ(GetJsonValueByPath(model, P("vrbStart", "valuePair")).toObject().size(), 21);
    // A start index runs from 0 to one less than the count, so 273 RB allows 0 to 272. A length
    // runs from 1 to the count itself, so 11 RB allows 1 to 11.
    EXPECT_EQ(at("vrbStart", "valuePair.273 RB"), QStringLiteral(R"({"max":272,"min":0,"value":0})"));
    EXPECT_EQ(at("vrbLength", "valuePair.11 RB"), QStringLiteral(R"({"max":11,"min":1,"value":1})"));
}

TEST(NrCapUpdaterTest, RxCommonWithoutBandsOrRouteTypesAndItsFailures)
{
    STarget t;
    CNrDataModelCapUpdater u = t.Updater();
    QJsonObject empty = RxModel();
    // An empty band list is not an error. The relations become empty objects, the status default
    // falls to 0 and the route default becomes an empty text, while the lists that do not depend
    // on a band are still filled.
    ASSERT_TRUE(u.UpdateRxCommonV7(empty, RxPaths(QJsonArray(), true)));
    EXPECT_EQ(Compact(GetJsonValueByPath(empty, P("route", "valuePair"))), QString::fromUtf8("{}"));
    EXPECT_EQ(Compact(GetJsonValueByPath(empty, P("tdd", "defaultEnableStatus"))), QString::fromUtf8("0"));
    EXPECT_EQ(Compact(GetJsonValueByPath(empty, P("route", "defaultValue"))), QString());
    EXPECT_EQ(GetJsonValueByPath(empty, P("vrbLength", "valuePair")).toObject().size(), 21);

    // Without route types: bare band keys, no type-2 routes, the route-type paths untouched.
    QJsonObject bare = RxModel();
    // Band 41 has route 7 of type 1 and route 8 of type 2, and only 7 is left under the bare key
    // "n41".
    ASSERT_TRUE(u.UpdateRxCommonV7(bare, RxPaths(QJsonArray{QString::fromUtf8("n41")}, false)));
    EXPECT_EQ(Compact(GetJsonValueByPath(bare, P("route", "valuePair"))), QStringLiteral(R"({"n41":["7"]})"));
    EXPECT_EQ(Compact(GetJsonValueByPath(bare, P("routeType", "valuePair"))), QString::fromUtf8("{}"));

    // A path the model lacks fails before anything is written.
    QJsonObject lacking = RxModel();
    SRxCommonPathV7 p = RxPaths(QJsonArray{QString::fromUtf8("n1")}, true);
    p.m_slotFormatEnableStatusPairPaths = QStringList{QString::fromUtf8("cmdIf.nowhere.x")};
    // The slot format is the first step, so its failure ends the update while the route relation
    // is still the empty object the model started with.
    EXPECT_FALSE(u.UpdateRxCommonV7(lacking, p));
    EXPECT_EQ(Integrity(lacking), QStringLiteral(R"(["Update slot format failed"])"));
    EXPECT_EQ(Compact(GetJsonValueByPath(lacking, P("route", "valuePair"))), QString::fromUtf8("{}"));

    // A failed route query leaves the band without routes and the default empty.
    STarget failing;
    failing.routesFail = true;
    CNrDataModelCapUpdater f = failing.Updater();
    QJsonObject noRoutes = RxModel();
    // Unlike a missing path, a failed route query does not fail this update: it returns true and
    // records the band with an empty type list. Callers cannot learn about the failed query from
    // the return value.
    ASSERT_TRUE(f.UpdateRxCommonV7(noRoutes, RxPaths(QJsonArray{QString::fromUtf8("n1")}, true)));
    EXPECT_EQ(Compact(GetJsonValueByPath(noRoutes, P("routeType", "valuePair"))), QStringLiteral(R"({"n1":[]})"));
    EXPECT_EQ(Compact(GetJsonValueByPath(noRoutes, P("route", "defaultValue"))), QString());
}

TEST(NrCapUpdaterTest, RouteListsAndIndexesAreBuiltOnceAndDroppedWithTheBandTable)
{
    STarget t;
    CNrDataModelCapUpdater u = t.Updater();
    QStringList routes;
    // The arguments are the output list, the route type and the band number. Band 41 has route 8
    // as its only type-2 route.
    ASSERT_TRUE(u.GetRxRouteListByBand(routes, 2, 41));
    EXPECT_EQ(routes, QStringList{QString::fromUtf8("8")});
    // A type without routes still returns true, and the output is cleared first: the list held "8"
    // from the call before and is empty afterwards.
    ASSERT_TRUE(u.GetRxRouteListByBand(routes, 3, 41));
    EXPECT_TRUE(routes.isEmpty());
    // An index is the position of the route in the target's list, counted from 0. Route 7 is
    // second on the RX side and route 4 second on the TX side; an unknown route gives -1.
    EXPECT_EQ(u.GetRxRouteIndex(7), 1);
    EXPECT_EQ(u.GetTxRouteIndex(4), 1);
    EXPECT_EQ(u.GetTxRouteIndex(5), -1);
    // A new target: the maps come from it once the table is reloaded.
    t.rx = {{41, 9, 2}};
    // The target has already changed, but the answer is still 8 because the map built by the first
    // query is reused. Only the table reload below makes the updater ask the target again.
    ASSERT_TRUE(u.GetRxRouteListByBand(routes, 2, 41));
    EXPECT_EQ(routes, QStringList{QString::fromUtf8("8")});
    u.Set3gppDataModel(SmallTable());
    ASSERT_TRUE(u.GetRxRouteListByBand(routes, 2, 41));
    EXPECT_EQ(routes, QStringList{QString::fromUtf8("9")});
}

TEST(NrCapUpdaterTest, RegionTextsAndTheTxRoutesOfEachBand)
{
    const TxRoute one{1, 3, 1, {20000}};
    const TxRoute two{78, 4, 3, {40000, 100000, 100500}};
    // The lower bound of a region is the upper limit of the one before it, or 0 for the first.
    // Limits are shown in whole MHz with the remainder dropped: region 2 ends at 100500 kHz, which
    // reads as 100, so its text has the same number on both sides.
    EXPECT_EQ(CNrDataModelCapUpdater::RegionText(one, 0), QString::fromUtf8("0 < BW0 <= 20MHz"));
    EXPECT_EQ(CNrDataModelCapUpdater::RegionText(two, 1), QString::fromUtf8("40 < BW1 <= 100MHz"));
    EXPECT_EQ(CNrDataModelCapUpdater::RegionText(two, 2), QString::fromUtf8("100 < BW2 <= 100MHz"));

    STarget t;
    // Route 3 appears twice with different limits, 20000 for band 1 and 5000 for band 78, to show
    // which of the two entries the route-keyed relations use.
    t.tx = {one, two, TxRoute{78, 3, 1, {5000}}};
    CNrDataModelCapUpdater u = t.Updater();
    QJsonObject model = Json(R"({"modelName": "TX", "cmdIf": {"request": {"group1": {"memberProperty": {
        "txRoute": {"trait": {"valuePair": {}, "defaultValue": "0"}},
        "aggBwRegion": {"trait": {"valuePair": {}, "defaultValue": ""}},
        "aggBwKhzRange": {"trait": {"valuePair": {}, "defaultValue": "NA"}}}}}}})");
    SCWTxCommonPathV7 cw;
    // n78 leads the list, so the defaults must come from it even though the JSON output sorts n1
    // first. n41 has no TX route and has to appear with an empty list.
    cw.m_bandList = QJsonArray{QString::fromUtf8("n78"), QString::fromUtf8("n1"), QString::fromUtf8("n41")};
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    cw.m_routeValuePairPath = g + QString::fromUtf8("txRoute.trait.valuePair");
    cw.m_routeDefaultPath = g + QString::fromUtf8("txRoute.trait.defaultValue");
    cw.m_bwRegionValuePairPath = g + QString::fromUtf8("aggBwRegion.trait.valuePair");
    cw.m_bwRegionDefaultPath = g + QString::fromUtf8("aggBwRegion.trait.defaultValue");
    cw.m_bwRangeValuePairPath = g + QString::fromUtf8("aggBwKhzRange.trait.valuePair");
    cw.m_bwRangeDefaultPath = g + QString::fromUtf8("aggBwKhzRange.trait.defaultValue");
    ASSERT_TRUE(u.UpdateCwTxCommonV7(model, cw));
    const auto at = [&](const char* path) { return Compact(GetJsonValueByPath(model, g + QLatin1String(path))); };
    EXPECT_EQ(at("txRoute.trait.valuePair"), QStringLiteral(R"({"n1":["3"],"n41":[],"n78":["4","3"]})"));
    EXPECT_EQ(at("txRoute.trait.defaultValue"), QString::fromUtf8("4"));
    // Route 3 takes its regions from its first entry (band 1), whatever the band.
    EXPECT_EQ(at("aggBwRegion.trait.valuePair"), QStringLiteral(R"({"3":["BW0"],"4":["BW0","BW1","BW2"]})"));
    EXPECT_EQ(at("aggBwRegion.trait.defaultValue"), QString::fromUtf8("BW0"));
    // The range key joins route and region. The text for region 1 of route 4 starts at 40 because
    // region 0 ends at 40000 kHz.
    EXPECT_EQ(at("aggBwKhzRange.trait.valuePair.4,BW1"), QString::fromUtf8("40 < BW1 <= 100MHz"));
    EXPECT_EQ(at("aggBwKhzRange.trait.valuePair.3,BW0"), QString::fromUtf8("0 < BW0 <= 20MHz"));
    // The defaults form a chain: the first route of the first band is 4, its first region is BW0,
    // and the range text is the one stored under "4,BW0".
    EXPECT_EQ(at("aggBwKhzRange.trait.defaultValue"), QString::fromUtf8("0 < BW0 <= 40MHz"));

    // A model without the region member: the routes are written, the regions are not.
    QJsonObject lacking = Json(R"({"modelName": "TX", "cmdIf": {"request": {"group1": {"memberProperty": {
        "txRoute": {"trait": {"valuePair": {}, "defaultValue": "0"}}}}}}})");
    // The message names the step that stopped the update. The routes come before the regions, so
    // the route relation has already been written when the missing region path is met.
    EXPECT_FALSE(u.UpdateCwTxCommonV7(lacking, cw));
    EXPECT_EQ(Integrity(lacking), QStringLiteral(R"(["Update BW region failed"])"));
    STarget failing;
    failing.routesFail = true;
    QJsonObject none = model;
    EXPECT_FALSE(failing.Updater().UpdateCwTxCommonV7(none, cw));
    // Messages are compared character by character, so the spelling and the trailing space are
    // part of the expected text.
    EXPECT_EQ(Integrity(none), QStringLiteral(R"(["Get route info from L1 capbiliy failed "])"));
}

TEST(NrCapUpdaterTest, SearchGainsOfBothPowerModes)
{
    STarget t;
    // HPM type-1 row 0 (1, 1, 0); simultaneous state 0 only (0, 0, 1); a 2 counts as not supported.
    t.hpm[0] = 1;
    t.hpm[1] = 1;
    // A flag for both paths sits at 21 + 9 * row + 3 * path 0 gain + path 1 gain. Byte 22 is
    // therefore row G0 with g0 on path 0 and g1 on path 1, and byte 21 + 9 + 4 is row G1 with g1
    // on both.
    t.hpm[21 + 1] = 1;
    t.hpm[21 + 9 + 4] = 2;
    // Byte 3 * 6 + 2 = 20 is the last of the single-path flags, row G6 with gain g2, and checks
    // the upper end of that part.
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
    // 28 keys are 2 power modes x 2 path states x 7 rows. Path 1 adds the gain chosen on path 0,
    // which can be g0, g1, g2 or empty, giving 28 x 4 = 112.
    EXPECT_EQ(p0.size(), 28);
    EXPECT_EQ(p1.size(), 112);
    EXPECT_EQ(Compact(p0.value(QString::fromUtf8("HPM,Partial-On Path0,G0"))), QStringLiteral(R"(["g0","g1"])"));
    // With only path 1 on, the path 0 gain in the key has no influence: even g2, which row G0 does
    // not support, leads to the same list of g0 and g1.
    EXPECT_EQ(Compact(p1.value(QString::fromUtf8("HPM,Partial-On Path1,G0,g2"))), QStringLiteral(R"(["g0","g1"])"));
    // With both paths on, the choice for path 1 depends on path 0: g0 allows g1, and g1 allows
    // nothing. Path 0 in turn offers only gains that have at least one partner, which leaves g0.
    EXPECT_EQ(Compact(p1.value(QString::fromUtf8("HPM,Simultaneously,G0,g0"))), QStringLiteral(R"(["g1"])"));
    EXPECT_EQ(Compact(p1.value(QString::fromUtf8("HPM,Simultaneously,G0,g1"))), QString::fromUtf8("[]"));
    EXPECT_EQ(Compact(p1.value(QString::fromUtf8("HPM,Simultaneously,G1,g1"))), QString::fromUtf8("[]"));
    EXPECT_EQ(Compact(p0.value(QString::fromUtf8("HPM,Simultaneously,G0"))), QStringLiteral(R"(["g0"])"));
    // The key with an empty path 0 gain holds an empty text, not an empty list. The unusual
    // fallback text tells the two apart, because toString() returns it for anything that is not a
    // text.
    EXPECT_EQ(p1.value(QString::fromUtf8("LPM,Simultaneously,G3,")).toString(QString::fromUtf8("<not text>")), QString());
    EXPECT_EQ(Compact(p0.value(QString::fromUtf8("LPM,Partial-On Path0,G6"))), QStringLiteral(R"(["g2"])"));
    EXPECT_EQ(Compact(p0.value(QString::fromUtf8("LPM,Partial-On Path0,G5"))), QString::fromUtf8("[]"));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, P("p0", "defaultValue"))), QString::fromUtf8("g0"));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, P("p1", "defaultValue"))), QString());

    // No receive-gain record: nothing written.
    STarget none;
    none.gainFails = true;
    QJsonObject kept = model;
    // The HPM record is read before the LPM one, so with both failing the message names HPM.
    EXPECT_FALSE(none.Updater().UpdateRSSIGainInfoV7(kept, p));
    EXPECT_EQ(Integrity(kept), QStringLiteral(R"(["Get RX gain Hpm info failed"])"));
}

// A model whose listed paths exist (each leaf an empty text) under "modelName" "HW".
QJsonObject ModelWith(const QStringList& paths)
{
    QJsonObject model{{QString::fromUtf8("modelName"), QString::fromUtf8("HW")}};
    for (const QString& path : paths) {
        const QStringList keys = path.split(QLatin1Char('.'));
        // A std::function is used because the lambda calls itself. The index i is the level of the
        // key being handled, and the recursion ends at the last key, where the empty leaf is
        // inserted.
        std::function<void(QJsonObject&, int)> put = [&](QJsonObject& o, int i) {
            if (i == keys.size() - 1) {
                o.insert(keys[i], QString());
                return;
            }
            // value() returns a copy, so the child has to be changed and then inserted again;
            // without the insert the nested keys would be lost. A missing key yields an empty
            // object, which creates the level, and an existing one keeps its siblings.
            QJsonObject child = o.value(keys[i]).toObject();
            put(child, i + 1);
            o.insert(keys[i], child);
        };
        put(model, 0);
    }
    return model;
}

SHwDetailV7 Hw(std::uint32_t mask, std::uint16_t fe, const char* port, std::uint8_t srx0, std::uint8_t srx1,
               std::vector<std::uint16_t> pairs)
{
    SHwDetailV7 hw;
    hw.antMask = mask;
    hw.feRouteNum = fe;
    hw.port = QLatin1String(port);
    hw.srx0 = srx0;
    hw.srx1 = srx1;
    hw.mimoPairs = std::move(pairs);
    return hw;
}

// The five hardware lists of member names m0 ... (value pairs and defaults) under group1.
SHwSettingV7 HwLists(const QJsonArray& bands, bool withDefaults = true)
{
    SHwSettingV7 p;
    p.m_bandList = bands;
    // Two paths are given for this list alone, to check that a relation is written to every path
    // and not just to the first.
    p.m_feRouteNumValuePairPaths = QStringList{P("fe", "valuePair"), P("fe2", "valuePair")};
    p.m_portValuePairPaths = QStringList{P("port", "valuePair")};
    p.m_stxValuePairPaths = QStringList{P("stx", "valuePair")};
    p.m_antMaskValuePairPaths = QStringList{P("ant", "valuePair")};
    p.m_mimoPairValuePairPaths = QStringList{P("mimo", "valuePair")};
    if (withDefaults) {
        p.m_feRouteNumDefaultPaths = QStringList{P("fe", "defaultValue")};
        p.m_portDefaultPaths = QStringList{P("port", "defaultValue")};
        p.m_stxDefaultPaths = QStringList{P("stx", "defaultValue")};
        p.m_antMaskDefaultPaths = QStringList{P("ant", "defaultValue")};
        p.m_mimoPairDefaultPaths = QStringList{P("mimo", "defaultValue")};
    }
    return p;
}

// Collects the paths of a setting so that ModelWith can create them all. A path list added to a
// test's setting has to be added here too, or the model will lack the member and the update will
// fail.
QStringList PathsOf(const SHwSettingV7& p)
{
    QStringList all;
    for (const QStringList* l : {&p.m_feRouteNumValuePairPaths, &p.m_portValuePairPaths, &p.m_stxValuePairPaths,
                                 &p.m_antMaskValuePairPaths, &p.m_mimoPairValuePairPaths, &p.m_feRouteNumDefaultPaths,
                                 &p.m_portDefaultPaths, &p.m_stxDefaultPaths, &p.m_antMaskDefaultPaths,
                                 &p.m_mimoPairDefaultPaths, &p.m_path1FeRouteNumValuePairPaths,
                                 &p.m_path1PortValuePairPaths, &p.m_path1StxValuePairPaths,
                                 &p.m_path1AntMaskValuePairPaths, &p.m_path1MimoPairValuePairPaths})
        all << *l;
    return all;
}

TEST(NrCapUpdaterTest, TxHardwareByRouteAndRegion)
{
    STarget t;
    t.tx = {{78, 4, 2, {20000, 100000}}, {1, 3, 1, {20000}}};
    // The hardware details are indexed by bandwidth region, so route 4 needs two and route 3 one.
    // The second has no MIMO pairs, to show the empty case.
    t.tx[0].hw[0] = Hw(1, 12, "TX_M", 2, 0, {1, 2});
    t.tx[0].hw[1] = Hw(0x1f, 13, "TX_D", 3, 0, {});
    t.tx[1].hw[0] = Hw(3, 0, "TX_N1", 0, 0, {7});
    CNrDataModelCapUpdater u = t.Updater();
    const SHwSettingV7 p = HwLists(QJsonArray{QString::fromUtf8("n78"), QString::fromUtf8("n1"), QString::fromUtf8("n41")});
    QJsonObject model = ModelWith(PathsOf(p));
    ASSERT_TRUE(u.UpdateTxHwSettingByBwRegion(model, p));
    const auto at = [&](const char* member, const char* key) { return Compact(GetJsonValueByPath(model, P(member, key))); };
    // Keys are "route,BWregion" and the numbers become text. The antenna mask is written in
    // lower-case hexadecimal, 0x1f for 31, and every MIMO pair is followed by a space, so {1, 2}
    // gives "1 2 " and no pairs give an empty text.
    EXPECT_EQ(at("fe", "valuePair"), QStringLiteral(R"({"3,BW0":"0","4,BW0":"12","4,BW1":"13"})"));
    EXPECT_EQ(at("fe2", "valuePair"), at("fe", "valuePair"));  // every path of a list
    EXPECT_EQ(at("port", "valuePair"), QStringLiteral(R"({"3,BW0":"TX_N1","4,BW0":"TX_M","4,BW1":"TX_D"})"));
    EXPECT_EQ(at("ant", "valuePair"), QStringLiteral(R"({"3,BW0":"0x3","4,BW0":"0x1","4,BW1":"0x1f"})"));
    EXPECT_EQ(at("mimo", "valuePair"), QStringLiteral(R"({"3,BW0":"7 ","4,BW0":"1 2 ","4,BW1":""})"));
    // The defaults are the first key's: route 4, region 0.
    EXPECT_EQ(at("fe", "defaultValue"), QString::fromUtf8("12"));
    EXPECT_EQ(at("stx", "defaultValue"), QString::fromUtf8("2"));
    EXPECT_EQ(at("mimo", "defaultValue"), QString::fromUtf8("1 2 "));
    EXPECT_EQ(Integrity(model), QString::fromUtf8("<absent>"));

    // A missing STX default path: logged with its doubled words, recorded as "failedd".
    QStringList paths = PathsOf(p);
    paths.removeAll(P("stx", "defaultValue"));
    QJsonObject lacking = ModelWith(paths);
    // The lists are handled one after another, each with its relation before its default. The STX
    // relation is therefore complete when its default fails, and the antenna masks that come later
    // are still empty.
    EXPECT_FALSE(u.UpdateTxHwSettingByBwRegion(lacking, p));
    EXPECT_EQ(Integrity(lacking), QStringLiteral(R"(["Update HW Setting stx default value failedd"])"));
    EXPECT_EQ(Compact(GetJsonValueByPath(lacking, P("stx", "valuePair"))), at("stx", "valuePair"));
    EXPECT_EQ(Compact(GetJsonValueByPath(lacking, P("ant", "valuePair"))), QString());

    STarget failing;
    failing.detailsFail = true;
    QJsonObject none = ModelWith(PathsOf(p));
    EXPECT_FALSE(failing.Updater().UpdateTxHwSettingByBwRegion(none, p));
    EXPECT_EQ(Integrity(none), QStringLiteral(R"(["Get HW setting from L1 capbiliy failed "])"));
    EXPECT_EQ(Compact(GetJsonValueByPath(none, P("fe", "valuePair"))), QString());
}

TEST(NrCapUpdaterTest, TxHardwareBySpacingAndRbCountTakesTheRegionOfTheBandwidth)
{
    STarget t;
    // Region 0 reaches up to 5000 kHz and region 1 up to 20000 kHz. Their front-end route numbers
    // 50 and 51 reveal which region was taken for a key.
    t.tx = {{41, 5, 2, {5000, 20000}}};
    t.tx[0].hw[0] = Hw(1, 50, "P0", 0, 0, {});
    t.tx[0].hw[1] = Hw(1, 51, "P1", 1, 0, {});
    CNrDataModelCapUpdater u = t.Updater();
    QJsonObject table = SmallTable();
    // "24 RB" at 30 kHz lies in region 1; "273 RB" (100 MHz) above every region takes region 0;
    // an RB count the bandwidth table lacks is not found.
    QJsonObject rb = table.value(QString::fromUtf8("RBNumByBandSCS")).toObject();
    // Replaces the RB counts of n41 with a list that includes "7 RB", for which the bandwidth
    // table has no "30kHz,7 RB" entry.
    rb.insert(QString::fromUtf8("n41,30kHz"), QJsonArray{QString::fromUtf8("24 RB"), QString::fromUtf8("273 RB"), QString::fromUtf8("7 RB")});
    table.insert(QString::fromUtf8("RBNumByBandSCS"), rb);
    u.Set3gppDataModel(table);
    const SHwSettingV7 p = HwLists(QJsonArray{QString::fromUtf8("n41"), QString::fromUtf8("n78")});
    QJsonObject model = ModelWith(PathsOf(p));
    ASSERT_TRUE(u.UpdateTxHwSettingByScsRBv7(model, p));
    // "30kHz,24 RB" is 10000 kHz, above 5000 and not above 20000, hence region 1 and 51.
    // "30kHz,273 RB" is 100000 kHz, beyond both limits, hence region 0 and 50. n78 has no TX route
    // on this target and adds no keys.
    EXPECT_EQ(Compact(GetJsonValueByPath(model, P("fe", "valuePair"))),
              QStringLiteral(R"({"5,30kHz,24 RB":"51","5,30kHz,273 RB":"50","5,30kHz,7 RB":"Not found"})"));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, P("port", "valuePair.5,30kHz,7 RB"))), QString::fromUtf8("Not found"));
    EXPECT_EQ(Compact(GetJsonValueByPath(model, P("fe", "defaultValue"))), QString::fromUtf8("51"));
}

TEST(NrCapUpdaterTest, RxHardwareOfBothPathsWithThePairedTxRoutes)
{
    STarget t;
    // Route 1 is listed for both bands, but only the entry of band 41 gets details and paired TX
    // routes. Route 8 is the only type-2 route and the only one with a second SRX value.
    t.rx = {{41, 1, 1}, {41, 8, 2}, {78, 1, 1}, {78, 9, 1}};
    t.rx[0].hw = Hw(3, 0, "A, B", 5, 0, {1, 2});
    t.rx[0].pairedTx = QStringList{QString::fromUtf8("4"), QString::fromUtf8("6")};
    t.rx[1].hw = Hw(0xf, 7, "C, D", 2, 3, {});
    t.rx[3].hw = Hw(1, 9, "E, F", 1, 0, {});
    CNrDataModelCapUpdater u = t.Updater();
    SHwSettingV7 p = HwLists(QJsonArray{QString::fromUtf8("n41"), QString::fromUtf8("n78")});
    p.m_path1FeRouteNumValuePairPaths = QStringList{P("fe1", "valuePair")};
    p.m_path1StxValuePairPaths = QStringList{P("stx1", "valuePair")};
    p.m_path1MimoPairValuePairPaths = QStringList{P("mimo1", "valuePair")};
    const QString txPairs = P("tx", "valuePair");
    const QString txDefault = P("tx", "defaultValue");
    struct SCase {
        bool withRouteType;
        const char* fe;
        const char* stx1;
    };
    // A type-2 route has ",Type2" in its key in both cases; the flag only decides whether type-1
    // routes get ",Type1". The second path's SRX value is filled for the type-2 route and is an
    // empty text for the others.
    const SCase cases[] = {
        {false, R"({"1":"0","8,Type2":"7","9":"9"})", R"({"1":"","8,Type2":"3","9":""})"},
        {true, R"({"1,Type1":"0","8,Type2":"7","9,Type1":"9"})", R"({"1,Type1":"","8,Type2":"3","9,Type1":""})"},
    };
    for (const SCase& c : cases) {
        p.m_withRouteType = c.withRouteType;
        QJsonObject model = ModelWith(PathsOf(p) << txPairs << txDefault);
        ASSERT_TRUE(u.UpdateRxHwSettingAndTxRouteV7(model, p, txPairs, txDefault)) << c.withRouteType;
        EXPECT_EQ(Compact(GetJsonValueByPath(model, P("fe", "valuePair"))), QLatin1String(c.fe));
        EXPECT_EQ(Compact(GetJsonValueByPath(model, P("stx1", "valuePair"))), QLatin1String(c.stx1));
        const QString key2 = QString::fromUtf8("8,Type2");
        EXPECT_EQ(GetJsonValueByPath(model, P("stx", "valuePair")).toObject().value(key2).toString(), QString::fromUtf8("2"));
        // For a type-2 route both paths show the same front-end route number, 7, while their SRX
        // values differ: 2 on path 0 and 3 on path 1.
        EXPECT_EQ(GetJsonValueByPath(model, P("fe1", "valuePair")).toObject().value(key2).toString(), QString::fromUtf8("7"));
        EXPECT_EQ(Compact(GetJsonValueByPath(model, P("port", "defaultValue"))), QString::fromUtf8("A, B"));
        EXPECT_EQ(Compact(GetJsonValueByPath(model, P("mimo", "defaultValue"))), QString::fromUtf8("1 2 "));
        // TX routes by the RX route number alone; type-2 routes have none.
        EXPECT_EQ(Compact(GetJsonValueByPath(model, txPairs)), QStringLiteral(R"({"1":["4","6"],"9":[]})"));
        EXPECT_EQ(Compact(GetJsonValueByPath(model, txDefault)), QString::fromUtf8("4"));
    }

    // Without a TX route path nothing of the TX routes is written, even with a default path.
    QJsonObject quiet = ModelWith(PathsOf(p) << txDefault);
    // The empty path is what switches the TX route step off, so the call succeeds and the default
    // stays as the model had it.
    ASSERT_TRUE(u.UpdateRxHwSettingAndTxRouteV7(quiet, p, QString(), txDefault));
    EXPECT_EQ(Compact(GetJsonValueByPath(quiet, txDefault)), QString());
    // A model without the TX route member records the short text.
    QJsonObject lacking = ModelWith(PathsOf(p));
    EXPECT_FALSE(u.UpdateRxHwSettingAndTxRouteV7(lacking, p, txPairs, txDefault));
    EXPECT_EQ(Integrity(lacking), QStringLiteral(R"(["Update tx list route by rx route value faile"])"));
}

TEST(NrCapUpdaterTest, ModulatedTxMembersWithASecondCarrier)
{
    STarget t;
    t.tx = {{78, 4, 1, {100000}}, {1, 3, 1, {20000}}};
    CNrDataModelCapUpdater u = t.Updater();
    SModulationTxCommonPathV7 p;
    p.m_bandList = QJsonArray{QString::fromUtf8("n78"), QString::fromUtf8("n1")};
    // The position in the list decides the key format: the second path is written with a "1," or
    // "2," prefix before the band, the first and third with the bare band. Changing the order of
    // these paths would put the wrong keys into the members.
    p.m_slotFormatEnableStatusPairPaths = QStringList{P("slot", "a"), P("slot", "b"), P("slot", "c")};
    p.m_slotFormatDefaultEnableStatusPaths = QStringList{P("slot", "d")};
    p.m_mimoValuePairPaths = QStringList{P("mimo", "v")};
    p.m_mimoEnableStatusPairPaths = QStringList{P("mimo", "a"), P("mimo", "b")};
    p.m_txRouteValuePairPaths = QStringList{P("route", "v")};
    p.m_txRouteDefaultValuePaths = QStringList{P("route", "d")};
    p.m_vrbStartValuePairPaths = QStringList{P("vrb", "s")};
    p.m_vrbLengthValuePairPaths = QStringList{P("vrb", "l")};
    // The model is built from the same lists that the update uses, so every path exists at first
    // and a single one can be removed further down.
    QStringList paths;
    for (const QStringList* l : {&p.m_slotFormatEnableStatusPairPaths, &p.m_slotFormatDefaultEnableStatusPaths,
                                 &p.m_mimoValuePairPaths, &p.m_mimoEnableStatusPairPaths, &p.m_txRouteValuePairPaths,
                                 &p.m_txRouteDefaultValuePaths, &p.m_vrbStartValuePairPaths, &p.m_vrbLengthValuePairPaths})
        paths << *l;
    QJsonObject model = ModelWith(paths);
    ASSERT_TRUE(u.UpdateModulationTxCommonV7(model, p, true));
    const auto at = [&](const char* member, const char* key) { return Compact(GetJsonValueByPath(model, P(member, key))); };
    EXPECT_EQ(at("slot", "a"), QStringLiteral(R"({"n1":0,"n78":1})"));
    // The prefix "1" has status 0 for both bands. Under "2" the status follows the duplex mode, so
    // only the TDD band n78 gets 1.
    EXPECT_EQ(at("slot", "b"), QStringLiteral(R"({"1,n1":0,"1,n78":0,"2,n1":0,"2,n78":1})"));
    EXPECT_EQ(at("slot", "c"), at("slot", "a"));
    // The default is that of n78, the first band in the list, and not of n1, which the output
    // sorts first.
    EXPECT_EQ(at("slot", "d"), QString::fromUtf8("1"));
    EXPECT_EQ(at("mimo", "v"), QStringLiteral(R"({"n1":"false","n78":"false"})"));
    // The target's TX 4x4 flags: band 1 and 78 (STarget's band list).
    EXPECT_EQ(at("mimo", "b"), QStringLiteral(R"({"1,n1":0,"1,n78":0,"2,n1":1,"2,n78":1})"));
    EXPECT_EQ(at("route", "v"), QStringLiteral(R"({"n1":["3"],"n78":["4"]})"));
    EXPECT_EQ(at("route", "d"), QString::fromUtf8("4"));
    // The key goes one level below the member, directly to the entry for 25 RB: starts 0 to 24 and
    // lengths 1 to 25.
    EXPECT_EQ(at("vrb", "s.25 RB"), QStringLiteral(R"({"max":24,"min":0,"value":0})"));
    EXPECT_EQ(at("vrb", "l.25 RB"), QStringLiteral(R"({"max":25,"min":1,"value":1})"));
    EXPECT_EQ(GetJsonValueByPath(model, P("vrb", "s")).toObject().size(), 21);

    paths.removeAll(P("route", "v"));
    QJsonObject lacking = ModelWith(paths);
    EXPECT_FALSE(u.UpdateModulationTxCommonV7(lacking, p, true));
    EXPECT_EQ(Integrity(lacking), QStringLiteral(R"(["Update route failed"])"));
    // The MIMO relation equals that of the successful run, which shows that it is written before
    // the routes and stays when the route step fails.
    EXPECT_EQ(Compact(GetJsonValueByPath(lacking, P("mimo", "v"))), at("mimo", "v"));
}

QString PathLossPath(const char* group, const char* member)
{
    return QString::fromUtf8("calDataIf.data.") + QLatin1String(group) + QString::fromUtf8(".memberProperty.") +
           QLatin1String(member);
}

TEST(NrCapUpdaterTest, PathLossGainModesBecomeCaptionsAndLists)
{
    const QString hpmPair = QString::fromUtf8("calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.HPM");
    const QString lpmPair = QString::fromUtf8("calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.LPM");
    QStringList paths{QString::fromUtf8("calDataIf.config.group1.memberProperty.band.trait.value"),
                      QString::fromUtf8("calDataIf.config.group1.memberProperty.band.trait.defaultValue"),
                      QString::fromUtf8("calDataIf.config.group1.memberProperty.route.trait.valuePair"),
                      QString::fromUtf8("calDataIf.config.group1.memberProperty.route.trait.defaultValue"),
                      QString::fromUtf8("calDataIf.config.group1.memberProperty.routeType.trait.valuePair"),
                      PathLossPath("group4", "freq.trait.valuePair"), PathLossPath("group5", "colFieldCaptionList"),
                      hpmPair, lpmPair};
    // The model has eight caption members, lna0 to lna7, in each of the two groups, which matches
    // the limit of 8 modes named in the message. The temporary Latin-1 text lives until the end of
    // the statement, long enough for the path to copy it.
    for (int k = 0; k < 8; ++k)
        for (const char* g : {"group2", "group3"})
            paths << PathLossPath(g, QString::fromUtf8("lna%1.caption").arg(k).toLatin1().constData());
    struct SCase {
        // Indexes of the flags to set in the HPM record, where index f stands for row f / 3 and
        // gain f % 3. Flag 10 is thus "G3,g1".
        std::vector<int> hpmFlags;
        const char* list;
        const char* lpm;
        const char* integrity;
    };
    // The LPM flag of G6,g2 is reached unless nine HPM modes end the scan first.
    const SCase cases[] = {
        {{0, 2, 10}, R"(["G0,g0","G0,g2","G3,g1"])", R"(["G6,g2"])", "<absent>"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         R"(["G0,g0","G0,g1","G0,g2","G1,g0","G1,g1","G1,g2","G2,g0","G2,g1","G2,g2"])", "[]",
         R"(["LNA mode number is over the current limitation 8"])"},
    };
    for (const SCase& c : cases) {
        STarget t;
        for (int f : c.hpmFlags)
            t.hpm[std::size_t(f)] = 1;
        t.lpm[20] = 1;
        QJsonObject model = ModelWith(paths);
        // Exceeding the limit is recorded in the model but does not fail the update, so a caller
        // has to look at the recorded messages to notice it.
        ASSERT_TRUE(t.Updater().UpdatePathLossV7(model));
        // The caption list holds the HPM modes only: in the first case "G6,g2" goes into the LPM
        // relation and does not appear here.
        EXPECT_EQ(Compact(GetJsonValueByPath(model, PathLossPath("group5", "colFieldCaptionList"))), QLatin1String(c.list));
        EXPECT_EQ(Compact(GetJsonValueByPath(model, hpmPair)), QLatin1String(c.list));
        EXPECT_EQ(Compact(GetJsonValueByPath(model, lpmPair)), QLatin1String(c.lpm));
        // Caption k is the k-th entry of the list, the same for both groups. In the first case
        // lna1 reads "G0,g2" and lna2 reads "G3,g1". Both lists have at least three entries, so
        // the comparison is not with an empty text.
        EXPECT_EQ(Compact(GetJsonValueByPath(model, PathLossPath("group2", "lna1.caption"))),
                  QJsonDocument::fromJson(c.list).array().at(1).toString());
        EXPECT_EQ(Compact(GetJsonValueByPath(model, PathLossPath("group3", "lna2.caption"))),
                  QJsonDocument::fromJson(c.list).array().at(2).toString());
        EXPECT_EQ(Integrity(model), QLatin1String(c.integrity));
    }
}

}  // namespace nr_cap_updater_test
