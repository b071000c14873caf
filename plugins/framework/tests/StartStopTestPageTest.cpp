// The start/stop test page kind, driven event by event: every (state, event) pair of its state
// table with the buttons, the busy signal, the status text and the dialog it leaves; the
// trigger-stop of a page left while its start is in flight; the power-detector fetch and the
// enable-state keeper.
#include "ShellFixtures.h"

#include "framework/shell/CRadioBenchCore.h"
#include "framework/pages/CStartStopTestPage.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

using EState = CStartStopTestPage::EState;

// A page whose requests are counted instead of sent; the test answers for the controller.
class CProbePage : public CStartStopTestPage {
public:
    CProbePage(const SDeclaration& declaration, bool withFetch)
        : CStartStopTestPage(nullptr, declaration,
                             std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()), Form())
    {
        if (withFetch) {
            SPdFetch fetch;
            fetch.pendingText = QString::fromUtf8("fetching");
            fetch.doneText = QString::fromUtf8("fetched");
            fetch.failedText = QString::fromUtf8("fetch failed");
            fetch.failure.title = QString::fromUtf8("Fetch failed");
            EnablePdFetch(fetch);
        }
    }
    static QWidget* Form()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        for (const char* name : {"m_start", "m_stop", "m_btnFetchPd"}) {
            auto* button = new QToolButton;
            button->setObjectName(QLatin1String(name));
            layout->addWidget(button);
        }
        auto* pd = new QLabel(QString::fromUtf8("N/A"));
        pd->setObjectName(QString::fromUtf8("cmdIf_response_group1_memberProperty_pdValue"));
        layout->addWidget(pd);
        return content;
    }
    void Answer(int code) { emit Controller()->Signal_TestDone(SEachItemOperationResult{QString(), code, QString()}, {}); }
    void AnswerStop(int code) { emit Controller()->Signal_TestStopDone(SEachItemOperationResult{QString(), code, QString()}); }
    void AnswerFetch(int code, const std::string& model)
    {
        PdFetchDone(SEachItemOperationResult{QString(), code, QString::fromUtf8("no tone")}, model);
    }
    QAbstractButton* ButtonNamed(const char* name) const { return findChild<QAbstractButton*>(QLatin1String(name)); }

    int starts = 0;
    int stops = 0;
    std::vector<std::string> fetches;

protected:
    void RequestStart(const std::string&) override { ++starts; }
    void RequestStop() override { ++stops; }
    void RequestPdFetch(const std::string& request) override { fetches.push_back(request); }
};

CStartStopTestPage::SDeclaration Declaration(CStartStopTestPage::EDialog dialog)
{
    CStartStopTestPage::SDeclaration d;
    d.title = QString::fromUtf8("Probe TX");
    d.pageName = QString::fromUtf8("Probe TX");
    d.startedText = QString::fromUtf8("Probe TX start...");
    d.startFailedText = QString::fromUtf8("Probe TX start failed.");
    d.stoppedText = QString::fromUtf8("Probe TX stopped.");
    d.stopFailedText = QString::fromUtf8("Probe TX stop failed.");
    d.dialog = dialog;
    d.startFailure = {QString::fromUtf8("Probe TX start failed"), QString::fromUtf8("Please check."),
                      QString::fromUtf8("Probe TX start failed")};
    d.stopFailure = {QString::fromUtf8("Probe TX stop failed"), QString::fromUtf8("Please check."),
                     QString::fromUtf8("Probe TX stop failed")};
    return d;
}

enum class EEvent { Start, StartOk, StartFail, Stop, StopOk, StopFail, Trigger, Disable, Enable };

void Fire(CProbePage& page, EEvent event)
{
    switch (event) {
    case EEvent::Start: page.ButtonNamed("m_start")->click(); break;
    case EEvent::StartOk: page.Answer(0); break;
    case EEvent::StartFail: page.Answer(3); break;
    case EEvent::Stop: page.ButtonNamed("m_stop")->click(); break;
    case EEvent::StopOk: page.AnswerStop(0); break;
    case EEvent::StopFail: page.AnswerStop(3); break;
    case EEvent::Trigger: page.Slot_TriggerStopTest(); break;
    case EEvent::Disable: page.DisableControls(); break;
    case EEvent::Enable: page.EnableControls(); break;
    }
}

const std::vector<EEvent>& PathTo(EState state)
{
    static const std::vector<EEvent> idle;
    static const std::vector<EEvent> starting{EEvent::Start};
    static const std::vector<EEvent> running{EEvent::Start, EEvent::StartOk};
    static const std::vector<EEvent> stopping{EEvent::Start, EEvent::StartOk, EEvent::Stop};
    switch (state) {
    case EState::Idle: return idle;
    case EState::Starting: return starting;
    case EState::Running: return running;
    case EState::Stopping: return stopping;
    }
    return idle;
}

struct SCase {
    const char* name;
    EState from;
    EEvent event;
    EState to;
    bool start, stop;
    std::vector<bool> busy;  // the busy signals the event sends
    const char* status;      // the status text it sends; null: none
    const char* dialog;      // the dialog's title; null: none
    int starts, stops;       // requests sent by the event
};

class StartStopTestPageTest : public CShellTest, public ::testing::WithParamInterface<SCase> {};

TEST_P(StartStopTestPageTest, EventLeavesButtonsBusyStatusAndDialog)
{
    const SCase& c = GetParam();
    for (CStartStopTestPage::EDialog dialog : {CStartStopTestPage::EDialog::OwnBox, CStartStopTestPage::EDialog::ResultCode}) {
        CProbePage page(Declaration(dialog), false);
        for (EEvent e : PathTo(c.from))
            Fire(page, e);
        ASSERT_EQ(page.State(), c.from);
        const int startsBefore = page.starts;
        const int stopsBefore = page.stops;
        const int boxesBefore = m_boxes.Boxes().size();
        QSignalSpy busy(&page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);

        Fire(page, c.event);

        EXPECT_EQ(page.State(), c.to);
        EXPECT_EQ(page.ButtonNamed("m_start")->isEnabled(), c.start);
        EXPECT_EQ(page.ButtonNamed("m_stop")->isEnabled(), c.stop);
        std::vector<bool> sent;
        for (const QList<QVariant>& s : busy)
            sent.push_back(s.at(0).toBool());
        EXPECT_EQ(sent, c.busy);
        if (c.status) {
            ASSERT_EQ(status.count(), 1);
            EXPECT_EQ(status.at(0).at(0).toString(), QString::fromLatin1(c.status));
            EXPECT_EQ(status.at(0).at(1).toInt(), 0);
        } else {
            EXPECT_EQ(status.count(), 0);
        }
        const auto& boxes = m_boxes.Boxes();
        if (c.dialog) {
            ASSERT_EQ(boxes.size(), boxesBefore + 1);
            const SMessageBoxRecord& box = boxes.last();
            EXPECT_EQ(box.m_title, QString::fromLatin1(c.dialog));
            if (dialog == CStartStopTestPage::EDialog::OwnBox) {
                EXPECT_EQ(box.m_type, EMessageBoxType_Error);
                EXPECT_EQ(box.m_mainMsg, QString::fromUtf8("Please check."));
                EXPECT_EQ(box.m_informativeText, QString::fromLatin1(c.dialog));
            } else {
                // The result-code dialog shows the row of code 3, not the page's texts.
                EXPECT_NE(box.m_mainMsg, QString::fromUtf8("Please check."));
            }
        } else {
            EXPECT_EQ(boxes.size(), boxesBefore);
        }
        EXPECT_EQ(page.starts - startsBefore, c.starts);
        EXPECT_EQ(page.stops - stopsBefore, c.stops);
    }
}

const char* const kStarted = "Probe TX start...";
const char* const kStartFailed = "Probe TX start failed.";
const char* const kStopped = "Probe TX stopped.";
const char* const kStopFailed = "Probe TX stop failed.";

std::vector<StartStopTestPageTest::ParamType> StateTableOfStartStopTestPageTest()
{
    return {
        SCase{"IdleStart", EState::Idle, EEvent::Start, EState::Starting, false, false, {true}, nullptr, nullptr, 1, 0},
        SCase{"IdleTrigger", EState::Idle, EEvent::Trigger, EState::Idle, true, false, {}, nullptr, nullptr, 0, 0},
        SCase{"IdleDisable", EState::Idle, EEvent::Disable, EState::Idle, false, false, {}, nullptr, nullptr, 0, 0},
        SCase{"StartingSucceeds", EState::Starting, EEvent::StartOk, EState::Running, false, true, {false}, kStarted,
              nullptr, 0, 0},
        SCase{"StartingFails", EState::Starting, EEvent::StartFail, EState::Idle, true, false, {false}, kStartFailed,
              "Probe TX start failed", 0, 0},
        SCase{"StartingTrigger", EState::Starting, EEvent::Trigger, EState::Starting, false, false, {}, nullptr,
              nullptr, 0, 0},
        SCase{"RunningStop", EState::Running, EEvent::Stop, EState::Stopping, false, false, {true}, nullptr, nullptr,
              0, 1},
        SCase{"RunningTrigger", EState::Running, EEvent::Trigger, EState::Stopping, false, false, {true}, nullptr,
              nullptr, 0, 1},
        SCase{"RunningDisable", EState::Running, EEvent::Disable, EState::Running, false, false, {}, nullptr, nullptr,
              0, 0},
        SCase{"RunningEnable", EState::Running, EEvent::Enable, EState::Running, false, true, {}, nullptr, nullptr, 0,
              0},
        SCase{"StoppingSucceeds", EState::Stopping, EEvent::StopOk, EState::Idle, true, false, {false}, kStopped,
              nullptr, 0, 0},
        SCase{"StoppingFails", EState::Stopping, EEvent::StopFail, EState::Running, false, true, {false}, kStopFailed,
              "Probe TX stop failed", 0, 0},
        SCase{"StoppingTrigger", EState::Stopping, EEvent::Trigger, EState::Stopping, false, false, {}, nullptr,
              nullptr, 0, 0}
    };
}

INSTANTIATE_TEST_SUITE_P(
    StateTable, StartStopTestPageTest,
    ::testing::ValuesIn(StateTableOfStartStopTestPageTest()),
    [](const ::testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

class StartStopTestPageFlowTest : public CShellTest {};

TEST_F(StartStopTestPageFlowTest, APageLeftWhileStartingStopsOnceTheStartSucceeds)
{
    CProbePage page(Declaration(CStartStopTestPage::EDialog::ResultCode), false);
    Fire(page, EEvent::Start);
    Fire(page, EEvent::Trigger);
    EXPECT_EQ(page.stops, 0);
    Fire(page, EEvent::StartOk);
    EXPECT_EQ(page.stops, 1);
    EXPECT_EQ(page.State(), EState::Stopping);
    Fire(page, EEvent::StopOk);
    EXPECT_EQ(page.State(), EState::Idle);

    // A failed start has nothing to stop, and the wish does not outlive it.
    Fire(page, EEvent::Start);
    Fire(page, EEvent::Trigger);
    Fire(page, EEvent::StartFail);
    Fire(page, EEvent::Start);
    Fire(page, EEvent::StartOk);
    EXPECT_EQ(page.stops, 1);
    EXPECT_EQ(page.State(), EState::Running);
}

TEST_F(StartStopTestPageFlowTest, APageHiddenByTheHostIsLeftToo)
{
    CProbePage page(Declaration(CStartStopTestPage::EDialog::ResultCode), false);
    page.show();
    Fire(page, EEvent::Start);
    Fire(page, EEvent::StartOk);
    page.hide();
    EXPECT_EQ(page.stops, 1);
    EXPECT_EQ(page.State(), EState::Stopping);
    Fire(page, EEvent::StopOk);

    // Hidden while starting: stopped once the start succeeds.
    page.show();
    Fire(page, EEvent::Start);
    page.hide();
    EXPECT_EQ(page.stops, 1);
    Fire(page, EEvent::StartOk);
    EXPECT_EQ(page.stops, 2);
}

TEST_F(StartStopTestPageFlowTest, TheFetchIsIndependentOfTheTestAndShowsItsReading)
{
    CProbePage page(Declaration(CStartStopTestPage::EDialog::ResultCode), true);
    QAbstractButton* fetch = page.ButtonNamed("m_btnFetchPd");
    auto* pd = page.findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_pdValue"));
    const auto model = [](const char* pd) {
        return std::string(R"({"cmdIf":{"response":{"group1":{"groupType":1,"memberList":["pdValue"],"memberProperty":)"
                           R"({"pdValue":{"caption":"PD","defaultEnableStatus":1,"defaultSupport":1,"trait":)"
                           R"({"dataType":"label","defaultValue":")") +
               pd + R"("}}}}}}})";
    };
    // The result display works on the widgets of a shown page.
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    page.Slot_GetDataModelDone(model("N/A"));
    ASSERT_EQ(pd->text(), QString::fromUtf8("N/A"));
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    QSignalSpy busy(&page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    ASSERT_TRUE(fetch->isEnabled());
    fetch->click();
    EXPECT_FALSE(fetch->isEnabled());
    // Start stays usable while a fetch is pending.
    Fire(page, EEvent::Start);
    EXPECT_EQ(page.State(), EState::Starting);
    // Before any start the fetch sends the stored model as it stands.
    ASSERT_EQ(page.fetches.size(), 1u);
    EXPECT_EQ(page.fetches[0].find("memberValue"), std::string::npos);
    EXPECT_EQ(status.at(0).at(0).toString(), QString::fromUtf8("fetching"));

    page.AnswerFetch(3, std::string());
    EXPECT_TRUE(fetch->isEnabled());
    EXPECT_EQ(pd->text(), QString::fromUtf8("N/A"));
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("fetch failed"));
    ASSERT_FALSE(m_boxes.Boxes().isEmpty());
    EXPECT_EQ(m_boxes.Boxes().last().m_title, QString::fromUtf8("Fetch failed"));
    EXPECT_EQ(m_boxes.Boxes().last().m_informativeText, QString::fromUtf8("no tone"));
    EXPECT_EQ(page.State(), EState::Starting);
    // The start is not answered yet: the fetch's end leaves the page busy.
    ASSERT_FALSE(busy.isEmpty());
    EXPECT_TRUE(busy.last().at(0).toBool());

    fetch->click();
    page.AnswerFetch(0, model("23.00000"));
    EXPECT_EQ(pd->text(), QString::fromUtf8("23.00000"));
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("fetched"));

    // By default the fetch button does not follow the page's controls.
    page.DisableControls();
    EXPECT_TRUE(fetch->isEnabled());
}

TEST_F(StartStopTestPageFlowTest, TheKeeperRestoresTheButtonsOfTheStateReachedMeanwhile)
{
    CStartStopTestPage::SDeclaration d = Declaration(CStartStopTestPage::EDialog::ResultCode);
    d.keepEnableStates = true;
    CProbePage page(d, false);
    Fire(page, EEvent::Start);
    Fire(page, EEvent::StartOk);
    page.DisableControls();
    EXPECT_FALSE(page.ButtonNamed("m_stop")->isEnabled());
    page.EnableControls();
    EXPECT_TRUE(page.ButtonNamed("m_stop")->isEnabled());
    EXPECT_FALSE(page.ButtonNamed("m_start")->isEnabled());

    // A stop that ends while the page is disabled leaves Start on once enabled again.
    Fire(page, EEvent::Stop);
    page.DisableControls();
    Fire(page, EEvent::StopOk);
    EXPECT_FALSE(page.ButtonNamed("m_start")->isEnabled());
    page.EnableControls();
    EXPECT_TRUE(page.ButtonNamed("m_start")->isEnabled());
    EXPECT_FALSE(page.ButtonNamed("m_stop")->isEnabled());
}

}  // namespace

// A declaration named by its subject: the texts, the boxes and, with a slot word only, the records.
TEST(StartStopTestPageDeclarationTest, ASubjectGivesItsTextsBoxesAndRecords)
{
    const CStartStopTestPage::SDeclaration d = CStartStopTestPage::SubjectDeclaration(
        QString::fromUtf8("Continuous RX"), QString::fromUtf8("Cont Rx"), QString::fromUtf8("..."),
        QString::fromUtf8("Cont Rx stop failed"), QString::fromUtf8("ContRx"));
    EXPECT_EQ(d.title, QString::fromUtf8("Continuous RX"));
    EXPECT_EQ(d.pageName, QString::fromUtf8("Continuous RX"));
    EXPECT_EQ(d.startedText, QString::fromUtf8("Cont Rx start..."));
    EXPECT_EQ(d.startFailedText, QString::fromUtf8("Cont Rx start failed..."));
    EXPECT_EQ(d.stoppedText, QString::fromUtf8("Cont Rx stop."));
    EXPECT_EQ(d.stopFailedText, QString::fromUtf8("Cont Rx stop failed."));
    EXPECT_EQ(d.dialog, CStartStopTestPage::EDialog::ResultCode);
    EXPECT_EQ(d.startFailure.title, QString::fromUtf8("Cont Rx start failed"));
    EXPECT_EQ(d.stopFailure.title, QString::fromUtf8("Cont Rx stop failed"));
    EXPECT_EQ(d.startRecord, QString::fromUtf8("on_m_start_clicked"));
    EXPECT_EQ(d.testDoneRecord, QString::fromUtf8("Slot_ContRxTestDone"));
    EXPECT_EQ(d.stopDoneRecord, QString::fromUtf8("Slot_ContRxTestStopDone"));

    const CStartStopTestPage::SDeclaration plain = CStartStopTestPage::SubjectDeclaration(
        QString::fromUtf8("Continuous TX"), QString::fromUtf8("Cont Tx"), QString::fromUtf8("."),
        QString::fromUtf8("Cont Tx stop failed."));
    EXPECT_EQ(plain.startFailedText, QString::fromUtf8("Cont Tx start failed."));
    EXPECT_EQ(plain.stopFailure.title, QString::fromUtf8("Cont Tx stop failed."));
    EXPECT_TRUE(plain.startRecord.isEmpty());
    EXPECT_TRUE(plain.testDoneRecord.isEmpty());
    EXPECT_TRUE(plain.stopDoneRecord.isEmpty());
}
