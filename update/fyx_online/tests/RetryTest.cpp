// Retries of failed calls and the switch to a site's fixed address.
#include "CKitRenewPeerTest.h"

#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/FyxInstance.h"
#include "fyx_online/FyxResultCodes.h"

namespace {

class RetryTest : public CKitRenewPeerTest {};

QJsonObject Faults(const QString& operation, const QStringList& calls)
{
    QJsonObject replies;
    for (const QString& call : calls)
        replies.insert(call, QJsonObject{{"fault", QJsonObject{{"code", "SOAP-ENV:Receiver"}, {"reason", "busy"},
                                                               {"status", 500}}}});
    return QJsonObject{{"replies", QJsonObject{{operation, replies}}}};
}

TEST_F(RetryTest, AFailingCallIsMadeFourTimesWithThreeNotificationsAndNeverSwitchesOnAFault)
{
    StartPeer(Faults("InitConnection", {"*"}));
    EXPECT_EQ(CreateConnectionInstance("fyx-tests"), nullptr);
    EXPECT_EQ(TransactionsOf("InitConnection").size(), 4);
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_TRUE(HasLine("Execute " + std::to_string(attempt) + " times err(2)\n")) << attempt;
    EXPECT_EQ(CountContaining("Execute 4 times"), 0);
    EXPECT_TRUE(HasLine("Fail to invoke CreateConnectionInstance::InitConnection \"S_INVOKE_SERVICE_ERROR\"(1001).\n"));
    EXPECT_EQ(CountContaining("Connect to "), 0) << "a SOAP fault is no reason to switch";
    EXPECT_GE(CountContaining("SOAP 1.2 fault SOAP-ENV:Receiver[no subcode]\n\"busy\""), 1);
}

TEST_F(RetryTest, ACallThatSucceedsOnItsThirdTryGivesTheAnswer)
{
    StartPeer(Faults("InstantLog", {"0", "1"}));
    ASSERT_TRUE(Connect());
    EXPECT_EQ(InstantLog(&m_handle, "x", 1), 0);
    EXPECT_EQ(TransactionsOf("InstantLog").size(), 3);
    EXPECT_EQ(CountContaining("Execute "), 2);
}

TEST_F(RetryTest, WithoutRetriesAFailingCallIsMadeOnce)
{
    StartPeer(Faults("InstantLog", {"*"}));
    ASSERT_TRUE(Connect());
    m_handle->bRetryEnable = 0;
    EXPECT_EQ(InstantLog(&m_handle, "x", 1), S_INVOKE_SERVICE_ERROR);
    EXPECT_EQ(TransactionsOf("InstantLog").size(), 1);
    EXPECT_EQ(CountContaining("Execute "), 0);
}

TEST_F(RetryTest, ARefusedHostNameSwitchesTheInstanceToTheFixedAddressOnce)
{
    // Nothing listens on 127.0.0.3 (it answers ping as every loopback address does); the
    // stand-in listens on 127.0.0.1, the site's fixed address.
    StartPeer();
    WriteSettings("127.0.0.3", "127.0.0.1", "127.0.0.3", "127.0.0.1");
    ASSERT_TRUE(Connect());
    EXPECT_EQ(CountContaining("Execute "), 3);
    EXPECT_TRUE(HasLine("Connect to " + Endpoint("127.0.0.1") + " and try again\n"));
    EXPECT_EQ(m_handle->service->Endpoint(), Endpoint("127.0.0.1"));
    EXPECT_EQ(m_handle->service_fixIP, nullptr);
    EXPECT_EQ(m_handle->bRetryEnable, 0);
    EXPECT_EQ(TransactionsOf("InitConnection").size(), 1);
    EXPECT_EQ(InstantLog(&m_handle, "after the switch", 16), 0);
}

TEST_F(RetryTest, ASubstituteThatFailsInTurnStartsNoSecondSwitch)
{
    // Both the host name and the fixed address refuse: one switch is tried, then the call fails.
    StartPeer();
    WriteSettings("127.0.0.3", "127.0.0.4", "127.0.0.3", "127.0.0.4");
    EXPECT_EQ(CreateConnectionInstance("fyx-tests"), nullptr);
    EXPECT_EQ(CountContaining("Connect to "), 1);
    EXPECT_EQ(CountContaining("Fail to invoke CreateConnectionInstance::InitConnection"), 2);
    EXPECT_TRUE(Transactions().isEmpty());
}

} // namespace
