// The TPC and APT profile pages' records and models: the page's values into the band and route
// records (only the shown temperature rows) and into the V7 APT record (over the stored bytes),
// and the records back into the page models of each generation.
#include <cstring>
#include <functional>
#include <map>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteCoreCmdBuilderV7.h"
#include "Controller/CLteDataModelResponseBuilder.h"
#include "Controller/CLteDataModelResponseBuilderV7.h"
#include "Controller/LteTpcLayouts.h"
#include "framework/model/JsonModelPath.h"
#include "LteTpcTestModels.h"
#include "testsupport/CalPageValues.h"
#include "testsupport/DistinctValues.h"

namespace {

QJsonObject ResourceModel(const char* name)
{
    return LteResourceModel(name);
}

void SetValue(QJsonObject& page, const QString& member, const QJsonValue& value)
{
    SetLteMemberValue(page, member, value);
}

// A page model as the page packages it: with both temperature indexes chosen.
QJsonObject ShownModel(const char* name, const char* paGainIndex = "1", const char* pdIndex = "1")
{
    QJsonObject model = ResourceModel(name);
    SetValue(model, QString::fromUtf8("config.group1.paGainTempIdx"), QLatin1String(paGainIndex));
    SetValue(model, QString::fromUtf8("config.group1.pdTempIdx"), QLatin1String(pdIndex));
    return model;
}

QJsonArray Column(int count, const QString& text)
{
    QJsonArray column;
    for (int i = 0; i < count; ++i)
        column.append(text);
    return column;
}

template <typename Record>
std::int16_t S16(const Record& record, std::size_t offset)
{
    std::int16_t v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(&record) + offset, sizeof v);
    return v;
}

template <typename Record>
std::uint8_t U8(const Record& record, std::size_t offset)
{
    return reinterpret_cast<const std::uint8_t*>(&record)[offset];
}

QJsonObject Parse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

QJsonValue Shown(const QJsonObject& model, int group, const QString& member)
{
    return GetJsonValueByPathConst(model,
                                   QString::fromUtf8("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue")
                                       .arg(group)
                                       .arg(member));
}

QString ErrorOf(const std::string& text)
{
    const QJsonObject model = Parse(text);
    return model.value(QString::fromUtf8("modelIntegrity")).toObject().value(QString::fromUtf8("messageList")).toArray()
        .at(0).toString();
}

}  // namespace

// The page fills one row of each temperature table: the PA-gain row of paGainTempIdx and the
// power-detector row of pdTempIdx, at the record's own row stride; every other row stays 0. Each
// point of each table holds a value no other point has, so a table or point taken for another
// shows.
TEST(LteTpcBuilderTest, TheShownTemperatureRowsLandAtTheirRecordOffsets)
{
    struct SCase {
        const char* model;
        const lte_tpc::SLayout* layout;
        int paGainIndex;
        int pdIndex;
        int paGainGroup;
        int pdGroup;
        std::size_t paGainAt[3];  // point 0 of the PA-gain row, high/middle/low
        std::size_t pdAt[3];
    };
    const SCase cases[] = {
        {"LteTpc", &lte_tpc::kBandLayout, 3, 1, 9, 10, {216, 552, 888}, {1146, 1482, 1818}},
        {"LteTpcV2", &lte_tpc::kRouteLayoutV2, 3, 1, 10, 11, {190, 430, 670}, {856, 1096, 1336}},
        {"LteTpcV3", &lte_tpc::kRouteLayoutV3, 3, 1, 8, 9, {174, 414, 654}, {840, 1080, 1320}},
        {"LteTpcV2", &lte_tpc::kRouteLayoutV2, 8, 8, 10, 11, {130 + 7 * 30, 370 + 7 * 30, 610 + 7 * 30},
         {856 + 7 * 30, 1096 + 7 * 30, 1336 + 7 * 30}},
    };
    const CLteCoreCmdBuilder builder;
    for (const SCase& c : cases) {
        QJsonObject page = ResourceModel(c.model);
        SetValue(page, QString::fromUtf8("config.group1.paGainTempIdx"), QString::number(c.paGainIndex));
        SetValue(page, QString::fromUtf8("config.group1.pdTempIdx"), QString::number(c.pdIndex));
        const int points = c.layout->points;
        const char* const gains[3] = {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"};
        const char* const pds[3] = {"paHighPd", "paMiddlePd", "paLowPd"};
        // Every point of every table a loss of its whole name in 1/32 dB that no other point has.
        quiltest::CDistinctValues distinct;
        distinct.Take(0);  // every point written shows as a non-zero cell
        std::map<QString, std::int16_t> sent;  // "group10.paHighPaGain[4]": 1/32 dB
        const auto fill = [&](int group, const char* member) {
            QJsonArray column;
            for (int p = 0; p < points; ++p) {
                const QString name = QString::fromUtf8("group%1.%2[%3]").arg(group).arg(QLatin1String(member)).arg(p);
                const std::int16_t v = std::int16_t(distinct.For(name, -32000, 32000));
                sent[name] = v;
                column.append(QString::number(double(v) / 32.0, 'f', 5));
            }
            SetValue(page, QString::fromUtf8("data.group%1.%2").arg(group).arg(QLatin1String(member)), column);
        };
        for (int i = 0; i < 3; ++i) {
            fill(c.paGainGroup, gains[i]);
            fill(c.pdGroup, pds[i]);
        }
        QByteArray bytes;
        if (c.layout == &lte_tpc::kBandLayout) {
            const SLteTpcBandRecord r = builder.GetTpcCalDataCmd(page);
            bytes = QByteArray(reinterpret_cast<const char*>(&r), int(sizeof r));
        } else if (c.layout == &lte_tpc::kRouteLayoutV2) {
            const SLteTpcRouteRecordV2 r = builder.GetTpcCalDataCmdV2(page);
            bytes = QByteArray(reinterpret_cast<const char*>(&r), int(sizeof r));
        } else {
            const SLteTpcRouteRecordV3 r = builder.GetTpcCalDataCmdV3(page);
            bytes = QByteArray(reinterpret_cast<const char*>(&r), int(sizeof r));
        }
        const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        int nonZero = 0;
        for (int i = 0; i < 3; ++i) {
            for (int p = 0; p < points; ++p) {
                const std::size_t at = std::size_t(2 * p);
                EXPECT_EQ(lte_tpc::S16At(b, c.paGainAt[i] + at),
                          sent[QString::fromUtf8("group%1.%2[%3]").arg(c.paGainGroup).arg(QLatin1String(gains[i])).arg(p)])
                    << c.model << " " << gains[i] << "[" << p << "]";
                EXPECT_EQ(lte_tpc::S16At(b, c.pdAt[i] + at),
                          sent[QString::fromUtf8("group%1.%2[%3]").arg(c.pdGroup).arg(QLatin1String(pds[i])).arg(p)])
                    << c.model << " " << pds[i] << "[" << p << "]";
            }
            for (int row = 0; row < 8; ++row)
                for (int p = 0; p < points; ++p) {
                    nonZero += lte_tpc::S16At(b, lte_tpc::CellOffset(*c.layout, c.layout->paGainTables[i], row, p)) != 0;
                    nonZero += lte_tpc::S16At(b, lte_tpc::CellOffset(*c.layout, c.layout->pdTables[i], row, p)) != 0;
                }
        }
        EXPECT_EQ(nonZero, 6 * points) << c.model << ": one row per table";
    }
}

// A temperature index outside 1 to 8 (or no number) names no row: nothing is written.
TEST(LteTpcBuilderTest, ATemperatureIndexOutsideTheTablesFillsNoRow)
{
    const CLteCoreCmdBuilder builder;
    for (const char* index : {"0", "9", "-3", "x"}) {
        QJsonObject page = ResourceModel("LteTpcV2");
        SetValue(page, QString::fromUtf8("config.group1.paGainTempIdx"), QLatin1String(index));
        SetValue(page, QString::fromUtf8("config.group1.pdTempIdx"), QLatin1String(index));
        SetValue(page, QString::fromUtf8("data.group10.paHighPaGain"), Column(15, QString::fromUtf8("1")));
        SetValue(page, QString::fromUtf8("data.group11.paHighPd"), Column(15, QString::fromUtf8("1")));
        SetValue(page, QString::fromUtf8("data.group13.ulFreq"), Column(15, QString::fromUtf8("18000")));
        const SLteTpcRouteRecordV2 r = builder.GetTpcCalDataCmdV2(page);
        SLteTpcRouteRecordV2 zero{};
        EXPECT_EQ(std::memcmp(r.paHighPaGain, zero.paHighPaGain, sizeof zero.paHighPaGain), 0) << index;
        EXPECT_EQ(std::memcmp(r.paHighPd, zero.paHighPd, sizeof zero.paHighPd), 0) << index;
        EXPECT_EQ(r.ulFreq[14], 18000) << index;  // the frequencies do not depend on the row
    }
}

// The single values of a route record: offsets, scaling and the list positions.
TEST(LteTpcBuilderTest, RouteRecordValuesTakeTheirScalingAndPositions)
{
    struct SCase {
        const char* member;  // below calDataIf
        const char* text;
        std::size_t offset;
        int width;
        int expected;
    };
    const SCase cases[] = {
        {"config.group1.band", "41", 0, 2, 41},
        {"config.group1.txRoute", "300", 2, 2, 300},
        {"config.group1.routePathType", "Filter + CCA", 4, 2, 3},
        {"config.group1.routePathType", "Filter+CCA", 4, 2, 0},
        {"config.group1.routePathType", "CCA PA Mode", 4, 2, 2},
        {"data.group1.paControlLevel", "6", 6, 1, 6},
        {"data.group12.normalTempIndex", "0", 7, 1, 255},
        {"data.group12.normalTempIndex", "4", 7, 1, 3},
        {"data.group1.hysteresisStart0", "-1", 8, 2, -32},
        {"data.group1.hysteresisEnd1", "0.5", 14, 2, 16},
        {"data.group2.paMode0", "Middle", 16, 1, 1},
        {"data.group2.paMode7", "Ultra", 23, 1, 255},
        {"data.group3.pRf0", "-1.5", 24, 2, -15},
        // A shown tenth goes back as that tenth (in single precision 0.7, 25.9 and -4.6 lie
        // just inside the next tenth toward zero); finer parts are cut toward zero.
        {"data.group3.pRf1", "0.7", 26, 2, 7},
        {"data.group3.pRf2", "25.9", 28, 2, 259},
        {"data.group3.pRf3", "-4.6", 30, 2, -46},
        {"data.group3.pRf4", "13.2", 32, 2, 132},
        {"data.group3.pRf5", "0.75", 34, 2, 7},
        {"data.group3.pRf6", "-0.75", 36, 2, -7},
        {"data.group4.paGain0", "24", 40, 2, 768},
        {"data.group5.dc2dcLevel0", "0.3V", 56, 1, 3},
        {"data.group5.dc2dcLevel1", "9.9V", 57, 1, 0},
        {"data.group6.vBiasDac2", "65535", 68, 2, -1},
        {"data.group7.vm03", "1", 83, 1, 1},
        {"data.group8.vm17", "1", 95, 1, 1},
        {"data.group9.pga12aPaGain", "2.5", 96, 2, 80},
        {"data.group9.pga12bPaGain", "1", 98, 2, 32},
        {"data.group12.couplerLossLow", "-0.5", 854, 2, -16},
    };
    const CLteCoreCmdBuilder builder;
    for (const SCase& c : cases) {
        QJsonObject page = ResourceModel("LteTpcV2");
        SetValue(page, QLatin1String(c.member), QLatin1String(c.text));
        const SLteTpcRouteRecordV2 r = builder.GetTpcCalDataCmdV2(page);
        const int got = c.width == 1 ? U8(r, c.offset) : S16(r, c.offset);
        EXPECT_EQ(got, c.expected) << c.member << " " << c.text;
    }
}

TEST(LteTpcBuilderTest, RoutePathTypeCodesCompareWholeTexts)
{
    const std::pair<const char*, int> cases[] = {{"Filter Mode", 1}, {"CCA PA Mode", 2}, {"Filter + CCA", 3},
                                                 {"Filter+CCA", 0},  {"CCA Mode", 0},    {"Normal Mode", 0},
                                                 {"filter mode", 0}, {"", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CLteCoreCmdBuilder::GetRoutePathTypeCode(QLatin1String(c.first)), c.second) << c.first;
        EXPECT_EQ(CLteCoreCmdBuilder::GetRoutePathTypeFlags(QLatin1String(c.first)), c.second) << c.first;
    }
}

// The APT builder writes the page over the stored record: what the page does not show is kept.
TEST(LteTpcBuilderTest, AptValuesGoOverTheStoredRecord)
{
    SAptProfileRecord stored;
    std::memset(&stored, 0x5A, sizeof stored);
    QJsonObject page = ResourceModel("LteAptV7");
    SetValue(page, QString::fromUtf8("data.group1.paControlLevel"), QString::fromUtf8("4"));
    SetValue(page, QString::fromUtf8("data.group2.paMode1"), QString::fromUtf8("2"));
    SetValue(page, QString::fromUtf8("data.group3.pRf1"), QString::fromUtf8("-1024"));
    SetValue(page, QString::fromUtf8("data.group3.pRf2"), QString::fromUtf8("1.5"));
    SetValue(page, QString::fromUtf8("data.group4.paGain1"), QString::fromUtf8("2.5"));
    SetValue(page, QString::fromUtf8("data.group5.dc2dcLevel1"), QString::fromUtf8("3.4V"));
    SetValue(page, QString::fromUtf8("data.group6.256QAMusage1"), QString::fromUtf8("1"));
    SetValue(page, QString::fromUtf8("data.group6.256QAMusage2"), QString::fromUtf8("2"));
    SetValue(page, QString::fromUtf8("data.group8.paLowPaGain"), Column(8, QString::fromUtf8("-1")));
    SetValue(page, QString::fromUtf8("data.group11.normalTempIndex"), QString::fromUtf8("0"));
    SetValue(page, QString::fromUtf8("data.group11.couplerLossMiddle"), QString::fromUtf8("0.5"));
    const SAptProfileRecord r = CLteCoreCmdBuilderV7().GetAptCalDataCmdV7(stored, page);

    EXPECT_EQ(std::memcmp(&r, &stored, 4), 0);  // band and route kept
    EXPECT_EQ(U8(r, 4), 0);                     // normal temperature index as given
    EXPECT_EQ(U8(r, 5), 4);
    EXPECT_EQ(U8(r, 6), 0x5A);
    EXPECT_EQ(U8(r, 7), 0x5A);
    EXPECT_EQ(U8(r, 8), 2);      // level 1: PA mode
    EXPECT_EQ(U8(r, 9), 34);     // DC-DC level position + 1
    EXPECT_EQ(U8(r, 10), 1);     // 256QAM
    EXPECT_EQ(U8(r, 11), 0x5A);  // kept
    EXPECT_EQ(S16(r, 12), -32768);
    EXPECT_EQ(S16(r, 14), 80);
    EXPECT_EQ(S16(r, 12 + 8), 0);  // a decimal point is no 16-bit number
    EXPECT_EQ(U8(r, 10 + 8), 0);   // "2" is no 256QAM use
    EXPECT_EQ(S16(r, 120), -32);   // low PA gain offset, entry 0
    EXPECT_EQ(S16(r, 134), -32);   // ... entry 7
    for (std::size_t kept : {184u, 185u, 186u, 187u, 194u, 195u})
        EXPECT_EQ(U8(r, kept), 0x5A) << kept;
    EXPECT_EQ(S16(r, 190), 16);
}

TEST(LteTpcBuilderTest, AptBlockCountFollowsTheFirstEmptyFrequency)
{
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {15, 1}, {16, 2}, {17, 2}, {48, 4}, {47, 3}, {64, 4}};
    for (const auto& c : cases) {
        QJsonObject page = ResourceModel("LteAptV7");
        QJsonArray frequencies;
        for (int p = 0; p < 64; ++p)
            frequencies.append(p < c.first ? QString::number(700000 + p) : QString::fromUtf8("0"));
        // A later non-zero value does not change the count.
        if (c.first < 63)
            frequencies.replace(63, QString::fromUtf8("5"));
        SetValue(page, QString::fromUtf8("data.group12.ulFreq"), frequencies);
        const SAptProfileRecord r = CLteCoreCmdBuilderV7().GetAptCalDataCmdV7(SAptProfileRecord{}, page);
        std::int32_t blocks = 0;
        std::memcpy(&blocks, reinterpret_cast<const char*>(&r) + 196, sizeof blocks);
        EXPECT_EQ(blocks, c.second) << c.first << " frequencies";
        std::uint32_t first = 0;
        std::memcpy(&first, reinterpret_cast<const char*>(&r) + 200, sizeof first);
        EXPECT_EQ(first, c.first > 0 ? 700000u : 0u);
    }
}

// The route record's values as the page shows them.
TEST(LteTpcBuilderTest, RouteRecordTextsOnTheV2Page)
{
    SLteTpcRouteRecordV2 r{};
    r.pRf[0] = -15;
    r.paGain[0] = 768;
    r.dc2dcLevel[0] = 34;
    r.paMode[0] = 1;
    r.paMode[3] = 3;
    r.hysteresisStart0 = -32;
    r.couplerLossHigh = 16;
    r.normalTempIndex = 0;
    r.vBiasDac[0] = -1;
    r.vm1[0] = 1;
    r.pga12aPaGain = 80;
    r.pga12bPaGain = 65535 & 0x7FFF;
    const QJsonObject model = ShownModel("LteTpcV2");
    const QJsonObject shown = Parse(CLteDataModelResponseBuilder().GetTpcDataModelV2(model, r));
    const std::tuple<int, const char*, const char*> cases[] = {
        {3, "pRf0", "-1.5"},          {4, "paGain0", "24.00000"},          {5, "dc2dcLevel0", "3.4V"},
        {2, "paMode0", "Middle"},     {2, "paMode3", "High"},              {1, "hysteresisStart0", "-1.00000"},
        {12, "couplerLossHigh", "0.50000"}, {12, "normalTempIndex", "1"},  {6, "vBiasDac0", "65535"},
        {9, "pga12aPaMode", "Middle"}, {9, "pga12bPaMode", "Middle"},      {9, "pga12aPaGain", "2.50000"},
        {9, "pga12bPaGain", "1023.96875"}, {9, "pga12bVm1", "1"},          {9, "pga12aVBiasdac", "65535"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(shown, std::get<0>(c), QLatin1String(std::get<1>(c))).toString(), QLatin1String(std::get<2>(c)))
            << std::get<1>(c);
}

// paGainTempIdx and pdTempIdx pick their rows independently; the columns are the model's
// (21 on the V0 page, 15 on the V1 page, never more than the record holds).
TEST(LteTpcBuilderTest, TheModelShowsTheRowsAndColumnsItAsksFor)
{
    SLteTpcBandRecord r{};
    for (int row = 0; row < 8; ++row)
        for (int p = 0; p < 21; ++p) {
            r.paHighPaGain[row][p] = static_cast<std::int16_t>(32 * (row + 1));
            r.paLowPd[row][p] = static_cast<std::int16_t>(-32 * (row + 1));
            r.ulFreq[p] = static_cast<std::uint16_t>(18000 + p);
        }
    struct SCase {
        const char* model;
        const char* paGainIndex;
        const char* pdIndex;
        int columnsAsked;  // 0: the model's own
        int columns;
        const char* gain;
        const char* pd;
    };
    const SCase cases[] = {
        {"LteTpc", "8", "1", 0, 21, "8.00000", "-1.00000"},
        {"LteTpc", "1", "8", 0, 21, "1.00000", "-8.00000"},
        {"LteTpcV1", "4", "4", 0, 15, "4.00000", "-4.00000"},
        {"LteTpc", "2", "2", 40, 21, "2.00000", "-2.00000"},
        {"LteTpc", "2", "2", -1, 0, "", ""},
    };
    for (const SCase& c : cases) {
        QJsonObject model = ResourceModel(c.model);
        SetValue(model, QString::fromUtf8("config.group1.paGainTempIdx"), QLatin1String(c.paGainIndex));
        SetValue(model, QString::fromUtf8("config.group1.pdTempIdx"), QLatin1String(c.pdIndex));
        if (c.columnsAsked != 0) {
            ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.data.group9.memberProperty.dimentionCount"),
                                  c.columnsAsked);
            ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.data.group10.memberProperty.dimentionCount"),
                                  c.columnsAsked);
        }
        const QJsonObject shown = Parse(CLteDataModelResponseBuilder().GetTpcDataModel(model, r));
        const QJsonArray gains = Shown(shown, 9, QString::fromUtf8("paHighPaGain")).toArray();
        const QJsonArray pds = Shown(shown, 10, QString::fromUtf8("paLowPd")).toArray();
        const QJsonArray frequencies = Shown(shown, 9, QString::fromUtf8("ulFreq")).toArray();
        ASSERT_EQ(gains.size(), c.columns) << c.model;
        ASSERT_EQ(pds.size(), c.columns) << c.model;
        ASSERT_EQ(frequencies.size(), c.columns) << c.model;
        if (c.columns == 0)
            continue;
        EXPECT_EQ(gains.last().toString(), QLatin1String(c.gain)) << c.model;
        EXPECT_EQ(pds.first().toString(), QLatin1String(c.pd)) << c.model;
        EXPECT_EQ(frequencies.last().toString(), QString::number(18000 + c.columns - 1)) << c.model;
    }
}

TEST(LteTpcBuilderTest, TheModelFailsWhereItLacksAMemberOrNamesNoRow)
{
    const CLteDataModelResponseBuilder builder;
    // V5 pages have no PGA group: served with version 4 they succeed, with version 3 they fail.
    const QJsonObject v5 = ShownModel("LteTpcV5");
    EXPECT_EQ(Parse(builder.GetTpcDataModelV3(v5, SLteTpcRouteRecordV3{}, 4)).value(QString::fromUtf8("modelName")),
              QString::fromUtf8("TPC profile"));
    EXPECT_EQ(builder.GetTpcDataModelV3(v5, SLteTpcRouteRecordV3{}, 3), GetEmptyDataModel());
    // A V2 model without its last PGA member gives the empty model.
    QJsonObject v2 = ShownModel("LteTpcV2");
    RemoveJsonValueByPath(v2, QString::fromUtf8("calDataIf.data.group9.memberProperty"), QString::fromUtf8("pga12bVm1"));
    EXPECT_EQ(builder.GetTpcDataModelV2(v2, SLteTpcRouteRecordV2{}), GetEmptyDataModel());
    // No data part: the model comes back as it was.
    QJsonObject bare = ResourceModel("LteTpc");
    ModifyJsonValueByPath(bare, QString::fromUtf8("calDataIf.data"), QJsonValue());
    EXPECT_EQ(builder.GetTpcDataModel(bare, SLteTpcBandRecord{}), ToCompactModelText(bare));
    // A temperature index outside 1 to 8 names no row to read: the error model says which.
    for (const char* index : {"0", "9", "x"}) {
        QJsonObject model = ResourceModel("LteTpcV3");
        SetValue(model, QString::fromUtf8("config.group1.pdTempIdx"), QLatin1String(index));
        SetValue(model, QString::fromUtf8("config.group1.paGainTempIdx"), QString::fromUtf8("2"));
        const QString expected = QString::fromUtf8("TPC temperature index %1 is outside 1 to 8.")
                                     .arg(QString::number(QString::fromLatin1(index).toInt()));
        EXPECT_EQ(ErrorOf(builder.GetTpcDataModelV3(model, SLteTpcRouteRecordV3{}, 3)), expected) << index;
    }
}

// A record read onto the page and written back unedited is the record: each value the page
// shows goes back as its model text, whatever the page's lists and limits offer.
TEST(LteTpcBuilderTest, AnAptRecordShownAndWrittenBackUneditedIsKept)
{
    struct SCase {
        const char* what;
        std::size_t offset;  // in the record
        int width;
        int value;
    };
    const SCase cases[] = {
        {"a section number outside the level list", offsetof(SAptProfileRecord, paSectionNumber), 1, 251},
        {"a mode map outside the mode list", offsetof(SAptProfileRecord, paModes) + 8 * 2, 1, 7},
        {"a pRf between whole dB", offsetof(SAptProfileRecord, paModes) + 4, 2, -47},
        {"a PA gain of 1/32 steps beyond six digits", offsetof(SAptProfileRecord, paModes) + 8 + 6, 2, 32001},
        {"a DC-DC level beyond the level list", offsetof(SAptProfileRecord, paModes) + 8 * 3 + 1, 1, 200},
    };
    for (const SCase& c : cases) {
        SAptProfileRecord stored{};
        auto* bytes = reinterpret_cast<unsigned char*>(&stored);
        for (int p = 0; p < 64; ++p) {
            const std::uint32_t frequency = 1920000 + 100 * std::uint32_t(p);
            std::memcpy(bytes + offsetof(SAptProfileRecord, frequencies) + 4 * p, &frequency, 4);
        }
        stored.blockCount = 4;
        const std::int16_t value = std::int16_t(c.value);
        std::memcpy(bytes + c.offset, &value, std::size_t(c.width));
        QJsonObject page = Parse(CLteDataModelResponseBuilderV7().GetAptDataModelV7(ResourceModel("LteAptV7"), stored));
        // The page hands back every shown text as it came.
        QJsonObject data = page.value(QString::fromUtf8("calDataIf")).toObject().value(QString::fromUtf8("data")).toObject();
        for (const QString& group : data.keys()) {
            const QJsonObject members = data.value(group).toObject().value(QString::fromUtf8("memberProperty")).toObject();
            for (const QString& member : members.keys())
                if (members.value(member).isObject())
                    SetValue(page, QString::fromUtf8("data.") + group + QLatin1Char('.') + member,
                             members.value(member).toObject().value(QString::fromUtf8("trait")).toObject().value(
                                 QString::fromUtf8("defaultValue")));
        }
        const SAptProfileRecord written = CLteCoreCmdBuilderV7().GetAptCalDataCmdV7(stored, page);
        EXPECT_EQ(std::memcmp(&written, &stored, sizeof stored), 0) << c.what;
    }
}

TEST(LteTpcBuilderTest, AptRecordTextsAndGroupFailures)
{
    SAptProfileRecord r{};
    r.paSectionNumber = 4;
    r.temperatureIndex = 3;
    r.paModes[0].prf = -47;
    r.paModes[1].prf = 47;
    r.paModes[2].prf = -32;
    r.paModes[0].paGain = 80;
    r.paModes[1].paGain = -1;  // 65535
    r.paModes[0].dcdcLevel = 34;
    r.paModes[9].modeMap = 2;
    r.paModes[9].qam256Usage = 1;
    r.txCompPaGain[2][63] = -32;
    r.frequencies[63] = 1920000;
    QJsonObject model = ResourceModel("LteAptV7");
    ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.data.group7.memberProperty.dimentionCount"), 32);
    const QJsonObject shown = Parse(CLteDataModelResponseBuilderV7().GetAptDataModelV7(model, r));
    const std::tuple<int, const char*, const char*> cases[] = {
        {1, "paControlLevel", "4"}, {3, "pRf1", "-1"},          {3, "pRf2", "1"},      {3, "pRf3", "-1"},
        {4, "paGain1", "2.5"},      {4, "paGain2", "2047.96875"},  {5, "dc2dcLevel1", "3.4V"},
        {5, "dc2dcLevel2", "0.0V"}, {2, "paMode10", "2"},       {6, "256QAMusage10", "1"},
        {11, "normalTempIndex", "3"}, {11, "couplerLossLow", "0.00000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(shown, std::get<0>(c), QLatin1String(std::get<1>(c))).toString(), QLatin1String(std::get<2>(c)))
            << std::get<1>(c);
    const QJsonArray low = Shown(shown, 7, QString::fromUtf8("paLowPaGain")).toArray();
    ASSERT_EQ(low.size(), 64);  // whatever the model's column count
    EXPECT_EQ(low.last().toString(), QString::fromUtf8("-1.00000"));
    EXPECT_EQ(Shown(shown, 8, QString::fromUtf8("paHighPaGain")).toArray().size(), 8);
    EXPECT_EQ(Shown(shown, 12, QString::fromUtf8("ulFreq")).toArray().last().toString(), QString::fromUtf8("1920000"));

    QJsonObject lacking = ResourceModel("LteAptV7");
    RemoveJsonValueByPath(lacking, QString::fromUtf8("calDataIf.data.group6.memberProperty"), QString::fromUtf8("256QAMusage7"));
    EXPECT_EQ(ErrorOf(CLteDataModelResponseBuilderV7().GetAptDataModelV7(lacking, r)),
              QString::fromUtf8("Update 256QAMusage failed"));
    // A TPC page's model (levels 0 to 7) fails at the eighth level.
    EXPECT_EQ(ErrorOf(CLteDataModelResponseBuilderV7().GetAptDataModelV7(ResourceModel("LteTpcV5"), r)),
              QString::fromUtf8("Update pa mode failed"));
    EXPECT_EQ(ErrorOf(CLteDataModelResponseBuilderV7().GetAptDataModelV7(QJsonObject(), r)),
              QString::fromUtf8("Update PA control level failed"));
}

// Every member of each TPC and APT page, a value of its whole name that no other member of its
// kind has, goes into the record and comes back under its own name.
TEST(LteTpcBuilderTest, EveryMemberOfEachPageComesBackUnderItsOwnName)
{
    const CLteCoreCmdBuilder builder;
    const CLteDataModelResponseBuilder response;
    struct SCase {
        const char* model;
        std::function<std::string(const QJsonObject&)> roundTrip;  // page in, shown model out
    };
    const SCase cases[] = {
        {"LteTpc", [&](const QJsonObject& p) { return response.GetTpcDataModel(p, builder.GetTpcCalDataCmd(p)); }},
        {"LteTpcV1", [&](const QJsonObject& p) { return response.GetTpcDataModel(p, builder.GetTpcCalDataCmd(p)); }},
        {"LteTpcV2", [&](const QJsonObject& p) { return response.GetTpcDataModelV2(p, builder.GetTpcCalDataCmdV2(p)); }},
        {"LteTpcV3", [&](const QJsonObject& p) { return response.GetTpcDataModelV3(p, builder.GetTpcCalDataCmdV3(p), 3); }},
        {"LteTpcV5", [&](const QJsonObject& p) { return response.GetTpcDataModelV3(p, builder.GetTpcCalDataCmdV3(p), 4); }},
        {"LteAptV7",
         [&](const QJsonObject& p) {
             return CLteDataModelResponseBuilderV7().GetAptDataModelV7(
                 p, CLteCoreCmdBuilderV7().GetAptCalDataCmdV7(SAptProfileRecord{}, p));
         }},
    };
    for (const SCase& c : cases) {
        std::string shown;
        const quiltest::SCalRoundTrip trip = quiltest::CalPageRoundTrip(
            ShownModel(c.model, "3", "6"), [](const std::string&) {},
            [&](const std::string& page) { return shown = c.roundTrip(Parse(page)); }, quiltest::FixedStep(0.5));
        ASSERT_GT(trip.given.size(), 40) << c.model;
        ASSERT_TRUE(Parse(shown).contains(QString::fromUtf8("calDataIf"))) << c.model << ": " << ErrorOf(shown).toStdString();
        EXPECT_EQ(quiltest::CalPageDifferences(trip.given, trip.shown), QStringList()) << c.model;
    }
}
