// quil-nr-core: drives the NR Radio Bench's core without a window, on the target the connection
// settings name (the simulated handset unless chosen otherwise).
//
//   quil-nr-core [--profile FILE] [--models DIR] [--journal] COMMAND
//     pages | version | model "<page>" | test "<page>" FILE | stop | op NAME FILE
//     NAME: pd (the single-tone page's power-detector read), dl-frequency (the PUSCH pages' DL
//           frequency of their set-up; the normal-mode page's when the model's name says
//           "Normal", else the forced-mode page's), fetch-report and fetch-forced-report (the
//           RSRP normal and forced pages' report rows), clean-report, reset-counter, rssi-search (the
//           RSSI page's gain calculator)
//
// Output as quil-lte-core's: `pages` the page class names; `version` the NR modem generation
// ("generation 1"); `model` the compact model, then "message <last message>"; `test`, `stop`
// (the multi-RAT V7 stop the continuous RX and single-tone pages send) and `op` "code <n>",
// "message <text>" and "model <compact JSON>"; with --journal each device call "<function>
// <result> <detail>". Exit codes 0, 1 (request failed), 2 (wrong arguments), 3 (no target).
#include <QCoreApplication>
#include <QStringList>

#include "Controller/CNrBenchCore.h"
#include "framework/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-nr-core";
const char* const kUsage =
    "usage: quil-nr-core [--profile FILE] [--models DIR] [--journal] "
    "pages | version | model \"<page>\" | test \"<page>\" FILE | stop | op NAME FILE\n"
    "  NAME: pd, dl-frequency, fetch-report, fetch-forced-report, clean-report, reset-counter, rssi-search\n";

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    core_tool::QuietLogging();
    core_tool::SOptions options;
    int exitCode = 0;
    if (!core_tool::ParseOptions(kTool, kUsage, app.arguments().mid(1), &options, &exitCode))
        return exitCode;
    QStringList args = options.args;
    const QString command = args.takeFirst();
    static const QStringList kOperations{QStringLiteral("pd"),           QStringLiteral("dl-frequency"),
                                         QStringLiteral("fetch-report"), QStringLiteral("fetch-forced-report"),
                                         QStringLiteral("clean-report"), QStringLiteral("reset-counter"),
                                         QStringLiteral("rssi-search")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("version"), QStringLiteral("stop")};
    std::string request;
    const int started = core_tool::StartCommand(kTool, kUsage, command, args, kPlain, kOperations, &request);
    if (started >= 0)
        return started;
    CNrBenchCore* core = CNrBenchCore::GetInstance();
    core->SetModelFolder(options.models);

    if (command == QLatin1String("pages")) {
        for (const QString& page : core->GetAllSupportPage())
            core_tool::Print(page);
    } else if (command == QLatin1String("version")) {
        core_tool::Print(QStringLiteral("generation %1").arg(core->ModemGeneration()));
    } else if (command == QLatin1String("model")) {
        core_tool::Print(QString::fromStdString(core->GetDataModel(args.first())));
        core_tool::Print(QStringLiteral("message ") + core_tool::OneLine(core->GetLastMessage()));
    } else {
        CNrBenchCore::SResult r;
        if (command == QLatin1String("test"))
            r = core->RunTest(args.first(), request);
        else if (command == QLatin1String("stop"))
            r = core->RunNrTestStop(false);
        else if (args.first() == QLatin1String("pd"))
            r = core->RunPdValue(request);
        else if (args.first() == QLatin1String("fetch-report"))
            r = core->RunFetchMixRxReport(QStringLiteral("RSRP Normal Mode"), request);
        else if (args.first() == QLatin1String("fetch-forced-report"))
            r = core->RunFetchMixRxReport(QStringLiteral("RSRP Force Mode"), request);
        else if (args.first() == QLatin1String("clean-report"))
            r = core->RunCleanMixRxReport(request);
        else if (args.first() == QLatin1String("reset-counter"))
            r = core->RunResetMixRxCounter();
        else if (args.first() == QLatin1String("rssi-search"))
            r = core->RunRssiGainCalculator(request);
        else
            r = core->RunDlFrequency(QString::fromStdString(request).contains(QLatin1String("Normal"))
                                         ? QStringLiteral("PUSCH TX Normal Mode")
                                         : QStringLiteral("PUSCH TX Force Mode"),
                                     request);
        core_tool::PrintResult(r.code, r.message, r.model);
        exitCode = r.code == 0 ? core_tool::kOk : core_tool::kFailed;
    }
    core_tool::PrintJournal(options);
    core_tool::Disconnect();
    return exitCode;
}
