// The steps do what a person does in a window, and nothing a person cannot, under a real X
// server: a hidden or disabled control cannot be clicked or edited, a list's pick runs the slots
// that follow the user's choice (the table shown follows it), the window is closed through its
// close flow, and a file dialog can be cancelled.
#include <vector>

#include "testsupport/CProgramRun.h"
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A host on an example handset with a target state of its own.
void NewHost(CProgramRun& host, const char* profile, const CXvfb& xvfb)
{
    const QString state = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    hostrun::PrepareHost(host, profile, xvfb, state);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
}

struct SRefusedStep {
    const char* name;
    const char* plugin;
    const char* profile;
    QStringList steps;
    const char* error;  // in stderr
};

class HostRefusedStepTest : public ::testing::TestWithParam<SRefusedStep> {};

// What a person cannot reach fails the step with the control's name (exit code 7).
TEST_P(HostRefusedStepTest, AStepOnWhatAPersonCannotReachFails)
{
    const SRefusedStep& c = GetParam();
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    NewHost(host, c.profile, xvfb);
    const int code = hostrun::RunPluginSteps(host, QString::fromLatin1(c.plugin), c.steps, QString());
    EXPECT_EQ(code, 7) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.ErrorOutput().contains(QString::fromLatin1(c.error))) << host.ErrorOutput().toStdString();
}

std::vector<HostRefusedStepTest::ParamType> StepsOfHostRefusedStepTest()
{
    return {
        // The sweep is offered on the V3 interface only: the V2 handset's TX page hides it.
        SRefusedStep{"HiddenButton", "C2K Radio Bench", "c2k-older", {"page TX", "click m_btnSweep"},
                     "step \"click m_btnSweep\": m_btnSweep is hidden"},
        SRefusedStep{"HiddenButtonPressed", "C2K Radio Bench", "c2k-older", {"page TX", "press m_btnSweep"},
                     "step \"press m_btnSweep\": m_btnSweep is hidden"},
        // Stop is off until a run starts.
        SRefusedStep{"DisabledButton", "NR Radio Bench", "nr-v7", {"page CNrRsrpNormalDockWidgetV7", "click m_stop"},
                     "step \"click m_stop\": m_stop is disabled"},
        // The RSRP normal page shows the table of the MIMO the user picks: after a set of 4x4 the
        // 2x2 table is the hidden one.
        SRefusedStep{"TableOfTheMimoNotPicked",
                     "NR Radio Bench",
                     "nr-v7",
                     {"page CNrRsrpNormalDockWidgetV7", "set cmdIf_request_group1_memberProperty_mimoType 4x4",
                      "edit cmdIf_response_group1_memberProperty_RSRP0 0 0 1"},
                     "cmdIf_response_group1_memberProperty_RSRP0 is hidden"},
        // The 4x4 table is not the one shown while the MIMO is 2x2.
        SRefusedStep{"HiddenTable",
                     "NR Radio Bench",
                     "nr-v7",
                     {"page CNrRsrpNormalDockWidgetV7", "edit cmdIf_response_group2_memberProperty_RSRP0 0 0 1"},
                     "cmdIf_response_group2_memberProperty_RSRP0 is hidden"},
        // The RSSI page measures as many frequencies as its channel count (1 on a fresh page): the
        // cells past it are off.
        SRefusedStep{"CellPastTheChannelCount", "LTE Radio Bench", "lte-band",
                     {"page CLteRssiDockWidget", "edit cmdIf_request_group2_memberProperty_dlFrequency 0 1 18700"},
                     "step \"edit cmdIf_request_group2_memberProperty_dlFrequency 0 1 18700\": the cell 0,1 of "
                     "cmdIf_request_group2_memberProperty_dlFrequency is disabled"},
        // The LID tree's selection entries are off until Select shows the check boxes: the menu
        // lists the entry, greyed.
        SRefusedStep{"DisabledMenuEntry", "NVRAM Workbench", "world-mode", {"menu lidTree &Select all nodes"},
                     "step \"menu lidTree &Select all nodes\": the menu's \"&Select all nodes\" is disabled"},
        // Before Select a LID shows no check box to tick.
        SRefusedStep{"TickWithoutACheckBox", "NVRAM Workbench", "world-mode",
                     {"tick-tree lidTree \"L1 LID/NVRAM_EF_L1_AFCDATA_LID\""},
                     "L1 LID/NVRAM_EF_L1_AFCDATA_LID has no check box"},
        // The search keeps only the LIDs it finds: another is not there to tick.
        SRefusedStep{"TickAnItemTheSearchHides", "NVRAM Workbench", "world-mode",
                     {"click pushButtonSelect", "type lineEditSearch afcdata",
                      "tick-tree lidTree \"System related LID/NVRAM_EF_SYS_CONFIG_LID\""},
                     "System related LID/NVRAM_EF_SYS_CONFIG_LID is hidden"},
    };
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HostRefusedStepTest,
    ::testing::ValuesIn(StepsOfHostRefusedStepTest()),
    [](const ::testing::TestParamInfo<SRefusedStep>& info) { return std::string(info.param.name); });

// would-set answers as set would, without setting: a box the handset's page disables, a list's
// item it does not offer and a box no page holds are refused with set's reasons, an offered item
// is taken, and the page still shows what it showed; set then refuses the disabled box alike.
TEST(HostUserStepsTest, WouldSetAnswersAsSetDoesAndSetsNothing)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    NewHost(host, "nr-v7", xvfb);
    const QString mimo = QString::fromUtf8("cmdIf_request_group1_memberProperty_mimoType");
    const QString syncFree = QString::fromUtf8("cmdIf_request_group1_memberProperty_syncFreeEnable");
    const QStringList steps = {QString::fromUtf8("page CNrRsrpNormalDockWidgetV7"),
                               QString::fromUtf8("expect ") + mimo + QString::fromUtf8(" 2x2"),
                               QString::fromUtf8("would-set ") + syncFree + QString::fromUtf8(" true"),
                               QString::fromUtf8("would-set ") + mimo + QString::fromUtf8(" 4x4"),
                               QString::fromUtf8("would-set ") + mimo + QString::fromUtf8(" 8x8"),
                               QString::fromUtf8("would-set cmdIf_request_group9_memberProperty_none 1"),
                               QString::fromUtf8("expect ") + mimo + QString::fromUtf8(" 2x2"),
                               QString::fromUtf8("set ") + syncFree + QString::fromUtf8(" true")};
    EXPECT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("NR Radio Bench"), steps, QString()), 7)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    const QStringList answers = host.Output().split(QLatin1Char('\n')).filter(QRegularExpression(QString::fromUtf8("^Would-set\t")));
    ASSERT_EQ(answers.size(), 4) << host.Output().toStdString();
    EXPECT_EQ(answers.at(0), QString::fromUtf8("Would-set\t") + syncFree + QString::fromUtf8("\ttrue\t") + syncFree + QString::fromUtf8(" is disabled"));
    EXPECT_EQ(answers.at(1), QString::fromUtf8("Would-set\t") + mimo + QString::fromUtf8("\t4x4\ttaken"));
    EXPECT_EQ(answers.at(2), QString::fromUtf8("Would-set\t") + mimo + QString::fromUtf8("\t8x8\tit offers no item \"8x8\""));
    EXPECT_TRUE(answers.at(3).startsWith(QString::fromUtf8("Would-set\tcmdIf_request_group9_memberProperty_none\t1\t")) &&
                !answers.at(3).endsWith(QString::fromUtf8("\ttaken")))
        << answers.at(3).toStdString();
    EXPECT_TRUE(host.ErrorOutput().contains(QString::fromUtf8("step \"set ") + syncFree + QString::fromUtf8(" true\": ") + syncFree +
                                            QString::fromUtf8(" is disabled")))
        << host.ErrorOutput().toStdString();
}

// would-edit answers as edit would, without typing: the RSSI page's cell past its channel count
// (of band 1, 21100 to 21700) is off, the count's own cells are taken, and a count grown by one offers the next cell, which
// edit then types into.
TEST(HostUserStepsTest, WouldEditAnswersAsEditDoesAndTheCountOffersItsCells)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    NewHost(host, "lte-band", xvfb);
    const QString table = QString::fromUtf8("cmdIf_request_group2_memberProperty_dlFrequency");
    const QStringList steps = {QString::fromUtf8("page CLteRssiDockWidget"),
                               QString::fromUtf8("would-edit ") + table + QString::fromUtf8(" 0 0 21200"),
                               QString::fromUtf8("would-edit ") + table + QString::fromUtf8(" 0 1 21200"),
                               QString::fromUtf8("set cmdIf_request_group1_memberProperty_channelNumber 2"),
                               QString::fromUtf8("would-edit ") + table + QString::fromUtf8(" 0 1 21200"),
                               QString::fromUtf8("would-edit ") + table + QString::fromUtf8(" 0 2 21200"),
                               QString::fromUtf8("edit ") + table + QString::fromUtf8(" 0 1 21200"),
                               QString::fromUtf8("expect-cell ") + table + QString::fromUtf8(" 0 1 21200")};
    EXPECT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"), steps, QString()), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    const QStringList answers = host.Output().split(QLatin1Char('\n')).filter(QRegularExpression(QString::fromUtf8("^Would-edit\t")));
    const QString off = QString::fromUtf8(" is disabled");
    ASSERT_EQ(answers.size(), 4) << host.Output().toStdString();
    EXPECT_EQ(answers.at(0), QString::fromUtf8("Would-edit\t") + table + QString::fromUtf8(" 0 0\t21200\ttaken"));
    EXPECT_EQ(answers.at(1), QString::fromUtf8("Would-edit\t") + table + QString::fromUtf8(" 0 1\t21200\tthe cell 0,1 of ") + table + off);
    EXPECT_EQ(answers.at(2), QString::fromUtf8("Would-edit\t") + table + QString::fromUtf8(" 0 1\t21200\ttaken"));
    EXPECT_EQ(answers.at(3), QString::fromUtf8("Would-edit\t") + table + QString::fromUtf8(" 0 2\t21200\tthe cell 0,2 of ") + table + off);
}

// The sweep's Save with the file dialog cancelled reaches the page's "no file" answer; closing
// the window runs its close flow, the UBIN leave, as a person's close does.
TEST(HostUserStepsTest, ACancelledFileDialogAndTheWindowsCloseFlow)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    for (const bool byStep : {true, false}) {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        NewHost(host, "wcdma-rf", xvfb);
        const QString journal = host.Path(QString::fromUtf8("calls.log"));
        host.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
        QStringList steps = {
            QString::fromUtf8("page AFC Sweep"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_minCapId 10"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_maxCapId 10"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_minAfcDac 4000"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_maxAfcDac 4000"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status Finish all AFC sweep testing."),
            QString::fromUtf8("cancel-file"),
            QString::fromUtf8("click m_btnSaveToFile"),
            QString::fromUtf8("expect-box Please set up the file to save..."),
        };
        // By a close step, or by the end of a --quit run.
        if (byStep)
            steps << QString::fromUtf8("close");
        const int code = hostrun::RunPluginSteps(host, QString::fromUtf8("WCDMA Radio Bench"), steps, QString());
        ASSERT_EQ(code, 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
        EXPECT_TRUE(host.Output().contains(QString::fromUtf8("file dialog \"Please choose the file to save\" cancelled")))
            << host.Output().toStdString();
        EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Status Deinit Ubin flow successfuly.")))
            << host.Output().toStdString();
        QFile calls(journal);
        ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
        const QByteArray text = calls.readAll();
        // The enter when the window was shown, the leave when it was closed.
        EXPECT_EQ(text.count("QuilCore_WCDMA_SetUbinMode "), 2) << byStep << text.constData();
        EXPECT_TRUE(text.contains("enter=0")) << byStep << text.constData();
    }
}


// The NVRAM Workbench's export is reached as a person reaches it: a click on a LID reads its
// record, Select shows the check boxes, a tick on the LID selects its records, Export writes them
// to the file the dialog is given, with the value the Read showed.
TEST(HostUserStepsTest, AClickAndATickOnALidReachTheNvramExport)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    NewHost(host, "world-mode", xvfb);
    const QString file = host.Path(QString::fromUtf8("afc.nvData"));
    const QStringList steps = {
        QString::fromUtf8("select-tree lidTree \"L1 LID/NVRAM_EF_L1_AFCDATA_LID\""),
        QString::fromUtf8("expect-status NVRAM_EF_L1_AFCDATA_LID record 1 has been read"),
        QString::fromUtf8("expect-tree recTree 1/dacValue 4000"),
        QString::fromUtf8("click pushButtonSelect"),
        QString::fromUtf8("tick-tree lidTree \"L1 LID/NVRAM_EF_L1_AFCDATA_LID\""),
        QString::fromUtf8("expect pushButtonSelect (1)"),
        QString::fromUtf8("file ") + file,
        QString::fromUtf8("click pushButtonExport"),
        QString::fromUtf8("expect-status has been exported"),
    };
    const int code = hostrun::RunPluginSteps(host, QString::fromUtf8("NVRAM Workbench"), steps, QString());
    ASSERT_EQ(code, 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << host.Output().toStdString();
    const QByteArray xml = exported.readAll();
    // The ticked LID's one record, and no other LID.
    EXPECT_TRUE(xml.contains("<NVRamData LID=\"NVRAM_EF_L1_AFCDATA_LID\">")) << xml.constData();
    EXPECT_EQ(xml.count("<NVRamData "), 1) << xml.constData();
    EXPECT_EQ(xml.count("<Record "), 1) << xml.constData();
    EXPECT_TRUE(xml.contains("<Field Name=\"dacValue\" Type=\"uint16\" Size=\"2\" Val=\"4000\"/>")) << xml.constData();
}

// The menu step is a right click: its press makes the row under the pointer the current item
// (the LID tree's first category), so the selection entries the Select mode offers for it are on
// and tick every LID shown: all 482 records of the world-mode handset.
TEST(HostUserStepsTest, AMenuStepSelectsTheItemUnderThePointerFirstAsARightClickDoes)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    NewHost(host, "world-mode", xvfb);
    const QStringList steps = {
        QString::fromUtf8("click pushButtonSelect"),
        QString::fromUtf8("menu lidTree &Select all nodes"),
        QString::fromUtf8("expect pushButtonSelect &Select (482)"),
    };
    const int code = hostrun::RunPluginSteps(host, QString::fromUtf8("NVRAM Workbench"), steps, QString());
    ASSERT_EQ(code, 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
}

// What a person types in any script reaches the field or cell as typed: full-width digits into
// an IMEI cell (shown in its groups of four), and into a line field Latin letters with accents, a character beyond the basic
// plane and full-width letters, typed key by key beside ASCII ones.
TEST(HostUserStepsTest, EditAndTypeStepsTypeAnyUnicodeText)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const struct {
        const char* plugin;
        QStringList steps;
    } cases[] = {
        {"IMEI Writer",
         {QString::fromUtf8("edit imeiTable 0 1 ３５２０９９００１７６１４８"),
          QString::fromUtf8("expect-cell imeiTable 0 1 ３５２０ ９９００ １７６１ ４８")}},
        {"NVRAM Workbench",
         {QString::fromUtf8("type lineEditSearch sys é\xF0\xA0\x80\x8B ｓｔａｔ"),
          QString::fromUtf8("expect lineEditSearch sys é\xF0\xA0\x80\x8B ｓｔａｔ")}},
    };
    for (const auto& c : cases) {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        NewHost(host, "world-mode", xvfb);
        const int code = hostrun::RunPluginSteps(host, QString::fromLatin1(c.plugin), c.steps, QString());
        EXPECT_EQ(code, 0) << c.plugin << host.Output().toStdString() << host.ErrorOutput().toStdString();
        EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done"))) << c.plugin << host.Output().toStdString();
    }
}

// A run with steps ends after its last step, --quit or not: a close as the last step leaves
// nothing to wait for, an open window is closed as a person does (its close flow run), and so is
// the window of a run whose step failed, which keeps its failure.
TEST(HostUserStepsTest, ARunWithStepsEndsAfterItsLastStepWithoutQuit)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const struct {
        const char* name;
        const char* last;  // the last step; none: the page step is the last
        int code;
        bool closedByTheHost;
    } cases[] = {
        {"CloseLast", "close", 0, false},
        {"PageLast", nullptr, 0, true},
        {"FailedStep", "click m_noSuchButton", 7, false},
    };
    for (const auto& c : cases) {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        NewHost(host, "wcdma-rf", xvfb);
        const QString journal = host.Path(QString::fromUtf8("calls.log"));
        host.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
        QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                            QString::fromUtf8("--open"), QString::fromUtf8("WCDMA Radio Bench"),
                            QString::fromUtf8("--step"), QString::fromUtf8("page AFC Sweep")};
        if (c.last != nullptr)
            args << QString::fromUtf8("--step") << QString::fromUtf8(c.last);
        // Far less than the run's own time-out: a host that waits for a person is stopped here.
        host.Start(args);
        const int code = host.Finish(120000);
        ASSERT_EQ(code, c.code) << c.name << host.Output().toStdString() << host.ErrorOutput().toStdString();
        EXPECT_EQ(host.Output().contains(QString::fromUtf8("Window closed")), c.closedByTheHost)
            << c.name << host.Output().toStdString();
        QFile calls(journal);
        ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
        const QByteArray text = calls.readAll();
        EXPECT_TRUE(text.contains("enter=0")) << c.name << text.constData();
        EXPECT_TRUE(text.trimmed().endsWith("ending=disconnect")) << c.name << text.constData();
    }
}

// A journal note sits where it was written, between the calls of the steps before it and those
// after: here the first page's stop and the second page's start. A note without text is refused.
TEST(HostUserStepsTest, AJournalNoteSitsBetweenTheCallsOfTheStepsAroundIt)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const auto turn = [](const char* page) {
        return QStringList{QString::fromUtf8("--step"), QString::fromUtf8("page ") + QString::fromUtf8(page),
                           QString::fromUtf8("--step"), QString::fromUtf8("press m_start"),
                           QString::fromUtf8("--step"), QString::fromUtf8("wait-on m_stop"),
                           QString::fromUtf8("--step"), QString::fromUtf8("click m_stop")};
    };
    CProgramRun host(QString::fromUtf8("QuilHost"));
    NewHost(host, "lte-v7", xvfb);
    const QString journal = host.Path(QString::fromUtf8("calls.log"));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
    const QStringList open{QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()), QString::fromUtf8("--open"),
                           QString::fromUtf8("LTE Radio Bench")};
    ASSERT_EQ(host.Run(open + turn("CLteContRxDockWidgetV7") +
                       QStringList{QString::fromUtf8("--step"), QString::fromUtf8("journal-note between two pages")} +
                       turn("CLteRsrpRsrqRxDockWidgetV7") + QStringList{QString::fromUtf8("--quit")}),
              0)
        << host.ErrorOutput().toStdString();
    QFile calls(journal);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = calls.readAll().split('\n');
    const auto note = std::find(lines.begin(), lines.end(), QByteArray("# between two pages"));
    ASSERT_NE(note, lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), QByteArray("# between two pages")), 1);
    ASSERT_NE(note, lines.begin());
    EXPECT_TRUE((note - 1)->startsWith("QuilCore_MMRF_TestStopV7 0 ")) << (note - 1)->constData();
    ASSERT_NE(note + 1, lines.end());
    EXPECT_TRUE((note + 1)->startsWith("QuilCore_LTE_StartMixRxV7 0 ")) << (note + 1)->constData();

    CProgramRun bare(QString::fromUtf8("QuilHost"));
    NewHost(bare, "lte-v7", xvfb);
    EXPECT_EQ(bare.Run(open + QStringList{QString::fromUtf8("--step"), QString::fromUtf8("journal-note"), QString::fromUtf8("--quit")}), 7);
    EXPECT_TRUE(bare.ErrorOutput().contains(QString::fromUtf8("\"journal-note\": it names no text"))) << bare.ErrorOutput().toStdString();
}

// list-page-selectors lists, from one opening of the window, what list-pages and a page and a
// list-selectors step per exchanging page list: the same page lines, and under each page's
// Selectors line the same selectors.
TEST(HostUserStepsTest, ListPageSelectorsListsWhatAPageAndListSelectorsStepPerPageList)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString plugin = QString::fromUtf8("GSM Radio Bench");
    const auto linesOf = [](const QString& output, const QString& head) {
        QStringList lines;
        for (const QString& line : output.split(QLatin1Char('\n')))
            if (line.startsWith(head))
                lines << line;
        return lines;
    };
    CProgramRun together(QString::fromUtf8("QuilHost"));
    NewHost(together, "gsm-rf", xvfb);
    ASSERT_EQ(hostrun::RunPluginSteps(together, plugin, {QString::fromUtf8("list-page-selectors")}, QString()), 0)
        << together.Output().toStdString() << together.ErrorOutput().toStdString();
    const QStringList pageLines = linesOf(together.Output(), QString::fromUtf8("Page "));
    QStringList exchanging;
    for (const QString& line : pageLines)
        if (line.count(QLatin1Char(' ')) > 1)
            exchanging << line.section(QLatin1Char(' '), 1, 1);
    ASSERT_GE(exchanging.size(), 2) << together.Output().toStdString();

    QStringList steps = {QString::fromUtf8("list-pages")};
    for (const QString& page : exchanging)
        steps << QString::fromUtf8("page ") + page << QString::fromUtf8("list-selectors");
    CProgramRun apart(QString::fromUtf8("QuilHost"));
    NewHost(apart, "gsm-rf", xvfb);
    ASSERT_EQ(hostrun::RunPluginSteps(apart, plugin, steps, QString()), 0)
        << apart.Output().toStdString() << apart.ErrorOutput().toStdString();
    EXPECT_EQ(linesOf(apart.Output(), QString::fromUtf8("Page ")), pageLines);

    // The selectors of each page: the Selector lines after its Selectors line, and in the run
    // apart those its list-selectors step printed, in the same order of pages.
    QStringList expected;
    for (const QString& line : apart.Output().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Selector\t")) || line.startsWith(QLatin1String("Steps done")))
            expected << line;
    QStringList listed;
    QStringList raised;
    for (const QString& line : together.Output().split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Selectors ")))
            raised << line.mid(10);
        if (line.startsWith(QLatin1String("Selector\t")) || line.startsWith(QLatin1String("Steps done")))
            listed << line;
    }
    EXPECT_EQ(raised, exchanging);
    EXPECT_GT(listed.size(), 2) << together.Output().toStdString();
    EXPECT_EQ(listed, expected) << together.Output().toStdString();
}

// list-cells names each box of the raised page's data a person can edit, with what it takes (a
// list its entries, a spin box the limits of its member in the page's model), and one cell of
// each column of each table, every column once; a box the page keeps disabled is no person's to
// edit. The WCDMA TPC page, with the PA octave levels (wcdma-tpc-l1) and without them
// (wcdma-dpd-v2, where the page disables their boxes).
TEST(HostUserStepsTest, ListCellsNamesEveryBoxAndEveryColumnWithWhatItTakes)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QFile resource(QString::fromUtf8(quiltest::SourceDir()) +
                   QString::fromUtf8("/plugins/wcdma_radio_bench/Resource/WcdmaTpc.json"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << resource.fileName().toStdString();
    const QJsonObject data =
        QJsonDocument::fromJson(resource.readAll()).object().value(QString::fromUtf8("calDataIf")).toObject().value(QString::fromUtf8("data")).toObject();
    const auto member = [&data](int group, const QString& name) {
        return data.value(QString::fromUtf8("group%1").arg(group)).toObject().value(QString::fromUtf8("memberProperty")).toObject()
            .value(name).toObject().value(QString::fromUtf8("trait")).toObject();
    };
    const auto cells = [&xvfb](const char* profile) {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        NewHost(host, profile, xvfb);
        EXPECT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("WCDMA Radio Bench"),
                                          {QString::fromUtf8("page CWcdmaTpcDockWidget"), QString::fromUtf8("click m_btnUpload"),
                                           QString::fromUtf8("list-cells")},
                                          QString()),
                  0)
            << host.Output().toStdString() << host.ErrorOutput().toStdString();
        QMap<QString, QStringList> byStep;  // the step -> what follows it
        for (const QString& line : host.Output().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Cell\tCWcdmaTpcDockWidget\t")))
                byStep.insert(line.section(QLatin1Char('\t'), 2, 2), line.split(QLatin1Char('\t')).mid(3));
        return byStep;
    };
    const QString box = QString::fromUtf8("set calDataIf_data_group%1_memberProperty_%2");
    {
        const QMap<QString, QStringList> listed = cells("wcdma-tpc-l1");
        for (int i = 0; i < 8; ++i) {
            const QStringList mode = listed.value(box.arg(2).arg(QString::fromUtf8("paMode%1").arg(i)));
            QStringList entries;
            for (const QJsonValue& entry : member(2, QString::fromUtf8("paMode%1").arg(i)).value(QString::fromUtf8("value")).toArray())
                entries << entry.toString();
            EXPECT_EQ(mode.mid(1), QStringList{QString::fromUtf8("list")} + entries) << i;
            const QJsonObject limits = member(3, QString::fromUtf8("pRf%1").arg(i)).value(QString::fromUtf8("value")).toObject();
            // The page shows what its record keeps of an edit: its boxes say so.
            EXPECT_EQ(listed.value(box.arg(3).arg(QString::fromUtf8("pRf%1").arg(i))).mid(1),
                      (QStringList{QString::fromUtf8("range"), QString::number(limits.value(QString::fromUtf8("min")).toInt()),
                                   QString::number(limits.value(QString::fromUtf8("max")).toInt()),
                                   QString::fromUtf8("record-values")}))
                << i;
        }
        // Each table's columns, each once.
        QMap<QString, QList<int>> columns;
        for (auto it = listed.begin(); it != listed.end(); ++it)
            if (it.key().startsWith(QLatin1String("edit ")))
                columns[it.key().section(QLatin1Char(' '), 1, 1)] << it.key().section(QLatin1Char(' '), 3, 3).toInt();
        EXPECT_GE(columns.size(), 3) << listed.keys().join(QLatin1Char('\n')).toStdString();
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            QList<int> shown = it.value();
            std::sort(shown.begin(), shown.end());
            for (int c = 0; c < shown.size(); ++c)
                EXPECT_EQ(shown.at(c), c) << it.key().toStdString();
        }
    }
    {
        const QMap<QString, QStringList> listed = cells("wcdma-dpd-v2");
        EXPECT_FALSE(listed.isEmpty());
        for (const QString& step : listed.keys())
            EXPECT_FALSE(QRegularExpression(QString::fromUtf8("group[2-8]_|phaseComp")).match(step).hasMatch())
                << step.toStdString();
    }
}

// A number place's line tells what it takes beyond its limits: a box or a table that shows what
// its record keeps of an edit (the LTE AFC slope box, the nearest slope of an inverse slope word;
// every number place of a calibration-data page) ends with record-values, and a cell whose tool
// tip is a range list other than its limits (a V7 route's first free frequency: 0 for an unused
// point, else a frequency of the route) gives ranges and that list before it. The WCDMA TPC
// boxes above, without a range list, end at their limits and the mark.
TEST(HostUserStepsTest, ListCellsTellsARangeListAndABoxThatKeepsItsRecordsValues)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    struct SCase {
        const char* profile;
        const char* page;
        const char* step;     // a pattern of the place's step
        const char* follows;  // a pattern of what follows what it shows
        const char* read;     // the page's Read button
    };
    const SCase cases[] = {
        {"lte-band", "CLteAfcDockWidget", "^set cmdIf_response_group1_memberProperty_slope$",
         "^range\t[-0-9.]+\t[-0-9.]+\trecord-values$", "m_btnUploadFromFlash"},
        // The route of one block of 16 points: column 15 is its first free frequency.
        {"lte-v7-tdd", "CLteAptDockWidgetV7", "^edit calDataIf_data_group12_memberProperty_ulFreq \\d+ 15$",
         "^ranges\t0,[1-9][0-9]*~[1-9][0-9]*\trecord-values$", "m_btnUpload"},
    };
    for (const SCase& c : cases) {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        NewHost(host, c.profile, xvfb);
        ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"),
                                          {QString::fromUtf8("page ") + QLatin1String(c.page),
                                           QString::fromUtf8("click ") + QLatin1String(c.read), QString::fromUtf8("list-cells")},
                                          QString()),
                  0)
            << host.Output().toStdString() << host.ErrorOutput().toStdString();
        QStringList found;
        for (const QString& line : host.Output().split(QLatin1Char('\n'))) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.value(0) == QLatin1String("Cell") && parts.value(1) == QLatin1String(c.page) &&
                QRegularExpression(QLatin1String(c.step)).match(parts.value(2)).hasMatch())
                found << parts.mid(4).join(QLatin1Char('\t'));
        }
        ASSERT_FALSE(found.isEmpty()) << c.page << " on " << c.profile << ": " << host.Output().toStdString();
        for (const QString& follows : found)
            EXPECT_TRUE(QRegularExpression(QLatin1String(c.follows)).match(follows).hasMatch())
                << c.page << " on " << c.profile << ": " << follows.toStdString();
    }
}

}  // namespace

namespace {

// xdotool on the X server of `xvfb`: its exit code.
int Xdo(const CXvfb& xvfb, const QStringList& args)
{
    QProcess xdo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromUtf8("DISPLAY"), xvfb.Display());
    xdo.setProcessEnvironment(env);
    xdo.start(QString::fromUtf8("xdotool"), args);
    if (!xdo.waitForFinished(30000))
        return -1;
    return xdo.exitCode();
}

// How many windows of the host the X server shows: the window, and a list's popup while it is open.
int ShownHostWindows(const CXvfb& xvfb)
{
    QProcess xdo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromUtf8("DISPLAY"), xvfb.Display());
    xdo.setProcessEnvironment(env);
    xdo.start(QString::fromUtf8("xdotool"), {QString::fromUtf8("search"), QString::fromUtf8("--onlyvisible"),
                                             QString::fromUtf8("--class"), QString::fromUtf8("QuilHost")});
    if (!xdo.waitForFinished(30000))
        return -1;
    return int(QString::fromUtf8(xdo.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

// Waits until the server shows that many of the host's windows; false after a minute.
bool WaitForHostWindows(const CXvfb& xvfb, int count)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000)
        if (ShownHostWindows(xvfb) == count)
            return true;
    return false;
}

// The centre of a widget as the host's "where" line for it gives it.
QPoint CentreOf(const QString& output, const QString& widget)
{
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() == 6 && f.at(0) == QLatin1String("Where") && f.at(1) == widget)
            return QPoint(f.at(2).toInt() + f.at(4).toInt() / 2, f.at(3).toInt() + f.at(5).toInt() / 2);
    }
    return QPoint(-1, -1);
}

QStringList ValueLines(const QString& output)
{
    return output.split(QLatin1Char('\n')).filter(QRegularExpression(QString::fromUtf8("^Value\t")));
}

}  // namespace

// set and choose do on a page what a person's keys and pointer do there. On the C2K FHC page, a
// coupler loss typed at band 0 is kept when the page comes back to band 0 (the page keeps typed
// losses per selection, handed over when a person starts to change it): once with the steps,
// once with real input through the X server on the same page of the same handset, and both runs
// show the same values at each band.
TEST(HostUserStepsTest, SetAndChooseDoWhatAPersonsKeysAndPointerDo)
{
    if (QStandardPaths::findExecutable(QString::fromUtf8("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    // A server of its own: the pointer and the keys are the whole server's.
    const CXvfb xvfb;
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString loss = QString::fromUtf8("calDataIf_data_group12_memberProperty_couplerLoss0");
    const QString band = QString::fromUtf8("calDataIf_config_group1_memberProperty_band");
    const QString plugin = QString::fromUtf8("C2K Radio Bench");
    const QStringList head = {QString::fromUtf8("page FHC"), QString::fromUtf8("click m_btnUpload")};

    CProgramRun stepped(QString::fromUtf8("QuilHost"));
    NewHost(stepped, "c2k", xvfb);
    const QStringList steps = head + QStringList{QString::fromUtf8("set %1 7.25").arg(loss), QString::fromUtf8("choose %1 1").arg(band),
                                                 QString::fromUtf8("wait-idle"), QString::fromUtf8("list-values"),
                                                 QString::fromUtf8("choose %1 0").arg(band), QString::fromUtf8("wait-idle"),
                                                 QString::fromUtf8("list-values")};
    ASSERT_EQ(hostrun::RunPluginSteps(stepped, plugin, steps, QString()), 0) << stepped.ErrorOutput().toStdString();

    CProgramRun person(QString::fromUtf8("QuilHost"));
    NewHost(person, "c2k", xvfb);
    const QString firstPick = person.Path(QString::fromUtf8("picked-1"));
    const QString secondPick = person.Path(QString::fromUtf8("picked-0"));
    const QStringList watched =
        head + QStringList{QString::fromUtf8("where ") + loss, QString::fromUtf8("where ") + band,
                           QString::fromUtf8("wait-file ") + firstPick, QString::fromUtf8("wait-idle"), QString::fromUtf8("list-values"),
                           QString::fromUtf8("where m_btnUpload"), QString::fromUtf8("wait-file ") + secondPick,
                           QString::fromUtf8("wait-idle"), QString::fromUtf8("list-values")};
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()), QString::fromUtf8("--open"), plugin};
    for (const QString& step : watched)
        args << QString::fromUtf8("--step") << step;
    args << QString::fromUtf8("--quit");
    person.Start(args);
    ASSERT_TRUE(person.WaitForOutput(QString::fromUtf8("Where\t") + band, 180000)) << person.ErrorOutput().toStdString();
    const QPoint box = CentreOf(person.Output(), loss);
    const QPoint list = CentreOf(person.Output(), band);
    const auto at = [](const QPoint& p) { return QStringList{QString::fromUtf8("mousemove"), QString::number(p.x()), QString::number(p.y())}; };
    // Into the box, its text selected and typed over, Enter.
    ASSERT_EQ(Xdo(xvfb, at(box) << QString::fromUtf8("click") << QString::fromUtf8("1")), 0);
    ASSERT_EQ(Xdo(xvfb, {QString::fromUtf8("key"), QString::fromUtf8("ctrl+a")}), 0);
    ASSERT_EQ(Xdo(xvfb, {QString::fromUtf8("type"), QString::fromUtf8("7.25")}), 0);
    ASSERT_EQ(Xdo(xvfb, {QString::fromUtf8("key"), QString::fromUtf8("Return")}), 0);
    // A click opens the list; the next entry is picked in its popup.
    const auto pick = [&](const char* key, const QString& done) {
        ASSERT_EQ(Xdo(xvfb, at(list) << QString::fromUtf8("click") << QString::fromUtf8("1")), 0);
        ASSERT_TRUE(WaitForHostWindows(xvfb, 2)) << "the list's popup did not open";
        ASSERT_EQ(Xdo(xvfb, {QString::fromUtf8("key"), QString::fromLatin1(key), QString::fromUtf8("Return")}), 0);
        ASSERT_TRUE(WaitForHostWindows(xvfb, 1)) << "the list's popup did not close";
        QFile(done).open(QIODevice::WriteOnly);
    };
    pick("Down", firstPick);
    // The Read button's place is said after the values at band 1.
    ASSERT_TRUE(person.WaitForOutput(QString::fromUtf8("Where\tm_btnUpload"), 60000)) << person.ErrorOutput().toStdString();
    pick("Up", secondPick);
    ASSERT_EQ(person.Finish(hostrun::ScriptedRunMs(watched)), 0) << person.ErrorOutput().toStdString();

    const QStringList byStep = ValueLines(stepped.Output());
    const QStringList byPerson = ValueLines(person.Output());
    ASSERT_FALSE(byStep.isEmpty());
    ASSERT_EQ(byStep.size(), byPerson.size());
    for (int i = 0; i < byStep.size(); ++i)
        EXPECT_EQ(byStep.at(i), byPerson.at(i)) << "value line " << i;
    // Back at band 0 the typed loss is shown.
    EXPECT_TRUE(byPerson.contains(QString::fromUtf8("Value\tCC2kFhcDockWidget\t") + loss + QString::fromUtf8("\t7.25000")));
}
