// The GSM Radio Bench's receive pages in the host under a real X server, as a new user would try
// them: RX path loss read, edited in two bands and written on a handset of the third path-loss
// layout and on a V5 one (main and diversity path), then read back by a second run on the same
// target state; on the V5 handset an RX gain calculation, a two-path power measurement and a
// continuous reception started and stopped. Each page is photographed into build/test/screenshots.
#include "HostGsmRun.h"
#include "testsupport/CXvfb.h"
#include "testsupport/CProgramRun.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

const QString kBand = QString::fromUtf8("calDataIf_config_group1_memberProperty_band");
const QString kMain = QString::fromUtf8("calDataIf_data_group1_memberProperty_arfcn");
const QString kDiversity = QString::fromUtf8("calDataIf_data_group2_memberProperty_arfcn");

TEST(HostGsmRxPagesTest, RxPathLossWrittenInTwoBandsIsReadBackByASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    // Row 2 is the first loss of both layouts' tables after the ARFCNs and the main loss; on the
    // third layout row 5 is GSM900's external-LNA loss, on V5 the HIGH mode of both paths.
    for (const char* profile : {"gsm-l1-v3", "gsm-v5"}) {
        const QString name = QLatin1String(profile);
        const bool v5 = name == QLatin1String("gsm-v5");
        CProgramRun first(QString::fromUtf8("QuilHost"));
        const QString state = first.Path(QString::fromUtf8("state"));
        QDir().mkpath(state);
        const QString pathlossShot = gsmhost::Shot(name, "rx-pathloss");
        QStringList steps = {
            QString::fromUtf8("page Rx Pathloss"),
            QString::fromUtf8("click m_btnUpload"),
            QString::fromUtf8("expect-status Read data from target successfully."),
            QString::fromUtf8("edit ") + kMain + QString::fromUtf8(" 0 2 130"),
            QString::fromUtf8("edit ") + kMain + QString::fromUtf8(" 2 2 -2.375"),
            QString::fromUtf8("set ") + kBand + QString::fromUtf8(" GSM900"),
            QString::fromUtf8("edit ") + kMain + (v5 ? QString::fromUtf8(" 2 1 3.125") : QString::fromUtf8(" 5 1 1.5")),
        };
        if (v5)
            steps << QString::fromUtf8("edit ") + kDiversity + QString::fromUtf8(" 2 4 -7.25");
        steps << QString::fromUtf8("click m_btnDownload") << QString::fromUtf8("expect-status Write data to target successfully.")
              << QString::fromUtf8("shot ") + pathlossShot;
        const QString calculatorShot = gsmhost::Shot(name, "rx-gain-calculator");
        const QString pmShot = gsmhost::Shot(name, "pm-v5");
        const QString contRxShot = gsmhost::Shot(name, "cont-rx-v5-running");
        if (v5)
            steps << QString::fromUtf8("page RX Gain Calculator")
                  << QString::fromUtf8("set cmdIf_request_group1_memberProperty_band DCS1800")
                  << QString::fromUtf8("set cmdIf_request_group1_memberProperty_antenna Both")
                  << QString::fromUtf8("set cmdIf_request_group1_memberProperty_mainLnaMode MID")
                  << QString::fromUtf8("click m_start") << QString::fromUtf8("expect-status Rx Gain Calculator test finished.")
                  << QString::fromUtf8("expect cmdIf_response_group1_memberProperty_mainReqGain 25.000")
                  << QString::fromUtf8("expect cmdIf_response_group1_memberProperty_divReqGain 36.500")
                  << QString::fromUtf8("expect cmdIf_response_group1_memberProperty_recommendDlPower -72.500")
                  << QString::fromUtf8("shot ") + calculatorShot << QString::fromUtf8("page PM")
                  << QString::fromUtf8("set cmdIf_request_group1_memberProperty_antenna Both")
                  << QString::fromUtf8("set cmdIf_request_group1_memberProperty_mainGain 30")
                  << QString::fromUtf8("click m_start") << QString::fromUtf8("expect-status Pm test finished.")
                  << QString::fromUtf8("expect cmdIf_response_group1_memberProperty_mainUsedGain 30.000")
                  << QString::fromUtf8("expect cmdIf_response_group1_memberProperty_divAntPower -63.000")
                  << QString::fromUtf8("expect cmdIf_response_group1_memberProperty_divGainMode HIGH")
                  << QString::fromUtf8("shot ") + pmShot << QString::fromUtf8("page Continuous RX")
                  << QString::fromUtf8("set cmdIf_request_group1_memberProperty_antenna Div")
                  << QString::fromUtf8("click m_start") << QString::fromUtf8("expect-status Cont Rx start...")
                  << QString::fromUtf8("shot ") + contRxShot << QString::fromUtf8("click m_stop")
                  << QString::fromUtf8("expect-status Cont Rx stop.");
        ASSERT_TRUE(gsmhost::RunSteps(first, profile, xvfb, state, steps));
        gsmhost::ExpectPicture(pathlossShot);
        if (v5)
            for (const QString& shot : {calculatorShot, pmShot, contRxShot})
                gsmhost::ExpectPicture(shot);

        CProgramRun second(QString::fromUtf8("QuilHost"));
        const QString readShot = gsmhost::Shot(name, "rx-pathloss-read-back");
        QStringList readBack = {
            QString::fromUtf8("page Rx Pathloss"),
            QString::fromUtf8("click m_btnUpload"),
            QString::fromUtf8("expect-status Read data from target successfully."),
            QString::fromUtf8("expect-cell ") + kMain + QString::fromUtf8(" 0 2 130"),
            QString::fromUtf8("expect-cell ") + kMain + QString::fromUtf8(" 2 2 -2.375"),
            QString::fromUtf8("set ") + kBand + QString::fromUtf8(" GSM900"),
            QString::fromUtf8("expect-cell ") + kMain + (v5 ? QString::fromUtf8(" 2 1 3.125") : QString::fromUtf8(" 5 1 1.500")),
        };
        if (v5)
            readBack << QString::fromUtf8("expect-cell ") + kDiversity + QString::fromUtf8(" 2 4 -7.250");
        readBack << QString::fromUtf8("shot ") + readShot;
        ASSERT_TRUE(gsmhost::RunSteps(second, profile, xvfb, state, readBack));
        gsmhost::ExpectPicture(readShot);
    }
}

}  // namespace
