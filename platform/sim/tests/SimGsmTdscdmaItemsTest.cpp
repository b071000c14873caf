// The target commands of the GSM and TD-SCDMA calibration-data items: record conversions that
// touch only their region, the RX commands the GSM capability offers and the masks they accept,
// and the TD-SCDMA transfers with their lengths, identifiers and statuses.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <QByteArray>

#include "QuilCoreGsmItems.h"
#include "QuilCoreNvram.h"
#include "QuilCoreTdsItems.h"
#include "SimFixture.h"

namespace {

// The band list matters to the V5 cases below: with GSM900 and DCS1800 as the bands, a mask naming
// GSM850 has to be refused.
const char kGsmV5Phone[] = R"(
[Modem0]
Rats = GSM
[Capability.GSM]
Bands = GSM900, DCS1800
Features = RxPathLossL1, V5
)";

// Without V5 among the features, the V2 path-loss get is answered, while the V3 and V5 gets are
// reported as not supported.
const char kGsmV2Phone[] = R"(
[Modem0]
Rats = GSM
[Capability.GSM]
Features = RxPathLossL1
)";

// The text ends with a newline, which the TD-SCDMA test relies on: it appends a further section,
// whose header must start on its own line.
const char kTdsPhone[] = R"(
[Modem0]
Rats = GSM, TDSCDMA
)";

int RecordSize(const char* lid)
{
    // ASSERT macros need a void function, so a failed lookup is recorded here without stopping the
    // test. Callers therefore check the returned size before they hand the buffer to a conversion.
    int size = 0;
    EXPECT_EQ(QuilCore_NVRAM_GetRecLen(lid, &size), 0) << lid;
    return size;
}

using SimGsmTdscdmaItems = CSimFixture;

}  // namespace

TEST_F(SimGsmTdscdmaItems, ConversionsTouchOnlyTheirRegion)
{
    Connect();
    const int size = RecordSize("NVRAM_EF_L1_CRYSTAL_CAPDATA_LID");
    ASSERT_EQ(size, 404);
    // The filler 0x5A differs from the table's 0x11, so a stray write shows up. The 404 bytes
    // split into 4 before the table, 396 of table and 4 after it.
    QByteArray buffer(size, '\x5A');
    auto* bytes = reinterpret_cast<std::uint8_t*>(buffer.data());
    auto table = std::make_unique<QUIL_GsmCrystalAfcTable>();
    std::memset(table.get(), 0x11, sizeof(*table));
    ASSERT_EQ(QuilCore_NVRAM_ComposeGsmCrystalAfc(table.get(), bytes, size), 0);
    EXPECT_EQ(buffer.left(4), QByteArray(4, '\x5A'));  // the cap id beside the table
    EXPECT_EQ(buffer.mid(4, 396), QByteArray(396, '\x11'));
    EXPECT_EQ(buffer.mid(400), QByteArray(4, '\x5A'));
    auto back = std::make_unique<QUIL_GsmCrystalAfcTable>();
    ASSERT_EQ(QuilCore_NVRAM_DecomposeGsmCrystalAfc(back.get(), bytes, size), 0);
    EXPECT_EQ(std::memcmp(back.get(), table.get(), sizeof(*table)), 0);
    // Counted before the refused calls below, so the single entry belongs to the compose that
    // succeeded.
    const auto entries = EntriesOf("QuilCore_NVRAM_ComposeGsmCrystalAfc");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].detail, "ordinal=85;lid=NVRAM_EF_L1_CRYSTAL_CAPDATA_LID;offset=4;size=396");

    // A buffer that is not the record, or a database without the LID, is refused.
    EXPECT_EQ(QuilCore_NVRAM_ComposeGsmCrystalAfc(table.get(), bytes, size - 1), QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_NVRAM_DecomposeGsmCrystalAfc(nullptr, bytes, size), QUIL_CORE_INVALID_ARGUMENT);
    // The new profile takes effect for the connection opened after it. The length of 96 stays
    // inside the 404-byte buffer, and the missing LID is what decides the result.
    UseProfile("[NvramLid NVRAM_EF_L1_RFSPECIALCOEF_LID]\nRemove = true\n");
    Connect();
    QUIL_GsmWCoefficientNvram coefficients{};
    EXPECT_EQ(QuilCore_NVRAM_DecomposeGsmWCoefficient(&coefficients, bytes, 96), QUIL_CORE_NOT_FOUND);
}

// Each transmit-side conversion on a record of the LIDs it serves: its region and nothing else,
// and the decompose gives back what the compose put in.
TEST_F(SimGsmTdscdmaItems, TransmitConversionsTouchOnlyTheirRegion)
{
    Connect();
    // The conversions take different structures, so each row holds them behind byte pointers and
    // one loop can run them all. The size of a row must equal the size of its structure, because
    // the wrappers copy a whole structure into or out of an array of that many bytes.
    struct SCase {
        const char* lid;
        int offset;
        int size;
        std::function<int(std::uint8_t* in, std::uint8_t* buffer, int bufferSize)> compose;
        std::function<int(std::uint8_t* out, const std::uint8_t* buffer, int bufferSize)> decompose;
    };
    // Builds the two byte-pointer wrappers for one structure. The sample serves to name the type;
    // its value is not used. Copying through a local object keeps the typed functions from being
    // given a cast pointer to raw bytes.
    const auto pair = [](auto composeFn, auto decomposeFn, auto sample) {
        using T = decltype(sample);
        return std::make_pair(
            std::function<int(std::uint8_t*, std::uint8_t*, int)>([composeFn](std::uint8_t* in, std::uint8_t* b, int n) {
                T value;
                std::memcpy(&value, in, sizeof(T));
                return composeFn(&value, b, n);
            }),
            std::function<int(std::uint8_t*, const std::uint8_t*, int)>(
                [decomposeFn](std::uint8_t* out, const std::uint8_t* b, int n) {
                    // Zeroed first, since the copy to the output happens even when the conversion
                    // fails and must not read indeterminate bytes.
                    T value{};
                    const int result = decomposeFn(&value, b, n);
                    std::memcpy(out, &value, sizeof(T));
                    return result;
                }));
    };
    const auto ramp = pair(QuilCore_NVRAM_ComposeGsmInterslotRamp, QuilCore_NVRAM_DecomposeGsmInterslotRamp,
                           QUIL_GsmInterslotRamp{});
    const auto epsk = pair(QuilCore_NVRAM_ComposeGsmEpskInterslotRamp, QuilCore_NVRAM_DecomposeGsmEpskInterslotRamp,
                           QUIL_GsmEpskInterslotRamp{});
    const auto openLoop = pair(QuilCore_NVRAM_ComposeGsmOpenLoopTxpc, QuilCore_NVRAM_DecomposeGsmOpenLoopTxpc,
                               QUIL_GsmOpenLoopTxpc{});
    const auto tadc = pair(QuilCore_NVRAM_ComposeGsmTadc, QuilCore_NVRAM_DecomposeGsmTadc, QUIL_GsmTadcData{});
    const SCase cases[] = {
        {"NVRAM_EF_L1_INTERSLOT_RAMP_GSM850_LID", 0, 16, ramp.first, ramp.second},
        {"NVRAM_EF_L1_INTERSLOT_RAMP_PCS1900_LID", 0, 16, ramp.first, ramp.second},
        {"NVRAM_EF_L1_EPSK_INTERSLOT_RAMP_DCS1800_LID", 0, 64, epsk.first, epsk.second},
        {"NVRAM_EF_L1_GMSK_TXPC_LID", 0, 244, openLoop.first, openLoop.second},
        {"NVRAM_EF_L1_EPSK_TXPC_LID", 0, 244, openLoop.first, openLoop.second},
        {"NVRAM_EF_L1_TEMPERATURE_ADC_LID", 0, 16, tadc.first, tadc.second},
    };
    for (const SCase& c : cases) {
        const int size = RecordSize(c.lid);
        // Strictly greater, so at least one byte follows the region; with equal sizes the check of
        // the tail would compare two empty arrays and prove nothing.
        ASSERT_GT(size, c.offset + c.size) << c.lid;
        QByteArray buffer(size, '\x5A');
        auto* bytes = reinterpret_cast<std::uint8_t*>(buffer.data());
        QByteArray data(c.size, '\0');
        // Rising values reveal a shifted or swapped copy, which a constant fill would hide. The
        // longest region, 244 bytes, gets 1 to 244, so no value repeats or wraps to zero.
        for (int i = 0; i < c.size; ++i)
            data[i] = static_cast<char>(i + 1);
        ASSERT_EQ(c.compose(reinterpret_cast<std::uint8_t*>(data.data()), bytes, size), 0) << c.lid;
        EXPECT_EQ(buffer.mid(c.offset, c.size), data) << c.lid;
        EXPECT_EQ(buffer.mid(c.offset + c.size), QByteArray(size - c.offset - c.size, '\x5A')) << c.lid;
        QByteArray back(c.size, '\0');
        ASSERT_EQ(c.decompose(reinterpret_cast<std::uint8_t*>(back.data()), bytes, size), 0) << c.lid;
        EXPECT_EQ(back, data) << c.lid;
        EXPECT_EQ(c.compose(reinterpret_cast<std::uint8_t*>(data.data()), bytes, size - 1), QUIL_CORE_INVALID_ARGUMENT)
            << c.lid;
    }
}

TEST_F(SimGsmTdscdmaItems, GsmRxCommandsFollowTheCapability)
{
    UseProfile(kGsmV2Phone);
    QuilContext ctx = Connect();
    QUIL_GsmRxPathLossV2_Cnf v2{};
    EXPECT_EQ(QUIL_Rf_GetRxPathLossV2_r(ctx, 10000, &v2), 0);
    EXPECT_EQ(v2.bands[2].entries[0].maxArfcn, 10);  // the GSM900 pattern
    QUIL_GsmRxPathLossV3_Cnf v3{};
    EXPECT_EQ(QUIL_Rf_GetRxPathLossV3_r(ctx, 10000, &v3), QUIL_CORE_NOT_SUPPORTED);
    QUIL_GsmRxPathLossV2_Req req{};
    EXPECT_EQ(QUIL_Rf_SetRxPathLossV2_r(ctx, 10000, &req), QUIL_CORE_INVALID_ARGUMENT);  // flag 0
    QUIL_GsmRxCalV5_GetReq get{};
    auto cnf = std::make_unique<QUIL_GsmRxCalV5_Cnf>();
    EXPECT_EQ(QUIL_Rf_GetRxCalDataV5_r(ctx, 10000, &get, cnf.get()), QUIL_CORE_NOT_SUPPORTED);

    UseProfile(kGsmV5Phone);
    ctx = Connect();
    EXPECT_EQ(QUIL_Rf_GetRxPathLossV2_r(ctx, 10000, &v2), QUIL_CORE_NOT_SUPPORTED);
    struct SCase {
        std::uint16_t content;
        std::uint16_t bands;
        std::uint16_t wsets;
        int result;
    };
    // Content 0 goes with the band mask and content 2 with the W-set mask; naming a W set under
    // content 0 is refused, and so is content 1. In 0x0606 the low and high bytes each have bits 1
    // and 2 set, in 0x0101 each has bit 0.
    const SCase cases[] = {
        {0, 0x0606, 0, 0},
        {0, 0x0001, 0, QUIL_CORE_INVALID_ARGUMENT},  // GSM850 is not supported
        {0, 0x0002, 0x0001, QUIL_CORE_INVALID_ARGUMENT},
        {2, 0, 0x0101, 0},
        {2, 0, 0x0002, QUIL_CORE_INVALID_ARGUMENT},
        {1, 0, 0, QUIL_CORE_INVALID_ARGUMENT},
    };
    for (const SCase& c : cases) {
        get = QUIL_GsmRxCalV5_GetReq{0, c.content, c.bands, c.wsets};
        EXPECT_EQ(QUIL_Rf_GetRxCalDataV5_r(ctx, 10000, &get, cnf.get()), c.result) << c.content << " " << c.bands;
    }
    // The get fills only what its mask names.
    std::memset(cnf.get(), 0x77, sizeof(*cnf));
    // Bit 2 of the mask selects index 3 of the reply, whose first entry ends at 520, a DCS1800
    // channel. Index 2 was not asked for, so its 16-bit field still holds two filler bytes,
    // 0x7777.
    get = QUIL_GsmRxCalV5_GetReq{0, 0, 0x0004, 0};
    ASSERT_EQ(QUIL_Rf_GetRxCalDataV5_r(ctx, 10000, &get, cnf.get()), 0);
    EXPECT_EQ(cnf->bands[0][3].entries[0].maxArfcn, 520);
    EXPECT_EQ(cnf->bands[0][2].entries[0].maxArfcn, 0x7777);
    auto set = std::make_unique<QUIL_GsmRxCalV5_SetReq>();
    std::memset(set.get(), 0, sizeof(*set));
    set->one = 1;
    // Naming a path-loss band and a W set in one write is refused, like the same mix in the third
    // get case.
    set->pathLossMask = 0x0002;
    set->wSetMask = 0x0001;
    EXPECT_EQ(QUIL_Rf_SetRxCalDataV5_r(ctx, 10000, set.get()), QUIL_CORE_INVALID_ARGUMENT);
}

TEST_F(SimGsmTdscdmaItems, TdscdmaTransfersCheckLengthsIdentifiersAndStatus)
{
    UseProfile(kTdsPhone);
    QuilContext ctx = Connect();
    QUIL_TdsTxReqHeader read{1, QUIL_TDS_TRANSFER_8LEVEL, QUIL_TDS_TX_ID_TXDAC_READ};
    QUIL_TdsTxDacRead_Cnf dac{};
    // Two results need checking: the return value tells whether the call went through, and the
    // status in the reply header tells how the transfer ended.
    ASSERT_EQ(JQD_Quil_NVRAM_TX_Read_r(ctx, 10000, &read, sizeof(read), &dac, sizeof(dac)), 0);
    EXPECT_EQ(dac.header.status, QUIL_TDS_NVRAM_OPER_SUCCESS);
    EXPECT_EQ(dac.header.bandIndex, 1);
    EXPECT_EQ(dac.body.wantedPowerOffset, 17);
    // Lengths that do not fit the record, a band group outside 0 to 4: refused.
    EXPECT_EQ(JQD_Quil_NVRAM_TX_Read_r(ctx, 10000, &read, sizeof(read), &dac, 44), QUIL_CORE_INVALID_ARGUMENT);
    // One past the highest band group, with the other header fields left valid so that the index
    // alone causes the refusal.
    read.bandIndex = 5;
    EXPECT_EQ(JQD_Quil_NVRAM_TX_Read_r(ctx, 10000, &read, sizeof(read), &dac, sizeof(dac)), QUIL_CORE_INVALID_ARGUMENT);
    // A write identifier in a read is answered with another status.
    read = QUIL_TdsTxReqHeader{0, QUIL_TDS_TRANSFER_8LEVEL, QUIL_TDS_TX_ID_TXDAC_WRITE};
    // Cleared so that the status checked next cannot be left over from the first read.
    dac = QUIL_TdsTxDacRead_Cnf{};
    ASSERT_EQ(JQD_Quil_NVRAM_TX_Read_r(ctx, 10000, &read, sizeof(read), &dac, sizeof(dac)), 0);
    EXPECT_EQ(dac.header.status, 31);

    QUIL_TdsPathLossRead_Req plReq{0, QUIL_TDS_TRANSFER_8LEVEL};
    QUIL_TdsPathLossRead_Cnf plCnf{};
    // Here a wrong version fails the call itself, unlike the wrong identifier above, which returns
    // 0 and reports through the status.
    EXPECT_EQ(JQD_Quil_NVRAM_Pathloss_Read_r(ctx, 10000, &plReq, &plCnf), QUIL_CORE_INVALID_ARGUMENT);
    plReq.version = QUIL_TDS_TRANSFER_PATHLOSS;
    ASSERT_EQ(JQD_Quil_NVRAM_Pathloss_Read_r(ctx, 10000, &plReq, &plCnf), 0);
    EXPECT_EQ(plCnf.record.subbandMaxUarfcn[1], 9303);  // a channel of the band group
    // The default target has no third path-loss form.
    QUIL_TdsPathLoss8LevelRead_Cnf eight{};
    // Set back to the 8-level version, so the refusal is not owed to the path-loss version left by
    // the previous read.
    plReq.version = QUIL_TDS_TRANSFER_8LEVEL;
    EXPECT_EQ(JQD_Quil_NVRAM_Pathloss_8level_Read_r(ctx, 10000, &plReq, &eight), QUIL_CORE_NOT_SUPPORTED);

    // The profile's status refuses every TX transfer.
    UseProfile(std::string(kTdsPhone) + "[TdscdmaItems]\nTxStatus = 12\n");
    ctx = Connect();
    read = QUIL_TdsTxReqHeader{0, QUIL_TDS_TRANSFER_8LEVEL, QUIL_TDS_TX_ID_TXCLPC_READ};
    QUIL_TdsTxClpcRead_Cnf clpc{};
    // The call still returns 0 and the configured 12 arrives in the header; the record stays zero,
    // so a caller that skips the status would take zeros for calibration data.
    ASSERT_EQ(JQD_Quil_NVRAM_TX_Read_r(ctx, 10000, &read, sizeof(read), &clpc, sizeof(clpc)), 0);
    EXPECT_EQ(clpc.header.status, 12);
    EXPECT_EQ(clpc.record.pdPowerComp[0], 0);
    UseProfile(std::string(kTdsPhone) + "[TdscdmaItems]\nTxStatus = many\n");
    ctx = Connect();
    // A status that is not a number makes the transfer return an error instead of a header status.
    EXPECT_EQ(JQD_Quil_NVRAM_TX_Read_r(ctx, 10000, &read, sizeof(read), &clpc, sizeof(clpc)), QUIL_CORE_ERROR);
}
