// The integrity guard picks the newest start and stop calls the target supports, pairs them
// around the writes it covers, and never turns a target's refusal into a failure.
#include <cstring>
#include <ostream>
#include <vector>

#include "nvram/CCalDataIntegritySentry.h"
#include "nvram/CNvramMan.h"
#include "NvramTestProfiles.h"
#include "testsupport/CConnectedTest.h"

namespace {

const std::vector<std::string> kRecordingCalls = {
    "QUIL_MISC_CalDataIntegrity_StartRec_Ex_r", "QUIL_MISC_CalDataIntegrity_StartRec_r",
    "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r", "QUIL_MISC_CalDataIntegrity_StopRec_r", "QuilCore_NVRAM_Write_r"};

struct SSupportCase {
    const char* name;
    const char* unsupported;
    std::vector<std::string> calls;  // recording and record calls of one guarded write, in order
};

void PrintTo(const SSupportCase& c, std::ostream* os)
{
    *os << c.name;
}

class CalDataIntegritySentryTest : public CConnectedTest, public ::testing::WithParamInterface<SSupportCase> {};

TEST_P(CalDataIntegritySentryTest, UsesTheNewestSupportedCalls)
{
    const SSupportCase& c = GetParam();
    std::string profile = kNvramPhoneProfile;
    profile += std::string("\n[Functions]\nSupported = *\nUnsupported = ") + c.unsupported + "\n";
    ConnectWith(profile);
    {
        CCalDataIntegritySentry sentry;
        std::uint8_t record[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        QUIL_NVRAM_WRITE_REQ request{};
        std::strcpy(request.lid, "TEST_PAIR_LID");
        request.recordIndex = 1;
        request.recordSize = sizeof(record);
        ASSERT_EQ(QuilCore_NVRAM_Write_r(CConnectionAccessor().GetConnectionContext(), 10000, &request, record), 0);
    }
    EXPECT_EQ(CallsAmong(kRecordingCalls), c.calls);
    for (const auto& name : c.calls) {
        for (const auto& entry : EntriesOf(name)) {
            EXPECT_EQ(entry.result, 0) << name;
            EXPECT_EQ(entry.timeoutMs, CCalDataIntegritySentry::kTimeoutMs) << name;
        }
    }
    // Every probe asked with the guard's time-out.
    for (const auto& probe : EntriesOf("QuilCore_IsFunctionSupported"))
        EXPECT_EQ(probe.timeoutMs, CCalDataIntegritySentry::kTimeoutMs);
}

std::vector<CalDataIntegritySentryTest::ParamType> TargetsOfCalDataIntegritySentryTest()
{
    return {
        SSupportCase{"Extended", "None",
                     {"QUIL_MISC_CalDataIntegrity_StartRec_Ex_r", "QuilCore_NVRAM_Write_r",
                      "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"}},
        SSupportCase{"OlderOnly", "QUIL_MISC_CalDataIntegrity_StartRec_Ex_r, QUIL_MISC_CalDataIntegrity_StopRec_Ex_r",
                     {"QUIL_MISC_CalDataIntegrity_StartRec_r", "QuilCore_NVRAM_Write_r",
                      "QUIL_MISC_CalDataIntegrity_StopRec_r"}},
        SSupportCase{"NoRecording",
                     "QUIL_MISC_CalDataIntegrity_StartRec_Ex_r, QUIL_MISC_CalDataIntegrity_StopRec_Ex_r, "
                     "QUIL_MISC_CalDataIntegrity_StartRec_r, QUIL_MISC_CalDataIntegrity_StopRec_r",
                     {"QuilCore_NVRAM_Write_r"}}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CalDataIntegritySentryTest,
    ::testing::ValuesIn(TargetsOfCalDataIntegritySentryTest()),
    [](const ::testing::TestParamInfo<SSupportCase>& info) { return info.param.name; });

class CalDataIntegrityPairingTest : public CConnectedTest {};

// A target that refuses to start leaves the guard's writes going through; the stop that
// follows finds no session and is refused by the target, which the guard does not report.
TEST_F(CalDataIntegrityPairingTest, RefusedStartDoesNotFailTheWrite)
{
    ConnectWith(kNvramPhoneProfile);
    std::string error;
    ASSERT_TRUE(quilsim::SetFaults("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r=1", &error)) << error;
    CNvramMan man;
    const char* lids[] = {"TEST_PAIR_LID"};
    const std::uint16_t indexes[] = {2};
    const std::int32_t sizes[] = {8};
    std::uint8_t record[8] = {4, 4, 4, 4, 4, 4, 4, 4};
    std::uint8_t* buffers[] = {record};
    EXPECT_EQ(man.WriteNvram(1, lids, indexes, sizes, buffers), 0);
    const auto stops = EntriesOf("QUIL_MISC_CalDataIntegrity_StopRec_Ex_r");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].result, QUIL_CORE_ERROR);  // stop without a start
}

// Consecutive guarded writes each open and close one session on the target.
TEST_F(CalDataIntegrityPairingTest, ConsecutiveWritesPairEachSession)
{
    ConnectWith(kNvramPhoneProfile);
    CNvramMan man;
    const char* lids[] = {"TEST_PAIR_LID", "TEST_PAIR_LID"};
    const std::uint16_t indexes[] = {1, 2};
    const std::int32_t sizes[] = {8, 8};
    std::uint8_t first[8] = {1};
    std::uint8_t second[8] = {2};
    std::uint8_t* buffers[] = {first, second};
    for (int run = 0; run < 3; ++run)
        ASSERT_EQ(man.WriteNvram(2, lids, indexes, sizes, buffers), 0);
    const auto starts = EntriesOf("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r");
    const auto stops = EntriesOf("QUIL_MISC_CalDataIntegrity_StopRec_Ex_r");
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_EQ(stops.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(starts[i].result, 0);
        EXPECT_EQ(stops[i].result, 0);
        EXPECT_NE(stops[i].detail.find("records=2"), std::string::npos) << stops[i].detail;
    }
}

}  // namespace
