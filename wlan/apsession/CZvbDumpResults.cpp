// The result files of the dump parser: the RX-vector table and the re-calibration files.
#include "wlan/apsession/CZvbDumpLog.h"

#include "wlan/apsession/CZvbApSession.h"
#include "wlan/engine/ULMAX.h"
#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/platform/CZvbPaths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string DumpResultsUpper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string DumpResultsFixed2(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    for (char* c = text; *c; ++c)
        if (*c == ',')
            *c = '.';
    return text;
}

std::string DumpResultsMid(const std::string& text, std::size_t start, std::size_t count)
{
    return start >= text.size() ? std::string() : text.substr(start, count);
}

// The int at the front of a field: leading blanks, an optional sign and digits.
int DumpResultsInt(const std::string& field)
{
    return int(std::strtol(field.c_str(), nullptr, 10));
}

bool DumpResultsIsWemp(unsigned chipId)
{
    return ZvbChipFamilyIn(chipId, {"Wemp"});
}

}  // namespace

double CZvbDumpLog::FieldValue(const SField& f, const std::uint32_t* words)
{
    // A field outside the nine words or the 32 bits of a word has no value.
    if (f.word < 0 || f.word > 8 || f.low < 0 || f.high > 31 || f.low > f.high)
        return 0.0;
    const std::uint64_t w = words[f.word];
    const int n = f.high - f.low + 1;
    auto mask = [](int bits) { return (std::uint64_t(1) << bits) - 1; };
    if (f.isSigned == 1) {
        const std::int64_t field = std::int64_t((w >> f.low) & mask(n - 1));
        const std::int64_t sign = std::int64_t((w >> f.low) & mask(n)) - field;
        return std::ldexp(double(field - sign), -f.scale);
    }
    if (f.scale != 0)
        return std::ldexp(double(w & (mask(n) << f.low)), -f.scale);
    return double((w >> f.low) & mask(n));
}

void CZvbDumpLog::ReadRxVectorSetting()
{
    static const char* const kName = "ULMAX::ReadRxVectorSetting";
    std::lock_guard<std::recursive_mutex> lock(m_engine.ApSession().ProcessMutex());
    m_engine.PrintMessage(3, "%s-->", kName);
    if (!m_engine.breadinisetting)
        m_engine.ReadIniSettings();
    const ULMAX::SIniSettings& s = m_engine.IniSettings();
    const std::string settingPath = CZvbPaths::Join(CZvbPaths::OutputDir(), s.RxVectorSetting);
    // Settings beside the results: taken only where nobody but the user may write them.
    std::string text;
    if (s.RxVectorSetting.empty() ||
        !CZvbOutputFile::Read("the settings file", settingPath, quilfiles::ETrust::Settings, &text)) {
        m_engine.PrintMessage(3, "%s open Rx vector setting file fail\n", kName);
    } else {
        ParseRxVectorSetting(text);
    }
    const std::string resultPath = CZvbPaths::Join(CZvbPaths::OutputDir(), s.RxVectorResult);
    CZvbOutputFile result;
    if (s.RxVectorResult.empty() || !result.Open(resultPath, true)) {
        m_engine.PrintMessage(3, "%s open Rx_vector.cvs fail errnum = %d\n", kName, errno);
    } else {
        std::string header = "Name,";
        for (const SField& f : m_fields)
            header += f.name + ",";
        header += "\n";
        result.Write(header);
        result.Close();
    }
    m_engine.PrintMessage(3, "%s<--", kName);
}

std::vector<std::string> CZvbDumpLog::ReaderPieces(const std::string& text)
{
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + 254);
        const std::size_t newline = text.find('\n', at);
        if (newline != std::string::npos && newline < end)
            end = newline + 1;
        pieces.push_back(text.substr(at, end - at));
        at = end;
        pieces.back().resize(std::strlen(pieces.back().c_str()));
    }
    return pieces;
}

void CZvbDumpLog::ParseRxVectorSetting(const std::string& text)
{
    std::vector<SField> fields;
    int lines = 0;
    for (std::string line : ReaderPieces(text)) {
        if (lines++ == 0)
            continue;  // the header
        if (fields.size() == kMaxFields)
            break;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        std::vector<std::string> columns;
        std::size_t start = 0;
        while (columns.size() < 6) {
            const std::size_t comma = line.find(',', start);
            columns.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        columns.resize(6);
        SField f;
        f.name = columns[0];
        f.word = DumpResultsInt(columns[1]);
        f.low = DumpResultsInt(columns[2]);
        f.high = DumpResultsInt(columns[3]);
        f.isSigned = DumpResultsInt(columns[4]);
        f.scale = DumpResultsInt(columns[5]);
        fields.push_back(std::move(f));
    }
    m_fields = std::move(fields);
}

std::string CZvbDumpLog::RxVectorResultRow()
{
    std::string row = std::to_string(++RxvecRow) + ",";
    for (const SField& f : m_fields)
        row += DumpResultsFixed2(FieldValue(f, RxvecBuf)) + ",";
    row += "\n";
    return row;
}

void CZvbDumpLog::WriteRxVectorResult()
{
    const ULMAX::SIniSettings& s = m_engine.IniSettings();
    if (s.RxVectorResult.empty())
        return;
    CZvbOutputFile result;
    if (!result.Open(CZvbPaths::Join(CZvbPaths::OutputDir(), s.RxVectorResult), true))
        return;
    result.Write(RxVectorResultRow());
}

std::string CZvbDumpLog::CalibrationFileName(const std::string& id, bool padded) const
{
    const ULMAX::SIniSettings& s = m_engine.IniSettings();
    for (int bit = 0; bit < 32; ++bit) {
        char text[16];
        std::snprintf(text, sizeof text, padded ? "%08x" : "%x", 1u << bit);
        if (id == text)
            return s.CalID[bit];
    }
    return id + ".txt";
}

std::string CZvbDumpLog::RegisterLabel(const std::string& reg) const
{
    const std::string r = DumpResultsUpper(reg);
    const char* phy = DumpResultsIsWemp(m_engine.Device().m_ChipId) ? "6020" : "8207";
    if (r.compare(0, 4, phy) == 0)
        return "PHY_" + DumpResultsMid(r, 4, 4);
    return "RF" + DumpResultsMid(r, 3, 1) + "_" + DumpResultsMid(r, 5, 3) + " ";
}

std::string CZvbDumpLog::RecalFolder() const
{
    const std::string& folder = m_engine.IniSettings().CalDumpOutFolder;
    return folder.empty() ? CZvbPaths::OutputDir() + "/" : folder;
}

bool CZvbDumpLog::OpenRecalFile(CZvbOutputFile& file, const std::string& path, bool fresh, bool* isNew, bool* emptied)
{
    // Judged from the opened file, not by a look at the path before: nothing is put in its
    // place between the two.
    *isNew = *emptied = false;
    if (!file.Open(path, true))
        return false;
    struct stat info {};
    if (::fstat(file.Descriptor(), &info) != 0 || (fresh && info.st_size > 0 && ::ftruncate(file.Descriptor(), 0) != 0)) {
        file.Tell(path, std::strerror(errno));
        return false;
    }
    *emptied = fresh && info.st_size > 0;
    *isNew = info.st_size == 0 || *emptied;
    return true;
}

void CZvbDumpLog::WriteRecalResultFile()
{
    static const char* const kName = "ULMAX::ProcessDumpLog";
    DeviceSystem& device = m_engine.Device();
    const std::string name = CalibrationFileName(m_calId, true);
    const std::string fileName = m_recalPrefix.empty() ? name : m_recalPrefix + "_" + name;
    const std::string path = RecalFolder() + fileName;
    CZvbOutputFile file;
    bool isNew = false;
    bool emptied = false;
    if (!OpenRecalFile(file, path, device.RecalStatus == 1 && m_recalPrefix.empty(), &isNew, &emptied))
        return;
    if (emptied) {
        m_engine.PrintMessage(3, "%s Recal strText %s RecalStatus=%d DeleteRecalDumpFile %s\n", kName,
                              m_calId.c_str(), device.RecalStatus, path.c_str());
        device.RecalStatus = 2;
    }
    m_engine.PrintMessage(3, "%s RecalDumpEnd File %s nCRCount %d\n", kName, path.c_str(), int(m_strCR.size()));
    std::string out;
    if (isNew) {
        out += DumpResultsUpper(name) + "\r\n";
        for (std::size_t i = 0; i < m_strCR.size(); ++i) {
            m_engine.PrintMessage(3, "%s strCR[%d] = %s\n", kName, int(i), m_strCR[i].c_str());
            const std::string label = RegisterLabel(m_strCR[i]);
            m_engine.PrintMessage(3, "%s  %s\n", kName, label.c_str());
            out += label + "\t";
        }
        out += "\r\n";
    }
    for (std::size_t i = 0; i < m_strCRValue.size(); ++i) {
        m_engine.PrintMessage(3, "%s RecalDumpEnd strCRValue[%d] %s\n", kName, int(i), m_strCRValue[i].c_str());
        out += m_strCRValue[i].empty() ? "\t\t" : DumpResultsUpper(m_strCRValue[i]) + "\t";
    }
    if (!m_strCR.empty())
        out += "\r\n";
    file.Write(out);
    // The done marker only after the whole dump (a lost one was told).
    if (!file.Close())
        return;
    if (device.RecalStatus == 0)
        CreateEmpty(DumpPath(m_engine.IniSettings().RecalDumpDone));
}

int CZvbDumpLog::ZVBCmdRecalDump(const std::uint32_t* entries, int count)
{
    static const char* const kName = "ULMAX::ZVBCmdRecalDump";
    std::lock_guard<std::recursive_mutex> lock(m_engine.ApSession().ProcessMutex());
    if (!m_engine.breadinisetting)
        m_engine.ReadIniSettings();
    DeviceSystem& device = m_engine.Device();
    const int used = entries ? std::min(std::max(count, 0), kMaxCmdRecalEntries) : 0;
    std::vector<std::string> regs, values;
    for (int i = 0; i < used; ++i) {
        char id[16], reg[16], value[16];
        std::snprintf(id, sizeof id, "%x", entries[3 * i]);
        std::snprintf(reg, sizeof reg, "%08x", entries[3 * i + 1]);
        std::snprintf(value, sizeof value, "%08x", entries[3 * i + 2]);
        m_engine.PrintMessage(3, "==> %s i %d CaliD %s CR %s Value %s", kName, i, id, reg, value);
        m_calId = id;
        regs.push_back(reg);
        values.push_back(value);
    }
    m_engine.PrintMessage(3, "==> %s nCountCalID %d\n", kName, used > 0 ? 1 : 0);
    if (used > 0) {
        const std::string name = CalibrationFileName(m_calId, false);
        const std::string fileName = m_recalPrefix.empty() ? name : m_recalPrefix + "_" + name;
        const std::string path = RecalFolder() + fileName;
        CZvbOutputFile file;
        bool isNew = false;
        bool emptied = false;
        if (!OpenRecalFile(file, path, device.RecalStatus == 1 && m_recalPrefix.empty(), &isNew, &emptied))
            return 0;
        if (emptied)
            m_engine.PrintMessage(3, "%s szFilename %s\n", kName, path.c_str());
        m_engine.PrintMessage(3, "%s File %s RecalTotalCount %d\n", kName, path.c_str(), used);
        {
            std::string out;
            if (isNew) {
                out += DumpResultsUpper(name) + "\r\n";
                for (std::size_t i = 0; i < regs.size(); ++i) {
                    out += RegisterLabel(regs[i]) + "\t";
                    m_engine.PrintMessage(3, "%s strArrCR[%d] = %s\n", kName, int(i), regs[i].c_str());
                }
            }
            out += "\r\n";
            for (const std::string& value : values)
                out += value.empty() ? "\t\t" : DumpResultsUpper(value) + "\t";
            file.Write(out);
        }
        if (!file.Close())
            return 0;
    }
    if (device.RecalStatus == 0)
        CreateEmpty(DumpPath(m_engine.IniSettings().RecalDumpDone));
    return 1;
}
