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
#include <QStringList>

#include "Controller/CTdscdmaBenchCore.h"
#include "framework/tool/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-tdscdma-core";
const char* const kUsage =
    "usage: quil-tdscdma-core [--profile FILE] [--models DIR] [--journal] "
    "pages | model \"<page>\" | test \"<page>\" FILE | stop | op NAME FILE\n"
    "  NAME: ubin-enter, ubin-leave, reg-read, reg-write, stop-tx, stop-rx\n"
    "  the Stop of each page (the window's Stop sends what the command sends; FILE the page's request):\n"
    "    stop: CTdscdmaAfcDockWidget CTdscdmaDpchTxDockWidget\n"
    "    op stop-tx FILE: CTdscdmaContTxDockWidget\n"
    "    op stop-rx FILE: CTdscdmaContRxDockWidget\n"
    "  the page of each operation's FILE (held to the handset's model of that page):\n"
    "    op reg-read FILE: CTdscdmaBBRegDockWidget\n"
    "    op reg-write FILE: CTdscdmaBBRegDockWidget\n";

}  // namespace

int main(int argc, char** argv)
{
    static const QStringList kOperations{QStringLiteral("ubin-enter"), QStringLiteral("ubin-leave"),
                                         QStringLiteral("reg-read"),   QStringLiteral("reg-write"),
                                         QStringLiteral("stop-tx"),    QStringLiteral("stop-rx")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("stop")};
    return core_tool::Run(argc, argv, kTool, kUsage, kPlain, kOperations, [](const core_tool::SCommand& c) {
        CTdscdmaBenchCore* core = CTdscdmaBenchCore::GetInstance();
        core->SetModelFolder(c.models);
        if (const int page = core_tool::AnswerPageCommand(c.command, c.args, *core, {}, [core] { return core->GetLastMessage(); }); page >= 0)
            return page;
        CTdscdmaBenchCore::SResult r;
        const QString op = c.command == QLatin1String("op") ? c.args.first() : QString();
        if (c.command == QLatin1String("test"))
            r = core->RunTest(c.args.first(), c.request);
        else if (c.command == QLatin1String("stop"))
            r = core->RunStop();
        else if (op == QLatin1String("reg-read"))
            r = core->RunRegRead(c.request);
        else if (op == QLatin1String("reg-write"))
            r = core->RunRegWrite(c.request);
        else if (op == QLatin1String("stop-tx"))
            r = core->RunStop(CTdscdmaBenchCore::GetTestPageName(CTdscdmaBenchCore::kContTxPage), c.request);
        else if (op == QLatin1String("stop-rx"))
            r = core->RunStop(CTdscdmaBenchCore::GetTestPageName(CTdscdmaBenchCore::kContRxPage), c.request);
        else
            r = core->RunSetUbin(op == QLatin1String("ubin-enter"));
        return core_tool::PrintOutcome(r);
    }, 1, core_tool::SPageNames{CTdscdmaBenchCore::PageClassNames(), CTdscdmaBenchCore::PageNames(), CTdscdmaBenchCore::TestNames(),
                                              [] { return CTdscdmaBenchCore::GetInstance()->GetAllSupportPage(); },
                                              [](const QString& page, const QString& models) {
                                                  CTdscdmaBenchCore* core = CTdscdmaBenchCore::GetInstance();
                                                  core->SetModelFolder(models);
                                                  return core->GetDataModel(page);
                                              },
                                              {},
                                              // The page whose request each operation sends.
                                              {{QStringLiteral("stop-tx"), CTdscdmaBenchCore::GetTestPageName(CTdscdmaBenchCore::kContTxPage)},
                                               {QStringLiteral("stop-rx"), CTdscdmaBenchCore::GetTestPageName(CTdscdmaBenchCore::kContRxPage)},
                                               {QStringLiteral("reg-read"), CTdscdmaBenchCore::GetTestPageName(CTdscdmaBenchCore::kBBRegPage)},
                                               {QStringLiteral("reg-write"), CTdscdmaBenchCore::GetTestPageName(CTdscdmaBenchCore::kBBRegPage)}}});
}
