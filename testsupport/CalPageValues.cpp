/*
 * Turns a calibration page's JSON model into a flat list of fields, writes a test value into each,
 * and compares those values with what the page's core answers. CalPageFields builds the list from
 * the groups under calDataIf.data, SeedCalPage writes memberValue, and CalPageShown reads
 * trait.defaultValue from the answer, so the values sent and the values read back sit in different
 * places of the model. CalPageRoundTrip runs these steps around the caller's set and get, and
 * SelectOnCalPage fills the separate config groups. The steps share no state except the field's
 * Name(), which keys the given and shown maps and is what the skip entries match against.
 */
#include "testsupport/CalPageValues.h"

#include <algorithm>
#include <cmath>

#include <QJsonArray>
#include <QLocale>
#include <QJsonDocument>

#include "framework/model/ValueKinds.h"

namespace quiltest {

namespace {

const QString kData = QString::fromUtf8("calDataIf");

// The decimals of the shortest text that reads back as `value`.
int CarriedDecimals(double value)
{
    // For example 0.125 becomes "0.125" and gives 3, while 40 becomes "40", has no point and gives
    // 0. The cap of 15 bounds the decimals later used to format the value.
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const int point = int(text.indexOf(QLatin1Char('.')));
    return point < 0 ? 0 : std::min(int(text.size()) - point - 1, 15);
}

QJsonObject DataGroups(const QJsonObject& model)
{
    // A missing or mistyped level yields an empty object, so callers see a page without groups
    // rather than an error.
    return model.value(kData).toObject().value(QString::fromUtf8("data")).toObject();
}

bool IsNumberKind(const QString& kind)
{
    return kind == QLatin1String("range") || kind == QLatin1String("unsignedRange") ||
           kind == QLatin1String("pointRange");
}

// A number's limits: its trait's own, or those its publisher's value selects where they follow
// another member (a band's frequencies), the first band's when the page's selection picks none.
QJsonObject LimitsOf(const QJsonObject& trait, const QJsonObject& memberValues, const QString& publisher)
{
    const QJsonObject own = trait.value(QString::fromUtf8("value")).toObject();
    const QJsonObject pairs = trait.value(QString::fromUtf8("valuePair")).toObject();
    // A trait with neither kind of limits returns the empty object, and CalPageFields then drops
    // the field because min and max are absent.
    if (!own.isEmpty() || pairs.isEmpty())
        return own;
    const QJsonValue selected = pairs.value(memberValues.value(publisher).toString());
    // QJsonObject iterates in key order, so the first pair is the first by text: "10" comes before
    // "2".
    return selected.isObject() ? selected.toObject() : pairs.begin().value().toObject();
}

// "group6.*" names a whole group, "group3.paH" every cell of a table's member, "group3.paH[2]"
// one cell.
bool Skipped(const QStringList& skip, const QString& name)
{
    const QString member = name.section(QLatin1Char('['), 0, 0);
    // For the ".*" form only the star is cut off and the dot stays in the prefix: "group6.*"
    // matches "group6.x" but not "group60.x".
    return std::any_of(skip.begin(), skip.end(), [&](const QString& entry) {
        return entry == name || entry == member ||
               (entry.endsWith(QLatin1String(".*")) && name.startsWith(entry.left(entry.size() - 1)));
    });
}

}  // namespace

// The decimals are held to 0 to 3 and used as a power of one half: 5 decimals give 0.125, 2 give
// 0.25, 1 gives 0.5 and 0 gives 1. A step finer than the decimals would be rounded when
// SeedCalPage formats the value, and two different values could end up as the same text.
double DefaultStep(const SCalPageField& field)
{
    // 1/8, 1/4, 1/2 or 1: the finest of them that the box's decimals show exactly.
    return std::ldexp(1.0, -std::max(0, std::min(field.decimals, 3)));
}

StepOf FixedStep(double step)
{
    return [step](const SCalPageField&) { return step; };
}

QString SCalPageField::Name() const
{
    // Column -1 marks a single value, so column 0 is already a table cell and is named with "[0]".
    return column < 0 ? group + QLatin1Char('.') + member
                      : QString::fromUtf8("%1.%2[%3]").arg(group, member).arg(column);
}

// Walks groups and members in key order and a table's columns upwards, so the list comes out in
// the same order for the same model. SeedCalPage relies on the ascending columns when it builds a
// table's arrays.
QVector<SCalPageField> CalPageFields(const QJsonObject& model, const QStringList& skip)
{
    QVector<SCalPageField> fields;
    const QJsonObject groups = DataGroups(model);
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        const QJsonObject group = g.value().toObject();
        const QJsonObject properties = group.value(QString::fromUtf8("memberProperty")).toObject();
        const int columns = properties.value(QString::fromUtf8("dimentionCount")).toInt();
        // A group of type 3 without a dimentionCount still counts as a table, but with 0 columns
        // it adds no fields.
        const bool table = group.value(QString::fromUtf8("groupType")).toInt() == 3 || columns > 0;
        const QJsonObject memberValues = group.value(QString::fromUtf8("memberValue")).toObject();
        for (auto m = properties.begin(); m != properties.end(); ++m) {
            // The column count sits among the members as a plain number; only entries that are
            // objects describe a member.
            if (!m.value().isObject())
                continue;
            const QJsonObject property = m.value().toObject();
            // A member that does not mention defaultSupport counts as shown.
            if (property.contains(QString::fromUtf8("defaultSupport")) &&
                property.value(QString::fromUtf8("defaultSupport")).toInt() == 0)
                continue;
            const QJsonObject trait = property.value(QString::fromUtf8("trait")).toObject();
            SCalPageField field;
            field.group = g.key();
            field.member = m.key();
            field.kind = trait.value(QString::fromUtf8("dataType")).toString();
            if (IsNumberKind(field.kind)) {
                // Only the part after the last dot is kept, so "group1.band" gives "band", which
                // is then looked up among this same group's values.
                const QString publisher =
                    property.value(QString::fromUtf8("subscribeValue")).toString().section(QLatin1Char('.'), -1);
                const QJsonObject given = LimitsOf(trait, memberValues, publisher);
                if (!given.contains(QString::fromUtf8("min")) || !given.contains(QString::fromUtf8("max")))
                    continue;
                // The ends its box offers: the limits held to the record field they declare, at
                // the decimals the box shows.
                int shown = field.decimals;
                // Worked out ahead of HeldLimits, which needs the decimals of a pointRange as an
                // argument; the other number kinds pass 0. Later sources win: the field's default
                // of 5, then the limits, then the trait for a single box.
                if (given.contains(QString::fromUtf8("decimals")))
                    shown = given.value(QString::fromUtf8("decimals")).toInt();
                if (!table && trait.contains(QString::fromUtf8("decimals")))
                    shown = trait.value(QString::fromUtf8("decimals")).toInt();
                const QJsonObject limits =
                    value_kinds::HeldLimits(given, field.kind == QLatin1String("pointRange") ? shown : 0);
                // A 32-bit unsigned range gives its limits as texts.
                const auto number = [](const QJsonValue& v) {
                    return v.isString() ? v.toString().toDouble() : v.toDouble();
                };
                field.min = number(limits.value(QString::fromUtf8("min")));
                field.max = number(limits.value(QString::fromUtf8("max")));
                field.base = limits.value(QString::fromUtf8("displayBase")).toInt(10);
                if (limits.contains(QString::fromUtf8("decimals")))
                    field.decimals = limits.value(QString::fromUtf8("decimals")).toInt();
                // A single box takes its decimals from the trait itself, a table cell from the
                // limits.
                if (!table && trait.contains(QString::fromUtf8("decimals")))
                    field.decimals = trait.value(QString::fromUtf8("decimals")).toInt();
            } else if (field.kind == QLatin1String("list")) {
                for (const QJsonValue& entry : trait.value(QString::fromUtf8("value")).toArray())
                    field.offered << entry.toString();
                // Seeding picks an entry by index and the end values take the first or last one,
                // so a field with no entries must not get into the list.
                if (field.offered.isEmpty())
                    continue;
            } else {
                continue;
            }
            if (!table) {
                if (!Skipped(skip, field.Name()))
                    fields << field;
                continue;
            }
            // One field object is reused with its column changed, and the skip test runs for each
            // cell, so "group3.paH[2]" leaves out that cell and keeps its neighbours.
            for (int c = 0; c < columns; ++c) {
                field.column = c;
                if (!Skipped(skip, field.Name()))
                    fields << field;
            }
        }
    }
    return fields;
}

// Numbers are drawn from the caller's `values`, which must not be null, while list entries are
// drawn from a local set per list. Repeats among list entries therefore do not appear in the
// caller's Crowded(). Members without a field keep the memberValue they had.
QMap<QString, QString> SeedCalPage(QJsonObject* model, const QVector<SCalPageField>& fields, CDistinctValues* values,
                                   const StepOf& step)
{
    QMap<QString, QString> given;
    QMap<QString, QJsonObject> memberValues;
    QMap<QString, QMap<QString, QJsonArray>> columns;
    QMap<QStringList, CDistinctValues> entries;  // the members of one list take different entries
    for (const SCalPageField& field : fields) {
        QString text;
        if (field.kind == QLatin1String("list")) {
            text = field.offered.at(int(entries[field.offered].Int(field.Name(), 0, field.offered.size() - 1)));
        } else {
            // The caller's step is asked only for a pointRange; whole kinds always move in steps
            // of 1 and are written without decimals.
            const double s =
                field.kind == QLatin1String("pointRange") ? (step ? step(field) : DefaultStep(field)) : 1.0;
            const double v = values->Number(field.Name(), field.min, field.max, s);
            text = field.kind == QLatin1String("pointRange") ? QString::number(v, 'f', field.decimals)
                                                             : QString::number(v, 'f', 0);
        }
        // Recorded before the conversion to hex below, because the comparison is with the decimal
        // text the page shows: a cell given "255" is sent as "ff".
        given.insert(field.Name(), text);
        // A cell shown in base 16 sends its value so; the page shows it back in decimal.
        if (field.base == 16 && field.column >= 0)
            text = QString::number(text.toULongLong(), 16);
        if (field.column < 0) {
            memberValues[field.group].insert(field.member, text);
        } else {
            QJsonArray& column = columns[field.group][field.member];
            // Pads the cells that were skipped so that each value lands at its own index: with
            // columns 0 and 2 given, the array is the first value, an empty text, the second
            // value. This holds only while a member's fields arrive in ascending column order.
            while (column.size() < field.column)
                column.append(QString());
            column.append(text);
        }
    }
    QJsonObject dataIf = model->value(kData).toObject();
    QJsonObject groups = dataIf.value(QString::fromUtf8("data")).toObject();
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        QJsonObject group = g.value().toObject();
        QJsonObject set = group.value(QString::fromUtf8("memberValue")).toObject();
        for (auto v = memberValues[g.key()].begin(); v != memberValues[g.key()].end(); ++v)
            set.insert(v.key(), v.value());
        for (auto c = columns[g.key()].begin(); c != columns[g.key()].end(); ++c)
            set.insert(c.key(), c.value());
        group.insert(QString::fromUtf8("memberValue"), set);
        // The JSON objects taken out above are copies, so each level has to be put back into its
        // parent: the group here, then the groups into calDataIf, then that into the model.
        // Without any one of these the seeded values would be lost.
        g.value() = group;
    }
    dataIf.insert(QString::fromUtf8("data"), groups);
    model->insert(kData, dataIf);
    return given;
}

QMap<QString, QString> CalPageShown(const QJsonObject& model, const QVector<SCalPageField>& fields)
{
    QMap<QString, QString> shown;
    const QJsonObject groups = DataGroups(model);
    for (const SCalPageField& field : fields) {
        const QJsonValue value = groups.value(field.group)
                                     .toObject()
                                     .value(QString::fromUtf8("memberProperty"))
                                     .toObject()
                                     .value(field.member)
                                     .toObject()
                                     .value(QString::fromUtf8("trait"))
                                     .toObject()
                                     .value(QString::fromUtf8("defaultValue"));
        // A value that is no array, or an array too short for the column, gives an undefined cell.
        // That and any cell that is not text are shown as "(none)", so a missing field turns up as
        // a difference.
        const QJsonValue cell = field.column < 0 ? value : value.toArray().at(field.column);
        shown.insert(field.Name(), cell.isString() ? cell.toString() : QString::fromUtf8("(none)"));
    }
    return shown;
}

QStringList CalPageDifferences(const QMap<QString, QString>& given, const QMap<QString, QString>& shown,
                               const QStringList& skip)
{
    QStringList differences;
    // Only given fields are walked, in name order; a field that is shown but was never given is
    // not reported.
    for (auto g = given.begin(); g != given.end(); ++g) {
        if (Skipped(skip, g.key()))
            continue;
        const QString back = shown.value(g.key(), QString::fromUtf8("(none)"));
        bool givenNumber = false;
        bool backNumber = false;
        const double a = g.value().toDouble(&givenNumber);
        const double b = back.toDouble(&backNumber);
        // A text at fewer decimals than the value held stands for the held value it rounds to (a
        // box's end at its decimals, the record's extreme word).
        const int point = int(g.value().indexOf(QLatin1Char('.')));
        const int decimals = point < 0 ? 0 : int(g.value().size()) - point - 1;
        // The tolerance follows the decimals of the given text. "1.5" allows 0.05, so 1.54 passes
        // and 1.56 does not; "5" allows 0.5, which still tells neighbouring whole numbers apart.
        // The factor just above 1 in the test keeps a difference of exactly half a step from
        // failing through floating-point rounding.
        const double halfStep = 0.5 * std::pow(10.0, -decimals);
        const bool same = givenNumber ? backNumber && (std::fabs(a - b) < 1e-9 || std::fabs(a - b) <= halfStep * (1 + 1e-9))
                                      : back == g.value();
        if (!same)
            differences << QString::fromUtf8("%1 gave %2, shows %3").arg(g.key(), g.value(), back);
    }
    return differences;
}

QStringList CrowdedBeyond(const QStringList& crowded, const QStringList& members)
{
    QStringList beyond;
    for (const QString& field : crowded) {
        // "group3.vm03[2]" is reduced to "vm03". The test below tries that name and then the name
        // without its last character, "vm0"; only one character is dropped, so "vm012" is not
        // covered by "vm0".
        const QString member = field.section(QLatin1Char('.'), 1).section(QLatin1Char('['), 0, 0);
        if (!members.contains(member) && !members.contains(member.left(member.size() - 1)))
            beyond << field;
    }
    return beyond;
}

// `chosen` is keyed by the bare member name, so an entry applies in every config group that has
// such a member, and a name found in none is ignored. A chosen value wins over one already
// selected, and that wins over the default.
void SelectOnCalPage(QJsonObject* model, const QMap<QString, QString>& chosen)
{
    QJsonObject dataIf = model->value(kData).toObject();
    QJsonObject config = dataIf.value(QString::fromUtf8("config")).toObject();
    for (auto g = config.begin(); g != config.end(); ++g) {
        QJsonObject group = g.value().toObject();
        QJsonObject selection = group.value(QString::fromUtf8("memberValue")).toObject();
        const QJsonObject properties = group.value(QString::fromUtf8("memberProperty")).toObject();
        for (auto m = properties.begin(); m != properties.end(); ++m) {
            if (!m.value().isObject())
                continue;
            if (chosen.contains(m.key()))
                selection.insert(m.key(), chosen.value(m.key()));
            else if (!selection.contains(m.key()))
                selection.insert(m.key(), m.value()
                                              .toObject()
                                              .value(QString::fromUtf8("trait"))
                                              .toObject()
                                              .value(QString::fromUtf8("defaultValue")));
        }
        // A list whose entries follow another member's value (the PCLs of the band) takes a
        // middle one of those its publisher's value offers, where its default is none of them.
        for (auto m = properties.begin(); m != properties.end(); ++m) {
            const QJsonObject property = m.value().toObject();
            const QString publisher =
                property.value(QString::fromUtf8("subscribeValue")).toString().section(QLatin1Char('.'), -1);
            const QJsonObject pairs =
                property.value(QString::fromUtf8("trait")).toObject().value(QString::fromUtf8("valuePair")).toObject();
            const QJsonArray entries = pairs.value(selection.value(publisher).toString()).toArray();
            if (publisher.isEmpty() || chosen.contains(m.key()) || entries.isEmpty() ||
                entries.contains(selection.value(m.key())))
                continue;
            selection.insert(m.key(), entries.at(entries.size() / 2));
        }
        group.insert(QString::fromUtf8("memberValue"), selection);
        g.value() = group;
    }
    dataIf.insert(QString::fromUtf8("config"), config);
    model->insert(kData, dataIf);
}

SCalRoundTrip CalPageRoundTrip(QJsonObject model, ECalPageValues values,
                               const std::function<void(const std::string&)>& set,
                               const std::function<std::string(const std::string&)>& get, const StepOf& step)
{
    SCalRoundTrip trip;
    trip.fields = CalPageFields(model);
    CDistinctValues distinct;
    if (values == ECalPageValues::Distinct) {
        trip.given = SeedCalPage(&model, trip.fields, &distinct, step);
        trip.crowded = distinct.Crowded();
    } else {
        const bool top = values == ECalPageValues::Maximum;
        QVector<SCalPageField> ends = trip.fields;
        for (SCalPageField& field : ends) {
            if (field.kind == QLatin1String("list")) {
                field.offered = QStringList{top ? field.offered.last() : field.offered.first()};
                continue;
            }
            // The end itself, as its box offers it: a box ends at a value its record holds, so
            // the end typed is the end stored.
            const double v = top ? field.max : field.min;
            field.min = v;
            field.max = v;
            if (field.kind == QLatin1String("pointRange"))
                field.decimals = std::max(field.decimals, CarriedDecimals(v));
        }
        trip.given = SeedCalPage(&model, ends, &distinct, FixedStep(1e-9));
    }
    const std::string text = QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString();
    set(text);
    trip.shown = CalPageShown(QJsonDocument::fromJson(QByteArray::fromStdString(get(text))).object(), trip.fields);
    return trip;
}

SCalRoundTrip CalPageRoundTrip(QJsonObject model, const std::function<void(const std::string&)>& set,
                               const std::function<std::string(const std::string&)>& get, const StepOf& step)
{
    return CalPageRoundTrip(std::move(model), ECalPageValues::Distinct, set, get, step);
}

}  // namespace quiltest
