// The continuous RX page of LTE generation V3 on its example handset: the model fitted to the
// handset binds to every widget of the form, the defaults and the forced route reach the target
// as its start record, the route calculator shows the routes, and the enable relevance follows
// the carrier counts, the route type and the CAL type.
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "Controller/CLteContRxController.h"
#include "View/Rx/CLteContRxDockWidgetV2.h"
#include "View/Rx/CLteContRxDockWidgetV3.h"
#include "QuilSimControl.h"
#include "testsupport/PageFixture.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace lte_cont_rx_v3_test {

const char* const kV3Start = "QuilCore_LTE_StartContRxV3";

class LteContRxPageV3Test : public PageFixture<CLteContRxTestPage> {
protected:
    void Open(const char* profile = "lte-ca-v3", const Factory& make = [] { return new CLteContRxDockWidgetV3; },
              const char* extra = "")
    {
        OpenWith(ProfileText(profile, extra), make);
    }
    template <typename Widget>
    Widget* Find(const QString& name)
    {
        auto* widget = m_page->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QAbstractButton* Button(const char* name) { return Find<QAbstractButton>(QLatin1String(name)); }
    QComboBox* Combo(int group, const char* member)
    {
        return Find<QComboBox>(QString::fromUtf8("cmdIf_request_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member)));
    }
    QWidget* Request(int group, const char* member)
    {
        return Find<QWidget>(QString::fromUtf8("cmdIf_request_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member)));
    }
    QString Response(int group, const char* member)
    {
        auto* label =
            Find<QLabel>(QString::fromUtf8("cmdIf_response_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member)));
        return label ? label->text() : QString::fromUtf8("<none>");
    }
    QJsonObject Model() { return QJsonDocument::fromJson(QByteArray::fromStdString(m_page->GetDataModelText())).object(); }
    // The request record of the last start, as the target journals it.
    std::string LastStartRecord()
    {
        const auto starts = EntriesOf(kV3Start);
        if (starts.empty())
            return "<no start>";
        const std::string& detail = starts.back().detail;
        const auto at = detail.find("req=");
        return at == std::string::npos ? detail : detail.substr(at + 4, detail.find(';', at) - at - 4);
    }
    // Start, Stop and Calculate as enabled or not.
    std::vector<bool> Buttons()
    {
        return {Button("m_start")->isEnabled(), Button("m_stop")->isEnabled(),
                Button("calculatePushButton")->isEnabled()};
    }
    void WaitIdle()
    {
        ASSERT_TRUE(QuilWaitFor(
            [&] { return m_page->State() == CStartStopTestPage::EState::Idle && !m_page->IsBusy(); }, 10000));
    }
};

const std::vector<bool> kV3Idle{true, false, true};
const std::vector<bool> kV3Receiving{false, true, false};

TEST_F(LteContRxPageV3Test, TheModelFittedToTheHandsetBindsEveryMemberOnce)
{
    Open();
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CLteContRxDockWidgetV3"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("Continuous RX"));
    const QJsonObject model = Model();
    EXPECT_EQ(model.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("ContinuousRx_K3"));
    EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity")));
    EXPECT_EQ(CLteBenchCore::GetInstance()->GetLastMessage(), QString());  // no update step failed
    // The handset's bands, routes and eLNA texts, not the resource's placeholders.
    QComboBox* band = Combo(1, "band");
    ASSERT_TRUE(band);
    EXPECT_EQ(band->count(), 3);
    EXPECT_EQ(band->itemText(2), QString::fromUtf8("7"));
    EXPECT_EQ(Combo(1, "route")->currentText(), QString::fromUtf8("10"));
    EXPECT_EQ(Combo(1, "elnaModeMain")->currentText(), QString::fromUtf8("(Route 10) Bypass"));
    EXPECT_EQ(Find<QLabel>(QString::fromUtf8("cmdIf_request_group1_memberProperty_elnaType"))->text(),
              QString::fromUtf8("( BYPASS , OFF )"));
    EXPECT_EQ(Combo(2, "rxCcNum")->count(), 2);

    EXPECT_EQ(Find<QLabel>(QString::fromUtf8("cmdIf_response_group2_memberProperty_srxC1_caption"))->text(),
              QString::fromUtf8("SRX"));
    EXPECT_EQ(Find<QLabel>(QString::fromUtf8("cmdIf_request_group1_memberProperty_powerMode_caption"))->text(),
              QString::fromUtf8("Power Mode"));
}

TEST_F(LteContRxPageV3Test, SendsItsDefaultsStartsStopsAndStopsWhenLeft)
{
    Open();
    struct SV3Value {
        const char* group;
        const char* member;
        const char* text;
    };
    // RX carrier 1's stored frequency lies below band 1: the middle of the band instead.
    const SV3Value defaults[] = {
        {"group1", "powerMode", "HPM"},   {"group1", "forcedMode", "false"}, {"group2", "txCcNum", "0"},
        {"group2", "rxCcNum", "1"},       {"group4", "bandC1", "1"},         {"group4", "freqC1", "21400"},
        {"group4", "bandwidthC1", "1.4M"}, {"group1", "route", "10"},        {"group1", "calType", "Partial-On Path 0"},
    };
    for (const SV3Value& v : defaults)
        EXPECT_EQ(RequestValues(QLatin1String(v.group)).value(QLatin1String(v.member)).toString(), QLatin1String(v.text))
            << v.group << "." << v.member;
    EXPECT_EQ(Buttons(), kV3Idle);

    quilsim::ClearJournal();
    m_page->Slot_TriggerStopTest();  // idle: nothing to stop
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop"), 0);

    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test start..."));
    EXPECT_EQ(Buttons(), kV3Receiving);
    // Normal mode, HPM, one RX carrier: band 1 at 2140 MHz, 1.4 MHz wide.
    EXPECT_EQ(LastStartRecord(), "0000000000000000010098530000010000000000000000000000000000000000");

    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stopped."));
    EXPECT_EQ(Buttons(), kV3Idle);

    // Started again and left: the window's stop ends the reception, and the next start is taken.
    ClickAndWait("m_start");
    m_page->Slot_TriggerStopTest();
    WaitIdle();
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop"), 2);
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stopped."));
    ClickAndWait("m_start");
    EXPECT_EQ(EntriesOf(kV3Start).back().result, 0);
    ClickAndWait("m_stop");
}

TEST_F(LteContRxPageV3Test, ForcedModeShowsItsPageAndSendsTheForcedRouteWithItsGains)
{
    Open();
    auto* stack = Find<QStackedWidget>(QString::fromUtf8("stackedWidget"));
    auto* forced = qobject_cast<QCheckBox*>(Request(1, "forcedMode"));
    QWidget* power = Request(1, "powerMode");
    ASSERT_TRUE(stack && forced && power);
    EXPECT_EQ(stack->currentWidget()->objectName(), QString::fromUtf8("page"));
    EXPECT_TRUE(Button("calculatePushButton")->isVisible());
    EXPECT_TRUE(power->isVisible());

    forced->click();
    EXPECT_EQ(stack->currentWidget()->objectName(), QString::fromUtf8("page_2"));
    EXPECT_TRUE(Find<QWidget>(QString::fromUtf8("groupBox_11"))->isVisible());  // RF Gain
    EXPECT_TRUE(power->isVisible());
    Combo(1, "powerMode")->setCurrentText(QString::fromUtf8("LPM"));
    auto* gain = qobject_cast<QDoubleSpinBox*>(Request(5, "rfGainP0M"));
    ASSERT_TRUE(gain && gain->isEnabled());
    gain->setValue(12.5);

    quilsim::ClearJournal();
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test start..."));
    // Forced, LPM, route 10, both eLNAs bypassed, path 0 main gain 12.5 dB (400/32), 2140 MHz,
    // band 1, 1.4 MHz.
    EXPECT_EQ(LastStartRecord(), "01000000010000000a0000000101900100000000000000009853010000000000");
    ClickAndWait("m_stop");

    // Back to the calculator: the forced values stay and still travel.
    forced->click();
    EXPECT_EQ(stack->currentWidget()->objectName(), QString::fromUtf8("page"));
    EXPECT_EQ(gain->value(), 12.5);
    EXPECT_EQ(RequestValues(QString::fromUtf8("group1")).value(QString::fromUtf8("powerMode")).toString(), QString::fromUtf8("LPM"));
}

TEST_F(LteContRxPageV3Test, EnableStatesFollowTheCarrierCountsRouteTypeAndCalType)
{
    Open();
    struct SV3Enable {
        int group;
        const char* setter;
        const char* value;
        std::vector<const char*> enabled;
        std::vector<const char*> disabled;
    };
    // Group 1 and 5 members lie on the forced page: ticked first so that they publish.
    const SV3Enable cases[] = {
        {2, "txCcNum", "1", {"bandC1", "freqC1", "bandwidthC1"}, {"bandC2", "freqC2"}},
        {2, "txCcNum", "2", {"bandC1", "bandC2", "bandwidthC2"}, {}},
        {2, "txCcNum", "0", {}, {"bandC1", "freqC2"}},
        {2, "rxCcNum", "2", {"bandC1", "bandC2", "freqC2"}, {}},
        {2, "rxCcNum", "1", {"bandC1", "freqC1"}, {"bandC2", "bandwidthC2"}},
        {1, "band", "3", {}, {}},
        // Route 33 lies below route 96, from which the request carries the CAL type.
        {1, "routeType", "(Band 3) Type 2", {"elnaModeMain"}, {"elnaModeDiv", "calType"}},
        // Route 33 lies below the two-path route 96: its request carries path 0's gains alone.
        {1, "calType", "Partial-On Path 1", {}, {"rfGainP0M", "rfGainP0D", "rfGainP1M", "rfGainP1D"}},
        {1, "calType", "Simultaneously", {"rfGainP0M", "rfGainP0D"}, {"rfGainP1M", "rfGainP1D"}},
        {1, "routeType", "(Band 3) Type 1", {"elnaModeMain", "elnaModeDiv"}, {"calType"}},
    };
    for (const SV3Enable& c : cases) {
        if (c.group == 1 && !qobject_cast<QCheckBox*>(Request(1, "forcedMode"))->isChecked())
            qobject_cast<QCheckBox*>(Request(1, "forcedMode"))->click();
        QComboBox* box = Combo(c.group, c.setter);
        ASSERT_TRUE(box);
        ASSERT_NE(box->findText(QLatin1String(c.value)), -1) << c.setter << " " << c.value;
        box->setCurrentText(QLatin1String(c.value));
        // The TX counts steer group 3, the RX count group 4; group 1 steers itself and group 5.
        const auto groupOf = [&](const char* member) {
            if (c.group == 2)
                return qstrcmp(c.setter, "txCcNum") == 0 ? 3 : 4;
            return QByteArray(member).startsWith("rfGain") ? 5 : 1;
        };
        for (const char* m : c.enabled)
            EXPECT_TRUE(Request(groupOf(m), m)->isEnabled()) << c.setter << "=" << c.value << ": " << m;
        for (const char* m : c.disabled)
            EXPECT_FALSE(Request(groupOf(m), m)->isEnabled()) << c.setter << "=" << c.value << ": " << m;
    }
}

// The eLNA type shown is always the chosen route's, also after the route changes.
TEST_F(LteContRxPageV3Test, TheRouteChoosesTheElnaModesAndTheElnaTypeShown)
{
    Open();
    qobject_cast<QCheckBox*>(Request(1, "forcedMode"))->click();
    auto* type = Find<QLabel>(QString::fromUtf8("cmdIf_request_group1_memberProperty_elnaType"));
    ASSERT_TRUE(type);
    struct SV3Route {
        const char* band;
        const char* routeType;
        const char* route;
        const char* elnaType;
        const char* firstDivMode;
    };
    const SV3Route routes[] = {
        {"3", "(Band 3) Type 1", "30", "( OFF , OFF )", "(Route 30) Bypass"},
        {"3", "(Band 3) Type 1", "31", "( BYPASS_2ND_SAW , BYPASS_2ND_SAW )", "(Route 31) Bypass"},
        {"7", "(Band 7) Type 1", "70", "( ALWAYS_ON , ALWAYS_ON_2ND_SAW )", "(Route 70) No Bypass"},
        {"1", "(Band 1) Type 1", "10", "( BYPASS , OFF )", "(Route 10) Bypass"},
    };
    for (const SV3Route& r : routes) {
        Combo(1, "band")->setCurrentText(QLatin1String(r.band));
        Combo(1, "routeType")->setCurrentText(QLatin1String(r.routeType));
        Combo(1, "route")->setCurrentText(QLatin1String(r.route));
        EXPECT_EQ(Combo(1, "route")->currentText(), QLatin1String(r.route));
        EXPECT_EQ(type->text(), QLatin1String(r.elnaType)) << r.route;
        EXPECT_EQ(Combo(1, "elnaModeDiv")->itemText(0), QLatin1String(r.firstDivMode)) << r.route;
        EXPECT_EQ(RequestValues(QString::fromUtf8("group1")).value(QString::fromUtf8("elnaType")).toString(),
                  QLatin1String(r.elnaType));
    }
}

TEST_F(LteContRxPageV3Test, CalculatesTheRoutesAndAFailureKeepsThemWithItsDialog)
{
    Open();
    quilsim::ClearJournal();
    ClickAndWait("calculatePushButton");
    EXPECT_EQ(CountOf("QuilCore_LTE_CalculateRouteV2"), 1);
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX calculate route done."));
    EXPECT_EQ(Buttons(), kV3Idle);
    // One RX carrier and no TX carrier counted: carrier 1's routes, every other label empty.
    const QString port = Response(2, "rxmPortC1");
    EXPECT_TRUE(port.startsWith(QString::fromUtf8("RX_IO_"))) << port.toStdString();
    EXPECT_TRUE(Response(2, "rxdPortC1").startsWith(QString::fromUtf8("RXD_IO_")));
    EXPECT_TRUE(Response(2, "srxC1").startsWith(QString::fromUtf8("SRX")));
    EXPECT_FALSE(Response(2, "feRouteNumC1").isEmpty());
    EXPECT_EQ(Response(2, "rxmPortC2"), QString());
    EXPECT_EQ(Response(1, "txPortC1"), QString());
    EXPECT_EQ(Response(1, "stxC2"), QString());

    CMessageBoxRecorder boxes;
    InjectFaults("QuilCore_LTE_CalculateRouteV2=5");
    ClickAndWait("calculatePushButton");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX calculate route failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Cont RX calculate route failed"));
    EXPECT_EQ(Response(2, "rxmPortC1"), port);
    EXPECT_EQ(Buttons(), kV3Idle);

    // The start after a calculation sends the model the calculation answered.
    quilsim::ClearFaults();
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test start..."));
    ClickAndWait("m_stop");
}

// An answer that holds no page model leaves the page its own model and routes, and says the
// calculation failed; the page still sends whole requests afterwards.
TEST_F(LteContRxPageV3Test, ARouteAnswerWithoutAModelKeepsThePagesModel)
{
    Open("lte-ca-v3", [] { return new CLteContRxDockWidgetV3; }, "\n[LteRfTest]\nLatencyMs = 300\n");
    ClickAndWait("calculatePushButton");
    const QString port = Response(2, "rxmPortC1");
    ASSERT_TRUE(port.startsWith(QString::fromUtf8("RX_IO_")));

    CMessageBoxRecorder boxes;
    QSignalSpy answers(m_page->LteController(), &CLteContRxController::Signal_ContRxCalculateRouteDone);
    Button("calculatePushButton")->click();
    ASSERT_TRUE(m_page->IsBusy());
    // What arrives first is answered; the target's own answer later finds nothing connected.
    emit m_page->LteController()->Signal_ContRxCalculateRouteDone(SEachItemOperationResult{}, "not a model");
    EXPECT_FALSE(m_page->IsBusy());
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX calculate route failed."));
    EXPECT_EQ(Response(2, "rxmPortC1"), port);
    EXPECT_EQ(Model().value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("ContinuousRx_K3"));
    EXPECT_EQ(RequestValues(QString::fromUtf8("group2")).value(QString::fromUtf8("rxCcNum")).toString(), QString::fromUtf8("1"));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_EQ(Buttons(), kV3Idle);
    const int texts = m_status->count();
    ASSERT_TRUE(QuilWaitFor([&] { return answers.count() == 2; }, 10000));
    EXPECT_EQ(m_status->count(), texts);  // the late answer is not handled again
}

TEST_F(LteContRxPageV3Test, AFailedStartOrStopShowsItsTextAndTheResultCodeDialog)
{
    Open();
    CMessageBoxRecorder boxes;
    InjectFaults(std::string(kV3Start) + "=5");
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test failed."));
    EXPECT_EQ(Buttons(), kV3Idle);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Cont RX test failed"));

    quilsim::ClearFaults();
    ClickAndWait("m_start");
    InjectFaults("QuilCore_LTE_TestStop=5");
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stop failed."));
    ASSERT_EQ(boxes.Boxes().size(), 2);
    EXPECT_EQ(boxes.Boxes().at(1).m_title, QString::fromUtf8("Cont RX test stop failed"));
    EXPECT_EQ(Buttons(), kV3Receiving);  // only Stop, to try again

    quilsim::ClearFaults();
    ClickAndWait("m_stop");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Cont RX test stopped."));
}

// The carrier forms of V2 and V3: every member of the fitted model has its widget, and the
// carrier tables carry their captions once, as column heads over carrier 1, in the model's words.
struct SV3CarrierForm {
    const char* name;
    const char* profile;
    LteContRxPageV3Test::Factory make;
    int rxCarriers;
};

class LteContRxCarrierFormTest : public LteContRxPageV3Test, public ::testing::WithParamInterface<SV3CarrierForm> {};

TEST_P(LteContRxCarrierFormTest, EveryMemberHasItsWidgetAndTheCarrierTablesTheirCaptionsOnce)
{
    const SV3CarrierForm& f = GetParam();
    Open(f.profile, f.make);
    const QJsonObject model = Model();
    const QJsonObject cmdIf = model.value(QString::fromUtf8("cmdIf")).toObject();
    for (const QString& part : {QString::fromUtf8("request"), QString::fromUtf8("response")}) {
        const QJsonObject groups = cmdIf.value(part).toObject();
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const QJsonObject group = g.value().toObject();
            for (const QJsonValue& member : group.value(QString::fromUtf8("memberList")).toArray()) {
                const QString name = QString::fromUtf8("cmdIf_%1_%2_memberProperty_%3").arg(part, g.key(), member.toString());
                EXPECT_NE(m_page->findChild<QWidget*>(name), nullptr) << name.toStdString();
            }
        }
    }
    EXPECT_NE(m_page->findChild<QWidget*>(QString::fromUtf8("cmdIf_request_group4_memberProperty_freqC%1").arg(f.rxCarriers)),
              nullptr);
    EXPECT_EQ(m_page->findChild<QWidget*>(QString::fromUtf8("cmdIf_request_group4_memberProperty_freqC%1").arg(f.rxCarriers + 1)),
              nullptr);
    int carrierCaptions = 0;
    for (const QLabel* label : m_page->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (!name.endsWith(QLatin1String("_caption")))
            continue;
        const QString member = name.section(QLatin1Char('_'), 4, -2);
        const QString group = name.section(QLatin1Char('_'), 2, 2);
        const bool carrierTable = name.startsWith(QLatin1String("cmdIf_response_")) || group == QLatin1String("group3") ||
                                  group == QLatin1String("group4");
        if (carrierTable) {
            ++carrierCaptions;
            EXPECT_TRUE(member.endsWith(QLatin1String("C1"))) << name.toStdString();
        }
        const QJsonObject props = cmdIf.value(name.section(QLatin1Char('_'), 1, 1)).toObject().value(group).toObject()
            .value(QString::fromUtf8("memberProperty")).toObject().value(member).toObject();
        EXPECT_EQ(label->text(), props.value(QString::fromUtf8("caption")).toString()) << name.toStdString();
    }
    // TX and RX config: band, bandwidth, frequency; TX result: five heads; RX result: six.
    EXPECT_EQ(carrierCaptions, 3 + 3 + 5 + 6);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LteContRxCarrierFormTest,
    ::testing::Values(SV3CarrierForm{"V2", "lte-ca-v2", [] { return new CLteContRxDockWidgetV2; }, 4},
                      SV3CarrierForm{"V3", "lte-ca-v3", [] { return new CLteContRxDockWidgetV3; }, 2}),
    [](const ::testing::TestParamInfo<SV3CarrierForm>& info) { return std::string(info.param.name); });

}  // namespace lte_cont_rx_v3_test
