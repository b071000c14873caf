// quil-c2k-core: drives the C2K Radio Bench's core without a window, on the target the
// connection settings name (the simulated handset unless chosen otherwise).
//
//   quil-c2k-core [--profile FILE] [--models DIR] [--journal] COMMAND
//     pages | version | model "<page>" | test "<test>" FILE | stop | op NAME FILE
//     NAME: stop-afc, stop-rx, stop-tx (the page's stop), ubin-enter, ubin-leave, nsft-enter,
//           nsft-exit, nsft-start, nsft-fetch, config (the TX configuration), pd (the power
//           detector), fhc (the FHC run), debug-0 ... debug-7 (the debug page's commands)
//
// Output as quil-lte-core's: `pages` the page class names; `version` the data-model version
// ("V0" to "V3"); `model` the compact model, then "message <last message>"; `test`, `stop` and
// `op` "code <n>", "message <text>" and "model <compact JSON>"; with --journal each device call
// "<function> <result> <detail>". Exit codes 0, 1 (request failed), 2 (wrong arguments), 3 (no
// target). A request FILE is a page model with its member values, as the page sends it.
//
// `stop` stops the test this run started (after an interrupt); a run of its own knows of no test,
// so a bare `stop` is refused (exit 2, nothing sent): a page's Stop is its operation, with the
// page's request (see the usage).
#include <cstdio>

#include <QStringList>

#include "Controller/CC2kBenchCore.h"
#include "framework/tool/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-c2k-core";
const char* const kUsage =
    "usage: quil-c2k-core [--profile FILE] [--models DIR] [--journal] "
    "pages | version | model \"<page>\" | test \"<test>\" FILE | stop | op NAME FILE\n"
    "  NAME: stop-afc, stop-rx, stop-tx, ubin-enter, ubin-leave, nsft-enter, nsft-exit, nsft-start, nsft-fetch,\n"
    "        config, pd, fhc, debug-0 ... debug-7\n"
    "  the Stop of each page (the window's Stop sends what the command sends; FILE the page's request):\n"
    "    op stop-afc FILE: CC2kAfcDockWidget\n"
    "    op stop-rx FILE: CC2kRxDockWidgetV3\n"
    "    op stop-tx FILE: CC2kTxDockWidgetV3\n"
    "    op nsft-exit FILE: CC2kNsftDockWidget\n"
    "  the page of each operation's FILE (held to the handset's model of that page):\n"
    "    op config FILE: CC2kTxDockWidgetV3\n"
    "    op pd FILE: CC2kTxDockWidgetV3\n"
    "    op fhc FILE: CC2kFhcDockWidget\n"
    "    op nsft-enter FILE: CC2kNsftDockWidget\n"
    "    op nsft-start FILE: CC2kNsftDockWidget\n"
    "    op nsft-fetch FILE: CC2kNsftDockWidget\n"
    "    op debug-0 FILE: CC2kDebugDockWidget\n"
    "    op debug-1 FILE: CC2kDebugDockWidget\n"
    "    op debug-2 FILE: CC2kDebugDockWidget\n"
    "    op debug-3 FILE: CC2kDebugDockWidget\n"
    "    op debug-4 FILE: CC2kDebugDockWidget\n"
    "    op debug-6 FILE: CC2kDebugDockWidget\n"
    "    op debug-7 FILE: CC2kDebugDockWidget\n"
    "  stop: the stop of the test this run started; on its own it knows of none and is refused\n"
    "  the page of each test of no page (its FILE held to the handset's model of that page):\n"
    "    test GetRssi FILE: CC2kRxDockWidgetV3\n"
    "    test GetRxGain FILE: CC2kRxDockWidgetV3\n"
    "    test GetTxGain FILE: CC2kTxDockWidgetV3\n"
    "    test TxSweep FILE: CC2kTxDockWidgetV3\n";

// The page whose request each operation sends (the usage's lists: a Stop, or another button of the
// page): its FILE is held to the handset's model of that page. The UBIN steps send no request.
std::vector<std::pair<QString, QString>> OperationPages(const QStringList& operations)
{
    std::vector<std::pair<QString, QString>> pages;
    for (const QString& name : operations) {
        QString page;
        if (name == QLatin1String("stop-afc"))
            page = CC2kBenchCore::GetTestPageName(CC2kBenchCore::kAfcPage);
        else if (name == QLatin1String("stop-rx"))
            page = CC2kBenchCore::GetTestPageName(CC2kBenchCore::kRxPage);
        else if (name == QLatin1String("stop-tx") || name == QLatin1String("config") || name == QLatin1String("pd"))
            page = CC2kBenchCore::GetTestPageName(CC2kBenchCore::kTxPage);
        else if (name.startsWith(QLatin1String("nsft-")))
            page = CC2kBenchCore::GetTestPageName(CC2kBenchCore::kNsftPage);
        else if (name == QLatin1String("fhc"))
            page = CC2kBenchCore::GetTestPageName(CC2kBenchCore::kFhcPage);
        else if (name.startsWith(QLatin1String("debug-")))
            page = CC2kBenchCore::GetTestPageName(CC2kBenchCore::kDebugPage);
        if (!page.isEmpty())
            pages.emplace_back(name, page);
    }
    return pages;
}

CC2kBenchCore::SResult RunOperation(CC2kBenchCore* core, const QString& name, const std::string& request)
{
    if (name == QLatin1String("stop-afc"))
        return core->RunStop(CC2kBenchCore::GetTestPageName(CC2kBenchCore::kAfcPage), request);
    if (name == QLatin1String("stop-rx"))
        return core->RunStop(CC2kBenchCore::GetTestPageName(CC2kBenchCore::kRxPage), request);
    if (name == QLatin1String("stop-tx"))
        return core->RunStop(CC2kBenchCore::GetTestPageName(CC2kBenchCore::kTxPage), request);
    if (name == QLatin1String("ubin-enter") || name == QLatin1String("ubin-leave"))
        return core->RunSetUbin(name == QLatin1String("ubin-enter"));
    if (name == QLatin1String("config"))
        return core->RunConfig(request);
    if (name == QLatin1String("pd"))
        return core->RunFetchPdValue(request);
    if (name == QLatin1String("fhc"))
        return core->RunStartFhc(request);
    if (name.startsWith(QLatin1String("debug-")))
        return core->RunDebugTest(name.mid(6).toInt(), request);
    // "nsft-enter" and the other steps: the step's name after "nsft-", capitalised.
    QString step = name.mid(5);
    step[0] = step[0].toUpper();
    return core->RunNsft(step, request);
}

}  // namespace

int main(int argc, char** argv)
{
    static const QStringList kOperations{
        QStringLiteral("stop-afc"),   QStringLiteral("stop-rx"),    QStringLiteral("stop-tx"),
        QStringLiteral("ubin-enter"), QStringLiteral("ubin-leave"), QStringLiteral("nsft-enter"),
        QStringLiteral("nsft-exit"),  QStringLiteral("nsft-start"), QStringLiteral("nsft-fetch"),
        QStringLiteral("config"),     QStringLiteral("pd"),         QStringLiteral("fhc"),
        QStringLiteral("debug-0"),    QStringLiteral("debug-1"),    QStringLiteral("debug-2"),
        QStringLiteral("debug-3"),    QStringLiteral("debug-4"),    QStringLiteral("debug-6"),
        QStringLiteral("debug-7")};
    static const QStringList kPlain{QStringLiteral("pages"), QStringLiteral("version"), QStringLiteral("stop")};
    return core_tool::Run(argc, argv, kTool, kUsage, kPlain, kOperations, [](const core_tool::SCommand& c) {
        CC2kBenchCore* core = CC2kBenchCore::GetInstance();
        core->SetModelFolder(c.models);
        if (const int page = core_tool::AnswerPageCommand(
                c.command, c.args, *core, [core] { return core->GetC2kVersionInfo(); },
                [core] { return core->GetLastMessage(); }); page >= 0)
            return page;
        CC2kBenchCore::SResult r;
        if (c.command == QLatin1String("test"))
            r = core->RunTest(c.args.first(), c.request);
        else if (c.command == QLatin1String("stop") && core->StoppableTest().isEmpty()) {
            // A run of its own started no test: which page's stop, and with which request, it
            // cannot know.
            std::fprintf(stderr,
                         "%s: stop: this run started no test, so which to stop is not known: nothing was sent; a page's "
                         "test is stopped with op stop-afc, stop-rx, stop-tx or nsft-exit and the page's request\n",
                         kTool);
            return int(core_tool::kUsage);
        } else if (c.command == QLatin1String("stop"))
            r = core->RunStop();
        else
            r = RunOperation(core, c.args.first(), c.request);
        return core_tool::PrintOutcome(r);
    }, 1, core_tool::SPageNames{CC2kBenchCore::PageClassNames(), CC2kBenchCore::PageNames(), CC2kBenchCore::TestNames(),
                                              [] { return CC2kBenchCore::GetInstance()->GetAllSupportPage(); },
                                              [](const QString& page, const QString& models) {
                                                  CC2kBenchCore* core = CC2kBenchCore::GetInstance();
                                                  core->SetModelFolder(models);
                                                  return core->GetDataModel(page);
                                              },
                                              {},
                                              OperationPages(kOperations),
                                              // The fetches beside the RX and TX pages' Start.
                                              {{QStringLiteral("GetRssi"), CC2kBenchCore::GetTestPageName(CC2kBenchCore::kRxPage)},
                                               {QStringLiteral("GetRxGain"), CC2kBenchCore::GetTestPageName(CC2kBenchCore::kRxPage)},
                                               {QStringLiteral("GetTxGain"), CC2kBenchCore::GetTestPageName(CC2kBenchCore::kTxPage)},
                                               {QStringLiteral("TxSweep"), CC2kBenchCore::GetTestPageName(CC2kBenchCore::kTxPage)}}});
}
