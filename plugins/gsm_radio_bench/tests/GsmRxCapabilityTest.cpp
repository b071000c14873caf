// The V5 receive capability of a GSM target and the RX page fitting it drives: the maps of the
// capability block (a mode count above the band's six places bounded), the LNA mode and eLNA type
// names, the V5 path-loss enable tables and the antennas, LNA modes and gain boundaries per band.
#include <QJsonArray>
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>

#include "Controller/CGsmBenchCore.h"
#include "Controller/CGsmDataModelCapUpdater.h"
#include "capability/CGsmCapability.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"

namespace {

using U = CGsmDataModelCapUpdater;

TEST(GsmRxCapabilityTest, ModeCountsAboveSixStayWithinTheBandsPlaces)
{
    SGsmRxCapabilityV5 block{};
    for (SGsmRxCapabilityV5Band& record : block.bands)
        for (int s = 0; s < 6; ++s) {
            record.mainModeIds[s] = std::uint8_t(s + 1);
            record.divModeIds[s] = std::uint8_t(s + 1);
            record.mainSupported[s] = 1;
            record.mainLowerGain[s] = std::int16_t(-8 * (s + 1));
            record.mainUpperGain[s] = std::int16_t(4 * s);
        }
    block.bands[0].modeCount = 9;    // GSM850: more than its places
    block.bands[1].modeCount = 1;    // GSM900: one mode
    block.bands[3].modeCount = 255;  // PCS1900: the last places of the maps
    block.bands[1].mainElnaType = 3;
    block.bands[1].divElnaType = 1;
    const SGsmRxCapabilityMapsV5 maps = GsmRxCapabilityMapsV5(block);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(maps.modeIds[6 + s], s + 1) << s;      // GSM850 main
        EXPECT_EQ(maps.modeIds[36 + s], s + 1) << s;     // GSM850 diversity
        EXPECT_EQ(maps.modeIds[24 + s], s + 1) << s;     // PCS1900 main
        EXPECT_EQ(maps.modeIds[54 + s], s + 1) << s;     // PCS1900 diversity
    }
    EXPECT_EQ(maps.modeIds[12], 1);  // GSM900's one mode, not GSM850's seventh
    for (int s = 1; s < 6; ++s)
        EXPECT_EQ(maps.modeIds[12 + s], 0) << s;
    EXPECT_EQ(maps.modeIds[0], 0);  // band 0 is not used
    EXPECT_FLOAT_EQ(maps.minGain[6 + 2], -3.0f);
    EXPECT_FLOAT_EQ(maps.maxGain[6 + 2], 1.0f);
    EXPECT_EQ(maps.elnaTypes[2], 3);
    EXPECT_EQ(maps.elnaTypes[7], 1);
}

TEST(GsmRxCapabilityTest, LnaModeAndElnaTypeNames)
{
    const struct {
        int id;
        bool offset116;
        const char* name;
    } modes[] = {{1, false, "UTRA_HIGH"}, {2, false, "HIGH"}, {3, true, "MID"}, {4, false, "MID_SAWLESS"},
                 {5, false, "LOW"}, {6, false, "BYPASS_LOW"}, {6, true, "UTRA_LOW"}, {0, false, ""}, {7, true, ""}};
    for (const auto& m : modes)
        EXPECT_EQ(U::GetLnaModeName(m.id, m.offset116), QLatin1String(m.name)) << m.id;
    const struct {
        int type;
        const char* name;
    } types[] = {{1, "ELNA_BYPASS_NB_MATCH"}, {2, "ELNA_BYPASS_WB_MATCH"}, {0x103, "ELNA_ALWAYS_ON"}, {0, "NON_ELNA"},
                 {9, "NON_ELNA"}};
    for (const auto& t : types)
        EXPECT_EQ(U::GetElnaTypeName(t.type), QLatin1String(t.name)) << t.type;
}

QJsonObject PathlossV5Page()
{
    QJsonObject data;
    for (int group = 1; group <= 2; ++group) {
        QJsonObject properties;
        for (int i = 0; i < 6; ++i) {
            QJsonObject table;
            for (const char* band : {"GSM850", "GSM900", "DCS1800", "PCS1900"})
                table.insert(QLatin1String(band), 0);
            properties.insert(QString::fromUtf8("loss%1").arg(i),
                              QJsonObject{{"caption", "BYPASS_LOW"}, {"defaultEnableStatus", 0},
                                          {"trait", QJsonObject{{"enableStatusPair", table}}}});
        }
        data.insert(QString::fromUtf8("group%1").arg(group), QJsonObject{{"memberProperty", properties}});
    }
    const QJsonObject config{
        {"group1", QJsonObject{{"memberProperty", QJsonObject{{"band", QJsonObject{{"trait", QJsonObject{{"defaultValue", "GSM900"}}}}}}}}}};
    return QJsonObject{{"calDataIf", QJsonObject{{"data", data}, {"config", config}}}};
}

TEST(GsmRxCapabilityTest, PathLossV5EnablesTheColumnsOfTheSupportedModes)
{
    SGsmRxCapabilityMapsV5 maps;
    maps.modeIds[2 * 6 + 3] = 6;  // GSM900 main, slot 3: mode 6
    maps.supported[2 * 6 + 3] = 1;
    maps.modeIds[30 + 3 * 6] = 2;  // DCS1800 diversity: mode 2, not supported
    for (const bool offset116 : {false, true}) {
        QJsonObject model = PathlossV5Page();
        ASSERT_TRUE(U::UpdatePathlossDefaultEnableV5(model, maps, offset116));
        const auto value = [&model](const QString& path) { return GetJsonValueByPathConst(model, path); };
        const QString main = QString::fromUtf8("calDataIf.data.group1.memberProperty.");
        EXPECT_EQ(value(main + "loss5.trait.enableStatusPair.GSM900").toInt(), 1);
        EXPECT_EQ(value(main + "loss5.trait.enableStatusPair.GSM850").toInt(), 0);
        EXPECT_EQ(value(main + "loss1.trait.enableStatusPair.GSM900").toInt(), 0);
        EXPECT_EQ(value("calDataIf.data.group2.memberProperty.loss1.trait.enableStatusPair.DCS1800").toInt(), 0);
        EXPECT_EQ(value(main + "loss5.defaultEnableStatus").toInt(), 1);  // the default band GSM900
        EXPECT_EQ(value(main + "loss0.defaultEnableStatus").toInt(), 0);
        EXPECT_EQ(value("calDataIf.data.group2.memberProperty.loss5.caption").toString(),
                  offset116 ? QString::fromUtf8("UTRA_LOW") : QString::fromUtf8("BYPASS_LOW"));
    }
    QJsonObject lacking;
    EXPECT_FALSE(U::UpdatePathlossDefaultEnableV5(lacking, maps, false));
}

TEST(GsmRxCapabilityTest, GainInfoGivesAntennasModesAndBoundariesPerBand)
{
    const QString request = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    SRxGainInfoDataModelPathV5 paths;
    paths.m_antennaPath = request + "antenna.trait.valuePair";
    paths.m_mainLnaModePath = request + "mainLnaMode.trait.valuePair";
    paths.m_divLnaModePath = request + "divLnaMode.trait.valuePair";
    paths.m_mainGainPath = request + "mainGain.trait.valuePair";
    paths.m_divGainPath = request + "divGain.trait.valuePair";
    QJsonObject members;
    for (const char* m : {"antenna", "mainLnaMode", "divLnaMode", "mainGain", "divGain"})
        members.insert(QLatin1String(m), QJsonObject{{"trait", QJsonObject{{"valuePair", QJsonObject{{"GSM850", "keep"}}}}}});
    const QJsonObject page{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", QJsonObject{{"memberProperty", members}}}}}}}};
    SGsmRxCapabilityMapsV5 maps;
    maps.modeIds[2 * 6] = 2;  // GSM900 main HIGH
    maps.supported[2 * 6] = 1;
    maps.minGain[2 * 6] = -10.5f;
    maps.maxGain[2 * 6] = 20.0f;
    maps.modeIds[2 * 6 + 1] = 6;  // GSM900 main mode 6, not supported
    maps.modeIds[30 + 3 * 6] = 3;  // DCS1800 diversity MID
    maps.supported[30 + 3 * 6] = 1;
    const bool bands[5] = {false, false, true, true, false};
    const bool diversity[5] = {false, false, false, true, false};
    QJsonObject model = page;
    ASSERT_TRUE(U::UpdateRxGainInfoV5(model, paths, maps, bands, diversity, false));
    const auto value = [&model](const QString& path) { return GetJsonValueByPathConst(model, path); };
    EXPECT_EQ(value(paths.m_antennaPath + ".GSM900").toArray(), QJsonArray{"Main"});
    EXPECT_EQ(value(paths.m_antennaPath + ".DCS1800").toArray(), QJsonArray({"Main", "Div", "Both"}));
    EXPECT_EQ(value(paths.m_antennaPath + ".GSM850").toString(), QString::fromUtf8("keep"));
    EXPECT_EQ(value(paths.m_mainLnaModePath + ".GSM900").toArray(), QJsonArray{"HIGH"});
    EXPECT_EQ(value(paths.m_divLnaModePath + ".GSM900").toArray(), QJsonArray());
    EXPECT_EQ(value(paths.m_divLnaModePath + ".DCS1800").toArray(), QJsonArray{"MID"});
    const QJsonObject high = GetJsonValueByPathConst(model, paths.m_mainGainPath).toObject().value("GSM900,HIGH").toObject();
    EXPECT_DOUBLE_EQ(high.value("min").toDouble(), -10.5);
    EXPECT_DOUBLE_EQ(high.value("max").toDouble(), 20.0);
    EXPECT_TRUE(GetJsonValueByPathConst(model, paths.m_divGainPath).toObject().contains("DCS1800,MID"));

    // Without gain paths (the RX gain calculator) the gain tables stay as they were.
    SRxGainInfoDataModelPathV5 calculator = paths;
    calculator.m_mainGainPath.clear();
    calculator.m_divGainPath.clear();
    QJsonObject second = page;
    ASSERT_TRUE(U::UpdateRxGainInfoV5(second, calculator, maps, bands, diversity, false));
    EXPECT_FALSE(GetJsonValueByPathConst(second, paths.m_mainGainPath).toObject().contains("GSM900,HIGH"));
    EXPECT_EQ(GetJsonValueByPathConst(second, paths.m_mainLnaModePath + ".GSM900").toArray(), QJsonArray{"HIGH"});
}

}  // namespace

namespace {

class GsmRxCapabilityTargetTest : public CConnectedTest {
protected:
    void ConnectTarget(const std::string& gsm)
    {
        ResetCapabilityCaches();
        ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = GSM\n[Capability.GSM]\n" + gsm);
    }
};

TEST_F(GsmRxCapabilityTargetTest, TheTargetsBandRecordsGiveTheMapsWithinTheirPlaces)
{
    // GSM850 claims nine modes; GSM900 (record 1, at 162) one; the rest of the record is the
    // target's own.
    ConnectTarget("Features = V5\nTxBytes = 0: 09, 38: 01 02 03 04 05 06, 50: 01 01 01 01 01 01, 162: 01, "
                  "200: 06 01 01 01 01 01, 212: 01, 274: 03\n");
    const SGsmRxCapabilityMapsV5 maps = GsmRxCapabilityMapsV5OfTarget();
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(maps.modeIds[6 + s], s + 1) << s;
    EXPECT_EQ(maps.modeIds[12], 6);
    EXPECT_EQ(maps.supported[12], 1);
    for (int s = 1; s < 6; ++s)
        EXPECT_EQ(maps.modeIds[12 + s], 0) << s;
    EXPECT_EQ(maps.elnaTypes[2], 3);  // GSM900 main eLNA type at 162 + 112

    ConnectTarget("Features = TxPcl\n");  // no V5: no capability record
    const SGsmRxCapabilityMapsV5 none = GsmRxCapabilityMapsV5OfTarget();
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(none.modeIds[i], 0) << i;
}

}  // namespace

namespace {

QJsonObject ModelResource(const char* resource)
{
    CGsmBenchCore::GetInstance();  // the models are resources of the core's library
    QFile file(QString::fromUtf8(":/%1.json").arg(QLatin1String(resource)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource;
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonValue At(const QJsonObject& model, const QString& path)
{
    return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group1.memberProperty.") + path);
}

TEST(GsmRxCapabilityTest, OlderPathLossModelsShowTheLossesTheTargetHas)
{
    const struct {
        const char* resource;
        bool middle;
        bool tlf;
        int loss12;
        int loss3;  // -1: the model has no TLF loss
    } cases[] = {
        {"GsmPathloss", true, true, 1, -1},
        {"GsmPathloss", false, true, 0, -1},
        {"GsmPathlossV2", true, false, 1, 0},
        {"GsmPathlossV2", false, true, 0, 1},
    };
    for (const auto& c : cases) {
        QJsonObject model = ModelResource(c.resource);
        const bool done = c.loss3 < 0 ? U::UpdatePathlossDefaultEnable(model, c.middle)
                                      : U::UpdatePathlossDefaultEnableV2(model, c.middle, c.tlf);
        ASSERT_TRUE(done) << c.resource << c.middle;
        EXPECT_EQ(At(model, "loss1.defaultSupport").toInt(), c.loss12) << c.resource << c.middle;
        EXPECT_EQ(At(model, "loss2.defaultSupport").toInt(), c.loss12) << c.resource << c.middle;
        if (c.loss3 >= 0)
            EXPECT_EQ(At(model, "loss3.defaultSupport").toInt(), c.loss3) << c.resource << c.tlf;
    }
    // The TLF loss of a model without it cannot be written: the older part stands, the failure says so.
    QJsonObject older = ModelResource("GsmPathloss");
    EXPECT_FALSE(U::UpdatePathlossDefaultEnableV2(older, true, true));
    EXPECT_EQ(At(older, "loss1.defaultSupport").toInt(), 1);
    EXPECT_NE(QJsonDocument(older).toJson().indexOf("Update sawless enable status failed"), -1);
}

TEST(GsmRxCapabilityTest, PathLossV3SwitchesTheTlfAndElnaLossesByBand)
{
    // GSM900 and DCS1800 have an external LNA; the default band GSM850 has none.
    const bool elna[5] = {false, false, true, true, false};
    QJsonObject model = ModelResource("GsmPathlossV3");
    ASSERT_TRUE(U::UpdatePathlossDefaultEnableV3(model, elna));
    const QJsonObject noElna{{"GSM850", 1}, {"GSM900", 0}, {"DCS1800", 0}, {"PCS1900", 1}};
    const QJsonObject withElna{{"GSM850", 0}, {"GSM900", 1}, {"DCS1800", 1}, {"PCS1900", 0}};
    EXPECT_EQ(At(model, "loss3.trait.enableStatusPair").toObject(), noElna);
    EXPECT_EQ(At(model, "loss4.trait.enableStatusPair").toObject(), withElna);
    EXPECT_EQ(At(model, "loss5.trait.enableStatusPair").toObject(), withElna);
    EXPECT_EQ(At(model, "loss3.defaultEnableStatus").toInt(), 1);
    EXPECT_EQ(At(model, "loss4.defaultEnableStatus").toInt(), 0);
    EXPECT_EQ(At(model, "loss5.defaultEnableStatus").toInt(), 0);

    // A default band that names no band reads no flag and counts as one without an eLNA.
    const bool all[5] = {true, true, true, true, true};
    ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberProperty.band.trait.defaultValue"),
                          QString::fromUtf8("none"));
    ASSERT_TRUE(U::UpdatePathlossDefaultEnableV3(model, all));
    EXPECT_EQ(At(model, "loss3.defaultEnableStatus").toInt(), 1);
    EXPECT_EQ(At(model, "loss4.defaultEnableStatus").toInt(), 0);
}

TEST(GsmRxCapabilityTest, PmTlfSwitchIsOffInTheElnaBands)
{
    QJsonObject model = ModelResource("GsmPm");
    ModifyJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.band.trait.defaultValue"),
                          QString::fromUtf8("GSM900"));
    const bool elna[5] = {false, false, true, false, false};
    ASSERT_TRUE(U::UpdatePmInDataModel(model, true, elna));
    const QString sawless = QString::fromUtf8("cmdIf.request.group1.memberProperty.sawless.");
    const QJsonObject pairs = GetJsonValueByPathConst(model, sawless + "trait.enableStatusPair").toObject();
    EXPECT_EQ(pairs.value("GSM900,0").toInt(), 0);
    EXPECT_EQ(pairs.value("GSM850,0").toInt(), 1);
    EXPECT_EQ(pairs.value("GSM850,1").toInt(), 0);
    EXPECT_EQ(GetJsonValueByPathConst(model, sawless + "defaultEnableStatus").toInt(), 0);
    EXPECT_EQ(GetJsonValueByPathConst(model, sawless + "defaultSupport").toInt(), 1);
}

TEST_F(GsmRxCapabilityTargetTest, ElnaBandsComeFromTheTargetsBandWord)
{
    const struct {
        const char* gsm;
        bool expected[5];
    } cases[] = {
        {"Features = PathLoss\nElnaBands = GSM900, DCS1800\n", {false, false, true, true, false}},
        {"Features = PathLoss\nElnaBands = GSM400, PCS1900\n", {true, false, false, false, true}},
    };
    for (const auto& c : cases) {
        ConnectTarget(c.gsm);
        bool out[5] = {};
        CGsmCapability().GetElnaSupportBands(out);
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(out[b], c.expected[b]) << c.gsm << b;
    }
    // No eLNA band: the word is not valid and the buffer stays as it was.
    ConnectTarget("Features = PathLoss\n");
    bool kept[5] = {true, false, true, false, true};
    CGsmCapability().GetElnaSupportBands(kept);
    EXPECT_TRUE(kept[0]);
    EXPECT_TRUE(kept[4]);
}

}  // namespace
