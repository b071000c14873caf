// The V5 continuous RX and power measurement pages on a connected V5 handset, offscreen: the
// antenna's enable rules, the LNA modes and gain ranges per band and mode, the eLNA labels, the
// records the target gets (two-path rule, burst mode), the results of both paths, and the
// records the target refuses.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "Controller/CGsmBenchCore.h"
#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "Controller/CGsmTestCommands.h"
#include "View/Rx/CGsmContRxDockWidgetV5.h"
#include "View/Rx/CGsmPmDockWidgetV5.h"
#include "View/Rx/CGsmRxGainCalculatorDockWidgetV5.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/PageFixture.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// GSM850: main path HIGH (gain 0 to 40 dB) and MID (10 to 25 dB), diversity HIGH (2 to 36.5 dB),
// main eLNA type 1, diversity 3; GSM900 (record at 162): main LOW only, no diversity path (the
// V5 band word at 114 of the extended record names GSM850 alone).
const char kV5PagesTarget[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM\n[Capability.MMRF]\nAfcVersion = none\n"
                         "[Capability.GSM]\nBands = GSM850, GSM900\nFeatures = AFC, PathLoss, RxPathLossL1, V5\n"
                         "TxBytes = 0: 02, 38: 02 03, 44: 02, 50: 01 01, 56: 01, 112: 01 03, 114: 40 01 C8 00, "
                         "126: 24 01, 138: 00 00 50 00, 150: 10 00, 162: 01, 200: 05, 212: 01, 274: 02, 276: 20 01\n"
                         "Ex3Bytes = 114: 05 00\n"
                         "[GsmRfTest]\nPmPowerDbm = -52.5\nPmDivPowerDbm = -55\nPmIqDc = 4\n";

class GsmRxV5PagesTest : public PageFixture<CRadioBenchPage> {
protected:
    // The page on the V5 handset, its GSM features with `features` added.
    template <typename TPage>
    void Open(const std::string& features = std::string())
    {
        m_page.reset();
        ResetCapabilityCaches();
        quilsim::ClearFaults();
        std::string profile = kV5PagesTarget;
        const std::string v5 = "RxPathLossL1, V5";
        profile.insert(profile.find(v5) + v5.size(), features);
        OpenWith(profile, [] { return new TPage; });
    }
    template <typename T>
    T* In(const char* member)
    {
        T* widget = m_page->findChild<T*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member));
        EXPECT_NE(widget, nullptr) << member;
        return widget;
    }
    QString Out(const char* member)
    {
        auto* label = m_page->findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_") + QLatin1String(member));
        EXPECT_NE(label, nullptr) << member;
        return label ? label->text() : QString();
    }
    static QStringList Items(QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

TEST_F(GsmRxV5PagesTest, ContinuousRxFollowsTheAntennaBandAndModesAndSendsTheChosenPaths)
{
    Open<CGsmContRxDockWidgetV5>();
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmContRxDockWidgetV5"));
    In<QComboBox>("band")->setCurrentText(QString::fromUtf8("GSM850"));
    EXPECT_EQ(Items(In<QComboBox>("antenna")), QStringList({"Main", "Div", "Both"}));
    EXPECT_EQ(Items(In<QComboBox>("mainLnaMode")), QStringList({"HIGH", "MID"}));
    EXPECT_EQ(Items(In<QComboBox>("divLnaMode")), QStringList({"HIGH"}));
    const struct {
        const char* antenna;
        bool main, diversity;
    } rules[] = {{"Main", true, false}, {"Div", false, true}, {"Both", true, true}};
    for (const auto& r : rules) {
        In<QComboBox>("antenna")->setCurrentText(QLatin1String(r.antenna));
        EXPECT_EQ(In<QComboBox>("mainLnaMode")->isEnabled(), r.main) << r.antenna;
        EXPECT_EQ(In<QDoubleSpinBox>("mainGain")->isEnabled(), r.main) << r.antenna;
        EXPECT_EQ(In<QComboBox>("divLnaMode")->isEnabled(), r.diversity) << r.antenna;
        EXPECT_EQ(In<QDoubleSpinBox>("divGain")->isEnabled(), r.diversity) << r.antenna;
    }
    // The gain box of a path follows its mode's boundaries, with three decimals.
    auto* mainGain = In<QDoubleSpinBox>("mainGain");
    In<QComboBox>("mainLnaMode")->setCurrentText(QString::fromUtf8("MID"));
    EXPECT_DOUBLE_EQ(mainGain->minimum(), 10.0);
    EXPECT_DOUBLE_EQ(mainGain->maximum(), 25.0);
    EXPECT_EQ(mainGain->decimals(), 3);
    EXPECT_DOUBLE_EQ(In<QDoubleSpinBox>("divGain")->maximum(), 36.5);
    mainGain->setValue(12.375);
    In<QDoubleSpinBox>("divGain")->setValue(20.5);

    In<QSpinBox>("arfcn")->setValue(190);
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx start..."));
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_ContRxV5", "band=GSM850;antenna=3"));
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_ContRxV5", "gain=12.375,20.5"));
    EXPECT_EQ(CountOf("QuilCore_GSM_SetBandSelection"), 0);  // V5 targets take the band in the record
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx stop."));

    // Burst mode: a measurement of 2000 frames of one sample; GSM900 offers the main path only.
    In<QCheckBox>("burstMode")->setChecked(true);
    In<QComboBox>("band")->setCurrentText(QString::fromUtf8("GSM900"));
    EXPECT_EQ(Items(In<QComboBox>("antenna")), QStringList({"Main"}));
    EXPECT_EQ(Items(In<QComboBox>("mainLnaMode")), QStringList({"LOW"}));
    In<QSpinBox>("arfcn")->setValue(60);
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx start..."));
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_PmV5", "band=GSM900;antenna=1"));
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_PmV5", "samples=2000"));
}

// The example handset of the GSM Radio Bench carries a V5 receive record, so its V5 RX pages
// offer the record's LNA modes and gains on every band (without one they showed an empty "Main
// LNA Mode" list and a diversity gain of 2119.375 dB).
class GsmRxV5ExampleTest : public PageFixture<CRadioBenchPage> {
protected:
    template <typename TPage>
    void OpenOnExample()
    {
        m_page.reset();
        ResetCapabilityCaches();
        QFile file(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/gsm-rf.ini"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        OpenWith(file.readAll().toStdString(), [] { return new TPage; });
    }
    void ExpectTheRecordsModes()
    {
        auto* band = m_page->findChild<QComboBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_band"));
        auto* lna = m_page->findChild<QComboBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_mainLnaMode"));
        ASSERT_NE(band, nullptr);
        ASSERT_NE(lna, nullptr);
        ASSERT_EQ(band->count(), 4);
        for (int b = 0; b < band->count(); ++b) {
            band->setCurrentIndex(b);
            SCOPED_TRACE(band->currentText().toStdString());
            QStringList modes;
            for (int i = 0; i < lna->count(); ++i)
                modes << lna->itemText(i);
            EXPECT_EQ(modes, QStringList({"HIGH", "MID"}));
            if (auto* div = m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_divGain")))
                EXPECT_DOUBLE_EQ(div->maximum(), 36.5);
        }
    }
};

TEST_F(GsmRxV5ExampleTest, TheV5PagesOfTheExampleHandsetOfferItsReceiveRecord)
{
    OpenOnExample<CGsmContRxDockWidgetV5>();
    ExpectTheRecordsModes();
    OpenOnExample<CGsmPmDockWidgetV5>();
    ExpectTheRecordsModes();
    OpenOnExample<CGsmRxGainCalculatorDockWidgetV5>();
    ExpectTheRecordsModes();
}

// Every example handset the V5 Continuous RX and PM pages are shown on: each band and main LNA mode
// the page offers gives the main gain box the limits of the handset's receive record, so a person
// can set a gain (a record without modes left the box at 0 to 0, and any gain went out as 0).
TEST_F(GsmRxV5ExampleTest, EveryOfferedBandAndModeOfEveryExampleHandsetGivesTheMainGainItsLimits)
{
    const QDir folder(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"));
    int pages = 0;
    for (const QString& name : folder.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        m_page.reset();
        ResetCapabilityCaches();
        UseProfileFile(folder.filePath(name));
        Connect();
        const QStringList shown = CGsmBenchCore::GetInstance()->GetAllSupportPage();
        const std::pair<const char*, Factory> kinds[] = {
            {"CGsmContRxDockWidgetV5", [] { return new CGsmContRxDockWidgetV5; }},
            {"CGsmPmDockWidgetV5", [] { return new CGsmPmDockWidgetV5; }},
        };
        for (const auto& [page, make] : kinds) {
            if (!shown.contains(QLatin1String(page)))
                continue;
            SCOPED_TRACE(page);
            m_page.reset();
            ShowPage(make);
            auto* band = m_page->findChild<QComboBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_band"));
            auto* lna = m_page->findChild<QComboBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_mainLnaMode"));
            auto* gain = m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_mainGain"));
            ASSERT_NE(band, nullptr);
            ASSERT_NE(lna, nullptr);
            ASSERT_NE(gain, nullptr);
            EXPECT_GT(band->count(), 0);
            for (int b = 0; b < band->count(); ++b) {
                band->setCurrentIndex(b);
                SCOPED_TRACE(band->currentText().toStdString());
                EXPECT_GT(lna->count(), 0);
                for (int m = 0; m < lna->count(); ++m) {
                    lna->setCurrentIndex(m);
                    EXPECT_LT(gain->minimum(), gain->maximum()) << lna->currentText().toStdString();
                }
            }
            ++pages;
        }
    }
    EXPECT_GT(pages, 0);
}

TEST(GsmRxV5RecordsTest, TheTwoPathRuleFillsBothPathsOfTheRecords)
{
    const auto request = [](const char* antenna) {
        const QJsonObject values{{"band", "DCS1800"},   {"arfcn", "600"},        {"antenna", antenna},
                                 {"mainGain", "10.999"}, {"divGain", "-2.5"},     {"mainLnaMode", "MID"},
                                 {"divLnaMode", "LOW"},  {"sampleNoPerframe", "3"}, {"pmCount", "20"},
                                 {"ifFlag", "2"}};
        return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", QJsonObject{{"memberValue", values}}}}}}}};
    };
    const struct {
        const char* antenna;
        int gainA, gainB, modeA, modeB;
    } cases[] = {
        {"Main", 87, 87, 3, 3},                   // 10.999 x 8 toward zero
        {"Div", 0xFFEC, 0xFFEC, 5, 5},            // -20 in its low 16 bits
        {"Both", 87, 0xFFEC, 3, 5},
    };
    for (const auto& c : cases) {
        const RfContRx_Req_V5 rx = CGsmCoreCmdBuilder::GetContRxCmdV5(request(c.antenna));
        EXPECT_EQ(rx.band, 3);
        EXPECT_EQ(rx.arfcn, 600);
        EXPECT_EQ(rx.gainA, c.gainA) << c.antenna;
        EXPECT_EQ(rx.gainB, c.gainB) << c.antenna;
        EXPECT_EQ(rx.lnaModeA, c.modeA) << c.antenna;
        EXPECT_EQ(rx.lnaModeB, c.modeB) << c.antenna;
        EXPECT_EQ(rx.on, 1);
        const RfPmIf_Req_V5 pm = CGsmCoreCmdBuilder::GetPmIfCmdV5(request(c.antenna));
        EXPECT_EQ(pm.pm.samplesPerFrame, 3);
        EXPECT_EQ(pm.pm.frames, 6);
        EXPECT_EQ(pm.ifFlag, 2);
        EXPECT_EQ(pm.pm.gainB, c.gainB) << c.antenna;
        const RfPm_Req_V5 burst = CGsmCoreCmdBuilder::GetBurstContRxCmdV5(request(c.antenna));
        EXPECT_EQ(burst.samplesPerFrame, 1);
        EXPECT_EQ(burst.frames, 2000);
    }
    EXPECT_EQ(CGsmDataModelResponseBuilder::GetGainModeName(4), QString::fromUtf8("MID_SAWLESS"));
    EXPECT_EQ(CGsmDataModelResponseBuilder::GetGainModeName(7), QString::fromUtf8("NONE"));
}

TEST_F(GsmRxV5PagesTest, PowerMeasurementShowsBothPathsAndTheElnaLabels)
{
    Open<CGsmPmDockWidgetV5>();
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmPmDockWidgetV5"));
    In<QComboBox>("band")->setCurrentText(QString::fromUtf8("GSM850"));
    auto* mainElna = In<QLabel>("mainElnaType");
    auto* divElna = In<QLabel>("divElnaType");
    EXPECT_EQ(mainElna->text(), QString::fromUtf8("ELNA_BYPASS_NB_MATCH"));
    EXPECT_EQ(divElna->text(), QString::fromUtf8("ELNA_ALWAYS_ON"));
    EXPECT_FALSE(divElna->isEnabled());  // antenna "Main"
    In<QComboBox>("antenna")->setCurrentText(QString::fromUtf8("Both"));
    EXPECT_TRUE(divElna->isEnabled());
    In<QDoubleSpinBox>("mainGain")->setValue(30.0);
    In<QDoubleSpinBox>("divGain")->setValue(8.0);
    In<QSpinBox>("arfcn")->setValue(200);
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Pm test finished."));
    EXPECT_EQ(Out("mainBand"), QString::fromUtf8("GSM850"));
    EXPECT_EQ(Out("divArfcn"), QString::fromUtf8("200"));
    EXPECT_EQ(Out("mainAntPower"), QString::fromUtf8("  -52.500"));
    EXPECT_EQ(Out("divAntPower"), QString::fromUtf8("  -55.000"));
    EXPECT_EQ(Out("mainUsedGain"), QString::fromUtf8("   30.000"));
    EXPECT_EQ(Out("divDspPower"), QString::fromUtf8("  -47.000"));
    EXPECT_EQ(Out("mainGainMode"), QString::fromUtf8("HIGH"));
    EXPECT_EQ(Out("divIDc"), QString::fromUtf8("4"));
    EXPECT_EQ(Out("mainValidSample"), QString::fromUtf8("20"));

    // After a run with the main path only, the diversity row holds values too, shown disabled.
    In<QComboBox>("antenna")->setCurrentText(QString::fromUtf8("Main"));
    ClickAndWait("m_start");
    auto* divPower = m_page->findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_divAntPower"));
    EXPECT_FALSE(divPower->isEnabled());
    EXPECT_EQ(divPower->text(), QString::fromUtf8("    0.000"));
    EXPECT_EQ(Out("divGainMode"), QString::fromUtf8("NONE"));

    // GSM900 has no diversity path: its diversity label is empty.
    In<QComboBox>("band")->setCurrentText(QString::fromUtf8("GSM900"));
    EXPECT_EQ(divElna->text(), QString());
    EXPECT_EQ(mainElna->text(), QString::fromUtf8("ELNA_BYPASS_WB_MATCH"));
}

TEST_F(GsmRxV5PagesTest, ATargetThatHidesTheElnaTypesShowsNeitherLabel)
{
    Open<CGsmPmDockWidgetV5>(", Offset116");
    EXPECT_TRUE(In<QLabel>("mainElnaType")->isHidden());
    EXPECT_TRUE(In<QLabel>("divElnaType")->isHidden());
}

}  // namespace

namespace {

class GsmRxV5TargetTest : public CConnectedTest {};

TEST_F(GsmRxV5TargetTest, TheTargetRefusesRecordsOutsideTheirBandsAndPaths)
{
    ResetCapabilityCaches();
    ConnectWith(kV5PagesTarget);
    const auto pm = [](int band, int arfcn, int antenna, int samples) {
        RfPmIf_Req_V5 request{};
        request.pm.band = band;
        request.pm.arfcn = std::int16_t(arfcn);
        request.pm.antenna = antenna;
        request.pm.samplesPerFrame = std::int8_t(samples);
        request.pm.frames = 10;
        RfPm_Cnf_V5 answer{};
        QString message;
        return gsm_test_commands::StartPmV5(request, &answer, &message);
    };
    const struct {
        int band, arfcn, antenna, samples;
        bool accepted;
    } cases[] = {
        {1, 190, 3, 2, true},
        {0, 190, 3, 2, false},   // no band
        {2, 190, 1, 2, false},   // a GSM850 channel on GSM900
        {4, 600, 1, 1, true},    // 512 to 810 is PCS1900 on band 4
        {3, 600, 1, 1, true},    // ... and DCS1800 on band 3
        {1, 190, 4, 2, false},   // no such antenna
        {1, 190, 1, 0, false},   // no sample per frame
    };
    for (const auto& c : cases)
        EXPECT_EQ(pm(c.band, c.arfcn, c.antenna, c.samples) == 0, c.accepted) << c.band << " " << c.arfcn << " " << c.antenna;

    RfRxGainCalculate_Req_V5 gain{5, 1, 2, 2};
    RfRxGainCalculate_Cnf_V5 answer{};
    QString message;
    EXPECT_NE(gsm_test_commands::CalculateRxGainV5(gain, &answer, &message), 0);
    gain.band = 1;
    EXPECT_EQ(gsm_test_commands::CalculateRxGainV5(gain, &answer, &message), 0);
    EXPECT_EQ(answer.status, GSM_CALCULATE_SUCCESS);
    EXPECT_EQ(answer.mainReqGain, 320);  // HIGH's upper boundary, 40 dB
}

}  // namespace
