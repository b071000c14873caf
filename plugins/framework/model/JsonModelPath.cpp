#include "framework/model/JsonModelPath.h"
#include "framework/model/CModelTextCache.h"
#include "framework/model/FrameworkLogging.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <cmath>
#include <deque>
#include <utility>

namespace {

// Walks a dotted path key by key without copying what follows each key, so a path of any
// length costs time in proportion to its length.
class CPathWalker {
public:
    explicit CPathWalker(const QString& path) : m_path(path) {}

    // The next key; `IsLast()` tells whether nothing follows it.
    QString NextKey()
    {
        const int dot = m_path.indexOf(QLatin1Char('.'), m_start);
        const int end = dot < 0 ? m_path.size() : dot;
        const QString key = m_path.mid(m_start, end - m_start);
        // A path ending in '.' ends at the key before it.
        m_isLast = dot < 0 || dot + 1 == m_path.size();
        m_start = end + 1;
        return key;
    }
    bool IsLast() const { return m_isLast; }

private:
    const QString& m_path;
    int m_start = 0;
    bool m_isLast = false;
};

bool IsAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

// Paths come from models and object names, which are outside input: every walk is a loop,
// so a path of any length cannot exhaust the stack.
QJsonValue ReadPath(const QJsonObject& obj, const QString& path, bool undefinedForTopKey)
{
    QJsonObject current = obj;
    CPathWalker walker(path);
    for (bool top = true;; top = false) {
        const QJsonValue found = current.value(walker.NextKey());
        if (walker.IsLast()) {
            if (found.isUndefined())
                return (top && undefinedForTopKey) ? QJsonValue(QJsonValue::Undefined) : QJsonValue(QJsonValue::Null);
            return found;
        }
        current = found.toObject();
    }
}

// Walks `path` through objects whose every key must hold a non-null value and writes the
// value that `change` makes of the last one back up the chain. Nothing is written unless the
// whole path exists. Returns the level of the key that was missing, or -1 on success.
//
// Each object on the way is taken out of its parent while the walk goes on below it, so it is
// held once and changes in place; a copy would be made of every object on the path at every
// write otherwise (the models' groups hold hundreds of members, and a page model is written
// member by member).
template <typename FChange>
int RewritePath(QJsonObject& obj, const QString& path, QString* missingKey, FChange change)
{
    QVector<QJsonObject> chain;
    QStringList keys;
    chain.append(obj);
    obj = QJsonObject();
    CPathWalker walker(path);
    int failedLevel = -1;
    for (;;) {
        QJsonObject& current = chain.last();
        const QString key = walker.NextKey();
        const QJsonObject::iterator found = current.find(key);
        if (found == current.end() || IsAbsent(found.value())) {
            *missingKey = key;
            failedLevel = chain.size() - 1;
            break;
        }
        if (walker.IsLast()) {
            found.value() = change(found.value());
            break;
        }
        if (!found.value().isObject()) {
            // What follows a key that holds no object is missing.
            *missingKey = walker.NextKey();
            failedLevel = chain.size();
            break;
        }
        QJsonObject child = found.value().toObject();
        found.value() = QJsonValue();
        keys.append(key);
        chain.append(child);
        child = QJsonObject();
    }
    // Every object goes back where it was taken from, changed or not.
    for (int i = chain.size() - 1; i > 0; --i) {
        chain[i - 1].insert(keys.at(i - 1), chain.at(i));
        chain[i] = QJsonObject();
    }
    obj = chain.first();
    return failedLevel;
}

}  // namespace

QJsonValue GetJsonValueByPath(QJsonObject& obj, const QString& path)
{
    return ReadPath(obj, path, false);
}

QJsonValue GetJsonValueByPathConst(const QJsonObject& obj, const QString& path)
{
    return ReadPath(obj, path, true);
}

bool IsJsonPathMissing(const QJsonObject& obj, const QString& path)
{
    QJsonObject current = obj;
    CPathWalker walker(path);
    for (;;) {
        const QJsonValue found = current.value(walker.NextKey());
        if (IsAbsent(found))
            return true;
        if (walker.IsLast())
            return false;
        current = found.toObject();
    }
}

bool GetJsonBoolByPath(QJsonObject& obj, const QString& path)
{
    return GetJsonValueByPath(obj, path).toString() == QLatin1String("true");
}

int GetJsonIntByPath(QJsonObject& obj, const QString& path)
{
    return GetJsonValueByPath(obj, path).toString().toInt();
}

double GetJsonDoubleByPath(QJsonObject& obj, const QString& path)
{
    return GetJsonValueByPath(obj, path).toString().toDouble();
}

bool IsValidJsonValue(const QJsonValue& value)
{
    return !IsAbsent(value);
}

bool ModifyJsonValueByPath(QJsonObject& obj, const QString& path, const QJsonValue& value, int depth)
{
    QString missingKey;
    const int failedLevel = RewritePath(obj, path, &missingKey, [&value](const QJsonValue&) { return value; });
    if (failedLevel < 0)
        return true;
    qCDebug(lcFrameworkBinding).noquote() << "Error: modify non-existing property" << missingKey;
    // The failure surfaced from a nested level: the outermost call names the whole path.
    if (depth == 0 && failedLevel > 0)
        qCDebug(lcFrameworkBinding).noquote() << "path: " << path;
    return false;
}

bool AddJsonObjectByPath(QJsonObject& obj, const QString& path, QString key, QString memberKey, QJsonValue value)
{
    QString missingKey;
    const int failedLevel = RewritePath(obj, path, &missingKey, [&](const QJsonValue& found) {
        QJsonObject target = found.toObject();
        target.insert(key, QJsonObject{{memberKey, value}});
        return QJsonValue(target);
    });
    if (failedLevel < 0)
        return true;
    qCDebug(lcFrameworkBinding).noquote() << "modify non-existing property" << missingKey;
    return false;
}

bool RemoveJsonValueByPath(QJsonObject& obj, const QString& path, QString key)
{
    const QJsonValue found = GetJsonValueByPath(obj, path);
    if (!IsValidJsonValue(found)) {
        qCDebug(lcFrameworkBinding).noquote() << "Error: modify non-existing property" << path;
        return false;
    }
    QJsonObject target = found.toObject();
    if (IsAbsent(target.value(key))) {
        qCDebug(lcFrameworkBinding).noquote() << "Error: remove non-existing property" << key << "in" << path;
        return false;
    }
    target.remove(key);
    ModifyJsonValueByPath(obj, path, target);
    return true;
}

void InsertModelUpdateResult(QJsonObject& model, bool allCorrect, QString errorMes)
{
    qCDebug(lcFrameworkBinding).noquote() << "======> InsertModelUpdateResult";
    if (!IsJsonPathMissing(model, QStringLiteral("modelIntegrity"))) {
        qCDebug(lcFrameworkBinding).noquote() << "======> Has defined the modelIntegrity: remove it!";
        model.remove(QStringLiteral("modelIntegrity"));
    }
    const QJsonArray messages{errorMes};
    qCDebug(lcFrameworkBinding).noquote() << "======> InsertModelUpdateResult allCorrect: " << allCorrect << "errorMes: " << messages;
    model.insert(QStringLiteral("modelIntegrity"),
                 QJsonObject{{QStringLiteral("integrity"), allCorrect}, {QStringLiteral("messageList"), messages}});
}

void AddModelUpdateResult(QJsonObject& model, bool allCorrect, QString errorMes)
{
    qCDebug(lcFrameworkBinding).noquote() << "AddModelUpdateResult";
    if (IsJsonPathMissing(model, QStringLiteral("modelIntegrity"))) {
        InsertModelUpdateResult(model, allCorrect, errorMes);
        return;
    }
    // A record that lacks one of its keys (a model from outside) is completed rather than
    // left as it is: otherwise a failed step would lose its message and the model would
    // still claim success.
    QJsonObject record = model.value(QStringLiteral("modelIntegrity")).toObject();
    QJsonArray messages = record.value(QStringLiteral("messageList")).toArray();
    messages.append(errorMes);
    qCDebug(lcFrameworkBinding).noquote() << "======> AddModelUpdateResult allCorrect: " << allCorrect << "errorMes: " << messages;
    if (!allCorrect)
        record.insert(QStringLiteral("integrity"), false);
    record.insert(QStringLiteral("messageList"), messages);
    model.insert(QStringLiteral("modelIntegrity"), record);
}

std::string GetEmptyDataModel()
{
    return ToCompactModelText(QJsonObject{{QStringLiteral("emptyModel"), QString()}});
}

std::string GetEmptyDataModelWithError(QString errorMes)
{
    QJsonObject model{{QStringLiteral("emptyModel"), QString()}};
    InsertModelUpdateResult(model, false, errorMes);
    return ToCompactModelText(model);
}

int IndexOfTextInArray(QJsonArray list, QString text)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toString() == text)
            return i;
    }
    return -1;
}

QString AddInterfacePrefix(QString relativePath, bool isCmdIf)
{
    return (isCmdIf ? QStringLiteral("cmdIf.") : QStringLiteral("calDataIf.")) + relativePath;
}

int GetUiIndexByMemberValue(const QJsonObject& model, QString valuePath, bool isCmdIf)
{
    const QString valueKey = QStringLiteral("memberValue");
    const QString propertyKey = QStringLiteral("memberProperty");
    const int valueAt = valuePath.indexOf(valueKey);
    const QString groupTypePath = (valueAt < 0 ? valuePath : valuePath.left(valueAt)) + QStringLiteral("groupType");
    const int groupType = GetJsonValueByPathConst(model, groupTypePath).toInt();
    const QString currentValue = GetJsonValueByPathConst(model, valuePath).toString();

    const QString fullMemberPath = QString(valuePath).replace(valueKey, propertyKey);
    QString memberPath = fullMemberPath;
    if (groupType != 1)
        memberPath = memberPath.left(qMax(0, memberPath.lastIndexOf(QLatin1Char('.'))));

    const QJsonValue member = GetJsonValueByPathConst(model, memberPath);
    const QJsonValue trait = member.toObject().value(QStringLiteral("trait"));
    const QJsonValue dataType = trait.toObject().value(QStringLiteral("dataType"));
    if (!IsValidJsonValue(member) || !IsValidJsonValue(trait) || !IsValidJsonValue(dataType)
        || dataType.toString() != QLatin1String("list")) {
        return -1;
    }

    const QJsonObject subscriber =
        groupType == 1 ? member.toObject() : GetJsonValueByPathConst(model, fullMemberPath).toObject();
    QJsonArray items;
    const QJsonValue subscribeValue = subscriber.value(QStringLiteral("subscribeValue"));
    if (IsValidJsonValue(subscribeValue)) {
        const QString publisherValuePath =
            AddInterfacePrefix(subscribeValue.toString(), isCmdIf).replace(propertyKey, valueKey);
        const QString publisherValue = GetJsonValueByPathConst(model, publisherValuePath).toString();
        const QJsonObject valuePair = trait.toObject().value(QStringLiteral("valuePair")).toObject();
        items = GetJsonValueByPathConst(valuePair, publisherValue).toArray();
    } else {
        items = trait.toObject().value(QStringLiteral("value")).toArray();
    }
    const int index = IndexOfTextInArray(items, currentValue);
    qCDebug(lcFrameworkBinding).noquote() << "----> GetUiIndexByMemberValue <----" << valuePath << " valueForWidget: " << items
                       << " index:" << index;
    return index;
}

namespace {

// A number the text cannot carry (infinite, not a number) is written as null: such a model is
// not what its text reads as, and is never handed over for it.
bool ReadsBackAsItIs(const QJsonValue& value);

bool ReadsBackAsItIs(const QJsonObject& object)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!ReadsBackAsItIs(it.value()))
            return false;
    return true;
}

bool ReadsBackAsItIs(const QJsonValue& value)
{
    switch (value.type()) {
        case QJsonValue::Double:
            return std::isfinite(value.toDouble());
        case QJsonValue::Object:
            return ReadsBackAsItIs(value.toObject());
        case QJsonValue::Array:
            for (const QJsonValue& element : value.toArray())
                if (!ReadsBackAsItIs(element))
                    return false;
            return true;
        default:
            return true;
    }
}

// A request's text is read back after the next one is made (the values handed back before the
// selection asked for), so more than the last text is kept.
constexpr std::size_t kKeptModelTexts = 4;

struct SKeptModelTexts {
    QMutex mutex;
    std::deque<std::pair<std::string, QJsonObject>> texts;  // the newest first
};

SKeptModelTexts& KeptModelTexts()
{
    static SKeptModelTexts kept;
    return kept;
}

}  // namespace

void KeepModelTextObject(const std::string& text, const QJsonObject& model)
{
    // Such a number is written as null: a text without one needs no walk through its model,
    // which a request handed out again would otherwise take every time.
    if (text.empty() || (text.find("null") != std::string::npos && !ReadsBackAsItIs(model)))
        return;
    SKeptModelTexts& kept = KeptModelTexts();
    QMutexLocker lock(&kept.mutex);
    for (auto it = kept.texts.begin(); it != kept.texts.end(); ++it) {
        if (it->first == text) {
            kept.texts.erase(it);
            break;
        }
    }
    kept.texts.emplace_front(text, model);
    if (kept.texts.size() > kKeptModelTexts)
        kept.texts.pop_back();
}

QJsonObject ModelObjectOfText(const std::string& text)
{
    {
        SKeptModelTexts& kept = KeptModelTexts();
        QMutexLocker lock(&kept.mutex);
        for (const auto& [keptText, model] : kept.texts)
            if (keptText == text)
                return model;
    }
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

std::string ToCompactModelText(const QJsonObject& model)
{
    std::string text = QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString();
    KeepModelTextObject(text, model);
    return text;
}

std::string ToCompactModelText(const QJsonObject& model, CModelTextCache& cache)
{
    std::string text = cache.Text(model);
    KeepModelTextObject(text, model);
    return text;
}
