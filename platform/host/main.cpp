// QuilHost: loads the suite's plug-ins from a folder and opens them against the target
// (the simulated target unless the build names real libraries).
//
//   QuilHost [--plugin-dir D]                      a window listing the plug-ins of D
//   QuilHost [--plugin-dir D] --list               the names of the plug-ins of D
//   QuilHost --plugin-dir D --open NAME [--profile P] [--wait-init] [--screenshot out.png]
//            [--step STEP]... [--quit] [--timeout MS] [--max-stall] [--stall-limit MS] [--check-text]
//            [--read-work]
//                                                 one plug-in, scripted
#include "CHostApplication.h"
#include "CHostScript.h"
#include "CHostTarget.h"
#include "CHostUserSteps.h"
#include "CPluginCatalog.h"
#include "CQuilHostWindow.h"
#include "HostTrace.h"
#include "connection/QuilPaths.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QStatusBar>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace {

// The help's tail: every step the scripted run takes (from the steps' own table) and the exit
// codes, so a script's author needs nothing else.
QString StepsAndExitCodes()
{
    QString text = QStringLiteral("\nSteps (--step, in order, once the window is ready):\n");
    text += CHostUserSteps::HelpText();
    text += QStringLiteral("\nExit codes:\n");
    for (const SHostExitCode& code : CHostScript::ExitCodes())
        text += QStringLiteral("  %1  %2\n").arg(int(code.code)).arg(QLatin1String(code.what));
    return text;
}

bool IsOneOf(const char* argument, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (std::strcmp(argument, name) == 0)
            return true;
    return false;
}

// Qt ends the program with an abort when its window system cannot start: no display named, or
// one no X server serves or that refuses the host (two parallel `xvfb-run -a` that took the same
// number). A fatal message before the application exists is that; the run ends with its own
// exit code and the reason instead, which a script or a test can tell from a crash.
void WindowSystemFailed(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt's own lines (which display it could not reach) go out as its handler writes them.
    const QString line = qFormatLogMessage(type, context, message);
    if (!line.isNull())
        std::fprintf(stderr, "%s\n", qPrintable(line));
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr,
                 "QuilHost: the window system could not start (DISPLAY \"%s\"): name an X server this user may "
                 "open in DISPLAY, or run without a display with QT_QPA_PLATFORM=offscreen\n",
                 qgetenv("DISPLAY").constData());
    std::fflush(stderr);
    std::fflush(stdout);
    _exit(CHostScript::kNoDisplay);
}

// The host's options, in one place: read once before anything else, so an unknown option is
// told before a display is needed, and once with the application for the help and the values.
struct SHostOptions {
    explicit SHostOptions(const QString& pluginDirDefault)
        : pluginDir(QStringLiteral("plugin-dir"), QStringLiteral("Folder of the plug-ins."), QStringLiteral("folder"),
                    pluginDirDefault),
          list(QStringLiteral("list"), QStringLiteral("Prints the names of the plug-ins of the folder.")),
          open(QStringLiteral("open"),
               QStringLiteral("Opens the plug-in of this name (in any case, as --list prints it)."),
               QStringLiteral("name")),
          profile(QStringLiteral("profile"), QStringLiteral("Profile of the simulated target."),
                  QStringLiteral("file")),
          waitInit(QStringLiteral("wait-init"), QStringLiteral("Waits until the plug-in has built its window.")),
          screenshot(QStringLiteral("screenshot"), QStringLiteral("Writes a picture of the plug-in's window."),
                     QStringLiteral("png")),
          quit(QStringLiteral("quit"),
               QStringLiteral("Closes the window as a person does when the steps are done, and exits. "
                              "A run with --step ends after its last step without it too; "
                              "without steps the window stays open for a person.")),
          timeout(QStringLiteral("timeout"), QStringLiteral("Longest wait, and longest step, in milliseconds."),
                  QStringLiteral("ms"), QStringLiteral("60000")),
          step(QStringLiteral("step"),
               QStringLiteral("What a person does in the window once it is ready (repeatable; the "
                              "steps are listed below); --screenshot follows them. The text of a "
                              "step is typed as given, in any script."),
               QStringLiteral("step")),
          maxStall(QStringLiteral("max-stall"),
                   QStringLiteral("Prints at the end the longest time the window could not "
                                  "answer, from the open on (a 10 ms timer's longest gap).")),
          stallLimit(QStringLiteral("stall-limit"),
                     QStringLiteral("As --max-stall, and the run fails (exit 9) when the longest "
                                    "stall of any part of it is longer than MS milliseconds."),
                     QStringLiteral("MS")),
          readWork(QStringLiteral("read-work"),
                   QStringLiteral("Prints after each Read a step clicks (click, read-pages) the GUI thread's "
                                  "work from the Read's answer until the page is shown and the window idle, and "
                                  "its longest timer's turn: their processor time, or under valgrind's callgrind "
                                  "(--instr-atstart=no --collect-atstart=no) the name of the dumps that count "
                                  "their instructions.")),
          checkText(QStringLiteral("check-text"),
                    QStringLiteral("After the steps, lists every visible label, button, header or "
                                   "cell of every page whose text is cut, and fails when there is one."))
    {
    }
    QList<QCommandLineOption> All() const
    {
        return {pluginDir, list, open,     profile,    waitInit,  screenshot, quit,
                timeout,   step, maxStall, stallLimit, readWork, checkText};
    }

    const QCommandLineOption pluginDir;
    const QCommandLineOption list;
    const QCommandLineOption open;
    const QCommandLineOption profile;
    const QCommandLineOption waitInit;
    const QCommandLineOption screenshot;
    const QCommandLineOption quit;
    const QCommandLineOption timeout;
    const QCommandLineOption step;
    const QCommandLineOption maxStall;
    const QCommandLineOption stallLimit;
    const QCommandLineOption readWork;
    const QCommandLineOption checkText;
};

}  // namespace

int main(int argc, char* argv[])
{
    // The simulated target reads its profile when it is first used, so the profile is chosen
    // before anything else runs.
    QByteArray profileFile;
    // The help and the list need no display: they run without a GUI application, which aborts
    // where there is no display to open.
    bool needsNoDisplay = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc)
            profileFile = QByteArray(argv[i + 1]);
        else if (std::strncmp(argv[i], "--profile=", 10) == 0)
            profileFile = QByteArray(argv[i] + 10);
        needsNoDisplay = needsNoDisplay || IsOneOf(argv[i], {"--help", "-h", "-?", "--help-all", "--list"});
    }
    // The options are read before anything could need a display: an unknown one is told in the
    // suite's one line, also where no window system can start.
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        QCommandLineParser early;
        early.addHelpOption();
        early.addOptions(SHostOptions(QString()).All());
        if (!early.parse(arguments) && !early.unknownOptionNames().isEmpty()) {
            std::fprintf(stderr, "QuilHost: Unknown option '%s'.\n", qPrintable(early.unknownOptionNames().first()));
            return CHostScript::kUsage;
        }
    }
    if (!profileFile.isNull())
        qputenv("QUIL_SIM_PROFILE", profileFile);
    // Messages read as they always did, without their library's logging category in front
    // (QT_MESSAGE_PATTERN still takes precedence).
    qSetMessagePattern(QStringLiteral("%{message}"));
    // The application lives until the process ends: the offscreen platform leaves objects behind
    // when the application object is destroyed.
    if (!needsNoDisplay)
        qInstallMessageHandler(&WindowSystemFailed);
    static QCoreApplication* application =
        needsNoDisplay ? new QCoreApplication(argc, argv) : new CHostApplication(argc, argv);
    hosttrace::Install();
    QCoreApplication::setApplicationName(QStringLiteral("QuilHost"));
    // The forms are drawn for Arial's metrics. Liberation Sans has the same metrics (DejaVu Sans,
    // the fallback otherwise, is about an eighth wider and cuts their texts).
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loads the suite's plug-ins and opens them against the target.\n") +
                                     StepsAndExitCodes());
    parser.addHelpOption();
    const SHostOptions hostOptions(QuilPluginDir());
    const QCommandLineOption& pluginDir = hostOptions.pluginDir;
    const QCommandLineOption& list = hostOptions.list;
    const QCommandLineOption& open = hostOptions.open;
    const QCommandLineOption& waitInit = hostOptions.waitInit;
    const QCommandLineOption& screenshot = hostOptions.screenshot;
    const QCommandLineOption& quit = hostOptions.quit;
    const QCommandLineOption& timeout = hostOptions.timeout;
    const QCommandLineOption& step = hostOptions.step;
    const QCommandLineOption& maxStall = hostOptions.maxStall;
    const QCommandLineOption& stallLimit = hostOptions.stallLimit;
    const QCommandLineOption& checkText = hostOptions.checkText;
    const QCommandLineOption& readWork = hostOptions.readWork;
    parser.addOptions(hostOptions.All());
    parser.process(*application);

    if (parser.isSet(list)) {
        CPluginCatalog catalog;
        const QStringList skipped = catalog.Scan(parser.value(pluginDir));
        for (const QString& line : skipped)
            fprintf(stderr, "QuilHost: skipped %s\n", qPrintable(line));
        if (catalog.Count() == 0) {
            fprintf(stderr, "QuilHost: no plug-in in %s\n", qPrintable(parser.value(pluginDir)));
            return CHostScript::kNoSuchPlugin;
        }
        for (const QString& name : catalog.Names())
            printf("%s\n", qPrintable(name));
        return CHostScript::kOk;
    }
    // Without its file the target could only say that it did not connect.
    if (!profileFile.isNull()) {
        const QFileInfo profileInfo(QString::fromLocal8Bit(profileFile));
        const char* why = !profileInfo.exists()    ? "it does not exist"
                          : profileInfo.isDir()     ? "it is a folder, not a file"
                          : !profileInfo.isFile()   ? "it is not a regular file"
                          : !profileInfo.isReadable() ? "it cannot be read (Permission denied)"
                                                      : nullptr;
        if (why) {
            fprintf(stderr, "QuilHost: the profile %s cannot be used: %s\n", profileFile.constData(), why);
            return CHostScript::kConnectFailed;
        }
    }
    QApplication& app = *static_cast<QApplication*>(application);

    CHostTarget target;
    CPluginCatalog catalog;
    if (!parser.isSet(open)) {
        if (parser.isSet(waitInit) || parser.isSet(screenshot) || parser.isSet(quit) || parser.isSet(step) ||
            parser.isSet(maxStall) || parser.isSet(stallLimit) || parser.isSet(checkText) || parser.isSet(readWork)) {
            fprintf(stderr, "QuilHost: --wait-init, --screenshot, --step, --max-stall, --stall-limit, --check-text, "
                            "--read-work and --quit need --open\n");
            return CHostScript::kUsage;
        }
        QString error;
        target.Connect(&error);
        CQuilHostWindow window(&target, &catalog, parser.value(pluginDir));
        if (!error.isEmpty())
            window.statusBar()->showMessage(error);
        window.show();
        return app.exec();
    }

    SHostScriptOptions options;
    options.pluginDir = parser.value(pluginDir);
    options.pluginName = parser.value(open);
    options.waitInit = parser.isSet(waitInit);
    options.screenshot = parser.value(screenshot);
    options.quit = parser.isSet(quit);
    options.steps = parser.values(step);
    options.maxStall = parser.isSet(maxStall);
    if (parser.isSet(stallLimit)) {
        bool ok = false;
        options.stallLimitMs = parser.value(stallLimit).toInt(&ok);
        if (!ok || options.stallLimitMs < 0) {
            fprintf(stderr, "QuilHost: --stall-limit takes a whole number of milliseconds, not \"%s\"\n",
                    qPrintable(parser.value(stallLimit)));
            return CHostScript::kUsage;
        }
    }
    options.checkText = parser.isSet(checkText);
    options.readWork = parser.isSet(readWork);
    for (const QString& text : options.steps) {
        // Without a text the step would hold for any widget text and so prove nothing.
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.value(0) == QLatin1String("expect") && words.size() < 3) {
            fprintf(stderr, "QuilHost: --step \"%s\" needs a widget and a text: \"expect WIDGET TEXT\"\n",
                    qPrintable(text));
            return CHostScript::kUsage;
        }
    }
    bool isNumber = false;
    options.timeoutMs = parser.value(timeout).toInt(&isNumber);
    if (!isNumber || options.timeoutMs <= 0) {
        fprintf(stderr, "QuilHost: --timeout needs a positive number of milliseconds\n");
        return CHostScript::kUsage;
    }
    CHostScript script(&target, &catalog, options);
    const int code = script.Run();
    if (script.EndsAfterRun() || code != CHostScript::kOk)
        return code;
    return app.exec();
}
