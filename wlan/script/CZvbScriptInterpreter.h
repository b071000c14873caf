#pragma once

#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/script/IZvbScriptEngine.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The engine's script interpreter: a plain-text script of register reads and writes, register
// dumps, waits, connections, channel settings, calibrations and channel sweeps, one command per
// line, each turned into engine operations (IZvbScriptEngine). Results go to the script log
// (when "LoadScriptLog" is set) and to an output file that the script names with FILE, each
// through the library's one writer: a byte of the log, an output or a dump that does not reach
// its file (a full disk, a reader gone) is told and the run answers 0.
class CZvbScriptInterpreter
{
public:
    explicit CZvbScriptInterpreter(IZvbScriptEngine& engine);
    ~CZvbScriptInterpreter();
    CZvbScriptInterpreter(const CZvbScriptInterpreter&) = delete;
    CZvbScriptInterpreter& operator=(const CZvbScriptInterpreter&) = delete;

    // Runs scriptFile repeatCount + 1 times (once when negative), logging to logFile. 1, or 0
    // when the log or an output file cannot be opened, or the log, an output or a dump lost what
    // was written to it (an output at once, the log and a dump when the call ends).
    int LoadScript(const std::string& scriptFile, const std::string& logFile, int repeatCount);

    // A script file the back-end names (the register script): name resolved inside folder only,
    // never through "..", a symbolic link leading out or to anything but a regular file. False
    // with the reason otherwise.
    static bool ResolveInFolder(const std::string& folder, const std::string& name, std::string& path,
                                std::string& why);

    static constexpr std::size_t kMaxMulti = 1000;
    static constexpr std::size_t kMaxChannels = 200;
    static constexpr int kMaxDepth = 8;
    static constexpr unsigned kMaxDumpWords = 30704;

private:
    struct SSlot
    {
        std::uint32_t mask = 0, shift = 0;
        std::int32_t threshold = 0, subtrahend = 0;
    };
    struct SMulti
    {
        int type = 0, reserved = 0, write = 0;
        unsigned address = 0, value = 0;
    };
    struct SChannel
    {
        std::uint8_t band = 0, ch0 = 0, ch1 = 0, cbw = 0, dbw = 0, primary = 0;
    };
    struct SPass;
    struct SLine;
    // The script's commands: a row and a function each.
    struct SCommands;

    void RunLine(SPass& pass, const std::string& line);
    void Result(SPass& pass, const std::string& text);
    void Echo(SPass& pass, const std::string& line);
    // Writes text to the pass's output file when one is open; a lost line fails the pass.
    void Output(SPass& pass, const std::string& text);
    // Writes text to the log when it is open and enabled; a lost line marks the call lost.
    void Log(const std::string& text);
    void TraceF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Dump(SPass& pass, const std::string& file);
    // The channel sweep of a ChannelFile line; the pass ends with it.
    void ChannelSweep(SPass& pass, const std::string& name, const std::string& logFile);
    int BitField(bool write, unsigned low, unsigned high, unsigned value, unsigned* current);

    IZvbScriptEngine& m_engine;
    CZvbOutputFile m_log;
    // The log or a dump lost bytes during the top-level call: it answers 0.
    bool m_lost = false;
    bool m_sweep = false;
    int m_depth = 0;
    std::string m_resultText;
    unsigned m_dumpStart = 0, m_dumpEnd = 0;
    SSlot m_slots[16];
    std::vector<SMulti> m_multi;
    std::vector<SChannel> m_channels;
};
