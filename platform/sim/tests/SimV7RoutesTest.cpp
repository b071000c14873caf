// The V7 route table of the receive-gain information: what the profile describes, the defaults
// from the band list, and the descriptions the target refuses.
#include <cstring>
#include <memory>
#include <string>

#include "QuilCoreCapability.h"
#include "QuilCoreLteV7.h"
#include "QuilCorePaItems.h"
#include "QuilSimControl.h"
#include "SimFixture.h"

namespace {

class SimV7RoutesTest : public CSimFixture {
protected:
    // The route table of RAT selector `rat`; false when the query fails.
    bool Table(int rat, SRxRouteInfoV7* table)
    {
        auto record = std::make_unique<QUIL_RxGainInfoV7>();
        if (QUIL_MMRf_GetRxGainInfoV7_r(m_ctx, 10000, rat, record.get(), sizeof(*record)) != 0)
            return false;
        std::memcpy(table, record->gainTable, sizeof(*table));
        return true;
    }
    QuilContext m_ctx = nullptr;
};

TEST_F(SimV7RoutesTest, RoutesAsTheProfileDescribesThem)
{
    UseProfile(R"INI(
[Modem0]
Rats = LTE, NR
[Capability.LTE]
V7AptRoutes = 3:0:5000/10000/20000, 3:1:20000, 7:4:10000/20000/15000/5000
V7Type1Routes = 3:0, 7:4
V7Type2Routes = 3:9
[Capability.NR]
V7AptRoutes = 78:2:100000
V7Type1Routes =
)INI");
    m_ctx = Connect();
    SRxRouteInfoV7 lte{};
    ASSERT_TRUE(Table(0, &lte));
    ASSERT_EQ(lte.aptCount, 3);
    EXPECT_EQ(lte.apt[0].band, 3);
    EXPECT_EQ(lte.apt[0].route, 0);
    EXPECT_EQ(lte.apt[0].bandwidthCount, 3);
    EXPECT_EQ(lte.apt[0].bandwidths[2], 20000u);
    EXPECT_EQ(lte.apt[0].bandwidths[3], 0u);
    EXPECT_EQ(lte.apt[2].bandwidthCount, 4);
    EXPECT_EQ(lte.apt[2].bandwidths[3], 5000u);
    ASSERT_EQ(lte.type1Count, 2);
    EXPECT_EQ(lte.type1[1].band, 7);
    EXPECT_EQ(lte.type1[1].route, 4);
    ASSERT_EQ(lte.type2Count, 1);
    EXPECT_EQ(lte.type2[0].route, 9);

    SRxRouteInfoV7 nr{};
    ASSERT_TRUE(Table(1, &nr));
    ASSERT_EQ(nr.aptCount, 1);
    EXPECT_EQ(nr.apt[0].band, 78);
    EXPECT_EQ(nr.apt[0].bandwidths[0], 100000u);
    EXPECT_EQ(nr.type1Count, 0);  // an empty list is no route at all
    EXPECT_EQ(nr.type2Count, 0);
}

TEST_F(SimV7RoutesTest, OneRoutePerBandWithoutADescription)
{
    UseProfile("[Modem0]\nRats = LTE\n[Capability.LTE]\nRxGainBands = 1, 0, 3\n");
    m_ctx = Connect();
    SRxRouteInfoV7 table{};
    ASSERT_TRUE(Table(0, &table));
    ASSERT_EQ(table.aptCount, 2);
    EXPECT_EQ(table.apt[1].band, 3);
    EXPECT_EQ(table.apt[1].route, 1);
    EXPECT_EQ(table.apt[1].bandwidthCount, 1);
    EXPECT_EQ(table.apt[1].bandwidths[0], 20000u);
    ASSERT_EQ(table.type1Count, 2);
    EXPECT_EQ(table.type1[1].route, 1);
    EXPECT_EQ(table.type2Count, 0);
}

TEST_F(SimV7RoutesTest, DescriptionsTheTableCannotHoldAreRefused)
{
    std::string hundredAndOne;
    for (int i = 0; i <= 100; ++i)
        hundredAndOne += (i ? ", 1:" : "1:") + std::to_string(i);
    const std::string cases[] = {
        "V7AptRoutes = 3:0",                          // no bandwidth
        "V7AptRoutes = 3:0:1/2/3/4/5",                // five bandwidths
        "V7AptRoutes = 3:0:x",                        // not a number
        "V7Type1Routes = 3",                          // no route
        "V7Type2Routes = 3:70000",                    // route beyond 16 bits
        "V7Type1Routes = " + hundredAndOne,           // 101 routes
    };
    // Refused when the profile is loaded, with the key named.
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_FALSE(quilsim::LoadProfileText("[Modem0]\nRats = LTE\n[Capability.LTE]\n" + line + "\n", &error));
        EXPECT_NE(error.find("[Capability.LTE] " + line.substr(0, line.find(' '))), std::string::npos) << error;
    }
    // Route numbers beyond the items' slots are still reported: the items must refuse them.
    UseProfile("[Modem0]\nRats = LTE\n[Capability.LTE]\nV7AptRoutes = 3:150:5000\n");
    m_ctx = Connect();
    SRxRouteInfoV7 table{};
    ASSERT_TRUE(Table(0, &table));
    EXPECT_EQ(table.apt[0].route, 150);
}

// The route details asked with the RAT 1: the NR routes' hardware of [Capability.NR].
TEST_F(SimV7RoutesTest, RouteDetailsAskedWithRatOneDescribeTheNrRoutes)
{
    UseProfile(R"INI(
[Modem0]
Rats = LTE, NR
[Capability.LTE]
BandInfoVersion = 5
Bands = 3
V7AptRoutes = 3:1:20000
V7Type1Routes = 3:1
V7TxDetails = 1: 0x7: 70: LTE_TX: 7
[Capability.NR]
V7AptRoutes = 78:2:100000
V7Type1Routes = 78:0
V7Type2Routes = 78:520
V7TxDetails = 2: 0x3: 12: NR_TX: 2: 1 2
V7RxDetails = 520: 0xf: 7: RX_C/RX_D: 1/3: 9
)INI");
    m_ctx = Connect();
    auto request = std::make_unique<SLteRouteInfoV7Request>();
    std::memset(request.get(), 0, sizeof(*request));
    request->zero = 1;
    request->type1Count = 1;
    request->type1Route[0] = 0;
    request->type2Count = 1;
    request->type2Route[0] = 520;
    request->txPairCount = 1;
    request->txPair[0].route = 2;
    request->txPair[0].value = 100000;
    std::vector<std::uint8_t> record(std::size_t(QUIL_LTE_V7_DETAIL_BYTES), 0xAA);
    ASSERT_EQ(QuilCore_MMRF_GetRouteDetailsV7(m_ctx, 10000, request.get(), record.data()), 0);
    const std::uint8_t* tx = record.data() + QUIL_LTE_V7_TX_DETAILS_AT;
    EXPECT_EQ(tx[0], 3);
    EXPECT_EQ(tx[4], 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(tx + 6)), "NR_TX");
    EXPECT_EQ(tx[23], 2);  // two MIMO pairs
    const std::uint8_t* t2 = record.data() + QUIL_LTE_V7_TYPE2_DETAILS_AT;
    EXPECT_EQ(t2[4], 7);
    EXPECT_EQ(t2[38], 1);
    EXPECT_EQ(t2[39], 3);
    // A route without a line: the defaults, named after it.
    const std::uint8_t* t1 = record.data() + QUIL_LTE_V7_TYPE1_DETAILS_AT;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t1 + 6)), "RX_M_0");
    const auto journal = quilsim::Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_NE(journal.back().detail.find("rat=1"), std::string::npos);

    // An LTE route asked with the RAT 1 is no NR route: refused.
    request->txPair[0].route = 1;
    EXPECT_EQ(QuilCore_MMRF_GetRouteDetailsV7(m_ctx, 10000, request.get(), record.data()), 2);
    // The same request with the RAT 0 reads the LTE tables.
    request->zero = 0;
    request->type1Route[0] = 1;
    request->type2Count = 0;
    EXPECT_EQ(QuilCore_MMRF_GetRouteDetailsV7(m_ctx, 10000, request.get(), record.data()), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + QUIL_LTE_V7_TX_DETAILS_AT + 6)), "LTE_TX");
}

}  // namespace
