/*
 * Drives the engine's MU-MIMO, beamforming batch and HE RU calls against a simulated device and
 * checks the payloads sent, the files written and the comparison results. Many of these calls work
 * in two steps: calls with an index or flag stage values in the engine, and a call with 0 sends
 * them. Fetched results stay in the engine, where the reading and comparing calls find them, so
 * the order of calls within a test matters. Reference files are written to the test folder, and a
 * device profile supplies the values they are compared with.
 */
#include "ZvbBfSupport.h"

#include <fstream>
#include <sstream>

namespace {

// MU-MIMO staging, fetches and reference comparisons against the simulated device.
class ZvbMuMimoTest : public CZvbBfSimTest
{
protected:
    // Reads in binary mode so that the comparisons see the exact line ends the engine wrote.
    std::string ReadBack(const std::string& name) const
    {
        std::ifstream in(Folder() / name, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Takes the engine method as a pointer to member, since the file calls share one signature.
    // The cast is needed because they take a non-const char*.
    int Compare(int (ULMAX::*op)(char*), const std::string& path)
    {
        return (m_engine.*op)(const_cast<char*>(path.c_str()));
    }
};

TEST_F(ZvbMuMimoTest, GroupIdAndUserPositionWords)
{
    struct SCase { unsigned gid; unsigned position; int result; const char* payload; };
    // The payload is two words of group bits followed by four words with two position bits for
    // each group. Group 40 sets bit 8 of the second word (00000100); its position 3 lies at bit
    // 80, which is bit 16 of the third position word (00030000).
    const SCase cases[] = {
        {5, 2, 1, "000000200000000000000800000000000000000000000000"},
        {40, 3, 1, "000000000000010000000000000000000003000000000000"},
        {63, 1, 1, "000000008000000000000000000000000000000040000000"},
        {64, 0, 0, nullptr},
    };
    for (const SCase& c : cases) {
        m_device.ClearJournal();
        // Staging results are not looked at: what counts is the sending call, which returns 0 for
        // group 64 and sends nothing, as 64 bits cover groups 0 to 63.
        m_engine.PLOX_MUSetGID_UP(1, c.gid, 0);
        m_engine.PLOX_MUSetGID_UP(2, c.position, 0);
        EXPECT_EQ(m_engine.PLOX_MUSetGID_UP(0, 0, 0), c.result) << c.gid;
        const auto sent = Sent(0x156B);
        if (!c.payload) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].payloadHex, c.payload) << c.gid;
    }
}

TEST_F(ZvbMuMimoTest, GroupRecordCarriesStationAddresses)
{
    const std::uint8_t station[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x59};
    m_engine.PLOX_MUSetGroup(2, 3, 0, 0, 0, nullptr, 0);
    m_engine.PLOX_MUSetGroup(6, 0, 1, 2, 3, nullptr, 0);
    m_engine.PLOX_MUSetGroup(14, 0, 0, 0, 0, station, 0);
    EXPECT_EQ(m_engine.PLOX_MUSetGroup(13, 0, 0, 0, 0, nullptr, 0), 0) << "no address to copy";
    // An unknown flag returns 1 like a staged one, so a wrong flag number shows only in the
    // payload.
    EXPECT_EQ(m_engine.PLOX_MUSetGroup(99, 0, 0, 0, 0, nullptr, 0), 1) << "unknown flags change nothing";
    ASSERT_EQ(m_engine.PLOX_MUSetGroup(0, 0, 0, 0, 0, nullptr, 0), 1);
    const auto sent = Sent(0x1568);
    ASSERT_EQ(sent.size(), 1u);
    const std::string& hex = sent[0].payloadHex;
    // 132 bytes as hex text, so offsets into it are twice the byte offsets.
    ASSERT_EQ(hex.size(), 264u);
    EXPECT_EQ(hex.substr(8, 8), "00000003");
    // The four values staged by flag 6 lie as four words from byte 32.
    EXPECT_EQ(hex.substr(64, 32), "00000000000000010000000200000003");
    // The address staged by flag 14 fills bytes 118 to 123; the refused flag 13 left no mark on
    // the record.
    EXPECT_EQ(hex.substr(2 * 118, 12), "001122334459");
    EXPECT_EQ(hex.substr(2 * 124), "0000000000000000");
}

TEST_F(ZvbMuMimoTest, LinkQualityComparesWithTheCeilingOfTheFile)
{
    // The raw values are in steps of 1/64: 96 is 1.5 and 5 is 0.078125.
    Open("[Device]\nChipID=0x7915\n[MU]\nLQ=96,97,64,0,5,1,2,3,4,5\n");
    // Stages the 1 that goes out as the payload of the fetch on the next line.
    m_engine.PLOX_MUGetLQ(1, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(m_engine.PLOX_MUGetLQ(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(Sent(0x1563).at(0).payloadHex, "00000001");
    int v[4] = {};
    float fourth = 0;
    m_engine.PLOX_MUGetLQ(3, 0, &v[0], &v[1], &v[2], &fourth, &v[3]);
    EXPECT_EQ(v[0], 96);
    EXPECT_EQ(v[1], 97);
    EXPECT_EQ(v[3], 5);

    struct SCase { const char* file; int result; };
    // File values are multiplied by 64 and rounded up: 1.51 gives 96.64 and so 97, which matches
    // the second value but not the first. Lines that the file leaves out are not compared, while a
    // third line of fives fails against the device's data.
    const SCase cases[] = {
        {"; user 0 only\n1.5 1.51 1 0 0.078125\n", 1},
        {"1.51 1.51 1 0 0.078125\n", 0},
        {"1.5 1.51 1 0 0.078125\n0.015625 0.03125 0.046875 0.0625 0.078125\n5 5 5 5 5\n", 0},
        {"1.5 1.51 1 0 0.078125\n0.015625 0.03125 0.046875 0.0625 0.078125\n", 1},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Compare(&ULMAX::PLOX_MUCompareLQFromFile, WriteFile("lq.txt", c.file)), c.result) << c.file;
    EXPECT_EQ(Compare(&ULMAX::PLOX_MUCompareLQFromFile, "missing.txt"), 0);
    EXPECT_EQ(m_engine.PLOX_MUCompareLQFromFile(nullptr), 0);
}

TEST_F(ZvbMuMimoTest, InitialMcsAboveFifteenIsMinusOne)
{
    Open("[Device]\nChipID=0x7915\n[MU]\nInitMCS=16,3,9,0\n");
    m_engine.PLOX_MUGetInitMCS(1, 4, nullptr);
    ASSERT_EQ(m_engine.PLOX_MUGetInitMCS(0, 0, nullptr), 1);
    int mcs = 0;
    m_engine.PLOX_MUGetInitMCS(2, 0, &mcs);
    EXPECT_EQ(mcs, -1);
    m_engine.PLOX_MUGetInitMCS(3, 0, &mcs);
    EXPECT_EQ(mcs, 3);
    // The file must hold the converted value: 16 differs from the stored -1, while -1 itself
    // matches in the next comparison. The fifth number there is beyond the four of the profile and
    // does not fail it.
    EXPECT_EQ(Compare(&ULMAX::PLOX_MUCompareMCSFromFile, WriteFile("m.txt", "16\n3\n")), 0);
    EXPECT_EQ(Compare(&ULMAX::PLOX_MUCompareMCSFromFile, WriteFile("m.txt", ";c\n-1\n3\n9\n0\n7\n")), 1);
}

TEST_F(ZvbMuMimoTest, QdIndexOutsideTheTablesIsRefused)
{
    // Filled with a value no reply would bring, so an output that was left alone can be
    // recognised.
    int out[4] = {-5, -5, -5, -5};
    EXPECT_EQ(m_engine.PLOX_MUGetQD(1, 256, nullptr, nullptr, nullptr, nullptr), 0);
    // The refused index staged nothing, so the fetch fails too and no command goes out.
    EXPECT_EQ(m_engine.PLOX_MUGetQD(0, 0, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_engine.PLOX_MUGetQD(2, 0, &out[0], &out[1], &out[2], &out[3]), 0);
    EXPECT_EQ(out[0], -5);
    EXPECT_TRUE(Sent(0x1569).empty());
    // Negative indexes down to -255 are accepted and travel as two's complement: -255 is FFFFFF01.
    EXPECT_EQ(m_engine.PLOX_MUGetQD(1, -255, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(m_engine.PLOX_MUGetQD(0, 0, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(Sent(0x1569).at(0).payloadHex, "FFFFFF01");
}

TEST_F(ZvbMuMimoTest, QdReportAndComparison)
{
    // Word 0 of every reply: the profile's value plus the subcarrier; field 1 from word 0's top bits.
    Open("[Device]\nChipID=0x7915\n[MU]\nQD=0x04000000,0,0,0,0,0,0,7,0\n");
    // These engine fields choose the bandwidth and the TX paths of the report, so they must be set
    // before it is fetched.
    m_engine.Device().MuQDBW = 0;
    m_engine.Device().CurrentPerPktBW = 0;
    m_engine.Device().m_TxPath = 3;
    m_engine.PLOX_MUSetGroup(2, 0, 0, 0, 0, nullptr, 0);
    m_engine.PLOX_MUSetGroup(6, 0, 0, 0, 0, nullptr, 0);
    ASSERT_EQ(m_engine.PLOX_MUGetQDToFile(const_cast<char*>("qd.txt")), 1);
    const std::string report = ReadBack("qd.txt");
    int lines = 0;
    for (char c : report)
        lines += c == '\n';
    // Subcarrier 224 is present and 32 is not, which fits 32 lines from 0 up and 32 lines from 224
    // up.
    EXPECT_EQ(lines, 64);
    EXPECT_EQ(report.substr(0, 20), "0000 0000 0001 0000 ");
    EXPECT_NE(report.find("////subcarrier 224\r\r\n"), std::string::npos);
    EXPECT_EQ(report.find("////subcarrier 32\r"), std::string::npos);

    struct SCase { int txPath; const char* edit; int result; };
    const SCase cases[] = {
        {3, nullptr, 1},
        {1, nullptr, 0},          // one TX path fails at once
        {3, "////subcarrier 29\r", 1},  // outside the compared range
        {3, "////subcarrier 5\r", 0},
    };
    for (const SCase& c : cases) {
        std::string reference = report;
        if (c.edit) {
            // The marker ends with \r, so "subcarrier 5" cannot match a longer number that starts
            // with 5.
            const std::size_t at = reference.find(c.edit);
            ASSERT_NE(at, std::string::npos);
            // The marker stands at the end of its line, so the search goes back to the line's
            // start. On the first line rfind gives npos, and adding 1 makes that 0.
            const std::size_t start = reference.rfind('\n', at) + 1;
            // Changes the last digit of the line's first four digit word, the smallest difference
            // the comparison has to notice.
            reference[start + 3] = reference[start + 3] == '0' ? '1' : '0';  // table 0 word 0
        }
        m_engine.Device().m_TxPath = c.txPath;
        EXPECT_EQ(Compare(&ULMAX::PLOX_MUCompareQDFromFile, WriteFile("ref.txt", reference)), c.result)
            << c.txPath << " " << (c.edit ? c.edit : "");
    }
}

TEST_F(ZvbMuMimoTest, MuTablesStageRowsAndSendFromTheFile)
{
    m_engine.PLOX_MUSetMUTable(3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0);
    ASSERT_EQ(m_engine.PLOX_MUSetMUTable(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 1);
    const std::string su = Sent(0x1567).at(0).payloadHex;
    ASSERT_EQ(su.size(), 128u);
    EXPECT_EQ(su.substr(0, 8), "00000000");
    // Row 3 is spread over the table with a step of three bytes: value j + 1 lies at byte 1 + 3j
    // after the leading word, so the tenth value is at byte 28.
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(std::stoi(su.substr(8 + 2 * (1 + 3 * j), 2), nullptr, 16), j + 1);

    m_device.ClearJournal();
    // Names match in any case, and the values are in steps of 1/64 kept in one byte: 0.5 is 32,
    // 3.99 is 255.36 and is cut to 255, and 4.0 is 256, which wraps to 0.
    const std::string file = WriteFile("mu.txt", "; tables\nmu_11_ss_bcc 0.5 3.99 4.0\nMU_11_SS_LDPC_NR2 1 1 1\n");
    ASSERT_EQ(Compare(&ULMAX::PLOX_MUSetMUTableFromFile, file), 1);
    const auto sent = Sent(0x1567);
    ASSERT_EQ(sent.size(), 2u);
    const std::string mu = sent[1].payloadHex.substr(8);
    ASSERT_EQ(mu.size(), 960u);
    const auto byte = [&](int index) { return std::stoi(mu.substr(2 * index, 2), nullptr, 16); };
    EXPECT_EQ(byte(320), 32);          // variant 2, BCC, configuration 11, row 0
    // Rows of one variant and configuration lie eight bytes apart: 320, 328, 336.
    EXPECT_EQ(byte(328), 255);         // row 1: 3.99
    EXPECT_EQ(byte(336), 0);           // row 2: 4.0 wraps
    EXPECT_EQ(byte(344), 0);           // rows the line does not give
    EXPECT_EQ(byte(80), 64);           // variant 0, LDPC, configuration 11
    EXPECT_EQ(byte(1), 255);           // no line: 255
    // The row staged earlier in this test is gone: a file load starts from fresh tables, so an SU
    // table without lines goes out as zeros.
    EXPECT_EQ(sent[0].payloadHex.substr(8), std::string(120, '0'));
    EXPECT_EQ(m_engine.PLOX_MUSetMUTableFromFile(nullptr), 0);
}

}  // namespace

namespace {

class ZvbMuSetupTest : public CZvbBfSimTest
{
protected:
    void SetUp() override
    {
        // Calls CZvbTest directly and then opens the engine with its own profile, whose values are
        // chosen to match the reference files below: LQ 96 / 64 is 1.5 and 320 / 64 is 5.
        CZvbTest::SetUp();
        Open("[Device]\nChipID=0x7915\n[MU]\nLQ=96,128,192,256,320\nInitMCS=9\nQD=0x1234,0,0,0,0,0,0,0x5678\n");
        // Adds up the requested sleeps instead of waiting, which keeps the batch fast and lets a
        // test check the total.
        m_engine.Device().SetSleep([this](int ms) { m_slept += ms; });
        m_engine.Device().m_TxPath = 3;
        WriteFile("u0.txt", "[Tag]\nPFMUIdx = 2\nDBW = 20\nNr = 2\nNc = 1\nSEIdx = 3\n[phi]\nphi0 = 1 2 3 4 5 6\n");
        WriteFile("lq.txt", "; user 0\n1.5 2 3 4 5\n");
        WriteFile("mcs.txt", "9\n");
    }
    // Export_QD and REF_QD_fname name the same file, so the QD comparison reads the report that
    // the same run has just written and passes unless the export or the reading goes wrong.
    std::string Config(const std::string& lqFile = "lq.txt") const
    {
        return "[Load]\nbfp_fname_u0 = u0.txt\nTx = 1 1 0 0\nCBW = 20\nDBW = 20\nNumberOfUser = 1\nnSTS = 2 0 0 0\n"
               "MCS = 7 0 0 0\nExport_QD = qd.txt\nREF_LQ_fname = " + lqFile +
               "\nREF_AutoMCS_fname = mcs.txt\nREF_QD_fname = qd.txt\n";
    }
    std::string ReadBack(const std::string& name) const
    {
        std::ifstream in(Folder() / name, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    int m_slept = 0;
};

TEST_F(ZvbMuSetupTest, BatchRunWritesItsResultFile)
{
    WriteFile("cfg.ini", Config());
    WriteFile("list.txt", "; the one configuration\ncfg.ini\n");
    ASSERT_EQ(m_engine.PLOX_MUBatchTest(const_cast<char*>("list.txt"), const_cast<char*>("result.txt")), 1);
    EXPECT_EQ(ReadBack("result.txt"), " Pass \t LQ \t MCS \t QD \t CfgFile\n 1 \t 1 \t  1 \t 1 \t cfg.ini\n");
    // The sleeps of one configuration, 6200 ms together; adding, dropping or changing a delay in
    // the flow changes this sum.
    EXPECT_EQ(m_slept, 100 + 5000 + 500 + 500 + 100);
    // One user: the profile comes from its file, no sounding, no MU enable, no trigger.
    EXPECT_TRUE(Sent(0x1556).empty());
    EXPECT_TRUE(Sent(0x156C).empty());
    // Such commands may occur, but each one must switch off.
    for (const auto& e : Sent(0x156A))
        EXPECT_EQ(e.payloadHex, "00000000");
    EXPECT_EQ(Sent(0x1550).at(0).payloadHex, "00000002");
    const auto bf = Sent(0x1553);
    ASSERT_EQ(bf.size(), 1u);
    EXPECT_EQ(bf[0].payloadHex.substr(24, 8), "00000000");  // flag 4: one user
    // From the profile file: Nc = 1, Nr = 2, and DBW = 20 as index 0.
    EXPECT_EQ(bf[0].payloadHex.substr(72, 24), "000000010000000200000000");  // Nc, Nr, DBW index
    EXPECT_EQ(Sent(0x155A).back().payloadHex.substr(80, 12), "001122334456");
    EXPECT_EQ(Sent(0x1563).at(0).payloadHex, "00000000");
}

TEST_F(ZvbMuSetupTest, BatchMarksFollowTheComparisons)
{
    WriteFile("good.ini", Config());
    WriteFile("badlq.ini", Config("lq2.txt"));
    WriteFile("lq2.txt", "1.51\n");
    WriteFile("list.txt", "good.ini\r\nbadlq.ini\nmissing.ini\n");
    // One failing configuration makes the whole batch return 0, but the list is still worked
    // through to its end.
    EXPECT_EQ(m_engine.PLOX_MUBatchTest(const_cast<char*>("list.txt"), const_cast<char*>("r.txt")), 0);
    // The \r after good.ini is stripped before the name is used and written. For badlq.ini the
    // 1.51 becomes 97 against 96, so only its LQ mark and with it the overall mark are 0.
    EXPECT_EQ(ReadBack("r.txt"), " Pass \t LQ \t MCS \t QD \t CfgFile\n 1 \t 1 \t  1 \t 1 \t good.ini\n"
                                 " 0 \t 0 \t  1 \t 1 \t badlq.ini\n 0 \t 0 \t  0 \t 0 \t missing.ini\n");

    ClearTrace();
    EXPECT_EQ(m_engine.PLOX_MUBatchTest(const_cast<char*>("nolist.txt"), const_cast<char*>("r2.txt")), 0);
    EXPECT_TRUE(TraceHas("!!!! file open fail"));
    // The header is written even when the list cannot be opened.
    EXPECT_EQ(ReadBack("r2.txt"), " Pass \t LQ \t MCS \t QD \t CfgFile\n");
    EXPECT_EQ(m_engine.PLOX_MUBatchTest(const_cast<char*>("list.txt"), nullptr), 0);
}

TEST_F(ZvbMuSetupTest, BeamformingBatchComparesTheQdReport)
{
    WriteFile("bf.ini", Config() + "Channel0 = 36\n");
    WriteFile("list.txt", "bf.ini\n;skipped\n");
    ASSERT_EQ(m_engine.PLOX_BFBatchTest(const_cast<char*>("list.txt"), const_cast<char*>("bf.txt")), 1);
    EXPECT_EQ(ReadBack("bf.txt"), " QD Pass \t CfgFile\n 1 \t bf.ini\n");
    EXPECT_FALSE(Sent(0x155B).empty()) << "the beamforming QD command";
    EXPECT_EQ(Sent(0x1553).at(0).payloadHex.substr(88, 8), "00000000");  // profile bandwidth code of 20 MHz

    WriteFile("list2.txt", ";only comments\n");
    // A list without configurations passes, since nothing in it failed.
    ASSERT_EQ(m_engine.PLOX_BFBatchTest(const_cast<char*>("list2.txt"), const_cast<char*>("bf2.txt")), 1);
    EXPECT_EQ(ReadBack("bf2.txt"), " QD Pass \t CfgFile\n");
}

TEST_F(ZvbMuSetupTest, StationSetUpAssociatesTheAccessPoint)
{
    struct SCase { int sta; const char* mac; };
    // The last address byte is 56 plus the station number, and station 7 gets the 59 that number 3
    // would have: numbers above the range end at the last station.
    for (const SCase c : {SCase {0, "001122334456"}, SCase {2, "001122334458"}, SCase {7, "001122334459"}}) {
        m_device.ClearJournal();
        const std::string cfg = WriteFile("sta.ini", "[Load]\nDBW = 80\n");
        ASSERT_EQ(m_engine.PLOX_MUStaInit(c.sta, const_cast<char*>(cfg.c_str())), 1);
        EXPECT_EQ(Sent(0x1532).at(0).payloadHex.substr(16), c.mac);
        const std::string assoc = Sent(0x155A).at(0).payloadHex;
        // DBW = 80 travels as index 2, as 20 travelled as 0 in the batch run.
        EXPECT_EQ(assoc.substr(32, 8), "00000002");  // bandwidth index of 80 MHz
        EXPECT_EQ(assoc.substr(80, 12), "001122334455");
    }
    EXPECT_EQ(m_engine.PLOX_MUStaInit(0, const_cast<char*>("none.ini")), 0);
}

}  // namespace

namespace {

class ZvbHeRuTest : public CZvbBfSimTest
{
};

TEST_F(ZvbHeRuTest, SettingsFileIsSentAndReadBack)
{
    // Alloc values are read as hexadecimal with or without the 0x prefix, so C8 and 0xC8 mean the
    // same.
    const std::string file = WriteFile("ru.ini", "[RUSettings]\nBand = 1\nSegment0Count = 2\nStaID0-0 = 3\nAlloc0-0 = C8\n"
                                                 "RUIdx0-0 = 5\nStaID0-1 = 4\nAlloc0-1 = 0xC8\nRUIdx0-1 = 6\n");
    ASSERT_EQ(m_engine.PLOX_LoadRUSettingsFile(const_cast<char*>(file.c_str()), 0, 0, 0), 1);
    const auto sent = Sent(0x1594);
    ASSERT_EQ(sent.size(), 1u);
    // A 12 byte head and 44 bytes for each of the two stations, so the size follows the counts in
    // the file.
    EXPECT_EQ(sent[0].payloadHex.size(), 2u * (12 + 88));
    // The head holds the band and the station counts of both segments: 1, 2 and 0.
    EXPECT_EQ(sent[0].payloadHex.substr(0, 24), "000000010000000200000000");
    int value = 0;
    ASSERT_EQ(m_engine.PLOX_GetStaRUSetting(4, &value, 0), 1);
    // Station 4 is the second entry: its RU index 6 is in the upper half and its allocation C8 in
    // the lower.
    EXPECT_EQ(value, 0x600C8);
    EXPECT_EQ(Sent(0x1593).at(0).payloadHex, "00000004");

    m_device.ClearJournal();
    // A count of 21 is refused before anything is sent; the journal check after the next call
    // covers this file and the missing one together.
    const std::string tooMany = WriteFile("ru2.ini", "[RUSettings]\nSegment1Count = 21\n");
    EXPECT_EQ(m_engine.PLOX_LoadRUSettingsFile(const_cast<char*>(tooMany.c_str()), 0, 0, 0), 0);
    EXPECT_EQ(m_engine.PLOX_LoadRUSettingsFile(const_cast<char*>("missing.ini"), 0, 0, 0), 0);
    EXPECT_TRUE(m_device.Journal().empty());
}

}  // namespace
