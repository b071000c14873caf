// The older multi-RAT DPD PA, DPD and CIM3 commands and the ET commands of interface versions 1,
// 2, 3 and 5 as the simulated target answers them: records kept per identity, headers stamped,
// what the capability does not list refused, and the statuses the profile can make wrong.
#include <cstring>
#include <memory>
#include <string>

#include "QuilCoreMultiRatDpdEt.h"
#include "SimFixture.h"

namespace {

const char kMmrfDpdEtProfile[] = R"INI(
[Target]
Name = Multi-RAT DPD phone
[Modem0]
Rats = LTE
[Capability.LTE]
BandInfoVersion = 0
Bands = 1, 3
DpdBands = 1, 3
TxBandsEx = 3
TxBands = 1
Cim3Bands = 3
Features = Offset136
)INI";

const char kEtV3Profile[] = R"INI(
[Target]
Name = ET V3 phone
[Modem0]
Rats = LTE
[Capability.LTE]
BandInfoVersion = 3
EtVersion = 2
Bands = 1, 3
TxCaRoutes = 1:1:1, 3:3:5
)INI";

class SimMultiRatDpdEtTest : public CSimFixture {};

TEST_F(SimMultiRatDpdEtTest, BandPartsAreKeptPerBandModeAndPart)
{
    UseProfile(kMmrfDpdEtProfile);
    QuilContext ctx = Connect();
    QUIL_MmrfBandPartHeader header{32, 3, 0, 1};
    QUIL_MmrfDpdPaRecord control{};
    ASSERT_EQ(QuilCore_MMRF_GetDpdPa(ctx, 10000, &header, &control), 0);
    EXPECT_EQ(std::memcmp(&control.header, &header, sizeof(header)), 0);
    QUIL_MmrfDpdPaControl fields;
    std::memcpy(&fields, control.payload, sizeof(fields));
    for (int i = 0; i < QUIL_MMRF_PA_SECTIONS; ++i) {
        EXPECT_LE(fields.paMode[i], 2);
        EXPECT_GE(fields.dcdcLevel[i], 1);
        EXPECT_LE(fields.dcdcLevel[i], 52);
    }
    // Part 1 carries 1026 bytes; the rest of the record reads as zero.
    header.part = 1;
    QUIL_MmrfDpdPaRecord path{};
    ASSERT_EQ(QuilCore_MMRF_GetDpdPa(ctx, 10000, &header, &path), 0);
    EXPECT_EQ(path.payload[1030], 0);

    // A write replaces exactly the addressed part.
    path.payload[0] = 0x5A;
    ASSERT_EQ(QuilCore_MMRF_SetDpdPa(ctx, 10000, &path), 0);
    QUIL_MmrfDpdPaRecord again{};
    ASSERT_EQ(QuilCore_MMRF_GetDpdPa(ctx, 10000, &header, &again), 0);
    EXPECT_EQ(std::memcmp(&again, &path, sizeof(path)), 0);
    header.part = 0;
    ASSERT_EQ(QuilCore_MMRF_GetDpdPa(ctx, 10000, &header, &again), 0);
    EXPECT_EQ(std::memcmp(&again, &control, sizeof(control)), 0);
    header.mode = 0;
    ASSERT_EQ(QuilCore_MMRF_GetDpdPa(ctx, 10000, &header, &again), 0);
    EXPECT_NE(std::memcmp(again.payload, control.payload, sizeof(control.payload)), 0);
}

TEST_F(SimMultiRatDpdEtTest, BandPartsOutsideTheCapabilityAreRefused)
{
    struct SCase {
        const char* what;
        int kind;  // 0 DPD PA, 1 DPD, 2 CIM3
        QUIL_MmrfBandPartHeader header;
        int result;
    };
    const SCase cases[] = {
        {"DPD PA, HRM band", 0, {32, 3, 1, 1}, 0},
        {"DPD PA, band without DPD", 0, {32, 7, 0, 0}, 2},
        {"DPD PA, filter mode without its flag", 0, {32, 1, 0, 2}, 2},
        {"DPD PA, HRM on a band that has none", 0, {32, 1, 0, 1}, 2},
        {"DPD PA, part 2", 0, {32, 1, 2, 0}, 2},
        {"DPD, part 3", 1, {16, 1, 3, 0}, 0},
        {"DPD, WCDMA bit", 1, {8, 1, 0, 0}, 2},
        {"CIM3 band", 2, {32, 3, 1, 0}, 0},
        {"CIM3, a mode", 2, {32, 3, 0, 1}, 2},
        {"CIM3, band without CIM3", 2, {32, 1, 0, 0}, 2},
    };
    UseProfile(kMmrfDpdEtProfile);
    QuilContext ctx = Connect();
    auto dpd = std::make_unique<QUIL_MmrfDpdRecord>();
    auto cim3 = std::make_unique<QUIL_MmrfCim3Record>();
    QUIL_MmrfDpdPaRecord dpdPa{};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == 0) {
            EXPECT_EQ(QuilCore_MMRF_GetDpdPa(ctx, 10000, &c.header, &dpdPa), c.result);
            dpdPa.header = c.header;
            EXPECT_EQ(QuilCore_MMRF_SetDpdPa(ctx, 10000, &dpdPa), c.result);
        } else if (c.kind == 1) {
            EXPECT_EQ(QuilCore_MMRF_GetDpd(ctx, 10000, &c.header, dpd.get()), c.result);
            dpd->header = c.header;
            EXPECT_EQ(QuilCore_MMRF_SetDpd(ctx, 10000, dpd.get()), c.result);
        } else {
            EXPECT_EQ(QuilCore_MMRF_GetCim3(ctx, 10000, &c.header, cim3.get()), c.result);
            cim3->header = c.header;
            EXPECT_EQ(QuilCore_MMRF_SetCim3(ctx, 10000, cim3.get()), c.result);
        }
    }
    // A target of a DPD interface version: these are not its commands.
    UseProfile(std::string(kMmrfDpdEtProfile) + "DpdVersion = 1\n");
    ctx = Connect();
    const QUIL_MmrfBandPartHeader header{32, 1, 0, 0};
    EXPECT_EQ(QuilCore_MMRF_GetDpdPa(ctx, 10000, &header, &dpdPa), 4);
}

TEST_F(SimMultiRatDpdEtTest, EtRecordsComeStampedWithTheirRouteAndStatus)
{
    UseProfile(kEtV3Profile);
    QuilContext ctx = Connect();
    auto request = std::make_unique<QUIL_EtReadRequestV3>();
    auto response = std::make_unique<QUIL_EtReadResponseV3>();
    *request = QUIL_EtReadRequestV3{32, 2, {{3, 2}, {1, 0}}};
    ASSERT_EQ(QuilCore_MMRF_GetEtV3(ctx, 10000, request.get(), response.get()), 0);
    EXPECT_EQ(response->status, 1);
    EXPECT_EQ(response->count, 2);
    EXPECT_EQ(response->records[0].head.band, 3);
    EXPECT_EQ(response->records[0].head.route, 3);
    EXPECT_EQ(response->records[0].head.variant, 2);
    EXPECT_EQ(response->records[1].head.band, 1);

    auto write = std::make_unique<QUIL_EtWriteRequestV3>();
    std::memset(write.get(), 0, sizeof(*write));
    write->ratMask = 32;
    write->count = 1;
    write->records[0] = response->records[0];
    write->records[0].etCalDone = 77;
    QUIL_EtWriteStatusV3 status{};
    ASSERT_EQ(QuilCore_MMRF_SetEtV3(ctx, 10000, write.get(), &status), 0);
    EXPECT_EQ(status.statusCount, 1);
    EXPECT_EQ(status.status[0], 1);
    ASSERT_EQ(QuilCore_MMRF_GetEtV3(ctx, 10000, request.get(), response.get()), 0);
    EXPECT_EQ(response->records[0].etCalDone, 77);

    // What the capability does not list, and batches beyond their room.
    *request = QUIL_EtReadRequestV3{32, 1, {{3, 1}}};
    EXPECT_EQ(QuilCore_MMRF_GetEtV3(ctx, 10000, request.get(), response.get()), 2);
    *request = QUIL_EtReadRequestV3{32, 41, {{1, 0}}};
    EXPECT_EQ(QuilCore_MMRF_GetEtV3(ctx, 10000, request.get(), response.get()), 2);
    auto v2 = std::make_unique<QUIL_EtReadRequestV2>();
    auto v2Response = std::make_unique<QUIL_EtReadResponseV2>();
    *v2 = QUIL_EtReadRequestV2{1, {{1, 0}}};
    EXPECT_EQ(QuilCore_MMRF_GetEtV2(ctx, 10000, v2.get(), v2Response.get()), 4);

    // The profile makes the statuses and routes of replies wrong.
    UseProfile(std::string(kEtV3Profile) + "[EtItems]\nReadStatus = 0\nWriteStatus = 3\nReplyRouteOffset = 60\n");
    ctx = Connect();
    *request = QUIL_EtReadRequestV3{32, 1, {{1, 0}}};
    ASSERT_EQ(QuilCore_MMRF_GetEtV3(ctx, 10000, request.get(), response.get()), 0);
    EXPECT_EQ(response->status, 0);
    EXPECT_EQ(response->records[0].head.route, 61);
    write->records[0].head.route = 1;
    write->records[0].head.variant = 0;
    ASSERT_EQ(QuilCore_MMRF_SetEtV3(ctx, 10000, write.get(), &status), 0);
    EXPECT_EQ(status.status[0], 3);
}

TEST_F(SimMultiRatDpdEtTest, EtV5TakesTheEtRouteTableWithItsCcaRoutes)
{
    UseProfile("[Target]\nName = ET V5 phone\n[Modem0]\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = 4\nEtVersion = 3\n"
               "Bands = 1, 3\nPrimaryRoutes = 1:10, 3:30\nSecondaryRoutes = 3:30\n");
    QuilContext ctx = Connect();
    auto request = std::make_unique<QUIL_EtReadRequestV5>();
    auto response = std::make_unique<QUIL_EtReadResponseV5>();
    std::memset(request.get(), 0, sizeof(*request));
    request->one = 1;
    request->ratMask = 32;
    request->count = 2;
    request->pairs[0] = QUIL_EtPair{30, 2};
    request->pairs[1] = QUIL_EtPair{10, 0};
    ASSERT_EQ(QuilCore_MMRF_GetEtV5(ctx, 10000, request.get(), response.get()), 0);
    EXPECT_EQ(response->status, 1);
    EXPECT_EQ(response->records[0].head.variant, 2);
    EXPECT_EQ(response->records[1].head.band, 1);
    // The CCA record and the plain one of a route differ; a CCA value on a route without a
    // secondary entry is refused.
    request->pairs[1] = QUIL_EtPair{30, 0};
    const QUIL_EtRecordV5 cca = response->records[0];
    ASSERT_EQ(QuilCore_MMRF_GetEtV5(ctx, 10000, request.get(), response.get()), 0);
    EXPECT_NE(std::memcmp(&cca.groupDelay, &response->records[1].groupDelay, sizeof(cca.groupDelay)), 0);
    request->pairs[1] = QUIL_EtPair{10, 2};
    EXPECT_EQ(QuilCore_MMRF_GetEtV5(ctx, 10000, request.get(), response.get()), 2);
    request->one = 0;
    request->pairs[1] = QUIL_EtPair{10, 0};
    EXPECT_EQ(QuilCore_MMRF_GetEtV5(ctx, 10000, request.get(), response.get()), 2);
}

}  // namespace
