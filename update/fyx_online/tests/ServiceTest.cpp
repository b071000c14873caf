// The single-call exports: what reaches the caller's buffers, and what never reaches the trace.
#include "CKitRenewPeerTest.h"

#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/FyxInstance.h"
#include "fyx_online/FyxResultCodes.h"

#include <QJsonDocument>

#include <algorithm>

#include <cstring>
#include <vector>

namespace {

class ServiceTest : public CKitRenewPeerTest {};

TEST_F(ServiceTest, ExchangeDataLargerThanTheCallersBufferGivesTheNeededSizeAndLeavesTheBufferAlone)
{
    StartPeer(QJsonObject{{"exchangeSize", 300}});
    m_handle = CreateConnectionInstance("fyx-tests");
    ASSERT_TRUE(m_handle);
    char buffer[8];
    std::memset(buffer, 'k', sizeof buffer);
    char* address = buffer;
    int size = 4;
    EXPECT_EQ(Authentication(&m_handle, "tester", 6, &address, &size), S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR);
    EXPECT_EQ(size, 300);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "kkkkkkkk");

    std::vector<char> large(400, 'k');
    address = large.data();
    size = 400;
    EXPECT_EQ(Authentication(&m_handle, "tester", 6, &address, &size), 0);
    EXPECT_EQ(size, 300);
    EXPECT_EQ(std::string(large.data(), 300), std::string(300, 'x'));
    EXPECT_EQ(std::string(large.data() + 300, 100), std::string(100, '\0')) << "zeroed over its old capacity";
}

TEST_F(ServiceTest, AuthenticationBytesAndExchangeDataNeverReachTheTrace)
{
    StartPeer(QJsonObject{{"exchange", "EXCHANGE-SECRET"}});
    m_handle = CreateConnectionInstance("fyx-tests");
    ASSERT_TRUE(m_handle);
    char buffer[64] = {};
    char* address = buffer;
    int size = sizeof buffer;
    const std::string secret = "PASSWORD-123";
    ASSERT_EQ(Authentication(&m_handle, secret.c_str(), static_cast<int>(secret.size()), &address, &size), 0);
    EXPECT_EQ(std::string(buffer, size), "EXCHANGE-SECRET");
    EXPECT_TRUE(HasLine("Auth:"));
    EXPECT_TRUE(HasLine("Authentication::Authenticate Success\n"));
    for (const std::string& fragment : {secret, std::string("UEFTU1dPUkQtMTIz"), std::string("EXCHANGE-SECRET"),
                                        std::string("0x50 ")})
        EXPECT_EQ(CountContaining(fragment), 0) << fragment;
    // Nor does either stay in the connection's message buffer after the call.
    const std::string raw(m_handle->service->buf, sizeof m_handle->service->buf);
    EXPECT_EQ(raw.find("UEFTU1dPUkQtMTIz"), std::string::npos);
    EXPECT_EQ(raw.find("RVhDSEFOR0UtU0VDUkVU"), std::string::npos);
}

struct SCallCase {
    const char* name;
    const char* scenario; // JSON
    int result;
    int sizeAfter;        // the size variable after the call (capacity 16 before)
    const char* bytes;    // the buffer's first sizeAfter bytes, or nullptr when untouched
    const char* traceLine;
};

class VersionListTest : public CKitRenewPeerTest, public ::testing::WithParamInterface<SCallCase> {};

TEST_P(VersionListTest, CopiesOnlyWhatTheAnswerCarriesAndFits)
{
    const SCallCase& c = GetParam();
    StartPeer(QJsonDocument::fromJson(c.scenario).object());
    m_handle = CreateConnectionInstance("fyx-tests");
    ASSERT_TRUE(m_handle);
    ClearDebugLines();
    char buffer[16];
    std::memset(buffer, 'k', sizeof buffer);
    char* address = buffer;
    int size = sizeof buffer;
    EXPECT_EQ(GetVersionInfoList(&m_handle, &address, &size), c.result);
    EXPECT_EQ(size, c.sizeAfter);
    if (c.bytes)
        EXPECT_EQ(std::string(buffer, size), c.bytes);
    else
        EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(16, 'k'));
    EXPECT_TRUE(HasLine(c.traceLine)) << c.traceLine;
}

std::vector<VersionListTest::ParamType> AnswersOfVersionListTest()
{
    return {
        SCallCase{"List", R"({"versions": "tool 1.2.3"})", 0, 10, "tool 1.2.3",
                  "GetLatestVersionInfo::GetVersionInfoList Success\n"},
        SCallCase{"EmptyList", R"({"versions": ""})", 0, 0, "", "GetLatestVersionInfo::GetVersionInfoList Success\n"},
        SCallCase{"TooLong", R"({"versions": "0123456789abcdefXYZ"})", S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR, 19, nullptr,
                  "\"S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR\"(1004).\n"},
        SCallCase{"ServiceCode", R"({"versions": "x", "replies": {"GetVersionInfoList": {"*": {"returnCode": 7000}}}})",
                  7000, 16, nullptr, "GetLatestVersionInfo::GetVersionInfoList Failed \"S_SERVER_PERMISSION_DENIED\"(7000).\n"},
        SCallCase{"NoList", R"({"replies": {"GetVersionInfoList": {"*": {"omit": ["clientVersionInfoList"]}}}})", 0,
                  16, nullptr, "There's No client message from server.\n"},
        SCallCase{"NoResultRecord", R"({"replies": {"GetVersionInfoList": {"*": {"omitResult": true}}}})",
                  S_INVOKE_SERVICE_ERROR, 16, nullptr,
                  "GetLatestVersionInfo::GetVersionInfoList has no result \"S_INVOKE_SERVICE_ERROR\"(1001).\n"}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Answers, VersionListTest,
    ::testing::ValuesIn(AnswersOfVersionListTest()),
    [](const ::testing::TestParamInfo<SCallCase>& info) { return std::string(info.param.name); });

TEST_F(ServiceTest, ExchangeSizeBeyondTheCarriedBytesFailsWithoutCopying)
{
    StartPeer(QJsonObject{{"replies", QJsonObject{{"Authenticate", QJsonObject{{"*", QJsonObject{
        {"setBase64", QJsonObject{{"exchangeInfo", "abc"}}}, {"set", QJsonObject{{"exchangeInfoSize", 5000}}}}}}}}}});
    m_handle = CreateConnectionInstance("fyx-tests");
    ASSERT_TRUE(m_handle);
    char buffer[8000];
    std::memset(buffer, 'k', sizeof buffer);
    char* address = buffer;
    int size = sizeof buffer;
    EXPECT_EQ(Authentication(&m_handle, "tester", 6, &address, &size), S_INVOKE_SERVICE_ERROR);
    EXPECT_EQ(size, 8000);
    EXPECT_EQ(buffer[0], 'k');
}

TEST_F(ServiceTest, InstantLogSendsTheTextAndTracesItsFirstBytes)
{
    StartPeer();
    ASSERT_TRUE(Connect());
    ClearDebugLines();
    EXPECT_EQ(InstantLog(&m_handle, "Hi there", 8), 0);
    const QVector<QJsonObject> logs = TransactionsOf("InstantLog");
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0].value("fields").toObject().value("clientLogInfo").toString(), "Hi there");
    EXPECT_EQ(logs[0].value("fields").toObject().value("clientLogInfoSize").toInt(), 8);
    const std::vector<std::string> expected = {"InstantLog:", "0x48 ", "0x69 ", "0x20 ", "0x74 ", "\n"};
    const std::vector<std::string> lines = DebugLines();
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
    EXPECT_TRUE(HasLine("InstantLog::InstantLog Success\n"));
}

} // namespace
