// The RSRP/RSRQ report rows of every generation and the clean operations: records in, table
// rows and cells of the page model out.
#include <cstring>

#include <gtest/gtest.h>

#include <QJsonArray>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "Controller/CLteDataModelResponseBuilderV7.h"
#include "Controller/LteReportTable.h"
#include "testsupport/PageModelFixture.h"
#include "framework/model/JsonModelPath.h"

namespace lte_rsrp_rsrq_builder_test {

const QStringList kV1Members{"mainRsrp", "divRsrp", "mainRsrq", "divRsrq", "mainRssi",
                             "divRssi",  "badBlk",  "goodBlk",  "totalBlk", "bler"};
const QStringList kTwoPaths{"RSRP0", "RSRP1", "RSRQ0", "RSRQ1", "RSSI0", "RSSI1", "BadBLK", "GoodBLK", "TotalBLK", "BLER"};
const QStringList kFourPaths{"RSRP0", "RSRP1", "RSRP2", "RSRP3", "RSRQ0", "RSRQ1",   "RSRQ2",    "RSRQ3",
                             "RSSI0", "RSSI1", "RSSI2", "RSSI3", "BadBLK", "GoodBLK", "TotalBLK", "BLER"};
const QStringList kMimo{"2x2", "4x4"};
const QStringList kCc{"1st", "2nd", "3rd", "4th", "5th"};
const CLteDataModelResponseBuilder kBuilder;

// A report table group as the page models declare it, holding `rows` rows named 1.. (or the
// given names).
QJsonObject Table(const QStringList& members, const QStringList& rowNames = {})
{
    QJsonObject properties;
    for (const QString& m : members) {
        QJsonObject cells{{"caption", m}, {"trait", QJsonObject{{"dataType", "label"}}}};
        for (const QString& row : rowNames)
            cells.insert(row, QJsonObject{{"defaultValue", "old"}});
        properties.insert(m, cells);
    }
    return QJsonObject{{"groupType", 2},
                       {"memberList", QJsonArray::fromStringList(members)},
                       {"instanceList", QJsonArray::fromStringList(rowNames)},
                       {"instanceProperty", QJsonObject()},
                       {"memberProperty", properties}};
}

QStringList Names(int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QString::number(i);
    return names;
}

void SetGroup(QJsonObject* model, const QString& group, const QJsonObject& table)
{
    QJsonObject cmdIf = model->value("cmdIf").toObject();
    QJsonObject response = cmdIf.value("response").toObject();
    response.insert(group, table);
    cmdIf.insert("response", response);
    model->insert("cmdIf", cmdIf);
}

QJsonObject Model(const QJsonObject& group1, const QJsonObject& group2 = {},
                  std::initializer_list<SPageModelMember> request = {})
{
    QJsonObject model = MakePageModel(request);
    SetGroup(&model, "group1", group1);
    if (!group2.isEmpty())
        SetGroup(&model, "group2", group2);
    return model;
}

QStringList Rows(const QJsonObject& model, const QString& group)
{
    QStringList rows;
    for (const QJsonValue& v : GetJsonValueByPathConst(model, "cmdIf.response." + group + ".instanceList").toArray())
        rows << v.toString();
    return rows;
}

QString Cell(const QJsonObject& model, const QString& group, const QString& member, const QString& row)
{
    const QJsonValue v = GetJsonValueByPathConst(model, "cmdIf.response." + group + ".memberProperty." + member);
    return v.toObject().value(row).toObject().value("defaultValue").toString(QString::fromUtf8("<none>"));
}

QStringList NoData(int n)
{
    QStringList cells;
    for (int i = 0; i < n; ++i)
        cells << QString::fromUtf8("NO DATA");
    return cells;
}

QStringList RowCells(const QJsonObject& model, const QString& group, const QStringList& members, const QString& row)
{
    QStringList cells;
    for (const QString& m : members)
        cells << Cell(model, group, m, row);
    return cells;
}

ERfTestCmdGetMixRxRpt NormalRecord(int count, std::uint32_t good, std::uint32_t bad)
{
    ERfTestCmdGetMixRxRpt r{};
    r.reportNum = std::uint8_t(count);
    for (int i = 0; i < QUIL_LTE_MIX_RX_REPORTS; ++i) {
        r.mainRsrp[i] = std::int16_t(-128 * (80 + i));
        r.divRsrp[i] = std::int16_t(-128 * (81 + i) - 64);
        r.mainRsrq[i] = std::int16_t(-128 * 10 - i);
        r.divRsrq[i] = std::int16_t(-128 * 11);
        r.mainRssi[i] = std::int16_t(-128 * 60);
        r.divRssi[i] = std::int16_t(-128 * 61 + 32);
    }
    r.goodBlk = good;
    r.badBlk = bad;
    return r;
}

ERfTestResultGetMixRxRpt_CaMode_V5 RecordV5(int count, std::uint32_t good, std::uint32_t bad)
{
    ERfTestResultGetMixRxRpt_CaMode_V5 r{};
    r.reportNum = std::uint8_t(count);
    for (int path = 0; path < 4; ++path) {
        for (int i = 0; i < QUIL_LTE_MIX_RX_REPORTS; ++i) {
            r.rsrp[path][i] = std::int16_t(-128 * (90 + path) - i);
            r.rsrq[path][i] = std::int16_t(-128 * (5 + path));
            r.rssi[path][i] = std::int16_t(-128 * (50 + path));
        }
    }
    r.goodBlk = good;
    r.badBlk = bad;
    return r;
}

TEST(LteRsrpRsrqBuilderTest, SignalValuesAreSixteenBitSteps)
{
    const struct {
        std::int16_t value;
        const char* text;
    } cases[] = {{256, "2.00"}, {-1, "-0.01"}, {0, "0.00"}, {-32768, "-256.00"}, {32767, "255.99"}, {-10304, "-80.50"}};
    for (const auto& c : cases)
        EXPECT_EQ(LteReportTable::SignalText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// BLER per generation: V0 ratio with 2 decimals, V1 the general form, V2 on percent.
TEST(LteRsrpRsrqBuilderTest, BlockCellsAndBlerPerGeneration)
{
    using F = LteReportTable::EBlerForm;
    const struct {
        std::uint32_t good, bad;
        const char* total;
        const char *v0, *v1, *v2;
    } cases[] = {
        {0, 0, "0", "NAN", "NAN", "NAN"},
        {0, 5, "5", "1.00", "1", "100"},
        {3, 1, "4", "0.25", "0.25", "25"},
        {2, 1, "3", "0.33", "0.333333", "33"},
        {1000, 0, "1000", "0.00", "0", "0"},
        // The 32-bit total wraps as the target's counters do: no blocks, no rate.
        {0xFFFFFFFFu, 1, "0", "NAN", "NAN", "NAN"},
    };
    for (const auto& c : cases) {
        const QString good = QString::number(c.good), bad = QString::number(c.bad);
        EXPECT_EQ(LteReportTable::BlockCells(c.good, c.bad, F::Fixed2), (QStringList{bad, good, c.total, c.v0}));
        EXPECT_EQ(LteReportTable::BlockCells(c.good, c.bad, F::General6).last(), QString::fromLatin1(c.v1));
        EXPECT_EQ(LteReportTable::BlockCells(c.good, c.bad, F::Percent).last(), QString::fromLatin1(c.v2));
    }
}

TEST(LteRsrpRsrqBuilderTest, RowsContinueAfterTheListedRowsWithTheirOwnValues)
{
    QJsonObject model = Model(Table(kV1Members, Names(1, 5)));
    kBuilder.MixRxNormalModeResultUpdateV1(model, NormalRecord(3, 3, 1));
    EXPECT_EQ(Rows(model, "group1"), Names(1, 8));
    EXPECT_EQ(RowCells(model, "group1", kV1Members, "6"),
              (QStringList{"-80.00", "-81.50", "-10.00", "-11.00", "-60.00", "-60.75", "1", "3", "4", "0.25"}));
    EXPECT_EQ(Cell(model, "group1", "mainRsrp", "8"), "-82.00");
    EXPECT_EQ(Cell(model, "group1", "mainRsrq", "8"), "-10.02");
    EXPECT_EQ(Cell(model, "group1", "bler", "8"), "0.25");
    EXPECT_EQ(Cell(model, "group1", "mainRsrp", "5"), "old");
}

TEST(LteRsrpRsrqBuilderTest, FirstGenerationNamesAfterInstanceOneAndRestartsAfterClean)
{
    QJsonObject model = Model(Table(kV1Members, {"Instance1"}));
    kBuilder.MixRxResultUpdate(model, NormalRecord(2, 3, 1));
    EXPECT_EQ(Rows(model, "group1"), (QStringList{"Instance1", "2", "3"}));
    EXPECT_EQ(Cell(model, "group1", "bler", "2"), "0.25");
    // No reports: the first generation adds nothing.
    kBuilder.MixRxResultUpdate(model, ERfTestCmdGetMixRxRpt{});
    EXPECT_EQ(Rows(model, "group1").size(), 3);
    kBuilder.CleanMixRxReport(model);
    EXPECT_TRUE(Rows(model, "group1").isEmpty());
    kBuilder.MixRxResultUpdate(model, NormalRecord(1, 0, 0));
    EXPECT_EQ(Rows(model, "group1"), QStringList{"1"});
    EXPECT_EQ(Cell(model, "group1", "bler", "1"), "NAN");
}

// A failed or empty report reaches the builders as a zeroed record.
TEST(LteRsrpRsrqBuilderTest, EmptyReportAddsOneNoDataRowFromV1On)
{
    const QStringList noData = NoData(6);
    const QStringList zeroBlocks{"0", "0", "0", "NAN"};
    {
        QJsonObject model = Model(Table(kV1Members));
        kBuilder.MixRxNormalModeResultUpdateV1(model, ERfTestCmdGetMixRxRpt{});
        EXPECT_EQ(RowCells(model, "group1", kV1Members, "1"), noData + zeroBlocks);
    }
    {
        QJsonObject model = Model(Table(kTwoPaths));
        kBuilder.MixRxResultUpdateV2(model, ERfTestCmdGetMixRxRpt_CaMode_V2{});
        EXPECT_EQ(RowCells(model, "group1", kTwoPaths, "1"), noData + zeroBlocks);
    }
    {
        QJsonObject model = Model(Table(kTwoPaths), Table(kFourPaths), {{2, "mimo", "4x4", kMimo}});
        ERfTestResultGetMixRxRpt_CaMode_V5 empty = RecordV5(0, 7, 1);
        kBuilder.MixRxResultUpdateV5(model, empty);
        EXPECT_EQ(RowCells(model, "group2", kFourPaths, "1"),
                  NoData(12) + QStringList({"1", "7", "8", "13"}));
        EXPECT_TRUE(Rows(model, "group1").isEmpty());
    }
}

TEST(LteRsrpRsrqBuilderTest, CarrierAggregationRecordFillsEachCarriersTable)
{
    QJsonObject model = Model(Table(kV1Members), Table(kV1Members, Names(1, 4)));
    ERfTestCmdGetMixRxRpt_CaMode r{};
    r.reportNum[0] = 2;
    r.reportNum[1] = 0;
    r.mainRsrp[0][1] = -128 * 70;
    r.mainRsrp[1][0] = -128 * 99;
    r.goodBlk[0] = 3;
    r.badBlk[0] = 1;
    r.goodBlk[1] = 0;
    r.badBlk[1] = 5;
    kBuilder.MixRxCaModeResultUpdateV1(model, r);
    EXPECT_EQ(Rows(model, "group1"), Names(1, 2));
    EXPECT_EQ(Cell(model, "group1", "mainRsrp", "2"), "-70.00");
    EXPECT_EQ(Cell(model, "group1", "bler", "1"), "0.25");
    EXPECT_EQ(Rows(model, "group2"), Names(1, 5));
    EXPECT_EQ(RowCells(model, "group2", kV1Members, "5"),
              NoData(6) + QStringList({"5", "0", "5", "1"}));
}

TEST(LteRsrpRsrqBuilderTest, CountsAboveTheListLengthAreCut)
{
    {
        QJsonObject model = Model(Table(kV1Members));
        kBuilder.MixRxNormalModeResultUpdateV1(model, NormalRecord(12, 1, 1));
        EXPECT_EQ(Rows(model, "group1"), Names(1, 10));
        EXPECT_EQ(Cell(model, "group1", "mainRsrp", "10"), "-89.00");
    }
    {
        QJsonObject model = Model(Table(kTwoPaths));
        ERfTestCmdGetMixRxRpt_CaMode_V2 r{};
        r.reportNum = 255;
        r.rsrp0[39] = 256;
        r.goodBlk[0] = 3;
        r.badBlk[0] = 1;
        r.goodBlk[1] = 100;  // only the first counters count
        kBuilder.MixRxResultUpdateV2(model, r);
        EXPECT_EQ(Rows(model, "group1"), Names(1, 40));
        EXPECT_EQ(RowCells(model, "group1", kTwoPaths, "40"),
                  (QStringList{"2.00", "0.00", "0.00", "0.00", "0.00", "0.00", "1", "3", "4", "25"}));
    }
}

// V5 follows request group2's mimo; V7 the mimo of the carrier measureCC names.
TEST(LteRsrpRsrqBuilderTest, MimoModeChoosesTheTable)
{
    const struct {
        const char* name;
        const char* measureCC;  // nullptr: a V5 model
        const char* mimo;       // of the carrier that counts
        bool fourPaths;
    } cases[] = {
        {"V5 4x4", nullptr, "4x4", true},
        {"V5 2x2", nullptr, "2x2", false},
        {"V7 3rd on 4x4", "3rd", "4x4", true},
        {"V7 3rd on 2x2", "3rd", "2x2", false},
        {"V7 5th on 4x4", "5th", "4x4", true},
        {"V7 unknown carrier", "6th", "4x4", false},
    };
    for (const auto& c : cases) {
        QJsonObject model;
        if (c.measureCC == nullptr) {
            model = Model(Table(kTwoPaths), Table(kFourPaths), {{2, "mimo", c.mimo, kMimo}});
            kBuilder.MixRxResultUpdateV5(model, RecordV5(2, 3, 1));
        } else {
            // The other carriers hold the opposite mode, so following the wrong one shows.
            const QString other = QString::fromLatin1(c.mimo) == "4x4" ? "2x2" : "4x4";
            const int group = kCc.indexOf(QString::fromLatin1(c.measureCC)) + 2;
            model = Model(Table(kTwoPaths), Table(kFourPaths),
                          {{1, "measureCC", c.measureCC, kCc},
                           {2, "mimo", group == 2 ? c.mimo : other, kMimo},
                           {3, "mimo", group == 3 ? c.mimo : other, kMimo},
                           {4, "mimo", group == 4 ? c.mimo : other, kMimo},
                           {5, "mimo", group == 5 ? c.mimo : other, kMimo},
                           {6, "mimo", group == 6 ? c.mimo : other, kMimo}});
            CLteDataModelResponseBuilderV7().RsrpRsrqRxResultUpdateV7(model, RecordV5(2, 3, 1));
        }
        const QString written = c.fourPaths ? "group2" : "group1";
        const QString untouched = c.fourPaths ? "group1" : "group2";
        EXPECT_EQ(Rows(model, written), Names(1, 2)) << c.name;
        EXPECT_TRUE(Rows(model, untouched).isEmpty()) << c.name;
        if (c.fourPaths) {
            EXPECT_EQ(RowCells(model, "group2", kFourPaths, "2"),
                      (QStringList{"-90.01", "-91.01", "-92.01", "-93.01", "-5.00", "-6.00", "-7.00", "-8.00",
                                   "-50.00", "-51.00", "-52.00", "-53.00", "1", "3", "4", "25"}))
                << c.name;
        } else {
            EXPECT_EQ(RowCells(model, "group1", kTwoPaths, "2"),
                      (QStringList{"-90.01", "-91.01", "-5.00", "-6.00", "-50.00", "-51.00", "1", "3", "4", "25"}))
                << c.name;
            // Paths 2 and 3 never reach the two-path table.
            EXPECT_FALSE(GetJsonValueByPathConst(model, "cmdIf.response.group1.memberProperty").toObject().contains("RSRP2"));
        }
    }
}

TEST(LteRsrpRsrqBuilderTest, CleanLeavesNoRowNorCellBehind)
{
    QJsonObject model = Model(Table(kTwoPaths, Names(1, 3)), Table(kFourPaths, Names(1, 2)));
    kBuilder.CleanMixRxReportV5(model);
    for (const QString group : {"group1", "group2"}) {
        EXPECT_TRUE(Rows(model, group).isEmpty()) << group.toStdString();
        const QJsonObject properties =
            GetJsonValueByPathConst(model, "cmdIf.response." + group + ".memberProperty").toObject();
        for (const QString& member : properties.keys()) {
            const QJsonObject cells = properties.value(member).toObject();
            EXPECT_EQ(cells.keys(), (QStringList{"caption", "trait"})) << member.toStdString();
        }
    }
    QJsonObject v1 = Model(Table(kV1Members, Names(1, 2)), Table(kV1Members, Names(1, 1)));
    kBuilder.CleanMixRxReportV1(v1);
    EXPECT_TRUE(Rows(v1, "group1").isEmpty());
    EXPECT_TRUE(Rows(v1, "group2").isEmpty());
    EXPECT_EQ(Cell(v1, "group2", "bler", "1"), "<none>");
    QJsonObject v2 = Model(Table(kTwoPaths, Names(1, 2)));
    kBuilder.CleanMixRxReportV2(v2);
    EXPECT_TRUE(Rows(v2, "group1").isEmpty());
    EXPECT_EQ(Cell(v2, "group1", "BLER", "2"), "<none>");
}

// A model of another shape loses only the cells it has no place for; nothing is created.
TEST(LteRsrpRsrqBuilderTest, MissingGroupsAndMembersAreSkipped)
{
    QJsonObject noTable = MakePageModel({});
    const QJsonObject before = noTable;
    kBuilder.MixRxNormalModeResultUpdateV1(noTable, NormalRecord(2, 1, 1));
    kBuilder.CleanMixRxReportV1(noTable);
    EXPECT_EQ(noTable, before);

    QJsonObject partial = Model(Table({"mainRsrp", "bler"}));
    kBuilder.MixRxNormalModeResultUpdateV1(partial, NormalRecord(1, 3, 1));
    EXPECT_EQ(Rows(partial, "group1"), QStringList{"1"});
    EXPECT_EQ(Cell(partial, "group1", "mainRsrp", "1"), "-80.00");
    EXPECT_EQ(Cell(partial, "group1", "bler", "1"), "0.25");
    EXPECT_FALSE(GetJsonValueByPathConst(partial, "cmdIf.response.group1.memberProperty").toObject().contains("divRsrp"));
}

}  // namespace lte_rsrp_rsrq_builder_test
