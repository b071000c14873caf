#pragma once
// What the GSM Radio Bench's host tests share: a screenshot's path (an earlier run's file
// removed), the check that the screenshot was taken, and a host started on a profile and a target
// state running the bench's steps, its output in the failure.
#include "testsupport/HostPluginRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace gsmhost {

inline QString Shot(const QString& profile, const char* page)
{
    const QString shot = hostrun::ScreenshotDir() + QStringLiteral("/GsmRadioBench-") + profile + QLatin1Char('-') +
                         QLatin1String(page) + QStringLiteral(".png");
    QFile::remove(shot);
    return shot;
}

inline void ExpectPicture(const QString& shot)
{
    const QImage picture(shot);
    EXPECT_FALSE(picture.isNull()) << shot.toStdString();
    EXPECT_GT(picture.width(), 300) << shot.toStdString();
}

inline ::testing::AssertionResult RunSteps(CProgramRun& host, const char* profile, const CXvfb& xvfb,
                                           const QString& state, const QStringList& steps)
{
    hostrun::PrepareHost(host, profile, xvfb, state);
    if (hostrun::RunPluginSteps(host, QStringLiteral("GSM Radio Bench"), steps, QString()) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << profile << ": " << host.ErrorOutput().toStdString()
                                         << host.Output().toStdString();
}

}  // namespace gsmhost
