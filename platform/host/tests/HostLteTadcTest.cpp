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
    CProgramRun host(QStringLiteral("QuilHost"));
    host.SetEnv(QStringLiteral("QUIL_SIM_PROFILE"),
                QString::fromUtf8(quiltest::SourceDir()) + QStringLiteral("/examples/profiles/lte-band.ini"));
    hostrun::UseDisplay(host, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const QString shot = kept + QStringLiteral("/LteRadioBench-lte-band-tadc.png");
    QFile::remove(shot);
    const QString exported = host.Path(QStringLiteral("tadc.ini"));
    const QString adc3 = QStringLiteral("cmdIf_response_group2_memberProperty_adc3");
    const QStringList steps = {
        QStringLiteral("page Temperature ADC"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_count 5"),
        QStringLiteral("click m_btnFetch"),
        QStringLiteral("expect-status TADC measure successfully."),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_adc 2000"),
        QStringLiteral("click m_btnUploadFromFlash"),
        QStringLiteral("expect-status Upload from flash successfully."),
        QStringLiteral("set ") + adc3 + QStringLiteral(" 4000"),
        QStringLiteral("file ") + exported,
        QStringLiteral("click m_btnSaveToFile"),
        QStringLiteral("expect-status Save to file successfully."),
        QStringLiteral("set ") + adc3 + QStringLiteral(" 1"),
        QStringLiteral("file ") + exported,
        QStringLiteral("click m_btnLoadFromFile"),
        QStringLiteral("expect-status Load from file successfully."),
        QStringLiteral("expect ") + adc3 + QStringLiteral(" 4000"),
        QStringLiteral("shot ") + shot,
    };
    QStringList args = {QStringLiteral("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QStringLiteral("--open"), QStringLiteral("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QStringLiteral("--step") << step;
    args << QStringLiteral("--quit");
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
