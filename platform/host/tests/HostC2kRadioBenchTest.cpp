// The C2K Radio Bench in the host under a real X server, as a new user would try it: on the C2K
// phone of examples/profiles/c2k.ini the window enters the UBIN mode before its pages, the AFC
// page calculates the initial DAC and slope from two typed errors and runs the AFC test until
// Stop, and the TADC page measures. That phone keeps its temperature ADC table in the multi-RAT
// item, so the table's read, change and write, and the read-back by a second run on the same
// target state, run on the older C2K phone of c2k-older.ini, which also shows the second RF IC's
// table. On the C2K phone the RX page measures once, receives continuously with an RSSI fetch and
// stops; the RX path-loss page reads, takes edits in two band classes and writes, and a second
// run on the same target state reads them back. Each page is photographed into
// build/test/screenshots.
#include "HostC2kRun.h"

#include <QFileInfo>
#include <QMap>

namespace {

std::string ListC2kKeys(const QMap<QString, QString>& entries)
{
    return entries.keys().join(QLatin1Char('\n')).left(4000).toStdString();
}

TEST(HostC2kRadioBenchTest, UbinAfcCalculationAndTestOnTheC2kPhone)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun first(QString::fromUtf8("QuilHost"));
    const QString state = hostc2k::PrepareWithState(first, "c2k", xvfb);
    const QString journal = first.Path(QString::fromUtf8("calls.log"));
    first.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
    const QString afcShot = hostc2k::Shot("c2k", "afc");
    const QString runningShot = hostc2k::Shot("c2k", "afc-running");
    const QString tadcShot = hostc2k::Shot("c2k", "tadc");
    const QStringList steps = {
        QString::fromUtf8("expect-status Init done."),
        QString::fromUtf8("page AFC Control"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_afcdac1 3800"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_afcSelect AFC2"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_afcdac2 4500"),
        QString::fromUtf8("type m_edtFreqError1 -500"),
        QString::fromUtf8("type m_edtFreqError2 300"),
        QString::fromUtf8("click m_btnCalculate"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_initAfcdac 4238"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_slope 1.22958379"),
        QString::fromUtf8("shot ") + afcShot,
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status AFC start..."),
        QString::fromUtf8("shot ") + runningShot,
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status AFC stop."),
        QString::fromUtf8("page Temperature ADC"),
        QString::fromUtf8("click m_btnFetch"),
        QString::fromUtf8("expect-status TADC measure successfully."),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_adc 1850"),
        QString::fromUtf8("shot ") + tadcShot,
    };
    ASSERT_EQ(hostrun::RunPluginSteps(first, QString::fromUtf8("C2K Radio Bench"), steps, QString()), 0)
        << first.ErrorOutput().toStdString() << first.Output().toStdString();
    hostc2k::ExpectPicture(afcShot);
    hostc2k::ExpectPicture(runningShot);
    hostc2k::ExpectPicture(tadcShot);
    QFile calls(journal);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QByteArray text = calls.readAll();
    EXPECT_TRUE(text.contains("QuilCore_C2K_SetUbinMode 0 md=0;ord=19235;enter=1")) << text.constData();
    EXPECT_TRUE(text.contains("QuilCore_C2K_AfcSettingV1 0 md=0;ord=19211;")) << text.constData();

}

TEST(HostC2kRadioBenchTest, TadcReadWriteAndReadBackInASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun first(QString::fromUtf8("QuilHost"));
    const QString state = hostc2k::PrepareWithState(first, "c2k-older", xvfb);
    const QString tadcShot = hostc2k::Shot("c2k-older", "tadc");
    const QString adc3 = QString::fromUtf8("cmdIf_response_group2_memberProperty_adc3");
    const QString rfic2adc5 = QString::fromUtf8("cmdIf_response_group3_memberProperty_adc5");
    const QStringList steps = {
        QString::fromUtf8("page Temperature ADC"),
        QString::fromUtf8("click m_btnFetch"),
        QString::fromUtf8("expect-status TADC measure successfully."),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_adc 1800"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_adc2 1700"),
        QString::fromUtf8("click m_btnUploadFromFlash"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("set ") + adc3 + QString::fromUtf8(" 40000"),
        QString::fromUtf8("set ") + rfic2adc5 + QString::fromUtf8(" 321"),
        QString::fromUtf8("click m_btnDownloadToFlash"),
        QString::fromUtf8("expect-status Write data to target successfully."),
        QString::fromUtf8("shot ") + tadcShot,
    };
    ASSERT_EQ(hostrun::RunPluginSteps(first, QString::fromUtf8("C2K Radio Bench"), steps, QString()), 0)
        << first.ErrorOutput().toStdString() << first.Output().toStdString();
    hostc2k::ExpectPicture(tadcShot);

    CProgramRun second(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(second, "c2k-older", xvfb, state);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(second);
    const QString readShot = hostc2k::Shot("c2k-older", "tadc-read-back");
    ASSERT_EQ(hostrun::RunPluginSteps(second, QString::fromUtf8("C2K Radio Bench"),
                                      {QString::fromUtf8("page Temperature ADC"), QString::fromUtf8("click m_btnUploadFromFlash"),
                                       QString::fromUtf8("expect-status Read data from target successfully."),
                                       QString::fromUtf8("expect ") + adc3 + QString::fromUtf8(" 40000"),
                                       QString::fromUtf8("expect ") + rfic2adc5 + QString::fromUtf8(" 321"),
                                       QString::fromUtf8("shot ") + readShot},
                                      QString()),
              0)
        << second.ErrorOutput().toStdString() << second.Output().toStdString();
    hostc2k::ExpectPicture(readShot);
}

TEST(HostC2kRadioBenchTest, RxMeasurementsAndRxPathlossWrittenAndReadBackInASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun first(QString::fromUtf8("QuilHost"));
    const QString state = hostc2k::PrepareWithState(first, "c2k", xvfb);
    const QString rxShot = hostc2k::Shot("c2k", "rx");
    const QString receivingShot = hostc2k::Shot("c2k", "rx-receiving");
    const QString pathlossShot = hostc2k::Shot("c2k", "rx-pathloss");
    const QString mainLoss = QString::fromUtf8("calDataIf_data_group4_memberProperty_lna0");
    const QString diversityLoss = QString::fromUtf8("calDataIf_data_group5_memberProperty_lna0");
    const QString band = QString::fromUtf8("calDataIf_config_group1_memberProperty_band");
    QStringList steps = {
        QString::fromUtf8("expect-status Init done."),
        QString::fromUtf8("page RX"),
        QString::fromUtf8("set cmdIf_request_group1_memberProperty_rxPath Main and Diversity"),
        QString::fromUtf8("click m_btnStart"),
        QString::fromUtf8("expect-status Rssi test finished"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_mainRssi -62.50000"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_divRssi -65.00000"),
        QString::fromUtf8("shot ") + rxShot,
        QString::fromUtf8("click m_btnStartCont"),
        QString::fromUtf8("expect-status Continuous RX start..."),
        QString::fromUtf8("click m_btnGetRssi"),
        QString::fromUtf8("expect-status Get RSSI successfully"),
        QString::fromUtf8("shot ") + receivingShot,
        QString::fromUtf8("click m_btnStopCont"),
        QString::fromUtf8("expect-status Continuous RX stop."),
        QString::fromUtf8("page Rx Pathloss"),
    };
    steps << hostc2k::ReadEditWrite({QString::fromUtf8("edit ") + mainLoss + QString::fromUtf8(" 1 0 -12.5"),
                                     QString::fromUtf8("set ") + band + QString::fromUtf8(" 1"),
                                     QString::fromUtf8("edit ") + mainLoss + QString::fromUtf8(" 2 3 4.25"),
                                     QString::fromUtf8("edit ") + diversityLoss + QString::fromUtf8(" 1 1 -7.25")},
                                    pathlossShot);
    ASSERT_EQ(hostrun::RunPluginSteps(first, QString::fromUtf8("C2K Radio Bench"), steps, QString()), 0)
        << first.ErrorOutput().toStdString() << first.Output().toStdString();
    hostc2k::ExpectPicture(rxShot);
    hostc2k::ExpectPicture(receivingShot);
    hostc2k::ExpectPicture(pathlossShot);

    CProgramRun second(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(second, "c2k", xvfb, state);
    hostrun::DropTheTrace(second);
    const QString readShot = hostc2k::Shot("c2k", "rx-pathloss-read-back");
    ASSERT_EQ(hostrun::RunPluginSteps(second, QString::fromUtf8("C2K Radio Bench"),
                                      {QString::fromUtf8("page Rx Pathloss"), QString::fromUtf8("click m_btnUpload"),
                                       QString::fromUtf8("expect-status Read data from target successfully."),
                                       QString::fromUtf8("expect-cell ") + mainLoss + QString::fromUtf8(" 1 0 -12.50000"),
                                       QString::fromUtf8("set ") + band + QString::fromUtf8(" 1"),
                                       QString::fromUtf8("expect-cell ") + mainLoss + QString::fromUtf8(" 2 3 4.25000"),
                                       QString::fromUtf8("expect-cell ") + diversityLoss + QString::fromUtf8(" 1 1 -7.25000"),
                                       QString::fromUtf8("shot ") + readShot},
                                      QString()),
              0)
        << second.ErrorOutput().toStdString() << second.Output().toStdString();
    hostc2k::ExpectPicture(readShot);

    // The console backs the same handset up: its RX path-loss sections hold the edits.
    CProgramRun console(hostrun::HandsetConsole());
    ASSERT_EQ(hostrun::ConsoleBackup(console, hostrun::ExampleProfile("c2k"), state), 0) << console.Output().toStdString();
    const auto backup = hostrun::IniEntries(console.Path(QString::fromUtf8("out/backup.ini")), [](const QString& section) {
        return section.startsWith(QString::fromUtf8("[C2K BC")) && section.contains(QString::fromUtf8(" RX "));
    });
    const auto firstLoss = [&backup](const char* key) {
        return backup.value(QLatin1String(key), QString::fromUtf8("<none>")).section(QLatin1Char(','), 0, 0).trimmed().toDouble();
    };
    EXPECT_EQ(firstLoss("[C2K BC0 RX High Power] Temperature 3 RX loss mode0"), -12.5) << ListC2kKeys(backup);
    EXPECT_EQ(backup.value(QString::fromUtf8("[C2K BC1 RX High Power] Temperature 3 RX loss mode1")).section(QLatin1Char(','), 3, 3)
                  .trimmed()
                  .toDouble(),
              4.25)
        << ListC2kKeys(backup);
}

// NSFT Enter, Start TX, Fetch FER and Exit on the C2K phone: the profile's 13 bad frames of 1000.
// Enter leaves the plug-in busy until the next step, so its click does not wait. The debug page
// reads a BSI register, the FHC page reads its PA settings and runs; the temperature-coefficient
// page refuses an output that is one of its eight inputs and leaves that input as it was.
TEST(HostC2kRadioBenchTest, NsftDebugFhcAndTheMergeRefusal)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostc2k::PrepareWithState(host, "c2k", xvfb);
    QStringList runs;
    for (int t = 0; t < 8; ++t) {
        QFile run(QString::fromUtf8(quiltest::SourceDir()) +
                  QString::fromUtf8("/plugins/c2k_radio_bench/tests/data/tempcoeff/run%1.ini").arg(t));
        ASSERT_TRUE(run.open(QIODevice::ReadOnly));
        runs << host.WriteFile(QString::fromUtf8("run%1.ini").arg(t), QString::fromUtf8(run.readAll()));
    }
    QFile input(runs.at(2));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    const QByteArray before = input.readAll();
    input.close();
    const QString nsftShot = hostc2k::Shot("c2k", "nsft");
    const QString debugShot = hostc2k::Shot("c2k", "debug");
    const QString fhcShot = hostc2k::Shot("c2k", "fhc");
    const QString tcoeffShot = hostc2k::Shot("c2k", "tcoeff-refused");
    QStringList steps = {
        QString::fromUtf8("expect-status Init done."),
        QString::fromUtf8("page Nsft"),
        QString::fromUtf8("press m_btnEnter"),
        QString::fromUtf8("expect-status Enter NSFT mode successfully"),
        QString::fromUtf8("click m_btnStart"),
        QString::fromUtf8("expect-status NSFT start successfully"),
        QString::fromUtf8("click m_btnFetch"),
        QString::fromUtf8("expect-status NSFT fetch FER successfully"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_totalFrames 1000"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_badFrames 13"),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_fer 1.30000"),
        QString::fromUtf8("shot ") + nsftShot,
        QString::fromUtf8("click m_btnExit"),
        QString::fromUtf8("expect-status Exit NSFT mode successfully"),
        QString::fromUtf8("page Debug"),
        QString::fromUtf8("click m_btnReadBsi"),
        QString::fromUtf8("expect-status Read BSI data successfully"),
        QString::fromUtf8("shot ") + debugShot,
        QString::fromUtf8("page FHC"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("click m_btnStart"),
        QString::fromUtf8("expect-status Start FHC successfully."),
        QString::fromUtf8("shot ") + fhcShot,
        QString::fromUtf8("page Temperature Coefficient"),
    };
    // Each file chosen through its button's dialog, as a person does.
    for (int t = 0; t < 8; ++t)
        steps << QString::fromUtf8("file ") + runs.at(t) << QString::fromUtf8("click pushButton_%1").arg(t + 1);
    steps << QString::fromUtf8("file ") + runs.at(2) << QString::fromUtf8("click m_btnSelectOutputFile")
          << QString::fromUtf8("expect m_outputFile ") + runs.at(2) << QString::fromUtf8("click m_btnGenerate")
          << QString::fromUtf8("expect-box Please check the Cal/INI file or connection status")
          << QString::fromUtf8("expect-status Generate output file failed.") << QString::fromUtf8("shot ") + tcoeffShot;
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("C2K Radio Bench"), steps, QString()), 0)
        << host.ErrorOutput().toStdString() << host.Output().toStdString();
    for (const QString& shot : {nsftShot, debugShot, fhcShot, tcoeffShot})
        hostc2k::ExpectPicture(shot);
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_EQ(input.readAll(), before);
}

// The C2K phone, whose check word has bit 1 (byte 28), shows the RX and TX gain settings and the
// debug page's IQ dumps: both gain reports are read (while receiving and while transmitting, as
// the handset answers them only then), an RX dump of four samples is written into
// the file chosen through the dialog, and a dump into a folder that does not exist is refused
// with its box and leaves no file. No page cuts a text with those groups shown.
TEST(HostC2kRadioBenchTest, GainReportsAndAnIqDumpOnThePhoneWithTheGainBit)
{
    // The text check looks at the pages on the screen the window is drawn for.
    const CXvfb& xvfb = CXvfb::SharedLaptopScreen();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostc2k::PrepareWithState(host, "c2k", xvfb);
    const QString dump = host.Path(QString::fromUtf8("rx.dmp"));
    const QString refused = host.Path(QString::fromUtf8("no/such/folder/tx.dmp"));
    const QStringList shots = {hostc2k::Shot("c2k", "rx-gain"), hostc2k::Shot("c2k", "tx-gain"),
                               hostc2k::Shot("c2k", "debug-dump")};
    const QStringList steps = {
        QString::fromUtf8("expect-status Init done."),
        QString::fromUtf8("page RX"),
        QString::fromUtf8("click m_btnStartCont"),
        QString::fromUtf8("expect-status Continuous RX start..."),
        QString::fromUtf8("click m_btnGetRxGainSetting"),
        QString::fromUtf8("expect-status Get RX gain setting successfully"),
        QString::fromUtf8("shot ") + shots[0],
        QString::fromUtf8("click m_btnStopCont"),
        QString::fromUtf8("expect-status Continuous RX stop."),
        QString::fromUtf8("page TX"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status TX start..."),
        QString::fromUtf8("click m_btnGetTxGainSetting"),
        QString::fromUtf8("expect-status Get TX gain setting successfully"),
        QString::fromUtf8("shot ") + shots[1],
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status TX stop."),
        QString::fromUtf8("page Debug"),
        QString::fromUtf8("set cmdIf_request_group5_memberProperty_iqNum 4"),
        QString::fromUtf8("file ") + dump,
        QString::fromUtf8("click m_btnDumpRxIq"),
        QString::fromUtf8("expect-status Dump IQ data to file successfully"),
        QString::fromUtf8("shot ") + shots[2],
        QString::fromUtf8("file ") + refused,
        QString::fromUtf8("click m_btnDumpTxIq"),
        QString::fromUtf8("expect-box Please check the setting or SW stability."),
        QString::fromUtf8("expect-status Dump IQ data to file failed"),
    };
    // After the steps the host looks at every page, the gain and dump groups shown, for cut texts.
    ASSERT_EQ(hostc2k::RunStepsCheckingText(host, steps), 0) << host.ErrorOutput().toStdString() << host.Output().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("No text cut"))) << host.Output().toStdString();
    for (const QString& shot : shots)
        hostc2k::ExpectPicture(shot);
    EXPECT_EQ(QFileInfo(dump).size(), 4096);
    EXPECT_FALSE(QFileInfo::exists(refused));
}

}  // namespace
