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

#include <QStringList>

#include "Controller/CWcdmaBenchCore.h"
#include "capability/CWcdmaCapability.h"
#include "framework/tool/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-wcdma-core";
const char* const kUsage =
    "usage: quil-wcdma-core [--profile FILE] [--models DIR] [--journal] "
    "pages | version | model \"<page>\" | test \"<page>\" FILE | stop | op NAME FILE\n"
    "  NAME: evaluate, sweep, ubin-enter, ubin-leave, power-up, power-down, pd, rx-gain\n"
    "  the Stop of each page (the window's Stop sends what the command sends):\n"
    "    stop: CWcdmaContRxDockWidget CWcdmaDpchTxDockWidget CWcdmaDpchTxDockWidgetV7 CWcdmaPrachTxDockWidget\n"
    "  the page of each operation's FILE (held to the handset's model of that page; the UBIN steps send none):\n"
    "    op evaluate FILE: CWcdmaAfcDockWidget CWcdmaAfcDockWidgetV3\n"
    "    op sweep FILE: CWcdmaAfcSweepDockWidget\n"
    "    op power-up FILE: CWcdmaDpchTxDockWidgetV7\n"
    "    op power-down FILE: CWcdmaDpchTxDockWidgetV7\n"
    "    op pd FILE: CWcdmaDpchTxDockWidget CWcdmaDpchTxDockWidgetV7\n"
    "    op rx-gain FILE: CWcdmaRssiDockWidgetV3 CWcdmaRssiDockWidgetV5\n";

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
    static const QStringList kOperations{QStringLiteral("evaluate"), QStringLiteral("sweep"),
                                         QStringLiteral("ubin-enter"), QStringLiteral("ubin-leave"),
                                         QStringLiteral("power-up"),   QStringLiteral("power-down"),
                                         QStringLiteral("pd"),         QStringLiteral("rx-gain")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("version"), QStringLiteral("stop")};
    return core_tool::Run(argc, argv, kTool, kUsage, kPlain, kOperations, [](const core_tool::SCommand& c) {
        CWcdmaBenchCore* core = CWcdmaBenchCore::GetInstance();
        core->SetModelFolder(c.models);
        if (const int page = core_tool::AnswerPageCommand(
                c.command, c.args, *core, [] { return VersionName(CWcdmaCapability().GetCapVersion()); },
                [core] { return core->GetLastMessage(); }); page >= 0)
            return page;
        const QString op = c.command == QLatin1String("op") ? c.args.first() : QString();
        CWcdmaBenchCore::SResult r;
        if (c.command == QLatin1String("test"))
            r = core->RunTest(c.args.first(), c.request);
        else if (c.command == QLatin1String("stop"))
            r = core->RunStop();
        else if (op == QLatin1String("evaluate"))
            r = core->RunAfcEvaluate(c.request);
        else if (op == QLatin1String("power-up") || op == QLatin1String("power-down"))
            r = core->RunDpchTxPowerStep(c.request, op == QLatin1String("power-up") ? 1 : -1);
        else if (op == QLatin1String("pd"))
            r = core->RunFetchPdValue(c.request);
        else if (op == QLatin1String("rx-gain"))
            r = core->RunRxGainCalculation(c.request);
        else if (op == QLatin1String("sweep"))
            r = core->RunTest(QStringLiteral("AFC Sweep"), c.request);
        else
            r = core->RunSetUbin(op == QLatin1String("ubin-enter"));
        return core_tool::PrintOutcome(r);
    }, 1, core_tool::SPageNames{CWcdmaBenchCore::PageClassNames(), CWcdmaBenchCore::PageNames(), CWcdmaBenchCore::TestNames(),
                                              [] { return CWcdmaBenchCore::GetInstance()->GetAllSupportPage(); },
                                              [](const QString& page, const QString& models) {
                                                  CWcdmaBenchCore* core = CWcdmaBenchCore::GetInstance();
                                                  core->SetModelFolder(models);
                                                  return core->GetDataModel(page);
                                              },
                                              {},
                                              // The page whose button sends each operation.
                                              {{QStringLiteral("evaluate"), CWcdmaBenchCore::GetTestPageName(CWcdmaBenchCore::kAfcPage)},
                                               {QStringLiteral("sweep"), CWcdmaBenchCore::GetTestPageName(CWcdmaBenchCore::kAfcSweepPage)},
                                               {QStringLiteral("power-up"), CWcdmaBenchCore::GetTestPageName(CWcdmaBenchCore::kDpchTxPage)},
                                               {QStringLiteral("power-down"), CWcdmaBenchCore::GetTestPageName(CWcdmaBenchCore::kDpchTxPage)},
                                               {QStringLiteral("pd"), CWcdmaBenchCore::GetTestPageName(CWcdmaBenchCore::kDpchTxPage)},
                                               {QStringLiteral("rx-gain"), CWcdmaBenchCore::GetTestPageName(CWcdmaBenchCore::kRssiPage)}}});
}
