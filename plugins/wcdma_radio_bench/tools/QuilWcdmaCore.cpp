// quil-wcdma-core: drives the WCDMA Radio Bench's core without a window, on the target the
// connection settings name (the simulated handset unless chosen otherwise).
//
//   quil-wcdma-core [--profile FILE] [--models DIR] [--journal] COMMAND
//     pages | version | model "<page>" | test "<page>" FILE | stop | op NAME FILE
//     NAME: evaluate (the AFC calculation), sweep (the AFC sweep), ubin-enter, ubin-leave,
//           power-up, power-down (the DPCH power step), pd (the power-detector read),
//           rx-gain (the RSSI pages' RX gain calculation)
//
// Output as quil-lte-core's: `pages` the page class names; `version` the interface generation
// ("V0", "V3", "V5", "V7"); `model` the compact model, then "message <last message>"; `test`,
// `stop` and `op` "code <n>", "message <text>" and "model <compact JSON>"; with --journal each
// device call "<function> <result> <detail>". Exit codes 0, 1 (request failed), 2 (wrong
// arguments), 3 (no target).
#include <cstdio>

#include <QCoreApplication>
#include <QStringList>

#include "Controller/CWcdmaBenchCore.h"
#include "capability/CWcdmaCapability.h"
#include "framework/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-wcdma-core";
const char* const kUsage =
    "usage: quil-wcdma-core [--profile FILE] [--models DIR] [--journal] "
    "pages | version | model \"<page>\" | test \"<page>\" FILE | stop | op NAME FILE\n"
    "  NAME: evaluate, sweep, ubin-enter, ubin-leave, power-up, power-down, pd, rx-gain\n";

QString VersionName(int version)
{
    switch (version) {
    case 1:
        return QStringLiteral("V3");
    case 2:
        return QStringLiteral("V5");
    case 3:
        return QStringLiteral("V7");
    default:
        return QStringLiteral("V0");
    }
}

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
    static const QStringList kOperations{QStringLiteral("evaluate"), QStringLiteral("sweep"),
                                         QStringLiteral("ubin-enter"), QStringLiteral("ubin-leave"),
                                         QStringLiteral("power-up"),   QStringLiteral("power-down"),
                                         QStringLiteral("pd"),         QStringLiteral("rx-gain")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("version"), QStringLiteral("stop")};
    std::string request;
    const int started = core_tool::StartCommand(kTool, kUsage, command, args, kPlain, kOperations, &request);
    if (started >= 0)
        return started;
    CWcdmaBenchCore* core = CWcdmaBenchCore::GetInstance();
    core->SetModelFolder(options.models);

    if (command == QLatin1String("pages")) {
        for (const QString& page : core->GetAllSupportPage())
            core_tool::Print(page);
    } else if (command == QLatin1String("version")) {
        core_tool::Print(VersionName(CWcdmaCapability().GetCapVersion()));
    } else if (command == QLatin1String("model")) {
        core_tool::Print(QString::fromStdString(core->GetDataModel(args.first())));
        core_tool::Print(QStringLiteral("message ") + core_tool::OneLine(core->GetLastMessage()));
    } else {
        CWcdmaBenchCore::SResult r;
        if (command == QLatin1String("test"))
            r = core->RunTest(args.first(), request);
        else if (command == QLatin1String("stop"))
            r = core->RunStop();
        else if (args.first() == QLatin1String("evaluate"))
            r = core->RunAfcEvaluate(request);
        else if (args.first() == QLatin1String("power-up") || args.first() == QLatin1String("power-down"))
            r = core->RunDpchTxPowerStep(request, args.first() == QLatin1String("power-up") ? 1 : -1);
        else if (args.first() == QLatin1String("pd"))
            r = core->RunFetchPdValue(request);
        else if (args.first() == QLatin1String("rx-gain"))
            r = core->RunRxGainCalculation(request);
        else if (args.first() == QLatin1String("sweep"))
            r = core->RunTest(QStringLiteral("AFC Sweep"), request);
        else
            r = core->RunSetUbin(args.first() == QLatin1String("ubin-enter"));
        core_tool::PrintResult(r.code, r.message, r.model);
        exitCode = r.code == 0 ? core_tool::kOk : core_tool::kFailed;
    }
    core_tool::PrintJournal(options);
    core_tool::Disconnect();
    return exitCode;
}
