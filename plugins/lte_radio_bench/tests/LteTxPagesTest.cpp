// The LTE TX test pages on the example handsets of their generations: each page binds its model,
// sends the request the target expects and runs one start/stop cycle; a failed start shows the
// page's kind of dialog; the single-tone pages read the power detector while the tone runs.
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "testsupport/StartStopPageFixture.h"
#include "View/Tx/CLtePrachTxDockWidget.h"
#include "View/Tx/CLtePrachTxDockWidgetV2.h"
#include "View/Tx/CLtePucchTxDockWidget.h"
#include "View/Tx/CLtePucchTxDockWidgetV2.h"
#include "View/Tx/CLteSingleToneTxDockWidget.h"
#include "View/Tx/CLteSingleToneTxDockWidgetV2.h"
#include "View/Tx/CLteSingleToneTxDockWidgetV5.h"
#include "View/Tx/CLteSingleToneTxDockWidgetV7.h"
#include "View/Tx/CLteSrsTxDockWidget.h"
#include "View/Tx/CLteSrsTxDockWidgetV2.h"
#include "View/Tx/CLteSrsTxDockWidgetV5.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

using LteTxPagesTest = StartStopPagesTest;


struct SPageCase {
    const char* name;
    const char* profile;
    PageFactory make;
    const char* dockName;
    const char* startCall;  // the device command the start sends
    const char* stopCall;
    const char* started;
    const char* stopped;
    // A caption the model gives the page in place of the form's text.
    const char* captionWidget;
    const char* caption;
    // The start's request record with the page's defaults, as the target journals it.
    const char* request;
    // A member the stored model hides (defaultSupport 0); empty: none.
    const char* hidden = "";
};

class LteTxPageCycleTest : public LteTxPagesTest, public ::testing::WithParamInterface<SPageCase> {};

TEST_P(LteTxPageCycleTest, BindsItsModelSendsItsRequestAndStartsAndStops)
{
    const SPageCase& c = GetParam();
    Open(c.profile, c.make);
    EXPECT_EQ(m_page->objectName(), QLatin1String(c.dockName));
    auto* caption = Widget<QAbstractButton>(QLatin1String(c.captionWidget));
    auto* label = Widget<QLabel>(QLatin1String(c.captionWidget));
    ASSERT_TRUE(caption || label) << c.captionWidget;
    EXPECT_EQ(caption ? caption->text() : label->text(), QString::fromUtf8(c.caption));
    if (*c.hidden) {
        auto* hidden = Widget<QWidget>(QLatin1String(c.hidden));
        ASSERT_TRUE(hidden) << c.hidden;
        EXPECT_TRUE(hidden->isHidden()) << c.hidden;
        EXPECT_TRUE(Widget<QWidget>(QLatin1String(c.hidden) + QString::fromUtf8("_caption"))->isHidden());
    }
    EXPECT_FALSE(Button("m_stop")->isEnabled());

    StartThenStop(c.startCall, c.request, c.started, c.stopCall, c.stopped);
}

std::vector<LteTxPageCycleTest::ParamType> PagesOfLteTxPageCycleTest()
{
    return {
        // The defaults: band 1, UL frequency 19500 (the stored "24" lies below band 1's range, so
        // the box takes the range's middle), cell 0, AFC DAC 4096, "FDD EVM", 23 dBm, "NS 1",
        // closed loop on, MPR/A-MPR not bypassed.
        SPageCase{"PrachV0", "lte-band", Make<CLtePrachTxDockWidget>(), "CLtePrachTxDockWidget",
                  "QuilCore_LTE_StartPrachTx", "QuilCore_LTE_TestStop", "PRACH TX start...", "PRACH TX stop.",
                  "cmdIf_request_group1_memberProperty_ulFrequency_caption", "UL Frequency",
                  "01002c4c000000100200001700000100", "cmdIf_request_group1_memberProperty_calMode"},
        SPageCase{"PrachV2", "lte-ca-v2", Make<CLtePrachTxDockWidgetV2>(), "CLtePrachTxDockWidgetV2",
                  "QuilCore_LTE_StartPrachTxV2", "QuilCore_LTE_TestStop", "PRACH TX start...", "PRACH TX stopped.",
                  "cmdIf_request_group1_memberProperty_byPassEnableAmpr", "Bypass  MPR/AMPR", "01002c4c00000010020000180000010001000000"},
        SPageCase{"PucchV1", "lte-ca", Make<CLtePucchTxDockWidget>(), "CLtePucchTxDockWidget",
                  "QuilCore_LTE_StartPucchTx", "QuilCore_LTE_TestStop", "PUCCH TX start...", "PUCCH TX stop.",
                  "cmdIf_request_group1_memberProperty_format_caption", "Format", "010100002c4c000000100201001700000100",
                  "cmdIf_request_group2_memberProperty_etMode"},
        SPageCase{"PucchV2", "lte-ca-v5", Make<CLtePucchTxDockWidgetV2>(), "CLtePucchTxDockWidgetV2",
                  "QuilCore_LTE_StartPucchTxV2", "QuilCore_LTE_TestStop", "PUCCH TX start...", "PUCCH TX stopped.",
                  "cmdIf_request_group1_memberProperty_txBw_caption", "UL BW", "010100002c4c00000010020100180000010001000000"},
        SPageCase{"SingleToneV1", "lte-band", Make<CLteSingleToneTxDockWidget>(), "CLteSingleToneTxDockWidget",
                  "QuilCore_LTE_StartSingleToneTx", "QuilCore_LTE_TestStop", "Single Tone TX start...",
                  "Single Tone TX stop.", "cmdIf_request_group1_memberProperty_ulBandwidth_caption", "UL Bandwidth", "01012c4c02001e000010000000170000",
                  "cmdIf_request_group1_memberProperty_calMode"},
        SPageCase{"SingleToneV2", "lte-ca-v3", Make<CLteSingleToneTxDockWidgetV2>(), "CLteSingleToneTxDockWidgetV2",
                  "QuilCore_LTE_StartSingleToneTxV2", "QuilCore_LTE_TestStop", "Single Tone TX start...",
                  "Single Tone TX stopped.", "cmdIf_request_group1_memberProperty_ccNum_caption", "TX CC num", "01000100000001002c4c000006000000001000000200000000000000000000000018000001000000"},
        SPageCase{"SingleToneV5", "lte-ca-v5", Make<CLteSingleToneTxDockWidgetV5>(), "CLteSingleToneTxDockWidgetV5",
                  "QuilCore_LTE_StartSingleToneTxV2", "QuilCore_LTE_TestStop", "Single Tone TX start...",
                  "Single Tone TX stop.", "cmdIf_request_group1_memberProperty_ccNum_caption", "TX CC num", "01000100000001002c4c000006000000001000000200000000000000ffffffff0018000001000000"},
        SPageCase{"SingleToneV7", "lte-v7", Make<CLteSingleToneTxDockWidgetV7>(), "CLteSingleToneTxDockWidgetV7",
                  "QuilCore_MMRF_StartSingleToneTxV7", "QuilCore_MMRF_TestStopV7", "Single Tone Tx start...",
                  "Single Tone Tx stop.", "cmdIf_request_group2_memberProperty_port_caption", "Port", "00000000010000000010001730c11d00204e00005a00000000000000"},
        SPageCase{"SrsV1", "lte-ca", Make<CLteSrsTxDockWidget>(), "CLteSrsTxDockWidget", "QuilCore_LTE_StartSrsTx",
                  "QuilCore_LTE_TestStop", "SRS TX start...", "SRS TX stop.",
                  "cmdIf_request_group2_memberProperty_hfpDac_caption", "HFP DAC(mv)", "01012c4c000000100000001700000100"},
        SPageCase{"SrsV2", "lte-ca-v2", Make<CLteSrsTxDockWidgetV2>(), "CLteSrsTxDockWidgetV2",
                  "QuilCore_LTE_StartSrsTxV2", "QuilCore_LTE_TestStop", "SRS TX start...", "SRS TX stopped.",
                  "cmdIf_request_group1_memberProperty_afcdac_caption", "AFCDAC", "0100001001012c4c0000000000180000010001000000000000000000000000000000000000000000"},
        SPageCase{"SrsV5", "lte-ca-v5", Make<CLteSrsTxDockWidgetV5>(), "CLteSrsTxDockWidgetV5",
                  "QuilCore_LTE_StartSrsTxV5", "QuilCore_LTE_TestStop", "SRS TX start...", "SRS TX stop.",
                  "cmdIf_request_group1_memberProperty_afcdac_caption", "AFCDAC", "0100001001012c4c0000000000180000010001000000000000000000000000000000000000000000000000000000000000000000"}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LteTxPageCycleTest,
    ::testing::ValuesIn(PagesOfLteTxPageCycleTest()),
    [](const ::testing::TestParamInfo<SPageCase>& info) { return std::string(info.param.name); });

struct SFailureCase {
    const char* name;
    const char* profile;
    PageFactory make;
    const char* fault;      // the device command made to fail
    bool atStop;            // the stop fails instead of the start
    const char* status;
    const char* title;
    bool ownBox;            // the page's fixed box, else the result-code dialog
};

class LteTxPageFailureTest : public LteTxPagesTest, public ::testing::WithParamInterface<SFailureCase> {};

TEST_P(LteTxPageFailureTest, AFailureShowsItsStatusAndThePagesKindOfDialog)
{
    const SFailureCase& c = GetParam();
    Open(c.profile, c.make);
    CMessageBoxRecorder boxes;
    InjectFaults(std::string(c.fault) + "=5");
    if (c.atStop) {
        quilsim::ClearFaults();
        ClickAndWait("m_start");
        InjectFaults(std::string(c.fault) + "=5");
        ClickAndWait("m_stop");
    } else {
        ClickAndWait("m_start");
    }
    EXPECT_EQ(LastStatus(), QLatin1String(c.status));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    const SMessageBoxRecord& box = boxes.Boxes().at(0);
    EXPECT_EQ(box.m_title, QLatin1String(c.title));
    if (c.ownBox) {
        EXPECT_EQ(box.m_type, EMessageBoxType_Error);
        EXPECT_EQ(box.m_mainMsg, QString::fromUtf8("Please check the TX config setting or SW stability."));
        EXPECT_EQ(box.m_informativeText, QLatin1String(c.title));
    } else {
        EXPECT_NE(box.m_mainMsg, QString::fromUtf8("Please check the TX config setting or SW stability."));
    }
    // The failed step's button is the one enabled again.
    EXPECT_EQ(Button("m_start")->isEnabled(), !c.atStop);
    EXPECT_EQ(Button("m_stop")->isEnabled(), c.atStop);
}

std::vector<LteTxPageFailureTest::ParamType> PagesOfLteTxPageFailureTest()
{
    return {
        SFailureCase{"PrachV0Start", "lte-band", Make<CLtePrachTxDockWidget>(), "QuilCore_LTE_StartPrachTx", false,
                     "PRACH TX start failed...", "PRACH TX start failed", true},
        SFailureCase{"PrachV2Start", "lte-ca-v2", Make<CLtePrachTxDockWidgetV2>(), "QuilCore_LTE_StartPrachTxV2", false,
                     "PRACH TX start failed.", "PRACH TX start failed", false},
        SFailureCase{"PucchV2Stop", "lte-ca-v3", Make<CLtePucchTxDockWidgetV2>(), "QuilCore_LTE_TestStop", true,
                     "PUCCH TX stop failed.", "PUCCH TX stop failed", false},
        SFailureCase{"SingleToneV5Start", "lte-ca-v5", Make<CLteSingleToneTxDockWidgetV5>(),
                     "QuilCore_LTE_StartSingleToneTxV2", false, "Single Tone TX start failed...",
                     "Single Tone TX start failed", true},
        SFailureCase{"SingleToneV7Stop", "lte-v7", Make<CLteSingleToneTxDockWidgetV7>(), "QuilCore_MMRF_TestStopV7", true,
                     "Single Tone Tx stop failed.", "Single Tone Tx stop failed", false},
        SFailureCase{"SrsV1Stop", "lte-ca", Make<CLteSrsTxDockWidget>(), "QuilCore_LTE_TestStop", true,
                     "SRS TX stop failed.", "SRS TX stop failed", true}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LteTxPageFailureTest,
    ::testing::ValuesIn(PagesOfLteTxPageFailureTest()),
    [](const ::testing::TestParamInfo<SFailureCase>& info) { return std::string(info.param.name); });

struct SPdCase {
    const char* name;
    const char* profile;
    PageFactory make;
    const char* reading;     // the PD label while the tone runs
    const char* failedText;  // status of a fetch with nothing transmitting
    const char* failedTitle;
};

class LteTxPdFetchTest : public LteTxPagesTest, public ::testing::WithParamInterface<SPdCase> {};

TEST_P(LteTxPdFetchTest, TheDetectorIsReadWhileTheToneRunsAndAFailedReadKeepsTheLabel)
{
    const SPdCase& c = GetParam();
    Open(c.profile, c.make);
    auto* pd = Widget<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_pdValue"));
    ASSERT_TRUE(pd);
    const QString before = pd->text();
    CMessageBoxRecorder boxes;

    // Nothing transmits yet: the target refuses the read.
    ClickAndWait("m_btnFetchPd");
    EXPECT_EQ(LastStatus(), QLatin1String(c.failedText));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.failedTitle));
    EXPECT_EQ(pd->text(), before);
    EXPECT_TRUE(Button("m_btnFetchPd")->isEnabled());

    ClickAndWait("m_start");
    ClickAndWait("m_btnFetchPd");
    EXPECT_EQ(pd->text(), QLatin1String(c.reading));
    EXPECT_EQ(boxes.Boxes().size(), 1);
    ClickAndWait("m_stop");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LteTxPdFetchTest,
    ::testing::Values(SPdCase{"SingleToneV2", "lte-ca-v2", Make<CLteSingleToneTxDockWidgetV2>(), "23.00000",
                              "Power detector fetch failed.", "Power detector fetch failed"},
                      SPdCase{"SingleToneV5", "lte-ca-v5", Make<CLteSingleToneTxDockWidgetV5>(), "23.00000",
                              "Fetch power detector value failed", "Single Tone TX"},
                      SPdCase{"SingleToneV7", "lte-v7", Make<CLteSingleToneTxDockWidgetV7>(), "23",
                              "Fetch power detector value failed", "Single Tone TX"}),
    [](const ::testing::TestParamInfo<SPdCase>& info) { return std::string(info.param.name); });

TEST_F(LteTxPagesTest, APageLeftWhileItsStartIsInFlightStopsTheToneOnceItRuns)
{
    // The handset takes a while to answer, so the window's stop arrives during the start.
    const QString profile = ReadText(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/lte-ca-v5.ini"));
    UseProfile((profile + QString::fromUtf8("\n[LteRfTest]\nLatencyMs = 300\n")).toStdString());
    Connect();
    m_page.reset(new CLteSingleToneTxDockWidgetV5);
    m_status = std::make_unique<QSignalSpy>(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    QSignalSpy init(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
    m_page->show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    quilsim::ClearJournal();

    Button("m_start")->click();
    ASSERT_EQ(m_page->State(), CStartStopTestPage::EState::Starting);
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CStartStopTestPage::EState::Idle && !m_page->IsBusy(); },
                            10000));
    EXPECT_EQ(CallsAmong({"QuilCore_LTE_StartSingleToneTxV2", "QuilCore_LTE_TestStop"}),
              (std::vector<std::string>{"QuilCore_LTE_StartSingleToneTxV2", "QuilCore_LTE_TestStop"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Single Tone TX stop."));
}

TEST_F(LteTxPagesTest, TheEtModeChoosesThePageOfTheEtModulatorSettings)
{
    Open("lte-band", Make<CLtePucchTxDockWidget>());
    auto* etMode = Widget<QComboBox>(QString::fromUtf8("cmdIf_request_group2_memberProperty_etMode"));
    auto* stack = Widget<QStackedWidget>(QString::fromUtf8("stackedWidget"));
    ASSERT_TRUE(etMode && stack);
    // With the model as stored the ET members are hidden and the empty page shows.
    EXPECT_TRUE(etMode->isHidden());
    EXPECT_EQ(stack->currentIndex(), 0);
    // A handset that supports ET fills the list: "Force ET Mode" shows the modulator settings.
    etMode->addItems({QString::fromUtf8("Normal TX"), QString::fromUtf8("Force ET Mode")});
    etMode->setCurrentIndex(1);
    EXPECT_EQ(stack->currentWidget()->objectName(), QString::fromUtf8("page_2"));
    etMode->setCurrentIndex(0);
    EXPECT_EQ(stack->currentWidget()->objectName(), QString::fromUtf8("page"));
}

}  // namespace
