#include "testsupport/ToolFaultSweep.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>
#include <QRegularExpression>

#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/ToolSendSweep.h"

namespace quiltest {

namespace {

// The journal lines of a tool's output: "<function> <result> <detail>", a device call's name
// being one word of letters, digits and underscores that holds an underscore.
QList<QPair<QString, int>> JournalCalls(const QString& output)
{
    static const QRegularExpression line(QString::fromUtf8("^([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+) (-?\\d+)( .*)?$"));
    QList<QPair<QString, int>> calls;
    for (const QString& text : output.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            calls << qMakePair(m.captured(1), m.captured(2).toInt());
    }
    return calls;
}

bool AnsweredSuccess(int exit, const QString& output)
{
    return exit == 0 || output.split(QLatin1Char('\n')).contains(QString::fromUtf8("code 0"));
}

// A failure's "code <n>" line followed by an empty "message " line: a refusal without its reason.
bool FailedWithoutReason(const QString& output)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String("code ")) && lines.at(i) != QLatin1String("code 0") &&
            lines.at(i + 1).trimmed() == QLatin1String("message"))
            return true;
    }
    return false;
}

}  // namespace

namespace {

// The text of a member's value in the request (`path` a publisher's memberProperty path below the
// interface).
QString PublisherValue(const QJsonObject& model, const QString& iface, const QString& path)
{
    QJsonValue node = model.value(iface);
    for (const QString& key : path.split(QLatin1Char('.')))
        node = node.toObject().value(key == QLatin1String("memberProperty") ? QString::fromUtf8("memberValue") : key);
    return node.toString();
}

}  // namespace

QJsonValue SelectedContent(const QJsonObject& model, const QString& iface, const QJsonObject& property)
{
    const QJsonObject trait = property.value(QString::fromUtf8("trait")).toObject();
    const QString subscribe = property.value(QString::fromUtf8("subscribeValue")).toString();
    const QJsonArray subscribeList = property.value(QString::fromUtf8("subscribeValueList")).toArray();
    if (subscribe.isEmpty() && subscribeList.isEmpty())
        return trait.value(QString::fromUtf8("value"));
    QString key;
    if (!subscribe.isEmpty()) {
        key = PublisherValue(model, iface, subscribe);
    } else {
        QStringList texts;
        for (const QJsonValue& publisher : subscribeList) {
            // A publisher the page lacks adds nothing to the key.
            QJsonValue node = model.value(iface);
            for (const QString& part : publisher.toString().split(QLatin1Char('.')))
                node = node.toObject().value(part);
            if (!node.toObject().value(QString::fromUtf8("trait")).toObject().value(QString::fromUtf8("dataType")).isString())
                continue;
            texts << PublisherValue(model, iface, publisher.toString());
        }
        key = texts.join(QLatin1Char(','));
    }
    return trait.value(QString::fromUtf8("valuePair")).toObject().value(key);
}

QJsonArray OfferedEntries(const QJsonObject& model, const QString& iface, const QJsonObject& property)
{
    return SelectedContent(model, iface, property).toArray();
}

namespace {

// Every group below the model's parts (cmdIf.request.group1 ...) gets its defaults as values. A
// list whose default is none of its entries shows, and so sends, its first one.
void FillDefaults(QJsonObject& node, int depth)
{
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!it.value().isObject())
            continue;
        QJsonObject child = it.value().toObject();
        if (child.contains(QString::fromUtf8("memberProperty"))) {
            QJsonObject values = child.value(QString::fromUtf8("memberValue")).toObject();
            const QJsonObject properties = child.value(QString::fromUtf8("memberProperty")).toObject();
            for (auto p = properties.begin(); p != properties.end(); ++p) {
                QJsonValue value = p.value().toObject().value(QString::fromUtf8("trait")).toObject().value(
                    QString::fromUtf8("defaultValue"));
                // A single widget shows the first text of a list of defaults.
                if (value.isArray() && child.value(QString::fromUtf8("groupType")).toInt() == 1)
                    value = value.toArray().first();
                // A table's row is a list of cells, as the page packs it.
                if (value.isString() && child.value(QString::fromUtf8("groupType")).toInt() == 3)
                    value = QJsonArray{value};
                // A number box that shows nothing yet (a calibration page before its Read) reads 0.
                const QString kind = p.value().toObject().value(QString::fromUtf8("trait")).toObject().value(
                    QString::fromUtf8("dataType")).toString();
                if (value == QJsonValue(QString()) && kind.contains(QLatin1String("ange")))
                    value = QString::fromUtf8("0");
                if (!values.contains(p.key()) && value.isString())
                    values.insert(p.key(), value);
            }
            child.insert(QString::fromUtf8("memberValue"), values);
        } else if (depth < 3) {
            FillDefaults(child, depth + 1);
        }
        it.value() = child;
    }
}

// A number box's text: the default when it lies within the box's limits, else the midpoint the
// box starts at instead (a whole number's rounded toward zero).
QJsonValue ShownNumber(const QJsonValue& text, const QString& kind, const QJsonObject& limits)
{
    const QJsonValue min = limits.value(QString::fromUtf8("min"));
    const QJsonValue max = limits.value(QString::fromUtf8("max"));
    if (!text.isString() || !min.isDouble() || !max.isDouble())
        return text;
    const double number = text.toString().toDouble();
    if (number >= min.toDouble() && number <= max.toDouble())
        return text;
    if (kind == QLatin1String("range"))
        return QString::number((qint64(min.toDouble()) + qint64(max.toDouble())) / 2);
    return QString::number((min.toDouble() + max.toDouble()) * 0.5, 'g', 15);
}

// The second step, once every value is in: lists follow their publishers' values, and a
// request's number boxes show their default only within the limits their publishers select.
void FirstEntriesOfLists(QJsonObject& model)
{
    for (const char* iface : {"cmdIf", "calDataIf"}) {
        QJsonObject parts = model.value(QLatin1String(iface)).toObject();
        for (auto part = parts.begin(); part != parts.end(); ++part) {
            const bool isRequest = QLatin1String(iface) == QLatin1String("cmdIf") && part.key() == QLatin1String("request");
            QJsonObject groups = part.value().toObject();
            for (auto g = groups.begin(); g != groups.end(); ++g) {
                QJsonObject group = g.value().toObject();
                const int groupType = group.value(QString::fromUtf8("groupType")).toInt();
                if (groupType != 1 && !(groupType == 3 && isRequest))
                    continue;
                QJsonObject values = group.value(QString::fromUtf8("memberValue")).toObject();
                const QJsonObject properties = group.value(QString::fromUtf8("memberProperty")).toObject();
                for (auto p = properties.begin(); p != properties.end(); ++p) {
                    const QJsonObject property = p.value().toObject();
                    const QString kind =
                        property.value(QString::fromUtf8("trait")).toObject().value(QString::fromUtf8("dataType")).toString();
                    if (isRequest && (kind == QLatin1String("range") || kind == QLatin1String("pointRange")) && values.contains(p.key())) {
                        const QJsonObject limits = SelectedContent(model, QLatin1String(iface), property).toObject();
                        QJsonValue value = values.value(p.key());
                        if (value.isArray()) {
                            QJsonArray cells = value.toArray();
                            for (int i = 0; i < cells.size(); ++i)
                                cells[i] = ShownNumber(cells.at(i), kind, limits);
                            value = cells;
                        } else {
                            value = ShownNumber(value, kind, limits);
                        }
                        values.insert(p.key(), value);
                        continue;
                    }
                    if (kind != QLatin1String("list") || groupType != 1)
                        continue;
                    const QJsonArray entries = OfferedEntries(model, QLatin1String(iface), property);
                    if (!entries.isEmpty() && !entries.contains(values.value(p.key())))
                        values.insert(p.key(), entries.first());
                    // A list of its publishers' choice for which the model holds no entries
                    // shows none.
                    else if (isRequest && entries.isEmpty() &&
                             property.value(QString::fromUtf8("trait")).toObject().contains(QString::fromUtf8("valuePair")))
                        values.insert(p.key(), QString());
                }
                group.insert(QString::fromUtf8("memberValue"), values);
                g.value() = group;
            }
            part.value() = groups;
        }
        if (model.contains(QLatin1String(iface)))
            model.insert(QLatin1String(iface), parts);
    }
}

// The command's request carries no value for a member its model does not support: the page
// sends what that box shows as its form made it (the tool completes it so), not the default. Nor
// for one its model disables on a fresh page: no person set it, and the page sends what its own
// code or the choices give it (the forced RSRP/RSRQ page's UL frequency, computed from its DL).
void LeaveOutUnsupported(QJsonObject& model)
{
    QJsonObject command = model.value(QString::fromUtf8("cmdIf")).toObject();
    QJsonObject groups = command.value(QString::fromUtf8("request")).toObject();
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        QJsonObject group = g.value().toObject();
        const QJsonValue groupType = group.value(QString::fromUtf8("groupType"));
        if (!group.value(QString::fromUtf8("memberValue")).isObject() || (!groupType.isUndefined() && groupType.toInt() != 1))
            continue;
        QJsonObject values = group.value(QString::fromUtf8("memberValue")).toObject();
        const QJsonObject properties = group.value(QString::fromUtf8("memberProperty")).toObject();
        for (auto p = properties.begin(); p != properties.end(); ++p)
            if (p.value().toObject().value(QString::fromUtf8("defaultSupport")) == QJsonValue(0) ||
                p.value().toObject().value(QString::fromUtf8("defaultEnableStatus")) == QJsonValue(0))
                values.remove(p.key());
        group.insert(QString::fromUtf8("memberValue"), values);
        g.value() = group;
    }
    if (!command.contains(QString::fromUtf8("request")))
        return;
    command.insert(QString::fromUtf8("request"), groups);
    model.insert(QString::fromUtf8("cmdIf"), command);
}

}  // namespace

QString DefaultRequest(const QString& program, const QString& profile, const QString& page)
{
    const SFreshToolRun& printed = FreshPageModel(program, profile, page);
    if (printed.exit != 0)
        return QString();
    return DefaultRequestOf(printed.output.section(QLatin1Char('\n'), 0, 0));
}

QString DefaultRequestOf(const QString& modelText)
{
    QJsonObject model = QJsonDocument::fromJson(modelText.toUtf8()).object();
    if (model.isEmpty())
        return QString();
    FillDefaults(model, 0);
    // Twice: a list may publish to one before it.
    FirstEntriesOfLists(model);
    FirstEntriesOfLists(model);
    LeaveOutUnsupported(model);
    return QString::fromUtf8(QJsonDocument(model).toJson(QJsonDocument::Compact));
}

namespace {

// The sweep from the calls of its first run, `baseline` (what it printed with --journal).
QList<SFaultSweepRun> SweepDeviceFaultsAfter(const QString& program, const QString& profile, const QStringList& args,
                                             const QString& baseline, int* faults, int result, QStringList* opening)
{
    const QStringList common{QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal")};
    // Which calls to fail: of a function called again and again (a sweep's points) its first,
    // second and last call stand for the others.
    const QList<QPair<QString, int>> calls = JournalCalls(baseline);
    QMap<QString, int> total;
    for (const auto& call : calls)
        ++total[call.first];
    // The calls this run opens with as the first run did (the connection, the handset's
    // queries): the first run failed them.
    QStringList functions;
    for (const auto& call : calls)
        functions << call.first;
    int opened = 0;
    if (opening != nullptr && opening->isEmpty())
        *opening = functions;
    else if (opening != nullptr)
        while (opened < functions.size() && opened < opening->size() && functions.at(opened) == opening->at(opened))
            ++opened;
    QStringList chosen;
    int failable = 0;
    QMap<QString, int> seen;
    for (int at = 0; at < calls.size(); ++at) {
        const auto& call = calls.at(at);
        const int k = ++seen[call.first];
        if (call.second != 0 || (k > 2 && k < total[call.first]))
            continue;
        ++failable;
        if (at < opened)
            continue;
        chosen << QString::fromUtf8("%1=%2@%3").arg(call.first).arg(result).arg(k);
    }
    // A few runs at a time: each mostly waits for its own start-up.
    constexpr int kTogether = 3;
    QList<SFaultSweepRun> wrong;
    for (int first = 0; first < chosen.size(); first += kTogether) {
        std::vector<std::unique_ptr<CProgramRun>> runs;
        for (int i = first; i < chosen.size() && i < first + kTogether; ++i) {
            runs.push_back(std::make_unique<CProgramRun>(program));
            runs.back()->KeepStateInMemory();
            runs.back()->SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), chosen.at(i));
            runs.back()->Start(common + args);
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SFaultSweepRun run;
            run.fault = chosen.at(first + int(i));
            run.exit = runs[i]->Finish(60000);
            run.output = runs[i]->Output() + runs[i]->ErrorOutput();
            // A crash or a run that does not end is no answer either.
            if (run.exit < 0 || AnsweredSuccess(run.exit, runs[i]->Output()))
                run.wrong = QString::fromUtf8("answered success");
            else if (FailedWithoutReason(runs[i]->Output()))
                run.wrong = QString::fromUtf8("failed without a reason");
            if (!run.wrong.isEmpty())
                wrong << run;
        }
    }
    if (faults != nullptr)
        *faults = failable;
    return wrong;
}

}  // namespace

QList<SFaultSweepRun> SweepDeviceFaults(const QString& given, const QString& profile, const QStringList& args,
                                        int* faults, int result, QStringList* opening)
{
    const QString program = ReleaseProgramWhereCurrent(given);
    // Each run starts on a fresh handset and reads back nothing of another's: the handset's
    // state stays in memory, as with a user's default settings.
    CProgramRun baseline(program);
    baseline.KeepStateInMemory();
    baseline.Run(QStringList{QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal")} + args);
    return SweepDeviceFaultsAfter(program, profile, args, baseline.Output(), faults, result, opening);
}

QStringList SweepModelFaults(const QString& given, const QString& profile, const QStringList& pages, int* faults)
{
    const QString program = ReleaseProgramWhereCurrent(given);
    QStringList wrong;
    int total = 0;
    // The pages' models open with the same calls (the connection, the handset's capabilities):
    // in CI those are failed for the first page only; QUIL_FAULT_SWEEP_FULL=1 fails them for
    // every page.
    QStringList opening;
    QStringList* once = qEnvironmentVariableIntValue("QUIL_FAULT_SWEEP_FULL") != 0 ? nullptr : &opening;
    for (const QString& page : pages) {
        int made = 0;
        // The first run is the fresh model's, which the other helpers read too.
        const QString baseline = FreshPageModel(program, profile, page).output;
        for (const SFaultSweepRun& run :
             SweepDeviceFaultsAfter(program, profile, {QString::fromUtf8("model"), page}, baseline, &made, 5, once))
            wrong << QString::fromUtf8("%1 model \"%2\" with %3 %4 (exit %5):\n%6")
                         .arg(program, page, run.fault, run.wrong)
                         .arg(run.exit)
                         .arg(run.output.left(2000));
        total += made;
    }
    if (faults != nullptr)
        *faults = total;
    return wrong;
}

}  // namespace quiltest
