// quil-mmrf-core: drives the MM Radio Bench's core without a window, on the target the
// connection settings name (the simulated handset unless chosen otherwise).
//
//   quil-mmrf-core [--profile FILE] [--journal] COMMAND
//     pages | model "<page>" | test "<page>" FILE | op NAME FILE
//     NAME: tas-info (the TAS states of every RAT, then the state of FILE's RAT), tas-state
//           (FILE's RAT from the states kept), cmr-rat (FILE's RAT from the report kept; a query
//           first with "test Cmr"), mipi-read, mipi-write, tadc-read, tadc-write, tadc-import,
//           tadc-export (the INI file named by FILE's "file" entry beside the model)
//
// A request FILE is a page model whose memberValue entries hold the page's values, list members
// by their texts ("GSM", "TAS-1", "MIPI 0"), as the page packages them. Output as
// quil-lte-core's: `pages` the page class names; `model` the compact model, then "message <last
// message>"; `test` and `op` "code <n>", "message <text>" and "model <compact JSON>";
// with --journal each device call "<function> <result> <detail>". Exit codes 0, 1 (request
// failed), 2 (wrong arguments), 3 (no target). No page of the bench runs a test until it is
// stopped, so the tool has no stop: a "stop" would send nothing, and is refused as no command.
#include <memory>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "Controller/CMultiRatCore.h"
#include "common/TIniFile.h"
#include "framework/tool/CoreToolSupport.h"

namespace {

const char* const kTool = "quil-mmrf-core";
const char* const kUsage =
    "usage: quil-mmrf-core [--profile FILE] [--journal] "
    "pages | model \"<page>\" | test \"<page>\" FILE | op NAME FILE\n"
    "  NAME: tas-info, tas-state, cmr-rat, mipi-read, mipi-write, tadc-read, tadc-write, tadc-import, tadc-export\n"
    "  no stop: no page runs a test until it is stopped (each test ends by itself)\n"
    "  the page of each operation's FILE (held to the handset's model of that page):\n"
    "    op tas-info FILE: CMultiRatTasDockWidget CMultiRatTasDockWidgetV7\n"
    "    op tas-state FILE: CMultiRatTasDockWidget CMultiRatTasDockWidgetV7\n"
    "    op cmr-rat FILE: CMultiRatCmrDockWidget\n"
    "    op mipi-read FILE: CMultiRatMipiDockWidget\n"
    "    op mipi-write FILE: CMultiRatMipiDockWidget\n";

using SResult = CMultiRatCore::SResult;

// One item transfer of the core, waited for; the model of a read or load from the item's data.
SResult Transfer(CMultiRatCore* core, const QString& operation, const std::string& request)
{
    const QJsonObject page = QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
    const bool mipi = operation.startsWith(QLatin1String("mipi"));
    const QStringList items{CMultiRatCore::GetItemName(mipi ? CMultiRatCore::kItemMipi : CMultiRatCore::kItemTadc)};
    std::unique_ptr<TIniFile> file;
    if (operation == QLatin1String("tadc-import") || operation == QLatin1String("tadc-export")) {
        const QString path = page.value(QStringLiteral("file")).toString();
        if (path.isEmpty())
            return {EQuilAppStatusCode_File_OperateFailed, QStringLiteral("The request names no \"file\"."), {}};
        file = std::make_unique<TIniFile>(path.toStdWString().c_str());
    }
    if (mipi)
        core->SetMipiCalibrationData(request);
    else if (operation == QLatin1String("tadc-write") || operation == QLatin1String("tadc-export"))
        core->SetTadcCalibrationData(request);
    if (operation.endsWith(QLatin1String("-read")))
        core->UploadFromFlashStart(items);
    else if (operation.endsWith(QLatin1String("-write")))
        core->DownloadToFlashStart(items);
    else if (operation == QLatin1String("tadc-import"))
        core->LoadFromFileStart(file.get(), items);
    else
        core->SaveToFileStart(file.get(), items);
    core->WaitForWorker();
    const SEachItemOperationResult item = core->GetItemResult(0);
    SResult r{item.m_resultCode, item.m_message, {}};
    if (operation == QLatin1String("tadc-export") && r.code == 0 && !file->SaveFile())
        r = {EQuilAppStatusCode_File_OperateFailed, QStringLiteral("The file cannot be written: ") + page.value(QStringLiteral("file")).toString(), {}};
    if (operation == QLatin1String("mipi-read"))
        r.model = core->GetMipiCalibrationData(request);
    else if (operation == QLatin1String("tadc-read") || operation == QLatin1String("tadc-import"))
        r.model = core->GetTadcCalibrationData(request);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    static const QStringList kOperations{QStringLiteral("tas-info"),   QStringLiteral("tas-state"),
                                         QStringLiteral("cmr-rat"),    QStringLiteral("mipi-read"),
                                         QStringLiteral("mipi-write"), QStringLiteral("tadc-read"),
                                         QStringLiteral("tadc-write"), QStringLiteral("tadc-import"),
                                         QStringLiteral("tadc-export")};
    static const QStringList kPlain{QStringLiteral("pages")};
    return core_tool::Run(argc, argv, kTool, kUsage, kPlain, kOperations, [](const core_tool::SCommand& c) {
        CMultiRatCore* core = CMultiRatCore::GetInstance();
        if (const int page = core_tool::AnswerPageCommand(c.command, c.args, *core, {}, [core] { return core->GetLastMessage(); }); page >= 0)
            return page;
        SResult r;
        const QString operation = c.command == QLatin1String("op") ? c.args.value(0) : QString();
        if (c.command == QLatin1String("test")) {
            r = core->RunTest(c.args.value(0), c.request);
        } else if (operation == QLatin1String("tas-info")) {
            r = core->RunQueryUtasInfo();
            r.model = core->GetUtasState(c.request);
        } else if (operation == QLatin1String("tas-state")) {
            r.model = core->GetUtasState(c.request);
        } else if (operation == QLatin1String("cmr-rat")) {
            r.model = core->GetCmrResultForRat(c.request);
        } else {
            r = Transfer(core, operation, c.request);
        }
        return core_tool::PrintOutcome(r);
    }, 1, core_tool::SPageNames{CMultiRatCore::PageClassNames(), CMultiRatCore::PageNames(), CMultiRatCore::TestNames(),
                                              [] { return CMultiRatCore::GetInstance()->GetAllSupportPage(); },
                                              [](const QString& page, const QString&) { return CMultiRatCore::GetInstance()->GetDataModel(page); },
                                              {},
                                              // The page whose button (or RAT choice) sends each operation.
                                              {{QStringLiteral("tas-info"), CMultiRatCore::GetPageName(CMultiRatCore::kPageTas)},
                                               {QStringLiteral("tas-state"), CMultiRatCore::GetPageName(CMultiRatCore::kPageTas)},
                                               {QStringLiteral("cmr-rat"), CMultiRatCore::GetPageName(CMultiRatCore::kPageCmr)},
                                               {QStringLiteral("mipi-read"), CMultiRatCore::GetPageName(CMultiRatCore::kPageMipi)},
                                               {QStringLiteral("mipi-write"), CMultiRatCore::GetPageName(CMultiRatCore::kPageMipi)}}});
}
