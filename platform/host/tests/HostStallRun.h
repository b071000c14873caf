#pragma once
// What the host's stall tests share beyond the machine's load: the GUI-work figures of a scripted
// run, one for the opening and one for each part a `stall-from-here` began, in the order of the
// steps.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace hoststall {

inline QList<int> GuiWorkFigures(const QString& output)
{
    static const QRegularExpression workLine(QStringLiteral("Most GUI work without a break(?: until here)?: (\\d+) ms"));
    QList<int> work;
    for (auto it = workLine.globalMatch(output); it.hasNext();)
        work.append(it.next().captured(1).toInt());
    return work;
}

// The steps that measure `step` on its own: a `stall-from-here` before it.
inline QStringList MeasuredStep(const QString& step)
{
    return {QStringLiteral("--step"), QStringLiteral("stall-from-here"), QStringLiteral("--step"), step};
}

}  // namespace hoststall
