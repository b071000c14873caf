#include "wlan/apsession/CZvbDumpLog.h"

#include "wlan/apsession/CZvbApSession.h"
#include "wlan/engine/ULMAX.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbPaths.h"

#include <algorithm>
#include <mutex>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

bool DumpLogHas(const std::string& line, const char* text)
{
    return line.find(text) != std::string::npos;
}

// Mid() of the original string class: as much of [start, start + count) as the text holds.
std::string DumpLogMid(const std::string& text, std::size_t start, std::size_t count)
{
    return start >= text.size() ? std::string() : text.substr(start, count);
}

std::string DumpLogLower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string DumpLogTrim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void DumpLogAppend(const std::string& path, const std::string& text)
{
    CZvbOutputFile file;
    if (file.Open(path, true))
        file.Write(text);
}

}  // namespace

CZvbDumpLog::CZvbDumpLog(ULMAX& engine) : m_engine(engine) {}

std::string CZvbDumpLog::DumpPath(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return name;
    return CZvbPaths::Join(CZvbPaths::OutputDir(), name);
}

void CZvbDumpLog::CreateEmpty(const std::string& path)
{
    if (!path.empty())
        CZvbOutputFile::MakeEmpty(path);
}

void CZvbDumpLog::RecordLogSwitch(int band, int type, int onOff, int bufferSize)
{
    m_band = band;
    m_type = type;
    m_onOff = onOff;
    m_bufferSize = bufferSize;
}

unsigned CZvbDumpLog::HexTextToValue(const std::string& text)
{
    unsigned value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            value = value * 16 + unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + unsigned(c - 'a' + 10);
        else
            return 0;
    }
    return value;
}

void CZvbDumpLog::SetDumpFilter(const std::string& text, int perFilter)
{
    std::lock_guard<std::recursive_mutex> lock(m_engine.ApSession().ProcessMutex());
    m_perFilter = perFilter;
    m_filters.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start)
            m_filters.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string CZvbDumpLog::FilterPath(const std::string& filter) const
{
    if (!m_perFilter)
        return CZvbPaths::Join(CZvbPaths::OutputDir(), "AllFilter.txt");
    // The filter text names a file in the output folder: never one elsewhere.
    const std::string name = DumpLogLower(filter);
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos || name == "." || name == "..")
        return {};
    return CZvbPaths::Join(CZvbPaths::OutputDir(), name + ".txt");
}

void CZvbDumpLog::RequestKernelLog(const char* trace)
{
    static const char* const kName = "ULMAX::ProcessDumpLog";
    m_engine.PLOX_SetLogOnOff(m_band, m_type, m_onOff, m_bufferSize, 0, 0);
    m_engine.PrintMessage(3, trace, kName);
    m_engine.ApSession().SendSocketText(m_engine.ApSession().KernelLogCommand());
}

// The line kinds of a dump, one row each in the order a line meets them: the marker a line
// holds for its row to act (none: every line) and what the row does with it.
struct CZvbDumpLog::SLines
{
    static constexpr const char* kName = "ULMAX::ProcessDumpLog";

    struct SLine
    {
        const std::string& text;
        bool telnet;  // from the access point's console, not from a driver file
        const ULMAX::SIniSettings& s;
        DeviceSystem& device;
    };
    using Run = void (*)(CZvbDumpLog& d, const SLine& l);
    struct SRow
    {
        const char* marker;
        Run run;
    };

    // The console's echo of the log requests counts towards asking again; a refusal is the
    // session's to handle.
    static void Console(CZvbDumpLog& d, const SLine& l)
    {
        if (!l.telnet)
            return;
        const std::string& line = l.text;
        if (DumpLogHas(line, "dmesg -c") || DumpLogHas(line, "ZVB_LogOnOff") || DumpLogHas(line, "DUMP END"))
            ++d.nDmsgContCnt;
        else
            d.nDmsgContCnt = 0;
        if (DumpLogHas(line, "Operation not permitted"))
            d.m_engine.ApSession().OnOperationNotPermitted();
    }

    static void LogStart(CZvbDumpLog& d, const SLine& l)
    {
        d.m_logDumpStart = true;
        if (l.telnet && !l.s.RxVectorDumpDone.empty())
            CZvbOutputFile::Remove(DumpPath(l.s.RxVectorDumpDone));
    }

    static void LogEnd(CZvbDumpLog& d, const SLine& l)
    {
        if (!l.telnet)
            return;
        // The done marker only after the whole dump: one that lost lines (told) has none.
        if (d.m_rxvDump.IsOpen() && !d.m_rxvDump.Close())
            return;
        d.CreateEmpty(DumpPath(l.s.RxVectorDumpDone));
    }

    static void RxvStart(CZvbDumpLog& d, const SLine& l)
    {
        d.m_engine.PrintMessage(3, "%s bLogDumpStart = %d\n", kName, int(d.m_logDumpStart));
        if (d.m_logDumpStart) {
            d.m_logDumpStart = false;
            d.RxvecRow = 0;
            if (l.telnet && !l.s.RxVectorDump.empty()) {
                d.m_rxvDump.Open(DumpPath(l.s.RxVectorDump), false);
            }
        }
        if (l.telnet && d.m_rxvDump.IsOpen()) {
            std::string shown = l.text;
            for (std::size_t at; (at = shown.find("<4>")) != std::string::npos;)
                shown.erase(at, 3);
            d.m_rxvDump.Write(shown + '\n');
            d.m_rxvDump.Flush();
        }
        std::fill(std::begin(d.RxvecBuf), std::end(d.RxvecBuf), 0u);
        d.m_inRxv = true;
    }

    static void RxvEnd(CZvbDumpLog& d, const SLine&)
    {
        d.m_inRxv = false;
        d.WriteRxVectorResult();
    }

    // One word of an RX vector: "RXVD<n>]<hex>".
    static void RxvWord(CZvbDumpLog& d, const SLine& l)
    {
        if (!d.m_inRxv)
            return;
        const std::string& line = l.text;
        d.m_engine.PrintMessage(3, "%s strText %s \n", kName, line.c_str());
        const std::string word = line.substr(line.find("RXVD"));
        d.m_engine.PrintMessage(3, "%s strText %s \n", kName, word.c_str());
        const std::size_t cr = word.find('\r');
        d.m_engine.PrintMessage(3, "%s strText %s nr=%d\n", kName, word.c_str(), cr == std::string::npos ? -1 : int(cr));
        const std::size_t bracket = word.find(']');
        if (bracket == std::string::npos)
            return;
        const std::string value =
            word.substr(bracket + 1, (cr == std::string::npos ? word.size() : cr) - std::min(cr, bracket + 1));
        d.m_engine.PrintMessage(3, "%s str %s \n", kName, value.c_str());
        if (l.telnet && d.m_rxvDump.IsOpen()) {
            d.m_rxvDump.Write(value + '\n');
            d.m_rxvDump.Flush();
        }
        const std::string index = bracket > 0 ? word.substr(bracket - 1, 1) : std::string();
        const int n = std::atoi(index.c_str());
        d.m_engine.PrintMessage(3, "%s nIndex =%d  strIdx = %s \n", kName, n, index.c_str());
        // Words 1 to 9 of one RX vector; other numbers have no place in the buffer.
        if (n >= 1 && n <= 9) {
            d.RxvecBuf[n - 1] = HexTextToValue(value);
            d.m_engine.PrintMessage(3, "%s RxvecBuf[%d] = %ul  str = %s \n", kName, n - 1, d.RxvecBuf[n - 1],
                                    value.c_str());
        }
    }

    static void Filters(CZvbDumpLog& d, const SLine& l)
    {
        if (d.m_filters.empty())
            return;
        const std::string lower = DumpLogLower(l.text);
        for (const std::string& filter : d.m_filters) {
            if (lower.find(DumpLogLower(filter)) == std::string::npos)
                continue;
            const std::string path = d.FilterPath(filter);
            if (!path.empty())
                DumpLogAppend(path, l.text + "\r\n");
        }
    }

    static void RddEnd(CZvbDumpLog& d, const SLine& l)
    {
        d.m_inRdd = false;
        if (!d.m_rddFirst)
            d.CreateEmpty(DumpPath(l.s.RDDDumpDone));
    }

    static void RddLine(CZvbDumpLog& d, const SLine& l)
    {
        if (!d.m_inRdd)
            return;
        const std::string path = DumpPath(l.s.RDDDump);
        if (d.m_rddFirst) {
            d.m_rddFirst = false;
            CZvbOutputFile::Remove(path);
            if (!l.s.RDDDumpDone.empty())
                CZvbOutputFile::Remove(DumpPath(l.s.RDDDumpDone));
            d.CreateEmpty(path);
        }
        if (!path.empty())
            DumpLogAppend(path, (DumpLogHas(l.text, "[RDD]") ? "" : "[") + l.text + "\r\n");
    }

    static void RddStart(CZvbDumpLog& d, const SLine&)
    {
        d.m_inRdd = true;
        d.m_rddFirst = true;
    }

    static void RecalEnd(CZvbDumpLog& d, const SLine&)
    {
        d.m_engine.PrintMessage(3, "RECAL DUMP END==>\n");
        d.m_inRecal = false;
        d.WriteRecalResultFile();
    }

    // One re-calibration entry: ID, register and value at fixed places after "Recal]".
    static void RecalLine(CZvbDumpLog& d, const SLine& l)
    {
        if (!d.m_inRecal)
            return;
        const std::string& line = l.text;
        const std::size_t p = line.find("Recal]");
        d.m_engine.PrintMessage(3, "%s Recal strText %s nValueStart=%d\n", kName, line.c_str(), int(p));
        const std::string id = DumpLogMid(line, p + 7, 8), reg = DumpLogMid(line, p + 17, 8),
                          value = DumpLogMid(line, p + 26, 8);
        d.m_engine.PrintMessage(3, "%s Recal strText ID =%s CR = %s value = %s\n", kName, id.c_str(), reg.c_str(),
                                value.c_str());
        d.m_calId = id;
        bool found = false;
        for (std::size_t i = 0; i < d.m_strCR.size(); ++i) {
            if (d.m_strCR[i] == reg) {
                d.m_engine.PrintMessage(3, "%s Recal nCR %d, %s strText CR =%s\n", kName, int(i), line.c_str(),
                                        reg.c_str());
                d.m_engine.PrintMessage(3, "%s Recal Same CR Total CRCount %d\n", kName, int(d.m_strCR.size()));
                found = true;
                break;
            }
            if (d.m_strCR[i] == l.s.RecalDumpStopCR) {
                // Stops the robust test's repetitions and is what the calibration dump's
                // stop reports.
                l.device.RecalStopFlag = 1;
                l.device.DumpStatus = 1;
            }
        }
        if (!found && d.m_strCR.size() < kMaxRecalRegisters) {
            d.m_strCR.push_back(reg);
            d.m_strCRValue.push_back(value);
            d.m_engine.PrintMessage(3, "%s Recal strCRValue[%d] = %s\n", kName, int(d.m_strCR.size() - 1),
                                    value.c_str());
        }
    }

    static void RecalStart(CZvbDumpLog& d, const SLine& l)
    {
        d.m_inRecal = true;
        d.m_engine.PrintMessage(3, "RECAL DUMP START==>\n");
        if (l.device.RecalStatus == 1) {
            d.m_engine.PrintMessage(3, "%s Recal strText %s RecalStatus=%d DeleteRecalDoneFile\n", kName,
                                    l.text.c_str(), l.device.RecalStatus);
            if (!l.s.RecalDumpDone.empty())
                CZvbOutputFile::Remove(DumpPath(l.s.RecalDumpDone));
        }
        d.m_strCR.clear();
        d.m_strCRValue.clear();
    }

    static constexpr SRow kRows[] = {
        {nullptr, Console},
        {"LOG DUMP START", LogStart},
        {"LOG DUMP END", LogEnd},
        {"RXV DUMP START", RxvStart},
        {"RXV DUMP END", RxvEnd},
        {"RXVD", RxvWord},
        {nullptr, Filters},
        {"RDD DUMP END", RddEnd},
        {"RDD]", RddLine},
        {"RDD DUMP START", RddStart},
        {"RECAL DUMP END", RecalEnd},
        {"Recal]", RecalLine},
        {"RECAL DUMP START", RecalStart},
    };
};

// I/Q raw mode: the text goes to the I/Q dump file without the console's cat command and its
// prompts.
void CZvbDumpLog::AppendIqText(const std::string& text)
{
    std::string name = DumpLogTrim(m_iqFileName);
    if (name.empty())
        name = "IQDump.txt";
    const std::string path = DumpPath(name);
    CZvbOutputFile file;
    if (!file.Open(path, true)) {
        m_engine.PrintMessage(3, "<--%s : szDumpIQFile = %s failed to open", SLines::kName, path.c_str());
        return;
    }
    std::string body = text;
    static const std::string kCat = "cat /etc/IQDump.txt\r\n";
    for (std::size_t at; (at = body.find(kCat)) != std::string::npos;)
        body.erase(at, kCat.size());
    body.erase(std::remove(body.begin(), body.end(), '#'), body.end());
    file.Write(body);
}

// A console chunk asks for the kernel log again: after an empty one (twice at the most in a
// row), and every twelfth while the log keeps coming.
void CZvbDumpLog::AskForMoreLog(const std::string& text)
{
    static const char* const kName = SLines::kName;
    const DeviceSystem& device = m_engine.Device();
    if (DumpLogTrim(text).empty()) {
        m_engine.PrintMessage(3, "%s nDumpStart = %d,bDeviceConnect = %d,nDmsgEmptyCnt = %d\n", kName, nDumpStart,
                              device.bDeviceConnect, nDmsgEmptyCnt);
        if (nDumpStart && device.bDeviceConnect && nDmsgEmptyCnt < 2) {
            m_engine.PrintMessage(3, "%s DumpType = %d,DumpOnOff = %d,DumpBufferSize = %d\n", kName, m_type, m_onOff,
                                  m_bufferSize);
            RequestKernelLog("==> %s  DispatchMessage dmesg -c -s 50000");
            ++nDmsgEmptyCnt;
        }
    } else {
        const int processCnt = m_engine.ApSession().ProcessCnt();
        m_engine.PrintMessage(3, "%s nDmsgEmptyCnt = %d,processCnt =%d,nDmsgContCnt = %d\n", kName, nDmsgEmptyCnt,
                              processCnt, nDmsgContCnt);
        if (processCnt % 12 == 0 && nDmsgContCnt < 3 && device.bDeviceConnect)
            RequestKernelLog("==> %s  DispatchMessage dmesg2 -c -s 50000");
        nDmsgEmptyCnt = 0;
    }
}

void CZvbDumpLog::ProcessDumpLog(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_engine.ApSession().ProcessMutex());
    const ULMAX::SIniSettings& s = m_engine.IniSettings();
    DeviceSystem& device = m_engine.Device();
    if (device.IQRawMode) {
        AppendIqText(text);
        return;
    }
    const bool telnet = bFromFile == 0;
    if (telnet)
        AskForMoreLog(text);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const SLines::SLine l {line, telnet, s, device};
        for (const SLines::SRow& row : SLines::kRows)
            if (!row.marker || DumpLogHas(line, row.marker))
                row.run(*this, l);
    }
}

// ---- driver dump files ---------------------------------------------------------------------

bool CZvbDumpLog::WaitForFile(const std::string& path, const char* name)
{
    const int waitMs =
        std::max(0, CZvbIniReader::GetFileInt(CZvbPaths::SettingsFile(), "Settings", "DumpFileWait", 51000));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (CZvbOutputFile::IsThere(path))
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            break;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(std::chrono::milliseconds(500),
                                                                                  deadline - now));
    }
    m_engine.PrintMessage(3, "%s Dump File does't Exist / not yet finish for long time!!!\n", name);
    return false;
}

void CZvbDumpLog::ReadDumpFile(const std::string& path, const char* name)
{
    std::string text;
    if (!CZvbOutputFile::Read("the dump", path, quilfiles::ETrust::Output, &text))
        return;
    for (const std::string& piece : ReaderPieces(text)) {
        m_engine.PrintMessage(3, "<--%s : strline = %s", name, piece.c_str());
        ProcessDumpLog(piece);
    }
}

void CZvbDumpLog::FetchDriverDump(const char* name, const char* markerTrace, bool raw, const std::string& markerName,
                                  const std::string& dumpName, bool recal)
{
    m_engine.Device().IQRawMode = raw ? 1 : 0;
    bFromFile = 1;
    m_engine.ApSession().SetProcessCnt(1);
    const std::string marker = DumpPath(markerName), dump = DumpPath(dumpName);
    m_engine.PrintMessage(3, markerTrace, name, marker.c_str());
    m_engine.PrintMessage(3, "<--%s : szDumpEmptyFile = %s", name, marker.c_str());
    if (!WaitForFile(marker, name))
        return;
    m_engine.PrintMessage(3, "<--%s : szDumpHexFile = %s", name, dump.c_str());
    if (!CZvbOutputFile::IsThere(dump))
        return;
    m_engine.PrintMessage(3, recal ? "%s : szDumpHexFile = %s" : "%s : Delete %s", name, marker.c_str());
    CZvbOutputFile::Remove(marker);
    ReadDumpFile(dump, name);
    // The re-calibration dump stays for debugging with "DumpDebug".
    if (recal && m_engine.IniSettings().DumpDebug >= 1)
        return;
    m_engine.PrintMessage(3, "%s : Delete %s", name, dump.c_str());
    CZvbOutputFile::Remove(dump);
}

void CZvbDumpLog::RXVDumpFromFile()
{
    if (!m_engine.breadinisetting)
        m_engine.ReadIniSettings();
    const ULMAX::SIniSettings& s = m_engine.IniSettings();
    FetchDriverDump("ULMAX::RXVDumpFromFile", "<--%s : m_strRxVecEmptyFile = %s", false, s.WinRxVectorDumpDone,
                    s.WinRxVectorDump, false);
}

void CZvbDumpLog::IQDumpFromFile()
{
    if (!m_engine.breadinisetting)
        m_engine.ReadIniSettings();
    const ULMAX::SIniSettings& s = m_engine.IniSettings();
    FetchDriverDump("ULMAX::IQDumpFromFile", "<--%s : m_strIQEmptyFile = %s", true, s.WinIQDumpDone, s.WinIQDump, false);
}

void CZvbDumpLog::RecalDumpFromFile()
{
    if (!m_engine.breadinisetting)
        m_engine.ReadIniSettings();
    const ULMAX::SIniSettings& s = m_engine.IniSettings();
    FetchDriverDump("ULMAX::RecalDumpFromFile", "<--%s : m_strRecalEmptyFile = %s", false, s.WinRecalDumpDone,
                    s.WinRecalDump, true);
}

void CZvbDumpLog::RDDDumpFromFile()
{
    static const char* const kName = "ULMAX::RDDDumpFromFile";
    if (!m_engine.breadinisetting)
        m_engine.ReadIniSettings();
    const ULMAX::SIniSettings& s = m_engine.IniSettings();
    const std::string marker = DumpPath(s.WinRDDDumpDone), dump = DumpPath(s.WinRDDDump);
    m_engine.PrintMessage(3, "<--%s : m_strRDDEmptyFile = %s", kName, marker.c_str());
    m_engine.PrintMessage(3, "<--%s : szDumpEmptyFile = %s", kName, marker.c_str());
    if (!WaitForFile(marker, kName))
        return;
    const std::string target = DumpPath(s.RDDDump);
    m_engine.PrintMessage(3, "%s Move Dump File to %s\n", kName, target.c_str());
    // A move onto an existing file fails, as the original platform's move does; not reported.
    (void)CZvbOutputFile::MoveToNew(dump, target);
    CZvbOutputFile::Remove(marker);
    CreateEmpty(DumpPath(s.RDDDumpDone));
}
