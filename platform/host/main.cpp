// QuilHost: loads the suite's plug-ins from a folder and opens them against the target
// (the simulated target unless the build names real libraries).
//
//   QuilHost [--plugin-dir D]                      a window listing the plug-ins of D
//   QuilHost --plugin-dir D --open NAME [--profile P] [--wait-init] [--screenshot out.png]
//            [--step STEP]... [--quit] [--timeout MS] [--max-stall] [--stall-limit MS] [--check-text]
//                                                 one plug-in, scripted
#include "CHostScript.h"
#include "CHostTarget.h"
#include "CPluginCatalog.h"
#include "CQuilHostWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QStatusBar>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // The simulated target reads its profile when it is first used, so the profile is chosen
    // before anything else runs.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc)
            qputenv("QUIL_SIM_PROFILE", QByteArray(argv[i + 1]));
        else if (std::strncmp(argv[i], "--profile=", 10) == 0)
            qputenv("QUIL_SIM_PROFILE", QByteArray(argv[i] + 10));
    }
    // Messages read as they always did, without their library's logging category in front
    // (QT_MESSAGE_PATTERN still takes precedence).
    qSetMessagePattern(QStringLiteral("%{message}"));
    // The application lives until the process ends: the offscreen platform leaves objects behind
    // when the application object is destroyed.
    static QApplication* application = new QApplication(argc, argv);
    QApplication& app = *application;
    QApplication::setApplicationName(QStringLiteral("QuilHost"));
    // The forms are drawn for Arial's metrics. Liberation Sans has the same metrics (DejaVu Sans,
    // the fallback otherwise, is about an eighth wider and cuts their texts).
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loads the suite's plug-ins and opens them against the target."));
    parser.addHelpOption();
    const QCommandLineOption pluginDir(QStringLiteral("plugin-dir"), QStringLiteral("Folder of the plug-ins."),
                                       QStringLiteral("folder"),
                                       QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("../lib/plugins")));
    const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Opens the plug-in of this name."),
                                  QStringLiteral("name"));
    const QCommandLineOption profile(QStringLiteral("profile"), QStringLiteral("Profile of the simulated target."),
                                     QStringLiteral("file"));
    const QCommandLineOption waitInit(QStringLiteral("wait-init"),
                                      QStringLiteral("Waits until the plug-in has built its window."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Writes a picture of the plug-in's window."),
                                        QStringLiteral("png"));
    const QCommandLineOption quit(QStringLiteral("quit"), QStringLiteral("Exits when the steps are done."));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QStringLiteral("Longest wait, and longest step, in milliseconds."),
                                     QStringLiteral("ms"), QStringLiteral("60000"));
    const QCommandLineOption step(QStringLiteral("step"),
                                  QStringLiteral("What a person does in the window once it is ready (repeatable, "
                                                 "see CHostUserSteps.h): \"edit TABLE ROW COLUMN TEXT\", "
                                                 "\"type FIELD TEXT\", \"click BUTTON\", \"press BUTTON\", "
                                                 "\"wait-busy\", \"wait-idle\", \"expect WIDGET TEXT\", "
                                                 "\"shot FILE\", \"shot-busy FILE\", \"expect-box TEXT\", \"allow-box TEXT\" (leading), "
                                                 "\"file PATH\", \"page PAGE\", \"set WIDGET VALUE\", "
                                                 "\"expect-status TEXT\", \"expect-cell TABLE ROW COLUMN TEXT\", "
                                                 "\"expect-any TEXT\", \"expect-rows TABLE N\", \"drag WIDGET X1 Y1 X2 Y2\", "
                                                 "\"handset PROFILE\", \"reset\", "
                                                 "\"stall-from-here\"; "
                                                 "--screenshot follows them."),
                                  QStringLiteral("step"));
    const QCommandLineOption maxStall(QStringLiteral("max-stall"),
                                      QStringLiteral("Prints at the end the longest time the window could not "
                                                     "answer, from the open on (a 10 ms timer's longest gap)."));
    const QCommandLineOption stallLimit(QStringLiteral("stall-limit"),
                                        QStringLiteral("As --max-stall, and the run fails (exit 9) when the longest "
                                                       "stall is longer than MS milliseconds."),
                                        QStringLiteral("MS"));
    const QCommandLineOption checkText(QStringLiteral("check-text"),
                                       QStringLiteral("After the steps, lists every visible label, button, header or "
                                                      "cell of every page whose text is cut, and fails when there is one."));
    parser.addOptions(
        {pluginDir, open, profile, waitInit, screenshot, quit, timeout, step, maxStall, stallLimit, checkText});
    parser.process(app);

    CHostTarget target;
    CPluginCatalog catalog;
    if (!parser.isSet(open)) {
        if (parser.isSet(waitInit) || parser.isSet(screenshot) || parser.isSet(quit) || parser.isSet(step) ||
            parser.isSet(maxStall) || parser.isSet(stallLimit) || parser.isSet(checkText)) {
            fprintf(stderr, "QuilHost: --wait-init, --screenshot, --step, --max-stall, --stall-limit, --check-text and "
                            "--quit need --open\n");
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
    if (options.quit || code != CHostScript::kOk)
        return code;
    return app.exec();
}
