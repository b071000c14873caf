// The console tool over the NR core: its page list, the generation, a fitted model, a continuous
// RX test with the handset's journal, the stop, the power-detector read and its exit codes.
// What CI meets of the sweeps and comparisons below: every test page of the example handset with
// its model as the request, and every page with a Stop once over the family's handsets, against
// the window (a handset's pages that run until stopped in one window); a spread of the changed
// values and of the choices; the value sweeps one member of each kind a page (or the tool) has not
// met yet; the model's failed calls with the calls its runs open with alike failed once. The whole
// set: QUIL_TOOLTWIN_FULL=1, QUIL_VALUE_SWEEP_FULL=1, QUIL_BARE_SWEEP_FULL=1, QUIL_FAULT_SWEEP_FULL=1,
// QUIL_SEND_SWEEP_FULL=1.
#include <gtest/gtest.h>

#include <QFile>

#include <csignal>

#include "Controller/CNrBenchCore.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/ToolFaultSweep.h"
#include "testsupport/ToolSendSweep.h"
#include "testsupport/ToolValueSweep.h"
#include "testsupport/ToolWindowTwins.h"
#include "testsupport/QuilTestPaths.h"

namespace nr_core_tool_test {

const QString kProfile = QString::fromUtf8("/examples/profiles/nr-v7.ini");

namespace {

// The named choices on both sides: the tool takes each request and sends what the window sends.
void ExpectChoicesSendWhatTheWindowSends(const std::vector<quiltest::STwinChoice>& choices)
{
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-nr-core"), QString::fromUtf8("NR Radio Bench"), CNrBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.pages, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

}  // namespace

// Sync-Free is not supported on this handset: the RSRP pages' box is off, and a request that
// ticks it is refused by the tool as the window's box refuses it, with nothing sent.
TEST(NrCoreToolTest, AChoiceTheWindowRefusesTheToolRefuses)
{
    const QString syncFree = QString::fromUtf8("request.group1.memberProperty.syncFreeEnable");
    const std::vector<quiltest::STwinChoice> choices = {
        {QString::fromUtf8("nr-v7"), QString::fromUtf8("CNrRsrpNormalDockWidgetV7"), {{syncFree, QString::fromUtf8("true")}}},
        {QString::fromUtf8("nr-v7"), QString::fromUtf8("CNrRsrpForceDockWidgetV7"), {{syncFree, QString::fromUtf8("true")}}},
    };
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-nr-core"), QString::fromUtf8("NR Radio Bench"), CNrBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.refused, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

TEST(NrCoreToolTest, PagesModelsTestsAndExitCodes)
{
    const QString profile = quiltest::SourceDir() + kProfile;
    // (A fresh handset's page list, which the comparisons below ask for too.)
    const quiltest::SFreshToolRun& pages = quiltest::FreshToolRun(
        QString::fromUtf8("quil-nr-core"), {QString::fromUtf8("--profile"), profile, QString::fromUtf8("pages")});
    ASSERT_EQ(pages.exit, 0) << pages.errors.toStdString();
    EXPECT_TRUE(pages.output.startsWith(QString::fromUtf8("CNrRssiDockWidgetV7\nCNrRxPathlossDockWidgetV7\n")))
        << pages.output.toStdString();

    // (The fresh model the sweeps below read too: its first line is the model.)
    const quiltest::SFreshToolRun& model =
        quiltest::FreshPageModel(QString::fromUtf8("quil-nr-core"), profile, QString::fromUtf8("Continuous RX"));
    ASSERT_EQ(model.exit, 0);
    EXPECT_TRUE(model.output.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral(R"("value":["n1","n41","n78"])")))
        << model.output.toStdString();

    CProgramRun run(QString::fromUtf8("quil-nr-core"));
    const QString request = run.WriteFile(
        QString::fromUtf8("contrx.json"),
        QStringLiteral(R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"n78","rxRoute":"0","dlBw":"100M",)"
                       R"("dlFrequency":"3500000","calType":"Partial-On Path0","powerMode":"LPM"}}}}})"));
    ASSERT_EQ(run.Run({QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal"), QString::fromUtf8("test"),
                       QString::fromUtf8("Continuous RX"), request}),
              0)
        << run.Output().toStdString() << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().startsWith(QString::fromUtf8("code 0\nmessage \nmodel "))) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("QuilCore_MMRF_StartContRxV7 0 md=0;req=0100000001000000a0860100")))
        << run.Output().toStdString();

    const QString fresh = run.WriteFile(QString::fromUtf8("fresh.json"), QString::fromUtf8("{\"cmdIf\":{}}"));
    struct SCase {
        QStringList args;
        int exit;
        const char* output;
    };
    const SCase cases[] = {
        {{QString::fromUtf8("stop")}, 0, "QuilCore_MMRF_TestStopV7 0 md=0;rat=1"},
        {{QString::fromUtf8("version")}, 0, "generation 1"},
        // An operation of a page takes that page's request: here a fresh page's.
        {{QString::fromUtf8("op"), QString::fromUtf8("pd"), fresh}, 1, "Get PD value from target failed"},
        // A name the tool does not know is refused before the handset is connected.
        {{QString::fromUtf8("test"), QString::fromUtf8("Bogus"), request}, 2, ""},
        {{QString::fromUtf8("op"), QString::fromUtf8("reset-counter"), request}, 0, "QuilCore_NR_ResetRsrpCounter 0"},
        {{QString::fromUtf8("op"), QString::fromUtf8("rssi-search"), fresh}, 0, "QuilCore_MMRF_GetRxGainInfoV7 0 md=0;req=01000000"},
        {{QString::fromUtf8("op"), QString::fromUtf8("nothing"), request}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun tool(QString::fromUtf8("quil-nr-core"));
        QStringList args{QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal")};
        EXPECT_EQ(tool.Run(args + c.args), c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(tool.Output().contains(QLatin1String(c.output)))
            << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << tool.Output().toStdString();
    }
}

}  // namespace nr_core_tool_test

// Every command of the tool, its pages from the core's page table and its operations from its
// usage, with each value it cannot read planted in its request: refused, nothing sent.
TEST(NrCoreToolTest, AnUnreadableValueIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectUnreadableValuesRefused(QString::fromUtf8("quil-nr-core"), QString::fromUtf8("nr-v7"),
                                            quiltest::PageNamesOf(CNrBenchCore::PageTable()));
}

// Every command of the tool with each number member of its request at its page's limits and one
// step beyond them: a value within them is taken, one beyond is refused with its limits named and
// nothing sent.
TEST(NrCoreToolTest, AValueBeyondItsPageLimitsIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectValueLimitsHeld(QString::fromUtf8("quil-nr-core"), QString::fromUtf8("nr-v7"),
                                    quiltest::PageNamesOf(CNrBenchCore::PageTable()));
}

// A request of one member value alone for each test page of the page table: the rest of the page
// is the handset's model of it, and the value is held to that model (beyond its limits, at a
// word or no entry, named twice, or with the limits widened in the file: refused, nothing sent).
TEST(NrCoreToolTest, ABareValueIsHeldToTheHandsetsModelOfItsPage)
{
    quiltest::ExpectBareValuesRefused(QString::fromUtf8("quil-nr-core"), QString::fromUtf8("nr-v7"),
                                      quiltest::TestPagesOf(quiltest::PageNamesOf(CNrBenchCore::PageTable()), CNrBenchCore::TestNames()));
}

// Every device call the model of each page makes failed in turn: a model fitted on a failed
// call is no answer of the handset (exit 1, the failure on its message line).
TEST(NrCoreToolTest, AModelFittedOnAFailedCallIsNoSuccess)
{
    const QString profile = quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/nr-v7.ini");
    int faults = 0;
    const QStringList wrong = quiltest::SweepModelFaults(QString::fromUtf8("quil-nr-core"), profile, quiltest::PageNamesOf(CNrBenchCore::PageTable()), &faults);
    EXPECT_GT(faults, 0);
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

// Every box a person can set on a test page changes what the page sends, and a decimal box's ends
// are sent as its record reads them back (in CI every page once on a handset of the family that
// offers it, each box in a state that reaches it, a spread of the decimal ends; every case on
// every handset of the family with QUIL_SEND_SWEEP_FULL=1).
TEST(NrCoreToolTest, EveryBoxAPersonSetsChangesWhatThePageSends)
{
    quiltest::ExpectEveryBoxChangesWhatItSends(QString::fromUtf8("quil-nr-core"), QString::fromUtf8("nr"),
                                               {QString::fromUtf8("nr-v7")}, CNrBenchCore::PageClassNames(),
                                               CNrBenchCore::TestNames(), 30);
}

// Every test page of the page table the handset offers, its model as the request: the tool sends
// the device calls the window's Start sends on a fresh page, byte for byte (every handset of the
// family with QUIL_TOOLTWIN_FULL=1).
TEST(NrCoreToolTest, AModelAsTheRequestSendsWhatTheWindowsStartSends)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-nr-core"), QString::fromUtf8("NR Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("nr"), {QString::fromUtf8("nr-v7")}),
                                                CNrBenchCore::PageClassNames());
}

// The same with every member a person can change on the page changed, once through the window's
// boxes and once as the request's values (a spread of the pages in CI).
TEST(NrCoreToolTest, ARequestOfChangedValuesSendsWhatThePageSendsWithThem)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-nr-core"), QString::fromUtf8("NR Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("nr"), {QString::fromUtf8("nr-v7")}),
                                                CNrBenchCore::PageClassNames(),
                                                quiltest::ChangedTwinValues(3));
}

// Every entry of every list a person can change on the page (band, route, mode, bandwidth, carrier
// count, path type...), one at a time, chosen in the window and given in the request: the tool
// takes it and sends what the window's Start sends (a spread of the choices in CI, every choice
// on every handset of the family with QUIL_TOOLTWIN_FULL=1).
TEST(NrCoreToolTest, EveryChoiceOfEveryListSendsWhatThePageSendsWithIt)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-nr-core"), QString::fromUtf8("NR Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("nr"), {QString::fromUtf8("nr-v7")}),
                                                CNrBenchCore::PageClassNames(), quiltest::ChoiceTwinValues(12));
}

// Every value the window's step refuses on a fresh page (each entry the model lists that a list
// does not offer, each hidden box, each disabled one), asked of the window and given to the tool
// alone: the tool refuses it, naming its path, and sends nothing; one the window takes it sends
// as the window does (in CI a spread of them on the NR handset and the world-mode one; every case
// on every example handset the tool serves with QUIL_TOOLTWIN_FULL=1).
TEST(NrCoreToolTest, WhatTheWindowRefusesTheToolRefuses)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-nr-core"), QString::fromUtf8("NR Radio Bench"),
                                                quiltest::TwinProfiles(QString(), {QString::fromUtf8("nr-v7"), QString::fromUtf8("world-mode")}),
                                                CNrBenchCore::PageClassNames(), quiltest::RefusalTwinValues(15));
}

// Choices the window takes that the tool once refused: one that shows a box hidden on a fresh page
// (the TX part of "Pseudo TX/RX"), and bands whose bandwidths select VRB limits anew.
// A test cut by SIGINT is stopped with its own page's stop: the NR stop after an RSRP or PUSCH
// page's test, the multi-RAT V7 stop after the continuous RX page's.
TEST(NrCoreToolTest, AnInterruptedTestIsStoppedWithItsPagesStop)
{
    struct SCase {
        const char* page;
        const char* start;  // the test's own device call, after which the signal comes
        const char* stop;
    };
    const SCase cases[] = {
        {"CNrRsrpForceDockWidgetV7", "QuilCore_NR_StartRsrp", "QuilCore_NR_TestStop"},
        {"CNrPuschTxNormalDockWidgetV7", "QuilCore_NR_StartPuschTx", "QuilCore_NR_TestStop"},
        {"CNrContRxDockWidgetV7", "QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7"},
    };
    const QString profile = quiltest::SourceDir() + nr_core_tool_test::kProfile;
    const auto journal = [](const CProgramRun& run) {
        QFile file(run.Path(QString::fromUtf8("journal.log")));
        QStringList functions;
        if (file.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                functions << line.section(QLatin1Char(' '), 0, 0);
        return functions;
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.page);
        const quiltest::SFreshToolRun& model =
            quiltest::FreshPageModel(QString::fromUtf8("quil-nr-core"), profile, QString::fromUtf8(c.page));
        ASSERT_EQ(model.exit, 0);
        // SIGINT once the test's start has reached the handset.
        CProgramRun run(QString::fromUtf8("quil-nr-core"));
        const QString request =
            run.WriteFile(QString::fromUtf8("request.json"), model.output.section(QLatin1Char('\n'), 0, 0));
        run.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), QString::fromUtf8(c.start) + QString::fromUtf8("=raise-after:SIGINT"));
        run.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), run.Path(QString::fromUtf8("journal.log")));
        run.Start({QString::fromUtf8("--profile"), profile, QString::fromUtf8("test"), QString::fromUtf8(c.page), request});
        EXPECT_EQ(run.Finish(), 128 + SIGINT) << run.ErrorOutput().toStdString();
        EXPECT_TRUE(run.ErrorOutput().contains(QString::fromUtf8("the test was stopped on the handset"))) << run.ErrorOutput().toStdString();
        const QStringList calls = journal(run);
        EXPECT_TRUE(calls.contains(QString::fromUtf8(c.stop))) << calls.join(QLatin1Char('\n')).toStdString();
        for (const char* other : {"QuilCore_NR_TestStop", "QuilCore_MMRF_TestStopV7"})
            if (qstrcmp(other, c.stop) != 0)
                EXPECT_FALSE(calls.contains(QString::fromUtf8(other))) << calls.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(NrCoreToolTest, AChoiceThatShowsOrLimitsABoxAnewSendsWhatTheWindowSends)
{
    std::vector<quiltest::STwinChoice> choices;
    for (const char* page : {"CNrRsrpForceDockWidgetV7", "CNrRsrpNormalDockWidgetV7"})
        choices.push_back({QString::fromUtf8("nr-v7"), QString::fromUtf8(page),
                           {{QString::fromUtf8("request.group1.memberProperty.trxMode"), QString::fromUtf8("Pseudo TX/RX")}}});
    for (const char* page : {"CNrPuschTxForcedDockWidgetV7", "CNrPuschTxNormalDockWidgetV7"})
        for (const char* band : {"n41", "n78"})
            choices.push_back({QString::fromUtf8("nr-v7"), QString::fromUtf8(page),
                               {{QString::fromUtf8("request.group1.memberProperty.band"), QString::fromUtf8(band)}}});
    nr_core_tool_test::ExpectChoicesSendWhatTheWindowSends(choices);
}

// A MIMO type whose bands keep what the list offered (4x4), and a decimal the box holds with one
// decimal (23.123 goes out as 23.1): the tool takes each and sends what the window sends. (The
// handset refuses the 4x4 start, so the window's Stop never comes on: its side would wait out the
// host's time-out; the tool's side is checked alone.)
TEST(NrCoreToolTest, AChoiceWithoutEntriesOfItsOwnAndADecimalSendWhatTheWindowSends)
{
    CProgramRun run(QString::fromUtf8("quil-nr-core"));
    run.KeepStateInMemory();
    const QString file =
        run.WriteFile(QString::fromUtf8("request.json"), QString::fromUtf8(R"({"cmdIf":{"request":{"group1":{"memberValue":{"mimoType":"4x4"}}}}})"));
    EXPECT_NE(run.Run({QString::fromUtf8("--profile"), quiltest::SourceDir() + nr_core_tool_test::kProfile, QString::fromUtf8("--journal"),
                       QString::fromUtf8("test"), QString::fromUtf8("CNrRsrpNormalDockWidgetV7"), file}),
              2)
        << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("QuilCore_NR_StartRsrp "))) << run.Output().toStdString();

    std::vector<quiltest::STwinChoice> choices;
    for (const char* page : {"CNrSingleToneTxDockWidgetV7", "CNrPuschTxForcedDockWidgetV7", "CNrPuschTxNormalDockWidgetV7"})
        choices.push_back({QString::fromUtf8("nr-v7"), QString::fromUtf8(page),
                           {{QString::fromUtf8("request.group1.memberProperty.txPowerValue"), QString::fromUtf8("23.123")}}});
    nr_core_tool_test::ExpectChoicesSendWhatTheWindowSends(choices);
}

// A request with the band changed: the DL frequency cells it leaves out follow the band as the
// window's cells do; the cells it gives are the person's, also those a fresh page shows (band
// n1's), and are held to the new band's limits.
TEST(NrCoreToolTest, CellsLeftOutFollowTheBandAndCellsGivenAreHeldToIt)
{
    struct SCase {
        const char* row;    // the dlFrequency row of the request; null: left out
        int exit;
        const char* sent;   // the RSSI start's request as sent; the refusal when refused
    };
    const char* const n41Middle = "QuilCore_MMRF_StartRssiV7 0 md=0;req=0100000000000000e8902700";
    const SCase cases[] = {
        {nullptr, 0, n41Middle},
        {R"(["2140000","2140000","2140000","2140000","2140000"])", 2,
         "the value \"2140000\" of cmdIf.request.group2.memberValue.dlFrequency[0] is outside its limits 2496000 to 2690000"},
        {R"(["2500000","2500000","2500000","2500000","2500000"])", 0, "QuilCore_MMRF_StartRssiV7 0 md=0;req=0100000000000000a0252600"},
        {R"(["2140001","2140000","2140000","2140000","2140000"])", 2,
         "the value \"2140001\" of cmdIf.request.group2.memberValue.dlFrequency[0] is outside its limits 2496000 to 2690000"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.row == nullptr ? "left out" : c.row);
        CProgramRun run(QString::fromUtf8("quil-nr-core"));
        const QString rows = c.row == nullptr ? QString() : QStringLiteral(R"(,"group2":{"memberValue":{"dlFrequency":%1}})").arg(QLatin1String(c.row));
        const QString request = run.WriteFile(
            QString::fromUtf8("rssi.json"),
            QStringLiteral(R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"n41"}}%1}}})").arg(rows));
        EXPECT_EQ(run.Run({QString::fromUtf8("--profile"), quiltest::SourceDir() + nr_core_tool_test::kProfile, QString::fromUtf8("--journal"),
                           QString::fromUtf8("test"), QString::fromUtf8("RSSI"), request}),
                  c.exit)
            << run.ErrorOutput().toStdString();
        if (c.exit == 0) {
            EXPECT_TRUE(run.Output().contains(QLatin1String(c.sent))) << run.Output().left(2000).toStdString();
        } else {
            EXPECT_TRUE(run.ErrorOutput().contains(QLatin1String(c.sent))) << run.ErrorOutput().toStdString();
            EXPECT_FALSE(run.Output().contains(QLatin1String("QuilCore_MMRF_StartRssiV7"))) << run.Output().left(2000).toStdString();
        }
    }
}

// Every page with a Stop on the family's handsets: the console command the tool's usage names for
// it sends what the window's Stop sends.
TEST(NrCoreToolTest, TheStopOfEveryPageIsAConsoleCommandThatSendsWhatTheWindowsStopSends)
{
    quiltest::ExpectToolStopsWhatTheWindowStops(QString::fromUtf8("quil-nr-core"), QString::fromUtf8("NR Radio Bench"), QString::fromUtf8("nr"));
}

// The DL frequency is asked by the Calculate of either PUSCH page, and is judged and completed by
// the model of the page the request names (the forced-mode page's unless its model's name says
// "Normal"): a UL frequency its box would not take is refused, nothing sent; one it takes goes out
// with the rest of the page (its band) as a fresh page holds it.
TEST(NrCoreToolTest, TheDlFrequencyIsJudgedAndCompletedByItsPagesModel)
{
    const QString profile = quiltest::SourceDir() + nr_core_tool_test::kProfile;
    const QString forced = QString::fromUtf8(R"({"cmdIf":{"request":{"group1":{"memberValue":{"ulFrequency":"%1"}}}}})");
    const QString normal =
        QString::fromUtf8(R"({"modelName":"PUSCH  TX  Normal Mode","cmdIf":{"request":{"group1":{"memberValue":{"ulFrequency":"%1"}}}}})");
    struct SCase {
        QString request;
        int exit;
        const char* sent;  // the start of the DL frequency call's journal line; nullptr: none goes out
    };
    std::vector<SCase> cases;
    for (const char* bad : {"abc", "-1", "", "99999"}) {
        cases.push_back({forced.arg(QLatin1String(bad)), 2, nullptr});
        cases.push_back({normal.arg(QLatin1String(bad)), 2, nullptr});
    }
    // Band n1 (1), the UL frequency 1960000 kHz, the forced mode's flag.
    cases.push_back({forced.arg(QString::fromUtf8("1960000")), 0, "QuilCore_NR_GetDlFrequency 0 md=0;req=0100000040e81d0001"});
    // The normal-mode page's model as printed: its first carrier's band and UL frequency, no flag.
    const quiltest::SFreshToolRun& model =
        quiltest::FreshPageModel(QString::fromUtf8("quil-nr-core"), profile, QString::fromUtf8("CNrPuschTxNormalDockWidgetV7"));
    ASSERT_EQ(model.exit, 0);
    cases.push_back({model.output.section(QLatin1Char('\n'), 0, 0), 0, "QuilCore_NR_GetDlFrequency 0 md=0;req=0100000030c11d0000"});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        CProgramRun run(QString::fromUtf8("quil-nr-core"));
        const QString file = run.WriteFile(QString::fromUtf8("request.json"), c.request);
        EXPECT_EQ(run.Run({QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal"), QString::fromUtf8("op"),
                           QString::fromUtf8("dl-frequency"), file}),
                  c.exit)
            << run.Output().toStdString() << run.ErrorOutput().toStdString();
        if (c.sent == nullptr) {
            EXPECT_FALSE(run.Output().contains(QString::fromUtf8("QuilCore_NR_GetDlFrequency"))) << run.Output().toStdString();
            EXPECT_TRUE(run.ErrorOutput().contains(QString::fromUtf8("ulFrequency"))) << run.ErrorOutput().toStdString();
        } else {
            EXPECT_TRUE(run.Output().contains(QLatin1String(c.sent))) << run.Output().toStdString();
        }
    }
}
