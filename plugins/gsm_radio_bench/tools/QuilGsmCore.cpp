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
#include <QStringList>

#include "Controller/CGsmBenchCore.h"
#include "framework/tool/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-gsm-core";
const char* const kUsage =
    "usage: quil-gsm-core [--profile FILE] [--models DIR] [--journal] "
    "pages | model \"<page>\" | test \"<page>\" FILE | stop | op NAME FILE\n"
    "  NAME: evaluate, sweep\n"
    "  the Stop of each page (the window's Stop sends what the command sends):\n"
    "    stop: CGsmCrystalAfcDockWidget CGsmContRxDockWidget CGsmContRxDockWidgetV5 CGsmContTxDockWidget "
    "CGsmMultiSlotTxDockWidget CGsmTxLevelDockWidget\n"
    "  the page of each operation's FILE (held to the handset's model of that page):\n"
    "    op evaluate FILE: CGsmAfcDockWidget\n"
    "    op sweep FILE: CGsmAfcDacSweepDockWidget\n";

}  // namespace

int main(int argc, char** argv)
{
    static const QStringList kOperations{QStringLiteral("evaluate"), QStringLiteral("sweep")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("stop")};
    return core_tool::Run(argc, argv, kTool, kUsage, kPlain, kOperations, [](const core_tool::SCommand& c) {
        CGsmBenchCore* core = CGsmBenchCore::GetInstance();
        core->SetModelFolder(c.models);
        if (const int page =
                core_tool::AnswerPageCommand(c.command, c.args, *core, {}, [core] { return core->GetLastMessage(); });
            page >= 0)
            return page;
        CGsmBenchCore::SResult r;
        if (c.command == QLatin1String("test"))
            r = core->RunTest(c.args.first(), c.request);
        else if (c.command == QLatin1String("stop"))
            r = core->RunStop();
        else if (c.args.first() == QLatin1String("evaluate"))
            r = core->RunAfcEvaluate(c.request);
        else
            r = core->RunTest(QStringLiteral("AFC DAC Sweep"), c.request);
        return core_tool::PrintOutcome(r);
    }, 1, core_tool::SPageNames{CGsmBenchCore::PageClassNames(), CGsmBenchCore::PageNames(), CGsmBenchCore::TestNames(),
                                              [] { return CGsmBenchCore::GetInstance()->GetAllSupportPage(); },
                                              [](const QString& page, const QString& models) {
                                                  CGsmBenchCore* core = CGsmBenchCore::GetInstance();
                                                  core->SetModelFolder(models);
                                                  return core->GetDataModel(page);
                                              },
                                              {},
                                              // The page whose button sends each operation.
                                              {{QStringLiteral("evaluate"), CGsmBenchCore::GetTestPageName(CGsmBenchCore::kAfcPage)},
                                               {QStringLiteral("sweep"), CGsmBenchCore::GetTestPageName(CGsmBenchCore::kAfcDacSweepPage)}}});
}
