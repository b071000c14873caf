#include "testsupport/ToolValueSweep.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include <QHash>
#include <QFileInfo>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "framework/model/ValueKinds.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"
#include "testsupport/ToolFaultSweep.h"
#include "testsupport/ToolSendSweep.h"
#include "testsupport/ToolWindowTwins.h"

namespace quiltest {

const QList<SUnreadableValue>& UnreadableValues()
{
    static const QList<SUnreadableValue> values = {
        {"a word", QJsonValue(QStringLiteral("abc")), "\"abc\""},
        {"not a number", QJsonValue(QStringLiteral("nan")), "\"nan\""},
        {"infinite", QJsonValue(QStringLiteral("inf")), "\"inf\""},
        {"beyond every field", QJsonValue(QStringLiteral("99999999999999999999")), "\"99999999999999999999\""},
        {"a list", QJsonValue(QJsonArray{QStringLiteral("1")}), "[\"1\"]"},
        {"an object", QJsonValue(QJsonObject{{QStringLiteral("v"), QStringLiteral("1")}}), "{\"v\":\"1\"}"},
        {"null", QJsonValue(QJsonValue::Null), "null"},
        {"missing", QJsonValue(QJsonValue::Undefined), "has no value"},
    };
    return values;
}

QStringList ToolOperations(const QString& program)
{
    const QString usage = FreshToolRun(program, {QStringLiteral("op")}).errors;
    const int at = usage.indexOf(QStringLiteral("NAME:"));
    QStringList names;
    if (at < 0)
        return names;
    // The NAME line and the lines that go on with it; a line with a colon names other commands
    // (each page's Stop).
    QStringList lines = usage.mid(at + 5).split(QLatin1Char('\n'));
    const auto other = std::find_if(lines.begin() + 1, lines.end(), [](const QString& line) { return line.contains(QLatin1Char(':')); });
    lines.erase(other, lines.end());
    for (const QString& word : lines.join(QLatin1Char(' ')).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
        if (word.contains(QRegularExpression(QStringLiteral("^[a-z][a-z0-9-]*$"))))
            names << word;
    return names;
}

namespace {

struct SMember {
    QString groupPath;  // "cmdIf.request.group1"
    QString name;
    QString dataType;   // its trait's
};

// The members of the single-widget groups that take a value (labels only show one).
QList<SMember> ValueMembers(const QJsonObject& model)
{
    const char* const parts[][2] = {{"cmdIf", "request"}, {"cmdIf", "response"}, {"calDataIf", "config"}, {"calDataIf", "data"}};
    QList<SMember> members;
    for (const auto& part : parts) {
        const QJsonObject groups = model.value(QLatin1String(part[0])).toObject().value(QLatin1String(part[1])).toObject();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const QJsonObject group = g.value().toObject();
            if (group.value(QStringLiteral("groupType")).toInt() != 1)
                continue;
            const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
            for (auto p = properties.begin(); p != properties.end(); ++p) {
                const QString kind = p.value().toObject().value(QStringLiteral("trait")).toObject().value(QStringLiteral("dataType")).toString();
                // A list whose entries come from its publishers' lists takes any text.
                const QJsonObject trait = p.value().toObject().value(QStringLiteral("trait")).toObject();
                if (kind == QLatin1String("list") && OfferedEntries(model, QLatin1String(part[0]), p.value().toObject()).isEmpty())
                    continue;
                if (kind != QLatin1String("label"))
                    members.push_back({QLatin1String(part[0]) + QLatin1Char('.') + QLatin1String(part[1]) + QLatin1Char('.') + g.key(), p.key(), kind});
            }
        }
    }
    return members;
}

// The model's text with the memberValue of one group ("cmdIf.request.group1") changed.
QString WithGroupValues(QJsonObject model, const QString& groupPath, const std::function<void(QJsonObject*)>& change)
{
    const QStringList keys = groupPath.split(QLatin1Char('.'));
    QJsonObject iface = model.value(keys.at(0)).toObject();
    QJsonObject part = iface.value(keys.at(1)).toObject();
    QJsonObject group = part.value(keys.at(2)).toObject();
    QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
    change(&values);
    group.insert(QStringLiteral("memberValue"), values);
    part.insert(keys.at(2), group);
    iface.insert(keys.at(1), part);
    model.insert(keys.at(0), iface);
    return QString::fromUtf8(QJsonDocument(model).toJson(QJsonDocument::Compact));
}

QString Planted(const QJsonObject& model, const SMember& member, const QJsonValue& value)
{
    return WithGroupValues(model, member.groupPath, [&](QJsonObject* values) {
        if (value.isUndefined())
            values->remove(member.name);
        else
            values->insert(member.name, value);
    });
}

struct SPlan {
    QStringList args;   // FILE last
    QString request;
    QString expected;   // what stderr has to name; empty: the value is taken
    QString what;
    // The functions a refused run may have called: a page's test judges its request by the
    // handset's model of the page, so its refusal follows the queries of that model (empty: none).
    QSet<QString> asked;
    QString faults;     // QUIL_SIM_FAULTS of this run, in place of the sweep's
};

// Whether a run went as its plan says, from its exit code and whether its journal holds no call
// beyond the plan's queries.
using RunJudge = std::function<bool(CProgramRun& run, const SPlan& plan, int exit, bool nothingSent)>;

// The functions of a journal file's lines ("<function> <result> <detail>").
QSet<QString> JournalFunctions(const QString& path)
{
    QSet<QString> functions;
    for (const QString& line : JournalFileLines(path))
        functions.insert(JournalFunction(line));
    return functions;
}

// What `model PAGE` prints on a fresh handset of the profile (its first line; empty when it fails)
// and the functions it calls: the queries a refused test's run may make before it refuses. (A
// fresh handset prints the same model each time: asked once per test program.)
QString PageModel(const QString& program, const QString& profile, const QString& page, QSet<QString>* queries)
{
    const SFreshToolRun& printed = FreshPageModel(program, profile, page);
    *queries = printed.JournalFunctions();
    return printed.exit == 0 ? printed.output.section(QLatin1Char('\n'), 0, 0) : QString();
}

// Whether the handset's page list has the page: a request for a group no page has is refused
// for the group there, and for the page where the handset lacks it.
bool OnHandset(const QString& program, const QString& profile, const QString& page)
{
    CProgramRun run(program);
    run.KeepStateInMemory();
    const QString file =
        run.WriteFile(QStringLiteral("request.json"), QStringLiteral(R"({"cmdIf":{"request":{"noSuchGroup":{"memberValue":{"x":"1"}}}}})"));
    run.Run({QStringLiteral("--profile"), profile, QStringLiteral("test"), page, file});
    return !run.ErrorOutput().contains(QStringLiteral("is not on this handset"));
}

// A test refused for its page before its values are judged: a page without a test of its own, or
// one the handset's page list lacks (nothing is sent either way).
bool RefusedForItsPage(CProgramRun& run)
{
    return run.ErrorOutput().contains(QStringLiteral("has no test to run")) ||
           run.ErrorOutput().contains(QStringLiteral("is not on this handset: nothing was sent"));
}

// A value planted in a box a person cannot reach on the page as the request leaves it (one the
// page disables or hides there) is refused as such, whatever its own rule would say: `expected`
// ("\"26\" of PATH is outside its limits ...") names the value and its path, which the refusal
// names for the box.
bool RefusedOutOfReach(CProgramRun& run, const QString& expected)
{
    const int rule = expected.indexOf(QStringLiteral(" is "));
    return rule > 0 && run.ErrorOutput().contains(QStringLiteral("the value ") + expected.left(rule) + QStringLiteral(" is for a box the page"));
}

// A refusal prints no answer: at most the journal's lines.
bool NoAnswerPrinted(CProgramRun& run)
{
    return !run.Output().contains(QRegularExpression(QStringLiteral("(^|\n)(code|model|message) ")));
}

// The operations whose FILE is a page's request, as the usage names them (its "op NAME FILE"
// lines, see ToolStops: the FILE is held to that page), each with a page of it the handset has
// and that page's model as printed.
struct SOperationPage {
    QStringList command;  // "op", NAME
    QString pageClass;
    QString model;
    QSet<QString> asked;  // the queries behind the model
};

std::vector<SOperationPage> OperationPages(const QString& program, const QString& profile)
{
    std::vector<SOperationPage> pages;
    for (const SToolStop& stop : ToolStops(program)) {
        if (stop.command.value(0) != QLatin1String("op") || stop.command.value(2) != QLatin1String("FILE"))
            continue;
        for (const QString& pageClass : stop.pages) {
            QSet<QString> asked;
            const QString text = PageModel(program, profile, pageClass, &asked);
            // (Classes of one page in two generations may print the same model: it runs once.)
            const bool seen = std::any_of(pages.begin(), pages.end(), [&](const SOperationPage& p) {
                return p.command == stop.command.mid(0, 2) && p.model == text;
            });
            if (!text.isEmpty() && text != QLatin1String("{}") && !seen)
                pages.push_back({stop.command.mid(0, 2), pageClass, text, asked});
        }
    }
    return pages;
}

// The request an operation's runs take: that of its page (OperationPages), else the first page's.
QJsonObject OperationRequest(const QString& program, const QString& profile, const QString& operation, const QJsonObject& first)
{
    for (const SOperationPage& page : OperationPages(program, profile)) {
        const QJsonObject model = QJsonDocument::fromJson(DefaultRequestOf(page.model).toUtf8()).object();
        if (page.command.value(1) == operation && !model.isEmpty())
            return model;
    }
    return first;
}

// Runs the plans a few at a time, each on a fresh handset whose state stays in memory (with
// `faults`, when given, planted); answers the runs `right` finds wrong, their output with them.
// After `enoughWrong` of them (0: no end) the rest are left out.
QStringList RunPlans(const QString& program, const QString& profile, const std::vector<SPlan>& plans,
                     const QString& faults, int runMs, int enoughWrong, const RunJudge& right)
{
    QStringList wrong;
    constexpr int kTogether = 4;
    for (std::size_t at = 0; at < plans.size(); at += kTogether) {
        if (enoughWrong > 0 && wrong.size() >= enoughWrong) {
            wrong << QStringLiteral("%1: the other %2 runs were left out").arg(program).arg(plans.size() - at);
            break;
        }
        std::vector<std::unique_ptr<CProgramRun>> started;
        for (std::size_t i = at; i < plans.size() && i < at + kTogether; ++i) {
            started.push_back(std::make_unique<CProgramRun>(program));
            CProgramRun& run = *started.back();
            run.KeepStateInMemory();
            run.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), run.Path(QStringLiteral("calls.log")));
            const QString& planFaults = plans[i].faults.isEmpty() ? faults : plans[i].faults;
            if (!planFaults.isEmpty())
                run.SetEnv(QStringLiteral("QUIL_SIM_FAULTS"), planFaults);
            const QString file = run.WriteFile(QStringLiteral("request.json"), plans[i].request);
            run.Start(QStringList{QStringLiteral("--profile"), profile, QStringLiteral("--journal")} + plans[i].args +
                      QStringList{file});
        }
        for (std::size_t i = 0; i < started.size(); ++i) {
            CProgramRun& run = *started[i];
            const SPlan& p = plans[at + i];
            // A page's test that is taken has shown it once it makes a call beyond its model's
            // queries: the run (a sweep may take a minute) ends there.
            bool testCalled = false;
            if (p.expected.isEmpty() && !p.asked.isEmpty()) {
                const QString journal = run.Path(QStringLiteral("calls.log"));
                QuilWaitFor([&] {
                    const QSet<QString> called = JournalFunctions(journal);
                    testCalled = std::any_of(called.begin(), called.end(), [&p](const QString& f) { return !p.asked.contains(f); });
                    return testCalled || !run.IsRunning();
                }, runMs);
                if (testCalled && run.IsRunning())
                    run.Signal(SIGKILL);
            }
            const int exit = run.Finish(runMs);
            if (testCalled) {
                // Taken: what the run did after its first test call is no matter here.
                if (!right(run, p, 0, false))
                    wrong << QStringLiteral("%1 %2 (%3, expected taken): refused after its first test call\n%4")
                                 .arg(program, p.args.join(QLatin1Char(' ')), p.what, run.ErrorOutput());
                continue;
            }
            const QSet<QString> called = JournalFunctions(run.Path(QStringLiteral("calls.log")));
            const bool nothingSent = std::all_of(called.begin(), called.end(), [&p](const QString& f) { return p.asked.contains(f); });
            if (!right(run, p, exit, nothingSent))
                wrong << QStringLiteral("%1 %2 (%3, expected %4): exit %5\n%6%7")
                             .arg(program, p.args.join(QLatin1Char(' ')), p.what,
                                  p.expected.isEmpty() ? QStringLiteral("taken") : QLatin1Char('"') + p.expected + QLatin1Char('"'))
                             .arg(exit)
                             .arg(run.Output(), run.ErrorOutput());
        }
    }
    return wrong;
}

}  // namespace

QStringList SweepUnreadableValues(const QString& program, const QString& profile, const QStringList& pages,
                                  const QStringList& operations, int* runs)
{
    std::vector<SPlan> plans;
    QJsonObject first;
    // In CI a page's test plants a kind of value only in a kind of member (its data type) no page
    // before had it planted in; QUIL_VALUE_SWEEP_FULL=1 plants every kind in every page's test.
    const bool everyPage = qEnvironmentVariableIntValue("QUIL_VALUE_SWEEP_FULL") != 0;
    QSet<QString> met;
    // The operations a page's button sends (the usage names their page).
    QSet<QString> pageOperations;
    for (const SToolStop& stop : ToolStops(program))
        if (stop.command.value(0) == QLatin1String("op"))
            pageOperations.insert(stop.command.value(1));
    const auto plan = [&plans, &met, everyPage, &pageOperations](const QStringList& command, const QJsonObject& model, int turn,
                                                                 const QSet<QString>& asked) {
        const QList<SMember> members = ValueMembers(model);
        for (int k = 0; k < UnreadableValues().size(); ++k) {
            const SUnreadableValue& value = UnreadableValues().at(k);
            const SMember& member = members.at((turn + k) % members.size());
            const QString pair = member.dataType + QLatin1Char(' ') + QLatin1String(value.what);
            if (!everyPage && command.value(0) == QLatin1String("test") && met.contains(pair))
                continue;
            met.insert(pair);
            // What a command's request or response leaves out takes what a fresh page shows
            // (SweepValueLimits runs such requests), and so does the calibration data of an
            // operation a page's button sends.
            if (value.value.isUndefined() &&
                (member.groupPath.startsWith(QLatin1String("cmdIf.")) ||
                 (command.value(0) == QLatin1String("op") && pageOperations.contains(command.value(1)))))
                continue;
            const QString path = member.groupPath + QStringLiteral(".memberValue.") + member.name;
            plans.push_back({command, Planted(model, member, value.value),
                             value.value.isUndefined() ? path + QLatin1Char(' ') + QLatin1String(value.shown)
                                                       : QLatin1String(value.shown) + QStringLiteral(" of ") + path,
                             QLatin1String(value.what), asked, QString()});
        }
    };
    int turn = 0;
    for (const QString& page : pages) {
        QSet<QString> queries;
        const QJsonObject model = QJsonDocument::fromJson(DefaultRequestOf(PageModel(program, profile, page, &queries)).toUtf8()).object();
        if (ValueMembers(model).isEmpty())
            continue;
        if (first.isEmpty())
            first = model;
        plan({QStringLiteral("test"), page}, model, turn++, queries);
    }
    // An operation names no page: its request is judged before the handset is connected.
    if (!first.isEmpty())
        for (const QString& operation : operations)
            plan({QStringLiteral("op"), operation}, OperationRequest(program, profile, operation, first), turn++, {});

    // A refused run ends at once; one that was not goes on to drive the handset (a sweep takes
    // minutes), so it is stopped after a while, and after a few such runs the rest are left out.
    constexpr int kRunMs = 15000;
    constexpr int kEnoughWrong = 8;
    const QStringList wrong =
        RunPlans(program, profile, plans, QString(), kRunMs, kEnoughWrong,
                 [](CProgramRun& run, const SPlan& p, int exit, bool nothingSent) {
                     // A page without a test of its own is refused as such before its values are
                     // held to its model.
                     return exit == 2 && NoAnswerPrinted(run) && nothingSent &&
                            (run.ErrorOutput().contains(p.expected) || RefusedForItsPage(run));
                 });
    if (runs != nullptr)
        *runs = int(plans.size());
    return wrong;
}

namespace {

// A request's number member with the limits its widget takes on the default request; `cell` is
// the table cell planted (-1 for a single widget).
struct SLimited {
    QString groupPath;
    QString name;
    int cell = -1;
    bool isDecimal = false;
    double min = 0;
    double max = 0;
    int decimals = 0;
};

QList<SLimited> LimitedMembers(const QJsonObject& model)
{
    QList<SLimited> members;
    const QJsonObject groups = model.value(QStringLiteral("cmdIf")).toObject().value(QStringLiteral("request")).toObject();
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        const QJsonObject group = g.value().toObject();
        const int groupType = group.value(QStringLiteral("groupType")).toInt();
        if (groupType != 1 && groupType != 3)
            continue;
        const QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
        const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
        for (auto p = properties.begin(); p != properties.end(); ++p) {
            const QJsonObject property = p.value().toObject();
            const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
            const QString kind = trait.value(QStringLiteral("dataType")).toString();
            if (kind != QLatin1String("range") && kind != QLatin1String("pointRange"))
                continue;
            // A member the model does not support keeps the box its form made: the page's
            // limits do not bind it.
            if (property.value(QStringLiteral("defaultSupport")) == QJsonValue(0))
                continue;
            const QJsonObject limits = SelectedContent(model, QStringLiteral("cmdIf"), property).toObject();
            if (!limits.value(QStringLiteral("min")).isDouble() || !limits.value(QStringLiteral("max")).isDouble())
                continue;
            SLimited member;
            member.groupPath = QStringLiteral("cmdIf.request.") + g.key();
            member.name = p.key();
            if (groupType == 3) {
                // The last cell of the row stands for the others.
                const QJsonValue cells = values.value(p.key());
                if (!cells.isArray() || cells.toArray().isEmpty())
                    continue;
                member.cell = cells.toArray().size() - 1;
            } else if (!values.value(p.key()).isString()) {
                continue;
            }
            member.isDecimal = kind == QLatin1String("pointRange");
            // The finest step a box shows: a single box's decimals are its trait's, a cell's its
            // limits' (five). A box whose trait names none shows its form's, to which it rounds a
            // value before its limits judge it: a whole unit stands for its step there.
            const QJsonValue decimals = groupType == 3 ? limits.value(QStringLiteral("decimals")) : trait.value(QStringLiteral("decimals"));
            member.decimals = member.isDecimal ? (decimals.isDouble() ? decimals.toInt() : (groupType == 3 ? 5 : 0)) : 0;
            // Its ends as its box offers them: held to the record field the limits declare.
            const int boxDecimals = groupType == 3 ? value_kinds::CellDecimals(limits) : value_kinds::BoxDecimals(property);
            const QJsonObject ends = member.isDecimal ? value_kinds::ShownLimits(limits, boxDecimals) : value_kinds::HeldLimits(limits, 0);
            member.min = ends.value(QStringLiteral("min")).toDouble();
            member.max = ends.value(QStringLiteral("max")).toDouble();
            members.push_back(member);
        }
    }
    return members;
}

QString PlantedText(const QJsonObject& model, const SLimited& member, const QString& text)
{
    return WithGroupValues(model, member.groupPath, [&](QJsonObject* values) {
        if (member.cell < 0) {
            values->insert(member.name, text);
            return;
        }
        QJsonArray cells = values->value(member.name).toArray();
        cells[member.cell] = text;
        values->insert(member.name, cells);
    });
}

// A limit as it reads back exactly; a value a step beyond it as its box would show it.
QString NumberText(double value, const SLimited& member, bool isLimit)
{
    if (!member.isDecimal)
        return QString::number(qint64(value));
    return isLimit ? QString::number(value, 'g', 17) : QString::number(value, 'f', member.decimals);
}

}  // namespace

namespace {

// One entry of a range list: "low~high" or a single value.
struct SRangeEntry {
    double low = 0;
    double high = 0;
};

QList<SRangeEntry> RangeEntries(const QString& rangeList)
{
    QList<SRangeEntry> entries;
    for (const QString& part : rangeList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('~'));
        entries.push_back({ends.first().toDouble(), ends.last().toDouble()});
    }
    return entries;
}

bool Allowed(const QList<SRangeEntry>& entries, double value)
{
    for (const SRangeEntry& entry : entries)
        if (value >= entry.low && value <= entry.high)
            return true;
    return false;
}

// The request with no member value of a command's parts left: each takes what a fresh page shows.
QJsonObject WithoutCommandValues(QJsonObject model)
{
    QJsonObject iface = model.value(QStringLiteral("cmdIf")).toObject();
    for (const char* partName : {"request", "response"}) {
        QJsonObject part = iface.value(QLatin1String(partName)).toObject();
        for (auto g = part.begin(); g != part.end(); ++g) {
            QJsonObject group = g.value().toObject();
            group.remove(QStringLiteral("memberValue"));
            g.value() = group;
        }
        if (!part.isEmpty())
            iface.insert(QLatin1String(partName), part);
    }
    model.insert(QStringLiteral("cmdIf"), iface);
    return model;
}

// A member of a single-box group of the request whose value pairs carry range lists narrower than
// their limits, each such pair's key with its publisher.
struct SRangeListed {
    QString groupPath;
    QString name;
    QString publisherGroup;  // empty: the trait's own value holds the list
    QString publisher;
    QStringList keys;
    QList<QJsonObject> limits;  // per key
};

QList<SRangeListed> RangeListedMembers(const QJsonObject& model)
{
    QList<SRangeListed> members;
    const QJsonObject groups = model.value(QStringLiteral("cmdIf")).toObject().value(QStringLiteral("request")).toObject();
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        const QJsonObject group = g.value().toObject();
        if (group.value(QStringLiteral("groupType")).toInt() != 1)
            continue;
        const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
        for (auto p = properties.begin(); p != properties.end(); ++p) {
            const QJsonObject property = p.value().toObject();
            const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
            const QString kind = trait.value(QStringLiteral("dataType")).toString();
            if (kind != QLatin1String("range") && kind != QLatin1String("pointRange"))
                continue;
            SRangeListed member;
            member.groupPath = QStringLiteral("cmdIf.request.") + g.key();
            member.name = p.key();
            const auto narrower = [](const QJsonObject& limits) {
                const QString list = limits.value(QStringLiteral("rangeCheck")).toString();
                if (list.isEmpty() || !limits.value(QStringLiteral("min")).isDouble() || !limits.value(QStringLiteral("max")).isDouble())
                    return false;
                const double min = limits.value(QStringLiteral("min")).toDouble();
                const double max = limits.value(QStringLiteral("max")).toDouble();
                return !Allowed(RangeEntries(list), min) || !Allowed(RangeEntries(list), max) ||
                       RangeEntries(list).size() > 1;
            };
            const QString subscribe = property.value(QStringLiteral("subscribeValue")).toString();
            if (subscribe.isEmpty()) {
                if (!narrower(trait.value(QStringLiteral("value")).toObject()))
                    continue;
                member.keys << QString();
                member.limits << trait.value(QStringLiteral("value")).toObject();
            } else {
                // A publisher of this group that offers the key as one of its list's entries.
                const QStringList path = subscribe.split(QLatin1Char('.'));
                if (path.size() != 4 || QStringLiteral("cmdIf.") + path.at(0) + QLatin1Char('.') + path.at(1) != member.groupPath)
                    continue;
                member.publisherGroup = member.groupPath;
                member.publisher = path.at(3);
                const QJsonArray offered = properties.value(member.publisher).toObject().value(QStringLiteral("trait")).toObject().value(QStringLiteral("value")).toArray();
                const QJsonObject pairs = trait.value(QStringLiteral("valuePair")).toObject();
                for (auto k = pairs.begin(); k != pairs.end(); ++k) {
                    if (!offered.contains(QJsonValue(k.key())) || !narrower(k.value().toObject()))
                        continue;
                    member.keys << k.key();
                    member.limits << k.value().toObject();
                }
            }
            if (!member.keys.isEmpty())
                members.push_back(member);
        }
    }
    return members;
}

}  // namespace

int NarrowerRangeLists(const QJsonObject& model)
{
    int count = 0;
    for (const SRangeListed& member : RangeListedMembers(model))
        count += member.keys.size();
    return count;
}

namespace {

// A text of the model's request with the member's publisher (when it has one) at `key` and the
// member at `text`, everything else of the command's parts left out.
QString RangeListPlanted(const QJsonObject& model, const SRangeListed& member, const QString& key, const QString& text)
{
    return WithGroupValues(WithoutCommandValues(model), member.groupPath, [&](QJsonObject* values) {
        if (!member.publisher.isEmpty())
            values->insert(member.publisher, key);
        values->insert(member.name, text);
    });
}

}  // namespace

QStringList SweepValueLimits(const QString& program, const QString& profile, const QStringList& pages,
                             const QStringList& operations, int* runs)
{
    std::vector<SPlan> plans;
    QHash<QString, QSet<QString>> queries;  // per page: the functions its model calls
    const auto plan = [&plans](const QStringList& command, const QJsonObject& model, const SLimited& member) {
        const double step = member.isDecimal ? std::pow(10.0, -member.decimals) : 1.0;
        QString path = member.groupPath + QStringLiteral(".memberValue.") + member.name;
        if (member.cell >= 0)
            path += QStringLiteral("[%1]").arg(member.cell);
        const QString limits = QStringLiteral("is outside its limits %1 to %2")
                                   .arg(QString::number(member.min, 'g', 15), QString::number(member.max, 'g', 15));
        const struct {
            double value;
            bool taken;
            const char* what;
        } cases[] = {{member.max, true, "at its maximum"},
                     {member.max + step, false, "one past its maximum"},
                     {member.min, true, "at its minimum"},
                     {member.min - step, false, "one below its minimum"}};
        for (const auto& c : cases) {
            const QString text = NumberText(c.value, member, c.taken);
            // Beyond 32 bits a whole number is no field's: it is refused as such.
            const bool beyondFields = !member.isDecimal && (c.value > 4294967295.0 || c.value < -2147483648.0);
            QString expected;
            if (!c.taken)
                expected = QStringLiteral("\"%1\" of %2 ").arg(text, path) + (beyondFields ? QString() : limits);
            plans.push_back({command, PlantedText(model, member, text), expected,
                             QStringLiteral("%1 %2 %3").arg(path, QLatin1String(c.what), text)});
        }
    };
    // Every range list narrower than its limits (the one its publisher's key selects): a value
    // between its entries is refused and the end of an entry taken. In CI one key per member
    // stands for the others; QUIL_VALUE_SWEEP_FULL=1 plants every key and both ends of every entry
    // (taken) with the values just past them (refused where no entry allows them).
    const bool everyEntry = qEnvironmentVariableIntValue("QUIL_VALUE_SWEEP_FULL") != 0;
    int keyTurn = 0;
    const auto planRangeLists = [&](const QString& page, const QJsonObject& model) {
        for (const SRangeListed& member : RangeListedMembers(model)) {
            for (int k = 0; k < member.keys.size(); ++k) {
                if (!everyEntry && k != keyTurn % member.keys.size())
                    continue;
                const QJsonObject& limits = member.limits.at(k);
                const QString list = limits.value(QStringLiteral("rangeCheck")).toString();
                const QList<SRangeEntry> entries = RangeEntries(list);
                const double min = limits.value(QStringLiteral("min")).toDouble();
                const double max = limits.value(QStringLiteral("max")).toDouble();
                const QString path = member.groupPath + QStringLiteral(".memberValue.") + member.name;
                const QString what = member.publisher.isEmpty() ? list : member.publisher + QLatin1Char(' ') + member.keys.at(k);
                QList<double> taken;
                QList<double> refused;
                for (const SRangeEntry& entry : entries) {
                    for (const double end : {entry.low, entry.high})
                        if (end >= min && end <= max && !taken.contains(end))
                            taken << end;
                    for (const double past : {entry.low - 1, entry.high + 1})
                        if (past >= min && past <= max && !Allowed(entries, past) && !refused.contains(past))
                            refused << past;
                    if (!everyEntry && !refused.isEmpty())
                        break;
                }
                if (!everyEntry) {
                    taken = taken.mid(taken.size() - 1);
                    refused = refused.mid(0, 1);
                }
                for (const double value : taken)
                    plans.push_back({{QStringLiteral("test"), page}, RangeListPlanted(model, member, member.keys.at(k), QString::number(qint64(value))),
                                     QString(), QStringLiteral("%1 at %2, an end of the range list of %3").arg(path).arg(value).arg(what)});
                for (const double value : refused)
                    plans.push_back({{QStringLiteral("test"), page}, RangeListPlanted(model, member, member.keys.at(k), QString::number(qint64(value))),
                                     QStringLiteral("\"%1\" of %2 is outside its range list \"%3\"").arg(qint64(value)).arg(path, list),
                                     QStringLiteral("%1 at %2, past an end of the range list of %3").arg(path).arg(value).arg(what)});
            }
            ++keyTurn;
        }
    };
    // A list cell of an index table offers its trait's entries only (in CI one list of the page
    // stands for its others).
    const auto planListCells = [&](const QString& page, const QJsonObject& model) {
        bool planned = false;
        const QJsonObject groups = model.value(QStringLiteral("cmdIf")).toObject().value(QStringLiteral("request")).toObject();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const QJsonObject group = g.value().toObject();
            if (group.value(QStringLiteral("groupType")).toInt() != 3)
                continue;
            const QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
            const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
            for (auto p = properties.begin(); p != properties.end(); ++p) {
                const QJsonObject trait = p.value().toObject().value(QStringLiteral("trait")).toObject();
                const QJsonArray cells = values.value(p.key()).toArray();
                if (trait.value(QStringLiteral("dataType")).toString() != QLatin1String("list") ||
                    trait.value(QStringLiteral("value")).toArray().isEmpty() || cells.isEmpty() || (planned && !everyEntry))
                    continue;
                planned = true;
                SLimited member;
                member.groupPath = QStringLiteral("cmdIf.request.") + g.key();
                member.name = p.key();
                member.cell = cells.size() - 1;
                plans.push_back({{QStringLiteral("test"), page}, PlantedText(model, member, QStringLiteral("NoSuchEntry")),
                                 QStringLiteral("\"NoSuchEntry\" of %1.memberValue.%2[%3] is none of the entries it offers")
                                     .arg(member.groupPath, member.name)
                                     .arg(member.cell),
                                 QStringLiteral("a list cell of %1 at no entry").arg(member.name)});
            }
        }
    };
    // A label that shows a number is sent as one, a label its publishers choose as their choice
    // (in CI one label of each of the two kinds stands for the page's others).
    const auto planLabels = [&](const QString& page, const QJsonObject& model) {
        QSet<bool> planned;
        const QJsonObject groups = model.value(QStringLiteral("cmdIf")).toObject().value(QStringLiteral("request")).toObject();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const QJsonObject group = g.value().toObject();
            const QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
            const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
            if (group.value(QStringLiteral("groupType")).toInt() != 1)
                continue;
            for (auto p = properties.begin(); p != properties.end(); ++p) {
                const QJsonObject trait = p.value().toObject().value(QStringLiteral("trait")).toObject();
                bool number = false;
                values.value(p.key()).toString().toDouble(&number);
                const bool chosen = trait.contains(QStringLiteral("valuePair"));
                if (trait.value(QStringLiteral("dataType")).toString() != QLatin1String("label") || (!number && !chosen) ||
                    (!everyEntry && planned.contains(chosen)))
                    continue;
                planned.insert(chosen);
                SLimited member;
                member.groupPath = QStringLiteral("cmdIf.request.") + g.key();
                member.name = p.key();
                plans.push_back({{QStringLiteral("test"), page}, PlantedText(model, member, QStringLiteral("abc")),
                                 QStringLiteral("\"abc\" of %1.memberValue.%2 is not ").arg(member.groupPath, member.name),
                                 QStringLiteral("the label %1 at a word").arg(member.name)});
            }
        }
    };
    int turn = 0;
    QJsonObject first;
    for (const QString& page : pages) {
        QSet<QString> pageQueries;
        const QJsonObject model =
            QJsonDocument::fromJson(DefaultRequestOf(PageModel(program, profile, page, &pageQueries)).toUtf8()).object();
        queries.insert(page, pageQueries);
        if (model.isEmpty())
            continue;
        // What the request leaves out takes what a fresh page shows: the model as its own request
        // is taken.
        if (model.contains(QStringLiteral("cmdIf")))
            plans.push_back({{QStringLiteral("test"), page},
                             QString::fromUtf8(QJsonDocument(WithoutCommandValues(model)).toJson(QJsonDocument::Compact)), QString(),
                             QStringLiteral("every value left out")});
        planRangeLists(page, model);
        planListCells(page, model);
        planLabels(page, model);
        const QList<SLimited> members = LimitedMembers(model);
        if (members.isEmpty())
            continue;
        if (first.isEmpty())
            first = model;
        // In CI one member of each kind (a whole number or a decimal, a box or a table's cell)
        // stands for the page's others; QUIL_VALUE_SWEEP_FULL=1 plants every member.
        QSet<QString> kinds;
        for (const SLimited& member : members) {
            const QString kind = QStringLiteral("%1 %2").arg(member.isDecimal).arg(member.cell >= 0);
            if (!everyEntry && kinds.contains(kind))
                continue;
            kinds.insert(kind);
            plan({QStringLiteral("test"), page}, model, member);
        }
    }
    // An operation reads its request as a test does: one member of its page's (the first page's
    // where its usage names none), in turn, stands for the others.
    if (!first.isEmpty()) {
        for (const QString& operation : operations) {
            QJsonObject request = OperationRequest(program, profile, operation, first);
            if (LimitedMembers(request).isEmpty())
                request = first;
            const QList<SLimited> members = LimitedMembers(request);
            plan({QStringLiteral("op"), operation}, request, members.at(turn++ % members.size()));
        }
    }

    // An operation's request is judged before the target is connected: one that is taken goes on
    // to connect, which the handset refuses, and the run ends there. A page's test is judged by
    // the handset's model of the page: a refusal follows that model's queries, and a request that
    // is taken goes on to the test, whose own calls fail at once.
    for (SPlan& p : plans) {
        if (p.args.value(0) != QLatin1String("test"))
            p.faults = QStringLiteral("QuilConn_Connect=5");
        else
            p.asked = queries.value(p.args.value(1));
    }
    constexpr int kRunMs = 60000;
    const QStringList wrong = RunPlans(
        program, profile, plans, QString(), kRunMs, 0,
        [](CProgramRun& run, const SPlan& p, int exit, bool nothingSent) {
            // (A page without a test of its own is refused once its request is taken.)
            // A value the box would hold is taken, but for a box a person cannot reach on the
            // fresh page (one it disables or hides): that is refused as such.
            const bool test = p.args.value(0) == QLatin1String("test");
            return p.expected.isEmpty()
                       ? ((test ? exit >= 0 && exit <= 3 && (exit != 2 || RefusedForItsPage(run))
                                : (exit == 3 || exit == 2) &&
                                      (run.ErrorOutput().contains(QStringLiteral("could not be connected")) ||
                                       run.ErrorOutput().contains(QStringLiteral("has no test to run")))) &&
                          !run.ErrorOutput().contains(QStringLiteral("is refused"))) ||
                             (test && exit == 2 && nothingSent && run.ErrorOutput().contains(QStringLiteral("is for a box the page")))
                       : exit == 2 && NoAnswerPrinted(run) && nothingSent &&
                             (run.ErrorOutput().contains(p.expected) || (test && RefusedForItsPage(run)) ||
                              RefusedOutOfReach(run, p.expected));
        });
    if (runs != nullptr)
        *runs = int(plans.size());
    return wrong;
}

namespace {

// A bare request: one member value, nothing else of the page (the tool takes the rest from the
// handset's model of the page). `repeated` names the member twice.
QString BareRequest(const QString& group, const QString& member, const QString& text, bool repeated = false)
{
    const QString value = QStringLiteral("\"%1\":%2").arg(member, QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    return QStringLiteral("{\"cmdIf\":{\"request\":{\"%1\":{\"memberValue\":{%2}}}}}")
        .arg(group, repeated ? value + QLatin1Char(',') + value : value);
}

// The model with one member's limits (its trait's and every value pair's) widened far beyond the
// handset's and their range lists dropped, a list's entries joined by `extra`; its value `text`.
QString WidenedRequest(QJsonObject model, const QString& group, const QString& member, const QString& text, const QString& extra)
{
    QJsonObject iface = model.value(QStringLiteral("cmdIf")).toObject();
    QJsonObject part = iface.value(QStringLiteral("request")).toObject();
    QJsonObject groupObject = part.value(group).toObject();
    QJsonObject properties = groupObject.value(QStringLiteral("memberProperty")).toObject();
    QJsonObject property = properties.value(member).toObject();
    QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
    const auto widen = [&extra](const QJsonValue& content) -> QJsonValue {
        if (content.isArray()) {
            QJsonArray entries = content.toArray();
            entries.append(extra);
            return entries;
        }
        QJsonObject limits = content.toObject();
        if (!limits.value(QStringLiteral("min")).isDouble())
            return content;
        limits.insert(QStringLiteral("min"), limits.value(QStringLiteral("min")).toDouble() - 1e6);
        limits.insert(QStringLiteral("max"), limits.value(QStringLiteral("max")).toDouble() + 1e6);
        limits.remove(QStringLiteral("rangeCheck"));
        return limits;
    };
    if (trait.contains(QStringLiteral("value")))
        trait.insert(QStringLiteral("value"), widen(trait.value(QStringLiteral("value"))));
    QJsonObject pairs = trait.value(QStringLiteral("valuePair")).toObject();
    for (auto k = pairs.begin(); k != pairs.end(); ++k)
        k.value() = widen(k.value());
    if (!pairs.isEmpty())
        trait.insert(QStringLiteral("valuePair"), pairs);
    property.insert(QStringLiteral("trait"), trait);
    properties.insert(member, property);
    groupObject.insert(QStringLiteral("memberProperty"), properties);
    groupObject.insert(QStringLiteral("memberValue"), QJsonObject{{member, text}});
    part.insert(group, groupObject);
    iface.insert(QStringLiteral("request"), part);
    model.insert(QStringLiteral("cmdIf"), iface);
    return QString::fromUtf8(QJsonDocument(model).toJson(QJsonDocument::Compact));
}

}  // namespace

QStringList SweepBareValues(const QString& program, const QString& profile, const QStringList& pages, int* runs)
{
    const bool everyMember = qEnvironmentVariableIntValue("QUIL_BARE_SWEEP_FULL") != 0;
    std::vector<SPlan> plans;
    int turn = 0;
    QSet<QString> typesMet;
    // The operations whose FILE is a page's request take the bare values of its page's test as
    // the test does.
    const std::vector<SOperationPage> operations = OperationPages(program, profile);
    for (const QString& page : pages) {
        QSet<QString> asked;
        const QString modelText = PageModel(program, profile, page, &asked);
        const QJsonObject model = QJsonDocument::fromJson(modelText.toUtf8()).object();
        QList<QStringList> commands{{QStringLiteral("test"), page}};
        for (const SOperationPage& operation : operations)
            if (operation.model == modelText)
                commands << operation.command;
        // The members a person gives a value in a box of their own: every member of the request's
        // single-widget groups but labels, which only show one.
        struct SBare {
            QString group;
            QString name;
            QJsonObject property;
        };
        QList<SBare> members;
        const QJsonObject groups = model.value(QStringLiteral("cmdIf")).toObject().value(QStringLiteral("request")).toObject();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const QJsonObject group = g.value().toObject();
            const QJsonValue groupType = group.value(QStringLiteral("groupType"));
            if (!groupType.isUndefined() && groupType.toInt() != 1)
                continue;
            const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
            for (auto p = properties.begin(); p != properties.end(); ++p) {
                const QString kind = p.value().toObject().value(QStringLiteral("trait")).toObject().value(QStringLiteral("dataType")).toString();
                // (A member the model does not support keeps the box its form made.)
                if (p.value().toObject().value(QStringLiteral("defaultSupport")) == QJsonValue(0))
                    continue;
                if (kind == QLatin1String("range") || kind == QLatin1String("pointRange") || kind == QLatin1String("list") ||
                    kind == QLatin1String("boolean"))
                    members.push_back({g.key(), p.key(), p.value().toObject()});
            }
        }
        if (members.isEmpty())
            continue;
        // In CI a page's member is planted only while it is of a data type no page before had
        // planted, taken in turn over the pages (every tool meets every kind of refusal).
        const auto typeOf = [&members](int m) {
            return members.at(m).property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("dataType")).toString();
        };
        int chosen = -1;
        for (int i = 0; i < members.size() && chosen < 0; ++i)
            if (everyMember || !typesMet.contains(typeOf((turn + i) % int(members.size()))))
                chosen = (turn + i) % int(members.size());
        if (chosen < 0)
            continue;
        if (!OnHandset(program, profile, page))
            continue;
        typesMet.insert(typeOf(chosen));
        ++turn;
        const QString faults;
        for (int m = 0; m < members.size(); ++m) {
            if (!everyMember && m != chosen)
                continue;
            const SBare& member = members.at(m);
            const QString path = QStringLiteral("cmdIf.request.%1.memberValue.%2").arg(member.group, member.name);
            const value_kinds::SValueKind* kind =
                value_kinds::Find(member.property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("dataType")).toString());
            // What its box takes its limits or entries from on a fresh page, its publishers as
            // they show there.
            const QJsonValue content = value_kinds::Selected(model, QStringLiteral("cmdIf"), member.property, value_kinds::FreshValue).content;
            // An operation's file names the model it is of, as one button of two pages tells its
            // page by it (written into the text: a file may name a key twice).
            const auto named = [&model](const QStringList& command, const QString& request) {
                const QJsonValue modelName = model.value(QStringLiteral("modelName"));
                if (command.value(0) != QLatin1String("op") || !modelName.isString() || !request.startsWith(QLatin1Char('{')) ||
                    QJsonDocument::fromJson(request.toUtf8()).object().contains(QStringLiteral("modelName")))
                    return request;
                return QStringLiteral("{\"modelName\":%1,")
                           .arg(QString::fromUtf8(QJsonDocument(QJsonArray{modelName}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)) +
                       request.mid(1);
            };
            const auto refused = [&](const QString& request, const QString& expected, const QString& what) {
                for (const QStringList& command : commands)
                    plans.push_back({command, named(command, request), expected, QStringLiteral("%1 %2").arg(path, what), asked, faults});
            };
            const QString fresh = value_kinds::FreshText(model, QStringLiteral("cmdIf"), member.property);
            refused(BareRequest(member.group, member.name, fresh, true),
                    QStringLiteral("the key \"%1\" is repeated in cmdIf.request.%2.memberValue").arg(member.name, member.group),
                    QStringLiteral("named twice"));
            if (kind->isNumber) {
                refused(BareRequest(member.group, member.name, QStringLiteral("abc")), QStringLiteral("\"abc\" of %1 is not a").arg(path),
                        QStringLiteral("at a word"));
                const QJsonObject limits = content.toObject();
                if (!limits.value(QStringLiteral("min")).isDouble() || !limits.value(QStringLiteral("max")).isDouble())
                    continue;
                const QJsonValue decimals = member.property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("decimals"));
                // A box rounds a value to its decimals before its limits judge it: where the trait
                // names none (the form's box does), a whole unit stands for its step.
                const int shown = decimals.isDouble() ? decimals.toInt() : 0;
                // Its ends as its box offers them: held to the record field the limits declare.
                const QJsonObject ends = kind->isDecimal ? value_kinds::ShownLimits(limits, value_kinds::BoxDecimals(member.property))
                                                         : value_kinds::HeldLimits(limits, 0);
                const double max = ends.value(QStringLiteral("max")).toDouble();
                const double min = ends.value(QStringLiteral("min")).toDouble();
                const double step = kind->isDecimal ? std::pow(10.0, -shown) : 1.0;
                const QString atMax = kind->isDecimal ? QString::number(max, 'g', 17) : QString::number(qint64(max));
                const QString past = kind->isDecimal ? QString::number(max + step, 'f', shown)
                                                     : QString::number(qint64(max + step));
                const QString outside = QStringLiteral("\"%1\" of %2 is outside its limits %3 to %4")
                                            .arg(past, path, QString::number(min, 'g', 15), QString::number(max, 'g', 15));
                // At its maximum the value is taken, unless a range list the box applies has no
                // entry for it.
                const QString rangeList = limits.value(QStringLiteral("rangeCheck")).toString();
                if (rangeList.isEmpty() || RangeEntries(rangeList).isEmpty() || Allowed(RangeEntries(rangeList), max))
                    for (const QStringList& command : commands)
                        plans.push_back({command, named(command, BareRequest(member.group, member.name, atMax)), QString(),
                                         QStringLiteral("%1 at its maximum %2").arg(path, atMax), asked, faults});
                refused(BareRequest(member.group, member.name, past), outside, QStringLiteral("one past its maximum"));
                refused(WidenedRequest(model, member.group, member.name, past, QString()), outside,
                        QStringLiteral("one past its maximum, the file's limits widened"));
            } else if (kind->hasEntries) {
                if (value_kinds::Selected(model, QStringLiteral("cmdIf"), member.property, value_kinds::FreshValue).content.toArray().isEmpty())
                    continue;
                const QString none = QStringLiteral("\"NoSuchEntry\" of %1 is none of the entries it offers").arg(path);
                refused(BareRequest(member.group, member.name, QStringLiteral("NoSuchEntry")), none, QStringLiteral("at no entry"));
                // An operation judges its file by the file's own model first: there a member whose
                // entries follow this one may be the one refused, as having none for it.
                const QString joined = WidenedRequest(model, member.group, member.name, QStringLiteral("NoSuchEntry"), QStringLiteral("NoSuchEntry"));
                for (const QStringList& command : commands)
                    plans.push_back({command, joined,
                                     command.value(0) == QLatin1String("op") ? QStringLiteral("is none of the entries it offers") : none,
                                     QStringLiteral("%1 at no entry, the file's entries joined by it").arg(path), asked, faults});
            } else {
                refused(BareRequest(member.group, member.name, QStringLiteral("maybe")),
                        QStringLiteral("\"maybe\" of %1 is neither \"true\" nor \"false\"").arg(path), QStringLiteral("at a word"));
            }
        }
    }
    constexpr int kRunMs = 60000;
    const QStringList wrong = RunPlans(program, profile, plans, QString(), kRunMs, 0,
                                       [](CProgramRun& run, const SPlan& p, int exit, bool nothingSent) {
                                           // A value the box would hold is taken, but for a box the
                                           // page does not show: that is refused as such.
                                           if (p.expected.isEmpty())
                                               return (exit >= 0 && exit != 2 && exit <= 3 && !run.ErrorOutput().contains(QStringLiteral("is refused"))) ||
                                                      (exit == 2 && nothingSent && run.ErrorOutput().contains(QStringLiteral("is for a box the page")));
                                           return exit == 2 && NoAnswerPrinted(run) && nothingSent &&
                                                  (run.ErrorOutput().contains(p.expected) || RefusedOutOfReach(run, p.expected));
                                       });
    if (runs != nullptr)
        *runs = int(plans.size());
    return wrong;
}

namespace {

QString ExampleProfilePath(const QString& name)
{
    return SourceDir() + QStringLiteral("/examples/profiles/") + name + QStringLiteral(".ini");
}

}  // namespace

void ExpectUnreadableValuesRefused(const QString& given, const QString& profile, const QStringList& pages)
{
    const QString program = ReleaseProgramWhereCurrent(given);
    const QStringList operations = ToolOperations(program);
    EXPECT_FALSE(operations.isEmpty()) << program.toStdString();
    int runs = 0;
    const QStringList wrong = SweepUnreadableValues(program, ExampleProfilePath(profile), pages, operations, &runs);
    EXPECT_GT(runs, operations.size() * UnreadableValues().size()) << program.toStdString();
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

void ExpectValueLimitsHeld(const QString& given, const QString& profile, const QStringList& pages)
{
    const QString program = ReleaseProgramWhereCurrent(given);
    const QStringList operations = ToolOperations(program);
    EXPECT_FALSE(operations.isEmpty()) << program.toStdString();
    int runs = 0;
    const QStringList wrong = SweepValueLimits(program, ExampleProfilePath(profile), pages, operations, &runs);
    EXPECT_GT(runs, 4 * operations.size()) << program.toStdString();
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

namespace {

// Each operation whose FILE is a page's request (the usage's "op NAME FILE" Stops) on the
// handset, once with a file that leaves every value out (its model's name kept) and once with the page's model as
// printed: what the file leaves out takes what a fresh page holds, so both send the same calls.
QStringList CompareLeftOutOperationValues(const QString& program, const QString& profile, int* runs)
{
    QStringList wrong;
    // The first calls beyond the model's queries carry the request's values: a run (a sweep may
    // take a minute) is compared up to there.
    constexpr int kCalls = 3;
    constexpr int kRunMs = 60000;
    for (const SOperationPage& page : OperationPages(program, profile)) {
        QStringList journals[2];
        // The file names the model it is of, as one button of two pages tells its page by it.
        QJsonObject leftOut{{QStringLiteral("cmdIf"), QJsonObject()}};
        const QJsonValue modelName = QJsonDocument::fromJson(page.model.toUtf8()).object().value(QStringLiteral("modelName"));
        if (modelName.isString())
            leftOut.insert(QStringLiteral("modelName"), modelName);
        const QString files[2] = {QString::fromUtf8(QJsonDocument(leftOut).toJson(QJsonDocument::Compact)), page.model};
        std::unique_ptr<CProgramRun> started[2];
        for (int i = 0; i < 2; ++i) {
            started[i] = std::make_unique<CProgramRun>(program);
            CProgramRun& run = *started[i];
            run.KeepStateInMemory();
            run.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), run.Path(QStringLiteral("calls.log")));
            run.Start(QStringList{QStringLiteral("--profile"), profile} + page.command +
                      QStringList{run.WriteFile(QStringLiteral("request.json"), files[i])});
            ++*runs;
        }
        for (int i = 0; i < 2; ++i) {
            CProgramRun& run = *started[i];
            const QString journal = run.Path(QStringLiteral("calls.log"));
            const auto firstCalls = [&] {
                QStringList lines;
                int beyond = 0;
                for (const QString& line : JournalFileLines(journal)) {
                    if (beyond == kCalls)
                        break;
                    lines << line;
                    if (!page.asked.contains(JournalFunction(line)))
                        ++beyond;
                }
                return std::make_pair(lines, beyond);
            };
            QuilWaitFor([&] { return firstCalls().second == kCalls || !run.IsRunning(); }, kRunMs);
            if (run.IsRunning())
                run.Signal(SIGKILL);
            run.Finish(kRunMs);
            journals[i] = firstCalls().first;
        }
        if (journals[0] != journals[1] || journals[0].isEmpty())
            wrong << QStringLiteral("%1 %2 (%3): with every value left out it sent\n  %4\nwith the page's model\n  %5")
                         .arg(program, page.command.join(QLatin1Char(' ')), page.pageClass, journals[0].join(QStringLiteral("\n  ")),
                              journals[1].join(QStringLiteral("\n  ")));
    }
    return wrong;
}

// Each operation whose FILE is a page's request with the first box of the page's request that
// has limits one past its maximum, the file's own limits widened to take it: the page's limits
// hold, so it is refused with nothing sent beyond the page model's queries.
QStringList RefuseOperationValuesPastTheirPage(const QString& program, const QString& profile, int* runs)
{
    std::vector<SPlan> plans;
    for (const SOperationPage& page : OperationPages(program, profile)) {
        const QJsonObject model = QJsonDocument::fromJson(DefaultRequestOf(page.model).toUtf8()).object();
        for (const SLimited& member : LimitedMembers(model)) {
            if (member.cell >= 0)
                continue;
            const double step = member.isDecimal ? std::pow(10.0, -member.decimals) : 1.0;
            const QString past = NumberText(member.max + step, member, false);
            const QString path = member.groupPath + QStringLiteral(".memberValue.") + member.name;
            plans.push_back({page.command, WidenedRequest(model, member.groupPath.section(QLatin1Char('.'), 2), member.name, past, QString()),
                             QStringLiteral("\"%1\" of %2 is outside its limits").arg(past, path),
                             QStringLiteral("%1 (%2) one past the page's maximum, the file's limits widened").arg(path, page.pageClass),
                             page.asked, QString()});
            break;
        }
    }
    *runs += int(plans.size());
    constexpr int kRunMs = 60000;
    return RunPlans(program, profile, plans, QString(), kRunMs, 0, [](CProgramRun& run, const SPlan& p, int exit, bool nothingSent) {
        return exit == 2 && NoAnswerPrinted(run) && nothingSent &&
               (run.ErrorOutput().contains(p.expected) || RefusedOutOfReach(run, p.expected));
    });
}

}  // namespace

void ExpectBareValuesRefused(const QString& given, const QString& profile, const QStringList& pages)
{
    const QString program = ReleaseProgramWhereCurrent(given);
    int leftOutRuns = 0;
    for (const QString& run : CompareLeftOutOperationValues(program, ExampleProfilePath(profile), &leftOutRuns))
        ADD_FAILURE() << run.toStdString();
    for (const QString& run : RefuseOperationValuesPastTheirPage(program, ExampleProfilePath(profile), &leftOutRuns))
        ADD_FAILURE() << run.toStdString();
    int runs = 0;
    const QStringList wrong = SweepBareValues(program, ExampleProfilePath(profile), pages, &runs);
    EXPECT_GT(runs, 0) << program.toStdString();
    ::testing::Test::RecordProperty("bareRuns", runs);
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

}  // namespace quiltest
