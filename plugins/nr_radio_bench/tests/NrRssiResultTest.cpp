// The RSSI page's results with the worked examples (gain calculator texts, RSSI tables, gain-mode
// texts, failures), and the RSSI measurement and gain calculator on the simulated handset.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrBenchCore.h"
#include "Controller/CNrDataModelResponseBuilder.h"
#include "QuilSimControl.h"
#include "framework/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/QuilTestPaths.h"

namespace nr_rssi_result_test {

const char* const kGains[] = {"adviseDlPower",    "path0MainRfGain",   "path0DivRfGain",      "path1MainRfGain",
                              "path1DivRfGain",   "path0MainGainIdx",  "path0DivGainIdx",     "path1MainGainIdx",
                              "path1DivGainIdx",  "path0MainDigtalGain", "path0DivDigtalGain", "path1MainDigtalGain",
                              "path1DivDigtalGain", "gainModeP0",      "gainModeP1"};

QJsonObject Trait()
{
    return QJsonObject{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("defaultValue"), QStringLiteral("kept")}}}};
}

// The RSSI page's request and response groups as the builder needs them.
QJsonObject RssiModel(const char* calType, const QJsonObject& used = QJsonObject())
{
    QJsonObject g1;
    for (const char* m : kGains)
        g1.insert(QLatin1String(m), Trait());
    QJsonObject table{{QStringLiteral("dlFrequency"), Trait()}, {QStringLiteral("rssiMain"), Trait()},
                      {QStringLiteral("rssiDiv"), Trait()}};
    const QJsonObject response{
        {QStringLiteral("group1"), QJsonObject{{QStringLiteral("memberProperty"), g1}, {QStringLiteral("memberValue"), used}}},
        {QStringLiteral("group2"), QJsonObject{{QStringLiteral("memberProperty"), table}}},
        {QStringLiteral("group3"), QJsonObject{{QStringLiteral("memberProperty"), table}}}};
    const QJsonObject request{{QStringLiteral("group1"),
                               QJsonObject{{QStringLiteral("memberValue"), QJsonObject{{QStringLiteral("calType"), QLatin1String(calType)}}}}}};
    return QJsonObject{{QStringLiteral("modelName"), QStringLiteral("RSSI")},
                       {QStringLiteral("cmdIf"), QJsonObject{{QStringLiteral("request"), request}, {QStringLiteral("response"), response}}}};
}

QString Shown(QJsonObject& model, int group, const char* member)
{
    const QJsonValue v = GetJsonValueByPath(
        model, QStringLiteral("cmdIf.response.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(QLatin1String(member)));
    return v.isArray() ? QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)) : v.toString();
}

TEST(NrRssiResultTest, GainCalculatorTexts)
{
    const CNrDataModelResponseBuilder b;
    MMRfTestResultRxGainInfoV7 one{};
    one.advisedDlPower = -1936;
    one.onePath[0] = 1923;
    // Failing in one-path mode on path 1: "Error", zero path-1 gains, path 0 untouched.
    QJsonObject failed = RssiModel("Partial-On Path1");
    b.UpdateRssiGainCalculatorResultV7(failed, one, false);
    EXPECT_EQ(Shown(failed, 1, "adviseDlPower"), QStringLiteral("Error"));
    EXPECT_EQ(Shown(failed, 1, "path1MainRfGain"), QStringLiteral("0.00000"));
    EXPECT_EQ(Shown(failed, 1, "path1DivDigtalGain"), QStringLiteral("0.00000"));
    EXPECT_EQ(Shown(failed, 1, "path0MainRfGain"), QStringLiteral("kept"));
    QJsonObject done = RssiModel("Partial-On Path0");
    b.UpdateRssiGainCalculatorResultV7(done, one, true);
    EXPECT_EQ(Shown(done, 1, "adviseDlPower"), QStringLiteral("-60.50000"));
    EXPECT_EQ(Shown(done, 1, "path0MainRfGain"), QStringLiteral("60.09375"));
    // Both paths: -320 is -10.00000, an index byte of 17 is 17; a failure "ERROR".
    MMRfTestResultRxGainInfoV7 both{};
    both.advisedDlPower = -320;
    both.isBothPath = 1;
    both.both.gainIdx[3] = 17;
    both.both.gains[2] = 64;   // path 1 main RF
    both.both.gains[5] = -32;  // path 0 diversity digital
    QJsonObject simultaneous = RssiModel("Simultaneously");
    b.UpdateRssiGainCalculatorResultV7(simultaneous, both, true);
    EXPECT_EQ(Shown(simultaneous, 1, "adviseDlPower"), QStringLiteral("-10.00000"));
    EXPECT_EQ(Shown(simultaneous, 1, "path1DivGainIdx"), QStringLiteral("17"));
    EXPECT_EQ(Shown(simultaneous, 1, "path1MainRfGain"), QStringLiteral("2.00000"));
    EXPECT_EQ(Shown(simultaneous, 1, "path0DivDigtalGain"), QStringLiteral("-1.00000"));
    b.UpdateRssiGainCalculatorResultV7(simultaneous, both, false);
    EXPECT_EQ(Shown(simultaneous, 1, "adviseDlPower"), QStringLiteral("ERROR"));
    EXPECT_EQ(Shown(simultaneous, 1, "path1DivGainIdx"), QStringLiteral("0"));
}

TEST(NrRssiResultTest, MeasurementTablesAndGainModes)
{
    const CNrDataModelResponseBuilder b;
    MMRfTestResultRssiV7 one{};
    one.dlFrequency[0] = 3500000;
    one.one.rssi[0][0] = -1936;
    one.one.rssi[0][1] = -2000;
    one.one.rxmGainMode = 2;
    one.one.rxdGainMode = 1;
    one.one.rxmSubMode = 0;
    one.one.rxdSubMode = 1;
    const QJsonObject used{{QStringLiteral("path0MainRfGain"), QStringLiteral("45.5")}};
    QJsonObject path0 = RssiModel("Partial-On Path0", used);
    b.UpdateRssiResultV7(path0, one, true);
    EXPECT_EQ(Shown(path0, 2, "dlFrequency"), QStringLiteral(R"(["3500000","0","0","0"])"));
    EXPECT_EQ(Shown(path0, 2, "rssiMain"), QStringLiteral(R"(["-60.50000","0.00000","0.00000","0.00000"])"));
    EXPECT_EQ(Shown(path0, 3, "dlFrequency"), QStringLiteral(R"(["3500000","0","0","0"])"));
    EXPECT_EQ(Shown(path0, 3, "rssiMain"), QStringLiteral(R"(["","","",""])"));
    EXPECT_EQ(Shown(path0, 1, "gainModeP0"), QStringLiteral("(G2+g0, G1+g1)"));
    EXPECT_EQ(Shown(path0, 1, "gainModeP1"), QString());
    // The gains the measurement used are shown again.
    EXPECT_EQ(Shown(path0, 1, "path0MainRfGain"), QStringLiteral("45.5"));
    // Neither "Sim" nor "Path0": path 1.
    QJsonObject other = RssiModel("whatever");
    b.UpdateRssiResultV7(other, one, true);
    EXPECT_EQ(Shown(other, 3, "rssiDiv"), QStringLiteral(R"(["-62.50000","0.00000","0.00000","0.00000"])"));
    EXPECT_EQ(Shown(other, 1, "gainModeP0"), QString());
    // Both paths failing: every entry and both gain-mode texts "ERROR".
    QJsonObject failed = RssiModel("Simultaneously");
    b.UpdateRssiResultV7(failed, MMRfTestResultRssiV7{}, false);
    EXPECT_EQ(Shown(failed, 2, "dlFrequency"), QStringLiteral(R"(["ERROR","ERROR","ERROR","ERROR"])"));
    EXPECT_EQ(Shown(failed, 3, "rssiDiv"), QStringLiteral(R"(["ERROR","ERROR","ERROR","ERROR"])"));
    EXPECT_EQ(Shown(failed, 1, "gainModeP0"), QStringLiteral("ERROR"));
    EXPECT_EQ(Shown(failed, 1, "gainModeP1"), QStringLiteral("ERROR"));
}

class NrRssiTest : public CConnectedTest {};

TEST_F(NrRssiTest, TheHandsetMeasuresAndProposesGains)
{
    ResetCapabilityCaches();
    ConnectWith(CTestFolders::ReadFile(quiltest::SourceDir() + QStringLiteral("/examples/profiles/nr-v7.ini")).toStdString() +
                "\n[NrRfTest]\nRssiDbm = -70\n");
    CNrBenchCore* core = CNrBenchCore::GetInstance();
    core->TriggerResetAction();
    QJsonObject model = RssiModel("Simultaneously");
    ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue"),
                          QJsonObject{{QStringLiteral("calType"), QStringLiteral("Simultaneously")},
                                      {QStringLiteral("band"), QStringLiteral("n78")},
                                      {QStringLiteral("rxRoute"), QStringLiteral("520")},
                                      {QStringLiteral("numFreq"), QStringLiteral("2")},
                                      {QStringLiteral("powerMode"), QStringLiteral("HPM")}});
    QJsonObject request = model.value(QStringLiteral("cmdIf")).toObject().value(QStringLiteral("request")).toObject();
    request.insert(QStringLiteral("group2"),
                   QJsonObject{{QStringLiteral("memberValue"),
                                QJsonObject{{QStringLiteral("dlFrequency"), QJsonArray{"3500000", "3600000"}}}}});
    QJsonObject cmdIf = model.value(QStringLiteral("cmdIf")).toObject();
    cmdIf.insert(QStringLiteral("request"), request);
    model.insert(QStringLiteral("cmdIf"), cmdIf);
    const auto r = core->RunTest(QStringLiteral("RSSI"), ToCompactModelText(model));
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    QJsonObject shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    EXPECT_EQ(Shown(shown, 2, "dlFrequency"), QStringLiteral(R"(["3500000","3600000","0","0"])"));
    EXPECT_EQ(Shown(shown, 3, "rssiMain"), QStringLiteral(R"(["-70.00000","-70.00000","0.00000","0.00000"])"));
    EXPECT_EQ(Shown(shown, 3, "rssiDiv"), QStringLiteral(R"(["-71.87500","-71.87500","0.00000","0.00000"])"));

    const auto gains = core->RunRssiGainCalculator(ToCompactModelText(model));
    ASSERT_EQ(gains.code, 0) << gains.message.toStdString();
    shown = QJsonDocument::fromJson(QByteArray::fromStdString(gains.model)).object();
    EXPECT_EQ(Shown(shown, 1, "adviseDlPower"), QStringLiteral("-70.00000"));
    EXPECT_EQ(Shown(shown, 1, "path1MainRfGain"), QStringLiteral("70.00000"));
    EXPECT_EQ(Shown(shown, 1, "path0MainGainIdx"), QStringLiteral("16"));
}

}  // namespace nr_rssi_result_test
