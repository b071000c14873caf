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
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace quiltest {

struct SSendSweep {
    int boxes = 0;       // boxes whose two values were sent
    int unreached = 0;   // boxes no state of the page lets a person set on the handset
    int declared = 0;    // boxes whose form says why their record does not carry them
    int steering = 0;    // lists whose other value changed only the entries the boxes they steer offer
    int decimals = 0;    // decimal boxes whose ends were sent and read back
    int states = 0;      // states of the pages the boxes were set in
    QStringList wrong;   // a line per box that sent the same for two values, an end read back
                         // otherwise, or a value its box takes that the tool refused
};

// The boxes of each test page (`classes`: a core's class names with their page names, of which
// `tests` names those with a test) on each of `profiles` (example handsets), as a fresh page
// stands, with each page of a stack the form's "stack follows" rules switch shown, with each
// other entry of a list or check box that switches other boxes on or off, and for a box none of
// those states lets a person set, the choices of its publishers that reach it (a band, its route
// type, a route, a CAL type): a box is a case in a state where the page takes another value of it
// (judged as the tool judges a request), and the tool must take it too. With `everyBoxOnce` (CI)
// each page class on the first handset that offers it, each of its boxes in the first state
// that reaches it; else every `stride`-th case of each handset. Of the decimal boxes every
// `stride`/4-th (at least the first) also has its ends sent.
SSendSweep SweepWhatBoxesSend(const QString& program, const QStringList& profiles,
                              const std::vector<std::pair<QString, QString>>& classes, const QStringList& tests, int stride,
                              bool everyBoxOnce = false);

// When a file a release build of the checkout at `checkout` is made of last changed: any file of
// it but its hidden ones, its build trees (a folder with a CMakeCache.txt, and build/ with the
// logs the builds write there) and what only a build with the tests holds (the tests/ folders,
// testsupport/, fuzz/, bench/). Invalid when there is no such file.
QDateTime LastReleaseSourceChange(const QString& checkout);

// `release` (a program of a release build) where it is a program built at or after
// `lastSourceChange`, else `program`.
QString ProgramWhereCurrent(const QString& program, const QString& release, const QDateTime& lastSourceChange);

// The console program `program` of the release build (ReleaseBinDir()) where it was built after
// the last change to the checkout's files it is made of (LastReleaseSourceChange of SourceDir(),
// asked once per test program), whichever build came first, else `program` (this build's): the
// optimised program sends what ships, in a fraction of the sanitized one's time.
QString ReleaseProgramWhereCurrent(const QString& program);

// The sweep as a tool's test runs it, on ReleaseProgramWhereCurrent(program): in CI on every
// example handset of the family (`spread` first) with every box once, the decimal ends of every
// `ciStride`/4-th; with QUIL_SEND_SWEEP_FULL=1 every case on every example handset of the
// family: a failure per wrong line, and one when no box was compared.
void ExpectEveryBoxChangesWhatItSends(const QString& program, const QString& family, const QStringList& spread,
                                      const std::vector<std::pair<QString, QString>>& classes, const QStringList& tests,
                                      int ciStride);

}  // namespace quiltest
