#include "testsupport/ToolValueSweep.h"

#include <memory>
#include <vector>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "testsupport/CProgramRun.h"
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

QString Planted(QJsonObject model, const SMember& member, const QJsonValue& value)
{
    const QStringList keys = member.groupPath.split(QLatin1Char('.'));
    QJsonObject iface = model.value(keys.at(0)).toObject();
    QJsonObject part = iface.value(keys.at(1)).toObject();
    QJsonObject group = part.value(keys.at(2)).toObject();
    QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
    if (value.isUndefined())
        values.remove(member.name);
    else
        values.insert(member.name, value);
    group.insert(QStringLiteral("memberValue"), values);
    part.insert(keys.at(2), group);
    iface.insert(keys.at(1), part);
    model.insert(keys.at(0), iface);
    return QString::fromUtf8(QJsonDocument(model).toJson(QJsonDocument::Compact));
}

struct SPlan {
    QStringList args;   // FILE last
    QString request;
    QString expected;   // what stderr has to name
    QString what;
};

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

    QStringList wrong;
    constexpr int kTogether = 4;
    // A refused run ends at once; one that was not goes on to drive the handset (a sweep takes
    // minutes), so it is stopped after a while, and after a few such runs the rest are left out.
    constexpr int kRunMs = 15000;
    constexpr int kEnoughWrong = 8;
    for (std::size_t at = 0; at < plans.size(); at += kTogether) {
        if (wrong.size() >= kEnoughWrong) {
            wrong << QStringLiteral("%1: the other %2 runs were left out").arg(program).arg(plans.size() - at);
            break;
        }
        std::vector<std::unique_ptr<CProgramRun>> started;
        for (std::size_t i = at; i < plans.size() && i < at + kTogether; ++i) {
            started.push_back(std::make_unique<CProgramRun>(program));
            CProgramRun& run = *started.back();
            run.KeepStateInMemory();
            run.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), run.Path(QStringLiteral("calls.log")));
            const QString file = run.WriteFile(QStringLiteral("request.json"), plans[i].request);
            run.Start(QStringList{QStringLiteral("--profile"), profile, QStringLiteral("--journal")} + plans[i].args +
                      QStringList{file});
        }
        for (std::size_t i = 0; i < started.size(); ++i) {
            CProgramRun& run = *started[i];
            const SPlan& p = plans[at + i];
            const int exit = run.Finish(kRunMs);
            const QFileInfo journal(run.Path(QStringLiteral("calls.log")));
            const bool refused = exit == 2 && run.Output().isEmpty() && run.ErrorOutput().contains(p.expected) &&
                                 (!journal.exists() || journal.size() == 0);
            if (!refused)
                wrong << QStringLiteral("%1 %2 (%3, expected \"%4\"): exit %5\n%6%7")
                             .arg(program, p.args.join(QLatin1Char(' ')), p.what, p.expected)
                             .arg(exit)
                             .arg(run.Output(), run.ErrorOutput());
        }
    }
    if (runs != nullptr)
        *runs = int(plans.size());
    return wrong;
}

}  // namespace quiltest
