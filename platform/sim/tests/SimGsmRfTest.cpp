// The GSM RF test commands of the simulated target: the band selection decides which band a
// shared channel means, the AFC measurement follows the profile's crystal, transmissions run until
// the stop, BadStatus fails a command, the journal shows each request, and the V5 gain calculator
// answers for the LNA modes of the handset's own receive record.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>

#include "QuilCoreCapability.h"
#include "QuilCoreGsmTest.h"
#include "QuilSimControl.h"
#include "SimFixture.h"
#include "testsupport/QuilTestPaths.h"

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

// The modes a path of a band lists in the V5 receive record of the TX capability (162 bytes per
// band from GSM850: the mode count at 0, mode identifiers at 38 + 6 x path, support flags at
// 50 + 6 x path, the upper gains at 114 + 12 x path), with their upper gains.
std::vector<std::pair<int, std::int16_t>> SimGsmListedModes(const QUIL_GsmTxCapability& tx, int band, int path)
{
    const auto* record = reinterpret_cast<const std::uint8_t*>(&tx) + (band - 1) * 162;
    std::vector<std::pair<int, std::int16_t>> modes;
    for (int slot = 0; slot < record[0] && slot < 6; ++slot) {
        const int mode = record[38 + 6 * path + slot];
        if (mode < 1 || mode > 6 || record[50 + 6 * path + slot] == 0)
            continue;
        std::int16_t gain = 0;
        std::memcpy(&gain, record + 114 + 12 * path + 2 * slot, sizeof gain);
        modes.emplace_back(mode, gain);
    }
    return modes;
}

// Every V5 example handset receives on each of its bands: the band's record lists LNA modes on the
// main path, and on the diversity path where the V5 band word gives the band one, and the gain
// calculator answers each of them with its upper gain; the RX pages offer these modes.
TEST_F(SimGsmRfTest, EveryV5ExampleHandsetCalculatesTheGainOfEachModeItsRecordLists)
{
    const QDir folder(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"));
    const QUIL_CapabilityRequest ex3Request{2, 112};
    int checked = 0;
    for (const QString& name : folder.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        UseProfileFile(folder.filePath(name));
        const QuilContext ctx = Connect();
        QUIL_GsmMsCapabilityEx3 ex3{};
        QUIL_GsmMsCapabilityEx2 ex2{};
        QUIL_GsmTxCapability tx{};
        if (QUIL_Rf_QueryMSCapabilityEx3_r(ctx, 10000, &ex3Request, sizeof(ex3Request), &ex3, sizeof(ex3)) != 0 ||
            !(ex3.v5 & 1u))
            continue;
        ASSERT_EQ(QUIL_Rf_QueryMSCapabilityEx2_r(ctx, 10000, &ex2, sizeof(ex2)), 0);
        ASSERT_EQ(QUIL_Rf_QueryTxCapability_r(ctx, 10000, &tx, sizeof(tx)), 0);
        for (int band = 1; band <= 4; ++band) {
            if (!(ex2.bands & (1u << band)))
                continue;
            const bool diversity = (ex3.bandsV5 & 1u) && (ex3.bandsV5 & (1u << (band + 1)));
            for (int path = 0; path < (diversity ? 2 : 1); ++path) {
                SCOPED_TRACE("band " + std::to_string(band) + " path " + std::to_string(path));
                const auto modes = SimGsmListedModes(tx, band, path);
                EXPECT_FALSE(modes.empty());
                for (const auto& [mode, gain] : modes) {
                    const RfRxGainCalculate_Req_V5 request{band, path == 0 ? 1 : 2, mode, mode};
                    RfRxGainCalculate_Cnf_V5 answer{};
                    ASSERT_EQ(QuilCore_GSM_RxGainCalculateV5(ctx, 10000, &request, &answer), 0);
                    EXPECT_EQ(answer.status, GSM_CALCULATE_SUCCESS) << mode;
                    EXPECT_EQ(path == 0 ? answer.mainReqGain : answer.divReqGain, std::uint16_t(gain)) << mode;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// The calculator answers only for a mode the path supports among the record's first places (its
// mode count): here GSM900 lists LOW alone although its later places hold more.
TEST_F(SimGsmRfTest, TheGainCalculatorTakesOnlyTheModesOfTheBandsRecord)
{
    UseProfile("[Target]\nName = GSM phone\n[Modem0]\nRats = GSM\n[Capability.GSM]\nFeatures = V5\n"
               "TxBytes = 162: 01, 200: 05 03, 212: 01 01, 276: 20 01 C8 00\nEx3Bytes = 114: 05 00\n");
    const QuilContext ctx = Connect();
    const struct {
        RfRxGainCalculate_Req_V5 request;
        std::int32_t status;
        std::uint16_t mainGain, divGain;
    } cases[] = {
        {{1, 1, 2, 2}, 1, 320, 0},    // GSM850 HIGH on the main path
        {{1, 3, 3, 2}, 1, 200, 292},  // MID on the main path, HIGH on the diversity one
        {{1, 3, 2, 3}, 0, 320, 0},    // the diversity path has no MID
        {{2, 1, 5, 5}, 1, 288, 0},    // GSM900 LOW
        {{2, 1, 3, 3}, 0, 0, 0},      // MID lies past the band's one mode
        {{2, 2, 2, 2}, 0, 0, 0},      // GSM900 has no diversity path
        {{1, 1, 0, 0}, 0, 0, 0},      // no mode
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.request.band) + "/" + std::to_string(c.request.antenna) + "/" +
                     std::to_string(c.request.lnaModeA) + "/" + std::to_string(c.request.lnaModeB));
        RfRxGainCalculate_Cnf_V5 answer{};
        ASSERT_EQ(QuilCore_GSM_RxGainCalculateV5(ctx, 10000, &c.request, &answer), 0);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.mainReqGain, c.mainGain);
        EXPECT_EQ(answer.divReqGain, c.divGain);
    }
}

}  // namespace
