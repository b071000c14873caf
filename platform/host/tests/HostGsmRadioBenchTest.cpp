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

TEST(HostGsmRadioBenchTest, AfcCrystalAndSweepPagesWriteWhatASecondRunReadsBack)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString init = QStringLiteral("cmdIf_response_group1_memberProperty_initAfcdac");
    const QString capId = QStringLiteral("cmdIf_response_group1_memberProperty_capId");
    // The crystal of each profile is on frequency at its AfcCenterDac.
    const std::pair<const char*, const char*> profiles[] = {{"gsm-rf", "4321"}, {"gsm-rf-older", "4100"}};
    for (const auto& [profile, centre] : profiles) {
        const QString name = QLatin1String(profile);
        CProgramRun first(QStringLiteral("QuilHost"));
        const QString state = first.Path(QStringLiteral("state"));
        QDir().mkpath(state);
        const QString afcShot = gsmhost::Shot(name, "afc");
        const QString crystalShot = gsmhost::Shot(name, "crystal-afc-running");
        const QString sweepShot = gsmhost::Shot(name, "afc-dac-sweep");
        const QString contTxShot = gsmhost::Shot(name, "cont-tx-running");
        const QStringList steps = {
            QStringLiteral("page AFC Control"),
            QStringLiteral("set cmdIf_request_group1_memberProperty_afc 4000"),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status AFC test finished."),
            QStringLiteral("set cmdIf_request_group1_memberProperty_afc 4200"),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status AFC test finished."),
            QStringLiteral("expect cmdIf_response_group2_memberProperty_afcDac2 4000"),
            QStringLiteral("click m_btnEvaluate"),
            QStringLiteral("expect-status Evaluate Afc successfully."),
            QStringLiteral("expect ") + init + QLatin1Char(' ') + QLatin1String(centre),
            QStringLiteral("shot ") + afcShot,
            QStringLiteral("click m_btnUploadFromFlash"),
            QStringLiteral("expect-status Read data from target successfully."),
            QStringLiteral("set ") + init + QStringLiteral(" 4444"),
            QStringLiteral("click m_btnDownloadToFlash"),
            QStringLiteral("expect-status Write data to target successfully."),
            QStringLiteral("page Crystal AFC Control"),
            QStringLiteral("set ") + capId + QStringLiteral(" 77"),
            QStringLiteral("expect cmdIf_request_group1_memberProperty_capId 77"),
            QStringLiteral("click m_btnDownloadToFlash"),
            QStringLiteral("expect-status Write data to target successfully."),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status Crystal AFC test start..."),
            QStringLiteral("shot ") + crystalShot,
            QStringLiteral("click m_stop"),
            QStringLiteral("expect-status Crystal AFC test stop."),
            QStringLiteral("page AFC DAC Sweep"),
            QStringLiteral("set cmdIf_request_group1_memberProperty_minAfc 4100"),
            QStringLiteral("set cmdIf_request_group1_memberProperty_maxAfc 4300"),
            QStringLiteral("set cmdIf_request_group1_memberProperty_stepAfc 100"),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status Finish all AFC DAC sweep testing."),
            QStringLiteral("expect-rows cmdIf_response_group1_memberProperty_afcDac 3"),
            QStringLiteral("expect-cell cmdIf_response_group1_memberProperty_afcDac 2 0 4300"),
            QStringLiteral("shot ") + sweepShot,
            QStringLiteral("page Continuous TX"),
            QStringLiteral("set cmdIf_request_group1_memberProperty_burstType Pattern"),
            QStringLiteral("set cmdIf_request_group1_memberProperty_pattern 21845"),
            QStringLiteral("click m_start"),
            QStringLiteral("expect-status Cont Tx start..."),
            QStringLiteral("shot ") + contTxShot,
            QStringLiteral("click m_stop"),
            QStringLiteral("expect-status Cont Tx stop."),
        };
        QStringList all = steps;
        const QString contRxShot = gsmhost::Shot(name, "cont-rx-running");
        const QString pmShot = gsmhost::Shot(name, "pm");
        const bool older = name == QLatin1String("gsm-rf-older");
        if (older)
            all << QStringLiteral("page Continuous RX")
                << QStringLiteral("set cmdIf_request_group1_memberProperty_band DCS1800")
                << QStringLiteral("set cmdIf_request_group1_memberProperty_arfcn 700")
                << QStringLiteral("click m_start") << QStringLiteral("expect-status Cont Rx start...")
                << QStringLiteral("shot ") + contRxShot << QStringLiteral("click m_stop")
                << QStringLiteral("expect-status Cont Rx stop.") << QStringLiteral("page PM")
                << QStringLiteral("click m_start") << QStringLiteral("expect-status PM test finished.")
                << QStringLiteral("expect cmdIf_response_group1_memberProperty_validSample 20")
                << QStringLiteral("shot ") + pmShot;
        ASSERT_TRUE(gsmhost::RunSteps(first, profile, xvfb, state, all));
        for (const QString& shot : {afcShot, crystalShot, sweepShot, contTxShot})
            gsmhost::ExpectPicture(shot);
        if (older) {
            gsmhost::ExpectPicture(contRxShot);
            gsmhost::ExpectPicture(pmShot);
        }

        CProgramRun second(QStringLiteral("QuilHost"));
        const QString readShot = gsmhost::Shot(name, "afc-read-back");
        const QStringList readBack = {
            QStringLiteral("page AFC Control"),
            QStringLiteral("click m_btnUploadFromFlash"),
            QStringLiteral("expect-status Read data from target successfully."),
            QStringLiteral("expect ") + init + QStringLiteral(" 4444"),
            QStringLiteral("shot ") + readShot,
            QStringLiteral("page Crystal AFC Control"),
            QStringLiteral("click m_btnUploadFromFlash"),
            QStringLiteral("expect-status Read data from target successfully."),
            QStringLiteral("expect ") + capId + QStringLiteral(" 77"),
        };
        ASSERT_TRUE(gsmhost::RunSteps(second, profile, xvfb, state, readBack));
        gsmhost::ExpectPicture(readShot);
    }
}

TEST(HostGsmRadioBenchTest, DraggingARampPointToTheRowOf120MakesItsCellRead120)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    const QString state = host.Path(QStringLiteral("state"));
    QDir().mkpath(state);
    const QString shot = gsmhost::Shot(QStringLiteral("gsm-rf"), "gmsk-graphic-ramp-dragged");
    const QString table = QStringLiteral("calDataIf_data_group2_memberProperty_rampUp");
    // Ramp-up point 0 lies at (25, 455) on value 0; the row of 120 is 269.
    const QStringList steps = {
        QStringLiteral("page GMSK Graphic"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("drag widget 25 455 25 269"),
        QStringLiteral("expect-cell ") + table + QStringLiteral(" 0 0 120"),
        QStringLiteral("shot ") + shot,
    };
    ASSERT_TRUE(gsmhost::RunSteps(host, "gsm-rf", xvfb, state, steps));
    gsmhost::ExpectPicture(shot);
    // The shot shows the point on the row of 120: the marker's dark green left of its centre.
    const QImage picture(shot);
    bool marker = false;
    for (int y = 0; y < picture.height() && !marker; ++y)
        for (int x = 0; x + 3 < picture.width() && !marker; ++x)
            marker = QColor(picture.pixel(x, y)) == QColor(Qt::darkGreen) &&
                     QColor(picture.pixel(x + 3, y)) == QColor(Qt::darkGreen);
    EXPECT_TRUE(marker) << shot.toStdString();

    // A drag without its four numbers is refused before the window opens.
    CProgramRun bad(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(bad, "gsm-rf", xvfb, state);
    EXPECT_EQ(hostrun::RunPluginSteps(bad, QStringLiteral("GSM Radio Bench"), {QStringLiteral("drag widget 25 455 25")},
                                      QString()),
              1);
    EXPECT_TRUE(bad.ErrorOutput().contains(QStringLiteral("needs a widget and four pixels")))
        << bad.ErrorOutput().toStdString();
}

TEST(HostGsmRadioBenchTest, TxAndApcPagesWriteWhatASecondRunAndTheConsolesBackUpHold)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString profile = QStringLiteral("gsm-rf");
    CProgramRun first(QStringLiteral("QuilHost"));
    const QString state = first.Path(QStringLiteral("state"));
    QDir().mkpath(state);
    const QString gmskShot = gsmhost::Shot(profile, "gmsk-apc");
    const QString epskShot = gsmhost::Shot(profile, "epsk-apc");
    const QString levelShot = gsmhost::Shot(profile, "tx-level-running");
    const QString multiSlotShot = gsmhost::Shot(profile, "multi-slot-tx-running");
    const QString exported = first.Path(QStringLiteral("gmsk-apc.ini"));
    const QString dac = QStringLiteral("calDataIf_data_group2_memberProperty_pclDac10");
    // gsm-rf takes its TX calibration by L1 commands: the four-level thresholds.
    const QString threshold = QStringLiteral("calDataIf_data_group6_memberProperty_ultraLowVolThreshold");
    const QString rollback = QStringLiteral("cmdIf_response_group1_memberProperty_2tRollbackGmsk");
    const QStringList steps = {
        QStringLiteral("page GMSK Apc"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("set ") + dac + QStringLiteral(" 600"),
        QStringLiteral("set ") + threshold + QStringLiteral(" 3.3"),
        QStringLiteral("click m_btnDownload"),
        QStringLiteral("expect-status Write data to target successfully."),
        QStringLiteral("file ") + exported,
        QStringLiteral("click m_btnSave"),
        QStringLiteral("expect-status Export data to file successfully."),
        QStringLiteral("shot ") + gmskShot,
        QStringLiteral("page EPSK Apc"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("shot ") + epskShot,
        QStringLiteral("page TX Level"),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Tx Level start..."),
        QStringLiteral("click m_btnFetch"),
        QStringLiteral("expect-status Fetch temperature sensor value successfully"),
        QStringLiteral("expect cmdIf_response_group1_memberProperty_tempSensorValue 2000"),
        QStringLiteral("shot ") + levelShot,
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Tx Level stop."),
        QStringLiteral("page Multi-Slot TX"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("set ") + rollback + QStringLiteral(" 8"),
        QStringLiteral("click m_btnDownload"),
        QStringLiteral("expect-status Write data to target successfully."),
        QStringLiteral("click m_start"),
        QStringLiteral("expect-status Multi-Slot TX start..."),
        QStringLiteral("shot ") + multiSlotShot,
        QStringLiteral("click m_stop"),
        QStringLiteral("expect-status Multi-Slot TX stop."),
    };
    ASSERT_TRUE(gsmhost::RunSteps(first, "gsm-rf", xvfb, state, steps));
    for (const QString& shot : {gmskShot, epskShot, levelShot, multiSlotShot})
        gsmhost::ExpectPicture(shot);

    CProgramRun second(QStringLiteral("QuilHost"));
    const QString readShot = gsmhost::Shot(profile, "gmsk-apc-read-back");
    const QStringList readBack = {
        QStringLiteral("page GMSK Apc"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("expect ") + dac + QStringLiteral(" 600"),
        QStringLiteral("expect ") + threshold + QStringLiteral(" 3.300"),
        QStringLiteral("shot ") + readShot,
        QStringLiteral("page Multi-Slot TX"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        QStringLiteral("expect ") + rollback + QStringLiteral(" 8"),
    };
    ASSERT_TRUE(gsmhost::RunSteps(second, "gsm-rf", xvfb, state, readBack));
    gsmhost::ExpectPicture(readShot);

    // The console backs the same handset up: its GMSK level and ramp and BB TX entries are those
    // the page exported.
    CProgramRun console;
    ASSERT_EQ(hostrun::ConsoleBackup(console, hostrun::ExampleProfile("gsm-rf"), state), 0) << console.Output().toStdString();
    const auto apcSections = [](const QString& section) {
        return section.endsWith(QLatin1String("level, ramp]")) || section == QLatin1String("[BB TX Parameters]");
    };
    const auto backup = hostrun::IniEntries(console.Path(QStringLiteral("out/backup.ini")), apcSections);
    const auto fromPage = hostrun::IniEntries(exported, apcSections);
    EXPECT_TRUE(fromPage.contains(QStringLiteral("[GSM900 level, ramp] TX power level")))
        << QStringList(fromPage.keys()).join(QStringLiteral(", ")).left(3000).toStdString();
    for (auto it = fromPage.begin(); it != fromPage.end(); ++it)
        EXPECT_EQ(backup.value(it.key(), QStringLiteral("<none>")), it.value()) << it.key().toStdString();
}

}  // namespace
