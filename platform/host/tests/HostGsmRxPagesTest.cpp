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

const QString kBand = QStringLiteral("calDataIf_config_group1_memberProperty_band");
const QString kMain = QStringLiteral("calDataIf_data_group1_memberProperty_arfcn");
const QString kDiversity = QStringLiteral("calDataIf_data_group2_memberProperty_arfcn");

TEST(HostGsmRxPagesTest, RxPathLossWrittenInTwoBandsIsReadBackByASecondRun)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    // Row 2 is the first loss of both layouts' tables after the ARFCNs and the main loss; on the
    // third layout row 5 is GSM900's external-LNA loss, on V5 the HIGH mode of both paths.
    for (const char* profile : {"gsm-l1-v3", "gsm-v5"}) {
        const QString name = QLatin1String(profile);
        const bool v5 = name == QLatin1String("gsm-v5");
        CProgramRun first(QStringLiteral("QuilHost"));
        const QString state = first.Path(QStringLiteral("state"));
        QDir().mkpath(state);
        const QString pathlossShot = gsmhost::Shot(name, "rx-pathloss");
        QStringList steps = {
            QStringLiteral("page Rx Pathloss"),
            QStringLiteral("click m_btnUpload"),
            QStringLiteral("expect-status Read data from target successfully."),
            QStringLiteral("edit ") + kMain + QStringLiteral(" 0 2 130"),
            QStringLiteral("edit ") + kMain + QStringLiteral(" 2 2 -2.375"),
            QStringLiteral("set ") + kBand + QStringLiteral(" GSM900"),
            QStringLiteral("edit ") + kMain + (v5 ? QStringLiteral(" 2 1 3.125") : QStringLiteral(" 5 1 1.5")),
        };
        if (v5)
            steps << QStringLiteral("edit ") + kDiversity + QStringLiteral(" 2 4 -7.25");
        steps << QStringLiteral("click m_btnDownload") << QStringLiteral("expect-status Write data to target successfully.")
              << QStringLiteral("shot ") + pathlossShot;
        const QString calculatorShot = gsmhost::Shot(name, "rx-gain-calculator");
        const QString pmShot = gsmhost::Shot(name, "pm-v5");
        const QString contRxShot = gsmhost::Shot(name, "cont-rx-v5-running");
        if (v5)
            steps << QStringLiteral("page RX Gain Calculator")
                  << QStringLiteral("set cmdIf_request_group1_memberProperty_band DCS1800")
                  << QStringLiteral("set cmdIf_request_group1_memberProperty_antenna Both")
                  << QStringLiteral("set cmdIf_request_group1_memberProperty_mainLnaMode MID")
                  << QStringLiteral("click m_start") << QStringLiteral("expect-status Rx Gain Calculator test finished.")
                  << QStringLiteral("expect cmdIf_response_group1_memberProperty_mainReqGain 25.000")
                  << QStringLiteral("expect cmdIf_response_group1_memberProperty_divReqGain 36.500")
                  << QStringLiteral("expect cmdIf_response_group1_memberProperty_recommendDlPower -72.500")
                  << QStringLiteral("shot ") + calculatorShot << QStringLiteral("page PM")
                  << QStringLiteral("set cmdIf_request_group1_memberProperty_antenna Both")
                  << QStringLiteral("set cmdIf_request_group1_memberProperty_mainGain 30")
                  << QStringLiteral("click m_start") << QStringLiteral("expect-status Pm test finished.")
                  << QStringLiteral("expect cmdIf_response_group1_memberProperty_mainUsedGain 30.000")
                  << QStringLiteral("expect cmdIf_response_group1_memberProperty_divAntPower -63.000")
                  << QStringLiteral("expect cmdIf_response_group1_memberProperty_divGainMode HIGH")
                  << QStringLiteral("shot ") + pmShot << QStringLiteral("page Continuous RX")
                  << QStringLiteral("set cmdIf_request_group1_memberProperty_antenna Div")
                  << QStringLiteral("click m_start") << QStringLiteral("expect-status Cont Rx start...")
                  << QStringLiteral("shot ") + contRxShot << QStringLiteral("click m_stop")
                  << QStringLiteral("expect-status Cont Rx stop.");
        ASSERT_TRUE(gsmhost::RunSteps(first, profile, xvfb, state, steps));
        gsmhost::ExpectPicture(pathlossShot);
        if (v5)
            for (const QString& shot : {calculatorShot, pmShot, contRxShot})
                gsmhost::ExpectPicture(shot);

        CProgramRun second(QStringLiteral("QuilHost"));
        const QString readShot = gsmhost::Shot(name, "rx-pathloss-read-back");
        QStringList readBack = {
            QStringLiteral("page Rx Pathloss"),
            QStringLiteral("click m_btnUpload"),
            QStringLiteral("expect-status Read data from target successfully."),
            QStringLiteral("expect-cell ") + kMain + QStringLiteral(" 0 2 130"),
            QStringLiteral("expect-cell ") + kMain + QStringLiteral(" 2 2 -2.375"),
            QStringLiteral("set ") + kBand + QStringLiteral(" GSM900"),
            QStringLiteral("expect-cell ") + kMain + (v5 ? QStringLiteral(" 2 1 3.125") : QStringLiteral(" 5 1 1.500")),
        };
        if (v5)
            readBack << QStringLiteral("expect-cell ") + kDiversity + QStringLiteral(" 2 4 -7.250");
        readBack << QStringLiteral("shot ") + readShot;
        ASSERT_TRUE(gsmhost::RunSteps(second, profile, xvfb, state, readBack));
        gsmhost::ExpectPicture(readShot);
    }
}

}  // namespace
