/*
 * Checks the golden device's operations by the Ethernet frame each leaves in the engine's send
 * buffer, since no far end answers. The fixture owns one engine and the list of waits it asked
 * for; its helpers decode command ID, EtherType and payload directly from that buffer. A frame
 * stays there until the next one is built, so tests clear it before a call whose frame they read
 * or whose refusal they check. Where several frames follow one another, as in the steering-file
 * loads, trace lines are counted instead.
 */
#include "ZvbTestSupport.h"

#include "wlan/boundary/ZvbTypes.h"

#include <cstring>
#include <functional>
#include <memory>

namespace {

// The golden device's operations. Their frames leave on the raw path, which has no far end:
// ordinary commands report no reply (0), UI commands succeed while the library is not opened.
class ZvbTarnTest : public CZvbTest
{
protected:
    void SetUp() override
    {
        CZvbTest::SetUp();
        // Made after the settings file, so it traces.
        m_engine = std::make_unique<ULMAX>();
        // Records the waits instead of sleeping, so the 5-second wait of a transmit costs no time
        // and its length can be asserted.
        m_engine->Device().SetSleep([this](int ms) { m_sleeps.push_back(ms); });
    }

    // The big-endian length at byte 8 behind the Ethernet header says how many bytes to print from
    // byte 12 on. A cleared frame has length 0 and gives an empty string.
    std::string Payload()
    {
        const std::uint8_t* header = m_engine->EtherQA().RaSendPacket + EtherQAFunction::kEtherHeader;
        return ZvbHex(header + 12, zvbwire::LoadBe16(header + 8));
    }
    // Byte 14 is where the Ethernet header ends (two 6-byte addresses and the EtherType), so the
    // ID is read from frame bytes 20 and 21.
    int CmdId() { return zvbwire::LoadBe16(m_engine->EtherQA().RaSendPacket + 14 + 6); }
    int EtherType() { return zvbwire::LoadBe16(m_engine->EtherQA().RaSendPacket + 12); }
    void ClearFrame() { std::memset(m_engine->EtherQA().RaSendPacket, 0, EtherQAFunction::kFrameSize); }
    // Searches on from one character behind each hit, so overlapping matches count too. The trace
    // is read once, before the search starts.
    std::size_t Count(const std::string& text) const
    {
        const std::string trace = Trace();
        std::size_t n = 0;
        for (std::size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
    }

    std::unique_ptr<ULMAX> m_engine;
    std::vector<int> m_sleeps;
};

std::string TarnText(int lines)
{
    std::string text = "; golden profile\n";
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i % 12) + "\t" + std::to_string(i % 7) + "\t;" + std::to_string(i / 12) + "\n";
    return text;
}

TEST_F(ZvbTarnTest, EachOperationBuildsItsCommand)
{
    std::uint8_t record[18];
    for (int i = 0; i < 18; ++i)
        record[i] = std::uint8_t(0xA0 + i);
    std::uint8_t data[25] = {1, 2, 3};
    std::uint8_t out[64] = {};
    unsigned short powers[3] = {7, 7, 7};
    // Tag by structure: the 1 at index 2 is expected as 0x80, the six bytes AA to FF go unchanged,
    // and the 9 at index 13 ends up behind the packed byte 05. The rest of the 20 tag bytes is
    // zero.
    std::uint8_t structure[16] = {0, 0, 1, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 1, 1, 0, 0, 9};
    STarnTagRecord tag;
    std::memcpy(&tag, structure, sizeof tag);
    // 17 zeros behind 01 02 03 make 20 bytes, so the last 5 of the 25 bytes passed must not
    // travel.
    const std::string zeros20 = ZvbHex(std::vector<std::uint8_t>(17, 0));
    struct SCase { const char* what; std::function<int()> call; int cmdId; std::string payload; int result; };
    ULMAX& e = *m_engine;
    // UI commands (0x7000 and above) carry each argument as a 32-bit word, the others use 16-bit
    // words in front of raw bytes. Subcarriers travel in seven bits: 0xFFFF (-1) goes as 0x7F and
    // 0xFFC0 (-64) as 0x40.
    const SCase cases[] = {
        {"profile write, subcarrier -1 goes as 127", [&] { return e.PLOX_Tarn_BFWriteProfile(3, 0xFFFF, 1, record, 18); },
         0x1D, "00 03 00 7F " + ZvbHex(record, 18), 0},
        {"profile write, E-profile", [&] { return e.PLOX_Tarn_BFWriteProfile(3, 5, 0, record, 18); }, 0x1E,
         "00 03 00 05 " + ZvbHex(record, 18), 0},
        {"tag query, I-tag", [&] { return e.PLOX_Tarn_BFQueryTag(5, 1, out); }, 0x17, "00 05", 0},
        {"tag query, isITag 2", [&] { return e.PLOX_Tarn_BFQueryTag(5, 2, out); }, 0x18, "00 05", 0},
        {"profile query from -64", [&] { return e.PLOX_Tarn_BFQueryProfile(2, 0xFFC0, 3, 1, out); }, 0x19,
         "00 02 00 40 00 03", 0},
        {"tag write cut to 20 bytes", [&] { return e.PLOX_Tarn_BFWriteTag(7, 1, data, 25); }, 0x1B,
         "00 07 01 02 03 " + zeros20, 0},
        {"tag by structure", [&] { return e.PLOX_Tarn_BFWriteTagByStructure(4, 0, tag); }, 0x1C,
         "00 04 80 AA BB CC DD EE FF 05 09 00 00 00 00 00 00 00 00 00 00 00", 0},
        {"golden init", [&] { return e.PLOX_Tarn_TXBFGoldenInit(149, &powers[0], &powers[1], &powers[2]); }, 0x126,
         "00 95", 0},
        {"golden TX init, MCS before BW", [&] { return e.PLOX_Tarn_TXBFGoldenTxInit(36, 1, 2, 7, 3); }, 0x124,
         "00 24 00 01 00 07 00 02 00 03", 0},
        {"TXBF enable", [&] { return e.PLOX_Tarn_TXBFEnable(1); }, 0x123, "00 01", 0},
        {"sounding", [&] { return e.PLOX_Tarn_TXBFTriggerSounding(36, 2, 4, 7, 1, 0, 0, 1, 0x15, 0x15, 0x12); }, 0x125,
         "00 24 00 02 00 04 00 07 00 01 00 00 00 00 00 01 00 15 00 15 00 12", 0},
        {"power 0", [&] { return e.PLOX_Tarn_SetTXPower0(0x1234); }, 0x104, "12 34", 0},
        {"power 1", [&] { return e.PLOX_Tarn_SetTXPower1(0x15); }, 0x105, "00 15", 0},
        {"power 2", [&] { return e.PLOX_Tarn_SetTXPower2(0x12); }, 0x11B, "00 12", 0},
        {"UI channel", [&] { return e.PLOX_Tarn_SetChannel(36); }, 0x7000, "00 00 00 24", 1},
        {"UI preamble", [&] { return e.PLOX_Tarn_SetPreamble(2); }, 0x7001, "00 00 00 02", 1},
        {"UI rate", [&] { return e.PLOX_Tarn_SetRate(7); }, 0x7002, "00 00 00 07", 1},
        {"UI bandwidth 1 goes as 2", [&] { return e.PLOX_Tarn_SetBW(1); }, 0x7003, "00 00 00 02", 1},
        {"UI TX path", [&] { return e.PLOX_Tarn_SetTXPath(3); }, 0x7005, "00 00 00 03", 1},
        {"UI powers", [&] { return e.PLOX_Tarn_SetTXPower(1, 2, 3); }, 0x7006, "00 00 00 01 00 00 00 02 00 00 00 03", 1},
        {"UI RX start", [&] { return e.PLOX_Tarn_StartRx(); }, 0x7008, "", 1},
        {"UI TX stop", [&] { return e.PLOX_Tarn_StopTX(); }, 0x700A, "", 1},
        {"UI eBF", [&] { return e.PLOX_Tarn_SeteBFEnable(1); }, 0x700B, "00 00 00 01", 1},
        {"golden TX stop", [&] { return e.PLOX_Tarn_GoldenStopTX(); }, 0x700A, "", 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFrame();
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(CmdId(), c.cmdId);
        EXPECT_EQ(Payload(), c.payload);
        // The EtherType follows from the command ID: 0x7000 and above use 0x2881, the ordinary
        // commands 0x2880.
        EXPECT_EQ(EtherType(), c.cmdId >= 0x7000 ? 0x2881 : 0x2880);
    }
    EXPECT_EQ(powers[0], 0) << "the golden init's outputs come from the (empty) reply";
    EXPECT_TRUE(m_sleeps.empty());

    m_engine->g_bIsDLLOpenSuccess = 1;
    EXPECT_EQ(m_engine->PLOX_Tarn_SetChannel(36), 0) << "UI replies stop once the library is opened";

    ClearFrame();
    EXPECT_EQ(m_engine->PLOX_Tarn_BFWriteProfile(3, 5, 1, record, 17), 0);
    EXPECT_EQ(m_engine->PLOX_Tarn_BFWriteProfile(3, 5, 1, nullptr, 18), 0);
    EXPECT_EQ(CmdId(), 0) << "nothing built";
    EXPECT_TRUE(TraceHas("==> len(17) != 18, error return"));

    // The frame was cleared before the two refused profile writes, so an ID of 0 after the whole
    // table shows that no closed operation built anything.
    m_engine->EtherQA().SetOpenStatus(0);
    for (const SCase& c : cases)
        EXPECT_EQ(c.call(), 0) << c.what << ": not open";
    EXPECT_EQ(CmdId(), 0);
}

TEST_F(ZvbTarnTest, TransmitAndTagValidityWait)
{
    m_engine->g_bIsDLLOpenSuccess = 0;
    EXPECT_EQ(m_engine->PLOX_Tarn_GoldenStartTX(36, 4, 7, 2, 3, 1024, 9, 1), 1);
    EXPECT_EQ(CmdId(), 0x7004);
    EXPECT_EQ(Payload(), "00 00 00 09") << "only the TX count goes";
    EXPECT_EQ(m_sleeps, std::vector<int> {5000});

    struct SCase { unsigned char valid; const char* firstByte; };
    // The third payload byte carries the validity, 0x80 or 0x00, behind the two-byte tag number 5.
    // The frame read here is that of the second write.
    for (const SCase& c : {SCase {1, "80"}, SCase {0, "00"}}) {
        m_sleeps.clear();
        ClearFrame();
        EXPECT_EQ(m_engine->PLOX_TarnTXBFProfileTagValid(c.valid, 5), 0) << "the second write has no reply";
        EXPECT_EQ(CmdId(), 0x1C);
        EXPECT_EQ(Payload().substr(0, 8), std::string("00 05 ") + c.firstByte);
        EXPECT_EQ(m_sleeps, (std::vector<int> {1000, 1000}));
    }
    // Two cases with two writes each; the trace is not cleared between them. The space at the end
    // of the text keeps the entry lines of PLOX_Tarn_BFWriteTagByStructure out of the count.
    EXPECT_EQ(Count("==> ULMAX::PLOX_Tarn_BFWriteTag "), 4u) << "two writes per call";
}

TEST_F(ZvbTarnTest, SteeringFileLoadsIntoTheGoldenDevice)
{
    struct SCase { const char* what; std::string text; std::size_t writes; bool tooMany; int result; };
    // Twelve data lines make one profile write: 1536 / 12 = 128, and 1548 would give a 129th
    // group, which is traced and dropped. 30 lines give two groups, with 6 lines left over. A file
    // without data has nothing to send and reports 1.
    const SCase cases[] = {
        {"a whole file", TarnText(1536), 128, false, 0},
        {"1548 lines stop at group 128", TarnText(1548), 128, true, 0},
        {"a partial group is ignored", TarnText(30), 2, false, 0},
        {"comments only", "; nothing\n;\n", 0, false, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("Tarn.txt", c.text);
        ClearTrace();
        ClearFrame();
        EXPECT_EQ(m_engine->PLOX_BF_loadTarnTXT(nullptr), c.result);
        EXPECT_EQ(Count("UnsignStartCarrier"), c.writes);
        EXPECT_EQ(TraceHas("carrire number >= 128, may error"), c.tooMany);
    }
    // The last group of a whole file is subcarrier -1; its record takes lines 0, 4, 8, 1, ... of the group.
    WriteFile("Tarn.txt", TarnText(1536));
    m_engine->PLOX_BF_loadTarnTXT("Tarn.txt");
    EXPECT_EQ(Payload().substr(0, 29), "00 00 00 7F 00 05 04 02 08 06");
    EXPECT_TRUE(TraceHas("Carrire number = -64"));

    EXPECT_EQ(m_engine->PLOX_BF_loadTarnTXT("missing.txt"), 0);
    EXPECT_TRUE(TraceHas("read file error"));
    std::filesystem::create_directory(Folder() / "dir.txt");
    EXPECT_EQ(m_engine->PLOX_BF_loadTarnTXT("dir.txt"), 0) << "not a regular file";
}

TEST_F(ZvbTarnTest, CreatedSteeringFileLoadsBack)
{
    ASSERT_EQ(m_engine->PLOX_BF_CreateTarnTXT(nullptr, 2, 1), 1);
    ClearTrace();
    // The result is not checked, because profile writes get no reply here; the 128 traced writes
    // show that the created file was parsed completely.
    m_engine->PLOX_BF_loadTarnTXT(nullptr);
    EXPECT_EQ(Count("UnsignStartCarrier"), 128u);
    EXPECT_EQ(m_engine->PLOX_BF_CreateTarnTXT(const_cast<char*>("/nonexistent/dir/Tarn.txt"), 2, 1), 0);
    m_engine->EtherQA().SetOpenStatus(0);
    EXPECT_EQ(m_engine->PLOX_BF_CreateTarnTXT(nullptr, 2, 1), 0);
    EXPECT_EQ(m_engine->PLOX_BF_loadTarnTXT(nullptr), 0);
}

}  // namespace
