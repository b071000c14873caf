#include "testsupport/ToolWindowTwins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

#include <algorithm>
#include <csignal>

namespace quiltest {

namespace {

QString ProfilePath(const QString& name)
{
    return QString::fromUtf8(SourceDir()) + QStringLiteral("/examples/profiles/") + name + QStringLiteral(".ini");
}

QStringList JournalLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString FunctionOf(const QString& line)
{
    return line.section(QLatin1Char(' '), 0, 0);
}

// The calls of those functions, in their order.
QStringList Only(const QStringList& calls, const QSet<QString>& functions)
{
    QStringList kept;
    for (const QString& call : calls)
        if (functions.contains(FunctionOf(call)))
            kept << call;
    return kept;
}

}  // namespace

QStringList TwinProfiles(const QString& family, const QStringList& spread)
{
    if (qEnvironmentVariableIntValue("QUIL_TOOLTWIN_FULL") == 0)
        return spread;
    QStringList names;
    const QDir folder(QString::fromUtf8(SourceDir()) + QStringLiteral("/examples/profiles"));
    for (const QFileInfo& file : folder.entryInfoList({family + QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        names << file.completeBaseName();
    return names;
}

SToolWindowTwins CompareToolWithWindow(const QString& program, const QString& plugin, const QStringList& profiles,
                                       const std::vector<std::pair<QString, QString>>& classes)
{
    SToolWindowTwins twins;
    for (const QString& profile : profiles) {
        const QString profilePath = ProfilePath(profile);
        CProgramRun pages(program);
        pages.KeepStateInMemory();
        if (pages.Run({QStringLiteral("--profile"), profilePath, QStringLiteral("pages")}) != 0)
            continue;  // a handset the tool does not serve
        const QStringList offered = pages.Output().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const auto& entry : classes) {
            const QString& className = entry.first;
            const QString& pageName = entry.second;
            if (pageName.isEmpty() || !offered.contains(className))
                continue;
            CProgramRun tool(program);
            tool.KeepStateInMemory();
            tool.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), tool.Path(QStringLiteral("model.log")));
            if (tool.Run({QStringLiteral("--profile"), profilePath, QStringLiteral("model"), className}) != 0)
                continue;
            const QString model = tool.Output().section(QLatin1Char('\n'), 0, 0);
            if (model == QLatin1String("{}") || model.isEmpty())
                continue;
            // What the model asked (the connection, the capability queries) is no part of the test.
            QSet<QString> asked;
            for (const QString& call : JournalLines(tool.Path(QStringLiteral("model.log"))))
                asked << FunctionOf(call);
            // The tool's test, ended once it has sent more calls than a fresh page's window sends
            // before its close stops it (a sweep of a fresh page's limits takes minutes).
            const QString file = tool.WriteFile(QStringLiteral("request.json"), model);
            CProgramRun test(program);
            test.KeepStateInMemory();
            const QString journal = test.Path(QStringLiteral("calls.log"));
            test.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), journal);
            test.Start({QStringLiteral("--profile"), profilePath, QStringLiteral("test"), pageName, file});
            constexpr int enough = 256;
            QuilWaitFor([&] { return !test.IsRunning() || JournalLines(journal).size() > enough; }, 60000);
            if (test.IsRunning())
                test.Signal(SIGKILL);
            test.Finish();
            const QStringList testCalls = JournalLines(journal);
            QSet<QString> sent;
            for (const QString& call : testCalls)
                if (!asked.contains(FunctionOf(call)))
                    sent << FunctionOf(call);
            if (sent.isEmpty()) {
                ++twins.startless;
                continue;
            }
            // The window on a fresh handset: the page raised, its Start pressed, the window closed
            // as a person does (its close waits for the start's answer, and stops a sweep after
            // its first point).
            CProgramRun host(QStringLiteral("QuilHost"));
            QDir().mkpath(host.Path(QStringLiteral("state")));
            host.SetEnv(QStringLiteral("QUIL_SIM_STATE"), host.Path(QStringLiteral("state")));
            host.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), host.Path(QStringLiteral("calls.log")));
            host.SetEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            host.SetEnv(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false;*.info=false"));
            const int exit = host.Run({QStringLiteral("--plugin-dir"), QString::fromUtf8(PluginDir()), QStringLiteral("--profile"), profilePath,
                                       QStringLiteral("--open"), plugin, QStringLiteral("--step"), QStringLiteral("page ") + className,
                                       QStringLiteral("--step"), QStringLiteral("press m_start"), QStringLiteral("--quit")});
            if (exit == 7 && (host.Output() + host.ErrorOutput()).contains(QLatin1String("m_start"))) {
                ++twins.startless;
                continue;
            }
            const QStringList windowCalls = JournalLines(host.Path(QStringLiteral("calls.log")));
            const QStringList fromTool = Only(testCalls, sent);
            const QStringList fromWindow = Only(windowCalls, sent);
            ++twins.pages;
            // The shorter side's calls begin the other's: the window's close stops a test that runs
            // until it is stopped (calls after the tool's) and a sweep after its point (the tool
            // goes on), and the tool's own run is ended once it went well past the window's.
            const int both = int(std::min(fromWindow.size(), fromTool.size()));
            const bool same = both > 0 && fromTool.mid(0, both) == fromWindow.mid(0, both);
            if (!same) {
                ++twins.differing;
                twins.wrong << QStringLiteral("%1 on %2, page %3 (%4): the window sent\n  %5\nthe tool\n  %6")
                                   .arg(program, profile, className, pageName, fromWindow.join(QStringLiteral("\n  ")),
                                        fromTool.join(QStringLiteral("\n  ")));
            }
        }
    }
    return twins;
}

void ExpectToolSendsWhatTheWindowSends(const QString& program, const QString& plugin, const QStringList& profiles,
                                       const std::vector<std::pair<QString, QString>>& classes)
{
    const SToolWindowTwins twins = CompareToolWithWindow(program, plugin, profiles, classes);
    EXPECT_GT(twins.pages, 0) << program.toStdString();
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
    std::printf("%s: %d pages compared, %d differ, %d without a Start or a test\n", qPrintable(program), twins.pages,
                twins.differing, twins.startless);
}

}  // namespace quiltest
