// The V5 receive capability of a GSM target and the RX page fitting it drives: the maps of the
// capability block (a mode count above the band's six places bounded), the LNA mode and eLNA type
// names, the V5 path-loss enable tables and the antennas, LNA modes and gain boundaries per band.
#include <QJsonArray>
#include <gtest/gtest.h>

#include "Controller/CGsmDataModelCapUpdater.h"
#include "framework/JsonModelPath.h"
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
            properties.insert(QStringLiteral("loss%1").arg(i),
                              QJsonObject{{"caption", "BYPASS_LOW"}, {"defaultEnableStatus", 0},
                                          {"trait", QJsonObject{{"enableStatusPair", table}}}});
        }
        data.insert(QStringLiteral("group%1").arg(group), QJsonObject{{"memberProperty", properties}});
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
        const QString main = QStringLiteral("calDataIf.data.group1.memberProperty.");
        EXPECT_EQ(value(main + "loss5.trait.enableStatusPair.GSM900").toInt(), 1);
        EXPECT_EQ(value(main + "loss5.trait.enableStatusPair.GSM850").toInt(), 0);
        EXPECT_EQ(value(main + "loss1.trait.enableStatusPair.GSM900").toInt(), 0);
        EXPECT_EQ(value("calDataIf.data.group2.memberProperty.loss1.trait.enableStatusPair.DCS1800").toInt(), 0);
        EXPECT_EQ(value(main + "loss5.defaultEnableStatus").toInt(), 1);  // the default band GSM900
        EXPECT_EQ(value(main + "loss0.defaultEnableStatus").toInt(), 0);
        EXPECT_EQ(value("calDataIf.data.group2.memberProperty.loss5.caption").toString(),
                  offset116 ? QStringLiteral("UTRA_LOW") : QStringLiteral("BYPASS_LOW"));
    }
    QJsonObject lacking;
    EXPECT_FALSE(U::UpdatePathlossDefaultEnableV5(lacking, maps, false));
}

TEST(GsmRxCapabilityTest, GainInfoGivesAntennasModesAndBoundariesPerBand)
{
    const QString request = QStringLiteral("cmdIf.request.group1.memberProperty.");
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
    EXPECT_EQ(value(paths.m_antennaPath + ".GSM850").toString(), QStringLiteral("keep"));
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
    // target's filler, whose counts are bounded too.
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
