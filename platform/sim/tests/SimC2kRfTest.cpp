// The C2K RF test commands of the simulated target: each interface answers only its capability
// structure, what a command needs switched on must be on, the receiver answers each path's
// power, the temperature ADC sums whole readings and the NSFT steps follow one another.
#include <string>

#include "QuilCoreC2kTest.h"
#include "QuilSimControl.h"
#include "SimFixture.h"

namespace {

std::string SimC2kRfProfile(const char* structVersion, const std::string& rfTest = std::string())
{
    return std::string("[Target]\nName = C2K phone\n[Modem0]\nRats = C2K\n[Capability.C2K]\nStructVersion = ") +
           structVersion + "\nBands = 0, 1\nRxDiversityBands = 1\nPathLossWord = 2\n[C2kRfTest]\n" + rfTest;
}

class SimC2kRfTest : public CSimFixture {};

TEST_F(SimC2kRfTest, EachInterfaceAnswersOnlyItsStructure)
{
    UseProfile(SimC2kRfProfile("0"));
    QuilContext ctx = Connect();
    C2kTxOnOffV1 on{};
    on.on = 1;
    on.band = 1;
    EXPECT_EQ(QuilCore_C2K_TxOnOffV1(ctx, 10000, &on), QUIL_CORE_NOT_SUPPORTED);
    EXPECT_EQ(QuilCore_C2K_TxOnOff(ctx, 10000, 1, 0, 1, 600), 0);
    UseProfile(SimC2kRfProfile("1"));
    ctx = Connect();
    EXPECT_EQ(QuilCore_C2K_TxOnOff(ctx, 10000, 1, 0, 1, 600), QUIL_CORE_NOT_SUPPORTED);
    EXPECT_EQ(QuilCore_C2K_TxOnOffV1(ctx, 10000, &on), 0);
}

TEST_F(SimC2kRfTest, SettingsNeedTheTransmitterOnAndEachStepIsJournalled)
{
    UseProfile(SimC2kRfProfile("1", "PdRaw = -64\n"));
    QuilContext ctx = Connect();
    C2kTxSettingV1 setting{};
    setting.antennaPower = 7;
    EXPECT_EQ(QuilCore_C2K_TxSettingV1(ctx, 10000, &setting), QUIL_CORE_INVALID_ARGUMENT);
    double pd = 0;
    EXPECT_EQ(QuilCore_C2K_GetPdValueV1(ctx, 10000, &pd), QUIL_CORE_INVALID_ARGUMENT);
    C2kTxOnOffV1 on{};
    on.on = 1;
    on.band = 7;  // not one of the target's band classes
    EXPECT_EQ(QuilCore_C2K_TxOnOffV1(ctx, 10000, &on), QUIL_CORE_INVALID_ARGUMENT);
    on.band = 0;
    ASSERT_EQ(QuilCore_C2K_TxOnOffV1(ctx, 10000, &on), 0);
    quilsim::ClearJournal();
    for (double power : {10.0, 7.0, 4.0}) {
        setting.antennaPower = power;
        EXPECT_EQ(QuilCore_C2K_TxSettingV1(ctx, 10000, &setting), 0);
    }
    std::string powers;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        powers += e.detail.substr(e.detail.find("power=")) + " ";
    EXPECT_EQ(powers, "power=10.00 power=7.00 power=4.00 ");
    EXPECT_EQ(QuilCore_C2K_GetPdValueV1(ctx, 10000, &pd), 0);
    EXPECT_EQ(pd, -2.0);
    const C2kAfcSettingV1 afc{1, 1, 40, 0, 1, 4100};
    EXPECT_EQ(QuilCore_C2K_AfcSettingV1(ctx, 10000, &afc), 0);
    const C2kAfcSettingV1 unfixed{1, 0, 40, 0, 1, 4100};
    EXPECT_EQ(QuilCore_C2K_AfcSettingV1(ctx, 10000, &unfixed), QUIL_CORE_INVALID_ARGUMENT);
}

TEST_F(SimC2kRfTest, TheReceiverAnswersThePowersOfItsPath)
{
    UseProfile(SimC2kRfProfile("1", "RssiDbm = -85.5\nRssiDivDbm = -70\nRssiSecondDbm = -72.25\n"));
    QuilContext ctx = Connect();
    struct SCase {
        std::uint8_t band, path;
        int onResult;
        double first, second;
    } cases[] = {{1, 1, 0, -85.5, 0}, {1, 2, 0, 0, -70}, {1, 3, 0, -85.5, -70}, {1, 4, 0, 0, -72.25}, {0, 2, 2, 0, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.band) + "/" + std::to_string(c.path));
        const C2kRxOnOffV1 on{0, 1, c.path, c.band, 384, 0};
        ASSERT_EQ(QuilCore_C2K_RxOnOffV1(ctx, 10000, &on), c.onResult);
        if (c.onResult != 0)
            continue;
        const C2kRssiReqV1 req{0, c.path};
        C2kRssiCnfV1 cnf{};
        ASSERT_EQ(QuilCore_C2K_GetRssiV1(ctx, 10000, &req, &cnf), 0);
        EXPECT_EQ(cnf.first, c.first);
        EXPECT_EQ(cnf.second, c.second);
    }
    // A measurement on another path than the receiver's is refused.
    const C2kRssiReqV1 other{0, 1};
    C2kRssiCnfV1 cnf{};
    EXPECT_EQ(QuilCore_C2K_GetRssiV1(ctx, 10000, &other, &cnf), QUIL_CORE_INVALID_ARGUMENT);
}

TEST_F(SimC2kRfTest, TheTemperatureAdcSumsWholeReadings)
{
    UseProfile(SimC2kRfProfile("1", "TadcReading = 1234.5\n"));
    QuilContext ctx = Connect();
    C2kTadcMeasureReq req{10, {0, 0}};
    std::uint32_t sum = 0;
    ASSERT_EQ(QUIL_MMRf_TadcMeasure_r(ctx, 10000, &req, &sum), 0);
    EXPECT_EQ(sum, 12345u);
    req.count = 0;
    EXPECT_EQ(QUIL_MMRf_TadcMeasure_r(ctx, 10000, &req, &sum), QUIL_CORE_INVALID_ARGUMENT);
    UseProfile(SimC2kRfProfile("0", "TadcReading = 1800.4\nTadcReading2 = 1700\n"));
    ctx = Connect();
    std::uint16_t adc = 0;
    ASSERT_EQ(QuilCore_C2K_GetTadcRfic(ctx, 10000, 1, &adc), 0);
    EXPECT_EQ(adc, 1700);
    ASSERT_EQ(QuilCore_C2K_GetTadc(ctx, 10000, &adc), 0);
    EXPECT_EQ(adc, 1800);
    EXPECT_EQ(QuilCore_C2K_GetTadcRfic(ctx, 10000, 2, &adc), QUIL_CORE_INVALID_ARGUMENT);
}

TEST_F(SimC2kRfTest, NsftStepsFollowOneAnother)
{
    UseProfile(SimC2kRfProfile("1", "FerTotal = 200\nFerBad = 5\n"));
    QuilContext ctx = Connect();
    std::int32_t status = -1;
    const C2kNsftFerReqV1 fer{1, 384, 200, 1, 0};
    C2kNsftFerCnfV1 cnf{};
    ASSERT_EQ(QUIL_MMC2K_NsftGetFer_r(ctx, 10000, &fer, &cnf), 0);
    EXPECT_EQ(cnf.status, 1);
    const C2kNsftPowerUpV1 up{1, 384, 8, 3};
    ASSERT_EQ(QUIL_MMC2K_NsftPowerUp_r(ctx, 10000, &up, &status), 0);
    EXPECT_EQ(status, 1);  // not in the NSFT mode
    const std::int32_t zero = 0;
    ASSERT_EQ(QUIL_MMC2K_NsftEnter_r(ctx, 10000, &zero, &status), 0);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(QUIL_MMC2K_NsftPowerUp_r(ctx, 10000, &up, &status), 0);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(QUIL_MMC2K_NsftGetFer_r(ctx, 10000, &fer, &cnf), 0);
    EXPECT_EQ(cnf.status, 0);
    EXPECT_EQ(cnf.badFrames, 5);
    EXPECT_EQ(cnf.totalFrames, 200);
    ASSERT_EQ(QUIL_MMC2K_NsftExit_r(ctx, 10000, &status), 0);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(QUIL_MMC2K_NsftExit_r(ctx, 10000, &status), 0);
    EXPECT_EQ(status, 1);
}

}  // namespace
