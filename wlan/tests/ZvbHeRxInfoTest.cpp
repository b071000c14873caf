/*
 * Two fixtures check how the engine turns an HE receive report into figures. The first registers a
 * callback that answers with the words in g_heReport, so a test must set that global before it
 * calls the engine; the record is then compared word by word. The second runs the statistics
 * refresh against the simulated device and reads its values back by action number. Counters add up
 * from call to call, so expected values depend on how often an engine was asked.
 */
#include "ZvbBfSupport.h"

#include <cstring>
#include <memory>

namespace {

// The report the scripted host answers 0x151C with (words, sent big-endian).
std::vector<std::uint32_t> g_heReport;

// Ignores the request and builds the reply anew from g_heReport on each call, so a test can change
// the report between two calls on the same engine.
extern "C" int ZvbHeReportCallback(int, const void*, int, unsigned char* reply, int)
{
    std::vector<std::uint8_t> data;
    for (std::uint32_t w : g_heReport)
        for (int shift : {24, 16, 8, 0})
            data.push_back(std::uint8_t(w >> shift));
    // The length passed is the data plus two bytes: Report() has 52 words, so 208 bytes of data
    // give 210.
    const std::vector<std::uint8_t> r = ZvbCallbackReply(0x151C, std::uint16_t(data.size() + 2), 0, data);
    // The copy and the returned length share the 1024 cap, so the engine is never told of more
    // bytes than were written.
    std::memcpy(reply, r.data(), std::min<std::size_t>(r.size(), 1024));
    return int(std::min<std::size_t>(r.size(), 1024));
}

class ZvbHeRxInfoTest : public CZvbTest
{
protected:
    void SetUp() override
    {
        CZvbTest::SetUp();
        m_engine = std::make_unique<ULMAX>();
        m_engine->PLOX_SetDeviceType(6);
        ASSERT_EQ(m_engine->PLOX_OpenAdapter(), 1);
        m_engine->PLOX_RegisterCallBack(&ZvbHeReportCallback, 0);
    }

    // A report with counters, paths 0 and 2 (mask 0x5) and two users (24 bytes).
    static std::vector<std::uint32_t> Report()
    {
        // The blocks lie one after another: counters at words 5 to 18, path values at 23 to 34,
        // and the user block's length in bytes at word 38. A user takes three words, so 24 bytes
        // make two users. Moving a block means changing the index used for manyUsers below.
        std::vector<std::uint32_t> r = {1, 0, 0, 1, 0};
        for (std::uint32_t i = 0; i < 14; ++i)
            r.push_back(i == 0 ? 10 : i == 1 ? 200 : i == 2 ? 5 : 100 + i);  // FCS 10, MDRDY 200, mismatch 5
        r.insert(r.end(), {1, 0, 0x5, 0});
        for (std::uint32_t i = 0; i < 12; ++i)
            r.push_back(300 + i);
        r.insert(r.end(), {2, 0, 0, 24, 71, 72, 20, 81, 82, 40});
        for (std::uint32_t i = 0; i < 7; ++i)
            r.push_back(900 + i);
        return r;
    }
    static float Float(std::uint32_t bits)
    {
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }

    std::unique_ptr<ULMAX> m_engine;
};

TEST_F(ZvbHeRxInfoTest, FillsTheRecordFromTheReportBlocks)
{
    g_heReport = Report();
    std::uint32_t w[115] = {};
    ASSERT_EQ(m_engine->PLOX_GetAXRXInfoAll(15, 0, w), 1);
    EXPECT_EQ(w[0], 10u);
    // The last of the 14 counters, 100 + 13.
    EXPECT_EQ(w[13], 113u);
    EXPECT_EQ(w[20], 300u) << "path 0";
    // The mask 0x5 skips path 1, and the record packs the paths that are present: path 2 follows
    // path 0 after six words instead of leaving a gap.
    EXPECT_EQ(w[26], 306u) << "path 2 in the second group";
    EXPECT_EQ(w[32], 0u) << "no third group";
    EXPECT_EQ(w[44], 71u);
    EXPECT_EQ(w[48], 81u);
    EXPECT_EQ(w[50], 40u) << "user 1's FCS errors";
    // The seven trailing words start at 900, so 902 is the third of them and 906 the last.
    EXPECT_EQ(w[108], 902u) << "trailing words two after the user block";
    EXPECT_EQ(w[112], 906u);
    EXPECT_EQ(w[114], 0u);
    EXPECT_EQ(w[15], 200u);
    EXPECT_EQ(w[17], 185u) << "200 - 10 - 5";
    EXPECT_EQ(Float(w[19]), 7.0f) << "(10 + 5) x 100 / 200";
    EXPECT_EQ(Float(w[47]), 10.0f) << "user 0: 20 x 100 / 200";
    EXPECT_EQ(Float(w[51]), 20.0f);
    EXPECT_EQ(m_engine->m_NumOfRxUsr, 1);
    // The same report again: the totals double to 200 + 200 and 10 + 10, while the first counters
    // are per report.
    ASSERT_EQ(m_engine->PLOX_GetAXRXInfoAll(15, 0, w), 1);
    EXPECT_EQ(w[15], 400u) << "running totals";
    EXPECT_EQ(w[16], 20u);
}

TEST_F(ZvbHeRxInfoTest, ReportsOutsideTheRecordChangeNothing)
{
    struct SCase { const char* what; std::vector<std::uint32_t> report; int result; };
    std::vector<std::uint32_t> manyUsers = Report();
    // Word 38 is the user block's length; 12 bytes for each of 17 users is 204, one user too many
    // for the record.
    manyUsers[38] = 12 * 17;
    const SCase cases[] = {
        {"no report", {0, 0, 0, 1}, 1},
        {"seventeen users", manyUsers, 0},
    };
    for (const SCase& c : cases) {
        g_heReport = c.report;
        // One word longer than the 115 word record, so a write just past its end would show in the
        // fill pattern too.
        std::uint32_t w[116];
        std::memset(w, 0xAB, sizeof w);
        // A report without blocks still returns 1, so that result alone does not mean the record
        // was filled.
        EXPECT_EQ(m_engine->PLOX_GetAXRXInfoAll(15, 0, w), c.result) << c.what;
        for (std::uint32_t v : w)
            ASSERT_EQ(v, 0xABABABABu) << c.what;
    }
    g_heReport = Report();
    EXPECT_EQ(m_engine->PLOX_GetAXRXInfoAll(15, 0, nullptr), 0);
    // With the open status cleared the call fails before the record is touched, though the
    // callback would still answer.
    m_engine->EtherQA().SetOpenStatus(0);
    std::uint32_t w[115] = {};
    EXPECT_EQ(m_engine->PLOX_GetAXRXInfoAll(15, 0, w), 0);
    EXPECT_EQ(w[1], 0u);
}

// The Jarv family's statistics refresh reads the simulated device's HE reports.
class ZvbJarvRxTest : public CZvbBfSimTest
{
};

TEST_F(ZvbJarvRxTest, RefreshTakesTheHeReport)
{
    Open("[Device]\nChipID=0x7927\n");
    ASSERT_EQ(m_engine.PLOX_GetChipID(), 0x7927);
    unsigned char mac[6] = {0, 1, 2, 3, 4, 5};
    ASSERT_EQ(m_engine.PLOX_DBDCStartRXExt(0, 1, mac, 0, -1, -1), 1);
    // Action 0 is the refresh and works with null outputs; the loop below then picks single values
    // by action number.
    ASSERT_EQ(m_engine.PLOX_GetRXStatisticsAllExt(0, 0, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(Sent(0x151C).size(), 1u) << "band 1 only with a DBDC chip";
    EXPECT_EQ(Sent(0x151C)[0].payloadHex, "0000000F00000000");
    struct SCase { unsigned action; int value; };
    const SCase cases[] = {
        {4, 1000},   // MDRDY total
        {3, 10},     // FCS errors
        {2, 990},    // RX OK
        {25, 140},   // RCPI0 of path 0
        {29, -40},   // RSSI0
        {33, 30},    // SNR0 from user 0
    };
    for (const SCase& c : cases) {
        int value = 0, signal = 0;
        float f = 0;
        ASSERT_EQ(m_engine.PLOX_GetRXStatisticsAllExt(c.action, 0, &value, &f, &signal), 1);
        // Actions 25 and 29 deliver through the signal pointer, the others in this table through
        // the value pointer.
        EXPECT_EQ(c.action == 25 || c.action == 29 ? signal : value, c.value) << c.action;
    }
    int value = 0;
    float per = 0;
    m_engine.PLOX_GetRXStatisticsAllExt(1, 0, &value, &per, &value);
    // 10 errors in 1000 as a fraction, unlike the record's own rate in the first test, which is in
    // percent.
    EXPECT_FLOAT_EQ(per, 0.01f);
}

}  // namespace
