// The target commands of the C2K calibration records and of the multi-RAT self-calibration LIDs:
// what the capability description lets through, the fresh-target pattern, the reply keys of the
// profile, and what the target keeps.
#include <cstring>
#include <memory>
#include <string>

#include "QuilCoreC2k.h"
#include "QuilCoreItems.h"
#include "QuilCoreSelfCal.h"
#include "SimFixture.h"

namespace {

const char kOlderC2k[] = R"(
[Target]
Name = Older C2K
[Modem0]
ServiceType = 3
[Capability.C2K]
StructVersion = 0
Bands = 0, 1
RxDiversityBands = 1
PocSize = 6, 4
)";

const char kV1C2k[] = R"(
[Target]
Name = Version-1 C2K
[Modem0]
ServiceType = 3
[Capability.C2K]
StructVersion = 1
Bands = 0, 10
RxDiversityBands = 10
DpdProfileBands = 10
PathLossWord = 1
CheckWord = 0x04
DpdConfirmCount = 3
DpdWriteStatus = 2
[Capability.MMRF]
SelfCalLid = C2K, V1_A, 3, 5
SelfCalLidV2 = C2K, 4, V2_A, 40000
SelfCalLidV2 = C2K, 5, V2_B, 30000
)";

}  // namespace

using SimC2kItems = CSimFixture;

TEST_F(SimC2kItems, DataBlocksFollowTheCapabilityDescription)
{
    UseProfile(kOlderC2k);
    const QuilContext ctx = Connect();
    struct SCase {
        int bandClass;
        int dataId;
        int size;
        int result;
    };
    const SCase cases[] = {
        {0, QUIL_C2K_ID_AFC, 8, 0},       {1, QUIL_C2K_ID_AFC, 8, 4},       {0, QUIL_C2K_ID_AFC, 7, 2},
        {0, 99, 8, 2},                    {1, QUIL_C2K_ID_RX_HPM, 8232, 0}, {5, QUIL_C2K_ID_RX_HPM, 8232, 4},
        {0, QUIL_C2K_ID_RX_HPM + 1, 8232, 4}, {1, QUIL_C2K_ID_RX_LPM + 2, 8232, 0}, {1, QUIL_C2K_ID_POC, 6, 0},
        {1, QUIL_C2K_ID_POC, 5, 2},       {0, QUIL_C2K_ID_CHIP3_TX_SUBBAND, 512, 0},
    };
    std::vector<char> buffer(8232);
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.bandClass) + "/" + std::to_string(c.dataId) + "/" + std::to_string(c.size));
        EXPECT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, c.bandClass, c.dataId, buffer.data(), c.size), c.result);
        EXPECT_EQ(QuilCore_C2K_SetCalData(ctx, 10000, c.bandClass, c.dataId, buffer.data(), c.size), c.result);
    }
}

TEST_F(SimC2kItems, FreshDataFollowTheIdentityAndWritesAreKept)
{
    UseProfile(kOlderC2k);
    QuilContext ctx = Connect();
    QUIL_C2K_AfcBlock first{};
    QUIL_C2K_AfcBlock again{};
    QUIL_C2K_TadcBlock sensor{};
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_ID_AFC, &first, sizeof(first)), 0);
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_ID_AFC, &again, sizeof(again)), 0);
    EXPECT_EQ(std::memcmp(&first, &again, sizeof(first)), 0);
    EXPECT_NE(first.capId, 0u);
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_ID_TADC, &sensor, sizeof(sensor)), 0);
    EXPECT_EQ(sensor.entries[3].reserved1, 0);
    // Reals a file keeps exactly: steps of 1/32.
    QUIL_C2K_AfcCoefBlock coef{};
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_ID_AFC_COEF, &coef, sizeof(coef)), 0);
    for (const double c : coef.c)
        EXPECT_EQ(c * 32, static_cast<double>(static_cast<long long>(c * 32)));

    QUIL_C2K_AfcBlock written{1, -2, 3};
    ASSERT_EQ(QuilCore_C2K_SetCalData(ctx, 10000, 0, QUIL_C2K_ID_AFC, &written, sizeof(written)), 0);
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_ID_AFC, &again, sizeof(again)), 0);
    EXPECT_EQ(std::memcmp(&written, &again, sizeof(written)), 0);

    // A handset of another name starts from other data.
    UseProfile(std::string(kOlderC2k).replace(std::string(kOlderC2k).find("Older"), 5, "Other"));
    ctx = Connect();
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_ID_AFC, &again, sizeof(again)), 0);
    EXPECT_NE(std::memcmp(&first, &again, sizeof(first)), 0);
}

TEST_F(SimC2kItems, VersionOneRecordsAndReplyKeys)
{
    UseProfile(kOlderC2k);
    QuilContext ctx = Connect();
    QUIL_C2K_AfcV1 afc{};
    EXPECT_EQ(QuilCore_C2K_GetAfcV1(ctx, 10000, &afc), QUIL_CORE_NOT_SUPPORTED);
    // The POC size answers in turn, the last repeating.
    std::int32_t size = 0;
    for (const int expected : {6, 4, 4}) {
        ASSERT_EQ(QuilCore_C2K_GetPocSize(ctx, 10000, 0, &size), 0);
        EXPECT_EQ(size, expected);
    }
    EXPECT_EQ(QuilCore_C2K_GetPocSize(ctx, 10000, 1, &size), QUIL_CORE_INVALID_ARGUMENT);

    UseProfile(kV1C2k);
    ctx = Connect();
    EXPECT_EQ(QuilCore_C2K_SetAfcV1(ctx, 10000, 0, &afc), QUIL_CORE_INVALID_ARGUMENT);
    ASSERT_EQ(QuilCore_C2K_SetAfcV1(ctx, 10000, 1, &afc), 0);
    EXPECT_TRUE(WasCalledWith("QuilCore_C2K_SetAfcV1", "ord=19216"));
    auto pathLoss = std::make_unique<QUIL_C2K_PathLossV1>();
    EXPECT_EQ(QuilCore_C2K_GetPathLossV1(ctx, 10000, 10, 1, pathLoss.get()), 0);
    // One diversity path only, and none on band class 0.
    EXPECT_EQ(QuilCore_C2K_GetPathLossV1(ctx, 10000, 10, 2, pathLoss.get()), QUIL_CORE_NOT_SUPPORTED);
    EXPECT_EQ(QuilCore_C2K_GetPathLossV1(ctx, 10000, 0, 1, pathLoss.get()), QUIL_CORE_NOT_SUPPORTED);
    // Without bit 3 of the check word there are no DC-DC records.
    QUIL_C2K_TpcDcDcV1 dcdc{};
    EXPECT_EQ(QuilCore_C2K_GetTpcDcDcV1(ctx, 10000, 0, 0, &dcdc), QUIL_CORE_NOT_SUPPORTED);
    std::int32_t flag = 0;
    const std::int32_t zero = 0;
    EXPECT_EQ(QuilCore_C2K_GetDpdCalFlag(ctx, 10000, &zero, &flag), 0);

    auto read = std::make_unique<QUIL_C2K_DpdRead_Cnf>();
    QUIL_C2K_DpdRead_Req request{QUIL_C2K_DPD_RAT_CODE, 1, 1, {10}};
    ASSERT_EQ(QuilCore_C2K_GetDpdProfile(ctx, 10000, &request, read.get()), 0);
    EXPECT_EQ(read->bandCount, 3);
    EXPECT_EQ(read->status, 1);
    request.bandClasses[0] = 0;  // no DPD profile
    EXPECT_EQ(QuilCore_C2K_GetDpdProfile(ctx, 10000, &request, read.get()), QUIL_CORE_NOT_SUPPORTED);
    request.ratCode = 3;
    EXPECT_EQ(QuilCore_C2K_GetDpdProfile(ctx, 10000, &request, read.get()), QUIL_CORE_INVALID_ARGUMENT);

    // A write whose reply status is not success keeps nothing.
    auto write = std::make_unique<QUIL_C2K_DpdWrite_Req>();
    std::memset(write.get(), 0, sizeof(*write));
    write->ratCode = QUIL_C2K_DPD_RAT_CODE;
    write->one = 1;
    write->airInterface = 1;
    write->bandCount = 1;
    write->bandClasses[0] = 10;
    QUIL_C2K_DpdWrite_Cnf reply{};
    ASSERT_EQ(QuilCore_C2K_SetDpdProfile(ctx, 10000, write.get(), &reply), 0);
    EXPECT_EQ(reply.status, 2);
    request = {QUIL_C2K_DPD_RAT_CODE, 1, 1, {10}};
    ASSERT_EQ(QuilCore_C2K_GetDpdProfile(ctx, 10000, &request, read.get()), 0);
    EXPECT_NE(read->records[0].levelCount, 0);
}

TEST_F(SimC2kItems, SelfCalibrationLidsOfBothGenerations)
{
    UseProfile(kV1C2k);
    const QuilContext ctx = Connect();
    const std::uint16_t c2k = 1u << 2;
    QUIL_SELFCAL_V1_Req request{c2k, 0};
    QUIL_SELFCAL_V1_Count_Cnf count{};
    ASSERT_EQ(QuilCore_SelfCal_GetCount(ctx, 10000, &request, &count), 0);
    EXPECT_EQ(count.count, 1);
    auto data = std::make_unique<QUIL_SELFCAL_V1_Data>();
    ASSERT_EQ(QuilCore_SelfCal_ReadLid(ctx, 10000, &request, data.get()), 0);
    EXPECT_EQ(data->size, 5);  // the read size of the profile, not the LID's 3
    request.index = 1;
    EXPECT_EQ(QuilCore_SelfCal_ReadLid(ctx, 10000, &request, data.get()), QUIL_CORE_NOT_FOUND);
    request.ratMask = 3;
    EXPECT_EQ(QuilCore_SelfCal_GetCount(ctx, 10000, &request, &count), QUIL_CORE_INVALID_ARGUMENT);

    // The two LIDs do not fit one data area together.
    auto read = std::make_unique<QUIL_SELFCAL_V2_Read_Cnf>();
    QUIL_SELFCAL_V2_Read_Req batch{{c2k, 0}, 2, {0, 1}};
    EXPECT_EQ(QuilCore_SelfCal_ReadBatchV2(ctx, 10000, &batch, read.get()), QUIL_CORE_BUFFER_TOO_SMALL);
    batch.count = 1;
    ASSERT_EQ(QuilCore_SelfCal_ReadBatchV2(ctx, 10000, &batch, read.get()), 0);
    EXPECT_EQ(read->length[0], 40000);

    auto write = std::make_unique<QUIL_SELFCAL_V2_Write_Req>();
    std::memset(write.get(), 0, sizeof(*write));
    write->header.ratMask = c2k;
    write->count = 2;
    write->listIndex[0] = 0;
    write->length[0] = 40000;
    write->data[0] = 0x77;
    write->listIndex[1] = 1;
    write->length[1] = 29999;  // not the listed size: nothing is kept
    QUIL_SELFCAL_V2_Write_Cnf reply{};
    EXPECT_EQ(QuilCore_SelfCal_WriteBatchV2(ctx, 10000, write.get(), &reply), QUIL_CORE_INVALID_ARGUMENT);
    ASSERT_EQ(QuilCore_SelfCal_ReadBatchV2(ctx, 10000, &batch, read.get()), 0);
    const std::uint8_t fresh = read->data[0];
    write->count = 1;
    write->data[0] = static_cast<std::uint8_t>(fresh + 1);
    ASSERT_EQ(QuilCore_SelfCal_WriteBatchV2(ctx, 10000, write.get(), &reply), 0);
    ASSERT_EQ(QuilCore_SelfCal_ReadBatchV2(ctx, 10000, &batch, read.get()), 0);
    EXPECT_EQ(read->data[0], static_cast<std::uint8_t>(fresh + 1));
}
