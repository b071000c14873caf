// The per-page controller: page list and models from the core, a test run on the pool and
// relayed once on the GUI thread, the stop, and a controller deleted with its jobs in flight.
#include "ShellFixtures.h"

#include "framework/CRadioBenchCore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>

#include <memory>

namespace {

class PageControllerTest : public CShellTest {
protected:
    CRadioBenchCore m_controller{CTestRadioBenchCore::GetInstance()};
};

TEST_F(PageControllerTest, PageListAndModelsComeFromTheCore)
{
    Core().SetPages({"CTestRxPage", "CTestCalPage"});
    QSignalSpy list(&m_controller, &CRadioBenchCore::Signal_GetInitPageListDone);
    QSignalSpy models(&m_controller, &CRadioBenchCore::Signal_GetDataModelDone);

    m_controller.GetInitPageListStart();
    m_controller.GetDataModelStart("Test RX");
    m_controller.GetDataModelStart("No Such Page");
    ASSERT_TRUE(QuilWaitFor([&] { return list.count() == 1 && models.count() == 2; }));

    EXPECT_EQ(list.at(0).at(0).toStringList(), QStringList({"CTestRxPage", "CTestCalPage"}));
    QMap<QString, std::string> byPage;
    for (const QList<QVariant>& answer : models)
        byPage[answer.at(0).toString()] = answer.at(1).value<std::string>();
    const QJsonObject rx = QJsonDocument::fromJson(QByteArray::fromStdString(byPage["Test RX"])).object();
    EXPECT_EQ(rx.value("modelName").toString(), "Test RX");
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
    QSignalSpy coreDone(&Core(), &CTestRadioBenchCore::Signal_TestDone);
    bool coreOnPool = false;
    QObject guard;  // ends the connection below with the test
    QObject::connect(&Core(), &CTestRadioBenchCore::Signal_TestDone, &guard,
                     [&] { coreOnPool = QThread::currentThread() != qApp->thread(); }, Qt::DirectConnection);

    m_controller.TestStart("Test RX", R"({"cmdIf":{"request":{"group1":{"memberValue":{"power":"-70.0"}}},)"
                                      R"("response":{"group1":{"memberProperty":{"rssi":{"trait":{"defaultValue":"-"}}}}}}})");
    ASSERT_TRUE(QuilWaitFor([&] { return relays == 1; }));
    EXPECT_TRUE(coreOnPool);
    EXPECT_TRUE(onGuiThread);
    EXPECT_EQ(relayed.m_itemName, "Test RX");
    EXPECT_EQ(relayed.m_resultCode, 3);
    EXPECT_EQ(relayed.m_message, "Device said no.");
    EXPECT_NE(model.find("\"defaultValue\":\"-70.5\""), std::string::npos) << model;

    // A completion that belongs to no request of this controller is not taken.
    Core().EmitStrayTestDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(coreDone.count(), 2);
    EXPECT_EQ(relays, 1);
}

TEST_F(PageControllerTest, AStopEndsWithItsOwnSignal)
{
    QSignalSpy stopped(&m_controller, &CRadioBenchCore::Signal_TestStopDone);
    m_controller.TestStop();
    ASSERT_TRUE(QuilWaitFor([&] { return stopped.count() == 1; }));
    EXPECT_EQ(stopped.at(0).at(0).value<SEachItemOperationResult>().m_itemName, "stop");
}

TEST_F(PageControllerTest, AControllerDeletedWithJobsInFlightWaitsForThem)
{
    auto controller = std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance());
    for (int i = 0; i < 20; ++i) {
        controller->GetDataModelStart("Test RX");
        controller->TestStart("Test RX", "{}");
        controller->GetInitPageListStart();
    }
    controller.reset();
    Core().WaitForTests();
    QCoreApplication::processEvents();
    EXPECT_EQ(Core().TestStartCount(), 20);
}

TEST_F(PageControllerTest, ResetGoesToTheCore)
{
    m_controller.TriggerResetAction();
    EXPECT_EQ(Core().ResetCount(), 1);
}

}  // namespace
