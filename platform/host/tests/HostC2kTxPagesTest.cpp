// The C2K Radio Bench's transmit pages in the host under a real X server, as a new user would try
// them on the C2K phone of examples/profiles/c2k.ini: the TX page transmits, reads the power
// detector, sends its settings again, stops and sweeps the power; the TPC page reads, takes edits
// in two band classes and writes; the DPD page reads, takes an edit and writes; the MIPI page reads,
// shows its code words in hexadecimal, takes one so and writes. A second run on the same target
// state reads the TPC and MIPI edits back. Each page is photographed into build/test/screenshots.
#include "HostC2kRun.h"

namespace {

QString C2kTxShot(const char* page)
{
    return hostc2k::Shot("c2k", page);
}

TEST(HostC2kTxPagesTest, TxTpcDpdAndMipiOnTheC2kPhoneAndTheirReadBackInASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun first(QString::fromUtf8("QuilHost"));
    const QString state = hostc2k::PrepareWithState(first, "c2k", xvfb);
    const QString journal = first.Path(QString::fromUtf8("calls.log"));
    first.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
    const QString request = QString::fromUtf8("set cmdIf_request_group2_memberProperty_");
    const QString paGain = QString::fromUtf8("calDataIf_data_group8_memberProperty_paGainLevel0");
    const QString tr = QString::fromUtf8("calDataIf_data_group9_memberProperty_trVal");
    const QString codeWords = QString::fromUtf8("calDataIf_data_group1_memberProperty_cw1Data");
    const QString band = QString::fromUtf8("calDataIf_config_group1_memberProperty_band");
    const QStringList shots = {C2kTxShot("tx-transmitting"), C2kTxShot("tx"), C2kTxShot("tpc"), C2kTxShot("dpd"),
                               C2kTxShot("mipi-hex")};
    QStringList steps = {
        QString::fromUtf8("expect-status Init done."),
        QString::fromUtf8("page TX"),
        request + QString::fromUtf8("antennaPower 7"),
        request + QString::fromUtf8("startAntennaPower 0"),
        request + QString::fromUtf8("stopAntennaPower -2"),
        request + QString::fromUtf8("stepHoldTime 1"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status TX start..."),
        QString::fromUtf8("click m_btnFetch"),
        QString::fromUtf8("expect-status Power detector fetch successfully."),
        QString::fromUtf8("expect cmdIf_response_group1_memberProperty_pdValue 20.00000"),
        QString::fromUtf8("click m_btnConfig"),
        QString::fromUtf8("expect-status TX re-config successfully"),
        QString::fromUtf8("shot ") + shots[0],
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status TX stop."),
        QString::fromUtf8("click m_btnSweep"),
        QString::fromUtf8("expect-status TX sweep finished."),
        QString::fromUtf8("shot ") + shots[1],
        QString::fromUtf8("page TPC Profile"),
    };
    steps << hostc2k::ReadEditWrite({QString::fromUtf8("edit ") + paGain + QString::fromUtf8(" 1 0 -2.5"),
                                     QString::fromUtf8("set ") + band + QString::fromUtf8(" 1"),
                                     QString::fromUtf8("edit ") + paGain + QString::fromUtf8(" 8 15 4.25")},
                                    shots[2])
          << QString::fromUtf8("page DPD Profile")
          << hostc2k::ReadEditWrite({QString::fromUtf8("edit ") + tr + QString::fromUtf8(" 0 0 123")}, shots[3])
          << QString::fromUtf8("page MIPI TPA Profile")
          << hostc2k::ReadEditWrite({QString::fromUtf8("set calDataIf_config_group2_memberProperty_displayMode HEX"),
                                     QString::fromUtf8("edit ") + codeWords + QString::fromUtf8(" 0 0 BEEF"),
                                     QString::fromUtf8("expect-cell ") + codeWords + QString::fromUtf8(" 0 0 BEEF")},
                                    shots[4]);
    ASSERT_EQ(hostrun::RunPluginSteps(first, QString::fromUtf8("C2K Radio Bench"), steps, QString()), 0)
        << first.ErrorOutput().toStdString() << first.Output().toStdString();
    for (const QString& shot : shots)
        hostc2k::ExpectPicture(shot);
    // The sweep's three steps after the start and the re-configuration, each at its power.
    QFile calls(journal);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QByteArray text = calls.readAll();
    EXPECT_EQ(text.count("QuilCore_C2K_TxSettingV1 "), 5) << text.constData();
    EXPECT_TRUE(text.contains("power=-2.00")) << text.constData();

    CProgramRun second(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(second, "c2k", xvfb, state);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(second);
    const QString readShot = C2kTxShot("tpc-read-back");
    ASSERT_EQ(hostrun::RunPluginSteps(second, QString::fromUtf8("C2K Radio Bench"),
                                      {QString::fromUtf8("page TPC Profile"), QString::fromUtf8("click m_btnUpload"),
                                       QString::fromUtf8("expect-status Read data from target successfully."),
                                       QString::fromUtf8("expect-cell ") + paGain + QString::fromUtf8(" 1 0 -2.50000"),
                                       QString::fromUtf8("set ") + band + QString::fromUtf8(" 1"),
                                       QString::fromUtf8("expect-cell ") + paGain + QString::fromUtf8(" 8 15 4.25000"),
                                       QString::fromUtf8("shot ") + readShot, QString::fromUtf8("page MIPI TPA Profile"),
                                       QString::fromUtf8("click m_btnUpload"),
                                       QString::fromUtf8("expect-status Read data from target successfully."),
                                       QString::fromUtf8("expect-cell ") + codeWords + QString::fromUtf8(" 0 0 48879")},
                                      QString()),
              0)
        << second.ErrorOutput().toStdString() << second.Output().toStdString();
    hostc2k::ExpectPicture(readShot);
}

// The oldest layouts on the chip-3 phone of examples/profiles/c2k-chip3.ini: the RX page measures
// once (no power mode, no second path), the RX path-loss page shows the main and diversity tables
// with their compensations, the TX page transmits and stops, and the TPC page of the older layout
// reads, takes an edit of its gain compensation and writes; read again, the target gives it back.
// No page of this interface cuts a text.
TEST(HostC2kTxPagesTest, TheOldestLayoutsOnTheChip3Phone)
{
    // The text check looks at the pages on the screen the window is drawn for.
    const CXvfb& xvfb = CXvfb::SharedLaptopScreen();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostc2k::PrepareWithState(host, "c2k-chip3", xvfb);
    const QStringList shots = {hostc2k::Shot("c2k-chip3", "rx"), hostc2k::Shot("c2k-chip3", "rx-pathloss"),
                               hostc2k::Shot("c2k-chip3", "tx"), hostc2k::Shot("c2k-chip3", "tpc")};
    const QString paGain = QString::fromUtf8("calDataIf_data_group8_memberProperty_paGainLevel0");
    QStringList steps = {
        QString::fromUtf8("expect-status Init done."),
        QString::fromUtf8("page RX"),
        QString::fromUtf8("click m_btnStart"),
        QString::fromUtf8("expect-status Rssi test finished"),
        QString::fromUtf8("shot ") + shots[0],
        QString::fromUtf8("page Rx Pathloss"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("shot ") + shots[1],
        QString::fromUtf8("page TX"),
        QString::fromUtf8("click m_start"),
        QString::fromUtf8("expect-status TX start..."),
        QString::fromUtf8("click m_stop"),
        QString::fromUtf8("expect-status TX stop."),
        QString::fromUtf8("shot ") + shots[2],
        QString::fromUtf8("page TPC Profile"),
    };
    steps << hostc2k::ReadEditWrite({QString::fromUtf8("edit ") + paGain + QString::fromUtf8(" 1 2 -3.5")}, shots[3])
          << QString::fromUtf8("edit ") + paGain + QString::fromUtf8(" 1 2 7") << QString::fromUtf8("click m_btnUpload")
          << QString::fromUtf8("expect-status Read data from target successfully.")
          << QString::fromUtf8("expect-cell ") + paGain + QString::fromUtf8(" 1 2 -3.50000");
    // After the steps the host looks at every page of this interface for cut texts.
    ASSERT_EQ(hostc2k::RunStepsCheckingText(host, steps), 0) << host.ErrorOutput().toStdString() << host.Output().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("No text cut"))) << host.Output().toStdString();
    for (const QString& shot : shots)
        hostc2k::ExpectPicture(shot);
}

}  // namespace
