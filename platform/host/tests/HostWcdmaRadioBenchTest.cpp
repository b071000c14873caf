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
    return hostrun::RunPluginSteps(host, QStringLiteral("WCDMA Radio Bench"), steps, QString());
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
        *state = host.Path(QStringLiteral("state"));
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
    const QString init = QStringLiteral("cmdIf_response_group1_memberProperty_initAfcdac");
    for (const char* profile : {"wcdma-rf", "wcdma-rf-mmrf"}) {
        const QString name = QLatin1String(profile);
        CProgramRun first(QStringLiteral("QuilHost"));
        QString state;
        NewHost(first, profile, xvfb, &state);
        const QString afcShot = Shot(name, "afc");
        const QStringList steps = {
            QStringLiteral("page AFC Control"),
            QStringLiteral("set cmdIf_request_group1_memberProperty_afcdac1 4000"),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status AFC test finished."),
            QStringLiteral("set cmdIf_request_group1_memberProperty_afcSelect AFC2"),
            QStringLiteral("set cmdIf_request_group1_memberProperty_afcdac2 4200"),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status AFC test finished."),
            QStringLiteral("click m_btnEvaluate"),
            QStringLiteral("expect-status Evaluate Afc successfully."),
            QStringLiteral("click m_btnUploadFromFlash"),
            QStringLiteral("expect-status Read data from target successfully."),
            QStringLiteral("set ") + init + QStringLiteral(" 4321"),
            QStringLiteral("click m_btnDownloadToFlash"),
            QStringLiteral("expect-status Write data to target successfully."),
            QStringLiteral("shot ") + afcShot,
        };
        ASSERT_EQ(RunWcdmaSteps(first, steps), 0) << profile << first.ErrorOutput().toStdString()
                                                  << first.Output().toStdString();
        ExpectPicture(afcShot);

        CProgramRun second(QStringLiteral("QuilHost"));
        hostrun::PrepareHost(second, profile, xvfb, state);
        hostrun::DropTheTrace(second);
        const QString readShot = Shot(name, "afc-read-back");
        ASSERT_EQ(RunWcdmaSteps(second, {QStringLiteral("page AFC Control"), QStringLiteral("click m_btnUploadFromFlash"),
                                         QStringLiteral("expect-status Read data from target successfully."),
                                         QStringLiteral("expect ") + init + QStringLiteral(" 4321"),
                                         QStringLiteral("shot ") + readShot}),
                  0)
            << profile << second.ErrorOutput().toStdString() << second.Output().toStdString();
        ExpectPicture(readShot);
    }
}

TEST(HostWcdmaRadioBenchTest, TadcMeasureAndAThreePointSweep)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    QString state;
    NewHost(host, "wcdma-rf", xvfb, &state);
    const QString tadcShot = Shot(QStringLiteral("wcdma-rf"), "tadc");
    const QString sweepShot = Shot(QStringLiteral("wcdma-rf"), "sweep");
    const QString log = host.Path(QStringLiteral("sweep.log"));
    const QStringList steps = {
        QStringLiteral("page Temperature ADC"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_count 4"),
        QStringLiteral("click m_btnFetch"),
        QStringLiteral("expect-status TADC measure successfully."),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_adc 1800"),
        QStringLiteral("click m_btnUploadFromFlash"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("shot ") + tadcShot,
        QStringLiteral("page AFC Sweep"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_minCapId 10"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_maxCapId 10"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_minAfcDac 4000"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_maxAfcDac 4200"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_stepAfcDac 100"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Finish all AFC sweep testing."),
        QStringLiteral("file ") + log,
        QStringLiteral("click m_btnSaveToFile"),
        QStringLiteral("expect-status Save the result to file successfully."),
        QStringLiteral("shot ") + sweepShot,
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
    const QString pd = QStringLiteral("cmdIf_response_group1_memberProperty_pdValue");
    // Interface 1: the first DPCH page and the RSSI page with its calculator.
    {
        CProgramRun host(QStringLiteral("QuilHost"));
        QString state;
        NewHost(host, "wcdma-rf-mmrf", xvfb, &state);
        const QString dpchShot = Shot(QStringLiteral("wcdma-rf-mmrf"), "dpch-tx");
        const QString rssiShot = Shot(QStringLiteral("wcdma-rf-mmrf"), "rssi");
        const QString rscpShot = Shot(QStringLiteral("wcdma-rf-mmrf"), "rscp");
        const QStringList steps = {
            QStringLiteral("page DPCH TX"),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status DPCH TX start..."),
            QStringLiteral("click m_btnFetchPd"),
            QStringLiteral("expect-status Fetch power detector value successfully"),
            QStringLiteral("expect ") + pd + QStringLiteral(" -1.00"),
            QStringLiteral("shot ") + dpchShot,
            QStringLiteral("click m_stop"),
            QStringLiteral("expect-status DPCH TX stop."),
            QStringLiteral("page RSSI"),
            QStringLiteral("set cmdIf_request_group2_memberProperty_lpm LPM"),
            QStringLiteral("set cmdIf_request_group2_memberProperty_gainModeM LPM G4"),
            QStringLiteral("click m_calcStart"),
            QStringLiteral("expect-status Get Rx Gain Calculation result."),
            QStringLiteral("expect cmdIf_response_group2_memberProperty_rfGainM 33.00"),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status RSSI test finished."),
            QStringLiteral("expect cmdIf_response_group1_memberProperty_rssiM -70.00"),
            QStringLiteral("shot ") + rssiShot,
            QStringLiteral("page RSCP"),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status RSCP test finished."),
            QStringLiteral("shot ") + rscpShot,
        };
        ASSERT_EQ(RunWcdmaSteps(host, steps), 0) << host.ErrorOutput().toStdString() << host.Output().toStdString();
        ExpectPicture(dpchShot);
        ExpectPicture(rssiShot);
        ExpectPicture(rscpShot);
    }
    // Interface 3: the DPCH page with the power steps.
    CProgramRun host(QStringLiteral("QuilHost"));
    QString state;
    NewHost(host, "wcdma-rf", xvfb, &state);
    const QString shot = Shot(QStringLiteral("wcdma-rf"), "dpch-tx-v7");
    const QStringList steps = {
        QStringLiteral("page DPCH TX"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status DPCH TX start..."),
        QStringLiteral("click m_pwrUp"),
        QStringLiteral("expect-status Set power adjustment successfully"),
        QStringLiteral("expect cmdIf_response_group2_memberProperty_curPower 24"),
        QStringLiteral("click m_btnFetchPd"),
        QStringLiteral("expect-status Fetch power detector value successfully"),
        QStringLiteral("shot ") + shot,
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status DPCH TX stop."),
    };
    ASSERT_EQ(RunWcdmaSteps(host, steps), 0) << host.ErrorOutput().toStdString() << host.Output().toStdString();
    ExpectPicture(shot);
}

TEST(HostWcdmaRadioBenchTest, PathlossEditsInTwoBandsAreWrittenReadBackAndBackedUp)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const char* profile = "wcdma-interface1";
    CProgramRun first(QStringLiteral("QuilHost"));
    QString state;
    NewHost(first, profile, xvfb, &state);
    const QString shot = Shot(QLatin1String(profile), "pathloss");
    const QString readShot = Shot(QLatin1String(profile), "pathloss-read-back");
    const QString tpcShot = Shot(QLatin1String(profile), "tpc");
    const QString exported = first.Path(QStringLiteral("pathloss.ini"));
    const QString main = QStringLiteral("calDataIf_data_group2_memberProperty_uarfcn 1 0 ");
    const QString band = QStringLiteral("set calDataIf_config_group1_memberProperty_band ");
    const QStringList steps = {
        QStringLiteral("page PathLoss"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("edit ") + main + QStringLiteral("-12.5"),
        band + QStringLiteral("2"),
        QStringLiteral("edit ") + main + QStringLiteral("3.75"),
        band + QStringLiteral("1"),
        QStringLiteral("expect-cell ") + main + QStringLiteral("-12.50"),
        QStringLiteral("click m_btnDownload"),
        QStringLiteral("expect-status Write data to target successfully."),
        QStringLiteral("shot ") + shot,
        QStringLiteral("file ") + exported,
        QStringLiteral("click m_btnSave"),
        QStringLiteral("expect-status Export data to file successfully."),
        // The TPC profile of the same handset.
        QStringLiteral("page TPC Profile"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("shot ") + tpcShot,
    };
    ASSERT_EQ(RunWcdmaSteps(first, steps), 0) << first.ErrorOutput().toStdString() << first.Output().toStdString();
    ExpectPicture(shot);
    ExpectPicture(tpcShot);

    // A fresh run on the same handset reads both bands back.
    CProgramRun second(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(second, profile, xvfb, state);
    hostrun::DropTheTrace(second);
    const QStringList again = {
        QStringLiteral("page PathLoss"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("expect-cell ") + main + QStringLiteral("-12.50"),
        band + QStringLiteral("2"),
        QStringLiteral("expect-cell ") + main + QStringLiteral("3.75"),
        QStringLiteral("shot ") + readShot,
    };
    ASSERT_EQ(RunWcdmaSteps(second, again), 0) << second.ErrorOutput().toStdString() << second.Output().toStdString();
    ExpectPicture(readShot);

    // The console backs the same handset up: its path-loss entries are those the page exported.
    CProgramRun console;
    ASSERT_EQ(hostrun::ConsoleBackup(console, hostrun::ExampleProfile(profile), state), 0) << console.Output().toStdString();
    const auto backup = PathlossEntries(console.Path(QStringLiteral("out/backup.ini")));
    const auto fromPage = PathlossEntries(exported);
    int compared = 0;
    for (auto it = fromPage.begin(); it != fromPage.end(); ++it, ++compared)
        EXPECT_EQ(backup.value(it.key(), QStringLiteral("<none>")), it.value()) << it.key().toStdString();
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
    const SRun runs[] = {{"wcdma-dpd-v3", {QStringLiteral("DPD PA Profile"), QStringLiteral("dpd")}},
                         {"wcdma-interface3", {QStringLiteral("MIPI TPA Profile"), QStringLiteral("mipi"),
                                               QStringLiteral("TPC Profile"), QStringLiteral("tpc-v2")}}};
    for (const SRun& run : runs) {
        CProgramRun host(QStringLiteral("QuilHost"));
        QString state;
        NewHost(host, run.profile, xvfb, &state);
        QStringList steps;
        QStringList shots;
        for (int i = 0; i + 1 < run.pages.size(); i += 2) {
            shots << Shot(QLatin1String(run.profile), run.pages.at(i + 1).toLatin1().constData());
            steps << QStringLiteral("page ") + run.pages.at(i) << QStringLiteral("click m_btnUpload")
                  << QStringLiteral("expect-status Read data from target successfully.")
                  << QStringLiteral("click m_btnDownload") << QStringLiteral("expect-status Write data to target successfully.")
                  << QStringLiteral("shot ") + shots.last();
        }
        ASSERT_EQ(RunWcdmaSteps(host, steps), 0) << run.profile << host.ErrorOutput().toStdString()
                                                 << host.Output().toStdString();
        for (const QString& shot : shots)
            ExpectPicture(shot);
    }
}

}  // namespace
