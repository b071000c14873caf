// The NR Radio Bench's TX pages in the host under a real X server, tried as a new user would on
// the example NR handset, one host run per scenario: a single tone started, its power detector
// read while it runs, and stopped; a forced PUSCH set-up's DL frequency calculated (the normal
// page photographed on the way); the APT profile read, edited and written, and read back by a
// second run on the same handset state.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace host_nr_tx_pages_test {

const QString kPlugin = QStringLiteral("NR Radio Bench");
const QString kG1 = QStringLiteral("cmdIf_request_group1_memberProperty_");

QString Shot(const char* name)
{
    const QString file = hostrun::ScreenshotDir() + QStringLiteral("/NrRadioBench-nr-v7-") + QLatin1String(name) +
                         QStringLiteral(".png");
    QFile::remove(file);
    return file;
}

void RunSteps(CProgramRun& host, const QStringList& steps, const QString& last, const QStringList& shots)
{
    ASSERT_EQ(hostrun::RunPluginSteps(host, kPlugin, steps, last), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QStringLiteral("Steps done")));
    for (const QString& f : shots + QStringList{last})
        EXPECT_GT(QImage(f).width(), 300) << f.toStdString();
}

TEST(HostNrTxPagesTest, ASingleToneRunsItsPowerDetectorIsReadAndItStops)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QStringLiteral("state")));
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString idle = Shot("singletone");
    const QString running = Shot("singletone-running");
    const QStringList steps = {
        QStringLiteral("page CNrSingleToneTxDockWidgetV7"),
        QStringLiteral("expect ") + kG1 + QStringLiteral("txPowerValue_caption TX Power (dBm)"),
        QStringLiteral("set ") + kG1 + QStringLiteral("band n78"),
        QStringLiteral("set ") + kG1 + QStringLiteral("txPowerValue 12.5"),
        QStringLiteral("shot ") + idle,
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Single Tone Tx start..."),
        QStringLiteral("click m_btnFetchPd"),
        QStringLiteral("expect-status Finish fetch PD value."),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_pdValue 12.5"),
        QStringLiteral("shot ") + running,
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Single Tone Tx stop."),
    };
    RunSteps(host, steps, Shot("singletone-stopped"), {idle, running});
}

TEST(HostNrTxPagesTest, AForcedPuschSetUpGetsItsDlFrequency)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QStringLiteral("state")));
    hostrun::DropTheTrace(host);
    const QString forced = Shot("puschforced");
    const QString normal = Shot("puschnormal");
    const QStringList steps = {
        QStringLiteral("page CNrPuschTxNormalDockWidgetV7"),
        QStringLiteral("expect ") + kG1 + QStringLiteral("syncType No Sync"),
        QStringLiteral("shot ") + normal,
        QStringLiteral("page CNrPuschTxForcedDockWidgetV7"),
        QStringLiteral("set ") + kG1 + QStringLiteral("band n1"),
        QStringLiteral("set ") + kG1 + QStringLiteral("ulFrequency 1950000"),
        QStringLiteral("set ") + kG1 + QStringLiteral("syncType Cell Search"),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_dlFrequency NA"),
        QStringLiteral("shot ") + forced,
        QStringLiteral("click m_btnCalculate"),
        QStringLiteral("expect-status Finish fetch DL frequence."),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_dlFrequency 2140000"),
    };
    RunSteps(host, steps, Shot("puschforced-dlfrequency"), {forced, normal});
}

TEST(HostNrTxPagesTest, AnAptEditIsWrittenAndReadBackInASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString c = QStringLiteral("calDataIf_config_group1_memberProperty_");
    const QString cell = QStringLiteral("calDataIf_data_group7_memberProperty_paHighPaGain 0 2 ");
    const QStringList select = {
        QStringLiteral("page CNrAptProfileDockWidgetV7"),
        QStringLiteral("set ") + c + QStringLiteral("band n78"),
        QStringLiteral("set ") + c + QStringLiteral("txRoute 0"),
        QStringLiteral("set ") + c + QStringLiteral("aggBwRegion BW1"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
    };
    CProgramRun host(QStringLiteral("QuilHost"));
    const QString state = host.Path(QStringLiteral("state"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, state);
    hostrun::DropTheTrace(host);
    const QString edited = Shot("apt-edited");
    RunSteps(host,
        select + QStringList{QStringLiteral("edit ") + cell + QStringLiteral("-2.5"),
                             QStringLiteral("expect-cell ") + cell + QStringLiteral("-2.50000"),
                             QStringLiteral("shot ") + edited,
                             QStringLiteral("click m_btnDownload"),
                             QStringLiteral("expect-status Write data to target successfully.")},
        Shot("apt-written"), {edited});

    CProgramRun second(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(second, "nr-v7", xvfb, state);
    hostrun::DropTheTrace(second);
    RunSteps(second, select + QStringList{QStringLiteral("expect-cell ") + cell + QStringLiteral("-2.50000")},
        Shot("apt-read-back"), {});
}

}  // namespace host_nr_tx_pages_test
