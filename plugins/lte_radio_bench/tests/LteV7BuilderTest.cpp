// The V7 requests: single tone, PUSCH (normal and forced), RSRP/RSRQ (normal and forced), RSSI
// and its gain search, with the pages' worked examples.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteCoreCmdBuilderV7.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "framework/v7/CMultiRatTestOperationsV7.h"
#include "testsupport/DistinctPageModel.h"
#include "testsupport/PageModelFixture.h"

namespace lte_v7_builder_test {

// Both builders are const and are called without any setup, so a test differs from the next only
// in the page model, the RAT and the capability object it passes in. The V5 builder has no shared
// object here; the tests that need it construct a temporary.
const CLteCoreCmdBuilderV7 kBuilder;
const CMultiRatCmdBuilderV7 kMultiRatV7;
// The RAT passed to the multi-RAT builder. It ends up in the record's ratType, which the first
// test compares with 0 and later ones with this constant, so both checks hold only while the
// constant is 0.
constexpr int kLte = CMultiRatTestOperationsV7::kRatLte;
// The options of the tone list, handed over together with the chosen text. The record takes the
// number in the text and not its position: "90 kHz" is entry 7 of this list, yet the tests expect
// 90.
const QStringList kTone{QString::fromUtf8("-540 kHz"), QString::fromUtf8("-450 kHz"), QString::fromUtf8("-360 kHz"),
                        QString::fromUtf8("-270 kHz"), QString::fromUtf8("-180 kHz"), QString::fromUtf8("-90 kHz"),
                        QString::fromUtf8("0 kHz"),    QString::fromUtf8("90 kHz"),   QString::fromUtf8("180 kHz")};
// TDD comes first. The PUSCH tests pass this list with duplexMode, and the TDD configurations are
// expected in the record only when the choice is TDD.
const QStringList kDuplex{QString::fromUtf8("TDD"), QString::fromUtf8("FDD")};
// The order agrees with the txRxMode the RSRP records are expected to hold: 0 for "DL RX" and 1
// for "Pseudo TX/RX".
const QStringList kTxRx{QString::fromUtf8("DL RX"), QString::fromUtf8("Pseudo TX/RX")};
// The carrier names offered for measureCC. "2nd" selects the carrier described by page group 3,
// because the RSRP pages describe their carriers from group 2 on.
const QStringList kCc{QString::fromUtf8("1st"), QString::fromUtf8("2nd"), QString::fromUtf8("3rd")};

// A capability stub that answers true for RX route 512 alone. The RSSI test relies on this
// contrast: route 512 must give routeKind 2 and route 4 must give 0. Where a test passes a null
// capability instead, routeKind is expected to be 0.
class CType2Route : public ILteCmdCapability {
public:
    int GetCaConfigOffset(int) override { return 0; }
    bool GetRxRouteTypeV7(std::uint16_t route) override { return route == 512; }
};

// Covers the conversions from text to number on the single tone page: the band, the upper end of a
// bandwidth region, the signed tone offset and the power, along with what each of them gives when
// the text holds no usable value.
TEST(LteV7BuilderTest, SingleToneReadsKilohertzAndTheBandwidthRegion)
{
    struct SCase {
        const char* band;
        const char* region;
        const char* offset;
        int expectBand;
        std::uint32_t aggBw;
        int tone;
    };
    // "0 < BW0 <= 20MHz" gives its upper bound, 20000 kHz, and "NA" gives 0. The bands -1 and
    // 70000 do not fit the 16-bit field and must become 0; plain truncation would have turned
    // 70000 into 4464. An offset text outside the list gives tone 0.
    const SCase cases[] = {
        {"3", "0 < BW0 <= 20MHz", "90 kHz", 3, 20000, 90},
        {"-1", "NA", "-540 kHz", 0, 0, -540},
        {"70000", "5MHz", "unknown", 0, 5000, 0},
    };
    for (const SCase& c : cases) {
        // Each entry is a page group, a member name, its text and the options of its list, left
        // empty for a plain edit field. A further true, used by the RSSI page below, puts the
        // member in the response instead of the request.
        const QJsonObject page = MakePageModel({{1, QString::fromUtf8("band"), QLatin1String(c.band), {}},
                                              {1, QString::fromUtf8("ulFrequency"), QString::fromUtf8("1950000"), {}},
                                              {1, QString::fromUtf8("aggBwKhzRange"), QLatin1String(c.region), {}},
                                              {1, QString::fromUtf8("ulFreqOffset"), QLatin1String(c.offset), kTone},
                                              {1, QString::fromUtf8("txPowerValue"), QString::fromUtf8("23"), {}},
                                              {1, QString::fromUtf8("afcDataType"), QString::fromUtf8("true"), {}}});
        const ERfTestCmd_StartSingleToneTxV7_ReqParam r = kMultiRatV7.GetSingToneTxTestCmdV7(page, kLte);
        EXPECT_EQ(r.band, c.expectBand) << c.band;
        EXPECT_EQ(r.ulFrequency, 1950000u);
        EXPECT_EQ(r.aggBwKhz, c.aggBw) << c.region;
        EXPECT_EQ(r.toneOffset, c.tone) << c.offset;
        // The power is stored in steps of 1/256, so 23 becomes 5888.
        EXPECT_EQ(r.txPowerValue, 23 * 256);
        EXPECT_EQ(r.afcDataType, 1u);
        EXPECT_EQ(r.ratType, 0u);
    }
}

using quiltest::EPageValue;
using Pusch = ERfTestCmd_StartPuschTxCaV5_ReqParam;

// One PUSCH carrier's members in its group, each a value no other member has; the carrier's
// fields to check back. The duplex mode is TDD, so the TDD configurations are sent. V7 pages give
// the frequency in kHz, V5 pages in the record's 100 kHz.
std::vector<quiltest::SFieldBack<Pusch>> PuschCarrierV7(quiltest::CDistinctPage& page, int group, int carrier,
                                                        bool cellId, EPageValue frequency = EPageValue::Hundreds)
{
    using F = quiltest::SFieldBack<Pusch>;
    // Collects one entry per record field: a label for the failure message, the value expected and
    // a function that reads the field. The caller appends its own entries and checks the list
    // after building the record.
    std::vector<F> fields;
    // Fields of carrier c by their record offsets, so one table serves the three carriers.
    const auto add = [&](const char* member, EPageValue kind, std::int64_t minimum, std::int64_t maximum,
                         std::int64_t (*read)(const Pusch&), const char* field) {
        // page.Add puts a value on the page and returns what the record must then hold, so the
        // expectation is fixed at the same moment as the input. This must run before the caller
        // builds the record from page.Page().
        fields.push_back({"carrier" + std::to_string(carrier) + "." + field, page.Add(group, member, kind, minimum, maximum),
                          read});
    };
// The reader is a plain function pointer, and only a lambda without captures converts to one. The
// carrier index therefore has to be a literal written into the lambda, which is why this is a
// macro and not a function taking c.
#define LTE_PUSCH_FIELD(c, f) [](const Pusch& r) -> std::int64_t { return r.carrier[c].f; }
// Works only inside this function, since it uses the locals add, fields, page, group, frequency
// and cellId. With cellId false the member is not put on the page at all and the record field must
// be 0. List members are added as Position, because the record stores which entry was chosen,
// while the power is expected in 1/256 steps.
#define LTE_PUSCH_CARRIER(c)                                                                                       \
    add("band", EPageValue::Whole, 0, 255, LTE_PUSCH_FIELD(c, band), "band");                                       \
    add("tddConfig", EPageValue::Whole, 0, 255, LTE_PUSCH_FIELD(c, tddConfig), "tddConfig");                        \
    add("tddSfConfig", EPageValue::Whole, 0, 255, LTE_PUSCH_FIELD(c, tddSfConfig), "tddSfConfig");                  \
    add("ulFrequency", frequency, 0, 65535, LTE_PUSCH_FIELD(c, ulFrequency), "ulFrequency");                        \
    add("txBw", EPageValue::Position, 0, 63, LTE_PUSCH_FIELD(c, bandwidth), "bandwidth");                           \
    add("vrbStart", EPageValue::Whole, 0, 255, LTE_PUSCH_FIELD(c, vrbStart), "vrbStart");                           \
    add("vrbLength", EPageValue::Whole, 0, 255, LTE_PUSCH_FIELD(c, vrbLength), "vrbLength");                        \
    add("mcsMode", EPageValue::Position, 0, 63, LTE_PUSCH_FIELD(c, mcsMode), "mcsMode");                            \
    add("txPowerValue", EPageValue::Times256, -32768, 32767, LTE_PUSCH_FIELD(c, txPowerValue), "txPowerValue");    \
    add("networkSelection", EPageValue::Position, 0, 63, LTE_PUSCH_FIELD(c, networkSelection), "networkSelection"); \
    if (cellId)                                                                                                    \
        add("cellId", EPageValue::Whole, 0, 65535, LTE_PUSCH_FIELD(c, cellId), "cellId");                           \
    else                                                                                                           \
        fields.push_back({"carrier" #c ".cellId", 0, LTE_PUSCH_FIELD(c, cellId)});                                  \
    page.Set(group, "duplexMode", "TDD", kDuplex);
    // Turns the runtime carrier into the literal that the macro needs. The default branch stands
    // for carrier 2, so carrier must lie in 0 to 2, as it does for the callers below; a higher
    // number would read carrier 2 under another label.
    switch (carrier) {
    case 0:
        LTE_PUSCH_CARRIER(0)
        break;
    case 1:
        LTE_PUSCH_CARRIER(1)
        break;
    default:
        LTE_PUSCH_CARRIER(2)
        break;
    }
#undef LTE_PUSCH_CARRIER
    // The carrier's own group also holds members of other groups' names: none of them is read.
    if (group != 1)
        page.Add(group, "enableMultiCluster", EPageValue::Whole, 2, 255);
    return fields;
}

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others: a single run lists
// every field that came from the wrong member, by label and field name.
void ExpectFieldsBack(const Pusch& r, const std::vector<quiltest::SFieldBack<Pusch>>& fields, const char* label)
{
    for (const auto& f : fields)
        EXPECT_EQ(f.read(r), f.expected) << label << ": " << f.field;
}

// Every field of the forced PUSCH record from its own member: the carrier from group 3, the TPC
// flags and carrier search from group 2, the multi-cluster block from group 1, whose members
// share names with group 3's.
TEST(LteV7BuilderTest, EveryForcedPuschFieldComesFromItsOwnMember)
{
    // The carrier search decides between two fields. Without it the cell identity is sent and
    // dlFrequency stays 0; with it dlFrequency is sent and the cell identity is 0. Both states
    // need a pass of their own.
    for (bool search : {false, true}) {
        // A new page for each pass, so that members and expectations of the first state cannot
        // leak into the second.
        quiltest::CDistinctPage page;
        auto fields = PuschCarrierV7(page, 3, 0, !search);
        fields.push_back({"carrier0.txRoute", page.Add(3, "txRoute", EPageValue::Whole, 0, 65535), LTE_PUSCH_FIELD(0, txRoute)});
        // Group 1 and group 3 both have a vrbStart and a vrbLength. As their values differ, a
        // builder that looked in the wrong group would swap mcVrbStart with vrbStart and fail on
        // both.
        fields.push_back({"carrier0.mcVrbStart", page.Add(1, "vrbStart", EPageValue::Whole, 0, 255), LTE_PUSCH_FIELD(0, mcVrbStart)});
        fields.push_back({"carrier0.mcVrbLength", page.Add(1, "vrbLength", EPageValue::Whole, 0, 255), LTE_PUSCH_FIELD(0, mcVrbLength)});
        // The frequency is put on the page in both passes, so the pass without a search proves
        // that the builder leaves a present value out, not merely that the member was absent.
        const std::int64_t dl = page.Add(2, "dlFrequency", EPageValue::Hundreds, 0, 65535);
        fields.push_back({"carrier0.dlFrequency", search ? dl : 0, LTE_PUSCH_FIELD(0, dlFrequency)});
        fields.push_back({"carrier0.enableCarrierSearch", search ? 1 : 0, LTE_PUSCH_FIELD(0, enableCarrierSearch)});
        fields.push_back({"carrier0.disableCloseLoop", 1, LTE_PUSCH_FIELD(0, disableCloseLoop)});
        // The page member has the opposite sense to the record field: byPassEnableAmpr "true" must
        // give enableAmpr 0, and "false" gives 1 in the normal-mode test.
        fields.push_back({"carrier0.enableAmpr", 0, LTE_PUSCH_FIELD(0, enableAmpr)});
        fields.push_back({"carrier0.enableMultiCluster", 1, LTE_PUSCH_FIELD(0, enableMultiCluster)});
        page.Set(2, "enableCsr", search ? "true" : "false");
        page.Set(2, "disableCloseLoop", "true");
        page.Set(2, "byPassEnableAmpr", "true");
        page.Set(1, "enableMultiCluster", "true");
        // These two members are decoys without an entry in fields. If the builder took txRoute
        // from group 2 or band from group 1, the value would differ from the one registered for
        // group 3 and the check would fail.
        page.Add(2, "txRoute", EPageValue::Whole, 0, 65535);
        page.Add(1, "band", EPageValue::Whole, 0, 255);
        const Pusch r = kBuilder.GetPuschTxForceModeV7(page.Page());
        EXPECT_EQ(r.txCcNum, 1);
        EXPECT_EQ(r.forcedMode, 1);
        ExpectFieldsBack(r, fields, search ? "carrier search" : "cell");
        // A forced request describes one carrier, so the other two must be zero in all their
        // bytes. Counting the zero bytes against the size of the carrier covers every field
        // without naming them.
        for (int c = 1; c < 3; ++c)
            EXPECT_EQ(RecordBytes(r.carrier[c]).count('\0'), int(sizeof r.carrier[c])) << "carrier " << c;
    }
}

// Three normal-mode carriers from groups 2, 3 and 4, the TPC flags and the carrier search from
// group 5: each carrier's fields from its own group.
TEST(LteV7BuilderTest, EveryNormalPuschFieldComesFromItsCarriersGroup)
{
    // A normal-mode page keeps its carriers in groups 2 to 4 and has one set of TPC flags and one
    // carrier search in group 5, shared by them. The test therefore checks both the per-carrier
    // groups and how the shared settings spread over the carriers.
    quiltest::CDistinctPage page;
    std::vector<quiltest::SFieldBack<Pusch>> fields;
    for (int c = 0; c < 3; ++c) {
        // cellId is false because this page turns the carrier search on, and the cell identity is
        // then expected to be 0 in all three carriers, including the two that are not searched.
        const auto carrier = PuschCarrierV7(page, 2 + c, c, false);
        fields.insert(fields.end(), carrier.begin(), carrier.end());
    }
    page.Set(1, "txCCNum", "3");
    page.Set(5, "enableCsr", "true");
    // The carrier number on the page counts from 1, so "2" means carrier[1] of the record. Only
    // that carrier gets enableCarrierSearch and dlFrequency; carriers 0 and 2 are checked for
    // zeros.
    page.Set(5, "csCcNum", "2");
    page.Set(5, "disableCloseLoop", "false");
    page.Set(5, "byPassEnableAmpr", "false");
    // Multi-cluster is switched on and given a start block on purpose, as is the route in group 2.
    // Both belong to a one-carrier request, so with txCCNum 3 the record must leave them at 0.
    page.Set(6, "enableMultiCluster", "true");
    const std::int64_t dl = page.Add(5, "dlFrequency", EPageValue::Hundreds, 0, 65535);
    page.Add(2, "txRoute", EPageValue::Whole, 0, 65535);
    page.Add(6, "vrbStart", EPageValue::Whole, 0, 255);
    fields.push_back({"carrier1.dlFrequency", dl, LTE_PUSCH_FIELD(1, dlFrequency)});
    fields.push_back({"carrier1.enableCarrierSearch", 1, LTE_PUSCH_FIELD(1, enableCarrierSearch)});
    fields.push_back({"carrier0.enableCarrierSearch", 0, LTE_PUSCH_FIELD(0, enableCarrierSearch)});
    fields.push_back({"carrier2.dlFrequency", 0, LTE_PUSCH_FIELD(2, dlFrequency)});
    fields.push_back({"carrier0.txRoute", 0, LTE_PUSCH_FIELD(0, txRoute)});           // three carriers: no route
    fields.push_back({"carrier0.mcVrbStart", 0, LTE_PUSCH_FIELD(0, mcVrbStart)});     // nor multi-cluster
    fields.push_back({"carrier0.enableMultiCluster", 0, LTE_PUSCH_FIELD(0, enableMultiCluster)});
    // One flag in group 5 reaches all three carriers: byPassEnableAmpr "false" gives enableAmpr 1
    // in each. The conditional picks among three literal readers because the loop variable cannot
    // be captured.
    for (int c = 0; c < 3; ++c)
        fields.push_back({"carrier" + std::to_string(c) + ".enableAmpr", 1,
                          c == 0 ? LTE_PUSCH_FIELD(0, enableAmpr) : c == 1 ? LTE_PUSCH_FIELD(1, enableAmpr) : LTE_PUSCH_FIELD(2, enableAmpr)});
    const Pusch r = kBuilder.GetPuschTxNormalModeV7(page.Page());
    EXPECT_EQ(r.txCcNum, 3);
    EXPECT_EQ(r.forcedMode, 0);
    ExpectFieldsBack(r, fields, "normal");
}

// The V5 PUSCH record of three carriers from groups 2, 5 and 6, each with its own TPC flags and
// carrier search: every field from its own carrier's group.
TEST(LteV7BuilderTest, EveryV5PuschFieldComesFromItsCarriersGroup)
{
    quiltest::CDistinctPage page;
    std::vector<quiltest::SFieldBack<Pusch>> fields;
    // The page group of each carrier. The groups are not consecutive, so the table is used both to
    // fill the members and to set the flags, and a builder that simply counted up from 2 would
    // fail on carriers 1 and 2.
    const int groups[3] = {2, 5, 6};
    for (int c = 0; c < 3; ++c) {
        // Here cellId is true even for carrier 1, which has its search on: the V5 request keeps
        // the cell identity next to a search, where the V7 requests clear it. Frequencies are
        // added as Whole since V5 pages already use the unit of the record.
        const auto carrier = PuschCarrierV7(page, groups[c], c, true, EPageValue::Whole);
        fields.insert(fields.end(), carrier.begin(), carrier.end());
        // Each flag is "true" on a different carrier: the search on 1, the open loop on 2 and the
        // bypass on 0. A flag read from a neighbour's group therefore shows up as a wrong value on
        // at least one carrier.
        page.Set(groups[c], "enableCsr", c == 1 ? "true" : "false");
        page.Set(groups[c], "disableCloseLoop", c == 2 ? "true" : "false");
        page.Set(groups[c], "byPassEnableAmpr", c == 0 ? "true" : "false");
    }
    const std::int64_t dl = page.Add(5, "dlFrequency", EPageValue::Whole, 0, 65535);
    page.Add(2, "dlFrequency", EPageValue::Whole, 0, 65535);  // no search on carrier 0: not sent
    // The range ends at 32767, so the value reads the same from a signed and from an unsigned
    // 16-bit field.
    const std::int64_t afc = page.Add(1, "afcdac", EPageValue::Whole, 0, 32767);
    page.Set(1, "txCCNum", "3");
    page.Add(2, "txRoute", EPageValue::Whole, 0, 65535);  // three carriers: no route
    fields.push_back({"carrier1.dlFrequency", dl, LTE_PUSCH_FIELD(1, dlFrequency)});
    fields.push_back({"carrier0.dlFrequency", 0, LTE_PUSCH_FIELD(0, dlFrequency)});
    fields.push_back({"carrier1.enableCarrierSearch", 1, LTE_PUSCH_FIELD(1, enableCarrierSearch)});
    fields.push_back({"carrier0.enableCarrierSearch", 0, LTE_PUSCH_FIELD(0, enableCarrierSearch)});
    fields.push_back({"carrier2.disableCloseLoop", 1, LTE_PUSCH_FIELD(2, disableCloseLoop)});
    fields.push_back({"carrier0.disableCloseLoop", 0, LTE_PUSCH_FIELD(0, disableCloseLoop)});
    fields.push_back({"carrier0.enableAmpr", 0, LTE_PUSCH_FIELD(0, enableAmpr)});
    fields.push_back({"carrier1.enableAmpr", 1, LTE_PUSCH_FIELD(1, enableAmpr)});
    fields.push_back({"carrier0.txRoute", 0, LTE_PUSCH_FIELD(0, txRoute)});
    // V5 and V7 fill the same record type, which lets this test reuse PuschCarrierV7 and
    // ExpectFieldsBack with only the unit of the frequency and the cell identity changed.
    const Pusch r = CLteCoreCmdBuilder().GetPuschTxTestCmdV5(page.Page());
    EXPECT_EQ(r.txCcNum, 3);
    EXPECT_EQ(r.afcdac, afc);
    ExpectFieldsBack(r, fields, "V5");
}
#undef LTE_PUSCH_FIELD

// Fixed page values with results worked out by hand, as a counterpart to the generated pages
// above. It pins down the rounding of the frequency, which values that are exact hundreds cannot
// show.
TEST(LteV7BuilderTest, ForcedPuschDropsTheRemainderOfTheFrequencyAndTheCellIdOfACarrierSearch)
{
    const QJsonObject page = MakePageModel({{3, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                                          {3, QString::fromUtf8("ulFrequency"), QString::fromUtf8("1950099"), {}},
                                          {3, QString::fromUtf8("cellId"), QString::fromUtf8("77"), {}},
                                          {3, QString::fromUtf8("duplexMode"), QString::fromUtf8("TDD"), kDuplex},
                                          {3, QString::fromUtf8("tddConfig"), QString::fromUtf8("2"), {}},
                                          {3, QString::fromUtf8("txRoute"), QString::fromUtf8("9"), {}},
                                          {2, QString::fromUtf8("enableCsr"), QString::fromUtf8("true"), {}},
                                          {2, QString::fromUtf8("dlFrequency"), QString::fromUtf8("2140000"), {}},
                                          {2, QString::fromUtf8("byPassEnableAmpr"), QString::fromUtf8("false"), {}},
                                          {1, QString::fromUtf8("enableMultiCluster"), QString::fromUtf8("true"), {}},
                                          {1, QString::fromUtf8("vrbStart"), QString::fromUtf8("4"), {}}});
    const ERfTestCmd_StartPuschTxCaV5_ReqParam r = kBuilder.GetPuschTxForceModeV7(page);
    EXPECT_EQ(r.txCcNum, 1);
    EXPECT_EQ(r.forcedMode, 1);
    EXPECT_EQ(r.afcdac, 0);
    // 1950099 kHz divided by 100 is 19500 with 99 left over. The remainder is dropped; rounding to
    // the nearest would have given 19501.
    EXPECT_EQ(r.carrier[0].ulFrequency, 19500);
    // The page holds cellId 77, but the carrier search is on, so the value must not reach the
    // record.
    EXPECT_EQ(r.carrier[0].cellId, 0);
    EXPECT_EQ(r.carrier[0].enableCarrierSearch, 1);
    EXPECT_EQ(r.carrier[0].dlFrequency, 21400);
    EXPECT_EQ(r.carrier[0].tddConfig, 2);
    EXPECT_EQ(r.carrier[0].enableAmpr, 1);
    EXPECT_EQ(r.carrier[0].enableMultiCluster, 1);
    EXPECT_EQ(r.carrier[0].mcVrbStart, 4);
    EXPECT_EQ(r.carrier[0].txRoute, 9);
}

TEST(LteV7BuilderTest, NormalPuschPutsTheCarrierSearchInTheChosenCarrier)
{
    // Only the carrier count and the number of the searched carrier vary. The rest of the page
    // stays the same, so any difference between the two records below comes from these two texts.
    const auto page = [](const char* count, const char* searched) {
        return MakePageModel({{1, QString::fromUtf8("txCCNum"), QLatin1String(count), {}},
                            {2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                            {2, QString::fromUtf8("txRoute"), QString::fromUtf8("5"), {}},
                            {2, QString::fromUtf8("cellId"), QString::fromUtf8("11"), {}},
                            {3, QString::fromUtf8("band"), QString::fromUtf8("3"), {}},
                            {3, QString::fromUtf8("duplexMode"), QString::fromUtf8("FDD"), kDuplex},
                            {3, QString::fromUtf8("tddConfig"), QString::fromUtf8("2"), {}},
                            {5, QString::fromUtf8("enableCsr"), QString::fromUtf8("true"), {}},
                            {5, QString::fromUtf8("csCcNum"), QLatin1String(searched), {}},
                            {5, QString::fromUtf8("dlFrequency"), QString::fromUtf8("2140000"), {}},
                            {6, QString::fromUtf8("enableMultiCluster"), QString::fromUtf8("true"), {}}});
    };
    // Two carriers with the search on the second. Carrier 1 takes its band from group 3, and its
    // tddConfig 2 is dropped because the carrier is FDD. Route 5 and multi-cluster, both present
    // on the page, are left out because there is more than one carrier.
    const ERfTestCmd_StartPuschTxCaV5_ReqParam two = kBuilder.GetPuschTxNormalModeV7(page("2", "2"));
    EXPECT_EQ(two.carrier[0].enableCarrierSearch, 0);
    EXPECT_EQ(two.carrier[1].enableCarrierSearch, 1);
    EXPECT_EQ(two.carrier[1].dlFrequency, 21400);
    EXPECT_EQ(two.carrier[1].band, 3);
    EXPECT_EQ(two.carrier[1].tddConfig, 0);  // FDD: no TDD configuration
    EXPECT_EQ(two.carrier[0].cellId, 0);     // carrier search: no cell identity
    EXPECT_EQ(two.carrier[0].txRoute, 0);
    EXPECT_EQ(two.carrier[0].enableMultiCluster, 0);
    // The same page with one carrier now sends route 5 and multi-cluster. The searched carrier "7"
    // lies beyond the single carrier, so no search is set, although enableCsr is still "true".
    const ERfTestCmd_StartPuschTxCaV5_ReqParam one = kBuilder.GetPuschTxNormalModeV7(page("1", "7"));
    EXPECT_EQ(one.carrier[0].txRoute, 5);
    EXPECT_EQ(one.carrier[0].enableMultiCluster, 1);
    EXPECT_EQ(one.carrier[0].enableCarrierSearch, 0);  // a carrier outside the test gets no search
}

// Compares the whole 26-byte record as hex, so bytes between the fields are checked too. The two
// modes differ in the mode byte and in the TX part, which starts at byte 16 and is all zero for
// "DL RX".
TEST(LteV7BuilderTest, ForcedRsrpFillsTheForceLayoutWithTheRoute)
{
    const auto page = [](const char* mode) {
        return MakePageModel({{1, QString::fromUtf8("txRxMode"), QLatin1String(mode), kTxRx},
                            {1, QString::fromUtf8("freq"), QString::fromUtf8("2140000"), {}},
                            {1, QString::fromUtf8("duplex"), QString::fromUtf8("FDD"), {}},
                            {1, QString::fromUtf8("route"), QString::fromUtf8("300"), {}},
                            {1, QString::fromUtf8("ulFrequency"), QString::fromUtf8("1950000"), {}},
                            {1, QString::fromUtf8("txPowerValue"), QString::fromUtf8("23.5"), {}},
                            {1, QString::fromUtf8("txRoute"), QString::fromUtf8("12"), {}}});
    };
    // Little-endian values: 9853 is 21400 (2140000 kHz / 100), 2c01 is route 300, 2c4c is 19500,
    // 8017 is 6016 (23.5 * 256) and 0c00 is TX route 12. The ff bytes at 10, 14 and 22 are the
    // list members measureBandwidth, lpmHpmConfig and mcs, which this page does not set: a list
    // without a choice gives ff, not 0.
    EXPECT_EQ(RecordHex(kBuilder.GetRsrpForceModeV7(page("Pseudo TX/RX"))).toStdString(),
              "01000100985300010000ff002c01ff002c4c80170000ff000c00");
    // Frequency, route and the two RX list bytes stay as they were. Byte 22 is 00 here and not ff,
    // because in this mode the TX part is not filled at all, not even with the mark of an unset
    // list.
    EXPECT_EQ(RecordHex(kBuilder.GetRsrpForceModeV7(page("DL RX"))).toStdString(),
              "01000000985300010000ff002c01ff0000000000000000000000");
}

// Follows the reordering of the slots: the measured carrier moves to slot 0 and the others keep
// their order behind it. The TX mapping names carriers and not slots, so it has to be applied with
// the reordering taken into account.
TEST(LteV7BuilderTest, NormalRsrpPutsTheMeasuredCarrierFirstAndMapsTheTxCarriers)
{
    const auto page = [](const char* mode) {
        return MakePageModel({{1, QString::fromUtf8("txRxMode"), QLatin1String(mode), kTxRx},
                            {1, QString::fromUtf8("ccNum"), QString::fromUtf8("3"), {}},
                            {1, QString::fromUtf8("measureCC"), QString::fromUtf8("2nd"), kCc},
                            {2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                            {3, QString::fromUtf8("band"), QString::fromUtf8("3"), {}},
                            {3, QString::fromUtf8("duplex"), QString::fromUtf8("TDD"), {}},
                            {4, QString::fromUtf8("band"), QString::fromUtf8("7"), {}},
                            {7, QString::fromUtf8("mappingRxCC"), QString::fromUtf8("1st"), {}},
                            {7, QString::fromUtf8("ulFreq"), QString::fromUtf8("1950000"), {}},
                            {8, QString::fromUtf8("mappingRxCC"), QString::fromUtf8("NA"), {}}});
    };
    // measureCC "2nd" puts group 3 (band 3) in slot 0, then come group 2 (band 1) and group 4
    // (band 7). Group 7 maps to the "1st" carrier, which now sits in slot 1, so the TX values must
    // be there. Group 8 says "NA" and activates nothing.
    const ERfTestCmd_StartMixRxNormalCaV7_ReqParam tx = kBuilder.GetRsrpNormalModeV7(page("Pseudo TX/RX"));
    EXPECT_EQ(tx.slot[0].band, 3);
    EXPECT_EQ(tx.slot[0].duplexMode, 0);
    EXPECT_EQ(tx.slot[1].band, 1);
    EXPECT_EQ(tx.slot[2].band, 7);
    EXPECT_EQ(tx.slot[1].txActive, 1);  // the first carrier carries group 7's TX
    EXPECT_EQ(tx.slot[1].ulFrequency, 19500);
    EXPECT_EQ(tx.slot[0].txActive + tx.slot[2].txActive, 0);
    EXPECT_EQ(tx.slot[3].band, 0);
    // The same page with "DL RX": the mapping of group 7 is still present, yet no slot, the unused
    // fourth included, may have TX active.
    const ERfTestCmd_StartMixRxNormalCaV7_ReqParam rx = kBuilder.GetRsrpNormalModeV7(page("DL RX"));
    for (const ERfTestMixRxSlotV7& slot : rx.slot)
        EXPECT_EQ(slot.txActive, 0);
}

TEST(LteV7BuilderTest, RssiAndGainSearchFollowTheCalType)
{
    // The calibration type and the RX route vary. numFreq claims 9 frequencies while the column
    // holds two, and only some of the gains are given, so the test also shows the limit on the
    // count and the zeros for absent members.
    const auto page = [](const char* calType, const char* route) {
        QJsonObject p = MakePageModel({{1, QString::fromUtf8("calType"), QLatin1String(calType), {}},
                                     {1, QString::fromUtf8("powerMode"), QString::fromUtf8("LPM"), {}},
                                     {1, QString::fromUtf8("rxRoute"), QLatin1String(route), {}},
                                     {1, QString::fromUtf8("numFreq"), QString::fromUtf8("9"), {}},
                                     {1, QString::fromUtf8("elnaModeMain"), QString::fromUtf8("G3"), {}},
                                     {1, QString::fromUtf8("path0MainSearch"), QString::fromUtf8("G1"), {}},
                                     {1, QString::fromUtf8("path1MainSearch"), QString::fromUtf8("G5"), {}},
                                     {1, QString::fromUtf8("path1DivSearch"), QString::fromUtf8("g2"), {}},
                                     {1, QString::fromUtf8("path1MainRfGain"), QString::fromUtf8("10.5"), {}, true},
                                     {1, QString::fromUtf8("path0DivDigtalGain"), QString::fromUtf8("-1.25"), {}, true},
                                     {1, QString::fromUtf8("path1MainGainIdx"), QString::fromUtf8("6"), {}, true}});
        // The frequencies are a table column in group 2, not a single member, so they are added
        // after the model is made. With two rows, dlFrequency[2] and the slots after it stay 0.
        SetPageModelColumn(&p, 2, QString::fromUtf8("dlFrequency"), {QString::fromUtf8("2140000"), QString::fromUtf8("2150000")});
        return p;
    };
    CType2Route capability;
    // "Partial-On Path1" must set singlePath and pathIndex 1. The count 9 is cut to the five slots
    // of the record, and route 512 gets routeKind 2 through the capability stub.
    const ERfTestCmd_StartRssiV7_ReqParam one = kMultiRatV7.GetRssiTestCmdV7(page("Partial-On Path1", "512"), kLte, &capability);
    EXPECT_EQ(one.singlePath, 1);
    EXPECT_EQ(one.pathIndex, 1u);
    EXPECT_EQ(one.routeKind, 2u);
    EXPECT_EQ(one.powerMode, 1u);
    EXPECT_EQ(one.numFreq, 5);  // the record's five slots
    EXPECT_EQ(one.dlFrequency[1], 2150000u);
    EXPECT_EQ(one.dlFrequency[2], 0u);
    // On a single path the gain area starts directly with that path's gains: 5001 is 336, which is
    // 10.5 * 32, the main RF gain of path 1. The digital gain of path 0 and the gain index of path
    // 1 are on the page but must not appear.
    EXPECT_EQ(RecordBytes(one).mid(40, 8).toHex().toStdString(), "5001000000000000");
    const ERfTestCmd_StartRssiV7_ReqParam both = kMultiRatV7.GetRssiTestCmdV7(page("Simultaneously", "4"), kLte, &capability);
    EXPECT_EQ(both.singlePath, 0);
    EXPECT_EQ(both.pathIndex, 3u);
    EXPECT_EQ(both.routeKind, 0u);
    // With both paths the area starts with four one-byte indexes; the 06 at byte 42 is
    // path1MainGainIdx. RF gains follow from byte 44, with 5001 (10.5 * 32) at byte 48, then
    // digital gains from byte 52, with d8ff, which is -40 or -1.25 * 32, at byte 54.
    EXPECT_EQ(RecordBytes(both).mid(40, 20).toHex().toStdString(), "0000060000000000500100000000d8ff00000000");

    const ERfTestCmd_GetRxGainInfoV7_ReqParam search = kMultiRatV7.GetRssiSeqSrhCmdV7(page("Partial-On Path1", "4"), kLte);
    // The "G" texts become numbers: 03 is elnaModeMain "G3", and 05 02 are the searches of path 1,
    // "G5" and "g2", so a small letter is read as well. The "G1" of path 0 is left out, and path 1
    // moves to the first two search entries.
    EXPECT_EQ(RecordHex(search).toStdString(), "0000000001000000000000000300050200000000");
    // With both paths each one has its fixed place: path 0 in search[0] and [1], path 1 in
    // search[2] and [3]. The same "G5" that was first in the record above is therefore third here.
    const ERfTestCmd_GetRxGainInfoV7_ReqParam simultaneous = kMultiRatV7.GetRssiSeqSrhCmdV7(page("Simultaneously", "4"), kLte);
    EXPECT_EQ(simultaneous.simultaneous, 1u);
    EXPECT_EQ(simultaneous.search[0], 1);
    EXPECT_EQ(simultaneous.search[2], 5);
    EXPECT_EQ(simultaneous.search[3], 2);
}

// The little-endian field of a width at a byte offset of a record, signed or not.
template <typename Field, typename Record>
std::int64_t FieldAt(const Record& record, int offset)
{
    // Copying the bytes avoids an unaligned read, as a field may start at any offset. The type
    // decides the extension to 64 bits: the bytes d8 ff give -40 as int16 and 65496 as uint16. The
    // caller must keep offset plus the field's size within the record.
    Field value{};
    std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, sizeof value);
    return value;
}

// The record type is deduced from both the record and the list, so a list of readers for another
// record does not compile. A page must be complete before its record is built; this function only
// compares the finished record.
template <typename Record>
void ExpectRecordBack(const Record& r, const std::vector<quiltest::SFieldBack<Record>>& fields, const std::string& label)
{
    for (const auto& f : fields)
        EXPECT_EQ(f.read(r), f.expected) << label << ": " << f.field;
}

// The RX calibration types: both paths at once, or one of them.
const char* const kV7RxCalTypes[] = {"Simultaneously", "Partial-On Path0", "Partial-On Path1"};

// The band and RX route of an RX record, members of their own on the page.
template <typename R>
std::vector<quiltest::SFieldBack<R>> V7RxBandAndRoute(quiltest::CDistinctPage* page)
{
    // Each page->Add both fills the page and yields the expected number, so calling this changes
    // the caller's page. R appears in no parameter and has to be given explicitly at the call.
    return {
        {"band", page->Add(1, "band", EPageValue::Whole, 0, 65535), [](const R& r) -> std::int64_t { return r.band; }},
        {"rxRoute", page->Add(1, "rxRoute", EPageValue::Whole, 0, 65535), [](const R& r) -> std::int64_t { return r.rxRoute; }},
    };
}

// The continuous RX V7 record, each member a value no other has: both paths' gain indexes and RX
// gains when simultaneous, the chosen path's RX gains alone otherwise.
TEST(LteV7BuilderTest, EveryContRxV7FieldComesFromItsOwnMember)
{
    using R = ERfTestCmd_StartContRxV7_ReqParam;
    // All members of both paths are on the page for each type. A partial type must then pick the
    // right path out of competing values, and the order of the expected fields follows the layout
    // of that type.
    for (const char* calType : kV7RxCalTypes) {
        quiltest::CDistinctPage page;
        std::vector<quiltest::SFieldBack<R>> fields = V7RxBandAndRoute<R>(&page);
        fields.push_back({"dlFrequency", page.Add(1, "dlFrequency", EPageValue::Whole, 0, 4294967295),
                          [](const R& r) -> std::int64_t { return r.dlFrequency; }});
        std::int64_t gain[2][2];  // [path][main, div] in 1/32 dB
        std::int64_t index[2][2];
        for (int p = 0; p < 2; ++p)
            for (int d = 0; d < 2; ++d) {
                // Builds path0Main, path0Div, path1Main and path1Div, the common stems of the RF
                // gain and gain index members. Gains are expected in 1/32 steps in a signed 16-bit
                // field, indexes in one unsigned byte.
                const std::string member = "path" + std::to_string(p) + (d == 0 ? "Main" : "Div");
                gain[p][d] = page.Add(1, (member + "RfGain").c_str(), EPageValue::Times32, -32768, 32767);
                index[p][d] = page.Add(1, (member + "GainIdx").c_str(), EPageValue::Whole, 0, 255);
            }
        page.Set(1, "calType", calType);
        page.Set(1, "powerMode", "LPM");
        page.Set(1, "dlBw", "15M");
        // Maps a runtime offset to a reader with that offset built in, since readers cannot
        // capture. The unary plus turns each lambda into a function pointer, which gives all the
        // returns one common type. The default is offset 34, so a new offset needs a case of its
        // own.
        const auto at16 = [](int offset) {
            switch (offset) {
            case 24: return +[](const R& r) { return FieldAt<std::int16_t>(r, 24); };
            case 26: return +[](const R& r) { return FieldAt<std::int16_t>(r, 26); };
            case 28: return +[](const R& r) { return FieldAt<std::int16_t>(r, 28); };
            case 30: return +[](const R& r) { return FieldAt<std::int16_t>(r, 30); };
            case 32: return +[](const R& r) { return FieldAt<std::int16_t>(r, 32); };
            default: return +[](const R& r) { return FieldAt<std::int16_t>(r, 34); };
            }
        };
        // The one-byte counterpart, for the index bytes 24 to 27; the default is 27. Offsets 24
        // and 26 also occur in at16, because the two layouts use the same bytes differently.
        const auto at8 = [](int offset) {
            switch (offset) {
            case 24: return +[](const R& r) { return FieldAt<std::uint8_t>(r, 24); };
            case 25: return +[](const R& r) { return FieldAt<std::uint8_t>(r, 25); };
            case 26: return +[](const R& r) { return FieldAt<std::uint8_t>(r, 26); };
            default: return +[](const R& r) { return FieldAt<std::uint8_t>(r, 27); };
            }
        };
        const QString type = QLatin1String(calType);
        // With both paths, bytes 24 to 27 are the four indexes and the RF gains follow at 28 to
        // 34, path 0 before path 1 and main before div. The path field must then be 3 and
        // singlePath 0.
        if (type == QLatin1String("Simultaneously")) {
            fields.push_back({"path0MainGainIdx at 24", index[0][0], at8(24)});
            fields.push_back({"path0DivGainIdx at 25", index[0][1], at8(25)});
            fields.push_back({"path1MainGainIdx at 26", index[1][0], at8(26)});
            fields.push_back({"path1DivGainIdx at 27", index[1][1], at8(27)});
            fields.push_back({"path0MainRfGain at 28", gain[0][0], at16(28)});
            fields.push_back({"path0DivRfGain at 30", gain[0][1], at16(30)});
            fields.push_back({"path1MainRfGain at 32", gain[1][0], at16(32)});
            fields.push_back({"path1DivRfGain at 34", gain[1][1], at16(34)});
            fields.push_back({"path", 3, [](const R& r) -> std::int64_t { return r.path; }});
            fields.push_back({"singlePath", 0, [](const R& r) -> std::int64_t { return r.singlePath; }});
        } else {
            // The last character of the type gives the path. Its two RF gains then stand at 24 and
            // 26, where the other layout has the indexes, and the indexes are not sent. The bytes
            // from 28 to 35 must be 0, which catches gains left over from the other path.
            const int p = type.endsWith(QLatin1Char('1')) ? 1 : 0;
            fields.push_back({"main RX gain of the path at 24", gain[p][0], at16(24)});
            fields.push_back({"div RX gain of the path at 26", gain[p][1], at16(26)});
            for (int offset : {28, 30, 32, 34})
                fields.push_back({"nothing at " + std::to_string(offset), 0, at16(offset)});
            fields.push_back({"path", p, [](const R& r) -> std::int64_t { return r.path; }});
            fields.push_back({"singlePath", 1, [](const R& r) -> std::int64_t { return r.singlePath; }});
        }
        fields.push_back({"powerMode", 1, [](const R& r) -> std::int64_t { return r.powerMode; }});
        // The bandwidth text "15M" is stored in kHz, hence 15000.
        fields.push_back({"dlBandwidthKhz", 15000, [](const R& r) -> std::int64_t { return r.dlBandwidthKhz; }});
        fields.push_back({"routeKind", 0, [](const R& r) -> std::int64_t { return r.routeKind; }});
        ExpectRecordBack(kMultiRatV7.GetContRxTestCmdV7(page.Page(), kLte, nullptr), fields, calType);
    }
}

// The single tone record, each member a value no other has.
TEST(LteV7BuilderTest, EverySingleToneV7FieldComesFromItsOwnMember)
{
    using R = ERfTestCmd_StartSingleToneTxV7_ReqParam;
    quiltest::CDistinctPage page;
    // Building the list also fills the page through page.Add. The entries with fixed numbers
    // belong to the three members set below, whose texts need parsing: 15000 is the upper bound of
    // the region and -360 the number in the tone text. ulFrequency is expected unchanged in kHz,
    // unlike the PUSCH frequencies in 100 kHz.
    const std::vector<quiltest::SFieldBack<R>> fields{
        {"band", page.Add(1, "band", EPageValue::Whole, 0, 65535), [](const R& r) -> std::int64_t { return r.band; }},
        {"txRoute", page.Add(1, "txRoute", EPageValue::Whole, 0, 65535), [](const R& r) -> std::int64_t { return r.txRoute; }},
        {"afcdac", page.Add(1, "afcdac", EPageValue::Whole, 0, 65535), [](const R& r) -> std::int64_t { return r.afcdac; }},
        {"txPowerValue", page.Add(1, "txPowerValue", EPageValue::Times256, -32768, 32767),
         [](const R& r) -> std::int64_t { return r.txPowerValue; }},
        {"ulFrequency", page.Add(1, "ulFrequency", EPageValue::Whole, 0, 4294967295),
         [](const R& r) -> std::int64_t { return r.ulFrequency; }},
        {"aggBwKhz", 15000, [](const R& r) -> std::int64_t { return r.aggBwKhz; }},
        {"toneOffset", -360, [](const R& r) -> std::int64_t { return r.toneOffset; }},
        {"afcDataType", 1, [](const R& r) -> std::int64_t { return r.afcDataType; }},
        {"ratType", kLte, [](const R& r) -> std::int64_t { return r.ratType; }},
    };
    page.Set(1, "aggBwKhzRange", "0 < BW0 <= 15MHz");
    page.Set(1, "ulFreqOffset", "-360 kHz", kTone);
    page.Set(1, "afcDataType", "true");
    ExpectRecordBack(kMultiRatV7.GetSingToneTxTestCmdV7(page.Page(), kLte), fields, "single tone");
}

// The RSSI V7 record: the RX values from the request, the gains from the response's group 1, and
// on a single path only that path's four gains.
TEST(LteV7BuilderTest, EveryRssiV7FieldComesFromItsOwnMember)
{
    using R = ERfTestCmd_StartRssiV7_ReqParam;
    for (const char* calType : kV7RxCalTypes) {
        quiltest::CDistinctPage page;
        std::vector<quiltest::SFieldBack<R>> fields = V7RxBandAndRoute<R>(&page);
        // Gains by [path][main RF, div RF, main digital, div digital], indexes by [path][main, div].
        const char* const gainNames[4] = {"MainRfGain", "DivRfGain", "MainDigtalGain", "DivDigtalGain"};
        // Kept in the order of the page members and not of the record. The record orders them
        // differently for each calibration type, so the expected bytes are put together from these
        // arrays further down.
        std::int64_t gain[2][4];
        std::int64_t index[2][2];
        for (int p = 0; p < 2; ++p) {
            for (int g = 0; g < 4; ++g)
                gain[p][g] = page.Add(1, ("path" + std::to_string(p) + gainNames[g]).c_str(), EPageValue::Times32, -32768, 32767, true);
            index[p][0] = page.Add(1, ("path" + std::to_string(p) + "MainGainIdx").c_str(), EPageValue::Whole, 0, 255, true);
            index[p][1] = page.Add(1, ("path" + std::to_string(p) + "DivGainIdx").c_str(), EPageValue::Whole, 0, 255, true);
        }
        // Request members of the gains' names are not the gains.
        page.Add(1, "path0MainRfGain", EPageValue::Times32, -32768, 32767);
        // Together with the line before it, this gives the request two members with the names of
        // response gains but other values. A builder that looked in the request would store these
        // and fail the byte checks.
        page.Add(1, "path1DivGainIdx", EPageValue::Whole, 0, 255);
        page.Set(1, "calType", calType);
        page.Set(1, "powerMode", "HPM");
        page.Set(1, "numFreq", "5");
        const std::vector<std::int64_t> dl = page.AddColumn(2, "dlFrequency", 5, 2, 4294967295);
        // Slot k lies at byte 8 + 4 * k, so the five slots fill bytes 8 to 27. The switch again
        // provides readers without captures, and the default is slot 4.
        const auto frequency = [](int k) {
            switch (k) {
            case 0: return +[](const R& r) -> std::int64_t { return FieldAt<std::uint32_t>(r, 8); };
            case 1: return +[](const R& r) -> std::int64_t { return FieldAt<std::uint32_t>(r, 12); };
            case 2: return +[](const R& r) -> std::int64_t { return FieldAt<std::uint32_t>(r, 16); };
            case 3: return +[](const R& r) -> std::int64_t { return FieldAt<std::uint32_t>(r, 20); };
            default: return +[](const R& r) -> std::int64_t { return FieldAt<std::uint32_t>(r, 24); };
            }
        };
        for (int k = 0; k < 5; ++k)
            fields.push_back({"dlFrequency[" + std::to_string(k) + "]", dl.at(k), frequency(k)});
        // Gain bytes 40 to 59 as 1-byte indexes or 2-byte gains.
        std::vector<std::pair<int, std::pair<int, std::int64_t>>> bytes;  // offset, width, value
        const QString type = QLatin1String(calType);
        if (type == QLatin1String("Simultaneously")) {
            // i / 2 is the path and i % 2 selects main or div, so i = 2 is the main index of path
            // 1 at byte 42.
            for (int i = 0; i < 4; ++i)
                bytes.push_back({40 + i, {1, index[i / 2][i % 2]}});
            // path0 main RF, path0 div RF, path1 main RF, path1 div RF, then the digital gains
            const int order[8][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}};
            // Each entry of order is a path and a kind of gain, in the sequence of the record. For
            // example i = 5 is {0, 3}, the digital div gain of path 0, at byte 44 + 10 = 54. The
            // eight gains end exactly at byte 59.
            for (int i = 0; i < 8; ++i)
                bytes.push_back({44 + 2 * i, {2, gain[order[i][0]][order[i][1]]}});
        } else {
            const int p = type.endsWith(QLatin1Char('1')) ? 1 : 0;
            // A single path has its four gains at bytes 40, 42, 44 and 46 in the order of
            // gainNames, without any index. The loop after it requires zeros from byte 48 to 59,
            // so neither the other path nor the indexes may leave a trace.
            for (int g = 0; g < 4; ++g)
                bytes.push_back({40 + 2 * g, {2, gain[p][g]}});
            for (int offset = 48; offset < 60; offset += 2)
                bytes.push_back({offset, {2, 0}});
        }
        const R r = kMultiRatV7.GetRssiTestCmdV7(page.Page(), kLte, nullptr);
        ExpectRecordBack(r, fields, calType);
        for (const auto& b : bytes) {
            // The width also decides the sign: indexes are unsigned bytes up to 255, while gains
            // are signed 16-bit numbers and may be negative.
            const std::int64_t stored = b.second.first == 1 ? FieldAt<std::uint8_t>(r, b.first) : FieldAt<std::int16_t>(r, b.first);
            EXPECT_EQ(stored, b.second.second) << calType << ": gain byte " << b.first;
        }
        EXPECT_EQ(r.numFreq, 5) << calType;
    }
}

// The gain search: both eLNA modes and the four search entries, each a "G" text of a number no
// other has.
TEST(LteV7BuilderTest, EveryGainSearchFieldComesFromItsOwnMember)
{
    for (const char* calType : kV7RxCalTypes) {
        // 0 and 1 are taken out first, because blank search entries hold 0 and the flags of the
        // record hold 0 or 1. A gain number equal to one of these could hide a member stored in
        // the wrong place.
        quiltest::CDistinctValues distinct;
        distinct.Take(0);
        distinct.Take(1);
        std::vector<SPageModelMember> members{{1, QString::fromUtf8("calType"), QLatin1String(calType), {}},
                                              {1, QString::fromUtf8("powerMode"), QString::fromUtf8("LPM"), {}}};
        std::map<std::string, std::int64_t> value;
        for (const char* member : {"elnaModeMain", "elnaModeDiv", "path0MainSearch", "path0DivSearch", "path1MainSearch",
                                   "path1DivSearch"}) {
            // The number is kept under the member's name and goes on the page as a text such as
            // "G37". The range of one byte matches the fields, so no number is cut on its way into
            // the record.
            value[member] = distinct.For(QString::fromUtf8("request.group1.") + QLatin1String(member), 0, 255);
            members.push_back({1, QLatin1String(member), QString::fromUtf8("G%1").arg(value[member]), {}});
        }
        const ERfTestCmd_GetRxGainInfoV7_ReqParam r = kMultiRatV7.GetRssiSeqSrhCmdV7(MakePageModel(members), kLte);
        const QString type = QLatin1String(calType);
        // The path that fills the first two search entries: path 1 only for "Partial-On Path1",
        // otherwise path 0, which is right both for "Partial-On Path0" and for both paths at once.
        // The last two entries belong to path 1 and are used only in the latter case.
        const std::string first = type.endsWith(QLatin1Char('1')) ? "path1" : "path0";
        const bool both = type == QLatin1String("Simultaneously");
        EXPECT_EQ(r.elnaModeMain, value["elnaModeMain"]) << calType;
        EXPECT_EQ(r.elnaModeDiv, value["elnaModeDiv"]) << calType;
        EXPECT_EQ(r.search[0], value[first + "MainSearch"]) << calType;
        EXPECT_EQ(r.search[1], value[first + "DivSearch"]) << calType;
        EXPECT_EQ(r.search[2], both ? value["path1MainSearch"] : 0) << calType;
        EXPECT_EQ(r.search[3], both ? value["path1DivSearch"] : 0) << calType;
        EXPECT_EQ(r.simultaneous, both ? 1u : 0u) << calType;
        EXPECT_EQ(r.powerMode, 1u);
        EXPECT_EQ(r.ratType, std::uint32_t(kLte));
    }
}

// Every whole-number member of the multi-RAT V7 requests at its field's largest value and one
// past it: a 16- or 32-bit member past its width is no value of it (0); a one-byte gain index
// keeps the low 8 bits; the TX power stops at the ends of its field.
TEST(LteV7BuilderTest, EveryMultiRatWholeNumberAtItsLargestValueAndOnePast)
{
    using Read = std::int64_t (*)(const QJsonObject&);
    // Each reader builds a complete request from the page and returns one field, so a table row
    // can name the request and the field together. The builder and the RAT are namespace-scope
    // constants and need no capture, which keeps the lambdas convertible to the plain pointer type
    // Read.
    const Read toneBand = [](const QJsonObject& p) -> std::int64_t { return kMultiRatV7.GetSingToneTxTestCmdV7(p, kLte).band; };
    const Read toneRoute = [](const QJsonObject& p) -> std::int64_t { return kMultiRatV7.GetSingToneTxTestCmdV7(p, kLte).txRoute; };
    const Read toneDac = [](const QJsonObject& p) -> std::int64_t { return kMultiRatV7.GetSingToneTxTestCmdV7(p, kLte).afcdac; };
    const Read toneFrequency = [](const QJsonObject& p) -> std::int64_t {
        return kMultiRatV7.GetSingToneTxTestCmdV7(p, kLte).ulFrequency;
    };
    const Read tonePower = [](const QJsonObject& p) -> std::int64_t {
        return kMultiRatV7.GetSingToneTxTestCmdV7(p, kLte).txPowerValue;
    };
    const Read rxBand = [](const QJsonObject& p) -> std::int64_t { return kMultiRatV7.GetContRxTestCmdV7(p, kLte, nullptr).band; };
    const Read rxRoute = [](const QJsonObject& p) -> std::int64_t {
        return kMultiRatV7.GetContRxTestCmdV7(p, kLte, nullptr).rxRoute;
    };
    const Read rxFrequency = [](const QJsonObject& p) -> std::int64_t {
        return kMultiRatV7.GetContRxTestCmdV7(p, kLte, nullptr).dlFrequency;
    };
    // gains[0] is path0MainGainIdx only in the layout for both paths; on a single path the same
    // place belongs to an RF gain. The page below therefore always sets calType to
    // "Simultaneously".
    const Read rxIndex = [](const QJsonObject& p) -> std::int64_t {
        return kMultiRatV7.GetContRxTestCmdV7(p, kLte, nullptr).gains[0];
    };
    const Read rssiRoute = [](const QJsonObject& p) -> std::int64_t {
        return kMultiRatV7.GetRssiTestCmdV7(p, kLte, nullptr).rxRoute;
    };
    const Read rssiBand = [](const QJsonObject& p) -> std::int64_t { return kMultiRatV7.GetRssiTestCmdV7(p, kLte, nullptr).band; };
    struct SCase {
        const char* member;
        const char* text;
        Read read;
        std::int64_t sent;
    };
    // The power limits are exact: 127.99609375 * 256 is 32767, while 128 would be 32768 and stops
    // at 32767; -128.00390625 would be -32769 and stops at -32768. For the gain index, 256 gives 0
    // under either rule, so 257 giving 1 is the row that shows the low 8 bits are kept. A band may
    // carry a leading "n".
    const SCase cases[] = {
        {"band", "65535", toneBand, 65535},
        {"band", "65536", toneBand, 0},
        {"band", "n65535", rxBand, 65535},
        {"band", "n65536", rxBand, 0},
        {"band", "65535", rssiBand, 65535},
        {"band", "65536", rssiBand, 0},
        {"txRoute", "65535", toneRoute, 65535},
        {"txRoute", "65536", toneRoute, 0},
        {"afcdac", "65535", toneDac, 65535},
        {"afcdac", "65536", toneDac, 0},
        {"ulFrequency", "4294967295", toneFrequency, 4294967295},
        {"ulFrequency", "4294967296", toneFrequency, 0},
        {"txPowerValue", "127.99609375", tonePower, 32767},
        {"txPowerValue", "128", tonePower, 32767},
        {"txPowerValue", "-128", tonePower, -32768},
        {"txPowerValue", "-128.00390625", tonePower, -32768},
        {"rxRoute", "65535", rxRoute, 65535},
        {"rxRoute", "65536", rxRoute, 0},
        {"rxRoute", "65535", rssiRoute, 65535},
        {"rxRoute", "65536", rssiRoute, 0},
        {"dlFrequency", "4294967295", rxFrequency, 4294967295},
        {"dlFrequency", "4294967296", rxFrequency, 0},
        {"path0MainGainIdx", "255", rxIndex, 255},
        {"path0MainGainIdx", "256", rxIndex, 0},
        {"path0MainGainIdx", "257", rxIndex, 1},
    };
    for (const SCase& c : cases) {
        const QJsonObject page = MakePageModel({{1, QLatin1String(c.member), QLatin1String(c.text), {}},
                                                {1, QString::fromUtf8("calType"), QString::fromUtf8("Simultaneously"), {}}});
        EXPECT_EQ(c.read(page), c.sent) << c.member << " " << c.text;
    }
    // The RSSI frequencies, a column of group 2.
    for (const auto& f : {std::pair<const char*, std::uint32_t>{"4294967295", 4294967295u}, {"4294967296", 0u}}) {
        // numFreq must be 1 so that the builder takes the first row of the column. The frequency
        // is kept up to 4294967295, the largest 32-bit value, and one more gives 0.
        QJsonObject page = MakePageModel({{1, QString::fromUtf8("numFreq"), QString::fromUtf8("1"), {}}});
        SetPageModelColumn(&page, 2, QString::fromUtf8("dlFrequency"), {QLatin1String(f.first)});
        EXPECT_EQ(kMultiRatV7.GetRssiTestCmdV7(page, kLte, nullptr).dlFrequency[0], f.second) << f.first;
    }
}

// The forced RSRP/RSRQ V7 record, each member a value no other has, at the offsets of its layout;
// the TX values only in "Pseudo TX/RX".
TEST(LteV7BuilderTest, EveryForcedRsrpFieldComesFromItsOwnMember)
{
    using R = ERFTestCmd_StartMixRxCaV5_ReqParam;
    // Both modes get a page with all TX members filled in. In "DL RX" these fields must still be
    // 0, which shows that the mode and not an empty page keeps them out.
    for (const char* mode : {"Pseudo TX/RX", "DL RX"}) {
        const bool tx = QLatin1String(mode) == QLatin1String("Pseudo TX/RX");
        quiltest::CDistinctPage page;
        page.Set(1, "txRxMode", mode, kTxRx);
        page.Set(1, "duplex", "TDD");
        // A width of -2 marks a signed two-byte field; 1 and 2 are unsigned. txOnly marks the
        // fields that are 0 unless the mode has TX. The offsets are part of the expectation, so a
        // change of the record's layout fails here even if the builder follows it.
        struct SAt {
            const char* member;
            int offset;
            int width;
            std::int64_t value;
            bool txOnly;
        };
        // The initialisers put the members on the page while the table is made, so the table must
        // stand before the request is built. Bytes missing from it are the mode and duplex bytes,
        // checked separately below, and gaps such as 11, 15 and 23.
        const SAt fields[] = {
            {"measureCount", 3, 1, page.Add(1, "measureCount", EPageValue::Whole, 0, 255), false},
            {"freq", 4, 2, page.Add(1, "freq", EPageValue::Hundreds, 0, 65535), false},
            {"band", 6, 1, page.Add(1, "band", EPageValue::Whole, 0, 255), false},
            {"tddConfig", 8, 1, page.Add(1, "tddConfig", EPageValue::Whole, 0, 255), false},
            {"tddSfConfig", 9, 1, page.Add(1, "tddSfConfig", EPageValue::Whole, 0, 255), false},
            {"measureBandwidth", 10, 1, page.Add(1, "measureBandwidth", EPageValue::Position, 0, 63), false},
            {"route", 12, 2, page.Add(1, "route", EPageValue::Whole, 0, 65535), false},
            {"lpmHpmConfig", 14, 1, page.Add(1, "lpmHpmConfig", EPageValue::Position, 0, 63), false},
            {"ulFrequency", 16, 2, page.Add(1, "ulFrequency", EPageValue::Hundreds, 0, 65535), true},
            {"txPowerValue", 18, -2, page.Add(1, "txPowerValue", EPageValue::Times256, -32768, 32767), true},
            {"vrbStart", 20, 1, page.Add(1, "vrbStart", EPageValue::Whole, 0, 255), true},
            {"vrbLength", 21, 1, page.Add(1, "vrbLength", EPageValue::Whole, 0, 255), true},
            {"mcs", 22, 1, page.Add(1, "mcs", EPageValue::Position, 0, 63), true},
            {"txRoute", 24, 2, page.Add(1, "txRoute", EPageValue::Whole, 0, 65535), true},
        };
        const R r = kBuilder.GetRsrpForceModeV7(page.Page());
        EXPECT_EQ(r.cmdMode, 1);
        EXPECT_EQ(r.txRxMode, tx ? 1 : 0);
        EXPECT_EQ(FieldAt<std::uint8_t>(r, 7), 0) << "TDD";
        for (const SAt& f : fields) {
            const std::int64_t stored = f.width == 1    ? FieldAt<std::uint8_t>(r, f.offset)
                                        : f.width == 2 ? FieldAt<std::uint16_t>(r, f.offset)
                                                       : FieldAt<std::int16_t>(r, f.offset);
            EXPECT_EQ(stored, f.txOnly && !tx ? 0 : f.value) << mode << ": " << f.member;
        }
    }
}

// The normal RSRP/RSRQ V7 record: three carriers from groups 2 to 4, the measured one (the 2nd)
// in the first slot, the TX values of groups 7 and 8 in the slots of the carriers they map to.
TEST(LteV7BuilderTest, EveryNormalRsrpSlotFieldComesFromItsCarriersGroup)
{
    using R = ERfTestCmd_StartMixRxNormalCaV7_ReqParam;
    // Combines the reordering of the carriers with the TX mapping, with a different value in each
    // number member, so a slot that mixes two carriers or two TX groups is found by the field that
    // is wrong.
    quiltest::CDistinctPage page;
    page.Set(1, "txRxMode", "Pseudo TX/RX", kTxRx);
    page.Set(1, "ccNum", "3");
    page.Set(1, "measureCC", "2nd", kCc);
    const std::int64_t measureCount = page.Add(1, "measureCount", EPageValue::Whole, 0, 255);
    struct SRx {
        std::int64_t mimo, freq, band, tddConfig, tddSfConfig, bandwidth, cellId;
        int duplex;
    } rx[3];
    // Carrier c comes from group c + 2. Only the 2nd carrier is TDD, yet the TDD configurations of
    // all three are expected in their slots, so this record does not clear them for FDD as the
    // PUSCH record does.
    for (int c = 0; c < 3; ++c) {
        const int g = c + 2;
        rx[c] = {page.Add(g, "mimo", EPageValue::Position, 0, 63),
                 page.Add(g, "freq", EPageValue::Hundreds, 0, 65535),
                 page.Add(g, "band", EPageValue::Whole, 0, 255),
                 page.Add(g, "tddConfig", EPageValue::Whole, 0, 255),
                 page.Add(g, "tddSfConfig", EPageValue::Whole, 0, 255),
                 page.Add(g, "measureBandwidth", EPageValue::Position, 0, 63),
                 page.Add(g, "cellID", EPageValue::Whole, 0, 65535),
                 c == 1 ? 0 : 1};
        page.Set(g, "duplex", c == 1 ? "TDD" : "FDD");
    }
    struct STx {
        std::int64_t ulFreq, power, vrbStart, vrbLength, mcs;
    } txs[2];
    // Groups 7 and 8 carry the TX values, and each also has a mappingRxCC set below that names its
    // carrier. The mapping skips the measured 2nd carrier, so slot 0 must have no TX.
    for (int t = 0; t < 2; ++t) {
        const int g = 7 + t;
        txs[t] = {page.Add(g, "ulFreq", EPageValue::Hundreds, 0, 65535), page.Add(g, "txPowerValue", EPageValue::Times256, -32768, 32767),
                  page.Add(g, "vrbStart", EPageValue::Whole, 0, 255), page.Add(g, "vrbLength", EPageValue::Whole, 0, 255),
                  page.Add(g, "mcs", EPageValue::Position, 0, 63)};
    }
    page.Set(7, "mappingRxCC", "1st");
    page.Set(8, "mappingRxCC", "3rd");
    const R r = kBuilder.GetRsrpNormalModeV7(page.Page());
    EXPECT_EQ(r.txRxMode, 1);
    EXPECT_EQ(r.ccNum, 3);
    EXPECT_EQ(r.measureCount, measureCount);
    // The index of the source carrier for each slot, counted from 0: the measured 2nd carrier
    // first, then the 1st and the 3rd in their page order.
    const int carrierOfSlot[3] = {1, 0, 2};
    const int txOfSlot[3] = {-1, 0, 1};  // carrier 0 takes group 7, carrier 2 group 8
    for (int k = 0; k < 3; ++k) {
        const ERfTestMixRxSlotV7& slot = r.slot[k];
        const SRx& want = rx[carrierOfSlot[k]];
        const std::string label = "slot " + std::to_string(k);
        EXPECT_EQ(slot.mimo, want.mimo) << label;
        EXPECT_EQ(slot.dlFrequency, want.freq) << label;
        EXPECT_EQ(slot.band, want.band) << label;
        EXPECT_EQ(slot.duplexMode, want.duplex) << label;
        EXPECT_EQ(slot.tddConfig, want.tddConfig) << label;
        EXPECT_EQ(slot.tddSfConfig, want.tddSfConfig) << label;
        EXPECT_EQ(slot.measureBandwidth, want.bandwidth) << label;
        EXPECT_EQ(slot.cellId, want.cellId) << label;
        const STx none{0, 0, 0, 0, 0};
        // A slot without TX is compared with a record of zeros, so its TX fields must be empty and
        // not just marked inactive. Both sides of the choice are named objects, so t refers to one
        // of them and makes no copy.
        const STx& t = txOfSlot[k] < 0 ? none : txs[txOfSlot[k]];
        EXPECT_EQ(slot.txActive, txOfSlot[k] < 0 ? 0 : 1) << label;
        EXPECT_EQ(slot.ulFrequency, t.ulFreq) << label;
        EXPECT_EQ(slot.txPowerValue, t.power) << label;
        EXPECT_EQ(slot.vrbStart, t.vrbStart) << label;
        EXPECT_EQ(slot.vrbLength, t.vrbLength) << label;
        EXPECT_EQ(slot.mcs, t.mcs) << label;
    }
    // The record has a fourth slot, but ccNum is 3, so every byte of it must be 0.
    EXPECT_EQ(RecordBytes(r.slot[3]).count('\0'), int(sizeof r.slot[3]));
}

// The LTE PUSCH and RSRP/RSRQ V5/V7 whole-number members at their field's largest value and one
// past it: the field keeps the low bits of its width (256 in a byte is 0), frequencies in 100 kHz
// after the remainder is dropped.
TEST(LteV7BuilderTest, EveryPuschAndRsrpWholeNumberAtItsLargestValueAndOnePast)
{
    using Read = std::int64_t (*)(const QJsonObject&);
    // Each row names the group its member stands in as well, because the V7 forced page, the V5
    // page and the RSRP page keep members such as band and txRoute in different groups.
    struct SCase {
        int group;
        const char* member;
        const char* text;
        Read read;
        std::int64_t sent;
    };
// The three macros write readers without captures for one field: a member of carrier 0 in the V7
// forced request, the same in the V5 request, and a typed field at an offset of the forced RSRP
// record.
#define LTE_V7_PUSCH(f) [](const QJsonObject& p) -> std::int64_t { return kBuilder.GetPuschTxForceModeV7(p).carrier[0].f; }
#define LTE_V5_PUSCH(f) [](const QJsonObject& p) -> std::int64_t { return CLteCoreCmdBuilder().GetPuschTxTestCmdV5(p).carrier[0].f; }
#define LTE_V7_RSRP(offset, T) [](const QJsonObject& p) -> std::int64_t { return FieldAt<T>(kBuilder.GetRsrpForceModeV7(p), offset); }
    // V7 and RSRP frequencies are divided by 100 first: 6553599 gives 65535, and 6553600 gives
    // 65536, whose low 16 bits are 0. V5 pages already hold the unit of the record, so there the
    // limit is 65535 itself. The cell identity can be read back because the page has no carrier
    // search.
    const SCase cases[] = {
        {3, "band", "255", LTE_V7_PUSCH(band), 255},
        {3, "band", "256", LTE_V7_PUSCH(band), 0},
        {3, "tddConfig", "255", LTE_V7_PUSCH(tddConfig), 255},
        {3, "tddConfig", "256", LTE_V7_PUSCH(tddConfig), 0},
        {3, "vrbLength", "255", LTE_V7_PUSCH(vrbLength), 255},
        {3, "vrbLength", "256", LTE_V7_PUSCH(vrbLength), 0},
        {3, "cellId", "65535", LTE_V7_PUSCH(cellId), 65535},
        {3, "cellId", "65536", LTE_V7_PUSCH(cellId), 0},
        {3, "txRoute", "65535", LTE_V7_PUSCH(txRoute), 65535},
        {3, "txRoute", "65536", LTE_V7_PUSCH(txRoute), 0},
        {3, "ulFrequency", "6553599", LTE_V7_PUSCH(ulFrequency), 65535},
        {3, "ulFrequency", "6553600", LTE_V7_PUSCH(ulFrequency), 0},
        {1, "vrbStart", "255", LTE_V7_PUSCH(mcVrbStart), 255},
        {1, "vrbStart", "256", LTE_V7_PUSCH(mcVrbStart), 0},
        {2, "band", "255", LTE_V5_PUSCH(band), 255},
        {2, "band", "256", LTE_V5_PUSCH(band), 0},
        {2, "ulFrequency", "65535", LTE_V5_PUSCH(ulFrequency), 65535},
        {2, "ulFrequency", "65536", LTE_V5_PUSCH(ulFrequency), 0},
        {2, "txRoute", "65535", LTE_V5_PUSCH(txRoute), 65535},
        {2, "txRoute", "65536", LTE_V5_PUSCH(txRoute), 0},
        {1, "measureCount", "255", LTE_V7_RSRP(3, std::uint8_t), 255},
        {1, "measureCount", "256", LTE_V7_RSRP(3, std::uint8_t), 0},
        {1, "freq", "6553599", LTE_V7_RSRP(4, std::uint16_t), 65535},
        {1, "freq", "6553600", LTE_V7_RSRP(4, std::uint16_t), 0},
        {1, "route", "65535", LTE_V7_RSRP(12, std::uint16_t), 65535},
        {1, "route", "65536", LTE_V7_RSRP(12, std::uint16_t), 0},
    };
#undef LTE_V7_PUSCH
#undef LTE_V5_PUSCH
#undef LTE_V7_RSRP
    // One page serves all three requests. The count of one lets the V5 request send its route, and
    // multi-cluster has to be on for mcVrbStart to be filled from group 1.
    for (const SCase& c : cases) {
        // Carrier 0 of V5 with one carrier; TDD so the TDD configurations are sent.
        const QJsonObject page = MakePageModel({{c.group, QLatin1String(c.member), QLatin1String(c.text), {}},
                                                {1, QString::fromUtf8("txCCNum"), QString::fromUtf8("1"), {}},
                                                {3, QString::fromUtf8("duplexMode"), QString::fromUtf8("TDD"), kDuplex},
                                                {1, QString::fromUtf8("enableMultiCluster"), QString::fromUtf8("true"), {}}});
        EXPECT_EQ(c.read(page), c.sent) << "group" << c.group << "." << c.member << " " << c.text;
    }
}

}  // namespace lte_v7_builder_test
