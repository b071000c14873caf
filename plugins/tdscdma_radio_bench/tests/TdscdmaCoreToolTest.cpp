// The console tool over the TD-SCDMA core: its page list, tests and operations with the
// handset's journal, its exit codes, and a register written by one run read back by the next on
// the same state folder.
// What CI meets of the sweeps and comparisons below: every test page of the example handset with
// its model as the request, and every page with a Stop once over the family's handsets, against
// the window (a handset's pages that run until stopped in one window); a spread of the changed
// values and of the choices; the value sweeps one member of each kind a page (or the tool) has not
// met yet; the model's failed calls with the calls its runs open with alike failed once. The whole
// set: QUIL_TOOLTWIN_FULL=1, QUIL_VALUE_SWEEP_FULL=1, QUIL_BARE_SWEEP_FULL=1, QUIL_FAULT_SWEEP_FULL=1,
// QUIL_SEND_SWEEP_FULL=1.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CTdscdmaBenchCore.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/ToolFaultSweep.h"
#include "testsupport/ToolSendSweep.h"
#include "testsupport/ToolValueSweep.h"
#include "testsupport/ToolWindowTwins.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString ToolProfile()
{
    return quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/tdscdma-rf.ini");
}

struct SToolCase {
    QStringList args;
    int exit;
    const char* output;  // a line the output holds
};

TEST(TdscdmaCoreToolTest, PagesTestsOperationsAndExitCodes)
{
    // (A fresh handset's page list, which the comparisons below ask for too.)
    const quiltest::SFreshToolRun& pages =
        quiltest::FreshToolRun(QString::fromUtf8("quil-tdscdma-core"),
                               {QString::fromUtf8("--profile"), ToolProfile(), QString::fromUtf8("pages")});
    ASSERT_EQ(pages.exit, 0) << pages.errors.toStdString();
    EXPECT_EQ(pages.output, QString::fromUtf8("CTdscdmaAfcDockWidget\nCTdscdmaTadcDockWidget\nCTdscdmaRssiDockWidget\n"
                                              "CTdscdmaPathlossDockWidget\nCTdscdmaContRxDockWidget\n"
                                              "CTdscdmaContTxDockWidget\nCTdscdmaDpchTxDockWidget\n"
                                              "CTdscdmaBBRegDockWidget\nCTdscdmaTpcDockWidgetV3\n"));

    CProgramRun files(QString::fromUtf8("quil-tdscdma-core"));
    const QString tx = files.WriteFile(QString::fromUtf8("tx.json"),
                                       QString::fromUtf8("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"uarfcn\":\"9550\"}}}}}"));
    const SToolCase cases[] = {
        {{QString::fromUtf8("op"), QString::fromUtf8("ubin-enter"), tx}, 0, "JQD_CAL_tl1_reset_r 0 md=0;req=;resets=1;ubin=1"},
        {{QString::fromUtf8("test"), QString::fromUtf8("Continuous TX"), tx}, 0, "JQD_RFTEST_TXOn_r 0 md=0;req=4e2501000000;on=9550"},
        // A fresh run transmits nothing: switching off names no running UARFCN and is accepted.
        {{QString::fromUtf8("op"), QString::fromUtf8("stop-tx"), tx}, 0, "JQD_RFTEST_TXOn_r 0 md=0;req=4e2500000000;off=9550"},
        {{QString::fromUtf8("stop")}, 0, "JQD_CAL_stop_r 0"},
        // A page without a test of its own, and a name the tool does not know, are refused
        // before the handset is connected.
        {{QString::fromUtf8("test"), QString::fromUtf8("Tpc"), tx}, 2, ""},
        {{QString::fromUtf8("test"), QString::fromUtf8("Bogus"), tx}, 2, ""},
        {{QString::fromUtf8("op"), QString::fromUtf8("bogus"), tx}, 2, ""},
        {{QString::fromUtf8("test"), QString::fromUtf8("Continuous TX"), QString::fromUtf8("/no/such/file")}, 2, ""},
    };
    for (const SToolCase& c : cases) {
        CProgramRun op(QString::fromUtf8("quil-tdscdma-core"));
        const int exit = op.Run(QStringList{QString::fromUtf8("--profile"), ToolProfile(), QString::fromUtf8("--journal")} + c.args);
        EXPECT_EQ(exit, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(op.Output().contains(QLatin1String(c.output))) << op.Output().toStdString();
    }
}

// A command the handset refused names what was refused: its commands answer no text of their own.
TEST(TdscdmaCoreToolTest, ARefusedCommandNamesWhatWasRefused)
{
    CProgramRun files(QString::fromUtf8("quil-tdscdma-core"));
    const QString tx = files.WriteFile(QString::fromUtf8("tx.json"),
                                       QString::fromUtf8("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"uarfcn\":\"9550\"}}}}}"));
    const struct {
        const char* faults;
        QStringList args;
        const char* message;
    } cases[] = {
        {"JQD_RFTEST_TXOn_r=5", {QString::fromUtf8("test"), QString::fromUtf8("Continuous TX"), tx},
         "message Continuous TX: the handset refused the command (code 3)."},
        {"JQD_CAL_stop_r=5", {QString::fromUtf8("stop")}, "message Stop: the handset refused the command (code 3)."},
    };
    for (const auto& c : cases) {
        CProgramRun op(QString::fromUtf8("quil-tdscdma-core"));
        op.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), QLatin1String(c.faults));
        EXPECT_EQ(op.Run(QStringList{QString::fromUtf8("--profile"), ToolProfile()} + c.args), 1) << c.faults;
        EXPECT_TRUE(op.Output().split(QLatin1Char('\n')).contains(QLatin1String(c.message))) << op.Output().toStdString();
    }
}

TEST(TdscdmaCoreToolTest, RegisterWrittenIsReadBackByTheNextRun)
{
    CProgramRun write(QString::fromUtf8("quil-tdscdma-core"));
    const QString state = write.Path(QString::fromUtf8("state"));
    ASSERT_TRUE(QDir().mkpath(state));
    const QString request = write.WriteFile(
        QString::fromUtf8("reg.json"),
        QString::fromUtf8("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"regAddr\":\"16\"}},"
                       "\"group2\":{\"memberValue\":{\"regAddr\":\"16\",\"regValue\":\"43981\"}}},"
                       "\"response\":{\"group1\":{\"memberProperty\":{\"regValue\":{\"trait\":{\"defaultValue\":\"N/A\"}}}}}}}"));
    // The value read, as the response's label shows it.
    const QString regValue = QString::fromUtf8("\"regValue\":{\"caption\":\"Register Value\",\"defaultEnableStatus\":1,"
                                               "\"defaultSupport\":1,\"trait\":{\"dataType\":\"label\",\"defaultValue\":\"%1\"}}");
    auto run = [&](const char* op, int* exit) {
        CProgramRun r(QString::fromUtf8("quil-tdscdma-core"));
        r.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), state);
        *exit = r.Run({QString::fromUtf8("--profile"), ToolProfile(), QString::fromUtf8("op"), QLatin1String(op), request});
        return r.Output();
    };
    int exit = -1;
    // Before any write the profile's value (0x1234).
    EXPECT_TRUE(run("reg-read", &exit).contains(regValue.arg(4660)));
    EXPECT_EQ(exit, 0);
    EXPECT_TRUE(run("reg-write", &exit).startsWith(QString::fromUtf8("code 0\n")));
    EXPECT_EQ(exit, 0);
    const QString back = run("reg-read", &exit);
    EXPECT_TRUE(back.contains(regValue.arg(43981))) << back.toStdString();
}

// A page model that says its fitting failed (its integrity record false) is a guessed one, also
// where no query failed (a models folder's file): a test or an operation of the page answers code 1
// with the record's message and sends nothing.
TEST(TdscdmaCoreToolTest, AModelMarkedFailedIsNotSent)
{
    CProgramRun run(QString::fromUtf8("quil-tdscdma-core"));
    const QString models = run.Path(QString::fromUtf8("models"));
    ASSERT_TRUE(QDir().mkpath(models));
    QFile source(quiltest::SourceDir() + QString::fromUtf8("/plugins/tdscdma_radio_bench/Resource/TdscdmaContTx.json"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QJsonObject model = QJsonDocument::fromJson(source.readAll()).object();
    model.insert(QString::fromUtf8("modelIntegrity"),
                 QJsonObject{{QString::fromUtf8("integrity"), false}, {QString::fromUtf8("messageList"), QJsonArray{QString::fromUtf8("a planted failure")}}});
    run.WriteFile(QString::fromUtf8("models/TdscdmaContTx.json"), QString::fromUtf8(QJsonDocument(model).toJson()));
    const QString request = run.WriteFile(QString::fromUtf8("tx.json"), QString::fromUtf8("{\"cmdIf\":{}}"));
    for (const char* command : {"test", "op"}) {
        CProgramRun tool(QString::fromUtf8("quil-tdscdma-core"));
        const QStringList what = QLatin1String(command) == QLatin1String("test")
                                     ? QStringList{QString::fromUtf8("test"), QString::fromUtf8("Continuous TX")}
                                     : QStringList{QString::fromUtf8("op"), QString::fromUtf8("stop-tx")};
        EXPECT_EQ(tool.Run(QStringList{QString::fromUtf8("--profile"), ToolProfile(), QString::fromUtf8("--models"), models,
                                       QString::fromUtf8("--journal")} + what + QStringList{request}),
                  1)
            << command << tool.ErrorOutput().toStdString();
        EXPECT_TRUE(tool.Output().contains(QString::fromUtf8("message Continuous TX: a planted failure"))) << tool.Output().toStdString();
        EXPECT_FALSE(tool.Output().contains(QString::fromUtf8("JQD_RFTEST_TXOn_r"))) << tool.Output().toStdString();
    }
}

// The register operations take their FILE as the Baseband Register page would: each value held
// to its box (a word, or beyond the 16 bits, is refused with nothing sent), and what the file
// leaves out takes what a fresh page shows (the address 16 of its boxes, not 0).
TEST(TdscdmaCoreToolTest, TheRegisterOperationsHoldTheirFileToTheirPage)
{
    const auto request = [](const char* group, const char* member, const char* value) {
        return QString::fromUtf8("{\"cmdIf\":{\"request\":{\"%1\":{\"memberValue\":{\"%2\":\"%3\"}}}}}")
            .arg(QLatin1String(group), QLatin1String(member), QLatin1String(value));
    };
    const struct {
        const char* op;
        QString file;
        const char* reason;
    } refused[] = {
        {"reg-write", request("group2", "regValue", "abc"), "the value \"abc\" of cmdIf.request.group2.memberValue.regValue is not a"},
        {"reg-write", request("group2", "regValue", "65536"), "cmdIf.request.group2.memberValue.regValue is outside its limits 0 to 65535"},
        {"reg-write", request("group2", "regAddr", "-1"), "cmdIf.request.group2.memberValue.regAddr is outside its limits 0 to 65535"},
        {"reg-read", request("group1", "regAddr", "65536"), "cmdIf.request.group1.memberValue.regAddr is outside its limits 0 to 65535"},
        {"reg-read", request("group1", "regAdr", "16"), "cmdIf.request.group1.memberValue.regAdr is no member of the page's model"},
    };
    for (const auto& c : refused) {
        CProgramRun run(QString::fromUtf8("quil-tdscdma-core"));
        const QString file = run.WriteFile(QString::fromUtf8("reg.json"), c.file);
        EXPECT_EQ(run.Run({QString::fromUtf8("--profile"), ToolProfile(), QString::fromUtf8("--journal"), QString::fromUtf8("op"),
                           QLatin1String(c.op), file}),
                  2)
            << c.file.toStdString() << "\n" << run.Output().toStdString();
        EXPECT_TRUE(run.ErrorOutput().contains(QLatin1String(c.reason))) << run.ErrorOutput().toStdString();
        EXPECT_FALSE(run.Output().contains(QString::fromUtf8("_reg_r"))) << run.Output().toStdString();
    }

    CProgramRun write(QString::fromUtf8("quil-tdscdma-core"));
    const QString state = write.Path(QString::fromUtf8("state"));
    ASSERT_TRUE(QDir().mkpath(state));
    const auto run = [&](const char* op, const QString& content) {
        CProgramRun r(QString::fromUtf8("quil-tdscdma-core"));
        r.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), state);
        const QString file = r.WriteFile(QString::fromUtf8("reg.json"), content);
        EXPECT_EQ(r.Run({QString::fromUtf8("--profile"), ToolProfile(), QString::fromUtf8("op"), QLatin1String(op), file}), 0)
            << r.ErrorOutput().toStdString();
        return r.Output();
    };
    // The value alone: written at the address the page's box shows, 16.
    run("reg-write", request("group2", "regValue", "48879"));
    EXPECT_TRUE(run("reg-read", request("group1", "regAddr", "16")).contains(QString::fromUtf8("\"defaultValue\":\"48879\"")));
}

}  // namespace

// Every command of the tool, its pages from the core's page table and its operations from its
// usage, with each value it cannot read planted in its request: refused, nothing sent.
TEST(TdscdmaCoreToolTest, AnUnreadableValueIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectUnreadableValuesRefused(QString::fromUtf8("quil-tdscdma-core"), QString::fromUtf8("tdscdma-rf"),
                                            quiltest::PageNamesOf(CTdscdmaBenchCore::PageTable()));
}

// Every command of the tool with each number member of its request at its page's limits and one
// step beyond them: a value within them is taken, one beyond is refused with its limits named and
// nothing sent.
TEST(TdscdmaCoreToolTest, AValueBeyondItsPageLimitsIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectValueLimitsHeld(QString::fromUtf8("quil-tdscdma-core"), QString::fromUtf8("tdscdma-rf"),
                                    quiltest::PageNamesOf(CTdscdmaBenchCore::PageTable()));
}

// A request of one member value alone for each test page of the page table: the rest of the page
// is the handset's model of it, and the value is held to that model (beyond its limits, at a
// word or no entry, named twice, or with the limits widened in the file: refused, nothing sent).
TEST(TdscdmaCoreToolTest, ABareValueIsHeldToTheHandsetsModelOfItsPage)
{
    quiltest::ExpectBareValuesRefused(QString::fromUtf8("quil-tdscdma-core"), QString::fromUtf8("tdscdma-rf"),
                                      quiltest::TestPagesOf(quiltest::PageNamesOf(CTdscdmaBenchCore::PageTable()), CTdscdmaBenchCore::TestNames()));
}

// Every device call the model of each page makes failed in turn: a model fitted on a failed
// call is no answer of the handset (exit 1, the failure on its message line).
TEST(TdscdmaCoreToolTest, AModelFittedOnAFailedCallIsNoSuccess)
{
    const QString profile = quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/tdscdma-rf.ini");
    int faults = 0;
    const QStringList wrong = quiltest::SweepModelFaults(QString::fromUtf8("quil-tdscdma-core"), profile, quiltest::PageNamesOf(CTdscdmaBenchCore::PageTable()), &faults);
    EXPECT_GT(faults, 0);
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

// Every box a person can set on a test page changes what the page sends, and a decimal box's ends
// are sent as its record reads them back (in CI every page once on a handset of the family that
// offers it, each box in a state that reaches it, a spread of the decimal ends; every case on
// every handset of the family with QUIL_SEND_SWEEP_FULL=1).
TEST(TdscdmaCoreToolTest, EveryBoxAPersonSetsChangesWhatThePageSends)
{
    quiltest::ExpectEveryBoxChangesWhatItSends(QString::fromUtf8("quil-tdscdma-core"), QString::fromUtf8("tdscdma"),
                                               {QString::fromUtf8("tdscdma-rf")}, CTdscdmaBenchCore::PageClassNames(),
                                               CTdscdmaBenchCore::TestNames(), 8);
}

// Every test page of the page table the handset offers, its model as the request: the tool sends
// the device calls the window's Start sends on a fresh page, byte for byte (every handset of the
// family with QUIL_TOOLTWIN_FULL=1).
TEST(TdscdmaCoreToolTest, AModelAsTheRequestSendsWhatTheWindowsStartSends)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-tdscdma-core"), QString::fromUtf8("TDSCDMA Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("tdscdma"), {QString::fromUtf8("tdscdma-rf")}),
                                                CTdscdmaBenchCore::PageClassNames());
}

// The same with every member a person can change on the page changed, once through the window's
// boxes and once as the request's values (a spread of the pages in CI).
TEST(TdscdmaCoreToolTest, ARequestOfChangedValuesSendsWhatThePageSendsWithThem)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-tdscdma-core"), QString::fromUtf8("TDSCDMA Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("tdscdma"), {QString::fromUtf8("tdscdma-rf")}),
                                                CTdscdmaBenchCore::PageClassNames(),
                                                quiltest::ChangedTwinValues(3));
}

// Every entry of every list a person can change on the page (band, route, mode, bandwidth, carrier
// count, path type...), one at a time, chosen in the window and given in the request: the tool
// takes it and sends what the window's Start sends (a spread of the choices in CI, every choice
// on every handset of the family with QUIL_TOOLTWIN_FULL=1).
TEST(TdscdmaCoreToolTest, EveryChoiceOfEveryListSendsWhatThePageSendsWithIt)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-tdscdma-core"), QString::fromUtf8("TDSCDMA Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("tdscdma"), {QString::fromUtf8("tdscdma-rf")}),
                                                CTdscdmaBenchCore::PageClassNames(), quiltest::ChoiceTwinValues(5));
}

// Every value the window's step refuses on a fresh page (each entry the model lists that a list
// does not offer, each hidden box, each disabled one), asked of the window and given to the tool
// alone: the tool refuses it, naming its path, and sends nothing; one the window takes it sends
// as the window does (a spread in CI, every case on every example handset the tool serves with
// QUIL_TOOLTWIN_FULL=1).
TEST(TdscdmaCoreToolTest, WhatTheWindowRefusesTheToolRefuses)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-tdscdma-core"), QString::fromUtf8("TDSCDMA Radio Bench"),
                                                quiltest::TwinProfiles(QString(), {QString::fromUtf8("tdscdma-rf")}),
                                                CTdscdmaBenchCore::PageClassNames(), quiltest::RefusalTwinValues(1));
}

// Every page with a Stop on the family's handsets: the console command the tool's usage names for
// it sends what the window's Stop sends.
TEST(TdscdmaCoreToolTest, TheStopOfEveryPageIsAConsoleCommandThatSendsWhatTheWindowsStopSends)
{
    quiltest::ExpectToolStopsWhatTheWindowStops(QString::fromUtf8("quil-tdscdma-core"), QString::fromUtf8("TDSCDMA Radio Bench"),
                                                QString::fromUtf8("tdscdma"));
}
