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

    CProgramRun host(QString::fromUtf8("QuilHost"));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(profileName));
    hostrun::UseDisplay(host, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const QString running = kept + QString::fromUtf8("/LteRadioBench-") + profileName + QString::fromUtf8("-afc-running.png");
    const QString done = kept + QString::fromUtf8("/LteRadioBench-") + profileName + QString::fromUtf8("-afc.png");
    QFile::remove(running);
    QFile::remove(done);
    const QString exported = host.Path(QString::fromUtf8("afc.ini"));
    const QString r = QString::fromUtf8("cmdIf_request_group1_memberProperty_");
    // 1950 MHz: in 100 kHz, or in kHz on a V7 handset, whose calculator takes it in 100 kHz all the same.
    const QString ulFrequency = profileName.startsWith(QString::fromUtf8("lte-v7")) ? QString::fromUtf8("1950000") : QString::fromUtf8("19500");
    const QStringList steps = {
        QString::fromUtf8("page AFC Control"),
        QString::fromUtf8("set ") + r + QString::fromUtf8("txPowerValue 20.5"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status AFC start..."),
        QString::fromUtf8("shot ") + running,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status AFC stop."),
        QString::fromUtf8("click m_btnUploadFromFlash"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("set ") + r + QString::fromUtf8("afcdac1 3800"),
        QString::fromUtf8("set ") + r + QString::fromUtf8("afcSelect AFC2"),
        QString::fromUtf8("set ") + r + QString::fromUtf8("afcdac2 4500"),
        QString::fromUtf8("set ") + r + QString::fromUtf8("ulFrequency ") + ulFrequency,
        QString::fromUtf8("type m_edtFreqError1 1200"),
        QString::fromUtf8("type m_edtFreqError2 -200"),
        QString::fromUtf8("click m_btnEvaluate"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_initAfcdac 4400"),
        // The slope of the word the Write stores (4096 / -4437), not the calculated -0.92308.
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_slope -0.92315"),
        QString::fromUtf8("click m_btnDownloadToFlash"),
        QString::fromUtf8("expect-status Write data to target successfully."),
        QString::fromUtf8("file ") + exported,
        QString::fromUtf8("click m_btnSaveToFile"),
        QString::fromUtf8("expect-status Export data to file successfully."),
        QString::fromUtf8("set cmdIf_response_group1_memberProperty_initAfcdac 1000"),
        QString::fromUtf8("file ") + exported,
        QString::fromUtf8("click m_btnLoadFromFile"),
        QString::fromUtf8("expect-status Import data from file successfully."),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_initAfcdac 4400"),
        QString::fromUtf8("set cmdIf_response_group1_memberProperty_initAfcdac 1000"),
        QString::fromUtf8("click m_btnUploadFromFlash"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("expect-any 4400"),
    };
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    args << QString::fromUtf8("--screenshot") << done << QString::fromUtf8("--quit");
    ASSERT_EQ(host.Run(args), 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("(type RF, version 0.1)"))) << host.Output().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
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
