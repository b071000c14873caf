// The RX path-loss tables and relays: where each page cell lies in the record of every
// generation, how its text is converted both ways, which selection texts name which table, and
// on the example handsets that edits come back under their selection, that a selection outside
// the record is refused and that Reset clears one route only.
#include <cstring>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "Controller/LteRxPathlossFields.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/JsonModelPath.h"
#include "items/lte/CLtePathLoss.h"
#include "items/lte/CLtePathLossCaV2.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "LteTpcTestModels.h"


namespace {

using SRxValues = std::vector<std::pair<const char*, QString>>;  // member below calDataIf, text

// Builds a page holding just the listed members and parses it with the production reader, so a
// test can also see what a member left out defaults to.
lte_rx_pathloss::SSelection RxSelectionOf(const SRxValues& values)
{
    QJsonObject page;
    for (const auto& v : values)
        SetLteMemberValue(page, QLatin1String(v.first), v.second);
    return lte_rx_pathloss::ReadSelection(page);
}

// Reads a signed 16-bit little-endian value, the form in which the tests expect losses and
// frequencies in a record. The offset counts bytes from the record start, and offset + 1 must
// still lie inside the array.
std::int16_t RxLe16(const QByteArray& bytes, int offset)
{
    // The bytes go through uint8_t first because a plain char may be signed and would spread its
    // sign bit over the high byte. F0 FF gives 0xFFF0, which is -16.
    return std::int16_t(std::uint8_t(bytes[offset]) | std::uint8_t(bytes[offset + 1]) << 8);
}

// The page model of a record kind.
QJsonObject RxModelOf(lte_rx_pathloss::ERecord record)
{
    using E = lte_rx_pathloss::ERecord;
    // Type 1 and type 2 of one version share a model resource, so the last branch covers both V3
    // kinds. The result is the plain resource, not a model fitted to a handset.
    return LteResourceModel(record == E::Legacy                               ? "LteRxPathloss"
                            : record == E::Type1V2 || record == E::Type2V2 ? "LteRxPathLossV2"
                                                                            : "LteRxPathLossV3");
}

}  // namespace

// One cell per generation and table: a page value merged under the selection lands at the
// record offset the layout gives (and nowhere else), and the response reads it back from there.
TEST(LteRxPathlossFields, CellsLieAtTheirRecordOffsets)
{
    // One expected cell: the record kind and selection pick the tables, member and element pick
    // the cell, and offset is its absolute byte position in the record. The offsets are written as
    // sums so that each layout step stays visible.
    struct SCase {
        lte_rx_pathloss::ERecord record;
        SRxValues selection;
        const char* member;  // below calDataIf.data
        int element;
        int offset;
    };
    // The power mode moves a cell differently per version. In Type1V2 a 24-byte point holds the
    // HPM values first and the LPM values 12 bytes later (34 against 46). In Type1V3 the two modes
    // alternate within each gain state, LPM first and HPM 2 bytes after it (34 against 36).
    const SRxValues hpm{{"config.group1.powerMode", "HPM"}};
    const SRxValues lpm{{"config.group1.powerMode", "LPM"}};
    // Reading the sums: the legacy losses start at 60, with 180 bytes per temperature index, 12
    // per point and 2 per LNA mode, so index 3, point 4, lnaMode2 is 60 + 3*180 + 4*12 + 2*2.
    // Group 2 starts after eight such tables, at 60 + 8*180 = 1500. For Type2V2 group5, frequency
    // index 14 adds 14*48 = 672, path 1 adds 24, LPM adds 12 and element 2 adds 4. Rows that name
    // no power mode are read as LPM.
    const SCase cases[] = {
        {lte_rx_pathloss::ERecord::Legacy, {{"config.group1.temperatureIndex", "3"}}, "group1.lnaMode2", 4, 60 + 540 + 48 + 4},
        {lte_rx_pathloss::ERecord::Legacy, {{"config.group1.temperatureIndex", "7"}}, "group2.lnaMode5", 14, 1500 + 1260 + 168 + 10},
        {lte_rx_pathloss::ERecord::Legacy, {}, "group2.dlFrequency", 1, 32},
        {lte_rx_pathloss::ERecord::Type1V2, hpm, "group2.lna0", 3, 34 + 24 * 3},
        {lte_rx_pathloss::ERecord::Type1V2, lpm, "group2.lna0", 3, 46 + 24 * 3},
        {lte_rx_pathloss::ERecord::Type1V2, lpm, "group3.lna5", 0, 394 + 12 + 10},
        {lte_rx_pathloss::ERecord::Type1V2, hpm, "group1.plOffset", 7, 754 + 14},
        {lte_rx_pathloss::ERecord::Type1V3, hpm, "group2.lna0", 2, 36 + 56 * 2},
        {lte_rx_pathloss::ERecord::Type1V3, lpm, "group2.lna0", 2, 34 + 56 * 2},
        {lte_rx_pathloss::ERecord::Type1V3, lpm, "group3.lna6", 0, 62 + 24},
        {lte_rx_pathloss::ERecord::Type1V3, hpm, "group4.freq", 14, 32},
        {lte_rx_pathloss::ERecord::Type2V2,
         {{"config.group1.powerMode", "LPM"}, {"config.group1.freq", "14"}, {"config.group1.path", "1"}},
         "group5.main", 2, 34 + 672 + 24 + 12 + 4},
        {lte_rx_pathloss::ERecord::Type2V2, {{"config.group1.freq", "1"}}, "group7.gain3", 2, 5794 + 288 + 144 + 24 + 6},
        {lte_rx_pathloss::ERecord::Type2V3, {{"config.group1.powerMode", "HPM"}}, "group6.gain0", 4, 34 + 28 * 6 + 2},
        {lte_rx_pathloss::ERecord::Type2V3, {{"config.group1.path", "1"}}, "group6.gain0", 0, 34 + 28 * 9},
        {lte_rx_pathloss::ERecord::Type2V3, {{"config.group1.freq", "2"}, {"config.group1.path", "1"}}, "group5.div", 6,
         34 + 1792 + 448 + 28 + 24},
        {lte_rx_pathloss::ERecord::Type2V3, {}, "group1.plOffset", 0, 13474},
    };
    for (const SCase& c : cases) {
        // Members that a row leaves out take the reader's defaults, so the expected offsets of the
        // short rows depend on those defaults as well.
        const lte_rx_pathloss::SSelection s = RxSelectionOf(c.selection);
        QString error;
        // The same grids drive both Merge and Show below, so a wrong offset would still survive a
        // plain round trip. That is why the raw bytes are checked in between.
        const std::vector<lte_rx_pathloss::SGrid> grids = lte_rx_pathloss::Grids(c.record, s, &error);
        ASSERT_FALSE(grids.empty()) << c.member << " " << error.toStdString();
        const QString member = QLatin1String(c.member);
        // Frequencies are stored as plain integers, while the other members, plOffset included,
        // are stored times 32. The suffix tests match "freq" and "dlFrequency".
        const bool frequency = member.endsWith(QLatin1String("req")) || member.endsWith(QLatin1String("Frequency"));
        QJsonArray texts;
        // The elements before the tested one are sent as empty texts, so the array is just long
        // enough to reach it.
        for (int e = 0; e <= c.element; ++e)
            texts.append(e == c.element ? QString::fromUtf8("3") : QString());
        QJsonObject page;
        SetLteMemberValue(page, QString::fromUtf8("data.") + member, texts);
        // A zeroed record of the full size makes a stray write visible anywhere in it, not only
        // near the expected cell.
        QByteArray record(int(lte_rx_pathloss::RecordSize(c.record)), '\0');
        lte_rx_pathloss::Merge(page, record, grids);
        // The text 3 becomes 3 * 32 = 96 for a scaled cell and stays 3 for a frequency.
        const int expected = frequency ? 3 : 96;
        EXPECT_EQ(RxLe16(record, c.offset), expected) << c.member << " at " << c.offset;
        // Both expected values fit in one byte, so a correct merge leaves exactly one non-zero
        // byte in the record. A second one would mean that another cell was written too.
        int nonZero = 0;
        for (char b : record)
            nonZero += b != 0;
        EXPECT_EQ(nonZero, 1) << c.member;

        QJsonObject model = RxModelOf(c.record);
        EXPECT_TRUE(lte_rx_pathloss::Show(model, record, grids)) << c.member;
        // Splits "group2.lna0" into its group and member, because the model keeps a memberProperty
        // level between the two.
        const int dot = member.indexOf(QLatin1Char('.'));
        const QJsonArray shown =
            GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.") + member.left(dot) +
                                               QString::fromUtf8(".memberProperty.") + member.mid(dot + 1) +
                                               QString::fromUtf8(".trait.defaultValue"))
                .toArray();
        // Losses of the route records come back with five decimals, but plOffset keeps the short
        // form on every record kind tested, as the band table does.
        const bool legacy = c.record == lte_rx_pathloss::ERecord::Legacy || member.endsWith(QLatin1String("plOffset"));
        EXPECT_EQ(shown.at(c.element).toString(),
                  frequency ? QString::fromUtf8("3") : legacy ? QString::fromUtf8("3") : QString::fromUtf8("3.00000"))
            << c.member;
    }
}

// Texts of both directions: the band tables in six significant digits and x32 truncated, the
// route losses with five decimals and x32 rounded with halves away from zero, saturated.
TEST(LteRxPathlossFields, ValueTextsConvertBothWays)
{
    // Raw record values and the texts they show as, each divided by 32: 48 / 32 = 1.5 and 32767 /
    // 32 = 1023.96875.
    const std::pair<std::int16_t, const char*> shownLegacy[] = {{-32, "-1"}, {48, "1.5"}, {32767, "1023.96875"}, {0, "0"}};
    for (const auto& c : shownLegacy) {
        QByteArray record(int(lte_rx_pathloss::RecordSize(lte_rx_pathloss::ERecord::Legacy)), '\0');
        // Point 0 of lnaMode0 under temperature index 3: the table start at 60 plus three tables
        // of 180 bytes. The index set in the page below has to match this 3.
        std::memcpy(record.data() + 60 + 180 * 3, &c.first, 2);
        QString error;
        QJsonObject model = LteResourceModel("LteRxPathloss");
        QJsonObject page;
        SetLteMemberValue(page, QString::fromUtf8("config.group1.temperatureIndex"), QString::fromUtf8("3"));
        lte_rx_pathloss::Show(model, record, lte_rx_pathloss::Grids(lte_rx_pathloss::ERecord::Legacy, lte_rx_pathloss::ReadSelection(page), &error));
        EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group1.memberProperty.lnaMode0.trait."
                                                                "defaultValue"))
                      .toArray()
                      .at(0)
                      .toString(),
                  QLatin1String(c.second));
    }
    // Worked values: 12.34 * 32 = 394.88 rounds to 395, and 0.015625 * 32 is exactly 0.5, which
    // goes to 1, or to -1 when negative. 2000 * 32 = 64000 exceeds 16 bits and stops at 32767.
    // Text that is not a number gives 0.
    const std::pair<const char*, std::int16_t> q5[] = {
        {"-0.5", -16}, {"12.34", 395}, {"0.015625", 1}, {"-0.015625", -1}, {"2000", 32767}, {"-2000", -32768},
        {"abc", 0}};
    for (const auto& c : q5)
        EXPECT_EQ(lte_rx_pathloss::RouteLossQ5(QLatin1String(c.first)), c.second) << c.first;

    // The band table truncates: 12.34 x 32 = 394.88 -> 394, -0.02 x 32 -> 0.
    QJsonObject page;
    SetLteMemberValue(page, QString::fromUtf8("config.group1.temperatureIndex"), QString::fromUtf8("0"));
    // Three values for a table of more points. They land 12 bytes apart, at 60, 72 and 84, and
    // 5000 * 32 = 160000 is capped at 32767.
    SetLteMemberValue(page, QString::fromUtf8("data.group1.lnaMode0"), QJsonArray{"12.34", "-0.02", "5000"});
    // The 0x55 fill tells an untouched cell from one written as zero. With a zeroed record, the
    // check at 96 could not see the difference.
    QByteArray record(int(lte_rx_pathloss::RecordSize(lte_rx_pathloss::ERecord::Legacy)), '\x55');
    QString error;
    lte_rx_pathloss::Merge(page, record, lte_rx_pathloss::Grids(lte_rx_pathloss::ERecord::Legacy, lte_rx_pathloss::ReadSelection(page), &error));
    EXPECT_EQ(RxLe16(record, 60), 394);
    EXPECT_EQ(RxLe16(record, 72), 0);
    EXPECT_EQ(RxLe16(record, 84), 32767);
    EXPECT_EQ(RxLe16(record, 96), 0x5555) << "a point the page does not send keeps its bytes";
}

// The selection texts as the relays read them.
TEST(LteRxPathlossFields, SelectionTexts)
{
    // The last character alone decides, and it must be 1 or 2. A trailing space, another digit or
    // an empty text gives 0, meaning no route type.
    const std::pair<const char*, int> lastCharacter[] = {
        {"(Band 1) Type 2", 2}, {"(Band 1) Type 1", 1}, {"Type 2 ", 0}, {"2 Type", 0}, {"", 0}, {"Type 3", 0}};
    for (const auto& c : lastCharacter)
        EXPECT_EQ(lte_rx_pathloss::RouteTypeByLastCharacter(QLatin1String(c.first)), c.second) << c.first;
    // The V7 reading is looser: a 2 anywhere in the text means type 2, and the other texts, even
    // an empty one, count as type 1. It therefore has no "unknown" result.
    const std::pair<const char*, int> v7[] = {{"Type2", 2}, {"x2y", 2}, {"Type1", 1}, {"", 1}};
    for (const auto& c : v7)
        EXPECT_EQ(lte_rx_pathloss::RouteTypeV7(QLatin1String(c.first)), c.second) << c.first;
    // Only the exact text "HPM" selects mode 0. Different case or a trailing space falls to mode
    // 1, the same as LPM.
    const std::pair<const char*, int> powerModes[] = {{"HPM", 0}, {"LPM", 1}, {"hpm", 1}, {"HPM ", 1}};
    for (const auto& c : powerModes)
        EXPECT_EQ(RxSelectionOf({{"config.group1.powerMode", QLatin1String(c.first)}}).powerMode, c.second) << c.first;
    EXPECT_EQ(RxSelectionOf({}).powerMode, 1) << "an absent power mode";
    // 258 is 0x102, so its low byte is 2.
    EXPECT_EQ(RxSelectionOf({{"config.group1.freq", "258"}}).freqIndex, 2) << "low 8 bits";
}

// Selections outside the record name no table: the error text says which.
TEST(LteRxPathlossFields, SelectionsOutsideTheRecordNameNoTable)
{
    // The limits are tried just past their ends: temperature index 8 and -1, frequency index 15,
    // path 2. Frequency index 200 is reported as -56 because the low 8 bits are read as a signed
    // number, 200 - 256.
    const std::tuple<lte_rx_pathloss::ERecord, SRxValues, const char*> cases[] = {
        {lte_rx_pathloss::ERecord::Legacy, {{"config.group1.temperatureIndex", "8"}}, "The temperature index 8 is outside 0 to 7."},
        {lte_rx_pathloss::ERecord::Legacy, {{"config.group1.temperatureIndex", "-1"}}, "The temperature index -1 is outside 0 to 7."},
        {lte_rx_pathloss::ERecord::Type2V2, {{"config.group1.freq", "15"}}, "The frequency index 15 is outside 0 to 14."},
        {lte_rx_pathloss::ERecord::Type2V3, {{"config.group1.path", "2"}}, "The path 2 is outside 0 and 1."},
        {lte_rx_pathloss::ERecord::Type2V3, {{"config.group1.freq", "200"}}, "The frequency index -56 is outside 0 to 14."},
    };
    for (const auto& c : cases) {
        QString error;
        // An empty grid list is the refusal, and callers can rely on the error text being filled
        // in along with it.
        EXPECT_TRUE(lte_rx_pathloss::Grids(std::get<0>(c), RxSelectionOf(std::get<1>(c)), &error).empty());
        EXPECT_EQ(error, QLatin1String(std::get<2>(c)));
    }
    QString error;
    // Index 15 is refused for type 2 above but ignored here, so the range check has to depend on
    // the record kind.
    EXPECT_FALSE(lte_rx_pathloss::Grids(lte_rx_pathloss::ERecord::Type1V2, RxSelectionOf({{"config.group1.freq", "15"}}), &error).empty())
        << "type-1 tables have no frequency index";
}

namespace {

// One example handset profile and the item that stores its path loss. The relay tests branch on
// version: 0 is the band table, and 2 is the generation on which Reset takes effect.
struct SRxGeneration {
    const char* profile;
    int version;
    const char* routeItem;  // nullptr: the band table
};

// The order matters, since the Reset test picks entries 1 and 2 by position.
const SRxGeneration kRxGenerations[] = {
    {"lte-band", 0, nullptr},
    {"lte-ca-v2", 2, "CLtePathLossCaV2"},
    {"lte-ca-v3", 3, "CLtePathLossCaV3"},
    {"lte-ca-v5", 4, "CLtePathLossCaV5"},
};

// Drives the core's Get, Set and Clear relays with pages built from the model that the core fitted
// to the connected handset. A test may call ConnectProfile repeatedly, and m_model then describes
// the latest handset.
class LteRxPathlossRelayTest : public CConnectedTest {
protected:
    static CLteBenchCore* Core() { return CLteBenchCore::GetInstance(); }

    void ConnectProfile(const SRxGeneration& g)
    {
        // The caches are emptied before the new profile is connected, so that capabilities found
        // on the previous handset of the loop do not shape this one's model.
        ResetCapabilityCaches();
        UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(g.profile) +
                       QString::fromUtf8(".ini"));
        Connect();
        m_model = QJsonDocument::fromJson(QByteArray::fromStdString(Core()->GetDataModel(QString::fromUtf8("Rx Pathloss"))))
                      .object();
        ASSERT_TRUE(m_model.contains(QString::fromUtf8("calDataIf"))) << g.profile;
    }

    // The first route of the route type ending in the digit, as the fitted model offers it.
    QString RouteTypeText(char digit) const
    {
        // Returns the route type's own text, which differs between handsets, by searching the
        // lists under all keys of the pair map. An empty result means that the handset offers no
        // such type, and callers assert against it before use.
        const QJsonObject pairs = GetJsonValueByPathConst(
                                      m_model, QString::fromUtf8("calDataIf.config.group1.memberProperty.routeType.trait."
                                                              "valuePair"))
                                      .toObject();
        for (const QJsonValue& list : pairs)
            for (const QJsonValue& text : list.toArray())
                if (text.toString().endsWith(QLatin1Char(digit)))
                    return text.toString();
        return QString();
    }
    QString FirstRoute(const QString& routeType) const
    {
        // Here the route lists are keyed by the route type text alone. An unknown type gives an
        // empty string, because a missing key reads as an empty array.
        return GetJsonValueByPathConst(m_model, QString::fromUtf8("calDataIf.config.group1.memberProperty.route.trait."
                                                               "valuePair"))
            .toObject()
            .value(routeType)
            .toArray()
            .at(0)
            .toString();
    }

    QJsonObject Page(const SRxValues& values) const
    {
        // Works on a copy, so edits made for one request do not leak through m_model into the next
        // page.
        QJsonObject page = m_model;
        for (const auto& v : values)
            SetLteMemberValue(page, QLatin1String(v.first), v.second);
        return page;
    }
    // The first cell of a member the relay shows under a selection.
    QString Shown(const SRxValues& selection, const char* group, const char* member) const
    {
        // Asks the core afresh with a page that carries only the selection on top of the fitted
        // model, so the text returned comes from the stored item and not from the edited page.
        const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(
                                                              Core()->GetRxPathlossCalibrationData(
                                                                  ToCompactModelText(Page(selection)))))
                                      .object();
        return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.%1.memberProperty.%2.trait.defaultValue")
                                                  .arg(QLatin1String(group), QLatin1String(member)))
            .toArray()
            .at(0)
            .toString();
    }

    // Hashes all records of the item that holds the path loss, so two equal digests mean that no
    // band or route changed. It reads the item directly, without going through the relays under
    // test.
    QByteArray Digest(const SRxGeneration& g)
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        auto* object = Core()->GetItemSlot(QLatin1String(g.routeItem ? g.routeItem : "CLtePathLoss"))->GetObject();
        if (g.routeItem == nullptr) {
            const auto* item = dynamic_cast<CLtePathLoss*>(object);
            for (int b = 0; b < CLtePathLoss::kBands; ++b)
                hash.addData(reinterpret_cast<const char*>(&item->GetRecord(b)), int(sizeof(SLteRxPathLossBandRecord)));
        } else {
            // The V3 and V5 items are read through the V2 class as well, so this relies on both
            // deriving from it. The cast would otherwise give null.
            const auto* item = dynamic_cast<CLtePathLossCaV2*>(object);
            for (int r = 0; r < item->RouteLimit(); ++r)
                hash.addData(item->GetRecordBytes(r));
        }
        return hash.result();
    }

    QJsonObject m_model;
};

}  // namespace

// An edit stored under one selection comes back under it; another selection of the same record
// (another temperature index, power mode, frequency index or path) keeps its own value.
TEST_F(LteRxPathlossRelayTest, EditsComeBackUnderTheirSelectionOnEveryGeneration)
{
    for (const SRxGeneration& g : kRxGenerations) {
        ConnectProfile(g);
        if (g.version == 0) {
            // Two neighbouring temperature indexes of the same band. Both are written before
            // either is read, so a store that ignored the index would show 7 under both.
            const SRxValues a{{"config.group1.band", "1"}, {"config.group1.temperatureIndex", "3"}};
            const SRxValues b{{"config.group1.band", "1"}, {"config.group1.temperatureIndex", "4"}};
            QJsonObject page = Page(a);
            SetLteMemberValue(page, QString::fromUtf8("data.group2.lnaMode1"), QJsonArray{"-2.5"});
            Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
            page = Page(b);
            SetLteMemberValue(page, QString::fromUtf8("data.group2.lnaMode1"), QJsonArray{"7"});
            Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
            EXPECT_EQ(Shown(a, "group2", "lnaMode1"), QString::fromUtf8("-2.5"));
            EXPECT_EQ(Shown(b, "group2", "lnaMode1"), QString::fromUtf8("7"));
            continue;
        }
        const QString type1 = RouteTypeText('1');
        const QString type2 = RouteTypeText('2');
        ASSERT_FALSE(type1.isEmpty()) << g.profile;
        ASSERT_FALSE(type2.isEmpty()) << g.profile;
        // Type 1 is told apart by power mode alone, while the two type-2 selections share route,
        // mode and path and differ only in frequency index, 14 (the last valid one) against 13.
        const SRxValues t1Hpm{{"config.group1.routeType", type1}, {"config.group1.route", FirstRoute(type1)},
                            {"config.group1.powerMode", "HPM"}};
        const SRxValues t1Lpm{{"config.group1.routeType", type1}, {"config.group1.route", FirstRoute(type1)},
                            {"config.group1.powerMode", "LPM"}};
        const SRxValues t2a{{"config.group1.routeType", type2}, {"config.group1.route", FirstRoute(type2)},
                          {"config.group1.powerMode", "LPM"}, {"config.group1.freq", "14"}, {"config.group1.path", "1"}};
        const SRxValues t2b{{"config.group1.routeType", type2}, {"config.group1.route", FirstRoute(type2)},
                          {"config.group1.powerMode", "LPM"}, {"config.group1.freq", "13"}, {"config.group1.path", "1"}};
        // Each entry holds the selection, the member, the text sent and the text expected back.
        // The values are exact multiples of 1/32, such as 4.03125 * 32 = 129, so they return
        // without rounding. The last entry reuses the first type-2 selection to check that storing
        // one table leaves another table of that selection alone.
        const std::tuple<SRxValues, const char*, const char*, const char*> stores[] = {
            {t1Hpm, "data.group2.lna1", "1.25", "1.25000"},   {t1Lpm, "data.group2.lna1", "-3", "-3.00000"},
            {t2a, "data.group6.gain2", "0.5", "0.50000"},    {t2b, "data.group6.gain2", "-0.75", "-0.75000"},
            {t2a, "data.group5.div", "4.03125", "4.03125"},
        };
        for (const auto& s : stores) {
            QJsonObject page = Page(std::get<0>(s));
            SetLteMemberValue(page, QLatin1String(std::get<1>(s)), QJsonArray{QLatin1String(std::get<2>(s))});
            Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
        }
        // Reading starts only after all stores are done, so a later store that overwrote an
        // earlier cell would be caught.
        for (const auto& s : stores) {
            // Drops the leading "data.", so "data.group2.lna1" gives the group "group2" and the
            // member "lna1". The byte arrays are named variables because their constData()
            // pointers must stay valid during the call to Shown.
            const QString member = QLatin1String(std::get<1>(s)).mid(5);
            const QByteArray group = member.section(QLatin1Char('.'), 0, 0).toLatin1();
            const QByteArray name = member.section(QLatin1Char('.'), 1, 1).toLatin1();
            EXPECT_EQ(Shown(std::get<0>(s), group.constData(), name.constData()), QLatin1String(std::get<3>(s)))
                << g.profile << " " << std::get<1>(s);
        }
    }
}

// A selection outside the record: Get answers the error model with the reason, Set stores
// nothing; a route the item has no slot for reads as zeros and is never written.
TEST_F(LteRxPathlossRelayTest, SelectionsOutsideTheItemTouchNothing)
{
    for (const SRxGeneration& g : kRxGenerations) {
        ConnectProfile(g);
        const QString type2 = g.version == 0 ? QString() : RouteTypeText('2');
        // Both selections name an existing band or route and go wrong only in the index, 9 against
        // a limit of 7 or 15 against 14, so the refusal must come from the index check.
        const SRxValues outside =
            g.version == 0 ? SRxValues{{"config.group1.band", "1"}, {"config.group1.temperatureIndex", "9"}}
                           : SRxValues{{"config.group1.routeType", type2}, {"config.group1.route", FirstRoute(type2)},
                                     {"config.group1.freq", "15"}};
        // Taken once, before the first Set, and compared after the second, so it covers both the
        // refused selection and the route without a slot.
        const QByteArray before = Digest(g);
        QJsonObject page = Page(outside);
        // plOffset belongs to the route records and lnaMode0 to the band table, so the page
        // carries an edit that could be stored on either kind.
        SetLteMemberValue(page, QString::fromUtf8("data.group1.plOffset"), QJsonArray{"9"});
        SetLteMemberValue(page, QString::fromUtf8("data.group1.lnaMode0"), QJsonArray{"9"});
        Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
        // The reason is searched for in the raw answer text, so the check does not depend on where
        // the error model keeps it.
        const std::string answer = Core()->GetRxPathlossCalibrationData(ToCompactModelText(page));
        EXPECT_NE(answer.find(g.version == 0 ? "temperature index 9" : "frequency index 15"), std::string::npos)
            << g.profile << " " << answer;
        EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object().contains(
            QString::fromUtf8("calDataIf")));

        // The second kind of miss: the indexes are not at fault, but the item holds no band 45 or
        // route 5000. Get then answers a normal page of zeros instead of the error model.
        const SRxValues unheld = g.version == 0 ? SRxValues{{"config.group1.band", "45"}}
                                              : SRxValues{{"config.group1.routeType", type2},
                                                        {"config.group1.route", "5000"}};
        page = Page(unheld);
        SetLteMemberValue(page, QString::fromUtf8("data.group1.plOffset"), QJsonArray{"9"});
        SetLteMemberValue(page, QString::fromUtf8("data.group1.dlFrequency"), QJsonArray{"9"});
        Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
        EXPECT_EQ(Digest(g), before) << g.profile;
        EXPECT_EQ(Shown(unheld, "group1", g.version == 0 ? "dlFrequency" : "plOffset"), QString::fromUtf8("0"))
            << g.profile;
    }
}

// Reset clears the selected V2 route after its frequencies and leaves every other route; it does
// nothing on the other generations.
TEST_F(LteRxPathlossRelayTest, ClearEmptiesTheSelectedV2RouteOnly)
{
    // Runs V2, where the clear must act, and V3, where the same request must leave the stored loss
    // in place.
    for (const SRxGeneration& g : {kRxGenerations[1], kRxGenerations[2]}) {
        ConnectProfile(g);
        const QString type1 = RouteTypeText('1');
        const SRxValues route{{"config.group1.routeType", type1}, {"config.group1.route", FirstRoute(type1)},
                            {"config.group1.powerMode", "HPM"}};
        QJsonObject page = Page(route);
        // Puts something in both parts of the record: a frequency, which must survive, and a loss
        // and an offset, which must go. Without them, the zero check below would pass on a record
        // that was empty anyway.
        SetLteMemberValue(page, QString::fromUtf8("data.group4.freq"), QJsonArray{"21150"});
        SetLteMemberValue(page, QString::fromUtf8("data.group2.lna0"), QJsonArray{"2"});
        SetLteMemberValue(page, QString::fromUtf8("data.group1.plOffset"), QJsonArray{"1"});
        Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
        auto* item = dynamic_cast<CLtePathLossCaV2*>(Core()->GetItemSlot(QLatin1String(g.routeItem))->GetObject());
        // The route's text is also its record number in the item. The following record is saved
        // before the clear, to show afterwards that it was not touched.
        const int routeIndex = FirstRoute(type1).toInt();
        const QByteArray neighbour = item->GetRecordBytes(routeIndex + 1);
        Core()->ClearRxPathlossCalibrationData(ToCompactModelText(page));
        if (g.version != 2) {
            // The value 2 stored above still reads back, so the clear did nothing here. The byte
            // checks below apply to the V2 layout only.
            EXPECT_EQ(Shown(route, "group2", "lna0"), QString::fromUtf8("2.00000")) << g.profile;
            continue;
        }
        const QByteArray cleared = item->GetRecordBytes(routeIndex);
        // Frequencies lie at the front of the record, the first one at byte 4, and hold the number
        // unscaled.
        EXPECT_EQ(RxLe16(cleared, 4), 21150);
        // Bytes 34 to 769 run from the first loss table through the offsets: element 7 of plOffset
        // lies at 754 + 14 = 768 and takes two bytes. All 736 of them must be zero.
        EXPECT_EQ(cleared.mid(34, 770 - 34), QByteArray(770 - 34, '\0'));
        EXPECT_EQ(item->GetRecordBytes(routeIndex + 1), neighbour);
    }
}
