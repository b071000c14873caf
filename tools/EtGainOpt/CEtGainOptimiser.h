#pragma once
// The envelope-tracking gain and delay optimiser: reads the GC, RF gain index and path delay
// search results of every csv file of its work folder, chooses per ET target, LUT and subband
// the best GC with its RF gain index and an averaged delay per resource block, and writes the
// setting file of the folder again with these values as "<setting file>_new".
#include <ostream>
#include <string>
#include <vector>

#include "EtGainOpt/EtRecords.h"

class CEtLineReader;

class CEtGainOptimiser {
public:
    // Console lines (headings, messages, warnings) go to the stream.
    explicit CEtGainOptimiser(std::ostream& console);

    // The whole run over a work folder (its path ends with "/").
    void Run(const std::string& workFolder);

    // The steps of a run.
    bool FindInputFiles(const std::string& workFolder);
    void ReadGcResults();
    void ChooseGc();
    void ChooseRfGainIndex();
    void ReadDelayResults();
    void AverageDelays();
    bool WriteNewSettings();
    int FindTarget(int band, int route, int path) const;

    // The readers over a file's text, file being its place in the csv list (below the file
    // count); name is what warnings call it.
    void SetFileCount(int count);
    void ReadGcResultsOf(int file, const std::string& name, const std::string& text);
    void ReadDelayResultsOf(int file, const std::string& name, const std::string& text);
    // After both reading passes: a warning for each csv file that gave no result line (no line
    // of a GC summary, RF gain index or path delay that matched its format).
    void WarnFilesWithoutResults();
    // The setting file's text as it is written out.
    std::string NewSettingsText(const std::string& name, const std::string& text);

    const std::vector<std::string>& CsvFiles() const { return m_csvFiles; }
    const std::string& SettingFile() const { return m_settingFile; }
    std::vector<et::EtTargetEntry>& Targets() { return m_targets; }

private:
    // The numbers a reader took from the lines of its section. A line that does not match its
    // format keeps those of the line before in place; until a line has matched there are none.
    struct SLineNumbers {
        int lut = 0;
        int band = 0;
        int route = 0;
        int path = 0;
        int subband = 0;
        int unused = 0;
        double gc = 0;
        int rfGainIndex = 0;
        int rb = 0;
        int delay = 0;
        bool any = false;
    };

    void ReadEveryFile(void (CEtGainOptimiser::*read)(int, const std::string&, const std::string&));
    // The next line that is not too long (those are skipped with a warning); false at the end.
    bool NextLine(CEtLineReader& reader, const std::string& name, std::string& line);
    // Reads up to and including the first line that holds the marker; false when none does.
    bool SkipTo(CEtLineReader& reader, const std::string& name, const char* marker);
    void HandleSummary(int file, const std::string& name, int lineNumber, const std::string& line);
    void HandleRfGainIndex(int file, const std::string& name, int lineNumber, const std::string& line);
    void HandleDelay(int file, const std::string& name, int lineNumber, const std::string& line);
    // The index of the target, appended when new; -1 (with a warning) when the table is full.
    int TargetFor(const std::string& name, int lineNumber);
    // The GC's place in the cell's distinct list, appended when new; -1 (with a warning) when
    // the list is full or the number is not one a setting file can hold.
    int GcIndexFor(et::EtGcCell& cell, double gc, const std::string& name, int lineNumber);
    bool InTables(const std::string& name, int lineNumber, int lut, int subband, int rb);
    void Warn(const std::string& name, int lineNumber, const std::string& what);
    void NoteResultLine(int file, bool matched);
    void Print(const std::string& text);
    std::string ReadFile(const std::string& path);

    std::ostream& m_console;
    std::string m_workFolder;
    std::vector<std::string> m_csvFiles;
    std::string m_settingFile;
    int m_fileCount = 0;
    std::vector<bool> m_fileGaveResult;
    std::vector<et::EtTargetEntry> m_targets;
    SLineNumbers m_numbers;
};
