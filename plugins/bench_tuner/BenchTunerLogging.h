#pragma once
// The logging categories of the Bench Tuner: the tuning flow (its command, files and tester) and
// the window (the item tree, the settings files).
#include <QLoggingCategory>

inline const QLoggingCategory& lcBenchTunerFlow()
{
    static const QLoggingCategory category("quil.benchtuner.flow");
    return category;
}

inline const QLoggingCategory& lcBenchTunerWindow()
{
    static const QLoggingCategory category("quil.benchtuner.window");
    return category;
}
