// The continuous RX page of generation V5 on the V5 example handset: its model as the core fits
// it, the request it packages, start and stop with the target's start status in the status bar,
// the route calculator and the swap of a 4x4 carrier's two 2x2 route results by its selector.
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "QuilCoreLteTest.h"
#include "QuilSimControl.h"
#include "View/Rx/CLteContRxDockWidgetV5.h"
#include "framework/check/DataModelLint.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/PageFixture.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace lte_cont_rx_v5_test {

std::string ContRxV5Profile(const char* extra = "")
{
    const QString path = quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/lte-ca-v5.ini");
    return (QString::fromUtf8(CTestFolders::ReadFile(path)) + QLatin1String(extra)).toStdString();
}

QString ContRxV5Req(int group, const char* member)
{
    return QString::fromUtf8("cmdIf_request_group%1_memberProperty_").arg(group) + QLatin1String(member);
}

class LteContRxPageV5Test : public PageFixture<CLteContRxDockWidgetV5> {
protected:
    void Open(const char* extra = "")
    {
        OpenWith(ContRxV5Profile(extra), [] { return new CLteContRxDockWidgetV5; });
    }
    template <typename W>
    W* Find(const QString& name)
    {
        W* w = m_page->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QAbstractButton* Button(const char* name) { return Find<QAbstractButton>(QLatin1String(name)); }
    QString Shown(const QString& member)
    {
        auto* label = Find<QLabel>(QString::fromUtf8("cmdIf_response_group2_memberProperty_") + member);
        return label ? label->text() : QString();
    }
    QJsonObject Request() { return QJsonDocument::fromJson(QByteArray::fromStdString(m_page->PackageMemberValue())).object(); }
    static QString ValueIn(const QJsonObject& model, const QString& path)
    {
        return GetJsonValueByPathConst(model, path).toString();
    }
    bool ButtonsAre(bool start, bool stop, bool calculate)
    {
        return Button("m_start")->isEnabled() == start && Button("m_stop")->isEnabled() == stop &&
               Button("calculatePushButton")->isEnabled() == calculate;
    }
};

TEST_F(LteContRxPageV5Test, TheModelIsFittedToTheHandsetWithEveryResultEmpty)
{
    ResetCapabilityCaches();
    ConnectWith(ContRxV5Profile());
    CLteBenchCore* core = CLteBenchCore::GetInstance();
    core->TriggerResetAction();
    QJsonObject model =
        QJsonDocument::fromJson(QByteArray::fromStdString(core->GetDataModel(QString::fromUtf8("Continuous RX")))).object();
    EXPECT_EQ(core->GetLastMessage(), QString());
    EXPECT_EQ(model.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("ContinuousRx_K5"));
    EXPECT_EQ(LintDataModel(model).join(QLatin1Char('\n')), QString());
    const QString req = QString::fromUtf8("cmdIf.request.");
    const QJsonArray handsetBands{"1", "3", "7", "41"};
    // The forced band and the first two carriers of each direction follow the handset; the
    // later carriers keep the model's lists (the TX lists without band 32).
    for (const char* path : {"group1.memberProperty.band", "group3.memberProperty.bandC1", "group4.memberProperty.bandC2"})
        EXPECT_EQ(GetJsonValueByPath(model, req + QLatin1String(path) + QString::fromUtf8(".trait.value")).toArray(),
                  handsetBands)
            << path;
    const QJsonArray txLater = GetJsonValueByPath(model, req + QString::fromUtf8("group3.memberProperty.bandC3.trait.value")).toArray();
    const QJsonArray rxLater = GetJsonValueByPath(model, req + QString::fromUtf8("group4.memberProperty.bandC4.trait.value")).toArray();
    EXPECT_EQ(txLater.size(), 18);
    EXPECT_FALSE(txLater.contains(QString::fromUtf8("32")));
    EXPECT_EQ(rxLater.size(), 19);
    // The route types come from the handset's routes, not the model's example table.
    const QJsonObject routeTypes =
        GetJsonValueByPath(model, req + QString::fromUtf8("group1.memberProperty.routeType.trait.valuePair")).toObject();
    EXPECT_EQ(routeTypes.keys(), (QStringList{"1", "3", "41", "7"}));

    int responses = 0;
    const QJsonObject response = GetJsonValueByPath(model, QString::fromUtf8("cmdIf.response")).toObject();
    for (const QString& group : response.keys()) {
        const QJsonObject members = response.value(group).toObject().value(QString::fromUtf8("memberProperty")).toObject();
        for (const QString& member : members.keys()) {
            ++responses;
            const QJsonObject trait = members.value(member).toObject().value(QString::fromUtf8("trait")).toObject();
            EXPECT_EQ(trait.value(QString::fromUtf8("dataType")).toString(), QString::fromUtf8("label")) << member.toStdString();
            EXPECT_EQ(trait.value(QString::fromUtf8("defaultValue")).toString(QString::fromUtf8("?")), QString())
                << group.toStdString() << "." << member.toStdString();
        }
    }
    EXPECT_EQ(responses, 68);
}

// An RF gain's record keeps 1/32 dB words up to 1023.96875: the box shows its ends at the five
// decimals that carry them, and its largest word, typed, is the one a Start sends (not the word
// below it, which 1023.96 and 1023.97 sent at two decimals).
TEST_F(LteContRxPageV5Test, AnRfGainsBoxEndsAtItsRecordsLargestWordAndSendsIt)
{
    Open();
    // The gains go with a forced route.
    Find<QCheckBox>(ContRxV5Req(1, "forcedMode"))->click();
    auto* gain = Find<QDoubleSpinBox>(ContRxV5Req(5, "rfGainP0M"));
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->maximum(), 1023.96875);
    EXPECT_EQ(gain->minimum(), -1024.0);
    const auto sent = [&](const char* typed) {
        gain->setValue(0);
        heldedit::TypeIntoBox(gain, QLatin1String(typed));
        EXPECT_EQ(gain->text(), QLatin1String(typed));
        quilsim::ClearJournal();
        ClickAndWait("m_start");
        const auto starts = EntriesOf("QuilCore_LTE_StartContRxV5");
        ClickAndWait("m_stop");
        return starts.empty() ? std::string() : starts.back().detail;
    };
    const std::string below = sent("1023.93750");
    const std::string largest = sent("1023.96875");
    // The words 0x7ffe and 0x7fff, little-endian, at the same place of the request.
    const std::size_t at = below.find("fe7f");
    ASSERT_NE(at, std::string::npos) << below;
    EXPECT_EQ(largest.substr(at, 4), "ff7f") << largest;
    EXPECT_EQ(largest.substr(0, at), below.substr(0, at));
}

TEST_F(LteContRxPageV5Test, PackagesItsDefaultsStartsStopsAndStopsWhenLeft)
{
    Open();
    CMessageBoxRecorder boxes;
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CLteContRxDockWidgetV5"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("Continuous RX"));
    EXPECT_TRUE(ButtonsAre(true, false, true));
    const QJsonObject request = Request();
    struct SValue {
        const char* path;
        const char* text;
    };
    // Band 1's middle frequencies: the model's defaults lie outside its ranges.
    const SValue values[] = {
        {"group1.memberValue.band", "1"},         {"group1.memberValue.forcedMode", "false"},
        {"group1.memberValue.powerMode", "HPM"},  {"group1.memberValue.freq", "21400"},
        {"group2.memberValue.txCcNum", "0"},      {"group2.memberValue.rxCcNum", "1"},
        {"group4.memberValue.bandC1", "1"},       {"group4.memberValue.freqC1", "21400"},
        {"group4.memberValue.mimoTypeC1", "2 X 2"}, {"group6.memberValue.mimoSelC1", "2X2 (1st)"},
        {"group5.memberValue.rfGainP0M", "0.00000"},
    };
    for (const SValue& v : values)
        EXPECT_EQ(ValueIn(request, QString::fromUtf8("cmdIf.request.") + QLatin1String(v.path)), QLatin1String(v.text))
            << v.path;
    // The result labels travel too.
    EXPECT_EQ(GetJsonValueByPathConst(request, QString::fromUtf8("cmdIf.response.group2.memberValue.srxC1")).toString(
                  QString::fromUtf8("?")),
              QString());

    quilsim::ClearJournal();
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test started..."));
    EXPECT_TRUE(ButtonsAre(false, true, false));
    const auto starts = EntriesOf("QuilCore_LTE_StartContRxV5");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].result, 0);
    EXPECT_NE(starts[0].detail.find(";status=0"), std::string::npos) << starts[0].detail;

    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stopped."));
    EXPECT_TRUE(ButtonsAre(true, false, true));
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop"), 1);

    // Started again and left: the window's stop on a tab change ends the reception.
    ClickAndWait("m_start");
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CStartStopTestPage::EState::Idle && !m_page->IsBusy(); },
                            10000));
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop"), 2);
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stopped."));
    EXPECT_TRUE(ButtonsAre(true, false, true));

    // A failed stop leaves Stop to be tried again.
    ClickAndWait("m_start");
    InjectFaults("QuilCore_LTE_TestStop=5");
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stop failed..."));
    EXPECT_TRUE(ButtonsAre(false, true, false));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST_F(LteContRxPageV5Test, AStartTheTargetRefusesShowsItsReasonInTheStatusBar)
{
    Open("\n[LteRfTest]\nContRxV5Status = 14\n");
    CMessageBoxRecorder boxes;
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("ContRx V5 command failed!\n Error code: NO_PCC_TX_BAND"));
    EXPECT_TRUE(ButtonsAre(true, false, true));
    // The refused start left nothing running: the next one is answered the same way, not as busy.
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("ContRx V5 command failed!\n Error code: NO_PCC_TX_BAND"));
    EXPECT_EQ(CountOf("QuilCore_LTE_StartContRxV5", "busy=" + std::to_string(QUIL_ORDINAL_LTE_CONT_RX_V5)), 0);

    // A failed device call without a message of its own shows the page's text.
    InjectFaults("QuilCore_LTE_StartContRxV5=5");
    ClickAndWait("m_start");
    EXPECT_FALSE(LastStatus().isEmpty());
    EXPECT_NE(LastStatus(), QString::fromUtf8("Cont RX test started..."));
    EXPECT_TRUE(ButtonsAre(true, false, true));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST_F(LteContRxPageV5Test, TheMimoSelectorSwapsTheTwoHalvesOfA4x4Carrier)
{
    Open();
    auto* mimoType = Find<QComboBox>(ContRxV5Req(4, "mimoTypeC1"));
    auto* selector = Find<QComboBox>(ContRxV5Req(6, "mimoSelC1"));
    ASSERT_TRUE(mimoType && selector);
    EXPECT_FALSE(selector->isEnabled());
    mimoType->setCurrentText(QString::fromUtf8("4 X 4"));
    ASSERT_TRUE(selector->isEnabled());
    ASSERT_EQ(selector->count(), 2);

    quilsim::ClearJournal();
    ClickAndWait("calculatePushButton");
    EXPECT_EQ(CountOf("QuilCore_LTE_CalculateRouteV5"), 1);
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX calculate route done"));
    EXPECT_TRUE(ButtonsAre(true, false, true));
    // Band 1's route 10: the first half shown, the second cached.
    EXPECT_EQ(Shown("rxmPortC1"), QString::fromUtf8("RX_IO_PRX10"));
    EXPECT_EQ(Shown("srxC1"), QString::fromUtf8("SRX0"));
    EXPECT_EQ(Shown("rxmElnaTypeC1"), QString::fromUtf8("OFF"));
    EXPECT_EQ(Shown("srxC2"), QString());  // one RX carrier counted

    struct SStep {
        const char* choice;
        const char* port;
        const char* srx;
    };
    const SStep steps[] = {
        {"2X2 (2nd)", "RX_IO_PRX11", "SRX1"},
        {"2X2 (2nd)", "RX_IO_PRX11", "SRX1"},  // the same text again changes nothing
        {"2X2 (1st)", "RX_IO_PRX10", "SRX0"},
        {"2X2 (2nd)", "RX_IO_PRX11", "SRX1"},
    };
    for (const SStep& s : steps) {
        selector->setCurrentText(QLatin1String(s.choice));
        EXPECT_EQ(Shown("rxmPortC1"), QLatin1String(s.port)) << s.choice;
        EXPECT_EQ(Shown("rxdPortC1"), QString(QLatin1String(s.port)).replace(QString::fromUtf8("RX_IO_P"), QString::fromUtf8("RXD_IO_D")))
            << s.choice;
        EXPECT_EQ(Shown("srxC1"), QLatin1String(s.srx)) << s.choice;
    }
    // The swap lives in the model: a start sends the half now shown.
    EXPECT_EQ(ValueIn(Request(), QString::fromUtf8("cmdIf.response.group2.memberProperty.srxC1.trait.defaultValue")),
              QString::fromUtf8("SRX1"));

    // Back to 2x2: the refill passes through the empty text and then "2X2 (1st)", two swaps that
    // leave the shown half in place.
    mimoType->setCurrentText(QString::fromUtf8("2 X 2"));
    EXPECT_EQ(selector->currentText(), QString::fromUtf8("2X2 (1st)"));
    EXPECT_FALSE(selector->isEnabled());
    EXPECT_EQ(Shown("srxC1"), QString::fromUtf8("SRX1"));
}

TEST_F(LteContRxPageV5Test, TheMimoSelectorsSayTheStartRecordDoesNotCarryThem)
{
    // A selector only picks the shown half of the calculated route: the start record is the same
    // for either half, and the form says so, so that the box sweep does not expect a change.
    Open();
    for (int carrier = 1; carrier <= 4; ++carrier) {
        auto* mimoType = Find<QComboBox>(ContRxV5Req(4, ("mimoTypeC" + std::to_string(carrier)).c_str()));
        auto* selector = Find<QComboBox>(ContRxV5Req(6, ("mimoSelC" + std::to_string(carrier)).c_str()));
        ASSERT_TRUE(mimoType && selector) << carrier;
        mimoType->setCurrentText(QString::fromUtf8("4 X 4"));
        EXPECT_TRUE(selector->isEnabled()) << carrier;
        EXPECT_FALSE(selector->property("notSentBecause").toString().isEmpty()) << carrier;
    }
}

TEST_F(LteContRxPageV5Test, RouteFailuresAreToldByTheStatusTextAlone)
{
    Open("\n[LteRfTest]\nRouteStatusV5 = 14\n");
    CMessageBoxRecorder boxes;
    Find<QComboBox>(ContRxV5Req(2, "txCcNum"))->setCurrentText(QString::fromUtf8("1"));
    // The target reports a status other than valid: its name, every route label empty.
    ClickAndWait("calculatePushButton");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Getting Tx & Rx Route Information Status is failed!\n Error code: NO_PCC_TX_BAND"));
    EXPECT_EQ(Shown("srxC1"), QString());
    EXPECT_EQ(Find<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_txPortC1"))->text(), QString());
    EXPECT_TRUE(ButtonsAre(true, false, true));

    EXPECT_TRUE(boxes.Boxes().isEmpty());

    // A failed device call keeps the model and the labels.
    m_page.reset();
    Open();
    Find<QComboBox>(ContRxV5Req(2, "txCcNum"))->setCurrentText(QString::fromUtf8("1"));
    ClickAndWait("calculatePushButton");
    ASSERT_EQ(Shown("srxC1"), QString::fromUtf8("SRX0"));
    EXPECT_EQ(Find<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_txPortC1"))->text(),
              QString::fromUtf8("TX_IO_TX1"));
    InjectFaults("QuilCore_LTE_CalculateRouteV5=5");
    ClickAndWait("calculatePushButton");
    EXPECT_FALSE(LastStatus().isEmpty());
    EXPECT_NE(LastStatus(), QString::fromUtf8("Cont RX calculate route done"));
    EXPECT_EQ(Shown("srxC1"), QString::fromUtf8("SRX0"));
    EXPECT_TRUE(ButtonsAre(true, false, true));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST_F(LteContRxPageV5Test, ForcedModeSwitchesOnlyTheStackedPages)
{
    Open();
    auto* stack = Find<QStackedWidget>(QString::fromUtf8("stackedWidget"));
    auto* forced = Find<QCheckBox>(ContRxV5Req(1, "forcedMode"));
    ASSERT_TRUE(stack && forced);
    EXPECT_FALSE(forced->isChecked());
    EXPECT_EQ(stack->currentIndex(), 0);  // the route calculator
    ClickAndWait("calculatePushButton");
    forced->click();
    EXPECT_EQ(stack->currentIndex(), 1);  // the forced single band
    EXPECT_EQ(Shown("srxC1"), QString::fromUtf8("SRX0"));
    EXPECT_TRUE(ButtonsAre(true, false, true));
    EXPECT_EQ(ValueIn(Request(), QString::fromUtf8("cmdIf.request.group1.memberValue.forcedMode")), QString::fromUtf8("true"));
    forced->click();
    EXPECT_EQ(stack->currentIndex(), 0);
}

// A forced route below 512 sends path 0's gains alone: the path-1 gain boxes are off there,
// whatever the CAL type, and their tool tip says why; path 0's box keeps its range tip.
TEST_F(LteContRxPageV5Test, PathOneGainsAreOffWhereTheRouteDoesNotCarryThem)
{
    Open();
    Find<QCheckBox>(ContRxV5Req(1, "forcedMode"))->click();
    auto* band = Find<QComboBox>(ContRxV5Req(1, "band"));
    band->setCurrentText(QString::fromUtf8("41"));
    auto* routeType = Find<QComboBox>(ContRxV5Req(1, "routeType"));
    routeType->setCurrentText(QString::fromUtf8("(Band 41) Type 2"));
    ASSERT_EQ(Find<QComboBox>(ContRxV5Req(1, "route"))->currentText(), QString::fromUtf8("500"));
    auto* calType = Find<QComboBox>(ContRxV5Req(1, "calType"));
    auto* p0m = Find<QWidget>(ContRxV5Req(5, "rfGainP0M"));
    for (const char* cal : {"Partial-On Path 1", "Simultaneously"}) {
        SCOPED_TRACE(cal);
        calType->setCurrentText(QLatin1String(cal));
        ASSERT_EQ(calType->currentText(), QLatin1String(cal));
        for (const char* gain : {"rfGainP1M", "rfGainP1D"}) {
            auto* box = Find<QWidget>(ContRxV5Req(5, gain));
            EXPECT_FALSE(box->isEnabled()) << gain;
            EXPECT_EQ(box->toolTip(), QString::fromUtf8("Path 1 gains are sent on routes 512 and up only")) << gain;
        }
    }
    EXPECT_TRUE(p0m->isEnabled());
    EXPECT_FALSE(p0m->toolTip().contains(QString::fromUtf8("Path 1")));
}

// The forced request carries the CAL type from route 96 on: on route 33 (a type-2 route of band
// 3) its box is off and says why, on route 500 it is on.
TEST_F(LteContRxPageV5Test, TheCalTypeIsOnFromRoute96Only)
{
    Open();
    Find<QCheckBox>(ContRxV5Req(1, "forcedMode"))->click();
    auto* band = Find<QComboBox>(ContRxV5Req(1, "band"));
    auto* routeType = Find<QComboBox>(ContRxV5Req(1, "routeType"));
    auto* route = Find<QComboBox>(ContRxV5Req(1, "route"));
    auto* calType = Find<QComboBox>(ContRxV5Req(1, "calType"));
    const QString reason = QString::fromUtf8("The CAL type is sent on routes 96 and up only");
    band->setCurrentText(QString::fromUtf8("3"));
    routeType->setCurrentText(QString::fromUtf8("(Band 3) Type 2"));
    ASSERT_EQ(route->currentText(), QString::fromUtf8("33"));
    EXPECT_FALSE(calType->isEnabled());
    EXPECT_EQ(calType->toolTip(), reason);
    band->setCurrentText(QString::fromUtf8("41"));
    routeType->setCurrentText(QString::fromUtf8("(Band 41) Type 2"));
    ASSERT_EQ(route->currentText(), QString::fromUtf8("500"));
    EXPECT_TRUE(calType->isEnabled());
    EXPECT_NE(calType->toolTip(), reason);
}

}  // namespace lte_cont_rx_v5_test
