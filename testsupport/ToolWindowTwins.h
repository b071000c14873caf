#pragma once
// A console tool's request against the window's: for each page of a core's page table that a
// handset offers, the device calls the tool's "test PAGE" sends with the page's model (as "model
// PAGE" prints it) as its request, and those the plug-in's window (in QuilHost) sends when its
// Start ("m_start") is pressed on a fresh page. The calls compared are those of the functions
// the tool's test calls beyond what its model asked; they must be the same, byte for byte.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace quiltest {

struct SToolWindowTwins {
    int pages = 0;       // pages compared
    int differing = 0;   // of them, those whose calls differ
    int startless = 0;   // pages the window shows without an "m_start", or the tool sends nothing for
    int unchanged = 0;   // pages with no member a person can change (with changed values)
    QStringList wrong;   // a line per differing page, both sides' calls with it
};

// Which values both sides send. Fresh: none given, the model as the request, a fresh page's
// Start. Changed: every member of the request's single-widget groups that a person can change on
// the page (its box shown, on, not switched by another member, a list, spin box or check box)
// takes a value other than the one its box shows then, one its box takes (the other check state,
// the next entry its list offers, a number one up or down or at a limit, within its limits and
// range list), publishers first (what subscribes to them takes what their choice gives it); the
// window gets them through "set" steps before its Start, the tool as the request's values. Of
// the test pages a handset offers only every `stride`-th is compared.
struct STwinValues {
    bool changed = false;
    int stride = 1;
};

// `classes`: each class name of the core's page table with its page name. `profiles`: the
// example handsets (examples/profiles/<name>.ini).
SToolWindowTwins CompareToolWithWindow(const QString& program, const QString& plugin, const QStringList& profiles,
                                       const std::vector<std::pair<QString, QString>>& classes,
                                       const STwinValues& values = {});

// Changed values: every `ciStride`-th test page in CI, every page with QUIL_TOOLTWIN_FULL=1.
STwinValues ChangedTwinValues(int ciStride);

// The handsets a tool's own test compares on: `spread` in CI, and with QUIL_TOOLTWIN_FULL=1 every
// example handset whose name begins with `family`.
QStringList TwinProfiles(const QString& family, const QStringList& spread);

// The comparison as a tool's test runs it: a failure per differing page, and one when no page
// was compared.
void ExpectToolSendsWhatTheWindowSends(const QString& program, const QString& plugin, const QStringList& profiles,
                                       const std::vector<std::pair<QString, QString>>& classes,
                                       const STwinValues& values = {});

}  // namespace quiltest
