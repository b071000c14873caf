// The WLAN library's script interpreter: the first byte chooses the file, the rest is its text.
// Even: a script; odd: a channel file that a script sweeps with a small sub-script. The engine
// answers every call with success and keeps nothing; inputs naming paths are skipped, so the
// run writes only into its own folder.
#include "wlan/script/CZvbScriptInterpreter.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Register reads get values computed from their arguments alone, so a given script sees the same
// answers on each run. Sleep, ShowMessage and Trace return at once, which keeps a run from
// waiting.
class CFuzzScriptEngine : public IZvbScriptEngine
{
public:
    // The old value is an input too: 0 becomes 0x5A, and a second call on the same word turns it
    // back to 0.
    int AccessReg(unsigned, unsigned* v, int) override { return *v ^= 0x5A, 1; }
    int RfRegRead(int, unsigned, unsigned* v) override { return *v = 0xAB, 1; }
    int RfRegWrite(int, unsigned, unsigned) override { return 1; }
    int MacRegReadAuto(unsigned a, unsigned* v) override { return *v = a, 1; }
    int MacRegWriteAuto(unsigned, unsigned) override { return 1; }
    int MacRegBulkRead(unsigned a, unsigned* v, int n) override
    {
        // Consecutive words differ by 1: a = 0x10 and n = 3 give 0x10, 0x11, 0x12. A count of zero
        // or less writes nothing.
        for (int i = 0; i < n; ++i)
            v[i] = a + unsigned(i);
        return 1;
    }
    int MultiRWCR(int, const int*, const int*, const int*, const unsigned*, const unsigned*) override { return 1; }
    int ClockSwitchDisable(int) override { return 1; }
    int CalibrationTestMode(int) override { return 1; }
    int DeviceConnect(const std::string&, const std::string&, const std::string&) override { return 1; }
    int ParallelOnOff(int, int, int) override { return 1; }
    int OpenAdapter() override { return 0; }
    int DBDCSetChannel(int, int, int, int, int, int, int, int) override { return 1; }
    int SetLogOnOff(int, int, int, int) override { return 1; }
    int CalibrationRobustTestExt(int, int, int) override { return 1; }
    int SetChannel(int) override { return 1; }
    int SetSystemBW(int) override { return 1; }
    int SetPerPktBW(int) override { return 1; }
    int SetPrimaryBW(int) override { return 1; }
    bool SingleBandChannelChip() override { return false; }
    int ChannelBand() override { return 0; }
    bool QuietMode() override { return false; }
    void ShowMessage(const std::string&) override {}
    bool ScriptLogEnabled() override { return true; }
    int WaitOpenTimeoutMs() override { return 300; }
    void Sleep(int) override {}
    void Trace(const std::string&) override {}
};

const std::string& FuzzScriptFolder()
{
    // The initializer runs once per process, on the first call; later calls only return the path.
    static const std::string folder = [] {
        char pattern[] = "/tmp/zvb-fuzz-script-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        const std::string made = pattern;
        // atexit takes a plain function pointer, so the lambda can't capture the path and reads it
        // from this static. The string is constructed before the handler is registered, so it is
        // destroyed only after the handler has run.
        static std::string removeAtExit;
        removeAtExit = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        // The bare file names used from here on resolve against the working directory, so this
        // must come before the first of them is opened.
        if (::chdir(made.c_str()) != 0)
            std::abort();
        std::ofstream("sub.txt") << "MAC 1 10 1\nWAIT 1\n";
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FuzzScriptFolder();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (text.find('/') != std::string::npos)
        return 0;
    CFuzzScriptEngine engine;
    CZvbScriptInterpreter interpreter(engine);
    if (data[0] % 2 == 0) {
        // The temporary stream closes at the end of the statement, so the text is on file before
        // LoadScript runs. Opening truncates what an earlier input left.
        std::ofstream("s.txt", std::ios::binary) << text;
    } else {
        std::ofstream("ch.txt", std::ios::binary) << text;
        std::ofstream("s.txt") << "ChannelFile ch.txt 1\nscript sub.txt 2\n";
    }
    // The last argument is 1 for first bytes such as 2 or 6, and 0 for 0 or 4; odd bytes leave 1
    // or 3, so they always pass 0.
    interpreter.LoadScript("s.txt", "log.txt", data[0] % 4 == 2 ? 1 : 0);
    return 0;
}
