#include "framework/model/ImportJudge.h"

#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace import_judge {

namespace {

const QString kIface = QStringLiteral("calDataIf");

// The parts of a page model a Get relay fills with what the item holds: the calibration data, and
// the command's response where a page shows the item's values there (an AFC page's). The other
// parts are the page's own choices (its selection, its request).
bool IsFilledPart(const QString& part)
{
    return part == QLatin1String("data") || part == QLatin1String("response");
}

// A list of the "config" part that chooses what the page shows.
struct SSelector {
    QString group;  // "group1"
    QString member;
    bool picksRecord = false;
};

// The groups of a part in their number order ("group2" before "group10").
QStringList GroupsInOrder(const QJsonObject& part)
{
    QStringList groups;
    for (auto it = part.begin(); it != part.end(); ++it)
        if (it.value().isObject() && it.key().startsWith(QLatin1String("group")))
            groups << it.key();
    std::sort(groups.begin(), groups.end(), [](const QString& a, const QString& b) {
        return a.mid(5).toInt() < b.mid(5).toInt();
    });
    return groups;
}

// A group's members in the page's order: its member list, then those only its properties name.
QStringList MembersInOrder(const QJsonObject& group)
{
    QStringList members;
    for (const QJsonValue& name : group.value(QLatin1String("memberList")).toArray())
        members << name.toString();
    const QJsonObject properties = group.value(QLatin1String("memberProperty")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it)
        if (it.value().isObject() && !members.contains(it.key()))
            members << it.key();
    return members;
}

QString PropertyPath(const QString& part, const QString& group, const QString& member)
{
    return part + QLatin1Char('.') + group + QStringLiteral(".memberProperty.") + member;
}

bool IsSupported(const QJsonObject& property)
{
    const QJsonValue support = property.value(QLatin1String("defaultSupport"));
    return !support.isDouble() || support.toInt() != 0;
}

QVector<SSelector> SelectorsOf(const QJsonObject& page)
{
    QVector<SSelector> selectors;
    const QJsonObject config = page.value(kIface).toObject().value(QLatin1String("config")).toObject();
    for (const QString& group : GroupsInOrder(config)) {
        const QJsonObject properties = config.value(group).toObject().value(QLatin1String("memberProperty")).toObject();
        for (const QString& member : MembersInOrder(config.value(group).toObject())) {
            const QJsonObject property = properties.value(member).toObject();
            const QJsonObject trait = property.value(QLatin1String("trait")).toObject();
            if (trait.value(QLatin1String("dataType")).toString() != QLatin1String("list") || !IsSupported(property))
                continue;
            const bool follows = property.value(QLatin1String("subscribeValue")).isString() ||
                                 !property.value(QLatin1String("subscribeValueList")).toArray().isEmpty();
            const bool leads = !property.value(QLatin1String("publishValueList")).toArray().isEmpty();
            selectors.append({group, member, selectors.isEmpty() || follows || leads});
        }
    }
    return selectors;
}

QString ValuePath(const SSelector& selector)
{
    return kIface + QStringLiteral(".config.") + selector.group + QStringLiteral(".memberValue.") + selector.member;
}

QJsonObject PropertyOf(const QJsonObject& page, const SSelector& selector)
{
    return GetJsonValueByPathConst(page, kIface + QLatin1Char('.') +
                                             PropertyPath(QStringLiteral("config"), selector.group, selector.member))
        .toObject();
}

// The entries the selector's list offers with the page's other choices as they stand; none for
// a list the page fills itself.
QStringList EntriesOf(const QJsonObject& page, const SSelector& selector)
{
    QStringList entries;
    for (const QJsonValue& entry : value_kinds::OfferedContent(page, kIface, PropertyOf(page, selector)).toArray())
        entries << entry.toString();
    return entries;
}

// The page with the selector's list showing `text`, and each label of the config part that
// follows a choice showing what the choices now give it.
QJsonObject Chosen(QJsonObject page, const SSelector& selector, const QString& text)
{
    ModifyJsonValueByPath(page, ValuePath(selector), text);
    const QJsonObject config = page.value(kIface).toObject().value(QLatin1String("config")).toObject();
    for (const QString& group : GroupsInOrder(config)) {
        const QJsonObject properties = config.value(group).toObject().value(QLatin1String("memberProperty")).toObject();
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            const QJsonObject property = it.value().toObject();
            const bool isLabel =
                property.value(QLatin1String("trait")).toObject().value(QLatin1String("dataType")).toString() ==
                QLatin1String("label");
            if (!isLabel || !property.value(QLatin1String("trait")).toObject().contains(QLatin1String("valuePair")))
                continue;
            ModifyJsonValueByPath(page, kIface + QStringLiteral(".config.") + group + QStringLiteral(".memberValue.") + it.key(),
                                  value_kinds::ChosenText(page, kIface, property));
        }
    }
    return page;
}

QString SelectionKey(const QJsonObject& page, const QVector<SSelector>& selectors)
{
    QStringList texts;
    for (const SSelector& selector : selectors)
        texts << GetJsonValueByPathConst(page, ValuePath(selector)).toString();
    return texts.join(QLatin1Char('\x1f'));
}

// Every combination of the entries of `selectors` (indexes into `all`) from the page as it
// stands, in the page's order, until `limit` are made.
void Combinations(const QJsonObject& page, const QVector<SSelector>& all, const QVector<int>& selectors, int at, int limit,
                  QVector<QJsonObject>* made)
{
    if (made->size() >= limit)
        return;
    if (at >= selectors.size()) {
        made->append(page);
        return;
    }
    const SSelector& selector = all.at(selectors.at(at));
    const QStringList entries = EntriesOf(page, selector);
    if (entries.isEmpty()) {
        Combinations(page, all, selectors, at + 1, limit, made);
        return;
    }
    for (const QString& entry : entries) {
        Combinations(Chosen(page, selector, entry), all, selectors, at + 1, limit, made);
        if (made->size() >= limit)
            return;
    }
}

// The number of combinations of the entries of `all` from `at` on, up to `limit`: the last
// list's entries are counted without choosing them.
int CountCombinations(const QJsonObject& page, const QVector<SSelector>& all, int at, int limit)
{
    if (at >= all.size())
        return 1;
    const QStringList entries = EntriesOf(page, all.at(at));
    if (entries.isEmpty())
        return CountCombinations(page, all, at + 1, limit);
    if (at + 1 == all.size())
        return int(entries.size());
    int count = 0;
    for (const QString& entry : entries) {
        count += CountCombinations(Chosen(page, all.at(at), entry), all, at + 1, limit - count);
        if (count > limit)
            break;
    }
    return count;
}

const value_kinds::SValueKind* NumberKind(const QJsonObject& trait, bool isTable)
{
    const QString dataType = trait.value(QLatin1String("dataType")).toString();
    const value_kinds::SValueKind* kind = isTable ? value_kinds::TableKind(dataType) : value_kinds::Find(dataType);
    return kind != nullptr && kind->isNumber && kind->hasLimits ? kind : nullptr;
}

bool NumberOf(const value_kinds::SValueKind& kind, const QString& text, double* value)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    if (QLatin1String(kind.dataType) == QLatin1String("unsignedRange") && trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        *value = double(trimmed.mid(2).toULongLong(&ok, 16));
    else
        *value = trimmed.toDouble(&ok);
    return ok && std::isfinite(*value);
}

QString EndText(const SBeyondPlace& place)
{
    const double end = place.value < place.minimum ? place.minimum : place.maximum;
    return place.decimals > 0 ? QString::number(end, 'f', place.decimals) : QString::number(qlonglong(end));
}

// The number places of one group of `answer` (at `path`, in the interface `iface`): those beyond
// their ends, or with `isEvery` each one.
void AppendPlaces(const QJsonObject& answer, const QString& iface, const QString& path, const QJsonObject& group,
                  bool isEvery, QVector<SBeyondPlace>* places)
{
    const bool isTable = group.value(QLatin1String("groupType")).toInt() == 3;
    const QJsonObject properties = group.value(QLatin1String("memberProperty")).toObject();
    const QJsonObject values = group.value(QLatin1String("memberValue")).toObject();
    const int columns = properties.value(QLatin1String("dimentionCount")).toInt();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const QJsonObject property = it.value().toObject();
        const QJsonObject trait = property.value(QLatin1String("trait")).toObject();
        const value_kinds::SValueKind* kind = NumberKind(trait, isTable);
        if (kind == nullptr || !IsSupported(property))
            continue;
        const QJsonObject limits = value_kinds::OfferedContent(answer, iface, property).toObject();
        // The box's or the cell's ends at the decimals that carry them, as the page gives them.
        const int decimals =
            kind->isDecimal ? (isTable ? value_kinds::CellDecimals(limits) : value_kinds::BoxDecimals(property)) : 0;
        // Held to what the record's field keeps, as the box itself is (an unsigned cell's ends are
        // texts).
        const QJsonObject held = value_kinds::HeldLimits(limits, decimals);
        const auto end = [&held](const char* key, double* value) {
            const QJsonValue given = held.value(QLatin1String(key));
            bool ok = given.isDouble();
            *value = ok ? given.toDouble() : double(given.toString().toULongLong(&ok));
            return ok;
        };
        double minimum = 0;
        double maximum = 0;
        if (!end("min", &minimum) || !end("max", &maximum))
            continue;
        const value_kinds::SBoxEnds ends = value_kinds::BoxEnds(minimum, maximum, decimals);
        // The answer gives a place its value as the trait's default.
        const QJsonValue given =
            trait.contains(QLatin1String("defaultValue")) ? trait.value(QLatin1String("defaultValue")) : values.value(it.key());
        const auto judge = [&](const QString& text, int cell) {
            double value = 0;
            if (!NumberOf(*kind, text, &value) ||
                (!isEvery && !value_kinds::IsBeyondEnds(value, ends.minimum, ends.maximum, ends.decimals)))
                return;
            SBeyondPlace place;
            place.group = path;
            place.member = it.key();
            place.cell = cell;
            place.caption = property.value(QLatin1String("caption")).toString();
            place.text = text;
            place.value = value;
            place.minimum = ends.minimum;
            place.maximum = ends.maximum;
            place.decimals = kind->isDecimal ? ends.decimals : 0;
            places->append(place);
        };
        if (isTable) {
            const QJsonArray cells = given.toArray();
            for (int c = 0; c < cells.size() && (columns <= 0 || c < columns); ++c)
                judge(cells.at(c).toString(), c);
        } else if (given.isString()) {
            judge(given.toString(), -1);
        }
    }
}

// A group as the page sends what it shows: each member's value what the answer gives it, the
// places at their ends.
void SentGroup(QJsonObject* group, const QString& path, const QVector<SBeyondPlace>& places)
{
    QJsonObject properties = group->value(QLatin1String("memberProperty")).toObject();
    QJsonObject values = group->value(QLatin1String("memberValue")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        QJsonObject property = it.value().toObject();
        QJsonObject trait = property.value(QLatin1String("trait")).toObject();
        if (!trait.contains(QLatin1String("defaultValue")))
            continue;
        QJsonValue shown = trait.value(QLatin1String("defaultValue"));
        bool isMoved = false;
        for (const SBeyondPlace& place : places) {
            if (place.group != path || place.member != it.key())
                continue;
            isMoved = true;
            const QString end = EndText(place);
            if (place.cell < 0) {
                shown = end;
            } else {
                QJsonArray cells = shown.toArray();
                if (place.cell < cells.size())
                    cells[place.cell] = end;
                shown = cells;
            }
        }
        values.insert(it.key(), shown);
        if (isMoved) {
            trait.insert(QLatin1String("defaultValue"), shown);
            property.insert(QLatin1String("trait"), trait);
            it.value() = property;
        }
    }
    group->insert(QLatin1String("memberProperty"), properties);
    group->insert(QLatin1String("memberValue"), values);
}

}  // namespace

QVector<QJsonObject> Selections(const QJsonObject& page, int budget)
{
    const QVector<SSelector> selectors = SelectorsOf(page);
    QVector<QJsonObject> selections{page};
    QSet<QString> met{SelectionKey(page, selectors)};
    // Every choice of the record is taken, the others up to `limit` selections in all.
    int limit = budget;
    const auto take = [&](const QJsonObject& selection, bool always) {
        const QString key = SelectionKey(selection, selectors);
        if ((always || selections.size() < limit) && !met.contains(key)) {
            met.insert(key);
            selections.append(selection);
        }
    };
    QVector<int> every;
    QVector<int> records;
    QVector<int> others;
    for (int i = 0; i < selectors.size(); ++i) {
        every << i;
        (selectors.at(i).picksRecord ? records : others) << i;
    }
    QVector<QJsonObject> all;
    Combinations(page, selectors, every, 0, budget + 1, &all);
    if (all.size() <= budget) {
        for (const QJsonObject& selection : all)
            take(selection, false);
        return selections;
    }
    // Every choice of the record, however many combinations the other lists make: each record's
    // own boxes (those no other list moves) are met in one. The lists that pick a record make few
    // combinations; the others (an index into the record's tables) make the many.
    QVector<QJsonObject> recordChoices;
    Combinations(page, selectors, records, 0, std::numeric_limits<int>::max(), &recordChoices);
    for (const QJsonObject& record : recordChoices)
        take(record, true);
    limit = int(selections.size()) + budget;
    // Each entry of each list with the others as the page shows them (a list that follows it
    // taking its first entry where it no longer offers its own), so every other choice is met
    // early; then each other entry under each choice of the record.
    const auto alone = [&](const QJsonObject& from, int i, const QString& entry) {
        QJsonObject selection = Chosen(from, selectors.at(i), entry);
        for (int j = i + 1; j < selectors.size(); ++j) {
            const QStringList offered = EntriesOf(selection, selectors.at(j));
            if (!offered.isEmpty() && !offered.contains(GetJsonValueByPathConst(selection, ValuePath(selectors.at(j))).toString()))
                selection = Chosen(selection, selectors.at(j), offered.first());
        }
        return selection;
    };
    for (int i = 0; i < selectors.size() && selections.size() < limit; ++i)
        for (const QString& entry : EntriesOf(page, selectors.at(i)))
            take(alone(page, i, entry), false);
    for (const QJsonObject& record : recordChoices) {
        if (selections.size() >= limit)
            break;
        for (int other : others)
            for (const QString& entry : EntriesOf(record, selectors.at(other)))
                take(alone(record, other, entry), false);
    }
    return selections;
}

namespace {

QVector<SBeyondPlace> PlacesOf(const QJsonObject& answer, bool isEvery)
{
    QVector<SBeyondPlace> places;
    for (auto i = answer.begin(); i != answer.end(); ++i) {
        const QJsonObject iface = i.value().toObject();
        for (auto p = iface.begin(); p != iface.end(); ++p) {
            if (!IsFilledPart(p.key()))
                continue;
            const QJsonObject part = p.value().toObject();
            for (const QString& groupName : GroupsInOrder(part))
                AppendPlaces(answer, i.key(), i.key() + QLatin1Char('.') + p.key() + QLatin1Char('.') + groupName,
                             part.value(groupName).toObject(), isEvery, &places);
        }
    }
    return places;
}

}  // namespace

int CombinationCount(const QJsonObject& page, int limit)
{
    return std::min(CountCombinations(page, SelectorsOf(page), 0, limit), limit + 1);
}

QVector<SBeyondPlace> BeyondPlaces(const QJsonObject& answer)
{
    return PlacesOf(answer, false);
}

QVector<SBeyondPlace> NumberPlaces(const QJsonObject& answer)
{
    return PlacesOf(answer, true);
}

QJsonObject AsSent(const QJsonObject& answer, const QVector<SBeyondPlace>& places)
{
    QJsonObject sent = answer;
    for (auto i = sent.begin(); i != sent.end(); ++i) {
        if (!i.value().isObject())
            continue;
        QJsonObject iface = i.value().toObject();
        for (auto p = iface.begin(); p != iface.end(); ++p) {
            if (!p.value().isObject() || !IsFilledPart(p.key()))
                continue;
            QJsonObject part = p.value().toObject();
            for (const QString& groupName : GroupsInOrder(part)) {
                QJsonObject group = part.value(groupName).toObject();
                SentGroup(&group, i.key() + QLatin1Char('.') + p.key() + QLatin1Char('.') + groupName, places);
                part.insert(groupName, group);
            }
            p.value() = part;
        }
        i.value() = iface;
    }
    return sent;
}

QString Reason(const SBeyondPlace& place, const QString& key)
{
    const QString whose = place.cell < 0 ? QStringLiteral("its box") : QStringLiteral("the cells of");
    return QStringLiteral("%1: %2 is outside %3~%4, the ends of %5 \"%6\"")
        .arg(key, place.text.trimmed(), QString::number(place.minimum, 'g', 15), QString::number(place.maximum, 'g', 15),
             whose, place.caption.isEmpty() ? place.member : place.caption);
}

}  // namespace import_judge
