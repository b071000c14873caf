#include "ZvbBfSupport.h"

#include "wlan/beamforming/CZvbProfileFile.h"

#include <fstream>
#include <sstream>

namespace {

// Beamforming profile data and tags over the command link, against the simulated device
// behind the host callback.
class ZvbBfProfileTest : public CZvbBfSimTest
{
protected:
    int TagRead(unsigned flag, int in, int* out = nullptr)
    {
        int v[8] = {};
        int* o = out ? out : v;
        return m_engine.PLOX_TXBFProfileTagReadExt(flag, in, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    }

};

TEST_F(ZvbBfProfileTest, TagWriteFlagsPickCommandAndLength)
{
    struct SCase { unsigned flag; std::uint16_t cmdId; std::size_t bytes; };
    for (const SCase c : {SCase {8, 0x1545, 32}, SCase {14, 0x154B, 24}, SCase {18, 0x154F, 4}, SCase {10, 0x1547, 16},
                          SCase {9, 0x1546, 24}, SCase {3, 0x1540, 4}, SCase {1, 0, 0}, SCase {0, 0x1550, 4}}) {
        m_device.ClearJournal();
        m_engine.PLOX_TXBFProfileTagWriteExt(c.flag, 1, 2, 3, 4, 5, 6, 7, 8);
        const auto journal = m_device.Journal();
        ASSERT_EQ(journal.size(), 1u) << c.flag;
        EXPECT_EQ(journal[0].cmdId, c.cmdId) << c.flag;
        EXPECT_EQ(journal[0].payloadHex.size(), 2 * c.bytes) << c.flag;
        if (c.bytes)
            EXPECT_EQ(journal[0].payloadHex.substr(0, 8), "00000001") << c.flag;
    }
}

TEST_F(ZvbBfProfileTest, TagsAreStoredPerIndexAndDecoded)
{
    m_engine.PLOX_TXBFProfileTagWriteExt(3, 0, 0, 0, 0, 0, 0, 0, 0);
    m_engine.PLOX_TXBFProfileTagWriteExt(4, 9, 0, 0, 0, 0, 0, 0, 0);
    m_engine.PLOX_TXBFProfileTagWriteExt(6, 2, 0, 0, 0, 0, 0, 0, 0);
    m_engine.PLOX_TXBFProfileTagWriteExt(8, 1, 2, 3, 4, 5, 6, 7, 8);
    m_engine.PLOX_TXBFProfileTagWriteExt(10, 0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0);
    m_engine.PLOX_TXBFProfileTagWriteExt(14, 1, 2, 3, 4, 5, 6, 0, 0);
    m_engine.PLOX_TXBFProfileTagWriteExt(17, 3, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(m_engine.PLOX_TXBFProfileTagWriteExt(0, 9, 0, 0, 0, 0, 0, 0, 0), 1);

    TagRead(1, 9);
    TagRead(2, 1);
    ASSERT_EQ(TagRead(0, 0), 1);
    EXPECT_EQ(Sent(0x1551).back().payloadHex, "0000000900000001");
    struct SCase { unsigned flag; std::vector<int> outputs; };
    const SCase cases[] = {{4, {9}}, {6, {2}}, {8, {1, 2, 3, 4, 5, 6, 7, 8}}, {10, {0x11, 0x22, 0x33, 0x44}},
                           {14, {1, 2, 3, 4, 5, 6}}, {17, {3}}, {3, {0}}};
    for (const SCase& c : cases) {
        int out[8] = {};
        EXPECT_EQ(TagRead(c.flag, 0, out), 1);
        for (std::size_t i = 0; i < c.outputs.size(); ++i)
            EXPECT_EQ(out[i], c.outputs[i]) << "flag " << c.flag << " output " << i;
    }
    ClearTrace();
    int untouched[8] = {-7, -7, -7, -7, -7, -7, -7, -7};
    EXPECT_EQ(TagRead(19, 0, untouched), 0);
    EXPECT_TRUE(TraceHas("!!! unknow case"));
    EXPECT_EQ(untouched[0], -7);
}

TEST_F(ZvbBfProfileTest, DataWriteSendsSeventySixBytesAndReadsBack)
{
    const int fields[18] = {7, 3, 0x1AB, 0x55, 0x101, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (unsigned flag = 1; flag <= 18; ++flag)
        m_engine.PLOX_TXBFProfileDataWriteExt(flag, fields[flag - 1], 0);
    ASSERT_EQ(m_engine.PLOX_TXBFProfileDataWriteExt(0, 0, 0), 1);
    const auto sent = Sent(0x1555);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payloadHex.size(), 152u);
    EXPECT_EQ(sent[0].payloadHex.substr(144), "00000000");

    for (unsigned flag : {1u, 2u, 3u, 4u})
        m_engine.PLOX_TXBFProfileDataReadExt(flag, flag == 1 ? 7 : flag == 2 ? 1 : 3, nullptr);
    ASSERT_EQ(m_engine.PLOX_TXBFProfileDataReadExt(0, 0, nullptr), 1);
    struct SCase { unsigned flag; int value; };
    for (const SCase c : {SCase {5, 0x1AB}, SCase {6, 0x55}, SCase {7, 0x101}, SCase {8, 0x7F}, SCase {16, 8},
                          SCase {17, 9}, SCase {20, 12}}) {
        int v = -1;
        EXPECT_EQ(m_engine.PLOX_TXBFProfileDataReadExt(c.flag, 3, &v), 1);
        EXPECT_EQ(v, c.value) << c.flag;
    }
    int v = -1;
    EXPECT_EQ(m_engine.PLOX_TXBFProfileDataReadExt(5, 512, &v), 0) << "entry outside the table";
    EXPECT_EQ(v, -1);
}

TEST_F(ZvbBfProfileTest, NeutralTagIsWrittenInOrder)
{
    ASSERT_EQ(m_engine.PLOX_ProfileSetInvalid(4, 2, 3, 2, 1), 1);
    const auto journal = m_device.Journal();
    std::vector<std::uint16_t> ids;
    for (const auto& e : journal)
        ids.push_back(e.cmdId);
    const std::vector<std::uint16_t> expected = {0x1540, 0x1542, 0x1543, 0x1544, 0x1545, 0x1546, 0x1547, 0x1548, 0x1549,
                                                 0x154A, 0x154B, 0x154C, 0x154D, 0x154E, 0x154F, 0x1550, 0x1541};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(journal[4].payloadHex, "0000000000000000000000000000000100000000000000020000000000000003");
    EXPECT_EQ(journal[5].payloadHex, "000000020000000100000000000000020000000000000000");  // nT-1, nR-1, LM 2
}

std::string ProfileText(const char* dbw, std::initializer_list<int> subcarriers)
{
    std::string text = std::string("[Tag]\nPFMUIdx = 6\n") + dbw + "Nr = 2\nNc = 1\nBF_MODE = 1\nMU = 0\nSNR_STS0 = 2A\n"
                       "Smt_ant1_cfg = 3\nSEIdx = 4\niBF_desired_DBW = 40\niBF_desired_Nr = 2\niBF_desired_Nc = 1\n"
                       "MEM_ADDR_ROW1 = 5\niBF_timeout_limit = 255\nMCSSs2 = 7\n[phi]\n";
    for (int sc : subcarriers)
        text += "phi" + std::to_string(sc) + " = 0" + std::to_string(sc % 10) + "1\t0002\t0003\t0004\t0005\t0006\t\n";
    text += "[psi]\n";
    for (int sc : subcarriers)
        text += "psi" + std::to_string(sc) + " = 0011\t0012\t0013\t0014\t0015\t0016\t\n";
    text += "[dsnr]\n";
    for (int sc : subcarriers)
        text += "dsnr" + std::to_string(sc) + " = 01\t02\t03\t04\t\n";
    return text;
}

TEST_F(ZvbBfProfileTest, ProfileFileWritesTagAndKeptSubcarriers)
{
    const std::string path = WriteFile("profile.txt", ProfileText("DBW = 80\n", {0, 1, 127, 128, 129, 130, 131, 132}));
    ASSERT_EQ(m_engine.PLOX_TXBFProfileDataWriteFromFile(const_cast<char*>(path.c_str()), 6, 0, 0, 0), 1);
    std::vector<int> subcarriers;
    for (const auto& e : Sent(0x1555))
        subcarriers.push_back(std::stoi(e.payloadHex.substr(8, 8), nullptr, 16));
    EXPECT_EQ(subcarriers, (std::vector<int> {0, 1, 127, 132}));
    ASSERT_EQ(Sent(0x1550).size(), 1u);
    EXPECT_EQ(Sent(0x1550)[0].payloadHex, "00000006");

    m_device.ClearJournal();
    const std::string bad = WriteFile("bad.txt", ProfileText("DBW = 30\n", {0}));
    ClearTrace();
    EXPECT_EQ(m_engine.PLOX_TXBFProfileDataWriteFromFile(const_cast<char*>(bad.c_str()), 6, 0, 0, 0), 0);
    EXPECT_TRUE(m_device.Journal().empty());
    EXPECT_TRUE(TraceHas("DBW 30"));
    EXPECT_EQ(m_engine.PLOX_TXBFProfileDataWriteFromFile(const_cast<char*>("no-such-file.txt"), 6, 0, 0, 0), 0);
}

TEST_F(ZvbBfProfileTest, ProfileReadToFileReproducesWhatWasWritten)
{
    const std::string text = ProfileText("DBW = 40\n", {});
    // Every subcarrier a 40 MHz profile keeps, with values of its own.
    CZvbProfileFile::SProfile source;
    int bad = 0;
    ASSERT_EQ(CZvbProfileFile::Parse(text, source, bad), CZvbProfileFile::EError::None);
    for (int sc = 0; sc < 256; ++sc)
        for (int i = 0; i < 6; ++i) {
            source.phi[sc][i] = std::uint16_t((sc * 7 + i) & 0x1FF);
            source.psi[sc][i] = std::uint16_t((sc + i) & 0x7F);
            if (i < 4)
                source.dsnr[sc][i] = std::uint16_t((sc + i) & 0xF);
        }
    const std::string written = CZvbProfileFile::Format(source);
    const std::string path = WriteFile("source.txt", written);
    ASSERT_EQ(m_engine.PLOX_TXBFProfileDataWriteFromFile(const_cast<char*>(path.c_str()), 6, 0, 0, 0), 1);
    const std::string outName = "readback.txt";
    ASSERT_EQ(m_engine.PLOX_TXBFProfileDataReadToFile(const_cast<char*>(outName.c_str()), 6, 1, 0, 0), 1);
    std::ifstream file(Folder() / outName);
    std::stringstream back;
    back << file.rdbuf();
    EXPECT_EQ(back.str(), written);
    int lines = 0;
    for (std::size_t at = back.str().find("\nphi"); at != std::string::npos; at = back.str().find("\nphi", at + 1))
        ++lines;
    EXPECT_EQ(lines, 128);

    ASSERT_EQ(m_engine.PLOX_TXBFProfileDataReadToFile(const_cast<char*>(outName.c_str()), 6, 0, 0, 0), 1);
    std::ifstream again(Folder() / outName);
    std::stringstream mu;
    mu << again.rdbuf();
    EXPECT_NE(mu.str().find("\nMU = 1\n"), std::string::npos);
}

TEST_F(ZvbBfProfileTest, ProfileChangeFollowsTheFirstStreamSnr)
{
    int slept = 0;
    m_engine.Device().SetSleep([&](int ms) { slept += ms; });
    for (const unsigned snr : {0x00u, 0x1Fu}) {
        m_engine.PLOX_TXBFProfileTagWriteExt(10, snr, 0x33, 0, 0, 0, 0, 0, 0);
        m_engine.PLOX_TXBFProfileTagWriteExt(0, 0, 0, 0, 0, 0, 0, 0, 0);
        int changed = -1;
        ASSERT_EQ(m_engine.PLOX_IsPFMUChange(0, &changed), 1);
        EXPECT_EQ(changed, snr != 0 ? 1 : 0) << snr;
    }
    EXPECT_EQ(slept, 1000);
}

}  // namespace

namespace {

class ZvbIbfTest : public CZvbBfSimTest
{
};

TEST_F(ZvbIbfTest, SetValueWordLists)
{
    struct SCase { std::vector<std::array<int, 3>> calls; std::string payload; };
    const SCase cases[] = {
        {{{2, 1, 0xA}, {2, 2, 0xB}, {2, 0, 0}},
         "00000008000000020000000A0000000B" + std::string(40, '0')},
        {{{3, 0, 0xC}}, "00000008000000030000000C000000000000000000000000000000000000000000000000"},
        // Ten stores of value 1: the list keeps seven.
        {{{2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1},
          {2, 0, 0}},
         ""},
    };
    for (const SCase& c : cases) {
        m_device.ClearJournal();
        for (const auto& call : c.calls)
            m_engine.PLOX_iBFSetValue(call[0], unsigned(call[1]), call[2]);
        const auto sent = Sent(0x1600);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].payloadHex.size(), 72u);
        if (!c.payload.empty())
            EXPECT_EQ(sent[0].payloadHex, c.payload);
        else
            EXPECT_EQ(sent[0].payloadHex.substr(16), "000000010000000B" + std::string(40, '0'));  // slot 2 kept
    }
}

TEST_F(ZvbIbfTest, ChannelUpdateIsReadBackAsAngles)
{
    ASSERT_EQ(m_engine.PLOX_iBFInit(), 1);
    ASSERT_EQ(m_engine.PLOX_iBFChanProfUpdate(3, 17, 1, 11, 21, 12, 22, 13, 23, 14, 24, 0, 0), 1);
    int phi[3] = {};
    int psi2 = 0, psi3 = 0;
    float psi1 = 0;
    ASSERT_EQ(m_engine.PLOX_iBFProfileRead(3, 17, &phi[0], &phi[1], &phi[2], &psi1, &psi2, &psi3), 1);
    EXPECT_EQ(phi[0], 21);
    EXPECT_EQ(phi[2], 23);
    EXPECT_EQ(psi3, 13);
    int status[4] = {};
    float reserved = 0;
    ASSERT_EQ(m_engine.PLOX_iBFGetStatus(&status[0], &status[1], &status[2], &reserved, &status[3]), 1);
    EXPECT_EQ(status[0], 1);
    const std::uint32_t words[2] = {1, 0x01020304};
    ASSERT_EQ(m_engine.PLOX_iBFChanAllProfUpdate(words, 2), 1);
    EXPECT_EQ(Sent(0x1600).back().payloadHex, "0000000C0000000101020304");
    EXPECT_EQ(m_engine.PLOX_iBFChanAllProfUpdate(nullptr, 2), 0);
}

}  // namespace
