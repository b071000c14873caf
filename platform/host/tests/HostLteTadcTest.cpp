// The LTE Radio Bench's temperature ADC page in the host under a real X server, on the V0
// example handset, as a new user would try it: measure the ADC, read the eight values from the
// target, change ADC3, export them, import them back over a changed value. The page is
// photographed at the end.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

TEST(HostLteTadcTest, MeasureReadEditExportAndImport)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"),
                QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/lte-band.ini"));
    hostrun::UseDisplay(host, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const QString shot = kept + QString::fromUtf8("/LteRadioBench-lte-band-tadc.png");
    QFile::remove(shot);
    const QString exported = host.Path(QString::fromUtf8("tadc.ini"));
    const QString adc3 = QString::fromUtf8("cmdIf_response_group2_memberProperty_adc3");
    const QStringList steps = {
        QString::fromUtf8("page Temperature ADC"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_count 5"),
        QString::fromUtf8("click m_btnFetch"),
        QString::fromUtf8("expect-status TADC measure successfully."),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_adc 2000"),
        QString::fromUtf8("click m_btnUploadFromFlash"),
        QString::fromUtf8("expect-status Upload from flash successfully."),
        QString::fromUtf8("set ") + adc3 + QString::fromUtf8(" 4000"),
        QString::fromUtf8("file ") + exported,
        QString::fromUtf8("click m_btnSaveToFile"),
        QString::fromUtf8("expect-status Save to file successfully."),
        QString::fromUtf8("set ") + adc3 + QString::fromUtf8(" 1"),
        QString::fromUtf8("file ") + exported,
        QString::fromUtf8("click m_btnLoadFromFile"),
        QString::fromUtf8("expect-status Load from file successfully."),
        QString::fromUtf8("expect ") + adc3 + QString::fromUtf8(" 4000"),
        QString::fromUtf8("shot ") + shot,
    };
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    args << QString::fromUtf8("--quit");
    ASSERT_EQ(host.Run(args), 0) << host.ErrorOutput().toStdString();
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[LTE Temperature Sensor]")) << text.constData();
    EXPECT_TRUE(text.contains("ADC3 = 4000")) << text.constData();
    const QImage picture(shot);
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 300);
}

}  // namespace
