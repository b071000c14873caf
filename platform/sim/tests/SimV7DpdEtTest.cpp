// The V7 DPD and ET commands of the simulated target: the BW capability as the profile describes
// it, the slots the data commands take, what they keep per slot, and the requests they refuse.
#include <cstring>
#include <memory>
#include <string>

#include "QuilCoreV7DpdEt.h"
#include "QuilSimControl.h"
#include "SimFixture.h"

namespace {

const char kV7Profile[] = R"INI(
[Target]
Name = V7 phone
[Modem0]
Rats = LTE, NR
[Capability.LTE]
DpdVersion = 4
EtVersion = 4
DpdBwEntries = 3:0:5000*1/-/20000*3, 3:1:20000*2
EtBwEntries = 7:5:20000*4
[Capability.NR]
RxGainBands = 78, 0, 41
EtBwEntries = 78:2:100000*2
)INI";

class SimV7DpdEtTest : public CSimFixture {
protected:
    void SetUp() override
    {
        CSimFixture::SetUp();
        m_dpdRead = std::make_unique<QUIL_V7DpdReadRequest>();
        m_dpdResponse = std::make_unique<QUIL_V7DpdReadResponse>();
        m_dpdHeader = std::make_unique<QUIL_V7DpdWriteHeader>();
        m_dpdData = std::make_unique<QUIL_V7DpdWriteData>();
        std::memset(m_dpdRead.get(), 0, sizeof(*m_dpdRead));
        std::memset(m_dpdHeader.get(), 0, sizeof(*m_dpdHeader));
        std::memset(m_dpdData.get(), 0, sizeof(*m_dpdData));
    }
    // A DPD read of one slot of RAT code `rat`.
    int ReadDpd(int rat, int band, int route, std::uint32_t bw)
    {
        m_dpdRead->ratCode = static_cast<std::uint16_t>(rat);
        m_dpdRead->entryCount = 1;
        m_dpdRead->entries[0] = QUIL_V7BwKey{static_cast<std::uint16_t>(band), static_cast<std::uint16_t>(route), bw};
        return QUIL_MMRf_GetDpdPaAndDpdFacCalAll_V7_r(m_ctx, 10000, m_dpdRead.get(), m_dpdResponse.get());
    }
    QuilContext m_ctx = nullptr;
    std::unique_ptr<QUIL_V7DpdReadRequest> m_dpdRead;
    std::unique_ptr<QUIL_V7DpdReadResponse> m_dpdResponse;
    std::unique_ptr<QUIL_V7DpdWriteHeader> m_dpdHeader;
    std::unique_ptr<QUIL_V7DpdWriteData> m_dpdData;
};

TEST_F(SimV7DpdEtTest, BwCapabilitiesAsTheProfileDescribesThem)
{
    UseProfile(kV7Profile);
    m_ctx = Connect();
    auto dpd = std::make_unique<QUIL_V7DpdBwCapability>();
    ASSERT_EQ(QuilCore_MMRf_GetDpdBwInfo_V7(m_ctx, 10000, QUIL_V7_RAT_LTE, dpd.get()), 0);
    ASSERT_EQ(dpd->entryCount, 2);
    const QUIL_V7DpdBwCapEntry& first = dpd->entries[0];
    EXPECT_EQ(first.band, 3);
    EXPECT_EQ(first.slotCount, 3);
    EXPECT_EQ(first.blockCount[0], 1);
    EXPECT_EQ(first.slotValid[1], 0u);
    EXPECT_EQ(first.bwValue[2], 20000u);
    EXPECT_EQ(first.blockCount[2], 3);
    EXPECT_EQ(first.slotValid[2], 1u);
    EXPECT_EQ(dpd->entries[1].compRoute, 1);

    auto et = std::make_unique<QUIL_V7EtBwCapability>();
    ASSERT_EQ(QuilCore_MMRf_GetEtBwInfo_V7(m_ctx, 10000, QUIL_V7_RAT_NR, et.get()), 0);
    ASSERT_EQ(et->entryCount, 1);
    EXPECT_EQ(et->entries[0].band, 78);
    EXPECT_EQ(et->entries[0].compRoute, 2);
    EXPECT_EQ(et->entries[0].blockCount[0], 2);
    EXPECT_EQ(et->entries[0].bwValue[0], 100000u);
    // Without a description: one slot of one block per band of the receive-gain information.
    ASSERT_EQ(QuilCore_MMRf_GetDpdBwInfo_V7(m_ctx, 10000, QUIL_V7_RAT_NR, dpd.get()), 0);
    ASSERT_EQ(dpd->entryCount, 2);
    EXPECT_EQ(dpd->entries[1].band, 41);
    EXPECT_EQ(dpd->entries[1].compRoute, 1);
    EXPECT_EQ(dpd->entries[1].bwValue[0], 20000u);
    EXPECT_EQ(dpd->entries[1].blockCount[0], 1);
}

TEST_F(SimV7DpdEtTest, SlotsKeepWhatIsWrittenAndStartFromTheirOwnPattern)
{
    UseProfile(kV7Profile);
    m_ctx = Connect();
    ASSERT_EQ(ReadDpd(QUIL_V7_RAT_LTE, 3, 0, 20000), 0);
    EXPECT_STREQ(m_dpdResponse->statusText, "OK");
    EXPECT_EQ(m_dpdResponse->entryCount, 1);
    const QUIL_V7DpdEntry entry = m_dpdResponse->entries[0];
    EXPECT_EQ(entry.band, 3);
    EXPECT_EQ(entry.blockCount, 3);
    EXPECT_EQ(entry.bwValue, 20000u);
    QUIL_V7DpdBlock blocks[3];
    std::memcpy(blocks, m_dpdResponse->blocks, sizeof(blocks));
    for (const QUIL_V7DpdPaSection& section : blocks[0].paSections) {
        EXPECT_GE(section.dcdcLevel, 1);
        EXPECT_LE(section.dcdcLevel, 52);
    }
    // What a file holds once per slot is alike in its blocks.
    EXPECT_EQ(std::memcmp(blocks[0].paSections, blocks[2].paSections, sizeof(blocks[0].paSections)), 0);
    EXPECT_NE(std::memcmp(blocks[0].lutGain, blocks[1].lutGain, sizeof(blocks[0].lutGain)), 0);
    ASSERT_EQ(ReadDpd(QUIL_V7_RAT_LTE, 3, 0, 5000), 0);
    EXPECT_NE(std::memcmp(&m_dpdResponse->blocks[0], &blocks[0], sizeof(QUIL_V7DpdBlock)), 0);

    // A write replaces exactly its slot; the NR data of a band are apart from the LTE ones.
    m_dpdHeader->ratCode = QUIL_V7_RAT_LTE;
    m_dpdHeader->entryCount = 1;
    m_dpdHeader->entries[0] = entry;
    m_dpdHeader->entries[0].calDone = 77;
    for (int b = 0; b < 3; ++b)
        m_dpdData->blocks[b] = blocks[2 - b];
    QUIL_V7DpdWriteStatus status{};
    ASSERT_EQ(QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r(m_ctx, 10000, m_dpdHeader.get(), m_dpdData.get(), &status), 0);
    EXPECT_STREQ(status.statusText, "OK");
    EXPECT_TRUE(WasCalledWith("QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r", "rat=16;count=1;blocks=3;slots=3/0/20000"));
    ASSERT_EQ(ReadDpd(QUIL_V7_RAT_LTE, 3, 0, 20000), 0);
    EXPECT_EQ(m_dpdResponse->entries[0].calDone, 77);
    EXPECT_EQ(std::memcmp(m_dpdResponse->blocks, m_dpdData->blocks, 3 * sizeof(QUIL_V7DpdBlock)), 0);

    // ET: the blocks of the slots asked for, consecutive, with the OK flag.
    auto request = std::make_unique<QUIL_V7EtReadRequest>();
    auto response = std::make_unique<QUIL_V7EtReadResponse>();
    auto etBlocks = std::make_unique<QUIL_V7EtReadBlocks>();
    std::memset(request.get(), 0, sizeof(*request));
    request->one = 1;
    request->ratCode = QUIL_V7_RAT_LTE;
    request->entryCount = 1;
    request->entries[0] = QUIL_V7BwKey{7, 5, 20000};
    ASSERT_EQ(QUIL_MMRf_GetEtCalibrationResult_V7_r(m_ctx, 10000, request.get(), response.get(), etBlocks.get()), 0);
    EXPECT_EQ(response->okFlag, 1);
    EXPECT_EQ(response->entries[0].blockCount, 4);
    EXPECT_EQ(response->entries[0].reserved34[0], 0);
    QUIL_V7EtBlock last;
    std::memcpy(&last, etBlocks->bytes + 3 * sizeof(QUIL_V7EtBlock), sizeof(last));
    QUIL_V7EtBlock firstEt;
    std::memcpy(&firstEt, etBlocks->bytes, sizeof(firstEt));
    EXPECT_EQ(std::memcmp(last.paControl, firstEt.paControl, sizeof(last.paControl)), 0);
    EXPECT_NE(std::memcmp(last.groupDelay, firstEt.groupDelay, sizeof(last.groupDelay)), 0);
}

TEST_F(SimV7DpdEtTest, RequestsTheTargetRefuses)
{
    struct SCase {
        const char* what;
        std::string profile;
        int rat;
        int band;
        int route;
        std::uint32_t bw;
        int result;
    };
    const std::string lteOnly = "[Target]\nName = P\n[Modem0]\nRats = LTE\n[Capability.LTE]\nDpdVersion = 4\n";
    const SCase cases[] = {
        {"another RAT code", kV7Profile, 17, 3, 0, 20000, 2},
        {"a slot not described", kV7Profile, QUIL_V7_RAT_LTE, 3, 0, 10000, 2},
        {"a slot not valid", kV7Profile, QUIL_V7_RAT_LTE, 3, 0, 0, 2},
        {"LTE DPD of another version", lteOnly + "DpdVersion = 3\n", QUIL_V7_RAT_LTE, 1, 0, 20000, 4},
        {"NR on a modem without NR", lteOnly, QUIL_V7_RAT_NR, 1, 0, 20000, 4},
        {"NR DPD not valid", std::string(kV7Profile) + "DpdVersion = none\n", QUIL_V7_RAT_NR, 78, 0, 20000, 4},
        {"an unreadable description", lteOnly + "DpdBwEntries = 1:0:20000\n", QUIL_V7_RAT_LTE, 1, 0, 20000, 1},
        {"five slots", lteOnly + "DpdBwEntries = 1:0:1*1/2*1/3*1/4*1/5*1\n", QUIL_V7_RAT_LTE, 1, 0, 1, 1},
        {"an unreadable quirk", std::string(kV7Profile) + "[V7Items]\nOkFlag = many\n", QUIL_V7_RAT_LTE, 3, 0,
         20000, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseProfile(c.profile);
        m_ctx = Connect();
        EXPECT_EQ(ReadDpd(c.rat, c.band, c.route, c.bw), c.result);
    }

    UseProfile(kV7Profile);
    m_ctx = Connect();
    // More entries than a call carries, a write whose block count is not its slot's, and an ET
    // read without its leading 1.
    m_dpdRead->ratCode = QUIL_V7_RAT_LTE;
    m_dpdRead->entryCount = 18;
    EXPECT_EQ(QUIL_MMRf_GetDpdPaAndDpdFacCalAll_V7_r(m_ctx, 10000, m_dpdRead.get(), m_dpdResponse.get()), 2);
    m_dpdHeader->ratCode = QUIL_V7_RAT_LTE;
    m_dpdHeader->entryCount = 2;
    m_dpdHeader->entries[0] = QUIL_V7DpdEntry{0, 0, 0, 3, 1, 2, 0, 20000};
    m_dpdHeader->entries[1] = QUIL_V7DpdEntry{0, 0, 0, 3, 0, 2, 0, 20000};
    QUIL_V7DpdWriteStatus status{};
    EXPECT_EQ(QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r(m_ctx, 10000, m_dpdHeader.get(), m_dpdData.get(), &status), 2);
    EXPECT_TRUE(WasCalledWith("QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r", "blocks=2 of 3"));
    auto request = std::make_unique<QUIL_V7EtReadRequest>();
    auto response = std::make_unique<QUIL_V7EtReadResponse>();
    auto blocks = std::make_unique<QUIL_V7EtReadBlocks>();
    std::memset(request.get(), 0, sizeof(*request));
    request->ratCode = QUIL_V7_RAT_LTE;
    EXPECT_EQ(QUIL_MMRf_GetEtCalibrationResult_V7_r(m_ctx, 10000, request.get(), response.get(), blocks.get()), 2);
}

TEST_F(SimV7DpdEtTest, RepliesMisreportAsTheProfileSays)
{
    UseProfile(std::string(kV7Profile) + "[V7Items]\nStatusText = BUSY\nOkFlag = 0\nReplyExtraEntries = 2\n");
    m_ctx = Connect();
    ASSERT_EQ(ReadDpd(QUIL_V7_RAT_LTE, 3, 1, 20000), 0);
    EXPECT_STREQ(m_dpdResponse->statusText, "BUSY");
    EXPECT_EQ(m_dpdResponse->entryCount, 3);
    auto header = std::make_unique<QUIL_V7EtWriteHeader>();
    auto data = std::make_unique<QUIL_V7EtWriteData>();
    std::memset(header.get(), 0, sizeof(*header));
    header->ratCode = QUIL_V7_RAT_NR;
    header->entryCount = 1;
    header->entries[0].band = 78;
    header->entries[0].compRoute = 2;
    header->entries[0].blockCount = 2;
    header->entries[0].bwValue = 100000;
    QUIL_V7EtWriteStatus status{};
    ASSERT_EQ(QUIL_MMRf_SetEtCalibrationResult_V7_r(m_ctx, 10000, header.get(), data.get(), &status), 0);
    EXPECT_EQ(status.okFlag, 0);
    EXPECT_STREQ(status.statusText, "BUSY");
}

}  // namespace
