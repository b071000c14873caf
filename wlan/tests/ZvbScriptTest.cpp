/*
 * Runs script texts through CZvbScriptInterpreter against a recording engine and compares the
 * engine calls, the log file and the trace. The fixture's Run writes the text to s.txt in the test
 * folder, hands it to LoadScript and reads log.txt back into m_log. The engine keeps registers in
 * maps, so a value one script line writes is what a later line reads, also across several Run
 * calls in one test. Calls and trace pile up over those runs while m_log holds the latest one, so
 * a test that compares the whole call list after a second run clears it first.
 */
#include "ZvbTestSupport.h"

#include "testsupport/QuilFileSizeLimit.h"
#include "wlan/script/CZvbScriptInterpreter.h"

#include <fstream>
#include <map>
#include <sys/stat.h>

namespace {

// Binary mode keeps the "\r\n" line ends the log checks compare. A file that cannot be opened
// reads as an empty string, so an absent log and an empty one look alike here.
std::string ScriptTestRead(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Keeps registers and records every engine call as one line.
class CZvbRecordingScriptEngine : public IZvbScriptEngine
{
public:
    std::vector<std::string> calls;
    // Registers by address. The rf key packs the path index above the 16-bit offset: index 31,
    // offset 0x20 is 0x1F0020. Reading a register nobody wrote inserts it with the value 0.
    std::map<unsigned, unsigned> mac, rf;
    std::string trace;
    // openAfter is how many OpenAdapter calls fail before one succeeds; opens counts the calls
    // made so far, so both are set again for a second round.
    int openAfter = 0, opens = 0, sleptMs = 0;
    bool singleBand = false, quiet = false, logEnabled = true;

    // The format check counts the hidden this as argument 1, hence 2 and 3. Text beyond 255
    // characters is cut by vsnprintf, so a call with a long list must not be recorded through
    // here.
    void Call(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        calls.push_back(text);
    }
    int AccessReg(unsigned a, unsigned* v, int set) override
    {
        // A read is recorded with value 0, not with *v: the caller's variable may hold nothing
        // meaningful yet, and the expected text would then vary.
        Call("AccessReg %X %X %d", a, set ? *v : 0, set);
        if (set)
            mac[a] = *v;
        else
            *v = mac[a];
        return 1;
    }
    int RfRegRead(int wf, unsigned o, unsigned* v) override
    {
        Call("RfRegRead %d %X", wf, o);
        *v = rf[unsigned(wf) << 16 | o];
        return 1;
    }
    int RfRegWrite(int wf, unsigned o, unsigned v) override
    {
        Call("RfRegWrite %d %X %X", wf, o, v);
        rf[unsigned(wf) << 16 | o] = v;
        return 1;
    }
    int MacRegReadAuto(unsigned a, unsigned* v) override
    {
        Call("MacRegReadAuto %X", a);
        *v = mac[a];
        return 1;
    }
    int MacRegWriteAuto(unsigned a, unsigned v) override
    {
        Call("MacRegWriteAuto %X %X", a, v);
        mac[a] = v;
        return 1;
    }
    int MacRegBulkRead(unsigned a, unsigned* v, int n) override
    {
        Call("MacRegBulkRead %X %d", a, n);
        // Registers lie 4 bytes apart, so a block of 16 from 0x100 covers 0x100 to 0x13C.
        for (int i = 0; i < n; ++i)
            v[i] = mac[a + 4 * unsigned(i)];
        return 1;
    }
    int MultiRWCR(int n, const int* t, const int*, const int* w, const unsigned* a, const unsigned* v) override
    {
        // Built as a growing string since a list can hold 1000 entries, far more than the buffer
        // in Call takes. Each entry shows type, write flag, address and value; the unnamed third
        // array is left out of the record.
        std::string text = "MultiRWCR " + std::to_string(n);
        for (int i = 0; i < n; ++i) {
            char entry[64];
            std::snprintf(entry, sizeof entry, " {%d,%d,%X,%X}", t[i], w[i], a[i], v[i]);
            text += entry;
        }
        calls.push_back(text);
        return 1;
    }
    // Call returns nothing, so the comma operator records first and then gives 1 as the answer.
    // The one-line overrides below use the same form.
    int ClockSwitchDisable(int d) override { return Call("ClockSwitchDisable %d", d), 1; }
    int CalibrationTestMode(int m) override { return Call("CalibrationTestMode %d", m), 1; }
    int DeviceConnect(const std::string& a, const std::string& u, const std::string& p) override
    {
        return Call("DeviceConnect %s %s %s", a.c_str(), u.c_str(), p.c_str()), 1;
    }
    int ParallelOnOff(int b, int a, int s) override { return Call("ParallelOnOff %d %X %d", b, a, s), 1; }
    int OpenAdapter() override
    {
        Call("OpenAdapter");
        // The count goes up before the comparison: with openAfter 3, calls 1 to 3 answer 0 and
        // call 4 answers 1.
        return ++opens > openAfter ? 1 : 0;
    }
    int DBDCSetChannel(int b, int c0, int c1, int cbw, int dbw, int p, int r, int cb) override
    {
        return Call("DBDCSetChannel %d %d %d %d %d %d %d %d", b, c0, c1, cbw, dbw, p, r, cb), 1;
    }
    int SetLogOnOff(int b, int t, int o, int s) override { return Call("SetLogOnOff %d %d %d %d", b, t, o, s), 1; }
    int CalibrationRobustTestExt(int c, int r, int b) override
    {
        return Call("CalibrationRobustTestExt %d %d %d", c, r, b), 1;
    }
    int SetChannel(int c) override { return Call("SetChannel %d", c), 1; }
    int SetSystemBW(int c) override { return Call("SetSystemBW %d", c), 1; }
    int SetPerPktBW(int c) override { return Call("SetPerPktBW %d", c), 1; }
    int SetPrimaryBW(int p) override { return Call("SetPrimaryBW %d", p), 1; }
    bool SingleBandChannelChip() override { return singleBand; }
    int ChannelBand() override { return 1; }
    bool QuietMode() override { return quiet; }
    void ShowMessage(const std::string& text) override { calls.push_back("Message " + text); }
    bool ScriptLogEnabled() override { return logEnabled; }
    int WaitOpenTimeoutMs() override { return 1000; }
    // Adds the time up instead of waiting, so scripts with waits and time-outs finish at once.
    void Sleep(int ms) override { sleptMs += ms; }
    void Trace(const std::string& line) override { trace += line; }
};

class ZvbScriptTest : public CZvbTest
{
protected:
    // Runs a script text; the log's text into log.
    int Run(const std::string& text, int repeat = 0)
    {
        // Each run overwrites s.txt. The script that runs itself relies on this name.
        WriteFile("s.txt", text);
        const int result = m_interpreter.LoadScript((Folder() / "s.txt").string(), (Folder() / "log.txt").string(),
                                                    repeat);
        // Read after LoadScript has returned. A test that calls LoadScript directly leaves m_log
        // as the last Run set it.
        m_log = ScriptTestRead(Folder() / "log.txt");
        return result;
    }
    std::vector<std::string> Calls(const char* prefix) const
    {
        std::vector<std::string> out;
        // rfind with position 0 can match at the very start only, which makes this a "starts with"
        // test.
        for (const std::string& c : m_engine.calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }

    // Must stay declared before m_interpreter, which is built from it: members are initialised in
    // declaration order and destroyed in reverse.
    CZvbRecordingScriptEngine m_engine;
    CZvbScriptInterpreter m_interpreter {m_engine};
    std::string m_log;
};

// The cases share one engine and depend on their order: the second reads back the 5 that the first
// wrote, and the MAC_BW read sees the bits the MAC_BW write left.
TEST_F(ZvbScriptTest, RegisterCommandsCallTheEngineAndLogTheirResults)
{
    // All low bits set, so a bit-field write shows what it keeps: putting 3 into bits 7-4 turns
    // 0xFF into 0x3F, and reading bits 7-4 back gives 3.
    m_engine.mac[0x2000] = 0xFF;
    // Bits 3-0 of 0xAB are 0xB, the value the RF_BW read must log.
    m_engine.rf[1u << 16 | 0x10] = 0xAB;
    // ATOP 0 1 reads path index 31 and ATOP 0 0 reads index 15. Filling just index 31 tells the
    // two apart: 0x1234 against 0.
    m_engine.rf[31u << 16 | 0x20] = 0x1234;
    const struct
    {
        const char* line;
        const char* call;  // the last engine call
        const char* log;
    } cases[] = {
        {"mac 1 1000 5", "AccessReg 1000 5 1", "W: MAC 0x1000 = 0x00000005\r\n"},
        {"MAC 0 1000", "AccessReg 1000 0 0", "R: MAC 0x1000 = 0x00000005\r\n"},
        {"MAC_BW 1 2000 4 7 3", "AccessReg 2000 3F 1", "W: MAC 0x2000 To Bits 7-4 = 0x3\r\n"},
        {"MAC_BW 0 2000 4 7", "AccessReg 2000 0 0", "R: MAC 0x2000 Bits 7-4= 0x3\r\n"},
        {"RF_BW 0 1 10 0 3", "RfRegRead 1 10", "R: RF WF1 0010 Bits 3-0= 0xB\r\n"},
        {"RF 1 1A 44 77", "RfRegWrite 26 44 77", "W: RF WF1A 0044 = 0x00000077\r\n"},
        {"ATOP 0 1 20", "RfRegRead 31 20", "R: ATOP WF1 0020 = 0x00001234\r\n"},
        {"ATOP 0 0 20", "RfRegRead 15 20", "R: ATOP WF0 0020 = 0x00000000\r\n"},
        {"ATOP_BW 1 1 20 0 3 5", "RfRegWrite 15 20 5", "W: ATOP WF1 0020 To Bits 3-0= 0x5\r\n"},
        {"ACCESS 1 3000 9", "MacRegWriteAuto 3000 9", "W: ACCESS 0x3000 = 0x00000009\r\n"},
        {"WAIT 25", "MacRegWriteAuto 3000 9", "Wait: 25(ms)\r\n"},
    };
    // WAIT makes no engine call, so its case expects the call of the ACCESS line before it to be
    // still the last one. A case put between the two would have to change that text.
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line), 1) << c.line;
        EXPECT_EQ(m_engine.calls.back(), c.call) << c.line;
        EXPECT_EQ(m_log, c.log) << c.line;
    }
    // The register itself is checked too, since the log shows the field's value and not the bits
    // around it.
    EXPECT_EQ(m_engine.mac[0x2000], 0x3Fu);
}

// A line the interpreter cannot use is skipped and does not fail the run, which still answers 1.
// The lines cover a comment, a blank line, an unknown command, missing values, a bit range that
// runs backwards (8 to 4), an end bit beyond a 32-bit register, a command word of 33 characters
// and a SetChannel without its remaining fields.
TEST_F(ZvbScriptTest, BadOrShortLinesDoNothing)
{
    EXPECT_EQ(Run("; a comment\n\nNOSUCH 1 2\nMAC 1\nMAC_BW 1 2000 8 4 1\nMAC_BW 1 2000 0 40 1\n"
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456 1 2\nSetChannel Band=1 Ch0=2\n"),
              1);
    EXPECT_TRUE(m_engine.calls.empty());
    EXPECT_EQ(m_log, "");
    // The lines do nothing, yet the trace shows the file was opened and read; otherwise an unread
    // script would pass as well.
    EXPECT_NE(m_engine.trace.find("Open script file success"), std::string::npos);
    EXPECT_NE(m_engine.trace.find("Read Line ; a comment"), std::string::npos);
}

TEST_F(ZvbScriptTest, PatternCommandsPassTheirValues)
{
    // Seven lines give six calls, because CLKSWDIS 2 reaches no engine function. The bandwidth
    // codes in SetChannel go through unchanged, unlike the megahertz values in a channel file. The
    // port address 378 is hex, while the buffer size 6000 is decimal.
    EXPECT_EQ(Run("SetChannel Band=1 Ch0=36 Ch1=0 CBW=2 DBW=2 PrimarySelect=1 Resaon=0 ChannelBand=1\n"
                  "SetLogOnOff SetBand=0 SetType=3 SetOnOff=2 SetBufferSize=6000\n"
                  "Cal CalID=5 Repeat=2 Band=1\nCLKSWDIS 1\nCLKSWDIS 2\nTESTMODE 3\n"
                  "ParallelPortPowerOnOff 1 378 2\n"),
              1);
    const std::vector<std::string> expected = {"DBDCSetChannel 1 36 0 2 2 1 0 1", "SetLogOnOff 0 3 2 6000",
                                               "CalibrationRobustTestExt 5 2 1", "ClockSwitchDisable 1",
                                               "CalibrationTestMode 3", "ParallelOnOff 1 378 2"};
    EXPECT_EQ(m_engine.calls, expected);
}

TEST_F(ZvbScriptTest, DeviceConnectKeepsThePasswordOutOfTraceAndLog)
{
    // The second password has 34 characters. It is passed on as empty rather than cut to 31, and
    // the call is still made.
    EXPECT_EQ(Run("DeviceConnect 169.254.1.2 admin Pa55word\nDeviceConnect 1.2.3.4 u "
                  "0123456789012345678901234567890123\n"),
              1);
    // ASSERT and not EXPECT, because the next lines index into the list.
    ASSERT_EQ(m_engine.calls.size(), 2u);
    // The engine does get the password, so its absence below is a matter of trace and log alone.
    EXPECT_EQ(m_engine.calls[0], "DeviceConnect 169.254.1.2 admin Pa55word");
    EXPECT_EQ(m_engine.calls[1], "DeviceConnect 1.2.3.4 u ") << "a field of more than 31 characters is empty";
    EXPECT_EQ(m_log.find("Pa55word"), std::string::npos);
    EXPECT_EQ(m_engine.trace.find("Pa55word"), std::string::npos);
    // The log repeats the command line without its last word, so the connection stays traceable by
    // address and user.
    EXPECT_NE(m_log.find("DeviceConnect: DeviceConnect 169.254.1.2 admin\r\n"), std::string::npos);
}

// The repeat count means extra runs on top of the first: 2 gives three runs, and a negative count
// gives one, as 0 does.
TEST_F(ZvbScriptTest, RepeatCountsRunTheScriptAgain)
{
    const struct
    {
        int repeat, runs;
    } cases[] = {{0, 1}, {2, 3}, {-5, 1}};
    for (const auto& c : cases) {
        // Needed because the recorded calls outlive a run; without it the second case would count
        // four calls instead of three.
        m_engine.calls.clear();
        EXPECT_EQ(Run("TESTMODE 1\n", c.repeat), 1);
        EXPECT_EQ(int(m_engine.calls.size()), c.runs) << c.repeat;
    }
}

// Multi lines are collected, and Multi Start sends them as one call. Of the three Starts the first
// finds an empty list and the last finds the list emptied by the second, so one call remains.
TEST_F(ZvbScriptTest, MultiListsGoOutOnStartAndAnEmptyListCallsNothing)
{
    EXPECT_EQ(Run("Multi Start\nMulti MAC 1 100 5\nMulti MAC 0 104\nMulti RF 1 2 3\nMulti Start\nMulti Start\n"), 1);
    // Type 0 is a MAC entry and type 1 an RF entry; the second number is 1 for a write and 0 for a
    // read. The RF line with three numbers goes out as an entry of zeros and still counts towards
    // the 3.
    const std::vector<std::string> expected = {"MultiRWCR 3 {0,1,100,5} {0,0,104,0} {1,0,0,0}"};
    EXPECT_EQ(m_engine.calls, expected);
    std::string many;
    // Two lines more than the list takes: they are dropped without an error, and the run answers
    // 1.
    for (int i = 0; i < 1002; ++i)
        many += "Multi MAC 1 100 1\n";
    m_engine.calls.clear();
    EXPECT_EQ(Run(many + "Multi Start\n"), 1);
    ASSERT_EQ(m_engine.calls.size(), 1u);
    EXPECT_EQ(m_engine.calls[0].rfind("MultiRWCR 1000 ", 0), 0u) << "the list holds 1000 entries";
}

// With threshold 127 and 256 to subtract, a byte is shown as a signed number: 0x80 is 128, above
// 127, so 128 - 256 = -128; 0x7F is 127, not above it, and stays +127. The end address is not
// dumped itself, so 100 to 108 gives two words. ANDVALUE 16 adds no column.
TEST_F(ZvbScriptTest, DumpsShowFieldsWithThresholdAndSign)
{
    m_engine.mac[0x100] = 0x80;
    m_engine.mac[0x104] = 0x7F;
    const std::string dump = (Folder() / "dump.txt").string();
    const std::string out = (Folder() / "out.txt").string();
    EXPECT_EQ(Run("FILE " + out + "\nSTART 100\nEND 108\nANDVALUE 0 FF 0 127 256\nANDVALUE 16 FF 0 0 0\nDUMP " + dump +
                  "\n"),
              1);
    EXPECT_EQ(ScriptTestRead(dump), "StartAddr 0x00000100\tEndAddr 0x00000108\n"
                                    "Addr, 0x00000100, value, 0x00000080\t,ANDVALUE0 ,0x00000080 ,-0000128\t\n"
                                    "Addr, 0x00000104, value, 0x0000007F\t,ANDVALUE0 ,0x0000007F ,+0000127\t\n");
    // From the line after FILE on, the script's lines are copied to the output file, DUMP
    // included.
    EXPECT_EQ(ScriptTestRead(out), "START 100\nEND 108\nANDVALUE 0 FF 0 127 256\nANDVALUE 16 FF 0 0 0\nDUMP " + dump + "\n");
    // At most 30704 words, in blocks of 16.
    m_engine.calls.clear();
    // The range asks for about a billion words; the cap turns that into 30704 / 16 = 1919 block
    // reads.
    EXPECT_EQ(Run("START 0\nEND FFFFFFF0\nDUMP " + dump + "\n"), 1);
    EXPECT_EQ(m_engine.calls.size(), 30704u / 16);
}

// The folder "no" does not exist, so the open fails. The run stops at that line, before TESTMODE
// reaches the engine, and a log that cannot be opened gives 0 as well.
TEST_F(ZvbScriptTest, AnOutputFileThatCannotBeOpenedEndsTheRunWithZero)
{
    EXPECT_EQ(Run("FILE " + (Folder() / "no" / "such.txt").string() + "\nTESTMODE 1\n"), 0);
    EXPECT_TRUE(m_engine.calls.empty());
    EXPECT_NE(m_engine.trace.find("fail return FALSE"), std::string::npos);
    EXPECT_EQ(m_interpreter.LoadScript((Folder() / "s.txt").string(), (Folder() / "no" / "log.txt").string(), 0), 0);
}

// A log, an output or a dump that the disk stops taking (a file size limit, which needs no
// privilege) is told with the file and why, and the run answers 0: an output ends it at once, a
// lost log line or dump at the end, the script going on.
TEST_F(ZvbScriptTest, ALogOutputOrDumpTheDiskDoesNotTakeEndsTheRunWithZero)
{
    // Enough lines to pass the 2048-byte limit: "Wait: 0(ms)\r\n" is 13 bytes in the log, 3900 for
    // 300 lines, and "TESTMODE 1\n" is 11 bytes in the output, 3300 in all. The dump of 0x4000
    // bytes writes 4096 lines.
    std::string waits, modes;
    for (int i = 0; i < 300; ++i) {
        waits += "WAIT 0\n";
        modes += "TESTMODE 1\n";
    }
    const std::string out = (Folder() / "out.txt").string();
    const std::string dump = (Folder() / "dump.txt").string();
    const struct {
        const char* what;
        std::string script;
        std::string file;     // the one that cannot be written
        bool goesOn;          // the lines after it still run
    } cases[] = {
        {"the log", waits + "TESTMODE 5\n", (Folder() / "log.txt").string(), true},
        {"an output", "FILE " + out + "\n" + modes + "TESTMODE 5\n", out, false},
        {"a dump", "START 0\nEND 4000\nDUMP " + dump + "\nTESTMODE 5\n", dump, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_engine.calls.clear();
        // Written before the limit is set, and not through Run, because the first two scripts are
        // themselves longer than 2048 bytes.
        WriteFile("s.txt", c.script);
        testing::internal::CaptureStderr();
        // Starts at a value LoadScript is not expected to give, so a 0 below comes from the run.
        int result = -1;
        {
            // Lives in its own block, so that it ends before the captured text is read and the
            // next case writes its script.
            const quiltest::CFileSizeLimit limit(2048);
            // Without the limit the disk would take everything, and the case would test nothing.
            ASSERT_TRUE(limit.IsSet());
            result = m_interpreter.LoadScript((Folder() / "s.txt").string(), (Folder() / "log.txt").string(), 0);
        }
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0);
        EXPECT_NE(told.find("libZVBDLL: the result file " + c.file + " cannot be written: File too large\n"),
                  std::string::npos)
            << told;
        // TESTMODE 5 is the last line of each script, so its call tells whether the lines after
        // the failed write still ran.
        EXPECT_EQ(!Calls("CalibrationTestMode 5").empty(), c.goesOn);
    }
    // Room again: the same runs answer 1.
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.script), 1) << c.what;
}

// A dump an earlier run left is emptied by the next run's fresh open: it holds this run's lines.
TEST_F(ZvbScriptTest, ADumpAnEarlierRunLeftHoldsOnlyThisRunsLines)
{
    const std::string dump = (Folder() / "dump.txt").string();
    // Far longer than the new dump, so overwriting without emptying the file would leave old text
    // behind the new lines.
    WriteFile("dump.txt", std::string(100000, 'e') + "\nan earlier run's line\n");
    EXPECT_EQ(Run("START 100\nEND 104\nDUMP " + dump + "\n"), 1);
    EXPECT_EQ(ScriptTestRead(dump), "StartAddr 0x00000100\tEndAddr 0x00000104\nAddr, 0x00000100, value, 0x00000000\t\n");
}

TEST_F(ZvbScriptTest, WaitOpenSuccessStopsAtItsTimeOut)
{
    // Three failed opens, then the fourth succeeds and ends the waiting.
    m_engine.openAfter = 3;
    EXPECT_EQ(Run("WaitOpenSuccess\n"), 1);
    EXPECT_EQ(m_engine.opens, 4);
    // Now no open succeeds: one try at once and one after each of ten waits make 11. Running out
    // of time still lets the script answer 1.
    m_engine.openAfter = 1000000;
    m_engine.opens = 0;
    m_engine.sleptMs = 0;
    EXPECT_EQ(Run("WaitOpenSuccess\n"), 1);
    EXPECT_EQ(m_engine.opens, 11) << "1000 ms in steps of 100";
    EXPECT_NE(m_log.find("WaitOpenSuccess: WaitOpenSuccess\r\n"), std::string::npos);
}

// For each SetChannel line of the channel file the channel is set once, then the named script runs
// as often as "run" says. Here that is twice, so each channel is followed by two TESTMODE calls.
TEST_F(ZvbScriptTest, ChannelSweepsRunTheNamedScriptsPerChannelAndRun)
{
    WriteFile("sub.txt", "TESTMODE 7\n");
    WriteFile("ch.txt", "run 2\nSetChannel Band=0 Ch0=36 Ch1=0 CBW=80 DBW=40 PrimarySelect=1\n"
                        "SetChannel Band=1 Ch0=1 Ch1=0 CBW=30 DBW=20 PrimarySelect=0\n");
    const std::string sub = (Folder() / "sub.txt").string();
    EXPECT_EQ(Run("ChannelFile " + (Folder() / "ch.txt").string() + " 5\nscript " + sub + " 1\n"), 1);
    // A channel file gives megahertz and the engine gets codes: 80 becomes 2, 40 becomes 1, 20
    // becomes 0. 30 is no known width: it brings up a message and then goes out as 0, so the sweep
    // continues.
    const std::vector<std::string> expected = {
        "DBDCSetChannel 0 36 0 2 1 1 0 1", "CalibrationTestMode 7", "CalibrationTestMode 7",
        "Message systemBW 1 input value 30, error", "DBDCSetChannel 1 1 0 0 0 0 0 1", "CalibrationTestMode 7",
        "CalibrationTestMode 7"};
    EXPECT_EQ(m_engine.calls, expected);
    EXPECT_NE(m_log.find("SetChannel Band=0 Ch0=36 Ch1=0 CBW=80 DBW=40 PrimarySelect=1\r\nRun 0\nscript " + sub +
                         ", run 0\r\n"),
              std::string::npos)
        << m_log;
    // Single-band chips set channel and bandwidths one by one; quiet mode shows no box.
    m_engine.calls.clear();
    m_engine.singleBand = true;
    m_engine.quiet = true;
    // 160 becomes code 5 and the width 5 becomes code 4. The unknown 7 falls back to 0 again, this
    // time without a message. There is no script line here, yet the channels are still set.
    WriteFile("ch.txt", "SetChannel Band=0 Ch0=6 Ch1=0 CBW=160 DBW=5 PrimarySelect=0\nSetChannel Band=0 Ch0=6 Ch1=0 "
                        "CBW=7 DBW=20 PrimarySelect=0\n");
    EXPECT_EQ(Run("ChannelFile " + (Folder() / "ch.txt").string() + "\n"), 1);
    const std::vector<std::string> single = {"SetChannel 6", "SetSystemBW 5", "SetPerPktBW 4", "SetPrimaryBW 0",
                                             "SetChannel 6", "SetSystemBW 0", "SetPerPktBW 0", "SetPrimaryBW 0"};
    EXPECT_EQ(m_engine.calls, single);
    // A missing channel file is logged and ends the pass.
    EXPECT_EQ(Run("ChannelFile nowhere.txt\nTESTMODE 1\n"), 1);
    EXPECT_EQ(m_log, "Open file nowhere.txt fail\r\n");
}

TEST_F(ZvbScriptTest, ScriptsThatRunThemselvesStopAtDepthEight)
{
    // The same file Run writes, so the script names itself.
    const std::string self = (Folder() / "s.txt").string();
    WriteFile("ch.txt", "run 1\nSetChannel Band=0 Ch0=1 Ch1=0 CBW=20 DBW=20 PrimarySelect=0\n");
    EXPECT_EQ(Run("ChannelFile " + (Folder() / "ch.txt").string() + "\nscript " + self + " 1\n"), 1);
    // Each level sets the one channel before it starts the script again, so the number of channel
    // calls equals the number of levels run.
    EXPECT_EQ(Calls("DBDCSetChannel").size(), 8u);
    EXPECT_NE(m_engine.trace.find("scripts nested deeper than 8"), std::string::npos);
}

// The folder check looks at where a name ends up, not at how it is spelled: link.txt lies in the
// folder but leads out of it. A FIFO is refused though it is inside; opening one for reading could
// block until a writer comes.
TEST_F(ZvbScriptTest, RegisterScriptsResolveInsideTheFolderOnly)
{
    std::filesystem::create_directory(Folder() / "prog");
    std::ofstream(Folder() / "prog" / "Registers.txt") << "MAC 1 1 1\n";
    // Exists and holds a valid line, so "../outside.txt" and the link are refused for their place
    // and not because the file is missing.
    std::ofstream(Folder() / "outside.txt") << "MAC 1 1 1\n";
    std::filesystem::create_symlink(Folder() / "outside.txt", Folder() / "prog" / "link.txt");
    ::mkfifo((Folder() / "prog" / "fifo.txt").c_str(), 0600);
    const std::string folder = (Folder() / "prog").string();
    const struct
    {
        const char* name;
        bool ok;
    } cases[] = {{"Registers.txt", true}, {"../outside.txt", false}, {"link.txt", false},
                 {"fifo.txt", false},     {"missing.txt", false},    {"/etc/passwd", false}};
    for (const auto& c : cases) {
        // Fresh strings for each case, so the reason printed on a failure belongs to that name.
        std::string path, why;
        EXPECT_EQ(CZvbScriptInterpreter::ResolveInFolder(folder, c.name, path, why), c.ok) << c.name << ": " << why;
    }
}

}  // namespace
