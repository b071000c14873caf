#pragma once
// The compact JSON text of a page's model, made again and again as the page packages requests:
// the text of each object member that is as it was the last time is reused, so only what
// changed is written anew. The text is QJsonDocument's compact text of the model, byte for byte.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string>

class CModelTextCache {
public:
    std::string Text(const QJsonObject& model);

private:
    struct SNode {
        QJsonValue value;      // what `text` is the text of
        QByteArray text;
        QByteArray keyText;    // the member's name as the text writes it, with its colon
        QHash<QString, SNode> members;
        bool isHeld = false;
    };
    static const QByteArray& ObjectText(const QJsonObject& object, SNode& node);
    static QByteArray ValueText(const QJsonValue& value, SNode& node);

    SNode m_root;
};
