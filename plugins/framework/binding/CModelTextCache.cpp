#include "framework/binding/CModelTextCache.h"

#include <QJsonArray>
#include <QJsonDocument>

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
    QByteArray text;
    text.reserve(node.text.size() + 64);
    text += '{';
    QHash<QString, SNode> members;
    members.reserve(object.size());
    bool isFirst = true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        SNode member = node.members.take(it.key());
        if (member.keyText.isEmpty())
            member.keyText = KeyText(it.key());
        if (!isFirst)
            text += ',';
        isFirst = false;
        text += member.keyText;
        text += ValueText(it.value(), member);
        members.insert(it.key(), std::move(member));
    }
    text += '}';
    node.members = std::move(members);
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
