#pragma once
// Every box a page lets a person set reaches what the page sends: for each request box of a test
// page (a single-widget group's list, spin box or check box of its form), two values its box
// takes send different calls, through the console tool (which sends what the page's Start sends,
// see ToolWindowTwins.h). A box whose value the record does not carry says so in its form: the
// widget's property "notSentBecause" holds the reason, and the sweep leaves it out. For each
// decimal box, its shown maximum and minimum (the record's ends at decimals that carry them,
// value_kinds::BoxEnds) are sent as the record reads them back: the field that moves
// between them, read as the line through two values inside the limits, gives them back within
// half a step of the box, so no end of a box wraps to another value.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace quiltest {

struct SSendSweep {
    int boxes = 0;       // boxes whose two values were sent
    int unsettable = 0;  // of the cases, those the tool refused: a box a person cannot set there
    int declared = 0;    // boxes whose form says why their record does not carry them
    int decimals = 0;    // decimal boxes whose ends were sent and read back
    QStringList wrong;   // a line per box that sent the same for two values, or an end read back otherwise
};

// The boxes of each test page (`classes`: a core's class names with their page names, of which
// `tests` names those with a test) on each of `profiles` (example handsets), as a fresh page
// stands, with each page of a stack the form's "stack follows" rules switch shown, and with each
// other entry of a list or check box that switches other boxes on or off: every
// `stride`-th case of each handset (a box in such a state), and of its decimal boxes every
// `stride`/4-th (at least the first).
SSendSweep SweepWhatBoxesSend(const QString& program, const QStringList& profiles,
                              const std::vector<std::pair<QString, QString>>& classes, const QStringList& tests, int stride);

// The sweep as a tool's test runs it, on `spread` in CI with every `ciStride`-th case, and with
// QUIL_SEND_SWEEP_FULL=1 on every example handset of the family with every case: a failure per
// wrong line, and one when no box was compared.
void ExpectEveryBoxChangesWhatItSends(const QString& program, const QString& family, const QStringList& spread,
                                      const std::vector<std::pair<QString, QString>>& classes, const QStringList& tests,
                                      int ciStride);

}  // namespace quiltest
