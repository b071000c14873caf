#pragma once
// Fixture values that tell fields apart. A builder that reads one field for another passes a
// test whose fields hold equal values, and names that differ only in their last character
// (hysteresisEnd0, hysteresisEnd1) get equal values from a seed of that character alone, so a
// fixture seeds each field by its whole name and checks that no two fields share a value.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quiltest {

// A number of the whole name: names that differ in any one character get different ones (below
// the modulus, most of them still do).
inline unsigned NameSeed(const QString& name)
{
    unsigned hash = 0;
    for (const QChar c : name)
        hash = hash * 131u + c.unicode();
    return hash;
}

// "a and b both 3" for every two names of `values` that hold the same value; empty when every
// value is its name's own.
inline QStringList SharedValues(const QMap<QString, QString>& values)
{
    QStringList shared;
    QMap<QString, QString> owner;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (owner.contains(it.value()))
            shared << QString::fromUtf8("%1 and %2 both %3").arg(owner.value(it.value()), it.key(), it.value());
        else
            owner.insert(it.value(), it.key());
    }
    return shared;
}

// The values of a fixture: each field's an integer of its whole name within the field's range,
// the next free one where another field holds that already, so no two fields of one fixture share
// a value while the range has room (a full range gives repeats, which Given() then shows).
class CDistinctValues {
public:
    long long Int(const QString& name, long long lo, long long hi)
    {
        const unsigned long long span = static_cast<unsigned long long>(hi - lo) + 1u;
        unsigned long long k = NameSeed(name) % span;
        for (unsigned long long tries = 0; tries < span && m_taken.contains(lo + static_cast<long long>(k)); ++tries)
            k = (k + 1u) % span;
        const long long v = lo + static_cast<long long>(k);
        m_taken.insert(v);
        m_given.insert(name, QString::number(v));
        return v;
    }
    // What each field was given, by name, as text.
    const QMap<QString, QString>& Given() const { return m_given; }

private:
    QSet<long long> m_taken;
    QMap<QString, QString> m_given;
};

}  // namespace quiltest
