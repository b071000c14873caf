#include "testsupport/ToolSendSweep.h"
#include "testsupport/HeldWord.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

#include "framework/check/ModelVocabulary.h"
#include "framework/check/DisplayRuleTable.h"
#include "framework/check/PageForm.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/RequestValueCheck.h"
#include "framework/model/ValueKinds.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"
#include "testsupport/ToolWindowTwins.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

namespace quiltest {

namespace {

const QString kSendIface = QStringLiteral("cmdIf");

QString SendProfilePath(const QString& name)
{
    return QString::fromUtf8(SourceDir()) + QStringLiteral("/examples/profiles/") + name + QStringLiteral(".ini");
}

// The page's designer form as the checkout holds it, and the display rules of its top widget.
QList<page_form::SFormWidget> SendFormWidgets(const QString& className, QString* rules)
{
    const QString name = className.mid(1) + QStringLiteral(".ui");
    QDirIterator forms(QString::fromUtf8(SourceDir()) + QStringLiteral("/plugins"), {name}, QDir::Files, QDirIterator::Subdirectories);
    QList<page_form::SFormWidget> widgets;
    while (forms.hasNext()) {
        QFile file(forms.next());
        QString error;
        if (file.fileName().contains(QLatin1String("_radio_bench/View/")) && file.open(QIODevice::ReadOnly) &&
            page_form::ReadFormWidgets(&file, file.fileName(), &widgets, rules, &error))
            return widgets;
        widgets.clear();
    }
    return widgets;
}

// A box of the request's single-widget groups: where its value goes, its widget's class, and
// why its form says its record does not carry it (empty: it does).
struct SSendBox {
    QString group;
    QString name;
    QString widgetClass;
    QString notSent;
    int decimals = -1;  // a decimal box's, as its trait or form sets them
    int cell = -1;      // a table's cell: its index in the member's row (else -1)
    QString Path() const { return QStringLiteral("request.") + group + QStringLiteral(".memberProperty.") + name; }
    QString ValuePath() const { return kSendIface + QStringLiteral(".request.") + group + QStringLiteral(".memberValue.") + name; }
    // The box itself: a table's cell apart from the other cells of its row.
    QString Key() const { return cell < 0 ? Path() : Path() + QStringLiteral("[%1]").arg(cell); }
    QString Label() const { return cell < 0 ? ValuePath() : ValuePath() + QStringLiteral("[%1]").arg(cell); }
};

// What the box holds in `request`: a cell its entry of the member's row.
QString BoxValue(const QJsonObject& request, const SSendBox& box)
{
    const QJsonValue value = GetJsonValueByPathConst(request, box.ValuePath());
    if (box.cell < 0)
        return value.toString();
    const QJsonValue entry = value.toArray().at(box.cell);
    return entry.isDouble() ? QString::number(entry.toDouble(), 'g', 15) : entry.toString();
}

// One state of the page a person brings about before setting a box: the values of the choices
// that bring it (none: a fresh page).
using SContext = std::vector<std::pair<SSendBox, QString>>;

QJsonObject WithValues(QJsonObject model, const SContext& values)
{
    for (const auto& [box, value] : values) {
        QJsonObject iface = model.value(kSendIface).toObject();
        QJsonObject part = iface.value(QStringLiteral("request")).toObject();
        QJsonObject group = part.value(box.group).toObject();
        QJsonObject given = group.value(QStringLiteral("memberValue")).toObject();
        if (box.cell < 0) {
            given.insert(box.name, value);
        } else {
            // A cell goes with its row: the row given so far, else the one a fresh page shows.
            QJsonArray row = given.value(box.name).toArray();
            if (!given.value(box.name).isArray())
                row = group.value(QStringLiteral("memberProperty"))
                          .toObject()
                          .value(box.name)
                          .toObject()
                          .value(QStringLiteral("trait"))
                          .toObject()
                          .value(QStringLiteral("defaultValue"))
                          .toArray();
            while (row.size() <= box.cell)
                row.append(row.isEmpty() ? QJsonValue(value) : row.last());
            row.replace(box.cell, value);
            given.insert(box.name, row);
        }
        group.insert(QStringLiteral("memberValue"), given);
        part.insert(box.group, group);
        iface.insert(QStringLiteral("request"), part);
        model.insert(kSendIface, iface);
    }
    return model;
}

QString ContextText(const SContext& context)
{
    QStringList parts;
    for (const auto& [box, value] : context)
        parts << box.group + QLatin1Char('.') + box.name + (box.cell < 0 ? QString() : QStringLiteral("[%1]").arg(box.cell)) +
                     QStringLiteral("=\"") + value + QLatin1Char('"');
    return parts.isEmpty() ? QStringLiteral("a fresh page") : parts.join(QStringLiteral(", "));
}

// A page's boxes from its model and form, and the states its stacks bring.
struct SSendPage {
    QString className;
    QString pageName;
    QJsonObject model;
    QSet<QString> asked;  // the functions its model's queries called
    request_check::SPageForm form;
    QJsonObject fresh;  // the request a fresh page sends (request_check::FreshRequest)
    QList<SSendBox> boxes;
    QList<SContext> contexts;
    // The judgements of requests made from the model (see Judgement), by the values set.
    std::shared_ptr<QHash<QString, QString>> judged = std::make_shared<QHash<QString, QString>>();
};

bool IsSendBox(const QString& widgetClass)
{
    return widgetClass == QLatin1String("QComboBox") || widgetClass == QLatin1String("QSpinBox") ||
           widgetClass == QLatin1String("CWordSpinBox") ||
           widgetClass == QLatin1String("QDoubleSpinBox") || widgetClass == QLatin1String("QCheckBox");
}

QJsonObject SendProperty(const QJsonObject& model, const SSendBox& box)
{
    return GetJsonValueByPathConst(model, kSendIface + QLatin1Char('.') + box.Path()).toObject();
}

const value_kinds::SValueKind* KindOf(const QJsonObject& property)
{
    return value_kinds::Find(property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("dataType")).toString());
}

QStringList OtherValues(const QJsonObject& request, const SSendBox& box);

bool ReadSendPage(const QString& program, const QString& profile, SSendPage* page, bool everyCell, bool everyEntry)
{
    const SFreshToolRun& printed = FreshPageModel(program, SendProfilePath(profile), page->className);
    const QString text = printed.exit == 0 ? printed.output.section(QLatin1Char('\n'), 0, 0) : QString();
    page->model = QJsonDocument::fromJson(text.toUtf8()).object();
    if (page->model.isEmpty())
        return false;
    page->asked = printed.JournalFunctions();
    QString rules;
    const QList<page_form::SFormWidget> widgets = SendFormWidgets(page->className, &rules);
    page->form = page_form::BoxesOf(widgets, rules);
    if (!page->form.known)
        return false;
    page->fresh = request_check::FreshRequest(page->model, page->form);
    const QJsonObject groups = page->model.value(kSendIface).toObject().value(QStringLiteral("request")).toObject();
    QHash<QString, SSendBox> byName;
    for (const page_form::SFormWidget& widget : widgets) {
        if (!binding::IsBindingName(widget.name) || widget.name.contains(QLatin1String("caption")))
            continue;
        const QString path = binding::PathOfObjectName(widget.name);
        if (!path.startsWith(QLatin1String("cmdIf.request.")) || path.section(QLatin1Char('.'), 3, 3) != QLatin1String("memberProperty"))
            continue;
        const QString group = path.section(QLatin1Char('.'), 2, 2);
        const QJsonObject groupModel = groups.value(group).toObject();
        if (widget.className == QLatin1String("QTableWidget") && groupModel.value(QStringLiteral("groupType")).toInt() != 1 &&
            page->form.tables.contains(path)) {
            // A table's cells: each member's last (every one in full), as a person types into
            // one; the window comparisons' refusals take each row's first.
            const QJsonObject members = groupModel.value(QStringLiteral("memberProperty")).toObject();
            for (auto member = members.begin(); member != members.end(); ++member) {
                const QJsonObject trait = member.value().toObject().value(QStringLiteral("trait")).toObject();
                const value_kinds::SValueKind* kind = KindOf(member.value().toObject());
                const int cells = int(trait.value(QStringLiteral("defaultValue")).toArray().size());
                if (!member.value().isObject() || kind == nullptr || cells == 0 || (!kind->hasEntries && !kind->isNumber))
                    continue;
                for (int cell = 0; cell < cells; ++cell) {
                    if (!everyCell && cell != cells - 1)
                        continue;
                    SSendBox box{group, member.key(), widget.className, widget.properties.value(QStringLiteral("notSentBecause"))};
                    box.cell = cell;
                    if (kind->isDecimal) {
                        const QJsonValue own = trait.value(QStringLiteral("decimals"));
                        box.decimals = value_kinds::TraitDecimals(trait, own.isDouble() ? own.toInt() : 5);
                    }
                    page->boxes << box;
                }
            }
            continue;
        }
        if (groupModel.value(QStringLiteral("groupType")).toInt() != 1 || !IsSendBox(widget.className))
            continue;
        SSendBox box{group, path.section(QLatin1Char('.'), 4), widget.className,
                     widget.properties.value(QStringLiteral("notSentBecause"))};
        const QJsonObject property = SendProperty(page->model, box);
        const value_kinds::SValueKind* kind = KindOf(property);
        if (kind == nullptr)
            continue;
        if (kind->isDecimal) {
            const QJsonValue own = property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("decimals"));
            box.decimals = value_kinds::TraitDecimals(property.value(QStringLiteral("trait")).toObject(),
                                                      own.isDouble() ? own.toInt() : page->form.decimals.value(path, 2));
        }
        page->boxes << box;
        byName.insert(widget.name, box);
    }
    // A fresh page, then each page of a stack that follows a list or a check box shown.
    page->contexts << SContext{};
    QStringList problems;
    for (const SDisplayRule& rule : ParseDisplayRules(rules, &problems)) {
        if ((rule.kind->rule != EDisplayRule::StackFollowsSelector && rule.kind->rule != EDisplayRule::StackFollowsCheckBox) ||
            rule.widgets.isEmpty() || !byName.contains(rule.widgets.first()))
            continue;
        const SSendBox selector = byName.value(rule.widgets.first());
        const QJsonObject fresh = request_check::CompletedRequest(page->model, page->form);
        const QString shown = GetJsonValueByPathConst(fresh, selector.ValuePath()).toString();
        QStringList others;
        if (rule.kind->rule == EDisplayRule::StackFollowsCheckBox) {
            others << (shown == QLatin1String("true") ? QStringLiteral("false") : QStringLiteral("true"));
        } else {
            const QJsonValue entries =
                value_kinds::Selected(fresh, kSendIface, SendProperty(page->model, selector), value_kinds::RequestValue).content;
            for (const QJsonValue& entry : entries.toArray())
                if (entry.toString() != shown)
                    others << entry.toString();
        }
        for (const QString& other : others)
            page->contexts << SContext{{selector, other}};
    }
    // Each other entry of a list or check box of a fresh page that switches other boxes on or off
    // (its "publishEnableStatusList"): a mode, a CAL type, a fixed power.
    const QJsonObject fresh = request_check::CompletedRequest(page->model, page->form);
    QSet<QString> states;
    for (const SContext& context : page->contexts)
        states << ContextText(context);
    for (const SSendBox& box : page->boxes) {
        const QJsonObject property = SendProperty(page->model, box);
        if (property.value(QStringLiteral("publishEnableStatusList")).toArray().isEmpty() ||
            (box.widgetClass != QLatin1String("QComboBox") && box.widgetClass != QLatin1String("QCheckBox")))
            continue;
        for (const QString& other : OtherValues(fresh, box))
            if (!states.contains(ContextText(SContext{{box, other}}))) {
                states << ContextText(SContext{{box, other}});
                page->contexts << SContext{{box, other}};
            }
    }
    // A list whose choice moves other boxes' entries or limits (a band, a route, a mode) may move
    // where or how the record carries them: each other entry of it in full (in CI each state's
    // boxes set together hold such a list at another entry too).
    for (const SSendBox& box : page->boxes) {
        if (!everyEntry)
            break;
        const QJsonObject property = SendProperty(page->model, box);
        if (property.value(QStringLiteral("publishValueList")).toArray().isEmpty() || box.widgetClass != QLatin1String("QComboBox"))
            continue;
        const QStringList others = OtherValues(fresh, box);
        for (int k = 0; k < others.size(); ++k)
            if (!states.contains(ContextText(SContext{{box, others.at(k)}}))) {
                states << ContextText(SContext{{box, others.at(k)}});
                page->contexts << SContext{{box, others.at(k)}};
            }
    }
    return true;
}

// The values other than the one it shows in `request` that the box takes, in the order the sweep
// tries them: one up or down within its limits (a whole one first: a box may show finer steps
// than its record keeps; then a step at its decimals; then its limits), the entries of a list,
// the other state of a check box.
QStringList OtherValues(const QJsonObject& request, const SSendBox& box)
{
    const QJsonObject property = SendProperty(request, box);
    const value_kinds::SValueKind* kind = KindOf(property);
    const QString current = BoxValue(request, box);
    const QJsonValue content = value_kinds::Selected(request, kSendIface, property, value_kinds::RequestValue).content;
    QStringList candidates;
    if (QLatin1String(kind->dataType) == QLatin1String("boolean")) {
        candidates << (current == QLatin1String("true") ? QStringLiteral("false") : QStringLiteral("true"));
    } else if (kind->hasEntries) {
        for (const QJsonValue& entry : content.toArray())
            candidates << entry.toString();
    } else if (kind->isNumber) {
        const double step = kind->isDecimal ? std::pow(10.0, -std::max(box.decimals, 0)) : 1.0;
        const QJsonObject limits = content.toObject();
        for (const double number : {current.toDouble() + 1, current.toDouble() - 1, current.toDouble() + step, current.toDouble() - step,
                                    limits.value(QStringLiteral("min")).toDouble(), limits.value(QStringLiteral("max")).toDouble()})
            candidates << (kind->isDecimal ? QString::number(number, 'f', std::max(box.decimals, 0)) : QString::number(qlonglong(number)));
    }
    QStringList taken;
    for (const QString& candidate : candidates)
        if (candidate != current && !taken.contains(candidate) && value_kinds::TextFault(*kind, candidate, content, true, current).isEmpty())
            taken << candidate;
    return taken;
}

// The sweep's requests are the page's model with values set: the parts of it beside the groups'
// values are the model's own, which the tool finds in the model, so only the values are laid
// over it and judged.
QJsonObject ValuesOfRequest(const QJsonObject& request)
{
    QJsonObject values;
    for (const char* ifaceName : {"cmdIf", "calDataIf"}) {
        const QJsonObject parts = request.value(QLatin1String(ifaceName)).toObject();
        QJsonObject kept;
        for (auto p = parts.begin(); p != parts.end(); ++p) {
            const QJsonObject groups = p.value().toObject();
            QJsonObject keptGroups;
            for (auto g = groups.begin(); g != groups.end(); ++g) {
                const QJsonValue given = g.value().toObject().value(QStringLiteral("memberValue"));
                if (!given.isUndefined())
                    keptGroups.insert(g.key(), QJsonObject{{QStringLiteral("memberValue"), given}});
            }
            kept.insert(p.key(), keptGroups);
        }
        if (request.contains(QLatin1String(ifaceName)))
            values.insert(QLatin1String(ifaceName), kept);
    }
    return values;
}

// What the tool says of a request for the page before it sends anything, judged here as the tool
// judges it (the values a person set laid over the model, completed, each held to its box): empty
// where it takes it, else the refusal.
QString JudgementOfRequest(const SSendPage& page, const QJsonObject& request)
{
    const QJsonObject file = ValuesOfRequest(request_check::ValuesSetByPerson(request, page.fresh, page.form));
    QString refusal;
    const QJsonObject laid = request_check::ValuesOverModel(page.model, file, &refusal);
    if (!refusal.isEmpty())
        return refusal;
    // The values laid and completed are all that tell the request from the model: a fresh page of
    // it is the page's own.
    return request_check::FirstUnreadableValue(request_check::CompletedRequest(laid, page.form, request_check::ECompletion::WithData),
                                               page.form, file, page.fresh);
}

// The judgement of the page's model with `values` set in turn. The sweep asks the same state
// again (each box's own case, the boxes set together, a state sought for a box, a list's other
// value), and the same values set in the same order make the same request: each is judged once
// per page.
QString Judgement(const SSendPage& page, const SContext& values)
{
    QString key;
    for (const auto& [box, value] : values)
        key += box.Key() + QChar(0x1f) + value + QChar(0x1e);
    const auto known = page.judged->constFind(key);
    if (known != page.judged->constEnd())
        return known.value();
    return *page.judged->insert(key, JudgementOfRequest(page, WithValues(page.model, values)));
}

// The request's boxes whose values move the box's entries, limits or state (its publishers:
// those it subscribes to, and those that switch it on or off), theirs in turn: the farthest first,
// as a person chooses them.
QList<SSendBox> PublishersOf(const SSendPage& page, const SSendBox& target)
{
    const auto publishersOf = [&](const SSendBox& box) {
        const QJsonObject property = SendProperty(page.model, box);
        QStringList paths{property.value(QStringLiteral("subscribeValue")).toString()};
        for (const char* list : {"subscribeValueList", "subscribeEnableStatusList"})
            for (const QJsonValue& path : property.value(QLatin1String(list)).toArray())
                paths << path.toString();
        QList<SSendBox> found;
        for (const SSendBox& other : page.boxes) {
            const QJsonObject publisher = SendProperty(page.model, other);
            const bool switches = publisher.value(QStringLiteral("publishEnableStatusList")).toArray().contains(QJsonValue(box.Path()));
            if ((paths.contains(other.Path()) || switches) && (other.widgetClass == QLatin1String("QComboBox") ||
                                                               other.widgetClass == QLatin1String("QCheckBox")))
                found << other;
        }
        return found;
    };
    QList<SSendBox> chain;
    QList<SSendBox> reach = publishersOf(target);
    for (int depth = 0; depth < 4 && !reach.isEmpty(); ++depth) {
        QList<SSendBox> next;
        for (const SSendBox& box : reach) {
            if (std::any_of(chain.begin(), chain.end(), [&](const SSendBox& b) { return b.Path() == box.Path(); }) ||
                box.Path() == target.Path())
                continue;
            chain.prepend(box);
            next << publishersOf(box);
        }
        reach = next;
    }
    return chain;
}

// A state of the page in which a person can set `target` (a box no state so far let a person
// set): from one of the page's states (a stack's page shown), its publishers' choices made in
// turn, the farthest first (a band, then its route type, its route, the CAL type), each entry its
// box offers as the choices before it stand, up to a bound of states judged. None where no such
// state is found.
std::optional<SContext> ReachingState(const SSendPage& page, const SSendBox& target)
{
    const QList<SSendBox> chain = PublishersOf(page, target);
    int judged = 0;
    constexpr int kMaxJudged = 200;
    std::optional<SContext> found;
    const std::function<void(int, const SContext&)> choose = [&](int at, const SContext& context) {
        if (found || judged > kMaxJudged)
            return;
        // A box the state already sets keeps its value.
        if (at < chain.size() &&
            std::any_of(context.begin(), context.end(), [&](const auto& set) { return set.first.Path() == chain.at(at).Path(); })) {
            choose(at + 1, context);
            return;
        }
        const QJsonObject shown = request_check::CompletedRequest(WithValues(page.model, context), page.form);
        if (at == chain.size()) {
            ++judged;
            const QStringList others = OtherValues(shown, target);
            SContext with = context;
            if (!others.isEmpty()) {
                with.push_back({target, others.first()});
                if (Judgement(page, with).isEmpty())
                    found = context;
            }
            return;
        }
        for (const QString& other : OtherValues(shown, chain.at(at))) {
            SContext with = context;
            with.push_back({chain.at(at), other});
            choose(at + 1, with);
        }
        choose(at + 1, context);
    };
    for (const SContext& base : page.contexts)
        if (!found && !chain.isEmpty())
            choose(0, base);
    return found;
}

// One run of "test PAGE" with a request: whether the tool refused it, and its calls beyond the
// model's queries.
struct SSendRun {
    bool refused = false;
    bool cut = false;  // ended by the sweep before its end: its calls are the first ones only
    int exit = -1;
    QString errors;
    QStringList calls;
};

std::vector<SSendRun> RunSendRequests(const QString& program, const QString& profile, const SSendPage& page,
                                      const std::vector<QJsonObject>& requests, QStringList command = {})
{
    if (command.isEmpty())
        command = QStringList{QStringLiteral("test"), page.pageName};
    // A request runs on a fresh handset each time, so the same request text answers the same:
    // the sweep asks one again (a state's own request for each box, another box's pair for each
    // box that sends the same) and takes the first run's answer.
    static QHash<QString, SSendRun> kept;
    const QString head = (QStringList{program, profile, page.className} + command).join(QLatin1Char('\n')) + QLatin1Char('\n');
    std::vector<QString> keys;
    std::vector<std::size_t> runs;  // the requests to run, each text once
    QSet<QString> toRun;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        keys.push_back(head + QString::fromUtf8(QJsonDocument(requests[i]).toJson(QJsonDocument::Compact)));
        if (!kept.contains(keys.back()) && !toRun.contains(keys.back())) {
            toRun << keys.back();
            runs.push_back(i);
        }
    }
    constexpr std::size_t kTogether = 4;
    constexpr int kEnoughCalls = 256;
    for (std::size_t at = 0; at < runs.size(); at += kTogether) {
        std::vector<std::unique_ptr<CProgramRun>> started;
        for (std::size_t i = at; i < runs.size() && i < at + kTogether; ++i) {
            started.push_back(std::make_unique<CProgramRun>(program));
            CProgramRun& run = *started.back();
            run.KeepStateInMemory();
            run.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), run.Path(QStringLiteral("calls.log")));
            const QString file = run.WriteFile(QStringLiteral("request.json"),
                                               QString::fromUtf8(QJsonDocument(requests[runs[i]]).toJson(QJsonDocument::Compact)));
            run.Start(QStringList{QStringLiteral("--profile"), SendProfilePath(profile)} + command + QStringList{file});
        }
        for (std::size_t i = 0; i < started.size(); ++i) {
            CProgramRun& run = *started[i];
            const QString journal = run.Path(QStringLiteral("calls.log"));
            // A test that sweeps or runs on is ended once it has sent more than a page's Start does.
            QuilWaitFor([&] { return !run.IsRunning() || JournalFileLines(journal).size() > kEnoughCalls; }, 60000);
            SSendRun result;
            result.cut = run.IsRunning();
            if (result.cut)
                run.Signal(SIGKILL);
            result.exit = run.Finish();
            result.errors = run.ErrorOutput();
            result.refused = result.exit == 2 && result.errors.contains(QLatin1String(" is refused: "));
            for (const QString& line : JournalFileLines(journal))
                if (!page.asked.contains(JournalFunction(line)))
                    result.calls << line.left(4000);
            kept.insert(keys[runs[at + i]], result);
        }
    }
    std::vector<SSendRun> results;
    for (const QString& key : keys)
        results.push_back(kept.value(key));
    return results;
}

// Whether two runs sent the same calls: all of them, or where the sweep ended one before its end
// (a test that sweeps on at its own pace), as many as both sent.
bool SameCalls(const SSendRun& a, const SSendRun& b)
{
    if (!a.cut && !b.cut)
        return a.calls == b.calls;
    const int n = int(std::min(a.calls.size(), b.calls.size()));
    // A run that ended on its own sent all its calls: the other sent no more than those.
    return (a.cut || b.calls.size() <= a.calls.size()) && (b.cut || a.calls.size() <= b.calls.size()) &&
           a.calls.mid(0, n) == b.calls.mid(0, n);
}

// The tests of no page the tool's usage names with a page's request as their FILE ("test NAME
// FILE: PAGE" below "the page of each test of no page"), as commands with their pages.
QList<SToolStop> TestsOfNoPage(const QString& program)
{
    QList<SToolStop> tests;
    bool inTests = false;
    for (const QString& line : FreshToolRun(program, {QStringLiteral("--help")}).output.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("the page of each test of no page"))) {
            inTests = true;
            continue;
        }
        if (!inTests)
            continue;
        if (!line.startsWith(QLatin1String("    ")) || !line.contains(QLatin1Char(':')))
            break;
        SToolStop test;
        test.command = line.section(QLatin1Char(':'), 0, 0).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        test.pages = line.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        tests << test;
    }
    return tests;
}

// The hex text of each "key=value" entry of a call's detail whose value is bytes.
QHash<QString, QByteArray> RecordsOf(const QString& call)
{
    QHash<QString, QByteArray> records;
    const QString detail = call.section(QLatin1Char(' '), 2);
    for (const QString& entry : detail.split(QLatin1Char(';'))) {
        const int eq = entry.indexOf(QLatin1Char('='));
        const QString value = entry.mid(eq + 1);
        if (eq <= 0 || value.size() < 2 || value.size() % 2 != 0 ||
            !std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')); }))
            continue;
        records.insert(entry.left(eq), QByteArray::fromHex(value.toLatin1()));
    }
    return records;
}

// Whether the ends of a decimal box are sent as the record reads them back: of the calls sent at
// its shown minimum and maximum, the first record that differs holds a field (little-endian, a
// whole number of 1, 2 or 4 bytes or a float of 4 or 8, over the bytes that differ) which, read as the line through the values `a` and
// `b` inside the limits (their runs' records), gives each end back within half a step. Empty when
// it does; else why not.
QString EndsReadBack(const SSendRun& low, const SSendRun& high, const SSendRun& atA, const SSendRun& atB, double a, double b,
                     double minimum, double maximum, int decimals)
{
    const int n = int(std::min(low.calls.size(), high.calls.size()));
    int call = 0;
    while (call < n && low.calls.at(call) == high.calls.at(call))
        ++call;
    if (call == n)
        return QStringLiteral("its minimum and maximum send the same calls");
    if (atA.calls.size() <= call || atB.calls.size() <= call)
        return QStringLiteral("the values inside its limits send fewer calls than its ends");
    const QHash<QString, QByteArray> lows = RecordsOf(low.calls.at(call));
    const QHash<QString, QByteArray> highs = RecordsOf(high.calls.at(call));
    const QHash<QString, QByteArray> as = RecordsOf(atA.calls.at(call));
    const QHash<QString, QByteArray> bs = RecordsOf(atB.calls.at(call));
    const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-9;
    for (auto it = lows.begin(); it != lows.end(); ++it) {
        const QByteArray& l = it.value();
        const QByteArray h = highs.value(it.key());
        const QByteArray ra = as.value(it.key());
        const QByteArray rb = bs.value(it.key());
        if (h.size() != l.size() || ra.size() != l.size() || rb.size() != l.size() || h == l)
            continue;
        int first = 0;
        while (l.at(first) == h.at(first))
            ++first;
        int last = l.size() - 1;
        while (l.at(last) == h.at(last))
            --last;
        for (const SWordReading& reading : ReadingsOver(first, last, int(l.size()))) {
            const double va = WordAt(ra, reading);
            const double vb = WordAt(rb, reading);
            if (va == vb || !std::isfinite(va) || !std::isfinite(vb))
                continue;
            const double scale = (vb - va) / (b - a);
            const double readLow = a + (WordAt(l, reading) - va) / scale;
            const double readHigh = a + (WordAt(h, reading) - va) / scale;
            const double slack = tolerance + 1.0 / std::abs(scale);
            if (std::abs(readLow - minimum) <= slack && std::abs(readHigh - maximum) <= slack)
                return QString();
        }
        return QStringLiteral("its record %1 reads its ends back otherwise (bytes %2 to %3 of %4 differ)")
            .arg(it.key())
            .arg(first)
            .arg(last)
            .arg(l.size());
    }
    return QStringLiteral("no record of the call that differs holds the value");
}

QString CallsText(const QStringList& calls)
{
    return calls.mid(0, 6).join(QStringLiteral("\n    "));
}

// The fields of a run's calls as the handset journals them, by call and name: each "key=value" of
// each call's detail (as the simulated handset decodes the call), an entry of a list of values
// ("a,b") each apart ("QuilCore_GSM_PmV5#0:gain[1]"), the n-th call of a function apart from its
// others. Kept as each call's detail by call ("QuilCore_GSM_PmV5#0"), read where two differ.
QHash<QString, QString> JournalFields(const SSendRun& run)
{
    QHash<QString, QString> details;
    QHash<QString, int> seen;
    for (const QString& call : run.calls) {
        const QString function = call.section(QLatin1Char(' '), 0, 0);
        details.insert(function + QLatin1Char('#') + QString::number(seen[function]++), call.section(QLatin1Char(' '), 2));
    }
    return details;
}

// One call's detail as its fields ("key" or "key[i]", as JournalFields names them after the call).
QHash<QString, QString> DetailFields(const QString& detail)
{
    QHash<QString, QString> fields;
    for (const QString& entry : detail.split(QLatin1Char(';'))) {
        const int eq = entry.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = entry.left(eq);
        const QStringList values = entry.mid(eq + 1).split(QLatin1Char(','));
        if (values.size() == 1)
            fields.insert(key, values.first());
        else
            for (int i = 0; i < values.size(); ++i)
                fields.insert(key + QStringLiteral("[%1]").arg(i), values.at(i));
    }
    return fields;
}

// A field's value in a run's calls (JournalFields), and whether the run carries it.
bool FieldOf(const QHash<QString, QString>& calls, const QString& field, QString* value)
{
    const int colon = field.indexOf(QLatin1Char(':'));
    const auto call = calls.constFind(field.left(colon));
    if (call == calls.constEnd())
        return false;
    const QHash<QString, QString> fields = DetailFields(call.value());
    const auto found = fields.constFind(field.mid(colon + 1));
    if (found == fields.constEnd())
        return false;
    *value = found.value();
    return true;
}

// The fields that two runs both carry and hold otherwise.
QSet<QString> MovedFields(const QHash<QString, QString>& before, const QHash<QString, QString>& after)
{
    QSet<QString> moved;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const auto other = after.constFind(it.key());
        if (other == after.constEnd() || other.value() == it.value())
            continue;
        const QHash<QString, QString> was = DetailFields(it.value());
        const QHash<QString, QString> is = DetailFields(other.value());
        for (auto field = was.begin(); field != was.end(); ++field) {
            // The call's status is the handset's answer (a band without a diversity path says
            // no to its diversity antenna), not a field of the record a box writes.
            if (field.key() == QLatin1String("status"))
                continue;
            const auto now = is.constFind(field.key());
            if (now != is.constEnd() && now.value() != field.value())
                moved << it.key() + QLatin1Char(':') + field.key();
        }
    }
    return moved;
}

// What a state's runs showed of the boxes set in them: the fields of the state as it stands
// (`before`) and with the boxes at other values (`after`), the boxes alone or all together.
struct SFieldSight {
    QString where;
    QHash<QString, QString> before;
    QHash<QString, QString> after;
    QStringList boxes;  // SSendBox::Key() of each box set otherwise
    QStringList chosen;  // SSendBox::Key() of each box the state's choices set
};

// Of a page's sightings: each field a box moved when it alone was set otherwise, that another
// state carries in both its runs with the box set otherwise there, and holds alike at another
// value than the box wrote, where no other
// box set alone in that state moves it (a record that carries one path's value twice where the
// other path is off): the box's value is lost there, or written where another box's belongs. A
// line per such field.
QStringList FieldsLostInAState(const std::vector<SFieldSight>& sights, const std::function<bool(const QString&, const QString&)>& switches)
{
    QHash<QString, QList<std::pair<int, QSet<QString>>>> own;  // a box's sightings alone, their moved fields
    QHash<QString, QHash<QString, QSet<QString>>> movers;      // by state and field, the boxes alone that move it
    for (int k = 0; k < int(sights.size()); ++k)
        if (sights[k].boxes.size() == 1) {
            const QSet<QString> moved = MovedFields(sights[k].before, sights[k].after);
            own[sights[k].boxes.first()] << std::make_pair(k, moved);
            for (const QString& field : moved)
                movers[sights[k].where][field] << sights[k].boxes.first();
        }
    QStringList lost;
    QSet<QString> told;
    for (const SFieldSight& sight : sights) {
        const QSet<QString> moved = MovedFields(sight.before, sight.after);
        for (const QString& box : sight.boxes)
            for (const auto& [k, fields] : own.value(box))
                for (const QString& field : fields) {
                    const QSet<QString> others = movers.value(sight.where).value(field) - QSet<QString>{box};
                    // A field the state already holds at the value the box wrote is not lost
                    // (a band's antenna code where the state chose that antenna), nor one a
                    // choice of the state moves itself that does not switch the box (a level an
                    // LNA mode fixes); a path's choice that switches the box keeps its field.
                    const bool chosenMoves = std::any_of(sight.chosen.begin(), sight.chosen.end(), [&](const QString& by) {
                        if (switches(by, box))
                            return false;
                        const auto theirs = own.value(by);
                        return std::any_of(theirs.begin(), theirs.end(), [&](const auto& seen) { return seen.second.contains(field); });
                    });
                    QString held;
                    QString heldAfter;
                    QString wrote;
                    QString was;
                    if (chosenMoves || moved.contains(field) || (sight.boxes.size() == 1 && !others.isEmpty()) ||
                        told.contains(box + field + sight.where) || !FieldOf(sight.before, field, &held) ||
                        !FieldOf(sight.after, field, &heldAfter) || !FieldOf(sights[k].after, field, &wrote) || heldAfter == wrote)
                        continue;
                    FieldOf(sights[k].before, field, &was);
                    told << box + field + sight.where;
                    lost << QStringLiteral("%1 writes %2 (%3 -> %4) with %5, but holds it at %6 with %7%8")
                                .arg(box, field, was, wrote, sights[k].where, held, sight.where,
                                     sight.boxes.size() > 1 ? QStringLiteral(" (with the boxes %1 set otherwise together)").arg(sight.boxes.join(QStringLiteral(", ")))
                                                            : QString());
                }
    }
    return lost;
}

}  // namespace

SSendSweep SweepWhatBoxesSend(const QString& program, const QStringList& profiles,
                              const std::vector<std::pair<QString, QString>>& classes, const QStringList& tests, int stride,
                              bool everyBoxOnce)
{
    SSendSweep sweep;
    stride = std::max(stride, 1);
    QSet<QString> swept;  // the page classes swept on an earlier handset
    int caseIndex = 0;
    int decimalIndex = 0;
    for (const QString& profile : profiles) {
        const SFreshToolRun& listed = FreshToolRun(program, {QStringLiteral("--profile"), SendProfilePath(profile), QStringLiteral("pages")});
        const QStringList offered = listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const auto& [className, pageName] : classes) {
            if (!offered.contains(className) || !tests.contains(pageName) || (everyBoxOnce && swept.contains(className)))
                continue;
            SSendPage page{className, pageName, {}, {}, {}, {}, {}, {}, std::make_shared<QHash<QString, QString>>()};
            if (!ReadSendPage(program, profile, &page, !everyBoxOnce, !everyBoxOnce))
                continue;
            swept << className;
            // The boxes a state let a person set; those no state did are sought through the
            // choices that reach them once the states are done (see ReachingState).
            QSet<QString> reached;
            QSet<QString> sought;
            std::vector<SFieldSight> sights;
            QSet<QString> triedAgain;  // the boxes set again in a state that switches them (CI)
            // The boxes that moved one entry of a field of several values (a path's of the
            // record's paths): a state that switches paths may move which entry they write.
            QSet<QString> onePath;
            const int ownStates = int(page.contexts.size());
            QSet<QString> states;
            for (const SContext& context : page.contexts)
                states << ContextText(context);
            for (int k = 0; k < page.contexts.size(); ++k) {
                const SContext context = page.contexts.at(k);
                const QJsonObject given = WithValues(page.model, context);
                const QJsonObject shown = request_check::CompletedRequest(given, page.form);
                // A state the page's choices cannot bring about (an entry no model holds there)
                // is no person's.
                if (!Judgement(page, context).isEmpty())
                    continue;
                // The cases of this state: a box and another value, a decimal box's ends.
                struct SCase {
                    SSendBox box;
                    QString other;
                    QStringList more;  // further values to try where the first sends the same
                    bool ends = false;
                    double minimum = 0;
                    double maximum = 0;
                };
                std::vector<SCase> cases;
                // The boxes a person can set here beside the state's own, each at two other values
                // (the second the first where the box has one other only), set together.
                std::vector<std::pair<SSendBox, QStringList>> together;
                // The boxes the state's choices switch on or off: where the state may move how
                // their record carries them, each has its own case in it (in CI a box that wrote
                // one entry of a field of several paths, in one such state beside the first: a
                // path on its own, then with the other).
                QSet<QString> switched;
                QStringList chosen;  // the boxes the state's choices set
                for (const auto& set : context)
                    chosen << set.first.Key();
                for (const auto& [chosen, value] : context)
                    for (const QJsonValue& path : SendProperty(page.model, chosen).value(QStringLiteral("publishEnableStatusList")).toArray())
                        switched << path.toString();
                for (const SSendBox& box : page.boxes) {
                    if (std::any_of(context.begin(), context.end(), [&](const auto& c) { return c.first.name == box.name && c.first.group == box.group; }))
                        continue;
                    const QStringList others = OtherValues(shown, box);
                    if (others.isEmpty())
                        continue;
                    if (!box.notSent.isEmpty()) {
                        ++sweep.declared;
                        continue;
                    }
                    if (everyBoxOnce && reached.contains(box.Key()) &&
                        (!switched.contains(box.Path()) || triedAgain.contains(box.Key()) || !onePath.contains(box.Key()))) {
                        together.push_back({box, others.mid(0, 2)});
                        continue;
                    }
                    // A box a person cannot set in this state (off, hidden) has no case in it.
                    SContext set = context;
                    set.push_back({box, others.first()});
                    if (!Judgement(page, set).isEmpty())
                        continue;
                    together.push_back({box, others.mid(0, 2)});
                    const bool again = reached.contains(box.Key());
                    reached << box.Key();
                    if (again) {
                        triedAgain << box.Key();
                        cases.push_back(SCase{box, others.first(), others.mid(1)});
                        continue;
                    }
                    // Of the decimal boxes more are taken than of the others: their ends each.
                    const bool ends = box.decimals >= 0 && box.cell < 0 && decimalIndex++ % std::max(stride / 4, 1) == 0;
                    if (!everyBoxOnce && caseIndex++ % stride != 0 && !ends)
                        continue;
                    SCase c{box, others.first(), others.mid(1)};
                    if (ends) {
                        const QJsonObject limits =
                            value_kinds::Selected(shown, kSendIface, SendProperty(shown, box), value_kinds::RequestValue).content.toObject();
                        if (limits.contains(QStringLiteral("min")) && limits.contains(QStringLiteral("max"))) {
                            // The ends the box shows: held to the record's declared field, at
                            // the decimals that carry them.
                            const QJsonObject shownEnds = value_kinds::ShownLimits(limits, box.decimals);
                            c.ends = true;
                            c.minimum = shownEnds.value(QStringLiteral("min")).toDouble();
                            c.maximum = shownEnds.value(QStringLiteral("max")).toDouble();
                        }
                    }
                    cases.push_back(c);
                }
                // After the last state, the states that reach a box none of them let a person set
                // (one behind two choices or more).
                if (k == page.contexts.size() - 1)
                    for (const SSendBox& box : page.boxes) {
                        if (!box.notSent.isEmpty() || reached.contains(box.Key()) || sought.contains(box.Key()))
                            continue;
                        sought << box.Key();
                        const std::optional<SContext> state = ReachingState(page, box);
                        if (!state) {
                            ++sweep.unreached;
                            continue;
                        }
                        if (!states.contains(ContextText(*state))) {
                            states << ContextText(*state);
                            page.contexts << *state;
                        }
                    }
                // Of the boxes set together those the page takes together: all at once where it
                // does, else without each box its refusal names in turn (a judgement per box it
                // refuses, not per box), of each half those it takes with the ones taken before
                // where a refusal names none.
                const auto takenTogether = [&](int value) {
                    std::vector<std::size_t> left;
                    for (std::size_t i = 0; i < together.size(); ++i)
                        left.push_back(i);
                    for (;;) {
                        SContext with = context;
                        for (const std::size_t i : left)
                            with.push_back({together[i].first, together[i].second.value(value, together[i].second.first())});
                        const QString why = Judgement(page, with);
                        if (why.isEmpty())
                            return with;
                        const auto named = std::find_if(left.begin(), left.end(), [&](std::size_t i) {
                            return why.contains(together[i].first.ValuePath() + QLatin1Char(' ')) ||
                                   why.contains(together[i].first.ValuePath() + QLatin1Char('['));
                        });
                        if (named == left.end())
                            break;
                        left.erase(named);
                    }
                    SContext taken = context;
                    const std::function<void(std::size_t, std::size_t)> take = [&](std::size_t from, std::size_t to) {
                        if (from >= to)
                            return;
                        SContext with = taken;
                        for (std::size_t k = from; k < to; ++k)
                            with.push_back({together[left[k]].first, together[left[k]].second.value(value, together[left[k]].second.first())});
                        if (Judgement(page, with).isEmpty()) {
                            taken = with;
                            return;
                        }
                        if (to - from == 1)
                            return;
                        take(from, from + (to - from) / 2);
                        take(from + (to - from) / 2, to);
                    };
                    take(0, left.size());
                    return taken;
                };
                // In CI the states the page's stacks and switches bring (not those sought for one box
                // behind several choices).
                const SContext first = together.empty() || (everyBoxOnce && k >= ownStates) ? context : takenTogether(0);
                // The second values of those boxes the first took, where they differ from it.
                SContext second = first;
                QStringList moved;  // the boxes set otherwise from `first` to `second`
                for (std::size_t i = context.size(); i < second.size(); ++i) {
                    const auto found = std::find_if(together.begin(), together.end(), [&](const auto& t) { return t.first.Key() == second[i].first.Key(); });
                    // A list or check box that switches or moves other boxes may send its
                    // second value alike in some of its fields (two routes of one path): its
                    // fields are judged at its first value only.
                    const QJsonObject property = found != together.end() ? SendProperty(page.model, found->first) : QJsonObject();
                    if (found != together.end() && found->second.size() > 1 &&
                        property.value(QStringLiteral("publishValueList")).toArray().isEmpty() &&
                        property.value(QStringLiteral("publishEnableStatusList")).toArray().isEmpty()) {
                        second[i].second = found->second.at(1);
                        moved << found->first.Key();
                    }
                }
                // Their second values on a fresh page (in every state in full): a field that takes
                // the box's value, not one that moves once.
                if (everyBoxOnce && !context.empty())
                    moved.clear();
                if (!moved.isEmpty() && !Judgement(page, second).isEmpty())
                    moved.clear();
                if (cases.empty() && first.size() == context.size())
                    continue;
                // The state alone, then per case the box at its other value (and at its ends),
                // then the boxes together at their first and their second values.
                std::vector<QJsonObject> requests{given};
                for (const SCase& c : cases) {
                    SContext with = context;
                    with.push_back({c.box, c.other});
                    requests.push_back(WithValues(page.model, with));
                    if (c.ends) {
                        for (const double end : {c.minimum, c.maximum}) {
                            SContext atEnd = context;
                            atEnd.push_back({c.box, QString::number(end, 'f', c.box.decimals)});
                            requests.push_back(WithValues(page.model, atEnd));
                        }
                    }
                }
                const std::size_t together1 = requests.size();
                if (first.size() > context.size())
                    requests.push_back(WithValues(page.model, first));
                if (!moved.isEmpty())
                    requests.push_back(WithValues(page.model, second));
                const std::vector<SSendRun> runs = RunSendRequests(program, profile, page, requests);
                const SSendRun& base = runs.front();
                const QHash<QString, QString> baseFields = JournalFields(base);  // once a state: every case's sighting starts there
                const QString where = QStringLiteral("%1 %2 (%3) with %4").arg(program, className, profile, ContextText(context));
                if (!base.refused && first.size() > context.size() && !runs.at(together1).refused) {
                    QStringList boxes;
                    for (std::size_t i = context.size(); i < first.size(); ++i)
                        boxes << first[i].first.Key();
                    const QHash<QString, QString> atFirst = JournalFields(runs.at(together1));
                    sights.push_back({ContextText(context), baseFields, atFirst, boxes, chosen});
                    if (!moved.isEmpty() && !runs.at(together1 + 1).refused) {
                        QStringList kept = chosen;  // the state's choices and the boxes the second run keeps
                        for (const QString& box : boxes)
                            if (!moved.contains(box))
                                kept << box;
                        sights.push_back({ContextText(first), atFirst, JournalFields(runs.at(together1 + 1)), moved, kept});
                    }
                }
                // The tool takes what the page takes: a refusal of a value the page's box holds there
                // is a failure (a box whose record does not carry it says so in its form instead).
                if (base.refused) {
                    sweep.wrong << QStringLiteral("%1: the tool refuses the state a person set:\n%2").arg(where, base.errors.trimmed());
                    continue;
                }
                std::size_t at = 1;
                for (const SCase& c : cases) {
                    const SSendRun& changed = runs.at(at++);
                    const SSendRun* low = c.ends ? &runs.at(at++) : nullptr;
                    const SSendRun* high = c.ends ? &runs.at(at++) : nullptr;
                    const QString shownValue = BoxValue(shown, c.box);
                    if (changed.refused) {
                        sweep.wrong << QStringLiteral("%1: the tool refuses %2 at \"%3\", a value its box takes there:\n%4")
                                           .arg(where, c.box.Label(), c.other, changed.errors.trimmed());
                        continue;
                    }
                    sights.push_back({ContextText(context), baseFields, JournalFields(changed), {c.box.Key()}, chosen});
                    for (const QString& field : MovedFields(sights.back().before, sights.back().after))
                        if (field.endsWith(QLatin1Char(']')))
                            onePath << c.box.Key();
                    ++sweep.boxes;
                    // Two values that differ send different calls: where the first sends the same,
                    // the box's further values (a sweep's end that adds no step), and on a page
                    // whose other buttons run commands of the tool (an operation, a sweep's test)
                    // those the usage names with this page's request as their FILE.
                    bool differs = !SameCalls(changed, base);
                    QList<SToolStop> operations;
                    if (!differs)
                        for (const SToolStop& stop : ToolStops(program) + TestsOfNoPage(program))
                            if (stop.command.size() > 1 && stop.command.last() == QLatin1String("FILE") && stop.pages.contains(className))
                                operations << stop;
                    // Through another command, the page's numbers its form declares unsent are at
                    // their least: they tell no record apart, and a paced test (a sweep's hold)
                    // then sends its calls without waiting.
                    const auto quick = [&](SContext with) {
                        for (const SSendBox& unsent : page.boxes) {
                            const value_kinds::SValueKind* kind = KindOf(SendProperty(shown, unsent));
                            if (unsent.notSent.isEmpty() || kind == nullptr || !kind->isNumber || kind->isDecimal)
                                continue;
                            const QJsonObject limits =
                                value_kinds::Selected(shown, kSendIface, SendProperty(shown, unsent), value_kinds::RequestValue).content.toObject();
                            if (limits.contains(QStringLiteral("min")))
                                with.insert(with.begin(), {unsent, QString::number(qlonglong(limits.value(QStringLiteral("min")).toDouble()))});
                        }
                        return WithValues(page.model, with);
                    };
                    const QStringList values = QStringList{c.other} + c.more;
                    QStringList via;  // the command whose calls the box changed, where the page's test sends the same
                    for (int v = 0; v < values.size() && !differs; ++v) {
                        SContext with = context;
                        with.push_back({c.box, values.at(v)});
                        if (v > 0) {
                            const SSendRun another = RunSendRequests(program, profile, page, {WithValues(page.model, with)}).front();
                            differs = !another.refused && !SameCalls(another, base);
                        }
                        for (const SToolStop& stop : operations) {
                            if (differs)
                                break;
                            const std::vector<SSendRun> ops =
                                RunSendRequests(program, profile, page, {quick(context), quick(with)},
                                                stop.command.mid(0, stop.command.size() - 1));
                            differs = !ops.at(0).refused && !ops.at(1).refused && !SameCalls(ops.at(0), ops.at(1));
                            if (differs && v == 0)
                                via = stop.command.mid(0, stop.command.size() - 1);
                        }
                    }
                    // A box whose record carries it only as it tells the page's parts apart (the
                    // carrier measured first of carriers a fresh page sets alike): the two values
                    // again, with another box of the page set to its other value in both.
                    for (int b = 0; b < page.boxes.size() && !differs; b += 2) {
                        std::vector<QJsonObject> pairs;
                        for (int k = b; k < b + 2 && k < page.boxes.size(); ++k) {
                            const SSendBox& other = page.boxes.at(k);
                            if ((other.group == c.box.group && other.name == c.box.name) || !other.notSent.isEmpty() ||
                                std::any_of(context.begin(), context.end(),
                                            [&](const auto& set) { return set.first.name == other.name && set.first.group == other.group; }))
                                continue;
                            const QStringList apart = OtherValues(shown, other);
                            if (apart.isEmpty())
                                continue;
                            SContext with = context;
                            with.push_back({other, apart.first()});
                            pairs.push_back(WithValues(page.model, with));
                            with.push_back({c.box, c.other});
                            pairs.push_back(WithValues(page.model, with));
                        }
                        const std::vector<SSendRun> apartRuns = RunSendRequests(program, profile, page, pairs);
                        for (std::size_t k = 0; k + 1 < apartRuns.size() && !differs; k += 2)
                            differs = !apartRuns[k].refused && !apartRuns[k + 1].refused && !SameCalls(apartRuns[k], apartRuns[k + 1]);
                    }
                    // A list that only picks which entries the boxes it steers offer (a route
                    // type whose routes on this band begin with the same route both ways): at its
                    // other value every box a person can set in either state holds what it held,
                    // and a box it steers offers other entries; the handset is told what the
                    // person picks among them.
                    if (!differs) {
                        const QJsonArray steered = SendProperty(page.model, c.box).value(QStringLiteral("publishValueList")).toArray();
                        SContext with = context;
                        with.push_back({c.box, c.other});
                        const QJsonObject atOther = request_check::CompletedRequest(WithValues(page.model, with), page.form);
                        // Whether a person can give the box another value in the state `at` (with
                        // the page's request `request` there): a box the page holds off is not.
                        const auto settable = [&](const SContext& at, const QJsonObject& request, const SSendBox& box) {
                            const QStringList apart = OtherValues(request, box);
                            if (apart.isEmpty())
                                return false;
                            SContext set = at;
                            set.push_back({box, apart.first()});
                            return Judgement(page, set).isEmpty();
                        };
                        bool alike = !steered.isEmpty();
                        bool otherEntries = false;
                        for (const SSendBox& other : page.boxes) {
                            if (!alike)
                                break;
                            if (other.group == c.box.group && other.name == c.box.name)
                                continue;
                            if (BoxValue(shown, other) != BoxValue(atOther, other))
                                alike = !settable(context, shown, other) && !settable(with, atOther, other);
                            if (steered.contains(QJsonValue(other.Path())) && OtherValues(shown, other) != OtherValues(atOther, other))
                                otherEntries = true;
                        }
                        if (alike && otherEntries) {
                            ++sweep.steering;
                            differs = true;
                        }
                    }
                    if (!differs)
                        sweep.wrong << QStringLiteral("%1: %2 sends the same calls at \"%3\" as at \"%4\":\n    %5")
                                           .arg(where, c.box.Label(), c.other, shownValue, CallsText(base.calls));
                    if (!c.ends)
                        continue;
                    if (low->refused || high->refused) {
                        sweep.wrong << QStringLiteral("%1: %2 refuses an end its box shows (%3 to %4):\n%5")
                                           .arg(where, c.box.ValuePath(), QString::number(c.minimum, 'f', c.box.decimals),
                                                QString::number(c.maximum, 'f', c.box.decimals), low->refused ? low->errors : high->errors);
                        continue;
                    }
                    ++sweep.decimals;
                    QString why = EndsReadBack(*low, *high, base, changed, shownValue.toDouble(), c.other.toDouble(), c.minimum,
                                               c.maximum, c.box.decimals);
                    // A box that the page's test leaves out but another command sends (a sweep's
                    // start power): its ends as that command sends them.
                    if (!why.isEmpty() && !via.isEmpty() && SameCalls(*low, *high)) {
                        std::vector<QJsonObject> ends{quick(context)};
                        for (const QString& value : {c.other, QString::number(c.minimum, 'f', c.box.decimals),
                                                     QString::number(c.maximum, 'f', c.box.decimals)}) {
                            SContext with = context;
                            with.push_back({c.box, value});
                            ends.push_back(quick(with));
                        }
                        const std::vector<SSendRun> viaRuns = RunSendRequests(program, profile, page, ends, via);
                        why = EndsReadBack(viaRuns[2], viaRuns[3], viaRuns[0], viaRuns[1], shownValue.toDouble(), c.other.toDouble(),
                                           c.minimum, c.maximum, c.box.decimals);
                        // Or where its calls end (a sweep's stop power is its last step's).
                        std::vector<SSendRun> backwards = viaRuns;
                        for (SSendRun& run : backwards)
                            std::reverse(run.calls.begin(), run.calls.end());
                        if (!why.isEmpty() && std::none_of(viaRuns.begin(), viaRuns.end(), [](const SSendRun& run) { return run.cut; }) &&
                            EndsReadBack(backwards[2], backwards[3], backwards[0], backwards[1], shownValue.toDouble(), c.other.toDouble(),
                                         c.minimum, c.maximum, c.box.decimals)
                                .isEmpty())
                            why.clear();
                        // A box that shows only as the distance between two of that command's
                        // calls (a sweep's step) needs room for its largest end: the page's other
                        // decimal boxes at their shown ends, taken alternately low and high (a
                        // sweep from its lowest start to its highest stop) and the other way round.
                        for (const bool lowFirst : {true, false}) {
                            if (why.isEmpty())
                                break;
                            SContext spread = context;
                            bool low = lowFirst;
                            for (const SSendBox& other : page.boxes) {
                                if (other.decimals < 0 || !other.notSent.isEmpty() || (other.group == c.box.group && other.name == c.box.name) ||
                                    std::any_of(context.begin(), context.end(),
                                                [&](const auto& set) { return set.first.name == other.name && set.first.group == other.group; }))
                                    continue;
                                const QJsonObject range =
                                    value_kinds::Selected(shown, kSendIface, SendProperty(shown, other), value_kinds::RequestValue).content.toObject();
                                if (!range.contains(QStringLiteral("min")) || !range.contains(QStringLiteral("max")))
                                    continue;
                                const QJsonObject otherEnds = value_kinds::ShownLimits(range, other.decimals);
                                spread.push_back({other, QString::number(otherEnds.value(low ? QStringLiteral("min") : QStringLiteral("max")).toDouble(),
                                                                         'f', other.decimals)});
                                low = !low;
                            }
                            if (spread.size() == context.size())
                                break;
                            std::vector<QJsonObject> spreadEnds;
                            for (const QString& value : {shownValue, c.other, QString::number(c.minimum, 'f', c.box.decimals),
                                                         QString::number(c.maximum, 'f', c.box.decimals)}) {
                                SContext with = spread;
                                with.push_back({c.box, value});
                                spreadEnds.push_back(quick(with));
                            }
                            const std::vector<SSendRun> spreadRuns = RunSendRequests(program, profile, page, spreadEnds, via);
                            if (std::none_of(spreadRuns.begin(), spreadRuns.end(), [](const SSendRun& run) { return run.refused; }) &&
                                EndsReadBack(spreadRuns[2], spreadRuns[3], spreadRuns[0], spreadRuns[1], shownValue.toDouble(),
                                             c.other.toDouble(), c.minimum, c.maximum, c.box.decimals)
                                    .isEmpty())
                                why.clear();
                        }
                    }
                    if (!why.isEmpty())
                        sweep.wrong << QStringLiteral("%1: %2 at its ends %3 and %4: %5\n    min: %6\n    max: %7")
                                           .arg(where, c.box.ValuePath(), QString::number(c.minimum, 'f', c.box.decimals),
                                                QString::number(c.maximum, 'f', c.box.decimals), why, CallsText(low->calls),
                                                CallsText(high->calls));
                }
            }
            // Each box's field holds its value in every state it was set in.
            const auto switches = [&](const QString& by, const QString& box) {
                const auto chooser = std::find_if(page.boxes.begin(), page.boxes.end(), [&](const SSendBox& b) { return b.Key() == by; });
                const auto switched = std::find_if(page.boxes.begin(), page.boxes.end(), [&](const SSendBox& b) { return b.Key() == box; });
                return chooser != page.boxes.end() && switched != page.boxes.end() &&
                       SendProperty(page.model, *chooser)
                           .value(QStringLiteral("publishEnableStatusList"))
                           .toArray()
                           .contains(QJsonValue(switched->Path()));
            };
            for (const QString& lost : FieldsLostInAState(sights, switches))
                sweep.wrong << QStringLiteral("%1 %2 (%3): %4").arg(program, className, profile, lost);
            sweep.states += page.contexts.size();
        }
    }
    return sweep;
}

QDateTime LastReleaseSourceChange(const QString& checkout)
{
    QDateTime newest;
    const QString top = QDir(checkout).absolutePath();
    QSet<QString> apart;
    for (const char* name : {"build", "testsupport", "fuzz", "bench"})
        apart << top + QLatin1Char('/') + QLatin1String(name);
    std::vector<QString> folders{top};
    while (!folders.empty()) {
        const QString folder = folders.back();
        folders.pop_back();
        if (apart.contains(folder) || folder.endsWith(QLatin1String("/tests")) ||
            QFileInfo::exists(folder + QStringLiteral("/CMakeCache.txt")))
            continue;
        for (const QFileInfo& entry :
             QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
            if (entry.isDir())
                folders.push_back(entry.absoluteFilePath());
            else if (!newest.isValid() || entry.lastModified() > newest)
                newest = entry.lastModified();
        }
    }
    return newest;
}

QString ProgramWhereCurrent(const QString& program, const QString& release, const QDateTime& lastSourceChange)
{
    const QFileInfo built(release);
    // The console tools link the suite's libraries into themselves: one built after the last
    // change to the files it is made of was built from the sources as they are (scripts/test.sh
    // builds it after this build, scripts/run-example.sh before it), one older may miss a change,
    // and this build's program is judged instead.
    return built.isExecutable() && lastSourceChange.isValid() && built.lastModified() >= lastSourceChange
               ? built.absoluteFilePath()
               : program;
}

QString ReleaseProgramWhereCurrent(const QString& program)
{
    static const QDateTime changed = LastReleaseSourceChange(QString::fromUtf8(SourceDir()));
    return ProgramWhereCurrent(program, QString::fromUtf8(ReleaseBinDir()) + QLatin1Char('/') + program, changed);
}

void ExpectEveryBoxChangesWhatItSends(const QString& program, const QString& family, const QStringList& spread,
                                      const std::vector<std::pair<QString, QString>>& classes, const QStringList& tests,
                                      int ciStride)
{
    const bool full = qEnvironmentVariableIntValue("QUIL_SEND_SWEEP_FULL") != 0;
    // In CI every page class on the first handset that offers it, `spread` first; in full on each.
    QStringList profiles = full ? QStringList() : spread;
    const QDir folder(QString::fromUtf8(SourceDir()) + QStringLiteral("/examples/profiles"));
    for (const QFileInfo& file : folder.entryInfoList({family + QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        if (!profiles.contains(file.completeBaseName()))
            profiles << file.completeBaseName();
    const QString judged = ReleaseProgramWhereCurrent(program);
    const SSendSweep sweep = SweepWhatBoxesSend(judged, profiles, classes, tests, full ? 1 : ciStride, !full);
    EXPECT_GT(sweep.boxes, 0) << judged.toStdString() << ": no box was compared";
    for (const QString& wrong : sweep.wrong)
        ADD_FAILURE() << wrong.toStdString();
    std::printf("%s: %d boxes sent two values, %d decimal boxes their ends, %d no state reaches, %d declared unsent, %d lists that only steer others alike, %d states\n",
                judged.toUtf8().constData(), sweep.boxes, sweep.decimals, sweep.unreached, sweep.declared, sweep.steering, sweep.states);
}

}  // namespace quiltest
