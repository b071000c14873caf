// Connecting: request checks, stage reports from the manager's own thread, link
// authentication, the report and the life of the context.
#include <cstring>
#include <vector>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include "SimFixture.h"

namespace {

// An answer computed with a key the target does not hold.
int AnswerWithOtherKey(void*, const std::uint8_t* challenge, std::uint32_t length, std::uint8_t* answer,
                       std::uint32_t* answerLength)
{
    const QByteArray mac = QMessageAuthenticationCode::hash(
        QByteArray(reinterpret_cast<const char*>(challenge), static_cast<int>(length)), "other key",
        QCryptographicHash::Sha256);
    std::memcpy(answer, mac.constData(), static_cast<std::size_t>(mac.size()));
    *answerLength = static_cast<std::uint32_t>(mac.size());
    return 0;
}

const char kLinkAuthProfile[] = "[Target]\nLinkAuthRequired = true\nLinkAuthKey = door key\n";

}  // namespace

using SimConnect = CSimFixture;

TEST_F(SimConnect, SmartPhoneConnectReportsStagesFromItsOwnThreadBeforeReturning)
{
    UseProfile("[Target]\nConnectStages = Open port, 4: Handshake, Ready\nTargetVersion = 3.4.5678\n"
               "RequiredToolVersion = 7\n");
    auto request = SpRequest();
    request->sp.input.baudrate[0] = 5;
    request->sp.input.baudrate[1] = 9;
    request->sp.input.baudrate[2] = 255;

    ASSERT_EQ(ConnectSp(*request), QUIL_CONN_OK);

    ASSERT_NE(request->context, nullptr);
    SCallbackRecord& record = Record();
    std::lock_guard<std::mutex> lock(record.mutex);
    EXPECT_EQ(record.mask, (1u << 0) | (1u << 4) | (1u << 5));
    EXPECT_EQ(record.names, (std::vector<std::string>{"Open port", "Handshake", "Ready"}));
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 50}, {0, 100}, {4, 0},  {4, 50},
                                                       {4, 100}, {5, 0}, {5, 50}, {5, 100}};
    EXPECT_EQ(record.progress, expected);
    ASSERT_FALSE(record.threads.empty());
    for (const std::thread::id& id : record.threads)
        EXPECT_NE(id, std::this_thread::get_id());

    EXPECT_EQ(request->report.final_baudrate, 9);
    EXPECT_EQ(request->report.quil_ver_required_by_target, 7);
    EXPECT_EQ(request->report.boot_quil_ret, 0);
    EXPECT_EQ(request->report.m_u4TargetMainVersion, 3u);
    EXPECT_EQ(request->report.m_u4TargetMinorVersion, 4u);
    EXPECT_EQ(request->report.m_u4TargetBuildNum, 5678u);

    const auto entries = EntriesOf("QuilConn_Connect");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].timeoutMs, 120000);
    EXPECT_NE(entries[0].detail.find("module=SP Connection Module"), std::string::npos);
}

TEST_F(SimConnect, FeaturePhoneConnect)
{
    auto request = FpRequest();
    ASSERT_EQ(ConnectFp(*request), QUIL_CONN_OK);
    int count = 0;
    EXPECT_EQ(QuilConn_GetMdNum(request->context, &count), QUIL_CONN_OK);
    EXPECT_EQ(count, 1);
    std::lock_guard<std::mutex> lock(Record().mutex);
    EXPECT_EQ(Record().progress.size(), 15u);
}

TEST_F(SimConnect, TargetThatDoesNotSpeakTheModuleStaysSilent)
{
    UseProfile("[Target]\nKind = ModemOnly\n");
    auto sp = SpRequest();
    EXPECT_EQ(ConnectSp(*sp), QUIL_CONN_TARGET_NO_RESPONSE);
    EXPECT_EQ(sp->context, nullptr);
    auto fp = FpRequest();
    EXPECT_EQ(ConnectFp(*fp), QUIL_CONN_OK);
}

struct SBadRequest {
    const char* name;
    void (*spoil)(SConnectRequest&);
    bool smartPhone;
};

void PrintTo(const SBadRequest& request, std::ostream* os)
{
    *os << request.name;
}

class SimConnectBadRequest : public CSimFixture, public ::testing::WithParamInterface<SBadRequest> {};

TEST_P(SimConnectBadRequest, IsRefusedAsInvalidArgument)
{
    auto request = GetParam().smartPhone ? SpRequest() : FpRequest();
    GetParam().spoil(*request);
    const int result = GetParam().smartPhone ? ConnectSp(*request) : ConnectFp(*request);
    EXPECT_EQ(result, QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(request->context, nullptr);
    std::lock_guard<std::mutex> lock(Record().mutex);
    EXPECT_TRUE(Record().progress.empty());
}

std::vector<SimConnectBadRequest::ParamType> CasesOfSimConnectBadRequest()
{
    return {
        SBadRequest{"BaudListWithoutEnd", [](SConnectRequest& r) { r.sp.input.baudrate[1] = 9; }, true},
        SBadRequest{"BaudListEmpty", [](SConnectRequest& r) { r.sp.input.baudrate[0] = 255; }, true},
        SBadRequest{"NoStopFlag", [](SConnectRequest& r) { r.sp.ptrs.stop_flag = nullptr; }, true},
        SBadRequest{"NoBootArg", [](SConnectRequest& r) { r.sp.ptrs.boot_arg = nullptr; }, true},
        SBadRequest{"NoBootArgPointers", [](SConnectRequest& r) { r.sp.ptrs.boot_arg_ptrs = nullptr; }, true},
        SBadRequest{"NoTimeout", [](SConnectRequest& r) { r.sp.input.ms_connect_timeout = 0; }, true},
        SBadRequest{"NoReport", [](SConnectRequest& r) { r.result.report = nullptr; }, true},
        SBadRequest{"FpNoStopFlag", [](SConnectRequest& r) { r.fp.ptrs.stop_flag = nullptr; }, false},
        SBadRequest{"FpBadProtocol", [](SConnectRequest& r) { r.fp.input.protocol = 16; }, false},
        SBadRequest{"FpBaudListWithoutEnd",
                    [](SConnectRequest& r) {
                        for (auto& code : r.fp.input.baudrate)
                            code = 9;
                    },
                    false}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimConnectBadRequest,
    ::testing::ValuesIn(CasesOfSimConnectBadRequest()),
    [](const ::testing::TestParamInfo<SBadRequest>& info) { return std::string(info.param.name); });

TEST_F(SimConnect, UnknownModuleAndNullArguments)
{
    auto request = SpRequest();
    EXPECT_EQ(QuilConn_Connect("XP Connection Module", &request->sp, &request->result), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_Connect(nullptr, &request->sp, &request->result), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_Connect("SP Connection Module", nullptr, &request->result), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_Connect("SP Connection Module", &request->sp, nullptr), QUIL_CONN_INVALID_ARGUMENT);
}

TEST_F(SimConnect, LinkAuthenticationWithTheRightKey)
{
    UseProfile(kLinkAuthProfile);
    auto request = SpRequest();
    ASSERT_EQ(ConnectSp(*request), QUIL_CONN_OK);
    ASSERT_EQ(EntriesOf("LinkAuth_AnswerChallenge").size(), 1u);
    EXPECT_EQ(EntriesOf("LinkAuth_AnswerChallenge")[0].result, 0);
    EXPECT_EQ(EntriesOf("LinkAuth_ReleaseAnswer").size(), 1u);
    EXPECT_NE(EntriesOf("QuilConn_Connect")[0].detail.find("linkAuth=ok"), std::string::npos);
}

TEST_F(SimConnect, LinkAuthenticationWithAWrongKeyFails)
{
    UseProfile(kLinkAuthProfile);
    auto request = SpRequest();
    request->bootPtrs.challenge_cb1 = &AnswerWithOtherKey;
    EXPECT_EQ(ConnectSp(*request), QUIL_CONN_AUTH_FAILED);
    EXPECT_EQ(request->context, nullptr);
    // The answer is released even when it was wrong.
    EXPECT_EQ(EntriesOf("LinkAuth_ReleaseAnswer").size(), 1u);
    // No stage after the handshake was reported.
    std::lock_guard<std::mutex> lock(Record().mutex);
    EXPECT_EQ(Record().progress.size(), 3u);
}

TEST_F(SimConnect, LinkAuthenticationWithoutAnyKeyFails)
{
    UseProfile("[Target]\nLinkAuthRequired = true\n");
    auto request = SpRequest();
    EXPECT_EQ(ConnectSp(*request), QUIL_CONN_AUTH_FAILED);
    ASSERT_EQ(EntriesOf("LinkAuth_AnswerChallenge").size(), 1u);
    EXPECT_EQ(EntriesOf("LinkAuth_AnswerChallenge")[0].result, QUIL_CONN_AUTH_FAILED);
}

TEST_F(SimConnect, LinkAuthenticationWithoutCallbacksFails)
{
    UseProfile(kLinkAuthProfile);
    auto request = SpRequest();
    request->bootPtrs.challenge_cb1 = nullptr;
    EXPECT_EQ(ConnectSp(*request), QUIL_CONN_AUTH_FAILED);
}

TEST_F(SimConnect, LinkKeyFromTheEnvironmentServesBothSides)
{
    qputenv("QUIL_SIM_PROFILE", WriteFile(QString::fromUtf8("p.ini"), "[Target]\nLinkAuthRequired = true\n").toLocal8Bit());
    qputenv("QUIL_SIM_LINK_KEY", "hex:0badc0de");
    quilsim::Reset();
    auto request = SpRequest();
    EXPECT_EQ(ConnectSp(*request), QUIL_CONN_OK);
}

TEST_F(SimConnect, FeaturePhonePathNeedsNoLinkAuthentication)
{
    UseProfile("[Target]\nLinkAuthRequired = true\n");
    auto request = FpRequest();
    EXPECT_EQ(ConnectFp(*request), QUIL_CONN_OK);
    EXPECT_TRUE(EntriesOf("LinkAuth_AnswerChallenge").empty());
}

TEST_F(SimConnect, AnswerIsTheHmacOfTheChallengeUnderTheConfiguredKey)
{
    UseProfile("[Target]\nLinkAuthKey = hex:a1b2c3\n");
    const std::uint8_t challenge[5] = {1, 2, 3, 4, 5};
    std::uint8_t answer[40] = {};
    std::uint32_t length = sizeof(answer);
    ASSERT_EQ(LinkAuth_AnswerChallenge(nullptr, challenge, sizeof(challenge), answer, &length), 0);
    const QByteArray expected = QMessageAuthenticationCode::hash(QByteArray("\x01\x02\x03\x04\x05", 5),
                                                                 QByteArray::fromHex("a1b2c3"), QCryptographicHash::Sha256);
    ASSERT_EQ(length, 32u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(answer), 32), expected);
    EXPECT_EQ(LinkAuth_ReleaseAnswer(nullptr, answer), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(answer), 32), QByteArray(32, '\0'));

    std::uint32_t small = 16;
    EXPECT_EQ(LinkAuth_AnswerChallenge(nullptr, challenge, sizeof(challenge), answer, &small),
              QUIL_CONN_BUFFER_TOO_SMALL);
    EXPECT_EQ(LinkAuth_AnswerChallenge(nullptr, nullptr, 0, answer, &length), QUIL_CONN_INVALID_ARGUMENT);
}

TEST_F(SimConnect, ANewConnectionMakesTheOldContextStale)
{
    const QuilContext first = Connect();
    const QuilContext second = Connect();
    ASSERT_NE(first, second);
    int count = 0;
    EXPECT_EQ(QuilConn_GetMdNum(first, &count), QUIL_CONN_NOT_CONNECTED);
    EXPECT_EQ(QuilConn_GetMdNum(second, &count), QUIL_CONN_OK);
    char version[128];
    EXPECT_EQ(QuilCore_GetTargetVersion(first, 10000, version, sizeof(version)), QUIL_CORE_NOT_CONNECTED);
    EXPECT_EQ(QuilCore_GetTargetVersion(nullptr, 10000, version, sizeof(version)), QUIL_CORE_NOT_CONNECTED);
}

TEST_F(SimConnect, SystemTracesReachTheCallbackOfTheConnection)
{
    EXPECT_FALSE(quilsim::EmitSystemTrace("before connect"));
    Connect();
    EXPECT_TRUE(quilsim::EmitSystemTrace("MD Assert at line 42"));
    std::lock_guard<std::mutex> lock(Record().mutex);
    ASSERT_EQ(Record().traces.size(), 1u);
    EXPECT_EQ(Record().traces[0].first, "MD Assert at line 42");
    EXPECT_EQ(Record().traces[0].second, &Record());
    EXPECT_NE(Record().threads.back(), std::this_thread::get_id());
}

TEST_F(SimConnect, EnableApLogChecksItsMode)
{
    const QuilContext ctx = Connect();
    EXPECT_EQ(QuilConn_EnableAPLog(ctx, 2), QUIL_CONN_OK);
    EXPECT_EQ(QuilConn_EnableAPLog(ctx, 3), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_EnableAPLog(nullptr, 1), QUIL_CONN_NOT_CONNECTED);
}
