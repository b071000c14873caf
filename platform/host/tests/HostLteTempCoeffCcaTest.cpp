// The LTE Radio Bench's temperature-coefficient and RF diagram pages in the host under a real X
// server, on the V3 and V5 example handsets, as a new user would try them: choose the target,
// the eight ADC files and the output through the file dialogs, generate; set F0 and the two
// uplink bandwidths and read the six results. Both pages are photographed.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

class HostLteTempCoeffCcaTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HostLteTempCoeffCcaTest, GenerateCoefficientsAndPlanTheCarriers)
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
    const QString coeffShot = kept + QString::fromUtf8("/LteRadioBench-") + profileName + QString::fromUtf8("-tempcoeff.png");
    const QString ccaShot = kept + QString::fromUtf8("/LteRadioBench-") + profileName + QString::fromUtf8("-cca.png");
    QFile::remove(coeffShot);
    QFile::remove(ccaShot);
    const QString data =
        QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/plugins/lte_radio_bench/tests/data/tempcoeff/");
    const QString output = host.Path(QString::fromUtf8("coefficients.ini"));
    // The page by its class name; its tree's placeholder row, whose name holds blanks.
    QStringList steps = {QString::fromUtf8("page CLteTempCoefficientDockWidgetV3"),
                         QString::fromUtf8("expect-tree m_twSupportBand \"Not yet parse\""),
                         QString::fromUtf8("expect-any Not yet parse"),
                         QString::fromUtf8("file ") + data + QString::fromUtf8("target.ini"), QString::fromUtf8("click m_btnTarget")};
    for (int i = 0; i < 8; ++i)
        steps << QString::fromUtf8("file %1adc%2.ini").arg(data).arg(i) << QString::fromUtf8("click m_btnAdc%1").arg(i);
    steps << QString::fromUtf8("expect-status Parse support band done.") << QString::fromUtf8("file ") + output
          << QString::fromUtf8("click m_btnOutput") << QString::fromUtf8("click m_btnGenerate")
          << QString::fromUtf8("expect-status Generate temperature coefficient successfully.")
          << QString::fromUtf8("shot ") + coeffShot;
    // The RF diagram, raised by the caption a person reads (its tab's "RF Diagram ", the trailing
    // blank not drawn): 25 RB under F0 = 19300 and 100 RB above it.
    steps << QString::fromUtf8("page RF Diagram") << QString::fromUtf8("set m_sbF0 19300")
          << QString::fromUtf8("set m_cbUlBw 25 RB") << QString::fromUtf8("set m_cbUlBwV2 100 RB")
          << QString::fromUtf8("expect m_lblCCABw 249.50") << QString::fromUtf8("expect m_lblFreqLow 19267.50")
          << QString::fromUtf8("expect m_lblFreqHigh 19517.00") << QString::fromUtf8("expect m_lblF1 19417.00")
          << QString::fromUtf8("expect m_lblCentFreq 19396.00") << QString::fromUtf8("expect m_lblFreqGap 8.00")
          << QString::fromUtf8("shot ") + ccaShot;
    // A page by its tab caption, which differs from its object name ("Rx Pathloss").
    steps << QString::fromUtf8("page RX PathLoss");
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    args << QString::fromUtf8("--quit");
    ASSERT_EQ(host.Run(args), 0) << host.ErrorOutput().toStdString();
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[LTE BAND1 RX loss]\nRX loss hpm mode0")) << text.left(400).constData();
    EXPECT_TRUE(text.contains("Temperature Offset = -0.37500,-0.25000,-0.12500,0.00000,0.12500,0.25000,0.37500,0.50000"))
        << text.left(400).constData() << "\n" << host.Output().toStdString();
    EXPECT_TRUE(text.contains("Tx compensation pa gain pa high temperature 1 = -1.65000"));
    for (const QString& shot : {coeffShot, ccaShot})
        EXPECT_FALSE(QImage(shot).isNull()) << shot.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Profiles, HostLteTempCoeffCcaTest, ::testing::Values("lte-ca-v3", "lte-ca-v5"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace
