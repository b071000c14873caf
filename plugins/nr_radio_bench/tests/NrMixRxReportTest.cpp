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
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/QuilTestPaths.h"

namespace nr_mix_rx_report_test {

QJsonObject Json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The columns of a two-path report: group 1 has these eight, while group 2 has twelve for four
// paths.
const char* const kColumns2[] = {"RSRP0", "RSRP1", "RSSI0", "RSSI1", "BadBLK", "GoodBLK", "TotalBLK", "BLER"};

// A report page model: the request's list members and two report groups of type 2.
QJsonObject ReportModel(const char* name, const char* mimo = "2x2")
{
    // Each column starts as an empty object, and the builder adds the cells under their row
    // number. Cell relies on that to tell an unwritten cell from a written one.
    QJsonObject group1, group2;
    for (const char* c : kColumns2)
        group1.insert(QLatin1String(c), QJsonObject());
    for (const char* c : {"RSRP0", "RSRP1", "RSRP2", "RSRP3", "RSSI0", "RSSI1", "RSSI2", "RSSI3", "BadBLK", "GoodBLK",
                          "TotalBLK", "BLER"})
        group2.insert(QLatin1String(c), QJsonObject());
    // The normal page's builder chooses the report group by this member: the tests below get 2x2
    // rows in group 1 and 4x4 rows in group 2.
    const QJsonObject mimoType{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("dataType"), QString::fromUtf8("list")},
                                                                     {QString::fromUtf8("value"), QJsonArray{"2x2", "4x4"}}}}};
    const QJsonObject request{{QString::fromUtf8("group1"),
                               QJsonObject{{QString::fromUtf8("groupType"), 1},
                                           {QString::fromUtf8("memberProperty"), QJsonObject{{QString::fromUtf8("mimoType"), mimoType}}},
                                           {QString::fromUtf8("memberValue"), QJsonObject{{QString::fromUtf8("mimoType"), QLatin1String(mimo)}}}}}};
    // An empty instanceList means a table without rows, so the row counts in the tests start from
    // 0.
    const QJsonObject response{
        {QString::fromUtf8("group1"), QJsonObject{{QString::fromUtf8("instanceList"), QJsonArray()}, {QString::fromUtf8("memberProperty"), group1}}},
        {QString::fromUtf8("group2"), QJsonObject{{QString::fromUtf8("instanceList"), QJsonArray()}, {QString::fromUtf8("memberProperty"), group2}}}};
    return QJsonObject{{QString::fromUtf8("modelName"), QLatin1String(name)},
                       {QString::fromUtf8("cmdIf"), QJsonObject{{QString::fromUtf8("request"), request}, {QString::fromUtf8("response"), response}}}};
}

QUIL_NrMixRxReport Report(int count, std::uint32_t bad, std::uint32_t good)
{
    // The count is set apart from the arrays, which are filled to their full size. A test can thus
    // ask for more reports than are read, or for none, and still have values in the record.
    QUIL_NrMixRxReport r{};
    r.count = static_cast<std::uint8_t>(count);
    for (int p = 0; p < QUIL_NR_RX_PATHS; ++p)
        for (int i = 0; i < QUIL_NR_MIX_RX_REPORTS; ++i) {
            // RSRP is in 1/128 dB and falls by one step a report, so a cell tells which report it
            // came from: -544 is -4.25, -545 is -4.26 and -546 is -4.27.
            r.rsrp[p][i] = static_cast<std::int16_t>(-544 - i);
            // RSSI differs by path and not by report: -7680 / 128 is -60.00 on path 0, and each
            // further path is 1 dB higher.
            r.rssi[p][i] = static_cast<std::int16_t>(-7680 + 128 * p);
        }
    r.badBlocks = bad;
    r.goodBlocks = good;
    return r;
}

// Rows count from 1. A missing cell reads "<absent>", which keeps a cleared cell apart from one
// holding an empty text; a value that is not a string reads the same.
QString Cell(QJsonObject& model, int group, const char* column, int row)
{
    return GetJsonValueByPath(model, QString::fromUtf8("cmdIf.response.group%1.memberProperty.%2.%3.defaultValue")
                                         .arg(group).arg(QLatin1String(column)).arg(row))
        .toString(QString::fromUtf8("<absent>"));
}

// Counts the entries of instanceList, not the cells. A missing list also gives 0, so the tests
// check a cell too after a clean.
int Rows(QJsonObject& model, int group)
{
    return GetJsonValueByPath(model, QString::fromUtf8("cmdIf.response.group%1.instanceList").arg(group)).toArray().size();
}

TEST(NrMixRxReportTest, RowsTextsAndCounters)
{
    // The raw value divided by 128, with two decimals: -544 / 128 = -4.25 and -10912 / 128 =
    // -85.25.
    EXPECT_EQ(CNrDataModelResponseBuilder::Dbm128Text(-544), QString::fromUtf8("-4.25"));
    EXPECT_EQ(CNrDataModelResponseBuilder::Dbm128Text(-10912), QString::fromUtf8("-85.25"));
    // Bad blocks as a percentage of all blocks: 5 / (5 + 995) is 0.50. With no blocks at all there
    // is nothing to divide by, and the text is "NAN".
    EXPECT_EQ(CNrDataModelResponseBuilder::BlerText(5, 995), QString::fromUtf8("0.50"));
    EXPECT_EQ(CNrDataModelResponseBuilder::BlerText(0, 0), QString::fromUtf8("NAN"));

    const CNrDataModelResponseBuilder b;
    QJsonObject forced = ReportModel("RSRP Forced Mode");
    b.UpdateMixRxResultV7(forced, Report(5, 0, 0), true);
    // Three more reports are the rows 6, 7 and 8, all with the record's counters.
    b.UpdateMixRxResultV7(forced, Report(3, 5, 995), true);
    // Rows are appended and not replaced: 5 + 3 = 8.
    EXPECT_EQ(Rows(forced, 1), 8);
    EXPECT_EQ(Cell(forced, 1, "RSRP0", 6), QString::fromUtf8("-4.25"));
    // Row 8 holds the third report of the second record: -546 / 128 = -4.266, shown as -4.27.
    EXPECT_EQ(Cell(forced, 1, "RSRP1", 8), QString::fromUtf8("-4.27"));
    EXPECT_EQ(Cell(forced, 1, "RSSI1", 7), QString::fromUtf8("-59.00"));
    for (int row = 6; row <= 8; ++row) {
        EXPECT_EQ(Cell(forced, 1, "TotalBLK", row), QString::fromUtf8("1000"));
        EXPECT_EQ(Cell(forced, 1, "BLER", row), QString::fromUtf8("0.50"));
    }
    // Row 1 keeps the text of its own fetch, when both counters were 0; later counters do not
    // rewrite earlier rows.
    EXPECT_EQ(Cell(forced, 1, "BLER", 1), QString::fromUtf8("NAN"));
    // Twelve reports: ten rows and no "NO DATA" row; none: one "NO DATA" row with the counters.
    b.UpdateMixRxResultV7(forced, Report(12, 1, 9), true);
    // The count of 12 is cut to ten reports: 8 + 10 = 18.
    EXPECT_EQ(Rows(forced, 1), 18);
    b.UpdateMixRxResultV7(forced, Report(0, 1, 9), true);
    EXPECT_EQ(Rows(forced, 1), 19);
    EXPECT_EQ(Cell(forced, 1, "RSSI0", 19), QString::fromUtf8("NO DATA"));
    // The counters are valid even without reports, so this row still shows a rate: 1 / (1 + 9) =
    // 10.00.
    EXPECT_EQ(Cell(forced, 1, "BLER", 19), QString::fromUtf8("10.00"));
    // A failed fetch still holding two reports: those rows, then the "FAIL" row.
    b.UpdateMixRxResultV7(forced, Report(2, 1, 9), false);
    // 19 rows, two reports and the "FAIL" row make 22.
    EXPECT_EQ(Rows(forced, 1), 22);
    EXPECT_EQ(Cell(forced, 1, "RSRP0", 21), QString::fromUtf8("-4.26"));
    // The counter columns fail along with the rest, although the record holds 9 good blocks.
    EXPECT_EQ(Cell(forced, 1, "GoodBLK", 22), QString::fromUtf8("FAIL"));
    // The forced page writes to group 1 alone.
    EXPECT_EQ(Rows(forced, 2), 0);
    b.CleanMixRxReportV7(forced);
    // A clean has to empty the row list and the cells as well: cells left behind would keep old
    // values under row numbers that are used again.
    EXPECT_EQ(Rows(forced, 1), 0);
    EXPECT_EQ(Cell(forced, 1, "RSRP0", 6), QString::fromUtf8("<absent>"));

    // The normal page in 4x4: group 2; a failed fetch gives twelve "FAIL" cells; the clean
    // clears both groups.
    QJsonObject normal = ReportModel("RSRP Normal Mode", "4x4");
    // A failed fetch with a count of 0 adds the "FAIL" row alone, with no "NO DATA" row before it.
    b.UpdateMixRxNormalResultV7(normal, Report(0, 0, 0), false);
    EXPECT_EQ(Rows(normal, 1), 0);
    ASSERT_EQ(Rows(normal, 2), 1);
    for (const char* c : {"RSRP0", "RSRP3", "RSSI2", "RSSI3", "BadBLK", "BLER"})
        EXPECT_EQ(Cell(normal, 2, c, 1), QString::fromUtf8("FAIL")) << c;
    QJsonObject twoByTwo = ReportModel("RSRP Normal Mode");
    b.UpdateMixRxNormalResultV7(twoByTwo, Report(1, 0, 10), true);
    EXPECT_EQ(Rows(twoByTwo, 1), 1);
    // Group 1 has no RSRP2 column, and a 2x2 report must not create one although the record has
    // values for that path.
    EXPECT_EQ(Cell(twoByTwo, 1, "RSRP2", 1), QString::fromUtf8("<absent>"));
    b.CleanMixRxReportV7(normal);
    EXPECT_EQ(Rows(normal, 2), 0);
    EXPECT_EQ(Cell(normal, 2, "RSSI3", 1), QString::fromUtf8("<absent>"));
}

// A request with just the members the command builder is tested on. The TX values sit in a group
// of their own: group 3 for the forced page, group 2 for the normal one, which passes txGroup.
QJsonObject RsrpPage(const QJsonObject& group1, const QJsonObject& tx = QJsonObject(), int txGroup = 3)
{
    // The choice goes out as a number that follows this order: LPM as 1 and AUTO, the third entry,
    // as 3.
    const QJsonObject lpm{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("dataType"), QString::fromUtf8("list")},
                                                                {QString::fromUtf8("value"), QJsonArray{"LPM", "HPM", "AUTO"}}}}};
    QJsonObject request{{QString::fromUtf8("group1"),
                         QJsonObject{{QString::fromUtf8("groupType"), 1},
                                     {QString::fromUtf8("memberProperty"), QJsonObject{{QString::fromUtf8("lpmHpmConf"), lpm}}},
                                     {QString::fromUtf8("memberValue"), group1}}}};
    request.insert(QString::fromUtf8("group%1").arg(txGroup), QJsonObject{{QString::fromUtf8("memberValue"), tx}});
    return QJsonObject{{QString::fromUtf8("cmdIf"), QJsonObject{{QString::fromUtf8("request"), request}}}};
}

TEST(NrMixRxReportTest, RsrpRequestsOfBothPages)
{
    const CNrCoreCmdBuilder b;
    // A sync-free request gives its bandwidth in MHz, so 40 MHZ becomes 40000 kHz directly. No
    // rxScs is given, and the field stays 0.
    const QUIL_NrRsrpReq free = b.GetRsrpForceModeV7(RsrpPage({{QString::fromUtf8("syncFreeEnable"), QString::fromUtf8("true")},
                                                              {QString::fromUtf8("dlBandwidth"), QString::fromUtf8("40 MHZ")},
                                                              {QString::fromUtf8("lpmHpmConf"), QString::fromUtf8("AUTO")},
                                                              {QString::fromUtf8("rxRoute"), QString::fromUtf8("2")}}));
    // The mode tells the request kinds apart: 3 is forced and sync-free, 1 forced and
    // synchronised, 0 normal. It also tells which member of body is filled.
    EXPECT_EQ(free.mode, 3);
    EXPECT_EQ(free.body.forced.dlBandwidthKhz, 40000);
    EXPECT_EQ(free.body.forced.scs, 0u);
    EXPECT_EQ(free.body.forced.lpmHpm, 3);
    EXPECT_EQ(free.body.forced.rxRoute, 2);
    const QUIL_NrRsrpReq synced = b.GetRsrpForceModeV7(
        RsrpPage({{QString::fromUtf8("syncFreeEnable"), QString::fromUtf8("false")}, {QString::fromUtf8("rxScs"), QString::fromUtf8("30KHz")},
                  {QString::fromUtf8("dlBandwidth"), QString::fromUtf8("51 RB")}, {QString::fromUtf8("lpmHpmConf"), QString::fromUtf8("LPM")},
                  {QString::fromUtf8("trxMode"), QString::fromUtf8("Pseudo TX/RX")}, {QString::fromUtf8("band"), QString::fromUtf8("n41")}},
                 {{QString::fromUtf8("txRoute"), QString::fromUtf8("2")}, {QString::fromUtf8("txPowerValue"), QString::fromUtf8("-10.5")}}));
    EXPECT_EQ(synced.mode, 1);
    // A bandwidth in resource blocks needs the subcarrier spacing to become kHz: 51 RB at 30 kHz
    // is a 20 MHz carrier, as is 106 RB at 15 kHz below.
    EXPECT_EQ(synced.body.forced.dlBandwidthKhz, 20000);
    EXPECT_EQ(synced.body.forced.scs, 1u);
    EXPECT_EQ(synced.body.forced.lpmHpm, 1);
    EXPECT_EQ(synced.body.forced.band, 41);
    EXPECT_EQ(synced.body.forced.pseudoTxRx, 1);
    EXPECT_EQ(synced.body.forced.txRoute, 2);
    // TX power goes out in 1/256 dB, not the 1/128 of the reports: -10.5 * 256 = -2688.
    EXPECT_EQ(synced.body.forced.txPower, -2688);
    // Normal mode: one carrier, no route, the TX values from group 2 only in pseudo TX/RX.
    const QUIL_NrRsrpReq normal = b.GetRsrpNormalModeV7(
        RsrpPage({{QString::fromUtf8("mimoType"), QString::fromUtf8("4x4")}, {QString::fromUtf8("rxScs"), QString::fromUtf8("15KHz")},
                  {QString::fromUtf8("dlBandwidth"), QString::fromUtf8("106 RB")}, {QString::fromUtf8("measCnt"), QString::fromUtf8("5")}},
                 {{QString::fromUtf8("txPowerValue"), QString::fromUtf8("23")}}, 2));
    EXPECT_EQ(normal.mode, 0);
    EXPECT_EQ(normal.body.normal.count, 1);
    EXPECT_EQ(normal.body.normal.carrier[0].mimo4x4, 1);
    EXPECT_EQ(normal.body.normal.carrier[0].dlBandwidthKhz, 20000);
    EXPECT_EQ(normal.body.normal.carrier[0].measureCount, 5);
    // Group 2 does hold a power of 23, but trxMode is not "Pseudo TX/RX", so it must not reach the
    // request.
    EXPECT_EQ(normal.body.normal.carrier[0].txPower, 0);
    // Carriers beyond the count stay zero.
    EXPECT_EQ(normal.body.normal.carrier[1].band, 0);
}

class NrRsrpTest : public CConnectedTest {};

TEST_F(NrRsrpTest, TheMeasurementReportsRowsUntilStopped)
{
    ResetCapabilityCaches();
    // Each fetch is set to bring two reports of -10912 / 128 = -85.25 and to add 995 good and 5
    // bad blocks to the counters.
    ConnectWith(CTestFolders::ReadFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/nr-v7.ini")).toStdString() +
                "\n[NrRfTest]\nRsrpRaw = -10912\nReportsPerFetch = 2\nGoodBlocks = 995\nBadBlocks = 5\n");
    CNrBenchCore* core = CNrBenchCore::GetInstance();
    core->TriggerResetAction();
    // The core takes a model as text and returns the updated one in its result. This text itself
    // never changes, so a fetch given it starts from an empty table, while one given r.model adds
    // to the rows so far.
    const std::string model = ToCompactModelText(ReportModel("RSRP Normal Mode"));
    // Nothing measures yet: a "FAIL" row.
    auto r = core->RunFetchMixRxReport(QString::fromUtf8("RSRP Normal Mode"), model);
    // The fetch fails with code 3, yet its result still carries a model, which is how the page
    // gets its "FAIL" row.
    EXPECT_EQ(r.code, 3);
    QJsonObject shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    EXPECT_EQ(Cell(shown, 1, "RSRP0", 1), QString::fromUtf8("FAIL"));

    const QJsonObject values{{QString::fromUtf8("band"), QString::fromUtf8("n78")}, {QString::fromUtf8("dlFrequency"), QString::fromUtf8("3500000")},
                             {QString::fromUtf8("rxScs"), QString::fromUtf8("30KHz")}, {QString::fromUtf8("dlBandwidth"), QString::fromUtf8("273 RB")}};
    const std::string request = ToCompactModelText(RsrpPage(values));
    EXPECT_EQ(core->RunTest(QString::fromUtf8("RSRP Normal Mode"), request).code, 0);
    // Given the empty model again, so the "FAIL" row of the first fetch is not counted among the
    // two rows below.
    r = core->RunFetchMixRxReport(QString::fromUtf8("RSRP Normal Mode"), model);
    EXPECT_EQ(r.code, 0);
    shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    EXPECT_EQ(Rows(shown, 1), 2);
    EXPECT_EQ(Cell(shown, 1, "RSRP0", 2), QString::fromUtf8("-85.25"));
    EXPECT_EQ(Cell(shown, 1, "RSSI0", 1), QString::fromUtf8("-60.25"));
    EXPECT_EQ(Cell(shown, 1, "BLER", 1), QString::fromUtf8("0.50"));
    // The counters add up until reset.
    r = core->RunFetchMixRxReport(QString::fromUtf8("RSRP Normal Mode"), r.model);
    shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    EXPECT_EQ(Rows(shown, 1), 4);
    // Row 3 is the first row of the second fetch. The handset has counted 1000 blocks for each of
    // the two fetches, hence 2000.
    EXPECT_EQ(Cell(shown, 1, "TotalBLK", 3), QString::fromUtf8("2000"));
    EXPECT_EQ(core->RunResetMixRxCounter().code, 0);
    // The reset clears the handset's counters and the clean clears the table in the model; neither
    // does the other's work. Without the reset the total would read 3000, and without the clean
    // there would be six rows.
    r = core->RunFetchMixRxReport(QString::fromUtf8("RSRP Normal Mode"), core->RunCleanMixRxReport(r.model).model);
    shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    EXPECT_EQ(Rows(shown, 1), 2);
    EXPECT_EQ(Cell(shown, 1, "TotalBLK", 1), QString::fromUtf8("1000"));
    // Another page name: the device is asked, the integrity message names the page.
    r = core->RunFetchMixRxReport(QString::fromUtf8("RSSI"), model);
    // The message is looked for in the returned model text, not in a field of its own.
    EXPECT_TRUE(r.model.find("No support such page for fetch MixRX report --> RSSI") != std::string::npos);
    // The measurement has been running since RunTest; neither the reset nor the clean ended it.
    EXPECT_EQ(core->RunNrTestStop(true).code, 0);
}

}  // namespace nr_mix_rx_report_test
