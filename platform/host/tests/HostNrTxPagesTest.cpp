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

// Plays step lists against the bench's TX pages and checks the exit code, the closing line and the
// pictures. Each test prepares its own host, deletes old pictures through Shot and leaves the run
// and its checks to RunSteps. Within a list the steps depend on their order: a status is awaited
// before the value or picture that relies on it. Only the APT test starts two hosts, and the state
// folder is the one thing that carries its edit across.
const QString kPlugin = QString::fromUtf8("NR Radio Bench");
const QString kG1 = QString::fromUtf8("cmdIf_request_group1_memberProperty_");

// Deletes the old picture as it hands out the path, so it has to be called before the run that
// takes the picture. A call written as an argument of RunSteps is in time, since arguments are
// evaluated before the body starts.
QString Shot(const char* name)
{
    const QString file = hostrun::ScreenshotDir() + QString::fromUtf8("/NrRadioBench-nr-v7-") + QLatin1String(name) +
                         QString::fromUtf8(".png");
    QFile::remove(file);
    return file;
}

// Expects a host that is already prepared. `last` is the picture handed to the run apart from the
// steps; `shots` are those the steps take themselves, and all of them are checked for width. An
// image that cannot be loaded has width 0 and fails. A failed run ends this helper before the
// pictures are looked at, but not the calling test.
void RunSteps(CProgramRun& host, const QStringList& steps, const QString& last, const QStringList& shots)
{
    ASSERT_EQ(hostrun::RunPluginSteps(host, kPlugin, steps, last), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    for (const QString& f : shots + QStringList{last})
        EXPECT_GT(QImage(f).width(), 300) << f.toStdString();
}

TEST(HostNrTxPagesTest, ASingleToneRunsItsPowerDetectorIsReadAndItStops)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QString::fromUtf8("state")));
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString idle = Shot("singletone");
    const QString running = Shot("singletone-running");
    // The detector is fetched between start and stop, and has to give back the 12.5 dBm that was
    // set as the TX power. The idle picture is taken after the settings and before the start.
    const QStringList steps = {
        QString::fromUtf8("page CNrSingleToneTxDockWidgetV7"),
        QString::fromUtf8("expect ") + kG1 + QString::fromUtf8("txPowerValue_caption TX Power (dBm)"),
        QString::fromUtf8("set ") + kG1 + QString::fromUtf8("band n78"),
        QString::fromUtf8("set ") + kG1 + QString::fromUtf8("txPowerValue 12.5"),
        QString::fromUtf8("shot ") + idle,
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Single Tone Tx start..."),
        QString::fromUtf8("click m_btnFetchPd"),
        QString::fromUtf8("expect-status Finish fetch PD value."),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_pdValue 12.5"),
        QString::fromUtf8("shot ") + running,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Single Tone Tx stop."),
    };
    RunSteps(host, steps, Shot("singletone-stopped"), {idle, running});
}

TEST(HostNrTxPagesTest, AForcedPuschSetUpGetsItsDlFrequency)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, host.Path(QString::fromUtf8("state")));
    hostrun::DropTheTrace(host);
    const QString forced = Shot("puschforced");
    const QString normal = Shot("puschnormal");
    // The DL frequency has to read NA before the click, which proves that the later value comes
    // from the calculation. In band n1 the downlink lies 190 MHz above the uplink, so 1950000 kHz
    // gives 2140000 kHz.
    const QStringList steps = {
        QString::fromUtf8("page CNrPuschTxNormalDockWidgetV7"),
        QString::fromUtf8("expect ") + kG1 + QString::fromUtf8("syncType No Sync"),
        QString::fromUtf8("shot ") + normal,
        QString::fromUtf8("page CNrPuschTxForcedDockWidgetV7"),
        QString::fromUtf8("set ") + kG1 + QString::fromUtf8("band n1"),
        QString::fromUtf8("set ") + kG1 + QString::fromUtf8("ulFrequency 1950000"),
        QString::fromUtf8("set ") + kG1 + QString::fromUtf8("syncType Cell Search"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_dlFrequency NA"),
        QString::fromUtf8("shot ") + forced,
        QString::fromUtf8("click m_btnCalculate"),
        QString::fromUtf8("expect-status Finish fetch DL frequence."),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_dlFrequency 2140000"),
    };
    RunSteps(host, steps, Shot("puschforced-dlfrequency"), {forced, normal});
}

TEST(HostNrTxPagesTest, AnAptEditIsWrittenAndReadBackInASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString c = QString::fromUtf8("calDataIf_config_group1_memberProperty_");
    // Names the table cell and ends in a space, so that a value can be appended to it for both
    // `edit` and `expect-cell`.
    const QString cell = QString::fromUtf8("calDataIf_data_group7_memberProperty_paHighPaGain 0 2 ");
    // Both runs begin with these steps, so they look at the same band, route and bandwidth region.
    // On this page m_btnUpload reads from the handset and m_btnDownload writes to it, as the
    // status texts show.
    const QStringList select = {
        QString::fromUtf8("page CNrAptProfileDockWidgetV7"),
        QString::fromUtf8("set ") + c + QString::fromUtf8("band n78"),
        QString::fromUtf8("set ") + c + QString::fromUtf8("txRoute 0"),
        QString::fromUtf8("set ") + c + QString::fromUtf8("aggBwRegion BW1"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
    };
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Path(QString::fromUtf8("state"));
    hostrun::PrepareHost(host, "nr-v7", xvfb, state);
    hostrun::DropTheTrace(host);
    const QString edited = Shot("apt-edited");
    // The edit comes after the read has finished and is typed as -2.5, which the cell shows with
    // five decimals as -2.50000. That check covers the table only; the write follows it.
    RunSteps(host,
        select + QStringList{QString::fromUtf8("edit ") + cell + QString::fromUtf8("-2.5"),
                             QString::fromUtf8("expect-cell ") + cell + QString::fromUtf8("-2.50000"),
                             QString::fromUtf8("shot ") + edited,
                             QString::fromUtf8("click m_btnDownload"),
                             QString::fromUtf8("expect-status Write data to target successfully.")},
        Shot("apt-written"), {edited});

    CProgramRun second(QString::fromUtf8("QuilHost"));
    // The new process gets the state folder of the first one. With a folder of its own it would
    // not see the written profile.
    hostrun::PrepareHost(second, "nr-v7", xvfb, state);
    hostrun::DropTheTrace(second);
    // Nothing is edited here, so -2.50000 has to come from the handset's stored data. No step
    // takes a picture, which leaves only the last one to check.
    RunSteps(second, select + QStringList{QString::fromUtf8("expect-cell ") + cell + QString::fromUtf8("-2.50000")},
        Shot("apt-read-back"), {});
}

}  // namespace host_nr_tx_pages_test
