// The WCDMA DPD commands of the simulated target: what a read and a write refuse, the confirmation
// layouts of the versions, and a write with a status other than OK keeping nothing.
#include <cstring>
#include <memory>
#include <string>

#include "QuilCoreDpd.h"
#include "SimFixture.h"

namespace {

std::string SimWcdmaDpdProfile(int dpdVersion, const std::string& more = std::string())
{
    return "[Target]\nName = WCDMA DPD phone\n[Modem0]\nRats = GSM, WCDMA\n[Capability.WCDMA]\nBands = 1, 2, 8\n"
           "DpdBands = 1, 8\nDpdVersion = " +
           std::to_string(dpdVersion) + "\n" + more;
}

class SimWcdmaDpdTest : public CSimFixture {};

TEST_F(SimWcdmaDpdTest, ReadsRefuseWhatTheCapabilityDoesNotOffer)
{
    struct SCase {
        const char* what;
        int dpdVersion;
        std::uint16_t rat;
        std::uint16_t count;
        std::uint16_t band;
        int result;
    } cases[] = {
        {"DPD band", 2, 8, 1, 8, 0},
        {"band without DPD", 2, 8, 1, 2, 2},
        {"band outside the main path", 2, 8, 1, 5, 2},
        {"another RAT code", 2, 16, 1, 1, 2},
        {"more bands than the reply holds", 2, 8, 33, 1, 2},
        {"another DPD version", 3, 8, 1, 1, 4},
    };
    auto request = std::make_unique<QUIL_WCDMA_DpdReadReqV3>();
    auto response = std::make_unique<QUIL_WCDMA_DpdReadCnfV3>();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseProfile(SimWcdmaDpdProfile(c.dpdVersion));
        QuilContext ctx = Connect();
        std::memset(request.get(), 0, sizeof(*request));
        request->ratCode = c.rat;
        request->count = c.count;
        request->bands[0] = c.band;
        EXPECT_EQ(QuilCore_WCDMA_GetDpdV3(ctx, 30000, request.get(), response.get()), c.result);
        if (c.result == 0) {
            EXPECT_EQ(response->records[0].head.band, c.band);
            EXPECT_EQ(response->confirm[2], 1);  // count at 2, status at 4
            EXPECT_EQ(response->confirm[4], 1);
        }
    }
}

TEST_F(SimWcdmaDpdTest, VersionFiveConfirmsStatusFirstAndAFailedWriteKeepsNothing)
{
    UseProfile(SimWcdmaDpdProfile(3));
    QuilContext ctx = Connect();
    QUIL_WCDMA_DpdReadReqV3 request{QUIL_WCDMA_DPD_RAT_CODE, 2, {1, 8}};
    auto response = std::make_unique<QUIL_WCDMA_DpdReadCnfV5>();
    ASSERT_EQ(QuilCore_WCDMA_GetDpdV5(ctx, 30000, &request, response.get()), 0);
    EXPECT_EQ(response->confirm[2], 1);
    EXPECT_EQ(response->confirm[4], 2);
    const QUIL_WCDMA_DpdBandV3 original = response->records[1];

    auto write = std::make_unique<QUIL_WCDMA_DpdWriteReqV5>();
    std::memset(write.get(), 0, sizeof(*write));
    write->ratCode = QUIL_WCDMA_DPD_RAT_CODE;
    write->count = 1;
    write->records[0] = original;
    write->records[0].head.calDone = static_cast<std::uint16_t>(original.head.calDone + 1);
    UseProfile(SimWcdmaDpdProfile(3, "[WcdmaDpd]\nWriteStatus = 0\n"));
    ctx = Connect();
    QUIL_WCDMA_DpdWriteCnf confirm{};
    ASSERT_EQ(QuilCore_WCDMA_SetDpdV5(ctx, 30000, write.get(), &confirm), 0);
    EXPECT_EQ(confirm.bytes[2], 1);  // count at 2, status at 4
    EXPECT_EQ(confirm.bytes[4], 0);
    ASSERT_EQ(QuilCore_WCDMA_GetDpdV5(ctx, 30000, &request, response.get()), 0);
    EXPECT_EQ(std::memcmp(&response->records[1], &original, sizeof(original)), 0);

    UseProfile(SimWcdmaDpdProfile(3));
    ctx = Connect();
    ASSERT_EQ(QuilCore_WCDMA_SetDpdV5(ctx, 30000, write.get(), &confirm), 0);
    EXPECT_EQ(confirm.bytes[4], 1);
    ASSERT_EQ(QuilCore_WCDMA_GetDpdV5(ctx, 30000, &request, response.get()), 0);
    EXPECT_EQ(std::memcmp(&response->records[1], &write->records[0], sizeof(original)), 0);
}

}  // namespace
