// The RSRP pages' request records and report rows with the worked examples, and the RSRP
// measurement on the simulated handset: start, report rows, counter reset, clean and stop.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrBenchCore.h"
#include "Controller/CNrCoreCmdBuilder.h"
#include "Controller/CNrDataModelResponseBuilder.h"
#include "QuilSimControl.h"
#include "framework/binding/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/QuilTestPaths.h"

namespace nr_mix_rx_report_test {

QJsonObject Json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

const char* const kColumns2[] = {"RSRP0", "RSRP1", "RSSI0", "RSSI1", "BadBLK", "GoodBLK", "TotalBLK", "BLER"};

// A report page model: the request's list members and two report groups of type 2.
QJsonObject ReportModel(const char* name, const char* mimo = "2x2")
{
    QJsonObject group1, group2;
    for (const char* c : kColumns2)
        group1.insert(QLatin1String(c), QJsonObject());
    for (const char* c : {"RSRP0", "RSRP1", "RSRP2", "RSRP3", "RSSI0", "RSSI1", "RSSI2", "RSSI3", "BadBLK", "GoodBLK",
                          "TotalBLK", "BLER"})
        group2.insert(QLatin1String(c), QJsonObject());
    const QJsonObject mimoType{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("dataType"), QStringLiteral("list")},
                                                                     {QStringLiteral("value"), QJsonArray{"2x2", "4x4"}}}}};
    const QJsonObject request{{QStringLiteral("group1"),
                               QJsonObject{{QStringLiteral("groupType"), 1},
                                           {QStringLiteral("memberProperty"), QJsonObject{{QStringLiteral("mimoType"), mimoType}}},
                                           {QStringLiteral("memberValue"), QJsonObject{{QStringLiteral("mimoType"), QLatin1String(mimo)}}}}}};
    const QJsonObject response{
        {QStringLiteral("group1"), QJsonObject{{QStringLiteral("instanceList"), QJsonArray()}, {QStringLiteral("memberProperty"), group1}}},
        {QStringLiteral("group2"), QJsonObject{{QStringLiteral("instanceList"), QJsonArray()}, {QStringLiteral("memberProperty"), group2}}}};
    return QJsonObject{{QStringLiteral("modelName"), QLatin1String(name)},
                       {QStringLiteral("cmdIf"), QJsonObject{{QStringLiteral("request"), request}, {QStringLiteral("response"), response}}}};
}

QUIL_NrMixRxReport Report(int count, std::uint32_t bad, std::uint32_t good)
{
    QUIL_NrMixRxReport r{};
    r.count = static_cast<std::uint8_t>(count);
    for (int p = 0; p < QUIL_NR_RX_PATHS; ++p)
        for (int i = 0; i < QUIL_NR_MIX_RX_REPORTS; ++i) {
            r.rsrp[p][i] = static_cast<std::int16_t>(-544 - i);
            r.rssi[p][i] = static_cast<std::int16_t>(-7680 + 128 * p);
        }
    r.badBlocks = bad;
    r.goodBlocks = good;
    return r;
}

QString Cell(QJsonObject& model, int group, const char* column, int row)
{
    return GetJsonValueByPath(model, QStringLiteral("cmdIf.response.group%1.memberProperty.%2.%3.defaultValue")
                                         .arg(group).arg(QLatin1String(column)).arg(row))
        .toString(QStringLiteral("<absent>"));
}

int Rows(QJsonObject& model, int group)
{
    return GetJsonValueByPath(model, QStringLiteral("cmdIf.response.group%1.instanceList").arg(group)).toArray().size();
}

TEST(NrMixRxReportTest, RowsTextsAndCounters)
{
    EXPECT_EQ(CNrDataModelResponseBuilder::Dbm128Text(-544), QStringLiteral("-4.25"));
    EXPECT_EQ(CNrDataModelResponseBuilder::Dbm128Text(-10912), QStringLiteral("-85.25"));
    EXPECT_EQ(CNrDataModelResponseBuilder::BlerText(5, 995), QStringLiteral("0.50"));
    EXPECT_EQ(CNrDataModelResponseBuilder::BlerText(0, 0), QStringLiteral("NAN"));

    const CNrDataModelResponseBuilder b;
    QJsonObject forced = ReportModel("RSRP Forced Mode");
    b.UpdateMixRxResultV7(forced, Report(5, 0, 0), true);
    // Three more reports are the rows 6, 7 and 8, all with the record's counters.
    b.UpdateMixRxResultV7(forced, Report(3, 5, 995), true);
    EXPECT_EQ(Rows(forced, 1), 8);
    EXPECT_EQ(Cell(forced, 1, "RSRP0", 6), QStringLiteral("-4.25"));
    EXPECT_EQ(Cell(forced, 1, "RSRP1", 8), QStringLiteral("-4.27"));
    EXPECT_EQ(Cell(forced, 1, "RSSI1", 7), QStringLiteral("-59.00"));
    for (int row = 6; row <= 8; ++row) {
        EXPECT_EQ(Cell(forced, 1, "TotalBLK", row), QStringLiteral("1000"));
        EXPECT_EQ(Cell(forced, 1, "BLER", row), QStringLiteral("0.50"));
    }
    EXPECT_EQ(Cell(forced, 1, "BLER", 1), QStringLiteral("NAN"));
    // Twelve reports: ten rows and no "NO DATA" row; none: one "NO DATA" row with the counters.
    b.UpdateMixRxResultV7(forced, Report(12, 1, 9), true);
    EXPECT_EQ(Rows(forced, 1), 18);
    b.UpdateMixRxResultV7(forced, Report(0, 1, 9), true);
    EXPECT_EQ(Rows(forced, 1), 19);
    EXPECT_EQ(Cell(forced, 1, "RSSI0", 19), QStringLiteral("NO DATA"));
    EXPECT_EQ(Cell(forced, 1, "BLER", 19), QStringLiteral("10.00"));
    // A failed fetch still holding two reports: those rows, then the "FAIL" row.
    b.UpdateMixRxResultV7(forced, Report(2, 1, 9), false);
    EXPECT_EQ(Rows(forced, 1), 22);
    EXPECT_EQ(Cell(forced, 1, "RSRP0", 21), QStringLiteral("-4.26"));
    EXPECT_EQ(Cell(forced, 1, "GoodBLK", 22), QStringLiteral("FAIL"));
    EXPECT_EQ(Rows(forced, 2), 0);
    b.CleanMixRxReportV7(forced);
    EXPECT_EQ(Rows(forced, 1), 0);
    EXPECT_EQ(Cell(forced, 1, "RSRP0", 6), QStringLiteral("<absent>"));

    // The normal page in 4x4: group 2; a failed fetch gives twelve "FAIL" cells; the clean
    // clears both groups.
    QJsonObject normal = ReportModel("RSRP Normal Mode", "4x4");
    b.UpdateMixRxNormalResultV7(normal, Report(0, 0, 0), false);
    EXPECT_EQ(Rows(normal, 1), 0);
    ASSERT_EQ(Rows(normal, 2), 1);
    for (const char* c : {"RSRP0", "RSRP3", "RSSI2", "RSSI3", "BadBLK", "BLER"})
        EXPECT_EQ(Cell(normal, 2, c, 1), QStringLiteral("FAIL")) << c;
    QJsonObject twoByTwo = ReportModel("RSRP Normal Mode");
    b.UpdateMixRxNormalResultV7(twoByTwo, Report(1, 0, 10), true);
    EXPECT_EQ(Rows(twoByTwo, 1), 1);
    EXPECT_EQ(Cell(twoByTwo, 1, "RSRP2", 1), QStringLiteral("<absent>"));
    b.CleanMixRxReportV7(normal);
    EXPECT_EQ(Rows(normal, 2), 0);
    EXPECT_EQ(Cell(normal, 2, "RSSI3", 1), QStringLiteral("<absent>"));
}

QJsonObject RsrpPage(const QJsonObject& group1, const QJsonObject& tx = QJsonObject(), int txGroup = 3)
{
    const QJsonObject lpm{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("dataType"), QStringLiteral("list")},
                                                                {QStringLiteral("value"), QJsonArray{"LPM", "HPM", "AUTO"}}}}};
    QJsonObject request{{QStringLiteral("group1"),
                         QJsonObject{{QStringLiteral("groupType"), 1},
                                     {QStringLiteral("memberProperty"), QJsonObject{{QStringLiteral("lpmHpmConf"), lpm}}},
                                     {QStringLiteral("memberValue"), group1}}}};
    request.insert(QStringLiteral("group%1").arg(txGroup), QJsonObject{{QStringLiteral("memberValue"), tx}});
    return QJsonObject{{QStringLiteral("cmdIf"), QJsonObject{{QStringLiteral("request"), request}}}};
}

TEST(NrMixRxReportTest, RsrpRequestsOfBothPages)
{
    const CNrCoreCmdBuilder b;
    const QUIL_NrRsrpReq free = b.GetRsrpForceModeV7(RsrpPage({{QStringLiteral("syncFreeEnable"), QStringLiteral("true")},
                                                              {QStringLiteral("dlBandwidth"), QStringLiteral("40 MHZ")},
                                                              {QStringLiteral("lpmHpmConf"), QStringLiteral("AUTO")},
                                                              {QStringLiteral("rxRoute"), QStringLiteral("2")}}));
    EXPECT_EQ(free.mode, 3);
    EXPECT_EQ(free.body.forced.dlBandwidthKhz, 40000);
    EXPECT_EQ(free.body.forced.scs, 0u);
    EXPECT_EQ(free.body.forced.lpmHpm, 3);
    EXPECT_EQ(free.body.forced.rxRoute, 2);
    const QUIL_NrRsrpReq synced = b.GetRsrpForceModeV7(
        RsrpPage({{QStringLiteral("syncFreeEnable"), QStringLiteral("false")}, {QStringLiteral("rxScs"), QStringLiteral("30KHz")},
                  {QStringLiteral("dlBandwidth"), QStringLiteral("51 RB")}, {QStringLiteral("lpmHpmConf"), QStringLiteral("LPM")},
                  {QStringLiteral("trxMode"), QStringLiteral("Pseudo TX/RX")}, {QStringLiteral("band"), QStringLiteral("n41")}},
                 {{QStringLiteral("txRoute"), QStringLiteral("2")}, {QStringLiteral("txPowerValue"), QStringLiteral("-10.5")}}));
    EXPECT_EQ(synced.mode, 1);
    EXPECT_EQ(synced.body.forced.dlBandwidthKhz, 20000);
    EXPECT_EQ(synced.body.forced.scs, 1u);
    EXPECT_EQ(synced.body.forced.lpmHpm, 1);
    EXPECT_EQ(synced.body.forced.band, 41);
    EXPECT_EQ(synced.body.forced.pseudoTxRx, 1);
    EXPECT_EQ(synced.body.forced.txRoute, 2);
    EXPECT_EQ(synced.body.forced.txPower, -2688);
    // Normal mode: one carrier, no route, the TX values from group 2 only in pseudo TX/RX.
    const QUIL_NrRsrpReq normal = b.GetRsrpNormalModeV7(
        RsrpPage({{QStringLiteral("mimoType"), QStringLiteral("4x4")}, {QStringLiteral("rxScs"), QStringLiteral("15KHz")},
                  {QStringLiteral("dlBandwidth"), QStringLiteral("106 RB")}, {QStringLiteral("measCnt"), QStringLiteral("5")}},
                 {{QStringLiteral("txPowerValue"), QStringLiteral("23")}}, 2));
    EXPECT_EQ(normal.mode, 0);
    EXPECT_EQ(normal.body.normal.count, 1);
    EXPECT_EQ(normal.body.normal.carrier[0].mimo4x4, 1);
    EXPECT_EQ(normal.body.normal.carrier[0].dlBandwidthKhz, 20000);
    EXPECT_EQ(normal.body.normal.carrier[0].measureCount, 5);
    EXPECT_EQ(normal.body.normal.carrier[0].txPower, 0);
    EXPECT_EQ(normal.body.normal.carrier[1].band, 0);
}

class NrRsrpTest : public CConnectedTest {};

TEST_F(NrRsrpTest, TheMeasurementReportsRowsUntilStopped)
{
    ResetCapabilityCaches();
    ConnectWith(CTestFolders::ReadFile(quiltest::SourceDir() + QStringLiteral("/examples/profiles/nr-v7.ini")).toStdString() +
                "\n[NrRfTest]\nRsrpRaw = -10912\nReportsPerFetch = 2\nGoodBlocks = 995\nBadBlocks = 5\n");
    CNrBenchCore* core = CNrBenchCore::GetInstance();
    core->TriggerResetAction();
    const std::string model = ToCompactModelText(ReportModel("RSRP Normal Mode"));
    // Nothing measures yet: a "FAIL" row.
    auto r = core->RunFetchMixRxReport(QStringLiteral("RSRP Normal Mode"), model);
    EXPECT_EQ(r.code, 3);
    QJsonObject shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    EXPECT_EQ(Cell(shown, 1, "RSRP0", 1), QStringLiteral("FAIL"));

    const QJsonObject values{{QStringLiteral("band"), QStringLiteral("n78")}, {QStringLiteral("dlFrequency"), QStringLiteral("3500000")},
                             {QStringLiteral("rxScs"), QStringLiteral("30KHz")}, {QStringLiteral("dlBandwidth"), QStringLiteral("273 RB")}};
    const std::string request = ToCompactModelText(RsrpPage(values));
    EXPECT_EQ(core->RunTest(QStringLiteral("RSRP Normal Mode"), request).code, 0);
    r = core->RunFetchMixRxReport(QStringLiteral("RSRP Normal Mode"), model);
    EXPECT_EQ(r.code, 0);
    shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    EXPECT_EQ(Rows(shown, 1), 2);
    EXPECT_EQ(Cell(shown, 1, "RSRP0", 2), QStringLiteral("-85.25"));
    EXPECT_EQ(Cell(shown, 1, "RSSI0", 1), QStringLiteral("-60.25"));
    EXPECT_EQ(Cell(shown, 1, "BLER", 1), QStringLiteral("0.50"));
    // The counters add up until reset.
    r = core->RunFetchMixRxReport(QStringLiteral("RSRP Normal Mode"), r.model);
    shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    EXPECT_EQ(Rows(shown, 1), 4);
    EXPECT_EQ(Cell(shown, 1, "TotalBLK", 3), QStringLiteral("2000"));
    EXPECT_EQ(core->RunResetMixRxCounter().code, 0);
    r = core->RunFetchMixRxReport(QStringLiteral("RSRP Normal Mode"), core->RunCleanMixRxReport(r.model).model);
    shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    EXPECT_EQ(Rows(shown, 1), 2);
    EXPECT_EQ(Cell(shown, 1, "TotalBLK", 1), QStringLiteral("1000"));
    // Another page name: the device is asked, the integrity message names the page.
    r = core->RunFetchMixRxReport(QStringLiteral("RSSI"), model);
    EXPECT_TRUE(r.model.find("No support such page for fetch MixRX report --> RSSI") != std::string::npos);
    EXPECT_EQ(core->RunNrTestStop(true).code, 0);
}

}  // namespace nr_mix_rx_report_test
