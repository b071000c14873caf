// The WCDMA Radio Bench in the host under a real X server, as a new user would try it: on a
// handset with its own AFC item and on one whose AFC data is the multi-RAT item, measure with
// both AFC DACs, calculate, read the target's data, change and write it; a second run on the same
// target state reads the written value back. Then the temperature ADC page and a three-point
// sweep; a DPCH transmission with its power-detector read (and the power steps of interface 3),
// an RSSI gain calculation and measurement; path-loss edits in two bands written, read back by a
// second run and found in the console's back-up. Each page is photographed into
// build/test/screenshots.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

namespace {

// Opens the WCDMA Radio Bench, runs the steps and quits (the steps take their own shots).
int RunWcdmaSteps(CProgramRun& host, const QStringList& steps)
{
    return hostrun::RunPluginSteps(host, QString::fromUtf8("WCDMA Radio Bench"), steps, QString());
}

QString Shot(const QString& profile, const char* page)
{
    return hostrun::PageShot("WcdmaRadioBench", profile, page);
}

using hostrun::ExpectPicture;

// "[section] key" -> value of the WCDMA path-loss sections of an INI file.
QMap<QString, QString> PathlossEntries(const QString& path)
{
    return hostrun::IniEntries(path, [](const QString& section) {
        return section.contains(QLatin1String("WCDMA")) && section.contains(QLatin1String("loss"), Qt::CaseInsensitive);
    });
}

// A host on an example handset with a state folder of its own (or the given one).
void NewHost(CProgramRun& host, const char* profile, const CXvfb& xvfb, QString* state)
{
    if (state->isEmpty()) {
        *state = host.Path(QString::fromUtf8("state"));
        QDir().mkpath(*state);
    }
    hostrun::PrepareHost(host, profile, xvfb, *state);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
}

TEST(HostWcdmaRadioBenchTest, AfcMeasureCalculateWriteAndReadBackInASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString init = QString::fromUtf8("cmdIf_response_group1_memberProperty_initAfcdac");
    for (const char* profile : {"wcdma-rf", "wcdma-rf-mmrf"}) {
        const QString name = QLatin1String(profile);
        CProgramRun first(QString::fromUtf8("QuilHost"));
        QString state;
        NewHost(first, profile, xvfb, &state);
        const QString afcShot = Shot(name, "afc");
        const QStringList steps = {
            QString::fromUtf8("page AFC Control"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_afcdac1 4000"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status AFC test finished."),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_afcSelect AFC2"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_afcdac2 4200"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status AFC test finished."),
            QString::fromUtf8("click m_btnEvaluate"),
            QString::fromUtf8("expect-status Evaluate Afc successfully."),
            QString::fromUtf8("click m_btnUploadFromFlash"),
            QString::fromUtf8("expect-status Read data from target successfully."),
            QString::fromUtf8("set ") + init + QString::fromUtf8(" 4321"),
            QString::fromUtf8("click m_btnDownloadToFlash"),
            QString::fromUtf8("expect-status Write data to target successfully."),
            QString::fromUtf8("shot ") + afcShot,
        };
        ASSERT_EQ(RunWcdmaSteps(first, steps), 0) << profile << first.ErrorOutput().toStdString()
                                                  << first.Output().toStdString();
        ExpectPicture(afcShot);

        CProgramRun second(QString::fromUtf8("QuilHost"));
        hostrun::PrepareHost(second, profile, xvfb, state);
        hostrun::DropTheTrace(second);
        const QString readShot = Shot(name, "afc-read-back");
        ASSERT_EQ(RunWcdmaSteps(second, {QString::fromUtf8("page AFC Control"), QString::fromUtf8("click m_btnUploadFromFlash"),
                                         QString::fromUtf8("expect-status Read data from target successfully."),
                                         QString::fromUtf8("expect ") + init + QString::fromUtf8(" 4321"),
                                         QString::fromUtf8("shot ") + readShot}),
                  0)
            << profile << second.ErrorOutput().toStdString() << second.Output().toStdString();
        ExpectPicture(readShot);
    }
}

TEST(HostWcdmaRadioBenchTest, TadcMeasureAndAThreePointSweep)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    QString state;
    NewHost(host, "wcdma-rf", xvfb, &state);
    const QString tadcShot = Shot(QString::fromUtf8("wcdma-rf"), "tadc");
    const QString sweepShot = Shot(QString::fromUtf8("wcdma-rf"), "sweep");
    const QString log = host.Path(QString::fromUtf8("sweep.log"));
    const QStringList steps = {
        QString::fromUtf8("page Temperature ADC"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_count 4"),
        QString::fromUtf8("click m_btnFetch"),
        QString::fromUtf8("expect-status TADC measure successfully."),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_adc 1800"),
        QString::fromUtf8("click m_btnUploadFromFlash"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("shot ") + tadcShot,
        QString::fromUtf8("page AFC Sweep"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_minCapId 10"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_maxCapId 10"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_minAfcDac 4000"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_maxAfcDac 4200"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_stepAfcDac 100"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Finish all AFC sweep testing."),
        QString::fromUtf8("file ") + log,
        QString::fromUtf8("click m_btnSaveToFile"),
        QString::fromUtf8("expect-status Save the result to file successfully."),
        QString::fromUtf8("shot ") + sweepShot,
    };
    ASSERT_EQ(RunWcdmaSteps(host, steps), 0) << host.ErrorOutput().toStdString() << host.Output().toStdString();
    ExpectPicture(tadcShot);
    ExpectPicture(sweepShot);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("    10           4000             250  ")) << text.constData();
    EXPECT_TRUE(text.contains("    10           4200            -250  ")) << text.constData();
}

TEST(HostWcdmaRadioBenchTest, DpchTransmissionAndRssiOfEachInterface)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString pd = QString::fromUtf8("cmdIf_response_group1_memberProperty_pdValue");
    // Interface 1: the first DPCH page and the RSSI page with its calculator.
    {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        QString state;
        NewHost(host, "wcdma-rf-mmrf", xvfb, &state);
        const QString dpchShot = Shot(QString::fromUtf8("wcdma-rf-mmrf"), "dpch-tx");
        const QString rssiShot = Shot(QString::fromUtf8("wcdma-rf-mmrf"), "rssi");
        const QString rscpShot = Shot(QString::fromUtf8("wcdma-rf-mmrf"), "rscp");
        const QStringList steps = {
            QString::fromUtf8("page DPCH TX"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status DPCH TX start..."),
            QString::fromUtf8("click m_btnFetchPd"),
            QString::fromUtf8("expect-status Fetch power detector value successfully"),
            QString::fromUtf8("expect ") + pd + QString::fromUtf8(" -1.00"),
            QString::fromUtf8("shot ") + dpchShot,
            QString::fromUtf8("click m_stop"),
            QString::fromUtf8("expect-status DPCH TX stop."),
            QString::fromUtf8("page RSSI"),
            QString::fromUtf8("set cmdIf_request_group2_memberProperty_lpm LPM"),
            QString::fromUtf8("set cmdIf_request_group2_memberProperty_gainModeM LPM G4"),
            QString::fromUtf8("click m_calcStart"),
            QString::fromUtf8("expect-status Get Rx Gain Calculation result."),
            QString::fromUtf8("expect cmdIf_response_group2_memberProperty_rfGainM 33.00"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status RSSI test finished."),
            QString::fromUtf8("expect cmdIf_response_group1_memberProperty_rssiM -70.00"),
            QString::fromUtf8("shot ") + rssiShot,
            QString::fromUtf8("page RSCP"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status RSCP test finished."),
            QString::fromUtf8("shot ") + rscpShot,
        };
        ASSERT_EQ(RunWcdmaSteps(host, steps), 0) << host.ErrorOutput().toStdString() << host.Output().toStdString();
        ExpectPicture(dpchShot);
        ExpectPicture(rssiShot);
        ExpectPicture(rscpShot);
    }
    // Interface 3: the DPCH page with the power steps.
    CProgramRun host(QString::fromUtf8("QuilHost"));
    QString state;
    NewHost(host, "wcdma-rf", xvfb, &state);
    const QString shot = Shot(QString::fromUtf8("wcdma-rf"), "dpch-tx-v7");
    const QStringList steps = {
        QString::fromUtf8("page DPCH TX"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status DPCH TX start..."),
        QString::fromUtf8("click m_pwrUp"),
        QString::fromUtf8("expect-status Set power adjustment successfully"),
        QString::fromUtf8("expect cmdIf_response_group2_memberProperty_curPower 24"),
        QString::fromUtf8("click m_btnFetchPd"),
        QString::fromUtf8("expect-status Fetch power detector value successfully"),
        QString::fromUtf8("shot ") + shot,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status DPCH TX stop."),
    };
    ASSERT_EQ(RunWcdmaSteps(host, steps), 0) << host.ErrorOutput().toStdString() << host.Output().toStdString();
    ExpectPicture(shot);
}

TEST(HostWcdmaRadioBenchTest, PathlossEditsInTwoBandsAreWrittenReadBackAndBackedUp)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const char* profile = "wcdma-interface1";
    CProgramRun first(QString::fromUtf8("QuilHost"));
    QString state;
    NewHost(first, profile, xvfb, &state);
    const QString shot = Shot(QLatin1String(profile), "pathloss");
    const QString readShot = Shot(QLatin1String(profile), "pathloss-read-back");
    const QString tpcShot = Shot(QLatin1String(profile), "tpc");
    const QString exported = first.Path(QString::fromUtf8("pathloss.ini"));
    const QString main = QString::fromUtf8("calDataIf_data_group2_memberProperty_uarfcn 1 0 ");
    const QString band = QString::fromUtf8("set calDataIf_config_group1_memberProperty_band ");
    const QStringList steps = {
        QString::fromUtf8("page PathLoss"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("edit ") + main + QString::fromUtf8("-12.5"),
        band + QString::fromUtf8("2"),
        QString::fromUtf8("edit ") + main + QString::fromUtf8("3.75"),
        band + QString::fromUtf8("1"),
        QString::fromUtf8("expect-cell ") + main + QString::fromUtf8("-12.50"),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Write data to target successfully."),
        QString::fromUtf8("shot ") + shot,
        QString::fromUtf8("file ") + exported,
        QString::fromUtf8("click m_btnSave"),
        QString::fromUtf8("expect-status Export data to file successfully."),
        // The TPC profile of the same handset.
        QString::fromUtf8("page TPC Profile"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("shot ") + tpcShot,
    };
    ASSERT_EQ(RunWcdmaSteps(first, steps), 0) << first.ErrorOutput().toStdString() << first.Output().toStdString();
    ExpectPicture(shot);
    ExpectPicture(tpcShot);

    // A fresh run on the same handset reads both bands back.
    CProgramRun second(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(second, profile, xvfb, state);
    hostrun::DropTheTrace(second);
    const QStringList again = {
        QString::fromUtf8("page PathLoss"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("expect-cell ") + main + QString::fromUtf8("-12.50"),
        band + QString::fromUtf8("2"),
        QString::fromUtf8("expect-cell ") + main + QString::fromUtf8("3.75"),
        QString::fromUtf8("shot ") + readShot,
    };
    ASSERT_EQ(RunWcdmaSteps(second, again), 0) << second.ErrorOutput().toStdString() << second.Output().toStdString();
    ExpectPicture(readShot);

    // The console backs the same handset up: its path-loss entries are those the page exported.
    CProgramRun console(hostrun::HandsetConsole());
    ASSERT_EQ(hostrun::ConsoleBackup(console, hostrun::ExampleProfile(profile), state), 0) << console.Output().toStdString();
    const auto backup = PathlossEntries(console.Path(QString::fromUtf8("out/backup.ini")));
    const auto fromPage = PathlossEntries(exported);
    int compared = 0;
    for (auto it = fromPage.begin(); it != fromPage.end(); ++it, ++compared)
        EXPECT_EQ(backup.value(it.key(), QString::fromUtf8("<none>")), it.value()) << it.key().toStdString();
    EXPECT_GT(compared, 0);
}

TEST(HostWcdmaRadioBenchTest, DpdMipiAndTpcV2PagesReadTheirItems)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    struct SRun {
        const char* profile;
        QStringList pages;  // page title, then its shot's name
    };
    const SRun runs[] = {{"wcdma-dpd-v3", {QString::fromUtf8("DPD PA Profile"), QString::fromUtf8("dpd")}},
                         {"wcdma-interface3", {QString::fromUtf8("MIPI TPA Profile"), QString::fromUtf8("mipi"),
                                               QString::fromUtf8("TPC Profile"), QString::fromUtf8("tpc-v2")}}};
    for (const SRun& run : runs) {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        QString state;
        NewHost(host, run.profile, xvfb, &state);
        QStringList steps;
        QStringList shots;
        for (int i = 0; i + 1 < run.pages.size(); i += 2) {
            shots << Shot(QLatin1String(run.profile), run.pages.at(i + 1).toLatin1().constData());
            steps << QString::fromUtf8("page ") + run.pages.at(i) << QString::fromUtf8("click m_btnUpload")
                  << QString::fromUtf8("expect-status Read data from target successfully.")
                  << QString::fromUtf8("click m_btnDownload") << QString::fromUtf8("expect-status Write data to target successfully.")
                  << QString::fromUtf8("shot ") + shots.last();
        }
        ASSERT_EQ(RunWcdmaSteps(host, steps), 0) << run.profile << host.ErrorOutput().toStdString()
                                                 << host.Output().toStdString();
        for (const QString& shot : shots)
            ExpectPicture(shot);
    }
}

}  // namespace
