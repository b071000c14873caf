#pragma once
// Plants each kind of value a console tool cannot read into the requests of its commands: a
// text that is no number or no entry, "nan", "inf", a number beyond every record field, a list,
// an object, null and a missing value. Each run must be refused before the handset hears of it:
// exit 2, the member and its value named on stderr, nothing printed and nothing in the journal.
#include <QJsonObject>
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
// turn; in CI a page's test plants a kind of value only in a kind of member, its data type, that
// no page before had it planted in, every page's with QUIL_VALUE_SWEEP_FULL=1). Returns a line
// per run that was not refused as it should be (empty when none); *runs (when set) receives how
// many runs were made.
QStringList SweepUnreadableValues(const QString& program, const QString& profile, const QStringList& pages,
                                  const QStringList& operations, int* runs = nullptr);

// Runs "test PAGE FILE" for each page of `pages` the tool has a model for on the profile with each
// number member of its default request's "cmdIf.request" that the model gives limits (a table
// row's last cell standing for the row) planted in turn at its maximum, one step past it (1, or
// the finest decimal the box shows), its minimum and one step below it (in CI one member of each
// kind of a page, a whole number or a decimal in a box or in a table's cell, stands for the
// page's others; every member with QUIL_VALUE_SWEEP_FULL=1); and "op NAME FILE" for
// each of `operations` with one such member of the first page's request, in turn. A value within
// the limits must be taken: a test goes on to its first test call (where the run is ended), an
// operation to connect, which the handset refuses (exit 3). One beyond them must be refused with
// nothing sent: exit 2, the member, the value and the limits named on stderr, no answer printed
// and no call in the journal beyond the page model's queries (none for an operation). Returns a line per run
// that did otherwise (empty when none); *runs (when set) receives how many runs were made.
// The same sweep also runs, per page: the request with every value of the command's parts left
// out (taken: each takes what a fresh page shows); each range list narrower than its limits,
// under the publisher key that selects it, at the end of an entry (taken) and just past one where
// no entry allows the value (refused, the list named), one key per member in CI and every key and
// entry with QUIL_VALUE_SWEEP_FULL=1; the last cell of each list row of an index table at no
// entry (refused); each label that shows a number, or its publishers' choice, at a word
// (refused): in CI one list row, and one label of each of the two kinds, per page.
QStringList SweepValueLimits(const QString& program, const QString& profile, const QStringList& pages,
                             const QStringList& operations, int* runs = nullptr);
// How many (member, publisher key) range lists of the model's request are narrower than their
// limits.
int NarrowerRangeLists(const QJsonObject& model);

// A request of one member value alone ("bare": the tool takes the rest of the page from the
// handset's model of it), for each test page of `pages` the tool has a model for on the profile
// and each member of its request's single-widget groups but labels: the member named twice; a
// number at a word, at its maximum (taken, unless the box's range list has no entry there), one
// past it, and one past it in the model with that member's limits widened in the file and its
// range lists dropped; a list at no entry, also in the model with its entries joined by it; a
// check box at a word. Every one but the maximum must be refused with exit 2, the member, the
// value and the rule named on stderr, no answer printed and no device call beyond the model's
// queries; the maximum is taken (the run is ended at its first test call), or refused as a value
// for a box the page does not show. In CI one member of a
// page, taken in turn over the pages, and only while it is of a data type no page before had
// planted, so each tool meets every kind of refusal; every member of every page with
// QUIL_BARE_SWEEP_FULL=1. An operation whose FILE is a page's request (the usage's "op NAME
// FILE" Stops) takes each of its page's requests as the page's test does. Returns a line per run
// that did otherwise; *runs (when set) receives how many runs were made.
// ExpectBareValuesRefused also runs each such operation with a file that leaves every value out
// and with its page's model: both send the same calls; and with the first box of its page that
// has limits one past its maximum, the file's limits widened: refused, nothing sent.
QStringList SweepBareValues(const QString& program, const QString& profile, const QStringList& pages, int* runs = nullptr);
void ExpectBareValuesRefused(const QString& program, const QString& profile, const QStringList& pages);

// The two sweeps as a tool's own tests run them, on the example profile `profile` ("lte-v7")
// with the operations of the tool's usage: a failure per run that did not go as it should, and
// one where the tool names no operation or the sweep made fewer runs than its operations take.
// ExpectUnreadableValuesRefused, ExpectValueLimitsHeld and ExpectBareValuesRefused judge
// ReleaseProgramWhereCurrent(program) (see ToolSendSweep.h): the same verdicts in a fraction of
// the sanitized program's time, and this build's program wherever a source changed since.
void ExpectUnreadableValuesRefused(const QString& program, const QString& profile, const QStringList& pages);
void ExpectValueLimitsHeld(const QString& program, const QString& profile, const QStringList& pages);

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

// Of `pages` those with a test of their own (`tests`, a core's TestNames()).
inline QStringList TestPagesOf(const QStringList& pages, const QStringList& tests)
{
    QStringList kept;
    for (const QString& page : pages)
        if (tests.contains(page))
            kept << page;
    return kept;
}

}  // namespace quiltest
