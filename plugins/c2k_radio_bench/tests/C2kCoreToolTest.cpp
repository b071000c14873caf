// The console tool over the C2K core: its page list and version, a test with the handset's
// journal, the operations and its exit codes.
// What CI meets of the sweeps and comparisons below: every test page of the example handset with
// its model as the request, and every page with a Stop once over the family's handsets, against
// the window (a handset's pages that run until stopped in one window); a spread of the changed
// values and of the choices; the value sweeps one member of each kind a page (or the tool) has not
// met yet; the model's failed calls with the calls its runs open with alike failed once. The whole
// set: QUIL_TOOLTWIN_FULL=1, QUIL_VALUE_SWEEP_FULL=1, QUIL_BARE_SWEEP_FULL=1, QUIL_FAULT_SWEEP_FULL=1,
// QUIL_SEND_SWEEP_FULL=1.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CC2kBenchCore.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/ToolFaultSweep.h"
#include "testsupport/ToolSendSweep.h"
#include "testsupport/ToolValueSweep.h"
#include "testsupport/ToolWindowTwins.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString C2kToolProfile()
{
    return quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/c2k.ini");
}

// A request file as a page sends it: the list member's trait and the members' values.
const char kC2kToolRequest[] =
    "{\"cmdIf\":{\"request\":{\"group1\":{\"groupType\":1,\"memberProperty\":{\"rfMode\":{\"trait\":{\"dataType\":\"list\","
    "\"value\":[\"1xRTT\",\"EVDO\"]}}},\"memberValue\":{\"band\":\"1\",\"ulFrequency\":\"600\",\"afcSelect\":\"AFC1\","
    "\"afcdac1\":\"4000\",\"rfMode\":\"EVDO\",\"txPowerValue\":\"10\",\"paGain\":\"30\"}}},\"response\":{\"group1\":"
    "{\"memberValue\":{\"capId\":\"12\"}}}}}";

TEST(C2kCoreToolTest, PagesTestsOperationsAndExitCodes)
{
    // (A fresh handset's page list, which the comparisons below ask for too.)
    const quiltest::SFreshToolRun& pages =
        quiltest::FreshToolRun(QString::fromUtf8("quil-c2k-core"),
                               {QString::fromUtf8("--profile"), C2kToolProfile(), QString::fromUtf8("pages")});
    ASSERT_EQ(pages.exit, 0) << pages.errors.toStdString();
    EXPECT_TRUE(
        pages.output.startsWith(QString::fromUtf8("CC2kAfcDockWidget\nCC2kTadcDockWidget\nCC2kRxDockWidgetV3\n")))
        << pages.output.toStdString();
    EXPECT_TRUE(pages.output.contains(QString::fromUtf8("CC2kDpdDockWidgetV3\n")));

    CProgramRun run(QString::fromUtf8("quil-c2k-core"));
    const QString request = run.WriteFile(QString::fromUtf8("afc.json"), QLatin1String(kC2kToolRequest));
    // A page's test takes the handset's model of its page: the empty request is a fresh page's Start.
    const QString fresh = run.WriteFile(QString::fromUtf8("fresh.json"), QString::fromUtf8("{\"cmdIf\":{}}"));
    ASSERT_EQ(run.Run({QString::fromUtf8("--profile"), C2kToolProfile(), QString::fromUtf8("--journal"), QString::fromUtf8("test"),
                       QString::fromUtf8("AFC Control"), request}),
              0)
        << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().startsWith(QString::fromUtf8("code 0\nmessage \nmodel "))) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains(
        QString::fromUtf8("QuilCore_C2K_TxOnOffV1 0 md=0;ord=19209;req=010100015802000000000000000000000000000000000000")))
        << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("QuilCore_C2K_AfcSettingV1 0 md=0;ord=19211;req=01010c000001a00f;cap=12;dac=4000")))
        << run.Output().toStdString();

    struct SCase {
        QStringList args;
        int exit;
        const char* output;  // a line the output holds
    };
    const SCase cases[] = {
        {{QString::fromUtf8("version")}, 0, "V3"},
        {{QString::fromUtf8("op"), QString::fromUtf8("ubin-enter"), request}, 0, "QuilCore_C2K_SetUbinMode 0 md=0;ord=19235;enter=1"},
        {{QString::fromUtf8("op"), QString::fromUtf8("stop-afc"), request}, 0, "QuilCore_C2K_TxOnOffV1 0"},
        {{QString::fromUtf8("test"), QString::fromUtf8("Temperature ADC"), fresh}, 0, "QUIL_MMRf_TadcMeasure_r 0"},
        // A name the tool does not know is refused before the handset is connected.
        {{QString::fromUtf8("test"), QString::fromUtf8("Bogus"), request}, 2, ""},
        // A fresh connection transmits nothing: the target refuses the power detector. (An
        // operation of a page takes that page's request: here a fresh page's.)
        {{QString::fromUtf8("op"), QString::fromUtf8("pd"), fresh}, 1, "QuilCore_C2K_GetPdValueV1 2"},
        {{QString::fromUtf8("op"), QString::fromUtf8("nsft-enter"), fresh}, 0, "QUIL_MMC2K_NsftEnter_r 0"},
        {{QString::fromUtf8("op"), QString::fromUtf8("nsft-fetch"), fresh}, 1, "NSFT status=1"},
        // A stop on its own knows of no test this run started: refused, nothing sent.
        {{QString::fromUtf8("stop")}, 2, ""},
        {{QString::fromUtf8("op"), QString::fromUtf8("nsft-bogus"), request}, 2, ""},
        {{QString::fromUtf8("test"), QString::fromUtf8("AFC Control"), QString::fromUtf8("/no/such/file")}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun op(QString::fromUtf8("quil-c2k-core"));
        const int exit =
            op.Run(QStringList{QString::fromUtf8("--profile"), C2kToolProfile(), QString::fromUtf8("--journal")} + c.args);
        EXPECT_EQ(exit, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(op.Output().contains(QLatin1String(c.output))) << op.Output().toStdString();
    }
}

TEST(C2kCoreToolTest, TheModelCommandPrintsTheFittedModel)
{
    CProgramRun run(QString::fromUtf8("quil-c2k-core"));
    ASSERT_EQ(run.Run({QString::fromUtf8("--profile"), C2kToolProfile(), QString::fromUtf8("model"), QString::fromUtf8("AFC Control")}), 0);
    const QJsonObject model = QJsonDocument::fromJson(run.Output().section(QLatin1Char('\n'), 0, 0).toUtf8()).object();
    EXPECT_EQ(model.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("Afc Control"));
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("\"value\":[\"0\",\"1\",\"10\"]"))) << run.Output().toStdString();
}

}  // namespace

// Every command of the tool, its pages from the core's page table and its operations from its
// usage, with each value it cannot read planted in its request: refused, nothing sent.
TEST(C2kCoreToolTest, AnUnreadableValueIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectUnreadableValuesRefused(QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("c2k-chip3"),
                                            quiltest::PageNamesOf(CC2kBenchCore::PageTable()));
}

// Every command of the tool with each number member of its request at its page's limits and one
// step beyond them: a value within them is taken, one beyond is refused with its limits named and
// nothing sent.
TEST(C2kCoreToolTest, AValueBeyondItsPageLimitsIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectValueLimitsHeld(QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("c2k-chip3"),
                                    quiltest::PageNamesOf(CC2kBenchCore::PageTable()));
}

// A request of one member value alone for each test page of the page table: the rest of the page
// is the handset's model of it, and the value is held to that model (beyond its limits, at a
// word or no entry, named twice, or with the limits widened in the file: refused, nothing sent).
TEST(C2kCoreToolTest, ABareValueIsHeldToTheHandsetsModelOfItsPage)
{
    quiltest::ExpectBareValuesRefused(QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("c2k-chip3"),
                                      quiltest::TestPagesOf(quiltest::PageNamesOf(CC2kBenchCore::PageTable()), CC2kBenchCore::TestNames()));
}

// Every device call the model of each page makes failed in turn: a model fitted on a failed
// call is no answer of the handset (exit 1, the failure on its message line).
TEST(C2kCoreToolTest, AModelFittedOnAFailedCallIsNoSuccess)
{
    const QString profile = quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/c2k-chip3.ini");
    int faults = 0;
    const QStringList wrong = quiltest::SweepModelFaults(QString::fromUtf8("quil-c2k-core"), profile, quiltest::PageNamesOf(CC2kBenchCore::PageTable()), &faults);
    EXPECT_GT(faults, 0);
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

// Every box a person can set on a test page changes what the page sends, and a decimal box's ends
// are sent as its record reads them back (in CI every page once on a handset of the family that
// offers it, each box in a state that reaches it, a spread of the decimal ends; every case on
// every handset of the family with QUIL_SEND_SWEEP_FULL=1).
TEST(C2kCoreToolTest, EveryBoxAPersonSetsChangesWhatThePageSends)
{
    quiltest::ExpectEveryBoxChangesWhatItSends(QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("c2k"),
                                               {QString::fromUtf8("c2k-chip3")}, CC2kBenchCore::PageClassNames(),
                                               CC2kBenchCore::TestNames(), 10);
}

// Every test page of the page table the handset offers, its model as the request: the tool sends
// the device calls the window's Start sends on a fresh page, byte for byte (every handset of the
// family with QUIL_TOOLTWIN_FULL=1).
TEST(C2kCoreToolTest, AModelAsTheRequestSendsWhatTheWindowsStartSends)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("C2K Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("c2k"), {QString::fromUtf8("c2k-chip3")}),
                                                CC2kBenchCore::PageClassNames());
}

// The same with every member a person can change on the page changed, once through the window's
// boxes and once as the request's values (a spread of the pages in CI).
TEST(C2kCoreToolTest, ARequestOfChangedValuesSendsWhatThePageSendsWithThem)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("C2K Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("c2k"), {QString::fromUtf8("c2k-chip3")}),
                                                CC2kBenchCore::PageClassNames(),
                                                quiltest::ChangedTwinValues(3));
}

// Every entry of every list a person can change on the page (band, route, mode, bandwidth, carrier
// count, path type...), one at a time, chosen in the window and given in the request: the tool
// takes it and sends what the window's Start sends (a spread of the choices in CI, every choice
// on every handset of the family with QUIL_TOOLTWIN_FULL=1).
TEST(C2kCoreToolTest, EveryChoiceOfEveryListSendsWhatThePageSendsWithIt)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("C2K Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("c2k"), {QString::fromUtf8("c2k-chip3")}),
                                                CC2kBenchCore::PageClassNames(), quiltest::ChoiceTwinValues(3));
}

// Every value the window's step refuses on a fresh page (each entry the model lists that a list
// does not offer, each hidden box, each disabled one), asked of the window and given to the tool
// alone: the tool refuses it, naming its path, and sends nothing; one the window takes it sends
// as the window does (a spread in CI, every case on every example handset the tool serves with
// QUIL_TOOLTWIN_FULL=1).
TEST(C2kCoreToolTest, WhatTheWindowRefusesTheToolRefuses)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("C2K Radio Bench"),
                                                quiltest::TwinProfiles(QString(), {QString::fromUtf8("c2k-chip3")}),
                                                CC2kBenchCore::PageClassNames(), quiltest::RefusalTwinValues(8));
}

// The TX on record of a V1 handset carries the channel settings of a modulated signal alone: with
// a CW tone the TX page offers none of them (EVDO's channel type, 1xRTT's radio configuration,
// channel type, rate and preamble), and the tool refuses each as the window's box refuses it.
TEST(C2kCoreToolTest, AChannelSettingACwToneDoesNotSendIsRefused)
{
    const auto cwTone = [](const char* signal, const char* mode, const char* member, const char* value) {
        return quiltest::STwinChoice{QString::fromUtf8("c2k"),
                                     QString::fromUtf8("CC2kTxDockWidgetV3"),
                                     {{QString::fromUtf8("request.group1.memberProperty.rfMode"), QLatin1String(mode)},
                                      {QString::fromUtf8("request.group1.memberProperty.sigType"), QLatin1String(signal)},
                                      {QString::fromUtf8("request.group1.memberProperty.") + QLatin1String(member), QLatin1String(value)}}};
    };
    const std::vector<quiltest::STwinChoice> choices = {
        cwTone("RF CW TONE", "EVDO", "channelType", "SubType 2"),
        cwTone("BB CW TONE", "EVDO", "channelType", "SubType 2"),
        cwTone("RF CW TONE", "1xRTT", "rate", "Half Rate"),
        cwTone("BB CW TONE", "1xRTT", "radioConfig", "RC4"),
    };
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("C2K Radio Bench"), CC2kBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.refused, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

// A channel the band's range list does not allow is moved by the box when a person's typing ends
// (band 10's 384 becomes 584, on the TX page as on the RX page, whose Start the window twins do not
// press): the window sends the moved value, and the tool refuses the request, naming the value the
// page would send.
TEST(C2kCoreToolTest, AValueTheBoxsRangeListMovesIsRefusedAsTheWindowMovesIt)
{
    const std::vector<quiltest::STwinChoice> choices = {
        {QString::fromUtf8("c2k"), QString::fromUtf8("CC2kTxDockWidgetV3"),
         {{QString::fromUtf8("request.group1.memberProperty.band"), QString::fromUtf8("10")},
          {QString::fromUtf8("request.group1.memberProperty.ulFrequency"), QString::fromUtf8("384")}}},
    };
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("C2K Radio Bench"), CC2kBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.refused, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

// Every page with a Stop on the family's handsets: the console command the tool's usage names for
// it sends what the window's Stop sends.
TEST(C2kCoreToolTest, TheStopOfEveryPageIsAConsoleCommandThatSendsWhatTheWindowsStopSends)
{
    quiltest::ExpectToolStopsWhatTheWindowStops(QString::fromUtf8("quil-c2k-core"), QString::fromUtf8("C2K Radio Bench"), QString::fromUtf8("c2k"));
}

// "GetRssi" is the RX page's Fetch RSSI: its request is judged and completed by the handset's
// model of the RX page, as the page's test is. A band the page does not offer and a member it
// does not have are refused, nothing sent; the page's model as printed, and a bare choice, send
// the RF mode's position in its list and the path's code (Main 1, Diversity 2) the page sends.
// This handset's RF is older than the RF mode's choice: the page disables its box, which shows
// EVDO (position 1), so another mode is refused as the window refuses it.
// (A fresh handset receives nothing yet: it answers the fetch as failed, exit 1.)
TEST(C2kCoreToolTest, AFetchBesideThePagesStartIsJudgedByThatPage)
{
    const quiltest::SFreshToolRun& rx =
        quiltest::FreshPageModel(QString::fromUtf8("quil-c2k-core"), C2kToolProfile(), QString::fromUtf8("RX"));
    ASSERT_EQ(rx.exit, 0);
    struct SCase {
        QString request;
        int exit;
        const char* text;  // what the journal line of the fetch starts with, or what stderr names
    };
    const SCase cases[] = {
        {QString::fromUtf8(R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"99"}}}}})"), 2, "memberValue.band is none of the entries"},
        {QString::fromUtf8(R"({"cmdIf":{"request":{"group1":{"memberValue":{"xyz":"1"}}}}})"), 2, "memberValue.xyz is no member"},
        {rx.output.section(QLatin1Char('\n'), 0, 0), 1, "QuilCore_C2K_GetRssiV1 2 md=0;ord=19215;req=0101"},
        {QString::fromUtf8(R"({"cmdIf":{"request":{"group1":{"memberValue":{"rxPath":"Diversity"}}}}})"), 1,
         "QuilCore_C2K_GetRssiV1 2 md=0;ord=19215;req=0102"},
        {QString::fromUtf8(R"({"cmdIf":{"request":{"group1":{"memberValue":{"rfMode":"1xRTT","rxPath":"Diversity"}}}}})"), 2,
         "the value \"1xRTT\" of cmdIf.request.group1.memberValue.rfMode is for a box the page disables (its box is disabled): a person cannot set it"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        CProgramRun run(QString::fromUtf8("quil-c2k-core"));
        const QString file = run.WriteFile(QString::fromUtf8("request.json"), c.request);
        EXPECT_EQ(run.Run({QString::fromUtf8("--profile"), C2kToolProfile(), QString::fromUtf8("--journal"), QString::fromUtf8("test"),
                           QString::fromUtf8("GetRssi"), file}),
                  c.exit)
            << run.Output().toStdString() << run.ErrorOutput().toStdString();
        if (c.exit == 2) {
            EXPECT_TRUE(run.ErrorOutput().contains(QLatin1String(c.text))) << run.ErrorOutput().toStdString();
            EXPECT_FALSE(run.Output().contains(QString::fromUtf8("QuilCore_C2K_GetRssiV1"))) << run.Output().toStdString();
        } else {
            EXPECT_TRUE(run.Output().contains(QLatin1Char('\n') + QLatin1String(c.text))) << run.Output().toStdString();
        }
    }
}
