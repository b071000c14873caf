// The TDSCDMA Radio Bench in the host under a real X server, as a new user would try it on the
// TD-SCDMA handset of examples/profiles: the window sets the handset up and builds its pages;
// continuous TX and RX start and stop; the temperature ADC is measured and its data read; the
// path loss and the TPC are edited across band switches and written, and the console's back-up of
// the handset holds the TPC written. Each page is photographed into build/test/screenshots.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>

namespace {

QString TdsShot(const char* page)
{
    const QString shot =
        hostrun::ScreenshotDir() + QStringLiteral("/TdscdmaRadioBench-tdscdma-rf-") + QLatin1String(page) + QStringLiteral(".png");
    QFile::remove(shot);
    return shot;
}

// A host on an example handset with a state folder of its own; the folder.
QString TdsNewHost(CProgramRun& host, const char* profile, const CXvfb& xvfb)
{
    const QString state = host.Path(QStringLiteral("state"));
    QDir().mkpath(state);
    hostrun::PrepareHost(host, profile, xvfb, state);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    return state;
}

TEST(HostTdscdmaRadioBenchTest, TestPagesOnTheTdscdmaHandset)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    const QString state = TdsNewHost(host, "tdscdma-rf", xvfb);
    const QString tx = TdsShot("cont-tx-running");
    const QString rx = TdsShot("cont-rx");
    const QString tadc = TdsShot("tadc");
    const QString rssi = TdsShot("rssi");
    const QString dpch = TdsShot("dpch-tx-running");
    const QStringList steps = {
        QStringLiteral("expect-status Init done."),
        QStringLiteral("page Continuous TX"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Cont Tx start..."),
        QStringLiteral("shot ") + tx,
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Cont Tx stop."),
        QStringLiteral("page Continuous RX"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_band 2300-2400MHz(e)"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Cont Rx start..."),
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Cont Rx stop."),
        QStringLiteral("shot ") + rx,
        QStringLiteral("page Temperature ADC"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_count 4"),
        QStringLiteral("click m_btnFetch"),
        QStringLiteral("expect-status TADC measure successfully."),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_adc 1800"),
        QStringLiteral("click m_btnUploadFromFlash"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("shot ") + tadc,
        // The profile's -72 dBm through the extended AGC, in 1/8 dB.
        QStringLiteral("page Rssi"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_mode Ext2"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Rssi test finished"),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_rssi -72.000"),
        QStringLiteral("shot ") + rssi,
        QStringLiteral("page Dpch TX"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_fixPower true"),
        QStringLiteral("set cmdIf_request_group1_memberProperty_wantedPower 10"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status DPCH TX start..."),
        QStringLiteral("shot ") + dpch,
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status DPCH TX stop."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("TDSCDMA Radio Bench"), steps, QString()), 0)
        << host.ErrorOutput().toStdString() << host.Output().toStdString();
    // The set-up's own message is replaced by the page build's at once: the host's status lines
    // show it went by, before the pages were built.
    const QString output = host.Output();
    const int ubin = output.indexOf(QStringLiteral("\nStatus Init Ubin and reset status successfully.\n"));
    EXPECT_GE(ubin, 0) << output.toStdString();
    EXPECT_GT(output.indexOf(QStringLiteral("\nStatus Init done.\n")), ubin) << output.toStdString();
    for (const QString& shot : {tx, rx, tadc, rssi, dpch}) {
        const QImage picture(shot);
        EXPECT_FALSE(picture.isNull()) << shot.toStdString();
        EXPECT_GT(picture.width(), 300) << shot.toStdString();
    }
}

TEST(HostTdscdmaRadioBenchTest, AfcAndRegisterWrittenAreReadBackInASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString init = QStringLiteral("cmdIf_response_group1_memberProperty_initAfcdac");
    CProgramRun first(QStringLiteral("QuilHost"));
    const QString state = TdsNewHost(first, "tdscdma-rf", xvfb);
    const QString running = TdsShot("afc-running");
    const QStringList steps = {
        QStringLiteral("page AFC Control"),
        // A write needs the data read first: the item holds nothing valid yet.
        QStringLiteral("click m_btnRead"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("set cmdIf_request_group1_memberProperty_uarfcn 9550"),
        QStringLiteral("type m_edtFreqError1 -1000"),
        QStringLiteral("type m_edtFreqError2 2000"),
        QStringLiteral("click m_btnCalculate"),
        QStringLiteral("expect ") + init + QStringLiteral(" 4397"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status AFC start..."),
        QStringLiteral("shot ") + running,
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status AFC stop."),
        QStringLiteral("click m_btnWrite"),
        QStringLiteral("expect-status Write data to target successfully."),
        QStringLiteral("page Baseband Register"),
        // Not the profile's 0x1234 of register 16: the second run reads what this one wrote.
        QStringLiteral("set cmdIf_request_group2_memberProperty_regValue 4097"),
        QStringLiteral("click m_btnRegWrite"),
        QStringLiteral("expect-status Register write successfully."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(first, QStringLiteral("TDSCDMA Radio Bench"), steps, QString()), 0)
        << first.ErrorOutput().toStdString() << first.Output().toStdString();
    EXPECT_FALSE(QImage(running).isNull());

    CProgramRun second(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(second, "tdscdma-rf", xvfb, state);
    hostrun::DropTheTrace(second);
    const QString readBack = TdsShot("afc-read-back");
    const QString registers = TdsShot("bbreg-read-back");
    ASSERT_EQ(hostrun::RunPluginSteps(second, QStringLiteral("TDSCDMA Radio Bench"),
                                      {QStringLiteral("page AFC Control"), QStringLiteral("click m_btnRead"),
                                       QStringLiteral("expect-status Read data from target successfully."),
                                       QStringLiteral("expect ") + init + QStringLiteral(" 4397"),
                                       QStringLiteral("shot ") + readBack, QStringLiteral("page Baseband Register"),
                                       QStringLiteral("click m_btnRegRead"),
                                       QStringLiteral("expect-status Register read successfully."),
                                       QStringLiteral("expect cmdIf_response_group1_memberProperty_regValue 4097"),
                                       QStringLiteral("shot ") + registers},
                                      QString()),
              0)
        << second.ErrorOutput().toStdString() << second.Output().toStdString();
    EXPECT_FALSE(QImage(readBack).isNull());
    EXPECT_FALSE(QImage(registers).isNull());
}

// The TPC entries of an INI file: those of the TD-SCDMA TPC sections.
QMap<QString, QString> TdsTpcEntries(const QString& path)
{
    return hostrun::IniEntries(path, [](const QString& section) {
        return section.startsWith(QLatin1String("[TDSCDMA")) && section.endsWith(QLatin1String(" TPC]"));
    });
}

TEST(HostTdscdmaRadioBenchTest, PathlossAndTpcEditsKeptAcrossBandSwitchesWrittenAndBackedUp)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    const QString state = TdsNewHost(host, "tdscdma-rf", xvfb);
    const QString shot = TdsShot("pathloss-edited");
    const QString tpcShot = TdsShot("tpc-v3-written");
    const QString exported = host.Path(QStringLiteral("tpc.ini"));
    const QString table = QStringLiteral("calDataIf_data_group1_memberProperty_uarfcn");
    // The V3 page of this NVRAM version two handset: row 0 of "Power (dBm)" is PA_H.
    const QString power = QStringLiteral("calDataIf_data_group6_memberProperty_paH 0 0 ");
    const QString band = QStringLiteral("set calDataIf_config_group1_memberProperty_band ");
    const QStringList steps = {
        QStringLiteral("page PathLoss"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        // Row 1 is LNA_H_LOSS: 1.5 dB in its first sub-band.
        QStringLiteral("edit ") + table + QStringLiteral(" 1 0 1.5"),
        band + QStringLiteral("2010-2025MHz"),
        band + QStringLiteral("1850-1930MHz"),
        QStringLiteral("expect-cell ") + table + QStringLiteral(" 1 0 1.500"),
        QStringLiteral("click m_btnDownload"),
        QStringLiteral("expect-status Write data to target successfully."),
        QStringLiteral("shot ") + shot,
        // Reset zeroes the losses on screen (row 0 is the UARFCN row).
        QStringLiteral("click pushButton"),
        QStringLiteral("expect-cell ") + table + QStringLiteral(" 1 0 0.000"),
        QStringLiteral("expect-cell ") + table + QStringLiteral(" 2 0 0.000"),
        // The TPC profile: an edit in each of two bands, written, then exported.
        QStringLiteral("page TPC Profile"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("edit ") + power + QStringLiteral("-2.5"),
        band + QStringLiteral("2010-2025MHz"),
        QStringLiteral("edit ") + power + QStringLiteral("3.25"),
        band + QStringLiteral("1850-1930MHz"),
        QStringLiteral("expect-cell ") + power + QStringLiteral("-2.50000"),
        QStringLiteral("click m_btnDownload"),
        QStringLiteral("expect-status Write data to target successfully."),
        QStringLiteral("shot ") + tpcShot,
        QStringLiteral("file ") + exported,
        QStringLiteral("click m_btnSave"),
        QStringLiteral("expect-status Export data to file successfully."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("TDSCDMA Radio Bench"), steps, QString()), 0)
        << host.ErrorOutput().toStdString() << host.Output().toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
    EXPECT_FALSE(QImage(tpcShot).isNull());

    // The console backs the same handset up: its TPC entries are those the page wrote.
    CProgramRun console;
    ASSERT_EQ(hostrun::ConsoleBackup(console, hostrun::ExampleProfile("tdscdma-rf"), state), 0)
        << console.Output().toStdString();
    const auto backup = TdsTpcEntries(console.Path(QStringLiteral("out/backup.ini")));
    const auto fromPage = TdsTpcEntries(exported);
    EXPECT_TRUE(fromPage.value(QStringLiteral("[TDSCDMA 1850-1930MHz TPC] Power, PA high mode")).startsWith(QLatin1String("-2.5")))
        << fromPage.value(QStringLiteral("[TDSCDMA 1850-1930MHz TPC] Power, PA high mode")).toStdString();
    EXPECT_TRUE(fromPage.value(QStringLiteral("[TDSCDMA 2010-2025MHz TPC] Power, PA high mode")).startsWith(QLatin1String("3.25")));
    int compared = 0;
    for (auto it = fromPage.begin(); it != fromPage.end(); ++it, ++compared)
        EXPECT_EQ(backup.value(it.key(), QStringLiteral("<none>")), it.value()) << it.key().toStdString();
    EXPECT_GT(compared, 0);
}

TEST(HostTdscdmaRadioBenchTest, ThePlainTpcPageOfAnNvramVersionOneHandset)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    const QString state = TdsNewHost(host, "tdscdma-nvram", xvfb);
    const QString shot = hostrun::ScreenshotDir() + QStringLiteral("/TdscdmaRadioBench-tdscdma-nvram-tpc.png");
    QFile::remove(shot);
    const QStringList steps = {
        QStringLiteral("page TPC Profile"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("click m_btnDownload"),
        QStringLiteral("expect-status Download to flash successfully."),
        QStringLiteral("shot ") + shot,
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("TDSCDMA Radio Bench"), steps, QString()), 0)
        << host.ErrorOutput().toStdString() << host.Output().toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
}

}  // namespace
