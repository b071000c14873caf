// The LTE Radio Bench in the host under a real X server, on each example LTE handset, as a new
// user would try its AFC page: start and stop the AFC test, compute the calibration data from two
// frequency errors after reading the target's, write them to the target, export them, import them
// back over changed values and read them from the target. The window is photographed on the way.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

class HostLteRadioBenchTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HostLteRadioBenchTest, TheAfcPageWorksOnTheHandset)
{
    const QString profileName = QString::fromLatin1(GetParam());
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();

    CProgramRun host(QStringLiteral("QuilHost"));
    host.SetEnv(QStringLiteral("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(profileName));
    hostrun::UseDisplay(host, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const QString running = kept + QStringLiteral("/LteRadioBench-") + profileName + QStringLiteral("-afc-running.png");
    const QString done = kept + QStringLiteral("/LteRadioBench-") + profileName + QStringLiteral("-afc.png");
    QFile::remove(running);
    QFile::remove(done);
    const QString exported = host.Path(QStringLiteral("afc.ini"));
    const QString r = QStringLiteral("cmdIf_request_group1_memberProperty_");
    // 1950 MHz: in 100 kHz, or in kHz on a V7 handset, whose calculator takes it in 100 kHz all the same.
    const QString ulFrequency = profileName.startsWith(QStringLiteral("lte-v7")) ? QStringLiteral("1950000") : QStringLiteral("19500");
    const QStringList steps = {
        QStringLiteral("page AFC Control"),
        QStringLiteral("set ") + r + QStringLiteral("txPowerValue 20.5"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status AFC start..."),
        QStringLiteral("shot ") + running,
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status AFC stop."),
        QStringLiteral("click m_btnUploadFromFlash"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("set ") + r + QStringLiteral("afcdac1 3800"),
        QStringLiteral("set ") + r + QStringLiteral("afcSelect AFC2"),
        QStringLiteral("set ") + r + QStringLiteral("afcdac2 4500"),
        QStringLiteral("set ") + r + QStringLiteral("ulFrequency ") + ulFrequency,
        QStringLiteral("type m_edtFreqError1 1200"),
        QStringLiteral("type m_edtFreqError2 -200"),
        QStringLiteral("click m_btnEvaluate"),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_initAfcdac 4400"),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_slope -0.92308"),
        QStringLiteral("click m_btnDownloadToFlash"),
        QStringLiteral("expect-status Write data to target successfully."),
        QStringLiteral("file ") + exported,
        QStringLiteral("click m_btnSaveToFile"),
        QStringLiteral("expect-status Export data to file successfully."),
        QStringLiteral("set cmdIf_response_group1_memberProperty_initAfcdac 1000"),
        QStringLiteral("file ") + exported,
        QStringLiteral("click m_btnLoadFromFile"),
        QStringLiteral("expect-status Import data from file successfully."),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_initAfcdac 4400"),
        QStringLiteral("set cmdIf_response_group1_memberProperty_initAfcdac 1000"),
        QStringLiteral("click m_btnUploadFromFlash"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("expect-any 4400"),
    };
    QStringList args = {QStringLiteral("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QStringLiteral("--open"), QStringLiteral("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QStringLiteral("--step") << step;
    args << QStringLiteral("--screenshot") << done << QStringLiteral("--quit");
    ASSERT_EQ(host.Run(args), 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QStringLiteral("(type RF, version 0.1)"))) << host.Output().toStdString();
    EXPECT_TRUE(host.Output().contains(QStringLiteral("Steps done")));
    EXPECT_TRUE(QFile::exists(exported));
    const QImage image(done);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    EXPECT_FALSE(QImage(running).isNull());
}

INSTANTIATE_TEST_SUITE_P(Profiles, HostLteRadioBenchTest,
                         ::testing::Values("lte-band", "lte-ca", "lte-ca-v2", "lte-ca-v3", "lte-ca-v5", "lte-v7"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

}  // namespace
