/*
 * Compares two snapshots of a handset's state and returns one line of text for each difference,
 * records first and then values. Both passes walk the sorted union of the names in the two
 * snapshots, so the order of the lines is stable and an entry held by only one side is still
 * visited. Nothing is kept between calls.
 */
#include "testsupport/HeldStateChanges.h"

#include <set>

namespace quiltest {

QStringList HeldChanges(const quilsim::HeldState& before, const quilsim::HeldState& after,
                        const HeldRecordAside& isRecordAside, const HeldValueAside& isValueAside)
{
    QStringList changes;
    std::set<std::string> names;
    for (const auto& record : before.records)
        names.insert(record.first);
    for (const auto& record : after.records)
        names.insert(record.first);
    for (const std::string& name : names) {
        const QString shown = QString::fromStdString(name);
        const auto was = before.records.find(name);
        const auto is = after.records.find(name);
        // Reported before `isRecordAside` is asked, so a test cannot leave out a record that
        // disappeared.
        if (is == after.records.end()) {
            changes << QString::fromUtf8("record %1 is gone").arg(shown);
            continue;
        }
        const std::string& end = is->second;
        const std::string* start = was != before.records.end() ? &was->second : nullptr;
        const auto served = after.served.find(name);
        // A record absent from `before` has no earlier bytes, so the served data stands in. If no
        // served size matches, the first one stays and the size line below reports it.
        if (start == nullptr && served != after.served.end() && !served->second.empty()) {
            // The starting data of the size written (a record may be served at more than one).
            start = &served->second.front();
            for (const std::string& data : served->second)
                if (data.size() == end.size())
                    start = &data;
        }
        if (start == nullptr) {
            changes << QString::fromUtf8("record %1 was written without the handset serving it first").arg(shown);
            continue;
        }
        // The predicate may get strings of different lengths, as sizes are compared only
        // afterwards.
        if (*start == end || (isRecordAside && isRecordAside(name, *start, end)))
            continue;
        if (start->size() != end.size()) {
            changes << QString::fromUtf8("record %1: %2 bytes, was %3").arg(shown).arg(end.size()).arg(start->size());
            continue;
        }
        // Neither scan needs a bounds check: the sizes are equal and the contents are not, so some
        // byte stops both. Offsets count from 0, both ends included: "abcd" to "aXcY" gives "2
        // bytes in 1-3 of 4 differ".
        std::size_t first = 0;
        while ((*start)[first] == end[first])
            ++first;
        std::size_t last = start->size() - 1;
        while ((*start)[last] == end[last])
            --last;
        std::size_t differing = 0;
        for (std::size_t k = first; k <= last; ++k)
            differing += (*start)[k] != end[k] ? 1 : 0;
        changes << QString::fromUtf8("record %1: %2 bytes in %3-%4 of %5 differ")
                       .arg(shown)
                       .arg(differing)
                       .arg(first)
                       .arg(last)
                       .arg(start->size());
    }
    std::set<std::string> keys;
    for (const auto& value : before.values)
        keys.insert(value.first);
    for (const auto& value : after.values)
        keys.insert(value.first);
    for (const std::string& key : keys) {
        // Asked by key alone, so it also hides values that were added or removed.
        if (isValueAside && isValueAside(key))
            continue;
        const auto was = before.values.find(key);
        const auto is = after.values.find(key);
        const QString from = was != before.values.end() ? QString::fromStdString(was->second) : QString::fromUtf8("(none)");
        const QString to = is != after.values.end() ? QString::fromStdString(is->second) : QString::fromUtf8("(none)");
        // The three-argument `arg` substitutes in one pass, so a "%1" inside a value is printed as
        // it is.
        if (from != to)
            changes << QString::fromUtf8("value %1: %2 -> %3").arg(QString::fromStdString(key), from, to);
    }
    return changes;
}

}  // namespace quiltest
