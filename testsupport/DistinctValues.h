#pragma once
// Fixture values that tell a record's fields apart. A field's value comes from its whole name
// (group and member, element index included), so names that differ only in one character
// (hysteresisEnd0, hysteresisEnd1; group1.vrbStart, group3.vrbStart) get unrelated values, and
// one set of values never hands the same value to two names: a builder that reads or writes one
// field for another shows it in the field checked back.
#include <cstdint>
#include <set>

#include <QString>

namespace quiltest {

// A number of the whole name.
inline std::uint32_t NameSeed(const QString& name)
{
    std::uint32_t hash = 0;
    for (const QChar c : name)
        hash = hash * 131u + c.unicode();
    return hash;
}

// Whole numbers within a field's range, one per name, no two alike across the set.
class CDistinctValues {
public:
    // A value of [minimum, maximum] from the name's seed; when another name holds it, the next
    // free one above (wrapping to the minimum). The range must hold a value no name has yet.
    std::int64_t For(const QString& name, std::int64_t minimum, std::int64_t maximum)
    {
        const std::uint64_t span = std::uint64_t(maximum - minimum) + 1u;
        std::int64_t value = minimum + std::int64_t(NameSeed(name) % span);
        for (std::uint64_t tried = 0; m_taken.count(value) != 0; ++tried) {
            if (tried == span)
                return minimum - 1;  // no free value: a value outside the range shows it
            value = value == maximum ? minimum : value + 1;
        }
        m_taken.insert(value);
        return value;
    }
    // As For, as the decimal text a page holds.
    QString Text(const QString& name, std::int64_t minimum, std::int64_t maximum)
    {
        return QString::number(For(name, minimum, maximum));
    }
    // Marks a value as held, for a field whose value the fixture fixes (a selector, a flag).
    void Take(std::int64_t value) { m_taken.insert(value); }

private:
    std::set<std::int64_t> m_taken;
};

}  // namespace quiltest
