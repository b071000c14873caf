// The WCDMA DPCH TX (both generations) and PRACH TX pages alone on a connected handset, offscreen:
// start and stop against the simulated target's journal, the power-detector read, the power steps
// of interface 3, the failures' texts and boxes and the buttons' states.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "View/Tx/CWcdmaDpchTxDockWidget.h"
#include "View/Tx/CWcdmaPrachTxDockWidget.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/StartStopPageFixture.h"

namespace {

class WcdmaTxPagesTest : public StartStopPagesTest {
protected:
    QString Label(const char* name) { return Widget<QLabel>(QLatin1String(name))->text(); }
    bool On(const char* button) { return Button(button)->isEnabled(); }
};

const char kPdValue[] = "cmdIf_response_group1_memberProperty_pdValue";
const char kCurPower[] = "cmdIf_response_group2_memberProperty_curPower";

TEST_F(WcdmaTxPagesTest, DpchTxStartsStopsAndReadsThePowerDetector)
{
    OpenWith(ProfileText("wcdma-interface1", "[WcdmaRfTest]\nPdRaw = -32\n"), Make<CWcdmaDpchTxDockWidget>());
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaDpchTxDockWidget"));
    EXPECT_EQ(Label(kPdValue), QString::fromUtf8("N/A"));
    EXPECT_TRUE(On("m_start"));
    EXPECT_FALSE(On("m_stop"));
    // The TPC index travels in the record; band 1's UL channel is the page's default.
    Widget<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_tpcIdx"))->setValue(5);
    StartThenStop("QuilCore_WCDMA_StartDpchTx", "", "DPCH TX start...", "QuilCore_WCDMA_TestStop", "DPCH TX stop.");

    // A trigger-stop while idle sends nothing.
    quilsim::ClearJournal();
    m_page->Slot_TriggerStopTest();
    EXPECT_EQ(CountOf("QuilCore_WCDMA_TestStop"), 0);

    // Fetch, idle or transmitting: raw -32 is -1.00 dB; a failed fetch keeps the value shown.
    EXPECT_TRUE(BoxTitlesOf("m_btnFetchPd").isEmpty());
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Fetch power detector value successfully"));
    EXPECT_EQ(Label(kPdValue), QString::fromUtf8("-1.00"));
    ClickAndWait("m_start");
    EXPECT_TRUE(BoxTitlesOf("m_btnFetchPd").isEmpty());
    EXPECT_TRUE(On("m_stop"));
    InjectFaults("QuilCore_WCDMA_GetPdValue=3");
    EXPECT_EQ(BoxTitlesOf("m_btnFetchPd"), QStringList({"Fetch power detector value failed."}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Fetch power detector value failed."));
    EXPECT_EQ(Label(kPdValue), QString::fromUtf8("-1.00"));
    EXPECT_TRUE(On("m_btnFetchPd"));

    // A failed stop keeps the transmission's Stop; a failed start gives Start back.
    InjectFaults("QuilCore_WCDMA_TestStop=3");
    EXPECT_EQ(BoxTitlesOf("m_stop"), QStringList({"DPCH TX stop failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("DPCH TX stop failed."));
    EXPECT_TRUE(On("m_stop"));
    EXPECT_FALSE(On("m_start"));
    InjectFaults("");
    ClickAndWait("m_stop");
    InjectFaults("QuilCore_WCDMA_StartDpchTx=3");
    EXPECT_EQ(BoxTitlesOf("m_start"), QStringList({"DPCH TX start failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("DPCH TX start failed."));
    EXPECT_TRUE(On("m_start"));
    EXPECT_FALSE(On("m_stop"));

    // DisableControls switches all three off; EnableControls gives Start and Fetch back.
    m_page->DisableControls();
    EXPECT_FALSE(On("m_start") || On("m_stop") || On("m_btnFetchPd"));
    m_page->EnableControls();
    EXPECT_TRUE(On("m_start") && On("m_btnFetchPd"));
    EXPECT_FALSE(On("m_stop"));
}

TEST_F(WcdmaTxPagesTest, DpchTxV7StepsThePowerOnlyWhileTransmitting)
{
    OpenWith(ProfileText("wcdma-rf"), Make<CWcdmaDpchTxDockWidgetV7>());
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaDpchTxDockWidgetV7"));
    EXPECT_EQ(Widget<QLabel>(QString::fromUtf8("cmdIf_request_group1_memberProperty_tpcIdx_caption"))->text(),
              QString::fromUtf8("Target Power(dBm)"));
    EXPECT_EQ(Widget<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_tpcIdx"))->value(), 23);
    EXPECT_FALSE(On("m_pwrUp") || On("m_pwrDown"));
    StartThenStop("QuilCore_WCDMA_StartDpchTxV7", "", "DPCH TX start...", "QuilCore_WCDMA_TestStop", "DPCH TX stop.");
    EXPECT_FALSE(On("m_pwrUp") || On("m_pwrDown"));

    ClickAndWait("m_start");
    EXPECT_TRUE(On("m_pwrUp") && On("m_pwrDown"));
    EXPECT_EQ(Label(kCurPower), QString::fromUtf8("N/A"));
    ClickAndWait("m_pwrUp");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Set power adjustment successfully"));
    EXPECT_EQ(Label(kCurPower), QString::fromUtf8("24"));
    ClickAndWait("m_pwrDown");
    ClickAndWait("m_pwrDown");
    EXPECT_EQ(Label(kCurPower), QString::fromUtf8("22"));
    InjectFaults("QuilCore_WCDMA_TxPowerStep=3");
    EXPECT_EQ(BoxTitlesOf("m_pwrUp"), QStringList({"Set power adjustment failed."}));
    EXPECT_EQ(Label(kCurPower), QString::fromUtf8("22"));
    EXPECT_TRUE(On("m_pwrUp") && On("m_pwrDown"));
    InjectFaults("");

    // A step still outstanding when the stop succeeds leaves both step buttons off, whichever
    // answer comes first.
    CMessageBoxRecorder boxes;
    Button("m_pwrUp")->click();
    EXPECT_FALSE(On("m_pwrUp") || On("m_pwrDown"));
    EXPECT_TRUE(On("m_stop"));
    ClickAndWait("m_stop");
    ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy() && m_page->State() == CStartStopTestPage::EState::Idle; }, 10000));
    EXPECT_FALSE(On("m_pwrUp") || On("m_pwrDown"));
    EXPECT_TRUE(On("m_start"));
    m_page->EnableControls();
    EXPECT_FALSE(On("m_pwrUp") || On("m_pwrDown"));
}

TEST_F(WcdmaTxPagesTest, PrachTxStartsAndStopsWithItsTexts)
{
    OpenWith(ProfileText("wcdma-interface1"), Make<CWcdmaPrachTxDockWidget>());
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaPrachTxDockWidget"));
    // The UL and DL channels follow the band.
    auto* band = Widget<QComboBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_band"));
    band->setCurrentText(QString::fromUtf8("2"));
    EXPECT_EQ(Widget<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_ulFreq"))->value(), 9400);
    EXPECT_EQ(Widget<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_dlFreq"))->value(), 9800);
    StartThenStop("QuilCore_WCDMA_StartPrachTx", "", "PRACH TX start...", "QuilCore_WCDMA_TestStop", "PRACH TX stop.");
    InjectFaults("QuilCore_WCDMA_StartPrachTx=3");
    EXPECT_EQ(BoxTitlesOf("m_start"), QStringList({"PRACH TX start failed"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("PRACH TX start failed."));
    EXPECT_TRUE(On("m_start"));
    EXPECT_FALSE(On("m_stop"));
}

}  // namespace
