#pragma once
// Reader of page data models. The cores and capability updaters derive from it; it keeps the
// document it read last.
#include <QJsonObject>

class QByteArray;
class QFile;
class QString;

class IJsonModel {
public:
    // Reads one model resource. On success `model` and the reader's own object receive the
    // document's root object (empty when the root is not an object); on failure both stay.
    bool ReadDataModel(QFile& file, QJsonObject& model);
    // The same over a model's text already read; name says where it came from in the log.
    bool ReadDataModelText(const QByteArray& bytes, const QString& name, QJsonObject& model);

    const QJsonObject& GetLastDataModel() const { return m_dataModel; }

protected:
    QJsonObject m_dataModel;
};
