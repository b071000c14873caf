// The V5 RX gain calculator: the request record (antenna codes, LNA modes, the two-path rule),
// the result texts, and the page on a connected V5 handset, offscreen: the antenna's enable
// rules, a calculation, a calculation the target refuses, and every choice the page offers on the
// simulator's own handset.
#include <QComboBox>
#include <QLabel>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "View/Rx/CGsmRxGainCalculatorDockWidgetV5.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"

namespace {

QJsonObject CalculatorRequest(const char* band, const char* antenna, const char* main, const char* diversity)
{
    const QJsonObject values{{"band", band}, {"antenna", antenna}, {"mainLnaMode", main}, {"divLnaMode", diversity}};
    return QJsonObject{{"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", QJsonObject{{"memberValue", values}}}}}}}};
}

// The three outputs of the page's model with their defaults.
QJsonObject CalculatorResult()
{
    QJsonObject members;
    for (const char* member : {"mainReqGain", "divReqGain", "recommendDlPower"})
        members.insert(QLatin1String(member), QJsonObject{{"trait", QJsonObject{{"defaultValue", "0"}}}});
    return QJsonObject{{"cmdIf", QJsonObject{{"response", QJsonObject{{"group1", QJsonObject{{"memberProperty", members}}}}}}}};
}

TEST(GsmRxGainCalculatorTest, RequestCarriesTheBandAntennaAndTheModesOfThePathsInUse)
{
    const struct {
        const char* band;
        const char* antenna;
        const char* main;
        const char* diversity;
        int bandIndex, code, modeA, modeB;
    } cases[] = {
        {"GSM850", "Main", "HIGH", "LOW", 1, 1, 2, 2},
        {"GSM900", "Div", "HIGH", "LOW", 2, 2, 5, 5},
        {"DCS1800", "Both", "UTRA_HIGH", "BYPASS_LOW", 3, 3, 1, 6},
        {"PCS1900", "both", "MID_SAWLESS", "MID", 4, 3, 4, 3},  // any other antenna text is both
        {"GSM900", "Main", "high", "MID", 2, 1, 0, 0},           // exact names only
    };
    for (const auto& c : cases) {
        const RfRxGainCalculate_Req_V5 r =
            CGsmCoreCmdBuilder::GetRxGainCalculatorCmdV5(CalculatorRequest(c.band, c.antenna, c.main, c.diversity));
        EXPECT_EQ(r.band, c.bandIndex) << c.band;
        EXPECT_EQ(r.antenna, c.code) << c.antenna;
        EXPECT_EQ(r.lnaModeA, c.modeA) << c.antenna << c.main;
        EXPECT_EQ(r.lnaModeB, c.modeB) << c.antenna << c.diversity;
    }
}

TEST(GsmRxGainCalculatorTest, ResultTextsAndTheRefusedCalculation)
{
    const QJsonObject model = CalculatorResult();
    RfRxGainCalculate_Cnf_V5 answer{};
    answer.mainReqGain = 321;  // 40.125 dB
    answer.divReqGain = 0xFFFF;
    answer.recommendDlPower = -580;
    answer.status = GSM_CALCULATE_SUCCESS;
    const QJsonObject shown =
        QJsonDocument::fromJson(QByteArray::fromStdString(CGsmDataModelResponseBuilder::GetRxGainCalculatorResultDataModelV5(model, answer)))
            .object();
    const auto text = [&shown](const char* member) {
        return GetJsonValueByPathConst(shown, QString::fromUtf8("cmdIf.response.group1.memberProperty.%1.trait.defaultValue").arg(member))
            .toString();
    };
    EXPECT_EQ(text("mainReqGain"), QString::fromUtf8("   40.125"));
    EXPECT_EQ(text("divReqGain"), QString::fromUtf8(" 8191.875"));  // an unsigned field
    EXPECT_EQ(text("recommendDlPower"), QString::fromUtf8("  -72.500"));

    answer.status = 0;
    EXPECT_EQ(CGsmDataModelResponseBuilder::GetRxGainCalculatorResultDataModelV5(model, answer), GetEmptyDataModel());
    answer.status = GSM_CALCULATE_SUCCESS;
    EXPECT_EQ(CGsmDataModelResponseBuilder::GetRxGainCalculatorResultDataModelV5(QJsonObject(), answer), GetEmptyDataModel());
}

// GSM850: main path HIGH (upper gain 40 dB) and MID (25 dB), diversity HIGH (36.5 dB); the V5 band
// word (at 114 of the extended record) gives only GSM850 a diversity path.
const char kV5Target[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM\n[Capability.MMRF]\nAfcVersion = none\n"
                         "[Capability.GSM]\nBands = GSM850, GSM900\nFeatures = AFC, PathLoss, RxPathLossL1, V5\n"
                         "TxBytes = 0: 02, 38: 02 03, 44: 02, 50: 01 01, 56: 01, 114: 40 01 C8 00, 126: 24 01, "
                         "162: 01, 200: 02, 212: 01, 276: 20 01\nEx3Bytes = 114: 05 00\n"
                         "[GsmRfTest]\nRxGainDlPowerDbm = -72.5\n";

class GsmRxGainCalculatorPageTest : public PageFixture<CRadioBenchPage> {
protected:
    void SetUp() override
    {
        ResetCapabilityCaches();
        OpenWith(kV5Target, [] { return new CGsmRxGainCalculatorDockWidgetV5; });
    }
    QComboBox* Combo(const char* member)
    {
        return m_page->findChild<QComboBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member));
    }
    QLabel* Out(const char* member)
    {
        return m_page->findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_") + QLatin1String(member));
    }
};

TEST_F(GsmRxGainCalculatorPageTest, AntennaRulesACalculationAndARefusal)
{
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmRxGainCalculatorDockWidgetV5"));
    ASSERT_NE(Combo("band"), nullptr);
    Combo("band")->setCurrentText(QString::fromUtf8("GSM850"));
    EXPECT_EQ(Combo("antenna")->count(), 3);
    const struct {
        const char* antenna;
        bool main, diversity;
    } rules[] = {{"Main", true, false}, {"Div", false, true}, {"Both", true, true}};
    for (const auto& r : rules) {
        Combo("antenna")->setCurrentText(QLatin1String(r.antenna));
        EXPECT_EQ(Combo("mainLnaMode")->isEnabled(), r.main) << r.antenna;
        EXPECT_EQ(Out("mainReqGain")->isEnabled(), r.main) << r.antenna;
        EXPECT_EQ(Combo("divLnaMode")->isEnabled(), r.diversity) << r.antenna;
        EXPECT_EQ(Out("divReqGain")->isEnabled(), r.diversity) << r.antenna;
        EXPECT_TRUE(Out("recommendDlPower")->isEnabled()) << r.antenna;
    }
    QStringList mainModes;
    for (int i = 0; i < Combo("mainLnaMode")->count(); ++i)
        mainModes << Combo("mainLnaMode")->itemText(i);
    EXPECT_EQ(mainModes, QStringList({"HIGH", "MID"}));
    EXPECT_EQ(Combo("divLnaMode")->count(), 1);

    Combo("mainLnaMode")->setCurrentText(QString::fromUtf8("MID"));
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Rx Gain Calculator test finished."));
    EXPECT_EQ(Out("mainReqGain")->text(), QString::fromUtf8("   25.000"));
    EXPECT_EQ(Out("divReqGain")->text(), QString::fromUtf8("   36.500"));
    EXPECT_EQ(Out("recommendDlPower")->text(), QString::fromUtf8("  -72.500"));

    // A mode the main path lacks: the target cannot calculate; the page keeps what it showed and
    // its next request still goes out.
    Combo("mainLnaMode")->addItem(QString::fromUtf8("LOW"));
    Combo("mainLnaMode")->setCurrentText(QString::fromUtf8("LOW"));
    EXPECT_EQ(BoxTitlesOf("m_start"), QStringList({"Rx Gain Calculator start failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Rx Gain Calculator start failed..."));
    EXPECT_EQ(Out("mainReqGain")->text(), QString::fromUtf8("   25.000"));
    Combo("mainLnaMode")->setCurrentText(QString::fromUtf8("HIGH"));
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Rx Gain Calculator test finished."));
    EXPECT_EQ(Out("mainReqGain")->text(), QString::fromUtf8("   40.000"));

    // GSM900 has no diversity path: only the main antenna.
    Combo("band")->setCurrentText(QString::fromUtf8("GSM900"));
    EXPECT_EQ(Combo("antenna")->count(), 1);
}

// The simulator's own handset, which leaves its V5 receive record to the target: on every band and
// antenna the page offers, its first LNA modes calculate without a box.
class GsmRxGainCalculatorBuiltInTest : public GsmRxGainCalculatorPageTest {
protected:
    void SetUp() override
    {
        ResetCapabilityCaches();
        OpenWith(ProfileText("default"), [] { return new CGsmRxGainCalculatorDockWidgetV5; });
    }
};

TEST_F(GsmRxGainCalculatorBuiltInTest, EveryBandAndAntennaThePageOffersCalculates)
{
    ASSERT_NE(Combo("band"), nullptr);
    ASSERT_GT(Combo("band")->count(), 0);
    for (int b = 0; b < Combo("band")->count(); ++b) {
        Combo("band")->setCurrentIndex(b);
        for (int a = 0; a < Combo("antenna")->count(); ++a) {
            Combo("antenna")->setCurrentIndex(a);
            SCOPED_TRACE((Combo("band")->currentText() + QLatin1Char('/') + Combo("antenna")->currentText()).toStdString());
            EXPECT_GT(Combo("mainLnaMode")->count(), 0);
            EXPECT_GT(Combo("divLnaMode")->count(), 0);
            EXPECT_EQ(BoxTitlesOf("m_start"), QStringList());
            EXPECT_EQ(LastStatus(), QString::fromUtf8("Rx Gain Calculator test finished."));
        }
    }
}

}  // namespace
