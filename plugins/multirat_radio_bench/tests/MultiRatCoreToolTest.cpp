// The console tool over the multi-RAT core: its page list, a page model, the report query with the
// handset's journal, the operations (TAS states, the kept report, the MIPI register written and
// read back by another run on the same target state) and its exit codes.
// What CI meets of the sweeps and comparisons below: every test page of the example handset with
// its model as the request against the window (a handset's pages that run until stopped in one
// window); a spread of the changed
// values and of the choices; the value sweeps one member of each kind a page (or the tool) has not
// met yet; the model's failed calls with the calls its runs open with alike failed once. The whole
// set: QUIL_TOOLTWIN_FULL=1, QUIL_VALUE_SWEEP_FULL=1, QUIL_BARE_SWEEP_FULL=1, QUIL_FAULT_SWEEP_FULL=1,
// QUIL_SEND_SWEEP_FULL=1.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "framework/model/JsonModelPath.h"
#include "Controller/CMultiRatCore.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/ToolFaultSweep.h"
#include "testsupport/ToolSendSweep.h"
#include "testsupport/ToolValueSweep.h"
#include "testsupport/ToolWindowTwins.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString MmrfToolProfile(const char* name)
{
    return quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(name) + QString::fromUtf8(".ini");
}

// The page's model as the tool answers it, with the page's values and these: a request file with
// list traits.
QString RequestFile(CProgramRun& run, const char* page, const char* group, const QJsonObject& values,
                    const char* file = nullptr)
{
    const QString text = quiltest::DefaultRequest(QString::fromUtf8("quil-mmrf-core"), MmrfToolProfile("mmrf"), QLatin1String(page));
    EXPECT_FALSE(text.isEmpty()) << page;
    QJsonObject request = QJsonDocument::fromJson(text.toUtf8()).object();
    QJsonObject g = GetJsonValueByPathConst(request, QLatin1String(group)).toObject();
    QJsonObject merged = g.value(QString::fromUtf8("memberValue")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        merged.insert(it.key(), it.value());
    g.insert(QString::fromUtf8("memberValue"), merged);
    ModifyJsonValueByPath(request, QLatin1String(group), g);
    return run.WriteFile(QLatin1String(file ? file : page) + QString::fromUtf8(".json"),
                         QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
}

TEST(MultiRatCoreToolTest, PagesQueriesOperationsAndExitCodes)
{
    // (A fresh handset's page list, which the comparisons below ask for too.)
    const quiltest::SFreshToolRun& pages =
        quiltest::FreshToolRun(QString::fromUtf8("quil-mmrf-core"),
                               {QString::fromUtf8("--profile"), MmrfToolProfile("mmrf"), QString::fromUtf8("pages")});
    ASSERT_EQ(pages.exit, 0);
    EXPECT_EQ(pages.output,
              QString::fromUtf8("CMultiRatTadcDockWidget\nCMultiRatTasDockWidgetV7\nCMultiRatMipiDockWidget\n"
                                "CMultiRatCmrDockWidget\n"));

    CProgramRun run(QString::fromUtf8("quil-mmrf-core"));
    const QString cmr = RequestFile(run, "Cmr", "cmdIf.request.group1",
                                    {{"ratType", "GSM"}, {"tasStatus", "DefaultState"}});
    ASSERT_EQ(run.Run({QString::fromUtf8("--profile"), MmrfToolProfile("mmrf"), QString::fromUtf8("--journal"),
                       QString::fromUtf8("test"), QString::fromUtf8("Cmr"), cmr}),
              0)
        << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().startsWith(QString::fromUtf8("code 0\nmessage \nmodel "))) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("\"GSM900\"")));
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("QuilCore_MMRF_QueryCarKitMappingV7 0 md=0;req=010100")))
        << run.Output().toStdString();

    const QString tas = RequestFile(run, "Tas", "cmdIf.request.group1", {{"ratType", "TDSCDMA"}, {"forceTas", "Default"}});
    const QString state = run.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    const QString mipi = RequestFile(run, "Mipi", "calDataIf.data.group1",
                                     {{"mipiPort", "MIPI 1"}, {"rwType", "MIPI_RW"}, {"mipiUsid", "15"}, {"mipiAddr", "28"},
                                      {"mipiData", "90"}, {"mipiData2", "0"}});
    const QString wide = RequestFile(run, "Mipi", "calDataIf.data.group1", {{"mipiUsid", "256"}}, "MipiWide");
    struct SCase {
        QStringList args;
        int exit;
        const char* output;  // a text the output holds
    };
    const SCase cases[] = {
        {{QString::fromUtf8("op"), QString::fromUtf8("tas-info"), tas}, 0, "1900-1920MHz(a)"},
        {{QString::fromUtf8("op"), QString::fromUtf8("cmr-rat"), cmr}, 0, "code 0"},
        {{QString::fromUtf8("op"), QString::fromUtf8("mipi-write"), mipi}, 0, "QuilCore_MMRF_MipiWrite 0"},
        {{QString::fromUtf8("op"), QString::fromUtf8("mipi-read"), mipi}, 0, "\"defaultValue\":\"90\""},
        // A USID beyond the page's box is refused as any bad value, nothing sent.
        {{QString::fromUtf8("op"), QString::fromUtf8("mipi-write"), wide}, 2, ""},
        // A name the tool does not know is refused before the handset is connected.
        {{QString::fromUtf8("test"), QString::fromUtf8("Bogus"), cmr}, 2, ""},
        {{QString::fromUtf8("op"), QString::fromUtf8("nothing"), cmr}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun step(QString::fromUtf8("quil-mmrf-core"));
        step.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), state);
        QStringList args = {QString::fromUtf8("--profile"), MmrfToolProfile("mmrf"), QString::fromUtf8("--journal")};
        args << c.args;
        EXPECT_EQ(step.Run(args), c.exit) << c.args.join(' ').toStdString() << step.ErrorOutput().toStdString();
        EXPECT_TRUE(step.Output().contains(QLatin1String(c.output)))
            << c.args.join(' ').toStdString() << "\n" << step.Output().toStdString();
    }
}

}  // namespace

// The core's pages, in its table's order.
QStringList MultiRatPageNames()
{
    QStringList names;
    for (int i = 0; !CMultiRatCore::GetPageName(i).isEmpty(); ++i)
        names << CMultiRatCore::GetPageName(i);
    return names;
}

// Every command of the tool, its pages from the core's page table and its operations from its
// usage, with each value it cannot read planted in its request: refused, nothing sent.
TEST(MultiRatCoreToolTest, AnUnreadableValueIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectUnreadableValuesRefused(QString::fromUtf8("quil-mmrf-core"), QString::fromUtf8("mmrf"),
                                            MultiRatPageNames());
}

// Every command of the tool with each number member of its request at its page's limits and one
// step beyond them: a value within them is taken, one beyond is refused with its limits named and
// nothing sent.
TEST(MultiRatCoreToolTest, AValueBeyondItsPageLimitsIsRefusedBeforeTheHandsetHearsOfIt)
{
    quiltest::ExpectValueLimitsHeld(QString::fromUtf8("quil-mmrf-core"), QString::fromUtf8("mmrf"),
                                    MultiRatPageNames());
}

// A request of one member value alone for each test page of the page table: the rest of the page
// is the handset's model of it, and the value is held to that model (beyond its limits, at a
// word or no entry, named twice, or with the limits widened in the file: refused, nothing sent).
TEST(MultiRatCoreToolTest, ABareValueIsHeldToTheHandsetsModelOfItsPage)
{
    quiltest::ExpectBareValuesRefused(QString::fromUtf8("quil-mmrf-core"), QString::fromUtf8("mmrf"),
                                      quiltest::TestPagesOf(MultiRatPageNames(), CMultiRatCore::TestNames()));
}

// Every device call the model of each page makes failed in turn: a model fitted on a failed
// call is no answer of the handset (exit 1, the failure on its message line).
TEST(MultiRatCoreToolTest, AModelFittedOnAFailedCallIsNoSuccess)
{
    const QString profile = quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/mmrf.ini");
    int faults = 0;
    const QStringList wrong = quiltest::SweepModelFaults(QString::fromUtf8("quil-mmrf-core"), profile, MultiRatPageNames(), &faults);
    EXPECT_GT(faults, 0);
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

// Every box a person can set on a test page changes what the page sends, and a decimal box's ends
// are sent as its record reads them back (in CI every page once on a handset of the family that
// offers it, each box in a state that reaches it, a spread of the decimal ends; every case on
// every handset of the family with QUIL_SEND_SWEEP_FULL=1).
TEST(MultiRatCoreToolTest, EveryBoxAPersonSetsChangesWhatThePageSends)
{
    quiltest::ExpectEveryBoxChangesWhatItSends(QString::fromUtf8("quil-mmrf-core"), QString::fromUtf8("mm"),
                                               {QString::fromUtf8("mmrf")}, CMultiRatCore::PageClassNames(),
                                               CMultiRatCore::TestNames(), 4);
}

// Every test page of the page table the handset offers, its model as the request: the tool sends
// the device calls the window's Start sends on a fresh page, byte for byte (every handset of the
// family with QUIL_TOOLTWIN_FULL=1).
TEST(MultiRatCoreToolTest, AModelAsTheRequestSendsWhatTheWindowsStartSends)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-mmrf-core"), QString::fromUtf8("MM Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("mm"), {QString::fromUtf8("mmrf")}),
                                                CMultiRatCore::PageClassNames());
}

// The same with every member a person can change on the page changed, once through the window's
// boxes and once as the request's values (a spread of the pages in CI).
TEST(MultiRatCoreToolTest, ARequestOfChangedValuesSendsWhatThePageSendsWithThem)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-mmrf-core"), QString::fromUtf8("MM Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("mm"), {QString::fromUtf8("mmrf")}),
                                                CMultiRatCore::PageClassNames(),
                                                quiltest::ChangedTwinValues(3));
}

// Every entry of every list a person can change on the page (band, route, mode, bandwidth, carrier
// count, path type...), one at a time, chosen in the window and given in the request: the tool
// takes it and sends what the window's Start sends (a spread of the choices in CI, every choice
// on every handset of the family with QUIL_TOOLTWIN_FULL=1).
TEST(MultiRatCoreToolTest, EveryChoiceOfEveryListSendsWhatThePageSendsWithIt)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-mmrf-core"), QString::fromUtf8("MM Radio Bench"),
                                                quiltest::TwinProfiles(QString::fromUtf8("mm"), {QString::fromUtf8("mmrf")}),
                                                CMultiRatCore::PageClassNames(), quiltest::ChoiceTwinValues(1));
}

namespace {

// `model PAGE` as the tool prints it on a fresh handset, with `values` laid into the member
// values of `group` (none: the model as printed).
QString PrintedModelWith(const char* page, const char* group, const QJsonObject& values)
{
    const quiltest::SFreshToolRun& printed =
        quiltest::FreshPageModel(QString::fromUtf8("quil-mmrf-core"), MmrfToolProfile("mmrf"), QLatin1String(page));
    QJsonObject model = QJsonDocument::fromJson(printed.output.section(QLatin1Char('\n'), 0, 0).toUtf8()).object();
    EXPECT_FALSE(model.isEmpty()) << page << printed.output.toStdString();
    if (!values.isEmpty()) {
        const QString path = QLatin1String(group) + QString::fromUtf8(".memberValue");
        QJsonObject merged = GetJsonValueByPathConst(model, path).toObject();
        for (auto it = values.begin(); it != values.end(); ++it)
            merged.insert(it.key(), it.value());
        QJsonObject g = GetJsonValueByPathConst(model, QLatin1String(group)).toObject();
        g.insert(QString::fromUtf8("memberValue"), merged);
        ModifyJsonValueByPath(model, QLatin1String(group), g);
    }
    return QString::fromUtf8(QJsonDocument(model).toJson(QJsonDocument::Compact));
}

}  // namespace

// Each operation is judged by the model of the page whose button (or RAT choice) sends it and
// completed as that page does: the MIPI register's port and type from the page's lists, the TAS
// and report RATs from the page's list; a value the page's box would not take is refused and
// nothing reaches the handset.
TEST(MultiRatCoreToolTest, AnOperationIsJudgedAndCompletedByItsPagesModel)
{
    const QString bareAddress = QString::fromUtf8(R"({"calDataIf":{"data":{"group1":{"memberValue":{"mipiAddr":"%1"}}}}})");
    const QString bareRat = QString::fromUtf8(R"({"cmdIf":{"request":{"group1":{"memberValue":{"ratType":"%1"}}}}})");
    struct SCase {
        const char* operation;
        QString request;
        int exit;
        const char* journal;  // a line of the journal that starts so; nullptr: no call of `sent`
        const char* sent;     // the device function of the operation
        const char* refusal;  // what stderr names
    };
    const char* const mipiOps[] = {"mipi-write", "mipi-read"};
    std::vector<SCase> cases;
    for (const char* op : mipiOps) {
        const char* sent = qstrcmp(op, "mipi-write") == 0 ? "QuilCore_MMRF_MipiWrite" : "QuilCore_MMRF_MipiRead";
        // A fresh page's first port (MIPI 0, sent as 3) and type (MIPI_RW, 0); the address 16.
        cases.push_back({op, bareAddress.arg(QString::fromUtf8("16")), 0,
                         qstrcmp(op, "mipi-write") == 0 ? "QuilCore_MMRF_MipiWrite 0 md=0;req=0300000010000000"
                                                        : "QuilCore_MMRF_MipiRead 0 md=0;req=0300000010000000",
                         sent, ""});
        // The page's model as printed, one value changed.
        cases.push_back({op, PrintedModelWith("Mipi", "calDataIf.data.group1", {{"mipiAddr", "28"}}), 0,
                         qstrcmp(op, "mipi-write") == 0 ? "QuilCore_MMRF_MipiWrite 0 md=0;req=030000001c000000"
                                                        : "QuilCore_MMRF_MipiRead 0 md=0;req=030000001c000000",
                         sent, ""});
        // The page's box takes a decimal address within 0 to 0xFFFF, and its lists their entries.
        for (const char* bad : {"abc", "0x10", "-1", "", "65536"})
            cases.push_back({op, bareAddress.arg(QLatin1String(bad)), 2, nullptr, sent, "mipiAddr"});
        cases.push_back({op, QString::fromUtf8(R"({"calDataIf":{"data":{"group1":{"memberValue":{"mipiUsid":"256"}}}}})"), 2,
                         nullptr, sent, "mipiUsid"});
        for (const char* port : {"MIPI 9", "XYZ"})
            cases.push_back({op,
                             QString::fromUtf8(R"({"calDataIf":{"data":{"group1":{"memberValue":{"mipiAddr":"16","mipiPort":"%1"}}}}})")
                                 .arg(QLatin1String(port)),
                             2, nullptr, sent, "mipiPort"});
    }
    // (tas-info's query of every RAT comes after its RAT is judged.)
    for (const char* op : {"tas-state", "cmr-rat", "tas-info"}) {
        for (const char* bad : {"XYZ", "99", ""})
            cases.push_back({op, bareRat.arg(QLatin1String(bad)), 2, nullptr, "QuilCore_MMRF_GetTasState", "ratType"});
    }
    cases.push_back({"tas-state", PrintedModelWith("Tas", "cmdIf.request.group1", {}), 0, nullptr, "QuilCore_MMRF_SetTas", ""});
    cases.push_back({"cmr-rat", PrintedModelWith("Cmr", "cmdIf.request.group1", {}), 0, nullptr, "QuilCore_MMRF_QueryCarKit", ""});
    for (const SCase& c : cases) {
        CProgramRun run(QString::fromUtf8("quil-mmrf-core"));
        const QString file = run.WriteFile(QString::fromUtf8("request.json"), c.request);
        const QString what = QLatin1String(c.operation) + QLatin1Char(' ') + c.request;
        SCOPED_TRACE(what.toStdString());
        const int exit = run.Run({QString::fromUtf8("--profile"), MmrfToolProfile("mmrf"), QString::fromUtf8("--journal"),
                                  QString::fromUtf8("op"), QLatin1String(c.operation), file});
        EXPECT_EQ(exit, c.exit) << run.Output().toStdString() << run.ErrorOutput().toStdString();
        EXPECT_TRUE(run.ErrorOutput().contains(QLatin1String(c.refusal))) << run.ErrorOutput().toStdString();
        bool named = false;
        bool sent = false;
        for (const QString& line : run.Output().split(QLatin1Char('\n'))) {
            named = named || (c.journal != nullptr && line.startsWith(QLatin1String(c.journal)));
            sent = sent || line.startsWith(QLatin1String(c.sent));
        }
        if (c.journal != nullptr)
            EXPECT_TRUE(named) << c.journal << "\n" << run.Output().toStdString();
        else if (c.exit != 0)
            EXPECT_FALSE(sent) << run.Output().toStdString();
        if (c.exit == 0)
            EXPECT_TRUE(run.Output().startsWith(QString::fromUtf8("code 0\n"))) << run.Output().toStdString();
    }
}

// Every value the window's step refuses on a fresh page (each entry the model lists that a list
// does not offer, each hidden box, each disabled one), asked of the window and given to the tool
// alone: the tool refuses it, naming its path, and sends nothing; one the window takes it sends
// as the window does (a spread in CI, every case on every example handset the tool serves with
// QUIL_TOOLTWIN_FULL=1).
TEST(MultiRatCoreToolTest, WhatTheWindowRefusesTheToolRefuses)
{
    quiltest::ExpectToolSendsWhatTheWindowSends(QString::fromUtf8("quil-mmrf-core"), QString::fromUtf8("MM Radio Bench"),
                                                quiltest::TwinProfiles(QString(), {QString::fromUtf8("mmrf")}),
                                                CMultiRatCore::PageClassNames(), quiltest::RefusalTwinValues(1));
}
