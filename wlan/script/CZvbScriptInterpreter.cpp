/*
 * Runs test scripts line by line against the engine. LoadScript opens the log and reads the script
 * once per pass; RunLine splits each line and finds its keyword in the SCommands table, whose
 * commands call the engine and report through Result or Echo. A ChannelFile line hands the rest of
 * the script to ChannelSweep, which calls LoadScript again for nested scripts. All levels share
 * the log, the depth and the sweep flag, while dump range, slots and gathered accesses are cleared
 * by each LoadScript call that gets to run. A failing output file ends the run; a lost log or dump
 * only turns the outermost answer to 0.
 */
#include "wlan/script/CZvbScriptInterpreter.h"


#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

// One reading of the script. It is made anew for each repeat, so an output file opened by a FILE
// line does not carry over into the next pass.
struct CZvbScriptInterpreter::SPass
{
    std::FILE* script = nullptr;
    CZvbOutputFile output;
    std::string logFile;
    bool failed = false;  // an output file could not be opened or written: the run ends with 0
    bool ended = false;   // a channel sweep consumed the script
};

namespace {

const char* const kScriptName = "ULMAX::PLOX_LoadScript";

// Splits at runs of blanks and tabs, so no field is empty and an empty result means a blank line.
// MAC 0   1000 gives the three fields MAC, 0 and 1000.
std::vector<std::string> ScriptFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// A text field of a fixed size: a longer one is read as empty.
std::string ScriptText(const std::vector<std::string>& fields, std::size_t index, std::size_t size)
{
    // Cutting a long field instead would leave a name that could stand for another file.
    if (index >= fields.size() || fields[index].size() > size)
        return {};
    return fields[index];
}

// A missing field and one that does not begin with a number both read as 0.
long ScriptDec(const std::vector<std::string>& fields, std::size_t index)
{
    return index < fields.size() ? std::strtol(fields[index].c_str(), nullptr, 10) : 0;
}

// Base 16 takes 1F and 0x1F alike; a missing field is 0.
unsigned ScriptHex(const std::vector<std::string>& fields, std::size_t index)
{
    return index < fields.size() ? unsigned(std::strtoul(fields[index].c_str(), nullptr, 16)) : 0;
}

std::string ScriptFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string ScriptFormat(const char* format, ...)
{
    // Room for 599 characters: vsnprintf cuts a longer text and still ends it with a zero.
    char text[600];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Opens a script or channel file for reading: regular files only (a FIFO or device would hang
// or feed the interpreter without end).
std::FILE* ScriptOpenRegular(const std::string& path)
{
    // O_NONBLOCK lets the open of a FIFO without a writer return at once instead of waiting. The
    // flag is taken off again once the file is known to be regular.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // Checked on the open descriptor and not on the name, so the file examined is the one that
    // gets read even if the name changes in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    // fdopen takes the descriptor over only when it succeeds; after a failure it still has to be
    // closed here.
    if (!file)
        ::close(fd);
    return file;
}

// One line of at most 254 characters (a longer line comes in pieces), without its line end.
bool ScriptReadLine(std::FILE* file, std::string& line)
{
    // Holds 254 characters and the closing zero. A line of 300 characters comes back as 254 and
    // then 46, and the second piece is handled as a line of its own.
    char piece[255];
    if (!std::fgets(piece, sizeof piece, file))
        return false;
    line = piece;
    // Both characters are taken off, so files with CR LF and with LF line ends read the same.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return true;
}

bool ScriptIs(const std::string& keyword, const char* name)
{
    return strcasecmp(keyword.c_str(), name) == 0;
}

// A bandwidth in MHz as its code; -1 for none.
int ScriptBandwidthCode(int mhz)
{
    // The codes do not follow the width: 80 is 2, 10 is 3 and 160 is 5, so they must not be
    // compared as sizes.
    switch (mhz) {
    case 20:
        return 0;
    case 40:
        return 1;
    case 80:
        return 2;
    case 10:
        return 3;
    case 5:
        return 4;
    case 160:
        return 5;
    default:
        return -1;
    }
}

}  // namespace

CZvbScriptInterpreter::CZvbScriptInterpreter(IZvbScriptEngine& engine) : m_engine(engine) {}

CZvbScriptInterpreter::~CZvbScriptInterpreter() = default;

void CZvbScriptInterpreter::TraceF(const char* format, ...)
{
    // Longer texts are cut at 599 characters. The engine gets finished text, not a format.
    char text[600];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    m_engine.Trace(text);
}

void CZvbScriptInterpreter::Log(const std::string& text)
{
    // The open test comes first, so the log switch, which may need the settings file, is not asked
    // for without a log.
    if (m_log.IsOpen() && m_engine.ScriptLogEnabled()) {
        m_log.Write(text);
        // Flushed line by line so that a failed write shows here. The script goes on, and m_lost
        // keeps the loss for LoadScript's final answer.
        if (!m_log.Flush())
            m_lost = true;
    }
}

// Before a FILE line has opened an output file, the text is dropped and nothing fails.
void CZvbScriptInterpreter::Output(SPass& pass, const std::string& text)
{
    // A line the output file does not take ends the run as one that cannot be opened does.
    if (!pass.output.IsOpen() || pass.failed)
        return;
    pass.output.Write(text);
    if (!pass.output.Flush())
        pass.failed = true;
}

void CZvbScriptInterpreter::Result(SPass& pass, const std::string& text)
{
    // Kept even when neither the log nor an output file is open; each result replaces the one
    // before.
    m_resultText = text;
    Log(text);
    Output(pass, text);
}

// Goes to the output file alone: neither the log nor the last result text changes.
void CZvbScriptInterpreter::Echo(SPass& pass, const std::string& line)
{
    Output(pass, line + "\n");
}

bool CZvbScriptInterpreter::ResolveInFolder(const std::string& folder, const std::string& name, std::string& path,
                                            std::string& why)
{
    // The two dots are looked for anywhere in the name, so a..b is refused too.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) {
        why = "the name must be a file in the program's folder";
        return false;
    }
    // realpath follows links and fails for a name that does not exist, so a link that leads out of
    // the folder is judged by its target.
    char* realFolder = ::realpath(folder.c_str(), nullptr);
    const std::string candidate = folder + "/" + name;
    char* realFile = ::realpath(candidate.c_str(), nullptr);
    bool ok = false;
    if (!realFolder || !realFile) {
        why = "no such file";
    } else {
        // The closing slash keeps neighbours apart: with the folder /opt/app, the file /opt/app2/x
        // does not begin with /opt/app/ and is refused.
        const std::string base = std::string(realFolder) + "/";
        struct stat st {};
        if (std::strncmp(realFile, base.c_str(), base.size()) != 0)
            why = "the file lies outside the program's folder";
        else if (::stat(realFile, &st) != 0 || !S_ISREG(st.st_mode))
            why = "not a regular file";
        else {
            path = realFile;
            ok = true;
        }
    }
    // Every outcome after the realpath calls passes here. Both strings were allocated by realpath,
    // and free accepts a null one.
    std::free(realFolder);
    std::free(realFile);
    return ok;
}

int CZvbScriptInterpreter::LoadScript(const std::string& scriptFile, const std::string& logFile, int repeatCount)
{
    TraceF("==> %s  Script %s Log %s Repeat %d\n", kScriptName, scriptFile.c_str(), logFile.c_str(), repeatCount);
    // Tested before the log is opened or the depth is raised, so a refused script leaves nothing
    // to undo.
    if (m_depth >= kMaxDepth) {
        TraceF("<== %s ret 0 scripts nested deeper than %d: %s not run\n", kScriptName, kMaxDepth,
               scriptFile.c_str());
        return 0;
    }
    // Only the outermost call forgets earlier losses; a nested one would otherwise wipe out what
    // its callers have to report.
    if (m_depth == 0)
        m_lost = false;
    // A nested script normally finds the log already open and writes on into it.
    if (!m_log.IsOpen()) {
        if (!m_log.Open(logFile, false)) {
            TraceF("<== %s ret %d Open LogFileName %s file Fail\n", kScriptName, 0, logFile.c_str());
            return 0;
        }
        TraceF("==> %s  Open Log file success\n", kScriptName);
    }
    ++m_depth;
    // Cleared per call and not per pass: a repeat still sees the range, slots and gathered
    // accesses that the pass before it left, while a nested script wipes those of its caller.
    m_dumpStart = m_dumpEnd = 0;
    for (SSlot& slot : m_slots)
        slot = SSlot();
    m_multi.clear();
    m_channels.clear();
    int result = 1;
    // The count is of repeats after the first pass: 2 gives three passes, 0 and negative numbers
    // give one.
    const int passes = repeatCount < 0 ? 1 : repeatCount + 1;
    for (int p = 0; p < passes && result; ++p) {
        SPass pass;
        pass.logFile = logFile;
        pass.script = ScriptOpenRegular(scriptFile);
        if (!pass.script)
            continue;
        TraceF("==> %s  Open script file success\n", kScriptName);
        std::string line;
        // A sweep sets ended because it has used up the script itself; failed means the output
        // file broke.
        while (!pass.ended && !pass.failed && ScriptReadLine(pass.script, line)) {
            RunLine(pass, line);
            if (!pass.failed)
                m_engine.Sleep(2);
        }
        // Closed explicitly so that a failed close still turns the result to 0.
        if (pass.output.IsOpen() && !pass.output.Close())
            pass.failed = true;
        if (pass.script)
            std::fclose(pass.script);
        if (pass.failed)
            result = 0;
    }
    --m_depth;
    // While a sweep runs, nested scripts leave the log open for their caller; ChannelSweep closes
    // it at the outermost level.
    if (!m_sweep && m_log.IsOpen() && !m_log.Close())
        m_lost = true;
    // The depth is already counted down, so 0 here means the outermost call.
    if (m_depth == 0 && m_lost)
        result = 0;
    TraceF("<== %s ret %d \n", kScriptName, result);
    return result;
}

// Works on bits low to high, both included; the callers check low <= high <= 31 first. Writing 5
// into bits 4 to 7 of 0x1234 makes upTo 0xFF and field 0xF0, so *current becomes 0x1204 | 0x50 =
// 0x1254 and the answer is 0. Reading the same bits of 0x1234 answers 0x34 >> 4 = 3 and leaves
// *current alone.
int CZvbScriptInterpreter::BitField(bool write, unsigned low, unsigned high, unsigned value, unsigned* current)
{
    // Needs 64 bits: high 31 shifts by 32, which is undefined for a 32-bit type.
    const std::uint64_t upTo = (std::uint64_t(1) << (high + 1)) - 1;
    if (!write)
        return int(std::uint32_t((*current & upTo) >> low));
    const std::uint64_t field = upTo & ~((std::uint64_t(1) << low) - 1);
    *current = std::uint32_t((*current & ~field) | (std::uint64_t(value) << low));
    return 0;
}

// One script line as its command sees it.
struct CZvbScriptInterpreter::SLine
{
    // The references point at RunLine's arguments and locals, so an SLine must not be kept beyond
    // the command's run.
    SPass& pass;
    const std::string& text;
    const std::vector<std::string>& f;
    const std::string& shown;  // the line as traces and logs show it
    bool write;                // field 1 asks for a write
};

// The script's commands, one row each: the keyword, the fields it needs (a shorter line does
// nothing) and what it does.
struct CZvbScriptInterpreter::SCommands
{
    using Run = void (*)(CZvbScriptInterpreter& self, const SLine& l);
    // The field count includes the keyword. MAC_BW needs 5: keyword, write flag, address, low and
    // high bit.
    struct SRow
    {
        const char* keyword;
        std::size_t fields;
        Run run;
    };

    static void ChannelFile(CZvbScriptInterpreter& self, const SLine& l)
    {
        self.ChannelSweep(l.pass, ScriptText(l.f, 1, 63), l.pass.logFile);
    }

    static void File(CZvbScriptInterpreter& self, const SLine& l)
    {
        // The former output file is closed before the next one opens, and a failed close ends the
        // run like a failed open. A name of more than 259 characters reads as empty and fails the
        // same way.
        const bool closed = !l.pass.output.IsOpen() || l.pass.output.Close();
        const std::string path = ScriptText(l.f, 1, 259);
        if (!closed || path.empty() || !l.pass.output.Open(path, true)) {
            self.TraceF("<== %s ret %d open file %s fail return FALSE\n", kScriptName, 0, path.c_str());
            l.pass.failed = true;
        }
    }

    static void ClockSwitchDisable(CZvbScriptInterpreter& self, const SLine& l)
    {
        // Other numbers do not reach the engine, but the line is echoed all the same.
        const long n = ScriptDec(l.f, 1);
        if (n == 0 || n == 1)
            self.m_engine.ClockSwitchDisable(int(n));
        self.Echo(l.pass, l.text);
    }

    static void TestMode(CZvbScriptInterpreter& self, const SLine& l)
    {
        self.m_engine.CalibrationTestMode(int(ScriptDec(l.f, 1)));
        self.Echo(l.pass, l.text);
    }

    static void Start(CZvbScriptInterpreter& self, const SLine& l)
    {
        // Only remembered here; the DUMP line uses it, so START and END may come in either order
        // before it.
        self.m_dumpStart = ScriptHex(l.f, 1);
        self.Echo(l.pass, l.text);
    }

    static void End(CZvbScriptInterpreter& self, const SLine& l)
    {
        self.m_dumpEnd = ScriptHex(l.f, 1);
        self.Echo(l.pass, l.text);
    }

    static void AndValue(CZvbScriptInterpreter& self, const SLine& l)
    {
        // Only the mask in field 2 is hexadecimal, the other fields are decimal. A mask of 0
        // switches the slot off, because Dump skips such slots.
        const long i = ScriptDec(l.f, 1);
        if (i >= 0 && i < 16)
            self.m_slots[i] = {ScriptHex(l.f, 2), std::uint32_t(ScriptDec(l.f, 3)), std::int32_t(ScriptDec(l.f, 4)),
                               std::int32_t(ScriptDec(l.f, 5))};
        else
            self.TraceF("%s ANDVALUE index %ld out of 0 to 15: ignored\n", kScriptName, i);
        self.Echo(l.pass, l.text);
    }

    static void Dump(CZvbScriptInterpreter& self, const SLine& l)
    {
        self.Dump(l.pass, ScriptText(l.f, 1, 255));
        self.Echo(l.pass, l.text);
    }

    static void Mac(CZvbScriptInterpreter& self, const SLine& l)
    {
        const unsigned address = ScriptHex(l.f, 2);
        // Begins at 0 for a read, so that a read which stores nothing prints 0 and not stray
        // memory.
        unsigned value = l.write ? ScriptHex(l.f, 3) : 0;
        self.m_engine.AccessReg(address, &value, l.write ? 1 : 0);
        self.Result(l.pass, ScriptFormat("%s: MAC 0x%X = 0x%08X\r\n", l.write ? "W" : "R", address, value));
    }

    static void MacBits(CZvbScriptInterpreter& self, const SLine& l)
    {
        // MAC_BW 1 1000 4 7 5 puts 5 into bits 4 to 7 of 0x1000. The script gives the low bit
        // first, while the report shows the high one first, as 7-4.
        const unsigned address = ScriptHex(l.f, 2), low = unsigned(ScriptDec(l.f, 3)),
                       high = unsigned(ScriptDec(l.f, 4));
        // A negative number turns into a huge unsigned one and is caught here as well. A refused
        // line touches no register and leaves no result.
        if (low > high || high > 31)
            return;
        unsigned current = 0;
        // Read first for a write too, since the bits outside the field must go back unchanged.
        self.m_engine.AccessReg(address, &current, 0);
        if (l.write) {
            const unsigned value = ScriptHex(l.f, 5);
            self.BitField(true, low, high, value, &current);
            self.m_engine.AccessReg(address, &current, 1);
            self.Result(l.pass, ScriptFormat("W: MAC 0x%X To Bits %d-%d = 0x%X\r\n", address, high, low, value));
        } else {
            self.Result(l.pass, ScriptFormat("R: MAC 0x%X Bits %d-%d= 0x%X\r\n", address, high, low,
                                             unsigned(self.BitField(false, low, high, 0, &current))));
        }
    }

    // RF and ATOP: an ATOP line names its WF by number (1 is WF 31, any other 15).
    static void Rf(CZvbScriptInterpreter& self, const SLine& l)
    {
        const bool atop = ScriptIs(l.f[0], "ATOP");
        // RF gives its WF in hexadecimal, ATOP in decimal. The report shows the number from the
        // script, not the one sent to the engine.
        const unsigned wf = atop ? unsigned(ScriptDec(l.f, 2)) : ScriptHex(l.f, 2);
        const int wfSel = atop ? (wf == 1 ? 31 : 15) : int(wf);
        const unsigned offset = ScriptHex(l.f, 3);
        unsigned value = l.write ? ScriptHex(l.f, 4) : 0;
        if (l.write)
            self.m_engine.RfRegWrite(wfSel, offset, value);
        else
            self.m_engine.RfRegRead(wfSel, offset, &value);
        self.Result(l.pass,
                    ScriptFormat(wf >= 16 ? "%s: %s WF%02X %04X = 0x%08X\r\n" : "%s: %s WF%01X %04X = 0x%08X\r\n",
                                 l.write ? "W" : "R", atop ? "ATOP" : "RF", wf, offset, value));
    }

    static void RfBits(CZvbScriptInterpreter& self, const SLine& l)
    {
        const bool atop = ScriptIs(l.f[0], "ATOP_BW");
        const unsigned wf = atop ? unsigned(ScriptDec(l.f, 2)) : ScriptHex(l.f, 2);
        const int wfSel = atop ? 15 : int(wf);
        // RF_BW 0 1F 10 8 11 reads bits 8 to 11 of offset 0x10 on WF 0x1F; a register holding
        // 0xA00 is reported as 0xA.
        const unsigned offset = ScriptHex(l.f, 3), low = unsigned(ScriptDec(l.f, 4)),
                       high = unsigned(ScriptDec(l.f, 5));
        if (low > high || high > 31)
            return;
        unsigned current = 0;
        // As for MAC_BW, the current value is needed for a write as well, to keep the bits around
        // the field.
        self.m_engine.RfRegRead(wfSel, offset, &current);
        const char* name = atop ? "ATOP" : "RF";
        if (l.write) {
            const unsigned value = ScriptHex(l.f, 6);
            self.BitField(true, low, high, value, &current);
            self.m_engine.RfRegWrite(wfSel, offset, current);
            self.Result(l.pass, ScriptFormat(wf >= 16 ? "W: %s WF%02X %04X To Bits %d-%d= 0x%X\r\n"
                                                      : "W: %s WF%01X %04X To Bits %d-%d= 0x%X\r\n",
                                             name, wf, offset, high, low, value));
        } else {
            self.Result(l.pass, ScriptFormat(wf >= 16 ? "R: %s WF%02X %04X Bits %d-%d= 0x%X\r\n"
                                                      : "R: %s WF%01X %04X Bits %d-%d= 0x%X\r\n",
                                             name, wf, offset, high, low,
                                             unsigned(self.BitField(false, low, high, 0, &current))));
        }
    }

    // Reports in the same form as MAC but takes the engine's automatic register calls instead of
    // AccessReg.
    static void Access(CZvbScriptInterpreter& self, const SLine& l)
    {
        const unsigned address = ScriptHex(l.f, 2);
        unsigned value = l.write ? ScriptHex(l.f, 3) : 0;
        if (l.write)
            self.m_engine.MacRegWriteAuto(address, value);
        else
            self.m_engine.MacRegReadAuto(address, &value);
        self.Result(l.pass, ScriptFormat("%s: ACCESS 0x%X = 0x%08X\r\n", l.write ? "W" : "R", address, value));
    }

    // Multi MAC/RF lines gather accesses; Multi Start sends them as one request.
    static void Multi(CZvbScriptInterpreter& self, const SLine& l)
    {
        const std::vector<std::string>& f = l.f;
        // Tested ahead of the size limit, so that a full list can still be sent and emptied.
        if (ScriptIs(f[1], "Start")) {
            if (!self.m_multi.empty()) {
                std::vector<int> types, reserved, writes;
                std::vector<unsigned> addresses, values;
                for (const SMulti& m : self.m_multi) {
                    types.push_back(m.type);
                    reserved.push_back(m.reserved);
                    writes.push_back(m.write);
                    addresses.push_back(m.address);
                    values.push_back(m.value);
                }
                self.m_engine.MultiRWCR(int(self.m_multi.size()), types.data(), reserved.data(), writes.data(),
                                        addresses.data(), values.data());
                // Emptied once sent, so that the next Start sends only what was gathered after
                // this one.
                self.m_multi.clear();
            }
        } else if (self.m_multi.size() >= kMaxMulti) {
            self.TraceF("%s Multi list full (%d entries): %s ignored\n", kScriptName, int(kMaxMulti), l.text.c_str());
        } else if (ScriptIs(f[1], "MAC") && f.size() >= 4) {
            // Multi MAC 1 1000 5 gathers a write of 5 to 0x1000. With 0 in field 2 it is a read,
            // and its value is 0 whatever follows the address.
            const bool w = ScriptDec(f, 2) != 0;
            self.m_multi.push_back({0, 0, w ? 1 : 0, ScriptHex(f, 3), w ? ScriptHex(f, 4) : 0});
        } else if (ScriptIs(f[1], "RF")) {
            self.m_multi.push_back({1, 0, 0, 0, 0});
        }
        // Every Multi line is reported with its own text, also one that was ignored because the
        // list is full.
        self.Result(l.pass, l.text + "\n");
    }

    static void Wait(CZvbScriptInterpreter& self, const SLine& l)
    {
        const long ms = ScriptDec(l.f, 1);
        self.m_engine.Sleep(int(ms));
        self.Result(l.pass, ScriptFormat("Wait: %d(ms)\r\n", int(ms)));
    }

    static void DeviceConnect(CZvbScriptInterpreter& self, const SLine& l)
    {
        self.m_engine.DeviceConnect(ScriptText(l.f, 1, 31), ScriptText(l.f, 2, 31), ScriptText(l.f, 3, 31));
        // Takes the shown text and not the line itself, since this goes to the log and the output
        // file.
        self.Result(l.pass, "DeviceConnect: " + l.shown + "\r\n");
    }

    static void ParallelPower(CZvbScriptInterpreter& self, const SLine& l)
    {
        self.m_engine.ParallelOnOff(int(ScriptHex(l.f, 1)), int(ScriptHex(l.f, 2)), int(ScriptHex(l.f, 3)));
        self.Result(l.pass, "ParallelPortPowerOnOff: " + l.text + "\r\n");
    }

    // Tries for "WaitOpenSuccessTimeout" ms at most, not for ever.
    static void WaitOpenSuccess(CZvbScriptInterpreter& self, const SLine& l)
    {
        const int timeout = self.m_engine.WaitOpenTimeoutMs();
        int waited = 0;
        while (self.m_engine.OpenAdapter() != 1) {
            // Tested after a failed try, so a timeout of 0 still gets one. With 250 there are four
            // tries, after 0, 100, 200 and 300 ms of sleep; the time spent inside OpenAdapter is
            // not counted.
            if (waited >= timeout) {
                self.TraceF("%s WaitOpenSuccess: no open within %d ms\n", kScriptName, timeout);
                break;
            }
            self.m_engine.Sleep(100);
            waited += 100;
        }
        // Written after a timeout too; only the trace line above tells the two outcomes apart.
        self.Result(l.pass, "WaitOpenSuccess: " + l.text + "\r\n");
    }

    // What follows the keyword, for the Name=value commands; nullptr without anything.
    static const char* Arguments(const SLine& l)
    {
        // The inner search skips blanks before the keyword, the outer one finds the keyword's end.
        // The pointer leads into the line's text and is valid only as long as that is.
        const std::size_t at = l.text.find_first_of(" \t", l.text.find_first_not_of(" \t"));
        return at == std::string::npos ? nullptr : l.text.c_str() + at;
    }

    static void SetChannel(CZvbScriptInterpreter& self, const SLine& l)
    {
        // Left unset, because the values are used only when sscanf fills all eight. The names must
        // come in this order and match letter for letter, Resaon included; unlike keywords they
        // are case-sensitive.
        int v[8];
        const char* at = Arguments(l);
        if (at &&
            std::sscanf(at, " Band=%d Ch0=%d Ch1=%d CBW=%d DBW=%d PrimarySelect=%d Resaon=%d ChannelBand=%d", &v[0],
                        &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) == 8)
            self.m_engine.DBDCSetChannel(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    }

    static void SetLogOnOff(CZvbScriptInterpreter& self, const SLine& l)
    {
        // All four values must be there or the line does nothing. Like SetChannel and Cal, this
        // command writes no result and no echo.
        int v[4];
        const char* at = Arguments(l);
        if (at && std::sscanf(at, " SetBand=%d SetType=%d SetOnOff=%d SetBufferSize=%d", &v[0], &v[1], &v[2],
                              &v[3]) == 4)
            self.m_engine.SetLogOnOff(v[0], v[1], v[2], v[3]);
    }

    static void Calibration(CZvbScriptInterpreter& self, const SLine& l)
    {
        int v[3];
        const char* at = Arguments(l);
        if (at && std::sscanf(at, " CalID=%d Repeat=%d Band=%d", &v[0], &v[1], &v[2]) == 3)
            self.m_engine.CalibrationRobustTestExt(v[0], v[1], v[2]);
    }

    // Whole keywords are compared, so MAC does not catch MAC_BW and the order of rows does not
    // matter. The three Name=value commands ask for one field only, because they check their
    // arguments themselves.
    static constexpr SRow kRows[] = {
        {"ChannelFile", 2, ChannelFile},
        {"FILE", 2, File},
        {"CLKSWDIS", 2, ClockSwitchDisable},
        {"TESTMODE", 2, TestMode},
        {"START", 2, Start},
        {"END", 2, End},
        {"ANDVALUE", 6, AndValue},
        {"DUMP", 2, Dump},
        {"MAC", 3, Mac},
        {"MAC_BW", 5, MacBits},
        {"RF", 4, Rf},
        {"ATOP", 4, Rf},
        {"RF_BW", 6, RfBits},
        {"ATOP_BW", 6, RfBits},
        {"ACCESS", 3, Access},
        {"Multi", 2, Multi},
        {"WAIT", 2, Wait},
        {"DeviceConnect", 4, DeviceConnect},
        {"ParallelPortPowerOnOff", 4, ParallelPower},
        {"WaitOpenSuccess", 1, WaitOpenSuccess},
        {"SetChannel", 1, SetChannel},
        {"SetLogOnOff", 1, SetLogOnOff},
        {"Cal", 1, Calibration},
    };
};

void CZvbScriptInterpreter::RunLine(SPass& pass, const std::string& line)
{
    const std::vector<std::string> f = ScriptFields(line);
    std::string shown = line;
    if (!f.empty() && ScriptIs(f[0], "DeviceConnect")) {
        // The password field never reaches a trace or a log.
        shown = f[0];
        // Stops ahead of field 3: of keyword, address, user and password, the first three are
        // shown.
        for (std::size_t i = 1; i < f.size() && i < 3; ++i)
            shown += " " + f[i];
    }
    TraceF("==> %s  Read Line %s\n", kScriptName, shown.c_str());
    // The empty test has to come first, as it guarantees that line[0] exists. A semicolon marks a
    // comment only in the first column.
    if (f.empty() || line[0] == ';' || f[0].size() > 31)
        return;
    for (const SCommands::SRow& row : SCommands::kRows) {
        if (!ScriptIs(f[0], row.keyword))
            continue;
        // A known keyword with too few fields does nothing, and an unknown one drops out of the
        // loop just as quietly.
        if (f.size() >= row.fields)
            row.run(*this, SLine {pass, line, f, shown, ScriptDec(f, 1) != 0});
        return;
    }
}

void CZvbScriptInterpreter::Dump(SPass&, const std::string& file)
{
    // A dump that is not written whole (told) does not stop the script; the call answers 0.
    if (file.empty())
        return;
    CZvbOutputFile out;
    if (!out.Open(file, false)) {
        m_lost = true;
        return;
    }
    out.Printf("StartAddr 0x%08X\tEndAddr 0x%08X\n", m_dumpStart, m_dumpEnd);
    // The end address is not part of the dump. START 1000 and END 1050 give 0x50 / 4 = 20 words,
    // read as blocks of 16 and 4, the second from 0x1040. An end at or below the start gives 0
    // words and a file with the heading alone.
    unsigned words = m_dumpEnd > m_dumpStart ? (m_dumpEnd - m_dumpStart) / 4 : 0;
    if (words > kMaxDumpWords)
        words = kMaxDumpWords;
    for (unsigned done = 0; done < words;) {
        // Cleared for each block, so words the engine does not fill print as 0 and not as those of
        // the block before.
        unsigned block[16] = {};
        const unsigned n = words - done < 16 ? words - done : 16;
        const unsigned address = m_dumpStart + 4 * done;
        m_engine.MacRegBulkRead(address, block, int(n));
        for (unsigned i = 0; i < n; ++i) {
            const unsigned value = block[i];
            out.Printf("Addr, 0x%08X, value, 0x%08X\t", address + 4 * i, value);
            for (int s = 0; s < 16; ++s) {
                const SSlot& slot = m_slots[s];
                if (slot.mask == 0)
                    continue;
                // Shifting a 32-bit value by 32 or more is undefined, so such a shift shows 0.
                const std::uint32_t field = slot.shift < 32 ? (value & slot.mask) >> slot.shift : 0;
                // Lets a field be shown as a signed number. With mask 0xFF, shift 0, threshold 127
                // and subtrahend 256, the byte 0xF0 is 240 and prints as -0000016, while 0x7F
                // stays +0000127. A threshold of 0 turns the subtraction off.
                const long long shownValue =
                    slot.threshold != 0 && (long long)field > slot.threshold ? (long long)field - slot.subtrahend : field;
                out.Printf(",ANDVALUE%d ,0x%08X ,%+08lld\t", s, field, shownValue);
            }
            out.Write("\n");
        }
        done += n;
    }
    if (!out.Close())
        m_lost = true;
}

void CZvbScriptInterpreter::ChannelSweep(SPass& pass, const std::string& name, const std::string& logFile)
{
    // Keeps the nested LoadScript calls from closing the log this sweep still writes to.
    m_sweep = true;
    // Set before anything can fail, so the script ends at its ChannelFile line even when the
    // channel file does not open.
    pass.ended = true;
    std::FILE* channelFile = name.empty() ? nullptr : ScriptOpenRegular(name);
    if (!channelFile) {
        Log(ScriptFormat("Open file %s fail\r\n", name.c_str()));
        // A sweep inside another one must leave the flag on for the outer sweep; at depth 1 it
        // goes off and LoadScript closes the log.
        m_sweep = m_depth > 1;
        return;
    }
    int runs = 0;
    std::vector<SChannel> channels;
    std::string line;
    while (ScriptReadLine(channelFile, line)) {
        int v[6];
        int n = 0;
        // The last run line counts. Without one, runs stays 0: the channels are still set, but no
        // script runs.
        if (std::sscanf(line.c_str(), " run %d", &n) == 1) {
            runs = n;
        } else if (std::sscanf(line.c_str(), " SetChannel Band=%d Ch0=%d Ch1=%d CBW=%d DBW=%d PrimarySelect=%d", &v[0],
                               &v[1], &v[2], &v[3], &v[4], &v[5]) == 6) {
            if (channels.size() < kMaxChannels)
                channels.push_back({std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2]), std::uint8_t(v[3]),
                                    std::uint8_t(v[4]), std::uint8_t(v[5])});
            else
                TraceF("%s channel file holds more than %d entries: %s ignored\n", kScriptName, int(kMaxChannels),
                       line.c_str());
        }
    }
    std::fclose(channelFile);
    m_channels = channels;
    // Walks the local list and not m_channels, because each nested LoadScript clears the member.
    for (std::size_t index = 0; index < channels.size(); ++index) {
        const SChannel& c = channels[index];
        // The file gives MHz and the engine wants codes: CBW=80 becomes 2. The log lines below
        // still show the MHz from the file.
        int cbw = ScriptBandwidthCode(c.cbw), dbw = ScriptBandwidthCode(c.dbw);
        if (cbw < 0) {
            if (!m_engine.QuietMode())
                m_engine.ShowMessage(ScriptFormat("systemBW %d input value %d, error", int(index), int(c.cbw)));
            // An unknown width is replaced by code 0, which is 20 MHz, and the sweep goes on;
            // quiet mode only suppresses the message.
            cbw = 0;
        }
        if (dbw < 0) {
            if (!m_engine.QuietMode())
                m_engine.ShowMessage(ScriptFormat("PerpacketBW %d input value %d error", int(index), int(c.dbw)));
            dbw = 0;
        }
        Log(std::string(65, '=') + "\n");
        if (m_engine.SingleBandChannelChip()) {
            // These chips get Ch0 alone; Band and Ch1 from the channel file are not used.
            m_engine.SetChannel(c.ch0);
            m_engine.SetSystemBW(cbw);
            m_engine.SetPerPktBW(dbw);
            m_engine.SetPrimaryBW(c.primary);
            Log(ScriptFormat("SetChannel Ch0=%d CBW=%d DBW=%d PrimarySelect=%d \r\n", c.ch0, c.cbw, c.dbw, c.primary));
        } else {
            m_engine.DBDCSetChannel(c.band, c.ch0, c.ch1, cbw, dbw, c.primary, 0, m_engine.ChannelBand());
            Log(ScriptFormat("SetChannel Band=%d Ch0=%d Ch1=%d CBW=%d DBW=%d PrimarySelect=%d\r\n", c.band, c.ch0,
                             c.ch1, c.cbw, c.dbw, c.primary));
        }
        // Two channels, run 3 and one line script a.txt 2 after the ChannelFile line start a.txt 2
        // * 3 * 2 = 12 times.
        for (int run = 0; run < runs; ++run) {
            Log(ScriptFormat("Run %d\n", run));
            while (ScriptReadLine(pass.script, line)) {
                const std::vector<std::string> f = ScriptFields(line);
                // Only script lines with a name and a count act here. Other commands after the
                // ChannelFile line are skipped, and so is that line itself when the script is read
                // again from the top.
                if (f.size() < 3 || !ScriptIs(f[0], "script"))
                    continue;
                const std::string sub = ScriptText(f, 1, 127);
                const long count = ScriptDec(f, 2);
                for (long k = 0; k < count; ++k) {
                    Log(ScriptFormat("script %s, run %ld\r\n", sub.c_str(), k));
                    // Runs one level deeper, up to kMaxDepth, which also stops a script that names
                    // itself. The answer is not looked at, so the sweep goes on after a script
                    // that ends with 0.
                    LoadScript(sub, logFile, 0);
                }
            }
            // The first run reads on from the ChannelFile line; later runs read the whole script.
            std::clearerr(pass.script);
            std::fseek(pass.script, 0, SEEK_SET);
        }
    }
    // The sweep consumed the script: the pass ends, the shared log closes.
    if (m_depth <= 1) {
        // Reached only at the outermost level. LoadScript then finds the log closed and does not
        // close it again; a nested sweep leaves both log and flag to the outer one.
        if (m_log.IsOpen() && !m_log.Close())
            m_lost = true;
        m_sweep = false;
    }
}
