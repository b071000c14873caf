// The GSM request records and result texts on small page models: the continuous TX record by
// list positions, the power measurement's frame count, its result texts, and the ramp and
// inter-slot ramp merges in both directions.
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/PageModelFixture.h"

namespace {

QJsonObject GsmBuilderParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

TEST(GsmBuildersTest, ContinuousTxGoesByListPositionsAndSendsThePatternOnlyWithPattern)
{
    const QStringList bursts = {"All 0", "All 1", "Alternate bits ( 010101 )", "Pseudo random", "Pattern"};
    const struct {
        const char* burst;
        const char* modulation;
        int position;
        int pattern;  // sent
    } cases[] = {{"All 0", "GMSK", 0, 0}, {"Pseudo random", "EPSK", 3, 0}, {"Pattern", "EPSK", 4, 0x5555}, {"Bogus", "GMSK", -1, 0}};
    for (const auto& c : cases) {
        const QJsonObject page = MakePageModel({{1, "arfcn", "975"},
                                                {1, "pcl", "12"},
                                                {1, "pattern", "21845"},
                                                {1, "burstType", QLatin1String(c.burst), bursts},
                                                {1, "modulation", QLatin1String(c.modulation), {"GMSK", "EPSK"}}});
        const RfContTx_Req r = CGsmCoreCmdBuilder::GetContTxCmd(page);
        EXPECT_EQ(r.arfcn, 975) << c.burst;
        EXPECT_EQ(r.burstType, c.position) << c.burst;
        EXPECT_EQ(r.pattern, std::int16_t(c.pattern)) << c.burst;
        EXPECT_EQ(r.on, 1);
        EXPECT_EQ(r.modulation, QLatin1String(c.modulation) == QLatin1String("EPSK") ? 1 : 0);
        EXPECT_EQ(r.pcl, 12);
        // The older command keeps every field but the power level.
        const RfContTxEx_Req older = CGsmCoreCmdBuilder::ToOlderContTx(r);
        EXPECT_EQ(RecordHex(older).left(28), RecordHex(r).left(28));
        EXPECT_EQ(older.reserved14, 0);
    }
}

TEST(GsmBuildersTest, ThePowerMeasurementCountsWholeFrames)
{
    const struct {
        const char* samples;
        const char* count;
        int frames;
    } cases[] = {{"1", "20", 20}, {"2", "21", 10}, {"4", "3", 0}, {"3", "0", 0}, {"0", "20", 0}};
    for (const auto& c : cases) {
        const RfPmIf_Req r = CGsmCoreCmdBuilder::GetPmIfCmd(MakePageModel(
            {{1, "arfcn", "600"}, {1, "sampleNoPerframe", QLatin1String(c.samples)}, {1, "pmCount", QLatin1String(c.count)},
             {1, "gain", "-12"}, {1, "ifFlag", "2"}}));
        EXPECT_EQ(r.pm.frames, c.frames) << c.samples << "/" << c.count;
        EXPECT_EQ(r.pm.gain, -96);
        EXPECT_EQ(r.ifFlag, 2);
    }
}

TEST(GsmBuildersTest, ThePowerMeasurementsResultTexts)
{
    QJsonObject page = MakePageModel({{1, "band", "DCS1800"}, {1, "arfcn", "700"}});
    QJsonObject response;
    for (const char* member : {"band", "arfcn", "dspPower", "antPower", "usedGain", "deviation", "iDc", "qDc", "validSample"})
        response.insert(QLatin1String(member), QJsonObject{{"trait", QJsonObject{{"defaultValue", ""}}}});
    QJsonObject cmdIf = page.value(QString::fromUtf8("cmdIf")).toObject();
    cmdIf.insert(QString::fromUtf8("response"), QJsonObject{{"group1", QJsonObject{{"memberProperty", response}}}});
    page.insert(QString::fromUtf8("cmdIf"), cmdIf);
    RfPm_Cnf answer{};
    answer.antennaPower = -420;
    answer.variance = 64;
    answer.usedGain = 321;
    answer.iDc = -3;
    answer.qDc = 7;
    answer.validSamples = 40;
    const QJsonObject shown = GsmBuilderParse(CGsmDataModelResponseBuilder::GetPmResultDataModel(page, answer));
    const auto text = [&shown](const char* member) {
        return GetJsonValueByPathConst(shown, QString::fromUtf8("cmdIf.response.group1.memberProperty.") +
                                                  QLatin1String(member) + QString::fromUtf8(".trait.defaultValue"))
            .toString();
    };
    EXPECT_EQ(text("band"), QString::fromUtf8("DCS1800"));
    EXPECT_EQ(text("arfcn"), QString::fromUtf8("700"));
    EXPECT_EQ(text("antPower"), QString::fromUtf8("  -52.500"));
    EXPECT_EQ(text("usedGain"), QString::fromUtf8("   40.125"));
    EXPECT_EQ(text("dspPower"), QString::fromUtf8("  -12.375"));
    EXPECT_EQ(text("deviation"), QString::fromUtf8("    1.000"));
    EXPECT_EQ(text("qDc"), QString::fromUtf8("7"));
    EXPECT_EQ(text("validSample"), QString::fromUtf8("40"));
    // A model without the members: the empty model, and the writer names the value it could not
    // write, trailing blank included.
    QString failure;
    const std::string bare = CGsmDataModelResponseBuilder::GetPmResultDataModel(MakePageModel({}), answer, &failure);
    EXPECT_EQ(bare, GetEmptyDataModel());
    EXPECT_EQ(failure, QString::fromUtf8("Update Failed: PM band "));
    failure.clear();
    EXPECT_EQ(CGsmDataModelResponseBuilder::GetPmResultDataModelV5(MakePageModel({}), RfPm_Cnf_V5{}, &failure),
              GetEmptyDataModel());
    EXPECT_EQ(failure, QString::fromUtf8("Update Failed: PM band "));
}

TEST(GsmBuildersTest, AnAfcResultWithoutAPlaceForAValueNamesItAndShowsNothing)
{
    const char* const members[] = {"afcDac1", "afcDac2", "fbDetection1", "fbDetection2",
                                   "freqError1", "freqError2", "deviation1", "deviation2"};
    const auto pageWithout = [&members](const char* missing) {
        QJsonObject page = MakePageModel({{1, "afc", "4100"}});
        QJsonObject shown;
        for (const char* member : members)
            if (std::strcmp(member, missing) != 0)
                shown.insert(QLatin1String(member), QJsonObject{{"trait", QJsonObject{{"defaultValue", ""}}}});
        QJsonObject cmdIf = page.value(QString::fromUtf8("cmdIf")).toObject();
        cmdIf.insert(QString::fromUtf8("response"), QJsonObject{{"group2", QJsonObject{{"memberProperty", shown}}}});
        page.insert(QString::fromUtf8("cmdIf"), cmdIf);
        return page;
    };
    RfAfc_Cnf answer{};
    answer.fbDetected = 9;
    const struct {
        const char* missing;
        const char* message;
    } cases[] = {
        {"afcDac2", "Update Failed: AFC DAC 2"},           {"afcDac1", "Update Failed: AFC DAC 1"},
        {"fbDetection2", "Update Failed: AFC fbDetection "}, {"fbDetection1", "Update Failed: AFC fbDetection "},
        {"freqError1", "Update Failed: AFC freqError "},     {"deviation2", "Update Failed: AFC deviation "},
        {"deviation1", "Update Failed: AFC deviation "},
    };
    for (const auto& c : cases) {
        QString failure;
        EXPECT_EQ(CGsmDataModelResponseBuilder::GetAfcResultDataModel(pageWithout(c.missing), answer, &failure),
                  GetEmptyDataModel())
            << c.missing;
        EXPECT_EQ(failure, QLatin1String(c.message)) << c.missing;
    }
    // With every place the values land and nothing is reported.
    QString failure;
    const QJsonObject whole = GsmBuilderParse(CGsmDataModelResponseBuilder::GetAfcResultDataModel(pageWithout(""), answer, &failure));
    EXPECT_TRUE(failure.isEmpty());
    EXPECT_EQ(GetJsonValueByPathConst(whole, QString::fromUtf8("cmdIf.response.group2.memberProperty.afcDac1.trait.defaultValue"))
                  .toString(),
              QString::fromUtf8("4100"));
    EXPECT_EQ(GetJsonValueByPathConst(whole, QString::fromUtf8("cmdIf.response.group2.memberProperty.fbDetection1.trait.defaultValue"))
                  .toString(),
              QString::fromUtf8("9"));
}

// A graphic ramp page's model: the selectors, the PCL DACs and the two ramp rows.
QJsonObject GsmRampPage(const QString& band, const QString& pcl)
{
    QJsonArray low;
    for (int v = 19; v >= 5; --v)
        low.append(QString::number(v));
    const QJsonObject pclIdx{{"subscribeValue", "config.group1.memberProperty.band"},
                             {"trait", QJsonObject{{"dataType", "list"}, {"valuePair", QJsonObject{{"GSM900", low}}}}}};
    QJsonObject dacs{{"pclProfileLabel", QJsonObject{{"trait", QJsonObject{{"defaultValue", ""}}}}}};
    QJsonObject dacValues;
    for (int n = 1; n <= 16; ++n) {
        dacs.insert(QString::fromUtf8("pclDac%1").arg(n), QJsonObject{{"trait", QJsonObject{{"defaultValue", "0"}}}});
        dacValues.insert(QString::fromUtf8("pclDac%1").arg(n), QString::number(100 + n));
    }
    QJsonArray up, down;
    for (int k = 0; k < 16; ++k) {
        up.append(QString::number(10 * k));
        down.append(QString::number(k == 3 ? 300 : 250 - k));
    }
    const QJsonObject row{{"trait", QJsonObject{{"defaultValue", QJsonArray()}}}};
    return QJsonObject{
        {"calDataIf",
         QJsonObject{{"config", QJsonObject{{"group1", QJsonObject{{"groupType", 1},
                                                                   {"memberProperty", QJsonObject{{"pclIdx", pclIdx}}},
                                                                   {"memberValue", QJsonObject{{"band", band}, {"pclIdx", pcl}}}}}}},
                     {"data", QJsonObject{{"group1", QJsonObject{{"memberProperty", dacs}, {"memberValue", dacValues}}},
                                          {"group2", QJsonObject{{"memberProperty", QJsonObject{{"rampUp", row}, {"rampDown", row}}},
                                                                 {"memberValue", QJsonObject{{"rampUp", up}, {"rampDown", down}}}}}}}}}};
}

TEST(GsmBuildersTest, TheRampMergeTakesTheSelectedPclsProfileAndLeavesTheOthers)
{
    QUIL_GsmRampTable table{};
    table.levelWord = 0xABCD;
    table.profiles[0].rampUp[0] = 7;
    // "17" is the third PCL of GSM900 (19, 18, 17): profile 2.
    const QUIL_GsmRampTable merged = CGsmCoreCmdBuilder::GetRampCmd(GsmRampPage("GSM900", "17"), table);
    EXPECT_EQ(merged.levelWord, 0xABCDu);
    EXPECT_EQ(merged.txPowerLevel[0], 116);  // pclDac16
    EXPECT_EQ(merged.txPowerLevel[15], 101); // pclDac1
    EXPECT_EQ(merged.profiles[2].rampUp[5], 50);
    EXPECT_EQ(merged.profiles[2].rampDown[3], 255);  // bounded
    EXPECT_EQ(merged.profiles[0].rampUp[0], 7);
    // A PCL the band does not have stores DACs but no ramp, and shows no ramp.
    const QUIL_GsmRampTable unknown = CGsmCoreCmdBuilder::GetRampCmd(GsmRampPage("GSM900", "3"), table);
    EXPECT_EQ(unknown.txPowerLevel[0], 116);
    for (const QUIL_GsmRampProfile& profile : unknown.profiles)
        EXPECT_EQ(profile.rampUp[5], 0);

    const QJsonObject shown =
        GsmBuilderParse(CGsmDataModelResponseBuilder::GetRampDataModel(GsmRampPage("GSM900", "17"), merged));
    const auto value = [&shown](const QString& path) { return GetJsonValueByPathConst(shown, path); };
    EXPECT_EQ(value("calDataIf.data.group1.memberProperty.pclDac16.trait.defaultValue").toString(), QString::fromUtf8("116"));
    EXPECT_EQ(value("calDataIf.data.group2.memberProperty.rampUp.trait.defaultValue").toArray().at(5).toString(),
              QString::fromUtf8("50"));
    EXPECT_EQ(value("calDataIf.data.group1.memberProperty.pclProfileLabel.trait.defaultValue").toString(),
              QString::fromUtf8("PCL 17 profile"));
    const std::string missing = CGsmDataModelResponseBuilder::GetRampDataModel(MakePageModel({}), merged);
    EXPECT_NE(missing.find("Update Failed: pclDac16"), std::string::npos) << missing;
}

TEST(GsmBuildersTest, TheInterSlotRampsComeFromThePageAloneAndGoBack)
{
    QJsonObject page = MakePageModel({});
    QJsonObject values;
    QJsonObject properties;
    const char* const members[] = {"gmskToGmsk", "gmskToEpsk", "epskToGmsk", "epskToEpsk"};
    for (int r = 0; r < 4; ++r) {
        QJsonArray row;
        for (int k = 0; k < (r == 3 ? 4 : 16); ++k)  // the last row short: the rest reads 0
            row.append(QString::number(r == 2 && k == 0 ? -5 : 16 * r + k));
        values.insert(QLatin1String(members[r]), row);
        properties.insert(QLatin1String(members[r]), QJsonObject{{"trait", QJsonObject{{"defaultValue", QJsonArray()}}}});
    }
    page.insert(QString::fromUtf8("calDataIf"),
                QJsonObject{{"data", QJsonObject{{"group1", QJsonObject{{"memberValue", values}, {"memberProperty", properties}}}}}});
    std::uint8_t ramps[4][16];
    std::memset(ramps, 0xEE, sizeof ramps);
    CGsmCoreCmdBuilder::GetInterSlotRampCmd(page, ramps);
    EXPECT_EQ(ramps[0][15], 15);
    EXPECT_EQ(ramps[1][0], 16);
    EXPECT_EQ(ramps[2][0], 0);  // bounded
    EXPECT_EQ(ramps[3][3], 51);
    EXPECT_EQ(ramps[3][4], 0);
    const QJsonObject shown = GsmBuilderParse(CGsmDataModelResponseBuilder::GetInterSlotRampDataModel(page, ramps));
    EXPECT_EQ(GetJsonValueByPathConst(shown, QString::fromUtf8("calDataIf.data.group1.memberProperty.gmskToEpsk.trait.defaultValue"))
                  .toArray()
                  .at(1)
                  .toString(),
              QString::fromUtf8("17"));
    const std::string missing = CGsmDataModelResponseBuilder::GetInterSlotRampDataModel(MakePageModel({}), ramps);
    EXPECT_NE(missing.find("Update Failed: Gmsk--Gmsk data"), std::string::npos) << missing;
}

}  // namespace
