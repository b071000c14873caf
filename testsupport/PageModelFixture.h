#pragma once
// Small page models for the request builder tests of every RF plug-in: members by group with
// their current texts, and the lists a list member offers; the bytes of a target record.
#include <initializer_list>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

struct SPageModelMember {
    int group;
    QString name;
    QString value;
    QStringList offered;    // a list member's offered texts; empty: a plain member
    bool response = false;  // under cmdIf.response instead of cmdIf.request
};

// A test page's model (cmdIf request and response groups) holding these members.
QJsonObject MakePageModel(std::initializer_list<SPageModelMember> members);
QJsonObject MakePageModel(const std::vector<SPageModelMember>& members);
// Puts a table column (an array of texts) as the member's value.
void SetPageModelColumn(QJsonObject* page, int group, const QString& name, const QStringList& entries);

template <typename Record>
QByteArray RecordBytes(const Record& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof(Record)));
}

// Lowercase hex of a record, as the simulated target journals it.
template <typename Record>
QString RecordHex(const Record& record)
{
    return QString::fromLatin1(RecordBytes(record).toHex());
}
