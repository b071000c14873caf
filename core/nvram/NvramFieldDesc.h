#pragma once
// One leaf field of one record, as the NVRAM XML file carries it.
#include <QList>
#include <QString>

struct NvramFieldDesc {
    QString m_name;         // full name: structure members joined by "."
    QString m_type;         // the database's type text
    QString m_size;         // byte size in decimal
    QString m_value;        // the database's value text
    QList<int> m_indexPath; // child indices from the record's root (filled only when asked)
};
