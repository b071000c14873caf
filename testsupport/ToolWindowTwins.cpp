#include "testsupport/ToolWindowTwins.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include "framework/check/DisplayRuleTable.h"
#include "framework/check/ModelVocabulary.h"
#include "framework/check/PageForm.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/RequestValueCheck.h"
#include "framework/model/ValueKinds.h"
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

// The page's designer form, read from the checkout as the tool reads its copy.
QList<page_form::SFormWidget> FormWidgets(const QString& className)
{
    const QString name = className.mid(1) + QStringLiteral(".ui");
    QDirIterator forms(QString::fromUtf8(SourceDir()) + QStringLiteral("/plugins"), {name}, QDir::Files, QDirIterator::Subdirectories);
    QList<page_form::SFormWidget> widgets;
    while (forms.hasNext()) {
        QFile file(forms.next());
        QString rules;
        QString error;
        if (file.fileName().contains(QLatin1String("_radio_bench/View/")) && file.open(QIODevice::ReadOnly) &&
            page_form::ReadFormWidgets(&file, file.fileName(), &widgets, &rules, &error))
            return widgets;
        widgets.clear();
    }
    return widgets;
}

// The request with every member a person can change on the page changed (see
// CompareToolWithWindow), and the host steps that change them on the page, in that order.
struct SChangedRequest {
    QJsonObject request;
    QStringList steps;
};

SChangedRequest ChangedRequest(const QJsonObject& model, const QString& className)
{
    const QList<page_form::SFormWidget> widgets = FormWidgets(className);
    const request_check::SPageForm form = page_form::BoxesOf(widgets);
    SChangedRequest changed{request_check::CompletedRequest(model, form), {}};
    if (!form.known)
        return changed;
    QHash<QString, QString> classOf;
    QSet<QString> unreachable;
    // A stack's pages show one at a time (what its selector picks): the boxes on them, and the
    // selector, stay as a fresh page shows them.
    for (const page_form::SFormWidget& widget : widgets) {
        classOf.insert(binding::PathOfObjectName(widget.name), widget.className);
        for (int up = widget.parent; up >= 0; up = widgets.at(up).parent)
            if (widgets.at(up).className == QLatin1String("QStackedWidget"))
                unreachable.insert(binding::PathOfObjectName(widget.name));
    }
    QString rulesText;
    for (const page_form::SFormWidget& widget : widgets)
        if (widget.parent < 0)
            rulesText = widget.properties.value(QStringLiteral("displayRules"));
    QStringList problems;
    for (const SDisplayRule& rule : ParseDisplayRules(rulesText, &problems))
        if (rule.kind->rule == EDisplayRule::StackFollowsSelector && !rule.widgets.isEmpty())
            unreachable.insert(binding::PathOfObjectName(rule.widgets.first()));
    const QString iface = QStringLiteral("cmdIf");
    // The members of the request's single-widget groups in form order, publishers before the
    // members that subscribe to them (whose boxes their choice sets anew).
    struct SMember {
        QString group;
        QString name;
        QString path;  // below the interface
        int depth = 0;
    };
    QList<SMember> members;
    const QJsonObject groups = model.value(iface).toObject().value(QStringLiteral("request")).toObject();
    for (const page_form::SFormWidget& widget : widgets) {
        const QString path = binding::PathOfObjectName(widget.name);
        if (!form.boxes.contains(path) || !path.startsWith(QLatin1String("cmdIf.request.")))
            continue;
        const QString group = path.section(QLatin1Char('.'), 2, 2);
        if (groups.value(group).toObject().value(QStringLiteral("groupType")).toInt() != 1 ||
            path.section(QLatin1Char('.'), 3, 3) != QLatin1String("memberProperty"))
            continue;
        members.append({group, path.section(QLatin1Char('.'), 4), path.mid(iface.size() + 1), 0});
    }
    const auto propertyOf = [&](const QString& path) {
        return GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path).toObject();
    };
    const auto setsOnChoice = [&](const QString& publisher, const QString& subscriber) {
        return value_kinds::PublishesValueTo(model, iface, publisher, subscriber);
    };
    for (int pass = 0; pass < 5; ++pass)
        for (SMember& member : members)
            for (const SMember& other : members)
                if (setsOnChoice(other.path, member.path))
                    member.depth = std::max(member.depth, std::min(other.depth + 1, 5));
    std::stable_sort(members.begin(), members.end(), [](const SMember& a, const SMember& b) { return a.depth < b.depth; });
    for (const SMember& member : members) {
        const QJsonObject property = propertyOf(member.path);
        const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
        const value_kinds::SValueKind* kind = value_kinds::Find(trait.value(QStringLiteral("dataType")).toString());
        const QString widgetClass = classOf.value(iface + QLatin1Char('.') + member.path);
        // Only a box a person can change: shown, on, and not switched on or off by another's choice.
        if (kind == nullptr || unreachable.contains(iface + QLatin1Char('.') + member.path) ||
            property.value(QStringLiteral("defaultSupport")).toInt() == 0 ||
            property.value(QStringLiteral("defaultEnableStatus")).toInt() == 0 || trait.contains(QStringLiteral("enableStatusPair")) ||
            !(widgetClass == QLatin1String("QComboBox") || widgetClass == QLatin1String("QSpinBox") ||
              widgetClass == QLatin1String("QDoubleSpinBox") || widgetClass == QLatin1String("QCheckBox")))
            continue;
        const QString valuePath = iface + QStringLiteral(".request.") + member.group + QStringLiteral(".memberValue.") + member.name;
        const QString current = GetJsonValueByPathConst(changed.request, valuePath).toString();
        const QJsonValue content = value_kinds::Selected(changed.request, iface, property, value_kinds::RequestValue).content;
        QStringList candidates;
        const QString dataType = QLatin1String(kind->dataType);
        if (dataType == QLatin1String("boolean")) {
            candidates << (current == QLatin1String("true") ? QStringLiteral("false") : QStringLiteral("true"));
        } else if (kind->hasEntries) {
            for (const QJsonValue& entry : content.toArray())
                candidates << entry.toString();
        } else if (kind->isNumber) {
            const QJsonObject limits = content.toObject();
            const int decimals = kind->isDecimal ? (trait.value(QStringLiteral("decimals")).isDouble() ? trait.value(QStringLiteral("decimals")).toInt() : 2) : 0;
            for (const double number : {current.toDouble() + 1, current.toDouble() - 1, limits.value(QStringLiteral("min")).toDouble(),
                                        limits.value(QStringLiteral("max")).toDouble()})
                candidates << (kind->isDecimal ? QString::number(number, 'f', decimals) : QString::number(qlonglong(number)));
        }
        QString chosen;
        for (const QString& candidate : candidates) {
            if (candidate != current && value_kinds::TextFault(*kind, candidate, content, true, current).isEmpty() &&
                (!kind->hasEntries || !content.toArray().isEmpty())) {
                chosen = candidate;
                break;
            }
        }
        if (chosen.isNull())
            continue;
        // The member changed, and what subscribes to it (at any remove) as its choice sets it.
        QJsonObject request = changed.request;
        ModifyJsonValueByPath(request, valuePath, chosen);
        QStringList followers{member.path};
        for (bool grew = true; grew;) {
            grew = false;
            for (const SMember& other : members) {
                if (followers.contains(other.path))
                    continue;
                if (std::any_of(followers.begin(), followers.end(), [&](const QString& p) { return setsOnChoice(p, other.path); })) {
                    followers << other.path;
                    grew = true;
                }
            }
        }
        for (int i = 1; i < followers.size(); ++i) {
            const QString path = followers.at(i);
            QJsonObject values = GetJsonValueByPathConst(request, iface + QLatin1Char('.') + path.section(QLatin1Char('.'), 0, 1) +
                                                                      QStringLiteral(".memberValue")).toObject();
            values.remove(path.section(QLatin1Char('.'), 3));
            ModifyJsonValueByPath(request, iface + QLatin1Char('.') + path.section(QLatin1Char('.'), 0, 1) + QStringLiteral(".memberValue"),
                                  values);
        }
        changed.request = request_check::CompletedRequest(request, form);
        changed.steps << QStringLiteral("set %1 %2").arg(QString(iface + QLatin1Char('.') + member.path).replace(QLatin1Char('.'), QLatin1Char('_')), chosen);
    }
    return changed;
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
                                       const std::vector<std::pair<QString, QString>>& classes, const STwinValues& values)
{
    SToolWindowTwins twins;
    int testPages = 0;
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
            SChangedRequest changed;
            if (values.changed) {
                if (testPages++ % std::max(1, values.stride) != 0)
                    continue;
                changed = ChangedRequest(QJsonDocument::fromJson(model.toUtf8()).object(), className);
                if (changed.steps.isEmpty()) {
                    ++twins.unchanged;
                    continue;
                }
            }
            const QString file = tool.WriteFile(
                QStringLiteral("request.json"),
                values.changed ? QString::fromUtf8(QJsonDocument(changed.request).toJson(QJsonDocument::Compact)) : model);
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
            QStringList hostArgs{QStringLiteral("--plugin-dir"), QString::fromUtf8(PluginDir()), QStringLiteral("--profile"), profilePath,
                                 QStringLiteral("--open"), plugin, QStringLiteral("--step"), QStringLiteral("page ") + className};
            for (const QString& step : changed.steps)
                hostArgs << QStringLiteral("--step") << step;
            hostArgs << QStringLiteral("--step") << QStringLiteral("press m_start") << QStringLiteral("--quit");
            const int exit = host.Run(hostArgs);
            if (exit == 7 && (host.Output() + host.ErrorOutput()).contains(QLatin1String("\"press m_start\""))) {
                ++twins.startless;
                continue;
            }
            // A step the window did not take (a box hidden or off) is the comparison's fault; a
            // start the handset refused (its box left open at the close) is compared as it went.
            const QStringList said = host.ErrorOutput().split(QLatin1Char('\n')).filter(QStringLiteral("QuilHost: step \"set "));
            if (exit != 0 && !said.isEmpty()) {
                ++twins.differing;
                twins.wrong << QStringLiteral("%1 on %2, page %3: the window did not take the steps %4 (exit %5): %6")
                                   .arg(program, profile, className, changed.steps.join(QStringLiteral(", ")))
                                   .arg(exit)
                                   .arg(said.join(QStringLiteral("; ")));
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
                twins.wrong << QStringLiteral("%1 on %2, page %3 (%4)%7: the window sent\n  %5\nthe tool\n  %6")
                                   .arg(program, profile, className, pageName, fromWindow.join(QStringLiteral("\n  ")),
                                        fromTool.join(QStringLiteral("\n  ")),
                                        changed.steps.isEmpty() ? QString() : QStringLiteral(" after ") + changed.steps.join(QStringLiteral(", ")));
            }
        }
    }
    return twins;
}

void ExpectToolSendsWhatTheWindowSends(const QString& program, const QString& plugin, const QStringList& profiles,
                                       const std::vector<std::pair<QString, QString>>& classes, const STwinValues& values)
{
    const SToolWindowTwins twins = CompareToolWithWindow(program, plugin, profiles, classes, values);
    EXPECT_GT(twins.pages, 0) << program.toStdString();
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
    std::printf("%s%s: %d pages compared, %d differ, %d without a Start or a test, %d with nothing to change\n",
                qPrintable(program), values.changed ? " (values changed)" : "", twins.pages, twins.differing,
                twins.startless, twins.unchanged);
}

STwinValues ChangedTwinValues(int ciStride)
{
    return {true, qEnvironmentVariableIntValue("QUIL_TOOLTWIN_FULL") == 0 ? ciStride : 1};
}

}  // namespace quiltest
