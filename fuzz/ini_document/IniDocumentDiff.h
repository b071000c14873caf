#pragma once
// Holds the suite's INI document against SimpleIni configured as the suite used it before: both
// load the same bytes and take the same writes, and must then save the same bytes and answer
// every lookup alike. The unit tests and the fuzz target share it.
#include "common/IniDocument.h"
#include "common/SimpleIniDocument.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace QuilIniDiff {

class CStringWriter : public CIniDocument::Writer {
public:
    void Write(const char* data, std::size_t size) override { m_text.append(data, size); }
    std::string m_text;
};

class CStringOutput : public CSimpleIniDocument::OutputWriter {
public:
    void Write(const char* text) override { m_text += text; }
    std::string m_text;
};

inline std::string Saved(const CIniDocument& document)
{
    CStringWriter writer;
    document.Save(writer);
    return writer.m_text;
}

inline std::string Saved(const CSimpleIniDocument& document)
{
    CStringOutput output;
    document.Save(output, false);
    return output.m_text;
}

// How TIniFile wrote a value on SimpleIni: the key ends with this one value, keeps the place and
// comment of its first value and takes the spelling written now.
inline SI_Error ReplacingWrite(CSimpleIniDocument& document, const char* section, const char* key, const char* value)
{
    document.SetMultiKey(false);
    const SI_Error rc = document.SetValue(section, key, value, nullptr, true);
    document.SetMultiKey(true);
    if (rc != SI_UPDATED)
        return rc;
    const CSimpleIniDocument::TKeyVal* keys = document.GetSection(section);
    const auto first = keys->lower_bound(CSimpleIniDocument::Entry(key));
    const auto next = std::next(first);
    const bool several = next != keys->end() && !CIniNameLess()(key, next->first.pItem);
    if (several || std::strcmp(first->first.pItem, key) != 0)
        return document.SetValue(section, key, value, nullptr, true);
    return rc;
}

// Bytes as a C string literal would show them, for reports.
inline std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// The same name as the documents compare it, spelled otherwise: other case, blanks around.
inline std::string FlippedCase(std::string name)
{
    for (char& c : name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// Spellings to look a held name up by: the name as held, the same name in another case and with
// blanks around, then names next to it that may or may not be held as well.
inline std::vector<std::string> Probes(const std::string& name)
{
    std::vector<std::string> probes{name, " \t" + FlippedCase(name) + "\t ", FlippedCase(name), name + "~", name + " x"};
    if (!name.empty())
        probes.push_back(name.substr(1));
    return probes;
}

// The two documents side by side.
class CIniDocumentPair {
public:
    CIniDocumentPair() { ConfigureSimpleIniDocument(m_reference); }

    // Both take the bytes; empty when both did so alike.
    std::string Load(const char* data, std::size_t size)
    {
        const bool own = m_own.LoadCopy(data, size);
        m_reference.Reset();
        const SI_Error rc = m_reference.LoadData(data, size);
        if (own != (rc >= 0))
            return "load: own " + std::to_string(own) + ", reference " + std::to_string(rc);
        return std::string();
    }
    std::string Load(const std::string& text) { return Load(text.data(), text.size()); }

    // Both take the write; empty when both did so alike.
    std::string Write(const std::string& section, const std::string& key, const std::string& value)
    {
        const bool own = m_own.SetValue(section.c_str(), key.c_str(), value.c_str());
        const SI_Error rc = ReplacingWrite(m_reference, section.c_str(), key.c_str(), value.c_str());
        if (own != (rc >= 0))
            return "write: own " + std::to_string(own) + ", reference " + std::to_string(rc);
        return std::string();
    }

    // The first way the documents differ, or empty: the saved bytes, the sections held, and the
    // value found for each name the reference holds and for names next to those.
    std::string Difference() const
    {
        const std::string own = Saved(m_own);
        const std::string reference = Saved(m_reference);
        if (own != reference) {
            std::size_t at = 0;
            while (at < own.size() && at < reference.size() && own[at] == reference[at])
                ++at;
            const std::size_t from = at > 40 ? at - 40 : 0;
            return "saves part at byte " + std::to_string(at) + ":\n  own       \"" + Escaped(own.substr(from, 100))
                   + "\"\n  reference \"" + Escaped(reference.substr(from, 100)) + "\"";
        }
        CSimpleIniDocument::TNamesDepend sections;
        m_reference.GetAllSections(sections);
        if (m_own.SectionCount() != sections.size())
            return "sections: own " + std::to_string(m_own.SectionCount()) + ", reference "
                   + std::to_string(sections.size());
        std::vector<std::vector<std::string>> keysBySection;
        for (const auto& section : sections) {
            CSimpleIniDocument::TNamesDepend keys;
            m_reference.GetAllKeys(section.pItem, keys);
            keysBySection.emplace_back();
            for (const auto& key : keys)
                keysBySection.back().push_back(key.pItem);
        }
        std::size_t index = 0;
        for (const auto& section : sections) {
            const std::vector<std::string> probes = Probes(section.pItem);
            for (const std::string& probe : probes) {
                const int own = m_own.FindSection(probe.c_str());
                if ((own != CIniDocument::kNone) != (m_reference.GetSection(probe.c_str()) != nullptr))
                    return "section \"" + Escaped(probe) + "\": own " + std::to_string(own);
            }
            // Under the name as held and in another case and with blanks: the section's own keys
            // in every spelling, and those of the next section, which it may lack, as held.
            const std::vector<std::string>& next = keysBySection[(index + 1) % sections.size()];
            for (const std::string* probe : {&probes[0], &probes[1]}) {
                const int own = m_own.FindSection(probe->c_str());
                for (const std::string& key : keysBySection[index]) {
                    for (const std::string& keyProbe : Probes(key)) {
                        const std::string found = LookupDifference(own, *probe, keyProbe);
                        if (!found.empty())
                            return found;
                    }
                }
                for (const std::string& key : next) {
                    const std::string found = LookupDifference(own, *probe, key);
                    if (!found.empty())
                        return found;
                }
            }
            ++index;
        }
        return std::string();
    }

    const CIniDocument& Own() const { return m_own; }
    const CSimpleIniDocument& Reference() const { return m_reference; }

private:
    std::string LookupDifference(int ownSection, const std::string& section, const std::string& key) const
    {
        const char* own = m_own.FindValue(ownSection, key.c_str());
        const char* reference = m_reference.GetValue(section.c_str(), key.c_str(), nullptr);
        if (!own && !reference)
            return std::string();
        if (own && reference && std::strcmp(own, reference) == 0)
            return std::string();
        return "value of \"" + Escaped(section) + "\"::\"" + Escaped(key) + "\": own "
               + (own ? "\"" + Escaped(own) + "\"" : std::string("none")) + ", reference "
               + (reference ? "\"" + Escaped(reference) + "\"" : std::string("none"));
    }

    CIniDocument m_own;
    CSimpleIniDocument m_reference;
};

}  // namespace QuilIniDiff
