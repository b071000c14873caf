// quil-lte-core: drives the LTE Radio Bench's core without a window, on the target the
// connection settings name (the simulated handset unless chosen otherwise).
//
//   quil-lte-core [--profile FILE] [--models DIR] [--journal] COMMAND
//     pages | version | model "<page>" | test "<page>" FILE | stop | mm-stop | op NAME FILE
//
// Output, one item a line: `pages` the page class names; `version` the generation name; `model`
// the compact model, then "message <last message>"; `test`, `stop`, `mm-stop` and `op`
// "code <n>", "message <text>" (line breaks as \n) and "model <compact JSON>". With --journal,
// then each device call the target received: "<function> <result> <detail>". The exit code is
// 0, 1 when the request failed, 2 for wrong arguments, 3 when the target cannot be connected.
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QStringList>

#include "Controller/CLteBenchCore.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "QuilSimControl.h"

namespace {

const char* const kUsage =
    "usage: quil-lte-core [--profile FILE] [--models DIR] [--journal] "
    "pages | version | model \"<page>\" | test \"<page>\" FILE | stop | mm-stop | op NAME FILE\n"
    "  NAME: fetch-report, fetch-forced-report, clean-report, reset-counter, rssi-search, route, pd, second-path\n";

void Print(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

void PrintResult(const CLteBenchCore::SResult& r)
{
    Print(QStringLiteral("code %1").arg(r.code));
    Print(QStringLiteral("message ") + OneLine(r.message));
    Print(QStringLiteral("model ") + QString::fromStdString(r.model));
}

bool ReadRequest(const QString& path, std::string* request)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quil-lte-core: cannot read %s\n", qPrintable(path));
        return false;
    }
    *request = file.readAll().toStdString();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The output is the answer alone; QT_LOGGING_RULES brings the debug lines back.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    QStringList args = app.arguments().mid(1);
    QString models;
    bool journal = false;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--journal")) {
            journal = true;
        } else if ((option == QLatin1String("--profile") || option == QLatin1String("--models")) && !args.isEmpty()) {
            const QString value = args.takeFirst();
            if (option == QLatin1String("--models"))
                models = value;
            else {
                std::string error;
                if (!quilsim::LoadProfile(value.toStdString(), &error)) {
                    std::fprintf(stderr, "quil-lte-core: %s\n", error.c_str());
                    return 2;
                }
            }
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString command = args.takeFirst();
    static const QStringList kOperations{
        QStringLiteral("fetch-report"), QStringLiteral("fetch-forced-report"), QStringLiteral("clean-report"),
        QStringLiteral("reset-counter"), QStringLiteral("rssi-search"), QStringLiteral("route"), QStringLiteral("pd"),
        QStringLiteral("second-path")};
    const bool known = (args.isEmpty() && (command == QLatin1String("pages") || command == QLatin1String("version") ||
                                           command == QLatin1String("stop") || command == QLatin1String("mm-stop"))) ||
                       (args.size() == 1 && command == QLatin1String("model")) ||
                       (args.size() == 2 && command == QLatin1String("test")) ||
                       (args.size() == 2 && command == QLatin1String("op") && kOperations.contains(args.first()));
    if (!known) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string request;
    if ((command == QLatin1String("test") || command == QLatin1String("op")) && !ReadRequest(args.at(1), &request))
        return 2;

    if (CConnectionCtrl::GetInstance()->Connect(CConnectionDataModel::GetInstance()->GetConnectionSettings()) != 0) {
        std::fprintf(stderr, "quil-lte-core: the target could not be connected\n");
        return 3;
    }
    quilsim::ClearJournal();
    CLteBenchCore* core = CLteBenchCore::GetInstance();
    core->SetModelFolder(models);

    int exitCode = 0;
    if (command == QLatin1String("pages")) {
        for (const QString& page : core->GetAllSupportPage())
            Print(page);
    } else if (command == QLatin1String("version")) {
        Print(core->GetLteVersionInfo());
    } else if (command == QLatin1String("model")) {
        Print(QString::fromStdString(core->GetDataModel(args.first())));
        Print(QStringLiteral("message ") + OneLine(core->GetLastMessage()));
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
        PrintResult(r);
        exitCode = r.code == 0 ? 0 : 1;
    }
    if (journal)
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            Print(QStringLiteral("%1 %2 %3")
                      .arg(QString::fromStdString(e.function))
                      .arg(e.result)
                      .arg(QString::fromStdString(e.detail)));
    CConnectionCtrl::GetInstance()->Disconnect(CConnectionDataModel::GetInstance()->GetConnectionSettings());
    return exitCode;
}
