#pragma once
// Fixture values that tell fields apart. A builder that reads one field for another passes a
// test whose fields hold equal values, and names that differ only in their last character
// (hysteresisEnd0, hysteresisEnd1) get equal values from a seed of that character alone, so a
// fixture seeds each field by its whole name and checks that no two fields share a value.
#include <cmath>
#include <cstdint>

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

// The values of a fixture: each field's a number of its whole name within the field's range (a
// multiple of its step), the next free one where another field holds that already, so no two
// fields of one fixture share a value while the range has room. A field whose range is full
// (two bits for eight fields) is crowded: Crowded() names it. Int and Number then repeat a value
// within the range (a page's field must hold one); For and Text answer one below the range, so
// that a record check of the field shows it.
class CDistinctValues {
public:
    // A whole number of [lo, hi].
    std::int64_t Int(const QString& name, std::int64_t lo, std::int64_t hi)
    {
        return static_cast<std::int64_t>(Number(name, double(lo), double(hi), 1.0));
    }
    // A multiple of step within [lo, hi] (lo itself when no multiple is).
    double Number(const QString& name, double lo, double hi, double step)
    {
        const long long first = static_cast<long long>(std::ceil(lo / step));
        const long long last = static_cast<long long>(std::floor(hi / step));
        if (last < first)
            return Hold(name, lo, false);
        const unsigned long long span = static_cast<unsigned long long>(last - first) + 1u;
        unsigned long long k = NameSeed(name) % span;
        for (unsigned long long tries = 0; tries < span; ++tries, k = (k + 1u) % span) {
            const double v = static_cast<double>(first + static_cast<long long>(k)) * step;
            if (!m_taken.contains(Key(v)))
                return Hold(name, v, false);
        }
        return Hold(name, static_cast<double>(first + static_cast<long long>(NameSeed(name) % span)) * step, true);
    }
    // As Int, as a record's whole-number field takes it: minimum - 1 when the field is crowded.
    std::int64_t For(const QString& name, std::int64_t minimum, std::int64_t maximum)
    {
        const std::int64_t v = Int(name, minimum, maximum);
        return m_crowded.contains(name) ? minimum - 1 : v;
    }
    // As For, as the decimal text a page holds.
    QString Text(const QString& name, std::int64_t minimum, std::int64_t maximum)
    {
        return QString::number(For(name, minimum, maximum));
    }
    // Marks a value as held, for a field whose value the fixture fixes (a selector, a flag).
    void Take(std::int64_t value) { m_taken.insert(Key(static_cast<double>(value))); }
    // What each field was given, by name, as text.
    const QMap<QString, QString>& Given() const { return m_given; }
    // The fields that share a value because their range had no other left.
    const QStringList& Crowded() const { return m_crowded; }

private:
    static QString Key(double v) { return QString::number(v, 'g', 17); }
    double Hold(const QString& name, double v, bool crowded)
    {
        if (crowded || m_taken.contains(Key(v)))
            m_crowded << name;
        m_taken.insert(Key(v));
        m_given.insert(name, Key(v));
        return v;
    }
    QSet<QString> m_taken;
    QMap<QString, QString> m_given;
    QStringList m_crowded;
};

}  // namespace quiltest
