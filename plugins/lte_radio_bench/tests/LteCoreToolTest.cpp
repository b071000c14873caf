// The console tool over the LTE core: what it prints for a test and for the page list.
// What CI meets of the sweeps and comparisons below: every test page of the example handset with
// its model as the request, and every page with a Stop once over the family's handsets, against
// the window (a handset's pages that run until stopped in one window); a spread of the changed
// values and of the choices; the value sweeps one member of each kind a page (or the tool) has not
// met yet; the model's failed calls with the calls its runs open with alike failed once. The whole
// set: QUIL_TOOLTWIN_FULL=1, QUIL_VALUE_SWEEP_FULL=1, QUIL_BARE_SWEEP_FULL=1, QUIL_FAULT_SWEEP_FULL=1,
// QUIL_SEND_SWEEP_FULL=1.
#include <gtest/gtest.h>

#include <tuple>

#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CLteBenchCore.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/ToolFaultSweep.h"
#include "testsupport/ToolSendSweep.h"
#include "testsupport/ToolValueSweep.h"
#include "testsupport/ToolWindowTwins.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString ProfilePath(const char* name)
{
    return quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(name) + QString::fromUtf8(".ini");
}

namespace {

// The named choices on both sides: the tool takes each request and sends what the window sends.
void ExpectChoicesSendWhatTheWindowSends(const std::vector<quiltest::STwinChoice>& choices)
{
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-lte-core"), QString::fromUtf8("LTE Radio Bench"), CLteBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.pages, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

}  // namespace

// The second carrier's band of the V7 PUSCH page is off while one carrier is chosen: its band "3"
// (a band the handset has) is refused by the tool as the window's box refuses it, nothing sent.
// The forced continuous RX of V5 carries path 1's gains only from route 512 on: below it (route
// 500 of a type-2 route) the page offers no path-1 gain box, whatever the CAL type.
// The V7 RSRP/RSRQ page's Pseudo TX/RX sends a TX carrier's settings only for a mapped RX CC: with
// its "Mapping RX CC" at NA the page offers none of that carrier's TX boxes. The V1 RSSI request
// with CA (as the V1 continuous RX and RSRP/RSRQ ones) carries the primary carrier's duplex
// alone: the page offers no secondary duplex box. The V1 RSSI page's secondary carrier's
// frequencies are off while CA is: a cell typed there (a frequency the CA configuration's limits
// hold) the window's table refuses, and so does the tool. Below their two-path routes the V3 and
// V5 RSSI pages offer no CAL type, antenna selection or path-1 eLNA mode box, and the forced
// continuous RX of V5 no CAL type below route 96.
TEST(LteCoreToolTest, AChoiceTheWindowRefusesTheToolRefuses)
{
    const auto unmappedTx = [](const char* group, const char* member, const char* value) {
        return quiltest::STwinChoice{
            QString::fromUtf8("lte-v7"),
            QString::fromUtf8("CLteRsrpRsrqRxDockWidgetV7"),
            {{QString::fromUtf8("request.group1.memberProperty.txRxMode"), QString::fromUtf8("Pseudo TX/RX")},
             {QString::fromUtf8("request.") + QLatin1String(group) + QString::fromUtf8(".memberProperty.") + QLatin1String(member),
              QLatin1String(value)}}};
    };
    const auto forcedRoute500 = [](const char* calType, const char* gain) {
        return quiltest::STwinChoice{
            QString::fromUtf8("lte-ca-v5"),
            QString::fromUtf8("CLteContRxDockWidgetV5"),
            {{QString::fromUtf8("request.group1.memberProperty.forcedMode"), QString::fromUtf8("true")},
             {QString::fromUtf8("request.group1.memberProperty.band"), QString::fromUtf8("41")},
             {QString::fromUtf8("request.group1.memberProperty.routeType"), QString::fromUtf8("(Band 41) Type 2")},
             {QString::fromUtf8("request.group1.memberProperty.route"), QString::fromUtf8("500")},
             {QString::fromUtf8("request.group1.memberProperty.calType"), QLatin1String(calType)},
             {QString::fromUtf8("request.group5.memberProperty.") + QLatin1String(gain), QString::fromUtf8("30")}}};
    };
    std::vector<quiltest::STwinChoice> choices = {
        {QString::fromUtf8("lte-v7"), QString::fromUtf8("CLtePuschTxDockWidgetV7"),
         {{QString::fromUtf8("request.group3.memberProperty.band"), QString::fromUtf8("3")}}},
        forcedRoute500("Partial-On Path 1", "rfGainP1M"),
        forcedRoute500("Simultaneously", "rfGainP1D"),
        unmappedTx("group7", "txPowerValue", "10"),
        unmappedTx("group7", "mcs", "16QAM"),
        unmappedTx("group8", "vrbStart", "1"),
        unmappedTx("group8", "vrbLength", "10"),
    };
    for (const char* page : {"CLteRssiDockWidgetV1", "CLteContRxDockWidgetV1", "CLteRsrpRsrqRxDockWidgetV1"})
        choices.push_back({QString::fromUtf8("lte-ca"), QLatin1String(page),
                           {{QString::fromUtf8("request.group1.memberProperty.enableCA"), QString::fromUtf8("true")},
                            {QString::fromUtf8("request.group3.memberProperty.duplexMode"), QString::fromUtf8("TDD")}}});
    choices.push_back({QString::fromUtf8("lte-ca"), QString::fromUtf8("CLteRssiDockWidgetV1"),
                       {{QString::fromUtf8("request.group5.memberProperty.dlFreq[0]"), QString::fromUtf8("18100")}}});
    // Values the boxes' lists hold, on type-2 routes below the route that carries them.
    const auto belowRoute = [](const char* profile, const char* page, const char* band, const char* route,
                               std::vector<std::pair<QString, QString>> extra) {
        std::vector<std::pair<QString, QString>> entries = {
            {QString::fromUtf8("request.group1.memberProperty.band"), QLatin1String(band)},
            {QString::fromUtf8("request.group1.memberProperty.routeType"),
             QString::fromUtf8("(Band %1) Type 2").arg(QLatin1String(band))},
            {QString::fromUtf8("request.group1.memberProperty.route"), QLatin1String(route)}};
        entries.insert(entries.end(), extra.begin(), extra.end());
        return quiltest::STwinChoice{QLatin1String(profile), QLatin1String(page), entries};
    };
    const auto member = [](const char* name, const char* value) {
        return std::pair<QString, QString>{QString::fromUtf8("request.group1.memberProperty.") + QLatin1String(name),
                                           QLatin1String(value)};
    };
    for (const auto& [profile, page, band, route] :
         {std::make_tuple("lte-ca-v3", "CLteRssiDockWidgetV3", "7", "71"),
          std::make_tuple("lte-ca-v5", "CLteRssiDockWidgetV5", "41", "500")}) {
        choices.push_back(belowRoute(profile, page, band, route, {member("calType", "Partial-On Path 1")}));
        choices.push_back(belowRoute(profile, page, band, route, {member("type2Ant", "Ant0")}));
        // (Path 1's diversity eLNA mode is off at the CAL type and antennas these pages show there.)
        choices.push_back(belowRoute(profile, page, band, route, {member("elnaRxmP1", "G2")}));
    }
    quiltest::STwinChoice forced = belowRoute("lte-ca-v5", "CLteContRxDockWidgetV5", "3", "33",
                                              {member("calType", "Partial-On Path 1")});
    forced.entries.insert(forced.entries.begin(), member("forcedMode", "true"));
    choices.push_back(forced);
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-lte-core"), QString::fromUtf8("LTE Radio Bench"), CLteBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.refused, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

// Every page the usage names for a Stop is a name `model` and `test` take (the V1 continuous RX
// page by its window's name CContRxDockWidget too), and stands for its page.
TEST(LteCoreToolTest, EveryPageTheUsageNamesIsANameModelAndTestTake)
{
    QStringList names;
    for (const quiltest::SToolStop& stop : quiltest::ToolStops(QString::fromUtf8("quil-lte-core")))
        names += stop.pages;
    ASSERT_TRUE(names.contains(QString::fromUtf8("CContRxDockWidget")));
    CProgramRun run(QString::fromUtf8("quil-lte-core"));
    run.Run(QStringList{QString::fromUtf8("--profile"), ProfilePath("lte-ca"), QString::fromUtf8("model")} + names);
    EXPECT_FALSE(run.ErrorOutput().contains(QString::fromUtf8("no page is named"))) << run.ErrorOutput().toStdString();
    // The window's name is the V1 class's page.
    CProgramRun byWindow(QString::fromUtf8("quil-lte-core"));
    ASSERT_EQ(byWindow.Run({QString::fromUtf8("--profile"), ProfilePath("lte-ca"), QString::fromUtf8("model"),
                            QString::fromUtf8("CContRxDockWidget"), QString::fromUtf8("CLteContRxDockWidgetV1")}),
              0)
        << byWindow.ErrorOutput().toStdString();
    const QStringList lines = byWindow.Output().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(0), lines.at(2));
    CProgramRun test(QString::fromUtf8("quil-lte-core"));
    const QString request = test.WriteFile(QString::fromUtf8("rx.json"), QString::fromUtf8("{\"cmdIf\":{}}"));
    EXPECT_EQ(test.Run({QString::fromUtf8("--profile"), ProfilePath("lte-ca"), QString::fromUtf8("test"), QString::fromUtf8("CContRxDockWidget"),
                        request}),
              0)
        << test.ErrorOutput().toStdString();
}

// The V7 AFC page holds its UL frequency in kHz; the record keeps 100 kHz units, as every other
// V7 request does (the kHz number cut to 16 bits would name another frequency).
TEST(LteCoreToolTest, TheV7AfcControlSendsItsUlFrequencyIn100KhzUnits)
{
    const struct {
        const char* khz;
        const char* record;  // the record's int16 at offset 2, little-endian
    } cases[] = {{"1950000", "2c4c"}, {"1920000", "004b"}, {"1980000", "584d"}};
    for (const auto& c : cases) {
        CProgramRun run(QString::fromUtf8("quil-lte-core"));
        const QString request = run.WriteFile(
            QString::fromUtf8("afc.json"),
            QString::fromUtf8("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"band\":\"1\",\"ulFrequency\":\"%1\"}}}}}")
                .arg(QLatin1String(c.khz)));
        ASSERT_EQ(run.Run({QString::fromUtf8("--profile"), ProfilePath("lte-v7"), QString::fromUtf8("--journal"),
                           QString::fromUtf8("test"), QString::fromUtf8("AFC Control"), request}),
                  0)
            << c.khz << run.ErrorOutput().toStdString() << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains(QString::fromUtf8("QuilCore_LTE_AfcControlTest 0 md=0;req=0101") + QLatin1String(c.record)))
            << c.khz << "\n" << run.Output().toStdString();
    }
}

TEST(LteCoreToolTest, RunsATestAndPrintsItsOutcomeAndTheTargetsJournal)
{
    CProgramRun run(QString::fromUtf8("quil-lte-core"));
    const QString request = run.WriteFile(
        QString::fromUtf8("afc.json"),
        QString::fromUtf8("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"band\":\"1\",\"ulFrequency\":\"19500\","
                       "\"afcSelect\":\"AFC1\",\"afcdac1\":\"100\",\"txPowerValue\":\"23.5\"}}}}}"));
    ASSERT_EQ(run.Run({QString::fromUtf8("--profile"), ProfilePath("lte-ca-v5"), QString::fromUtf8("--journal"),
                       QString::fromUtf8("test"), QString::fromUtf8("AFC Control"), request}),
              0)
        << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().startsWith(QString::fromUtf8("code 0\nmessage \nmodel \n"))) << run.Output().toStdString();
    // The members the request leaves out take what the handset's page shows on a fresh page, not
    // a zero.
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("QuilCore_LTE_AfcControlTest 0 md=0;req=01012c4c000064000100" "8017")))
        << run.Output().toStdString();

    // (A fresh handset's page list, which the comparisons below ask for too.)
    const quiltest::SFreshToolRun& pages =
        quiltest::FreshToolRun(QString::fromUtf8("quil-lte-core"),
                               {QString::fromUtf8("--profile"), ProfilePath("lte-v7"), QString::fromUtf8("pages")});
    ASSERT_EQ(pages.exit, 0);
    EXPECT_TRUE(pages.output.startsWith(QString::fromUtf8("CLteAfcDockWidget\nCLteRssiDockWidgetV7\n")));
    EXPECT_EQ(pages.output.count(QLatin1Char('\n')), 10);

    // Each operation of the page controller runs from the command line.
    struct SOp {
        const char* name;
        const char* profile;
        const char* journal;  // the device call it makes, or "" for none
    };
    const SOp ops[] = {
        {"second-path", "lte-ca-v5", "QuilCore_LTE_SetFilterMode 0"},
        {"reset-counter", "lte-ca-v2", "QuilCore_LTE_ResetMixRxCounter 0"},
        {"fetch-report", "lte-ca-v3", "QuilCore_LTE_FetchMixRxReportV3 0"},
        {"fetch-forced-report", "lte-v7", "QuilCore_LTE_FetchMixRxReportV5 0"},
        {"rssi-search", "lte-ca-v5", "QuilCore_LTE_GetRxGainInfoV5 0"},
        {"clean-report", "lte-band", ""},
    };
    // An operation of a page takes that page's request (a fresh page's here); the others take any.
    const QString fresh = run.WriteFile(QString::fromUtf8("fresh.json"), QString::fromUtf8("{\"cmdIf\":{}}"));
    for (const SOp& op : ops) {
        CProgramRun run(QString::fromUtf8("quil-lte-core"));
        ASSERT_EQ(run.Run({QString::fromUtf8("--profile"), ProfilePath(op.profile), QString::fromUtf8("--journal"),
                           QString::fromUtf8("op"), QLatin1String(op.name), fresh}),
                  0)
            << op.name << run.ErrorOutput().toStdString() << run.Output().toStdString();
        EXPECT_TRUE(run.Output().startsWith(QString::fromUtf8("code 0\nmessage \nmodel "))) << op.name;
        if (*op.journal != '\0')
            EXPECT_TRUE(run.Output().contains(QLatin1String(op.journal))) << op.name << run.Output().toStdString();
        else
            EXPECT_EQ(run.Output().count(QString::fromUtf8("QuilCore_")), 0) << op.name << run.Output().toStdString();
    }

    CProgramRun wrong(QString::fromUtf8("quil-lte-core"));
    EXPECT_EQ(wrong.Run({QString::fromUtf8("op"), QString::fromUtf8("nothing"), request}), 2);
}

}  // namespace

TEST(LteCoreToolTest, PrintsTheAfcPageFittedToEachV7Handset)
{
    struct SCase {
        const char* profile;
        const char* bands;
        const char* range;
    };
    const SCase cases[] = {
        {"lte-v7", R"("value":["1","3","7","41"])", R"("7":{"max":2570000,"min":2500000})"},
        {"lte-v7-tdd", R"("value":["1","28","40"])", R"("28":{"max":748000,"min":703000})"},
    };
    for (const SCase& c : cases) {
        // (The fresh model the sweeps below read too; its model and message lines are what
        // "model" prints without --journal.)
        const quiltest::SFreshToolRun& run = quiltest::FreshPageModel(
            QString::fromUtf8("quil-lte-core"), ProfilePath(c.profile), QString::fromUtf8("AFC Control"));
        ASSERT_EQ(run.exit, 0) << c.profile << run.errors.toStdString();
        const QString printed = run.output.section(QLatin1Char('\n'), 0, 1);
        EXPECT_TRUE(printed.contains(QLatin1String(c.bands))) << c.profile << printed.toStdString();
        EXPECT_TRUE(printed.contains(QLatin1String(c.range))) << c.profile;
        EXPECT_FALSE(printed.contains(QString::fromUtf8("modelIntegrity"))) << c.profile;
    }
}

// Every command of the tool, its pages from the core's page table and its operations from its
// usage, with each value it cannot read planted in its request: refused, nothing sent.
TEST(LteCoreToolTest, AnUnreadableValueIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectUnreadableValuesRefused(QString::fromUtf8("quil-lte-core"), QString::fromUtf8("lte-v7"),
                                            quiltest::PageNamesOf(CLteBenchCore::PageTable()));
}

// Every command of the tool with each number member of its request at its page's limits and one
// step beyond them: a value within them is taken, one beyond is refused with its limits named and
// nothing sent.
TEST(LteCoreToolTest, AValueBeyondItsPageLimitsIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectValueLimitsHeld(QString::fromUtf8("quil-lte-core"), QString::fromUtf8("lte-v7"),
                                    quiltest::PageNamesOf(CLteBenchCore::PageTable()));
}

// A request of one member value alone for each test page of the page table: the rest of the page
// is the handset's model of it, and the value is held to that model (beyond its limits, at a
// word or no entry, named twice, or with the limits widened in the file: refused, nothing sent).
TEST(LteCoreToolTest, ABareValueIsHeldToTheHandsetsModelOfItsPage)
{
    quiltest::ExpectBareValuesRefused(QString::fromUtf8("quil-lte-core"), QString::fromUtf8("lte-v7"),
                                      quiltest::TestPagesOf(quiltest::PageNamesOf(CLteBenchCore::PageTable()), CLteBenchCore::TestNames()));
}

// Every box a person can set on a test page changes what the page sends, and a decimal box's ends
// are sent as its record reads them back (in CI every page once on a handset of the family that
// offers it, each box in a state that reaches it, a spread of the decimal ends; every case on
// every handset of the family with QUIL_SEND_SWEEP_FULL=1). The pages in four quarters (every
// fourth one), each within a test's time on two busy cores.
class LteSendSweepTest : public testing::TestWithParam<int>
{
};

TEST_P(LteSendSweepTest, EveryBoxAPersonSetsChangesWhatThePageSends)
{
    const auto all = CLteBenchCore::PageClassNames();
    std::vector<std::pair<QString, QString>> classes;
    for (std::size_t i = std::size_t(GetParam()); i < all.size(); i += 4)
        classes.push_back(all[i]);
    quiltest::ExpectEveryBoxChangesWhatItSends(QString::fromUtf8("quil-lte-core"), QString::fromUtf8("lte"),
                                               {QString::fromUtf8("lte-ca-v5")}, classes, CLteBenchCore::TestNames(), 80);
}

INSTANTIATE_TEST_SUITE_P(Quarters, LteSendSweepTest, testing::Values(0, 1, 2, 3));

// Every device call the model of each page makes failed in turn: a model fitted on a failed
// call is no answer of the handset (exit 1, the failure on its message line).
TEST(LteCoreToolTest, AModelFittedOnAFailedCallIsNoSuccess)
{
    // A spread of the example handsets: each generation's fitting asks its own calls.
    for (const char* name : {"lte-v7", "lte-v7-tdd", "lte-ca-v5", "lte-ca-v3", "lte-ca"}) {
        SCOPED_TRACE(name);
        const QString profile = quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(name) +
                                QString::fromUtf8(".ini");
        int faults = 0;
        const QStringList wrong = quiltest::SweepModelFaults(QString::fromUtf8("quil-lte-core"), profile, quiltest::PageNamesOf(CLteBenchCore::PageTable()), &faults);
        EXPECT_GT(faults, 0);
        for (const QString& run : wrong)
            ADD_FAILURE() << run.toStdString();
    }
}

// Every test page of the page table the handset offers, its model as the request: the tool sends
// the device calls the window's Start sends on a fresh page, byte for byte (every handset of the
// family with QUIL_TOOLTWIN_FULL=1).
TEST(LteCoreToolTest, AModelAsTheRequestSendsWhatTheWindowsStartSends)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-lte-core"), QString::fromUtf8("LTE Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("lte"), {QString::fromUtf8("lte-v7")}),
                                                CLteBenchCore::PageClassNames());
}

// The same with every member a person can change on the page changed, once through the window's
// boxes and once as the request's values (a spread of the pages in CI).
TEST(LteCoreToolTest, ARequestOfChangedValuesSendsWhatThePageSendsWithThem)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-lte-core"), QString::fromUtf8("LTE Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("lte"), {QString::fromUtf8("lte-v7")}),
                                                CLteBenchCore::PageClassNames(),
                                                quiltest::ChangedTwinValues(3));
}

// Every entry of every list a person can change on the page (band, route, mode, bandwidth, carrier
// count, path type...), one at a time, chosen in the window and given in the request: the tool
// takes it and sends what the window's Start sends (a spread of the choices in CI, every choice
// on every handset of the family with QUIL_TOOLTWIN_FULL=1).
TEST(LteCoreToolTest, EveryChoiceOfEveryListSendsWhatThePageSendsWithIt)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-lte-core"), QString::fromUtf8("LTE Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("lte"), {QString::fromUtf8("lte-v7")}),
                                                CLteBenchCore::PageClassNames(), quiltest::ChoiceTwinValues(20));
}

// Every value the window's step refuses on a fresh page (each entry the model lists that a list
// does not offer, each hidden box, each disabled one), asked of the window and given to the tool
// alone: the tool refuses it, naming its path, and sends nothing; one the window takes it sends
// as the window does (in CI a spread of them on the handsets of one carrier, of carrier
// aggregation and of band-only pages; every case on every example handset the tool serves with
// QUIL_TOOLTWIN_FULL=1).
TEST(LteCoreToolTest, WhatTheWindowRefusesTheToolRefuses)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-lte-core"), QString::fromUtf8("LTE Radio Bench"),
                                                quiltest::TwinProfiles(QString(), {QString::fromUtf8("lte-v7"), QString::fromUtf8("lte-ca-v5"),
                                                                                  QString::fromUtf8("lte-band")}),
                                                CLteBenchCore::PageClassNames(), quiltest::RefusalTwinValues(15));
}

// Choices the window takes, and values its page computes in its own code: a bandwidth whose VRB
// limits name their value as a number, the UL frequency the forced RSRP/RSRQ page derives from
// the DL frequency after "Pseudo TX/RX", the RSSI band whose route selects no frequency limits
// (the cells stay as they were), the model as printed of a page whose index table takes its
// limits from a list's fresh choice, and a cell of that page's table that CA turns on.
TEST(LteCoreToolTest, AChoiceAndWhatThePageComputesOfItSendWhatTheWindowSends)
{
    const QString forced = QString::fromUtf8("CLteRsrpRsrqRxForceDockWidgetV7");
    const QString mode = QString::fromUtf8("request.group1.memberProperty.txRxMode");
    std::vector<quiltest::STwinChoice> choices = {
        {QString::fromUtf8("lte-v7"), forced, {{QString::fromUtf8("request.group1.memberProperty.measureBandwidth"), QString::fromUtf8("50 RB")}}},
        {QString::fromUtf8("lte-v7"), forced, {{QString::fromUtf8("request.group1.memberProperty.measureBandwidth"), QString::fromUtf8("6 RB")}}},
        {QString::fromUtf8("lte-v7"), forced, {{mode, QString::fromUtf8("Pseudo TX/RX")}}},
        {QString::fromUtf8("lte-v7"), forced,
         {{mode, QString::fromUtf8("Pseudo TX/RX")}, {QString::fromUtf8("request.group1.memberProperty.band"), QString::fromUtf8("3")}}},
        {QString::fromUtf8("lte-v7"), QString::fromUtf8("CLteRssiDockWidgetV7"),
         {{QString::fromUtf8("request.group1.memberProperty.band"), QString::fromUtf8("7")}}},
        // An index table whose limits its publisher's fresh choice selects.
        {QString::fromUtf8("lte-ca"), QString::fromUtf8("CLteRssiDockWidgetV1"), {}},
        // Its secondary carrier's row once CA turns it on: a cell typed there is sent.
        {QString::fromUtf8("lte-ca"), QString::fromUtf8("CLteRssiDockWidgetV1"),
         {{QString::fromUtf8("request.group1.memberProperty.enableCA"), QString::fromUtf8("true")},
          {QString::fromUtf8("request.group5.memberProperty.dlFreq[0]"), QString::fromUtf8("18100")}}},
    };
    ExpectChoicesSendWhatTheWindowSends(choices);
}

// On every page whose table's columns follow a count box, a row the request gives fewer cells
// than the count (or none) sends in the cells it leaves out what the window shows there, as a
// member the request leaves out is the page's own: the count set to two, the first cell typed.
TEST(LteCoreToolTest, TheCellsARequestLeavesOutSendWhatTheWindowShowsThere)
{
    const auto counted = [](const char* profile, const char* page, const char* count, const char* row) {
        const QString countPath = QString::fromUtf8("request.") + QLatin1String(count);
        const QString rowPath = QString::fromUtf8("request.") + QLatin1String(row);
        return std::vector<quiltest::STwinChoice>{
            {QString::fromUtf8(profile), QString::fromUtf8(page), {{countPath, QString::fromUtf8("2")}, {rowPath + QString::fromUtf8("[0]"), QString::fromUtf8("21101")}}},
            {QString::fromUtf8(profile), QString::fromUtf8(page), {{countPath, QString::fromUtf8("2")}, {rowPath + QString::fromUtf8("[]"), QString()}}},
        };
    };
    std::vector<quiltest::STwinChoice> choices;
    for (const auto& page : {counted("lte-band", "CLteRssiDockWidget", "group1.memberProperty.channelNumber", "group2.memberProperty.dlFrequency"),
                             counted("lte-ca", "CLteRssiDockWidgetV1", "group2.memberProperty.channelNum", "group4.memberProperty.dlFreq"),
                             counted("lte-ca-v2", "CLteRssiDockWidgetV2", "group1.memberProperty.channelNumber", "group2.memberProperty.dlFreq"),
                             counted("lte-ca-v3", "CLteRssiDockWidgetV3", "group1.memberProperty.channelNumber", "group2.memberProperty.dlFreq"),
                             counted("lte-ca-v5", "CLteRssiDockWidgetV5", "group1.memberProperty.channelNumber", "group2.memberProperty.dlFreq")})
        choices.insert(choices.end(), page.begin(), page.end());
    ExpectChoicesSendWhatTheWindowSends(choices);
}

// A value a fresh page shows, set after the choices that move its box: on Continuous RX V5 the
// forced route gives the calibration type other entries, and "Partial-On Path 0" set after it
// (what a fresh page shows) measures path 0 alone in the tool as in the window; path 1 alike.
TEST(LteCoreToolTest, AValueAFreshPageShowsSetAfterTheChoicesThatMoveItsBoxSendsWhatTheWindowSends)
{
    const auto forced = [](const char* calType) {
        const auto member = [](const char* name) { return QStringLiteral("request.group1.memberProperty.%1").arg(QLatin1String(name)); };
        return quiltest::STwinChoice{QString::fromUtf8("lte-ca-v5"), QString::fromUtf8("CLteContRxDockWidgetV5"),
                                     {{member("forcedMode"), QString::fromUtf8("true")},
                                      {member("band"), QString::fromUtf8("41")},
                                      {member("routeType"), QString::fromUtf8("(Band 41) Type 2")},
                                      {member("route"), QString::fromUtf8("500")},
                                      {member("calType"), QString::fromUtf8(calType)},
                                      {member("freq"), QString::fromUtf8("25930")}}};
    };
    ExpectChoicesSendWhatTheWindowSends({forced("Partial-On Path 0"), forced("Partial-On Path 1")});
}

// A band the handset offers without routes (or regions) of its own: its route list keeps what it
// offered, as the window's does, and the tool takes the choice; a decimal the box holds with one
// decimal goes out as the box holds it (23.123 as 23.1).
TEST(LteCoreToolTest, AChoiceWithoutEntriesOfItsOwnAndADecimalSendWhatTheWindowSends)
{
    const auto band = [](const char* profile, const char* page, const char* group, const char* value) {
        return quiltest::STwinChoice{QString::fromUtf8(profile), QString::fromUtf8(page),
                                     {{QStringLiteral("request.%1.memberProperty.band").arg(QLatin1String(group)), QString::fromUtf8(value)}}};
    };
    std::vector<quiltest::STwinChoice> choices = {
        band("lte-ca-v5", "CLtePuschTxDockWidgetV5", "group2", "7"),
        band("lte-ca-v5", "CLtePucchTxDockWidgetV2", "group1", "7"),
        band("lte-ca-v5", "CLtePrachTxDockWidgetV2", "group1", "7"),
        band("lte-ca-v5", "CLteSrsTxDockWidgetV5", "group2", "7"),
        band("lte-ca-v5", "CLteSingleToneTxDockWidgetV5", "group1", "7"),
        band("lte-v7", "CLteSingleToneTxDockWidgetV7", "group1", "7"),
        band("lte-v7", "CLteRsrpRsrqRxForceDockWidgetV7", "group1", "7"),
        band("lte-v7-tdd", "CLteRsrpRsrqRxForceDockWidgetV7", "group1", "28"),
        {QString::fromUtf8("lte-v7"), QString::fromUtf8("CLteSingleToneTxDockWidgetV7"),
         {{QString::fromUtf8("request.group1.memberProperty.txPowerValue"), QString::fromUtf8("23.123")}}},
    };
    ExpectChoicesSendWhatTheWindowSends(choices);
}

// The UL frequency the forced page computes from its DL frequency is the only one it sends: a
// request naming another is refused with both named and nothing sent; the computed one is taken.
TEST(LteCoreToolTest, AValueThePageComputesIsTakenAsItComputesItAndNoOther)
{
    const quiltest::SFreshToolRun& model =
        quiltest::FreshPageModel(QString::fromUtf8("quil-lte-core"), ProfilePath("lte-v7"),
                                 QString::fromUtf8("CLteRsrpRsrqRxForceDockWidgetV7"));
    ASSERT_EQ(model.exit, 0);
    QJsonObject page = QJsonDocument::fromJson(model.output.section(QLatin1Char('\n'), 0, 0).toUtf8()).object();
    struct SCase {
        const char* ulFrequency;  // null: left out
        int exit;
    };
    // The UL a fresh page shows (1920000) is its label's own, as `model PAGE` prints it: it follows
    // the DL frequency as the page computes it once the mode is chosen; any other is refused.
    for (const SCase c : {SCase{nullptr, 0}, SCase{"1950000", 0}, SCase{"1920000", 0}, SCase{"1900000", 2}}) {
        SCOPED_TRACE(c.ulFrequency == nullptr ? "left out" : c.ulFrequency);
        QJsonObject values{{QString::fromUtf8("txRxMode"), QString::fromUtf8("Pseudo TX/RX")}};
        if (c.ulFrequency != nullptr)
            values.insert(QString::fromUtf8("ulFrequency"), QString::fromUtf8(c.ulFrequency));
        QJsonObject request = page;
        QJsonObject command = request.value(QString::fromUtf8("cmdIf")).toObject();
        QJsonObject part = command.value(QString::fromUtf8("request")).toObject();
        QJsonObject group = part.value(QString::fromUtf8("group1")).toObject();
        group.insert(QString::fromUtf8("memberValue"), values);
        part.insert(QString::fromUtf8("group1"), group);
        command.insert(QString::fromUtf8("request"), part);
        request.insert(QString::fromUtf8("cmdIf"), command);
        CProgramRun run(QString::fromUtf8("quil-lte-core"));
        const QString file = run.WriteFile(QString::fromUtf8("request.json"), QString::fromUtf8(QJsonDocument(request).toJson()));
        EXPECT_EQ(run.Run({QString::fromUtf8("--profile"), ProfilePath("lte-v7"), QString::fromUtf8("--journal"),
                           QString::fromUtf8("test"), QString::fromUtf8("CLteRsrpRsrqRxForceDockWidgetV7"), file}),
                  c.exit)
            << run.ErrorOutput().toStdString();
        if (c.exit == 0) {
            // 1950000 kHz is 19500 (0x4c2c) in the record: the DL frequency 2140000 less band 1's spacing.
            EXPECT_TRUE(run.Output().contains(QString::fromUtf8("QuilCore_LTE_StartMixRxV5 0 md=0;req=010001059853010100000200000000002c4c")))
                << run.Output().toStdString();
        } else {
            EXPECT_TRUE(run.ErrorOutput().contains(
                QStringLiteral("the value \"%1\" of cmdIf.request.group1.memberValue.ulFrequency is not the one the page computes from its DL "
                               "frequency (\"1950000\")")
                    .arg(QLatin1String(c.ulFrequency))))
                << run.ErrorOutput().toStdString();
            EXPECT_FALSE(run.Output().contains(QString::fromUtf8("QuilCore_LTE_StartMixRx"))) << run.Output().toStdString();
        }
    }
}

// Every page with a Stop on the family's handsets: the console command the tool's usage names for
// it sends what the window's Stop sends.
TEST(LteCoreToolTest, TheStopOfEveryPageIsAConsoleCommandThatSendsWhatTheWindowsStopSends)
{
    quiltest::ExpectToolStopsWhatTheWindowStops(QString::fromUtf8("quil-lte-core"), QString::fromUtf8("LTE Radio Bench"), QString::fromUtf8("lte"));
}
