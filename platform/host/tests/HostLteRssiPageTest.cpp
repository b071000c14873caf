// The LTE Radio Bench's RSSI page in the host under a real X server, on a handset of each LTE
// generation, as a new user would try it: where the page has a gain calculator, Calculate fills
// the gains; Start measures and the result table shows the handset's level; with the measurement
// then made to fail, a second Start shows the page's failure status (and box). The page is
// photographed measured.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

struct SRssiCase {
    const char* profile;
    const char* calculate;     // the gain calculator's button, null when the page has none
    const char* calculated;    // a widget and the text it shows after Calculate
    const char* doneStatus;
    const char* level;         // the handset's RSSI as the page writes it
    const char* fault;         // the measurement's device call
    const char* failedStatus;
    const char* failedBox;     // null: the page shows no box
};

const SRssiCase kCases[] = {
    {"lte-band", nullptr, nullptr, "Rssi test finished", "-60.31", "QuilCore_LTE_StartRssi", "Rssi test failed.",
     "Rssi test failed"},
    {"lte-ca", nullptr, nullptr, "Rssi test finished", "-60.31", "QuilCore_LTE_StartRssi", "Rssi test failed.",
     "Rssi test failed"},
    {"lte-ca-v2", nullptr, nullptr, "Rssi test finished", "-60.31", "QuilCore_LTE_StartRssiV2", "Rssi test failed...",
     "Rssi test failed"},
    {"lte-ca-v3", "rssiSeqSrhPushButton", "cmdIf_response_group3_memberProperty_advisedDlPower -60",
     "RSSI test finished.", "-60.31", "QuilCore_LTE_StartRssiV3", "RSSI test failed.", "RSSI test failed"},
    {"lte-ca-v5", "rssiSeqSrhPushButton", "cmdIf_response_group3_memberProperty_advisedDlPower -60",
     "Rssi test finished", "-60.31", "QuilCore_LTE_StartRssiV3", "Rssi test failed...", nullptr},
    {"lte-v7", "m_btnRssiSeqSrhCalculator", "cmdIf_response_group1_memberProperty_adviseDlPower -60.00000",
     "Fetch RSSI done", "-60.31250", "QuilCore_MMRF_StartRssiV7", "Fetch RSSI failed.", "Fetch RSSI failed."},
};

class HostLteRssiPageTest : public ::testing::TestWithParam<SRssiCase> {
protected:
    // Runs the host on the case's handset with the steps and the faults; the exit code.
    int RunHost(const QStringList& steps, const QString& faults, QString* output)
    {
        const CXvfb& xvfb = CXvfb::Shared();
        EXPECT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
        CProgramRun host(QString::fromUtf8("QuilHost"));
        host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(GetParam().profile));
        if (!faults.isEmpty())
            host.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), faults);
        hostrun::UseDisplay(host, xvfb);
        // The suite reads only the host's own lines.
        hostrun::DropTheTrace(host);
        QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                            QString::fromUtf8("--open"), QString::fromUtf8("LTE Radio Bench")};
        args << QString::fromUtf8("--step") << QString::fromUtf8("page RSSI");
        for (const QString& step : steps)
            args << QString::fromUtf8("--step") << step;
        args << QString::fromUtf8("--quit");
        const int code = host.Run(args);
        *output = host.Output() + host.ErrorOutput();
        return code;
    }
};

TEST_P(HostLteRssiPageTest, MeasuresTheHandsetsLevelAndShowsItsFailureTexts)
{
    const SRssiCase& c = GetParam();
    const QString kept = hostrun::ScreenshotDir();
    const QString shot = kept + QString::fromUtf8("/LteRadioBench-") + QLatin1String(c.profile) + QString::fromUtf8("-rssi.png");
    QFile::remove(shot);
    QStringList steps;
    if (c.calculate != nullptr)
        steps << QString::fromUtf8("click ") + QLatin1String(c.calculate) << QString::fromUtf8("expect ") + QLatin1String(c.calculated);
    steps << QString::fromUtf8("click m_start") << QString::fromUtf8("expect-status ") + QLatin1String(c.doneStatus)
          << QString::fromUtf8("expect-any ") + QLatin1String(c.level) << QString::fromUtf8("shot ") + shot;
    // The measurement's second call fails: the next Start shows the failure where the result
    // was. The status comes first, then the box; the box is expected by the step right after the
    // click.
    steps << QString::fromUtf8("click m_start");
    if (c.failedBox != nullptr)
        steps << QString::fromUtf8("expect-box ") + QLatin1String(c.failedBox);
    steps << QString::fromUtf8("expect-status ") + QLatin1String(c.failedStatus);
    QString output;
    ASSERT_EQ(RunHost(steps, QLatin1String(c.fault) + QString::fromUtf8("=5@2"), &output), 0)
        << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromUtf8("Steps done"))) << output.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
}

INSTANTIATE_TEST_SUITE_P(Generations, HostLteRssiPageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SRssiCase>& info) {
                             std::string name = info.param.profile;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

}  // namespace
