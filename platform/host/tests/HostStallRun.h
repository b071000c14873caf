#pragma once
// What the host's stall tests share beyond the machine's load: the GUI-work figures of a scripted
// run, one for the opening and one for each part a `stall-from-here` began, in the order of the
// steps.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

#include "HostMachineLoad.h"

namespace hoststall {

inline QList<int> GuiWorkFigures(const QString& output)
{
    static const QRegularExpression workLine(QString::fromUtf8("Most GUI work without a break(?: until here)?: (\\d+) ms"));
    QList<int> work;
    for (auto it = workLine.globalMatch(output); it.hasNext();)
        work.append(it.next().captured(1).toInt());
    return work;
}

// The steps that measure `step` on its own: a `stall-from-here` before it.
inline QStringList MeasuredStep(const QString& step)
{
    return {QString::fromUtf8("--step"), QString::fromUtf8("stall-from-here"), QString::fromUtf8("--step"), step};
}

// The figures of up to `runs` scripted runs, each part at its least: a busy moment can lengthen a
// part's GUI work, never shorten it, so a run whose parts are all within `limitMs` (and that
// passed) decides alone. `run` makes one run, fills its output and returns its exit code. `work`
// is empty when a run's figures do not match `parts` (its output is then `output`).
struct SLeastFigures {
    QList<int> work;
    bool aRunPassed = false;
    QString output;
};

inline SLeastFigures LeastOfRuns(int parts, int limitMs, const std::function<int(QString*)>& run, int runs = 3)
{
    SLeastFigures least;
    for (int r = 0; r < runs; ++r) {
        const int code = run(&least.output);
        const QList<int> figures = GuiWorkFigures(least.output);
        if (figures.size() != parts)
            return {QList<int>(), least.aRunPassed, least.output};
        if (least.work.isEmpty())
            least.work = figures;
        for (int i = 0; i < parts; ++i)
            least.work[i] = std::min(least.work.at(i), figures.at(i));
        least.aRunPassed = least.aRunPassed || hostload::TheStallRunPassed(code);
        bool within = true;
        for (int i = 0; i < parts; ++i)
            within = within && least.work.at(i) <= limitMs;
        if (!hostload::kJudgesTheStallLimit || (least.aRunPassed && within))
            break;
    }
    return least;
}

}  // namespace hoststall
