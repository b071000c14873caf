// The capability the LTE pages are fitted to, as the simulated target lays it out from the
// profile: flags and counts of the LTE record, the multi-RAT AFC DAC words, the V1 RX settings
// and CA combinations, the labels of RX and TX routes, and band words by band-table position.
#include <cstring>
#include <memory>

#include "QuilCoreCapability.h"
#include "QuilSimControl.h"
#include "SimFixture.h"

namespace {

class SimLtePageCapabilityTest : public CSimFixture {};

const QUIL_CapabilityRequest kPageMmrfRequest{4, 184};
const QUIL_CapabilityRequest kPageLteRequest{56, 208};

TEST_F(SimLtePageCapabilityTest, FlagsCountsAndBandWordsFollowTheProfile)
{
    UseProfile(R"INI(
[Capability.LTE]
BandInfoVersion = 3
Bands = 7, 3, 1
Features = CarrierSearch, Ul256Qam
TxCcNum = 2
MipiBands = 3, 7
RssiTwoPassBands = 3, 40
[Capability.MMRF]
AfcDacMax = 8191
InitAfcDac = 5000
)INI");
    QuilContext ctx = Connect();
    QUIL_LteCapability lte;
    ASSERT_EQ(QUIL_ERf_GetRfCapability_r(ctx, 10000, &kPageLteRequest, sizeof(kPageLteRequest), &lte, sizeof(lte)), 0);
    EXPECT_EQ(lte.carrierSearch, 1u);
    EXPECT_EQ(lte.ul256Qam, 1u);
    EXPECT_EQ(lte.txCcNum, 1u | (2u << 2));
    // Band-table positions: 7 is index 0 (no MIPI bit), 3 is index 1 (bit 0); the band words too.
    EXPECT_EQ(lte.mipiValid, 1u);
    EXPECT_EQ(lte.mipiBands[0], 1u);
    EXPECT_EQ(lte.bands[0], 0x7u);
    EXPECT_EQ(lte.rssiTwoPassBands[0], 1u << 2);
    EXPECT_EQ(lte.rssiTwoPassBands[1], 1u << 7);

    QUIL_MmrfCapability mmrf;
    ASSERT_EQ(QUIL_MMRf_GetRfCapability_r(ctx, 10000, &kPageMmrfRequest, sizeof(kPageMmrfRequest), &mmrf, sizeof(mmrf)), 0);
    EXPECT_EQ(mmrf.afcDacMax, 1u | (8191u << 2));
    EXPECT_EQ(mmrf.initAfcDac >> 6, 5000u);
    EXPECT_EQ(mmrf.initAfcDacValid, 1u);
}

TEST_F(SimLtePageCapabilityTest, CaRxSettingsAndCombinationsAreListedPerBand)
{
    UseProfile(R"INI(
[Capability.LTE]
CaVersion = 1
Bands = 1, 3
CaRxSettingType = 2
CaRxSetting = 3: 3 0 1 1, 2 1 1 2
CaCombo = 1A-3B: 1 2 3 4: 5 6 7 8
)INI");
    QuilContext ctx = Connect();
    auto ca = std::make_unique<QUIL_LteCaBandInfo>();
    ASSERT_EQ(QUIL_ERf_GetCaBandInfo_r(ctx, 10000, ca.get(), sizeof(*ca)), 0);
    EXPECT_EQ(ca->rxSettingType, 2u);
    EXPECT_EQ(ca->rxSettings[0].band, 3);
    EXPECT_EQ(ca->rxSettings[0].settings[1][3], 2);
    EXPECT_EQ(ca->comboCount, 1);
    const std::uint8_t primary[6] = {1, 0, 1, 2, 3, 4};
    const std::uint8_t secondary[6] = {3, 1, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(ca->combos[0].primary, primary, 6), 0);
    EXPECT_EQ(std::memcmp(ca->combos[0].secondary, secondary, 6), 0);
    // Every band has its row; band 1's lists combination 0.
    EXPECT_EQ(ca->comboRows[0].band, 1);
    EXPECT_EQ(ca->comboRows[0].combos[0], 0);
    EXPECT_EQ(ca->comboRows[0].combos[1], 0xFF);
    EXPECT_EQ(ca->comboRows[1].band, 3);
    EXPECT_EQ(ca->comboRows[1].combos[0], 0xFF);

    // Not a combination: refused when the profile is loaded.
    std::string error;
    EXPECT_FALSE(quilsim::LoadProfileText("[Capability.LTE]\nCaVersion = 1\nCaCombo = 1A: 1 2 3 4: 5 6 7 8\n", &error));
    EXPECT_NE(error.find("[Capability.LTE] CaCombo expects"), std::string::npos) << error;
}

TEST_F(SimLtePageCapabilityTest, RouteDetailsLandWhereTheRouteRecordsHaveThem)
{
    UseProfile(R"INI(
[Capability.LTE]
BandInfoVersion = 3
Bands = 3
PrimaryRoutes = 3:4, 3:5
SecondaryRoutes = 3:96
RxRouteDetails = 5: 260: AB/CD: 7: 3/1
RxRouteDetails = 96: 9: M/D: 1/2: 4/0
TxCaRoutes = 3:25:11
TxRouteDetails = 25: 2: TX_H: 1: 5 6
)INI");
    QuilContext ctx = Connect();
    auto v3 = std::make_unique<QUIL_LteBandInfoV3>();
    ASSERT_EQ(QUIL_ERf_GetBandInfoV3_r(ctx, 10000, v3.get(), sizeof(*v3)), 0);
    // Route 5 is the second route of its band: record offsets 6 + 2, 14 + 16, 78 + 2, 86 + 1
    // less the 6 bytes before the detail.
    const std::uint8_t* p = v3->primaryHeaders[0].detail;
    EXPECT_EQ(p[2] | (p[3] << 8), 260);
    EXPECT_EQ(std::memcmp(p + 24, "AB", 3), 0);
    EXPECT_EQ(std::memcmp(p + 32, "CD", 3), 0);
    EXPECT_EQ(p[74], 3);
    EXPECT_EQ(p[75], 1);
    EXPECT_EQ(p[81], 7);
    const std::uint8_t* s = v3->secondaryItems[0].detail;
    EXPECT_EQ(s[0], 9);
    EXPECT_EQ(s[2], 'M');
    EXPECT_EQ(s[34], 4);
    EXPECT_EQ(s[38], 1);
    EXPECT_EQ(s[39], 2);
    const QUIL_LteTxCaRoute& tx = v3->txRoutes[0];
    EXPECT_EQ(tx.detail[0], 2);
    EXPECT_EQ(tx.detail[1], 2);
    EXPECT_EQ(std::memcmp(tx.detail + 2, "TX_H", 5), 0);
    EXPECT_EQ(tx.detail[10], 1);
    EXPECT_EQ(tx.detail[12], 5);
    EXPECT_EQ(tx.detail[14], 6);

    // No "main/diversity": refused when the profile is loaded.
    std::string error;
    EXPECT_FALSE(quilsim::LoadProfileText("[Capability.LTE]\nBandInfoVersion = 3\nRxRouteDetails = 5: 1: nameslash: 1: 0/0\n",
                                          &error));
    EXPECT_NE(error.find("[Capability.LTE] RxRouteDetails expects"), std::string::npos) << error;
}

// A route's gain table labels its path-loss rows: a route the profile names none for has the
// first table (type 0, variant 0), as a handset's route does, never a filler type no handset has.
TEST_F(SimLtePageCapabilityTest, EveryRouteHasTheGainTableItsProfileNamesOrTheFirst)
{
    UseProfile(R"INI(
[Capability.LTE]
BandInfoVersion = 4
Bands = 1, 3
PrimaryRoutes = 1:10, 3:30
SecondaryRoutes = 3:33
RxRouteGainTable = 30: 4: 1
)INI");
    QuilContext ctx = Connect();
    auto v4 = std::make_unique<QUIL_LteBandInfoV4>();
    ASSERT_EQ(QUIL_ERf_GetBandInfoV4_r(ctx, 10000, v4.get(), sizeof(*v4)), 0);
    struct SRoute {
        std::uint16_t pathId;
        const std::uint8_t* attributes;
        int type;
        int variant;
    };
    const SRoute routes[] = {
        {v4->primary[0].pathId, v4->primary[0].attributes, 0, 0},
        {v4->primary[1].pathId, v4->primary[1].attributes, 4, 1},
        {v4->secondary[0].pathId, v4->secondary[0].attributes, 0, 0},
    };
    const std::uint16_t ids[] = {10, 30, 33};
    for (std::size_t i = 0; i < std::size(routes); ++i) {
        EXPECT_EQ(routes[i].pathId, ids[i]);
        EXPECT_EQ(routes[i].attributes[1], routes[i].type) << "route " << ids[i];
        EXPECT_EQ(routes[i].attributes[2], routes[i].variant) << "route " << ids[i];
    }
}

}  // namespace
