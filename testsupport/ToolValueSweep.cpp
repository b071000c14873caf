#include "testsupport/ToolValueSweep.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/ToolFaultSweep.h"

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
    CProgramRun run(program);
    run.Run({QStringLiteral("op")});
    const QString usage = run.ErrorOutput();
    const int at = usage.indexOf(QStringLiteral("NAME:"));
    QStringList names;
    if (at < 0)
        return names;
    for (const QString& word : usage.mid(at + 5).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
        if (word.contains(QRegularExpression(QStringLiteral("^[a-z][a-z0-9-]*$"))))
            names << word;
    return names;
}

namespace {

struct SMember {
    QString groupPath;  // "cmdIf.request.group1"
    QString name;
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
                    members.push_back({QLatin1String(part[0]) + QLatin1Char('.') + QLatin1String(part[1]) + QLatin1Char('.') + g.key(), p.key()});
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
};

// Whether a run went as its plan says, from its exit code and whether it left the journal empty.
using RunJudge = std::function<bool(CProgramRun& run, const SPlan& plan, int exit, bool emptyJournal)>;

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
            if (!faults.isEmpty())
                run.SetEnv(QStringLiteral("QUIL_SIM_FAULTS"), faults);
            const QString file = run.WriteFile(QStringLiteral("request.json"), plans[i].request);
            run.Start(QStringList{QStringLiteral("--profile"), profile, QStringLiteral("--journal")} + plans[i].args +
                      QStringList{file});
        }
        for (std::size_t i = 0; i < started.size(); ++i) {
            CProgramRun& run = *started[i];
            const SPlan& p = plans[at + i];
            const int exit = run.Finish(runMs);
            const QFileInfo journal(run.Path(QStringLiteral("calls.log")));
            if (!right(run, p, exit, !journal.exists() || journal.size() == 0))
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
    const auto plan = [&plans](const QStringList& command, const QJsonObject& model, int turn) {
        const QList<SMember> members = ValueMembers(model);
        for (int k = 0; k < UnreadableValues().size(); ++k) {
            const SUnreadableValue& value = UnreadableValues().at(k);
            const SMember& member = members.at((turn + k) % members.size());
            const QString path = member.groupPath + QStringLiteral(".memberValue.") + member.name;
            plans.push_back({command, Planted(model, member, value.value),
                             value.value.isUndefined() ? path + QLatin1Char(' ') + QLatin1String(value.shown)
                                                       : QLatin1String(value.shown) + QStringLiteral(" of ") + path,
                             QLatin1String(value.what)});
        }
    };
    int turn = 0;
    for (const QString& page : pages) {
        const QJsonObject model = QJsonDocument::fromJson(DefaultRequest(program, profile, page).toUtf8()).object();
        if (ValueMembers(model).isEmpty())
            continue;
        if (first.isEmpty())
            first = model;
        plan({QStringLiteral("test"), page}, model, turn++);
    }
    if (!first.isEmpty())
        for (const QString& operation : operations)
            plan({QStringLiteral("op"), operation}, first, turn++);

    // A refused run ends at once; one that was not goes on to drive the handset (a sweep takes
    // minutes), so it is stopped after a while, and after a few such runs the rest are left out.
    constexpr int kRunMs = 15000;
    constexpr int kEnoughWrong = 8;
    const QStringList wrong =
        RunPlans(program, profile, plans, QString(), kRunMs, kEnoughWrong,
                 [](CProgramRun& run, const SPlan& p, int exit, bool emptyJournal) {
                     return exit == 2 && run.Output().isEmpty() && run.ErrorOutput().contains(p.expected) && emptyJournal;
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
            member.min = limits.value(QStringLiteral("min")).toDouble();
            member.max = limits.value(QStringLiteral("max")).toDouble();
            // The finest step a box shows: a single box's decimals are its trait's (two when it
            // names none), a cell's its limits' (five).
            const QJsonValue decimals = groupType == 3 ? limits.value(QStringLiteral("decimals")) : trait.value(QStringLiteral("decimals"));
            member.decimals = member.isDecimal ? (decimals.isDouble() ? decimals.toInt() : (groupType == 3 ? 5 : 2)) : 0;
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

QStringList SweepValueLimits(const QString& program, const QString& profile, const QStringList& pages,
                             const QStringList& operations, int* runs)
{
    std::vector<SPlan> plans;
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
    int turn = 0;
    QJsonObject first;
    for (const QString& page : pages) {
        const QJsonObject model = QJsonDocument::fromJson(DefaultRequest(program, profile, page).toUtf8()).object();
        const QList<SLimited> members = LimitedMembers(model);
        if (members.isEmpty())
            continue;
        if (first.isEmpty())
            first = model;
        for (const SLimited& member : members)
            plan({QStringLiteral("test"), page}, model, member);
    }
    // An operation reads its request as a test does: one member of the first page's, in turn,
    // stands for the others.
    if (!first.isEmpty()) {
        const QList<SLimited> members = LimitedMembers(first);
        for (const QString& operation : operations)
            plan({QStringLiteral("op"), operation}, first, members.at(turn++ % members.size()));
    }

    // A value that is taken goes on to connect, which the handset refuses: the run ends there.
    constexpr int kRunMs = 60000;
    const QStringList wrong = RunPlans(
        program, profile, plans, QStringLiteral("QuilConn_Connect=5"), kRunMs, 0,
        [](CProgramRun& run, const SPlan& p, int exit, bool emptyJournal) {
            // (A page without a test of its own is refused once its request is taken.)
            return p.expected.isEmpty()
                       ? (exit == 3 || exit == 2) &&
                             (run.ErrorOutput().contains(QStringLiteral("could not be connected")) ||
                              run.ErrorOutput().contains(QStringLiteral("has no test to run"))) &&
                             !run.ErrorOutput().contains(QStringLiteral("is refused"))
                       : exit == 2 && run.Output().isEmpty() && run.ErrorOutput().contains(p.expected) && emptyJournal;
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

void ExpectUnreadableValuesRefused(const QString& program, const QString& profile, const QStringList& pages)
{
    const QStringList operations = ToolOperations(program);
    EXPECT_FALSE(operations.isEmpty()) << program.toStdString();
    int runs = 0;
    const QStringList wrong = SweepUnreadableValues(program, ExampleProfilePath(profile), pages, operations, &runs);
    EXPECT_GT(runs, operations.size() * UnreadableValues().size()) << program.toStdString();
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

void ExpectValueLimitsHeld(const QString& program, const QString& profile, const QStringList& pages)
{
    const QStringList operations = ToolOperations(program);
    EXPECT_FALSE(operations.isEmpty()) << program.toStdString();
    int runs = 0;
    const QStringList wrong = SweepValueLimits(program, ExampleProfilePath(profile), pages, operations, &runs);
    EXPECT_GT(runs, 4 * operations.size()) << program.toStdString();
    for (const QString& run : wrong)
        ADD_FAILURE() << run.toStdString();
}

}  // namespace quiltest
