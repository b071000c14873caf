// The continuous RX page of V7 on the example V7 handset: its model fitted to the handset, the
// request it packages, start and stop through the multi-RAT commands, the stop when the page is
// left (also while the start is in flight), the failures with their dialogs, the buttons kept
// across the host's disable and enable, the gain widgets that follow the calibration type, a
// type-2 route sent as one, and the simulated handset's one reception at a time.
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "QuilCore.h"
#include "QuilCoreLteTest.h"
#include "connection/CConnectionCtrl.h"
#include "QuilSimControl.h"
#include "View/Rx/CLteContRxDockWidgetV7.h"
#include "framework/check/DataModelLint.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/PageFixture.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace lte_cont_rx_page_v7_test {

using EState = CStartStopTestPage::EState;

// LPM, 20000 kHz, band 1, route 0, path 0 alone with its two gains of 60.1 dB in 1/32 dB (1923)
// and 2140000 kHz.
const std::string kContRxV7LpmRecord = "00000000" "01000000" "204e0000" "0100" "0000" "01" "000000" "00000000"
                                       "83078307" "0000000000000000" "60a72000";

QString ContRxV7Widget(const char* member)
{
    return QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member);
}

QString ContRxV7Profile(const char* extra = "")
{
    return QString::fromUtf8(CTestFolders::ReadFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/lte-v7.ini"))) +
           QLatin1String(extra);
}

class LteContRxPageV7Test : public PageFixture<CLteContRxDockWidgetV7> {
protected:
    void Open(const char* extra = "")
    {
        OpenWith(ContRxV7Profile(extra).toStdString(), [this] {
            auto* page = new CLteContRxDockWidgetV7;
            m_busy = std::make_unique<QSignalSpy>(page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
            return page;
        });
    }
    template <typename W>
    W* Find(const char* member)
    {
        return m_page->findChild<W*>(ContRxV7Widget(member));
    }
    void WaitIdle()
    {
        ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == EState::Idle && !m_page->IsBusy(); }, 10000));
    }
    // The buttons as (Start, Stop) enabled.
    std::vector<bool> Buttons() { return {Button("m_start")->isEnabled(), Button("m_stop")->isEnabled()}; }
    QJsonObject RequestValues()
    {
        const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(m_page->PackageMemberValue())).object();
        return GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.group1.memberValue")).toObject();
    }

    std::unique_ptr<QSignalSpy> m_busy;
};

TEST_F(LteContRxPageV7Test, TheCoreFitsTheModelToTheHandsetsBandsAndRoutes)
{
    ConnectWith(ContRxV7Profile().toStdString());
    CLteBenchCore* core = CLteBenchCore::GetInstance();
    core->TriggerResetAction();
    const QJsonObject model =
        QJsonDocument::fromJson(QByteArray::fromStdString(core->GetDataModel(QString::fromUtf8("Continuous RX")))).object();
    EXPECT_EQ(core->GetLastMessage(), QString());
    EXPECT_EQ(model.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("Cont RX"));
    EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity")));
    EXPECT_EQ(LintDataModel(model).join(QLatin1Char('\n')), QString());
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    const auto compact = [&](const char* path) {
        const QJsonValue v = GetJsonValueByPathConst(model, g + QLatin1String(path));
        return v.isArray() ? QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact))
                           : v.isObject() ? QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact))
                                          : v.toString(QString::fromUtf8("<absent>"));
    };
    EXPECT_EQ(compact("band.trait.value"), QStringLiteral(R"(["1","3","7","41"])"));
    EXPECT_EQ(compact("band.trait.defaultValue"), QString::fromUtf8("1"));
    EXPECT_EQ(compact("routeType.trait.valuePair"),
              QStringLiteral(R"({"1":["Type1"],"3":["Type1","Type2"],"41":["Type1","Type2"],"7":["Type1"]})"));
    EXPECT_EQ(compact("rxRoute.trait.valuePair.3,Type2"), QStringLiteral(R"(["512"])"));
    // Band 1's downlink in kHz for its route 0.
    EXPECT_EQ(compact("dlFrequency.trait.valuePair.0"), QStringLiteral(R"({"max":2170000,"min":2110000})"));
    // What the handset does not decide stays as the resource holds it.
    EXPECT_EQ(compact("calType.trait.enableStatusPair"), QStringLiteral(R"({"Type1":0,"Type2":1})"));
    EXPECT_EQ(compact("path1DivGainIdx.trait.value"), QStringLiteral(R"({"max":17,"min":0})"));
}

TEST_F(LteContRxPageV7Test, TheBoundPageSendsAllFifteenMembersAndTheTargetGetsItsRecord)
{
    Open();
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CLteContRxDockWidgetV7"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("Continuous RX"));
    // The model's captions replace the form's.
    EXPECT_EQ(m_page->findChild<QLabel*>(ContRxV7Widget("dlFrequency_caption"))->text(), QString::fromUtf8("DL Freq.(1kHz)"));
    EXPECT_EQ(m_page->findChild<QLabel*>(ContRxV7Widget("rxRoute_caption"))->text(), QString::fromUtf8("Comp. Route"));
    EXPECT_EQ(Find<QComboBox>("band")->count(), 4);
    EXPECT_EQ(Find<QComboBox>("calType")->count(), 1);  // band 1 offers type-1 routes only

    const QJsonObject values = RequestValues();
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"band", "1"}, {"dlBw", "1.4M"}, {"dlFrequency", "2140000"}, {"routeType", "Type1"}, {"rxRoute", "0"},
        {"calType", "Partial-On Path0"}, {"powerMode", "HPM"}, {"path0MainRfGain", "60.10"},
        {"path0DivRfGain", "60.10"}, {"path1MainRfGain", "60.10"}, {"path1DivRfGain", "60.10"},
        {"path0MainGainIdx", "16"}, {"path0DivGainIdx", "16"}, {"path1MainGainIdx", "16"}, {"path1DivGainIdx", "16"}};
    EXPECT_EQ(values.size(), int(expected.size()));
    for (const auto& e : expected)
        EXPECT_EQ(values.value(QLatin1String(e.first)).toString(), QLatin1String(e.second)) << e.first;

    Find<QComboBox>("dlBw")->setCurrentText(QString::fromUtf8("20M"));
    Find<QComboBox>("powerMode")->setCurrentText(QString::fromUtf8("LPM"));
    quilsim::ClearJournal();
    ClickAndWait("m_start");
    const auto starts = EntriesOf("QuilCore_MMRF_StartContRxV7");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].detail.find("req=" + kContRxV7LpmRecord), std::string::npos) << starts[0].detail;
}

TEST_F(LteContRxPageV7Test, StartsAndStopsThroughTheMultiRatCommandsAndStopsWhenLeft)
{
    Open();
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false}));
    // Idle: the window's stop does nothing.
    quilsim::ClearJournal();
    m_page->Slot_TriggerStopTest();
    EXPECT_EQ(m_page->State(), EState::Idle);
    EXPECT_TRUE(m_busy->isEmpty());

    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx start..."));
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true}));
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx stop."));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false}));

    // Started again and left: the multi-RAT stop, never the general one.
    ClickAndWait("m_start");
    m_page->Slot_TriggerStopTest();
    WaitIdle();
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx stop."));
    EXPECT_EQ(CallsAmong({"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7", "QuilCore_LTE_TestStop"}),
              (std::vector<std::string>{"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7",
                                        "QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7"}));
    // Each operation reported busy and then idle.
    ASSERT_EQ(m_busy->size(), 8);
    for (int i = 0; i < m_busy->size(); ++i)
        EXPECT_EQ(m_busy->at(i).at(0).toBool(), i % 2 == 0) << i;
}

TEST_F(LteContRxPageV7Test, APageLeftWhileItsStartIsInFlightStopsTheReceptionOnceItRuns)
{
    Open("\n[LteRfTest]\nLatencyMs = 300\n");
    quilsim::ClearJournal();
    const int texts = m_status->size();
    Button("m_start")->click();
    ASSERT_EQ(m_page->State(), EState::Starting);
    // Both buttons off, busy, and no text until the target answers.
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(m_page->IsBusy());
    EXPECT_EQ(m_status->size(), texts);
    m_page->Slot_TriggerStopTest();
    WaitIdle();
    EXPECT_EQ(CallsAmong({"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7"}),
              (std::vector<std::string>{"QuilCore_MMRF_StartContRxV7", "QuilCore_MMRF_TestStopV7"}));
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx stop."));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false}));
}

TEST_F(LteContRxPageV7Test, FailuresShowTheirTextAndDialogAndLeaveTheRightButton)
{
    struct SCase {
        const char* fault;
        bool startFirst;  // the reception runs before the failing call
        const char* text;
        const char* title;
        std::vector<bool> buttons;
    };
    const SCase cases[] = {
        {"QuilCore_MMRF_StartContRxV7=5", false, "Cont Rx start failed...", "Cont Rx start failed", {true, false}},
        // A failed stop leaves the reception running: Stop can be pressed again.
        {"QuilCore_MMRF_TestStopV7=5", true, "Cont Rx stop failed.", "Cont Rx stop failed", {false, true}},
    };
    Open();
    for (const SCase& c : cases) {
        CMessageBoxRecorder boxes;
        quilsim::ClearFaults();
        if (c.startFirst)
            ClickAndWait("m_start");
        InjectFaults(c.fault);
        ClickAndWait(c.startFirst ? "m_stop" : "m_start");
        EXPECT_EQ(LastStatus(), QLatin1String(c.text)) << c.fault;
        ASSERT_EQ(boxes.Boxes().size(), 1) << c.fault;
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.title));
        // The core's code 3 row, with the device library's own text for the failure.
        EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Quil command execute failed.")) << c.fault;
        EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QString::fromUtf8(QuilCore_GetErrorText(5))) << c.fault;
        EXPECT_EQ(Buttons(), c.buttons) << c.fault;
        quilsim::ClearFaults();
        if (c.startFirst)
            ClickAndWait("m_stop");
        WaitIdle();
    }
}

TEST_F(LteContRxPageV7Test, DisablingAndEnablingTheHostGivesEachButtonItsOwnStateBack)
{
    Open();
    struct SCase {
        bool receiving;
        std::vector<bool> buttons;
    };
    for (const SCase& c : {SCase{false, {true, false}}, SCase{true, {false, true}}}) {
        if (c.receiving)
            ClickAndWait("m_start");
        m_page->DisableControls();
        EXPECT_EQ(Buttons(), (std::vector<bool>{false, false})) << c.receiving;
        // The setting widgets are the binding's, not the keeper's.
        EXPECT_TRUE(Find<QComboBox>("band")->isEnabled());
        m_page->EnableControls();
        EXPECT_EQ(Buttons(), c.buttons) << c.receiving;
    }
    // The kept Stop still ends the reception.
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont Rx stop."));
}

TEST_F(LteContRxPageV7Test, TheGainWidgetsFollowTheRouteTypeAndCalibrationType)
{
    Open();
    Find<QComboBox>("band")->setCurrentText(QString::fromUtf8("3"));
    auto* routeType = Find<QComboBox>("routeType");
    auto* calType = Find<QComboBox>("calType");
    routeType->setCurrentText(QString::fromUtf8("Type2"));
    ASSERT_EQ(routeType->currentText(), QString::fromUtf8("Type2"));
    EXPECT_TRUE(calType->isEnabled());
    EXPECT_EQ(calType->count(), 3);
    EXPECT_EQ(Find<QComboBox>("rxRoute")->currentText(), QString::fromUtf8("512"));

    struct SCase {
        const char* calType;
        bool path0, path1, indices;
    };
    const SCase cases[] = {
        {"Partial-On Path1", false, true, false},
        {"Simultaneously", true, true, true},
        {"Partial-On Path0", true, false, false},
    };
    const char* const path0[] = {"path0MainRfGain", "path0DivRfGain"};
    const char* const path1[] = {"path1MainRfGain", "path1DivRfGain"};
    const char* const indices[] = {"path0MainGainIdx", "path0DivGainIdx", "path1MainGainIdx", "path1DivGainIdx"};
    for (const SCase& c : cases) {
        calType->setCurrentText(QLatin1String(c.calType));
        for (const char* m : path0)
            EXPECT_EQ(Find<QDoubleSpinBox>(m)->isEnabled(), c.path0) << c.calType << " " << m;
        for (const char* m : path1)
            EXPECT_EQ(Find<QDoubleSpinBox>(m)->isEnabled(), c.path1) << c.calType << " " << m;
        for (const char* m : indices)
            EXPECT_EQ(Find<QSpinBox>(m)->isEnabled(), c.indices) << c.calType << " " << m;
        // Disabled or not, every member travels with its widget's value.
        EXPECT_EQ(RequestValues().size(), 15) << c.calType;
        EXPECT_EQ(RequestValues().value(QString::fromUtf8("calType")).toString(), QLatin1String(c.calType));
    }

    routeType->setCurrentText(QString::fromUtf8("Type1"));
    EXPECT_FALSE(calType->isEnabled());
    EXPECT_EQ(calType->count(), 1);
    EXPECT_EQ(calType->currentText(), QString::fromUtf8("Partial-On Path0"));
}

TEST_F(LteContRxPageV7Test, ATypeTwoRouteOnBothPathsIsSentAsTypeTwoWithTheGainIndices)
{
    // The receive-gain table flags route 512 (the first type-2 entry, its byte 8) as type 2.
    Open("\nRxGainBytes = 3264: 01\n");
    Find<QComboBox>("band")->setCurrentText(QString::fromUtf8("3"));
    Find<QComboBox>("routeType")->setCurrentText(QString::fromUtf8("Type2"));
    Find<QComboBox>("calType")->setCurrentText(QString::fromUtf8("Simultaneously"));
    Find<QDoubleSpinBox>("path1MainRfGain")->setValue(45.5);
    Find<QSpinBox>("path1DivGainIdx")->setValue(3);
    quilsim::ClearJournal();
    ClickAndWait("m_start");
    const auto starts = EntriesOf("QuilCore_MMRF_StartContRxV7");
    ASSERT_EQ(starts.size(), 1u);
    // Route kind 2 for route 512, HPM, 1400 kHz, band 3, route 512, both paths (path 3); the four
    // gain indices, then the four gains (60.1 dB is 1923, 45.5 dB 1456) and 1842500 kHz.
    const std::string record = "02000000" "00000000" "78050000" "0300" "0002" "00" "000000" "03000000"
                               "10101003" "8307" "8307" "b005" "8307" "441d1c00";
    EXPECT_NE(starts[0].detail.find("req=" + record), std::string::npos) << starts[0].detail;
}

// The simulated V7 handset keeps one reception until the multi-RAT stop ends it.
TEST_F(LteContRxPageV7Test, TheHandsetReceivesOnceAtATimeUntilTheMultiRatStop)
{
    ConnectWith(ContRxV7Profile().toStdString());
    const QuilContext ctx = CConnectionCtrl::GetConnectionContext();
    ERfTestCmd_StartContRxV7_ReqParam request{};
    request.band = 1;
    request.singlePath = 1;
    ASSERT_EQ(QuilCore_MMRF_StartContRxV7(ctx, 10000, &request), QUIL_CORE_OK);
    EXPECT_EQ(QuilCore_MMRF_StartContRxV7(ctx, 10000, &request), QUIL_CORE_ERROR);
    EXPECT_EQ(CountOf("QuilCore_MMRF_StartContRxV7", "busy=" + std::to_string(QUIL_ORDINAL_MMRF_CONT_RX_V7)), 1);
    ASSERT_EQ(QuilCore_MMRF_TestStopV7(ctx, 10000, 0), QUIL_CORE_OK);
    EXPECT_EQ(CountOf("QuilCore_MMRF_TestStopV7", "stopped=" + std::to_string(QUIL_ORDINAL_MMRF_CONT_RX_V7)), 1);
    EXPECT_EQ(QuilCore_MMRF_StartContRxV7(ctx, 10000, &request), QUIL_CORE_OK);
    // A path the command does not know is refused before the target receives.
    ASSERT_EQ(QuilCore_MMRF_TestStopV7(ctx, 10000, 0), QUIL_CORE_OK);
    request.path = 2;
    EXPECT_EQ(QuilCore_MMRF_StartContRxV7(ctx, 10000, &request), QUIL_CORE_INVALID_ARGUMENT);
    request.path = 0;
    InjectFaults("QuilCore_MMRF_StartContRxV7=5");
    EXPECT_EQ(QuilCore_MMRF_StartContRxV7(ctx, 10000, &request), 5);
}

}  // namespace lte_cont_rx_page_v7_test
