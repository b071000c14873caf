#pragma once
// A console tool's request against the window's: for each page of a core's page table that a
// handset offers, the device calls the tool's "test PAGE" sends with the page's model (as "model
// PAGE" prints it) as its request, and those the plug-in's window (in QuilHost) sends when its
// Start ("m_start") is pressed on a fresh page. The calls compared are those of the functions
// the tool's test calls beyond what its model asked; they must be the same, byte for byte.
#include <QString>
#include <QList>
#include <QStringList>

#include <utility>
#include <vector>

namespace quiltest {

struct SToolWindowTwins {
    int pages = 0;       // pages compared
    int differing = 0;   // of them, those whose calls differ
    int startless = 0;   // pages the window shows without an "m_start", or the tool sends nothing for
    int unchanged = 0;   // pages with no member a person can change (with changed values)
    int refused = 0;     // cases whose value the window's step refuses and the tool refuses alike
    QStringList wrong;   // a line per differing page, both sides' calls with it
};

// Which values both sides send. Fresh: none given, the model as the request, a fresh page's
// Start. Changed: every member of the request's single-widget groups that a person can change on
// the page (its box shown, on, not switched by another member, a list, spin box or check box)
// takes a value other than the one its box shows then, one its box takes (the other check state,
// the next entry its list offers, a number one up or down or at a limit, within its limits and
// range list), publishers first (what subscribes to them takes what their choice gives it); the
// window gets them through "set" steps before its Start, the tool as the request's values.
// Choices: every entry of every list a person can change on the page (band, route, mode,
// bandwidth, carrier count, path type...) other than the one a fresh page shows, one run each,
// the rest as a fresh page shows it. Of the test pages a handset offers only every `stride`-th is
// compared (of the choices, every `stride`-th of them all). A "set" step ends the typing as a
// person does, so a box's own rule runs: where it moved the value (QuilHost's "Set" line), the
// tool must refuse the request, naming the value the page sends instead.
// Refusals: what the window's step refuses as a fresh page stands, of each entry the model lists
// for a list a person can change (an entry the window's list offers is left to the choices), and
// another value for each other list, spin box or check box of the request's single-widget groups
// (one hidden, off, not supported or switched by another member), and of each table of the request
// another value of each row's first cell (a row off, a table hidden) and of the cells about the
// count of a table whose columns follow a count box, and of each spin box a person can change
// whose range list keeps out a number within its limits such a number (the page's rule moves it
// when the typing ends: "the page would make it N", which the tool refuses as "the page would send
// N"); the window asked of them all
// (a handset's pages in one window, nothing set), the tool given the model with that value
// alone, no window run for it: it refuses each the window refuses, exit 2 with the value's path
// and the window's reason (hidden, disabled, not offered) on stderr and nothing sent; one the
// window takes that the model does not offer is compared as a choice. Of them every `stride`-th,
// and the first of each reason on each handset.
struct STwinValues {
    bool changed = false;
    int stride = 1;
    bool choices = false;
    bool refusals = false;
};

// `classes`: each class name of the core's page table with its page name. `profiles`: the
// example handsets (examples/profiles/<name>.ini).
// The tool's side of every comparison here (CompareToolWithWindow, CompareChoicesWithWindow,
// CompareStopsWithWindow) runs ReleaseProgramWhereCurrent(program) (see ToolSendSweep.h).
SToolWindowTwins CompareToolWithWindow(const QString& program, const QString& plugin, const QStringList& profiles,
                                       const std::vector<std::pair<QString, QString>>& classes,
                                       const STwinValues& values = {});

// Named choices on one page of one handset: each member (its path below "cmdIf.", as
// "request.group1.memberProperty.band"; a table's cell by its row's path and column, as
// "request.group5.memberProperty.dlFreq[0]", typed into the cell, the tool given the row's cells up
// to the last one typed; "dlFreq[]": the tool given the row without a cell, the window left as it
// shows it) set to its value in turn, as a person sets them, the rest as a fresh page shows it (no entries: the model as printed against a
// fresh page); a choice of no member with a box or cell of the page is a failure. A choice the
// window's step refuses (a box or cell hidden or off, an entry its list does not offer) the tool
// must refuse (counted in `refused`).
struct STwinChoice {
    QString profile;
    QString className;
    std::vector<std::pair<QString, QString>> entries;
};
SToolWindowTwins CompareChoicesWithWindow(const QString& program, const QString& plugin,
                                          const std::vector<std::pair<QString, QString>>& classes,
                                          const std::vector<STwinChoice>& choices);

// Every entry of every list: every `ciStride`-th choice in CI, every choice with
// QUIL_TOOLTWIN_FULL=1.
STwinValues ChoiceTwinValues(int ciStride);

// The console commands a tool's usage names for the Stop of each page: the lines after "the Stop
// of each page", each "    COMMAND WORDS: PAGE PAGE ..." (FILE in the command: the page's model);
// also those after "the page of each operation's FILE" (an operation of a page that is no Stop).
struct SToolStop {
    QStringList command;
    QStringList pages;
};
QList<SToolStop> ToolStops(const QString& program);

// For every page of the plug-in's window with a Stop (its `testButtons`, as list-pages prints
// them) on each handset: the window's Start pressed, its Stop clicked once the test runs, and the
// command the tool's usage names for that page's Stop run on a fresh handset; the tool's calls
// must be the window's last ones (its stop's), byte for byte but for what the handset answers of
// the test it ran (";stopped=", ";status="), which a fresh handset did not run (it may answer the
// stop as failed, exit 1: the calls sent are compared). A line per page
// where they are not, or where the usage names no command; `*compared` counts the pages compared.
// A page is compared on the first handset that shows it and starts its test (a start the handset
// refuses leaves the Stop off), the handsets taken in turn by how many pages not met yet they
// offer; on each, in name order, with `everyHandset`. A handset's pages run in one window, one
// after the other as a person runs them.
QStringList CompareStopsWithWindow(const QString& program, const QString& plugin, const QStringList& profiles, bool everyHandset,
                                   int* compared);
// The same as a tool's test runs it, on every example handset of the family (each page once; on
// every handset with QUIL_TOOLTWIN_FULL=1): a failure per page.
void ExpectToolStopsWhatTheWindowStops(const QString& program, const QString& plugin, const QString& family);

// What the window refuses: every `ciStride`-th case in CI (and each handset's first of each
// reason), every case with QUIL_TOOLTWIN_FULL=1.
STwinValues RefusalTwinValues(int ciStride);

// Changed values: every `ciStride`-th test page in CI, every page with QUIL_TOOLTWIN_FULL=1.
STwinValues ChangedTwinValues(int ciStride);

// The handsets a tool's own test compares on: `spread` in CI, and with QUIL_TOOLTWIN_FULL=1 every
// example handset whose name begins with `family` (an empty one: every example handset).
QStringList TwinProfiles(const QString& family, const QStringList& spread);

// The comparison as a tool's test runs it: a failure per differing page, and one when no page
// was compared.
void ExpectToolSendsWhatTheWindowSends(const QString& program, const QString& plugin, const QStringList& profiles,
                                       const std::vector<std::pair<QString, QString>>& classes,
                                       const STwinValues& values = {});

}  // namespace quiltest
