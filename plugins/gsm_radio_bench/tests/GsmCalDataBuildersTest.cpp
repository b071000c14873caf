// The GSM calibration-data builders on small page models: fixed-point forms, the path-loss byte
// orders of the four layouts, the TX rollback, and the GMSK and EPSK power-control merges with
// their formats (PCL DACs by TX PCL version, Q14 and offset-Q3 weights and compensation, the PA
// bias table, the 5x5 battery compensation).
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CGsmBenchCore.h"
#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/PageModelFixture.h"

namespace {

using B = CGsmCoreCmdBuilder;
using W = CGsmDataModelResponseBuilder;

// A calibration page: each member of "calDataIf.data.group<N>" with its value and an empty shown
// value; a value with commas is a table column.
struct SCalMember {
    int group;
    QString name;
    QString value;
};

QJsonObject CalPage(const std::vector<SCalMember>& members, const QString& pcl = QString(),
                    const QStringList& pclList = {})
{
    QJsonObject data;
    for (const SCalMember& m : members) {
        const QString group = QString::fromUtf8("group%1").arg(m.group);
        QJsonObject g = data.value(group).toObject();
        QJsonObject values = g.value(QString::fromUtf8("memberValue")).toObject();
        QJsonObject props = g.value(QString::fromUtf8("memberProperty")).toObject();
        if (m.value.contains(QLatin1Char(',')))
            values.insert(m.name, QJsonArray::fromStringList(m.value.split(QLatin1Char(','))));
        else
            values.insert(m.name, m.value);
        props.insert(m.name, QJsonObject{{"trait", QJsonObject{{"defaultValue", QString()}}}});
        g.insert(QString::fromUtf8("memberValue"), values);
        g.insert(QString::fromUtf8("memberProperty"), props);
        data.insert(group, g);
    }
    const QJsonObject pclIdx{
        {"subscribeValue", "config.group1.memberProperty.band"},
        {"trait", QJsonObject{{"dataType", "list"}, {"valuePair", QJsonObject{{"GSM900", QJsonArray::fromStringList(pclList)}}}}}};
    QJsonObject config{{"group1", QJsonObject{{"groupType", 1},
                                              {"memberValue", QJsonObject{{"band", "GSM900"}, {"pclIdx", pcl}}},
                                              {"memberProperty", QJsonObject{{"pclIdx", pclIdx}}}}}};
    return QJsonObject{{"calDataIf", QJsonObject{{"data", data}, {"config", config}}}};
}

QJsonValue Shown(const QJsonObject& model, int group, const QString& member)
{
    return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.").arg(group) + member +
                                              QString::fromUtf8(".trait.defaultValue"));
}

QJsonObject Parse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

TEST(GsmCalDataBuildersTest, FixedPointFormsRoundAsTheTargetExpects)
{
    const struct {
        double x;
        int q3, offsetQ3, q14;
    } cases[] = {{1.5, 12, 4108, 24576}, {0.1, 0, 4097, 1638}, {-512, -4096, 0, -8388607}, {-1.3, -10, 4086, -21298},
                 {1.9, 15, 4111, 31130}, {12.5, 100, 4196, 204800}};
    for (const auto& c : cases) {
        EXPECT_EQ(B::Q3(c.x), c.q3) << c.x;
        EXPECT_EQ(B::OffsetQ3(c.x), c.offsetQ3) << c.x;
        EXPECT_EQ(B::Q14(c.x), c.q14) << c.x;
    }
    const struct {
        double dB;
        int byte;
    } losses[] = {{-2.375, -19}, {15.875, 127}, {-16, -128}, {0.1, 0}};
    for (const auto& l : losses)
        EXPECT_EQ(B::Loss(l.dB), l.byte) << l.dB;
    EXPECT_EQ(B::PaGain(1.5), 48);
    EXPECT_EQ(W::Q14Text(24576, 5), QString::fromUtf8("1.50000"));
    EXPECT_EQ(W::OffsetQ3Text(4086), QString::fromUtf8("-1.250"));
    EXPECT_EQ(W::Q3Text(100), QString::fromUtf8("12.500"));
}

// A shown Q14 weight gives its word back when written unedited, and a cell of five decimals
// shows its held value at them: the value at those decimals where that text is the value itself,
// else the value whole ("1.0079" of 16513 would be shown 1.00790 where the handset holds 1.00787).
TEST(GsmCalDataBuildersTest, TheShownQ14TextIsTheHeldValue)
{
    const struct {
        int word;
        const char* text;
    } cases[] = {{16384, "1.00000"}, {24576, "1.50000"}, {16513, "1.00787353515625"}, {4146, "0.2530517578125"},
                 {65535, "3.99993896484375"}, {1, "0.00006103515625"}, {0, "0.00000"}};
    for (const auto& c : cases)
        EXPECT_EQ(W::Q14Text(c.word, 5), QLatin1String(c.text)) << c.word;
    // Every word of the 16-bit fields, shown as a five-decimal cell shows its text.
    QStringList wrong;
    for (int word = 0; word <= 0xFFFF; ++word) {
        const QString text = W::Q14Text(word, 5);
        const QString shown = QString::number(text.toDouble(), 'f', 5);
        if (B::Q14(text.toDouble()) != word || shown != QString::number(word / 16384.0, 'f', 5))
            wrong << QString::number(word) + QLatin1Char(' ') + text;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.mid(0, 10).join(QLatin1String(", ")).toStdString();
}

// Thirteen texts of one value; the first entry differs.
QString Column(const QString& first, const QString& rest)
{
    QStringList texts;
    for (int k = 0; k < 13; ++k)
        texts << (k == 0 ? first : rest);
    return texts.join(QLatin1Char(','));
}

// A loss column the page does not show on this handset (the middle and low LNA losses without
// their support, the sawless loss without its own) carries no value: the record keeps the losses
// it holds there, a 0 as any other, and the shown columns still land.
TEST(GsmCalDataBuildersTest, PathLossColumnsThePageDoesNotShowKeepTheRecordsLosses)
{
    QJsonObject page = CalPage({{1, "arfcn", Column("-1", "10")},
                                {1, "loss0", Column("-2.375", "0")},
                                {1, "loss1", Column("1", "0")},
                                {1, "loss2", Column("2", "0")},
                                {1, "loss3", Column("3", "0")}});
    // The page leaves the column out: not supported, and no values of it.
    const auto hide = [&page](const char* member) {
        QJsonObject data = page["calDataIf"].toObject()["data"].toObject();
        QJsonObject group = data["group1"].toObject();
        QJsonObject memberValue = group["memberValue"].toObject();
        memberValue.remove(QLatin1String(member));
        QJsonObject memberProperty = group["memberProperty"].toObject();
        QJsonObject property = memberProperty[QLatin1String(member)].toObject();
        property.insert(QStringLiteral("defaultSupport"), 0);
        memberProperty.insert(QLatin1String(member), property);
        group.insert(QStringLiteral("memberValue"), memberValue);
        group.insert(QStringLiteral("memberProperty"), memberProperty);
        data.insert(QStringLiteral("group1"), group);
        QJsonObject cal = page["calDataIf"].toObject();
        cal.insert(QStringLiteral("data"), data);
        page.insert(QStringLiteral("calDataIf"), cal);
    };
    for (const char* member : {"loss1", "loss2"})
        hide(member);
    agcPathLoss_T held;
    std::memset(&held, 0x55, sizeof held);
    held.entries[1].losses[2] = 0;
    const agcPathLoss_T v1 = B::GetPathlossCmd(page, held);
    EXPECT_EQ(RecordHex(v1.entries[0]), QString::fromUtf8("ffffed555555"));
    EXPECT_EQ(v1.entries[1].losses[1], 0x55);
    EXPECT_EQ(v1.entries[1].losses[2], 0);
    hide("loss3");
    agcPathLossV2_T heldV2;
    std::memset(&heldV2, 0x66, sizeof heldV2);
    const agcPathLossV2_T v2 = B::GetPathlossCmdV2(page, heldV2);
    EXPECT_EQ(RecordHex(v2.entries[0]), QString::fromUtf8("ffffed666666"));
}

TEST(GsmCalDataBuildersTest, PathLossColumnsLandInEachLayoutsBytes)
{
    const QJsonObject page = CalPage({{1, "arfcn", Column("-1", "10")},
                                      {1, "loss0", Column("-2.375", "0")},
                                      {1, "loss1", Column("1", "0")},
                                      {1, "loss2", Column("2", "0")},
                                      {1, "loss3", Column("3", "0")},
                                      {1, "loss4", Column("4", "0")},
                                      {1, "loss5", Column("15.875", "0")}});
    agcPathLoss_T v1;
    std::memset(&v1, 0x55, sizeof v1);
    v1 = B::GetPathlossCmd(page, v1);
    EXPECT_EQ(RecordHex(v1.entries[0]), QString::fromUtf8("ffffed081055"));  // byte 5 reserved, kept
    const agcPathLossV2_T v2 = B::GetPathlossCmdV2(page, agcPathLossV2_T{});
    EXPECT_EQ(RecordHex(v2.entries[0]), QString::fromUtf8("ffffed081810"));  // loss3 in byte 4, loss2 in byte 5
    const agcPathLossV3_T v3 = B::GetPathlossCmdV3(page, agcPathLossV3_T{});
    EXPECT_EQ(RecordHex(v3.entries[0]), QString::fromUtf8("ffffed081810207f"));
    EXPECT_EQ(v3.entries[12].arfcn, 10);

    QJsonObject v5page = page;
    {
        QJsonObject data = v5page["calDataIf"].toObject()["data"].toObject();
        data.insert(QString::fromUtf8("group2"), data.value(QString::fromUtf8("group1")));
        QJsonObject cal = v5page["calDataIf"].toObject();
        cal.insert(QString::fromUtf8("data"), data);
        v5page.insert(QString::fromUtf8("calDataIf"), cal);
    }
    const agcPathLossOneBandV5_T v5 = B::GetPathlossCmdV5(v5page, agcPathLossOneBandV5_T{});
    EXPECT_EQ(RecordHex(v5.main[0]), QString::fromUtf8("ffff08101820ed7f"));  // loss0 in byte 6
    EXPECT_EQ(RecordHex(v5.diversity[0]), RecordHex(v5.main[0]));

    // And back: every column 13 texts, losses with three decimals.
    QJsonObject shown = page;
    agcPathLossV2_T edge = v2;
    edge.entries[1].losses[0] = std::int8_t(0x80);
    edge.entries[1].losses[1] = 0x7F;
    W::UpdatePathlossDataModelV2(shown, edge);
    EXPECT_EQ(Shown(shown, 1, "arfcn").toArray().size(), 13);
    EXPECT_EQ(Shown(shown, 1, "arfcn").toArray().at(0).toString(), QString::fromUtf8("-1"));
    EXPECT_EQ(Shown(shown, 1, "loss0").toArray().at(0).toString(), QString::fromUtf8("-2.375"));
    EXPECT_EQ(Shown(shown, 1, "loss0").toArray().at(1).toString(), QString::fromUtf8("-16.000"));
    EXPECT_EQ(Shown(shown, 1, "loss1").toArray().at(1).toString(), QString::fromUtf8("15.875"));
    EXPECT_EQ(Shown(shown, 1, "loss3").toArray().at(0).toString(), QString::fromUtf8("3.000"));
    EXPECT_EQ(Shown(shown, 1, "loss2").toArray().at(0).toString(), QString::fromUtf8("2.000"));
    QJsonObject shown5 = v5page;
    W::UpdatePathlossDataModelV5(shown5, v5);
    EXPECT_EQ(Shown(shown5, 2, "loss0").toArray().at(0).toString(), QString::fromUtf8("-2.375"));
    EXPECT_EQ(Shown(shown5, 2, "loss5").toArray().at(0).toString(), QString::fromUtf8("15.875"));
}

TEST(GsmCalDataBuildersTest, PathLossStopsAtAMissingColumnAndWritesNothingWithoutData)
{
    // Without loss2 the older layout keeps loss0 and loss1 but writes no ARFCN; V2 keeps the ARFCN.
    QJsonObject v1 = CalPage({{1, "arfcn", "0"}, {1, "loss0", "0"}, {1, "loss1", "0"}});
    W::UpdatePathlossDataModel(v1, agcPathLoss_T{});
    EXPECT_EQ(Shown(v1, 1, "loss1").toArray().size(), 13);
    EXPECT_EQ(Shown(v1, 1, "arfcn").toString(), QString());
    QJsonObject v2 = CalPage({{1, "arfcn", "0"}, {1, "loss0", "0"}, {1, "loss1", "0"}});
    W::UpdatePathlossDataModelV2(v2, agcPathLossV2_T{});
    EXPECT_EQ(Shown(v2, 1, "arfcn").toArray().size(), 13);
    QJsonObject none;
    W::UpdatePathlossDataModelV3(none, agcPathLossV3_T{});
    EXPECT_FALSE(none.value(QString::fromUtf8("calDataIf")).isObject());
}

TEST(GsmCalDataBuildersTest, TxRollbackBothWaysAndEpskOnlyWithEpsk)
{
    QJsonObject page = MakePageModel({{1, "2tRollbackGmsk", "-1", {}, true},
                                      {1, "3tRollbackGmsk", "2", {}, true},
                                      {1, "4tRollbackGmsk", "300", {}, true},
                                      {1, "5tRollbackGmsk", "x", {}, true},
                                      {1, "2tRollbackEpsk", "7", {}, true},
                                      {1, "3tRollbackEpsk", "keep", {}, true},
                                      {1, "4tRollbackEpsk", "9", {}, true},
                                      {1, "5tRollbackEpsk", "10", {}, true}});
    {
        QJsonObject cmdIf = page.value(QString::fromUtf8("cmdIf")).toObject();
        QJsonObject response = cmdIf.value(QString::fromUtf8("response")).toObject();
        QJsonObject group = response.value(QString::fromUtf8("group1")).toObject();
        QJsonObject properties;
        for (const QString& member : group.value(QString::fromUtf8("memberValue")).toObject().keys())
            properties.insert(member, QJsonObject{{"trait", QJsonObject{{"defaultValue",
                                                  group.value(QString::fromUtf8("memberValue")).toObject().value(member)}}}});
        group.insert(QString::fromUtf8("memberProperty"), properties);
        response.insert(QString::fromUtf8("group1"), group);
        cmdIf.insert(QString::fromUtf8("response"), response);
        page.insert(QString::fromUtf8("cmdIf"), cmdIf);
    }
    SGsmTxRollbackData data{};
    B::GetGmskTxRollbackCmd(page, data.gmsk);
    B::GetEpskTxRollbackCmd(page, data.epsk);
    EXPECT_EQ(RecordHex(data), QString::fromUtf8("ff022c000700090a"));  // 300 keeps its low bits
    data.gmsk[0] = std::int8_t(0xFF);
    const auto shown = [](const QJsonObject& m, const char* member) {
        return GetJsonValueByPathConst(m, QString::fromUtf8("cmdIf.response.group1.memberProperty.") + QLatin1String(member) +
                                              QString::fromUtf8(".trait.defaultValue"))
            .toString();
    };
    const QJsonObject without = Parse(W::GetTxRollbackDataModel(page, data, false));
    EXPECT_EQ(shown(without, "2tRollbackGmsk"), QString::fromUtf8("-1"));
    EXPECT_EQ(shown(without, "3tRollbackEpsk"), QString::fromUtf8("keep"));
    const QJsonObject with = Parse(W::GetTxRollbackDataModel(page, data, true));
    EXPECT_EQ(shown(with, "3tRollbackEpsk"), QString::fromUtf8("0"));
    EXPECT_EQ(shown(with, "5tRollbackEpsk"), QString::fromUtf8("10"));
    const std::string missing = W::GetTxRollbackDataModel(MakePageModel({}), data, true);
    EXPECT_NE(missing.find("Update Failed: GMSK 2t RollbackGmsk "), std::string::npos) << missing;
}

const QStringList kGsmPcls = {"19", "18", "17", "16", "15", "14", "13", "12", "11", "10", "9", "8", "7", "6", "5"};

QJsonObject ApcPage(const char* pclDac, const char* weight, const char* compensation)
{
    // Ramp up and down of their own: a builder that takes one for the other shows.
    QStringList ramp;
    QStringList rampDown;
    for (int k = 0; k < 16; ++k) {
        ramp << QString::number(10 * k);
        rampDown << QString::number(10 * k + 5);
    }
    std::vector<SCalMember> members = {
        {1, "highDcOffset", "33"}, {1, "lowDcOffset", "44"}, {1, "lowestPower", "-5"}, {1, "txAfcOffset", "-7"},
        {1, "interslotLowestDAC", "99"}, {1, "pclProfileLabel", ""}, {2, "pclDac16", pclDac}, {2, "pclDac1", "3"},
        {3, "rampUp", ramp.join(',')}, {3, "rampDown", rampDown.join(',')}, {4, "arfcn", "124,975"}, {4, "midPcl", "12,13"},
        {4, "highWeight", QString::fromLatin1(weight) + ",0"}, {4, "lowWeight", "0.1,0"}, {5, "volTemp00", compensation},
        {5, "volTemp22", "1"}, {6, "pcl", "5,6"}, {6, "paVbias", "7,8"}, {6, "paGain", "1.5,-1"},
        {6, "volTemp44", compensation}, {7, "volTemp44", compensation}};
    for (int n = 2; n <= 15; ++n)
        members.push_back({2, QString::fromUtf8("pclDac%1").arg(n), "0"});
    // The battery thresholds: the two-level form in group 5, the four-level one in 6 and 7.
    for (const char* level : {"low", "high"})
        for (const char* kind : {"VolThreshold", "TempThreshold"})
            members.push_back({5, QLatin1String(level) + QLatin1String(kind), "1"});
    for (const char* level : {"ultraLow", "low", "high", "ultraHigh"})
        for (const char* kind : {"VolThreshold", "TempThreshold"})
            for (int group : {6, 7})
                members.push_back({group, QLatin1String(level) + QLatin1String(kind), "1"});
    for (int v = 0; v < 5; ++v)
        for (int t = 0; t < 5; ++t) {
            const QString name = QString::fromUtf8("volTemp%1%2").arg(v).arg(t);
            if (v < 3 && t < 3 && name != QLatin1String("volTemp00") && name != QLatin1String("volTemp22"))
                members.push_back({5, name, "0"});
            if (name != QLatin1String("volTemp44")) {
                members.push_back({6, name, "0"});
                members.push_back({7, name, "0"});
            }
        }
    return CalPage(members, "17", kGsmPcls);
}

TEST(GsmCalDataBuildersTest, GmskApcMergesWeightsAndCompensationByFormat)
{
    CGsmApcGmsk::SBand current;
    current.lowApcDcOffset = 1;
    current.apcLowestPower = 2;
    current.table.subbands[11].midLevel = 0x1234;  // the item's own entry
    const QJsonObject page = ApcPage("250", "1.5", "-1.3");
    const struct {
        bool packed, extension;
        int lowDc, lowest, compensation;
    } cases[] = {{false, false, 1, 2, 0x10000 - 21298}, {true, true, 44, -5, 4086}};
    for (const auto& c : cases) {
        SGsmApcFormat format;
        format.packed = c.packed;
        format.apcExtension = c.extension;
        const CGsmApcGmsk::SBand merged = B::GetGmskApcCmd(page, current, format);
        EXPECT_EQ(merged.apcDcOffset, 33);
        EXPECT_EQ(merged.lowApcDcOffset, c.lowDc);
        EXPECT_EQ(merged.apcLowestPower, c.lowest);
        EXPECT_EQ(merged.table.txAfcDacOffset, -7);
        EXPECT_EQ(merged.table.txPowerLevel[0], 250);
        EXPECT_EQ(merged.table.txPowerLevel[15], 3);
        EXPECT_EQ(merged.table.profiles[2].rampUp[15], 150);  // PCL 17 is the third profile
        EXPECT_EQ(merged.table.profiles[2].rampDown[15], 155);
        EXPECT_EQ(merged.table.subbands[1].maxArfcn, 975);
        EXPECT_EQ(merged.table.subbands[0].highWeight, 24576);
        EXPECT_EQ(merged.table.subbands[0].lowWeight, 1638);
        EXPECT_EQ(merged.table.subbands[11].midLevel, 0x1234);
        EXPECT_EQ(merged.table.battery[0], c.compensation);

        // Back to the page: the same texts.
        std::uint16_t battery[25] = {};
        format.extendedSet = c.extension;
        B::GetGmskBatteryCompensationCmd(page, battery, format);
        const QJsonObject shown = Parse(W::GetGmskApcDataModel(page, merged, battery, format));
        EXPECT_EQ(Shown(shown, 1, "lowestPower").toString(), QString::number(c.lowest));
        EXPECT_EQ(Shown(shown, 2, "pclDac16").toString(), QString::fromUtf8("250"));
        EXPECT_EQ(Shown(shown, 3, "rampUp").toArray().at(15).toString(), QString::fromUtf8("150"));
        EXPECT_EQ(Shown(shown, 3, "rampDown").toArray().at(15).toString(), QString::fromUtf8("155"));
        EXPECT_EQ(Shown(shown, 1, "pclProfileLabel").toString(), QString::fromUtf8("PCL 17 profile"));
        // The weights at the decimals their cells show (none in this page's traits: the value whole).
        EXPECT_EQ(Shown(shown, 4, "highWeight").toArray().at(0).toString(), QString::fromUtf8("1.5"));
        EXPECT_EQ(Shown(shown, 4, "lowWeight").toArray().size(), 11);
        if (c.extension)
            EXPECT_EQ(Shown(shown, 6, "volTemp44").toString(), QString::fromUtf8("-1.250"));
        else
            EXPECT_EQ(Shown(shown, 5, "volTemp22").toString(), QString::fromUtf8("1.00000"));
    }
    const std::string missing =
        W::GetGmskApcDataModel(CalPage({{1, "highDcOffset", "1"}}), current, nullptr, SGsmApcFormat());
    EXPECT_NE(missing.find("Update Failed: Apc low DC Offset"), std::string::npos) << missing;
}

TEST(GsmCalDataBuildersTest, EpskApcScalesPclDacsAndKeepsPaBiasByTxPclVersion)
{
    SGsmEpskApcBand current;
    current.paBias[0].pcl = 77;
    const QJsonObject page = ApcPage("12.5", "1.5", "-1.3");
    for (const bool v1 : {false, true}) {
        SGsmApcFormat format;
        format.txPclVersion1 = v1;
        format.apcVersion1 = v1;
        const SGsmEpskApcBand merged = B::GetEpskApcCmd(page, current, format);
        EXPECT_EQ(merged.interslotLowestDac, 99);
        EXPECT_EQ(merged.table.txPowerLevel[0], v1 ? 100 : 12);
        EXPECT_EQ(merged.table.subbands[0].highWeight, v1 ? 4108 : 24576);
        EXPECT_EQ(merged.table.subbands[0].lowWeight, v1 ? 4097 : 1638);
        EXPECT_EQ(merged.table.battery[0], v1 ? 4086 : 0x10000 - 21298);
        EXPECT_EQ(merged.paBias[0].pcl, v1 ? 5 : 77);
        EXPECT_EQ(merged.paBias[0].gain, v1 ? 48 : 0);
        const QJsonObject shown = Parse(W::GetEpskApcDataModel(page, merged, format));
        EXPECT_EQ(Shown(shown, 2, "pclDac16").toString(), v1 ? QString::fromUtf8("12.500") : QString::fromUtf8("12.000"));
        EXPECT_EQ(Shown(shown, 4, "highWeight").toArray().at(0).toString(), v1 ? QString::fromUtf8("1.500") : QString::fromUtf8("1.5"));
        // Q14 is unsigned: -1.3 keeps its low 16 bits (44238) and reads back as the word held,
        // 44238 / 16384 ("2.700" would be written as 44237).
        EXPECT_EQ(Shown(shown, 5, "volTemp00").toString(), v1 ? QString::fromUtf8("-1.250") : QString::fromUtf8("2.7000732421875"));
        EXPECT_EQ(Shown(shown, 6, "paGain").toArray().at(0).toString(), v1 ? QString::fromUtf8("1.50000") : QString());
    }
}

}  // namespace

namespace {

class GsmApcExchangeTest : public CConnectedTest {
protected:
    static CGsmBenchCore* Core() { return CGsmBenchCore::GetInstance(); }
    void ConnectTarget(const std::string& features)
    {
        ResetCapabilityCaches();
        ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = GSM\n[Capability.GSM]\nFeatures = " + features + "\n");
        Core()->InitAllItems();
    }
    void TearDown() override
    {
        Core()->InitAllItems();
        CConnectedTest::TearDown();
    }
};

QJsonObject WithBand(QJsonObject page, const char* band)
{
    QJsonObject cal = page["calDataIf"].toObject();
    QJsonObject config = cal["config"].toObject();
    QJsonObject group = config["group1"].toObject();
    QJsonObject values = group["memberValue"].toObject();
    values.insert(QString::fromUtf8("band"), band);
    group.insert(QString::fromUtf8("memberValue"), values);
    QJsonObject props = group["memberProperty"].toObject();
    QJsonObject pcl = props["pclIdx"].toObject();
    QJsonObject trait = pcl["trait"].toObject();
    trait.insert(QString::fromUtf8("valuePair"), QJsonObject{{QLatin1String(band), QJsonArray::fromStringList(kGsmPcls)}});
    pcl.insert(QString::fromUtf8("trait"), trait);
    props.insert(QString::fromUtf8("pclIdx"), pcl);
    group.insert(QString::fromUtf8("memberProperty"), props);
    config.insert(QString::fromUtf8("group1"), group);
    cal.insert(QString::fromUtf8("config"), config);
    page.insert(QString::fromUtf8("calDataIf"), cal);
    return page;
}

std::string Text(const QJsonObject& page)
{
    return ToCompactModelText(page);
}

TEST_F(GsmApcExchangeTest, TheApcPagesKeepTheirBandInTheItemsByTheTargetsFormat)
{
    const struct {
        const char* features;
        bool extended;
    } cases[] = {{"EPSK, ApcExtension", false}, {"EPSK, ApcExtension, TxByL1", true}};
    for (const auto& c : cases) {
        ConnectTarget(c.features);
        const QJsonObject page = WithBand(ApcPage("250", "1.5", "-1.3"), "DCS1800");
        Core()->SetGmskApcCalibrationData(Text(page));
        Core()->SetEpskApcCalibrationData(Text(page));
        const QJsonObject gmsk = Parse(Core()->GetGmskApcCalibrationData(Text(page)));
        EXPECT_EQ(Shown(gmsk, 1, "highDcOffset").toString(), QString::fromUtf8("33")) << c.features;
        EXPECT_EQ(Shown(gmsk, 2, "pclDac16").toString(), QString::fromUtf8("250")) << c.features;
        EXPECT_EQ(Shown(gmsk, 4, "highWeight").toArray().at(0).toString(), QString::fromUtf8("1.5")) << c.features;
        EXPECT_EQ(Shown(gmsk, c.extended ? 6 : 5, c.extended ? "volTemp44" : "volTemp00").toString(),
                  QString::fromUtf8("-1.250"))
            << c.features;
        const QJsonObject epsk = Parse(Core()->GetEpskApcCalibrationData(Text(page)));
        EXPECT_EQ(Shown(epsk, 1, "interslotLowestDAC").toString(), QString::fromUtf8("99")) << c.features;
        EXPECT_EQ(Shown(epsk, 3, "rampUp").toArray().at(15).toString(), QString::fromUtf8("150")) << c.features;
        EXPECT_EQ(Shown(epsk, 3, "rampDown").toArray().at(15).toString(), QString::fromUtf8("155")) << c.features;
        // Another band keeps its values.
        const QJsonObject other = Parse(Core()->GetGmskApcCalibrationData(Text(WithBand(page, "GSM900"))));
        EXPECT_EQ(Shown(other, 1, "highDcOffset").toString(), QString::fromUtf8("0")) << c.features;
    }
    const std::string bogus = Core()->GetGmskApcCalibrationData(Text(WithBand(ApcPage("1", "1", "1"), "Bogus")));
    EXPECT_NE(bogus.find("the band names no GSM band"), std::string::npos);
}

TEST_F(GsmApcExchangeTest, TheGmskPageKeepsItsOwnValuesOnGsm450WhichTheItemKeepsNoTableOf)
{
    // The page lists every band of the target; the GMSK item holds no GSM450 table, so the page
    // shows none of its empty record (zero weights, below the page's limits) there.
    ResetCapabilityCaches();
    ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = GSM\n[Capability.GSM]\n"
                "Bands = GSM400, GSM850, GSM900, DCS1800, PCS1900\nFeatures = ApcExtension\n");
    Core()->InitAllItems();
    const struct {
        const char* band;
        bool shown;
    } bands[] = {{"GSM450", false}, {"GSM900", true}};
    const struct {
        int group;
        const char* member;
    } members[] = {{1, "highDcOffset"}, {1, "txAfcOffset"}, {2, "pclDac16"}, {3, "rampUp"},
                   {4, "highWeight"},   {4, "lowWeight"},   {5, "volTemp00"}};
    for (const auto& b : bands) {
        const QJsonObject page = WithBand(ApcPage("250", "1.5", "-1.3"), b.band);
        const QJsonObject shown = Parse(Core()->GetGmskApcCalibrationData(Text(page)));
        ASSERT_FALSE(shown.contains(QString::fromUtf8("emptyModel"))) << b.band;
        for (const auto& m : members) {
            const QJsonValue value = Shown(shown, m.group, QLatin1String(m.member));
            if (b.shown)
                EXPECT_NE(value, Shown(page, m.group, QLatin1String(m.member))) << b.band << " " << m.member;
            else
                EXPECT_EQ(value, Shown(page, m.group, QLatin1String(m.member))) << b.band << " " << m.member;
        }
    }
}

TEST_F(GsmApcExchangeTest, OnlyTheTargetsThresholdFormIsShownAndAMissingThresholdIsNamed)
{
    const struct {
        const char* features;
        int shownGroup;   // of the GMSK page
        int hiddenGroup;  // the other form's, left as the page had it
        const char* missing;
        const char* failure;
    } cases[] = {
        {"EPSK, ApcExtension", 5, 6, "lowTempThreshold", "Update Failed: Low Temp Threshold"},
        {"EPSK, ApcExtension", 5, 6, "highVolThreshold", "Update Failed: High Voltage Threshold"},
        {"EPSK, ApcExtension, TxByL1", 6, 5, "lowTempThreshold", "Update Failed: Low Temperature Threshold"},
        {"EPSK, ApcExtension, TxByL1", 6, 5, "ultraHighVolThreshold", "Update Failed: Ultra High Voltage Threshold"},
        {"EPSK, ApcExtension, TxByL1", 6, 5, "ultraLowTempThreshold", "Update Failed: Ultra Low Temperature Threshold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.features) + " " + c.missing);
        ConnectTarget(c.features);
        QJsonObject page = WithBand(ApcPage("250", "1.5", "-1.3"), "DCS1800");
        const QJsonObject gmsk = Parse(Core()->GetGmskApcCalibrationData(Text(page)));
        EXPECT_FALSE(Shown(gmsk, c.shownGroup, QString::fromUtf8("lowVolThreshold")).toString().isEmpty());
        EXPECT_EQ(Shown(gmsk, c.hiddenGroup, QString::fromUtf8("lowVolThreshold")).toString(), QString());
        RemoveJsonValueByPath(page, QString::fromUtf8("calDataIf.data.group%1.memberProperty").arg(c.shownGroup),
                              QLatin1String(c.missing));
        const std::string failed = Core()->GetGmskApcCalibrationData(Text(page));
        EXPECT_TRUE(Parse(failed).contains(QString::fromUtf8("emptyModel"))) << failed;
        EXPECT_NE(failed.find(std::string("\"") + c.failure + "\""), std::string::npos) << failed;
    }
}

}  // namespace

namespace {

const QStringList kGsmCodeSchemes = {"CS1",  "CS2",  "CS3",  "CS4",  "PRACH8", "PRACH11", "MCS1", "MCS2",
                                     "MCS3", "MCS4", "MCS5", "MCS6", "MCS7",   "MCS8",    "MCS9"};

TEST(GsmCalDataBuildersTest, MultiSlotMasksCodeSchemesAndRollbackFlags)
{
    const struct {
        const char* masks[4];
        const char* schemes[4];
        int mask;
        int codes[4];
        bool gmsk, epsk;
    } cases[] = {
        {{"true", "True", "true", "false"}, {"CS2", "MCS9", "MCS5", "Bogus"}, 0x5, {2, 15, 11, 0}, true, true},
        {{"true", "false", "false", "false"}, {"MCS4", "MCS9", "MCS9", "MCS9"}, 0x1, {10, 15, 15, 15}, true, false},
        {{"false", "false", "false", "true"}, {"CS1", "CS1", "CS1", "MCS6"}, 0x8, {1, 1, 1, 12}, false, true},
        {{"false", "false", "false", "false"}, {"CS1", "CS1", "CS1", "CS1"}, 0x0, {1, 1, 1, 1}, false, false},
    };
    const QStringList tscs = {"0", "1", "2", "3", "4", "5", "6", "7"};
    for (const auto& c : cases) {
        // Every number its own (the TSC none of the slots' PCLs): one read for another shows.
        QJsonObject page = MakePageModel({{1, "band", "DCS1800"}, {1, "arfcn", "600"}, {1, "tsc", "4", tscs},
                                          {1, "ta", "3"}, {1, "afc", "4100"}, {1, "burstType", "Pattern"},
                                          {1, "pattern", "-2"},
                                          {2, "tsMask0", c.masks[0]}, {2, "tsMask1", c.masks[1]},
                                          {2, "tsMask2", c.masks[2]}, {2, "tsMask3", c.masks[3]},
                                          {3, "tsCodeScheme0", c.schemes[0], kGsmCodeSchemes},
                                          {3, "tsCodeScheme1", c.schemes[1], kGsmCodeSchemes},
                                          {3, "tsCodeScheme2", c.schemes[2], kGsmCodeSchemes},
                                          {3, "tsCodeScheme3", c.schemes[3], kGsmCodeSchemes},
                                          {4, "tsPcl0", "5"}, {4, "tsPcl1", "6"}, {4, "tsPcl2", "7"}, {4, "tsPcl3", "8"},
                                          {1, "2tRollbackGmsk", "1", {}, true}, {1, "5tRollbackGmsk", "-4", {}, true},
                                          {1, "2tRollbackEpsk", "2", {}, true}, {1, "5tRollbackEpsk", "-3", {}, true}});
        const SGsmMultiSlotTxCmd cmd = B::GetMultiSlotTxCmd(page);
        const RfMultiSlotTx_Req& r = cmd.multiSlotRequest;
        EXPECT_EQ(r.timeslotMask, c.mask) << c.schemes[0];
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(r.codeScheme[n], c.codes[n]) << n;
            EXPECT_EQ(r.pcl[n], 5 + n);
        }
        EXPECT_EQ(cmd.isGmskRollback, c.gmsk) << c.schemes[0];
        EXPECT_EQ(cmd.isEpskRollback, c.epsk) << c.schemes[0];
        EXPECT_EQ(RecordHex(cmd.gmskRollback), c.gmsk ? QString::fromUtf8("03000000010000fc") : QString::fromUtf8("0000000000000000"));
        EXPECT_EQ(RecordHex(cmd.epskRollback), c.epsk ? QString::fromUtf8("03000000020000fd") : QString::fromUtf8("0000000000000000"));
        EXPECT_EQ(r.arfcn, 600);
        EXPECT_EQ(r.tsc, 4);
        EXPECT_EQ(r.ta, 3);
        EXPECT_EQ(r.presetValue, -99);
        EXPECT_EQ(r.afc, 4100);
        EXPECT_EQ(r.burstType, 5);
        EXPECT_EQ(r.pattern, -2);
    }
}

TEST(GsmCalDataBuildersTest, BurstTypesAndTheEpskTxLevelRequest)
{
    const struct {
        const char* text;
        int type;
    } bursts[] = {{"AB", 0}, {"All 0", 1}, {"All 1", 2}, {"NB (TSC)", 4}, {"Pattern", 5}, {"nb (tsc)", 5},
                  {"Fixed (TSC)", 6}, {"Fixed All 0 (TSC)", 7}, {"Fixed Alter Bits (TSC)", 8},
                  {"Fixed All 1 (TSC)", 9}, {"OE Pattern (TSC)", 10}};
    for (const auto& b : bursts)
        EXPECT_EQ(B::GetBurstType(QLatin1String(b.text)), b.type) << b.text;
    const QStringList mcs = {"MCS5", "MCS6", "MCS7", "MCS8", "MCS9"};
    for (const auto& [scheme, code] : {std::make_pair("MCS7", 13), std::make_pair("Bogus", 10)}) {
        const RfMultiSlotTx_Req r = B::GetEpskTxLevelCmd(MakePageModel(
            {{1, "arfcn", "20"}, {1, "pcl", "9"}, {1, "codeScheme", scheme, mcs}, {1, "burstType", "NB (TSC)"},
             {1, "pattern", "7"}}));
        EXPECT_EQ(r.timeslotMask, 1);
        EXPECT_EQ(r.codeScheme[3], code) << scheme;
        EXPECT_EQ(r.pcl[2], 9);
        EXPECT_EQ(r.burstType, 4);
        EXPECT_EQ(r.pattern, 0);  // only with the pattern burst
    }
}

}  // namespace
