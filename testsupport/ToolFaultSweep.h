#pragma once
// Fails every device call of a console tool's run in turn. The run is made once with --journal
// to learn its calls; then, for each call the handset answered with 0, once more with that call
// (its k-th time, and every later time) failed through QUIL_SIM_FAULTS. A run whose call failed
// must not answer success: it exits non-zero and prints no "code 0" (nor crash, nor hang); and
// its failure carries its reason: no "code <n>" line is followed by an empty "message " line.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace quiltest {

struct SFaultSweepRun {
    QString fault;      // "function=result@k"
    int exit = 0;       // the tool's exit code
    QString output;     // stdout and stderr
    QString wrong;      // what was wrong: "answered success", "failed without a reason"
};

// The runs that answered success after a failed call, or failed without a reason (empty when
// none did); *faults (when set)
// receives how many faulted runs were made. `args` are the tool's arguments after the common
// "--profile PROFILE --journal"; `result` is the failure the calls answer.
// A page's request as the page sends it untouched: the tool's model of the page ("model PAGE")
// with every group's member values set to their defaults (a list whose default is none of the
// entries it offers takes its first, and a request's number whose default lies outside the limits
// its publishers select the midpoint, as its widget shows; a table's row a list of cells; a
// command's member its model does not support or disables left out, for the tool to give it what
// its box shows). Empty when the tool has no model.
QString DefaultRequest(const QString& program, const QString& profile, const QString& page);
// The same from a model's compact text the tool printed.
QString DefaultRequestOf(const QString& modelText);

// What a member's widget shows its entries or limits from (`property` its memberProperty entry,
// `iface` "cmdIf" or "calDataIf"): its trait's `value`, or the `valuePair` entry its publishers'
// values in the request pick (one publisher's text, or each publisher's the page has joined by
// ","). Undefined when the model holds none.
QJsonValue SelectedContent(const QJsonObject& model, const QString& iface, const QJsonObject& property);
// The entries a list member's widget offers: the list SelectedContent gives.
QJsonArray OfferedEntries(const QJsonObject& model, const QString& iface, const QJsonObject& property);

// `opening` (when set, of a sweep of the same tool and handset): the calls its first run made, in
// order (set from this run when empty). The calls this run opens with in the same order (the
// connection, the handset's queries) were failed in that first run and are left out here
// (*faults counts them still: the calls of the run that a fault can fail).
// Both sweeps run ReleaseProgramWhereCurrent(program) (see ToolSendSweep.h).
QList<SFaultSweepRun> SweepDeviceFaults(const QString& program, const QString& profile, const QStringList& args,
                                        int* faults = nullptr, int result = 5, QStringList* opening = nullptr);

// "model PAGE" for each of `pages` with every device call it makes failed in turn (see
// SweepDeviceFaults): a model fitted on a failed call never answers success. A line per wrong
// run (empty when none); *faults (when set) receives how many faulted runs were made.
QStringList SweepModelFaults(const QString& program, const QString& profile, const QStringList& pages,
                             int* faults = nullptr);

}  // namespace quiltest
