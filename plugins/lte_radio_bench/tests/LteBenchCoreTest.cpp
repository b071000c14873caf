// The LTE core of the plug-in: pages per generation, the page models, the test dispatch on the
// simulated handset, and device calls serialised per core with each result's own message.
#include <thread>

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "connection/CConnectionCtrl.h"
#include "framework/JsonModelPath.h"
#include "LtePageFixture.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

class LteBenchCoreTest : public CConnectedTest {
protected:
    static CLteBenchCore* Core() { return CLteBenchCore::GetInstance(); }
    void ConnectProfile(const QString& name)
    {
        UseProfileFile(quiltest::SourceDir() + QStringLiteral("/examples/profiles/") + name + QStringLiteral(".ini"));
        Connect();
    }
    std::string LteText(int bandInfoVersion, const std::string& extra = std::string())
    {
        return "[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = " +
               std::to_string(bandInfoVersion) + "\nBands = 1, 3, 7\nPrimaryRoutes = 1:10, 3:30, 7:70\n" + extra;
    }
};

TEST_F(LteBenchCoreTest, EachExampleHandsetGetsThePagesOfItsGeneration)
{
    struct SCase {
        const char* profile;
        const char* version;
        int pageCount;
        const char* secondPage;
        const char* lastPage;
    };
    const SCase cases[] = {
        {"lte-band", "V0", 13, "CLteTadcDockWidget", "CLteMipiPaDockWidget"},
        {"lte-ca", "V1", 13, "CLteTadcDockWidget", "CLteMipiPaDockWidget"},
        {"lte-ca-v2", "V2", 13, "CLteRssiDockWidgetV2", "CLteMipiPaDockWidget"},
        {"lte-ca-v3", "V3", 14, "CLteRssiDockWidgetV3", "CLteMipiPaDockWidget"},
        {"lte-ca-v5", "V5", 14, "CLteRssiDockWidgetV5", "CLteMipiPaDockWidget"},
        {"lte-v7", "V7", 10, "CLteRssiDockWidgetV7", "CLtePuschTxDockWidgetV7"},
    };
    for (const SCase& c : cases) {
        ResetCapabilityCaches();
        ConnectProfile(QString::fromLatin1(c.profile));
        const QStringList pages = Core()->GetAllSupportPage();
        EXPECT_EQ(Core()->GetLteVersionInfo(), QLatin1String(c.version)) << c.profile;
        ASSERT_EQ(pages.size(), c.pageCount) << c.profile << pages.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(pages.first(), QStringLiteral("CLteAfcDockWidget")) << c.profile;
        EXPECT_EQ(pages.at(1), QLatin1String(c.secondPage)) << c.profile;
        EXPECT_EQ(pages.last(), QLatin1String(c.lastPage)) << c.profile;
    }
}

TEST_F(LteBenchCoreTest, TheAfcModelOfEachGenerationComesFromItsResource)
{
    ConnectProfile(QStringLiteral("lte-ca-v5"));
    const QJsonObject v5 = QJsonDocument::fromJson(QByteArray::fromStdString(Core()->GetDataModel(QStringLiteral("AFC Control")))).object();
    EXPECT_EQ(v5.value(QStringLiteral("modelName")).toString(), QStringLiteral("Afc Control"));
    EXPECT_EQ(QJsonDocument(v5).toJson().count("Cal Result"), 0);
    // A name outside the page table is the AFC page.
    EXPECT_EQ(Core()->GetDataModel(QStringLiteral("No Such Page")), Core()->GetDataModel(QStringLiteral("AFC Control")));
    EXPECT_EQ(Core()->GetDataModel(QStringLiteral("Temperature ADC")), "{}");  // V5 has no TADC page

    ResetCapabilityCaches();
    ConnectProfile(QStringLiteral("lte-v7"));
    EXPECT_NE(Core()->GetDataModel(QStringLiteral("AFC Control")).find("Cal Result"), std::string::npos);
}

TEST_F(LteBenchCoreTest, DispatchSendsEachTestsRecordsAndReportsItsOutcome)
{
    ConnectWith(LteText(4, "[LteRfTest]\nContRxV5Status = 14\n"));
    const std::string forced =
        ToCompactModelText(MakeLtePage({{1, QStringLiteral("forcedMode"), QStringLiteral("true"), {}},
                                        {1, QStringLiteral("route"), QStringLiteral("10"), {}}}));
    CLteBenchCore::SResult r = Core()->RunTest(QStringLiteral("Continuous RX"), forced);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.message, QStringLiteral("ContRx V5 command failed!\n Error code: NO_PCC_TX_BAND"));
    EXPECT_EQ(CountOf("QuilCore_LTE_StartContRxV5"), 1);

    quilsim::ClearJournal();
    r = Core()->RunTest(QStringLiteral("Rx Pathloss"), "{}");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.model.empty());
    EXPECT_TRUE(quilsim::Journal().empty());

    const std::string afc = ToCompactModelText(MakeLtePage({{1, QStringLiteral("band"), QStringLiteral("3"), {}},
                                                            {1, QStringLiteral("txPowerValue"), QStringLiteral("23.5"), {}}}));
    r = Core()->RunTest(QStringLiteral("AFC Control"), afc);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(CountOf("QuilCore_LTE_AfcControlTest", "req=ff030000000000000000" "8017"), 1);
    r = Core()->RunFetchPdValue(ToCompactModelText(MakeLtePage({{1, QStringLiteral("pdValue"), QStringLiteral("x"), {}, true}})));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Core()->RunStop().code, 0);
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop", "stopped=11023"), 1);

    InjectFaults("QuilCore_LTE_AfcControlTest=5");
    r = Core()->RunTest(QStringLiteral("Something Else"), afc);  // served as the AFC page
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.message, QStringLiteral("QUIL_RESULT = ") + ErrorText(5));
}

TEST_F(LteBenchCoreTest, TadcGivesTheAverageOrError)
{
    QJsonObject page = MakeLtePage({{1, QStringLiteral("count"), QStringLiteral("10"), {}}});
    QJsonObject response{{QStringLiteral("group1"),
                          QJsonObject{{QStringLiteral("memberProperty"),
                                       QJsonObject{{QStringLiteral("adc"),
                                                    QJsonObject{{QStringLiteral("trait"),
                                                                 QJsonObject{{QStringLiteral("defaultValue"), QStringLiteral("0")}}}}}}}}}};
    QJsonObject cmdIf = page.value(QStringLiteral("cmdIf")).toObject();
    cmdIf.insert(QStringLiteral("response"), response);
    page.insert(QStringLiteral("cmdIf"), cmdIf);
    const std::string request = ToCompactModelText(page);

    ConnectWith(LteText(0, "[LteRfTest]\nTadcReading = 1234\n"));
    CLteBenchCore::SResult r = Core()->RunTest(QStringLiteral("Temperature ADC"), request);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.model.find("\"defaultValue\":\"1234\""), std::string::npos) << r.model;

    ConnectWith(LteText(0, "[LteRfTest]\nTadcValid = false\n"));
    r = Core()->RunTest(QStringLiteral("Temperature ADC"), request);
    EXPECT_EQ(r.code, 203);
    EXPECT_NE(r.model.find("\"defaultValue\":\"Error\""), std::string::npos) << r.model;
}

TEST_F(LteBenchCoreTest, QueuedTestsNeverInterleaveTheirCommandsAndKeepTheirOwnMessages)
{
    // V1 continuous RX sends two commands; an AFC test queued beside it must not land between
    // them, and its failure text must not reach the other test's result.
    ConnectWith(LteText(0, "CaVersion = 1\n[LteRfTest]\nLatencyMs = 30\n"));
    InjectFaults("QuilCore_LTE_AfcControlTest=5");
    QSignalSpy done(Core(), &CLteBenchCore::Signal_TestDone);
    const std::string contRx = ToCompactModelText(
        MakeLtePage({{2, QStringLiteral("band"), QStringLiteral("1"), {}},
                     {2, QStringLiteral("dlBandwidth"), QStringLiteral("5M"), {QStringLiteral("1.4M"), QStringLiteral("5M")}}}));
    Core()->TestStart(QStringLiteral("Continuous RX"), contRx);
    Core()->TestStart(QStringLiteral("AFC Control"), "{}");
    ASSERT_TRUE(QuilWaitFor([&] { return done.size() == 2; }, 10000));

    std::vector<std::string> order;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function.rfind("QuilCore_LTE_", 0) == 0)
            order.push_back(e.function);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_NE(order[1], "QuilCore_LTE_AfcControlTest") << "the AFC command came between the RX commands";

    for (const QList<QVariant>& signal : done) {
        const auto result = signal.at(0).value<SEachItemOperationResult>();
        if (result.m_itemName == QLatin1String("AFC Control")) {
            EXPECT_EQ(result.m_resultCode, 3);
            EXPECT_EQ(result.m_message, QStringLiteral("QUIL_RESULT = ") + ErrorText(5));
        } else {
            EXPECT_EQ(result.m_resultCode, 0);
            EXPECT_EQ(result.m_message, QString());
        }
    }
}

TEST_F(LteBenchCoreTest, AStopReachesTheTargetWhileATestWaitsForItsCommand)
{
    ConnectWith(LteText(0));
    quilsim::BlockUntilCancelled("QuilCore_LTE_StartContRx");
    QSignalSpy testDone(Core(), &CLteBenchCore::Signal_TestDone);
    QSignalSpy stopDone(Core(), &CLteBenchCore::Signal_TestStopDone);
    Core()->TestStart(QStringLiteral("Continuous RX"), "{}");
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 10000));
    Core()->TestStop();
    ASSERT_TRUE(QuilWaitFor([&] { return stopDone.size() == 1; }, 10000));
    EXPECT_EQ(testDone.size(), 0);
    QuilConn_CancelAllBlockingCall(CConnectionCtrl::GetConnectionContext());
    ASSERT_TRUE(QuilWaitFor([&] { return testDone.size() == 1; }, 10000));
    EXPECT_EQ(testDone.at(0).at(0).value<SEachItemOperationResult>().m_resultCode, 3);
}

}  // namespace
