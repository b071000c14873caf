/*
 * Collects the faults of a JSON data model as a list of readable messages, with an empty list
 * meaning that no check found one. A file is scanned as raw text for repeated keys, then parsed,
 * then walked by the linter from interface to part, group and member. That walk also records which
 * member publishes to which, and the cycle search runs on those links once the walk has filled
 * them. With a designer form given, its widget names are turned into model paths and compared with
 * the model, and its display rules are linted too. Faults in the model's content do not stop the
 * walk, while a file that cannot be read, repeats a key or does not parse ends the run early.
 */
#include "framework/check/DataModelLint.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "framework/check/DisplayRuleTable.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "framework/check/ModelVocabulary.h"
#include "framework/check/PageForm.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMap>
#include <QSet>
#include <QVector>

namespace {

// The longest item or publish list that passes: a list of exactly this many entries is accepted,
// one more is reported.
constexpr int kMaxEntries = binding::kMaxModelListEntries;

const QStringList& TableKeys()
{
    // In the memberProperty of a type 3 group these keys describe the table itself. They are
    // compared letter for letter, so the spelling here has to be the one the models use.
    static const QStringList keys{QStringLiteral("dimentionCount"), QStringLiteral("startIndex"),
                                  QStringLiteral("indexStep"), QStringLiteral("colFieldCaptionList")};
    return keys;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Holds one model and the findings about it. Findings and links pile up in the fields, so an
// instance is meant for a single Run.
class CModelLinter {
public:
    explicit CModelLinter(const QJsonObject& model) : m_model(model) {}

    QStringList Run()
    {
        // Dots come first and over the whole model, because the later checks build and split paths
        // at '.'.
        CheckDots();
        QStringList interfaces;
        for (const QString& name : {QStringLiteral("cmdIf"), QStringLiteral("calDataIf")}) {
            const QJsonValue value = m_model.value(name);
            if (!IsValidJsonValue(value))
                continue;
            // Noted before the object test, so an interface of the wrong type still counts as
            // present: the model gets the "not an object" message but not the "no interface" one
            // as well. CheckInterface then sees an empty object and walks nothing.
            interfaces.append(name);
            if (!value.isObject())
                m_problems.append(QStringLiteral("the interface %1 is not an object").arg(name));
        }
        // An empty model stands in for a page without an interface, never for a second one.
        if (interfaces.size() > 1)
            m_problems.append(QStringLiteral("the model has both interfaces, cmdIf and calDataIf"));
        else if (interfaces.isEmpty() && !IsValidJsonValue(m_model.value(QStringLiteral("emptyModel"))))
            m_problems.append(QStringLiteral("the model has no interface (cmdIf or calDataIf)"));
        for (const QString& interfaceName : interfaces)
            CheckInterface(interfaceName);
        // Has to follow the interface walk: CheckMember fills m_edges, and before it there are no
        // links to search.
        CheckCycles();
        return m_problems;
    }

private:
    // '.' separates the keys of a path, so a key holding one can never be reached.
    void CheckDots()
    {
        // An explicit stack instead of recursion, so the depth of the model does not use up the
        // call stack. The root has an empty path, which the messages spell as "the root".
        QVector<QPair<QString, QJsonValue>> pending{{QString(), QJsonValue(m_model)}};
        while (!pending.isEmpty()) {
            // Taking from the end makes the walk depth first, with the last pushed sibling looked
            // at first; the messages therefore do not follow the order of the keys.
            const auto [where, value] = pending.takeLast();
            if (value.isObject()) {
                const QJsonObject object = value.toObject();
                for (auto it = object.begin(); it != object.end(); ++it) {
                    const QString path = where.isEmpty() ? it.key() : where + QLatin1Char('.') + it.key();
                    if (it.key().contains(QLatin1Char('.')))
                        m_problems.append(
                            QStringLiteral("key %1 in %2 contains \".\"")
                                .arg(Quoted(it.key()), where.isEmpty() ? QStringLiteral("the root") : where));
                    // The value is walked even when its key was reported, so dots further down are
                    // found too. Paths grow as in "cmdIf.part.list[2].key"; the index form is for
                    // messages only.
                    pending.append({path, it.value()});
                }
            } else if (value.isArray()) {
                const QJsonArray array = value.toArray();
                for (int i = 0; i < array.size(); ++i)
                    pending.append({where + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'), array.at(i)});
            }
        }
    }

    // Widget names are paths with '.' written as '_': these keys must not hold one.
    void CheckNameKey(const QString& key, const QString& where)
    {
        // With a '_' inside a key the way back from name to path would be ambiguous: "a_b" could
        // be the one key a_b or the key b under a.
        if (key.contains(QLatin1Char('_')))
            m_problems.append(QStringLiteral("key %1 in %2 contains \"_\"").arg(Quoted(key), where));
    }

    void CheckInterface(const QString& interfaceName)
    {
        // toObject gives an empty object for a value of another type, here and at each level
        // below, so the loops simply do not run for it.
        const QJsonObject parts = m_model.value(interfaceName).toObject();
        for (auto part = parts.begin(); part != parts.end(); ++part) {
            const QString partPath = interfaceName + QLatin1Char('.') + part.key();
            CheckNameKey(part.key(), interfaceName);
            const QJsonObject groups = part.value().toObject();
            for (auto group = groups.begin(); group != groups.end(); ++group) {
                CheckNameKey(group.key(), partPath);
                CheckGroup(interfaceName, partPath + QLatin1Char('.') + group.key(), group.value().toObject());
            }
        }
    }

    void CheckGroup(const QString& interfaceName, const QString& groupPath, const QJsonObject& group)
    {
        const QJsonValue groupType = group.value(QStringLiteral("groupType"));
        // toInt gives 0 for a missing value, a text or a fraction such as 2.5, and 0 is outside 1
        // to 3, so all of these are reported. The members are still checked after that.
        const int type = groupType.toInt();
        if (!groupType.isDouble() || type < 1 || type > 3)
            m_problems.append(QStringLiteral("%1: groupType must be 1, 2 or 3").arg(groupPath));
        const QString propertyPath = groupPath + QStringLiteral(".memberProperty");
        const QJsonObject memberProperty = group.value(QStringLiteral("memberProperty")).toObject();
        for (auto member = memberProperty.begin(); member != memberProperty.end(); ++member) {
            // Only type 3 skips the table keys. In a group of another type a key such as
            // startIndex is treated as a member and must be an object like the rest.
            if (type == 3 && TableKeys().contains(member.key()))
                continue;
            CheckNameKey(member.key(), propertyPath);
            // The match is case sensitive and finds the word anywhere in the key: "captionText" is
            // reported, "Caption" is not.
            if (member.key().contains(QLatin1String("caption")))
                m_problems.append(
                    QStringLiteral("member %1 in %2 contains \"caption\"").arg(Quoted(member.key()), propertyPath));
            const QString memberPath = propertyPath + QLatin1Char('.') + member.key();
            if (!member.value().isObject()) {
                m_problems.append(QStringLiteral("%1: a member must be an object").arg(memberPath));
                // Nothing of such a member is read, so it also contributes no links to the cycle
                // search.
                continue;
            }
            CheckMember(interfaceName, memberPath, member.value().toObject());
        }
        // Runs once per group, after its members, with the whole memberProperty object, since the
        // columns are looked up in it by name.
        CheckMemberList(groupPath, group.value(QStringLiteral("memberList")), memberProperty);
    }

    // The columns of a table group: a list of names of the group's members.
    void CheckMemberList(const QString& groupPath, const QJsonValue& list, const QJsonObject& memberProperty)
    {
        if (!IsValidJsonValue(list))
            return;
        const QString where = groupPath + QStringLiteral(".memberList");
        if (!list.isArray()) {
            m_problems.append(QStringLiteral("%1: must be a list of member names").arg(where));
            return;
        }
        const QJsonArray entries = list.toArray();
        // -1 stands for "none found yet". The list yields one message however many entries are
        // bad: for ["a", 5, "b"] with only a being a member, count is 2 and first is 1, counted
        // from zero.
        int first = -1;
        int count = 0;
        for (int i = 0; i < entries.size(); ++i) {
            const QJsonValue entry = entries.at(i);
            // The looked-up value must be an object, so naming a table key that holds a number or
            // a list does not pass as a column.
            if (!entry.isString() || !memberProperty.value(entry.toString()).isObject()) {
                first = first < 0 ? i : first;
                ++count;
            }
        }
        if (count > 0)
            m_problems.append(QStringLiteral("%1: %2 of its entries name no member of the group, the first is entry %3")
                                  .arg(where, QString::number(count), QString::number(first)));
    }

    // Judges only the length of a list. A value that is no list passes here, and `what` is the
    // wording for the message.
    void CheckList(const QString& where, const QJsonValue& list, const char* what)
    {
        if (list.isArray() && list.toArray().size() > kMaxEntries)
            m_problems.append(QStringLiteral("%1: %2 of %3 entries (at most %4)")
                                  .arg(where, QLatin1String(what), QString::number(list.toArray().size()),
                                       QString::number(kMaxEntries)));
    }

    // A relative member path of a relation must name a member object of the same interface:
    // part.group.memberProperty.member, not a group, a member list or a trait.
    void CheckRelated(const QString& memberPath, const QString& key, const QJsonValue& entry, bool isCmdIf)
    {
        // An entry that is no string becomes an empty text here; isString below rejects it, and
        // the message shows it as "".
        const QString relative = entry.toString();
        // The path is relative to the interface. "part.group.memberProperty.member" splits into
        // four pieces and can pass, while the same path with "cmdIf." in front has five and is
        // reported.
        const QStringList parts = relative.split(QLatin1Char('.'));
        const bool isMemberPath = entry.isString() && parts.size() == 4 &&
                                  parts.at(2) == QLatin1String("memberProperty") &&
                                  GetJsonValueByPathConst(m_model, AddInterfacePrefix(relative, isCmdIf)).isObject();
        if (!isMemberPath)
            m_problems.append(QStringLiteral("%1: %2 entry %3 names no member").arg(memberPath, key, Quoted(relative)));
    }

    // A declared record field is one the ends rule takes (value_kinds::RecordField), in the
    // trait's limits and in each value pair's.
    void CheckFields(const QString& memberPath, const QJsonObject& trait)
    {
        // One check for both places limits can stand, so a value pair is held to the same rule as
        // the trait's own value. An empty fault text means there is nothing to report.
        const auto check = [&](const QString& where, const QJsonValue& limits) {
            const QString fault = value_kinds::RecordFieldFault(limits.toObject());
            if (!fault.isEmpty())
                m_problems.append(QStringLiteral("%1: %2").arg(where, fault));
        };
        check(memberPath + QStringLiteral(".trait.value"), trait.value(QStringLiteral("value")));
        const QJsonObject pairs = trait.value(QStringLiteral("valuePair")).toObject();
        for (auto entry = pairs.begin(); entry != pairs.end(); ++entry)
            check(memberPath + QStringLiteral(".trait.valuePair.") + entry.key(), entry.value());
    }

    void CheckRange(const QString& memberPath, const QJsonObject& trait)
    {
        const QJsonObject limits = trait.value(QStringLiteral("value")).toObject();
        const QJsonValue minimum = limits.value(QStringLiteral("min"));
        const QJsonValue maximum = limits.value(QStringLiteral("max"));
        // Compared only when both ends are JSON numbers; a missing end or one written as text is
        // passed over. Equal ends are allowed, while min 10 with max 5 is reported.
        if (minimum.isDouble() && maximum.isDouble() && minimum.toDouble() > maximum.toDouble())
            m_problems.append(QStringLiteral("%1: range minimum %2 exceeds its maximum %3")
                                  .arg(memberPath, QString::number(minimum.toDouble()),
                                       QString::number(maximum.toDouble())));
    }

    void CheckMember(const QString& interfaceName, const QString& memberPath, const QJsonObject& member)
    {
        // Relation entries leave the interface out, so each lookup needs to know which of the two
        // prefixes belongs to this member.
        const bool isCmdIf = interfaceName == QLatin1String("cmdIf");
        if (!member.value(QStringLiteral("trait")).isObject())
            m_problems.append(QStringLiteral("%1: the member has no trait object").arg(memberPath));
        // Without a trait object this is empty, and the checks go on with it: the member's
        // relation lists are still examined.
        const QJsonObject trait = member.value(QStringLiteral("trait")).toObject();
        if (DataTypeIsRange(trait))
            CheckRange(memberPath, trait);
        CheckFields(memberPath, trait);
        const QJsonValue dataType = trait.value(QStringLiteral("dataType"));
        // A missing dataType is not reported here. One that is present but no string is looked up
        // as an empty text.
        if (IsValidJsonValue(dataType) && !binding::IsKnownDataType(dataType.toString()))
            m_problems.append(QStringLiteral("%1: unknown dataType %2").arg(memberPath, Quoted(dataType.toString())));
        if (dataType.toString() == QLatin1String("list")) {
            CheckList(memberPath + QStringLiteral(".trait.value"), trait.value(QStringLiteral("value")), "item list");
            const QJsonObject valuePair = trait.value(QStringLiteral("valuePair")).toObject();
            for (auto entry = valuePair.begin(); entry != valuePair.end(); ++entry)
                CheckList(memberPath + QStringLiteral(".trait.valuePair.") + entry.key(), entry.value(), "item list");
        }

        // Both kinds of publishing feed the same edge list, so a loop that goes out by value and
        // comes back by enable status is found as well.
        for (const char* listKey : {"publishValueList", "publishEnableStatusList"}) {
            const QString key = QLatin1String(listKey);
            const QJsonValue list = member.value(key);
            CheckList(memberPath + QLatin1Char('.') + key, list, listKey);
            // The [] operator creates the entry even when the member publishes nothing, so every
            // checked member is a node of the graph. The references stay valid through the loop,
            // as nothing in it inserts into either map.
            QStringList& targets = m_edges[memberPath];
            QSet<QString>& known = m_edgeSets[memberPath];
            for (const QJsonValue& entry : list.toArray()) {
                CheckRelated(memberPath, key, entry, isCmdIf);
                // The prefixed form has to equal the memberPath used as a key of m_edges; only
                // then does the cycle search continue from this target into its own links.
                const QString target = AddInterfacePrefix(entry.toString(), isCmdIf);
                // A set beside the list keeps long publish lists linear.
                if (!known.contains(target)) {
                    // A target that stands twice, or in both publish lists, becomes one edge, so
                    // one loop is not reported once per mention.
                    known.insert(target);
                    targets.append(target);
                }
            }
        }
        // The subscriber side is checked for valid paths only. Links are taken from the
        // publishers, so a relation declared at both ends does not count twice.
        for (const char* listKey : {"subscribeValueList", "subscribeEnableStatusList"}) {
            const QString key = QLatin1String(listKey);
            for (const QJsonValue& entry : member.value(key).toArray())
                CheckRelated(memberPath, key, entry, isCmdIf);
        }
        // A single path rather than a list, held to the same rule as the list entries.
        const QJsonValue subscribeValue = member.value(QStringLiteral("subscribeValue"));
        if (IsValidJsonValue(subscribeValue))
            CheckRelated(memberPath, QStringLiteral("subscribeValue"), subscribeValue, isCmdIf);
    }

    // Value and enable-status links together must not lead back to where they started:
    // relevance would run in circles.
    void CheckCycles()
    {
        // Unseen has not been reached, Open is on the stack and so on the current path, Done has
        // had all its targets followed. Meeting an Open node closes a cycle; meeting a Done one
        // does not, since nothing reachable from it leads back to the current path.
        enum EState { Unseen, Open, Done };
        QMap<QString, EState> state;
        // The map is sorted by path, so the same model gives its cycles in the same order.
        // Starting from each unseen node also covers parts of the graph that are not connected.
        for (auto start = m_edges.constBegin(); start != m_edges.constEnd(); ++start) {
            if (state.value(start.key(), Unseen) != Unseen)
                continue;
            // Iterative depth-first walk: the stack holds each open node and its next edge.
            QVector<QPair<QString, int>> stack{{start.key(), 0}};
            state[start.key()] = Open;
            while (!stack.isEmpty()) {
                // References into the top frame, so advancing `next` is remembered in the stack.
                // They must not be used after the stack grows or shrinks.
                auto& [node, next] = stack.last();
                // A target that is no checked member has no entry and gives an empty list; it is
                // then done at once.
                const QStringList targets = m_edges.value(node);
                if (next >= targets.size()) {
                    // Set before the frame is removed, because `node` refers into that frame.
                    state[node] = Done;
                    stack.removeLast();
                    continue;
                }
                // Copied, and the index advanced, before the append below may move the frames in
                // memory. Coming back to this node then continues with its next target.
                const QString target = targets.at(next++);
                const EState targetState = state.value(target, Unseen);
                if (targetState == Open) {
                    QStringList cycle;
                    bool inCycle = false;
                    // Frames before the target only led to the loop and are left out. With X to A,
                    // A to B and B to A, the stack is X, A, B when A is met again, and the message
                    // reads "A -> B -> A".
                    for (const auto& frame : stack) {
                        inCycle = inCycle || frame.first == target;
                        if (inCycle)
                            cycle.append(frame.first);
                    }
                    cycle.append(target);
                    // The walk goes on after a cycle, so other links that close a loop get a
                    // message of their own.
                    m_problems.append(QStringLiteral("relation cycle: ") + cycle.join(QStringLiteral(" -> ")));
                } else if (targetState == Unseen) {
                    // Marked when pushed, so each node enters the stack once and the search ends
                    // even in a graph full of cycles.
                    state[target] = Open;
                    stack.append({target, 0});
                }
            }
        }
    }

    static bool DataTypeIsRange(const QJsonObject& trait)
    {
        return binding::HasLimits(trait.value(QStringLiteral("dataType")).toString());
    }

    QJsonObject m_model;
    QStringList m_problems;
    QMap<QString, QStringList> m_edges;  // publisher member path -> subscriber member paths
    QMap<QString, QSet<QString>> m_edgeSets;
};

// The JSON reader keeps the last of two equal keys of an object, so a model with duplicates
// silently loses the first: the text is scanned for them. One pass, a set of keys per open
// object.
QStringList DuplicateKeys(const QByteArray& text)
{
    // In {"a":1,"b":{"a":2},"a":3} the inner a goes into a set of its own, and the last one is
    // reported at offset 19, the byte of its opening quote. Keys are compared as the bytes written
    // in the file.
    QStringList problems;
    QVector<QSet<QByteArray>> objects;  // keys of each open object; arrays push nothing
    QVector<char> open;                 // '{' or '['
    // True only where a key may start: after '{' or after a ',' directly inside an object. Strings
    // elsewhere are values and are skipped.
    bool expectKey = false;
    const char* const bytes = text.constData();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '"') {
            // The string runs to the next quote no backslash escapes; only a key is copied.
            int j = i + 1;
            while (j < size && bytes[j] != '"')
                j += bytes[j] == '\\' && j + 1 < size ? 2 : 1;
            if (expectKey && !open.isEmpty() && open.last() == '{') {
                const QByteArray token = text.mid(i + 1, j - i - 1);
                // objects is not empty here: a set is pushed and popped together with each '{' in
                // open.
                if (objects.last().contains(token))
                    problems.append(QStringLiteral("duplicate key %1 at offset %2")
                                        .arg(Quoted(QString::fromUtf8(token)), QString::number(i)));
                else
                    objects.last().insert(token);
            }
            expectKey = false;
            // Continues behind the closing quote, so braces, brackets and commas inside a string
            // are never taken for structure.
            i = j;
        } else if (c == '{') {
            open.append('{');
            objects.append(QSet<QByteArray>());
            expectKey = true;
        } else if (c == '[') {
            open.append('[');
        } else if (c == '}' || c == ']') {
            // The scan runs before the parser has judged the text, so a closing bracket with no
            // partner must not pop an empty stack. Whether the brackets match is left to the
            // parser.
            if (!open.isEmpty()) {
                if (open.last() == '{')
                    objects.removeLast();
                open.removeLast();
            }
        } else if (c == ',') {
            // A comma in an array separates values, so a string after it is not a key.
            expectKey = !open.isEmpty() && open.last() == '{';
        }
    }
    return problems;
}

}  // namespace

QStringList LintDataModel(const QJsonObject& model)
{
    return CModelLinter(model).Run();
}

namespace {

// A label named past its member ("..._portP0_cpation", "..._srxP0_caption",
// "..._syncFreeEnable_label": member keys hold no '_') is a head whose text the form gives; when
// its name leads to no value the binding leaves it as it is, so it is no fault of the form.
bool IsHeadLabel(const QString& name, const QString& className)
{
    if (className != QLatin1String("QLabel"))
        return false;
    const QLatin1String marker("_memberProperty_");
    const int at = name.indexOf(marker);
    // Searches from the first character of the member's name. "..._memberProperty_gain_caption"
    // has a '_' after gain and is a head; "..._memberProperty_gain" has none and must lead to a
    // model value.
    return at >= 0 && name.indexOf(QLatin1Char('_'), at + marker.size()) >= 0;
}

}  // namespace

namespace {

// Whether a whole-number member's limits (its trait's value or any of its value pairs) declare a
// field of a 32-bit unsigned word.
bool KeepsUnsignedWord(const QJsonObject& property)
{
    const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
    if (trait.value(QStringLiteral("dataType")).toString() != QLatin1String("range"))
        return false;
    // Exactly the range 0 to 4294967295 with no scaling counts; limits that declare no field give
    // an empty optional and so false.
    const auto isWord = [](const QJsonValue& limits) {
        const std::optional<value_kinds::SRecordField> field = value_kinds::RecordField(limits.toObject());
        return field && field->lowest == 0 && field->highest == std::int64_t(UINT32_MAX) && field->per == 1 &&
               field->inverse == 0;
    };
    // One place declaring the word is enough, as relevance can give the same widget the limits of
    // a value pair.
    if (isWord(trait.value(QStringLiteral("value"))))
        return true;
    const QJsonObject pairs = trait.value(QStringLiteral("valuePair")).toObject();
    return std::any_of(pairs.begin(), pairs.end(), isWord);
}

}  // namespace

QStringList LintDataModelWithForm(const QJsonObject& model, const QStringList& formWidgetNames,
                                  const QHash<QString, QString>& formClasses)
{
    // The model's own faults come first, then those of the form in the order of its widgets.
    QStringList problems = LintDataModel(model);
    for (const QString& name : formWidgetNames) {
        // Names outside the binding scheme belong to the form alone and need no model path. A name
        // missing from formClasses has an empty class, so it is never taken for a head label.
        if (!binding::IsBindingName(name) || IsHeadLabel(name, formClasses.value(name)))
            continue;
        const QString path = binding::PathOfObjectName(name);
        const QJsonValue property = GetJsonValueByPathConst(model, path);
        if (!IsValidJsonValue(property)) {
            problems.append(QStringLiteral("form widget %1 has no model path %2").arg(Quoted(name), path));
            // Without a property there is no trait to compare the widget's class with.
            continue;
        }
        // A QSpinBox holds a signed int: the box of a 32-bit unsigned word would end at 7FFFFFFF
        // (or wrap), short of the words the handset holds.
        const QString className = formClasses.value(name);
        const bool isWord = KeepsUnsignedWord(property.toObject());
        if (isWord && className == QLatin1String("QSpinBox"))
            problems.append(QStringLiteral("form widget %1 is a QSpinBox, which ends at 7FFFFFFF, while its field is a "
                                           "32-bit unsigned word: a CWordSpinBox takes every word")
                                .arg(Quoted(name)));
        if (!isWord && className == QLatin1String("CWordSpinBox"))
            problems.append(QStringLiteral("form widget %1 is a CWordSpinBox, while its member is no range whose limits "
                                           "declare a 32-bit unsigned word (\"field\": {\"word\": \"uint32\"})")
                                .arg(Quoted(name)));
    }
    return problems;
}

namespace {

// The widgets of a designer form (names in order, name to class) and the display rules its top
// widget declares.
bool ReadForm(const QString& uiPath, QStringList* names, QHash<QString, QString>* classes, QString* rules,
              QString* error)
{
    QFile file(uiPath);
    // isFile is asked first so that a folder is refused with the same message as a file that
    // cannot be opened.
    if (!QFileInfo(uiPath).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read the form").arg(uiPath);
        return false;
    }
    QList<page_form::SFormWidget> widgets;
    if (!page_form::ReadFormWidgets(&file, uiPath, &widgets, rules, error))
        return false;
    for (const page_form::SFormWidget& widget : widgets) {
        // Appended to what the caller passed in, in form order. If a name occurs twice the list
        // keeps both, while the hash keeps the class of the later one.
        names->append(widget.name);
        classes->insert(widget.name, widget.className);
    }
    return true;
}

}  // namespace

bool ReadFormWidgetNames(const QString& uiPath, QStringList* names, QString* error)
{
    QHash<QString, QString> classes;
    QString rules;
    // Classes and rules are read along and dropped, since both callers share one reader.
    return ReadForm(uiPath, names, &classes, &rules, error);
}

QStringList DuplicateJsonKeys(const QByteArray& text)
{
    return DuplicateKeys(text);
}

QStringList LintDataModelFiles(const QString& modelPath, const QString& formPath)
{
    QFile file(modelPath);
    // From here on each step needs the one before it, so a failure returns its message alone
    // instead of being added to a list.
    if (!QFileInfo(modelPath).isFile() || !file.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1: cannot read the model").arg(modelPath)};
    const QByteArray text = file.readAll();
    // A model with duplicate keys is ambiguous, and Qt's reader loses (and leaks) the objects
    // an equal key replaces: it is not read further.
    const QStringList duplicates = DuplicateKeys(text);
    if (!duplicates.isEmpty())
        return duplicates;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {QStringLiteral("%1: invalid JSON at offset %2: %3")
                    .arg(modelPath, QString::number(parseError.offset), parseError.errorString())};
    // A JSON text may also have an array at its root, which parses without error but holds no keys
    // to look interfaces up by.
    if (!document.isObject())
        return {QStringLiteral("%1: the root of a model must be an object").arg(modelPath)};
    // Without a form only the model is judged; display rules come from the form, so they are not
    // checked either.
    if (formPath.isEmpty())
        return LintDataModel(document.object());
    QStringList names;
    QHash<QString, QString> classes;
    QString rules;
    QString error;
    if (!ReadForm(formPath, &names, &classes, &rules, &error))
        return {error};
    // The display rules get the class of each widget by name, which is why ReadForm returns the
    // hash and the rules together.
    return LintDataModelWithForm(document.object(), names, classes) + LintDisplayRules(rules, classes);
}

bool IsReadableModelFile(const QString& modelPath, QString* why)
{
    // The tests go from the most specific reason to the general one, and opening comes last, so
    // `why` gets the plainest explanation. The file opened for the test is closed when the
    // function returns.
    const QFileInfo info(modelPath);
    QFile file(modelPath);
    QString problem;
    if (!info.exists())
        problem = QStringLiteral("it does not exist");
    else if (info.isDir())
        problem = QStringLiteral("it is a folder, not a file");
    else if (!info.isFile())
        problem = QStringLiteral("it is not a regular file");
    else if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    // `why` may be null when only the answer matters. For a readable file it is set to an empty
    // text, so an earlier reason does not linger.
    if (why)
        *why = problem;
    return problem.isEmpty();
}
