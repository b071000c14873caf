// Feeds arbitrary bytes to TIniFile as an INI file: loads it, reads every section and key the
// text names (with "${BASE}" inheritance and ${...} references), runs the value-list parsers
// over the values, then writes, saves and reloads.
#include "common/TIniFile.h"
#include "common/ValueListConversions.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// One scratch folder per process, removed at exit.
struct SScratch {
    SScratch()
    {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array. If it
        // fails, m_dir stays empty, and the fuzz entry point tests for that before it builds a
        // path.
        char pattern[] = "/tmp/fuzz_ini_file.XXXXXX";
        if (mkdtemp(pattern))
            m_dir = pattern;
    }
    ~SScratch()
    {
        // With an error_code, remove_all reports a failed deletion there instead of throwing a
        // filesystem error out of the destructor.
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }
    std::string m_dir;
};

// Text of nothing but blanks gives an empty string. '\r' counts as a blank, so lines ending in
// CRLF give the same names as lines ending in LF.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Section and key names roughly as a reader would see them; exactness does not matter, they
// only steer the reads towards names that exist.
void CollectNames(const std::string& text, std::set<std::string>& sections, std::set<std::string>& keys)
{
    std::size_t pos = 0;
    // Stops as soon as either set holds 48 names, which bounds the section-by-key loop of the
    // caller. With the two names added at the end, the most is 49 by 48, or 2352 pairs.
    while (pos < text.size() && sections.size() < 48 && keys.size() < 48) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.size() > 1 && line[0] == '[') {
            const auto close = line.find(']');
            // "[ A ]x" has its bracket at 4, so three characters from 1 are taken and trimmed to
            // "A". Without a closing bracket the rest of the line is the name.
            sections.insert(Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
        } else if (const auto eq = line.find('='); eq != std::string::npos) {
            keys.insert(Trim(line.substr(0, eq)));
        }
    }
    // The empty name sorts before all others in the set; the choice of the section to write to
    // relies on it being there.
    sections.insert(std::string());
    keys.insert("${BASE}");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SScratch scratch;
    if (scratch.m_dir.empty())
        return 0;
    const std::string path = scratch.m_dir + "/input.ini";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    if (size)
        std::fwrite(data, 1, size, file);
    // Closing flushes the bytes to disk, which must happen before TIniFile opens the same path.
    std::fclose(file);

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::set<std::string> sections;
    std::set<std::string> keys;
    // Names are collected up to the first NUL only; without one, find returns npos and substr
    // keeps the whole text.
    CollectNames(text.substr(0, text.find('\0')), sections, keys);

    const std::wstring widePath = AnsiToWideString(path.c_str());
    std::string firstValue;
    {
        TIniFile ini(widePath.c_str());
        if (!ini.LoadFile())
            return 0;
        double doubles[64];
        float floats[64];
        std::int16_t shorts[64];
        std::uint32_t uints[64];
        std::string words[16];
        char chars[16];
        std::int32_t ints[64];
        for (const std::string& section : sections) {
            ini.SectionExists(section.c_str());
            for (const std::string& key : keys) {
                const std::string value = ini.ReadString(section.c_str(), key.c_str(), "");
                ini.ReadWString(section.c_str(), key.c_str(), L"d");
                ini.ReadInteger(section.c_str(), key.c_str(), 1);
                ini.ReadDouble(section.c_str(), key.c_str(), 1.5);
                ini.ReadBool(section.c_str(), key.c_str(), true);
                ini.KeyExists(section.c_str(), key.c_str());
                // A missing key and an empty value look the same here, since the default is empty;
                // both skip the list parsers.
                if (value.empty())
                    continue;
                if (firstValue.empty())
                    firstValue = value;
                const int nd = ini.ParseDoubleList(value.c_str(), doubles, 64);
                ini.ParseFloatList(value.c_str(), floats, 64);
                const int ns = ini.ParseShortList(value.c_str(), shorts, 64);
                ini.ParseUIntList(value.c_str(), uints, 64);
                ini.ParseStringList(value.c_str(), words, 16);
                ini.ParseCharList(value.c_str(), chars, 16);
                ParseDoubleList(value.c_str(), doubles, 64);
                ParseIntList(value.c_str(), ints, 64);
                ParseIntListAtoi(value.c_str(), ints, 64);
                char* joined = nullptr;
                ini.FormatDoubleList(&joined, doubles, nd, ',', 5);
                ini.FormatShortList(&joined, shorts, ns, ',');
                // Deliberately short: 64 values need at least 64 digits and 63 separators, so the
                // formatters must respect the size passed.
                char small[32];
                FormatDoubleList(small, sizeof small, doubles, nd, ',', 5);
                FormatFloatListG(small, sizeof small, floats, nd, ',');
            }
        }
        // Second in order is the first non-empty name: {"", "A", "B"} gives "A". "S" stands in
        // when the text named no section.
        const std::string section = sections.size() > 1 ? *std::next(sections.begin()) : std::string("S");
        ini.WriteString(section.c_str(), "FuzzKey", firstValue.c_str());
        ini.WriteDouble(section.c_str(), "FuzzDouble", 0.25);
        ini.SaveFile();
    }
    TIniFile again(widePath.c_str());
    // FuzzKey was written to one section only, so the other sections are also asked for a key they
    // may lack.
    for (const std::string& section : sections)
        again.ReadString(section.c_str(), "FuzzKey", "");
    return 0;
}
