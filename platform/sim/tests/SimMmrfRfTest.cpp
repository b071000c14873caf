// The multi-RAT RF test commands of the simulated target: which commands answer follows the
// capability the profile builds, each refuses what no such target accepts (ports, types, states,
// RATs), the settings are kept, and the profile's entries are checked against the records' room.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QuilCoreMmrfTest.h"
#include "QuilSimControl.h"
#include "SimFixture.h"

namespace {

std::string SimMmrfProfile(const std::string& capability, const std::string& rfTest = std::string())
{
    return "[Modem0]\nRats = GSM, TDSCDMA, WCDMA, LTE, NR\n[Capability.MMRF]\n" + capability + "\n[MmrfRfTest]\n" +
           rfTest;
}

std::string SimMmrfLastDetail(const char* function)
{
    std::string detail;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function == function)
            detail = e.detail;
    return detail;
}

class SimMmrfRfTest : public CSimFixture {};

TEST_F(SimMmrfRfTest, TasCommandsAnswerTheirGenerationAndRefuseWhatTheTargetLacks)
{
    UseProfile(SimMmrfProfile("TasRats = GSM, LTE_FDD\nTasStates = 2\nTasV7 = false"));
    QuilContext ctx = Connect();
    std::uint16_t status = 0;
    const struct {
        MMRfTestCmdSetTas cmd;
        int result;
    } older[] = {{{0x01, 2, 0}, 0}, {{0x21, 1, 0}, 0}, {{0x02, 1, 0}, 2}, {{0x00, 1, 0}, 2}, {{0x01, 3, 0}, 2},
                 {{0x01, 0, 0}, 2}};
    for (const auto& c : older)
        EXPECT_EQ(QuilCore_MMRF_SetTas(ctx, 10000, &c.cmd, &status), c.result) << c.cmd.ratMask << "/" << int(c.cmd.tasState);
    const MMRfTestCmdSetTasV7 v7{0x01, 1, 0, 1, 0};
    EXPECT_EQ(QuilCore_MMRF_SetTasV7(ctx, 10000, &v7, &status), 4);
    auto state = std::make_unique<MMRfTestCmdGetTasStateCfgV5Cnf>();
    ASSERT_EQ(QuilCore_MMRF_GetTasState(ctx, 10000, 0x01, state.get()), 0);
    ASSERT_EQ(state->bandCount, 2);  // GSM:1, GSM:2 by default
    EXPECT_EQ(state->bands[0].defaultState, 0);  // the second set (0x21, state 1) came last
    EXPECT_EQ(QuilCore_MMRF_GetTasState(ctx, 10000, 0x03, state.get()), 2);  // two RATs at once
    bool journaled = false;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        journaled = journaled || (e.function == "QuilCore_MMRF_SetTas" && e.detail.find("req=21000100") != std::string::npos);
    EXPECT_TRUE(journaled);
}

TEST_F(SimMmrfRfTest, MipiRegistersAreKeptPerPortUsidAndAddress)
{
    UseProfile(SimMmrfProfile("MipiPorts = 2", "MipiRegisters = 1:15:0x1C:0xAB"));
    QuilContext ctx = Connect();
    std::vector<std::uint8_t> request(MMRF_MIPI_READ_REQUEST_SIZE, 0);
    std::vector<std::uint8_t> result(MMRF_MIPI_BUFFER_SIZE, 0);
    const auto read = [&](std::uint8_t port, std::uint8_t type, std::uint8_t usid, std::uint16_t address) {
        request[0] = port;
        request[1] = type;
        request[2] = usid;
        std::memcpy(&request[4], &address, 2);
        const int code = QuilCore_MMRF_MipiRead(ctx, 10000, request.data(), int(request.size()), result.data(),
                                                int(result.size()));
        MMRfTestCmdMipiCtrlData record{};
        std::memcpy(&record, result.data(), sizeof(record));
        return std::make_pair(code, record.data);
    };
    EXPECT_EQ(read(4, 0, 15, 0x1C), std::make_pair(0, 0xABu));
    EXPECT_EQ(read(5, 0, 15, 0x1C).first, 2);  // a third port
    EXPECT_EQ(read(2, 0, 15, 0x1C).first, 2);
    EXPECT_EQ(read(3, 5, 15, 0x1C).first, 2);  // no such type
    std::vector<std::uint8_t> buffer(MMRF_MIPI_BUFFER_SIZE, 0);
    const MMRfTestCmdMipiCtrlData write{3, 1, 7, 0, 0x1234, 0, 0x5A, 0x11, 0};
    std::memcpy(buffer.data(), &write, sizeof(write));
    ASSERT_EQ(QuilCore_MMRF_MipiWrite(ctx, 10000, buffer.data(), int(buffer.size())), 0);
    EXPECT_EQ(read(3, 1, 7, 0x1234), std::make_pair(0, 0x5Au));
    EXPECT_NE(read(3, 1, 7, 0x1235).second, 0x5Au);  // another address, its own register
    EXPECT_EQ(QuilCore_MMRF_MipiWrite(ctx, 10000, buffer.data(), 20), 2);
}

TEST_F(SimMmrfRfTest, TheCarKitReportFollowsItsVersionAndTheProfilesEntries)
{
    UseProfile(SimMmrfProfile("Cmr = 1\nTasV7 = false\nTasStates = 2",
                              "CarKitNames = MAIN, DIV\nCmrEntries = GSM:2:0:1:1, NR:78:0:1:1, LTE_TDD:38:1:0:1"));
    QuilContext ctx = Connect();
    auto report = std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnfV7>();
    const MMRfTestCmdQueryCarKitMapping query{1, 0x01, 0};
    EXPECT_EQ(QuilCore_MMRF_QueryCarKitMappingV7(ctx, 10000, &query, report.get()), 4);
    ASSERT_EQ(QuilCore_MMRF_QueryCarKitMapping(ctx, 10000, &query, &report->base), 0);
    EXPECT_EQ(report->base.carKitNameCount, 2u);
    EXPECT_STREQ(report->base.carKitNames[1].name, "DIV");
    EXPECT_EQ(report->base.gsmCount, 1);
    EXPECT_EQ(report->base.gsm[0].band, 2);
    EXPECT_EQ(report->base.lteTxCount, 1);
    EXPECT_EQ(report->base.lteTx[0].route, 380);
    const MMRfTestCmdQueryCarKitMapping badState{0, 0x01, 2};
    EXPECT_EQ(QuilCore_MMRF_QueryCarKitMapping(ctx, 10000, &badState, &report->base), 2);
    const MMRfTestCmdQueryCarKitMapping twoRats{1, 0x03, 0};
    EXPECT_EQ(QuilCore_MMRF_QueryCarKitMapping(ctx, 10000, &twoRats, &report->base), 2);

    std::string many = "CmrEntries = ";
    for (int i = 0; i < 6; ++i)
        many += "GSM:1:0:0:0,";
    UseProfile(SimMmrfProfile("Cmr = 1", many));
    ctx = Connect();
    EXPECT_EQ(QuilCore_MMRF_QueryCarKitMapping(ctx, 10000, &query, &report->base), 1);
    EXPECT_NE(SimMmrfLastDetail("QuilCore_MMRF_QueryCarKitMapping").find("profile=MmrfRfTest/CmrEntries"),
              std::string::npos);
}

TEST_F(SimMmrfRfTest, TheTadcMeasurementSumsCountReadingsPerRfIc)
{
    UseProfile(SimMmrfProfile("Tadc = 3", "TadcReadings = 100, 200"));
    QuilContext ctx = Connect();
    MMRfTestResultGetRfTemp sums{};
    const MMRfTestCmdGetRfTemp count{7};
    ASSERT_EQ(QuilCore_MMRF_TadcMeasure(ctx, 10000, &count, &sums), 0);
    EXPECT_EQ(sums.adcSum[0], 700u);
    EXPECT_EQ(sums.adcSum[2], 1400u);  // beyond the list: its last reading
    EXPECT_EQ(sums.adcSum[3], 0u);     // beyond the RF ICs
    const MMRfTestCmdGetRfTemp negative{-1};
    EXPECT_EQ(QuilCore_MMRF_TadcMeasure(ctx, 10000, &negative, &sums), 2);
    UseProfile(SimMmrfProfile("Tadc = none"));
    ctx = Connect();
    EXPECT_EQ(QuilCore_MMRF_TadcMeasure(ctx, 10000, &count, &sums), 4);
}

}  // namespace
