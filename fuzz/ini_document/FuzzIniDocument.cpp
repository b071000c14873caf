// Holds the suite's INI document against SimpleIni on arbitrary bytes and aborts at the first
// difference. The first byte says how many writes follow the load (0-7), the next three bytes of
// each write choose its section, key and value; the rest is the file's text. After the load and
// after each write both documents must save the same bytes and find the same values; at the end
// the saved text is loaded again.
#include "fuzz/ini_document/IniDocumentDiff.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

using QuilIniDiff::CIniDocumentPair;

[[noreturn]] void Fail(const std::string& step, const std::string& difference)
{
    std::fprintf(stderr, "INI documents differ %s: %s\n", step.c_str(), difference.c_str());
    std::abort();
}

void Check(const std::string& step, const std::string& difference)
{
    if (!difference.empty())
        Fail(step, difference);
}

// A name as a caller may spell it: held or new, in another case or with blanks around.
std::string Spelled(std::uint8_t choice, const std::vector<std::string>& held, const std::vector<std::string>& fresh)
{
    const std::size_t pick = (choice >> 2) % (held.size() + fresh.size());
    const std::string& name = pick < held.size() ? held[pick] : fresh[pick - held.size()];
    switch (choice & 3) {
    case 1:
        return QuilIniDiff::FlippedCase(name);
    case 2:
        return " \t" + name + "\t";
    case 3:
        return name + " ";
    default:
        return name;
    }
}

std::vector<std::string> HeldSections(const CSimpleIniDocument& document)
{
    CSimpleIniDocument::TNamesDepend sections;
    document.GetAllSections(sections);
    std::vector<std::string> names;
    for (const auto& section : sections)
        names.emplace_back(section.pItem);
    return names;
}

std::vector<std::string> HeldKeys(const CSimpleIniDocument& document, const std::string& section)
{
    CSimpleIniDocument::TNamesDepend keys;
    document.GetAllKeys(section.c_str(), keys);
    std::vector<std::string> names;
    for (const auto& key : keys)
        names.emplace_back(key.pItem);
    return names;
}

// Written texts are valid UTF-8, as TIniFile hands them over.
std::string Value(std::uint8_t choice, const CSimpleIniDocument& document, const std::string& section,
                  const std::string& key)
{
    static const char* const kValues[] = {"", "1", " padded ", "two words", "\xC3\xA9t\xC3\xA9", "a\nb", "[x] ; y"};
    const std::size_t pick = choice % (std::size(kValues) + 1);
    if (pick < std::size(kValues))
        return kValues[pick];
    // The value the key has, for a write that changes nothing.
    const char* held = document.GetValue(section.c_str(), key.c_str(), "");
    return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::string> kNewSections{"New", "", " ", "Fuzz Section"};
    static const std::vector<std::string> kNewKeys{"Fresh", "K e y", "${BASE}", ""};

    std::size_t writes = size ? data[0] & 7 : 0;
    std::size_t at = size ? 1 : 0;
    const std::uint8_t* script = data + at;
    if (writes * 3 > size - at)
        writes = (size - at) / 3;
    at += writes * 3;

    CIniDocumentPair pair;
    Check("on loading", pair.Load(reinterpret_cast<const char*>(data) + at, size - at));
    Check("after loading", pair.Difference());
    for (std::size_t i = 0; i < writes; ++i, script += 3) {
        const std::string section = Spelled(script[0], HeldSections(pair.Reference()), kNewSections);
        const std::string key = Spelled(script[1], HeldKeys(pair.Reference(), section), kNewKeys);
        const std::string value = Value(script[2], pair.Reference(), section, key);
        const std::string step = "after writing \"" + QuilIniDiff::Escaped(section) + "\"::\""
                                 + QuilIniDiff::Escaped(key) + "\" = \"" + QuilIniDiff::Escaped(value) + "\"";
        Check(step, pair.Write(section, key, value));
        Check(step, pair.Difference());
    }
    const std::string saved = QuilIniDiff::Saved(pair.Own());
    Check("on loading the saved text", pair.Load(saved));
    Check("after loading the saved text", pair.Difference());
    return 0;
}
