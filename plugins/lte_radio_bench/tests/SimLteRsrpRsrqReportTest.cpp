// The simulated handset's mixed RX reports as the RSRP/RSRQ pages read them: bad blocks by the
// profile's share, paths 2 and 3 only for a 4x4 measurement, a zeroed report with no test.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "connection/CConnectionCtrl.h"
#include "testsupport/CConnectedTest.h"
#include "QuilCore.h"
#include "QuilCoreLteRx.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteV7.h"
#include "QuilSimControl.h"

namespace {

std::string V5Profile(const std::string& lteRfTest)
{
    return "[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = 4\n"
           "Bands = 1, 3, 7\nPrimaryRoutes = 1:10, 3:30, 7:70\n[LteRfTest]\nJitterDb = 0\n" + lteRfTest;
}

class SimLteRsrpRsrqReportTest : public CConnectedTest {
protected:
    static QuilContext Ctx() { return CConnectionCtrl::GetConnectionContext(); }
    static ERfTestResultGetMixRxRpt_CaMode_V5 Fetch()
    {
        ERfTestResultGetMixRxRpt_CaMode_V5 report{};
        EXPECT_EQ(QuilCore_LTE_FetchMixRxReportV5(Ctx(), 10000, &report), QUIL_CORE_OK);
        return report;
    }
};

TEST_F(SimLteRsrpRsrqReportTest, BadBlocksFollowTheProfilesShare)
{
    const struct {
        const char* setting;
        std::uint32_t bad;  // after 1000 ms: 1000 good blocks
    } cases[] = {{"", 5}, {"BadBlockPercent = 10\n", 100}, {"BadBlockPercent = 0\n", 0}};
    for (const auto& c : cases) {
        ConnectWith(V5Profile(c.setting));
        ERFTestCmd_StartMixRxCaV5_ReqParam start{};
        ASSERT_EQ(QuilCore_LTE_StartMixRxV5(Ctx(), 10000, &start), QUIL_CORE_OK);
        quilsim::AdvanceClock(1000);
        const ERfTestResultGetMixRxRpt_CaMode_V5 report = Fetch();
        EXPECT_GE(report.goodBlk, 1000u) << c.setting;
        EXPECT_EQ(report.badBlk, std::uint32_t(std::llround(report.goodBlk * (c.bad / 1000.0)))) << c.setting;
        ASSERT_EQ(QuilCore_LTE_ResetMixRxCounter(Ctx(), 10000), QUIL_CORE_OK);
        EXPECT_EQ(Fetch().badBlk, 0u) << c.setting;
        Disconnect();
    }
    // A share that is no percentage fails the commands that read the profile.
    ConnectWith(V5Profile("BadBlockPercent = 120\n"));
    ERFTestCmd_StartMixRxCaV5_ReqParam start{};
    EXPECT_EQ(QuilCore_LTE_StartMixRxV5(Ctx(), 10000, &start), QUIL_CORE_ERROR);
    ERfTestResultGetMixRxRpt_CaMode_V5 report{};
    EXPECT_EQ(QuilCore_LTE_FetchMixRxReportV5(Ctx(), 10000, &report), QUIL_CORE_ERROR);
}

// The profile sets how often the measurement gathers a report (a long run in a short test); a
// read gives what gathered since the last one, at most what the record holds.
TEST_F(SimLteRsrpRsrqReportTest, ReportsGatherAtTheProfilesInterval)
{
    const struct {
        const char* setting;
        int atLeast;  // reports after 300 ms of the target's clock
        int atMost;
    } cases[] = {{"", 3, 9}, {"ReportMs = 30\n", 10, 10}, {"ReportMs = 3600000\n", 0, 0}};
    for (const auto& c : cases) {
        ConnectWith(V5Profile(c.setting));
        ERFTestCmd_StartMixRxCaV5_ReqParam start{};
        ASSERT_EQ(QuilCore_LTE_StartMixRxV5(Ctx(), 10000, &start), QUIL_CORE_OK);
        quilsim::AdvanceClock(300);
        const ERfTestResultGetMixRxRpt_CaMode_V5 report = Fetch();
        EXPECT_GE(report.reportNum, c.atLeast) << c.setting;
        EXPECT_LE(report.reportNum, c.atMost) << c.setting;
        Disconnect();
    }
    // An interval of no time is no interval: the commands that read the profile fail.
    ConnectWith(V5Profile("ReportMs = 0\n"));
    ERFTestCmd_StartMixRxCaV5_ReqParam start{};
    EXPECT_EQ(QuilCore_LTE_StartMixRxV5(Ctx(), 10000, &start), QUIL_CORE_ERROR);
}

TEST_F(SimLteRsrpRsrqReportTest, PathsTwoAndThreeOnlyForFourByFour)
{
    ConnectWith(V5Profile(""));
    for (const bool fourPaths : {false, true}) {
        ERFTestCmd_StartMixRxCaV5_ReqParam start{};
        start.cmdMode = 0;      // normal
        start.body[0] = fourPaths ? 1 : 0;  // byte 3: MIMO position
        ASSERT_EQ(QuilCore_LTE_StartMixRxV5(Ctx(), 10000, &start), QUIL_CORE_OK);
        quilsim::AdvanceClock(300);
        const ERfTestResultGetMixRxRpt_CaMode_V5 report = Fetch();
        ASSERT_GE(report.reportNum, 3);
        EXPECT_NE(report.rsrp[1][0], 0);
        EXPECT_EQ(report.rsrp[2][0] != 0, fourPaths);
        EXPECT_EQ(report.rssi[3][0] != 0, fourPaths);
    }
}

TEST_F(SimLteRsrpRsrqReportTest, NoRunningTestGivesAZeroedReport)
{
    ConnectWith(V5Profile(""));
    quilsim::AdvanceClock(1000);
    const ERfTestResultGetMixRxRpt_CaMode_V5 report = Fetch();
    const ERfTestResultGetMixRxRpt_CaMode_V5 zero{};
    EXPECT_EQ(std::memcmp(&report, &zero, sizeof report), 0);
}

}  // namespace
