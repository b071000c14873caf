#include "framework/model/RequestValueCheck.h"

#include <cmath>
#include <cstdint>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

#include "framework/model/JsonModelPath.h"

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

namespace {

const char* const kParts[][2] = {{"cmdIf", "request"}, {"cmdIf", "response"}, {"calDataIf", "config"}, {"calDataIf", "data"}};

// A value as the refusal names it: a text in quotes, anything else as its JSON.
QString Shown(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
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

// A whole number in decimal that fits a 32-bit field, signed or unsigned (the widest a page's
// integer member is sent in).
bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    return ok && value >= qlonglong(INT32_MIN) && value <= qlonglong(UINT32_MAX);
}

bool IsDecimal(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

// What a member's widget takes its entries or limits from, as the page picks it: the trait's
// `value`, or the `valuePair` entry that its publishers' values in the request select (one
// publisher's text, or several joined by ",").
struct SSelection {
    QJsonValue content;   // undefined when the model holds no entry for the key
    QString publishers;   // empty for the trait's own `value`
    QString key;
};

SSelection Selected(const QJsonObject& model, const QJsonObject& property, const QString& iface)
{
    const QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
    const QString subscribe = property.value(QStringLiteral("subscribeValue")).toString();
    const QJsonArray subscribeList = property.value(QStringLiteral("subscribeValueList")).toArray();
    if (subscribe.isEmpty() && subscribeList.isEmpty())
        return {trait.value(QStringLiteral("value")), QString(), QString()};
    const auto valueOf = [&](QString path) {
        path.replace(QStringLiteral("memberProperty"), QStringLiteral("memberValue"));
        return GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path).toString();
    };
    SSelection selection;
    if (!subscribe.isEmpty()) {
        selection.publishers = subscribe.section(QLatin1Char('.'), -1);
        selection.key = valueOf(subscribe);
    } else {
        // The page joins the publishers it has, each once, in the list's order.
        QStringList names;
        QStringList texts;
        for (const QJsonValue& entry : subscribeList) {
            const QString path = entry.toString();
            if (!GetJsonValueByPathConst(model, iface + QLatin1Char('.') + path + QStringLiteral(".trait.dataType")).isString())
                continue;
            names << path.section(QLatin1Char('.'), -1);
            texts << valueOf(path);
        }
        selection.publishers = names.join(QStringLiteral(", "));
        selection.key = texts.join(QLatin1Char(','));
    }
    // A key holding "." names no entry: the page reads it as a path.
    const QJsonObject pairs = trait.value(QStringLiteral("valuePair")).toObject();
    if (!selection.key.contains(QLatin1Char('.')))
        selection.content = pairs.value(selection.key);
    return selection;
}

// The entries a list member offers, as its widget would: its publishers' values pick them from
// the value pairs.
QStringList Entries(const QJsonObject& model, const QJsonObject& property, const QString& iface)
{
    QStringList texts;
    for (const QJsonValue& item : Selected(model, property, iface).content.toArray())
        texts << item.toString();
    return texts;
}

// What is wrong with a number or boolean text of `dataType`; empty when it reads as its kind
// (any text for the other kinds).
QString CheckText(const QString& dataType, const QJsonValue& value, const QString& valuePath)
{
    const QString text = value.toString();
    if (dataType == QLatin1String("boolean")) {
        if (text != QLatin1String("true") && text != QLatin1String("false"))
            return QStringLiteral("the value %1 of %2 is neither \"true\" nor \"false\"").arg(Shown(value), valuePath);
        return QString();
    }
    if (dataType == QLatin1String("unsignedRange")) {
        // An unsigned cell is sent in the base it shows, 10 or 16.
        QString digits = text.trimmed();
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            digits = digits.mid(2);
        bool ok = false;
        const qulonglong number = digits.toULongLong(&ok, 16);
        if (!ok || number > qulonglong(UINT32_MAX))
            return QStringLiteral("the value %1 of %2 is not an unsigned number of at most 32 bits").arg(Shown(value), valuePath);
        return QString();
    }
    const bool isDecimal = dataType == QLatin1String("pointRange");
    if (!isDecimal && !dataType.contains(QLatin1String("range"), Qt::CaseInsensitive))
        return QString();
    if (isDecimal ? !IsDecimal(text) : !IsWholeNumber(text))
        return QStringLiteral("the value %1 of %2 is not %3")
            .arg(Shown(value), valuePath,
                 isDecimal ? QStringLiteral("a finite decimal number") : QStringLiteral("a whole number of at most 32 bits"));
    // What no record field holds is refused whatever the page's limits.
    if (isDecimal && std::fabs(text.trimmed().toDouble()) >= 2147483648.0)
        return QStringLiteral("the value %1 of %2 is beyond every field it is sent in").arg(Shown(value), valuePath);
    return QString();
}

// A limit as the refusal names it.
QString LimitText(double limit)
{
    return QString::number(limit, 'g', 15);
}

// What is wrong with a number text that reads as its kind but lies outside the limits its widget
// takes (`property` the member's or the table row's); empty when it lies within them, and when
// the model holds no limits for it (its widget then takes them from the target or a publisher the
// request does not carry). The spin box would show such a value as its nearest limit, so the
// handset would get another value than the request names.
QString CheckLimits(const QJsonObject& model, const QString& iface, const QJsonObject& property, const QString& dataType,
                    const QJsonValue& value, const QString& valuePath)
{
    if (dataType != QLatin1String("range") && dataType != QLatin1String("pointRange"))
        return QString();
    const SSelection selection = Selected(model, property, iface);
    const QJsonObject limits = selection.content.toObject();
    const QJsonValue min = limits.value(QStringLiteral("min"));
    const QJsonValue max = limits.value(QStringLiteral("max"));
    if (!min.isDouble() || !max.isDouble())
        return QString();
    const QString text = value.toString().trimmed();
    const double number = dataType == QLatin1String("range") ? double(text.toLongLong()) : text.toDouble();
    if (number >= min.toDouble() && number <= max.toDouble())
        return QString();
    QString wrong = QStringLiteral("the value %1 of %2 is outside its limits %3 to %4")
                        .arg(Shown(value), valuePath, LimitText(min.toDouble()), LimitText(max.toDouble()));
    if (!selection.publishers.isEmpty())
        wrong += QStringLiteral(" (those of %1 \"%2\")").arg(selection.publishers, selection.key);
    return wrong;
}

// What is wrong with one member's value; empty when it reads as its kind (and, in a request,
// lies within its limits).
QString CheckMember(const QJsonObject& model, const QString& iface, bool limited, const QString& groupPath, const QString& name,
                    const QJsonObject& property, const QJsonObject& values)
{
    const QString valuePath = groupPath + QStringLiteral(".memberValue.") + name;
    const QString dataType = property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("dataType")).toString();
    const bool isLabel = dataType == QLatin1String("label");
    if (!values.contains(name))
        return isLabel ? QString() : valuePath + QStringLiteral(" has no value");
    const QJsonValue value = values.value(name);
    if (!value.isString())
        return QStringLiteral("the value %1 of %2 is not a text").arg(Shown(value), valuePath);
    if (dataType == QLatin1String("list")) {
        // A list whose entries the model does not hold (they come from its publishers' lists)
        // is read as its text.
        const QStringList entries = Entries(model, property, iface);
        if (!entries.isEmpty() && !entries.contains(value.toString()))
            return QStringLiteral("the value %1 of %2 is none of the entries it offers (%3)")
                .arg(Shown(value), valuePath, entries.join(QStringLiteral(", ")));
        return QString();
    }
    const QString wrong = CheckText(dataType, value, valuePath);
    if (!wrong.isEmpty() || !limited)
        return wrong;
    return CheckLimits(model, iface, property, dataType, value, valuePath);
}

// The values of an index table: a list of texts per row member, each of the row's kind (and, in
// a request, within the row's limits).
QString CheckTable(const QJsonObject& model, const QString& iface, bool limited, const QString& groupPath,
                   const QJsonObject& properties, const QJsonObject& values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString valuePath = groupPath + QStringLiteral(".memberValue.") + it.key();
        const QJsonObject property = properties.value(it.key()).toObject();
        const QString dataType = property.value(QStringLiteral("trait")).toObject().value(QStringLiteral("dataType")).toString();
        const auto checkCell = [&](const QJsonValue& cell, const QString& cellPath) {
            if (dataType == QLatin1String("list"))
                return QString();
            const QString wrong = CheckText(dataType, cell, cellPath);
            if (!wrong.isEmpty() || !limited)
                return wrong;
            return CheckLimits(model, iface, property, dataType, cell, cellPath);
        };
        // A row of one text (a member the table's form shows on its own) reads as that cell.
        if (it.value().isString()) {
            const QString wrong = checkCell(it.value(), valuePath);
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
            const QString wrong = checkCell(cells.at(i), cellPath);
            if (!wrong.isEmpty())
                return wrong;
        }
    }
    return QString();
}

QString CheckGroup(const QJsonObject& model, const QString& iface, bool limited, const QString& groupPath, const QJsonObject& group)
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
        return CheckTable(model, iface, limited, groupPath, properties, values);
    if (!groupType.isUndefined() && groupType.toInt() != 1)
        return QString();
    // A group without values (a model as the tool prints it) is left to the builders' reading
    // of what it has; a group that has values has one for each member.
    for (auto it = properties.begin(); it != properties.end() && valuesValue.isObject(); ++it) {
        const QString wrong = CheckMember(model, iface, limited, groupPath, it.key(), it.value().toObject(), values);
        if (!wrong.isEmpty())
            return wrong;
    }
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!properties.contains(it.key()) && !it.value().isString())
            return QStringLiteral("the value %1 of %2.memberValue.%3 is not a text").arg(Shown(it.value()), groupPath, it.key());
    return QString();
}

}  // namespace

QString FirstUnreadableValue(const QJsonObject& model)
{
    for (const auto& part : kParts) {
        const QString iface = QLatin1String(part[0]);
        const QJsonObject groups = model.value(iface).toObject().value(QLatin1String(part[1])).toObject();
        // Only a command's request is what the engineer sets for the handset; a response, and
        // calibration data that the handset keeps, may hold a value beyond the page's limits,
        // which the tools pass on as they read it.
        const bool limited = iface == QLatin1String("cmdIf") && QLatin1String(part[1]) == QLatin1String("request");
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            if (!it.value().isObject())
                continue;
            const QString wrong = CheckGroup(model, iface, limited, iface + QLatin1Char('.') + QLatin1String(part[1]) + QLatin1Char('.') + it.key(),
                                             it.value().toObject());
            if (!wrong.isEmpty())
                return wrong;
        }
    }
    return QString();
}

}  // namespace request_check
