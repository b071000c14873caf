// The combined V7 TX/RX record of the simulated target: block information from the route table
// and the profile, each region written and read by its own count, type-2 records in parts by
// block index, the checks of a request, and the RAT a request names.
#include <cstring>
#include <memory>

#include "QuilCoreV7TxRx.h"
#include "SimFixture.h"

namespace {

constexpr const char kV7TxRxProfile[] = R"INI(
[Target]
Name = V7 record phone
[Modem0]
Rats = LTE, NR
[Capability.LTE]
V7AptRoutes = 3:4:5000/20000, 7:9:10000
V7Type1Routes = 3:4, 7:9
V7Type2Routes = 3:512
V7AptBlocks = 4:2/3
V7Type1Blocks = 9:2
V7Type2Blocks = 512:4
[Capability.NR]
V7AptRoutes = 78:1:100000
)INI";

class SimV7TxRxTest : public CSimFixture {
protected:
    void SetUp() override
    {
        CSimFixture::SetUp();
        UseProfile(kV7TxRxProfile);
        m_ctx = Connect();
        std::memset(m_write.get(), 0, sizeof(*m_write));
        m_write->one = 1;
        std::memset(m_read.get(), 0, sizeof(*m_read));
    }
    int Write() { return QUIL_MMRf_SetTxRxCalDataV7_r(m_ctx, 10000, m_write.get(), &m_writeConfirm); }
    int Read() { return QUIL_MMRf_GetTxRxCalDataV7_r(m_ctx, 10000, m_read.get(), m_readConfirm.get()); }

    QuilContext m_ctx = nullptr;
    std::unique_ptr<QUIL_V7TxRxWriteRequest> m_write = std::make_unique<QUIL_V7TxRxWriteRequest>();
    std::unique_ptr<QUIL_V7TxRxReadRequest> m_read = std::make_unique<QUIL_V7TxRxReadRequest>();
    QUIL_V7TxRxWriteConfirm m_writeConfirm{};
    std::unique_ptr<QUIL_V7TxRxReadConfirm> m_readConfirm = std::make_unique<QUIL_V7TxRxReadConfirm>();
};

TEST_F(SimV7TxRxTest, BlockInformationFollowsTheTableAndTheProfile)
{
    QUIL_V7BlockInfoConfirm info{};
    ASSERT_EQ(QUIL_MMRf_GetTxRxBlkInfoV7_r(m_ctx, 10000, QUIL_V7_TXRX_RAT_LTE, &info), 0);
    ASSERT_EQ(info.aptCount, 2);
    EXPECT_EQ(info.apt[0].band, 3);
    EXPECT_EQ(info.apt[0].route, 4);
    EXPECT_EQ(info.apt[0].blockCounts[0], 2u);
    EXPECT_EQ(info.apt[0].blockCounts[1], 3u);
    EXPECT_EQ(info.apt[1].blockCounts[0], 1u + (9 + 0) % 4);  // no profile entry: the default
    EXPECT_EQ(info.apt[1].blockCounts[1], 0u);
    ASSERT_EQ(info.type1Count, 2);
    EXPECT_EQ(info.type1[1].route, 9);
    EXPECT_EQ(info.type1[1].blockCount, 2);
    ASSERT_EQ(info.type2Count, 1);
    EXPECT_EQ(info.type2[0].route, 512);
    EXPECT_EQ(info.type2[0].blockCount, 4);
    // NR has a table of its own; RAT types other than 0 and 1 are refused.
    ASSERT_EQ(QUIL_MMRf_GetTxRxBlkInfoV7_r(m_ctx, 10000, QUIL_V7_TXRX_RAT_NR, &info), 0);
    ASSERT_EQ(info.aptCount, 1);
    EXPECT_EQ(info.apt[0].band, 78);
    EXPECT_EQ(QUIL_MMRf_GetTxRxBlkInfoV7_r(m_ctx, 10000, 32, &info), 2);
}

TEST_F(SimV7TxRxTest, ATableOfHundredTypeTwoRoutesReportsItsCountWithTheEntriesThatFit)
{
    std::string routes = "V7Type2Routes = ";
    for (int i = 0; i < 100; ++i)
        routes += (i ? ", 3:" : "3:") + std::to_string(512 + i);
    UseProfile("[Modem0]\nRats = LTE\n[Capability.LTE]\nV7AptRoutes = 3:4:5000\n" + routes + "\n");
    m_ctx = Connect();
    QUIL_V7BlockInfoConfirm info{};
    ASSERT_EQ(QUIL_MMRf_GetTxRxBlkInfoV7_r(m_ctx, 10000, QUIL_V7_TXRX_RAT_LTE, &info), 0);
    EXPECT_EQ(info.type2Count, 100);
    EXPECT_EQ(info.type2[98].route, 610);
    // The APT area after the type-2 room is untouched by the hundredth route.
    EXPECT_EQ(info.aptCount, 1);
    EXPECT_EQ(info.apt[0].route, 4);
}

TEST_F(SimV7TxRxTest, RegionsByTheirCountsAndTypeTwoRecordsInParts)
{
    // A type-2 record of 4 blocks in two requests: {0,1,2}, then {3}.
    const auto block = [](int tag) {
        QUIL_V7PathLossType2Block b{};
        b.band = 3;
        b.frequencies[0] = 1000u + static_cast<unsigned>(tag);
        return b;
    };
    m_write->type2Count = 1;
    m_write->type2[0] = QUIL_V7Type2WriteInfo{4, 3, {0, 1, 2, 0}, 512};
    for (int b = 0; b < 3; ++b)
        m_write->type2Blocks[b] = block(b);
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(m_writeConfirm.status.l1Status, 1);
    EXPECT_STREQ(m_writeConfirm.status.type2Text, "OK");
    EXPECT_TRUE(WasCalledWith("QUIL_MMRf_SetTxRxCalDataV7_r", "t2parts=512:{0,1,2}"));
    m_write->type2[0] = QUIL_V7Type2WriteInfo{4, 1, {3, 0, 0, 0}, 512};
    m_write->type2Blocks[0] = block(3);
    ASSERT_EQ(Write(), 0);
    EXPECT_TRUE(WasCalledWith("QUIL_MMRf_SetTxRxCalDataV7_r", "t2parts=512:{3}"));

    // An APT write leaves the type-1 data as they were.
    m_read->type1Count = 1;
    m_read->type1[0] = QUIL_V7Type1ReadInfo{2, 9};
    ASSERT_EQ(Read(), 0);
    const QUIL_V7PathLossType1Block before = m_readConfirm->type1Blocks[1];
    std::memset(m_write.get(), 0, sizeof(*m_write));
    m_write->one = 1;
    m_write->aptCount = 1;
    m_write->apt[0] = QUIL_V7AptWriteInfo{10000, 1, 9};
    m_write->aptBlocks[0].band = 7;
    m_write->aptBlocks[0].frequencies[0] = 4242;
    ASSERT_EQ(Write(), 0);

    std::memset(m_read.get(), 0, sizeof(*m_read));
    m_read->type1Count = 1;
    m_read->type1[0] = QUIL_V7Type1ReadInfo{2, 9};
    m_read->type2Count = 2;
    m_read->type2[0] = QUIL_V7Type2ReadRequestInfo{2, 512, {3, 0, 0, 0}};
    m_read->type2[1] = QUIL_V7Type2ReadRequestInfo{1, 512, {1, 0, 0, 0}};
    m_read->aptCount = 1;
    m_read->apt[0] = QUIL_V7AptReadInfo{1, 9, 10000};
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(std::memcmp(&m_readConfirm->type1Blocks[1], &before, sizeof(before)), 0);
    EXPECT_EQ(m_readConfirm->type2Count, 2);
    EXPECT_EQ(m_readConfirm->type2[0].route, 512);
    EXPECT_EQ(m_readConfirm->type2Blocks[0].frequencies[0], 1003u);
    EXPECT_EQ(m_readConfirm->type2Blocks[1].frequencies[0], 1000u);
    EXPECT_EQ(m_readConfirm->type2Blocks[2].frequencies[0], 1001u);
    EXPECT_EQ(m_readConfirm->apt[0].route, 9);
    EXPECT_EQ(m_readConfirm->aptBlocks[0].frequencies[0], 4242u);
}

TEST_F(SimV7TxRxTest, RequestsTheTargetRefuses)
{
    struct SCase {
        const char* what;
        void (*prepare)(QUIL_V7TxRxWriteRequest&);
    };
    const SCase cases[] = {
        {"no byte 1", [](QUIL_V7TxRxWriteRequest& r) { r.one = 0; }},
        {"NR RAT code of other commands", [](QUIL_V7TxRxWriteRequest& r) { r.ratType = 32; }},
        {"bandwidth the route lacks",
         [](QUIL_V7TxRxWriteRequest& r) { r.aptCount = 1, r.apt[0] = QUIL_V7AptWriteInfo{7777, 1, 4}; }},
        {"five blocks", [](QUIL_V7TxRxWriteRequest& r) { r.aptCount = 1, r.apt[0] = QUIL_V7AptWriteInfo{5000, 5, 4}; }},
        {"136 APT blocks",
         [](QUIL_V7TxRxWriteRequest& r) {
             r.aptCount = 34;
             for (int i = 0; i < 34; ++i)
                 r.apt[i] = QUIL_V7AptWriteInfo{5000, 4, 4};
         }},
        {"type-1 route of no table", [](QUIL_V7TxRxWriteRequest& r) { r.type1Count = 1, r.type1[0] = {1, 5}; }},
        {"type-2 index past the record",
         [](QUIL_V7TxRxWriteRequest& r) { r.type2Count = 1, r.type2[0] = QUIL_V7Type2WriteInfo{2, 1, {2, 0, 0, 0}, 512}; }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(m_write.get(), 0, sizeof(*m_write));
        m_write->one = 1;
        c.prepare(*m_write);
        EXPECT_EQ(Write(), 2);
    }
    // A read must ask for the block count the target holds.
    m_read->aptCount = 1;
    m_read->apt[0] = QUIL_V7AptReadInfo{3, 4, 5000};
    EXPECT_EQ(Read(), 2);
    // A RAT the modem lacks.
    UseProfile("[Modem0]\nRats = LTE\n");
    m_ctx = Connect();
    QUIL_V7BlockInfoConfirm info{};
    EXPECT_EQ(QUIL_MMRf_GetTxRxBlkInfoV7_r(m_ctx, 10000, QUIL_V7_TXRX_RAT_NR, &info), 4);
}

}  // namespace
