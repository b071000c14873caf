// What the C2K Radio Bench's host runs share: a host on one example handset with its own target
// state, the screenshot names build/test/screenshots/C2kRadioBench-<profile>-<page>.png, the
// Read, edits and Write of a calibration-data page, and a run that ends with the cut-text check.
#pragma once

#include "testsupport/CProgramRun.h"
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

namespace hostc2k {

// The screenshot of a page (or a page in a state) on a profile.
inline QString Shot(const char* profile, const char* page)
{
    return hostrun::PageShot("C2kRadioBench", QLatin1String(profile), page);
}

using hostrun::ExpectPicture;

// Prepares the host on the profile with a target state folder of its own; answers that folder.
inline QString PrepareWithState(CProgramRun& host, const char* profile, const CXvfb& xvfb)
{
    const QString state = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    hostrun::PrepareHost(host, profile, xvfb, state);
    // Their checks read only the host's own lines.
    hostrun::DropTheTrace(host);
    return state;
}

// Read from the target, the given edit steps, Write to the target and a screenshot.
inline QStringList ReadEditWrite(const QStringList& edits, const QString& shot)
{
    return QStringList{QString::fromUtf8("click m_btnUpload"),
                       QString::fromUtf8("expect-status Read data from target successfully.")} +
           edits +
           QStringList{QString::fromUtf8("click m_btnDownload"),
                       QString::fromUtf8("expect-status Write data to target successfully."),
                       QString::fromUtf8("shot ") + shot};
}

// Opens the plug-in, runs the steps and then looks at every page of the window for cut texts;
// answers the host's exit code (8 when a text is cut).
inline int RunStepsCheckingText(CProgramRun& host, const QStringList& steps)
{
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()), QString::fromUtf8("--open"),
                        QString::fromUtf8("C2K Radio Bench"), QString::fromUtf8("--check-text")};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    return host.Run(args << QString::fromUtf8("--quit"));
}

}  // namespace hostc2k
