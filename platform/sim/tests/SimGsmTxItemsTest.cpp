// The target commands of the GSM transmit items: the L1 APC tables (what each half's band flags
// address, the checks of a request, the store kept between calls), the regions of the ramp-table,
// PA Vbias and BB TX conversions, and the extended BB TX record over the stored one.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <QByteArray>

#include "QuilCoreGsmTxItems.h"
#include "QuilCoreNvram.h"
#include "SimFixture.h"

namespace {

const char kGsmTxL1Phone[] = R"(
[Modem0]
Rats = GSM
[Capability.GSM]
Bands = GSM900, DCS1800
Features = TxByL1, EPSK
)";

const char kGsmTxL1NoEpskPhone[] = R"(
[Modem0]
Rats = GSM
[Capability.GSM]
Features = TxByL1
)";

const char kGsmTxNvramPhone[] = R"(
[Modem0]
Rats = GSM
[Capability.GSM]
Features = EPSK
)";

std::unique_ptr<QUIL_GsmApcL1_ReadCnf> ReadApc(QuilContext ctx, const QUIL_GsmApcL1_ReadReq& req, int* result)
{
    auto cnf = std::make_unique<QUIL_GsmApcL1_ReadCnf>();
    std::memset(cnf.get(), 0xEE, sizeof(*cnf));
    *result = QUIL_Rf_GetApcData_r(ctx, 10000, &req, cnf.get());
    return cnf;
}

bool SameBand(const QUIL_GsmApcL1Band& a, const QUIL_GsmApcL1Band& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

using SimGsmTxItems = CSimFixture;

}  // namespace

TEST_F(SimGsmTxItems, L1ApcSetReplacesOnlyTheFlaggedBandsOfEachHalf)
{
    UseProfile(kGsmTxL1Phone);
    UseStateFolder();
    QuilContext ctx = Connect();
    QUIL_GsmApcL1_ReadReq all{};
    all.gmskFlags[1] = all.gmskFlags[2] = all.epskFlags[1] = all.epskFlags[2] = 1;
    int result = -1;
    const auto before = ReadApc(ctx, all, &result);
    ASSERT_EQ(result, 0);
    // Fresh bands differ by half and band; unflagged bands of the answer stay as given.
    EXPECT_FALSE(SameBand(before->gmsk[1], before->epsk[1]));
    EXPECT_FALSE(SameBand(before->gmsk[1], before->gmsk[2]));
    EXPECT_EQ(before->gmsk[0].levelWord, 0xEEEEEEEEu);

    auto req = std::make_unique<QUIL_GsmApcL1_WriteReq>();
    std::memset(req.get(), 0, sizeof(*req));
    req->one = 1;
    req->gmskFlags[2] = 1;  // GMSK DCS1800
    req->epskFlags[1] = 1;  // EPSK GSM900
    std::memset(&req->gmsk[2], 0x21, sizeof(req->gmsk[2]));
    std::memset(&req->epsk[1], 0x42, sizeof(req->epsk[1]));
    std::memset(&req->gmsk[1], 0x77, sizeof(req->gmsk[1]));  // not flagged: ignored
    ASSERT_EQ(QUIL_Rf_SetApcData_r(ctx, 10000, req.get()), 0);
    EXPECT_TRUE(WasCalledWith("QUIL_Rf_SetApcData_r", "ordinal=1803;gmsk=0010;epsk=0100"));

    // Kept in the state folder: a new connection reads it back.
    QUIL_Disconnect_Req disconnect{};
    ASSERT_EQ(QuilConn_Disconnect(ctx, &disconnect), 0);
    ctx = Connect();
    const auto after = ReadApc(ctx, all, &result);
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(SameBand(after->gmsk[1], before->gmsk[1]));
    EXPECT_TRUE(SameBand(after->gmsk[2], req->gmsk[2]));
    EXPECT_TRUE(SameBand(after->epsk[1], req->epsk[1]));
    EXPECT_TRUE(SameBand(after->epsk[2], before->epsk[2]));
}

TEST_F(SimGsmTxItems, L1ApcRequestsAreChecked)
{
    struct SCase {
        const char* what;
        const char* profile;
        bool set;
        int gmsk;  // band index 0..3 flagged, -1 none
        int epsk;
        std::uint8_t flagValue;
        std::uint32_t one;
        int expected;
    };
    const SCase cases[] = {
        {"band the target lacks", kGsmTxL1Phone, false, 0, -1, 1, 1, QUIL_CORE_INVALID_ARGUMENT},
        {"flag other than 0 or 1", kGsmTxL1Phone, true, 1, -1, 2, 1, QUIL_CORE_INVALID_ARGUMENT},
        {"write without the leading 1", kGsmTxL1Phone, true, 1, -1, 1, 0, QUIL_CORE_INVALID_ARGUMENT},
        {"EPSK flag without EPSK", kGsmTxL1NoEpskPhone, false, -1, 1, 1, 1, QUIL_CORE_INVALID_ARGUMENT},
        {"GMSK without EPSK", kGsmTxL1NoEpskPhone, true, 1, -1, 1, 1, QUIL_CORE_OK},
        {"target without L1 TX calibration", kGsmTxNvramPhone, false, 1, -1, 1, 1, QUIL_CORE_NOT_SUPPORTED},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseProfile(c.profile);
        QuilContext ctx = Connect();
        auto req = std::make_unique<QUIL_GsmApcL1_WriteReq>();
        std::memset(req.get(), 0, sizeof(*req));
        req->one = c.one;
        QUIL_GsmApcL1_ReadReq read{};
        if (c.gmsk >= 0)
            req->gmskFlags[c.gmsk] = read.gmskFlags[c.gmsk] = c.flagValue;
        if (c.epsk >= 0)
            req->epskFlags[c.epsk] = read.epskFlags[c.epsk] = c.flagValue;
        int result = -1;
        if (c.set)
            result = QUIL_Rf_SetApcData_r(ctx, 10000, req.get());
        else
            ReadApc(ctx, read, &result);
        EXPECT_EQ(result, c.expected);
        QUIL_Disconnect_Req disconnect{};
        QuilConn_Disconnect(ctx, &disconnect);
    }
}

TEST_F(SimGsmTxItems, ConversionsUseTheirRegions)
{
    UseProfile(kGsmTxNvramPhone);
    Connect();
    struct SCase {
        const char* lid;
        int size;
        int offset;
        int regionSize;
        std::function<int(std::uint8_t*, int)> compose;
    };
    QUIL_GsmRampTable table{};
    std::memset(&table, 0x11, sizeof(table));
    QUIL_GsmPaVbias older{};
    std::memset(&older, 0x22, sizeof(older));
    QUIL_GsmPaVbiasV1 v1{};
    std::memset(&v1, 0x33, sizeof(v1));
    QUIL_GsmBbTxRecord bbTx{};
    std::memset(&bbTx, 0x44, sizeof(bbTx));
    const SCase cases[] = {
        {"NVRAM_EF_L1_EPSK_RAMPTABLE_PCS1900_LID", 668, 0, 664,
         [&](std::uint8_t* b, int n) { return QuilCore_NVRAM_ComposeGsmRampTable(&table, b, n); }},
        {"NVRAM_EF_L1_RFSPECIALCOEF_LID", 608, 96, 128,
         [&](std::uint8_t* b, int n) { return QuilCore_NVRAM_ComposeGsmPaVbias(&older, b, n); }},
        {"NVRAM_EF_L1_RFSPECIALCOEF_LID", 608, 224, 384,
         [&](std::uint8_t* b, int n) { return QuilCore_NVRAM_ComposeGsmPaVbiasV1(&v1, b, n); }},
        {"NVRAM_EF_L1_TXIQ_LID", 56, 0, 40, [&](std::uint8_t* b, int n) { return QuilCore_NVRAM_ComposeGsmBbTx(&bbTx, b, n); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.lid);
        int size = 0;
        ASSERT_EQ(QuilCore_NVRAM_GetRecLen(c.lid, &size), 0);
        ASSERT_EQ(size, c.size);
        QByteArray buffer(size, '\x5A');
        ASSERT_EQ(c.compose(reinterpret_cast<std::uint8_t*>(buffer.data()), size), 0);
        QByteArray expected(size, '\x5A');
        expected.replace(c.offset, c.regionSize, buffer.mid(c.offset, c.regionSize));
        EXPECT_EQ(buffer, expected);
        EXPECT_NE(buffer.mid(c.offset, 1), QByteArray(1, '\x5A'));
        EXPECT_EQ(c.compose(reinterpret_cast<std::uint8_t*>(buffer.data()), size - 1), QUIL_CORE_INVALID_ARGUMENT);
    }
}

TEST_F(SimGsmTxItems, ExtendedBbTxRecordMapsOntoTheStoredOne)
{
    UseProfile(kGsmTxNvramPhone);
    QuilContext ctx = Connect();
    QUIL_GsmBbTxRecordEx ex{};
    ex.low.trimI = -5;
    ex.isCalibrated = 191;
    for (int i = 0; i < 4; ++i) {
        ex.batVoltage[i] = 3000000 + 100000 * i;
        ex.batTemperature[i] = -20000 + 10000 * i;
    }
    ex.high.gain = 6;
    ex.phaseSelHigh = -3;
    QByteArray buffer(56, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(buffer.data());
    ASSERT_EQ(QuilCore_NVRAM_ComposeGsmBbTxEx(ctx, &ex, bytes, 56), 0);
    // The standard record holds the low and high battery values; the ultra ones follow it.
    QUIL_GsmBbTxRecord standard{};
    ASSERT_EQ(QuilCore_NVRAM_DecomposeGsmBbTx(&standard, bytes, 56), 0);
    EXPECT_EQ(static_cast<int>(standard.batLowVoltage), 3100000);
    EXPECT_EQ(static_cast<int>(standard.batHighTemperature), 0);
    EXPECT_EQ(standard.high.gain, 6);
    std::int32_t ultraHighVoltage = 0;
    std::memcpy(&ultraHighVoltage, bytes + 44, 4);
    EXPECT_EQ(ultraHighVoltage, 3300000);
    QUIL_GsmBbTxRecordEx back{};
    ASSERT_EQ(QuilCore_NVRAM_DecomposeGsmBbTxEx(ctx, &back, bytes, 56), 0);
    EXPECT_EQ(std::memcmp(&back, &ex, sizeof(ex)), 0);
    EXPECT_TRUE(WasCalledWith("QuilCore_NVRAM_ComposeGsmBbTxEx", "ordinal=9104;lid=NVRAM_EF_L1_TXIQ_LID;offset=0;size=56"));
}

TEST_F(SimGsmTxItems, NeverWrittenTablesAreInTheFormsTheCapabilityReports)
{
    // 0x1000 is 0 dB in offset Q3, 0x4000 the factor 1.0 in Q14; EPSK PCL DACs of TX PCL
    // version 1 are 1/8 dB up to 40 dB.
    const struct {
        const char* profile;
        int gmskNeutral, epskNeutral;  // battery compensation
        bool epskPclDb;                // EPSK PCL DACs and weights in dB
    } cases[] = {
        {kGsmTxL1Phone, 0x4000, 0x1000, false},  // no APC extension, APC version 1, no TX PCL
        {"[Modem0]\nRats = GSM\n[Capability.GSM]\nBands = GSM900, DCS1800\nFeatures = TxByL1, EPSK, ApcExtension, TxPcl\n"
         "ApcVersion = 0\n",
         0x1000, 0x4000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        UseProfile(c.profile);
        UseStateFolder();
        QuilContext ctx = Connect();
        QUIL_GsmApcL1_ReadReq read{};
        read.gmskFlags[1] = read.epskFlags[1] = read.gmskFlags[2] = read.epskFlags[2] = 1;
        int result = -1;
        const auto cnf = ReadApc(ctx, read, &result);
        ASSERT_EQ(result, 0);
        const auto near = [](int value, int neutral) { return std::abs(value - neutral) <= (neutral == 0x1000 ? 32 : 655); };
        for (int band = 1; band <= 2; ++band) {
            const QUIL_GsmApcL1Band& gmsk = cnf->gmsk[band];
            const QUIL_GsmApcL1Band& epsk = cnf->epsk[band];
            // Near no compensation: within 4 dB or 4 % of it.
            for (int i = 0; i < QUIL_GSM_APC_BATTERY_5X5; ++i) {
                EXPECT_TRUE(near(gmsk.battery[i], c.gmskNeutral)) << band << ' ' << i << ' ' << gmsk.battery[i];
                EXPECT_TRUE(near(epsk.battery[i], c.epskNeutral)) << band << ' ' << i << ' ' << epsk.battery[i];
            }
            for (int k = 0; k < QUIL_GSM_APC_SUBBANDS - 1; ++k) {
                EXPECT_TRUE(near(epsk.subbands[k].highWeight, c.epskPclDb ? 0x1000 : 0x4000)) << k;
                EXPECT_TRUE(near(epsk.subbands[k].lowWeight, c.epskPclDb ? 0x1000 : 0x4000)) << k;
            }
            for (int i = 0; i < QUIL_GSM_APC_TX_POWER_LEVELS; ++i)
                EXPECT_LE(epsk.txPowerLevel[i], c.epskPclDb ? 40 * 8 : 1023) << i;
        }
        QUIL_Disconnect_Req disconnect{};
        QuilConn_Disconnect(ctx, &disconnect);
    }
}

// A never-written EPSK ramp table keeps in its unused twelfth sub-band the weights the EPSK APC
// item gives that sub-band when it reads a file (0 dB in the TX PCL version 1 layout, the
// whole-number form's 4 on its RF chip, else 0), and a never-written TX IQ record keeps no
// coarse DC offset part on a handset whose BB TX configuration does not split the offsets: so a
// page's Import and Write of what it exported keeps both records.
TEST_F(SimGsmTxItems, NeverWrittenNvramRecordsHoldWhatTheirItemsWriteBack)
{
    const struct {
        const char* capability;  // the [Capability.GSM] and [Functions] lines
        int unusedWeight;        // high and low weight of the twelfth sub-band
        bool coarse;             // the TX IQ record holds coarse parts
    } cases[] = {
        {"Features = EPSK, TxPcl\nTxPclVersion = 1\n", 0x1000, false},
        {"Features = EPSK\n", 0, false},
        {"Features = EPSK\nRfId = 0x10000007\n", 4, false},
        {"Features = EPSK\n[Functions]\nSupported = *\nUnsupported = QUIL_Rf_SetBBTxCfg3, QUIL_Rf_SetBBTxCfg2\n", 0,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capability);
        UseProfile((QByteArray("[Modem0]\nRats = GSM\n[Capability.GSM]\nBands = GSM900, DCS1800\n") + c.capability).constData());
        UseStateFolder();
        QuilContext ctx = Connect();
        const auto read = [&](const char* lid, int size) {
            QUIL_NVRAM_READ_REQ request{};
            std::strncpy(request.lid, lid, sizeof(request.lid) - 1);
            request.recordIndex = 1;
            QUIL_NVRAM_READ_CNF reply{};
            QByteArray bytes(size, '\0');
            reply.bufferSize = size;
            EXPECT_EQ(QuilCore_NVRAM_Read_r(ctx, 10000, &request, &reply, reinterpret_cast<std::uint8_t*>(bytes.data())), 0);
            return bytes;
        };
        const QByteArray ramp = read("NVRAM_EF_L1_EPSK_RAMPTABLE_GSM900_LID", 668);
        QUIL_GsmRampTable table{};
        std::memcpy(&table, ramp.constData(), sizeof(table));
        EXPECT_EQ(table.subbands[QUIL_GSM_APC_SUBBANDS - 1].highWeight, c.unusedWeight);
        EXPECT_EQ(table.subbands[QUIL_GSM_APC_SUBBANDS - 1].lowWeight, c.unusedWeight);
        // The sub-bands in use keep their weights.
        EXPECT_NE(table.subbands[0].highWeight, 0);
        const QByteArray txIq = read("NVRAM_EF_L1_TXIQ_LID", 56);
        for (const int offset : {5, 6, 33, 34})
            EXPECT_EQ(txIq.at(offset) != 0, c.coarse && offset != 33) << offset;
        // The fine parts stay.
        EXPECT_NE(txIq.at(7), 0);
        QUIL_Disconnect_Req disconnect{};
        QuilConn_Disconnect(ctx, &disconnect);
    }
}
