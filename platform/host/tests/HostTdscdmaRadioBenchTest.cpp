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

// Gives the path of a page's picture and deletes what an earlier run left there, so that a picture
// found after the steps was made by this run. It has to be called before the run: called
// afterwards, it would delete the new picture. The handset's name is fixed in the file name, so a
// test on another handset builds its own path.
QString TdsShot(const char* page)
{
    const QString shot =
        hostrun::ScreenshotDir() + QString::fromUtf8("/TdscdmaRadioBench-tdscdma-rf-") + QLatin1String(page) + QString::fromUtf8(".png");
    // The result is not looked at: on a first run there is no old picture, and remove then just
    // returns false.
    QFile::remove(shot);
    return shot;
}

// A host on an example handset with a state folder of its own; the folder.
QString TdsNewHost(CProgramRun& host, const char* profile, const CXvfb& xvfb)
{
    // The state folder lies under the run's own path, so two tests do not share a handset's state
    // unless one hands its folder on.
    const QString state = host.Path(QString::fromUtf8("state"));
    // mkpath makes missing parent folders too and succeeds when the folder is already there.
    QDir().mkpath(state);
    hostrun::PrepareHost(host, profile, xvfb, state);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    // Returned so that a caller can point a second host, or the console, at the same handset state
    // once this host has ended.
    return state;
}

// One host goes through five pages in a row. Several pages name their button m_start, so it is the
// `page` step before a click that says which one is meant.
TEST(HostTdscdmaRadioBenchTest, TestPagesOnTheTdscdmaHandset)
{
    const CXvfb& xvfb = CXvfb::Shared();
    // An ASSERT, not an EXPECT: without the X server there is no display for the host's window,
    // and the later failures would only hide this reason.
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = TdsNewHost(host, "tdscdma-rf", xvfb);
    const QString tx = TdsShot("cont-tx-running");
    const QString rx = TdsShot("cont-rx");
    const QString tadc = TdsShot("tadc");
    const QString rssi = TdsShot("rssi");
    const QString dpch = TdsShot("dpch-tx-running");
    // The steps depend on their order. An `expect-status` follows each start, so the stop is
    // clicked after the page has said it started, and the TX shots come between start and stop to
    // show the page running.
    const QStringList steps = {
        QString::fromUtf8("expect-status Init done."),
        QString::fromUtf8("page Continuous TX"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Cont Tx start..."),
        QString::fromUtf8("shot ") + tx,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Cont Tx stop."),
        QString::fromUtf8("page Continuous RX"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_band 2300-2400MHz(e)"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Cont Rx start..."),
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Cont Rx stop."),
        QString::fromUtf8("shot ") + rx,
        QString::fromUtf8("page Temperature ADC"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_count 4"),
        QString::fromUtf8("click m_btnFetch"),
        QString::fromUtf8("expect-status TADC measure successfully."),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_adc 1800"),
        QString::fromUtf8("click m_btnUploadFromFlash"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("shot ") + tadc,
        // The profile's -72 dBm through the extended AGC, in 1/8 dB.
        QString::fromUtf8("page Rssi"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_mode Ext2"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Rssi test finished"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_rssi -72.000"),
        QString::fromUtf8("shot ") + rssi,
        QString::fromUtf8("page Dpch TX"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_fixPower true"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_wantedPower 10"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status DPCH TX start..."),
        QString::fromUtf8("shot ") + dpch,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status DPCH TX stop."),
    };
    // The exit code 0 stands for the whole list of steps. On any other code both outputs are
    // printed, and the test ends before it looks at lines and pictures that may not be there.
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("TDSCDMA Radio Bench"), steps, QString()), 0)
        << host.ErrorOutput().toStdString() << host.Output().toStdString();
    // The set-up's own message is replaced by the page build's at once: the host's status lines
    // show it went by, before the pages were built.
    const QString output = host.Output();
    // The line breaks at both ends make this match a whole status line, not a part of a longer
    // one. indexOf gives -1 when the line is missing, which the next check catches.
    const int ubin = output.indexOf(QString::fromUtf8("\nStatus Init Ubin and reset status successfully.\n"));
    EXPECT_GE(ubin, 0) << output.toStdString();
    // This checks presence and order at once: with the set-up line at 120, say, a missing "Init
    // done." gives -1 and fails, and so does one found before 120.
    EXPECT_GT(output.indexOf(QString::fromUtf8("\nStatus Init done.\n")), ubin) << output.toStdString();
    // EXPECT inside the loop lets one run report every picture that is missing, with its path.
    for (const QString& shot : {tx, rx, tadc, rssi, dpch}) {
        const QImage picture(shot);
        // QImage is null when the file is missing or cannot be read as a picture.
        EXPECT_FALSE(picture.isNull()) << shot.toStdString();
        // A null picture has width 0 and fails here too; the bound also catches a picture far too
        // narrow to be a page.
        EXPECT_GT(picture.width(), 300) << shot.toStdString();
    }
}

// Two hosts run one after the other on one state folder. What the first writes must be found by
// the second, which shows that the values outlast the program and were not just left in its
// fields.
TEST(HostTdscdmaRadioBenchTest, AfcAndRegisterWrittenAreReadBackInASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    // Both runs look at this field for the same 4397: the first after calculating it from the
    // frequency errors -1000 and 2000, the second after a plain read.
    const QString init = QString::fromUtf8("cmdIf_response_group1_memberProperty_initAfcdac");
    CProgramRun first(QString::fromUtf8("QuilHost"));
    const QString state = TdsNewHost(first, "tdscdma-rf", xvfb);
    const QString running = TdsShot("afc-running");
    // The calculation comes before the write, so the 4397 is on the page when m_btnWrite is
    // clicked. The register gets 4097, which differs from the profile's 0x1234 (4660), so the two
    // cannot be confused when read back.
    const QStringList steps = {
        QString::fromUtf8("page AFC Control"),
        // A write needs the data read first: the item holds nothing valid yet.
        QString::fromUtf8("click m_btnRead"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_uarfcn 9550"),
        QString::fromUtf8("type m_edtFreqError1 -1000"),
        QString::fromUtf8("type m_edtFreqError2 2000"),
        QString::fromUtf8("click m_btnCalculate"),
        QString::fromUtf8("expect ") + init + QString::fromUtf8(" 4397"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status AFC start..."),
        QString::fromUtf8("shot ") + running,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status AFC stop."),
        QString::fromUtf8("click m_btnWrite"),
        QString::fromUtf8("expect-status Write data to target successfully."),
        QString::fromUtf8("page Baseband Register"),
        // Not the profile's 0x1234 of register 16: the second run reads what this one wrote.
        QString::fromUtf8("set cmdIf_request_group2_memberProperty_regValue 4097"),
        QString::fromUtf8("click m_btnRegWrite"),
        QString::fromUtf8("expect-status Register write successfully."),
    };
    // The second run has nothing to read back unless these writes succeeded, so a failure ends the
    // test here.
    ASSERT_EQ(hostrun::RunPluginSteps(first, QString::fromUtf8("TDSCDMA Radio Bench"), steps, QString()), 0)
        << first.ErrorOutput().toStdString() << first.Output().toStdString();
    EXPECT_FALSE(QImage(running).isNull());

    CProgramRun second(QString::fromUtf8("QuilHost"));
    // PrepareHost is called directly, with the first run's folder. TdsNewHost would make a new
    // folder under the second run's own path, and the values written would not be in it.
    hostrun::PrepareHost(second, "tdscdma-rf", xvfb, state);
    hostrun::DropTheTrace(second);
    const QString readBack = TdsShot("afc-read-back");
    const QString registers = TdsShot("bbreg-read-back");
    // No step here sets, types or writes a value, so 4397 and 4097 can come only from reading the
    // handset's state.
    ASSERT_EQ(hostrun::RunPluginSteps(second, QString::fromUtf8("TDSCDMA Radio Bench"),
                                      {QString::fromUtf8("page AFC Control"), QString::fromUtf8("click m_btnRead"),
                                       QString::fromUtf8("expect-status Read data from target successfully."),
                                       QString::fromUtf8("expect ") + init + QString::fromUtf8(" 4397"),
                                       QString::fromUtf8("shot ") + readBack, QString::fromUtf8("page Baseband Register"),
                                       QString::fromUtf8("click m_btnRegRead"),
                                       QString::fromUtf8("expect-status Register read successfully."),
                                       QString::fromUtf8("expect cmdIf_response_group1_memberProperty_regValue 4097"),
                                       QString::fromUtf8("shot ") + registers},
                                      QString()),
              0)
        << second.ErrorOutput().toStdString() << second.Output().toStdString();
    EXPECT_FALSE(QImage(readBack).isNull());
    EXPECT_FALSE(QImage(registers).isNull());
}

// The TPC entries of an INI file: those of the TD-SCDMA TPC sections.
QMap<QString, QString> TdsTpcEntries(const QString& path)
{
    // The section name comes with its brackets: "[TDSCDMA 1850-1930MHz TPC]" passes both tests.
    // The space before TPC is part of the match, so a name that merely ends in those letters does
    // not pass.
    return hostrun::IniEntries(path, [](const QString& section) {
        return section.startsWith(QLatin1String("[TDSCDMA")) && section.endsWith(QLatin1String(" TPC]"));
    });
}

// Edits must survive a switch to another band and back, reach the handset when written, and appear
// alike in the page's export and in the console's back-up. The last two are separate ways out of
// the same data, so each checks the other.
TEST(HostTdscdmaRadioBenchTest, PathlossAndTpcEditsKeptAcrossBandSwitchesWrittenAndBackedUp)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = TdsNewHost(host, "tdscdma-rf", xvfb);
    const QString shot = TdsShot("pathloss-edited");
    const QString tpcShot = TdsShot("tpc-v3-written");
    const QString exported = host.Path(QString::fromUtf8("tpc.ini"));
    // This name has no space at its end, so the pieces added to it begin with one: " 1 0 1.5" is
    // row 1, column 0, value 1.5.
    const QString table = QString::fromUtf8("calDataIf_data_group1_memberProperty_uarfcn");
    // The V3 page of this NVRAM version two handset: row 0 of "Power (dBm)" is PA_H.
    const QString power = QString::fromUtf8("calDataIf_data_group6_memberProperty_paH 0 0 ");
    // Ends in a space so that a band's name can follow directly. The first edit on each page is
    // made before any band is chosen, and is looked for again under 1850-1930MHz.
    const QString band = QString::fromUtf8("set calDataIf_config_group1_memberProperty_band ");
    // The losses are written before Reset is clicked and not again after it. On the TPC page the
    // `file` step comes before m_btnSave, because the save needs its path by then. The expected
    // cells use the page's own decimals: 1.5 is shown as 1.500 and -2.5 as -2.50000.
    const QStringList steps = {
        QString::fromUtf8("page PathLoss"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        // Row 1 is LNA_H_LOSS: 1.5 dB in its first sub-band.
        QString::fromUtf8("edit ") + table + QString::fromUtf8(" 1 0 1.5"),
        band + QString::fromUtf8("2010-2025MHz"),
        band + QString::fromUtf8("1850-1930MHz"),
        QString::fromUtf8("expect-cell ") + table + QString::fromUtf8(" 1 0 1.500"),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Write data to target successfully."),
        QString::fromUtf8("shot ") + shot,
        // Reset zeroes the losses on screen (row 0 is the UARFCN row).
        QString::fromUtf8("click pushButton"),
        QString::fromUtf8("expect-cell ") + table + QString::fromUtf8(" 1 0 0.000"),
        QString::fromUtf8("expect-cell ") + table + QString::fromUtf8(" 2 0 0.000"),
        // The TPC profile: an edit in each of two bands, written, then exported.
        QString::fromUtf8("page TPC Profile"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("edit ") + power + QString::fromUtf8("-2.5"),
        band + QString::fromUtf8("2010-2025MHz"),
        QString::fromUtf8("edit ") + power + QString::fromUtf8("3.25"),
        band + QString::fromUtf8("1850-1930MHz"),
        QString::fromUtf8("expect-cell ") + power + QString::fromUtf8("-2.50000"),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Write data to target successfully."),
        QString::fromUtf8("shot ") + tpcShot,
        QString::fromUtf8("file ") + exported,
        QString::fromUtf8("click m_btnSave"),
        QString::fromUtf8("expect-status Export data to file successfully."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("TDSCDMA Radio Bench"), steps, QString()), 0)
        << host.ErrorOutput().toStdString() << host.Output().toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
    EXPECT_FALSE(QImage(tpcShot).isNull());

    // The console backs the same handset up: its TPC entries are those the page wrote.
    CProgramRun console(hostrun::HandsetConsole());
    // The console starts after the host's run has returned, on the same profile and state folder,
    // so it backs up what the page left there.
    ASSERT_EQ(hostrun::ConsoleBackup(console, hostrun::ExampleProfile("tdscdma-rf"), state), 0)
        << console.Output().toStdString();
    const auto backup = TdsTpcEntries(console.Path(QString::fromUtf8("out/backup.ini")));
    const auto fromPage = TdsTpcEntries(exported);
    // A missing key gives an empty string, which fails startsWith. Only the start is compared,
    // since just the first column was edited and the rest of the entry is left open.
    EXPECT_TRUE(fromPage.value(QString::fromUtf8("[TDSCDMA 1850-1930MHz TPC] Power, PA high mode")).startsWith(QLatin1String("-2.5")))
        << fromPage.value(QString::fromUtf8("[TDSCDMA 1850-1930MHz TPC] Power, PA high mode")).toStdString();
    // The other band's edit has its own value, so an export that put one band's figures under both
    // would fail one of the two checks.
    EXPECT_TRUE(fromPage.value(QString::fromUtf8("[TDSCDMA 2010-2025MHz TPC] Power, PA high mode")).startsWith(QLatin1String("3.25")));
    // Counts the entries compared, because a loop over an empty map would pass without having
    // checked anything.
    int compared = 0;
    for (auto it = fromPage.begin(); it != fromPage.end(); ++it, ++compared)
        EXPECT_EQ(backup.value(it.key(), QString::fromUtf8("<none>")), it.value()) << it.key().toStdString();
    EXPECT_GT(compared, 0);
}

// The same page name on another handset: here the write ends with "Download to flash
// successfully.", not the "Write data to target successfully." of the tdscdma-rf handset, so the
// status shows which kind of page was built.
TEST(HostTdscdmaRadioBenchTest, ThePlainTpcPageOfAnNvramVersionOneHandset)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = TdsNewHost(host, "tdscdma-nvram", xvfb);
    // TdsShot would put tdscdma-rf into the name, so the path is built here, and the old picture
    // is removed for the same reason as there.
    const QString shot = hostrun::ScreenshotDir() + QString::fromUtf8("/TdscdmaRadioBench-tdscdma-nvram-tpc.png");
    QFile::remove(shot);
    // Nothing is edited between the read and the write: the page sends back what it has just read.
    const QStringList steps = {
        QString::fromUtf8("page TPC Profile"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Download to flash successfully."),
        QString::fromUtf8("shot ") + shot,
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("TDSCDMA Radio Bench"), steps, QString()), 0)
        << host.ErrorOutput().toStdString() << host.Output().toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
}

}  // namespace
