/*
 * Gathers the search results in a folder's csv files and writes a copy of its setting file with
 * the chosen GC values, RF gain indexes and average delays put in. Run drives the steps in a fixed
 * order: find the files, read the GC part, choose, write, then read the delay part, average and
 * write again. The line handlers store what they read in m_targets, one entry per band, route and
 * path; the choosing and averaging steps condense each entry, and NewSettingsText looks the
 * results up there. m_numbers carries the numbers of one result line over to the next within a
 * reading pass.
 */
#include "EtGainOpt/CEtGainOptimiser.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <locale.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "EtGainOpt/CEtLineReader.h"

namespace {

// The readers' sscanf formats read numbers with a decimal point whatever locale the process
// runs in: the C locale holds for the calling thread while the object lives.
class CCNumericLocale {
public:
    CCNumericLocale() : m_c(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)))
    {
        // When the locale cannot be created the thread keeps the one it has, and the destructor
        // then has nothing to undo.
        if (m_c)
            m_previous = uselocale(m_c);
    }
    ~CCNumericLocale()
    {
        if (m_c) {
            // The thread must be off m_c before it is freed. Each object puts back what it found,
            // so one made while another lives (Run's and a reader's) nests properly.
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CCNumericLocale(const CCNumericLocale&) = delete;
    CCNumericLocale& operator=(const CCNumericLocale&) = delete;

private:
    locale_t m_c;
    locale_t m_previous = LC_GLOBAL_LOCALE;
};

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// A GC is written as 16 x GC truncated toward zero, which an int must hold.
bool GcFitsSettingFile(double gc)
{
    // sscanf's %lf also accepts "inf" and "nan", which isfinite turns away. The bound comes to
    // |gc| below 134217728, and without it the cast in GcSettingValue would be undefined.
    return std::isfinite(gc) && std::fabs(gc * 16.0) < 2147483648.0;
}

// Expects a GC that GcFitsSettingFile has accepted; GcIndexFor sees to that before a GC is stored.
// 1.3 gives 20.8 and so 20, and -1.3 gives -20.
int GcSettingValue(double gc)
{
    return static_cast<int>(gc * 16.0);
}

// The comma-separated integers after "=" of a setting line (as atoi reads each, within the
// range of an int).
std::vector<int> LineValues(const std::string& text, std::size_t equals)
{
    // The result has at least one element, since an empty field reads as 0: "=5,,7" gives 5, 0, 7,
    // and a comma at the end adds another 0.
    std::vector<int> values;
    std::size_t start = equals + 1;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long value = std::strtol(field.c_str(), nullptr, 10);
        // strtol gives a long, which may be wider than an int, so the value is clamped before the
        // cast; a number too large even for a long comes back as the long's limit and is clamped
        // as well.
        if (value > 2147483647L)
            value = 2147483647L;
        if (value < -2147483647L - 1)
            value = -2147483647L - 1;
        values.push_back(static_cast<int>(value));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

std::string JoinValues(const std::vector<int>& values)
{
    std::string text;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k)
            text += ',';
        text += std::to_string(values[k]);
    }
    return text;
}

// Which of a value's sources applies to subband a: the first subband with a value when it lies
// above a, else the last one when it lies below a, else a's own when it has one, else none (-1:
// the line's own value stays).
int SourceSubband(int first, int last, int a, bool ownExists)
{
    // With first 2 and last 5, subband 0 takes from 2 and subband 7 from 5, while subband 3 uses
    // its own value or, having none, gives -1. With no values at all first and last are both -1
    // and the result is -1.
    if (first >= 0 && first > a)
        return first;
    if (last >= 0 && last < a)
        return last;
    return ownExists ? a : -1;
}

}  // namespace

CEtGainOptimiser::CEtGainOptimiser(std::ostream& console) : m_console(console) {}

void CEtGainOptimiser::Print(const std::string& text)
{
    m_console << text;
    // Flushed each time, so that progress and warnings show while the run is still going.
    m_console.flush();
}

void CEtGainOptimiser::Warn(const std::string& name, int lineNumber, const std::string& what)
{
    Print("warning: " + name + " line " + std::to_string(lineNumber) + ": " + what + ", skipped\n");
}

// A file that cannot be opened gives an empty text, not an error; for a csv file this ends in the
// warning of WarnFilesWithoutResults.
std::string CEtGainOptimiser::ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The folder name must end with its separator, because file names are appended to it directly.
void CEtGainOptimiser::Run(const std::string& workFolder)
{
    CCNumericLocale numbers;
    if (!FindInputFiles(workFolder))
        return;
    // FindInputFiles succeeds even when it finds nothing, so the two kinds of input are checked
    // here, each with its own message.
    if (m_settingFile.empty()) {
        Print("ini file does not exist on local path:" + workFolder + "\n");
        return;
    }
    if (m_csvFiles.empty()) {
        Print("csv file does not exist on local path:" + workFolder + "\n");
        return;
    }
    Print("Determine Optimization GC & RF Gain index\n");
    ReadGcResults();
    // The RF gain index is looked up for the GC already chosen, so ChooseGc has to come first.
    ChooseGc();
    ChooseRfGainIndex();
    // No delay has been read yet, so this output has new GC and RF gain values only. It stands if
    // the later write fails.
    WriteNewSettings();
    Print("Determine Optimization Delay\n");
    ReadDelayResults();
    // Waits until both passes are over, because a file may hold results of just one kind.
    WarnFilesWithoutResults();
    AverageDelays();
    // Starts again from the setting file itself, not from the output written above, and replaces
    // that output with one that has all three kinds of value.
    WriteNewSettings();
}

// Called with matched true only for a line that filled its whole pattern; a line completed with
// carried-over numbers does not count as a result of the file.
void CEtGainOptimiser::NoteResultLine(int file, bool matched)
{
    if (matched && file >= 0 && file < m_fileCount)
        m_fileGaveResult[static_cast<std::size_t>(file)] = true;
}

void CEtGainOptimiser::WarnFilesWithoutResults()
{
    // A file none of whose lines reads as a result would otherwise leave the setting file as it
    // was without a word, as if its searches had found nothing.
    for (std::size_t f = 0; f < m_csvFiles.size() && f < m_fileGaveResult.size(); ++f) {
        if (!m_fileGaveResult[f])
            Print("warning: " + m_csvFiles[f] + ": no result line read, not used\n");
    }
}

// Returns false only when the folder cannot be opened. A csv file is any regular file with ".csv"
// somewhere in its name; of several setting files the last one that readdir delivers is used, and
// that order is not sorted.
bool CEtGainOptimiser::FindInputFiles(const std::string& workFolder)
{
    m_workFolder = workFolder;
    m_csvFiles.clear();
    m_settingFile.clear();
    DIR* dir = ::opendir(workFolder.c_str());
    if (!dir) {
        Print("error\n");
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        // Folders, devices and whatever else is no regular file are not input.
        if (::stat((workFolder + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (Contains(name, ".csv")) {
            if (m_csvFiles.size() < static_cast<std::size_t>(et::kMaxCsvFiles))
                m_csvFiles.push_back(name);
            else
                Print("warning: more than " + std::to_string(et::kMaxCsvFiles) + " csv files, " + name + " not read\n");
        }
        // The first ".ini" of the name must be its end: "x.ini_new" is an output.
        const std::size_t ini = name.find(".ini");
        if (ini != std::string::npos && ini + 4 == name.size())
            m_settingFile = name;
    }
    ::closedir(dir);
    // The count is set once the list is complete, as every target made afterwards is sized by it.
    SetFileCount(static_cast<int>(m_csvFiles.size()));
    return true;
}

// Drops the targets along with the count: their per-file tables were made for the old number of
// files and would be indexed wrongly with a new one.
void CEtGainOptimiser::SetFileCount(int count)
{
    m_fileCount = count;
    m_fileGaveResult.assign(static_cast<std::size_t>(count > 0 ? count : 0), false);
    m_targets.clear();
    m_numbers = SLineNumbers();
}

// Gives an index, or -1 when no entry has this band, route and path. Indexes stay good while
// targets are added, since entries go only at the end.
int CEtGainOptimiser::FindTarget(int band, int route, int path) const
{
    for (std::size_t t = 0; t < m_targets.size(); ++t) {
        const et::EtTarget& target = m_targets[t].target;
        if (target.band == band && target.route == route && target.path == path)
            return static_cast<int>(t);
    }
    return -1;
}

// Takes band, route and path from m_numbers, so a handler must store its line's numbers there
// before calling. A new triple gets an entry until kMaxTargets is reached; after that its lines
// are warned about and skipped, while known targets still take results.
int CEtGainOptimiser::TargetFor(const std::string& name, int lineNumber)
{
    const int found = FindTarget(m_numbers.band, m_numbers.route, m_numbers.path);
    if (found >= 0)
        return found;
    if (m_targets.size() >= static_cast<std::size_t>(et::kMaxTargets)) {
        Warn(name, lineNumber, "more than " + std::to_string(et::kMaxTargets) + " ET targets");
        return -1;
    }
    m_targets.emplace_back(et::EtTarget{m_numbers.band, m_numbers.route, m_numbers.path}, m_fileCount);
    return static_cast<int>(m_targets.size() - 1);
}

// The index belongs to one cell (a subband and LUT) and is shared by all files, which lets the
// summary lines and the RF gain lines meet on the same GC. If a cell holds 2.5 and 3.0, a GC of
// 3.0 gives 1 and a new 3.5 is appended as 2. A result of -1 means the line has been warned about
// and must not be stored.
int CEtGainOptimiser::GcIndexFor(et::EtGcCell& cell, double gc, const std::string& name, int lineNumber)
{
    if (!GcFitsSettingFile(gc)) {
        Warn(name, lineNumber, "GC outside the numbers a setting file holds");
        return -1;
    }
    for (int k = 0; k < cell.count; ++k) {
        // Exact comparison works because equal decimal texts are read to equal doubles.
        if (cell.gc[k] == gc)
            return k;
    }
    if (cell.count >= et::kMaxGcValues) {
        Warn(name, lineNumber, "more than " + std::to_string(et::kMaxGcValues) + " GC values");
        return -1;
    }
    cell.gc[cell.count] = gc;
    return cell.count++;
}

// Must pass before a number is used as a table index. A caller whose line has no LUT or no RB
// gives 0 for it.
bool CEtGainOptimiser::InTables(const std::string& name, int lineNumber, int lut, int subband, int rb)
{
    if (lut < 0 || lut >= et::kLuts) {
        Warn(name, lineNumber, "LUT" + std::to_string(lut) + " outside 0 to " + std::to_string(et::kLuts - 1));
        return false;
    }
    if (subband < 0 || subband >= et::kSubbands) {
        Warn(name, lineNumber, "Subband" + std::to_string(subband) + " outside 0 to " + std::to_string(et::kSubbands - 1));
        return false;
    }
    if (rb < 0 || rb >= et::kResourceBlocks) {
        Warn(name, lineNumber, "RB" + std::to_string(rb) + " outside 0 to " + std::to_string(et::kResourceBlocks - 1));
        return false;
    }
    return true;
}

void CEtGainOptimiser::ReadGcResults()
{
    ReadEveryFile(&CEtGainOptimiser::ReadGcResultsOf);
}

void CEtGainOptimiser::ReadEveryFile(void (CEtGainOptimiser::*read)(int, const std::string&, const std::string&))
{
    // Reset once per pass, not per file, so the first line handled in a pass must match its
    // pattern in full, and later files start with the numbers carried over.
    m_numbers = SLineNumbers();
    for (std::size_t f = 0; f < m_csvFiles.size(); ++f)
        (this->*read)(static_cast<int>(f), m_csvFiles[f], ReadFile(m_workFolder + m_csvFiles[f]));
}

// Hands out the next line of usable length; lines that are too long are warned about and passed
// over, so callers never see them.
bool CEtGainOptimiser::NextLine(CEtLineReader& reader, const std::string& name, std::string& line)
{
    while (reader.Next(line)) {
        if (!reader.TooLong())
            return true;
        Warn(name, reader.Number(), "longer than 511 characters");
    }
    return false;
}

// Leaves the reader just behind the line with the marker, or at the end of the text when there is
// none.
bool CEtGainOptimiser::SkipTo(CEtLineReader& reader, const std::string& name, const char* marker)
{
    std::string line;
    while (NextLine(reader, name, line)) {
        if (Contains(line, marker))
            return true;
    }
    return false;
}

void CEtGainOptimiser::ReadGcResultsOf(int file, const std::string& name, const std::string& text)
{
    if (file < 0 || file >= m_fileCount)
        return;
    CCNumericLocale numbers;
    CEtLineReader reader(text);
    if (!SkipTo(reader, name, "[LTE ET GC Search]"))
        return;
    std::string line;
    bool rfSection = false;
    // Summary lines count only between the two section headings. If the second heading never
    // comes, the summaries already stored are kept and just the RF gain part is left out.
    while (!rfSection && NextLine(reader, name, line)) {
        if (Contains(line, "[Summary]"))
            HandleSummary(file, name, reader.Number(), line);
        else
            rfSection = Contains(line, "[LTE ET RF Gain Index Search]");
    }
    if (!rfSection)
        return;
    // Read directly and not through NextLine, which could skip an overlong header and swallow the
    // first result in its place.
    reader.Next(line);  // the header line
    while (NextLine(reader, name, line))
        HandleRfGainIndex(file, name, reader.Number(), line);
}

void CEtGainOptimiser::HandleSummary(int file, const std::string& name, int lineNumber, const std::string& csvLine)
{
    const std::string line = CEtLineReader::UnquotedFields(csvLine);
    const std::size_t comma = line.find(',');
    const std::string first = line.substr(0, comma);
    std::string second;
    if (comma != std::string::npos) {
        const std::size_t next = line.find(',', comma + 1);
        second = line.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
    }
    // Works on a copy: sscanf leaves the fields it does not reach as they were, so once a line has
    // matched in full, a shorter one takes its remaining numbers from the line before. "[Summary]
    // LUT1 Band3" changes the LUT and band and keeps the previous route, path and subband.
    SLineNumbers n = m_numbers;
    const int matched = std::sscanf(first.c_str(), "[Summary] LUT%d Band%d Route%d Path%d Subband%d_%d", &n.lut,
                                    &n.band, &n.route, &n.path, &n.subband, &n.unused);
    if (matched < 6 && !m_numbers.any)
        return;
    NoteResultLine(file, matched == 6);
    std::int16_t valid = 1;
    // A lone dash stands for a search without a GC. It is stored as not valid, so that ChooseGc
    // does not take its 0 for the smallest GC.
    if (second == " -") {
        n.gc = 0;
        valid = 0;
    } else {
        std::sscanf(second.c_str(), "%lf", &n.gc);
    }
    n.any = true;
    // Stored before the range checks, so even a line skipped below passes its numbers on, and
    // TargetFor reads them from here.
    m_numbers = n;
    if (!InTables(name, lineNumber, n.lut, n.subband, 0))
        return;
    const int target = TargetFor(name, lineNumber);
    if (target < 0)
        return;
    et::EtGcRecord& record = m_targets[static_cast<std::size_t>(target)].gc;
    et::EtGcCell& cell = record.Cell(n.subband, n.lut);
    const int index = GcIndexFor(cell, n.gc, name, lineNumber);
    if (index < 0)
        return;
    // A second summary of the same cell in one file overwrites the first.
    cell.fileGc[static_cast<std::size_t>(file)] = n.gc;
    cell.fileGcIndex[static_cast<std::size_t>(file)] = static_cast<std::int16_t>(index);
    cell.fileValid[static_cast<std::size_t>(file)] = valid;
    // Later compared with 0 only; the + 1 makes subband 0 count as data too.
    record.hasData = static_cast<std::int16_t>(n.subband + 1);
}

void CEtGainOptimiser::HandleRfGainIndex(int file, const std::string& name, int lineNumber, const std::string& csvLine)
{
    const std::string line = CEtLineReader::UnquotedFields(csvLine);
    SLineNumbers n = m_numbers;
    const int matched = std::sscanf(line.c_str(), "LUT%d Band%d Route%d Path%d Subband%d_%d GC_%lf, %d", &n.lut, &n.band,
                                    &n.route, &n.path, &n.subband, &n.unused, &n.gc, &n.rfGainIndex);
    if (matched < 8 && !m_numbers.any)
        return;
    NoteResultLine(file, matched == 8);
    n.any = true;
    m_numbers = n;
    // Only looks the target up: an RF gain line of a target that no summary has named is dropped
    // without a warning and makes no entry.
    const int target = FindTarget(n.band, n.route, n.path);
    if (target < 0)
        return;
    if (!InTables(name, lineNumber, n.lut, n.subband, 0))
        return;
    et::EtGcCell& cell = m_targets[static_cast<std::size_t>(target)].gc.Cell(n.subband, n.lut);
    const int index = GcIndexFor(cell, n.gc, name, lineNumber);
    if (index < 0)
        return;
    // Filed under the GC's index in the cell, where ChooseRfGainIndex finds it through
    // chosenGcIndex.
    cell.RfGainIndex(file, index) = static_cast<std::int16_t>(n.rfGainIndex);
}

void CEtGainOptimiser::ChooseGc()
{
    for (et::EtTargetEntry& entry : m_targets) {
        et::EtGcRecord& record = entry.gc;
        for (int l = 0; l < et::kLuts; ++l) {
            record.first[l] = -1;
            record.last[l] = -1;
            for (int s = 0; s < et::kSubbands; ++s) {
                et::EtGcCell& cell = record.Cell(s, l);
                int best = -1;
                for (int f = 0; f < m_fileCount; ++f) {
                    const std::size_t at = static_cast<std::size_t>(f);
                    // A later file replaces the choice only with a strictly smaller GC.
                    if (cell.fileValid[at] == 1
                        && (best < 0 || cell.fileGc[at] < cell.fileGc[static_cast<std::size_t>(best)]))
                        best = f;
                }
                cell.chosen = best >= 0 ? 1 : 0;
                // Without a choice chosenGc and its index are not set, so chosen has to be tested
                // before they are used.
                if (best < 0)
                    continue;
                cell.chosenGc = cell.fileGc[static_cast<std::size_t>(best)];
                cell.chosenGcIndex = cell.fileGcIndex[static_cast<std::size_t>(best)];
                if (record.first[l] < 0)
                    record.first[l] = static_cast<std::int16_t>(s);
                record.last[l] = static_cast<std::int16_t>(s);
            }
        }
    }
}

// Among the files whose summary GC equals the chosen one, takes the smallest RF gain index. With
// GCs 2.0, 2.5, 2.0 and indexes 40, 10, 35 the result is 35, because the 10 belongs to another GC.
void CEtGainOptimiser::ChooseRfGainIndex()
{
    for (et::EtTargetEntry& entry : m_targets) {
        for (et::EtGcCell& cell : entry.gc.cells) {
            if (!cell.chosen)
                continue;
            // Only files whose own summary holds a GC count: a file without one (" -", or no
            // summary line for the cell) has no RF gain index for it.
            bool found = false;
            std::int16_t smallest = 0;
            for (int f = 0; f < m_fileCount; ++f) {
                const std::size_t at = static_cast<std::size_t>(f);
                if (cell.fileValid[at] != 1 || cell.fileGc[at] != cell.chosenGc)
                    continue;
                const std::int16_t index = cell.RfGainIndex(f, cell.chosenGcIndex);
                if (!found || index < smallest)
                    smallest = index;
                found = true;
            }
            cell.chosenRfGainIndex = found ? smallest : -1;
        }
    }
}

// The targets of the GC pass are kept, so delays join the entry of the same band, route and path,
// and a target with delays alone gets an entry of its own.
void CEtGainOptimiser::ReadDelayResults()
{
    ReadEveryFile(&CEtGainOptimiser::ReadDelayResultsOf);
}

void CEtGainOptimiser::ReadDelayResultsOf(int file, const std::string& name, const std::string& text)
{
    if (file < 0 || file >= m_fileCount)
        return;
    CCNumericLocale numbers;
    CEtLineReader reader(text);
    if (!SkipTo(reader, name, "[LTE ET Path Delay Search]"))
        return;
    std::string line;
    reader.Next(line);  // the header line
    while (NextLine(reader, name, line))
        HandleDelay(file, name, reader.Number(), line);
}

void CEtGainOptimiser::HandleDelay(int file, const std::string& name, int lineNumber, const std::string& csvLine)
{
    const std::string line = CEtLineReader::UnquotedFields(csvLine);
    SLineNumbers n = m_numbers;
    int gc0 = 0;
    int gc1 = 0;
    int gc2 = 0;
    int second = 0;
    int third = 0;
    // The delay is the third number after the bracket. The GC0 to GC2 fields and the two numbers
    // before the delay are read only to get to it, and count toward the 12 of a full match.
    const int matched = std::sscanf(line.c_str(),
                                    "[Band%d Route%d Path%d Subband%d_%d GC0_%d GC1_%d GC2_%d RB%d] ,%d ,%d ,%d", &n.band,
                                    &n.route, &n.path, &n.subband, &n.unused, &gc0, &gc1, &gc2, &n.rb, &second, &third,
                                    &n.delay);
    if (matched < 12 && !m_numbers.any)
        return;
    NoteResultLine(file, matched == 12);
    n.any = true;
    m_numbers = n;
    if (!InTables(name, lineNumber, 0, n.subband, n.rb))
        return;
    const int target = TargetFor(name, lineNumber);
    if (target < 0)
        return;
    et::EtDelayRecord& record = m_targets[static_cast<std::size_t>(target)].delay;
    const std::size_t at = et::EtDelayRecord::At(file, n.subband, n.rb);
    record.delay[at] = static_cast<std::int16_t>(n.delay);
    // Marks this file's delay for the subband and RB as present, so that AverageDelays can tell a
    // delay of 0 from none.
    record.valid[at] = 1;
    record.hasData = static_cast<std::int16_t>(n.subband + 1);
}

void CEtGainOptimiser::AverageDelays()
{
    for (et::EtTargetEntry& entry : m_targets) {
        et::EtDelayRecord& record = entry.delay;
        // Cleared in a loop of their own, because the loop below goes through the subbands
        // outermost and fills first and last for all RBs side by side.
        for (int r = 0; r < et::kResourceBlocks; ++r) {
            record.first[r] = -1;
            record.last[r] = -1;
        }
        for (int s = 0; s < et::kSubbands; ++s) {
            for (int r = 0; r < et::kResourceBlocks; ++r) {
                // 32 bits: 256 delays of 16 bits each cannot overflow the sum.
                std::int32_t sum = 0;
                std::int32_t count = 0;
                for (int f = 0; f < m_fileCount; ++f) {
                    const std::size_t at = et::EtDelayRecord::At(f, s, r);
                    if (record.valid[at] == 1) {
                        sum += record.delay[at];
                        ++count;
                    }
                }
                record.averageValid[s][r] = count > 0 ? 1 : 0;
                if (count == 0)
                    continue;
                // Integer division drops the fraction toward zero: 10, 11 and 11 sum to 32 and
                // average to 10.
                record.average[s][r] = static_cast<std::int16_t>(sum / count);
                if (record.first[r] < 0)
                    record.first[r] = static_cast<std::int16_t>(s);
                record.last[r] = static_cast<std::int16_t>(s);
            }
        }
    }
}

bool CEtGainOptimiser::WriteNewSettings()
{
    const std::string path = m_workFolder + m_settingFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Print("error: cannot read " + path + "\n");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string written = NewSettingsText(m_settingFile, text.str());
    // Written whole or not at all: a failed write leaves an earlier output as it was.
    const std::string output = path + "_new";
    std::string temporary = output + ".XXXXXX";
    // mkstemp replaces the X's in the string itself, so temporary holds the real name from here
    // on. The file lies in the output's folder, which keeps the rename within one file system.
    const int fd = ::mkstemp(temporary.data());
    bool ok = fd >= 0;
    if (ok) {
        std::size_t done = 0;
        while (ok && done < written.size()) {
            // write may take only part of the text, so the loop goes on from what is done; a
            // result of 0 or less ends it as a failure.
            const ssize_t n = ::write(fd, written.data() + done, written.size() - done);
            ok = n > 0;
            done += ok ? static_cast<std::size_t>(n) : 0;
        }
        // The calls stand before "&& ok" so that they run even after a failed write; otherwise the
        // descriptor would stay open. fsync comes before the rename, so the output's name is not
        // given to data that has yet to reach the disk.
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        // mkstemp makes the file readable by its owner alone, hence the chmod. The rename is last
        // and puts the finished file in place of an older output in one step.
        ok = ok && ::chmod(temporary.c_str(), 0644) == 0 && std::rename(temporary.c_str(), output.c_str()) == 0;
        if (!ok)
            ::unlink(temporary.c_str());
    }
    if (!ok)
        Print("error: cannot write " + output + "\n");
    return ok;
}

// Copies the setting text line by line and replaces the values of lines whose section and subband
// have results. The target found at a section's header applies to the lines below it until the
// next header.
std::string CEtGainOptimiser::NewSettingsText(const std::string& name, const std::string& text)
{
    CCNumericLocale numbers;
    CEtLineReader reader(text);
    // Every line end is written as the file's first one is: a Windows program reading and
    // writing in text mode turns each into "\n" and back into "\r\n".
    const std::string lineEnd = reader.UsesCrLf() ? "\r\n" : "\n";
    std::vector<std::string> lines;
    std::vector<char> lineEnds;
    std::vector<char> tooLong;
    std::string line;
    // All lines are collected first, because a header has to look ahead for its route. Whether a
    // line had an end is kept too, so a copied last line without one stays that way.
    while (reader.Next(line)) {
        lines.push_back(line);
        lineEnds.push_back(reader.HadLineEnd());
        tooLong.push_back(reader.TooLong());
    }

    std::string out;
    int target = -1;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& raw = lines[k];
        const int lineNumber = static_cast<int>(k + 1);
        const std::string end = lineEnds[k] ? lineEnd : std::string();
        enum EKind { Other, Gc, RfGain, Delay, Header } kind = Other;
        // The order must follow EKind, which is 1 higher than the index here. The first key found
        // decides, so a line with both "GroupDelay" and "ET]" is a delay line.
        const char* const keys[] = {"GainComp_dB", "Txrf_gain_idx", "GroupDelay", "ET]"};
        for (EKind k : {Gc, RfGain, Delay, Header}) {
            if (Contains(raw, keys[k - 1])) {
                kind = k;
                break;
            }
        }
        if (tooLong[k] && kind != Other) {
            Print("warning: " + name + " line " + std::to_string(lineNumber) + ": longer than 511 characters, not changed\n");
            kind = Other;
        }
        if (kind == Other) {
            out += raw + end;
            continue;
        }
        // What follows a ";" goes, the line end with it; a line that is not rewritten is written
        // in that cut form.
        const std::size_t semicolon = raw.find(';');
        const std::string cut = raw.substr(0, semicolon);
        const std::string cutForm = cut + (semicolon == std::string::npos ? end : std::string());

        // A key that only the comment names leaves the line as its cut form.
        if (!Contains(cut, keys[kind - 1])) {
            out += cutForm;
            continue;
        }
        if (kind == Header) {
            out += cutForm;
            // Cleared before the header is parsed, so that a section of another kind, or one
            // without a route, does not get the values of the section before.
            target = -1;
            int band = 0;
            if (std::sscanf(cut.c_str(), "[LTE BAND%d", &band) != 1)
                continue;
            // "CCA FILTER" is tested first because such a header also contains the two shorter
            // names.
            const int path = Contains(cut, "CCA FILTER") ? 3 : Contains(cut, "FILTER") ? 1 : Contains(cut, "CCA") ? 2 : 0;
            for (std::size_t next = k + 1; next < lines.size(); ++next) {
                if (!Contains(lines[next], "Route"))
                    continue;
                const std::size_t equals = lines[next].find('=');
                int route = 0;
                if (equals != std::string::npos && std::sscanf(lines[next].c_str() + equals + 1, "%d", &route) == 1)
                    target = FindTarget(band, route, path);
                // Only the nearest line below that names a Route is looked at; if it holds no
                // number, the section stays without a target.
                break;
            }
            continue;
        }

        // GC and RF gain lines depend on the GC record and delay lines on the delay record, so a
        // target with results of one kind leaves the other kind's values alone.
        const bool hasData = target >= 0
                             && (kind == Delay ? m_targets[static_cast<std::size_t>(target)].delay.hasData
                                               : m_targets[static_cast<std::size_t>(target)].gc.hasData) != 0;
        int a = 0;
        const std::size_t equals = cut.find('=');
        // The format has no leading blank, so "Subband" must be at the very start of the line; an
        // indented line is not rewritten.
        if (!hasData || std::sscanf(cut.c_str(), "Subband%d", &a) != 1 || equals == std::string::npos) {
            out += cutForm;
            continue;
        }
        // A delay line has one value per resource block, the other two kinds one per LUT. A line
        // with fewer is left unchanged, and values beyond that number are dropped by the resize.
        const std::size_t needed = kind == Delay ? et::kResourceBlocks : et::kLuts;
        std::vector<int> values = LineValues(cut, equals);
        if (a < 0 || a >= et::kSubbands || values.size() < needed) {
            Print("warning: " + name + " line " + std::to_string(lineNumber) + ": "
                  + (a < 0 || a >= et::kSubbands ? "Subband" + std::to_string(a) + " outside 0 to 7"
                                             : std::to_string(needed) + " values expected")
                  + ", not changed\n");
            out += cutForm;
            continue;
        }
        values.resize(needed);
        et::EtTargetEntry& entry = m_targets[static_cast<std::size_t>(target)];
        if (kind == Delay) {
            const et::EtDelayRecord& record = entry.delay;
            for (int r = 0; r < et::kResourceBlocks; ++r) {
                // The choice is made for each RB separately, so one line may mix values of several
                // subbands. Where there is no source the number read from the line stays.
                const int source = SourceSubband(record.first[r], record.last[r], a, record.averageValid[a][r] != 0);
                if (source >= 0)
                    values[static_cast<std::size_t>(r)] = record.average[source][r];
            }
        } else {
            et::EtGcRecord& record = entry.gc;
            for (int l = 0; l < et::kLuts; ++l) {
                // first, last and chosen all stand for subbands with a chosen GC, so the cell
                // taken below has its chosen values set.
                const int source = SourceSubband(record.first[l], record.last[l], a, record.Cell(a, l).chosen != 0);
                if (source < 0)
                    continue;
                const et::EtGcCell& cell = record.Cell(source, l);
                values[static_cast<std::size_t>(l)] = kind == Gc ? GcSettingValue(cell.chosenGc) : cell.chosenRfGainIndex;
            }
        }
        // A rewritten line gets a line end in any case, even if a comment was cut off or the last
        // line of the file had none.
        out += cut.substr(0, equals) + "=" + JoinValues(values) + lineEnd;
    }
    return out;
}
