// The NR command builder's lookups and PUSCH records with the worked examples, and the NR confirm
// status texts.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrCoreCmdBuilder.h"
#include "Controller/CNrTestOperations.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "testsupport/DistinctValues.h"

namespace nr_cmd_builder_test {

using B = CNrCoreCmdBuilder;

// Wraps the members in the nesting the builder reads: cmdIf, request, then the group's
// memberValue. The object is built from the inside out.
QJsonObject Page(const QJsonObject& group1, const QJsonObject& group2 = QJsonObject())
{
    QJsonObject request{{QString::fromUtf8("group1"), QJsonObject{{QString::fromUtf8("memberValue"), group1}}}};
    // With no second group the key is left out altogether, so a one-carrier page has no group2 at
    // all, not an empty one.
    if (!group2.isEmpty())
        request.insert(QString::fromUtf8("group2"), QJsonObject{{QString::fromUtf8("memberValue"), group2}});
    return QJsonObject{{QString::fromUtf8("cmdIf"), QJsonObject{{QString::fromUtf8("request"), request}}}};
}

TEST(NrCmdBuilderTest, SpacingsAndBandwidthsByResourceBlocks)
{
    // The two texts as they stand on the page, then the spacing index and the bandwidth in kHz
    // expected in the record.
    struct SCase {
        const char* scs;
        const char* rb;
        std::uint32_t spacing;
        std::int32_t khz;
    };
    // The resource block count alone does not settle the bandwidth: 106 RB is 40000 kHz at 30KHz
    // but 20000 kHz at 15KHz, so both texts go into the lookup. The fallback depends on the
    // spacing too: an unmatched count gives 10000 at 60KHz and 5000 at 15KHz. A spacing text
    // without a number, "kHz", is taken as index 0.
    const SCase cases[] = {
        {"30KHz", "106 RB", 1, 40000}, {"15KHz", "106 RB", 0, 20000}, {"15KHz", "25 RB", 0, 5000},
        {"15KHz", "270 RB", 0, 50000}, {"30KHz", "11 RB", 1, 5000},   {"30KHz", "217 RB", 1, 80000},
        {"30KHz", "273 RB", 1, 100000}, {"60KHz", "11 RB", 2, 10000}, {"60KHz", "107 RB", 2, 80000},
        {"60KHz", "135 RB", 2, 100000},
        // No such count for the spacing: the smallest bandwidth (logged).
        {"60KHz", "52 RB", 2, 10000},   {"15KHz", "1052 RB", 0, 5000}, {"kHz", "24 RB", 0, 5000},
    };
    for (const SCase& c : cases) {
        // The lookups are reached through a full force-mode request, and the page holds just the
        // two members they need. The builder has to accept a page where the band, frequency and
        // the rest are absent.
        const QJsonObject page = Page({{QString::fromUtf8("txScs"), QLatin1String(c.scs)},
                                       {QString::fromUtf8("ulBandwidth"), QLatin1String(c.rb)}});
        const QUIL_NrPuschTxReq r = B().GetPuschTxForceModeV7(page);
        EXPECT_EQ(r.body.forced.scs, c.spacing) << c.scs << c.rb;
        EXPECT_EQ(r.body.forced.ulBandwidthKhz, c.khz) << c.scs << c.rb;
    }
    // The unit is matched in either letter case, and the number is multiplied by 1000: "20 MHZ" is
    // 20000 kHz.
    EXPECT_EQ(B::GetBandwidthKhzFromMhz(QString::fromUtf8("20 MHZ")), 20000);
    EXPECT_EQ(B::GetBandwidthKhzFromMhz(QString::fromUtf8("40 mhz")), 40000);
    // The index depends on the waveform prefix as well as the modulation: CP_QPSK is 1, while the
    // bare "QPSK" gives 0.
    EXPECT_EQ(B::GetMcsMode(QString::fromUtf8("DFT_S_256QAM")), 8u);
    EXPECT_EQ(B::GetMcsMode(QString::fromUtf8("CP_QPSK")), 1u);
    EXPECT_EQ(B::GetMcsMode(QString::fromUtf8("QPSK")), 0u);
}

// Covers the text conversions first, then the two PUSCH modes. The band loop trims its text before
// the call, so " n78 " reaches BandNumber as "n78"; the trimming is not BandNumber's work here.
TEST(NrCmdBuilderTest, PowersBandsAndSyncTypes)
{
    struct SCase {
        const char* power;
        std::int16_t raw;
    };
    // The field is a signed 16-bit count of 1/256 dB. "23" is 23 * 256 = 5888, "-10.5" is -2688,
    // and "127.9" is 32742.4, which ends as 32742. "200" would be 51200, past the type, so it
    // stops at 32767 and does not wrap to a negative power. Empty and non-numeric texts give 0,
    // the same value as a real 0 dB.
    const SCase powers[] = {{"23", 5888}, {"-10.5", -2688}, {"127.9", 32742}, {"-128", -32768}, {"200", 32767},
                            {"", 0},      {"x", 0}};
    for (const SCase& c : powers)
        EXPECT_EQ(B::TxPower(QLatin1String(c.power)), c.raw) << c.power;
    // "78" is band 78 too, never band 8.
    for (const char* band : {"n78", "78", " n78 "})
        EXPECT_EQ(CMultiRatCmdBuilderV7::BandNumber(QLatin1String(band).trimmed()), 78) << band;

    // A force-mode page has one carrier, read from group1. No enableMimo is given, so the MIMO
    // check below covers an absent member, not one set to "false".
    const QJsonObject forced = Page({{QString::fromUtf8("band"), QString::fromUtf8("n41")},
                                     {QString::fromUtf8("ulFrequency"), QString::fromUtf8("2593000")},
                                     {QString::fromUtf8("syncType"), QString::fromUtf8("Cell Search")},
                                     {QString::fromUtf8("txRoute"), QString::fromUtf8("2")},
                                     {QString::fromUtf8("amprEnbl"), QString::fromUtf8("true")},
                                     {QString::fromUtf8("mcsMode"), QString::fromUtf8("CP_64QAM")}});
    const QUIL_NrPuschTxReq f = B().GetPuschTxForceModeV7(forced);
    // The mode number tells which part of the body is filled: 1 goes with body.forced, 0 with
    // body.normal.
    EXPECT_EQ(f.mode, 1);
    EXPECT_EQ(f.body.forced.band, 41);
    EXPECT_EQ(f.body.forced.ulFrequency, 2593000u);
    EXPECT_EQ(f.body.forced.syncType, 1);
    EXPECT_EQ(f.body.forced.txRoute, 2);
    // The amprEnbl member ends up in mprBypass with the same sense: "true" gives 1.
    EXPECT_EQ(f.body.forced.mprBypass, 1);
    EXPECT_EQ(f.body.forced.mcs, 5u);
    EXPECT_EQ(f.body.forced.ulMimo, 0);

    // Normal mode with one carrier and "Force FOE": both carrier blocks get sync type 2, the
    // second carrier's other fields stay 0; "Sync Free" is no sync type.
    const QUIL_NrPuschTxReq n = B().GetPuschTxNormalModeV7(Page({{QString::fromUtf8("ulCCNum"), QString::fromUtf8("1")},
                                                                 {QString::fromUtf8("band"), QString::fromUtf8("n1")},
                                                                 {QString::fromUtf8("syncType"), QString::fromUtf8("Force FOE")}},
                                                                {{QString::fromUtf8("band"), QString::fromUtf8("n3")}}));
    EXPECT_EQ(n.mode, 0);
    EXPECT_EQ(n.body.normal.count, 1);
    EXPECT_EQ(n.body.normal.carrier[0].syncType, 2);
    EXPECT_EQ(n.body.normal.carrier[1].syncType, 2);
    // The page does name n3 in group2, yet the band stays 0, because ulCCNum is 1 and the second
    // carrier is therefore not filled.
    EXPECT_EQ(n.body.normal.carrier[1].band, 0);
    // With two carriers, a cell search goes to the carrier named in csCCNum, here the second. The
    // closed-loop flag stands only in group1 but has to reach the second carrier as well, while
    // band and MIMO come from the second carrier's own group.
    const QUIL_NrPuschTxReq two = B().GetPuschTxNormalModeV7(
        Page({{QString::fromUtf8("ulCCNum"), QString::fromUtf8("2")}, {QString::fromUtf8("syncType"), QString::fromUtf8("Cell Search")},
              {QString::fromUtf8("csCCNum"), QString::fromUtf8("CC2")}, {QString::fromUtf8("txCloseLoopDisble"), QString::fromUtf8("true")}},
             {{QString::fromUtf8("band"), QString::fromUtf8("n3")}, {QString::fromUtf8("enableMimo"), QString::fromUtf8("true")}}));
    // The sync type is read from group1, yet group1's own carrier gets 0, since csCCNum names CC2
    // alone. Compare "Force FOE" above, which is set in both blocks without regard to csCCNum.
    EXPECT_EQ(two.body.normal.carrier[0].syncType, 0);
    EXPECT_EQ(two.body.normal.carrier[1].syncType, 1);
    EXPECT_EQ(two.body.normal.carrier[1].band, 3);
    EXPECT_EQ(two.body.normal.carrier[1].ulMimo, 1);
    EXPECT_EQ(two.body.normal.carrier[1].closeLoopDisabled, 1);
    EXPECT_EQ(B().GetPuschTxNormalModeV7(Page({{QString::fromUtf8("syncType"), QString::fromUtf8("Sync Free")}}))
                  .body.normal.carrier[0].syncType,
              0);
}

// The carrier's whole-number fields take every value of their width, up to the largest; one past
// it is no value of the field.
TEST(NrCmdBuilderTest, CarrierNumbersTakeTheirWidthsLargestValueAndNothingPast)
{
    // One member set to one text, the reader of the carrier field it should land in, and the
    // number expected there.
    struct SCase {
        const char* member;
        const char* text;
        // A plain function pointer, so the readers below must stay lambdas without captures; one
        // with a capture would not convert to it.
        std::uint32_t (*field)(const QUIL_NrPuschTxCarrier&);
        std::uint32_t sent;
    };
    // The 16-bit fields are widened to 32 bits so that one reader type and one expected type serve
    // both widths. The frequency is already 32 bits wide and needs no cast.
    const auto cellId = [](const QUIL_NrPuschTxCarrier& c) { return std::uint32_t(c.cellId); };
    const auto vrbStart = [](const QUIL_NrPuschTxCarrier& c) { return std::uint32_t(c.vrbStart); };
    const auto vrbLength = [](const QUIL_NrPuschTxCarrier& c) { return std::uint32_t(c.vrbLength); };
    const auto ulFrequency = [](const QUIL_NrPuschTxCarrier& c) { return c.ulFrequency; };
    const SCase cases[] = {
        {"cellId", "65535", cellId, 65535u},           {"cellId", "65536", cellId, 0u},
        {"vrbStart", "65535", vrbStart, 65535u},       {"vrbStart", "65536", vrbStart, 0u},
        {"vrbLength", "65535", vrbLength, 65535u},     {"vrbLength", "65536", vrbLength, 0u},
        {"ulFrequency", "4294967295", ulFrequency, 4294967295u}, {"ulFrequency", "4294967296", ulFrequency, 0u},
    };
    for (const SCase& c : cases) {
        // Each row gets a fresh page with a single member, so no value from an earlier row can
        // remain in the record.
        const QUIL_NrPuschTxReq f = B().GetPuschTxForceModeV7(Page({{QString::fromUtf8(c.member), QString::fromUtf8(c.text)}}));
        EXPECT_EQ(c.field(f.body.forced), c.sent) << c.member << " " << c.text;
    }
}

// A carrier's numeric members, each a value of its whole path that no other member has, within
// the field's width; the lists and flags differ between the two carriers and between the flags.
struct SNrCarrierValues {
    // The page texts made from the numbers below. A test may copy this object and add members that
    // belong to the page as a whole, such as ulCCNum.
    QJsonObject members;
    // Kept as 64-bit signed numbers, which hold both the full unsigned 32-bit range and negative
    // powers without conversion.
    std::int64_t band, tddSlotFormat, ulFrequency, cellId, vrbStart, vrbLength, networkSelection, txRoute, txPower;
};

// The generator is passed by reference and must be the same one for both carriers; with one each,
// the two carriers could draw equal numbers and a mix-up between them would go unnoticed.
SNrCarrierValues NrCarrier(quiltest::CDistinctValues& distinct, int group, bool first)
{
    // Builds the full path, such as "group2.cellId", so the same member in two groups counts as
    // two different names.
    const auto name = [group](const char* member) { return QString::fromUtf8("group%1.%2").arg(group).arg(QLatin1String(member)); };
    SNrCarrierValues v;
    // The band starts at 1 because 0 is what the record holds when no band was filled in; a drawn
    // 0 would make a missing band look right.
    v.band = distinct.For(name("band"), 1, 65535);
    v.tddSlotFormat = distinct.For(name("tddSlotConfig"), 0, 255);
    v.ulFrequency = distinct.For(name("ulFrequency"), 0, 4294967295);
    v.cellId = distinct.For(name("cellId"), 0, 65535);
    v.vrbStart = distinct.For(name("vrbStart"), 0, 65535);
    v.vrbLength = distinct.For(name("vrbLength"), 0, 65535);
    v.networkSelection = distinct.For(name("networkSelection"), 0, 4294967295);
    v.txRoute = distinct.For(name("txRoute"), 0, 65535);
    // The range stops one short of both ends of the 16-bit field. The converter clamps to -32768
    // and 32767, so a drawn end value could not be told from a clamped one.
    v.txPower = distinct.For(name("txPowerValue"), -32767, 32766);  // 1/256 dB
    const auto text = [](std::int64_t n) { return QString::number(n); };
    // The power is written with eight decimals because 1/256 is exactly 0.00390625. A raw 5889
    // becomes "23.00390625" and converts back to 5889; fewer decimals could round it to a
    // neighbouring value. The spacing, bandwidth, MCS and flag texts cannot be drawn as numbers,
    // so they are chosen to differ between the carriers.
    v.members = QJsonObject{
        {QString::fromUtf8("band"), QString::fromUtf8("n") + text(v.band)},
        {QString::fromUtf8("tddSlotConfig"), text(v.tddSlotFormat)},
        {QString::fromUtf8("ulFrequency"), text(v.ulFrequency)},
        {QString::fromUtf8("cellId"), text(v.cellId)},
        {QString::fromUtf8("vrbStart"), text(v.vrbStart)},
        {QString::fromUtf8("vrbLength"), text(v.vrbLength)},
        {QString::fromUtf8("networkSelection"), text(v.networkSelection)},
        {QString::fromUtf8("txRoute"), text(v.txRoute)},
        {QString::fromUtf8("txPowerValue"), QString::number(double(v.txPower) / 256.0, 'f', 8)},
        {QString::fromUtf8("txScs"), QString::fromUtf8(first ? "30KHz" : "60KHz")},
        {QString::fromUtf8("ulBandwidth"), QString::fromUtf8(first ? "217 RB" : "135 RB")},
        {QString::fromUtf8("mcsMode"), QString::fromUtf8(first ? "CP_256QAM" : "DFT_S_16QAM")},
        {QString::fromUtf8("sulFreqShift"), QString::fromUtf8(first ? "true" : "false")},
        {QString::fromUtf8("enableMimo"), QString::fromUtf8(first ? "false" : "true")},
    };
    return v;
}

// Every field of the carrier against the member it comes from, by name.
void ExpectNrCarrier(const QUIL_NrPuschTxCarrier& c, const SNrCarrierValues& v, bool first, const char* label)
{
    // Each row pairs the record's field and actual value with the page member and expected value.
    // The route, sync type, MIMO and the two power-control flags are left out, as they are checked
    // by the caller: the route and sync type differ between forced and normal mode. The fixed
    // numbers follow from the texts in NrCarrier: 30KHz with 217 RB is 80000 kHz, 60KHz with 135
    // RB is 100000 kHz.
    const std::pair<const char*, std::int64_t> fields[][2] = {
        {{"band", c.band}, {"band", v.band}},
        {{"tddSlotFormat", c.tddSlotFormat}, {"tddSlotConfig", v.tddSlotFormat}},
        {{"ulFrequency", c.ulFrequency}, {"ulFrequency", v.ulFrequency}},
        {{"sulShift", c.sulShift}, {"sulFreqShift", first ? 1 : 0}},
        {{"cellId", c.cellId}, {"cellId", v.cellId}},
        {{"ulBandwidthKhz", c.ulBandwidthKhz}, {"ulBandwidth", first ? 80000 : 100000}},
        {{"vrbStart", c.vrbStart}, {"vrbStart", v.vrbStart}},
        {{"vrbLength", c.vrbLength}, {"vrbLength", v.vrbLength}},
        {{"scs", c.scs}, {"txScs", first ? 1 : 2}},
        {{"mcs", c.mcs}, {"mcsMode", first ? 7 : 4}},
        {{"txPower", c.txPower}, {"txPowerValue", v.txPower}},
        {{"networkSelection", c.networkSelection}, {"networkSelection", v.networkSelection}},
    };
    // Both names go into the message. As the drawn numbers are distinct, a wrong value also shows
    // which member it was taken from.
    for (const auto& f : fields)
        EXPECT_EQ(f[0].second, f[1].second) << label << ": " << f[0].first << " from " << f[1].first;
}

TEST(NrCmdBuilderTest, EveryPuschFieldComesFromItsOwnMember)
{
    quiltest::CDistinctValues distinct;
    const SNrCarrierValues one = NrCarrier(distinct, 1, true);
    const SNrCarrierValues two = NrCarrier(distinct, 2, false);
    QJsonObject group1 = one.members;
    // These five members apply to the page as a whole and are put in group1 only. The two flags
    // get opposite values, so exchanging txCloseLoopDisble and amprEnbl in the builder would fail
    // the checks.
    group1.insert(QString::fromUtf8("txCloseLoopDisble"), QString::fromUtf8("true"));
    group1.insert(QString::fromUtf8("amprEnbl"), QString::fromUtf8("false"));
    group1.insert(QString::fromUtf8("syncType"), QString::fromUtf8("Cell Search"));
    group1.insert(QString::fromUtf8("csCCNum"), QString::fromUtf8("CC2"));
    group1.insert(QString::fromUtf8("ulCCNum"), QString::fromUtf8("2"));

    // The page is the two-carrier one, with group2 present, and force mode must still take its
    // values from group1.
    const QUIL_NrPuschTxReq forced = B().GetPuschTxForceModeV7(Page(group1, two.members));
    ExpectNrCarrier(forced.body.forced, one, true, "forced");
    EXPECT_EQ(forced.body.forced.txRoute, one.txRoute);
    EXPECT_EQ(forced.body.forced.closeLoopDisabled, 1);
    EXPECT_EQ(forced.body.forced.mprBypass, 0);
    // Force mode has a single carrier, so the search applies to it although csCCNum names CC2. The
    // same page in normal mode leaves the first carrier at 0.
    EXPECT_EQ(forced.body.forced.syncType, 1);
    EXPECT_EQ(forced.body.forced.ulMimo, 0);

    // The same page again, now in normal mode, so a difference between the two records comes from
    // the mode and not from the input.
    const QUIL_NrPuschTxReq normal = B().GetPuschTxNormalModeV7(Page(group1, two.members));
    EXPECT_EQ(normal.body.normal.count, 2);
    const QUIL_NrPuschTxCarrier* carriers = normal.body.normal.carrier;
    ExpectNrCarrier(carriers[0], one, true, "normal carrier 1");
    ExpectNrCarrier(carriers[1], two, false, "normal carrier 2");
    EXPECT_EQ(carriers[0].ulMimo, 0);
    EXPECT_EQ(carriers[1].ulMimo, 1);
    for (const QUIL_NrPuschTxCarrier* c : {&carriers[0], &carriers[1]}) {
        EXPECT_EQ(c->closeLoopDisabled, 1);  // both carriers take the first's TPC flags
        EXPECT_EQ(c->mprBypass, 0);
        EXPECT_EQ(c->txRoute, 0);  // normal mode sends no route
    }
    EXPECT_EQ(carriers[0].syncType, 0);  // only the second carrier searches
    EXPECT_EQ(carriers[1].syncType, 1);
}

// The RSRP request's fields against the members they come from, forced with pseudo TX/RX: RX
// values from group 1, TX values from group 3, each a value no other member has.
TEST(NrCmdBuilderTest, EveryRsrpFieldComesFromItsOwnMember)
{
    quiltest::CDistinctValues distinct;
    // Takes the full path as its name, so "group1.vrbStart" and "group3.vrbStart" are drawn as two
    // different numbers.
    const auto value = [&](const char* name, std::int64_t minimum, std::int64_t maximum) {
        return distinct.For(QLatin1String(name), minimum, maximum);
    };
    // As with the carriers, the band avoids 0 and the power avoids the two clamped ends.
    const std::int64_t band = value("group1.band", 1, 65535), dlFrequency = value("group1.dlFrequency", 0, 4294967295),
                       measureCount = value("group1.measCnt", 0, 255), tdd = value("group1.tddSlotConfig", 0, 255),
                       rxRoute = value("group1.rxRoute", 0, 65535), vrbStart = value("group3.vrbStart", 0, 65535),
                       vrbLength = value("group3.vrbLength", 0, 65535), txRoute = value("group3.txRoute", 0, 65535),
                       txPower = value("group3.txPowerValue", -32767, 32766);
    // The member's property lists the texts it can take. "HPM" is the second entry, and the record
    // is expected to carry 2 for it.
    const QJsonObject lpm{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("dataType"), QString::fromUtf8("list")},
                                                                {QString::fromUtf8("value"), QJsonArray{"LPM", "HPM", "AUTO"}}}}};
    // Group1 also gets a vrbStart and a txRoute, with numbers of their own. If the builder took
    // the TX values from here and not from group3, the comparison would show these numbers.
    QJsonObject page = Page({{QString::fromUtf8("band"), QString::fromUtf8("n%1").arg(band)},
                             {QString::fromUtf8("dlFrequency"), QString::number(dlFrequency)},
                             {QString::fromUtf8("measCnt"), QString::number(measureCount)},
                             {QString::fromUtf8("tddSlotConfig"), QString::number(tdd)},
                             {QString::fromUtf8("rxRoute"), QString::number(rxRoute)},
                             {QString::fromUtf8("trxMode"), QString::fromUtf8("Pseudo TX/RX")},
                             {QString::fromUtf8("rxScs"), QString::fromUtf8("60KHz")},
                             {QString::fromUtf8("dlBandwidth"), QString::fromUtf8("107 RB")},
                             {QString::fromUtf8("lpmHpmConf"), QString::fromUtf8("HPM")},
                             // group 1's TX-looking members are not the TX values
                             {QString::fromUtf8("vrbStart"), QString::number(value("group1.vrbStart", 0, 65535))},
                             {QString::fromUtf8("txRoute"), QString::number(value("group1.txRoute", 0, 65535))}});
    // Qt's toObject returns a copy, so changing it leaves the page as it was. Each level is taken
    // out, changed and inserted again from the inside outwards, and the page is rebuilt at the
    // end.
    QJsonObject request = page[QString::fromUtf8("cmdIf")].toObject()[QString::fromUtf8("request")].toObject();
    QJsonObject group1 = request[QString::fromUtf8("group1")].toObject();
    group1.insert(QString::fromUtf8("groupType"), 1);
    group1.insert(QString::fromUtf8("memberProperty"), QJsonObject{{QString::fromUtf8("lpmHpmConf"), lpm}});
    request.insert(QString::fromUtf8("group1"), group1);
    // Page makes only the first two groups, so the third, with the TX values, is added by hand in
    // the same memberValue form.
    request.insert(QString::fromUtf8("group3"),
                   QJsonObject{{QString::fromUtf8("memberValue"),
                                QJsonObject{{QString::fromUtf8("vrbStart"), QString::number(vrbStart)},
                                            {QString::fromUtf8("vrbLength"), QString::number(vrbLength)},
                                            {QString::fromUtf8("txRoute"), QString::number(txRoute)},
                                            {QString::fromUtf8("mcsMode"), QString::fromUtf8("DFT_S_64QAM")},
                                            {QString::fromUtf8("txPowerValue"), QString::number(double(txPower) / 256.0, 'f', 8)}}}});
    page = QJsonObject{{QString::fromUtf8("cmdIf"), QJsonObject{{QString::fromUtf8("request"), request}}}};
    // The forced part is copied out by value, because the request it belongs to is a temporary
    // that ends with this statement.
    const QUIL_NrRsrpForced c = B().GetRsrpForceModeV7(page).body.forced;
    // The fixed numbers come from the page's texts: 60KHz is index 2, 107 RB at that spacing is
    // 80000 kHz, "Pseudo TX/RX" is 1 and DFT_S_64QAM is 6. The other rows compare drawn numbers.
    const std::pair<const char*, std::int64_t> fields[][2] = {
        {{"measureCount", c.measureCount}, {"group1.measCnt", measureCount}},
        {{"dlFrequency", c.dlFrequency}, {"group1.dlFrequency", dlFrequency}},
        {{"scs", c.scs}, {"group1.rxScs", 2}},
        {{"band", c.band}, {"group1.band", band}},
        {{"tddSlotFormat", c.tddSlotFormat}, {"group1.tddSlotConfig", tdd}},
        {{"dlBandwidthKhz", c.dlBandwidthKhz}, {"group1.dlBandwidth", 80000}},
        {{"pseudoTxRx", c.pseudoTxRx}, {"group1.trxMode", 1}},
        {{"txPower", c.txPower}, {"group3.txPowerValue", txPower}},
        {{"vrbStart", c.vrbStart}, {"group3.vrbStart", vrbStart}},
        {{"vrbLength", c.vrbLength}, {"group3.vrbLength", vrbLength}},
        {{"mcs", c.mcs}, {"group3.mcsMode", 6}},
        {{"rxRoute", c.rxRoute}, {"group1.rxRoute", rxRoute}},
        {{"txRoute", c.txRoute}, {"group3.txRoute", txRoute}},
        {{"lpmHpm", c.lpmHpm}, {"group1.lpmHpmConf", 2}},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f[0].second, f[1].second) << f[0].first << " from " << f[1].first;
}

// Every whole-number member of the PUSCH, RSRP and DL-frequency requests at the largest value of
// its field and one past it: a 16- or 32-bit member past its width is no value of it (0); a
// one-byte field keeps the low 8 bits of its 32-bit value.
TEST(NrCmdBuilderTest, EveryWholeNumberMemberAtItsLargestValueAndOnePast)
{
    using Read = std::int64_t (*)(const QJsonObject&);
    // Unlike the carrier test above, the reader here takes the page and builds the request itself,
    // so rows for different request types can share one table.
    struct SCase {
        const char* member;
        const char* text;
        Read read;
        std::int64_t sent;
    };
    // Each reader builds a whole request from the page and returns one field, widened to 64 bits
    // so that 4294967295 stays positive. The member name alone is not enough to pick the field:
    // tddSlotConfig is read once from the PUSCH and once from the RSRP request.
    const Read forcedTdd = [](const QJsonObject& p) { return std::int64_t(B().GetPuschTxForceModeV7(p).body.forced.tddSlotFormat); };
    const Read forcedNetwork = [](const QJsonObject& p) {
        return std::int64_t(B().GetPuschTxForceModeV7(p).body.forced.networkSelection);
    };
    const Read forcedRoute = [](const QJsonObject& p) { return std::int64_t(B().GetPuschTxForceModeV7(p).body.forced.txRoute); };
    const Read forcedBand = [](const QJsonObject& p) { return std::int64_t(B().GetPuschTxForceModeV7(p).body.forced.band); };
    const Read count = [](const QJsonObject& p) { return std::int64_t(B().GetPuschTxNormalModeV7(p).body.normal.count); };
    const Read rsrpMeasure = [](const QJsonObject& p) { return std::int64_t(B().GetRsrpForceModeV7(p).body.forced.measureCount); };
    const Read rsrpTdd = [](const QJsonObject& p) { return std::int64_t(B().GetRsrpForceModeV7(p).body.forced.tddSlotFormat); };
    const Read rsrpFrequency = [](const QJsonObject& p) { return std::int64_t(B().GetRsrpForceModeV7(p).body.forced.dlFrequency); };
    const Read rsrpRxRoute = [](const QJsonObject& p) { return std::int64_t(B().GetRsrpForceModeV7(p).body.forced.rxRoute); };
    // The false argument asks for the forced query. In normal mode the route is 0 whatever the
    // page says, so the limit could not be seen there.
    const Read dlRoute = [](const QJsonObject& p) { return std::int64_t(B().GetDlFreqForPuschTxCmdV7(p, false).txRoute); };
    const Read dlFrequency = [](const QJsonObject& p) { return std::int64_t(B().GetDlFreqForPuschTxCmdV7(p, false).ulFrequency); };
    // The one-byte members need the 257 row: 256 gives 0 whether the value is refused or cut to
    // its low byte, but 257 gives 1 only when the low 8 bits are kept. The band is given with its
    // "n", so its limit is tested on the number after the letter.
    const SCase cases[] = {
        {"tddSlotConfig", "255", forcedTdd, 255},          {"tddSlotConfig", "256", forcedTdd, 0},
        {"tddSlotConfig", "257", forcedTdd, 1},            {"networkSelection", "4294967295", forcedNetwork, 4294967295},
        {"networkSelection", "4294967296", forcedNetwork, 0}, {"txRoute", "65535", forcedRoute, 65535},
        {"txRoute", "65536", forcedRoute, 0},              {"band", "n65535", forcedBand, 65535},
        {"band", "n65536", forcedBand, 0},                 {"ulCCNum", "255", count, 255},
        {"ulCCNum", "256", count, 0},                      {"ulCCNum", "257", count, 1},
        {"measCnt", "255", rsrpMeasure, 255},              {"measCnt", "256", rsrpMeasure, 0},
        {"measCnt", "257", rsrpMeasure, 1},                {"tddSlotConfig", "255", rsrpTdd, 255},
        {"tddSlotConfig", "256", rsrpTdd, 0},              {"dlFrequency", "4294967295", rsrpFrequency, 4294967295},
        {"dlFrequency", "4294967296", rsrpFrequency, 0},   {"rxRoute", "65535", rsrpRxRoute, 65535},
        {"rxRoute", "65536", rsrpRxRoute, 0},              {"txRoute", "65535", dlRoute, 65535},
        {"txRoute", "65536", dlRoute, 0},                  {"ulFrequency", "4294967295", dlFrequency, 4294967295},
        {"ulFrequency", "4294967296", dlFrequency, 0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.read(Page({{QLatin1String(c.member), QLatin1String(c.text)}})), c.sent) << c.member << " " << c.text;
    // The TX power in 1/256 dB: the largest and smallest values of the field, and past them the
    // nearest end.
    const std::pair<const char*, std::int16_t> powers[] = {
        {"127.99609375", 32767}, {"128", 32767}, {"-128", -32768}, {"-128.00390625", -32768}};
    for (const auto& p : powers)
        EXPECT_EQ(B::TxPower(QLatin1String(p.first)), p.second) << p.first;
}

TEST(NrCmdBuilderTest, TheDlFrequencyQueryOfEitherPage)
{
    // Both carriers are named for the search and their bands and frequencies differ, so the result
    // shows which group was read. The route stands in group1 only.
    const QJsonObject page = Page({{QString::fromUtf8("band"), QString::fromUtf8("n1")},
                                   {QString::fromUtf8("ulFrequency"), QString::fromUtf8("1950000")},
                                   {QString::fromUtf8("txRoute"), QString::fromUtf8("3")},
                                   {QString::fromUtf8("csCCNum"), QString::fromUtf8("CC1, CC2")}},
                                  {{QString::fromUtf8("band"), QString::fromUtf8("n3")},
                                   {QString::fromUtf8("ulFrequency"), QString::fromUtf8("1747500")}});
    // The second argument selects normal mode and the record's flag has the opposite sense: false
    // here gives forced = 1. The forced query takes group1 even though csCCNum names CC2 as well.
    const QUIL_NrDlFreqReq forced = B().GetDlFreqForPuschTxCmdV7(page, false);
    EXPECT_EQ(forced.forced, 1);
    EXPECT_EQ(forced.band, 1);
    EXPECT_EQ(forced.txRoute, 3);
    // Normal mode: the later carrier named wins; no route.
    const QUIL_NrDlFreqReq normal = B().GetDlFreqForPuschTxCmdV7(page, true);
    EXPECT_EQ(normal.forced, 0);
    // The band and the frequency must come from the same group; n3 with group1's 1950000 would be
    // a mix of two carriers.
    EXPECT_EQ(normal.band, 3);
    EXPECT_EQ(normal.ulFrequency, 1747500u);
    EXPECT_EQ(normal.txRoute, 0);
}

TEST(NrCmdBuilderTest, ConfirmStatusTexts)
{
    EXPECT_STREQ(CNrTestOperations::GetNrTestStatusDescription(0), "NL1TST_CNF_STATUS_SUCCESS");
    // The details follow the status name in the same string after an empty line. The comparison
    // covers the whole text, so line breaks and punctuation count too.
    EXPECT_STREQ(CNrTestOperations::GetNrTestStatusDescription(2),
                 "NL1TST_CNF_STATUS_CELL_NOT_EXIST.\n\nDetails: Cell SSB can't be detected.");
    // A code without an entry gives this fixed text, not a null pointer, so the result can be put
    // into a message directly. It is compared letter by letter, as spelled here.
    EXPECT_STREQ(CNrTestOperations::GetNrTestStatusDescription(7), "Not found status descrption");
    // Filled beforehand so that the success case can show the message is left alone, neither
    // cleared nor overwritten.
    QString message = QString::fromUtf8("earlier");
    // The callback stands in for the library call: it writes the confirm status through the
    // pointer and returns the library's own result. With both at 0 the outcome is 0.
    EXPECT_EQ(CNrTestOperations::RunWithStatus("op", 1, [](std::uint32_t* s) { *s = 0; return 0; }, &message), 0);
    EXPECT_EQ(message, QString::fromUtf8("earlier"));
    // The status takes precedence over the library's result.
    EXPECT_EQ(CNrTestOperations::RunWithStatus("op", 1, [](std::uint32_t* s) { *s = 1; return 5; }, &message), 203);
    EXPECT_EQ(message, QString::fromUtf8("Status error code (1) :NL1TST_CNF_STATUS_FREQ_MISMATCH.\n\nDetails: Frequency "
                                      "cannot be exactly mapped to NR-ARFCN."));
}

}  // namespace nr_cmd_builder_test
