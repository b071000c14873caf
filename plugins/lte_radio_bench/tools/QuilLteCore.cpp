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

#include <QCoreApplication>
#include <QStringList>

#include "Controller/CLteBenchCore.h"
#include "framework/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-lte-core";
const char* const kUsage =
    "usage: quil-lte-core [--profile FILE] [--models DIR] [--journal] "
    "pages | version | model \"<page>\"... | test \"<page>\" FILE | stop | mm-stop | op NAME FILE\n"
    "  NAME: fetch-report, fetch-forced-report, clean-report, reset-counter, rssi-search, route, pd, second-path\n";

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
    static const QStringList kOperations{
        QStringLiteral("fetch-report"), QStringLiteral("fetch-forced-report"), QStringLiteral("clean-report"),
        QStringLiteral("reset-counter"), QStringLiteral("rssi-search"), QStringLiteral("route"), QStringLiteral("pd"),
        QStringLiteral("second-path")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("version"), QStringLiteral("stop"),
                                      QStringLiteral("mm-stop")};
    std::string request;
    const int started = core_tool::StartCommand(kTool, kUsage, command, args, kPlain, kOperations, &request,
                                                std::numeric_limits<int>::max());
    if (started >= 0)
        return started;
    CLteBenchCore* core = CLteBenchCore::GetInstance();
    core->SetModelFolder(options.models);

    if (command == QLatin1String("pages")) {
        for (const QString& page : core->GetAllSupportPage())
            core_tool::Print(page);
    } else if (command == QLatin1String("version")) {
        core_tool::Print(core->GetLteVersionInfo());
    } else if (command == QLatin1String("model")) {
        for (const QString& page : args) {
            core_tool::Print(QString::fromStdString(core->GetDataModel(page)));
            core_tool::Print(QStringLiteral("message ") + core_tool::OneLine(core->GetLastMessage()));
        }
    } else {
        CLteBenchCore::SResult r;
        if (command == QLatin1String("test"))
            r = core->RunTest(args.first(), request);
        else if (command == QLatin1String("stop"))
            r = core->RunStop();
        else if (command == QLatin1String("mm-stop"))
            r = core->RunMMStop();
        else if (args.first() == QLatin1String("route"))
            r = core->RunRouteCalculation(request);
        else if (args.first() == QLatin1String("pd"))
            r = core->RunFetchPdValue(request);
        else if (args.first() == QLatin1String("rssi-search"))
            r = core->RunRssiSeqSrh(request);
        else if (args.first() == QLatin1String("fetch-report"))
            r = core->RunFetchMixRxReport(request);
        else if (args.first() == QLatin1String("fetch-forced-report"))
            r = core->RunFetchRsrpRsrqRxForce(request);
        else if (args.first() == QLatin1String("clean-report"))
            r = core->RunCleanMixRxReport(request);
        else if (args.first() == QLatin1String("reset-counter"))
            r = core->RunResetMixRxCounter();
        else
            r = core->RunTxSecondPath();
        core_tool::PrintResult(r.code, r.message, r.model);
        exitCode = r.code == 0 ? core_tool::kOk : core_tool::kFailed;
    }
    core_tool::PrintJournal(options);
    core_tool::Disconnect();
    return exitCode;
}
