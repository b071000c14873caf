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
#include "testsupport/CloseFlowCalls.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"
#include "testsupport/ToolSendSweep.h"

#include <algorithm>
#include <map>
#include <memory>
#include <csignal>

namespace quiltest {

namespace {

QString ProfilePath(const QString& name)
{
    return QString::fromUtf8(SourceDir()) + QStringLiteral("/examples/profiles/") + name + QStringLiteral(".ini");
}

// The calls of those functions, in their order.
QStringList Only(const QStringList& calls, const QSet<QString>& functions)
{
    QStringList kept;
    for (const QString& call : calls)
        if (functions.contains(JournalFunction(call)))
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

// A request and the host steps that set the same values on the page, in that order; `given` the
// model with the values of the steps alone, as a person writes a request of those choices.
struct SChangedRequest {
    QJsonObject request;
    QStringList steps;
    QJsonObject given;
};

// A value the window may refuse as a fresh page stands: the box's widget, the value, the path
// the tool names for it, and the model as printed with that value alone.
struct SProbe {
    QString widget;
    QString value;
    QString valuePath;
    QJsonObject given;
    bool offered = false;  // an entry the model offers there: the choices' comparison makes it
    int row = -1;          // a table's cell: its row and column (the widget the table)
    int column = -1;
    // The step that asks the window without setting, and the one that sets the value.
    QString Ask() const { return (column < 0 ? QStringLiteral("would-set ") : QStringLiteral("would-edit ")) + Where() + value; }
    QString Act() const { return (column < 0 ? QStringLiteral("set ") : QStringLiteral("edit ")) + Where() + value; }
    QString Where() const
    {
        return column < 0 ? widget + QLatin1Char(' ') : QStringLiteral("%1 %2 %3 ").arg(widget).arg(row).arg(column);
    }
};

// A box a set step works: a list, spin box or check box.
bool IsSetBox(const QString& widgetClass)
{
    return widgetClass == QLatin1String("QComboBox") || widgetClass == QLatin1String("QSpinBox") ||
           widgetClass == QLatin1String("CWordSpinBox") || widgetClass == QLatin1String("QDoubleSpinBox") ||
           widgetClass == QLatin1String("QCheckBox");
}

// The members of a page's request a person can change (see CompareToolWithWindow), read from its
// form, and what a choice in one of them does to the request.
class CPageChoices
{
public:
    CPageChoices(const QJsonObject& model, const QString& className) : m_model(model)
    {
        const QList<page_form::SFormWidget> widgets = FormWidgets(className);
        m_form = page_form::BoxesOf(widgets);
        if (!m_form.known)
            return;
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
        m_columnCounts = page_form::BoxesOf(widgets, rulesText).columnCounts;
        QStringList problems;
        for (const SDisplayRule& rule : ParseDisplayRules(rulesText, &problems))
            if (rule.kind->rule == EDisplayRule::StackFollowsSelector && !rule.widgets.isEmpty())
                unreachable.insert(binding::PathOfObjectName(rule.widgets.first()));
        // The members of the request's single-widget groups in form order, publishers before the
        // members that subscribe to them (whose boxes their choice sets anew).
        const QJsonObject groups = model.value(kIface).toObject().value(QStringLiteral("request")).toObject();
        for (const page_form::SFormWidget& widget : widgets) {
            const QString path = binding::PathOfObjectName(widget.name);
            if (!m_form.boxes.contains(path) || !path.startsWith(QLatin1String("cmdIf.request.")))
                continue;
            const QString group = path.section(QLatin1Char('.'), 2, 2);
            if (groups.value(group).toObject().value(QStringLiteral("groupType")).toInt() != 1 ||
                path.section(QLatin1Char('.'), 3, 3) != QLatin1String("memberProperty"))
                continue;
            m_members.append({group, path.section(QLatin1Char('.'), 4), path.mid(kIface.size() + 1), 0, classOf.value(path)});
        }
        for (int pass = 0; pass < 5; ++pass)
            for (SMember& member : m_members)
                for (const SMember& other : m_members)
                    if (SetsOnChoice(other.path, member.path))
                        member.depth = std::max(member.depth, std::min(other.depth + 1, 5));
        std::stable_sort(m_members.begin(), m_members.end(), [](const SMember& a, const SMember& b) { return a.depth < b.depth; });
        // Only a box a person can change: shown, on, and not switched on or off by another's choice.
        QList<SMember> changeable;
        for (const SMember& member : m_members) {
            const QJsonObject property = PropertyOf(member.path);
            const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
            if (value_kinds::Find(trait.value(QStringLiteral("dataType")).toString()) == nullptr ||
                unreachable.contains(kIface + QLatin1Char('.') + member.path) ||
                property.value(QStringLiteral("defaultSupport")).toInt() == 0 ||
                property.value(QStringLiteral("defaultEnableStatus")).toInt() == 0 || trait.contains(QStringLiteral("enableStatusPair")) ||
                !IsSetBox(member.widgetClass))
                continue;
            changeable.append(member);
        }
        m_changeable = changeable;
    }

    bool Known() const { return m_form.known; }
    // A fresh page's request.
    QJsonObject Fresh() const { return request_check::CompletedRequest(m_model, m_form); }

    // Every member a person can change changed in turn, each to another value its box holds.
    SChangedRequest EveryMemberChanged() const
    {
        SChangedRequest changed{Fresh(), {}, m_model};
        for (const SMember& member : m_changeable) {
            const QStringList candidates = Candidates(changed.request, member);
            if (!candidates.isEmpty())
                Choose(&changed, member, candidates.first());
        }
        return changed;
    }

    // One request per entry of each list a person can change other than the one a fresh page
    // shows, the rest as a fresh page shows it.
    QList<SChangedRequest> EveryChoice() const
    {
        QList<SChangedRequest> choices;
        const QJsonObject fresh = Fresh();
        for (const SMember& member : m_changeable) {
            if (member.widgetClass != QLatin1String("QComboBox"))
                continue;
            for (const QString& entry : Candidates(fresh, member)) {
                SChangedRequest choice{fresh, {}, m_model};
                Choose(&choice, member, entry);
                choices << choice;
            }
        }
        return choices;
    }

    // The fresh page with each of `choices` made in turn (a member by its path below "cmdIf.", as
    // "request.group1.memberProperty.band", and the value chosen; a cell of a table's row by the
    // row's path and its column, as "request.group5.memberProperty.dlFreq[0]", and the value
    // typed); no steps when one of them is no member with a box or cell of the page.
    SChangedRequest Chain(const std::vector<std::pair<QString, QString>>& choices) const
    {
        SChangedRequest chained{Fresh(), {}, m_model};
        for (const auto& choice : choices) {
            // A row the request gives no cell of: the window's cells stay as it shows them.
            if (choice.first.endsWith(QLatin1String("[]"))) {
                const QString path = choice.first.chopped(2);
                Give(&chained, path.section(QLatin1Char('.'), 1, 1), path.section(QLatin1Char('.'), 3), QJsonArray());
                continue;
            }
            if (choice.first.endsWith(QLatin1Char(']'))) {
                if (!Type(&chained, choice.first, choice.second))
                    return {};
                continue;
            }
            const auto member = std::find_if(m_members.begin(), m_members.end(),
                                             [&](const SMember& m) { return m.path == choice.first; });
            if (member == m_members.end())
                return {};
            Choose(&chained, *member, choice.second);
        }
        return chained;
    }

    // The values a fresh page's window may refuse (see SToolWindowTwins::refused): each entry the
    // model lists for a list a person can change other than the one it shows (the window tells
    // which its list offers as the fresh page's other values stand); and for each other box of
    // the request's single-widget groups (hidden on a stack's other page, off, not supported,
    // switched by another member) a value other than the one it shows, one its box would hold.
    QList<SProbe> Probes() const
    {
        QList<SProbe> probes;
        const QJsonObject fresh = Fresh();
        for (const SMember& member : m_members) {
            const QJsonObject property = PropertyOf(member.path);
            const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
            const value_kinds::SValueKind* kind = value_kinds::Find(trait.value(QStringLiteral("dataType")).toString());
            // Only what a set step works: a label or a line field is no box of a person's choice.
            if (kind == nullptr || !IsSetBox(member.widgetClass))
                continue;
            const QString current = GetJsonValueByPathConst(fresh, ValuePath(member)).toString();
            QStringList listed;
            if (kind->hasEntries) {
                const auto take = [&](const QJsonValue& entries) {
                    for (const QJsonValue& entry : entries.toArray())
                        if (entry.isString() && !listed.contains(entry.toString()) && entry.toString() != current)
                            listed << entry.toString();
                };
                take(trait.value(QStringLiteral("value")));
                const QJsonObject pairs = trait.value(QStringLiteral("valuePair")).toObject();
                for (auto it = pairs.begin(); it != pairs.end(); ++it)
                    take(it.value());
            }
            const bool changeable = std::any_of(m_changeable.begin(), m_changeable.end(),
                                                [&](const SMember& m) { return m.path == member.path; });
            QStringList values;
            QJsonArray offered;
            // A spin box a person can change whose range list keeps out a value within its
            // limits: the page's rule moves it when the typing ends, which the tool refuses.
            if (changeable && member.widgetClass != QLatin1String("QComboBox")) {
                const QString outside = OutsideRangeList(*kind, value_kinds::Selected(fresh, kIface, property, value_kinds::RequestValue).content);
                if (!outside.isEmpty()) {
                    SChangedRequest given{fresh, {}, m_model};
                    Give(&given, member, outside);
                    probes << SProbe{QString(kIface + QLatin1Char('.') + member.path).replace(QLatin1Char('.'), QLatin1Char('_')), outside,
                                     ValuePath(member), given.given, false};
                }
                continue;
            }
            if (changeable) {
                // Every entry the model lists: the window tells those its list offers.
                offered = value_kinds::Selected(fresh, kIface, property, value_kinds::RequestValue).content.toArray();
                values = listed;
            } else {
                values = Candidates(fresh, member).mid(0, 1);
                if (values.isEmpty())
                    values = listed.mid(0, 1);
            }
            for (const QString& value : values) {
                SChangedRequest given{fresh, {}, m_model};
                Give(&given, member, value);
                probes << SProbe{QString(kIface + QLatin1Char('.') + member.path).replace(QLatin1Char('.'), QLatin1Char('_')), value,
                                 ValuePath(member), given.given, offered.contains(QJsonValue(value))};
            }
        }
        probes << CellProbes(fresh);
        return probes;
    }

private:
    // The table the form shows the request's group `group` as (its widget named by one of the
    // group's members), and the rows it shows: the group's members its model supports, in its
    // member list's order.
    QString TableOf(const QString& group) const
    {
        const QString members = kIface + QStringLiteral(".request.") + group + QStringLiteral(".memberProperty.");
        for (const QString& table : m_form.tables)
            if (table.startsWith(members))
                return table;
        return QString();
    }
    QStringList RowsOf(const QString& group) const
    {
        const QJsonObject groupObject = m_model.value(kIface).toObject().value(QStringLiteral("request")).toObject().value(group).toObject();
        const QJsonObject properties = groupObject.value(QStringLiteral("memberProperty")).toObject();
        QStringList rows;
        for (const QJsonValue& entry : groupObject.value(QStringLiteral("memberList")).toArray())
            if (properties.value(entry.toString()).toObject().value(QStringLiteral("defaultSupport")).toInt() == 1)
                rows << entry.toString();
        return rows;
    }

    // A number within `limits` that their range list ("rangeCheck") keeps out, next to one of its
    // entries; empty where there is none.
    static QString OutsideRangeList(const value_kinds::SValueKind& kind, const QJsonValue& limits)
    {
        const QString list = limits.toObject().value(QStringLiteral("rangeCheck")).toString();
        if (!kind.isNumber || list.isEmpty())
            return QString();
        for (const QString& entry : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            for (const double number : {entry.section(QLatin1Char('~'), 0, 0).toDouble() - 1, entry.section(QLatin1Char('~'), -1).toDouble() + 1}) {
                const QString candidate = kind.isDecimal ? QString::number(number) : QString::number(qlonglong(number));
                if (value_kinds::TextFault(kind, candidate, limits, true).contains(QLatin1String("range list")))
                    return candidate;
            }
        return QString();
    }

    // Another whole number or decimal than `shown` that a cell within `limits` holds; empty where
    // there is none.
    static QString OtherCellValue(const value_kinds::SValueKind& kind, const QString& shown, const QJsonObject& limits)
    {
        for (const double number : {shown.toDouble() + 1, shown.toDouble() - 1, limits.value(QStringLiteral("min")).toDouble(),
                                    limits.value(QStringLiteral("max")).toDouble()}) {
            const QString candidate = kind.isDecimal ? QString::number(number) : QString::number(qlonglong(number));
            if (candidate != shown && value_kinds::TextFault(kind, candidate, limits, true, shown).isEmpty())
                return candidate;
        }
        return QString();
    }

    // The cell `column` of the row `member` of a table typed as `value` (`cellPath` as Chain names
    // it): the row the window then holds, in the request and as given; false where the page shows
    // no such cell.
    bool Type(SChangedRequest* changed, const QString& cellPath, const QString& value) const
    {
        const int open = cellPath.indexOf(QLatin1Char('['));
        bool ok = false;
        const int column = cellPath.mid(open + 1, cellPath.size() - open - 2).toInt(&ok);
        const QString path = cellPath.left(open);
        const QString group = path.section(QLatin1Char('.'), 1, 1);
        const QString member = path.section(QLatin1Char('.'), 3);
        const QString table = TableOf(group);
        const int row = int(RowsOf(group).indexOf(member));
        const QString rowPath = kIface + QStringLiteral(".request.") + group + QStringLiteral(".memberValue.") + member;
        QJsonArray cells = GetJsonValueByPathConst(changed->request, rowPath).toArray();
        if (open < 0 || !ok || table.isEmpty() || row < 0 || column < 0 || column >= cells.size())
            return false;
        cells[column] = value;
        ModifyJsonValueByPath(changed->request, rowPath, cells);
        // A person's request names the cells typed (and those before them): the cells after them
        // are the page's own, what the window shows there.
        const int given = int(GetJsonValueByPathConst(changed->given, rowPath).toArray().size());
        QJsonArray typed;
        for (int c = 0; c < std::max(given, column + 1); ++c)
            typed.append(cells.at(c));
        Give(changed, group, member, typed);
        changed->steps << QStringLiteral("edit %1 %2 %3 %4").arg(QString(table).replace(QLatin1Char('.'), QLatin1Char('_'))).arg(row).arg(column).arg(value);
        return true;
    }

    // Of each table of the request the form shows, as a fresh page shows it: another value of
    // each row's first cell (a whole number or a decimal), given to the tool as the row the window
    // then holds, which the window refuses where the row is off or its table hidden. Of each table
    // whose columns follow a count box (the form's "columns follow count" rule): another value of
    // the last cell the count offers, which a person can type, and of the first cell past it,
    // which the page turns off; each given to the tool as the row a person would have typed, the
    // fresh page's cells before it.
    QList<SProbe> CellProbes(const QJsonObject& fresh) const
    {
        QList<SProbe> probes;
        const QString request = kIface + QStringLiteral(".request.");
        const QJsonObject groups = m_model.value(kIface).toObject().value(QStringLiteral("request")).toObject();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const QString table = TableOf(g.key());
            if (g.value().toObject().value(QStringLiteral("groupType")).toInt() != 3 || table.isEmpty())
                continue;
            const QStringList rows = RowsOf(g.key());
            for (int r = 0; r < rows.size(); ++r) {
                const QJsonObject property = g.value().toObject().value(QStringLiteral("memberProperty")).toObject().value(rows.at(r)).toObject();
                const value_kinds::SValueKind* kind =
                    value_kinds::Find(property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("dataType")).toString());
                const QString rowPath = request + g.key() + QStringLiteral(".memberValue.") + rows.at(r);
                const QString shown = GetJsonValueByPathConst(fresh, rowPath).toArray().at(0).toString();
                if (kind == nullptr || !kind->isNumber || QLatin1String(kind->dataType) == QLatin1String("unsignedRange"))
                    continue;
                const QString value =
                    OtherCellValue(*kind, shown, value_kinds::Selected(fresh, kIface, property, value_kinds::RequestValue).content.toObject());
                SChangedRequest typed{fresh, {}, m_model};
                if (value.isEmpty() || !Type(&typed, QStringLiteral("request.%1.memberProperty.%2[0]").arg(g.key(), rows.at(r)), value))
                    continue;
                SProbe probe{QString(table).replace(QLatin1Char('.'), QLatin1Char('_')), value, rowPath, typed.given, false};
                probe.row = r;
                probe.column = 0;
                probes << probe;
            }
        }
        for (auto it = m_columnCounts.begin(); it != m_columnCounts.end(); ++it) {
            if (!it.key().startsWith(request))
                continue;
            const QString countPath = QString(it.value()).replace(QStringLiteral(".memberProperty."), QStringLiteral(".memberValue."));
            bool ok = false;
            const int count = GetJsonValueByPathConst(fresh, countPath).toString().toInt(&ok);
            const QJsonObject property = GetJsonValueByPathConst(m_model, it.key()).toObject();
            const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
            const value_kinds::SValueKind* kind = value_kinds::Find(trait.value(QStringLiteral("dataType")).toString());
            const QString group = it.key().section(QLatin1Char('.'), 2, 2);
            const QString member = it.key().section(QLatin1Char('.'), 4);
            const int columns = GetJsonValueByPathConst(m_model, request + group + QStringLiteral(".memberProperty.dimentionCount")).toInt();
            const QString rowPath = request + group + QStringLiteral(".memberValue.") + member;
            const QJsonArray row = GetJsonValueByPathConst(fresh, rowPath).toArray();
            // A row another member switches on or off (the secondary carrier's) is not the count's
            // to offer: only a row a fresh page has on.
            if (!ok || kind == nullptr || !kind->isNumber || kind->isDecimal || property.value(QStringLiteral("defaultSupport")).toInt() == 0 ||
                property.value(QStringLiteral("defaultEnableStatus")).toInt() == 0 || trait.contains(QStringLiteral("enableStatusPair")))
                continue;
            const QJsonObject limits = value_kinds::Selected(fresh, kIface, property, value_kinds::RequestValue).content.toObject();
            const QString widget = QString(it.key()).replace(QLatin1Char('.'), QLatin1Char('_'));
            for (const int column : {count - 1, count}) {
                if (column < 0 || column >= columns || column >= row.size() ||
                    std::any_of(probes.begin(), probes.end(), [&](const SProbe& p) { return p.widget == widget && p.row == 0 && p.column == column; }))
                    continue;
                const QString shown = row.at(column).toString();
                const QString value = OtherCellValue(*kind, shown, limits);
                if (value.isEmpty())
                    continue;
                QJsonArray cells;
                for (int c = 0; c < column; ++c)
                    cells.append(row.at(c));
                cells.append(value);
                SChangedRequest given{fresh, {}, m_model};
                Give(&given, group, member, cells);
                SProbe probe{widget, value, rowPath, given.given, false};
                probe.row = 0;
                probe.column = column;
                probes << probe;
            }
        }
        return probes;
    }

    struct SMember {
        QString group;
        QString name;
        QString path;  // below the interface
        int depth = 0;
        QString widgetClass;
    };

    QJsonObject PropertyOf(const QString& path) const
    {
        return GetJsonValueByPathConst(m_model, kIface + QLatin1Char('.') + path).toObject();
    }

    bool SetsOnChoice(const QString& publisher, const QString& subscriber) const
    {
        return value_kinds::PublishesValueTo(m_model, kIface, publisher, subscriber);
    }

    QString ValuePath(const SMember& member) const
    {
        return kIface + QStringLiteral(".request.") + member.group + QStringLiteral(".memberValue.") + member.name;
    }

    // The values other than the one shown that the member's box holds as `request` stands, in the
    // order a change takes them.
    QStringList Candidates(const QJsonObject& request, const SMember& member) const
    {
        const QJsonObject property = PropertyOf(member.path);
        const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
        const value_kinds::SValueKind* kind = value_kinds::Find(trait.value(QStringLiteral("dataType")).toString());
        const QString current = GetJsonValueByPathConst(request, ValuePath(member)).toString();
        const QJsonValue content = value_kinds::Selected(request, kIface, property, value_kinds::RequestValue).content;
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
        QStringList taken;
        for (const QString& candidate : candidates)
            if (candidate != current && !taken.contains(candidate) &&
                value_kinds::TextFault(*kind, candidate, content, true, current).isEmpty() &&
                (!kind->hasEntries || !content.toArray().isEmpty()))
                taken << candidate;
        return taken;
    }

    // The member set to `chosen` and what subscribes to it (at any remove) as its choice sets it.
    void Choose(SChangedRequest* changed, const SMember& member, const QString& chosen) const
    {
        QJsonObject request = changed->request;
        ModifyJsonValueByPath(request, ValuePath(member), chosen);
        QStringList followers{member.path};
        for (bool grew = true; grew;) {
            grew = false;
            for (const SMember& other : m_members) {
                if (followers.contains(other.path))
                    continue;
                if (std::any_of(followers.begin(), followers.end(), [&](const QString& p) { return SetsOnChoice(p, other.path); })) {
                    followers << other.path;
                    grew = true;
                }
            }
        }
        // The rows of an index table that the choices set follow them too: the table's cells take
        // what the choice gives them, as the window's do.
        for (const QString& part : {QStringLiteral("request"), QStringLiteral("response")}) {
            const QJsonObject groups = m_model.value(kIface).toObject().value(part).toObject();
            for (auto g = groups.begin(); g != groups.end(); ++g) {
                if (g.value().toObject().value(QStringLiteral("groupType")).toInt() != 3)
                    continue;
                const QJsonObject properties = g.value().toObject().value(QStringLiteral("memberProperty")).toObject();
                for (auto p = properties.begin(); p != properties.end(); ++p) {
                    const QString path = part + QLatin1Char('.') + g.key() + QStringLiteral(".memberProperty.") + p.key();
                    if (p.value().isObject() && !followers.contains(path) &&
                        std::any_of(followers.begin(), followers.end(), [&](const QString& f) { return SetsOnChoice(f, path); }))
                        followers << path;
                }
            }
        }
        for (int i = 1; i < followers.size(); ++i) {
            const QString path = followers.at(i);
            const QString valuesPath = kIface + QLatin1Char('.') + path.section(QLatin1Char('.'), 0, 1) + QStringLiteral(".memberValue");
            QJsonObject values = GetJsonValueByPathConst(request, valuesPath).toObject();
            values.remove(path.section(QLatin1Char('.'), 3));
            ModifyJsonValueByPath(request, valuesPath, values);
        }
        changed->request = request_check::CompletedRequest(request, m_form);
        Give(changed, member, chosen);
        changed->steps << QStringLiteral("set %1 %2").arg(QString(kIface + QLatin1Char('.') + member.path).replace(QLatin1Char('.'), QLatin1Char('_')), chosen);
    }

    // The value in the model as printed, as a person writes a request of it.
    void Give(SChangedRequest* changed, const SMember& member, const QString& chosen) const { Give(changed, member.group, member.name, chosen); }
    void Give(SChangedRequest* changed, const QString& groupName, const QString& name, const QJsonValue& chosen) const
    {
        // The model as printed has no values: the group's object of them is made for the first.
        QJsonObject iface = changed->given.value(kIface).toObject();
        QJsonObject part = iface.value(QStringLiteral("request")).toObject();
        QJsonObject group = part.value(groupName).toObject();
        QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
        values.insert(name, chosen);
        group.insert(QStringLiteral("memberValue"), values);
        part.insert(groupName, group);
        iface.insert(QStringLiteral("request"), part);
        changed->given.insert(kIface, iface);
    }

    const QString kIface = QStringLiteral("cmdIf");
    QJsonObject m_model;
    request_check::SPageForm m_form;
    QList<SMember> m_members;     // every member of the request's single-widget groups with a box
    QList<SMember> m_changeable;  // of them those a person can change
    QHash<QString, QString> m_columnCounts;  // see request_check::SPageForm::columnCounts
};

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

namespace {

// One page of one handset, on both sides.
struct STwinPage {
    QString program;
    QString plugin;
    QString profile;
    QString className;
    QString pageName;
    QString model;       // as "model PAGE" printed it
    QSet<QString> asked; // the functions the model called
};

// One page's case on the window's side: the steps before its Start, and what the tool's test
// sent with the same values, to be compared with what the window sends.
struct SWindowCase {
    STwinPage page;
    QStringList steps;
    QStringList testCalls;
    QSet<QString> sent;  // the functions the test called beyond its model's
    QString refusal;     // what the tool said where it refused the request and sent nothing
};

// One run of the tool's "test PAGE" with the request text on a fresh handset: its exit, what it
// said on stderr and its calls.
struct SToolTest {
    int exit = 0;
    QString errors;
    QStringList calls;
};

SToolTest RunToolTest(const STwinPage& page, const QString& requestText)
{
    CProgramRun test(page.program);
    test.KeepStateInMemory();
    const QString file = test.WriteFile(QStringLiteral("request.json"), requestText);
    const QString journal = test.Path(QStringLiteral("calls.log"));
    test.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), journal);
    // The tool's test, ended once it has sent more calls than a fresh page's window sends
    // before its close stops it (a sweep of a fresh page's limits takes minutes).
    test.Start({QStringLiteral("--profile"), ProfilePath(page.profile), QStringLiteral("test"), page.pageName, file});
    constexpr int enough = 256;
    QuilWaitFor([&] { return !test.IsRunning() || JournalFileLines(journal).size() > enough; }, 60000);
    if (test.IsRunning())
        test.Signal(SIGKILL);
    const int exit = test.Finish();
    return {exit, test.ErrorOutput(), JournalFileLines(journal)};
}

bool Refused(const SToolTest& run)
{
    return run.exit == 2 && run.errors.contains(QLatin1String(" is refused: "));
}

// The tool's "test PAGE" with `request` (the model itself when null); false when there is
// nothing to compare the window with (the outcome counted in `twins`), else the case in `out`.
bool RunToolSide(const STwinPage& page, const QJsonObject* request, const QStringList& steps, SToolWindowTwins* twins,
                 SWindowCase* out)
{
    const SToolTest test =
        RunToolTest(page, request != nullptr ? QString::fromUtf8(QJsonDocument(*request).toJson(QJsonDocument::Compact)) : page.model);
    const QStringList& testCalls = test.calls;
    QSet<QString> sent;
    for (const QString& call : testCalls)
        if (!page.asked.contains(JournalFunction(call)))
            sent << JournalFunction(call);
    // A request the tool refuses is judged by the window's steps: it must refuse what a step of
    // theirs refuses, and take what they all take.
    if (sent.isEmpty() && Refused(test) && !steps.isEmpty()) {
        *out = SWindowCase{page, steps, testCalls, sent, test.errors.trimmed()};
        return true;
    }
    // The window takes its fresh page: a model as printed the tool refuses is a difference, not a
    // page without a test.
    if (sent.isEmpty() && Refused(test)) {
        ++twins->differing;
        twins->wrong << QStringLiteral("%1 on %2, page %3: the tool refused the %4: %5")
                            .arg(page.program, page.profile, page.className,
                                 request != nullptr ? QStringLiteral("request") : QStringLiteral("model as printed"), test.errors.trimmed());
        return false;
    }
    if (sent.isEmpty()) {
        ++twins->startless;
        return false;
    }
    // The empty request is a fresh page's Start too: it sends what the model as printed sends.
    if (request == nullptr) {
        const SToolTest empty = RunToolTest(page, QStringLiteral("{\"cmdIf\":{},\"calDataIf\":{}}"));
        const QStringList fromModel = Only(testCalls, sent);
        const QStringList fromEmpty = Only(empty.calls, sent);
        const int both = int(std::min(fromModel.size(), fromEmpty.size()));
        if (both == 0 || fromModel.mid(0, both) != fromEmpty.mid(0, both)) {
            ++twins->differing;
            twins->wrong << QStringLiteral("%1 on %2, page %3: the empty request (exit %4) sent\n  %5\nthe model as printed\n  %6%7")
                                .arg(page.program, page.profile, page.className)
                                .arg(empty.exit)
                                .arg(fromEmpty.join(QStringLiteral("\n  ")), fromModel.join(QStringLiteral("\n  ")),
                                     empty.errors.trimmed().isEmpty() ? QString() : QStringLiteral("\n  ") + empty.errors.trimmed());
            return false;
        }
    }
    *out = SWindowCase{page, steps, testCalls, sent, QString()};
    return true;
}

// The words of the tool's refusal of a value a box's rule would move to `made` (see
// value_kinds::TextFault).
QString RuleRefusal(const QString& made)
{
    // The number as the refusal writes it, whatever decimals the window's box shows.
    return QStringLiteral("(the page would send %1)").arg(QString::number(made.toDouble(), 'g', 15));
}

// The word of the window's reason for refusing a set that the tool's refusal gives too (its
// stem): a box hidden ("hides", "hidden") or disabled, an entry its list does not offer; the
// whole answer for any other.
QString WindowReason(const QString& answer)
{
    if (answer.contains(QLatin1String(" is hidden")))
        return QStringLiteral("hid");
    if (answer.contains(QLatin1String(" is disabled")))
        return QStringLiteral("disabl");
    if (answer.startsWith(QLatin1String("it offers no item")))
        return QStringLiteral("offer");
    // A box whose rule would move the value: the tool names the value the page would send.
    if (answer.startsWith(QLatin1String("the page would make it ")))
        return RuleRefusal(answer.section(QLatin1Char(' '), -1));
    return answer;
}

// Whether the tool's refusal gives the window's reason (WindowReason's stem): where the window's
// box would hold another number than the one given, the tool names the number the page would send
// (a range list's) or the limits the value is outside of (where the box's typing ends at a limit).
bool GivesTheWindowsReason(const QString& refusal, const QString& reason)
{
    if (reason.startsWith(QLatin1String("(the page would send ")))
        return refusal.contains(reason) || refusal.contains(QLatin1String("is outside its limits"));
    return refusal.contains(reason);
}

// Whether the number a box made of a value given is that value as a box of its decimals holds it:
// a decimal finer than the box, which the tool sends as the box holds it too (what each sends is
// then compared call by call).
bool IsHeldAtItsDecimals(const QString& made, const QString& given)
{
    bool isMade = false;
    bool isGiven = false;
    const double m = made.toDouble(&isMade);
    const double g = given.toDouble(&isGiven);
    const int point = made.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(made.size()) - point - 1;
    return isMade && isGiven && m != g && QString::number(g, 'f', decimals) == QString::number(m, 'f', decimals);
}

// The lines of the host's output that tell a value a box's own rule moved when a person's typing
// of it ended (a range list's): "Set", the widget, the value typed, "the page made it N".
QStringList MovedValues(const QString& output)
{
    return output.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Set\t")));
}

// The value path of a widget a step names (a table by one of its rows' members).
QString ValuePathOfWidget(const QString& widget)
{
    return binding::PathOfObjectName(widget).replace(QStringLiteral(".memberProperty."), QStringLiteral(".memberValue."));
}

// The window's side of a case: its exit, what it printed, the values its boxes' rules moved (see
// MovedValues), and the calls of the case's turn.
void JudgeWindowCase(const SWindowCase& c, int exit, const QString& output, const QString& errors, const QStringList& moved,
                     const QStringList& windowCalls, SToolWindowTwins* twins)
{
    const STwinPage& page = c.page;
    const QStringList& steps = c.steps;
    const QString after = steps.isEmpty() ? QString() : QStringLiteral(" after ") + steps.join(QStringLiteral(", "));
    if (exit == 7 && (output + errors).contains(QLatin1String("\"press m_start\""))) {
        ++twins->startless;
        return;
    }
    // A step the window did not take (a box hidden or off, an item it does not offer) is the
    // window's refusal of the request: the tool refuses it too, naming the value, and sends
    // nothing. A start the handset refused (its box left open at the close) is compared as it went.
    QStringList said = errors.split(QLatin1Char('\n')).filter(QStringLiteral("QuilHost: step \"set "));
    said << errors.split(QLatin1Char('\n')).filter(QStringLiteral("QuilHost: step \"edit "));
    if (exit != 0 && !said.isEmpty()) {
        const bool edit = said.first().contains(QLatin1String("step \"edit "));
        const QString widget = said.first().section(edit ? QStringLiteral("step \"edit ") : QStringLiteral("step \"set "), 1).section(QLatin1Char(' '), 0, 0);
        // A table is named by one of its rows' members: a cell's refusal names its group's values.
        QString valuePath = ValuePathOfWidget(widget);
        if (edit)
            valuePath = valuePath.section(QLatin1Char('.'), 0, -2) + QLatin1Char('.');
        const QString reason = WindowReason(said.first().section(QStringLiteral("\": "), 1));
        if (!c.refusal.isEmpty() && c.refusal.contains(valuePath) && GivesTheWindowsReason(c.refusal, reason)) {
            ++twins->refused;
            return;
        }
        ++twins->differing;
        twins->wrong << QStringLiteral("%1 on %2, page %3: the window refused the steps %4: %5\nthe tool %6")
                            .arg(page.program, page.profile, page.className, steps.join(QStringLiteral(", ")),
                                 said.join(QStringLiteral("; ")).section(QStringLiteral("QuilHost: "), 1),
                                 !c.refusal.isEmpty() ? QStringLiteral("did not refuse %1 for the window's reason: %2").arg(valuePath, c.refusal)
                                                      : QStringLiteral("sent\n  %1").arg(Only(c.testCalls, c.sent).join(QStringLiteral("\n  "))));
        return;
    }
    // A value a person typed that the box's rule moved is not what the window sends: the tool
    // refuses it, naming the value the page sends instead; and a value the tool refuses so the
    // window's box moves.
    const QStringList ruled = [&moved] {
        QStringList out;
        for (const QString& line : moved)
            if (!IsHeldAtItsDecimals(line.section(QLatin1Char('\t'), 3, 3).section(QLatin1Char(' '), -1), line.section(QLatin1Char('\t'), 2, 2)))
                out << line;
        return out;
    }();
    if (!ruled.isEmpty()) {
        const QStringList parts = ruled.first().split(QLatin1Char('\t'));
        const QString valuePath = ValuePathOfWidget(parts.value(1));
        const QString made = parts.value(3).section(QLatin1Char(' '), -1);
        if (c.refusal.contains(valuePath) && GivesTheWindowsReason(c.refusal, RuleRefusal(made))) {
            ++twins->refused;
            return;
        }
        ++twins->differing;
        twins->wrong << QStringLiteral("%1 on %2, page %3%4: the window's box %5 made %6 of %7; the tool %8")
                            .arg(page.program, page.profile, page.className, after, parts.value(1), made, parts.value(2),
                                 !c.refusal.isEmpty() ? QStringLiteral("refused the request otherwise: ") + c.refusal
                                                      : QStringLiteral("sent\n  ") + Only(c.testCalls, c.sent).join(QStringLiteral("\n  ")));
        return;
    }
    if (!c.refusal.isEmpty()) {
        ++twins->differing;
        twins->wrong << QStringLiteral("%1 on %2, page %3%4: the window takes the steps, the tool refused the request: %5")
                            .arg(page.program, page.profile, page.className, after, c.refusal);
        return;
    }
    const QStringList fromTool = Only(c.testCalls, c.sent);
    const QStringList fromWindow = Only(windowCalls, c.sent);
    ++twins->pages;
    // The shorter side's calls begin the other's: the window's close (or Stop) stops a test
    // that runs until it is stopped (calls after the tool's) and a sweep after its point (the
    // tool goes on), and the tool's own run is ended once it went well past the window's.
    const int both = int(std::min(fromWindow.size(), fromTool.size()));
    const bool same = both > 0 && fromTool.mid(0, both) == fromWindow.mid(0, both);
    if (!same) {
        ++twins->differing;
        twins->wrong << QStringLiteral("%1 on %2, page %3 (%4)%7: the window sent\n  %5\nthe tool\n  %6%8")
                            .arg(page.program, page.profile, page.className, page.pageName, fromWindow.join(QStringLiteral("\n  ")),
                                 fromTool.join(QStringLiteral("\n  ")), after,
                                 fromWindow.isEmpty() ? QStringLiteral("\nthe window's exit %1 and last words: ").arg(exit) +
                                                            errors.right(400)
                                                      : QString());
    }
}

// A QuilHost run's arguments and settings: the plug-in's window open on a fresh handset of the
// profile, its journal in "calls.log" of the run's folder.
QStringList HostArguments(CProgramRun& host, const QString& plugin, const QString& profile)
{
    QDir().mkpath(host.Path(QStringLiteral("state")));
    host.SetEnv(QStringLiteral("QUIL_SIM_STATE"), host.Path(QStringLiteral("state")));
    host.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), host.Path(QStringLiteral("calls.log")));
    host.SetEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.SetEnv(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false;*.info=false"));
    return {QStringLiteral("--plugin-dir"), QString::fromUtf8(PluginDir()), QStringLiteral("--profile"), ProfilePath(profile),
            QStringLiteral("--open"), plugin};
}

// A window that printed its page list on a fresh handset and waits for the steps that follow it
// (its step steps-from `stepsFile`): the next window of this test program on that handset is this
// one, so the list costs no window of its own. (Killed at the program's end where none came.)
struct SWaitingHost {
    std::unique_ptr<CProgramRun> run;
    QString stepsFile;
};

std::map<QString, SWaitingHost>& WaitingHosts()
{
    static std::map<QString, SWaitingHost> hosts;
    return hosts;
}

// The steps run in QuilHost with the plug-in's window open on a fresh handset of the profile
// (a waiting one's where there is one), and the window closed as a person does: its exit, the run
// in `*host` (its journal in "calls.log").
int RunHost(std::unique_ptr<CProgramRun>* host, const QString& plugin, const QString& profile, const QStringList& steps)
{
    // A steps file holds a step a line, trimmed: a step with blanks at an end (a value a box does
    // not offer) goes to a window of its own as given.
    const bool fileTakesThem = std::all_of(steps.begin(), steps.end(), [](const QString& step) {
        return !step.isEmpty() && step == step.trimmed() && !step.contains(QLatin1Char('\n'));
    });
    const auto waiting = WaitingHosts().find(plugin + QLatin1Char('\n') + profile);
    if (fileTakesThem && waiting != WaitingHosts().end()) {
        SWaitingHost taken = std::move(waiting->second);
        WaitingHosts().erase(waiting);
        if (taken.run->IsRunning()) {
            // Written whole before it is there: the window reads it once it exists.
            const QString part = taken.stepsFile + QStringLiteral(".part");
            QFile file(part);
            if (file.open(QIODevice::WriteOnly) && file.write((steps.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) >= 0) {
                file.close();
                QFile::rename(part, taken.stepsFile);
            }
            const int exit = taken.run->Finish();
            // One that ended before its steps came (its wait for them ran out) took none: a
            // window of its own takes them.
            if (!taken.run->ErrorOutput().contains(taken.stepsFile + QStringLiteral(" did not appear"))) {
                *host = std::move(taken.run);
                return exit;
            }
        }
    }
    *host = std::make_unique<CProgramRun>(QStringLiteral("QuilHost"));
    QStringList args = HostArguments(**host, plugin, profile);
    for (const QString& step : steps)
        args << QStringLiteral("--step") << step;
    return (*host)->Run(args << QStringLiteral("--quit"));
}

// What the window's list-pages prints on a fresh handset of the profile (read once per test
// program); empty for a handset the window does not serve. The window then waits for the steps
// of the next run on that handset (SWaitingHost).
QString ListedPages(const QString& plugin, const QString& profile)
{
    static QHash<QString, QString> read;
    const QString key = plugin + QLatin1Char('\n') + profile;
    if (const auto known = read.constFind(key); known != read.constEnd())
        return *known;
    auto list = std::make_unique<CProgramRun>(QStringLiteral("QuilHost"));
    const QString stepsFile = list->Path(QStringLiteral("next-steps"));
    const QString waitingLine = QStringLiteral("Waiting ") + stepsFile;
    list->Start(HostArguments(*list, plugin, profile)
                << QStringLiteral("--step") << QStringLiteral("list-pages") << QStringLiteral("--step")
                << QStringLiteral("steps-from ") + stepsFile << QStringLiteral("--quit"));
    QString listed;
    if (list->WaitForOutput(waitingLine) && list->IsRunning()) {
        listed = list->Output().section(waitingLine, 0, 0);
        WaitingHosts()[key] = SWaitingHost{std::move(list), stepsFile};
    } else {
        list->Finish();
    }
    read.insert(key, listed);
    return listed;
}

// The pages of the window with a test a turn can run, as the window's list-pages names them on
// the handset: each with its Stop button where its test runs until it is stopped, with none where
// its measurement runs to its end.
QHash<QString, QString> TurnPages(const QString& plugin, const QString& profile)
{
    QHash<QString, QString> stops;
    for (const QString& line : ListedPages(plugin, profile).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.value(0) == QLatin1String("Measure") && parts.contains(QStringLiteral("Start=m_start")) && !stops.contains(parts.value(1)))
            stops.insert(parts.value(1), QString());
        if (parts.value(0) != QLatin1String("Test"))
            continue;
        for (const QString& part : parts)
            if (part.startsWith(QLatin1String("Stop=")) && !stops.contains(parts.value(1)))
                stops.insert(parts.value(1), part.section(QLatin1Char('='), 1).section(QLatin1Char(':'), 0, 0));
    }
    return stops;
}

// A turn of a page's test: the page raised, the steps, its Start pressed and its Stop clicked
// once the test runs; without a Stop, its Start clicked and its measurement waited for to its end.
struct STurn {
    QString className;
    QStringList steps;
    QString start;
    QString stop;
};

// How a turn went: the window's exit and what it printed (for the turn it ended at; 0 and
// nothing for the others), and the calls of the turn.
struct STurnRun {
    int exit = 0;
    QString output;
    QString errors;
    QStringList moved;  // the values the turn's boxes' rules moved (see MovedValues)
    QStringList calls;
};

// The turns in one window on a fresh handset of the profile, round by round, a note in the
// journal between two turns telling one turn's calls from the next one's; the window closed at the
// end. A round's turns are on pages of their own and follow one another as a person runs one
// page's test after another's. A round begins on a fresh handset and window (the handset plugged
// out and in again and the plug-in reset), so each turn's page is as the window built it. A run
// that ends at a turn's step is taken up again after that turn. A turn of no steps of its own goes
// the same way each time: it is run once per test program.
QList<STurnRun> RunTurns(const QString& plugin, const QString& profile, const QList<STurn>& turns)
{
    static QHash<QString, STurnRun> plain;
    const auto keyOf = [&](const STurn& turn) {
        return QStringList{plugin, profile, turn.className, turn.start, turn.stop}.join(QLatin1Char('\n'));
    };
    QList<STurnRun> runs;
    QList<int> todo;
    for (int i = 0; i < turns.size(); ++i) {
        runs << STurnRun();
        if (turns.at(i).steps.isEmpty() && plain.contains(keyOf(turns.at(i))))
            runs[i] = plain.value(keyOf(turns.at(i)));
        else
            todo << i;
    }
    // The rounds: each page's first turn, the pages in the order they first come, then each page's
    // second turn, and so on.
    QHash<QString, int> seen;
    QHash<int, int> round;
    for (int i : todo)
        round.insert(i, seen[turns.at(i).className]++);
    std::stable_sort(todo.begin(), todo.end(), [&](int a, int b) { return round.value(a) < round.value(b); });
    // A window takes at most this many turns, so that one run stays well within the time a host
    // run is given (every choice of a handset's pages would take hundreds).
    constexpr int kMaxTurnsPerWindow = 32;
    // The note between two turns, and the line it leaves in the journal.
    static const QString kTurnNote = QStringLiteral("turn");
    static const QString kTurnNoteLine = QStringLiteral("# ") + kTurnNote;
    for (int from = 0; from < todo.size();) {
        QStringList steps;
        QSet<QString> used;
        for (int i = from; i < todo.size() && i < from + kMaxTurnsPerWindow; ++i) {
            const STurn& turn = turns.at(todo.at(i));
            if (i > from) {
                steps << QStringLiteral("journal-note ") + kTurnNote;
                if (used.contains(turn.className)) {
                    steps << QStringLiteral("handset ") + ProfilePath(profile) << QStringLiteral("reset");
                    used.clear();
                }
            }
            used << turn.className;
            steps << QStringLiteral("page ") + turn.className << turn.steps;
            if (turn.stop.isEmpty())
                steps << QStringLiteral("click ") + turn.start;
            else
                steps << QStringLiteral("press ") + turn.start << QStringLiteral("wait-on ") + turn.stop << QStringLiteral("click ") + turn.stop;
        }
        std::unique_ptr<CProgramRun> ran;
        const int exit = RunHost(&ran, plugin, profile, steps);
        const CProgramRun& host = *ran;
        // The turns the run reached: one more after each note.
        QList<QStringList> calls{QStringList()};
        for (const QString& call : JournalFileLines(host.Path(QStringLiteral("calls.log")))) {
            if (call == kTurnNoteLine)
                calls.append(QStringList());
            else
                calls.last() << call;
        }
        const int reached = from + int(calls.size()) - 1;
        // Each moved value is the turn's whose step typed it, the turns in the order they ran.
        QHash<int, QStringList> moved;
        int at = from;
        for (const QString& line : MovedValues(host.Output())) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            const QString step = QStringLiteral("set %1 %2").arg(parts.value(1), parts.value(2));
            for (int i = at; i <= reached && i < todo.size(); ++i)
                if (turns.at(todo.at(i)).steps.contains(step)) {
                    moved[i] << line;
                    at = i;
                    break;
                }
        }
        for (int i = from; i <= reached && i < todo.size(); ++i) {
            const bool last = i == reached;
            STurnRun& run = runs[todo.at(i)];
            run = STurnRun{last ? exit : 0, last ? host.Output() : QString(), last ? host.ErrorOutput() : QString(), moved.value(i),
                           calls.value(i - from)};
            if (turns.at(todo.at(i)).steps.isEmpty())
                plain.insert(keyOf(turns.at(todo.at(i))), run);
        }
        from = reached + 1;
    }
    return runs;
}

// The window's side of the cases, each on a page as the window built it for a fresh handset. The
// cases of a page whose test runs until it is stopped or whose measurement runs to its end share
// one window per handset: each case's page raised, its steps, its Start pressed and its Stop
// clicked once the test runs, or its measurement run to its end (see RunTurns). Any other page's
// case has a window of its own, closed after its Start.
void RunWindowSide(const QList<SWindowCase>& cases, SToolWindowTwins* twins)
{
    for (int group = 0; group < cases.size();) {
        const QString& profile = cases.at(group).page.profile;
        const QString& plugin = cases.at(group).page.plugin;
        int end = group;
        while (end < cases.size() && cases.at(end).page.profile == profile && cases.at(end).page.plugin == plugin)
            ++end;
        const QHash<QString, QString> stops = TurnPages(plugin, profile);
        QList<const SWindowCase*> together;
        for (int i = group; i < end; ++i) {
            const SWindowCase& c = cases.at(i);
            if (stops.contains(c.page.className)) {
                together << &c;
                continue;
            }
            std::unique_ptr<CProgramRun> host;
            const int exit = RunHost(&host, plugin, profile,
                                     QStringList{QStringLiteral("page ") + c.page.className} + c.steps + QStringList{QStringLiteral("press m_start")});
            JudgeWindowCase(c, exit, host->Output(), host->ErrorOutput(), MovedValues(host->Output()),
                            JournalFileLines(host->Path(QStringLiteral("calls.log"))), twins);
        }
        QList<STurn> turns;
        for (const SWindowCase* c : together)
            turns << STurn{c->page.className, c->steps, QStringLiteral("m_start"), stops.value(c->page.className)};
        const QList<STurnRun> runs = RunTurns(plugin, profile, turns);
        for (int i = 0; i < together.size(); ++i)
            JudgeWindowCase(*together.at(i), runs.at(i).exit, runs.at(i).output, runs.at(i).errors, runs.at(i).moved, runs.at(i).calls,
                            twins);
        group = end;
    }
}

// The page's model as the tool prints it on a fresh handset, and what the model asked; false
// when the tool has none for it. (A fresh handset prints the same model each time: asked once
// per test program, shared with the other helpers that read a fresh page's model.)
bool ReadTwinPage(STwinPage* page)
{
    const SFreshToolRun& printed = FreshPageModel(page->program, ProfilePath(page->profile), page->className);
    page->model = printed.exit == 0 ? printed.output.section(QLatin1Char('\n'), 0, 0) : QString();
    if (page->model == QLatin1String("{}"))
        page->model.clear();
    if (page->model.isEmpty())
        return false;
    // What the model asked (the connection, the capability queries) is no part of the test.
    page->asked = printed.JournalFunctions();
    return true;
}

// The class names a handset's "pages" lists; empty for a handset the tool does not serve.
// (A fresh handset lists the same each time: asked once per test program.)
QStringList OfferedPages(const QString& program, const QString& profile)
{
    const SFreshToolRun& pages =
        FreshToolRun(program, {QStringLiteral("--profile"), ProfilePath(profile), QStringLiteral("pages")});
    if (pages.exit != 0)
        return {};
    return pages.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The pages of `classes` the handset's "pages" lists, each with its model as the tool prints it
// (ReadTwinPage); a page without one is left out.
QList<STwinPage> OfferedTwinPages(const QString& program, const QString& plugin, const QString& profile,
                                  const std::vector<std::pair<QString, QString>>& classes)
{
    const QStringList offered = OfferedPages(program, profile);
    QList<STwinPage> pages;
    for (const auto& entry : classes) {
        if (entry.second.isEmpty() || !offered.contains(entry.first))
            continue;
        STwinPage page{program, plugin, profile, entry.first, entry.second, {}, {}};
        if (ReadTwinPage(&page))
            pages << page;
    }
    return pages;
}

// What the window's set would answer for each probe of each page, on a fresh handset of the
// profile: one window, each page raised in turn and asked its probes as it stands (nothing is
// set, so a page's probes all meet the fresh page). "taken" or the window's reason for each; none
// for the probes of a page the window could not raise.
QList<QStringList> WindowAnswers(const QString& plugin, const QString& profile, const QList<QPair<QString, QList<SProbe>>>& pages)
{
    QList<QStringList> answers;
    for (int from = 0; from < pages.size();) {
        QStringList steps;
        for (int p = from; p < pages.size(); ++p) {
            steps << QStringLiteral("page ") + pages.at(p).first;
            for (const SProbe& probe : pages.at(p).second)
                steps << probe.Ask();
        }
        std::unique_ptr<CProgramRun> host;
        RunHost(&host, plugin, profile, steps);
        QStringList said;
        for (const QString& line : host->Output().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Would-set\t")) || line.startsWith(QLatin1String("Would-edit\t")))
                said << line.section(QLatin1Char('\t'), 3);
        // The pages answered in full; a run that ended short ended at the next page's raise.
        int p = from;
        for (; p < pages.size() && said.size() >= pages.at(p).second.size(); ++p) {
            answers << said.mid(0, int(pages.at(p).second.size()));
            said = said.mid(int(pages.at(p).second.size()));
        }
        if (p < pages.size()) {
            answers << QStringList();
            ++p;
        }
        from = p;
    }
    return answers;
}

// The refusals of the window on both sides (see STwinValues::refusals): the probes of every test
// page the handsets offer asked of the window, each it refuses given to the tool alone (no window
// runs for it), each it takes compared as a choice in `cases`.
void CompareRefusals(const QString& program, const QString& plugin, const QStringList& profiles,
                     const std::vector<std::pair<QString, QString>>& classes, int stride, SToolWindowTwins* twins,
                     QList<SWindowCase>* cases)
{
    int refusals = 0;
    int takings = 0;
    for (const QString& profile : profiles) {
        const QList<STwinPage> offered = OfferedTwinPages(program, plugin, profile, classes);
        if (offered.isEmpty() || ListedPages(plugin, profile).isEmpty())
            continue;  // a handset the tool or the window does not serve
        QList<STwinPage> pages;
        QList<QPair<QString, QList<SProbe>>> asked;
        for (const STwinPage& page : offered) {
            const CPageChoices choices(QJsonDocument::fromJson(page.model.toUtf8()).object(), page.className);
            const QList<SProbe> probes = choices.Known() ? choices.Probes() : QList<SProbe>();
            if (probes.isEmpty()) {
                ++twins->unchanged;
                continue;
            }
            pages << page;
            asked.append({page.className, probes});
        }
        const QList<QStringList> answers = WindowAnswers(plugin, profile, asked);
        // In CI every `stride`-th case, and the first of each reason on each handset.
        QSet<QString> reasonsMet;
        for (int p = 0; p < pages.size(); ++p) {
            const STwinPage& page = pages.at(p);
            if (answers.value(p).isEmpty()) {
                ++twins->differing;
                twins->wrong << QStringLiteral("%1 on %2, page %3: the window did not raise the page").arg(program, profile, page.className);
                continue;
            }
            ++twins->pages;
            for (int i = 0; i < asked.at(p).second.size(); ++i) {
                const SProbe& probe = asked.at(p).second.at(i);
                const QString& answer = answers.at(p).at(i);
                const QString step = probe.Act();
                // A decimal finer than its box is taken as the box holds it, on both sides.
                const bool heldAtItsDecimals = answer.startsWith(QLatin1String("the page would make it ")) &&
                                               IsHeldAtItsDecimals(answer.section(QLatin1Char(' '), -1), step.section(QLatin1Char(' '), 2));
                if (answer == QLatin1String("taken") || heldAtItsDecimals) {
                    // An entry the model offers is a choice, which the choices' comparison makes;
                    // any other value a person can set after all: what the window sends with it,
                    // the tool sends.
                    if (probe.offered)
                        continue;
                    SWindowCase taken;
                    if (takings++ % std::max(1, stride) == 0 && RunToolSide(page, &probe.given, {step}, twins, &taken))
                        *cases << taken;
                    continue;
                }
                const QString reason = WindowReason(answer);
                // A table's cell is a reason of its own: its first case runs in CI too.
                const QString met = reason.startsWith(QLatin1String("(the page would send "))
                                        ? QStringLiteral("range list")
                                    : probe.column < 0 ? reason
                                                       : reason + QStringLiteral(" cell");
                const bool first = !reasonsMet.contains(met);
                reasonsMet << met;
                if (refusals++ % std::max(1, stride) != 0 && !first)
                    continue;
                const SToolTest test = RunToolTest(page, QString::fromUtf8(QJsonDocument(probe.given).toJson(QJsonDocument::Compact)));
                // A page without a test (its boxes only the window's) refuses any request before its values.
                if (test.exit == 2 && test.errors.contains(QLatin1String(" has no test to run"))) {
                    ++twins->startless;
                    break;
                }
                QStringList sent;
                for (const QString& call : test.calls)
                    if (!page.asked.contains(JournalFunction(call)))
                        sent << call;
                if (sent.isEmpty() && Refused(test) && test.errors.contains(probe.valuePath) && GivesTheWindowsReason(test.errors, reason)) {
                    ++twins->refused;
                    continue;
                }
                ++twins->differing;
                twins->wrong << QStringLiteral("%1 on %2, page %3 (%4): the window's \"%5\" answers \"%6\"; the tool (exit %7) %8")
                                    .arg(program, profile, page.className, page.pageName, step, answer)
                                    .arg(test.exit)
                                    .arg(!sent.isEmpty() ? QStringLiteral("sent\n  %1").arg(sent.mid(0, 4).join(QStringLiteral("\n  ")))
                                                         : QStringLiteral("did not refuse %1 for the window's reason: %2").arg(probe.valuePath, test.errors.trimmed()));
            }
        }
    }
}

}  // namespace

SToolWindowTwins CompareToolWithWindow(const QString& given, const QString& plugin, const QStringList& profiles,
                                       const std::vector<std::pair<QString, QString>>& classes, const STwinValues& values)
{
    const QString program = ReleaseProgramWhereCurrent(given);
    SToolWindowTwins twins;
    QList<SWindowCase> cases;
    SWindowCase one;
    const auto ComparePage = [&](const STwinPage& page, const QJsonObject* request, const QStringList& steps, SToolWindowTwins* counted) {
        if (RunToolSide(page, request, steps, counted, &one))
            cases << one;
    };
    if (values.refusals) {
        CompareRefusals(program, plugin, profiles, classes, values.stride, &twins, &cases);
        RunWindowSide(cases, &twins);
        return twins;
    }
    int testPages = 0;
    for (const QString& profile : profiles) {
        for (const STwinPage& page : OfferedTwinPages(program, plugin, profile, classes)) {
            if (values.choices) {
                // Every `stride`-th choice of them all, so a spread of lists and pages.
                const QList<SChangedRequest> choices = CPageChoices(QJsonDocument::fromJson(page.model.toUtf8()).object(), page.className).EveryChoice();
                if (choices.isEmpty())
                    ++twins.unchanged;
                for (const SChangedRequest& choice : choices)
                    if (testPages++ % std::max(1, values.stride) == 0)
                        ComparePage(page, &choice.given, choice.steps, &twins);
                continue;
            }
            if (!values.changed) {
                ComparePage(page, nullptr, {}, &twins);
                continue;
            }
            if (testPages++ % std::max(1, values.stride) != 0)
                continue;
            const CPageChoices choices(QJsonDocument::fromJson(page.model.toUtf8()).object(), page.className);
            const SChangedRequest changed = choices.Known() ? choices.EveryMemberChanged() : SChangedRequest{};
            if (changed.steps.isEmpty()) {
                ++twins.unchanged;
                continue;
            }
            ComparePage(page, &changed.request, changed.steps, &twins);
        }
    }
    RunWindowSide(cases, &twins);
    return twins;
}

SToolWindowTwins CompareChoicesWithWindow(const QString& given, const QString& plugin,
                                          const std::vector<std::pair<QString, QString>>& classes,
                                          const std::vector<STwinChoice>& choices)
{
    const QString program = ReleaseProgramWhereCurrent(given);
    SToolWindowTwins twins;
    QList<SWindowCase> cases;
    SWindowCase one;
    const auto ComparePage = [&](const STwinPage& page, const QJsonObject* request, const QStringList& steps, SToolWindowTwins* counted) {
        if (RunToolSide(page, request, steps, counted, &one))
            cases << one;
    };
    for (const STwinChoice& choice : choices) {
        QString pageName;
        for (const auto& entry : classes)
            if (entry.first == choice.className)
                pageName = entry.second;
        STwinPage page{program, plugin, choice.profile, choice.className, pageName, {}, {}};
        if (pageName.isEmpty() || !ReadTwinPage(&page)) {
            ++twins.differing;
            twins.wrong << QStringLiteral("%1 on %2: no model of the page %3").arg(program, choice.profile, choice.className);
            continue;
        }
        // No choice: the model as printed, as a fresh page.
        if (choice.entries.empty()) {
            ComparePage(page, nullptr, {}, &twins);
            continue;
        }
        const SChangedRequest request =
            CPageChoices(QJsonDocument::fromJson(page.model.toUtf8()).object(), page.className).Chain(choice.entries);
        if (request.steps.isEmpty()) {
            ++twins.differing;
            twins.wrong << QStringLiteral("%1 on %2, page %3: a choice names no list or box of the page")
                               .arg(program, choice.profile, choice.className);
            continue;
        }
        ComparePage(page, &request.given, request.steps, &twins);
    }
    // Choices of many handsets: the window's side of each handset's together.
    std::stable_sort(cases.begin(), cases.end(), [](const SWindowCase& a, const SWindowCase& b) { return a.page.profile < b.page.profile; });
    RunWindowSide(cases, &twins);
    return twins;
}

void ExpectToolSendsWhatTheWindowSends(const QString& program, const QString& plugin, const QStringList& profiles,
                                       const std::vector<std::pair<QString, QString>>& classes, const STwinValues& values)
{
    const SToolWindowTwins twins = CompareToolWithWindow(program, plugin, profiles, classes, values);
    EXPECT_GT(twins.pages, 0) << program.toStdString();
    for (const QString& wrong : twins.wrong)
        ADD_FAILURE() << wrong.toStdString();
    std::printf("%s%s: %d pages compared, %d differ, %d without a Start or a test, %d with nothing to change, %d refused alike\n",
                qPrintable(program),
                values.refusals ? " (what the window refuses)" : values.choices ? " (every choice)" : values.changed ? " (values changed)" : "",
                twins.pages, twins.differing, twins.startless, twins.unchanged, twins.refused);
}

QList<SToolStop> ToolStops(const QString& program)
{
    QList<SToolStop> stops;
    bool inStops = false;
    for (const QString& line : FreshToolRun(program, {QStringLiteral("--help")}).output.split(QLatin1Char('\n'))) {
        // The page of an operation's FILE that is no Stop reads as a Stop's line.
        if (line.trimmed().startsWith(QLatin1String("the Stop of each page")) ||
            line.trimmed().startsWith(QLatin1String("the page of each operation's FILE"))) {
            inStops = true;
            continue;
        }
        if (!inStops)
            continue;
        if (!line.startsWith(QLatin1String("    ")) || !line.contains(QLatin1Char(':')))
            break;
        SToolStop stop;
        stop.command = line.section(QLatin1Char(':'), 0, 0).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        stop.pages = line.section(QLatin1Char(':'), 1).split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
        stops << stop;
    }
    return stops;
}

QStringList CompareStopsWithWindow(const QString& given, const QString& plugin, const QStringList& profiles, bool everyHandset,
                                   int* compared)
{
    const QString program = ReleaseProgramWhereCurrent(given);
    QStringList wrong;
    QSet<QString> seen;
    const QList<SToolStop> stops = ToolStops(program);
    if (stops.isEmpty())
        wrong << QStringLiteral("%1 --help names no console command for the Stop of a page").arg(program);
    // Each page is looked at once: the handsets in turn, each time the one that offers the most
    // pages none before it offered, until none adds a page (every handset, in name order, with
    // `everyHandset`).
    QHash<QString, QStringList> offeredOn;
    for (const QString& profile : profiles)
        offeredOn.insert(profile, OfferedPages(program, profile));
    QStringList order;
    if (everyHandset) {
        order = profiles;
    } else {
        QSet<QString> covered;
        for (;;) {
            QString best;
            int most = 0;
            for (const QString& profile : profiles) {
                const QStringList& offered = offeredOn[profile];
                const int added = int(std::count_if(offered.begin(), offered.end(), [&](const QString& c) { return !covered.contains(c); }));
                if (added > most) {
                    most = added;
                    best = profile;
                }
            }
            if (best.isEmpty())
                break;
            order << best;
            for (const QString& c : offeredOn[best])
                covered << c;
        }
    }
    for (const QString& profile : order) {
        const QString profilePath = ProfilePath(profile);
        if (offeredOn[profile].isEmpty())
            continue;
        const QString pageList = ListedPages(plugin, profile);
        if (pageList.isEmpty())
            continue;  // a handset the window does not serve
        // The pages of this handset to compare, each with its buttons and the tool's command.
        struct SStopCase {
            QString page;
            QString start;
            QString stopButton;
            const SToolStop* named = nullptr;
        };
        QList<SStopCase> cases;
        for (const QString& line : pageList.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1String("Test ")))
                continue;
            const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString page = parts.value(1);
            QString start;
            QString stopButton;
            for (const QString& part : parts) {
                if (part.startsWith(QLatin1String("Start=")) && start.isEmpty())
                    start = part.section(QLatin1Char('='), 1);
                if (part.startsWith(QLatin1String("Stop=")) && stopButton.isEmpty())
                    stopButton = part.section(QLatin1Char('='), 1);
            }
            if (start.isEmpty() || stopButton.isEmpty() || start.endsWith(QLatin1String(":off")))
                continue;
            stopButton = stopButton.section(QLatin1Char(':'), 0, 0);
            if (!everyHandset && seen.contains(page))
                continue;
            const auto named = std::find_if(stops.begin(), stops.end(), [&](const SToolStop& s) { return s.pages.contains(page); });
            if (named == stops.end()) {
                wrong << QStringLiteral("%1 on %2, page %3").arg(program, profile, page) +
                             QStringLiteral(": the tool's usage names no command for its Stop");
                continue;
            }
            cases.append(SStopCase{page, start, stopButton, &*named});
        }
        // The window: each page's test started and stopped once it runs, a handset's pages in
        // one window (see RunTurns).
        QList<STurn> turns;
        for (const SStopCase& c : cases)
            turns << STurn{c.page, {}, c.start, c.stopButton};
        const QList<STurnRun> runs = RunTurns(plugin, profile, turns);
        for (int c = 0; c < cases.size(); ++c) {
            const QString& page = cases.at(c).page;
            const QString& stopButton = cases.at(c).stopButton;
            const SToolStop* named = cases.at(c).named;
            const QString where = QStringLiteral("%1 on %2, page %3").arg(program, profile, page);
            const int hostExit = runs.at(c).exit;
            // A start the handset refuses leaves its Stop off: no test runs there to stop.
            if (hostExit != 0 && runs.at(c).errors.contains(QStringLiteral("step \"wait-on %1\": still off").arg(stopButton)))
                continue;
            seen << page;
            if (hostExit != 0) {
                wrong << where + QStringLiteral(": the window's Start and Stop did not run (exit %1): %2").arg(hostExit).arg(runs.at(c).errors);
                continue;
            }
            // What the handset answers of the test it ran (a fresh handset ran none) is no part of
            // what the stop sends.
            static const QRegularExpression ran(QStringLiteral(";(stopped|status)=[^;]*"));
            QStringList windowCalls;
            for (const QString& call : runs.at(c).calls)
                if (!closeflow::IsClosingCall(JournalFunction(call)))
                    windowCalls << QString(call).remove(ran);
            // The tool's stop on a fresh handset, a request FILE being the page's model. A command
            // without a FILE sends the same for every page of the handset: it is run once.
            STwinPage model{program, plugin, profile, page, QString(), {}, {}};
            QStringList args{QStringLiteral("--profile"), profilePath};
            int toolExit = 0;
            QStringList toolJournal;
            QString toolErrors;
            if (!named->command.contains(QStringLiteral("FILE"))) {
                const SFreshToolRun& stopped = FreshToolRun(program, args + named->command);
                toolExit = stopped.exit;
                toolJournal = stopped.journal;
                toolErrors = stopped.errors;
            } else {
                CProgramRun tool(program);
                tool.KeepStateInMemory();
                for (const QString& word : named->command) {
                    if (word != QLatin1String("FILE")) {
                        args << word;
                        continue;
                    }
                    if (!ReadTwinPage(&model)) {
                        wrong << where + QStringLiteral(": the tool has no model of the page for its stop's request");
                        break;
                    }
                    args << tool.WriteFile(QStringLiteral("request.json"), model.model);
                }
                const QString journal = tool.Path(QStringLiteral("stop.log"));
                tool.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), journal);
                toolExit = tool.Run(args);
                toolJournal = JournalFileLines(journal);
                toolErrors = tool.ErrorOutput();
            }
            // A fresh handset may answer the stop as failed (an NSFT exit without its enter): the
            // calls sent are what is compared, not the text the tool looks up for the failure.
            QStringList toolCalls;
            for (const QString& call : toolJournal)
                if (!closeflow::IsClosingCall(JournalFunction(call)) && !model.asked.contains(JournalFunction(call)) &&
                    JournalFunction(call) != QLatin1String("QuilCore_GetErrorText"))
                    toolCalls << QString(call).remove(ran);
            ++*compared;
            // The window's last calls are its stop's: the tool's stop sends them, and no stop
            // call of the window's comes before them that the tool leaves out.
            const int from = int(windowCalls.size()) - int(toolCalls.size());
            const bool same = (toolExit == 0 || toolExit == 1) && !toolCalls.isEmpty() && from >= 0 && windowCalls.mid(from) == toolCalls &&
                              (from == 0 || !closeflow::IsStopCall(JournalFunction(windowCalls.at(from - 1)),
                                                                   windowCalls.at(from - 1).section(QLatin1Char(' '), 2)));
            const auto shortened = [](QStringList calls) {
                for (QString& call : calls)
                    if (call.size() > 160)
                        call = call.left(160) + QStringLiteral("...");
                return calls.join(QStringLiteral("\n  "));
            };
            if (!same)
                wrong << where + QStringLiteral(
                                     ": the window's Stop sent (its last calls)\n  %1\n\"%2\" (exit %3) sent\n  %4%5")
                                     .arg(shortened(windowCalls.mid(std::max(0, int(windowCalls.size()) - 4))),
                                          named->command.join(QLatin1Char(' ')))
                                     .arg(toolExit)
                                     .arg(shortened(toolCalls), toolErrors.trimmed().isEmpty()
                                                                    ? QString()
                                                                    : QStringLiteral("\n  ") + toolErrors.trimmed());
        }
    }
    return wrong;
}

void ExpectToolStopsWhatTheWindowStops(const QString& program, const QString& plugin, const QString& family)
{
    const bool full = qEnvironmentVariableIntValue("QUIL_TOOLTWIN_FULL") != 0;
    QStringList profiles;
    const QDir folder(QString::fromUtf8(SourceDir()) + QStringLiteral("/examples/profiles"));
    for (const QFileInfo& file : folder.entryInfoList({family + QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        profiles << file.completeBaseName();
    int compared = 0;
    const QStringList wrong = CompareStopsWithWindow(program, plugin, profiles, full, &compared);
    EXPECT_GT(compared, 0) << program.toStdString();
    for (const QString& line : wrong)
        ADD_FAILURE() << line.toStdString();
    std::printf("%s: %d pages' Stops compared, %d differ\n", qPrintable(program), compared, int(wrong.size()));
}

STwinValues ChoiceTwinValues(int ciStride)
{
    STwinValues values;
    values.choices = true;
    values.stride = qEnvironmentVariableIntValue("QUIL_TOOLTWIN_FULL") == 0 ? ciStride : 1;
    return values;
}

STwinValues RefusalTwinValues(int ciStride)
{
    STwinValues values;
    values.refusals = true;
    values.stride = qEnvironmentVariableIntValue("QUIL_TOOLTWIN_FULL") == 0 ? ciStride : 1;
    return values;
}

STwinValues ChangedTwinValues(int ciStride)
{
    return {true, qEnvironmentVariableIntValue("QUIL_TOOLTWIN_FULL") == 0 ? ciStride : 1};
}

}  // namespace quiltest
