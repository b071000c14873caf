// The report-polling page kind on a small fixture page: Start cleans and starts, the timer
// polls (driven by hand here), rows accumulate, Reset Counter, Stop and the stop of a page the
// window leaves; and what it does against a slow or failing target.
#include "ShellFixtures.h"

#include "framework/shell/CReportPollingController.h"
#include "framework/pages/CReportPollingPage.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CLogCapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <functional>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

const QString kTable = QString::fromUtf8("cmdIf_response_group1_memberProperty_RSRP0");
const QString kPeriod = QString::fromUtf8("cmdIf_request_group1_memberProperty_reportPeriod");

// A controller whose report operations wait until the test answers them.
class CFakeReports : public CRadioBenchCore, public IReportPolling {
public:
    CFakeReports() : CRadioBenchCore(CTestRadioBenchCore::GetInstance()) {}
    struct SPending {
        std::string model;
        ModelDone done;
    };
    void CleanReportStart(std::string model, ModelDone done) override { cleans.append({model, done}); }
    void FetchReportStart(std::string model, ModelDone done) override { fetches.append({model, done}); }
    void ResetCounterStart(ResultDone done) override { resets.append(done); }

    QList<SPending> cleans;
    QList<SPending> fetches;
    QList<ResultDone> resets;
};

QJsonObject Model(const QStringList& rows, const QString& cell = QString::fromUtf8("-80.00"))
{
    QJsonObject cells;
    for (const QString& row : rows)
        cells.insert(row, QJsonObject{{"defaultValue", cell}});
    QJsonObject rsrp{{"caption", "RSRP0"}, {"trait", QJsonObject{{"dataType", "label"}}}};
    for (auto it = cells.begin(); it != cells.end(); ++it)
        rsrp.insert(it.key(), it.value());
    const QJsonObject period{
        {"caption", "Report Period (ms)"},
        {"defaultSupport", 1},
        {"trait", QJsonObject{{"dataType", "range"}, {"defaultValue", "300"},
                              {"value", QJsonObject{{"min", 300}, {"max", 10000}}}}}};
    const QJsonObject request{{"group1", QJsonObject{{"groupName", "Common"},
                                                     {"groupType", 1},
                                                     {"memberList", QJsonArray{"reportPeriod"}},
                                                     {"memberProperty", QJsonObject{{"reportPeriod", period}}}}}};
    const QJsonObject response{{"group1", QJsonObject{{"groupType", 2},
                                                      {"memberList", QJsonArray{"RSRP0"}},
                                                      {"instanceList", QJsonArray::fromStringList(rows)},
                                                      {"instanceProperty", QJsonObject()},
                                                      {"memberProperty", QJsonObject{{"RSRP0", rsrp}}}}}};
    return QJsonObject{{"modelName", "Polling fixture"},
                       {"cmdIf", QJsonObject{{"request", request}, {"response", response}}}};
}

std::string Text(const QJsonObject& model)
{
    return ToCompactModelText(model);
}

// The fixture page: its model comes from the test, not from a core.
class CFixturePollingPage : public CReportPollingPage {
public:
    CFixturePollingPage(CFakeReports* reports, bool explicitButtons, bool showFailedAnswer = false)
        : CReportPollingPage(nullptr, QString::fromUtf8("Polling RX"), QString::fromUtf8("Polling RX"),
                             std::unique_ptr<CRadioBenchCore>(reports), Form(),
                             Polling(explicitButtons, showFailedAnswer))
    {
    }
    void RequestDataModel() override { Slot_GetDataModelDone(Text(Model({}))); }

private:
    static SPolling Polling(bool explicitButtons, bool showFailedAnswer)
    {
        SPolling polling;
        polling.explicitButtons = explicitButtons;
        polling.showFailedAnswer = showFailedAnswer;
        polling.subject = QString::fromUtf8("RsrpRsrq RX");
        polling.periodPath = QString::fromUtf8("cmdIf.request.group1.memberValue.reportPeriod");
        polling.clearButton = QString::fromUtf8("clearPushButton");
        polling.cleanDoneLog = QString::fromUtf8("Slot_PollingRxCleanDone");
        return polling;
    }
    static QWidget* Form()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        for (const char* name : {"m_start", "m_stop", "resetPushButton", "clearPushButton"}) {
            auto* button = new QToolButton;
            button->setObjectName(QLatin1String(name));
            layout->addWidget(button);
        }
        auto* period = new QSpinBox;
        period->setObjectName(kPeriod);
        layout->addWidget(period);
        auto* table = new QTableWidget;
        table->setObjectName(kTable);
        layout->addWidget(table);
        return content;
    }
};

class ReportPollingPageTest : public CShellTest {
protected:
    void SetUp() override
    {
        CShellTest::SetUp();
        MakePage(false);
    }
    void MakePage(bool showFailedAnswer)
    {
        m_page.reset();
        m_reports = new CFakeReports;
        m_page = std::make_unique<CFixturePollingPage>(m_reports, ExplicitButtons(), showFailedAnswer);
        QSignalSpy initDone(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        m_page->show();
        ASSERT_TRUE(initDone.count() > 0 || initDone.wait(5000));
        m_status = std::make_unique<QSignalSpy>(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        m_busy = std::make_unique<QSignalSpy>(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    }
    void TearDown() override
    {
        m_page.reset();
        Core().WaitForTests();
        CShellTest::TearDown();
    }

    virtual bool ExplicitButtons() const { return false; }
    QAbstractButton* Button(const char* name) { return m_page->findChild<QAbstractButton*>(QLatin1String(name)); }
    QTableWidget* Table() { return m_page->findChild<QTableWidget*>(kTable); }
    QList<bool> Buttons() { return {Button("m_start")->isEnabled(), Button("m_stop")->isEnabled(), Button("resetPushButton")->isEnabled()}; }
    QString LastStatus() { return m_status->isEmpty() ? QString() : m_status->last().at(0).toString(); }

    // Start, the clean answered with the cleaned model, the test answer awaited.
    void StartRunning()
    {
        Button("m_start")->click();
        ASSERT_EQ(m_reports->cleans.size(), 1);
        m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
        ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Running; }));
    }
    // Answers the oldest outstanding poll with a model listing `rows` (a failed one with no model).
    void AnswerPoll(const QStringList& rows, int code = 0)
    {
        AnswerPollWith(code == 0 ? Text(Model(rows)) : std::string(), code);
    }
    void AnswerPollWith(const std::string& model, int code)
    {
        ASSERT_FALSE(m_reports->fetches.isEmpty());
        SEachItemOperationResult result;
        result.m_resultCode = code;
        m_reports->fetches.takeFirst().done(result, model);
    }
    void Stop()
    {
        Button("m_stop")->click();
        ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Idle; }));
    }

    CFakeReports* m_reports = nullptr;
    std::unique_ptr<CFixturePollingPage> m_page;
    std::unique_ptr<QSignalSpy> m_status;
    std::unique_ptr<QSignalSpy> m_busy;
};

QStringList Numbers(int to)
{
    QStringList rows;
    for (int i = 1; i <= to; ++i)
        rows << QString::number(i);
    return rows;
}

TEST_F(ReportPollingPageTest, StartCleansStartsAndPollsAtThePackagedPeriod)
{
    m_page->findChild<QSpinBox*>(kPeriod)->setValue(750);
    Button("m_start")->click();
    EXPECT_EQ(Buttons(), (QList<bool>{false, false, false}));
    ASSERT_EQ(m_reports->cleans.size(), 1);
    // The clean gets the packaged model.
    EXPECT_EQ(GetJsonValueByPathConst(QJsonDocument::fromJson(QByteArray::fromStdString(m_reports->cleans[0].model)).object(),
                                      "cmdIf.request.group1.memberValue.reportPeriod")
                  .toString(),
              "750");
    m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Running; }));
    EXPECT_TRUE(m_page->IsPolling());
    EXPECT_EQ(m_page->ReportPeriod(), 750);
    EXPECT_EQ(Buttons(), (QList<bool>{false, true, true}));
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test started...");
    EXPECT_EQ(m_busy->size(), 2);
    // Changing the period while running changes nothing until the next Start.
    m_page->findChild<QSpinBox*>(kPeriod)->setValue(2000);
    EXPECT_EQ(m_page->ReportPeriod(), 750);
}

// The rows live in the table, not in the page's model: a poll sends the model without them and
// the core answers with the rows of this poll only (numbered from 1, as it numbers rows after the
// list it was sent), which the table appends as items, not as a widget per cell.
TEST_F(ReportPollingPageTest, RowsAccumulateInTheTableAndEachPollSendsNoneOfThem)
{
    StartRunning();
    m_page->Poll();
    ASSERT_EQ(m_reports->fetches.size(), 1);
    const std::string firstRequest = m_reports->fetches[0].model;
    AnswerPoll(Numbers(2));
    EXPECT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX get report done.");
    m_page->Poll();
    ASSERT_EQ(m_reports->fetches.size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(m_reports->fetches[0].model)).object();
    EXPECT_EQ(GetJsonValueByPathConst(sent, "cmdIf.response.group1.instanceList").toArray().size(), 0);
    EXPECT_FALSE(IsValidJsonValue(GetJsonValueByPathConst(sent, "cmdIf.response.group1.memberProperty.RSRP0.1")));
    EXPECT_EQ(m_reports->fetches[0].model, firstRequest);
    AnswerPoll(Numbers(3));
    ASSERT_EQ(Table()->rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Table()->cellWidget(row, 0), nullptr);
        ASSERT_NE(Table()->item(row, 0), nullptr);
        EXPECT_EQ(Table()->item(row, 0)->text(), QString::fromUtf8("-80.00"));
        EXPECT_EQ(Table()->item(row, 0)->flags() & Qt::ItemIsEditable, Qt::NoItemFlags);
        EXPECT_EQ(Table()->rowHeight(row), 22);
        EXPECT_EQ(Table()->model()->headerData(row, Qt::Vertical).toString(), QString::number(row + 1));
    }
    EXPECT_TRUE(m_busy->isEmpty() || m_busy->size() == 2);  // polling is not busy
}

TEST_F(ReportPollingPageTest, ASlowTargetNeverHasTwoPollsOutstanding)
{
    StartRunning();
    for (int tick = 0; tick < 5; ++tick)
        m_page->Poll();
    EXPECT_EQ(m_reports->fetches.size(), 1);
    EXPECT_TRUE(m_page->IsPollInFlight());
    AnswerPoll(Numbers(1));
    m_page->Poll();
    m_page->Poll();
    EXPECT_EQ(m_reports->fetches.size(), 1);
}

TEST_F(ReportPollingPageTest, NoPollBeforeTheCleanAnswersAndNoOldRowsAfterARestart)
{
    Button("m_start")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Running; }));
    m_page->Poll();
    EXPECT_TRUE(m_reports->fetches.isEmpty());
    m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
    m_page->Poll();
    ASSERT_EQ(m_reports->fetches.size(), 1);
    // Stopped and started again while that poll is outstanding: its rows belong to the old run.
    Stop();
    Button("m_start")->click();
    m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Running; }));
    AnswerPoll(Numbers(7));
    EXPECT_EQ(Table()->rowCount(), 0);
    m_page->Poll();
    AnswerPoll(Numbers(1));
    EXPECT_EQ(Table()->rowCount(), 1);
}

TEST_F(ReportPollingPageTest, AReportAnsweringAfterTheStopShowsItsRowsAndKeepsTheStopText)
{
    StartRunning();
    m_page->Poll();
    Stop();
    AnswerPoll(Numbers(2));
    EXPECT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test stopped.");
}

TEST_F(ReportPollingPageTest, ANewStartClearsTheTable)
{
    StartRunning();
    m_page->Poll();
    AnswerPoll(Numbers(3));
    Stop();
    EXPECT_FALSE(m_page->IsPolling());
    EXPECT_EQ(Table()->rowCount(), 3);
    StartRunning();
    EXPECT_EQ(Table()->rowCount(), 0);
}

TEST_F(ReportPollingPageTest, APersistentPollFailureShowsOneBoxPerStreak)
{
    StartRunning();
    for (int i = 0; i < 4; ++i) {
        m_page->Poll();
        AnswerPoll({}, EQuilAppStatusCode_General_Error);
        EXPECT_EQ(LastStatus(), "RsrpRsrq RX get report failed...");
    }
    EXPECT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes()[0].m_title, "RsrpRsrq RX get report failed");
    EXPECT_TRUE(m_page->IsPolling());
    m_page->Poll();
    AnswerPoll(Numbers(1));
    m_page->Poll();
    AnswerPoll({}, EQuilAppStatusCode_General_Error);
    EXPECT_EQ(m_boxes.Boxes().size(), 2);
    EXPECT_EQ(Table()->rowCount(), 1);
}

// A failed poll's answer may carry the rows its builder adds for the failure: a page that shows
// failed answers takes them like a good answer's; another keeps its model and tables; an answer
// with no model leaves either as it was, and the polling goes on with the model the page holds.
TEST_F(ReportPollingPageTest, AFailedPollShowsTheRowsOfItsAnswerWhereThePageShowsFailedAnswers)
{
    const struct {
        bool showFailedAnswer;
        bool withModel;
        int rowsAfter;
    } cases[] = {{true, true, 2}, {false, true, 1}, {true, false, 1}, {false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shows failed answers " << c.showFailedAnswer << ", with model "
                                        << c.withModel);
        MakePage(c.showFailedAnswer);
        const int boxes = m_boxes.Boxes().size();
        StartRunning();
        m_page->Poll();
        AnswerPoll(Numbers(1));
        m_page->Poll();
        const std::string failed = c.withModel ? Text(Model({"2"}, QString::fromUtf8("FAIL"))) : std::string();
        AnswerPollWith(failed, EQuilAppStatusCode_General_Error);
        EXPECT_EQ(LastStatus(), "RsrpRsrq RX get report failed...");
        EXPECT_EQ(m_boxes.Boxes().size(), boxes + 1);
        ASSERT_EQ(Table()->rowCount(), c.rowsAfter);
        if (c.rowsAfter == 2) {
            ASSERT_NE(Table()->item(1, 0), nullptr);
            EXPECT_EQ(Table()->item(1, 0)->text(), QString::fromUtf8("FAIL"));
        }
        EXPECT_TRUE(m_page->IsPolling());
        // The next poll sends a whole model, whatever the failed answer carried.
        m_page->Poll();
        ASSERT_EQ(m_reports->fetches.size(), 1);
        const QJsonObject sent =
            QJsonDocument::fromJson(QByteArray::fromStdString(m_reports->fetches[0].model)).object();
        EXPECT_EQ(sent.value("modelName").toString(), QString::fromUtf8("Polling fixture"));
        AnswerPoll(Numbers(1));
        EXPECT_EQ(Table()->rowCount(), c.rowsAfter + 1);
        Stop();
    }
}

TEST_F(ReportPollingPageTest, ResetCounterKeepsTheStateItCameFrom)
{
    const struct {
        bool running;
        int code;
        const char* status;
    } cases[] = {{false, 0, "RsrpRsrq RX reset counter done."},
                 {true, 0, "RsrpRsrq RX reset counter done."},
                 {true, EQuilAppStatusCode_General_Error, "RsrpRsrq RX reset counter failed..."}};
    for (const auto& c : cases) {
        if (c.running && m_page->State() != CReportPollingPage::EState::Running)
            StartRunning();
        const QList<bool> before = Buttons();
        m_busy->clear();
        Button("resetPushButton")->click();
        EXPECT_EQ(Buttons(), (QList<bool>{false, false, false}));
        // Polling goes on during the reset.
        if (c.running) {
            m_page->Poll();
            AnswerPoll(Numbers(1));
        }
        ASSERT_EQ(m_reports->resets.size(), 1);
        SEachItemOperationResult result;
        result.m_resultCode = c.code;
        m_reports->resets.takeFirst()(result);
        EXPECT_EQ(Buttons(), before) << c.status;
        EXPECT_EQ(LastStatus(), QLatin1String(c.status));
        EXPECT_EQ(m_page->IsPolling(), c.running);
        EXPECT_EQ(m_busy->size(), 2);
    }
    EXPECT_EQ(m_boxes.Boxes().size(), 1);
}

TEST_F(ReportPollingPageTest, AFailedStartLeavesThePageIdle)
{
    Core().SetTestResult(EQuilAppStatusCode_General_Error, QString::fromUtf8("no cell"));
    Button("m_start")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Idle; }));
    EXPECT_EQ(Buttons(), (QList<bool>{true, false, true}));
    EXPECT_FALSE(m_page->IsPolling());
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test failed...");
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes()[0].m_title, "RsrpRsrq RX test failed");
    Core().SetTestResult(0, QString());
}

TEST_F(ReportPollingPageTest, LeavingThePageStopsARunningTestOnly)
{
    m_page->Slot_TriggerStopTest();  // idle: nothing to stop
    EXPECT_EQ(m_page->State(), CReportPollingPage::EState::Idle);
    StartRunning();
    m_page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Idle; }));
    EXPECT_FALSE(m_page->IsPolling());
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test stopped.");
    EXPECT_EQ(Buttons(), (QList<bool>{true, false, true}));
}

// The window disables a page it leaves; a start answered meanwhile stops the test at once,
// unless the user came back before the answer.
TEST_F(ReportPollingPageTest, APageLeftWhileStartingStopsWhenTheStartAnswers)
{
    for (const bool cameBack : {false, true}) {
        Button("m_start")->click();
        m_page->Slot_TriggerStopTest();
        m_page->setEnabled(false);
        if (cameBack)
            m_page->setEnabled(true);
        m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
        const QString settled = cameBack ? "RsrpRsrq RX test started..." : "RsrpRsrq RX test stopped.";
        ASSERT_TRUE(QuilWaitFor([&] { return LastStatus() == settled; })) << cameBack;
        EXPECT_EQ(m_page->State(),
                  cameBack ? CReportPollingPage::EState::Running : CReportPollingPage::EState::Idle);
        EXPECT_EQ(m_page->IsPolling(), cameBack);
        m_page->setEnabled(true);
        if (cameBack)
            Stop();
    }
}

// A page its window no longer shows (closed, hidden by the host) stops its test, whether it ran
// or was still starting, and sends no poll from then on; it counts as underway until its stop
// has answered, so a closing window waits for it.
TEST_F(ReportPollingPageTest, AHiddenPageStopsItsTestAndPollsNoMore)
{
    for (const bool running : {true, false}) {
        if (running)
            StartRunning();
        else
            Button("m_start")->click();
        m_page->hide();
        // The stop (or the start it waits for) is on its way.
        EXPECT_TRUE(m_page->IsTestUnderway()) << running;
        if (!running)
            m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
        ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Idle; })) << running;
        EXPECT_FALSE(m_page->IsPolling()) << running;
        EXPECT_FALSE(m_page->IsTestUnderway()) << running;
        EXPECT_EQ(LastStatus(), "RsrpRsrq RX test stopped.") << running;
        m_reports->fetches.clear();
        m_page->show();
        EXPECT_FALSE(m_page->IsPolling()) << running;
    }
}

// Left while Reset Counter runs on a running test: the test stops once the reset has answered.
TEST_F(ReportPollingPageTest, APageLeftDuringAResetOfARunningTestStopsAfterTheReset)
{
    StartRunning();
    Button("resetPushButton")->click();
    ASSERT_EQ(m_page->State(), CReportPollingPage::EState::Resetting);
    m_page->Slot_TriggerStopTest();
    EXPECT_TRUE(m_page->IsTestUnderway());
    ASSERT_EQ(m_reports->resets.size(), 1);
    m_reports->resets.takeFirst()(SEachItemOperationResult{});
    ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Idle; }));
    EXPECT_FALSE(m_page->IsPolling());
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test stopped.");
}

TEST_F(ReportPollingPageTest, ClearEmptiesTheTableWhileNoTestRuns)
{
    EXPECT_TRUE(Button("clearPushButton")->isEnabled());
    StartRunning();
    EXPECT_FALSE(Button("clearPushButton")->isEnabled());
    m_page->Poll();
    AnswerPoll(Numbers(4));
    m_page->Poll();  // still outstanding when the test stops and the table is cleared
    Stop();
    ASSERT_TRUE(Button("clearPushButton")->isEnabled());
    m_busy->clear();
    Button("clearPushButton")->click();
    ASSERT_EQ(m_reports->cleans.size(), 1);
    m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
    EXPECT_EQ(Table()->rowCount(), 0);
    AnswerPoll(Numbers(6));
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_TRUE(m_busy->isEmpty());
}

// The clean's answer is logged under the name the page gives it, once per answer.
TEST_F(ReportPollingPageTest, ACleanAnswerLogsThePagesOwnName)
{
    CLogCapture log(QString::fromUtf8("quil.framework.gui.debug=true"));
    Button("clearPushButton")->click();
    ASSERT_EQ(m_reports->cleans.size(), 1);
    EXPECT_EQ(log.CountOf(QString::fromUtf8("Slot_PollingRxCleanDone")), 0);
    m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
    EXPECT_EQ(log.CountOf(QString::fromUtf8("Slot_PollingRxCleanDone")), 1);
}

// The page that sets its buttons per event: Stop is on from the Start and Reset Counter clicks,
// Reset Counter and Clear only while no test runs.
class ReportPollingExplicitButtonsTest : public ReportPollingPageTest {
protected:
    bool ExplicitButtons() const override { return true; }
    // Start, Stop, Reset Counter, Clear.
    QList<bool> AllButtons() { return Buttons() << Button("clearPushButton")->isEnabled(); }
    void AnswerStop(int code)
    {
        SEachItemOperationResult result;
        result.m_resultCode = code;
        emit m_reports->Signal_TestStopDone(result);
    }
    void AnswerReset(int code)
    {
        ASSERT_EQ(m_reports->resets.size(), 1);
        SEachItemOperationResult result;
        result.m_resultCode = code;
        m_reports->resets.takeFirst()(result);
    }
    void WaitIdle() { ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == CReportPollingPage::EState::Idle; })); }
};

TEST_F(ReportPollingExplicitButtonsTest, EachEventSetsTheButtons)
{
    using EState = CReportPollingPage::EState;
    const int kError = EQuilAppStatusCode_General_Error;
    const struct {
        const char* event;
        std::function<void()> act;
        QList<bool> buttons;  // Start, Stop, Reset Counter, Clear
        EState state;
        bool polling;
    } steps[] = {
        {"constructed", [] {}, {true, false, true, true}, EState::Idle, false},
        {"DisableControls", [&] { m_page->DisableControls(); }, {false, false, false, false}, EState::Idle, false},
        {"EnableControls", [&] { m_page->EnableControls(); }, {true, false, true, true}, EState::Idle, false},
        {"Start clicked", [&] { Button("m_start")->click(); }, {false, true, false, false}, EState::Starting, false},
        {"test done, success",
         [&] {
             m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
             ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == EState::Running; }));
         },
         {false, true, false, false}, EState::Running, true},
        {"Stop clicked", [&] { Button("m_stop")->click(); }, {false, false, false, false}, EState::Stopping, true},
        {"stop done, failure", [&] { AnswerStop(kError); }, {false, true, false, false}, EState::Running, true},
        {"DisableControls while running", [&] { m_page->DisableControls(); }, {false, false, false, false}, EState::Running, true},
        {"stop triggered on a locked page", [&] { m_page->Slot_TriggerStopTest(); }, {false, false, false, false},
         EState::Running, true},
        // The running test keeps its Stop.
        {"EnableControls while running", [&] { m_page->EnableControls(); }, {false, true, false, false}, EState::Running, true},
        {"Stop clicked and done",
         [&] {
             Button("m_stop")->click();
             AnswerStop(0);
         },
         {true, false, true, true}, EState::Idle, false},
        {"Reset Counter clicked", [&] { Button("resetPushButton")->click(); }, {false, true, false, false}, EState::Resetting,
         false},
        {"reset done, failure", [&] { AnswerReset(kError); }, {true, false, true, true}, EState::Idle, false},
        {"Reset Counter clicked again", [&] { Button("resetPushButton")->click(); }, {false, true, false, false},
         EState::Resetting, false},
        {"reset done, success", [&] { AnswerReset(0); }, {true, false, true, true}, EState::Idle, false},
        {"test done, failure",
         [&] {
             Core().SetTestResult(kError, QString::fromUtf8("no cell"));
             Button("m_start")->click();
             WaitIdle();
             Core().SetTestResult(0, QString());
             m_reports->cleans.clear();
         },
         {true, false, true, true}, EState::Idle, false},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(AllButtons(), step.buttons) << step.event;
        EXPECT_EQ(m_page->State(), step.state) << step.event;
        EXPECT_EQ(m_page->IsPolling(), step.polling) << step.event;
    }
    // Every box came from a failure step: the stop, the reset and the start.
    EXPECT_EQ(m_boxes.Boxes().size(), 3);
}

// A stop that fails on a hidden page leaves the test running but polled no more; shown again,
// the page polls it again.
TEST_F(ReportPollingExplicitButtonsTest, AHiddenPageWhoseStopFailsSendsNoPoll)
{
    StartRunning();
    m_page->hide();
    ASSERT_EQ(m_page->State(), CReportPollingPage::EState::Stopping);
    AnswerStop(EQuilAppStatusCode_General_Error);
    EXPECT_EQ(m_page->State(), CReportPollingPage::EState::Running);
    EXPECT_FALSE(m_page->IsPolling());
    m_page->show();
    EXPECT_TRUE(m_page->IsPolling());
    Button("m_stop")->click();
    AnswerStop(0);
    EXPECT_FALSE(m_page->IsPolling());
}

// A Stop pressed before the target has answered the start goes out once the start is confirmed,
// so it cannot overtake the start on the pool and leave the test running unseen.
TEST_F(ReportPollingExplicitButtonsTest, AStopPressedWhileStartingStopsTheConfirmedTest)
{
    Button("m_start")->click();
    Button("m_stop")->click();
    EXPECT_EQ(AllButtons(), (QList<bool>{false, false, false, false}));
    m_reports->cleans.takeFirst().done(SEachItemOperationResult{}, Text(Model({})));
    WaitIdle();
    EXPECT_FALSE(m_page->IsPolling());
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test stopped.");
    EXPECT_EQ(AllButtons(), (QList<bool>{true, false, true, true}));
    EXPECT_EQ(m_busy->last().at(0).toBool(), false);
}

// Stop is on while a reset is open; the reset's answer then leaves the buttons to the stop.
TEST_F(ReportPollingExplicitButtonsTest, AStopDuringAResetOwnsTheButtonsUntilItsAnswer)
{
    Button("resetPushButton")->click();
    Button("m_stop")->click();
    AnswerReset(0);
    EXPECT_EQ(AllButtons(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(m_page->State(), CReportPollingPage::EState::Stopping);
    WaitIdle();
    EXPECT_EQ(AllButtons(), (QList<bool>{true, false, true, true}));
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test stopped.");
}

// Report fetches queue behind the user's operations on the pool.
TEST(ReportPollingControllerTest, UserOperationsOvertakeQueuedPolls)
{
    // One worker, held busy while the jobs queue: they then run one by one in priority order.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->waitForDone();
    const int previousThreads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const int threads = 1;
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    std::atomic<int> blocked{0};
    for (int i = 0; i < threads; ++i) {
        pool->start([&] {
            ++blocked;
            std::unique_lock<std::mutex> lock(mutex);
            release.wait(lock, [&] { return released; });
        });
    }
    ASSERT_TRUE(QuilWaitFor([&] { return blocked == threads; }));
    QStringList order;
    std::mutex orderMutex;
    auto record = [&](const char* what) {
        std::lock_guard<std::mutex> lock(orderMutex);
        order << QLatin1String(what);
    };
    CReportPollingController::SReportCalls calls;
    calls.fetch = [&](const std::string& m) { record("fetch"); return CReportPollingController::SAnswer{0, {}, m}; };
    calls.clean = [&](const std::string& m) { record("clean"); return CReportPollingController::SAnswer{0, {}, m}; };
    calls.resetCounter = [&] { record("reset"); return CReportPollingController::SAnswer{}; };
    int answers = 0;
    {
        CReportPollingController controller(CTestRadioBenchCore::GetInstance(), calls);
        controller.FetchReportStart("{}", [&](SEachItemOperationResult, std::string) { ++answers; });
        controller.ResetCounterStart([&](SEachItemOperationResult) { ++answers; });
        controller.CleanReportStart("{}", [&](SEachItemOperationResult, std::string) { ++answers; });
        {
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        release.notify_all();
        ASSERT_TRUE(QuilWaitFor([&] { return answers == 3; }));
    }
    pool->waitForDone();
    pool->setMaxThreadCount(previousThreads);
    EXPECT_EQ(order, (QStringList{"reset", "clean", "fetch"}));
}

}  // namespace
