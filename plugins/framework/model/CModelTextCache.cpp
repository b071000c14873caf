#include "framework/model/CModelTextCache.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <iterator>

namespace {

// A member's name as QJsonDocument writes it, followed by its colon.
QByteArray KeyText(const QString& key)
{
    const QByteArray text = QJsonDocument(QJsonObject{{key, QJsonValue()}}).toJson(QJsonDocument::Compact);
    // {"key":null}
    return text.mid(1, text.size() - 6);
}

// A value that is not an object, as QJsonDocument writes it inside a container.
QByteArray LeafText(const QJsonValue& value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

}  // namespace

std::string CModelTextCache::Text(const QJsonObject& model)
{
    return ObjectText(model, m_root).toStdString();
}

const QByteArray& CModelTextCache::ObjectText(const QJsonObject& object, SNode& node)
{
    // Equal objects that share their data compare at once; a model parsed anew is compared
    // member by member, which is still far less work than writing it.
    if (node.isHeld && node.value.isObject() && node.value.toObject() == object)
        return node.text;
    // An object met for the first time has no text to reuse: written whole, it costs one pass of
    // the document writer instead of a node per member. Its members get nodes of their own the
    // first time it changes, so only a part that changes is written member by member.
    if (!node.isHeld || !node.value.isObject()) {
        node.members.clear();
        node.value = object;
        node.text = QJsonDocument(object).toJson(QJsonDocument::Compact);
        node.isHeld = true;
        return node.text;
    }
    QByteArray text;
    text.reserve(node.text.size() + 64);
    text += '{';
    // Members are looked up where they are kept rather than moved into a new table: a page's
    // groups keep their members from one request to the next, and each move cost an allocation
    // per member of every object on the way to a changed value. The nodes of members the
    // object no longer has are dropped afterwards.
    bool isFirst = true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        auto found = node.members.find(key);
        if (found == node.members.end())
            found = node.members.insert(key, SNode());
        SNode& member = *found;
        if (member.keyText.isEmpty())
            member.keyText = KeyText(key);
        if (!isFirst)
            text += ',';
        isFirst = false;
        text += member.keyText;
        text += ValueText(it.value(), member);
    }
    text += '}';
    if (node.members.size() > object.size()) {
        for (auto it = node.members.begin(); it != node.members.end();)
            it = object.contains(it.key()) ? std::next(it) : node.members.erase(it);
    }
    node.value = object;
    node.text = std::move(text);
    node.isHeld = true;
    return node.text;
}

QByteArray CModelTextCache::ValueText(const QJsonValue& value, SNode& node)
{
    if (value.isObject())
        return ObjectText(value.toObject(), node);
    if (node.isHeld && node.value == value)
        return node.text;
    node.members.clear();
    node.value = value;
    node.text = LeafText(value);
    node.isHeld = true;
    return node.text;
}
