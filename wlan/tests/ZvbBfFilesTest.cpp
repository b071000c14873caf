#include "ZvbTestSupport.h"

#include "wlan/beamforming/CZvbMuFiles.h"
#include "wlan/beamforming/CZvbProfileFile.h"
#include "wlan/beamforming/CZvbResultFile.h"
#include "wlan/beamforming/CZvbRuSettingsFile.h"
#include "wlan/beamforming/CZvbTarnFile.h"
#include "testsupport/CCommaNumericLocale.h"

#include <clocale>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

int CountLines(const std::string& text, const std::string& prefix)
{
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        n += line.rfind(prefix, 0) == 0;
    return n;
}

TEST(ZvbBfRecords, ManualAssociationCarriesThePeerAddressAtForty)
{
    SZvbManualAssociation record {};
    const std::uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x59};
    std::memcpy(record.peerMac, mac, 6);
    record.flag13Value.Set(4);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    EXPECT_EQ(ZvbHex(bytes + 36, 4), "00 00 00 04");
    EXPECT_EQ(ZvbHex(bytes + 40, 6), "00 11 22 33 44 59");
    EXPECT_EQ(ZvbHex(bytes + 46, 4), "00 00 00 00");
}

TEST(ZvbBfRecords, ProfileEntryDecodesAnglesAndSnrs)
{
    SZvbProfileEntry e {};
    e.words[0] = 0x1FFu | (0x55u << 9) | (0x123u << 16) | (0x7Fu << 25);
    e.words[3] = 0xBEEF4321u;
    EXPECT_EQ(e.Angle(0), 0x1FFu);
    EXPECT_EQ(e.Angle(1), 0x55u);
    EXPECT_EQ(e.Angle(2), 0x123u);
    EXPECT_EQ(e.Angle(3), 0x7Fu);
    EXPECT_EQ(e.Snr(0), 1u);
    EXPECT_EQ(e.Snr(3), 4u);
    EXPECT_EQ(e.Reserved(), 0xBEEFu);
}

CZvbProfileFile::SProfile SampleProfile(int dbwCode)
{
    CZvbProfileFile::SProfile p;
    p.tag.pfmuIdx = 3;
    p.tag.dbwCode = dbwCode;
    p.tag.nrCode = 1;
    p.tag.ncCode = 0;
    p.tag.snrSts[0] = 0xAB;
    p.tag.smtAnt[2] = 5;
    p.tag.desiredDbwCode = 2;
    p.tag.memAddr[7] = 9;
    p.tag.mcs[5] = 12;
    for (int sc = 0; sc < 256; ++sc)
        for (int i = 0; i < 6; ++i) {
            p.phi[sc][i] = std::uint16_t(sc + i);
            p.psi[sc][i] = std::uint16_t(0x7F - i);
            if (i < 4)
                p.dsnr[sc][i] = std::uint16_t(i);
        }
    return p;
}

TEST(ZvbProfileFile, KeepsTheSubcarriersOfItsBandwidth)
{
    struct SCase { int dbwCode; const char* dbw; int lines; int first; int last; };
    for (const SCase c : {SCase {0, "DBW = 20", 64, 31, 224}, SCase {1, "DBW = 40", 128, 63, 192},
                          SCase {2, "DBW = 80", 256, 255, 0}}) {
        const std::string text = CZvbProfileFile::Format(SampleProfile(c.dbwCode));
        SCOPED_TRACE(c.dbw);
        EXPECT_NE(text.find(std::string(c.dbw) + "\n"), std::string::npos);
        for (const char* section : {"phi", "psi", "dsnr"})
            EXPECT_EQ(CountLines(text, section), c.lines) << section;
        EXPECT_NE(text.find("phi" + std::to_string(c.first) + " = "), std::string::npos);
        EXPECT_NE(text.find("phi" + std::to_string(c.last) + " = "), std::string::npos);
    }
    const std::string text = CZvbProfileFile::Format(SampleProfile(0));
    EXPECT_NE(text.find("\nphi5 = 0005\t0006\t0007\t0008\t0009\t000A\t\n"), std::string::npos);
    EXPECT_NE(text.find("\ndsnr5 = 00\t01\t02\t03\t\n"), std::string::npos);
    EXPECT_NE(text.find("\nSNR_STS0 = AB\n"), std::string::npos);
    EXPECT_EQ(CountLines(text, "phi40"), 0);
}

TEST(ZvbProfileFile, ReadsBackWhatItWrites)
{
    const CZvbProfileFile::SProfile written = SampleProfile(1);
    CZvbProfileFile::SProfile read;
    int bad = 0;
    ASSERT_EQ(CZvbProfileFile::Parse(CZvbProfileFile::Format(written), read, bad), CZvbProfileFile::EError::None);
    EXPECT_EQ(read.tag.pfmuIdx, 3);
    EXPECT_EQ(read.tag.dbwCode, 1);
    EXPECT_EQ(read.tag.nrCode, 1);
    EXPECT_EQ(read.tag.ncCode, 0);
    EXPECT_EQ(read.tag.snrSts[0], 0xABu);
    EXPECT_EQ(read.tag.smtAnt[2], 5);
    EXPECT_EQ(read.tag.desiredDbwCode, 2);
    EXPECT_EQ(read.tag.memAddr[7], 9);
    EXPECT_EQ(read.tag.mcs[5], 12);
    EXPECT_EQ(read.lastSubcarrier, 255);
    EXPECT_TRUE(read.present[63]);
    EXPECT_FALSE(read.present[64]);
    EXPECT_EQ(read.phi[200][5], written.phi[200][5]);
    EXPECT_EQ(read.psi[200][0], written.psi[200][0]);
    EXPECT_EQ(read.dsnr[200][3], 3);
}

TEST(ZvbProfileFile, BandwidthKeysAndNumbers)
{
    struct SCase { const char* tag; CZvbProfileFile::EError error; int dbwCode; int bad; };
    const SCase cases[] = {
        {"", CZvbProfileFile::EError::None, 0, 0},
        {"DBW = 160\n", CZvbProfileFile::EError::None, 3, 0},
        {"DBW = 30\n", CZvbProfileFile::EError::Dbw, 0, 30},
        {"DBW = 80\niBF_desired_DBW = 10\n", CZvbProfileFile::EError::DesiredDbw, 2, 10},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.tag);
        CZvbProfileFile::SProfile p;
        int bad = 0;
        EXPECT_EQ(CZvbProfileFile::Parse(std::string("[Tag]\n") + c.tag, p, bad), c.error);
        EXPECT_EQ(p.tag.dbwCode, c.dbwCode);
        if (c.error != CZvbProfileFile::EError::None)
            EXPECT_EQ(bad, c.bad);
    }
    // A missing size reads as size 0 (code -1); hex values are cut to 16 bits, missing ones are
    // 0; malformed numbers read their valid prefix; the locale's decimal comma changes nothing.
    CZvbProfileFile::SProfile p;
    int bad = 0;
    {
        // (The comma locale is compiled when the system has none: "de_DE.UTF-8" alone is often
        // missing, and the parse then ran in "C".)
        CCommaNumericLocale comma;
        ASSERT_EQ(CZvbProfileFile::Parse("[Tag]\nSEIdx = 12abc\n[phi]\nphi7 = 12345\t1F\n[dsnr]\ndsnr7 = x\n", p, bad),
                  CZvbProfileFile::EError::None);
    }
    EXPECT_EQ(p.tag.nrCode, -1);
    EXPECT_EQ(p.tag.seIdx, 12);
    EXPECT_EQ(p.phi[7][0], 0x2345);
    EXPECT_EQ(p.phi[7][1], 0x1F);
    EXPECT_EQ(p.phi[7][2], 0);
    EXPECT_EQ(p.dsnr[7][0], 0);
    EXPECT_EQ(p.lastSubcarrier, 7);
}

std::string TarnLines(int lines)
{
    std::string text = "; golden profile\n";
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i % 12) + "\t" + std::to_string((i / 12) % 256) + "\t;" + std::to_string(i / 12) + "\n";
    return text;
}

TEST(ZvbTarnFile, LoadsGroupsAndStopsAtTheTable)
{
    struct SCase { int lines; std::size_t groups; bool tooMany; };
    for (const SCase c : {SCase {1536, 128, false}, SCase {1548, 128, true}, SCase {23, 1, false}, SCase {4000, 128, true}}) {
        SCOPED_TRACE(c.lines);
        const CZvbTarnFile::SLoad load = CZvbTarnFile::Parse(TarnLines(c.lines));
        EXPECT_EQ(load.groups.size(), c.groups);
        EXPECT_EQ(load.tooManyGroups, c.tooMany);
        EXPECT_LE(load.lines, CZvbTarnFile::kMaxLines);
    }
    const CZvbTarnFile::SLoad load = CZvbTarnFile::Parse(TarnLines(1536));
    EXPECT_EQ(load.groups[0].subcarrier, 0);
    EXPECT_EQ(load.groups[63].subcarrier, 63);
    EXPECT_EQ(load.groups[64].subcarrier, -64);
    EXPECT_EQ(load.groups[127].subcarrier, -1);
    // Record bytes from the group's lines 0, 4, 8, 1, 5, 9, 2, 6, 10.
    EXPECT_EQ(ZvbHex(load.groups[5].record.bytes, 18), "00 05 04 05 08 05 01 05 05 05 09 05 02 05 06 05 0A 05");
}

TEST(ZvbTarnFile, NegativeValuesBecomeBytes)
{
    const CZvbTarnFile::SLoad load = CZvbTarnFile::Parse(std::string(12, '\n') + "-1 -128\n" + std::string("0 0\n") + "1 2\n" +
                                                         "\n3 4\n5 6\n7 8\n9 10\n11 12\n13 14\n15 16\n17 18\n19 20 ; c\n");
    ASSERT_EQ(load.groups.size(), 1u);
    EXPECT_EQ(load.groups[0].record.bytes[0], 0xFF);
    EXPECT_EQ(load.groups[0].record.bytes[1], 0x80);
    EXPECT_EQ(load.groups[0].record.bytes[2], 5);   // line 4
    EXPECT_EQ(load.groups[0].record.bytes[4], 13);  // line 8
}

TEST(ZvbMuFiles, BatchListSkipsCommentsAndLineEnds)
{
    const std::string longLine(300, 'a');
    const auto paths = CZvbMuFiles::BatchList(";comment\r\ncfg1.ini\r\n\ncfg2.ini\n" + longLine + "\n");
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[0], "cfg1.ini");
    EXPECT_EQ(paths[1], "");
    EXPECT_EQ(paths[2], "cfg2.ini");
    EXPECT_EQ(paths[3].size(), 254u);
    EXPECT_EQ(paths[4], std::string(46, 'a'));
}

TEST(ZvbMuFiles, LqReferenceExpectsTheCeilingOfSixtyFourTimes)
{
    struct SCase { float value; std::int32_t expected; };
    for (const SCase c : {SCase {1.5f, 96}, SCase {1.51f, 97}, SCase {0.0f, 0}, SCase {-1.0f, -64}, SCase {1e30f, 2147483647}})
        EXPECT_EQ(CZvbMuFiles::LqExpected(c.value), c.expected) << c.value;

    float v[4][5] = {};
    int users = 0;
    {
        CCommaNumericLocale comma;
        users = CZvbMuFiles::ParseLqReference("; users\n1.5 2.25 3 4 5\n;x\n0.5\n1 1 1 1 1\n2 2 2 2 2\n9 9 9 9 9\n", v);
    }
    EXPECT_EQ(users, 4);
    EXPECT_FLOAT_EQ(v[0][1], 2.25f);
    EXPECT_FLOAT_EQ(v[1][0], 0.5f);
    EXPECT_FLOAT_EQ(v[1][4], 0.0f);
    EXPECT_FLOAT_EQ(v[3][0], 2.0f);
}

TEST(ZvbMuFiles, McsReferenceReadsFourValues)
{
    std::int32_t v[4] = {};
    EXPECT_EQ(CZvbMuFiles::ParseMcsReference(";m\n7\n16\n-1\n", v), 3);
    EXPECT_EQ(v[1], 16);
    EXPECT_EQ(v[2], -1);
    EXPECT_EQ(CZvbMuFiles::ParseMcsReference("1\n2\n3\n4\n5\n", v), 4);
    EXPECT_EQ(v[3], 4);
}

TEST(ZvbMuFiles, QdRepliesUnpackIntoTwentySixBitFields)
{
    std::uint32_t reply[14] = {};
    std::uint32_t entries[4][4] = {};
    reply[0] = 1u | 1u << 26;
    CZvbMuFiles::UnpackQd(reply, entries);
    EXPECT_EQ(entries[0][0], 1u);
    EXPECT_EQ(entries[1][0], 1u);
    EXPECT_EQ(entries[2][0], 0u);

    std::uint32_t upper[14] = {};
    upper[6] = 0xFFFF0000u;
    CZvbMuFiles::UnpackQd(upper, entries);
    for (auto& entry : entries)
        for (std::uint32_t w : entry)
            EXPECT_EQ(w, 0u);

    // Field 7 of half B spans words 12 and 13.
    std::uint32_t spanning[14] = {};
    spanning[12] = 0xFFFFFFFFu;
    spanning[13] = 0x0000FFFFu;
    CZvbMuFiles::UnpackQd(spanning, entries);
    EXPECT_EQ(entries[3][3], 0x3FFFFFFu);
    EXPECT_EQ(entries[2][3], 0x3FFFFF0u);  // field 6 takes bits 0-21 of word 12 as its bits 4-25
}

TEST(ZvbMuFiles, QdLinesSplitAtBitThirteenAndReadBack)
{
    std::uint32_t entries[4][4] = {};
    entries[0][0] = 0x3FFFFFF;
    entries[1][0] = 0x2001;
    entries[3][3] = 0x1234567;
    const std::string line = CZvbMuFiles::QdLine(entries, -32);
    EXPECT_EQ(line.substr(0, 20), "1FFF 1FFF 0001 0001 ");
    const std::string end = "////subcarrier 224\r\r\n";
    EXPECT_EQ(line.substr(line.size() - end.size()), end);

    CZvbMuFiles::SQdReference ref;
    CZvbMuFiles::ParseQdReference("; comment\n" + line, ref);
    EXPECT_EQ(ref.lines, 1);
    EXPECT_EQ(ref.tables.word[0][224][0], 0x3FFFFFFu);
    EXPECT_EQ(ref.tables.word[1][224][0], 0x2001u);
    EXPECT_EQ(ref.tables.word[3][224][3], 0x1234567u);
}

TEST(ZvbMuFiles, QdReferenceKeepsToItsTables)
{
    EXPECT_EQ(CZvbMuFiles::QdEntry(256), -1);
    EXPECT_EQ(CZvbMuFiles::QdEntry(-256), -1);
    EXPECT_EQ(CZvbMuFiles::QdEntry(-255), 1);
    EXPECT_EQ(CZvbMuFiles::QdEntry(255), 255);

    CZvbMuFiles::SQdReference ref;
    CZvbMuFiles::ParseQdReference("0001 ////subcarrier 300\n0001 no number\n0001 ////subcarrier -1\n0002 ////subcarrier 3\n", ref);
    EXPECT_EQ(ref.skipped, 3);
    EXPECT_EQ(ref.tables.word[0][3][0], 2u);

    std::string many;
    for (int i = 0; i < 520; ++i)
        many += "0001 ////subcarrier " + std::to_string(i % 256) + "\n";
    CZvbMuFiles::ParseQdReference(many, ref);
    EXPECT_TRUE(ref.tooMany);
    EXPECT_EQ(ref.lines, 512);
}

TEST(ZvbMuFiles, MuTableValuesAreSixtyFourthsInAByte)
{
    struct SCase { float value; std::uint32_t byte; };
    for (const SCase c : {SCase {0.5f, 32}, SCase {3.99f, 255}, SCase {4.0f, 0}, SCase {1.0f / 64, 1}, SCase {-0.5f, 0xE0}})
        EXPECT_EQ(CZvbMuFiles::MuTableValue(c.value) & 0xFF, c.byte) << c.value;
}

TEST(ZvbMuFiles, MuTableFileFillsNamedRows)
{
    CZvbMuFiles::SMuTables t {};
    CZvbMuFiles::ParseMuTable("; tables\nMU_11_SS_BCC 1 1 1\nsu_2ss_ldpc,0.5 1 1.5 2 2.5 3 3.5 3.99 4 0.25\n"
                              "mu_22_ss_bcc_Nr3 1 1 1\nmu_11_ss_ldpc_Nr2\t2\nmu_11_ss_ldpc_Nr2\t3\n",
                              t);
    EXPECT_EQ(t.mu[2][0][0], 64u);
    EXPECT_EQ(t.mu[2][0][2], 64u);
    EXPECT_EQ(t.mu[2][0][3], 0u);
    EXPECT_EQ(t.su[4][0], 32u);
    EXPECT_EQ(t.su[4][8], 256u);
    EXPECT_EQ(t.su[0][0], 0u);
    EXPECT_EQ(t.mu[1][3][0], 255u);  // no name reaches configuration 22 of the Nr3 rows
    EXPECT_EQ(t.mu[0][8][0], 192u);  // the last line of a name wins
    EXPECT_EQ(t.mu[0][8][1], 0u);
}

TEST(ZvbRuSettingsFile, ReadsSegmentsIntoThePayload)
{
    const std::string text = "[RUSettings]\nBand=1\nSegment0Count=2\nAlloc0-0=C8\nAlloc0-1=0xC8\nMCS0-0=7\nPWR0-1=-3\n";
    CZvbRuSettingsFile::SSettings s;
    int badSegment = -1;
    int badCount = 0;
    ASSERT_TRUE(CZvbRuSettingsFile::Parse(text, s, badSegment, badCount));
    EXPECT_EQ(s.count[0], 2);
    EXPECT_EQ(s.count[1], 0);
    EXPECT_EQ(s.records[0][0].allocation, 200);
    EXPECT_EQ(s.records[0][1].allocation, 200);
    EXPECT_EQ(s.records[0][1].mcs, 0);
    ULMAX engine;
    const int length0 = 44 * s.count[0];
    const int length1 = 0;
    const auto payload = engine.CalRUSetting(s.band, s.count[0], s.count[1], s.records[0], &length0, s.records[1], &length1);
    ASSERT_EQ(payload.size(), 12u + 88u);
    EXPECT_EQ(ZvbHex(payload.data(), 12), "00 00 00 01 00 00 00 02 00 00 00 00");
    EXPECT_EQ(ZvbHex(payload.data() + 12, 8), "00 00 00 00 00 00 00 C8");
    EXPECT_EQ(ZvbHex(payload.data() + 56 + 36, 4), "FF FF FF FD");

    for (const char* count : {"Segment1Count=21", "Segment0Count=-1"}) {
        EXPECT_FALSE(CZvbRuSettingsFile::Parse(std::string("[RUSettings]\n") + count + "\n", s, badSegment, badCount)) << count;
    }
    EXPECT_EQ(badCount, -1);
}

class ZvbResultFileTest : public CZvbTest
{
};

TEST_F(ZvbResultFileTest, WritesTheWholeFileEachTime)
{
    const std::string path = (Folder() / "result.txt").string();
    CZvbResultFile file;
    ASSERT_TRUE(file.Create(path, " Pass \t LQ \t MCS \t QD \t CfgFile\n"));
    ASSERT_TRUE(file.Append(" 1 \t 1 \t  1 \t 1 \t a.ini\n"));
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), " Pass \t LQ \t MCS \t QD \t CfgFile\n 1 \t 1 \t  1 \t 1 \t a.ini\n");
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().string().find("result.txt."), std::string::npos) << "temporary left behind";

    CZvbResultFile missing;
    EXPECT_FALSE(missing.Create((Folder() / "no-such-folder" / "r.txt").string(), "h\n"));
}

}  // namespace
