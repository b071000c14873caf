// The GSM RF test commands of the simulated target: the band selection decides which band a
// shared channel means, the AFC measurement follows the profile's crystal, transmissions run until
// the stop, BadStatus fails a command, and the journal shows each request.
#include <string>

#include "QuilCoreGsmTest.h"
#include "QuilSimControl.h"
#include "SimFixture.h"

namespace {

std::string SimGsmRfProfile(const std::string& rfTest = std::string())
{
    return "[Target]\nName = GSM phone\n[Modem0]\nRats = GSM\n[GsmRfTest]\n" + rfTest;
}

std::string SimGsmLastDetail(const char* function)
{
    std::string detail;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function == function)
            detail = e.detail;
    return detail;
}

class SimGsmRfTest : public CSimFixture {};

TEST_F(SimGsmRfTest, TheBandSelectionDecidesWhatASharedChannelMeans)
{
    UseProfile(SimGsmRfProfile());
    QuilContext ctx = Connect();
    struct SCase {
        int pcs1900;
        std::int16_t arfcn;
        int result;
        const char* band;
    } cases[] = {
        {0, 512, 0, "band=DCS1800"}, {0, 885, 0, "band=DCS1800"}, {1, 512, 0, "band=PCS1900"},
        {1, 810, 0, "band=PCS1900"}, {1, 811, 2, "band=none"},    {1, 128, 0, "band=GSM850"},
        {0, 1, 0, "band=GSM900"},    {0, 1000, 0, "band=GSM900"}, {0, 306, 0, "band=GSM450"}, {0, 300, 2, "band=none"},
        {0, 126, 2, "band=none"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.pcs1900) + "/" + std::to_string(c.arfcn));
        ASSERT_EQ(QuilCore_GSM_SetBandSelection(ctx, 10000, c.pcs1900), 0);
        const RfAfc_Req req{c.arfcn, 4100, 0, 1};
        RfAfc_Cnf cnf{};
        EXPECT_EQ(QuilCore_GSM_AfcTest(ctx, 10000, &req, &cnf), c.result);
        EXPECT_NE(SimGsmLastDetail("QuilCore_GSM_AfcTest").find(c.band), std::string::npos);
    }
    EXPECT_EQ(QuilCore_GSM_SetBandSelection(ctx, 10000, 2), 2);
    // A new connection forgets the selection.
    ASSERT_EQ(QuilCore_GSM_SetBandSelection(ctx, 10000, 1), 0);
    ctx = Connect();
    const RfAfc_Req req{600, 4100, 0, 1};
    RfAfc_Cnf cnf{};
    ASSERT_EQ(QuilCore_GSM_AfcTest(ctx, 10000, &req, &cnf), 0);
    EXPECT_NE(SimGsmLastDetail("QuilCore_GSM_AfcTest").find("band=DCS1800"), std::string::npos);
}

TEST_F(SimGsmRfTest, TheAfcErrorFollowsTheProfilesCrystal)
{
    struct SCase {
        const char* profile;
        std::int16_t dac;
        std::int32_t error;
        std::int16_t fb;
    } cases[] = {
        {"", 4100, 0, 1},
        {"", 4000, 250, 1},
        {"AfcCenterDac = 5000\nAfcHzPerDac = -3\nFbDetected = 0\n", 4900, -300, 0},
        // Halves round away from zero.
        {"AfcHzPerDac = 0.5\n", 4099, 1, 1},
        {"AfcHzPerDac = 0.5\n", 4101, -1, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + std::to_string(c.dac));
        UseProfile(SimGsmRfProfile(c.profile));
        QuilContext ctx = Connect();
        const RfAfc_Req req{20, c.dac, 40, 10};
        RfAfc_Cnf cnf{};
        ASSERT_EQ(QuilCore_GSM_AfcTest(ctx, 10000, &req, &cnf), 0);
        EXPECT_EQ(cnf.freqErrorHz, c.error);
        EXPECT_EQ(cnf.fbDetected, c.fb);
    }
    UseProfile(SimGsmRfProfile());
    QuilContext ctx = Connect();
    const RfAfc_Req req{0x0102, 0x1004, 0x0028, 0x000a};
    RfAfc_Cnf cnf{};
    ASSERT_EQ(QuilCore_GSM_AfcTest(ctx, 10000, &req, &cnf), 2);  // 258 is no channel
    EXPECT_NE(SimGsmLastDetail("QuilCore_GSM_AfcTest").find("ord=1421;req=0201041028000a00"), std::string::npos);
}

TEST_F(SimGsmRfTest, TransmissionsRunUntilTheStopAndBadStatusFailsACommand)
{
    UseProfile(SimGsmRfProfile("BadStatus = QUIL_Rf_CONTINUE_TX_Ex, QuilCore_GSM_SetAfcSineWaveDetection\n"));
    QuilContext ctx = Connect();
    const RfNormalTx_Req normal{20, 5, 0, 10, -99, 4100, 0, 4};
    ASSERT_EQ(QuilCore_GSM_NormalTx(ctx, 10000, &normal), 0);
    ASSERT_EQ(QuilCore_GSM_TestStop(ctx, 10000), 0);
    EXPECT_NE(SimGsmLastDetail("QuilCore_GSM_TestStop").find("stopped=normal"), std::string::npos);
    ASSERT_EQ(QuilCore_GSM_TestStop(ctx, 10000), 0);
    EXPECT_NE(SimGsmLastDetail("QuilCore_GSM_TestStop").find("stopped=none"), std::string::npos);

    struct SCase {
        const char* what;
        RfContTx_Req req;
        int result;
    } cases[] = {
        {"pseudo random GMSK", {20, 0, 3, 0, 1, 0, 0, 5}, 0},
        {"pattern EPSK", {20, 0, 4, 0x55, 1, 0, 1, 5}, 0},
        {"burst type beyond the list", {20, 0, 5, 0, 1, 0, 0, 5}, 2},
        {"not switched on", {20, 0, 0, 0, 0, 0, 0, 5}, 2},
        {"unknown modulation", {20, 0, 0, 0, 1, 0, 2, 5}, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QUIL_Rf_CONTINUE_TX_Ex2(ctx, 10000, &c.req), c.result);
    }
    const RfNormalTx_Req badTsc{20, 8, 0, 10, -99, 4100, 0, 4};
    EXPECT_EQ(QuilCore_GSM_NormalTx(ctx, 10000, &badTsc), 2);
    ASSERT_EQ(QuilCore_GSM_TestStop(ctx, 10000), 0);
    EXPECT_NE(SimGsmLastDetail("QuilCore_GSM_TestStop").find("stopped=cont"), std::string::npos);

    const RfContTxEx_Req older{20, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(QUIL_Rf_CONTINUE_TX_Ex(ctx, 10000, &older), 1);
    EXPECT_EQ(QuilCore_GSM_SetAfcSineWaveDetection(ctx, 10000, 0), 1);
    EXPECT_NE(SimGsmLastDetail("QuilCore_GSM_SetAfcSineWaveDetection").find("status=bad"), std::string::npos);
    EXPECT_EQ(QuilCore_GSM_TestStop(ctx, 10000), 0);
    EXPECT_NE(SimGsmLastDetail("QuilCore_GSM_TestStop").find("stopped=none"), std::string::npos);
    EXPECT_EQ(QuilCore_GSM_AfcTest(ctx, 10000, nullptr, nullptr), 2);
}

TEST_F(SimGsmRfTest, MultiSlotTransmissionsCheckTheirSlotsAndTheRollbackIsKeptPerBand)
{
    UseProfile(SimGsmRfProfile());
    QuilContext ctx = Connect();
    const auto request = [](std::uint8_t tsc, std::uint8_t mask, std::int32_t scheme1, std::int32_t preset) {
        RfMultiSlotTx_Req r{};
        r.arfcn = 20;
        r.tsc = tsc;
        r.timeslotMask = mask;
        r.codeScheme[0] = 1;
        r.codeScheme[1] = scheme1;
        r.presetValue = preset;
        return r;
    };
    const struct {
        const char* what;
        RfMultiSlotTx_Req req;
        int result;
    } cases[] = {
        {"two slots", request(3, 0x3, 11, -99), 0},
        {"no slot", request(3, 0, 11, -99), 2},
        {"a slot beyond four", request(3, 0x11, 11, -99), 2},
        {"a slot in use without a scheme", request(3, 0x3, 0, -99), 2},
        {"a scheme beyond MCS9", request(3, 0x3, 16, -99), 2},
        {"an unused slot's scheme is not looked at", request(3, 0x1, 0, -99), 0},
        {"TSC beyond 7", request(8, 0x1, 1, -99), 2},
        {"preset other than -99", request(3, 0x1, 1, 0), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QUIL_Rf_MultiSlot_TX_Ex_r(ctx, 10000, &c.req), c.result);
    }
    ASSERT_EQ(QuilCore_GSM_TestStop(ctx, 10000), 0);
    EXPECT_NE(SimGsmLastDetail("QuilCore_GSM_TestStop").find("stopped=multiSlot"), std::string::npos);
    RfMultiSlotTxOld_Req older{};
    older.arfcn = 20;
    older.timeslotMask = 1;
    older.codeScheme[0] = 7;
    older.presetValue = -99;
    EXPECT_EQ(QUIL_Rf_MultiSlot_TX_r(ctx, 10000, &older), 0);
    EXPECT_NE(SimGsmLastDetail("QUIL_Rf_MultiSlot_TX_r").find("tx=multiSlotOld"), std::string::npos);

    const SGsmBandTxRollback dcs{3, {1, 2, -3, 4}};
    EXPECT_EQ(QUIL_Rf_SetGmskTxPowerRollback_r(ctx, 10000, &dcs), 0);
    EXPECT_NE(SimGsmLastDetail("QUIL_Rf_SetGmskTxPowerRollback_r").find("req=030000000102fd04;"), std::string::npos);
    const SGsmBandTxRollback bad{5, {0, 0, 0, 0}};
    EXPECT_EQ(QUIL_Rf_SetEpskTxPowerRollback_r(ctx, 10000, &bad), 2);
    EXPECT_EQ(QUIL_Rf_SetEpskTxPowerRollback_r(ctx, 10000, nullptr), 2);
}

// The temperature ADC commands are the same on every RAT's handset: they answer from [Tadc].
TEST_F(SimGsmRfTest, TheTemperatureAdcAnswersOnEveryRatFromItsSection)
{
    const struct {
        const char* rats;
        const char* tadc;
        int channel;
        std::uint8_t status;
        std::uint32_t sum;  // of 10 readings on the sensor's channel
        std::int32_t value;
    } cases[] = {
        {"GSM", "Reading = 1800\nStatus = 7\n", 3, 7, 0, 1800},
        {"GSM, TDSCDMA", "Reading = 1800.5\nChannel = 5\n", 5, 0, 18005, 1800},
        {"TDSCDMA", "", 3, 0, 20000, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rats);
        UseProfile(std::string("[Target]\nName = phone\n[Modem0]\nRats = ") + c.rats + "\n[Tadc]\n" + c.tadc);
        QuilContext ctx = Connect();
        std::uint8_t channel = 0;
        ASSERT_EQ(QUIL_MISC_GetTADCChannelIndex_r(ctx, 10000, &channel), 0);
        EXPECT_EQ(channel, c.channel);
        std::uint32_t sum = 1;
        std::uint8_t status = 1;
        ASSERT_EQ(QUIL_MISC_GetADCMeasureSum_r(ctx, 10000, channel, 10, &sum, &status), 0);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(sum, c.sum);
        // channel, a reserved byte, count (little-endian)
        const std::string request = std::string("ord=1324;req=0") + char('0' + c.channel) + "000a00";
        EXPECT_NE(SimGsmLastDetail("QUIL_MISC_GetADCMeasureSum_r").find(request), std::string::npos)
            << SimGsmLastDetail("QUIL_MISC_GetADCMeasureSum_r");
        std::int32_t value = 0;
        ASSERT_EQ(QUIL_MISC_GetTADCValue_r(ctx, 10000, &value), 0);
        EXPECT_EQ(value, c.value);
        // Another channel measures nothing; no readings and missing answers are refused.
        ASSERT_EQ(QUIL_MISC_GetADCMeasureSum_r(ctx, 10000, channel + 1, 10, &sum, &status), 0);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(sum, 0u);
        EXPECT_EQ(QUIL_MISC_GetADCMeasureSum_r(ctx, 10000, channel, 0, &sum, &status), 2);
        EXPECT_EQ(QUIL_MISC_GetTADCChannelIndex_r(ctx, 10000, nullptr), 2);
        EXPECT_EQ(QUIL_MISC_GetTADCValue_r(ctx, 10000, nullptr), 2);
    }
    UseProfile("[Target]\nName = phone\n[Modem0]\nRats = GSM\n[Functions]\nUnsupported = QUIL_MISC_GetTADCValue_r\n");
    std::int32_t value = 0;
    EXPECT_EQ(QUIL_MISC_GetTADCValue_r(Connect(), 10000, &value), 4);
}

}  // namespace
