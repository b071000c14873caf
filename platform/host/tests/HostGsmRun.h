#pragma once
// What the GSM Radio Bench's host tests share: a screenshot's path (an earlier run's file
// removed), the check that the screenshot was taken, and a host started on a profile and a target
// state running the bench's steps, its output in the failure.
#include "testsupport/HostPluginRun.h"

#include <gtest/gtest.h>

#include <QString>

namespace gsmhost {

inline QString Shot(const QString& profile, const char* page)
{
    return hostrun::PageShot("GsmRadioBench", profile, page);
}

using hostrun::ExpectPicture;

inline ::testing::AssertionResult RunSteps(CProgramRun& host, const char* profile, const CXvfb& xvfb,
                                           const QString& state, const QStringList& steps)
{
    hostrun::PrepareHost(host, profile, xvfb, state);
    // Their checks read only the host's own lines.
    hostrun::DropTheTrace(host);
    if (hostrun::RunPluginSteps(host, QString::fromUtf8("GSM Radio Bench"), steps, QString()) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << profile << ": " << host.ErrorOutput().toStdString()
                                         << host.Output().toStdString();
}

}  // namespace gsmhost
