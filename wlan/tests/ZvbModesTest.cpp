// Device modes, band and configuration switches, addresses and the log switch with its
// command-driven dumps, on the callback device in front of the simulated device.
#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"
#include "ZvbSimCallback.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

// Runs a fresh engine for each Open against one simulated device that the whole process shares.
// What a test leaves in that device is seen by the next one, so Open and TearDown put its faults
// back.
class ZvbModesTest : public CZvbTest
{
protected:
    void TearDown() override
    {
        std::string error;
        // Faults belong to the shared device and not to the engine, so they would outlive the test
        // if they were not cleared here.
        CZvbSimDevice::Shared().SetFaults("", error);
        CZvbTest::TearDown();
    }
    // Gives back an opened engine wired to the shared device with an empty journal. The profile
    // and faults are set first, because opening may already talk to the device; the journal is
    // cleared last so that Sent() starts with the test's own commands.
    std::unique_ptr<ULMAX> Open(const std::string& profile = "")
    {
        std::string error;
        EXPECT_TRUE(Device().LoadProfileText(profile, error)) << error;
        EXPECT_TRUE(Device().SetFaults("", error));
        auto engine = std::make_unique<ULMAX>();
        // Waits return at once, so tests that pass through the engine's delays do not take real
        // time.
        engine->SetWait([](int) {});
        engine->PLOX_SetDeviceType(6);
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1);
        engine->PLOX_RegisterCallBack(&ZvbSimCallback, 0);
        Device().ClearJournal();
        return engine;
    }
    static CZvbSimDevice& Device() { return CZvbSimDevice::Shared(); }
    // Turns the journal into lines such as "152C:0000000300000001", command number first and then
    // the payload in hex, so that a whole exchange can be compared in one go.
    static std::vector<std::string> Sent()
    {
        std::vector<std::string> lines;
        for (const auto& e : Device().Journal()) {
            char cmd[16];
            std::snprintf(cmd, sizeof cmd, "%04X:", e.cmdId);
            lines.push_back(cmd + e.payloadHex);
        }
        return lines;
    }
    std::string Read(const std::string& name) const
    {
        // Binary mode keeps the \r\n line ends as they were written. A file that does not exist
        // reads as an empty text.
        std::ifstream in(Folder() / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(ZvbModesTest, SwitchesSendTheirCommandsAndReadBack)
{
    struct SCase
    {
        const char* what;
        std::function<int(ULMAX&)> call;
        std::vector<std::string> sent;
        int result;
    };
    // The payload words follow the order of the arguments as big-endian 32 bit values. For the log
    // switch a size argument of 0 becomes 10 (0000000A), while 32 is sent as given (00000020).
    const SCase cases[] = {
        {"band mode", [](ULMAX& e) { return e.PLOX_SetBandMode(3, 1, 0, 0); }, {"152C:0000000300000001"}, 1},
        {"config switch", [](ULMAX& e) { return e.PLOX_SetCfgOnOff(2, 1, 1, 0, 0, 0); },
         {"130E:000000020000000100000001"}, 1},
        {"log switch with the default buffer size", [](ULMAX& e) { return e.PLOX_SetLogOnOff(1, 2, 1, 0, 0, 0); },
         {"1533:000000010000000200000001" + std::string("0000000A")}, 1},
        {"log switch with the caller's buffer size", [](ULMAX& e) { return e.PLOX_SetLogOnOff(0, 1, 0, 32, 0, 0); },
         {"1533:000000000000000100000000" + std::string("00000020")}, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each switch runs once with a willing device and once with every command answered by
        // status 4. The result drops to 0, but the same command must have been sent in both runs.
        for (const bool fail : {false, true}) {
            auto engine = Open();
            std::string error;
            // Set after Open, since Open clears the faults itself.
            ASSERT_TRUE(Device().SetFaults(fail ? "*=status:4" : "", error));
            EXPECT_EQ(c.call(*engine), fail ? 0 : c.result);
            EXPECT_EQ(Sent(), c.sent);
        }
    }

    auto engine = Open();
    ASSERT_EQ(engine->PLOX_SetBandMode(3, 1, 0, 0), 1);
    int bandType = 1;
    // The mode set just before comes back as the return value and not through the pointer, which
    // is why a null pointer gives 0, the failure value.
    EXPECT_EQ(engine->PLOX_GetBandMode(&bandType, 0), 3) << "the band mode is the result";
    EXPECT_EQ(bandType, 1) << "the argument is not changed";
    EXPECT_EQ(engine->Device().m_Band1, 3);
    EXPECT_EQ(engine->PLOX_GetBandMode(nullptr, 0), 0);
    ASSERT_EQ(engine->PLOX_SetCfgOnOff(2, 1, 1, 0, 0, 0), 1);
    int status = -1;
    EXPECT_EQ(engine->PLOX_GetCfgOnOff(2, 1, &status, 0, 0, 0), 1);
    EXPECT_EQ(status, 1);
}

TEST_F(ZvbModesTest, TheSettingsBufferSizeWinsOverTheArgument)
{
    WriteSettings("BufferSize=64\n");
    auto engine = Open();
    EXPECT_EQ(engine->PLOX_SetLogOnOff(0, 1, 1, 500, 0, 0), 1);
    // The last word is 0x40, the 64 from the settings file; the caller's 500 does not appear.
    EXPECT_EQ(Sent(), std::vector<std::string>({"1533:00000000000000010000000100000040"}));
}

TEST_F(ZvbModesTest, CommandDumpsAreFetchedUntilTheDeviceHasNoMore)
{
    auto engine = Open("[Dump]\nRddCounts=5,3\nRecalCounts=2\n");
    // Selects the route that fetches dump entries by command, which the tests with dump type and
    // mode 2 rely on.
    engine->Device().m_iUseCmdDump = 1;
    EXPECT_EQ(engine->PLOX_SetLogOnOff(1, 2, 2, 0, 0, 0), 1);
    const std::vector<std::string> sent = Sent();
    // Fetching goes on until a reply brings no entries, so two filled replies cost three commands.
    ASSERT_EQ(sent.size(), 3u) << "5 entries, 3 entries, then 0";
    EXPECT_EQ(sent[0], "1583:00000001");
    const std::string rdd = Read("rdd_pulse.hex");
    // Both replies land in one file, one line for each entry: 5 + 3.
    EXPECT_EQ(std::count(rdd.begin(), rdd.end(), '\n'), 8);
    // A line is 30 characters with its \r\n, so 32 characters also show that the next entry
    // follows directly.
    EXPECT_EQ(rdd.substr(0, 32), "[RDD]00001000 00002000[RDD1]\r\n[R");
    // The eighth entry, counted on across the replies: its words end in 7 because numbering does
    // not restart with the second reply.
    EXPECT_NE(rdd.find("[RDD]00001007 00002007[RDD1]\r\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "rdd_pulse_done.txt"));
    EXPECT_EQ(std::filesystem::file_size(Folder() / "rdd_pulse_done.txt"), 0u);
}

// Each dump type traces its replies' counts under its own name: the RX vectors and the radar
// pulses only for a reply that brings entries, the calibration dump for every reply (the last
// empty one too) with its running total after each reply that brings entries.
TEST_F(ZvbModesTest, EachDumpTypeTracesItsRepliesUnderItsOwnName)
{
    struct SCase
    {
        int type;
        std::vector<std::string> lines;
    };
    // The totals add the counts of the profile loaded below: 4 + 1 is 5, 5 + 3 is 8 and 2 + 1 is
    // 3.
    const SCase cases[] = {
        {1, {"RXVCount 4", "RXVCount 1", "Start RXV data Processing==>RXVTotalCount 5"}},
        {2, {"RDDCount 5", "RDDCount 3", "Start RDD data Processing==>RDDTotalCount 8"}},
        {3, {"RecalCount 2", "TotalRecalCount 2", "RecalCount 1", "TotalRecalCount 3", "RecalCount 0",
             "Total RecalCount Final 3"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        auto engine = Open("[Dump]\nRxvCounts=4,1\nRddCounts=5,3\nRecalCounts=2,1\n");
        engine->Device().m_iUseCmdDump = 1;
        // Opening writes to the trace as well, so it is emptied right before the call whose lines
        // are compared.
        ClearTrace();
        EXPECT_EQ(engine->PLOX_SetLogOnOff(1, c.type, 2, 0, 0, 0), 1);
        // The lines of the dump's replies and its summary, in the order they were traced.
        const std::string prefix = "ULMAX::PLOX_SetLogOnOff ";
        std::vector<std::string> lines;
        std::istringstream trace(Trace());
        for (std::string line; std::getline(trace, line);) {
            const std::size_t at = line.find(prefix);
            if (at == std::string::npos)
                continue;
            std::string rest = line.substr(at + prefix.size());
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' '))
                rest.pop_back();
            // Keeps the lines that speak of a count and leaves out the status line of the
            // calibration dump, which would match by its name.
            if (rest.find("Count") != std::string::npos && rest.find("RecalDumpStatus") == std::string::npos)
                lines.push_back(rest);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// A device whose entry count exceeds what its reply carries.
std::deque<std::vector<std::uint8_t>> g_modeReplies;

// Hands out the queued replies in order, one for each call, and returns 0 once the queue is empty,
// so a test decides exactly how many answers the engine gets.
extern "C" int ModesScriptedCallback(int, const void*, int, unsigned char* reply, int)
{
    if (g_modeReplies.empty())
        return 0;
    const std::vector<std::uint8_t> r = g_modeReplies.front();
    g_modeReplies.pop_front();
    std::memcpy(reply, r.data(), r.size());
    return int(r.size());
}

TEST_F(ZvbModesTest, ADumpCountBeyondItsReplyFailsWithoutACopy)
{
    auto engine = Open();
    engine->PLOX_RegisterCallBack(&ModesScriptedCallback, 0);
    engine->Device().m_iUseCmdDump = 1;
    // The first four data bytes claim 200 entries, but only one entry of eight bytes follows. The
    // length is 14: the 12 data bytes plus 2.
    g_modeReplies = {ZvbCallbackReply(0x1583, 2 + 12, 0, ZvbBytes({0, 0, 0, 200, 0, 0, 0, 1, 0, 0, 0, 2}))};
    ClearTrace();
    EXPECT_EQ(engine->PLOX_SetLogOnOff(0, 2, 2, 0, 0, 0), 0);
    EXPECT_TRUE(TraceHas("dump count 200 does not fit"));
    EXPECT_EQ(Read("rdd_pulse.hex"), "") << "nothing of the bad reply is written";
}

TEST_F(ZvbModesTest, ModesAddressesAndIdentity)
{
    WriteSettings("GoldenAPMac=001122334455\nDutAPMac=00AABBCCDDEE\n");
    auto engine = Open();
    unsigned char golden[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
    // The address ending in FE is not used itself; it stands for the GoldenAPMac setting and
    // raises the golden flag.
    EXPECT_EQ(engine->PLOX_SetAPSOCCmdDestMacAddr(golden), 1);
    EXPECT_EQ(ZvbHex(engine->m_CmdDestMac, 6), "00 11 22 33 44 55");
    EXPECT_EQ(engine->Device().g_bIsGolden, 1);
    unsigned char dut[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD};
    // Ending in FD it stands for DutAPMac and clears the flag again. Calling it after the golden
    // one shows that the flag really changes.
    EXPECT_EQ(engine->PLOX_SetAPSOCCmdDestMacAddr(dut), 1);
    EXPECT_EQ(ZvbHex(engine->m_CmdDestMac, 6), "00 AA BB CC DD EE");
    EXPECT_EQ(engine->Device().g_bIsGolden, 0);
    unsigned char other[6] = {1, 2, 3, 4, 5, 6};
    // An address that is neither of the two marks is taken as it is.
    EXPECT_EQ(engine->PLOX_SetAPSOCCmdDestMacAddr(other), 1);
    EXPECT_EQ(ZvbHex(engine->m_CmdDestMac, 6), "01 02 03 04 05 06");

    unsigned char header[28];
    for (int i = 0; i < 28; ++i)
        header[i] = static_cast<unsigned char>(i);
    // Since every byte holds its own offset, the values show where the copy starts: entry 0 begins
    // at offset 10, and entry 2 ends at 10 + 2 x 6 + 5 = 27.
    EXPECT_EQ(engine->PLOX_SetTxAddr(header), 1);
    EXPECT_EQ(engine->Device().MacAddress[0][0], 10);
    EXPECT_EQ(engine->Device().MacAddress[2][5], 27);
    EXPECT_EQ(engine->PLOX_SetDestMacAddr(other), 1);
    // The destination address replaces entry 0, where the header's first address was.
    EXPECT_EQ(engine->Device().MacAddress[0][0], 1);
    EXPECT_EQ(engine->PLOX_SetRXMACAddr(other), 1);

    int type = -9;
    EXPECT_EQ(engine->PLOX_GetInterface(&type), 1);
    EXPECT_EQ(type, 6);
    // Refused with -1 here, not with the 0 that the other calls give on failure.
    EXPECT_EQ(engine->PLOX_SetRadioMode(1), -1);
    EXPECT_EQ(engine->PLOX_SetAPSOC_OldCmd(1), 1);
    EXPECT_EQ(engine->EtherQA().m_bIsUseOldCmd, 1);
    EXPECT_EQ(engine->PLOX_SetATEMode(1), 1);
    EXPECT_EQ(engine->Device().ATE_Mode, 1);

    // The SLT mode opens the gate of the open check, whatever the last open gave.
    engine->EtherQA().SetOpenStatus(0);
    // With the open status cleared the switch is refused, which gives the SLT mode below something
    // to change.
    EXPECT_EQ(engine->PLOX_SetCfgOnOff(1, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(engine->PLOX_SetSLTMode(0), 1);
    EXPECT_EQ(engine->PLOX_SetCfgOnOff(1, 1, 0, 0, 0, 0), 1);

    EXPECT_EQ(engine->PLOX_SetScriptFileName(std::string(256, 'a').c_str()), 0) << "longer than its room";
    // The script need not exist: the call still returns 1 and keeps the name, and only the trace
    // tells of the failed open.
    EXPECT_EQ(engine->PLOX_SetScriptFileName("NoSuchScript.txt"), 1);
    EXPECT_STREQ(engine->Device().ScriptFileName, "NoSuchScript.txt");
    EXPECT_TRUE(TraceHas("NoSuchScript.txt Registers.txt fail"));
}

}  // namespace

#include "CZvbPtyPeer.h"

namespace {

// The UART device type: its own commands and fixed answers.
TEST_F(ZvbModesTest, UartAdaptersTakeTheirOwnRoute)
{
    // A device of its own, served through a pseudo terminal, so nothing here touches the shared
    // device. It is declared before the peer that refers to it and so outlives that peer.
    CZvbSimDevice device;
    std::string error;
    ASSERT_TRUE(device.LoadProfileText("[Device]\nChipID=0x7601\n[Registers]\n0x80021234=0xD234\n", error)) << error;
    CZvbPtyPeer peer(device);
    ASSERT_TRUE(peer.Start(error)) << error;
    ::setenv("QUIL_COM1", peer.Path().c_str(), 1);
    ULMAX engine;
    engine.PLOX_SetDeviceType(7);
    ASSERT_EQ(engine.PLOX_OpenAdapter(), 1);
    ASSERT_EQ(engine.PLOX_GetChipID(), 0x7601);

    unsigned offset = 0;
    EXPECT_EQ(engine.PLOX_GetFreqOffset(&offset, nullptr, 0, 0), 1);
    // From the profile's 0xD234: shifted right by 8 it is 0xD2, and seven bits of that are 0x52.
    EXPECT_EQ(offset, 0x52u) << "bits 8 to 14 of the register on the oldest family";

    unsigned words[3] = {};
    device.ClearJournal();
    // The length is in bytes and is rounded down to whole words: 10 / 4 is 2, the 0002 at the end
    // of the payload.
    EXPECT_EQ(engine.PLOX_MacRegBulkRead(0x80021234, words, 10), 1);
    ASSERT_FALSE(device.Journal().empty());
    EXPECT_EQ(device.Journal().back().payloadHex, "800212340002") << "length 10 asks for 2 words";
    EXPECT_EQ(words[0], 0xD234u);
    EXPECT_EQ(engine.PLOX_MacRegWrite(0x10, 5), 1);
    unsigned value = 0;
    EXPECT_EQ(engine.PLOX_MacRegReadAuto(0x10, &value), 1);
    EXPECT_EQ(value, 5u);

    unsigned char record[26];
    // A fill that is not among the expected values, so bytes the engine leaves alone can be told
    // from bytes it sets to zero.
    std::memset(record, 0xEE, sizeof record);
    EXPECT_EQ(engine.PLOX_GeteFuseSettings(reinterpret_cast<int*>(record)), 1);
    // The record starts with the chip number, low byte first: 0x7601 gives 01 76.
    EXPECT_EQ(ZvbHex(record, 11), "01 76 20 20 00 00 00 00 00 20 EE") << "fixed values, the rest left";
    int mode = 9;
    EXPECT_EQ(engine.PLOX_CheckefuseModeType(&mode), 1);
    EXPECT_EQ(mode, 0);
    unsigned char freeBlocks = 9;
    EXPECT_EQ(engine.PLOX_GetFreeEfuseBlock(&freeBlocks), 1);
    EXPECT_EQ(freeBlocks, 0);
    std::uint16_t eeprom = 0x1234;
    EXPECT_EQ(engine.PLOX_ReadEEPROM(0, 2, &eeprom), 1);
    EXPECT_EQ(eeprom, 0x1234) << "nothing is read on the UART";
    EXPECT_EQ(engine.PLOX_SetChannel(6), 0);
    int count = -1;
    // Makes the device refuse this one command; the call below must still return 1.
    ASSERT_TRUE(device.SetFaults("0x1205=status:4", error));
    EXPECT_EQ(engine.PLOX_GetTxTransmitted(&count), 1) << "the UART path reports 1 whatever the device says";
    EXPECT_EQ(engine.PLOX_CloseAdapter(), 1);
}

}  // namespace

namespace {

TEST_F(ZvbModesTest, ChipSettingsRecordIsRefreshedFromTheDevice)
{
    auto engine = Open("[Device]\nChipID=0x7915\n[Radio]\nFreqOffset=0x125\n");
    // The back-end's chip (a driver-attached adapter reads it at its start); 0 only copies.
    engine->Device().m_ChipId = 0x7915;
    // The 30 given here comes back as 1E in the record, and the profile's frequency offset 0x125
    // as 25 01, low byte first.
    engine->PLOX_SetTxPowerExt(30, 0, 36, 1, 0);
    engine->PLOX_SetCfgOnOff(0, 1, 0, 0, 0, 0);
    struct SCase { int bandMode; const char* commands; const char* bytes; };
    // The order of the cases matters: band mode 2 fetches both bands, and the shorter run for mode
    // 1 then finds the second band's bytes still held by the engine.
    const SCase cases[] = {
        {2, "130D 152D 130D 130F 130F 1314 ", "1E 25 01 01 1E 25"},
        {1, "130D 152D 130F 1314 ", "1E 25 01 01 1E 25"},  // the second band's bytes as kept
    };
    for (const SCase& c : cases) {
        engine->PLOX_SetBandMode(c.bandMode, 0, 0, 0);
        // Cleared after the band mode is set, so that its own command does not join the compared
        // list.
        Device().ClearJournal();
        std::uint8_t record[26];
        std::memset(record, 0xEE, sizeof record);
        ASSERT_EQ(engine->PLOX_GeteFuseSettings(reinterpret_cast<int*>(record)), 1);
        std::string commands;
        for (const std::string& line : Sent())
            commands += line.substr(0, 4) + " ";
        EXPECT_EQ(commands, c.commands) << "band mode " << c.bandMode;
        // Only these bytes are compared; the rest of the 26 byte record is left out of the check.
        const std::uint8_t picked[6] = {record[2], record[4], record[5], record[6], record[9], record[10]};
        EXPECT_EQ(ZvbHex(picked, 6), c.bytes) << "band mode " << c.bandMode;
    }
    // With no current channel the call still returns 1 but sends nothing, so the result does not
    // tell whether the record was filled.
    engine->Device().CurrentChannel = 0;
    Device().ClearJournal();
    std::uint8_t record[26];
    std::memset(record, 0xEE, sizeof record);
    EXPECT_EQ(engine->PLOX_GeteFuseSettings(reinterpret_cast<int*>(record)), 1);
    EXPECT_TRUE(Device().Journal().empty());
    EXPECT_EQ(record[0], 0xEE) << "no channel: nothing copied";
}

}  // namespace
