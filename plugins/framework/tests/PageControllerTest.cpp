// The per-page controller: page list and models from the core, a test run on the pool and
// relayed once on the GUI thread, the stop, and a controller deleted with its jobs in flight.
#include "ShellFixtures.h"

#include "framework/shell/CRadioBenchCore.h"
#include "testsupport/QuilThreadSpy.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <atomic>
#include <future>
#include <memory>

namespace {

class PageControllerTest : public CShellTest {
protected:
    CRadioBenchCore m_controller{CTestRadioBenchCore::GetInstance()};
};

TEST_F(PageControllerTest, PageListAndModelsComeFromTheCore)
{
    Core().SetPages({"CTestRxPage", "CTestCalPage"});
    CThreadSpy list(&m_controller, &CRadioBenchCore::Signal_GetInitPageListDone);
    CThreadSpy models(&m_controller, &CRadioBenchCore::Signal_GetDataModelDone);

    m_controller.GetInitPageListStart();
    m_controller.GetDataModelStart("Test RX");
    m_controller.GetDataModelStart("No Such Page");
    ASSERT_TRUE(QuilWaitFor([&] { return list.count() == 1 && models.count() == 2; }));

    EXPECT_EQ(list.at(0).at(0).toStringList(), QStringList({"CTestRxPage", "CTestCalPage"}));
    // The two model requests may be answered in either order, so the answers are keyed by page
    // name before they are checked.
    QMap<QString, std::string> byPage;
    for (const QList<QVariant>& answer : models)
        byPage[answer.at(0).toString()] = answer.at(1).value<std::string>();
    const QJsonObject rx = QJsonDocument::fromJson(QByteArray::fromStdString(byPage["Test RX"])).object();
    EXPECT_EQ(rx.value("modelName").toString(), "Test RX");
    // An unknown page is answered too, with an empty JSON object; the wait above counts on that
    // second answer.
    EXPECT_EQ(byPage["No Such Page"], "{}");
}

TEST_F(PageControllerTest, ATestRunsOnThePoolAndItsCompletionIsRelayedOnceOnTheGuiThread)
{
    Core().SetTestResult(3, "Device said no.");
    int relays = 0;
    bool onGuiThread = false;
    SEachItemOperationResult relayed;
    std::string model;
    QObject::connect(&m_controller, &CRadioBenchCore::Signal_TestDone, &m_controller,
                     [&](SEachItemOperationResult result, std::string resultModel) {
                         ++relays;
                         onGuiThread = QThread::currentThread() == qApp->thread();
                         relayed = result;
                         model = resultModel;
                     });
    CThreadSpy coreDone(&Core(), &CTestRadioBenchCore::Signal_TestDone);
    // Set on the pool thread, after the controller's relay has been posted: the wait below waits
    // for it too, or a quick relay would find it not yet set.
    std::atomic<bool> coreOnPool{false};
    std::atomic<bool> coreAnswered{false};
    QObject guard;  // ends the connection below with the test
    // The direct connection runs this lambda in the thread that emits the signal, which is what
    // the test wants to know. A queued one would run it on the GUI thread and tell nothing about
    // the pool.
    QObject::connect(&Core(), &CTestRadioBenchCore::Signal_TestDone, &guard,
                     [&] {
                         coreOnPool = QThread::currentThread() != qApp->thread();
                         // Stored after coreOnPool, so a GUI thread that sees this flag set also
                         // sees the final value of the other. Swapping the two stores would let
                         // the check below read coreOnPool too early.
                         coreAnswered = true;
                     },
                     Qt::DirectConnection);

    m_controller.TestStart("Test RX", R"({"cmdIf":{"request":{"group1":{"memberValue":{"power":"-70.0"}}},)"
                                      R"("response":{"group1":{"memberProperty":{"rssi":{"trait":{"defaultValue":"-"}}}}}}})");
    ASSERT_TRUE(QuilWaitFor([&] { return relays == 1 && coreAnswered && coreDone.count() == 1; }));
    EXPECT_TRUE(coreOnPool);
    EXPECT_TRUE(onGuiThread);
    EXPECT_EQ(relayed.m_itemName, "Test RX");
    EXPECT_EQ(relayed.m_resultCode, 3);
    EXPECT_EQ(relayed.m_message, "Device said no.");
    // The test core answers with the requested power less 0.5, so -70.0 comes back as -70.5 in
    // place of the "-" that the request carried. The failing result code does not hold the model
    // back.
    EXPECT_NE(model.find("\"defaultValue\":\"-70.5\""), std::string::npos) << model;

    // A completion that belongs to no request of this controller is not taken.
    Core().EmitStrayTestDone();
    QCoreApplication::processEvents();
    // The second count shows that the stray completion was really sent and delivered, so the relay
    // count staying at 1 means that the controller turned it down.
    EXPECT_EQ(coreDone.count(), 2);
    EXPECT_EQ(relays, 1);
}

TEST_F(PageControllerTest, ControllersWaitingOnOneCoreEachTakeTheirOwnAnswer)
{
    // Both requests reach the core before either answers: each controller still gets the
    // answer to its own request, once.
    const auto request = [](const char* power) {
        return std::string(R"({"cmdIf":{"request":{"group1":{"memberValue":{"power":")") + power +
               R"("}}},"response":{"group1":{"memberProperty":{"rssi":{"trait":{"defaultValue":"-"}}}}}}})";
    };
    CRadioBenchCore second(CTestRadioBenchCore::GetInstance());
    CThreadSpy firstDone(&m_controller, &CRadioBenchCore::Signal_TestDone);
    CThreadSpy secondDone(&second, &CRadioBenchCore::Signal_TestDone);
    CThreadSpy firstStopped(&m_controller, &CRadioBenchCore::Signal_TestStopDone);
    CThreadSpy secondStopped(&second, &CRadioBenchCore::Signal_TestStopDone);
    // Held tests start but do not answer. That keeps both requests open at the same time, where a
    // controller that took the first completion to arrive could pick up the wrong one.
    Core().HoldTests(true);
    m_controller.TestStart("Test RX", request("-70.0"));
    second.TestStart("Test RX", request("-30.0"));
    ASSERT_TRUE(QuilWaitFor([&] { return Core().TestStartCount() == 2; }));
    // The stop is answered while both tests are still held, so it does not queue behind them. Its
    // signal must reach the second controller alone, as the zero for the first one checks below.
    second.TestStop();
    ASSERT_TRUE(QuilWaitFor([&] { return secondStopped.count() == 1; }));
    Core().HoldTests(false);
    ASSERT_TRUE(QuilWaitFor([&] { return firstDone.count() == 1 && secondDone.count() == 1; }));
    // The wait above ends as soon as both counts are 1. Draining the pool and the event loop gives
    // a surplus answer the chance to arrive before the counts are checked again.
    Core().WaitForTests();
    QCoreApplication::processEvents();

    EXPECT_EQ(firstDone.count(), 1);
    EXPECT_EQ(secondDone.count(), 1);
    EXPECT_EQ(firstStopped.count(), 0);
    const std::string first = firstDone.at(0).at(1).value<std::string>();
    const std::string other = secondDone.at(0).at(1).value<std::string>();
    EXPECT_NE(first.find("\"defaultValue\":\"-70.5\""), std::string::npos) << first;
    EXPECT_NE(other.find("\"defaultValue\":\"-30.5\""), std::string::npos) << other;
}

TEST_F(PageControllerTest, ATestOfAPageOutsideTheCoresTableIsRefused)
{
    // Page names are matched whole and with their case: "test rx" differs from a known name only
    // in case, and "Test Cal" is only the beginning of one.
    const char* const names[] = {"No Such Page", "", "test rx", "Test Cal"};
    for (const char* name : names) {
        CThreadSpy done(&m_controller, &CRadioBenchCore::Signal_TestDone);
        m_controller.TestStart(name, "{}");
        ASSERT_TRUE(QuilWaitFor([&] { return done.count() == 1; })) << name;
        const auto result = done.at(0).at(0).value<SEachItemOperationResult>();
        EXPECT_EQ(result.m_resultCode, EQuilAppStatusCode_General_NotExecuted) << name;
        EXPECT_FALSE(result.m_message.isEmpty()) << name;
        // A refusal ends with the same signal as a finished test, carrying a message and an empty
        // model, so whoever waits for the answer is released.
        EXPECT_EQ(done.at(0).at(1).value<std::string>(), "{}") << name;
    }
    // Every page of the bench's list has its row.
    for (const QString& page : CTestRadioBenchCore::DefaultPages()) {
        bool found = false;
        for (const CTestRadioBenchCore::SPageRow& row : CTestRadioBenchCore::PageTable())
            found = found || (row.className != nullptr && page == QLatin1String(row.className));
        EXPECT_TRUE(found) << page.toStdString();
    }
}

TEST_F(PageControllerTest, AnAnswerAfterItsControllerIsGoneReachesNoOne)
{
    Core().HoldTests(true);
    auto controller = std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance());
    controller->TestStart("Test RX", "{}");
    ASSERT_TRUE(QuilWaitFor([&] { return Core().TestStartCount() == 1; }));
    // The test is still held and is released further down on this same thread, so the destructor
    // must not wait for the core's answer: it would never return. It may wait only for the
    // controller's own jobs.
    controller.reset();
    CThreadSpy coreDone(&Core(), &CTestRadioBenchCore::Signal_TestDone);
    Core().HoldTests(false);
    Core().WaitForTests();
    QCoreApplication::processEvents();
    EXPECT_EQ(coreDone.count(), 1);
}

TEST_F(PageControllerTest, AStopEndsWithItsOwnSignal)
{
    CThreadSpy stopped(&m_controller, &CRadioBenchCore::Signal_TestStopDone);
    m_controller.TestStop();
    ASSERT_TRUE(QuilWaitFor([&] { return stopped.count() == 1; }));
    EXPECT_EQ(stopped.at(0).at(0).value<SEachItemOperationResult>().m_itemName, "stop");
}

// A controller whose pages stop with a stop of its own (the NR RSRP and PUSCH pages).
class COwnStopController : public CRadioBenchCore {
public:
    using CRadioBenchCore::CRadioBenchCore;
    using CRadioBenchCore::RunTestStop;
    // Jobs may run code that belongs to this class, so they have to end before its part of the
    // object is gone; waiting in the base destructor would be too late.
    ~COwnStopController() override { WaitForJobs(); }
};

// Such a stop counts among the test requests in flight until it is answered, as the core's own
// stop does: a closing window waits for its answer.
TEST_F(PageControllerTest, AStopOfTheControllersOwnIsInFlightUntilItIsAnswered)
{
    COwnStopController controller(CTestRadioBenchCore::GetInstance());
    CThreadSpy stopped(&controller, &CRadioBenchCore::Signal_TestStopDone);
    std::promise<void> answer;
    // A shared_future can be copied into the closure, and the closure stays copyable; a plain
    // future can only be moved.
    std::shared_future<void> answered = answer.get_future().share();
    controller.RunTestStop([answered] {
        answered.wait();
        return SEachItemOperationResult{QStringLiteral("own stop"), 0, QString()};
    });
    // The stop cannot finish before set_value(), so the count of 1 does not depend on timing. It
    // has to be back at 0 by the time the answer is seen.
    EXPECT_EQ(controller.TestRequestsInFlight(), 1);
    answer.set_value();
    ASSERT_TRUE(QuilWaitFor([&] { return stopped.count() == 1; }));
    EXPECT_EQ(controller.TestRequestsInFlight(), 0);
    EXPECT_EQ(stopped.at(0).at(0).value<SEachItemOperationResult>().m_itemName, "own stop");
}

TEST_F(PageControllerTest, AControllerDeletedWithJobsInFlightWaitsForThem)
{
    auto controller = std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance());
    for (int i = 0; i < 20; ++i) {
        controller->GetDataModelStart("Test RX");
        controller->TestStart("Test RX", "{}");
        controller->GetInitPageListStart();
    }
    // Deleted right after 60 requests, without an event loop turn in between. Each round has one
    // TestStart(), so the count of 20 below shows that the destructor let every job reach the core
    // and dropped none.
    controller.reset();
    Core().WaitForTests();
    QCoreApplication::processEvents();
    EXPECT_EQ(Core().TestStartCount(), 20);
}

TEST_F(PageControllerTest, ResetGoesToTheCore)
{
    m_controller.TriggerResetAction();
    // Read without any wait, so the reset has to reach the core before TriggerResetAction()
    // returns.
    EXPECT_EQ(Core().ResetCount(), 1);
}

}  // namespace
