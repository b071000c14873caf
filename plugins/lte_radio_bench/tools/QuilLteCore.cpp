// quil-lte-core: drives the LTE Radio Bench's core without a window, on the target the
// connection settings name (the simulated handset unless chosen otherwise).
//
//   quil-lte-core [--profile FILE] [--models DIR] [--journal] COMMAND
//     pages | version | model "<page>"... | test "<page>" FILE | stop | mm-stop | op NAME FILE
//
// Output, one item a line: `pages` the page class names; `version` the generation name; `model`
// for each page named, in turn (as the window fits its pages one after another), its compact
// model, then "message <last message>"; `test`, `stop`, `mm-stop` and `op`
// "code <n>", "message <text>" (line breaks as \n) and "model <compact JSON>". With --journal,
// then each device call the target received: "<function> <result> <detail>". The exit code is
// 0, 1 when the request failed, 2 for wrong arguments, 3 when the target cannot be connected.
#include <cstdio>
#include <limits>

#include <QStringList>

#include "Controller/CLteBenchCore.h"
#include "Controller/LteRsrpRsrqValues.h"
#include "framework/tool/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-lte-core";
const char* const kUsage =
    "usage: quil-lte-core [--profile FILE] [--models DIR] [--journal] "
    "pages | version | model \"<page>\"... | test \"<page>\" FILE | stop | mm-stop | op NAME FILE\n"
    "  NAME: fetch-report, fetch-forced-report, clean-report, reset-counter, rssi-search, route, pd, second-path\n"
    "  the Stop of each page (the window's Stop sends what the command sends):\n"
    "    mm-stop: CLteContRxDockWidgetV7 CLteSingleToneTxDockWidgetV7\n"
    "    stop: CLteAfcDockWidget CContRxDockWidget CLteContRxDockWidget CLteContRxDockWidgetV2 CLteContRxDockWidgetV3 "
    "CLteContRxDockWidgetV5 CLteRsrpRsrqRxDockWidget CLteRsrpRsrqRxDockWidgetV1 CLteRsrpRsrqRxDockWidgetV2 "
    "CLteRsrpRsrqRxDockWidgetV5 CLteRsrpRsrqRxDockWidgetV7 CLteRsrpRsrqRxForceDockWidgetV7 CLteSingleToneTxDockWidget "
    "CLteSingleToneTxDockWidgetV2 CLteSingleToneTxDockWidgetV5 CLtePuschTxDockWidget CLtePuschTxDockWidgetV2 "
    "CLtePuschTxDockWidgetV5 CLtePuschTxDockWidgetV7 CLtePuschTxForceDockWidgetV7 CLtePucchTxDockWidget "
    "CLtePucchTxDockWidgetV2 CLtePrachTxDockWidget CLtePrachTxDockWidgetV2 CLteSrsTxDockWidget CLteSrsTxDockWidgetV2 "
    "CLteSrsTxDockWidgetV5\n"
    "  the page of each operation's FILE (held to the handset's model of that page):\n"
    "    op route FILE: CLteContRxDockWidget CContRxDockWidget CLteContRxDockWidgetV2 CLteContRxDockWidgetV3 "
    "CLteContRxDockWidgetV5 CLteContRxDockWidgetV7\n"
    "    op rssi-search FILE: CLteRssiDockWidgetV3 CLteRssiDockWidgetV5 CLteRssiDockWidgetV7\n"
    "    op pd FILE: CLteSingleToneTxDockWidgetV2 CLteSingleToneTxDockWidgetV5 CLteSingleToneTxDockWidgetV7\n"
    "    op fetch-report FILE: CLteRsrpRsrqRxDockWidget CLteRsrpRsrqRxDockWidgetV1 CLteRsrpRsrqRxDockWidgetV2 "
    "CLteRsrpRsrqRxDockWidgetV5 CLteRsrpRsrqRxDockWidgetV7\n"
    "    op fetch-forced-report FILE: CLteRsrpRsrqRxForceDockWidgetV7\n";

// The names `model` and `test` take for the core's pages. The V1 continuous RX page's window
// names itself CContRxDockWidget (its object name, as the host lists it and the Stops above name
// it): that name is the class's too.
std::vector<std::pair<QString, QString>> PageClassNames()
{
    std::vector<std::pair<QString, QString>> classes = CLteBenchCore::PageClassNames();
    for (const auto& entry : CLteBenchCore::PageClassNames())
        if (entry.first == QLatin1String("CLteContRxDockWidgetV1"))
            classes.emplace_back(QStringLiteral("CContRxDockWidget"), entry.second);
    return classes;
}

}  // namespace

int main(int argc, char** argv)
{
    static const QStringList kOperations{
        QStringLiteral("fetch-report"), QStringLiteral("fetch-forced-report"), QStringLiteral("clean-report"),
        QStringLiteral("reset-counter"), QStringLiteral("rssi-search"), QStringLiteral("route"), QStringLiteral("pd"),
        QStringLiteral("second-path")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("version"), QStringLiteral("stop"),
                                      QStringLiteral("mm-stop")};
    const auto answer = [](const core_tool::SCommand& c) {
        CLteBenchCore* core = CLteBenchCore::GetInstance();
        core->SetModelFolder(c.models);
        if (const int page = core_tool::AnswerPageCommand(
                c.command, c.args, *core, [core] { return core->GetLteVersionInfo(); },
                [core] { return core->GetLastMessage(); }); page >= 0)
            return page;
        const QString op = c.command == QLatin1String("op") ? c.args.first() : QString();
        CLteBenchCore::SResult r;
        if (c.command == QLatin1String("test"))
            r = core->RunTest(c.args.first(), c.request);
        else if (c.command == QLatin1String("stop"))
            r = core->RunStop();
        else if (c.command == QLatin1String("mm-stop"))
            r = core->RunMMStop();
        else if (op == QLatin1String("route"))
            r = core->RunRouteCalculation(c.request);
        else if (op == QLatin1String("pd"))
            r = core->RunFetchPdValue(c.request);
        else if (op == QLatin1String("rssi-search"))
            r = core->RunRssiSeqSrh(c.request);
        else if (op == QLatin1String("fetch-report"))
            r = core->RunFetchMixRxReport(c.request);
        else if (op == QLatin1String("fetch-forced-report"))
            r = core->RunFetchRsrpRsrqRxForce(c.request);
        else if (op == QLatin1String("clean-report"))
            r = core->RunCleanMixRxReport(c.request);
        else if (op == QLatin1String("reset-counter"))
            r = core->RunResetMixRxCounter();
        else
            r = core->RunTxSecondPath();
        return core_tool::PrintOutcome(r);
    };
    return core_tool::Run(argc, argv, kTool, kUsage, kPlain, kOperations, answer, std::numeric_limits<int>::max(),
                          core_tool::SPageNames{PageClassNames(), CLteBenchCore::PageNames(), CLteBenchCore::TestNames(),
                                              [] { return CLteBenchCore::GetInstance()->GetAllSupportPage(); },
                                              [](const QString& page, const QString& models) {
                                                  CLteBenchCore* core = CLteBenchCore::GetInstance();
                                                  core->SetModelFolder(models);
                                                  return core->GetDataModel(page);
                                              },
                                              &lte_rsrp_rsrq::CompleteComputedValues,
                                              // The page whose button sends each operation (the report clean serves
                                              // both RSRP pages: its FILE names its page).
                                              {{QStringLiteral("route"), QStringLiteral("Continuous RX")},
                                               {QStringLiteral("rssi-search"), QStringLiteral("RSSI")},
                                               {QStringLiteral("pd"), QStringLiteral("Single Tone TX")},
                                               {QStringLiteral("fetch-report"), QStringLiteral("RSRP RSRQ RX")},
                                               {QStringLiteral("fetch-forced-report"), QStringLiteral("Forced RSRP RSRQ RX")}},
                                              {},
                                              // The older RSSI and single-tone pages have no gain search and
                                              // no power-detector read.
                                              {{QStringLiteral("rssi-search"),
                                                {QStringLiteral("CLteRssiDockWidgetV3"), QStringLiteral("CLteRssiDockWidgetV5"),
                                                 QStringLiteral("CLteRssiDockWidgetV7")}},
                                               {QStringLiteral("pd"),
                                                {QStringLiteral("CLteSingleToneTxDockWidgetV2"), QStringLiteral("CLteSingleToneTxDockWidgetV5"),
                                                 QStringLiteral("CLteSingleToneTxDockWidgetV7")}}}});
}
