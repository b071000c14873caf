// The power-amplifier calibration commands of the simulated target that no item drives yet:
// the DPD records of interface version 2, kept per route and variant.
#include <cstring>
#include <memory>

#include "QuilCorePaItems.h"
#include "SimFixture.h"

namespace {

const char kDpdV2Profile[] = R"INI(
[Target]
Name = DPD V2 phone
[Modem0]
Rats = LTE
[Capability.LTE]
BandInfoVersion = 2
DpdVersion = 1
Bands = 1, 3
DpdBands = 1, 3
TxCaRoutes = 1:1:1, 3:3:3
)INI";

class SimLtePaItemsTest : public CSimFixture {};

TEST_F(SimLtePaItemsTest, DpdV2RecordsAreKeptPerRouteAndVariant)
{
    UseProfile(kDpdV2Profile);
    QuilContext ctx = Connect();
    auto request = std::make_unique<QUIL_LteDpdReadRequestV2>();
    auto response = std::make_unique<QUIL_LteDpdReadResponseV2>();
    *request = QUIL_LteDpdReadRequestV2{16, 2, {{3, 0}, {3, 1}}};
    ASSERT_EQ(QuilCore_LTE_GetDpdV2(ctx, 10000, request.get(), response.get()), 0);
    EXPECT_EQ(response->status, 1);
    const QUIL_LteDpdRecordV2 plain = response->records[0];
    EXPECT_EQ(plain.head.band, 3);
    EXPECT_EQ(plain.head.route, 3);
    EXPECT_EQ(response->records[1].head.variant, 1);
    EXPECT_NE(std::memcmp(plain.amGain, response->records[1].amGain, sizeof(plain.amGain)), 0);
    for (std::uint8_t level : plain.head.dcdcLevel) {
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 52);
    }

    // A write replaces exactly the addressed record.
    auto write = std::make_unique<QUIL_LteDpdWriteRequestV2>();
    std::memset(write.get(), 0, sizeof(*write));
    write->ratCode = 16;
    write->count = 1;
    write->records[0] = plain;
    write->records[0].middle.calDone = 4321;
    QUIL_LteDpdWriteStatusV2 status{};
    ASSERT_EQ(QuilCore_LTE_SetDpdV2(ctx, 10000, write.get(), &status), 0);
    EXPECT_EQ(status.overall, 1);
    EXPECT_EQ(status.perRecord[0], 1);
    EXPECT_EQ(status.perRecord[1], 0);
    const QUIL_LteDpdRecordV2 filter = response->records[1];
    ASSERT_EQ(QuilCore_LTE_GetDpdV2(ctx, 10000, request.get(), response.get()), 0);
    EXPECT_EQ(std::memcmp(&response->records[0], &write->records[0], sizeof(QUIL_LteDpdRecordV2)), 0);
    EXPECT_EQ(std::memcmp(&response->records[1], &filter, sizeof(QUIL_LteDpdRecordV2)), 0);
}

TEST_F(SimLtePaItemsTest, DpdV2RefusesWhatTheCapabilityDoesNotList)
{
    struct SCase {
        const char* what;
        std::uint16_t rat;
        std::uint16_t count;
        std::uint16_t route;
        std::uint16_t variant;
        int result;
    };
    const SCase cases[] = {
        {"listed", 16, 1, 1, 0, 0},
        {"variant outside the kind mask", 16, 1, 1, 1, 2},
        {"route not listed", 16, 1, 9, 0, 2},
        {"variant above FILTER", 16, 1, 3, 2, 2},
        {"another RAT code", 15, 1, 1, 0, 2},
        {"more than 6 pairs", 16, 7, 1, 0, 2},
    };
    UseProfile(kDpdV2Profile);
    QuilContext ctx = Connect();
    auto request = std::make_unique<QUIL_LteDpdReadRequestV2>();
    auto response = std::make_unique<QUIL_LteDpdReadResponseV2>();
    auto write = std::make_unique<QUIL_LteDpdWriteRequestV2>();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(request.get(), 0, sizeof(*request));
        request->ratCode = c.rat;
        request->count = c.count;
        request->pairs[0] = QUIL_LteDpdPair{c.route, c.variant};
        EXPECT_EQ(QuilCore_LTE_GetDpdV2(ctx, 10000, request.get(), response.get()), c.result);
        std::memset(write.get(), 0, sizeof(*write));
        write->ratCode = c.rat;
        write->count = c.count;
        write->records[0].head.route = c.route;
        write->records[0].head.variant = c.variant;
        QUIL_LteDpdWriteStatusV2 status{};
        EXPECT_EQ(QuilCore_LTE_SetDpdV2(ctx, 10000, write.get(), &status), c.result);
    }
    // Another DPD interface version: not this command's.
    UseProfile(std::string(kDpdV2Profile) + "DpdVersion = 2\n");
    ctx = Connect();
    *request = QUIL_LteDpdReadRequestV2{16, 1, {{1, 0}}};
    EXPECT_EQ(QuilCore_LTE_GetDpdV2(ctx, 10000, request.get(), response.get()), 4);
}

}  // namespace
