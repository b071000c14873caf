#pragma once

#include "wlan/platform/CZvbOutputFile.h"

#include <cstdint>
#include <string>
#include <vector>

class ULMAX;

// The engine's dump parser and result files: kernel-log text of the access point (or the lines
// of a driver dump file) with RX-vector, radar-detection (RDD) and re-calibration sections
// becomes the RX-vector dump and result table, the RDD file and the re-calibration result
// files, each announced by its done marker once its data is complete; filtered log lines go to
// filter files. File names come from the engine's settings; a bare name lies in the output
// folder (the host program's folder).
class CZvbDumpLog
{
public:
    explicit CZvbDumpLog(ULMAX& engine);

    // One piece of dump text: a telnet chunk or one line of a driver file.
    void ProcessDumpLog(const std::string& text);
    // The driver's dump files: wait for the done marker ("DumpFileWait" ms, 51000 by default),
    // then parse (RX vector, I/Q, re-calibration) or move (RDD) the dump.
    void RXVDumpFromFile();
    void IQDumpFromFile();
    void RecalDumpFromFile();
    void RDDDumpFromFile();
    // The filter list: the non-empty pieces of text split at ";"; perFilter: one file per filter.
    void SetDumpFilter(const std::string& text, int perFilter);
    // Lower-case hex digits, most significant first; any other character gives 0.
    static unsigned HexTextToValue(const std::string& text);

    // RX-vector field definitions and the result table.
    void ReadRxVectorSetting();
    void WriteRxVectorResult();
    // The field definitions of a setting file's text (a header line, then one field a line, read
    // in pieces of at most 254 bytes as the file is); replaces the fields held.
    void ParseRxVectorSetting(const std::string& text);
    // The next result row of RxvecBuf ("<row>,<value>,...,\n"), counting the row.
    std::string RxVectorResultRow();
    // Re-calibration entries of a command dump: count entries of three words (ID, register,
    // value) in host order. 1.
    int ZVBCmdRecalDump(const std::uint32_t* entries, int count);
    // The calibration file name of an ID text: eight-digit texts ("00000001" .. "80000000") or,
    // unpadded, hex texts ("1" .. "80000000") name "CalID0" .. "CalID31"; others ID + ".txt".
    std::string CalibrationFileName(const std::string& id, bool padded) const;
    // The result-file label of a register text.
    std::string RegisterLabel(const std::string& reg) const;

    // The log switch's last values, kept for the parser's repeated kernel-log requests.
    void RecordLogSwitch(int band, int type, int onOff, int bufferSize);
    void SetIQFileName(const std::string& name) { m_iqFileName = name; }
    void SetRecalPrefix(const std::string& prefix) { m_recalPrefix = prefix; }
    // A dump file's path: a bare name in the output folder, an absolute path as it is.
    static std::string DumpPath(const std::string& name);

    // Engine state of the dump phase (names as the engine keeps them).
    int nDumpStart = 0;
    int nDmsgEmptyCnt = 0;
    int nDmsgContCnt = 0;
    int bFromFile = 0;
    std::uint32_t RxvecBuf[50] = {};
    int RxvecRow = 0;

    struct SField
    {
        std::string name;
        int word = 0, low = 0, high = 0, isSigned = 0, scale = 0;
    };
    static constexpr std::size_t kMaxFields = 260;
    static constexpr std::size_t kMaxRecalRegisters = 1500;
    static constexpr int kMaxCmdRecalEntries = 2040;
    const std::vector<SField>& Fields() const { return m_fields; }
    // The decoded value of one field on the words.
    static double FieldValue(const SField& field, const std::uint32_t* words);

private:
    // The line kinds of a dump: a row and a function each.
    struct SLines;
    void AppendIqText(const std::string& text);
    void AskForMoreLog(const std::string& text);
    void RequestKernelLog(const char* trace);
    bool WaitForFile(const std::string& path, const char* name);
    void ReadDumpFile(const std::string& path, const char* name);
    // Waits for a driver dump's done marker, then parses the dump line by line and removes both.
    void FetchDriverDump(const char* name, const char* markerTrace, bool raw, const std::string& markerName,
                         const std::string& dumpName, bool recal);
    void WriteRecalResultFile();
    // The pieces a line reader with a 255-byte buffer hands over: up to a line's end or 254
    // bytes, and no further than a zero byte inside it.
    static std::vector<std::string> ReaderPieces(const std::string& text);
    // Opens a recalibration file to append to, emptied first when fresh and an earlier run's
    // lines are there (*emptied): *isNew when it holds nothing yet, so its header goes first.
    bool OpenRecalFile(CZvbOutputFile& file, const std::string& path, bool fresh, bool* isNew, bool* emptied);
    void CreateEmpty(const std::string& path);
    std::string RecalFolder() const;
    std::string FilterPath(const std::string& filter) const;

    ULMAX& m_engine;
    int m_band = 0, m_type = 0, m_onOff = 0, m_bufferSize = 0;
    bool m_logDumpStart = false, m_inRxv = false, m_inRdd = false, m_rddFirst = true, m_inRecal = false;
    CZvbOutputFile m_rxvDump;
    std::string m_calId;
    std::vector<std::string> m_strCR, m_strCRValue;
    std::vector<std::string> m_filters;
    int m_perFilter = 0;
    std::string m_iqFileName, m_recalPrefix;
    std::vector<SField> m_fields;
};
