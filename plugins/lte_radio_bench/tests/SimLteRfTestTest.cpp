// The simulated handset's LTE test commands: generation checks, the request in the journal, a
// test that runs until stopped, the power detector, the TADC sum and the route calculators.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "connection/CConnectionCtrl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/PageModelFixture.h"
#include "QuilCore.h"
#include "QuilCoreLteRx.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteRouteResult.h"
#include "QuilCoreLteTx.h"
#include "QuilSimControl.h"

namespace {

// Drives LTE test commands against a simulated handset and compares the answers with the profile
// text it was connected with. A test builds that text with LteProfile, hands it to ConnectWith,
// sends requests through Ctx() and checks return codes, filled records and the journal entries
// CountOf finds. The handset keeps state between calls on one connection (a running test, an
// antenna pass, a tone's set-up, reports gathered by the clock), so the order of calls within a
// test is part of what it proves. A test that needs another profile connects again.
std::string LteProfile(int bandInfoVersion, const std::string& extra = std::string())
{
    // `extra` follows the LTE capability lines directly, so a key given without a header, such as
    // "CaVersion = 1", still belongs to [Capability.LTE]. Such keys must come before any section
    // `extra` opens, or they land in that section instead.
    return "[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = " +
           std::to_string(bandInfoVersion) + "\nBands = 1, 3, 7\nPrimaryRoutes = 1:10, 3:30, 7:70\n" + extra;
}

// Also the fixture of the tests in the second namespace below, which see it because the unnamed
// namespace is open to the rest of this source file.
class SimLteRfTestTest : public CConnectedTest {
protected:
    // Asked for at each call and not kept in a variable, since several tests connect again halfway
    // and must not go on with the context of the earlier connection.
    static QuilContext Ctx() { return CConnectionCtrl::GetConnectionContext(); }
};

TEST_F(SimLteRfTestTest, AStartedTestRunsUntilStoppedAndTheJournalHoldsTheRequest)
{
    // BandInfoVersion 0 with no further settings: the detector reading below comes from the
    // request, not from a profile value.
    ConnectWith(LteProfile(0));
    ERfTestCmdAfcControl afc{};
    afc.band = 1;
    afc.ulFrequency = 19500;
    afc.txPower = 23 * 256 + 128;  // 23.5 dBm
    ASSERT_EQ(QuilCore_LTE_AfcControlTest(Ctx(), &afc, 10000), QUIL_CORE_OK);
    EXPECT_EQ(CountOf("QuilCore_LTE_AfcControlTest", "req=" + RecordHex(afc).toStdString()), 1);

    std::int16_t pd = 0;
    // The request's power is in 1/256 dB and the detector answers in 1/32 dB, so the word shrinks
    // by eight: 23 * 256 + 128 = 6016 becomes 752, which is 23 * 32 + 16.
    ASSERT_EQ(QuilCore_LTE_FetchPdValue(Ctx(), 10000, &pd), QUIL_CORE_OK);
    EXPECT_EQ(pd, 23 * 32 + 16);  // the transmitted power in 1/32 dB

    ASSERT_EQ(QuilCore_LTE_TestStop(Ctx(), 10000), QUIL_CORE_OK);
    // A stop's journal entry names the test it ended by number. The second stop finds nothing
    // running, still answers OK and writes 0, so a stop needs no check beforehand.
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop", "stopped=11023"), 1);
    EXPECT_NE(QuilCore_LTE_FetchPdValue(Ctx(), 10000, &pd), QUIL_CORE_OK);  // nothing transmits now
    ASSERT_EQ(QuilCore_LTE_TestStop(Ctx(), 10000), QUIL_CORE_OK);
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop", "stopped=0"), 1);
}

TEST_F(SimLteRfTestTest, EachCommandAnswersOnlyOnItsGeneration)
{
    // v0 to v7 are the answers expected from the four start commands below, in the order they are
    // sent.
    struct SCase {
        int bandInfoVersion;
        std::string extra;
        int v0, v2, v5, v7;
    };
    // The number in a command's name is not the profile's BandInfoVersion: version 4 answers the
    // V5 command and version 5 the V7 one. Each row has a single OK, so a command that answers on
    // a neighbouring generation fails the test.
    const SCase cases[] = {
        {0, "", QUIL_CORE_OK, QUIL_CORE_NOT_SUPPORTED, QUIL_CORE_NOT_SUPPORTED, QUIL_CORE_NOT_SUPPORTED},
        {2, "", QUIL_CORE_NOT_SUPPORTED, QUIL_CORE_OK, QUIL_CORE_NOT_SUPPORTED, QUIL_CORE_NOT_SUPPORTED},
        {4, "", QUIL_CORE_NOT_SUPPORTED, QUIL_CORE_NOT_SUPPORTED, QUIL_CORE_OK, QUIL_CORE_NOT_SUPPORTED},
        {5, "", QUIL_CORE_NOT_SUPPORTED, QUIL_CORE_NOT_SUPPORTED, QUIL_CORE_NOT_SUPPORTED, QUIL_CORE_OK},
    };
    for (const SCase& c : cases) {
        ConnectWith(LteProfile(c.bandInfoVersion, c.extra));
        // The few fields set here make each request acceptable to its own generation, which the OK
        // in each row depends on; without them a refusal could come from the contents and not from
        // the generation.
        ERfTestCmdContRx v0{};
        v0.band = 1;
        ERfTestCmdContRxV2 v2{};
        v2.forcedMode = 1;
        ERfTestCmd_StartContRxV5_ReqParam v5{};
        v5.forcedMode = 1;
        std::uint8_t status = 9;
        ERfTestCmd_StartContRxV7_ReqParam v7{};
        v7.path = 3;
        EXPECT_EQ(QuilCore_LTE_StartContRx(Ctx(), &v0, 10000), c.v0) << c.bandInfoVersion;
        EXPECT_EQ(QuilCore_LTE_StartContRxV2(Ctx(), 10000, &v2), c.v2) << c.bandInfoVersion;
        EXPECT_EQ(QuilCore_LTE_StartContRxV5(Ctx(), 10000, &v5, &status), c.v5) << c.bandInfoVersion;
        EXPECT_EQ(QuilCore_MMRF_StartContRxV7(Ctx(), 10000, &v7), c.v7) << c.bandInfoVersion;
        EXPECT_EQ(QuilCore_LTE_TestStop(Ctx(), 10000), QUIL_CORE_OK);  // the AFC test runs everywhere
        // Unlike the LTE stop above, the V7 stop is tied to its generation and answers OK for
        // BandInfoVersion 5 alone.
        EXPECT_EQ(QuilCore_MMRF_TestStopV7(Ctx(), 10000, 0), c.bandInfoVersion == 5 ? QUIL_CORE_OK : QUIL_CORE_NOT_SUPPORTED);
    }
}

TEST_F(SimLteRfTestTest, RequestsADeviceRefusesAreRefused)
{
    // Version 4 supports the V5 commands, so the refusals below concern the arguments: they are
    // INVALID_ARGUMENT, not NOT_SUPPORTED.
    ConnectWith(LteProfile(4));
    ERfTestCmd_StartContRxV5_ReqParam v5{};
    v5.normal.rxCcNum = 5;
    std::uint8_t status = 0;
    EXPECT_EQ(QuilCore_LTE_StartContRxV5(Ctx(), 10000, &v5, &status), QUIL_CORE_INVALID_ARGUMENT);
    // The journal names the offending field with its value, which tells this refusal from others
    // with the same return code.
    EXPECT_EQ(CountOf("QuilCore_LTE_StartContRxV5", "rxCcNum=5"), 1);
    // A null request is answered with an error code like any other bad argument.
    EXPECT_EQ(QuilCore_LTE_StartContRxV5(Ctx(), 10000, nullptr, &status), QUIL_CORE_INVALID_ARGUMENT);
    std::uint8_t result[QUIL_LTE_ROUTE_RESULT_V5];
    // Left zeroed on purpose: a route request that names no carriers is refused. The result buffer
    // is never read here, so it needs no initial value.
    ERfTestCmd_GetTxRxRouteInfoV5_ReqParam route{};
    EXPECT_EQ(QuilCore_LTE_CalculateRouteV5(Ctx(), 10000, &route, result), QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_LTE_StartContRxV5(Ctx(), -1, &v5, &status), QUIL_CORE_INVALID_ARGUMENT);
}

// The carrier limit comes from the handset's profile, so passing it is a device ERROR and not an
// INVALID_ARGUMENT. With no TxCcNum line no limit applies, and the same three carriers are
// accepted.
TEST_F(SimLteRfTestTest, APuschRequestAboveTheReportedUplinkCarriersIsADeviceError)
{
    struct SCase {
        const char* capability;  // the handset's TxCcNum line, empty: none reported
        int carriers;
        int result;
    };
    const SCase cases[] = {
        {"TxCcNum = 2\n", 3, QUIL_CORE_ERROR},
        {"TxCcNum = 2\n", 2, QUIL_CORE_OK},
        {"", 3, QUIL_CORE_OK},
    };
    for (const SCase& c : cases) {
        ConnectWith(LteProfile(4, c.capability));
        ERfTestCmd_StartPuschTxCaV5_ReqParam request{};
        request.txCcNum = std::uint8_t(c.carriers);
        // Starts at a value the command does not answer with, so the 0 checked after an accepted
        // start proves that the call wrote it.
        std::int32_t status = -1;
        EXPECT_EQ(QuilCore_LTE_StartPuschTxV5(Ctx(), 10000, &request, &status), c.result) << c.capability << c.carriers;
        // The status word is reported with every accepted start.
        if (c.result == QUIL_CORE_OK) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(QuilCore_LTE_TestStop(Ctx(), 10000), QUIL_CORE_OK);
        } else {
            // The text can be fixed because the one failing row asks for 3 carriers against 2.
            // Another failing row with other numbers would need its own text.
            EXPECT_EQ(CountOf("QuilCore_LTE_StartPuschTxV5", "txCcNum=3 above 2"), 1);
        }
    }
}

TEST_F(SimLteRfTestTest, ProfileSettingsDriveStatusesPowerAndTadc)
{
    // The [LteRfTest] section sets what the simulated handset answers, as opposed to what it
    // supports.
    ConnectWith(LteProfile(4, "[LteRfTest]\nContRxV5Status = 3\nRouteStatusV5 = 7\nTadcReading = 1500\nTadcValid = false\n"));
    ERfTestCmd_StartContRxV5_ReqParam v5{};
    v5.forcedMode = 1;
    std::uint8_t status = 0;
    ASSERT_EQ(QuilCore_LTE_StartContRxV5(Ctx(), 10000, &v5, &status), QUIL_CORE_OK);
    // The handset's own status travels beside the return code: the call is OK although the status
    // is not 0.
    EXPECT_EQ(status, 3);

    ERfTestCmd_GetTxRxRouteInfoV5_ReqParam route{};
    route.rxCcNum = 2;
    route.rxBand[0] = 3;
    route.rxBand[1] = 5;  // no route for band 5
    std::uint8_t result[QUIL_LTE_ROUTE_RESULT_V5];
    // Filled with a pattern so that the zeros checked below, for the band without a route and for
    // the carrier not asked for, must have been written by the command.
    std::memset(result, 0xAB, sizeof result);
    ASSERT_EQ(QuilCore_LTE_CalculateRouteV5(Ctx(), 10000, &route, result), QUIL_CORE_OK);
    ERfTestCmd_GetTxRxRouteInfoV5_CnfParam answer;
    // Copied out and not cast, because a byte array need not be aligned for the record's wider
    // fields.
    std::memcpy(&answer, result, sizeof answer);
    // RouteStatusV5 decides the status even though band 5 has no route. Where the profile leaves
    // it out, the status follows the routes, as the route calculation test further down shows.
    EXPECT_EQ(answer.status, 7);
    // PrimaryRoutes gives band 3 the route 30. The carrier's second route takes the next number,
    // 31, and the port name carries that number.
    EXPECT_EQ(answer.rxRoute[0][0].compRouteNum, 30);
    EXPECT_EQ(answer.rxRoute[0][1].compRouteNum, 31);
    EXPECT_STREQ(answer.rxRoute[0][1].rxmPort, "PRX31");
    EXPECT_EQ(answer.rxRoute[1][0].compRouteNum, 0);  // band 5 has no route
    EXPECT_EQ(answer.rxRoute[2][0].compRouteNum, 0);  // not asked for

    SLteTadcMeasureResult tadc{};
    ASSERT_EQ(QuilCore_LTE_MeasureTadc(Ctx(), 10000, 4, &tadc), QUIL_CORE_OK);
    // The sum is the profile's reading times the count asked for: 4 * 1500 = 6000. TadcValid =
    // false clears only the flag in the record; the call itself stays OK.
    EXPECT_EQ(tadc.adcSum, 6000u);
    EXPECT_EQ(tadc.valid, 0);

    // A reading of 70000 makes the measurement fail instead of answering a sum, and the journal
    // names the section and key to correct.
    ConnectWith(LteProfile(4, "[LteRfTest]\nTadcReading = 70000\n"));
    EXPECT_EQ(QuilCore_LTE_MeasureTadc(Ctx(), 10000, 4, &tadc), QUIL_CORE_ERROR);
    EXPECT_EQ(CountOf("QuilCore_LTE_MeasureTadc", "profile=LteRfTest/TadcReading"), 1);
}

TEST_F(SimLteRfTestTest, RssiEchoesTheChannelsPerPathAndTheGainSearchFollowsTheProfile)
{
    ConnectWith(LteProfile(3, "[LteRfTest]\nRssiDbm = -70.5\nDivOffsetDb = -2\nGainSearchDlPowerDbm = -50\n"));
    ERfTestCmd_StartRssiV3_ReqParam_T req{};
    req.channelCount = 2;
    req.dlFrequency[0] = 21400;
    req.dlFrequency[1] = 21500;
    req.route = 100;  // two-path route, both paths measured
    ERfTestCmd_StartRssiV3_CnfParam_T cnf{};
    ASSERT_EQ(QuilCore_LTE_StartRssiV3(Ctx(), 10000, &req, &cnf), QUIL_CORE_OK);
    EXPECT_EQ(cnf.count, 2);
    EXPECT_EQ(cnf.dlFreq[1], 21500);
    EXPECT_EQ(cnf.dlFreq[2], 0);
    // The row for a channel holds main and diversity of the first path, then of the second. Main
    // is -70.5 * 32 = -2256; DivOffsetDb lowers diversity by 2 dB, or 64 words, to -2320.
    const std::int16_t both[4] = {-2256, -2320, -2256, -2320};  // -70.5 and -72.5 dBm in 1/32 dB
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cnf.both.rssi[1][i], both[i]) << i;
    // Two channels were asked for, so the third row stays zero, as does the third frequency above.
    EXPECT_EQ(cnf.both.rssi[2][0], 0);
    EXPECT_EQ(CountOf("QuilCore_LTE_StartRssiV3", "req=" + RecordHex(req).toStdString()), 1);

    req.singlePath = 1;  // one path: the one-path layout
    ASSERT_EQ(QuilCore_LTE_StartRssiV3(Ctx(), 10000, &req, &cnf), QUIL_CORE_OK);
    EXPECT_EQ(cnf.one.rssi[0][0], -2256);
    EXPECT_EQ(cnf.one.rssi[0][1], -2320);
    EXPECT_EQ(cnf.one.rssi[2][0], 0);

    ERfTestCmd_GetRxGainInfoV3_ReqParam_T search{};
    search.antenna = 3;
    search.route = 10;
    ERfTestCmd_GetRxGainInfoV3_CnfParam_T gains{};
    ASSERT_EQ(QuilCore_LTE_GetRxGainInfoV3(Ctx(), 10000, &search, &gains), QUIL_CORE_OK);
    // All gain words are in 1/32 dB: the advised power is -1600, the main RF gain 960, the
    // diversity gain 1024 and the digital gain 96.
    EXPECT_EQ(gains.advisedDlPower, -50 * 32);
    EXPECT_EQ(gains.gains[0], 30 * 32);  // RF gain brings -50 dBm to -20 dBm
    EXPECT_EQ(gains.gains[1], 32 * 32);  // the diversity path by its offset more
    EXPECT_EQ(gains.gains[2], 3 * 32);   // digital gain, a tenth

    // Counts a device refuses, and commands of another generation.
    req.channelCount = 6;
    // The other fields are still those accepted above, so the channel count alone causes this
    // refusal; the same holds for the antenna value of the gain search below.
    EXPECT_EQ(QuilCore_LTE_StartRssiV3(Ctx(), 10000, &req, &cnf), QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(CountOf("QuilCore_LTE_StartRssiV3", "channelCount=6"), 1);
    search.antenna = 0;
    EXPECT_EQ(QuilCore_LTE_GetRxGainInfoV3(Ctx(), 10000, &search, &gains), QUIL_CORE_INVALID_ARGUMENT);
    ERfTestCmd_GetRxGainInfoV5_ReqParam v5{};
    ERfTestCmd_GetRxGainInfoV5_CnfParam v5Gains{};
    EXPECT_EQ(QuilCore_LTE_GetRxGainInfoV5(Ctx(), 10000, &v5, &v5Gains), QUIL_CORE_NOT_SUPPORTED);
    // This record is refused here only for its generation: unchanged, it is accepted below once
    // the handset is connected with BandInfoVersion 0.
    ERfTestCmdRSSI v0{};
    v0.band = 1;
    v0.channelCount = 1;
    ERfTestResultRSSI v0Result{};
    EXPECT_EQ(QuilCore_LTE_StartRssi(Ctx(), &v0, 10000, &v0Result), QUIL_CORE_NOT_SUPPORTED);

    ConnectWith(LteProfile(0));
    std::uint8_t pass = 0;
    EXPECT_EQ(QuilCore_LTE_SetRssiAntennaPass(Ctx(), 10000, &pass), QUIL_CORE_NOT_SUPPORTED);  // V0: no passes
    ASSERT_EQ(QuilCore_LTE_StartRssi(Ctx(), &v0, 10000, &v0Result), QUIL_CORE_OK);
    EXPECT_EQ(v0Result.count, 1);
    // With no [LteRfTest] section the handset answers its default levels: -60.3125 * 32 = -1930
    // for main, and 1.875 dB less, -1990, for diversity.
    EXPECT_EQ(v0Result.mainRssi[0], std::int16_t(std::lround(-60.3125 * 32)));
    EXPECT_EQ(v0Result.divRssi[0], std::int16_t(std::lround((-60.3125 - 1.875) * 32)));

    // CaVersion = 1 on the same BandInfoVersion is what makes antenna passes available. Only the
    // values 0 and 1 are accepted.
    ConnectWith(LteProfile(0, "CaVersion = 1\n"));
    EXPECT_EQ(QuilCore_LTE_SetRssiAntennaPass(Ctx(), 10000, &pass), QUIL_CORE_OK);
    pass = 2;
    EXPECT_EQ(QuilCore_LTE_SetRssiAntennaPass(Ctx(), 10000, &pass), QUIL_CORE_INVALID_ARGUMENT);
}

TEST_F(SimLteRfTestTest, AnAntennaPassMeasuresThatAntennaOnceAndGainSearchesStayInTheReceiversRanges)
{
    ConnectWith(LteProfile(0, "CaVersion = 1\n"));
    ERfTestCmdRSSI req{};
    req.band = 1;
    req.channelCount = 2;
    const std::int16_t main = std::int16_t(std::lround(-60.3125 * 32));
    const std::int16_t div = std::int16_t(std::lround((-60.3125 - 1.875) * 32));
    struct SPass {
        int pass;  // -1: none set
        std::int16_t main, div;
    };
    // The row without a pass must come last. It runs on the same connection right after pass 1 and
    // gets both antennas again, which shows that a pass is used up by one measurement.
    for (const SPass& c : {SPass{0, main, 0}, SPass{1, 0, div}, SPass{-1, main, div}}) {
        if (c.pass >= 0) {
            const std::uint8_t pass = std::uint8_t(c.pass);
            ASSERT_EQ(QuilCore_LTE_SetRssiAntennaPass(Ctx(), 10000, &pass), QUIL_CORE_OK);
        }
        ERfTestResultRSSI result{};
        ASSERT_EQ(QuilCore_LTE_StartRssi(Ctx(), &req, 10000, &result), QUIL_CORE_OK);
        EXPECT_EQ(result.count, 2) << c.pass;  // only the channels asked for
        EXPECT_EQ(result.mainRssi[1], c.main) << c.pass;
        EXPECT_EQ(result.divRssi[1], c.div) << c.pass;
        EXPECT_EQ(result.mainRssi[2], 0) << c.pass;
    }

    // RF gain 20 to 60 dB, digital gain 0 to 10 dB, whatever the advised DL power asks.
    struct SSearch {
        const char* dlPower;
        std::int16_t rf, rfDiv, dig;
    };
    // The RF gain is what lifts the advised power to -20 dBm, held to its range; the digital gain
    // is a tenth of that need before it is held. At -95 the need is 75 dB, giving RF 60 and
    // digital 7.5. At -30 it is 10 dB, giving RF 20 and digital 1. At -10 it is below zero, giving
    // RF 20 and digital 0. Diversity needs the default 1.875 dB more, visible only at -60, where
    // neither end of the range is met.
    const SSearch searches[] = {
        {"-60", 40 * 32, std::int16_t(41.875 * 32), 4 * 32},
        {"-95", 60 * 32, 60 * 32, std::int16_t(7.5 * 32)},
        {"-30", 20 * 32, 20 * 32, 1 * 32},
        {"-10", 20 * 32, 20 * 32, 0},
    };
    for (const SSearch& c : searches) {
        ConnectWith(LteProfile(3, std::string("[LteRfTest]\nGainSearchDlPowerDbm = ") + c.dlPower + "\n"));
        ERfTestCmd_GetRxGainInfoV3_ReqParam_T search{};
        search.antenna = 3;
        search.route = 10;
        ERfTestCmd_GetRxGainInfoV3_CnfParam_T gains{};
        ASSERT_EQ(QuilCore_LTE_GetRxGainInfoV3(Ctx(), 10000, &search, &gains), QUIL_CORE_OK);
        EXPECT_EQ(gains.gains[0], c.rf) << c.dlPower;
        EXPECT_EQ(gains.gains[1], c.rfDiv) << c.dlPower;
        EXPECT_EQ(gains.gains[2], c.dig) << c.dlPower;
    }
}

TEST_F(SimLteRfTestTest, MixedRxReportsGatherPerHundredMillisecondsAndAReadConsumesThem)
{
    // JitterDb = 0 makes each report repeat the configured levels, so they can be compared
    // exactly.
    ConnectWith(LteProfile(2, "[LteRfTest]\nRsrpDbm = -90.5\nRsrqDb = -10\nReportRssiDbm = -60\nJitterDb = 0\n"
                              "DivOffsetDb = -2\n"));
    ERfTestCmdGetMixRxRpt_CaMode_V2 report{};
    ASSERT_EQ(QuilCore_LTE_FetchMixRxReportV2(Ctx(), 10000, &report), QUIL_CORE_OK);
    EXPECT_EQ(report.reportNum, 0);  // nothing runs

    ERfTestCmdMixRx_CaMode_V2 start{};
    start.ccCount = 1;
    ASSERT_EQ(QuilCore_LTE_StartMixRxV2(Ctx(), 10000, &start), QUIL_CORE_OK);
    quilsim::AdvanceClock(350);
    ASSERT_EQ(QuilCore_LTE_FetchMixRxReportV2(Ctx(), 10000, &report), QUIL_CORE_OK);
    // 350 ms hold three full periods of 100 ms. The remaining 50 ms are kept for the next read,
    // not dropped.
    EXPECT_EQ(report.reportNum, 3);
    // Report levels are in 1/128 dB, unlike the 1/32 dB of the RSSI records: -90.5 * 128 = -11584,
    // and the second path is 2 dB lower by DivOffsetDb.
    EXPECT_EQ(report.rsrp0[2], std::int16_t(-90.5 * 128));
    EXPECT_EQ(report.rsrp1[2], std::int16_t(-92.5 * 128));
    EXPECT_EQ(report.rsrq0[0], -10 * 128);
    EXPECT_EQ(report.rssi1[0], -62 * 128);
    EXPECT_EQ(report.rsrp0[3], 0);
    // A hundred blocks for each report: three make 300, and the unfinished 50 ms add none.
    EXPECT_EQ(report.goodBlk[0], 300u);

    quilsim::AdvanceClock(60);  // with the 50 ms left over: one more report
    ASSERT_EQ(QuilCore_LTE_FetchMixRxReportV2(Ctx(), 10000, &report), QUIL_CORE_OK);
    EXPECT_EQ(report.reportNum, 1);
    quilsim::AdvanceClock(10000);  // 100 reports, the record holds 40
    ASSERT_EQ(QuilCore_LTE_FetchMixRxReportV2(Ctx(), 10000, &report), QUIL_CORE_OK);
    EXPECT_EQ(report.reportNum, QUIL_LTE_MIX_RX_REPORTS_V2);

    // The counter reset restarts the gathering and the block counter.
    quilsim::AdvanceClock(500);
    ASSERT_EQ(QuilCore_LTE_ResetMixRxCounter(Ctx(), 10000), QUIL_CORE_OK);
    quilsim::AdvanceClock(100);
    ASSERT_EQ(QuilCore_LTE_FetchMixRxReportV2(Ctx(), 10000, &report), QUIL_CORE_OK);
    // Without the reset, the 500 ms before it would have added five more reports to this one.
    EXPECT_EQ(report.reportNum, 1);
    EXPECT_EQ(report.goodBlk[0], 100u);

    // After a stop nothing gathers.
    ASSERT_EQ(QuilCore_LTE_TestStop(Ctx(), 10000), QUIL_CORE_OK);
    quilsim::AdvanceClock(1000);
    // Fetching with nothing running is not an error: it answers OK with no reports, whereas the
    // power detector refuses once the transmission is stopped.
    ASSERT_EQ(QuilCore_LTE_FetchMixRxReportV2(Ctx(), 10000, &report), QUIL_CORE_OK);
    EXPECT_EQ(report.reportNum, 0);
}

TEST_F(SimLteRfTestTest, ReportsHoldTenOnOtherGenerationsAndSpreadByTheJitter)
{
    ConnectWith(LteProfile(4, "[LteRfTest]\nJitterDb = 0.5\nSeed = 7\n"));
    ERFTestCmd_StartMixRxCaV5_ReqParam start{};
    ASSERT_EQ(QuilCore_LTE_StartMixRxV5(Ctx(), 10000, &start), QUIL_CORE_OK);
    // Time enough for twenty reports, twice what this generation's record holds.
    quilsim::AdvanceClock(2000);
    ERfTestResultGetMixRxRpt_CaMode_V5 report{};
    ASSERT_EQ(QuilCore_LTE_FetchMixRxReportV5(Ctx(), 10000, &report), QUIL_CORE_OK);
    ASSERT_EQ(report.reportNum, QUIL_LTE_MIX_RX_REPORTS);
    bool spread = false;
    for (int i = 0; i < QUIL_LTE_MIX_RX_REPORTS; ++i) {
        // The default level is -90.8 dBm, and 0.5 dB of jitter is 64 words of 1/128 dB either way;
        // the extra 1 allows for rounding.
        EXPECT_LE(std::abs(report.rsrp[0][i] - std::lround(-90.8 * 128)), 64 + 1) << i;
        spread = spread || report.rsrp[0][i] != report.rsrp[0][0];
    }
    // The bounds above would also pass if all the reports were equal, so at least one must differ
    // from the first.
    EXPECT_TRUE(spread);
    EXPECT_EQ(report.rsrp[2][0], 0);
}

TEST_F(SimLteRfTestTest, TransmitTestsRunUntilStoppedAndTheDetectorReadsTheirPower)
{
    // PdDbm differs from the power requested below, so the reading shows which of the two the
    // detector took.
    ConnectWith(LteProfile(2, "[LteRfTest]\nPdDbm = 12\n"));
    ERfTestCmdPuschTxV2 pusch{};
    pusch.txCcNum = 1;
    pusch.carrier[0].txPowerValue = 20 * 256;
    std::int32_t status = -1;
    ASSERT_EQ(QuilCore_LTE_StartPuschTxV2(Ctx(), 10000, &pusch, &status), QUIL_CORE_OK);
    EXPECT_EQ(status, 0);
    std::int16_t pd = 0;
    ASSERT_EQ(QuilCore_LTE_FetchPdValue(Ctx(), 10000, &pd), QUIL_CORE_OK);
    // The carrier's own power is read, 20 dBm, and not the 12 dBm of the profile.
    EXPECT_EQ(pd, 20 * 32);
    // A second transmission waits for the first to stop.
    EXPECT_EQ(QuilCore_LTE_StartPuschTxV2(Ctx(), 10000, &pusch, &status), QUIL_CORE_ERROR);
    EXPECT_EQ(CountOf("QuilCore_LTE_StartPuschTxV2", "busy=11143"), 1);
    ASSERT_EQ(QuilCore_LTE_TestStop(Ctx(), 10000), QUIL_CORE_OK);
    // Forced PA settings name no power: the detector reads the profile's.
    pusch.carrier[0].txPowerMode = 1;
    ASSERT_EQ(QuilCore_LTE_StartPuschTxV2(Ctx(), 10000, &pusch, &status), QUIL_CORE_OK);
    ASSERT_EQ(QuilCore_LTE_FetchPdValue(Ctx(), 10000, &pd), QUIL_CORE_OK);
    EXPECT_EQ(pd, 12 * 32);
    pusch.txCcNum = 3;
    // The transmission is still running, yet the answer is INVALID_ARGUMENT and not the ERROR of a
    // busy handset: the carrier count is judged first.
    EXPECT_EQ(QuilCore_LTE_StartPuschTxV2(Ctx(), 10000, &pusch, &status), QUIL_CORE_INVALID_ARGUMENT);
    ASSERT_EQ(QuilCore_LTE_TestStop(Ctx(), 10000), QUIL_CORE_OK);
    // Two stops for the two accepted starts. The refused starts neither replaced nor ended the
    // transmission that was running.
    EXPECT_EQ(CountOf("QuilCore_LTE_TestStop", "stopped=11143"), 2);  // both PUSCH transmissions
    EXPECT_NE(QuilCore_LTE_FetchPdValue(Ctx(), 10000, &pd), QUIL_CORE_OK);

    ERfTestCmdSrsTx srs{};
    EXPECT_EQ(QuilCore_LTE_StartSrsTx(Ctx(), &srs, 10000), QUIL_CORE_NOT_SUPPORTED);  // a V0 command
    EXPECT_EQ(QuilCore_LTE_SetHrmMode(Ctx(), 10000), QUIL_CORE_NOT_SUPPORTED);        // V1 pages only
    EXPECT_EQ(QuilCore_LTE_SetFilterMode(Ctx(), 10000), QUIL_CORE_OK);                // also the second path
}

TEST_F(SimLteRfTestTest, AV1ToneTakesTheSetUpBeforeItAndTheDetectorReadsPdDbm)
{
    // CaVersion stands first so that it still falls in the LTE capability section, before the
    // other sections open.
    ConnectWith(LteProfile(0, "CaVersion = 1\n[LteRfTest]\nPdDbm = 21.5\n[Capability.MMRF]\nWord28Rats = LTE\n"
                              "Word36Rats = LTE\n"));
    ASSERT_EQ(QuilCore_LTE_SetHrmMode(Ctx(), 10000), QUIL_CORE_OK);
    // The set-up records go out before the tone. The handset keeps them, and the tone's journal
    // entry repeats them byte for byte, which is how the test sees that they were applied.
    ERfTestCmdDpdEnable dpd{48, 1};
    ASSERT_EQ(QuilCore_MMRF_SetDpdEnable(Ctx(), 10000, &dpd), QUIL_CORE_OK);
    ERfTestCmdEtSetting et{48, 2, 1, 500, 600, 700};
    ASSERT_EQ(QuilCore_MMRF_SetEtSetting(Ctx(), 10000, &et), QUIL_CORE_OK);

    ERfTestCmdTpcSingleToneTx tone{};
    tone.band = 1;
    tone.ulFrequency = 19500;
    tone.txPowerValue = 10 * 256;
    ASSERT_EQ(QuilCore_LTE_StartSingleToneTx(Ctx(), &tone, 10000), QUIL_CORE_OK);
    // The transmission's entry shows the set-up it runs with.
    EXPECT_EQ(CountOf("QuilCore_LTE_StartSingleToneTx",
                      "calMode=2;setup13010=" + RecordHex(dpd).toStdString() + ";setup13052=" + RecordHex(et).toStdString()),
              1);
    std::int16_t pd = 0;
    ASSERT_EQ(QuilCore_LTE_FetchPdValue(Ctx(), 10000, &pd), QUIL_CORE_OK);
    // 21.5 * 32 = 688. The tone's own 10 dBm would have read 320, so here the profile's value
    // wins, unlike the V2 transmission in the test above.
    EXPECT_EQ(pd, 21 * 32 + 16);  // PdDbm, not the tone's 10 dBm
    EXPECT_EQ(QuilCore_LTE_StartSingleToneTx(Ctx(), &tone, 10000), QUIL_CORE_ERROR);

    ASSERT_EQ(QuilCore_LTE_TestStop(Ctx(), 10000), QUIL_CORE_OK);
    EXPECT_EQ(QuilCore_LTE_FetchPdValue(Ctx(), 10000, &pd), QUIL_CORE_ERROR);
    EXPECT_EQ(CountOf("QuilCore_LTE_FetchPdValue", "tx=off"), 1);
    // The set-up stays for the next transmission.
    ASSERT_EQ(QuilCore_LTE_StartSingleToneTx(Ctx(), &tone, 10000), QUIL_CORE_OK);
    // Two entries: the first start and this one. The start refused as busy in between wrote no
    // set-up, and the stop did not clear it.
    EXPECT_EQ(CountOf("QuilCore_LTE_StartSingleToneTx", "setup13010=" + RecordHex(dpd).toStdString()), 2);
}

}  // namespace

namespace sim_lte_cont_rx_routes_test {

TEST_F(SimLteRfTestTest, RouteCalculationAnswersEachCarriersRoutesAndFailsACarrierItCannotServe)
{
    // The same number means different things by generation: V2 answers 1 when each carrier is
    // served and 2 when one is not, V5 answers 0 and 1. Band 5 is the one that cannot be served,
    // having no entry in PrimaryRoutes.
    struct SCase {
        int bandInfoVersion;
        std::int16_t rxBand2;  // the second RX carrier's band
        int status;
    } const cases[] = {{2, 3, 1}, {2, 5, 2}, {4, 3, 0}, {4, 5, 1}};
    for (const SCase& c : cases) {
        // TxCaRoutes gives TX band 1 the route 5, which returns below as the port TX5.
        // RouteStatusV5 is left out so that the status follows the routes.
        ConnectWith(LteProfile(c.bandInfoVersion,
                               "TxCaRoutes = 1:5:1\n[LteRfTest]\nRouteElnaTypeMain = 2\nRouteElnaTypeDiv = 6\n"));
        std::uint8_t result[QUIL_LTE_ROUTE_RESULT_V5];
        std::memset(result, 0xAB, sizeof result);
        if (c.bandInfoVersion == 2) {
            ERfTestCmdGetTxRxRouteInfo req{};
            req.txCcNum = 1;
            req.txBand[0] = 1;
            req.rxCcNum = 2;
            req.rxBand[0] = 1;
            req.rxBand[1] = c.rxBand2;
            // The call is OK even when a carrier has no route; the failure shows only in the
            // record's status and in the journal.
            ASSERT_EQ(QuilCore_LTE_CalculateRouteV2(Ctx(), 10000, &req, result), QUIL_CORE_OK);
            ERfTestResultGetTxRxRouteInfo a;
            std::memcpy(&a, result, sizeof a);
            EXPECT_EQ(a.status, c.status) << c.rxBand2;
            EXPECT_EQ(a.txRoute[0].totalRouteNum, 5);
            EXPECT_STREQ(a.txRoute[0].txPort, "TX5");
            EXPECT_EQ(a.rxRoute[0].compRouteNum, 10);
            EXPECT_STREQ(a.rxRoute[0].rxmPort, "PRX10");
            EXPECT_STREQ(a.rxRoute[0].rxdPort, "DRX10");
            // V2 answers one route per carrier, V5 two, hence the second index there. srx is
            // checked in both rows, so it is filled in even for the carrier whose band has no
            // route.
            EXPECT_EQ(a.rxRoute[1].srx, 1);
            EXPECT_EQ(a.rxRoute[2].totalRouteNum, 0);
        } else {
            ERfTestCmd_GetTxRxRouteInfoV5_ReqParam req{};
            req.txCcNum = 1;
            req.txBand[0] = 1;
            req.rxCcNum = 2;
            req.rxBand[0] = 1;
            req.rxBand[1] = c.rxBand2;
            ASSERT_EQ(QuilCore_LTE_CalculateRouteV5(Ctx(), 10000, &req, result), QUIL_CORE_OK);
            ERfTestCmd_GetTxRxRouteInfoV5_CnfParam a;
            std::memcpy(&a, result, sizeof a);
            EXPECT_EQ(a.status, c.status) << c.rxBand2;
            EXPECT_STREQ(a.txRoute[0].txPort, "TX5");
            EXPECT_EQ(a.rxRoute[0][1].compRouteNum, 11);
            // The two eLNA types come from the profile, main and diversity apart; different values
            // reveal a mix-up of the two.
            EXPECT_EQ(a.rxRoute[0][0].rxmElnaType, 2);
            EXPECT_EQ(a.rxRoute[0][0].rxdElnaType, 6);
            EXPECT_EQ(a.rxRoute[1][1].srx, 3);
        }
        EXPECT_EQ(CountOf(c.bandInfoVersion == 2 ? "QuilCore_LTE_CalculateRouteV2" : "QuilCore_LTE_CalculateRouteV5",
                          "status=" + std::to_string(c.status)),
                  1);
    }
}

TEST_F(SimLteRfTestTest, OneContinuousReceptionAtATime)
{
    ConnectWith(LteProfile(0));
    ERfTestCmdContRx v0{};
    v0.band = 1;
    ASSERT_EQ(QuilCore_LTE_StartContRx(Ctx(), &v0, 10000), QUIL_CORE_OK);
    // An identical request is refused as well: what counts is that a reception runs, not what it
    // asks for. The stop is what frees the handset for the last start.
    EXPECT_EQ(QuilCore_LTE_StartContRx(Ctx(), &v0, 10000), QUIL_CORE_ERROR);
    EXPECT_EQ(CountOf("QuilCore_LTE_StartContRx", "busy=11051"), 1);
    ASSERT_EQ(QuilCore_LTE_TestStop(Ctx(), 10000), QUIL_CORE_OK);
    EXPECT_EQ(QuilCore_LTE_StartContRx(Ctx(), &v0, 10000), QUIL_CORE_OK);
}

TEST_F(SimLteRfTestTest, AV5StartRefusedByItsStatusLeavesNoReceptionRunning)
{
    // With status 0 the reception runs and blocks a second start. With 14 the call still returns
    // OK but nothing was started, so the second start is accepted without a stop.
    struct SCase {
        const char* status;
        int second;  // the answer to a second start without a stop
    } const cases[] = {{"0", QUIL_CORE_ERROR}, {"14", QUIL_CORE_OK}};
    for (const SCase& c : cases) {
        ConnectWith(LteProfile(4, std::string("[LteRfTest]\nContRxV5Status = ") + c.status + "\n"));
        ERfTestCmd_StartContRxV5_ReqParam v5{};
        v5.forcedMode = 1;
        // 0xAB is 171, which neither row expects, so the comparison below passes only if the
        // command wrote the status.
        std::uint8_t status = 0xAB;
        ASSERT_EQ(QuilCore_LTE_StartContRxV5(Ctx(), 10000, &v5, &status), QUIL_CORE_OK) << c.status;
        EXPECT_EQ(std::to_string(status), c.status);
        EXPECT_EQ(QuilCore_LTE_StartContRxV5(Ctx(), 10000, &v5, &status), c.second) << c.status;
        // The journal confirms the reason: one busy entry where the first reception was running,
        // none where its status had refused it.
        EXPECT_EQ(CountOf("QuilCore_LTE_StartContRxV5", "busy=" + std::to_string(QUIL_ORDINAL_LTE_CONT_RX_V5)), c.second == QUIL_CORE_OK ? 0 : 1) << c.status;
    }
}

}  // namespace sim_lte_cont_rx_routes_test
