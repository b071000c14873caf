// quil-nr-core: drives the NR Radio Bench's core without a window, on the target the connection
// settings name (the simulated handset unless chosen otherwise).
//
//   quil-nr-core [--profile FILE] [--models DIR] [--journal] COMMAND
//     pages | version | model "<page>" | test "<page>" FILE | stop | nr-stop | op NAME FILE
//     NAME: pd (the single-tone page's power-detector read), dl-frequency (the PUSCH pages' DL
//           frequency of their set-up; the normal-mode page's when the model's name says
//           "Normal", else the forced-mode page's), fetch-report and fetch-forced-report (the
//           RSRP normal and forced pages' report rows), clean-report, reset-counter, rssi-search (the
//           RSSI page's gain calculator)
//
// Output as quil-lte-core's: `pages` the page class names; `version` the NR modem generation
// ("generation 1"); `model` the compact model, then "message <last message>"; `test`, `stop`
// (the multi-RAT V7 stop the continuous RX and single-tone pages send), `nr-stop` (the NR stop
// the RSRP and PUSCH pages send) and `op` "code <n>",
// "message <text>" and "model <compact JSON>"; with --journal each device call "<function>
// <result> <detail>". Exit codes 0, 1 (request failed), 2 (wrong arguments), 3 (no target).
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "Controller/CNrBenchCore.h"
#include "framework/tool/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-nr-core";
const char* const kUsage =
    "usage: quil-nr-core [--profile FILE] [--models DIR] [--journal] "
    "pages | version | model \"<page>\" | test \"<page>\" FILE | stop | nr-stop | op NAME FILE\n"
    "  NAME: pd, dl-frequency, fetch-report, fetch-forced-report, clean-report, reset-counter, rssi-search\n"
    "  the Stop of each page (the window's Stop sends what the command sends):\n"
    "    stop: CNrContRxDockWidgetV7 CNrSingleToneTxDockWidgetV7\n"
    "    nr-stop: CNrRsrpForceDockWidgetV7 CNrRsrpNormalDockWidgetV7 CNrPuschTxForcedDockWidgetV7 "
    "CNrPuschTxNormalDockWidgetV7\n"
    "  the page of each operation's FILE (held to the handset's model of that page):\n"
    "    op pd FILE: CNrSingleToneTxDockWidgetV7\n"
    "    op fetch-report FILE: CNrRsrpNormalDockWidgetV7\n"
    "    op fetch-forced-report FILE: CNrRsrpForceDockWidgetV7\n"
    "    op rssi-search FILE: CNrRssiDockWidgetV7\n"
    "    op dl-frequency FILE: CNrPuschTxForcedDockWidgetV7 CNrPuschTxNormalDockWidgetV7\n"
    "  (dl-frequency: the normal-mode page's when the model's name says \"Normal\", else the forced-mode page's)\n";

// The pages whose Stop sends the NR stop, by the names the core knows them by.
bool StopsWithNrStop(const QString& page)
{
    return page.startsWith(QLatin1String("RSRP ")) || page.startsWith(QLatin1String("PUSCH TX "));
}

// The PUSCH page whose Calculate sends a DL frequency request: both pages have the button, and
// the model's name tells them apart (the forced-mode page's unless it says "Normal").
QString DlFrequencyPage(const QJsonObject& model)
{
    return CNrBenchCore::GetTestPageName(model.value(QStringLiteral("modelName")).toString().contains(QLatin1String("Normal"))
                                             ? CNrBenchCore::kPuschTxNormalPage
                                             : CNrBenchCore::kPuschTxForcePage);
}

}  // namespace

int main(int argc, char** argv)
{
    static const QStringList kOperations{QStringLiteral("pd"),           QStringLiteral("dl-frequency"),
                                         QStringLiteral("fetch-report"), QStringLiteral("fetch-forced-report"),
                                         QStringLiteral("clean-report"), QStringLiteral("reset-counter"),
                                         QStringLiteral("rssi-search")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("version"), QStringLiteral("stop"),
                                    QStringLiteral("nr-stop")};
    return core_tool::Run(argc, argv, kTool, kUsage, kPlain, kOperations, [](const core_tool::SCommand& c) {
        CNrBenchCore* core = CNrBenchCore::GetInstance();
        core->SetModelFolder(c.models);
        if (const int page = core_tool::AnswerPageCommand(
                c.command, c.args, *core,
                [core] { return QStringLiteral("generation %1").arg(core->ModemGeneration()); },
                [core] { return core->GetLastMessage(); }); page >= 0)
            return page;
        const QString op = c.command == QLatin1String("op") ? c.args.first() : QString();
        CNrBenchCore::SResult r;
        if (c.command == QLatin1String("test"))
            r = core->RunTest(c.args.first(), c.request);
        else if (c.command == QLatin1String("stop") || c.command == QLatin1String("nr-stop"))
            // A stop after an interrupt names the test it stops, whose page's Stop it sends.
            r = core->RunNrTestStop(c.command == QLatin1String("nr-stop") || StopsWithNrStop(c.args.value(0)));
        else if (op == QLatin1String("pd"))
            r = core->RunPdValue(c.request);
        else if (op == QLatin1String("fetch-report"))
            r = core->RunFetchMixRxReport(QStringLiteral("RSRP Normal Mode"), c.request);
        else if (op == QLatin1String("fetch-forced-report"))
            r = core->RunFetchMixRxReport(QStringLiteral("RSRP Force Mode"), c.request);
        else if (op == QLatin1String("clean-report"))
            r = core->RunCleanMixRxReport(c.request);
        else if (op == QLatin1String("reset-counter"))
            r = core->RunResetMixRxCounter();
        else if (op == QLatin1String("rssi-search"))
            r = core->RunRssiGainCalculator(c.request);
        else
            r = core->RunDlFrequency(
                DlFrequencyPage(QJsonDocument::fromJson(QByteArray::fromStdString(c.request)).object()), c.request);
        return core_tool::PrintOutcome(r);
    }, 1, core_tool::SPageNames{CNrBenchCore::PageClassNames(), CNrBenchCore::PageNames(), CNrBenchCore::TestNames(),
                                              [] { return CNrBenchCore::GetInstance()->GetAllSupportPage(); },
                                              [](const QString& page, const QString& models) {
                                                  CNrBenchCore* core = CNrBenchCore::GetInstance();
                                                  core->SetModelFolder(models);
                                                  return core->GetDataModel(page);
                                              },
                                              {},
                                              // The page whose button sends each operation (the DL frequency and the
                                              // report clean serve two pages each: their FILE names its page).
                                              {{QStringLiteral("pd"), CNrBenchCore::GetTestPageName(CNrBenchCore::kSingleToneTxPage)},
                                               {QStringLiteral("fetch-report"), CNrBenchCore::GetTestPageName(CNrBenchCore::kRsrpNormalPage)},
                                               {QStringLiteral("fetch-forced-report"), CNrBenchCore::GetTestPageName(CNrBenchCore::kRsrpForcePage)},
                                               {QStringLiteral("rssi-search"), CNrBenchCore::GetTestPageName(CNrBenchCore::kRssiPage)}},
                                              {},
                                              {},
                                              [](const QString& operation, const QJsonObject& file) {
                                                  return operation == QLatin1String("dl-frequency") ? DlFrequencyPage(file) : QString();
                                              }});
}
