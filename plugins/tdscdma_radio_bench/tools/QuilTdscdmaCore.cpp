// quil-tdscdma-core: drives the TDSCDMA Radio Bench's core without a window, on the target the
// connection settings name (the simulated handset unless chosen otherwise).
//
//   quil-tdscdma-core [--profile FILE] [--models DIR] [--journal] COMMAND
//     pages | model "<page>" | test "<page>" FILE | stop | op NAME FILE
//     NAME: ubin-enter (UBIN mode and the L1 reset), ubin-leave, reg-read, reg-write,
//           stop-tx, stop-rx (continuous TX or RX off at the request's UARFCN)
//
// Output as quil-lte-core's: `pages` the page class names; `model` the compact model, then
// "message <last message>"; `test`, `stop` and `op` "code <n>", "message <text>" and "model
// <compact JSON>"; with --journal each device call "<function> <result> <detail>". Exit codes 0,
// 1 (request failed), 2 (wrong arguments), 3 (no target).
#include <QCoreApplication>
#include <QStringList>

#include "Controller/CTdscdmaBenchCore.h"
#include "framework/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-tdscdma-core";
const char* const kUsage =
    "usage: quil-tdscdma-core [--profile FILE] [--models DIR] [--journal] "
    "pages | model \"<page>\" | test \"<page>\" FILE | stop | op NAME FILE\n"
    "  NAME: ubin-enter, ubin-leave, reg-read, reg-write, stop-tx, stop-rx\n";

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
    static const QStringList kOperations{QStringLiteral("ubin-enter"), QStringLiteral("ubin-leave"),
                                         QStringLiteral("reg-read"),   QStringLiteral("reg-write"),
                                         QStringLiteral("stop-tx"),    QStringLiteral("stop-rx")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("stop")};
    std::string request;
    const int started = core_tool::StartCommand(kTool, kUsage, command, args, kPlain, kOperations, &request);
    if (started >= 0)
        return started;
    CTdscdmaBenchCore* core = CTdscdmaBenchCore::GetInstance();
    core->SetModelFolder(options.models);

    if (command == QLatin1String("pages")) {
        for (const QString& page : core->GetAllSupportPage())
            core_tool::Print(page);
    } else if (command == QLatin1String("model")) {
        core_tool::Print(QString::fromStdString(core->GetDataModel(args.first())));
        core_tool::Print(QStringLiteral("message ") + core_tool::OneLine(core->GetLastMessage()));
    } else {
        CTdscdmaBenchCore::SResult r;
        const QString op = command == QLatin1String("op") ? args.first() : QString();
        if (command == QLatin1String("test"))
            r = core->RunTest(args.first(), request);
        else if (command == QLatin1String("stop"))
            r = core->RunStop();
        else if (op == QLatin1String("reg-read"))
            r = core->RunRegRead(request);
        else if (op == QLatin1String("reg-write"))
            r = core->RunRegWrite(request);
        else if (op == QLatin1String("stop-tx"))
            r = core->RunStop(CTdscdmaBenchCore::GetTestPageName(CTdscdmaBenchCore::kContTxPage), request);
        else if (op == QLatin1String("stop-rx"))
            r = core->RunStop(CTdscdmaBenchCore::GetTestPageName(CTdscdmaBenchCore::kContRxPage), request);
        else
            r = core->RunSetUbin(op == QLatin1String("ubin-enter"));
        core_tool::PrintResult(r.code, r.message, r.model);
        exitCode = r.code == 0 ? core_tool::kOk : core_tool::kFailed;
    }
    core_tool::PrintJournal(options);
    core_tool::Disconnect();
    return exitCode;
}
