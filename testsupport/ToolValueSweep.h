#pragma once
// Plants each kind of value a console tool cannot read into the requests of its commands: a
// text that is no number or no entry, "nan", "inf", a number beyond every record field, a list,
// an object, null and a missing value. Each run must be refused before the handset hears of it:
// exit 2, the member and its value named on stderr, nothing printed and nothing in the journal.
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace quiltest {

struct SUnreadableValue {
    const char* what;
    QJsonValue value;      // undefined: the value is left out
    const char* shown;     // how the refusal names it
};

// Every kind, in a fixed order.
const QList<SUnreadableValue>& UnreadableValues();

// The operations a tool's usage names ("NAME: a, b, ..."; "x-0 ... x-7" gives both ends).
QStringList ToolOperations(const QString& program);

// Runs "test PAGE FILE" for each page of `pages` the tool has a model for on the profile, and
// "op NAME FILE" for each of `operations` (with the first such page's request), each with every
// unreadable value planted in one member of the page's default request (the member taken in
// turn). Returns a line per run that was not refused as it should be (empty when none); *runs
// (when set) receives how many runs were made.
QStringList SweepUnreadableValues(const QString& program, const QString& profile, const QStringList& pages,
                                  const QStringList& operations, int* runs = nullptr);

}  // namespace quiltest

namespace quiltest {

// The page names of a core's page table, each once, in the table's order.
template <typename Rows>
QStringList PageNamesOf(const Rows& rows)
{
    QStringList names;
    for (const auto& row : rows)
        if (row.pageName != nullptr && !names.contains(QLatin1String(row.pageName)))
            names << QLatin1String(row.pageName);
    return names;
}

}  // namespace quiltest
