#include "framework/model/RequestValueCheck.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"

namespace request_check {

int FirstUnescapedControl(const QByteArray& text)
{
    bool inText = false;
    bool escaped = false;
    for (int i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.at(i));
        if (inText) {
            if (c < 0x20)
                return i;
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c < 0x20 && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return i;
        }
    }
    return -1;
}

QString Escaped(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

namespace {

// A JSON text's string token starting at `at` (its opening quote) read as the text it stands
// for; *end is set past its closing quote.
QString StringToken(const QByteArray& text, int at, int* end)
{
    int i = at + 1;
    bool escaped = false;
    bool plain = true;
    for (; i < text.size(); ++i) {
        const char c = text.at(i);
        if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
            plain = false;
        } else if (c == '"') {
            break;
        }
    }
    *end = i + 1;
    const QByteArray token = text.mid(at, i + 1 - at);
    if (plain)
        return QString::fromUtf8(token.mid(1, token.size() - 2));
    // The reader's own decoding of the escapes.
    return QJsonDocument::fromJson("[" + token + "]").array().at(0).toString();
}

}  // namespace

bool FirstRepeatedKey(const QByteArray& text, QString* objectPath, QString* key)
{
    struct SLevel {
        bool object = false;
        QString path;
        QSet<QString> keys;
        bool keyNext = false;  // an object's next string is a key
        QString lastKey;
        int index = 0;         // an array's element
    };
    QList<SLevel> levels;
    const auto childPath = [&levels]() {
        if (levels.isEmpty())
            return QString();
        const SLevel& up = levels.last();
        if (!up.object)
            return up.path + QStringLiteral("[%1]").arg(up.index);
        return up.path.isEmpty() ? up.lastKey : up.path + QLatin1Char('.') + up.lastKey;
    };
    for (int i = 0; i < text.size();) {
        const char c = text.at(i);
        if (c == '"') {
            int end = i;
            const QString string = StringToken(text, i, &end);
            if (!levels.isEmpty() && levels.last().object && levels.last().keyNext) {
                SLevel& level = levels.last();
                if (level.keys.contains(string)) {
                    *objectPath = level.path;
                    *key = string;
                    return true;
                }
                level.keys.insert(string);
                level.lastKey = string;
                level.keyNext = false;
            }
            i = end;
            continue;
        }
        if (c == '{' || c == '[') {
            SLevel level;
            level.object = c == '{';
            level.path = childPath();
            level.keyNext = level.object;
            levels.append(level);
        } else if ((c == '}' || c == ']') && !levels.isEmpty()) {
            levels.removeLast();
        } else if (c == ',' && !levels.isEmpty()) {
            if (levels.last().object)
                levels.last().keyNext = true;
            else
                ++levels.last().index;
        }
        ++i;
    }
    return false;
}

namespace {

const char* const kParts[][2] = {{"cmdIf", "request"}, {"cmdIf", "response"}, {"calDataIf", "config"}, {"calDataIf", "data"}};

// A value as the refusal names it: a text in quotes, anything else as its JSON.
QString Shown(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return QLatin1Char('"') + Escaped(value.toString()) + QLatin1Char('"');
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return QStringLiteral("null");
    }
}

// "the value X of PATH is ...", and for limits or a range list that publishers selected, whose
// values those were.
// Limits a box kept, as the pairs hold none for its publishers' values, are named as kept.
QString Refusal(const QJsonValue& value, const QString& valuePath, const QString& fault, const value_kinds::SSelection& selection,
                bool kept = false)
{
    QString wrong = QStringLiteral("the value %1 of %2 %3").arg(Shown(value), valuePath, fault);
    const bool limits = fault.startsWith(QLatin1String("is outside"));
    if (limits && !selection.publishers.isEmpty())
        wrong += kept ? QStringLiteral(" (those it kept: there are none for %1 \"%2\")").arg(selection.publishers, selection.key)
                      : QStringLiteral(" (those of %1 \"%2\")").arg(selection.publishers, selection.key);
    return wrong;
}

const value_kinds::SValueKind* KindOf(const QJsonObject& property)
{
    const QString dataType = property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("dataType")).toString();
    // Any other kind whose name holds "range" reads as a whole number, in a table as its cells.
    return value_kinds::TableKind(dataType);
}

// What the box of a member its model does not support shows: binding leaves the box as its form
// made it (null when the form or its widget's kind is not known, or the member is supported).
QString UnboundText(const SPageForm& form, const QString& propertyPath, const QJsonObject& property)
{
    if (!form.known || property.value(QStringLiteral("defaultSupport")).toInt() != 0)
        return QString();
    return form.unboundTexts.value(propertyPath);
}

// What is wrong with one member's value; empty when its box takes it as it stands (in a request:
// within its limits and its range list, unless it is what the box shows on a fresh page).
// Which member values a pass judges (by value path: all, or those a request file gave), and
// whether a list that offers no entry for its publishers' choice is held to that (only once every
// publisher's own value has been judged: a publisher's wrong value is refused as itself).
class CEnableLinks;

struct Judged {
    std::function<bool(const QString& valuePath)> takes;
    bool offersNone = true;
    // The values judged are the ones a request file gave (a person's, not the completion's).
    bool given = false;
    // Where set, a value for a box a person cannot reach is told here, not at once: a value of
    // the file that no box could hold is refused as such before it, wherever it stands.
    QString* unreachable = nullptr;
    // The model's enable links (see CEnableLinks), read once for the whole judgement.
    const CEnableLinks* links = nullptr;
    bool operator()(const QString& valuePath) const { return takes(valuePath); }
};

// The decimals the box of a decimal member shows (the trait's, else the form's box's, raised to
// carry its ends as the binder raises them); -1 where neither is known (an operation's request,
// which has no form).
int BoxDecimals(const QJsonObject& trait, const SPageForm& form, const QString& propertyPath)
{
    const QJsonValue own = trait.value(QStringLiteral("decimals"));
    return value_kinds::TraitDecimals(trait, own.isDouble() ? own.toInt() : form.decimals.value(propertyPath, -1));
}

// The member at `path` (below the interface) as the page's model has it.
QJsonObject PropertyAt(const QJsonObject& model, const QString& iface, const QString& path)
{
    return GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path).toObject();
}

// The value a box holds, by its memberProperty path below the interface.
QString ValueAt(const QJsonObject& request, const QString& iface, const QString& path)
{
    return value_kinds::RequestValue(request, iface, path);
}

QString PublisherName(const QString& path)
{
    return path.section(QLatin1Char('.'), -1);
}

// Whether a person's choices leave the box of the member at `path` (below the interface) on a
// page of its stack that is not shown: why, or empty where it shows.
QString HiddenByStack(const QJsonObject& model, const QString& iface, const QString& path, const SPageForm& form)
{
    const auto page = form.stackPages.constFind(iface + QLatin1Char('.') + path);
    // A list of another interface is left out: its value is not the request's.
    if (page == form.stackPages.constEnd() || !page->selector.startsWith(iface + QLatin1Char('.')))
        return QString();
    const QString selector = page->selector.mid(iface.size() + 1);
    const QString shown = ValueAt(model, iface, selector);
    // A check box shows one page while ticked and the other while not.
    if (!page->shownWith.isEmpty()) {
        if (shown == page->shownWith)
            return QString();
        return QStringLiteral("hides while %1 is \"%2\" (its box is hidden: it shows with \"%3\"): a person cannot reach it")
            .arg(PublisherName(selector), Escaped(shown), page->shownWith);
    }
    const QJsonArray entries = value_kinds::OfferedContent(model, iface, PropertyAt(model, iface, selector)).toArray();
    int index = -1;
    for (int i = 0; i < entries.size() && index < 0; ++i)
        if (entries.at(i).toString() == shown)
            index = i;
    if (index < 0 || index == page->index)
        return QString();
    return QStringLiteral("hides while %1 is \"%2\" (its box is hidden: it shows with \"%3\"): a person cannot reach it")
        .arg(PublisherName(selector), Escaped(shown),
             page->index < entries.size() ? Escaped(entries.at(page->index).toString()) : QStringLiteral("another entry"));
}

// Of each member (by interface and path below it) the members whose box publishes its enable
// state to it, in the model's order: read once from the model's links, so a judgement meets each
// member's links once, whatever the model's size.
class CEnableLinks
{
public:
    explicit CEnableLinks(const QJsonObject& model)
    {
        for (const char* ifaceName : {"cmdIf", "calDataIf"}) {
            const QString iface = QLatin1String(ifaceName);
            const QJsonObject parts = model.value(iface).toObject();
            for (auto p = parts.begin(); p != parts.end(); ++p) {
                const QJsonObject groups = p.value().toObject();
                for (auto g = groups.begin(); g != groups.end(); ++g) {
                    const QJsonObject properties = g.value().toObject().value(QStringLiteral("memberProperty")).toObject();
                    for (auto m = properties.begin(); m != properties.end(); ++m) {
                        const QJsonArray list = m.value().toObject().value(QStringLiteral("publishEnableStatusList")).toArray();
                        if (list.isEmpty())
                            continue;
                        const QString publisher = p.key() + QLatin1Char('.') + g.key() + QStringLiteral(".memberProperty.") + m.key();
                        for (const QJsonValue& entry : list) {
                            QStringList& publishers = m_publishers[Key(iface, entry.toString())];
                            // A publisher that names a subscriber twice drives it once.
                            if (publishers.isEmpty() || publishers.last() != publisher)
                                publishers << publisher;
                        }
                    }
                }
            }
        }
    }

    // The members (below the interface) whose box publishes its enable state to `path`.
    QStringList Publishers(const QString& iface, const QString& path) const { return m_publishers.value(Key(iface, path)); }

private:
    static QString Key(const QString& iface, const QString& path) { return iface + QLatin1Char('\n') + path; }

    QHash<QString, QStringList> m_publishers;
};

// The key a publisher's choice looks the subscriber's enable state up by: the publisher's value,
// or the joined values of the subscriber's "subscribeEnableStatusList"; *names says whose.
QString EnableKey(const QJsonObject& model, const QString& iface, const QJsonObject& subscriber, const QString& publisher,
                  QString* names)
{
    const QJsonArray keyed = subscriber.value(QStringLiteral("subscribeEnableStatusList")).toArray();
    if (keyed.isEmpty()) {
        *names = PublisherName(publisher) + QStringLiteral(" is");
        return ValueAt(model, iface, publisher);
    }
    QStringList texts;
    QStringList keyNames;
    for (const QJsonValue& entry : keyed) {
        if (!PropertyAt(model, iface, entry.toString()).value(QStringLiteral("trait")).isObject())
            continue;
        texts << ValueAt(model, iface, entry.toString());
        keyNames << PublisherName(entry.toString());
    }
    *names = keyNames.join(QStringLiteral(", ")) + (keyNames.size() > 1 ? QStringLiteral(" are") : QStringLiteral(" is"));
    return texts.join(QLatin1Char(','));
}

// Whether a person can reach a publisher's box so that its choices drive its subscribers.
bool Reachable(const QJsonObject& model, const QString& iface, const QString& path, const SPageForm& form)
{
    return form.HasBox(iface + QLatin1Char('.') + path) && PropertyAt(model, iface, path).value(QStringLiteral("defaultSupport")).toInt() != 0 &&
           HiddenByStack(model, iface, path, form).isEmpty();
}

// Whether the box at `path` (below the interface) announced its state to its subscribers: a
// person set it anew (its value other than a fresh page's), it is a selector that publishes what
// it shows, or it took its enable state from such a box's choice (a box so set republishes).
bool StatusSetAnew(const QJsonObject& model, const QString& iface, const QString& path, const SPageForm& form,
                   const QJsonObject& freshPage, const CEnableLinks& links, int depth)
{
    const QString valuePath = iface + QLatin1Char('.') + QString(path).replace(QStringLiteral("memberProperty"), QStringLiteral("memberValue"));
    if (GetJsonValueByPathConst(model, valuePath) != GetJsonValueByPathConst(freshPage, valuePath) ||
        form.selectors.contains(iface + QLatin1Char('.') + path))
        return true;
    constexpr int kMaxDepth = 4;
    if (depth >= kMaxDepth)
        return false;
    const QJsonObject property = PropertyAt(model, iface, path);
    const QJsonObject pairs = property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("enableStatusPair")).toObject();
    for (const QString& publisher : links.Publishers(iface, path)) {
        QString names;
        if (Reachable(model, iface, publisher, form) && StatusSetAnew(model, iface, publisher, form, freshPage, links, depth + 1) &&
            IsValidJsonValue(value_kinds::PairEntry(pairs, EnableKey(model, iface, property, publisher, &names))))
            return true;
    }
    return false;
}

// What a person sets a value in: a box of its own, or a row of an index table (its cells).
enum class EPlace { Box, TableRow };

// Why the box of the member at `path` (below the interface) is disabled with the request's
// values in place; empty where it is enabled. Binding sets its state from "defaultEnableStatus"
// (a null one keeps the form's, a missing one disables; a table's row, whose cells are items of
// the table, is disabled by a null one too); then each publisher that announced its state
// (StatusSetAnew) sets it from the trait's "enableStatusPair" entry for its key (EnableKey), and
// leaves it where the pairs hold none (a row's cells all alike). A publisher a person cannot
// reach drives nothing.
QString DisabledBy(const QJsonObject& model, const QString& iface, const QString& path, const SPageForm& form,
                   const QJsonObject& freshPage, const CEnableLinks& links, EPlace place = EPlace::Box)
{
    const QJsonObject property = PropertyAt(model, iface, path);
    const QJsonValue status = property.value(QStringLiteral("defaultEnableStatus"));
    bool enabled = status.isNull() && place == EPlace::Box ? !form.formDisabled.contains(iface + QLatin1Char('.') + path)
                                                           : status.toInt() != 0;
    const QString what = place == EPlace::Box ? QStringLiteral("its box is disabled") : QStringLiteral("its row is disabled");
    QString reason = QStringLiteral("disables (%1)").arg(what);
    const QJsonObject pairs = property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("enableStatusPair")).toObject();
    bool named = false;
    for (const QString& publisher : links.Publishers(iface, path)) {
        if (!Reachable(model, iface, publisher, form))
            continue;
        QString names;
        const QString key = EnableKey(model, iface, property, publisher, &names);
        // A box its page leaves as bound is named by the choice that leaves it so.
        if (!named) {
            reason = QStringLiteral("disables while %1 \"%2\" (%3)").arg(names, Escaped(key), what);
            named = true;
        }
        if (!StatusSetAnew(model, iface, publisher, form, freshPage, links, 0))
            continue;
        const QJsonValue entry = value_kinds::PairEntry(pairs, key);
        if (!IsValidJsonValue(entry))
            continue;
        enabled = entry.toInt() != 0;
        reason = QStringLiteral("disables while %1 \"%2\" (%3)").arg(names, Escaped(key), what);
    }
    return enabled ? QString() : reason;
}

// Why a person cannot reach the widget at `widgetPath` to set the member at `path` (both below
// the interface; for a table's row the table and the row's member): its stack shows another
// page, or the member's box or row is disabled; empty where they can.
QString PlaceUnreachable(const QJsonObject& model, const QString& iface, const QString& widgetPath, const QString& path, EPlace place,
                         const SPageForm& form, const QJsonObject& freshPage, const CEnableLinks& links)
{
    const QString hidden = HiddenByStack(model, iface, widgetPath, form);
    if (!hidden.isEmpty())
        return hidden;
    const QString disabled = DisabledBy(model, iface, path, form, freshPage, links, place);
    return disabled.isEmpty() ? QString() : disabled + QStringLiteral(": a person cannot set it");
}

// Why a person cannot give the box at `path` (below the interface) the value, with the request's
// other values in place: its stack shows another page, or it is disabled; empty where they can.
// What a choice of its publishers made the box show is what the page sends, as the box shows it.
QString Unreachable(const QJsonObject& model, const QString& iface, const QString& path, const QJsonObject& property,
                    const std::function<bool(const QString& shown)>& isShown, const SPageForm& form, const QJsonObject& freshPage,
                    const CEnableLinks& links)
{
    const value_kinds::SSelection chosen = value_kinds::Selected(model, iface, property, value_kinds::RequestValue);
    if (chosen.subscribed && chosen.key != value_kinds::Selected(model, iface, property, value_kinds::FreshValue).key &&
        isShown(value_kinds::ChosenText(model, iface, property)))
        return QString();
    return PlaceUnreachable(model, iface, path, path, EPlace::Box, form, freshPage, links);
}

// Whether some choice of the member's publishers lets its box hold `text`: one of the entries or
// limits its trait gives it (its own, or a value pair's). A box a person cannot reach is refused
// as such for such a value, as the window refuses it; a value no choice lets it hold is refused as
// that value.
bool HeldWithSomeChoice(const value_kinds::SValueKind& kind, const QString& text, const QJsonObject& trait, const QString& fresh)
{
    QList<QJsonValue> contents;
    if (trait.contains(QStringLiteral("value")))
        contents << trait.value(QStringLiteral("value"));
    const QJsonObject pairs = trait.value(QStringLiteral("valuePair")).toObject();
    for (auto it = pairs.begin(); it != pairs.end(); ++it)
        contents << it.value();
    if (contents.isEmpty())
        return value_kinds::TextFault(kind, text, QJsonValue(), true, fresh).isEmpty();
    // A choice for which a list offers no entry lets its box hold nothing.
    return std::any_of(contents.begin(), contents.end(), [&](const QJsonValue& content) {
        return !(kind.hasEntries && content.toArray().isEmpty()) && value_kinds::TextFault(kind, text, content, true, fresh).isEmpty();
    });
}

// Whether a text given for a member is what its box shows: a number written otherwise than its
// box writes it ("19.25" for "19.250") is the same value.
bool SameValue(const value_kinds::SValueKind* kind, const QString& given, const QString& shown)
{
    if (given == shown)
        return true;
    bool isNumber = false;
    bool isShownNumber = false;
    const double number = given.trimmed().toDouble(&isNumber);
    return kind != nullptr && kind->isNumber && isNumber && number == shown.toDouble(&isShownNumber) && isShownNumber;
}

// A value for a box a person cannot reach (`hidden`, the refusal; empty: none) where the pass
// tells it: once no value of the file is wrong otherwise (see Judged::unreachable), else at once.
QString TellUnreachable(const Judged& judged, const QString& hidden)
{
    if (!hidden.isEmpty() && judged.unreachable != nullptr) {
        if (judged.unreachable->isEmpty())
            *judged.unreachable = hidden;
        return QString();
    }
    return hidden;
}

QString CheckMember(const QJsonObject& model, const QString& iface, bool limited, const QString& groupPath, const QString& name,
                    const QJsonObject& property, const QJsonObject& values, const SPageForm& form, const QJsonObject& freshPage,
                    const Judged& judged)
{
    const QString valuePath = groupPath + QStringLiteral(".memberValue.") + name;
    if (!judged(valuePath))
        return QString();
    const value_kinds::SValueKind* kind = KindOf(property);
    const bool isLabel = kind != nullptr && QLatin1String(kind->dataType) == QLatin1String("label");
    if (!values.contains(name))
        return isLabel || !form.HasBox(groupPath + QStringLiteral(".memberProperty.") + name) ? QString()
                                                                                                : valuePath + QStringLiteral(" has no value");
    const QJsonValue value = values.value(name);
    const QString propertyPath = groupPath + QStringLiteral(".memberProperty.") + name;
    if (!value.isString())
        return QStringLiteral("the value %1 of %2 is not a text").arg(Shown(value), valuePath);
    const QString unbound = UnboundText(form, propertyPath, property);
    if (kind != nullptr && !unbound.isNull() && value.toString() == unbound)
        return QString();
    // A value of the request for a box the page does not show would be taken and never sent as
    // given (what the box shows on a fresh page is no person's choice); a value no box could hold
    // is refused as such first.
    QString hidden;
    const auto sameValue = [kind, &value](const QString& shown) { return SameValue(kind, value.toString(), shown); };
    // The box of a member its model does not support shows what its form made it (taken above);
    // any other box what a fresh page shows, until a choice of its publishers sets it anew: a
    // value a fresh page shows is then a person's choice like any other, set once the publishers
    // are. The model's default is no person's choice where the box shows something else (a list
    // that offers another entry or none, an unsupported box).
    const bool unsupported = kind != nullptr && !unbound.isNull();
    const value_kinds::SSelection publishersChoice = value_kinds::Selected(model, iface, property, value_kinds::RequestValue);
    const bool setAnewByChoice = publishersChoice.subscribed &&
                                 publishersChoice.key != value_kinds::Selected(model, iface, property, value_kinds::FreshValue).key;
    if (judged.given && limited && (unsupported || setAnewByChoice || !sameValue(value_kinds::FreshText(model, iface, property)))) {
        if (!form.HasBox(propertyPath))
            hidden = QStringLiteral("the value %1 of %2 is for a box the page does not have on this handset: the page sends no value for it")
                         .arg(Shown(value), valuePath);
        else if (unsupported)
            hidden = QStringLiteral("the value %1 of %2 is for a box the page hides on this handset (its model does not support it): %3")
                         .arg(Shown(value), valuePath,
                              unbound.isEmpty() ? QStringLiteral("its box shows nothing")
                                                : QStringLiteral("the page sends \"%1\" for it").arg(Escaped(unbound)));
        else if (form.known) {
            const QString why = Unreachable(model, iface, propertyPath.mid(iface.size() + 1), property, sameValue, form, freshPage, *judged.links);
            if (!why.isEmpty())
                hidden = QStringLiteral("the value %1 of %2 is for a box the page %3").arg(Shown(value), valuePath, why);
        }
    }
    if (kind == nullptr)
        return TellUnreachable(judged, hidden);
    value_kinds::SSelection selection = value_kinds::Selected(model, iface, property, value_kinds::RequestValue);
    // Where the model holds no entry for the publishers' values a list or spin box keeps what it
    // offered (a band without routes of its own, a modulation whose box the handset does not
    // support).
    const bool kept = selection.subscribed && selection.content.isUndefined();
    if (kind->hasEntries || kind->isNumber)
        selection.content = value_kinds::OfferedContent(model, iface, property);
    // What a fresh page sends for the member (the request alone completed), else what its box shows.
    const QJsonValue freshSent = GetJsonValueByPathConst(freshPage, valuePath);
    const QString fresh = freshSent.isString() ? freshSent.toString() : value_kinds::FreshText(model, iface, property);
    // What a fresh page shows, the page sends, while its publishers show what they show there.
    const bool freshPublishers =
        !selection.subscribed || value_kinds::Selected(model, iface, property, value_kinds::FreshValue).key == selection.key;
    const bool checkLimits = limited && !(freshPublishers && value.toString() == fresh);
    // A list that takes its entries from its publishers' choice, where the model holds none for
    // that choice, offers none: its box shows nothing, and the page sends nothing else.
    const bool offersNone = kind->hasEntries && property.value(QStringLiteral("trait")).toObject().contains(QStringLiteral("valuePair")) &&
                            selection.content.toArray().isEmpty();
    // A decimal box rounds what it is given to its decimals before it holds it to its limits.
    QString judgedText = value.toString();
    const int decimals = BoxDecimals(property.value(QStringLiteral("trait")).toObject(), form, propertyPath);
    if (limited && kind->isDecimal && decimals >= 0 && value_kinds::TextFault(*kind, judgedText, QJsonValue(), false).isEmpty())
        judgedText = value_kinds::HeldNumber(*kind, judgedText, QJsonObject(), decimals);
    // Its limits are those its box offers at its decimals (value_kinds::ShownLimits).
    if (kind->isDecimal && decimals >= 0 && selection.content.isObject())
        selection.content = value_kinds::ShownLimits(selection.content.toObject(), decimals);
    // A person cannot choose anything in a box they cannot reach: what it offers with the
    // request's other values in place (nothing, or other entries or limits) is not what keeps a
    // value out that another choice of its publishers would let it hold.
    const bool heldByAChoice = !hidden.isEmpty() && HeldWithSomeChoice(*kind, judgedText, property.value(QStringLiteral("trait")).toObject(), fresh);
    // A box a person cannot reach that offers nothing, and no entry for any choice holds the
    // value, is refused as offering nothing.
    if ((judged.offersNone || !hidden.isEmpty()) && !heldByAChoice && checkLimits && offersNone && !value.toString().isEmpty())
        return QStringLiteral("the value %1 of %2 is none of the entries it offers (it offers none for %3 \"%4\")")
            .arg(Shown(value), valuePath, selection.publishers, Escaped(selection.key));
    const QString fault = heldByAChoice ? QString() : value_kinds::TextFault(*kind, judgedText, selection.content, checkLimits, fresh);
    if (!fault.isEmpty())
        return Refusal(value, valuePath, fault, selection, kept);
    return TellUnreachable(judged, hidden);
}

// The path of the table the form shows the group at `groupPath` as (its table widget is named by
// one of the group's members); empty where it shows none.
QString TableOf(const SPageForm& form, const QString& groupPath)
{
    const QString members = groupPath + QStringLiteral(".memberProperty.");
    if (!form.known)
        return QString();
    const auto table = std::find_if(form.tables.begin(), form.tables.end(), [&](const QString& path) { return path.startsWith(members); });
    return table == form.tables.end() ? QString() : *table;
}

// What is wrong with a row that a file gave for a table whose columns follow a count box (see
// SPageForm::columnCounts): the page offers no cell past the count the request holds, and the
// builder reads none. A cell past the count that holds what the page shows there (`shown`, the
// row the request's choices give the table) is the page's own, as a request written from the
// page's values carries it. Empty when the row fits, or the count is no number (a fault judged as
// the count's own).
QString BeyondCount(const QJsonObject& model, const QString& groupPath, const QString& valuePath, const QJsonArray& row,
                    const QJsonArray& shown, const SPageForm& form)
{
    // The row as the file gave it: the completion fills the cells it leaves out as the page shows
    // them.
    int cells = row.size();
    while (cells > 0 && cells - 1 < shown.size() && row.at(cells - 1) == shown.at(cells - 1))
        --cells;
    const QString members = groupPath + QStringLiteral(".memberProperty.");
    for (auto it = form.columnCounts.begin(); it != form.columnCounts.end(); ++it) {
        if (!it.key().startsWith(members))
            continue;
        QString countPath = it.value();
        countPath.replace(QStringLiteral(".memberProperty."), QStringLiteral(".memberValue."));
        const QString countText = GetJsonValueByPathConst(model, countPath).toString();
        bool ok = false;
        const qlonglong count = countText.toLongLong(&ok);
        if (!ok || count < 0 || cells <= count)
            return QString();
        return QStringLiteral("the value of %1 has %2 cells, where the page offers %3: %4 is %5 (the cells past it are disabled and never sent)")
            .arg(valuePath)
            .arg(cells)
            .arg(count)
            .arg(countPath, countText);
    }
    return QString();
}

// The values of an index table: a list of texts per row member, each of the row's kind (and, in
// a request, within the row's limits and range list, a list cell one of its entries). In a
// request a row has no more cells than the table's columns ("dimentionCount"), and where the form
// shows the group as a table a row is a list: the page packs a list per row, and a builder reads
// a single text, or the cells past the last column, as no cell of it.
// A cell the file gave other than what the page shows there, in a row a person cannot reach (its
// table on a stack page not shown, the row disabled), is refused as for a box a person cannot
// reach (see CheckMember); a cell as the page shows it is the page's own.
QString CheckTable(const QJsonObject& model, const QString& iface, bool limited, const QString& groupPath,
                   const QJsonObject& properties, const QJsonObject& values, const SPageForm& form, const QJsonObject& freshPage,
                   const Judged& judged)
{
    const int columns = properties.value(QStringLiteral("dimentionCount")).toInt();
    const QString tablePath = TableOf(form, groupPath);
    const bool table = !tablePath.isEmpty();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString valuePath = groupPath + QStringLiteral(".memberValue.") + it.key();
        if (!judged(valuePath))
            continue;
        const QJsonObject property = properties.value(it.key()).toObject();
        const value_kinds::SValueKind* kind = KindOf(property);
        const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
        const value_kinds::SSelection selection = value_kinds::Selected(model, iface, property, value_kinds::RequestValue);
        // A list cell offers the trait's own entries.
        // A decimal cell's limits are those it offers at its decimals, held to its field.
        const QJsonValue content = kind != nullptr && kind->hasEntries ? trait.value(QStringLiteral("value"))
                                   : kind != nullptr && kind->isDecimal && selection.content.isObject()
                                       ? QJsonValue(value_kinds::ShownLimits(selection.content.toObject(),
                                                                            value_kinds::CellDecimals(selection.content.toObject())))
                                       : selection.content;
        const QJsonArray fresh = value_kinds::FreshRow(trait, selection.content);
        // Why a person cannot reach the row, judged once for its cells (only for a row the file gave).
        std::optional<QString> rowUnreachable;
        const auto unreachable = [&]() {
            if (!rowUnreachable)
                rowUnreachable = limited && judged.given && table
                                     ? PlaceUnreachable(model, iface, tablePath.mid(iface.size() + 1),
                                                        (groupPath + QStringLiteral(".memberProperty.") + it.key()).mid(iface.size() + 1),
                                                        EPlace::TableRow, form, freshPage, *judged.links)
                                     : QString();
            return *rowUnreachable;
        };
        const auto checkCell = [&](const QJsonValue& cell, const QString& cellPath, int column) {
            const QString shown = fresh.isEmpty() ? QString() : fresh.at(std::min(column, int(fresh.size()) - 1)).toString();
            QString hidden;
            if (!SameValue(kind, cell.toString(), shown) && !unreachable().isEmpty())
                hidden = QStringLiteral("the value %1 of %2 is for a cell the page %3").arg(Shown(cell), cellPath, unreachable());
            if (kind == nullptr || (kind->hasEntries && !limited))
                return TellUnreachable(judged, hidden);
            const bool checkLimits = limited && cell.toString() != shown;
            // A value some choice of the row's publishers lets its cells hold is refused as for a
            // cell a person cannot reach, one no choice lets them hold as that value.
            const bool heldByAChoice = !hidden.isEmpty() && HeldWithSomeChoice(*kind, cell.toString(), trait, shown);
            const QString fault = heldByAChoice ? QString() : value_kinds::TextFault(*kind, cell.toString(), content, checkLimits, shown);
            if (!fault.isEmpty())
                return Refusal(cell, cellPath, fault, selection);
            return TellUnreachable(judged, hidden);
        };
        if (limited && table && it.value().isString())
            return QStringLiteral("the value %1 of %2 is one text, where the page shows a table row of %3 cells: a table's row takes a list of texts, one per cell")
                .arg(Shown(it.value()), valuePath)
                .arg(columns);
        if (limited && columns > 0 && it.value().isArray() && it.value().toArray().size() > columns)
            return QStringLiteral("the value of %1 has %2 cells, more than the %3 columns of the page's table")
                .arg(valuePath)
                .arg(it.value().toArray().size())
                .arg(columns);
        if (limited && judged.given && it.value().isArray()) {
            const QJsonArray row = it.value().toArray();
            const QJsonArray shown = value_kinds::FreshRow(trait, selection.content, std::max(columns, int(row.size())));
            const QString wrong = BeyondCount(model, groupPath, valuePath, row, shown, form);
            if (!wrong.isEmpty())
                return wrong;
        }
        // A row of one text (a member the table's form shows on its own) reads as that cell.
        if (it.value().isString()) {
            const QString wrong = checkCell(it.value(), valuePath, 0);
            if (!wrong.isEmpty())
                return wrong;
            continue;
        }
        if (!it.value().isArray())
            return QStringLiteral("the value %1 of %2 is neither a text nor a list of texts").arg(Shown(it.value()), valuePath);
        const QJsonArray cells = it.value().toArray();
        for (int i = 0; i < cells.size(); ++i) {
            const QString cellPath = valuePath + QStringLiteral("[%1]").arg(i);
            if (!cells.at(i).isString())
                return QStringLiteral("the value %1 of %2 is not a text").arg(Shown(cells.at(i)), cellPath);
            const QString wrong = checkCell(cells.at(i), cellPath, i);
            if (!wrong.isEmpty())
                return wrong;
        }
    }
    return QString();
}

QString CheckGroup(const QJsonObject& model, const QString& iface, bool limited, const QString& groupPath, const QJsonObject& group,
                   const SPageForm& form, const QJsonObject& freshPage, const Judged& judged)
{
    const QJsonValue valuesValue = group.value(QStringLiteral("memberValue"));
    if (!valuesValue.isUndefined() && !valuesValue.isObject())
        return QStringLiteral("the value %1 of %2.memberValue is not an object").arg(Shown(valuesValue), groupPath);
    const QJsonObject values = valuesValue.toObject();
    const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
    // An index table carries a list of cells per row; the builders read them by position, and a
    // list shorter than the table is theirs to fill.
    const QJsonValue groupType = group.value(QStringLiteral("groupType"));
    if (groupType.toInt() == 3)
        return CheckTable(model, iface, limited, groupPath, properties, values, form, freshPage, judged);
    if (!groupType.isUndefined() && groupType.toInt() != 1)
        return QString();
    // A group without values (a model as the tool prints it) is left to the builders' reading
    // of what it has; a group that has values has one for each member.
    for (auto it = properties.begin(); it != properties.end() && valuesValue.isObject(); ++it) {
        const QString wrong = CheckMember(model, iface, limited, groupPath, it.key(), it.value().toObject(), values, form, freshPage, judged);
        if (!wrong.isEmpty())
            return wrong;
    }
    for (auto it = values.begin(); it != values.end(); ++it)
        if (judged(groupPath + QStringLiteral(".memberValue.") + it.key()) && !properties.contains(it.key()) && !it.value().isString())
            return QStringLiteral("the value %1 of %2.memberValue.%3 is not a text").arg(Shown(it.value()), groupPath, it.key());
    return QString();
}

// The command's request groups of `model`, each member or index-table row without a value given
// the one a fresh page sends (see CompletedRequest). A member waits for its publishers' values
// until a pass fills nothing more.
class CRequestCompletion
{
public:
    CRequestCompletion(const QJsonObject& model, const SPageForm& form, ECompletion parts)
        : m_model(model), m_form(form), m_parts(parts)
    {
        // A fresh page's selectors publish what they show, as if chosen.
        for (const auto& part : kFilledParts)
            for (const QString& selector : form.selectors)
                if (selector.startsWith(QLatin1String(part.first) + QLatin1Char('.')))
                    m_chosen.insert(selector.mid(int(qstrlen(part.first)) + 1));
    }

    QJsonObject Run()
    {
        constexpr int kMaxPasses = 8;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            m_filled = false;
            m_waiting = false;
            FillPass(false);
            if (!m_waiting)
                return m_model;
            if (!m_filled)
                break;
        }
        // Publishers that never get a value (a ring of them) count as what they hold.
        FillPass(true);
        return m_model;
    }

private:
    QJsonObject Groups() const
    {
        return m_model.value(kIface).toObject().value(m_part).toObject();
    }

    // The page packs the boxes of both parts of a command, the response's as they show it (and
    // those of the calibration data its button sends).
    void FillPass(bool last)
    {
        for (const auto& part : kFilledParts) {
            if (m_parts == ECompletion::Command && qstrcmp(part.first, "cmdIf") != 0)
                continue;
            kIface = QLatin1String(part.first);
            m_part = QLatin1String(part.second);
            FillPart(last);
        }
    }

    // A member whose value is not a fresh page's (a person's choice) publishes the enable state
    // of its `publishEnableStatusList`; the page then republishes each of those boxes as if it
    // were chosen, so their subscribers take what that choice gives them.
    void MarkRepublished()
    {
        const QJsonObject groups = Groups();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const QJsonObject group = g.value().toObject();
            const QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
            const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
            for (auto v = values.begin(); v != values.end(); ++v) {
                const QJsonObject property = properties.value(v.key()).toObject();
                const QJsonArray switched = property.value(QStringLiteral("publishEnableStatusList")).toArray();
                if (switched.isEmpty() || !v.value().isString())
                    continue;
                const QString path = m_part + QLatin1Char('.') + g.key() + QStringLiteral(".memberProperty.") + v.key();
                if (v.value().toString() == value_kinds::FreshValue(m_model, kIface, path))
                    continue;
                for (const QJsonValue& entry : switched)
                    m_chosen.insert(entry.toString());
            }
        }
    }

    void FillPart(bool last)
    {
        MarkRepublished();
        // The groups by name: a copy of the part held over the loop would share its data with the
        // model, and each value filled would copy it anew (see Set).
        const QStringList groupNames = Groups().keys();
        for (const QString& groupName : groupNames) {
            const QJsonValue groupValue = Groups().value(groupName);
            if (!groupValue.isObject())
                continue;
            const QJsonObject group = groupValue.toObject();
            const QJsonValue values = group.value(QStringLiteral("memberValue"));
            if (!values.isUndefined() && !values.isObject())
                continue;
            const QJsonValue groupType = group.value(QStringLiteral("groupType"));
            const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
            if (groupType.toInt() == 3) {
                FillRows(groupName, group, properties, values.toObject(), last);
                continue;
            }
            if (!groupType.isUndefined() && groupType.toInt() != 1)
                continue;
            for (auto p = properties.begin(); p != properties.end(); ++p) {
                const QJsonObject property = p.value().toObject();
                const QString path = m_part + QLatin1Char('.') + groupName + QStringLiteral(".memberProperty.") + p.key();
                // The page packs no value for a member its form has no box for.
                if (values.toObject().contains(p.key()) || !property.value(QStringLiteral("trait")).isObject() ||
                    !HasBox(path))
                    continue;
                const QString unbound = UnboundText(m_form, kIface + QLatin1Char('.') + path, property);
                if (!unbound.isNull()) {
                    Set(groupName, p.key(), unbound);
                    continue;
                }
                if (!last && !PublishersHaveValues(property)) {
                    m_waiting = true;
                    continue;
                }
                // A member whose publishers hold other values than on a fresh page, or publish
                // theirs as chosen, shows what their choice gave it, as after a person's choice;
                // a list that shows such a choice publishes it on.
                const bool chosen =
                    PublisherChosen(property, path) ||
                    (SetByChoice(property, path) &&
                     value_kinds::Selected(m_model, kIface, property, value_kinds::FreshValue).key !=
                         value_kinds::Selected(m_model, kIface, property, value_kinds::RequestValue).key);
                const value_kinds::SValueKind* kind = KindOf(property);
                if (chosen && kind != nullptr && kind->hasEntries)
                    m_chosen.insert(path);
                Set(groupName, p.key(),
                    chosen ? value_kinds::ChosenText(m_model, kIface, property) : value_kinds::FreshText(m_model, kIface, property));
            }
        }
    }

    // The rows of an index table the page shows (in its member list, supported by default). A row
    // given fewer cells than the table's columns keeps them, and its other cells are what the page
    // shows there, as a member the request does not give is: a builder would read a cell it lacks
    // as 0.
    void FillRows(const QString& groupName, const QJsonObject& group, const QJsonObject& properties, const QJsonObject& values,
                  bool last)
    {
        const int columns = properties.value(QStringLiteral("dimentionCount")).toInt();
        for (const QJsonValue& entry : group.value(QStringLiteral("memberList")).toArray()) {
            const QString member = entry.toString();
            const QJsonObject property = properties.value(member).toObject();
            const QJsonValue given = values.value(member);
            const int shownCells = columns > 0 ? columns
                                               : std::max(1, int(property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("defaultValue")).toArray().size()));
            if ((values.contains(member) && !(given.isArray() && given.toArray().size() < shownCells)) ||
                property.value(QStringLiteral("defaultSupport")).toInt() != 1)
                continue;
            if (!property.value(QStringLiteral("trait")).isObject())
                continue;
            // The rows follow their publishers' values, as a single member does.
            if (!last && !PublishersHaveValues(property)) {
                m_waiting = true;
                continue;
            }
            const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
            const value_kinds::SSelection selection = value_kinds::Selected(m_model, kIface, property, value_kinds::RequestValue);
            // A choice whose key selects no limits leaves the cells as a fresh page showed them.
            QJsonValue limits = selection.content;
            if (limits.isUndefined() && selection.subscribed)
                limits = value_kinds::Selected(m_model, kIface, property, value_kinds::FreshValue).content;
            // The table has a column per index.
            QJsonArray row = value_kinds::FreshRow(trait, limits, columns);
            const QJsonArray cells = given.toArray();
            for (int c = 0; c < cells.size() && c < row.size(); ++c)
                row[c] = cells.at(c);
            Set(groupName, member, row);
        }
    }

    static QStringList Publishers(const QJsonObject& property)
    {
        QStringList paths;
        const QString subscribe = property.value(QStringLiteral("subscribeValue")).toString();
        if (!subscribe.isEmpty())
            paths << subscribe;
        for (const QJsonValue& entry : property.value(QStringLiteral("subscribeValueList")).toArray())
            paths << entry.toString();
        return paths;
    }

    bool HasBox(const QString& path) const
    {
        return m_form.HasBox(kIface + QLatin1Char('.') + path);
    }

    // Whether a publisher that sets the member's box on a choice published its entry as chosen.
    bool PublisherChosen(const QJsonObject& property, const QString& path) const
    {
        const QStringList paths = Publishers(property);
        return std::any_of(paths.begin(), paths.end(), [&](const QString& publisher) {
            return m_chosen.contains(publisher) && value_kinds::PublishesValueTo(m_model, kIface, publisher, path);
        });
    }

    // Whether one of the member's publishers sets its box on a choice (the others leave it as it is).
    bool SetByChoice(const QJsonObject& property, const QString& path) const
    {
        const QStringList paths = Publishers(property);
        return std::any_of(paths.begin(), paths.end(),
                           [&](const QString& publisher) { return value_kinds::PublishesValueTo(m_model, kIface, publisher, path); });
    }

    // Whether every publisher of the member that the request's own groups could fill has a value.
    bool PublishersHaveValues(const QJsonObject& property) const
    {
        for (const QString& path : Publishers(property)) {
            if ((!path.startsWith(QLatin1String("request.")) && !path.startsWith(QLatin1String("response."))) ||
                !GetJsonValueByPathConst(m_model, kIface + QLatin1Char('.') + path + QStringLiteral(".trait")).isObject() ||
                !HasBox(path))
                continue;
            const QString valuePath = QString(path).replace(QStringLiteral("memberProperty"), QStringLiteral("memberValue"));
            // A group without values yet answers null, not undefined.
            if (!IsValidJsonValue(GetJsonValueByPathConst(m_model, kIface + QLatin1Char('.') + valuePath)))
                return false;
        }
        return true;
    }

    // Each level is taken out of the one above it while it is changed, so that it is the only
    // holder of its data and changes in place: a copy of the part's groups (or of a group's values)
    // per value filled would make a completion cost the square of the model's size.
    void Set(const QString& groupName, const QString& member, const QJsonValue& value)
    {
        QJsonObject iface = m_model.take(kIface).toObject();
        QJsonObject part = iface.take(m_part).toObject();
        QJsonObject group = part.take(groupName).toObject();
        QJsonObject values = group.take(QStringLiteral("memberValue")).toObject();
        values.insert(member, value);
        group.insert(QStringLiteral("memberValue"), values);
        values = QJsonObject();
        part.insert(groupName, group);
        group = QJsonObject();
        iface.insert(m_part, part);
        part = QJsonObject();
        m_model.insert(kIface, iface);
        m_filled = true;
    }

    static constexpr std::pair<const char*, const char*> kFilledParts[] = {
        {"cmdIf", "request"}, {"cmdIf", "response"}, {"calDataIf", "data"}};
    QString kIface = QStringLiteral("cmdIf");  // the interface of m_part
    QJsonObject m_model;
    const SPageForm& m_form;
    const ECompletion m_parts;
    // The lists (paths below the interface) that publish their entry as chosen.
    QSet<QString> m_chosen;
    QString m_part;
    bool m_filled = false;
    bool m_waiting = false;
};

}  // namespace

QString FirstUnknownPart(const QJsonObject& given)
{
    const QStringList groupParts{QStringLiteral("groupName"),   QStringLiteral("groupType"),
                                 QStringLiteral("memberList"),  QStringLiteral("memberProperty"),
                                 QStringLiteral("memberValue"), QStringLiteral("instanceList"),
                                 QStringLiteral("instanceProperty")};
    const auto unknown = [](const QString& path, const QStringList& parts) {
        return QStringLiteral("%1 is no part of a page model (there: %2)").arg(path, parts.join(QStringLiteral(", ")));
    };
    // A page model's parts beside what the model files carry at the top: a key that is one of
    // them but for its case was meant as it.
    for (auto top = given.begin(); top != given.end(); ++top)
        for (const char* ifaceName : {"cmdIf", "calDataIf"})
            if (top.key() != QLatin1String(ifaceName) && top.key().compare(QLatin1String(ifaceName), Qt::CaseInsensitive) == 0)
                return unknown(Escaped(top.key()), {QStringLiteral("cmdIf"), QStringLiteral("calDataIf")});
    const char* const partsOf[][3] = {{"cmdIf", "request", "response"}, {"calDataIf", "config", "data"}};
    for (const auto& ifaceParts : partsOf) {
        const QString iface = QLatin1String(ifaceParts[0]);
        const QStringList parts{QLatin1String(ifaceParts[1]), QLatin1String(ifaceParts[2])};
        const QJsonObject partObjects = given.value(iface).toObject();
        for (auto p = partObjects.begin(); p != partObjects.end(); ++p) {
            const QString partPath = iface + QLatin1Char('.') + Escaped(p.key());
            if (!parts.contains(p.key()))
                return unknown(partPath, parts);
            if (!p.value().isObject())
                return QStringLiteral("%1 is not an object").arg(partPath);
            const QJsonObject groups = p.value().toObject();
            for (auto g = groups.begin(); g != groups.end(); ++g) {
                const QString groupPath = partPath + QLatin1Char('.') + Escaped(g.key());
                // A group's own part one level up stands where the groups are.
                if (groupParts.contains(g.key()))
                    return QStringLiteral("%1 is no group: \"%2\" belongs in a group (%3.<group>.%2)")
                        .arg(groupPath, g.key(), partPath);
                if (!g.value().isObject())
                    return QStringLiteral("the group %1 is not an object").arg(groupPath);
                const QJsonObject group = g.value().toObject();
                for (auto k = group.begin(); k != group.end(); ++k)
                    if (!groupParts.contains(k.key()))
                        return unknown(groupPath + QLatin1Char('.') + Escaped(k.key()), groupParts);
            }
        }
    }
    return QString();
}

QString FirstValueOfNoKind(const QJsonObject& given)
{
    for (const char* ifaceName : {"cmdIf", "calDataIf"}) {
        const QString iface = QLatin1String(ifaceName);
        const QJsonObject parts = given.value(iface).toObject();
        for (auto p = parts.begin(); p != parts.end(); ++p) {
            const QJsonObject groups = p.value().toObject();
            for (auto g = groups.begin(); g != groups.end(); ++g) {
                const QJsonValue values = g.value().toObject().value(QStringLiteral("memberValue"));
                const QString groupPath = iface + QLatin1Char('.') + Escaped(p.key()) + QLatin1Char('.') + Escaped(g.key());
                if (values.isUndefined())
                    continue;
                if (!values.isObject())
                    return QStringLiteral("the value %1 of %2.memberValue is not an object").arg(Shown(values), groupPath);
                const QJsonObject members = values.toObject();
                for (auto v = members.begin(); v != members.end(); ++v) {
                    const QString valuePath = groupPath + QStringLiteral(".memberValue.") + Escaped(v.key());
                    if (v.value().isString())
                        continue;
                    if (!v.value().isArray())
                        return QStringLiteral("the value %1 of %2 is not a text").arg(Shown(v.value()), valuePath);
                    const QJsonArray cells = v.value().toArray();
                    for (int i = 0; i < cells.size(); ++i)
                        if (!cells.at(i).isString())
                            return QStringLiteral("the value %1 of %2[%3] is not a text").arg(Shown(cells.at(i)), valuePath).arg(i);
                }
            }
        }
    }
    return QString();
}

namespace {

QString KeysText(const QJsonObject& object)
{
    return object.isEmpty() ? QStringLiteral("none") : QStringList(object.keys()).join(QStringLiteral(", "));
}

// The first key of `given` (a part of a request file at `path`) that `model` (the same part of
// the page's model) has not, down to a member's trait: what it says would be dropped without a
// word. `depth` counts the levels below a group's members ("memberProperty" or
// "instanceProperty": the members, then their parts, then their traits' parts).
QString FirstKeyNotIn(const QJsonObject& given, const QJsonObject& model, const QString& path, int depth)
{
    for (auto k = given.begin(); k != given.end(); ++k) {
        const QString keyPath = path + QLatin1Char('.') + Escaped(k.key());
        if (!model.contains(k.key()))
            return depth == 0 ? QStringLiteral("%1 is no member of the page's model on this handset (its members there: %2)").arg(keyPath, KeysText(model))
                              : QStringLiteral("%1 is no part of the page's model on this handset (its parts there: %2)").arg(keyPath, KeysText(model));
        const bool deeper = depth == 0 || (depth == 1 && k.key() == QLatin1String("trait"));
        if (deeper && model.value(k.key()).isObject() && !k.value().isObject())
            return QStringLiteral("%1 is not an object, as the page's model has it: what it holds belongs in its parts (%2)")
                .arg(keyPath, KeysText(model.value(k.key()).toObject()));
        if (deeper && k.value().isObject()) {
            const QString wrong = FirstKeyNotIn(k.value().toObject(), model.value(k.key()).toObject(), keyPath, depth + 1);
            if (!wrong.isEmpty())
                return wrong;
        }
    }
    return QString();
}

// The first part of `given` (a request file) that the page's model has not: a key beside the
// interfaces the model's top has not, a group, a group's part, a member or a member's part (or
// its trait's) the model has not. Values are judged by their members (see ValuesOverModel).
QString FirstPartNotInModel(const QJsonObject& pageModel, const QJsonObject& given)
{
    for (auto top = given.begin(); top != given.end(); ++top) {
        const bool iface = top.key() == QLatin1String("cmdIf") || top.key() == QLatin1String("calDataIf");
        if (!iface && !pageModel.contains(top.key())) {
            QStringList parts = pageModel.keys();
            for (const char* name : {"calDataIf", "cmdIf"})
                if (!parts.contains(QLatin1String(name)))
                    parts << QLatin1String(name);
            parts.sort();
            return QStringLiteral("%1 is no part of the page's model on this handset (its parts there: %2)")
                .arg(Escaped(top.key()), parts.join(QStringLiteral(", ")));
        }
        if (!iface)
            continue;
        const QJsonObject givenParts = top.value().toObject();
        const QJsonObject modelParts = pageModel.value(top.key()).toObject();
        for (auto p = givenParts.begin(); p != givenParts.end(); ++p) {
            const QJsonObject givenGroups = p.value().toObject();
            const QJsonObject modelGroups = modelParts.value(p.key()).toObject();
            for (auto g = givenGroups.begin(); g != givenGroups.end(); ++g) {
                const QString groupPath = top.key() + QLatin1Char('.') + Escaped(p.key()) + QLatin1Char('.') + Escaped(g.key());
                if (!modelGroups.value(g.key()).isObject())
                    return QStringLiteral("%1 is no group of the page's model on this handset (its groups there: %2)").arg(groupPath, KeysText(modelGroups));
                const QJsonObject group = g.value().toObject();
                const QJsonObject modelGroup = modelGroups.value(g.key()).toObject();
                for (auto k = group.begin(); k != group.end(); ++k) {
                    // The values are the file's own; a member they name is judged with them.
                    if (k.key() == QLatin1String("memberValue"))
                        continue;
                    const QString partPath = groupPath + QLatin1Char('.') + Escaped(k.key());
                    if (!modelGroup.contains(k.key()))
                        return QStringLiteral("%1 is no part of the page's model on this handset (its parts there: %2)")
                            .arg(partPath, KeysText(modelGroup));
                    if ((k.key() == QLatin1String("memberProperty") || k.key() == QLatin1String("instanceProperty")) && k.value().isObject()) {
                        const QString wrong = FirstKeyNotIn(k.value().toObject(), modelGroup.value(k.key()).toObject(), partPath, 0);
                        if (!wrong.isEmpty())
                            return wrong;
                    }
                }
            }
        }
    }
    return QString();
}

}  // namespace

QJsonObject ValuesOverModel(const QJsonObject& pageModel, const QJsonObject& given, QString* refusal)
{
    QJsonObject model = pageModel;
    *refusal = FirstPartNotInModel(pageModel, given);
    if (!refusal->isEmpty())
        return QJsonObject();
    for (const char* ifaceName : {"cmdIf", "calDataIf"}) {
        const QString iface = QLatin1String(ifaceName);
        const QJsonObject givenParts = given.value(iface).toObject();
        QJsonObject parts = model.value(iface).toObject();
        for (auto p = givenParts.begin(); p != givenParts.end(); ++p) {
            const QJsonObject givenGroups = p.value().toObject();
            QJsonObject groups = parts.value(p.key()).toObject();
            for (auto g = givenGroups.begin(); g != givenGroups.end(); ++g) {
                const QJsonValue values = g.value().toObject().value(QStringLiteral("memberValue"));
                if (values.isUndefined())
                    continue;
                const QString groupPath = iface + QLatin1Char('.') + Escaped(p.key()) + QLatin1Char('.') + Escaped(g.key());
                const QJsonValue groupValue = groups.value(g.key());
                if (!groupValue.isObject()) {
                    *refusal = QStringLiteral("%1 is no group of the page's model on this handset (its groups there: %2)")
                                   .arg(groupPath, groups.isEmpty() ? QStringLiteral("none") : QStringList(groups.keys()).join(QStringLiteral(", ")));
                    return QJsonObject();
                }
                if (!values.isObject()) {
                    *refusal = QStringLiteral("the value %1 of %2.memberValue is not an object").arg(Shown(values), groupPath);
                    return QJsonObject();
                }
                QJsonObject group = groupValue.toObject();
                QJsonObject held = group.value(QStringLiteral("memberValue")).toObject();
                const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
                const QJsonValue groupType = group.value(QStringLiteral("groupType"));
                // A single-widget group and an index table hold a value per member; the other
                // tables name their values their own way.
                const bool byMember = groupType.isUndefined() || groupType.toInt() == 1 || groupType.toInt() == 3;
                const QJsonObject givenValues = values.toObject();
                for (auto v = givenValues.begin(); v != givenValues.end(); ++v) {
                    if (byMember && !properties.value(v.key()).isObject() && !held.contains(v.key())) {
                        QStringList members;
                        for (auto m = properties.begin(); m != properties.end(); ++m)
                            if (m.value().isObject())
                                members << m.key();
                        *refusal = QStringLiteral("%1.memberValue.%2 is no member of the page's model on this handset (its members there: %3)")
                                       .arg(groupPath, Escaped(v.key()), members.isEmpty() ? QStringLiteral("none") : members.join(QStringLiteral(", ")));
                        return QJsonObject();
                    }
                    held.insert(v.key(), v.value());
                }
                group.insert(QStringLiteral("memberValue"), held);
                groups.insert(g.key(), group);
            }
            if (!groups.isEmpty())
                parts.insert(p.key(), groups);
        }
        if (!parts.isEmpty())
            model.insert(iface, parts);
    }
    return model;
}

QJsonObject ValuesSetByPerson(const QJsonObject& given, const QJsonObject& fresh, const SPageForm& form)
{
    QJsonObject result = given;
    const QString ifaceName = QStringLiteral("cmdIf");
    QJsonObject iface = result.value(ifaceName).toObject();
    if (!result.value(ifaceName).isObject())
        return result;
    for (const char* partName : {"request", "response"}) {
        const QString part = QLatin1String(partName);
        if (!iface.value(part).isObject())
            continue;
        QJsonObject groups = iface.value(part).toObject();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            QJsonObject group = g.value().toObject();
            if (!g.value().isObject() || !group.value(QStringLiteral("memberValue")).isObject())
                continue;
            const QJsonObject freshGroup = fresh.value(ifaceName).toObject().value(part).toObject().value(g.key()).toObject();
            const QJsonObject shown = freshGroup.value(QStringLiteral("memberValue")).toObject();
            const QJsonObject properties = freshGroup.value(QStringLiteral("memberProperty")).toObject();
            QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
            // A box's value is kept as given, also one a fresh page shows: a person who names a
            // value gets it, whatever the file's other choices make the box show. A label is no
            // box a person sets: one as a fresh page shows it shows what the page makes of them.
            const auto followsTheChoices = [&](const QString& member, const QJsonValue& value) {
                const value_kinds::SValueKind* kind = KindOf(properties.value(member).toObject());
                const bool label = (kind != nullptr && QLatin1String(kind->dataType) == QLatin1String("label")) ||
                                   form.labels.contains(ifaceName + QLatin1Char('.') + part + QLatin1Char('.') + g.key() +
                                                        QStringLiteral(".memberProperty.") + member);
                return label && shown.contains(member) && shown.value(member) == value;
            };
            for (auto v = values.begin(); v != values.end();)
                v = followsTheChoices(v.key(), v.value()) ? values.erase(v) : v + 1;
            if (values.isEmpty())
                group.remove(QStringLiteral("memberValue"));
            else
                group.insert(QStringLiteral("memberValue"), values);
            g.value() = group;
        }
        iface.insert(part, groups);
    }
    result.insert(ifaceName, iface);
    return result;
}

QJsonObject CompletedRequest(const QJsonObject& model, const SPageForm& form, ECompletion parts)
{
    return CRequestCompletion(model, form, parts).Run();
}

QJsonObject HeldByBoxes(const QJsonObject& request, const SPageForm& form)
{
    const QString ifaceName = QStringLiteral("cmdIf");
    QJsonObject iface = request.value(ifaceName).toObject();
    QJsonObject groups = iface.value(QStringLiteral("request")).toObject();
    if (groups.isEmpty())
        return request;
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        QJsonObject group = g.value().toObject();
        const QJsonValue groupType = group.value(QStringLiteral("groupType"));
        if (!group.value(QStringLiteral("memberValue")).isObject() || (!groupType.isUndefined() && groupType.toInt() != 1))
            continue;
        const QJsonObject properties = group.value(QStringLiteral("memberProperty")).toObject();
        QJsonObject values = group.value(QStringLiteral("memberValue")).toObject();
        for (auto v = values.begin(); v != values.end(); ++v) {
            const QJsonObject trait = properties.value(v.key()).toObject().value(QStringLiteral("trait")).toObject();
            const value_kinds::SValueKind* kind = value_kinds::Find(trait.value(QStringLiteral("dataType")).toString());
            if (kind == nullptr || !kind->isDecimal || !v.value().isString())
                continue;
            const QString propertyPath = ifaceName + QStringLiteral(".request.") + g.key() + QStringLiteral(".memberProperty.") + v.key();
            // Without the form (an operation's request) only a trait's decimals are known.
            const int decimals = BoxDecimals(trait, form, propertyPath);
            if (decimals < 0)
                continue;
            v.value() = value_kinds::HeldNumber(*kind, v.value().toString(), QJsonObject(), decimals);
        }
        group.insert(QStringLiteral("memberValue"), values);
        g.value() = group;
    }
    iface.insert(QStringLiteral("request"), groups);
    QJsonObject held = request;
    held.insert(ifaceName, iface);
    return held;
}

QJsonObject FreshRequest(const QJsonObject& model, const SPageForm& form)
{
    QJsonObject bare = model;
    for (const auto& [ifaceName, part] : {std::pair<const char*, const char*>{"cmdIf", "request"},
                                          {"cmdIf", "response"}, {"calDataIf", "data"}}) {
        const QString iface = QLatin1String(ifaceName);
        QJsonObject command = bare.value(iface).toObject();
        QJsonObject groups = command.value(QLatin1String(part)).toObject();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            QJsonObject group = g.value().toObject();
            if (!g.value().isObject() || !group.contains(QStringLiteral("memberValue")))
                continue;
            group.remove(QStringLiteral("memberValue"));
            g.value() = group;
        }
        if (command.contains(QLatin1String(part)))
            command.insert(QLatin1String(part), groups);
        if (bare.contains(iface))
            bare.insert(iface, command);
    }
    return CompletedRequest(bare, form);
}

namespace {

bool SetAnewAt(const QJsonObject& request, const QJsonObject& fresh, const QString& iface, const QString& path, int depth)
{
    const QString valuePath = iface + QLatin1Char('.') + QString(path).replace(QStringLiteral("memberProperty"), QStringLiteral("memberValue"));
    if (GetJsonValueByPathConst(request, valuePath) != GetJsonValueByPathConst(fresh, valuePath))
        return true;
    // A ring of publishers ends somewhere.
    constexpr int kMaxDepth = 8;
    if (depth >= kMaxDepth)
        return false;
    const QJsonObject property = GetJsonValueByPathConst(request, iface + QLatin1Char('.') + path).toObject();
    QStringList publishers;
    if (property.value(QStringLiteral("subscribeValue")).isString())
        publishers << property.value(QStringLiteral("subscribeValue")).toString();
    for (const QJsonValue& entry : property.value(QStringLiteral("subscribeValueList")).toArray())
        publishers << entry.toString();
    return std::any_of(publishers.begin(), publishers.end(), [&](const QString& publisher) {
        return value_kinds::PublishesValueTo(request, iface, publisher, path) && SetAnewAt(request, fresh, iface, publisher, depth + 1);
    });
}

}  // namespace

bool SetAnew(const QJsonObject& request, const QJsonObject& fresh, const QString& iface, const QString& propertyPath)
{
    return SetAnewAt(request, fresh, iface, propertyPath, 0);
}

namespace {

// `freshPage`: the request a fresh page sends (the model's command parts without their values,
// completed).
QString FirstUnreadableValueOf(const QJsonObject& model, const SPageForm& form, const Judged& judged, const QJsonObject& freshPage)
{
    for (const auto& part : kParts) {
        const QString iface = QLatin1String(part[0]);
        const QJsonObject groups = model.value(iface).toObject().value(QLatin1String(part[1])).toObject();
        // Only a command's request is what the engineer sets for the handset; a response, and
        // calibration data that the handset keeps, may hold a value beyond the page's limits,
        // which the tools pass on as they read it. Calibration data a request file gives for a
        // page's button (a register to write) is the engineer's, typed into the page's boxes.
        const bool limited = (iface == QLatin1String("cmdIf") && QLatin1String(part[1]) == QLatin1String("request")) ||
                             (judged.given && iface == QLatin1String("calDataIf") && QLatin1String(part[1]) == QLatin1String("data"));
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            if (!it.value().isObject())
                continue;
            const QString wrong = CheckGroup(model, iface, limited, iface + QLatin1Char('.') + QLatin1String(part[1]) + QLatin1Char('.') + it.key(),
                                             it.value().toObject(), form, freshPage, judged);
            if (!wrong.isEmpty())
                return wrong;
        }
    }
    return QString();
}

}  // namespace

QString FirstUnreadableValue(const QJsonObject& model, const SPageForm& form)
{
    return FirstUnreadableValue(model, form, QJsonObject());
}

QString FirstUnreadableValue(const QJsonObject& model, const SPageForm& form, const QJsonObject& given)
{
    return FirstUnreadableValue(model, form, given, FreshRequest(model, form));
}

QString FirstUnreadableValue(const QJsonObject& model, const SPageForm& form, const QJsonObject& given, const QJsonObject& freshPage)
{
    // The values the file gave are judged before those the completion added (a value a choice in
    // the file gave another member is refused as that choice).
    QSet<QString> givenPaths;
    for (const auto& part : kParts) {
        const QString iface = QLatin1String(part[0]);
        const QJsonObject groups = given.value(iface).toObject().value(QLatin1String(part[1])).toObject();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const QJsonObject values = g.value().toObject().value(QStringLiteral("memberValue")).toObject();
            for (auto v = values.begin(); v != values.end(); ++v)
                givenPaths.insert(iface + QLatin1Char('.') + QLatin1String(part[1]) + QLatin1Char('.') + g.key() +
                                  QStringLiteral(".memberValue.") + v.key());
        }
    }
    const auto every = [](const QString&) { return true; };
    // What every pass reads of the model is read once.
    const CEnableLinks links(model);
    if (!givenPaths.isEmpty()) {
        QString unreachable;
        const QString wrong = FirstUnreadableValueOf(
            model, form, {[&givenPaths](const QString& path) { return givenPaths.contains(path); }, false, true, &unreachable, &links},
            freshPage);
        if (!wrong.isEmpty())
            return wrong;
        if (!unreachable.isEmpty())
            return unreachable;
    }
    const QString wrong = FirstUnreadableValueOf(model, form, {every, false, false, nullptr, &links}, freshPage);
    return wrong.isEmpty() ? FirstUnreadableValueOf(model, form, {every, true, false, nullptr, &links}, freshPage) : wrong;
}

}  // namespace request_check
