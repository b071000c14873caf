// quil-gsm-core: drives the GSM Radio Bench's core without a window, on the target the
// connection settings name (the simulated handset unless chosen otherwise).
//
//   quil-gsm-core [--profile FILE] [--models DIR] [--journal] COMMAND
//     pages | model "<page>" | test "<page>" FILE | stop | op NAME FILE
//     NAME: evaluate (the AFC calculation), sweep (the AFC DAC sweep)
//
// Output as quil-lte-core's: `pages` the page class names; `model` the compact model, then
// "message <last message>"; `test`, `stop` and `op` "code <n>", "message <text>" and "model
// <compact JSON>"; with --journal each device call "<function> <result> <detail>". Exit codes 0,
// 1 (request failed), 2 (wrong arguments), 3 (no target).
#include <QCoreApplication>
#include <QStringList>

#include "Controller/CGsmBenchCore.h"
#include "framework/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-gsm-core";
const char* const kUsage =
    "usage: quil-gsm-core [--profile FILE] [--models DIR] [--journal] "
    "pages | model \"<page>\" | test \"<page>\" FILE | stop | op NAME FILE\n"
    "  NAME: evaluate, sweep\n";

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
    static const QStringList kOperations{QStringLiteral("evaluate"), QStringLiteral("sweep")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("stop")};
    std::string request;
    const int started = core_tool::StartCommand(kTool, kUsage, command, args, kPlain, kOperations, &request);
    if (started >= 0)
        return started;
    CGsmBenchCore* core = CGsmBenchCore::GetInstance();
    core->SetModelFolder(options.models);

    if (command == QLatin1String("pages")) {
        for (const QString& page : core->GetAllSupportPage())
            core_tool::Print(page);
    } else if (command == QLatin1String("model")) {
        core_tool::Print(QString::fromStdString(core->GetDataModel(args.first())));
        core_tool::Print(QStringLiteral("message ") + core_tool::OneLine(core->GetLastMessage()));
    } else {
        CGsmBenchCore::SResult r;
        if (command == QLatin1String("test"))
            r = core->RunTest(args.first(), request);
        else if (command == QLatin1String("stop"))
            r = core->RunStop();
        else if (args.first() == QLatin1String("evaluate"))
            r = core->RunAfcEvaluate(request);
        else
            r = core->RunTest(QStringLiteral("AFC DAC Sweep"), request);
        core_tool::PrintResult(r.code, r.message, r.model);
        exitCode = r.code == 0 ? core_tool::kOk : core_tool::kFailed;
    }
    core_tool::PrintJournal(options);
    core_tool::Disconnect();
    return exitCode;
}
