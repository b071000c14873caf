// The console tool over the GSM core: its page list, a test with the handset's journal (the band
// selection first), the operations and its exit codes.
// What CI meets of the sweeps and comparisons below: every test page of the example handset with
// its model as the request, and every page with a Stop once over the family's handsets, against
// the window (a handset's pages that run until stopped in one window); a spread of the changed
// values and of the choices; the value sweeps one member of each kind a page (or the tool) has not
// met yet; the model's failed calls with the calls its runs open with alike failed once. The whole
// set: QUIL_TOOLTWIN_FULL=1, QUIL_VALUE_SWEEP_FULL=1, QUIL_BARE_SWEEP_FULL=1, QUIL_FAULT_SWEEP_FULL=1,
// QUIL_SEND_SWEEP_FULL=1.
#include <QFile>
#include <gtest/gtest.h>

#include "Controller/CGsmBenchCore.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/ToolFaultSweep.h"
#include "testsupport/ToolSendSweep.h"
#include "testsupport/ToolValueSweep.h"
#include "testsupport/ToolWindowTwins.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString GsmToolProfile(const char* name)
{
    return quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(name) + QString::fromUtf8(".ini");
}

TEST(GsmCoreToolTest, PagesTestsOperationsAndExitCodes)
{
    // (A fresh handset's page list, which the comparisons below ask for too.)
    const quiltest::SFreshToolRun& pages = quiltest::FreshToolRun(
        QString::fromUtf8("quil-gsm-core"),
        {QString::fromUtf8("--profile"), GsmToolProfile("gsm-rf-older"), QString::fromUtf8("pages")});
    ASSERT_EQ(pages.exit, 0) << pages.errors.toStdString();
    EXPECT_TRUE(pages.output.startsWith(QString::fromUtf8(
        "CGsmAfcDockWidget\nCGsmAfcDacSweepDockWidget\nCGsmCrystalAfcDockWidget\nCGsmPmDockWidget\n")))
        << pages.output.toStdString();
    EXPECT_FALSE(pages.output.contains(QString::fromUtf8("CGsmMultiSlotTxDockWidget")));

    CProgramRun run(QString::fromUtf8("quil-gsm-core"));
    // The AFC Control page's values; the sweep operation's request, its own page's, its DAC range.
    const QString pageValues = QString::fromUtf8(
        "\"band\":\"PCS1900\",\"arfcn\":\"600\","
        "\"gain\":\"40\",\"afc\":\"4000\",\"testCount\":\"10\",\"contSineWave\":\"false\"");
    const QString values = QString::fromUtf8("\"request\":{\"group1\":{\"memberValue\":{") + pageValues + QString::fromUtf8("}}}");
    const QString sweepValues = QString::fromUtf8(
        "\"request\":{\"group1\":{\"memberValue\":{\"band\":\"PCS1900\",\"arfcn\":\"600\",\"gain\":\"40\","
        "\"testCount\":\"10\",\"minAfc\":\"4000\",\"maxAfc\":\"4100\",\"stepAfc\":\"100\"}}}");
    // The AFC Control page's places for the two measurements.
    QString shown;
    for (const char* member : {"afcDac", "fbDetection", "freqError", "deviation"})
        for (const char* column : {"1", "2"})
            shown += QString::fromUtf8("%1\"%2%3\":{\"trait\":{\"defaultValue\":\"NA\"}}")
                         .arg(shown.isEmpty() ? QString() : QString::fromUtf8(","), QLatin1String(member), QLatin1String(column));
    const QString request = run.WriteFile(
        QString::fromUtf8("afc.json"), QString::fromUtf8("{\"cmdIf\":{") + values +
                                        QString::fromUtf8(",\"response\":{\"group2\":{\"memberProperty\":{") + shown +
                                        QString::fromUtf8("}}}}}"));
    // A request without them: the handset's model of the page gives the measurement its places.
    const QString bare = run.WriteFile(QString::fromUtf8("bare.json"), QString::fromUtf8("{\"cmdIf\":{") + values +
                                                                         QString::fromUtf8("}}"));
    // The sweep page's request: its page's model gives the rest.
    const QString sweep = run.WriteFile(QString::fromUtf8("sweep.json"), QString::fromUtf8("{\"cmdIf\":{") + sweepValues +
                                                                           QString::fromUtf8("}}"));
    const QString journal = run.Path(QString::fromUtf8("calls.log"));
    run.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
    ASSERT_EQ(run.Run({QString::fromUtf8("--profile"), GsmToolProfile("gsm-rf"), QString::fromUtf8("--journal"),
                       QString::fromUtf8("test"), QString::fromUtf8("AFC Control"), request}),
              0)
        << run.ErrorOutput().toStdString();
    const QString out = run.Output();
    EXPECT_TRUE(out.startsWith(QString::fromUtf8("code 0\nmessage \nmodel "))) << out.toStdString();
    // PCS1900 is told before the measurement; 4321 - 4000 = 321 steps of 2.5 Hz.
    const int selection = out.indexOf(QString::fromUtf8("QuilCore_GSM_SetBandSelection 0"));
    const int afc = out.indexOf(QString::fromUtf8("QuilCore_GSM_AfcTest 0"));
    EXPECT_GE(selection, 0) << out.toStdString();
    EXPECT_GT(afc, selection) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("band=PCS1900"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("\\\"freqError1\\\"")) || out.contains(QString::fromUtf8("803")))
        << out.toStdString();
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("QuilCore_GSM_AfcTest 0"));

    struct SCase {
        QStringList args;
        int exit;
        const char* output;  // a line the output holds
    };
    const SCase cases[] = {
        {{QString::fromUtf8("op"), QString::fromUtf8("sweep"), sweep}, 0, "message Finish all AFC DAC sweep testing."},
        {{QString::fromUtf8("op"), QString::fromUtf8("evaluate"), request}, 1, "code 204"},
        // A name the tool does not know is refused before the handset is connected.
        {{QString::fromUtf8("test"), QString::fromUtf8("Bogus"), request}, 2, ""},
        {{QString::fromUtf8("test"), QString::fromUtf8("AFC Control"), bare}, 0, "QuilCore_GSM_AfcTest 0"},
        {{QString::fromUtf8("model"), QString::fromUtf8("Crystal AFC Control")}, 0, "Crystal Afc Control"},
        {{QString::fromUtf8("stop")}, 0, "code 0"},
        {{QString::fromUtf8("op"), QString::fromUtf8("bogus"), request}, 2, ""},
        {{QString::fromUtf8("test"), QString::fromUtf8("AFC Control"), run.Path(QString::fromUtf8("missing.json"))}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun each(QString::fromUtf8("quil-gsm-core"));
        QStringList args{QString::fromUtf8("--profile"), GsmToolProfile("gsm-rf"), QString::fromUtf8("--journal")};
        args << c.args;
        EXPECT_EQ(each.Run(args), c.exit) << c.args.join(QLatin1Char(' ')).toStdString() << each.Output().toStdString()
                                          << each.ErrorOutput().toStdString();
        EXPECT_TRUE(each.Output().contains(QLatin1String(c.output)))
            << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << each.Output().toStdString();
    }

    // A halt that fails is the stop's answer, with its reason; the stop is still sent.
    CProgramRun halted(QString::fromUtf8("quil-gsm-core"));
    halted.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), QString::fromUtf8("QuilCore_GSM_TestHalt=5"));
    EXPECT_EQ(halted.Run({QString::fromUtf8("--profile"), GsmToolProfile("gsm-rf"), QString::fromUtf8("--journal"),
                          QString::fromUtf8("stop")}),
              1)
        << halted.Output().toStdString();
    EXPECT_TRUE(halted.Output().contains(QString::fromUtf8("\nmessage Halt the test failed: QUIL_RESULT = ")))
        << halted.Output().toStdString();
    EXPECT_TRUE(halted.Output().contains(QString::fromUtf8("QuilCore_GSM_TestStop 0"))) << halted.Output().toStdString();
}

}  // namespace

// Every command of the tool, its pages from the core's page table and its operations from its
// usage, with each value it cannot read planted in its request: refused, nothing sent.
TEST(GsmCoreToolTest, AnUnreadableValueIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectUnreadableValuesRefused(QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("gsm-rf"),
                                            quiltest::PageNamesOf(CGsmBenchCore::PageTable()));
}

// Every command of the tool with each number member of its request at its page's limits and one
// step beyond them: a value within them is taken, one beyond is refused with its limits named and
// nothing sent.
TEST(GsmCoreToolTest, AValueBeyondItsPageLimitsIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectValueLimitsHeld(QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("gsm-rf"),
                                    quiltest::PageNamesOf(CGsmBenchCore::PageTable()));
}

// A request of one member value alone for each test page of the page table: the rest of the page
// is the handset's model of it, and the value is held to that model (beyond its limits, at a
// word or no entry, named twice, or with the limits widened in the file: refused, nothing sent).
TEST(GsmCoreToolTest, ABareValueIsHeldToTheHandsetsModelOfItsPage)
{
    quiltest::ExpectBareValuesRefused(QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("gsm-rf"),
                                      quiltest::TestPagesOf(quiltest::PageNamesOf(CGsmBenchCore::PageTable()), CGsmBenchCore::TestNames()));
}

// Every device call the model of each page makes failed in turn: a model fitted on a failed
// call is no answer of the handset (exit 1, the failure on its message line).
TEST(GsmCoreToolTest, AModelFittedOnAFailedCallIsNoSuccess)
{
    const QString profile = quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/gsm-rf.ini");
    int faults = 0;
    const QStringList wrong = quiltest::SweepModelFaults(QString::fromUtf8("quil-gsm-core"), profile, quiltest::PageNamesOf(CGsmBenchCore::PageTable()), &faults);
    EXPECT_GT(faults, 0);
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

// Every box a person can set on a test page changes what the page sends, and a decimal box's ends
// are sent as its record reads them back (in CI every page once on a handset of the family that
// offers it, each box in a state that reaches it, a spread of the decimal ends; every case on
// every handset of the family with QUIL_SEND_SWEEP_FULL=1).
TEST(GsmCoreToolTest, EveryBoxAPersonSetsChangesWhatThePageSends)
{
    quiltest::ExpectEveryBoxChangesWhatItSends(QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("gsm"),
                                               {QString::fromUtf8("gsm-rf")}, CGsmBenchCore::PageClassNames(),
                                               CGsmBenchCore::TestNames(), 40);
}

// Every test page of the page table the handset offers, its model as the request: the tool sends
// the device calls the window's Start sends on a fresh page, byte for byte (every handset of the
// family with QUIL_TOOLTWIN_FULL=1).
TEST(GsmCoreToolTest, AModelAsTheRequestSendsWhatTheWindowsStartSends)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("GSM Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("gsm"), {QString::fromUtf8("gsm-rf")}),
                                                CGsmBenchCore::PageClassNames());
}

// The same with every member a person can change on the page changed, once through the window's
// boxes and once as the request's values (a spread of the pages in CI).
TEST(GsmCoreToolTest, ARequestOfChangedValuesSendsWhatThePageSendsWithThem)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("GSM Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("gsm"), {QString::fromUtf8("gsm-rf")}),
                                                CGsmBenchCore::PageClassNames(), quiltest::ChangedTwinValues(3));
}

// Every entry of every list a person can change on the page (band, route, mode, bandwidth, carrier
// count, path type...), one at a time, chosen in the window and given in the request: the tool
// takes it and sends what the window's Start sends (a spread of the choices in CI, every choice
// on every handset of the family with QUIL_TOOLTWIN_FULL=1).
TEST(GsmCoreToolTest, EveryChoiceOfEveryListSendsWhatThePageSendsWithIt)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("GSM Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("gsm"), {QString::fromUtf8("gsm-rf")}),
                                                CGsmBenchCore::PageClassNames(), quiltest::ChoiceTwinValues(14));
}

// Every value the window's step refuses on a fresh page (each entry the model lists that a list
// does not offer, each hidden box, each disabled one), asked of the window and given to the tool
// alone: the tool refuses it, naming its path, and sends nothing; one the window takes it sends
// as the window does (a spread in CI, every case on every example handset the tool serves with
// QUIL_TOOLTWIN_FULL=1).
TEST(GsmCoreToolTest, WhatTheWindowRefusesTheToolRefuses)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("GSM Radio Bench"),
                                                quiltest::TwinProfiles(QString(), {QString::fromUtf8("gsm-rf")}),
                                                CGsmBenchCore::PageClassNames(), quiltest::RefusalTwinValues(4));
}

// A choice that switches other boxes on or off has the page republish them as chosen: the gains
// their LNA modes select take what that choice gives them, in the window and in the request.
TEST(GsmCoreToolTest, AChoiceThatSwitchesBoxesSendsWhatTheWindowSends)
{
    std::vector<quiltest::STwinChoice> choices;
    for (const char* page : {"CGsmContRxDockWidgetV5", "CGsmPmDockWidgetV5"})
        for (const char* antenna : {"Both", "Div"})
            choices.push_back({QString::fromUtf8("gsm-rf"), QString::fromUtf8(page),
                               {{QString::fromUtf8("request.group1.memberProperty.antenna"), QString::fromUtf8(antenna)}}});
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("GSM Radio Bench"), CGsmBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.pages, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

// The TX Level page of a handset without EPSK has no modulation box: its burst types stay those
// its binding gave the page (the GMSK ones), and the model as printed and the empty request send
// the window's normal burst on every such handset.
TEST(GsmCoreToolTest, AFreshPageWithoutAModulationBoxSendsWhatTheWindowSends)
{
    std::vector<quiltest::STwinChoice> choices;
    for (const char* profile : {"gsm-l1-v2", "gsm-l1-v3", "gsm-nvram", "gsm-tx-gmsk", "gsm-tx-iq-fields", "gsm-tx-iq-first"})
        choices.push_back({QString::fromUtf8(profile), QString::fromUtf8("CGsmTxLevelDockWidget"), {}});
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("GSM Radio Bench"), CGsmBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.pages, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

// An ARFCN the band's range list does not allow is moved by the box when a person's typing ends
// (GSM900's 511): the window sends the moved value, and the tool refuses the request, naming the
// value the page would send.
TEST(GsmCoreToolTest, AValueTheBoxsRangeListMovesIsRefusedAsTheWindowMovesIt)
{
    const std::vector<quiltest::STwinChoice> choices = {
        {QString::fromUtf8("gsm-rf"), QString::fromUtf8("CGsmAfcDockWidget"),
         {{QString::fromUtf8("request.group1.memberProperty.arfcn"), QString::fromUtf8("511")}}},
    };
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("GSM Radio Bench"), CGsmBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.refused, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

// Every page with a Stop on the family's handsets: the console command the tool's usage names for
// it sends what the window's Stop sends.
TEST(GsmCoreToolTest, TheStopOfEveryPageIsAConsoleCommandThatSendsWhatTheWindowsStopSends)
{
    quiltest::ExpectToolStopsWhatTheWindowStops(QString::fromUtf8("quil-gsm-core"), QString::fromUtf8("GSM Radio Bench"), QString::fromUtf8("gsm"));
}
