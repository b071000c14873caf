// The GSM Radio Bench in the host under a real X server, as a new user would try it: on a handset
// whose AFC data is the multi-RAT item and on an older one with its own AFC item, two AFC tests
// and Calculate give the initial AFC DAC of the profile's crystal; the AFC data and the crystal
// cap ID are read, changed and written, the crystal AFC test started and stopped, a three-DAC
// sweep run and a continuous transmission of a pattern (and on the older handset a continuous
// reception and a power measurement) started and stopped; a second run on the same target state
// reads the written values back. On the TX and APC pages a level transmission fetches the
// temperature, a multi-slot transmission starts after its rollback is written, and the GMSK APC
// data and the battery thresholds written are read back by a second run and are what the
// console's back-up of the handset holds. Each page is photographed into build/test/screenshots.
#include "HostGsmRun.h"
#include "testsupport/CXvfb.h"
#include "testsupport/CProgramRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

namespace {

// Drives the host through lists of text steps, run in order by `RunSteps`, which succeeds only
// when the process ends with code 0. What the first process writes can reach the second only
// through the `state` directory both are given, so the read-back proves the values left the
// window. Each profile gets its own pair of processes and its own directory, and the pictures are
// checked once the process that took them has ended.
TEST(HostGsmRadioBenchTest, AfcCrystalAndSweepPagesWriteWhatASecondRunReadsBack)
{
    const CXvfb& xvfb = CXvfb::Shared();
    // ASSERT leaves the test at once, so without a display no host process is started and the
    // failure carries the X server's own error text.
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    // This box serves three checks: Calculate must fill it with the crystal's centre, the steps
    // then overwrite it with 4444, and the second run must find 4444 there. 4444 differs from both
    // centres (4321 and 4100), so a merely calculated value can't pass for a stored one.
    const QString init = QString::fromUtf8("cmdIf_response_group1_memberProperty_initAfcdac");
    const QString capId = QString::fromUtf8("cmdIf_response_group1_memberProperty_capId");
    // The crystal of each profile is on frequency at its AfcCenterDac.
    const std::pair<const char*, const char*> profiles[] = {{"gsm-rf", "4321"}, {"gsm-rf-older", "4100"}};
    // The two AFC tests run at 4000 and 4200 for both profiles. The centre 4100 lies midway
    // between them, while 4321 lies above both, so Calculate has to give a right answer inside and
    // outside the measured range.
    for (const auto& [profile, centre] : profiles) {
        const QString name = QLatin1String(profile);
        CProgramRun first(QString::fromUtf8("QuilHost"));
        // The directory lies under the path of `first`, which stays in scope until the end of the
        // loop body and so outlives `second`, the other user of it.
        const QString state = first.Path(QString::fromUtf8("state"));
        QDir().mkpath(state);
        const QString afcShot = gsmhost::Shot(name, "afc");
        const QString crystalShot = gsmhost::Shot(name, "crystal-afc-running");
        const QString sweepShot = gsmhost::Shot(name, "afc-dac-sweep");
        const QString contTxShot = gsmhost::Shot(name, "cont-tx-running");
        // Order matters here. Calculate comes after two finished tests, and by then the 4000 of
        // the earlier test is expected in `afcDac2`. The flash is read only after the calculated
        // value was checked, since reading fills the same box. Setting the cap ID in the response
        // group must also show in the request group before it is written. The sweep from 4100 to
        // 4300 in steps of 100 gives 4100, 4200 and 4300: three rows, with 4300 in row 2 counted
        // from 0.
        const QStringList steps = {
            QString::fromUtf8("page AFC Control"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_afc 4000"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status AFC test finished."),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_afc 4200"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status AFC test finished."),
            QString::fromUtf8("expect cmdIf_response_group2_memberProperty_afcDac2 4000"),
            QString::fromUtf8("click m_btnEvaluate"),
            QString::fromUtf8("expect-status Evaluate Afc successfully."),
            QString::fromUtf8("expect ") + init + QLatin1Char(' ') + QLatin1String(centre),
            QString::fromUtf8("shot ") + afcShot,
            QString::fromUtf8("click m_btnUploadFromFlash"),
            QString::fromUtf8("expect-status Read data from target successfully."),
            QString::fromUtf8("set ") + init + QString::fromUtf8(" 4444"),
            QString::fromUtf8("click m_btnDownloadToFlash"),
            QString::fromUtf8("expect-status Write data to target successfully."),
            QString::fromUtf8("page Crystal AFC Control"),
            // A page writes what its own Read brought.
            QString::fromUtf8("click m_btnUploadFromFlash"),
            QString::fromUtf8("expect-status Read data from target successfully."),
            QString::fromUtf8("set ") + capId + QString::fromUtf8(" 77"),
            QString::fromUtf8("expect cmdIf_request_group1_memberProperty_capId 77"),
            QString::fromUtf8("click m_btnDownloadToFlash"),
            QString::fromUtf8("expect-status Write data to target successfully."),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status Crystal AFC test start..."),
            QString::fromUtf8("shot ") + crystalShot,
            QString::fromUtf8("click m_stop"),
            QString::fromUtf8("expect-status Crystal AFC test stop."),
            QString::fromUtf8("page AFC DAC Sweep"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_minAfc 4100"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_maxAfc 4300"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_stepAfc 100"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status Finish all AFC DAC sweep testing."),
            QString::fromUtf8("expect-rows cmdIf_response_group1_memberProperty_afcDac 3"),
            QString::fromUtf8("expect-cell cmdIf_response_group1_memberProperty_afcDac 2 0 4300"),
            QString::fromUtf8("shot ") + sweepShot,
            QString::fromUtf8("page Continuous TX"),
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_burstType Pattern"),
            // The pattern box shows binary digits, and a person types them so (21845).
            QString::fromUtf8("set cmdIf_request_group1_memberProperty_pattern 101010101010101"),
            QString::fromUtf8("click m_start"),
            QString::fromUtf8("expect-status Cont Tx start..."),
            QString::fromUtf8("shot ") + contTxShot,
            QString::fromUtf8("click m_stop"),
            QString::fromUtf8("expect-status Cont Tx stop."),
        };
        // `steps` is const and common to both profiles; the copy can grow by the pages that only
        // the older handset goes through, after the common ones.
        QStringList all = steps;
        // Both paths are made for either profile, but the steps that take these pictures are added
        // only for the older one. The checks after the run must therefore stand under the same
        // condition, or they would look for pictures nobody took.
        const QString contRxShot = gsmhost::Shot(name, "cont-rx-running");
        const QString pmShot = gsmhost::Shot(name, "pm");
        const bool older = name == QLatin1String("gsm-rf-older");
        if (older)
            all << QString::fromUtf8("page Continuous RX")
                << QString::fromUtf8("set cmdIf_request_group1_memberProperty_band DCS1800")
                << QString::fromUtf8("set cmdIf_request_group1_memberProperty_arfcn 700")
                << QString::fromUtf8("click m_start") << QString::fromUtf8("expect-status Cont Rx start...")
                << QString::fromUtf8("shot ") + contRxShot << QString::fromUtf8("click m_stop")
                << QString::fromUtf8("expect-status Cont Rx stop.") << QString::fromUtf8("page PM")
                << QString::fromUtf8("click m_start") << QString::fromUtf8("expect-status PM test finished.")
                << QString::fromUtf8("expect cmdIf_response_group1_memberProperty_validSample 20")
                << QString::fromUtf8("shot ") + pmShot;
        // A failed run ends the whole test, not just this round of the loop: the pictures aren't
        // checked, nothing is read back and a profile still to come isn't tried. The message
        // begins with the profile's name, which tells the rounds apart.
        ASSERT_TRUE(gsmhost::RunSteps(first, profile, xvfb, state, all));
        for (const QString& shot : {afcShot, crystalShot, sweepShot, contTxShot})
            gsmhost::ExpectPicture(shot);
        if (older) {
            gsmhost::ExpectPicture(contRxShot);
            gsmhost::ExpectPicture(pmShot);
        }

        CProgramRun second(QString::fromUtf8("QuilHost"));
        const QString readShot = gsmhost::Shot(name, "afc-read-back");
        // A new window has to read each page from the target before its boxes can be compared, so
        // both pages click their own Read first.
        const QStringList readBack = {
            QString::fromUtf8("page AFC Control"),
            QString::fromUtf8("click m_btnUploadFromFlash"),
            QString::fromUtf8("expect-status Read data from target successfully."),
            QString::fromUtf8("expect ") + init + QString::fromUtf8(" 4444"),
            QString::fromUtf8("shot ") + readShot,
            QString::fromUtf8("page Crystal AFC Control"),
            QString::fromUtf8("click m_btnUploadFromFlash"),
            QString::fromUtf8("expect-status Read data from target successfully."),
            QString::fromUtf8("expect ") + capId + QString::fromUtf8(" 77"),
        };
        ASSERT_TRUE(gsmhost::RunSteps(second, profile, xvfb, state, readBack));
        gsmhost::ExpectPicture(readShot);
    }
}

// Reads the ramp table, drags its first point with the mouse and checks the result twice, in the
// table's cell and in the picture. A second host then gets a malformed drag step and must refuse
// it.
TEST(HostGsmRadioBenchTest, DraggingARampPointToTheRowOf120MakesItsCellRead120)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    const QString shot = gsmhost::Shot(QString::fromUtf8("gsm-rf"), "gmsk-graphic-ramp-dragged");
    // The drag keeps x at 25 and moves y from 455 up to 269, as y grows downwards. That is 186
    // pixels for 120 units, or 1.55 pixels a unit, so a shift of a single pixel can already change
    // the value read in cell 0 0.
    const QString table = QString::fromUtf8("calDataIf_data_group2_memberProperty_rampUp");
    // Ramp-up point 0 lies at (25, 455) on value 0; the row of 120 is 269.
    const QStringList steps = {
        QString::fromUtf8("page GMSK Graphic"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("drag widget 25 455 25 269"),
        QString::fromUtf8("expect-cell ") + table + QString::fromUtf8(" 0 0 120"),
        QString::fromUtf8("shot ") + shot,
    };
    ASSERT_TRUE(gsmhost::RunSteps(host, "gsm-rf", xvfb, state, steps));
    gsmhost::ExpectPicture(shot);
    // The shot shows the point on the row of 120: the marker's dark green left of its centre.
    const QImage picture(shot);
    // Two pixels three columns apart must both be dark green. The bound `x + 3 < picture.width()`
    // keeps the second one inside the image. A picture that couldn't be loaded has no width or
    // height, so the loops don't run and `marker` stays false, which fails the check below.
    bool marker = false;
    for (int y = 0; y < picture.height() && !marker; ++y)
        for (int x = 0; x + 3 < picture.width() && !marker; ++x)
            marker = QColor(picture.pixel(x, y)) == QColor(Qt::darkGreen) &&
                     QColor(picture.pixel(x + 3, y)) == QColor(Qt::darkGreen);
    EXPECT_TRUE(marker) << shot.toStdString();

    // A drag without its four numbers is refused before the window opens.
    CProgramRun bad(QString::fromUtf8("QuilHost"));
    // `RunSteps` isn't used here because it turns any code but 0 into a failure, and this run is
    // expected to end with 1. The step has three numbers, 25 455 25, where four are needed.
    hostrun::PrepareHost(bad, "gsm-rf", xvfb, state);
    EXPECT_EQ(hostrun::RunPluginSteps(bad, QString::fromUtf8("GSM Radio Bench"), {QString::fromUtf8("drag widget 25 455 25")},
                                      QString()),
              1);
    // The code 1 alone wouldn't tell a refused step from another failure; the text ties it to the
    // malformed drag.
    EXPECT_TRUE(bad.ErrorOutput().contains(QString::fromUtf8("needs a widget and four pixels")))
        << bad.ErrorOutput().toStdString();
}

// Three processes in turn use one `state` directory: the first changes and writes the values, the
// second reads them back, and the console then makes its back-up from it. The file exported by the
// first is kept for comparison with that back-up, so all of them must run in this order.
TEST(HostGsmRadioBenchTest, TxAndApcPagesWriteWhatASecondRunAndTheConsolesBackUpHold)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString profile = QString::fromUtf8("gsm-rf");
    CProgramRun first(QString::fromUtf8("QuilHost"));
    const QString state = first.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    const QString gmskShot = gsmhost::Shot(profile, "gmsk-apc");
    const QString epskShot = gsmhost::Shot(profile, "epsk-apc");
    const QString levelShot = gsmhost::Shot(profile, "tx-level-running");
    const QString multiSlotShot = gsmhost::Shot(profile, "multi-slot-tx-running");
    // The `file` step names this path before Save is clicked. The file is read again at the end of
    // the test, after the host that wrote it has ended.
    const QString exported = first.Path(QString::fromUtf8("gmsk-apc.ini"));
    const QString dac = QString::fromUtf8("calDataIf_data_group2_memberProperty_pclDac10");
    // gsm-rf takes its TX calibration by L1 commands: the four-level thresholds.
    const QString threshold = QString::fromUtf8("calDataIf_data_group6_memberProperty_ultraLowVolThreshold");
    const QString rollback = QString::fromUtf8("cmdIf_response_group1_memberProperty_2tRollbackGmsk");
    // The export follows the write, so the file holds values the handset has been given too;
    // exported before it, the changed DAC and threshold could differ from the back-up. The
    // temperature is fetched between start and stop, while the level transmission runs, and the
    // rollback is written before the multi-slot transmission starts.
    const QStringList steps = {
        QString::fromUtf8("page GMSK Apc"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("set ") + dac + QString::fromUtf8(" 600"),
        QString::fromUtf8("set ") + threshold + QString::fromUtf8(" 3.3"),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Write data to target successfully."),
        QString::fromUtf8("file ") + exported,
        QString::fromUtf8("click m_btnSave"),
        QString::fromUtf8("expect-status Export data to file successfully."),
        QString::fromUtf8("shot ") + gmskShot,
        QString::fromUtf8("page EPSK Apc"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("shot ") + epskShot,
        QString::fromUtf8("page TX Level"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Tx Level start..."),
        QString::fromUtf8("click m_btnFetch"),
        QString::fromUtf8("expect-status Fetch temperature sensor value successfully"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_tempSensorValue 2000"),
        QString::fromUtf8("shot ") + levelShot,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Tx Level stop."),
        QString::fromUtf8("page Multi-Slot TX"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("set ") + rollback + QString::fromUtf8(" 8"),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Write data to target successfully."),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status Multi-Slot TX start..."),
        QString::fromUtf8("shot ") + multiSlotShot,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status Multi-Slot TX stop."),
    };
    ASSERT_TRUE(gsmhost::RunSteps(first, "gsm-rf", xvfb, state, steps));
    for (const QString& shot : {gmskShot, epskShot, levelShot, multiSlotShot})
        gsmhost::ExpectPicture(shot);

    CProgramRun second(QString::fromUtf8("QuilHost"));
    const QString readShot = gsmhost::Shot(profile, "gmsk-apc-read-back");
    // The threshold was typed as 3.3 but is expected as 3.300, the form in which the box shows it
    // after a read; the whole numbers 600 and 8 come back as they were typed.
    const QStringList readBack = {
        QString::fromUtf8("page GMSK Apc"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("expect ") + dac + QString::fromUtf8(" 600"),
        QString::fromUtf8("expect ") + threshold + QString::fromUtf8(" 3.300"),
        QString::fromUtf8("shot ") + readShot,
        QString::fromUtf8("page Multi-Slot TX"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("expect ") + rollback + QString::fromUtf8(" 8"),
    };
    ASSERT_TRUE(gsmhost::RunSteps(second, "gsm-rf", xvfb, state, readBack));
    gsmhost::ExpectPicture(readShot);

    // The console backs the same handset up: its GMSK level and ramp and BB TX entries are those
    // the page exported.
    CProgramRun console(hostrun::HandsetConsole());
    // The second run only read, so the back-up still meets the state the first run left. A code
    // other than 0 ends the test here, before a back-up file that may not exist is compared.
    ASSERT_EQ(hostrun::ConsoleBackup(console, hostrun::ExampleProfile("gsm-rf"), state), 0) << console.Output().toStdString();
    // The ending matches the level and ramp section of whichever band, such as `[GSM900 level,
    // ramp]`, while the BB TX section must match in full. Both files go through this one filter,
    // so their other sections stay out of the comparison.
    const auto apcSections = [](const QString& section) {
        return section.endsWith(QLatin1String("level, ramp]")) || section == QLatin1String("[BB TX Parameters]");
    };
    const auto backup = hostrun::IniEntries(console.Path(QString::fromUtf8("out/backup.ini")), apcSections);
    const auto fromPage = hostrun::IniEntries(exported, apcSections);
    // Guards the loop below, which would pass without a single comparison if the export had no
    // matching section. On failure the keys that were found are listed, cut to 3000 characters.
    EXPECT_TRUE(fromPage.contains(QString::fromUtf8("[GSM900 level, ramp] TX power level")))
        << QStringList(fromPage.keys()).join(QString::fromUtf8(", ")).left(3000).toStdString();
    for (auto it = fromPage.begin(); it != fromPage.end(); ++it)
        EXPECT_EQ(backup.value(it.key(), QString::fromUtf8("<none>")), it.value()) << it.key().toStdString();
}

}  // namespace
