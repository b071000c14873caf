// The console tool over the WCDMA core: its page list, a test with the handset's journal, the
// operations, its exit codes, and the journal file the simulated handset keeps on request.
// What CI meets of the sweeps and comparisons below: every test page of the example handset with
// its model as the request, and every page with a Stop once over the family's handsets, against
// the window (a handset's pages that run until stopped in one window); a spread of the changed
// values and of the choices; the value sweeps one member of each kind a page (or the tool) has not
// met yet; the model's failed calls with the calls its runs open with alike failed once. The whole
// set: QUIL_TOOLTWIN_FULL=1, QUIL_VALUE_SWEEP_FULL=1, QUIL_BARE_SWEEP_FULL=1, QUIL_FAULT_SWEEP_FULL=1,
// QUIL_SEND_SWEEP_FULL=1.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CWcdmaBenchCore.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/ToolFaultSweep.h"
#include "testsupport/ToolSendSweep.h"
#include "testsupport/ToolValueSweep.h"
#include "testsupport/ToolWindowTwins.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString ToolProfile(const char* name)
{
    return quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(name) + QString::fromUtf8(".ini");
}

namespace {

// The named choices on both sides: the tool takes each request and sends what the window sends.
void ExpectChoicesSendWhatTheWindowSends(const std::vector<quiltest::STwinChoice>& choices)
{
    const quiltest::SToolWindowTwins twins = quiltest::CompareChoicesWithWindow(
        QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("WCDMA Radio Bench"), CWcdmaBenchCore::PageClassNames(), choices);
    EXPECT_EQ(twins.pages, int(choices.size()));
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
}

}  // namespace

TEST(WcdmaCoreToolTest, PagesTestsOperationsAndExitCodes)
{
    // (A fresh handset's page list, which the comparisons below ask for too.)
    const quiltest::SFreshToolRun& pages =
        quiltest::FreshToolRun(QString::fromUtf8("quil-wcdma-core"),
                               {QString::fromUtf8("--profile"), ToolProfile("wcdma-rf"), QString::fromUtf8("pages")});
    ASSERT_EQ(pages.exit, 0) << pages.errors.toStdString();
    EXPECT_TRUE(pages.output.startsWith(
        QString::fromUtf8("CWcdmaAfcDockWidget\nCWcdmaAfcSweepDockWidget\nCWcdmaTadcDockWidget\n")))
        << pages.output.toStdString();

    CProgramRun run(QString::fromUtf8("quil-wcdma-core"));
    const QString request = run.WriteFile(
        QString::fromUtf8("afc.json"),
        QString::fromUtf8("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"dlFreq\":\"10700\",\"afcSelect\":\"AFC1\","
                       "\"afcdac1\":\"4000\",\"hwAgc\":\"ON\",\"gain\":\"40\"}}},\"response\":{\"group1\":{\"memberValue\":"
                       "{\"capId\":\"12\"}}}}}"));
    const QString journal = run.Path(QString::fromUtf8("calls.log"));
    run.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
    // The request carries no page model members: the answer is the empty model, the code 0.
    ASSERT_EQ(run.Run({QString::fromUtf8("--profile"), ToolProfile("wcdma-rf"), QString::fromUtf8("--journal"),
                       QString::fromUtf8("test"), QString::fromUtf8("AFC Control"), request}),
              0)
        << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().startsWith(QString::fromUtf8("code 0\nmessage \nmodel "))) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("QuilCore_WCDMA_SetCapId 0 md=0;ord=8080;cap=12")));
    EXPECT_TRUE(run.Output().contains(
        QString::fromUtf8("QuilCore_WCDMA_AfcControl 0 md=0;ord=8021;req=cc29a00f0100a00000000000;status=1;error=250")))
        << run.Output().toStdString();
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("QuilCore_WCDMA_AfcControl 0 md=0;ord=8021;req=cc29a00f"));

    const QString fresh = run.WriteFile(QString::fromUtf8("fresh.json"), QString::fromUtf8("{\"cmdIf\":{}}"));
    struct SCase {
        QStringList args;
        int exit;
        const char* output;  // a line the output holds
    };
    const SCase cases[] = {
        {{QString::fromUtf8("op"), QString::fromUtf8("ubin-enter"), request}, 0, "QuilCore_WCDMA_SetUbinMode 0"},
        {{QString::fromUtf8("op"), QString::fromUtf8("evaluate"), request}, 1, "code 204"},
        // A name the tool does not know is refused before the handset is connected.
        {{QString::fromUtf8("test"), QString::fromUtf8("Bogus"), request}, 2, ""},
        {{QString::fromUtf8("stop")}, 0, "QuilCore_WCDMA_TestStop 0"},
        {{QString::fromUtf8("version")}, 0, "V7"},
        // The DPCH TX page's operations take its request: here a fresh page's.
        {{QString::fromUtf8("op"), QString::fromUtf8("pd"), fresh}, 0, "QuilCore_WCDMA_GetPdValue 0"},
        // A fresh connection transmits nothing: the target refuses the step.
        {{QString::fromUtf8("op"), QString::fromUtf8("power-down"), fresh}, 1, "QuilCore_WCDMA_TxPowerStep 2"},
        {{QString::fromUtf8("op"), QString::fromUtf8("rx-gain-x"), request}, 2, ""},
        // Band 8, gain mode 2 on the main path: 48 dB RF gain, the band's power as the downlink's.
        {{QString::fromUtf8("op"), QString::fromUtf8("rx-gain")}, 0,
         "QuilCore_WCDMA_RxGainCalcV7 0 md=0;ord=8176;req=0801000200;band=8;dl=-60;status=1"},
        {{QString::fromUtf8("test"), QString::fromUtf8("AFC Control"), QString::fromUtf8("/no/such/file")}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun op(QString::fromUtf8("quil-wcdma-core"));
        if (c.args.value(1) == QLatin1String("rx-gain")) {
            // The RSSI page's own request with the gain calculation's inputs.
            const QString text = quiltest::DefaultRequest(QString::fromUtf8("quil-wcdma-core"), ToolProfile("wcdma-rf"),
                                                          QString::fromUtf8("RSSI"));
            ASSERT_FALSE(text.isEmpty());
            QJsonObject page = QJsonDocument::fromJson(text.toUtf8()).object();
            QJsonObject cmdIf = page.value(QString::fromUtf8("cmdIf")).toObject();
            QJsonObject req = cmdIf.value(QString::fromUtf8("request")).toObject();
            QJsonObject g2 = req.value(QString::fromUtf8("group2")).toObject();
            QJsonObject values = g2.value(QString::fromUtf8("memberValue")).toObject();
            values.insert(QString::fromUtf8("band"), QString::fromUtf8("8"));
            values.insert(QString::fromUtf8("antenna"), QString::fromUtf8("Main"));
            values.insert(QString::fromUtf8("lpm"), QString::fromUtf8("HPM"));
            values.insert(QString::fromUtf8("gainModeM"), QString::fromUtf8("G2"));
            g2.insert(QString::fromUtf8("memberValue"), values);
            req.insert(QString::fromUtf8("group2"), g2);
            cmdIf.insert(QString::fromUtf8("request"), req);
            page.insert(QString::fromUtf8("cmdIf"), cmdIf);
            const QString file = op.WriteFile(QString::fromUtf8("rssi.json"), QString::fromUtf8(QJsonDocument(page).toJson()));
            const int exit = op.Run({QString::fromUtf8("--profile"), ToolProfile("wcdma-rf"), QString::fromUtf8("--journal"),
                                     QString::fromUtf8("op"), QString::fromUtf8("rx-gain"), file});
            EXPECT_EQ(exit, c.exit) << op.ErrorOutput().toStdString();
            EXPECT_TRUE(op.Output().contains(QLatin1String(c.output))) << op.Output().toStdString();
            EXPECT_TRUE(op.Output().contains(QString::fromUtf8("\"defaultValue\":\"Success\""))) << op.Output().toStdString();
            continue;
        }
        const int exit =
            op.Run(QStringList{QString::fromUtf8("--profile"), ToolProfile("wcdma-rf"), QString::fromUtf8("--journal")} + c.args);
        EXPECT_EQ(exit, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(op.Output().contains(QLatin1String(c.output))) << op.Output().toStdString();
    }
}

// A refused run names its reason: the device's text of a failed command (which the items set
// and the tests used to drop), or what was wrong with the request.
TEST(WcdmaCoreToolTest, AFailedRunNamesItsReason)
{
    struct SCase {
        const char* faults;
        QStringList args;  // a "<model PAGE>" argument is that page's own model as the request file
        const char* message;  // the start of the message line's text
        const char* profile = "wcdma-rf";  // a handset that shows the page
    };
    const SCase cases[] = {
        {"QuilCore_WCDMA_StartPrachTx=5", {"test", "PRACH TX", "<model PRACH TX>"}, "QUIL_RESULT = "},
        {"QuilCore_WCDMA_StartContRx=5,QuilCore_WCDMA_StartContRxLpm=5,QuilCore_WCDMA_StartContRxDual=5",
         {"test", "Continuous RX", "<model Continuous RX>"}, "QUIL_RESULT = ", "wcdma-l1-first"},
        {"QuilCore_WCDMA_GetPdValue=5", {"op", "pd", "<model DPCH TX>"}, "QUIL_RESULT = "},
        // A fresh connection transmits nothing: the target refuses the step.
        {"", {"op", "power-down", "<model DPCH TX>"}, "QUIL_RESULT = "},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        CProgramRun run(QString::fromUtf8("quil-wcdma-core"));
        QStringList args{QString::fromUtf8("--profile"), ToolProfile(c.profile)};
        for (const QString& arg : c.args) {
            if (!arg.startsWith(QString::fromUtf8("<model "))) {
                args << arg;
                continue;
            }
            const quiltest::SFreshToolRun& model = quiltest::FreshPageModel(
                QString::fromUtf8("quil-wcdma-core"), ToolProfile(c.profile), arg.mid(7, arg.size() - 8));
            ASSERT_EQ(model.exit, 0);
            args << run.WriteFile(QString::fromUtf8("request.json"), model.output.section(QLatin1Char('\n'), 0, 0));
        }
        if (*c.faults != '\0')
            run.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), QLatin1String(c.faults));
        EXPECT_EQ(run.Run(args), 1) << run.Output().toStdString() << run.ErrorOutput().toStdString();
        const QString message = run.Output().section(QLatin1Char('\n'), 1, 1);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8("message ") + QLatin1String(c.message))) << run.Output().toStdString();
    }
}

}  // namespace

// Every command of the tool, its pages from the core's page table and its operations from its
// usage, with each value it cannot read planted in its request: refused, nothing sent.
TEST(WcdmaCoreToolTest, AnUnreadableValueIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectUnreadableValuesRefused(QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("wcdma-rf"),
                                            quiltest::PageNamesOf(CWcdmaBenchCore::PageTable()));
}

// Every command of the tool with each number member of its request at its page's limits and one
// step beyond them: a value within them is taken, one beyond is refused with its limits named and
// nothing sent.
TEST(WcdmaCoreToolTest, AValueBeyondItsPageLimitsIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectValueLimitsHeld(QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("wcdma-rf"),
                                    quiltest::PageNamesOf(CWcdmaBenchCore::PageTable()));
}

// A request of one member value alone for each test page of the page table: the rest of the page
// is the handset's model of it, and the value is held to that model (beyond its limits, at a
// word or no entry, named twice, or with the limits widened in the file: refused, nothing sent).
TEST(WcdmaCoreToolTest, ABareValueIsHeldToTheHandsetsModelOfItsPage)
{
    quiltest::ExpectBareValuesRefused(QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("wcdma-rf"),
                                      quiltest::TestPagesOf(quiltest::PageNamesOf(CWcdmaBenchCore::PageTable()), CWcdmaBenchCore::TestNames()));
}

// Every device call the model of each page makes failed in turn: a model fitted on a failed
// call is no answer of the handset (exit 1, the failure on its message line).
TEST(WcdmaCoreToolTest, AModelFittedOnAFailedCallIsNoSuccess)
{
    // A spread of the example handsets: each generation's fitting asks its own calls.
    for (const char* name : {"wcdma-rf", "wcdma-interface2", "wcdma-rf-mmrf", "wcdma-l1-first"}) {
        SCOPED_TRACE(name);
        const QString profile = quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(name) +
                                QString::fromUtf8(".ini");
        int faults = 0;
        const QStringList wrong = quiltest::SweepModelFaults(QString::fromUtf8("quil-wcdma-core"), profile, quiltest::PageNamesOf(CWcdmaBenchCore::PageTable()), &faults);
        EXPECT_GT(faults, 0);
        for (const QString& run : wrong)
            ADD_FAILURE() << run.toStdString();
    }
}

// A row of RSSI's frequency table given fewer cells than its count box (or none) sends in the
// cells it leaves out what the window shows there: the count set to two, the first cell typed.
TEST(WcdmaCoreToolTest, TheCellsARequestLeavesOutSendWhatTheWindowShowsThere)
{
    const QString profile = QString::fromUtf8("wcdma-dummy-bands");
    const QString page = QString::fromUtf8("CWcdmaRssiDockWidget");
    const QString count = QString::fromUtf8("request.group1.memberProperty.channelNumber");
    const QString row = QString::fromUtf8("request.group2.memberProperty.dlFrequency");
    ExpectChoicesSendWhatTheWindowSends({{profile, page, {{count, QString::fromUtf8("2")}, {row + QString::fromUtf8("[0]"), QString::fromUtf8("10563")}}},
                                         {profile, page, {{count, QString::fromUtf8("2")}, {row + QString::fromUtf8("[]"), QString()}}}});
}

// Every box a person can set on a test page changes what the page sends, and a decimal box's ends
// are sent as its record reads them back (in CI every page once on a handset of the family that
// offers it, each box in a state that reaches it, a spread of the decimal ends; every case on
// every handset of the family with QUIL_SEND_SWEEP_FULL=1).
TEST(WcdmaCoreToolTest, EveryBoxAPersonSetsChangesWhatThePageSends)
{
    quiltest::ExpectEveryBoxChangesWhatItSends(QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("wcdma"),
                                               {QString::fromUtf8("wcdma-rf")}, CWcdmaBenchCore::PageClassNames(),
                                               CWcdmaBenchCore::TestNames(), 40);
}

// Every test page of the page table the handset offers, its model as the request: the tool sends
// the device calls the window's Start sends on a fresh page, byte for byte (every handset of the
// family with QUIL_TOOLTWIN_FULL=1).
TEST(WcdmaCoreToolTest, AModelAsTheRequestSendsWhatTheWindowsStartSends)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("WCDMA Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("wcdma"), {QString::fromUtf8("wcdma-rf")}),
                                                CWcdmaBenchCore::PageClassNames());
}

// The same with every member a person can change on the page changed, once through the window's
// boxes and once as the request's values (a spread of the pages in CI).
TEST(WcdmaCoreToolTest, ARequestOfChangedValuesSendsWhatThePageSendsWithThem)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("WCDMA Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("wcdma"), {QString::fromUtf8("wcdma-rf")}),
                                                CWcdmaBenchCore::PageClassNames(),
                                                quiltest::ChangedTwinValues(3));
}

// Every entry of every list a person can change on the page (band, route, mode, bandwidth, carrier
// count, path type...), one at a time, chosen in the window and given in the request: the tool
// takes it and sends what the window's Start sends (a spread of the choices in CI, every choice
// on every handset of the family with QUIL_TOOLTWIN_FULL=1).
TEST(WcdmaCoreToolTest, EveryChoiceOfEveryListSendsWhatThePageSendsWithIt)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("WCDMA Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("wcdma"), {QString::fromUtf8("wcdma-rf")}),
                                                CWcdmaBenchCore::PageClassNames(), quiltest::ChoiceTwinValues(5));
}

// Every value the window's step refuses on a fresh page (each entry the model lists that a list
// does not offer, each hidden box, each disabled one), asked of the window and given to the tool
// alone: the tool refuses it, naming its path, and sends nothing; one the window takes it sends
// as the window does (in CI a spread of them on the RF handset and the eLNA one; every case on
// every example handset the tool serves with QUIL_TOOLTWIN_FULL=1).
TEST(WcdmaCoreToolTest, WhatTheWindowRefusesTheToolRefuses)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("WCDMA Radio Bench"),
                                                quiltest::TwinProfiles(QString(), {QString::fromUtf8("wcdma-rf"), QString::fromUtf8("wcdma-dpd-v5")}),
                                                CWcdmaBenchCore::PageClassNames(), quiltest::RefusalTwinValues(3));
}

// Choices the window takes that the tool once refused: a band whose DL frequency box holds -1 to
// -1 while its pair names 0 (the box shows -1, and so does the tool's request).
TEST(WcdmaCoreToolTest, AChoiceWhosePairValueItsBoxClampsSendsWhatTheWindowSends)
{
    std::vector<quiltest::STwinChoice> choices;
    for (const char* page : {"CWcdmaRscpDockWidget", "CWcdmaPrachTxDockWidget", "CWcdmaDpchTxDockWidget"})
        for (const char* band : {"15", "18"})
            choices.push_back({QString::fromUtf8("wcdma-dummy-bands"), QString::fromUtf8(page),
                               {{QString::fromUtf8("request.group1.memberProperty.band"), QString::fromUtf8(band)}}});
    ExpectChoicesSendWhatTheWindowSends(choices);
}

// Every page with a Stop on the family's handsets: the console command the tool's usage names for
// it sends what the window's Stop sends.
TEST(WcdmaCoreToolTest, TheStopOfEveryPageIsAConsoleCommandThatSendsWhatTheWindowsStopSends)
{
    quiltest::ExpectToolStopsWhatTheWindowStops(QString::fromUtf8("quil-wcdma-core"), QString::fromUtf8("WCDMA Radio Bench"), QString::fromUtf8("wcdma"));
}
